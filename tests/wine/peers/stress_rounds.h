// The rounds of the cross-process stress of the replay table, as the test and its peers keep
// them in step: named events of the test's run (its process id in every name), one "go" for each
// peer, one "done" that each peer releases once a round, and "end". A round is bounded by counts,
// so that the driver's log holds everything it makes until the test takes it, and every wait
// has a deadline, so that a peer that is stuck ends the run instead of hanging it.
#ifndef TACTO_TESTS_WINE_PEERS_STRESS_ROUNDS_H
#define TACTO_TESTS_WINE_PEERS_STRESS_ROUNDS_H

#include <windows.h>

#include <string>

namespace stress {

// The longest a peer waits for the test or a window, in ms.
constexpr DWORD kDeadline = 30000;

inline std::string EventName(DWORD run, const char* what, int peer = -1) {
    std::string name = "TactoStress" + std::to_string(run) + what;
    return peer < 0 ? name : name + std::to_string(peer);
}

// The test's "go" for one round of a peer; auto-reset, created by the test.
inline std::string GoName(DWORD run, int peer) { return EventName(run, "Go", peer); }
// Released once by each peer at the end of its round; a semaphore, created by the test.
inline std::string DoneName(DWORD run) { return EventName(run, "Done"); }
// Set by the test when every round is over; manual-reset.
inline std::string EndName(DWORD run) { return EventName(run, "End"); }

// Waits for the object while handling this thread's window messages, so that the notifications
// sent to its hidden window replay the table meanwhile; false after the deadline.
inline bool WaitDispatching(HANDLE object, DWORD deadline = kDeadline) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= deadline) return false;
        const DWORD woken =
            MsgWaitForMultipleObjects(1, &object, FALSE, deadline - elapsed, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0) return true;
        if (woken != WAIT_OBJECT_0 + 1) return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
}

}  // namespace stress

#endif
