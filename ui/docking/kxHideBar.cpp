/*
 * Lays out, draws and hit-tests the strips of buttons for auto-hidden controls, and sizes the
 * container windows that slide out of them. Registering a control adds its button and moves the
 * control into a new container; unregistering undoes both. Calculate rebuilds the sections from
 * scratch, works out whether they overflow and shifts them by the current top index; Draw and
 * GetControlAtPos rely on those stored bounds, so a layout has to come first. A scroll click
 * changes the top index and notifies the owner site. The four sides share this code and supply
 * their own bounds, offsets, sizes and anchors.
 */
#include "ui/docking/kxHideBar.h"

#include <algorithm>

#include "ui/docking/kxDockSite.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/pagecontrol/gxPCController.h"

bool kxIsTabContainer(TkxCustomDockControl* AControl) {
  auto* C = kxDockAs<TkxContainerDockSite>(AControl);
  if (!C) return false;
  // One child that names the container is enough. A container without children is therefore not a
  // tab container and gets a single-section button.
  for (Integer I = 0; I < C->ChildCount(); ++I)
    if (C->Children(I)->TabContainer() == C) return true;
  return false;
}

// --- buttons list ----------------------------------------------------------------------------------

TkxDockSiteHideBarButton* TkxDockSiteHideBarButtonsList::Add(TkxCustomDockControl* AControl) {
  // No check for duplicates: a control added twice gets two buttons, and IndexOfDockControl finds
  // the first of them.
  auto* AButton = New<TkxDockSiteHideBarButton>(AControl);
  TgxObjectList::Add(AButton);
  return AButton;
}

Integer TkxDockSiteHideBarButtonsList::IndexOfDockControl(TkxCustomDockControl* AControl) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->DockControl() == AControl) return I;
  return -1;
}

void TkxDockSiteHideBarButtonsList::RemoveDockControl(TkxCustomDockControl* AControl) {
  const Integer I = IndexOfDockControl(AControl);
  if (I >= 0) FreeAndDelete(I);
}

void TkxDockSiteHideBarButtonsList::Scroll(Integer DX, Integer DY) {
  if (DX == 0 && DY == 0) return;
  for (TkxDockSiteHideBarButtonSection* S : GetSections())
    S->SetBounds(gxRectOffset(S->Bounds(), DX, DY));
}

// The pointers are for use within one layout pass: CalculateButton clears a button's sections
// before it builds new ones.
std::vector<TkxDockSiteHideBarButtonSection*> TkxDockSiteHideBarButtonsList::GetSections() const {
  std::vector<TkxDockSiteHideBarButtonSection*> ASections;
  for (Integer I = 0; I < Count(); ++I)
    for (Integer J = 0; J < Items(I)->SectionCount(); ++J)
      ASections.push_back(Items(I)->Sections(J));
  return ASections;
}

// --- scroll button ---------------------------------------------------------------------------------

void TkxDockSiteHideBarScrollButton::Create(TkxDockSiteHideBar* AHideBar, Integer ADirection) {
  FHideBar = AHideBar;
  FDirection = ADirection;
  Inherited::Create(AHideBar->Owner()->ButtonsController());
}

void TkxDockSiteHideBarScrollButton::Destroy() {
  // The timer's callback captures this button, so the timer must not outlive it.
  FreeAndNil(FScrollTimer);
  Inherited::Destroy();
}

void TkxDockSiteHideBarScrollButton::DoClick() {
  if (OnClick) OnClick(this);
}

void TkxDockSiteHideBarScrollButton::DoDraw(TgxCanvas* ACanvas) {
  static const TgxArrowDirection ArrowMap[4] = {adRight, adDown, adLeft, adUp};
  // Bit 0 stands for a vertical bar, bit 1 for the backward direction. A horizontal bar with
  // direction -1 gives 0 + 2 = 2, adLeft; a vertical bar with direction 1 gives 1 + 0 = 1, adDown.
  const size_t I = (FHideBar->IsVertical() ? 1u : 0u) + (FDirection < 0 ? 2u : 0u);
  Painter()->DrawHideBarScrollButton(ACanvas, FBounds, State(), ArrowMap[I]);
}

