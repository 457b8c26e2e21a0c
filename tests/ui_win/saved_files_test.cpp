// What the real dialog keeps outside itself: the chart as a clipboard bitmap and as a PNG file.
#include <windows.h>
#include <commctrl.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "chart_capture.h"
#include "dialog_harness.h"
#include "open_dialog_test.h"
#include "text/wide_view.h"
#include "ui/decisions/chart_menu.h"
#include "ui/decisions/tab_pages.h"
#include "ui/dialog/chart_keeping.h"
#include "ui/list_views/window_text.h"

// Each picture is compared, pixel for pixel, with what the chart window itself
// draws for WM_PRINTCLIENT at its size.

namespace {

// Compares the chart as the dialog hands it out, on the clipboard and in a PNG file, with the
// picture the chart window draws of itself. Both outputs are decoded here into the same `Capture`
// form, so one comparison of pixels serves for either. The clipboard way goes through the chart's
// real context menu, answered from a second thread, while the file is written by a direct call. An
// account has to be loaded first, because the menu's items are greyed without one. The scratch
// folder is emptied on each request, so leftovers of an earlier run cannot change the count of
// files.
std::filesystem::path scratchFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "tavren-saved-files-test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The clipboard's CF_DIB as top-down 0x00RRGGBB pixels; none when it holds no
// 24- or 32-bit uncompressed bitmap.
std::optional<Capture> clipboardBitmap() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<Capture> capture;
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    // The memory belongs to the clipboard: it is locked for reading and unlocked below, but not
    // freed.
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(data));
    BITMAPINFOHEADER header{};
    // The size is checked before the header is copied, and again before the pixels are read, so a
    // short block ends in no picture instead of a read past its end.
    if (bytes != nullptr && GlobalSize(data) >= sizeof header) {
      std::memcpy(&header, bytes, sizeof header);
      const int bitsPerPixel = header.biBitCount;
      const int width = header.biWidth;
      const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
      // Bitmap rows are padded to a multiple of four bytes. At 24 bits, 101 pixels take 303 bytes
      // and (303 + 3) / 4 * 4 gives 304; at 32 bits nothing is added.
      const std::size_t stride = static_cast<std::size_t>((width * bitsPerPixel / 8 + 3) / 4 * 4);
      if (header.biCompression == BI_RGB && (bitsPerPixel == 24 || bitsPerPixel == 32) &&
          GlobalSize(data) >= header.biSize + stride * static_cast<std::size_t>(height)) {
        Capture read{width, height, {}};
        for (int y = 0; y < height; ++y) {
          // A positive height means that the bottom row is stored first. With a height of 3, y = 0
          // then reads stored row 2; with a negative height the rows are already in order.
          const int row = header.biHeight < 0 ? y : height - 1 - y;
          const std::uint8_t* pixel =
              bytes + header.biSize + stride * static_cast<std::size_t>(row);
          for (int x = 0; x < width; ++x, pixel += bitsPerPixel / 8) {
            // The bytes lie in the order blue, green, red, so red is at index 2. A fourth byte, if
            // there is one, is skipped.
            read.pixels.push_back(std::uint32_t{pixel[2]} << 16 | std::uint32_t{pixel[1]} << 8 |
                                  pixel[0]);
          }
        }
        capture = read;
      }
    }
    if (bytes != nullptr) GlobalUnlock(data);
  }
  CloseClipboard();
  return capture;
}

// A PNG file decoded by the system's imaging component, as 0x00RRGGBB pixels.
std::optional<Capture> decodedPng(const std::filesystem::path& path) {
  // All start as null, so the release loop at the end can tell which objects were made, whichever
  // step failed.
  IWICImagingFactory* factory = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICFormatConverter* converter = nullptr;
  std::optional<Capture> capture;
  UINT width = 0;
  UINT height = 0;
  // Each step needs the object from the one before, and the first failure stops the chain, leaving
  // the result empty. COM must already be initialised on this thread, or the first call fails.
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
      SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand, &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) &&
      SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
      SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                      nullptr, 0, WICBitmapPaletteTypeCustom))) {
    Capture read{static_cast<int>(width), static_cast<int>(height),
                 std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    if (SUCCEEDED(converter->CopyPixels(nullptr, width * 4,
                                        static_cast<UINT>(read.pixels.size() * 4),
                                        reinterpret_cast<BYTE*>(read.pixels.data())))) {
      // The fourth byte of this pixel format carries no colour, so it is cleared; otherwise equal
      // colours could compare as different.
      for (std::uint32_t& pixel : read.pixels) pixel &= 0x00FFFFFF;
      capture = read;
    }
  }
  // Released in the reverse order of creation.
  for (IUnknown* object : std::initializer_list<IUnknown*>{converter, frame, decoder, factory}) {
    if (object != nullptr) object->Release();
  }
  return capture;
}

