// The painter base: window content and popup borders, hints and screen tips, tabs, progress bars, group
// boxes and panels, track bars, splitters, layout-control and scroll-box backgrounds.
#include <algorithm>
#include <utility>

#include "platform/runtime/Owned.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPainters.h"

namespace {

using TPoints = std::vector<TPoint>;

// The four point lists of a pointed track-bar thumb.
struct TThumbShape {
  TPoints Light, Shadow, Dark, Fill;
};

enum TThumbKind { tkRegular, tkRangeLeft, tkRangeRight };

// A thumb of a horizontal track with its ticks above: the regular thumb points up, the left range
// thumb has its upper left corner cut at 45 degrees, the right range thumb its upper right corner.
TThumbShape ThumbShapeUp(const TRect& R, TThumbKind AKind) {
  const Integer L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom, W = R.Width(), D = W / 2;
  switch (AKind) {
  case tkRangeLeft:
    return {{{L, B - 1}, {L, T + W - 1}, {Rt, T - 1}},
            {{Rt - 1, T}, {Rt - 1, B - 2}, {L, B - 2}},
            {{Rt, T - 1}, {Rt, B - 1}, {L, B - 1}},
            {{Rt - 1, B - 2}, {L + 1, B - 2}, {L + 1, T + W - 1}, {Rt - 1, T}}};
  case tkRangeRight:
    return {{{L, B - 1}, {L, T - 1}},
            {{L, T}, {Rt - 1, T + W - 1}, {Rt - 1, B - 2}, {L, B - 2}},
            {{L, T - 1}, {Rt, T + W - 1}, {Rt, B - 1}, {L, B - 1}},
            {{Rt - 1, B - 2}, {L + 1, B - 2}, {L + 1, T}, {Rt - 1, T + W - 1}}};
  case tkRegular:
    break;
  }
  return {{{L, B - 1}, {L, T + D - 1}, {L + D, T - 1}},
          {{L + D, T}, {Rt - 1, T + D - 1}, {Rt - 1, B - 2}, {L, B - 2}},
          {{L + D, T - 1}, {Rt, T + D - 1}, {Rt, B - 1}, {L, B - 1}},
          {{Rt - 1, B - 2}, {L + 1, B - 2}, {L + 1, T + D - 1}, {L + D, T}, {Rt - 1, T + D - 1}}};
}

// The same thumb with its ticks below: turned upside down, with the light edge along the top (which
// the light polyline takes over from the inner shadow and the dark border).
TThumbShape ThumbShapeDown(const TRect& R, TThumbKind AKind) {
  TThumbShape S = ThumbShapeUp(R, AKind);
  const auto Flip = [&R](TPoints& APoints) {
    for (TPoint& P : APoints)
      P.Y = R.Top + R.Bottom - 1 - P.Y;
  };
  Flip(S.Light);
  Flip(S.Shadow);
  Flip(S.Dark);
  Flip(S.Fill);
  S.Light.insert(S.Light.begin(), TPoint(R.Right, R.Top));
  S.Shadow.pop_back();
  S.Shadow.back().Y = R.Top;
  S.Dark.pop_back();
  return S;
}

// The thumb of either track: a vertical track's thumb is the horizontal one with x and y exchanged, so
// ticks "up" are on the left and "down" on the right.
TThumbShape ThumbShape(const TRect& R, bool AHorizontal, TgxTrackBarTicksAlign ATicks, TThumbKind AKind) {
  const TRect AFrame = AHorizontal ? R : TRect(R.Top, R.Left, R.Bottom, R.Right);
  TThumbShape S = ATicks == tbtaDown ? ThumbShapeDown(AFrame, AKind) : ThumbShapeUp(AFrame, AKind);
  if (!AHorizontal)
    for (TPoints* APoints : {&S.Light, &S.Shadow, &S.Dark, &S.Fill})
      for (TPoint& P : *APoints)
        std::swap(P.X, P.Y);
  return S;
}

// One line of the splitter grip: its ends and the short dashes around its middle, the gaps at
// middle - 5, middle - 2, middle + 1 and middle + 4. AEnd is not drawn; on a grip too short for the
// pattern the segments are cut to the line, so nothing falls outside it.
void DrawSplitterLine(TgxCanvas* ACanvas, Integer AStart, Integer AEnd, Integer AFixed, bool AHorizontal) {
  const Integer M = (AStart + AEnd) / 2;
  const std::pair<Integer, Integer> ASegments[] = {
      {AStart, M - 5}, {M - 4, M - 2}, {M - 1, M + 1}, {M + 2, M + 4}, {M + 5, AEnd}};
  for (const auto& [ASegmentStart, ASegmentEnd] : ASegments) {
    const Integer A = std::max(ASegmentStart, AStart), B = std::min(ASegmentEnd, AEnd);
    if (A >= B) continue;
    if (AHorizontal)
      ACanvas->Line(A, AFixed, B, AFixed);
    else
      ACanvas->Line(AFixed, A, AFixed, B);
  }
}

} // namespace

