#include "events.h"

#include <exception>

#include "system.h"

namespace {
// Inside a function, so that the application object may set it while static objects are built.
TErrorHandler& ErrorHandler() {
  static TErrorHandler handler;
  return handler;
}
}  // namespace

void SetErrorHandler(TErrorHandler Handler) { ErrorHandler() = std::move(Handler); }

void Dispatch(const std::function<void()>& Handler) {
  try {
    Handler();
  } catch (const Exception& e) {
    if (ErrorHandler()) ErrorHandler()(e.Message());
  } catch (const std::exception& e) {
    if (ErrorHandler()) ErrorHandler()(e.what());
  }
}
