// The About box: a window of controls only.
#pragma once

#include "extctrls.h"
#include "forms.h"
#include "stdctrls.h"

class TAboutBox : public TForm {
 public:
  explicit TAboutBox(TComponent* Owner);

  TLabel* Label1;
  TImage* Image1;
  TLabel* Label9;
  TButton* OKButton;
  TLabel* Label3;
  TLabel* Label2;
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label6;
  TLabel* Label11;
};

extern TAboutBox* AboutBox;
