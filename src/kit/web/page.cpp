// The bridge to the page's side (page/): each call hands its arguments to it.
#include "page.h"

#include <emscripten.h>

// The bodies are JavaScript: the C++ formatter keeps off them.
// clang-format off

#include "web.h"

EM_JS(void, kit_start, (int border, int caption, int menubar), { KIT.start(border, caption, menubar); });
// The number returned is the handle for later calls. For a window the page must number the client
// area right after it, since face::MakeFormWindow adds kClientAfterWindow instead of asking:
// window 1 has client area 2.
EM_JS(int, kit_make, (int kind), { return KIT.make(kind); });
EM_JS(void, kit_place, (int id, int x, int y, int w, int h), { KIT.place(id, x, y, w, h); });
EM_JS(void, kit_client_size, (int id, int w, int h, int menu), { KIT.clientSize(id, w, h, menu); });
EM_JS(void, kit_move, (int id, int x, int y), { KIT.move(id, x, y); });
EM_JS(void, kit_centred, (int id, int w, int h), { KIT.centred(id, w, h); });
EM_JS(void, kit_into, (int id, int container), { KIT.into(id, container); });
EM_JS(void, kit_visible, (int id, int on), { KIT.visible(id, on); });
// UTF8ToString copies the text into a JavaScript string during the call, so a caller may pass the
// c_str() of a temporary, as face::ShowFormCaption and face::ShowFormColor do.
EM_JS(void, kit_set_text, (int id, const char* text), { KIT.setText(id, UTF8ToString(text)); });
EM_JS(void, kit_reader_name, (int id, const char* name), { KIT.readerName(id, UTF8ToString(name)); });
// The caller owns the returned block and must free() it. lengthBytesUTF8 counts bytes without the
// closing zero, hence the + 1: two Cyrillic letters take 4 bytes, so 5 are allocated.
EM_JS(char*, kit_text, (int id), {
  const s = KIT.text(id);
  const n = lengthBytesUTF8(s) + 1;
  const p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
EM_JS(void, kit_font, (int id, const char* css, const char* color),
      { KIT.font(id, UTF8ToString(css), UTF8ToString(color)); });
EM_JS(void, kit_background, (int id, const char* color), { KIT.background(id, UTF8ToString(color)); });
// `out` is a byte address while HEAP32 is indexed in 4-byte ints, so it is shifted by 2: address
// 4096 is index 1024, and the three results fill 1024 to 1026. The caller must supply room for
// three ints.
EM_JS(void, kit_measure, (const char* css, const char* text, int* out), {
  const m = KIT.measure(UTF8ToString(css), UTF8ToString(text));
  HEAP32[out >> 2] = m[0];
  HEAP32[(out >> 2) + 1] = m[1];
  HEAP32[(out >> 2) + 2] = m[2];
});
EM_JS(void, kit_screen, (int* out), {
  const s = KIT.screen();
  HEAP32[out >> 2] = s[0];
  HEAP32[(out >> 2) + 1] = s[1];
});
EM_JS(void, kit_show, (int id, int on), { KIT.show(id, on); });
// subarray is only a view of the program's memory; Array.from copies it, because the vector in
// face::OrderForTab is gone once the call returns.
EM_JS(void, kit_tab_order, (const int* ids, int count),
      { KIT.tabOrder(Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count))); });
EM_JS(void, kit_focus, (int id), { KIT.focus(id); });
EM_JS(void, kit_describe, (int window, const int* ids, int count),
      { KIT.describe(window, Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count))); });
// 0 stands for no focused element: face::HideForm then leaves the focus it kept before unchanged.
EM_JS(int, kit_focused_in, (int id), { return KIT.focusedIn(id); });
EM_JS(int, kit_is_focused, (int id), { return KIT.isFocused(id) ? 1 : 0; });
EM_JS(void, kit_begin_modal, (int id), { KIT.beginModal(id); });
EM_JS(void, kit_end_modal, (int id), { KIT.endModal(id); });
// The array is a view of the bitmap's own memory, not a copy, so pixels needed after the call must
// be copied on the page's side. It spans whole rows, 4 bytes a pixel: stride 100 and h 10 give
// 4000 bytes, whatever sx and w are.
EM_JS(void, kit_draw, (int id, int x, int y, const void* rows, int stride, int sx, int w, int h),
      { KIT.draw(id, x, y, new Uint8ClampedArray(HEAPU8.buffer, rows, stride * h * 4), stride, sx, w, h); });
EM_JS(void, kit_picture, (int id, const char* url), { KIT.picture(id, UTF8ToString(url)); });
// `out` must hold w * h * 4 bytes, as face::DrawTextBox allocates. HEAPU8 is indexed by bytes, so
// the address needs no shift here.
EM_JS(void, kit_text_pixels,
      (const char* css, const char* text, const char* fg, const char* bg, int w, int h, int ascent, void* out), {
        const data =
            KIT.textPixels(UTF8ToString(css), UTF8ToString(text), UTF8ToString(fg), UTF8ToString(bg), w, h, ascent);
        HEAPU8.set(data, out);
      });
EM_JS(int, kit_menu_bar, (int window), { return KIT.menuBar(window); });
EM_JS(int, kit_menu_item, (), { return KIT.menuItem(); });
// The parent is a menu bar's number or a menu item's: TMainMenu::Impl::Build passes the first,
// face::AppendToSubmenu the second.
EM_JS(void, kit_attach, (int parent, int id), { KIT.attach(parent, id); });
EM_JS(void, kit_menu_state, (int id, const char* caption, int checked, int kind),
      { KIT.menuState(id, UTF8ToString(caption), checked, kind); });
EM_JS(void, kit_start_timer, (int id, int ms), { KIT.startTimer(id, ms); });
EM_JS(void, kit_stop_timer, (int id), { KIT.stopTimer(id); });
EM_JS(void, kit_error_box, (const char* caption, const char* text, const char* copy),
      { KIT.errorBox(UTF8ToString(caption), UTF8ToString(text), UTF8ToString(copy)); });
EM_JS(void, kit_box_done, (int previous), { KIT.boxDone(previous); });

// One event off the queue into out[6], if one is there.
EM_JS(int, kit_poll, (int* out), {
  const e = KIT.queue.shift();
  if (!e) return 0;
  HEAP32.set(e, out >> 2);
  return 1;
});
// The same, waiting for one (for at most ms, or for ever when ms < 0) while the page goes on.
EM_ASYNC_JS(int, kit_wait, (int* out, int ms), {
  if (!KIT.queue.length) {
    // Either the page calling KIT.wake or the timeout ends the wait; a later resolve of the same
    // promise does nothing, so the timer needs no cancelling. With ms < 0 no timer is set.
    await new Promise((resolve) => {
      KIT.wake = resolve;
      if (ms >= 0) setTimeout(resolve, ms);
    });
    // The finished wait's resolver is dropped before the queue is read again. After a timeout the
    // queue may still be empty, and the result is then 0.
    KIT.wake = null;
  }
  const e = KIT.queue.shift();
  if (!e) return 0;
  HEAP32.set(e, out >> 2);
  return 1;
});

// clang-format on

// Defined here, beside the calls to the page, so that a program that waits for
// the page's events links them all.
bool NextEvent(PageEvent* event, int ms) { return kit_wait(event->words, ms) != 0; }
