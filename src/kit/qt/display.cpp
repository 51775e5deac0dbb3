#include "display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A display server answers when a connection to it is accepted: an X server
// must also take our authority, so a refused one counts as not there.
bool XAnswers(const std::string& display) {
  if (display.empty()) return false;
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  const bool ok = xcb_connection_has_error(c) == 0;
  xcb_disconnect(c);
  return ok;
}

bool WaylandAnswers(const std::string& display) {
  if (display.empty()) return !Env("WAYLAND_SOCKET").empty();
  std::string path = display;
  if (path.front() != '/') {
    const std::string dir = Env("XDG_RUNTIME_DIR");
    if (dir.empty()) return false;
    path = dir + "/" + display;
  }
  sockaddr_un addr{};
  if (path.size() >= sizeof(addr.sun_path)) return false;
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  close(fd);
  return ok;
}

bool IsX(const std::string& platform) { return platform == "xcb"; }
bool IsWayland(const std::string& platform) { return platform.rfind("wayland", 0) == 0; }

std::string CannotOpenX(const DisplayFacts& f) {
  return f.x_display.empty() ? "no display: DISPLAY is not set" : "cannot open display '" + f.x_display + "'";
}
std::string CannotOpenWayland(const DisplayFacts& f) {
  return f.wayland_display.empty() ? "no Wayland display: WAYLAND_DISPLAY is not set"
                                   : "cannot connect to Wayland display '" + f.wayland_display + "'";
}

// The platforms of a request such as "wayland;xcb" or "xcb:nograb", in order, without options.
std::vector<std::string> Platforms(const std::string& request) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= request.size()) {
    std::size_t end = request.find(';', start);
    if (end == std::string::npos) end = request.size();
    const std::string entry = request.substr(start, end - start);
    names.push_back(entry.substr(0, entry.find(':')));
    start = end + 1;
  }
  return names;
}

}  // namespace

DisplayChoice ChooseDisplay(const DisplayFacts& f) {
  if (!f.requested.empty()) {
    // The toolkit tries the requested platforms in order; only when each of them
    // needs a server that does not answer is there certainly nowhere to show a window.
    // A platform we do not know is left to the toolkit to judge.
    const std::vector<std::string> names = Platforms(f.requested);
    for (const std::string& name : names)
      if ((!IsX(name) && !IsWayland(name)) || (IsX(name) && f.x_reachable) || (IsWayland(name) && f.wayland_reachable))
        return {};
    return {"", IsX(names.front()) ? CannotOpenX(f) : CannotOpenWayland(f)};
  }
  if (f.x_reachable) return {"xcb", ""};
  if (f.wayland_reachable) return {"wayland", ""};
  if (f.x_display.empty() && f.wayland_display.empty()) return {"", "no display: set DISPLAY or WAYLAND_DISPLAY"};
  if (f.wayland_display.empty()) return {"", CannotOpenX(f)};
  if (f.x_display.empty()) return {"", CannotOpenWayland(f)};
  return {"", "cannot open display '" + f.x_display + "' or Wayland display '" + f.wayland_display + "'"};
}

DisplayFacts ReadDisplayFacts(int argc, char** argv) {
  DisplayFacts f;
  f.requested = Env("QT_QPA_PLATFORM");
  // The command line wins over the environment, as in the toolkit itself.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) f.requested = argv[i + 1];
  f.x_display = Env("DISPLAY");
  f.wayland_display = Env("WAYLAND_DISPLAY");
  // Only what the choice needs is asked: a player's request for another platform asks no server.
  const std::vector<std::string> names = Platforms(f.requested);
  bool needs_x = f.requested.empty(), needs_wayland = f.requested.empty();
  for (const std::string& name : names) {
    needs_x = needs_x || IsX(name);
    needs_wayland = needs_wayland || IsWayland(name);
  }
  if (needs_x) f.x_reachable = XAnswers(f.x_display);
  if (needs_wayland && !(f.requested.empty() && f.x_reachable)) f.wayland_reachable = WaylandAnswers(f.wayland_display);
  return f;
}

std::vector<std::string> ToolkitArguments(int argc, char** argv, const std::string& platform) {
  std::vector<std::string> args{argc > 0 && argv[0] ? argv[0] : "kelmora-saper"};
  for (int i = 1; i < argc; ++i) {
    const bool named = std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0;
    if (named) {
      ++i;  // and its value
      continue;
    }
    if (std::strncmp(argv[i], "-platform=", 10) == 0 || std::strncmp(argv[i], "--platform=", 11) == 0) continue;
    args.emplace_back(argv[i]);
  }
  if (!platform.empty()) {
    args.emplace_back("-platform");
    args.push_back(platform);
  }
  return args;
}
