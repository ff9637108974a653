// The X11 back end on Xlib: one X window per shown top-level window, the surfaces put on the screen with
// XPutImage, and a thread that reads the display's events and hands them to the sink.
//
// Every window asks the window manager for no decorations: its surface holds its own frame. A popup
// that is a tool window or topmost and has no caption (menus, drop-down lists, hints) is
// override-redirect: no window manager places, decorates or focuses it. Other windows are managed; the
// window manager's WM_DELETE_WINDOW becomes a close request, its moves and resizes reach the window
// layer as SinkMoved, and the input focus as SinkActivated.
//
// Keys become virtual keys from the key's unshifted symbol. The character a key types is the X server's:
// the key's symbol with its modifiers, as Unicode. Where the window layer's own layout (US) would make
// another character from the virtual key, or the key has none, the key comes as a VK_PACKET key
// carrying the server's character; keys held with Ctrl or Alt stay virtual keys for shortcuts. No input
// method runs: dead keys compose nothing. Constant alpha of a layered window goes to the compositor through
// _NET_WM_WINDOW_OPACITY; colour keys and per-pixel alpha are not shown.
//
// Threads: the window layer calls in on the windows' threads, holding its own lock. Every Xlib call is
// made under this back end's lock; the event thread holds it only while it reads and translates events,
// never while it calls the sink (which takes the window layer's lock and may call back in here).
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/WindowInternal.h"
#include "platform/window/backend/WindowBackend.h"

// Xlib last: its macros (None, Bool, Status ...) must reach no header of ours.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

