// The check box.
#include "ui/controls/gxCheckBox.h"

#include "platform/forms/Menus.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/TypInfo.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxFilterEditHelpers.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxVariants.h"
#include "ui/foundation/kxCore.h"

namespace {

// Guards the registration: gxCheckBoxUnitInitialize hands it to the start call, and
// gxCheckBoxUnitFinalize clears it before unregistering, so a second finalization does not
// unregister the editor twice.
bool FUnitRegistered = false;

// Indexed directly by TgxCheckBoxState, so the order must stay unchecked, checked, grayed.
const PResStringRec ADisplayTexts[3] = {&gxSEditCheckBoxUnchecked, &gxSEditCheckBoxChecked,
                                        &gxSEditCheckBoxGrayed};

// The border of a hot check by the style's border: none, single, thick, flat, 3D, ultra-flat, Office 11.
constexpr TgxEditBorderStyle AHotBorderStyles[7] = {ebsFlat, ebsThick,     ebsThick,   ebs3D,
                                                    ebs3D,   ebsUltraFlat, ebsOffice11};

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxCustomCheckBoxProperties

void TgxCustomCheckBoxProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  // The initial values here must agree with the defaults declared in
  // TgxCheckBoxProperties::PublishProperties, because a property equal to its declared default is
  // left out of the stream and then keeps what the constructor gave it.
  FGlyphCount = 6;
  FNullStyle = nssGrayedChecked;
  FValueChecked = Variant(true);
  FValueGrayed = Null();
  FValueUnchecked = Variant(false);
}

void TgxCustomCheckBoxProperties::Destroy() {
  FreeAndNil(FGlyph);
  Inherited::Destroy();
}

TClass TgxCustomCheckBoxProperties::GetViewDataClass() const {
  return TgxCustomCheckBoxViewData::StaticClass();
}
TClass TgxCustomCheckBoxProperties::GetContainerClass() const {
  return TgxCheckBox::StaticClass();
}
TClass TgxCustomCheckBoxProperties::GetStyleClass() const {
  return TgxCheckBoxStyle::StaticClass();
}
TClass TgxCustomCheckBoxProperties::GetViewInfoClass() const {
  return TgxCustomCheckBoxViewInfo::StaticClass();
}

// Compares what is shown rather than the raw values: two different values that match none of the
// state values both give cbsGrayed and so count as equal.
bool TgxCustomCheckBoxProperties::CompareDisplayValues(const Variant& AEditValue1,
                                                       const Variant& AEditValue2) {
  return GetState(AEditValue1) == GetState(AEditValue2);
}

String TgxCustomCheckBoxProperties::GetDisplayText(const Variant& AEditValue, bool, bool) {
  return GetDisplayCheckState(GetState(AEditValue));
}

TgxEditSpecialFeatures TgxCustomCheckBoxProperties::GetSpecialFeatures() {
  TgxEditSpecialFeatures Result = Inherited::GetSpecialFeatures();
  Result.Include(esfNoContentPart);
  return Result;
}

TgxEditSupportedOperations TgxCustomCheckBoxProperties::GetSupportedOperations() {
  return {esoAlwaysHotTrack, esoEditing, esoFiltering,   esoHotTrack,
          esoShowingCaption, esoSorting, esoTransparency};
}

// Stricter than GetState: a value that matches none of the three state values is still displayed
// as grayed, but it is not valid as an edit value. The inherited check runs first and takes the
// value by reference, so the comparisons see whatever it leaves there.
bool TgxCustomCheckBoxProperties::IsEditValueValid(Variant& EditValue, bool AEditFocused) {
  return Inherited::IsEditValueValid(EditValue, AEditFocused) &&
         (InternalVarEqualsExact(EditValue, FValueChecked) ||
          InternalVarEqualsExact(EditValue, FValueUnchecked) ||
          InternalVarEqualsExact(EditValue, FValueGrayed));
}

void TgxCustomCheckBoxProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                      bool) {
  // The numbers equal the ordinals of TgxCheckBoxState (unchecked 0, checked 1, grayed 2).
  // TgxCustomCheckBox::PrepareEditValue casts them straight back, so the two must change together.
  DisplayValue = Variant(static_cast<Integer>(GetState(AEditValue) == cbsChecked     ? 1
                                              : GetState(AEditValue) == cbsUnchecked ? 0
                                                                                     : 2));
}

// Grayed is the fallback and is never compared with FValueGrayed. With the default values, True
// gives checked, False gives unchecked, and Null or any unmatched value gives grayed.
TgxCheckBoxState TgxCustomCheckBoxProperties::GetState(const Variant& AEditValue) {
  if (VarEqualsExact(AEditValue, FValueChecked)) return cbsChecked;
  if (VarEqualsExact(AEditValue, FValueUnchecked)) return cbsUnchecked;
  return cbsGrayed;
}

Variant TgxCustomCheckBoxProperties::GetValueOfState(TgxCheckBoxState AState) const {
  return AState == cbsChecked ? FValueChecked : AState == cbsUnchecked ? FValueUnchecked : FValueGrayed;
}

// Replaces the three values as one step, with a single Changed. The separate setters could not
// swap them: going from True/False to False/True, SetValueChecked(False) would collide with the
// current unchecked value and be ignored. Null is allowed for the grayed state alone, and the
// three must differ, otherwise nothing is changed.
void TgxCustomCheckBoxProperties::SetStateValues(const Variant& AValueChecked, const Variant& AValueGrayed,
                                                 const Variant& AValueUnchecked) {
  if (VarIsNull(AValueChecked) || VarIsNull(AValueUnchecked)) return;
  if (InternalVarEqualsExact(AValueChecked, AValueGrayed) ||
      InternalVarEqualsExact(AValueChecked, AValueUnchecked) ||
      InternalVarEqualsExact(AValueGrayed, AValueUnchecked))
    return;
  FValueChecked = AValueChecked;
  FValueGrayed = AValueGrayed;
  FValueUnchecked = AValueUnchecked;
  Changed();
}

