// Off-screen drawing of the chart, its clipboard bitmap and its PNG encoding (WIC).
#include "chart/chart_image.h"

#include <objbase.h>
#include <wincodec.h>

#include <cstring>

#include "chart/chart_draw.h"

namespace {

// A top-down 24-bit DIB section: its pixels are the memory `bits` points to.
HBITMAP createPixelSection(HDC dc, int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // The negative height makes the first row in memory the top one, which is the order ChartPixels
  // keeps, so drawnPixels can copy the memory as it stands.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  // DIB rows are padded to 4 bytes just as stride() pads them: 5 pixels take 15 bytes and are
  // stored in 16.
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Draws into the section selected in `dc` and copies its pixels out.
ChartPixels drawnPixels(const ChartView& view, HDC dc, int width, int height, int dpi,
                        const void* bits) {
  const RECT client{0, 0, width, height};
  renderChart(view, dc, client, dpi);
  // GDI may still hold drawing calls in a batch. Without the flush, reading the section's memory
  // directly could miss the last of them.
  GdiFlush();
  ChartPixels pixels;
  pixels.width = width;
  pixels.height = height;
  const std::size_t size =
      static_cast<std::size_t>(pixels.stride()) * static_cast<std::size_t>(height);
  const auto* first = static_cast<const std::uint8_t*>(bits);
  // The pixels are copied because `bits` is valid only until drawChartPixels deletes the bitmap.
  pixels.bgr.assign(first, first + size);
  return pixels;
}

// The packed DIB of CF_DIB: the header, then bottom-up rows.
HGLOBAL packedDib(const ChartPixels& pixels) {
  const std::size_t stride = static_cast<std::size_t>(pixels.stride());
  const std::size_t rows = static_cast<std::size_t>(pixels.height);
  // The row loop trusts this product, so a buffer of another size is refused before anything is
  // allocated.
  if (pixels.bgr.size() != stride * rows) return nullptr;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = pixels.width;
  // A positive height declares bottom-up rows, which is why the loop below reverses their order.
  header.biHeight = pixels.height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(stride * rows);
  // The clipboard takes only movable global memory, so the block has to be locked for writing and
  // unlocked before it is handed over.
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof header + stride * rows);
  if (memory == nullptr) return nullptr;
  auto* target = static_cast<std::uint8_t*>(GlobalLock(memory));
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, &header, sizeof header);
  // With 3 rows, target row 0 takes source row 2, row 1 stays in place and row 2 takes source row
  // 0. Strides are equal, so padding travels along.
  for (std::size_t row = 0; row < rows; ++row) {
    std::memcpy(target + sizeof header + row * stride,
                pixels.bgr.data() + (rows - 1 - row) * stride, stride);
  }
  GlobalUnlock(memory);
  return memory;
}

// Accepts null, so callers can release every pointer at the end whichever step failed.
template <typename Interface>
void release(Interface*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

// The stream's whole contents.
std::optional<std::string> streamBytes(IStream& stream) {
  // The length comes from Stat because the global block behind the stream may be larger than what
  // was written to it.
  STATSTG status{};
  if (FAILED(stream.Stat(&status, STATFLAG_NONAME))) return std::nullopt;
  HGLOBAL memory = nullptr;
  // The handle still belongs to the stream, so it is unlocked below but not freed.
  if (FAILED(GetHGlobalFromStream(&stream, &memory)) || memory == nullptr) return std::nullopt;
  const auto size = static_cast<std::size_t>(status.cbSize.QuadPart);
  if (size > GlobalSize(memory)) return std::nullopt;
  const auto* bytes = static_cast<const char*>(GlobalLock(memory));
  if (bytes == nullptr) return std::nullopt;
  std::string copy(bytes, size);
  GlobalUnlock(memory);
  return copy;
}

// One frame of 24-bit pixels into an initialised encoder.
bool encodeFrame(IWICBitmapEncoder& encoder, const ChartPixels& pixels) {
  IWICBitmapFrameEncode* frame = nullptr;
  IPropertyBag2* options = nullptr;
  // The steps run in the order WIC demands: initialise, size, pixel format, pixels, commit. The
  // first failure skips the rest and still reaches the releases.
  bool encoded =
      SUCCEEDED(encoder.CreateNewFrame(&frame, &options)) && frame != nullptr &&
      SUCCEEDED(frame->Initialize(options)) &&
      SUCCEEDED(frame->SetSize(static_cast<UINT>(pixels.width), static_cast<UINT>(pixels.height)));
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  // The encoder may answer with another format, which these bytes are not.
  encoded = encoded && SUCCEEDED(frame->SetPixelFormat(&format)) &&
            IsEqualGUID(format, GUID_WICPixelFormat24bppBGR);
  if (encoded) {
    // WritePixels takes a non-const pointer although it only reads the bytes.
    auto* bytes = const_cast<BYTE*>(pixels.bgr.data());
    encoded = SUCCEEDED(frame->WritePixels(static_cast<UINT>(pixels.height),
                                           static_cast<UINT>(pixels.stride()),
                                           static_cast<UINT>(pixels.bgr.size()), bytes)) &&
              SUCCEEDED(frame->Commit());
  }
  release(options);
  release(frame);
  return encoded;
}

}  // namespace

