// The program's calls to the page's side (page/); strings go as UTF-8.
#pragma once

extern "C" {
void kit_start(int border, int caption, int menubar);
int kit_make(int kind);
void kit_place(int id, int x, int y, int w, int h);
void kit_client_size(int id, int w, int h, int menu);
void kit_move(int id, int x, int y);
// The window of the program's size w x h was centred in the viewport by the program: it is centred
// again, by the same size, when the viewport changes.
void kit_centred(int id, int w, int h);
void kit_into(int id, int container);
void kit_visible(int id, int on);
void kit_set_text(int id, const char* text);
// The name a screen reader reads the element by; empty: none of its own.
void kit_reader_name(int id, const char* name);
char* kit_text(int id);  // malloc'd
void kit_font(int id, const char* css, const char* color);
void kit_background(int id, const char* color);
void kit_measure(const char* css, const char* text, int* out);  // width, height, ascent
void kit_screen(int* out);
void kit_show(int id, int on);
void kit_tab_order(const int* ids, int count);
void kit_focus(int id);
int kit_focused_in(int id);
int kit_is_focused(int id);
void kit_begin_modal(int id);
void kit_end_modal(int id);
// Shows w by h pixels at (x, y) of the window's client area: columns sx to
// sx + w of h rows, each `stride` pixels long, from `rows` on.
void kit_draw(int id, int x, int y, const void* rows, int stride, int sx, int w, int h);
void kit_picture(int id, const char* url);
void kit_text_pixels(const char* css, const char* text, const char* fg, const char* bg, int w, int h, int ascent,
                     void* out);
int kit_menu_bar(int window);
int kit_menu_item();
void kit_attach(int parent, int id);
void kit_describe(int window, const int* ids, int count);
void kit_menu_state(int id, const char* caption, int checked, int kind);
void kit_start_timer(int id, int ms);
void kit_stop_timer(int id);
void kit_error_box(const char* caption, const char* text, const char* copy);
void kit_box_done(int previous);
int kit_poll(int* out);
int kit_wait(int* out, int ms);
}
