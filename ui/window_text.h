#pragma once
// Texts in and out of windows and list views, always whole: no fixed buffer cuts them.
#include <windows.h>

#include <string>
#include <vector>

// UTF-16 strings are the platform's wide strings.
inline const wchar_t* wideText(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline std::u16string fromWide(const wchar_t* text, std::size_t length) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

std::u16string windowText(HWND window);
void setWindowText(HWND window, const std::u16string& text);

// The text of one list-view cell (an owner-data list asks its parent for it).
std::u16string listCellText(HWND list, int row, int column);

// Number of columns: the item count of the list's header.
int listColumnCount(HWND list);

// The column titles, from the list's header.
std::vector<std::u16string> listColumnTitles(HWND list);

// The cells of one row, one per column.
std::vector<std::u16string> listRowCells(HWND list, int row, int columns);

// The text of a combo-box item; empty for an index without an item.
std::u16string comboItemText(HWND combo, int index);
