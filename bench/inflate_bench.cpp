// The decoder against zlib's (and libdeflate's, where it is installed) on the same raw DEFLATE streams.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#ifdef TAVREN_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include "xlsx/bit_writer.h"  // the decoder tests' bit writer
#include "xlsx/crc32.h"
#include "xlsx/inflate.h"
#include "xlsx/zip_archive.h"

// The streams: the sheet XML of a large account export, compressed as spreadsheet programs do
// (level 6); the sheet parts of a workbook named by TAVREN_BENCH_WORKBOOK (scripts/bench-inflate.sh
// makes the benchmark export for it); and streams of nothing but empty blocks. The CRC-32 of the
// sheet XML is set against its inflation. Bytes are the bytes read: compressed for inflation,
// inflated for the checksum.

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

enum Workloads { kSheetXml, kWorkbookSheets, kEmptyFixedBlocks, kEmptyDynamicBlocks };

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

// A raw stream and what it inflates to.
struct Stream {
  std::string data;
  std::string inflated;
};

// Several streams, inflated one after another in each iteration.
using Streams = std::vector<Stream>;

// The sheet XML compressed as spreadsheet programs do.
Stream sheetStream() {
  const std::string xml = makeSheetXml();
  return {compressRaw(xml), xml};
}

// About `bytes` of empty blocks of one kind and a final block of one literal:
// no output to bound the work, so only the cost per block counts.
Stream emptyBlocks(std::size_t bytes, void (*writeBlock)(BitWriter&, bool)) {
  BitWriter w;
  w.bytes.reserve(bytes + 64);
  while (w.bytes.size() < bytes) writeBlock(w, false);
  w.header(true, 1);
  fixedText(w, "x");
  fixedLiteral(w, 256);
  return {std::string(w.bytes.begin(), w.bytes.end()), "x"};
}

// The deflated worksheet parts of the workbook named by TAVREN_BENCH_WORKBOOK,
// as they lie in the archive; none when it is not set or cannot be read.
Streams workbookSheetStreams() {
  const char* path = std::getenv("TAVREN_BENCH_WORKBOOK");
  if (path == nullptr) return {};
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return {};
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  std::fclose(file);
  ZipArchive archive;
  if (archive.loadBytes(bytes) != ReadFault::None) return {};
  Streams streams;
  for (const ZipEntry& entry : archive.entries) {
    if (entry.method != 8 || entry.name.rfind("xl/worksheets/", 0) != 0) continue;
    const std::size_t header = entry.localHeaderOffset;
    if (header + 30 > bytes.size()) continue;
    const std::size_t dataStart =
        header + 30 + (bytes[header + 26] | bytes[header + 27] << 8) +
        (bytes[header + 28] | bytes[header + 29] << 8);
    if (dataStart + entry.compressedSize > bytes.size()) continue;
    std::string inflated;
    if (archive.extractPart(entry.name, inflated) != ReadFault::None) continue;
    streams.push_back(
        {std::string(bytes.begin() + static_cast<std::ptrdiff_t>(dataStart),
                     bytes.begin() + static_cast<std::ptrdiff_t>(dataStart + entry.compressedSize)),
         std::move(inflated)});
  }
  return streams;
}

void emptyFixedBlock(BitWriter& w, bool final) {
  w.header(final, 1);
  fixedLiteral(w, 256);
}

