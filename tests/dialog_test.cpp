// The board settings dialog and the About box, driven from inside their modal
// loops as a player drives them: typing, buttons, Enter, Escape, the close box.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "case_names.h"
#include "fixture.h"
#include "line_box.h"
#include "testing.h"

using kit_testing::WidgetOf;
using kit_testing::WindowOf;

namespace {

QWindow* DialogWindow(TForm* form) { return WindowOf(form)->windowHandle(); }

// Steps meant to run inside a modal loop that have not run yet: a test whose
// window never opened fails at its end instead of passing unchecked.
int& StepsNotRun() {
  static int count = 0;
  return count;
}

// Runs the steps inside the next modal loop, once its window is up.
void Inside(TForm* form, std::function<void()> steps) {
  ++StepsNotRun();
  QTimer::singleShot(0, [form, steps = std::move(steps)] {
    --StepsNotRun();
    ASSERT_TRUE(WaitFor([form] { return WindowOf(form)->isVisible(); })) << "the modal window never showed";
    steps();
  });
}

void Type(TEdit* edit, const QString& text) {
  auto* line = static_cast<LineBox*>(WidgetOf(edit));
  line->setFocus();
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Delete);
  QTest::keyClicks(line, text);
}

void Key(TForm* form, Qt::Key key) { QTest::keyClick(DialogWindow(form), key); }

}  // namespace

class DialogTest : public GameTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(StepsNotRun(), 0) << "steps meant for inside a modal window never ran";
    StepsNotRun() = 0;
    GameTest::TearDown();
  }
  // Opens the dialog from the "Доска" menu, fills the boxes and presses OK.
  void Confirm(const QString& side, const QString& size, const QString& mines) {
    Inside(OKRightDlg, [=] {
      Type(OKRightDlg->Edit1, side);
      Type(OKRightDlg->Edit2, size);
      Type(OKRightDlg->Edit3, mines);
      QTest::mouseClick(WidgetOf(OKRightDlg->OKBtn), Qt::LeftButton);
    });
    Form1->N3->Click();
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    Inside(OKRightDlg, [&] {
      texts = {OKRightDlg->Edit1->Text(), OKRightDlg->Edit2->Text(), OKRightDlg->Edit3->Text()};
      Key(OKRightDlg, Qt::Key_Escape);
    });
    Form1->N3->Click();
    return texts;
  }
};

TEST_F(DialogTest, LaidOut) {
  EXPECT_EQ(OKRightDlg->Caption(), "Настроить доску");
  EXPECT_EQ(OKRightDlg->ClientWidth(), 239);
  EXPECT_EQ(OKRightDlg->ClientHeight(), 176);
  struct Row {
    TControl* control;
    int left, top, width, height;
  } rows[] = {{OKRightDlg->Bevel1, 8, 16, 185, 113},     {OKRightDlg->OKBtn, 28, 136, 75, 25},
              {OKRightDlg->CancelBtn, 116, 134, 75, 25}, {OKRightDlg->Edit1, 120, 28, 65, 21},
              {OKRightDlg->Edit3, 120, 62, 65, 21},      {OKRightDlg->Edit2, 120, 92, 65, 21}};
  for (const Row& r : rows) {
    EXPECT_EQ(r.control->Left(), r.left);
    EXPECT_EQ(r.control->Top(), r.top);
    EXPECT_EQ(r.control->Width(), r.width);
    EXPECT_EQ(r.control->Height(), r.height);
  }
  EXPECT_EQ(OKRightDlg->Label1->Caption(), "Количество клеток:");
  EXPECT_EQ(OKRightDlg->Label3->Caption(), "Количество мин:");
  EXPECT_EQ(OKRightDlg->Label2->Caption(), "Размер клетки:");
  EXPECT_EQ(OKRightDlg->Label1->Top(), 32);
  EXPECT_EQ(OKRightDlg->Label3->Top(), 64);
  EXPECT_EQ(OKRightDlg->Label2->Top(), 96);
  EXPECT_EQ(OKRightDlg->OKBtn->Caption(), "OK");
  EXPECT_EQ(OKRightDlg->CancelBtn->Caption(), "Отмена");
  EXPECT_EQ(OKRightDlg->OKBtn->ModalResult(), mrOk);
  EXPECT_EQ(OKRightDlg->CancelBtn->ModalResult(), mrCancel);
}

