#pragma once
// The dialog's tab control: its tabs made, and the selected tab's page shown.
#include "ui/dialog/dialog_state.h"

// The seven tabs, once at set-up.
void insertTabs(const MainDialog& dialog);

// The selected tab's page is shown, the other pages hidden.
void switchTab(MainDialog& dialog);
