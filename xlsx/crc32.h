#pragma once
// CRC-32 of the ZIP format (reflected polynomial 0xEDB88320), by table slicing.
#include <cstddef>
#include <cstdint>

// Continues `crc` over `length` more bytes; start with 0. Feeding data in
// pieces gives the same result as feeding it whole.
std::uint32_t updateCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t length);
