// The label: properties, layout, painting and the control.
#include "ui/controls/gxLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/forms/Menus.h"
#include "platform/runtime/Finally.h"
#include "platform/window/KxChildPlacements.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/editors/gxEditTextUtils.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/editors/gxFilterEditHelpers.h"
#include "ui/editors/gxTextEdit.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

// Keeps a label's settings, works out where its text and optional line go, and paints them,
// rotated or with shadows where asked. The control passes its caption to the view info as text;
// Calculate in the view data then copies the properties into that view info and measures the text,
// and the view info paints from those copies. Font, real angle, style offset and depth have to be
// set before text is measured, since the measuring reads them as shared fields. In-place labels
// and opaque ones with effects paint through a bitmap kept until it is marked dirty. The start-up
// and shut-down functions at the end register and unregister the label's properties.
const Integer gxShowAccelCharArray[2] = {0, gxtfShowPrefix};
const Integer gxShowEndEllipsisArray[2] = {0, gxtfEndEllipsis};
const Integer gxWordWrapArray[2] = {0, gxtfWordBreak};
// Indexed by whether the font size is 12 or more: the pixels a raised or lowered text needs beyond
// its own size.
const Integer LabelStyleOffsetsMap[2] = {1, 2};
// Indexed by the line's alignment in the order top, centre, bottom: the direction in which text
// steps away from the line. Below a top line it moves by +1 line height, above a bottom line by
// -1, and for a centred line it stays.
const Integer SignsMap[3] = {1, 0, -1};
const TkxOrientation LineOrientationMap[2] = {orHorizontal, orVertical};

namespace {

// The angle actually drawn: any angle within 0..359 for a TrueType font, none for other fonts.
Integer GetRealTextAngle(Integer AAngle, bool AIsTrueType) {
  // The second remainder brings negative angles into range: -90 becomes 270, and 450 becomes 90.
  // Later code compares the result with 0 and 90 and picks quadrants from it, so it relies on this
  // range.
  return AIsTrueType ? ((AAngle % 360) + 360) % 360 : 0;
}

Integer PrepareTextFlag(Integer AHorz, Integer AVert, bool AShowEndEllipsis, bool AWordWrap,
                        bool AShowPrefix) {
  return AHorz | AVert | gxShowEndEllipsisArray[AShowEndEllipsis] | gxWordWrapArray[AWordWrap] |
         gxShowAccelCharArray[AShowPrefix];
}

// Rounds halves to even, as the design's Round does.
Integer RoundEven(double AValue) {
  return static_cast<Integer>(std::nearbyint(AValue));
}

Integer Sign(Integer AValue) {
  return AValue > 0 ? 1 : AValue < 0 ? -1 : 0;
}

// The gradient between the background and the shadow colour for copy I of ACount.
TColor GetColor(TColor ABackground, TColor AShadowed, Integer I, Integer ACount) {
  // Each channel is blended alone and cut to a whole number. From 240 to 128 in four copies, copy
  // 1 gets 240 - 28 = 212 and copy 4 gets exactly 128. ACount must not be 0; the loop in
  // DrawLabelEffect makes no call in that case.
  const Integer B = ColorToRGB(ABackground), S = ColorToRGB(AShadowed);
  auto Part = [&](Integer AShift) {
    const double AFrom = (B >> AShift) & 0xFF, ATo = (S >> AShift) & 0xFF;
    return static_cast<Integer>(std::trunc(I * (ATo - AFrom) / ACount + AFrom)) << AShift;
  };
  return Part(0) | Part(8) | Part(16);
}

bool FUnitRegistered = false;

// Measuring text changes nothing of a canvas but its font: a copy of the font is all there is to put
// back (the whole state of the context need not be saved).
TFont* SaveCanvasFont(TgxCanvas* ACanvas) {
  // The copy belongs to the caller until RestoreCanvasFont puts it back and frees it, so each save
  // needs exactly one restore. The callers here tie the two together with Finally, which also
  // covers an early return or an exception.
  TFont* Result = New<TFont>();
  Result->Assign(ACanvas->Font());
  return Result;
}

void RestoreCanvasFont(TgxCanvas* ACanvas, TFont* ASavedFont) {
  ACanvas->Font()->Assign(ASavedFont);
  ASavedFont->Free();
}

// A transparent label's window is erased with its parent's painting, its siblings' included, just
// before the label paints; the label then draws its parent's painting alone under its text. Where no
// sibling reaches into the label, both are the same pixels: the erasing is remembered (the label, the
// context it went to, the label's place then) for the painting that follows to take it as it is.
struct TErasedBackground {
  TWinControl* Control = nullptr;
  HDC DC = nullptr;
  TRect Bounds;
} FErased;

// Whether a window of the parent other than the label itself lies over R, in the label's coordinates.
bool HasSiblingOver(TWinControl* AControl, const TRect& R) {
  const HWND AParent = AControl->Parent()->Handle(), AWnd = AControl->Handle();
  // One pass of the window layer serves a parent of up to 64 windows.
  constexpr Integer kPlaced = 64;
  KxChildPlacement APlaced[kPlaced];
  std::vector<KxChildPlacement> AMore;
  const KxChildPlacement* AWindows = APlaced;
  Integer ACount = KxGetChildPlacements(AParent, APlaced, kPlaced);
  // A count above the capacity means the array was too small, so the windows are read again into a
  // vector of the reported size. The second count is cut to that size, because windows may have
  // been added between the two calls.
  if (ACount > kPlaced) {
    AMore.resize(static_cast<std::size_t>(ACount));
    ACount = std::min(KxGetChildPlacements(AParent, AMore.data(), ACount), ACount);
    AWindows = AMore.data();
  }
  const KxChildPlacement* AEnd = AWindows + ACount;
  auto ASelf = std::find_if(AWindows, AEnd, [&](const KxChildPlacement& W) { return W.hwnd == AWnd; });
  // A label missing from its parent's list has no known place to compare, so the answer is the
  // cautious one: the background is then painted anew instead of being reused.
  if (ASelf == AEnd) return true;
  // R comes in the label's client coordinates and the placements in the parent's, so R is moved by
  // the label's client origin before it is compared with the siblings.
  const TRect ARect = gxRectOffset(R, TPoint(ASelf->clientOrigin.x, ASelf->clientOrigin.y));
  for (const KxChildPlacement* W = AWindows; W != AEnd; ++W) {
    if (W == ASelf) continue;
    const TRect ASibling(W->clientOrigin.x, W->clientOrigin.y, W->clientOrigin.x + W->windowSize.cx,
                         W->clientOrigin.y + W->windowSize.cy);
    if (gxRectIntersect(ASibling, ARect)) return true;
  }
  return false;
}

// Whether the erasing just remembered already holds the parent's painting under R of the control
// painting into ACanvas; the memory serves once.
bool TakeErasedBackground(TWinControl* AControl, TgxCanvas* ACanvas, const TRect& R) {
  // The memory is emptied before it is tested, so an erasing that does not fit this painting
  // cannot be matched by a later one. The remembered control is just compared as a pointer, and a
  // label destroyed in the meantime is therefore not touched through it.
  const TErasedBackground AErased = FErased;
  FErased = TErasedBackground();
  // The order of the tests matters: HasSiblingOver uses the handles of the label and its parent,
  // so it comes after the checks that both exist. It is also the costliest test and runs when the
  // cheap ones have passed. A label moved or resized since the erasing fails on its bounds.
  return AErased.Control == AControl && AControl->Parent() && AControl->HandleAllocated() &&
         AErased.Bounds == AControl->BoundsRect() && AErased.DC == ACanvas->Handle() &&
         gxRectContain(AControl->ClientRect(), R) && !HasSiblingOver(AControl, R);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxLabelLineOptions

void TgxLabelLineOptions::PublishProperties(TPropertyTable& T) {
  using C = TgxLabelLineOptions;
  static const char16_t* const kAlignmentNames[] = {u"gxllaTop", u"gxllaCenter", u"gxllaBottom"};
  T.Enum(u"Alignment", &C::Alignment, &C::SetAlignment, kAlignmentNames).Default(gxllaCenter);
  T.Int(u"InnerColor", &C::InnerColor, &C::SetInnerColor).Idents(ColorIdents()).Default(clDefault);
  T.Int(u"OuterColor", &C::OuterColor, &C::SetOuterColor).Idents(ColorIdents()).Default(clDefault);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(false);
}

void TgxLabelLineOptions::Create() {
  Inherited::Create();
}

// The fields are copied directly rather than through the setters, so copying four values tells of
// one change instead of up to four. The change is told even when the values were equal. A source
// of another type is left to the inherited method.
void TgxLabelLineOptions::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TgxLabelLineOptions*>(Source)) {
    FVisible = ASource->FVisible;
    FAlignment = ASource->FAlignment;
    FInnerColor = ASource->FInnerColor;
    FOuterColor = ASource->FOuterColor;
    Changed();
  } else
    Inherited::Assign(Source);
}

