// The splitter.
#include "ui/controls/gxSplitter.h"

#include <algorithm>
#include <cstdlib>

#include "platform/forms/Forms.h"
#include "ui/foundation/basecontrol/gxControlsPopupSizeFrame.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// Set once registration has gone through and cleared by the finalizer, so repeated calls do
// nothing and a call after finalization can register again.
bool FUnitRegistered = false;
TgxRegisteredClasses* FRegisteredHotZoneStyles = nullptr;

// The class is held as a function and not as a value, so it is asked for when the styles are
// registered or unregistered, not while this table is being initialized.
struct THotZoneStyleRegistration {
  TClass (*Class)();
  const char16_t* Description;
};

const THotZoneStyleRegistration kHotZoneStyles[] = {
    {&TgxMediaPlayer8Style::StaticClass, u"MediaPlayer8"},
    {&TgxMediaPlayer9Style::StaticClass, u"MediaPlayer9"},
    {&TgxXPTaskBarStyle::StaticClass, u"XPTaskBar"},
    {&TgxSimpleStyle::StaticClass, u"Simple"},
};

const char16_t* const kSplitterCannotBeBound = u"The splitter cannot be bound to another splitter.";
const char16_t* const kControlAlreadyBound =
    u"The specified control is already bound to another TgxSplitter control.";

// Top has no case of its own: it shares the default branch, so a value outside the four sides also
// docks to the top.
TAlign AlignOf(TgxSplitterAlign AAlign) {
  switch (AAlign) {
  case salBottom:
    return alBottom;
  case salLeft:
    return alLeft;
  case salRight:
    return alRight;
  default:
    return alTop;
  }
}

bool IsSideAlign(TAlign AAlign) {
  return AAlign == alTop || AAlign == alBottom || AAlign == alLeft || AAlign == alRight;
}

} // namespace

// The list is created on first use, so a style can be looked up by name even when the unit's
// registration has not run yet. The finalizer frees it and resets the pointer.
TgxRegisteredClasses* GetRegisteredHotZoneStyles() {
  if (!FRegisteredHotZoneStyles) FRegisteredHotZoneStyles = New<TgxRegisteredClasses>(false);
  return FRegisteredHotZoneStyles;
}

// ---------------------------------------------------------------------------------------------------
// TkxSplitterDragImage

void TkxSplitterDragImage::Create() {
  Inherited::Create();
  SetAlphaBlend(false);
  FPatternBitmap = gxAllocPatternBitmap();
  TCustomForm::Canvas()->Brush()->SetBitmap(FPatternBitmap);
}

// The canvas brush set in Create refers to the pattern bitmap, so the bitmap is released after the
// inherited teardown and not before it.
void TkxSplitterDragImage::Destroy() {
  Inherited::Destroy();
  FreeAndNil(FPatternBitmap);
}

void TkxSplitterDragImage::Paint() {
  TCustomForm::Canvas()->FillRect(ClientRect());
}

// ---------------------------------------------------------------------------------------------------
// TgxSplitter

void TgxSplitter::PublishProperties(TPropertyTable& T) {
  using C = TgxSplitter;
  static const char16_t* const kAlignNames[] = {u"salBottom", u"salLeft", u"salRight", u"salTop"};
  T.Enum(u"AlignSplitter", &C::AlignSplitter, &C::SetAlignSplitter, kAlignNames).Default(salLeft);
  T.Bool(u"AllowHotZoneDrag", &C::AllowHotZoneDrag, &C::SetAllowHotZoneDrag).Default(true);
  T.Bool(u"AutoPosition", &C::AutoPosition, &C::SetAutoPosition).Default(true);
  T.Int(u"DragThreshold", &C::DragThreshold, &C::SetDragThreshold).Default(3);
  T.Bool(u"NativeBackground", &C::NativeBackground, &C::SetNativeBackground).Default(true);
  T.Int(u"PositionAfterOpen", &C::PositionAfterOpen, &C::SetPositionAfterOpen).Default(30);
  T.Bool(u"AutoSnap", &C::AutoSnap, &C::SetAutoSnap).Default(false);
  T.Bool(u"InvertDirection", &C::InvertDirection, &C::SetInvertDirection).Default(false);
  T.Int(u"MinSize", &C::MinSize, &C::SetMinSize).Default(30);
  T.Bool(u"ResizeUpdate", &C::ResizeUpdate, &C::SetResizeUpdate).Default(false);
  T.Bool(u"ResizeIgnoreSnap", &C::ResizeIgnoreSnap, &C::SetResizeIgnoreSnap).Default(false);
  T.Component(u"Control", &C::Control, &C::SetControl);
  // Setting the class name creates the hot zone object, so this entry stands before HotZone, which
  // has no setter here and exposes the object that the name has created.
  T.Str(u"HotZoneClassName", &C::HotZoneClassName, &C::SetHotZoneClassName);
  T.Object(u"HotZone", &C::HotZone);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomSplitter: life

KX_BEGIN_MESSAGE_MAP(TgxCustomSplitter)
KX_MESSAGE(WM_SETCURSOR, WMSetCursor)
KX_MESSAGE(WM_CANCELMODE, WMCancelMode)
KX_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
KX_MESSAGE(KXM_SPLITTERADJUSTPOSITION, KXMAdjustPosition)
KX_END_MESSAGE_MAP(TgxCustomSplitter)

void TgxCustomSplitter::Create(TComponent* AOwner) {
  // Registration is tied to the first splitter created; later instances find it done and return
  // from the call at once.
  gxSplitterUnitInitialize();
  Inherited::Create(AOwner);
  FControlStyle.Exclude(csSetCaption);
  SetBorderStyle(gxcbsNone);
  FDrawBitmap = New<TgxBitmap>();
  // A point of (-1, -1) means that no hot zone click is in progress; ControlResizing puts it back
  // when the button is released.
  FHotZoneClickPoint = TPoint(-1, -1);
  SetBounds(0, 0, 8, 100);
  SetTabStop(false);
}

void TgxCustomSplitter::Destroy() {
  // This must come first: during a drag the form's active control holds a key handler that
  // captured this splitter, and StopSizing gives the control its own handler back. Otherwise a
  // later key press would call into a destroyed object.
  StopSizing();
  FControl = nullptr;
  FCurrentControl = nullptr;
  DestroyHotZone();
  FreeAndNil(FDrawBitmap);
  Inherited::Destroy();
}

// The splitter holds plain pointers to controls it does not own. Each was registered with
// FreeNotification when it was stored, and is cleared here when its control goes away. The saved
// key handler is dropped along with the active control, since there is no longer anything to give
// it back to.
void TgxCustomSplitter::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FControl) FControl = nullptr;
  if (AComponent == FCurrentControl) FCurrentControl = nullptr;
  if (AComponent == FActiveControl) {
    FActiveControl = nullptr;
    FPrevKeyDown = nullptr;
  }
}

