// Window, painting and menu routines of the base-control unit: window geometry and window-tree queries,
// painting on composited windows and buffered painting, key and shift-state conversions, the drag-gesture
// detector, the system menu of custom-drawn form frames, and popup-menu routines that treat a platform
// popup menu and any component implementing IgxPopupMenu alike. They hold no state of their own.
//
// The window-procedure chains and the design controller are in gxControlsWindowProc.h.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"

enum TgxDragDetect { ddNone, ddDrag, ddCancel };
enum TgxSystemMenuType { smSystem, smChild, smDialog };
enum TgxNumberType { ntInteger, ntFloat, ntExponent };
enum TkxSetOperation { soSet, soAdd, soSubtract };
enum TkxWindowStyleIndex { wsiStyle, wsiExStyle };

// A menu that shows itself at a screen point and tests short-cut keys (the bar manager's menus).
class IgxPopupMenu {
 public:
  virtual ~IgxPopupMenu() = default;
  virtual bool IsShortCutKey(TWMKey& Message) = 0;
  virtual void Popup(Integer X, Integer Y) = 0;
};

// A menu dropped from a button-like owner: the point, the owner's bounds and the alignment.
class IgxPopupMenu2 {
 public:
  virtual ~IgxPopupMenu2() = default;
  virtual void PopupEx(Integer X, Integer Y, const TRect& AOwnerBounds, TPopupAlignment AAlignment) = 0;
};

// A floating form of the docking that floats for another form (the form owning its dock site).
class IkxFloatForm {
 public:
  virtual ~IkxFloatForm() = default;
  // None when the float form has no dock site or the site is being destroyed.
  virtual TCustomForm* GetParentForm() = 0;
};

// An entry a navigation client offers another control to show: its id, text and image.
class IkxNavigationItem {
 public:
  virtual ~IkxNavigationItem() = default;
  virtual Integer GetID() = 0;
  virtual String GetText() = 0;
  virtual Integer GetImageIndex() = 0;
};

// Told by a navigation client when its items or its selected item change.
class IkxNavigationClientListener {
 public:
  virtual ~IkxNavigationClientListener() = default;
  virtual void ItemsChanged() = 0;
  virtual void SelectionChanged() = 0;
};

// A control whose entries another control shows and selects: the items in order, the selected one, and
// the listeners it tells of changes.
class IkxNavigationClient {
 public:
  virtual ~IkxNavigationClient() = default;
  virtual std::vector<IkxNavigationItem*> GetNavigationItems() = 0;
  virtual IkxNavigationItem* GetSelectedItem() = 0;
  virtual void SetSelectedItem(IkxNavigationItem* Value) = 0;
  virtual void AddNavigationClientListener(IkxNavigationClientListener* AListener) = 0;
  virtual void RemoveNavigationClientListener(IkxNavigationClientListener* AListener) = 0;
};

// ---------------------------------------------------------------------------------------------------
// Windows and geometry (the empty rectangle is (0, 0, 0, 0))

// The window rectangle in screen coordinates; empty when the call fails or the control has no handle.
TRect gxGetWindowRect(HWND AHandle);
TRect gxGetWindowRect(TWinControl* AControl);
// The window rectangle moved to the origin: (0, 0, width, height).
TRect gxGetWindowBounds(HWND AHandle);
TRect gxGetWindowBounds(TWinControl* AControl);
// The client rectangle, empty on failure.
TRect gxGetClientRect(HWND AHandle);
// The client origin in screen coordinates minus the window rectangle's top-left.
TPoint gxGetClientOffset(HWND AHandle);
TPoint gxClientToScreen(HWND AHandle, const TPoint& P);
TPoint gxClientToParent(TControl* AControl, const TPoint& P, TWinControl* AParent);
// With AClient the client areas are mapped; without, the window rectangles' top-left corners.
TPoint kxMapWindowPoint(HWND AFrom, HWND ATo, const TPoint& P, bool AClient = true);
TRect kxMapWindowRect(HWND AFrom, HWND ATo, const TRect& R, bool AClient = true);
// At most 1023 characters.
String gxGetWindowText(HWND AHandle);
// The deepest visible window under the screen point.
HWND gxWindowFromPoint(const TPoint& P);
void kxSetZOrder(HWND AHandle, HWND AWndInsertAfter, bool AActivate = false, UINT AFlags = 0);
void kxSetWindowStyle(HWND AHandle, LONG_PTR AValue, TkxSetOperation AOperation = soSet,
                      TkxWindowStyleIndex AIndex = wsiStyle);
