// Which file F1 opens: the guide beside the program, else the built-in copy in the temp folder.
#include "ui/decisions/guide_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct GuideCase {
  std::u16string program;
  bool besideExists;
  std::u16string temporaryFolder;
  std::u16string path;
  bool writeBuiltInCopy;
};

TEST(GuideFile, BesideTheProgramElseTheBuiltInCopy) {
  const GuideCase cases[] = {
      {u"C:\\Programy\\tavren\\tavren.exe", true, u"C:\\Temp\\", u"C:\\Programy\\tavren\\pomoc.md",
       false},
      {u"C:\\Programy\\tavren\\tavren.exe", false, u"C:\\Temp\\", u"C:\\Temp\\tavren-pomoc.md",
       true},
      // GetTempPathW ends with a backslash, but a folder without one still gets it.
      {u"C:\\tavren.exe", false, u"C:\\Temp", u"C:\\Temp\\tavren-pomoc.md", true},
      {u"Z:/build/tavren.exe", true, u"", u"Z:/build/pomoc.md", false},
      {u"tavren.exe", true, u"C:\\Temp\\", u"pomoc.md", false},
  };
  for (const GuideCase& c : cases) {
    const GuideChoice choice = chooseGuide(c.program, c.besideExists, c.temporaryFolder);
    EXPECT_EQ(choice.path, c.path);
    EXPECT_EQ(choice.writeBuiltInCopy, c.writeBuiltInCopy);
  }
}

}  // namespace