// ---------------------------------------------------------------------------------------------------
// Properties

void TgxCustomSplitter::SetControl(TControl* Value) {
  if (Value == FControl) return;
  if (Value) {
    if (dynamic_cast<TgxCustomSplitter*>(Value)) throw EkxException(kSplitterCannotBeBound);
    // The search covers the splitters of the same parent, and the exception is thrown before
    // FControl changes, so a refused assignment leaves the old binding in place. With no parent
    // yet, the duplicate check is skipped.
    if (TWinControl* AParent = Parent())
      for (Integer I = 0; I < AParent->ControlCount(); ++I)
        if (auto* ASplitter = dynamic_cast<TgxCustomSplitter*>(AParent->Controls(I)))
          if (ASplitter != this && ASplitter->Control() == Value) throw EkxException(kControlAlreadyBound);
    Value->FreeNotification(this);
  }
  FControl = Value;
  AdjustAlignSettings(false);
}

void TgxCustomSplitter::SetAlignSplitter(TgxSplitterAlign Value) {
  FAlignSplitter = Value;
  // The size limits were set for the old axis: a fixed width kept after a change from left to top
  // would stop the splitter from spanning its parent.
  ClearConstraints();
  AdjustAlignSettings(false);
}

void TgxCustomSplitter::SetAllowHotZoneDrag(bool Value) {
  // A drag under way is ended before the setting that started it changes.
  StopSizing();
  FAllowHotZoneDrag = Value;
}

void TgxCustomSplitter::SetNativeBackground(bool Value) {
  if (FNativeBackground == Value) return;
  FNativeBackground = Value;
  Invalidate();
}

void TgxCustomSplitter::SetInvertDirection(bool Value) {
  if (FInvertDirection == Value) return;
  StopSizing();
  FInvertDirection = Value;
  Invalidate();
}

void TgxCustomSplitter::SetHotZoneStyleClass(TClass Value) {
  if (FHotZoneStyleClass == Value) return;
  // The common settings survive the change of style; the colours are the new style's defaults.
  Integer ASizePercent = 30;
  bool AVisible = true;
  if (FHotZone) {
    ASizePercent = FHotZone->SizePercent();
    AVisible = FHotZone->Visible();
  }
  // The old style object is freed before the class changes. Its percent and visibility were read
  // above, because they are gone after this call; without an old style, 30 and visible apply.
  DestroyHotZone();
  FHotZoneStyleClass = Value;
  if (FHotZoneStyleClass) {
    CreateHotZone();
    FHotZone->SetSizePercent(ASizePercent);
    FHotZone->SetVisible(AVisible);
  }
  NormalizeSplitterSize();
  Invalidate();
}

String TgxCustomSplitter::HotZoneClassName() const {
  return FHotZone ? FHotZone->ClassName() : String();
}

void TgxCustomSplitter::SetHotZoneClassName(const String& Value) {
  // The name goes through the registered styles, so a style must be registered to be chosen by
  // name. If the lookup yields null, the present hot zone is removed.
  SetHotZoneStyleClass(GetRegisteredHotZoneStyles()->FindByClassName(Value));
}

void TgxCustomSplitter::SetHotZone(TgxHotZoneStyle* Value) {
  FHotZone = Value;
  FHotZoneStyleClass = Value ? Value->ClassType() : nullptr;
  NormalizeSplitterSize();
  Invalidate();
}

