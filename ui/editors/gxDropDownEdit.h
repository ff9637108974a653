// The drop-down edit: the editor that owns a popup window under (or beside) its text field, opens it by
// its drop-down button, F4, Alt+Down or a typed character, and closes it with a reason (Tab, Alt+Up or
// F4, Escape, Enter, or anything else), handing the chosen value over when it closes. What the popup
// shows belongs to the descendants (the combo box shows its list through the lookup data).
#pragma once

#include "ui/editors/gxEditPopupWindow.h"
#include "ui/editors/gxMaskEdit.h"

// A drop-down after a paste: the lookup data follow the pasted text (handled by the drop-down edit).
constexpr UINT gxMsgDropDownByPaste = 0x8097;

using TgxEditCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TgxCustomDropDownEdit;

// ---------------------------------------------------------------------------------------------------
// Properties

class TgxCustomDropDownEditProperties : public TgxCustomMaskEditProperties {
  KX_CLASS(TgxCustomDropDownEditProperties, TgxCustomMaskEditProperties)
 public:
  // With one drop-down button.
  void Create(TPersistent* AOwner) override;

  // --- introduced virtual operations, in slot order
  virtual Integer DropDownButtonVisibleIndex() { return 0; }
  // True: a left click in the text area opens the popup.
  virtual bool DropDownOnClick() { return false; }
  // True: the value is posted when the popup closes instead of on accepting it.
  virtual bool GetAlwaysPostEditValue() { return false; }
  virtual TClass GetPopupWindowClass();
  virtual bool PopupWindowAcceptsAnySize() { return true; }
  virtual bool PopupWindowCapturesFocus() { return UseSearchControl(); }

  // --- overrides
  TgxEditSupportedOperations GetSupportedOperations() override;
  TClass GetContainerClass() const override;
  TClass GetViewDataClass() const override;
  bool IsLookupDataVisual() override { return true; }

  // --- properties
  bool AlwaysPostEditValue() { return GetAlwaysPostEditValue(); }
  // The glyph of the button at GlyphButtonIndex: a glyph makes it a glyph button, none makes a glyph
  // button the drop-down arrow again. Nil when there is no such button.
  TBitmap* ButtonGlyph();
  void SetButtonGlyph(TBitmap* Value);
  Integer GlyphButtonIndex() const { return FGlyphButtonIndex; }
  // The glyph moves to the new button, which becomes a glyph button.
  void SetGlyphButtonIndex(Integer Value);
  // Older names, never filed.
  bool ImmediateDropDown() const { return FImmediateDropDownWhenKeyPressed; }
  void SetImmediateDropDown(bool Value) { SetImmediateDropDownWhenKeyPressed(Value); }
  bool ImmediatePopup() const { return FImmediateDropDownWhenActivated; }
  void SetImmediatePopup(bool Value) { SetImmediateDropDownWhenActivated(Value); }
  bool ImmediateDropDownWhenActivated() const { return FImmediateDropDownWhenActivated; }
  void SetImmediateDropDownWhenActivated(bool Value) { FImmediateDropDownWhenActivated = Value; }
  bool ImmediateDropDownWhenKeyPressed() const { return FImmediateDropDownWhenKeyPressed; }
  void SetImmediateDropDownWhenKeyPressed(bool Value) { FImmediateDropDownWhenKeyPressed = Value; }
  bool KeepArrowButtonPressedWhenDroppedDown() const { return FKeepArrowButtonPressedWhenDroppedDown; }
  void SetKeepArrowButtonPressedWhenDroppedDown(bool Value);
  TAlignment PopupAlignment() const;
  void SetPopupAlignment(TAlignment Value);
  bool PopupAutoSize() const { return FPopupAutoSize; }
  void SetPopupAutoSize(bool Value) { FPopupAutoSize = Value; }
  bool PopupClientEdge() const { return FPopupClientEdge; }
  void SetPopupClientEdge(bool Value);
  TgxPopupDirection PopupDirection() const { return FPopupDirection; }
  void SetPopupDirection(TgxPopupDirection Value) { FPopupDirection = Value; }
  Integer PopupHeight() const { return FPopupHeight; }
  // At least PopupMinHeight.
  void SetPopupHeight(Integer Value);
  TgxPopupAlignHorz PopupHorzAlignment() const { return FPopupHorzAlignment; }
  void SetPopupHorzAlignment(TgxPopupAlignHorz Value);
  Integer PopupMinHeight() const { return FPopupMinHeight; }
  void SetPopupMinHeight(Integer Value);
  Integer PopupMinWidth() const { return FPopupMinWidth; }
  void SetPopupMinWidth(Integer Value);
  bool PopupSizeable() const { return FPopupSizeable; }
  void SetPopupSizeable(bool Value);
  bool PopupSysPanelStyle() const { return FPopupSysPanelStyle; }
  void SetPopupSysPanelStyle(bool Value);
  TgxPopupAlignVert PopupVertAlignment() const { return FPopupVertAlignment; }
  void SetPopupVertAlignment(TgxPopupAlignVert Value) { FPopupVertAlignment = Value; }
  Integer PopupWidth() const { return FPopupWidth; }
  // 0 (the owner's width) or at least PopupMinWidth.
  void SetPopupWidth(Integer Value);
  bool PostPopupValueOnTab() const { return FPostPopupValueOnTab; }
  void SetPostPopupValueOnTab(bool Value) { FPostPopupValueOnTab = Value; }

