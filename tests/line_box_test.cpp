// The Qt face's edit box under the toolkit's own key events: a table of key
// events and the text they leave.
#include "line_box.h"

#include <gtest/gtest.h>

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
