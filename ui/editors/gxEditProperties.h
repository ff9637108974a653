// Edit properties: the settings object every editor carries (behaviour, buttons, alignment, limits,
// validation), its change notification with update brackets, the provider of data-dependent defaults,
// the repository of shareable properties, the per-owner cache of in-place editors, the registry of
// properties classes and the editor unit's small routines.
//
// One change listener per properties object (OnPropertiesChanged): an editor listens to its own
// properties, a repository item to its properties and forwards to its listeners. Changes made inside
// BeginUpdate/EndUpdate brackets notify once, at the outermost EndUpdate.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/runtime/Components.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TypInfo.h"
#include "platform/runtime/Variants.h"
#include "ui/editors/gxContainer.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/skins/gxLookAndFeels.h"

class TChangeLink;
class TCustomImageList;
class TgxCanvas;
class TkxSmartImage;
class TgxCustomEdit;
class TgxCustomEditButtons;
class TgxEditButtons;
class TgxCustomEditStyle;
class TgxEditStyleController;
class TgxCustomEditViewData;
class TgxCustomEditViewInfo;
class TgxCustomEditProperties;
class TgxEditRepository;
class TgxEditRepositoryItem;

// ---------------------------------------------------------------------------------------------------
// Types

enum TgxEditButtonsViewStyle { bvsNormal, bvsButtonsOnly, bvsButtonsAutoWidth };
enum TgxEditVertAlignment { taTopJustify, taBottomJustify, taVCenter };
enum TgxDataEditValueSource { evsValue, evsText, evsKey };
enum TgxEditCloseUpReason { crUnknown, crTab, crClose, crCancel, crEnter };
enum TgxBlobKind { bkNone, bkBlob, bkGraphic, bkMemo, bkOle };

enum TgxEditValidationOption { evoRaiseException, evoShowErrorIcon, evoAllowLoseFocus };
using TgxEditValidationOptions = TSet<TgxEditValidationOption>;

enum TgxEditSupportedOperation {
  esoAlwaysHotTrack,
  esoAutoHeight,
  esoEditing,
  esoFiltering,
  esoHorzAlignment,
  esoHotTrack,
  esoIncSearch,
  esoShowingCaption,
  esoSorting,
  esoSortingByDisplayText,
  esoTransparency,
  esoEditingAutoHeight,
  esoNeedHandle
};
using TgxEditSupportedOperations = TSet<TgxEditSupportedOperation>;

enum TgxEditDisplayFormatOption { dfoSupports, dfoNoCurrencyValue };
using TgxEditDisplayFormatOptions = TSet<TgxEditDisplayFormatOption>;

// Features a host may ask an editor class about; the base class has none.
enum TgxEditSpecialFeature { esfMinSize, esfNoContentPart };
using TgxEditSpecialFeatures = TSet<TgxEditSpecialFeature>;

// The kind of a validation error; descendants add their own kinds.
using TgxEditErrorKind = Integer;
constexpr TgxEditErrorKind ekDefault = 0;
constexpr TgxEditErrorKind ekValueOutOfBounds = 1;

// The events of edit properties keep the name of the form's method they call, so that forms file them.
using TgxEditNotifyEvent = TNamedEvent<void(TObject* Sender)>;
using TgxEditButtonClickEvent = TNamedEvent<void(TObject* Sender, Integer AButtonIndex)>;
using TgxEditClosePopupEvent = TNamedEvent<void(TObject* Sender, TgxEditCloseUpReason AReason)>;
using TgxEditValidateEvent =
    TNamedEvent<void(TObject* Sender, Variant& DisplayValue, String& ErrorText, bool& Error)>;

constexpr TAlignment gxEditDefaultHorzAlignment = taLeftJustify;
constexpr TgxEditVertAlignment gxEditDefaultVertAlignment = taTopJustify;
// The cursor the in-place editors show while the wheel scrolls.
constexpr Integer crgxEditMouseWheel = 4101;

// ---------------------------------------------------------------------------------------------------
// Data-dependent defaults

