// The library's warning box, which blocks the call until it is answered: a thread finds each
// message box of the thread that calls the library and, by the policy, answers it with OK as the
// user would (keeping its title and text, so that the call returns and the box is reported) or
// leaves it to the user and tells that it shows, so that a call never waits without a word.
#ifndef TACTO_TOOLS_BOX_WATCH_WINDOWS_H
#define TACTO_TOOLS_BOX_WATCH_WINDOWS_H

#include <functional>
#include <vector>

#include "backend.h"

namespace tacto_tool {

class BoxWatch {
public:
    // Watches the boxes of the calling thread until destroyed.
    BoxWatch(BoxPolicy policy, std::function<void(const BoxEntry&)> shown);
    ~BoxWatch();
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    // The boxes answered since the last call, oldest first.
    std::vector<BoxEntry> Take();

private:
    static DWORD WINAPI Watch(LPVOID self);
    BoxPolicy policy_;
    std::function<void(const BoxEntry&)> shown_;
    DWORD watched_thread_;
    HANDLE thread_ = nullptr;
    volatile LONG stop_ = 0;
    CRITICAL_SECTION lock_;
    std::vector<BoxEntry> answered_;
};

}  // namespace tacto_tool

#endif
