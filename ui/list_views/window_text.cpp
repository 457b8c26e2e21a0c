// Reads window, cell, title and item texts into buffers that grow until the text fits.
#include "ui/list_views/window_text.h"

#include <commctrl.h>

#include <cwchar>

namespace {

// Copies texts out of Win32 controls as UTF-16 strings, in two ways. Where a length can be asked
// first, as for a window or a combo item, the buffer is sized from it; list cells and header
// titles are read into doubling buffers that start at 256 characters. Column counts and titles
// both come from the list's header, and a list without one counts as having no columns.
constexpr int kFirstBufferLength = 256;
// Guards against a control that keeps filling whatever it is given.
constexpr int kLongestText = 1 << 24;

}  // namespace

std::u16string windowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  // One more than the length, for the terminating null that GetWindowTextW counts in the size it
  // is given.
  std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, buffer.data(), length + 1);
  // The copied count decides, as the length asked before may exceed the real text; a failed read
  // gives 0 and so an empty string.
  return fromWide(buffer.c_str(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

void setWindowText(HWND window, const std::u16string& text) {
  SetWindowTextW(window, asWide(text));
}

std::u16string listCellText(HWND list, int row, int column) {
  // A text that fills the buffer may have been cut, so the buffer doubles
  // until the text leaves room to spare.
  for (int capacity = kFirstBufferLength;; capacity *= 2) {
    std::wstring buffer(static_cast<std::size_t>(capacity), L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = capacity;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    const std::size_t length = std::wcslen(buffer.c_str());
    // With a capacity of 256 a text of 254 is accepted, while one of 255 may be cut and is read
    // again with 512. At kLongestText the text is taken as it stands, which ends the loop.
    if (length + 1 < static_cast<std::size_t>(capacity) || capacity >= kLongestText) {
      return fromWide(buffer.c_str(), length);
    }
  }
}

int listColumnCount(HWND list) {
  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  if (header == nullptr) return 0;
  const LRESULT count = SendMessageW(header, HDM_GETITEMCOUNT, 0, 0);
  return count > 0 ? static_cast<int>(count) : 0;
}

std::vector<std::u16string> listColumnTitles(HWND list) {
  std::vector<std::u16string> titles;
  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  if (header == nullptr) return titles;
  const int columns = listColumnCount(list);
  for (int column = 0; column < columns; ++column) {
    // HDM_GETITEMW tells no length: grow while the text fills the buffer.
    for (int capacity = kFirstBufferLength;; capacity *= 2) {
      std::wstring buffer(static_cast<std::size_t>(capacity), L'\0');
      HDITEMW item{};
      item.mask = HDI_TEXT;
      item.pszText = buffer.data();
      item.cchTextMax = capacity;
      if (!SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                        reinterpret_cast<LPARAM>(&item))) {
        // A failed read still adds an empty title, so each title's index stays its column number.
        titles.emplace_back();
        break;
      }
      const std::size_t length = std::wcslen(buffer.c_str());
      if (length + 1 < static_cast<std::size_t>(capacity) || capacity >= kLongestText) {
        titles.push_back(fromWide(buffer.c_str(), length));
        break;
      }
    }
  }
  return titles;
}

std::vector<std::u16string> listRowCells(HWND list, int row, int columns) {
  std::vector<std::u16string> cells;
  // A negative count would become a huge size_t, so it reserves nothing; the loop below then does
  // not run and the result is empty.
  cells.reserve(static_cast<std::size_t>(columns > 0 ? columns : 0));
  for (int column = 0; column < columns; ++column) cells.push_back(listCellText(list, row, column));
  return cells;
}

std::u16string comboItemText(HWND combo, int index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR || length < 0) return {};
  // CB_GETLBTEXT is given no buffer size, so the room must come from the length just asked, plus
  // the null.
  std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(buffer.data()));
  if (copied == CB_ERR || copied < 0) return {};
  return fromWide(buffer.c_str(), static_cast<std::size_t>(copied));
}
