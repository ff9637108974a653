// What the standard window classes share: their per-window state, fonts, colours and notifications.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WindowInternal.h"

namespace kxstd {

// The state of one window, kept in the window's first extra slot; made on WM_NCCREATE, freed on
// WM_NCDESTROY.
template <class T> T* StateOf(HWND Wnd) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(Wnd, 0));
}
template <class T>
LRESULT WithState(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam,
                  LRESULT (*Proc)(HWND, T&, UINT, WPARAM, LPARAM)) {
  if (Msg == WM_NCCREATE) SetWindowLongPtrW(Wnd, 0, reinterpret_cast<LONG_PTR>(new T()));
  T* state = StateOf<T>(Wnd);
  if (!state) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  if (Msg == WM_NCDESTROY) {
    SetWindowLongPtrW(Wnd, 0, 0);
    delete state;
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
  return Proc(Wnd, *state, Msg, WParam, LParam);
}

inline DWORD StyleOf(HWND Wnd) {
  return static_cast<DWORD>(GetWindowLongPtrW(Wnd, GWL_STYLE));
}
inline void SetStyleBit(HWND Wnd, DWORD Bit, bool On) {
  DWORD s = StyleOf(Wnd);
  SetWindowLongPtrW(Wnd, GWL_STYLE, static_cast<LONG_PTR>(On ? (s | Bit) : (s & ~Bit)));
}
// The font of a control not given one: the stock GUI font at the screen's DPI.
inline HFONT DefaultFont() {
  return kxwin::ScaledStockFont(DEFAULT_GUI_FONT);
}
using kxwin::Scaled;
// WM_COMMAND to the parent with the window's id and the code.
inline void Notify(HWND Wnd, WORD Code) {
  HWND parent = GetParent(Wnd);
  if (!parent) return;
  int id = static_cast<int>(GetWindowLongPtrW(Wnd, GWLP_ID));
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, Code), reinterpret_cast<LPARAM>(Wnd));
}
// The parent's answer to WM_CTLCOLOR... (it sets the DC's colours), or the system colours.
inline HBRUSH CtlColor(HWND Wnd, HDC DC, UINT Msg, int DefaultBack, int DefaultText) {
  SetTextColor(DC, GetSysColor(DefaultText));
  SetBkColor(DC, GetSysColor(DefaultBack));
  HBRUSH b = nullptr;
  if (HWND parent = GetParent(Wnd))
    b = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, Msg, reinterpret_cast<WPARAM>(DC), reinterpret_cast<LPARAM>(Wnd)));
  return b ? b : GetSysColorBrush(DefaultBack);
}
inline String WindowText(HWND Wnd) {
  int n = static_cast<int>(DefWindowProcW(Wnd, WM_GETTEXTLENGTH, 0, 0));
  String s(static_cast<std::size_t>(n) + 1, u'\0');
  DefWindowProcW(Wnd, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<std::size_t>(n));
  return s;
}
inline void StoreWindowText(HWND Wnd, const String& Text) {
  DefWindowProcW(Wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()));
}
// Copies Text into a WM_GETTEXT-style buffer of Max characters; returns the characters copied.
inline LRESULT CopyText(const String& Text, WPARAM Max, LPARAM Buffer) {
  auto* buf = reinterpret_cast<Char*>(Buffer);
  if (!buf || Max == 0) return 0;
  std::size_t n = std::min<std::size_t>(Text.size(), Max - 1);
  std::copy_n(Text.begin(), n, buf);
  buf[n] = 0;
  return static_cast<LRESULT>(n);
}
inline int LineHeight(HDC DC) {
  TEXTMETRICW tm{};
  GetTextMetricsW(DC, &tm);
  return tm.tmHeight;
}
inline int TextWidth(HDC DC, const Char* Text, int Count) {
  if (Count <= 0) return 0;
  SIZE sz{};
  GetTextExtentPoint32W(DC, Text, Count, &sz);
  return sz.cx;
}

// Registers one class whose windows keep their state in the first extra slot.
inline void RegisterStdClass(const Char* Name, WNDPROC Proc, UINT Style, LPCWSTR Cursor) {
  WNDCLASSW wc{};
  wc.style = Style | CS_GLOBALCLASS;
  wc.lpfnWndProc = Proc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = Name;
  wc.hCursor = LoadCursorW(nullptr, Cursor);
  RegisterClassW(&wc);
}

// The items of a list box or a combo box: their texts, data and selection, kept sorted when asked.
struct Entry {
  String text;
  ULONG_PTR data = 0;
  bool selected = false;
  int height = 0; // the row's own height in a LBS_OWNERDRAWVARIABLE list (0: not measured)
};

struct Items {
  std::vector<Entry> list;
  bool sorted = false;

  int Count() const { return static_cast<int>(list.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  int Insert(int Index, const String& S) {
    if (Index < 0 || Index > Count()) Index = Count();
    list.insert(list.begin() + Index, Entry{S, 0, false, 0});
    return Index;
  }
  int Add(const String& S) {
    if (!sorted) return Insert(Count(), S);
    int i = 0;
    while (i < Count() && CompareText(list[static_cast<std::size_t>(i)].text, S) <= 0)
      ++i;
    return Insert(i, S);
  }
  int Find(int After, const String& S, bool Exact) const {
    for (int k = 1; k <= Count(); ++k) {
      int i = (After + k) % std::max(1, Count());
      if (After < 0) i = k - 1;
      const String& t = list[static_cast<std::size_t>(i)].text;
      if (Exact ? SameText(t, S) : SameText(t.substr(0, S.size()), S)) return i;
    }
    return -1;
  }
};

// Registers the window classes of each source file.
void RegisterEditClass();
void RegisterMdiClientClass();
void RegisterRichEditClass(); // after the edit class
void RegisterListBoxClass();
void RegisterComboBoxClass();

// The text that fits the clipboard, and back.
void PutClipboardText(HWND Owner, const String& Text);
String GetClipboardText(HWND Owner);

} // namespace kxstd
