// The file set's field text and tooltip, its recent-list entry, and how it grows and shrinks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/decisions/file_set.h"

namespace {

// Checks what is done with a FileSet, an ordered list of paths: showing it as text, growing and
// shrinking it, and keeping it as a single string in the recent list. The expected values are
// written out by hand, and setOf makes larger sets where only the count matters.
FileSet setOf(std::size_t count) {
  FileSet files;
  for (std::size_t i = 0; i < count; ++i) {
    // The letter starts again after 26 files and the run of x grows by one, so the paths differ:
    // file 0 is ka.xlsx, file 27 is kbx.xlsx.
    files.push_back(u"C:\\konta\\k" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                    std::u16string(i / 26, u'x') + u".xlsx");
  }
  return files;
}

TEST(FileSetText, OneFileShowsItsPathAndSeveralTheirCountAndNames) {
  EXPECT_EQ(fileSetText({}), u"");
  EXPECT_EQ(fileSetText({u"C:\\Users\\Ala\\konto.xlsx"}), u"C:\\Users\\Ala\\konto.xlsx");
  EXPECT_EQ(fileSetText({u"C:\\a\\konto-pln.xlsx", u"D:/b/konto-eur.xlsx",
                         u"C:\\a\\2019-2021.xlsx"}),
            u"3 pliki: konto-pln.xlsx; konto-eur.xlsx; 2019-2021.xlsx");
}

TEST(FileSetText, TheCountTakesItsPolishForm) {
  // Counts ending in 2 to 4 take pliki, except those ending in 12 to 14: 22 and 104 take it, 12
  // and 112 do not.
  const struct {
    std::size_t count;
    std::u16string start;
  } cases[] = {
      {2, u"2 pliki: "},   {4, u"4 pliki: "},   {5, u"5 plik\u00f3w: "}, {11, u"11 plik\u00f3w: "},
      {12, u"12 plik\u00f3w: "}, {14, u"14 plik\u00f3w: "}, {21, u"21 plik\u00f3w: "},
      {22, u"22 pliki: "}, {104, u"104 pliki: "}, {112, u"112 plik\u00f3w: "},
  };
  for (const auto& c : cases) {
    const std::u16string text = fileSetText(setOf(c.count));
    EXPECT_EQ(text.substr(0, c.start.size()), c.start) << c.count;
  }
}

TEST(FileSetTooltip, EveryPathInFullOnItsOwnLine) {
  EXPECT_EQ(fileSetTooltip({u"C:\\a\\x.xlsx", u"D:\\b c\\y.xlsx"}),
            u"C:\\a\\x.xlsx\r\nD:\\b c\\y.xlsx");
  EXPECT_EQ(fileSetTooltip({u"C:\\a\\x.xlsx"}), u"C:\\a\\x.xlsx");
  EXPECT_EQ(fileSetTooltip({}), u"");
}

TEST(FileSetChanges, AddingKeepsEachFileOnceInItsFirstPlace) {
  const FileSet set = {u"C:\\a.xlsx", u"C:\\b.xlsx"};
  // Letter case does not count: B.XLSX is already there, c.xlsx is new, the empty path is dropped,
  // and the last one repeats c.xlsx, whose first spelling stays.
  EXPECT_EQ(withAddedFiles(set, {u"C:\\B.XLSX", u"C:\\c.xlsx", u"", u"c:\\C.xlsx"}),
            (FileSet{u"C:\\a.xlsx", u"C:\\b.xlsx", u"C:\\c.xlsx"}));
  EXPECT_EQ(distinctFiles({u"C:\\a.xlsx", u"C:\\A.xlsx", u""}), (FileSet{u"C:\\a.xlsx"}));
}

TEST(FileSetChanges, RemovingTakesOutOnlyThatPlace) {
  const FileSet set = {u"C:\\a.xlsx", u"C:\\b.xlsx", u"C:\\c.xlsx"};
  EXPECT_EQ(withoutFile(set, 1), (FileSet{u"C:\\a.xlsx", u"C:\\c.xlsx"}));
  EXPECT_EQ(withoutFile(set, 0), (FileSet{u"C:\\b.xlsx", u"C:\\c.xlsx"}));
  // An index past the last file leaves the set unchanged.
  EXPECT_EQ(withoutFile(set, 3), set);
}

TEST(RecentSetEntry, ASetRoundTripsAndAOneFileEntryIsThePath) {
  const FileSet set = {u"C:\\Zażółć\\a;b=c.xlsx", u"D:\\x.xlsx"};
  // A semicolon and an equals sign may occur in a file name, so neither can separate the paths of
  // an entry.
  EXPECT_EQ(fileSetOfRecentEntry(recentEntryOfSet(set)), set);
  EXPECT_EQ(recentEntryOfSet({u"C:\\a.xlsx"}), u"C:\\a.xlsx");
  // As older settings kept it: one path.
  EXPECT_EQ(fileSetOfRecentEntry(u"C:\\a.xlsx"), (FileSet{u"C:\\a.xlsx"}));
  // A damaged entry loses its empty and repeated parts only.
  EXPECT_EQ(fileSetOfRecentEntry(u"|C:\\a.xlsx||c:\\A.XLSX|D:\\b.xlsx|"),
            (FileSet{u"C:\\a.xlsx", u"D:\\b.xlsx"}));
  EXPECT_TRUE(fileSetOfRecentEntry(u"").empty());
}

TEST(RemoveFileMenu, NamesTheFileWithItsAmpersandsShown) {
  EXPECT_EQ(removeFileMenuText(u"C:\\a&b\\konto-eur.xlsx"), u"Usu\u0144 z zestawu: konto-eur.xlsx");
  // A menu takes a single & as the mark of the access key, so it is doubled to be shown.
  EXPECT_EQ(removeFileMenuText(u"C:\\x\\R&D.xlsx"), u"Usu\u0144 z zestawu: R&&D.xlsx");
}

}  // namespace
