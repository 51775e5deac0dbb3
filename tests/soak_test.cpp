// Soak: a seeded random player makes a great many moves on the real window —
// presses of every button anywhere in the client area, double presses, new
// games, every preset, the settings dialog confirmed with valid, invalid and
// extreme texts or cancelled — and after every move the board state must keep
// its invariants and the window must show the off-screen image below the panel.
// KELMORA_SOAK_ACTIONS sets the number of moves (KELMORA_SOAK_SEED the seed).
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <random>

#include "fixture.h"
#include "testing.h"

namespace {

long EnvOr(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v ? std::atol(v) : fallback;
}

const char* const kTexts[] = {"0",   "-1",  "1",   "9",         "20",  "40",         "100",        "150",         "190",
                              "191", "4",   "$14", "0x0A",      " 12", "+7",         "2147483647", "-2147483648", "abc",
                              "",    "12 ", "- 5", "$FFFFFFFF", "x",   "2147483648", "36090",      "800"};

}  // namespace

class Soak : public GameTest {
 protected:
  std::mt19937_64 rng{static_cast<unsigned long long>(EnvOr("KELMORA_SOAK_SEED", 1215))};
  bool laidOut = false;
  // What the player did, for the closing summary.
  long pressCount = 0, doubleCount = 0, newGameCount = 0, presetCount = 0, dialogCount = 0, blastCount = 0;

  int Uniform(int n) { return static_cast<int>(rng() % static_cast<unsigned long long>(n)); }

  void RandomPress() {
    static const Button buttons[] = {Button::Left, Button::Right, Button::Middle, Button::Back};
    const Button b = buttons[Uniform(4)];
    const Point at{Uniform(Form1->ClientWidth()), Uniform(Form1->ClientHeight())};
    const bool wasBlown = Form1->BlastX != 0;
    if (Uniform(10) == 0) {
      DoubleClick(b, at);
      ++doubleCount;
    } else {
      Click(b, at);
      ++pressCount;
    }
    blastCount += !wasBlown && Form1->BlastX != 0;
  }

  void Dialog() {
    ++dialogCount;
    TMenuItem* via = Uniform(2) ? Form1->N3 : Form1->N13;
    const int how = Uniform(4);
    std::string texts[3];
    for (auto& t : texts) t = Uniform(3) ? IntToStr(1 + Uniform(60)) : kTexts[Uniform(std::size(kTexts))];
    QTimer::singleShot(0, [&] {
      OKRightDlg->Edit1->SetText(texts[0]);
      OKRightDlg->Edit2->SetText(texts[1]);
      OKRightDlg->Edit3->SetText(texts[2]);
      if (how == 0)
        OKRightDlg->CancelBtn->Click();
      else if (how == 1)
        kit_testing::WindowOf(OKRightDlg)->close();
      else
        OKRightDlg->OKBtn->Click();
    });
    via->Click();
    int unused = 0;
    if (how >= 2 && TryStrToInt(texts[0], unused) && TryStrToInt(texts[1], unused) && TryStrToInt(texts[2], unused))
      laidOut = true;
  }

  void Move() {
    const int kind = Uniform(100);
    if (kind < 80) {
      RandomPress();
    } else if (kind < 84) {
      QTest::mouseClick(kit_testing::WidgetOf(Form1->SpeedButton1), Qt::LeftButton);
      laidOut = true;
      ++newGameCount;
    } else if (kind < 92) {
      TMenuItem* presets[] = {Form1->N6, Form1->N8, Form1->N7, Form1->N9, Form1->N10, Form1->N11};
      presets[Uniform(6)]->Click();
      laidOut = true;
      ++presetCount;
    } else {
      Dialog();
    }
  }

