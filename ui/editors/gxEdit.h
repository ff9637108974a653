// The editor control: the abstract base of every editor (text, mask, drop-down, combo and spin editors,
// and the check box, label, radio group and group box of the standard controls).
//
// An editor holds its properties (or a repository item's), lays itself out through a short-lived view
// data into its view info and paints through it. Its value goes through one life cycle: the user edits
// (DoEditing asks whether that is allowed), the editor is marked modified after enter, the change events
// fire (at most one of each after a lock), the value is validated on exit or on Enter (an error shows the
// validation mark with its text as hint, keeps what the user typed and takes the focus back unless the
// options allow losing it), then posted; Escape restores the value and error state it had on entry.
//
// gxEditValues.cpp: construction, properties, value, change events, validation, posting and reset.
// gxEditInput.cpp: keys, mouse, buttons, focus, clipboard and hint messages, in-place activation.
// gxEditLayout.cpp: auto size, anchors, form streaming, view calculation and painting.
#pragma once

#include <memory>
#include <vector>

#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Variants.h"
#include "ui/editors/gxContainer.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditViewData.h"
#include "ui/foundation/basecontrol/kxFading.h"

class TgxCustomEdit;
class TgxCustomEditViewData;
class TgxCustomEditViewInfo;
class TgxCustomEditStyle;
class TgxEditStyle;
class TgxEditDataBinding;
class TgxTimer;

KX_EXCEPTION(EgxEditError, EkxException)
KX_EXCEPTION(EgxEditValidationError, EgxEditError)

// An anchor that is not set.
constexpr Integer gxEditAnchorNotSet = 2147483647;

// The anchors read from a form and not yet scaled to the screen's resolution.
enum TgxAnchorScalingFlag { sfLeft, sfTop };
using TgxAnchorScalingFlags = TSet<TgxAnchorScalingFlag, 2>;

// ---------------------------------------------------------------------------------------------------
// The inner native control of an editor, when its class has one.

class IgxCustomInnerEdit {
 public:
  virtual ~IgxCustomInnerEdit() = default;
  virtual TWinControl* GetControl() = 0;
  virtual bool GetReadOnly() = 0;
  virtual void SetReadOnly(bool Value) = 0;
  virtual bool CanProcessClipboardMessages() { return false; }
  virtual void SafelySetFocus();
};

// Gives an inner control whose class cannot implement IgxCustomInnerEdit itself.
class IgxInnerEditHelper {
 public:
  virtual ~IgxInnerEditHelper() = default;
  virtual IgxCustomInnerEdit* GetHelper() = 0;
};

// ---------------------------------------------------------------------------------------------------
// Data kept across in-place activations of an editor.

class TgxCustomEditData : public TObject {
  KX_CLASS(TgxCustomEditData, TObject)
 public:
  virtual void Create(TgxCustomEdit* AEdit);
  void Destroy() override;
  // Marks the data cleared; a live editor whose current data this is initialises it again.
  void Clear();
  bool Cleared() const { return FCleared; }
  TgxCustomEdit* Edit();

 protected:
  friend class TgxCustomEdit;
  bool FCleared = false;
  TgxCustomEdit* FEdit = nullptr;
  TgxObjectLink* FEditLink = nullptr;
};

// Defers the change events of an editor while they are locked: at most one OnChange and one
// OnEditValueChanged, in that order, at the last unlock.
class TgxEditChangeEventsCatcher : public TObject {
  KX_CLASS(TgxEditChangeEventsCatcher, TObject)
 public:
  virtual void Create(TgxCustomEdit* AEdit);
  // Returns whether the events are locked after the call.
  bool Lock(bool ALock, bool AInvokeChangedOnUnlock = true);
  bool IsLocked() const { return FLockCount > 0; }
  void InvokeEditChangedEvents();

  bool OnChangeEvent = false;
  bool OnEditValueChangedEvent = false;

 private:
  TgxCustomEdit* FEdit = nullptr;
  Integer FLockCount = 0;
};

struct TgxEditModifiedState {
  bool Modified = false;
  bool ModifiedAfterEnter = false;
};

