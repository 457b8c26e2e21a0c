// Reading a large workbook (Workbook::loadBytes and readSheet) against inflating its sheet parts alone.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "statement/import.h"
#include "support/xlsx_builder.h"
#include "xlsx/workbook.h"
#include "xlsx/zip_layout.h"  // the archive tests' ZIP writer

// Two sheets of 100,000 rows of a dozen columns each, shared strings, deflated members. Bytes are
// sheet XML bytes. The peak-memory counters are the resident-set high-water mark during the timed
// loop (reset before it), next to the uncompressed sheet size.
//
// BM_ImportFullSheet, the whole import of a closed-position sheet that fills all 1,048,576 rows of
// the format in the broker's export layout, takes tens of seconds and gigabytes, so it runs only
// when the filter names it:
//   workbook_bench --benchmark_filter=FullSheet

namespace {

// runOpenAndLoad requires exactly this many rows from each sheet. The value is a multiple of ten,
// so the last row also carries the comment cell in column L.
constexpr int kRows = 100000;
// Used by the shape check in runOpenAndLoad; sheetPart spells out columns A to L and the spans
// attribute itself, so a change here does not change the XML.
constexpr int kColumns = 12;

// sheetPart picks from this list with a literal 14, so the list and that literal have to change
// together: with fewer symbols its indexes would run on into "BUY" and "SELL". fullSheetExport
// takes the size from the array.
const char* const kSymbols[] = {"EURUSD", "GBPUSD", "USDPLN", "KGHM.PL", "PKN.PL", "CDR.PL", "PKO.PL",
                                "US500", "DE40", "GOLD", "OIL.WTI", "AAPL.US", "MSFT.US", "NVDA.US"};

// Without a t attribute the cell is a number. The value goes in unescaped, so callers pass plain
// number text.
std::string cell(const std::string& ref, int style, const std::string& value) {
  return "<c r=\"" + ref + "\" s=\"" + std::to_string(style) + "\"><v>" + value + "</v></c>";
}

// With t="s" the value is a zero-based index into the shared string table, not text: index 1 in
// the first sheet stands for "GBPUSD".
std::string sharedCell(const std::string& ref, int index) {
  return "<c r=\"" + ref + "\" s=\"1\" t=\"s\"><v>" + std::to_string(index) + "</v></c>";
}

// Ten significant digits with trailing zeros dropped, so 101.37 is written as "101.37" and not
// with its binary rounding tail.
std::string decimal(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

// Shared strings: the symbols, two directions, then one comment per tenth row.
struct SharedTable {
  std::vector<std::string> items;
};

// Appends the strings of its sheet to the shared table while it writes the cells that refer to
// them, so the table may be written out only after the last sheet is built. Nothing is looked up
// first: the second sheet adds the symbols again. The first sheet leaves 14 + 2 + 10,000 items, so
// the second starts at index 10016.
std::string sheetPart(int sheetNumber, SharedTable& shared) {
  const int firstSymbol = static_cast<int>(shared.items.size());
  for (const char* symbol : kSymbols) shared.items.push_back(symbol);
  const int buy = static_cast<int>(shared.items.size());
  shared.items.push_back("BUY");
  shared.items.push_back("SELL");
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  for (int r = 1; r <= kRows; ++r) {
    const std::string row = std::to_string(r);
    xml += "<row r=\"" + row + "\" spans=\"1:12\">";
    // Everything in a row follows from r and the sheet number, so each run measures the same
    // bytes. Row 1 of sheet 1 gets 100 + 0.37 + 1 = 101.37.
    const double price = 100 + (r % 977) * 0.37 + sheetNumber;
    xml += cell("A" + row, 2, std::to_string(500000 + r));
    xml += sharedCell("B" + row, firstSymbol + r % 14);
    // Relies on "SELL" being pushed right after "BUY": odd rows sell, even rows buy.
    xml += sharedCell("C" + row, buy + r % 2);
    xml += cell("D" + row, 3, decimal(0.01 * (1 + r % 300)));
    xml += cell("E" + row, 4, decimal(43831 + r * 0.0213));
    xml += cell("F" + row, 3, decimal(price));
    xml += cell("G" + row, 4, decimal(43831 + r * 0.0213 + 0.71));
    // The factor runs from 0.980 to 1.020, so the second price stays within two percent of the
    // first.
    xml += cell("H" + row, 3, decimal(price * (1 + ((r % 41) - 20) * 0.001)));
    // The product is computed in int. At 100,000 rows it reaches 791,900,000; from row 271,182 on
    // it would overflow. The result lies between -137 and 137.
    xml += cell("I" + row, 3, decimal(((r * 7919) % 20001 - 10000) * 0.0137));
    // When r is a multiple of 17 the product is a negative zero, which is written as "-0", so the
    // reader meets that spelling too.
    xml += cell("J" + row, 3, decimal(-0.01 * (r % 17)));
    xml += cell("K" + row, 3, decimal(-0.001 * (r % 113)));
    if (r % 10 == 0) {
      // The index is the table's size before the push on the next line, which is the place the
      // comment then takes. Swapping the two lines would point each cell one item too far.
      xml += sharedCell("L" + row, static_cast<int>(shared.items.size()));
      shared.items.push_back("Zamknięcie pozycji nr " + row + " — zlecenie klienta");
    }
    xml += "</row>";
  }
  xml += "</sheetData></worksheet>";
  return xml;
}

std::uint32_t crcOf(const std::string& data) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// Compresses the whole text in one call. The negative window bits ask for a bare DEFLATE stream
// without zlib's header and checksum, which is the form a ZIP member holds.
std::string rawDeflate(const std::string& data, int level) {
  z_stream stream{};
  deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst case for these settings, so it needs the initialized stream. With
  // that much room a single deflate call with Z_FINISH can complete the stream.
  std::string out(deflateBound(&stream, data.size()), '\0');
  // zlib declares its input pointer as non-const by default but only reads through it, so the cast
  // does not lead to a write into data.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  // Cuts the buffer from the worst-case size to the bytes really written; the surplus zeros would
  // otherwise end up in the member.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A ZIP of deflated members (the test builder writes stored ones only).
std::vector<std::uint8_t> deflatedZip(const std::vector<ZipMember>& members, int level = 6) {
  LayoutArchive archive;
  for (const ZipMember& member : members) {
    LayoutMember laid;
    laid.name = member.name;
    laid.data = rawDeflate(member.data, level);
    // Method 8 is DEFLATE in the ZIP format. The size and the CRC below describe the text before
    // compression, so they are taken from member.data and not from the packed bytes.
    laid.method = 8;
    laid.uncompressedSize = static_cast<std::uint32_t>(member.data.size());
    laid.crc = crcOf(member.data);
    archive.members.push_back(std::move(laid));
  }
  return layOutZip(archive).bytes;
}

// The same members packed twice, deflated and stored, so that the difference between the two
// timings comes from the decompression. The byte counts are those of the uncompressed XML.
struct BenchWorkbook {
  std::vector<std::uint8_t> deflated;
  std::vector<std::uint8_t> stored;
  std::int64_t sheetBytes = 0;
  std::int64_t sharedStringBytes = 0;
};

// Built on the first call and kept until the program ends. Each benchmark calls it before its
// timed loop, so the building is not timed, and both archives are already resident when the memory
// baseline is taken.
const BenchWorkbook& benchWorkbook() {
  static const BenchWorkbook book = [] {
    BenchWorkbook built;
    SharedTable shared;
    std::vector<ZipMember> members;
    const std::string workbook =
        "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"CLOSED POSITION HISTORY\" sheetId=\"1\" r:id=\"rId1\"/>"
        "<sheet name=\"CASH OPERATION HISTORY\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>";
    const std::string rels =
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/></Relationships>";
    // Both sheets go through the one shared table, in this order, before the table's XML is put
    // together below. Their sizes are read next because the strings are moved into the member list
    // later.
    std::string sheet1 = sheetPart(1, shared);
    std::string sheet2 = sheetPart(2, shared);
    built.sheetBytes = static_cast<std::int64_t>(sheet1.size() + sheet2.size());
    std::string sst = "<sst count=\"" + std::to_string(shared.items.size()) + "\">";
    for (const std::string& item : shared.items) sst += "<si><t>" + xmlEscape(item) + "</t></si>";
    sst += "</sst>";
    built.sharedStringBytes = static_cast<std::int64_t>(sst.size());
    members.push_back({"xl/workbook.xml", workbook});
    members.push_back({"xl/_rels/workbook.xml.rels", rels});
    members.push_back({"xl/sharedStrings.xml", sst});
    members.push_back({"xl/worksheets/sheet1.xml", std::move(sheet1)});
    members.push_back({"xl/worksheets/sheet2.xml", std::move(sheet2)});
    built.deflated = deflatedZip(members);
    built.stored = buildStoredZip(members);
    return built;
  }();
  return book;
}

// Hands freed memory back and resets the high-water mark of the resident set
// (Linux: "5" to clear_refs), so the peak counts what the loop itself holds.
void resetPeakMemory() {
  // The trim has to come first: the reset sets the mark to the current resident size, which would
  // still include freed heap pages.
  malloc_trim(0);
  // The temporary stream is flushed and closed at the end of this statement, so the reset has been
  // requested before the caller reads its baseline.
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Reads one figure of the process status. The field name includes its colon: for "VmRSS:" the line
// reads "VmRSS:", a tab, the number and " kB". The substring starts after the tab, and stod skips
// leading blanks and stops at the unit. A field that is not there gives 0.
double statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0) return std::stod(line.substr(length + 1));
  }
  return 0;
}

// To be called after the timed loop, with the VmRSS figure read just after resetPeakMemory. The
// throughput counts the uncompressed XML of both sheets per iteration.
void reportMemory(benchmark::State& state, double baselineKiB) {
  const BenchWorkbook& book = benchWorkbook();
  state.SetBytesProcessed(state.iterations() * book.sheetBytes);
  state.counters["sheet_xml_MB"] = static_cast<double>(book.sheetBytes) / 1e6;
  // The status file counts in units of 1024 bytes, the counter in millions of bytes: a rise of
  // 200,000 becomes 204.8 MB.
  state.counters["peak_above_start_MB"] = (statusKiB("VmHWM:") - baselineKiB) * 1024 / 1e6;
}

// Reference: the DEFLATE decoding alone, both sheet parts.
void BM_InflateSheetParts(benchmark::State& state) {
  const BenchWorkbook& book = benchWorkbook();
  ZipArchive archive;
  if (archive.loadBytes(book.deflated) != ReadFault::None)
    state.SkipWithError("archive did not open");
  // Reset after the archive is open, so that whatever it holds belongs to the baseline and the
  // peak shows the extracting alone.
  resetPeakMemory();
  const double baseline = statusKiB("VmRSS:");
  for (auto _ : state) {
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}) {
      // A fresh string for each part, so its allocation is timed and one extracted part is
      // released before the next is read.
      std::string data;
      if (archive.extractPart(part, data) != ReadFault::None) state.SkipWithError("part not extracted");
      benchmark::DoNotOptimize(data);
    }
  }
  reportMemory(state, baseline);
}
BENCHMARK(BM_InflateSheetParts)->Unit(benchmark::kMillisecond)->MinTime(2);

