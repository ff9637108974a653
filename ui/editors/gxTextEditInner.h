// The inner edit of a text editor: the platform's single-line edit window that a focused text editor
// types into, placed inside the custom-drawn editor. It hands every key, mouse and focus event to its
// editor (the container) first, keeps its window in step with the editor's properties (alignment,
// password echo, margins) and tells the editor when text or selection changed by a keystroke. The
// editor talks to it through its helper, as IgxCustomInnerEdit and IgxInnerTextEdit.
//
// The container is the editor that owns the inner edit. What only a text editor knows (Enter beeps,
// find selection, the lookup's active control, undo and clear) it answers through
// IgxInnerTextEditContainer; a container without it gets the plain answers.
#pragma once

#include <typeinfo>

#include "platform/forms/StdCtrlsEdit.h"
#include "platform/runtime/Variants.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditTextUtils.h"
#include "ui/editors/gxTextEditProperties.h"

class TgxCustomInnerTextEdit;

// ---------------------------------------------------------------------------------------------------
// The text editor's side of its inner edit.

class IgxInnerTextEditContainer {
 public:
  virtual ~IgxInnerTextEditContainer() = default;
  virtual bool GetBeepOnEnter() = 0;
  // The incremental search's completed tail is selected.
  virtual bool GetFindSelection() = 0;
  virtual void SetFindSelection(bool Value) = 0;
  // The popup was closed by the key just handled; cleared once the key is swallowed.
  virtual bool GetPopupWindowJustClosed() { return false; }
  virtual void ClearPopupWindowJustClosed() {}
  // A key the editor did not use and that changed neither text nor selection.
  virtual void DoAfterKeyDown(Word& /*Key*/, TShiftState /*Shift*/) {}
  virtual void UndoPerformed() {}
  virtual void ClearSelection() = 0;
  // The lookup data's text-change lock taken for a character, released after it.
  virtual void UnlockLookupDataTextChanged() {}
  // The lookup's list that takes popup keys while the popup shows, or none.
  virtual TWinControl* GetLookupDataActiveControl() { return nullptr; }
  // The editor is validating its value (the selection survives a letter-case change then).
  virtual bool IsValidating() { return false; }
};

// The inner edit as the text editor sees it.
class IgxInnerTextEdit {
 public:
  virtual ~IgxInnerTextEdit() = default;
  virtual void ClearSelection() = 0;
  virtual void CopyToClipboard() = 0;
  virtual Integer GetAlignment() = 0;
  virtual bool GetAutoSelect() = 0;
  virtual TEditCharCase GetCharCase() = 0;
  virtual TgxEditEchoMode GetEchoMode() = 0;
  virtual bool GetHideSelection() = 0;
  virtual String GetImeName() = 0;
  virtual Integer GetInternalUpdating() = 0;
  virtual Integer GetMaxLength() = 0;
  virtual bool GetMultiLine() = 0;
  virtual bool GetOEMConvert() = 0;
  virtual TNotifyEvent GetOnSelChange() = 0;
  virtual Char GetPasswordChar() = 0;
  virtual Integer GetSelLength() = 0;
  virtual Integer GetSelStart() = 0;
  // The selection's start and length together.
  virtual void GetSelection(Integer& AStart, Integer& ALength) {
    AStart = GetSelStart();
    ALength = GetSelLength();
  }
  virtual String GetSelText() = 0;
  virtual String GetTextHint() = 0;
  virtual bool GetUseLeftAlignmentOnEditing() = 0;
  virtual void SelectAll() = 0;
  virtual void SetAlignment(TAlignment Value) = 0;
  virtual void SetAutoSelect(bool Value) = 0;
  virtual void SetCharCase(TEditCharCase Value) = 0;
  virtual void SetEchoMode(TgxEditEchoMode Value) = 0;
  virtual void SetHideSelection(bool Value) = 0;
  virtual void SetImeName(const String& Value) = 0;
  virtual void SetInternalUpdating(bool Value) = 0;
  virtual void SetMaxLength(Integer Value) = 0;
  virtual void SetOEMConvert(bool Value) = 0;
  virtual void SetOnSelChange(TNotifyEvent Value) = 0;
  virtual void SetPasswordChar(Char Value) = 0;
  virtual void SetSelLength(Integer Value) = 0;
  virtual void SetSelStart(Integer Value) = 0;
  // ALength characters from AStart selected (the caret at their end) in one change of the selection.
  virtual void SetSelection(Integer AStart, Integer ALength) {
    SetSelStart(AStart);
    SetSelLength(ALength);
  }
  virtual void SetSelText(const String& Value) = 0;
  virtual void SetTextHint(const String& Value) = 0;
  virtual void SetUseLeftAlignmentOnEditing(bool Value) = 0;
  virtual bool ImeComposition() { return false; }
  virtual TWinControl* GetControl() = 0;
  virtual Variant GetEditValue() = 0;
  virtual void SetEditValue(const Variant& Value) = 0;
  virtual Integer GetFirstVisibleCharIndex() = 0;
};

