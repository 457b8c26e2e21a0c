#pragma once
// The status line's texts: the report's figures, a load in progress, a failed load.
#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/report.h"
#include "statement/records.h"

inline constexpr std::u16string_view kNoDataStatus = u"Brak danych \u2014 otw\u00f3rz plik XLSX.";

// "Brak danych — otwórz plik XLSX." before the first report, else the key
// figures, preceded by `note` and a bar when there is one. Under a symbol
// filter the tax figure says that it covers the filtered trades only, since
// tax is owed per account and year. Money is in the account's currency; for
// an account not in PLN the tax figure is "—" unless its amounts were all
// converted to PLN (showsTaxFigures), followed after a bar by `ratesNote`
// (the rates' state, see ratesStatusText) or, without one, the reason
// (kForeignCurrencyTaxNote); in PLN by `ratesNote` where there is one (a set
// with accounts to convert). The note on the rows the import skipped
// (unreadableRowsNotes) ends the line, after a bar.
std::u16string statusText(const Report& report, const Statement& statement,
                          std::u16string_view note = {}, std::u16string_view ratesNote = {});

inline constexpr std::u16string_view kFilteredTaxLabel =
    u"Podatek (tylko filtrowane transakcje, nie ca\u0142y rachunek): ";

// "Wczytywanie… 45 %": the share of the import done, clamped to 0..100.
std::u16string loadingStatusText(int percent);

// "Eksport CSV… 45 %": the share of the table written, clamped to 0..100.
std::u16string exportingStatusText(int percent);

// After an export: "Zapisano 260 wierszy: transakcje.csv", the row count in
// its Polish plural form ("1 wiersz", "2 wiersze", "5 wierszy"), then the
// written file's name.
std::u16string exportedStatusText(std::size_t rows, std::u16string_view path);

// Two notes said before the figures, each shown only when it says something:
// "a   |   b", "a", "b" or nothing.
std::u16string joinedStatusNotes(std::u16string_view first, std::u16string_view second);

// The import's error, a space and the failed file's name in parentheses:
// "Nie można otworzyć pliku XLSX. (wyciąg.csv)".
std::u16string failedLoadStatusText(std::u16string_view error, std::u16string_view path);

// The last part of a Windows or POSIX path: after its last '\\', '/' or drive colon.
std::u16string_view fileNameOfPath(std::u16string_view path);
