// Text layout of the text editors when no inner edit window shows the text (read-only display, in-place
// cell, fixed-list combo box, unfocused editor): the draw flags and the multi-line decision, the text
// insets, the content size for auto size, one cached layout with its selection highlight, letter case,
// digit grouping with the thousand separator (keeping the caret on its digit) and the inner edit's state
// around a keystroke. Every layout goes through the text-row engine (gxDrawTextUtils.h); a text height
// is gxTextHeight of the canvas's current font.
#pragma once

#include <functional>

#include "platform/forms/StdCtrlsEdit.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditViewData.h"
#include "ui/foundation/gxDrawTextUtils.h"
#include "ui/foundation/gxGraphics.h"

// One layout of a text, kept until the view info recalculates (which clears Initialized).
struct TgxTextOutData {
  bool ForceEndEllipsis = false;
  bool Initialized = false;
  Integer RowCount = 0;
  Integer SelStart = 0;
  Integer SelLength = 0;
  TColor SelBackgroundColor = clHighlight;
  TColor SelTextColor = clHighlightText;
  TgxTextParams TextParams{};
  TRect TextRect;
  TgxTextRows TextRows;
};

// The inner edit's selection, and optionally its text, before a keystroke.
struct TgxCustomInnerTextEditPrevState {
  bool IsPrevTextSaved = false;
  String PrevText;
  Integer PrevSelLength = 0;
  Integer PrevSelStart = 0;
};

// gxTextOut alignment flags by TAlignment (taLeftJustify, taRightJustify, taCenter) and by
// TgxEditVertAlignment (taTopJustify, taBottomJustify, taVCenter).
extern const Cardinal AHorzAlignmentFlags[3];
extern const Cardinal AVertAlignmentFlags[3];
constexpr TgxEditVertAlignment gxTextEditDefaultVertAlignment = taVCenter;

// What the text-edit unit tells about a view data: whether it is a text edit's, whether its editing
// style is esFixedList or esNoEdit, and whether it has the combo-box style. Until a proc is set every
// view data answers no to all three.
struct TgxTextEditViewDataKind {
  bool IsTextEdit = false;
  bool IsNoEditText = false;
  bool IsComboBoxStyle = false;
};
using TgxTextEditViewDataKindProc = std::function<TgxTextEditViewDataKind(TgxCustomEditViewData*)>;
void gxSetTextEditViewDataKindProc(TgxTextEditViewDataKindProc AProc);
TgxTextEditViewDataKind gxGetTextEditViewDataKind(TgxCustomEditViewData* AViewData);

// The text flags of an alignment pair: horizontal and vertical flags, single line, and the text kept
// from exceeding the rectangle's left and top.
Cardinal gxGetTextEditDrawTextFlags(TAlignment AHorzAlignment, TgxEditVertAlignment AVertAlignment);
// The text insets: the content offsets, one pixel more at the top and on the aligned side (one less at
// the bottom) for a standalone fixed-list or no-edit text.
TRect GetTextEditDrawTextOffset(TgxCustomEditViewData* AViewData);
// The multi-line decision for ATextRect: AFlags (the view data's draw flags) become word-wrapped when
// the text needs more than one row, lose bottom alignment when the rows overflow the rectangle and
// vertical centring too unless MaxLineCount caps them below the row count. The canvas takes AFont.
Cardinal CalculateTextEditDrawTextFlags(TgxCanvas* ACanvas, TFont* AFont, TgxCustomEditViewData* AViewData,
                                        const String& AText, const TRect& ATextRect, Cardinal AFlags);

// Fills the layout record unless it is initialized already; true when rows were made.
bool PrepareTextRows(HDC ADC, TgxTextOutData& AData, const String& AText, const TRect& R, Cardinal AFlags,
                     Integer ASelStart, Integer ASelLength, TColor ASelBkColor, TColor ASelTextColor,
                     Integer AMaxLineCount, Integer ALeftIndent = 0, Integer ARightIndent = 0);
// Lays out once per record and draws the rows with the selection highlighted.
void InternalTextOut(HDC ADC, TgxTextOutData& AData, const String& AText, const TRect& R, Cardinal AFlags,
                     Integer ASelStart, Integer ASelLength, TColor ASelBkColor, TColor ASelTextColor,
                     Integer AMaxLineCount, Integer ALeftIndent = 0, Integer ARightIndent = 0);

// The content size: best fit for a negative Width, else the height at that width.
TSize GetTextEditContentSize(TgxCanvas* ACanvas, TgxCustomEditViewData* AViewData, const String& AText,
                             Cardinal ADrawTextFlags, const TgxEditSizeProperties& AEditSizeProperties,
                             Integer ALineCount = 0, bool ACorrectWidth = true);

// Upper-cases for ecUpperCase, lower-cases for ecLowerCase.
void CheckCharsRegister(String& AText, TEditCharCase ACharCase);
// Groups the digits before the decimal separator in threes with the thousand separator; blanks around
// the number and an exponent part stay as they are.
void InsertThousandSeparator(String& S);
void RemoveThousandSeparator(String& S);
// Cuts S at the first "E" or "e"; AExponentialPart gets the part from it on.
void RemoveExponentialPart(String& S, String& AExponentialPart);
// Regroups AText when the grouped text is a number, and moves ACaretPos (characters before the caret) to
// just after the same count of characters other than the separator. False leaves both as they were.
bool SeparateDigitGroups(String& AText, Integer& ACaretPos);
