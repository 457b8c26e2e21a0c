#pragma once
// The chart's context menu: its picture on the clipboard or in a PNG file.
#include <windows.h>

#include <string>

#include "ui/dialog/dialog_state.h"

// WM_CONTEXTMENU from the chart child (`from`), at `point` (screen
// coordinates; -1, -1 from the keyboard). FALSE for a menu of another window.
INT_PTR onChartContextMenu(MainDialog& dialog, HWND from, LPARAM point);

// "Kopiuj wykres": the chart as its window shows it, as a bitmap (CF_DIB).
bool copyChart(MainDialog& dialog);

// Writes the chart as its window shows it as a PNG file to `path`, through a
// temporary file beside it; false, the target untouched, when it cannot.
bool writeChartPng(const MainDialog& dialog, const std::u16string& path);

// "Zapisz wykres jako PNG...": asks where, never over the workbook, then writes.
void saveChartPng(MainDialog& dialog);
