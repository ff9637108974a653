// The text layout engine of the editors: breaks a string into rows for a rectangle (words, characters,
// Far-East rules, tabs, line ends), places them by alignment and line spacing, cuts the last visible row
// with an end ellipsis, draws a selected range in its own colours, or only measures. Rows point into the
// caller's characters.
#pragma once

#include <vector>

#include "platform/forms/Graphics.h"

// Flags of gxTextOut and gxCalcTextParams.
constexpr Cardinal gxTO_LEFT = 0x0;
// These are numbers in a three-bit field, not independent bits: gxTO_CENTER_HORIZONTALLY |
// gxTO_RIGHT gives 0x1 | 0x2 = 0x3, which is gxTO_JUSTIFY_HORIZONTALLY. Pass one value and compare
// after masking; gxTO_LEFT is zero, so a bit test cannot detect it.
constexpr Cardinal gxTO_CENTER_HORIZONTALLY = 0x1;
constexpr Cardinal gxTO_RIGHT = 0x2;
constexpr Cardinal gxTO_JUSTIFY_HORIZONTALLY = 0x3;
constexpr Cardinal gxTO_DISTRIBUTE_HORIZONTALLY = 0x4;
constexpr Cardinal gxTO_HORIZONTAL_MASK = 0x7;
constexpr Cardinal gxTO_TOP = 0x0;
// The vertical field works the same way: 0x10 | 0x20 is 0x30, the distribute value and also the
// mask. Test the masked value for equality, since a non-zero result only says "not top".
constexpr Cardinal gxTO_CENTER_VERTICALLY = 0x10;
constexpr Cardinal gxTO_BOTTOM = 0x20;
constexpr Cardinal gxTO_DISTRIBUTE_VERTICALLY = 0x30;
constexpr Cardinal gxTO_VERTICAL_MASK = 0x30;
// From here on each flag has a bit of its own outside both alignment fields, so gxTO_WORDBREAK |
// gxTO_RIGHT is 0x102 and splits back cleanly.
constexpr Cardinal gxTO_WORDBREAK = 0x100;
constexpr Cardinal gxTO_SINGLELINE = 0x200;
constexpr Cardinal gxTO_EXPANDTABS = 0x400;
constexpr Cardinal gxTO_END_ELLIPSIS = 0x800;
constexpr Cardinal gxTO_PATTERNEDTEXT = 0x1000;
constexpr Cardinal gxTO_EXTERNALLEADING = 0x2000;
constexpr Cardinal gxTO_EDITCONTROL = 0x4000;
constexpr Cardinal gxTO_NOCLIP = 0x8000;
constexpr Cardinal gxTO_AUTOINDENTS = 0x10000;
constexpr Cardinal gxTO_CHARBREAK = 0x20000;
constexpr Cardinal gxTO_PREVENT_LEFT_EXCEED = 0x40000;
constexpr Cardinal gxTO_PREVENT_TOP_EXCEED = 0x80000;
constexpr Cardinal gxTO_CALCRECT = 0x100000;
constexpr Cardinal gxTO_CALCROWCOUNT = 0x200000;
constexpr Cardinal gxTO_HIDEPREFIX = 0x1000000;
constexpr Cardinal gxTO_EXCELSTYLE = 0x2000000;

// The order matches the horizontal flag values, from taLeft = 0 to taDistributeX = 4; reordering
// would break that match.
enum TgxTextAlignX { taLeft, taCenterX, taRight, taJustifyX, taDistributeX };
// These match the vertical field shifted right by four bits: 0x30 >> 4 is 3, taDistributeY.
enum TgxTextAlignY { taTop, taCenterY, taBottom, taDistributeY };

