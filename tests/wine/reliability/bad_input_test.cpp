// Bad input on the shipped DLL, with the simulated filter driver there to tell whether a
// request went out: every operation that checks a pointer or a size field, tried with a null
// pointer, with sizes around the right one and the largest a field holds, and with the right
// one; and the two operations whose input can outgrow the channel's frame, tried at and over
// the limit. A refusal gives its documented result, leaves the caller's last error and memory
// alone and sends nothing; an accepted call sends exactly its request. Boxes are closed as a
// user would, and their texts checked.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "e2e/harness.h"

namespace tacto_wine {
namespace {

constexpr DWORD kCallersError = 1234;  // what the caller's last error is before each call
constexpr size_t kMemorySize = 256 * 1024;

// The request that an accepted call makes.
struct Due {
    DWORD code;
    DWORD input_size;  // as the driver receives it, the prefix included
    DWORD output_size;
};

struct BadInputCase {
    std::string name;
    // Calls the export; `memory` is the caller's, kMemorySize bytes of 0xCC before `prepare`.
    std::function<DWORD(BYTE* memory)> call;
    DWORD result;
    std::optional<Due> request;  // none: the call must send nothing
    std::string box;             // the text of the one box shown, or none
    std::function<void(BYTE* memory)> prepare = nullptr;
    // The last error afterwards; none for an accepted call, where it is the driver's matter.
    std::optional<DWORD> last_error = kCallersError;
};

void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

std::string BoxText(int code) {
    return "KOVO driver has found IOCTL-error : " + std::to_string(code);
}

std::string SizeName(DWORD size) {
    char name[16];
    std::snprintf(name, sizeof name, size >= 0xFFFF ? "0x%lX" : "%lu", size);
    return name;
}

// A caller's block whose size field at its start the library checks: no block, the sizes
// around the right one and the largest the field holds (each after a box), the right size.
void AddCheckedBlock(std::vector<BadInputCase>& rows, const std::string& name,
                     std::function<DWORD(BYTE*)> call, DWORD size, int field_bytes, int box,
                     Due request) {
    rows.push_back({name + "_Null", [call](BYTE*) { return call(nullptr); },
                    TACTO_ERROR_INVALID_PARAMETER, std::nullopt, ""});
    std::vector<DWORD> wrong = {0, size - 1, size + 1, 0xFFFF};
    if (field_bytes == 4) wrong.push_back(0xFFFFFFFF);
    wrong.push_back(size);
    for (DWORD field : wrong) {
        const bool right = field == size;
        BadInputCase row{name + "_Size" + SizeName(field), call,
                         right ? TACTO_STATUS_SUCCESS : TACTO_ERROR_INVALID_PARAMETER,
                         right ? std::optional<Due>(request) : std::nullopt,
                         right ? "" : BoxText(box),
                         [field, field_bytes](BYTE* memory) { std::memcpy(memory, &field, field_bytes); }};
        if (right) row.last_error = std::nullopt;
        rows.push_back(row);
    }
}

// An operation that refuses a null pointer: null, and a pointer to the caller's memory.
void AddCheckedPointer(std::vector<BadInputCase>& rows, const std::string& name,
                       std::function<DWORD(BYTE*)> call, Due request) {
    rows.push_back({name + "_Null", [call](BYTE*) { return call(nullptr); },
                    TACTO_ERROR_INVALID_PARAMETER, std::nullopt, ""});
    BadInputCase valid{name + "_Valid", call, TACTO_STATUS_SUCCESS, request, ""};
    valid.last_error = std::nullopt;
    rows.push_back(valid);
}

std::vector<BadInputCase> Cases() {
    std::vector<BadInputCase> rows;
    AddCheckedBlock(rows, "GetDevCaps", [](BYTE* b) {
        return TACTO_DLL_EXPORT(Kovo_GetDevCaps)(reinterpret_cast<TactoDevCapsBlock*>(b));
    }, TACTO_DEVCAPS_SIZE, 4, 428, {0xD8262AB0, 0, 92});
    AddCheckedBlock(rows, "SendCommandSetI2C", [](BYTE* b) {
        return TACTO_DLL_EXPORT(Vxd_SendCommandSet_I2C)(reinterpret_cast<TactoI2CCommandSetBlock*>(b));
    }, TACTO_I2C_COMMAND_SET_SIZE, 2, 500, {0xD8262BD0, 1098, 1096});
    AddCheckedBlock(rows, "Diagnostics", [](BYTE* b) {
        return TACTO_DLL_EXPORT(IOCTL_Diagnostics)(reinterpret_cast<TactoDiagnosticsBlock*>(b));
    }, TACTO_DIAGNOSTICS_SIZE, 4, 436, {0xD8262AD8, 0, TACTO_DIAGNOSTICS_SIZE});
    AddCheckedBlock(rows, "SetMultiTouchParams", [](BYTE* b) {
        return TACTO_DLL_EXPORT(Kovo_SetMultiTouchParams)(reinterpret_cast<MultiTouchParamsBlock*>(b));
    }, TACTO_MULTITOUCH_PARAMS_SIZE, 2, 320, {0xD8262900, 666, 0});
    AddCheckedBlock(rows, "GetMultiTouchParams", [](BYTE* b) {
        return TACTO_DLL_EXPORT(IOCTL_GetMultiTouchParams)(reinterpret_cast<MultiTouchParamsBlock*>(b));
    }, TACTO_MULTITOUCH_PARAMS_SIZE, 2, 321, {0xD8262904, 0, 664});
    AddCheckedBlock(rows, "GetSrcInput", [](BYTE* b) {
        return TACTO_DLL_EXPORT(Kovo_GetSrcInput)(reinterpret_cast<TactoSrcInputBuffer*>(b));
    }, TACTO_SRCINPUT_SIZE, 4, 431, {0xD8262ABC, 0, TACTO_SRCINPUT_SIZE});

    AddCheckedPointer(rows, "SetUsabilityParam", [](BYTE* b) {
        return TACTO_DLL_EXPORT(Kovo_SetUsabilityParam)(reinterpret_cast<TactoUsabilityParams*>(b));
    }, {0xD82628F8, 502, 0});
    AddCheckedPointer(rows, "SetPZButtonFunctionEx", [](BYTE* b) {
        return TACTO_DLL_EXPORT(IOCTL_SetPZButtonFunctionEx)(0, reinterpret_cast<TactoButtonFunctionBlock*>(b));
    }, {0xD8262A60, 266, 0});
    AddCheckedPointer(rows, "SetSPButtonFunctionEx", [](BYTE* b) {
        return TACTO_DLL_EXPORT(Vxd_SetSPButtonFunctionEx)(0, reinterpret_cast<TactoButtonFunctionBlock*>(b));
    }, {0xD8262A64, 266, 0});
    AddCheckedPointer(rows, "SetMiceButtonFunctionEx", [](BYTE* b) {
        return TACTO_DLL_EXPORT(Kovo_SetMiceButtonFunctionEx)(0, reinterpret_cast<TactoButtonFunctionBlock*>(b));
    }, {0xD8262A68, 266, 0});
    AddCheckedPointer(rows, "SetScrollThreshold", [](BYTE* b) {
        return TACTO_DLL_EXPORT(IOCTL_SetScrollThreshold)(b);
    }, {0xD82628D4, 6, 2});
    AddCheckedPointer(rows, "SetPzCornerRect", [](BYTE* b) {
        return TACTO_DLL_EXPORT(Vxd_SetPzCornerRect)(0, 1, 0, reinterpret_cast<DWORD*>(b), 2);
    }, {0xD8262A44, 30, 0});
    AddCheckedPointer(rows, "GetPzWebAssistRect", [](BYTE* b) {
        return TACTO_DLL_EXPORT(Kovo_GetPzWebAssistRect)(0, b, 12);
    }, {0xD8262A48, 18, 12});
    AddCheckedPointer(rows, "SetPzWebAssistRect", [](BYTE* b) {
        return TACTO_DLL_EXPORT(IOCTL_SetPzWebAssistRect)(0, reinterpret_cast<DWORD*>(b), 1);
    }, {0xD8262A4C, 18, 0});
    AddCheckedPointer(rows, "GetPzScrollRect", [](BYTE* b) {
        return TACTO_DLL_EXPORT(Vxd_GetPzScrollRect)(0, b, 24);
    }, {0xD8262A50, 30, 24});
    AddCheckedPointer(rows, "SetPzScrollRect", [](BYTE* b) {
        return TACTO_DLL_EXPORT(Kovo_SetPzScrollRect)(0, reinterpret_cast<DWORD*>(b), 1);
    }, {0xD8262A54, 30, 0});
    AddCheckedPointer(rows, "SetEdgeActionSettings", [](BYTE* b) {
        return TACTO_DLL_EXPORT(IOCTL_SetEdgeActionSettings)(reinterpret_cast<DWORD*>(b));
    }, {0xD8262AD0, 6, 0});

    // GetEdgeFilter fails without a request, its last error left alone, when any of its six
    // variables is missing; the others keep their values.
    for (DWORD missing = 0; missing <= TACTO_EDGE_FILTER_VALUES; ++missing) {
        const bool all = missing == TACTO_EDGE_FILTER_VALUES;
        BadInputCase row{all ? "GetEdgeFilter_Valid" : "GetEdgeFilter_Null" + std::to_string(missing),
                         [missing](BYTE* b) {
                             LPDWORD v[TACTO_EDGE_FILTER_VALUES];
                             for (DWORD i = 0; i < TACTO_EDGE_FILTER_VALUES; ++i) {
                                 v[i] = i == missing ? nullptr : reinterpret_cast<LPDWORD>(b) + i;
                             }
                             return TACTO_DLL_EXPORT(Kovo_GetEdgeFilter)(v[0], v[1], v[2], v[3], v[4], v[5]);
                         },
                         all ? TACTO_STATUS_SUCCESS : TACTO_STATUS_FAILURE,
                         all ? std::optional<Due>(Due{0xD8262AF4, 0, 24}) : std::nullopt, ""};
        if (all) row.last_error = std::nullopt;
        rows.push_back(row);
    }

    // FindStrPhysMemory's block is the text with its zero behind two values: the longest text
    // fills the frame, a longer one is refused. A null text is sent as an empty one.
    for (DWORD length : {0u, TACTO_FIND_TEXT_MAX_LENGTH - 1, TACTO_FIND_TEXT_MAX_LENGTH,
                         TACTO_FIND_TEXT_MAX_LENGTH + 1, 0xFFFFu}) {
        const bool fits = length <= TACTO_FIND_TEXT_MAX_LENGTH;
        BadInputCase row{"FindStrPhysMemory_Text" + SizeName(length),
                         [](BYTE* b) {
                             return TACTO_DLL_EXPORT(Vxd_FindStrPhysMemory)(
                                 1, 2, reinterpret_cast<LPCSTR>(b + 4), reinterpret_cast<LPDWORD>(b));
                         },
                         fits ? TACTO_STATUS_SUCCESS : TACTO_ERROR_INVALID_PARAMETER,
                         fits ? std::optional<Due>(Due{0xD8262610, length + 11, 4}) : std::nullopt, "",
                         [length](BYTE* b) {
                             std::memset(b + 4, 'k', length);
                             b[4 + length] = 0;
                         }};
        if (fits) row.last_error = std::nullopt;
        rows.push_back(row);
    }
    BadInputCase nullText{"FindStrPhysMemory_NullText",
                          [](BYTE* b) {
                              return TACTO_DLL_EXPORT(IOCTL_FindStrPhysMemory)(
                                  1, 2, nullptr, reinterpret_cast<LPDWORD>(b));
                          },
                          TACTO_STATUS_SUCCESS, Due{0xD8262610, 11, 4}, ""};
    nullText.last_error = std::nullopt;
    rows.push_back(nullText);

    // Set_SpRaw_Acc sends the caller's size: up to the 2050 bytes that the frame carries, an
    // empty input for 0; above it the size is refused. A null block with a size fails in the
    // channel, before the device is opened.
    for (DWORD size : {0u, 2049u, 2050u, 2051u, 0xFFFFu, 0xFFFFFFFFu}) {
        const bool fits = size <= 2050;
        BadInputCase row{"Set_SpRaw_Acc_Size" + SizeName(size),
                         [size](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_Set_SpRaw_Acc)(b, size); },
                         fits ? TACTO_STATUS_SUCCESS : TACTO_ERROR_INVALID_PARAMETER,
                         fits ? std::optional<Due>(Due{0xD82628C0, size ? size + 2 : 0, 0})
                              : std::nullopt,
                         ""};
        if (fits) row.last_error = std::nullopt;
        rows.push_back(row);
    }
    rows.push_back({"Set_SpRaw_Acc_NullWithSize",
                    [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_Set_SpRaw_Acc)(nullptr, 4); },
                    TACTO_STATUS_FAILURE, std::nullopt, "", nullptr, ERROR_INVALID_PARAMETER});
    BadInputCase nullEmpty{"Set_SpRaw_Acc_NullEmpty",
                           [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_Set_SpRaw_Acc)(nullptr, 0); },
                           TACTO_STATUS_SUCCESS, Due{0xD82628C0, 0, 0}, ""};
    nullEmpty.last_error = std::nullopt;
    rows.push_back(nullEmpty);
    return rows;
}

