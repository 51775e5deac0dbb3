// What the Qt face's menus draw: separators as plain lines, radio items with a
// bullet, and exactly the checks the items hold, however an item is chosen.
#include <QAction>
#include <QMenuBar>
#include <QTest>

#include "fixture.h"
#include "testing.h"

namespace {

void OpenFromTheBar(TMenuItem* menu) {
  QMenuBar* bar = kit_testing::BarOf(Form1->MainMenu1);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(kit_testing::ActionOf(menu)).center());
  ASSERT_TRUE(WaitFor([menu] { return kit_testing::SubmenuOf(menu)->isVisible(); })) << "the submenu never opened";
}

void ExpectDrawnAsHeld(TMenuItem* menu) {
  for (TMenuItem* i : menu->Items()) {
    SCOPED_TRACE(i->Caption());
    // Qt's check is told to a screen reader: it must be the item's, never one Qt flipped itself.
    EXPECT_EQ(kit_testing::ActionOf(i)->isCheckable(), !i->IsSeparator() && (i->RadioItem() || i->AutoCheck()));
    EXPECT_EQ(kit_testing::ActionOf(i)->isChecked(), i->Checked()) << "Qt's check differs from the item's";
    EXPECT_EQ(kit_testing::DrawnLine(i).checked, i->Checked());
  }
}

}  // namespace

using QtMenuTest = GameTest;

TEST_F(QtMenuTest, LinesAreDrawnAsTheItemsAre) {
  // Separators are drawn as plain lines, with no "-" beside them.
  for (TMenuItem* i : {Form1->N12, Form1->N5}) {
    EXPECT_EQ(kit_testing::DrawnLine(i).menuItemType, QStyleOptionMenuItem::Separator);
    EXPECT_TRUE(kit_testing::DrawnLine(i).text.isEmpty()) << kit_testing::DrawnLine(i).text.toStdString();
  }
  // Radio items are drawn with a bullet, in menus that keep room for it; "Об игре" has none.
  for (TMenuItem* i : {Form1->N9, Form1->N13, Form1->N6, Form1->N3}) {
    SCOPED_TRACE(i->Caption());
    EXPECT_EQ(kit_testing::DrawnLine(i).checkType, QStyleOptionMenuItem::Exclusive);
    EXPECT_TRUE(kit_testing::DrawnLine(i).menuHasCheckableItems);
  }
  EXPECT_TRUE(kit_testing::DrawnLine(Form1->N6).checked);
  EXPECT_FALSE(kit_testing::DrawnLine(Form1->N8).checked);
  EXPECT_EQ(kit_testing::DrawnLine(Form1->N2).checkType, QStyleOptionMenuItem::NotCheckable);
  EXPECT_FALSE(kit_testing::DrawnLine(Form1->N2).menuHasCheckableItems);
}

// The mouse and the keyboard in the open submenu, each twice on "Средняя".
TEST_F(QtMenuTest, TheMenuDrawsTheChecksTheItemsHold) {
  const std::function<void(TMenuItem*)> ways[] = {
      [](TMenuItem* i) {
        OpenFromTheBar(i->Parent());
        QMenu* menu = kit_testing::SubmenuOf(i->Parent());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(kit_testing::ActionOf(i)).center());
        EXPECT_TRUE(WaitFor([menu] { return !menu->isVisible(); }));
      },
      [](TMenuItem* i) {
        OpenFromTheBar(i->Parent());
        QMenu* menu = kit_testing::SubmenuOf(i->Parent());
        // From no highlighted line: Down to "Маленькая", Down to "Средняя".
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), kit_testing::ActionOf(i));
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_TRUE(WaitFor([menu] { return !menu->isVisible(); }));
      },
  };
  for (const char* way : {"mouse", "keyboard"}) {
    SCOPED_TRACE(way);
    const auto& choose = ways[way[0] == 'k'];
    Form1->CellCount = 9;
    choose(Form1->N8);
    EXPECT_TRUE(Form1->N8->Checked());
    EXPECT_EQ(Form1->CellCount, 20);
    ExpectDrawnAsHeld(Form1->N4);
    choose(Form1->N8);
    EXPECT_FALSE(Form1->N8->Checked());
    ExpectDrawnAsHeld(Form1->N4);
    ExpectDrawnAsHeld(Form1->N1);
  }
}