// Windows, popups, hints and screen tips

TColor TgxCustomLookAndFeelPainter::GetWindowContentTextColor() {
  return clBtnText;
}

void TgxCustomLookAndFeelPainter::DrawWindowContent(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, clBtnFace);
}

// A window that has a client edge of its own gets plain inner rings from the painter.
void TgxCustomLookAndFeelPainter::DrawEditPopupWindowBorder(TgxCanvas* ACanvas, TRect& R,
                                                            TgxEditPopupBorderStyle ABorderStyle,
                                                            bool AClientEdge) {
  const auto Ring = [ACanvas, &R](TColor ALeftTop, TColor ARightBottom) {
    ACanvas->DrawComplexFrame(R, ALeftTop, ARightBottom);
    R = gxRectInflate(R, -1);
  };
  switch (ABorderStyle) {
  case epbsSingle:
    Ring(clBtnText, clBtnText);
    break;
  case epbsFlat:
  case epbsFrame3D:
    Ring(cl3DLight, cl3DDkShadow);
    Ring(clBtnHighlight, clBtnShadow);
    if (ABorderStyle == epbsFlat) break;
    Ring(AClientEdge ? clInactiveBorder : clBtnFace, AClientEdge ? clInactiveBorder : clBtnFace);
    if (AClientEdge)
      Ring(clBtnFace, clBtnFace);
    else
      Ring(clBtnShadow, clBtnHighlight);
    break;
  case epbsDefault:
    break;
  }
  R = gxRectInflate(R, -1);
}

Integer TgxCustomLookAndFeelPainter::GetEditPopupWindowBorderWidth(TgxEditPopupBorderStyle AStyle) {
  static constexpr Integer kWidths[] = {0, 1, 4, 2};
  return kWidths[AStyle];
}

Integer TgxCustomLookAndFeelPainter::GetEditPopupWindowClientEdgeWidth(TgxEditPopupBorderStyle AStyle) {
  static constexpr Integer kWidths[] = {0, 2, 2, 1};
  return kWidths[AStyle];
}

TgxPopupBorderStyle TgxCustomLookAndFeelPainter::PopupBorderStyle() {
  return pbsUltraFlat;
}

TColor TgxCustomLookAndFeelPainter::GetHintBorderColor() {
  return clDefault;
}

void TgxCustomLookAndFeelPainter::DrawHintBackground(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  ACanvas->FillRect(R, AColor == clDefault ? clInfoBk : AColor);
}

TColor TgxCustomLookAndFeelPainter::ScreenTipGetDescriptionTextColor() {
  return clDefault;
}

TColor TgxCustomLookAndFeelPainter::ScreenTipGetTitleTextColor() {
  return clDefault;
}

Integer TgxCustomLookAndFeelPainter::ScreenTipGetFooterLineSize() {
  return 3;
}