// Unpacked form of a gxTO_ format plus font measurements. The fields have no default initialisers,
// so a plain local variable holds indeterminate values until gxCalcTextParams has filled it.
struct TgxTextParams {
  Integer RowHeight;
  Integer tmExternalLeading;
  Integer FullRowHeight;
  Integer EndEllipsisWidth;
  bool Bold;
  WideChar BreakChar;
  TgxTextAlignX TextAlignX;
  TgxTextAlignY TextAlignY;
  bool WordBreak, SingleLine, ExpandTabs, EndEllipsis, ExternalLeading, EditControl, ExcelStyle, NoClip,
      AutoIndents, PatternedText, PreventLeftExceed, PreventTopExceed, CharBreak, CalcRowCount, CalcRect;
  Integer MaxCharWidth;
  Byte CharSet;
  Integer OnePixel;
  bool HidePrefix;
};

// Text is a borrowed pointer and TextLength bounds it; a row in the middle of a string has no
// terminator at its end. The characters must outlive the row.
struct TgxTextRow {
  const WideChar* Text;
  Integer TextLength;
  TSize TextExtents;
  Integer BreakCount;
  Integer TextOriginX;
  Integer TextOriginY;
  Integer StartOffset;
};

constexpr Integer gxTextRowsStaticCount = 32;
// Rows have two homes, an inline array of 32 and a vector, so reach them through gxGetTextRow
// instead of indexing either one.
struct TgxTextRows {
  Integer Count = 0;
  String Text;
  TgxTextRow StaticRows[gxTextRowsStaticCount] = {};
  std::vector<TgxTextRow> DynamicRows;
};

struct TgxTextRowFormat {
  TgxTextAlignX Align;
  bool BreakByWords, BreakByChars, CalcRect, EditControl, EndEllipsis, ExpandTabs, ExcelStyle, SingleLine,
      Special;
};

// Measures ACount characters (tabs expanded when asked); the user pointer is the caller's.
using TgxTextExtentProc = void (*)(HDC ADC, const WideChar* AText, Integer ACount, TSize& AExtents,
                                   bool AExpandTabs, Pointer AUserData);

extern const WideChar* const gxEndEllipsisChars;

// Comes first in the sequence: the row builders take AParams as const and rely on it being filled
// already.
void gxCalcTextParams(HDC ADC, Cardinal AFormat, TgxTextParams& AParams, Double ALineSpacingFactor = 1.0);
void gxCalcTextParams(TCanvas* ACanvas, Cardinal AFormat, TgxTextParams& AParams,
                      Double ALineSpacingFactor = 1.0);

// Second step. ARowCount is an output, and the later steps take it as their own argument. Keep
// AText alive and unchanged until the rows have been drawn.
bool gxMakeTextRows(HDC ADC, const WideChar* AText, Integer ACount, const TRect& R,
                    const TgxTextParams& AParams, TgxTextRows& ARows, Integer& ARowCount,
                    Integer AMaxRowCount = 0);
bool gxMakeTextRows(TCanvas* ACanvas, const WideChar* AText, Integer ACount, const TRect& R,
                    const TgxTextParams& AParams, TgxTextRows& ARows, Integer& ARowCount,
                    Integer AMaxRowCount = 0);
// AMaxRowCount has no default here, so a caller with its own measuring callback must pass it
// explicitly, 0 being the value the other overloads use.
bool gxMakeTextRows(HDC ADC, const WideChar* AText, Integer ACount, const TRect& R,
                    const TgxTextParams& AParams, TgxTextRows& ARows, Integer& ARowCount,
                    Integer AMaxRowCount, TgxTextExtentProc AExtentProc, Pointer AUserData);
// Third step, run before drawing because it works on the rows' positions. AParams is not const
// here, so pass the same struct on to the drawing call, not an earlier copy.
void gxPlaceTextRows(HDC ADC, const TRect& R, TgxTextParams& AParams, TgxTextRows& ARows, Integer ARowCount);
void gxTextRowsOutHighlight(HDC ADC, const TRect& R, const TgxTextParams& AParams, TgxTextRows& ARows,
                            Integer ARowCount, Integer ASelStart, Integer ASelLength, TColor ASelBkColor,
                            TColor ASelTextColor, bool AForceEndEllipsis);
// R is left untouched; the adjusted rectangle is the return value. Give gxUnprepareRect the same
// parameters and indents.
TRect gxPrepareRect(const TRect& R, const TgxTextParams& AParams, Integer ALeftIndent, Integer ARightIndent);
TRect gxUnprepareRect(const TRect& R, const TgxTextParams& AParams, Integer ALeftIndent,
                      Integer ARightIndent);
// Both ARow and AAvailableWidth are passed by reference, so the caller's row and width can change.
void gxPrepareEndEllipsis(HDC ADC, TgxTextRow& ARow, const TgxTextParams& AParams, Pointer AUserData,
                          Integer& AAvailableWidth, TgxTextExtentProc AExtentProc);

// R is a non-const reference, so pass a copy if the original rectangle is still needed.
Integer gxTextOut(HDC ADC, const String& AText, TRect& R, Cardinal AFormat, Integer ASelStart,
                  Integer ASelLength, TFont* AFont, TColor ASelBkColor, TColor ASelTextColor,
                  Integer AMaxLineCount = 0, Integer ALeftIndent = 0, Integer ARightIndent = 0,
                  TColor ATextColor = clDefault, Double ALineSpacingFactor = 1.0);
// The font is the fifth argument here but the seventh in the selection overload. In gxTextOut(DC,
// S, R, F, nullptr, 3) the 3 is therefore AMaxLineCount, not a selection start.
Integer gxTextOut(HDC ADC, const String& AText, TRect& R, Cardinal AFormat = 0, TFont* AFont = nullptr,
                  Integer AMaxLineCount = 0, Integer ALeftIndent = 0, Integer ARightIndent = 0,
                  TColor ATextColor = clDefault, Double ALineSpacingFactor = 1.0);
Integer gxTextOut(TCanvas* ACanvas, const String& AText, TRect& R, Cardinal AFormat, Integer ASelStart,
                  Integer ASelLength, TFont* AFont, TColor ASelBkColor, TColor ASelTextColor,
                  Integer AMaxLineCount = 0, Integer ALeftIndent = 0, Integer ARightIndent = 0,
                  TColor ATextColor = clDefault, Double ALineSpacingFactor = 1.0);
Integer gxTextOut(TCanvas* ACanvas, const String& AText, TRect& R, Cardinal AFormat = 0,
                  TFont* AFont = nullptr, Integer AMaxLineCount = 0, Integer ALeftIndent = 0,
                  Integer ARightIndent = 0, TColor ATextColor = clDefault, Double ALineSpacingFactor = 1.0);

void gxResetTextRows(TgxTextRows& ARows);
// A reference into DynamicRows dangles once the vector reallocates, so do not hold one while rows
// are being added.
TgxTextRow& gxGetTextRow(TgxTextRows& ARows, Integer AIndex);
const TgxTextRow& gxGetTextRow(const TgxTextRows& ARows, Integer AIndex);
Integer gxGetTextRowCount(const TgxTextRows& ARows);
Integer gxGetLongestTextRowWidth(const TgxTextRows& ARows, Integer ARowCount);

void gxCalcTextExtents(HDC ADC, const WideChar* AText, Integer ACount, TSize& AExtents, bool AExpandTabs);
// The trailing pointer gives this variant the exact signature of TgxTextExtentProc, so it can be
// passed as AExtentProc; gxCalcTextExtents cannot.
void gxCalcTextExtentsEx(HDC ADC, const WideChar* AText, Integer ACount, TSize& AExtents, bool AExpandTabs,
                         Pointer AUserData);
TSize gxGetTabbedTextExtentW(HDC ADC, const WideChar* AText, Integer ACount);
void gxTabbedTextOutW(HDC ADC, Integer X, Integer Y, const WideChar* AText, Integer ACount);
bool gxGetTextExtentExPoint(HDC ADC, const WideChar* AText, Integer ACount, Integer AMaxExtent, Integer& AFit,
                            Integer* ADX);

bool IsFarEastFullWidthCharacter(Integer ACodePage, WideChar C);
bool IsFarEastLineBreak(WideChar C);
const WideChar* gxGetNextWordBreak(Integer ACodePage, const WideChar* AStart, const WideChar* AEnd);

void CreateFillPatterns();
void DestroyFillPatterns();
