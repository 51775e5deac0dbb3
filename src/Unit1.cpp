#include "Unit1.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "Unit2.h"
#include "Unit3.h"

TForm1* Form1 = nullptr;

namespace {

// The digit colour of an opened cell by its value; a mine keeps the colour
// the previous cell left.
constexpr TColor kDigitColours[kMine] = {clBtnFace, clBlue,  clGreen, clRed,   clNavy,
                                         clMaroon,  clOlive, clTeal,  clPurple};

TFont PanelLabelFont() {
  TFont font;
  font.Name = kSansFace;
  font.Height = 19;
  return font;
}

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
  SetCaption("Kelmora Сапёр");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetColor(clBtnFace);
  TFont font;
  font.Name = kSansFace;
  font.Height = 11;
  SetFont(font);
  SetIcon("kelmora-saper.png");

  MainMenu1 = new TMainMenu(this);
  BuildMenu();
  SetMenu(MainMenu1);
  SetClientWidth(231);
  SetClientHeight(292);

  Panel1 = new TPanel(this);
  Panel1->SetHeight(39);
  Panel1->SetAlign(alTop);
  Panel1->SetParent(this);

  Image1 = new TImage(this);
  Image1->SetBounds(24, 55, 100, 100);
  Image1->SetVisible(false);
  Image1->SetParent(this);

  // Painted in this order, so that on a narrow board the button covers the labels.
  Label1 = new TLabel(this);
  Label1->SetFont(PanelLabelFont());
  Label1->SetParent(Panel1);
  Label1->SetBounds(8, 8, 0, 0);
  Label1->SetCaption("000");

  Label2 = new TLabel(this);
  Label2->SetFont(PanelLabelFont());
  Label2->SetParent(Panel1);
  Label2->SetBounds(192, 8, 0, 0);
  Label2->SetCaption("000");

  SpeedButton1 = new TSpeedButton(this);
  SpeedButton1->SetParent(Panel1);
  SpeedButton1->SetBounds(80, 8, 73, 27);
  SpeedButton1->SetCaption("Новая игра");
  SpeedButton1->SetRightToLeft(true);
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };

  ImageList1 = new TImageList(this);
  ImageList1->AddResource("flag.xpm");

  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseDown(s, b, sh, x, y); };
}

void TForm1::BuildMenu() {
  auto menu = [&](TMenuItem*& item, const char* caption) {
    item = new TMenuItem(this);
    item->SetCaption(caption);
    MainMenu1->Add(item);
  };
  // A radio item of a preset group that checks itself when chosen.
  auto preset = [&](TMenuItem*& item, TMenuItem* parent, const char* caption, int group, bool checked,
                    void (TForm1::*handler)(TObject*)) {
    item = new TMenuItem(this);
    parent->Add(item);
    item->SetCaption(caption);
    item->SetGroupIndex(group);
    item->SetRadioItem(true);
    item->SetAutoCheck(true);
    item->SetChecked(checked);
    if (handler) item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
  };

  menu(N1, "Игра");
  preset(N9, N1, "Легко", 2, false, &TForm1::N9Click);
  preset(N10, N1, "Нормально", 2, false, &TForm1::N10Click);
  preset(N11, N1, "Сложно", 2, false, &TForm1::N11Click);
  preset(N12, N1, "-", 2, false, nullptr);
  preset(N13, N1, "Настроить", 2, false, &TForm1::N3Click);

  menu(N4, "Доска");
  preset(N6, N4, "Маленькая", 1, true, &TForm1::N6Click);
  preset(N8, N4, "Средняя", 1, false, &TForm1::N8Click);
  preset(N7, N4, "Большая", 1, false, &TForm1::N7Click);
  preset(N5, N4, "-", 1, false, nullptr);
  preset(N3, N4, "Настроить", 1, false, &TForm1::N3Click);

  menu(f1, "Справка");
  N2 = new TMenuItem(this);
  f1->Add(N2);
  N2->SetCaption("Об игре");
  N2->SetHint("Информация об игре");
  N2->OnClick = [this](TObject* s) { N2Click(s); };
}

// The board's surface is larger than any board a new game allows; the time's
// label stands out of sight until the first new game places it.
void TForm1::FormCreate(TObject*) {
  Image1->SetWidth(2000);
  Image1->SetHeight(2000);
  Label2->SetLeft(-1000);
}

void TForm1::FormActivate(TObject*) {
  CellCount = 9;
  CellSize = 20;
  MineCount = Trunc(CellCount * 1.5);
  Image1->SetAlign(alClient);
}

void TForm1::Timer1Timer(TObject*) {
  Timer1->SetTag(Timer1->Tag() + 1);
  Label2->SetCaption(IntToStr(Timer1->Tag()));
}

