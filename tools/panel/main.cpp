// Tacto Panel: the Windows front-end of the tool's core for the person at the machine (the
// service engineer, the support desk, the user): the device and its state at a glance, every
// setting, any operation, the status live, and every request it sent. tacto.exe is the other
// front-end of the same core.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include "graph.h"
#include "panel.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls,
                                     ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    tacto_panel::RegisterGraph(instance);
    tacto_panel::Panel panel(instance);
    return panel.Run();
}