void TkxDockSiteHideBarScrollButton::MouseDown(const TPoint&) {
  // Drops a timer left from an earlier press, so that two timers cannot click for the same button.
  FreeAndNil(FScrollTimer);
  FScrollTimer = gxCreateTimer(TabScrollingStartDelay, true, [this](TObject* S) { ScrollTimerHandler(S); });
  Click();
}

void TkxDockSiteHideBarScrollButton::MouseUp(const TPoint&) {
  FreeAndNil(FScrollTimer);
}

void TkxDockSiteHideBarScrollButton::ScrollTimerHandler(TObject*) {
  // The timer starts with the longer-term start delay; from the first tick on it runs at the
  // repeat delay. A tick that finds the button not pressed skips the click but leaves the timer
  // running, so scrolling can resume until MouseUp frees it.
  FScrollTimer->SetInterval(TabScrollingDelay);
  if (State() == gxbsPressed) Click();
}

// --- auto-hide container ---------------------------------------------------------------------------

void TkxDockSiteAutoHideContainer::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetVisible(false);
  // Assigns the whole set, so style flags put there by the inherited Create are dropped, not added
  // to.
  FControlStyle = TControlStyle{csNoDesignVisible};
}

void TkxDockSiteAutoHideContainer::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // Keeps the container's own painting out of the area of its child windows, which reduces flicker
  // while it slides.
  Params.Style |= WS_CLIPCHILDREN;
}

void TkxDockSiteAutoHideContainer::AlignControls(TControl*, TRect& Rect) {
  // Places the first child and ignores the alignment request's control. The child keeps its own
  // size across the edge it is aligned to, even when the container is smaller.
  if (ControlCount() == 0) return;
  TControl* C = Controls(0);
  const TRect& R = Rect;
  switch (C->Align()) {
  case alTop:
    C->SetBounds(R.Left, R.Top, R.Right - R.Left, C->Height());
    break;
  case alBottom:
    C->SetBounds(R.Left, R.Bottom - C->Height(), R.Right - R.Left, C->Height());
    break;
  case alLeft:
    C->SetBounds(R.Left, R.Top, C->Width(), R.Bottom - R.Top);
    break;
  // This makes the control of a left bar slide instead of unfold: its right edge follows the
  // container's growing edge. With a container 40 wide and a control 200 wide, the control starts
  // at 40 - 200 = -160 and shows its last 40 pixels.
  case alRight:
    C->SetBounds(R.Right - C->Width(), R.Top, C->Width(), R.Bottom - R.Top);
    break;
  case alClient:
    C->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    break;
  default:
    break;
  }
}

// --- hide bar --------------------------------------------------------------------------------------

void TkxDockSiteHideBar::Create(TkxDockSite* AOwner) {
  FOwner = AOwner;
  FButtons = New<TkxDockSiteHideBarButtonsList>();
  // The "down" button lowers the top index, back towards the first section, and the "up" button
  // raises it. DoScrollButtonClick simply adds the direction.
  FScrollDownButton = New<TkxDockSiteHideBarScrollButton>(this, -1);
  FScrollDownButton->OnClick = [this](TObject* S) { DoScrollButtonClick(S); };
  FScrollUpButton = New<TkxDockSiteHideBarScrollButton>(this, 1);
  FScrollUpButton->OnClick = [this](TObject* S) { DoScrollButtonClick(S); };
}

void TkxDockSiteHideBar::Destroy() {
  FreeAndNil(FScrollUpButton);
  FreeAndNil(FScrollDownButton);
  FreeAndNil(FButtons);
  Inherited::Destroy();
}

TkxDockControlPainter* TkxDockSiteHideBar::Painter() {
  return FOwner->Painter();
}