// Replaces the window procedure and returns the previous one.
WNDPROC kxSetWindowProc(HWND AHandle, WNDPROC AProc);
void kxRecalculateNonClientPart(HWND AHandle, bool AUpdate = false);
void gxInvalidateRect(HWND AHandle, const TRect& ARect, bool AEraseBackground);
void gxInvalidateRect(HWND AHandle, bool AEraseBackground);
void gxInvalidateRect(TWinControl* AControl, const TRect& ARect, bool AEraseBackground);
void gxRedrawWindow(HWND AHandle, UINT AFlags);
void gxRedrawWindow(HWND AHandle, const TRect& ARect, bool AEraseBackground = true, bool ARedrawNC = false);
// Sends WM_NCPAINT with a region of ARect.
void gxRedrawNCRect(HWND AHandle, const TRect& ARect);
// Posts (postponed) or performs CM_RECREATEWND when the control has a handle.
void gxRecreateControlWnd(TWinControl* AControl, bool APostponed = false);
bool CanAllocateHandle(TWinControl* AControl);
bool IsChildClassWindow(HWND AWnd);
bool IsChildEx(HWND AParent, HWND AWnd);
bool IsOwner(HWND AOwnerWnd, HWND AWnd);
bool IsWindowEnabledEx(HWND AWnd);
bool IsControlVisible(TWinControl* AControl);
bool IsMDIChild(TCustomForm* AForm);
bool IsMDIForm(TCustomForm* AForm);
// The platform control of the window or of its nearest ancestor window.
TWinControl* gxFindVCLControl(HWND AWnd);
TWinControl* kxFindParentControl(HWND AHandle);
// The first owned component of the class, or none.
TComponent* gxFindComponent(TComponent* AParent, TClass AClass);
bool gxIsParentFocused(HWND AParent);
TCustomForm* kxGetParentForm(HWND AHandle);
// The control's parent form; for a floating form of the docking, the form that it floats for.
TCustomForm* kxGetParentFormForDocking(TControl* AControl);
TCustomForm* kxGetScreenActiveForm();
// Performs AMsg on the control and each parent, stopping before the first form.
void kxPerformMessageByQueue(TControl* AControl, UINT AMsg);
TRect GetDesktopWorkArea(const TPoint& P);
TRect GetMonitorWorkArea(HMONITOR AMonitor);
// Moves ABounds into the work area of the monitor nearest to P; left and top win.
void MakeVisibleOnDesktop(TRect& ABounds, const TPoint& P);
// The cursor position, or (-1, -1) when it cannot be read.
TPoint GetMouseCursorPos();
void gxSetCapture(HWND AWnd);
UINT GetDblClickInterval();

// ---------------------------------------------------------------------------------------------------
// Keys and shift states

// The character the key produces with the current keyboard state; 0 unless exactly one.
Char GetCharFromKeyCode(Word AKey);
WPARAM GetMouseKeys();
WPARAM ShiftStateToKeys(const TShiftState& AShift);
bool gxShiftStateMoveOnly(const TShiftState& AShift);
bool gxShiftStateLeftOnly(const TShiftState& AShift, bool ACanIncludeDoubleClick = false);
bool IsCtrlPressed();
bool IsNumericChar(Char C, TgxNumberType AType);
bool IsSysKey(Word AKey);
bool IsTextChar(Char C);
Word TranslateKey(Word AKey);
bool IsPointInDragDetectArea(const TPoint& AMouseDownPos, Integer X, Integer Y);

// Captures the mouse for AWnd and runs a message loop until the mouse leaves the square of twice the drag
// threshold around P (screen coordinates): ddDrag; a button is released: ddNone; Escape: ddCancel.
TgxDragDetect gxDragDetect(HWND AWnd, const TPoint& P);

// ---------------------------------------------------------------------------------------------------
// Painting