TEST_F(DialogTest, OpensFilledCentredWithOKFocusedAndTabsInOrder) {
  std::vector<std::string> order;
  Inside(OKRightDlg, [&] {
    EXPECT_EQ(OKRightDlg->Edit1->Text(), "9");
    EXPECT_EQ(OKRightDlg->Edit2->Text(), "20");
    EXPECT_EQ(OKRightDlg->Edit3->Text(), "13");
    EXPECT_EQ(OKRightDlg->Left(), std::max((Screen->Width() - OKRightDlg->Width()) / 2, 0));
    EXPECT_EQ(OKRightDlg->Top(), std::max((Screen->Height() - OKRightDlg->Height()) / 2, 0));
    WaitFor([] { return OKRightDlg->OKBtn->Focused(); }, 500);
    TWinControl* chain[] = {OKRightDlg->OKBtn, OKRightDlg->CancelBtn, OKRightDlg->Edit1,
                            OKRightDlg->Edit3, OKRightDlg->Edit2,     OKRightDlg->OKBtn};
    for (TWinControl* c : chain) {
      EXPECT_TRUE(c->Focused());
      Key(OKRightDlg, Qt::Key_Tab);
    }
    Key(OKRightDlg, Qt::Key_Escape);
  });
  Form1->N3->Click();
}

TEST_F(DialogTest, OKWithTheBoxesAsFilledLaysOutAFreshBoard) {
  Inside(OKRightDlg, [] { Key(OKRightDlg, Qt::Key_Return); });
  Form1->N3->Click();
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_EQ(Form1->ClientWidth(), 180);
  EXPECT_EQ(Form1->FlagsLeft, 13);
}

TEST_F(DialogTest, EnterInAnEditBoxConfirms) {
  Inside(OKRightDlg, [] {
    Type(OKRightDlg->Edit3, "20");
    Key(OKRightDlg, Qt::Key_Return);
  });
  Form1->N13->Click();
  EXPECT_EQ(Form1->MineCount, 20);
}

class DialogCancels : public DialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(DialogCancels, ChangeNothing) {
  LayBoard(9, {{5, 5}});
  Click(Button::Left, CellMiddle(1, 1));
  const int opened = Form1->Opened[1][1];
  Inside(OKRightDlg, [] {
    Type(OKRightDlg->Edit1, "30");
    Type(OKRightDlg->Edit2, "10");
    switch (GetParam()) {
      case 0:
        QTest::mouseClick(WidgetOf(OKRightDlg->CancelBtn), Qt::LeftButton);
        break;
      case 1:
        Key(OKRightDlg, Qt::Key_Escape);
        break;
      case 2:
        WindowOf(OKRightDlg)->close();
        break;
      case 3:  // Enter while "Отмена" has the focus
        OKRightDlg->CancelBtn->SetFocus();
        Key(OKRightDlg, Qt::Key_Return);
        break;
    }
  });
  Form1->N3->Click();
  EXPECT_FALSE(WindowOf(OKRightDlg)->isVisible());
  EXPECT_EQ(OKRightDlg->ModalResult(), mrCancel);
  EXPECT_EQ(Form1->CellCount, 9);
  EXPECT_EQ(Form1->CellSize, 20);
  EXPECT_EQ(Form1->Opened[1][1], opened);                          // the game goes on
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"9", "20", "1"}));  // typed text is not seen again
}

INSTANTIATE_TEST_SUITE_P(Ways, DialogCancels, ::testing::Values(0, 1, 2, 3), ReadableName());

struct Typed {
  const char *side, *size, *mines;
  int wantSide, wantSize, wantMines;
  friend void PrintTo(const Typed& t, std::ostream* os) { *os << t.side << " " << t.size << " " << t.mines; }
};

