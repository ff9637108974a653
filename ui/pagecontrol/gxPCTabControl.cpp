/*
 * Implements a tab control that draws its own tabs and hosts child controls in a page area,
 * together with small helpers for rectangles, points and option sets. The control delegates most
 * of its work: a properties object holds tabs, style and options, a view info computes layout, a
 * painter draws, and a controller handles keys, mouse and dragging. Changes in the properties
 * object come back through callbacks wired in Create and end in a repaint, a row rearrangement or
 * a full layout. Layout requests are dropped while the control is loading or being destroyed, so
 * the loading code applies the stored page rectangle and tab index separately. The painter's class
 * comes from the view info, so the view info has to exist first.
 */
#include "ui/pagecontrol/gxPCTabControl.h"

#include "platform/runtime/Filer.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/basecontrol/gxControlsDragAndDrop.h"
#include "ui/foundation/kxCore.h"
#include "ui/pagecontrol/gxPCController.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCPainters.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"

// The bound comes from the last option, so a surplus name fails to compile, while a missing one
// would leave a null pointer at the end of the table.
const char16_t* const kxPCOptionsNames[pcoUsePageColorForTab + 1] = {
    u"AlwaysShowGoDialogButton", u"CloseButton", u"FixedTabWidthWhenRotated", u"GoDialog", u"Gradient",
    u"GradientClientArea",       u"NoArrows",    u"RedrawOnResize",           u"Sort",     u"TopToBottomText",
    u"UsePageColorForTab"};

Word gxPCOptionsToWord(const TgxPCOptions& AOptions) {
  Word Result = 0;
  for (Integer I = pcoAlwaysShowGoDialogButton; I <= pcoUsePageColorForTab; ++I)
    if (AOptions.Contains(static_cast<TgxPCOption>(I))) Result = static_cast<Word>(Result | (1u << I));
  return Result;
}

// Reverses gxPCOptionsToWord. Bits beyond the last option are ignored, so a mask with unknown high
// bits still yields a valid set.
TgxPCOptions gxPCOptionsFromWord(Word AValue) {
  TgxPCOptions Result;
  for (Integer I = pcoAlwaysShowGoDialogButton; I <= pcoUsePageColorForTab; ++I)
    if (AValue & (1u << I)) Result.Include(static_cast<TgxPCOption>(I));
  return Result;
}

// Moves the four side values round the rectangle to suit the tab position, without reordering them
// by size. For (1, 2, 3, 4) as left, top, right, bottom, tpLeft gives (2, 3, 4, 1) and tpBottom
// gives (3, 4, 1, 2). With real coordinates the result can therefore have Right below Left.
TRect RotateRect(const TRect& R, TgxTabPosition ATabPosition) {
  switch (ATabPosition) {
  case tpBottom:
    return TRect{R.Right, R.Bottom, R.Left, R.Top};
  case tpLeft:
    return TRect{R.Top, R.Right, R.Bottom, R.Left};
  case tpRight:
    return TRect{R.Bottom, R.Left, R.Top, R.Right};
  default:
    return R;
  }
}

// Undoes RotateRect for the same position. Left and right undo each other: (2, 3, 4, 1) turned
// with tpRight is (1, 2, 3, 4) again. The half turn for tpBottom is its own inverse.
TRect RotateRectBack(const TRect& R, TgxTabPosition ATabPosition) {
  switch (ATabPosition) {
  case tpBottom:
    return RotateRect(R, tpBottom);
  case tpLeft:
    return RotateRect(R, tpRight);
  case tpRight:
    return RotateRect(R, tpLeft);
  default:
    return R;
  }
}

// Collapses an inverted rectangle to zero width or height by moving the right or bottom edge; the
// left and top edges stay put. For example, Left 10 and Right 4 become 10 and 10.
void ValidateRect(TRect& R) {
  if (R.Right < R.Left) R.Right = R.Left;
  if (R.Bottom < R.Top) R.Bottom = R.Top;
}

