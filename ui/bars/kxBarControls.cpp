// The bar-control base: its layout records, painter, window messages, painting, layout computations, the
// owner-link strip, container items and lifecycle; and the sub-menu window's answers to the painter.
// Input and selection are in kxBarControlInput.cpp.
#include "ui/bars/kxBarControls.h"

#include <algorithm>

#include "platform/window/StdWindowClasses.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarEdit.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarShadow.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsMisc.h"

namespace {

// The list is a function-local static, built on the first call, so bars can register no matter in
// what order the program's globals are set up. It holds plain pointers and owns nothing: a bar
// enters in Create and leaves in Destroy.
std::vector<TCustomkxBarControl*>& BarControlList() {
  static std::vector<TCustomkxBarControl*> L;
  return L;
}

} // namespace

bool ShowFullMenus = false;

void AddBarControl(TCustomkxBarControl* AControl) {
  BarControlList().push_back(AControl);
}

// A control that is not in the list leaves it unchanged, so a repeated removal does no harm.
void RemoveBarControl(TCustomkxBarControl* AControl) {
  auto& L = BarControlList();
  L.erase(std::remove(L.begin(), L.end(), AControl), L.end());
}

// Only addresses are compared and AControl is not dereferenced, so the question may be asked about
// a control that may already have been freed. Null answers false.
bool BarControlExists(TCustomkxBarControl* AControl) {
  const auto& L = BarControlList();
  return AControl && std::find(L.begin(), L.end(), AControl) != L.end();
}

// ---------------------------------------------------------------------------------------------------
// The view info

void TCustomkxBarControlViewInfo::Clear() {
  FItemControlViewInfos.clear();
  FSeparatorsData.clear();
}

void TCustomkxBarControlViewInfo::AddItemControlViewInfo(TkxBarItemControl* AControl) {
  FItemControlViewInfos.push_back(AControl);
}

// The entries that stay keep their order, which matters because ItemAtPos and DrawItems walk the
// list from the front.
void TCustomkxBarControlViewInfo::RemoveItemControlViewInfo(TkxBarItemControl* AControl) {
  auto& L = FItemControlViewInfos;
  L.erase(std::remove(L.begin(), L.end(), AControl), L.end());
}

// Gives the position in layout order, or -1 for a control that is not laid out at present.
Integer TCustomkxBarControlViewInfo::GetItemControlIndex(TkxBarItemControl* AControl) const {
  const auto It = std::find(FItemControlViewInfos.begin(), FItemControlViewInfos.end(), AControl);
  return It == FItemControlViewInfos.end() ? -1 : static_cast<Integer>(It - FItemControlViewInfos.begin());
}

void TCustomkxBarControlViewInfo::AddSeparatorInfo(const TRect& ABounds, TkxBarItemSeparatorKind AKind,
                                                   TkxBarItemControl* AAssociatedItemControl) {
  FSeparatorsData.push_back({AAssociatedItemControl, ABounds, AKind});
}

// AIndex is written on both paths: the first separator recorded for the control, or -1 with a
// false result. When several separators name the same control, the earliest one added wins.
bool TCustomkxBarControlViewInfo::IsAssociatedWithSeparator(TkxBarItemControl* AControl,
                                                            Integer& AIndex) const {
  for (size_t I = 0; I < FSeparatorsData.size(); ++I)
    if (FSeparatorsData[I].AssociatedItemControl == AControl) {
      AIndex = static_cast<Integer>(I);
      return true;
    }
  AIndex = -1;
  return false;
}

// AIndex must be a valid index, such as one from IsAssociatedWithSeparator after it returned true;
// there is no range check, and -1 would turn into a huge size_t.
TkxBarItemSeparatorInfo TCustomkxBarControlViewInfo::SeparatorInfos(Integer AIndex) const {
  const TkxBarItemSeparatorData& D = FSeparatorsData[static_cast<size_t>(AIndex)];
  return {D.Bounds, D.Kind};
}

// ---------------------------------------------------------------------------------------------------
// The bar control: construction and destruction

KX_BEGIN_MESSAGE_MAP(TCustomkxBarControl)
KX_MESSAGE(WM_MOUSEACTIVATE, WMMouseActivate)
KX_MESSAGE(WM_SETFOCUS, WMSetFocus)
KX_MESSAGE(WM_KILLFOCUS, WMKillFocus)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(WM_KEYDOWN, WMKeyDown)
KX_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
KX_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDown)
KX_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
KX_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
KX_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
KX_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
KX_MESSAGE(WM_CLOSE, WMClose)
KX_MESSAGE(WM_SETCURSOR, WMSetCursor)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_MESSAGE(CM_CURSORCHANGED, CMCursorChanged)
KX_MESSAGE(kxWM_REPAINTBAR, WMRepaintBar)
KX_MESSAGE(kxWM_HIDEALL, WMHideAll)
KX_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
KX_END_MESSAGE_MAP(TCustomkxBarControl)

void TCustomkxBarControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FCanvas = New<TgxCanvas>(Canvas());
  // GetViewInfoClass picks the class, so a kind of bar can bring its own layout records. The
  // object is needed by every layout, hit test and paint, and is freed only after the item
  // controls are gone.
  FViewInfo = NewOf<TCustomkxBarControlViewInfo>(GetViewInfoClass(), this);
  FShadow = New<TkxBarShadow>(this);
  AddBarControl(this);
  TControlStyle S = ControlStyle();
  // Without this style the base control does not take the mouse capture by itself on a left press.
  S.Exclude(csCaptureMouse);
  // Double clicks only where a look other than the standard one or customizing uses them.
  TkxBarManager* M = BarManager();
  if (M && (M->GetPaintStyle() != bmsStandard || M->IsCustomizing()))
    S.Include(csDoubleClicks);
  else
    S.Exclude(csDoubleClicks);
  // S is a local set, so the changes above take effect only with this call.
  SetControlStyle(S);
  SetColor(clBtnFace);
  SetVisible(false);
  PlaceAsNew();
}

// A small placeholder rectangle that gives a new, still hidden bar a size that is not empty until
// it is really placed.
void TCustomkxBarControl::PlaceAsNew() {
  SetBounds(100, 100, 50, 30);
}