// The whole path the import takes: open (with shared strings) and both sheets.
void runOpenAndLoad(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  // The caller has already built the bytes passed in, so neither their making nor their size shows
  // up as a rise above the baseline.
  resetPeakMemory();
  const double baseline = statusKiB("VmRSS:");
  for (auto _ : state) {
    // The workbook and both tables live inside the loop: destroying them is timed as well, and the
    // peak covers all three held together.
    Workbook book;
    // SkipWithError marks the run as failed but does not leave the function, so the rest of this
    // iteration still runs.
    if (book.loadBytes(bytes) != ReadFault::None) state.SkipWithError("workbook did not open");
    SheetTable first, second;
    if (book.readSheet(0, first) != ReadFault::None ||
        book.readSheet(1, second) != ReadFault::None) {
      state.SkipWithError("sheet not read");
    }
    // The row counts are compared first, so the last row is indexed only when it exists. One cell
    // fewer than the twelve columns is accepted, as rows without a comment have eleven.
    if (first.size() != kRows || second.size() != kRows || first[kRows - 1].size() < kColumns - 1) {
      state.SkipWithError("unexpected table shape");
    }
    benchmark::DoNotOptimize(first);
    benchmark::DoNotOptimize(second);
  }
  reportMemory(state, baseline);
}

