// The key-by-key editing of a masked editor. A mode decides what each character, Delete, Backspace,
// arrow, Home, End, paste and mouse click does to the text and the caret, formats values for display
// and storage, and validates the whole text. One mode class per mask kind: the standard mode here (the
// classic edit mask), the two regular-expression modes in gxMaskEditRegExprModes.h. A mode made without
// an editor (by the properties, to format values) works on the properties alone.
#pragma once

#include "platform/forms/StdCtrlsEdit.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Strings.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxStandardMask.h"
#include "ui/editors/gxTextEditProperties.h"

class TgxCustomMaskEdit;
class TgxCustomMaskEditProperties;

enum TgxEditMaskKind { emkStandard, emkRegExpr, emkRegExprEx };

KX_EXCEPTION(EgxMaskEditError, EgxEditError)

// ---------------------------------------------------------------------------------------------------
// The mode base

class TgxMaskEditCustomMode : public TObject {
  KX_ABSTRACT_CLASS(TgxMaskEditCustomMode, TObject)
 public:
  // --- virtual operations, in slot order. The Press operations answer True when the key is to go on
  // to the inner edit, False when the mode handled or refused it.
  virtual TgxEditMaskKind GetMaskKind() { return emkStandard; }
  // Replaces the selection by AText the mode's way (a paste); False leaves it to the text editor.
  virtual bool ProcessSelText(const String& /*AText*/, String& /*NewText*/, Integer& /*NewSelStart*/) {
    return false;
  }
  virtual void Create(TgxCustomMaskEdit* AEdit, TgxCustomMaskEditProperties* AProperties);
  virtual void AfterPasteFromClipboard() = 0;
  virtual void Compile(const String& AMask) = 0;
  virtual String GetEmptyString() = 0;
  // The text as shown while editing.
  virtual String GetFormattedText(const String& AText, bool AMatchForBlanksAndLiterals = true) = 0;
  virtual void GotoEnd() = 0;
  virtual bool IsCursorBegin() = 0;
  virtual bool IsCursorEnd() = 0;
  virtual bool IsFullValidText(const String& AText) = 0;
  virtual void LMouseDown() = 0;
  virtual void PrePasteFromClipboard() = 0;
  virtual bool PressBackSpace() = 0;
  virtual bool PressDelete() = 0;
  virtual bool PressEnd() = 0;
  virtual bool PressHome() = 0;
  virtual bool PressLeft() = 0;
  virtual bool PressRight() = 0;
  virtual bool PressSymbol(Char& AKey) = 0;
  virtual void SetText(const String& AText) = 0;
  // The editor's display value from its edit value, or from its text when modified after entering.
  virtual void SynchronizeEditValue();
  virtual void UpdateEditValue() = 0;
  // The text as stored.
  virtual String GetUpdatedText(const String& AText, bool AMatchForBlanksAndLiterals = true) = 0;

  // --- properties
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value) { FCharCase = Value; }
  TgxEditEchoMode EchoMode() const { return FEchoMode; }
  void SetEchoMode(TgxEditEchoMode Value) { FEchoMode = Value; }
  String EditMask() const { return FEditMask; }
  // The editor's active properties with an editor, else those the mode was made with.
  TgxCustomMaskEditProperties* Properties();
  Integer ClipboardTextLength() const { return FClipboardTextLength; }
  void SetClipboardTextLength(Integer Value) { FClipboardTextLength = Value; }
  TgxCustomMaskEdit* Edit() const { return FEdit; }

 protected:
  // There is an editor and its properties changes are not locked.
  bool HasEdit();
  // The message beep when the properties ask for beeps on errors.
  void BeepOnError();
  // The editor has a window: its caret and selection can be read and set.
  bool HasEditWindow();

  // Fields in the designed order.
  TEditCharCase FCharCase = ecNormal;
  TgxEditEchoMode FEchoMode = eemNormal;
  String FEditMask;
  TgxCustomMaskEditProperties* FProperties = nullptr;
  Integer FClipboardTextLength = 0;
  TgxCustomMaskEdit* FEdit = nullptr;
  bool FNeedUpdateEditValue = false;
};

// ---------------------------------------------------------------------------------------------------
// The standard mode: the classic edit mask, with a block cursor (inside the text one character is always
// selected and typing overwrites it)

class TgxMaskEditStandardMode : public TgxMaskEditCustomMode {
  KX_CLASS(TgxMaskEditStandardMode, TgxMaskEditCustomMode)
 public:
  bool ProcessSelText(const String& AText, String& NewText, Integer& NewSelStart) override;
  void Create(TgxCustomMaskEdit* AEdit, TgxCustomMaskEditProperties* AProperties) override;
  void Destroy() override;
  void AfterPasteFromClipboard() override;
  void Compile(const String& AMask) override;
  String GetEmptyString() override;
  String GetFormattedText(const String& AText, bool AMatchForBlanksAndLiterals = true) override;
  void GotoEnd() override {}
  bool IsCursorBegin() override;
  bool IsCursorEnd() override;
  bool IsFullValidText(const String& AText) override;
  void LMouseDown() override;
  void PrePasteFromClipboard() override;
  bool PressBackSpace() override;
  bool PressDelete() override;
  bool PressEnd() override;
  bool PressHome() override;
  bool PressLeft() override;
  bool PressRight() override;
  bool PressSymbol(Char& AKey) override;
  void SetText(const String& AText) override;
  void SynchronizeEditValue() override;
  void UpdateEditValue() override;
  String GetUpdatedText(const String& AText, bool AMatchForBlanksAndLiterals = true) override;

  // --- introduced
  virtual Char GetBlank(Integer APos);

  TgxStandardMask* Mask() const { return FMask; }

 private:
  bool IsLiteralPos(Integer APos) const;
  bool IsCaretInText();
  // Moves the caret without a selection, telling the editor it was its own doing.
  void SetCaret(Integer APos);
  // Checks AKey at the fill position APos as a typed character: the position's check, then the
  // editor's IsCharValidForPos. A key the editor clears beeps.
  bool CheckCharAtPos(Char& AKey, Integer APos);

  TgxStandardMask* FMask = nullptr;
  Integer FSelStart = 0;
};