void TkxDockSiteHideBar::RegisterDockControl(TkxCustomDockControl* AControl) {
  FButtons->Add(AControl);
  CreateAutoHideContainer(AControl);
  // With the first control the bar's thickness goes from zero to its full size, so the site's
  // frame has to change. Later registrations leave the thickness alone and do not notify the site
  // here.
  if (DockControlCount() == 1) FOwner->NCChanged(true);
}

void TkxDockSiteHideBar::UnregisterDockControl(TkxCustomDockControl* AControl) {
  // The container goes first, while the control still has its button; the count below must be read
  // after the button is removed, or the last control would not be noticed.
  DestroyAutoHideContainer(AControl);
  FButtons->RemoveDockControl(AControl);
  if (DockControlCount() == 0) FOwner->NCChanged(true);
}

Integer TkxDockSiteHideBar::IndexOfDockControl(TkxCustomDockControl* AControl) const {
  return FButtons->IndexOfDockControl(AControl);
}

Integer TkxDockSiteHideBar::GetHideBarHorzInterval() {
  return Painter()->GetHideBarHorizInterval();
}

Integer TkxDockSiteHideBar::GetHideBarVertInterval() {
  return Painter()->GetHideBarVertInterval();
}

Integer TkxDockSiteHideBar::GetDefaultImageSize() {
  return Painter()->GetDefaultImageSize(GetPosition());
}

TRect TkxDockSiteHideBar::GetContentRect() {
  const TRect O = GetContentOffsets();
  return TRect(FBounds.Left + O.Left, FBounds.Top + O.Top, FBounds.Right - O.Right,
               FBounds.Bottom - O.Bottom);
}

void TkxDockSiteHideBar::SetButtonSectionTopIndex(Integer Value) {
  // The limit is the one left by the last Calculate. With a limit of 3 and an index of 3, another
  // step up asks for 4, is cut back to 3 and returns below without disturbing the site.
  Value = std::clamp(Value, 0, std::max(FButtonSectionMaxTopIndex, 0));
  if (Value == FButtonSectionTopIndex) return;
  FButtonSectionTopIndex = Value;
  FOwner->NCChanged(false);
}

void TkxDockSiteHideBar::DoScrollButtonClick(TObject* Sender) {
  auto* B = static_cast<TkxDockSiteHideBarScrollButton*>(Sender);
  SetButtonSectionTopIndex(FButtonSectionTopIndex + B->Direction());
}

// Length of a section along the bar; the text width is used for vertical bars too. With an
// interval of 4, a caption of 60 and an image of 16, a plain control takes 60 + 16 + 4 * 4 = 92,
// or 60 + 3 * 4 = 72 without an image.
Integer TkxDockSiteHideBar::GetButtonSectionSize(TkxCustomDockControl* AControl, bool AExpanded) {
  const Integer H = GetHideBarHorzInterval();
  if (!kxIsTabContainer(AControl)) {
    const Integer AText = gxTextWidth(FOwner->Font(), AControl->Caption());
    const Integer AImage = GetImageSize();
    return AImage <= 0 ? AText + 3 * H : AText + AImage + 4 * H;
  }
  const Integer ADefault = GetDefaultImageSize();
  Integer ASize = ADefault;
  // An expanded tab is as long as the widest valid child needs, not the active one, so switching
  // tabs does not change the button's total length. With an interval of 4 and a default image of
  // 16, a collapsed tab takes 16 + 8 = 24.
  if (AExpanded)
    for (Integer I = 0; I < AControl->ValidChildCount(); ++I) {
      TkxCustomDockControl* C = AControl->ValidChildren(I);
      Integer W = gxTextWidth(FOwner->Font(), C->Caption());
      if (Painter()->IsValidImageIndex(C->ImageIndex())) W += 2 * H + ADefault;
      ASize = std::max(ASize, W);
    }
  return ASize + 2 * H;
}