  TgxEditCloseQueryEvent OnCloseQuery;
  TgxEditNotifyEvent OnCloseUp;
  TNotifyEvent OnFinalizePopup;
  TgxEditNotifyEvent OnInitPopup;
  TgxEditNotifyEvent OnPopup;

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;
  // What the published drop-down editors file besides their editor's settings: ButtonGlyph (once it
  // has one), the immediate drop-downs (ImmediateDropDown and ImmediatePopup of older forms are read,
  // never written), PopupAlignment, and OnCloseUp, OnInitPopup and OnPopup.
  static void PublishDropDownProperties(TPropertyTable& T, bool AImmediateDropDownWhenActivatedDefault);
  bool HasButtonGlyph();
  // The drop-down button follows the glyph-or-arrow rule first.
  void DoChanged() override;
  TgxEditButton* GlyphButton(Integer AIndex);
  void ApplyButtonGlyphRule(TgxEditButton* AButton);

  // Fields in the designed order.
  Integer FGlyphButtonIndex = 0;
  bool FImmediateDropDownWhenActivated = false;
  bool FImmediateDropDownWhenKeyPressed = true;
  bool FKeepArrowButtonPressedWhenDroppedDown = false;
  bool FPopupAutoSize = true;
  bool FPopupClientEdge = false;
  TgxPopupDirection FPopupDirection = pdVertical;
  Integer FPopupHeight = 0;
  TgxPopupAlignHorz FPopupHorzAlignment = pahLeft;
  Integer FPopupMinHeight = 0;
  Integer FPopupMinWidth = 0;
  bool FPopupSizeable = false;
  bool FPopupSysPanelStyle = false;
  TgxPopupAlignVert FPopupVertAlignment = pavBottom;
  Integer FPopupWidth = 0;
  bool FPostPopupValueOnTab = false;
};

// ---------------------------------------------------------------------------------------------------
// View data

class TgxCustomDropDownEditViewData : public TgxCustomTextEditViewData {
  KX_CLASS(TgxCustomDropDownEditViewData, TgxCustomTextEditViewData)
 public:
  // The drop-down button stays pressed while the popup is open when asked to.
  bool IsButtonPressed(TgxCustomEditViewInfo* AViewInfo, Integer AButtonVisibleIndex) override;
  bool CanPressButton(TgxCustomEditViewInfo* AViewInfo, Integer AButtonVisibleIndex) override;
  // A fixed list shows its text on the selection bar while focused and closed.
  void Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                 TShiftState Shift, TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  // A themed fixed list: disabled 4, dropped down 3, hot 2, else 1.
  Integer GetEditNativeState(TgxCustomEditViewInfo* AViewInfo) override;

