// Groups the exports by account and joins each account's records by their numbers, the newer export winning.
#include "statement/export_set.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

CalendarDate dateOf(const ClosedPosition& position) { return {position.year, position.month, position.day}; }
CalendarDate dateOf(const CashOperation& operation) { return {operation.year, operation.month, operation.day}; }

// Only ever moves `latest` forward and leaves it alone for an empty list, so calls over several
// lists in turn give the latest date of them all.
template <typename Record>
void widenToLatest(CalendarDate& latest, const std::vector<Record>& records) {
  for (const Record& record : records) {
    if (isBefore(latest, dateOf(record))) latest = dateOf(record);
  }
}

// The net result, the number and the account are left out: the import derives the net from the
// three amounts compared here, and joinRecords calls this only for records found under one number.
// Amounts must match exactly.
bool sameContents(const ClosedPosition& a, const ClosedPosition& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.symbol == b.symbol &&
         a.type == b.type && a.grossPnl == b.grossPnl && a.commission == b.commission &&
         a.swap == b.swap;
}

bool sameContents(const CashOperation& a, const CashOperation& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.type == b.type &&
         a.symbol == b.symbol && a.amount == b.amount;
}

// One file of an account: its place in the set, how new it is among the
// account's files (0 the oldest) and its statement.
struct AccountFile {
  // Tells the files of an account apart. The vector of files is copied and sorted on the way, so a
  // file is recognised by this and not by its place in such a vector.
  std::size_t index = 0;
  std::size_t newness = 0;
  // Not owned: it points into the `files` vector of joinExports, which must not grow or shrink
  // while these are in use. The join moves records out through it.
  Statement* statement = nullptr;
};

// `records` must not be empty, since the first one is the starting value. The whole list is
// searched, so the result does not rest on the records standing in time order.
template <typename Record>
CalendarDate earliestDate(const std::vector<Record>& records) {
  CalendarDate earliest = dateOf(records.front());
  for (const Record& record : records) {
    if (isBefore(dateOf(record), earliest)) earliest = dateOf(record);
  }
  return earliest;
}

// Exports of one account cover periods that overlap or follow each other;
// each one holds every record of its period in time order. Taking the files
// by the first date they cover (the longer first of two that start alike),
// each adds only records later than those before it, appended after them:
// the order of one export of the whole.
template <typename Record>
std::vector<const AccountFile*> byFirstRecord(const std::vector<AccountFile>& files,
                                              std::vector<Record> Statement::*records) {
  struct Start {
    const AccountFile* file;
    CalendarDate date;
    std::size_t count;
  };
  std::vector<Start> starts;
  for (const AccountFile& file : files) {
    const std::vector<Record>& held = file.statement->*records;
    // A file without records of this kind is left out here, which also keeps the precondition of
    // earliestDate.
    if (!held.empty()) starts.push_back({&file, earliestDate(held), held.size()});
  }
  // Files equal in both date and count keep the order given. With starts of 1 March (10 records),
  // 1 January (5) and 1 January (20), the order becomes the 20, the 5, then the 10.
  std::stable_sort(starts.begin(), starts.end(), [](const Start& a, const Start& b) {
    if (isBefore(a.date, b.date)) return true;
    if (isBefore(b.date, a.date)) return false;
    return a.count > b.count;
  });
  std::vector<const AccountFile*> order;
  for (const Start& start : starts) order.push_back(start.file);
  return order;
}

