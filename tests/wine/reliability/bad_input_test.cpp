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
    // The last error after a call that sends nothing; after a request it is the driver's.
    DWORD last_error = kCallersError;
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

template <class T>
T* As(BYTE* memory) {
    return reinterpret_cast<T*>(memory);
}

// A caller's block whose size field at its start the library checks, with the request that
// the right size makes.
struct CheckedBlock {
    const char* name;
    DWORD size;
    DWORD field_bytes;
    int box;
    Due request;
    std::function<DWORD(BYTE* block)> call;
};

// clang-format off
const CheckedBlock kCheckedBlocks[] = {
    {"GetDevCaps", TACTO_DEVCAPS_SIZE, 4, 428, {0xD8262AB0, 0, 92},
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetDevCaps)(As<TactoDevCapsBlock>(b)); }},
    {"SendCommandSetI2C", TACTO_I2C_COMMAND_SET_SIZE, 2, 500, {0xD8262BD0, 1098, 1096},
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(Vxd_SendCommandSet_I2C)(As<TactoI2CCommandSetBlock>(b));
     }},
    {"Diagnostics", TACTO_DIAGNOSTICS_SIZE, 4, 436, {0xD8262AD8, 0, TACTO_DIAGNOSTICS_SIZE},
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_Diagnostics)(As<TactoDiagnosticsBlock>(b)); }},
    {"SetMultiTouchParams", TACTO_MULTITOUCH_PARAMS_SIZE, 2, 320, {0xD8262900, 666, 0},
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(Kovo_SetMultiTouchParams)(As<MultiTouchParamsBlock>(b));
     }},
    {"GetMultiTouchParams", TACTO_MULTITOUCH_PARAMS_SIZE, 2, 321, {0xD8262904, 0, 664},
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(IOCTL_GetMultiTouchParams)(As<MultiTouchParamsBlock>(b));
     }},
    {"GetSrcInput", TACTO_SRCINPUT_SIZE, 4, 431, {0xD8262ABC, 0, TACTO_SRCINPUT_SIZE},
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetSrcInput)(As<TactoSrcInputBuffer>(b)); }},
};
// clang-format on

// An operation that refuses a null pointer, with the request that a pointer to the caller's
// memory makes.
struct CheckedPointer {
    const char* name;
    Due request;
    std::function<DWORD(BYTE* pointer)> call;
};

// clang-format off
const CheckedPointer kCheckedPointers[] = {
    {"GetButtonCount", {0xD8262A6C, 14, 4},
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetButtonCount)(0, 2, As<DWORD>(b)); }},
    {"GetSpeed", {0xD8262A58, 14, 4},
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetSpeed)(0, 3, As<DWORD>(b)); }},
    {"SetUsabilityParam", {0xD82628F8, 502, 0},
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_SetUsabilityParam)(As<TactoUsabilityParams>(b)); }},
    {"SetPZButtonFunctionEx", {0xD8262A60, 266, 0},
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(IOCTL_SetPZButtonFunctionEx)(0, As<TactoButtonFunctionBlock>(b));
     }},
    {"SetSPButtonFunctionEx", {0xD8262A64, 266, 0},
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(Vxd_SetSPButtonFunctionEx)(0, As<TactoButtonFunctionBlock>(b));
     }},
    {"SetMiceButtonFunctionEx", {0xD8262A68, 266, 0},
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(Kovo_SetMiceButtonFunctionEx)(0, As<TactoButtonFunctionBlock>(b));
     }},
    {"SetScrollThreshold", {0xD82628D4, 6, 2},
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_SetScrollThreshold)(b); }},
    {"SetPzCornerRect", {0xD8262A44, 30, 0},
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_SetPzCornerRect)(0, 1, 0, As<DWORD>(b), 2); }},
    {"GetPzWebAssistRect", {0xD8262A48, 18, 12},
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetPzWebAssistRect)(0, b, 12); }},
    {"SetPzWebAssistRect", {0xD8262A4C, 18, 0},
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_SetPzWebAssistRect)(0, As<DWORD>(b), 1); }},
    {"GetPzScrollRect", {0xD8262A50, 30, 24},
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetPzScrollRect)(0, b, 24); }},
    {"SetPzScrollRect", {0xD8262A54, 30, 0},
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_SetPzScrollRect)(0, As<DWORD>(b), 1); }},
    {"SetEdgeActionSettings", {0xD8262AD0, 6, 0},
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_SetEdgeActionSettings)(As<DWORD>(b)); }},
    {"Request_MultiUser", {0xD82628B4, 1286, 0},
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_Request_MultiUser)(As<TactoMultiUserBlock>(b)); }},
    {"Request_MultiUserEx", {0xD8262A70, 1546, 0},
     [](BYTE* b) {
         return TACTO_DLL_EXPORT(Vxd_Request_MultiUserEx)(7, As<TactoMultiUserExBlock>(b));
     }},
};
// clang-format on