bool TgxCustomCheckBoxProperties::IsOwnerLoading() const {
  TComponent* AOwner = GetOwnerComponent();
  return AOwner && AOwner->ComponentState().Contains(csLoading);
}

bool TgxCustomCheckBoxProperties::CanSetStateValue(const Variant& Value, bool AAllowNull) const {
  // While the owner is being read, the values arrive one at a time and may briefly coincide, so
  // the checks for null and duplicates are skipped.
  if (IsOwnerLoading()) return true;
  if (!AAllowNull && VarIsNull(Value)) return false;
  // A value equal to any of the three is refused, including the one being replaced, so setting the
  // same value again raises no Changed.
  return !InternalVarEqualsExact(Value, FValueChecked) && !InternalVarEqualsExact(Value, FValueGrayed) &&
         !InternalVarEqualsExact(Value, FValueUnchecked);
}

void TgxCustomCheckBoxProperties::SetValueChecked(const Variant& Value) {
  if (!CanSetStateValue(Value, false)) return;
  FValueChecked = Value;
  Changed();
}

void TgxCustomCheckBoxProperties::SetValueGrayed(const Variant& Value) {
  if (!CanSetStateValue(Value, true)) return;
  FValueGrayed = Value;
  Changed();
}

void TgxCustomCheckBoxProperties::SetValueUnchecked(const Variant& Value) {
  if (!CanSetStateValue(Value, false)) return;
  FValueUnchecked = Value;
  Changed();
}

String TgxCustomCheckBoxProperties::GetDisplayCheckState(TgxCheckBoxState AState) const {
  // A flag decides rather than a test for an empty string, so an empty text can be assigned on
  // purpose.
  return FIsDisplayCheckStateAssigned[AState] ? FDisplayCheckState[AState]
                                              : gxGetResourceString(ADisplayTexts[AState]);
}

void TgxCustomCheckBoxProperties::SetDisplayCheckState(TgxCheckBoxState AState, const String& Value) {
  if (GetDisplayCheckState(AState) == Value) return;
  FDisplayCheckState[AState] = Value;
  // Assigning the resource text clears the flag, and from then on the state takes its text from
  // the resource again instead of keeping a copy.
  FIsDisplayCheckStateAssigned[AState] = Value != gxGetResourceString(ADisplayTexts[AState]);
  Changed();
}

void TgxCustomCheckBoxProperties::SetAllowGrayed(bool Value) {
  SetValue(FAllowGrayed, Value);
}
void TgxCustomCheckBoxProperties::SetFullFocusRect(bool Value) {
  SetValue(FFullFocusRect, Value);
}
void TgxCustomCheckBoxProperties::SetMultiLine(bool Value) {
  SetValue(FMultiLine, Value);
}
void TgxCustomCheckBoxProperties::SetNullStyle(TgxCheckBoxNullValueShowingStyle Value) {
  SetValue(FNullStyle, Value);
}
void TgxCustomCheckBoxProperties::SetShowEndEllipsis(bool Value) {
  SetValue(FShowEndEllipsis, Value);
}

// Creates the bitmap on first use and routes its changes to Changed. Code that only reads uses
// GlyphIfAny, which may give null, so that no empty bitmap is created just by looking.
TBitmap* TgxCustomCheckBoxProperties::Glyph() {
  if (!FGlyph) {
    FGlyph = New<TBitmap>();
    FGlyph->SetOnChange([this](TObject*) { Changed(); });
  }
  return FGlyph;
}

void TgxCustomCheckBoxProperties::SetGlyph(TBitmap* Value) {
  if (!Value) {
    FreeAndNil(FGlyph);
    // With the bitmap gone, there is no OnChange left to report the removal, so Changed is called
    // directly. In the other branch, Assign reports through the handler set in Glyph().
    Changed();
  } else {
    Glyph()->Assign(Value);
  }
}

void TgxCustomCheckBoxProperties::SetGlyphCount(Integer Value) {
  if (FGlyphCount == Value) return;
  FGlyphCount = Value;
  // The count matters only together with a glyph, so without one the new value is stored silently.
  if (FGlyph) Changed();
}

void TgxCustomCheckBoxProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  auto* A = dynamic_cast<TgxCustomCheckBoxProperties*>(AProperties);
  // Properties of another editor class share only what the inherited part has copied.
  if (!A) return;
  SetAllowGrayed(A->AllowGrayed());
  for (TgxCheckBoxState S : {cbsChecked, cbsGrayed, cbsUnchecked})
    SetDisplayCheckState(S, A->GetDisplayCheckState(S));
  SetFullFocusRect(A->FullFocusRect());
  SetGlyph(A->GlyphIfAny());
  SetGlyphCount(A->GlyphCount());
  SetMultiLine(A->MultiLine());
  SetNullStyle(A->NullStyle());
  // All three values go over together, because single setters could refuse a value that another
  // state still holds.
  SetStateValues(A->ValueChecked(), A->ValueGrayed(), A->ValueUnchecked());
  SetShowEndEllipsis(A->ShowEndEllipsis());
}

