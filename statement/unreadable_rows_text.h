#pragma once
// The user's note on the data rows that could not be read: the console's warning and the status line's end.
#include <string>
#include <string_view>

#include "statement/records.h"

// One sheet's note, Polish numbers agreeing with the count:
// "Uwaga: 3 wiersze arkusza "CLOSED POSITION HISTORY" mają nieczytelną datę
// lub kwotę (pierwszy: wiersz 14); pominięto je." A long sheet name is cut to
// its first 40 characters and "…"; control characters in it become spaces, so
// that the note stays one line.
std::u16string unreadableRowsNote(const UnreadableRows& rows);

// The notes of every sheet with such rows, in the statement's order, joined
// by `separator`; empty when every data row was read.
std::u16string unreadableRowsNotes(const Statement& statement, std::u16string_view separator);
