// What a screen reader reads of the Windows face's own controls through MSAA:
// asked as a reader asks (WM_GETOBJECT, through the platform's accessibility
// library), each gives the role, name, value and states the platform's STATIC,
// BUTTON and EDIT give, and says when its name or value changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accessible.h"
#include "fixture.h"

namespace {

struct Read {
  long role = 0;
  std::wstring name, value;
  long state = 0;
};

HWND WindowOf(const TControl* control) { return FaceAccess::Impl(control)->hwnd; }

VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// What a reader gets from the control's window.
Read ReadOf(const TControl* control) {
  Read read;
  IAccessible* object = nullptr;
  const HRESULT hr = AccessibleObjectFromWindow(WindowOf(control), DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&object));
  if (FAILED(hr) || !object) {
    ADD_FAILURE() << "no accessible object: " << std::hex << hr;
    return read;
  }
  VARIANT v;
  VariantInit(&v);
  if (SUCCEEDED(object->get_accRole(Self(), &v)) && v.vt == VT_I4) read.role = v.lVal;
  VariantClear(&v);
  if (SUCCEEDED(object->get_accState(Self(), &v)) && v.vt == VT_I4) read.state = v.lVal;
  VariantClear(&v);
  BSTR text = nullptr;
  if (object->get_accName(Self(), &text) == S_OK && text) read.name = text;
  SysFreeString(text);
  text = nullptr;
  if (object->get_accValue(Self(), &text) == S_OK && text) read.value = text;
  SysFreeString(text);
  object->Release();
  return read;
}

// The name and value changes the controls announce, as a reader's hook hears them.
std::vector<std::pair<DWORD, HWND>> heard;
void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (object == OBJID_CLIENT && child == CHILDID_SELF) heard.emplace_back(event, hwnd);
}
bool WasHeard(DWORD event, const TControl* control) {
  return WaitFor([=] {
    for (const auto& [e, hwnd] : heard)
      if (e == event && hwnd == WindowOf(control)) return true;
    return false;
  });
}

class MsaaTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    heard.clear();
    hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, Heard, GetCurrentProcessId(), 0,
                            WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook_, nullptr);
  }
  void TearDown() override {
    UnhookWinEvent(hook_);
    DialogTest::TearDown();
  }

 private:
  HWINEVENTHOOK hook_ = nullptr;
};

TEST_F(MsaaTest, TheCountersAndTheSpeedButtonReadAsStaticTextAndAButton) {
  const Read button = ReadOf(Form1->SpeedButton1);
  EXPECT_EQ(button.role, ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(button.name, L"Новая игра");
  for (const TLabel* counter : {Form1->Label1, Form1->Label2}) {
    const Read read = ReadOf(counter);
    EXPECT_EQ(read.role, ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(read.name, Wide(counter->Caption()));
    EXPECT_TRUE(read.state & STATE_SYSTEM_READONLY);
  }

  // A reader's press on the button starts a new game: the mine counter shows the mines, and says so.
  const std::string before = Form1->Label1->Caption();
  IAccessible* object = nullptr;
  ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(WindowOf(Form1->SpeedButton1), DWORD(OBJID_CLIENT),
                                                   __uuidof(IAccessible), reinterpret_cast<void**>(&object))));
  EXPECT_EQ(object->accDoDefaultAction(Self()), S_OK);
  object->Release();
  ASSERT_TRUE(WaitFor([&] { return Form1->Label1->Caption() != before; })) << "the press started no game";
  EXPECT_EQ(ReadOf(Form1->Label1).name, Wide(Form1->Label1->Caption()));
  EXPECT_TRUE(WasHeard(EVENT_OBJECT_NAMECHANGE, Form1->Label1));
}

TEST_F(MsaaTest, TheSettingsBoxesReadAsEditsNamedByTheirLabels) {
  Inside(OKRightDlg, [] {
    const struct {
      TEdit* edit;
      const wchar_t* label;
    } boxes[] = {{OKRightDlg->Edit1, L"Количество клеток:"},
                 {OKRightDlg->Edit3, L"Количество мин:"},
                 {OKRightDlg->Edit2, L"Размер клетки:"}};
    for (const auto& box : boxes) {
      const Read read = ReadOf(box.edit);
      EXPECT_EQ(read.role, ROLE_SYSTEM_TEXT) << box.label;
      EXPECT_EQ(read.name, box.label);
      EXPECT_EQ(read.value, Wide(box.edit->Text())) << box.label;
      EXPECT_TRUE(read.state & STATE_SYSTEM_FOCUSABLE) << box.label;
    }
    EXPECT_EQ(ReadOf(OKRightDlg->Label3).name, L"Количество мин:");

    TypeInto(OKRightDlg->Edit3, "12");
    const Read typed = ReadOf(OKRightDlg->Edit3);
    EXPECT_EQ(typed.value, L"12");
    EXPECT_TRUE(typed.state & STATE_SYSTEM_FOCUSED);
    EXPECT_FALSE(ReadOf(OKRightDlg->Edit1).state & STATE_SYSTEM_FOCUSED);
    EXPECT_TRUE(WasHeard(EVENT_OBJECT_VALUECHANGE, OKRightDlg->Edit3));
    driver::PressKey(driver::Key::Escape);
  });
  driver::Choose(Form1->N3);
}

}  // namespace
