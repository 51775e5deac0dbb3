/*
 * Builds a window of fixed labels, one picture and an OK button in its constructor, each control
 * owned by the form and placed on it.
 */
#include "Unit3.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* Owner) : TForm(Owner) {
  SetCaption("Об игре 'Kelmora Сапёр'");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetColor(clBtnFace);
  TFont font;
  font.Name = kSansFace;
  font.Height = 11;
  SetFont(font);
  SetClientWidth(277);
  SetClientHeight(200);

  // The labels get this font of their own, so the form's font is left to the button.
  TFont labelFont;
  labelFont.Name = kMonoFace;
  labelFont.Height = 11;
  labelFont.Color = clWindowText;
  auto label = [&](TLabel*& item, int left, int top, const char* caption) {
    item = new TLabel(this);
    item->SetFont(labelFont);
    item->SetParent(this);
    item->SetBounds(left, top, 0, 0);
    item->SetCaption(caption);
  };
  label(Label1, 6, 8, "Kelmora Сапёр");

  Image1 = new TImage(this);
  Image1->SetParent(this);
  Image1->SetBounds(8, 32, 65, 64);
  Image1->SetStretch(true);
  Image1->SetPicture("kelmora-saper.png");

  label(Label9, 9, 128, "Kelmora Сапёр - игра в сапёра.");

  // The one control here with a tab order, so the first showing focuses it. Enter presses it; no
  // cancel button is registered, so DialogKey leaves Escape untaken.
  OKButton = new TButton(this);
  OKButton->SetParent(this);
  OKButton->SetBounds(191, 172, 75, 25);
  OKButton->SetCaption("OK");
  OKButton->SetModalResult(mrOk);
  OKButton->SetTabOrder(0);
  OKButton->SetDefault(true);

  label(Label3, 78, 40, "Версия 1.0");
  label(Label2, 78, 56, "Команда Kelmora");
  label(Label4, 78, 72, "Головоломка для");
  label(Label5, 78, 88, "одного игрока");
  label(Label6, 6, 104, "Свободная программа на C++");
  label(Label11, 6, 151, "(c) 2026 Kelmora");
}
