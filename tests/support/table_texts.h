#pragma once
// A whole table as the clipboard and the CSV export receive it, for comparing what the dialog wrote.
#include <string>
#include <vector>

#include "ui/tables/table_export.h"

// Built from the product's line writers (ui/tables/table_export.h).

// One line per row: every cell followed by TAB, the last by LF. No header line.
std::u16string clipboardText(const CellGrid& rows);

// The byte-order mark, the title line, then one line per row.
std::string csvExportBytes(const std::vector<std::u16string>& titles, const CellGrid& rows);
