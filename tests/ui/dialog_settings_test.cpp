// The remembered settings: their text form, the recent-file list, the visibility rule and the file itself.
#include "ui/decisions/dialog_settings.h"
#include "ui/decisions/file_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// The text form is read field by field against damaged and hostile files.

namespace {

// Values at the edges of what the reader accepts: the last tab, the last column of three tables
// and the first column of the fourth, and a window left of the first monitor. The paths contain a
// semicolon, an equals sign, Polish letters, a network share and a set of two files.
DialogSettings everyField() {
  DialogSettings s;
  s.placement = WindowPlacementSetting{Rect{-1800, 40, -900, 700}, true, 192};
  s.recentFiles = {u"C:\\Users\\Anna\\Documents\\eksport-2024.xlsx", u"D:\\Zażółć\\a;b=c.xlsx",
                   u"\\\\serwer\\udział\\x.xlsx",
                   recentEntryOfSet({u"C:\\konto-pln.xlsx", u"C:\\konto-eur.xlsx"})};
  s.selectedTab = 6;  // "Otwarte pozycje", the last tab
  s.symbolSort = SortState{0, true};
  s.tradeSort = SortState{6, false};
  s.cashSort = SortState{3, true};
  s.openPositionSort = SortState{10, false};
  return s;
}

// An ASSERT leaves only this helper and not the calling test. It is needed before each optional is
// read, since reading an empty one is undefined.
void expectSame(const DialogSettings& a, const DialogSettings& b) {
  ASSERT_EQ(a.placement.has_value(), b.placement.has_value());
  if (a.placement) {
    EXPECT_EQ(a.placement->normal, b.placement->normal);
    EXPECT_EQ(a.placement->maximized, b.placement->maximized);
    EXPECT_EQ(a.placement->dpi, b.placement->dpi);
  }
  EXPECT_EQ(a.recentFiles, b.recentFiles);
  EXPECT_EQ(a.selectedTab, b.selectedTab);
  // The four sort states get the same check. A failure does not say which table it belongs to,
  // only the differing values.
  for (const auto& [x, y] : {std::pair{a.symbolSort, b.symbolSort},
                             std::pair{a.tradeSort, b.tradeSort}, std::pair{a.cashSort, b.cashSort},
                             std::pair{a.openPositionSort, b.openPositionSort}}) {
    ASSERT_EQ(x.has_value(), y.has_value());
    if (x) {
      EXPECT_EQ(x->column, y->column);
      EXPECT_EQ(x->ascending, y->ascending);
    }
  }
}

TEST(DialogSettings, EveryFieldComesBackAsItWasWritten) {
  const DialogSettings written = everyField();
  // Formatting and parsing are tested as a pair, so a change to the text form has to be made on
  // both sides.
  expectSame(parseDialogSettings(formatDialogSettings(written)), written);
  // Nothing remembered writes only the header and reads back as nothing.
  expectSame(parseDialogSettings(formatDialogSettings(DialogSettings{})), DialogSettings{});
}

// Whatever system or editor last saved the file: LF, CR LF, CR alone, or a mix.
TEST(DialogSettings, EveryLineEndAndUnknownKeysAreRead) {
  // With "\r" as the only line end the whole text is one line to a reader that splits at "\n", and
  // nothing would be found.
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    // The unknown key stands before the known ones, so a reader that stops at it would miss all of
    // them.
    const std::string lines[] = {"tavren-settings 1", "future=42", "tab=2",
                                 "window=10,20,810,620,1", "sort.cash=3,1"};
    std::string text;
    for (const std::string& line : lines) text += line + end;
    const DialogSettings s = parseDialogSettings(text);
    // Names the line end in words, as the raw characters would be invisible in a failure message.
    const std::string shown = end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF";
    EXPECT_EQ(s.selectedTab, 2) << shown;
    ASSERT_TRUE(s.placement) << shown;
    EXPECT_EQ(s.placement->normal, (Rect{10, 20, 810, 620})) << shown;
    EXPECT_TRUE(s.placement->maximized) << shown;
    EXPECT_EQ(s.placement->dpi, 0) << shown;  // written before the DPI was
    EXPECT_EQ(s.cashSort, (SortState{3, true})) << shown;
  }
  const DialogSettings mixed =
      parseDialogSettings("tab=2\rsort.cash=3,1\r\n\n\rtab=4\nrecent=C:\\a.xlsx");
  // The text holds two tab lines and the later one wins. It also has no header line, has empty
  // lines in the middle, and its last line has no line end; none of that may cost a field.
  EXPECT_EQ(mixed.selectedTab, 4);
  EXPECT_EQ(mixed.cashSort, (SortState{3, true}));
  EXPECT_EQ(mixed.recentFiles, (std::vector<std::u16string>{u"C:\\a.xlsx"}));
}

