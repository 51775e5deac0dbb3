// A scripted run of the whole program for the leak check: start, several games
// with presses, every preset, the settings dialog confirmed, cancelled and given
// a bad value (its error box closed), the About box, then the main window closed.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

namespace {

// Runs the steps inside the next modal loop.
void Inside(std::function<void()> steps) { QTimer::singleShot(0, std::move(steps)); }

void Script() {
  Form1->SpeedButton1Click(nullptr);
  for (int i = 0; i < 30; ++i)
    Form1->FormMouseDown(Form1, i % 3 ? mbLeft : mbRight, 0, (i * 37) % 180, 39 + (i * 53) % 180);
  for (TMenuItem* item : {Form1->N7, Form1->N11, Form1->N8, Form1->N10, Form1->N6, Form1->N9}) item->Click();
  Inside([] {
    OKRightDlg->Edit1->SetText("$14");
    OKRightDlg->OKBtn->Click();
  });
  Form1->N3->Click();
  Inside([] { OKRightDlg->CancelBtn->Click(); });
  Form1->N13->Click();
  Inside([] {
    OKRightDlg->Edit2->SetText("abc");
    OKRightDlg->OKBtn->Click();
    // Then the error box: closed once it is up.
    Inside([] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
  });
  Form1->N3->Click();
  Inside([] { AboutBox->OKButton->Click(); });
  Form1->N2->Click();
  Form1->Close();
}

}  // namespace

int main() {
  Application->Initialize();
  Application->SetTitle("Kelmora Сапёр");
  Application->CreateForm(Form1);
  Application->CreateForm(OKRightDlg);
  Application->CreateForm(AboutBox);
  QTimer::singleShot(50, Script);
  Application->Run();
  delete qApp;
  return 0;
}