class DialogConfirms : public DialogTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(DialogConfirms, ThroughTheNewGamesLimits) {
  const Typed& t = GetParam();
  Confirm(t.side, t.size, t.mines);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(Form1->CellCount, t.wantSide);
  EXPECT_EQ(Form1->CellSize, t.wantSize);
  EXPECT_EQ(Form1->MineCount, t.wantMines);
  EXPECT_EQ(Form1->Label1->Caption(), IntToStr(t.wantMines));
  EXPECT_EQ(Form1->ClientWidth(), t.wantSide * t.wantSize);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{IntToStr(t.wantSide), IntToStr(t.wantSize), IntToStr(t.wantMines)}));
}

INSTANTIATE_TEST_SUITE_P(Table, DialogConfirms,
                         ::testing::Values(Typed{"9", "20", "500", 9, 20, 71}, Typed{"50", "20", "13", 40, 20, 13},
                                           Typed{"9", "150", "13", 5, 100, 13}, Typed{"50", "20", "2000", 40, 20, 1590},
                                           Typed{"9", "20", "-5", 9, 20, -5}, Typed{"$14", "x14", "0x14", 20, 20, 20},
                                           Typed{" 12", "+12", "12", 12, 12, 12}, Typed{"0", "0", "0", 1, 1, -9},
                                           Typed{"191", "4", "36090", 190, 4, 36090},
                                           Typed{"2147483647", "-2147483648", "2147483647", 190, 1, 36090}),
                         ReadableName());

struct Refused {
  const char *side, *size, *mines, *message;
  friend void PrintTo(const Refused& r, std::ostream* os) { *os << r.side << " " << r.size << " " << r.mines; }
};

class DialogRefuses : public DialogTest, public ::testing::WithParamInterface<Refused> {};

// A box that holds no number is reported after the dialog has closed, and
// no setting changes, whichever box it was.
TEST_P(DialogRefuses, ReportsAndChangesNothing) {
  const Refused& r = GetParam();
  LayBoard(9, {{5, 5}});
  Click(Button::Left, CellMiddle(1, 1));
  bool dialogShownAtReport = true;
  Application->SetErrorReporter([&](const std::string& text, const std::string& caption) {
    dialogShownAtReport = WindowOf(OKRightDlg)->isVisible();
    reported.push_back({text, caption});
  });
  Confirm(r.side, r.size, r.mines);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].text, r.message);
  EXPECT_EQ(reported[0].caption, "Kelmora Сапёр");
  EXPECT_FALSE(dialogShownAtReport);
  EXPECT_EQ(Form1->CellCount, 9);
  EXPECT_EQ(Form1->CellSize, 20);
  EXPECT_EQ(Form1->MineCount, 1);
  EXPECT_EQ(Form1->Opened[1][1], 1);  // no new game
}

INSTANTIATE_TEST_SUITE_P(Table, DialogRefuses,
                         ::testing::Values(Refused{"15", "abc", "13", "'abc' is not a valid integer value."},
                                           Refused{"15", "", "13", "'' is not a valid integer value."},
                                           Refused{"1 2", "20", "x", "'1 2' is not a valid integer value."},
                                           Refused{"15", "20", "12 ", "'12 ' is not a valid integer value."},
                                           Refused{"15", "20", "2147483648",
                                                   "'2147483648' is not a valid integer value."},
                                           Refused{"- 5", "20", "13", "'- 5' is not a valid integer value."}),
                         ReadableName());

TEST_F(DialogTest, RemembersWhereItWasAndWhatHadTheFocus) {
  Inside(OKRightDlg, [] {
    WindowOf(OKRightDlg)->move(17, 23);
    OKRightDlg->Edit3->SetFocus();
    Key(OKRightDlg, Qt::Key_Escape);
  });
  Form1->N3->Click();
  Inside(OKRightDlg, [] {
    EXPECT_EQ(OKRightDlg->Left(), 17);
    EXPECT_EQ(OKRightDlg->Top(), 23);
    EXPECT_TRUE(WaitFor([] { return OKRightDlg->Edit3->Focused(); }, 500));
    Key(OKRightDlg, Qt::Key_Escape);
  });
  Form1->N3->Click();
}

