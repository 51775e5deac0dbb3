// Which window system the program shows its windows on, decided before the toolkit starts.
#pragma once

#include <string>
#include <vector>

// What the environment and the command line say, and what answered when asked.
struct DisplayFacts {
  std::string requested;  // the player's own choice (-platform, or QT_QPA_PLATFORM); empty if none
  std::string x_display;  // DISPLAY
  bool x_reachable = false;
  std::string wayland_display;  // WAYLAND_DISPLAY
  bool wayland_reachable = false;
};

struct DisplayChoice {
  // The toolkit platform to start, or empty to leave the player's request to the toolkit.
  std::string platform;
  // Why there is nowhere to show a window: one line for standard error. Empty if there is.
  std::string error;
};

// The player's choice always holds. Otherwise an X server that answers wins, so the
// window can be placed and framed by the desktop (in a Wayland session that is its
// X server beside it); then a Wayland compositor that answers. Neither: an error.
DisplayChoice ChooseDisplay(const DisplayFacts& Facts);

// Reads the environment and the command line, and asks the servers named there.
DisplayFacts ReadDisplayFacts(int argc, char** argv);

// The command line the toolkit starts with: the program's name and every option of the
// toolkit's own the player gave (-style, -stylesheet, -reverse, …), with the platform
// chosen in place of any -platform given. The program has no options of its own.
std::vector<std::string> ToolkitArguments(int argc, char** argv, const std::string& platform);
