#pragma once
// The console's warning for an account that is not kept in PLN, or whose currency is unknown.
#include <string>

#include "statement/records.h"

// "Uwaga: rachunek w walucie EUR — …" with a line end, for standard error; for
// an unknown currency "Uwaga: nie rozpoznano waluty rachunku („Euro”) — …";
// empty for an account in PLN.
std::u16string currencyWarning(const Statement& statement);
