/*
 * Measures, wraps and draws the text of text editors, and regroups the digits of typed numbers.
 * Drawing has two steps that share a TgxTextOutData: PrepareTextRows lays out the rows and the
 * selection, and InternalTextOut draws them, preparing first if that has not been done. The size
 * and flag calculations use the same row maker, and they assign the editor's font to the canvas
 * and leave it there. What kind of editor a view data belongs to comes from one callback shared by
 * the whole program, which has to be registered before the kind matters. The number functions take
 * their separators from the format settings at each call.
 */
#include "ui/editors/gxEditTextUtils.h"

#include <algorithm>

#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/foundation/gxFormats.h"

// Both tables are indexed with the raw alignment ordinals in gxGetTextEditDrawTextFlags, so their
// order is bound to the enums: centre comes last, after left and right or top and bottom.
const Cardinal AHorzAlignmentFlags[3] = {gxTO_LEFT, gxTO_RIGHT, gxTO_CENTER_HORIZONTALLY};
const Cardinal AVertAlignmentFlags[3] = {gxTO_TOP, gxTO_BOTTOM, gxTO_CENTER_VERTICALLY};

namespace {

// Stands in for an unlimited width or height when text is measured without bounds.
constexpr Integer MaxLayoutExtent = 32000;

// A static inside a function is built on first use, so registering the callback works even from
// another unit's static initializer, whatever the initialization order.
TgxTextEditViewDataKindProc& ViewDataKindProc() {
  static TgxTextEditViewDataKindProc Proc;
  return Proc;
}

Integer CanvasTextHeight(TgxCanvas* ACanvas) {
  return gxTextHeight(ACanvas->Font());
}

// Rows of AText in R under AFlags; the row count made.
Integer MakeRows(TgxCanvas* ACanvas, const String& AText, const TRect& R, Cardinal AFlags,
                 Integer AMaxRowCount, TgxTextRows& ARows) {
  TgxTextParams Params{};
  gxCalcTextParams(ACanvas->Handle(), AFlags, Params);
  Integer RowCount = 0;
  gxMakeTextRows(ACanvas->Handle(), AText.c_str(), Length(AText), R, Params, ARows, RowCount, AMaxRowCount);
  return RowCount;
}

// Single line turned into word break with edit-control breaking.
Cardinal WrappingFlags(Cardinal AFlags) {
  return (AFlags & ~gxTO_SINGLELINE) | gxTO_WORDBREAK | gxTO_EDITCONTROL;
}

// A standalone fixed-list or no-edit text edit, drawn one pixel inside its content.
bool IsStandaloneNoEditText(TgxCustomEditViewData* AViewData) {
  const TgxTextEditViewDataKind Kind = gxGetTextEditViewDataKind(AViewData);
  return Kind.IsTextEdit && Kind.IsNoEditText && !AViewData->IsInplace();
}

bool IsThousandSeparator(Char C) {
  return C == kxFormatSettings->GetThousandSeparator();
}

} // namespace

void gxSetTextEditViewDataKindProc(TgxTextEditViewDataKindProc AProc) {
  ViewDataKindProc() = std::move(AProc);
}

TgxTextEditViewDataKind gxGetTextEditViewDataKind(TgxCustomEditViewData* AViewData) {
  // Without view data or a registered callback the result is a default-made kind. Testing the
  // callback first also avoids calling an empty one.
  if (!AViewData || !ViewDataKindProc()) return {};
  return ViewDataKindProc()(AViewData);
}

Cardinal gxGetTextEditDrawTextFlags(TAlignment AHorzAlignment, TgxEditVertAlignment AVertAlignment) {
  return AHorzAlignmentFlags[AHorzAlignment] | AVertAlignmentFlags[AVertAlignment] | gxTO_SINGLELINE |
         gxTO_PREVENT_LEFT_EXCEED | gxTO_PREVENT_TOP_EXCEED;
}

TRect GetTextEditDrawTextOffset(TgxCustomEditViewData* AViewData) {
  TRect R = AViewData->EditContentParams.Offsets;
  if (IsStandaloneNoEditText(AViewData)) {
    // Top and bottom change in opposite directions, so the text moves down one pixel while the sum
    // of the offsets stays the same: 2 and 2 become 3 and 1. The horizontal pixel goes to the side
    // the text is aligned to, with centred text treated as left-aligned.
    R.Top += 1;
    R.Bottom -= 1;
    if (AViewData->HorzAlignment == taRightJustify)
      R.Right += 1;
    else
      R.Left += 1;
  }
  return R;
}

