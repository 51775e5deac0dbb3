// The edit box's shared editing, on its own: what each edit does to the text,
// the cursor and the selection; what each key does (EditByKey); and which part
// of a long text shows in a narrow line. Every character is 10 pixels wide.
#include "line_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Measures by UTF-16 unit over the half-open range from..to, so kTenEach(5, 8) is 30 and an empty
// range is 0. The subtraction is unsigned, so from must not exceed to.
const LineText::Measure kTenEach = [](std::size_t from, std::size_t to) { return int(to - from) * 10; };
const std::u16string kPair = u"\U0001F600";  // one character outside the basic plane: two units

// One row: the steps run on a line freshly filled with start, and all three things they leave are
// compared. PrintTo makes a failure show the row's name instead of the raw bytes of the struct.
struct Edit {
  const char* name;
  std::u16string start;
  std::function<void(LineText&)> steps;
  std::u16string text;
  // Offsets in UTF-16 units, counted as gaps between characters: 0 is before the first one. Equal
  // start and end mean that nothing is selected.
  std::size_t cursor, selection_start, selection_end;
  friend void PrintTo(const Edit& e, std::ostream* os) { *os << e.name; }
};

class LineTextEdits : public ::testing::TestWithParam<Edit> {};

TEST_P(LineTextEdits, LeaveTextCursorAndSelection) {
  const Edit& e = GetParam();
  LineText line;
  // SetText leaves the cursor at the end, as the table's first row checks, so rows that call
  // Backspace or Delete without a MoveTo act there.
  line.SetText(e.start);
  e.steps(line);
  EXPECT_EQ(line.text(), e.text);
  EXPECT_EQ(line.cursor(), e.cursor);
  EXPECT_EQ(line.SelectionStart(), e.selection_start);
  EXPECT_EQ(line.SelectionEnd(), e.selection_end);
}