// ---------------------------------------------------------------------------------------------------
// The binding of an editor to its value's storage. This base binds to nothing: the editor's own value is
// the stored one.

class TgxEditDataBinding : public TPersistent {
  KX_CLASS(TgxEditDataBinding, TPersistent)
 public:
  virtual void DefaultValuesChanged();
  virtual String GetDisplayValue();
  virtual bool GetIsDataAvailable();
  virtual bool GetEditing();
  virtual bool GetModified();
  virtual Variant GetStoredValue();
  virtual bool IsInnerControlHaveToBeReadOnly();
  virtual bool IsNull();
  virtual void Reset();
  virtual void SetDisplayValue(const Variant& Value);
  virtual bool SetEditMode();
  virtual void SetStoredValue(const Variant& Value);
  virtual void Create(TgxCustomEdit* AEdit);
  virtual bool CanCheckEditorValue();
  virtual bool CanModify();
  virtual bool CanPostEditorValue();
  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);
  virtual TClass GetDefaultValuesProviderClass();
  virtual void SetModified();
  virtual void UpdateDisplayValue();
  virtual void UpdateNotConnectedDBEditDisplayValue();
  void Destroy() override;

  TgxCustomEdit* Edit() const { return FEdit; }
  IgxEditDefaultValuesProvider* IDefaultValuesProvider();
  TgxCustomEditDefaultValuesProvider* DefaultValuesProvider() const { return FIDefaultValuesProvider; }
  bool Editing() { return GetEditing(); }
  bool Modified() { return GetModified(); }
  bool IsDataAvailable() { return GetIsDataAvailable(); }
  Variant StoredValue() { return GetStoredValue(); }

 protected:
  TgxCustomEdit* FEdit = nullptr;
  TgxCustomEditDefaultValuesProvider* FIDefaultValuesProvider = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The editor's container: reports the mouse capture of itself and its children and takes its inner
// control's mouse enter and leave as its own.

class TgxCustomEditContainer : public TgxContainer {
  KX_CLASS(TgxCustomEditContainer, TgxContainer)
  KX_MESSAGE_MAP
 public:
  // The mouse is captured by this control or one of its child windows.
  virtual bool IsCaptureMouse();
  // P (client coordinates) lies in the control's bounds.
  virtual bool PtInCaller(const TPoint& P);

 protected:
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void CMMouseEnter(TMessage& Message);
  void CMMouseLeave(TMessage& Message);
  void CMGestureManagerChanged(TMessage& Message);
};

// ---------------------------------------------------------------------------------------------------
// The editor.

using TgxEditEditingEvent = std::function<void(TObject* Sender, bool& CanEdit)>;
using TgxEditKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;