// Lays the text out as if it could wrap and returns wrapping flags only if that takes more than
// one row. Text that is empty or fits in one row keeps AFlags, as does a call without a font.
Cardinal CalculateTextEditDrawTextFlags(TgxCanvas* ACanvas, TFont* AFont, TgxCustomEditViewData* AViewData,
                                        const String& AText, const TRect& ATextRect, Cardinal AFlags) {
  if (!AFont) return AFlags;
  ACanvas->Font()->Assign(AFont);
  const Cardinal MeasureFlags = WrappingFlags(AFlags) | gxTO_CALCROWCOUNT;
  const TRect Insets = GetTextEditDrawTextOffset(AViewData);
  Integer Width = ATextRect.Width() + Insets.Left + Insets.Right -
                  AViewData->GetEditContentSizeCorrection().cx - AViewData->ContentOffset.Left -
                  AViewData->ContentOffset.Right;
  if (AViewData->HorzAlignment == taRightJustify) Width += 1;
  // At least 1, because the row height is the divisor below.
  const Integer RowHeight = std::max<Integer>(1, CanvasTextHeight(ACanvas));
  const Integer Height = ATextRect.Height();
  // Rounds up to the rows that touch the height and adds one, which bounds the work but still lets
  // overflow show. Height 40 with rows of 16 gives 3 + 1 = 4 rows, and 4 * 16 = 64 exceeds 40.
  const Integer MaxRows = (Height + RowHeight - 1) / RowHeight + 1;
  TgxTextRows Rows;
  const Integer RowCount =
      AText.empty() ? 0 : MakeRows(ACanvas, AText, TRect(0, 0, Width, Height), MeasureFlags, MaxRows, Rows);
  Cardinal Result = AFlags;
  if (RowCount > 1) {
    Result = WrappingFlags(Result);
    // Text taller than its area must not be bottom-aligned, or its beginning would be cut off.
    // Centring is dropped too, unless a line limit below the row count applies: with a limit of 2
    // and 3 rows it stays. A limit of 0 counts as no limit.
    if (RowCount * RowHeight > Height) {
      Result &= ~gxTO_BOTTOM;
      if (AViewData->MaxLineCount == 0 || AViewData->MaxLineCount >= RowCount)
        Result &= ~gxTO_CENTER_VERTICALLY;
    }
  }
  return Result;
}

bool PrepareTextRows(HDC ADC, TgxTextOutData& AData, const String& AText, const TRect& R, Cardinal AFlags,
                     Integer ASelStart, Integer ASelLength, TColor ASelBkColor, TColor ASelTextColor,
                     Integer AMaxLineCount, Integer ALeftIndent, Integer ARightIndent) {
  // Set before the early exits, so empty text or an empty rectangle also counts as prepared.
  // InternalTextOut then finds a row count of 0 and draws nothing instead of preparing again.
  AData.Initialized = true;
  AData.RowCount = 0;
  gxResetTextRows(AData.TextRows);
  if (AText.empty()) return false;
  gxCalcTextParams(ADC, AFlags, AData.TextParams, 1.0);
  AData.TextRect = gxPrepareRect(R, AData.TextParams, ALeftIndent, ARightIndent);
  if (AData.TextRect.IsEmpty()) return false;
  AData.ForceEndEllipsis = !gxMakeTextRows(ADC, AText.c_str(), Length(AText), AData.TextRect,
                                           AData.TextParams, AData.TextRows, AData.RowCount, AMaxLineCount);
  if (AData.RowCount == 0) return false;
  gxPlaceTextRows(ADC, AData.TextRect, AData.TextParams, AData.TextRows, AData.RowCount);
  const Integer TextLength = Length(AText);
  // Keeps the selection inside the text: with 10 characters, start 7 and length 5 give length 3,
  // and start 10 gives length 0. Comparing with the remaining length avoids a sum that could
  // overflow.
  if (ASelStart < 0 || ASelStart >= TextLength)
    ASelLength = 0;
  else if (ASelLength > TextLength - ASelStart)
    ASelLength = TextLength - ASelStart;
  AData.SelStart = ASelStart;
  AData.SelLength = std::max<Integer>(0, ASelLength);
  AData.SelBackgroundColor = ASelBkColor;
  AData.SelTextColor = ASelTextColor;
  return true;
}

