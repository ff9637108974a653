// The windowed main scroll bars of a control and its size grip.
#include "ui/foundation/basecontrol/gxControlsWindowedScrollBars.h"

#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPainters.h"

namespace {

// The picture a frozen (locked) parent shows, when it has one ready: the image and where the control's
// client origin lies on it.
TgxBitmap* LockedParentImage(TControl* AControl, TPoint& AOffset) {
  auto* Locked = dynamic_cast<IgxLockedStatePaint*>(AControl->Parent());
  // AOffset is set only when an image is returned, so callers may read it only then.
  if (!Locked || !Locked->IsImageReady()) return nullptr;
  TWinControl* Locking = Locked->GetLockingControl();
  // The picture belongs to the locking control. When that is not the direct parent, Left and Top
  // would be relative to the wrong window, so the origin is converted up to it.
  AOffset = Locking == AControl->Parent() ? TPoint(AControl->Left(), AControl->Top())
                                          : AControl->ClientToParent(TPoint(0, 0), Locking);
  return Locked->GetImage();
}

// Puts the window on top of its siblings without moving or resizing it, since a null insert-after
// handle is HWND_TOP. Both SetZOrder overrides ignore their argument and end here; before the
// window exists nothing happens.
void SetZOrderInPlace(TWinControl* AControl) {
  if (AControl->HandleAllocated())
    SetWindowPos(AControl->Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_DEFERERASE);
}

} // namespace

// --- the bar window ---------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TgxControlScrollBar)
KX_MESSAGE(CM_DESIGNHITTEST, CMDesignHitTest)
KX_MESSAGE(CM_HINTSHOW, CMHintShow)
KX_END_MESSAGE_MAP(TgxControlScrollBar)

void TgxControlScrollBar::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Holds the state wanted for the bar, apart from the window's live state; ApplyData carries it
  // over. The bar owns it.
  FData = New<TgxScrollBarData>();
  SetColor(clBtnFace);
  FControlStyle.Exclude(csFramed);
  FControlStyle.Include(csNoDesignVisible);
  SetTabStop(false);
  // The bar starts hidden and appears when ApplyData finds its data marked visible.
  SetVisible(false);
  SetParentShowHint(false);
  SetShowHint(true);
}

void TgxControlScrollBar::Destroy() {
  FreeAndNil(FData);
  // Clears the reference in links to this bar, which is how WndProc learns that the bar was
  // destroyed while it moved the focus.
  gxClearObjectLinks(this);
  Inherited::Destroy();
}

TgxControl* TgxControlScrollBar::GetControl() {
  // Null while the bar has no parent or when the parent is not a TgxControl.
  return dynamic_cast<TgxControl*>(Parent());
}

void TgxControlScrollBar::SetLargeChange(Integer Value) {
  // The base setter takes a SmallInt. Clamping first turns 0 into 1 and 40000 into 32767; a bare
  // cast would make 40000 into -25536.
  TgxScrollBar::SetLargeChange(static_cast<SmallInt>(std::clamp(Value, 1, 32767)));
}

void TgxControlScrollBar::SetSmallChange(Integer Value) {
  TgxScrollBar::SetSmallChange(static_cast<SmallInt>(std::clamp(Value, 1, 32767)));
}

void TgxControlScrollBar::ApplyData() {
  // A hidden bar or one with invalid data keeps its old range. Otherwise the values are set before
  // the visibility, so the bar does not appear with outdated ones.
  if (FData->Visible() && FData->IsValid()) {
    SetScrollParams(FData->Min(), FData->Max(), FData->Position(), FData->PageSize(), true);
    SetSmallChange(FData->SmallChange());
    SetLargeChange(FData->LargeChange());
  }
  SetEnabled(FData->Enabled());
  // Only a real change of visibility sends the message, and Perform delivers it at once instead of
  // queueing it.
  if (Visible() != FData->Visible()) {
    SetVisible(FData->Visible());
    Perform(CM_SHOWINGCHANGED, 0, 0);
  }
}