// ---------------------------------------------------------------------------------------------------
// The helper through which the editor talks to its inner edit.

class TgxCustomInnerTextEditHelper : public TgxInterfacedPersistent,
                                     public IgxCustomInnerEdit,
                                     public IgxInnerTextEdit {
  KX_CLASS(TgxCustomInnerTextEditHelper, TgxInterfacedPersistent)
 public:
  virtual void Create(TgxCustomInnerTextEdit* AEdit);

  // --- IgxCustomInnerEdit
  TWinControl* GetControl() override;
  bool GetReadOnly() override;
  void SetReadOnly(bool Value) override;
  bool CanProcessClipboardMessages() override { return true; }
  void SafelySetFocus() override;

  // --- IgxInnerTextEdit
  void ClearSelection() override;
  void CopyToClipboard() override;
  Integer GetAlignment() override;
  bool GetAutoSelect() override;
  TEditCharCase GetCharCase() override;
  TgxEditEchoMode GetEchoMode() override;
  bool GetHideSelection() override;
  String GetImeName() override;
  Integer GetInternalUpdating() override;
  Integer GetMaxLength() override;
  bool GetMultiLine() override { return false; }
  bool GetOEMConvert() override;
  TNotifyEvent GetOnSelChange() override;
  Char GetPasswordChar() override;
  Integer GetSelLength() override;
  Integer GetSelStart() override;
  void GetSelection(Integer& AStart, Integer& ALength) override;
  String GetSelText() override;
  String GetTextHint() override;
  bool GetUseLeftAlignmentOnEditing() override;
  void SelectAll() override;
  void SetAlignment(TAlignment Value) override;
  void SetAutoSelect(bool Value) override;
  void SetCharCase(TEditCharCase Value) override;
  void SetEchoMode(TgxEditEchoMode Value) override;
  void SetHideSelection(bool Value) override;
  void SetImeName(const String& Value) override;
  void SetInternalUpdating(bool Value) override;
  void SetMaxLength(Integer Value) override;
  void SetOEMConvert(bool Value) override;
  void SetOnSelChange(TNotifyEvent Value) override;
  void SetPasswordChar(Char Value) override;
  void SetSelLength(Integer Value) override;
  void SetSelStart(Integer Value) override;
  void SetSelection(Integer AStart, Integer ALength) override;
  void SetSelText(const String& Value) override;
  void SetTextHint(const String& Value) override;
  void SetUseLeftAlignmentOnEditing(bool Value) override;
  Variant GetEditValue() override;
  void SetEditValue(const Variant& Value) override;
  Integer GetFirstVisibleCharIndex() override;

  // --- the rest of the helper
  LRESULT CallDefWndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
  TNotifyEvent GetOnChange();
  void SetOnChange(TNotifyEvent Value);
  void LockBounds(bool ALock);
  void SetParent(TWinControl* Value);

  TgxCustomInnerTextEdit* Edit() const { return FEdit; }
  Integer SavedSelLength() const { return FSelLength; }
  Integer SavedSelStart() const { return FSelStart; }

 private:
  friend class TgxCustomInnerTextEdit;
  TgxCustomInnerTextEdit* FEdit = nullptr;
  Integer FSelLength = 0;
  Integer FSelStart = 0;
};

