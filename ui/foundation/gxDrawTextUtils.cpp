/*
 * Measures, breaks, places and draws text on a device context. A call to gxTextOut turns the
 * format flags and the selected font into parameters, insets the rectangle, splits the text into
 * rows, gives the rows their origins and then either reports the size or draws. The steps depend
 * on that order, since each one reads what the earlier ones stored in the parameters and the row
 * list. Rows point into the caller's text instead of copying it, so that text must outlive them.
 * Two pattern brushes, made on first use, are the shared state and stand in for text too small to
 * read.
 */
#include "ui/foundation/gxDrawTextUtils.h"

#include <algorithm>

#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/WinNls.h"
#include "ui/foundation/kxCore.h"

// Its length is written as 3 where it is measured and where it is drawn, so a change of this text
// needs both places.
const WideChar* const gxEndEllipsisChars = u"...";

namespace {

constexpr WideChar CR = u'\r';
constexpr WideChar LF = u'\n';
// The most characters handed to the tabbed output, and the length that gxCalcTextExtents falls
// back to when a longer text measures as zero.
constexpr Integer kMaxTabbedChars = 4096;
// Object kinds of metafile targets.
constexpr DWORD kObjMetaDC = 4, kObjMetafile = 9, kObjEnhMetaDC = 12, kObjEnhMetafile = 13;
constexpr UINT ClipTexts[2] = {0, ETO_CLIPPED};

// Index 0 serves normal text and index 1 bold text. Null means not yet created, or already
// destroyed.
HBRUSH FillPatterns[2] = {nullptr, nullptr};

bool IsBlank(WideChar C) {
  return C == u' ' || C == u'\t';
}

bool IsFarEastLocale() {
  // The low ten bits of a locale identifier hold its primary language, so 0x0411 gives 0x11
  // whatever the region.
  const Word Lang = static_cast<Word>(GetSystemDefaultLCID() & 0x3FF);
  return Lang == 0x04 || Lang == 0x11 || Lang == 0x12; // Chinese, Japanese, Korean
}

struct TFullWidthUnicode {
  WideChar Start, Finish;
};
// Both ends of a range belong to it.
constexpr TFullWidthUnicode FullWidthUnicodes[] = {
    {0x4E00, 0x9FFF}, {0x3040, 0x309F}, {0x30A0, 0x30FF}, {0xAC00, 0xD7A3}};

// Accelerator prefixes taken out: "&&" gives "&", a single "&" goes.
String HidePrefixes(const String& S) {
  String Result;
  Result.reserve(S.size());
  for (std::size_t I = 0; I < S.size(); ++I) {
    if (S[I] == u'&') {
      // A prefix at the very end has no partner and goes too: "Save && E&xit" becomes "Save &
      // Exit", and "a&" becomes "a".
      if (I + 1 < S.size() && S[I + 1] == u'&') {
        Result += u'&';
        ++I;
      }
    } else {
      Result += S[I];
    }
  }
  return Result;
}

TgxTextRowFormat MakeTextRowFormat(const TgxTextParams& P) {
  TgxTextRowFormat F{};
  F.Align = P.TextAlignX;
  // Justified and distributed text breaks by words even without the flag, since it needs rows to
  // stretch; a single line does not break by words. Breaking inside a word requires breaking by
  // words first.
  F.BreakByWords =
      !P.SingleLine && (P.WordBreak || P.TextAlignX == taJustifyX || P.TextAlignX == taDistributeX);
  F.BreakByChars = F.BreakByWords && (P.CharBreak || P.EditControl);
  F.CalcRect = P.CalcRect;
  F.EditControl = P.EditControl;
  F.EndEllipsis = P.EndEllipsis;
  F.ExpandTabs = P.ExpandTabs;
  F.ExcelStyle = P.ExcelStyle;
  F.SingleLine = P.SingleLine;
  // Set anew for each row by gxMakeTextRows.
  F.Special = false;
  return F;
}

struct TMeasurer {
  HDC DC;
  TgxTextExtentProc Proc;
  Pointer UserData;
  bool ExpandTabs;
  Integer Width(const WideChar* AText, Integer ACount) const {
    TSize S;
    Proc(DC, AText, ACount, S, ExpandTabs, UserData);
    return S.cx;
  }
};

// The end of the longest prefix of [P, Q) that fits in AWidth; at least one character.
const WideChar* BreakAWord(const TMeasurer& M, const WideChar* P, const WideChar* Q, Integer AWidth) {
  // A binary search that relies on the width growing with the length. With 8 characters of 10
  // units and a width of 50 it tries 4, 6 and 5 and keeps 5. Best starts at 1 so that a row moves
  // forward even when nothing fits.
  Integer Lo = 1, Hi = static_cast<Integer>(Q - P), Best = 1;
  while (Lo <= Hi) {
    const Integer Mid = (Lo + Hi) / 2;
    if (M.Width(P, Mid) <= AWidth) {
      Best = Mid;
      Lo = Mid + 1;
    } else {
      Hi = Mid - 1;
    }
  }
  return P + Best;
}

// Fills the row from AStart and answers where the next one starts.
const WideChar* GetLineBreak(const TMeasurer& M, const WideChar* AStart, const WideChar* AEnd, Integer AWidth,
                             const TgxTextRowFormat& F, TgxTextRow& ARow) {
  const Integer CodePage = 1252;
  // P is the start of the piece being tried and Q its end. RowEnd ends the visible text, Next
  // starts the following row, and Broken tells a wrap at the width from an end made by a line
  // break.
  const WideChar* P = AStart;
  const WideChar* RowEnd = AEnd;
  const WideChar* Next = AEnd;
  bool Broken = false;
  Integer LastWidth = 0;
  while (P < AEnd) {
    const WideChar* Q;
    if (F.BreakByWords) {
      Q = gxGetNextWordBreak(CodePage, P, AEnd);
    } else {
      Q = P;
      while (Q < AEnd && *Q != CR && *Q != LF)
        ++Q;
    }
    // Measures from the start of the row, not piece by piece, so tabs are expanded from where the
    // row begins.
    const Integer Width = M.Width(AStart, static_cast<Integer>(Q - AStart));
    if (F.BreakByWords && Width > AWidth && Q > P) {
      // A piece that does not fit moves to the next row, unless it is the first in this one. The
      // last row with an ellipsis (Special) does not step back: it takes part or all of the piece,
      // and drawing then shortens the row to make room for the dots.
      if (P != AStart && !F.Special) {
        RowEnd = Next = P;
        Broken = true;
      } else if (F.BreakByChars) {
        // The piece gets what the text before it left free. Broken stays false for a cut inside a
        // word, so no blanks are trimmed below and taJustifyX does not stretch the row.
        RowEnd = Next = BreakAWord(M, P, Q, AWidth - LastWidth);
      } else {
        // A word that may not be cut keeps its full length and runs past the width.
        Broken = true;
        RowEnd = Next = Q;
        // The line break right behind the long word is taken along; otherwise the next row would
        // start on it and come out empty.
        if (F.EndEllipsis && Q < AEnd) {
          if (Next < AEnd && *Next == CR) {
            ++Next;
            Broken = false;
            if (Next < AEnd && *Next == LF) ++Next;
          }
          if (Next < AEnd && *Next == LF) {
            ++Next;
            Broken = false;
            if (Next < AEnd && *Next == CR) ++Next;
          }
        }
      }
      break;
    }
    if (Q < AEnd && (*Q == CR || *Q == LF)) {
      RowEnd = Q;
      Next = Q + 1;
      // CR LF and LF CR count as one break: in "A\r\nB" the row is "A" and the next one starts at
      // index 3.
      const WideChar Pair = *Q == CR ? LF : CR;
      if (Next < AEnd && *Next == Pair) ++Next;
      Broken = false;
      break;
    }
    P = Q;
    LastWidth = Width;
    RowEnd = Next = AEnd;
  }

  ARow.Text = AStart;
  ARow.TextLength = static_cast<Integer>(RowEnd - AStart);
  ARow.BreakCount = 0;
  // Tidies the blank at a wrap. When "ab" fits but the blank after it does not, the break falls
  // before the blank, and a left-aligned next row would begin with it; so one blank is skipped.
  // Centred and right-aligned rows drop a blank at their end, as it would count in their width and
  // shift them.
  if (Broken && Next < AEnd) {
    switch (F.Align) {
    case taLeft:
      if (IsBlank(*Next)) ++Next;
      break;
    case taCenterX:
      if (ARow.TextLength > 0 && IsBlank(AStart[ARow.TextLength - 1])) --ARow.TextLength;
      if (Next < AEnd && IsBlank(*Next)) ++Next;
      break;
    case taRight:
      if (ARow.TextLength > 0 && IsBlank(AStart[ARow.TextLength - 1])) --ARow.TextLength;
      break;
    default:
      break;
    }
    if (F.ExcelStyle)
      while (Next < AEnd && *Next == u' ')
        ++Next;
  }
  // With taJustifyX a row that ends at a line break or at the end of the text stays unstretched,
  // while taDistributeX stretches those as well. Trailing blanks go first so that the extra width
  // falls between words.
  if (F.Align == taDistributeX || (F.Align == taJustifyX && Broken)) {
    while (ARow.TextLength > 0 && IsBlank(AStart[ARow.TextLength - 1]))
      --ARow.TextLength;
    for (Integer I = 0; I < ARow.TextLength; ++I)
      if (IsBlank(AStart[I])) ++ARow.BreakCount;
  }
  return Next;
}

// Rows beyond the static ones go to a list that grows with four spare places. Growing may move its
// rows, so a reference from an earlier call should not be kept.
TgxTextRow& AddRow(TgxTextRows& ARows) {
  const Integer Index = ARows.Count++;
  if (Index >= gxTextRowsStaticCount) {
    const std::size_t Need = static_cast<std::size_t>(Index - gxTextRowsStaticCount + 1);
    if (ARows.DynamicRows.size() < Need) ARows.DynamicRows.resize(Need + 4);
  }
  TgxTextRow& Row = gxGetTextRow(ARows, Index);
  // A static or spare row may still hold the values of an earlier text, because gxResetTextRows
  // does not clear the static ones.
  Row = TgxTextRow{};
  return Row;
}

// The clip region of a DC, to put back later (none when it had no clip).
struct TClipKeeper {
  HDC DC;
  HRGN Saved;
  explicit TClipKeeper(HDC ADC) : DC(ADC), Saved(CreateRectRgn(0, 0, 0, 0)) {
    // The answer is 1 only when the DC has a clip region. The null kept otherwise makes
    // SelectClipRgn remove the clipping later.
    if (GetClipRgn(DC, Saved) != 1) {
      DeleteObject(Saved);
      Saved = nullptr;
    }
  }
  ~TClipKeeper() {
    // The DC takes a copy of the region, so the saved one still has to be deleted here.
    SelectClipRgn(DC, Saved);
    if (Saved) DeleteObject(Saved);
  }
};

void DrawRowText(HDC ADC, const TgxTextParams& P, const TgxTextRow& Row) {
  if (P.ExpandTabs)
    gxTabbedTextOutW(ADC, Row.TextOriginX, Row.TextOriginY, Row.Text, Row.TextLength);
  else
    TextOutW(ADC, Row.TextOriginX, Row.TextOriginY, Row.Text, Row.TextLength);
}

void DrawEllipsis(HDC ADC, const TRect& R, const TgxTextParams& P, const TgxTextRow& Row,
                  const TRect& ABand) {
  const Integer X = R.Left + Row.TextExtents.cx;
  // No room is left for even a part of the dots. Otherwise they are clipped when they overrun:
  // with a right edge of 100, text ending at 95 and dots 9 wide, 104 exceeds 100.
  if (X >= R.Right) return;
  const bool Clip = !P.NoClip && X + P.EndEllipsisWidth > R.Right;
  const RECT Band = TRect(ABand.Left, ABand.Top, std::min(ABand.Right, R.Right), ABand.Bottom);
  ExtTextOutW(ADC, X, Row.TextOriginY, ClipTexts[Clip ? 1 : 0], &Band, gxEndEllipsisChars, 3, nullptr);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Characters

bool IsFarEastFullWidthCharacter(Integer ACodePage, WideChar C) {
  // Plain ASCII is answered at once and the ranges come next. What remains counts as full width
  // when the code page needs more than one byte for it; a failed conversion counts as no.
  if (C < 0x80) return false;
  for (const TFullWidthUnicode& R : FullWidthUnicodes)
    if (C >= R.Start && C <= R.Finish) return true;
  try {
    return kxStringToAnsiString(String(1, C), ACodePage).size() > 1;
  } catch (const Exception&) {
    return false;
  }
}

// Tells the marks that should not begin a row, such as the ideographic full stop 0x3002;
// gxGetNextWordBreak keeps one of them with the full-width character before it.
bool IsFarEastLineBreak(WideChar C) {
  switch (C) {
  case 0x0021:
  case 0x0025:
  case 0x0029:
  case 0x002C:
  case 0x002E:
  case 0x003A:
  case 0x003B:
  case 0x003E:
  case 0x003F:
  case 0x005D:
  case 0x007D:
  case 0x00A8:
  case 0x00B0:
  case 0x00B7:
  case 0x02C7:
  case 0x02C9:
  case 0x2013:
  case 0x2014:
  case 0x2015:
  case 0x2016:
  case 0x2018:
  case 0x2019:
  case 0x201D:
  case 0x2022:
  case 0x2025:
  case 0x2026:
  case 0x2027:
  case 0x2032:
  case 0x2033:
  case 0x2103:
  case 0x2236:
  case 0x2574:
  case 0x3001:
  case 0x3002:
  case 0x3003:
  case 0x3005:
  case 0x3009:
  case 0x300B:
  case 0x300D:
  case 0x300F:
  case 0x3011:
  case 0x3015:
  case 0x3017:
  case 0x301E:
  case 0x309B:
  case 0x309C:
  case 0xFE30:
  case 0xFE31:
  case 0xFE33:
  case 0xFE34:
  case 0xFE36:
  case 0xFE38:
  case 0xFE3A:
  case 0xFE3C:
  case 0xFE3E:
  case 0xFE40:
  case 0xFE42:
  case 0xFE44:
  case 0xFE4F:
  case 0xFE50:
  case 0xFE51:
  case 0xFE52:
  case 0xFE54:
  case 0xFE55:
  case 0xFE56:
  case 0xFE57:
  case 0xFE5A:
  case 0xFE5C:
  case 0xFE5E:
  case 0xFF01:
  case 0xFF02:
  case 0xFF05:
  case 0xFF07:
  case 0xFF09:
  case 0xFF0C:
  case 0xFF0D:
  case 0xFF0E:
  case 0xFF1A:
  case 0xFF1B:
  case 0xFF1E:
  case 0xFF1F:
  case 0xFF3D:
  case 0xFF5C:
  case 0xFF5D:
  case 0xFF5E:
  case 0xFF61:
  case 0xFF63:
  case 0xFF64:
  case 0xFF9E:
  case 0xFF9F:
    return true;
  default:
    return C >= 0xFFE0;
  }
}

// Gives the end of the next piece that may not be split. From the start of "ab cd" it stops at the
// blank, and from the blank it steps over that one character. At CR or LF it returns AStart
// itself, so a caller must handle line breaks or it would not advance.
const WideChar* gxGetNextWordBreak(Integer ACodePage, const WideChar* AStart, const WideChar* AEnd) {
  for (const WideChar* P = AStart; P < AEnd; ++P) {
    const WideChar C = *P;
    if (IsBlank(C)) return P == AStart ? P + 1 : P;
    if (C == CR || C == LF) return P;
    if (IsFarEastFullWidthCharacter(ACodePage, C)) {
      if (P != AStart) return P;
      if (P + 1 < AEnd && IsFarEastLineBreak(P[1])) return P + 2;
      return P + 1;
    }
  }
  return AEnd;
}

// ---------------------------------------------------------------------------------------------------
// Measuring

bool gxGetTextExtentExPoint(HDC ADC, const WideChar* AText, Integer ACount, Integer AMaxExtent, Integer& AFit,
                            Integer* ADX) {
  SIZE Size{};
  int Fit = 0;
  const bool Result = GetTextExtentExPointW(ADC, AText, ACount, AMaxExtent, &Fit, ADX, &Size) != FALSE;
  // A failed measurement reports that no character fits.
  AFit = Result ? Fit : 0;
  return Result;
}

TSize gxGetTabbedTextExtentW(HDC ADC, const WideChar* AText, Integer ACount) {
  // The platform packs the width into the low 16 bits and the height into the high 16 bits, so a
  // very wide text does not fit in the result.
  const DWORD Extent = GetTabbedTextExtentW(ADC, AText, ACount, 0, nullptr);
  TSize Result(static_cast<Integer>(Extent & 0xFFFF), static_cast<Integer>((Extent >> 16) & 0xFFFF));
  SIZE W{};
  GetTextExtentPoint32W(ADC, u"W", 1, &W);
  // A rough estimate with the width of W decides whether the slower measurement is needed.
  // DrawTextW then gives the full width, and its whole multiples of 65535 are added: 70000 adds
  // 65535, 60000 adds nothing.
  if (static_cast<Int64>(ACount) * W.cx > 65535) {
    RECT R = {0, 0, 0, 0};
    DrawTextW(ADC, AText, ACount, &R, DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    Result.cx += ((R.right - R.left) / 65535) * 65535;
  }
  return Result;
}

void gxTabbedTextOutW(HDC ADC, Integer X, Integer Y, const WideChar* AText, Integer ACount) {
  // X is also the origin of the tab stops, so tabs fall in the same places relative to the row
  // wherever the row stands.
  TabbedTextOutW(ADC, X, Y, AText, std::min(ACount, kMaxTabbedChars), 0, nullptr, X);
}

// Takes one of three routes: plain measurement without tabs, the tabbed call up to 4095
// characters, and DrawTextW for longer text. If the last gives no width for more than 4096
// characters, the first 4096 are measured, as many as gxTabbedTextOutW draws.
void gxCalcTextExtents(HDC ADC, const WideChar* AText, Integer ACount, TSize& AExtents, bool AExpandTabs) {
  if (!AExpandTabs) {
    SIZE S{};
    GetTextExtentPoint32W(ADC, AText, ACount, &S);
    AExtents = S;
  } else if (ACount > 4095) {
    auto Calc = [&](Integer ACharCount) {
      RECT R = {0, 0, 0, 0};
      DrawTextW(ADC, AText, ACharCount, &R, DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
      return TSize(R.right - R.left, R.bottom - R.top);
    };
    AExtents = Calc(ACount);
    if (ACount >= 4097 && AExtents.cx == 0) AExtents = Calc(kMaxTabbedChars);
  } else {
    AExtents = gxGetTabbedTextExtentW(ADC, AText, ACount);
  }
}

// Gives gxCalcTextExtents the signature of TgxTextExtentProc; the user data is not needed here.
void gxCalcTextExtentsEx(HDC ADC, const WideChar* AText, Integer ACount, TSize& AExtents, bool AExpandTabs,
                         Pointer) {
  gxCalcTextExtents(ADC, AText, ACount, AExtents, AExpandTabs);
}

// ---------------------------------------------------------------------------------------------------
// Parameters

void gxCalcTextParams(HDC ADC, Cardinal AFormat, TgxTextParams& AParams, Double ALineSpacingFactor) {
  // Reads the metrics of the font selected in the DC at this moment, so the font must be selected
  // before the call.
  AParams = TgxTextParams{};
  TEXTMETRICW TM{};
  GetTextMetricsW(ADC, &TM);
  AParams.Bold = TM.tmWeight >= 700;
  AParams.BreakChar = TM.tmBreakChar;
  AParams.MaxCharWidth = TM.tmMaxCharWidth;
  AParams.RowHeight = TM.tmHeight;
  AParams.CharSet = TM.tmCharSet;

  // A value above the last known alignment is brought down to taDistributeX; the vertical
  // alignment sits four bits higher in the flags.
  AParams.TextAlignX =
      static_cast<TgxTextAlignX>(std::min<Cardinal>(AFormat & gxTO_HORIZONTAL_MASK, taDistributeX));
  AParams.TextAlignY = static_cast<TgxTextAlignY>((AFormat & gxTO_VERTICAL_MASK) >> 4);
  AParams.WordBreak = (AFormat & gxTO_WORDBREAK) != 0;
  AParams.SingleLine = (AFormat & gxTO_SINGLELINE) != 0;
  AParams.ExpandTabs = (AFormat & gxTO_EXPANDTABS) != 0;
  AParams.EndEllipsis = (AFormat & gxTO_END_ELLIPSIS) != 0;
  AParams.PatternedText = (AFormat & gxTO_PATTERNEDTEXT) != 0;
  AParams.ExternalLeading = (AFormat & gxTO_EXTERNALLEADING) != 0;
  AParams.EditControl = (AFormat & gxTO_EDITCONTROL) != 0;
  AParams.NoClip = (AFormat & gxTO_NOCLIP) != 0;
  AParams.AutoIndents = (AFormat & gxTO_AUTOINDENTS) != 0;
  // On a Chinese, Japanese or Korean system words may be cut even without the flag.
  AParams.CharBreak = (AFormat & gxTO_CHARBREAK) != 0 || IsFarEastLocale();
  AParams.PreventLeftExceed = (AFormat & gxTO_PREVENT_LEFT_EXCEED) != 0;
  AParams.PreventTopExceed = (AFormat & gxTO_PREVENT_TOP_EXCEED) != 0;
  AParams.CalcRect = (AFormat & gxTO_CALCRECT) != 0;
  AParams.CalcRowCount = (AFormat & gxTO_CALCROWCOUNT) != 0;
  AParams.HidePrefix = (AFormat & gxTO_HIDEPREFIX) != 0;
  AParams.ExcelStyle = (AFormat & gxTO_EXCELSTYLE) != 0;

  if (AParams.ExternalLeading) AParams.tmExternalLeading = TM.tmExternalLeading;
  // Converts device points to logical units: the second point gives the size of one pixel, at
  // least 1, and the third the height of six pixels.
  POINT Pt[3] = {{0, 0}, {1, 1}, {0, 6}};
  DPtoLP(ADC, Pt, 3);
  AParams.OnePixel = std::max(1, std::abs(Pt[1].x - Pt[0].x));
  // The leading was stored just above and is 0 without its flag. A height of 16 without leading
  // and a factor of 1.5 give 24.
  AParams.FullRowHeight =
      static_cast<Integer>(Round((AParams.RowHeight + AParams.tmExternalLeading) * ALineSpacingFactor));
  // The pattern replaces text only below six pixels of row height: at one unit per pixel a height
  // of 5 keeps it and 10 turns it off.
  if (AParams.PatternedText) AParams.PatternedText = AParams.RowHeight < std::abs(Pt[2].y - Pt[0].y);
  if (AParams.EndEllipsis) {
    SIZE S{};
    GetTextExtentPoint32W(ADC, gxEndEllipsisChars, 3, &S);
    AParams.EndEllipsisWidth = S.cx;
  }
}

void gxCalcTextParams(TCanvas* ACanvas, Cardinal AFormat, TgxTextParams& AParams, Double ALineSpacingFactor) {
  // The metrics come from the DC, so the canvas has to put its handle and font in place first.
  ACanvas->RequiredState(TCanvasState{csHandleValid, csFontValid});
  gxCalcTextParams(ACanvas->Handle(), AFormat, AParams, ALineSpacingFactor);
}

TRect gxPrepareRect(const TRect& R, const TgxTextParams& AParams, Integer ALeftIndent, Integer ARightIndent) {
  TRect Result = R;
  // Automatic indents take two pixels from each side, and the caller's indents are counted in
  // pixels as well. With OnePixel 1 and a left indent of 3, (0, 0, 100, 20) becomes (5, 2, 98,
  // 18).
  if (AParams.AutoIndents) {
    const Integer D = 2 * AParams.OnePixel;
    Result = TRect(Result.Left + D, Result.Top + D, Result.Right - D, Result.Bottom - D);
  }
  Result.Left += ALeftIndent * AParams.OnePixel;
  Result.Right -= ARightIndent * AParams.OnePixel;
  return Result;
}

// Undoes gxPrepareRect when given the same parameters and indents, so a measured text rectangle
// becomes the outer one.
TRect gxUnprepareRect(const TRect& R, const TgxTextParams& AParams, Integer ALeftIndent,
                      Integer ARightIndent) {
  TRect Result = R;
  Result.Left -= ALeftIndent * AParams.OnePixel;
  Result.Right += ARightIndent * AParams.OnePixel;
  if (AParams.AutoIndents) {
    const Integer D = 2 * AParams.OnePixel;
    Result = TRect(Result.Left - D, Result.Top - D, Result.Right + D, Result.Bottom + D);
  }
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// Rows

void gxResetTextRows(TgxTextRows& ARows) {
  ARows.Count = 0;
  ARows.DynamicRows.clear();
  ARows.DynamicRows.shrink_to_fit();
}

// AIndex must be below the row count, as nothing is checked here. Static rows come first and the
// list continues from gxTextRowsStaticCount.
TgxTextRow& gxGetTextRow(TgxTextRows& ARows, Integer AIndex) {
  return AIndex < gxTextRowsStaticCount
             ? ARows.StaticRows[AIndex]
             : ARows.DynamicRows[static_cast<std::size_t>(AIndex - gxTextRowsStaticCount)];
}

const TgxTextRow& gxGetTextRow(const TgxTextRows& ARows, Integer AIndex) {
  return AIndex < gxTextRowsStaticCount
             ? ARows.StaticRows[AIndex]
             : ARows.DynamicRows[static_cast<std::size_t>(AIndex - gxTextRowsStaticCount)];
}

Integer gxGetTextRowCount(const TgxTextRows& ARows) {
  return ARows.Count;
}

Integer gxGetLongestTextRowWidth(const TgxTextRows& ARows, Integer ARowCount) {
  Integer Result = 0;
  for (Integer I = 0; I < std::min(ARows.Count, ARowCount); ++I)
    Result = std::max(Result, gxGetTextRow(ARows, I).TextExtents.cx);
  return Result;
}

// Answers whether the whole text found room; gxTextOut takes false as the sign to draw an
// ellipsis. Empty text and the calculating modes answer true.
bool gxMakeTextRows(HDC ADC, const WideChar* AText, Integer ACount, const TRect& R,
                    const TgxTextParams& AParams, TgxTextRows& ARows, Integer& ARowCount,
                    Integer AMaxRowCount, TgxTextExtentProc AExtentProc, Pointer AUserData) {
  gxResetTextRows(ARows);
  ARowCount = 0;
  if (ACount <= 0) return true;
  const TMeasurer M{ADC, AExtentProc, AUserData, AParams.ExpandTabs};
  // Measuring a single line takes the whole text as one row, without looking for line breaks.
  if (AParams.CalcRect && AParams.SingleLine) {
    TgxTextRow& Row = AddRow(ARows);
    Row.Text = AText;
    Row.TextLength = ACount;
    AExtentProc(ADC, AText, ACount, Row.TextExtents, AParams.ExpandTabs, AUserData);
    ARowCount = ARows.Count;
    return true;
  }
  const bool EllipsisApplies = !AParams.NoClip && AParams.EndEllipsis && !AParams.CalcRect &&
                               !AParams.CalcRowCount && AParams.TextAlignX != taJustifyX &&
                               AParams.TextAlignX != taDistributeX;
  TgxTextRowFormat F = MakeTextRowFormat(AParams);
  const Integer Width = R.Right - R.Left, Height = R.Bottom - R.Top;
  const WideChar* Start = AText;
  const WideChar* const End = AText + ACount;
  Integer Total = 0;
  bool IsLast = false;
  while (Start < End && !IsLast) {
    TgxTextRow& Row = AddRow(ARows);
    Total += AParams.FullRowHeight;
    const bool MaxReached = AMaxRowCount > 0 && ARows.Count >= AMaxRowCount;
    // Top-aligned drawing stops once the height is used up. With a height of 50 and rows of 20, an
    // edit control that clips keeps the 2 whole rows, and other text gets a third, partly visible
    // one. Centred, bottom and distributed text goes on to the end or the row limit, because its
    // placement depends on the number of rows.
    if (AParams.SingleLine)
      IsLast = true;
    else if (AParams.TextAlignY == taTop && !AParams.CalcRect && !AParams.CalcRowCount)
      IsLast =
          (AParams.EditControl && !AParams.NoClip) ? Height < Total + AParams.FullRowHeight : Height < Total;
    else
      IsLast = MaxReached;
    // Must be known before the row is broken, since it changes how GetLineBreak fills it.
    F.Special = IsLast && EllipsisApplies;
    const WideChar* Next = GetLineBreak(M, Start, End, Width, F, Row);
    Row.StartOffset = static_cast<Integer>(Start - AText);
    // Measured again after the break, because trimmed blanks must not count in the width.
    AExtentProc(ADC, Row.Text, Row.TextLength, Row.TextExtents, AParams.ExpandTabs, AUserData);
    Start = Next;
    // The top-aligned branch above does not look at the row limit, so it is applied here.
    if (Start >= End || MaxReached) IsLast = true;
  }
  ARowCount = ARows.Count;
  if (AParams.CalcRect || AParams.CalcRowCount) return true;
  if (ARowCount == 0) return true;
  if (AParams.SingleLine) return gxGetTextRow(ARows, 0).TextExtents.cx <= Width;
  return Start >= End;
}

bool gxMakeTextRows(HDC ADC, const WideChar* AText, Integer ACount, const TRect& R,
                    const TgxTextParams& AParams, TgxTextRows& ARows, Integer& ARowCount,
                    Integer AMaxRowCount) {
  return gxMakeTextRows(ADC, AText, ACount, R, AParams, ARows, ARowCount, AMaxRowCount, &gxCalcTextExtentsEx,
                        nullptr);
}

bool gxMakeTextRows(TCanvas* ACanvas, const WideChar* AText, Integer ACount, const TRect& R,
                    const TgxTextParams& AParams, TgxTextRows& ARows, Integer& ARowCount,
                    Integer AMaxRowCount) {
  ACanvas->RequiredState(TCanvasState{csHandleValid, csFontValid});
  return gxMakeTextRows(ACanvas->Handle(), AText, ACount, R, AParams, ARows, ARowCount, AMaxRowCount);
}

void gxPlaceTextRows(HDC, const TRect& R, TgxTextParams& AParams, TgxTextRows& ARows, Integer ARowCount) {
  const Integer Height = R.Bottom - R.Top, Width = R.Right - R.Left;
  Integer Extra = 0;
  if (ARowCount > 1 && AParams.TextAlignY == taDistributeY) {
    const Integer D = Height - AParams.RowHeight;
    // Spreads the rows when the gaps allow it. With a height of 100, 4 rows of 20 leave 80 for 3
    // steps: 26 each and 2 units over. The first two steps take one more, so the rows start at 0,
    // 27, 54 and 80 and the last ends at 100. FullRowHeight is changed for the caller too, and the
    // drawing takes its row bands from it.
    if (static_cast<Double>(AParams.RowHeight) < static_cast<Double>(D) / (ARowCount - 1)) {
      AParams.FullRowHeight = D / (ARowCount - 1);
      Extra = D % (ARowCount - 1);
    }
  }
  Integer Top;
  switch (AParams.TextAlignY) {
  case taCenterY:
    Top = R.Top + (Height - ARowCount * AParams.FullRowHeight) / 2;
    break;
  case taBottom:
    // The leading of the last row is given back, so its text and not the space below it meets the
    // bottom edge.
    Top = R.Bottom - ARowCount * AParams.FullRowHeight + AParams.tmExternalLeading;
    break;
  default:
    Top = R.Top;
  }
  // Centred or bottom text taller than the rectangle would start above it; this flag keeps the
  // first row in view instead. PreventLeftExceed does the same for wide rows.
  if (AParams.PreventTopExceed) Top = std::max(Top, R.Top);
  for (Integer I = 0; I < ARowCount; ++I) {
    TgxTextRow& Row = gxGetTextRow(ARows, I);
    switch (AParams.TextAlignX) {
    case taCenterX:
      Row.TextOriginX = R.Left + (Width - Row.TextExtents.cx) / 2;
      break;
    case taRight:
      Row.TextOriginX = R.Right - Row.TextExtents.cx;
      break;
    default:
      Row.TextOriginX = R.Left;
    }
    if (AParams.PreventLeftExceed) Row.TextOriginX = std::max(Row.TextOriginX, R.Left);
    Row.TextOriginY = Top;
    Top += AParams.FullRowHeight;
    if (Extra > 0) {
      ++Top;
      --Extra;
    }
  }
}

void gxPrepareEndEllipsis(HDC ADC, TgxTextRow& ARow, const TgxTextParams& AParams, Pointer AUserData,
                          Integer& AAvailableWidth, TgxTextExtentProc AExtentProc) {
  // Shortens the row to what fits beside the dots: a width of 100 and dots of 9 leave 91, which
  // holds nine characters of 10 units. Left-aligned text keeps at least one character. The row is
  // measured again because DrawEllipsis puts the dots at its new width.
  AAvailableWidth = std::max(0, AAvailableWidth - AParams.EndEllipsisWidth);
  Integer Fit = 0;
  gxGetTextExtentExPoint(ADC, ARow.Text, ARow.TextLength, AAvailableWidth, Fit, nullptr);
  if (AParams.TextAlignX == taLeft) Fit = std::max(Fit, std::min(1, ARow.TextLength));
  ARow.TextLength = std::min(Fit, ARow.TextLength);
  AExtentProc(ADC, ARow.Text, ARow.TextLength, ARow.TextExtents, AParams.ExpandTabs, AUserData);
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void gxTextRowsOutHighlight(HDC ADC, const TRect& R, const TgxTextParams& AParams, TgxTextRows& ARows,
                            Integer ARowCount, Integer ASelStart, Integer ASelLength, TColor ASelBkColor,
                            TColor ASelTextColor, bool AForceEndEllipsis) {
  // Expects rows already placed by gxPlaceTextRows. The background stays transparent so that
  // drawing text does not paint over the selection fill.
  const int OldBkMode = SetBkMode(ADC, TRANSPARENT);
  const bool SelBkValid = ASelBkColor != clNone && ASelBkColor != clDefault;
  const bool SelTextValid = ASelTextColor != clNone && ASelTextColor != clDefault;
  HBRUSH SelBrush = (ASelLength >= 1 && SelBkValid) ? CreateSolidBrush(ColorToRGB(ASelBkColor)) : nullptr;
  const DWORD Kind = GetObjectType(ADC);
  const bool IsMetafile =
      Kind == kObjMetaDC || Kind == kObjMetafile || Kind == kObjEnhMetaDC || Kind == kObjEnhMetafile;
  const Integer RectWidth = R.Right - R.Left;

  for (Integer I = 0; I < ARowCount; ++I) {
    TgxTextRow& Row = gxGetTextRow(ARows, I);
    const TRect Band(R.Left, Row.TextOriginY, R.Right, Row.TextOriginY + AParams.FullRowHeight);
    const RECT BandRect = Band;
    // Rows outside the clip region are passed over. A metafile only records, so visibility on a
    // device says nothing about it and its rows are drawn regardless.
    if (!IsMetafile && !RectVisible(ADC, &BandRect)) continue;
    const bool IsLastRow = I == ARowCount - 1;
    if (Row.TextLength > 0) {
      if (AParams.PatternedText) {
        const Integer Top = Band.Top + AParams.OnePixel;
        // Keeps the bar at least one pixel high when the band is very low.
        const Integer Bottom = std::max(Band.Bottom - AParams.OnePixel, Top + AParams.OnePixel);
        const RECT Bar =
            TRect(Row.TextOriginX, Top, std::min(Row.TextOriginX + Row.TextExtents.cx, Band.Right), Bottom);
        // A monochrome pattern brush is painted in the text and background colours of the DC, so
        // the window colour is set just for this fill.
        const COLORREF OldBk = SetBkColor(ADC, GetSysColor(COLOR_WINDOW));
        if (!FillPatterns[0]) CreateFillPatterns();
        FillRect(ADC, &Bar, FillPatterns[AParams.Bold ? 1 : 0]);
        SetBkColor(ADC, OldBk);
        continue;
      }
      // The dots belong to the last row, when text was cut off or when the row itself is too wide.
      bool Ellipsis =
          AParams.EndEllipsis && IsLastRow && (AForceEndEllipsis || Row.TextExtents.cx > RectWidth);
      const bool Justify = (AParams.TextAlignX == taJustifyX || AParams.TextAlignX == taDistributeX) &&
                           !Ellipsis && Row.BreakCount > 0 && Row.TextExtents.cx < RectWidth;
      // The DC spreads the missing width over the blanks counted in GetLineBreak: a row of 88 with
      // 3 blanks in a width of 100 gets 4 more at each. The setting lasts in the DC, so it is
      // reset after the row.
      if (Justify) SetTextJustification(ADC, RectWidth - Row.TextExtents.cx, Row.BreakCount);
      {
        // Covers the clipping of this row, including the excluded selection, and puts the old
        // region back before the next row.
        TClipKeeper Clip(ADC);
        if (!AParams.NoClip && (Row.TextExtents.cx > RectWidth || Band.Top < R.Top || Band.Bottom > R.Bottom))
          IntersectClipRect(ADC, Band.Left, std::max(Band.Top, R.Top), Band.Right,
                            std::min(Band.Bottom, R.Bottom));
        if (Ellipsis) {
          Integer Available = RectWidth;
          // Must come before the selection is worked out, as it shortens TextLength, which limits
          // the selected part.
          gxPrepareEndEllipsis(ADC, Row, AParams, nullptr, Available, &gxCalcTextExtentsEx);
        }
        // The selected part: filled, drawn in its colour, then kept out of the plain drawing.
        const Integer A = std::max(ASelStart - Row.StartOffset, 0);
        // Turns the selection into positions within this row. A selection of 8 to 13 in a row that
        // starts at 10 gives A = 0 and B = 3; a row it does not touch gives A >= B.
        const Integer B = std::min(ASelStart + ASelLength - Row.StartOffset, Row.TextLength);
        if (!IsMetafile && ASelLength > 0 && A < B) {
          std::vector<int> DX(static_cast<std::size_t>(Row.TextLength) + 1, 0);
          Integer Fit = 0;
          gxGetTextExtentExPoint(ADC, Row.Text, Row.TextLength, 0x7FFFFFFF, Fit, DX.data());
          // DX holds running widths, each up to and including its character, so the left edge of
          // character A is the entry before it.
          const Integer X1 = Row.TextOriginX + (A > 0 ? DX[static_cast<std::size_t>(A - 1)] : 0);
          const Integer X2 = Row.TextOriginX + DX[static_cast<std::size_t>(B - 1)];
          const RECT Part = TRect(X1, Band.Top, X2, Band.Bottom);
          if (SelBrush) FillRect(ADC, &Part, SelBrush);
          const COLORREF OldColor = SelTextValid ? SetTextColor(ADC, ColorToRGB(ASelTextColor)) : 0;
          {
            TClipKeeper Inner(ADC);
            IntersectClipRect(ADC, Part.left, Part.top, Part.right, Part.bottom);
            // Draws the whole row through a clip of the selected part, so the characters stand
            // exactly where the plain drawing puts them.
            DrawRowText(ADC, AParams, Row);
          }
          // With the selection reaching the end of the row, the dots take its colour, and clearing
          // the mark prevents a second drawing below.
          if (Ellipsis && B == Row.TextLength) {
            DrawEllipsis(ADC, R, AParams, Row, Band);
            Ellipsis = false;
          }
          if (SelTextValid) SetTextColor(ADC, OldColor);
          ExcludeClipRect(ADC, Part.left, Part.top, Part.right, Part.bottom);
        }
        DrawRowText(ADC, AParams, Row);
        if (Ellipsis) DrawEllipsis(ADC, R, AParams, Row, Band);
      }
      if (Justify) SetTextJustification(ADC, 0, 0);
    } else if (IsLastRow && AForceEndEllipsis && AParams.EndEllipsis) {
      // An empty last row still shows the dots when text after it was cut off.
      DrawEllipsis(ADC, R, AParams, Row, Band);
    }
  }
  if (SelBrush) DeleteObject(SelBrush);
  SetBkMode(ADC, OldBkMode);
}

// Returns the number of rows with gxTO_CALCROWCOUNT, otherwise the height of the text; empty text
// or a rectangle without room gives 0. R changes only with gxTO_CALCRECT.
Integer gxTextOut(HDC ADC, const String& AText, TRect& R, Cardinal AFormat, Integer ASelStart,
                  Integer ASelLength, TFont* AFont, TColor ASelBkColor, TColor ASelTextColor,
                  Integer AMaxLineCount, Integer ALeftIndent, Integer ARightIndent, TColor ATextColor,
                  Double ALineSpacingFactor) {
  if (AText.empty()) return 0;
  const HGDIOBJ OldFont = GetCurrentObject(ADC, OBJ_FONT);
  const COLORREF OldColor = GetTextColor(ADC);
  // Its destructor puts the font and text colour back on every return below, the early ones
  // included.
  struct TRestore {
    HDC DC;
    HGDIOBJ Font;
    COLORREF Color;
    ~TRestore() {
      SelectObject(DC, Font);
      SetTextColor(DC, Color);
    }
  } Restore{ADC, OldFont, OldColor};
  if (AFont) {
    SelectObject(ADC, AFont->Handle());
    SetTextColor(ADC, ColorToRGB(AFont->Color()));
  }
  // An explicit colour wins over the colour of AFont.
  if (ATextColor != clDefault) SetTextColor(ADC, ColorToRGB(ATextColor));

  TgxTextParams P;
  gxCalcTextParams(ADC, AFormat, P, ALineSpacingFactor);
  TRect TextR = gxPrepareRect(R, P, ALeftIndent, ARightIndent);
  // Measuring needs a width only, since the bottom is worked out from the rows.
  if (P.CalcRect ? TextR.Right - TextR.Left <= 0
                 : (TextR.Right - TextR.Left < 1 || TextR.Bottom - TextR.Top < 1))
    return 0;
  String Hidden;
  const String* Text = &AText;
  if (P.HidePrefix) {
    // From here on the length and the selection refer to the text without its prefixes.
    Hidden = HidePrefixes(AText);
    if (Hidden.empty()) return 0;
    Text = &Hidden;
  }
  TgxTextRows Rows;
  Integer Count = 0;
  const Integer Length = static_cast<Integer>(Text->size());
  const bool Cut = !gxMakeTextRows(ADC, Text->data(), Length, TextR, P, Rows, Count, AMaxLineCount);
  if (P.CalcRect) {
    if (AMaxLineCount > 0 && Count > AMaxLineCount) Count = AMaxLineCount;
    // The rectangle shrinks to the longest row, and the text is broken again at that width so that
    // the rows match the rectangle returned.
    TextR.Right = TextR.Left + gxGetLongestTextRowWidth(Rows, Count);
    if (!P.SingleLine) {
      gxMakeTextRows(ADC, Text->data(), Length, TextR, P, Rows, Count, AMaxLineCount);
      if (AMaxLineCount > 0 && Count > AMaxLineCount) Count = AMaxLineCount;
    }
    gxPlaceTextRows(ADC, TextR, P, Rows, Count);
    if (Count > 0) TextR.Bottom = gxGetTextRow(Rows, Count - 1).TextOriginY + P.RowHeight;
    R = gxUnprepareRect(TextR, P, ALeftIndent, ARightIndent);
  } else {
    gxPlaceTextRows(ADC, TextR, P, Rows, Count);
    // Keeps the selection within the text: of 10 characters, a start of 7 with a length of 5
    // selects 3, and a start outside the text selects none.
    if (ASelStart < 0 || ASelStart >= Length)
      ASelLength = 0;
    else if (ASelStart + ASelLength > Length)
      ASelLength = Length - ASelStart;
    gxTextRowsOutHighlight(ADC, TextR, P, Rows, Count, ASelStart, ASelLength, ASelBkColor, ASelTextColor,
                           Cut);
  }
  if (P.CalcRowCount || Count == 0) return Count;
  // Counts from the inset top to the bottom of the last row's characters, without the leading or
  // line spacing below it.
  return gxGetTextRow(Rows, Count - 1).TextOriginY + P.RowHeight - TextR.Top;
}

Integer gxTextOut(HDC ADC, const String& AText, TRect& R, Cardinal AFormat, TFont* AFont,
                  Integer AMaxLineCount, Integer ALeftIndent, Integer ARightIndent, TColor ATextColor,
                  Double ALineSpacingFactor) {
  // A selection of length 0 leaves the highlighting out.
  return gxTextOut(ADC, AText, R, AFormat, 0, 0, AFont, clDefault, clDefault, AMaxLineCount, ALeftIndent,
                   ARightIndent, ATextColor, ALineSpacingFactor);
}

Integer gxTextOut(TCanvas* ACanvas, const String& AText, TRect& R, Cardinal AFormat, Integer ASelStart,
                  Integer ASelLength, TFont* AFont, TColor ASelBkColor, TColor ASelTextColor,
                  Integer AMaxLineCount, Integer ALeftIndent, Integer ARightIndent, TColor ATextColor,
                  Double ALineSpacingFactor) {
  ACanvas->RequiredState(TCanvasState{csHandleValid, csFontValid});
  return gxTextOut(ACanvas->Handle(), AText, R, AFormat, ASelStart, ASelLength, AFont, ASelBkColor,
                   ASelTextColor, AMaxLineCount, ALeftIndent, ARightIndent, ATextColor, ALineSpacingFactor);
}

Integer gxTextOut(TCanvas* ACanvas, const String& AText, TRect& R, Cardinal AFormat, TFont* AFont,
                  Integer AMaxLineCount, Integer ALeftIndent, Integer ARightIndent, TColor ATextColor,
                  Double ALineSpacingFactor) {
  return gxTextOut(ACanvas, AText, R, AFormat, 0, 0, AFont, clDefault, clDefault, AMaxLineCount, ALeftIndent,
                   ARightIndent, ATextColor, ALineSpacingFactor);
}

// ---------------------------------------------------------------------------------------------------
// Fill patterns

void CreateFillPatterns() {
  // CreateBitmap expects each scan line to fill whole 16-bit words, hence a Word for each line of
  // 8 pixels.
  static const Word StandardPatternBits[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  static const Word BoldPatternBits[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  const Word* Bits[2] = {StandardPatternBits, BoldPatternBits};
  for (int I = 0; I < 2; ++I) {
    // An existing brush is kept, so repeated calls do not leak one.
    if (FillPatterns[I]) continue;
    HBITMAP B = CreateBitmap(8, 8, 1, 1, Bits[I]);
    FillPatterns[I] = CreatePatternBrush(B);
    // The brush has its own copy of the pattern, so the bitmap is no longer needed.
    DeleteObject(B);
  }
}

void DestroyFillPatterns() {
  for (HBRUSH& B : FillPatterns) {
    if (B) DeleteObject(B);
    // Null lets a second call pass without harm and lets later drawing create the brushes again.
    B = nullptr;
  }
}

namespace {
// The patterns go with the units loader's shut-down.
struct TDrawTextUtilsUnit {
  TDrawTextUtilsUnit() {
    // Runs while the program's static objects are built. There is no start-up routine to register,
    // and without a loader nothing is registered.
    if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &DestroyFillPatterns);
  }
} DrawTextUtilsUnit;
} // namespace
