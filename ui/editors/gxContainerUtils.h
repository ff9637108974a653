// The container unit's free routines: border geometry and colours, the container shadow, frame filling
// and invalidation, window relations and activity, popup closing, window enabling, the size grip of the
// layer's scroll bars and string comparison. The window regions, the hint test and the scroll-bar
// information are the foundation's (ui/foundation/gxContainerRoutines.h); the overloads here for
// controls stand on them.
#pragma once

#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "ui/editors/gxContainer.h"
#include "ui/foundation/gxContainerRoutines.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPainters.h"

// An inner window that can show the size grip: the window and the container that owns it.
class IgxContainerInnerControl {
 public:
  virtual ~IgxContainerInnerControl() = default;
  virtual TWinControl* Control() = 0;
  virtual TgxContainer* ControlContainer() = 0;
};

// ---------------------------------------------------------------------------------------------------
// Unit values

constexpr TColor gxContainerShadowColor = clBtnShadow;
// The border style each look-and-feel kind draws with.
extern const TgxContainerBorderStyle gxContainerBorderStyleByKind[4];
// True while a popup window enables or disables its own window.
extern bool FInternalWindowsEnabling;

// ---------------------------------------------------------------------------------------------------
// Geometry and borders

// (0, 0, Width, Height).
TRect GetControlRect(TControl* AControl);
// Moves each side named in AEdges outwards by the width.
void ExtendRectByBorders(TRect& R, Integer ABorderWidth, const TgxBorders& AEdges);
// Moves each side not named in AEdges inwards by the width.
void InflateRectByBorders(TRect& R, Integer ABorderWidth, const TgxBorders& AEdges);
// The Standard painter's border width of the style (0 without a painters manager).
Integer GetContainerBorderWidth(TgxContainerBorderStyle ABorderStyle);
Integer GetContainerBorderWidth(TgxLookAndFeelKind ALookAndFeelKind);
TColor GetContainerBorderColor(bool AIsHighlight, bool AIsOffice11Style);
// Two 3-pixel bands below and right of R in gxContainerShadowColor, each excluded from the clip after
// it is filled.
void DrawContainerShadow(TgxCanvas* ACanvas, const TRect& R);
// The rectangle of a border AWidth wide around ABorderRect, after drawing the shadow beside it when
// AShadow: the shadow starts at the border's outer right and bottom only on the sides AEdges has.
TRect DrawContainerShadowAround(TgxCanvas* ACanvas, const TRect& ABorderRect, Integer AWidth,
                                const TgxBorders& AEdges, bool AShadow);
// The four bands of the frame between the rectangles: left and right at full outer height, top and
// bottom between them.
template <class F> void ForEachFrameBand(const TRect& AOuter, const TRect& AInner, F AProc) {
  AProc(TRect{AOuter.Left, AOuter.Top, AInner.Left, AOuter.Bottom});
  AProc(TRect{AInner.Left, AOuter.Top, AInner.Right, AInner.Top});
  AProc(TRect{AInner.Right, AOuter.Top, AOuter.Right, AOuter.Bottom});
  AProc(TRect{AInner.Left, AInner.Bottom, AInner.Right, AOuter.Bottom});
}
// Fills the frame between the two rectangles (all of the outer one when the inner one is empty).
void InternalFillRect(TgxCanvas* ACanvas, const TRect& AOuterRect, const TRect& AInternalRect, TColor AColor);
// Invalidates the same frame of the window.
void InternalInvalidate(HWND AWnd, const TRect& AOuterRect, const TRect& AInternalRect, bool AEraseBackground,
                        bool ARecalcNonClientArea = false);
// ANativeStyle, and the theme of the object type opens.
bool AreVisualStylesMustBeUsed(bool ANativeStyle, TkxThemedObjectType AThemedObjectType);

// ---------------------------------------------------------------------------------------------------
// Window regions (the window forms are the foundation's)

void SetWindowRegion(TWinControl* AControl, const TRect& R, TgxRegionOperation AOperation,
                     bool ARedraw = true);
// Empty bounds remove the region; else the rectangle of the bounds becomes the region.
void SetWindowRegion(TWinControl* AControl, const TgxContainerInnerControlBounds& ABounds);
// None unless AShadow and not ANoShadow; else the bounds, the bounds moved by (3, 3) and reduced by the
// extent, less AExcludeRect when it is not empty. The caller owns the region.
HRGN GetWindowShadowRegion(HWND AWnd, const TRect& AShadowBounds, const TRect& AShadowBoundsExtent,
                           bool AShadow, bool ANoShadow, const TRect& AExcludeRect);
void SetWindowShadowRegion(HWND AWnd, const TRect& AShadowBounds, const TRect& AShadowBoundsExtent,
                           bool AShadow, bool ANoShadow, const TRect& AExcludeRect);

// ---------------------------------------------------------------------------------------------------
// Window relations and activity

// The control has a window and AWnd is it (or, when asked, a window related to it).
bool HasNativeHandle(TWinControl* AControl, HWND AWnd, bool ACheckChildren = false);
bool HasHandle(TWinControl* AControl, HWND AWnd);
// AWnd is the parent or inside it; a window inside a popup counts as part of the popup's owner.
bool IsRelatedWindow(HWND AParentWnd, HWND AWnd);
bool IsRelatedWindow(TWinControl* AControl, HWND AWnd);
bool CheckParentsNativeHandle(TWinControl* AControl, HWND AWnd);
// The first window from AWnd up that is not a child window; none when there is none.
HWND FindFirstNonChildParentWindow(HWND AWnd);
// For a window inside a popup window: the window of the popup's owner control (AWnd when that owner has
// none); else AWnd.
HWND GetPopupOwnerControl(HWND AWnd);
bool IsFormActive(TCustomForm* AForm);
bool IsMouseDownMessage(UINT AMsg);
TgxMouseButton ButtonTogxButton(TMouseButton AButton);
// Locks or unlocks the form activation notifications in the foundation's message controller.
void LockCMActivateMessages(bool ALock);
// Disables an enabled window and lists it.
void DisableWindow(std::vector<HWND>* AWindowList, HWND AWnd);
// Enables every listed handle that is still a window; none is ignored.
void EnableWindows(std::vector<HWND>* AWindowList);
bool IsInternalWindowsDisabling();
// The open popups related to AWnd, newest first, down to the oldest related one.
void CloseRelatedPopups(HWND AWnd);
// Every open popup that is not related to AWnd (nor captures the focus of an inactive form).
void CloseUnrelatedPopups(HWND AWnd);

// ---------------------------------------------------------------------------------------------------
// Size grip

// With both of the layer's scroll bars visible: the corner between them, relative to the inner window's
// window rectangle; else the empty rectangle.
TRect GetSizeGripRect(TgxContainer* AContainer);
TRect GetSizeGripRect(IgxContainerInnerControl* AContainer);
// Fills R in the inner window's window DC with the painter's size-grip area colour; an empty R does
// nothing.
void gxFillSizeGrip(TgxContainer* AContainer, const TRect& R);
void gxFillSizeGrip(TgxContainer* AContainer);

// ---------------------------------------------------------------------------------------------------
// Strings

// Case-sensitive: the locale-aware comparison; otherwise the locale upper-cased strings.
bool InternalCompareString(const String& S1, const String& S2, bool ACaseSensitive);
