// What only the Qt face's widgets can tell: the error box shows typed text as it
// stands, fits a huge message on the screen and copies it whole; the windows'
// fonts are the packaged faces; the About box's icon at its own size; the focus on the
// default button shows; a board larger than the screen scrolls in a window that fits.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "case_names.h"
#include "fixture.h"
#include "line_box.h"
#include "testing.h"

using kit_testing::WidgetOf;

namespace {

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

}  // namespace

class ErrorBoxShows : public DialogTest, public ::testing::WithParamInterface<const char*> {};

// Markup, entities and runs of spaces typed into a box are shown as typed.
TEST_P(ErrorBoxShows, TheTypedTextAsItStands) {
  Application->SetErrorReporter({});
  ShownBox shown;
  ReadNextErrorBox(&shown);
  Confirm(GetParam(), "20", "13");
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
    Press(OKRightDlg, OKRightDlg->OKBtn);
  });
  driver::Choose(Form1->N3);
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
    Confirm(typed.toStdString(), "20", "13");
    ASSERT_TRUE(shown.seen);
    const QString expected = "'" + typed + "' is not a valid integer value.";
    EXPECT_EQ(QString::fromStdString(shown.text).replace('\n', ' '), expected);
    if (typed.size() > 100) {
      EXPECT_GT(QString::fromStdString(shown.text).count('\n'), 0);
    }
  }
}

TEST_F(GameTest, FontsArePinnedToThePackagedFaces) {
  EXPECT_EQ(QFontInfo(WidgetOf(Form1->Label1)->font()).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(WidgetOf(Form1->Label1)->font()).pixelSize(), 19);
  EXPECT_EQ(QFontInfo(WidgetOf(Form1->SpeedButton1)->font()).family(), "Liberation Sans");
  for (TLabel* l : {AboutBox->Label1, AboutBox->Label9, AboutBox->Label3, AboutBox->Label2, AboutBox->Label4,
                    AboutBox->Label5, AboutBox->Label6, AboutBox->Label11})
    EXPECT_EQ(QFontInfo(WidgetOf(l)->font()).family(), "Liberation Mono") << l->Caption();
}

// The icon at its own size: the area's last column shows the background.
TEST_F(GameTest, TheAboutBoxsIconStandsAtItsOwnSize) {
  const QImage icon = WidgetOf(AboutBox->Image1)->grab().toImage();
  EXPECT_EQ(icon.pixelColor(64, 32), QColor(240, 240, 240));
  EXPECT_EQ(icon.pixelColor(0, 0), QColor(0, 0, 0));
}

// Tab onto the default button and off it again: the focus shows on the button.
TEST_F(DialogTest, TheFocusedDefaultButtonIsMarked) {
  QImage focused, unfocused;
  Inside(OKRightDlg, [&] {
    QWidget* ok = WidgetOf(OKRightDlg->OKBtn);
    for (int i = 0; i < 5 && QApplication::focusWidget() != ok; ++i) {
      driver::PressKey(driver::Key::Tab);
      WaitFor([] { return QApplication::focusWidget() != nullptr; });
    }
    ASSERT_EQ(QApplication::focusWidget(), ok) << "Tab never reached OK";
    focused = ok->grab().toImage();
    driver::PressKey(driver::Key::Tab);
    ASSERT_TRUE(WaitFor([ok] { return QApplication::focusWidget() != ok; }));
    unfocused = ok->grab().toImage();
    driver::PressKey(driver::Key::Escape);
  });
  driver::Choose(Form1->N3);
  ASSERT_FALSE(focused.isNull());
  EXPECT_NE(focused, unfocused) << "OK looks the same with the focus as without it";
}

// A window that would be larger than the screen's work area is made to fit it, and
// the board scrolls in it to its last row; a board that fits brings the exact size back.
TEST_F(GameTest, ABoardLargerThanTheScreenScrollsInAWindowThatFits) {
  QWidget* window = kit_testing::WindowOf(Form1);
  const QRect room = window->screen()->availableGeometry();
  LayBoard(40, {{40, 40}});
  ASSERT_GT(Form1->ClientHeight(), room.height()) << "the case is meant to reach beyond the screen";
  EXPECT_LE(window->height(), room.height());
  EXPECT_LE(window->width(), room.width());
  auto* area = window->findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr) << "no scrolling area";
  EXPECT_EQ(Form1->ClientWidth(), 800) << "the client area keeps its size";
  // Scrolled down, and across where the board is wider than the screen too.
  QScrollBar* down = area->verticalScrollBar();
  down->setValue(down->maximum());
  const QPoint corner = kit_testing::ClientOf(Form1)->mapTo(window, QPoint(799, Form1->ClientHeight() - 1));
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  const QPoint far = kit_testing::ClientOf(Form1)->mapTo(window, QPoint(799, Form1->ClientHeight() - 1));
  EXPECT_TRUE(window->rect().contains(far)) << "the last cell is out of reach at " << far.x() << "," << far.y();
  if (area->horizontalScrollBar()->maximum() > 0) EXPECT_NE(corner, far) << "the scroll across moves nothing";
  Click(Button::Right, CellMiddle(40, 40));
  EXPECT_EQ(Form1->Flags[40][40], 1);

  LayBoard(9, {{1, 1}});
  EXPECT_EQ(window->findChild<QScrollArea*>(), nullptr);
  EXPECT_EQ(kit_testing::ClientOf(Form1)->parentWidget(), window);
  EXPECT_EQ(window->width(), 180);
  EXPECT_EQ(Form1->ClientHeight(), 219);
}
