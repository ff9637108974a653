// The splitter's hot-zone styles: the shared geometry, arrow and dots, and the four members.
#include <algorithm>

#include "ui/controls/gxSplitter.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxThemeManager.h"

namespace {

// The hot zone's thickness across the bar.
constexpr Integer kHotZoneThickness = 7;

// Turns a position and a size into the edge pair FillRect takes; the right and bottom edges are
// exclusive, so a width of 1 paints one pixel column.
void FillPixel(TgxCanvas* ACanvas, Integer X, Integer Y, Integer AWidth, Integer AHeight, TColor AColor) {
  ACanvas->FillRect(TRect(X, Y, X + AWidth, Y + AHeight), AColor);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxHotZoneStyle

void TgxHotZoneStyle::PublishProperties(TPropertyTable& T) {
  using C = TgxHotZoneStyle;
  // The defaults 30 and true repeat the values Create assigns. Change both places together, or a
  // fresh style will differ from its published default.
  T.Int(u"SizePercent", &C::SizePercent, &C::SetSizePercent).Default(30);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(true);
}

// Writes the fields directly instead of through the setters, so the owner gets no change notice
// while the style is still being built. The colours come from the class's property table, so a new
// colour needs a table entry and no extra line here.
void TgxHotZoneStyle::Create(TgxCustomSplitter* AOwner) {
  Inherited::Create();
  FOwner = AOwner;
  FSizePercent = 30;
  FVisible = true;
  for (const TColorProperty& A : ColorProperties())
    this->*A.Field = A.Default;
}

// Publishes each table entry as an integer property with colour names, then replaces its write
// hook. A write through the property therefore runs SetColor, which skips equal values and
// notifies the owner, where a plain field write would leave the splitter unpainted.
void TgxHotZoneStyle::PublishColors(TPropertyTable& T, std::span<const TColorProperty> AColors) {
  for (const TColorProperty& A : AColors) {
    // The member pointer is copied into a local because the hook below outlives this loop and must
    // not refer to the loop's A.
    TColor TgxHotZoneStyle::*AField = A.Field;
    TPropInfo& P = T.Int(A.Name, AField).Idents(ColorIdents()).Default(A.Default);
    P.SetOrd = [AField](TObject* Obj, Int64 Value) {
      auto* AStyle = static_cast<TgxHotZoneStyle*>(Obj);
      AStyle->SetColor(AStyle->*AField, static_cast<TColor>(Value));
    };
  }
}

void TgxHotZoneStyle::Destroy() {
  // With the owner cleared first, a Changed call during the inherited teardown has nobody to
  // notify.
  FOwner = nullptr;
  Inherited::Destroy();
}

TPersistent* TgxHotZoneStyle::GetOwner() const {
  return FOwner;
}

// Copies size and visibility from another hot-zone style, but colours just when the source is of
// this class or a descendant, since the table's member pointers address fields that an unrelated
// style does not have. Fields are set directly so the whole copy ends in a single Changed. Other
// sources go to the inherited Assign.
void TgxHotZoneStyle::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TgxHotZoneStyle*>(Source)) {
    FSizePercent = ASource->FSizePercent;
    FVisible = ASource->FVisible;
    if (ASource->InheritsFrom(ClassType()))
      for (const TColorProperty& A : ColorProperties())
        this->*A.Field = ASource->*A.Field;
    Changed();
  } else
    Inherited::Assign(Source);
}

void TgxHotZoneStyle::Changed() {
  if (FOwner) FOwner->HotZoneStyleChanged();
}

void TgxHotZoneStyle::SetSizePercent(Integer Value) {
  if (FSizePercent == Value) return;
  FSizePercent = Value;
  Changed();
}

void TgxHotZoneStyle::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed();
}

// Takes the field by reference, so one setter with its equality test and notification serves the
// colours of the different styles.
void TgxHotZoneStyle::SetColor(TColor& AField, TColor Value) {
  if (AField == Value) return;
  AField = Value;
  Changed();
}

// A style without an owner acts as if it sat on a left-to-right splitter, so geometry code can
// call this without a null check.
TgxSplitterDirection TgxHotZoneStyle::SplitterDirection() {
  return FOwner ? FOwner->Direction() : gxsdLeftToRight;
}

// True means the bar itself runs horizontally, so lengths are measured along X and the thickness
// along Y. The direction names tell how the splitter moves, which is at right angles to that.
bool TgxHotZoneStyle::IsHorizontal() {
  const TgxSplitterDirection ADirection = SplitterDirection();
  return ADirection == gxsdTopToBottom || ADirection == gxsdBottomToTop;
}

