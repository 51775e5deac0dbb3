// The Qt face's edit box as the keyboard and the clipboard edit it: a table of
// key sequences and the text they leave, and a long text edited at both ends.
#include "line_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <ostream>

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

INSTANTIATE_TEST_SUITE_P(
    Table, LineBoxKeys,
    ::testing::Values(
        Keys{"typed_at_the_end", "12", [](LineBox* b) { QTest::keyClicks(b, "34"); }, "1234"},
        Keys{"backspace_and_delete", "1234",
             [](LineBox* b) {
               Key(b, Qt::Key_Backspace);
               Key(b, Qt::Key_Home);
               Key(b, Qt::Key_Delete);
             },
             "23"},
        Keys{"home_then_typing_inserts_in_front", "20",
             [](LineBox* b) {
               Key(b, Qt::Key_Home);
               QTest::keyClicks(b, "$");
             },
             "$20"},
        Keys{"a_selection_is_replaced", "12345",
             [](LineBox* b) {
               Key(b, Qt::Key_Left, Qt::ShiftModifier);
               Key(b, Qt::Key_Left, Qt::ShiftModifier);
               QTest::keyClicks(b, "x");
             },
             "123x"},
        Keys{"select_all_and_delete", "abc",
             [](LineBox* b) {
               Key(b, Qt::Key_A, Qt::ControlModifier);
               Key(b, Qt::Key_Delete);
             },
             ""},
        Keys{"typed_outside_the_basic_plane", "1",
             [](LineBox* b) { QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, kFace, Qt::NoModifier); },
             "1" + kFace},
        Keys{"a_pair_of_surrogates_goes_as_one", "1" + kFace, [](LineBox* b) { Key(b, Qt::Key_Backspace); }, "1"},
        Keys{"left_over_a_pair_of_surrogates", kFace + "2",
             [](LineBox* b) {
               Key(b, Qt::Key_Left);
               Key(b, Qt::Key_Left);
               QTest::keyClicks(b, "0");
             },
             "0" + kFace + "2"},
        Keys{"enter_is_the_dialog_s", "5", [](LineBox* b) { Key(b, Qt::Key_Return); }, "5"},
        Keys{"cut_and_paste_back_in_front", "ab",
             [](LineBox* b) {
               Key(b, Qt::Key_Left, Qt::ShiftModifier);
               Key(b, Qt::Key_X, Qt::ControlModifier);
               Key(b, Qt::Key_Home);
               Key(b, Qt::Key_V, Qt::ControlModifier);
             },
             "ba"},
        Keys{"a_pasted_line_break_is_a_space", "",
             [](LineBox* b) {
               QApplication::clipboard()->setText("1\n2");
               Key(b, Qt::Key_V, Qt::ControlModifier);
             },
             "1 2"}),
    [](const ::testing::TestParamInfo<Keys>& info) { return std::string(info.param.name); });

// A million characters: edited at the end and at the start, every character kept.
TEST(LineBox, AMillionCharactersEditAtBothEnds) {
  LineBox box;
  box.resize(121, 21);
  box.show();
  box.setFocus();
  box.setText(QString(1000000, QChar('7')));
  EXPECT_EQ(box.cursorPosition(), 1000000);
  QTest::keyClicks(&box, "5");
  Key(&box, Qt::Key_Home);
  QTest::keyClicks(&box, "1");
  const QString text = box.text();
  ASSERT_EQ(text.size(), 1000002);
  EXPECT_EQ(text.front(), QChar('1'));
  EXPECT_EQ(text.back(), QChar('5'));
  EXPECT_EQ(text.count(QChar('7')), 1000000);
}

}  // namespace