class IgxEditDefaultValuesProvider {
 public:
  virtual ~IgxEditDefaultValuesProvider() = default;
  virtual bool CanSetEditMode() = 0;
  virtual TAlignment DefaultAlignment() = 0;
  virtual TgxBlobKind DefaultBlobKind() = 0;
  virtual bool DefaultCanModify() = 0;
  virtual String DefaultDisplayFormat() = 0;
  virtual String DefaultEditFormat() = 0;
  virtual String DefaultEditMask() = 0;
  virtual bool DefaultIsFloatValue() = 0;
  virtual Integer DefaultMaxLength() = 0;
  virtual Double DefaultMaxValue() = 0;
  virtual Double DefaultMinValue() = 0;
  virtual Integer DefaultPrecision() = 0;
  virtual bool DefaultReadOnly() = 0;
  virtual bool DefaultRequired() = 0;
  virtual bool IsBlob() = 0;
  virtual bool IsCurrency() = 0;
  virtual bool IsDataAvailable() = 0;
  virtual bool IsDataStorage() = 0;
  virtual bool IsDisplayFormatDefined(bool AIsCurrencyValueAccepted) = 0;
  virtual bool IsOnGetTextAssigned() = 0;
  virtual bool IsOnSetTextAssigned() = 0;
  virtual bool IsValidChar(Char AChar) = 0;
};

// The defaults of an editor not bound to data. When it goes, every properties object that still
// points at it lets go of it.
class TgxCustomEditDefaultValuesProvider : public TgxInterfacedPersistent,
                                           public IgxEditDefaultValuesProvider {
  KX_CLASS(TgxCustomEditDefaultValuesProvider, TgxInterfacedPersistent)
 public:
  void BeforeDestruction() override;

  bool CanSetEditMode() override { return true; }
  TAlignment DefaultAlignment() override { return taLeftJustify; }
  TgxBlobKind DefaultBlobKind() override { return bkMemo; }
  bool DefaultCanModify() override { return true; }
  String DefaultDisplayFormat() override { return String(); }
  String DefaultEditFormat() override { return String(); }
  String DefaultEditMask() override { return String(); }
  bool DefaultIsFloatValue() override { return false; }
  Integer DefaultMaxLength() override { return 0; }
  Double DefaultMaxValue() override { return 0; }
  Double DefaultMinValue() override { return 0; }
  Integer DefaultPrecision() override { return 15; }
  bool DefaultReadOnly() override { return false; }
  bool DefaultRequired() override { return false; }
  bool IsBlob() override { return false; }
  bool IsCurrency() override { return false; }
  bool IsDataAvailable() override { return true; }
  bool IsDataStorage() override { return false; }
  bool IsDisplayFormatDefined(bool /*AIsCurrencyValueAccepted*/) override { return false; }
  bool IsOnGetTextAssigned() override { return false; }
  bool IsOnSetTextAssigned() override { return false; }
  bool IsValidChar(Char /*AChar*/) override { return true; }
};

// ---------------------------------------------------------------------------------------------------
// Assigned flags of the optional values

class TgxCustomEditPropertiesValues : public TPersistent {
  KX_CLASS(TgxCustomEditPropertiesValues, TPersistent)
  KX_PUBLISHED(TgxCustomEditPropertiesValues)
 public:
  virtual void Create(TgxCustomEditProperties* AOwner);
  void Assign(TPersistent* Source) override;
  // Clears every flag in one update of the owner.
  virtual void RestoreDefaults();

  bool MaxValue() const { return FMaxValue; }
  void SetMaxValue(bool Value) { SetFlag(FMaxValue, Value); }
  bool MinValue() const { return FMinValue; }
  void SetMinValue(bool Value) { SetFlag(FMinValue, Value); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { SetFlag(FReadOnly, Value); }
  TgxCustomEditProperties* Properties() const { return FOwner; }

 protected:
  TPersistent* GetOwner() const override;
  // A set flag is filed only while the owner's value is 0 and its class publishes the value: a
  // non-zero value is filed by the value property itself.
  bool IsMaxValueStored() const;
  bool IsMinValueStored() const;
  bool IsPropertyPublished(const String& AName) const;

 private:
  void SetFlag(bool& AField, bool Value);

  TgxCustomEditProperties* FOwner = nullptr;
  bool FMaxValue = false;
  bool FMinValue = false;
  bool FReadOnly = false;
};

// ---------------------------------------------------------------------------------------------------
// Content alignment

class TgxEditAlignment : public TPersistent {
  KX_CLASS(TgxEditAlignment, TPersistent)
  KX_PUBLISHED(TgxEditAlignment)
 public:
  virtual void Create(TPersistent* AOwner);
  virtual void Create(TPersistent* AOwner, TgxEditVertAlignment ADefaultVertAlignment);
  void Assign(TPersistent* Source) override;
  // Horz becomes unassigned again (the default shows).
  void Reset();
  bool IsHorzStored() const { return FIsHorzAssigned; }
  bool IsVertStored() const { return FVert != FDefaultVertAlignment; }