TColor TgxHotZoneStyle::SplitterColor() {
  return FOwner ? FOwner->Color() : clBtnFace;
}

// Centres a zone of FSizePercent of the bar's length. A vertical bar 200 high at 30 percent gives
// ASize 60 and AStart 100 - 30 = 70, so the zone spans Top + 70 to Top + 130. The result is also
// kept in FHotZoneRect, which PartRect measures from; overrides therefore call the inherited
// version before they place their own parts.
TRect TgxHotZoneStyle::CalculateHotZoneRect(const TRect& ABounds) {
  const bool AHorizontal = IsHorizontal();
  const Integer ALength = AHorizontal ? ABounds.Width() : ABounds.Height();
  const Integer ASize = FSizePercent * ALength / 100;
  const Integer AStart = ALength / 2 - ASize / 2;
  if (AHorizontal)
    FHotZoneRect = TRect(ABounds.Left + AStart, ABounds.Top, ABounds.Left + AStart + ASize,
                         ABounds.Top + kHotZoneThickness);
  else
    FHotZoneRect = TRect(ABounds.Left, ABounds.Top + AStart, ABounds.Left + kHotZoneThickness,
                         ABounds.Top + AStart + ASize);
  return FHotZoneRect;
}

// The base style paints nothing and hands back an empty rectangle, meaning there is no hot zone.
void TgxHotZoneStyle::DrawHotZone(TgxCanvas*, const TRect&, TRect& AHotZoneRect, bool, bool) {
  AHotZoneRect = TRect();
}

// The common painting sequence: compute the rectangles, then the background, then the decoration
// on top. The geometry must come first, because both drawing steps use part rectangles stored by
// CalculateHotZoneRect.
void TgxHotZoneStyle::DrawStyledHotZone(TgxCanvas* ACanvas, const TRect& ABounds, TRect& AHotZoneRect,
                                        bool APressed, bool AHighlighted) {
  AHotZoneRect = CalculateHotZoneRect(ABounds);
  // Leaves before SaveState, so saves and restores stay paired. A SizePercent of 0 ends here.
  if (AHotZoneRect.IsEmpty()) return;
  ACanvas->SaveState();
  ACanvas->SetBrushColor(SplitterColor());
  DrawBackground(ACanvas, AHotZoneRect, APressed, AHighlighted);
  DrawDecoration(ACanvas, APressed, AHighlighted);
  ACanvas->RestoreState();
}

// Maps coordinates along and across the bar to canvas coordinates, so the styles describe their
// shapes once for both orientations. With a zone at (10, 70) on a vertical bar, PartRect(4, 8, 0,
// 7) gives (10, 74, 17, 78); with a zone at (70, 10) on a horizontal bar it gives (74, 10, 78,
// 17). The end values are exclusive.
TRect TgxHotZoneStyle::PartRect(Integer AFrom, Integer ATo, Integer AAcrossFrom, Integer AAcrossTo) {
  const TRect& R = FHotZoneRect;
  if (IsHorizontal()) return TRect(R.Left + AFrom, R.Top + AAcrossFrom, R.Left + ATo, R.Top + AAcrossTo);
  return TRect(R.Left + AAcrossFrom, R.Top + AFrom, R.Left + AAcrossTo, R.Top + ATo);
}

void TgxHotZoneStyle::DrawAlong(TgxCanvas* ACanvas, Integer AFrom, Integer ATo, Integer AAcross,
                                TColor AColor) {
  // On a short zone the insets can cross and make the range empty or inverted; such a line is
  // dropped instead of reaching FillRect with swapped edges.
  if (ATo > AFrom) ACanvas->FillRect(PartRect(AFrom, ATo, AAcross, AAcross + 1), AColor);
}

void TgxHotZoneStyle::DrawAcross(TgxCanvas* ACanvas, Integer AAlong, Integer AFrom, Integer ATo,
                                 TColor AColor) {
  if (ATo > AFrom) ACanvas->FillRect(PartRect(AAlong, AAlong + 1, AFrom, ATo), AColor);
}

