// The group box.
#include "ui/controls/gxGroupBox.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxVariants.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

// Lays out, paints and runs a captioned container that can also act as a flat panel or carry a
// check box in its caption. A change of style, text or look copies the caption font, recalculates
// and realigns the children. The view data turns the control's settings into rectangles, flags and
// colours on the view info, and the view info paints from those. With a skin, part of the caption
// may lie in a strip outside the client area, so client offsets, painting and redrawing all have
// to agree on that strip's depth. Mouse and space key drive the check box state, and a completed
// click or key press toggles the edit value.
bool gxGroupBox_SupportNonClientArea = true;

namespace {

constexpr Integer kShadowWidth = 3;
// Used only when there is caption text beside the check box; a box without text gets no gap.
constexpr Integer kCheckBoxGap = 4;
// Distance in pixels of an unskinned caption from the corner it is aligned to; centred captions
// ignore it.
constexpr Integer kCaptionOffset = 8;

// This and the next three tests compare ranges, so they depend on the enumerators running top,
// bottom, left, right, centre, as the name table in TgxGroupBox::PublishProperties lists them.
// alCenterCenter falls in none of the four ranges.
bool IsTop(TgxCaptionAlignment A) {
  return A <= alTopRight;
}
bool IsBottom(TgxCaptionAlignment A) {
  return A >= alBottomLeft && A <= alBottomRight;
}
bool IsLeftSide(TgxCaptionAlignment A) {
  return A >= alLeftTop && A <= alLeftBottom;
}
bool IsRightSide(TgxCaptionAlignment A) {
  return A >= alRightTop && A <= alRightBottom;
}
// The caption starts at the left (right) edge: left (right) alignments.
bool IsLeftAligned(TgxCaptionAlignment A) {
  return A == alTopLeft || A == alBottomLeft || IsLeftSide(A);
}
bool IsRightAligned(TgxCaptionAlignment A) {
  return A == alTopRight || A == alBottomRight || IsRightSide(A);
}
bool IsHorzCentered(TgxCaptionAlignment A) {
  return A == alTopCenter || A == alBottomCenter || A == alCenterCenter;
}
bool IsVertCentered(TgxCaptionAlignment A) {
  return A == alLeftCenter || A == alRightCenter || A == alCenterCenter;
}
// The caption hugs the top (bottom) edge: top alignments and the top (bottom) ones of the sides.
bool IsTopAligned(TgxCaptionAlignment A) {
  return IsTop(A) || A == alLeftTop || A == alRightTop;
}
bool IsBottomAligned(TgxCaptionAlignment A) {
  return IsBottom(A) || A == alLeftBottom || A == alRightBottom;
}

// Gives null when there is no painters manager, so callers test the result before drawing with it.
TgxCustomLookAndFeelPainter* PainterOfStyle(TgxLookAndFeelStyle AStyle) {
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  return AManager ? AManager->GetPainter(AStyle) : nullptr;
}

// Rectangles that do not meet give an empty rectangle rather than whatever gxRectIntersect left in
// R.
TRect Intersection(const TRect& R1, const TRect& R2) {
  TRect R;
  return gxRectIntersect(R, R1, R2) ? R : TRect();
}

// The depth on the caption's side of a rectangle of offsets.
Integer SideOf(const TRect& R, TgxGroupBoxCaptionPosition APosition) {
  switch (APosition) {
  case gxgpTop:
    return R.Top;
  case gxgpBottom:
    return R.Bottom;
  case gxgpLeft:
    return R.Left;
  case gxgpRight:
    return R.Right;
  default:
    return 0;
  }
}

// The counterpart of SideOf: it changes one side and keeps the other three. A centred caption has
// no side, so the rectangle stays as it was.
void SetSide(TRect& R, TgxGroupBoxCaptionPosition APosition, Integer AValue) {
  switch (APosition) {
  case gxgpTop:
    R.Top = AValue;
    break;
  case gxgpBottom:
    R.Bottom = AValue;
    break;
  case gxgpLeft:
    R.Left = AValue;
    break;
  case gxgpRight:
    R.Right = AValue;
    break;
  default:
    break;
  }
}

} // namespace

// The four ranges do not overlap, so the order of the tests does not matter; what is left over is
// alCenterCenter.
TgxGroupBoxCaptionPosition gxGroupBoxAlignmentToGroupBoxCaptionPosition(TgxCaptionAlignment AAlignment) {
  if (IsTop(AAlignment)) return gxgpTop;
  if (IsBottom(AAlignment)) return gxgpBottom;
  if (IsLeftSide(AAlignment)) return gxgpLeft;
  if (IsRightSide(AAlignment)) return gxgpRight;
  return gxgpCenter;
}

// ---------------------------------------------------------------------------------------------------
// TgxPanelStyle

void TgxPanelStyle::Create(TgxCustomGroupBox* AOwner) {
  Inherited::Create();
  // The box is kept as a back pointer: setters report changes to it through Update, and GetOwner
  // returns it.
  FEdit = AOwner;
}

TPersistent* TgxPanelStyle::GetOwner() const {
  return FEdit;
}

void TgxPanelStyle::Assign(TPersistent* Source) {
  if (auto* A = dynamic_cast<TgxPanelStyle*>(Source)) {
    SetActive(A->Active());
    SetCaptionIndent(A->CaptionIndent());
    SetWordWrap(A->WordWrap());
    SetOfficeBackgroundKind(A->OfficeBackgroundKind());
  } else
    Inherited::Assign(Source);
}

// Every refresh ends in the box's UpdateCaption, which copies the font, recalculates and realigns.
// Without a box the values are simply stored.
void TgxPanelStyle::Update() {
  if (FEdit) FEdit->UpdateCaption();
}

// Refreshes in both directions, because turning the panel on or off changes the layout. The other
// setters refresh only while the panel is active, since their values have no effect on a plain
// group box.
void TgxPanelStyle::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  Update();
}

// Negative widths become 0 before the comparison, so setting -3 on a width of 0 changes nothing
// and causes no refresh.
void TgxPanelStyle::SetBorderWidth(Integer Value) {
  Value = std::max(Value, 0);
  if (FBorderWidth == Value) return;
  FBorderWidth = Value;
  if (FActive) Update();
}

// The indent has a floor of 2: a value of 0 is stored as 2, and the comparison is made with the
// raised value.
void TgxPanelStyle::SetCaptionIndent(Integer Value) {
  Value = std::max(Value, 2);
  if (FCaptionIndent == Value) return;
  FCaptionIndent = Value;
  if (FActive) Update();
}

void TgxPanelStyle::SetOfficeBackgroundKind(TgxPanelOffice11BackgroundKind Value) {
  if (FOfficeBackgroundKind == Value) return;
  FOfficeBackgroundKind = Value;
  // The background kind is read only when an Office 11 panel is painted, so under any other look
  // the value is stored without a refresh.
  if (FActive && FEdit && FEdit->LookAndFeel()->Kind() == lfOffice11) Update();
}

void TgxPanelStyle::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  if (FActive) Update();
}

