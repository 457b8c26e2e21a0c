// Auto-size widths from the widest text of each column, with few text measurements.
#include "ui/tables/column_widths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "chart/pixel_scale.h"
#include "text/decimal_text.h"
#include "text/format.h"
#include "ui/tables/open_position_table.h"

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The digit that measures widest; digits share one advance in most fonts, and
// where they do not, writing every digit as the widest one gives an upper bound.
char16_t widestDigit(const TextMeasure& measure) {
  char16_t widest = u'0';
  int widestWidth = measure.textWidth(std::u16string_view(&widest, 1));
  for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
    const int width = measure.textWidth(std::u16string_view(&digit, 1));
    if (width > widestWidth) {
      widest = digit;
      widestWidth = width;
    }
  }
  return widest;
}

// The widest of the texts offered to it; texts of one shape (equal but for
// their digits) are measured once.
struct WidestText {
  const TextMeasure& measure;
  char16_t digit;
  std::unordered_set<std::u16string> measured;
  std::u16string shape;
  int widest = 0;
  bool any = false;
};

void offer(WidestText& w, std::u16string_view text) {
  w.shape.assign(text);
  for (char16_t& c : w.shape) {
    if (isDigit(c)) c = w.digit;
  }
  if (!w.measured.insert(w.shape).second) return;
  const int width = w.measure.textWidth(w.shape);
  w.widest = w.any ? std::max(w.widest, width) : width;
  w.any = true;
}

// The cell widths with padding; no cells, no width.
int cellWidth(const WidestText& w) { return w.any ? w.widest + w.measure.cellPadding : 0; }

int columnWidth(const ColumnSpec& column, const WidestText& cells) {
  const TextMeasure& m = cells.measure;
  return std::max(m.textWidth(column.title) + m.titlePadding, cellWidth(cells));
}

// The most negative and the largest of some amounts.
struct MoneyExtremes {
  bool anyNegative = false, anyOther = false;
  double mostNegative = 0, largest = 0;
};

void offerExtreme(MoneyExtremes& e, double value) {
  if (value < 0) {
    if (!e.anyNegative || value < e.mostNegative) e.mostNegative = value;
    e.anyNegative = true;
  } else {
    if (!e.anyOther || value > e.largest) e.largest = value;
    e.anyOther = true;
  }
}

// Of a money column, only the candidates for its widest text: the amount of
// most digits on each side of zero (more digits never make a text narrower),
// apart for the amounts written in fixed and in exponent form, and the
// non-finite values, which are written differently.
struct MoneyCandidates {
  bool nan = false, plusInfinity = false, minusInfinity = false;
  MoneyExtremes fixed, exponent;
};

// formatMoney writes amounts beyond this in exponent form.
constexpr double kLargestFixedAmount = 1e15;

void offerMoney(MoneyCandidates& c, double value) {
  if (std::isnan(value)) {
    c.nan = true;
  } else if (std::isinf(value)) {
    (value > 0 ? c.plusInfinity : c.minusInfinity) = true;
  } else {
    offerExtreme(std::fabs(value) > kLargestFixedAmount ? c.exponent : c.fixed, value);
  }
}

void offerMoneyTexts(WidestText& w, const MoneyCandidates& c) {
  for (const MoneyExtremes* e : {&c.fixed, &c.exponent}) {
    if (e->anyNegative) offer(w, formatMoney(e->mostNegative));
    if (e->anyOther) offer(w, formatMoney(e->largest));
  }
  if (c.nan) offer(w, formatMoney(std::nan("")));
  if (c.plusInfinity) offer(w, formatMoney(HUGE_VAL));
  if (c.minusInfinity) offer(w, formatMoney(-HUGE_VAL));
}

