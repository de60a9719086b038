// The library's own cost per request on the host build, for callgrind: one operation of each
// family runs `count` times against the simulated filter driver, between a reset of callgrind's
// counters and a dump named "family/operation/count", so that each operation has a dump of its
// own (bench/callgrind_summary.py splits it into the library's share and the simulated
// platform's). Without valgrind the client requests do nothing.
//   tacto_host_bench [COUNT]
// Also prints how many registry opens loading the library makes, with and without its key.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "sim/kovo_filter.h"
#include "sim/machine.h"
#include "tacto.h"

namespace {

constexpr char kPadrixKey[] = "SOFTWARE\\Kovo\\Padrix";

struct Operation {
    const char* family;
    const char* name;
    std::function<DWORD()> call;
};

BYTE reply[64];
DWORD value;
DWORD edges[6];
TactoDevCapsBlock caps;
MultiTouchParamsBlock multiTouch;
TactoSrcInputBuffer srcInput;
TactoUpdateBlock update;

const Operation kOperations[] = {
    {"identity", "GetVersion", [] { return IOCTL_GetVersion(0, reply, 16); }},
    {"identity", "GetDevCaps", [] { return IOCTL_GetDevCaps(&caps); }},
    {"lifecycle", "SelectDevice", [] { return IOCTL_SelectDevice(1); }},
    {"raw_access", "FindStrPhysMemory",
     [] { return IOCTL_FindStrPhysMemory(1, 2, "abc", &value); }},
    {"speed", "SetSensitivity", [] { return IOCTL_SetSensitivity(0, 0x1234); }},
    {"touch", "SetTouchSensitivity", [] { return IOCTL_SetTouchSensitivity(3); }},
    {"motion", "SetDisableTracking", [] { return IOCTL_SetDisableTracking(0, 1); }},
    {"param_blocks", "SetMultiTouchParams", [] { return IOCTL_SetMultiTouchParams(&multiTouch); }},
    {"onoff", "SetTPOnOffStatus", [] { return IOCTL_SetTPOnOffStatus(1); }},
    {"tapping", "Tapping", [] { return IOCTL_Tapping(0, 1); }},
    {"buttons", "SwapButtons", [] { return IOCTL_SwapButtons(0, 1); }},
    {"scrolling", "SetWheelMode", [] { return IOCTL_SetWheelMode(2); }},
    {"regions", "GetEdgeFilter",
     [] {
         return IOCTL_GetEdgeFilter(&edges[0], &edges[1], &edges[2], &edges[3], &edges[4],
                                    &edges[5]);
     }},
    {"stick", "SetSPTapping", [] { return IOCTL_SetSPTapping(1); }},
    {"replay", "SetMouseMonitor", [] { return IOCTL_SetMouseMonitor(0x11, 0x223, 3, 0x44); }},
    {"event_masks", "SetButtonEventMask", [] { return IOCTL_SetButtonEventMask(0x0F); }},
    {"event_channels", "GetSrcInput", [] { return IOCTL_GetSrcInput(&srcInput); }},
    {"setting_registry", "ReadRegDw user key",
     [] { return IOCTL_ReadRegDw(TACTO_SETTING_SnapTo, 9) == 3 ? 0 : TACTO_STATUS_FAILURE; }},
    {"setting_registry", "ReadRegDw class key",
     [] { return IOCTL_ReadRegDw(TACTO_SETTING_EnableFB, 9) == 1 ? 0 : TACTO_STATUS_FAILURE; }},
    {"registry_maintenance", "UpdateKovoHKLM", [] { return IOCTL_UpdateKovoHKLM(&update); }},
};

LRESULT CALLBACK OnOffUtility(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Registry opens while the library loads into a fresh machine.
int RegistryOpensAtLoad(bool withKey) {
    sim::Machine& machine = sim::Machine::reset();
    if (withKey) machine.registry.create_key(HKEY_LOCAL_MACHINE, kPadrixKey);
    machine.load_library();
    return machine.registry.open_calls();
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (count <= 0) {
        std::fprintf(stderr, "usage: tacto_host_bench [COUNT]\n");
        return 2;
    }
    std::printf("registry opens at load: %d with the key, %d without it\n",
                RegistryOpensAtLoad(true), RegistryOpensAtLoad(false));

    sim::Machine& machine = sim::Machine::reset();
    machine.registry.create_key(HKEY_LOCAL_MACHINE, kPadrixKey);
    machine.registry.set_dword(HKEY_CURRENT_USER, kPadrixKey, "SnapTo", 3);
    auto filter = sim::KovoFilter::plug(machine);
    machine.windows.create(TACTO_ONOFF_UTILITY_CLASS, OnOffUtility);
    machine.load_library();
    caps.Size = TACTO_DEVCAPS_SIZE;
    multiTouch.Size = TACTO_MULTITOUCH_PARAMS_SIZE;
    srcInput.Size = TACTO_SRCINPUT_SIZE;
    IOCTL_WriteRegDw(TACTO_SETTING_EnableFB, 1);  // a setting that the driver keeps

    int status = 0;
    for (const Operation& operation : kOperations) {
        // A first call outside the measurement: symbols bound, the driver's log full.
        if (operation.call() != TACTO_STATUS_SUCCESS) {
            std::fprintf(stderr, "%s failed: %lu\n", operation.name, GetLastError());
            status = 1;
            continue;
        }
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < count; ++i) operation.call();
        const std::string dump =
            std::string(operation.family) + "/" + operation.name + "/" + std::to_string(count);
        CALLGRIND_DUMP_STATS_AT(dump.c_str());
        // The utility's notifications, delivered so that its queue does not grow.
        machine.windows.dispatch();
    }
    return status;
}