// ---- what the error box shows ----

// What the real error box displays, read from inside its modal loop before it
// is closed with its OK button.
struct ShownBox {
  std::string text;
  bool asMarkup = true;
  bool seen = false;
};

void ReadNextErrorBox(ShownBox* shown) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll->stop();
    poll->deleteLater();
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    if (label) {
      shown->seen = true;
      shown->text = label->text().toStdString();
      shown->asMarkup = label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    }
    box->button(QMessageBox::Ok)->click();
  });
  poll->start(10);
}

class ErrorBoxShows : public DialogTest, public ::testing::WithParamInterface<const char*> {};

// Markup, entities and runs of spaces typed into a box are shown as typed.
TEST_P(ErrorBoxShows, TheTypedTextAsItStands) {
  Application->SetErrorReporter({});
  ShownBox shown;
  ReadNextErrorBox(&shown);
  Confirm(QString::fromUtf8(GetParam()), "20", "13");
  ASSERT_TRUE(shown.seen) << "no error box came up";
  EXPECT_FALSE(shown.asMarkup);
  EXPECT_EQ(shown.text, std::string("'") + GetParam() + "' is not a valid integer value.");
}

INSTANTIATE_TEST_SUITE_P(Typed, ErrorBoxShows,
                         ::testing::Values("<b>12</b>", "<i>1</i>&amp;2", "1  2   3", "<img src=\"flag.xpm\">",
                                           "a &lt; b"),
                         ReadableName());

// A message longer than the screen holds is wrapped, inside the word where it
// must, and cut with an ellipsis, so the box fits on the screen; Ctrl+C in the
// box still copies the whole message, quoted whole.
TEST_F(DialogTest, AHugeMessageFitsTheScreenAndIsCopiedWhole) {
  Application->SetErrorReporter({});
  const QString digits(1000000, QChar('7'));
  const QString message = "'" + digits + "' is not a valid integer value.";
  QString shown, copied;
  QRect box_rect;
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [&, poll] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll->stop();
    poll->deleteLater();
    shown = box->findChild<QLabel*>("qt_msgbox_label")->text();
    box_rect = box->frameGeometry();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    copied = QGuiApplication::clipboard()->text();
    box->button(QMessageBox::Ok)->click();
  });
  poll->start(10);
  Inside(OKRightDlg, [&] {
    auto* line = static_cast<LineBox*>(WidgetOf(OKRightDlg->Edit1));
    line->setFocus();
    line->selectAll();
    line->insert(digits);  // as a paste inserts
    QTest::mouseClick(WidgetOf(OKRightDlg->OKBtn), Qt::LeftButton);
  });
  Form1->N3->Click();
  ASSERT_FALSE(shown.isEmpty()) << "no error box came up";
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(box_rect)) << box_rect.width() << " x " << box_rect.height();
  const QStringList lines = shown.split('\n');
  EXPECT_GT(lines.size(), 1);
  EXPECT_TRUE(lines.front().startsWith("'777"));
  EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << "the cut is marked";
  EXPECT_LT(shown.size(), 10000);
  EXPECT_EQ(copied, "Kelmora Сапёр\n" + message);
}

// A message that fits is shown exactly as it stands, and a long one wraps at its spaces.
TEST_F(DialogTest, MessagesWrapAtSpaces) {
  Application->SetErrorReporter({});
  for (const QString& typed : {QString("1 2"), QString("word ").repeated(60)}) {
    ShownBox shown;
    ReadNextErrorBox(&shown);
    Confirm(typed, "20", "13");
    ASSERT_TRUE(shown.seen);
    const QString expected = "'" + typed + "' is not a valid integer value.";
    EXPECT_EQ(QString::fromStdString(shown.text).replace('\n', ' '), expected);
    if (typed.size() > 100) {
      EXPECT_GT(QString::fromStdString(shown.text).count('\n'), 0);
    }
  }
}