// Walks the files in the order of byFirstRecord, moves each record to the end of `joined` and
// looks numbers up in a map to drop those another file already brought. `differing` is added to,
// never reset, so one counter can serve several kinds of record.
template <typename Record>
std::vector<Record> joinRecords(const std::vector<AccountFile>& files, std::vector<Record> Statement::*records,
                                std::int32_t account, std::size_t& differing) {
  std::size_t total = 0;
  for (const AccountFile& file : files) total += (file.statement->*records).size();
  std::vector<Record> joined;
  joined.reserve(total);
  std::unordered_map<std::int64_t, std::size_t> placeOfNumber;
  placeOfNumber.reserve(total);
  // Per joined record: the file it was first found in, and how new the file
  // is whose contents it holds.
  std::vector<std::size_t> fileOfPlace;
  std::vector<std::size_t> newnessOfPlace;
  std::vector<bool> differed;
  fileOfPlace.reserve(total);
  newnessOfPlace.reserve(total);
  for (const AccountFile* file : byFirstRecord(files, records)) {
    for (Record& record : file->statement->*records) {
      // Set before the record is compared or moved, so a record that replaces a joined one carries
      // the account as well; sameContents does not look at it.
      record.account = account;
      if (record.numbered) {
        // The current size is the place the record takes if it is appended below. An existing
        // entry is left untouched, so a number keeps leading to the first place it was given.
        const auto [it, inserted] = placeOfNumber.try_emplace(record.number, joined.size());
        // A number twice in one export is two records, as the export lists them.
        if (!inserted && fileOfPlace[it->second] != file->index) {
          const std::size_t place = it->second;
          if (!sameContents(joined[place], record)) {
            // Counts numbers, not occurrences: a number whose record differs in two further files
            // still adds one.
            if (!differed[place]) ++differing;
            differed[place] = true;
            if (file->newness > newnessOfPlace[place]) {
              joined[place] = std::move(record);
              newnessOfPlace[place] = file->newness;
            }
          }
          continue;
        }
      }
      // Reached by records without a number, by new numbers and by repeats within one file. The
      // four vectors share one index, so every append to `joined` needs its three companions.
      joined.push_back(std::move(record));
      fileOfPlace.push_back(file->index);
      newnessOfPlace.push_back(file->newness);
      differed.push_back(false);
    }
  }
  return joined;
}

// Newer by the export date; of two with the same date, the one given later.
std::vector<AccountFile> rankByNewness(std::vector<AccountFile> files) {
  // The ranks come from a sorted copy, so `files` itself keeps the order given. Export dates of 5
  // March, 1 March and 5 March give the newness 1, 0 and 2.
  std::vector<AccountFile> byAge = files;
  std::stable_sort(byAge.begin(), byAge.end(), [](const AccountFile& a, const AccountFile& b) {
    return isBefore(exportDateOf(*a.statement), exportDateOf(*b.statement));
  });
  for (std::size_t rank = 0; rank < byAge.size(); ++rank) {
    for (AccountFile& file : files) {
      if (file.index == byAge[rank].index) file.newness = rank;
    }
  }
  return files;
}

template <typename Record>
void markAccount(std::vector<Record>& records, std::int32_t account) {
  for (Record& record : records) record.account = account;
}

// `files` must hold at least one file. The statements they point to are emptied by moving, so each
// file can be joined only once.
PortfolioAccount joinAccount(std::vector<AccountFile> files, std::int32_t account) {
  PortfolioAccount joined;
  // A single file skips the join: its records keep their order and any repeated numbers, and
  // `differing` stays 0.
  if (files.size() == 1) {
    joined.statement = std::move(*files.front().statement);
    markAccount(joined.statement.closedPositions, account);
    markAccount(joined.statement.cashOperations, account);
    markAccount(joined.statement.openPositions, account);
    return joined;
  }
  files = rankByNewness(std::move(files));
  std::vector<ClosedPosition> closed =
      joinRecords(files, &Statement::closedPositions, account, joined.differing);
  std::vector<CashOperation> cash = joinRecords(files, &Statement::cashOperations, account, joined.differing);
  std::vector<UnreadableRows> unreadable;
  // The ranks are distinct, so exactly one file has the highest and the strict comparison below
  // finds it from any starting file.
  const AccountFile* newest = &files.front();
  for (const AccountFile& file : files) {
    if (file.newness > newest->newness) newest = &file;
    for (const UnreadableRows& rows : file.statement->unreadableRows) unreadable.push_back(rows);
  }
  // This assignment replaces the whole statement, its record lists included, so the joined lists
  // must be put in after it. The unreadable rows were copied beforehand because this move takes
  // the newest file's own.
  joined.statement = std::move(*newest->statement);
  joined.statement.closedPositions = std::move(closed);
  joined.statement.cashOperations = std::move(cash);
  joined.statement.unreadableRows = std::move(unreadable);
  markAccount(joined.statement.openPositions, account);
  return joined;
}