void TgxPanelStyle::PublishProperties(TPropertyTable& T) {
  using C = TgxPanelStyle;
  static const char16_t* const kKindNames[] = {u"pobkGradient", u"pobkOffice11Color", u"pobkStyleColor"};
  T.Bool(u"Active", &C::Active, &C::SetActive).Default(false);
  T.Int(u"BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(0);
  T.Int(u"CaptionIndent", &C::CaptionIndent, &C::SetCaptionIndent).Default(2);
  T.Enum(u"OfficeBackgroundKind", &C::OfficeBackgroundKind, &C::SetOfficeBackgroundKind, kKindNames)
      .Default(pobkOffice11Color);
  T.Bool(u"WordWrap", &C::WordWrap, &C::SetWordWrap).Default(false);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomGroupBoxProperties

TClass TgxCustomGroupBoxProperties::GetContainerClass() const {
  return TgxCustomGroupBox::StaticClass();
}
TClass TgxCustomGroupBoxProperties::GetViewDataClass() const {
  return TgxGroupBoxViewData::StaticClass();
}
TClass TgxCustomGroupBoxProperties::GetViewInfoClass() const {
  return TgxGroupBoxViewInfo::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// TgxGroupBoxViewData

TgxCustomGroupBox* TgxGroupBoxViewData::GroupBox() const {
  // Null when there is no editor or it is of another class. The callers then fall back to defaults
  // such as alTopLeft, no panel and the style's own font.
  return dynamic_cast<TgxCustomGroupBox*>(Edit());
}

TgxCaptionAlignment TgxGroupBoxViewData::CaptionAlignment() const {
  TgxCustomGroupBox* ABox = GroupBox();
  return ABox ? ABox->Alignment() : alTopLeft;
}

bool TgxGroupBoxViewData::IsPanel() const {
  TgxCustomGroupBox* ABox = GroupBox();
  return ABox && ABox->PanelStyle()->Active();
}

// A null result means unskinned, and the layout code branches on exactly that.
TgxCustomLookAndFeelPainter* TgxGroupBoxViewData::SkinPainter() const {
  TgxLookAndFeel* ALookAndFeel = Style()->LookAndFeel();
  return ALookAndFeel ? ALookAndFeel->SkinPainter() : nullptr;
}

// Measures a capital together with a letter that has a descender, so the height depends on the
// font and not on the caption's text. The font of the canvas used is replaced as a side effect;
// without a canvas the screen canvas serves.
Integer TgxGroupBoxViewData::CaptionFontHeight(TgxCanvas* ACanvas) {
  TgxCustomGroupBox* ABox = GroupBox();
  TgxCanvas* ACanvasToUse = ACanvas ? ACanvas : gxScreenCanvas();
  ACanvasToUse->Font()->Assign(ABox ? ABox->CaptionFont() : Style()->GetVisibleFont());
  return ACanvasToUse->TextHeight(u"Zg");
}

bool TgxGroupBoxViewData::HasShadow() {
  if (!Inherited::HasShadow() || NativeStyle || SkinPainter()) return false;
  // The shadow runs along the right and bottom edges, so a group box has it only with the caption
  // at the top or left. The layout relies on this: bottom, right and centred captions never need
  // to allow for a shadow. A panel may have one with any alignment.
  return IsPanel() || IsTop(CaptionAlignment()) || IsLeftSide(CaptionAlignment());
}

// Inside a cell the box has no border of its own.
TgxContainerBorderStyle TgxGroupBoxViewData::GetBorderStyle() {
  return IsInplace() ? cbsNone : Style()->BorderStyle();
}

TColor TgxGroupBoxViewData::GetBorderColor() {
  const TgxContainerBorderStyle AStyle = Style()->BorderStyle();
  // These two styles take their colour from the shared container colours and turn to the button
  // shadow colour when disabled; the remaining styles use the colour set in the style.
  if (AStyle == cbsUltraFlat || AStyle == cbsOffice11)
    return Enabled ? GetContainerBorderColor(true, AStyle == cbsOffice11) : clBtnShadow;
  return Style()->BorderColor();
}

// Puts the frame line through the middle of the caption by replacing the inherited extent on the
// caption's side with half the font height. A font height of 13 gives 13 / 2 = 6 for a left or
// right caption and 7 for a top or bottom one. Panels, centred captions and cells keep the
// inherited extent.
TRect TgxGroupBoxViewData::GetBorderExtent() {
  TRect R = Inherited::GetBorderExtent();
  if (IsInplace() || CaptionAlignment() == alCenterCenter || IsPanel()) return R;
  const TgxGroupBoxCaptionPosition APosition =
      gxGroupBoxAlignmentToGroupBoxCaptionPosition(CaptionAlignment());
  Integer AValue = CaptionFontHeight(nullptr) / 2;
  if (APosition == gxgpTop || APosition == gxgpBottom) ++AValue;
  SetSide(R, APosition, AValue);
  return R;
}

// Adds the skin's borders and then the caption's depth on its side. The skinned branch reads
// CaptionRect and CaptionRectIndent from the view info, so CalculateRects has to have filled them
// for this same object.
TRect TgxGroupBoxViewData::GetClientExtent(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo) {
  TRect R = Inherited::GetClientExtent(ACanvas, AViewInfo);
  auto* AInfo = static_cast<TgxGroupBoxViewInfo*>(AViewInfo);
  const TgxCaptionAlignment AAlignment = CaptionAlignment();
  const TgxGroupBoxCaptionPosition APosition = gxGroupBoxAlignmentToGroupBoxCaptionPosition(AAlignment);
  TgxCustomLookAndFeelPainter* ASkin = SkinPainter();
  if (!IsInplace() && ASkin) {
    // A panel and a group box have different skin borders, and those of a group box also depend on
    // where the caption is.
    const TRect AOffsets = IsPanel() ? ASkin->PanelBorderSize() : ASkin->GroupBoxBorderSize(false, APosition);
    R = TRect(R.Left + AOffsets.Left, R.Top + AOffsets.Top, R.Right + AOffsets.Right,
              R.Bottom + AOffsets.Bottom);
  }
  if (IsInplace() || IsPanel() || AAlignment == alCenterCenter) return R;
  Integer AHeader;
  if (!ASkin)
    AHeader = CaptionFontHeight(ACanvas);
  else {
    const TRect C = AInfo->CaptionRect;
    const bool AVertical = APosition == gxgpLeft || APosition == gxgpRight;
    // The band includes the skin's caption borders, which are taken off again here. A band 19 high
    // with an indent of 6 leaves a header of 13.
    AHeader = (AVertical ? C.Width() : C.Height()) - SideOf(AInfo->CaptionRectIndent, APosition);
    if (AInfo->CaptionInNonClientArea) AHeader = std::max(AHeader, 0);
  }
  // Without a skin 3 more pixels separate the children from the caption: a font height of 13 over
  // an inherited depth of 7 gives 13 + 7 + 3 = 23.
  SetSide(R, APosition, AHeader + SideOf(R, APosition) + (ASkin ? 0 : 3));
  return R;
}

void TgxGroupBoxViewData::Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                    TgxMouseButton Button, TShiftState Shift,
                                    TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  auto* AInfo = static_cast<TgxGroupBoxViewInfo*>(AViewInfo);
  AInfo->IsDesigning = IsDesigning;
  // Set ahead of the inherited calculation so that the value is there for CalculateRects, which
  // widens the caption by the check box when it is visible.
  if (TgxCustomGroupBox* ABox = GroupBox()) AInfo->FCheckBoxVisible = ABox->GetCheckBoxVisible();
  Inherited::Calculate(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  AInfo->IsEditClass = false;
  // The state is reduced to normal or disabled, so the box shows no hot or focused look.
  // InternalGetActiveStyle picks the disabled style from this same set.
  AInfo->ContainerState = Enabled ? TgxContainerState{csNormal} : TgxContainerState{csDisabled};
  // Native: the look-and-feel's native flag or Office 11, under visual styles for edits, without a skin.
  AInfo->NativeStyle =
      (Style()->LookAndFeel()->NativeStyle() || Style()->LookAndFeel()->Kind() == lfOffice11) &&
      AreVisualStylesAvailable(totEdit) && !SkinPainter();
}

void TgxGroupBoxViewData::CalculateButtonsViewInfo(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                                   TgxMouseButton Button, TShiftState Shift,
                                                   TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  Inherited::CalculateButtonsViewInfo(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  // Runs after the inherited step, and only outside cells, because a cell shows neither caption
  // nor frame.
  if (!IsInplace())
    CalculateRects(ACanvas ? ACanvas : gxScreenCanvas(), static_cast<TgxGroupBoxViewInfo*>(AViewInfo));
}

// Splits the combined caption R into check box and text. The whole of R becomes the mouse zone, so
// a click on the text toggles as well as one on the box. Without a check box the text gets all of
// R.
void TgxGroupBoxViewData::PlaceCheckBoxAndText(TgxGroupBoxViewInfo* AInfo, const TRect& R,
                                               const TSize& ATextSize) {
  AInfo->FMouseFocusingRect = R;
  AInfo->TextRect = R;
  AInfo->FCheckBoxRect = TRect();
  if (!AInfo->FCheckBoxVisible) return;
  const TSize ACheck =
      GetEditCheckSize(nullptr, AInfo->NativeStyle, nullptr, 0, AInfo->UseSkins ? AInfo->Painter : nullptr);
  // An empty caption leaves the box alone in R, with no gap beside it.
  const Integer AGap = ATextSize.cx > 0 ? kCheckBoxGap : 0;
  switch (AInfo->CaptionPosition()) {
  case gxgpLeft: {
    // A left caption reads upwards, so its beginning is at the bottom and the box goes there. With
    // R.Bottom at 100 and a box 13 high, the box spans 87 to 100 and the text ends at 83.
    const Integer ALeft = R.Left + (R.Width() - ACheck.cx) / 2;
    AInfo->FCheckBoxRect = Bounds(ALeft, R.Bottom - ACheck.cy, ACheck.cx, ACheck.cy);
    AInfo->TextRect.Bottom = AInfo->FCheckBoxRect.Top - AGap;
    break;
  }
  case gxgpRight: {
    // A right caption reads downwards, so the box sits at the top and the text starts below it,
    // after the gap.
    const Integer ALeft = R.Left + (R.Width() - ACheck.cx) / 2;
    AInfo->FCheckBoxRect = Bounds(ALeft, R.Top, ACheck.cx, ACheck.cy);
    AInfo->TextRect.Top = AInfo->FCheckBoxRect.Bottom + AGap;
    break;
  }
  default:
    // Horizontal captions have the box in front, centred in height. With R.Left at 8 and a box 13
    // wide, the text starts at 8 + 13 + 4 = 25.
    AInfo->FCheckBoxRect = Bounds(R.Left, R.Top + (R.Height() - ACheck.cy) / 2, ACheck.cx, ACheck.cy);
    AInfo->TextRect.Left = AInfo->FCheckBoxRect.Right + AGap;
    AInfo->TextRect.Top = R.Top;
    AInfo->TextRect.Bottom = R.Top + ATextSize.cy;
    break;
  }
}

// Fills the view info in a fixed order: settings copied from the box and style, text flags and
// colour, text size, then one of three caption layouts (panel, unskinned, skinned), and last the
// frame, shadow and focus rectangles, which build on the earlier results.
void TgxGroupBoxViewData::CalculateRects(TgxCanvas* ACanvas, TgxGroupBoxViewInfo* AInfo) {
  TgxCustomGroupBox* ABox = GroupBox();
  const TgxCaptionAlignment AAlignment = CaptionAlignment();
  const TgxGroupBoxCaptionPosition APosition = gxGroupBoxAlignmentToGroupBoxCaptionPosition(AAlignment);
  const bool APanel = IsPanel();
  TgxCustomLookAndFeelPainter* ASkin = SkinPainter();
  AInfo->CaptionAlignment = AAlignment;
  AInfo->IsPanel = APanel;
  AInfo->SkinPainter = ASkin;
  AInfo->CaptionFont = ABox ? ABox->CaptionFont() : Style()->GetVisibleFont();
  AInfo->Text = ABox ? ABox->Caption() : String();
  AInfo->EditBorderStyle = Style()->BorderStyle();
  AInfo->Ctl3D = true;
  AInfo->LookAndFeelKind = Style()->LookAndFeel()->Kind();
  AInfo->OfficeBackgroundKind = ABox ? ABox->PanelStyle()->OfficeBackgroundKind() : pobkOffice11Color;
  AInfo->HasShadow = !IsInplace() && HasShadow();
  // Only the skinned branch sets these two, so they are cleared first; otherwise values from an
  // earlier layout would survive a change of skin, panel mode or alignment.
  AInfo->CaptionRectIndent = TRect();
  AInfo->CaptionInNonClientArea = false;

  // Caption flags and colour.
  Integer AFlags = gxtfSingleLine | gxtfLeft | gxtfTop | gxtfShowPrefix;
  // The default suits a group box: the text is placed by its rectangle, so the flags need only
  // left and top. A panel replaces them with flags that follow the alignment and may wrap.
  if (APanel) {
    AFlags = gxtfShowPrefix | (IsLeftAligned(AAlignment)    ? gxtfLeft
                               : IsHorzCentered(AAlignment) ? gxtfHCenter
                                                            : gxtfRight);
    AFlags |= IsTopAligned(AAlignment) ? gxtfTop : IsVertCentered(AAlignment) ? gxtfVCenter : gxtfBottom;
    AFlags |= ABox && ABox->PanelStyle()->WordWrap() ? gxtfWordBreak : gxtfSingleLine;
  }
  AInfo->CaptionFlags = static_cast<Cardinal>(AFlags);
  // The colour is looked up in three steps: one assigned in the style, then the painter's, then a
  // system colour. Each step runs only while the result is still clDefault.
  TColor ATextColor = Style()->IsValueAssigned(svTextColor) ? Style()->TextColor() : clDefault;
  if (ATextColor == clDefault) {
    TgxCustomLookAndFeelPainter* APainter =
        AInfo->NativeStyle && !ASkin ? PainterOfStyle(lfsNative) : AInfo->Painter;
    // PainterOfStyle may return null, in which case the view info's own painter supplies the
    // colour.
    if (!APainter) APainter = AInfo->Painter;
    if (APainter)
      ATextColor = APanel ? APainter->PanelTextColor() : APainter->GroupBoxTextColor(Enabled, APosition);
  }
  if (ATextColor == clDefault) ATextColor = Enabled ? clBtnText : clGrayText;
  AInfo->CaptionTextColor = ATextColor;

  // The font has to be on the canvas before any TextExtent call below, or the caption would be
  // measured in another font.
  ACanvas->Font()->Assign(AInfo->CaptionFont);
  const Integer W = AInfo->Bounds.Width(), H = AInfo->Bounds.Height();
  const bool AShadowOff = AInfo->NativeStyle || ASkin;
  AInfo->PanelBounds = AInfo->Bounds;
  // The panel gives up the strip its shadow needs: at a width of 185 the panel ends at 182. Native
  // and skinned boxes keep the full bounds.
  if (AInfo->HasShadow && !AShadowOff) {
    AInfo->PanelBounds.Right -= kShadowWidth;
    AInfo->PanelBounds.Bottom -= kShadowWidth;
  }

  // The text's extent and the combined caption (text, check box and gap).
  TSize ATextSize(0, 0);
  if (!AInfo->Text.empty()) {
    TRect ATextRect(0, 0, 0, 0);
    // Measured as a single line even when a panel wraps; the panel branch measures again with its
    // real flags and width.
    ACanvas->TextExtent(AInfo->Text, ATextRect, (AFlags & ~gxtfWordBreak) | gxtfSingleLine);
    ATextSize = TSize(ATextRect.Width(), ATextRect.Height());
  }
  TSize ACombined = ATextSize;
  if (AInfo->FCheckBoxVisible) {
    const TSize ACheck = GetEditCheckSize(ACanvas, AInfo->NativeStyle, nullptr, 0, ASkin);
    // The caption's height is that of the taller part and its width the sum. Text of 50 by 13 with
    // a box of 13 by 13 gives 50 + 13 + 4 = 67 by 13.
    ACombined.cy = std::max(ACombined.cy, ACheck.cy);
    ACombined.cx += ACheck.cx + (ATextSize.cx > 0 ? kCheckBoxGap : 0);
  }

  if (APanel) {
    TRect B = gxRectInflate(AInfo->PanelBounds, -AInfo->BorderWidth);
    const Integer AIndent = ABox ? ABox->PanelStyle()->CaptionIndent() : 2;
    const Integer AHorzIndent = IsHorzCentered(AAlignment) ? 2 : AIndent;
    const Integer AVertIndent = IsVertCentered(AAlignment) ? 2 : AIndent;
    // Only the sides the caption is aligned to are indented, so centred text is centred over the
    // full width or height between the borders.
    if (IsLeftAligned(AAlignment)) B.Left += AHorzIndent;
    if (IsRightAligned(AAlignment)) B.Right -= AHorzIndent;
    if (IsTopAligned(AAlignment)) B.Top += AVertIndent;
    if (IsBottomAligned(AAlignment)) B.Bottom -= AVertIndent;
    // The width passed in is the limit at which wrapped text breaks. It is kept from going
    // negative when the control is narrower than its borders and indents.
    TRect T(0, 0, std::max(B.Width(), 0), 0);
    if (!AInfo->Text.empty())
      ACanvas->TextExtent(AInfo->Text, T, AFlags);
    else
      T = TRect();
    // Moves the measured text to the top left corner of B first, so that the alignment steps below
    // can work as plain shifts from a known place.
    T = gxRectOffset(T, B.Left - T.Left, B.Top - T.Top);
    if (IsHorzCentered(AAlignment))
      T = gxRectOffset(T, B.Left + (B.Width() - T.Width()) / 2 - T.Left, 0);
    else if (IsRightAligned(AAlignment))
      T = gxRectOffset(T, B.Right - T.Right, 0);
    if (IsVertCentered(AAlignment))
      T = gxRectOffset(T, 0, B.Top + (B.Height() - T.Height()) / 2 - T.Top);
    else if (IsBottomAligned(AAlignment))
      T = gxRectOffset(T, 0, B.Bottom - T.Bottom);
    AInfo->TextRect = T;
    // TextRect keeps the full extent while CaptionRect is cut to B. DrawCaption clips to
    // CaptionRect, so text that is too long ends at the indent instead of running over the border.
    AInfo->CaptionRect = AInfo->Text.empty() ? TRect() : Intersection(T, B);
    AInfo->FMouseFocusingRect = AInfo->CaptionRect;
    AInfo->FCheckBoxRect = TRect();
  } else if (!ASkin) {
    // Unskinned layout works from 0 with W and H, so it takes the bounds to start at the origin. S
    // is the strip given up to the shadow, or 0.
    const Integer S = AInfo->HasShadow ? kShadowWidth : 0;
    TRect C(0, 0, ACombined.cx, ACombined.cy);
    if (APosition == gxgpLeft || APosition == gxgpRight) {
      // For side captions the text is turned, so its height becomes the depth AH and its width the
      // length AW. A combined caption of 67 by 13 at alLeftTop gives a rectangle 13 wide and 68
      // high.
      const Integer AH = ACombined.cy, AW = ACombined.cx;
      switch (AAlignment) {
      case alLeftTop:
        C = TRect(0, 0, AH, AW + 1);
        break;
      case alLeftCenter: {
        // Centres along the height less the shadow, counted from the bottom. With H = 105, S = 0
        // and AW = 67 the bottom is 105 - 19 = 86 and the top 86 - 67 - 1 = 18.
        const Integer ABottom = H - S - (H - S - AW) / 2;
        C = TRect(0, ABottom - AW - 1, AH, ABottom);
        break;
      }
      case alLeftBottom:
        C = TRect(0, H - S - AW - 1, AH, H - S);
        break;
      case alRightTop:
        C = TRect(W - AH, 0, W, AW);
        break;
      case alRightCenter: {
        // No shadow is taken off on the right side, because HasShadow is false for right captions
        // of a group box.
        const Integer ATop = (H - AW) / 2;
        C = TRect(W - AH, ATop, W, ATop + AW);
        break;
      }
      default:
        C = TRect(W - AH, H - AW, W, H);
        break;
      }
      // Corner captions are moved away from their corner along the edge; centred ones stay where
      // they are.
      if (AAlignment == alLeftTop || AAlignment == alRightTop) C = gxRectOffset(C, 0, kCaptionOffset);
      if (AAlignment == alLeftBottom || AAlignment == alRightBottom) C = gxRectOffset(C, 0, -kCaptionOffset);
    } else {
      Integer X;
      // With W = 185, S = 3 and a caption 67 wide, a centred one starts at (182 - 67) / 2 = 57,
      // and a right-aligned one at 185 - 3 - 8 - 67 = 107.
      if (IsHorzCentered(AAlignment))
        X = (W - S - C.Width()) / 2;
      else if (IsRightAligned(AAlignment))
        X = W - S - kCaptionOffset - C.Width();
      else
        X = kCaptionOffset;
      C = gxRectOffset(C, X, 0);
      // H is used in full, since a bottom caption of a group box never comes with a shadow.
      if (IsBottom(AAlignment)) C = gxRectOffset(C, 0, H - C.Height());
      if (AAlignment == alCenterCenter) C = gxRectOffset(C, 0, (H - S - C.Height()) / 2);
    }
    // With neither text nor check box the rectangle is empty, and InternalPaint then leaves the
    // frame unbroken.
    AInfo->CaptionRect = AInfo->Text.empty() && !AInfo->FCheckBoxVisible ? TRect() : C;
    PlaceCheckBoxAndText(AInfo, AInfo->CaptionRect, ATextSize);
  } else {
    // Skinned: a caption band along its side, the combined caption placed in it.
    TRect ACaption = AInfo->Bounds;
    // The strip outside the client area is considered only for a real box with text on one of the
    // sides. The test of ABox here also covers its use further down, where ANonClient is checked
    // first.
    const bool ANonClient =
        ABox && ABox->IsNonClientAreaSupported() && !AInfo->Text.empty() && AAlignment != alCenterCenter;
    // The skin's borders around the caption; AIndent is their sum across the band, that is top
    // plus bottom for horizontal captions and left plus right for vertical ones.
    const TRect ACaptionBorders = ASkin->GroupBoxBorderSize(true, APosition);
    Integer AIndent = 0;
    if (APosition == gxgpTop || APosition == gxgpBottom)
      AIndent = ACaptionBorders.Top + ACaptionBorders.Bottom;
    else if (APosition == gxgpLeft || APosition == gxgpRight)
      AIndent = ACaptionBorders.Left + ACaptionBorders.Right;
    Integer AHeight = ACombined.cy;
    const Integer AMeasured = AHeight;
    // The handler may change the depth of the band. The measured value is kept beside it so that a
    // change can be noticed.
    if (ABox && ABox->OnMeasureCaptionHeight) ABox->OnMeasureCaptionHeight(ABox, ASkin, AHeight);
    auto Adjust = [&](Integer AIndentToUse) {
      // Starts again from the full bounds on each call, so the second call replaces the first
      // result instead of adding to it.
      ACaption = AInfo->Bounds;
      switch (APosition) {
      case gxgpTop:
        // With a depth of 13 and an indent of 6 the band runs from 0 to 19 inside the client area,
        // or from -6 to 13 when the indent lies in the strip above it.
        ACaption.Bottom = ACaption.Top + AHeight;
        if (ANonClient)
          ACaption.Top -= AIndentToUse;
        else
          ACaption.Bottom += AIndentToUse;
        break;
      case gxgpBottom:
        // Bottom and right bands grow inwards in both cases, as GetClientOffsets reserves no strip
        // on those sides.
        ACaption.Top = ACaption.Bottom - AHeight - AIndentToUse;
        break;
      case gxgpLeft:
        ACaption.Right = ACaption.Left + AHeight;
        if (ANonClient)
          ACaption.Left -= AIndentToUse;
        else
          ACaption.Right += AIndentToUse;
        break;
      case gxgpRight:
        ACaption.Left = ACaption.Right - AHeight - AIndentToUse;
        break;
      default: {
        // A centred caption has no band along an edge: it is a rectangle just as wide as the
        // combined caption, in the middle of the bounds.
        const Integer ALeft = ACaption.Left + (ACaption.Width() - ACombined.cx) / 2;
        const Integer ATop = ACaption.Top + (ACaption.Height() - AHeight) / 2;
        ACaption = Bounds(ALeft, ATop, ACombined.cx, AHeight);
        break;
      }
      }
    };
    Adjust(AIndent);
    // A depth set by the handler counts as the whole band, so the skin's borders are not added: 30
    // gives a band of 30, not 36.
    if (AHeight != AMeasured) Adjust(0);
    // The combined caption inside the band less the caption's content offsets.
    const TRect AInner = gxRectContent(ACaption, ACaptionBorders);
    const bool AVertical = APosition == gxgpLeft || APosition == gxgpRight;
    // Side captions are turned, so width and height of the combined caption change places here.
    const Integer ACx = AVertical ? ACombined.cy : ACombined.cx;
    const Integer ACy = AVertical ? ACombined.cx : ACombined.cy;
    Integer X = AInner.Left, Y = AInner.Top;
    if (AVertical) {
      // Across the band the caption is always centred; along the band it follows the alignment,
      // with the top as the starting value.
      X = AInner.Left + (AInner.Width() - ACx) / 2;
      if (IsVertCentered(AAlignment))
        Y = AInner.Top + (AInner.Height() - ACy) / 2;
      else if (IsBottomAligned(AAlignment))
        Y = AInner.Bottom - ACy;
    } else {
      Y = AInner.Top + (AInner.Height() - ACy) / 2;
      if (IsHorzCentered(AAlignment))
        X = AInner.Left + (AInner.Width() - ACx) / 2;
      else if (IsRightAligned(AAlignment))
        X = AInner.Right - ACx;
    }
    // Cutting to the inner area keeps a caption that is too long off the skin's borders. The mouse
    // zone shrinks with it.
    const TRect ACombinedRect = Intersection(Bounds(X, Y, ACx, ACy), AInner);
    PlaceCheckBoxAndText(AInfo, ACombinedRect, ATextSize);
    if (AInfo->FCheckBoxVisible) {
      // The box was centred within the inner area; here it is centred over the whole band, which
      // differs when the skin's borders are uneven. Its position along the band is kept.
      const TSize ACheck(AInfo->FCheckBoxRect.Width(), AInfo->FCheckBoxRect.Height());
      if (AVertical)
        AInfo->FCheckBoxRect = Bounds(ACaption.Left + (ACaption.Width() - ACheck.cx) / 2,
                                      AInfo->FCheckBoxRect.Top, ACheck.cx, ACheck.cy);
      else
        AInfo->FCheckBoxRect =
            Bounds(AInfo->FCheckBoxRect.Left, ACaption.Top + (ACaption.Height() - ACheck.cy) / 2, ACheck.cx,
                   ACheck.cy);
    }
    AInfo->CaptionRect = AInfo->Text.empty() && !AInfo->FCheckBoxVisible ? TRect() : ACaption;
    // Recorded for GetClientExtent, which takes the skin's borders off the band's depth again.
    if (AAlignment != alCenterCenter && !AInfo->CaptionRect.IsEmpty())
      SetSide(AInfo->CaptionRectIndent, APosition, AIndent);
    // HasNonClientArea adds the conditions on skin and panel mode. ABox is not null here, because
    // ANonClient is true only with a box.
    AInfo->CaptionInNonClientArea = ANonClient && ABox->HasNonClientArea();
    // With a non-client area the frame starts beyond the strip.
    if (AInfo->CaptionInNonClientArea) {
      if (APosition == gxgpTop) AInfo->BorderRect.Top += AIndent;
      if (APosition == gxgpLeft) AInfo->BorderRect.Left += AIndent;
    }
  }

  // The frame: the panel bounds, or the border rectangle grown by the border width.
  if (APanel)
    AInfo->FrameBounds = AInfo->PanelBounds;
  else {
    // The frame is widened by the border width on the edges that have one. With all edges and a
    // width of 1, a border rectangle of 1, 7, 184, 104 gives a frame of 0, 6, 185, 105.
    const TRect AEdgeWidths = GetBorderExtentByEdges(AInfo->BorderWidth);
    AInfo->FrameBounds =
        TRect(AInfo->BorderRect.Left - AEdgeWidths.Left, AInfo->BorderRect.Top - AEdgeWidths.Top,
              AInfo->BorderRect.Right + AEdgeWidths.Right, AInfo->BorderRect.Bottom + AEdgeWidths.Bottom);
  }
  // The shadow's bounds (which the window region follows) reach the control's edge on the caption's side.
  AInfo->ShadowRect = APanel ? AInfo->PanelBounds : AInfo->BorderRect;
  switch (APosition) {
  case gxgpTop:
    AInfo->ShadowRect.Top = 0;
    break;
  case gxgpBottom:
    AInfo->ShadowRect.Bottom = H;
    break;
  case gxgpLeft:
    AInfo->ShadowRect.Left = 0;
    break;
  case gxgpRight:
    AInfo->ShadowRect.Right = W;
    break;
  default:
    break;
  }
  // Stays empty unless the check box is shown, the control has the focus and there is text.
  // DrawCheckBox takes an empty rectangle to mean no focus mark.
  AInfo->FFocusRect = TRect();
  if (AInfo->FCheckBoxVisible && Focused && !AInfo->Text.empty()) {
    TRect F = AInfo->TextRect;
    // The mark stands slightly outside the text: text from 25 to 75 is framed from 23 to 76.
    F.Left -= 2;
    ++F.Right;
    ++F.Bottom;
    AInfo->FFocusRect = F;
  }
}

// ---------------------------------------------------------------------------------------------------
// TgxGroupBoxViewInfo

TgxCustomGroupBox* TgxGroupBoxViewInfo::GroupBox() const {
  return dynamic_cast<TgxCustomGroupBox*>(Edit());
}

// Panel captions are drawn horizontally for every alignment, so the side alignments turn the text
// only in a group box.
bool TgxGroupBoxViewInfo::IsVerticalCaption() const {
  return !IsPanel && (IsLeftSide(CaptionAlignment) || IsRightSide(CaptionAlignment));
}

void TgxGroupBoxViewInfo::Offset(Integer DX, Integer DY) {
  Inherited::Offset(DX, DY);
  // The rectangles move together, so that painting and mouse tests still agree after the shift.
  // One left out of the list would stay at the old place.
  for (TRect* R :
       {&CaptionRect, &FCheckBoxRect, &FFocusRect, &FMouseFocusingRect, &FrameBounds, &PanelBounds})
    *R = gxRectOffset(*R, DX, DY);
}

// Chooses between three ways of filling: native or Office 11 panel, skin, and plain. Each of the
// first two returns by itself, so only a plain box reaches the shadow code at the end.
void TgxGroupBoxViewInfo::DrawBackgroundPart(TgxCanvas* ACanvas) {
  TgxCustomGroupBox* ABox = GroupBox();
  const bool AOffice11Panel = IsPanel && LookAndFeelKind == lfOffice11 && !SkinPainter;
  if (NativeStyle || AOffice11Panel) {
    if (IsPanel) {
      TRect R = PanelBounds;
      // Leaves the border's strip unfilled; DrawFrame paints it later.
      if (EditBorderStyle != ebsNone && Painter) R = gxRectInflate(R, -Painter->BorderSize());
      if (Transparent && ABox) {
        // The parent's background is drawn for the whole panel, so the clip keeps it inside the
        // border.
        ACanvas->SaveClipRegion();
        ACanvas->IntersectClipRect(R);
        gxDrawTransparentControlBackground(ABox, ACanvas, PanelBounds);
        ACanvas->RestoreClipRegion();
      } else if (LookAndFeelKind == lfOffice11) {
        switch (OfficeBackgroundKind) {
        case pobkGradient:
          FillGradientRect(ACanvas->Handle(), R, kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, false);
          break;
        case pobkOffice11Color:
          // A single colour blended from the two ends of the gradient used above, with a weight of
          // 50.
          ACanvas->FillRect(R, kxGetMiddleRGB(kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, 50));
          break;
        default:
          ACanvas->FillRect(R, BackgroundColor());
          break;
        }
      } else if (ABox && ABox->IsNativeBackground())
        gxDrawThemeParentBackground(ABox, ACanvas, Bounds);
      else
        ACanvas->FillRect(R, BackgroundColor());
      return;
    }
    if (Transparent && ABox)
      gxDrawTransparentControlBackground(ABox, ACanvas, Bounds);
    else if (ABox && ABox->IsNativeBackground())
      gxDrawThemeParentBackground(ABox, ACanvas, Bounds);
    else
      ACanvas->FillRect(Bounds, BackgroundColor());
    return;
  }
  if (SkinPainter) {
    // Without text there is no caption band, so the skin is told that the caption is centred and
    // leaves no opening on any side.
    const TgxGroupBoxCaptionPosition APosition = Text.empty() ? gxgpCenter : CaptionPosition();
    const bool AHasBorder = EditBorderStyle != ebsNone;
    TRect R = IsPanel ? PanelBounds : AHasBorder ? BorderRect : Bounds;
    // A handler that reports the background as done replaces everything below, including the
    // parent's background under transparent skin parts.
    if (ABox && ABox->DoCustomDrawContentBackground(ACanvas, R, SkinPainter)) return;
    if (IsPanel) {
      SkinPainter->DrawPanelContent(ACanvas, R, AHasBorder);
      return;
    }
    if (!AHasBorder) {
      SkinPainter->DrawGroupBoxBackground(ACanvas, Bounds, R);
      return;
    }
    // If the skin leaves either the content or the caption transparent, the parent has to be
    // painted first, as the content drawn afterwards does not cover it.
    if (ABox && (SkinPainter->IsGroupBoxTransparent(false, APosition) ||
                 SkinPainter->IsGroupBoxTransparent(true, APosition)))
      gxDrawTransparentControlBackground(ABox, ACanvas, Bounds);
    // The content starts beyond the caption band on its side.
    if (!CaptionRect.IsEmpty() && !CaptionInNonClientArea) {
      switch (APosition) {
      case gxgpTop:
        R.Top = CaptionRect.Bottom;
        break;
      case gxgpBottom:
        R.Bottom = CaptionRect.Top;
        break;
      case gxgpLeft:
        R.Left = CaptionRect.Right;
        break;
      case gxgpRight:
        R.Right = CaptionRect.Left;
        break;
      default:
        break;
      }
    }
    SkinPainter->DrawGroupBoxContent(ACanvas, R, APosition, Edges);
    return;
  }
  // The shadow goes first, and the fill below is clipped away from it.
  if (HasShadow) {
    TRect AShadow = FrameBounds;
    DrawContainerShadow(ACanvas, AShadow);
  }
  if (Transparent && ABox)
    gxDrawTransparentControlBackground(ABox, ACanvas, Bounds);
  else {
    TRect R = Bounds;
    if (HasShadow) {
      // The shadow's corner cells show the parent.
      ACanvas->SaveClipRegion();
      // With bounds of 185 by 105 and a frame ending at 182 and 102, these two rectangles take out
      // the last 3 columns and the last 3 rows. Otherwise the fill would paint over the shadow.
      ACanvas->ExcludeClipRect(TRect(FrameBounds.Right, FrameBounds.Top, Bounds.Right, Bounds.Bottom));
      ACanvas->ExcludeClipRect(TRect(FrameBounds.Left, FrameBounds.Bottom, Bounds.Right, Bounds.Bottom));
      ACanvas->FillRect(R, BackgroundColor());
      ACanvas->RestoreClipRegion();
    } else
      ACanvas->FillRect(R, BackgroundColor());
  }
}

// Draws the skin's band, if there is one, and the text over it, all clipped to CaptionRect. A
// handler that reports the caption as done replaces both.
void TgxGroupBoxViewInfo::DrawCaption(TgxCanvas* ACanvas) {
  TgxCustomGroupBox* ABox = GroupBox();
  if (Text.empty()) return;
  if (ABox && ABox->DoCustomDrawCaption(ACanvas, CaptionRect, SkinPainter ? SkinPainter : Painter)) return;
  ACanvas->SaveClipRegion();
  // Restores the clip on every way out, including an exception from a painter.
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  ACanvas->IntersectClipRect(CaptionRect);
  ACanvas->Font()->Assign(CaptionFont);
  ACanvas->Font()->SetColor(CaptionTextColor);
  if (SkinPainter && !IsPanel) {
    TRect R = CaptionRect;
    if (EditBorderStyle == ebsNone) {
      const TRect AFrame = SkinPainter->GroupBoxBorderSize(false, CaptionPosition());
      // Without a border the band is enlarged by the frame's size, which pushes its outer edges
      // beyond the clip set above, so they do not show.
      R = TRect(R.Left - AFrame.Left, R.Top - AFrame.Top, R.Right + AFrame.Right, R.Bottom + AFrame.Bottom);
    }
    SkinPainter->DrawGroupBoxCaption(ACanvas, R, TextRect, CaptionPosition());
  }
  // A clear brush keeps the text from filling the area behind it, which would cover the band or
  // background. It is set back to solid for the drawing that follows.
  ACanvas->Brush()->SetStyle(bsClear);
  // Left captions are turned by plus 90 degrees and right ones by minus 90, matching the ends at
  // which PlaceCheckBoxAndText puts the check box.
  if (IsVerticalCaption())
    ACanvas->DrawTexT(Text, TextRect, static_cast<Integer>(CaptionFlags) | gxtfVCenter, true,
                      IsLeftSide(CaptionAlignment) ? raPlus90 : raMinus90);
  else
    ACanvas->DrawTexT(Text, TextRect, static_cast<Integer>(CaptionFlags), true);
  ACanvas->Brush()->SetStyle(bsSolid);
}

// A box without a border still gets a 3D check box, as the mark would otherwise have no outline.
void TgxGroupBoxViewInfo::DrawCheckBox(TgxCanvas* ACanvas) {
  if (!FCheckBoxVisible) return;
  ::DrawEditCheck(ACanvas, FCheckBoxRect, FCheckBoxCheckState, FCheckBoxViewState, nullptr, 0,
                  EditBorderStyle == ebsNone ? ebs3D : EditBorderStyle, NativeStyle, BorderColor,
                  BackgroundColor(), true, IsDesigning, false, false, SkinPainter);
  if (!FFocusRect.IsEmpty()) ACanvas->DrawFocusRect(FFocusRect);
}

// InternalPaint has already taken the caption out of the clip, so the frame can be drawn as a
// closed rectangle and still leaves a gap for the text.
void TgxGroupBoxViewInfo::DrawFrame(TgxCanvas* ACanvas) {
  const TRect R = FrameBounds;
  if (NativeStyle) {
    if (EditBorderStyle == ebsNone) return;
    if (IsPanel) {
      if (Painter) Painter->DrawBorder(ACanvas, R);
      return;
    }
    if (TgxCustomLookAndFeelPainter* ANative = PainterOfStyle(lfsNative)) {
      TRect AFrame = Bounds;
      // The native frame is measured from Bounds, so the half caption height is worked out again
      // here: a font height of 13 moves the side under the caption in by 6.
      const Integer AMiddle = CaptionFont ? [&] {
        ACanvas->Font()->Assign(CaptionFont);
        return ACanvas->TextHeight(u"Zg") / 2;
      }() : 0;
      if (CaptionAlignment != alCenterCenter) {
        switch (CaptionPosition()) {
        case gxgpTop:
          AFrame.Top += AMiddle;
          break;
        case gxgpBottom:
          AFrame.Bottom -= AMiddle;
          break;
        case gxgpLeft:
          AFrame.Left += AMiddle;
          break;
        case gxgpRight:
          AFrame.Right -= AMiddle;
          break;
        default:
          break;
        }
      }
      // The caption's side is already allowed for in AFrame, so the painter is asked for a full
      // frame with a centred caption.
      ANative->DrawGroupBoxFrame(ACanvas, AFrame, Enabled, gxgpCenter,
                                 TgxBorders{bLeft, bTop, bRight, bBottom});
    }
    return;
  }
  // The skin has already drawn the frame along with its content in DrawBackgroundPart.
  if (SkinPainter) return;
  switch (EditBorderStyle) {
  case ebsSingle:
    ACanvas->FrameRect(R, BorderColor, 1, Edges);
    break;
  case ebsThick:
    ACanvas->FrameRect(R, BorderColor, 2, Edges);
    break;
  case ebsFlat:
    if (TgxCustomLookAndFeelPainter* AFlat = PainterOfStyle(lfsFlat))
      AFlat->DrawGroupBoxFrame(ACanvas, R, Enabled, CaptionPosition(), Edges);
    break;
  case ebs3D:
    if (Ctl3D) {
      if (TgxCustomLookAndFeelPainter* AStandard = PainterOfStyle(lfsStandard))
        AStandard->DrawGroupBoxFrame(ACanvas, R, Enabled, CaptionPosition(), Edges);
    } else {
      ACanvas->FrameRect(R, clWindowFrame, 1, Edges);
      ACanvas->FrameRect(gxRectInflate(R, -1), BackgroundColor(), 1, Edges);
    }
    break;
  default:
    break;
  }
}

// The order matters: the background would cover the caption and check box if it came later, and
// the frame goes last with the caption excluded.
void TgxGroupBoxViewInfo::InternalPaint(TgxCanvas* ACanvas) {
  // In a cell: no frame and no caption. A cell drawn without an editor gets the text editor's paint (with
  // the buttons of descendants); an editor's own window only its background.
  if (IsInplace) {
    if (!Edit())
      Inherited::InternalPaint(ACanvas);
    else if (!DrawBackground(ACanvas))
      ACanvas->FillRect(Bounds, BackgroundColor());
    return;
  }
  ACanvas->SaveClipRegion();
  DrawBackgroundPart(ACanvas);
  ACanvas->RestoreClipRegion();
  DrawCaption(ACanvas);
  DrawCheckBox(ACanvas);
  ACanvas->SaveClipRegion();
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  // Keeps the frame line, which runs through the middle of the caption, from crossing the text. A
  // panel's caption lies inside the frame and needs no gap.
  if (!IsPanel && !CaptionRect.IsEmpty()) ACanvas->ExcludeClipRect(CaptionRect);
  DrawFrame(ACanvas);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomGroupBox

KX_BEGIN_MESSAGE_MAP(TgxCustomGroupBox)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_MESSAGE(CM_UPDATENONCLIENTAREA, CMUpdateNonClientArea)
KX_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize)
KX_MESSAGE(WM_PRINTCLIENT, WMPrintClient)
KX_END_MESSAGE_MAP(TgxCustomGroupBox)

void TgxCustomGroupBox::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FRedrawOnResize = true;
  TControlStyle AStyle = ControlStyle();
  // Lets the control take part in themed parent backgrounds; IsNativeBackground asks for
  // ParentBackground.
  AStyle.Include(csParentBackground);
  SetControlStyle(AStyle);
}

void TgxCustomGroupBox::Destroy() {
  // The pointers are cleared as well as freed, so a later CalculateCaptionFont finds null and does
  // nothing.
  FreeAndNil(FCaptionFont);
  FreeAndNil(FPanelStyle);
  Inherited::Destroy();
}

void TgxCustomGroupBox::Initialize() {
  // The caption font and the panel style are there before the editor's first layout asks for them.
  FCaptionFont = New<TFont>();
  FPanelStyle = CreatePanelStyle();
  Inherited::Initialize();
  TControlStyle AStyle = ControlStyle();
  AStyle.Include(csAcceptsControls);
  // Capturing the mouse makes the button's release arrive here even outside the control, so that
  // MouseUp can clear the pressed flag.
  AStyle.Include(csCaptureMouse);
  AStyle.Include(csClickEvents);
  SetControlStyle(AStyle);
  SetBounds(Left(), Top(), 185, 105);
  // Fills the font created above from the style, which is in place once the inherited
  // initialization has run.
  CalculateCaptionFont();
  SetTabStop(false);
}

TClass TgxCustomGroupBox::GetPropertiesClass() {
  return TgxCustomGroupBoxProperties::StaticClass();
}

TgxPanelStyle* TgxCustomGroupBox::CreatePanelStyle() {
  // The box is passed in as the owner, so changes to the panel style come back to it. Destroy
  // frees the object.
  auto* AStyle = New<TgxPanelStyle>(this);
  return AStyle;
}

// The answer is false unless a handler sets it, so without a handler the default drawing goes
// ahead.
bool TgxCustomGroupBox::DoCustomDrawCaption(TgxCanvas* ACanvas, const TRect& R,
                                            TgxCustomLookAndFeelPainter* APainter) {
  bool ADone = false;
  if (OnCustomDrawCaption) OnCustomDrawCaption(this, ACanvas, R, APainter, ADone);
  return ADone;
}

bool TgxCustomGroupBox::DoCustomDrawContentBackground(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxCustomLookAndFeelPainter* APainter) {
  bool ADone = false;
  if (OnCustomDrawContentBackground) OnCustomDrawContentBackground(this, ACanvas, R, APainter, ADone);
  return ADone;
}

// Overwrites the caption font with the style's visible font, so a change made directly to the
// caption font lasts only until the next call. The test covers calls made while the font does not
// exist.
void TgxCustomGroupBox::CalculateCaptionFont() {
  if (FCaptionFont) FCaptionFont->Assign(Style()->GetVisibleFont());
}

void TgxCustomGroupBox::SetAlignment(TgxCaptionAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  UpdateCaption();
}

// The font comes first, because the recalculation measures the caption with it; the window's
// extents follow from the new layout.
void TgxCustomGroupBox::UpdateCaption() {
  CalculateCaptionFont();
  ShortRefreshContainer(false);
  UpdateContentExtents();
}

void TgxCustomGroupBox::UpdateContentExtents() {
  if (HandleAllocated() && IsNonClientAreaSupported()) {
    // Position and size are ignored under these flags. SWP_FRAMECHANGED is what counts: it makes
    // Windows send WM_NCCALCSIZE, so that the strip is measured again.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Posted rather than sent, so the redraw happens once the current message has been dealt with.
    PostMessageW(Handle(), CM_UPDATENONCLIENTAREA, 0, 0);
  }
  // Children are realigned even without a window handle or strip support, since the caption's
  // depth affects them in every case.
  Realign();
}

void TgxCustomGroupBox::CMUpdateNonClientArea(TMessage&) {
  // The message arrives later than it was posted, so the conditions are tested again.
  if (!IsNonClientAreaSupported() || !HandleAllocated()) return;
  RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
  Realign();
}

// All conditions have to hold at once: no panel, support, a skin, a caption text and a side for
// it. Clearing the caption or removing the skin therefore makes the strip disappear, and the
// callers refresh the extents after such changes.
bool TgxCustomGroupBox::HasNonClientArea() {
  return !FPanelStyle->Active() && IsNonClientAreaSupported() && LookAndFeel()->SkinPainter() &&
         !Caption().empty() && FAlignment != alCenterCenter;
}

// Gives the strip's depth per side. Skin caption borders of 3 and 3 at the top give 6, the same
// sum CalculateRects uses as its indent; the two must stay equal. Bottom, right and centred
// captions lie wholly in the client area and give zero.
TRect TgxCustomGroupBox::GetClientOffsets() {
  TgxGroupBoxViewInfo* AInfo = ViewInfo();
  if (!HasNonClientArea() || !AInfo) return TRect();
  // The strip's depth: the skin's caption borders on the caption's side.
  const TgxGroupBoxCaptionPosition APosition = gxGroupBoxAlignmentToGroupBoxCaptionPosition(FAlignment);
  const TRect B = LookAndFeel()->SkinPainter()->GroupBoxBorderSize(true, APosition);
  if (APosition == gxgpTop) return TRect(0, B.Top + B.Bottom, 0, 0);
  if (APosition == gxgpLeft) return TRect(B.Left + B.Right, 0, 0, 0);
  return TRect();
}

void TgxCustomGroupBox::WMNCCalcSize(TMessage& Message) {
  // The inherited handler works out the normal client rectangle first, and the strip is then taken
  // off that result.
  InheritedMessage(StaticClass(), Message);
  if (!HasNonClientArea()) return;
  const TRect AOffsets = GetClientOffsets();
  // In both forms of this message LParam points to data that begins with the rectangle to adjust.
  auto* R = reinterpret_cast<RECT*>(Message.LParam);
  R->left += AOffsets.Left;
  R->top += AOffsets.Top;
  // Keeps the rectangle from turning inside out when the window is smaller than the strip.
  R->right = std::max(R->left, R->right - AOffsets.Right);
  R->bottom = std::max(R->top, R->bottom - AOffsets.Bottom);
}

void TgxCustomGroupBox::PaintNonClientArea(TgxCanvas* ACanvas) {
  TgxGroupBoxViewInfo* AInfo = ViewInfo();
  if (!AInfo) return;
  const TRect AOffsets = GetClientOffsets();
  ACanvas->SaveState();
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreState(); });
  // The view info uses client coordinates, where the strip has negative positions. With a strip of
  // 6 the origin is -6, so the caption's top at -6 lands on the window's first row.
  ACanvas->SetWindowOrg(TPoint(-AOffsets.Left, -AOffsets.Top));
  TRect AClip = AInfo->CaptionRect;
  // Cuts the clip to the strip alone, here -6 to 0; the rest of the caption belongs to the
  // ordinary client painting.
  if (AOffsets.Top > 0) AClip.Bottom = AClip.Top + AOffsets.Top;
  if (AOffsets.Left > 0) AClip.Right = AClip.Left + AOffsets.Left;
  ACanvas->IntersectClipRect(AClip);
  // Paints the complete view info again and lets the clip pick out the strip, so both halves of
  // the caption fit together.
  AInfo->Paint(ACanvas);
}

// False when a child control or another window lies at the point, even if it is within this
// control's bounds.
bool TgxCustomGroupBox::PtInCaller(const TPoint& P) {
  return WindowFromPoint(ClientToScreen(P)) == Handle();
}

// Transparent boxes and those in cells are left out, as they get their background in other ways.
bool TgxCustomGroupBox::IsNativeBackground() {
  return IsNativeStyle() && ParentBackground() && !IsInplace() && !Transparent();
}

TgxContainerStyle* TgxCustomGroupBox::InternalGetActiveStyle() {
  // The view info may not exist yet, in which case the normal style applies.
  if (ViewInfo() && ViewInfo()->ContainerState.Contains(csDisabled)) return StyleDisabled();
  return Style();
}

TgxContainerStyleValues TgxCustomGroupBox::InternalGetNotPublishedStyleValues() {
  TgxContainerStyleValues AValues = Inherited::InternalGetNotPublishedStyleValues();
  AValues.Include(svHotTrack);
  return AValues;
}

void TgxCustomGroupBox::CalculateViewInfo(TgxCustomEditViewInfo* AViewInfo, const TPoint& P,
                                          TgxMouseButton Button, TShiftState Shift, bool AIsMouseEvent) {
  Inherited::CalculateViewInfo(AViewInfo, P, Button, Shift, AIsMouseEvent);
  auto* AInfo = static_cast<TgxGroupBoxViewInfo*>(AViewInfo);
  // The inherited calculation has set the visibility flag by now. Check state and view state are
  // filled only for a visible box.
  if (!AInfo->FCheckBoxVisible) return;
  AInfo->FCheckBoxCheckState = CheckBoxCheckState();
  AInfo->FCheckBoxViewState = CalculateCheckBoxViewState(P, Shift);
}

void TgxCustomGroupBox::LookAndFeelChanged(TgxLookAndFeel* Sender,
                                           const TgxLookAndFeelValues& AChangedValues) {
  Inherited::LookAndFeelChanged(Sender, AChangedValues);
  CalculateCaptionFont();
  UpdateContentExtents();
  Invalidate();
}

void TgxCustomGroupBox::ContainerStyleChanged(TObject* Sender) {
  Inherited::ContainerStyleChanged(Sender);
  // While the control is being created, Initialize works out the caption font itself.
  if (FIsCreating) return;
  CalculateCaptionFont();
  UpdateContentExtents();
}

// The value is stored just as it comes, with no conversion.
void TgxCustomGroupBox::PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool) {
  EditValue = ADisplayValue;
}

