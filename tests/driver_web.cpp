// The test driver on the web face. Presses go to the page's elements as the
// browser hands them over, to the element under the point; what needs the
// browser's own input (keys that edit a box, the clipboard, a press the page's
// hit-testing routes, a caption dragged) and its real pixels comes from the
// browser's automation, which the test page offers as window.kitDrive
// (tests/web/inprocess.mjs). The program's events run through its own queue.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <utility>

#include "application.h"
#include "driver.h"
#include "extctrls.h"
#include "face_contract.h"
#include "page.h"
#include "web.h"

// The bodies are JavaScript: the C++ formatter keeps off them.
// clang-format off
namespace {

// A press, release or move as the browser fires it, at a point of an element's box.
EM_JS(void, drive_pointer, (int id, const char* type, int button, int x, int y), {
  const base = KIT.els[id];
  const r = base.getBoundingClientRect();
  const cx = r.left + x + 0.5, cy = r.top + y + 0.5;
  const at = document.elementFromPoint(cx, cy);
  const target = at && base.contains(at) ? at : base;
  const buttons = [1, 4, 2, 8][button];
  const down = UTF8ToString(type) === "pointerdown";
  target.dispatchEvent(new PointerEvent(UTF8ToString(type), {
    bubbles: true, cancelable: true, composed: true, pointerType: "mouse", pointerId: 1, isPrimary: true,
    clientX: cx, clientY: cy, button: UTF8ToString(type) === "pointermove" ? -1 : [0, 2, 1, 3][button],
    buttons: down ? buttons : 0,
  }));
});

// The browser's own input and pixels, through the automation; its answer as text.
EM_ASYNC_JS(char*, drive_browser, (const char* command), {
  if (!globalThis.kitDrive) throw new Error("this page runs only under tests/web/inprocess.mjs");
  const cmd = JSON.parse(UTF8ToString(command));
  let answer = await globalThis.kitDrive(cmd);
  if (cmd.op === "shot") {
    // A PNG of the area, as its RGBA bytes.
    const blob = await (await fetch("data:image/png;base64," + answer)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const p = _malloc(data.length + 8);
    HEAP32[p >> 2] = bitmap.width;
    HEAP32[(p >> 2) + 1] = bitmap.height;
    HEAPU8.set(data, p + 8);
    return p;
  }
  answer = answer == null ? "" : String(answer);
  const n = lengthBytesUTF8(answer) + 1;
  const p = _malloc(n);
  stringToUTF8(answer, p, n);
  return p;
});

// An element's box on the page: left, top, width, height.
EM_JS(void, element_box, (int id, int* out), {
  const r = KIT.els[id].getBoundingClientRect();
  HEAP32.set([Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)], out >> 2);
});
// The element's name as the page gives it to the accessibility tree: its own label.
EM_JS(char*, reader_name, (int id), {
  const name = KIT.els[id].getAttribute("aria-label") || "";
  const n = lengthBytesUTF8(name) + 1;
  const p = _malloc(n);
  stringToUTF8(name, p, n);
  return p;
});
// The window's description as the accessibility tree has it: the texts it names, a line each.
EM_JS(char*, reader_description, (int id), {
  const ids = (KIT.els[id].getAttribute("aria-describedby") || "").split(" ").filter(Boolean);
  const text = ids.map((i) => document.getElementById(i).textContent).join("\n");
  const n = lengthBytesUTF8(text) + 1;
  const p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});
EM_JS(int, window_shown, (int id), { return KIT.els[id] && !KIT.els[id].hidden ? 1 : 0; });
EM_JS(int, active_window, (), { return KIT.active; });
// A window of the test's own, standing apart from the program's.
EM_JS(int, other_window, (), {
  if (!KIT.otherWindow) KIT.otherWindow = KIT.make(1);
  return KIT.otherWindow;
});
// The path to a menu item: its list's top item opened, then the item itself.
EM_JS(void, choose_item, (int id), {
  const item = KIT.menus[id];
  const top = KIT.menus.find((m) => m && m.top && m.sub && m.sub.contains(item.el));
  if (top) top.el.click();
  item.el.click();
});

// clang-format on

const char* const kButtons[] = {"left", "right", "middle", "back"};

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

std::string Browser(const std::string& command) {
  char* answer = drive_browser(command.c_str());
  std::string text(answer);
  std::free(answer);
  return text;
}

int ClientId(TForm* form) { return FaceAccess::Impl(form)->client_id; }
int WindowId(TForm* form) { return FaceAccess::Impl(static_cast<TControl*>(form))->id; }

// A point of the form's client area, on the page.
driver::Point OnPage(TForm* form, driver::Point at) {
  int box[4];
  element_box(ClientId(form), box);
  return {box[0] + at.x, box[1] + at.y};
}

void Drain() { Application->ProcessMessages(); }

// The steps for the program's loop to run next: a tick of a timer of the
// layer's own, which every loop of the program takes.
std::deque<std::function<void()>>& Steps() {
  static std::deque<std::function<void()>> steps;
  return steps;
}
TTimer* StepsTimer() {
  static TTimer* timer = [] {
    auto* t = new TTimer(nullptr);
    t->SetInterval(1);
    t->OnTimer = [](TObject*) {
      if (Steps().empty()) return;
      std::function<void()> steps = std::move(Steps().front());
      Steps().pop_front();
      if (Steps().empty()) StepsTimer()->SetEnabled(false);
      steps();
    };
    return t;
  }();
  return timer;
}

}  // namespace

