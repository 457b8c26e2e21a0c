// The column titles, starting widths and alignment of the open-position table.
#include "ui/open_position_columns.h"

namespace {

// Holds the constant table of column titles, starting widths and alignments and hands it out as a
// read-only span; numeric columns are right-aligned, texts and the opening date left-aligned.
constexpr ColumnAlign L = ColumnAlign::Left;
constexpr ColumnAlign R = ColumnAlign::Right;

constexpr ColumnSpec kOpenPositionColumns[] = {
    {u"Symbol", 80, L},
    {u"Typ", 50, L},
    {u"Wolumen", 70, R},
    {u"Otwarcie", 90, L},
    {u"Cena otwarcia", 90, R},
    {u"Cena rynkowa", 90, R},
    {u"Warto\u015b\u0107 zakupu", 100, R},
    {u"Warto\u015b\u0107 rynkowa", 100, R},
    {u"Prowizja", 80, R},
    {u"Swap", 70, R},
    {u"P/L brutto", 90, R},
};

// Adding or dropping an entry without changing the header's count stops the build here.
static_assert(std::size(kOpenPositionColumns) == kOpenPositionColumnCount);

}  // namespace

std::span<const ColumnSpec> openPositionColumns() { return kOpenPositionColumns; }
