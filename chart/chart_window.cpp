// The chart child window: it only paints; the dialog feeds it and places it.
#include "chart/chart_window.h"

#include "chart/chart_draw.h"

namespace {

// Runs the chart's child window around a ChartView that the window only points to, so the view
// must stay alive and in place as long as the window. The class is registered first;
// createChartWindow then passes the view along, WM_NCCREATE stores it, and later messages fetch it
// from the window's user data. WM_PAINT and WM_PRINTCLIENT both end in renderChart, the former
// normally through a bitmap in memory. After changing the view, invalidateChart or repaintChart
// gets it shown.
ChartView* viewOf(HWND hwnd) {
  return reinterpret_cast<ChartView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The creation parameter is the view; it learns its window's handle here.
void rememberView(HWND hwnd, LPARAM lParam) {
  const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
  auto* view = create != nullptr ? static_cast<ChartView*>(create->lpCreateParams) : nullptr;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
  if (view != nullptr) view->hwnd = hwnd;
}

LRESULT onSize(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

// Draws straight into the caller's device context (PrintWindow, tests).
LRESULT onPrintClient(HWND hwnd, const ChartView& view, HDC dc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  if (dc != nullptr) renderChart(view, dc, client, static_cast<int>(GetDpiForWindow(hwnd)));
  return 0;
}

LRESULT onShowWindow(HWND hwnd, WPARAM shown, LPARAM lParam) {
  if (shown != 0) InvalidateRect(hwnd, nullptr, FALSE);
  return DefWindowProcW(hwnd, WM_SHOWWINDOW, shown, lParam);
}

}  // namespace

bool registerChartWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = chartWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kChartWindowClass;
  return RegisterClassExW(&windowClass) != 0;
}

// The area's edges become a position and a size in the parent's client coordinates. Without
// WS_VISIBLE the window starts hidden and has to be shown separately.
HWND createChartWindow(HWND parent, HINSTANCE instance, const RECT& area, ChartView& view) {
  // WM_NCCREATE hands the view its handle.
  return CreateWindowExW(0, kChartWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS, area.left,
                         area.top, area.right - area.left, area.bottom - area.top, parent,
                         nullptr, instance, &view);
}

LRESULT CALLBACK chartWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) rememberView(hwnd, lParam);
  ChartView* view = viewOf(hwnd);
  // Messages that arrive before WM_NCCREATE find no view and get the default handling.
  if (view == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      return onSize(hwnd);
    case WM_PAINT:
      paintChart(hwnd, *view);
      return 0;
    case WM_PRINTCLIENT:
      return onPrintClient(hwnd, *view, reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_SHOWWINDOW:
      return onShowWindow(hwnd, wParam, lParam);
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void paintChart(HWND hwnd, const ChartView& view) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  // A child has its top-level window's DPI, which follows the window's monitor.
  const int dpi = static_cast<int>(GetDpiForWindow(hwnd));
  HDC memory = CreateCompatibleDC(dc);
  // The bitmap is matched to the window's context because a new memory context holds a monochrome
  // one, and matching that would lose the colours.
  HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  if (bitmap != nullptr) {
    HGDIOBJ previous = SelectObject(memory, bitmap);
    renderChart(view, memory, client, dpi);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected, so the previous one goes back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
  } else {
    renderChart(view, dc, client, dpi);  // no memory for the buffer: draw directly
  }
  if (memory != nullptr) DeleteDC(memory);
  EndPaint(hwnd, &paint);
}

void invalidateChart(const ChartView& view) {
  if (view.hwnd != nullptr) InvalidateRect(view.hwnd, nullptr, FALSE);
}

void repaintChart(const ChartView& view) {
  if (view.hwnd == nullptr) return;
  InvalidateRect(view.hwnd, nullptr, FALSE);
  // UpdateWindow has WM_PAINT handled before it returns, whereas invalidateChart leaves it to the
  // message loop.
  UpdateWindow(view.hwnd);
}