std::string fileStart(const std::filesystem::path& path, std::size_t length) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes(length, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(length));
  // Cut to what was really read: a shorter file gives a shorter string, and one that cannot be
  // opened gives an empty one.
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

class SavedFilesTest : public OpenDialogTest {
 protected:
  // Ends with the chart's tab in front and the messages handled, so the chart has its final size
  // before it is copied or captured.
  void loadAccount() {
    loadAndWait(dialog, state, windowsPath(writeAccountWorkbook("saved-files-account.xlsx")));
    SendMessageW(state.tabs, TCM_SETCURSEL, static_cast<WPARAM>(Page::Chart), 0);
    sendNotify(dialog, state.tabs, TCN_SELCHANGE);
    pumpMessages(dialog);
  }

  // The chart's menu as a right click opens it, answered by `keys`.
  MenuAnswer chartMenu(std::vector<WPARAM> keys) {
    MenuAnswer answer{std::move(keys)};
    // An open menu runs its own message loop and holds up the SendMessage below until it closes,
    // so the keys must come from another thread, started beforehand. That thread works on the
    // local `answer`, which is why it is waited for before the value is returned.
    const HANDLE thread = CreateThread(nullptr, 0, answerMenu, &answer, 0, nullptr);
    RECT area{};
    GetWindowRect(state.chart.hwnd, &area);
    // As the chart's default handling passes a right click up to its parent.
    SendMessageW(dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(state.chart.hwnd),
                 MAKELPARAM(area.left + 20, area.top + 20));
    WaitForSingleObject(thread, 15000);
    CloseHandle(thread);
    pumpMessages(dialog);
    return answer;
  }

  Capture drawnByTheWindow() { return captureClient(state.chart.hwnd, CaptureBy::PrintClient); }
};

TEST_F(SavedFilesTest, TheChartMenuWaitsForAnAccount) {
  const MenuAnswer answer = chartMenu({VK_ESCAPE});
  ASSERT_TRUE(answer.answered);
  // The flag is true for a greyed item: the menu does open without an account, but both entries
  // are disabled.
  EXPECT_EQ(answer.items, (std::vector<std::pair<std::u16string, bool>>{
                              {u"Kopiuj wykres", true}, {u"Zapisz wykres jako PNG...", true}}));
}

TEST_F(SavedFilesTest, KopiujWykresPutsTheShownChartOnTheClipboardAsABitmap) {
  loadAccount();
  putClipboardMarker(u"before");
  // The first Down key goes to the first item, "Kopiuj wykres", and Enter chooses it.
  const MenuAnswer answer = chartMenu({VK_DOWN, VK_RETURN});
  ASSERT_TRUE(answer.answered);
  EXPECT_EQ(answer.items, (std::vector<std::pair<std::u16string, bool>>{
                              {u"Kopiuj wykres", false}, {u"Zapisz wykres jako PNG...", false}}));
  const std::optional<Capture> bitmap = clipboardBitmap();
  ASSERT_TRUE(bitmap.has_value()) << "no CF_DIB on the clipboard";
  RECT client{};
  GetClientRect(state.chart.hwnd, &client);
  EXPECT_EQ(bitmap->width, client.right);
  EXPECT_EQ(bitmap->height, client.bottom);
  // Guards against a collapsed chart, where two empty pictures would count as equal.
  EXPECT_GT(client.right, 100);
  EXPECT_TRUE(bitmap->pixels == drawnByTheWindow().pixels);
  EXPECT_EQ(windowText(GetDlgItem(dialog, 220)), kChartCopiedStatusText);
}

TEST_F(SavedFilesTest, ThePngIsTheShownChartAtItsSizeAndReplacesOnlyWhenWhole) {
  loadAccount();
  const std::filesystem::path folder = scratchFolder();
  const std::filesystem::path target = folder / "wykres.png";
  ASSERT_TRUE(writeChartPng(state, asU16(target.c_str())));
  // The eight bytes that open every PNG file, checked before the decoder is asked.
  EXPECT_EQ(fileStart(target, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const std::optional<Capture> decoded = decodedPng(target);
  ASSERT_TRUE(decoded.has_value());
  // Drawn once and used for the size and the pixels alike, so both are compared with the same
  // picture.
  const Capture drawn = drawnByTheWindow();
  EXPECT_EQ(decoded->width, drawn.width);
  EXPECT_EQ(decoded->height, drawn.height);
  EXPECT_TRUE(decoded->pixels == drawn.pixels);
  // Only the picture is left: no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
  // A folder that is not there: nothing written, and false.
  EXPECT_FALSE(writeChartPng(state, asU16((folder / "gone" / "wykres.png").c_str())));
}

}  // namespace
