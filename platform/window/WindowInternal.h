// The window layer's own state: classes, windows, thread queues, timers and hooks, and the helpers the
// sources share. Not part of the API.
//
// One recursive lock guards all of it. Nothing calls out (window procedures, hooks, callbacks, waits)
// while holding it: Unguard lets go of every level the thread holds and takes them again afterwards.
// Windows are held by shared pointers, so a window met before a call-out stays readable after it even
// when the call destroyed it (its `dead` flag then says so).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/Threads.h"
#include "platform/window/WinUser.h"

namespace kxwin {

struct WndClass {
  String name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0, wndExtra = 0;
  HINSTANCE inst = nullptr;
  HICON icon = nullptr, iconSm = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  String menuName;
  std::vector<BYTE> extra;
  int windows = 0; // live windows of the class
};

struct ScrollState {
  int min = 0, max = 100;
  UINT page = 0;
  int pos = 0, trackPos = 0;
  UINT disabled = 0; // ESB_ flags
  bool tracking = false;
  int pressed = 0; // the part held down (an index of SCROLLBARINFO's rgstate), 0 for none
};

struct Wnd {
  HWND h = nullptr;
  std::shared_ptr<WndClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0, exStyle = 0;
  String text;
  HWND parent = nullptr; // null for a top-level window
  HWND owner = nullptr;
  std::vector<HWND> children; // front (top of the z-order) first
  RECT rc{};                  // window rectangle: parent's client coordinates, the screen's for top level
  RECT client{};              // client rectangle in window coordinates
  LONG_PTR id = 0, user = 0;
  HINSTANCE inst = nullptr;
  std::vector<BYTE> extra;
  std::vector<std::pair<String, HANDLE>> props;
  TThreadID tid = 0;
  HRGN rgn = nullptr; // window region, window coordinates
  // Layered windows
  BYTE alpha = 255;
  COLORREF colorKey = 0;
  DWORD lwaFlags = 0;
  bool perPixel = false; // content from UpdateLayeredWindow
  // Painting
  HRGN update = nullptr; // client coordinates; null: nothing to paint
  bool erase = false;
  bool ncPaint = false;
  bool internalPaint = false;
  bool paintListed = false;      // in its thread's PaintList
  std::uint64_t paintTicket = 0; // the PaintList entry that stands for it while listed
  int paintBelow = 0;            // listed windows (of any thread) in its subtree, itself included
  bool eraseCounted = false;     // counted as waiting for its frame or background
  int eraseBelow = 0;            // windows in its subtree waiting for their frame or background
  // Its place in its sibling list when last looked up (see PlaceAmongSiblings).
  std::size_t zPos = 0;
  bool redraw = true;
  // The surface of a top-level window (B, G, R, A words, top-down)
  std::vector<DWORD> pixels;
  int sw = 0, sh = 0;
  // State
  bool created = false; // WM_NCCREATE accepted
  bool destroying = false;
  bool dead = false;
  bool minimized = false, maximized = false;
  bool hiddenWithOwner = false; // hidden while its owner is minimized, shown again with it
  RECT normal{};
  HMENU sysMenu = nullptr;
  HMENU menu = nullptr;
  HICON icons[2] = {};   // WM_SETICON's small (ICON_SMALL) and big (ICON_BIG) icon
  ScrollState scroll[2]; // SB_HORZ, SB_VERT
};
using WndPtr = std::shared_ptr<Wnd>;

struct SentMsg {
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM w = 0;
  LPARAM l = 0;
  LRESULT result = 0;
  bool done = false;
  bool notify = false; // no one waits for the result
  bool replied = false;
  std::function<LRESULT()> call; // run on the window's thread instead of its procedure (CallOnOwner)
};

struct RawInput {
  enum Kind { Move, Button, Wheel, Key } kind = Move;
  int code = 0; // button or virtual key
  Char ch = 0;  // the character of a VK_PACKET key
  bool down = false;
  int delta = 0;
  bool horizontal = false;
  POINT pt{};
  DWORD time = 0;
  // The lock keys' toggled states the back end saw with a key (bit 0 Caps Lock, bit 1 Num Lock, bit 2
  // Scroll Lock), taken over before the key itself counts; -1 when it did not say.
  int locks = -1;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT interval = 0;
  Int64 due = 0; // monotonic microseconds
  TIMERPROC proc = nullptr;
  bool system = false; // our own (mouse hover), not seen as WM_TIMER
};

struct Hook {
  int id = 0;
  HOOKPROC proc = nullptr;
  TThreadID tid = 0;
  bool removed = false;
};

// A thread's caret (Cursor.cpp): on one of the thread's windows, touched by that thread only (and by the
// window's destruction).
struct CaretState {
  HWND owner = nullptr;
  int width = 0, height = 0;
  POINT pos{0, 0};
  int hidden = 1;  // created hidden
  bool on = false; // drawn (inverted) on the window right now
};

// The queue and the per-thread state of one thread. The deques and flags are guarded by m (taken after
// the global lock, never before it); the rest is touched by its own thread only.
struct ThreadQueue {
  TThreadID tid = 0;
  std::mutex m;
  std::condition_variable cv;
  std::deque<std::shared_ptr<SentMsg>> sent;
  std::deque<MSG> posted;
  std::deque<RawInput> input;
  bool quit = false;
  int quitCode = 0;
  bool syncPending = false;
  bool ended = false; // its thread has ended
  int wakes = 0;
  std::vector<Timer> timers;
  std::deque<std::function<void()>> tasks; // work handed to this thread (RunOnThread)
  // Own thread only
  MSG last{};
  std::vector<std::shared_ptr<SentMsg>> inSend; // cross-thread sends being handled
  std::vector<std::shared_ptr<Hook>> hooks;
  int menuLoop = 0;
  CaretState caret;
};
using QueuePtr = std::shared_ptr<ThreadQueue>;

// The windows of one thread that wait to be painted (an update region, a frame or an internal paint),
// each with its path from the top of the tree: its place among the top-level windows, then its
// ancestors' places among their siblings down to its own. Sorted by path, they come in the order of a
// walk over the tree, parents before children and siblings front first. An entry is dropped lazily:
// it stands for its window as long as the window is listed under the entry's ticket.
struct PaintList {
  struct Entry {
    HWND h = nullptr;
    std::uint64_t ticket = 0;
    std::vector<std::uint32_t> path;
  };
  std::vector<Entry> entries; // [head, sorted) in path order as of `tree`; [sorted, end) added since
  std::size_t head = 0;       // the entries before it stand for nothing
  std::size_t sorted = 0;
  std::uint64_t tree = 0; // State::treeChanges when the paths were taken
  std::size_t listed = 0; // windows listed
};

struct State {
  std::recursive_mutex mu;
  std::unordered_map<HWND, WndPtr> wnds;
  std::vector<HWND> topLevels; // z-order, front first
  std::vector<std::shared_ptr<WndClass>> classes;
  std::unordered_map<TThreadID, QueuePtr> queues;
  // Per thread, its windows waiting to be painted.
  std::unordered_map<TThreadID, PaintList> paintLists;
  std::uint64_t paintTickets = 0;
  // Counts the changes to the order of the tree (a window linked, unlinked or restacked): paths taken
  // before one may be out of date.
  std::uint64_t treeChanges = 0;
  std::uint64_t nextHandle = 1;
  ATOM nextAtom = 0xC000;
  HWND focus = nullptr, active = nullptr, foreground = nullptr, capture = nullptr;
  HWND lockUpdate = nullptr;
  BYTE keys[256] = {};      // as messages have seen them
  BYTE asyncKeys[256] = {}; // as the input is now
  POINT cursor{0, 0};
  HCURSOR currentCursor = nullptr;
  int cursorCount = 0;
  // Double clicks
  UINT dblTime = 500;
  HWND lastClickWnd = nullptr;
  int lastClickButton = 0;
  DWORD lastClickTime = 0;
  POINT lastClickPt{};
  bool lastWasDouble = false;
  // Mouse tracking
  HWND mouseWnd = nullptr; // the window under the mouse when the last move was handled
  LRESULT mouseHit = HTNOWHERE;
  HWND trackWnd = nullptr;
  DWORD trackFlags = 0;
  DWORD hoverTime = 400;
  Int64 hoverDue = 0;
  POINT hoverPt{};
  // Screen
  int taskBar = 40;
};

State& S();

// The lock and its release around call-outs.
class Guard {
 public:
  Guard();
  ~Guard();
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
};
class Unguard {
 public:
  Unguard();
  ~Unguard();
  Unguard(const Unguard&) = delete;
  Unguard& operator=(const Unguard&) = delete;

