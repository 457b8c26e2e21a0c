// Reading the sheets from whole tables, and describing statements field by field.
#include "support/statement_readings.h"

#include <cstdint>
#include <cstring>

#include "statement/read_fault_text.h"

// Gives the import a second way to get a sheet's rows, and turns a whole Statement into text so
// that two readings can be compared as strings. The table is read completely before the first row
// is handed on, so after a read fault the handler has received nothing and tableRows keeps its old
// value.
ReadFault wholeTableRows(const Workbook& workbook, std::size_t sheet, const SheetRowHandler& handler,
                         std::size_t& tableRows) {
  SheetTable table;
  if (const ReadFault fault = workbook.readSheet(sheet, table); fault != ReadFault::None) return fault;
  for (std::size_t i = 0; i < table.size(); ++i) handler.row(i, table[i]);
  tableRows = table.size();
  return ReadFault::None;
}

ImportOptions fromWholeTables(ImportOptions options) {
  // Only the source of the rows is replaced; the caller's other options stay as they were.
  options.rows = wholeTableRows;
  return options;
}

std::string describeStatement(const Statement& s) {
  std::string out;
  // Comparing bits is stricter than ==: 0.0 and -0.0 give different texts, while two NaNs with the
  // same bits give the same one.
  const auto number = [&](double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    out += std::to_string(bits) + ",";
  };
  // Code units are written as decimal numbers, so "AB" becomes "65.66.," and an empty text is just
  // ",". Separators inside a text therefore cannot be mistaken for those between fields.
  const auto text = [&](const std::u16string& t) {
    for (const char16_t c : t) out += std::to_string(static_cast<unsigned>(c)) + ".";
    out += ",";
  };
  // A record without a number shows "-", which keeps it apart from number 0: "#- @3" against "#0
  // @3".
  const auto numbered = [&](bool hasNumber, std::int64_t value, std::int32_t account) {
    out += '#';
    out += hasNumber ? std::to_string(value) : std::string("-");
    out += " @";
    out += std::to_string(account);
  };
  out += "fault " + std::to_string(static_cast<int>(s.fault)) + ";";
  text(statementError(s));
  text(s.currency);
  text(s.unrecognisedCurrency);
  number(s.balance);
  number(s.equity);
  out += std::to_string(s.exportYear) + "-" + std::to_string(s.exportMonth) + "-" + std::to_string(s.exportDay);
  out += s.openPositionsRead ? " open read " : " open unread ";
  text(s.openPositionsMissingColumn);
  text(s.accountNumber);
  text(s.owner);
  out += std::to_string(s.openHasVolume) + std::to_string(s.openHasOpenPrice) +
         std::to_string(s.openHasMarketPrice) + "\n";
  for (const UnreadableRows& rows : s.unreadableRows) {
    text(rows.sheet);
    out += std::to_string(rows.count) + " from row " + std::to_string(rows.firstRow) + "\n";
  }
  for (const ClosedPosition& p : s.closedPositions) {
    out += std::to_string(p.year) + "-" + std::to_string(p.month) + "-" + std::to_string(p.day) + ",";
    text(p.symbol);
    text(p.type);
    number(p.grossPnl);
    number(p.commission);
    number(p.swap);
    number(p.netPnl);
    numbered(p.numbered, p.number, p.account);
    out += "\n";
  }
  for (const CashOperation& c : s.cashOperations) {
    out += std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) + ",";
    text(c.type);
    text(c.symbol);
    number(c.amount);
    numbered(c.numbered, c.number, c.account);
    out += "\n";
  }
  for (const OpenPosition& p : s.openPositions) {
    out += std::to_string(p.year) + "-" + std::to_string(p.month) + "-" + std::to_string(p.day) + ",";
    text(p.symbol);
    text(p.type);
    for (const double d : {p.volume, p.openPrice, p.marketPrice, p.purchaseValue, p.commission, p.swap, p.grossPnl})
      number(d);
    out += " @";
    out += std::to_string(p.account);
    out += "\n";
  }
  return out;
}