void TgxCustomSplitter::CreateHotZone() {
  FHotZone = NewOf<TgxHotZoneStyle>(FHotZoneStyleClass, this);
  Invalidate();
}

void TgxCustomSplitter::DestroyHotZone() {
  FreeAndNil(FHotZone);
}

void TgxCustomSplitter::HotZoneStyleChanged() {
  Invalidate();
}

// ---------------------------------------------------------------------------------------------------
// Alignment and binding

bool TgxCustomSplitter::IsVerticalDrag() const {
  return Align() == alTop || Align() == alBottom;
}

Integer TgxCustomSplitter::ControlSize(TControl* AControl) const {
  return IsVerticalDrag() ? AControl->Height() : AControl->Width();
}

bool TgxCustomSplitter::IsCollapsed(TControl* AControl) const {
  return ControlSize(AControl) == 0;
}

void TgxCustomSplitter::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  AdjustAlignSettings(true);
}

// Chooses the controlled neighbour and the splitter's own alignment. A visible bound control with
// a side alignment decides both; otherwise AlignSplitter gives the side and FindControl looks for
// the neighbour there. The flags stop re-entry, since SetAlign and the size changes made here come
// back through SetBounds.
void TgxCustomSplitter::AdjustAlignSettings(bool APost) {
  if (FIsAdjustingPosition || FIsAdjustingAlign) return;
  {
    FIsAdjustingAlign = true;
    // The flag has to be down again before the code after this scope, because CorrectSelfPosition
    // returns at once while it is set.
    auto Done = Finally([&] { FIsAdjustingAlign = false; });
    TControl* AControl = nullptr;
    TAlign AAlign;
    if (FControl && (FControl->Visible() || IsDesigning()) && IsSideAlign(FControl->Align())) {
      AControl = FControl;
      AAlign = FControl->Align();
    } else {
      AAlign = AlignOf(FAlignSplitter);
      AControl = FindControl(AAlign);
      const bool APreviousValid = FCurrentControl && FCurrentControl->Parent() == Parent();
      // The previous neighbour is kept during a click or drag, so a layout change cannot swap the
      // control in mid-operation. It is also kept when nothing else is found and it has size zero;
      // otherwise a closed control could be lost and not reopened.
      if (FSplitterState != sstNormal || (!AControl && APreviousValid && IsCollapsed(FCurrentControl)))
        AControl = FCurrentControl;
    }
    if (AAlign != Align() || AControl != FCurrentControl) {
      ClearConstraints();
      FCurrentControl = AControl;
      if (FCurrentControl) FCurrentControl->FreeNotification(this);
      SetAlign(AAlign);
      if (FHotZone) NormalizeSplitterSize();
    }
  }
  // SetBounds asks for the posted form, so the correction runs from the message queue after the
  // present layout has finished, not in the middle of it. Without a window handle there is nothing
  // to post to, and the correction runs directly.
  if (APost && HandleAllocated())
    PostMessageW(Handle(), KXM_SPLITTERADJUSTPOSITION, 0, 0);
  else
    CorrectSelfPosition();
}

// Probes one point just past the splitter's edge on the docking side and returns the visible,
// enabled control of the same alignment found there, or null. With the splitter at left 100 and
// width 8, the probe is x = 99 for left alignment and x = 108 for right.
TControl* TgxCustomSplitter::FindControl(TAlign AAlign) {
  TWinControl* AParent = Parent();
  if (!AParent) return nullptr;
  TPoint P(Left(), Top());
  switch (AAlign) {
  case alTop:
    P.Y -= 1;
    break;
  case alBottom:
    P.Y += Height();
    break;
  case alLeft:
    P.X -= 1;
    break;
  case alRight:
    P.X += Width();
    break;
  default:
    return nullptr;
  }
  const TRect AOwn = BoundsRect();
  TControl* AResult = nullptr;
  for (Integer I = 0; I < AParent->ControlCount(); ++I) {
    TControl* C = AParent->Controls(I);
    if (C == this || !C->Visible() || !C->Enabled() || C->Align() != AAlign) continue;
    TRect R = C->BoundsRect();
    bool ACollapsed = false;
    // An empty control is widened by one pixel toward the splitter; a collapsed one counts when it lies
    // on the splitter's edge.
    switch (AAlign) {
    case alTop:
      if (R.Height() == 0) ++R.Bottom;
      ACollapsed = C->Height() == 0 && (R.Top == AOwn.Top || R.Top == AOwn.Bottom);
      break;
    case alBottom:
      if (R.Height() == 0) --R.Top;
      // The control's own Top is compared here, because the line above has already moved R.Top up
      // by one for an empty control.
      ACollapsed = C->Height() == 0 && (C->Top() == AOwn.Bottom || C->Top() == AOwn.Top);
      break;
    case alLeft:
      if (R.Width() == 0) ++R.Right;
      ACollapsed = C->Width() == 0 && (R.Left == AOwn.Left || R.Left == AOwn.Right);
      break;
    default:
      if (R.Width() == 0) --R.Left;
      ACollapsed = C->Width() == 0 && (C->Left() == AOwn.Right || C->Left() == AOwn.Left);
      break;
    }
    if (!ACollapsed && !gxRectPtIn(R, P)) continue;
    if (!AResult) {
      AResult = C;
      continue;
    }
    const TRect B = AResult->BoundsRect(), N = C->BoundsRect();
    // When several controls match, as collapsed ones stacked on one edge can, the one closest to
    // the splitter wins: the largest Top for top alignment, the smallest Bottom for bottom
    // alignment.
    const bool ANearer = AAlign == alTop      ? N.Top > B.Top
                         : AAlign == alBottom ? N.Bottom < B.Bottom
                         : AAlign == alLeft   ? N.Left > B.Left
                                              : N.Right < B.Right;
    if (ANearer) AResult = C;
  }
  return AResult;
}

