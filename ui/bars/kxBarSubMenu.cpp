// The sub-menu window: placement, size, scrolling, recently used items and the mark, showing and closing.
// The animation thread is in kxBarSubMenuAnimation.cpp.
#include "ui/bars/kxBarSubMenu.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Random.h"
#include "ui/bars/kxBarLiveGuard.h"
#include "ui/bars/kxBarNavigation.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarPainterHelpers.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/foundation/gxControls.h"

namespace {

constexpr UINT_PTR kScrollTimerID = 1;
constexpr UINT_PTR kExpandTimerID = 2; // + 1 when the mark is pressed by the timer

} // namespace

// ---------------------------------------------------------------------------------------------------
// Placement and the animation's choice

TkxBarSubMenuPlaced kxBarPlaceSubMenu(const TkxBarSubMenuPlacement& A, const TRect& WA) {
  TkxBarSubMenuPlaced R;
  Integer L = A.Bounds.Left, T = A.Bounds.Top, W = A.Bounds.Width(), H = A.Bounds.Height();
  const Integer OW = A.OwnerWidth, OH = A.OwnerHeight;
  // Horizontally.
  if (L + W > WA.Right) {
    if (OW != 0) {
      // The owner lies left of the menu: [L - OW, L).
      if (L - OW - WA.Left > WA.Right - L) {
        L = L - OW - W;
        R.FlippedHorizontally = true;
      }
    } else if (OH == 0 && L - W >= WA.Left) {
      L -= W;
      R.FlippedHorizontally = true;
    } else {
      L = WA.Right - W;
    }
  }
  if (L < WA.Left) {
    if (OW == 0) {
      L = WA.Left;
    } else if (A.XDirection == xdLeft && !R.FlippedHorizontally) {
      // Opened leftwards: the owner lies right of the menu, [L + W, L + W + OW).
      if (WA.Right - (L + W + OW) > L + W - WA.Left) {
        L = L + W + OW;
        R.FlippedHorizontally = true;
      }
    }
  }
  if (A.MustFitInWorkAreaWidth) W = std::min(W, WA.Width());
  if (L + W > WA.Right) L = WA.Right - W;
  if (L < WA.Left) L = WA.Left;
  // Vertically.
  if (T + H > WA.Bottom) {
    if (OH != 0) {
      // The owner lies above the menu: [T - OH, T).
      if (T - OH - WA.Top > WA.Bottom - T) {
        T = T - OH - H;
        R.FlippedVertically = true;
      } else {
        H = WA.Bottom - T;
      }
    } else if (OW == 0 && T - H >= WA.Top) {
      T -= H;
      R.FlippedVertically = true;
    } else {
      T = WA.Bottom - H;
    }
  }
  if (T < WA.Top) {
    if (A.YDirection == ydBottom) {
      if (R.FlippedVertically && OH != 0)
        H -= WA.Top - T; // the bottom stays on the owner
      else
        H = std::min(H, WA.Height());
      T = WA.Top;
    } else if (OH != 0) {
      // Opened upwards: the owner lies below the menu, [T + H, T + H + OH).
      if (WA.Bottom - (T + H + OH) > T + H - WA.Top) {
        T = T + H + OH;
        R.FlippedVertically = true;
        H = std::min(H, WA.Bottom - T);
      } else {
        H -= WA.Top - T;
        T = WA.Top;
      }
    } else {
      T = WA.Top;
    }
  }
  R.Bounds = TRect{L, T, L + W, T + H};
  return R;
}

bool kxBarAnimationGrowsLeft(TXDirection ADirection, bool AFlipped) {
  return (ADirection == xdLeft) != AFlipped;
}

bool kxBarAnimationGrowsUp(TYDirection ADirection, bool AFlipped) {
  return (ADirection == ydTop) != AFlipped;
}

TkxBarMenuAnimations kxBarResolveMenuAnimation(TkxBarMenuAnimations AValue) {
  if (AValue != maRandom) return AValue;
  const Integer N = Random(100);
  return N < 33 ? maUnfold : N < 66 ? maSlide : maFade;
}

bool kxBarNeedsAnimationThread(TkxBarMenuAnimations AResolved, bool AHasItems, bool ACustomizing) {
  return AResolved != maNone && AResolved != maFade && AHasItems && !ACustomizing;
}

TColor kxBarNonRecentColor(TColor AButtonFace) {
  const COLORREF C = static_cast<COLORREF>(ColorToRGB(AButtonFace));
  auto Raise = [](Integer V) {
    return static_cast<BYTE>(std::min(V + kxBarNonrecentlyUsedItemsColorDelta, 255));
  };
  return static_cast<TColor>(RGB(Raise(GetRValue(C)), Raise(GetGValue(C)), Raise(GetBValue(C))));
}

// ---------------------------------------------------------------------------------------------------
// The sub-menu window

KX_BEGIN_MESSAGE_MAP(TkxBarSubMenuControl)
KX_MESSAGE(WM_KEYDOWN, WMKeyDown)
KX_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
KX_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
KX_MESSAGE(WM_TIMER, WMTimer)
KX_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize)
KX_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
KX_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KX_MESSAGE(WM_NCPAINT, WMNCPaint)
KX_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown)
KX_MESSAGE(WM_RBUTTONUP, WMRButtonUp)
KX_MESSAGE(WM_PRINT, WMPrint)
KX_END_MESSAGE_MAP(TkxBarSubMenuControl)

void TkxBarSubMenuControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetWidth(0);
  FXDirection = xdRight;
  FYDirection = ydBottom;
}

void TkxBarSubMenuControl::Destroy() {
  TerminateAnimation(false);
  KillExpandMenuTimer();
  StopScrolling();
  FreeLightBrush();
  Inherited::Destroy();
}

void TkxBarSubMenuControl::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle |= WS_EX_TOPMOST;
  Params.WindowClass.style = 0x82B;
  HWND Parent = FParentWnd;
  if (!Parent)
    if (TkxBarManager* M = BarManager())
      if (TCustomForm* F = M->ParentForm(); F && F->HandleAllocated()) Parent = F->Handle();
  Params.WndParent = Parent;
}