// End of block as the only literal/length code, no distance code, in about
// as few bits as a dynamic block can take: a code-length code of three
// symbols (18 = 0, 0 = 10, 1 = 11), complete so that zlib accepts it too.
void emptyDynamicBlock(BitWriter& w, bool final) {
  w.header(final, 2).field(257 - 257, 5).field(1 - 1, 5).field(18 - 4, 4);
  // Code-length code lengths in storage order 16, 17, 18, 0, 8, 7, ..., 2, 14, 1.
  const unsigned lengths[18] = {0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
  for (unsigned length : lengths) w.field(length, 3);
  w.code(0, 1).field(138 - 11, 7);  // literals 0..137 unused
  w.code(0, 1).field(118 - 11, 7);  // literals 138..255 unused
  w.code(3, 2);                     // end of block: length 1
  w.code(2, 2);                     // the one distance length: 0
  w.code(0, 1);                     // end of block
}

const Streams& workload(int which) {
  static const Streams sheet{sheetStream()};
  static const Streams workbook = workbookSheetStreams();
  static const Streams fixed{emptyBlocks(std::size_t{4} << 20, emptyFixedBlock)};
  static const Streams dynamic{emptyBlocks(std::size_t{4} << 20, emptyDynamicBlock)};
  switch (which) {
    case kWorkbookSheets: return workbook;
    case kEmptyFixedBlocks: return fixed;
    case kEmptyDynamicBlocks: return dynamic;
    default: return sheet;
  }
}

std::int64_t compressedBytes(const Streams& streams) {
  std::int64_t total = 0;
  for (const Stream& w : streams) total += static_cast<std::int64_t>(w.data.size());
  return total;
}

std::int64_t inflatedBytes(const Streams& streams) {
  std::int64_t total = 0;
  for (const Stream& w : streams) total += static_cast<std::int64_t>(w.inflated.size());
  return total;
}

// Every decoder writes into the same kind of buffer: a fresh allocation of
// the inflated size, zero-filled once. Ours is a string with that much
// reserved, as an extraction makes it, which our decoder sizes (and so fills
// with zeros) before it writes; the references get theirs zero-filled alike.
std::unique_ptr<char[]> freshBuffer(std::size_t size) {
  return std::unique_ptr<char[]>(new char[size]());
}

// True when there is something to measure; else the run is marked skipped.
bool haveWorkload(benchmark::State& state, const Streams& streams) {
  if (!streams.empty()) return true;
  state.SkipWithError("no workbook: set TAVREN_BENCH_WORKBOOK (scripts/bench-inflate.sh)");
  return false;
}

// As an extraction does: a fresh string reserved to the declared size.
void BM_TavrenInflate(benchmark::State& state, int which) {
  const Streams& streams = workload(which);
  if (!haveWorkload(state, streams)) return;
  for (const Stream& w : streams) {
    std::string out;
    if (!inflate(reinterpret_cast<const std::uint8_t*>(w.data.data()), w.data.size(), out) ||
        out != w.inflated) {
      state.SkipWithError("inflate gave other bytes");
      return;
    }
  }
  for (auto _ : state) {
    for (const Stream& w : streams) {
      const auto* in = reinterpret_cast<const std::uint8_t*>(w.data.data());
      std::string out;
      out.reserve(w.inflated.size());
      if (!inflate(in, w.data.size(), out, w.inflated.size()) || out.size() != w.inflated.size()) {
        state.SkipWithError("inflate failed");
        return;
      }
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * compressedBytes(streams));
  state.counters["ratio"] = static_cast<double>(inflatedBytes(streams)) /
                            static_cast<double>(compressedBytes(streams));
}

// As the sheet reader does: 64 KiB pieces through the stream's window, which
// a reader uses and forgets (so there is no output buffer to fill).
void BM_TavrenInflatePieces(benchmark::State& state, int which) {
  const Streams& streams = workload(which);
  if (!haveWorkload(state, streams)) return;
  for (auto _ : state) {
    for (const Stream& w : streams) {
      InflateStream stream(reinterpret_cast<const std::uint8_t*>(w.data.data()), w.data.size(),
                           65536);
      std::string_view piece;
      std::size_t total = 0;
      InflateProgress progress;
      while ((progress = inflateNext(stream, piece)) == InflateProgress::kPiece) {
        benchmark::DoNotOptimize(piece.data());
        total += piece.size();
      }
      total += piece.size();
      if (progress != InflateProgress::kFinished || total != w.inflated.size()) {
        state.SkipWithError("inflate in pieces failed");
        return;
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * compressedBytes(streams));
}

void BM_ZlibInflate(benchmark::State& state, int which) {
  const Streams& streams = workload(which);
  if (!haveWorkload(state, streams)) return;
  for (auto _ : state) {
    for (const Stream& w : streams) {
      const std::unique_ptr<char[]> out = freshBuffer(w.inflated.size());
      z_stream z{};
      inflateInit2(&z, -15);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(w.data.data()));
      z.avail_in = static_cast<uInt>(w.data.size());
      z.next_out = reinterpret_cast<Bytef*>(out.get());
      z.avail_out = static_cast<uInt>(w.inflated.size());
      const int rc = inflate(&z, Z_FINISH);
      inflateEnd(&z);
      if (rc != Z_STREAM_END || z.total_out != w.inflated.size()) {
        state.SkipWithError("zlib inflate failed");
        return;
      }
      benchmark::DoNotOptimize(out.get());
    }
  }
  state.SetBytesProcessed(state.iterations() * compressedBytes(streams));
}

#ifdef TAVREN_HAVE_LIBDEFLATE
void BM_LibdeflateInflate(benchmark::State& state, int which) {
  const Streams& streams = workload(which);
  if (!haveWorkload(state, streams)) return;
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  for (auto _ : state) {
    for (const Stream& w : streams) {
      const std::unique_ptr<char[]> out = freshBuffer(w.inflated.size());
      std::size_t written = 0;
      if (libdeflate_deflate_decompress(d, w.data.data(), w.data.size(), out.get(),
                                        w.inflated.size(), &written) != LIBDEFLATE_SUCCESS ||
          written != w.inflated.size()) {
        state.SkipWithError("libdeflate failed");
        break;
      }
      benchmark::DoNotOptimize(out.get());
    }
  }
  libdeflate_free_decompressor(d);
  state.SetBytesProcessed(state.iterations() * compressedBytes(streams));
}
#endif

// The checksum an extraction computes over the inflated part, to set against
// the inflation of the same part above; zlib's CRC-32 for reference.
void BM_TavrenCrc32(benchmark::State& state, int which) {
  const Stream& w = workload(which).front();
  const auto* in = reinterpret_cast<const std::uint8_t*>(w.inflated.data());
  for (auto _ : state) benchmark::DoNotOptimize(updateCrc32(0, in, w.inflated.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w.inflated.size()));
}

void BM_ZlibCrc32(benchmark::State& state, int which) {
  const Stream& w = workload(which).front();
  const auto* in = reinterpret_cast<const Bytef*>(w.inflated.data());
  for (auto _ : state) {
    benchmark::DoNotOptimize(crc32(0, in, static_cast<uInt>(w.inflated.size())));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w.inflated.size()));
}

// Each decoder right after the other on the same workload, so that a pair
// shares the machine's state.
#ifdef TAVREN_HAVE_LIBDEFLATE
#define TAVREN_INFLATE_BENCHMARKS(name, which)                                           \
  BENCHMARK_CAPTURE(BM_TavrenInflate, name, which)->Unit(benchmark::kMillisecond);       \
  BENCHMARK_CAPTURE(BM_TavrenInflatePieces, name, which)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(BM_ZlibInflate, name, which)->Unit(benchmark::kMillisecond);         \
  BENCHMARK_CAPTURE(BM_LibdeflateInflate, name, which)->Unit(benchmark::kMillisecond)
#else
#define TAVREN_INFLATE_BENCHMARKS(name, which)                                           \
  BENCHMARK_CAPTURE(BM_TavrenInflate, name, which)->Unit(benchmark::kMillisecond);       \
  BENCHMARK_CAPTURE(BM_TavrenInflatePieces, name, which)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(BM_ZlibInflate, name, which)->Unit(benchmark::kMillisecond)
#endif

TAVREN_INFLATE_BENCHMARKS(SheetXml, kSheetXml);
TAVREN_INFLATE_BENCHMARKS(WorkbookSheets, kWorkbookSheets);
BENCHMARK_CAPTURE(BM_TavrenCrc32, SheetXml, kSheetXml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZlibCrc32, SheetXml, kSheetXml)->Unit(benchmark::kMillisecond);
TAVREN_INFLATE_BENCHMARKS(EmptyFixedBlocks, kEmptyFixedBlocks);
TAVREN_INFLATE_BENCHMARKS(EmptyDynamicBlocks, kEmptyDynamicBlocks);

}  // namespace

BENCHMARK_MAIN();