int digitCount(std::int64_t value) {
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  int digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

// Sign and number of digits: integers of one class are written in one shape.
int integerClass(std::int32_t value) { return digitCount(value) * 2 + (value < 0 ? 1 : 0); }

// A date's text has one shape per class of its three fields (undated: the dash).
template <typename Record>
std::int64_t dateClass(const Record& r) {
  if (r.year == 0) return -1;
  return (std::int64_t{integerClass(r.day)} * 32 + integerClass(r.month)) * 32 +
         integerClass(r.year);
}

template <typename Record>
void offerDates(WidestText& w, const std::vector<Record>& records) {
  std::unordered_map<std::int64_t, std::size_t> seen;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (seen.try_emplace(dateClass(records[i]), i).second) {
      offer(w, formatDate(records[i].year, records[i].month, records[i].day));
    }
  }
}

template <typename Record>
void offerTexts(WidestText& w, const std::vector<Record>& records, std::u16string Record::*field) {
  std::unordered_set<std::u16string_view> seen;
  for (const Record& r : records) {
    if (seen.insert(r.*field).second) offer(w, r.*field);
  }
}

template <typename Record>
void offerMoneyColumn(WidestText& w, const std::vector<Record>& records,
                      const RecordColumn<Record>& column) {
  MoneyCandidates candidates;
  for (const Record& r : records) offerMoney(candidates, numberOf(column, r));
  offerMoneyTexts(w, candidates);
}

// A column index out of range of `columns` offers nothing.
template <typename Offer>
std::vector<int> widthsOf(std::span<const ColumnSpec> columns, const TextMeasure& measure,
                          Offer offerColumn) {
  const char16_t digit = widestDigit(measure);
  std::vector<int> widths;
  widths.reserve(columns.size());
  for (std::size_t column = 0; column < columns.size(); ++column) {
    WidestText cells{measure, digit, {}, {}, 0, false};
    offerColumn(cells, column);
    widths.push_back(columnWidth(columns[column], cells));
  }
  return widths;
}

std::vector<int> startingWidths(std::span<const ColumnSpec> columns) {
  std::vector<int> widths;
  for (const ColumnSpec& column : columns) widths.push_back(column.width);
  return widths;
}

// The candidates for the widest text of one column, as its form writes it.
template <typename Record>
void offerRecordColumn(WidestText& w, const RecordTable<Record>& table,
                       const std::vector<Record>& records, std::size_t column) {
  if (column >= table.columns.size()) return;
  const RecordColumn<Record>& c = table.columns[column];
  switch (c.form) {
    case CellForm::Text: offerTexts(w, records, c.text); break;
    case CellForm::Count: {
      std::unordered_set<int> classes;
      for (const Record& r : records) {
        if (classes.insert(integerClass(r.*c.count)).second) offer(w, decimalText(r.*c.count));
      }
      break;
    }
    case CellForm::Money:
    case CellForm::MoneyByMagnitude:
    case CellForm::MoneyOrDash: offerMoneyColumn(w, records, c); break;
    case CellForm::Number:
      for (const Record& r : records) offer(w, plainNumberText(numberOf(c, r), c.decimals));
      break;
    case CellForm::Date:
      if constexpr (DatedRecord<Record>) offerDates(w, records);
      break;
    // The names come with the portfolio, not the records: the title and the
    // starting width hold them.
    case CellForm::Account:
    case CellForm::Blank: break;
  }
}

}  // namespace

std::vector<int> autoSizeWidths(std::span<const ColumnSpec> columns, const TableRows& rows,
                                const TextMeasure& measure) {
  if (!measure.textWidth) return startingWidths(columns);
  return widthsOf(columns, measure, [&](WidestText& w, std::size_t column) {
    if (column >= rows.columnCount) return;
    const std::size_t count = storedRowCount(rows);
    for (std::size_t row = 0; row < count; ++row) offer(w, storedCellText(rows, row, column));
  });
}

std::vector<int> autoSizeWidths(const Report& report, TableId table, const TextMeasure& measure,
                                bool withAccounts) {
  const std::span<const ColumnSpec> columns = tableColumns(table, withAccounts);
  if (!measure.textWidth) return startingWidths(columns);
  switch (table) {
    case TableId::Symbols:
      return widthsOf(columns, measure, [&](WidestText& w, std::size_t column) {
        offerRecordColumn(w, symbolTable(), report.symbols, column);
      });
    case TableId::Trades:
      return widthsOf(columns, measure, [&](WidestText& w, std::size_t column) {
        offerRecordColumn(w, tradeTable(), report.trades, column);
      });
    case TableId::CashFlows:
      return widthsOf(columns, measure, [&](WidestText& w, std::size_t column) {
        offerRecordColumn(w, cashTable(), report.cashOps, column);
      });
    default:
      // The other tables hold their items or are not in the report: the lists
      // fit those themselves.
      return startingWidths(columns);
  }
}