class BadInputTest : public DriverTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTest, GivesItsResultAndSendsOnlyTheRequestDue) {
    const BadInputCase& c = GetParam();
    ASSERT_NE(Dll(), nullptr);  // loaded first: loading changes the last error
    BoxWatcher boxes;
    std::vector<BYTE> memory(kMemorySize, 0xCC);
    if (c.prepare) c.prepare(memory.data());
    const std::vector<BYTE> before = memory;

    SetLastError(kCallersError);
    EXPECT_EQ(c.call(memory.data()), c.result);
    const DWORD last_error = GetLastError();
    if (c.last_error) {
        EXPECT_EQ(last_error, *c.last_error);
    }

    const std::vector<DriverRecord> requests = Driver().requests();
    if (c.request) {
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].code, c.request->code);
        EXPECT_EQ(requests[0].input.size(), c.request->input_size);
        EXPECT_EQ(requests[0].output_size, c.request->output_size);
        EXPECT_EQ(requests[0].status, 0u);
    } else {
        EXPECT_TRUE(requests.empty()) << "a request where none is due";
        EXPECT_TRUE(memory == before) << "the caller's memory changed";
    }
    const std::vector<std::string> shown = boxes.texts();
    EXPECT_EQ(shown, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
}

INSTANTIATE_TEST_SUITE_P(BadInput, BadInputTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadInputCase>& row) {
                             return row.param.name;
                         });

}  // namespace
}  // namespace tacto_wine
