// The default window procedure and the non-client area: frame and caption sizes, hit testing and the
// plain frame and caption that the default procedure draws.
#include <algorithm>

#include "platform/window/WindowInternal.h"
#include "platform/window/backend/WindowBackend.h"

namespace kxwin {

namespace {

struct Frame {
  int border = 0; // outer frame width
  int edge = 0;   // client edge
  int caption = 0;
  int menu = 0;
  int vscroll = 0, hscroll = 0;
  bool thick = false;
};

Frame FrameOf(const Wnd& w) {
  Frame f;
  DWORD s = w.style, x = w.exStyle;
  if (s & WS_THICKFRAME) {
    f.border = GetSystemMetrics(SM_CXFRAME);
    f.thick = true;
  } else if ((s & WS_DLGFRAME) || (x & WS_EX_DLGMODALFRAME)) {
    f.border = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (s & WS_BORDER) {
    f.border = GetSystemMetrics(SM_CXBORDER);
  }
  if (x & WS_EX_CLIENTEDGE)
    f.edge = GetSystemMetrics(SM_CXEDGE);
  else if (x & WS_EX_STATICEDGE)
    f.edge = GetSystemMetrics(SM_CXBORDER);
  if ((s & WS_CAPTION) == WS_CAPTION)
    f.caption = GetSystemMetrics((x & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  if (!(s & WS_CHILD) && w.menu) f.menu = GetSystemMetrics(SM_CYMENU);
  if (s & WS_VSCROLL) f.vscroll = GetSystemMetrics(SM_CXVSCROLL);
  if (s & WS_HSCROLL) f.hscroll = GetSystemMetrics(SM_CYHSCROLL);
  return f;
}

RECT Shrink(RECT r, const Frame& f) {
  r.left += f.border + f.edge;
  r.right -= f.border + f.edge + f.vscroll;
  r.top += f.border + f.caption + f.menu + f.edge;
  r.bottom -= f.border + f.edge + f.hscroll;
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

void CopyText(const String& text, LPWSTR buf, int max, LRESULT& r) {
  if (!buf || max <= 0) {
    r = 0;
    return;
  }
  int n = std::min<int>(static_cast<int>(text.size()), max - 1);
  std::copy_n(text.begin(), n, buf);
  buf[n] = 0;
  r = n;
}

// Draws the default frame into a DC whose origin is the window's corner.
void DrawNonClient(HWND h, HDC dc, bool active) {
  auto w = Find(h);
  if (!w) return;
  Frame f;
  RECT r;
  String title;
  DWORD style, ex;
  {
    Guard g;
    f = FrameOf(*w);
    r = {0, 0, WindowWidth(*w), WindowHeight(*w)};
    title = w->text;
    style = w->style;
    ex = w->exStyle;
  }
  if (f.border > 0) {
    if (f.border == 1) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    } else {
      RECT in = r;
      for (int i = 0; i < f.border; ++i) {
        FrameRect(dc, &in, GetSysColorBrush(COLOR_BTNFACE));
        InflateRect(&in, -1, -1);
      }
      RECT e = r;
      DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
    }
    InflateRect(&r, -f.border, -f.border);
  }
  if (f.caption > 0) {
    RECT cap{r.left, r.top, r.right, r.top + f.caption};
    FillRect(dc, &cap, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    RECT text = cap;
    text.left += Scaled(4);
    if (style & WS_SYSMENU) {
      int bw = f.caption - 4;
      RECT close{cap.right - bw - 2, cap.top + 2, cap.right - 2, cap.bottom - 2};
      DrawFrameControl(dc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
      text.right = close.left - 2;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    HGDIOBJ oldFont = SelectObject(dc, ScaledStockFont(SYSTEM_FONT));
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    r.top += f.caption;
  }
  if (f.menu > 0) {
    RECT m{r.left, r.top, r.right, r.top + f.menu};
    FillRect(dc, &m, GetSysColorBrush(COLOR_MENU));
    r.top += f.menu;
  }
  if (f.edge > 0) {
    RECT e = r;
    if (ex & WS_EX_CLIENTEDGE)
      DrawEdge(dc, &e, EDGE_SUNKEN, BF_RECT);
    else
      DrawEdge(dc, &e, BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&r, -f.edge, -f.edge);
  }
  if (f.vscroll > 0)
    DrawScrollBar(h, dc, SB_VERT, RECT{r.right - f.vscroll, r.top, r.right, r.bottom - f.hscroll});
  if (f.hscroll > 0)
    DrawScrollBar(h, dc, SB_HORZ, RECT{r.left, r.bottom - f.hscroll, r.right - f.vscroll, r.bottom});
  if (f.vscroll > 0 && f.hscroll > 0) {
    RECT grip{r.right - f.vscroll, r.bottom - f.hscroll, r.right, r.bottom};
    FillRect(dc, &grip, GetSysColorBrush(COLOR_BTNFACE));
  }
}

bool IsActiveFrame(HWND h) {
  Guard g;
  return S().active == h;
}

} // namespace

void ComputeNonClient(const Wnd& w, RECT& client) {
  client = Shrink(w.rc, FrameOf(w));
}

LRESULT DefaultHitTest(HWND h, POINT pt) {
  auto w = Find(h);
  if (!w) return HTNOWHERE;
  Guard g;
  RECT r = ScreenRect(*w);
  if (!PtInRect(&r, pt)) return HTNOWHERE;
  if (w->minimized) return HTCAPTION;
  POINT co = ClientOrigin(*w);
  RECT c{co.x, co.y, co.x + w->client.right - w->client.left, co.y + w->client.bottom - w->client.top};
  if (PtInRect(&c, pt)) return HTCLIENT;
  Frame f = FrameOf(*w);
  RECT in = r;
  InflateRect(&in, -f.border, -f.border);
  if (!PtInRect(&in, pt)) {
    if (!f.thick) return HTBORDER;
    int corner = GetSystemMetrics(SM_CYCAPTION);
    bool left = pt.x < in.left, right = pt.x >= in.right, top = pt.y < in.top, bottom = pt.y >= in.bottom;
    bool nearLeft = pt.x < r.left + corner, nearRight = pt.x >= r.right - corner;
    bool nearTop = pt.y < r.top + corner, nearBottom = pt.y >= r.bottom - corner;
    if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    return HTBOTTOM;
  }
  if (f.caption > 0 && pt.y < in.top + f.caption) {
    if (w->style & WS_SYSMENU) {
      int bw = f.caption - 4;
      if (pt.x >= in.right - bw - 2) return HTCLOSE;
    }
    return HTCAPTION;
  }
  if (f.menu > 0 && pt.y < in.top + f.caption + f.menu) return HTMENU;
  if (f.vscroll > 0 && pt.x >= c.right && pt.y < c.bottom) return HTVSCROLL;
  if (f.hscroll > 0 && pt.y >= c.bottom && pt.x < c.right) return HTHSCROLL;
  if (f.vscroll > 0 && f.hscroll > 0 && pt.x >= c.right && pt.y >= c.bottom) return HTSIZE;
  return HTBORDER;
}

MINMAXINFO MinMaxInfo(HWND h) {
  MINMAXINFO mmi{};
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  mmi.ptMaxSize = {work.right - work.left, work.bottom - work.top};
  mmi.ptMaxPosition = {work.left, work.top};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
  mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXSCREEN) + 12, GetSystemMetrics(SM_CYSCREEN) + 12};
  // A child maximizes over its parent's client area with its frame (borders, caption) outside it, where
  // the parent clips it away.
  HWND parent = nullptr;
  DWORD style = 0, exStyle = 0;
  if (auto w = Find(h)) {
    Guard g;
    if (w->style & WS_CHILD) parent = w->parent;
    style = w->style;
    exStyle = w->exStyle;
  }
  if (RECT r; parent && GetClientRect(parent, &r)) {
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    mmi.ptMaxPosition = {r.left, r.top};
    mmi.ptMaxSize = {r.right - r.left, r.bottom - r.top};
  }
  SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return mmi;
}

void DefaultNcPaint(HWND h, HRGN rgn) {
  // A window whose client area is the whole window has no frame to draw.
  if (auto w = Find(h)) {
    Guard g;
    if (w->client.left == 0 && w->client.top == 0 && w->client.right == WindowWidth(*w) &&
        w->client.bottom == WindowHeight(*w))
      return;
  }
  DWORD flags = DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS;
  if (reinterpret_cast<std::uintptr_t>(rgn) > 1) flags |= DCX_INTERSECTRGN;
  HDC dc = GetDCEx(h, reinterpret_cast<std::uintptr_t>(rgn) > 1 ? rgn : nullptr, flags);
  if (!dc) return;
  // Leave the client area alone.
  if (auto w = Find(h)) {
    RECT c;
    {
      Guard g;
      c = w->client;
    }
    ExcludeClipRect(dc, c.left, c.top, c.right, c.bottom);
  }
  DrawNonClient(h, dc, IsActiveFrame(h));
  ReleaseDC(h, dc);
}

void DefaultPrint(HWND h, HDC dc, LPARAM flags) {
  auto w = Find(h);
  if (!w) return;
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(h)) return;
  RECT client;
  std::vector<HWND> kids;
  {
    Guard g;
    client = w->client;
    kids = w->children;
  }
  if (flags & PRF_NONCLIENT) {
    int saved = SaveDC(dc);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    DrawNonClient(h, dc, IsActiveFrame(h));
    RestoreDC(dc, saved);
  }
  if (flags & (PRF_ERASEBKGND | PRF_CLIENT)) {
    int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, client.left, client.top, nullptr);
    IntersectClipRect(dc, 0, 0, client.right - client.left, client.bottom - client.top);
    if (flags & PRF_ERASEBKGND) SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    if (flags & PRF_CLIENT) SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), flags);
    RestoreDC(dc, saved);
  }
  if (flags & PRF_CHILDREN) {
    // Bottom of the z-order first, so that the front children end up on top.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      auto c = Find(*it);
      if (!c || !IsWindowVisible(*it)) continue;
      RECT rc;
      {
        Guard g;
        rc = c->rc;
      }
      int saved = SaveDC(dc);
      OffsetViewportOrgEx(dc, client.left + rc.left, client.top + rc.top, nullptr);
      IntersectClipRect(dc, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
      SendMessageW(*it, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags & ~PRF_CHECKVISIBLE);
      RestoreDC(dc, saved);
    }
  }
}

} // namespace kxwin