// The order matters. Bounds come before the content rectangle, which is cut from them; the
// sections are laid out unscrolled, so their extent can be compared with the room; the scroll
// buttons' visibility must be settled before the maximum index, because it shrinks the visible
// rectangle; and the shift comes last, with the corrected index.
void TkxDockSiteHideBar::Calculate(const TRect& ARect) {
  CalculateBounds(ARect);
  if (Visible()) {
    TRect ARunning = GetContentRect();
    for (Integer I = 0; I < FButtons->Count(); ++I)
      CalculateButton(ARunning, FButtons->Items(I));
  }
  const std::vector<TkxDockSiteHideBarButtonSection*> ASections = FButtons->GetSections();
  TRect AExtent;
  if (!ASections.empty()) AExtent = gxRectUnion(ASections.front()->Bounds(), ASections.back()->Bounds());
  CalculateScrollButtons(AExtent);
  FButtonSectionMaxTopIndex = CalculateButtonSectionMaxTopIndex(ASections);
  // The old index can lie past the new limit, for instance after a control has left the bar or the
  // bar has become longer.
  FButtonSectionTopIndex = std::min(FButtonSectionTopIndex, FButtonSectionMaxTopIndex);
  FScrollUpButton->SetEnabled(FButtonSectionTopIndex < FButtonSectionMaxTopIndex);
  FScrollDownButton->SetEnabled(FButtonSectionTopIndex > 0);
  CalculateButtonsPosition(ASections);
}

void TkxDockSiteHideBar::CalculateButton(TRect& ARect, TkxDockSiteHideBarButton* AButton) {
  AButton->ClearSections();
  if (kxIsTabContainer(AButton->DockControl()))
    CalculateMultiSectionButton(ARect, AButton);
  else
    CalculateSingleSectionButton(ARect, AButton);
}

void TkxDockSiteHideBar::CalculateSingleSectionButton(TRect& ARect, TkxDockSiteHideBarButton* AButton) {
  TkxDockSiteHideBarButtonSection* S = AButton->AddSection(AButton->DockControl());
  S->SetExpanded(true);
  const Integer ALength = GetButtonSectionSize(AButton->DockControl(), true);
  if (IsVertical()) {
    S->SetBounds(TRect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + ALength));
    // ARect is the caller's running rectangle: moving its start past this button and one interval
    // is what places the next button.
    ARect.Top = S->Bounds().Bottom + GetHideBarHorzInterval();
  } else {
    S->SetBounds(TRect(ARect.Left, ARect.Top, ARect.Left + ALength, ARect.Bottom));
    ARect.Left = S->Bounds().Right + GetHideBarHorzInterval();
  }
}

void TkxDockSiteHideBar::CalculateMultiSectionButton(TRect& ARect, TkxDockSiteHideBarButton* AButton) {
  auto* AContainer = static_cast<TkxContainerDockSite*>(AButton->DockControl());
  for (Integer I = 0; I < AContainer->ChildCount(); ++I) {
    TkxCustomDockControl* C = AContainer->Children(I);
    // Children that are not valid get no section and take no room, so section numbers can differ
    // from child indexes.
    if (!AContainer->IsValidChild(C)) continue;
    TkxDockSiteHideBarButtonSection* S = AButton->AddSection(C);
    const bool AExpanded = AContainer->ActiveChild() == C;
    S->SetExpanded(AExpanded);
    // The container is passed, not the child: this selects the tab branch of GetButtonSectionSize.
    // Passing an ordinary child would give it the full length of a plain button even when
    // collapsed.
    const Integer ALength = GetButtonSectionSize(AContainer, AExpanded);
    if (IsVertical()) {
      S->SetBounds(TRect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + ALength));
      ARect.Top = S->Bounds().Bottom;
    } else {
      S->SetBounds(TRect(ARect.Left, ARect.Top, ARect.Left + ALength, ARect.Bottom));
      ARect.Left = S->Bounds().Right;
    }
  }
  // Tabs of one button touch each other, and the interval follows the last one. Starting at 10
  // with lengths 24, 92 and 24, the tabs end at 34, 126 and 150, and with an interval of 4 the
  // next button starts at 154.
  if (IsVertical())
    ARect.Top += GetHideBarHorzInterval();
  else
    ARect.Left += GetHideBarHorzInterval();
}

