// Windows: the form with its client area, and the modal results of dialogs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls.h"
#include "face_events.h"

class TMainMenu;
class TButton;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

enum TBorderStyle { bsSingle, bsDialog };
enum TPosition { poDesigned, poScreenCenter };

class TForm;

// What a form's canvas can do on screen: show a copy of a bitmap in the client area.
class TFormCanvas {
 public:
  explicit TFormCanvas(TForm* form) : form_(form) {}
  // Copies the whole bitmap unscaled with its top-left at (X, Y) of the client
  // area, clipped to it. The window keeps this copy and shows it again whenever
  // the window system repaints, until the next copy.
  void Draw(int X, int Y, TBitmap* Bitmap);

 private:
  TForm* form_;
};

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* Owner);
  ~TForm() override;

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& Caption);

  // The client area: the window below its menu bar, inside its frame.
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int Width);
  void SetClientHeight(int Height);

  // The outer size, frame, caption and menu bar included.
  int Width() const override;
  int Height() const override;

  void SetBorderStyle(TBorderStyle Style);
  void SetPosition(TPosition Position) { position_ = Position; }
  void SetColor(TColor Color);
  TColor Color() const { return color_; }
  // The window's font, used by every control that has none of its own.
  void SetFont(const TFont& Font);
  const TFont& Font() const { return font_; }
  // A picture from the program's resources, as the window's icon.
  void SetIcon(const std::string& Resource);
  void SetMenu(TMainMenu* Menu);
  TMainMenu* Menu() const { return menu_; }

  TFormCanvas* Canvas() { return &canvas_; }

  void Show();
  void Hide();
  void Close();
  // Shows the window modally and returns its modal result once it closes.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult Result);

  TNotifyEvent OnCreate;
  TNotifyEvent OnActivate;
  TMouseEvent OnMouseDown;

  // The platform's window behind the form; it is the form's control Impl too.
  struct Impl;

  // Called by the application once the form is built: raises OnCreate.
  void DoCreate();
  TButton* DefaultButton() const { return default_button_; }
  TButton* CancelButton() const { return cancel_button_; }
  // Moves the window to the middle of the primary screen by its outer size;
  // where the window manager frames or places it later, once more when it has.
  void CenterOnScreen();

 protected:
  // The face's own Impl, down-cast: the one member a face defines, as only the
  // face knows that type whole.
  Impl* impl() const;

 private:
  friend class TFormCanvas;
  friend void input::Activated(TForm* form);
  friend bool input::CloseRequested(TForm* form);
  friend struct FaceAccess;
  // Buttons register themselves as the default or cancel button.
  friend class TButton;
  void SetDefaultButton(TButton* Button) { default_button_ = Button; }
  void SetCancelButton(TButton* Button) { cancel_button_ = Button; }
  TFormCanvas canvas_;
  TMainMenu* menu_ = nullptr;
  TButton* default_button_ = nullptr;
  TButton* cancel_button_ = nullptr;
  TPosition position_ = poDesigned;
  TColor color_ = clBtnFace;
  TFont font_;
  TModalResult modal_result_ = mrNone;
  std::string caption_;
  int client_width_ = 0;
  int client_height_ = 0;
  bool activated_ = false;
  bool shown_before_ = false;
  bool in_modal_loop_ = false;  // the face's modal loop runs for this form
  // The outer size for the client size asked for, and the layout after it.
  void ApplySize();
};

// The screen the windows are shown on.
class TScreen {
 public:
  int Width() const;
  int Height() const;
};
extern TScreen* Screen;
