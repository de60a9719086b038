/*
 * A background thread polls for a warning box, stores its text under a lock and presses OK, until
 * the destructor raises the stop flag and waits for the thread.
 */
#include "box_watcher.h"

namespace tacto_wine {

BoxWatcher::BoxWatcher() {
    InitializeCriticalSection(&lock_);
    thread_ = CreateThread(nullptr, 0, &BoxWatcher::Watch, this, 0, nullptr);
}

BoxWatcher::~BoxWatcher() {
    InterlockedExchange(&stop_, 1);
    // The thread still uses the lock and this object, so it must end before either goes away.
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    DeleteCriticalSection(&lock_);
}

std::vector<std::string> BoxWatcher::texts() const {
    EnterCriticalSection(&lock_);
    std::vector<std::string> copy = texts_;
    LeaveCriticalSection(&lock_);
    return copy;
}

DWORD WINAPI BoxWatcher::Watch(LPVOID parameter) {
    auto self = static_cast<BoxWatcher*>(parameter);
    while (!self->stop_) {
        // A message box is a dialog of class #32770; its text is the static control 0xFFFF.
        HWND box = FindWindowA("#32770", "WARNING");
        if (!box) {
            Sleep(5);
            continue;
        }
        char text[1024] = "";
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        // Stored before the box is told to close, so a caller released by the closing finds the
        // text in texts().
        EnterCriticalSection(&self->lock_);
        self->texts_.push_back(text);
        LeaveCriticalSection(&self->lock_);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        while (IsWindow(box) && !self->stop_) Sleep(5);
    }
    return 0;
}

}  // namespace tacto_wine
