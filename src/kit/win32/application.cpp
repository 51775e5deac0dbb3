// The application object on the Windows face: common controls, the message loop and the stop-icon message box.
#include "application.h"

#include "face.h"
// After the platform's own header, which it needs.
#include <commctrl.h>

namespace {
TApplication application_instance;
}  // namespace
TApplication* Application = &application_instance;

TApplication::TApplication() : TComponent(nullptr) {
  SetErrorHandler([this](const std::string& Message) { ShowException(Message); });
}

// The command line names no window system here: there is only the one.
void TApplication::Initialize(int, char**) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterClasses();
}

// Every window has the program's icon: its window class carries it.
void TApplication::SetIcon(const std::string&) {}

void TApplication::Run() {
  if (!main_form_) return;
  main_form_->Show();
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (DialogKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  DestroyComponents();
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));  // left for the loop that ends on it
      return;
    }
    if (DialogKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void TApplication::ShowException(const std::string& Message) {
  std::string text = Message;
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  if (reporter_) {
    reporter_(text, title_);
    return;
  }
  // The platform's own box: its text is shown as typed, and Ctrl+C copies it.
  HWND owner = GetActiveWindow();
  if (!owner && main_form_) owner = main_form_->impl()->hwnd;
  MessageBoxW(owner, Wide(text).c_str(), Wide(title_).c_str(), MB_OK | MB_ICONSTOP);
}
