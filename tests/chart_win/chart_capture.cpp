// Window captures for the chart's tests and snapshots.
#include "chart_capture.h"

#include <cstdio>
#include <cstring>

namespace {

// Draws a window into an in-memory 32-bit bitmap and copies the pixels into a Capture, which can
// then be read by coordinate, searched for a colour or saved as a BMP file. captureWindow resizes
// the window first, while captureClient takes it at its present size; both then share captureArea.
// The size given to SetWindowPos is the outer one, so it equals the client area only for a window
// without a frame.
void sizeClientArea(HWND hwnd, int width, int height) {
  SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void drawInto(HWND hwnd, HDC memory, int width, int height, CaptureBy how) {
  switch (how) {
    case CaptureBy::PrintClient:
      SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
      break;
    case CaptureBy::PrintWindow:
      PrintWindow(hwnd, memory, PW_CLIENTONLY);
      break;
    case CaptureBy::Screen: {
      // The window is repainted at once, before its pixels are copied; otherwise the copy could
      // show what was there before.
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      HDC window = GetDC(hwnd);
      BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
      ReleaseDC(hwnd, window);
      break;
    }
  }
}

// Writes the low byte first, as BMP requires, whatever the machine's own byte order: 0x1234 goes
// out as 34 12.
void put16(std::FILE* file, std::uint16_t value) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF),
                                  static_cast<unsigned char>(value >> 8)};
  std::fwrite(bytes, 1, 2, file);
}

void put32(std::FILE* file, std::uint32_t value) {
  put16(file, static_cast<std::uint16_t>(value & 0xFFFF));
  put16(file, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

// Pixels are stored row by row from the top, each with red in bits 16 to 23, green in 8 to 15 and
// blue in 0 to 7. The coordinates must lie inside the capture, since they are not checked.
ChartColor Capture::at(int x, int y) const {
  const std::uint32_t pixel =
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x)];
  return ChartColor{static_cast<std::uint8_t>((pixel >> 16) & 0xFF),
                    static_cast<std::uint8_t>((pixel >> 8) & 0xFF),
                    static_cast<std::uint8_t>(pixel & 0xFF)};
}

namespace {

Capture captureArea(HWND hwnd, int width, int height, CaptureBy how) {
  Capture capture;
  capture.width = width;
  capture.height = height;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  // On failure, whatever was created is released and the capture keeps its size but has no pixels,
  // so an empty pixel vector is the sign to look for.
  if (memory == nullptr || bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    return capture;
  }
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // A colour the chart never uses, so that undrawn pixels show.
  HBRUSH marker = CreateSolidBrush(RGB(1, 2, 3));
  const RECT all{0, 0, width, height};
  FillRect(memory, &all, marker);
  DeleteObject(marker);
  drawInto(hwnd, memory, width, height, how);
  // GDI may batch drawing calls, so they have to be completed before the bitmap's memory is read
  // directly.
  GdiFlush();
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  capture.pixels.resize(count);
  // Rows of 32-bit pixels have no padding, so one copy takes them all. It must come before
  // DeleteObject, which frees the memory behind bits.
  std::memcpy(capture.pixels.data(), bits, count * sizeof(std::uint32_t));
  // A bitmap cannot be deleted properly while it is selected into a device context, so the
  // previous one goes back first.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return capture;
}

}  // namespace

Capture captureWindow(HWND hwnd, int width, int height, CaptureBy how) {
  sizeClientArea(hwnd, width, height);
  return captureArea(hwnd, width, height, how);
}

Capture captureClient(HWND hwnd, CaptureBy how) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return captureArea(hwnd, client.right, client.bottom, how);
}

// Counts exact matches only; blended edge pixels of a smoothed line or letter are not included.
int pixelsOf(const Capture& capture, const ChartColor& color) {
  int count = 0;
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 0; x < capture.width; ++x) count += capture.at(x, y) == color ? 1 : 0;
  }
  return count;
}

bool writeBmp(const Capture& capture, const std::wstring& path) {
  std::FILE* file = _wfopen(path.c_str(), L"wb");
  if (file == nullptr) return false;
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(capture.width) * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(capture.height);
  std::fwrite("BM", 1, 2, file);
  put32(file, 54 + imageBytes);
  put32(file, 0);
  put32(file, 54);
  put32(file, 40);
  put32(file, static_cast<std::uint32_t>(capture.width));
  put32(file, static_cast<std::uint32_t>(capture.height));  // bottom-up rows
  put16(file, 1);
  put16(file, 24);
  put32(file, 0);
  put32(file, imageBytes);
  put32(file, 2835);
  put32(file, 2835);
  put32(file, 0);
  put32(file, 0);
  // The buffer is reused for each row, and its padding bytes stay zero because only the first
  // width * 3 are overwritten.
  std::vector<unsigned char> row(rowBytes, 0);
  // The positive height in the header declares the bottom row first, so the top-down capture is
  // walked backwards.
  for (int y = capture.height - 1; y >= 0; --y) {
    for (int x = 0; x < capture.width; ++x) {
      const ChartColor c = capture.at(x, y);
      const auto i = static_cast<std::size_t>(x) * 3;
      row[i] = c.blue;
      row[i + 1] = c.green;
      row[i + 2] = c.red;
    }
    std::fwrite(row.data(), 1, row.size(), file);
  }
  // Closing flushes buffered data, so a failure at that point is reported as well.
  return std::fclose(file) == 0;
}
