#pragma once
// The dividends-by-country list under the years of "Podatek PL".
#include "ui/dialog/dialog_state.h"

// From the report's tax estimate, writing only the cells that changed.
void fillDividendCountries(MainDialog& dialog);
