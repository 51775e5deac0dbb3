// The application object's parts that are the same on every platform.
#include "application.h"

TApplication::TApplication() : TComponent(nullptr) {
  SetErrorHandler([this](const std::string& Message) { ShowException(Message); });
}

std::string TApplication::BoxText(const std::string& Message) {
  std::string text = Message;
  // The unsigned casts make bytes above 127, as in UTF-8 Cyrillic, sort after "."; "Error" becomes
  // "Error.", while "Done!" stays, since "!" sorts before ".".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

void TApplication::Run() {
  if (!main_form_) return;
  main_form_->Show();
  RunLoop();
  // The forms go while the application object is still whole, so its OwnedRemoved override runs
  // and clears main_form_.
  DestroyComponents();
}

void TApplication::ShowException(const std::string& Message) {
  const std::string text = BoxText(Message);
  if (reporter_) {
    reporter_(text, title_);
    return;
  }
  ShowErrorBox(text);
}
