/*
 * Sizes, hit-tests and draws tabs whose sides may slope or have cut corners, and defines a second
 * painter with its own softened outline and colour schemes. Outlines are worked out as if the tab
 * stood at the top and are then turned to its real side. The drawn frame line and the region used
 * for clipping and hit testing must describe the same shape, so a change to one needs a change to
 * the other. Painting starts with the main tab, then goes through the rows from the page outwards,
 * closing each row with a line on its page side.
 */
#include "ui/pagecontrol/gxPCPaintersSlanted.h"

#include <algorithm>

#include "platform/gdi/WinGDI.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"

namespace {

// Navigator button widths: left/top, bottom/right, go dialog, close.
const Integer SlantedPainterButtonWidthA[4] = {17, 17, 13, 16};

// By colour scheme: main border, border, main inner, hot border, inner 1, inner 2.
const TColor OneNoteColorsA[4][6] = {{clBtnShadow, clBtnShadow, 0xFFFFFF, 0x6A240A, clBtnFace, clBtnFace},
                                     {0x9C613B, 0x9A3500, 0xFFFFFF, 0x800000, 0xFFFFFF, 0xF1A675},
                                     {0x588060, 0x6B7760, 0xFFFFFF, 0x385D3F, 0xFFFFFF, 0x8CC2B0},
                                     {0x947C7C, 0x927476, 0xFFFFFF, 0x6F4B4B, 0xFFFFFF, 0xCEB9BA}};

// The line position a top-tab segment takes at each painting position (top, bottom, left, right).
const TgxPCLinePosition LinePositionConversionA[4][8] = {{lpL, lpLT, lpT, lpRT, lpR, lpRB, lpB, lpLB},
                                                         {lpL, lpLB, lpB, lpRB, lpR, lpRB, lpB, lpLB},
                                                         {lpB, lpLB, lpL, lpLT, lpT, lpRB, lpB, lpLB},
                                                         {lpB, lpRB, lpR, lpRT, lpT, lpRB, lpB, lpLB}};

// One pixel along each line position.
const TPoint LineDirectionA[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// The value raised by the percent in HSV, capped at 1.
TColor Light(TColor AColor, Integer APercent) {
  // ColorToRGB comes first because a system colour such as clBtnFace is an index and has no
  // components to convert. The value is multiplied, so black stays black; a value of 0.9 raised by
  // 20 percent gives 1.08 and is capped at 1.
  TkxHSV HSV;
  kxColorToHSV(ColorToRGB(AColor), HSV);
  HSV.V = std::min(1.0, HSV.V * (1.0 + APercent / 100.0));
  return kxHSVToColor(HSV);
}

// Moves the ends of the outline's segments by one pixel so that the polygon region holds the frame line
// (outer) or only what lies inside it (content).
void MoveSegmentEnds(std::vector<TPoint>& P, const std::vector<TgxPCLinePosition>& LP, bool AForContent) {
  // A GDI polygon region leaves out its right and bottom edges. The content shape therefore has to
  // pull in the left and top sides, while the outer shape has to push out the right and bottom
  // ones. The cases expect a clockwise outline: left side upwards, top to the right, right side
  // down, bottom to the left.
  auto Has = [&LP](TgxPCLinePosition A) { return std::find(LP.begin(), LP.end(), A) != LP.end(); };
  for (size_t I = 0; I < LP.size() && I + 1 < P.size(); ++I) {
    // The points are read back from P, so a corner shared by two segments is moved by both. For
    // content, a corner at (L, B+2-H) between lpL and lpLT goes to (L+1, B+1-H) and then to (L+1,
    // B+2-H), which puts it just inside the frame line.
    TPoint P1 = P[I], P2 = P[I + 1];
    if (AForContent) {
      switch (LP[I]) {
      case lpL:
        ++P1.X, ++P2.X;
        if (Has(lpLB)) ++P1.Y;
        if (Has(lpLT)) --P2.Y;
        break;
      case lpLT:
        Has(lpL) ? ++P1.Y : ++P1.X;
        Has(lpT) ? ++P2.X : ++P2.Y;
        break;
      case lpT:
        ++P1.Y, ++P2.Y;
        if (Has(lpLT)) --P1.X;
        if (Has(lpRT)) ++P2.X;
        break;
      case lpLB:
        Has(lpB) ? ++P1.X : --P1.Y;
        Has(lpL) ? --P2.Y : ++P2.X;
        break;
      default:
        break;
      }
    } else {
      switch (LP[I]) {
      case lpRT:
        Has(lpT) ? ++P1.X : --P1.Y;
        Has(lpR) ? --P2.Y : ++P2.X;
        break;
      case lpR:
        ++P1.X, ++P2.X;
        if (Has(lpRT)) ++P1.Y;
        if (Has(lpRB)) --P2.Y;
        break;
      case lpRB:
        Has(lpR) ? ++P1.Y : ++P1.X;
        Has(lpB) ? ++P2.X : ++P2.Y;
        break;
      case lpB:
        ++P1.Y, ++P2.Y;
        if (Has(lpRB)) --P1.X;
        if (Has(lpLB)) ++P2.X;
        break;
      default:
        break;
      }
    }
    P[I] = P1;
    P[I + 1] = P2;
  }
}

} // namespace

TgxPCOneNoteColors gxPCOneNoteColors() {
  // The scheme picks the row, so it must lie in 0 to 3, and the columns fill the record in order.
  // Row 0 holds system colours, which is why callers pass the values through ColorToRGB before
  // blending them.
  const TColor* C = OneNoteColorsA[GetOffice11Scheme()];
  return {C[0], C[1], C[2], C[3], C[4], C[5]};
}

// ---------------------------------------------------------------------------------------------------------
// TgxPCSlantedPainter: sizes

TgxTabSlantPositions TgxPCSlantedPainter::GetSlantedSides() {
  // Cut corners and rotated tabs yield an empty set, so spacing, row lines and underline treat
  // those tabs as straight-sided.
  TgxTabSlants* S = FViewInfo->Properties()->TabSlants();
  return S->Kind() == skSlant && !FViewInfo->ActuallyRotate() ? S->Positions() : TgxTabSlantPositions{};
}

Integer TgxPCSlantedPainter::InternalGetCutValue() {
  // The slope in GetTabFramePolyline climbs H - 1 pixels over H - 1 pixels, so a tab 20 high needs
  // 19 pixels of width for it. A cut corner takes the 6 pixels that the outline also uses.
  return FViewInfo->Properties()->TabSlants()->Kind() == skSlant ? CalculateTabNormalHeight() - 1 : 6;
}

Integer TgxPCSlantedPainter::GetCutSideOffset() {
  // Room the content must leave on a cut side: the whole width of the slope, or the scaled 6
  // pixels of a cut corner.
  return FViewInfo->Properties()->TabSlants()->Kind() == skSlant ? FCutValue : gxGetValueCurrentDPI(6);
}

Integer TgxPCSlantedPainter::GetGeometricalMinTabWidth() {
  // Rotated tabs are drawn without slopes, so the outline sets no lower limit for them.
  if (FViewInfo->ActuallyRotate()) return 0;
  TgxTabSlants* S = FViewInfo->Properties()->TabSlants();
  if (S->Positions().Empty()) return 8;
  const Integer N = S->Positions().Contains(spLeft) + S->Positions().Contains(spRight);
  // Keeps the two slopes from crossing. With FCutValue 19 and both sides slanted the result is 38
  // - 4 + 8 = 42; on a tab 20 high the top edge then still runs from L+19 to L+22.
  if (S->Kind() == skSlant) return FCutValue * N - 2 * N + 8;
  // A side that is not cut needs just the frame. With FCutValue 6, one cut corner and a frame
  // width of 1 this gives 6 + 1 + 4 = 11.
  return FCutValue * N + GetFrameWidth() * (2 - N) + 4;
}

Integer TgxPCSlantedPainter::CalculateTabNormalWidth(TgxTabViewInfo* ATabViewInfo) {
  return std::max(TgxPCStandardPainter::CalculateTabNormalWidth(ATabViewInfo),
                  GetMinTabNormalWidth(ATabViewInfo->VisibleIndex()));
}

Integer TgxPCSlantedPainter::GetTabNormalWidth(Integer ATabVisibleIndex) {
  // The outline's minimum is applied to the width handed out as well, so a smaller width from the
  // base painter cannot make the slopes meet.
  return std::max(TgxPCStandardPainter::GetTabNormalWidth(ATabVisibleIndex), GetGeometricalMinTabWidth());
}

Integer TgxPCSlantedPainter::GetTabNormalImageAreaWidth(Integer) {
  // The image width alone: the gap between image and text is counted with the text in
  // GetTabTextNormalWidth, and adding it here too would count it twice.
  return FViewInfo->GetTabImageSize().cx;
}

Integer TgxPCSlantedPainter::GetTabTextNormalWidth(Integer ATabVisibleIndex) {
  Integer Result = TgxPCStandardPainter::GetTabTextNormalWidth(ATabVisibleIndex);
  // On rotated tabs the gap is reserved as soon as the control has images, even for a tab that
  // shows none.
  if (IsTabHasImage(ATabVisibleIndex) ||
      (FViewInfo->Properties()->ImagesWrapper()->IsImagesAssigned() && FViewInfo->ActuallyRotate()))
    Result += GetImageTextDistance(ATabVisibleIndex);
  return Result;
}

TgxRotationAngle TgxPCSlantedPainter::TextAngle(Integer ATabVisibleIndex) {
  // An index of -1 stands for no particular tab and gives the control's general angle.
  return ATabVisibleIndex == -1 ? FViewInfo->InternalGetTextRotationAngle()
                                : TabViewInfo(ATabVisibleIndex)->GetRelativeTextRotationAngle();
}

Integer TgxPCSlantedPainter::GetTabNormalContentOffset(Integer ATabVisibleIndex) {
  // The sum is not affected by the swap of left and right that GetTabContentWOffset makes for text
  // turned by -90 degrees.
  const TgxPCWOffset O = GetTabContentWOffset(ATabVisibleIndex);
  return O.Left + O.Right;
}

Integer TgxPCSlantedPainter::InternalCalculateTabNormalHeight() {
  // One height serves the whole control, hence the index -1. The taller of caption and image wins:
  // with a frame width of 1 and no rotation, a caption of 13 needs 13 + 5 + 1 = 19 and an image of
  // 16 needs 16 + 4 + 1 = 21, so 21 is taken.
  const TRect T = GetDrawTextHOffset(-1);
  Integer Result = GetMaxTabCaptionHeight() + T.Top + T.Bottom;
  if (FViewInfo->Properties()->ImagesWrapper()->IsImagesAssigned()) {
    const TRect I = GetDrawImageOffset(-1);
    Result = std::max(Result, FViewInfo->GetTabImageSize().cy + I.Top + I.Bottom);
  }
  // Scaling covers the sum of content and offsets, and the touch adjustment works on the scaled
  // result, so the order of these two steps matters.
  Result = gxGetValueCurrentDPI(Result);
  kxAdjustToTouchableSize(Result);
  return Result;
}

TRect TgxPCSlantedPainter::GetDrawImageOffset(Integer) {
  const Integer F = GetFrameWidth();
  // The larger offset is on the tab's outer edge. F + 3 equals the depth of the band that
  // PaintTabStateMark fills there, so the two values belong together.
  if (!FViewInfo->ActuallyRotate()) return TRect(0, F + 3, 0, 1);
  TgxTabSlants* S = FViewInfo->Properties()->TabSlants();
  // Rotated tabs get the same offset on both edges, one pixel more when corners are cut.
  const Integer V = S->Kind() == skCutCorner && !S->Positions().Empty() ? F + 2 : F + 1;
  return TRect(0, V, 0, V);
}

TRect TgxPCSlantedPainter::GetDrawTextHOffset(Integer) {
  const Integer F = GetFrameWidth();
  // Text sits one pixel further from the outer edge than an image when the tab is not rotated.
  return FViewInfo->ActuallyRotate() ? TRect(0, F + 3, 0, F + 1) : TRect(0, F + 4, 0, 1);
}

TgxPCWOffset TgxPCSlantedPainter::GetTabContentWOffset(Integer ATabVisibleIndex) {
  TgxTabSlants* S = FViewInfo->Properties()->TabSlants();
  const Integer F = GetFrameWidth();
  TgxPCWOffset Result;
  if (!FViewInfo->ActuallyRotate()) {
    auto Side = [&](TgxTabSlantPosition P) {
      // FCutValue is passed on unscaled for a slope, whereas the fixed distances are scaled here
      // or in GetCutSideOffset.
      return S->Positions().Contains(P) ? GetCutSideOffset() : gxGetValueCurrentDPI(F + 2);
    };
    Result = {Side(spLeft), Side(spRight)};
  } else {
    const bool Cut = S->Kind() == skCutCorner && !S->Positions().Empty();
    // Which sides are cut makes no difference on a rotated tab; any cut corner adds one pixel to
    // the second offset. With a frame width of 1 the unscaled offsets are 2 and 6, or 2 and 7 with
    // cut corners.
    Result = {gxGetValueCurrentDPI(2), gxGetValueCurrentDPI(F + 5 + Cut)};
  }
  // Text turned by -90 degrees runs the other way, so the offset meant for its start has to move
  // to the opposite end.
  if (TextAngle(ATabVisibleIndex) == raMinus90) std::swap(Result.Left, Result.Right);
  return Result;
}

TgxPCDistance TgxPCSlantedPainter::GetTabsNormalDistance() {
  const TgxTabSlantPositions Sides = GetSlantedSides();
  const Integer N = Sides.Contains(spLeft) + Sides.Contains(spRight);
  // Negative distances make neighbours overlap, by half a slope per slanted side. With FCutValue
  // 19 and both sides slanted the division comes first: -(19 / 2) * 2 = -18. Straight tabs stand 1
  // pixel apart, and rows overlap by 3.
  TgxPCDistance Result{N > 0 ? -(FCutValue / 2) * N : 1, -3};
  // A rotated tab has no slanted sides here, so the swap leaves a width distance of -3 and a
  // height distance of 1.
  if (FViewInfo->ActuallyRotate()) std::swap(Result.dw, Result.dh);
  return Result;
}

TRect TgxPCSlantedPainter::GetTabsRectOffset() {
  const TgxTabSlantPositions Sides = GetSlantedSides();
  const Integer L = Sides.Contains(spLeft), R = Sides.Contains(spRight);
  // Reserves one pixel at each slanted end. On the left or right of the control a row starts at
  // the bottom, so the left slant goes into the bottom offset and the right slant into the top
  // one.
  return gxPCIsSidePosition(FViewInfo->Properties()->TabPosition()) ? TRect(0, R, 0, L) : TRect(L, 0, R, 0);
}

TRect TgxPCSlantedPainter::GetTabsContainerOffsets() {
  if (!FViewInfo->Properties()->IsTabsContainer()) return TRect();
  const TgxTabSlantPositions Sides = GetSlantedSides();
  // With tabs at the top, this and GetTabsRectOffset add up to 2 pixels at either end: 1 + 1 on a
  // slanted side, 2 + 0 on a straight one.
  return TRect(Sides.Contains(spLeft) ? 1 : 2, 2, Sides.Contains(spRight) ? 1 : 2, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Colours

TColor TgxPCSlantedPainter::GetTabBodyColor(Integer ATabVisibleIndex) {
  // Highlighting outranks the tab's own colour, and the own colour outranks the control's. The
  // result may be a system colour, so it has to go through ColorToRGB before it is blended.
  if (TabViewInfo(ATabVisibleIndex)->IsHighlighted()) return clHighlight;
  const TColor C = GetTabColor(ATabVisibleIndex);
  if (C != clDefault) return C;
  return FViewInfo->Properties()->IsTabsContainer() ? clBtnFace : FViewInfo->GetColor();
}

TColor TgxPCSlantedPainter::GetClientColor() {
  const Integer Main = FViewInfo->MainTabVisibleIndex();
  // In a container the page takes the main tab's colour so that the two look joined. Without a
  // valid main tab the base painter's colour stands.
  if (!FViewInfo->Properties()->IsTabsContainer() || !FViewInfo->IsTabVisibleIndexValid(Main))
    return TgxPCStandardPainter::GetClientColor();
  const TColor C = GetTabColor(Main);
  return C == clDefault ? clBtnFace : C;
}

TRect TgxPCSlantedPainter::GetPageClientRectOffset() {
  TRect Result = TgxPCStandardPainter::GetPageClientRectOffset();
  if (!FViewInfo->IsTabsVisible()) return Result;
  // These two pixels on the tab side have counterparts in GetFillClientRect and DoPaintPageFrame;
  // change the three together.
  if (FViewInfo->Properties()->IsTabsContainer()) Result.Top += 2;
  if (!NeedShowFrame()) {
    // Without a page frame one pixel is still kept between tabs and page, and another on the
    // opposite side when tabs stand there too.
    Result.Top += 1;
    if (FViewInfo->IsTabsOnBothSides()) Result.Bottom += 1;
  }
  return Result;
}

TRect TgxPCSlantedPainter::GetFillClientRect() {
  const TRect R = TgxPCStandardPainter::GetFillClientRect();
  if (!FViewInfo->Properties()->IsTabsContainer()) return R;
  // The rectangle is described as for tabs at the top, and GetExtendedRect applies it to the side
  // the tabs are really on.
  return GetExtendedRect(R, TRect(0, -2, 0, 0), FViewInfo->Properties()->TabPosition());
}

void TgxPCSlantedPainter::GetBackgroundGradientColors(Integer ATabVisibleIndex, TColor& AColor1,
                                                      TColor& AColor2) {
  // Both colours derive from the tab's body colour, so highlighted and individually coloured tabs
  // keep their hue. A hot tab fades from a lighter shade to the plain body colour; the others fade
  // from a slightly lighter shade to a darker one.
  const TColor Body = GetTabBodyColor(ATabVisibleIndex);
  if (TabViewInfo(ATabVisibleIndex)->IsHotTrack()) {
    AColor1 = Light(Body, 20);
    AColor2 = Body;
  } else {
    AColor1 = Light(Body, 13);
    AColor2 = kxGetDarkerColor(ColorToRGB(Body), 90);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Outline

void TgxPCSlantedPainter::GetTopFrame(const TRect& ARect, TgxTabPosition APosition, Integer& L, Integer& B,
                                      Integer& W, Integer& H) {
  // Width and height are exchanged for side tabs while the anchor stays at the real left and
  // bottom. A left tab 20 wide and 80 high gives W = 80 and H = 20, so points built from these
  // values may lie outside ARect until they are turned.
  L = ARect.Left;
  B = ARect.Bottom;
  W = gxPCIsSidePosition(APosition) ? ARect.Height() : ARect.Width();
  H = gxPCIsSidePosition(APosition) ? ARect.Width() : ARect.Height();
}

void TgxPCSlantedPainter::GetTabFramePolyline(const TRect& ARect, std::vector<TPoint>& APoints,
                                              std::vector<TgxPCLinePosition>& ALinePositions) {
  // Runs from the page end of the left side, over the top, to the page end of the right side. Each
  // segment between two points gets one line position, so there is one point more than positions;
  // MoveSegmentEnds depends on this pairing.
  TgxTabSlants* S = FViewInfo->Properties()->TabSlants();
  Integer L, B, W, H;
  GetTopFrame(ARect, FViewInfo->Properties()->TabPosition(), L, B, W, H);
  const bool Rotated = FViewInfo->ActuallyRotate();
  // Per side: a slant, a cut corner, a straight side or the 2-pixel corner.
  auto Shape = [&](TgxTabSlantPosition P) {
    // With cut corners on one side only, the other side becomes square. A tab 80 wide and 20 high
    // with just the left corner cut gives (L, B-1), (L, B-14), (L+6, B-20), (L+79, B-20), (L+79,
    // B-1). A slant on a rotated tab falls back to the 2-pixel corner.
    if (S->Positions().Contains(P))
      return S->Kind() == skSlant && !Rotated ? 0 : S->Kind() == skCutCorner ? 1 : 3;
    return S->Kind() == skCutCorner && !S->Positions().Empty() ? 2 : 3;
  };
  APoints = {{L, B - 1}};
  switch (Shape(spLeft)) {
  case 0:
    // A true 45-degree slope: at a height of 20 it goes from (L, B-1) to (L+19, B-20).
    APoints.push_back({L + H - 1, B - H});
    ALinePositions = {lpLT};
    break;
  case 1:
    APoints.insert(APoints.end(), {{L, B + 6 - H}, {L + 6, B - H}});
    ALinePositions = {lpL, lpLT};
    break;
  case 2:
    APoints.push_back({L, B - H});
    ALinePositions = {lpL};
    break;
  default:
    APoints.insert(APoints.end(), {{L, B + 2 - H}, {L + 2, B - H}});
    ALinePositions = {lpL, lpLT};
  }
  switch (Shape(spRight)) {
  case 0:
    // Mirrors the left slope, so the top edge ends at L+W-H. GetGeometricalMinTabWidth keeps the
    // tab wide enough for this point to stay right of the left slope's end.
    APoints.insert(APoints.end(), {{L + W - H, B - H}, {L + W - 1, B - 1}});
    ALinePositions.insert(ALinePositions.end(), {lpT, lpRT});
    break;
  case 1:
    APoints.insert(APoints.end(), {{L + W - 7, B - H}, {L + W - 1, B + 6 - H}, {L + W - 1, B - 1}});
    ALinePositions.insert(ALinePositions.end(), {lpT, lpRT, lpR});
    break;
  case 2:
    APoints.insert(APoints.end(), {{L + W - 1, B - H}, {L + W - 1, B - 1}});
    ALinePositions.insert(ALinePositions.end(), {lpT, lpR});
    break;
  default:
    APoints.insert(APoints.end(), {{L + W - 3, B - H}, {L + W - 1, B + 2 - H}, {L + W - 1, B - 1}});
    ALinePositions.insert(ALinePositions.end(), {lpT, lpRT, lpR});
  }
}

TgxRegion* TgxPCSlantedPainter::PolygonRegion(const std::vector<TPoint>& APoints) {
  // Returns a new region that the caller has to dispose of or pass on. Its right and bottom edges
  // are not part of it, which the callers allow for when they place the points.
  std::vector<POINT> Points;
  for (const TPoint& P : APoints)
    Points.push_back({P.X, P.Y});
  return New<TgxRegion>(CreatePolygonRgn(Points.data(), static_cast<int>(Points.size()), WINDING));
}

TgxRegion* TgxPCSlantedPainter::InternalGetTabClipRegion(TgxCanvas*, Integer ATabVisibleIndex,
                                                         bool AForContent) {
  // Builds the region from the polyline PaintTabFrame draws, turned to the painting position. With
  // AForContent it holds the inside without the frame line, otherwise the frame line as well.
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TRect R = Tab->GetFullRect();
  const TgxTabPosition Position = Tab->GetPaintingPosition();
  std::vector<TPoint> P;
  std::vector<TgxPCLinePosition> LP;
  GetTabFramePolyline(R, P, LP);
  RotatePolyline(R, P, Position);
  // Turning to the bottom or right makes the outline run counter-clockwise. Reversing points and
  // positions together restores the clockwise order that LineDirectionA and MoveSegmentEnds
  // expect, and keeps each position with its segment.
  if (!gxPCIsTopOrLeftPosition(Position)) {
    std::reverse(P.begin(), P.end());
    std::reverse(LP.begin(), LP.end());
  }
  for (TgxPCLinePosition& L : LP)
    L = LinePositionConversionA[Position][L];
  // Carries the last segment one pixel further in its own direction, so that the region does not
  // stop short of the outline's end. On a top tab with a straight right side, (L+W-1, B-1) becomes
  // (L+W-1, B).
  const TPoint D = LineDirectionA[LP.back()];
  P.back() = TPoint(P.back().X + D.X, P.back().Y + D.Y);
  // A slope that opens the outline of a left tab runs up and to the left, so its start is drawn
  // back one pixel down and to the right.
  if (Position == tpLeft && LP.front() == lpLB) P.front() = TPoint(P.front().X + 1, P.front().Y + 1);
  MoveSegmentEnds(P, LP, AForContent);
  return PolygonRegion(P);
}

TRect TgxPCSlantedPainter::GetTabUnderlineRect(Integer ATabVisibleIndex) {
  // A strip one pixel thick just outside the visible rectangle on the page side. For a top tab
  // whose visible rectangle ends at 20 it covers row 20, where the line between tabs and page
  // runs.
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TRect V = Tab->GetVisibleRect();
  switch (Tab->GetPaintingPosition()) {
  case tpBottom:
    return TRect(V.Left, V.Top - 1, V.Right, V.Top);
  case tpLeft:
    return TRect(V.Right, V.Top, V.Right + 1, V.Bottom);
  case tpRight:
    return TRect(V.Left - 1, V.Top, V.Left, V.Bottom);
  default:
    return TRect(V.Left, V.Bottom, V.Right, V.Bottom + 1);
  }
}

TgxRegion* TgxPCSlantedPainter::GetTabClipRgn(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxRegion* Result = InternalGetTabClipRegion(ACanvas, ATabVisibleIndex, false);
  // The underline lies outside the visible rectangle, so it has to be added after the intersection
  // or it would be cut away again. The caller owns the returned region.
  Result->Combine(TabViewInfo(ATabVisibleIndex)->GetVisibleRect(), roIntersect);
  if (TabViewInfo(ATabVisibleIndex)->IsMainTab())
    Result->Combine(GetTabUnderlineRect(ATabVisibleIndex), roAdd);
  return Result;
}

bool TgxPCSlantedPainter::PtInTab(Integer ATabVisibleIndex, Integer X, Integer Y) {
  auto Holds = [&](Integer I) {
    // No canvas is at hand during hit testing. Both region builders here ignore that argument; an
    // override that used it would have to cope with null.
    TgxRegion* R = GetTabClipRgn(nullptr, I);
    const bool Result = R->PtInRegion(X, Y);
    R->Free();
    return Result;
  };
  if (!Holds(ATabVisibleIndex)) return false;
  const Integer Next = ATabVisibleIndex + 1;
  // Neighbouring slopes overlap. When the next tab is the main tab it lies on top, so a point that
  // both hold belongs to it and not to this tab.
  return !(FViewInfo->IsTabVisibleIndexValid(Next) && TabViewInfo(Next)->IsMainTab() && Holds(Next));
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

void TgxPCSlantedPainter::DrawBackground(TgxCanvas* ACanvas, const TRect& ARect, Integer ATabVisibleIndex,
                                         bool AHorizontalGradient, bool AInverseGradient) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const bool Lit = Tab->IsMainTab() && Tab->IsHotTrack() && CanLightMainTab();
  // The main tab is filled flat so that it blends with the page, unless it is hot and may be lit.
  if (Tab->IsMainTab() && !Lit) {
    ACanvas->FillRect(ARect, GetTabBodyColor(ATabVisibleIndex));
    return;
  }
  // Without the gradient option both colours stay equal, so the gradient call below produces a
  // plain fill.
  TColor C1 = GetTabBodyColor(ATabVisibleIndex), C2 = C1;
  if (FViewInfo->Properties()->Options().Contains(pcoGradient))
    GetBackgroundGradientColors(ATabVisibleIndex, C1, C2);
  // The callers here ask for an inverse gradient on bottom and right tabs, so for a lit main tab
  // the two swaps cancel out and the lighter colour stays at the top or left.
  if (Lit && !gxPCIsTopOrLeftPosition(Tab->GetPaintingPosition())) std::swap(C1, C2);
  if (AInverseGradient) std::swap(C1, C2);
  FillGradientRect(ACanvas->Handle(), ARect, C1, C2, AHorizontalGradient);
}

void TgxPCSlantedPainter::DrawTabContentBackground(TgxCanvas* ACanvas, const TRect& ABounds, TColor,
                                                   Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TgxTabPosition P = Tab->GetPaintingPosition();
  // The clip is narrowed to ABounds while the gradient still spans the full tab. The repainted
  // part then matches the shades PaintTabShape laid down around it, which a gradient stretched
  // over ABounds alone would not.
  ACanvas->SaveClipRegion();
  ACanvas->IntersectClipRect(ABounds);
  // The gradient runs from the tab's outer edge towards the page, whichever side the tabs are on.
  DrawBackground(ACanvas, Tab->GetFullRect(), ATabVisibleIndex, gxPCIsSidePosition(P),
                 !gxPCIsTopOrLeftPosition(P));
  ACanvas->RestoreClipRegion();
}

void TgxPCSlantedPainter::PaintTabFrame(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  std::vector<TPoint> P;
  std::vector<TgxPCLinePosition> LP;
  // Takes the outline from the same method as the clip region, so line and region keep in step.
  // The line positions are needed by the region alone.
  GetTabFramePolyline(Tab->GetFullRect(), P, LP);
  DirectionalPolyline(ACanvas, Tab->GetFullRect(), P, Tab->GetPaintingPosition(), GetFrameColor());
}

void TgxPCSlantedPainter::PaintTabStateMark(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  if (!Tab->IsHotTrack() && !Tab->IsMainTab()) return;
  const TRect R = Tab->GetFullRect();
  // The band is measured from the tab's outer edge and so includes the frame line, which the
  // content clip of PaintTabShape protects. With a frame width of 1 it is 4 pixels deep, of which
  // 3 show.
  const Integer D = GetFrameWidth() + 3;
  TRect Mark = R;
  switch (Tab->GetPaintingPosition()) {
  case tpBottom:
    Mark.Top = R.Bottom - D;
    break;
  case tpLeft:
    Mark.Right = R.Left + D;
    break;
  case tpRight:
    Mark.Left = R.Right - D;
    break;
  default:
    Mark.Bottom = R.Top + D;
  }
  ACanvas->FillRect(Mark, clHighlight);
  // Keeps the background, painted next, from covering the mark. PaintTabShape restores the clip
  // afterwards.
  ACanvas->ExcludeClipRect(Mark);
}

void TgxPCSlantedPainter::DrawTabUnderline(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  // Covers the line between tab and page with the body colour, so the main tab opens into the
  // page.
  ACanvas->FillRect(GetTabUnderlineRect(ATabVisibleIndex), GetTabBodyColor(ATabVisibleIndex));
  const TRect R = Tab->GetFullRect();
  Integer L, B, W, H;
  GetTopFrame(R, Tab->GetPaintingPosition(), L, B, W, H);
  const TgxTabSlantPositions Sides = GetSlantedSides();
  auto Dot = [&](TPoint P) {
    RotatePoint(R, P, Tab->GetPaintingPosition());
    ACanvas->FillRect(TRect(P.X, P.Y, P.X + 1, P.Y + 1), GetFrameColor());
  };
  // A straight side carries on through the strip as one frame-coloured pixel at its end; without
  // it the frame would have a gap there. For a tab 80 wide the pixels are at L and L+79.
  if (!Sides.Contains(spLeft)) Dot(TPoint(L, B));
  if (!Sides.Contains(spRight)) Dot(TPoint(L + W - 1, B));
}

void TgxPCSlantedPainter::PaintTabShape(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  // The order matters: the frame is drawn under the wider clip, then the clip shrinks to the
  // content so that mark and background cannot touch it. The underline lies outside the content
  // region, so it has to wait until the clip is restored.
  ACanvas->SaveClipRegion();
  PaintTabFrame(ACanvas, ATabVisibleIndex);
  ACanvas->SetClipRegion(InternalGetTabClipRegion(ACanvas, ATabVisibleIndex, true), roIntersect);
  PaintTabStateMark(ACanvas, ATabVisibleIndex);
  DrawBackground(ACanvas, Tab->GetFullRect(), ATabVisibleIndex,
                 gxPCIsSidePosition(Tab->GetPaintingPosition()),
                 !gxPCIsTopOrLeftPosition(Tab->GetPaintingPosition()));
  ACanvas->RestoreClipRegion();
  if (Tab->IsMainTab()) DrawTabUnderline(ACanvas, ATabVisibleIndex);
}

void TgxPCSlantedPainter::DrawFocusRect(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  // A tab without visible text shows no focus rectangle.
  if (Tab->TextRect().IsEmpty()) return;
  TRect R = Tab->GetAbsolutePartRect(Tab->TextRect());
  switch (Tab->GetRelativeTextRotationAngle()) {
  case ra0:
    // Leaves 3 pixels along the text and 2 across it; for text turned by 90 degrees either way the
    // two values change places.
    R = gxRectInflate(R, 3, 2);
    break;
  case raPlus90:
  case raMinus90:
    R = gxRectInflate(R, 2, 3);
    break;
  default:
    break;
  }
  ACanvas->Brush()->SetColor(GetTabBodyColor(ATabVisibleIndex));
  InternalDrawFocusRect(ACanvas, ATabVisibleIndex, R);
}

void TgxPCSlantedPainter::PaintTabsRegion(TgxCanvas* ACanvas) {
  // The main tab first, so that it lies over the neighbours it overlaps.
  const Integer First = FViewInfo->FirstTabVisibleIndex(), Last = FViewInfo->LastTabVisibleIndex();
  const Integer Main = FViewInfo->MainTabVisibleIndex();
  if (Main >= First && Main <= Last && FViewInfo->IsTabVisibleIndexValid(Main)) PaintTab(ACanvas, Main);
  // Rows 0 to Before - 1 belong to the top or left part, the rest to the opposite one. With 3 rows
  // and Before = 2 the painting order is 1, 0, 2, and rows 1 and 2 count as nearest to the page.
  const Integer Before = FViewInfo->TopOrLeftPartRowCount();
  auto PaintRow = [&](Integer ARow, bool ANearestPage) {
    TRect Row;
    TgxTabPosition Position = FViewInfo->Properties()->TabPosition();
    for (Integer I = First; I <= Last; ++I) {
      // Tabs of other rows are skipped. The main tab is not painted again but still counts towards
      // the row's extent, so the line spans it; a row without valid tabs gets no line.
      if (!FViewInfo->IsTabVisibleIndexValid(I) || TabViewInfo(I)->VisibleRow() != ARow) continue;
      if (I != Main) PaintTab(ACanvas, I);
      Row =
          Row.IsEmpty() ? TabViewInfo(I)->GetNormalRect() : gxRectUnion(Row, TabViewInfo(I)->GetNormalRect());
      Position = TabViewInfo(I)->GetPaintingPosition();
    }
    if (!Row.IsEmpty()) PaintRowLine(ACanvas, Row, Position, ANearestPage);
  };
  // Outer rows first would cover the inner ones' lines: each part is painted from the page outwards.
  for (Integer R = Before - 1; R >= 0; --R)
    PaintRow(R, R == Before - 1);
  for (Integer R = Before; R < FViewInfo->RowCount(); ++R)
    PaintRow(R, R == Before);
}

void TgxPCSlantedPainter::PaintRowLine(TgxCanvas* ACanvas, const TRect& ARow, TgxTabPosition APosition,
                                       bool ANearestPage) {
  // The line along the row's page side, reaching the control's edge on a slanted side (on both sides
  // next to the page).
  const TgxTabSlantPositions Sides = GetSlantedSides();
  const TRect Bounds = FViewInfo->GetControlBounds();
  // On the left and right a row starts at the bottom, so there ToStart extends the line downwards
  // and ToEnd upwards. For a top row from 10 to 200 ending at 20, in a control from 0 to 300, with
  // the left side slanted and the row not next to the page, the line goes from 0 to 200 in row 20.
  const bool ToStart = ANearestPage || Sides.Contains(spLeft),
             ToEnd = ANearestPage || Sides.Contains(spRight);
  TRect Line;
  switch (APosition) {
  case tpBottom:
    Line =
        TRect(ToStart ? Bounds.Left : ARow.Left, ARow.Top - 1, ToEnd ? Bounds.Right : ARow.Right, ARow.Top);
    break;
  case tpLeft:
    Line = TRect(ARow.Right, ToEnd ? Bounds.Top : ARow.Top, ARow.Right + 1,
                 ToStart ? Bounds.Bottom : ARow.Bottom);
    break;
  case tpRight:
    Line =
        TRect(ARow.Left - 1, ToEnd ? Bounds.Top : ARow.Top, ARow.Left, ToStart ? Bounds.Bottom : ARow.Bottom);
    break;
  default:
    Line = TRect(ToStart ? Bounds.Left : ARow.Left, ARow.Bottom, ToEnd ? Bounds.Right : ARow.Right,
                 ARow.Bottom + 1);
  }
  ACanvas->FillRect(Line, GetFrameColor());
  // Rows further out are painted later and overlap this one, so the line is taken out of the clip
  // to keep them off it.
  ACanvas->ExcludeClipRect(Line);
}

void TgxPCSlantedPainter::DoPaintPageFrame(TgxCanvas* ACanvas) {
  // The frame line lies just outside the client rectangle and so does not cover page content.
  TRect R = gxRectInflate(GetPageClientRect(), 1);
  if (FViewInfo->Properties()->IsTabsContainer())
    R = GetExtendedRect(R, TRect(0, 2, 0, 0), FViewInfo->Properties()->TabPosition());
  ACanvas->FrameRect(R, GetFrameColor());
}

// ---------------------------------------------------------------------------------------------------------
// Navigator buttons

Integer TgxPCSlantedPainter::DoGetButtonHeight() {
  return gxGetValueCurrentDPI(17);
}

Integer TgxPCSlantedPainter::DoGetButtonWidth(TgxPCNavigatorButton AButton) {
  // The button's value indexes the table directly, so a new kind of button needs its own entry
  // there.
  return gxGetValueCurrentDPI(SlantedPainterButtonWidthA[AButton]);
}

TSize TgxPCSlantedPainter::DoGetCloseButtonSize() {
  return TSize(gxGetValueCurrentDPI(14), gxGetValueCurrentDPI(15));
}

Integer TgxPCSlantedPainter::GetButtonsDistance(TgxPCNavigatorButton AButton1,
                                                TgxPCNavigatorButton AButton2) {
  return AButton1 == nbClose || AButton2 == nbClose ? 3 : 1;
}

Integer TgxPCSlantedPainter::GetButtonsRegionHOffset() {
  return FViewInfo->Properties()->IsTabsContainer() ? 2 : 1;
}

void TgxPCSlantedPainter::CalculateButtonContentParameters(
    TgxPCNavigatorButton AButton, TgxPCNavigatorButtonState AState,
    TgxPCNavigatorButtonContentParameters& AParameters) {
  // The base call has to come first, since the two fields below replace what it set. A disabled
  // button still looks grey through GetButtonContentColor, although Enabled is set here.
  TgxPCStandardPainter::CalculateButtonContentParameters(AButton, AState, AParameters);
  AParameters.Enabled = true;
  AParameters.LiteStyle = AButton == nbClose;
}

TColor TgxPCSlantedPainter::GetButtonColor(TgxPCNavigatorButtonState AState) {
  if (AState == nbsHotTrack) return kxGetMiddleRGB(clBtnFace, clWhite, 35);
  if (AState == nbsPressed) return kxGetMiddleRGB(clBtnFace, clBlack, 90);
  return clBtnFace;
}

TColor TgxPCSlantedPainter::GetButtonContentColor(TgxPCNavigatorButtonState AState) {
  // Tested first, so in a disabled control the buttons are grey whatever state they are in.
  if (AState == nbsDisabled || !FViewInfo->IsEnabled()) return clBtnShadow;
  if (AState == nbsPressed) return kxGetMiddleRGB(FViewInfo->GetColor(), clWhite, 10);
  return clBtnText;
}

void TgxPCSlantedPainter::PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect,
                                           TgxPCNavigatorButtonState AState) {
  ACanvas->FrameRect(ARect, AState == nbsPressed || AState == nbsHotTrack ? clBlack : clBtnShadow);
  // The caller's rectangle shrinks by the frame, so whatever it paints next stays inside the line.
  ARect = gxRectInflate(ARect, -1);
}

// ---------------------------------------------------------------------------------------------------------
// TgxPCOneNotePainter

TColor TgxPCOneNotePainter::GetFrameColor() {
  // The inherited row line, page frame and underline ask for this colour, so they follow the
  // colour scheme without being overridden for it.
  return gxPCOneNoteColors().MainTabBorder;
}

TgxPCWOffset TgxPCOneNotePainter::GetTabContentWOffset(Integer ATabVisibleIndex) {
  // The slope is on the left whatever the slant settings say, so that side keeps clear of the
  // whole cut and the right needs a small margin. The two change places for text turned by -90
  // degrees.
  TgxPCWOffset Result{FCutValue, gxGetValueCurrentDPI(4)};
  if (TextAngle(ATabVisibleIndex) == raMinus90) std::swap(Result.Left, Result.Right);
  return Result;
}

TRect TgxPCOneNotePainter::GetTabsRectOffset() {
  return gxPCIsSidePosition(FViewInfo->Properties()->TabPosition()) ? TRect(0, 4, 0, 4) : TRect(4, 0, 4, 0);
}

TRect TgxPCOneNotePainter::GetTabsContainerOffsets() {
  return FViewInfo->Properties()->IsTabsContainer() ? TRect(0, 2, 0, 0) : TRect();
}

TColor TgxPCOneNotePainter::ColorUnder(const TRect& ARect, TgxTabPosition APosition, TPoint APoint) {
  // APoint is given as for a tab at the top and is turned before the lookup. The result is the
  // body colour of the tab found there, or the control's colour where there is none; it is not
  // read from the canvas.
  RotatePoint(ARect, APoint, APosition);
  const Integer I = FViewInfo->VisibleIndexOfTabAt(APoint.X, APoint.Y);
  return ColorToRGB(I != -1 ? GetTabBodyColor(I) : FViewInfo->GetColor());
}

void TgxPCOneNotePainter::PaintTabFrame(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TgxPCOneNoteColors Scheme = gxPCOneNoteColors();
  const TColor Body = ColorToRGB(GetTabBodyColor(ATabVisibleIndex));
  TColor Border, Inner1, Inner2;
  // Hot tracking is tested before the main tab, so a hot main tab gets the hot border too. Border
  // and both inner lines then share one colour and look like a single thicker frame.
  if (Tab->IsHotTrack())
    Border = Inner1 = Inner2 = Scheme.TabHotBorder;
  else if (Tab->IsMainTab()) {
    Border = Scheme.MainTabBorder;
    Inner1 = kxGetMiddleRGB(clWhite, Body, 60);
    Inner2 = kxGetMiddleRGB(Inner1, Body, 70);
  } else {
    Border = Scheme.TabBorder;
    const TColor Inner = ColorToRGB(Scheme.TabInnerBorder2);
    Inner1 = kxGetMiddleRGB(kxGetMiddleRGB(clWhite, Inner, 50), Body, 50);
    Inner2 = kxGetMiddleRGB(Inner, Body, 50);
  }
  Border = ColorToRGB(Border);
  const TRect R = Tab->GetFullRect();
  const TgxTabPosition Position = Tab->GetPaintingPosition();
  Integer L, B, W, H;
  GetTopFrame(R, Position, L, B, W, H);
  auto Line = [&](const std::vector<TPoint>& APoints, TColor AColor) {
    DirectionalPolyline(ACanvas, R, APoints, Position, AColor);
  };
  // Softens the foot of the slope by mixing the border with whatever colour lies to its left.
  Line({{L, B - 1}}, kxGetMiddleRGB(Border, ColorUnder(R, Position, TPoint(L - 1, B - 1)), 25));
  // With a height of 20 the slope goes 45 degrees from (L+1, B-1) to (L+17, B-17), flattens to
  // (L+22, B-20), and the top ends in a 2-pixel corner. InternalGetTabClipRegion holds its own
  // points for this shape and must be changed with it.
  Line({{L + 1, B - 1},
        {L + H - 3, B - H + 3},
        {L + H + 2, B - H},
        {L + W - 3, B - H},
        {L + W - 1, B - H + 2},
        {L + W - 1, B - 1}},
       Border);
  // Replaces a pixel of the border just drawn, so it has to come after that line.
  Line({{L + H + 2, B - H}}, kxGetMiddleRGB(Border, ColorUnder(R, Position, TPoint(L + H + 1, B - H)), 60));
  // The first inner colour follows the slope and the top one pixel inside the border; the second
  // takes the right corner and side.
  Line({{L + 2, B - 1}, {L + H - 3, B - H + 4}, {L + H + 2, B - H + 1}, {L + W - 4, B - H + 1}}, Inner1);
  Line({{L + W - 3, B - H + 1}, {L + W - 2, B - H + 2}, {L + W - 2, B - 1}}, Inner2);
}

TgxRegion* TgxPCOneNotePainter::InternalGetTabClipRegion(TgxCanvas*, Integer ATabVisibleIndex,
                                                         bool AForContent) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TgxTabPosition Position = Tab->GetPaintingPosition();
  TRect R = Tab->GetFullRect();
  std::vector<TPoint> P;
  Integer L, B, W, H;
  // The edges a region leaves out are its right and bottom, which are different sides of the tab
  // in each position. The rectangle and some points are therefore corrected per position instead
  // of turning one shape for all four.
  if (AForContent) {
    switch (Position) {
    case tpTop:
      R.Top += 1, R.Bottom += 1;
      break;
    case tpBottom:
      R.Left += 1;
      break;
    case tpLeft:
      R.Top += 1, R.Left += 1, R.Right += 1;
      break;
    default:
      R.Top += 1;
    }
    // For a top tab 20 high ending at 100, B is now 101 and H still 20, so the region starts at
    // row 82, below the border in row 80 and the inner line in row 81.
    GetTopFrame(R, Position, L, B, W, H);
    P = {{L + 2, B - 1},
         {L + H - 2, B - H + 3},
         {L + H + 2, B - H + 1},
         {L + W - 2, B - H + 1},
         {L + W - 2, B - 1}};
    if (Position == tpBottom) P[1] = TPoint(L + H - 3, B - H + 4);
    if (Position == tpRight) {
      P[1] = TPoint(L + H - 1, B - H + 3);
      P[2] = TPoint(L + H + 3, B - H + 1);
    }
  } else {
    // The offsets below count from a rectangle one pixel larger all round. For a top tab 80 wide
    // the right edge falls on the tab's own L+80, which the region leaves out, so the border at
    // L+79 stays in.
    R = gxRectInflate(R, 1);
    GetTopFrame(R, Position, L, B, W, H);
    if (Position == tpRight)
      P = {{L - 1, B - 1},     {L - 1, B - 3},     {L + 2, B - 3},         {L + H - 2, B - H + 2},
           {L + H + 2, B - H}, {L + W - 4, B - H}, {L + W - 1, B - H + 3}, {L + W - 1, B - 1}};
    else {
      P = {{L, B - 2},         {L + 1, B - 2},         {L + H - 3, B - H + 3}, {L + H + 2, B - H},
           {L + W - 4, B - H}, {L + W - 1, B - H + 3}, {L + W - 1, B - 1}};
      if (Position == tpLeft) {
        P[4] = TPoint(L + W - 5, B - H);
        P[5] = TPoint(L + W - 1, B - H + 4);
      }
    }
  }
  RotatePolyline(R, P, Position);
  return PolygonRegion(P);
}

void TgxPCOneNotePainter::DrawTabUnderline(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TRect R = Tab->GetFullRect();
  const TgxTabPosition Position = Tab->GetPaintingPosition();
  Integer L, B, W, H;
  GetTopFrame(R, Position, L, B, W, H);
  const TColor Body = ColorToRGB(GetTabBodyColor(ATabVisibleIndex));
  // Softens the spot where the slope meets the page by mixing frame and body colour, then opens
  // the rest of the main tab's edge with the plain body colour. PaintTabShape calls this after
  // restoring the clip.
  DirectionalPolyline(ACanvas, R, {{L, B}}, Position, kxGetMiddleRGB(ColorToRGB(GetFrameColor()), Body, 50));
  DirectionalPolyline(ACanvas, R, {{L + 1, B}, {L + W - 1, B}}, Position, Body);
}
