// The one default of each optional hook (face.h), for the faces that have no use
// for it; a face that defines the hook says so in its sources.cmake.
#include "face.h"
#include "face_events.h"

#ifndef KIT_FACE_HAS_START_APPLICATION
void face::StartApplication(int, char**) {}
#endif

#ifndef KIT_FACE_HAS_SYSTEM_COLOURS
TColor face::SystemColour(TColor colour) { return ClassicColour(colour); }
#endif

#ifndef KIT_FACE_HAS_APPLICATION_ICON
void face::SetApplicationIcon(const std::string&) {}
#endif

#ifndef KIT_FACE_HAS_SUBMENUS
void face::MakeSubmenu(TMenuItem*) {}
#endif

#ifndef KIT_FACE_HAS_CONTROL_MADE
void face::ControlMade(TControl*) {}
#endif

#ifndef KIT_FACE_HAS_DEFAULT_BUTTON_LOOK
void face::ShowDefaultButton(TButton*, bool) {}
#endif

#ifndef KIT_FACE_HAS_BUTTON_PRESS
void face::PressButton(TButton* button) { input::ButtonClicked(button); }
#endif

#ifndef KIT_FACE_HAS_RIGHT_TO_LEFT
void face::SetSpeedButtonRightToLeft(TSpeedButton*, bool) {}
#endif

#ifndef KIT_FACE_HAS_WINDOW_DESCRIPTION
void face::DescribeWindow(TForm*, const std::vector<TLabel*>&) {}
#endif

#ifndef KIT_FACE_HAS_FORM_BORDER
void face::SetFormBorder(TForm*, TBorderStyle) {}
#endif

#ifndef KIT_FACE_HAS_FORM_FONT
void face::SetFormFont(TForm*, const TFont&) {}
#endif

#ifndef KIT_FACE_HAS_FORM_ICON
void face::SetFormIcon(TForm*, const std::string&) {}
#endif

#ifndef KIT_FACE_HAS_END_MODAL
void face::EndModal(TForm*) {}
#endif

#ifndef KIT_FACE_HAS_WAKE_MODAL_LOOP
void face::WakeModalLoop(TForm*) {}
#endif