using namespace kxwin;

// The default handling of the messages that take more than a few lines.
namespace {

LRESULT OnNcCalcSize(HWND, const WndPtr& w, UINT, WPARAM, LPARAM lp) {
  RECT* r = reinterpret_cast<RECT*>(lp);
  if (!r) return 0;
  Wnd probe;
  {
    Guard g;
    probe.style = w->style;
    probe.exStyle = w->exStyle;
    probe.menu = w->menu;
  }
  probe.rc = *r;
  RECT c;
  ComputeNonClient(probe, c);
  *r = c;
  return 0;
}

LRESULT OnEraseBkgnd(HWND, const WndPtr& w, UINT, WPARAM wp, LPARAM) {
  HBRUSH br;
  {
    Guard g;
    br = w->cls->background;
  }
  if (!br) return 0;
  RECT r;
  GetClipBox(reinterpret_cast<HDC>(wp), &r);
  FillRect(reinterpret_cast<HDC>(wp), &r, br);
  return 1;
}

LRESULT OnSetText(HWND h, const WndPtr& w, UINT, WPARAM, LPARAM lp) {
  {
    Guard g;
    w->text = lp ? String(reinterpret_cast<LPCWSTR>(lp)) : String();
    if (!w->parent) {
      RegistryUpdate(*w);
      Backend().SetTitle(h, w->text);
    }
  }
  if ((GetWindowLongW(h, GWL_STYLE) & WS_CAPTION) == WS_CAPTION)
    RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
  return TRUE;
}

LRESULT OnSetCursor(HWND, const WndPtr& w, UINT, WPARAM wp, LPARAM lp) {
  HWND parent;
  HCURSOR cls;
  {
    Guard g;
    parent = (w->style & WS_CHILD) ? w->parent : nullptr;
    cls = w->cls->cursor;
  }
  if (parent && SendMessageW(parent, WM_SETCURSOR, wp, lp)) return TRUE;
  LRESULT ht = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp)));
  switch (ht) {
  case HTCLIENT:
    if (cls) {
      SetCursor(cls);
      return TRUE;
    }
    return FALSE;
  case HTLEFT:
  case HTRIGHT:
    SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    return TRUE;
  case HTTOP:
  case HTBOTTOM:
    SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
    return TRUE;
  case HTTOPLEFT:
  case HTBOTTOMRIGHT:
    SetCursor(LoadCursorW(nullptr, IDC_SIZENWSE));
    return TRUE;
  case HTTOPRIGHT:
  case HTBOTTOMLEFT:
    SetCursor(LoadCursorW(nullptr, IDC_SIZENESW));
    return TRUE;
  default:
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return FALSE;
  }
}

