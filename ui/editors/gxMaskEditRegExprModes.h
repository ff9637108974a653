// The regular-expression modes of the masked editor. The text is split at the caret into FHead, which
// has been fed into the expression, and FTail; before every key operation the split is brought in line
// with the editor's caret (CursorCorrection). A character goes in when the expression accepts it and the
// tail still fits after it (otherwise the tail is cut off); Backspace and Delete step the expression
// back. The extended mode also types the characters the expression forces after each accepted one and
// takes them out again with the character before them, keeping the caret at the edges of such groups.
#pragma once

#include "ui/editors/gxMaskEditModes.h"

class TgxRegExpr;

class TgxMaskEditRegExprMode : public TgxMaskEditCustomMode {
  KX_CLASS(TgxMaskEditRegExprMode, TgxMaskEditCustomMode)
 public:
  TgxEditMaskKind GetMaskKind() override { return emkRegExpr; }
  void Create(TgxCustomMaskEdit* AEdit, TgxCustomMaskEditProperties* AProperties) override;
  void Destroy() override;
  void AfterPasteFromClipboard() override {}
  // Raises EgxMaskEditError "Regular expression errors:" with a line for each error.
  void Compile(const String& AMask) override;
  String GetEmptyString() override { return String(); }
  String GetFormattedText(const String& AText, bool AMatchForBlanksAndLiterals = true) override;
  void GotoEnd() override;
  bool IsCursorBegin() override;
  bool IsCursorEnd() override;
  bool IsFullValidText(const String& AText) override;
  void LMouseDown() override { FMouseAction = true; }
  void PrePasteFromClipboard() override {}
  bool PressBackSpace() override;
  bool PressDelete() override;
  bool PressEnd() override;
  bool PressHome() override;
  bool PressLeft() override;
  bool PressRight() override;
  bool PressSymbol(Char& AKey) override;
  void SetText(const String& AText) override;
  void SynchronizeEditValue() override;
  void UpdateEditValue() override {}
  String GetUpdatedText(const String& AText, bool /*AMatchForBlanksAndLiterals*/ = true) override {
    return AText;
  }

  // --- introduced, in slot order
  virtual bool NeedReset();
  virtual void CursorCorrection();
  virtual void DeleteSelection();
  virtual void RestoreSelection();

  // Takes CaseInsensitive from the properties again (after their changes).
  void SetRegExprCaseInsensitive();
  // After the inner edit's undo, which knows nothing of the mask: its text stays when the expression
  // takes it character by character; otherwise the mode's last text (or the empty one) comes back,
  // the caret at its end.
  void ValidateUndoneText();
  TgxRegExpr* RegExpr() const { return FRegExpr; }
  const String& Head() const { return FHead; }
  const String& Tail() const { return FTail; }

 protected:
  // A second expression compiled from the mask, for checks apart from the editing one: at its start, case
  // as the properties say, no forced characters, no events; nil when the mask does not compile. The mode
  // keeps it until the mask changes, so that it keeps the steps it has taken (checks go over the same
  // texts again and again).
  TgxRegExpr* ScratchExpression();
  // Whether every character of AText is accepted by the scratch expression (and, unless IgnoreMaskBlank,
  // it ends final).
  bool IsTextAccepted(TgxRegExpr* ARegExpr, const String& AText);
  // Whether the scratch expression takes every character of AText in turn (a prefix of an accepted text).
  bool IsPrefixAccepted(const String& AText);
  // Feeds the tail after the current state and steps back again; whether all of it was accepted.
  bool NextTail();
  // Removes the tail from the end of the editor's text and puts the caret at the end.
  void ClearTail();
  // One character from the head back to the tail (the expression steps back), or the other way.
  void StepBack();
  bool StepForward();
  // Moves the whole head back to the tail, the expression at the start.
  void ResetHead(const String& AText);
  Integer Caret();
  Integer TextLength();
  bool HasSelection();
  void BeepFalse(bool& AResult);

  bool FBeginCursor = false;
  String FHead;
  TgxRegExpr* FRegExpr = nullptr;
  TgxRegExpr* FScratch = nullptr;
  bool FScratchCompiled = false; // for the mask in force (FScratch nil: refused)
  String FSelect;
  String FTail;
  bool FMouseAction = false;
};

class TgxMaskEditRegExprExMode : public TgxMaskEditRegExprMode {
  KX_CLASS(TgxMaskEditRegExprExMode, TgxMaskEditRegExprMode)
 public:
  TgxEditMaskKind GetMaskKind() override { return emkRegExprEx; }
  void Create(TgxCustomMaskEdit* AEdit, TgxCustomMaskEditProperties* AProperties) override;
  void Compile(const String& AMask) override;
  // The characters forced at the start.
  String GetEmptyString() override;
  String GetFormattedText(const String& AText, bool AMatchForBlanksAndLiterals = true) override;
  void GotoEnd() override;
  bool IsFullValidText(const String& AText) override;
  void PrePasteFromClipboard() override { CursorCorrection(); }
  bool PressBackSpace() override;
  bool PressDelete() override;
  bool PressEnd() override;
  bool PressLeft() override;
  bool PressRight() override;
  bool PressSymbol(Char& AKey) override;
  void SetText(const String& AText) override;
  void UpdateEditValue() override;
  void CursorCorrection() override;
  void DeleteSelection() override;
  void RestoreSelection() override;

 private:
  void Clear();
  // Switches forced characters on again without inserting any at the current place.
  void UpdateOnQuietly();
  // After an edit: the tail's forced characters brought up to date, or the tail cut off when it no
  // longer fits.
  void RefitTail();
  void UpdateTail();
  // Moves one group (a character and the characters forced after it) from the tail to the head, or
  // back; false when there is none.
  bool GroupForward();
  bool GroupBack();
  // With the caret at 0 before a forced prefix: moves the caret (and a selection's start) after the
  // prefix; false when there is no prefix to pass.
  bool PassForcedPrefix();

  String FInternalUpdate;
  Integer FDeleteNumber = 0;
  String FUpdate;
};
