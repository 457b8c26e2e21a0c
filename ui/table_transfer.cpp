// Clipboard copy and CSV export: the cells are read back from the list view,
// so both carry exactly the texts the table shows.
#include "ui/table_transfer.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ui/main_dialog.h"
#include "ui/shell_file_dialogs.h"
#include "ui/tab_pages.h"
#include "ui/table_export.h"
#include "ui/window_text.h"
#include "ui/year_list.h"

namespace {

// Bytes are handed to the file in pieces of about this size while the rows are read.
constexpr std::size_t kWriteChunk = 1 << 16;

// Gives row indexes in ascending shown order, either every row or the selected ones; the result is
// empty when nothing is selected.
std::vector<int> rowsToCopy(HWND list, bool all) {
  std::vector<int> rows;
  const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  if (all) {
    for (int row = 0; row < count; ++row) rows.push_back(row);
    return rows;
  }
  // The search begins after the given row, so -1 includes row 0 and passing the last hit moves on
  // to the next; a negative answer ends it.
  for (LRESULT row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
       row >= 0;
       row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)) {
    rows.push_back(static_cast<int>(row));
  }
  return rows;
}

// The memory belongs to the clipboard once SetClipboardData took it.
void putOnClipboard(HWND owner, const std::u16string& text) {
  if (!OpenClipboard(owner)) return;
  // Emptying also makes `owner` the clipboard's owner, which has to happen before data is set.
  EmptyClipboard();
  // CF_UNICODETEXT needs the closing null, so it is counted too: 3 characters take 8 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      std::memcpy(target, text.c_str(), bytes);
      GlobalUnlock(memory);
      // Only a refused block is still ours to free.
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

// An empty buffer counts as written; a short write is a failure.
bool writeBytes(std::FILE* file, const std::string& bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

bool writeTableCsv(HWND list, const std::u16string& path) {
  std::FILE* file = _wfopen(asWide(path), L"wb");
  if (file == nullptr) return false;
  const std::vector<std::u16string> titles = listColumnTitles(list);
  const int columns = static_cast<int>(titles.size());
  // The mark goes into the buffer once, ahead of the titles, so it becomes the first bytes of the
  // file.
  std::string bytes(kUtf8ByteOrderMark);
  appendCsvTitleLine(bytes, titles);
  bool written = true;
  const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  for (int row = 0; row < count && written; ++row) {
    appendCsvRowLine(bytes, listRowCells(list, row, columns), titles.size());
    // Keeps the buffer near 65,536 bytes however many rows there are; a failed write also ends the
    // loop.
    if (bytes.size() >= kWriteChunk) {
      written = writeBytes(file, bytes);
      bytes.clear();
    }
  }
  // The last piece, usually below the chunk size, is still in the buffer here.
  written = written && writeBytes(file, bytes);
  written = written && std::fflush(file) == 0 && std::ferror(file) == 0;
  // Closes even after a failed write: the handle must be released before the file can be removed,
  // and closing can itself fail.
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  _wremove(asWide(path));
  return false;
}

void MainDialog::copyRows(HWND list, bool all) {
  const int columns = listColumnCount(list);
  std::u16string text;
  for (int row : rowsToCopy(list, all)) appendClipboardLine(text, listRowCells(list, row, columns));
  if (text.empty()) return;  // nothing selected, or no columns: the clipboard stays
  putOnClipboard(hwnd, text);
}

// Gives null both for a tab without a table and for a table that has no case here, such as
// OpenPositions.
HWND MainDialog::exportTable() const {
  const std::optional<TableId> table = exportTableOfTab(currentTab);
  if (!table) return nullptr;
  switch (*table) {
    case TableId::Summary: return summaryList;
    case TableId::Symbols: return symbolList;
    case TableId::Trades: return tradeList;
    case TableId::CashFlows: return cashList;
    case TableId::Tax: return taxList;
  }
  return nullptr;
}

void MainDialog::exportCsv() {
  const HWND list = exportTable();
  if (list == nullptr) {
    MessageBoxW(hwnd, L"Wykres nie obs\u0142uguje eksportu CSV.\nPrze\u0142\u0105cz na zak\u0142adk\u0119 z tabel\u0105.",
                L"tavren", MB_ICONINFORMATION);
    return;
  }
  // With no year selected this is CB_ERR (-1), which is passed on to yearOfItem.
  const int selected = static_cast<int>(SendMessageW(yearCombo, CB_GETCURSEL, 0, 0));
  const std::int32_t year = yearOfItem(selected, comboItemText(yearCombo, selected));
  // Asks with the same tab as exportTable did, so the suggested name and the exported list belong
  // together.
  const std::optional<TableId> table = exportTableOfTab(currentTab);
  const std::u16string path =
      askSavePath(hwnd, table ? suggestedExportName(*table, year) : std::u16string());
  // An empty path ends the export without a message.
  if (path.empty()) return;
  if (!writeTableCsv(list, path)) {
    MessageBoxW(hwnd, L"Nie mo\u017cna zapisa\u0107 pliku CSV.", L"tavren", MB_ICONERROR);
  }
}