ColumnCandidates widestTextCandidates(const Statement& statement, TableId table) {
  const std::span<const ColumnSpec> columns = tableColumns(table);
  ColumnCandidates candidates(columns.size());
  if (table != TableId::Trades && table != TableId::CashFlows && table != TableId::OpenPositions) {
    return candidates;
  }
  // The offers measure each new shape once: recording instead of measuring
  // keeps exactly the texts a measurement would see.
  std::vector<std::u16string>* column = nullptr;
  TextMeasure recorder;
  recorder.textWidth = [&column](std::u16string_view text) {
    if (column != nullptr) column->emplace_back(text);
    return 0;
  };
  for (std::size_t i = 0; i < columns.size(); ++i) {
    WidestText cells{recorder, u'0', {}, {}, 0, false};
    column = &candidates[i];
    if (table == TableId::Trades) {
      offerRecordColumn(cells, tradeTable(), statement.closedPositions, i);
    } else if (table == TableId::OpenPositions) {
      offerRecordColumn(cells, openPositionTable(), statement.openPositions, i);
    } else {
      offerRecordColumn(cells, cashTable(), statement.cashOperations, i);
    }
    column = nullptr;
  }
  return candidates;
}

std::vector<int> candidateWidths(std::span<const ColumnSpec> columns,
                                 const ColumnCandidates& candidates, const TextMeasure& measure) {
  if (!measure.textWidth) return startingWidths(columns);
  return widthsOf(columns, measure, [&](WidestText& w, std::size_t column) {
    if (column >= candidates.size()) return;
    for (const std::u16string& text : candidates[column]) offer(w, text);
  });
}

std::optional<int> fillerColumnWidth(std::span<const int> otherWidths, int clientWidth) {
  long long sum = 0;
  for (const int width : otherWidths) sum += width;
  if (clientWidth > sum) return static_cast<int>(clientWidth - sum);
  return std::nullopt;
}

int fillableListWidth(const ListRoom& room) {
  int width = room.clientWidth;
  if (room.scrollBarShown) width += room.scrollBarWidth;
  if (room.rowsBeyondPage) width -= room.scrollBarWidth;
  return width;
}

int lastColumnWidth(std::span<const int> otherWidths, int ownWidth, int fillableWidth) {
  const std::optional<int> rest = fillerColumnWidth(otherWidths, fillableWidth);
  return rest && *rest > ownWidth ? *rest : ownWidth;
}

std::vector<int> withUserWidths(std::vector<int> fitted, const UserWidths& user) {
  for (std::size_t i = 0; i < fitted.size() && i < user.size(); ++i) {
    if (user[i]) fitted[i] = *user[i];
  }
  return fitted;
}

void rememberUserWidth(UserWidths& user, std::size_t columns, std::size_t column, int width) {
  if (column >= columns) return;
  if (user.size() < columns) user.resize(columns);
  user[column] = width < 0 ? 0 : width;
}

int titleColumnWidth(int width, int titleTextWidth, int headerMargin) {
  const int needed = titleTextWidth + 2 * headerMargin;
  return width < needed ? needed : width;
}

std::vector<int> startingColumnWidths(TableId table, int dpi) {
  std::vector<int> widths;
  for (const ColumnSpec& column : tableColumns(table)) {
    widths.push_back(pixelsAtDpi(column.width, dpi));
  }
  return widths;
}

int autoSizePadding(int dpi) { return pixelsAtDpi(12, dpi); }

int sortedTitleColumnWidth(int width, int titleTextWidth, int padding, int dpi) {
  // The arrow and the gap before it, as the header draws them at 96 DPI.
  const int needed = titleTextWidth + padding + pixelsAtDpi(20, dpi);
  return width < needed ? needed : width;
}
