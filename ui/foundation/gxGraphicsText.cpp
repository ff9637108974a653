// Text measuring and drawing.
#include <algorithm>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxGraphicsInternal.h"

// The entries follow the order of the alignment types' values, because DrawTexT uses
// AAlignmentHorz and AAlignmentVert directly as indexes: left, right, centre here and top, bottom,
// centre in the next table.
const Integer gxAlignmentsHorz[3] = {gxtfLeft, gxtfRight, gxtfHCenter};
const Integer gxAlignmentsVert[3] = {gxtfTop, gxtfBottom, gxtfVCenter};
const UINT SystemAlignmentsHorz[3] = {DT_LEFT, DT_RIGHT, DT_CENTER};
const UINT SystemAlignmentsVert[3] = {DT_TOP, DT_BOTTOM, DT_VCENTER};
// Indexed by a bool turned into 0 or 1: index 1 wraps the text, index 0 keeps it on one line.
const Integer MultiLines[2] = {gxtfSingleLine, gxtfWordBreak};
const Integer ShowEndEllipsises[2] = {0, gxtfEndEllipsis};
bool kxUseAntialiasingForRotatedText = true;

namespace {

struct TFlagMap {
  Integer Flag;
  UINT DTFlag;
};
// gxtfLeft and gxtfTop have no row because DT_LEFT and DT_TOP are zero. The prefix and word-break
// flags are left out as well: they clear a bit or depend on one another, so gxFlagsToDTFlags
// treats them separately.
constexpr TFlagMap kFlagMap[] = {
    {gxtfRight, DT_RIGHT},           {gxtfHCenter, DT_CENTER},
    {gxtfBottom, DT_BOTTOM},         {gxtfVCenter, DT_VCENTER},
    {gxtfSingleLine, DT_SINGLELINE}, {gxtfNoClip, DT_NOCLIP},
    {gxtfExpandTabs, DT_EXPANDTABS}, {gxtfEndEllipsis, DT_END_ELLIPSIS},
    {gxtfCalcOnly, DT_CALCRECT},     {gxtfPathEllipsis, DT_PATH_ELLIPSIS},
};

constexpr UINT kWrapFlags = DT_CALCRECT | DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK;

// Only the quarter turns have a different angle as their inverse; any other angle comes back
// unchanged.
TgxRotationAngle OppositeAngle(TgxRotationAngle AAngle) {
  switch (AAngle) {
  case raPlus90:
    return raMinus90;
  case raMinus90:
    return raPlus90;
  default:
    return AAngle;
  }
}

// With DT_CALCRECT in AFormat nothing is drawn and the result has the size of the text. When
// wrapping, the width of R is the limit, but a single word wider than that widens the result;
// gxGetTextRect relies on this.
TRect CalcRect(HDC ADC, const String& AText, TRect R, UINT AFormat) {
  RECT ARect = R;
  DrawTextW(ADC, AText.c_str(), static_cast<int>(AText.size()), &ARect, AFormat);
  return ARect;
}

// Line breaks count as delimiters too, so a word ends in front of them; gxGetTextLines then uses
// IsLineBreak to tell a forced break from a blank.
bool IsDelimiter(char16_t C) {
  return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n';
}

bool IsLineBreak(char16_t C) {
  return C == u'\r' || C == u'\n';
}

// The given screen canvas with the font selected; dormant again when the object goes.
struct TScreenMeasure {
  TgxScreenCanvas* Canvas;
  explicit TScreenMeasure(TFont* AFont) : Canvas(gxScreenCanvas()) { Canvas->Font()->Assign(AFont); }
  HDC Handle() {
    // The assigned font has to be selected into the device context before GDI functions measure
    // through the bare handle.
    Canvas->Canvas()->RequiredState({csHandleValid, csFontValid});
    return Canvas->Handle();
  }
  ~TScreenMeasure() { Canvas->Dormant(); }
};

} // namespace

// Ampersands are plain characters unless gxtfShowPrefix is given. Word breaking also splits words
// that are too long, through DT_EDITCONTROL, unless gxtfNoCharBreak is set;
// gxtfNoFullWidthCharBreak counts only together with that flag. So gxtfWordBreak | gxtfHCenter
// becomes DT_NOPREFIX | DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL.
UINT gxFlagsToDTFlags(Integer AFlags) {
  UINT AResult = DT_NOPREFIX;
  for (const TFlagMap& M : kFlagMap)
    if (AFlags & M.Flag) AResult |= M.DTFlag;
  if (AFlags & gxtfShowPrefix) AResult &= ~DT_NOPREFIX;
  if (AFlags & gxtfWordBreak) {
    AResult |= DT_WORDBREAK;
    if (!(AFlags & gxtfNoCharBreak))
      AResult |= DT_EDITCONTROL;
    else if (AFlags & gxtfNoFullWidthCharBreak)
      AResult |= DT_NOFULLWIDTHCHARBREAK;
  }
  return AResult;
}