  bool HasPopupWindow = false;
  bool IsHotAndPopup = false;
  bool KeepArrowButtonPressedWhenDroppedDown = false;
};

// ---------------------------------------------------------------------------------------------------
// What an in-place editor keeps per record: the popup size the user chose.

class TgxCustomDropDownEditData : public TgxCustomEditData {
  KX_CLASS(TgxCustomDropDownEditData, TgxCustomEditData)
 public:
  bool Initialized = false;
  Integer Width = 0;
  Integer Height = 0;
};

// The look-and-feel the popup's own controls follow: the editor's popup kind, its native style and
// its style's skin name. EditStyleChanged tells the listeners what changed since it last did.
class TgxEditPopupControlLookAndFeel : public TgxLookAndFeel {
  KX_CLASS(TgxEditPopupControlLookAndFeel, TgxLookAndFeel)
 public:
  virtual void Create(TgxCustomDropDownEdit* AEdit);
  void EditStyleChanged();

 protected:
  TgxLookAndFeelKind InternalGetKind() override;
  bool InternalGetNativeStyle() override;
  String InternalGetSkinName() override;

 private:
  TgxCustomDropDownEdit* FEdit = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The control

class TgxCustomDropDownEdit : public TgxCustomMaskEdit, public IgxEditPopupWindowOwner {
  KX_ABSTRACT_CLASS(TgxCustomDropDownEdit, TgxCustomMaskEdit)
  KX_MESSAGE_MAP
 public:
  // --- introduced virtual operations, in slot order
  virtual TWinControl* GetVisualControlsParent();
  virtual bool IsPopupWindowCaptureFocus();
  // Whether there is something to show; nothing here.
  virtual bool CanDropDown() { return false; }
  // Closes an open popup; the first reason other than crUnknown since it opened is kept.
  void CloseUp(TgxEditCloseUpReason AReason) override;
  virtual void CreatePopupWindow();
  virtual void DestroyPopupWindow();
  virtual void DoCloseUp();
  void DoFinalizePopup() override;
  virtual void DoInitPopup();
  virtual void DoPopup();
  virtual void DropDown();
  virtual void EditButtonClick() {}
  virtual Integer GetPopupHeight();
  virtual TWinControl* GetPopupFocusedControl();
  virtual Integer GetPopupWidth();
  // The client size the content wants.
  TSize GetPopupWindowClientPreferredSize() override = 0;
  virtual void InitializeLookupData();
  virtual void InitializePopupWindow();
  virtual bool NeedSearchInfoPanelShow();
  virtual void PopupControlsLookAndFeelChanged() {}
  void PositionPopupWindowChilds(const TRect& AClientRect) override;
  virtual void SetupPopupWindow();
  void StorePopupSize() override;
  virtual bool CanHide() { return true; }
  // The popup window's notifications.
  virtual void PopupWindowCloseQuery(TObject* Sender, bool& CanClose);
  virtual void PopupWindowClosed(TObject* Sender);
  virtual void PopupWindowClosing(TObject*) {}
  virtual void PopupWindowShowing(TObject*) {}
  virtual void PopupWindowShowed(TObject* Sender);

  // --- overrides
  void Initialize() override;
  void Destroy() override;
  TClass GetPropertiesClass() override;
  bool HasPopupWindow() override;
  bool GetScrollLookupDataList() override;
  bool CanContainerHandleTabs() override;
  bool TabsNeeded() override;
  void PropertiesChanged(TObject* Sender) override;
  void InitializeViewData(TgxCustomEditViewData* AViewData) override;
  void DoButtonDown(Integer AButtonVisibleIndex) override;
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void DoEditKeyPress(Char& Key) override;
  void DoEditProcessTab(TShiftState Shift) override;
  void PasteFromClipboard() override;
  // A filtered list is sized again for what the typed text left.
  bool PopulateFromList(String& AText) override;
  void ContainerStyleChanged(TObject* Sender) override;
  // In place: the record's popup size, and opening on activation or on a typed key.
  TClass GetEditDataClass() override;
  void InitializeEditData() override;
  void Activate(TgxCustomEditData*& AEditData, bool ANeedSetFocus = true) override;
  void ActivateByKey(Char Key, TgxCustomEditData*& AEditData) override;
  void ActivateByMouse(TShiftState Shift, Integer X, Integer Y, TgxCustomEditData*& AEditData) override;
  bool Deactivate() override;
  bool SendActivationKey(Char Key) override;
  bool IsEditorKey(Word Key, TShiftState Shift) override;

