// Which starts open the window with files, which show the usage box and which stay the console mode.
#include "app/start_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/unicode.h"

namespace {

struct Case {
  std::vector<std::u16string> arguments;  // after the program path
  bool attached;
  bool redirected;
  StartKind kind;
  std::vector<std::u16string> files;
};

std::string describe(const Case& c) {
  std::string text = "args:";
  for (const std::u16string& argument : c.arguments) text += " [" + wideToUtf8(argument) + "]";
  return text + " attached=" + std::to_string(c.attached) +
         " redirected=" + std::to_string(c.redirected);
}

TEST(StartChoice, PathsFromTheShellOpenTheWindowAndSwitchesShowTheUsage) {
  const std::u16string first = u"C:\\Users\\Anna\\Documents\\export.xlsx";
  const std::u16string second = u"C:\\Users\\Anna\\Documents\\export 2.xlsx";
  const Case cases[] = {
      // No arguments is the empty window, whatever the streams.
      {{}, false, false, StartKind::Window, {}},
      {{}, true, true, StartKind::Window, {}},
      // Explorer: a drag onto the exe, "Open with", a file association; every file counts.
      {{first}, false, false, StartKind::Window, {first}},
      {{first, second}, false, false, StartKind::Window, {first, second}},
      {{u"a.xlsx", u"b.xlsx", u"c.xlsx"}, false, false, StartKind::Window,
       {u"a.xlsx", u"b.xlsx", u"c.xlsx"}},
      {{u"-export.xlsx"}, false, false, StartKind::Window, {u"-export.xlsx"}},
      // A help switch from the shell, in any place: the usage in a box.
      {{u"/?"}, false, false, StartKind::UsageBox, {}},
      {{u"-?"}, false, false, StartKind::UsageBox, {}},
      {{u"--help"}, false, false, StartKind::UsageBox, {}},
      {{u"-h"}, false, false, StartKind::UsageBox, {}},
      {{first, u"/?"}, false, false, StartKind::UsageBox, {}},
      // A console or a redirection is there: the console mode, as always.
      {{first}, true, false, StartKind::Console, {}},
      {{first}, false, true, StartKind::Console, {}},
      {{first, second}, true, false, StartKind::Console, {}},
      {{first, second}, false, true, StartKind::Console, {}},
      {{u"export.xlsx", u"out.csv", u"1000"}, true, true, StartKind::Console, {}},
      {{u"/?"}, true, false, StartKind::Console, {}},
      {{u"--help"}, false, true, StartKind::Console, {}},
      // Neither a file nor help: the console mode answers as before.
      {{u"--version"}, false, false, StartKind::Console, {}},
      {{first, u"--version"}, false, false, StartKind::Console, {}},
      {{u""}, false, false, StartKind::Console, {}},
      {{first, u""}, false, false, StartKind::Console, {}},
  };
  for (const Case& c : cases) {
    std::vector<const char16_t*> argv{u"tavren.exe"};
    for (const std::u16string& argument : c.arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    const StartChoice choice = chooseStart(static_cast<int>(c.arguments.size() + 1), argv.data(),
                                           StartSituation{c.attached, c.redirected});
    EXPECT_EQ(choice.kind, c.kind) << describe(c);
    EXPECT_EQ(choice.files, c.files) << describe(c);
  }
}

TEST(StartChoice, AMissingArgumentVectorOrArgumentIsTheConsoleMode) {
  EXPECT_EQ(chooseStart(2, nullptr, StartSituation{}).kind, StartKind::Console);
  const char16_t* argv[] = {u"tavren.exe", u"a.xlsx", nullptr, nullptr};
  EXPECT_EQ(chooseStart(3, argv, StartSituation{}).kind, StartKind::Console);
}

}  // namespace
