// Any byte string as a raw DEFLATE stream: the decoder must answer without
// reading outside the input, and a success must be a complete final block.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xlsx/inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string output;
  inflate(data, size, output);
  // A small limit exercises the bound: it must fail, not overrun.
  std::string limited;
  if (inflate(data, size, limited, 100) && limited.size() > 100) __builtin_trap();
  return 0;
}
