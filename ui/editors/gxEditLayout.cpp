// The editor: auto size, anchors, form streaming, and the calculation and painting of its view.
#include <map>

#include "platform/runtime/Filer.h"
#include "platform/runtime/TypInfo.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"

namespace {

// Half of a size, rounded up.
Integer CeilHalf(Integer AValue) {
  // An odd size gives the larger half: 7 becomes 3 + 1 = 4, while 6 becomes 3. CalculateAnchors
  // adds this half and CalculateLeftTop subtracts it, so both must round the same way or a centred
  // editor would creep by a pixel at each sizing.
  return AValue / 2 + AValue % 2;
}

} // namespace

void TgxCustomEdit::PublishProperties(TPropertyTable& T) {
  using C = TgxCustomEdit;
  // The size goes through the defined properties, which leave out what auto size decides.
  T.Int(u"Height", &TControl::Height, &TControl::SetHeight).Stored(false);
  T.Int(u"Width", &TControl::Width, &TControl::SetWidth).Stored(false);
  T.Component(u"RepositoryItem", &C::RepositoryItem, &C::SetRepositoryItem);
}

// ---------------------------------------------------------------------------------------------------
// Auto size

bool TgxCustomEdit::CanAutoSize() {
  // An in-place editor never sizes itself, whatever FAutoSize holds; IsAutoHeight, IsAutoWidth and
  // InternalCanResize all rest on this test.
  return !IsInplace() && FAutoSize;
}

bool TgxCustomEdit::CanAutoWidth() {
  return ActiveProperties()->ButtonsViewStyle() == bvsButtonsAutoWidth;
}

bool TgxCustomEdit::IsAutoHeight() {
  return CanAutoSize() && CanAutoHeight() && FAutoHeight;
}

// The alignment counts as well: with top, bottom or client alignment the parent dictates the
// width, so the content may not.
bool TgxCustomEdit::IsAutoWidth() {
  return CanAutoSize() && CanAutoWidth() && FAutoWidth &&
         (Align() == alNone || Align() == alLeft || Align() == alRight);
}

void TgxCustomEdit::SetEditAutoSize(bool Value) {
  if (Value == FAutoSize || IsInplace()) return;
  FAutoSize = Value;
  DoAutoSizeChanged();
  if (Value) {
    // DoSetSize does nothing without a window handle, so one is made first when the parent is
    // ready for it.
    CheckHandle();
    SetSize();
    ShortRefreshContainer(false);
  }
}

void TgxCustomEdit::PopulateSizeProperties(TgxEditSizeProperties& AEditSizeProperties) {
  AEditSizeProperties = gxDefaultEditSizeProperties;
  // When the width alone is automatic the text is held to one line; in the other cases the current
  // width is the measure to fit into.
  if (IsAutoWidth() && !IsAutoHeight()) {
    AEditSizeProperties.MaxLineCount = 1;
    AEditSizeProperties.Width = 32000;
  } else {
    AEditSizeProperties.Width = Width();
  }
}

// Creates the window early, but only under a parent that already has its own, so asking for a
// height does not pull the parent's window into being. The flag stops recursion: creating the
// handle may ask for Height(), which comes back here. Finally clears it even when the creation
// throws.
void TgxCustomEdit::CheckHandle() {
  if (FHandleAllocating || HandleAllocated() || IsDestroying() || !Parent() || !Parent()->HandleAllocated())
    return;
  FHandleAllocating = true;
  auto ADone = Finally([this] { FHandleAllocating = false; });
  HandleNeeded();
}

// Reading the height may create the window. Code that needs just the stored number, such as the
// streaming and the anchors, calls TControl::Height() instead.
Integer TgxCustomEdit::Height() {
  CheckHandle();
  return TControl::Height();
}

// The inherited check decides first, and a refusal leaves both sizes unadjusted. While the form
// loads, the sizes pass through as proposed.
bool TgxCustomEdit::CanResize(Integer& NewWidth, Integer& NewHeight) {
  bool Result = Inherited::CanResize(NewWidth, NewHeight);
  if (Result && !IsLoading()) InternalCanResize(NewWidth, NewHeight);
  return Result;
}