  // --- IgxEditPopupWindowOwner
  TRect GetPopupWindowOwnerControlBounds() override;
  bool PopupWindowAcceptsAnySize() override { return ActiveProperties()->PopupWindowAcceptsAnySize(); }
  bool PopupWindowUsesSearchControl() override { return ActiveProperties()->UseSearchControl(); }
  IgxTextEditLookupData* PopupWindowVisualLookupData() override;
  void SetPopupSizeChanged(bool Value) override { FPopupSizeChanged = Value; }
  bool PopupWindowMouseWheel(TShiftState AShift, Integer AWheelDelta, const TPoint& AMousePos) override;

  // --- properties
  TgxCustomDropDownEditProperties* ActiveProperties() {
    return static_cast<TgxCustomDropDownEditProperties*>(TgxCustomMaskEdit::ActiveProperties());
  }
  TgxCustomDropDownEditProperties* Properties() const {
    return static_cast<TgxCustomDropDownEditProperties*>(TgxCustomMaskEdit::Properties());
  }
  bool DroppedDown() { return HasPopupWindow(); }
  // True opens (unless open or a show is pending); false closes with crUnknown.
  void SetDroppedDown(bool Value);
  TgxCustomEditPopupWindow* PopupWindow() const { return FPopupWindow; }
  TgxEditPopupControlLookAndFeel* PopupControlsLookAndFeel() const { return FPopupControlsLookAndFeel; }
  bool IsHotAndPopup() const { return FIsHotAndPopup; }
  bool PopupMouseMoveLocked() const { return FPopupMouseMoveLocked; }
  void SetPopupMouseMoveLocked(bool Value) { FPopupMouseMoveLocked = Value; }
  bool PopupSizeChanged() const { return FPopupSizeChanged; }
  bool SendChildrenStyle() const { return FSendChildrenStyle; }
  TgxEditCloseUpReason CloseUpReason() const { return FCloseUpReason; }
  // A show message waits in the popup's queue.
  bool IsPopupWindowShowing();
  // Removes the waiting show messages; when there were any, the opening is finalised.
  void DeleteShowPopupWindowMessages();

 protected:
  void DoExit() override;
  void DestroyWnd() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // Closes a popup whose button shows pressed while none is; the hot-and-popup state follows the mouse.
  bool DoRefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                          bool AIsMouseEvent) override;
  TgxCustomDropDownEditData* DropDownEditData() const {
    return dynamic_cast<TgxCustomDropDownEditData*>(EditData());
  }
  void UpdateHotAndPopup();

  void GXMDropDownByPaste(TMessage& Message);

  // Fields in the designed order.
  bool FIsActivatingByMouse = false;
  bool FIsHotAndPopup = false;
  TgxEditPopupControlLookAndFeel* FPopupControlsLookAndFeel = nullptr;
  bool FPopupInitialized = false;
  bool FPopupMouseMoveLocked = false;
  bool FPopupSizeChanged = false;
  bool FSendChildrenStyle = false;
  TgxEditCloseUpReason FCloseUpReason = crUnknown;
  TgxCustomEditPopupWindow* FPopupWindow = nullptr;
};

// Filter rows edit drop-down values with the drop-down button kept.
class TgxFilterDropDownEditHelper : public TgxFilterMaskEditHelper {
  KX_CLASS(TgxFilterDropDownEditHelper, TgxFilterMaskEditHelper)
 public:
  bool EditPropertiesHasButtons() const override { return true; }
};