LRESULT OnMouseActivate(HWND, const WndPtr& w, UINT, WPARAM wp, LPARAM lp) {
  HWND parent;
  {
    Guard g;
    parent = (w->style & WS_CHILD) ? w->parent : nullptr;
  }
  if (parent) {
    LRESULT r = SendMessageW(parent, WM_MOUSEACTIVATE, wp, lp);
    if (r) return r;
  }
  return MA_ACTIVATE;
}

// WM_MOUSEWHEEL, WM_MOUSEHWHEEL and WM_CONTEXTMENU: a child passes them on to its parent.
LRESULT OnToParent(HWND, const WndPtr& w, UINT msg, WPARAM wp, LPARAM lp) {
  HWND parent;
  {
    Guard g;
    parent = (w->style & WS_CHILD) ? w->parent : nullptr;
  }
  if (parent) return SendMessageW(parent, msg, wp, lp);
  return 0;
}

// F1 asks the window that has it for help about itself; a request nobody answered climbs to the parent
// of a child window or the owner of a top-level one.
LRESULT OnHelpKey(HWND h) {
  HELPINFO info{};
  info.cbSize = sizeof(info);
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = GetDlgCtrlID(h);
  info.hItemHandle = h;
  GetCursorPos(&info.MousePos);
  SendMessageW(h, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  return 0;
}

LRESULT OnHelp(HWND, const WndPtr& w, UINT msg, WPARAM wp, LPARAM lp) {
  HWND next;
  {
    Guard g;
    next = (w->style & WS_CHILD) ? w->parent : w->owner;
  }
  if (next) return SendMessageW(next, msg, wp, lp);
  return 0;
}

// SC_KEYMENU for the space key: the system menu opens below the caption's left corner, and the command
// chosen reaches the window as a posted WM_SYSCOMMAND.
void TrackSystemMenu(HWND h) {
  if (!(GetWindowLongW(h, GWL_STYLE) & WS_SYSMENU)) return;
  HMENU menu = GetSystemMenu(h, FALSE);
  if (!menu) return;
  RECT r;
  GetWindowRect(h, &r);
  RECT client{0, 0, 0, 0};
  GetClientRect(h, &client);
  POINT corner{0, 0};
  ClientToScreen(h, &corner);
  // Below the caption: the client area's top, less the menu bar when there is one.
  int y = corner.y - (GetMenu(h) ? GetSystemMetrics(SM_CYMENU) : 0);
  int x = r.left + GetSystemMetrics(SM_CXFRAME);
  UINT cmd = static_cast<UINT>(
      TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, x, y, h, nullptr));
  if (cmd && IsWindow(h)) PostMessageW(h, WM_SYSCOMMAND, cmd, 0);
}

