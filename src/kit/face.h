// What a face does: every hook a platform's face of the layer defines, grouped
// by the object it serves. The shared part (src/kit/*.cpp) owns the layer's
// classes; a face is these functions and the platform's event handlers.
//
// The rules a face keeps:
// - It defines no member of a layer class and writes no field of one. The shared
//   member checks, stores, then calls the hook here.
// - It decides no policy. What an event means (whether a close hides, cancels or
//   ends the program) is the shared part's: the face reports the event through
//   face_events.h, the only calls it makes into the shared part.
// - It keeps its platform objects in its own types (a class's `Impl`), which the
//   shared part holds but never opens.
// - A hook marked optional has one shared default (face_defaults.cpp); a face that
//   defines it names the macro given beside it in its sources.cmake. No face writes
//   an empty one.
// - A call into face_events.h may run a whole modal window, its loop included,
//   before it returns (input::Chosen → ShowModal → RunModalLoop): a face finishes
//   its own handling of the event (a menu closed, a press released) before it calls.
// - Its test driver (tests/driver_<face>.cpp) reads through the platform's own
//   interfaces, never back what the face stored, and each of its verbs has taken
//   effect when it returns.
//
// Hooks are plain functions resolved at link time, not a table: the face is fixed
// when the build is configured, and on the web every indirect call would be
// instrumented for the page's waits.
//
// One member stays the face's: TForm::impl(), the down-cast to the face's own
// TForm::Impl, which only the face knows whole.
#pragma once

#include <string>
#include <vector>

#include "extctrls.h"
#include "forms.h"
#include "graphics.h"
#include "menus.h"
#include "pixel_rules.h"
#include "stdctrls.h"
#include "text_boxes.h"
#include "timer.h"

namespace face {

// ---- application ----

// Optional (KIT_FACE_HAS_START_APPLICATION). Starts the platform once per process: its
// look, colours and default font; with no window system to show a window on, says which
// is missing and ends the program (status 1). Of the command line it reads only the
// platform's own options (a toolkit's style, the window system), where it has any.
void StartApplication(int argc, char** argv);
// Optional (KIT_FACE_HAS_APPLICATION_ICON). Makes the resource's picture the icon of
// every window that has none of its own.
void SetApplicationIcon(const std::string& resource);
// Runs the platform's event loop until EndMainLoop ends it.
void RunMainLoop();
// Ends the loop of RunMainLoop once the handler that asked for it has returned.
void EndMainLoop();
// Handles every platform event that is waiting, then returns.
void ProcessMessages();
// Shows the platform's box with the stop icon, the caption and one OK button,
// its text fitted to the screen (FitMessage), Ctrl+C copying the caption and the
// whole text; returns when the player has closed it.
void ShowErrorBox(const std::string& text, const std::string& caption);

// Optional (KIT_FACE_HAS_SYSTEM_COLOURS). Returns a system colour (graphics.h) as the
// player's display has it now: the platform's scheme where the player chose one, the
// colour's classic value (ClassicColour) where none was chosen. Called as each window is
// drawn.
TColor SystemColour(TColor colour);

// ---- screen ----

// Returns the width of the screen the windows are centred on, in pixels.
int ScreenWidth();
// Returns the height of that screen, in pixels.
int ScreenHeight();

// ---- control ----

// A control's place in its parent's area, and its size.
struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
};

// Optional (KIT_FACE_HAS_CONTROL_MADE). Binds the platform's control to the layer's
// control now made on it. A face that keeps track of its controls needs it:
// DeleteControl gets only the Impl, and most New… hooks get no control.
void ControlMade(TControl* control);
// Frees the platform's control. By then the control has left its parent's
// Controls(), whichever way it was deleted, and a control whose parent went first
// has no parent. Never called during the process's static destruction: the
// application object is never destroyed.
void DeleteControl(TControl::Impl* control);
// Returns the control's place and size as the platform has them; a form's place is
// its outer frame's top-left corner on the screen, and its size its outer size.
Bounds ControlBounds(const TControl* control);
// Puts the control at a place and size in its parent's area, with no layout after it.
void PlaceControl(TControl* control, int left, int top, int width, int height);
// Moves the control into its new parent's area (Parent()), keeping its place, shown if Visible().
void MoveToParent(TControl* control);
// Shows or hides the control; one in no parent yet stays unseen until it has one.
void ShowControl(TControl* control, bool visible);
// Returns whether the control has the keyboard focus.
bool HasFocus(const TWinControl* control);
// Gives the control the keyboard focus.
void Focus(TWinControl* control);
// Returns the size of the area the control's children are laid out in (a form's client area).
void AreaSize(const TWinControl* control, int* width, int* height);
// Gives the control the name a screen reader reads it by (empty: none), in place
// of any the platform would find for it.
void SetReaderName(TWinControl* control, const std::string& name);
// Optional (KIT_FACE_HAS_WINDOW_DESCRIPTION). Gives a dialog the text a screen reader
// reads as it opens, in place of any the reader would gather itself: its labels, in
// reading order (none: no text). Called at each showing. The default gives none, for a
// platform whose readers read a dialog's text themselves.
void DescribeWindow(TForm* form, const std::vector<TLabel*>& labels);

