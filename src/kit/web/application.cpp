// The application on the web face: the program's loop over the page's events,
// and the error box, a modal window of the page with the stop icon.
#include "application.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "face.h"
#include "message_fit.h"
#include "page.h"
#include "stdctrls.h"

namespace {
TApplication application_instance;
bool loop_ended = false;

// The page speaks UTF-8; the message's fitting counts UTF-16 units.
std::u16string ToUtf16(const std::string& text) {
  std::u16string wide;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned c = static_cast<unsigned char>(text[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned cp = n == 1 ? c : c & (0x3Fu >> (n - 1));
    for (int k = 1; k < n && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      wide.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
      wide.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      wide.push_back(char16_t(cp));
    }
  }
  return wide;
}

// A lone surrogate (half a pair cut by the fitting) becomes U+FFFD.
std::string ToUtf8(const std::u16string& wide) {
  std::string text;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    unsigned cp = wide[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[++i] - 0xDC00);
    else if (cp >= 0xD800 && cp < 0xE000)
      cp = 0xFFFD;
    if (cp < 0x80) {
      text += char(cp);
    } else if (cp < 0x800) {
      text += char(0xC0 | (cp >> 6));
      text += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      text += char(0xE0 | (cp >> 12));
      text += char(0x80 | ((cp >> 6) & 0x3F));
      text += char(0x80 | (cp & 0x3F));
    } else {
      text += char(0xF0 | (cp >> 18));
      text += char(0x80 | ((cp >> 12) & 0x3F));
      text += char(0x80 | ((cp >> 6) & 0x3F));
      text += char(0x80 | (cp & 0x3F));
    }
  }
  return text;
}
}  // namespace
TApplication* Application = &application_instance;

void EndMainLoop() { loop_ended = true; }
bool LoopEnded() { return loop_ended; }

void RunEvent(const PageEvent& e) {
  switch (e.type) {
    case PageEvent::Press:
    case PageEvent::Key:
    case PageEvent::Activate:
    case PageEvent::Moved:
      RunFormEvent(e);
      break;
    case PageEvent::Click:
      if (TControl::Impl* impl = ImplOfElement(e.id)) impl->Clicked();
      break;
    case PageEvent::Menu:
      if (TMenuItem* item = MenuItemOf(e.id)) item->Click();
      break;
    case PageEvent::Tick:
      TickTimer(e.id);
      break;
    default:
      break;
  }
}

// The page has one window system; the command line names none.
void TApplication::Initialize(int, char**) {}

// The page's icon is the site's own (index.html names it).
void TApplication::SetIcon(const std::string&) {}

void TApplication::RunLoop() {
  PageEvent event;
  while (!loop_ended)
    if (NextEvent(&event, -1)) RunEvent(event);
}

void TApplication::ProcessMessages() {
  PageEvent event;
  while (kit_poll(&event.type)) RunEvent(event);
}

void TApplication::ShowErrorBox(const std::string& text) {
  // Wrapped at half the viewport and cut at half its height, in the box's font.
  TFont font;
  font.Height = 12;
  const std::string css = CssFont(font);
  int line[3] = {};
  kit_measure(css.c_str(), "X", line);
  const std::u16string fitted = FitMessage(
      ToUtf16(text),
      [&](char16_t c) {
        int m[3] = {};
        kit_measure(css.c_str(), ToUtf8(std::u16string(1, c)).c_str(), m);
        return m[0];
      },
      std::max(Screen->Width() / 2 - 100, 100), std::max(Screen->Height() / 2 / std::max(line[1], 1), 1));
  const std::string shown = ToUtf8(fitted);
  int previous = 0;
  if (TForm* f = main_form_) previous = kit_focused_in(FaceAccess::Impl(static_cast<TControl*>(f))->id);
  kit_error_box(title_.c_str(), shown.c_str(), (title_ + "\n" + text).c_str());
  // The box's own loop: the page's events until its OK, Enter or Escape closes it.
  PageEvent event;
  while (!loop_ended) {
    if (!NextEvent(&event, -1)) continue;
    if (event.type == PageEvent::BoxClosed) break;
    RunEvent(event);
  }
  kit_box_done(previous);
}