// ---------------------------------------------------------------------------------------------------
// The inner edit window.

class TgxCustomInnerTextEdit : public TCustomEdit, public IgxInnerEditHelper {
  KX_CLASS(TgxCustomInnerTextEdit, TCustomEdit)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // --- introduced virtual operations
  // Left margin 0, right margin 1.
  virtual void AdjustMargins();

  // --- overrides
  IgxCustomInnerEdit* GetHelper() override { return FHelper; }
  bool CanFocus() override;
  void DefaultHandler(TMessage& Message) override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  // The caret's character index: the one whose left edge is at the caret, else the one after the last
  // character left of it.
  Integer GetCursorPos();

  // --- properties
  TgxCustomEdit* Container();
  TgxCustomTextEditProperties* ActiveProperties();
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TgxEditEchoMode EchoMode() const { return FEchoMode; }
  void SetEchoMode(TgxEditEchoMode Value);
  TgxCustomInnerTextEditHelper* Helper() const { return FHelper; }
  bool InternalUpdating() const { return FInternalUpdating; }
  Char InnerPasswordChar() const { return FPasswordChar; }
  void SetInnerPasswordChar(Char Value);
  bool UseLeftAlignmentOnEditing() const { return FUseLeftAlignmentOnEditing; }
  void SetUseLeftAlignmentOnEditing(bool Value);
  // The cue banner: kept here and given to each window the edit gets, so a hint set or read from a
  // stream before the window exists (or before it is made again) is not lost.
  const String& TextHint() const { return FTextHint; }
  void SetTextHint(const String& Value);
  Integer ImeCharCount() const { return FImeCharCount; }
  TNotifyEvent OnSelChange;

 protected:
  void CreateHandle() override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWindowHandle(const TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Click() override;
  void DblClick() override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  void WndProc(TMessage& Message) override;
  // The alignment the window shows: the properties' at design time or without left alignment on
  // editing, else left.
  TAlignment GetRealAlignment();

  // Message handlers
  void WMChar(TMessage& Message);
  void WMClear(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMKeyDown(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMPaint(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMSetFont(TMessage& Message);
  void WMSize(TMessage& Message);
  void WMUndo(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  void WMScroll(TMessage& Message);
  void EMReplaceSel(TMessage& Message);
  void EMSetSel(TMessage& Message);
  void CMMouseLeave(TMessage& Message);

  // The unfocused text of a non-left alignment, painted by the edit itself.
  void PaintUnfocusedText(HDC DC);
  IgxInnerTextEditContainer* TextContainer();
  void NotifyContainer(UINT AMessage);
  void CastOwner();

  // Fields in the designed order.
  TAlignment FAlignment = taLeftJustify;
  TgxEditEchoMode FEchoMode = eemNormal;
  TgxCustomInnerTextEditHelper* FHelper = nullptr;
  Integer FImeCharCount = 0;
  Byte FImeLastChar = 0;
  bool FInternalUpdating = false;
  bool FIsCreating = false;
  Integer FLockBoundsCount = 0;
  Char FPasswordChar = 0;
  bool FUseLeftAlignmentOnEditing = true;
  String FTextHint;
  // The owner as last cast (its address and class) and what it gave.
  TComponent* FCastOwner = nullptr;
  const std::type_info* FCastOwnerType = nullptr;
  TgxCustomEdit* FContainer = nullptr;
  IgxInnerTextEditContainer* FTextContainer = nullptr;

 private:
  friend class TgxCustomInnerTextEditHelper;
};

// The inner edit's selection, and its text when asked, before a keystroke.
void SaveTextEditState(IgxInnerTextEdit* AEdit, bool ASaveText, TgxCustomInnerTextEditPrevState& APrevState);
// True when the window has no handle, or selection or (saved) text differ, letter case not counting.
bool CheckTextEditState(IgxInnerTextEdit* AEdit, const TgxCustomInnerTextEditPrevState& APrevState);