void TkxBarSubMenuControl::AssignFont() {
  TFont* F = nullptr;
  if (FParentBar)
    F = FParentBar->Font();
  else if (auto* Popup =
               FItemLinks ? dynamic_cast<TkxBarCustomPopupMenuComponent*>(FItemLinks->LinksOwner()) : nullptr)
    F = Popup->Font();
  else if (TkxBarManager* M = BarManager())
    F = M->Font();
  if (F) Font()->Assign(F);
}

void TkxBarSubMenuControl::CreateWnd() {
  CreateLightBrush();
  AssignFont();
  Inherited::CreateWnd();
  FOnShowLeft = Left();
  FOnShowTop = Top();
  if (!FShowing) return; // a window made for another reason than showing the menu
  SetIsActive(true);
  SetRecentItemCount();
  FTopIndex = -1;
  SetTopIndex(0);
  bool FlippedH = false, FlippedV = false;
  SetSizeAndCheckBounds(TSize{0, 0}, FlippedH, FlippedV);
  if (FOnShow) FOnShow(this);
  if (FShowAnimation) StartAnimation();
  PlaySound(psMenuPopup);
}

void TkxBarSubMenuControl::DestroyWnd() {
  TerminateAnimation(false);
  KillExpandMenuTimer();
  StopScrolling();
  if (auto* Child = dynamic_cast<TkxBarSubMenuControl*>(FChildBar); Child && Child->HandleAllocated())
    Child->DestroyHandle();
  if (!FExpandingMenu) SetIsActive(false);
  DoCloseUp();
  Inherited::DestroyWnd();
  FreeLightBrush();
}

void TkxBarSubMenuControl::DoPopup() {
  if (FOnPopup) FOnPopup(this);
}

void TkxBarSubMenuControl::DoCloseUp() {
  if (FOnCloseUp) FOnCloseUp(this, FCloseUpReason);
}

void TkxBarSubMenuControl::Show() {
  DoPopup();
  TkxBarManager* M = BarManager();
  TCustomkxBarControl* Top = this;
  while (Top->ParentBar())
    Top = Top->ParentBar();
  TkxBarManager* AnimationManager = Top->BarManager() ? Top->BarManager() : M;
  FMenuAnimations = kxBarResolveMenuAnimation(AnimationManager ? AnimationManager->MenuAnimations() : maNone);
  const bool HasItems = FItemLinks && !FItemLinks->CanVisibleItems().empty();
  FShowAnimation = FShowAnimation && kxBarNeedsAnimationThread(FMenuAnimations, HasItems, IsCustomizing());
  DoShow();
}

void TkxBarSubMenuControl::DoShow() {
  POINT P{};
  GetCursorPos(&P);
  FMousePosOnPopup = TPoint{P.x, P.y};
  FShowing = true;
  {
    auto Done = Finally([this] { FShowing = false; });
    HandleNeeded();
  }
  if (!HandleAllocated()) return;
  if (FMenuAnimations == maFade && !FShowAnimation) {
    kxBlendAnimateWindow(Handle(), 150);
  } else {
    UINT Flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (!IsAnimationRunning()) Flags |= SWP_SHOWWINDOW;
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, Flags);
  }
  if (HandleAllocated() && !IsAnimationRunning()) UpdateWindow(Handle());
}

void TkxBarSubMenuControl::Hide() {
  // Only a closing by Hide itself is under way here: the hiding flag HideAll raises stays while the chain
  // above closes this menu's owner, whose close-up comes here.
  if (FDestroying || FInHide) return;
  FInHide = true;
  FHiding = true;
  if (HandleAllocated()) DestroyHandle();
  // A level shown in its parent's window gives the place back.
  TkxBarNavigationController* Nav = kxBarNavigationController();
  if (Nav && FSubItem && FParentBar && FSubItem->Parent() == FParentBar &&
      Nav->UseSingleMenuWindowMode(FSubItem))
    Nav->RestorePreviousSingleMenuLevel(FSubItem, FParentBar->Kind());
  Free();
}