// The shared default options of ShownLineOptions have no handler, hence the test.
void TgxLabelLineOptions::Changed() {
  if (OnChanged) OnChanged(this);
}

// Setting a value that is already there tells nobody. The control depends on this: it hides the
// line from within its own change handling, and a repeated notification could start the same round
// again.
#define KX_LINE_SETTER(Name, Type, Field)                                                                    \
  void TgxLabelLineOptions::Set##Name(Type Value) {                                                          \
    if (Field == Value) return;                                                                              \
    Field = Value;                                                                                           \
    Changed();                                                                                               \
  }
KX_LINE_SETTER(Alignment, TgxLabelLineAlignment, FAlignment)
KX_LINE_SETTER(InnerColor, TColor, FInnerColor)
KX_LINE_SETTER(OuterColor, TColor, FOuterColor)
KX_LINE_SETTER(Visible, bool, FVisible)
#undef KX_LINE_SETTER

// ---------------------------------------------------------------------------------------------------
// TgxLabelEditStyle

TgxContainerBorderStyle TgxLabelEditStyle::DefaultBorderStyle() {
  // A style that is the base style has no border by default, unlike other editors; derived styles
  // follow the inherited rule.
  return IsBaseStyle() ? cbsNone : Inherited::DefaultBorderStyle();
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomLabelProperties

void TgxCustomLabelProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
}

// The handlers of both objects capture this properties object, so they must not outlive it.
void TgxCustomLabelProperties::Destroy() {
  FreeAndNil(FLineOptions);
  FreeAndNil(FGlyph);
  Inherited::Destroy();
}

// The options are made on the first call, so merely reading through this method creates them and
// makes HasLineOptions true. Code that just looks at the values should use ShownLineOptions. The
// handler forwards each change of the options as a change of the properties.
TgxLabelLineOptions* TgxCustomLabelProperties::LineOptions() {
  if (!FLineOptions) {
    FLineOptions = New<TgxLabelLineOptions>();
    FLineOptions->OnChanged = [this](TObject* Sender) { ChangeHandler(Sender); };
  }
  return FLineOptions;
}

// Labels whose options were not made share one default object that lives until the program ends.
// It is handed out as const because a change to it would show in every such label.
const TgxLabelLineOptions* TgxCustomLabelProperties::ShownLineOptions() const {
  static const TgxLabelLineOptions* const ADefaults = New<TgxLabelLineOptions>();
  return FLineOptions ? FLineOptions : ADefaults;
}

void TgxCustomLabelProperties::SetLineOptions(TgxLabelLineOptions* Value) {
  LineOptions()->Assign(Value);
}

TClass TgxCustomLabelProperties::GetViewDataClass() const {
  return TgxCustomLabelViewData::StaticClass();
}

TClass TgxCustomLabelProperties::GetContainerClass() const {
  return TgxLabel::StaticClass();
}

TClass TgxCustomLabelProperties::GetStyleClass() const {
  return TgxLabelEditStyle::StaticClass();
}

TClass TgxCustomLabelProperties::GetViewInfoClass() const {
  return TgxCustomLabelViewInfo::StaticClass();
}

String TgxCustomLabelProperties::GetDisplayText(const Variant& AEditValue, bool, bool) {
  return VarToStr(AEditValue);
}

TgxEditSupportedOperations TgxCustomLabelProperties::GetSupportedOperations() {
  return {esoAutoHeight, esoFiltering, esoShowingCaption, esoSorting, esoTransparency};
}

void TgxCustomLabelProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool) {
  DisplayValue = VarToStr(AEditValue);
}

// The result is the extra room the shadow copies take, without a direction. A depth of 5 gives (5,
// 0) for left and right, (0, 5) for top and bottom and (5, 5) for the corners. Without an effect
// the depth counts for nothing. GetTextDrawingParameters adds the sign later.
TSize TgxCustomLabelProperties::CalculateDepthDelta() {
  if (!HasEffects()) return TSize();
  switch (FOrientation) {
  case gxoLeft:
  case gxoRight:
    return TSize(FDepth, 0);
  case gxoTop:
  case gxoBottom:
    return TSize(0, FDepth);
  default:
    return TSize(FDepth, FDepth);
  }
}

void TgxCustomLabelProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  auto* ASource = dynamic_cast<TgxCustomLabelProperties*>(AProperties);
  if (!ASource) return;
  SetLabelEffect(ASource->LabelEffect());
  SetLabelStyle(ASource->LabelStyle());
  SetOrientation(ASource->Orientation());
  SetDepth(ASource->Depth());
  SetShadowedColor(ASource->ShadowedColor());
  SetShowEndEllipsis(ASource->ShowEndEllipsis());
  SetAngle(ASource->Angle());
  SetPenWidth(ASource->PenWidth());
  // GlyphIfAny hands over null when the source has no glyph, which makes SetGlyph drop this
  // object's own. Asking for Glyph instead would create an empty bitmap in the source.
  SetGlyph(ASource->GlyphIfAny());
  SetShowAccelChar(ASource->ShowAccelChar());
  SetWordWrap(ASource->WordWrap());
  // Default options copied onto default ones change nothing but tell of the change.
  if (FLineOptions || ASource->HasLineOptions())
    SetLineOptions(ASource->LineOptions());
  else
    ChangeHandler(nullptr);
}

TBitmap* TgxCustomLabelProperties::Glyph() {
  if (!FGlyph) {
    FGlyph = New<TBitmap>();
    FGlyph->SetOnChange([this](TObject* Sender) { ChangeHandler(Sender); });
  }
  return FGlyph;
}

// The bitmap is copied, so the caller keeps Value; null removes the glyph. Changed is called here
// because freeing the bitmap does not go through its change handler. View infos hold a plain
// pointer to the glyph and must be calculated again before they next paint.
void TgxCustomLabelProperties::SetGlyph(TBitmap* Value) {
  if (!Value)
    FreeAndNil(FGlyph);
  else
    Glyph()->Assign(Value);
  Changed();
}