// The move and size drags of SC_MOVE and SC_SIZE. Moving, or sizing by Edge (1 left ... 8 bottom right,
// the order of the sizing hit tests), the window follows the tracking point from Start (screen
// coordinates) until the left button is released or Enter is pressed; arrows step the point by 8 pixels
// and, when the keyboard started a size drag without an edge, the first arrow picks the edge. Sizes keep
// within the window's track sizes; WM_MOVING and WM_SIZING see each new rectangle and may change it.
// Escape, a capture taken away (WM_CANCELMODE drops it), another active window or a destroyed window end
// the drag, the window put back where it was.
void TrackFrame(HWND h, bool moving, int edge, POINT start, bool keyboard) {
  RECT from;
  if (!GetWindowRect(h, &from)) return;
  const MINMAXINFO mmi = MinMaxInfo(h);
  HWND parent = (GetWindowLongW(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr;
  const HWND active = GetActiveWindow();
  RECT shown = from; // the rectangle last placed
  auto put = [&](RECT r) {
    shown = r;
    if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  auto follow = [&](POINT pt) {
    RECT r = from;
    const int dx = pt.x - start.x, dy = pt.y - start.y;
    if (moving) {
      OffsetRect(&r, dx, dy);
    } else {
      const bool left = edge == 1 || edge == 4 || edge == 7, right = edge == 2 || edge == 5 || edge == 8;
      const bool top = edge >= 3 && edge <= 5, bottom = edge >= 6;
      auto span = [](int v, LONG lo, LONG hi) {
        return std::clamp<int>(v, static_cast<int>(lo), static_cast<int>(std::max(lo, hi)));
      };
      const int w = from.right - from.left, ht = from.bottom - from.top;
      if (left) r.left = r.right - span(w - dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
      if (right) r.right = r.left + span(w + dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
      if (top) r.top = r.bottom - span(ht - dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
      if (bottom) r.bottom = r.top + span(ht + dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
    }
    if (moving)
      SendMessageW(h, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    else
      SendMessageW(h, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
    if (!EqualRect(&r, &shown)) put(r);
  };
  SendMessageW(h, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(h);
  // The tracking point goes by the mouse's moves and by the arrows' steps.
  POINT pt = start, mouse = start;
  auto step = [&](POINT at) {
    pt.x += at.x - mouse.x;
    pt.y += at.y - mouse.y;
    mouse = at;
  };
  bool keep = false;
  for (;;) {
    if (!IsWindow(h)) return;
    if (GetCapture() != h || GetActiveWindow() != active) break;
    MSG m;
    if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      // A release that never came as a message (the button is up already) ends a mouse drag.
      if (!keyboard && !(GetKeyState(VK_LBUTTON) & 0x8000) && !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
        keep = true;
        break;
      }
      if (!RunIdleHandler()) WaitMessage();
      continue;
    }
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP || (keyboard && m.message == WM_LBUTTONDOWN)) {
      step(m.pt);
      if (moving || edge) follow(pt);
      if (m.message == WM_MOUSEMOVE) continue;
      keep = true;
      break;
    }
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      const int vk = static_cast<int>(m.wParam);
      if (vk == VK_ESCAPE) break;
      if (vk == VK_RETURN) {
        keep = true;
        break;
      }
      int kx = 0, ky = 0;
      if (vk == VK_LEFT || vk == VK_RIGHT) kx = vk == VK_LEFT ? -1 : 1;
      if (vk == VK_UP || vk == VK_DOWN) ky = vk == VK_UP ? -1 : 1;
      if (!kx && !ky) continue;
      if (!moving && !edge) {
        edge = kx < 0 ? 1 : kx > 0 ? 2 : ky < 0 ? 3 : 6;
        continue;
      }
      pt.x += 8 * kx;
      pt.y += 8 * ky;
      follow(pt);
      continue;
    }
    // Other input belongs to the drag: mouse messages and keys reach no window meanwhile.
    if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
        (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) ||
        (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK))
      continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  if (!IsWindow(h)) return;
  if (!keep && !EqualRect(&shown, &from)) put(from);
  if (GetCapture() == h) ReleaseCapture();
  SendMessageW(h, WM_EXITSIZEMOVE, 0, 0);
}

// A press on the caption at Start moves the window once the pointer leaves the drag rectangle around it:
// true then, with the move that left it still queued for the move drag. A release before that stays
// queued too and arrives as the click it is, after the capture is given back.
bool CaptionDragStarts(HWND h, POINT start) {
  const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
  const RECT near{start.x - cx, start.y - cy, start.x + cx + 1, start.y + cy + 1};
  SetCapture(h);
  for (;;) {
    if (!IsWindow(h) || GetCapture() != h) return false;
    MSG m;
    if (!PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!(GetKeyState(VK_LBUTTON) & 0x8000) && !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) break;
      if (!RunIdleHandler()) WaitMessage();
      continue;
    }
    if (m.message == WM_MOUSEMOVE && !PtInRect(&near, m.pt)) return true;
    const bool button =
        m.message != WM_MOUSEMOVE && ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
                                      (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK));
    if (button || m.message == WM_QUIT ||
        (m.message == WM_KEYDOWN && m.wParam == static_cast<WPARAM>(VK_ESCAPE)))
      break;
    if (!PeekMessageW(&m, nullptr, m.message, m.message, PM_REMOVE)) continue;
    if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  if (IsWindow(h) && GetCapture() == h) ReleaseCapture();
  return false;
}

LRESULT OnSysCommand(HWND h, const WndPtr&, UINT, WPARAM wp, LPARAM lp) {
  switch (wp & 0xFFF0) {
  case SC_SIZE:
  case SC_MOVE: {
    // With an edge (or HTCAPTION for a move) the mouse drags from the point given (the cursor when none
    // is); without one the keyboard does, from the cursor.
    const bool moving = (wp & 0xFFF0) == SC_MOVE;
    const int edge = static_cast<int>(wp & 0x000F);
    const bool keyboard = moving ? edge != static_cast<int>(HTCAPTION) : edge == 0;
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (!lp || keyboard) GetCursorPos(&pt);
    if (IsZoomed(h) || IsIconic(h) || edge > 8) break;
    // The keyboard sizes only a window with a sizing frame; an edge given sizes any window.
    if (!moving && !edge && !(GetWindowLongW(h, GWL_STYLE) & WS_THICKFRAME)) break;
    TrackFrame(h, moving, moving ? 0 : edge, pt, keyboard);
    break;
  }
  case SC_KEYMENU:
    if (lp == ' ') TrackSystemMenu(h);
    break;
  case SC_CLOSE:
    SendMessageW(h, WM_CLOSE, 0, 0);
    break;
  case SC_MINIMIZE:
    ShowWindow(h, SW_MINIMIZE);
    break;
  case SC_MAXIMIZE:
    ShowWindow(h, SW_MAXIMIZE);
    break;
  case SC_RESTORE:
    ShowWindow(h, SW_RESTORE);
    break;
  default:
    break;
  }
  return 0;
}

LRESULT OnWindowPosChanged(HWND h, const WndPtr& w, UINT, WPARAM, LPARAM lp) {
  auto* wp2 = reinterpret_cast<WINDOWPOS*>(lp);
  RECT c, rc;
  bool maximized, minimized;
  {
    Guard g;
    c = w->client;
    rc = w->rc;
    maximized = w->maximized;
    minimized = w->minimized;
  }
  if (!(wp2->flags & SWP_NOMOVE)) SendMessageW(h, WM_MOVE, 0, MAKELPARAM(rc.left + c.left, rc.top + c.top));
  if (!(wp2->flags & SWP_NOSIZE) && !minimized)
    SendMessageW(h, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                 MAKELPARAM(c.right - c.left, c.bottom - c.top));
  return 0;
}

LRESULT OnSetRedraw(HWND, const WndPtr& w, UINT, WPARAM wp, LPARAM) {
  Guard g;
  w->redraw = wp != 0;
  if (wp)
    w->style |= WS_VISIBLE;
  else
    w->style &= ~WS_VISIBLE;
  return 0;
}

// WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN, WM_CTLCOLORDLG,
// WM_CTLCOLORSCROLLBAR and WM_CTLCOLORSTATIC
LRESULT OnCtlColor(HWND, const WndPtr&, UINT msg, WPARAM wp, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wp);
  bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
}

LRESULT OnNcLButtonDown(HWND h, const WndPtr&, UINT, WPARAM wp, LPARAM lp) {
  // A sizing hit test sizes the window that answered it, with a sizing frame or without one (a window
  // that draws its own edges); a child without a sizing frame (a size grip) sizes the window that holds
  // it, its MDI document or else its top-level window, when that one has a frame.
  if (wp >= static_cast<WPARAM>(HTLEFT) && wp <= static_cast<WPARAM>(HTBOTTOMRIGHT)) {
    HWND target = h;
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    if (!(style & WS_THICKFRAME) && (style & WS_CHILD)) {
      while ((GetWindowLongW(target, GWL_STYLE) & WS_CHILD) &&
             !(GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_MDICHILD))
        if (HWND up = GetParent(target))
          target = up;
        else
          break;
      if (!(GetWindowLongW(target, GWL_STYLE) & WS_THICKFRAME)) return 0;
    }
    SendMessageW(target, WM_SYSCOMMAND, SC_SIZE + (wp - static_cast<WPARAM>(HTLEFT) + 1), lp);
    return 0;
  }
  if (wp == static_cast<WPARAM>(HTVSCROLL) || wp == static_cast<WPARAM>(HTHSCROLL)) {
    TrackScrollBar(h, wp == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ,
                   POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    return 0;
  }
  if (wp == static_cast<WPARAM>(HTCAPTION) || wp == static_cast<WPARAM>(HTCLOSE)) {
    HWND top = GetAncestor(h, GA_ROOT);
    if (GetActiveWindow() != top) SetActiveWindow(top);
  }
  // A press on the caption that turns into a drag moves the window.
  const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (wp == static_cast<WPARAM>(HTCAPTION) && !IsZoomed(h) && CaptionDragStarts(h, at))
    SendMessageW(h, WM_SYSCOMMAND, SC_MOVE + static_cast<WPARAM>(HTCAPTION), lp);
  return 0;
}

// WM_SETICON keeps the small (0) or big (1) icon and answers the one it replaces; WM_GETICON answers the
// big, the small, or (2) the small icon else the big one.
LRESULT OnSetIcon(HWND, const WndPtr& w, UINT, WPARAM wp, LPARAM lp) {
  Guard g;
  HICON& slot = w->icons[wp == 1 ? 1 : 0];
  HICON old = slot;
  slot = reinterpret_cast<HICON>(lp);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT OnGetIcon(HWND, const WndPtr& w, UINT, WPARAM wp, LPARAM) {
  Guard g;
  HICON icon = wp == 1 ? w->icons[1] : w->icons[0];
  if (!icon && wp == 2) icon = w->icons[1];
  return reinterpret_cast<LRESULT>(icon);
}

// A right click on the non-client area asks the window for its context menu at the cursor.
LRESULT OnNcRButtonUp(HWND h, const WndPtr&, UINT, WPARAM, LPARAM lp) {
  SendMessageW(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), lp);
  return 0;
}

// A right-button release in the client area asks the window for its context menu at the pointer, in
// screen coordinates; the keys ask for it with the point -1, -1 (the window chooses where the menu goes):
// Shift+F10 when F10 goes down (not when it repeats), the context-menu key when it is released.
// Unanswered, the request climbs to the parents.
LRESULT OnRButtonUp(HWND h, const WndPtr&, UINT, WPARAM, LPARAM lp) {
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  ClientToScreen(h, &p);
  SendMessageW(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(p.x, p.y));
  return 0;
}

bool AsksForContextMenu(UINT msg, WPARAM wp, LPARAM lp) {
  const bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
  if (wp == static_cast<WPARAM>(VK_APPS)) return up;
  return wp == static_cast<WPARAM>(VK_F10) && !up && !(lp & (1 << 30)) && GetKeyState(VK_SHIFT) < 0;
}

void AskForContextMenuByKey(HWND h) {
  SendMessageW(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(-1, -1));
}

// A double click on the caption restores a maximized or minimized window and maximizes any other that
// has a maximize box.
LRESULT OnNcLButtonDblClk(HWND h, const WndPtr&, UINT, WPARAM wp, LPARAM lp) {
  if (wp != static_cast<WPARAM>(HTCAPTION)) return 0;
  if (IsZoomed(h) || IsIconic(h))
    SendMessageW(h, WM_SYSCOMMAND, SC_RESTORE, lp);
  else if (GetWindowLongW(h, GWL_STYLE) & WS_MAXIMIZEBOX)
    SendMessageW(h, WM_SYSCOMMAND, SC_MAXIMIZE, lp);
  return 0;
}

} // namespace

LRESULT DefWindowProcW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto w = FindAny(h);
  if (!w || w->dead) return 0;
  switch (msg) {
  case WM_NCCREATE:
    return TRUE;
  case WM_NCCALCSIZE:
    return OnNcCalcSize(h, w, msg, wp, lp);
  case WM_NCHITTEST:
    return DefaultHitTest(h, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
  case WM_NCPAINT:
    DefaultNcPaint(h, reinterpret_cast<HRGN>(wp));
    return 0;
  case WM_NCACTIVATE: {
    RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    return TRUE;
  }
  case WM_ERASEBKGND:
    return OnEraseBkgnd(h, w, msg, wp, lp);
  case WM_SETTEXT:
    return OnSetText(h, w, msg, wp, lp);
  case WM_GETTEXT: {
    LRESULT r;
    Guard g;
    CopyText(w->text, reinterpret_cast<LPWSTR>(lp), static_cast<int>(wp), r);
    return r;
  }
  case WM_GETTEXTLENGTH: {
    Guard g;
    return static_cast<LRESULT>(w->text.size());
  }
  case WM_PAINT: {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    return 0;
  }
  case WM_SETCURSOR:
    return OnSetCursor(h, w, msg, wp, lp);
  case WM_MOUSEACTIVATE:
    return OnMouseActivate(h, w, msg, wp, lp);
  case WM_MOUSEWHEEL:
  case WM_MOUSEHWHEEL:
  case WM_CONTEXTMENU:
    return OnToParent(h, w, msg, wp, lp);
  case WM_CLOSE:
    DestroyWindow(h);
    return 0;
  case WM_SYSCOMMAND:
    return OnSysCommand(h, w, msg, wp, lp);
  case WM_SYSCHAR:
    // Alt+Space: the top-level window's system menu.
    if (wp == ' ' && (lp & (1 << 29))) SendMessageW(GetAncestor(h, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    return 0;
  case WM_KEYDOWN:
    if (wp == static_cast<WPARAM>(VK_F1) && GetKeyState(VK_CONTROL) >= 0) return OnHelpKey(h);
    if (AsksForContextMenu(msg, wp, lp)) AskForContextMenuByKey(h);
    return 0;
  case WM_KEYUP:
  case WM_SYSKEYUP:
    if (AsksForContextMenu(msg, wp, lp)) AskForContextMenuByKey(h);
    return 0;
  case WM_RBUTTONUP:
    return OnRButtonUp(h, w, msg, wp, lp);
  case WM_HELP:
    return OnHelp(h, w, msg, wp, lp);
  case WM_SYSKEYDOWN:
    if (wp == static_cast<WPARAM>(VK_F4) && (lp & (1 << 29))) {
      HWND top = GetAncestor(h, GA_ROOT);
      SendMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    if (AsksForContextMenu(msg, wp, lp)) AskForContextMenuByKey(h);
    return 0;
  case WM_WINDOWPOSCHANGED:
    return OnWindowPosChanged(h, w, msg, wp, lp);
  case WM_GETMINMAXINFO:
    return 0; // the defaults are filled in before it is sent
  case WM_PRINT:
    DefaultPrint(h, reinterpret_cast<HDC>(wp), lp);
    return 0;
  case WM_SETREDRAW:
    return OnSetRedraw(h, w, msg, wp, lp);
  case WM_ACTIVATE:
    if (LOWORD(wp) != WA_INACTIVE && !IsIconic(h)) {
      HWND focus = GetFocus();
      if (!focus || (focus != h && !IsChild(h, focus))) SetFocus(h);
    }
    return 0;
  case WM_CANCELMODE:
    if (GetCapture() == h) ReleaseCapture();
    return 0;
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSCROLLBAR:
  case WM_CTLCOLORSTATIC:
    return OnCtlColor(h, w, msg, wp, lp);
  case WM_QUERYOPEN:
  case WM_QUERYENDSESSION:
    return TRUE;
  case WM_NCLBUTTONDOWN:
    return OnNcLButtonDown(h, w, msg, wp, lp);
  case WM_NCLBUTTONDBLCLK:
    return OnNcLButtonDblClk(h, w, msg, wp, lp);
  case WM_NCLBUTTONUP:
    if (wp == static_cast<WPARAM>(HTCLOSE)) SendMessageW(h, WM_SYSCOMMAND, SC_CLOSE, lp);
    return 0;
  case WM_NCRBUTTONUP:
    return OnNcRButtonUp(h, w, msg, wp, lp);
  case WM_SETICON:
    return OnSetIcon(h, w, msg, wp, lp);
  case WM_GETICON:
    return OnGetIcon(h, w, msg, wp, lp);
  default:
    return 0;
  }
}
