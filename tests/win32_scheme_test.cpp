// The player's colour scheme on Windows: with the system's colours set to a
// high-contrast scheme, every window and control of the layer's own shows it,
// while the board keeps its classic picture; the classic scheme comes back whole.
#include <gtest/gtest.h>

#include "colour_checks.h"
#include "win32.h"

namespace {

constexpr TColor kYellow = RGB(255, 255, 0);
constexpr int kIndices[] = {COLOR_BTNFACE,      COLOR_BTNTEXT,   COLOR_WINDOW, COLOR_WINDOWTEXT,
                            COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DFACE};

class SystemScheme : public SchemeTest {
 protected:
  void SetUp() override {
    for (int i = 0; i < int(std::size(kIndices)); ++i) kept_[i] = GetSysColor(kIndices[i]);
    const COLORREF scheme[] = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0), kYellow,
                               RGB(255, 255, 255), RGB(0, 255, 255),   RGB(0, 0, 0)};
    ASSERT_TRUE(SetSysColors(int(std::size(kIndices)), kIndices, scheme));
    SchemeTest::SetUp();
  }
  void TearDown() override {
    SchemeTest::TearDown();
    SetSysColors(int(std::size(kIndices)), kIndices, kept_);
  }
  const Scheme scheme_{clBlack, kYellow, clBlack, clWhite, RGB(0, 255, 255)};

 private:
  COLORREF kept_[std::size(kIndices)] = {};
};

TEST_F(SystemScheme, TheMainWindowFollowsItAndTheBoardStaysClassic) { ExpectTheMainWindowIn(scheme_); }

TEST_F(SystemScheme, TheDialogFollowsIt) { ExpectTheDialogIn(scheme_); }

}  // namespace