// Selects the horizontal or vertical distance at run time, so that a caller can use one code path
// for both directions.
Integer DistanceGetter(const TgxPCDistance& D, bool AFlag) {
  return AFlag ? D.dw : D.dh;
}

Integer PointGetter(const TPoint& P, bool AIsY) {
  return AIsY ? P.Y : P.X;
}

void PointSetter(TPoint& P, bool AIsY, Integer Value) {
  (AIsY ? P.Y : P.X) = Value;
}

// The two flags together pick one edge: left/top with Y is Top, left/top without Y is Left, and
// the other two cases are Bottom and Right.
void RectSetter(TRect& R, bool AIsLeftTop, bool AIsY, Integer Value) {
  if (AIsLeftTop)
    (AIsY ? R.Top : R.Left) = Value;
  else
    (AIsY ? R.Bottom : R.Right) = Value;
}

bool IsOneOfButtons(TgxPCNavigatorButton AButton1, TgxPCNavigatorButton AButton2,
                    TgxPCNavigatorButton AButton) {
  return AButton == AButton1 || AButton == AButton2;
}

// ---------------------------------------------------------------------------------------------------
// The tab control

KX_BEGIN_MESSAGE_MAP(TgxCustomTabControl)
KX_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_MESSAGE(CM_DIALOGKEY, CMDialogKey)
KX_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KX_MESSAGE(CM_PARENTCOLORCHANGED, CMParentColorChanged)
KX_END_MESSAGE_MAP(TgxCustomTabControl)

void TgxCustomTabControl::Create(TComponent* AOwner) {
  // The order matters: the properties object is made first and its callbacks wired, then the
  // controller and the view info, and last the painter, whose class is asked of the view info and
  // which is constructed with it.
  Inherited::Create(AOwner);
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks,
                                csParentBackground});
  SetBounds(Left(), Top(), 289, 193);
  FProperties = NewOf<TgxCustomTabControlProperties>(GetPropertiesClass(), static_cast<TPersistent*>(this));
  // The callbacks capture this, so the properties object must not outlive the control; Destroy
  // frees it. The forwarding ones test the control's own event when they run, so a handler
  // assigned after creation is still honoured.
  FProperties->OnChanged = [this](TObject* S, TgxCustomTabControlPropertiesChangedType T) {
    PropertiesChangedHandler(S, T);
  };
  FProperties->OnStyleChanged = [this](TObject* S) { StyleChanged(S); };
  FProperties->OnCanClose = [this](TObject* S, Integer I, bool& C) { PropertiesCanCloseHandler(S, I, C); };
  FProperties->OnChange = [this](TObject*) { Change(); };
  FProperties->OnChanging = [this](TObject*, bool& AllowChange) {
    // A locked change event skips the handler and leaves AllowChange as the properties object set
    // it, so a silent index change cannot be vetoed here.
    if (!IsChangeEventLocked() && OnChanging) OnChanging(this, AllowChange);
  };
  FProperties->OnDrawTab = [this](TObject*, TgxTab* T, bool& D) {
    if (OnDrawTab) OnDrawTab(this, T, D);
  };
  FProperties->OnDrawTabEx = [this](TObject*, TgxTab* T, TFont* F) {
    if (OnDrawTabEx) OnDrawTabEx(this, T, F);
  };
  FProperties->OnGetImageIndex = [this](TObject*, Integer T, Integer& I) {
    if (OnGetImageIndex) OnGetImageIndex(this, T, I);
  };
  FProperties->OnGetTabHint = [this](TObject*, Integer T, String& H, bool& C) {
    if (OnGetTabHint) OnGetTabHint(this, T, H, C);
  };
  FProperties->OnNewTabButtonClick = [this](TObject*, bool& H) {
    if (OnNewTabButtonClick) OnNewTabButtonClick(this, H);
  };
  FProperties->OnNewTabCreate = [this](TObject*, Integer I) {
    if (OnNewTabCreate) OnNewTabCreate(this, I);
  };
  FProperties->OnTabClick = [this](TObject*, Integer I, TShiftState S) { TabClick(I, S); };
  FProperties->OnPaintDragImage = [this](TObject*, TBitmap* B, bool& D) {
    if (OnPaintDragImage) OnPaintDragImage(this, B, D);
  };
  FProperties->OnPrepareTabCanvasFont = [this](TgxTab* T, TCanvas* C) { PrepareTabCanvasFont(T, C); };
  FController = NewOf<TgxCustomTabControlController>(GetControllerClass(), static_cast<TObject*>(this));
  FFocusable = true;
  SetTabStop(true);
  FViewInfo = NewOf<TgxCustomTabControlViewInfo>(GetViewInfoClass(), static_cast<TObject*>(this));
  FViewInfo->OnAfterPaintTab = [this](TObject*, TCanvas* C, TgxTab* T, const TgxPCOutTabImageAndTextData& D) {
    AfterPaintTab(C, T, D);
  };
  RecreatePainter();
}