void TgxCheckBoxProperties::PublishProperties(TPropertyTable& T) {
  using C = TgxCheckBoxProperties;
  // Listed in the order of the enumeration's ordinals, since the names are looked up by position.
  static const char16_t* const kNullStyleNames[] = {u"nssUnchecked", u"nssInactive", u"nssGrayedChecked"};
  T.Bool(u"AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed).Default(false);
  T.Str(u"DisplayChecked", &C::DisplayChecked, &C::SetDisplayChecked).Stored(&C::IsDisplayCheckedStored);
  T.Str(u"DisplayUnchecked", &C::DisplayUnchecked, &C::SetDisplayUnchecked)
      .Stored(&C::IsDisplayUncheckedStored);
  T.Str(u"DisplayGrayed", &C::DisplayGrayed, &C::SetDisplayGrayed).Stored(&C::IsDisplayGrayedStored);
  T.Bool(u"FullFocusRect", &C::FullFocusRect, &C::SetFullFocusRect).Default(false);
  T.Object(u"Glyph", &C::GlyphIfAny).Stored(&C::HasGlyph);
  T.Int(u"GlyphCount", &C::GlyphCount, &C::SetGlyphCount).Default(6);
  T.Bool(u"MultiLine", &C::MultiLine, &C::SetMultiLine).Default(false);
  T.Enum(u"NullStyle", &C::NullStyle, &C::SetNullStyle, kNullStyleNames).Default(nssGrayedChecked);
  T.Bool(u"ShowEndEllipsis", &C::ShowEndEllipsis, &C::SetShowEndEllipsis).Default(false);
  T.Var(u"ValueChecked", &C::ValueChecked, &C::SetValueChecked).Default(true);
  T.Var(u"ValueGrayed", &C::ValueGrayed, &C::SetValueGrayed).Default(Null());
  T.Var(u"ValueUnchecked", &C::ValueUnchecked, &C::SetValueUnchecked).Default(false);
  PublishPropertiesEvents(T);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomCheckBoxViewInfo

void DrawEditCheck(TgxCanvas* ACanvas, const TRect& R, TgxEditCheckState ACheckState,
                   TgxCustomCheckBoxViewInfo* AViewInfo) {
  // The painter is passed only when skins are in use; Calculate applies the same rule when it
  // measures the mark, so size and drawing agree. State is the value shown (checked, unchecked,
  // grayed), while ACheckState is the interaction look (normal, hot, pressed, disabled), passed
  // separately so that the fading images can ask for a look other than the current one.
  DrawEditCheck(ACanvas, R, AViewInfo->State, ACheckState, AViewInfo->CheckBoxGlyph,
                AViewInfo->CheckBoxGlyphCount, AViewInfo->CheckBoxBorderStyle, AViewInfo->NativeStyle,
                AViewInfo->BorderColor, AViewInfo->BackgroundColor(), !AViewInfo->IsTransparent(),
                AViewInfo->IsDesigning, AViewInfo->Focused, true,
                AViewInfo->UseSkins ? AViewInfo->Painter : nullptr, AViewInfo->NullValueShowingStyle);
}

void TgxCustomCheckBoxViewInfo::Create() {
  Inherited::Create();
  FadingHelper = NewOf<TgxCustomCheckControlFadingHelper>(GetCheckControlFadingHelperClass(), this);
}

void TgxCustomCheckBoxViewInfo::Destroy() {
  // The helper keeps a plain pointer back to this view info, so it goes before the inherited part
  // is torn down.
  FreeAndNil(FadingHelper);
  Inherited::Destroy();
}

TClass TgxCustomCheckBoxViewInfo::GetCheckControlFadingHelperClass() {
  return TgxCheckBoxFadingHelper::StaticClass();
}

// Copies both states but not the fading helper: each view info owns its own, and sharing the
// pointer would free it twice.
void TgxCustomCheckBoxViewInfo::Assign(TObject* Source) {
  if (auto* A = dynamic_cast<TgxCustomCheckBoxViewInfo*>(Source)) {
    CheckBoxState = A->CheckBoxState;
    State = A->State;
  }
  Inherited::Assign(Source);
}

void TgxCustomCheckBoxViewInfo::Offset(Integer DX, Integer DY) {
  Inherited::Offset(DX, DY);
  CheckBoxRect = gxRectOffset(CheckBoxRect, DX, DY);
  FocusRect = gxRectOffset(FocusRect, DX, DY);
}

// Keeps the look from before a recalculation. DoProcessEventsOnViewInfoChanging compares it with
// the new look to recognize a mouse release over the box.
void TgxCustomCheckBoxViewInfo::StoreLastState() {
  Inherited::StoreLastState();
  CheckBoxLastState = CheckBoxState;
}

bool TgxCustomCheckBoxViewInfo::Repaint(TWinControl* AControl, const TRect& AInnerEditRect,
                                        TgxCustomEditViewInfo* AViewInfo) {
  const bool Result = Inherited::Repaint(AControl, AInnerEditRect, AViewInfo);
  // The mark's state may come by assignment from a view info calculated aside.
  if (FadingHelper && Edit() && Edit()->ViewInfo() == this) FadingHelper->UpdateState();
  // Without a window there is nothing to invalidate.
  if (!AControl->HandleAllocated()) return Result;
  auto* APrev = dynamic_cast<TgxCustomCheckBoxViewInfo*>(AViewInfo);
  // With no earlier check box view info to compare with, the mark is always repainted; otherwise
  // only a change of look or value causes it.
  if (!APrev || APrev->CheckBoxState != CheckBoxState || APrev->State != State) {
    // CheckBoxRect is relative to the view info, so Left and Top move it into the control's
    // coordinates.
    const RECT R = gxRectOffset(CheckBoxRect, Left, Top);
    ::InvalidateRect(AControl->Handle(), &R, FALSE);
  }
  return Result;
}

void TgxCustomCheckBoxViewInfo::InternalPaint(TgxCanvas* ACanvas) {
  // The negative inflation shrinks the rectangle on every side: a 13 by 13 box with an offset of 1
  // leaves an 11 by 11 mark.
  const TRect AMarkRect = gxRectInflate(CheckBoxRect, -CheckBorderOffset);
  ACanvas->SaveClipRegion();
  {
    auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
    // The background is kept off the mark's area, which is painted once afterwards, so it does not
    // flicker. The clip region must be restored before the mark is drawn, or the mark itself would
    // be clipped away; the inner block ends for that reason.
    ACanvas->ExcludeClipRect(AMarkRect);
    // A check box has no edit frame: the parent's background, or a plain fill.
    if (!DrawBackground(ACanvas)) ACanvas->FillRect(Bounds, BackgroundColor());
  }
  // While a fade is running, the helper draws the blended image; when it draws nothing, the mark
  // is painted in its current look.
  if (!FadingHelper || !FadingHelper->DrawImage(ACanvas->Handle(), AMarkRect))
    DrawEditCheck(ACanvas, CheckBoxRect, CheckBoxState, this);
  // A centred box shows the mark alone, even when it has a caption.
  if (Alignment != taCenter && !Text.empty()) {
    ACanvas->Font()->Assign(Font);
    ACanvas->Font()->SetColor(TextColor);
    // A clear brush keeps the text from filling the background behind it; it is set back to solid
    // afterwards for later drawing on the same canvas.
    ACanvas->Brush()->SetStyle(bsClear);
    // The disabled text look is used only for an unselected, disabled box with no text colour of
    // its own and no native style.
    const bool ATextEnabled = IsSelected || Enabled || IsTextColorAssigned || NativeStyle;
    ACanvas->DrawTexT(Text, TextRect, static_cast<Integer>(DrawTextFlags), ATextEnabled);
    ACanvas->Brush()->SetStyle(bsSolid);
  }
  if (!gxRectIsEmpty(FocusRect)) ACanvas->DrawFocusRect(FocusRect);
}

// ---------------------------------------------------------------------------------------------------
// Fading

void TgxCustomCheckControlFadingHelper::Create(TgxCustomCheckBoxViewInfo* AViewInfo) {
  Inherited::Create();
  FViewInfo = AViewInfo;
}

// Besides the inherited conditions, a fade needs an edit to repaint and a mark with some area to
// make images from.
bool TgxCustomCheckControlFadingHelper::CanFade() {
  return Inherited::CanFade() && FViewInfo->IsFadingAvailable() && FViewInfo->Edit() &&
         !gxRectIsEmpty(FViewInfo->CheckBoxRect);
}

TgxCustomEditViewInfo* TgxCustomCheckControlFadingHelper::GetEditViewInfo() {
  return FViewInfo;
}

// Compares with the state seen last, so it may be called from both Repaint and Calculate: going
// from normal to hot starts one fade, and the second call finds FState already updated and does
// nothing.
void TgxCustomCheckControlFadingHelper::UpdateState() {
  if (FViewInfo->CheckBoxState == FState) return;
  const TgxEditCheckState APrevState = FState;
  FState = FViewInfo->CheckBoxState;
  CheckStartFading(CheckStateToButtonState[APrevState], CheckStateToButtonState[FState]);
}

void TgxCheckBoxFadingHelper::Invalidate() {
  if (TgxCustomEdit* AEdit = FViewInfo->Edit()) AEdit->InvalidateRect(FViewInfo->CheckBoxRect, false);
}

// Returns a new bitmap that the helper does not keep. The mark is drawn from the origin of the
// image, not at its place in the control.
TgxBitmap* TgxCheckBoxFadingHelper::PrepareFadingImage(TgxEditCheckState AState) {
  const TRect R = FViewInfo->CheckBoxRect;
  auto* AImage = New<TgxBitmap32>(R.Width(), R.Height(), true);
  const TColor ABackground = FViewInfo->BackgroundColor();
  // The background is filled in only when it is a real colour that is to be painted; otherwise the
  // image keeps its transparency, so that what lies behind the mark shows through the fade.
  const bool AOpaque = !FViewInfo->Transparent && ABackground != clNone && FViewInfo->Painter;
  if (AOpaque) AImage->gxCanvas()->FillRect(TRect(0, 0, R.Width(), R.Height()), ABackground);
  DrawEditCheck(AImage->gxCanvas(), TRect(0, 0, R.Width(), R.Height()), AState, FViewInfo);
  if (AOpaque) AImage->MakeOpaque();
  return AImage;
}

// The pair is always normal and hot, whichever states UpdateState reported.
void TgxCheckBoxFadingHelper::GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) {
  AFadeOutImage = PrepareFadingImage(ecsNormal);
  AFadeInImage = PrepareFadingImage(ecsHot);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomCheckBoxViewData

Integer TgxCustomCheckBoxViewData::GetDrawTextFlags(bool ADraw) {
  TgxCustomCheckBoxProperties* AProperties = Properties();
  // The prefix flag makes an ampersand mark the accelerator, which CMDialogChar answers to.
  Integer Result = (AProperties->Alignment() == taCenter ? gxtfHCenter : gxtfLeft) | gxtfShowPrefix;
  // Vertical centring is for drawing only; Calculate and GetEditContentSize measure without it, to
  // get the text's own extent.
  if (ADraw) Result |= gxtfVCenter;
  // Word wrap takes precedence: ShowEndEllipsis has no effect while MultiLine is on.
  if (AProperties->MultiLine())
    Result |= gxtfWordBreak;
  else if (AProperties->ShowEndEllipsis())
    Result |= gxtfEndEllipsis | gxtfSingleLine;
  else
    Result |= gxtfSingleLine;
  return Result;
}

// The order of the tests is the priority: disabled beats everything, and a box held down by the
// space key stays pressed wherever the mouse is. Reads the previous CheckBoxState, so it must run
// before the caller overwrites that field.
TgxEditCheckState TgxCustomCheckBoxViewData::CalculateCheckBoxState(TgxCustomCheckBoxViewInfo* AViewInfo,
                                                                    const TPoint& P, TgxMouseButton Button,
                                                                    TShiftState Shift) {
  if (!Enabled) return ecsDisabled;
  auto* ACheckBox = dynamic_cast<TgxCustomCheckBox*>(Edit());
  if (ACheckBox && ACheckBox->IsCheckPressed()) return ecsPressed;
  if (IsDesigning || !gxRectPtIn(AViewInfo->BorderRect, P)) return ecsNormal;
  if (!Shift.Contains(ssLeft) && !Shift.Contains(ssRight) && !Shift.Contains(ssMiddle)) return ecsHot;
  // A press begins with the left button on the box and goes on while that button is held. Entering
  // the box with the left button already down gives normal, since the previous state was not
  // pressed, so releasing it there does not toggle.
  if (Shift.Contains(ssLeft) && (Button == gxmbLeft || AViewInfo->CheckBoxState == ecsPressed))
    return ecsPressed;
  return ecsNormal;
}

void TgxCustomCheckBoxViewData::Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                          TgxMouseButton Button, TShiftState Shift,
                                          TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  // Runs first, because the layout below starts from the client rectangle and the flags it fills
  // in.
  Inherited::Calculate(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  auto* AInfo = static_cast<TgxCustomCheckBoxViewInfo*>(AViewInfo);
  TgxCustomCheckBoxProperties* AProperties = Properties();
  AInfo->IsEditClass = true;
  AInfo->DrawSelectionBar = false;
  AInfo->HasPopupWindow = false;
  AInfo->DrawTextFlags = static_cast<Cardinal>(GetDrawTextFlags(true));
  // Without an edit, the text already in the view info is left alone.
  if (Edit()) AInfo->Text = Edit()->Caption();
  // An in-place box without a caption has only its mark to show, so it is centred whatever the
  // alignment property says.
  AInfo->Alignment = IsInplace() && AInfo->Text.empty() ? taCenter : AProperties->Alignment();

  const TgxEditBorderStyle AStyleBorder = Style()->BorderStyle();
  // The border of the hot look is taken from the table by the ordinal of the style's own border.
  AInfo->CheckBoxBorderStyle =
      AViewInfo->HotState == chsSelected ? AHotBorderStyles[AStyleBorder] : AStyleBorder;
  AInfo->CheckBoxGlyph = AProperties->GlyphIfAny();
  AInfo->CheckBoxGlyphCount = AProperties->GlyphCount();
  AInfo->NullValueShowingStyle = AProperties->NullStyle();
  AInfo->HasGlyph = IsGlyphValid(AInfo->CheckBoxGlyph, AInfo->CheckBoxGlyphCount);
  TgxCustomLookAndFeelPainter* ASkinPainter = AInfo->UseSkins ? AInfo->Painter : nullptr;
  // Needs the border style, glyph and painter set above; InternalPaint uses the result to find the
  // area of the mark inside its border.
  AInfo->CheckBorderOffset =
      GetEditCheckBorderOffset(AInfo->CheckBoxBorderStyle, AInfo->NativeStyle, AInfo->HasGlyph, ASkinPainter);
  AInfo->IsTextColorAssigned = Style()->IsValueAssigned(svTextColor) ||
                               (ASkinPainter && ASkinPainter->DefaultEditorTextColor(false) != clDefault);
  AInfo->CheckBoxSize = GetEditCheckSize(ACanvas, AInfo->NativeStyle, AInfo->CheckBoxGlyph,
                                         AInfo->CheckBoxGlyphCount, ASkinPainter);

  // The mark: centred, or at the content offset from the side of its alignment.
  const TRect AClient = AInfo->ClientRect;
  // The mark never exceeds the client area, so in a very small cell it is reduced.
  const Integer AWidth = std::min(AInfo->CheckBoxSize.cx, AClient.Width());
  const Integer AHeight = std::min(AInfo->CheckBoxSize.cy, AClient.Height());
  // Starts out centred both ways, and the alignment then changes only the horizontal position. For
  // a client area of 100 by 20, a 13 by 13 mark and an offset of 2, the top is (20 - 13) / 2 = 3,
  // the left edge is 2 when left-justified and 100 - 2 - 13 = 85 when right-justified.
  TRect ACheck = Bounds(AClient.Left + (AClient.Width() - AWidth) / 2,
                        AClient.Top + (AClient.Height() - AHeight) / 2, AWidth, AHeight);
  const Integer AOffset = GetContentOffset();
  // When the mark takes the whole width there is no room for an offset, so it stays where it is.
  if (AWidth < AClient.Width()) {
    if (AInfo->Alignment == taLeftJustify)
      ACheck = Bounds(AClient.Left + AOffset, ACheck.Top, AWidth, AHeight);
    if (AInfo->Alignment == taRightJustify)
      ACheck = Bounds(AClient.Right - AOffset - AWidth, ACheck.Top, AWidth, AHeight);
  }
  AInfo->CheckBoxRect = ACheck;

  // The text gets what the mark leaves over. In the example above, with a gap of 3, the
  // left-justified text runs from 15 + 3 = 18 to 98; when the mark fills the width, the rectangle
  // is empty.
  TRect AText = gxRectInflate(AClient, -AOffset);
  if (ACheck.Width() >= AClient.Width())
    AText = TRect();
  else if (AInfo->Alignment == taLeftJustify)
    AText.Left = ACheck.Right + GetTextGap();
  else if (AInfo->Alignment == taRightJustify)
    AText.Right = ACheck.Left - GetTextGap();
  // This is the case in which InternalPaint draws the text with the disabled look, here without a
  // skin; the rectangle grows by one pixel to the right and below.
  if (!AInfo->IsSelected && !Enabled && !AInfo->IsTextColorAssigned && !AInfo->NativeStyle && !ASkinPainter) {
    ++AText.Right;
    ++AText.Bottom;
  }
  AInfo->TextRect = AText;

  // Must follow the layout and come before the field is replaced, as the previous look decides
  // whether a press continues.
  AInfo->CheckBoxState = CalculateCheckBoxState(AInfo, P, Button, Shift);

  AInfo->FocusRect = TRect();
  // A focus frame surrounds the caption, so it is left empty when there is no caption, when the
  // box is centred or in place, and when there is no canvas to measure with.
  if (Focused && !IsInplace() && AInfo->Alignment != taCenter && !AInfo->Text.empty() && ACanvas) {
    TRect AFocus = AText;
    // By default the frame hugs the measured text; FullFocusRect makes it surround the whole text
    // area.
    if (!AProperties->FullFocusRect()) {
      ACanvas->Font()->Assign(AInfo->Font);
      TRect AMeasured = AText;
      ACanvas->TextExtent(AInfo->Text, AMeasured, GetDrawTextFlags(false));
      AFocus = AMeasured;
    }
    AFocus = gxRectInflate(AFocus, 1);
    ++AFocus.Bottom;
    // The frame may go one pixel beyond the text area but not past the border. For a full frame
    // around 18..98 by 2..18, inflating gives 17..99 by 1..19, the extra step makes the bottom 20,
    // and the limit brings it back to 19.
    const TRect ALimit = gxRectInflate(AText, 1);
    AFocus.Left = std::max(AFocus.Left, ALimit.Left);
    AFocus.Top = std::max(AFocus.Top, ALimit.Top);
    AFocus.Right = std::min({AFocus.Right, ALimit.Right, AInfo->BorderRect.Right - 1});
    AFocus.Bottom = std::min(AFocus.Bottom, ALimit.Bottom);
    AInfo->FocusRect = AFocus;
  }
  // Only the editor's own view info fades; copies made for comparison do not.
  if (AInfo->FadingHelper && AInfo->Edit() && AInfo->Edit()->ViewInfo() == AInfo)
    AInfo->FadingHelper->UpdateState();
}

void TgxCustomCheckBoxViewData::EditValueToDrawValue(const Variant& AEditValue,
                                                     TgxCustomEditViewInfo* AViewInfo) {
  auto* AInfo = static_cast<TgxCustomCheckBoxViewInfo*>(AViewInfo);
  // A preview has no meaningful value, so it shows a checked box.
  AInfo->State = PreviewMode ? cbsChecked : Properties()->GetState(AEditValue);
}

TSize TgxCustomCheckBoxViewData::GetEditContentSize(TgxCanvas* ACanvas, const Variant&,
                                                    const TgxEditSizeProperties& AEditSizeProperties,
                                                    TgxEditValidateInfo*) {
  const String ACaption = Edit() ? Edit()->Caption() : String();
  // Only the caption counts as content; the mark is added in InternalGetEditConstantPartSize.
  if (ACaption.empty() || !ACanvas) return TSize(0, 0);
  ACanvas->Font()->Assign(Style()->GetVisibleFont());
  // The width is kept at 1 or more, so that a given width smaller than the gap does not turn the
  // measuring rectangle inside out.
  TRect R(0, 0, std::max(AEditSizeProperties.Width - GetTextGap(), 1), 0);
  ACanvas->TextExtent(ACaption, R, GetDrawTextFlags(false) | gxtfWordBreak);
  return TSize(R.Width() + GetTextGap(), R.Height() + 2 * GetContentOffset());
}

TSize TgxCustomCheckBoxViewData::InternalGetEditConstantPartSize(
    TgxCanvas* ACanvas, bool AIsInplace, const TgxEditSizeProperties& AEditSizeProperties,
    TSize& MinContentSize, TgxCustomEditViewInfo* AViewInfo) {
  TSize Result = Inherited::InternalGetEditConstantPartSize(ACanvas, AIsInplace, AEditSizeProperties,
                                                            MinContentSize, AViewInfo);
  const TSize ACheck =
      GetEditCheckSize(ACanvas, NativeStyle, Properties()->GlyphIfAny(), Properties()->GlyphCount(), nullptr);
  // The mark and an offset on both sides are needed at any caption length: a 13 pixel mark with an
  // offset of 2 adds 17 to the width and sets the minimum content height to 17.
  Result.cx += ACheck.cx + 2 * GetContentOffset();
  MinContentSize.cy = ACheck.cy + 2 * GetContentOffset();
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomCheckBox

KX_BEGIN_MESSAGE_MAP(TgxCustomCheckBox)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_END_MESSAGE_MAP(TgxCustomCheckBox)

void TgxCustomCheckBox::CMDialogChar(TMessage& Message) {
  if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
    SetFocus();
    // Asking for the focus does not ensure getting it, as a handler may move it elsewhere, so the
    // box toggles only if it really has it. The accelerator counts as handled either way.
    if (Focused()) Toggle();
    Message.Result = 1;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TgxCustomCheckBox::Initialize() {
  Inherited::Initialize();
  TControlStyle AStyle = ControlStyle();
  // Without double clicks, the second of two quick clicks arrives as an ordinary press and toggles
  // the box again.
  AStyle.Exclude(csDoubleClicks);
  AStyle.Exclude(csClickEvents); // Click comes from state changes only
  AStyle.Include(csParentBackground);
  SetControlStyle(AStyle);
  SetWidth(121);
  SetHeight(21);
  // A new box starts unchecked; a value matching no state would show it grayed.
  SetInternalEditValue(ActiveProperties()->ValueUnchecked());
}

bool TgxCustomCheckBox::IsNativeBackground() {
  return IsNativeStyle() && ParentBackground() && !IsInplace() && !Transparent();
}

TClass TgxCustomCheckBox::GetPropertiesClass() {
  return TgxCheckBoxProperties::StaticClass();
}

TgxEditStateColorKind TgxCustomCheckBox::GetEditStateColorKind() {
  return Enabled() ? esckNormal : esckDisabled;
}

bool TgxCustomCheckBox::CanAutoWidth() {
  return ActiveProperties()->Alignment() != taCenter;
}

bool TgxCustomCheckBox::CanAutoHeight() {
  return ActiveProperties()->MultiLine() && ActiveProperties()->Alignment() != taCenter;
}

// The inverse of PrepareDisplayValue: 0, 1 and 2 are the ordinals of the states, and the value
// belonging to that state is returned.
void TgxCustomCheckBox::PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool) {
  EditValue = ActiveProperties()->GetValueOfState(static_cast<TgxCheckBoxState>(ADisplayValue.AsInteger()));
}

TgxCheckBoxState TgxCustomCheckBox::State() {
  // While loading, the state that was read is reported, since the edit value does not reflect it
  // until Loaded has run.
  if (IsLoading() && FIsLoadingStateAssigned) return FLoadingState;
  return ActiveProperties()->GetState(EditValue());
}

void TgxCustomCheckBox::SetState(TgxCheckBoxState Value) {
  // The state values may not have been read yet, so the state is only remembered here and Loaded
  // turns it into a value.
  if (IsLoading()) {
    FLoadingState = Value;
    FIsLoadingStateAssigned = true;
    return;
  }
  // Compares states, not values: a value that matches no state already counts as grayed, so
  // setting cbsGrayed leaves it as it is.
  if (State() == Value) return;
  SetInternalEditValue(ActiveProperties()->GetValueOfState(Value));
}

// Click and DoChange follow a change of state, not of value: replacing one unmatched value by
// another stays grayed and raises neither. The view info gets the new state before the handlers
// run, and the container is refreshed in either case.
void TgxCustomCheckBox::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
  const TgxCheckBoxState APrevState = State();
  Inherited::InternalSetEditValue(Value, AValidateEditValue);
  const TgxCheckBoxState ANewState = State();
  if (ANewState != APrevState) {
    ViewInfo()->State = ANewState;
    Click();
    DoChange();
  }
  ShortRefreshContainer(false);
}

void TgxCustomCheckBox::PropertiesChanged(TObject* Sender) {
  // New state values can change what an unchanged edit value means. If the value is "Y" and
  // ValueChecked becomes "Y", the box turns from grayed to checked and reports it here, unless
  // change events are locked.
  if (ViewInfo() && ViewInfo()->State != State()) {
    ViewInfo()->State = State();
    if (!AreChangeEventsLocked()) {
      Click();
      DoChange();
    }
  }
  Inherited::PropertiesChanged(Sender);
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it, unchecked and
// checked alternate, and a grayed box becomes checked. The user action ends before the value is
// posted, while the change events stay locked until the method returns, even after an exception.
void TgxCustomCheckBox::Toggle() {
  LockChangeEvents(true);
  auto AUnlock = Finally([this] { LockChangeEvents(false); });
  SetIsUserAction(true);
  {
    auto AEndUserAction = Finally([this] { SetIsUserAction(false); });
    switch (State()) {
    case cbsChecked:
      SetState(cbsUnchecked);
      break;
    case cbsGrayed:
      SetState(cbsChecked);
      break;
    case cbsUnchecked:
      SetState(ActiveProperties()->AllowGrayed() ? cbsGrayed : cbsChecked);
      break;
    }
  }
  if (ActiveProperties()->ImmediatePost() && CanPostEditValue() && InternalValidateEdit())
    InternalPostEditValue();
}

void TgxCustomCheckBox::DoProcessEventsOnViewInfoChanging() {
  Inherited::DoProcessEventsOnViewInfoChanging();
  TgxCustomCheckBoxViewInfo* AInfo = ViewInfo();
  // Pressed to hot means that the button was released over the box; dragging off it first gives
  // normal and toggles nothing. A key release sets normal as well, so it does not toggle a second
  // time through here.
  if (AInfo->CheckBoxLastState == ecsPressed && AInfo->CheckBoxState == ecsHot && (IsInplace() || Focused()))
    Toggle();
}

void TgxCustomCheckBox::DoEditKeyDown(Word& Key, TShiftState Shift) {
  Inherited::DoEditKeyDown(Key, Shift);
  if (Key != VK_SPACE) return;
  TgxCustomCheckBoxViewInfo* AInfo = ViewInfo();
  // A disabled box is left alone, and so is one already pressed, which also absorbs the repeats of
  // a held key.
  if (AInfo->CheckBoxState == ecsNormal || AInfo->CheckBoxState == ecsHot) {
    // Makes CalculateCheckBoxState keep the pressed look while the key is down, even if the mouse
    // moves.
    FIsCheckPressed = true;
    AInfo->CheckBoxState = ecsPressed;
    ShortRefreshContainer(false);
    Key = 0;
  }
}

void TgxCustomCheckBox::DoEditKeyPress(Char& Key) {
  // An in-place editor can receive the space character without having handled the key down, and
  // then toggles at once. If it did handle the key down, the flag is set and the key up does the
  // toggling, so one stroke does not toggle twice.
  if (IsInplace() && Key == u' ' && !FIsCheckPressed) Toggle();
  Inherited::DoEditKeyPress(Key);
}

void TgxCustomCheckBox::DoEditKeyUp(Word& Key, TShiftState Shift) {
  Inherited::DoEditKeyUp(Key, Shift);
  if (Key != VK_SPACE || ViewInfo()->CheckBoxState != ecsPressed) return;
  // Both the flag and the look are reset before Toggle, because the value change may recalculate
  // the view info, which would find the box still pressed.
  FIsCheckPressed = false;
  ViewInfo()->CheckBoxState = ecsNormal;
  InvalidateRect(ViewInfo()->CheckBoxRect, false);
  Toggle();
}

void TgxCustomCheckBox::Loaded() {
  // Tells ActionChange that the finishing steps of loading are under way, when a state read from
  // the stream still takes precedence over the action.
  FIsLoaded = true;
  // Putting the loaded state in place is not a change made by the user, so handlers must not see
  // it. The lambda lifts the locks on every way out, including the early return below.
  LockChangeEvents(true);
  LockClick(true);
  auto AUnlock = Finally([this] {
    LockClick(false);
    LockChangeEvents(false, false);
    FIsLoaded = false;
  });
  Inherited::Loaded();
  // A data-bound box without a stored state takes its value from the data, so no default is forced
  // on it.
  if (!FIsLoadingStateAssigned && IsDBEdit()) return;
  // The state's value is set even when the box shows the state already: the state values read with the
  // box may have left its old value none of them, which shows grayed.
  const Variant AValue =
      ActiveProperties()->GetValueOfState(FIsLoadingStateAssigned ? FLoadingState : cbsUnchecked);
  if (!InternalVarEqualsExact(EditValue(), AValue)) SetInternalEditValue(AValue);
}

// Sets the box from its action without raising events; a Click here could execute the action that
// is just being copied.
void TgxCustomCheckBox::SetCheckedQuietly(bool Value) {
  LockClick(true);
  LockChangeEvents(true);
  auto AUnlock = Finally([this] {
    LockChangeEvents(false, false);
    LockClick(false);
  });
  SetChecked(Value);
}

void TgxCustomCheckBox::ActionChange(TObject* Sender, bool CheckDefaults) {
  Inherited::ActionChange(Sender, CheckDefaults);
  auto* AAction = dynamic_cast<TCustomAction*>(Sender);
  if (!AAction) return;
  // A state read from the stream outranks the action during loading and inside Loaded; afterwards
  // the action decides. With CheckDefaults set, a box that is already checked keeps its state.
  if ((!FIsLoadingStateAssigned || (!IsLoading() && !FIsLoaded)) && (!CheckDefaults || !Checked()))
    SetCheckedQuietly(AAction->Checked());
}

TgxCustomCheckBox* TgxCheckBoxActionLink::CheckBox() const {
  return dynamic_cast<TgxCustomCheckBox*>(FClient);
}

// A grayed box has no counterpart in the action's two-valued Checked, so it counts as unlinked, as
// does a box whose state has drifted from the action's. SetChecked then leaves it alone.
bool TgxCheckBoxActionLink::IsCheckedLinked() {
  TgxCustomCheckBox* ABox = CheckBox();
  return Inherited::IsCheckedLinked() && ABox && ABox->State() != cbsGrayed &&
         ABox->Checked() == CustomAction()->Checked();
}

void TgxCheckBoxActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) CheckBox()->SetCheckedQuietly(Value);
}

void TgxCustomCheckBox::DoExit() {
  // If the focus leaves while the space key is down, the key up goes to another control, and
  // without this reset the box would stay pressed.
  FIsCheckPressed = false;
  Inherited::DoExit();
}

void TgxCheckBox::PublishProperties(TPropertyTable& T) {
  using C = TgxCheckBox;
  // In the order of TgxCheckBoxState's ordinals, the same as in ADisplayTexts.
  static const char16_t* const kStateNames[] = {u"cbsUnchecked", u"cbsChecked", u"cbsGrayed"};
  T.Object(u"Properties", &C::Properties);
  T.Enum(u"State", &C::State, &C::SetState, kStateNames).Default(cbsUnchecked).Stored(&C::IsStateStored);
}

// ---------------------------------------------------------------------------------------------------
// TgxFilterCheckBoxHelper

void TgxFilterCheckBoxHelper::GetFilterValue(TgxCustomEdit* AEdit, TgxCustomEditProperties* AEditProperties,
                                             Variant& AValue, Variant& ADisplayValue) const {
  auto* ACombo = dynamic_cast<TgxCustomComboBox*>(AEdit);
  auto* AProperties = dynamic_cast<TgxCustomCheckBoxProperties*>(AEditProperties);
  if (!ACombo || !AProperties)
    return Inherited::GetFilterValue(AEdit, AEditProperties, AValue, ADisplayValue);
  // The positions are those in which InitializeProperties adds the items: checked first, then
  // unchecked. No selection, index -1, filters by Null, not by the value of the grayed state.
  switch (ACombo->ItemIndex()) {
  case 0:
    AValue = AProperties->ValueChecked();
    break;
  case 1:
    AValue = AProperties->ValueUnchecked();
    break;
  default:
    AValue = Null();
    break;
  }
  ADisplayValue = Variant(ACombo->Text());
}

TgxFilterControlOperators TgxFilterCheckBoxHelper::GetSupportedFilterOperators(TgxCustomEditProperties*,
                                                                               TgxValueTypeClass,
                                                                               bool) const {
  return {fcoEqual, fcoNotEqual, fcoBlanks, fcoNonBlanks};
}

void TgxFilterCheckBoxHelper::InitializeProperties(TgxCustomEditProperties* AProperties,
                                                   TgxCustomEditProperties* AEditProperties,
                                                   bool AHasButtons) const {
  Inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* ACheckProperties = dynamic_cast<TgxCustomCheckBoxProperties*>(AEditProperties);
  // Stays null when the source is not a check box's properties, and then no items are added.
  TStringList* AItems = ACheckProperties ? FixedListItems(AProperties) : nullptr;
  if (!AItems) return;
  // The order is fixed by GetFilterValue and SetFilterValue, which work with the indexes 0 and 1.
  AItems->Add(ACheckProperties->DisplayChecked());
  AItems->Add(ACheckProperties->DisplayUnchecked());
}

void TgxFilterCheckBoxHelper::SetFilterValue(TgxCustomEdit* AEdit, TgxCustomEditProperties* AEditProperties,
                                             const Variant& AValue) const {
  auto* ACombo = dynamic_cast<TgxCustomComboBox*>(AEdit);
  auto* AProperties = dynamic_cast<TgxCustomCheckBoxProperties*>(AEditProperties);
  if (!ACombo || !AProperties) return Inherited::SetFilterValue(AEdit, AEditProperties, AValue);
  const TgxCheckBoxState AState = AProperties->GetState(AValue);
  // The list has no grayed item, so a Null or unmatched value clears the selection with -1.
  ACombo->SetItemIndex(AState == cbsChecked ? 0 : AState == cbsUnchecked ? 1 : -1);
}

// ---------------------------------------------------------------------------------------------------
// The unit

void gxCheckBoxUnitFinalize() {
  if (FUnitRegistered) {
    // Cleared first, so that a repeated call skips the unregistering. The class pair must be the
    // one given to gxRegisterEditor.
    FUnitRegistered = false;
    gxUnregisterEditor(TgxCheckBoxProperties::StaticClass(), TgxFilterCheckBoxHelper::StaticClass());
  }
  gxCheckMarksUnitFinalize();
}

void gxCheckBoxUnitInitialize() {
  // When the start call refuses, neither the registration nor the finalizer is added.
  if (!gxStartComboFilterEditorUnit(FUnitRegistered)) return;
  gxRegisterEditor(TgxCheckBoxProperties::StaticClass(), gxGetResourceString(&sgxSEditRepositoryCheckBoxItem),
                   TgxFilterCheckBoxHelper::StaticClass());
  // Queued only after the registration, with no initialization routine, so that
  // gxCheckBoxUnitFinalize undoes it at shutdown.
  kxUnitsLoader()->AddUnit(nullptr, &gxCheckBoxUnitFinalize);
}