void TgxCustomLookAndFeelPainter::ScreenTipDrawBackground(TgxCanvas* ACanvas, const TRect& R) {
  DrawHintBackground(ACanvas, gxRectInflate(R, -1), clDefault);
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->Pen()->SetColor(clWindowFrame);
  ACanvas->Canvas()->RoundRect(R, 2, 2);
  ACanvas->Brush()->SetStyle(bsSolid);
}

void TgxCustomLookAndFeelPainter::ScreenTipDrawFooterLine(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + 1), clWindowFrame);
  ACanvas->FillRect(TRect(R.Left, R.Top + 1, R.Right, R.Top + 2), TColor(0xFFFFFF));
}

// Tabs: the base draws none of its own.

void TgxCustomLookAndFeelPainter::DrawTab(TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TgxBorders /*ABorders*/,
                                          const String& /*AText*/, TgxButtonState /*AState*/,
                                          bool /*AVertical*/, TFont* /*AFont*/, TColor /*ATextColor*/,
                                          TColor /*ABkColor*/, bool /*AShowPrefix*/) {}

void TgxCustomLookAndFeelPainter::DrawTabBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                TgxBorder /*ABorder*/, TgxBorders /*ABorders*/,
                                                bool /*AVertical*/) {}

void TgxCustomLookAndFeelPainter::DrawTabsRoot(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                               TgxBorders /*ABorders*/, bool /*AVertical*/) {}

bool TgxCustomLookAndFeelPainter::IsDrawTabImplemented(bool /*AVertical*/) {
  return false;
}

bool TgxCustomLookAndFeelPainter::IsTabHotTrack(bool /*AVertical*/) {
  return false;
}

Integer TgxCustomLookAndFeelPainter::TabBorderSize(bool /*AVertical*/) {
  return 0;
}

// Progress bar

void TgxCustomLookAndFeelPainter::DrawProgressBarBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        bool /*AVertical*/) {}

void TgxCustomLookAndFeelPainter::DrawProgressBarChunk(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                       bool /*AVertical*/) {}

// The text starts at the text rectangle's top left corner, or, turned to run downward, at its top right
// corner. A text colour of the caller's is used as it is; otherwise the base inverts what lies under the
// text, and a painter with a colour for the filled part draws the text in two colours, split where the
// bar ends.
void TgxCustomLookAndFeelPainter::DrawProgressBarText(TgxCanvas* ACanvas, bool AVertical,
                                                      bool ATextColorAssigned, const String& AText,
                                                      const TRect& ATextRect,
                                                      const TRect& /*AProgressBarRect*/,
                                                      const TRect& AProgressChunkRect, TColor ATextColor) {
  const TPoint AOrigin(AVertical ? ATextRect.Right : ATextRect.Left, ATextRect.Top);
  const auto WriteText = [&](TgxCanvas* ATarget, const TPoint& P, TColor AColor) {
    ATarget->Font()->SetColor(AColor);
    ATarget->Brush()->SetStyle(bsClear);
    ATarget->Canvas()->TextOut(P.X, P.Y, AText);
  };
  ACanvas->SaveState();
  if (AVertical) ACanvas->SetFontAngle(270);
  const TColor AColor = ATextColorAssigned && ATextColor != clDefault ? ATextColor : ProgressBarTextColor();
  if (ATextColorAssigned)
    WriteText(ACanvas, AOrigin, AColor);
  else if (ProgressBarTextColorEx(true) == clDefault) {
    if (!ATextRect.IsEmpty()) {
      const auto ABitmap = MakeOwned<TgxBitmap>(ATextRect.Width(), ATextRect.Height());
      TgxCanvas* ABitmapCanvas = ABitmap->gxCanvas();
      ABitmapCanvas->FillRect(ABitmap->ClientRect(), clBlack);
      ABitmapCanvas->Font()->Assign(ACanvas->Font());
      kxSetFontAsNonAntialiased(ABitmapCanvas->Font());
      WriteText(ABitmapCanvas, TPoint(AOrigin.X - ATextRect.Left, 0), clWhite);
      gxBitBlt(ACanvas->Handle(), ABitmapCanvas->Handle(), ATextRect, TPoint(0, 0), SRCINVERT);
    }
  } else {
    TRect AOverlap;
    if (gxRectIntersect(AOverlap, ATextRect, AProgressChunkRect)) {
      const auto ASaved = MakeOwned<TgxBitmap>(AOverlap.Width(), AOverlap.Height());
      gxBitBlt(ASaved->gxCanvas()->Handle(), ACanvas->Handle(), ASaved->ClientRect(), AOverlap.TopLeft());
      WriteText(ACanvas, AOrigin, ProgressBarTextColorEx(false));
      gxBitBlt(ACanvas->Handle(), ASaved->gxCanvas()->Handle(), AOverlap, TPoint(0, 0));
      ACanvas->IntersectClipRect(AOverlap);
      WriteText(ACanvas, AOrigin, ProgressBarTextColorEx(true));
    } else
      WriteText(ACanvas, AOrigin, ProgressBarTextColorEx(false));
  }
  ACanvas->RestoreState();
}