// Both parameters go in as the proposed size and come out corrected; a dimension that auto size
// does not control keeps its proposed value.
void TgxCustomEdit::InternalCanResize(Integer& ANewWidth, Integer& ANewHeight) {
  if (!CanAutoSize()) return;
  TgxEditSizeProperties ASizeProperties;
  PopulateSizeProperties(ASizeProperties);
  // The proposed size replaces the width that PopulateSizeProperties filled in, while its line
  // limit stays in force.
  ASizeProperties.Height = ANewHeight;
  ASizeProperties.Width = ANewWidth;
  TgxCustomEditViewData* AViewData = CreateViewData();
  auto AFree = Finally([&] { AViewData->Free(); });
  const TSize ASize = AViewData->GetEditSize(gxScreenCanvas(), EditValue(), ASizeProperties, ViewInfo());
  if (IsAutoWidth()) ANewWidth = ASize.cx;
  // The height follows the content only where the alignment leaves it free; a left, right or
  // client aligned editor keeps the proposed one.
  if (FAutoHeight && (Align() == alNone || Align() == alTop || Align() == alBottom)) ANewHeight = ASize.cy;
}

// Sizes the editor to its content and moves it so that its anchor stays put. The new size has to
// be known first, because the position is derived from it.
void TgxCustomEdit::DoSetSize() {
  if (!HandleAllocated() || IsDestroying()) return;
  Integer W = Width();
  Integer H = TControl::Height();
  InternalCanResize(W, H);
  Integer L = 0;
  Integer T = 0;
  // This must come before SetBounds, as the anchors are taken from the old bounds. A
  // right-anchored editor at left 10 and width 100 has its anchor at 110; shrinking to 80 gives
  // left 30, and the right edge does not move.
  CalculateLeftTop(L, T, W, H);
  SetBounds(L, T, W, H);
  AdjustInnerEditPosition();
}

void TgxCustomEdit::AdjustInnerEditPosition() {
  if (!FInnerEdit) return;
  // The rectangle comes from the last view calculation, so the inner edit is placed only as
  // accurately as that view is current. DoRefreshContainer therefore checks afterwards whether the
  // inner edit has moved.
  const TRect R = ViewInfo()->InnerEditRect;
  FInnerEdit->GetControl()->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  TRect AAlignRect = R;
  AlignControls(nullptr, AAlignRect);
}

void TgxCustomEdit::RequestAlign() {
  Inherited::RequestAlign();
  ShortRefreshContainer(false);
}

// ---------------------------------------------------------------------------------------------------
// Anchors

bool TgxCustomEdit::UseAnchors() {
  return UseAnchorX() || UseAnchorY();
}

// An anchor is the coordinate that stays fixed when the size changes: the middle for centred
// content, otherwise the right or bottom edge. Left 10 and width 7 give 14 when centred and 17
// when not.
void TgxCustomEdit::CalculateAnchors() {
  if (IsLoading() || ComponentState().Contains(csReading)) return;
  // Until the first size step after loading, an anchor read from the form stays: the bounds of an
  // auto-size editor are not filed, so the loaded ones do not show where it belongs.
  if (UseAnchorX() && !(FIsFirstSetSize && FAnchorX != gxEditAnchorNotSet)) {
    if (ActiveProperties()->BaseGetAlignment()->Horz() == taCenter)
      FAnchorX = Left() + CeilHalf(Width());
    else
      FAnchorX = Left() + Width();
  }
  if (UseAnchorY() && !(FIsFirstSetSize && FAnchorY != gxEditAnchorNotSet)) {
    if (ActiveProperties()->BaseGetAlignment()->Vert() == taVCenter)
      FAnchorY = Top() + CeilHalf(TControl::Height());
    else
      FAnchorY = Top() + TControl::Height();
  }
}