// Each damaged line costs its own field only: the good line after it still counts.
TEST(DialogSettings, ADamagedFieldIsIgnoredAndTheOthersAreKept) {
  // Fields that none of the damaged lines may disturb, both with values that differ from the
  // defaults tested below.
  const std::string good = "tab=3\nsort.cash=1,1\n";
  // A window line takes four edges, a flag of 0 or 1 and optionally a DPI, with no blanks, plus
  // signs or trailing characters. Numbers are tried just past their range, such as 2147483648, one
  // more than a 32-bit int holds. The strings with zero bytes are given a length, because a plain
  // literal would end at the first zero: "recent=" is 7 characters and the path after it 11, so
  // 18.
  const std::vector<std::string> damaged = {
      "",
      "window=",
      "window=1,2,3",
      "window=1,2,3,4,5,6",
      "window=10,10,5,50,0",          // right left of left
      "window=10,10,50,10,0",         // no height
      "window=a,b,c,d,0",
      "window=10,10,50,50,2",         // neither 0 nor 1
      "window=99999999999999999999,0,1,1,0",
      "window=-2000000,0,100,100,0",  // beyond every monitor
      "window= 10,10,50,50,0",
      "window=10,10,50,50,0x",
      "window=+10,10,50,50,0",
      "window=10,10,50,50,0,0",       // no DPI
      "window=10,10,50,50,0,100000",
      "window=10,10,50,50,0,96x",
      "window=10,10,50,50,0,96,1",
      "tab=-1",
      "tab=7",  // seven tabs: 0..6
      "tab=2147483648",
      "tab=",
      "tab=1e3",
      "sort.symbols=8,1",  // "Symbole" has columns 0..7
      "sort.trades=7,0",
      "sort.cash=4,1",
      "sort.cash=-1,1",
      "sort.open=11,1",  // "Otwarte pozycje" has columns 0..10
      "sort.trades=1",
      "sort.trades=1,1,1",
      "sort.trades=1,yes",
      "recent=",
      "recent=C:\\a\x01.xlsx",        // a control character
      "recent=C:\\\xff\xfe.xlsx",     // not UTF-8
      "recent=C:\\a\xed\xa0\x80.xlsx",  // an encoded surrogate
      std::string("recent=C:\\a\0b.xlsx", 18),
      "recent=" + std::string(40000, 'x'),
      "=",
      "==",
      "no equals sign at all",
      std::string(60000, '='),
      std::string("\0\0\0\0", 4),
  };
  for (const std::string& line : damaged) {
    const DialogSettings s = parseDialogSettings(line + "\n" + good);
    // Cut to 60 characters, as some of the lines are tens of thousands long.
    const std::string shown = line.substr(0, 60);
    EXPECT_EQ(s.selectedTab, 3) << shown;
    ASSERT_TRUE(s.cashSort) << shown;
    EXPECT_EQ(s.cashSort->column, 1) << shown;
    EXPECT_TRUE(s.cashSort->ascending) << shown;
    // A damaged line leaves its field empty instead of partly filled: "window=1,2,3" gives no
    // placement at all.
    EXPECT_FALSE(s.placement) << shown;
    EXPECT_FALSE(s.tradeSort) << shown;
    EXPECT_FALSE(s.symbolSort) << shown;
    EXPECT_FALSE(s.openPositionSort) << shown;
    EXPECT_TRUE(s.recentFiles.empty()) << shown;
  }
}

TEST(DialogSettings, EmptyBinaryAndHugeFilesGiveNothingOrTheFirstPart) {
  expectSame(parseDialogSettings(""), DialogSettings{});
  std::string noise;
  // A fixed seed gives the same bytes on each run and platform, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) noise.push_back(static_cast<char>(random()));
  const DialogSettings fromNoise = parseDialogSettings(noise);  // must not crash
  // The noise may by chance contain readable lines, so only the limit on the list is checked.
  EXPECT_LE(fromNoise.recentFiles.size(), kMaxRecentFiles);
  // Only the first 64 KiB are read: a field beyond them is not seen.
  const DialogSettings s = parseDialogSettings("tab=1\n" + std::string(70000, '#') + "\ntab=4\n");
  // The second tab line comes after more than 70000 bytes, past the limit of 65536. Had it been
  // read, the later line would have won and the result would be 4.
  EXPECT_EQ(s.selectedTab, 1);
}