// ---- standard controls ----

// Makes a label's control: its text (ShowLabelText) in its window's font, left
// and top aligned, on the window's colour.
TControl::Impl* NewLabel();
// Shows the label's Caption() as it stands.
void ShowLabelText(TLabel* label);
// Gives the label a font of its own instead of its window's. A font's Height is
// its em size in pixels (graphics.h).
void SetLabelFont(TLabel* label, const TFont& font);
// Sizes the label to its text in the font that draws it (now, or when it can be measured).
void SizeLabel(TLabel* label);
// Makes an edit box: one line of text of any length, with the platform's caret,
// selection, clipboard keys and look, taken from the layer's LineText and EditByKey.
TControl::Impl* NewEdit();
// Returns the box's text.
std::string EditText(const TEdit* edit);
// Puts the text in the box, the caret at its end and nothing selected.
void SetEditText(TEdit* edit, const std::string& text);
// Makes a push button; each press of the platform's goes to input::ButtonClicked.
TControl::Impl* NewButton(TButton* button);
// Shows the button's Caption().
void ShowButtonCaption(TButton* button);
// Optional (KIT_FACE_HAS_DEFAULT_BUTTON_LOOK). Draws the button as its window's default,
// or not.
void ShowDefaultButton(TButton* button, bool is_default);
// Optional (KIT_FACE_HAS_BUTTON_PRESS). Presses the button as the platform does; by
// default input::ButtonClicked at once.
void PressButton(TButton* button);
// Makes a speed button, which never takes the focus; each press goes to input::Clicked.
TControl::Impl* NewSpeedButton(TSpeedButton* button);
// Shows the speed button's Caption().
void ShowSpeedButtonCaption(TSpeedButton* button);
// Optional (KIT_FACE_HAS_RIGHT_TO_LEFT). Lays the speed button's caption out right to
// left, or left to right.
void SetSpeedButtonRightToLeft(TSpeedButton* button, bool right_to_left);
// Makes a raised panel that holds controls and keeps presses on it to itself.
TControl::Impl* NewPanel();
// Makes a sunken frame.
TControl::Impl* NewBevel();
// Makes an image: a picture shown at its own size from its top-left corner.
TControl::Impl* NewImage();
// Shows the program's picture of that resource name in the image, at its own size.
void ShowPicture(TImage* image, const std::string& resource);

// ---- form ----

// Makes the platform's part of a new form (its TForm::Impl), before the form is
// a control; the window comes with MakeFormWindow.
TControl::Impl* NewForm();
// Makes the form's window, hidden, with its client area; the window's
// activations, presses on the client area, dialog keys, close requests and loss
// go to input::. The game's start settings come at the main window's first
// input::Activated: a face whose platform reports no activation reports one
// when the window shows.
void MakeFormWindow(TForm* form);
// Frees the window's own parts before the control's (DeleteControl) go; a menu
// bar it shows stays the menu's. A form goes in this order, kept by the shared
// part: first every component it owns (each control's DeleteControl, the last
// made first), while its window is whole; then DeleteFormWindow; then the form's
// own Impl through DeleteControl.
void DeleteFormWindow(TForm* form);
// Shows the form's Caption() in its title bar.
void ShowFormCaption(TForm* form);
// Returns the size of the client area: the window below its menu bar, inside its frame.
void FormClientSize(const TForm* form, int* width, int* height);
// Returns the outer size: frame, caption and menu bar included.
void FormOuterSize(const TForm* form, int* width, int* height);
// Sizes the window so that its client area is width by height, below the bar of
// its Menu() (which a narrow window may wrap onto more rows), inside its frame.
void SizeForm(TForm* form, int width, int height);
// Optional (KIT_FACE_HAS_FORM_BORDER). Gives the window the frame of the style (single:
// a minimise box; dialog: none), its client area kept.
void SetFormBorder(TForm* form, TBorderStyle style);
// Paints the client area in the form's Color() from now on.
void ShowFormColor(TForm* form);
// Optional (KIT_FACE_HAS_FORM_FONT). Makes the font the window's, for every control that
// has none of its own.
void SetFormFont(TForm* form, const TFont& font);
// Optional (KIT_FACE_HAS_FORM_ICON). Makes the resource's picture the window's icon.
void SetFormIcon(TForm* form, const std::string& resource);
// Shows the bar of the form's Menu() at the top of the window, or no bar if it has none.
void ShowFormMenu(TForm* form);
// Moves the window to the middle of the primary screen by its outer size,
// truncated and raised to 0; where a window manager frames or places it later,
// once more when it has.
void CenterForm(TForm* form);
// Chains the controls, in this order, for the platform's Tab and Shift+Tab.
void OrderForTab(TForm* form, const std::vector<TWinControl*>& order);
// Keeps the control to be focused when the window next shows.
void KeepFocus(TForm* form, TWinControl* control);
// Shows and activates the window and gives the kept focus back.
void ShowForm(TForm* form);
// Hides the window, keeping the control focused in it for its next showing.
void HideForm(TForm* form);
// Asks the window to close as its close box does: input::CloseRequested decides,
// and the window is hidden if it may go.
void CloseForm(TForm* form);
// Makes the program's other windows take no input while the form is shown modally.
void BeginModal(TForm* form);
// Runs the platform's events until the form's ModalResult() is not mrNone, or the
// program's loop has ended.
void RunModalLoop(TForm* form);
// Optional (KIT_FACE_HAS_END_MODAL). Lets the other windows take input again; the window
// below the modal one is active again once it is hidden.
void EndModal(TForm* form);
// Optional (KIT_FACE_HAS_WAKE_MODAL_LOOP). Wakes RunModalLoop to look at the result, for
// a loop that sleeps between events.
void WakeModalLoop(TForm* form);