void TgxLabelProperties::PublishProperties(TPropertyTable& T) {
  using C = TgxLabelProperties;
  static const char16_t* const kEffectNames[] = {u"gxleNormal", u"gxleFun", u"gxleExtrude", u"gxleCool"};
  static const char16_t* const kStyleNames[] = {u"gxlsNormal", u"gxlsRaised", u"gxlsLowered", u"gxlsOutLine"};
  static const char16_t* const kOrientationNames[] = {u"gxoLeft",     u"gxoRight",      u"gxoTop",
                                                      u"gxoBottom",   u"gxoLeftTop",    u"gxoLeftBottom",
                                                      u"gxoRightTop", u"gxoRightBottom"};
  T.Object(u"Alignment", &C::Alignment);
  T.Int(u"Angle", &C::Angle, &C::SetAngle).Default(0);
  T.Int(u"Depth", &C::Depth, &C::SetDepth).Default(0);
  // Reading through GlyphIfAny keeps a label without a picture from gaining an empty bitmap just
  // because its properties are listed.
  T.Object(u"Glyph", &C::GlyphIfAny).Stored(&C::HasGlyph);
  T.Enum(u"LabelEffect", &C::LabelEffect, &C::SetLabelEffect, kEffectNames).Default(gxleNormal);
  T.Enum(u"LabelStyle", &C::LabelStyle, &C::SetLabelStyle, kStyleNames).Default(gxlsNormal);
  T.Object(u"LineOptions", &C::LineOptions).Stored(&C::HasLineOptions);
  T.Enum(u"Orientation", &C::Orientation, &C::SetOrientation, kOrientationNames).Default(gxoRightBottom);
  T.Int(u"PenWidth", &C::PenWidth, &C::SetPenWidth).Default(1);
  T.Int(u"ShadowedColor", &C::ShadowedColor, &C::SetShadowedColor).Idents(ColorIdents()).Default(clGrayText);
  T.Bool(u"ShowAccelChar", &C::ShowAccelChar, &C::SetShowAccelChar).Default(true);
  T.Bool(u"ShowEndEllipsis", &C::ShowEndEllipsis, &C::SetShowEndEllipsis).Default(false);
  T.Bool(u"Transparent", &C::Transparent, &C::SetTransparent).Default(false);
  T.Bool(u"WordWrap", &C::WordWrap, &C::SetWordWrap).Default(false);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomLabelViewData

TgxEditPaintOptions TgxCustomLabelViewData::CalculatePaintOptions() {
  TgxEditPaintOptions Result = Inherited::CalculatePaintOptions();
  if (Properties()->ShowEndEllipsis()) Result.Include(epoShowEndEllipsis);
  return Result;
}

String TgxCustomLabelViewData::InternalEditValueToDisplayText(const Variant& AEditValue) {
  return VarToStr(AEditValue);
}

void TgxCustomLabelViewData::EditValueToDrawValue(const Variant& AEditValue,
                                                  TgxCustomEditViewInfo* AViewInfo) {
  static_cast<TgxCustomLabelViewInfo*>(AViewInfo)->Text = EditValueToDisplayText(AEditValue);
}

// The text of the given view info comes first, then that of the control's own. An empty text is
// measured as one space, which keeps an empty label as high as a line of text; DrawnText makes the
// same replacement for painting.
String TgxCustomLabelViewData::DisplayText(TgxCustomLabelViewInfo* AViewInfo) {
  String Result;
  if (FEdit)
    Result = AViewInfo ? AViewInfo->Text : static_cast<TgxCustomLabel*>(FEdit)->ViewInfo()->Text;
  else if (AViewInfo)
    Result = AViewInfo->Text;
  return Result.empty() ? String(u" ") : Result;
}

// Changes the font of the canvas and leaves it changed, so callers save the font first. It also
// sets FRealAngle, on which CalculateTextSize depends. A font that is not TrueType gives 0 here
// whatever angle was asked for.
Integer TgxCustomLabelViewData::PrepareFont(TgxCanvas* ACanvas) {
  const bool AIsTrueType =
      AdjustCanvasFont(ACanvas->Canvas(), FStyle->GetVisibleFont(), Properties()->Angle());
  FRealAngle = GetRealTextAngle(Properties()->Angle(), AIsTrueType);
  return FRealAngle;
}

// Reads the size from the canvas font, so PrepareFont must have run. A raised text in size 10 gets
// 1 pixel and in size 12 gets 2; the normal and outline styles get none.
Integer TgxCustomLabelViewData::CalculateLabelStyleOffset(TgxCanvas* ACanvas) {
  const TgxLabelStyle AStyle = Properties()->LabelStyle();
  if (AStyle != gxlsRaised && AStyle != gxlsLowered) return 0;
  return LabelStyleOffsetsMap[ACanvas->Font()->Size() >= 12];
}

Integer TgxCustomLabelViewData::GetDrawTextFlags() {
  TgxEditAlignment* AAlignment = Properties()->Alignment();
  Integer AFlags = gxAlignmentsHorz[AAlignment->Horz()] | gxAlignmentsVert[AAlignment->Vert()];
  if (CalculatePaintOptions().Contains(epoShowEndEllipsis)) AFlags |= gxtfEndEllipsis;
  // The angle is taken from the properties and not from FRealAngle, because Calculate asks for
  // these flags before PrepareFont has set that field. The remainder lets 360 wrap like 0.
  if (Properties()->WordWrap() && Properties()->Angle() % 360 == 0) AFlags |= gxtfWordBreak;
  return static_cast<Integer>(DrawTextFlagsTogxTextOutFlags(AFlags));
}

Integer TgxCustomLabelViewData::GetLineHeight() {
  TgxCustomLookAndFeelPainter* APainter = nullptr;
  if (FEdit) APainter = FStyle->ShownLookAndFeel()->Painter();
  if (!APainter) APainter = gxLookAndFeelPaintersManager()->GetPainter(lfsStandard);
  return APainter->LabelLineHeight();
}

// Expects the real angle, already brought into 0..359. A line can be laid out for horizontal text
// and for text at 90 degrees; at any other angle, 180 and 270 included, none is shown.
bool TgxCustomLabelViewData::IsLineVisible(Integer AAngle) {
  return Properties()->ShownLineOptions()->Visible() && (AAngle == 0 || AAngle == 90);
}

// Gives the room the whole label text takes: the text's own box, turned by the real angle, plus
// the style offset and the shadow depth. All three fields must be set beforehand. Rotated text is
// drawn without handling of accelerator marks, so they are removed before measuring to keep the
// width right.
TSize TgxCustomLabelViewData::CalculateTextSize(TgxCanvas* ACanvas, const TRect& ARect, const String& AText,
                                                bool ASecondPass) {
  TgxCustomLabelProperties* AProperties = Properties();
  String AMeasured = AText;
  if (FRealAngle != 0 && AProperties->ShowAccelChar()) AMeasured = RemoveAccelChars(AMeasured, false);
  // Rotated text does not wrap. An in-place label without a positive width does not wrap either,
  // as there is no width to wrap in, and is measured as if unwrapped.
  const bool AWrap = AProperties->WordWrap() && FRealAngle == 0 && !(FIsInplace && ARect.Width() <= 0);
  const bool APrefix = AProperties->ShowAccelChar() && FRealAngle == 0;
  Integer AFlags = PrepareTextFlag(gxtfLeft, gxtfTop, false, AWrap, APrefix);
  if (!ASecondPass) AFlags |= gxtfNoCharBreak;
  TRect R = ARect;
  ACanvas->TextExtent(AMeasured, R, AFlags);
  TSize Result(R.Width(), R.Height());
  if (FRealAngle != 0) {
    // The upright box around the turned text, rounded to the nearest pixel. A text of 100 by 20 at
    // 90 degrees becomes 20 by 100; at 30 degrees the width is 86.6 + 10, giving 97, and the
    // height 50 + 17.3, giving 67.
    const double A = FRealAngle * M_PI / 180, W = Result.cx, H = Result.cy;
    Result.cx =
        static_cast<Integer>(std::trunc(std::fabs(W * std::cos(A)) + std::fabs(H * std::sin(A)) + 0.5));
    Result.cy =
        static_cast<Integer>(std::trunc(std::fabs(W * std::sin(A)) + std::fabs(H * std::cos(A)) + 0.5));
  }
  Result.cx += FLabelStyleOffset + FDepthDeltaSize.cx;
  Result.cy += FLabelStyleOffset + FDepthDeltaSize.cy;
  return Result;
}

// Narrows the bounds to the text, horizontally first and then vertically, because the height of
// wrapped text depends on the width it ends up with. The result stays within the bounds: text of
// width 40 centred in 0..100 gets 30..70, while text wider than the bounds keeps their full width.
TRect TgxCustomLabelViewData::CalculateTextRect(TgxCanvas* ACanvas, const TRect& ABounds, const String& AText,
                                                Integer AAngle) {
  TRect R = ABounds;
  // An unrotated in-place text without a line keeps the whole bounds, since the drawing flags
  // align it inside them and no line needs to know where the text ends.
  if (FIsInplace && AAngle == 0 && !IsLineVisible(AAngle)) return R;
  TgxEditAlignment* AAlignment = Properties()->Alignment();
  const bool AWordWrap = Properties()->WordWrap();
  TSize ASize = CalculateTextSize(ACanvas, R, AText, false);
  switch (AAlignment->Horz()) {
  case taLeftJustify:
    R.Right = std::min(R.Left + ASize.cx, R.Right);
    break;
  case taRightJustify:
    R.Left = std::max(R.Right - ASize.cx, R.Left);
    break;
  case taCenter:
    if (ASize.cx < R.Width()) {
      R.Left += (R.Width() - ASize.cx) / 2;
      R.Right = R.Left + ASize.cx;
    }
    break;
  }
  // Unwrapped text takes the same size whatever width it is given: then the first measure holds.
  auto AWraps = [&](const TRect& ARect) {
    return AWordWrap && FRealAngle == 0 && !(FIsInplace && ARect.Width() <= 0);
  };
  // The second measure uses the narrowed rectangle and leaves out gxtfNoCharBreak. From here on
  // just its height is used; the horizontal edges stay as already set.
  if (AWraps(ABounds) || AWraps(R)) ASize = CalculateTextSize(ACanvas, R, AText, true);
  switch (AAlignment->Vert()) {
  case taTopJustify:
    R.Bottom = std::min(R.Top + ASize.cy, R.Bottom);
    break;
  case taBottomJustify:
    R.Top = std::max(R.Bottom - ASize.cy, R.Top);
    break;
  case taVCenter:
    if (ASize.cy < R.Height()) {
      R.Top += (R.Height() - ASize.cy) / 2;
      R.Bottom = R.Top + ASize.cy;
    }
    break;
  }
  return R;
}

// An empty rectangle means no line, and DrawLabelLine relies on that alone. Otherwise the result
// is a strip as thick as the painter's line, running along the client rectangle.
TRect TgxCustomLabelViewData::CalculateLineRect(TgxCustomLabelViewInfo*, const TRect& AClientRect,
                                                const TRect& ATextRect, Integer AAngle) {
  if (!IsLineVisible(AAngle)) return TRect();
  const Integer H = GetLineHeight();
  const TgxLabelLineAlignment ALineAlignment = Properties()->ShownLineOptions()->Alignment();
  TgxEditAlignment* AAlignment = Properties()->Alignment();
  TRect R = AClientRect;
  if (AAngle == 0) {
    switch (ALineAlignment) {
    case gxllaTop:
      R.Bottom = R.Top + H;
      break;
    case gxllaBottom:
      R.Top = R.Bottom - H;
      break;
    case gxllaCenter:
      // With a client height of 21 and a line height of 2 the strip lies at 9..11. Beside left or
      // right justified text it starts or ends 3 pixels away from the text. For centred text it
      // keeps the full width, and DrawLabelLine cuts the text's place out of it.
      R.Top += (AClientRect.Height() - H) / 2;
      R.Bottom = R.Top + H;
      if (AAlignment->Horz() == taLeftJustify) R.Left = ATextRect.Right + 3;
      if (AAlignment->Horz() == taRightJustify) R.Right = ATextRect.Left - 3;
      break;
    }
  } else {
    // For text at 90 degrees the strip stands upright and the alignments turn with it: top means
    // the left edge of the client rectangle and bottom the right edge.
    switch (ALineAlignment) {
    case gxllaTop:
      R.Right = R.Left + H;
      break;
    case gxllaBottom:
      R.Left = R.Right - H;
      break;
    case gxllaCenter:
      R.Left += (AClientRect.Width() - H) / 2;
      R.Right = R.Left + H;
      if (AAlignment->Vert() == taTopJustify) R.Top = ATextRect.Bottom - 3;
      if (AAlignment->Vert() == taBottomJustify) R.Bottom = ATextRect.Top + 3;
      break;
    }
  }
  return R;
}

void TgxCustomLabelViewData::Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                       TgxMouseButton Button, TShiftState Shift,
                                       TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  Inherited::Calculate(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  // For in-place bounds this large the label's own layout is skipped: none of the label fields
  // below is updated, and whatever the view info held before stays.
  if (FIsInplace && (ABounds.Right >= 32000 || ABounds.Bottom >= 32000)) return;
  auto* AInfo = static_cast<TgxCustomLabelViewInfo*>(AViewInfo);
  TgxCustomLabelProperties* AProperties = Properties();
  AInfo->IsEditClass = false;
  AInfo->DrawSelectionBar = false;
  AInfo->HasPopupWindow = false;
  AInfo->DrawTextFlags = static_cast<Cardinal>(GetDrawTextFlags());
  // An in-place label does not take the control's transparency here; its view info keeps the value
  // it already has.
  if (!FIsInplace && FEdit) AInfo->Transparent = FEdit->Transparent();

  AInfo->FAlignmentHorz = AProperties->Alignment()->Horz();
  AInfo->FAlignmentVert = AProperties->Alignment()->Vert();
  AInfo->FLabelEffect = AProperties->LabelEffect();
  AInfo->FLabelStyle = AProperties->LabelStyle();
  AInfo->FOrientation = AProperties->Orientation();
  AInfo->FDepth = AProperties->Depth();
  AInfo->FShadowedColor = AProperties->ShadowedColor();
  AInfo->ShowAccelChar = AProperties->ShowAccelChar();
  AInfo->FAngle = AProperties->Angle();
  AInfo->FPenWidth = AProperties->PenWidth();
  AInfo->FWordWrap = AProperties->WordWrap();
  AInfo->FLineOuterColor = AProperties->ShownLineOptions()->OuterColor();
  AInfo->FLineInnerColor = AProperties->ShownLineOptions()->InnerColor();
  // The glyph is borrowed, not copied: the properties own it, and the view info must not free it.
  AInfo->FGlyph = AProperties->GlyphIfAny();
  AInfo->HasGlyph = AProperties->HasGlyph();
  // Has to be set before the text is measured below, because CalculateTextSize adds it to the
  // result.
  FDepthDeltaSize = AProperties->CalculateDepthDelta();
  AInfo->FDepthDeltaSize = FDepthDeltaSize;

  // Without a canvas nothing can be measured; the text and line rectangles then keep their former
  // values while the copied properties are already new.
  if (ACanvas) {
    TFont* ASavedFont = SaveCanvasFont(ACanvas);
    auto ARestore = Finally([&] { RestoreCanvasFont(ACanvas, ASavedFont); });
    const Integer AAngle = PrepareFont(ACanvas);
    FLabelStyleOffset = CalculateLabelStyleOffset(ACanvas);
    AInfo->FLabelStyleOffset = FLabelStyleOffset;
    TRect ATextRect = CalculateTextRect(ACanvas, AInfo->ClientRect, DisplayText(AInfo), AAngle);
    AInfo->FLineOrientation = LineOrientationMap[AAngle != 0];
    AInfo->FLineRect = CalculateLineRect(AInfo, AInfo->ClientRect, ATextRect, AAngle);
    // Text that would touch a top or bottom line is moved aside by the line's thickness. With a
    // line at 0..2 and text starting at 0, the text moves to 2. At 90 degrees the same step goes
    // sideways. A centred line has sign 0, so its text stays in place.
    if (gxRectIntersect(ATextRect, AInfo->FLineRect)) {
      const Integer AStep = SignsMap[AProperties->ShownLineOptions()->Alignment()] * GetLineHeight();
      if (AInfo->FLineOrientation == orHorizontal)
        ATextRect = gxRectOffset(ATextRect, 0, AStep);
      else
        ATextRect = gxRectOffset(ATextRect, AStep, 0);
    }
    AInfo->FLabelTextRect = ATextRect;
    AInfo->TextRect = ATextRect;
  }

  if (Focused && !FIsInplace)
    AInfo->FocusRect = AInfo->Text.empty() ? TRect(0, 0, 0, 0) : gxRectInflate(AInfo->FLabelTextRect, 1);
  if (FEdit) AInfo->LeftTop = TPoint(FEdit->Left(), FEdit->Top());
  AInfo->DrawTextOffsets = GetTextEditDrawTextOffset(this);
  // The kept bitmap shows the former layout, so the next buffered paint must draw it again.
  AInfo->FIsDrawBitmapDirty = true;
}

TSize TgxCustomLabelViewData::GetEditContentSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                                                 const TgxEditSizeProperties& AEditSizeProperties,
                                                 TgxEditValidateInfo*) {
  // No screen canvas is left once the program has shut its units down.
  if (!ACanvas) return TSize();
  TFont* ASavedFont = SaveCanvasFont(ACanvas);
  auto ARestore = Finally([&] { RestoreCanvasFont(ACanvas, ASavedFont); });
  PrepareFont(ACanvas);
  FLabelStyleOffset = CalculateLabelStyleOffset(ACanvas);
  FDepthDeltaSize = Properties()->CalculateDepthDelta();
  const bool AHasBorder = GetBorderStyle() != cbsNone;
  // The width left for the text itself is found by taking off everything that is added back
  // afterwards. With a width of 100, a border, a style offset of 1 and a depth of 4, the text is
  // measured in 100 - 5 - 2 = 93. A negative width is passed on as it is.
  TRect R(0, 0, AEditSizeProperties.Width, 0);
  if (AEditSizeProperties.Width >= 0) {
    R.Right -= FLabelStyleOffset + FDepthDeltaSize.cx;
    if (FIsInplace)
      R.Right -= GetEditContentSizeCorrection().cx;
    else if (AHasBorder)
      R.Right -= 2;
  }
  // With a control present its view info's text is measured and AEditValue is ignored, so the size
  // fits what is shown.
  String AText = FEdit ? static_cast<TgxCustomLabel*>(FEdit)->ViewInfo()->Text : VarToStr(AEditValue);
  if (AText.empty()) AText = u" ";
  TSize ASize = CalculateTextSize(ACanvas, R, AText, false);
  if (FIsInplace) {
    const TSize ACorrection = GetEditContentSizeCorrection();
    ASize.cx += ACorrection.cx;
    ASize.cy += ACorrection.cy;
  } else if (AHasBorder)
    ASize.cx += 2;
  // A line along an edge needs room of its own, below or above horizontal text and beside text at
  // 90 degrees. A centred line shares the text's room and adds nothing.
  if (IsLineVisible(FRealAngle) && Properties()->ShownLineOptions()->Alignment() != gxllaCenter) {
    if (FRealAngle == 0)
      ASize.cy += GetLineHeight();
    else
      ASize.cx += GetLineHeight();
  }
  return ASize;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomLabelViewInfo

void TgxCustomLabelViewInfo::Create() {
  Inherited::Create();
}

void TgxCustomLabelViewInfo::Destroy() {
  FreeAndNil(FDrawBitmap);
  Inherited::Destroy();
}

// The background is part of the kept bitmap, and the fading shadow starts from this colour, so a
// new colour makes the bitmap stale.
void TgxCustomLabelViewInfo::SetBackgroundColor(TColor Value) {
  Inherited::SetBackgroundColor(Value);
  FIsDrawBitmapDirty = true;
}

void TgxCustomLabelViewInfo::Offset(Integer DX, Integer DY) {
  Inherited::Offset(DX, DY);
  FLabelTextRect = gxRectOffset(FLabelTextRect, DX, DY);
  FocusRect = gxRectOffset(FocusRect, DX, DY);
  // A transparent label's picture depends on what lies behind it, so it cannot be reused at
  // another place.
  if (Transparent) FIsDrawBitmapDirty = true;
}

void TgxCustomLabelViewInfo::InternalPaint(TgxCanvas* ACanvas) {
  // Only a frame or a validation mark needs the editor's own drawing; the label paints its background.
  if (BorderStyle != cbsNone || NeedShowErrorIcon()) DrawCustomEdit(ACanvas, false, true);
  DrawLabel(ACanvas);
}

// The limit of 12 must stay the same as in CalculateLabelStyleOffset, which reserves the second
// pixel for the extra shadow drawn for large fonts. Without a font the answer is no.
bool TgxCustomLabelViewInfo::IsLargeFont() const {
  return Font && Font->Size() >= 12;
}

String TgxCustomLabelViewInfo::DrawnText() const {
  return Text.empty() ? String(u" ") : Text;
}

// Compares and stores in one step, so a second call with nothing moved returns false. DrawLabel
// therefore puts it first in its condition: behind another test it could be skipped, and the
// stored position would fall behind.
bool TgxCustomLabelViewInfo::InplacePositionChanged(TgxCanvas* ACanvas) {
  const TPoint AWindowOrg = ACanvas->WindowOrg();
  const bool Result = LeftTop != FInplaceOffset || AWindowOrg != FWindowOrg;
  FInplaceOffset = LeftTop;
  FWindowOrg = AWindowOrg;
  return Result;
}

void TgxCustomLabelViewInfo::DrawLabel(TgxCanvas* ACanvas) {
  if (gxRectIsEmpty(ClientRect) || !ACanvas->RectVisible(ClientRect)) return;
  ACanvas->SaveState();
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreState(); });
  TRect ATextRect = FLabelTextRect;
  if (IsInplace) ATextRect = gxRectContent(ATextRect, DrawTextOffsets);
  // In-place labels and opaque ones with effects are painted through the bitmap, which saves
  // drawing the shadow copies again on each paint. A transparent standalone label goes straight to
  // the canvas, where it can take over the background already erased there.
  if (IsInplace || (HasEffects() && !Transparent)) {
    if (InplacePositionChanged(ACanvas) || FIsDrawBitmapDirty || !FDrawBitmap) {
      // Made for the first buffered paint: the plain labels are drawn straight onto the canvas.
      if (!FDrawBitmap) FDrawBitmap = New<TgxBitmap>(0, 0, gxDoubleBufferedBitmapPixelFormat);
      FDrawBitmap->SetSize(ClientRect);
      // The bitmap starts at (0, 0), so the text and line rectangles are shifted by the client
      // rectangle's corner: with a corner at (5, 3), a text at x = 8 is drawn at x = 3.
      const TPoint AOrigin = ClientRect.TopLeft();
      InternalDrawLabel(FDrawBitmap->gxCanvas(), FDrawBitmap->ClientRect(),
                        gxRectOffset(ATextRect, AOrigin, false), gxRectOffset(FLineRect, AOrigin, false));
      // A bitmap made while part of the label was out of view stays dirty and is drawn anew next
      // time; one made with the whole label in view is reused until something marks it.
      FIsDrawBitmapDirty = !ACanvas->RectFullyVisible(ClientRect);
    }
    ACanvas->Draw(ClientRect.Left, ClientRect.Top, FDrawBitmap);
  } else
    InternalDrawLabel(ACanvas, ClientRect, ATextRect, FLineRect);
}