void BM_OpenAndLoadDeflated(benchmark::State& state) { runOpenAndLoad(state, benchWorkbook().deflated); }
BENCHMARK(BM_OpenAndLoadDeflated)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same with stored members: what the workbook and sheet reader cost alone.
void BM_OpenAndLoadStored(benchmark::State& state) { runOpenAndLoad(state, benchWorkbook().stored); }
BENCHMARK(BM_OpenAndLoadStored)->Unit(benchmark::kMillisecond)->MinTime(2);

// readSheet alone of both sheets, members stored: the reader's own cost next to
// BM_InflateSheetParts (extracting a stored member is one copy).
void BM_LoadSheetsStored(benchmark::State& state) {
  // Opened once outside the loop, so opening is not timed and the memory the workbook keeps is
  // part of the baseline.
  Workbook book;
  if (book.loadBytes(benchWorkbook().stored) != ReadFault::None)
    state.SkipWithError("workbook did not open");
  resetPeakMemory();
  const double baseline = statusKiB("VmRSS:");
  for (auto _ : state) {
    SheetTable first, second;
    if (book.readSheet(0, first) != ReadFault::None ||
        book.readSheet(1, second) != ReadFault::None) {
      state.SkipWithError("sheet not read");
    }
    benchmark::DoNotOptimize(first);
    benchmark::DoNotOptimize(second);
  }
  reportMemory(state, baseline);
}
BENCHMARK(BM_LoadSheetsStored)->Unit(benchmark::kMillisecond)->MinTime(2);