// Frees the open child before this bar. In a chain where A opened B and B opened C, freeing A
// frees B, whose own BeforeDestruction frees C first, so the deepest bar goes first.
void TCustomkxBarControl::BeforeDestruction() {
  FDestroying = true;
  if (FChildBar && !FChildBar->FDestroying) {
    TCustomkxBarControl* C = FChildBar;
    // Both links are cut before Free. The child then finds no parent in its own BeforeDestruction
    // and does not reach back into this bar, which is half torn down.
    FChildBar = nullptr;
    C->FParentBar = nullptr;
    C->Free();
  }
  // The parent may already have another child open, so its link is cleared only if it still names
  // this bar.
  if (FParentBar && FParentBar->FChildBar == this) FParentBar->FChildBar = nullptr;
  FParentBar = nullptr;
  Inherited::BeforeDestruction();
}

// The order matters. Outside references to the bar are dropped first, then the item controls, then
// the window, and the helper objects go last because the earlier steps still use them.
void TCustomkxBarControl::Destroy() {
  if (ActiveBarControl() == static_cast<IkxBarActiveControl*>(this)) kxBarSetActiveBarControl(nullptr);
  BarAccessibilityHelperOwnerObjectDestroyed(FIAccessibilityHelper);
  TkxBarManager* M = BarManager();
  if (M) M->EndMouseTracking(this);
  // OnDestroy fires while the item controls, the window and the canvases still exist, so a handler
  // can still look at them.
  DoDestroy();
  // The manager's selected item is let go while its control is still alive. After DestroyControls
  // the dynamic_cast here would read a freed object.
  if (M && M->SelectedItem()) {
    auto* Selected = dynamic_cast<TkxBarItemControl*>(M->SelectedItem());
    if (Selected && Selected->Parent() == this) {
      M->InternalSetSelectedItem(nullptr);
      M->HideHint();
    }
  }
  if (M && M->FocusedBarControl() == this) M->SetFocusedBarControl(nullptr);
  if (M && M->FChangedSubMenuControl == this) M->FChangedSubMenuControl = nullptr;
  DestroyControls();
  if (HandleAllocated()) DestroyHandle();
  // Another bar may have taken the links over, since DoCreateControls sets itself as their bar.
  // The back pointer is cleared only when it is still this one.
  if (FItemLinks && FItemLinks->BarControl() == this) FItemLinks->SetBarControl(nullptr);
  UpdateParentItemControl();
  RemoveBarControl(this);
  // WMLButtonUp and WMMouseMove hold such a link across the inherited handling and test its Ref
  // afterwards; clearing the links tells them that the bar is gone.
  gxClearObjectLinks(this);
  FreeAndNil(FShadow);
  FreeAndNil(FViewInfo);
  FreeAndNil(FCanvas);
  FreeAndNil(FScreenCanvas);
  Inherited::Destroy();
}

void TCustomkxBarControl::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}

// Works in a pair with SetChildBar to keep both ends in step. The field is set before the call to
// the other side, so the mutual calls stop: A.SetChildBar(B) calls B.SetParentBar(A), which sees
// A's child is already B and goes no further. Null changes this side only.
void TCustomkxBarControl::SetParentBar(TCustomkxBarControl* AValue) {
  if (FParentBar == AValue) return;
  FParentBar = AValue;
  if (AValue && AValue->FChildBar != this) AValue->SetChildBar(this);
}

void TCustomkxBarControl::SetChildBar(TCustomkxBarControl* AValue) {
  if (FChildBar == AValue) return;
  FChildBar = AValue;
  if (AValue && AValue->FParentBar != this) AValue->SetParentBar(this);
}

// The first painter found wins: the bar's own, then the parent's (and so on up the chain of open
// menus), then that of the dock control the bar sits on, then the manager's default. The result
// can be null without a manager, so callers check it.
TkxBarPainter* TCustomkxBarControl::Painter() const {
  if (FPainter) return FPainter;
  if (FParentBar) return FParentBar->Painter();
  if (TkxBar* B = Bar())
    if (TkxDockControl* D = B->RealDockControl())
      if (TkxBarPainter* P = D->GetPainter()) return P;
  TkxBarManager* M = BarManager();
  return M ? M->DefaultPainter() : nullptr;
}

void TCustomkxBarControl::SetDockingStyle(TkxBarDockingStyle AValue) {
  if (FDockingStyle == AValue) return;
  FDockingStyle = AValue;
  ResetBackground();
  // The font itself has not changed, but this message's handler rebuilds the canvas fonts and the
  // measured sizes, which differ between a horizontal and a vertical bar.
  Perform(CM_FONTCHANGED, 0, 0);
}

void TCustomkxBarControl::CreateWnd() {
  Inherited::CreateWnd();
  // The window's font as its place now wants it (turned on a vertical bar), and the sizes measured in it.
  UpdateCanvasFont();
  CalcDrawingConsts();
}

void TCustomkxBarControl::CreateWindowHandle(const TCreateParams& Params) {
  Inherited::CreateWindowHandle(Params);
  // Item controls live as long as the window: they are made once the handle exists and dropped in
  // DestroyWindowHandle before it goes, so recreating the window also recreates them.
  CreateControls();
}

void TCustomkxBarControl::DestroyWindowHandle() {
  // This has to come before DestroyControls, because it tells each item control that the parent
  // window is about to go.
  if (HandleAllocated()) BeforeDestroyHandle();
  DestroyControls();
  Inherited::DestroyWindowHandle();
}

void TCustomkxBarControl::BeforeDestroyHandle() {
  // A bar that is already being destroyed skips the mouse and focus notifications; only the shadow
  // and the item controls still need to know.
  if (!FDestroying) {
    MouseLeave();
    BarLostFocus();
  }
  if (FShadow && FShadow->Visible()) FShadow->Hide();
  if (FItemLinks)
    for (Integer I = 0; I < FItemLinks->Count(); ++I)
      if (auto* C = dynamic_cast<TkxBarItemControl*>(FItemLinks->Items(I)->Control()))
        C->BeforeDestroyParentHandle();
}

// ---------------------------------------------------------------------------------------------------
// Questions

TkxBarBehaviorOptions TCustomkxBarControl::GetBehaviorOptions() const {
  // A child bar has no options of its own here: the question climbs to the topmost parent, so a
  // whole chain of menus behaves alike.
  if (FParentBar) return FParentBar->GetBehaviorOptions();
  return {bboAllowDetach, bboAllowSelectWindowItemsWithoutFocusing, bboExtendItemWhenAlignedToClient,
          bboCanShowPopupMenuOnMouseClick};
}

