// Maps the reader's faults onto the two texts the user is shown.
#include "statement/read_fault_text.h"

namespace {

constexpr std::u16string_view kCannotOpenText = u"Nie można otworzyć pliku XLSX.";
constexpr std::u16string_view kNoDataText = u"Brak danych — sprawdź czy to poprawny eksport QVM.";

}  // namespace

// The views point at string literals, which live as long as the program, so callers may keep them.
std::u16string_view readFaultText(ReadFault fault) {
  switch (fault) {
    case ReadFault::None: return {};
    case ReadFault::NoStatementData: return kNoDataText;
    // The faults are listed without a `default`, so that a compiler warning on unhandled
    // enumerators can point out a newly added one. Until it gets a case, it too falls through to
    // the cannot-open text.
    case ReadFault::UnreadableFile:
    case ReadFault::NotAnArchive:
    case ReadFault::TruncatedArchive:
    case ReadFault::OverlappingEntries:
    case ReadFault::UnsupportedMethod:
    case ReadFault::DamagedData:
    case ReadFault::CrcMismatch:
    case ReadFault::OverBudget:
    case ReadFault::OutOfMemory:
    case ReadFault::NotAWorkbook:
    case ReadFault::MissingSheet:
    case ReadFault::Stopped: break;
  }
  return kCannotOpenText;
}

std::u16string statementError(const Statement& statement) { return std::u16string(readFaultText(statement.fault)); }