TEST(DialogSettings, AtMostFiveRecentFilesAreReadAndADuplicateOnlyOnce) {
  std::string text;
  for (int i = 0; i < 9; ++i) text += "recent=C:\\f" + std::to_string(i) + ".xlsx\n";
  // Nine lines are offered and the surplus is dropped.
  EXPECT_EQ(parseDialogSettings(text).recentFiles.size(), 5u);
  const DialogSettings dup = parseDialogSettings("recent=C:\\A.xlsx\nrecent=c:\\a.XLSX\nrecent=C:\\b.xlsx\n");
  // Paths are compared without regard to case, and the spelling read first is kept.
  EXPECT_EQ(dup.recentFiles, (std::vector<std::u16string>{u"C:\\A.xlsx", u"C:\\b.xlsx"}));
}

TEST(RecentFiles, TheOpenedFileComesFirstWithoutDuplicatesAndFiveAtMost) {
  std::vector<std::u16string> list;
  for (const char16_t* path : {u"C:\\a.xlsx", u"C:\\b.xlsx", u"C:\\c.xlsx", u"C:\\d.xlsx",
                               u"C:\\e.xlsx", u"C:\\f.xlsx"}) {
    // Six files go into a list of five, newest first, so "a.xlsx" falls off the end.
    list = withRecentFile(list, path);
  }
  EXPECT_EQ(list, (std::vector<std::u16string>{u"C:\\f.xlsx", u"C:\\e.xlsx", u"C:\\d.xlsx",
                                               u"C:\\c.xlsx", u"C:\\b.xlsx"}));
  list = withRecentFile(list, u"c:\\D.XLSX");  // the same file, written otherwise
  // The entry moves to the front and takes the new spelling, while reading a settings file keeps
  // the first one. The other entries keep their order.
  EXPECT_EQ(list, (std::vector<std::u16string>{u"c:\\D.XLSX", u"C:\\f.xlsx", u"C:\\e.xlsx",
                                               u"C:\\c.xlsx", u"C:\\b.xlsx"}));
  // An empty path changes nothing; it must not push an entry out.
  EXPECT_EQ(withRecentFile(list, u""), list);
}

TEST(RememberedPlace, OnlyAWindowWhoseTitleBarAndSizeFitAWorkAreaIsPutBack) {
  const std::vector<Rect> one{{0, 0, 1920, 1040}};
  const std::vector<Rect> two{{0, 0, 1920, 1040}, {-1280, 0, 0, 1024}};
  const std::vector<Rect> small{{0, 0, 1280, 800}};
  const std::vector<Rect> none;
  struct Case {
    const char* name;
    Rect window;
    int savedDpi, dpi;
    // A reference to one of the vectors above, which therefore have to outlive the table of cases.
    const std::vector<Rect>& workAreas;
    std::optional<Rect> restored;
  };
  // Width and height are scaled by the new DPI over the saved one while left and top stay: from
  // 192 to 96, 1412 by 912 becomes 706 by 456, and from 96 to 144, 700 by 500 becomes 1050 by 750.
  // The fit is judged after scaling, so 522 + 706 = 1228 fits into 1280, but 900 + 706 = 1606 does
  // not. The title bar must lie within a single work area; two that cover it together are not
  // enough.
  const Case cases[] = {
      {"on the monitor", {100, 100, 800, 600}, 96, 96, one, Rect{100, 100, 800, 600}},
      {"on the second monitor", {-900, 100, -100, 600}, 96, 96, two, Rect{-900, 100, -100, 600}},
      {"that monitor gone", {-900, 100, -100, 600}, 96, 96, one, std::nullopt},
      {"the title bar partly off", {1830, 100, 2500, 600}, 96, 96, one, std::nullopt},
      {"across two monitors", {-100, 100, 600, 600}, 96, 96, two, std::nullopt},
      {"the title bar below the work area", {100, 1030, 800, 1500}, 96, 96, one, std::nullopt},
      {"the title bar above the screen", {100, -10, 800, 600}, 96, 96, one, std::nullopt},
      {"taller than the work area", {0, 0, 900, 1100}, 96, 96, one, std::nullopt},
      {"no width", {100, 100, 100, 600}, 96, 96, one, std::nullopt},
      {"no monitor", {100, 100, 800, 600}, 96, 96, none, std::nullopt},
      // Saved at 192 DPI on a large desktop, opened at 96 on a small one: half the size.
      {"192 to 96 dpi", {522, 215, 522 + 1412, 215 + 912}, 192, 96, small,
       Rect{522, 215, 522 + 706, 215 + 456}},
      {"the same pixels at 96 dpi", {522, 215, 522 + 1412, 215 + 912}, 96, 96, small, std::nullopt},
      {"96 to 192 dpi, too big then", {100, 100, 800, 600}, 96, 192, small, std::nullopt},
      {"96 to 144 dpi", {100, 100, 800, 600}, 96, 144, one, Rect{100, 100, 1150, 850}},
      {"192 to 96 dpi, still off to the right", {900, 215, 900 + 1412, 215 + 912}, 192, 96, small,
       std::nullopt},
  };
  for (const Case& c : cases) {
    // An empty Size means no minimum, so the scaled size is judged as it is.
    EXPECT_EQ(restoredWindowRect(c.window, c.savedDpi, c.dpi, Size{}, c.workAreas), c.restored)
        << c.name;
  }
}