void TgxCustomSplitter::KXMAdjustPosition(TMessage&) {
  CorrectSelfPosition();
}

// Puts the splitter back against its bound control when another aligned control has come between
// them. This applies to an explicitly bound control, not to a neighbour found by position.
void TgxCustomSplitter::CorrectSelfPosition() {
  if (!FControl || IsLoading() || FIsAdjustingAlign || FControl->Parent() != Parent() || !Parent()) return;
  Integer AExpected = 0, ACurrent = 0, ASet = 0;
  switch (Align()) {
  case alTop:
    AExpected = FControl->Top() + FControl->Height();
    ACurrent = Top();
    // One pixel inside the control's edge gives the layout a clear order. With a control at top 0
    // and height 50, the splitter is set to 49: after the control's 0, but before a neighbour that
    // starts at 50. Realign then moves it to its exact place.
    ASet = AExpected - 1;
    break;
  case alLeft:
    AExpected = FControl->Left() + FControl->Width();
    ACurrent = Left();
    ASet = AExpected - 1;
    break;
  case alBottom:
    AExpected = FControl->Top() - Height();
    ACurrent = Top();
    ASet = AExpected + 1;
    break;
  case alRight:
    AExpected = FControl->Left() - Width();
    ACurrent = Left();
    ASet = AExpected + 1;
    break;
  default:
    return;
  }
  // A control of size 0 or 1 is left alone: one pixel inside its edge would be its own start or
  // lie before it, and the order would no longer be clear.
  if (ACurrent != AExpected && ControlSize(FControl) > 1) {
    // SetTop and SetLeft lead back to SetBounds; this flag makes AdjustAlignSettings return
    // instead of starting another correction.
    FIsAdjustingPosition = true;
    auto Done = Finally([&] { FIsAdjustingPosition = false; });
    if (IsVerticalDrag())
      SetTop(ASet);
    else
      SetLeft(ASet);
    Parent()->Realign();
  }
  // UpdateControlSize compares against this size, so it has to follow changes made to the control
  // from outside.
  FOldSize = ControlSize(FControl);
}

void TgxCustomSplitter::ClearConstraints() {
  Constraints()->SetMinWidth(0);
  Constraints()->SetMaxWidth(0);
  Constraints()->SetMinHeight(0);
  Constraints()->SetMaxHeight(0);
}

TgxCustomLookAndFeelPainter* TgxCustomSplitter::SkinPainter() {
  return LookAndFeel() ? LookAndFeel()->SkinPainter() : nullptr;
}

// Fixes the splitter's thickness to what the skin or hot zone asks for. With neither, the limits
// are lifted and the present thickness stays.
void TgxCustomSplitter::NormalizeSplitterSize() {
  if (!FHotZone && !SkinPainter()) {
    ClearConstraints();
    return;
  }
  const Integer AMin = GetSplitterMinSize(), AMax = GetSplitterMaxSize();
  // The old limits go before the new size is set; otherwise a former maximum could clamp it.
  ClearConstraints();
  if (IsVerticalDrag()) {
    SetHeight(AMin);
    Constraints()->SetMinHeight(AMin);
    Constraints()->SetMaxHeight(AMax);
  } else {
    SetWidth(AMin);
    Constraints()->SetMinWidth(AMin);
    Constraints()->SetMaxWidth(AMax);
  }
}

Integer TgxCustomSplitter::GetSplitterMinSize() {
  // A skin takes precedence over the hot zone style and gives one size, so minimum and maximum are
  // equal under a skin.
  if (TgxCustomLookAndFeelPainter* ASkin = SkinPainter()) {
    const TSize ASize = ASkin->GetSplitterSize(IsVerticalDrag());
    return IsVerticalDrag() ? ASize.cy : ASize.cx;
  }
  return FHotZone ? FHotZone->GetMinSize() : 8;
}

Integer TgxCustomSplitter::GetSplitterMaxSize() {
  if (TgxCustomLookAndFeelPainter* ASkin = SkinPainter()) {
    const TSize ASize = ASkin->GetSplitterSize(IsVerticalDrag());
    return IsVerticalDrag() ? ASize.cy : ASize.cx;
  }
  return FHotZone ? FHotZone->GetMaxSize() : 8;
}

void TgxCustomSplitter::LookAndFeelChanged(TgxLookAndFeel* Sender,
                                           const TgxLookAndFeelValues& AChangedValues) {
  Inherited::LookAndFeelChanged(Sender, AChangedValues);
  NormalizeSplitterSize();
  if (AChangedValues.Contains(lfvNativeStyle) || AChangedValues.Contains(lfvSkinName)) Invalidate();
}