TgxCheckBoxState TgxCustomGroupBox::CheckBoxCheckState() {
  const Variant AValue = EditValue();
  // Any value but Null and zero checks the box; a value of another type never raises here.
  return !VarIsNull(AValue) && !VarIsEmpty(AValue) && !InternalVarEqualsExact(AValue, Variant(0))
             ? cbsChecked
             : cbsUnchecked;
}

// Compares states, not values: if the edit value already counts as checked, checking again leaves
// it untouched. Otherwise the ordinal of the state becomes the edit value.
void TgxCustomGroupBox::SetCheckBoxCheckState(TgxCheckBoxState Value) {
  if (CheckBoxCheckState() == Value) return;
  Variant AValue;
  PrepareEditValue(Variant(static_cast<Integer>(Value)), AValue, Focused());
  SetInternalEditValue(AValue);
  ShortRefreshContainer(false);
}

TgxEditCheckState TgxCustomGroupBox::CheckBoxViewState() {
  return ViewInfo()->FCheckBoxViewState;
}

void TgxCustomGroupBox::SetCheckBoxViewState(TgxEditCheckState Value) {
  TgxGroupBoxViewInfo* AInfo = ViewInfo();
  if (AInfo->FCheckBoxViewState == Value) return;
  AInfo->FCheckBoxViewState = Value;
  InvalidateRect(AInfo->FCheckBoxRect, false);
  // InvalidateRect reaches only the client area, so the part of the check box in the strip needs a
  // redraw of its own.
  if (HasNonClientArea()) RedrawNonClientArea();
}