// A handler that reports the background as handled replaces all the painting below. Otherwise an
// opaque label, or a focused in-place one, is filled with its colour. A transparent standalone
// label takes the remembered erasing or has its parent's painting drawn; with an OnPaint handler
// the erasing is not relied on. An unfocused transparent in-place label paints no background.
void TgxCustomLabelViewInfo::InternalDrawBackground(TgxCanvas* ACanvas, const TRect& R) {
  if (const TgxEditDrawBackgroundEvent& AEvent = OnDrawBackground()) {
    bool AHandled = false;
    AEvent(this, ACanvas, AHandled);
    if (AHandled) return;
  }
  if (!Transparent || (IsInplace && Focused))
    ACanvas->FillRect(R, BackgroundColor());
  else if (!IsInplace && FEdit && !(!OnPaint && TakeErasedBackground(FEdit, ACanvas, R)))
    gxDrawTransparentControlBackground(FEdit, ACanvas, R, false);
}

void TgxCustomLabelViewInfo::InternalDrawLabel(TgxCanvas* ACanvas, const TRect& AClientRect,
                                               const TRect& ATextRect, const TRect& ALineRect) {
  InternalDrawBackground(ACanvas, AClientRect);
  // The font is set again here although the layout has used it already, because that change was
  // undone and the canvas may be the bitmap's own.
  const bool AIsTrueType = AdjustCanvasFont(ACanvas->Canvas(), Font, FAngle);
  const Integer ARealAngle = GetRealTextAngle(FAngle, AIsTrueType);
  TPoint P;
  TSize AStep;
  GetTextDrawingParameters(ACanvas, ARealAngle, ATextRect, P, AStep);
  // The clear brush keeps each text from painting a filled box over the copies below it, and keeps
  // that box out of the recorded outlines.
  ACanvas->Brush()->SetStyle(bsClear);
  const bool ARotated = ARealAngle != 0;
  // P is passed by reference and comes back at the place of the main text, so the effect has to be
  // drawn before the styled text.
  DrawLabelEffect(ACanvas, ATextRect, P, AStep, ARotated);
  // Takes back the style offset that was added to the start for right and bottom shadows. For an
  // extruded shadow to the right with depth 4 and style offset 1, P.X starts at 5, the copies lie
  // at 5, 4, 3 and 2, P.X ends at 1, and this line brings it to 0 for the main text.
  if (AStep.cx < 0) P.X -= FLabelStyleOffset;
  if (AStep.cy < 0) P.Y -= FLabelStyleOffset;
  DrawConventionalizedText(ACanvas, ATextRect, P, ARotated, AIsTrueType);
  DrawLabelLine(ACanvas, ATextRect, ALineRect);
  ACanvas->Brush()->SetStyle(bsSolid);
}