// An open splitter points toward its control, the way it will collapse, and a closed one points
// away from it. For left alignment, open gives right to left and closed gives left to right;
// InvertDirection swaps the two.
TgxSplitterDirection TgxCustomSplitter::CalculateSplitterDirection() {
  const bool AForward = (FState == ssOpened) != FInvertDirection;
  switch (Align()) {
  case alTop:
    return AForward ? gxsdBottomToTop : gxsdTopToBottom;
  case alBottom:
    return AForward ? gxsdTopToBottom : gxsdBottomToTop;
  case alLeft:
    return AForward ? gxsdRightToLeft : gxsdLeftToRight;
  case alRight:
    return AForward ? gxsdLeftToRight : gxsdRightToLeft;
  default:
    return gxsdLeftToRight;
  }
}

// ---------------------------------------------------------------------------------------------------
// Sizes

Integer TgxCustomSplitter::InternalGetMinSize() {
  Integer AConstraint = 0;
  if (FCurrentControl)
    AConstraint = IsVerticalDrag() ? FCurrentControl->Constraints()->MinHeight()
                                   : FCurrentControl->Constraints()->MinWidth();
  return std::max(FMinSize, AConstraint);
}

// Turns a mouse position into a control size and a splitter offset. For a left control 100 wide,
// clicked at x = 3 and dragged to x = 50, the offset is 47 and the size 147; for a right control
// the same move gives 53.
void TgxCustomSplitter::CalcSplitSize(Integer X, Integer Y, Integer& ANewSize, Integer& ASplit, bool AClip) {
  const bool AVertical = IsVerticalDrag();
  // The control grows with the offset above or left of the splitter, shrinks below or right of it.
  const Integer ASign = Align() == alTop || Align() == alLeft ? 1 : -1;
  ASplit = AVertical ? Y - FSplitterClickPoint.Y : X - FSplitterClickPoint.X;
  ANewSize = ControlSize(FCurrentControl) + ASign * ASplit;
  if (!AClip) return;
  const Integer AUnclipped = ANewSize;
  const Integer AMin = InternalGetMinSize();
  // Clipping, with a minimum of 30: a left control dragged from 100 to 10 is held at 30, or
  // becomes 0 with AutoSnap. FMaxSize applies only after InitResize has worked it out for the
  // current drag.
  ANewSize = std::max(ANewSize, 0);
  if (ANewSize >= AMin) {
    // A limit at or below the minimum (a crowded parent) holds the size at the minimum.
    if (FHasMaxSize && ANewSize > FMaxSize) ANewSize = std::max(FMaxSize, AMin);
  } else
    ANewSize = FAutoSnap ? 0 : AMin;
  // The offset is corrected by the amount the size was clipped, so the drag image stops where the
  // splitter will end up. For a left control, an offset of -90 with the size raised from 10 to 30
  // becomes -70.
  ASplit += ASign * (ANewSize - AUnclipped);
}

// Works out the largest size the control may take: the parent's client size less the other visible
// controls on the same axis, this splitter included, less MinSize as room for the rest. A client
// width of 500, a splitter of 8, another control of 100 and MinSize 30 leave 362.
void TgxCustomSplitter::InitResize() {
  TWinControl* AParent = Parent();
  if (!AParent || !FCurrentControl) return;
  const bool AVertical = IsVerticalDrag();
  Integer AMax = AVertical ? AParent->ClientHeight() : AParent->ClientWidth();
  for (Integer I = 0; I < AParent->ControlCount(); ++I) {
    TControl* C = AParent->Controls(I);
    if (C == FCurrentControl || !C->Visible()) continue;
    const bool ASameAxis = AVertical ? C->Align() == alTop || C->Align() == alBottom
                                     : C->Align() == alLeft || C->Align() == alRight;
    if (ASameAxis) AMax -= AVertical ? C->Height() : C->Width();
  }
  AMax -= FMinSize;
  const Integer AConstraint =
      AVertical ? FCurrentControl->Constraints()->MaxHeight() : FCurrentControl->Constraints()->MaxWidth();
  // A maximum constraint of zero means no limit, so it must not lower the result.
  if (AConstraint > 0) AMax = std::min(AMax, AConstraint);
  FMaxSize = AMax;
  FHasMaxSize = true;
}

bool TgxCustomSplitter::CanResize(Integer& ANewSize) {
  return DoCanResize(ANewSize);
}

bool TgxCustomSplitter::DoCanResize(Integer& ANewSize) {
  bool AAccept = true;
  // The handler can refuse the size or change it through the reference. The snap test comes
  // afterwards, so it also applies to a size the handler has supplied.
  if (OnCanResize) OnCanResize(this, ANewSize, AAccept);
  if (AAccept && FAutoSnap && ANewSize < InternalGetMinSize()) ANewSize = 0;
  return AAccept;
}