void InternalTextOut(HDC ADC, TgxTextOutData& AData, const String& AText, const TRect& R, Cardinal AFlags,
                     Integer ASelStart, Integer ASelLength, TColor ASelBkColor, TColor ASelTextColor,
                     Integer AMaxLineCount, Integer ALeftIndent, Integer ARightIndent) {
  if (AText.empty()) return;
  // Once the data is initialized, the rectangle, flags, selection, colours and indents passed here
  // are ignored in favour of the stored ones. A caller that changes any of them must prepare again
  // or clear Initialized.
  if (!AData.Initialized)
    PrepareTextRows(ADC, AData, AText, R, AFlags, ASelStart, ASelLength, ASelBkColor, ASelTextColor,
                    AMaxLineCount, ALeftIndent, ARightIndent);
  if (AData.RowCount == 0) return;
  gxTextRowsOutHighlight(ADC, AData.TextRect, AData.TextParams, AData.TextRows, AData.RowCount,
                         AData.SelStart, AData.SelLength, AData.SelBackgroundColor, AData.SelTextColor,
                         AData.ForceEndEllipsis);
}

// Works in two modes. With a width of 0 or more that width is kept and the height is worked out
// for it; with a negative width the text's natural width is measured. The size correction applies
// to the height in both modes, but to the width only in the second and only if ACorrectWidth is
// set.
TSize GetTextEditContentSize(TgxCanvas* ACanvas, TgxCustomEditViewData* AViewData, const String& AText,
                             Cardinal ADrawTextFlags, const TgxEditSizeProperties& AEditSizeProperties,
                             Integer ALineCount, bool ACorrectWidth) {
  if (TFont* Font = AViewData->Style() ? AViewData->Style()->GetVisibleFont() : nullptr)
    ACanvas->Font()->Assign(Font);
  const TSize Correction = AViewData->GetEditContentSizeCorrection();
  const TgxTextEditViewDataKind Kind = gxGetTextEditViewDataKind(AViewData);
  // Makes room for the pixel by which GetTextEditDrawTextOffset shifts standalone no-edit text.
  // Natively drawn combo boxes are left out.
  const bool ExtraPixel = IsStandaloneNoEditText(AViewData) &&
                          !(Kind.IsComboBoxStyle && AViewData->Style() &&
                            TgxCustomEditViewData::IsNativeStyle(AViewData->Style()->ShownLookAndFeel()));
  const bool AllowZeroHeight = AViewData->PaintOptions.Contains(epoAllowZeroHeight);
  const Integer TextHeight = CanvasTextHeight(ACanvas);
  TSize Result;
  if (AEditSizeProperties.Width >= 0) {
    // A given line count fixes the height, so the text need not be measured.
    if (ALineCount >= 1) {
      Result = TSize(AEditSizeProperties.Width, ALineCount * TextHeight);
    } else {
      Integer Width = AEditSizeProperties.Width;
      // The reduced width only decides where lines break. The result still reports the full
      // requested width, except when nothing is left to break in.
      if (AViewData->IsInplace()) Width -= 2;
      if (ExtraPixel) Width -= 1;
      if (Width <= 0) {
        Result = TSize(0, AText.empty() && AllowZeroHeight ? 0 : TextHeight);
      } else if (AText.empty()) {
        Result = TSize(AEditSizeProperties.Width, AllowZeroHeight ? 0 : TextHeight);
      } else {
        // Only the row count matters, so vertical alignment is removed. With width 100 and text
        // breaking into 3 rows of 16, the size is 100 by 48 before correction.
        const Cardinal Flags = (WrappingFlags(ADrawTextFlags) & ~gxTO_VERTICAL_MASK) | gxTO_CALCROWCOUNT;
        TgxTextRows Rows;
        const Integer RowCount = MakeRows(ACanvas, AText, TRect(0, 0, Width, MaxLayoutExtent), Flags,
                                          AEditSizeProperties.MaxLineCount, Rows);
        Result = TSize(AEditSizeProperties.Width, RowCount * TextHeight);
      }
    }
  } else {
    const bool AutoHeight = AViewData->PaintOptions.Contains(epoAutoHeight) && AViewData->Properties() &&
                            AViewData->Properties()->GetSupportedOperations().Contains(esoAutoHeight);
    if ((ADrawTextFlags & gxTO_SINGLELINE) == 0 || AutoHeight) {
      const Cardinal Flags = WrappingFlags(ADrawTextFlags) | gxTO_CALCRECT;
      // An explicit line count takes precedence over the limit in the size properties.
      const Integer MaxRows = ALineCount > 0 ? ALineCount : AEditSizeProperties.MaxLineCount;
      TgxTextRows Rows;
      const Integer RowCount =
          AText.empty()
              ? 0
              : MakeRows(ACanvas, AText, TRect(0, 0, MaxLayoutExtent, MaxLayoutExtent), Flags, MaxRows, Rows);
      Result.cx = gxGetLongestTextRowWidth(Rows, RowCount);
      Result.cy = ALineCount > 0 ? ALineCount * TextHeight : TextHeight;
    } else {
      Result.cx = 0;
      if (!AText.empty()) {
        TRect R(0, 0, MaxLayoutExtent, TextHeight);
        const UINT Format =
            gxFlagsToDTFlags(gxTextOutFlagsToDrawTextFlags(ADrawTextFlags)) | DT_SINGLELINE | DT_CALCRECT;
        // DT_CALCRECT makes this call draw nothing and fit R to the text instead, so the width can
        // be read from R afterwards.
        gxDrawText(ACanvas->Handle(), AText, R, Format);
        Result.cx = R.Width();
      }
      Result.cy = TextHeight;
    }
    if (ExtraPixel) Result.cx += 1;
    if (ACorrectWidth) Result.cx += Correction.cx;
  }
  // A height of 0 stays 0. Adding the correction would undo epoAllowZeroHeight.
  if (Result.cy > 0) Result.cy += Correction.cy;
  return Result;
}

