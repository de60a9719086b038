// The live page's graph: a lane for each value, drawn over the last minute in the system's
// colours (so that a high-contrast scheme holds), with the value now at its right.
#ifndef TACTO_TOOLS_PANEL_GRAPH_H
#define TACTO_TOOLS_PANEL_GRAPH_H

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace tacto_panel {

// The window class of the graph, as the page's template names it.
extern const wchar_t kGraphClass[];
void RegisterGraph(HINSTANCE instance);

struct GraphLane {
    std::wstring label;
    // (seconds, value) in time order; a point without a value (a failed query) is a gap.
    std::vector<std::pair<double, double>> points;
    std::vector<bool> known;  // beside each point: whether it has a value
    std::wstring now;         // the last value, in words
};

// What the graph draws from now on: the lanes over the `span` seconds that end at `now`.
void SetGraph(HWND graph, std::vector<GraphLane> lanes, double now, double span);

}  // namespace tacto_panel

#endif