// Finds where the first, farthest shadow copy goes and the step towards the text. Shadows to the
// left or top start at the near edge with positive steps; those to the right or bottom start a
// full depth away and step back. For unrotated text P is an offset to the text rectangle, for
// rotated text an actual position.
void TgxCustomLabelViewInfo::GetTextDrawingParameters(TgxCanvas* ACanvas, Integer ARealAngle,
                                                      const TRect& ATextRect, TPoint& P, TSize& AStep) {
  P = ARealAngle != 0 ? CalcRotatedTextPos(ACanvas, ARealAngle, ATextRect) : TPoint(0, 0);
  AStep = TSize();
  if (!HasEffects()) return;
  AStep = FDepthDeltaSize;
  if (FOrientation == gxoRight || FOrientation == gxoRightTop || FOrientation == gxoRightBottom) {
    P.X += FDepthDeltaSize.cx + FLabelStyleOffset;
    AStep.cx = -AStep.cx;
  }
  if (FOrientation == gxoBottom || FOrientation == gxoLeftBottom || FOrientation == gxoRightBottom) {
    P.Y += FDepthDeltaSize.cy + FLabelStyleOffset;
    AStep.cy = -AStep.cy;
  }
  // These two effects move one pixel at a time and so draw a solid body; any other effect keeps
  // the whole depth as its step and draws a single copy.
  if (FLabelEffect == gxleFun || FLabelEffect == gxleExtrude) AStep = TSize(Sign(AStep.cx), Sign(AStep.cy));
}