// Applies FNewSize to the neighbour and fires OnMoved, or does nothing if the size is the one last
// applied. Parent alignment is held back until the change is complete.
void TgxCustomSplitter::UpdateControlSize() {
  if (!FCurrentControl || FNewSize == FOldSize) return;
  TWinControl* AParent = Parent();
  if (AParent) AParent->DisableAlign();
  {
    auto Done = Finally([&] {
      if (AParent) AParent->EnableAlign();
    });
    TControl* C = FCurrentControl;
    switch (Align()) {
    case alTop:
      C->SetHeight(FNewSize);
      break;
    case alBottom:
      // The far edge stays put, so position and size change together: top 300 and height 100
      // reduced to 60 gives top 340, and the bottom remains at 400.
      C->SetBounds(C->Left(), C->Top() + C->Height() - FNewSize, C->Width(), FNewSize);
      break;
    case alLeft:
      C->SetWidth(FNewSize);
      break;
    case alRight:
      C->SetBounds(C->Left() + C->Width() - FNewSize, C->Top(), FNewSize, C->Height());
      break;
    default:
      break;
    }
  }
  FOldSize = FNewSize;
  DoEventMoved();
}

void TgxCustomSplitter::RecalcLastPosition() {
  if (FCurrentControl) FPositionBeforeClose = ControlSize(FCurrentControl);
}

// ---------------------------------------------------------------------------------------------------
// Open and close

void TgxCustomSplitter::InternalCloseSplitter() {
  if (FState != ssOpened || !DoEventBeforeClose()) return;
  FState = ssClosed;
  FNewSize = 0;
  // The size must be saved before UpdateControlSize sets it to zero, since reopening with
  // AutoPosition returns to it.
  RecalcLastPosition();
  UpdateControlSize();
  DoEventAfterClose();
  Invalidate();
}

// A size of zero means the caller has no wish of its own: the size before closing is used with
// AutoPosition, PositionAfterOpen without it. The result is raised to the minimum before
// OnBeforeOpen sees it, and that handler may still change it or refuse, which leaves the splitter
// closed.
void TgxCustomSplitter::InternalOpenSplitter(Integer ASize) {
  if (FState != ssClosed) return;
  if (ASize == 0) ASize = FAutoPosition ? FPositionBeforeClose : FPositionAfterOpen;
  ASize = std::max(ASize, InternalGetMinSize());
  if (!DoEventBeforeOpen(ASize)) return;
  FState = ssOpened;
  FNewSize = ASize;
  FPositionBeforeClose = ASize;
  UpdateControlSize();
  DoEventAfterOpen();
  Invalidate();
}

bool TgxCustomSplitter::DoEventBeforeOpen(Integer& ANewSize) {
  bool AAllow = true;
  if (OnBeforeOpen) OnBeforeOpen(this, ANewSize, AAllow);
  return AAllow;
}

void TgxCustomSplitter::DoEventAfterOpen() {
  if (OnAfterOpen) OnAfterOpen(this);
}

bool TgxCustomSplitter::DoEventBeforeClose() {
  bool AAllow = true;
  if (OnBeforeClose) OnBeforeClose(this, AAllow);
  return AAllow;
}

void TgxCustomSplitter::DoEventAfterClose() {
  if (OnAfterClose) OnAfterClose(this);
}

void TgxCustomSplitter::DoEventMoved() {
  if (OnMoved) OnMoved(this);
}

// ---------------------------------------------------------------------------------------------------
// Mouse and keys

bool TgxCustomSplitter::IsPointInHotZone(const TPoint& P) {
  // Under a skin the whole splitter counts as the hot zone. A press there begins as a click that
  // toggles the control, and becomes a drag after moving far enough with AllowHotZoneDrag on.
  if (SkinPainter()) return gxRectPtIn(ClientRect(), P);
  if (!FHotZone || !FHotZone->Visible()) return false;
  return gxRectPtIn(FHotZone->CalculateHotZoneRect(ClientRect()), P);
}

void TgxCustomSplitter::UpdateMouseStates(Integer X, Integer Y) {
  if (IsPointInHotZone(TPoint(X, Y)))
    FMouseStates.Include(smsInHotZone);
  else
    FMouseStates.Exclude(smsInHotZone);
}

// Takes over the active control's key handler for the length of a drag so that Escape can end it;
// other keys are passed on to the saved handler. ReturnKeyHandler must follow, and StopSizing
// calls it.
void TgxCustomSplitter::BorrowKeyHandler() {
  TCustomForm* AForm = GetParentForm(this);
  FActiveControl = AForm ? AForm->ActiveControl() : nullptr;
  if (!FActiveControl) return;
  FActiveControl->FreeNotification(this);
  FPrevKeyDown = FActiveControl->OnKeyDown;
  FActiveControl->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
    // Giving the handler back replaces this very function: nothing it captured is read after that.
    TgxCustomSplitter* ASplitter = this;
    if (Key == VK_ESCAPE) {
      ASplitter->StopSizing();
      // With the clicked state gone, the coming button release skips ControlResizing, so the
      // abandoned size is not applied by FinishResize.
      ASplitter->FMouseStates.Exclude(smsClicked);
      ASplitter->Invalidate();
      return;
    }
    if (ASplitter->FPrevKeyDown) ASplitter->FPrevKeyDown(Sender, Key, Shift);
  };
}