void TgxCustomTabControl::Destroy() {
  // Tracking holds a pointer to a member of this control, so it is ended before anything is freed.
  // The helpers then go in reverse order of creation, the painter before the view info it was
  // built with.
  EndMouseTracking(&FMouseTrackingCaller);
  FreeAndNil(FPainter);
  FreeAndNil(FViewInfo);
  FreeAndNil(FController);
  FreeAndNil(FProperties);
  Inherited::Destroy();
}

TClass TgxCustomTabControl::GetControllerClass() {
  return TgxCustomTabControlController::StaticClass();
}

TClass TgxCustomTabControl::GetPropertiesClass() {
  return TgxCustomTabControlProperties::StaticClass();
}

TClass TgxCustomTabControl::GetViewInfoClass() {
  return TgxCustomTabControlViewInfo::StaticClass();
}

TClass TgxCustomTabControl::GetPainterClass() {
  return FViewInfo->GetPainterClass();
}

void TgxCustomTabControl::SetProperties(TgxCustomTabControlProperties* Value) {
  // Copies the settings into the control's own object; the pointer and the callbacks wired to it
  // stay as they are, and Value remains the caller's.
  FProperties->Assign(Value);
}

void TgxCustomTabControl::Change() {
  if (!IsChangeEventLocked() && OnChange) OnChange(this);
}

bool TgxCustomTabControl::HandleDialogChar(Integer AKey) {
  return CanFocus() && FController->HandleDialogChar(AKey);
}

// Does as little work as the kind of change allows: light repaints, medium also rearranges the tab
// rows and realigns the children, and hard recalculates the whole layout.
void TgxCustomTabControl::PropertiesChangedHandler(TObject*, TgxCustomTabControlPropertiesChangedType AType) {
  switch (AType) {
  case pctMedium:
    FViewInfo->RearrangeRows();
    Invalidate();
    Realign();
    break;
  case pctLight:
    Invalidate();
    break;
  case pctHard:
    RequestLayout();
    break;
  }
}

void TgxCustomTabControl::PropertiesCanCloseHandler(TObject*, Integer AIndex, bool& ACanClose) {
  // OnCanCloseEx takes precedence and hides OnCanClose when both are set. OnCanClose carries no
  // index, so it is asked only about the current tab; for another tab ACanClose keeps its incoming
  // value.
  if (OnCanCloseEx)
    OnCanCloseEx(this, AIndex, ACanClose);
  else if (OnCanClose && AIndex == FProperties->TabIndex())
    OnCanClose(this, ACanClose);
}

void TgxCustomTabControl::StyleChanged(TObject*) {
  RecreatePainter();
}

void TgxCustomTabControl::SetModified() {
  // Setting values while a form is being read must not mark that form as changed.
  if (!IsLoading()) Modified();
}

