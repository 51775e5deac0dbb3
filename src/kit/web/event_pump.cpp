// The web face's event pump: the program's loop over the page's events, the
// handling of what is waiting, and the running of each event to what it names.
// The modal loops (a form's, the error box's) run events through RunEvent too.
#include "face.h"
#include "face_events.h"
#include "page.h"
#include "web.h"

namespace {
bool loop_ended = false;

// An event for a window: to its form.
void RunFormEvent(const PageEvent& e) {
  auto* impl = static_cast<TForm::Impl*>(ImplOfElement(e.element()));
  if (!impl) return;
  TForm* form = impl->form();
  switch (e.type()) {
    case PageEvent::Press:
      input::Pressed(form, e.button(), e.shift(), e.x(), e.y());
      break;
    case PageEvent::Key:
      input::KeyPressed(form, e.enter() ? input::DialogKey::Enter : input::DialogKey::Escape,
                        ImplOfElement(e.focused()) ? ImplOfElement(e.focused())->control : nullptr);
      break;
    case PageEvent::Activate:
      input::Activated(form);
      break;
    case PageEvent::Moved:  // dragged by its caption
      impl->x = e.left();
      impl->y = e.top();
      break;
    default:  // the other kinds name no window
      break;
  }
}

}  // namespace

void face::EndMainLoop() { loop_ended = true; }
bool LoopEnded() { return loop_ended; }

void RunEvent(const PageEvent& e) {
  switch (e.type()) {
    case PageEvent::Press:
    case PageEvent::Key:
    case PageEvent::Activate:
    case PageEvent::Moved:
      RunFormEvent(e);
      break;
    case PageEvent::Click:
      if (TControl::Impl* impl = ImplOfElement(e.element())) impl->Clicked();
      break;
    case PageEvent::Menu:
      if (TMenuItem* item = MenuItemOf(e.element())) input::Chosen(item);
      break;
    case PageEvent::Tick:
      TickTimer(e.element());
      break;
    default:
      break;
  }
}

// The page has one window system, which the command line names not, and the
// site's own icon (index.html names it): the application's start and icon are
// the shared defaults.
void face::RunMainLoop() {
  PageEvent event;
  while (!loop_ended)
    if (NextEvent(&event, -1)) RunEvent(event);
}

void face::ProcessMessages() {
  PageEvent event;
  while (kit_poll(event.words)) RunEvent(event);
}
