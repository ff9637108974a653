// The standard controls: label, edit and memo, push button, check box and radio button, group box,
// list box and combo box. The windowed ones subclass the platform's control window classes
// (StdWindowClasses.h) and learn what the user did from the notifications reflected to them (CN_COMMAND,
// CN_DRAWITEM); their state lives in the window while it exists, and in the component otherwise.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/runtime/Strings.h"

enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TOwnerDrawStateItem {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odHotLight,
  odInactive,
  odNoAccel,
  odNoFocusRect,
  odReserved1,
  odReserved2,
  odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
using TDrawItemEvent =
    std::function<void(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, Integer Index, Integer& Height)>;

// ---------------------------------------------------------------------------------------------------
class TCustomLabel : public TGraphicControl {
  KX_CLASS(TCustomLabel, TGraphicControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool Transparent() const { return !FControlStyle.Contains(csOpaque); }
  void SetTransparent(bool Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  void SetAutoSize(bool Value) override;

 protected:
  void Paint() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void AdjustBounds();
  virtual void DoDrawText(TRect& Rect, UINT Flags);
  virtual String GetLabelText() { return Caption(); }
  void CMTextChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMDialogChar(TMessage& Message);

 private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
  KX_CLASS(TLabel, TCustomLabel)
};

// ---------------------------------------------------------------------------------------------------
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
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool NumbersOnly() const { return FNumbersOnly; }
  void SetNumbersOnly(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  TNotifyEvent OnChange;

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
  Integer FSelLength = 0;
};

class TEdit : public TCustomEdit {
  KX_CLASS(TEdit, TCustomEdit)
};

// The memo's lines: a TStrings over the window's text (lines end with CR LF).
class TCustomMemo;
class TMemoStrings : public TStrings {
  KX_CLASS(TMemoStrings, TStrings)
 public:
  void Create(TCustomMemo* AMemo) { FMemo = AMemo; }
  String Get(Integer Index) override;
  Integer GetCount() override;
  void Put(Integer Index, const String& S) override;
  void Insert(Integer Index, const String& S) override;
  void Delete(Integer Index) override;
  void Clear() override;

 protected:
  String GetTextStr() override;
  void SetTextStr(const String& Value) override;
  void SetUpdateState(bool Updating) override;
  std::vector<String> Lines();
  void SetLines(const std::vector<String>& Lines);

 private:
  TCustomMemo* FMemo = nullptr;
};

class TCustomMemo : public TCustomEdit {
  KX_CLASS(TCustomMemo, TCustomEdit)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TStrings* Lines() const { return FLines; }
  void SetLines(TStrings* Value) { FLines->Assign(Value); }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  // The caret's line and column (0-based).
  TPoint CaretPos();
  void SetCaretPos(const TPoint& Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void KeyPress(Char& Key) override;
  TStrings* FLines = nullptr;

 private:
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
};

class TMemo : public TCustomMemo {
  KX_CLASS(TMemo, TCustomMemo)
};

// ---------------------------------------------------------------------------------------------------
class TButtonControl : public TWinControl {
  KX_CLASS(TButtonControl, TWinControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  virtual bool GetChecked() { return false; }
  virtual void SetChecked(bool) {}
  bool ClicksDisabled() const { return FClicksDisabled; }
  void SetClicksDisabled(bool Value) { FClicksDisabled = Value; }
  void CNCtlColorStatic(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);

 private:
  bool FClicksDisabled = false;
  bool FWordWrap = false;
};

class TButton : public TButtonControl {
  KX_CLASS(TButton, TButtonControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  // Sets the form's ModalResult (when not mrNone) after OnClick.
  void Click() override;
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void SetButtonStyle(bool ADefault);
  void CNCommand(TMessage& Message);
  void CMDialogKey(TMessage& Message);
  void CMDialogChar(TMessage& Message);
  void CMFocusChanged(TMessage& Message);
  bool FActive = false;

 private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

class TCustomCheckBox : public TButtonControl {
  KX_CLASS(TCustomCheckBox, TButtonControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  bool Checked() { return GetChecked(); }
  void SetChecked(bool Value) override;
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  bool GetChecked() override { return FState == cbChecked; }
  // The next state of a click: unchecked, checked, grayed (when allowed), unchecked ...
  virtual void Toggle();
  void CNCommand(TMessage& Message);
  void CMDialogChar(TMessage& Message);

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TLeftRight FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
  KX_CLASS(TCheckBox, TCustomCheckBox)
};

class TRadioButton : public TButtonControl {
  KX_CLASS(TRadioButton, TButtonControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  bool Checked() { return GetChecked(); }
  // Checking one unchecks the radio buttons of the same parent, then clicks.
  void SetChecked(bool Value) override;
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  bool GetChecked() override { return FChecked; }
  void CNCommand(TMessage& Message);
  void CMDialogChar(TMessage& Message);

 private:
  bool FChecked = false;
  TLeftRight FAlignment = taRightJustify;
};

// ---------------------------------------------------------------------------------------------------
class TCustomGroupBox : public TCustomControl {
  KX_CLASS(TCustomGroupBox, TCustomControl)
 public:
  void Create(TComponent* AOwner) override;

 protected:
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void CreateParams(TCreateParams& Params) override;
};

class TGroupBox : public TCustomGroupBox {
  KX_CLASS(TGroupBox, TCustomGroupBox)
};

// ---------------------------------------------------------------------------------------------------
// The items of a list box or combo box: a TStrings over the window's items (LB_ / CB_ messages), or
// over the component's own list while there is no window.
class TListControlStrings : public TStrings {
  KX_CLASS(TListControlStrings, TStrings)
 public:
  void Create(TWinControl* AOwner, bool AIsCombo);
  void Destroy() override;
  String Get(Integer Index) override;
  Integer GetCount() override;
  TObject* GetObject(Integer Index) override;
  void PutObject(Integer Index, TObject* AObject) override;
  void Put(Integer Index, const String& S) override;
  Integer Add(const String& S) override;
  void Insert(Integer Index, const String& S) override;
  void Delete(Integer Index) override;
  void Clear() override;
  Integer IndexOf(const String& S) override;
  // Moves the stored items into the new window, or out of the dying one.
  void WindowCreated(HWND Wnd);
  void WindowDestroying(HWND Wnd);

 private:
  HWND Window();
  UINT Msg(UINT ListMsg) const;
  TWinControl* FOwner = nullptr;
  bool FIsCombo = false;
  TStringList* FSaved = nullptr; // the items while there is no window
};

class TCustomListBox : public TWinControl {
  KX_CLASS(TCustomListBox, TWinControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  Integer Count() { return FItems->Count(); }
  Integer ItemIndex();
  void SetItemIndex(Integer Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value);
  bool Selected(Integer Index);
  void SetSelected(Integer Index, bool Value);
  Integer SelCount();
  void ClearSelection();
  void SelectAll();
  void DeleteSelected();
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  Integer ItemHeight();
  void SetItemHeight(Integer Value);
  Integer TopIndex();
  void SetTopIndex(Integer Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TCanvas* Canvas() const { return FCanvas; }
  TRect ItemRect(Integer Index);
  // The item at a client point, -1 (or the nearest with Existing false) when none.
  Integer ItemAtPos(const TPoint& Pos, bool Existing);
  void Clear() { FItems->Clear(); }

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  virtual void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State);
  void CNCommand(TMessage& Message);
  void CNDrawItem(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  TStrings* FItems = nullptr;

 private:
  TCanvas* FCanvas = nullptr;
  Integer FItemIndex = -1; // kept while there is no window
  Integer FTopIndex = 0;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  bool FSorted = false;
  TListBoxStyle FStyle = lbStandard;
  Integer FItemHeight = 16;
  TBorderStyle FBorderStyle = bsSingle;
};

class TListBox : public TCustomListBox {
  KX_CLASS(TListBox, TCustomListBox)
};

class TCustomComboBox : public TWinControl {
  KX_CLASS(TCustomComboBox, TWinControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  Integer ItemIndex();
  // Selecting an item shows its text; -1 empties the text.
  void SetItemIndex(Integer Value);
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  Integer DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(Integer Value);
  bool DroppedDown();
  void SetDroppedDown(bool Value);
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value) { FItemHeight = Value; }
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer Value);
  TCanvas* Canvas() const { return FCanvas; }
  void Clear();

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  virtual void Change();
  virtual void Select();
  void CNCommand(TMessage& Message);
  TStrings* FItems = nullptr;

 private:
  TCanvas* FCanvas = nullptr;
  Integer FItemIndex = -1;
  TComboBoxStyle FStyle = csDropDown;
  bool FSorted = false;
  Integer FDropDownCount = 8;
  Integer FItemHeight = 16;
  Integer FMaxLength = 0;
};

class TComboBox : public TCustomComboBox {
  KX_CLASS(TComboBox, TCustomComboBox)
};
