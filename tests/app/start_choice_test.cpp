// Which starts with arguments open the window: one path, no console and no redirection.
#include "app/start_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::vector<std::u16string> arguments;  // after the program path
  bool attached;
  bool redirected;
  bool window;
};

TEST(StartChoice, OnlyOnePathWithoutAnyConsoleOrRedirectionOpensTheWindow) {
  const Case cases[] = {
      // Explorer: a drag onto the exe, "Open with", a file association.
      {{u"C:\\Users\\Anna\\Documents\\export.xlsx"}, false, false, true},
      {{u"raport.xlsx"}, false, false, true},
      {{u"-export.xlsx"}, false, false, true},  // a name that begins like a switch
      // A console or a redirection is there: the console mode, as always.
      {{u"export.xlsx"}, true, false, false},
      {{u"export.xlsx"}, false, true, false},  // also a closed output beside a redirected error
      {{u"export.xlsx"}, true, true, false},
      // More than one argument is always the console mode.
      {{u"export.xlsx", u"out.csv"}, false, false, false},
      {{u"export.xlsx", u"out.csv", u"1000"}, false, false, false},
      // The switches and an empty argument.
      {{u"--help"}, false, false, false},
      {{u"-h"}, false, false, false},
      {{u"-?"}, false, false, false},
      {{u"--version"}, false, false, false},
      {{u""}, false, false, false},
      // No arguments is the window mode already, not a file to open.
      {{}, false, false, false},
  };
  for (const Case& c : cases) {
    std::vector<const char16_t*> argv{u"tavren.exe"};
    for (const std::u16string& argument : c.arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    const StartSituation situation{c.attached, c.redirected};
    const std::u16string first = c.arguments.empty() ? u"" : c.arguments[0];
    EXPECT_EQ(isOpenedFromShell(static_cast<int>(c.arguments.size() + 1), argv.data(), situation),
              c.window)
        << std::string(first.begin(), first.end()) << " args=" << c.arguments.size()
        << " attached=" << c.attached << " redirected=" << c.redirected;
  }
}

TEST(StartChoice, AMissingArgumentVectorIsNoShellStart) {
  EXPECT_FALSE(isOpenedFromShell(2, nullptr, StartSituation{}));
  const char16_t* argv[] = {u"tavren.exe", nullptr, nullptr};
  EXPECT_FALSE(isOpenedFromShell(2, argv, StartSituation{}));
}

}  // namespace
