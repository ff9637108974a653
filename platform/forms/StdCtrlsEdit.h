// The edit: a single line of text over the "EDIT" window class.
#pragma once

#include "platform/forms/Controls.h"

// Wraps a single-line edit window, covering its text selection, clipboard actions, undo and input
// limits. Settings such as ReadOnly and CharCase are kept in fields and read straight from them.
// SelStart, SelLength and Modified are methods without an inline body, with fields behind them for
// the time without a window. TCustomEdit holds the behaviour, which TCustomMemo also inherits;
// TEdit publishes it.
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
  KX_CLASS(TCustomEdit, TWinControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Clear();
  void SelectAll();
  void ClearSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();
  bool CanUndo();

  Integer SelStart();
  void SetSelStart(Integer Value);
  Integer SelLength();
  void SetSelLength(Integer Value);
  String SelText();
  void SetSelText(const String& Value);
  bool Modified();
  void SetModified(bool Value);
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  Char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(Char Value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool AutoSelect() const { return FAutoSelect; }
  // Only stores the flag; no window is rebuilt or messaged, so it counts from the next time the
  // flag is read.
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool NumbersOnly() const { return FNumbersOnly; }
  void SetNumbersOnly(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  TNamedEvent<void(TObject*)> OnChange;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  virtual void Change();
  void CNCommand(TMessage& Message);
  void CMEnter(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  bool FCreating = false;

 private:
  Integer FMaxLength = 0;
  bool FReadOnly = false;
  Char FPasswordChar = 0;
  TEditCharCase FCharCase = ecNormal;
  TBorderStyle FBorderStyle = bsSingle;
  bool FAutoSelect = true;
  bool FHideSelection = true;
  bool FNumbersOnly = false;
  TAlignment FAlignment = taLeftJustify;
  bool FModified = false;
  Integer FSelStart = 0; // kept while there is no window
  // Belongs with FSelStart: the two describe one range, so start 2 and length 3 cover characters
  // 2, 3 and 4.
  Integer FSelLength = 0;
};

class TEdit : public TCustomEdit {
  KX_CLASS(TEdit, TCustomEdit)
  KX_PUBLISHED(TEdit)
};
