// The error box on the web face: a modal window of the page with the stop icon,
// and its own loop over the page's events (event_pump.cpp runs them).
#include "application.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "face.h"
#include "message_fit.h"
#include "page.h"
#include "stdctrls.h"
#include "web.h"

void face::ShowErrorBox(const std::string& text, const std::string& caption) {
  // Wrapped at half the viewport and cut at half its height, in the box's font.
  TFont font;
  font.Height = 12;
  const std::string css = CssFont(font);
  int line[3] = {};
  kit_measure(css.c_str(), "X", line);
  const std::u16string fitted = FitMessage(
      Utf16(text),
      [&](char16_t c) {
        int m[3] = {};
        kit_measure(css.c_str(), Utf8(std::u16string(1, c)).c_str(), m);
        return m[0];
      },
      std::max(Screen->Width() / 2 - 100, 100), std::max(Screen->Height() / 2 / std::max(line[1], 1), 1));
  const std::string shown = Utf8(fitted);
  int previous = 0;
  if (TForm* f = Application->MainForm()) previous = kit_focused_in(FaceAccess::Impl(static_cast<TControl*>(f))->id);
  kit_error_box(caption.c_str(), shown.c_str(), (caption + "\n" + text).c_str());
  // The box's own loop: the page's events until its OK, Enter or Escape closes it.
  PageEvent event;
  while (!LoopEnded()) {
    if (!NextEvent(&event, -1)) continue;
    if (event.type() == PageEvent::BoxClosed) break;
    RunEvent(event);
  }
  kit_box_done(previous);
}
