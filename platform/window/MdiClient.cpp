// The client window of a multiple-document frame ("MDICLIENT") and the default procedures of the frame
// and of its documents.
//
// The client's documents are its child windows with WS_EX_MDICHILD, front first. One of them is active:
// activating another sends the old one WM_NCACTIVATE (FALSE) and WM_MDIACTIVATE (old, new), then the new
// one WM_NCACTIVATE (TRUE), WM_MDIACTIVATE (old, new) and WM_CHILDACTIVATE, brings it to the front and
// gives it the focus while the frame is active. A maximized document stays maximized across activations:
// the one left is restored and the new one maximized. Maximizing and restoring end with WM_CHILDACTIVATE
// to the document, as a change of its size does. When the active document goes, the next one in front
// becomes active. A maximized document's client area fills the client window; its caption and borders lie
// outside, where the client window clips them away.
#include <vector>

#include "platform/window/StdWindowClassesInternal.h"
#include "platform/window/WinUser.h"

namespace {

constexpr const char16_t* kMdiClientClass = u"MDICLIENT";

// The active document of each client (GWLP_USERDATA of the client window).
HWND ActiveOf(HWND Client) {
  return reinterpret_cast<HWND>(GetWindowLongPtrW(Client, GWLP_USERDATA));
}

void SetActiveOf(HWND Client, HWND Child) {
  SetWindowLongPtrW(Client, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Child));
}

bool IsDocument(HWND Client, HWND W) {
  return W && IsWindow(W) && GetParent(W) == Client && (GetWindowLongW(W, GWL_EXSTYLE) & WS_EX_MDICHILD);
}

// The documents, front first; Except is left out.
std::vector<HWND> Documents(HWND Client, HWND Except = nullptr) {
  std::vector<HWND> R;
  for (HWND W = GetWindow(Client, GW_CHILD); W; W = GetWindow(W, GW_HWNDNEXT))
    if (W != Except && IsDocument(Client, W)) R.push_back(W);
  return R;
}

void Activate(HWND Client, HWND Child) {
  HWND Old = ActiveOf(Client);
  if (Old == Child) return;
  if (Old && !IsDocument(Client, Old)) Old = nullptr;
  const bool Maximized = Old && IsZoomed(Old);
  SetActiveOf(Client, Child);
  if (Maximized && Child) ShowWindow(Old, SW_RESTORE);
  if (Old) {
    SendMessageW(Old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(Old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Old), reinterpret_cast<LPARAM>(Child));
  }
  if (!Child) return;
  SetWindowPos(Child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessageW(Child, WM_NCACTIVATE, TRUE, 0);
  SendMessageW(Child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Old), reinterpret_cast<LPARAM>(Child));
  if (Maximized) ShowWindow(Child, SW_SHOWMAXIMIZED);
  SendMessageW(Child, WM_CHILDACTIVATE, 0, 0);
  if (GetActiveWindow() == GetAncestor(Client, GA_ROOT)) SetFocus(Child);
}

// The document in front after Child leaves (none when it was the last).
void ActivateNextAfter(HWND Client, HWND Child) {
  if (ActiveOf(Client) != Child) return;
  std::vector<HWND> Rest = Documents(Client, Child);
  for (HWND W : Rest)
    if (IsWindowVisible(W)) {
      Activate(Client, W);
      return;
    }
  Activate(Client, nullptr);
}

void SizeOf(HWND Child, int Show) {
  ShowWindow(Child, Show);
  SendMessageW(Child, WM_CHILDACTIVATE, 0, 0);
}