void TgxCustomSplitter::ReturnKeyHandler() {
  if (FActiveControl) FActiveControl->OnKeyDown = FPrevKeyDown;
  FActiveControl = nullptr;
  FPrevKeyDown = nullptr;
}

void TgxCustomSplitter::StartResize(Integer X, Integer Y) {
  FSplitterState = sstResizing;
  // The limit must be known before CalcSplitSize clips against it. The click point stays that of
  // the button press, so a drag that began in the hot zone keeps its full offset.
  InitResize();
  CalcSplitSize(X, Y, FNewSize, FSplit, true);
  if (!FResizeUpdate) {
    FDragImage = New<TkxSplitterDragImage>();
    FDragImage->SetBounds(0, 0, Width() - 1, Height() - 1);
    MoveDragImage();
    FDragImage->SetVisible(true);
  }
  BorrowKeyHandler();
}

void TgxCustomSplitter::MoveDragImage() {
  if (!FDragImage) return;
  // The drag image is placed in screen coordinates, so the splitter's corner is converted before
  // the offset is added along the axis of movement.
  const TPoint AOrigin = ClientToScreen(TPoint(0, 0));
  if (IsVerticalDrag())
    FDragImage->SetBounds(AOrigin.X, AOrigin.Y + FSplit + 1, FDragImage->Width(), FDragImage->Height());
  else
    FDragImage->SetBounds(AOrigin.X + FSplit + 1, AOrigin.Y, FDragImage->Width(), FDragImage->Height());
}

// Ends a drag and can be called when none is running. FNewSize and FSplit are left as they are,
// because FinishResize calls this first and then reads FNewSize.
void TgxCustomSplitter::StopSizing() {
  FreeAndNil(FDragImage);
  ReturnKeyHandler();
  FSplitterState = sstNormal;
  FHasMaxSize = false;
  FLastPatternDrawPosition = -1;
}

void TgxCustomSplitter::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !FCurrentControl) return;
  FSplitterClickPoint = TPoint(X, Y);
  FSavedShowHint = ShowHint();
  // Both hint settings are saved, because setting ShowHint directly also turns off ParentShowHint.
  // ControlResizing restores them in that order for the same reason.
  FSavedParentShowHint = ParentShowHint();
  SetShowHint(false);
  FMouseStates.Include(smsClicked);
  UpdateMouseStates(X, Y);
  if (FMouseStates.Contains(smsInHotZone)) {
    FSplitterState = sstHotZoneClick;
    FHotZoneClickPoint = TPoint(X, Y);
    Invalidate();
  } else
    StartResize(X, Y);
}

void TgxCustomSplitter::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  if (Shift.Contains(ssLeft) && FCurrentControl) {
    Integer ASize = 0, ASplit = 0;
    CalcSplitSize(X, Y, ASize, ASplit, true);
    if (FSplitterState == sstResizing) {
      if (DoCanResize(ASize)) {
        FNewSize = ASize;
        FSplit = ASplit;
        if (FResizeUpdate)
          UpdateControlSize();
        else
          MoveDragImage();
      }
    } else if (FSplitterState == sstHotZoneClick && FAllowHotZoneDrag) {
      const Integer ADistance =
          std::max(std::abs(X - FHotZoneClickPoint.X), std::abs(Y - FHotZoneClickPoint.Y));
      // The larger of the two axis distances counts. With a threshold of 3, a press at (4, 40)
      // moved to (6, 43) gives distances 2 and 3, so the drag starts.
      if (ADistance >= FDragThreshold && DoCanResize(ASize)) {
        StartResize(X, Y);
        Invalidate();
      }
    }
    return;
  }
  if (Shift.Contains(ssLeft) || Shift.Contains(ssRight)) return;
  const bool AWasInHotZone = FMouseStates.Contains(smsInHotZone);
  UpdateMouseStates(X, Y);
  if (AWasInHotZone != FMouseStates.Contains(smsInHotZone)) Invalidate();
  TCursor ACursor = Cursor();
  // The plain arrow over the hot zone marks it as clickable. Under a skin the hot zone fills the
  // splitter, so the split cursor is kept there; a cursor set on the control itself also takes
  // precedence over the split cursor.
  if (FMouseStates.Contains(smsInHotZone) && !SkinPainter())
    ACursor = crDefault;
  else if (ACursor == crDefault)
    ACursor = IsVerticalDrag() ? crVSplit : crHSplit;
  if (Screen) ::SetCursor(Screen->Cursors(ACursor));
}

void TgxCustomSplitter::WMSetCursor(TMessage& Message) {
  // A result of 1 tells Windows the cursor has been dealt with, so default handling does not
  // replace the one chosen in MouseMove.
  Message.Result = 1;
}

void TgxCustomSplitter::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft && FCurrentControl && FMouseStates.Contains(smsClicked)) ControlResizing(X, Y);
}