void TkxDockSiteHideBar::CalculateScrollButtons(const TRect& AExtent) {
  const TRect C = GetContentRect();
  const bool AVisible = IsVertical() ? C.Bottom - C.Top < AExtent.Bottom - AExtent.Top
                                     : C.Right - C.Left < AExtent.Right - AExtent.Left;
  // Both buttons appear and disappear together. Their bounds are set below even when they are
  // hidden, so readers must check visibility first.
  FScrollUpButton->SetVisible(AVisible);
  FScrollDownButton->SetVisible(AVisible);
  const TSize S = Painter()->GetHideBarScrollButtonSize();
  if (IsVertical()) {
    const Integer L = C.Left + (C.Right - C.Left - S.cx) / 2;
    FScrollUpButton->SetBounds(TRect(L, C.Bottom - S.cy, L + S.cx, C.Bottom));
    FScrollDownButton->SetBounds(TRect(L, C.Bottom - 2 * S.cy, L + S.cx, C.Bottom - S.cy));
  } else {
    const Integer T = C.Top + (C.Bottom - C.Top - S.cy) / 2;
    // The up button takes the far end and the down button sits just before it. With a content
    // right edge of 500 and a width of 16, up covers 484 to 500 and down 468 to 484.
    FScrollUpButton->SetBounds(TRect(C.Right - S.cx, T, C.Right, T + S.cy));
    FScrollDownButton->SetBounds(TRect(C.Right - 2 * S.cx, T, C.Right - S.cx, T + S.cy));
  }
}

TRect TkxDockSiteHideBar::GetButtonsVisibleRect() {
  TRect R = GetContentRect();
  // The down button is the nearer of the two to the sections, so its start limits the room for
  // them; one interval is kept free in front of it.
  if (FScrollDownButton->Visible()) {
    if (IsVertical())
      R.Bottom = FScrollDownButton->Bounds().Top - GetHideBarHorzInterval();
    else
      R.Right = FScrollDownButton->Bounds().Left - GetHideBarHorzInterval();
  }
  return R;
}

// Finds the smallest top index from which the rest of the bar fits, walking back from the last
// section. For four sections starting at 0, 100, 200 and 300 and ending at 400, with 250 visible,
// the tail from 100 needs 300 and is too long, so the result is 2. If even the last section is too
// long, the minimum keeps the index on that section instead of one past the end.
Integer TkxDockSiteHideBar::CalculateButtonSectionMaxTopIndex(
    const std::vector<TkxDockSiteHideBarButtonSection*>& ASections) {
  if (ASections.empty()) return 0;
  const TRect V = GetButtonsVisibleRect();
  const Integer AVisible = EndOf(V) - StartOf(V);
  const Integer AEnd = EndOf(ASections.back()->Bounds());
  const Integer ACount = static_cast<Integer>(ASections.size());
  for (Integer N = ACount - 1; N >= 0; --N)
    if (AEnd - StartOf(ASections[static_cast<size_t>(N)]->Bounds()) > AVisible)
      return std::min(N + 1, ACount - 1);
  return 0;
}

void TkxDockSiteHideBar::CalculateButtonsPosition(
    const std::vector<TkxDockSiteHideBarButtonSection*>& ASections) {
  if (ASections.empty() || FButtonSectionTopIndex >= static_cast<Integer>(ASections.size())) return;
  // Zero or negative: with the top section at 200 and the first at 0, everything moves by -200.
  // The distance between the two survives the move, so a second call without a new layout would
  // shift the sections again.
  const Integer ADelta = StartOf(ASections.front()->Bounds()) -
                         StartOf(ASections[static_cast<size_t>(FButtonSectionTopIndex)]->Bounds());
  if (IsVertical())
    FButtons->Scroll(0, ADelta);
  else
    FButtons->Scroll(ADelta, 0);
}