// Without a usable anchor the result is the present position. The first-size flag is cleared
// before the early return, so the first call uses it up even when no anchor applies.
void TgxCustomEdit::CalculateLeftTop(Integer& ALeft, Integer& ATop, Integer AWidth, Integer AHeight) {
  ALeft = Left();
  ATop = Top();
  const bool AFirstSetSize = FIsFirstSetSize;
  FIsFirstSetSize = false;
  // Anchoring moves the editor only when the width is automatic and the height is not.
  if (!UseAnchors() || !IsAutoWidth() || IsAutoHeight()) return;
  // The first sizing uses the anchors as they stand, which may be those read from the form. Later
  // ones take them afresh from the current bounds, so a move of the editor in between is
  // respected.
  if (!AFirstSetSize) CalculateAnchors();
  TgxEditAlignment* AAlignment = ActiveProperties()->BaseGetAlignment();
  // For a centred anchor at 14, growing the width from 7 to 9 gives left 14 - 5 = 9 instead of 10.
  // An anchor that was never set leaves the position alone.
  if (UseAnchorX() && FAnchorX != gxEditAnchorNotSet)
    ALeft = AAlignment->Horz() == taCenter ? FAnchorX - CeilHalf(AWidth) : FAnchorX - AWidth;
  if (UseAnchorY() && FAnchorY != gxEditAnchorNotSet)
    ATop = AAlignment->Vert() == taVCenter ? FAnchorY - CeilHalf(AHeight) : FAnchorY - AHeight;
}

// FAnchorScalingFlags marks anchors that were read from the form and not yet scaled. Each is
// scaled once and the flags are then emptied, so a second scaling does not touch the streamed
// value again. An anchor of 110 scaled by 120 / 96 becomes 138, as MulDiv rounds 137.5 up.
void TgxCustomEdit::ChangeScale(Integer M, Integer D) {
  // When M equals D the flags stay set, so a later real change of scale still reaches the streamed
  // anchors.
  if (M != D && (!IsLoading() || !FAnchorScalingFlags.Empty())) {
    if (FAnchorScalingFlags.Contains(sfLeft) && FAnchorX != gxEditAnchorNotSet)
      FAnchorX = MulDiv(FAnchorX, M, D);
    if (FAnchorScalingFlags.Contains(sfTop) && FAnchorY != gxEditAnchorNotSet)
      FAnchorY = MulDiv(FAnchorY, M, D);
    FAnchorScalingFlags = TgxAnchorScalingFlags();
  }
  Inherited::ChangeScale(M, D);
}

// ---------------------------------------------------------------------------------------------------
// Streaming

void TgxCustomEdit::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // The result is null both when there is no ancestor and when it is not an editor; the size is
  // then written unless auto size decides it.
  auto* AAncestor = dynamic_cast<TgxCustomEdit*>(Filer->Ancestor());
  // Auto size keeps the height out of the form altogether, but the width only when the width is
  // automatic and the height is not. A size equal to the ancestor's is left out too.
  const bool AHeightStored =
      !CanAutoSize() && (!AAncestor || AAncestor->TControl::Height() != TControl::Height());
  const bool AWidthStored =
      !(CanAutoSize() && CanAutoWidth() && !CanAutoHeight()) && (!AAncestor || AAncestor->Width() != Width());
  // The last argument governs writing only: a value present in the form is read even when the
  // editor would not write it now.
  Filer->DefineProperty(
      u"Height", [this](TReader* Reader) { ReadHeight(Reader); },
      [this](TWriter* Writer) { WriteHeight(Writer); }, AHeightStored);
  Filer->DefineProperty(
      u"Width", [this](TReader* Reader) { ReadWidth(Reader); },
      [this](TWriter* Writer) { WriteWidth(Writer); }, AWidthStored);
  // Anchors are written whenever they are in use, without a comparison with the ancestor.
  Filer->DefineProperty(
      u"AnchorX", [this](TReader* Reader) { ReadAnchorX(Reader); },
      [this](TWriter* Writer) { WriteAnchorX(Writer); }, UseAnchorX());
  Filer->DefineProperty(
      u"AnchorY", [this](TReader* Reader) { ReadAnchorY(Reader); },
      [this](TWriter* Writer) { WriteAnchorY(Writer); }, UseAnchorY());
}