// ACharCount of -1 means the whole string. R receives the rectangle as DrawText leaves it, which
// matters with DT_CALCRECT. The text colour and background mode of the device context are put back
// before returning.
Integer gxDrawText(HDC ADC, const String& AText, TRect& R, UINT AFormat, Integer ACharCount,
                   TColor ATextColor, Integer ABkMode) {
  if (ACharCount == -1) ACharCount = static_cast<Integer>(AText.size());
  RECT ARect = R;
  if (ACharCount == 0) {
    const Integer AResult = DrawTextW(ADC, AText.c_str(), 0, &ARect, AFormat);
    R = ARect;
    return AResult;
  }
  COLORREF APrevColor = 0;
  // clDefault keeps the colour the device context already has, so the restoring step below must
  // test the same condition; otherwise it would set black from the initial 0.
  if (ATextColor != clDefault) APrevColor = SetTextColor(ADC, static_cast<COLORREF>(ColorToRGB(ATextColor)));
  const int APrevBkMode = SetBkMode(ADC, ABkMode);
  const Integer AResult = DrawTextW(ADC, AText.c_str(), ACharCount, &ARect, AFormat);
  SetBkMode(ADC, APrevBkMode);
  if (ATextColor != clDefault) SetTextColor(ADC, APrevColor);
  R = ARect;
  return AResult;
}

Integer gxDrawText(TCanvas* ACanvas, const String& AText, TRect& R, UINT AFormat, TColor ATextColor) {
  ACanvas->RequiredState({csHandleValid, csFontValid});
  return gxDrawText(ACanvas->Handle(), AText, R, AFormat, -1, ATextColor, TRANSPARENT);
}

// Rotated text is drawn unrotated on a turned copy of the background, which is then turned back
// and copied over R. An area 20 wide and 100 high becomes 100 by 20 for a quarter turn, so the
// text is laid out along the long side. The caller's R stays as it is; only the height from
// DrawText is returned.
Integer gxDrawText(TgxCanvas* ACanvas, const String& AText, const TRect& R, UINT AFormat, TColor ATextColor,
                   TgxRotationAngle AAngle) {
  TRect ARect = R;
  if (AAngle == ra0) return gxDrawText(ACanvas->Canvas(), AText, ARect, AFormat, ATextColor);
  TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(R, false);
  ABitmap->Canvas()->CopyRect(ABitmap->ClientRect(), ACanvas->Canvas(), R);
  ABitmap->Rotate(OppositeAngle(AAngle));
  ABitmap->Canvas()->Font()->Assign(ACanvas->Font());
  if (!kxUseAntialiasingForRotatedText) kxSetFontAsNonAntialiased(ABitmap->Canvas()->Font());
  // The rectangle is taken after Rotate, since a quarter turn swaps the bitmap's width and height.
  TRect ATextRect = ABitmap->ClientRect();
  const Integer AResult = gxDrawText(ABitmap->Canvas(), AText, ATextRect, AFormat, ATextColor);
  ABitmap->Rotate(AAngle);
  ACanvas->CopyRect(R, ABitmap->Canvas(), ABitmap->ClientRect());
  return AResult;
}

// P is where the text starts, while R serves only for clipping or filling as AOptions says. Text
// colour and background mode are those already set in the device context.
bool gxExtTextOut(HDC ADC, const String& AText, const TPoint& P, const TRect& R, UINT AOptions,
                  Integer ACharCount) {
  if (ACharCount == -1) ACharCount = static_cast<Integer>(AText.size());
  RECT ARect = R;
  return ExtTextOutW(ADC, P.X, P.Y, AOptions, &ARect, AText.c_str(), static_cast<UINT>(ACharCount),
                     nullptr) != FALSE;
}

// ASize is zero when the call fails. The text is measured as one line, with no wrapping.
bool gxGetTextExtentPoint32(HDC ADC, const String& AText, TSize& ASize, Integer ACharCount) {
  ASize = TSize(0, 0);
  if (ACharCount == -1) ACharCount = static_cast<Integer>(AText.size());
  SIZE S{};
  const bool AResult = GetTextExtentPoint32W(ADC, AText.c_str(), ACharCount, &S) != FALSE;
  if (AResult) ASize = S;
  return AResult;
}

