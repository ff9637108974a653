/*
 * Measures and draws the pieces an editor is painted from: arrows, borders, glyphs, fills, button
 * widths and the background, and translates text flags between two sets. For a whole editor the
 * path starts in DrawCustomEditBackground, which keeps opaque buttons out of the clip region, lets
 * the view info draw first, and otherwise takes the themed or the plain route. Arrow strips, frame
 * bands and the plain background end in gxEditFillRect, whose colour version treats clNone as
 * nothing to draw. Sizes taken from the visual style fall back to fixed values when the theme
 * gives no answer.
 */
#include "ui/editors/gxEditPaintUtils.h"

#include <algorithm>

#include "platform/forms/ImgList.h"
#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/UxTheme.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/editors/gxEditViewData.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/foundation/gxDrawTextUtils.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

const TgxLookAndFeelStyle PaintersMap[2] = {lfsUltraFlat, lfsOffice11};
// Indexed by the button style, so the order and number of entries must follow that enumeration.
const Integer gxEditButtonContentVerticalOffset[7] = {0, 4, 2, 2, 2, 2, 2};

namespace {

// The content rectangle of part 1, state 1 of the theme in a 100 x 100 rectangle; false when the theme
// does not open or has no answer.
bool GetThemeContentRect(TgxCanvas* ACanvas, TkxThemedObjectType AType, RECT& AContent) {
  const auto ATheme = static_cast<HTHEME>(OpenTheme(AType));
  // The rectangle is 100 wide and high so that callers can read the margins as differences from
  // 100: content from 3 to 97 means 6 in all.
  const RECT ABounds{0, 0, 100, 100};
  return ATheme &&
         SUCCEEDED(GetThemeBackgroundContentRect(ATheme, ACanvas->Handle(), 1, 1, &ABounds, &AContent));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Arrows and borders

TSize GetArrowSize(const TSize& AContentSize, TgxArrowDirection AArrowDirection) {
  // The breadth is made odd so that the arrow can end in a single pixel. A 16 by 20 content gives
  // (16 - 1) / 2 = 7 and a depth of 4; a size of 10 gives 4, raised to 5, and a depth of 3. An
  // empty content still gives 1 by 1.
  Integer ABreadth = (std::min(AContentSize.cx, AContentSize.cy) - 1) / 2;
  if (ABreadth % 2 == 0) ++ABreadth;
  const Integer ADepth = ABreadth / 2 + 1;
  if (AArrowDirection == adUp || AArrowDirection == adDown) return TSize(ABreadth, ADepth);
  return TSize(ADepth, ABreadth);
}

// Builds the arrow from ASize strips, each one pixel thick, with lengths from 1 to 2 * ASize - 1.
// ASize is thus the depth from GetArrowSize: 4 makes an arrow 7 broad. The arrow, or the pair, is
// centred in the content rectangle.
void DrawArrow(TgxCanvas* ACanvas, Integer ASize, const TRect& AContentRect,
               TgxArrowDirection AArrowDirection, bool ADoubleArrow, bool AOffsetContent, TColor AColor) {
  const Integer S = ASize, ACount = ADoubleArrow ? 2 : 1;
  const bool AVertical = AArrowDirection == adUp || AArrowDirection == adDown;
  const Integer AWidth = AVertical ? 2 * S - 1 : ACount * S;
  const Integer AHeight = AVertical ? ACount * S : 2 * S - 1;
  Integer ALeft = AContentRect.Left + (AContentRect.Width() - AWidth) / 2;
  Integer ATop = AContentRect.Top + (AContentRect.Height() - AHeight) / 2;
  if (AOffsetContent) {
    ++ALeft;
    ++ATop;
  }
  for (Integer AArrow = 0; AArrow < ACount; ++AArrow) {
    for (Integer I = 0; I < S; ++I) {
      TRect AStrip;
      switch (AArrowDirection) {
      case adUp:
        // With S = 4 the first strip covers only column ALeft + 3, and the last runs from ALeft up
        // to but not including ALeft + 7.
        AStrip = TRect(ALeft + S - 1 - I, ATop + I, ALeft + S + I, ATop + I + 1);
        break;
      case adDown:
        // The same strips in reverse: the widest comes first and the last is the single pixel of
        // the tip.
        AStrip = TRect(ALeft + I, ATop + I, ALeft + 2 * S - 1 - I, ATop + I + 1);
        break;
      case adLeft:
        AStrip = TRect(ALeft + I, ATop + S - 1 - I, ALeft + I + 1, ATop + S + I);
        break;
      case adRight:
        AStrip = TRect(ALeft + I, ATop + I, ALeft + I + 1, ATop + 2 * S - 1 - I);
        break;
      }
      gxEditFillRect(ACanvas, AStrip, AColor);
    }
    // The second arrow begins right where the first ends, S pixels further down or to the right.
    if (AVertical)
      ATop += S;
    else
      ALeft += S;
  }
}

// Draws the chosen sides and moves the matching edges of R inwards, so the caller gets back the
// area left inside. With all four sides, (0, 0, 20, 10) becomes (1, 1, 19, 9).
void DrawButtonBorder(TgxCanvas* ACanvas, TRect& R, const TgxBorders& ABorders, TColor AColor) {
  // The lines need the last pixel inside the rectangle, hence the - 1. The corners are fixed here
  // because R changes while the sides are drawn, and the later lines must still meet the earlier
  // ones.
  const TRect W(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
  ACanvas->Pen()->SetColor(AColor);
  auto Side = [&](TgxBorder ABorder, TPoint AFrom, TPoint ATo, Integer& AEdge, Integer AStep) {
    if (!ABorders.Contains(ABorder)) return;
    InternalPolyLine(ACanvas, {AFrom, ATo}, 1, AColor);
    AEdge += AStep;
  };
  Side(bLeft, TPoint(W.Left, W.Top), TPoint(W.Left, W.Bottom), R.Left, 1);
  Side(bRight, TPoint(W.Right, W.Top), TPoint(W.Right, W.Bottom), R.Right, -1);
  Side(bTop, TPoint(W.Left, W.Top), TPoint(W.Right, W.Top), R.Top, 1);
  Side(bBottom, TPoint(W.Left, W.Bottom), TPoint(W.Right, W.Bottom), R.Bottom, -1);
}

// ALastIndex is the index of the last point to use, not a count. An index outside the list, as
// with an empty one, draws nothing.
void InternalPolyLine(TgxCanvas* ACanvas, const std::vector<TPoint>& APoints, Integer ALastIndex,
                      TColor AColor, bool AFillRect) {
  if (ALastIndex < 0 || static_cast<size_t>(ALastIndex) >= APoints.size()) return;
  if (AFillRect) {
    for (Integer I = 0; I < ALastIndex; ++I) {
      const TPoint A = APoints[static_cast<size_t>(I)], B = APoints[static_cast<size_t>(I + 1)];
      // A segment is filled as the rectangle around its two end points, both included: (0, 5) to
      // (8, 5) fills (0, 5, 9, 6). This suits horizontal and vertical segments; a slanted one
      // would fill its whole bounding box.
      gxEditFillRect(
          ACanvas,
          TRect(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X) + 1, std::max(A.Y, B.Y) + 1),
          AColor);
    }
    // A single point has no segment, so the loop above draws nothing and the pixel is filled here.
    if (ALastIndex == 0)
      gxEditFillRect(ACanvas, TRect(APoints[0], TPoint(APoints[0].X + 1, APoints[0].Y + 1)), AColor);
    return;
  }
  ACanvas->Pen()->SetColor(AColor);
  ACanvas->Polyline(APoints, ALastIndex);
  // GDI leaves out the last pixel of a polyline, so it is set separately.
  const TPoint ALast = APoints[static_cast<size_t>(ALastIndex)];
  ACanvas->SetPixel(ALast.X, ALast.Y, AColor);
}

// ---------------------------------------------------------------------------------------------------
// Glyphs

namespace {

// The glyph onto ACanvas at R with its transparent pixels showing the canvas brush (a clear brush
// leaves them alone).
void BrushCopy(TCanvas* ACanvas, const TRect& R, TBitmap* AGlyph) {
  if (ACanvas->Brush()->Style() != bsClear) ACanvas->FillRect(R);
  // The glyph belongs to the caller, so its transparency setting is changed only for the drawing
  // and then put back.
  const bool AWasTransparent = AGlyph->Transparent();
  AGlyph->SetTransparent(true);
  ACanvas->Draw(R.Left, R.Top, AGlyph);
  AGlyph->SetTransparent(AWasTransparent);
}

} // namespace

// The glyph is shown over the background bitmap if there is one, else over the background colour,
// else, for clNone, over what the canvas already holds. An empty or null glyph draws nothing.
void DrawGlyph(TCanvas* ACanvas, Integer X, Integer Y, TBitmap* AGlyph, bool AEnabled,
               TColor ABackgroundColor, TBitmap* ABackgroundBitmap) {
  if (!AGlyph || AGlyph->Empty()) return;
  const Integer AWidth = AGlyph->Width(), AHeight = AGlyph->Height();
  if (AEnabled) {
    // The brush to prepare is that of the canvas the glyph is drawn on, which is the background
    // bitmap's own when one is given.
    TBrush* ABrush = ABackgroundBitmap ? ABackgroundBitmap->Canvas()->Brush() : ACanvas->Brush();
    const TBrushStyle APrevStyle = ABrush->Style();
    if (ABackgroundBitmap || ABackgroundColor == clNone)
      ABrush->SetStyle(bsClear);
    else
      ABrush->SetColor(ABackgroundColor);
    if (ABackgroundBitmap) {
      // The glyph is drawn into the caller's bitmap, which therefore stays changed after the call.
      BrushCopy(ABackgroundBitmap->Canvas(), TRect(0, 0, AWidth, AHeight), AGlyph);
      ACanvas->Draw(X, Y, ABackgroundBitmap);
    } else {
      BrushCopy(ACanvas, TRect(X, Y, X + AWidth, Y + AHeight), AGlyph);
    }
    ABrush->SetStyle(APrevStyle);
    return;
  }
  // A temporary list holding just this glyph is used because an image list can draw its images in
  // a disabled look, which the final false asks for.
  TOwned<TCustomImageList> AImages = MakeOwned<TCustomImageList>(nullptr);
  AImages->SetSize(AWidth, AHeight);
  AImages->AddMasked(AGlyph, AGlyph->TransparentColor());
  if (!ABackgroundBitmap && ABackgroundColor != clNone) {
    // Colour and glyph are put together off screen, so the canvas receives the finished picture in
    // one step.
    TOwned<TBitmap> ABitmap = MakeOwned<TBitmap>();
    ABitmap->SetSize(AWidth, AHeight);
    ABitmap->Canvas()->Brush()->SetColor(ABackgroundColor);
    ABitmap->Canvas()->FillRect(TRect(0, 0, AWidth, AHeight));
    AImages->Draw(ABitmap->Canvas(), 0, 0, 0, false);
    ACanvas->Draw(X, Y, ABitmap.get());
  } else if (ABackgroundBitmap) {
    AImages->Draw(ABackgroundBitmap->Canvas(), 0, 0, 0, false);
    ACanvas->Draw(X, Y, ABackgroundBitmap);
  } else {
    AImages->Draw(ACanvas, X, Y, 0, false);
  }
}

void DrawGlyph(TgxCanvas* ACanvas, Integer X, Integer Y, TBitmap* AGlyph, bool AEnabled,
               TColor ABackgroundColor, TBitmap* ABackgroundBitmap) {
  DrawGlyph(ACanvas->Canvas(), X, Y, AGlyph, AEnabled, ABackgroundColor, ABackgroundBitmap);
}

// The rectangle supplies only the position; the size of the drawn area comes from the background
// bitmap or from the image list.
void DrawGlyph(TCanvas* ACanvas, TCustomImageList* AImageList, Integer AImageIndex, const TRect& AGlyphRect,
               TColor ABackgroundColor, bool AEnabled, TBitmap* ABackgroundBitmap) {
  if (ABackgroundBitmap) {
    AImageList->Draw(ABackgroundBitmap->Canvas(), 0, 0, AImageIndex, AEnabled);
    ACanvas->Draw(AGlyphRect.Left, AGlyphRect.Top, ABackgroundBitmap);
    return;
  }
  TOwned<TBitmap> ABitmap = MakeOwned<TBitmap>();
  ABitmap->SetSize(AImageList->Width(), AImageList->Height());
  ABitmap->Canvas()->Brush()->SetColor(ABackgroundColor);
  ABitmap->Canvas()->FillRect(TRect(0, 0, AImageList->Width(), AImageList->Height()));
  AImageList->Draw(ABitmap->Canvas(), 0, 0, AImageIndex, AEnabled);
  ACanvas->Draw(AGlyphRect.Left, AGlyphRect.Top, ABitmap.get());
}

// ---------------------------------------------------------------------------------------------------
// Painters and colours

TgxCustomLookAndFeelPainter* GetPainterClass(bool ANativeStyle, TgxLookAndFeelKind ALookAndFeelKind) {
  // The native painter is used only when visual styles are available; otherwise the request falls
  // back to the painter of the look and feel kind.
  if (ANativeStyle && AreVisualStylesAvailable())
    return gxLookAndFeelPaintersManager()->GetPainter(lfsNative);
  return gxLookAndFeelPaintersManager()->GetPainter(gxLookAndFeelStyleMap[ALookAndFeelKind]);
}

// An explicit width wins, then the glyph, then a valid image of the list, and last the caption or
// the system scroll bar size.
Integer CalculateEditDefaultButtonWidth(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AViewInfo) {
  const TgxEditButtonViewInfoData& AData = AViewInfo->Data;
  const TkxThemedObjectType ATheme = AData.ComboBoxStyle ? totComboBox : totButton;
  const bool ANative = AData.NativeStyle && AreVisualStylesMustBeUsed(true, ATheme);
  Integer ABorderExtent = 4;
  if (ANative) {
    RECT AContent{0, 0, 100, 100};
    // The extent is the left and right margin together: content from 3 to 97 leaves 100 - 94 = 6.
    // A theme without an answer counts as having no margin.
    ABorderExtent =
        GetThemeContentRect(ACanvas, ATheme, AContent) ? 100 - (AContent.right - AContent.left) : 0;
  }
  // A set width is never taken below the border: 2 with an extent of 4 gives 4. It returns here
  // and so skips the touch adjustment at the end.
  if (AViewInfo->Width >= 1) return std::max(ABorderExtent, AViewInfo->Width);
  Integer Result;
  if (AData.Kind == bkGlyph && AViewInfo->Glyph && !AViewInfo->Glyph->Empty()) {
    Result = AViewInfo->Glyph->Width() + ABorderExtent;
  } else if (AData.Kind == bkGlyph && AViewInfo->Images && AViewInfo->ImageIndex >= 0 &&
             AViewInfo->ImageIndex < AViewInfo->Images->Count()) {
    Result = AViewInfo->Images->Width() + ABorderExtent;
  } else {
    // With a border extent of 4, a caption 30 wide needs 4 + 30 + 3 = 37. Kinds other than text
    // start from 0 and so end at the scroll bar size, which is also the minimum for captions.
    const Integer AWidth = AData.Kind == bkText ? ABorderExtent + ACanvas->TextWidth(AData.Caption) + 3 : 0;
    Result = std::max(AWidth, static_cast<Integer>(GetSystemMetrics(SM_CYHSCROLL)));
  }
  kxAdjustToTouchableSize(Result);
  return Result;
}

Integer GetEditButtonsContentVerticalOffset(TgxCanvas* ACanvas, TgxEditButtonStyle AButtonStyle,
                                            bool ANativeStyle) {
  RECT AContent{};
  if (ANativeStyle && GetThemeContentRect(ACanvas, totButton, AContent))
    return AContent.top + (100 - AContent.bottom);
  return gxEditButtonContentVerticalOffset[AButtonStyle];
}

TColor GetEditBorderHighlightColor(bool AIsOffice11Style) {
  return GetContainerBorderColor(true, AIsOffice11Style);
}

TColor GetEditButtonHighlightColor(bool APressed, bool AIsOffice11Style) {
  return gxLookAndFeelPaintersManager()
      ->GetPainter(PaintersMap[AIsOffice11Style ? 1 : 0])
      ->ButtonColor(APressed ? gxbsPressed : gxbsHot);
}

Integer GetNativeInnerTextEditContentHeightCorrection(TgxCustomEditProperties* AProperties, bool AIsInplace) {
  return AIsInplace && AProperties->Buttons()->Count() > 0 ? 1 : 0;
}

bool IsShadowDrawingNeeded(TgxCustomEditViewData* AViewData) {
  TgxCustomEditStyle* AStyle = AViewData->Style();
  return AStyle->Shadow() && !TgxCustomEditViewData::IsNativeStyle(AStyle->ShownLookAndFeel());
}

// ---------------------------------------------------------------------------------------------------
// Fills and backgrounds

void gxEditFillRect(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  // clNone stands for no fill, so callers can pass a colour on without testing it.
  if (AColor == clNone) return;
  gxEditFillRect(ACanvas->Handle(), R, GetSolidBrush(AColor));
}

void gxEditFillRect(HDC ADC, const TRect& R, HBRUSH ABrush) {
  const RECT ARect = R;
  FillRect(ADC, &ARect, ABrush);
}

// Fills only the frame between the two rectangles. An empty inner rectangle means the whole outer
// one is filled, and equal rectangles leave nothing to fill.
void InternalFillRect(TgxCanvas* ACanvas, const TRect& AOuterRect, const TRect& AInternalRect,
                      HBRUSH ABrush) {
  if (AOuterRect.IsEmpty() || AOuterRect == AInternalRect) return;
  const HDC ADC = ACanvas->Handle();
  if (AInternalRect.IsEmpty()) {
    gxEditFillRect(ADC, AOuterRect, ABrush);
    return;
  }
  ForEachFrameBand(AOuterRect, AInternalRect, [&](const TRect& Band) { gxEditFillRect(ADC, Band, ABrush); });
}

namespace {

// Fills R with the view info's background colour (none for clNone), the brush fetched for the fill.
void FillBackground(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo, const TRect& R) {
  gxEditFillRect(ACanvas, R, AViewInfo->BackgroundColor());
}

// Border (by the painter, with the shadow when asked) and background of an editor drawn without
// visual styles.
void DrawUsualEditBackground(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo,
                             bool ADrawWholeBackground) {
  TgxCustomEditViewInfo& V = *AViewInfo;
  // Without a painter the border has no width and is not drawn, but the shadow step still runs.
  const Integer AWidth = V.Painter ? V.Painter->GetContainerBorderWidth(V.BorderStyle) : 0;
  const TRect R = DrawContainerShadowAround(ACanvas, V.BorderRect, AWidth, V.Edges, V.Shadow);
  if (V.BorderStyle != cbsNone && V.Painter)
    V.Painter->DrawContainerBorder(ACanvas, R, V.BorderStyle, AWidth, V.BorderColor, V.Edges);

  // Buttons need a background of their own only when it shows through them. The first button
  // answers for the whole row, as it does in DrawCustomEditBackground.
  const bool AFillButtons =
      !V.Transparent && V.ButtonCount() > 0 && V.ButtonsInfo[0]->Data.BackgroundPartiallyTransparent;
  auto FillButtons = [&] {
    if (AFillButtons)
      for (TgxEditButtonViewInfo* AButton : V.ButtonsInfo)
        FillBackground(ACanvas, AViewInfo, AButton->Bounds);
  };
  if (V.IsInplace) {
    if (V.Transparent) return;
    if (ADrawWholeBackground) {
      FillBackground(ACanvas, AViewInfo, V.Bounds);
      return;
    }
    // Taking BorderRect out of the clip region leaves just the margin between it and Bounds to be
    // filled.
    if (V.HasContentOffsets) {
      ACanvas->SaveClipRegion();
      ACanvas->ExcludeClipRect(V.BorderRect);
      FillBackground(ACanvas, AViewInfo, V.Bounds);
      ACanvas->RestoreClipRegion();
    }
    FillButtons();
  } else if (ADrawWholeBackground) {
    if (!V.Transparent) FillBackground(ACanvas, AViewInfo, V.BorderRect);
  } else {
    FillButtons();
  }
}

} // namespace

void DrawCustomEditBackground(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo,
                              bool ADrawWholeBackground) {
  // Saving the context lets the button exclusions below be undone on each way out, the early
  // return included.
  ACanvas->SaveDC();
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreDC(); });
  // Opaque buttons are clipped out so that the background does not paint over them; partly
  // transparent ones stay in, as they need it underneath.
  if (AViewInfo->ButtonCount() > 0 && !AViewInfo->ButtonsInfo[0]->Data.BackgroundPartiallyTransparent)
    for (TgxEditButtonViewInfo* AButton : AViewInfo->ButtonsInfo)
      ACanvas->ExcludeClipRect(AButton->VisibleBounds);
  // A true result means the view info has drawn the background itself, and neither standard route
  // may follow.
  if (AViewInfo->DrawBackground(ACanvas)) return;
  if (AViewInfo->NativeStyle)
    AViewInfo->DrawNativeStyleEditBackground(ACanvas, ADrawWholeBackground, AViewInfo->BackgroundColor());
  else
    DrawUsualEditBackground(ACanvas, AViewInfo, ADrawWholeBackground);
}