bool TCustomkxBarControl::GetIsCustomizing() const {
  TkxBarManager* M = BarManager();
  return M && M->IsCustomizing();
}

bool TCustomkxBarControl::CanCustomizing() const {
  TkxBarManager* M = BarManager();
  return M && M->IsDesigning();
}

// There are two separate locks, the manager's and this bar's own FLockCount, and either one
// suffices. CalcLayout looks only at the bar's own count, while RepaintBarEx remembers a change
// only for the manager's lock.
bool TCustomkxBarControl::CheckLockUpdate() const {
  TkxBarManager* M = BarManager();
  return (M && M->IsUpdateLocked()) || FLockCount > 0;
}

bool TCustomkxBarControl::CanActiveChange() {
  return Application->Active() || (HandleAllocated() && IsWindowEnabledEx(Handle())) || IsCustomizing();
}

bool TCustomkxBarControl::HasShadow() const {
  TkxBarPainter* P = Painter();
  return P && kxCanUseShadows() && P->BarHasShadow(const_cast<TCustomkxBarControl*>(this));
}

bool TCustomkxBarControl::GetIsShadowVisible() const {
  return HasShadow() && HandleAllocated() && IsWindowVisible(WindowHandle());
}

void TCustomkxBarControl::ResizeShadow() {
  if (!FShadow || !HandleAllocated()) return;
  TkxBarPainter* P = Painter();
  // The owner's rectangle is handed over only when the bar really touches its owner and the
  // painter gives that owner a shadow; otherwise an empty rectangle stands for no owner.
  const TRect Owner = IsLinkedToOwner() && P && P->BarLinkedOwnerHasShadow(this) ? FOwnerBounds : TRect{};
  RECT W{};
  GetWindowRect(Handle(), &W);
  FShadow->SetOwnerBounds(TRect{W.left, W.top, W.right, W.bottom}, Owner);
}

void TCustomkxBarControl::WindowPosChanged(TMessage& Message) {
  const auto* WP = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  if (FShadow) {
    // Only when both flags are set did neither size nor place change, as on a pure show, hide or
    // z-order change. SWP_NOSIZE alone (1 out of the mask 3) means the window moved, so the shadow
    // follows. A null structure counts as a change.
    if (!WP || (WP->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE)) ResizeShadow();
    const bool Shows = GetIsShadowVisible();
    if (Shows != FShadow->Visible()) {
      if (Shows) {
        // The shadow is fitted before it is shown, so it does not appear first at an old place.
        ResizeShadow();
        FShadow->Show();
      } else {
        FShadow->Hide();
      }
    }
  }
  ResetBackground();
}

bool TCustomkxBarControl::ChildrenHaveShadows() {
  TkxBarPainter* P = Painter();
  return P && P->BarChildrenHaveShadows(this);
}

// The gap goes before a link that begins a group, but not before the first visible one, where it
// would separate nothing.
Integer TCustomkxBarControl::GetItemControlOffset(TkxBarItemLink* ALink) {
  return ALink && ALink->BeginGroup() && ALink->VisibleIndex() > 0 ? GetBeginGroupSize() : 0;
}

void TCustomkxBarControl::CalcDrawingConsts() {
  TkxBarPainter* P = Painter();
  // Without a painter the earlier sizes are kept rather than reset.
  if (!P) return;
  FTextSize = GetTextSize();
  const Integer Normal = GetNormalItemHeight();
  // The scale against the painter's normal item height, never below 1. A text size of 30 against
  // 20 gives 1.5, while 18 against 20 gives 1.0. A normal height of zero also gives 1.0 and avoids
  // the division.
  FRatio = Normal > 0 ? std::max(static_cast<double>(FTextSize) / Normal, 1.0) : 1.0;
  // A fifth of the text size, but at least 4 pixels: 30 gives 6, while 15 would give 3 and is
  // raised to 4.
  FMenuArrowHeight = std::max<Integer>(4, FTextSize / 5);
  FIconAreaSize = GetIconAreaSize();
  if (TFont* F = GetEditFont()) {
    // One digit is measured in the edit font, not the bar's font; its height leads to the edit's
    // height and its width to the drop-down arrow's width.
    const TSize Zero = gxTextExtent(F, u"0");
    FEditTextSize = P->EditTextSize(this, Zero.cy);
    FComboArrowWidth = P->ComboBoxArrowWidth(this, Zero.cx);
  }
}

Integer TCustomkxBarControl::GetTextSize() {
  TkxBarPainter* P = Painter();
  return P ? P->GetDefaultTextSize(ActiveCanvas()) : 0;
}

Integer TCustomkxBarControl::GetNormalItemHeight() {
  TkxBarPainter* P = Painter();
  return P ? P->SubMenuControlNormalItemHeight() : 0;
}

Integer TCustomkxBarControl::GetIconAreaSize() {
  TkxBarPainter* P = Painter();
  return P ? P->GetIconAreaSize(this) : 0;
}

TFont* TCustomkxBarControl::GetEditFont() const {
  TkxBarManager* M = BarManager();
  return M ? M->EditFont() : nullptr;
}

// An item control with a text size of its own overrides the bar's; zero means it has none.
Integer TCustomkxBarControl::GetDefaultItemHeight(TkxBarItemControl* AItemControl) const {
  const Integer S = AItemControl ? AItemControl->FTextSize : 0;
  return S != 0 ? S : FTextSize;
}

// Searches all the links, visible or not, and compares pointers only, so AItemControl need not be
// alive any more.
bool TCustomkxBarControl::IsControlExists(TkxBarItemControl* AItemControl) const {
  if (!AItemControl || !FItemLinks) return false;
  for (Integer I = 0; I < FItemLinks->Count(); ++I)
    if (FItemLinks->Items(I)->Control() == AItemControl) return true;
  return false;
}

// Climbs the parents of AControl, so indirect children count too. A bar is not its own child, and
// null gives false.
bool TCustomkxBarControl::IsChildBar(TCustomkxBarControl* AControl) const {
  for (TCustomkxBarControl* C = AControl ? AControl->FParentBar : nullptr; C; C = C->FParentBar)
    if (C == this) return true;
  return false;
}

