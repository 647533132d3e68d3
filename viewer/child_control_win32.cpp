/*
 * Creates a visible child control with the given class, text, style and font, passing id as its
 * control identifier; it starts at the origin, 10 by 10, so the caller must move it into place.
 */
#include "viewer/child_control_win32.h"

#include <string>

namespace modacq_view {

HWND makeChildControl(HWND parent, HFONT font, const wchar_t* className, std::wstring_view text,
                      DWORD style, int id, DWORD extendedStyle) {
  HWND made = CreateWindowExW(extendedStyle, className, std::wstring(text).c_str(),
                              WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return made;
}

}  // namespace modacq_view
