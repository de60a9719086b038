// The library's warning box when nobody is there to answer it: a thread finds each message box
// of the thread that calls the library, keeps its title and text and closes it with OK, as the
// user would, so that the call returns.
#ifndef TACTO_TOOLS_BOX_WATCH_WINDOWS_H
#define TACTO_TOOLS_BOX_WATCH_WINDOWS_H

#include <vector>

#include "backend.h"

namespace tacto_tool {

class BoxWatch {
public:
    // Watches the boxes of the calling thread until destroyed.
    BoxWatch();
    ~BoxWatch();
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    // The boxes closed since the last call, oldest first.
    std::vector<BoxEntry> Take();

private:
    static DWORD WINAPI Watch(LPVOID self);
    DWORD watched_thread_;
    HANDLE thread_ = nullptr;
    volatile LONG stop_ = 0;
    CRITICAL_SECTION lock_;
    std::vector<BoxEntry> closed_;
};

}  // namespace tacto_tool

#endif