// P is in the window's client coordinates. While customizing, items can be hit only when the
// manager is also designing.
TkxBarItemControl* TCustomkxBarControl::ItemAtPos(const TPoint& P) const {
  const bool Customizing = IsCustomizing();
  if (Customizing && !CanCustomizing()) return nullptr;
  for (Integer I = 0; I < FViewInfo->ItemControlCount(); ++I) {
    TkxBarItemControl* C = FViewInfo->ItemControlViewInfos(I);
    // The first control that contains the point decides. If it is hidden for customization the
    // answer is null at once, and the search does not go on to a later control.
    if (C->FBounds.Contains(P)) return Customizing && C->IsHiddenForCustomization() ? nullptr : C;
  }
  return nullptr;
}

TkxBarItemControl* TCustomkxBarControl::ItemAtMousePos() {
  if (!HandleAllocated()) return nullptr;
  POINT P{};
  GetCursorPos(&P);
  ::ScreenToClient(Handle(), &P);
  return ItemAtPos({P.x, P.y});
}

TRect TCustomkxBarControl::GetItemRect(TkxBarItemControl* AItemControl) const {
  return AItemControl ? AItemControl->FBounds : TRect{};
}

TRect TCustomkxBarControl::GetItemScreenRect(TkxBarItemControl* AItemControl) {
  const TRect R = GetItemRect(AItemControl);
  // Without a window there is nothing to map from, so the rectangle comes back in bar coordinates.
  return HandleAllocated() ? kxMapWindowRect(Handle(), nullptr, R) : R;
}

// Finds the link a dragged item would be dropped next to, and on which side of it. With no hit
// ALink stays null, but AVertical still tells the bar's direction.
void TCustomkxBarControl::CalcDragOverParameters(const TPoint& P, TkxBarItemLink*& ALink,
                                                 bool& AOverSeparator, bool& ABefore, bool& AVertical) {
  ALink = nullptr;
  AOverSeparator = false;
  ABefore = false;
  AVertical = IsVerticalDirection();
  if (!FItemLinks) return;
  for (TkxBarItemLink* L : FItemLinks->VisibleItems()) {
    auto* C = dynamic_cast<TkxBarItemControl*>(L->Control());
    if (!C || !C->CanCustomize()) continue;
    TRect R = GetItemRectEx(C, true);
    Integer Separator = -1;
    const bool InControl = R.Contains(P);
    const bool HasSeparator = FViewInfo->IsAssociatedWithSeparator(C, Separator);
    // A link is hit either inside its extended rectangle or on the separator recorded for it, so
    // the gap between groups is a drop target as well.
    if (!InControl && !(HasSeparator && FViewInfo->SeparatorInfos(Separator).Bounds.Contains(P))) continue;
    ALink = L;
    // The point lies on the separator and not on the item proper, so the before or after decision
    // below is made against the separator's bounds.
    if (!GetFullItemRect(C).Contains(P) && HasSeparator) {
      AOverSeparator = true;
      const TRect Full = R;
      R = FViewInfo->SeparatorInfos(Separator).Bounds;
      // A separator above its item runs across the bar even in a horizontal layout, so its halves
      // are upper and lower, not left and right.
      if (P.Y < Full.Top) AVertical = true;
    }
    // The nearer half decides. With a top of 10 and a bottom of 30, Y 15 gives 5 < 15 and means
    // before; the exact middle, Y 20, gives 10 < 10 and means after.
    ABefore = AVertical ? P.Y - R.Top < R.Bottom - P.Y : P.X - R.Left < R.Right - P.X;
    return;
  }
}

void TCustomkxBarControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  // Without a handler Accept is left as the caller set it.
  if (OnDragOver) Inherited::DragOver(Source, X, Y, State, Accept);
}

// ---------------------------------------------------------------------------------------------------
// The owner link

bool TCustomkxBarControl::IsLinkedToOwner() const {
  // Linked means sharing an edge over some length; touching at a corner alone does not count. An
  // owner {10,0,60,20} and a bar {10,20,110,200} meet at Y 20 and overlap from X 10 to 60, so they
  // are linked.
  if (FOwnerBounds.IsEmpty()) return false;
  const TRect C = BoundsRect(), O = FOwnerBounds;
  const bool OverlapX = std::max(C.Left, O.Left) < std::min(C.Right, O.Right);
  const bool OverlapY = std::max(C.Top, O.Top) < std::min(C.Bottom, O.Bottom);
  return ((O.Bottom == C.Top || C.Bottom == O.Top) && OverlapX) ||
         ((O.Right == C.Left || C.Right == O.Left) && OverlapY);
}

// Gives the one-pixel strip where the bar meets its owner: the bar's own edge row in its own
// coordinates, or with AOuter the neighbouring row on the owner's side, in the coordinates of
// BoundsRect.
TRect TCustomkxBarControl::GetOwnerLinkBounds(bool AOuter) const {
  // With no owner rectangle the stored strip is returned as it is, whatever AOuter says.
  if (FOwnerBounds.IsEmpty()) return FOwnerLinkBounds;
  if (!IsLinkedToOwner()) return TRect{};
  TRect C{0, 0, Width(), Height()};
  TRect O = FOwnerBounds;
  // Moves the owner into the bar's coordinates, where the bar starts at 0,0, so the edges can be
  // compared with C.
  O = gxRectOffset(O, -Left(), -Top());
  // The owner beside the control: work on the transposed rectangles.
  const bool Transposed = O.Right == C.Left || C.Right == O.Left;
  auto Transpose = [](const TRect& R) { return TRect{R.Top, R.Left, R.Bottom, R.Right}; };
  if (Transposed) {
    C = Transpose(C);
    O = Transpose(O);
  }
  TRect R;
  // The strip stops one pixel short at both ends of the shared part. For an owner {10,0,60,20}
  // above a bar at 10,20 the shifted owner is {0,-20,50,0}, giving the inner strip {1,0,49,1} and
  // the outer one {11,19,59,20}.
  R.Left = std::max(C.Left, O.Left) + 1;
  R.Right = std::min(C.Right, O.Right) - 1;
  if (O.Bottom == C.Top) {
    R.Top = C.Top;
    if (AOuter) --R.Top;
  } else {
    R.Top = C.Bottom - 1;
    if (AOuter) ++R.Top;
  }
  R.Bottom = R.Top + 1;
  // Turned back before the offset below, which is in untransposed coordinates.
  if (Transposed) R = Transpose(R);
  if (AOuter) R = gxRectOffset(R, Left(), Top());
  return R;
}

// ---------------------------------------------------------------------------------------------------
// Layout

void TCustomkxBarControl::CalcItemsRect() {
  FItemsRect = gxRectContent(ClientRect(), GetItemsRectOffset());
}

