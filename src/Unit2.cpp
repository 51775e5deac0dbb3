/*
 * Builds a dialog in its constructor, with three captions, an edit beside each and two buttons
 * carrying mrOk and mrCancel; the form is owner and parent of each control, so it both shows and
 * destroys them.
 */
#include "Unit2.h"

TOKRightDlg* OKRightDlg = nullptr;

TOKRightDlg::TOKRightDlg(TComponent* Owner) : TForm(Owner) {
  SetCaption("Настроить доску");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetColor(clBtnFace);
  SetClientWidth(239);
  SetClientHeight(176);

  Bevel1 = new TBevel(this);
  Bevel1->SetParent(this);
  Bevel1->SetBounds(8, 16, 185, 113);

  auto label = [&](TLabel*& item, int left, int top, const char* caption) {
    item = new TLabel(this);
    item->SetParent(this);
    item->SetBounds(left, top, 0, 0);
    item->SetCaption(caption);
  };
  label(Label1, 16, 32, "Количество клеток:");
  label(Label3, 16, 64, "Количество мин:");
  label(Label2, 16, 96, "Размер клетки:");

  auto button = [&](TButton*& item, int left, int top, const char* caption, TModalResult result, int tab) {
    item = new TButton(this);
    item->SetParent(this);
    item->SetBounds(left, top, 75, 25);
    item->SetCaption(caption);
    item->SetModalResult(result);
    item->SetTabOrder(tab);
  };
  // Tab orders 0 and 1 put the buttons ahead of the edits, so the first showing focuses OK.
  button(OKBtn, 28, 136, "OK", mrOk, 0);
  OKBtn->SetDefault(true);
  button(CancelBtn, 116, 134, "Отмена", mrCancel, 1);
  CancelBtn->SetCancel(true);

  auto edit = [&](TEdit*& item, int top, int tab) {
    item = new TEdit(this);
    item->SetParent(this);
    item->SetBounds(120, top, 65, 21);
    item->SetTabOrder(tab);
  };
  // Edit3 is the middle row, beside the mine count, and Edit2 the bottom one, beside the cell
  // size.
  edit(Edit1, 28, 2);
  edit(Edit3, 62, 3);
  edit(Edit2, 92, 4);
}