// TextOut places the corner where the rotated text begins, so that corner's position inside the
// upright box is worked out for each quadrant. At 90 degrees a text of 100 by 20 has the box 20 by
// 100 and the offset (0, 100): it starts at the bottom left and runs upwards. Accelerator marks
// are removed as they are in the drawing, or the two would not match.
TPoint TgxCustomLabelViewInfo::CalcRotatedTextPos(TgxCanvas* ACanvas, Integer AAngle, const TRect& R) {
  const String AText = ShowAccelChar ? RemoveAccelChars(DrawnText(), false) : DrawnText();
  const TSize AExtent = ACanvas->TextExtent(AText);
  const double A = AAngle * M_PI / 180, W = AExtent.cx, H = AExtent.cy;
  const double WCos = std::fabs(W * std::cos(A)), WSin = std::fabs(W * std::sin(A));
  const double HCos = std::fabs(H * std::cos(A)), HSin = std::fabs(H * std::sin(A));
  const double TW = WCos + HSin + FDepthDeltaSize.cx, TH = WSin + HCos + FDepthDeltaSize.cy;
  double AOffsetX, AOffsetY;
  if (AAngle <= 90) {
    AOffsetX = 0;
    AOffsetY = WSin;
  } else if (AAngle < 180) {
    AOffsetX = WCos;
    AOffsetY = TH;
  } else if (AAngle < 270) {
    AOffsetX = TW;
    AOffsetY = HCos;
  } else {
    AOffsetX = HSin;
    AOffsetY = 0;
  }
  TPoint P;
  switch (FAlignmentHorz) {
  case taLeftJustify:
    P.X = RoundEven(R.Left + AOffsetX);
    break;
  case taRightJustify:
    P.X = RoundEven(R.Right + 1 - TW + AOffsetX);
    break;
  case taCenter:
    // Centring uses the signed sine and cosine, which covers all quadrants without an offset. In a
    // rectangle of 60 by 120 the same text at 90 degrees gets x = (60 - 20) / 2 = 20 and y = (120
    // + 100) / 2 = 110, so it covers 20..40 and 10..110.
    P.X = RoundEven((R.Left + R.Right - (W * std::cos(A) + H * std::sin(A))) / 2);
    break;
  }
  switch (FAlignmentVert) {
  case taTopJustify:
    P.Y = RoundEven(R.Top + AOffsetY);
    break;
  case taBottomJustify:
    P.Y = RoundEven(R.Bottom - TH + AOffsetY);
    break;
  case taVCenter:
    P.Y = RoundEven((R.Top + R.Bottom + W * std::sin(A) - H * std::cos(A)) / 2);
    break;
  }
  return P;
}

