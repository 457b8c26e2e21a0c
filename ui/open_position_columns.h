#pragma once
// The columns of "Otwarte pozycje": titles, starting widths in pixels and alignment.
#include <cstddef>
#include <span>

#include "ui/table_columns.h"

inline constexpr std::size_t kOpenPositionColumnCount = 11;

// In column order: Symbol, Typ, Wolumen, Otwarcie, Cena otwarcia, Cena rynkowa,
// Wartość zakupu, Wartość rynkowa, Prowizja, Swap, P/L brutto.
std::span<const ColumnSpec> openPositionColumns();