// The zeroed record makes the height 0 when the metrics cannot be read.
Integer gxTextHeight(HDC ADC) {
  TEXTMETRICW AMetrics{};
  GetTextMetricsW(ADC, &AMetrics);
  return AMetrics.tmHeight;
}

Integer gxTextHeight(TFont* AFont) {
  TScreenMeasure AMeasure(AFont);
  return gxTextHeight(AMeasure.Handle());
}

// The measuring starts from an empty rectangle at the origin, so Right and Bottom are the width
// and height themselves. DrawText reads an ampersand as a prefix here: "A&B" is as wide as "AB".
TSize gxTextSize(HDC ADC, const String& AText) {
  const TRect R = gxGetTextRect(ADC, AText, 1);
  return TSize(R.Right, R.Bottom);
}

// AFontSize of 0 keeps the size of AFont. Another size is set on the screen canvas's font, so
// AFont itself is not changed.
TSize gxTextExtent(TFont* AFont, const String& AText, Integer AFontSize) {
  TScreenMeasure AMeasure(AFont);
  if (AFontSize != 0) AMeasure.Canvas->Font()->SetSize(AFontSize);
  return AMeasure.Canvas->TextExtent(AText);
}

Integer gxTextWidth(TFont* AFont, const String& AText, Integer AFontSize) {
  return gxTextExtent(AFont, AText, AFontSize).cx;
}

// For one row the text is simply measured. Otherwise a binary search looks for the narrowest width
// at which the wrapped text is no higher than ARowCount rows. Its lower bound is the widest word,
// got by wrapping into one pixel, and its upper bound is the text on a single line. A row count of
// 0 or less sets the limit to 32000, which in practice gives the width of the widest word.
TRect gxGetTextRect(HDC ADC, const String& AText, Integer ARowCount, bool AReturnMaxRectHeight) {
  if (ARowCount == 1) return CalcRect(ADC, AText, TRect(), DT_CALCRECT | DT_SINGLELINE);
  const Integer ALimit = ARowCount > 0 ? ARowCount * gxTextHeight(ADC) : 32000;
  const Integer AMinWidth = CalcRect(ADC, AText, TRect(0, 0, 1, 1), kWrapFlags).Width();
  const Integer AMaxWidth = CalcRect(ADC, AText, TRect(), DT_CALCRECT | DT_SINGLELINE).Width();
  Integer ALo = AMinWidth, AHi = AMaxWidth;
  // ALo moves up when the text is too high at M, and AHi moves down when it fits. From 40 and 200
  // the first try is 120; if that fits, the next is 80. The loop stops when the bounds are one
  // pixel apart.
  while (AHi - ALo > 1) {
    const Integer M = (ALo + AHi) / 2;
    if (CalcRect(ADC, AText, TRect(0, 0, M, 1), kWrapFlags).Height() > ALimit)
      ALo = M;
    else
      AHi = M;
  }
  // The loop does not try the starting value of ALo, so it is tested here; if the text is too high
  // at that width, AHi is the answer.
  TRect AResult = CalcRect(ADC, AText, TRect(0, 0, ALo, 1), kWrapFlags);
  if (AResult.Height() > ALimit) AResult = CalcRect(ADC, AText, TRect(0, 0, AHi, 1), kWrapFlags);
  // The height becomes that of all the rows allowed, even if the text needs fewer: 3 rows of 16
  // pixels give 48.
  if (AReturnMaxRectHeight) AResult.Bottom = ALimit;
  return AResult;
}

// On entry the width of R is the wrapping width if AFormat has DT_WORDBREAK; on return R encloses
// the text.
void gxGetTextRect(TRect& R, const String& AText, TFont* AFont, UINT AFormat) {
  TScreenMeasure AMeasure(AFont);
  gxDrawText(AMeasure.Canvas->Canvas(), AText, R, AFormat | DT_CALCRECT, clDefault);
}

// Splits the text into lines no wider than R, word by word, with positions counted from 1. S is
// the start of the current line, P the last word accepted and N the word being tried. An empty
// text adds no line.
void gxGetTextLines(const String& AText, TgxCanvas* ACanvas, const TRect& R, TStrings* ALines) {
  const Integer ALength = Length(AText);
  if (ALength == 0) return;
  const Integer AWidth = R.Width();
  auto Char = [&](Integer I) { return AText[static_cast<std::size_t>(I - 1)]; };
  // The second of two delimiters in a row forms a word of its own, so a run of blanks is taken
  // piece by piece instead of being swallowed by the next word.
  auto IsDoubleDelimiter = [&](Integer I) {
    return I > 1 && IsDelimiter(Char(I)) && IsDelimiter(Char(I - 1));
  };
  // A run of line breaks counts as one, so CR LF gives a single new line and blank lines
  // disappear.
  auto SkipLineBreaks = [&](Integer& S) {
    while (S <= ALength && IsLineBreak(Char(S)))
      ++S;
  };
  ACanvas->Canvas()->RequiredState({csHandleValid, csFontValid});
  Integer S = 1;
  TgxWordPosition P, N;
  do {
    N.Start = P.Finish + 1;
    while (N.Start < ALength && IsDelimiter(Char(N.Start)) && !IsDoubleDelimiter(N.Start))
      ++N.Start;
    N.Finish = N.Start;
    while (N.Finish < ALength && !IsDelimiter(Char(N.Finish + 1)) && !IsDoubleDelimiter(N.Finish))
      ++N.Finish;
    Integer ABreak = 0;
    if (N.Finish >= S)
      for (Integer I = S; I <= N.Finish; ++I)
        if (IsLineBreak(Char(I))) {
          ABreak = I;
          break;
        }
    // A forced break takes precedence over the width. For "ab", CR, LF, "cd" the break is found at
    // position 3: "ab" is added, S goes to 4 and then past the LF to 5, where "cd" begins.
    if (ABreak > 0) {
      ALines->Add(Copy(AText, S, ABreak - S));
      S = ABreak + 1;
      SkipLineBreaks(S);
      N.Start = S;
    } else if (gxTextSize(ACanvas->Handle(), Copy(AText, S, N.Finish - S + 1)).cx > AWidth) {
      // The line ends with the previous word, and the word that did not fit starts the next one;
      // the blank between them belongs to neither.
      ALines->Add(Copy(AText, S, P.Finish - S + 1));
      S = N.Start;
      SkipLineBreaks(S);
      N.Start = S;
    }
    P = N;
  } while (N.Finish < ALength);
  // The last line has no break after it, so it is added here; Copy stops at the end of the text.
  ALines->Add(Copy(AText, S, ALength));
}

// Only the quality field of the font's description changes; if the description cannot be read, the
// font stays as it was.
void kxSetFontAsNonAntialiased(TFont* AFont) {
  LOGFONTW ALogFont{};
  if (!gxGetFontData(AFont->Handle(), ALogFont)) return;
  ALogFont.lfQuality = NONANTIALIASED_QUALITY;
  AFont->SetHandle(CreateFontIndirectW(&ALogFont));
}

void gxResetFont(TFont* AFont) {
  TFont* ADefault = New<TFont>();
  AFont->Assign(ADefault);
  ADefault->Free();
}

bool gxGetBitmapData(HBITMAP ABitmap, BITMAP& ABitmapData) {
  return GetObject(ABitmap, sizeof(BITMAP), &ABitmapData) != 0;
}

bool kxGetBitmapData(HBITMAP ABitmap, BITMAP& ABitmapData) {
  return gxGetBitmapData(ABitmap, ABitmapData);
}

bool gxGetBrushData(HBRUSH ABrush, LOGBRUSH& ALogBrush) {
  return GetObject(ABrush, sizeof(LOGBRUSH), &ALogBrush) != 0;
}

bool kxGetBrushData(HBRUSH ABrush, LOGBRUSH& ALogBrush) {
  return gxGetBrushData(ABrush, ALogBrush);
}

// A zeroed record comes back if the brush cannot be read, so a caller who must notice a failure
// needs the overload returning bool.
LOGBRUSH kxGetBrushData(HBRUSH ABrush) {
  LOGBRUSH AResult{};
  gxGetBrushData(ABrush, AResult);
  return AResult;
}

bool gxGetFontData(HFONT AFont, LOGFONTW& ALogFont) {
  return GetObject(AFont, sizeof(LOGFONTW), &ALogFont) != 0;
}

bool kxGetFontData(HFONT AFont, LOGFONTW& ALogFont) {
  return gxGetFontData(AFont, ALogFont);
}

LOGFONTW kxGetFontData(HFONT AFont) {
  LOGFONTW AResult{};
  gxGetFontData(AFont, AResult);
  return AResult;
}

bool gxGetPenData(HPEN APen, LOGPEN& ALogPen) {
  return GetObject(APen, sizeof(LOGPEN), &ALogPen) != 0;
}

// ---------------------------------------------------------------------------------------------------
// Canvas text operations

TSize TgxCanvas::TextExtent(const String& AText) {
  FCanvas->RequiredState({csHandleValid, csFontValid});
  TSize AResult;
  gxGetTextExtentPoint32(Handle(), AText, AResult);
  return AResult;
}

// AFont stays set on the canvas afterwards.
Integer TgxCanvas::FontHeight(TFont* AFont) {
  SetFont(AFont);
  FCanvas->RequiredState({csHandleValid, csFontValid});
  return gxTextHeight(Handle());
}

// R is the available area on entry and the aligned rectangle of the text on return. For a 100 by
// 50 area at the origin and a 40 by 16 text centred both ways, the spare space is 60 and 34, so
// the result is (30, 17, 70, 33).
void TgxCanvas::TextExtent(const String& AText, TRect& R, Integer AFlags) {
  const Integer W = R.Width(), H = R.Height();
  const UINT D = gxFlagsToDTFlags(AFlags);
  // An area without width is given one pixel, so that wrapping has a width to work with; W keeps
  // the original value for the alignment.
  if (W <= 0 && !AText.empty()) R.Right = R.Left + 1;
  FCanvas->RequiredState({csHandleValid, csFontValid});
  RECT ARect = R;
  if (DrawTextW(Handle(), AText.c_str(), static_cast<int>(AText.size()), &ARect,
                (D & ~DT_VCENTER) | DT_CALCRECT) == 0)
    R = TRect(R.Left, R.Top, R.Left, R.Top);
  else
    R = ARect;
  const Integer DW = W - R.Width(), DH = H - R.Height();
  Integer DX = 0, DY = 0;
  if (D & DT_CENTER)
    DX = DW / 2;
  else if (D & DT_RIGHT)
    DX = DW;
  if (D & DT_VCENTER)
    DY = DH / 2;
  else if (D & DT_BOTTOM)
    DY = DH;
  R = TRect(R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY);
}

void TgxCanvas::DrawTexT(const String& AText, const TRect& R, Integer AFlags, bool AEnabled) {
  DrawTexT(AText, R, AFlags, AEnabled, ra0);
}

// Plain single-line text goes to ExtTextOut at a position worked out here. Wrapped or rotated
// text, and text with prefixes or ellipses, needs DrawText.
void TgxCanvas::DrawTexT(const String& AText, const TRect& R, Integer AFlags, bool AEnabled,
                         TgxRotationAngle AAngle) {
  if (AText.empty()) return;
  TRect ARect = R;
  const bool ADrawTextPath = !(AFlags & gxtfSingleLine) || AAngle != ra0 ||
                             (AFlags & (gxtfShowPrefix | gxtfEndEllipsis | gxtfPathEllipsis)) != 0;
  const TSize E = TextExtent(AText);
  // Text that fits the area as one line needs no clipping.
  if (ARect.Width() >= E.cx && ARect.Height() >= E.cy) AFlags |= gxtfNoClip;
  // Disabled text is drawn twice, one pixel apart, so bottom and right alignment leave a pixel for
  // the shifted copy.
  const Integer AExtra = AEnabled ? 0 : 1;
  UINT ADrawFlags = 0;
  UINT AOptions = 0;
  if (ADrawTextPath) {
    // DrawText aligns to the bottom or centre only for single lines, so for several lines the top
    // of the rectangle is moved beforehand.
    if (!(AFlags & gxtfSingleLine) && (AFlags & (gxtfBottom | gxtfVCenter)) && AAngle == ra0)
      AlignMultiLineTextRectVertically(ARect, AText, (AFlags & gxtfBottom) ? vaBottom : vaCenter,
                                       (AFlags & gxtfWordBreak) != 0, (AFlags & gxtfShowPrefix) != 0,
                                       AEnabled, (AFlags & gxtfNoCharBreak) != 0,
                                       (AFlags & gxtfEndEllipsis) != 0);
    ADrawFlags = gxFlagsToDTFlags(AFlags);
  } else {
    const Integer AHorz = AFlags & (gxtfLeft | gxtfRight | gxtfHCenter);
    const Integer AVert = AFlags & (gxtfTop | gxtfBottom | gxtfVCenter);
    // Text wider than the area keeps its left edge, so its end is what gets cut. With the right
    // edge at 100 and a 40 pixel text, right alignment gives Left 60, or 59 when disabled.
    if (E.cx < ARect.Width()) {
      if (AHorz == gxtfRight)
        ARect.Left = ARect.Right - E.cx - AExtra;
      else if (AHorz == gxtfHCenter)
        ARect.Left = (ARect.Left + ARect.Right - E.cx) / 2;
    }
    if (E.cy < ARect.Height()) {
      if (AVert == gxtfBottom)
        ARect.Top = ARect.Bottom - E.cy - AExtra;
      else if (AVert == gxtfVCenter)
        ARect.Top = (ARect.Top + ARect.Bottom - E.cy) / 2;
    }
    AOptions = (AFlags & gxtfNoClip) ? 0 : ETO_CLIPPED;
  }
  const TBrushStyle APrevBrushStyle = Brush()->Style();
  const TColor APrevFontColor = Font()->Color();
  auto DrawOnce = [&]() {
    if (ADrawTextPath)
      gxDrawText(this, AText, ARect, ADrawFlags, clDefault, AAngle);
    else {
      FCanvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
      gxExtTextOut(Handle(), AText, ARect.TopLeft(), ARect, AOptions);
    }
  };
  if (!AEnabled) {
    // The highlight copy goes one pixel right and down, then the shadow copy at the original place
    // on top of it. The clear brush keeps the second copy from painting a background over the
    // first.
    ARect = TRect(ARect.Left + 1, ARect.Top + 1, ARect.Right + 1, ARect.Bottom + 1);
    Brush()->SetStyle(bsClear);
    Font()->SetColor(clBtnHighlight);
    DrawOnce();
    ARect = TRect(ARect.Left - 1, ARect.Top - 1, ARect.Right - 1, ARect.Bottom - 1);
    Font()->SetColor(clBtnShadow);
  }
  DrawOnce();
  if (Brush()->Style() != APrevBrushStyle) Brush()->SetStyle(APrevBrushStyle);
  Font()->SetColor(APrevFontColor);
}

void TgxCanvas::DrawTexT(const String& AText, const TRect& R, TAlignment AAlignmentHorz,
                         TgxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis) {
  if (AText.empty()) return;
  DrawTexT(AText, R,
           gxAlignmentsHorz[AAlignmentHorz] | gxAlignmentsVert[AAlignmentVert] |
               MultiLines[AMultiLine ? 1 : 0] | ShowEndEllipsises[AShowEndEllipsis ? 1 : 0],
           true);
}

// Only R.Top is moved; the bottom edge stays. Text higher than R therefore gets a top above the
// old one.
void TgxCanvas::AlignMultiLineTextRectVertically(TRect& R, const String& AText,
                                                 TgxAlignmentVert AAlignmentVert, bool AWordBreak,
                                                 bool AShowPrefix, bool AEnabled, bool ADontBreakChars,
                                                 bool AEndEllipsis) {
  if (AAlignmentVert == vaTop) return;
  const Integer AExtra = AEnabled ? 0 : 1;
  TRect ACalc(0, 0, R.Width() - AExtra, 0);
  Integer AFlags = gxtfLeft | gxtfTop;
  if (AWordBreak) AFlags |= gxtfWordBreak;
  if (AShowPrefix) AFlags |= gxtfShowPrefix;
  if (AEndEllipsis && AWordBreak) {
    const Integer H = TextHeight(u"Zq");
    // With an end ellipsis the height is the number of whole rows that fit, not that of the full
    // text, and at least one row. A height of 50 with rows of 16 gives 48, so centring from 0
    // moves the top to 1.
    ACalc.Bottom = ACalc.Top + std::max(H, H * ((R.Height() - AExtra) / H));
  } else
    TextExtent(AText, ACalc, AFlags | (ADontBreakChars ? gxtfNoCharBreak : 0));
  if (AAlignmentVert == vaBottom)
    R.Top = R.Bottom - AExtra - ACalc.Height();
  else
    R.Top = (R.Top + R.Bottom - ACalc.Height()) / 2;
}

void TgxCanvas::SetFontAngle(Integer ADegree) {
  LOGFONTW ALogFont{};
  if (!gxGetFontData(Font()->Handle(), ALogFont)) return;
  // The escapement is in tenths of a degree, so 90 becomes 900. A TrueType font is demanded for an
  // angle because raster fonts cannot be turned freely.
  ALogFont.lfEscapement = ADegree * 10;
  if (ADegree != 0) ALogFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  Font()->SetHandle(CreateFontIndirectW(&ALogFont));
}