namespace driver {

// The events already queued, then one more if it comes within the time.
void RunEventsFor(int ms) {
  Drain();
  PageEvent event;
  if (NextEvent(&event, ms)) RunEvent(event);
}

void Click(TForm* form, Button button, Point at) {
  drive_pointer(ClientId(form), "pointerdown", int(button), at.x, at.y);
  drive_pointer(ClientId(form), "pointerup", int(button), at.x, at.y);
  Drain();
}
// The page marks a second press soon after the first at the same place.
void DoubleClick(TForm* form, Button button, Point at) {
  Click(form, button, at);
  Click(form, button, at);
}
void Release(TForm* form, Button button, Point at) {
  drive_pointer(ClientId(form), "pointerup", int(button), at.x, at.y);
  Drain();
}
void Move(TForm* form, Point at) {
  drive_pointer(ClientId(form), "pointermove", 0, at.x, at.y);
  Drain();
}

// The browser's own press at the point: its hit-testing decides which element takes it.
void ClickOnScreen(TForm* form, Button button, Point at) {
  const Point p = OnPage(form, at);
  Browser("{\"op\":\"click\",\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) + ",\"button\":\"" +
          kButtons[int(button)] + "\"}");
  Drain();
}

Shot Shown(TForm* form) {
  Drain();
  int box[4];
  element_box(ClientId(form), box);
  const std::string command = "{\"op\":\"shot\",\"x\":" + std::to_string(box[0]) + ",\"y\":" + std::to_string(box[1]) +
                              ",\"width\":" + std::to_string(box[2]) + ",\"height\":" + std::to_string(box[3]) + "}";
  char* answer = drive_browser(command.c_str());
  Shot shot;
  shot.width = reinterpret_cast<int*>(answer)[0];
  shot.height = reinterpret_cast<int*>(answer)[1];
  const auto* rgba = reinterpret_cast<const unsigned char*>(answer + 8);
  shot.pixels.resize(std::size_t(shot.width) * shot.height);
  for (std::size_t i = 0; i < shot.pixels.size(); ++i)
    shot.pixels[i] = TColor(rgba[4 * i] | (rgba[4 * i + 1] << 8) | (rgba[4 * i + 2] << 16));
  std::free(answer);
  return shot;
}

TColor PixelOf(TBitmap* bitmap, int x, int y) {
  const TBitmap::Impl* b = FaceAccess::Impl(bitmap);
  if (x < 0 || y < 0 || x >= bitmap->Width() || y >= bitmap->Height()) return clBlack;
  return TColor(b->pixels[std::size_t(y) * bitmap->Width() + x] & 0xFFFFFF);
}

// By its caption, with the browser's pointer, as a player drags a window.
void MoveWindow(TForm* form, int x, int y) {
  int box[4];
  element_box(WindowId(form), box);
  const int grab_x = 40, grab_y = 8;  // a point of the caption
  Browser("{\"op\":\"drag\",\"from\":[" + std::to_string(box[0] + grab_x) + "," + std::to_string(box[1] + grab_y) +
          "],\"to\":[" + std::to_string(x + grab_x) + "," + std::to_string(y + grab_y) + "]}");
  if (!WaitFor([&] { return form->Left() == x && form->Top() == y; }))
    ADD_FAILURE() << "the window was not moved to " << x << ", " << y;
}

void Expose(TForm* form) {
  kit_show(WindowId(form), 0);
  Drain();
  kit_show(WindowId(form), 1);
  Drain();
}

void Later(std::function<void()> steps) {
  Steps().push_back(std::move(steps));
  StepsTimer()->SetEnabled(true);
}

bool IsShown(TForm* form) { return window_shown(WindowId(form)) != 0; }
bool IsActive(TForm* form) { return active_window() == WindowId(form); }

// Another window is raised, then the form by a press on its caption.
bool ActivateAgain(TForm* form) {
  const int other = other_window();
  kit_show(other, 1);
  const bool away = WaitFor([&] { return active_window() == other; }, 500);
  kit_show(other, 0);
  if (!away) return false;
  int box[4];
  element_box(WindowId(form), box);
  Browser("{\"op\":\"click\",\"x\":" + std::to_string(box[0] + 40) + ",\"y\":" + std::to_string(box[1] + 8) +
          ",\"button\":\"left\"}");
  return WaitFor([&] { return IsActive(form); }, 500);
}

void Choose(TMenuItem* item) {
  choose_item(FaceAccess::Impl(item)->id);
  Drain();
}

// Keys by the browser's keyboard, as a player types them into the focused element.
void PressKey(Key key, int modifiers) {
  static const char* const names[] = {"ArrowLeft", "ArrowRight", "Home", "End", "Backspace", "Delete", "Enter",
                                      "Escape",    "Tab",        "a",    "c",   "v",         "x"};
  std::string held = "[";
  if (modifiers & kShift) held += "\"Shift\"";
  if (modifiers & kCtrl) held += std::string(held.size() > 1 ? "," : "") + "\"Control\"";
  Browser("{\"op\":\"key\",\"key\":\"" + std::string(names[int(key)]) + "\",\"held\":" + held + "]}");
  Drain();
}

void Type(const std::string& text) {
  Browser("{\"op\":\"type\",\"text\":" + Quoted(text) + "}");
  Drain();
}

std::string ReaderName(TControl* control) {
  char* name = reader_name(FaceAccess::Impl(control)->id);
  std::string text(name);
  std::free(name);
  return text;
}

std::optional<std::string> ReaderDescription(TForm* form) {
  char* text = reader_description(FaceAccess::Impl(form)->id);
  std::string description(text);
  std::free(text);
  return description;
}

void SetClipboard(const std::string& text) { Browser("{\"op\":\"setClipboard\",\"text\":" + Quoted(text) + "}"); }
std::string Clipboard() { return Browser("{\"op\":\"clipboard\"}"); }

int TextWidth(const TFont& font, const std::string& text) {
  int m[3] = {};
  kit_measure(CssFont(font).c_str(), text.c_str(), m);
  return m[0];
}
int LineHeight(const TFont& font) {
  int m[3] = {};
  kit_measure(CssFont(font).c_str(), "X", m);
  return m[1];
}
int TextWidthIn(TControl* control, const std::string& text) { return TextWidth(FontFor(control), text); }

}  // namespace driver