void TgxCustomEdit::ReadHeight(TReader* Reader) {
  SetHeight(Reader->ReadInteger());
}

void TgxCustomEdit::ReadWidth(TReader* Reader) {
  SetWidth(Reader->ReadInteger());
}

void TgxCustomEdit::ReadAnchorX(TReader* Reader) {
  FAnchorX = Reader->ReadInteger();
  // Marks the value as still in the units of the form, so that ChangeScale brings it to the
  // current scale.
  FAnchorScalingFlags.Include(sfLeft);
}

void TgxCustomEdit::ReadAnchorY(TReader* Reader) {
  FAnchorY = Reader->ReadInteger();
  FAnchorScalingFlags.Include(sfTop);
}

void TgxCustomEdit::WriteHeight(TWriter* Writer) {
  Writer->WriteInteger(TControl::Height());
}

void TgxCustomEdit::WriteWidth(TWriter* Writer) {
  Writer->WriteInteger(Width());
}

void TgxCustomEdit::WriteAnchorX(TWriter* Writer) {
  // Refreshes the anchor from the present bounds before it is written. CalculateAnchors may
  // decline, for instance before the first sizing, and then the anchor already held is written.
  CalculateAnchors();
  Writer->WriteInteger(FAnchorX);
}

void TgxCustomEdit::WriteAnchorY(TWriter* Writer) {
  CalculateAnchors();
  Writer->WriteInteger(FAnchorY);
}

// ---------------------------------------------------------------------------------------------------
// Look

TgxEditStyle* TgxCustomEdit::Style() const {
  // The casts in this group are unchecked, so the style objects and the view info held by the
  // container must be of the classes the editor expects.
  return static_cast<TgxEditStyle*>(Inherited::Style());
}

void TgxCustomEdit::SetStyle(TgxEditStyle* Value) {
  Inherited::SetStyle(Value);
}

TgxEditStyle* TgxCustomEdit::StyleDisabled() const {
  return static_cast<TgxEditStyle*>(Inherited::StyleDisabled());
}

void TgxCustomEdit::SetStyleDisabled(TgxEditStyle* Value) {
  Inherited::SetStyleDisabled(Value);
}

TgxEditStyle* TgxCustomEdit::StyleFocused() const {
  return static_cast<TgxEditStyle*>(Inherited::StyleFocused());
}

void TgxCustomEdit::SetStyleFocused(TgxEditStyle* Value) {
  Inherited::SetStyleFocused(Value);
}

TgxEditStyle* TgxCustomEdit::StyleHot() const {
  return static_cast<TgxEditStyle*>(Inherited::StyleHot());
}

void TgxCustomEdit::SetStyleHot(TgxEditStyle* Value) {
  Inherited::SetStyleHot(Value);
}

TgxCustomEditStyle* TgxCustomEdit::ActiveStyle() {
  return static_cast<TgxCustomEditStyle*>(GetActiveStyle());
}

TgxCustomEditViewInfo* TgxCustomEdit::ViewInfo() const {
  return static_cast<TgxCustomEditViewInfo*>(FViewInfo);
}

namespace {

// The style and view-info classes a properties class names (asked of a sample object, once per class:
// the container asks for them before the editor has its own properties).
struct TgxPropertiesClasses {
  TClass Style;
  TClass ViewInfo;
};

// The returned reference stays valid while other classes are added, because a std::map does not
// move its elements.
const TgxPropertiesClasses& PropertiesClasses(TClass APropertiesClass) {
  static std::map<TClass, TgxPropertiesClasses> ACache;
  auto It = ACache.find(APropertiesClass);
  if (It == ACache.end()) {
    TgxCustomEditProperties* AProperties = NewOf<TgxCustomEditProperties>(APropertiesClass, nullptr);
    // The sample has no owner, so it is freed here; by then both class references have been copied
    // into the cache.
    auto AFree = Finally([&] { AProperties->Free(); });
    It = ACache
             .emplace(APropertiesClass,
                      TgxPropertiesClasses{AProperties->GetStyleClass(), AProperties->GetViewInfoClass()})
             .first;
  }
  return It->second;
}

} // namespace