TRect TgxCustomLookAndFeelPainter::ProgressBarBorderSize(bool /*AVertical*/) {
  return TRect();
}

TColor TgxCustomLookAndFeelPainter::ProgressBarTextColor() {
  return ProgressBarTextColorEx(false);
}

TColor TgxCustomLookAndFeelPainter::ProgressBarTextColorEx(bool AIsFilledArea) {
  return AIsFilledArea ? clDefault : clWindowText;
}

// Group box: the base draws no frame, caption or background of its own.

void TgxCustomLookAndFeelPainter::DrawGroupBoxBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                         const TRect& /*AContentRect*/) {}

void TgxCustomLookAndFeelPainter::DrawGroupBoxCaption(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      const TRect& /*ATextRect*/,
                                                      TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {}

void TgxCustomLookAndFeelPainter::DrawGroupBoxContent(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                      TgxBorders /*ABorders*/) {}

void TgxCustomLookAndFeelPainter::DrawGroupBoxExpandButton(TgxCanvas* ACanvas, const TRect& R,
                                                           TgxButtonState AState, bool AExpanded,
                                                           TgxRotationAngle ARotationAngle) {
  DrawExpandButtonEx(ACanvas, R, AState, AExpanded, ARotationAngle);
}

void TgxCustomLookAndFeelPainter::DrawGroupBoxButton(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxButtonState AState) {
  DrawButton(ACanvas, R, String(), AState, true, clDefault, clDefault);
}

void TgxCustomLookAndFeelPainter::DrawGroupBoxExpandGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                          TgxButtonState AState, bool AExpanded) {
  DrawExpandMark(ACanvas, R, ButtonSymbolColor(AState, clDefault), AExpanded);
}

void TgxCustomLookAndFeelPainter::DrawGroupBoxFrame(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                    bool /*AEnabled*/,
                                                    TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                    TgxBorders /*ABorders*/) {}

TRect TgxCustomLookAndFeelPainter::GroupBoxBorderSize(bool /*ACaption*/,
                                                      TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return TRect();
}

Integer
TgxCustomLookAndFeelPainter::GroupBoxCaptionTailSize(TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return 0;
}

TColor TgxCustomLookAndFeelPainter::GroupBoxTextColor(bool AEnabled,
                                                      TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return AEnabled ? clWindowText : clBtnShadow;
}

bool TgxCustomLookAndFeelPainter::IsGroupBoxCaptionTextDrawnOverBorder(
    TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return true;
}

bool TgxCustomLookAndFeelPainter::IsGroupBoxTransparent(bool /*AIsCaption*/,
                                                        TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return false;
}

// Panel: drawn as a group box without a caption text.

void TgxCustomLookAndFeelPainter::DrawPanelBackground(TgxCanvas* ACanvas, TWinControl* /*AControl*/,
                                                      const TRect& R, TColor /*AColorFrom*/,
                                                      TColor /*AColorTo*/) {
  DrawGroupBoxBackground(ACanvas, R, R);
}