void TCustomkxBarControl::CalcItemRects(TkxBarPaintType APaintType, Integer AStartIndex) {
  FVisibleItemsRect = FItemsRect;
  if (!FItemLinks) return;
  auto Controls = [this](auto AProc) {
    for (Integer I = 0; I < FItemLinks->Count(); ++I)
      if (auto* C = dynamic_cast<TkxBarItemControl*>(FItemLinks->Items(I)->Control())) AProc(C);
  };
  // All bounds are emptied first, so a control that gets no place in this pass, being hidden,
  // scrolled off or past the end, does not keep a rectangle from the last layout and cannot be hit
  // there.
  Controls([](TkxBarItemControl* C) { C->FBounds = TRect{}; });
  if (APaintType == ptMenu)
    CalcColumnItemRects(AStartIndex);
  else
    CalcRowItemRects();
  // Runs only once the bounds are final.
  Controls([](TkxBarItemControl* C) { C->CalcParts(); });
}

// Stacks the visible items from AStartIndex downwards and returns the Y where the column ends.
// With an area from 2 to 50, heights of 20 and a group gap of 6 before the second item, they take
// 2 to 22 and 28 to 48; a third would end at 68, so the column stops and 50 is returned.
Integer TCustomkxBarControl::CalcColumnItemRects(Integer AStartIndex) {
  Integer Y = FVisibleItemsRect.Top;
  if (!FItemLinks) return Y;
  const auto& Visible = FItemLinks->VisibleItems();
  // A negative start counts as zero; a start past the end lays out nothing and returns the top.
  const size_t First = static_cast<size_t>(std::max(AStartIndex, 0));
  for (size_t I = First; I < Visible.size(); ++I) {
    auto* C = dynamic_cast<TkxBarItemControl*>(Visible[I]->Control());
    if (!C) continue;
    // The first item shown gets no group gap even if it begins a group, so a scrolled menu does
    // not start with an empty strip.
    const Integer Top = I != First ? Y + GetItemControlOffset(Visible[I]) : Y;
    const TRect R{FVisibleItemsRect.Left, Top, FVisibleItemsRect.Right, Top + C->RealHeight()};
    if (R.Bottom > FVisibleItemsRect.Bottom) {
      // An item that does not fit whole is placed only if the bar agrees to draw it cut off;
      // otherwise its bounds stay empty.
      if (CanDrawClippedItem(R)) C->FBounds = R;
      return FVisibleItemsRect.Bottom;
    }
    C->FBounds = R;
    Y = R.Bottom;
  }
  return Y;
}

void TCustomkxBarControl::CalcLayout() {
  if (FLockCount == 0) FViewInfo->Calculate();
}

// ---------------------------------------------------------------------------------------------------
// Item controls and painting

void TCustomkxBarControl::CreateControls() {
  // Creating and destroying controls can lead back here through the calls they make. The two flags
  // shut out both nested creation and destruction in the middle of creation, and Finally resets
  // them even on an exception.
  if (FCreatingControls || FDestroyingControls) return;
  FCreatingControls = true;
  auto Done = Finally([this] { FCreatingControls = false; });
  DoCreateControls();
}

void TCustomkxBarControl::DestroyControls() {
  if (FCreatingControls || FDestroyingControls) return;
  FDestroyingControls = true;
  auto Done = Finally([this] { FDestroyingControls = false; });
  DoDestroyControls();
}

void TCustomkxBarControl::DoCreateControls() {
  if (!FItemLinks) return;
  FItemLinks->SetBarControl(this);
  for (TkxBarItemLink* L : FItemLinks->CanVisibleItems()) {
    L->CreateControl();
    if (auto* C = dynamic_cast<TkxBarItemControl*>(L->Control())) C->SetParent(this);
  }
}

void TCustomkxBarControl::DoDestroyControls() {
  if (!FItemLinks) return;
  for (TkxBarItemLink* L : FItemLinks->CanVisibleItems()) {
    // The view info holds plain pointers, so the entry has to go before the control does.
    if (auto* C = dynamic_cast<TkxBarItemControl*>(L->Control())) FViewInfo->RemoveItemControlViewInfo(C);
    L->DestroyControl();
  }
  // A link that stopped being visible while shown may still hold a control on this bar: it goes too.
  for (Integer I = 0; I < FItemLinks->Count(); ++I) {
    TkxBarItemLink* L = FItemLinks->Items(I);
    auto* C = dynamic_cast<TkxBarItemControl*>(L->Control());
    // A link's control may by now sit on another bar; only those still parented here are
    // destroyed.
    if (!C || C->Parent() != this) continue;
    FViewInfo->RemoveItemControlViewInfo(C);
    L->DestroyControl();
  }
  // These fields may point at what was just destroyed, so they are cleared along with it.
  FSelectedLink = nullptr;
  FPrevTrackedLink = nullptr;
  FClickedControl = nullptr;
}

void TCustomkxBarControl::RecreateControls() {
  // Controls made now show what changed before.
  FChangedWhileLocked = false;
  DestroyControls();
  CreateControls();
}

// A control may paint only while its link still names it, since a link can have been given a new
// control meanwhile. Painting is also refused while another item is being painted, under a lock,
// or when the item is not in the current layout.
bool TCustomkxBarControl::CanControlPaint(TkxBarItemControl* AItemControl) const {
  if (FDestroying || !AItemControl || !AItemControl->ItemLink()) return false;
  if (AItemControl->ItemLink()->Control() != AItemControl || AItemControl->FIsDestroying) return false;
  if (FPaintingItem || CheckLockUpdate()) return false;
  return FViewInfo->IsItemControlVisible(AItemControl);
}

void TCustomkxBarControl::DrawItems() {
  TgxCanvas* C = GxCanvas();
  for (Integer I = 0; I < FViewInfo->ItemControlCount(); ++I) {
    TkxBarItemControl* Control = FViewInfo->ItemControlViewInfos(I);
    const TRect R = Control->FBounds;
    if (CanControlPaint(Control)) PaintItem(C, Control);
    // Each item's area is taken out of the clip region, painted or not, so what is drawn on the
    // bar afterwards does not run over the items.
    C->ExcludeClipRect(R);
  }
}

void TCustomkxBarControl::PaintItem(TgxCanvas* ACanvas, TkxBarItemControl* AItemControl) {
  FPaintingItem = true;
  auto Done = Finally([this] { FPaintingItem = false; });
  FBkBrush = GetToolbarBrush();
  DoPaintItem(AItemControl, ACanvas, AItemControl->FBounds);
}

