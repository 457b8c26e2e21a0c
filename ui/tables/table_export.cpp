// Clipboard text and CSV export bytes from the cell texts of a table.
#include "ui/tables/table_export.h"

#include <optional>
#include <string_view>

#include "text/csv_field.h"
#include "text/unicode.h"

namespace {

// Quoted as the console report quotes its texts, so that a line break, a
// separator or a quote inside a cell never splits its row.
void appendCsvCell(std::string& out, std::u16string_view cell) {
  if (!csvFieldNeedsQuotes(cell)) {
    out += wideToUtf8(cell);
    return;
  }
  out += wideToUtf8(csvTextField(cell));
}

}  // namespace

void appendClipboardLine(std::u16string& out, const std::vector<std::u16string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out += cells[i];
    out.push_back(i + 1 < cells.size() ? u'\t' : u'\n');
  }
}

namespace {

constexpr char16_t kGroupSpace = u'\u00A0';  // formatMoney's digit-group separator

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool isCurrencyUnit(std::u16string_view unit) {
  if (unit == u"z\u0142") return true;
  if (unit.size() != 3) return false;
  for (const char16_t c : unit) {
    if (c < u'A' || c > u'Z') return false;
  }
  return true;
}

// "-1 234,50" (groups of three after the first, a comma and decimals), or
// plain digits: the text with the group spaces taken out, else none.
std::optional<std::u16string> plainNumber(std::u16string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == u'-') ++i;
  std::u16string out(text.substr(0, i));
  std::size_t run = 0;  // digits since the last group space
  bool grouped = false;
  for (; i < text.size() && text[i] != u','; ++i) {
    if (isDigit(text[i])) {
      out.push_back(text[i]);
      ++run;
    } else if (text[i] == kGroupSpace && run > 0 && run <= 3 && (!grouped || run == 3)) {
      grouped = true;
      run = 0;
    } else {
      return std::nullopt;
    }
  }
  if (run == 0 || (grouped && run != 3)) return std::nullopt;
  if (i == text.size()) return out;
  out.push_back(u',');
  if (++i == text.size()) return std::nullopt;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) return std::nullopt;
    out.push_back(text[i]);
  }
  return out;
}

// "+7.34%" or "-0.50%", as formatPercent writes it, with the comma.
std::optional<std::u16string> plainPercent(std::u16string_view text) {
  if (text.size() < 2 || text.back() != u'%') return std::nullopt;
  std::u16string_view body = text.substr(0, text.size() - 1);
  std::u16string out;
  if (body.front() == u'+' || body.front() == u'-') {
    if (body.front() == u'-') out.push_back(u'-');
    body.remove_prefix(1);
  }
  const std::size_t dot = body.find(u'.');
  if (dot == std::u16string_view::npos || dot == 0 || dot + 1 == body.size()) return std::nullopt;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (i == dot) {
      out.push_back(u',');
    } else if (isDigit(body[i])) {
      out.push_back(body[i]);
    } else {
      return std::nullopt;
    }
  }
  out.push_back(u'%');
  return out;
}

}  // namespace

std::u16string spreadsheetCellText(std::u16string_view shown) {
  if (std::optional<std::u16string> percent = plainPercent(shown)) return *percent;
  std::u16string_view amount = shown;
  const std::size_t space = shown.rfind(u' ');
  if (space != std::u16string_view::npos && isCurrencyUnit(shown.substr(space + 1))) {
    amount = shown.substr(0, space);
  }
  if (std::optional<std::u16string> number = plainNumber(amount)) return *number;
  return std::u16string(shown);
}

void appendSpreadsheetLine(std::u16string& out, const std::vector<std::u16string>& cells) {
  std::vector<std::u16string> plain;
  plain.reserve(cells.size());
  for (const std::u16string& cell : cells) plain.push_back(spreadsheetCellText(cell));
  appendClipboardLine(out, plain);
}

void appendCsvTitleLine(std::string& out, const std::vector<std::u16string>& titles) {
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (i > 0) out.push_back(';');
    out += wideToUtf8(titles[i]);
  }
  out += "\r\n";
}

void appendCsvRowLine(std::string& out, const std::vector<std::u16string>& cells,
                      std::size_t columnCount) {
  for (std::size_t i = 0; i < columnCount; ++i) {
    if (i > 0) out.push_back(';');
    if (i < cells.size()) appendCsvCell(out, cells[i]);
  }
  out += "\r\n";
}