void TgxCustomLookAndFeelPainter::DrawPanelBorders(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}

void TgxCustomLookAndFeelPainter::DrawPanelCaption(TgxCanvas* ACanvas, const TRect& R,
                                                   TgxGroupBoxCaptionPosition ACaptionPosition) {
  DrawGroupBoxCaption(ACanvas, R, TRect(), ACaptionPosition);
}

void TgxCustomLookAndFeelPainter::DrawPanelContent(TgxCanvas* ACanvas, const TRect& R, bool /*AHasBorder*/) {
  ACanvas->FillRect(R, clBtnFace);
}

TRect TgxCustomLookAndFeelPainter::PanelBorderSize() {
  return TRect();
}

TColor TgxCustomLookAndFeelPainter::PanelTextColor() {
  return GroupBoxTextColor(true, gxgpTop);
}

// Track bar and range track bar

void TgxCustomLookAndFeelPainter::CorrectThumbRect(TgxCanvas* /*ACanvas*/, TRect& R, bool /*AHorizontal*/,
                                                   TgxTrackBarTicksAlign /*ATicks*/) {
  ++R.Right;
  ++R.Bottom;
}

void TgxCustomLookAndFeelPainter::DrawTrackBarTrack(TgxCanvas* ACanvas, const TRect& R,
                                                    const TRect& /*ASelection*/, bool /*AShowSelection*/,
                                                    bool /*AEnabled*/, bool /*AHorizontal*/, TColor AColor) {
  ACanvas->FillRect(R, AColor);
  DrawTrackBarTrackBounds(ACanvas, R);
}

void TgxCustomLookAndFeelPainter::DrawTrackBarTrackBounds(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}

namespace {

// A thumb in the colour: a plain rectangle with ticks on both sides, else the pointed shape whose borders
// the painter strokes.
void DrawThumb(TgxCustomLookAndFeelPainter* APainter, TgxCanvas* ACanvas, const TRect& R, bool AHorizontal,
               TgxTrackBarTicksAlign ATicks, TColor AColor, TThumbKind AKind) {
  ACanvas->Pen()->SetColor(AColor);
  ACanvas->Brush()->SetColor(AColor);
  if (ATicks == tbtaBoth) {
    ACanvas->Canvas()->FillRect(R);
    APainter->DrawTrackBarThumbBorderBoth(ACanvas, R);
    return;
  }
  const TThumbShape S = ThumbShape(R, AHorizontal, ATicks, AKind);
  ACanvas->Polygon(S.Fill);
  APainter->DrawTrackBarThumbBorderUpDown(ACanvas, S.Light, S.Shadow, S.Dark);
}

} // namespace

void TgxCustomLookAndFeelPainter::DrawTrackBarThumb(TgxCanvas* ACanvas, const TRect& R,
                                                    TgxButtonState /*AState*/, bool AHorizontal,
                                                    TgxTrackBarTicksAlign ATicks, TColor AColor) {
  DrawThumb(this, ACanvas, R, AHorizontal, ATicks, AColor, tkRegular);
}

void TgxCustomLookAndFeelPainter::DrawTrackBarThumbBorderUpDown(
    TgxCanvas* /*ACanvas*/, const std::vector<TPoint>& /*ALightPolyLine*/,
    const std::vector<TPoint>& /*AShadowPolyLine*/, const std::vector<TPoint>& /*ADarkPolyLine*/) {}

void TgxCustomLookAndFeelPainter::DrawTrackBarThumbBorderBoth(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}

TSize TgxCustomLookAndFeelPainter::TrackBarThumbSize(bool /*AHorizontal*/) {
  return TSize();
}

TColor TgxCustomLookAndFeelPainter::TrackBarTicksColor(bool /*AHorizontal*/) {
  return clDefault;
}

Integer TgxCustomLookAndFeelPainter::TrackBarTrackSize() {
  return 0;
}

