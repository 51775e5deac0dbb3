// The program's entry: start the application, create the three windows, run.
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

int main(int argc, char* argv[]) {
  Application->Initialize(argc, argv);
  Application->SetTitle("Kelmora Сапёр");
  Application->SetIcon("kelmora-saper.png");
  Application->CreateForm(Form1);
  Application->CreateForm(OKRightDlg);
  Application->CreateForm(AboutBox);
  Application->Run();
  return 0;
}