TkxCustomDockControl* TkxDockSiteHideBar::GetControlAtPos(const TPoint& APoint,
                                                          TkxCustomDockControl*& ASectionControl) {
  ASectionControl = nullptr;
  // Sections keep their bounds when they are scrolled out of view or under the scroll buttons, so
  // the point is tested against the visible part before any button is looked at.
  if (!Visible() || !GetButtonsVisibleRect().Contains(APoint)) return nullptr;
  for (Integer I = 0; I < FButtons->Count(); ++I) {
    TkxDockSiteHideBarButton* B = FButtons->Items(I);
    if (!B->Bounds().Contains(APoint)) continue;
    TkxCustomDockControl* ASection = B->DockControl();
    for (Integer J = 0; J < B->SectionCount(); ++J)
      if (B->Sections(J)->Bounds().Contains(APoint)) {
        ASection = B->Sections(J)->DockControl();
        break;
      }
    // The section control is reported when it differs from the button's control, that is for a
    // tab. A plain button, or a point in a button but in none of its sections, gives null here and
    // still returns the button's control.
    ASectionControl = ASection == B->DockControl() ? nullptr : ASection;
    return B->DockControl();
  }
  return nullptr;
}

void TkxDockSiteHideBar::Draw(TgxCanvas* ACanvas) {
  Painter()->DrawHideBar(ACanvas, FBounds, GetPosition());
  DrawScrollButtons(ACanvas);
  DrawButtons(ACanvas);
}

void TkxDockSiteHideBar::DrawScrollButtons(TgxCanvas* ACanvas) {
  FScrollUpButton->Draw(ACanvas);
  FScrollDownButton->Draw(ACanvas);
}

void TkxDockSiteHideBar::DrawButtons(TgxCanvas* ACanvas) {
  ACanvas->SaveClipRegion();
  auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  // Cuts off sections that scrolling has pushed beyond the visible part. The scroll buttons are
  // drawn before this, outside the clip.
  ACanvas->IntersectClipRect(GetButtonsVisibleRect());
  for (Integer I = 0; I < FButtons->Count(); ++I)
    Painter()->DrawHideBarButton(ACanvas, FButtons->Items(I), GetPosition());
}

// --- the auto-hide container -------------------------------------------------------------------------

TWinControl* TkxDockSiteHideBar::MovingContainer() {
  return FOwner->MovingContainer();
}

void TkxDockSiteHideBar::CreateAutoHideContainer(TkxCustomDockControl* AControl) {
  auto* AContainer = New<TkxDockSiteAutoHideContainer>(FOwner);
  AContainer->SetAnchors(GetContainersAnchors());
  // The site owns the container, but the container's parent is the site's parent: it is a sibling
  // of the site, and has to be brought to the front to lie over it.
  AContainer->SetParent(FOwner->Parent());
  AContainer->BringToFront();
  // Holds back layout updates until the control's parent, alignment, visibility and bounds are all
  // set; the guard ends the update on an early exit too.
  AControl->BeginUpdateLayout();
  auto EndLayout = Finally([AControl] { AControl->EndUpdateLayout(false); });
  AControl->SetParent(AContainer);
  AControl->SetAlign(GetControlsAlign());
  AControl->SetVisibility(false);
  AControl->AdjustControlBounds(AControl);
}

void TkxDockSiteHideBar::DestroyAutoHideContainer(TkxCustomDockControl* AControl) {
  TWinControl* AContainer = AControl->AutoHideContainer();
  if (!AContainer) return;
  AControl->BeginUpdateLayout();
  {
    auto EndLayout = Finally([AControl] { AControl->EndUpdateLayout(false); });
    // Stops the container from painting while its control is taken out. Painting is not turned on
    // again, since the container is hidden and given up below.
    if (AContainer->HandleAllocated()) SendMessageW(AContainer->Handle(), WM_SETREDRAW, 0, 0);
    {
      // Marks the control for code that runs inside SetVisibility, so it can tell this change from
      // an ordinary one. The inner scope clears the mark before the control gets its parent back.
      AControl->IncludeInternalState(dcisLeavingHideBar);
      auto Left = Finally([AControl] { AControl->ExcludeInternalState(dcisLeavingHideBar); });
      AControl->SetVisibility(true);
    }
    // The control's own current values are passed back in: the calls are there for the work of the
    // setters, not to change the values.
    AControl->SetParentDockControl(AControl->ParentDockControl());
    AControl->SetDockType(AControl->DockType());
    AControl->AdjustControlBounds(AControl);
  }
  AContainer->SetVisible(false);
  // The container is handed to the controller instead of being freed here, after the layout update
  // of the control has ended.
  AControl->Controller()->PostponedDestroyComponent(AContainer);
}

