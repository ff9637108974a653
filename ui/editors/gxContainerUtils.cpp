// The container unit's free routines.
#include "ui/editors/gxContainerUtils.h"

#include "platform/forms/Messages.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxContainerPopup.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

// GetContainerBorderWidth indexes this table with a look-and-feel kind, so the entries must stay
// in the order of that enumeration and the kind passed must lie between 0 and 3.
const TgxContainerBorderStyle gxContainerBorderStyleByKind[4] = {cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11};
bool FInternalWindowsEnabling = false;

namespace {

// Serves both as the thickness of the shadow and as its offset from the border's corner, in the
// painted shadow and in the window region alike.
constexpr Integer kShadowWidth = 3;

bool IsChildWindow(HWND AWnd) {
  return (GetWindowLongW(AWnd, GWL_STYLE) & WS_CHILD) != 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Geometry and borders

TRect GetControlRect(TControl* AControl) {
  return TRect{0, 0, AControl->Width(), AControl->Height()};
}

// Grows R outward on the sides present in AEdges. With a width of 2 and the edges left and top,
// {10, 10, 50, 30} becomes {8, 8, 50, 30}.
void ExtendRectByBorders(TRect& R, Integer ABorderWidth, const TgxBorders& AEdges) {
  if (AEdges.Contains(bLeft)) R.Left -= ABorderWidth;
  if (AEdges.Contains(bTop)) R.Top -= ABorderWidth;
  if (AEdges.Contains(bRight)) R.Right += ABorderWidth;
  if (AEdges.Contains(bBottom)) R.Bottom += ABorderWidth;
}

// The counterpart of ExtendRectByBorders: it pulls R inward on the sides that are absent from
// AEdges. With a width of 2 and the edges left and top, {10, 10, 50, 30} becomes {10, 10, 48, 28}.
void InflateRectByBorders(TRect& R, Integer ABorderWidth, const TgxBorders& AEdges) {
  if (!AEdges.Contains(bLeft)) R.Left += ABorderWidth;
  if (!AEdges.Contains(bTop)) R.Top += ABorderWidth;
  if (!AEdges.Contains(bRight)) R.Right -= ABorderWidth;
  if (!AEdges.Contains(bBottom)) R.Bottom -= ABorderWidth;
}

// The width comes from the standard painter whatever look-and-feel the caller uses; without a
// manager or a painter it is 0.
Integer GetContainerBorderWidth(TgxContainerBorderStyle ABorderStyle) {
  TgxLookAndFeelPaintersManager* Manager = gxLookAndFeelPaintersManager();
  TgxCustomLookAndFeelPainter* Painter = Manager ? Manager->GetPainter(lfsStandard) : nullptr;
  return Painter ? Painter->GetContainerBorderWidth(ABorderStyle) : 0;
}

Integer GetContainerBorderWidth(TgxLookAndFeelKind ALookAndFeelKind) {
  return GetContainerBorderWidth(gxContainerBorderStyleByKind[ALookAndFeelKind]);
}

TColor GetContainerBorderColor(bool AIsHighlight, bool AIsOffice11Style) {
  if (!AIsHighlight) return clBtnShadow;
  return AIsOffice11Style ? kxOffice11SelectedBorderColor : clHighlight;
}

void DrawContainerShadow(TgxCanvas* ACanvas, const TRect& R) {
  // The right band runs down through the corner and the bottom band stops at R.Right, so the two
  // never overlap. For R = {0, 0, 100, 20} they are {3, 20, 100, 23} and {100, 3, 103, 23}.
  const TRect Bands[] = {{R.Left + kShadowWidth, R.Bottom, R.Right, R.Bottom + kShadowWidth},
                         {R.Right, R.Top + kShadowWidth, R.Right + kShadowWidth, R.Bottom + kShadowWidth}};
  for (const TRect& Band : Bands) {
    ACanvas->FillRect(Band, gxContainerShadowColor);
    // Taking the band out of the clip keeps later painting on this canvas from covering the
    // shadow. The clip is still narrowed when the routine returns.
    ACanvas->ExcludeClipRect(Band);
  }
}

TRect DrawContainerShadowAround(TgxCanvas* ACanvas, const TRect& ABorderRect, Integer AWidth,
                                const TgxBorders& AEdges, bool AShadow) {
  TRect R = ABorderRect;
  R.Left -= AWidth;
  R.Top -= AWidth;
  // Right and bottom grow before the shadow is drawn if they have an edge, so that the shadow
  // touches the visible border; a side without one is added afterwards. The result is thus
  // ABorderRect grown by AWidth on all four sides. For {10, 10, 50, 30}, a width of 2 and no right
  // edge, the shadow goes round {8, 8, 50, 32} and the result is {8, 8, 52, 32}.
  if (AEdges.Contains(bRight)) R.Right += AWidth;
  if (AEdges.Contains(bBottom)) R.Bottom += AWidth;
  if (AShadow) DrawContainerShadow(ACanvas, R);
  if (!AEdges.Contains(bRight)) R.Right += AWidth;
  if (!AEdges.Contains(bBottom)) R.Bottom += AWidth;
  return R;
}

void InternalFillRect(TgxCanvas* ACanvas, const TRect& AOuterRect, const TRect& AInternalRect,
                      TColor AColor) {
  if (AOuterRect.IsEmpty() || AOuterRect == AInternalRect) return;
  // An empty inner rectangle means there is no hole, so the whole outer one is filled instead of
  // being cut into bands.
  if (AInternalRect.IsEmpty()) {
    ACanvas->FillRect(AOuterRect, AColor);
    return;
  }
  ForEachFrameBand(AOuterRect, AInternalRect, [&](const TRect& Band) { ACanvas->FillRect(Band, AColor); });
}

void InternalInvalidate(HWND AWnd, const TRect& AOuterRect, const TRect& AInternalRect, bool AEraseBackground,
                        bool ARecalcNonClientArea) {
  // RDW_UPDATENOW is not among the flags, so the areas are marked and the painting itself comes
  // with a later paint message.
  UINT Flags = RDW_INVALIDATE;
  if (AEraseBackground) Flags |= RDW_ERASE;
  if (ARecalcNonClientArea) Flags |= RDW_FRAME;
  auto Invalidate = [&](const TRect& R) {
    RECT Rc = R;
    RedrawWindow(AWnd, &Rc, nullptr, Flags);
  };
  if (AInternalRect.IsEmpty())
    Invalidate(AOuterRect);
  else
    ForEachFrameBand(AOuterRect, AInternalRect, Invalidate);
}

bool AreVisualStylesMustBeUsed(bool ANativeStyle, TkxThemedObjectType AThemedObjectType) {
  return ANativeStyle && OpenTheme(AThemedObjectType) != nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Window regions

void SetWindowRegion(TWinControl* AControl, const TRect& R, TgxRegionOperation AOperation, bool ARedraw) {
  SetWindowRegion(AControl->Handle(), CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom), AOperation, ARedraw);
}

void SetWindowRegion(TWinControl* AControl, const TgxContainerInnerControlBounds& ABounds) {
  // Empty bounds pass a null region, and the rectangle is then not read.
  if (ABounds.IsEmpty)
    SetWindowRegion(AControl->Handle(), nullptr, true);
  else
    SetWindowRegion(AControl, ABounds.Rect, roSet, true);
}

HRGN GetWindowShadowRegion(HWND /*AWnd*/, const TRect& AShadowBounds, const TRect& AShadowBoundsExtent,
                           bool AShadow, bool ANoShadow, const TRect& AExcludeRect) {
  // Null stands for no shadow region. Otherwise the caller receives a new region handle and is
  // responsible for it.
  if (!AShadow || ANoShadow) return nullptr;
  const TRect& B = AShadowBounds;
  HRGN Result = CreateRectRgn(B.Left, B.Top, B.Right, B.Bottom);
  const TRect& E = AShadowBoundsExtent;
  // The second rectangle is the bounds moved 3 right and 3 down, with each side pulled in by its
  // extent. Bounds {0, 0, 100, 20} with a zero extent give {3, 3, 103, 23}; a left extent of 10
  // would start it at 13.
  HRGN Shadow = CreateRectRgn(B.Left + kShadowWidth + E.Left, B.Top + kShadowWidth + E.Top,
                              B.Right + kShadowWidth - E.Right, B.Bottom + kShadowWidth - E.Bottom);
  CombineRgn(Result, Result, Shadow, RGN_OR);
  DeleteObject(Shadow);
  // Cutting out comes after the union, so the excluded rectangle is removed from the body and from
  // the shadow.
  if (!AExcludeRect.IsEmpty()) {
    HRGN Excluded =
        CreateRectRgn(AExcludeRect.Left, AExcludeRect.Top, AExcludeRect.Right, AExcludeRect.Bottom);
    CombineRgn(Result, Result, Excluded, RGN_DIFF);
    DeleteObject(Excluded);
  }
  return Result;
}

void SetWindowShadowRegion(HWND AWnd, const TRect& AShadowBounds, const TRect& AShadowBoundsExtent,
                           bool AShadow, bool ANoShadow, const TRect& AExcludeRect) {
  SetWindowRegion(
      AWnd, GetWindowShadowRegion(AWnd, AShadowBounds, AShadowBoundsExtent, AShadow, ANoShadow, AExcludeRect),
      true);
}

// ---------------------------------------------------------------------------------------------------
// Window relations and activity

bool HasNativeHandle(TWinControl* AControl, HWND AWnd, bool ACheckChildren) {
  // The handle is asked for only once the control has a window, so this test does not itself
  // request one for a control without it.
  if (!AControl || !AControl->HandleAllocated() || !AWnd) return false;
  HWND Own = AControl->Handle();
  return AWnd == Own || (ACheckChildren && IsRelatedWindow(Own, AWnd));
}

bool HasHandle(TWinControl* AControl, HWND AWnd) {
  return HasNativeHandle(AControl, AWnd, false);
}

bool IsRelatedWindow(HWND AParentWnd, HWND AWnd) {
  // A window does not count as related to itself; HasNativeHandle therefore tests equality
  // separately.
  if (!AParentWnd || !AWnd || AParentWnd == AWnd) return false;
  // Each step climbs from a popup to its owner; the bound stops a chain of owners that loops.
  for (Integer Step = 0; AWnd && Step < 64; ++Step) {
    // Equality can hold only after a climb, when the popup's owner control is AParentWnd itself.
    if (AWnd == AParentWnd || IsChild(AParentWnd, AWnd)) return true;
    // The popup is looked up from the root window, so a control nested deep inside a popup still
    // leads to the popup's owner. A root that is not a popup window ends the search.
    auto* Popup = dynamic_cast<TgxCustomPopupWindow*>(FindControl(GetAncestor(AWnd, GA_ROOT)));
    TWinControl* Owner = Popup ? Popup->OwnerControl() : nullptr;
    if (!Owner || !Owner->HandleAllocated()) return false;
    AWnd = Owner->Handle();
  }
  return false;
}

bool IsRelatedWindow(TWinControl* AControl, HWND AWnd) {
  return AControl && AControl->HandleAllocated() && IsRelatedWindow(AControl->Handle(), AWnd);
}

bool CheckParentsNativeHandle(TWinControl* AControl, HWND AWnd) {
  TCustomForm* Form = AControl ? GetParentForm(AControl) : nullptr;
  if (!Form) return false;
  if (HasNativeHandle(Form, AWnd, true)) return true;
  // A form without a parent control whose window is nevertheless a child sits inside a native
  // window. For that case the test widens to the root window and everything below it.
  if (Form->Parent() || !Form->HandleAllocated() || !IsChildWindow(Form->Handle())) return false;
  HWND Top = GetAncestor(Form->Handle(), GA_ROOT);
  return Top && (AWnd == Top || IsChild(Top, AWnd));
}

HWND FindFirstNonChildParentWindow(HWND AWnd) {
  // GetParent gives the owner for a window that is not a child, so the style is checked before
  // each step to keep the walk from passing on to an owner.
  while (AWnd && IsChildWindow(AWnd))
    AWnd = GetParent(AWnd);
  return AWnd;
}

HWND GetPopupOwnerControl(HWND AWnd) {
  for (HWND Wnd = AWnd; Wnd; Wnd = GetParent(Wnd))
    if (auto* Popup = dynamic_cast<TgxCustomPopupWindow*>(FindControl(Wnd))) {
      TWinControl* Owner = Popup->OwnerControl();
      // The nearest popup decides: if its owner has no window, AWnd itself is returned and the
      // search goes no further up.
      return Owner && Owner->HandleAllocated() ? Owner->Handle() : AWnd;
    }
  return AWnd;
}

bool IsFormActive(TCustomForm* AForm) {
  if (!AForm || !AForm->HandleAllocated()) return false;
  HWND Active = GetActiveWindow();
  if (AForm->Handle() == Active) return true;
  // The forms library has no multiple-document windows, so an MDI child is never the active child.
  if (AForm->FormStyle() == fsMDIChild) return false;
  // The active window is a top-level one, so a form embedded as a child counts as active when its
  // first non-child ancestor is that window.
  return FindFirstNonChildParentWindow(AForm->Handle()) == Active;
}

// Double-click messages count too, because the second press of a double click arrives as one of
// them in place of a button-down message.
bool IsMouseDownMessage(UINT AMsg) {
  switch (AMsg) {
  case WM_NCLBUTTONDOWN:
  case WM_NCLBUTTONDBLCLK:
  case WM_NCRBUTTONDOWN:
  case WM_NCRBUTTONDBLCLK:
  case WM_NCMBUTTONDOWN:
  case WM_NCMBUTTONDBLCLK:
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDOWN:
  case WM_MBUTTONDBLCLK:
    return true;
  default:
    return false;
  }
}

TgxMouseButton ButtonTogxButton(TMouseButton AButton) {
  switch (AButton) {
  case mbLeft:
    return gxmbLeft;
  case mbRight:
    return gxmbRight;
  case mbMiddle:
    return gxmbMiddle;
  default:
    return gxmbNone;
  }
}

void LockCMActivateMessages(bool ALock) {
  TkxMessagesController* Controller = kxMessagesController();
  if (!Controller) return;
  if (ALock)
    Controller->LockMessages({CM_ACTIVATE, CM_DEACTIVATE});
  else
    Controller->UnlockMessages({CM_ACTIVATE, CM_DEACTIVATE});
}

void DisableWindow(std::vector<HWND>* AWindowList, HWND AWnd) {
  // A window that is already disabled is not recorded, so EnableWindows does not enable one that
  // something else had disabled.
  if (!AWindowList || !IsWindowEnabled(AWnd)) return;
  AWindowList->push_back(AWnd);
  EnableWindow(AWnd, FALSE);
}

void EnableWindows(std::vector<HWND>* AWindowList) {
  if (!AWindowList) return;
  for (HWND Wnd : *AWindowList)
    if (IsWindow(Wnd)) EnableWindow(Wnd, TRUE);
}

bool IsInternalWindowsDisabling() {
  return FInternalWindowsEnabling;
}

void CloseRelatedPopups(HWND AWnd) {
  if (TgxPopupVisibleController* Controller = gxPopupVisibleController()) Controller->CloseRelated(AWnd);
}

void CloseUnrelatedPopups(HWND AWnd) {
  if (TgxPopupVisibleController* Controller = gxPopupVisibleController()) Controller->CloseUnRelated(AWnd);
}

// ---------------------------------------------------------------------------------------------------
// Size grip

TRect GetSizeGripRect(TgxContainer* AContainer) {
  IgxControlScrollBar* HBar = AContainer ? AContainer->HScrollBar() : nullptr;
  IgxControlScrollBar* VBar = AContainer ? AContainer->VScrollBar() : nullptr;
  TWinControl* Inner = AContainer ? AContainer->InnerControl() : nullptr;
  // There is a grip only where both scroll bars are visible; every other case gives the empty
  // rectangle, which gxFillSizeGrip ignores.
  if (!HBar || !VBar || !HBar->GetVisible() || !VBar->GetVisible() || !Inner || !Inner->HandleAllocated() ||
      !AContainer->HandleAllocated())
    return TRect{};
  // The corner is converted from the container's client area to the screen and then to the inner
  // control's window rectangle, the origin GetWindowDC uses in gxFillSizeGrip. A corner at screen
  // (300, 220) and an inner window at (100, 50) give left 200 and top 170.
  POINT Corner{VBar->GetLeft(), HBar->GetTop()};
  ClientToScreen(AContainer->Handle(), &Corner);
  RECT Window{};
  GetWindowRect(Inner->Handle(), &Window);
  const Integer Left = Corner.x - Window.left;
  const Integer Top = Corner.y - Window.top;
  return TRect{Left, Top, Left + VBar->GetWidth(), Top + HBar->GetHeight()};
}

TRect GetSizeGripRect(IgxContainerInnerControl* AContainer) {
  return AContainer ? GetSizeGripRect(AContainer->ControlContainer()) : TRect{};
}

void gxFillSizeGrip(TgxContainer* AContainer, const TRect& R) {
  if (R.IsEmpty() || !AContainer || !AContainer->InnerControl() ||
      !AContainer->InnerControl()->HandleAllocated())
    return;
  TgxCustomLookAndFeelPainter* Painter = AContainer->LookAndFeelPainter();
  if (!Painter) return;
  HWND Wnd = AContainer->InnerControl()->Handle();
  // The window DC is needed because the grip can lie outside the client area, which an ordinary
  // client DC cannot reach.
  HDC DC = GetWindowDC(Wnd);
  RECT Rc = R;
  FillRect(DC, &Rc, GetSolidBrush(Painter->DefaultSizeGripAreaColor()));
  ReleaseDC(Wnd, DC);
}

void gxFillSizeGrip(TgxContainer* AContainer) {
  gxFillSizeGrip(AContainer, GetSizeGripRect(AContainer));
}

// ---------------------------------------------------------------------------------------------------
// Strings

bool InternalCompareString(const String& S1, const String& S2, bool ACaseSensitive) {
  return ACaseSensitive ? S1 == S2 : AnsiSameText(S1, S2);
}