// ---------------------------------------------------------------------------------------------------
// Text

bool gxIsDigitChar(Char C) {
  // Only the ASCII digits count; digits of other scripts give false.
  return C >= u'0' && C <= u'9';
}

namespace {

// The flags that cross between the two vocabularies: (gxTextOut flag, canvas flag).
struct TextFlagPair {
  Cardinal TextOut;
  Integer DrawText;
};
// Both conversions read this table, so a new pair works in both directions. A flag without a pair
// is dropped.
constexpr TextFlagPair TextFlagPairs[] = {
    {gxTO_CENTER_HORIZONTALLY, gxtfHCenter}, {gxTO_RIGHT, gxtfRight},
    {gxTO_CENTER_VERTICALLY, gxtfVCenter},   {gxTO_BOTTOM, gxtfBottom},
    {gxTO_SINGLELINE, gxtfSingleLine},       {gxTO_WORDBREAK, gxtfWordBreak},
};

} // namespace

Integer gxTextOutFlagsToDrawTextFlags(Cardinal AFlags) {
  Integer Result = 0;
  const Cardinal AHorz = AFlags & gxTO_HORIZONTAL_MASK, AVert = AFlags & gxTO_VERTICAL_MASK;
  for (const TextFlagPair& P : TextFlagPairs) {
    // Alignments are values of a masked field, so the whole field is compared and at most one
    // horizontal and one vertical entry match. The remaining flags are tested on their own. An
    // alignment that is not in the table sets nothing.
    const bool ASet = P.TextOut == gxTO_CENTER_HORIZONTALLY || P.TextOut == gxTO_RIGHT ? AHorz == P.TextOut
                      : P.TextOut == gxTO_CENTER_VERTICALLY || P.TextOut == gxTO_BOTTOM
                          ? AVert == P.TextOut
                          : (AFlags & P.TextOut) != 0;
    if (ASet) Result |= P.DrawText;
  }
  return Result;
}

Cardinal DrawTextFlagsTogxTextOutFlags(Integer AFlags) {
  Cardinal Result = 0;
  // Here each canvas flag is tested by itself, with no masks, so the caller should pass at most
  // one alignment for each direction.
  for (const TextFlagPair& P : TextFlagPairs)
    if (AFlags & P.DrawText) Result |= P.TextOut;
  return Result;
}
