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
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));

    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    const int margin = metrics.tmAveCharWidth;
    int label_width = 0, now_width = metrics.tmAveCharWidth * 10;
    for (const auto& lane : graph.lanes) {
        SIZE size;
        GetTextExtentPoint32W(dc, lane.label.c_str(), int(lane.label.size()), &size);
        label_width = std::max(label_width, int(size.cx));
        GetTextExtentPoint32W(dc, lane.now.c_str(), int(lane.now.size()), &size);
        now_width = std::max(now_width, int(size.cx));
    }
    const int left = margin + label_width + margin;
    const int right = client.right - margin - now_width - margin;
    const int lanes = std::max<int>(1, int(graph.lanes.size()));
    const int lane_height = (client.bottom - metrics.tmHeight) / lanes;

    // The time grid, one line each kGridSeconds, labelled by how long ago.
    HPEN grid = CreatePen(PS_DOT, 1, GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ old_pen = SelectObject(dc, grid);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    for (double ago = 0; ago <= graph.span && right > left; ago += kGridSeconds) {
        const int x = right - int((right - left) * ago / graph.span);
        MoveToEx(dc, x, 0, nullptr);
        LineTo(dc, x, lanes * lane_height);
        const std::wstring label = ago == 0 ? L"now" : L"-" + std::to_wstring(int(ago)) + L" s";
        RECT where = {x - 40, client.bottom - metrics.tmHeight, x + 40, client.bottom};
        DrawTextW(dc, label.c_str(), -1, &where, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

    HPEN line =
        CreatePen(PS_SOLID, std::max(1, int(metrics.tmHeight / 8)), GetSysColor(COLOR_HIGHLIGHT));
    SelectObject(dc, line);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    for (size_t i = 0; i < graph.lanes.size(); ++i) {
        const GraphLane& lane = graph.lanes[i];
        const int top = int(i) * lane_height;
        RECT text = {margin, top, left - margin, top + lane_height};
        DrawTextW(dc, lane.label.c_str(), -1, &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        text = {right + margin, top, client.right - margin, top + lane_height};
        DrawTextW(dc, lane.now.c_str(), -1, &text,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // Each value holds until the next poll; the lane's range fills its height.
        double low = 0, high = 0;
        bool any = false;
        for (size_t p = 0; p < lane.points.size(); ++p) {
            if (!lane.known[p]) continue;
            low = any ? std::min(low, lane.points[p].second) : lane.points[p].second;
            high = any ? std::max(high, lane.points[p].second) : lane.points[p].second;
            any = true;
        }
        const int pad = std::max(2, lane_height / 6);
        const auto y_of = [&](double value) {
            if (high == low) return top + lane_height / 2;
            return top + lane_height - pad -
                   int((lane_height - 2 * pad) * (value - low) / (high - low));
        };
        const auto x_of = [&](double time) {
            const double ago = std::min(graph.span, std::max(0.0, graph.now - time));
            return right - int((right - left) * ago / graph.span);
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
    SelectObject(dc, old_pen);
    DeleteObject(line);
    DeleteObject(grid);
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

void SetGraph(HWND graph, std::vector<GraphLane> lanes, double now, double span) {
    auto data = reinterpret_cast<Graph*>(GetWindowLongPtrW(graph, GWLP_USERDATA));
    if (!data) return;
    data->lanes = std::move(lanes);
    data->now = now;
    data->span = span;
    InvalidateRect(graph, nullptr, FALSE);
}

}  // namespace tacto_panel
