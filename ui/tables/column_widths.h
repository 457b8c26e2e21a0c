#pragma once
// Column widths that fit the widest text of each column, as an auto-size does.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/report.h"
#include "statement/records.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_rows.h"

struct TextMeasure {
  // Width of a text in pixels, e.g. measured with the list's font, or a
  // character-count rule.
  std::function<int(std::u16string_view)> textWidth;
  int cellPadding = 0;   // added to every cell's width
  int titlePadding = 0;  // added to the title's width
};

// One width per column: the wider of the title and the widest cell, each with
// its padding. Texts that differ only in their digits are measured once, with
// every digit replaced by the widest digit, so a table of 100,000 amounts needs
// only a few measurements.
std::vector<int> autoSizeWidths(std::span<const ColumnSpec> columns, const TableRows& rows,
                                const TextMeasure& measure);

// The same widths for "Symbole", "Transakcje" or "Przepływy gotówki" of a
// report, without formatting every cell: only the texts that can be the widest
// are made (for amounts, the ones of most digits). Independent of the sort
// order. The starting widths for any other table.
std::vector<int> autoSizeWidths(const Report& report, TableId table, const TextMeasure& measure,
                                bool withAccounts = false);

// Of "Transakcje", "Przepływy gotówki" and "Otwarte pozycje" over every record of a statement,
// the few texts per column that can be the widest, with their digits written
// as '0'. They hold for every filtered view of that statement, so they are
// gathered once per load (off the window thread) and measured once.
using ColumnCandidates = std::vector<std::vector<std::u16string>>;
inline constexpr TableId kMeasuredTables[] = {TableId::Trades, TableId::CashFlows,
                                              TableId::OpenPositions};
ColumnCandidates widestTextCandidates(const Statement& statement, TableId table);

// The widths of those candidates, as autoSizeWidths gives them.
std::vector<int> candidateWidths(std::span<const ColumnSpec> columns,
                                 const ColumnCandidates& candidates, const TextMeasure& measure);

// The tax table's last column fills the list's client width: the width to set
// when the other columns leave room, nothing when they do not.
std::optional<int> fillerColumnWidth(std::span<const int> otherWidths, int clientWidth);

// What decides the width a list's columns can fill.
struct ListRoom {
  int clientWidth = 0;          // as the list reports it now
  bool scrollBarShown = false;  // the vertical scroll bar is there now
  bool rowsBeyondPage = false;  // more rows than one page: the bar belongs there
  int scrollBarWidth = 0;
};

// The client width the list will have once its vertical scroll bar comes or
// goes with its new rows; while redrawing is off, or the list is hidden, the
// bar still shows the old rows' state.
int fillableListWidth(const ListRoom& room);

// The last column's width: its own, or wider to reach the fillable width
// when the other columns leave more room.
int lastColumnWidth(std::span<const int> otherWidths, int ownWidth, int fillableWidth);

// A width the user set by dragging or double-clicking a divider, by column;
// none where the fit decides.
using UserWidths = std::vector<std::optional<int>>;

// The fitted widths with the user's widths in their place.
std::vector<int> withUserWidths(std::vector<int> fitted, const UserWidths& user);

// The user set `width` for `column` of a table of `columns` columns.
void rememberUserWidth(UserWidths& user, std::size_t columns, std::size_t column, int width);

// The starting widths of a table's columns (designed at 96 DPI) at `dpi`.
std::vector<int> startingColumnWidths(TableId table, int dpi);

// What a list view's auto-size adds to a cell's or a title's text width, at `dpi`.
int autoSizePadding(int dpi);

// A sortable column's width: room for its title, the padding and the header's
// sort arrow, or the given width when that is more. Every column of a sortable
// table gets it, so that a sort moves the arrow without changing any width.
int sortedTitleColumnWidth(int width, int titleTextWidth, int padding, int dpi);

// A column's width that shows its whole title in the header: the given width,
// or the title's text width with the header's margin on both sides when that is more.
int titleColumnWidth(int width, int titleTextWidth, int headerMargin);
