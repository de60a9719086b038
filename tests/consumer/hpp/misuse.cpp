// Misuses of tacto.hpp that must not compile. run-hpp.sh compiles this file once with
// TACTO_MISUSE 0, which must compile, and once for each case, which must fail on the case's own
// line: the line after its #if. A variable that a case makes is [[maybe_unused]], so that the
// case fails for its misuse and not for a variable that nothing reads.
#include <system_error>
#include <vector>

#include "tacto.hpp"

void Misuse();
void Misuse() {
    const std::vector<BYTE> table(16);
    (void)table;
#if TACTO_MISUSE == 1  // a written flag is not a status
    [[maybe_unused]] const tacto::Status status = tacto::WriteRegDw(tacto::Setting::SnapTo, 1);
#elif TACTO_MISUSE == 2  // nor an error code
    [[maybe_unused]] const std::error_code error = tacto::WriteRegDw(tacto::Setting::SnapTo, 1);
#elif TACTO_MISUSE == 3  // nor a number for TactoStatusText
    (void)TactoStatusText(tacto::WriteRegDw(tacto::Setting::SnapTo, 1), 0);
#elif TACTO_MISUSE == 4  // the monitor flag is not a status either
    [[maybe_unused]] const tacto::Status status = tacto::SetButtonMonitor(1, 2);
#elif TACTO_MISUSE == 5  // a setting is not an integer
    (void)tacto::ReadRegDw(116, 0);
#elif TACTO_MISUSE == 6  // and does not become one
    [[maybe_unused]] const DWORD id = tacto::Setting::SnapTo;
#elif TACTO_MISUSE == 7  // no result is dropped unread
    tacto::SetSensitivity(5);
#elif TACTO_MISUSE == 8  // the driver writes only into memory that the caller lets it write
    (void)tacto::GetVersion(table);
#endif
}
