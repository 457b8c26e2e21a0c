// The real dialog moved to a monitor of another DPI: the suggested rectangle, new font, new column widths.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_harness.h"
#include "open_dialog_test.h"
#include "ui/decisions/dialog_font.h"
#include "ui/dialog/main_dialog.h"

// WM_DPICHANGED is sent as the system sends it.

namespace {

int columnWidth(HWND list, int column) {
  return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

std::vector<int> columnWidths(HWND list, int columns) {
  std::vector<int> widths;
  for (int i = 0; i < columns; ++i) widths.push_back(columnWidth(list, i));
  return widths;
}

LONG fontHeightOf(HWND window) {
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
  LOGFONTW logFont{};
  if (font == nullptr || GetObjectW(font, sizeof(logFont), &logFont) == 0) return 0;
  return logFont.lfHeight;
}

class DialogDpiTest : public OpenDialogTest {
 protected:
  void SetUp() override {
    workbook = windowsPath(writeAccountWorkbook("dpi-account.xlsx"));
    OpenDialogTest::SetUp();
    if (HasFatalFailure()) return;
    loadAndWait(dialog, state, workbook);
  }

  void changeDpi(int dpi, RECT suggested) {
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    pumpMessages(dialog);
  }

  std::u16string workbook;
};

TEST_F(DialogDpiTest, AMoveTo192DpiTakesTheSuggestedPlaceANewFontAndWiderColumns) {
  ASSERT_EQ(state.dpi, 96) << "the test prefix is expected at 96 DPI";
  const HFONT oldFont = state.dialogFont;
  const std::vector<int> symbolsAt96 = columnWidths(tableList(state, TableId::Symbols), 8);
  const std::vector<int> taxAt96 = columnWidths(tableList(state, TableId::Tax), 9);

  const RECT suggested{40, 30, 40 + 1100, 30 + 760};
  changeDpi(192, suggested);

  RECT window{};
  GetWindowRect(dialog, &window);
  EXPECT_EQ(window.left, suggested.left);
  EXPECT_EQ(window.top, suggested.top);
  EXPECT_EQ(window.right, suggested.right);
  EXPECT_EQ(window.bottom, suggested.bottom);

  EXPECT_EQ(state.dpi, 192);
  for (HWND control : {tableList(state, TableId::Summary), tableList(state, TableId::Symbols), state.fileEdit, state.valueEdit}) {
    EXPECT_EQ(fontHeightOf(control), dialogFontHeight(192));
  }
  // The old font is no control's any more and has been deleted.
  EXPECT_NE(state.dialogFont, oldFont);
  EXPECT_EQ(GetObjectType(oldFont), 0u);

  // The figure tooltip measures and draws in the new font and wraps at a width scaled to it.
  const auto tipFont = reinterpret_cast<HGDIOBJ>(SendMessageW(state.figureTips, WM_GETFONT, 0, 0));
  LOGFONTW tipLogFont{};
  LOGFONTW dialogLogFont{};
  ASSERT_NE(GetObjectW(tipFont, sizeof(tipLogFont), &tipLogFont), 0);
  ASSERT_NE(GetObjectW(state.dialogFont.get(), sizeof(dialogLogFont), &dialogLogFont), 0);
  EXPECT_EQ(tipLogFont.lfHeight, dialogLogFont.lfHeight);
  EXPECT_EQ(std::wstring(tipLogFont.lfFaceName), std::wstring(dialogLogFont.lfFaceName));
  EXPECT_EQ(SendMessageW(state.figureTips, TTM_GETMAXTIPWIDTH, 0, 0), 840);

  // The summary's two fixed columns grow with the DPI; the measured tables
  // are measured again with the larger font.
  EXPECT_EQ(columnWidth(tableList(state, TableId::Summary), 0), 420);
  EXPECT_EQ(columnWidth(tableList(state, TableId::Summary), 1), 260);
  const std::vector<int> symbolsAt192 = columnWidths(tableList(state, TableId::Symbols), 8);
  const std::vector<int> taxAt192 = columnWidths(tableList(state, TableId::Tax), 9);
  for (std::size_t i = 0; i < symbolsAt96.size(); ++i) {
    EXPECT_GT(symbolsAt192[i], symbolsAt96[i] * 3 / 2) << "symbol column " << i;
  }
  for (std::size_t i = 0; i < taxAt96.size(); ++i) {
    EXPECT_GT(taxAt192[i], taxAt96[i] * 3 / 2) << "tax column " << i;
  }

  // And back: the widths of 96 DPI again.
  changeDpi(96, RECT{40, 30, 40 + 550, 30 + 380});
  EXPECT_EQ(fontHeightOf(tableList(state, TableId::Summary)), dialogFontHeight(96));
  EXPECT_EQ(columnWidth(tableList(state, TableId::Summary), 0), 210);
  EXPECT_EQ(columnWidths(tableList(state, TableId::Symbols), 8), symbolsAt96);
  EXPECT_EQ(SendMessageW(state.figureTips, TTM_GETMAXTIPWIDTH, 0, 0), 420);
}

}  // namespace