// Draws one copy in whatever colour the font has; the callers set it. Rotated text is put out at P
// as a single run without wrapping, ellipsis or accelerator handling, which is why the marks are
// stripped.
void TgxCustomLabelViewInfo::DrawActualText(TgxCanvas* ACanvas, const TRect& R, const TPoint& P,
                                            bool ARotated) {
  if (ARotated) {
    const String AText = ShowAccelChar ? RemoveAccelChars(DrawnText(), false) : DrawnText();
    ACanvas->Canvas()->TextOut(P.X, P.Y, AText);
    return;
  }
  TRect ARect = R;
  // The text rectangle includes the room for the shadow, so the depth is taken off before moving
  // by P: a width of 104 with a depth of 4 leaves 100 for each copy.
  ARect.Right -= FDepthDeltaSize.cx;
  ARect.Bottom -= FDepthDeltaSize.cy;
  ARect = gxRectOffset(ARect, P);
  ACanvas->DrawTexT(DrawnText(), ARect,
                    PrepareTextFlag(gxAlignmentsHorz[FAlignmentHorz], gxAlignmentsVert[FAlignmentVert],
                                    PaintOptions.Contains(epoShowEndEllipsis), FWordWrap, ShowAccelChar));
}

// Between BeginPath and EndPath the device context records the text's outlines instead of painting
// them. This needs an outline font, so both callers check for TrueType first.
void TgxCustomLabelViewInfo::TextToPath(TgxCanvas* ACanvas, const TRect& R, const TPoint& P, bool ARotated) {
  ACanvas->BeginPath();
  DrawActualText(ACanvas, R, P, ARotated);
  ACanvas->EndPath();
}

void TgxCustomLabelViewInfo::DrawFilledText(TgxCanvas* ACanvas, const TRect& R, const TPoint& P,
                                            bool ARotated, bool AIsTrueType) {
  // A glyph can fill the letters just where their outlines can be recorded; other fonts are drawn
  // in the plain text colour.
  if (!(HasGlyph && AIsTrueType)) {
    DrawActualText(ACanvas, R, P, ARotated);
    return;
  }
  ACanvas->SaveClipRegion();
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  TextToPath(ACanvas, R, P, ARotated);
  // Narrows the present clipping to the letters, so the glyph painted over the whole rectangle
  // shows inside them alone. The saved region must come back afterwards, or everything drawn
  // later, the line included, would be cut to the letters too.
  SelectClipPath(ACanvas->Handle(), RGN_AND);
  ACanvas->FillRect(R, FGlyph);
}

void TgxCustomLabelViewInfo::DrawLabelEffect(TgxCanvas* ACanvas, const TRect& R, TPoint& P,
                                             const TSize& AStep, bool ARotated) {
  if (!HasEffects()) return;
  // A depth of 5 gives five copies at one pixel a step and one copy at a step of 5. Diagonal steps
  // are equally long both ways, so the horizontal one decides. With no step in either direction
  // there are no copies and no division by zero.
  const Integer ACount = AStep.cx != 0   ? FDepth / std::abs(AStep.cx)
                         : AStep.cy != 0 ? FDepth / std::abs(AStep.cy)
                                         : 0;
  if (FLabelEffect != gxleFun) ACanvas->Font()->SetColor(FShadowedColor);
  // The copies are drawn from the farthest to the nearest, each covering part of the one before.
  // The fading effect begins close to the background colour and reaches the full shadow colour in
  // the copy next to the text.
  for (Integer I = 1; I <= ACount; ++I) {
    if (FLabelEffect == gxleFun)
      ACanvas->Font()->SetColor(GetColor(BackgroundColor(), FShadowedColor, I, ACount));
    DrawActualText(ACanvas, R, P, ARotated);
    P.X += AStep.cx;
    P.Y += AStep.cy;
  }
}

// The raised and lowered styles are made of copies one pixel apart, with the text itself at +1
// drawn last so that it covers the others. Raised has the highlight at 0 and, for large fonts, the
// shadow at +2; lowered has the shadow at 0 for large fonts and the highlight at +2.
void TgxCustomLabelViewInfo::DrawConventionalizedText(TgxCanvas* ACanvas, const TRect& R, const TPoint& P,
                                                      bool ARotated, bool AIsTrueType) {
  TFont* AFont = ACanvas->Font();
  const TPoint AShifted(P.X + 1, P.Y + 1), AShadow(P.X + 2, P.Y + 2);
  AFont->SetColor(TextColor);
  switch (FLabelStyle) {
  case gxlsNormal:
    DrawFilledText(ACanvas, R, P, ARotated, AIsTrueType);
    break;
  case gxlsRaised:
    AFont->SetColor(clBtnHighlight);
    DrawActualText(ACanvas, R, P, ARotated);
    if (IsLargeFont()) {
      AFont->SetColor(clBtnShadow);
      DrawActualText(ACanvas, R, AShadow, ARotated);
    }
    AFont->SetColor(TextColor);
    DrawFilledText(ACanvas, R, AShifted, ARotated, AIsTrueType);
    break;
  case gxlsLowered:
    if (IsLargeFont()) {
      AFont->SetColor(clBtnShadow);
      DrawActualText(ACanvas, R, P, ARotated);
    }
    AFont->SetColor(clBtnHighlight);
    DrawActualText(ACanvas, R, AShadow, ARotated);
    AFont->SetColor(TextColor);
    DrawFilledText(ACanvas, R, AShifted, ARotated, AIsTrueType);
    break;
  case gxlsOutLine:
    // A font without outlines cannot be stroked and is drawn as plain text. With a TrueType font
    // and a glyph the letters are filled first and the outline goes over their edges.
    if (!AIsTrueType || HasGlyph) DrawFilledText(ACanvas, R, P, ARotated, AIsTrueType);
    if (AIsTrueType) {
      TextToPath(ACanvas, R, P, ARotated);
      ACanvas->Pen()->SetColor(TextColor);
      ACanvas->Pen()->SetWidth(FPenWidth);
      // The pen settings made on the canvas object reach the device context when the canvas is
      // told to need them. StrokePath works on the bare handle, so without this line it could
      // stroke with an older pen.
      ACanvas->Canvas()->RequiredState({csHandleValid, csPenValid});
      StrokePath(ACanvas->Handle());
      // The canvas may be that of the kept bitmap, whose state is not saved here, so the pen width
      // is set back for later drawing.
      ACanvas->Pen()->SetWidth(1);
    }
    break;
  }
}