// The system keeps a window at least at its minimum size, so the place is judged at that size.
TEST(RememberedPlace, ASizeBelowTheMinimumIsJudgedAtTheMinimum) {
  const std::vector<Rect> small{{0, 0, 1280, 800}};
  const Rect saved{522, 215, 522 + 1412, 215 + 912};
  // Scaling gives 706 by 456. The minimum height of 498 replaces 456, while the width is already
  // above 586 and stays.
  EXPECT_EQ(restoredWindowRect(saved, 192, 96, Size{586, 498}, small),
            (Rect{522, 215, 522 + 706, 215 + 498}));
  // With a minimum width of 800 the right edge would be 522 + 800 = 1322, beyond 1280, although
  // the scaled width of 706 would have fitted.
  EXPECT_EQ(restoredWindowRect(saved, 192, 96, Size{800, 498}, small), std::nullopt);
}

TEST(RememberedPlace, TheNearestWorkAreaIsTheOneOverlappedMostElseTheClosest) {
  const std::vector<Rect> two{{0, 0, 1920, 1040}, {-1280, 0, 0, 1024}};
  EXPECT_EQ(nearestWorkArea({-300, 100, 500, 600}, two), two[0]);  // 500 on, 300 off
  // 600 pixels of the width lie on the second area and 200 on the first, so the larger share
  // decides and not the order of the list.
  EXPECT_EQ(nearestWorkArea({-600, 100, 200, 600}, two), two[1]);
  // Without any overlap the distance decides: the window ends at -29000, and the area starting at
  // -1280 is nearer than the one starting at 0.
  EXPECT_EQ(nearestWorkArea({-30000, 200, -29000, 900}, two), two[1]);
  EXPECT_EQ(nearestWorkArea({5000, 200, 6000, 900}, two), two[0]);
  // No work areas at all give an empty result, which the caller has to handle.
  EXPECT_EQ(nearestWorkArea({0, 0, 10, 10}, std::vector<Rect>{}), std::nullopt);
}

// The index counts from 0 and the shown number from 1. In a Win32 menu a single ampersand makes
// the next character the access key, so one that belongs to the path must be doubled.
TEST(RecentFiles, MenuItemsAreNumberedAndShowTheirAmpersands) {
  EXPECT_EQ(recentFileMenuText(0, u"C:\\Dane\\eksport.xlsx"), u"&1 C:\\Dane\\eksport.xlsx");
  EXPECT_EQ(recentFileMenuText(4, u"D:\\A&B\\x.xlsx"), u"&5 D:\\A&&B\\x.xlsx");
}

