// A screen reader's view of a running program, from outside it: for the window of
// the given title and every control in it, what MSAA gives (role, name, value, state),
// one line each in UTF-8. The end-to-end suite runs it under Wine beside the game.
//   msaa_reader.exe "Настроить доску"
#include <windows.h>
// After the platform's own header, which it needs.
#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(std::size_t(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

// Tabs and line ends would break the line's fields.
std::wstring Field(BSTR text) {
  std::wstring out = text ? std::wstring(text, SysStringLen(text)) : L"";
  for (wchar_t& c : out)
    if (c == L'\t' || c == L'\n' || c == L'\r') c = L' ';
  return out;
}

void Print(HWND hwnd) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))) ||
      !object) {
    std::printf("none\n");
    return;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  object->get_accRole(self, &role);
  object->get_accState(self, &state);
  BSTR name = nullptr, value = nullptr;
  object->get_accName(self, &name);
  object->get_accValue(self, &value);
  std::printf("role=%ld\tname=%s\tvalue=%s\tstate=%lx\n", role.vt == VT_I4 ? long(role.lVal) : -1L,
              Utf8(Field(name)).c_str(), Utf8(Field(value)).c_str(), state.vt == VT_I4 ? long(state.lVal) : 0L);
  SysFreeString(name);
  SysFreeString(value);
  VariantClear(&role);
  VariantClear(&state);
  object->Release();
}

BOOL CALLBACK Each(HWND hwnd, LPARAM) {
  if (IsWindowVisible(hwnd)) Print(hwnd);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: msaa_reader.exe <window title>\n");
    return 2;
  }
  OleInitialize(nullptr);
  const HWND window = FindWindowW(nullptr, argv[1]);
  if (!window) {
    std::fprintf(stderr, "no window of that title\n");
    return 1;
  }
  EnumChildWindows(window, Each, 0);
  std::fflush(stdout);
  OleUninitialize();
  return 0;
}