// Draws the two end lines and the two long edges separately, so callers choose how the corners
// look. Ends sit AEndInset pixels in and cover AEndFrom up to, not including, AEndTo; the edges
// lose AEdgeInset pixels at both ends. Pixels left out at the corners are up to the caller.
void TgxHotZoneStyle::DrawOutline(TgxCanvas* ACanvas, Integer ASize, Integer AEndInset, Integer AEndFrom,
                                  Integer AEndTo, Integer AEdgeInset, TColor AColor) {
  DrawAcross(ACanvas, AEndInset, AEndFrom, AEndTo, AColor);
  DrawAcross(ACanvas, ASize - 1 - AEndInset, AEndFrom, AEndTo, AColor);
  DrawAlong(ACanvas, AEdgeInset, ASize - AEdgeInset, 0, AColor);
  DrawAlong(ACanvas, AEdgeInset, ASize - AEdgeInset, kHotZoneThickness - 1, AColor);
}

// Draws a chevron seven rows wide and four pixels deep. The offsets are fixed and fit a rectangle
// as thick as the hot zone. The middle row forms the tip: for left-to-right and top-to-bottom it
// covers offsets 5 and 6 and the outer rows end at 3; otherwise the tip covers 2 and 3 and the
// outer rows end at 5.
void TgxHotZoneStyle::DrawArrow(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  const TgxSplitterDirection ADirection = SplitterDirection();
  const bool AHorizontal = ADirection == gxsdTopToBottom || ADirection == gxsdBottomToTop;
  // Across the arrow: the rows of the chevron stack along the bar around its middle.
  const Integer AMiddle = AHorizontal ? R.Left + R.Width() / 2 : R.Top + R.Height() / 2;
  const Integer AOrigin = AHorizontal ? R.Top : R.Left;
  const bool APointsBack = ADirection == gxsdLeftToRight || ADirection == gxsdTopToBottom;
  for (Integer I = 0; I < 4; ++I) {
    // The outermost rows get one pixel, which keeps the shape four pixels deep: at I = 3 the row
    // is offset 3 alone, where two pixels would reach down to 2.
    const Integer ALength = I == 3 ? 1 : 2;
    // Pointing back, the row runs from 6 - i toward the origin; else from 2 + i away from it.
    const Integer AFrom = APointsBack ? AOrigin + 6 - I - (ALength - 1) : AOrigin + 2 + I;
    // For I = 0 both sides are the middle row, which is simply filled twice with the same colour.
    for (Integer ASide : {-I, I}) {
      if (AHorizontal)
        FillPixel(ACanvas, AMiddle + ASide, AFrom, 1, ALength, AColor);
      else
        FillPixel(ACanvas, AFrom, AMiddle + ASide, ALength, 1, AColor);
    }
  }
}

// Places dots every AStep + 2 pixels, from the start going forward or from the end going back.
// Over a length of 16 with AStep 3, forward gives 3, 8, 13 and backward 10, 5, 0. As a dot is
// three pixels wide, the two runs mirror each other. A rectangle too short for a dot gets none.
void TgxHotZoneStyle::DrawDots(TgxCanvas* ACanvas, const TRect& R, Integer AStep, Integer ACross,
                               bool AForward, bool ARaised, TColor ALightColor, TColor AShadowColor) {
  const bool AHorizontal = IsHorizontal();
  const Integer AStart = AHorizontal ? R.Left : R.Top;
  const Integer AEnd = AHorizontal ? R.Right : R.Bottom;
  const Integer ACrossPos = (AHorizontal ? R.Top : R.Left) + ACross;
  auto ADot = [&](Integer APos) {
    const Integer X = AHorizontal ? APos : ACrossPos, Y = AHorizontal ? ACrossPos : APos;
    // A dot is two 2x2 squares shifted diagonally by one pixel. The shadow square is painted
    // second and wins the shared pixel, so the light one shows as a rim at the upper left when
    // raised and at the lower right otherwise.
    FillPixel(ACanvas, ARaised ? X : X + 1, ARaised ? Y : Y + 1, 2, 2, ALightColor);
    FillPixel(ACanvas, ARaised ? X + 1 : X, ARaised ? Y + 1 : Y, 2, 2, AShadowColor);
  };
  if (AForward)
    for (Integer APos = AStart + AStep; APos + AStep <= AEnd; APos += AStep + 2)
      ADot(APos);
  else
    for (Integer APos = AEnd - 2 * AStep; APos >= AStart; APos -= AStep + 2)
      ADot(APos);
}

// ---------------------------------------------------------------------------------------------------
// TgxMediaPlayer8Style