LRESULT MdiClientProc(HWND H, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_MDIACTIVATE: {
    HWND Child = reinterpret_cast<HWND>(WParam);
    if (IsDocument(H, Child)) Activate(H, Child);
    return 0;
  }
  case WM_MDIGETACTIVE: {
    HWND Active = ActiveOf(H);
    if (!IsDocument(H, Active)) Active = nullptr;
    if (LParam) *reinterpret_cast<BOOL*>(LParam) = Active && IsZoomed(Active);
    return reinterpret_cast<LRESULT>(Active);
  }
  case WM_MDIMAXIMIZE: {
    HWND Child = reinterpret_cast<HWND>(WParam);
    if (!IsDocument(H, Child)) return 0;
    if (Child != ActiveOf(H)) Activate(H, Child);
    if (!IsZoomed(Child)) SizeOf(Child, SW_SHOWMAXIMIZED);
    return 0;
  }
  case WM_MDIRESTORE: {
    HWND Child = reinterpret_cast<HWND>(WParam);
    if (IsDocument(H, Child) && (IsZoomed(Child) || IsIconic(Child))) SizeOf(Child, SW_RESTORE);
    return 0;
  }
  case WM_MDINEXT: {
    // The next document behind the given one (the active one for none) comes to the front and the given
    // one goes to the back; with LParam the one at the back comes to the front instead.
    HWND From = WParam ? reinterpret_cast<HWND>(WParam) : ActiveOf(H);
    std::vector<HWND> All = Documents(H);
    if (All.size() < 2 || !IsDocument(H, From)) return 0;
    HWND To = LParam ? All.back() : nullptr;
    if (!LParam)
      for (std::size_t I = 0; I < All.size(); ++I)
        if (All[I] == From) To = All[(I + 1) % All.size()];
    Activate(H, To);
    if (!LParam) SetWindowPos(From, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
  }
  case WM_MDIDESTROY: {
    HWND Child = reinterpret_cast<HWND>(WParam);
    if (IsDocument(H, Child)) DestroyWindow(Child);
    return 0;
  }
  case WM_PARENTNOTIFY:
    if (LOWORD(WParam) == WM_DESTROY) ActivateNextAfter(H, reinterpret_cast<HWND>(LParam));
    return 0;
  case WM_SETFOCUS:
    if (HWND Active = ActiveOf(H); IsDocument(H, Active)) SetFocus(Active);
    return 0;
  case WM_SIZE:
    // A maximized document's client area fills the client window at its new size, its frame outside.
    if (WParam != SIZE_MINIMIZED)
      for (HWND W : Documents(H))
        if (IsZoomed(W)) {
          RECT R{0, 0, LOWORD(LParam), HIWORD(LParam)};
          AdjustWindowRectEx(&R, static_cast<DWORD>(GetWindowLongW(W, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongW(W, GWL_EXSTYLE)));
          SetWindowPos(W, nullptr, R.left, R.top, R.right - R.left, R.bottom - R.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        }
    return DefWindowProcW(H, Msg, WParam, LParam);
  default:
    return DefWindowProcW(H, Msg, WParam, LParam);
  }
}

} // namespace

namespace kxstd {

void RegisterMdiClientClass() {
  WNDCLASSW Wc{};
  Wc.lpfnWndProc = MdiClientProc;
  Wc.lpszClassName = kMdiClientClass;
  Wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_APPWORKSPACE + 1));
  RegisterClassW(&Wc);
}

} // namespace kxstd

LRESULT DefFrameProcW(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (hWndMDIClient && uMsg == WM_SIZE && wParam != SIZE_MINIMIZED) {
    MoveWindow(hWndMDIClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    return 0;
  }
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

LRESULT DefMDIChildProcW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  HWND Client = GetParent(hWnd);
  switch (uMsg) {
  case WM_CHILDACTIVATE:
    if (Client && IsWindowVisible(hWnd))
      SendMessageW(Client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
    return 0;
  case WM_SHOWWINDOW:
    if (Client && wParam) SendMessageW(Client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
    if (Client && !wParam) ActivateNextAfter(Client, hWnd);
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
  case WM_SYSCOMMAND:
    switch (wParam & 0xFFF0) {
    case SC_MAXIMIZE:
      SendMessageW(Client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hWnd), 0);
      return 0;
    case SC_RESTORE:
      SendMessageW(Client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hWnd), 0);
      return 0;
    case SC_NEXTWINDOW:
      SendMessageW(Client, WM_MDINEXT, reinterpret_cast<WPARAM>(hWnd), 0);
      return 0;
    default:
      return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
  case WM_CLOSE:
    if (Client) SendMessageW(Client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
    return 0;
  default:
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
  }
}