// Two files that both lack an account number fall into one account only when their file names are
// equal, whatever their folders.
std::u16string accountKeyOf(const ExportFile& file) {
  return file.statement.accountNumber.empty() ? fileNameOf(file.path) : file.statement.accountNumber;
}

void noteOwner(std::vector<std::u16string>& owners, const std::u16string& owner) {
  if (owner.empty() || std::find(owners.begin(), owners.end(), owner) != owners.end()) return;
  owners.push_back(owner);
}

// Dates have no finer step than a day, so records of the same day count as equal and the stable
// algorithms below leave them in their order.
bool isEarlier(const ClosedPosition& a, const ClosedPosition& b) { return isBefore(dateOf(a), dateOf(b)); }
bool isEarlier(const CashOperation& a, const CashOperation& b) { return isBefore(dateOf(a), dateOf(b)); }

// Each account's records already stand in time order (the joined ones are put
// in it), so merging the accounts' runs gives what a stable sort gives, in
// linear time; records out of order anywhere fall back to that sort.
template <typename Record>
void orderByDate(std::vector<Record>& records, const std::vector<std::size_t>& runStarts) {
  const auto earlier = [](const Record& a, const Record& b) { return isEarlier(a, b); };
  const auto at = [&records](std::size_t index) { return records.begin() + static_cast<std::ptrdiff_t>(index); };
  if (!std::is_sorted(records.begin(), records.end(), earlier)) {
    bool runsSorted = true;
    for (std::size_t run = 0; run < runStarts.size() && runsSorted; ++run) {
      const std::size_t end = run + 1 < runStarts.size() ? runStarts[run + 1] : records.size();
      runsSorted = std::is_sorted(at(runStarts[run]), at(end), earlier);
    }
    if (!runsSorted) {
      std::stable_sort(records.begin(), records.end(), earlier);
      return;
    }
    // Before each step everything ahead of the run is already in order. With starts 0, 3, 5 and 8
    // records, it merges 0-2 with 3-4, then 0-4 with 5-7. On equal dates the earlier account's
    // records come first.
    for (std::size_t run = 1; run < runStarts.size(); ++run) {
      const std::size_t end = run + 1 < runStarts.size() ? runStarts[run + 1] : records.size();
      std::inplace_merge(records.begin(), at(runStarts[run]), at(end), earlier);
    }
  }
}

}  // namespace

CalendarDate exportDateOf(const Statement& statement) {
  if (statement.exportYear != 0) return {statement.exportYear, statement.exportMonth, statement.exportDay};
  CalendarDate latest{};
  widenToLatest(latest, statement.closedPositions);
  widenToLatest(latest, statement.cashOperations);
  return latest;
}

std::u16string fileNameOf(const std::u16string& path) {
  const std::size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

Portfolio joinExports(std::vector<ExportFile> files) {
  Portfolio portfolio;
  std::vector<std::u16string> keys;
  std::vector<std::vector<AccountFile>> filesOfAccount;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Skipped before the key and the owner are taken, so a file that did not load creates no
    // account and adds no name to the owners.
    if (!isLoaded(files[i].statement)) continue;
    const std::u16string key = accountKeyOf(files[i]);
    noteOwner(portfolio.owners, files[i].statement.owner);
    // A key not found gives keys.size(), the place the new account is about to take. `keys` and
    // `filesOfAccount` grow together, and the same number later becomes the account's place in the
    // portfolio.
    const auto account = static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    if (account == keys.size()) {
      keys.push_back(key);
      filesOfAccount.emplace_back();
    }
    filesOfAccount[account].push_back({i, 0, &files[i].statement});
  }
  for (std::size_t account = 0; account < keys.size(); ++account) {
    // Passes a copy of the file list, which is read again below for the paths; the join moves only
    // statements, so the paths are still there.
    PortfolioAccount joined = joinAccount(filesOfAccount[account], static_cast<std::int32_t>(account));
    joined.name = keys[account];
    for (const AccountFile& file : filesOfAccount[account]) joined.paths.push_back(files[file.index].path);
    portfolio.differing += joined.differing;
    portfolio.accounts.push_back(std::move(joined));
  }
  return portfolio;
}

