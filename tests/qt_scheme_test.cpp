// The player's colour scheme from the desktop's platform theme: run with a
// high-contrast palette of the test's own (tests/qt6ct), every window and control
// shows it, while the board keeps its classic picture.
#include <QApplication>
#include <QPalette>

#include "colour_checks.h"
#include "graphics_impl.h"
#include "testing.h"

namespace {

TColor Role(QPalette::ColorRole role) { return FromQRgb(QApplication::palette().color(QPalette::Active, role).rgb()); }

class DesktopScheme : public SchemeTest {
 protected:
  void SetUp() override {
    // The scheme of tests/qt6ct: black faces, yellow text, white button captions.
    ASSERT_EQ(Role(QPalette::Window), clBlack) << "the platform theme's palette was not read";
    ASSERT_EQ(Role(QPalette::WindowText), RGB(255, 255, 0));
    SchemeTest::SetUp();
  }
  const Scheme scheme_{Role(QPalette::Window), Role(QPalette::WindowText), Role(QPalette::Button),
                       Role(QPalette::Light), Role(QPalette::Dark)};
};

TEST_F(DesktopScheme, TheMainWindowFollowsItAndTheBoardStaysClassic) { ExpectTheMainWindowIn(scheme_); }

TEST_F(DesktopScheme, TheDialogFollowsIt) { ExpectTheDialogIn(scheme_); }

}  // namespace
