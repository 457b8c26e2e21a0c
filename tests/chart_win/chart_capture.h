#pragma once
// Renders a window's client area into a 32-bit bitmap and reads its pixels back.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_style.h"

struct Capture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // top-down rows, 0x00RRGGBB

  ChartColor at(int x, int y) const;
};

enum class CaptureBy {
  PrintClient,  // WM_PRINTCLIENT straight into the bitmap's DC
  PrintWindow,  // PrintWindow of the client area
  Screen,       // a copy of what WM_PAINT put on the window
};

// The window's client area, width x height (the window is sized to it first).
Capture captureWindow(HWND hwnd, int width, int height, CaptureBy how);
// The window's client area at the size it has.
Capture captureClient(HWND hwnd, CaptureBy how);

// How many of the capture's pixels have `color`.
int pixelsOf(const Capture& capture, const ChartColor& color);

// A 24-bit BMP file of the capture; false when it cannot be written.
bool writeBmp(const Capture& capture, const std::wstring& path);