// The word row clicks into "one two three" at offset 5, inside "two": the selection runs from 4 to
// 7 with neither space in it, and the cursor ends at 7. In the line break row "\r" and "\n" become
// a space each, which is why "1\r\n2" gives two spaces and a cursor at 4.
INSTANTIATE_TEST_SUITE_P(
    Table, LineTextEdits,
    ::testing::Values(
        Edit{"set_text_puts_the_cursor_at_the_end", u"abc", [](LineText&) {}, u"abc", 3, 3, 3},
        Edit{"insert_replaces_the_selection", u"abcd",
             [](LineText& l) {
               // The false sets both cursor and anchor to 1; the true moves the cursor alone to 3,
               // which selects "bc". Insert puts "X" in its place and leaves the cursor after it,
               // at 2.
               l.MoveTo(1, false);
               l.MoveTo(3, true);
               l.Insert(u"X");
             },
             u"aXd", 2, 2, 2},
        Edit{"line_breaks_insert_as_spaces", u"", [](LineText& l) { l.Insert(u"1\r\n2"); }, u"1  2", 4, 4, 4},
        Edit{"backspace_at_the_start_keeps_the_text", u"ab",
             [](LineText& l) {
               l.MoveTo(0, false);
               l.Backspace();
             },
             u"ab", 0, 0, 0},
        Edit{"delete_at_the_end_keeps_the_text", u"ab", [](LineText& l) { l.Delete(); }, u"ab", 2, 2, 2},
        Edit{"backspace_erases_a_pair_whole", u"a" + kPair, [](LineText& l) { l.Backspace(); }, u"a", 1, 1, 1},
        Edit{"delete_erases_a_pair_whole", kPair + u"b",
             [](LineText& l) {
               // The pair takes offsets 0 and 1. Erasing one unit would leave half a surrogate
               // pair in front of "b".
               l.MoveTo(0, false);
               l.Delete();
             },
             u"b", 0, 0, 0},
        Edit{"left_collapses_a_selection_to_its_start", u"abcd",
             [](LineText& l) {
               // From the end at 4, two extending steps select "cd" with the cursor at 2. The
               // plain step then drops the selection and stays at its start; stepping on from the
               // cursor would give 1.
               l.MoveBy(-1, true);
               l.MoveBy(-1, true);
               l.MoveBy(-1, false);
             },
             u"abcd", 2, 2, 2},
        Edit{"shift_right_extends_from_the_anchor", u"abcd",
             [](LineText& l) {
               // The anchor stays at 1 while the cursor goes to 2 and then 3, so the selection is
               // 1 to 3 and the cursor is at its right end.
               l.MoveTo(1, false);
               l.MoveBy(+1, true);
               l.MoveBy(+1, true);
             },
             u"abcd", 3, 1, 3},
        Edit{"a_move_past_the_end_stops_there", u"ab", [](LineText& l) { l.MoveTo(99, false); }, u"ab", 2, 2, 2},
        Edit{"select_all_then_type", u"abc",
             [](LineText& l) {
               l.SelectAll();
               l.Insert(u"7");
             },
             u"7", 1, 1, 1},
        Edit{"a_word_is_the_run_between_spaces", u"one two three", [](LineText& l) { l.SelectWord(5); },
             u"one two three", 7, 4, 7}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

// taken is what EditByKey returns: false tells the caller that the key was not used, and such rows
// expect text and clipboard as they were. A clipboard still holding "XY" means that nothing was
// copied.
struct KeyCase {
  const char* name;
  EditKey key;
  bool shift, ctrl, alt;
  bool taken;
  std::u16string text, clipboard;
  friend void PrintTo(const KeyCase& k, std::ostream* os) { *os << k.name; }
};

class EditKeys : public ::testing::TestWithParam<KeyCase> {};

// "abcd" with "bc" selected (the cursor after "c"), and "XY" on the clipboard.
TEST_P(EditKeys, DoWhatTheKeyMeans) {
  const KeyCase& k = GetParam();
  LineText line;
  line.SetText(u"abcd");
  line.MoveTo(1, false);
  line.MoveTo(3, true);
  std::u16string clipboard = u"XY";
  // The clipboard is reached through the two callbacks, copy first and paste second. Copy reads
  // the selection at the moment it is called, so a cut has to copy before it erases: that is how
  // the cut rows get "bc". Paste goes through Insert and so replaces "bc", giving "aXYd".
  const bool taken = EditByKey(
      line, k.key, k.shift, k.ctrl, k.alt, [&] { clipboard = line.Selected(); }, [&] { line.Insert(clipboard); });
  EXPECT_EQ(taken, k.taken);
  EXPECT_EQ(line.text(), k.text);
  EXPECT_EQ(clipboard, k.clipboard);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditKeys,
    ::testing::Values(
        KeyCase{"left_collapses", EditKey::Left, false, false, false, true, u"abcd", u"XY"},
        KeyCase{"backspace_erases_the_selection", EditKey::Backspace, false, false, false, true, u"ad", u"XY"},
        KeyCase{"delete_erases_the_selection", EditKey::Delete, false, false, false, true, u"ad", u"XY"},
        KeyCase{"shift_delete_cuts", EditKey::Delete, true, false, false, true, u"ad", u"bc"},
        KeyCase{"ctrl_insert_copies", EditKey::Insert, false, true, false, true, u"abcd", u"bc"},
        KeyCase{"shift_insert_pastes", EditKey::Insert, true, false, false, true, u"aXYd", u"XY"},
        KeyCase{"insert_alone_is_not_the_box_s", EditKey::Insert, false, false, false, false, u"abcd", u"XY"},
        KeyCase{"ctrl_c_copies", EditKey::C, false, true, false, true, u"abcd", u"bc"},
        KeyCase{"ctrl_x_cuts", EditKey::X, false, true, false, true, u"ad", u"bc"},
        KeyCase{"ctrl_v_pastes_over_the_selection", EditKey::V, false, true, false, true, u"aXYd", u"XY"},
        KeyCase{"a_letter_alone_is_typing_not_a_command", EditKey::C, false, false, false, false, u"abcd", u"XY"},
        KeyCase{"ctrl_alt_c_is_not_the_box_s", EditKey::C, false, true, true, false, u"abcd", u"XY"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The table above runs under the name Table/EditKeys, so these plain tests can share its suite
// name without a clash.
TEST(EditKeys, CtrlASelectsTheWholeText) {
  LineText line;
  line.SetText(u"abcd");
  // The cursor starts in the middle, so a selection reaching from it to one end would not pass.
  line.MoveTo(2, false);
  EXPECT_TRUE(EditByKey(
      line, EditKey::A, false, true, false, [] {}, [] {}));
  EXPECT_EQ(line.SelectionStart(), 0u);
  EXPECT_EQ(line.SelectionEnd(), 4u);
}

TEST(EditKeys, ShiftDeleteWithNothingSelectedKeepsTheText) {
  LineText line;
  line.SetText(u"ab");
  // With the cursor before "a" a plain Delete would erase that letter. Shift+Delete must not fall
  // back to that when there is nothing to cut, yet it still takes the key and calls copy.
  line.MoveTo(0, false);
  bool copied = false;
  EXPECT_TRUE(EditByKey(
      line, EditKey::Delete, true, false, false, [&] { copied = true; }, [] {}));
  EXPECT_EQ(line.text(), u"ab");
  EXPECT_TRUE(copied);  // the face's copy puts nothing there with nothing selected
}

// A line 35 pixels wide holds three characters and a half.
TEST(LineTextShows, TheCursorsPartOfALongText) {
  LineText line;
  line.SetText(u"abcdefgh");
  // The cursor is at 8 and must be visible: "fgh" takes 30 of the 35 pixels, while "efgh" would
  // need 40, so the line starts at 5.
  line.Reveal(35, kTenEach);
  EXPECT_EQ(line.first(), 5u);  // "fgh" and the cursor after them
  EXPECT_EQ(line.LastShown(35, kTenEach), 8u);
  // The position is counted from the left edge of the shown part. "f" ends at 10 and "g" at 20, so
  // the switch from gap 6 to gap 7 lies at 15.
  EXPECT_EQ(line.IndexAt(14, 35, kTenEach), 6u);  // nearer the gap after "f"
  EXPECT_EQ(line.IndexAt(16, 35, kTenEach), 7u);
  line.MoveTo(0, false);
  // The first shown offset is kept between calls, so Reveal has to run again after the cursor
  // moves.
  line.Reveal(35, kTenEach);
  EXPECT_EQ(line.first(), 0u);
  EXPECT_EQ(line.LastShown(35, kTenEach), 4u);  // the fourth character shows in part
}

TEST(LineTextShows, EarlierTextAfterADeletionAtTheEnd) {
  LineText line;
  line.SetText(u"abcdefgh");
  line.Reveal(35, kTenEach);
  // The text now ends at 5, exactly where the shown part began. Keeping that start would leave the
  // line blank although there is text to the left; going back to 2 fills 30 pixels, and 1 would
  // need 40.
  for (int i = 0; i < 3; ++i) line.Backspace();
  line.Reveal(35, kTenEach);
  EXPECT_EQ(line.text(), u"abcde");
  EXPECT_EQ(line.first(), 2u);  // "cde" fill the line again
}

}  // namespace
