// The Windows face's edit box: one line of text of any length, in a window of
// the layer's own class with the platform's sunken edge, colours, caret and
// keys. It measures and draws only the part that shows: the platform's own edit
// control takes time that grows with the square of the text's length under Wine
// (a pasted million characters never finished), this one what the text's length costs.
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "accessible.h"
#include "face.h"
#include "line_text.h"
#include "stdctrls.h"
#include "win32.h"

namespace {

// The text's place inside the sunken edge, as the platform's box has it.
constexpr int kLeftMargin = 1;

std::u16string ToU16(const wchar_t* text, std::size_t size) { return std::u16string(text, text + size); }

// A device context with the box's font chosen, for measuring and drawing.
class FontDC {
 public:
  FontDC(HWND hwnd, HFONT font, HDC dc = nullptr) : hwnd_(hwnd), own_(!dc), dc_(dc ? dc : GetDC(hwnd)) {
    old_ = SelectObject(dc_, font);
  }
  ~FontDC() {
    SelectObject(dc_, old_);
    if (own_) ReleaseDC(hwnd_, dc_);
  }
  FontDC(const FontDC&) = delete;
  FontDC& operator=(const FontDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  bool own_;
  HDC dc_;
  HGDIOBJ old_;
};

struct LineBoxImpl : TControl::Impl {
  LineText line;
  bool focused = false;
  std::u16string said;  // the text a screen reader was last told of

  bool Facts(AccessibleFacts* facts) const override {
    facts->role = ROLE_SYSTEM_TEXT;
    facts->name = reader_name;
    facts->has_value = true;
    facts->value.assign(Text(), line.text().size());
    facts->state = STATE_SYSTEM_FOCUSABLE;
    return true;
  }

  const wchar_t* Text() const { return reinterpret_cast<const wchar_t*>(line.text().data()); }

  LineText::Measure MeasureIn(HDC dc) const {
    return [this, dc](std::size_t from, std::size_t to) {
      SIZE size{};
      GetTextExtentPoint32W(dc, Text() + from, int(to - from), &size);
      return int(size.cx);
    };
  }
  int LineWidth() const {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r.right - 2 * kLeftMargin;
  }
  int LineHeight(HDC dc) const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
  }

  // After a change of the text, the cursor or the selection.
  void Edited() {
    FontDC fdc(hwnd, FontFor(control));
    line.Reveal(LineWidth(), MeasureIn(fdc.dc()));
    if (focused) SetCaretPos(kLeftMargin + MeasureIn(fdc.dc())(line.first(), line.cursor()), 0);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (line.text() != said) {
      said = line.text();
      AnnounceChange(hwnd, true);
    }
  }

  void Copy() const {
    if (!line.HasSelection() || !OpenClipboard(hwnd)) return;
    EmptyClipboard();
    const std::u16string selected = line.Selected();
    const std::size_t bytes = (selected.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      auto* to = static_cast<wchar_t*>(GlobalLock(memory));
      std::copy(selected.begin(), selected.end(), to);
      to[selected.size()] = L'\0';
      GlobalUnlock(memory);
      SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
  }

  // As the platform's one-line box does, a paste takes the text up to its first line break.
  void Paste() {
    if (!OpenClipboard(hwnd)) return;
    std::u16string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
      if (const auto* from = static_cast<const wchar_t*>(GlobalLock(data))) {
        std::size_t n = 0;
        while (from[n] && from[n] != L'\r' && from[n] != L'\n') ++n;
        text = ToU16(from, n);
        GlobalUnlock(data);
      }
    CloseClipboard();
    line.Insert(std::move(text));
    Edited();
  }

  std::size_t IndexAt(int x) {
    FontDC fdc(hwnd, FontFor(control));
    return line.IndexAt(x - kLeftMargin, LineWidth(), MeasureIn(fdc.dc()));
  }

  void Key(WPARAM key) {
    EditKey edit;
    switch (key) {
      case VK_LEFT:
        edit = EditKey::Left;
        break;
      case VK_RIGHT:
        edit = EditKey::Right;
        break;
      case VK_HOME:
        edit = EditKey::Home;
        break;
      case VK_END:
        edit = EditKey::End;
        break;
      case VK_DELETE:
        edit = EditKey::Delete;
        break;
      case VK_INSERT:
        edit = EditKey::Insert;
        break;
      case 'A':
        edit = EditKey::A;
        break;
      case 'C':
        edit = EditKey::C;
        break;
      case 'V':
        edit = EditKey::V;
        break;
      case 'X':
        edit = EditKey::X;
        break;
      default:
        return;  // Backspace comes as a character
    }
    if (EditByKey(
            line, edit, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0,
            [this] { Copy(); }, [this] { Paste(); }))
      Edited();
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT area{};
    GetClientRect(hwnd, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    FontDC fdc(hwnd, FontFor(control), dc);
    const LineText::Measure measure = MeasureIn(dc);
    // The characters that show, and no more.
    const std::size_t first = line.first(), last = line.LastShown(LineWidth(), measure);
    const std::size_t from = std::clamp(line.SelectionStart(), first, last);
    const std::size_t to = std::clamp(line.SelectionEnd(), first, last);
    const bool selection = focused && from < to;
    int x = kLeftMargin;
    const int height = LineHeight(dc);
    SetBkMode(dc, OPAQUE);
    auto draw = [&](std::size_t a, std::size_t b, int text_colour, int back_colour) {
      if (a >= b) return;
      SetTextColor(dc, GetSysColor(text_colour));
      SetBkColor(dc, GetSysColor(back_colour));
      // Drawn at the advances the box measures by, so that the caret stands where the text does.
      std::vector<INT> ends(b - a), advances(b - a);
      SIZE size{};
      GetTextExtentExPointW(dc, Text() + a, int(b - a), 0, nullptr, ends.data(), &size);
      for (std::size_t i = 0; i < ends.size(); ++i) advances[i] = ends[i] - (i ? ends[i - 1] : 0);
      const RECT cell{x, 0, x + int(size.cx), height};
      ExtTextOutW(dc, x, 0, ETO_OPAQUE | ETO_CLIPPED, &cell, Text() + a, UINT(b - a), advances.data());
      x += int(size.cx);
    };
    draw(first, selection ? from : last, COLOR_WINDOWTEXT, COLOR_WINDOW);
    if (selection) {
      draw(from, to, COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT);
      draw(to, last, COLOR_WINDOWTEXT, COLOR_WINDOW);
    }
    EndPaint(hwnd, &ps);
  }

  // The pointer places the cursor, selects by a drag and a word by a double click.
  bool Mouse(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
      case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd) SetFocus(hwnd);
        SetCapture(hwnd);
        line.MoveTo(IndexAt(GET_X_LPARAM(lparam)), wparam & MK_SHIFT);
        Edited();
        return true;
      case WM_MOUSEMOVE:
        if (GetCapture() != hwnd || !(wparam & MK_LBUTTON)) return true;
        // Past the left edge the text scrolls one character at a time.
        if (GET_X_LPARAM(lparam) < kLeftMargin)
          line.MoveTo(line.Step(line.cursor(), -1), true);
        else
          line.MoveTo(IndexAt(GET_X_LPARAM(lparam)), true);
        Edited();
        return true;
      case WM_LBUTTONUP:
        if (GetCapture() == hwnd) ReleaseCapture();
        return true;
      case WM_LBUTTONDBLCLK:
        line.SelectWord(IndexAt(GET_X_LPARAM(lparam)));
        Edited();
        return true;
      default:
        return false;
    }
  }