 private:
  int levels_;
};

constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;

// Class names compare without regard to ASCII case.
String LowerAscii(const String& s);
// The class of that name or atom, or null (under the lock).
std::shared_ptr<WndClass> FindClass(LPCWSTR name);

// The list a window is in: its parent's children, or the top-level windows (under the lock).
std::vector<HWND>& SiblingList(const Wnd& w);

// Lookups (take the lock themselves)
WndPtr Find(HWND h);              // a live window of this process, or null
WndPtr FindAny(HWND h);           // also a window being destroyed
WndPtr Valid(HWND h);             // Find, setting ERROR_INVALID_WINDOW_HANDLE when there is none
bool IsForeign(HWND h);           // a handle of another process
QueuePtr QueueOf(TThreadID tid);  // existing or null
QueuePtr MyQueue();               // the calling thread's, created on first use
ThreadQueue& MyQueueRef();        // the same, held by the thread until it ends
QueuePtr QueueFor(TThreadID tid); // created on first use
std::vector<HWND> AllWindowsOfThread(TThreadID tid);
// A thread ended: its windows go without messages (there is no one left to take them).
void DropThreadWindows(TThreadID tid);
// Under the lock, for walks that call nothing out: the window as FindAny and Find see it, without a
// reference of its own (valid while the lock is held).
Wnd* PeekAny(HWND h);
Wnd* PeekLive(HWND h);

// Geometry (under the lock)
POINT ClientOrigin(const Wnd& w); // screen coordinates of the client area's corner
POINT WindowOrigin(const Wnd& w); // screen coordinates of the window's corner
RECT ScreenRect(const Wnd& w);
bool Visible(const Wnd& w); // the window and every ancestor have WS_VISIBLE
WndPtr TopLevelOf(const WndPtr& w);
int WindowWidth(const Wnd& w);
int WindowHeight(const Wnd& w);

// The deepest visible window under a screen point. With send, windows of the calling thread are asked
// with WM_NCHITTEST (HTTRANSPARENT passes the point on) and hit gets the answer.
HWND HitWindow(POINT pt, bool send, LRESULT* hit);

// Calls into window procedures, on the window's own thread (no lock held).
LRESULT CallProc(HWND h, UINT msg, WPARAM w, LPARAM l);
// Sends within the thread or across threads.
LRESULT Send(HWND h, UINT msg, WPARAM w, LPARAM l);
// Runs call on the thread that owns the window: at once on that thread, else handed to it as a send across
// threads is (the caller waits and serves what is sent to it meanwhile; the owner runs it while it waits in
// its own message calls). Its result, or 0 when the owner's thread has ended.
LRESULT CallOnOwner(const WndPtr& w, std::function<LRESULT()> call);
// Handles the sent messages waiting for this thread; true when any was handled.
bool HandleSentMessages(const QueuePtr& q);
void WakeQueue(const QueuePtr& q);
// Runs work on a thread that owns windows: at once on that thread, else when it next looks at its queue
// (before sent messages). Back ends and other processes' requests reach windows this way.
void RunOnThread(TThreadID tid, std::function<void()> task);
// Posts an input-derived or internal message (time and position filled in).
bool PostToQueue(TThreadID tid, const MSG& m);

// Hooks
bool HasHooks(int id);
LRESULT CallHooks(int id, int code, WPARAM w, LPARAM l);

// Timers: the earliest deadline among the thread's timers (INT64_MAX when none) and the message of
// a due timer.
Int64 NextTimerDue(ThreadQueue& q);
bool TakeTimer(ThreadQueue& q, HWND filter, UINT min, UINT max, bool remove, MSG* out);
void KillWindowTimers(HWND h);
// Our own timers (the caret's blink): they run their procedure and make no WM_TIMER.
void SetSystemTimer(HWND h, UINT_PTR id, UINT ms, TIMERPROC proc);
void KillSystemTimer(HWND h, UINT_PTR id);

// Painting
bool NeedsPaint(const Wnd& w);
HWND FindPaintWindow(TThreadID tid, HWND filter);
// Brings the window's place in its thread's PaintList, and its ancestors' counts, up to date after its
// update state changed.
void NotePaintState(Wnd& w);
// Adds to the counts of waiting windows below each of the window's ancestors (under the lock).
void CountInAncestors(const Wnd& w, int paint, int erase);
// The window's index in its sibling list (under the lock); renumbers the list when it changed since.
std::size_t PlaceAmongSiblings(Wnd& w);
void OnWindowResized(const WndPtr& w, bool sizeChanged); // surface upkeep
// A top-level window keeps to what a display takes, whatever size or place it is asked for (a stored
// layout, a program's arithmetic): a side of at most kMaxTopLevelSide pixels, a corner within the 16-bit
// coordinates. Its surface covers at most kMaxSurfaceSide pixels a side from the window's corner (256 MB
// at most); what lies beyond is not drawn.
constexpr int kMaxTopLevelSide = 32767;
constexpr int kMaxSurfaceSide = 8192;
void BoundTopLevel(int& x, int& y, int& cx, int& cy);
// Takes a surface no window uses any more, for a later window to reuse (it is left empty). Call under the
// guard.
void KeepSurface(std::vector<DWORD>&& pixels);
void ReleaseWindowDCs(HWND h);
void InvalidateInternal(HWND h, HRGN clientRgn, UINT flags);
void InvalidateParentArea(const WndPtr& w, const RECT& screenRect);
void Present(const WndPtr& top, const RECT* damage);
void DefaultNcPaint(HWND h, HRGN rgn);
void DefaultPrint(HWND h, HDC dc, LPARAM flags);
KxSurface SurfaceOf(Wnd& top);
// The screen area composed (Screen.cpp): B, G, R words, opaque, top row first.
std::vector<DWORD> ComposeScreen(const RECT& area);
void ComposeScreen(const RECT& area, std::vector<DWORD>& out); // into out, reusing its buffer
// A DC on the screen as shown (what is drawn on it shows on the screen until windows show their pixels
// over it), and its release.
HDC ScreenDC();
bool ReleaseScreenDC(HDC dc);
// A top-level window's pixels within damage (its own coordinates) changed.
void ScreenDamaged(const Wnd& top, const RECT& damage);
// The whole screen is drawn again from the windows: what screen DCs drew on it goes.
void ScreenRedrawn();
// What window DCs now handed out may draw on: each one's top-level window and the part of its pixels
// (Painting.cpp).
std::vector<std::pair<HWND, RECT>> AreasBeingDrawn();

// Scroll bars (ScrollBars.cpp): drawing into a window-coordinate DC and the mouse on them
void DrawScrollBar(HWND h, HDC dc, int bar, const RECT& r);
void TrackScrollBar(HWND h, int bar, POINT screen);

// Non-client
void ComputeNonClient(const Wnd& w, RECT& client); // window rect (window coords) -> client rect
LRESULT DefaultHitTest(HWND h, POINT screen);
// The default limits, as the window adjusts them with WM_GETMINMAXINFO.
MINMAXINFO MinMaxInfo(HWND h);
void UpdateClientRect(const WndPtr& w);

// Input (Input.cpp)
bool TakeInput(ThreadQueue& q, HWND filter, UINT min, UINT max, bool remove, MSG* out);
bool HasInput(ThreadQueue& q);
void OnWindowDestroyedInput(HWND h);
void DropCaretOf(HWND h); // the caret's window is going: its thread's caret goes with it, undrawn
void ActivateWindow(HWND h, bool mouse);
bool CheckMouseTracking(ThreadQueue& q, MSG* out, HWND filter, UINT min, UINT max, bool remove);
Int64 NextTrackingDue();

// Registry of top-level windows across processes (Registry.cpp)
void RegistryUpdate(const Wnd& w);
void RegistryRemove(HWND h);
HWND RegistryFind(LPCWSTR cls, LPCWSTR title, HWND after);
bool RegistryIsWindow(HWND h);
bool RegistrySetForeground(HWND h);
bool RegistryGetText(HWND h, String& text, String& cls);

// Sizes and fonts that follow the screen DPI (SysParams.cpp): a length given at 96 DPI, a stock font
// scaled from its size at 96 DPI, and the fonts of the non-client metrics.
int Scaled(int AtDpi96);
HFONT ScaledStockFont(int Stock);
HFONT MenuFont();
HFONT MessageFont();

// Menus (Menus.cpp)
void DestroyWindowMenus(Wnd& w);
// Sets the system menu's item states (if the window has one made) from the window's style and state.
void SyncSystemMenu(HWND h);

// The headless back end's idle handler (KxHeadless.h): runs it and says whether there was one. The
// loops of popup menus and drag detection call it before they would wait.
bool RunIdleHandler();

// Messages
DWORD MessageTime();
POINT CursorNow(); // the pointer's position, under the lock
bool InMessageRange(UINT msg, UINT min, UINT max);
void InstallWakeHook();
// The shared stock icon of an IDI_ id at the large icon size, made once (StockIcons.cpp); null for another
// id.
HICON SharedStockIcon(LPCWSTR id);

} // namespace kxwin