class TgxCustomEdit : public TgxCustomEditContainer,
                      public IgxEditRepositoryItemListener,
                      public IkxFadingObject {
  KX_CLASS(TgxCustomEdit, TgxCustomEditContainer)
  KX_MESSAGE_MAP
  KX_PUBLISHED(TgxCustomEdit)
 public:
  // --- introduced virtual operations, in slot order
  virtual void AcceleratorClick() {}
  virtual void AdjustInnerEditPosition();
  virtual void AfterPosting();
  virtual void BeforePosting();
  virtual void CalculateViewInfo(TgxCustomEditViewInfo* AViewInfo, const TPoint& P, TgxMouseButton Button,
                                 TShiftState Shift, bool AIsMouseEvent);
  virtual void CalculateAnchors();
  virtual void ChangeHandler(TObject* Sender);
  virtual void CreateInnerEdit();
  virtual TgxCustomEditViewData* CreateViewData();
  virtual void DefaultButtonClick();
  virtual void DoAutoSizeChanged() {}
  virtual void DoButtonClick(Integer AButtonVisibleIndex);
  virtual void DoButtonDown(Integer) {}
  virtual void DoButtonUp(Integer) {}
  virtual void DoChange();
  virtual void DoEditValueChanged();
  virtual void DoEditKeyDown(Word& Key, TShiftState Shift);
  virtual void DoEditKeyPress(Char& Key);
  virtual void DoEditKeyUp(Word&, TShiftState) {}
  virtual void DoEditProcessTab(TShiftState) {}
  virtual void DoFocusChanged();
  virtual void DoOnChange();
  virtual void DoOnEditValueChanged();
  virtual void DoSetFocusWhenActivate();
  virtual void DoShowEdit();
  virtual void EditingChanged() {}
  virtual Variant GetClearValue();
  virtual TClass GetDataBindingClass();
  virtual String GetDisplayValue();
  virtual TClass GetEditDataClass();
  virtual Variant GetEditingValue();
  virtual Variant GetEditValue();
  virtual TClass GetInnerEditClass();
  virtual void PopulateSizeProperties(TgxEditSizeProperties& AEditSizeProperties);
  virtual void Initialize();
  virtual void InitializeEditData() {}
  virtual void InitializeInnerEdit();
  virtual void InitializeViewData(TgxCustomEditViewData* AViewData);
  virtual void PrepareEditForInplaceActivation() {}
  virtual bool InternalDoEditing();
  virtual Variant InternalGetEditingValue();
  virtual void InternalSetDisplayValue(const Variant&) {}
  virtual void InternalSetEditValue(const Variant& Value, bool AValidateEditValue);
  virtual void InternalStoreEditValue(const Variant& Value);
  virtual bool CanAutoSize();
  virtual bool CanAutoHeight() { return false; }
  virtual bool CanAutoWidth();
  virtual bool CanKeyDownModifyEdit(Word, TShiftState) { return false; }
  virtual bool CanKeyPressModifyEdit(Char) { return false; }
  virtual bool CanModify();
  virtual bool IsActiveControl();
  virtual bool IsButtonDC(HDC) { return false; }
  virtual bool IsClickEnabledDuringLoading() { return false; }
  virtual bool IsEditorKey(Word Key, TShiftState Shift);
  virtual bool IsEditValueStored();
  virtual bool IsNativeBackground() { return false; }
  virtual bool IsTransparent();
  virtual bool IsValidChar(Char AChar);
  virtual bool NeedsInvokeAfterKeyDown(Word, TShiftState) { return false; }
  virtual bool UseAnchors();
  virtual bool UseAnchorX() { return false; }
  virtual bool UseAnchorY() { return false; }
  virtual bool CanShowValidationErrorOnPostEditValue();
  virtual void DoValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError);
  virtual Variant InternalGetValueToValidate();
  virtual void InternalValidateDisplayValue(const Variant& ADisplayValue);
  virtual void HandleValidationError(const String& AErrorText, TgxEditValidationOptions AValidationOptions,
                                     bool ACanAbortExecution);
  virtual void PaintCopyDraw();
  virtual void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused);
  virtual void PropertiesChanged(TObject* Sender);
  virtual bool RealReadOnly();
  virtual void RepositoryItemAssigned() {}
  virtual void RepositoryItemAssigning() {}
  virtual void ResetEditValue();
  virtual bool SendActivationKey(Char) { return true; }
  virtual bool SetDisplayText(const String&) { return false; }
  virtual void SetEditAutoSize(bool Value);
  virtual void SetEditValue(const Variant& Value);
  virtual void SetInternalEditValue(const Variant& Value);
  virtual void SetInternalDisplayValue(const Variant&) {}
  virtual void SynchronizeDisplayValue() {}
  virtual void SynchronizeEditValue() {}
  virtual bool TabsNeeded() { return IsInplace(); }
  virtual bool UpdateContentOnFocusChanging() { return true; }
  virtual void UpdateDrawValue() {}
  virtual bool ValidateKeyDown(Word& Key, TShiftState Shift);
  virtual bool ValidateKeyPress(Char& Key);
  virtual bool WantNavigationKeys() { return false; }
  virtual void LockedInnerEditWindowProc(TMessage& Message);
  virtual void LockInnerEditRepainting();
  virtual void UnlockInnerEditRepainting();
  virtual bool SupportsSpelling() { return false; }
  virtual void SpellCheckerSetIsBarControl(bool Value);
  virtual void SpellCheckerSetSelText(const String&, bool) {}
  virtual void SpellCheckerSetValue(const Variant&) {}
  virtual bool FadingCanFadeBackground();
  virtual void FadingGetBackgroundImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage);
  virtual void Create(TComponent* AOwner, bool AIsInplace);
  virtual void CopyToClipboard() {}
  virtual void CutToClipboard() {}
  virtual void PasteFromClipboard() {}
  virtual void Activate(TgxCustomEditData*& AEditData, bool ANeedSetFocus = true);
  virtual void ActivateByKey(Char Key, TgxCustomEditData*& AEditData);
  virtual void ActivateByMouse(TShiftState Shift, Integer X, Integer Y, TgxCustomEditData*& AEditData);
  virtual void Clear();
  virtual bool Deactivate();
  virtual TClass GetPropertiesClass();
  virtual bool IsChildWindow(HWND AWnd);
  virtual bool IsEditClass() { return false; }
  virtual bool IsRepositoryItemAcceptable(TgxEditRepositoryItem* ARepositoryItem);
  virtual void PrepareEditValue(const Variant&, Variant&, bool) {}
  virtual void SelectAll() {}
  virtual Integer GetTextBaseLine() { return 0; }
  virtual bool HasTextBaseLine() { return false; }

  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // --- value life cycle
  TgxCustomEditProperties* ActiveProperties();
  TgxCustomEditProperties* Properties() const { return FProperties; }
  void SetProperties(TgxCustomEditProperties* Value);
  TgxCustomEditProperties* InternalProperties() const { return FProperties; }
  TgxEditRepositoryItem* RepositoryItem() const { return FRepositoryItem; }
  void SetRepositoryItem(TgxEditRepositoryItem* Value);
  TgxEditDataBinding* DataBinding() const { return FDataBinding; }
  Variant EditValue() { return GetEditValue(); }
  Variant EditingValue() { return GetEditingValue(); }
  String DisplayValue() { return GetDisplayValue(); }
  void Reset();
  bool CanPostEditValue();
  bool DoEditing();
  void PostEditValue() { InternalPostEditValue(false); }
  void InternalPostEditValue(bool AValidateEdit = false);
  bool InternalValidateEdit(bool AForce = false);
  bool InternalValidateEdit(TgxEditValidationOptions AValidationOptions, bool AForce);
  bool ValidateEdit(bool ARaiseExceptionOnError);
  Variant GetValueToValidate();
  bool IsReadOnly() override;
  void UpdateInnerEditReadOnly();
  bool PropertiesChangeLocked();
  TgxEditStateColorKind GetEditStateColorKind() override;
  bool IsResetEditClass();
  bool IsDBEdit();
  bool IsDBEditPaintCopyDrawing();
  void SetPrevEditValue(const Variant& Value);

  void LockChangeEvents(bool ALock, bool AInvokeChangedOnUnlock = true);
  bool AreChangeEventsLocked() const;
  void LockClick(bool ALock);
  void LockEditValueChanging(bool ALock);
  void SaveModified();
  void RestoreModified();
  bool Modified() const { return FModified; }
  void SetModified(bool Value);
  bool ModifiedAfterEnter() const { return FModifiedAfterEnter; }
  void SetModifiedAfterEnter(bool Value);
  bool IsEditValidated() const { return FIsEditValidated; }
  void SetIsEditValidated(bool Value) { FIsEditValidated = Value; }
  bool IsEditValidating() const { return FIsEditValidating; }
  bool ValidationError() const { return FValidationError; }
  const String& ValidationErrorText() const { return FValidationErrorText; }
  bool IsPosting() const { return FIsPosting; }
  bool IsUserAction() const { return FIsUserAction; }
  void SetIsUserAction(bool Value) { FIsUserAction = Value; }

  // --- events through the properties: the editor's own handler, then the repository item's
  void DoOnValidate(Variant& ADisplayValue, String& AErrorText, bool& AError);
  void DoClosePopup(TgxEditCloseUpReason AReason);
  bool IsOnChangeEventAssigned();
  bool IsOnEditValueChangedEventAssigned();
  bool IsOnValidateEventAssigned();
  void DoPostEditValue();

  // --- keys, mouse, focus
  bool IsSpecialKey(Word Key, TShiftState Shift);
  bool IsDefaultButtonKey(TShortCut AShortCut);
  bool CheckButtonShortCuts(Char AKey);
  Integer ButtonVisibleIndexAt(const TPoint& P);
  bool HandleMouseWheel(TShiftState Shift);
  void DoClick();
  void DoHideEdit(bool AExit);
  String GetHintText(Integer APart);
  String GetStatusHint(const TPoint& P) override;
  bool CanFocusOnClick() override;
  void Click() override;
  void DblClick() override;

  // --- size, anchors, view
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) override { SetEditAutoSize(Value); }
  bool AutoHeight() const { return FAutoHeight; }
  void SetAutoHeight(bool Value) { FAutoHeight = Value; }
  bool AutoWidth() const { return FAutoWidth; }
  void SetAutoWidth(bool Value) { FAutoWidth = Value; }
  bool IsAutoHeight();
  bool IsAutoWidth();
  Integer AnchorX() const { return FAnchorX; }
  Integer AnchorY() const { return FAnchorY; }
  // The height after the auto height was applied (the window is made first when it can be).
  Integer Height();
  void CheckHandle();
  void InternalCanResize(Integer& ANewWidth, Integer& ANewHeight);
  void CalculateLeftTop(Integer& ALeft, Integer& ATop, Integer AWidth, Integer AHeight);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool IsInplace() override { return FIsInplace; }
  bool IsNativeStyle() override;
  TgxCustomEditViewInfo* ViewInfo() const;
  TgxCustomEditViewData* GetViewData(bool& AIsViewDataCreated);
  void CalculateViewInfo(const TPoint& P, TgxMouseButton Button, TShiftState Shift, bool AIsMouseEvent);
  void CalculateViewInfo(bool AIsMouseEvent);
  void CalculateViewInfo(const TPoint& P, bool AIsMouseEvent) override;
  void InitContentParams();
  void FadingInvalidateBackground();

  TgxEditStyle* Style() const;
  void SetStyle(TgxEditStyle* Value);
  TgxEditStyle* StyleDisabled() const;
  void SetStyleDisabled(TgxEditStyle* Value);
  TgxEditStyle* StyleFocused() const;
  void SetStyleFocused(TgxEditStyle* Value);
  TgxEditStyle* StyleHot() const;
  void SetStyleHot(TgxEditStyle* Value);
  TgxCustomEditStyle* ActiveStyle();

  Integer CaptureButtonVisibleIndex() const { return FCaptureButtonVisibleIndex; }
  TgxCustomEditData* EditData() const { return FEditData; }
  IgxCustomInnerEdit* InnerEdit() const { return FInnerEdit; }
  bool IsHiding() const { return FIsHiding; }
  bool NeedFocusOnClick() const { return FNeedFocusOnClick; }
  void SetNeedFocusOnClick(bool Value) { FNeedFocusOnClick = Value; }
  // None until the editor was first activated by the mouse.
  TgxTimer* DblClickTimer() const { return FDblClickTimer; }

  TgxEditContentParams ContentParams;
  TgxInplaceEditParams InplaceParams;
  TgxEditEditingEvent OnEditing;
  TgxEditKeyEvent OnAfterKeyDown;
  TNotifyEvent OnPostEditValue;
  // The spell checker told of enter, exit, keys and destruction: none in this system.
  std::function<void(TgxCustomEdit* AEdit, Integer AEvent)> SpellCheckerHook;

  void SetParent(TWinControl* AParent) override;

  // Initialises the current edit data again once it was cleared.
  void DoClearEditData(TgxCustomEditData* AEditData);

  // --- the background's hot-track fading
  bool CanFade() override { return FadingCanFadeBackground(); }
  void DrawFadeImage() override { FadingInvalidateBackground(); }
  void GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) override {
    FadingGetBackgroundImages(AFadeOutImage, AFadeInImage);
  }

  // --- repository item listener
  void ItemRemoved(TgxEditRepositoryItem* Sender) override;
  void PropertiesChanged(TgxEditRepositoryItem* Sender) override;

 protected:
  // --- container and control overrides
  void Loaded() override;
  void ReadState(TReader* Reader) override;
  void DefineProperties(TFiler* Filer) override;
  // The inner edit is the editor's own part, made again with it: never filed as a child.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetName(const String& Value) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoEnter() override;
  void DoExit() override;
  void FocusChanged() override;
  void CreateHandle() override;
  void GetTabOrderList(TList* List) override;
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  void DoSetSize() override;
  void RequestAlign() override;
  void ChangeScale(Integer M, Integer D) override;
  void GetBorderExtent(TRect& R) override;
  void GetWindowRegionAddon(TRect& R) override;
  TClass GetStyleClass() override;
  TClass GetViewInfoClass() override;
  TgxContainerStyleValues InternalGetNotPublishedStyleValues() override;
  bool IsTransparentBackground() override;
  bool IsDoubleBufferedNeeded() override;
  bool DoRefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                          bool AIsMouseEvent) override;
  void DoProcessEventsOnViewInfoChanging() override;
  void Paint() override;

  // Message handlers
  void WMCut(TMessage& Message);
  void WMCopy(TMessage& Message);
  void WMPaste(TMessage& Message);
  void WMClear(TMessage& Message);
  void WMContextMenu(TMessage& Message);
  void CMDialogChar(TMessage& Message);
  void CMEnter(TMessage& Message);
  void CMHintShow(TMessage& Message);
  void CMShowingChanged(TMessage& Message);

  void HandlePasteMessage();
  // Runs one change event's handlers.
  void FireChangeEvent(const std::function<void()>& AFire);
  void DblClickTimerHandler(TObject* Sender);
  void ReadAnchorX(TReader* Reader);
  void ReadAnchorY(TReader* Reader);
  void ReadHeight(TReader* Reader);
  void ReadWidth(TReader* Reader);
  void WriteAnchorX(TWriter* Writer);
  void WriteAnchorY(TWriter* Writer);
  void WriteHeight(TWriter* Writer);
  void WriteWidth(TWriter* Writer);
  void SetReplicatableFlag();

  Integer FAnchorX = 0;
  Integer FAnchorY = 0;
  TgxAnchorScalingFlags FAnchorScalingFlags;
  bool FAutoHeight = false;
  bool FAutoSize = false;
  bool FAutoWidth = false;
  Integer FCaptureButtonVisibleIndex = -1;
  TgxEditChangeEventsCatcher* FChangeEventsCatcher = nullptr;
  Integer FClickLockCount = 0;
  TgxTimer* FDblClickTimer = nullptr;
  TgxCustomEditData* FEditData = nullptr;
  bool FEditModeSetting = false;
  bool FFocused = false;
  bool FHandleAllocating = false;
  IgxCustomInnerEdit* FInnerEdit = nullptr;
  bool FIsBarControl = false;
  bool FIsContentParamsInitialized = false;
  bool FIsKeyPressHandled = false;
  bool FIsFirstSetSize = false;
  bool FIsHiding = false;
  bool FIsInplace = false;
  bool FIsJustCreated = false;
  bool FIsPosting = false;
  bool FIsUserAction = false;
  bool FModified = false;
  bool FModifiedAfterEnter = false;
  bool FNeedFocusOnClick = false;
  std::vector<TgxEditModifiedState> FPrevModifiedList;
  TgxEditRepositoryItem* FRepositoryItem = nullptr;
  bool FSupportsTouchMode = false;
  bool FTransparent = false;
  bool FUpdate = false;
  TWndMethod FWindowProcObject;
  bool FIsEditValidated = false;
  bool FIsEditValidating = false;
  Integer FLockValidate = 0;
  bool FValidateErrorProcessing = false;
  bool FValidationError = false;
  String FValidationErrorText;
  Variant FPrevEditValue;
  bool FPrevValidationError = false;
  Integer FEditValueChangingLockCount = 0;
  TgxEditDataBinding* FDataBinding = nullptr;
  Variant FEditValue;
  TgxCustomEditProperties* FProperties = nullptr;
};

// The size an editor lays itself out for: -1 leaves a dimension free.
extern const TgxEditSizeProperties gxDefaultEditSizeProperties;