std::vector<BadInputCase> Cases() {
    std::vector<BadInputCase> rows;
    // No block; the sizes around the right one and the largest the field holds, each after a
    // box; the right size.
    for (const CheckedBlock& b : kCheckedBlocks) {
        rows.push_back({std::string(b.name) + "_Null",
                        [call = b.call](BYTE*) { return call(nullptr); },
                        TACTO_ERROR_INVALID_PARAMETER, std::nullopt, ""});
        std::vector<DWORD> fields = {0, b.size - 1, b.size + 1, 0xFFFF};
        if (b.field_bytes == 4) fields.push_back(0xFFFFFFFF);
        fields.push_back(b.size);
        for (DWORD field : fields) {
            const bool right = field == b.size;
            rows.push_back(
                {std::string(b.name) + "_Size" + SizeName(field), b.call,
                 right ? TACTO_STATUS_SUCCESS : TACTO_ERROR_INVALID_PARAMETER,
                 right ? std::optional<Due>(b.request) : std::nullopt, right ? "" : BoxText(b.box),
                 [field, bytes = b.field_bytes](BYTE* m) { std::memcpy(m, &field, bytes); }});
        }
    }
    for (const CheckedPointer& p : kCheckedPointers) {
        rows.push_back({std::string(p.name) + "_Null",
                        [call = p.call](BYTE*) { return call(nullptr); },
                        TACTO_ERROR_INVALID_PARAMETER, std::nullopt, ""});
        rows.push_back(
            {std::string(p.name) + "_Valid", p.call, TACTO_STATUS_SUCCESS, p.request, ""});
    }

    // GetEdgeFilter fails without a request, its last error left alone, when any of its six
    // variables is missing; the others keep their values.
    for (DWORD missing = 0; missing <= TACTO_EDGE_FILTER_VALUES; ++missing) {
        const bool all = missing == TACTO_EDGE_FILTER_VALUES;
        rows.push_back(
            {all ? "GetEdgeFilter_Valid" : "GetEdgeFilter_Null" + std::to_string(missing),
             [missing](BYTE* b) {
                 LPDWORD v[TACTO_EDGE_FILTER_VALUES];
                 for (DWORD i = 0; i < TACTO_EDGE_FILTER_VALUES; ++i) {
                     v[i] = i == missing ? nullptr : As<DWORD>(b) + i;
                 }
                 return TACTO_DLL_EXPORT(Kovo_GetEdgeFilter)(v[0], v[1], v[2], v[3], v[4], v[5]);
             },
             all ? TACTO_STATUS_SUCCESS : TACTO_STATUS_FAILURE,
             all ? std::optional<Due>(Due{0xD8262AF4, 0, 24}) : std::nullopt, ""});
    }

    // FindStrPhysMemory's block is the text with its zero behind two values: the longest text
    // fills the frame, a longer one is refused. A null text is sent as an empty one.
    for (DWORD length : {0u, TACTO_FIND_TEXT_MAX_LENGTH - 1, TACTO_FIND_TEXT_MAX_LENGTH,
                         TACTO_FIND_TEXT_MAX_LENGTH + 1, 0xFFFFu}) {
        const bool fits = length <= TACTO_FIND_TEXT_MAX_LENGTH;
        rows.push_back({"FindStrPhysMemory_Text" + SizeName(length),
                        [](BYTE* b) {
                            return TACTO_DLL_EXPORT(Vxd_FindStrPhysMemory)(
                                1, 2, reinterpret_cast<LPCSTR>(b + 4), As<DWORD>(b));
                        },
                        fits ? TACTO_STATUS_SUCCESS : TACTO_ERROR_INVALID_PARAMETER,
                        fits ? std::optional<Due>(Due{0xD8262610, length + 11, 4}) : std::nullopt,
                        "",
                        [length](BYTE* b) {
                            std::memset(b + 4, 'k', length);
                            b[4 + length] = 0;
                        }});
    }
    rows.push_back({"FindStrPhysMemory_NullText",
                    [](BYTE* b) {
                        return TACTO_DLL_EXPORT(IOCTL_FindStrPhysMemory)(1, 2, nullptr,
                                                                         As<DWORD>(b));
                    },
                    TACTO_STATUS_SUCCESS, Due{0xD8262610, 11, 4}, ""});

    // Set_SpRaw_Acc sends the caller's size: up to the 2050 bytes that the frame carries, an
    // empty input for 0; above it the size is refused. A null block with a size fails in the
    // channel, before the device is opened.
    for (DWORD size : {0u, 2049u, 2050u, 2051u, 0xFFFFu, 0xFFFFFFFFu}) {
        const bool fits = size <= 2050;
        rows.push_back(
            {"Set_SpRaw_Acc_Size" + SizeName(size),
             [size](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_Set_SpRaw_Acc)(b, size); },
             fits ? TACTO_STATUS_SUCCESS : TACTO_ERROR_INVALID_PARAMETER,
             fits ? std::optional<Due>(Due{0xD82628C0, size ? size + 2 : 0, 0}) : std::nullopt,
             ""});
    }
    rows.push_back({"Set_SpRaw_Acc_NullWithSize",
                    [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_Set_SpRaw_Acc)(nullptr, 4); },
                    TACTO_STATUS_FAILURE, std::nullopt, "", nullptr, ERROR_INVALID_PARAMETER});
    rows.push_back({"Set_SpRaw_Acc_NullEmpty",
                    [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_Set_SpRaw_Acc)(nullptr, 0); },
                    TACTO_STATUS_SUCCESS, Due{0xD82628C0, 0, 0}, ""});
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

    const std::vector<DriverRecord> requests = Driver().requests();
    if (c.request) {
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].code, c.request->code);
        EXPECT_EQ(requests[0].input.size(), c.request->input_size);
        EXPECT_EQ(requests[0].output_size, c.request->output_size);
        EXPECT_EQ(requests[0].status, 0u);
    } else {
        EXPECT_EQ(Codes(requests), std::vector<DWORD>{}) << "a request where none is due";
        EXPECT_EQ(last_error, c.last_error);
        EXPECT_TRUE(SameBytes(memory, before)) << "the caller's memory";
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