// The broker's export layout (as its own writer lays it out): account lines,
// the "Balance"/"Equity" figures, the header of twenty columns, and one row
// per closed position with sixteen cells (no stop-loss, take-profit, margin or
// comment), numbers written with their full precision.
const char* const kClosedHeader[] = {"Position",    "Symbol",       "Type",           "Volume",
                                     "Open time",   "Open price",   "Close time",     "Close price",
                                     "Open origin", "Close origin", "Purchase value", "Sale value",
                                     "SL",          "TP",           "Margin",         "Commission",
                                     "Swap",        "Rollover",     "Gross P/L",      "Comment"};

// The digits are significant digits, not decimals: 14.44 with 15 digits stays "14.44". The buffer
// has ample room for the 15 and 16 digits asked for here, with sign, point and exponent.
std::string exportNumber(double value, int digits) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  return buffer;
}

std::string typedCell(const std::string& ref, const std::string& value) {
  return "<c r=\"" + ref + "\" t=\"n\"><v>" + value + "</v></c>";
}

// Sixteen digits leave eleven decimals behind the five digits of the day number.
std::string timeCell(const std::string& ref, double serial) {
  return "<c r=\"" + ref + "\" s=\"1\" t=\"n\"><v>" + exportNumber(serial, 16) + "</v></c>";
}

std::string stringCell(const std::string& ref, std::size_t index) {
  return "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(index) + "</v></c>";
}