// The boxes take text of any length: a pasted 40,000-digit side is quoted whole.
TEST_F(DialogTest, BoxesHaveNoLengthLimit) {
  const QString digits(40000, QChar('7'));
  Inside(OKRightDlg, [&] {
    auto* line = static_cast<LineBox*>(WidgetOf(OKRightDlg->Edit1));
    line->setFocus();
    line->selectAll();
    line->insert(digits);  // as a paste inserts
    EXPECT_EQ(OKRightDlg->Edit1->Text().size(), 40000u);
    QTest::mouseClick(WidgetOf(OKRightDlg->OKBtn), Qt::LeftButton);
  });
  Form1->N3->Click();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].text, "'" + digits.toStdString() + "' is not a valid integer value.");
}

// ---- the About box ----

TEST_F(DialogTest, AboutBoxContent) {
  EXPECT_EQ(AboutBox->Caption(), "Об игре 'Kelmora Сапёр'");
  EXPECT_EQ(AboutBox->ClientWidth(), 277);
  EXPECT_EQ(AboutBox->ClientHeight(), 200);
  EXPECT_EQ(AboutBox->Label1->Caption(), "Kelmora Сапёр");
  EXPECT_EQ(AboutBox->Label9->Caption(), "Kelmora Сапёр - игра в сапёра.");
  EXPECT_EQ(AboutBox->Label9->Left(), 9);
  EXPECT_EQ(AboutBox->Label9->Top(), 128);
  EXPECT_EQ(AboutBox->OKButton->Left(), 191);
  EXPECT_EQ(AboutBox->OKButton->Top(), 172);
  EXPECT_EQ(AboutBox->Image1->Width(), 65);
  EXPECT_EQ(AboutBox->Image1->Height(), 64);
  for (TLabel* l : {AboutBox->Label1, AboutBox->Label9, AboutBox->Label3, AboutBox->Label2, AboutBox->Label4,
                    AboutBox->Label5, AboutBox->Label6, AboutBox->Label11}) {
    EXPECT_FALSE(l->Caption().empty());
    EXPECT_EQ(QFontInfo(WidgetOf(l)->font()).family(), "Liberation Mono");
    EXPECT_LE(l->Left() + l->Width(), AboutBox->ClientWidth()) << l->Caption();
  }
  // The icon at its own size: the area's last column shows the background.
  const QImage icon = WidgetOf(AboutBox->Image1)->grab().toImage();
  EXPECT_EQ(icon.pixelColor(64, 32), QColor(240, 240, 240));
  EXPECT_EQ(icon.pixelColor(0, 0), QColor(0, 0, 0));
}

class AboutCloses : public DialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(AboutCloses, AndChangesNothing) {
  LayBoard(9, {{5, 5}});
  Click(Button::Right, CellMiddle(2, 2));
  bool escapeLeftItOpen = false;
  Inside(AboutBox, [&] {
    EXPECT_TRUE(AboutBox->OKButton->Focused() || WaitFor([] { return AboutBox->OKButton->Focused(); }, 500));
    Key(AboutBox, Qt::Key_Escape);
    QApplication::processEvents();
    escapeLeftItOpen = WindowOf(AboutBox)->isVisible();
    switch (GetParam()) {
      case 0:
        Key(AboutBox, Qt::Key_Return);
        break;
      case 1:
        QTest::mouseClick(WidgetOf(AboutBox->OKButton), Qt::LeftButton);
        break;
      case 2:
        WindowOf(AboutBox)->close();
        break;
    }
  });
  Form1->N2->Click();
  EXPECT_TRUE(escapeLeftItOpen);
  EXPECT_FALSE(WindowOf(AboutBox)->isVisible());
  EXPECT_EQ(AboutBox->ModalResult(), GetParam() == 2 ? mrCancel : mrOk);
  EXPECT_EQ(Form1->Flags[2][2], 1);
  EXPECT_EQ(Form1->FlagsLeft, 0);
  EXPECT_EQ(Form1->CellCount, 9);
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutCloses, ::testing::Values(0, 1, 2), ReadableName());
