// The choice of window system, made before the toolkit starts, from what the
// environment names and what answered.
#include "display.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

// Two table-driven suites check the start-up decision on plain values, so no window is opened
// here. The first hands ChooseDisplay a set of facts and compares the platform and the error it
// returns; the second hands ToolkitArguments a command line with a platform and compares the list
// that comes back. In both, a row of the table becomes the parameter of one test body, so a new
// situation needs only a new row. The row's label also becomes the test's name and must stay
// unique within its table.
struct DisplayCase {
  const char* what;
  // Filled by position: exchanging two of the strings in a row still compiles but tests another
  // situation.
  DisplayFacts facts;
  // Empty does not by itself mean failure: a request for "xcb" with ":0" answering expects both
  // this and the error empty, while "no display" expects this empty beside a message.
  const char* platform;
  const char* error;
  // GoogleTest finds this by the argument's type and prints the label; without it a failing case
  // would be shown as raw bytes.
  friend void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.what; }
};

class ChooseDisplayCase : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ChooseDisplayCase, PlatformAndError) {
  const DisplayChoice choice = ChooseDisplay(GetParam().facts);
  // EXPECT rather than ASSERT, so a wrong platform does not hide a wrong error.
  EXPECT_EQ(choice.platform, GetParam().platform) << GetParam().what;
  EXPECT_EQ(choice.error, GetParam().error) << GetParam().what;
}

// requested, DISPLAY, X answers, WAYLAND_DISPLAY, Wayland answers
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseDisplayCase,
    ::testing::Values(
        DisplayCase{"plain X", {"", ":0", true, "", false}, "xcb", ""},
        DisplayCase{"Wayland session with its X server", {"", ":0", true, "wayland-0", true}, "xcb", ""},
        DisplayCase{"Wayland only", {"", "", false, "wayland-0", true}, "wayland", ""},
        DisplayCase{"X refuses: Wayland instead", {"", ":0", false, "wayland-0", true}, "wayland", ""},
        DisplayCase{"nothing named", {"", "", false, "", false}, "", "no display: set DISPLAY or WAYLAND_DISPLAY"},
        DisplayCase{"no X server", {"", ":99", false, "", false}, "", "cannot open display ':99'"},
        DisplayCase{
            "no compositor", {"", "", false, "wayland-9", false}, "", "cannot connect to Wayland display 'wayland-9'"},
        DisplayCase{"neither answers",
                    {"", ":99", false, "wayland-9", false},
                    "",
                    "cannot open display ':99' or Wayland display 'wayland-9'"},
        DisplayCase{"the player asks for Wayland", {"wayland", ":0", true, "wayland-0", true}, "", ""},
        DisplayCase{"the player asks for X on Wayland", {"xcb", ":0", true, "wayland-0", true}, "", ""},
        DisplayCase{"the player asks for X, none answers",
                    {"xcb", ":99", false, "wayland-0", true},
                    "",
                    "cannot open display ':99'"},
        DisplayCase{
            "the player asks for X, none named", {"xcb", "", false, "", false}, "", "no display: DISPLAY is not set"},
        DisplayCase{"the player asks for Wayland, none answers",
                    {"wayland-egl", ":0", true, "wayland-0", false},
                    "",
                    "cannot connect to Wayland display 'wayland-0'"},
        DisplayCase{"a list with options: the second answers", {"wayland;xcb:nograb", ":0", true, "", false}, "", ""},
        DisplayCase{"a list: none answers", {"xcb;wayland", ":9", false, "", false}, "", "cannot open display ':9'"},
        DisplayCase{"another platform is the toolkit's to judge", {"offscreen", "", false, "", false}, "", ""},
        DisplayCase{"so is one that does not exist", {"bogus", "", false, "", false}, "", ""}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here: "X refuses: Wayland instead"
      // becomes "X_refuses__Wayland_instead". Labels that differ only in punctuation would
      // collide.
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// The toolkit's own options reach it as the player gave them, with the platform chosen.
struct ArgumentsCase {
  const char* what;
  std::vector<const char*> given;
  // Empty adds no -platform pair, yet one given by the player is still taken out.
  const char* platform;
  // The program's name stays first and the chosen pair comes last: game -platform wayland -reverse
  // with "xcb" gives game -reverse -platform xcb.
  std::vector<std::string> passed;
  friend void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.what; }
};

class ToolkitArgumentsCase : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ToolkitArgumentsCase, AreThePlayersWithThePlatformChosen) {
  std::vector<char*> argv;
  // Writable copies, since argv holds char* and the cases hold literals. The vector is complete
  // before any pointer is taken, because growing it could move the strings.
  std::vector<std::string> kept(GetParam().given.begin(), GetParam().given.end());
  for (std::string& a : kept) argv.push_back(a.data());
  // Ends the array as main's argv ends; the count passed below leaves it out, so {"game"} gives a
  // count of 1 and two entries.
  argv.push_back(nullptr);
  EXPECT_EQ(ToolkitArguments(int(kept.size()), argv.data(), GetParam().platform), GetParam().passed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolkitArgumentsCase,
    ::testing::Values(
        ArgumentsCase{"none", {"game"}, "", {"game"}},
        ArgumentsCase{"the platform chosen", {"game"}, "xcb", {"game", "-platform", "xcb"}},
        ArgumentsCase{"a style and a style sheet",
                      {"game", "-style", "Windows", "-stylesheet", "a.qss"},
                      "xcb",
                      {"game", "-style", "Windows", "-stylesheet", "a.qss", "-platform", "xcb"}},
        ArgumentsCase{"the player's platform replaced by the one chosen",
                      {"game", "-platform", "wayland", "-reverse"},
                      "xcb",
                      {"game", "-reverse", "-platform", "xcb"}},
        ArgumentsCase{"the player's platform left to the toolkit",
                      {"game", "--platform", "offscreen", "-style=fusion"},
                      "",
                      {"game", "-style=fusion"}},
        ArgumentsCase{"a -platform with no value", {"game", "-style", "x", "-platform"}, "", {"game", "-style", "x"}}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& info) {
      // The same rule for names as in the first suite: "a -platform with no value" becomes
      // "a__platform_with_no_value".
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });
