#include "ui/editors/gxEditPaintUtils.h"

#include <algorithm>

#include "platform/forms/ImgList.h"
#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/Owned.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/foundation/gxDrawTextUtils.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

const TgxLookAndFeelStyle PaintersMap[2] = {lfsUltraFlat, lfsOffice11};

// ---------------------------------------------------------------------------------------------------
// Arrows and borders

TSize GetArrowSize(const TSize& AContentSize, TgxArrowDirection AArrowDirection) {
  Integer ABreadth = (std::min(AContentSize.cx, AContentSize.cy) - 1) / 2;
  if (ABreadth % 2 == 0) ++ABreadth;
  const Integer ADepth = ABreadth / 2 + 1;
  if (AArrowDirection == adUp || AArrowDirection == adDown) return TSize(ABreadth, ADepth);
  return TSize(ADepth, ABreadth);
}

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
        AStrip = TRect(ALeft + S - 1 - I, ATop + I, ALeft + S + I, ATop + I + 1);
        break;
      case adDown:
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
    if (AVertical)
      ATop += S;
    else
      ALeft += S;
  }
}

void DrawButtonBorder(TgxCanvas* ACanvas, TRect& R, const TgxBorders& ABorders, TColor AColor) {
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

void InternalPolyLine(TgxCanvas* ACanvas, const std::vector<TPoint>& APoints, Integer ALastIndex,
                      TColor AColor, bool AFillRect) {
  if (ALastIndex < 0 || static_cast<size_t>(ALastIndex) >= APoints.size()) return;
  if (AFillRect) {
    for (Integer I = 0; I < ALastIndex; ++I) {
      const TPoint A = APoints[static_cast<size_t>(I)], B = APoints[static_cast<size_t>(I + 1)];
      gxEditFillRect(
          ACanvas,
          TRect(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X) + 1, std::max(A.Y, B.Y) + 1),
          AColor);
    }
    if (ALastIndex == 0)
      gxEditFillRect(ACanvas, TRect(APoints[0], TPoint(APoints[0].X + 1, APoints[0].Y + 1)), AColor);
    return;
  }
  ACanvas->Pen()->SetColor(AColor);
  ACanvas->Polyline(APoints, ALastIndex);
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
  const bool AWasTransparent = AGlyph->Transparent();
  AGlyph->SetTransparent(true);
  ACanvas->Draw(R.Left, R.Top, AGlyph);
  AGlyph->SetTransparent(AWasTransparent);
}

} // namespace

void DrawGlyph(TCanvas* ACanvas, Integer X, Integer Y, TBitmap* AGlyph, bool AEnabled,
               TColor ABackgroundColor, TBitmap* ABackgroundBitmap) {
  if (!AGlyph || AGlyph->Empty()) return;
  const Integer AWidth = AGlyph->Width(), AHeight = AGlyph->Height();
  if (AEnabled) {
    TBrush* ABrush = ABackgroundBitmap ? ABackgroundBitmap->Canvas()->Brush() : ACanvas->Brush();
    const TBrushStyle APrevStyle = ABrush->Style();
    if (ABackgroundBitmap || ABackgroundColor == clNone)
      ABrush->SetStyle(bsClear);
    else
      ABrush->SetColor(ABackgroundColor);
    if (ABackgroundBitmap) {
      BrushCopy(ABackgroundBitmap->Canvas(), TRect(0, 0, AWidth, AHeight), AGlyph);
      ACanvas->Draw(X, Y, ABackgroundBitmap);
    } else {
      BrushCopy(ACanvas, TRect(X, Y, X + AWidth, Y + AHeight), AGlyph);
    }
    ABrush->SetStyle(APrevStyle);
    return;
  }
  TOwned<TCustomImageList> AImages = MakeOwned<TCustomImageList>(nullptr);
  AImages->SetSize(AWidth, AHeight);
  AImages->AddMasked(AGlyph, AGlyph->TransparentColor());
  if (!ABackgroundBitmap && ABackgroundColor != clNone) {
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
  if (ANativeStyle && AreVisualStylesAvailable())
    return gxLookAndFeelPaintersManager()->GetPainter(lfsNative);
  return gxLookAndFeelPaintersManager()->GetPainter(gxLookAndFeelStyleMap[ALookAndFeelKind]);
}

Integer CalculateEditDefaultButtonWidth(TgxCanvas* /*ACanvas*/, TgxEditButtonViewInfo* /*AViewInfo*/) {
  return 0;
}

TColor GetEditBorderHighlightColor(bool /*AIsOffice11Style*/) {
  return clHighlight;
}

TColor GetEditButtonHighlightColor(bool APressed, bool AIsOffice11Style) {
  return gxLookAndFeelPaintersManager()
      ->GetPainter(PaintersMap[AIsOffice11Style ? 1 : 0])
      ->ButtonColor(APressed ? gxbsPressed : gxbsHot);
}

Integer GetNativeInnerTextEditContentHeightCorrection(TgxCustomEditProperties* /*AProperties*/,
                                                      bool /*AIsInplace*/) {
  return 0;
}

bool IsShadowDrawingNeeded(TgxCustomEditViewData* /*AViewData*/) {
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Fills and backgrounds

void gxEditFillRect(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  if (AColor == clNone) return;
  gxEditFillRect(ACanvas->Handle(), R, GetSolidBrush(AColor));
}

void gxEditFillRect(HDC ADC, const TRect& R, HBRUSH ABrush) {
  const RECT ARect = R;
  FillRect(ADC, &ARect, ABrush);
}

void InternalFillRect(TgxCanvas* ACanvas, const TRect& AOuterRect, const TRect& AInternalRect,
                      HBRUSH ABrush) {
  if (AOuterRect.IsEmpty() || AOuterRect == AInternalRect) return;
  const HDC ADC = ACanvas->Handle();
  if (AInternalRect.IsEmpty()) {
    gxEditFillRect(ADC, AOuterRect, ABrush);
    return;
  }
  const TRect &O = AOuterRect, &I = AInternalRect;
  gxEditFillRect(ADC, TRect(O.Left, O.Top, I.Left, O.Bottom), ABrush);
  gxEditFillRect(ADC, TRect(I.Left, O.Top, I.Right, I.Top), ABrush);
  gxEditFillRect(ADC, TRect(I.Right, O.Top, O.Right, O.Bottom), ABrush);
  gxEditFillRect(ADC, TRect(I.Left, I.Bottom, I.Right, O.Bottom), ABrush);
}

void DrawCustomEditBackground(TgxCanvas* /*ACanvas*/, TgxCustomEditViewInfo* /*AViewInfo*/,
                              bool /*ADrawWholeBackground*/) {}

// ---------------------------------------------------------------------------------------------------
// Text

bool gxIsDigitChar(Char C) {
  return C >= u'0' && C <= u'9';
}

namespace {

// The flags that cross between the two vocabularies: (gxTextOut flag, canvas flag).
struct TextFlagPair {
  Cardinal TextOut;
  Integer DrawText;
};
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
  for (const TextFlagPair& P : TextFlagPairs)
    if (AFlags & P.DrawText) Result |= P.TextOut;
  return Result;
}
