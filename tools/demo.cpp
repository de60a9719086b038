// A short session against a stand-in filter driver on the simulated platform: a few identity
// queries, with every request the library sends printed as it reaches the device.
#include <cstdio>

#include "sim/machine.h"
#include "tacto.h"

namespace {

void PrintRequest(const sim::DeviceRequest& request) {
    std::printf("  -> %s code 0x%08lX function 0x%03lX, input", request.path.c_str(),
                request.code, (request.code >> 2) & 0xFFF);
    if (request.input.empty()) std::printf(" none");
    for (BYTE b : request.input) std::printf(" %02X", b);
    std::printf(", output %lu bytes\n", request.output_size);
}

// Answers every request with a recognisable pattern of the size asked for.
DWORD Answer(const sim::DeviceRequest& request, BYTE* output, DWORD* returned) {
    PrintRequest(request);
    for (DWORD i = 0; i < request.output_size; ++i) output[i] = BYTE(i + 1);
    *returned = request.output_size;
    return ERROR_SUCCESS;
}

void Show(const char* call, DWORD result) {
    std::printf("%s = 0x%08lX (last error %lu)\n", call, result, GetLastError());
}

}  // namespace

int main() {
    sim::Machine& machine = sim::Machine::reset();
    machine.devices.plug<sim::RecordingDevice>("\\\\.\\Pdfiltr").set_handler(Answer);
    machine.load_library();

    BYTE version[8] = {};
    Show("Kovo_GetVersion(0, version, 8)", Kovo_GetVersion(0, version, sizeof version));
    DWORD status = 0;
    Show("Kovo_GetTouchPadStatus(0, &status)", Kovo_GetTouchPadStatus(0, &status));
    DWORD buttons = 5;
    Show("Kovo_GetButtonCount(0, 2, &buttons)", Kovo_GetButtonCount(0, 2, &buttons));
    WORD format = 0;
    Show("Kovo_GetPacketFormat(0x1234, &format)", Kovo_GetPacketFormat(0x1234, &format));
    TactoDevCapsBlock caps{};
    caps.Size = 91;
    Show("Kovo_GetDevCaps(size 91)", Kovo_GetDevCaps(&caps));
    for (const auto& box : machine.message_boxes()) {
        std::printf("  box \"%s\": %s\n", box.caption.c_str(), box.text.c_str());
    }

    machine.devices.unplug("\\\\.\\Pdfiltr");
    Show("Kovo_GetVersion with no driver", Kovo_GetVersion(0, version, sizeof version));
    return 0;
}
