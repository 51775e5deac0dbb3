// The windows made before the first window shows (the program's dialogs, at
// its start) wait to be built on the page until that window has been painted,
// or until the program needs them. Built late, a window must be the window it
// would have been at once: every call that set it run, in its order.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "Unit2.h"
#include "Unit3.h"
#include "face_contract.h"
#include "web.h"

namespace {

// clang-format off
// A window's elements as text: each element's tag, attributes (its style but
// for the stacking order, which counts the windows raised), value and text;
// not the element numbers, which differ between two windows (the ids that
// carry them, kit-N, are counted from the window's own).
EM_JS(char*, window_tree, (int id), {
  const tree = (n) => {
    if (n.nodeType === Node.TEXT_NODE) return JSON.stringify(n.data);
    const own = (value) => value.replace(/kit-([0-9]+)/g, (_, k) => "kit+" + (k - id));
    const attributes = [...n.attributes].filter((a) => a.name !== "data-kit").map((a) =>
      a.name + "=" + (a.name === "style" ? n.style.cssText.replace(/z-index: [0-9]+; */, "") : own(a.value)));
    const value = typeof n.value === "string" ? " value=" + JSON.stringify(n.value) : "";
    return "<" + n.tagName + " " + attributes.sort().join(" ") + value + ">" + [...n.childNodes].map(tree).join("") + "</>";
  };
  const text = tree(KIT.els[id]);
  const n = lengthBytesUTF8(text) + 1;
  const p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});
// Whether the window waits to be built (looking at its element would build it).
EM_JS(int, waiting, (int id), { return KIT.later && KIT.later.ids.has(id) ? 1 : 0; });
// The page as it is at its start: no window has shown yet.
EM_JS(void, before_first_show, (), {
  KIT.keptFirstShown = KIT.firstShown;
  KIT.firstShown = null;
});
EM_JS(void, after_first_show, (), {
  KIT.firstShown = KIT.keptFirstShown || KIT.firstShown;
  KIT.buildLater();
});
// clang-format on

int WindowId(TForm* form) { return FaceAccess::Impl(static_cast<TControl*>(form))->id; }

std::string Tree(TForm* form) {
  char* text = window_tree(WindowId(form));
  std::string tree(text);
  std::free(text);
  return tree;
}

struct Dialog {
  const char* name;
  std::function<std::unique_ptr<TForm>()> make;
};

class WaitingWindowTest : public ::testing::Test {
 protected:
  // The main window, made first, as the program makes it: it never waits.
  void SetUp() override { main_ = std::make_unique<TForm>(nullptr); }
  void TearDown() override { after_first_show(); }
  std::unique_ptr<TForm> main_;
};

class WaitingDialogTest : public WaitingWindowTest, public ::testing::WithParamInterface<Dialog> {};

TEST_P(WaitingDialogTest, BuiltAtItsShowIsTheWindowBuiltAtOnce) {
  before_first_show();
  std::unique_ptr<TForm> late_one = GetParam().make();
  ASSERT_TRUE(waiting(WindowId(late_one.get()))) << "the window was built before any window showed";
  late_one->Show();
  ASSERT_FALSE(waiting(WindowId(late_one.get())));
  const std::string late = Tree(late_one.get());
  late_one->Hide();
  after_first_show();

  std::unique_ptr<TForm> at_once = GetParam().make();
  ASSERT_FALSE(waiting(WindowId(at_once.get())));
  at_once->Show();
  EXPECT_EQ(late, Tree(at_once.get()));
  at_once->Hide();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, WaitingDialogTest,
                         ::testing::Values(Dialog{"Settings", [] { return std::make_unique<TOKRightDlg>(nullptr); }},
                                           Dialog{"About", [] { return std::make_unique<TAboutBox>(nullptr); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text asked for while its window waits is the text last set: the window
// is built for the question, with every call before it.
TEST_F(WaitingWindowTest, ATextAskedForBuildsTheWindowFirst) {
  before_first_show();
  TOKRightDlg dialog(nullptr);
  dialog.Edit1->SetText("12");
  dialog.Edit1->SetText("77");
  ASSERT_TRUE(waiting(WindowId(&dialog)));
  EXPECT_EQ(dialog.Edit1->Text(), "77");
  EXPECT_FALSE(waiting(WindowId(&dialog)));
}

}  // namespace