void TForm1::SpeedButton1Click(TObject*) {
  // The settings dialog can supply any integers; a cell size below 1 and a side
  // outside what the grids hold are brought in range here with the other limits.
  if (CellSize < 1) CellSize = 1;
  if (static_cast<std::int64_t>(CellCount) * CellSize > 800) CellCount = Trunc(800.0 / CellSize);
  if (CellSize > 100) CellSize = 100;
  if (CellCount < 1) CellCount = 1;
  if (CellCount > kMaxCellCount) CellCount = kMaxCellCount;
  if (MineCount > CellCount * CellCount - 10) MineCount = CellCount * CellCount - 10;

  Timer1->SetEnabled(true);
  Timer1->SetTag(0);
  Label2->SetCaption("0");
  BlastX = 0;
  BlastY = 0;
  FlagsLeft = MineCount;

  SetClientWidth(CellSize * CellCount);
  SetClientHeight(ClientWidth() + Panel1->Height());
  CenterOnScreen();
  Label2->SetLeft(ClientWidth() - 4 * Label2->Width());
  SpeedButton1->SetLeft(Trunc(ClientWidth() / 2.0 - SpeedButton1->Width() / 2.0));

  Randomize();
  for (int x = 1; x <= CellCount + 10; ++x)
    for (int y = 1; y <= CellCount + 10; ++y) {
      Opened[x][y] = 0;
      Cells[x][y] = 0;
      Flags[x][y] = 0;
    }

  for (int i = 0; i < MineCount; ++i)
    for (;;) {
      const int x = Trunc(Random() * CellCount + 1);
      const int y = Trunc(Random() * CellCount + 1);
      if (Cells[x][y] == 0) {
        Cells[x][y] = kMine;
        break;
      }
    }

  for (int x = 1; x <= CellCount; ++x)
    for (int y = 1; y <= CellCount; ++y) {
      if (Cells[x][y] >= kMine) continue;
      int mines = 0;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if ((dx != 0 || dy != 0) && Cells[x + dx][y + dy] == kMine) ++mines;
      Cells[x][y] = mines;
    }

  DrawBoard();
}

void TForm1::FormMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (BlastX != 0) return;
  const int x = Trunc(static_cast<double>(X) / CellSize) + 1;
  const int y = Trunc(static_cast<double>(Y - Panel1->Height()) / CellSize) + 1;
  // The window can be larger than the board (before the first game, or beside a
  // board narrower than the smallest window): presses there are ignored.
  if (x < 1 || x > CellCount || y < 1 || y > CellCount) return;

  if (Button != mbLeft) {
    if (Opened[x][y] != 0) {
      // An opened cell takes no flag.
    } else if (Flags[x][y] != 0) {
      Flags[x][y] = 0;
      FlagsLeft = FlagsLeft + 1;
    } else if (FlagsLeft > 0) {
      Flags[x][y] = 1;
      FlagsLeft = FlagsLeft - 1;
    }
  } else if (Cells[x][y] == kMine) {
    BlastX = x;
    BlastY = y;
    for (int i = 1; i <= CellCount; ++i)
      for (int j = 1; j <= CellCount; ++j)
        if (Cells[i][j] == kMine) Opened[i][j] = 1;
  } else {
    OpenCell(x, y);
  }
  DrawBoard();
}

void TForm1::OpenCell(int x, int y) {
  // A list of cells still to open stands in for recursion, so that one empty
  // region as large as the whole board cannot exhaust the call stack. It is
  // kept between presses, so once grown a press allocates nothing. A cell opens
  // as it joins the list, so that none joins it twice.
  thread_local std::vector<std::pair<int, int>> pending;
  pending.clear();
  auto spread = [&](int nx, int ny) {
    if (Cells[nx][ny] < kMine && Opened[nx][ny] == 0) {
      Opened[nx][ny] = 1;
      pending.emplace_back(nx, ny);
    }
  };
  if (Opened[x][y] != 0) return;
  Opened[x][y] = 1;
  pending.emplace_back(x, y);
  while (!pending.empty()) {
    const auto [cx, cy] = pending.back();
    pending.pop_back();
    if (Cells[cx][cy] != 0) continue;
    if (cx > 1) spread(cx - 1, cy);
    if (cy > 1) spread(cx, cy - 1);
    if (cx < CellCount) spread(cx + 1, cy);
    if (cy < CellCount) spread(cx, cy + 1);
    // Numbered corner neighbours open without spreading; on the edge they lie on
    // the ring, which reads 0.
    const int corners[4][2] = {{cx + 1, cy + 1}, {cx - 1, cy + 1}, {cx + 1, cy - 1}, {cx - 1, cy - 1}};
    for (const auto& [dx, dy] : corners)
      if (Cells[dx][dy] >= 1 && Cells[dx][dy] <= 8) Opened[dx][dy] = 1;
  }
}