std::span<const TgxHotZoneStyle::TColorProperty> TgxMediaPlayer8Style::Colors() {
  using C = TgxMediaPlayer8Style;
  // Static because the returned span does not own its entries and would dangle over a local array.
  static const TColorProperty kColors[] = {
      {u"ArrowColor", ColorField(&C::FArrowColor), clWindowText},
      {u"ArrowHighlightColor", ColorField(&C::FArrowHighlightColor), clWindow},
      {u"LightColor", ColorField(&C::FLightColor), clWindow},
      {u"ShadowColor", ColorField(&C::FShadowColor), clBtnShadow},
  };
  return kColors;
}

void TgxMediaPlayer8Style::PublishProperties(TPropertyTable& T) {
  PublishColors(T, Colors());
}

TRect TgxMediaPlayer8Style::CalculateHotZoneRect(const TRect& ABounds) {
  Inherited::CalculateHotZoneRect(ABounds);
  const Integer ASize = IsHorizontal() ? FHotZoneRect.Width() : FHotZoneRect.Height();
  // Shorter than 27 pixels leaves no room for the dots beside the arrow.
  const Integer AGap = std::max((ASize - 27) / 2, 0);
  // The 27 above is the 19-pixel arrow plate plus a 4-pixel margin at each end. For ASize 60 the
  // gap is 33 / 2 = 16: dots at 4 to 20, plate at 20 to 39, dots at 40 to 56. The odd pixel lost
  // in the division falls between the plate and the second dots.
  FLTPointsRect = PartRect(4, 4 + AGap, 0, kHotZoneThickness);
  FRBPointsRect = PartRect(ASize - AGap - 4, ASize - 4, 0, kHotZoneThickness);
  FArrowRect = PartRect(4 + AGap, 4 + AGap + 19, 0, kHotZoneThickness);
  return FHotZoneRect;
}

void TgxMediaPlayer8Style::DrawBackground(TgxCanvas* ACanvas, const TRect& R, bool APressed, bool) {
  // Filled first, so the corner pixels the outline leaves out show the splitter's own colour.
  ACanvas->FillRect(R, SplitterColor());
  const Integer ASize = IsHorizontal() ? R.Width() : R.Height();
  const Integer ALast = kHotZoneThickness - 1;
  // The outline with its corners cut in 2-pixel steps.
  DrawOutline(ACanvas, ASize, 0, 2, ALast - 1, 2, FShadowColor);
  // Four single pixels join the end lines to the long edges diagonally: the edges begin at offset
  // 2 and the end lines at row 2, so the pixel at (1, 1) bridges them.
  for (Integer AAlong : {1, ASize - 2})
    for (Integer AAcross : {1, ALast - 1})
      DrawAlong(ACanvas, AAlong, AAlong + 1, AAcross, FShadowColor);
  // The inner highlight: top and start side raised, bottom and end side pressed.
  DrawAlong(ACanvas, 2, ASize - 2, APressed ? ALast - 1 : 1, FLightColor);
  DrawAcross(ACanvas, APressed ? ASize - 2 : 1, 2, ALast - 1, FLightColor);
}

// The first dots run backward and the second forward, so both series are spaced from the arrow
// plate outward and look symmetrical. The plate is filled, framed and given its arrow in that
// order, each step painting over the last. Swapping the frame colours makes it look sunken, and a
// pressed zone ignores the highlight colour.
void TgxMediaPlayer8Style::DrawDecoration(TgxCanvas* ACanvas, bool APressed, bool AHighlighted) {
  DrawDots(ACanvas, FLTPointsRect, 3, 3, false, !APressed, FLightColor, FShadowColor);
  DrawDots(ACanvas, FRBPointsRect, 3, 3, true, !APressed, FLightColor, FShadowColor);
  ACanvas->FillRect(FArrowRect, SplitterColor());
  ACanvas->DrawComplexFrame(FArrowRect, APressed ? FShadowColor : FLightColor,
                            APressed ? FLightColor : FShadowColor);
  DrawArrow(ACanvas, FArrowRect, AHighlighted && !APressed ? FArrowHighlightColor : FArrowColor);
}

// ---------------------------------------------------------------------------------------------------
// TgxMediaPlayer9Style

