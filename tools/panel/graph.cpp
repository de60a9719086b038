#include "graph.h"

#include <algorithm>

namespace tacto_panel {

const wchar_t kGraphClass[] = L"TactoPanelGraph";

namespace {

// Seconds between the lines of the time grid.
constexpr double kGridSeconds = 10;

struct Graph {
    std::vector<GraphLane> lanes;
    double now = 0;
    double span = 60;
    HFONT font = nullptr;  // as the page gives it
};

// Where the parts of the graph go in its client area: the labels at the left, the values now at
// the right, the lanes between them one above the other, the time grid's labels at the bottom.
struct Frame {
    RECT client;
    int margin;
    int left;   // of the lanes
    int right;  // of the lanes
    int lane_height;
    int lanes;
    int text_height;
};

Frame Measure(HDC dc, const Graph& graph, const RECT& client) {
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    Frame frame = {};
    frame.client = client;
    frame.margin = metrics.tmAveCharWidth;
    frame.text_height = metrics.tmHeight;
    int label_width = 0, now_width = metrics.tmAveCharWidth * 10;
    for (const auto& lane : graph.lanes) {
        SIZE size;
        GetTextExtentPoint32W(dc, lane.label.c_str(), int(lane.label.size()), &size);
        label_width = std::max(label_width, int(size.cx));
        GetTextExtentPoint32W(dc, lane.now.c_str(), int(lane.now.size()), &size);
        now_width = std::max(now_width, int(size.cx));
    }
    frame.left = frame.margin + label_width + frame.margin;
    frame.right = client.right - frame.margin - now_width - frame.margin;
    frame.lanes = std::max<int>(1, int(graph.lanes.size()));
    frame.lane_height = (client.bottom - frame.text_height) / frame.lanes;
    return frame;
}

// The time grid, a line each kGridSeconds, labelled by how long ago.
void DrawGrid(HDC dc, const Graph& graph, const Frame& frame) {
    HPEN grid = CreatePen(PS_DOT, 1, GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ old_pen = SelectObject(dc, grid);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    for (double ago = 0; ago <= graph.span && frame.right > frame.left; ago += kGridSeconds) {
        const int x = frame.right - int((frame.right - frame.left) * ago / graph.span);
        MoveToEx(dc, x, 0, nullptr);
        LineTo(dc, x, frame.lanes * frame.lane_height);
        const std::wstring label = ago == 0 ? L"now" : L"-" + std::to_wstring(int(ago)) + L" s";
        RECT where = {x - 40, frame.client.bottom - frame.text_height, x + 40, frame.client.bottom};
        DrawTextW(dc, label.c_str(), -1, &where, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old_pen);
    DeleteObject(grid);
}

// One lane: its label, its value now, and its values over the span, each held until the next
// poll, the lane's range filling its height.
void DrawLane(HDC dc, const Graph& graph, const Frame& frame, size_t index) {
    const GraphLane& lane = graph.lanes[index];
    const int top = int(index) * frame.lane_height;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT text = {frame.margin, top, frame.left - frame.margin, top + frame.lane_height};
    DrawTextW(dc, lane.label.c_str(), -1, &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    text = {frame.right + frame.margin, top, frame.client.right - frame.margin,
            top + frame.lane_height};
    DrawTextW(dc, lane.now.c_str(), -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    double low = 0, high = 0;
    bool any = false;
    for (size_t p = 0; p < lane.points.size(); ++p) {
        if (!lane.known[p]) continue;
        low = any ? std::min(low, lane.points[p].second) : lane.points[p].second;
        high = any ? std::max(high, lane.points[p].second) : lane.points[p].second;
        any = true;
    }
    const int pad = std::max(2, frame.lane_height / 6);
    const auto y_of = [&](double value) {
        if (high == low) return top + frame.lane_height / 2;
        return top + frame.lane_height - pad -
               int((frame.lane_height - 2 * pad) * (value - low) / (high - low));
    };
    const auto x_of = [&](double time) {
        const double ago = std::min(graph.span, std::max(0.0, graph.now - time));
        return frame.right - int((frame.right - frame.left) * ago / graph.span);
    };
    for (size_t p = 0; p < lane.points.size(); ++p) {
        if (!lane.known[p]) continue;
        const int x = x_of(lane.points[p].first);
        const int y = y_of(lane.points[p].second);
        const int x_end = p + 1 < lane.points.size() ? x_of(lane.points[p + 1].first) : x;
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x_end + 1, y);
        if (p + 1 < lane.points.size() && lane.known[p + 1])
            LineTo(dc, x_end, y_of(lane.points[p + 1].second));
    }
}

void Paint(HWND window, HDC target) {
    const Graph& graph = *reinterpret_cast<Graph*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    RECT client;
    GetClientRect(window, &client);
    // Drawn off the screen first, so that a poll does not flicker.
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    HFONT font = graph.font
                     ? graph.font
                     : reinterpret_cast<HFONT>(SendMessageW(GetParent(window), WM_GETFONT, 0, 0));
    HGDIOBJ old_font = SelectObject(dc, font);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);

    const Frame frame = Measure(dc, graph, client);
    DrawGrid(dc, graph, frame);
    HPEN line =
        CreatePen(PS_SOLID, std::max(1, frame.text_height / 8), GetSysColor(COLOR_HIGHLIGHT));
    HGDIOBJ old_pen = SelectObject(dc, line);
    for (size_t i = 0; i < graph.lanes.size(); ++i) DrawLane(dc, graph, frame, i);
    SelectObject(dc, old_pen);
    DeleteObject(line);

    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

LRESULT CALLBACK GraphProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_NCCREATE:
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Graph));
            break;
        case WM_NCDESTROY:
            delete reinterpret_cast<Graph*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFONT:
            reinterpret_cast<Graph*>(GetWindowLongPtrW(window, GWLP_USERDATA))->font =
                reinterpret_cast<HFONT>(wparam);
            if (LOWORD(lparam)) InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(
                reinterpret_cast<Graph*>(GetWindowLongPtrW(window, GWLP_USERDATA))->font);
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            Paint(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_SIZE:
        case WM_SYSCOLORCHANGE:
        case WM_THEMECHANGED:
            InvalidateRect(window, nullptr, FALSE);
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

void RegisterGraph(HINSTANCE instance) {
    WNDCLASSEXW graph = {};
    graph.cbSize = sizeof graph;
    graph.style = CS_HREDRAW | CS_VREDRAW;
    graph.lpfnWndProc = &GraphProc;
    graph.hInstance = instance;
    graph.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    graph.lpszClassName = kGraphClass;
    RegisterClassExW(&graph);
}

// Each lane needs as many entries in known as in points, since Paint reads both by the same index,
// and now must be on the same clock as the points' seconds.
void SetGraph(HWND graph, std::vector<GraphLane> lanes, double now, double span) {
    auto data = reinterpret_cast<Graph*>(GetWindowLongPtrW(graph, GWLP_USERDATA));
    if (!data) return;
    data->lanes = std::move(lanes);
    data->now = now;
    data->span = span;
    InvalidateRect(graph, nullptr, FALSE);
}

}  // namespace tacto_panel
