// The application object: start-up, forms, the message loop and the default error handler.
#pragma once

#include <functional>
#include <string>

#include "events.h"
#include "forms.h"
#include "system.h"

class TApplication : public TComponent {
 public:
  TApplication();

  // Starts the platform (once per process), its look, colours and fonts. Of the
  // command line a face reads only the player's choice of window system, where
  // its platform offers one. With no window system to show a window on, says so
  // and ends the program (status 1).
  void Initialize(int argc = 0, char** argv = nullptr);

  std::string Title() const { return title_; }
  void SetTitle(const std::string& Title) { title_ = Title; }
  // A picture from the program's resources: the icon of every window that has
  // none of its own, the error box among them.
  void SetIcon(const std::string& Resource);

  // Creates a form owned by the application; the first one becomes the main window.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = new T(this);
    if (!main_form_) main_form_ = Reference;
    Reference->DoCreate();
  }
  TForm* MainForm() const { return main_form_; }

  // Shows the main window and runs the message loop until the main window closes.
  void Run();
  // Handles every event that is waiting, then returns.
  void ProcessMessages();

  // The default error handler: the message, with a full stop appended when its
  // last character sorts after ".", in a box captioned with the title, with the
  // stop icon and one OK button.
  void ShowException(const std::string& Message);

  // Replaces the error box (for tests): receives the final text and caption.
  using ErrorReporter = std::function<void(const std::string& Text, const std::string& Caption)>;
  void SetErrorReporter(ErrorReporter Reporter) { reporter_ = std::move(Reporter); }

 protected:
  void OwnedRemoved(TComponent* Component) override {
    if (main_form_ == Component) main_form_ = nullptr;
  }

 private:
  // The message as the box shows it: a full stop appended when its last
  // character sorts after ".".
  static std::string BoxText(const std::string& Message);
  std::string title_;
  TForm* main_form_ = nullptr;
  ErrorReporter reporter_;
};

extern TApplication* Application;