TClass TgxCustomEdit::GetStyleClass() {
  return PropertiesClasses(GetPropertiesClass()).Style;
}

TClass TgxCustomEdit::GetViewInfoClass() {
  return PropertiesClasses(GetPropertiesClass()).ViewInfo;
}

// R is not an area but four distances, one for each side, from Bounds to ShadowRect. With Bounds
// from 0 to 100 across and ShadowRect from 2 to 97, Left is 2 and Right is 3.
void TgxCustomEdit::GetBorderExtent(TRect& R) {
  const TRect B = ViewInfo()->Bounds;
  const TRect S = ViewInfo()->ShadowRect;
  R = TRect(S.Left - B.Left, S.Top - B.Top, B.Right - S.Right, B.Bottom - S.Bottom);
}

void TgxCustomEdit::GetWindowRegionAddon(TRect& R) {
  R = ViewInfo()->ErrorBounds();
}

bool TgxCustomEdit::IsNativeStyle() {
  return TgxCustomEditViewData::IsNativeStyle(Style()->ShownLookAndFeel());
}

TgxContainerStyleValues TgxCustomEdit::InternalGetNotPublishedStyleValues() {
  // The six editor values (ButtonStyle .. GradientDirection) lie beyond the container's ten.
  return Inherited::InternalGetNotPublishedStyleValues();
}

void TgxCustomEdit::SetTransparent(bool Value) {
  FTransparent = Value;
  // The two flags have to change together: an opaque control promises to cover its whole area,
  // while a transparent one needs the parent's background beneath it.
  TControlStyle AStyle = ControlStyle();
  if (Value) {
    AStyle.Exclude(csOpaque);
    AStyle.Include(csParentBackground);
  } else {
    AStyle.Include(csOpaque);
    AStyle.Exclude(csParentBackground);
  }
  SetControlStyle(AStyle);
  ShortRefreshContainer(false);
}

// FTransparent keeps its value in an in-place editor but has no effect there.
bool TgxCustomEdit::IsTransparent() {
  return !IsInplace() && FTransparent;
}

bool TgxCustomEdit::IsTransparentBackground() {
  return IsNativeBackground() || IsTransparent();
}

bool TgxCustomEdit::IsDoubleBufferedNeeded() {
  return Inherited::IsDoubleBufferedNeeded() || kxFader()->Contains(this);
}

// ---------------------------------------------------------------------------------------------------
// View calculation

void TgxCustomEdit::InitContentParams() {
  TgxCustomEditViewData* AViewData = FProperties->CreateViewData(ActiveStyle(), IsInplace());
  auto AFree = Finally([&] { AViewData->Free(); });
  AViewData->InitEditContentParams(ContentParams);
}

// Each call makes a new object that the caller must free. It captures the editor's state at this
// moment, so it should be used at once and not kept.
TgxCustomEditViewData* TgxCustomEdit::CreateViewData() {
  TgxCustomEditViewData* Result = ActiveProperties()->CreateViewData(ActiveStyle(), IsInplace());
  Result->SupportsTouchMode = FSupportsTouchMode;
  if (IsInplace() && FIsContentParamsInitialized) Result->EditContentParams = ContentParams;
  // While property changes are locked the view data gets no editor, so code that uses it must cope
  // with null.
  Result->SetEdit(PropertiesChangeLocked() ? nullptr : this);
  // Handle() could create the window as a side effect, hence the test first.
  Result->WindowHandle = HandleAllocated() ? Handle() : nullptr;
  InitializeViewData(Result);
  return Result;
}

void TgxCustomEdit::InitializeViewData(TgxCustomEditViewData* AViewData) {
  AViewData->Enabled = Enabled();
  AViewData->Focused = Focused();
  AViewData->HScrollBar = nullptr;
  AViewData->VScrollBar = nullptr;
  AViewData->InnerEdit = FInnerEdit;
  AViewData->IsDesigning = IsDesigning();
}