void TgxControlScrollBar::WndProc(TMessage& Message) {
  if (Message.Msg == WM_LBUTTONDOWN) {
    // Moving the focus runs focus handlers, which may destroy this bar. The link's Ref tells
    // whether it survived; it must be read before the link is removed, and if the bar is gone no
    // member may be touched.
    TgxObjectLink* Link = gxAddObjectLink(this);
    FocusParent();
    bool Alive = Link->Ref != nullptr;
    gxRemoveObjectLink(Link);
    if (!Alive) return;
  }
  Inherited::WndProc(Message);
}

void TgxControlScrollBar::FocusParent() {
  TWinControl* AParent = Parent();
  if (!AParent) return;
  // A TgxControl parent decides for itself whether a click on this child focuses it; another kind
  // of parent takes the focus whenever it can.
  if (auto* Control = dynamic_cast<TgxControl*>(AParent)) {
    if (Control->FocusWhenChildIsClicked(this)) Control->SetFocus();
  } else if (AParent->CanFocus())
    AParent->SetFocus();
}

void TgxControlScrollBar::DoPaint(TgxCanvas* ACanvas) {
  TPoint Offset;
  if (TgxBitmap* Image = LockedParentImage(this, Offset)) {
    TRect R = ClientRect();
    // Copies the piece of the frozen picture that lies under the bar. A bar 17 wide at 183 takes
    // columns 183 to 200, so it matches the picture its parent shows.
    ACanvas->CopyRect(R, Image->Canvas(), gxRectOffset(R, Offset));
    return;
  }
  Inherited::DoPaint(ACanvas);
}

void TgxControlScrollBar::SetZOrder(bool) {
  SetZOrderInPlace(this);
}

// --- the size grip ----------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TgxSizeGrip)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_END_MESSAGE_MAP(TgxSizeGrip)

void TgxSizeGrip::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetColor(clBtnFace);
  FControlStyle.Include(csNoDesignVisible);
  // The grip has its own look and feel, which CreateSizeGrip links to the control's; a change
  // there repaints the grip.
  FLookAndFeel = New<TgxLookAndFeel>(this);
  FLookAndFeel->SetOnChanged([this](TgxLookAndFeel*, const TgxLookAndFeelValues&) { Invalidate(); });
}

void TgxSizeGrip::Destroy() {
  FreeAndNil(FLookAndFeel);
  Inherited::Destroy();
}

void TgxSizeGrip::Paint() {
  // Wraps the control's canvas for the drawing routines; the wrapper is freed on return, whichever
  // branch is taken.
  auto Canvas = MakeOwned<TgxCanvas>(TCustomControl::Canvas());
  TPoint Offset;
  if (TgxBitmap* Image = LockedParentImage(this, Offset)) {
    TRect R = ClientRect();
    Canvas->CopyRect(R, Image->Canvas(), gxRectOffset(R, Offset));
    return;
  }
  Draw(Canvas.get());
}

void TgxSizeGrip::Draw(TgxCanvas* ACanvas) {
  ACanvas->FillRect(ClientRect(), FLookAndFeel->Painter()->DefaultSizeGripAreaColor());
}

void TgxSizeGrip::SetZOrder(bool) {
  SetZOrderInPlace(this);
}

// --- the group --------------------------------------------------------------------------------------

TObject* TgxControlWindowedScrollBars::CreateScrollBar(TScrollBarKind AKind) {
  // The owner control chooses the class, so a derived control can supply its own bar. The bar gets
  // no component owner; InitScrollBars gives it a parent later.
  auto* Bar = NewOf<TgxControlScrollBar>(FOwner->GetScrollBarClass(AKind), nullptr);
  Bar->SetKind(AKind);
  // The handler holds a pointer to this group, so the group must exist for as long as the bar can
  // scroll.
  Bar->OnScroll = [this](TObject* Sender, TScrollCode Code, Integer& Pos) { DoScroll(Sender, Code, Pos); };
  Bar->LookAndFeel()->SetMasterLookAndFeel(FOwner->LookAndFeel());
  Bar->SetControlStyle(Bar->ControlStyle() + TControlStyle{csReplicatable});
  return Bar;
}