  void CheckInvariants(long move) {
    SCOPED_TRACE("move " + std::to_string(move));
    const int n = Form1->CellCount;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, kMaxCellCount);
    ASSERT_GE(Form1->CellSize, 1);
    ASSERT_LE(Form1->CellSize, 100);
    ASSERT_LE(n * Form1->CellSize, 800);
    for (int i = 0; i <= kGridSize; ++i)
      ASSERT_TRUE(Form1->Cells[0][i] == 0 && Form1->Cells[i][0] == 0 && Form1->Opened[0][i] == 0 &&
                  Form1->Opened[i][0] == 0 && Form1->Flags[0][i] == 0 && Form1->Flags[i][0] == 0);
    int mines = 0, flags = 0;
    for (int x = 1; x <= n + 10; ++x)
      for (int y = 1; y <= n + 10; ++y) {
        const bool board = x <= n && y <= n;
        const int v = Form1->Cells[x][y];
        ASSERT_TRUE(Form1->Opened[x][y] == 0 || Form1->Opened[x][y] == 1);
        ASSERT_TRUE(Form1->Flags[x][y] == 0 || Form1->Flags[x][y] == 1);
        if (!board) {
          ASSERT_TRUE(v == 0 && Form1->Opened[x][y] == 0 && Form1->Flags[x][y] == 0) << x << "," << y;
          continue;
        }
        mines += v == 9;
        flags += Form1->Flags[x][y];
        if (v == 9) {
          if (Form1->BlastX) {
            ASSERT_EQ(Form1->Opened[x][y], 1);
          }
          continue;
        }
        int count = 0;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) count += (dx || dy) && Form1->Cells[x + dx][y + dy] == 9;
        ASSERT_EQ(v, count) << x << "," << y;
      }
    if (laidOut) {
      ASSERT_LE(Form1->MineCount, n * n - 10);
      ASSERT_EQ(mines, std::max(Form1->MineCount, 0));
      // Flags placed and not removed, opened ones included: an opened flag is not given back.
      ASSERT_EQ(Form1->FlagsLeft, Form1->MineCount - flags);
    }
    if (Form1->BlastX) {
      ASSERT_EQ(Form1->Cells[Form1->BlastX][Form1->BlastY], 9);
    } else {
      ASSERT_EQ(Form1->BlastY, 0);
    }
    // The window shows the off-screen image below the panel, as far as it reaches.
    const auto* area = static_cast<ClientArea*>(kit_testing::ClientOf(Form1));
    if (!area->has_copy) return;
    ASSERT_EQ(area->shown_at, QPoint(0, 39));
    const QImage& image = kit_testing::PixelsOf(Bitmap());
    ASSERT_EQ(area->shown.width(), std::min(Form1->ClientWidth(), image.width()));
    for (int y = 0; y < area->shown.height(); ++y)
      ASSERT_EQ(std::memcmp(area->shown.constScanLine(y), image.constScanLine(y), area->shown.width() * 4), 0)
          << "row " << y;
  }
};

TEST_F(Soak, RandomPlayerKeepsEveryInvariant) {
  const long moves = EnvOr("KELMORA_SOAK_ACTIONS", 5000);
  QElapsedTimer clock;
  clock.start();
  for (long i = 0; i < moves; ++i) {
    Move();
    CheckInvariants(i);
    if (HasFatalFailure()) return;
  }
  std::printf(
      "soak: %ld moves in %.1f s: %ld presses, %ld double presses, %ld blasts, %ld new games, %ld presets, "
      "%ld dialogs, %zu error boxes\n",
      moves, clock.elapsed() / 1000.0, pressCount, doubleCount, blastCount, newGameCount, presetCount, dialogCount,
      reported.size());
  // Now and then the window's real paint path, not only its kept copy.
  const QImage shown = kit_testing::ShownImage(Form1);
  const int w = std::min(shown.width(), Form1->CellCount * Form1->CellSize);
  for (int y = 0; y < w; ++y)
    ASSERT_EQ(FromQRgb(shown.pixel(w - 1, 39 + y)), FromQRgb(kit_testing::PixelsOf(Bitmap()).pixel(w - 1, y)));
  EXPECT_TRUE(reported.empty() || reported.back().text.find("is not a valid integer value.") != std::string::npos);
}