TgxCustomEditViewData* TgxCustomEdit::GetViewData(bool& AIsViewDataCreated) {
  // Tells the caller that the object is a fresh one.
  AIsViewDataCreated = true;
  return CreateViewData();
}

// Writes into the view info it is given rather than the editor's own, which lets the fading code
// calculate a scratch view with the same steps.
void TgxCustomEdit::CalculateViewInfo(TgxCustomEditViewInfo* AViewInfo, const TPoint& P,
                                      TgxMouseButton Button, TShiftState Shift, bool AIsMouseEvent) {
  TgxCustomEditViewData* AViewData = CreateViewData();
  // Outside of painting the canvas is needed only to measure: a window that exists measures through a
  // memory context, which gives the same metrics without making (and clipping) a context of the window;
  // otherwise the context the canvas takes is given back afterwards rather than kept by every editor
  // that was once calculated.
  auto* AControlCanvas = dynamic_cast<TControlCanvas*>(Canvas()->Canvas());
  // A canvas that is not a control canvas counts as having its handle, so nothing is swapped in or
  // released for it.
  const bool AHadHandle = !AControlCanvas || AControlCanvas->HandleAllocated();
  HDC AMeasureDC = !AHadHandle && HandleAllocated() ? CreateCompatibleDC(nullptr) : nullptr;
  if (AMeasureDC) AControlCanvas->SetHandle(AMeasureDC);
  // Undoes exactly what was set up, even when the calculation throws. The canvas has to let go of
  // the memory context before that context is deleted.
  auto AFree = Finally([&] {
    AViewData->Free();
    if (AMeasureDC) {
      AControlCanvas->SetHandle(nullptr);
      DeleteDC(AMeasureDC);
    } else if (!AHadHandle)
      AControlCanvas->FreeHandle();
  });
  AViewData->Calculate(Canvas(), TRect(0, 0, Width(), TControl::Height()), P, Button, Shift, AViewInfo,
                       AIsMouseEvent);
}

void TgxCustomEdit::CalculateViewInfo(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                                      bool AIsMouseEvent) {
  TgxCustomEditViewInfo* AViewInfo = ViewInfo();
  // The calculation overwrites this state, so it is read beforehand. A fade starts only when the
  // hot state flips, not at each mouse move.
  const bool AWasHot = AViewInfo->ContainerState.Contains(csHotTrack);
  CalculateViewInfo(AViewInfo, P, Button, Shift, AIsMouseEvent);
  const bool AIsHot = AViewInfo->ContainerState.Contains(csHotTrack);
  if (AWasHot != AIsHot && FadingCanFadeBackground()) {
    if (AIsHot)
      kxFader()->FadeIn(this);
    else
      kxFader()->FadeOut(this);
  }
}

void TgxCustomEdit::CalculateViewInfo(bool AIsMouseEvent) {
  CalculateViewInfo(GetMouseCursorClientPos(), gxmbNone, KeyboardStateToShiftState(), AIsMouseEvent);
}

void TgxCustomEdit::CalculateViewInfo(const TPoint& P, bool AIsMouseEvent) {
  CalculateViewInfo(P, gxmbNone, KeyboardStateToShiftState(), AIsMouseEvent);
}