void TgxCustomGroupBox::RedrawNonClientArea() {
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// Change events stay locked until posting is over, while the user action flag covers only the
// change of value. Both are reset by Finally, even after an exception.
void TgxCustomGroupBox::Toggle() {
  LockChangeEvents(true);
  auto AUnlock = Finally([this] { LockChangeEvents(false); });
  SetIsUserAction(true);
  {
    auto AEnd = Finally([this] { SetIsUserAction(false); });
    SetCheckBoxCheckState(CheckBoxCheckState() == cbsChecked ? cbsUnchecked : cbsChecked);
  }
  // Validation runs only if immediate posting is on and posting is allowed, and the value is
  // posted only if validation succeeds.
  if (ActiveProperties()->ImmediatePost() && CanPostEditValue() && InternalValidateEdit())
    InternalPostEditValue();
}

void TgxCustomGroupBox::AdjustClientRect(TRect& R) {
  // The flag stops the layout from calling itself: a request made during the calculation below
  // gets the inherited answer.
  if (FInOwnLayout || !ViewInfo()) {
    Inherited::AdjustClientRect(R);
    return;
  }
  FInOwnLayout = true;
  auto AEnd = Finally([this] { FInOwnLayout = false; });
  TgxCustomEditViewData* AViewData = CreateViewData();
  auto AFree = Finally([&] { AViewData->Free(); });
  // The calculation works on a temporary view info, so the one used for painting and mouse tests
  // is not disturbed.
  auto* AInfo = NewOf<TgxGroupBoxViewInfo>(GetViewInfoClass());
  auto AFreeInfo = Finally([&] { AInfo->Free(); });
  AViewData->Calculate(gxScreenCanvas(), TRect(0, 0, Width(), TControl::Height()), gxInvalidPoint, gxmbNone,
                       TShiftState(), AInfo, false);
  R = AInfo->ClientRect;
  if (HasNonClientArea()) {
    // The client area already leaves out the strip.
    const TRect AOffsets = GetClientOffsets();
    R = gxRectOffset(R, 0, 0);
    // The rectangle was calculated with the strip's depth counted in, but client coordinates begin
    // below it. A top of 25 with a strip of 6 becomes 19, and never less than 0.
    R.Top = std::max(R.Top - AOffsets.Top, 0);
    R.Left = std::max(R.Left - AOffsets.Left, 0);
  }
  // The panel's border width is an extra margin for the children on all four sides.
  if (FPanelStyle && FPanelStyle->Active()) R = gxRectInflate(R, -FPanelStyle->BorderWidth());
}

bool TgxCustomGroupBox::CanFocusOnClick() {
  return InternalCanFocusOnClick() && Inherited::CanFocusOnClick();
}

void TgxCustomGroupBox::CreateHandle() {
  Inherited::CreateHandle();
  // UpdateContentExtents skips the window part while there is no handle, so it is repeated once
  // the window exists.
  UpdateContentExtents();
}

void TgxCustomGroupBox::CMTextChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  ShortRefreshContainer(false);
  // Going from an empty caption to a text, or back, can add or remove the strip, so a repaint
  // alone would not do.
  UpdateContentExtents();
}

