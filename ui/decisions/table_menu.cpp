// The items of the tables' context menu.
#include "ui/decisions/table_menu.h"

// Builds the same three items in the same order for every table, varying only the key named by the
// first; the texts are views of string literals, so they outlive the returned vector.
std::vector<TableMenuItem> tableMenuItems(TableId table) {
  const std::u16string_view copySelected = table == TableId::Symbols
                                               ? u"Kopiuj zaznaczone\tCtrl+C"
                                               : u"Kopiuj zaznaczone\tDbl-click";
  return {
      {copySelected, TableMenuCommand::CopySelected},
      {u"Kopiuj wszystkie", TableMenuCommand::CopyAll},
      {u"Kopiuj z nag\u0142\u00f3wkami\tCtrl+Shift+C", TableMenuCommand::CopyWithTitles},
  };
}