// --- movement of the container ------------------------------------------------------------------

Integer TkxDockSiteHideBar::OriginalExtent(TkxCustomDockControl* AControl) {
  return IsVertical() ? AControl->OriginalWidth() : AControl->OriginalHeight();
}

Integer TkxDockSiteHideBar::ExtentOf(TWinControl* AContainer) {
  return IsVertical() ? AContainer->Width() : AContainer->Height();
}

// The edge at the bar stays put and the opposite one moves. For a client area from 0 to 500 and an
// extent of 120, a left bar gives 0 to 120 and a right bar 380 to 500.
TRect TkxDockSiteHideBar::ContainerBounds(Integer AExtent) {
  const Integer CL = FOwner->GetClientLeft(), CT = FOwner->GetClientTop();
  const Integer CW = FOwner->GetClientWidth(), CH = FOwner->GetClientHeight();
  if (IsVertical()) {
    const Integer L = GrowsBackward() ? CL + CW - AExtent : CL;
    return TRect(L, CT, L + AExtent, CT + CH);
  }
  const Integer T = GrowsBackward() ? CT + CH - AExtent : CT;
  return TRect(CL, T, CL + CW, T + AExtent);
}

// Ignores its argument and collapses the site's moving container, whereas SetFinalPosition works
// on the container of the control it is given.
void TkxDockSiteHideBar::SetInitialPosition(TkxCustomDockControl*) {
  if (TWinControl* C = MovingContainer()) C->SetBoundsRect(ContainerBounds(0));
}

void TkxDockSiteHideBar::SetFinalPosition(TkxCustomDockControl* AControl) {
  if (TWinControl* C = AControl->AutoHideContainer())
    C->SetBoundsRect(ContainerBounds(OriginalExtent(AControl)));
}

void TkxDockSiteHideBar::UpdatePosition(Integer AStep) {
  TWinControl* C = MovingContainer();
  TkxCustomDockControl* M = FOwner->MovingControl();
  if (!C || !M) return;
  // Overshoot is cut at both ends. With an original extent of 200, a step of 20 from 190 gives 210
  // and snaps to 200; a step of -20 from 10 gives -10 and snaps to 0.
  const Integer AExtent = ExtentOf(C) + AStep;
  if (AStep > 0 && AExtent > OriginalExtent(M))
    SetFinalPosition(M);
  else if (AStep < 0 && AExtent < 0)
    SetInitialPosition(M);
  else
    C->SetBoundsRect(ContainerBounds(AExtent));
}

bool TkxDockSiteHideBar::CheckShowingFinish() {
  TWinControl* C = MovingContainer();
  TkxCustomDockControl* M = FOwner->MovingControl();
  // A missing container or control counts as finished, so a caller waiting for the end of the
  // movement is not kept waiting.
  return !C || !M || ExtentOf(C) >= OriginalExtent(M);
}

bool TkxDockSiteHideBar::CheckHidingFinish() {
  TWinControl* C = MovingContainer();
  return !C || ExtentOf(C) < 1;
}

