// The decoder against zlib's on the same raw DEFLATE stream: the sheet XML
// of a large account export, compressed as spreadsheet programs do (level 6).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "xlsx/inflate.h"

namespace {

// About 32 MB of worksheet XML shaped like a closed-position history: shared
// string indexes, prices, amounts and date serials in rows of ten cells.
std::string makeSheetXml() {
  std::mt19937 rng(20240101);
  std::uniform_int_distribution<int> symbol(0, 60), cents(-2'000'000, 2'000'000), small(0, 9999);
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<dimension ref=\"A1:J200000\"/><sheetData>";
  char cell[160];
  const char* columns = "ABCDEFGHIJ";
  for (int row = 1; xml.size() < 32'000'000; ++row) {
    std::snprintf(cell, sizeof cell, "<row r=\"%d\" spans=\"1:10\" x14ac:dyDescent=\"0.25\">", row);
    xml += cell;
    for (int c = 0; c < 10; ++c) {
      switch (c) {
        case 0:
          std::snprintf(cell, sizeof cell, "<c r=\"%c%d\"><v>%d</v></c>", columns[c], row,
                        500'000'000 + row * 3 + small(rng) % 3);
          break;
        case 1:
        case 2:
          std::snprintf(cell, sizeof cell, "<c r=\"%c%d\" t=\"s\"><v>%d</v></c>", columns[c], row,
                        symbol(rng) + c * 100);
          break;
        case 3:
        case 4:
          std::snprintf(cell, sizeof cell, "<c r=\"%c%d\" s=\"2\"><v>%d.%05d</v></c>", columns[c],
                        row, 44'000 + row / 40, small(rng) * 7 % 100'000);
          break;
        default:
          std::snprintf(cell, sizeof cell, "<c r=\"%c%d\" s=\"1\"><v>%.2f</v></c>", columns[c], row,
                        cents(rng) / 100.0);
          break;
      }
      xml += cell;
    }
    xml += "</row>";
  }
  xml += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
         "header=\"0.3\" footer=\"0.3\"/></worksheet>";
  return xml;
}

std::string compressRaw(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

struct Workload {
  std::string xml = makeSheetXml();
  std::string stream = compressRaw(xml);
};

const Workload& workload() {
  static const Workload w;
  return w;
}

// As an extraction does: a fresh string reserved to the declared size.
void BM_TavrenInflate(benchmark::State& state) {
  const Workload& w = workload();
  const auto* in = reinterpret_cast<const std::uint8_t*>(w.stream.data());
  for (auto _ : state) {
    std::string out;
    out.reserve(w.xml.size());
    if (!inflate(in, w.stream.size(), out) || out.size() != w.xml.size()) {
      state.SkipWithError("inflate failed");
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w.xml.size()));
  state.counters["ratio"] =
      static_cast<double>(w.xml.size()) / static_cast<double>(w.stream.size());
}

void BM_ZlibInflate(benchmark::State& state) {
  const Workload& w = workload();
  for (auto _ : state) {
    std::string out(w.xml.size(), '\0');
    z_stream z{};
    inflateInit2(&z, -15);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(w.stream.data()));
    z.avail_in = static_cast<uInt>(w.stream.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (rc != Z_STREAM_END || z.total_out != w.xml.size()) {
      state.SkipWithError("zlib inflate failed");
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w.xml.size()));
}

BENCHMARK(BM_TavrenInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