bool TgxCustomEdit::DoRefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                                       bool AIsMouseEvent) {
  if (FCaptureButtonVisibleIndex != -1 && !IsCaptureMouse()) FCaptureButtonVisibleIndex = -1;
  TgxCustomEditViewInfo* AViewInfo = ViewInfo();
  TgxCustomEditViewInfo* APrevViewInfo = nullptr;
  // The copy of the old view is made for mouse events only; for other refreshes Repaint gets null.
  if (AIsMouseEvent) {
    APrevViewInfo = NewOf<TgxCustomEditViewInfo>(GetViewInfoClass());
    APrevViewInfo->Assign(AViewInfo);
  }
  auto AFree = Finally([&] { FreeObject(APrevViewInfo); });
  // This has to run before the calculation, which replaces the state being stored.
  AViewInfo->StoreLastState();
  CalculateViewInfo(P, Button, Shift, AIsMouseEvent);
  const TRect AInnerEditRect = IsEditClass() && FInnerEdit ? FInnerEdit->GetControl()->BoundsRect() : TRect();
  // Repaint stands first in the condition on purpose of its effect: it runs for every refresh,
  // whereas the sizing below is skipped for a mouse event that changed nothing.
  if (AViewInfo->Repaint(this, AInnerEditRect, APrevViewInfo) || !AIsMouseEvent) {
    // The view is calculated again only when sizing moved the editor or its inner edit, or asked for a
    // refresh on the way: with all of that as it was, the calculation would repeat itself.
    const TRect ABounds = BoundsRect();
    const TRect AInnerBounds = FInnerEdit ? FInnerEdit->GetControl()->BoundsRect() : TRect();
    SetSize();
    if (HasChanges() || BoundsRect() != ABounds ||
        (FInnerEdit && FInnerEdit->GetControl()->BoundsRect() != AInnerBounds))
      CalculateViewInfo(P, Button, Shift, AIsMouseEvent);
    UpdateWindowRegion();
  }
  return true;
}

void TgxCustomEdit::Paint() {
  if (IsDBEditPaintCopyDrawing()) {
    PaintCopyDraw();
    return;
  }
  CheckIsViewInfoCalculated();
  ViewInfo()->Paint(Canvas());
}

// Draws the stored value of the data binding through a view info of its own, so the editor's live
// view keeps its contents. No mouse position or button is passed.
void TgxCustomEdit::PaintCopyDraw() {
  TgxCustomEditViewInfo* AViewInfo = NewOf<TgxCustomEditViewInfo>(GetViewInfoClass());
  auto AFreeViewInfo = Finally([&] { AViewInfo->Free(); });
  TgxCustomEditViewData* AViewData = CreateViewData();
  auto AFreeViewData = Finally([&] { AViewData->Free(); });
  Canvas()->SaveClipRegion();
  auto ARestore = Finally([this] { Canvas()->RestoreClipRegion(); });
  Canvas()->IntersectClipRect(VisibleBounds());
  AViewData->EditValueToDrawValue(FDataBinding->StoredValue(), AViewInfo);
  AViewData->Calculate(Canvas(), TRect(0, 0, Width(), TControl::Height()), gxInvalidPoint, gxmbNone,
                       TShiftState(), AViewInfo, false);
  AViewInfo->Paint(Canvas());
}

// ---------------------------------------------------------------------------------------------------
// Fading of the background

bool TgxCustomEdit::FadingCanFadeBackground() {
  return !IsInplace() && ViewInfo()->IsFadingAvailable();
}

// Renders the editor twice, with the pointer nowhere and with it in the middle, which yields the
// normal and the hot background. For a 100 by 20 editor the second point is (50, 10).
void TgxCustomEdit::FadingGetBackgroundImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) {
  auto Draw = [this](const TPoint& P) {
    TgxCustomEditViewInfo* AViewInfo = NewOf<TgxCustomEditViewInfo>(GetViewInfoClass());
    auto AFree = Finally([&] { AViewInfo->Free(); });
    // This overload does not compare hot states, so preparing the images cannot itself start
    // another fade.
    CalculateViewInfo(AViewInfo, P, gxmbNone, TShiftState(), false);
    auto* ABitmap = New<TgxBitmap32>(Width(), TControl::Height(), true);
    // The colours are adjusted after the calculation, which sets them, and before the drawing,
    // which uses them.
    AViewInfo->SetBackgroundColor(TkxFadingHelper::CheckColor(AViewInfo->BackgroundColor()));
    AViewInfo->BorderColor = TkxFadingHelper::CheckColor(AViewInfo->BorderColor);
    DrawCustomEditBackground(ABitmap->gxCanvas(), AViewInfo, true);
    return static_cast<TgxBitmap*>(ABitmap);
  };
  AFadeOutImage = Draw(gxInvalidPoint);
  AFadeInImage = Draw(TPoint(Width() / 2, TControl::Height() / 2));
}

void TgxCustomEdit::FadingInvalidateBackground() {
  Invalidate();
}
