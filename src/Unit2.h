// The board settings dialog: a window of controls only.
#pragma once

#include "extctrls.h"
#include "forms.h"
#include "stdctrls.h"

class TOKRightDlg : public TForm {
 public:
  explicit TOKRightDlg(TComponent* Owner);

  TBevel* Bevel1;
  TLabel* Label1;
  TLabel* Label3;
  TLabel* Label2;
  TButton* OKBtn;
  TButton* CancelBtn;
  TEdit* Edit1;
  TEdit* Edit3;
  TEdit* Edit2;
};

extern TOKRightDlg* OKRightDlg;
