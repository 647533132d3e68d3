/*
 * Stands in for the dialog manager in a plain top-level window. dialogKey takes key-downs before
 * IsDialogMessageW, nextControl answers WM_NEXTDLGCTL, followFocus runs once per message of the
 * loop, and showKeyboardCues clears the hidden-cue state at the start. Every focus move made here
 * goes through moveFocusTo, and showDefaultButton keeps at most one push button styled
 * BS_DEFPUSHBUTTON: the focused one, otherwise the one DM_GETDEFID names.
 */
#include "tools/window/keyboard_win32.h"

namespace modacq_view {

namespace {

bool isClass(HWND control, const wchar_t* name) {
  // Sixteen characters: a longer class name is cut off and never matches Button or Edit.
  wchar_t found[16] = {};
  return control != nullptr && GetClassNameW(control, found, 16) > 0 && _wcsicmp(found, name) == 0;
}

LONG styleOf(HWND control) { return GetWindowLongW(control, GWL_STYLE); }

bool isPushButton(HWND control) {
  const LONG type = styleOf(control) & BS_TYPEMASK;
  return isClass(control, L"Button") && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

bool isMultiLineEdit(HWND control) { return isClass(control, L"Edit") && (styleOf(control) & ES_MULTILINE) != 0; }

// The button Enter presses drawn as the default one: the focused push button, else the
// window's own default (DM_GETDEFID), as in a dialog.
void showDefaultButton(HWND window, HWND focus) {
  const LRESULT defaultId = SendMessageW(window, DM_GETDEFID, 0, 0);
  // Without DC_HASDEFID the default id is 0.
  const int windowDefault = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : 0;
  const bool focusIsButton = isPushButton(focus);
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!isPushButton(child)) continue;
    const bool isDefault = focusIsButton ? child == focus : GetDlgCtrlID(child) == windowDefault;
    const LONG type = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // Only buttons whose style differs get BM_SETSTYLE, so a call with nothing to change redraws
    // nothing.
    if ((styleOf(child) & BS_TYPEMASK) != type) SendMessageW(child, BM_SETSTYLE, type, TRUE);
  }
}

void moveFocusTo(HWND next) {
  // As the dialog manager does: an edit reached by the keyboard has its text selected.
  if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(next, EM_SETSEL, 0, -1);
  SetFocus(next);
  showDefaultButton(GetParent(next), next);
}

// The next (or previous) tab stop of the focus's group, going round it; the focus itself when
// it is the group's only one.
HWND nextInGroup(HWND window, HWND focus, bool previous) {
  HWND next = focus;
  do {
    // GetNextDlgGroupItem goes round the group, so the loop stops back at the focus when no other
    // member is a tab stop, or at null if the call fails.
    next = GetNextDlgGroupItem(window, next, previous);
  } while (next != nullptr && next != focus && (styleOf(next) & WS_TABSTOP) == 0);
  return next;
}

}  // namespace

bool dialogKey(HWND window, const MSG& message) {
  // Only key-downs meant for the window or one of its descendants.
  if (message.message != WM_KEYDOWN || (message.hwnd != window && !IsChild(window, message.hwnd))) return false;
  // Combinations with Ctrl or Alt are left to the dialog manager and the controls.
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  HWND focus = GetFocus();
  if (focus != window && !IsChild(window, focus)) return false;
  switch (message.wParam) {
    case VK_TAB: {
      // A control whose WM_GETDLGCODE asks for Tab keeps it.
      if (focus != window && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB) != 0) return false;
      // With the focus on the window itself, the search starts from null and finds the first tab
      // stop; Shift goes backwards.
      HWND next = GetNextDlgTabItem(window, focus == window ? nullptr : focus, GetKeyState(VK_SHIFT) < 0);
      if (next != nullptr) moveFocusTo(next);
      // The key is taken even when no tab stop was found.
      return true;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: {
      // Arrows move the focus only from a button; every other control keeps them.
      if (!isClass(focus, L"Button")) return false;
      HWND next = nextInGroup(window, focus, message.wParam == VK_UP || message.wParam == VK_LEFT);
      if (next != nullptr && next != focus) moveFocusTo(next);
      return true;
    }
    case VK_RETURN:
      // A focus that is not an enabled push button leaves Enter to IsDialogMessageW.
      if (!isPushButton(focus) || !IsWindowEnabled(focus)) return false;
      // Sent to the button's parent as the button's own click notification would be.
      SendMessageW(GetParent(focus), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                   reinterpret_cast<LPARAM>(focus));
      return true;
    case VK_ESCAPE:
      if (!isMultiLineEdit(focus)) return false;
      // Escape here becomes the window's Cancel, as a click on Cancel would.
      SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return true;
    default:
      return false;
  }
}

void nextControl(HWND window, WPARAM wParam, LPARAM lParam) {
  HWND next = nullptr;
  // A nonzero low word of lParam means wParam is the control's handle; otherwise a nonzero wParam
  // means the previous tab stop.
  if (LOWORD(lParam) != 0) {
    next = reinterpret_cast<HWND>(wParam);  // the control named
  } else {
    HWND focus = GetFocus();
    next = GetNextDlgTabItem(window, IsChild(window, focus) ? focus : nullptr, wParam != 0);
  }
  // A handle from another window is ignored.
  if (next != nullptr && IsChild(window, next)) moveFocusTo(next);
}

void followFocus(HWND window, HWND& seen) {
  HWND focus = GetFocus();
  // Nothing to redraw while the focus stays where it was.
  if (focus == seen) return;
  seen = focus;
  if (IsChild(window, focus)) showDefaultButton(window, focus);
}

void showKeyboardCues(HWND window) {
  // Clears both hide flags for the window and its controls.
  SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

}  // namespace modacq_view
