// Closes the warning boxes that the library shows, as a user would, and keeps their texts.
// A box nobody closes blocks its caller forever, so every test that can show one keeps a
// watcher alive while it runs.
#ifndef TACTO_TESTS_WINE_BOX_WATCHER_H
#define TACTO_TESTS_WINE_BOX_WATCHER_H

#include <windows.h>

#include <string>
#include <vector>

namespace tacto_wine {

class BoxWatcher {
public:
    BoxWatcher();
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    // The texts of the boxes titled "WARNING" closed so far, oldest first.
    std::vector<std::string> texts() const;

private:
    static DWORD WINAPI Watch(LPVOID self);
    HANDLE thread_ = nullptr;
    volatile LONG stop_ = 0;
    mutable CRITICAL_SECTION lock_;
    std::vector<std::string> texts_;
};

}  // namespace tacto_wine

#endif
