// Fills "Otwarte pozycje": the export's open positions under the symbol filter.
#include <string>
#include <vector>

#include "ui/main_dialog.h"
#include "ui/open_position_rows.h"
#include "ui/open_position_sort.h"
#include "ui/table_views.h"
#include "ui/window_text.h"

// The year choice does not apply: the positions are what the account holds today.
void MainDialog::fillOpenPositions() {
  const std::vector<OpenPosition> shown =
      shownOpenPositions(statement.openPositions, windowText(symbolEdit));
  openPositionRows = buildOpenPositionRows(shown, openPositionSort, statement.currency);
  showFormattedRows(*this, openList, TableId::OpenPositions, openPositionRows, openPositionSort);
}
