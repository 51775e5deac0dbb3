// The application object's parts that are the same on every platform.
#include "application.h"

#include "face.h"

// Never destroyed: forms it still owns at exit() would otherwise go during the
// process's static destruction, calling a face whose platform may be gone by then.
TApplication* Application = new TApplication;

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

void TApplication::Initialize(int argc, char** argv) { face::StartApplication(argc, argv); }

void TApplication::SetIcon(const std::string& Resource) { face::SetApplicationIcon(Resource); }

void TApplication::Run() {
  if (!main_form_) return;
  main_form_->Show();
  face::RunMainLoop();
  DestroyComponents();
}

void TApplication::ProcessMessages() { face::ProcessMessages(); }

void TApplication::ShowException(const std::string& Message) {
  const std::string text = BoxText(Message);
  if (reporter_) {
    reporter_(text, title_);
    return;
  }
  face::ShowErrorBox(text, title_);
}