void TgxCustomTabControl::RequestLayout() {
  // FViewInfo is still null during the early part of Create, and a view info in the middle of an
  // update must not be recalculated from within. A request dropped here is not remembered, so
  // callers that need a layout must ask again.
  if (IsLoading() || IsDestroying() || !FViewInfo || FViewInfo->Updating()) return;
  FViewInfo->Calculate();
  // The page area follows from the calculated layout, so children are aligned after Calculate, not
  // before.
  Realign();
  Invalidate();
}

void TgxCustomTabControl::RecreatePainter() {
  const TClass AClass = GetPainterClass();
  // An unchanged class keeps the current painter and skips the layout too, which is why
  // LookAndFeelChanged requests one itself.
  if (FPainter && FPainter->ClassType() == AClass) return;
  FreeAndNil(FPainter);
  if (!AClass)
    throw EkxException(String(u"TgxCustomTabControl.") + u"GetPainterInstance" + u": " +
                       u"PCPainterClass is nil");
  FPainter = NewOf<TgxPCCustomPainter>(AClass, FViewInfo);
  // Buffering depends on the painter just created, so it is set again with each replacement.
  SetDoubleBuffered(FPainter->NeedDoubleBuffer());
  RequestLayout();
  InvalidateWithChildren();
}

Integer TgxCustomTabControl::VisibleIndexOfTabAt(Integer X, Integer Y) {
  return FViewInfo->VisibleIndexOfTabAt(X, Y);
}

void TgxCustomTabControl::GetTabOrderList(TList* List) {
  Inherited::GetTabOrderList(List);
  // The inherited call may add this control to the list; removing it afterwards takes it out of
  // the tab order while the entries for its children stay.
  if (!FFocusable) List->Remove(this);
}

bool TgxCustomTabControl::CanFocus() {
  return Inherited::CanFocus() && FFocusable;
}

bool TgxCustomTabControl::CanFocusOnClick(Integer X, Integer Y) {
  return Inherited::CanFocusOnClick(X, Y) && FViewInfo->CanFocusOnClick(X, Y);
}

bool TgxCustomTabControl::NeedRedrawOnResize() {
  // The option alone is not enough: the painter must want a redraw on resize, or themes must be
  // enabled.
  return FProperties->Options().Contains(pcoRedrawOnResize) &&
         (FPainter->NeedRedrawOnResize() || gxIsVCLThemesEnabled());
}

TRect TgxCustomTabControl::PageClientRect() {
  return FPainter->GetPageClientRect();
}

Integer TgxCustomTabControl::MainTabIndex() {
  // Translates a position among the visible tabs into an index in the full tab list. The two
  // differ once a tab is hidden: with tab 0 hidden, visible position 0 is tab 1. Gives -1 when
  // there is no valid main tab.
  const Integer I = FViewInfo->MainTabVisibleIndex();
  return FViewInfo->IsTabVisibleIndexValid(I) ? FViewInfo->TabViewInfos(I)->Index() : -1;
}

Integer TgxCustomTabControl::TabIndex() {
  return FProperties->TabIndex();
}

void TgxCustomTabControl::SetTabIndex(Integer Value) {
  FProperties->SetTabIndex(Value);
}

TgxPCStyleID TgxCustomTabControl::Style() {
  return FProperties->Style();
}

void TgxCustomTabControl::SetStyle(TgxPCStyleID Value) {
  FProperties->SetStyle(Value);
}

TgxTabs* TgxCustomTabControl::Tabs() {
  return FProperties->Tabs();
}

// --- layout, painting and form files

void TgxCustomTabControl::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // With these class styles Windows would invalidate the whole client area on every size change.
  // Clearing them leaves repainting to the control's own requests.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TgxCustomTabControl::CreateHandle() {
  Inherited::CreateHandle();
  RequestLayout();
  // RequestLayout may return early, for instance while loading, and then aligns nothing, so the
  // children are aligned here in any case.
  Realign();
}

void TgxCustomTabControl::Resize() {
  Inherited::Resize();
  RequestLayout();
  Realign();
}

void TgxCustomTabControl::FontChanged() {
  Inherited::FontChanged();
  RequestLayout();
}