TSize TgxCustomLookAndFeelPainter::RangeTrackBarLeftThumbSize(bool /*AHorizontal*/,
                                                              TgxTrackBarTicksAlign /*ATicks*/) {
  return TSize();
}

TSize TgxCustomLookAndFeelPainter::RangeTrackBarRightThumbSize(bool /*AHorizontal*/,
                                                               TgxTrackBarTicksAlign /*ATicks*/) {
  return TSize();
}

void TgxCustomLookAndFeelPainter::DrawRangeTrackBarLeftThumb(TgxCanvas* ACanvas, const TRect& R,
                                                             TgxButtonState /*AState*/, bool AHorizontal,
                                                             TgxTrackBarTicksAlign ATicks, TColor AColor) {
  DrawThumb(this, ACanvas, GetRangeTrackBarThumbDrawRect(R, ATicks, AHorizontal), AHorizontal, ATicks, AColor,
            tkRangeLeft);
}

void TgxCustomLookAndFeelPainter::DrawRangeTrackBarRightThumb(TgxCanvas* ACanvas, const TRect& R,
                                                              TgxButtonState /*AState*/, bool AHorizontal,
                                                              TgxTrackBarTicksAlign ATicks, TColor AColor) {
  DrawThumb(this, ACanvas, GetRangeTrackBarThumbDrawRect(R, ATicks, AHorizontal), AHorizontal, ATicks, AColor,
            tkRangeRight);
}

TRect TgxCustomLookAndFeelPainter::GetRangeTrackBarThumbDrawRect(const TRect& R, TgxTrackBarTicksAlign ATicks,
                                                                 bool AHorizontal) {
  TRect AResult = R;
  if (ATicks != tbtaBoth) {
    if (AHorizontal)
      --AResult.Right;
    else
      --AResult.Bottom;
  }
  return AResult;
}

// Splitter

TColor TgxCustomLookAndFeelPainter::GetSplitterInnerColor(bool /*AHighlighted*/) {
  return TColor(0xFFFFFF);
}

TColor TgxCustomLookAndFeelPainter::GetSplitterOuterColor(bool /*AHighlighted*/) {
  return clBtnShadow;
}

// A dashed line across the middle of R, doubled by a second one a pixel right and down when the grip is
// thicker than one pixel.
void TgxCustomLookAndFeelPainter::DrawSplitter(TgxCanvas* ACanvas, const TRect& R, bool AHighlighted,
                                               bool /*AClicked*/, bool AHorizontal) {
  const TSize ASize = GetSplitterSize(AHorizontal);
  const bool ADouble = (AHorizontal ? ASize.cy : ASize.cx) > 1;
  const Integer AFixed = AHorizontal ? gxRectCenterVertically(R, 1).Top : gxRectCenterHorizontally(R, 1).Left;
  const Integer AStart = AHorizontal ? R.Left : R.Top;
  const Integer AEnd = (AHorizontal ? R.Right : R.Bottom) - (ADouble ? 1 : 0);
  ACanvas->Pen()->SetColor(GetSplitterOuterColor(AHighlighted));
  DrawSplitterLine(ACanvas, AStart, AEnd, AFixed, AHorizontal);
  if (ADouble) {
    ACanvas->Pen()->SetColor(GetSplitterInnerColor(AHighlighted));
    DrawSplitterLine(ACanvas, AStart + 1, AEnd + 1, AFixed + 1, AHorizontal);
  }
}

TSize TgxCustomLookAndFeelPainter::GetSplitterSize(bool AHorizontal) {
  return AHorizontal ? TSize(17, 2) : TSize(2, 17);
}

// Layout control and scroll box

TColor TgxCustomLookAndFeelPainter::LayoutControlEmptyAreaColor() {
  return clBtnFace;
}

void TgxCustomLookAndFeelPainter::DrawLayoutControlBackground(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, LayoutControlEmptyAreaColor());
}

void TgxCustomLookAndFeelPainter::DrawScrollBoxBackground(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  ACanvas->FillRect(R, AColor);
}