// Gone files stay listed, greyed; the list ends with the item that empties it.
TEST(RecentFiles, TheMenuGreysGoneFilesAndEndsWithClearingTheList) {
  const std::vector<std::u16string> recent = {u"C:\\a.xlsx", u"C:\\gone.xlsx", u"C:\\b.xlsx"};
  // The check for existence is passed in, so the test needs no files on disk.
  const auto exists = [](std::u16string_view path) { return path != u"C:\\gone.xlsx"; };
  const std::vector<RecentMenuItem> items = recentFilesMenu(recent, exists);
  // Three files, the separator and the clearing item.
  ASSERT_EQ(items.size(), 5u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i].kind, RecentMenuKind::File);
    EXPECT_EQ(items[i].text, recentFileMenuText(i, recent[i]));
    // The item carries its index in the list, so a choice is resolved by number and not by parsing
    // the shown text.
    EXPECT_EQ(items[i].file, i);
    EXPECT_EQ(items[i].enabled, i != 1) << i;
  }
  EXPECT_EQ(items[3].kind, RecentMenuKind::Separator);
  EXPECT_EQ(items[4].kind, RecentMenuKind::ClearList);
  EXPECT_EQ(items[4].text, u"Wyczyść listę");
  EXPECT_TRUE(items[4].enabled);
  const std::vector<RecentMenuItem> none = recentFilesMenu({}, exists);
  // An empty list shows a single greyed item, without the separator or the item that clears.
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].kind, RecentMenuKind::NoFiles);
  EXPECT_EQ(none[0].text, u"Brak ostatnio otwartych plików");
  EXPECT_FALSE(none[0].enabled);
}

// A set of files is one entry, remembered as one line and shown as the file field shows it.
TEST(RecentFiles, ASetIsOneItemNamingItsFiles) {
  const std::vector<std::u16string> recent = {
      recentEntryOfSet({u"C:\\a\\konto-pln.xlsx", u"C:\\b&c\\konto-eur.xlsx"}), u"C:\\a.xlsx"};
  const auto exists = [](std::u16string_view) { return true; };
  const std::vector<RecentMenuItem> items = recentFilesMenu(recent, exists);
  ASSERT_EQ(items.size(), 4u);
  // The 1 is the access key and the 2 the number of files. Only file names are shown, so the
  // ampersand in the folder "b&c" does not appear.
  EXPECT_EQ(items[0].text, u"&1 2 pliki: konto-pln.xlsx; konto-eur.xlsx");
  EXPECT_EQ(items[1].text, u"&2 C:\\a.xlsx");
  const std::vector<std::u16string> read =
      parseDialogSettings(formatDialogSettings(DialogSettings{{}, recent, {}, {}, {}, {}, {}}))
          .recentFiles;
  // The set has to come back as one entry equal to the original, or opening it again would no
  // longer find its duplicate.
  EXPECT_EQ(read, recent);
  // The single file moves ahead and the set stays whole behind it.
  EXPECT_EQ(withRecentFile(read, recent[1]),
            (std::vector<std::u16string>{recent[1], recent[0]}));
}

class SettingsFileTest : public testing::Test {
 protected:
  // Each test gets a folder of its own with a random number in the name, so that test processes
  // running side by side do not normally meet.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("tavren-settings-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "settings.txt").u16string();
  }
  // Removes the folder with all it holds, including the folder that one test puts in the place of
  // the settings file.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Counts files and folders alike, directly inside the test folder only.
  std::size_t filesInFolder() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++count;
    return count;
  }

  std::filesystem::path folder_;
  std::u16string path_;
};

TEST_F(SettingsFileTest, AWrittenFileReadsBackAndReplacesTheOldOneWithoutATemporaryLeft) {
  // Writes a first file so that the next write has to replace an existing one.
  EXPECT_TRUE(writeDialogSettings(path_, DialogSettings{}));
  ASSERT_TRUE(writeDialogSettings(path_, everyField()));
  expectSame(readDialogSettings(path_), everyField());
  // The single entry is the settings file, so nothing used while writing is left beside it.
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(SettingsFileTest, AMissingOrUnreadableFileIsNothingAndAnUnwritableOneIsFalse) {
  // A file that does not exist gives default settings, the same result as on a first start.
  expectSame(readDialogSettings(path_), DialogSettings{});
  expectSame(readDialogSettings(u""), DialogSettings{});
  // A folder in the file's place can be neither read as settings nor replaced.
  std::filesystem::create_directories(std::filesystem::path(path_));
  expectSame(readDialogSettings(path_), DialogSettings{});
  // Failure is reported by the return value and not by an exception, which would end the test
  // here.
  EXPECT_FALSE(writeDialogSettings(path_, everyField()));
  // The one entry is the folder that stands in the file's place.
  EXPECT_EQ(filesInFolder(), 1u);  // no temporary file left behind
  // A missing parent folder is not created by writing; it has to exist beforehand.
  EXPECT_FALSE(writeDialogSettings((folder_ / "missing" / "settings.txt").u16string(), everyField()));
  EXPECT_FALSE(writeDialogSettings(u"", everyField()));
}

}  // namespace