std::span<const TgxHotZoneStyle::TColorProperty> TgxMediaPlayer9Style::Colors() {
  using C = TgxMediaPlayer9Style;
  static const TColorProperty kColors[] = {
      {u"ArrowColor", ColorField(&C::FArrowColor), clWindowText},
      {u"ArrowHighlightColor", ColorField(&C::FArrowHighlightColor), clBlue},
      {u"LightColor", ColorField(&C::FLightColor), clWindow},
      {u"BorderColor", ColorField(&C::FBorderColor), clBtnShadow},
      {u"ShadowStartColor", ColorField(&C::FShadowStartColor), TColor(0xF5E7CD)},
      {u"ShadowHighlightStartColor", ColorField(&C::FShadowHighlightStartColor), TColor(0xAFF5C3)},
  };
  return kColors;
}

void TgxMediaPlayer9Style::PublishProperties(TPropertyTable& T) {
  PublishColors(T, Colors());
}

TRect TgxMediaPlayer9Style::CalculateHotZoneRect(const TRect& ABounds) {
  Inherited::CalculateHotZoneRect(ABounds);
  // The arrow gets 14 pixels centred on the zone. For a length of 60 that is 23 to 37, and
  // DrawArrow finds its middle again at 30.
  const Integer AMiddle = (IsHorizontal() ? FHotZoneRect.Width() : FHotZoneRect.Height()) / 2;
  FArrowRect = PartRect(AMiddle - 7, AMiddle + 7, 0, kHotZoneThickness);
  return FHotZoneRect;
}

void TgxMediaPlayer9Style::DrawBackground(TgxCanvas* ACanvas, const TRect& R, bool APressed,
                                          bool AHighlighted) {
  const Integer ASize = IsHorizontal() ? R.Width() : R.Height();
  const Integer ALast = kHotZoneThickness - 1;
  // Starts one pixel in at each end; the outermost pixel rows are left unpainted by this style, so
  // what lies beneath shows there.
  ACanvas->FillRect(PartRect(1, ASize - 1, 0, kHotZoneThickness), FLightColor);
  const TColor AStart = AHighlighted ? FShadowHighlightStartColor : FShadowStartColor;
  // One line of the shading: its offset across the bar and the amount added to the start colour's
  // three channels.
  struct TShadowLine {
    Integer Offset, Step;
  };
  // The shading darkens toward the far edge when released and toward the near edge when pressed.
  // The frame must follow it: the light lines cover offsets 1 and 5, and the border covers offset
  // 6 except for one pixel at each end, which rounds the corners.
  const TShadowLine kReleased[] = {{4, 0}, {5, -30}, {6, -60}};
  const TShadowLine kPressed[] = {{1, -60}, {2, -30}, {3, 0}};
  for (const TShadowLine& L : APressed ? kPressed : kReleased)
    DrawAlong(ACanvas, 2, ASize - 2, L.Offset, IncColor(AStart, L.Step, L.Step, L.Step));
  // The frame: the ends and the long edges, each long edge a light line with a border line outside it.
  DrawOutline(ACanvas, ASize, 1, 1, ALast, 3, FBorderColor);
  DrawAlong(ACanvas, 2, ASize - 2, 1, FLightColor);
  DrawAlong(ACanvas, 2, ASize - 2, ALast - 1, FLightColor);
}

void TgxMediaPlayer9Style::DrawDecoration(TgxCanvas* ACanvas, bool APressed, bool AHighlighted) {
  DrawArrow(ACanvas, FArrowRect, AHighlighted && !APressed ? FArrowHighlightColor : FArrowColor);
}

// ---------------------------------------------------------------------------------------------------
// TgxXPTaskBarStyle

std::span<const TgxHotZoneStyle::TColorProperty> TgxXPTaskBarStyle::Colors() {
  using C = TgxXPTaskBarStyle;
  static const TColorProperty kColors[] = {
      {u"LightColor", ColorField(&C::FLightColor), clWindow},
      {u"ShadowColor", ColorField(&C::FShadowColor), clBtnShadow},
  };
  return kColors;
}

void TgxXPTaskBarStyle::PublishProperties(TPropertyTable& T) {
  PublishColors(T, Colors());
}

TRect TgxXPTaskBarStyle::CalculateHotZoneRect(const TRect& ABounds) {
  Inherited::CalculateHotZoneRect(ABounds);
  const Integer ASize = IsHorizontal() ? FHotZoneRect.Width() : FHotZoneRect.Height();
  const Integer AHalf = kHotZoneThickness / 2;
  // Two rows of dots, at offsets 1 and 4 across. DrawDots repeats every 6 pixels for a step of 4,
  // so starting the second rectangle 3 pixels later staggers the rows by half a period: 4, 10, 16
  // against 7, 13, 19.
  FLTPointsRect = PartRect(0, ASize, 1, AHalf);
  FRBPointsRect = PartRect(3, ASize, AHalf + 1, kHotZoneThickness);
  return FHotZoneRect;
}