// The generated archive with what the import is checked against. sheetBytes counts the position
// sheet and leaves out the small cash sheet.
struct ExportWorkbook {
  std::vector<std::uint8_t> bytes;
  std::size_t positions = 0;
  std::int64_t sheetBytes = 0;
};

ExportWorkbook fullSheetExport() {
  constexpr std::size_t kLastRow = static_cast<std::size_t>(kMaxSheetRows);
  // The header row's XML and its cell references below spell out 11 themselves, so moving the
  // header means changing those as well. Positions start in row 12.
  constexpr std::size_t kHeaderRow = 11;
  std::vector<std::string> shared;
  // Appends without searching, so a repeated text such as "Type" gets a second entry. Callers keep
  // the returned index for strings that many rows share.
  const auto intern = [&shared](const std::string& text) {
    shared.push_back(text);
    return shared.size() - 1;
  };
  std::string xml =
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
      "<row r=\"1\"></row>";
  // C++ does not fix which operand of the sum runs first, so either text may be interned first.
  // Each cell still matches, because it holds the index its own call returned. Rows 3 to 7 and row
  // 10 do not occur in the XML at all.
  xml += "<row r=\"2\">" + stringCell("A2", intern("Account")) +
         stringCell("B2", intern("51234567")) + "</row>";
  xml += "<row r=\"8\">" + stringCell("A8", intern("Balance")) +
         stringCell("B8", intern("Equity")) + "</row>";
  xml += "<row r=\"9\">" + typedCell("A9", "7083548.47") + typedCell("B9", "7113103.66") + "</row>";
  xml += "<row r=\"11\">";
  for (std::size_t c = 0; c < std::size(kClosedHeader); ++c) {
    xml += stringCell(columnLetters(static_cast<int>(c + 1)) + "11", intern(kClosedHeader[c]));
  }
  xml += "</row>";
  // Four account texts and twenty headings come before, so the symbols start at index 24. Row 12,
  // the first position, takes 24 + 12 % 14 = 36, which is "MSFT.US".
  const std::size_t firstSymbol = shared.size();
  for (const char* symbol : kSymbols) intern(symbol);
  const std::size_t buy = intern("BUY");
  const std::size_t web = intern("Web");
  // About 671 MB set aside at once; growing step by step would copy the text repeatedly and hold
  // two buffers during each copy.
  xml.reserve(640 * kLastRow);
  for (std::size_t r = kHeaderRow + 1; r <= kLastRow; ++r) {
    const std::string row = std::to_string(r);
    const double open = 43480 + static_cast<double>(r) * 0.0025 + 0.23237268518;
    // Row 12 has price 14.44 and volume 13. That gives a purchase value of 187.72, a sale value of
    // 189.841236 and a gross result of 2.121236, the difference of the two.
    const double price = 10 + static_cast<double>(r % 977) * 0.37;
    const double volume = static_cast<double>(1 + r % 400);
    xml += "<row r=\"" + row + "\">";
    xml += typedCell("A" + row, std::to_string(1000000 + r));
    xml += stringCell("B" + row, firstSymbol + r % std::size(kSymbols));
    xml += stringCell("C" + row, buy);
    xml += typedCell("D" + row, exportNumber(volume, 15));
    xml += timeCell("E" + row, open);
    xml += typedCell("F" + row, exportNumber(price, 15));
    xml += timeCell("G" + row, open + 2.175358796);
    xml += typedCell("H" + row, exportNumber(price * 1.0113, 15));
    xml += stringCell("I" + row, web);
    xml += stringCell("J" + row, web);
    xml += typedCell("K" + row, exportNumber(price * volume, 15));
    xml += typedCell("L" + row, exportNumber(price * 1.0113 * volume, 15));
    // The references jump from L to P because the cells between are left out, so a reader has to
    // go by the reference and not by counting cells. Each row divisible by 2000 writes "-0" here.
    xml += typedCell("P" + row, exportNumber(-0.01 * static_cast<double>(r % 2000), 15));
    xml += typedCell("Q" + row, "0");
    xml += typedCell("R" + row, "0");
    xml += typedCell("S" + row, exportNumber(price * 0.0113 * volume, 15));
    xml += "</row>";
  }
  xml += "</sheetData></worksheet>";

  // This sheet still interns strings, so it must be built before the shared string table is
  // written below.
  const std::string cash = "<worksheet><sheetData><row r=\"1\">" +
                           stringCell("A1", intern("Type")) + stringCell("B1", intern("Time")) +
                           stringCell("C1", intern("Amount")) + "</row><row r=\"2\">" +
                           stringCell("A2", intern("deposit")) + typedCell("B2", "43479.5") +
                           typedCell("C2", "125000") + "</row></sheetData></worksheet>";
  std::string sst = "<sst count=\"" + std::to_string(shared.size()) + "\">";
  for (const std::string& item : shared) sst += "<si><t>" + xmlEscape(item) + "</t></si>";
  sst += "</sst>";
  ExportWorkbook book;
  // Rows 12 to 1,048,576 give 1,048,565 positions, the count the benchmark insists on.
  book.positions = kLastRow - kHeaderRow;
  book.sheetBytes = static_cast<std::int64_t>(xml.size());
  std::vector<ZipMember> members;
  members.push_back(
      {"xl/workbook.xml",
       "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
       "<sheets><sheet name=\"CLOSED POSITION HISTORY\" sheetId=\"1\" r:id=\"rId1\"/>"
       "<sheet name=\"CASH OPERATION HISTORY\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"});
  members.push_back(
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/></Relationships>"});
  members.push_back({"xl/sharedStrings.xml", sst});
  members.push_back({"xl/worksheets/sheet1.xml", std::move(xml)});
  members.push_back({"xl/worksheets/sheet2.xml", cash});
  // The fastest level: the case times the reading, not the writing.
  book.bytes = deflatedZip(members, 1);
  return book;
}

// loadStatement on the full sheet's workbook bytes, as the tool gets them
// from the file: time, the records it must give, and the peak memory of the
// import next to the sheet's XML size.
void BM_ImportFullSheet(benchmark::State& state) {
  const ExportWorkbook book = fullSheetExport();
  state.counters["file_MB"] = static_cast<double>(book.bytes.size()) / 1e6;
  state.counters["sheet_xml_MB"] = static_cast<double>(book.sheetBytes) / 1e6;
  // Building the workbook held hundreds of megabytes of XML text; without the reset here that
  // would be the reported peak.
  resetPeakMemory();
  const double baseline = statusKiB("VmRSS:");
  for (auto _ : state) {
    // The import gets its own copy of the bytes, made inside the loop, so the copy counts in both
    // the time and the peak.
    const Statement statement = loadStatement(std::vector<std::uint8_t>(book.bytes));
    // A fast but incomplete import must not pass as a result: all positions and the one deposit
    // row have to arrive.
    if (!isLoaded(statement) || statement.closedPositions.size() != book.positions ||
        statement.cashOperations.size() != 1) {
      state.SkipWithError("the full sheet was not imported");
    }
    benchmark::DoNotOptimize(statement.closedPositions.data());
  }
  // Set here and not through reportMemory, which would build the two-sheet workbook and count its
  // bytes.
  state.counters["positions"] = static_cast<double>(book.positions);
  state.counters["peak_above_start_MB"] = (statusKiB("VmHWM:") - baseline) * 1024 / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Runs after Initialize, which reads the filter from the command line, and before the benchmarks
  // start. The test looks for the literal text, so a pattern such as "BM_Import.*" does not
  // register the case. It is registered with one iteration.
  if (benchmark::GetBenchmarkFilter().find("FullSheet") != std::string::npos) {
    benchmark::RegisterBenchmark("BM_ImportFullSheet", BM_ImportFullSheet)
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
