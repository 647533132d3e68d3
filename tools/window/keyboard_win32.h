// The keys the dialog manager (IsDialogMessage) gets wrong in a window that is not a dialog:
// Tab that a multi-line edit would keep, arrows that would put the focus on a static, Enter on
// a focused push button, Escape in a multi-line edit; and the focus always shown.
#pragma once

#include <windows.h>

namespace modacq_view {

// Before IsDialogMessage, for a message of `window` or its controls: Tab and Shift+Tab always
// move to the next and previous tab stop; on a button, the arrows move to the next or previous
// tab stop of its group; Enter clicks a focused push button; Escape in a multi-line edit is
// the window's Cancel. True when the key was taken.
bool dialogKey(HWND window, const MSG& message);

// WM_NEXTDLGCTL, which the dialog manager and the edit controls send a window as they would a
// dialog (a label's mnemonic, Tab in a multi-line edit): the focus moved as a dialog moves it.
void nextControl(HWND window, WPARAM wParam, LPARAM lParam);

// Once per message of the loop: where the focus moved by other means than these keys (a click,
// a button's mnemonic, the window's own SetFocus), the button Enter presses is drawn as the
// default one. `seen`: the focus at the last call.
void followFocus(HWND window, HWND& seen);

// The focus rectangle and the mnemonics' underlines shown from the start, not only once a key
// was pressed.
void showKeyboardCues(HWND window);

}  // namespace modacq_view