void TgxCustomTabControl::LookAndFeelChanged(TgxLookAndFeel* Sender,
                                             const TgxLookAndFeelValues& AChangedValues) {
  Inherited::LookAndFeelChanged(Sender, AChangedValues);
  // Must precede the layout request, because a new look can bring another painter class and the
  // layout should be computed with that painter in place.
  RecreatePainter();
  RequestLayout();
  if (AChangedValues.Contains(lfvNativeStyle)) InvalidateWithChildren();
}

void TgxCustomTabControl::DoPaint() {
  // The painter is null until the end of Create and again once Destroy has begun freeing, so a
  // paint in those phases draws nothing.
  if (IsDestroying() || !FPainter) return;
  TgxCanvas* C = Canvas();
  C->SaveClipRegion();
  FPainter->Paint(C);
  C->RestoreClipRegion();
}

void TgxCustomTabControl::EraseBackground(HDC DC) {
  gxPaintCanvas()->BeginPaint(DC);
  // The paint canvas is shared, so it must be released from DC even if the painter throws; the
  // guard does this on leaving the scope.
  auto Unbind = Finally([] { gxPaintCanvas()->EndPaint(); });
  FPainter->FillTabPaneContent(gxPaintCanvas());
}

// Once loaded, the painter decides the page area, clamped so that a control too small for its tabs
// gives an empty rectangle, not an inverted one. During loading the layout is not calculated, so
// the rectangle read from the form serves instead, or the full control bounds until one has been
// read.
TRect TgxCustomTabControl::InternalGetClientRect() {
  if (!IsLoading()) {
    TRect R = FPainter->GetPageClientRect();
    ValidateRect(R);
    return R;
  }
  return FIsClientRectLoaded ? FClientRect : TRect(0, 0, Width(), Height());
}

void TgxCustomTabControl::AdjustClientRect(TRect& Rect) {
  Rect = InternalGetClientRect();
}

void TgxCustomTabControl::ReadClientRectSide(TReader* Reader, Integer ASide) {
  const Integer Value = Reader->ReadInteger();
  switch (ASide) {
  case 0:
    FClientRect.Left = Value;
    break;
  case 1:
    FClientRect.Top = Value;
    break;
  case 2:
    FClientRect.Right = Value;
    break;
  default:
    FClientRect.Bottom = Value;
    break;
  }
  // Marks this side as read from the form, one bit per side, so that ChangeScale knows which
  // values still need scaling. Reading right and bottom gives 4 + 8 = 12.
  FScalingFlags |= 1u << ASide;
}

void TgxCustomTabControl::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  auto* Ancestor = dynamic_cast<TgxCustomTabControl*>(Filer->Ancestor());
  // Taken before FIsClientRectLoaded is set below, so during a first load these values are the
  // full control bounds.
  const TRect R = InternalGetClientRect();
  const TRect A = Ancestor ? Ancestor->InternalGetClientRect() : TRect();
  // Side order: left 0, top 1, right 2, bottom 3; filed bottom, left, right, top.
  const Integer Values[4] = {R.Left, R.Top, R.Right, R.Bottom};
  const Integer AncestorValues[4] = {A.Left, A.Top, A.Right, A.Bottom};
  const struct {
    const char16_t* Name;
    Integer Side;
  } Sides[] = {
      {u"ClientRectBottom", 3}, {u"ClientRectLeft", 0}, {u"ClientRectRight", 2}, {u"ClientRectTop", 1}};
  for (const auto& S : Sides) {
    const Integer Side = S.Side;
    // With an ancestor, a side is written when it differs from the ancestor's. Without one, right
    // and top are written even when zero, left and bottom only when non-zero: (0, 0, 289, 193)
    // stores top, right and bottom but not left.
    const bool Stored =
        Ancestor ? Values[Side] != AncestorValues[Side] : Side == 2 || Side == 1 || Values[Side] != 0;
    Filer->DefineProperty(
        S.Name, [this, Side](TReader* Reader) { ReadClientRectSide(Reader, Side); },
        [Value = Values[Side]](TWriter* Writer) { Writer->WriteInteger(Value); }, Stored);
  }
  // Set after the four sides have been offered to the filer, so InternalGetClientRect does not use
  // a half-read rectangle.
  FIsClientRectLoaded = true;
}