void TgxCustomLabelViewInfo::DrawLabelLine(TgxCanvas* ACanvas, const TRect& ATextRect,
                                           const TRect& ALineRect) {
  if (gxRectIsEmpty(ALineRect)) return;
  ACanvas->SaveClipRegion();
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  const bool AVertical = FLineOrientation == orVertical;
  // Leaves the text and 3 pixels on either side along the line untouched, so a line through
  // centred text appears as two pieces.
  ACanvas->ExcludeClipRect(AVertical ? gxRectInflate(ATextRect, 0, 3) : gxRectInflate(ATextRect, 3, 0));
  TgxCustomLookAndFeelPainter* APainter = Painter;
  if (!APainter) APainter = gxLookAndFeelPaintersManager()->GetPainter(lfsStandard);
  // The painter takes the outer colour first, then the inner one, then the orientation.
  APainter->DrawLabelLine(ACanvas, ALineRect, FLineOuterColor, FLineInnerColor, AVertical);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomLabel

namespace {

// The erasing of a transparent label's window to a memory context is remembered for its painting.
void LabelEraseBackground(TObject* AObject, TMessage& Message) {
  auto* ALabel = static_cast<TgxCustomLabel*>(AObject);
  // Forgotten before the inherited erasing runs: if this erasing does not qualify, the record of
  // an earlier one must not remain for the next painting.
  FErased = TErasedBackground();
  ALabel->InheritedMessage(TgxCustomLabel::StaticClass(), Message);
  // The painting must later find the same context, so erasing is remembered just when it goes to
  // memory. An opaque label fills its own background and has no use for the record.
  if (gxIsDrawToMemory(Message) && ALabel->Transparent() && !ALabel->IsInplace() && !ALabel->IsLoading())
    FErased = {ALabel, Message.DC(), ALabel->BoundsRect()};
}

} // namespace

// A handler that is a function of this file rather than a method of the class.
#define KX_MESSAGE_FUNCTION(Id, Function) {Id, &Function},

KX_BEGIN_MESSAGE_MAP(TgxCustomLabel)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_MESSAGE_FUNCTION(WM_ERASEBKGND, LabelEraseBackground)
KX_END_MESSAGE_MAP(TgxCustomLabel)

void TgxCustomLabel::Initialize() {
  Inherited::Initialize();
  // A label has no dragging of its own to follow, so a press on it does not capture the mouse.
  SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse});
  SetWidth(121);
  SetHeight(21);
}

TClass TgxCustomLabel::GetPropertiesClass() {
  return TgxLabelProperties::StaticClass();
}

void TgxCustomLabel::Loaded() {
  CheckHandle();
  Inherited::Loaded();
}

// A standalone label does not take the focus; its accelerator passes it on to FocusControl
// instead. In-place, the inherited rule decides.
bool TgxCustomLabel::CanFocus() {
  return IsInplace() && Inherited::CanFocus();
}

bool TgxCustomLabel::CanFocusOnClick() {
  return IsInplace() && Inherited::CanFocusOnClick();
}

TgxEditStateColorKind TgxCustomLabel::GetEditStateColorKind() {
  return Enabled() ? esckNormal : esckDisabled;
}

// Automatic size and a visible line exclude each other, and the later choice wins: turning the
// size on hides the line here, while showing the line turns the size off in PropertiesChanged. The
// exchange ends because the line is already hidden when its change is handled.
void TgxCustomLabel::DoAutoSizeChanged() {
  Inherited::DoAutoSizeChanged();
  // Options not made yet show no line already.
  if (AutoSize() && ActiveProperties()->HasLineOptions())
    ActiveProperties()->LineOptions()->SetVisible(false);
}

void TgxCustomLabel::PropertiesChanged(TObject* Sender) {
  Inherited::PropertiesChanged(Sender);
  if (ActiveProperties()->ShownLineOptions()->Visible()) SetEditAutoSize(false);
}

bool TgxCustomLabel::CanAutoHeight() {
  return ActiveProperties()->WordWrap();
}

// Left-justified text begins at the left edge at whatever width the label has, so it needs no
// anchor point; centred and right-justified text does. UseAnchorY applies the same rule from the
// top.
bool TgxCustomLabel::UseAnchorX() {
  return ActiveProperties()->Alignment()->Horz() != taLeftJustify;
}

bool TgxCustomLabel::UseAnchorY() {
  return ActiveProperties()->Alignment()->Vert() != taTopJustify;
}

bool TgxCustomLabel::HasTextBaseLine() {
  return ActiveProperties()->Angle() == 0;
}

Integer TgxCustomLabel::GetTextBaseLine() {
  return ViewInfo()->GetTextBaseLine();
}

// Keeps the caption equal to the edit value. Setting the caption raises CMTextChanged, which
// writes the caption back as edit value; FLockCaption is set during that way back, so the caption
// is not set a second time. What is shown is taken from the caption, not from Value.
void TgxCustomLabel::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
  Inherited::InternalSetEditValue(Value, AValidateEditValue);
  if (!FLockCaption) SetCaption(VarToStr(Value));
  SetInternalDisplayValue(Caption());
}

void TgxCustomLabel::SetInternalDisplayValue(const Variant& Value) {
  ViewInfo()->Text = VarToStr(Value);
  ShortRefreshContainer(false);
}

void TgxCustomLabel::CMTextChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  FLockCaption = true;
  // The lock is released even when setting the value throws; otherwise later edit values would no
  // longer reach the caption.
  auto AUnlock = Finally([this] { FLockCaption = false; });
  SetInternalEditValue(Caption());
}

// Moves the focus to the linked control when the typed character is the caption's accelerator. The
// message is marked as handled only if the focus could move. If the control cannot take it, the
// result is left alone and the inherited handling is skipped as well.
void TgxCustomLabel::CMDialogChar(TMessage& Message) {
  if (FFocusControl && Enabled() && ActiveProperties()->ShowAccelChar() &&
      IsAccel(static_cast<Word>(Message.WParam), Caption())) {
    if (FFocusControl->CanFocus()) {
      FFocusControl->SetFocus();
      Message.Result = 1;
    }
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

// A label cannot be linked to itself. The old control's notification is cancelled and one is
// requested from the new, so that Notification can clear the pointer when that control is freed
// and the accelerator does not reach a dead object.
void TgxCustomLabel::SetFocusControl(TWinControl* Value) {
  if (Value == this || Value == FFocusControl) return;
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (FFocusControl) FFocusControl->FreeNotification(this);
}

void TgxCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TgxLabel::PublishProperties(TPropertyTable& T) {
  using C = TgxLabel;
  T.Component(u"FocusControl", &C::FocusControl, &C::SetFocusControl);
  T.Bool(u"Transparent", &C::Transparent, &C::SetTransparent).Default(false);
}

// ---------------------------------------------------------------------------------------------------
// The unit

void gxLabelUnitFinalize() {
  // Does nothing unless the start-up has registered the editor, so a repeated call is harmless.
  // The pair of classes must be the one passed at registration.
  if (!FUnitRegistered) return;
  FUnitRegistered = false;
  gxUnregisterEditor(TgxLabelProperties::StaticClass(), TgxFilterTextEditHelper::StaticClass());
}

void gxLabelUnitInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties();
  // The flag is still unset at this point, so a call made before the loader or the registry exists
  // leaves no trace and a later call can register the editor.
  if (!ALoader || !ARegistry) return;
  FUnitRegistered = true;
  gxRegisterEditor(TgxLabelProperties::StaticClass(), u"Label|Represents a label",
                   TgxFilterTextEditHelper::StaticClass());
  ALoader->AddUnit(nullptr, &gxLabelUnitFinalize);
}
