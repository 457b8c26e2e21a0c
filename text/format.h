#pragma once
// The text forms of money, dates and returns shown to the user: pure functions, free of the locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The home currency's unit, which formatMoney writes.
inline constexpr std::u16string_view kZloty = u"z\u0142";

// Amounts beyond 10^15 zł in exponent form ("1,00e+308 zł").
std::u16string formatMoney(double value);
std::u16string formatDate(std::int32_t year, std::int32_t month, std::int32_t day);
// The same text appended to `out`, for writers that reuse one buffer.
void appendDate(std::u16string& out, std::int32_t year, std::int32_t month, std::int32_t day);
std::u16string formatPercent(double fraction);
// "%.2f" with a decimal comma; beyond 10^15 the shortest exponent form that
// reads back to the same value ("1e+308").
std::u16string formatAmountField(double value);

// The leading number of the text, with a decimal comma or point ("1234,50"),
// also with its whole part in groups of three digits as formatMoney writes it
// ("54 000,50 zł", with a space, no-break space or narrow no-break space between
// the groups). The rest of the text is ignored. No number, or one that is not
// finite ("inf", "nan", "1e309"), gives 0.
double parseAmount(std::u16string_view text);

// The same reading, telling "no number" apart: nothing when the text has no
// leading number or its number is not finite.
std::optional<double> readAmount(std::u16string_view text);

// An amount that a sheet holds as text: the text, less the white space (also
// no-break spaces) around it, must be wholly such a number (a sign, the whole
// part plain or in groups, a decimal comma or point, an exponent), read as
// readAmount reads it. Nothing for any other text ("867,41 zł", "1.234,50",
// "0x10", "inf"), an empty one, or a number beyond the range of a double.
std::optional<double> readWholeAmount(std::u16string_view text);
