#pragma once
// What the status line says of a set of exports: different owners, and records that differed between exports.
#include <cstddef>
#include <string>

#include "statement/export_set.h"

// "Uwaga: eksporty różnych osób: Anna Nowak, Jan Kowalski." when the account
// blocks name more than one person (one return covers one person); else empty.
std::u16string differentOwnersWarning(const Portfolio& portfolio);

// "Rekordy o tym samym numerze różniły się w eksportach: 3 (liczą się nowsze)."
// empty when none differed.
std::u16string differingRecordsNote(const Portfolio& portfolio);
