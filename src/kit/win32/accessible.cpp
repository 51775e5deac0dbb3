/*
 * Gives screen readers an accessible object for a window whose control can describe itself.
 * AnswerGetObject handles the request for the client area: it checks that the control has facts,
 * wraps the platform's standard object in a ControlAccessible and hands that out through
 * LresultFromObject. Name, value, role, state and default action are then answered from facts read
 * anew at each call, with the standard object as the fallback. AnnounceChange is the other
 * direction: it tells listeners that a name or value has changed, so that they ask again.
 */
#include "accessible.h"

#include <oleacc.h>

namespace {

// The platform's own proxy of the window answers everything but what only the
// control knows: its role, its name, its value, its states and how it is pressed.
class ControlAccessible : public IAccessible {
 public:
  // Takes over the caller's reference to the proxy without an AddRef; the destructor gives it
  // back. The proxy must not be null, since the calls are forwarded unchecked.
  ControlAccessible(HWND hwnd, IAccessible* proxy) : hwnd_(hwnd), proxy_(proxy) {}
  virtual ~ControlAccessible() { proxy_->Release(); }
  // A copy would release the same proxy reference a second time.
  ControlAccessible(const ControlAccessible&) = delete;
  ControlAccessible& operator=(const ControlAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    // Leaving one out would hand the reader the bare proxy, without the control's facts.
    if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) ||
        IsEqualIID(riid, __uuidof(IAccessible))) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return proxy_->QueryInterface(riid, out);  // its window (IOleWindow) and the rest are the proxy's
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the object may be deleted before the return, and refs_
    // must not be read after that.
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return ULONG(left);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return proxy_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
    return proxy_->GetTypeInfo(index, lcid, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    return proxy_->GetIDsOfNames(riid, names, count, lcid, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* arg) override {
    return proxy_->Invoke(id, riid, lcid, flags, params, result, exception, arg);
  }

  // An unnamed control gives a null string with S_FALSE, COM's way of saying there is no name; the
  // proxy is not asked in that case.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    AccessibleFacts facts;
    if (!Read(child, &facts)) return proxy_->get_accName(child, name);
    if (!name) return E_POINTER;
    *name = facts.name.empty() ? nullptr : SysAllocString(facts.name.c_str());
    return facts.name.empty() ? S_FALSE : S_OK;
  }
  // An empty value is still a value: with has_value set, the reader gets an empty string and S_OK,
  // unlike an empty name. The explicit length also keeps any zero characters inside the text.
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    AccessibleFacts facts;
    if (!Read(child, &facts) || !facts.has_value) return proxy_->get_accValue(child, value);
    if (!value) return E_POINTER;
    *value = SysAllocStringLen(facts.value.data(), UINT(facts.value.size()));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    AccessibleFacts facts;
    if (!Read(child, &facts)) return proxy_->get_accRole(child, role);
    if (!role) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = facts.role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    AccessibleFacts facts;
    if (!Read(child, &facts)) return proxy_->get_accState(child, state);
    // The proxy goes first because its answer is the base that the control's facts correct.
    const HRESULT hr = proxy_->get_accState(child, state);
    if (FAILED(hr)) return hr;
    // The bits can only be combined in an integer, so any other type is released and replaced by
    // an empty set of states.
    if (state->vt != VT_I4) {
      VariantClear(state);
      state->vt = VT_I4;
      state->lVal = 0;
    }
    // Clearing comes before setting, so a bit in both masks ends up set. With proxy bits 0110,
    // cleared 0010 and state 1000, the result is 1100.
    state->lVal = (state->lVal & ~facts.cleared) | facts.state;
    // Added last, so the focused bit survives even if `cleared` contains it. GetFocus knows only
    // the calling thread's focus.
    if (GetFocus() == hwnd_) state->lVal |= STATE_SYSTEM_FOCUSED;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    AccessibleFacts facts;
    // The same test as in accDoDefaultAction, so this action is named only for a control that the
    // press below would reach.
    if (!Read(child, &facts) || !facts.pressable) return proxy_->get_accDefaultAction(child, action);
    if (!action) return E_POINTER;
    *action = SysAllocString(L"Нажать");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    AccessibleFacts facts;
    if (!Read(child, &facts) || !facts.pressable) return proxy_->accDoDefaultAction(child);
    // Posted, as the platform's buttons take it: the reader's call returns before the press acts.
    PostMessageW(hwnd_, BM_CLICK, 0, 0);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return proxy_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return proxy_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return proxy_->get_accChild(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return proxy_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override { return proxy_->get_accHelp(child, text); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return proxy_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return proxy_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return proxy_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return proxy_->get_accSelection(children); }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return proxy_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT child) override {
    return proxy_->accLocation(x, y, w, h, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return proxy_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return proxy_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return proxy_->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return proxy_->put_accValue(child, value);
  }

 private:
  // The control's facts, read afresh: a reader may hold this object after the window has gone.
  bool Read(VARIANT child, AccessibleFacts* facts) const {
    // Only questions about the window itself pass; a child's number goes to the proxy. IsWindow
    // stands before ImplOf so that a destroyed window is not looked up.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF || !IsWindow(hwnd_)) return false;
    const TControl::Impl* impl = ImplOf(hwnd_);
    return impl && impl->Facts(facts);
  }

  // Starts at one for the creator, who must call Release once, as AnswerGetObject does.
  LONG refs_ = 1;
  HWND hwnd_;
  IAccessible* proxy_;
};

}  // namespace

bool AnswerGetObject(HWND hwnd, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  // The cast keeps the low 32 bits, as OBJID_CLIENT is negative (-4) and may arrive in a 64-bit
  // lparam as 0xFFFFFFFC. On each return of false, *result is left unwritten.
  if (LONG(lparam) != OBJID_CLIENT) return false;
  const TControl::Impl* impl = ImplOf(hwnd);
  AccessibleFacts facts;
  if (!impl || !impl->Facts(&facts)) return false;
  IAccessible* proxy = nullptr;
  if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&proxy))) ||
      !proxy)
    return false;
  auto* object = new ControlAccessible(hwnd, proxy);
  *result = LresultFromObject(__uuidof(IAccessible), wparam, object);
  // LresultFromObject holds its own reference for the reader, so the creator's is dropped here. If
  // it took none, this deletes the object and with it releases the proxy.
  object->Release();
  return true;
}

// Call it after the control has changed: a listener may ask back at once and gets the facts as
// they stand then. The ids match those that AnswerGetObject and Read accept.
void AnnounceChange(HWND hwnd, bool value) {
  NotifyWinEvent(value ? EVENT_OBJECT_VALUECHANGE : EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}