void TkxBarSubMenuControl::StoreAndReduceSize() {
  FStoredSize = TSize{Width(), Height()};
  FSizeStored = true;
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TkxBarSubMenuControl::RestoreSize() {
  if (!FSizeStored) return;
  FSizeStored = false;
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, FStoredSize.cx, FStoredSize.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------------------------------
// Size and place

TRect TkxBarSubMenuControl::GetClientOffset() {
  TkxBarPainter* P = Painter();
  const Integer B = P ? P->SubMenuControlBorderSize() : 0;
  TRect R{B, B, B, B};
  if (Detachable() && P) R.Top += P->SubMenuControlDetachCaptionAreaSize(this);
  return R;
}

TRect TkxBarSubMenuControl::GetItemsRectOffset() {
  TRect R{};
  R.Left = GetBarSize();
  return R;
}

TSize TkxBarSubMenuControl::GetItemsPaneSize() {
  TSize S{0, 0};
  if (!FItemLinks) return S;
  const auto& Visible = FItemLinks->VisibleItems();
  for (size_t I = static_cast<size_t>(std::max(FTopIndex, 0)); I < Visible.size(); ++I) {
    auto* C = dynamic_cast<TkxBarItemControl*>(Visible[I]->Control());
    if (!C) continue;
    S.cx = std::max(S.cx, C->RealWidth());
    S.cy += C->RealHeight() + GetItemControlOffset(Visible[I]);
  }
  if (UpArrowExists()) S.cy += ScrollArrowSize();
  return S;
}

void TkxBarSubMenuControl::DoCalcSize(TSize& ASize) {
  ASize = GetItemsPaneSize();
  if (ASize.cx == 0) ASize.cx = 100;
  if (ASize.cy <= 2) ASize.cy += GetTextSize();
  if (MarkExists()) ASize.cy += FMarkSize;
}

void TkxBarSubMenuControl::CalcSize(TSize& ASize) {
  DoCalcSize(ASize);
  const TRect C = GetClientOffset(), I = GetItemsRectOffset();
  ASize.cx += C.Left + C.Right + I.Left + I.Right;
  ASize.cy += C.Top + C.Bottom + I.Top + I.Bottom;
  ASize.cx = std::max(ASize.cx, FMinWidth);
}

void TkxBarSubMenuControl::CalcBounds(TSize& ASize) {
  SetRecentItemCount();
  if (FItemLinks) {
    const bool Extended = ExtendedView();
    const Integer Most = FItemLinks->MostRecentItemCount();
    const Integer Count = Most >= 0 ? Most : static_cast<Integer>(FItemLinks->CanVisibleItems().size());
    const auto& Visible = FItemLinks->VisibleItems();
    bool PrevNonRecent = Detachable();
    for (size_t I = static_cast<size_t>(std::max(FTopIndex, 0)); I < Visible.size(); ++I) {
      auto* C = dynamic_cast<TkxBarItemControl*>(Visible[I]->Control());
      if (!C) continue;
      C->FNonRecent = Extended && Visible[I]->RecentIndex() >= Count;
      C->FChangeRecentGroup = Extended && C->FNonRecent != PrevNonRecent;
      PrevNonRecent = C->FNonRecent;
    }
  }
  CalcSize(ASize);
}

void TkxBarSubMenuControl::SetSizeAndCheckBounds(TSize ASize, bool& AFlippedHorizontally,
                                                 bool& AFlippedVertically) {
  if (ASize.cx == 0 && ASize.cy == 0) CalcBounds(ASize);
  TkxBarSubMenuPlacement A;
  A.Bounds = TRect{Left(), Top(), Left() + ASize.cx, Top() + ASize.cy};
  if (FPopupAlignment == paRight) A.Bounds = gxRectOffset(A.Bounds, -ASize.cx, 0);
  if (FPopupAlignment == paCenter) A.Bounds = gxRectOffset(A.Bounds, -ASize.cx / 2, 0);
  A.OwnerWidth = FOwnerWidth;
  A.OwnerHeight = FOwnerHeight;
  A.XDirection = FXDirection;
  A.YDirection = FYDirection;
  const TkxBarSubMenuPlaced R = kxBarPlaceSubMenu(A, GetDesktopWorkArea(A.Bounds.TopLeft()));
  AFlippedHorizontally = R.FlippedHorizontally;
  AFlippedVertically = R.FlippedVertically;
  FFlippedHorizontally = R.FlippedHorizontally;
  FFlippedVertically = R.FlippedVertically;
  SetBounds(R.Bounds.Left, R.Bounds.Top, R.Bounds.Width(), R.Bounds.Height());
}

void TkxBarSubMenuControl::WMNCCalcSize(TMessage& Message) {
  if (Message.WParam == 0 && Message.LParam == 0) return;
  auto* R = reinterpret_cast<RECT*>(Message.LParam);
  const TRect O = GetClientOffset();
  R->left += O.Left;
  R->top += O.Top;
  R->right -= O.Right;
  R->bottom -= O.Bottom;
  Message.Result = 0;
}

void TkxBarSubMenuControl::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

Integer TkxBarSubMenuControl::ScrollArrowSize() const {
  TkxBarPainter* P = Painter();
  return P && P->SubMenuControlUseScrollButtons()
             ? P->SubMenuControlGetScrollBandSize(const_cast<TkxBarSubMenuControl*>(this))
             : 0;
}

Integer TkxBarSubMenuControl::GetBarSize() const {
  auto* Owner = FItemLinks ? dynamic_cast<IkxBarSubMenuOwner*>(FItemLinks->LinksOwner()) : nullptr;
  return Owner ? Owner->GetBarSize() : 0;
}

Integer TkxBarSubMenuControl::GetBeginGroupSize() const {
  TkxBarPainter* P = Painter();
  return P ? P->SubMenuControlBeginGroupSize() : 0;
}

TRect TkxBarSubMenuControl::ItemsRect() {
  TRect R = FItemsRect;
  if (MarkExists()) R.Bottom -= FMarkSize;
  return R;
}

void TkxBarSubMenuControl::LayOutFrom(const TRect& AItems) {
  FViewInfo->Clear();
  FTopItemControl = FBottomItemControl = nullptr;
  FVisibleItemsRect = AItems;
  for (TkxBarItemLink* L : FItemLinks->CanVisibleItems())
    if (auto* C = dynamic_cast<TkxBarItemControl*>(L->Control())) C->FBounds = TRect{};
  CalcColumnItemRects(FTopIndex);
  const auto& Visible = FItemLinks->VisibleItems();
  for (size_t I = static_cast<size_t>(std::max(FTopIndex, 0)); I < Visible.size(); ++I) {
    auto* C = dynamic_cast<TkxBarItemControl*>(Visible[I]->Control());
    if (!C) continue;
    if (C->FBounds == TRect{}) break;
    if (!FTopItemControl) FTopItemControl = C;
    FBottomItemControl = C;
    FViewInfo->AddItemControlViewInfo(C);
  }
}

void TkxBarSubMenuControl::CalcControlsPositions() {
  CalcItemsRect();
  FViewInfo->Clear();
  FTopItemControl = FBottomItemControl = nullptr;
  if (!FItemLinks) return;
  TRect Items = FItemsRect;
  if (MarkExists()) Items.Bottom -= FMarkSize;
  if (UpArrowExists()) Items.Top += ScrollArrowSize();
  LayOutFrom(Items);
  if (DownArrowExists() && ScrollArrowSize() > 0) {
    Items.Bottom -= ScrollArrowSize();
    LayOutFrom(Items);
  }
  // Arrows drawn over the first or last row leave those rows out of sight.
  if (ScrollArrowSize() == 0) {
    if (UpArrowExists() && FTopItemControl) FViewInfo->RemoveItemControlViewInfo(FTopItemControl);
    if (DownArrowExists() && FBottomItemControl && FBottomItemControl != FTopItemControl)
      FViewInfo->RemoveItemControlViewInfo(FBottomItemControl);
  }
  for (TkxBarItemLink* L : FItemLinks->CanVisibleItems())
    if (auto* C = dynamic_cast<TkxBarItemControl*>(L->Control())) C->CalcParts();
}

// An item cut by the bottom shows while its top lies above the down arrow's band (with scroll buttons the
// layout already ends at the band).
bool TkxBarSubMenuControl::CanDrawClippedItem(const TRect& R) const {
  TkxBarPainter* P = Painter();
  return P &&
         R.Top < P->SubMenuControlGetScrollBandBounds(const_cast<TkxBarSubMenuControl*>(this), adDown).Top;
}

// ---------------------------------------------------------------------------------------------------
// Scrolling

Integer TkxBarSubMenuControl::MaxVisibleCount() const {
  Integer N = 0;
  if (!FItemLinks) return 0;
  const auto& Visible = FItemLinks->VisibleItems();
  for (size_t I = static_cast<size_t>(std::max(FTopIndex, 0)); I < Visible.size(); ++I)
    if (auto* C = dynamic_cast<TkxBarItemControl*>(Visible[I]->Control()); C && !C->FBounds.IsEmpty()) ++N;
  return N;
}

bool TkxBarSubMenuControl::DownArrowExists() const {
  if (!FItemLinks) return false;
  const Integer Remaining = static_cast<Integer>(FItemLinks->VisibleItems().size()) - std::max(FTopIndex, 0);
  if (MaxVisibleCount() < Remaining) return true;
  return FBottomItemControl && FBottomItemControl->FBounds.Bottom > FVisibleItemsRect.Bottom;
}

void TkxBarSubMenuControl::SetControlVisible(TkxBarItemControl* AItemControl) {
  if (!AItemControl || !AItemControl->ItemLink() || !FItemLinks || !HandleAllocated()) return;
  const Integer Index = AItemControl->ItemLink()->VisibleIndex();
  if (Index < 0) return;
  while (Index < FTopIndex)
    SetTopIndex(FTopIndex - 1);
  for (Integer Guard = 0; Guard < FItemLinks->Count() && !FViewInfo->IsItemControlVisible(AItemControl);
       ++Guard) {
    const Integer Before = FTopIndex;
    SetTopIndex(FTopIndex + 1);
    if (FTopIndex == Before) break;
  }
}

void TkxBarSubMenuControl::SetTopIndex(Integer AValue) {
  const Integer Count = FItemLinks ? static_cast<Integer>(FItemLinks->VisibleItems().size()) : 0;
  AValue = std::max(0, std::min(AValue, std::max(Count - 1, 0)));
  if (AValue == FTopIndex) return;
  FTopIndex = AValue;
  if (HandleAllocated()) {
    CalcControlsPositions();
    Invalidate();
  }
}

Cardinal TkxBarSubMenuControl::GetScrollTime() {
  TkxBarPainter* P = Painter();
  return P && P->SubMenuControlUseScrollButtons() ? kxBarScrollTimeWithButtons : kxBarScrollTimeWithArrows;
}

// The painter's band of each arrow: a button of its own above or below the items, or the first or last
// row of the items' area.
TRect TkxBarSubMenuControl::UpArrowRect() const {
  TkxBarPainter* P = Painter();
  if (!UpArrowExists() || !P) return TRect{};
  return P->SubMenuControlGetScrollBandBounds(const_cast<TkxBarSubMenuControl*>(this), adUp);
}

TRect TkxBarSubMenuControl::DownArrowRect() const {
  TkxBarPainter* P = Painter();
  if (!DownArrowExists() || !P) return TRect{};
  return P->SubMenuControlGetScrollBandBounds(const_cast<TkxBarSubMenuControl*>(this), adDown);
}

void TkxBarSubMenuControl::CheckScrolling(const TPoint& P) {
  const bool OnArrow = UpArrowRect().Contains(P) || DownArrowRect().Contains(P);
  if (!OnArrow) {
    if (IsScrolling()) {
      StopScrolling();
      Invalidate();
    }
    return;
  }
  if (IsScrolling() || P == FLastScrollMousePos || !HandleAllocated()) return;
  FLastScrollMousePos = P;
  SetSelectedControl(nullptr);
  FScrollTimerID = SetTimer(Handle(), kScrollTimerID, GetScrollTime(), nullptr);
}

void TkxBarSubMenuControl::StopScrolling() {
  if (FScrollTimerID && HandleAllocated()) KillTimer(Handle(), kScrollTimerID);
  FScrollTimerID = 0;
  FLastScrollMousePos = gxInvalidPoint;
}

void TkxBarSubMenuControl::DoRepaintBar(bool ARecreate) {
  Inherited::DoRepaintBar(ARecreate);
  if (!HandleAllocated()) return;
  SetRecentItemCount();
  const bool WasVisible = IsWindowVisible(Handle());
  if (Left() != FOnShowLeft || Top() != FOnShowTop) {
    ShowWindow(Handle(), SW_HIDE);
    SetBounds(FOnShowLeft, FOnShowTop, Width(), Height());
  }
  bool FlippedH = false, FlippedV = false;
  SetSizeAndCheckBounds(TSize{0, 0}, FlippedH, FlippedV);
  CalcControlsPositions();
  if (UpArrowExists() && !DownArrowExists()) {
    while (FTopIndex > 0 && !DownArrowExists())
      SetTopIndex(FTopIndex - 1);
    if (DownArrowExists()) SetTopIndex(FTopIndex + 1);
  }
  if (WasVisible && !IsWindowVisible(Handle())) ShowWindow(Handle(), SW_SHOWNA);
  CalcControlsPositions();
  Invalidate();
}

// ---------------------------------------------------------------------------------------------------
// Recently used items and the mark

bool TkxBarSubMenuControl::ExtendedView() const {
  TkxBarManager* M = BarManager();
  return M && M->ShowRecentItemsFirst() && ShowFullMenus;
}

void TkxBarSubMenuControl::SetRecentItemCount() {
  if (!FItemLinks) return;
  TkxBarManager* M = BarManager();
  const bool All = !M || !M->ShowRecentItemsFirst() || ShowFullMenus;
  FItemLinks->SetRecentItemCount(All ? -1 : FItemLinks->MostRecentItemCount());
}

bool TkxBarSubMenuControl::MarkExists() const {
  return FItemLinks && FItemLinks->VisibleItems().size() < FItemLinks->CanVisibleItems().size();
}

TRect TkxBarSubMenuControl::MarkRect() const {
  if (!MarkExists()) return TRect{};
  const TRect C = const_cast<TkxBarSubMenuControl*>(this)->ClientRect();
  return TRect{C.Left + GetBarSize(), C.Bottom - FMarkSize, C.Right, C.Bottom};
}

void TkxBarSubMenuControl::SetMarkState(TkxBarMarkState AValue) {
  TkxBarManager* M = BarManager();
  if (IsCustomizing() || !M || !M->ShowRecentItemsFirst()) return;
  if (AValue == msSelected)
    if (TkxBarItemControl* S = SelectedControl();
        S && S->HasWindow() && HandleAllocated() && IsChild(Handle(), GetFocus()))
      AValue = msNone;
  if (FMarkState != AValue) {
    FMarkState = AValue;
    if (AValue == msPressed) {
      ExpandMenu();
      return;
    }
    if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
  }
  if (!M->ShowFullMenusAfterDelay()) {
    if (AValue == msSelected)
      M->ActivateHint(true, LoadResString(&kxSBAR_EXPAND));
    else
      M->HideHint();
  } else {
    KillExpandMenuTimer();
    if (AValue == msSelected && HandleAllocated()) {
      POINT P{};
      GetCursorPos(&P);
      ::ScreenToClient(Handle(), &P);
      if (MarkRect().Contains(TPoint{P.x, P.y}))
        SetExpandMenuTimer(static_cast<Cardinal>(Application->HintPause()), true);
    }
  }
}

void TkxBarSubMenuControl::SetExpandMenuTimer(Cardinal AElapse, bool APressed) {
  KillExpandMenuTimer();
  if (!HandleAllocated()) return;
  const UINT_PTR Id = kExpandTimerID + (APressed ? 1 : 0);
  if (SetTimer(Handle(), Id, AElapse, nullptr)) FExpandMenuTimer = Id;
}

void TkxBarSubMenuControl::KillExpandMenuTimer() {
  if (FExpandMenuTimer && HandleAllocated()) KillTimer(Handle(), FExpandMenuTimer);
  FExpandMenuTimer = 0;
}

void TkxBarSubMenuControl::DoSetIsActive(bool AValue) {
  Inherited::DoSetIsActive(AValue);
  TkxBarManager* M = BarManager();
  if (AValue && M && M->ShowRecentItemsFirst() && !ShowFullMenus && M->ShowFullMenusAfterDelay())
    SetExpandMenuTimer(kxBarExpandMenuTime, true);
}

void TkxBarSubMenuControl::SetSelectedControl(TkxBarItemControl* AItemControl) {
  Inherited::SetSelectedControl(AItemControl);
  TkxBarManager* M = BarManager();
  if (FMarkState == msNone && M && M->ShowRecentItemsFirst() && !ShowFullMenus &&
      M->ShowFullMenusAfterDelay())
    SetExpandMenuTimer(kxBarExpandMenuTime, false);
  if (AItemControl) SetControlVisible(AItemControl);
}

void TkxBarSubMenuControl::SetAccelSelectedItem(TkxBarItemLink* ALink, bool AMultiple) {
  TkxBarManager* M = BarManager();
  if (ALink && FItemLinks && M && M->GetPaintStyle() != bmsStandard) {
    const auto& Visible = FItemLinks->VisibleItems();
    if (std::find(Visible.begin(), Visible.end(), ALink) == Visible.end()) {
      auto* C = dynamic_cast<TkxBarItemControl*>(ALink->Control());
      if (AMultiple || !C || !C->CanDestroyOnClick()) {
        SetMarkState(msPressed);
        if (!HandleAllocated()) return;
      }
    }
  }
  Inherited::SetAccelSelectedItem(ALink, AMultiple);
}

void TkxBarSubMenuControl::ExpandMenu() {
  if (!MarkExists()) return;
  ShowFullMenus = true;
  FShowAnimation = true;
  FExpandingMenu = true;
  auto Done = Finally([this] { FExpandingMenu = false; });
  if (HandleAllocated()) DestroyHandle();
  SetBounds(FOnShowLeft, FOnShowTop, Width(), Height());
  FMarkState = msNone;
  Show();
}

void TkxBarSubMenuControl::WMTimer(TMessage& Message) {
  const UINT_PTR Id = static_cast<UINT_PTR>(Message.WParam);
  if (Id == kScrollTimerID && FScrollTimerID) {
    POINT P{};
    GetCursorPos(&P);
    ::ScreenToClient(Handle(), &P);
    const TPoint Pt{P.x, P.y};
    if (UpArrowRect().Contains(Pt))
      SetTopIndex(FTopIndex - 1);
    else if (DownArrowRect().Contains(Pt))
      SetTopIndex(FTopIndex + 1);
    else {
      StopScrolling();
      Perform(WM_MOUSEMOVE, 0, MAKELPARAM(P.x, P.y));
    }
    return;
  }
  if (Id == kExpandTimerID || Id == kExpandTimerID + 1) {
    KillExpandMenuTimer();
    if (Id == kExpandTimerID + 1)
      SetMarkState(msPressed);
    else if (!FChildBar)
      SetMarkState(msSelected);
    return;
  }
  InheritedMessage(TkxBarSubMenuControl::StaticClass(), Message);
}

// ---------------------------------------------------------------------------------------------------
// Input during the animation, painting and the light brush

void TkxBarSubMenuControl::WMKeyDown(TMessage& Message) {
  TerminateAnimation(true);
  if (MarkExists()) {
    const Word Key = Message.CharCode();
    const bool Ctrl = GetKeyState(VK_CONTROL) < 0, Shift = GetKeyState(VK_SHIFT) < 0,
               Alt = GetKeyState(VK_MENU) < 0;
    if (Key == VK_DOWN && Ctrl && !Shift && !Alt) {
      SetMarkState(msPressed);
      return;
    }
    const auto& Visible = FItemLinks->VisibleItems();
    TkxBarItemControl* S = SelectedControl();
    if ((Key == VK_TAB || Key == VK_DOWN) && !Ctrl && !Shift && !Alt && S && !Visible.empty() &&
        S->ItemLink() == Visible.back()) {
      // The last link: the key goes on in the whole menu.
      SetMarkState(msPressed);
      if (HandleAllocated())
        Message.Result = SendMessageW(Handle(), WM_KEYDOWN, Message.WParam, Message.LParam);
      return;
    }
  }
  // Left and Right do not move within the column: Right opens the selected sub item's menu, else both go
  // back a level or along the bar the chain opened from.
  if (const Word Key = Message.CharCode(); Key == VK_LEFT || Key == VK_RIGHT) {
    if (Key == VK_RIGHT && SelectedItemWantsKey(Key)) return;
    DoBarKeyDown(Message);
    return;
  }
  InheritedMessage(TkxBarSubMenuControl::StaticClass(), Message);
}

void TkxBarSubMenuControl::DoHideAll(TkxBarCloseUpReason AReason) {
  if (FParentBar) {
    Inherited::DoHideAll(AReason);
    return;
  }
  if (auto* Child = dynamic_cast<TkxBarSubMenuControl*>(FChildBar)) Child->Hide();
  // HideAll has raised FHiding already, which Hide would take for a closing under way.
  if (FDestroying) return;
  if (HandleAllocated()) DestroyHandle();
  Free();
}

void TkxBarSubMenuControl::DoBarKeyDown(TMessage& Message) {
  TCustomkxBarControl* Parent = FParentBar;
  TCustomkxBarControl* Top = RootBar();
  TkxBarItemControl* Owner = Parent ? Parent->SelectedControl() : nullptr;
  switch (Message.CharCode()) {
  case VK_ESCAPE:
    if (Owner) {
      FCloseUpReason = bcrEscape;
      TkxBarLiveGuard Guard(Parent);
      Owner->ControlInactivate(true);
      if (Guard.Alive()) Parent->FIsDowned = false;
    } else {
      HideAllByEscape();
    }
    return;
  case VK_LEFT:
    if (Owner && Parent->Kind() == bkSubMenu)
      Owner->ControlInactivate(true);
    else if (Top && Top != this)
      Top->Perform(WM_KEYDOWN, Top->IsVertical() ? VK_ESCAPE : VK_LEFT, 0);
    return;
  case VK_RIGHT:
    if (Top && Top != this) Top->Perform(WM_KEYDOWN, VK_RIGHT, 0);
    return;
  default:
    Inherited::DoBarKeyDown(Message);
  }
}

void TkxBarSubMenuControl::WMMouseMove(TMessage& Message) {
  POINT P{};
  GetCursorPos(&P);
  if (TPoint{P.x, P.y} == FMousePosOnPopup) return; // a resting pointer selects nothing
  FMousePosOnPopup = gxInvalidPoint;
  TerminateAnimation(true);
  const TPoint Pt{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  // The owner stays highlighted while the pointer is in its menu.
  if (FParentBar && FSubItem && FParentBar->SelectedControl() != FSubItem && FSubItem->Parent() == FParentBar)
    FParentBar->SetSelectedControl(FSubItem);
  if (MarkExists()) SetMarkState(MarkRect().Contains(Pt) ? msSelected : msNone);
  CheckScrolling(Pt);
  // The arrows are the menu's own: the items under them are not reached.
  if (UpArrowRect().Contains(Pt) || DownArrowRect().Contains(Pt)) return;
  TkxBarLiveGuard Guard(this);
  InheritedMessage(TkxBarSubMenuControl::StaticClass(), Message);
  if (Guard.Alive()) SetDetachCaptionSelected(DetachCaptionRect().Contains(ClientToWindow(Pt)));
}

void TkxBarSubMenuControl::WMLButtonDown(TMessage& Message) {
  if (IsScrolling()) return;
  const TPoint Pt{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  if (MarkExists() && MarkRect().Contains(Pt)) {
    // A second press on the selected mark expands the menu; the first selects it.
    if (FMarkState == msSelected) {
      SetMarkState(msPressed);
      return;
    }
    SetSelectedControl(nullptr);
    SetMarkState(msSelected);
    return;
  }
  TkxBarLiveGuard Guard(this);
  InheritedMessage(TkxBarSubMenuControl::StaticClass(), Message);
  if (!Guard.Alive()) return;
  TerminateAnimation(true);
  if (DetachCaptionRect().Contains(ClientToWindow(Pt))) DoDetachMenu();
}

void TkxBarSubMenuControl::WMRButtonDown(TMessage& Message) {
  if (IsContextMenu()) {
    Message.Result = Perform(WM_LBUTTONDOWN, Message.WParam, Message.LParam);
    return;
  }
  InheritedMessage(TkxBarSubMenuControl::StaticClass(), Message);
}

void TkxBarSubMenuControl::WMRButtonUp(TMessage& Message) {
  if (IsContextMenu()) {
    Message.Result = Perform(WM_LBUTTONUP, Message.WParam, Message.LParam);
    return;
  }
  InheritedMessage(TkxBarSubMenuControl::StaticClass(), Message);
}

Integer TkxBarSubMenuControl::GetDefaultItemHeight(TkxBarItemControl* AItemControl) const {
  const Integer R = Inherited::GetDefaultItemHeight(AItemControl);
  if (!AItemControl || AItemControl->GetMenuItemSize() != misLarge) return R;
  // A large item is twice the normal height, two and a half times with the descriptions.
  return AItemControl->ShowDescription() ? static_cast<Integer>(Round(2.5L * R)) : 2 * R;
}

TkxBarBehaviorOptions TkxBarSubMenuControl::GetBehaviorOptions() const {
  TkxBarBehaviorOptions O = Inherited::GetBehaviorOptions();
  O.Include(bboAllowSelectWindowItemsWithoutFocusing);
  O.Include(bboExtendItemWhenAlignedToClient);
  O.Exclude(bboMouseCantUnselectNavigationItem);
  O.Exclude(bboSubMenuCaptureMouse);
  return O;
}

void TkxBarSubMenuControl::Paint() {
  if (IsAnimationRunning() || FDestroying) return;
  HDC DC = Canvas()->Handle();
  HPALETTE Old = FLightPalette ? SelectPalette(DC, FLightPalette, FALSE) : nullptr;
  if (Old) RealizePalette(DC);
  SelectClipRgn(DC, nullptr);
  if (TkxBarPainter* P = Painter())
    P->SubMenuControlDrawBackground(this, GxCanvas(), ClientRect(), GetToolbarItemsBrush(), Color());
  DrawContent();
  DrawBar();
  if (Old) SelectPalette(DC, Old, FALSE);
}

void TkxBarSubMenuControl::FillBackground(HDC DC, const TRect& ADestRect, const TRect& ASourceRect,
                                          HBRUSH ABrush, TColor AColor) {
  TkxBarPainter* P = Painter();
  TgxPaintCanvas* Canvas = gxPaintCanvas();
  if (!P || !Canvas) {
    TCustomkxBarControl::FillBackground(DC, ADestRect, ASourceRect, ABrush, AColor);
    return;
  }
  kxbarpaint::TSavedClip Clip(DC);
  IntersectClipRect(DC, ADestRect.Left, ADestRect.Top, ADestRect.Right, ADestRect.Bottom);
  Canvas->BeginPaint(DC);
  P->SubMenuControlDrawBackground(this, Canvas, ADestRect, ABrush, AColor);
  Canvas->EndPaint();
}

void TkxBarSubMenuControl::WMNCPaint(TMessage&) {
  if (!HandleAllocated() || FDestroying || IsAnimationRunning()) return;
  HDC DC = GetWindowDC(Handle());
  const TRect O = GetClientOffset();
  ExcludeClipRect(DC, O.Left, O.Top, Width() - O.Right, Height() - O.Bottom);
  DoNCPaint(DC);
  ReleaseDC(Handle(), DC);
}

void TkxBarSubMenuControl::DoNCPaint(HDC DC) {
  TkxBarPainter* P = Painter();
  if (!P) return;
  const TRect W{0, 0, Width(), Height()};
  P->SubMenuControlDrawBorder(this, DC, W);
  const Integer N = P->SubMenuControlNCBorderSize();
  TRect R{W.Left + N, W.Top + N, W.Right - N, W.Bottom - N};
  if (Detachable()) R.Top += P->SubMenuControlDetachCaptionAreaSize(this);
  P->SubMenuControlDrawClientBorder(this, DC, R, GetToolbarBrush());
}

void TkxBarSubMenuControl::DoPaintItem(TkxBarItemControl* AItemControl, TgxCanvas* ACanvas, const TRect& R) {
  if (TkxBarPainter* P = Painter()) P->SubMenuControlPrepareBkBrush(this, FBkBrush);
  if (AItemControl->FNonRecent && FLightBrush) FBkBrush = FLightBrush;
  Inherited::DoPaintItem(AItemControl, ACanvas, R);
}

void TkxBarSubMenuControl::DrawContent() {
  CalcControlsPositions();
  TgxCanvas* C = GxCanvas();
  if (FItemLinks && !FItemLinks->VisibleItems().empty()) {
    C->SaveClipRegion();
    DrawScrollArea();
    // The separator above each link that begins a group, but the first one shown.
    if (TkxBarPainter* P = Painter())
      for (Integer I = 1; I < FViewInfo->ItemControlCount(); ++I) {
        TkxBarItemControl* Control = FViewInfo->ItemControlViewInfos(I);
        if (!Control->ItemLink() || GetItemControlOffset(Control->ItemLink()) == 0) continue;
        const TRect R = P->SubMenuControlBeginGroupRect(this, Control, Control->FBounds);
        P->SubMenuControlDrawBeginGroup(this, Control, C, R);
        C->ExcludeClipRect(R);
      }
    DrawItems();
    C->RestoreClipRegion();
  } else {
    const TRect R = ItemsRect();
    RECT W{R.Left, R.Top, R.Right, R.Bottom};
    FillRect(C->Handle(), &W, GetToolbarItemsBrush());
  }
}

void TkxBarSubMenuControl::DrawScrollArea() {
  TkxBarPainter* P = Painter();
  if (!P) return;
  TgxCanvas* C = GxCanvas();
  if (UpArrowExists()) P->SubMenuControlDrawScrollBand(this, C, adUp);
  if (DownArrowExists()) P->SubMenuControlDrawScrollBand(this, C, adDown);
  if (MarkExists()) P->SubMenuControlDrawMarkBand(this, MarkRect(), FMarkState != msNone);
  // Below the last item shown, the rest of the items' area, on the menu's own background (an icon column
  // runs on through it).
  TRect Rest = FVisibleItemsRect;
  if (FBottomItemControl && FViewInfo->IsItemControlVisible(FBottomItemControl))
    Rest.Top = FBottomItemControl->FBounds.Bottom;
  else if (FBottomItemControl)
    Rest.Top = FVisibleItemsRect.Bottom;
  if (!Rest.IsEmpty()) {
    FillBackground(C->Handle(), Rest, Rest, GetToolbarItemsBrush(), clNone);
    C->ExcludeClipRect(Rest);
  }
}

void TkxBarSubMenuControl::DrawBar() {
  const Integer Size = GetBarSize();
  if (Size <= 0 || !FItemLinks) return;
  const TRect Items = gxRectContent(ClientRect(), GetItemsRectOffset());
  const TRect R{Items.Left - Size, Items.Top, Items.Left, Items.Bottom};
  if (auto* Owner = dynamic_cast<IkxBarSubMenuOwner*>(FItemLinks->LinksOwner()))
    Owner->DrawBar(GxCanvas(), R);
}

void TkxBarSubMenuControl::CreateLightBrush() {
  FreeLightBrush();
  const TColor Light = kxBarNonRecentColor(clBtnFace);
  TkxBarManager* M = BarManager();
  HDC Screen = GetDC(nullptr);
  const int Bits = GetDeviceCaps(Screen, BITSPIXEL);
  ReleaseDC(nullptr, Screen);
  if (M && M->ShowRecentItemsFirst() && Bits <= 8) {
    const COLORREF C = static_cast<COLORREF>(Light);
    LOGPALETTE P{0x300, 1, {{GetRValue(C), GetGValue(C), GetBValue(C), 0}}};
    FLightPalette = CreatePalette(&P);
    FLightBrush = CreateSolidBrush(PALETTEINDEX(0));
  } else {
    FLightBrush = CreateSolidBrush(static_cast<COLORREF>(Light));
  }
}

void TkxBarSubMenuControl::FreeLightBrush() {
  if (FLightBrush) DeleteObject(FLightBrush);
  if (FLightPalette) DeleteObject(FLightPalette);
  FLightBrush = nullptr;
  FLightPalette = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The edit font, background, locked updates, single items, focus, tracking, printing

namespace {

TkxBarCustomPopupMenu* PopupMenuOf(TkxBarItemLinks* ALinks) {
  return ALinks ? dynamic_cast<TkxBarCustomPopupMenu*>(ALinks->LinksOwner()) : nullptr;
}

} // namespace

bool TkxBarSubMenuControl::CanCustomizing() const {
  if (Inherited::CanCustomizing()) return true;
  if (!FItemLinks) return false;
  if (auto* S = dynamic_cast<TkxBarSubItem*>(FItemLinks->LinksOwner())) return S->AllowCustomizing();
  return PopupMenuOf(FItemLinks) != nullptr;
}

TBitmap* TkxBarSubMenuControl::BackgroundBitmap() const {
  if (TkxBarCustomPopupMenu* P = PopupMenuOf(FItemLinks))
    if (P->BackgroundBitmap() && !P->BackgroundBitmap()->Empty()) return P->BackgroundBitmap();
  return Inherited::BackgroundBitmap();
}

bool TkxBarSubMenuControl::IsTransparent() const {
  return BackgroundBitmap() != nullptr || Inherited::IsTransparent();
}

TFont* TkxBarSubMenuControl::GetEditFont() const {
  if (FParentBar) return FParentBar->GetEditFont();
  if (TkxBarCustomPopupMenu* P = PopupMenuOf(FItemLinks)) return P->EditFont();
  return Inherited::GetEditFont();
}

bool TkxBarSubMenuControl::CheckLockUpdate() const {
  const bool Locked = Inherited::CheckLockUpdate();
  TkxBarManager* M = BarManager();
  if (Locked && M && M->IsUpdateLocked()) {
    auto* Self = const_cast<TkxBarSubMenuControl*>(this);
    // The outermost changed menu is kept: repainting it repaints the menus it opened.
    if (!M->FChangedSubMenuControl || IsChildBar(M->FChangedSubMenuControl)) M->FChangedSubMenuControl = Self;
  }
  return Locked;
}

void TkxBarSubMenuControl::UpdateItem(TkxBarItemControl* AItemControl) {
  if (!HandleAllocated() || !CanControlPaint(AItemControl)) return;
  if (AItemControl->NeedBufferedRepaint())
    BufferedRepaint(AItemControl);
  else
    Inherited::UpdateItem(AItemControl);
}

void TkxBarSubMenuControl::BufferedRepaint(TkxBarItemControl* AItemControl) {
  TkxBarPainter* P = Painter();
  if (!P || IsAnimationRunning()) return;
  // The control with the separator above it.
  TRect R = AItemControl->FBounds;
  TRect Separator{};
  if (AItemControl != FTopItemControl && AItemControl->ItemLink() &&
      GetItemControlOffset(AItemControl->ItemLink()) != 0) {
    Separator = P->SubMenuControlBeginGroupRect(this, AItemControl, AItemControl->FBounds);
    R = gxRectUnion(R, Separator);
  }
  if (R.IsEmpty()) return;
  auto* Picture = New<TBitmap>();
  auto FreePicture = Finally([&] { Picture->Free(); });
  Picture->SetWidth(R.Width());
  Picture->SetHeight(R.Height());
  HDC Mem = Picture->Canvas()->Handle();
  HPALETTE OldMemPalette = FLightPalette ? SelectPalette(Mem, FLightPalette, FALSE) : nullptr;
  if (OldMemPalette) RealizePalette(Mem);
  SetWindowOrgEx(Mem, R.Left, R.Top, nullptr);
  auto* C = New<TgxCanvas>(Picture->Canvas());
  auto FreeCanvas = Finally([&] { C->Free(); });
  P->SubMenuControlDrawBackground(this, C, R, GetToolbarItemsBrush(), Color());
  if (!Separator.IsEmpty()) P->SubMenuControlDrawBeginGroup(this, AItemControl, C, Separator);
  PaintItem(C, AItemControl);
  SetWindowOrgEx(Mem, 0, 0, nullptr);
  HDC DC = GetDC(Handle());
  HPALETTE OldPalette = FLightPalette ? SelectPalette(DC, FLightPalette, FALSE) : nullptr;
  if (OldPalette) RealizePalette(DC);
  const TRect Own = AItemControl->GetNonBufferedRect();
  if (!Own.IsEmpty()) ExcludeClipRect(DC, Own.Left, Own.Top, Own.Right, Own.Bottom);
  BitBlt(DC, R.Left, R.Top, R.Width(), R.Height(), Mem, 0, 0, SRCCOPY);
  if (OldPalette) SelectPalette(DC, OldPalette, FALSE);
  ReleaseDC(Handle(), DC);
  if (OldMemPalette) SelectPalette(Mem, OldMemPalette, FALSE);
}

void TkxBarSubMenuControl::UpdateParentItemControl() {
  if (!IsCustomizing()) return;
  FSelectedLink = nullptr;
  TkxBarItemControl* C = ParentItemControl();
  TkxBarManager* M = BarManager();
  if (!C || C->FIsDestroying || !M || !BarControlExists(C->Parent())) return;
  M->SetSelectedItem(C);
  C->FIsActive = false;
  C->Repaint();
}

bool TkxBarSubMenuControl::IsMeaningParent(HWND AWnd) {
  return AWnd && FOwnerControl && FOwnerControl->HandleAllocated() && AWnd == FOwnerControl->Handle();
}

void TkxBarSubMenuControl::DoDropFocus() {
  if (FParentWnd)
    ::SetFocus(FParentWnd);
  else
    Inherited::DoDropFocus();
}

TRect TkxBarSubMenuControl::GetMouseTrackingBounds() {
  TkxBarPainter* P = Painter();
  const Integer B = P ? P->SubMenuControlBorderSize() : 0;
  return gxRectInflate(Inherited::GetMouseTrackingBounds(), -B, -B);
}

void TkxBarSubMenuControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  TkxBarLiveGuard Guard(this);
  Perform(WM_MOUSEMOVE, 0, MAKELPARAM(X, Y));
  if (!Guard.Alive()) {
    Accept = false;
    return;
  }
  Inherited::DragOver(Source, X, Y, State, Accept);
  if (IsScrolling()) Accept = false;
}

void TkxBarSubMenuControl::WMPrint(TMessage& Message) {
  HDC DC = reinterpret_cast<HDC>(Message.WParam);
  Message.Result = 0;
  if (!DC || !HandleAllocated()) return;
  if ((Message.LParam & PRF_CHECKVISIBLE) && !IsWindowVisible(Handle())) return;
  const TRect O = GetClientOffset();
  if (Message.LParam & PRF_NONCLIENT) {
    const int Saved = SaveDC(DC);
    ExcludeClipRect(DC, O.Left, O.Top, Width() - O.Right, Height() - O.Bottom);
    DoNCPaint(DC);
    RestoreDC(DC, Saved);
  }
  if (Message.LParam & PRF_CLIENT) {
    const int Saved = SaveDC(DC);
    OffsetViewportOrgEx(DC, O.Left, O.Top, nullptr);
    IntersectClipRect(DC, 0, 0, ClientWidth(), ClientHeight());
    PaintPicture(DC);
    RestoreDC(DC, Saved);
  }
}