// Completes a press on release: a drag goes to FinishResize, while a hot zone click toggles
// between open and closed, provided the button comes up inside the zone. Sliding off before
// release therefore cancels the click.
void TgxCustomSplitter::ControlResizing(Integer X, Integer Y) {
  SetShowHint(FSavedShowHint);
  if (FSavedParentShowHint) SetParentShowHint(true);
  FHotZoneClickPoint = TPoint(-1, -1);
  if (FSplitterState == sstResizing)
    FinishResize();
  else if (FSplitterState == sstHotZoneClick && IsPointInHotZone(TPoint(X, Y))) {
    if (FState == ssOpened)
      InternalCloseSplitter();
    else
      InternalOpenSplitter();
  }
  FSplitterState = sstNormal;
  FMouseStates.Exclude(smsClicked);
  UpdateMouseStates(X, Y);
  Invalidate();
}

// Turns the final drag size into a resize, a close or an open. With AutoSnap, an open control
// below MinSize closes. A closed control dragged out to 30 opens at 30, while one left at 0 stays
// closed because its size has not changed.
void TgxCustomSplitter::FinishResize() {
  StopSizing();
  Integer ASize = FNewSize;
  if (ASize < FMinSize && ASize != FOldSize) {
    if (FState == ssOpened) {
      if (FAutoSnap) {
        InternalCloseSplitter();
        return;
      }
      ASize = FMinSize;
    } else if (ASize < 0)
      ASize = 0;
    else {
      InternalOpenSplitter(ASize);
      return;
    }
  } else if (ASize > 0 && FState == ssClosed) {
    InternalOpenSplitter(ASize);
    return;
  }
  // UpdateControlSize reads FNewSize, so the adjusted size has to be written back first.
  FNewSize = ASize;
  UpdateControlSize();
  // A collapsed control keeps the size it had before it closed.
  if (ASize > 0) FPositionBeforeClose = ASize;
}

void TgxCustomSplitter::WMCancelMode(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (FSplitterState == sstResizing) {
    // When Windows cancels the mouse operation, the control's present size replaces the pending
    // one, so finishing the drag does not apply the size shown by the drag image.
    FNewSize = ControlSize(FCurrentControl);
    ControlResizing(FSplitterClickPoint.X, FSplitterClickPoint.Y);
  }
}

void TgxCustomSplitter::CMMouseLeave(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (FMouseStates.Contains(smsInHotZone)) {
    FMouseStates.Exclude(smsInHotZone);
    Invalidate();
  }
}

// ---------------------------------------------------------------------------------------------------
// Painting

void TgxCustomSplitter::DrawHotZone(TgxCanvas* ACanvas, const TRect& R) {
  TRect AHotZoneRect;
  const bool AInHotZone = FMouseStates.Contains(smsInHotZone);
  // The pressed look needs both the held button and the hot zone state, so a press that began
  // outside the zone does not show as one.
  FHotZone->DrawHotZone(ACanvas, R, AHotZoneRect, AInHotZone && FMouseStates.Contains(smsClicked),
                        AInHotZone);
}

void TgxCustomSplitter::DoPaint() {
  Inherited::DoPaint();
  const TRect R = ClientRect();
  if (R.IsEmpty()) return;
  // Everything is drawn into a bitmap of the client size and copied to the screen in one step,
  // which avoids flicker while the splitter moves. An empty client area has already returned
  // above.
  FDrawBitmap->SetSize(R.Width(), R.Height());
  TgxCanvas* ACanvas = FDrawBitmap->gxCanvas();
  const bool AInHotZone = FMouseStates.Contains(smsInHotZone);
  const bool APressed = AInHotZone && FMouseStates.Contains(smsClicked);
  if (TgxCustomLookAndFeelPainter* ASkin = SkinPainter()) {
    // With a skin, the parent's background goes in first and the skin draws over it; the hot zone
    // style is not drawn at all.
    gxDrawTransparentControlBackground(this, ACanvas, R, false);
    ASkin->DrawSplitter(ACanvas, R, AInHotZone, APressed, IsVerticalDrag());
  } else {
    if (FNativeBackground && AreVisualStylesAvailable())
      gxDrawThemeParentBackground(this, ACanvas, R);
    else
      ACanvas->FillRect(R, Color());
    if (FHotZone && FHotZone->Visible()) DrawHotZone(ACanvas, R);
  }
  Canvas()->Draw(0, 0, FDrawBitmap);
}

// ---------------------------------------------------------------------------------------------------
// The unit

void gxSplitterUnitFinalize() {
  if (!FUnitRegistered) return;
  FUnitRegistered = false;
  // The styles are unregistered before the list is freed, and the list is tested first so that it
  // is not created again just to be emptied.
  if (FRegisteredHotZoneStyles)
    for (const THotZoneStyleRegistration& S : kHotZoneStyles)
      FRegisteredHotZoneStyles->Unregister(S.Class());
  FreeAndNil(FRegisteredHotZoneStyles);
  UnRegisterClass(TgxSplitter::StaticClass());
}

void gxSplitterUnitInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  // Without a units loader the flag stays clear, so the next splitter created tries again. Once
  // registered, the finalizer is handed to the loader, which ties the clean-up to this
  // registration.
  if (!ALoader) return;
  FUnitRegistered = true;
  for (const THotZoneStyleRegistration& S : kHotZoneStyles)
    GetRegisteredHotZoneStyles()->Register(S.Class(), S.Description);
  RegisterClasses({TgxSplitter::StaticClass()});
  ALoader->AddUnit(nullptr, &gxSplitterUnitFinalize);
}