TObject* TgxControlWindowedScrollBars::CreateSizeGrip() {
  auto* Grip = NewOf<TgxSizeGrip>(FOwner->GetSizeGripClass(), nullptr);
  Grip->LookAndFeel()->SetMasterLookAndFeel(FOwner->LookAndFeel());
  Grip->SetControlStyle(Grip->ControlStyle() + TControlStyle{csReplicatable});
  return Grip;
}

void TgxControlWindowedScrollBars::DestroyScrollBars() {
  // While the control goes, its own child destruction frees the windows.
  if (FOwner->IsDestroying() && SizeGrip() && SizeGrip()->Parent() == FOwner) return;
  Inherited::DestroyScrollBars();
}

void TgxControlWindowedScrollBars::InitScrollBars() {
  TWinControl* Controls[] = {HScrollBarControl(), VScrollBarControl(), SizeGrip()};
  // All three get their parent before the first handle is requested, because a child window needs
  // its parent when it is created.
  for (TWinControl* Control : Controls)
    Control->SetParent(FOwner);
  for (TWinControl* Control : Controls)
    Control->HandleNeeded();
}

// Brings the bar's thickness in line with the system metric and returns true only if it changed. A
// height of 17 with a metric of 20 is set to 20 and gives true; the next call gives false.
bool TgxControlWindowedScrollBars::CheckSize(TScrollBarKind AKind) {
  if (AKind == sbHorizontal) {
    Integer Size = GetSystemMetrics(SM_CYHSCROLL);
    if (HScrollBarControl()->Height() == Size) return false;
    HScrollBarControl()->SetHeight(Size);
  } else {
    Integer Size = GetSystemMetrics(SM_CXVSCROLL);
    if (VScrollBarControl()->Width() == Size) return false;
    VScrollBarControl()->SetWidth(Size);
  }
  return true;
}

void TgxControlWindowedScrollBars::CheckSizeGripVisible(bool AVisible) {
  SizeGrip()->SetVisible(AVisible);
}

bool TgxControlWindowedScrollBars::IsInternalControl(TControl* AControl) {
  // Null is ruled out first, because bars that do not exist yet are null too and would otherwise
  // match.
  return AControl && (AControl == FHScrollBar || AControl == FVScrollBar || AControl == FSizeGrip);
}

// All three objects must exist, as their visibility is read without a null test. Each rectangle is
// asked of the owner just before its call, and for hidden controls not at all.
template <class F> void TgxControlWindowedScrollBars::ForEachVisible(F&& Proc) {
  if (HScrollBarControl()->Visible()) Proc(HScrollBarControl(), FOwner->GetHScrollBarBounds());
  if (VScrollBarControl()->Visible()) Proc(VScrollBarControl(), FOwner->GetVScrollBarBounds());
  if (SizeGrip()->Visible()) Proc(SizeGrip(), FOwner->GetSizeGripBounds());
}

void TgxControlWindowedScrollBars::SetInternalControlsBounds() {
  ForEachVisible([](TWinControl* Control, const TRect& R) { Control->SetBoundsRect(R); });
}

void TgxControlWindowedScrollBars::UpdateInternalControlsState() {
  ForEachVisible([](TWinControl* Control, const TRect&) { Control->Update(); });
}

void TgxControlWindowedScrollBars::BringInternalControlsToFront() {
  // The grip comes last and so ends up above both bars.
  ForEachVisible([](TWinControl* Control, const TRect&) { Control->BringToFront(); });
}

void TgxControlWindowedScrollBars::Invalidate() {
  ForEachVisible([](TWinControl* Control, const TRect&) { Control->Invalidate(); });
}