void TForm1::DrawBoard() {
  Label1->SetCaption(IntToStr(FlagsLeft));
  const int m = Trunc(CellSize / 10.0);
  TCanvas* canvas = Image1->Canvas();
  canvas->Font.Style = fsBold;
  canvas->Font.SetSize(Trunc(CellSize / 2.5));
  const int digitX = Trunc(CellSize / 3.0);
  const int digitY = Trunc(CellSize / 5.0);
  const int highlight = Trunc(CellSize / 4.0);

  for (int x = 1; x <= CellCount; ++x)
    for (int y = 1; y <= CellCount; ++y) {
      const int X0 = (x - 1) * CellSize;
      const int Y0 = (y - 1) * CellSize;
      if (Opened[x][y] == 0) {
        canvas->Brush.Color = clWhite;
        canvas->Pen.Color = clBlack;
        canvas->Rectangle(X0, Y0, X0 + CellSize, Y0 + CellSize);
        canvas->Brush.Color = clGray;
        canvas->Pen.Color = clGray;
        canvas->Rectangle(X0 + m, Y0 + m, X0 + CellSize, Y0 + CellSize);
        canvas->Brush.Color = clBtnFace;
        canvas->Rectangle(X0 + m, Y0 + m, X0 + CellSize - m, Y0 + CellSize - m);
        canvas->Font.Color = clGray;
        if (Flags[x][y] == 1) ImageList1->Draw(canvas, X0 + m, Y0 + m, 0);
      } else {
        // The top row and left column keep the lines of the cell's closed state.
        canvas->Brush.Color = clBtnFace;
        canvas->Pen.Color = clBtnFace;
        canvas->Rectangle(X0 + 1, Y0 + 1, X0 + CellSize, Y0 + CellSize);
        if (Cells[x][y] != kMine) canvas->Font.Color = kDigitColours[Cells[x][y]];
        canvas->TextOut(X0 + digitX, Y0 + digitY, IntToStr(Cells[x][y]));
        if (Cells[x][y] == kMine) {
          if (x == BlastX && y == BlastY) {
            canvas->Brush.Color = clRed;
            canvas->Rectangle(X0, Y0, X0 + CellSize, Y0 + CellSize);
          }
          canvas->Brush.Color = clBlack;
          canvas->Ellipse(X0 + m, Y0 + m, X0 + CellSize - m, Y0 + CellSize - m);
          canvas->SetPixel(X0 + m + highlight, Y0 + m + highlight, clWhite);
        }
      }
    }

  Canvas()->Draw(0, Panel1->Height(), Image1->Bitmap());
}

void TForm1::N6Click(TObject* Sender) {
  CellCount = 9;
  SpeedButton1Click(Sender);
}

void TForm1::N8Click(TObject* Sender) {
  CellCount = 20;
  SpeedButton1Click(Sender);
}

void TForm1::N7Click(TObject* Sender) {
  CellCount = 40;
  SpeedButton1Click(Sender);
}

void TForm1::N9Click(TObject* Sender) {
  MineCount = Trunc(MulWrap(CellCount, CellCount) / 10.0);
  SpeedButton1Click(Sender);
}

void TForm1::N10Click(TObject* Sender) {
  MineCount = Trunc(MulWrap(CellCount, CellCount) / 5.0);
  SpeedButton1Click(Sender);
}

void TForm1::N11Click(TObject* Sender) {
  MineCount = Trunc(MulWrap(CellCount, CellCount) / 2.5);
  SpeedButton1Click(Sender);
}

void TForm1::N3Click(TObject* Sender) {
  OKRightDlg->Edit1->SetText(IntToStr(CellCount));
  OKRightDlg->Edit2->SetText(IntToStr(CellSize));
  OKRightDlg->Edit3->SetText(IntToStr(MineCount));
  if (OKRightDlg->ShowModal() != mrOk) return;
  // Every box is converted before any setting changes: a box that holds no
  // number reports its error and leaves the game exactly as it was.
  const int side = StrToInt(OKRightDlg->Edit1->Text());
  const int size = StrToInt(OKRightDlg->Edit2->Text());
  const int mines = StrToInt(OKRightDlg->Edit3->Text());
  CellCount = side;
  CellSize = size;
  MineCount = mines;
  SpeedButton1Click(Sender);
}

void TForm1::N2Click(TObject*) { AboutBox->ShowModal(); }
