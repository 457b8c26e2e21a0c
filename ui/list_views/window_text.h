#pragma once
// Texts in and out of windows and list views, always whole: no fixed buffer cuts them.
#include <windows.h>

#include <string>
#include <vector>

#include "text/wide_view.h"

// A counted wide text a W function gave back, as program text.
inline std::u16string fromWide(const wchar_t* text, std::size_t length) {
  return std::u16string(asU16(text), length);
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