// Copies the window's update region into ARegion; true when it is a simple or complex region.
bool kxGetUpdateRgn(TWinControl* AControl, HRGN ARegion);
// A WM_ERASEBKGND whose device context equals its second parameter.
bool gxIsDrawToMemory(const TMessage& Message);
// A WM_PAINT through a memory bitmap the size of the paint rectangle (erase and paint performed on it).
void kxBufferedPaintControl(TWinControl* AControl);
bool kxIsPaintOnGlass(TWinControl* AControl);
void kxDrawWindowOnGlass(HWND AWnd, HDC DC, const TRect& ABounds, bool APaintBlackOpaque = false);
void kxDrawWindowOnGlass(HWND AWnd, bool APaintBlackOpaque = false);
void kxPaintWindowOnGlass(HWND AWnd, bool APaintBlackOpaque = false);
// Dispatches the pending deferred print-client messages (0xB04D) of the control's window at once.
void kxForceProcessBufferedPaintMessages(TWinControl* AControl);
void gxSetLayeredWindowAttributes(HWND AHandle, Integer AAlphaBlendValue);
// Draws AText into ARect of DC through a 32-bit memory buffer with the composited text call of the
// window theme: AFont or DC's font, AColor or (clDefault) DC's text colour, a glow of AGlowSize when
// positive; with ACopyBackground the buffer starts as a copy of ARect of DC, else transparent black.
void kxDrawTextOnGlass(HDC DC, const String& AText, TFont* AFont, const TRect& ARect, TColor AColor,
                       UINT AFormat, Integer AGlowSize, bool ACopyBackground);

// The class library's style services. The forms of this system are drawn with the system's visual
// styles only and no style of the class library can be loaded: the services are available while the
// visual-styles library is loaded, and never report a style of their own enabled.
class TgxStyleServices {
 public:
  bool Available() const;
  // Always false: only the system's style exists.
  bool Enabled() const { return false; }
  // Always the system's style here.
  bool IsSystemStyle() const { return true; }
};
TgxStyleServices& gxStyleServices();
bool gxIsVCLThemesAvailable();
bool gxIsVCLThemesEnabled();

// ---------------------------------------------------------------------------------------------------
// System menu and menus

// The system's own menu template of the type, with the check-or-bitmap style and the window commands'
// bitmaps; none when it cannot be loaded. The caller destroys it.
HMENU gxLoadSysMenu(TgxSystemMenuType AType);
// Enables and grays the window commands as the window's state requires (only with biSystemMenu).
void gxModifySystemMenu(HMENU ASysMenu, HWND AWnd, bool AIsDialog, const TBorderIcons& ABorderIcons,
                        TWindowState AWindowState, bool ALockRedraw = true);
// Replaces the items of ADest by copies of ASource's.
void gxMoveMenuItems(HMENU ASource, HMENU ADest);
// Drops each "&" and keeps the character after it; a final "&" becomes "_" with the flag.
String RemoveAccelChars(const String& AText, bool AAppendTerminatingUnderscore = true);

bool IsPopupMenu(TComponent* AComponent);
bool IsPopupMenuShortCut(TComponent* APopupMenu, TWMKey& Message);
bool ShowPopupMenu(TComponent* ACaller, TComponent* AComponent, Integer X, Integer Y);
bool ShowPopupMenu(TComponent* ACaller, TComponent* AComponent, const TPoint& P);
bool ShowPopupMenu(TComponent* ACaller, TComponent* AComponent, const TRect& AOwnerBounds,
                   TPopupAlignment AAlignment);
Integer GetPopupMenuHeight(TPopupMenu* APopupMenu);

// ---------------------------------------------------------------------------------------------------
// Design-time support

// Tells the root's designer that the component changed: only at design time, only when the component
// (and, for a control, every parent) is neither loading, reading nor being destroyed.
void SetDesignerModified(TComponent* AComponent);
// The design environment's notification that a root was modified; none by default.
using TgxDesignerModifiedProc = std::function<void(TComponent* ARoot)>;
void gxSetDesignerModifiedProc(TgxDesignerModifiedProc AProc);
// The names of the component and its owners, outermost first, joined by "."; nameless owners skipped.
String gxGetFullComponentName(TComponent* AComponent);