void TgxCustomGroupBox::Paint() {
  bool ADone = false;
  if (OnCustomDraw) OnCustomDraw(this, ADone);
  if (!ADone) Inherited::Paint();
}

void TgxCustomGroupBox::Resize() {
  Inherited::Resize();
  // The caption's place in the strip may depend on the size, as with centred text, so the strip is
  // drawn again.
  if (HasNonClientArea()) RedrawNonClientArea();
}

void TgxCustomGroupBox::WMPrintClient(TMessage& Message) {
  // Default handling applies when the message is already answered, or when the sender asks for
  // visible windows only and the box is hidden. Otherwise the box paints into the supplied device
  // context.
  if (Message.Result == 1 || ((Message.LParam & PRF_CHECKVISIBLE) != 0 && !Visible()))
    DefaultHandler(Message);
  else
    PaintHandler(Message);
}

// The caption's accelerator moves the focus into the box. The flag is set only while SelectFirst
// runs, and a result of 1 reports the key as handled.
void TgxCustomGroupBox::CMDialogChar(TMessage& Message) {
  if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
    FIsAccelCharHandling = true;
    auto AEnd = Finally([this] { FIsAccelCharHandling = false; });
    SelectFirst();
    Message.Result = 1;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

// The tests go from strongest to weakest: disabled, then design time or outside the caption, then
// pressed. A left button held down without a press that began here gives normal, so dragging
// across the caption does not light it up.
TgxEditCheckState TgxCustomGroupBox::CalculateCheckBoxViewState(const TPoint& P, TShiftState Shift) {
  TgxGroupBoxViewInfo* AInfo = ViewInfo();
  if (!Enabled()) return ecsDisabled;
  if (ComponentState().Contains(csDesigning) || !gxRectPtIn(AInfo->FMouseFocusingRect, P)) return ecsNormal;
  if (AInfo->FCheckPressed) return ecsPressed;
  if (Shift.Contains(ssLeft)) return ecsNormal;
  return ecsHot;
}

void TgxCustomGroupBox::DoEditKeyDown(Word& Key, TShiftState Shift) {
  // The comparison counts on the normal and hot states being ordered before pressed. Key is set to
  // 0 so that nothing else handles the space.
  if (Key == VK_SPACE && GetCheckBoxVisible() && CheckBoxViewState() < ecsPressed) {
    SetCheckBoxViewState(ecsPressed);
    Key = 0;
    return;
  }
  Inherited::DoEditKeyDown(Key, Shift);
}

void TgxCustomGroupBox::DoEditKeyUp(Word& Key, TShiftState Shift) {
  // Toggles only if the key press also began here, as shown by the pressed state. The state goes
  // back to normal before the value changes.
  if (Key == VK_SPACE && GetCheckBoxVisible() && CheckBoxViewState() == ecsPressed) {
    SetCheckBoxViewState(ecsNormal);
    Toggle();
    Key = 0;
    return;
  }
  Inherited::DoEditKeyUp(Key, Shift);
}

void TgxCustomGroupBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TgxGroupBoxViewInfo* AInfo = ViewInfo();
  if (GetCheckBoxVisible() && Button == mbLeft && !ComponentState().Contains(csDesigning) &&
      gxRectPtIn(AInfo->FMouseFocusingRect, TPoint(X, Y)))
    AInfo->FCheckPressed = true;
  Inherited::MouseDown(Button, Shift, X, Y);
  if (GetCheckBoxVisible()) SetCheckBoxViewState(CalculateCheckBoxViewState(TPoint(X, Y), Shift));
}

void TgxCustomGroupBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TgxGroupBoxViewInfo* AInfo = ViewInfo();
  // Decided before the flag is cleared on the next line. Releasing the button outside the caption
  // gives false and so cancels the click.
  const bool AToggle = GetCheckBoxVisible() && Button == mbLeft && AInfo->FCheckPressed &&
                       gxRectPtIn(AInfo->FMouseFocusingRect, TPoint(X, Y));
  if (Button == mbLeft) AInfo->FCheckPressed = false;
  Inherited::MouseUp(Button, Shift, X, Y);
  // The value changes only after the inherited handling of the release, and the view state is
  // worked out last, giving hot if the mouse is still over the caption.
  if (AToggle) Toggle();
  if (GetCheckBoxVisible()) SetCheckBoxViewState(CalculateCheckBoxViewState(TPoint(X, Y), Shift));
}

void TgxGroupBox::PublishProperties(TPropertyTable& T) {
  using C = TgxGroupBox;
  // The names follow the order of the alignment values, the same order the range tests at the top
  // of the file depend on; a new alignment has to fit both.
  static const char16_t* const kAlignmentNames[] = {
      u"alTopLeft",     u"alTopCenter",   u"alTopRight",    u"alBottomLeft", u"alBottomCenter",
      u"alBottomRight", u"alLeftTop",     u"alLeftCenter",  u"alLeftBottom", u"alRightTop",
      u"alRightCenter", u"alRightBottom", u"alCenterCenter"};
  T.Enum(u"Alignment", &C::Alignment, &C::SetAlignment, kAlignmentNames).Default(alTopLeft);
  T.Object(u"PanelStyle", &C::PanelStyle);
  T.Bool(u"RedrawOnResize", &C::RedrawOnResize, &C::SetRedrawOnResize).Default(true);
}
