// Running an event handler: an error that escapes it is reported and the message loop goes on.
#pragma once

#include <functional>
#include <string>

// Runs an event handler as the toolkit does: an error escaping it goes to the
// error handler and the message loop goes on.
void Dispatch(const std::function<void()>& Handler);

// Where Dispatch sends the message of an escaped error: the application object
// puts its default error handler here.
using TErrorHandler = std::function<void(const std::string& Message)>;
void SetErrorHandler(TErrorHandler Handler);