  TAlignment Horz() const { return FHorz; }
  // Marks Horz assigned even when the value does not change.
  void SetHorz(TAlignment Value);
  TgxEditVertAlignment Vert() const { return FVert; }
  void SetVert(TgxEditVertAlignment Value);
  bool IsHorzAssigned() const { return FIsHorzAssigned; }
  TgxEditVertAlignment DefaultVertAlignment() const { return FDefaultVertAlignment; }
  TNotifyEvent OnChanged;

 protected:
  TPersistent* GetOwner() const override { return FOwner; }
  virtual void DoChanged();

 private:
  TgxEditVertAlignment FDefaultVertAlignment = gxEditDefaultVertAlignment;
  TAlignment FHorz = gxEditDefaultHorzAlignment;
  bool FIsHorzAssigned = false;
  TPersistent* FOwner = nullptr;
  TgxEditVertAlignment FVert = gxEditDefaultVertAlignment;
};

// ---------------------------------------------------------------------------------------------------
// Edit properties

class TgxCustomEditProperties : public TgxInterfacedPersistent {
  KX_CLASS(TgxCustomEditProperties, TgxInterfacedPersistent)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  // Properties are copied inside one update (at most one notification); other sources go to the
  // inherited assignment.
  void Assign(TPersistent* Source) override;

  void BeginUpdate();
  void EndUpdate(bool AInvokeChanged = true);
  // Notifies now, or records the change while locked or while the owner component is destroyed.
  void Changed();
  bool ChangedLocked() const { return FChangedLocked || FUpdateCount > 0; }
  void LockUpdate(bool ALock) { FChangedLocked = ALock; }
  bool IsChanging() const { return FIsChangingCount > 0; }
  Integer UpdateCount() const { return FUpdateCount; }
  bool ChangedOccurred() const { return FChangedOccurred; }

  bool CanModify();
  // The owner component, when the owner chain leads to one.
  TComponent* GetOwnerComponent() const;