// ---- form canvas ----

// Keeps the w by h pixels of the bitmap from (source_x, source_y) to show at
// (x, y) of the form's client area, which holds them whole, and asks for a
// repaint; every repaint shows them until the next copy. An empty area keeps nothing.
void KeepFormCopy(TForm* form, int x, int y, int w, int h, const TBitmap* bitmap, int source_x, int source_y);

// ---- bitmap ----

// Makes the pixels of a new bitmap of width by height (neither negative), all white.
TBitmap::Impl* NewBitmap(int width, int height);
// Frees the bitmap's pixels.
void FreeBitmap(TBitmap::Impl* bitmap);
// Returns the bitmap's pixels in memory, their format told (PixelArea's shifts and
// alpha), for the shared canvas to draw in.
PixelArea BitmapPixels(TBitmap* bitmap);
// Draws the box of `text` in `font` on `background` as the platform draws text,
// in the face's pixel values: two colours, the text's and the background's. Called
// once for each distinct font, text and colours (CachedTextBox keeps them).
TextBox DrawTextBox(const TFont& font, const std::string& text, TColor background);

// ---- menu ----

// Makes the platform's item of a menu item, in no menu yet; its choosing goes to
// input::Chosen once the menu is closed (the choice may open a modal window).
TMenuItem::Impl* NewMenuItem(TMenuItem* item);
// Takes the item's line out of its menu, and frees the item with its submenu.
void DeleteMenuItem(TMenuItem::Impl* item);
// Optional (KIT_FACE_HAS_SUBMENUS). Gives the item the submenu its children's lines go
// in; called once, before the first.
void MakeSubmenu(TMenuItem* item);
// Puts the child's line at the end of the item's submenu.
void AppendToSubmenu(TMenuItem* item, TMenuItem* child);
// Shows the item's line as the item stands: its caption (a plain line for a
// separator), hint, check and kind; the check is the item's, never the platform's.
void ShowMenuItem(TMenuItem* item);
// Makes the platform's menu bar of a main menu, shown by no window yet.
TMainMenu::Impl* NewMenuBar(TMainMenu* menu);
// Frees the bar; each item frees its own line and submenu.
void DeleteMenuBar(TMainMenu::Impl* bar);
// Puts the top-level item's line at the end of the bar.
void AppendToBar(TMainMenu* menu, TMenuItem* item);

// ---- timer ----

// Makes the platform timer of a layer timer, stopped; its ticks go to input::Ticked.
TTimer::Impl* NewTimer(TTimer* timer);
// Starts the timer with this period in milliseconds, unless it runs already.
void StartTimer(TTimer::Impl* timer, int interval);
// Stops the timer; a stopped timer stays stopped.
void StopTimer(TTimer::Impl* timer);
// Stops the timer and frees it.
void DeleteTimer(TTimer::Impl* timer);

// ---- resources ----

// Returns the bytes of a resource of the program, named as the game units name it
// (its file name in resources/); empty if there is none.
std::string ResourceBytes(const std::string& resource);

}  // namespace face
