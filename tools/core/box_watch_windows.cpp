/*
 * Runs a second thread that polls for visible dialogs of the thread that constructed the object.
 * It passes each one's title and text to the callback and, under the answering policy, stores them
 * and posts OK. That thread and Take share the list of answered boxes under the critical section.
 * The destructor sets the stop flag and waits for the thread before it deletes the lock.
 */
#include "box_watch_windows.h"

namespace tacto_tool {
namespace {

constexpr DWORD kPollMs = 10;

// A message box is a dialog of class #32770; it is looked at once it shows, when its text is set.
BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    // FALSE ends the enumeration at the first match; TRUE above moves on to the next window.
    return FALSE;
}

}  // namespace

BoxWatch::BoxWatch(BoxPolicy policy, std::function<void(const BoxEntry&)> shown)
    : policy_(policy), shown_(std::move(shown)), watched_thread_(GetCurrentThreadId()) {
    // The lock must exist before the thread starts, which may use it at once.
    InitializeCriticalSection(&lock_);
    thread_ = CreateThread(nullptr, 0, &BoxWatch::Watch, this, 0, nullptr);
}

BoxWatch::~BoxWatch() {
    if (thread_) {
        InterlockedExchange(&stop_, 1);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    DeleteCriticalSection(&lock_);
}

std::vector<BoxEntry> BoxWatch::Take() {
    EnterCriticalSection(&lock_);
    std::vector<BoxEntry> taken;
    taken.swap(answered_);
    LeaveCriticalSection(&lock_);
    return taken;
}

DWORD WINAPI BoxWatch::Watch(LPVOID parameter) {
    auto self = static_cast<BoxWatch*>(parameter);
    while (!self->stop_) {
        HWND box = nullptr;
        EnumThreadWindows(self->watched_thread_, &FindBox, reinterpret_cast<LPARAM>(&box));
        if (!box) {
            Sleep(kPollMs);
            continue;
        }
        // The text is the box's static control 0xFFFF.
        char title[256] = "";
        char text[1024] = "";
        GetWindowTextA(box, title, sizeof title);
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        const BoxEntry entry{title, text};
        // The callback runs on the polling thread, not on the one that made the object.
        if (self->shown_) self->shown_(entry);
        if (self->policy_ == BoxPolicy::Answer) {
            EnterCriticalSection(&self->lock_);
            // Stored before OK is posted, so that once the blocked call returns, Take already
            // finds this box.
            self->answered_.push_back(entry);
            LeaveCriticalSection(&self->lock_);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        while (IsWindow(box) && !self->stop_) Sleep(kPollMs);
    }
    return 0;
}

}  // namespace tacto_tool
