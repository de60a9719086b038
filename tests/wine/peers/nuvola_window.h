// What the stand-in for the OEM on/off utility answers besides the library's own messages, so
// that a test can ask it what it has seen.
#ifndef TACTO_TESTS_WINE_PEERS_NUVOLA_WINDOW_H
#define TACTO_TESTS_WINE_PEERS_NUVOLA_WINDOW_H

#include <windows.h>

namespace nuvola {

// How many on/off notifications have arrived, those still queued included.
constexpr UINT kNotificationsMessage = WM_APP + 1;
// The wParam of the last on/off query, or -1 before the first.
constexpr UINT kLastQueryMessage = WM_APP + 2;
// Posted: the utility stops taking messages for wParam milliseconds, as a hung program does.
constexpr UINT kHangMessage = WM_APP + 3;
// Sent: from now on the utility answers each on/off query wParam milliseconds late, taking the
// messages that come in the meantime, as a slow program that still responds does.
constexpr UINT kAnswerLateMessage = WM_APP + 4;

// The program beside the test program: nuvola_window.exe ANSWER LIFETIME_MS. It answers every
// on/off query with ANSWER and ends when its window is closed, or after LIFETIME_MS at the
// latest, so that it never outlives a test that could not close it.

}  // namespace nuvola

#endif
