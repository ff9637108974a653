// The headless back end's own API for tests: snapshots of windows and of the composed screen, scripted
// input, and running the calling thread's queue.
//
// Scripted input goes through the same path as a display's input: it is queued for the thread that owns
// the window under the pointer (or the capture, or the focus for keys) and becomes messages when that
// thread looks at its queue. Times come from the clock, so a test that steps a fake clock decides what
// counts as a double click or a hover.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window/WinUser.h"

// ---------------------------------------------------------------------------------------------------
// Snapshots. Pixels are COLORREF values (red in the low byte).
// The screen as shown: every visible top-level window composed in z-order over the desktop colour,
// with window regions, colour keys, constant alpha and per-pixel alpha of layered windows, and what was
// drawn on the screen through screen DCs (until windows show their pixels over it).
COLORREF KxHeadlessScreenPixel(int x, int y);
// One window's own pixels (window coordinates, non-client area included), before composition.
COLORREF KxHeadlessWindowPixel(HWND hwnd, int x, int y);
// PNG files (RGBA). The window's snapshot is transparent outside its window region.
bool KxHeadlessSaveScreen(const std::string& path);
bool KxHeadlessSaveWindow(HWND hwnd, const std::string& path);
// The screen area composed, as rows of COLORREF values.
std::vector<COLORREF> KxHeadlessCaptureScreen(const RECT& area);

// ---------------------------------------------------------------------------------------------------
// Scripted input (screen coordinates; buttons are VK_LBUTTON, VK_RBUTTON, VK_MBUTTON)
void KxHeadlessMouseMove(int x, int y);
void KxHeadlessMouseDown(int button = VK_LBUTTON);
void KxHeadlessMouseUp(int button = VK_LBUTTON);
void KxHeadlessClick(int x, int y, int button = VK_LBUTTON);
void KxHeadlessDoubleClick(int x, int y, int button = VK_LBUTTON);
// Press at the start, move in steps to the end, release there.
void KxHeadlessDrag(int x0, int y0, int x1, int y1, int steps = 4, int button = VK_LBUTTON);
void KxHeadlessWheel(int x, int y, int delta, bool horizontal = false);
void KxHeadlessKeyDown(int vk);
void KxHeadlessKeyUp(int vk);
// Down and up, with Shift, Control or Alt held around it when given (VK_SHIFT ...).
void KxHeadlessKey(int vk, int modifier = 0);
// Types each character as the keys that make it (Shift where the layout needs it); a character no key
// makes comes as a VK_PACKET key carrying it, which TranslateMessage turns into WM_CHAR.
void KxHeadlessText(const String& text);

// Scripted gestures (screen coordinates, GID_ ids and GF_ flags of WinUserModule.h). The window under the
// first step's location is sent WM_GESTURENOTIFY, then WM_GESTURE is posted for the begin of the sequence,
// for each step and for the end of the sequence; a gesture the window's configuration blocks is left out.
struct KxHeadlessGestureStep {
  DWORD id;
  DWORD flags;
  POINT location;
  std::uint64_t arguments;
};
void KxHeadlessGesture(const std::vector<KxHeadlessGestureStep>& steps);
// A pan from (x, y): a begin step there, a step for each move (offsets from the previous location), an
// inertia step for each inertia move, and an end step where the last one left off.
void KxHeadlessPan(int x, int y, const std::vector<POINT>& moves, const std::vector<POINT>& inertia = {});

// The number of MessageBeep calls the process made so far.
int KxHeadlessMessageBeepCount();

// A scripted window-manager action: the activation goes to the window, or (none) to another
// application, as when the user switches to it.
void KxHeadlessActivate(HWND hwnd);

// ---------------------------------------------------------------------------------------------------
// Running the queue
// Handles everything the calling thread's queue holds now (sent and posted messages, input, paints and
// due timers), with TranslateMessage and DispatchMessage; returns the number of messages dispatched.
// Stops at WM_QUIT, which it leaves in the queue.
int KxHeadlessProcessMessages();
// Called by the window layer's own loops (popup menus, drag detection) when they would wait for input:
// a test sets it to feed the next step of its script. Empty: they wait.
void KxHeadlessSetIdleHandler(std::function<void()> handler);

// ---------------------------------------------------------------------------------------------------
// Unattended runs
// Whether the headless back end is the one in force (it is chosen once, on first use).
bool KxHeadlessInForce();
// What is told when a box is answered for nobody: its caption, its text and the answer (a button id for
// MessageBox, a modal result for the forms library's message dialogs).
using KxUnattendedAnswerProc = std::function<void(const String& caption, const String& text, int answer)>;
// With a bound (milliseconds; 0 switches it off) and the headless back end in force, a message box that
// is still open after the bound is answered with its default button and the answer is told to Answered.
void KxHeadlessSetUnattendedBound(UINT ms, KxUnattendedAnswerProc answered);
// The bound in force: 0 unless one is set and the headless back end is in force.
UINT KxHeadlessUnattendedBound();
// Tells the procedure set with the bound (nothing without one).
void KxHeadlessTellUnattendedAnswer(const String& caption, const String& text, int answer);
