// The settings dialog's edit boxes as the keyboard and the clipboard edit them, on
// every face: a table of key sequences and the text each leaves, a pasted line
// break, and a million characters edited at both ends and pasted.
#include <algorithm>
#include <ostream>

#include "fixture.h"

namespace {

using driver::kCtrl;
using driver::Key;
using driver::kShift;
using driver::PressKey;
using driver::Type;

// Four bytes in UTF-8 but a surrogate pair in UTF-16, so the Windows driver's Type posts it as two
// WM_CHAR messages.
const std::string kFace = "\xF0\x9F\x98\x80";  // one character outside the basic plane

// One row of the table: the box is set to start, keys runs, and the box must then hold left.
// GoogleTest builds the test's name from name, so it must be unique in the table and made of
// letters and digits.
struct Keys {
  const char* name;
  std::string start;
  // Held as a function because the table is built before a form or a focused box exists; the test
  // body calls it once SetUp has prepared both.
  std::function<void()> keys;
  std::string left;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Keys;
// without it a failing row would be printed as raw bytes.
void PrintTo(const Keys& keys, std::ostream* os) { *os << keys.name; }

class EditBoxTest : public GameTest {
 protected:
  // The base runs first because it creates OKRightDlg. Show, unlike a modal opening, returns, so
  // the test body itself can send the keys; they go to whatever has the focus, hence the wait.
  void SetUp() override {
    GameTest::SetUp();
    OKRightDlg->Show();
    box()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return box()->Focused(); })) << "the box never took the focus";
  }
  void TearDown() override {
    // Hidden before the base's TearDown, which deletes the form.
    OKRightDlg->Hide();
    GameTest::TearDown();
  }
  // Looked up on each call, since every test gets a newly created dialog.
  TEdit* box() const { return OKRightDlg->Edit1; }
};

class EditBoxKeys : public EditBoxTest, public ::testing::WithParamInterface<Keys> {};

// Rows that begin without a caret key count on SetText leaving the caret at the end of the text:
// "12" followed by a typed "34" must give "1234".
TEST_P(EditBoxKeys, LeaveTheText) {
  box()->SetText(GetParam().start);
  GetParam().keys();
  EXPECT_EQ(box()->Text(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Table, EditBoxKeys,
                         ::testing::Values(Keys{"TypedAtTheEnd", "12", [] { Type("34"); }, "1234"},
                                           Keys{"BackspaceAndDelete", "1234",
                                                [] {
                                                  // "1234" loses its last character to give "123",
                                                  // then Home and Delete take the first, leaving "23".
                                                  PressKey(Key::Backspace);
                                                  PressKey(Key::Home);
                                                  PressKey(Key::Delete);
                                                },
                                                "23"},
                                           Keys{"HomeThenTypingInsertsInFront", "20",
                                                [] {
                                                  PressKey(Key::Home);
                                                  Type("$");
                                                },
                                                "$20"},
                                           Keys{"ASelectionIsReplaced", "12345",
                                                [] {
                                                  // From the end, two steps with Shift select "45",
                                                  // and the typed "x" takes its place.
                                                  PressKey(Key::Left, kShift);
                                                  PressKey(Key::Left, kShift);
                                                  Type("x");
                                                },
                                                "123x"},
                                           Keys{"SelectAllAndDelete", "abc",
                                                [] {
                                                  PressKey(Key::A, kCtrl);
                                                  PressKey(Key::Delete);
                                                },
                                                ""},
                                           Keys{"TypedOutsideTheBasicPlane", "1", [] { Type(kFace); }, "1" + kFace},
                                           Keys{"APairOfSurrogatesGoesAsOne", "1" + kFace,
                                                [] { PressKey(Key::Backspace); }, "1"},
                                           Keys{"LeftOverAPairOfSurrogates", kFace + "2",
                                                [] {
                                                  // The first step passes "2", the second must pass
                                                  // the whole pair; a caret stopping between its
                                                  // halves would let "0" split the character.
                                                  PressKey(Key::Left);
                                                  PressKey(Key::Left);
                                                  Type("0");
                                                },
                                                "0" + kFace + "2"},
                                           Keys{"CutAndPasteBackInFront", "ab",
                                                [] {
                                                  // Selects and cuts "b", leaving "a", then pastes it
                                                  // at the front.
                                                  PressKey(Key::Left, kShift);
                                                  PressKey(Key::X, kCtrl);
                                                  PressKey(Key::Home);
                                                  PressKey(Key::V, kCtrl);
                                                },
                                                "ba"},
                                           Keys{"CopyLeavesTheText", "56",
                                                [] {
                                                  PressKey(Key::A, kCtrl);
                                                  PressKey(Key::C, kCtrl);
                                                  // End drops the selection; otherwise the paste would
                                                  // replace "56" with itself and the text would not
                                                  // double.
                                                  PressKey(Key::End);
                                                  PressKey(Key::V, kCtrl);
                                                },
                                                "5656"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditBoxTest, CopiesTheSelectionToTheClipboard) {
  box()->SetText("1234");
  PressKey(Key::Left, kShift);
  PressKey(Key::Left, kShift);
  PressKey(Key::C, kCtrl);
  EXPECT_EQ(driver::Clipboard(), "34");
}

// As the platform's own one-line boxes take "1\n2": a Windows edit box keeps the
// first line; Qt's line edit and the page's text field make the break a space.
TEST_F(EditBoxTest, APastedLineBreakFollowsTheFacesOwnBoxes) {
#ifdef _WIN32
  const std::string expected = "1";
#else
  const std::string expected = "1 2";
#endif
  box()->SetText("");
  driver::SetClipboard("1\n2");
  PressKey(Key::V, kCtrl);
  EXPECT_EQ(box()->Text(), expected);
}

// Tab leaves a box for the next in the tab order, which offers its whole text for replacing.
TEST_F(EditBoxTest, ABoxReachedByTabHasItsTextReplaced) {
  // A known text tells replacing from inserting: a "7" merely inserted would leave "713" or "137".
  OKRightDlg->Edit3->SetText("13");
  PressKey(Key::Tab);
  ASSERT_TRUE(WaitFor([] { return OKRightDlg->Edit3->Focused(); })) << "Tab did not reach the next box";
  Type("7");
  EXPECT_EQ(OKRightDlg->Edit3->Text(), "7");
}

// A million characters: pasted, then edited at the end and at the start, every character kept.
TEST_F(EditBoxTest, AMillionCharactersPasteAndEditAtBothEnds) {
  box()->SetText("");
  driver::SetClipboard(std::string(1000000, '7'));
  PressKey(Key::V, kCtrl);
  // Relies on the paste leaving the caret after the last pasted character.
  Type("5");
  PressKey(Key::Home);
  Type("1");
  const std::string text = box()->Text();
  // The million pasted and the two typed. A fatal check, because front and back below need a text
  // that is not empty.
  ASSERT_EQ(text.size(), 1000002u);
  EXPECT_EQ(text.front(), '1');
  EXPECT_EQ(text.back(), '5');
  // Neither typed character is a "7", so this counts the pasted ones alone.
  EXPECT_EQ(std::count(text.begin(), text.end(), '7'), 1000000);
}

}  // namespace
