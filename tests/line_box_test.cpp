// The Qt face's edit box under the toolkit's own key events: a table of key
// events and the text they leave.
#include "line_box.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <functional>
#include <ostream>

#include "stdctrls.h"
#include "testing.h"

namespace {

struct Keys {
  const char* name;
  QString start;
  std::function<void(LineBox*)> keys;
  QString left;
};

void PrintTo(const Keys& keys, std::ostream* os) { *os << keys.name; }

void Key(LineBox* box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(box, key, modifiers);
}

class LineBoxKeys : public ::testing::TestWithParam<Keys> {};

TEST_P(LineBoxKeys, LeaveTheText) {
  LineBox box;
  box.resize(121, 21);
  box.show();
  box.setFocus();
  box.setText(GetParam().start);
  GetParam().keys(&box);
  EXPECT_EQ(box.text(), GetParam().left);
}

const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character outside the basic plane

// What the toolkit's key events bring to the face's own widget; the editing
// itself is the layer's (line_text_test.cpp, edit_box_test.cpp).
INSTANTIATE_TEST_SUITE_P(
    Table, LineBoxKeys,
    ::testing::Values(
        Keys{"typed_text_is_inserted", "12", [](LineBox* b) { QTest::keyClicks(b, "34"); }, "1234"},
        Keys{"a_key_event_carrying_a_pair_of_surrogates", "1",
             [](LineBox* b) { QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, kFace, Qt::NoModifier); },
             "1" + kFace},
        Keys{"a_control_character_is_not_typed", "1",
             [](LineBox* b) { QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, QString(QChar(0x7F)), {}); }, "1"},
        Keys{"enter_is_the_dialog_s", "5", [](LineBox* b) { Key(b, Qt::Key_Return); }, "5"},
        Keys{"ctrl_with_a_letter_is_not_typed", "5", [](LineBox* b) { Key(b, Qt::Key_Q, Qt::ControlModifier); }, "5"}),
    [](const ::testing::TestParamInfo<Keys>& info) { return std::string(info.param.name); });

}  // namespace

// What a screen reader reads of the box and may do in it, through the toolkit's own
// interfaces; its name is the label's on its row, not the one above.
TEST(LineBoxAccessible, IsAnEditableTextNamedByItsLabel) {
  TForm dialog(nullptr);
  dialog.SetClientWidth(260);
  dialog.SetClientHeight(60);
  auto* label = new TLabel(&dialog);
  label->SetParent(&dialog);
  label->SetBounds(16, 32, 100, 16);
  label->SetCaption("Количество мин:");
  auto* above = new TLabel(&dialog);
  above->SetParent(&dialog);
  above->SetBounds(16, 4, 100, 16);
  above->SetCaption("Количество клеток:");
  auto* layer_box = new TEdit(&dialog);
  layer_box->SetParent(&dialog);
  layer_box->SetBounds(120, 28, 121, 21);
  dialog.Show();
  auto* box = static_cast<LineBox*>(kit_testing::WidgetOf(layer_box));
  box->setText("13");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::EditableText);
  EXPECT_EQ(face->text(QAccessible::Name).toStdString(), label->Caption());
  EXPECT_EQ(face->text(QAccessible::Value), "13");
  EXPECT_TRUE(face->state().editable);

  QAccessibleEditableTextInterface* edit = face->editableTextInterface();
  QAccessibleTextInterface* text = face->textInterface();
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(text, nullptr);
  edit->insertText(2, "4");
  edit->replaceText(0, 1, "9");
  edit->deleteText(1, 2);
  EXPECT_EQ(box->text(), "94");
  EXPECT_EQ(text->characterCount(), 2);
  text->setSelection(0, 0, 2);
  EXPECT_EQ(box->selectedText(), "94");
  int start = -1, end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 2));

  // Where the second character stands on the screen, and back.
  const QRect second = text->characterRect(1);
  EXPECT_EQ(second.width(), box->fontMetrics().horizontalAdvance('4'));
  EXPECT_TRUE(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()).contains(second));
  EXPECT_EQ(text->offsetAtPoint(second.center()), 1);

  // A character scrolled out of sight has no place; the box never measures the whole line for it.
  box->setText(QString(100000, '7'));
  EXPECT_TRUE(text->characterRect(0).isNull());
  EXPECT_FALSE(text->characterRect(99999).isNull());
}