void TgxCustomTabControl::ChangeScale(Integer M, Integer D) {
  // Scales the sides that were read from the form, so that alignment during loading works with the
  // new size. Going from 96 to 144, a stored right side of 200 becomes MulDiv(200, 144, 96) = 300.
  if (M != D && (!IsLoading() || FScalingFlags != 0)) {
    Integer* Sides[4] = {&FClientRect.Left, &FClientRect.Top, &FClientRect.Right, &FClientRect.Bottom};
    for (unsigned I = 0; I < 4; ++I)
      if (FScalingFlags & (1u << I)) *Sides[I] = MulDiv(*Sides[I], M, D);
  }
  // Cleared even when nothing was scaled, so a later scale change does not apply to the same
  // stored values a second time.
  FScalingFlags = 0;
  Inherited::ChangeScale(M, D);
}

void TgxCustomTabControl::Loaded() {
  Inherited::Loaded();
  AfterLoaded();
}

// Brings the tabs up to date once the form has been read, then selects the stored tab again. The
// index is reset first so that setting the same number counts as a change and is not ignored.
void TgxCustomTabControl::AfterLoaded() {
  FProperties->Tabs()->Changed(nullptr, tpcLayout);
  const Integer Stored = FProperties->TabIndex();
  // No tab was selected, so there is nothing to restore.
  if (Stored == -1) return;
  FProperties->ResetTabIndex();
  // Restoring the selection is not a user action, so OnChanging and OnChange stay silent. The lock
  // must be released on both paths, or the events would remain off after an exception.
  LockChangeEvent(true);
  try {
    FProperties->SetTabIndex(Stored);
  } catch (...) {
    LockChangeEvent(false);
    throw;
  }
  LockChangeEvent(false);
}

// --- input

void TgxCustomTabControl::KeyDown(Word& Key, TShiftState Shift) {
  Inherited::KeyDown(Key, Shift);
  // Key is passed by reference, so the controller sees whatever the inherited handling left in it.
  FController->KeyDown(Key, Shift);
}

void TgxCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The inherited call can run an event handler that destroys this control. The link outlives it,
  // and its Ref is tested before any member is touched; without that, FController would be read
  // from freed memory.
  TgxObjectLink* Link = gxAddObjectLink(this);
  Inherited::MouseDown(Button, Shift, X, Y);
  if (Link->Ref) FController->MouseDown(Button, Shift, X, Y);
  gxRemoveObjectLink(Link);
}

void TgxCustomTabControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  FController->MouseMove(Shift, X, Y);
  // Tracking is renewed on every move, so leaving the control is noticed even if no enter
  // notification came first.
  BeginMouseTracking(this, GetBounds(), &FMouseTrackingCaller);
}

void TgxCustomTabControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TgxObjectLink* Link = gxAddObjectLink(this);
  Inherited::MouseUp(Button, Shift, X, Y);
  if (Link->Ref) FController->MouseUp(Button, Shift, X, Y);
  gxRemoveObjectLink(Link);
}

void TgxCustomTabControl::MouseEnter(TControl* AControl) {
  Inherited::MouseEnter(AControl);
  BeginMouseTracking(this, GetBounds(), &FMouseTrackingCaller);
}

void TgxCustomTabControl::MouseLeave(TControl* AControl) {
  // Tracking ends before the handlers run, and the controller is told last so that it can drop its
  // hover state.
  EndMouseTracking(&FMouseTrackingCaller);
  Inherited::MouseLeave(AControl);
  FController->MouseLeave();
}