Statement combinedStatement(const Portfolio& portfolio) {
  if (portfolio.accounts.empty()) return Statement{};
  if (portfolio.accounts.size() == 1) return portfolio.accounts.front().statement;
  Statement combined;
  combined.currency = portfolio.accounts.front().statement.currency;
  // Starts false so that the "or" in the loop turns it true only when some account's open
  // positions were read.
  combined.openPositionsRead = false;
  CalendarDate newest{};
  std::vector<std::size_t> closedRuns;
  std::vector<std::size_t> cashRuns;
  std::size_t closedCount = 0;
  std::size_t cashCount = 0;
  for (const PortfolioAccount& account : portfolio.accounts) {
    closedCount += account.statement.closedPositions.size();
    cashCount += account.statement.cashOperations.size();
  }
  combined.closedPositions.reserve(closedCount);
  combined.cashOperations.reserve(cashCount);
  for (const PortfolioAccount& account : portfolio.accounts) {
    const Statement& statement = account.statement;
    // Noted before the records are appended, so it is the place where this account's run begins,
    // as orderByDate needs.
    closedRuns.push_back(combined.closedPositions.size());
    cashRuns.push_back(combined.cashOperations.size());
    combined.closedPositions.insert(combined.closedPositions.end(), statement.closedPositions.begin(),
                                    statement.closedPositions.end());
    combined.cashOperations.insert(combined.cashOperations.end(), statement.cashOperations.begin(),
                                   statement.cashOperations.end());
    combined.openPositions.insert(combined.openPositions.end(), statement.openPositions.begin(),
                                  statement.openPositions.end());
    combined.unreadableRows.insert(combined.unreadableRows.end(), statement.unreadableRows.begin(),
                                   statement.unreadableRows.end());
    combined.openPositionsRead = combined.openPositionsRead || statement.openPositionsRead;
    if (combined.openPositionsMissingColumn.empty())
      combined.openPositionsMissingColumn = statement.openPositionsMissingColumn;
    // Once cleared it is never filled again: PLN, EUR, PLN ends empty, although the last account
    // matches the first.
    if (statement.currency != combined.currency) combined.currency.clear();
    combined.balance += statement.balance;
    combined.equity += statement.equity;
    if (isLoaded(statement)) combined.fault = ReadFault::None;
    const CalendarDate date = exportDateOf(statement);
    if (isBefore(newest, date)) newest = date;
  }
  // The sums were added up regardless of currency, so without a common one they mean nothing and
  // are dropped.
  if (combined.currency.empty()) combined.balance = combined.equity = 0;
  combined.exportYear = newest.year;
  combined.exportMonth = newest.month;
  combined.exportDay = newest.day;
  orderByDate(combined.closedPositions, closedRuns);
  orderByDate(combined.cashOperations, cashRuns);
  return combined;
}

bool showsAccountColumn(const Portfolio& portfolio) { return portfolio.accounts.size() > 1; }

std::u16string accountNameOf(const Portfolio& portfolio, std::int32_t account) {
  // A negative account is ruled out before the cast to an unsigned type.
  if (account < 0 || static_cast<std::size_t>(account) >= portfolio.accounts.size()) return {};
  return portfolio.accounts[static_cast<std::size_t>(account)].name;
}
