// What a face reports of its platform's events: the only calls a face makes into
// the shared part (face.h has the calls the other way). What each event does is
// decided here, the same on every face.
#pragma once

class TSpeedButton;
class TTimer;

namespace input {

// A press of a speed button: its OnClick.
void Clicked(TSpeedButton* button);
// A tick of a timer's platform timer: its OnTimer, unless it was disabled since
// (a tick already on its way is dropped).
void Ticked(TTimer* timer);

}  // namespace input
