// The main window: the panel, the board state, the new game, the presses,
// the painting and the menu handlers.
#pragma once

#include "application.h"
#include "extctrls.h"
#include "imglist.h"
#include "menus.h"
#include "stdctrls.h"

// The grids are 200 x 200, indexed from 1; index 0 is a spare row and column
// that is never written, so reads on the near border ring yield 0.
constexpr int kGridSize = 200;
// The largest board side whose clearing (side + 10) stays inside the grids.
constexpr int kMaxCellCount = kGridSize - 10;
// What a cell of Cells holds where a mine lies; other cells hold their count of neighbouring mines, 0 to 8.
constexpr int kMine = 9;

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* Owner);

  TMainMenu* MainMenu1;
  TMenuItem* N1;
  TMenuItem* N2;
  TMenuItem* N5;
  TMenuItem* N6;
  TMenuItem* N7;
  TMenuItem* N8;
  TPanel* Panel1;
  TImage* Image1;
  TLabel* Label1;
  TLabel* Label2;
  TSpeedButton* SpeedButton1;
  TImageList* ImageList1;
  TTimer* Timer1;
  TMenuItem* N3;
  TMenuItem* N4;
  TMenuItem* N9;
  TMenuItem* N10;
  TMenuItem* N11;
  TMenuItem* N12;
  TMenuItem* N13;
  TMenuItem* f1;

  void SpeedButton1Click(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void N3Click(TObject* Sender);
  void N6Click(TObject* Sender);
  void FormActivate(TObject* Sender);
  void N8Click(TObject* Sender);
  void N7Click(TObject* Sender);
  void N9Click(TObject* Sender);
  void N10Click(TObject* Sender);
  void N11Click(TObject* Sender);
  void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void FormCreate(TObject* Sender);
  void N2Click(TObject* Sender);

  // The board state.
  int CellCount = 0;
  int CellSize = 0;
  int MineCount = 0;
  int FlagsLeft = 0;
  int BlastX = 0;
  int BlastY = 0;
  int Cells[kGridSize + 1][kGridSize + 1] = {};
  int Opened[kGridSize + 1][kGridSize + 1] = {};
  int Flags[kGridSize + 1][kGridSize + 1] = {};

  void DrawBoard();

 private:
  void OpenCell(int x, int y);
  void BuildMenu();
};

extern TForm1* Form1;