  // Introduced virtual operations (class functions among them), in the designed order.
  virtual bool CanValidate() { return false; }
  virtual bool DefaultUseLeftAlignmentOnEditing() { return true; }
  virtual void DefaultValuesProviderDestroyed() { FIDefaultValuesProvider = nullptr; }
  virtual void FreeNotification(TComponent* Sender);
  virtual TClass GetAssignedValuesClass() const;
  virtual TAlignment GetDefaultHorzAlignment();
  virtual TgxEditVertAlignment GetDefaultVertAlignment() { return gxEditDefaultVertAlignment; }
  virtual TgxEditDisplayFormatOptions GetDisplayFormatOptions() { return {}; }
  virtual String GetValidateErrorText(TgxEditErrorKind AErrorKind);
  virtual bool GetValueEditorEditValueSource(bool AEditFocused);
  virtual TClass GetViewDataClass() const;
  virtual bool HasDisplayValue() { return false; }
  virtual bool InnerEditNeedsTabs() { return false; }
  virtual bool IsEditValueConversionDependOnFocused() { return true; }
  virtual void InitiateActions();
  virtual bool CanCompareEditValue() { return false; }
  virtual TgxCustomEditProperties* Clone(TPersistent* AOwner);
  virtual TClass GetButtonsClass() const;
  virtual TClass GetContainerClass() const;
  virtual TClass GetStyleClass() const;
  virtual TClass GetViewInfoClass() const;
  virtual void DoUpdate(TgxCustomEditProperties* /*AProperties*/) {}
  virtual bool AllowRepositorySharing() { return true; }
  virtual void RefreshNonShareable() {}
  virtual bool CompareDisplayValues(const Variant& AEditValue1, const Variant& AEditValue2);
  virtual TgxCustomEditProperties* CreatePreviewProperties();
  virtual TgxCustomEditViewData* CreateViewData(TgxCustomEditStyle* AStyle, bool AIsInplace,
                                                bool APreviewMode = false);
  virtual void DataChanged() {}
  virtual String GetDisplayText(const Variant& AEditValue, bool AFullText = false, bool AIsInplace = true);
  virtual TgxEditSpecialFeatures GetSpecialFeatures() { return {}; }
  virtual TgxEditSupportedOperations GetSupportedOperations();
  virtual bool IsActivationKey(Char /*AKey*/) { return false; }
  virtual bool IsEditValueValid(Variant& /*EditValue*/, bool /*AEditFocused*/) { return true; }
  virtual bool IsResetEditClass() { return false; }
  virtual bool IsValueFormattedByProperties() { return false; }
  virtual bool IsValueFormattedByProvider();
  virtual void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused);
  virtual void RestoreDefaults();
  virtual void ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                                    TgxCustomEdit* AEdit);
  virtual TgxDataEditValueSource GetEditValueSource(bool /*AEditFocused*/) { return evsValue; }

  // The stored alignment (Horz may be unassigned) and its published view, which shows the default
  // horizontal alignment of a data provider without storing it.
  TgxEditAlignment* InnerAlignment() const { return FInnerAlignment; }
  TgxEditAlignment* BaseGetAlignment();

  // Properties
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value);
  TgxCustomEditPropertiesValues* AssignedValues() const { return FAssignedValues; }
  void SetAssignedValues(TgxCustomEditPropertiesValues* Value) { FAssignedValues->Assign(Value); }
  bool BeepOnError() const { return FBeepOnError; }
  void SetBeepOnError(bool Value) { FBeepOnError = Value; }
  TgxEditButtons* Buttons() const { return FButtons; }
  void SetButtons(TgxEditButtons* Value);
  TgxEditButtonsViewStyle ButtonsViewStyle() const { return FButtonsViewStyle; }
  void SetButtonsViewStyle(TgxEditButtonsViewStyle Value);
  TShortCut ClearKey() const { return FClearKey; }
  void SetClearKey(TShortCut Value) { FClearKey = Value; }
  TShortCut ClickKey() const { return FClickKey; }
  void SetClickKey(TShortCut Value) { FClickKey = Value; }
  // Made empty on first use.
  TkxSmartImage* ErrorIcon();
  // The icon when one was made and holds an image, else none.
  TkxSmartImage* ErrorIconIfAny() const;
  void SetErrorIcon(TkxSmartImage* Value);
  IgxEditDefaultValuesProvider* IDefaultValuesProvider() const { return FIDefaultValuesProvider; }
  void SetIDefaultValuesProvider(IgxEditDefaultValuesProvider* Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  bool ImmediatePost() const { return FImmediatePost; }
  void SetImmediatePost(bool Value) { FImmediatePost = Value; }
  Double MaxValue();
  void SetMaxValue(Double Value);
  Double MinValue();
  void SetMinValue(Double Value);
  bool ReadOnly();
  void SetReadOnly(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool UseLeftAlignmentOnEditing() const { return FUseLeftAlignmentOnEditing; }
  void SetUseLeftAlignmentOnEditing(bool Value);
  bool UseMouseWheel() const { return FUseMouseWheel; }
  void SetUseMouseWheel(bool Value) { FUseMouseWheel = Value; }
  bool ValidateOnEnter() const { return FValidateOnEnter; }
  void SetValidateOnEnter(bool Value) { FValidateOnEnter = Value; }
  TAlignment ValidationErrorIconAlignment() const { return FValidationErrorIconAlignment; }
  void SetValidationErrorIconAlignment(TAlignment Value);
  TgxEditValidationOptions ValidationOptions() const { return FValidationOptions; }
  void SetValidationOptions(TgxEditValidationOptions Value);
  // The working copy of the options that one validation run may change.
  TgxEditValidationOptions InternalValidationOptions() const { return FInternalValidationOptions; }
  void SetInternalValidationOptions(TgxEditValidationOptions Value) { FInternalValidationOptions = Value; }
  TPersistent* Owner() const { return FOwner; }

  // Events
  TgxEditButtonClickEvent OnButtonClick;
  TgxEditNotifyEvent OnChange;
  TgxEditClosePopupEvent OnClosePopup;
  TgxEditNotifyEvent OnEditValueChanged;
  TgxEditValidateEvent OnValidate;
  TNotifyEvent OnPropertiesChanged;

 protected:
  // Adds OnChange, OnEditValueChanged and OnValidate to a published properties class's table.
  static void PublishPropertiesEvents(TPropertyTable& T);
  virtual void AlignmentChangedHandler(TObject* Sender);
  virtual void BaseSetAlignment(TgxEditAlignment* Value);
  virtual void ChangeHandler(TObject* Sender);
  virtual void DoAssign(TgxCustomEditProperties* AProperties);
  virtual void DoChanged();
  virtual Double GetMaxValue();
  virtual Double GetMinValue();
  // The OnValidate handlers of the editor; a handler that reports an error without changing the
  // display value leaves the editor's current display text in it.
  void DoValidate(Variant& DisplayValue, String& ErrorText, bool& AIsUserErrorDisplayValue,
                  TgxCustomEdit* AEdit, bool& Error);
  void ImageListChange(TObject* Sender);
  bool IsOwnerDestroying() const;
  // Made on first use: only properties that refer to other components need it.
  TgxFreeNotificator* FreeNotificator();

  // Fields in the designed order.
  bool FAutoSelect = true;
  bool FBeepOnError = false;
  TgxEditButtons* FButtons = nullptr;
  TgxEditButtonsViewStyle FButtonsViewStyle = bvsNormal;
  bool FChangedOccurred = false;
  TShortCut FClearKey = 0;
  TShortCut FClickKey = 16397; // Ctrl+Enter
  TgxFreeNotificator* FFreeNotificator = nullptr;
  TChangeLink* FImageChangeLink = nullptr;
  TCustomImageList* FImages = nullptr;
  bool FImmediatePost = false;
  TgxEditAlignment* FInnerAlignment = nullptr;
  Integer FIsChangingCount = 0;
  Double FMaxValue = 0;
  Double FMinValue = 0;
  bool FReadOnly = false;
  bool FTransparent = false;
  Integer FUpdateCount = 0;
  bool FUseLeftAlignmentOnEditing = true;
  bool FUseMouseWheel = true;
  TkxSmartImage* FErrorIcon = nullptr;
  bool FValidateOnEnter = false;
  TAlignment FValidationErrorIconAlignment = taLeftJustify;
  TgxEditValidationOptions FValidationOptions{evoRaiseException};
  TgxEditValidationOptions FInternalValidationOptions{evoRaiseException};
  TgxEditAlignment* FAlignment = nullptr;
  TgxCustomEditPropertiesValues* FAssignedValues = nullptr;
  bool FChangedLocked = false;
  IgxEditDefaultValuesProvider* FIDefaultValuesProvider = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Repository

class IgxEditRepositoryItemListener {
 public:
  virtual ~IgxEditRepositoryItemListener() = default;
  virtual void ItemRemoved(TgxEditRepositoryItem* Sender) = 0;
  virtual void PropertiesChanged(TgxEditRepositoryItem* Sender) = 0;
};

class TgxEditRepositoryItem : public TComponent {
  KX_CLASS(TgxEditRepositoryItem, TComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  virtual void AddListener(IgxEditRepositoryItemListener* AListener);
  virtual void RemoveListener(IgxEditRepositoryItemListener* AListener);
  virtual TClass GetEditPropertiesClass() const;
  // The part of the class name after "TgxEditRepository", after the repository's name.
  virtual String GetBaseName();
  bool ArePropertiesCompatible(TClass APropertiesClass) const;

  bool HasParent() const override { return FRepository != nullptr; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* AParent) override;

  TgxCustomEditProperties* Properties() const { return FProperties; }
  void SetProperties(TgxCustomEditProperties* Value) { FProperties->Assign(Value); }
  TgxEditRepository* Repository() const { return FRepository; }
  void SetRepository(TgxEditRepository* Value);
  Integer ListenerCount() const { return static_cast<Integer>(FListenerList.size()); }

 protected:
  virtual void PropertiesChanged(TObject* Sender);
  void ReadState(TReader* Reader) override;

 private:
  std::vector<IgxEditRepositoryItemListener*> FListenerList;
  TgxCustomEditProperties* FProperties = nullptr;
  TgxEditRepository* FRepository = nullptr;
};

class TgxEditRepository : public TgxCustomComponent {
  KX_CLASS(TgxEditRepository, TgxCustomComponent)
 public:
  void Destroy() override;
  // Frees the items from the last to the first.
  void Clear();
  virtual TgxEditRepositoryItem* CreateItem(TClass AItemClass);
  virtual TgxEditRepositoryItem* CreateItemEx(TClass AItemClass, TComponent* AOwner);
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TgxEditRepositoryItem* Items(Integer AIndex) const;

 private:
  friend class TgxEditRepositoryItem;
  void AddItem(TgxEditRepositoryItem* AItem);
  void RemoveItem(TgxEditRepositoryItem* AItem);
  std::vector<TgxEditRepositoryItem*> FItems;
};

// ---------------------------------------------------------------------------------------------------
// In-place editors of one owner

struct TgxInplaceEditListItem {
  TgxCustomEdit* Edit = nullptr;
  TgxCustomEditProperties* Properties = nullptr;
};

class TgxInplaceEditList : public TObject {
  KX_CLASS(TgxInplaceEditList, TObject)
 public:
  virtual void Create(TComponent* AEditorOwner);
  void Destroy() override;

  // The pair of AProperties; without one and with AUseFreeEditor, the first free editor of the
  // properties' editor class is bound to them. -1 when nothing fits.
  Integer FindItem(TgxCustomEditProperties* AProperties, bool AUseFreeEditor);
  void DisconnectProperties(TgxCustomEditProperties* AProperties);
  void AddItem(TgxCustomEdit* AEdit, TgxCustomEditProperties* AProperties);

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  const TgxInplaceEditListItem& Items(Integer AIndex) const;
  TComponent* EditorOwner() const { return FEditorOwner; }

 private:
  std::vector<TgxInplaceEditListItem> FItems;
  TComponent* FEditorOwner = nullptr;
};

// Disconnects the properties from every in-place edit list (they are being destroyed).
void ClearPropertiesDestroyingListeners(TgxCustomEditProperties* AProperties);

// ---------------------------------------------------------------------------------------------------
// Registry and unit state

// The registry of properties classes, sorted by their short names ("Name|Description"); made on
// first use (none after the unit's shut-down).
TgxRegisteredClasses* GetRegisteredEditProperties();
// Every live properties object.
const std::vector<TgxCustomEditProperties*>& gxCreatedEditPropertiesList();

extern TkxSmartImage* gxEditErrorIcon;
extern TkxSmartImage* gxEditWarningIcon;
extern TkxSmartImage* gxEditInfoIcon;

TgxEditStyleController* DefaultEditStyleController();
bool EmulateStandardControlDrawing();

// The editor unit: the mouse-wheel cursor, the default edit style controller (also the container's
// default controller), the validation icons. Its shut-down, which also frees the properties registry,
// joins the units loader's list the first time the unit makes something.
void gxEditPropertiesUnitInitialize();
void gxEditPropertiesUnitFinalize();

// ---------------------------------------------------------------------------------------------------
// Small routines of the editor unit

TShiftState ButtonToShift(TMouseButton AButton);
// The same for the container's mouse buttons; none gives the empty set.
TShiftState gxButtonToShift(TgxMouseButton AButton);
void CheckSize(TSize& ASize, const TSize& AMinSize);
// Compatible types (both numeric, both strings or the same type) that are exactly equal.
bool gxEditVarEquals(const Variant& V1, const Variant& V2);
bool InternalVarEqualsExact(const Variant& V1, const Variant& V2);
bool IsSpaceChar(Char C);
TComponent* GetOwnerComponent(TPersistent* APersistent);
TgxLookAndFeelKind GetEditPopupWindowControlsLookAndFeelKind(TgxCustomEdit* AEdit);
void SendMouseEvent(TWinControl* AReceiver, UINT AMessage, TShiftState AShift, const TPoint& APoint);
void SendKeyEvent(TWinControl* AReceiver, UINT AMessage, Word AKey, TShiftState AShift);
void SendKeyDown(TWinControl* AReceiver, Word AKey, TShiftState AShift);
void SendKeyPress(TWinControl* AReceiver, Char AKey);
// One-pixel frames; ARect shrinks by 1 on every side.
void DrawComplexFrameEx(TgxCanvas* ACanvas, TRect& ARect, TColor ALeftTopColor, TColor ARightBottomColor);
void FrameRectEx(TgxCanvas* ACanvas, TRect& ARect, TColor AColor);
void UniteRegions(HRGN ADest, HRGN ASource);
