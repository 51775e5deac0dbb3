// The application object's parts that are the same on every platform.
#include "application.h"

TApplication::TApplication() : TComponent(nullptr) {
  SetErrorHandler([this](const std::string& Message) { ShowException(Message); });
}

std::string TApplication::BoxText(const std::string& Message) {
  std::string text = Message;
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}
