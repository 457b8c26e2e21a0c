#pragma once
// "Rachunek", the record tables' last column, put in or taken out as the loaded portfolio has one account or more.
#include "ui/dialog/dialog_state.h"

// After a load: the record tables' columns as tableColumns gives them for
// the dialog's accounts, the lists' header changed to match.
void showAccountColumns(MainDialog& dialog);
