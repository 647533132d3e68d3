/*
 * Lets the window give controls an accessible name, role and value of its own, and mark them as
 * live regions. giveAccessibleFacts subclasses a control and stores a heap copy of its facts
 * callback as the subclass data. On WM_GETOBJECT for the client object, the subclass wraps the
 * system's standard accessible object in AccessibleWithFacts. That wrapper calls the callback
 * afresh at each query and forwards everything else to the standard object. WM_NCDESTROY removes
 * the subclass and deletes the callback, and makeLiveRegion and announceChange add the live
 * region's property and event.
 */
#include "tools/window/accessibility_win32.h"

#include <commctrl.h>
#include <oleacc.h>

#include <memory>

namespace modacq_view {

namespace {

// UI Automation's LiveSetting property and its polite value (UIAutomationCore's, not in every
// SDK's headers).
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
constexpr GUID liveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr int politeLiveSetting = 1;
// Windows 8's event for a live region's change; older systems ignore it.
constexpr DWORD liveRegionChanged = 0x8019;

// The subclass is found by this id together with answerWithFacts, so giving facts again finds and
// replaces the existing subclass.
constexpr UINT_PTR subclassId = 0x41434331;  // one subclass of this file's per control

using Facts = std::function<AccessibleFacts()>;

// The facts of the control, while it lives (null once it is gone).
const Facts* factsOf(HWND control);

// The BSTR is sized by the text's length, so embedded nulls are kept. By COM's rule the caller of
// get_accName or get_accValue frees it.
BSTR newText(const std::wstring& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// Facts describe the control itself only; a query about a child goes to the standard object.
bool asksSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The standard object of the control, with its name, role and value taken from the window's
// facts. The facts are looked up at each call: a client may keep the object after the control
// is gone, and it then answers as the standard object does.
class AccessibleWithFacts : public IAccessible {
 public:
  AccessibleWithFacts(HWND control, IAccessible* standard) : control_(control), standard_(standard) {}
  AccessibleWithFacts(const AccessibleWithFacts&) = delete;
  AccessibleWithFacts& operator=(const AccessibleWithFacts&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    // IDispatch and IUnknown resolve to the IAccessible base, so every interface of the object
    // shares one reference count.
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // Its window (IOleWindow) and its children (IEnumVARIANT) are the standard object's.
    return standard_->QueryInterface(id, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  // The last release also releases the standard object, whose one reference the constructor took
  // over from answerWithFacts.
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
      standard_->Release();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* wrong) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    const AccessibleFacts facts = factsNow(child);
    // An empty name means the facts give none, so the standard object answers. In that case the
    // standard object handles a null name pointer itself.
    if (facts.name.empty()) return standard_->get_accName(child, name);
    if (name == nullptr) return E_POINTER;
    *name = newText(facts.name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    const AccessibleFacts facts = factsNow(child);
    // Role 0 means none given, and the standard role stands.
    if (facts.role == 0) return standard_->get_accRole(child, role);
    if (role == nullptr) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = facts.role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    const AccessibleFacts facts = factsNow(child);
    // An empty value defers to the standard object, like an empty name.
    if (facts.value.empty()) return standard_->get_accValue(child, value);
    if (value == nullptr) return E_POINTER;
    *value = newText(facts.value);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** found) override {
    return standard_->get_accChild(child, found);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard_->get_accHelp(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return standard_->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  virtual ~AccessibleWithFacts() = default;

  AccessibleFacts factsNow(const VARIANT& child) const {
    // IsWindow covers a control destroyed while a client still holds this object. factsOf then
    // finds no subclass either, since WM_NCDESTROY removed it.
    const Facts* facts = asksSelf(child) && IsWindow(control_) ? factsOf(control_) : nullptr;
    return facts == nullptr ? AccessibleFacts{} : (*facts)();
  }

  // Starts at one for the creator, and answerWithFacts gives that reference up once
  // LresultFromObject has taken its own.
  LONG references_ = 1;
  HWND control_;
  IAccessible* standard_;
};

LRESULT CALLBACK answerWithFacts(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR, DWORD_PTR data) {
  // The subclass data is the Facts pointer stored by giveAccessibleFacts.
  auto* facts = reinterpret_cast<Facts*>(data);
  // Only the client object is wrapped. Other object ids, and a failed CreateStdAccessibleObject,
  // fall through to the default procedure.
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
    IAccessible* standard = nullptr;
    if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                            reinterpret_cast<void**>(&standard)))) {
      auto* answer = new AccessibleWithFacts(control, standard);
      const LRESULT result = LresultFromObject(IID_IAccessible, wParam, answer);
      answer->Release();  // the result holds its own reference
      return result;
    }
  } else if (message == WM_NCDESTROY) {
    // WM_NCDESTROY is the last message a window receives, so no later factsOf call can reach the
    // deleted callback.
    RemoveWindowSubclass(control, answerWithFacts, subclassId);
    delete facts;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

const Facts* factsOf(HWND control) {
  DWORD_PTR data = 0;
  if (!GetWindowSubclass(control, answerWithFacts, subclassId, &data)) return nullptr;
  return reinterpret_cast<const Facts*>(data);
}

}  // namespace

void giveAccessibleFacts(HWND control, std::function<AccessibleFacts()> facts) {
  if (control == nullptr) return;
  // Held in a unique_ptr until SetWindowSubclass succeeds, so a failed subclass frees the
  // callback. On success, ownership passes to the subclass data.
  auto kept = std::make_unique<Facts>(std::move(facts));
  DWORD_PTR old = 0;
  if (GetWindowSubclass(control, answerWithFacts, subclassId, &old)) {
    delete reinterpret_cast<Facts*>(old);  // given again: the new facts replace the old
  }
  // Setting the same procedure and id again replaces the data, so the pointer deleted above is no
  // longer stored anywhere.
  if (SetWindowSubclass(control, answerWithFacts, subclassId, reinterpret_cast<DWORD_PTR>(kept.get()))) {
    kept.release();
  }
}

void makeLiveRegion(HWND control) {
  IAccPropServices* services = nullptr;
  // CoCreateInstance succeeds only where COM is initialised on this thread.
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void**>(&services)))) {
    return;  // before Windows 8 or without COM: the event alone
  }
  VARIANT polite;
  VariantInit(&polite);
  polite.vt = VT_I4;
  polite.lVal = politeLiveSetting;
  // The setting is attached to the control's client object itself, the same object and child that
  // announceChange names in its event.
  services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, liveSettingProperty, polite);
  services->Release();
}

void announceChange(HWND control) {
  // Can be called without makeLiveRegion having succeeded. The event names the control's client
  // object, so it reports a change to the control's own content.
  NotifyWinEvent(liveRegionChanged, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace modacq_view