namespace kxwin {

namespace {

// The virtual key of a key symbol (the symbol the key makes without modifiers); 0 for none.
int VirtualKey(KeySym ks) {
  if (ks >= XK_a && ks <= XK_z) return 'A' + static_cast<int>(ks - XK_a);
  if (ks >= XK_A && ks <= XK_Z) return 'A' + static_cast<int>(ks - XK_A);
  if (ks >= XK_0 && ks <= XK_9) return '0' + static_cast<int>(ks - XK_0);
  if (ks >= XK_KP_0 && ks <= XK_KP_9) return VK_NUMPAD0 + static_cast<int>(ks - XK_KP_0);
  if (ks >= XK_F1 && ks <= XK_F24) return VK_F1 + static_cast<int>(ks - XK_F1);
  struct Pair {
    KeySym ks;
    int vk;
  };
  static const Pair kPairs[] = {
      {XK_BackSpace, VK_BACK},
      {XK_Tab, VK_TAB},
      {XK_ISO_Left_Tab, VK_TAB},
      {XK_Return, VK_RETURN},
      {XK_KP_Enter, VK_RETURN},
      {XK_Escape, VK_ESCAPE},
      {XK_space, VK_SPACE},
      {XK_KP_Space, VK_SPACE},
      {XK_Pause, VK_PAUSE},
      {XK_Print, VK_SNAPSHOT},
      {XK_Insert, VK_INSERT},
      {XK_KP_Insert, VK_INSERT},
      {XK_Delete, VK_DELETE},
      {XK_KP_Delete, VK_DELETE},
      {XK_Home, VK_HOME},
      {XK_KP_Home, VK_HOME},
      {XK_End, VK_END},
      {XK_KP_End, VK_END},
      {XK_Prior, VK_PRIOR},
      {XK_KP_Prior, VK_PRIOR},
      {XK_Next, VK_NEXT},
      {XK_KP_Next, VK_NEXT},
      {XK_Left, VK_LEFT},
      {XK_KP_Left, VK_LEFT},
      {XK_Up, VK_UP},
      {XK_KP_Up, VK_UP},
      {XK_Right, VK_RIGHT},
      {XK_KP_Right, VK_RIGHT},
      {XK_Down, VK_DOWN},
      {XK_KP_Down, VK_DOWN},
      {XK_KP_Begin, VK_CLEAR},
      {XK_Shift_L, VK_SHIFT},
      {XK_Shift_R, VK_SHIFT},
      {XK_Control_L, VK_CONTROL},
      {XK_Control_R, VK_CONTROL},
      {XK_Alt_L, VK_MENU},
      {XK_Alt_R, VK_MENU},
      {XK_Meta_L, VK_MENU},
      {XK_Meta_R, VK_MENU},
      {XK_Super_L, VK_LWIN},
      {XK_Super_R, VK_RWIN},
      {XK_Menu, VK_APPS},
      {XK_Caps_Lock, VK_CAPITAL},
      {XK_Num_Lock, VK_NUMLOCK},
      {XK_Scroll_Lock, VK_SCROLL},
      {XK_KP_Multiply, VK_MULTIPLY},
      {XK_KP_Add, VK_ADD},
      {XK_KP_Separator, VK_SEPARATOR},
      {XK_KP_Subtract, VK_SUBTRACT},
      {XK_KP_Decimal, VK_DECIMAL},
      {XK_KP_Divide, VK_DIVIDE},
      {XK_semicolon, VK_OEM_1},
      {XK_equal, VK_OEM_PLUS},
      {XK_comma, VK_OEM_COMMA},
      {XK_minus, VK_OEM_MINUS},
      {XK_period, VK_OEM_PERIOD},
      {XK_slash, VK_OEM_2},
      {XK_grave, 0xC0},        // `~
      {XK_bracketleft, 0xDB},  // [{
      {XK_backslash, 0xDC},    // \|
      {XK_bracketright, 0xDD}, // ]}
      {XK_apostrophe, 0xDE},   // '"
      {XK_less, 0xE2},         // the key beside the left Shift on 102-key keyboards
  };
  for (const auto& p : kPairs)
    if (p.ks == ks) return p.vk;
  return 0;
}

struct KeysymChar {
  unsigned keysym, ch;
};
const KeysymChar kKeysymChars[] = {
#include "X11KeysymChars.inc"
};

// The character of a key symbol (Unicode in the basic plane), 0 for none.
Char KeysymCharacter(KeySym ks) {
  if (ks >= 0x1000100 && ks <= 0x100FFFF) return static_cast<Char>(ks - 0x1000000);
  for (const auto& k : kKeysymChars)
    if (k.keysym == ks) return k.ch <= 0xFFFF ? static_cast<Char>(k.ch) : Char(0);
  return 0;
}

// The font cursor of a system cursor (IDC_ number).
unsigned FontCursorShape(int id) {
  switch (id) {
  case 32513:
    return XC_xterm; // IDC_IBEAM
  case 32514:
    return XC_watch; // IDC_WAIT
  case 32515:
    return XC_crosshair; // IDC_CROSS
  case 32516:
    return XC_sb_up_arrow; // IDC_UPARROW
  case 32642:
    return XC_bottom_right_corner; // IDC_SIZENWSE
  case 32643:
    return XC_bottom_left_corner; // IDC_SIZENESW
  case 32644:
    return XC_sb_h_double_arrow; // IDC_SIZEWE
  case 32645:
    return XC_sb_v_double_arrow; // IDC_SIZENS
  case 32646:
    return XC_fleur; // IDC_SIZEALL
  case 32648:
    return XC_circle; // IDC_NO
  case 32649:
    return XC_hand2; // IDC_HAND
  case 32650:
    return XC_watch; // IDC_APPSTARTING
  case 32651:
    return XC_question_arrow; // IDC_HELP
  default:
    return XC_left_ptr; // IDC_ARROW and our own cursors
  }
}

// Menus, drop-down lists and hints: popups without a caption that are tool windows or topmost.
bool IsOverrideRedirect(DWORD style, DWORD exStyle) {
  return (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION &&
         (exStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
}

int IgnoreXError(Display*, XErrorEvent*) {
  // Requests on windows that went meanwhile (a destroyed window, focus on one just unmapped) fail
  // harmlessly; Xlib's default handler would end the program.
  return 0;
}

struct XWin {
  Window id = 0;
  GC gc = nullptr;
  RECT bounds{};     // as last set by the window layer or reported to it
  bool over = false; // override-redirect
  bool shown = false;
  bool mapped = false; // MapNotify seen since the last UnmapNotify
  bool focusOnMap = false;
  unsigned long configSerial = 0; // our last move: older configure events are stale
};

class X11Backend final : public IWindowBackend {
 public:
  static X11Backend* Open();
  void Stop();

  const char* Name() const override { return "x11"; }
  SIZE ScreenSize() override;
  void CreateWindow(HWND hwnd, const RECT& bounds, DWORD style, DWORD exStyle, HWND owner) override;
  void DestroyWindow(HWND hwnd) override;
  void ShowWindow(HWND hwnd, bool visible, bool activate) override;
  void MoveWindow(HWND hwnd, const RECT& bounds) override;
  void RestackWindow(HWND hwnd, HWND above) override;
  void SetTitle(HWND hwnd, const String& title) override;
  void SetShape(HWND hwnd, HRGN region) override;
  void SetLayered(HWND hwnd, bool layered, BYTE alpha, bool useKey, COLORREF key, bool perPixel) override;
  void Present(HWND hwnd, const KxSurface& surface, const RECT& damage) override;
  void PresentScreen(const KxSurface& screen, const KxSurface& windows, const RECT& area) override;
  void Activate(HWND hwnd) override;
  void SetCursorShape(HCURSOR cursor, int systemId, bool visible) override;
  void WarpPointer(POINT screen) override;

 private:
  using Action = std::function<void()>;

  XWin* Lookup(HWND h) {
    auto it = wins_.find(h);
    return it == wins_.end() ? nullptr : &it->second;
  }
  HWND Owner(Window id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
  }
  Atom Intern(const char* name) { return XInternAtom(dpy_, name, False); }
  void SetTitleLocked(const XWin& w, const String& title);
  void FocusLocked(XWin& w);
  // Puts the surface's pixels within r (surface coordinates) on the drawable at the same place.
  void PutLocked(Drawable d, GC gc, const KxSurface& s, const RECT& r);
  Cursor CursorLocked(int systemId, bool visible);
  // Sends what is buffered and wakes the event thread when events were read into Xlib's queue by a
  // call that waited for a reply.
  void Flush();
  void Run();
  void Translate(XEvent& ev, std::vector<Action>& out, bool& moved, POINT& move);

  Display* dpy_ = nullptr;
  int screen_ = 0;
  Window root_ = 0;
  Visual* visual_ = nullptr;
  int depth_ = 24;
  Colormap colormap_ = 0;
  bool rootPlain_ = false; // the root window takes our 24-bit pixels as they are
  GC rootGc_ = nullptr;    // draws on the root through the windows on it
  bool shape_ = false;
  unsigned numLockMask_ = 0;
  unsigned scrollLockMask_ = 0;
  Atom wmProtocols_ = 0, wmDelete_ = 0, netWmName_ = 0, utf8String_ = 0, opacity_ = 0, motifHints_ = 0;
  Atom netWmState_ = 0, stateAbove_ = 0, stateSkipTaskbar_ = 0;

  std::mutex mu_;
  std::unordered_map<HWND, XWin> wins_;
  std::unordered_map<Window, HWND> byId_;
  Cursor cursor_ = 0;
  int cursorId_ = -1;
  bool cursorVisible_ = true;
  std::unordered_map<int, Cursor> cursors_;
  Cursor blank_ = 0;
  unsigned long focusSerial_ = 0; // our last focus change: older focus events are stale

  int wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

X11Backend* X11Backend::Open() {
  XInitThreads();
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return nullptr;
  int screen = DefaultScreen(dpy);
  XVisualInfo vi{};
  Visual* visual = DefaultVisual(dpy, screen);
  int depth = DefaultDepth(dpy, screen);
  // Our surfaces are 32-bit words of blue, green and red: the common 24-bit true-colour layout.
  bool plain = depth == 24 && visual->c_class == TrueColor && visual->red_mask == 0xFF0000 &&
               visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
  if (!plain) {
    if (!XMatchVisualInfo(dpy, screen, 24, TrueColor, &vi) || vi.red_mask != 0xFF0000 ||
        vi.green_mask != 0xFF00 || vi.blue_mask != 0xFF) {
      std::fprintf(stderr, "kavrin: display has no 24-bit true-colour visual; windows stay offscreen\n");
      XCloseDisplay(dpy);
      return nullptr;
    }
    visual = vi.visual;
    depth = 24;
  }
  auto* b = new X11Backend;
  b->dpy_ = dpy;
  b->screen_ = screen;
  b->root_ = RootWindow(dpy, screen);
  b->visual_ = visual;
  b->depth_ = depth;
  b->rootPlain_ = plain;
  b->colormap_ = plain ? DefaultColormap(dpy, screen) : XCreateColormap(dpy, b->root_, visual, AllocNone);
  XSetErrorHandler(IgnoreXError);
  int shapeEvent, shapeError;
  b->shape_ = XShapeQueryExtension(dpy, &shapeEvent, &shapeError) != 0;
  Bool detectable;
  XkbSetDetectableAutoRepeat(dpy, True, &detectable); // held keys repeat as presses without releases
  b->numLockMask_ = XkbKeysymToModifiers(dpy, XK_Num_Lock);
  b->scrollLockMask_ = XkbKeysymToModifiers(dpy, XK_Scroll_Lock);
  b->wmProtocols_ = b->Intern("WM_PROTOCOLS");
  b->wmDelete_ = b->Intern("WM_DELETE_WINDOW");
  b->netWmName_ = b->Intern("_NET_WM_NAME");
  b->utf8String_ = b->Intern("UTF8_STRING");
  b->opacity_ = b->Intern("_NET_WM_WINDOW_OPACITY");
  b->motifHints_ = b->Intern("_MOTIF_WM_HINTS");
  b->netWmState_ = b->Intern("_NET_WM_STATE");
  b->stateAbove_ = b->Intern("_NET_WM_STATE_ABOVE");
  b->stateSkipTaskbar_ = b->Intern("_NET_WM_STATE_SKIP_TASKBAR");
  b->cursor_ = b->CursorLocked(32512, true);
  b->cursorId_ = 32512;
  if (pipe(b->wake_) != 0) {
    XCloseDisplay(dpy);
    delete b;
    return nullptr;
  }
  for (int fd : b->wake_)
    fcntl(fd, F_SETFL, O_NONBLOCK);
  XFlush(dpy);
  b->thread_ = std::thread([b] { b->Run(); });
  return b;
}

void X11Backend::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  char c = 'q';
  while (write(wake_[1], &c, 1) < 0 && errno == EINTR) {
  }
  thread_.join();
}

void X11Backend::Flush() {
  XFlush(dpy_);
  if (XEventsQueued(dpy_, QueuedAlready) > 0) {
    char c = 'x';
    ssize_t r = write(wake_[1], &c, 1);
    (void)r; // a full pipe wakes the thread all the same
  }
}

SIZE X11Backend::ScreenSize() {
  std::lock_guard<std::mutex> lk(mu_);
  return SIZE{DisplayWidth(dpy_, screen_), DisplayHeight(dpy_, screen_)};
}

void X11Backend::CreateWindow(HWND hwnd, const RECT& bounds, DWORD style, DWORD exStyle, HWND owner) {
  String title;
  if (auto w = FindAny(hwnd)) {
    Guard g;
    title = w->text;
  }
  std::lock_guard<std::mutex> lk(mu_);
  if (Lookup(hwnd)) return;
  XWin w;
  w.bounds = bounds;
  w.over = IsOverrideRedirect(style, exStyle);
  XSetWindowAttributes a{};
  a.background_pixmap = None; // no clearing before our Expose repaints
  a.border_pixel = 0;
  a.colormap = colormap_;
  a.override_redirect = w.over ? True : False;
  a.cursor = cursor_;
  a.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                 PointerMotionMask | KeyPressMask | KeyReleaseMask | FocusChangeMask | LeaveWindowMask;
  int width = std::max<int>(bounds.right - bounds.left, 1),
      height = std::max<int>(bounds.bottom - bounds.top, 1);
  w.id = XCreateWindow(
      dpy_, root_, bounds.left, bounds.top, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
      depth_, InputOutput, visual_,
      CWBackPixmap | CWBorderPixel | CWColormap | CWOverrideRedirect | CWCursor | CWEventMask, &a);
  w.gc = XCreateGC(dpy_, w.id, 0, nullptr);
  XSetWMProtocols(dpy_, w.id, &wmDelete_, 1);
  XSizeHints* size = XAllocSizeHints();
  size->flags = USPosition | PPosition | USSize | PSize;
  size->x = bounds.left;
  size->y = bounds.top;
  size->width = width;
  size->height = height;
  XSetWMNormalHints(dpy_, w.id, size);
  XFree(size);
  XWMHints* hints = XAllocWMHints();
  hints->flags = InputHint | StateHint;
  hints->input = (exStyle & WS_EX_NOACTIVATE) ? False : True;
  hints->initial_state = NormalState;
  XSetWMHints(dpy_, w.id, hints);
  XFree(hints);
  XClassHint* cls = XAllocClassHint();
  std::string name = program_invocation_short_name;
  cls->res_name = name.data();
  cls->res_class = const_cast<char*>("Kavrin");
  XSetClassHint(dpy_, w.id, cls);
  XFree(cls);
  // flags (decorations), functions, decorations (none), input mode, status
  long motif[5] = {2, 0, 0, 0, 0};
  XChangeProperty(dpy_, w.id, motifHints_, motifHints_, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(motif), 5);
  if (!w.over) {
    std::vector<Atom> state;
    if (exStyle & WS_EX_TOPMOST) state.push_back(stateAbove_);
    if (exStyle & WS_EX_TOOLWINDOW) state.push_back(stateSkipTaskbar_);
    if (!state.empty())
      XChangeProperty(dpy_, w.id, netWmState_, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(state.data()), static_cast<int>(state.size()));
    if (XWin* o = Lookup(owner)) XSetTransientForHint(dpy_, w.id, o->id);
  }
  SetTitleLocked(w, title);
  byId_[w.id] = hwnd;
  wins_[hwnd] = w;
  Flush();
}

void X11Backend::DestroyWindow(HWND hwnd) {
  std::lock_guard<std::mutex> lk(mu_);
  XWin* w = Lookup(hwnd);
  if (!w) return;
  XFreeGC(dpy_, w->gc);
  XDestroyWindow(dpy_, w->id);
  byId_.erase(w->id);
  wins_.erase(hwnd);
  Flush();
}

void X11Backend::ShowWindow(HWND hwnd, bool visible, bool activate) {
  std::lock_guard<std::mutex> lk(mu_);
  XWin* w = Lookup(hwnd);
  if (!w) return;
  if (visible) {
    w->shown = true;
    XMapWindow(dpy_, w->id);
    if (activate && !w->over) w->focusOnMap = true;
  } else {
    w->shown = false;
    w->mapped = false;
    w->focusOnMap = false;
    if (w->over)
      XUnmapWindow(dpy_, w->id);
    else
      XWithdrawWindow(dpy_, w->id, screen_);
  }
  Flush();
}

void X11Backend::MoveWindow(HWND hwnd, const RECT& bounds) {
  std::lock_guard<std::mutex> lk(mu_);
  XWin* w = Lookup(hwnd);
  if (!w || EqualRect(&w->bounds, &bounds)) return;
  w->bounds = bounds;
  w->configSerial = NextRequest(dpy_);
  XMoveResizeWindow(dpy_, w->id, bounds.left, bounds.top,
                    static_cast<unsigned>(std::max<int>(bounds.right - bounds.left, 1)),
                    static_cast<unsigned>(std::max<int>(bounds.bottom - bounds.top, 1)));
  Flush();
}

void X11Backend::RestackWindow(HWND hwnd, HWND above) {
  std::lock_guard<std::mutex> lk(mu_);
  XWin* w = Lookup(hwnd);
  if (!w) return;
  if (!above) {
    XRaiseWindow(dpy_, w->id);
  } else if (XWin* a = Lookup(above)) {
    XWindowChanges ch{};
    ch.sibling = a->id;
    ch.stack_mode = Below;
    // Asks the window manager when the two are not siblings any more (framed windows).
    XReconfigureWMWindow(dpy_, w->id, screen_, CWSibling | CWStackMode, &ch);
  }
  Flush();
}

void X11Backend::SetTitleLocked(const XWin& w, const String& title) {
  std::string utf8 = StringToUTF8(title);
  XChangeProperty(dpy_, w.id, netWmName_, utf8String_, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  std::string latin;
  for (char16_t c : title)
    latin += c < 0x100 ? static_cast<char>(c) : '?';
  XChangeProperty(dpy_, w.id, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin.data()), static_cast<int>(latin.size()));
}

void X11Backend::SetTitle(HWND hwnd, const String& title) {
  std::lock_guard<std::mutex> lk(mu_);
  if (XWin* w = Lookup(hwnd)) {
    SetTitleLocked(*w, title);
    Flush();
  }
}

void X11Backend::SetShape(HWND hwnd, HRGN region) {
  std::vector<XRectangle> rects;
  if (region) {
    DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<BYTE> buf(size);
    auto* data = reinterpret_cast<RGNDATA*>(buf.data());
    if (size && GetRegionData(region, size, data)) {
      const auto* r = reinterpret_cast<const RECT*>(data->Buffer);
      for (DWORD i = 0; i < data->rdh.nCount; ++i)
        rects.push_back(XRectangle{static_cast<short>(r[i].left), static_cast<short>(r[i].top),
                                   static_cast<unsigned short>(r[i].right - r[i].left),
                                   static_cast<unsigned short>(r[i].bottom - r[i].top)});
    }
  }
  std::lock_guard<std::mutex> lk(mu_);
  XWin* w = Lookup(hwnd);
  if (!w || !shape_) return;
  if (region)
    XShapeCombineRectangles(dpy_, w->id, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()),
                            ShapeSet, Unsorted);
  else
    XShapeCombineMask(dpy_, w->id, ShapeBounding, 0, 0, None, ShapeSet);
  Flush();
}

void X11Backend::SetLayered(HWND hwnd, bool layered, BYTE alpha, bool, COLORREF, bool) {
  std::lock_guard<std::mutex> lk(mu_);
  XWin* w = Lookup(hwnd);
  if (!w) return;
  if (layered && alpha < 255) {
    unsigned long value = static_cast<unsigned long>(alpha) * 0x01010101ul; // 255 -> 0xFFFFFFFF
    XChangeProperty(dpy_, w->id, opacity_, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&value), 1);
  } else {
    XDeleteProperty(dpy_, w->id, opacity_);
  }
  Flush();
}

void X11Backend::PutLocked(Drawable d, GC gc, const KxSurface& s, const RECT& r) {
  int width = r.right - r.left, height = r.bottom - r.top;
  std::vector<char> pixels(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width * 4,
                s.Bits + static_cast<std::ptrdiff_t>(r.top + y) * s.Stride + r.left * 4,
                static_cast<std::size_t>(width) * 4);
  XImage img{};
  img.width = width;
  img.height = height;
  img.format = ZPixmap;
  img.data = pixels.data();
  // The words are in this machine's byte order; Xlib swaps them for a server of the other order.
  img.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  img.bitmap_unit = 32;
  img.bitmap_bit_order = img.byte_order;
  img.bitmap_pad = 32;
  img.depth = depth_;
  img.bytes_per_line = width * 4;
  img.bits_per_pixel = 32;
  img.red_mask = 0xFF0000;
  img.green_mask = 0xFF00;
  img.blue_mask = 0xFF;
  if (!XInitImage(&img)) return;
  XPutImage(dpy_, d, gc, &img, 0, 0, r.left, r.top, static_cast<unsigned>(width),
            static_cast<unsigned>(height));
}

void X11Backend::Present(HWND hwnd, const KxSurface& s, const RECT& damage) {
  RECT all{0, 0, s.Width, s.Height}, r;
  if (!IntersectRect(&r, &damage, &all)) return;
  std::lock_guard<std::mutex> lk(mu_);
  XWin* w = Lookup(hwnd);
  if (!w || !w->mapped) return; // the Expose after mapping brings the pixels
  PutLocked(w->id, w->gc, s, r);
  Flush();
}

// Drawn on the root window through whatever windows lie on it, as a screen DC draws over every window:
// the root's own background and our windows' pixels first, then the drawing's pixels over them. The next
// pixels a window puts there, or the server's own redrawing of the root, cover the drawing again. A
// compositing manager shows no such drawing.
void X11Backend::PresentScreen(const KxSurface& s, const KxSurface& windows, const RECT& area) {
  RECT all{0, 0, s.Width, s.Height}, r;
  if (!IntersectRect(&r, &area, &all)) return;
  std::lock_guard<std::mutex> lk(mu_);
  if (!rootPlain_) return;
  if (!rootGc_) {
    XGCValues v{};
    v.subwindow_mode = IncludeInferiors;
    rootGc_ = XCreateGC(dpy_, root_, GCSubwindowMode, &v);
  }
  XClearArea(dpy_, root_, r.left, r.top, static_cast<unsigned>(r.right - r.left),
             static_cast<unsigned>(r.bottom - r.top), False);
  for (auto& [h, w] : wins_) {
    RECT part;
    if (w.mapped && IntersectRect(&part, &w.bounds, &r)) PutLocked(root_, rootGc_, windows, part);
  }
  // The drawing: each row's runs of pixels that differ from the windows'.
  for (int y = r.top; y < r.bottom; ++y) {
    auto row = [y](const KxSurface& k) {
      return reinterpret_cast<const DWORD*>(k.Bits + static_cast<std::ptrdiff_t>(y) * k.Stride);
    };
    const DWORD *a = row(s), *b = row(windows);
    for (int x = r.left; x < r.right;) {
      if (((a[x] ^ b[x]) & 0xFFFFFF) == 0) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < r.right && ((a[end] ^ b[end]) & 0xFFFFFF) != 0)
        ++end;
      PutLocked(root_, rootGc_, s, RECT{x, y, end, y + 1});
      x = end;
    }
  }
  Flush();
}

void X11Backend::FocusLocked(XWin& w) {
  focusSerial_ = NextRequest(dpy_);
  XSetInputFocus(dpy_, w.id, RevertToParent, CurrentTime);
}

void X11Backend::Activate(HWND hwnd) {
  std::lock_guard<std::mutex> lk(mu_);
  XWin* w = Lookup(hwnd);
  if (!w || w->over) return;
  if (w->mapped)
    FocusLocked(*w);
  else
    w->focusOnMap = w->shown;
  Flush();
}

Cursor X11Backend::CursorLocked(int systemId, bool visible) {
  if (!visible) {
    if (!blank_) {
      char zero = 0;
      Pixmap p = XCreateBitmapFromData(dpy_, root_, &zero, 1, 1);
      XColor black{};
      blank_ = XCreatePixmapCursor(dpy_, p, p, &black, &black, 0, 0);
      XFreePixmap(dpy_, p);
    }
    return blank_;
  }
  unsigned shape = FontCursorShape(systemId);
  auto it = cursors_.find(static_cast<int>(shape));
  if (it != cursors_.end()) return it->second;
  Cursor c = XCreateFontCursor(dpy_, shape);
  cursors_[static_cast<int>(shape)] = c;
  return c;
}

void X11Backend::SetCursorShape(HCURSOR, int systemId, bool visible) {
  std::lock_guard<std::mutex> lk(mu_);
  if (systemId == cursorId_ && visible == cursorVisible_) return;
  cursorId_ = systemId;
  cursorVisible_ = visible;
  Cursor c = CursorLocked(systemId, visible);
  if (c == cursor_) return;
  cursor_ = c;
  for (auto& [h, w] : wins_)
    XDefineCursor(dpy_, w.id, c);
  Flush();
}

void X11Backend::WarpPointer(POINT p) {
  std::lock_guard<std::mutex> lk(mu_);
  XWarpPointer(dpy_, None, root_, 0, 0, 0, 0, p.x, p.y);
  Flush();
}

// ---------------------------------------------------------------------------------------------------
// The event thread

void X11Backend::Translate(XEvent& ev, std::vector<Action>& out, bool& moved, POINT& move) {
  auto flushMove = [&] {
    if (!moved) return;
    moved = false;
    POINT p = move;
    out.push_back([p] { SinkMouseMove(p); });
  };
  HWND h = Owner(ev.xany.window);
  if (!h) return;
  XWin* w = Lookup(h);
  if (!w) return;
  switch (ev.type) {
  case MotionNotify:
    moved = true;
    move = POINT{ev.xmotion.x_root, ev.xmotion.y_root};
    return;
  case LeaveNotify:
    // The pointer went off our window: a move there lets the window layer see the leave.
    if (ev.xcrossing.mode != NotifyNormal || ev.xcrossing.detail == NotifyInferior) return;
    moved = true;
    move = POINT{ev.xcrossing.x_root, ev.xcrossing.y_root};
    return;
  case ButtonPress:
  case ButtonRelease: {
    flushMove();
    POINT p{ev.xbutton.x_root, ev.xbutton.y_root};
    bool down = ev.type == ButtonPress;
    unsigned b = ev.xbutton.button;
    if (b >= 4 && b <= 7) {
      // Wheel steps: 4 up, 5 down, 6 left, 7 right; only their presses count.
      if (!down) return;
      int delta = (b == 4 || b == 7) ? WHEEL_DELTA : -WHEEL_DELTA;
      bool horizontal = b >= 6;
      out.push_back([delta, horizontal, p] { SinkMouseWheel(delta, horizontal, p); });
      return;
    }
    int vk = b == 1 ? VK_LBUTTON : b == 2 ? VK_MBUTTON : b == 3 ? VK_RBUTTON : 0;
    if (vk) out.push_back([vk, down, p] { SinkMouseButton(vk, down, p); });
    return;
  }
  case KeyPress:
  case KeyRelease: {
    flushMove();
    KeySym ks = XLookupKeysym(&ev.xkey, 0);
    if (ks >= XK_KP_Space && ks <= XK_KP_9 && (ev.xkey.state & numLockMask_)) {
      KeySym num = XLookupKeysym(&ev.xkey, 1);
      if (num != NoSymbol) ks = num;
    }
    int vk = VirtualKey(ks);
    bool down = ev.type == KeyPress;
    // The server's lock states before a key press; the window layer toggles on the lock key's own press.
    // A release says nothing: the server unlocks a lock key when it is released.
    const int locks = !down
                          ? -1
                          : ((ev.xkey.state & LockMask) ? 1 : 0) | ((ev.xkey.state & numLockMask_) ? 2 : 0) |
                                ((ev.xkey.state & scrollLockMask_) ? 4 : 0);
    unsigned mods = 0;
    KeySym typed = NoSymbol;
    XkbLookupKeySym(dpy_, static_cast<KeyCode>(ev.xkey.keycode), ev.xkey.state, &mods, &typed);
    Char ch = KeysymCharacter(typed);
    if (ch && !(ev.xkey.state & (ControlMask | Mod1Mask))) {
      BYTE keys[256] = {};
      keys[VK_SHIFT] = static_cast<BYTE>((ev.xkey.state & ShiftMask) ? 0x80 : 0);
      keys[VK_CAPITAL] = static_cast<BYTE>((ev.xkey.state & LockMask) ? 1 : 0);
      WCHAR layout[2] = {};
      if (!vk || ToUnicode(static_cast<UINT>(vk), 0, keys, layout, 2, 0) != 1 || layout[0] != ch) {
        out.push_back([ch, down, locks] { SinkKey(VK_PACKET, down, ch, locks); });
        return;
      }
    }
    if (vk) out.push_back([vk, down, locks] { SinkKey(vk, down, 0, locks); });
    return;
  }
  default:
    break;
  }
  flushMove();
  switch (ev.type) {
  case Expose: {
    RECT r{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width, ev.xexpose.y + ev.xexpose.height};
    out.push_back([h, r] { SinkExpose(h, r); });
    break;
  }
  case MapNotify:
    w->mapped = w->shown;
    if (w->mapped && w->focusOnMap) {
      w->focusOnMap = false;
      FocusLocked(*w);
    }
    break;
  case UnmapNotify:
    w->mapped = false;
    break;
  case ConfigureNotify: {
    if (ev.xconfigure.window != w->id ||
        (!ev.xconfigure.send_event && ev.xconfigure.serial < w->configSerial))
      return;
    int x = ev.xconfigure.x, y = ev.xconfigure.y;
    if (!ev.xconfigure.send_event) {
      // Our own coordinates are the parent's: a window manager's frame, or the root.
      Window child;
      XTranslateCoordinates(dpy_, w->id, root_, 0, 0, &x, &y, &child);
    }
    RECT r{x, y, x + ev.xconfigure.width, y + ev.xconfigure.height};
    // A window of no size is shown one pixel wide and high.
    RECT shown = w->bounds;
    shown.right = std::max(shown.right, shown.left + 1);
    shown.bottom = std::max(shown.bottom, shown.top + 1);
    if (EqualRect(&r, &shown)) break;
    w->bounds = r;
    out.push_back([h, r] { SinkMoved(h, r); });
    break;
  }
  case FocusIn:
  case FocusOut: {
    const XFocusChangeEvent& f = ev.xfocus;
    if (f.mode == NotifyGrab || f.mode == NotifyUngrab || f.detail == NotifyPointer ||
        f.detail == NotifyInferior || f.serial < focusSerial_)
      break;
    if (ev.type == FocusIn) {
      out.push_back([h] { SinkActivated(h); });
    } else {
      Window focus;
      int revert;
      XGetInputFocus(dpy_, &focus, &revert);
      if (!Owner(focus)) out.push_back([] { SinkActivated(nullptr); });
    }
    break;
  }
  case ClientMessage:
    if (ev.xclient.message_type == wmProtocols_ && static_cast<Atom>(ev.xclient.data.l[0]) == wmDelete_)
      out.push_back([h] { SinkCloseRequest(h); });
    break;
  default:
    break;
  }
}

void X11Backend::Run() {
  int fd = ConnectionNumber(dpy_);
  while (!stop_) {
    std::vector<Action> actions;
    {
      std::lock_guard<std::mutex> lk(mu_);
      bool moved = false;
      POINT move{};
      while (XPending(dpy_) > 0) {
        XEvent ev;
        XNextEvent(dpy_, &ev);
        Translate(ev, actions, moved, move);
      }
      if (moved) actions.push_back([move] { SinkMouseMove(move); });
      XFlush(dpy_);
    }
    for (auto& a : actions)
      if (!stop_) a();
    if (!actions.empty()) continue; // the sink's calls may have read more events
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
    if (fds[1].revents & POLLIN) {
      char buf[64];
      while (read(wake_[0], buf, sizeof buf) > 0) {
      }
    }
    if (fds[0].revents & (POLLERR | POLLHUP)) break;
  }
}

} // namespace

// The X11 back end for the display DISPLAY names, or null when that display does not open (Backend.cpp).
IWindowBackend* X11BackendInstance() {
  // Made once and kept to the end: the window layer may still call it while the program exits. The
  // event thread stops when the holder goes, before the statics made earlier: the clock that stamps
  // the input is made first so that it outlives the thread.
  Clock();
  struct Holder {
    X11Backend* b = X11Backend::Open();
    ~Holder() {
      if (b) b->Stop();
    }
  };
  static Holder holder;
  return holder.b;
}

} // namespace kxwin