void TkxDockSiteHideBar::UpdateOwnerAutoSizeBounds(TkxCustomDockControl* AControl) {
  // Across the bar the site needs the strip's thickness, or nothing without auto-hide controls. A
  // control that is visible and not auto-hidden replaces that with its own original extent; along
  // the bar its original size is used in either case.
  Integer AExtent = FOwner->HasAutoHideControls()
                        ? (IsVertical() ? Painter()->GetHideBarWidth() : Painter()->GetHideBarHeight())
                        : 0;
  if (AControl->Visible() && !AControl->AutoHide()) AExtent = OriginalExtent(AControl);
  if (IsVertical())
    FOwner->UpdateAutoSizeBounds(AExtent, AControl->OriginalHeight());
  else
    FOwner->UpdateAutoSizeBounds(AControl->OriginalWidth(), AExtent);
}

// --- the four bars ---------------------------------------------------------------------------------

Integer TkxDockSiteLeftHideBar::GetHideBarSize() {
  return Visible() ? Painter()->GetHideBarWidth() : 0;
}

Integer TkxDockSiteLeftHideBar::GetImageSize() {
  // Images are measured along the bar, hence the height here and the width in the top bar; the
  // bottom and right bars inherit these.
  return Painter()->GetImageHeight();
}

void TkxDockSiteLeftHideBar::CalculateBounds(const TRect& ARect) {
  FBounds = TRect(ARect.Left, ARect.Top, ARect.Left + GetHideBarSize(), ARect.Bottom);
}

void TkxDockSiteRightHideBar::CalculateBounds(const TRect& ARect) {
  FBounds = TRect(ARect.Right - GetHideBarSize(), ARect.Top, ARect.Right, ARect.Bottom);
}

TRect TkxDockSiteLeftHideBar::GetContentOffsets() {
  const Integer H = GetHideBarHorzInterval(), V = GetHideBarVertInterval();
  // Buttons start below the top bar, so the corner the two bars share stays free: with a top bar
  // of 24 and an interval of 4 they start 28 down. An empty top bar has size 0 and leaves the
  // interval alone.
  return TRect(V, FOwner->TopHideBar()->GetHideBarSize() + H, V, 0);
}

TAnchors TkxDockSiteLeftHideBar::GetContainersAnchors() {
  TAnchors A = FOwner->Anchors();
  // Anchored to both sides, the container would be stretched when the parent is resized, spoiling
  // the extent set by the slide. The side of the bar is kept; without that anchor the site's set
  // is used unchanged.
  if (A.Contains(akLeft)) A.Exclude(akRight);
  return A;
}

TAnchors TkxDockSiteRightHideBar::GetContainersAnchors() {
  TAnchors A = FOwner->Anchors();
  if (A.Contains(akRight)) A.Exclude(akLeft);
  return A;
}

Integer TkxDockSiteTopHideBar::GetHideBarSize() {
  return Visible() ? Painter()->GetHideBarHeight() : 0;
}

Integer TkxDockSiteTopHideBar::GetImageSize() {
  return Painter()->GetImageWidth();
}

void TkxDockSiteTopHideBar::CalculateBounds(const TRect& ARect) {
  FBounds = TRect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + GetHideBarSize());
}

void TkxDockSiteBottomHideBar::CalculateBounds(const TRect& ARect) {
  FBounds = TRect(ARect.Left, ARect.Bottom - GetHideBarSize(), ARect.Right, ARect.Bottom);
}

TRect TkxDockSiteTopHideBar::GetContentOffsets() {
  const Integer H = GetHideBarHorzInterval(), V = GetHideBarVertInterval();
  // Mirrors the left bar's offsets: the start is moved past the left bar, while the vertical
  // interval pads the two long edges. The bottom bar inherits this.
  return TRect(FOwner->LeftHideBar()->GetHideBarSize() + H, V, 0, V);
}

TAnchors TkxDockSiteTopHideBar::GetContainersAnchors() {
  TAnchors A = FOwner->Anchors();
  if (A.Contains(akTop)) A.Exclude(akBottom);
  return A;
}

TAnchors TkxDockSiteBottomHideBar::GetContainersAnchors() {
  TAnchors A = FOwner->Anchors();
  if (A.Contains(akBottom)) A.Exclude(akTop);
  return A;
}