  // The caret comes with the focus. The selection stays when the focus goes,
  // unseen until the box has the focus again, as in the platform's boxes.
  void FocusChanged(bool gained) {
    focused = gained;
    if (gained) {
      FontDC fdc(hwnd, FontFor(control));
      CreateCaret(hwnd, nullptr, 1, LineHeight(fdc.dc()));
      ShowCaret(hwnd);
      Edited();
    } else {
      DestroyCaret();
      InvalidateRect(hwnd, nullptr, FALSE);
    }
  }

  // A typed character: Backspace, or one that prints.
  void Typed(WPARAM character) {
    if (character == VK_BACK) {
      line.Backspace();
      Edited();
    } else if (character >= 0x20 && character != 0x7F) {
      line.Insert(std::u16string(1, char16_t(character)));
      Edited();
    }
  }

  bool Message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    *result = 0;
    if (Mouse(message, wparam, lparam)) return true;
    switch (message) {
      case WM_PAINT:
        Paint();
        return true;
      case WM_ERASEBKGND:
        *result = 1;  // all of it is painted with the text
        return true;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        FocusChanged(message == WM_SETFOCUS);
        return true;
      case WM_SIZE:
        Edited();
        return true;
      case WM_SETCURSOR:
        if (LOWORD(lparam) != HTCLIENT) return false;
        SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
        *result = TRUE;
        return true;
      case WM_KEYDOWN:
        Key(wparam);
        return true;
      case WM_CHAR:
        Typed(wparam);
        return true;
      // The dialog's keys give a box reached by Tab its whole text to replace, as
      // the platform's dialogs do: by this message of the platform's own boxes.
      case EM_SETSEL: {
        const std::size_t size = line.text().size();
        const std::size_t start = std::min<std::size_t>(std::size_t(wparam), size);
        const std::size_t end = LONG(lparam) < 0 ? size : std::min<std::size_t>(std::size_t(lparam), size);
        line.MoveTo(start, false);
        line.MoveTo(end, true);
        Edited();
        return true;
      }
      default:
        return TControl::Impl::Message(message, wparam, lparam, result);
    }
  }
};

LineBoxImpl* NewLineBoxWindow() {
  auto* impl = new LineBoxImpl;
  CreateFor(impl, kWidgetClass, WS_TABSTOP, WS_EX_CLIENTEDGE);
  return impl;
}

}  // namespace

TControl::Impl* face::NewEdit() { return NewLineBoxWindow(); }

std::string face::EditText(const TEdit* edit) {
  const auto* impl = static_cast<const LineBoxImpl*>(FaceAccess::Impl(edit));
  return Narrow(std::wstring(impl->Text(), impl->line.text().size()));
}

void face::SetEditText(TEdit* edit, const std::string& text) {
  auto* impl = static_cast<LineBoxImpl*>(FaceAccess::Impl(edit));
  const std::wstring wide = Wide(text);
  impl->line.SetText(ToU16(wide.data(), wide.size()));
  impl->Edited();
}
