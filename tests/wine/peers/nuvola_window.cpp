// A stand-in for the OEM on/off utility: a top-level window of class "Nuvola" that answers the
// library's on/off query and counts its notifications.
#include "peers/nuvola_window.h"

#include <stdlib.h>

#include "tacto.h"

namespace {

LRESULT answer = 5;
LRESULT notifications = 0;
LRESULT lastQuery = -1;
DWORD answerDelay = 0;  // ms

// Takes the messages that come in for `milliseconds`, then returns; a quit is left for the
// message loop.
void TakeMessagesFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG pending;
        while (PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE)) {
            if (pending.message == WM_QUIT) {
                PostQuitMessage(int(pending.wParam));
                return;
            }
            DispatchMessageA(&pending);
        }
        Sleep(10);
    }
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TPOnOffNotifyMessage:
            ++notifications;
            return 0;
        case TPOnOffQueryMessage:
            TakeMessagesFor(answerDelay);
            lastQuery = LRESULT(wParam);
            return answer;
        case nuvola::kHangMessage:
            Sleep(DWORD(wParam));
            return 0;
        case nuvola::kAnswerLateMessage:
            answerDelay = DWORD(wParam);
            return 0;
        case nuvola::kNotificationsMessage: {
            // A sent message overtakes posted ones: count those still waiting too.
            MSG pending;
            while (PeekMessageA(&pending, window, TPOnOffNotifyMessage, TPOnOffNotifyMessage,
                                PM_REMOVE)) {
                ++notifications;
            }
            return notifications;
        }
        case nuvola::kLastQueryMessage:
            return lastQuery;
        case WM_TIMER:  // the lifetime is over
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) answer = strtol(argv[1], nullptr, 10);
    const UINT lifetime = argc > 2 ? UINT(strtoul(argv[2], nullptr, 10)) : 30000;

    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = TACTO_ONOFF_UTILITY_CLASS;
    if (!RegisterClassExA(&windowClass)) return 1;
    HWND window = CreateWindowExA(0, TACTO_ONOFF_UTILITY_CLASS, "", WS_OVERLAPPED, 0, 0, 0, 0,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    SetTimer(window, 1, lifetime, nullptr);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