void CheckCharsRegister(String& AText, TEditCharCase ACharCase) {
  if (ACharCase == ecUpperCase)
    AText = AnsiUpperCase(AText);
  else if (ACharCase == ecLowerCase)
    AText = AnsiLowerCase(AText);
}

// Cuts at the first E or e and keeps that letter with the exponent, so appending the two parts
// restores the text: "1.5E+3" becomes "1.5" and "E+3".
void RemoveExponentialPart(String& S, String& AExponentialPart) {
  const auto P = S.find_first_of(u"Ee");
  if (P == String::npos) {
    AExponentialPart.clear();
    return;
  }
  AExponentialPart = S.substr(P);
  S.erase(P);
}

void RemoveThousandSeparator(String& S) {
  std::erase_if(S, IsThousandSeparator);
}

void InsertThousandSeparator(String& S) {
  // Blanks are what Trim cuts (characters up to the space), so no character of the text is lost.
  const auto IsText = [](Char C) { return C > u' '; };
  const auto First = std::find_if(S.begin(), S.end(), IsText);
  if (First == S.end()) return;
  // The base of the reverse iterator lies just after the last text character, which makes it the
  // end of the number and the start of the trailing blanks.
  const auto Last = std::find_if(S.rbegin(), S.rend(), IsText).base();
  const String Leading(S.begin(), First), Trailing(Last, S.end());
  String Number(First, Last);
  String Exponent;
  RemoveExponentialPart(Number, Exponent);
  // Old separators go first so that grouping starts afresh. Text that is already grouped, or was
  // edited in the middle of a group, comes out right.
  RemoveThousandSeparator(Number);
  const auto DecimalPos = Number.find(kxFormatSettings->GetDecimalSeparator());
  // I is the 0-based index just after the digit being counted.
  std::size_t I = DecimalPos == String::npos ? Number.size() : DecimalPos;
  Integer Digits = 0;
  while (I > 0 && gxIsDigitChar(Number[I - 1])) {
    --I;
    ++Digits;
    if (Digits % 3 == 0 && I > 0 && gxIsDigitChar(Number[I - 1]))
      Number.insert(I, 1, kxFormatSettings->GetThousandSeparator());
  }
  S = Leading + Number + Exponent + Trailing;
}

// Regroups the text and keeps the caret behind the same character. If the text without separators
// is no number, it returns false and changes neither argument.
bool SeparateDigitGroups(String& AText, Integer& ACaretPos) {
  String Grouped = AText;
  InsertThousandSeparator(Grouped);
  String Plain = Grouped;
  RemoveThousandSeparator(Plain);
  Extended Value = 0;
  if (!TryStrToFloat(Trim(Plain), Value)) return false;
  // The count below runs up to this position, so a caret outside the text has to be brought into
  // range first.
  const Integer Caret = std::clamp<Integer>(ACaretPos, 0, Length(AText));
  const Integer Count = static_cast<Integer>(
      std::count_if(AText.begin(), AText.begin() + Caret, [](Char C) { return !IsThousandSeparator(C); }));
  Integer NewCaret = 0;
  // Moves on until as many non-separators are passed as stood before the old caret. For "1234"
  // with the caret at 2, the grouped "1,234" gives 3, still behind the digit 2. With the caret at
  // 1 it stops at 1, before the new separator.
  for (Integer Seen = 0; Seen < Count && NewCaret < Length(Grouped); ++NewCaret)
    if (!IsThousandSeparator(Grouped[static_cast<std::size_t>(NewCaret)])) ++Seen;
  AText = Grouped;
  ACaretPos = NewCaret;
  return true;
}