void TCustomkxBarControl::DoPaintItem(TkxBarItemControl* AItemControl, TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->SaveClipRegion();
  ACanvas->IntersectClipRect(AItemControl->FBounds);
  AItemControl->Paint(ACanvas, R, GetPaintType());
  ACanvas->RestoreClipRegion();
  // Drawn after the clip region is restored, so the selection mark lies over the finished item.
  DrawSelectedItem(ACanvas->Handle(), AItemControl, R);
}

void TCustomkxBarControl::Paint() {
  Inherited::Paint();
  if (!FDestroying) DoPaint();
}

void TCustomkxBarControl::DoPaint() {
  DrawItems();
}

TgxCanvas* TCustomkxBarControl::GxCanvas() {
  return FCanvas;
}

// Lets text be measured before there is a window: the screen canvas stands in until a handle
// exists and is then dropped on the next call. Callers should ask again each time and not keep the
// pointer.
TgxCanvas* TCustomkxBarControl::ActiveCanvas() {
  if (HandleAllocated()) {
    if (FScreenCanvas) {
      FreeAndNil(FScreenCanvas);
      UpdateCanvasFont();
    }
    return FCanvas;
  }
  if (!FScreenCanvas) {
    FScreenCanvas = New<TgxScreenCanvas>();
    UpdateCanvasFont();
  }
  return FScreenCanvas;
}

void TCustomkxBarControl::UpdateCanvasFont() {
  // Stops a second pass if setting the canvas font leads back here.
  if (FUpdatingCanvasFont) return;
  FUpdatingCanvasFont = true;
  auto Done = Finally([this] { FUpdatingCanvasFont = false; });
  SetCanvasFont(FCanvas);
  if (FScreenCanvas) SetCanvasFont(FScreenCanvas);
}

void TCustomkxBarControl::SetCanvasFont(TgxCanvas* ACanvas) {
  if (!ACanvas || !Font()) return;
  if (!IsVertical()) {
    ACanvas->Font()->Assign(Font());
    return;
  }
  LOGFONTW LF{};
  GetObjectW(Font()->Handle(), sizeof(LF), &LF);
  // Tenths of a degree: the text runs down the bar.
  LF.lfEscapement = -900;
  LF.lfOrientation = -900;
  // Raster fonts cannot be turned, so the font mapper is held to TrueType ones.
  LF.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  ACanvas->Font()->SetHandle(CreateFontIndirectW(&LF));
  // LOGFONT carries no colour, so it is copied separately.
  ACanvas->Font()->SetColor(Font()->Color());
}

void TCustomkxBarControl::CMFontChanged(TMessage& Message) {
  InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
  UpdateCanvasFont();
  // The text size follows the font.
  CalcDrawingConsts();
}

// Only marks the item's rectangle for a later WM_PAINT; nothing is drawn at once.
void TCustomkxBarControl::UpdateItem(TkxBarItemControl* AItemControl) {
  if (!HandleAllocated() || !AItemControl) return;
  const TRect R = AItemControl->FBounds;
  RECT W{R.Left, R.Top, R.Right, R.Bottom};
  InvalidateRect(Handle(), &W, FALSE);
}

// Does nothing while the bar is being destroyed, has no window, is making or destroying its
// controls, or is already repainting, so calls made from inside those steps cannot nest.
void TCustomkxBarControl::RepaintBarEx(bool ARecreate) {
  if (FDestroying || !HandleAllocated() || FCreatingControls || FDestroyingControls || FRepainting) return;
  if (CheckLockUpdate()) {
    TkxBarManager* M = BarManager();
    // The request itself is dropped under a lock. Only a recreation blocked by the manager's lock
    // leaves a mark, which RecreateControls clears.
    if (ARecreate && M && M->IsUpdateLocked()) FChangedWhileLocked = true;
    return;
  }
  FRepainting = true;
  auto Done = Finally([this] { FRepainting = false; });
  TkxBarManager* M = BarManager();
  TkxBarItemLink* Remembered = nullptr;
  if (IsCustomizing() && M) {
    auto* Selected = dynamic_cast<TkxBarItemControl*>(M->SelectedItem());
    if (Selected && Selected->Parent() == this) {
      // The link is remembered and not the control, because recreation destroys the control while
      // the link stays and gets a new one, which is selected again below.
      Remembered = Selected->ItemLink();
      M->InternalSetSelectedItem(nullptr);
    }
    FSelectedLink = nullptr;
  }
  ++FRepaintCount;
  DoRepaintBar(ARecreate);
  if (Remembered)
    if (auto* C = dynamic_cast<TkxBarItemControl*>(Remembered->Control())) SetKeySelectedItem(C);
}

void TCustomkxBarControl::DoRepaintBar(bool ARecreate) {
  if (ARecreate) RecreateControls();
}

void TCustomkxBarControl::FullInvalidate() {
  // The frame is repainted at once through the message, while the client area waits for the next
  // WM_PAINT.
  if (HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 0, 0);
  Invalidate();
}

void TCustomkxBarControl::DrawSelectedItem(HDC DC, TkxBarItemControl* AItemControl, const TRect& R) {
  if (!AItemControl || AItemControl != GetSelectedControlAtDesign()) return;
  TkxBarDesignController* D = BarDesignController();
  if (D && D->NeedDefaultSelection(AItemControl->ItemLink()))
    kxBarFrameRect(DC, R, COLOR_WINDOWTEXT);
  else
    kxBarFocusRect(DC, R);
}

// ---------------------------------------------------------------------------------------------------
// Container items

void TCustomkxBarControl::ExpandContainerItems() {
  // Puts the items a container lists in among the bar's links and records each step, so that
  // CollapseContainerItems can undo it.
  if (!FItemLinks) return;
  for (Integer I = 0; I < FItemLinks->Count(); ++I) {
    TkxBarItemLink* L = FItemLinks->Items(I);
    auto* Container = dynamic_cast<TCustomkxBarContainerItem*>(L->Item());
    // Asked for anew on each turn, because adding and removing links changes which ones can be
    // visible.
    const auto& CanVisible = FItemLinks->CanVisibleItems();
    if (!Container || std::find(CanVisible.begin(), CanVisible.end(), L) == CanVisible.end()) continue;
    // Each record is allocated on its own, so its address stays the same while the vector grows.
    FExpandedItemLinks.push_back(std::make_unique<TkxBarContainerLinkData>());
    TkxBarContainerLinkData& Data = *FExpandedItemLinks.back();
    Data.FItem = Container;
    Data.FItemLink = L;
    Data.FItemIndex = I;
    const bool Hide = Container->HideWhenRun();
    // Saved before the link is moved in the recent list and taken out of the collection;
    // RestoreRecentIndex relies on it later.
    if (Hide) L->SaveRecentIndex();
    Container->AddListedItemLinks(FItemLinks, Data, I + 1);
    if (Hide) {
      L->SendToBottomInRecentList();
      L->SetCollection(nullptr);
      --I;
    }
  }
}