std::optional<ChartPixels> drawChartPixels(const ChartView& view, int width, int height, int dpi) {
  // At the limit a row takes 49152 bytes and the image 805306368, which still fits the int and
  // 32-bit sizes used for the DIB and the encoder.
  if (width <= 0 || height <= 0 || width > kLargestChartImageSide ||
      height > kLargestChartImageSide) {
    return std::nullopt;
  }
  const HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return std::nullopt;
  void* bits = nullptr;
  const HBITMAP section = createPixelSection(dc, width, height, &bits);
  std::optional<ChartPixels> pixels;
  if (section != nullptr && bits != nullptr) {
    // A bitmap cannot be deleted while it is selected in a device context, so the previous one is
    // put back before the cleanup.
    const HGDIOBJ previous = SelectObject(dc, section);
    pixels = drawnPixels(view, dc, width, height, dpi > 0 ? dpi : 96, bits);
    SelectObject(dc, previous);
  }
  if (section != nullptr) DeleteObject(section);
  DeleteDC(dc);
  return pixels;
}

// An empty client area, as a minimised window has, ends as none through the size check in
// drawChartPixels.
std::optional<ChartPixels> drawChartWindowPixels(const ChartView& view) {
  if (view.hwnd == nullptr) return std::nullopt;
  RECT client{};
  if (!GetClientRect(view.hwnd, &client)) return std::nullopt;
  return drawChartPixels(view, client.right - client.left, client.bottom - client.top,
                         static_cast<int>(GetDpiForWindow(view.hwnd)));
}

// The DIB is built before the clipboard is opened, so running out of memory or failing to open it
// leaves the old contents in place. Only a failure of SetClipboardData leaves it emptied.
bool putChartOnClipboard(HWND owner, const ChartPixels& pixels) {
  const HGLOBAL memory = packedDib(pixels);
  if (memory == nullptr) return false;
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  // The memory belongs to the clipboard once SetClipboardData took it.
  const bool placed = SetClipboardData(CF_DIB, memory) != nullptr;
  if (!placed) GlobalFree(memory);
  CloseClipboard();
  return placed;
}

std::optional<std::string> chartPngBytes(const ChartPixels& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.bgr.size() !=
          static_cast<std::size_t>(pixels.stride()) * static_cast<std::size_t>(pixels.height)) {
    return std::nullopt;
  }
  IWICImagingFactory* factory = nullptr;
  IStream* stream = nullptr;
  IWICBitmapEncoder* encoder = nullptr;
  std::optional<std::string> bytes;
  // TRUE ties the stream's memory to its last release. The encoder is committed after its frame,
  // and only then is the PNG complete enough for streamBytes to read.
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
      factory != nullptr && SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) &&
      stream != nullptr &&
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
      encoder != nullptr && SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
      encodeFrame(*encoder, pixels) && SUCCEEDED(encoder->Commit())) {
    bytes = streamBytes(*stream);
  }
  // `bytes` is already a copy of its own here, so it outlives the stream's memory.
  release(encoder);
  release(stream);
  release(factory);
  return bytes;
}