// Ignores the point passed in and asks Windows which window lies under the cursor. A child control
// or another window covering the tabs therefore counts as outside, even within the control's
// bounds. The handle check comes first so that no handle is requested when none exists.
bool TgxCustomTabControl::TMouseTrackingCaller::PtInCaller(const TPoint&) {
  POINT P{};
  GetCursorPos(&P);
  return FOwner->HandleAllocated() && WindowFromPoint(P) == FOwner->Handle();
}

bool TgxCustomTabControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  // The wheel position arrives in screen coordinates, while the controller works in client
  // coordinates.
  return FController->DoMouseWheelDown(Shift, ScreenToClient(MousePos));
}

bool TgxCustomTabControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return FController->DoMouseWheelUp(Shift, ScreenToClient(MousePos));
}

void TgxCustomTabControl::FocusChanged() {
  Inherited::FocusChanged();
  FController->FocusChanged();
}

// Returning true lets the control handle the mouse itself in the form designer. That applies to
// the two scrolling buttons and to tabs other than the main one, so tabs can be switched at design
// time; a click on the main tab is left to the designer.
bool TgxCustomTabControl::GetDesignHitTest(Integer X, Integer Y, TShiftState Shift) {
  if (Inherited::GetDesignHitTest(X, Y, Shift)) return true;
  FViewInfo->SynchronizeHotTrackStates(Shift);
  TgxCustomTabControlHitTest* H = FController->HitTest();
  // The hit test keeps the result of its last update, so it must be refreshed for this point
  // before the questions below.
  H->Update(Shift, TPoint(X, Y));
  if (H->HitAtNavigatorButton())
    if (auto* N = dynamic_cast<TgxPCNavigatorButtonViewInfo*>(H->HitObject()))
      return N->ButtonType() == nbTopLeft || N->ButtonType() == nbBottomRight;
  return H->HitAtTab() && H->HitTab() && !H->HitTab()->IsMainTab();
}

bool TgxCustomTabControl::StartDragAndDrop(const TPoint& P) {
  return FController->StartDragAndDrop(P);
}

void TgxCustomTabControl::EndDragAndDrop(bool Accepted) {
  FController->EndDragAndDrop(Accepted);
  Inherited::EndDragAndDrop(Accepted);
}

TgxDragAndDropObject* TgxCustomTabControl::CreateDragAndDropObject() {
  const TClass AClass = FController->GetDragAndDropObjectClass();
  // A null class means that the controller offers no drag object, and the caller gets null.
  return AClass ? NewOf<TgxDragAndDropObject>(AClass, this) : nullptr;
}

void TgxCustomTabControl::WMGetDlgCode(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  // Added to the inherited flags, not replacing them. Without it, dialog navigation would take the
  // arrow keys to move the focus.
  Message.Result |= DLGC_WANTARROWS;
}

void TgxCustomTabControl::CMDialogChar(TMessage& Message) {
  if (HandleDialogChar(static_cast<Integer>(Message.WParam)))
    Message.Result = 1;
  else
    InheritedMessage(StaticClass(), Message);
}

void TgxCustomTabControl::CMDialogKey(TMessage& Message) {
  const HWND Focus = GetFocus();
  // Keys are also accepted when the focus is in a child window, so tab shortcuts work while the
  // user is editing on a page.
  if (Focused() || (HandleAllocated() && Focus && IsChild(Handle(), Focus))) {
    Word Key = static_cast<Word>(Message.WParam);
    // Works on a local copy of the key. A true result stops further dialog processing; otherwise
    // the message continues to the inherited handler.
    if (FController->KeyDown(Key, KeyDataToShiftState(static_cast<LongInt>(Message.LParam)))) {
      Message.Result = 1;
      return;
    }
  }
  InheritedMessage(StaticClass(), Message);
}

void TgxCustomTabControl::CMEnabledChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  Invalidate();
}

void TgxCustomTabControl::CMParentColorChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  Invalidate();
}

void TgxTabControl::PublishProperties(TPropertyTable& T) {
  T.Object(u"Properties", &TgxTabControl::Properties);
}