void TCustomkxBarControl::CollapseContainerItems() {
  // The records are dropped on every way out, so a later expansion starts from an empty list.
  auto Done = Finally([this] { FExpandedItemLinks.clear(); });
  for (const auto& D : FExpandedItemLinks)
    D->FItem->NeedClearItemList();
  // Undone in reverse order, because each recorded index was taken after the earlier containers
  // had been expanded and is right again only once the later ones are gone.
  for (auto It = FExpandedItemLinks.rbegin(); It != FExpandedItemLinks.rend(); ++It) {
    TkxBarContainerLinkData& D = **It;
    D.FItem->DeleteListedItemLinks(D);
    // A link without a collection is one that was hidden while expanded; it goes back to its old
    // index and its old place in the recent list. The others never left.
    if (!D.FItemLink->Collection()) {
      D.FItemLink->SetCollection(FItemLinks);
      D.FItemLink->SetIndex(D.FItemIndex);
      D.FItemLink->RestoreRecentIndex();
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Window messages

void TCustomkxBarControl::WndProc(TMessage& Message) {
  const UINT M = Message.Msg;
  // The two ranges cover the non-client mouse messages and the client ones, from WM_MOUSEFIRST up
  // to the horizontal wheel.
  const bool Mouse = (M >= 0xA0 && M <= 0xA9) || (M >= WM_MOUSEFIRST && M <= 0x20E);
  if (Mouse) {
    // A refused mouse message is swallowed whole, without even the default handling.
    if (!CanProcessMouseMessage()) return;
    FCurrentMessage = Message;
  }
  if (M == WM_PAINT && FDestroying) return;
  if (M == WM_CTLCOLOREDIT || M == WM_CTLCOLORSTATIC) {
    // An edit item's window takes the painter's colours and the item's background brush.
    if (TkxBarEditControl* E = FindEditControl(reinterpret_cast<HWND>(Message.LParam))) {
      TColor Text = clWindowText, Bk = clWindow;
      if (TkxBarPainter* P = Painter()) P->EditGetColors(E, Text, Bk);
      HDC DC = reinterpret_cast<HDC>(Message.WParam);
      SetBkColor(DC, static_cast<COLORREF>(ColorToRGB(Bk)));
      SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(Text)));
      // Windows paints the edit's background with the brush returned as the result, so the two
      // colours alone would not be enough.
      Message.Result = reinterpret_cast<LRESULT>(E->GetEditBkBrush());
      return;
    }
  }
  if (M == CM_WANTSPECIALKEY && FindEditControl(GetFocus())) {
    // A key pressed in an edit item's window (Tab, an arrow, Return, Escape) is the item's, not the
    // form's dialog navigation, which the application's key handling would ask first.
    Message.Result = 1;
    return;
  }
  Inherited::WndProc(Message);
  // An in-place edit gets its own change notification back.
  if (M == WM_COMMAND && Message.Result == 0 && HIWORD(Message.WParam) == EN_CHANGE && Message.LParam != 0 &&
      IsWindow(reinterpret_cast<HWND>(Message.LParam)))
    Message.Result = SendMessageW(reinterpret_cast<HWND>(Message.LParam), M, Message.WParam, Message.LParam);
}

// Finds the edit item whose own window is AWnd, among all the links. Null gives null, so the
// result of GetFocus can be passed straight in.
TkxBarEditControl* TCustomkxBarControl::FindEditControl(HWND AWnd) const {
  if (!AWnd || !FItemLinks) return nullptr;
  for (Integer I = 0; I < FItemLinks->Count(); ++I)
    if (auto* E = dynamic_cast<TkxBarEditControl*>(FItemLinks->Items(I)->Control());
        E && E->GetHandle() == AWnd)
      return E;
  return nullptr;
}

void TCustomkxBarControl::WMMouseActivate(TMessage& Message) {
  InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
  // Set after the inherited handler so that it has the last word: a click reaches the bar, but the
  // active window stays active.
  Message.Result = MA_NOACTIVATE;
}

void TCustomkxBarControl::WMSetFocus(TMessage& Message) {
  // The bar keeps the focus only for a selected item that has a window of its own; otherwise it is
  // given up at once.
  TkxBarItemControl* C = SelectedControl();
  if (C && C->HasWindow())
    InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
  else
    DoDropFocus();
}

void TCustomkxBarControl::WMKillFocus(TMessage& Message) {
  InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
  // WParam is the window that gets the focus. Zero means no window does, and the open bars then
  // close as cancelled.
  if (Message.WParam == 0) HideAll(bcrCancel);
}

void TCustomkxBarControl::WMEraseBkgnd(TMessage& Message) {
  // Reports the background as erased without drawing it, since the painting covers it; erasing
  // first would flicker.
  Message.Result = 1;
}

void TCustomkxBarControl::WMLButtonDown(TMessage& Message) {
  // Serves double clicks as well, as the message map sends both here. The flag stays set so that
  // the matching button release is swallowed too, and WMLButtonUp then clears it.
  if (FIgnoreMouseClick) return;
  InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
}

void TCustomkxBarControl::WMLButtonUp(TMessage& Message) {
  if (FIgnoreMouseClick) {
    FIgnoreMouseClick = false;
    return;
  }
  // The inherited handling may run a click that frees this bar. The link outlives it, and its Ref
  // shows whether the bar's members may still be touched.
  TgxObjectLink* Link = gxAddObjectLink(this);
  auto Drop = Finally([Link] { gxRemoveObjectLink(Link); });
  InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
  if (Link->Ref) DoLButtonUp(Message);
}

void TCustomkxBarControl::WMMouseMove(TMessage& Message) {
  TgxObjectLink* Link = gxAddObjectLink(this);
  auto Drop = Finally([Link] { gxRemoveObjectLink(Link); });
  InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
  if (Link->Ref) AfterMouseMove(KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TCustomkxBarControl::WMCaptureChanged(TMessage& Message) {
  InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
  // Capture lost during a drag ends the drag: the manager forgets the dragged item and link, so a
  // later move does not continue it.
  if (FDragDown) {
    if (TkxBarManager* M = BarManager()) {
      M->SetDraggingItem(nullptr);
      M->SetDraggingItemLink(nullptr);
    }
    FDragDown = false;
  }
  FClickedControl = nullptr;
}

void TCustomkxBarControl::WMWindowPosChanged(TMessage& Message) {
  InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
  if (!FDestroying) WindowPosChanged(Message);
}

// The pointer gone onto a window the bar holds (an edit's, a hosted control's) is still over the bar: the
// mouse hook hands the bar its moves there, and the tracking of the bar's bounds sees it leave.
void TCustomkxBarControl::CMMouseLeave(TMessage& Message) {
  // Only the bar's own leave, with LParam 0, is checked against the pointer; a leave passed up
  // from a child control goes straight on.
  if (Message.LParam == 0 && HandleAllocated()) {
    POINT P{};
    GetCursorPos(&P);
    const HWND W = WindowFromPoint(P);
    if (W && W != Handle() && IsChild(Handle(), W)) return;
  }
  InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
}

void TCustomkxBarControl::WMClose(TMessage&) {
  TkxBarManager* M = BarManager();
  TCustomForm* F = M ? M->ParentForm() : nullptr;
  // The close request is passed to the form and not to the inherited handler, so the form decides
  // and the bar does not close alone.
  if (F && F->HandleAllocated()) SendMessageW(F->Handle(), WM_CLOSE, 0, 0);
}

void TCustomkxBarControl::WMSetCursor(TMessage& Message) {
  // WParam is the window under the pointer and the low word of LParam the hit code. Hosted windows
  // and the frame are left to the inherited handler.
  if (LOWORD(static_cast<DWORD_PTR>(Message.LParam)) == HTCLIENT &&
      reinterpret_cast<HWND>(Message.WParam) == Handle()) {
    ::SetCursor(Screen->Cursors(Cursor()));
    Message.Result = 1;
    return;
  }
  InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
}

void TCustomkxBarControl::CMCursorChanged(TMessage&) {
  // A new cursor shows at once while the mouse is over the window and no window holds the mouse.
  if (!HandleAllocated() || GetCapture()) return;
  POINT P{};
  GetCursorPos(&P);
  if (WindowFromPoint(P) == Handle())
    Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void TCustomkxBarControl::WMRepaintBar(TMessage&) {
  RepaintBar();
}

void TCustomkxBarControl::WMHideAll(TMessage& Message) {
  // The reason travels in the low byte of WParam.
  HideAll(static_cast<TkxBarCloseUpReason>(Message.WParam & 0xFF));
}

// ---------------------------------------------------------------------------------------------------
// The toolbar and sub-menu windows' answers to the painter

void TCustomkxBarControl::FillBackground(HDC DC, const TRect& ADestRect, const TRect& ASourceRect,
                                         HBRUSH ABrush, TColor AColor) {
  FillBackgroundRect(DC, ADestRect, ASourceRect, BackgroundBitmap(), AColor, ABrush);
}

// Without a painter this and the brush getters below fall back to shared brushes. Those from
// GetSysColorBrush belong to the system and must not be deleted.
HBRUSH TCustomkxBarControl::GetToolbarBrush() {
  TkxBarPainter* P = Painter();
  return P ? P->BarToolbarBrush(this) : GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TCustomkxBarControl::GetToolbarSelBrush() {
  TkxBarPainter* P = Painter();
  return P ? P->BarToolbarSelBrush(this) : GetSysColorBrush(COLOR_HIGHLIGHT);
}

HBRUSH TCustomkxBarControl::GetToolbarDownedBrush() {
  TkxBarPainter* P = Painter();
  return P ? P->BarToolbarDownedBrush(this) : kxBarPatternBrush();
}

HBRUSH TCustomkxBarControl::GetToolbarDownedSelBrush() {
  TkxBarPainter* P = Painter();
  return P ? P->BarToolbarDownedSelBrush(this) : GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TCustomkxBarControl::GetBarControlOwnerBrush() {
  TkxBarPainter* P = Painter();
  TkxBarManager* M = BarManager();
  // This brush is asked for by manager, not by bar, so both a painter and a manager are needed.
  return P && M ? P->BarControlOwnerBrush(M) : GetSysColorBrush(COLOR_BTNFACE);
}

Integer TkxBarSubMenuControl::GetTextSize() {
  TkxBarPainter* P = Painter();
  return P ? P->SubMenuControlTextSize(ActiveCanvas()) : 0;
}

void TkxBarSubMenuControl::CalcDrawingConsts() {
  // Comes first, because it measures the FTextSize that is passed to the painter below.
  TCustomkxBarControl::CalcDrawingConsts();
  TkxBarPainter* P = Painter();
  if (!P) return;
  P->SubMenuControlCalcDrawingConsts(ActiveCanvas(), FTextSize, FMenuArrowWidth, FMarkSize);
  // Enlarged before the arrow is derived from it, so the chevron fits the touch-sized band.
  if (gxIsTouchModeEnabled) kxAdjustToTouchableSize(FMarkSize);
  FMarkArrowSize = P->SubMenuControlMarkArrowSize(FMarkSize);
  // A band too low for a double chevron that reads as one (two chevrons of two strokes each) showed
  // hidden items by an empty strip or a speck: it grows until such chevrons fit.
  for (Integer I = 0; FMarkArrowSize < 4 && I < 16; ++I)
    FMarkArrowSize = P->SubMenuControlMarkArrowSize(++FMarkSize);
}

HBRUSH TkxBarSubMenuControl::GetToolbarItemsBrush() {
  TkxBarPainter* P = Painter();
  return P ? P->SubMenuControlToolbarItemsBrush(this) : GetSysColorBrush(COLOR_BTNFACE);
}

bool TCustomkxBarControl::PreProcessKey(Word AKey, const TShiftState& AShift) {
  // For a selected item with its own window the answer is whether that window has the focus; for
  // all others it is true when the bar has no need of the key itself.
  if (auto* W = dynamic_cast<TkxBarWinControl*>(SelectedControl())) return W->Focused();
  return !NeedsKey(AKey, AShift);
}