void TgxXPTaskBarStyle::DrawBackground(TgxCanvas* ACanvas, const TRect& R, bool, bool) {
  // Owner() is tested first because a style may have none. Without native background or visual
  // styles the plain splitter colour is used.
  if (Owner() && Owner()->NativeBackground() && AreVisualStylesAvailable())
    gxDrawThemeParentBackground(Owner(), ACanvas, R);
  else
    ACanvas->FillRect(R, SplitterColor());
}

void TgxXPTaskBarStyle::DrawDecoration(TgxCanvas* ACanvas, bool APressed, bool) {
  DrawDots(ACanvas, FLTPointsRect, 4, 0, true, APressed, FLightColor, FShadowColor);
  DrawDots(ACanvas, FRBPointsRect, 4, 0, true, APressed, FLightColor, FShadowColor);
}

// ---------------------------------------------------------------------------------------------------
// TgxSimpleStyle

std::span<const TgxHotZoneStyle::TColorProperty> TgxSimpleStyle::Colors() {
  using C = TgxSimpleStyle;
  static const TColorProperty kColors[] = {
      {u"ArrowColor", ColorField(&C::FArrowColor), clWindowText},
      {u"ArrowHighlightColor", ColorField(&C::FArrowHighlightColor), clWindow},
      {u"LightColor", ColorField(&C::FLightColor), clWindow},
      {u"ShadowColor", ColorField(&C::FShadowColor), clBtnShadow},
      {u"DotsColor", ColorField(&C::FDotsColor), clHighlight},
      {u"DotsShadowColor", ColorField(&C::FDotsShadowColor), clWindow},
  };
  return kColors;
}

void TgxSimpleStyle::PublishProperties(TPropertyTable& T) {
  PublishColors(T, Colors());
}

TRect TgxSimpleStyle::CalculateHotZoneRect(const TRect& ABounds) {
  Inherited::CalculateHotZoneRect(ABounds);
  const Integer ASize = IsHorizontal() ? FHotZoneRect.Width() : FHotZoneRect.Height();
  // Each arrow gets seven pixels, the exact width of the chevron, set five pixels in from its end
  // of the zone.
  FLTArrowRect = PartRect(5, 12, 0, kHotZoneThickness);
  FRBArrowRect = PartRect(ASize - 12, ASize - 5, 0, kHotZoneThickness);
  return FHotZoneRect;
}

void TgxSimpleStyle::DrawBackground(TgxCanvas* ACanvas, const TRect& R, bool APressed, bool) {
  ACanvas->FrameRect(R, FShadowColor);
  // The bevel lies one pixel inside the shadow-coloured frame, so the two do not overwrite each
  // other.
  const TRect AInner = gxRectInflate(R, -1, -1);
  ACanvas->FillRect(AInner, SplitterColor());
  ACanvas->DrawComplexFrame(AInner, APressed ? FShadowColor : FLightColor,
                            APressed ? FLightColor : FShadowColor);
  const Integer ASize = IsHorizontal() ? R.Width() : R.Height();
  const Integer AMiddle = kHotZoneThickness / 2;
  // 32 is the length at which one pair at 15 and 16 has three free pixels to each arrow. A length
  // of 60 gives 28 / 3 + 1 = 10 pairs, the last at 42 and 43. Below 30 the count is zero or
  // negative and the loop does not run.
  const Integer APairs = (ASize - 32) / 3 + 1;
  for (Integer K = 0; K < APairs; ++K) {
    DrawAlong(ACanvas, 15 + 3 * K, 16 + 3 * K, AMiddle, APressed ? FDotsShadowColor : FDotsColor);
    DrawAlong(ACanvas, 16 + 3 * K, 17 + 3 * K, AMiddle + 1, APressed ? FDotsColor : FDotsShadowColor);
  }
}

// Both arrows point the same way, since DrawArrow takes the direction from the splitter and not
// from the rectangle.
void TgxSimpleStyle::DrawDecoration(TgxCanvas* ACanvas, bool APressed, bool AHighlighted) {
  const TColor AArrowColor = AHighlighted && !APressed ? FArrowHighlightColor : FArrowColor;
  DrawArrow(ACanvas, FLTArrowRect, AArrowColor);
  DrawArrow(ACanvas, FRBArrowRect, AArrowColor);
}
