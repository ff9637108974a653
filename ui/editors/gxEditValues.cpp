// The editor: construction, properties and repository item, data binding, and the value's life cycle
// (editing, modification, change events, validation with its error mark, posting, reset).
#include "platform/window/WinUser.h"
#include "ui/editors/gxContainerRefresh.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditViewInfo.h"

// Carries an editor's value from the first keystroke to posting, with helpers that batch change
// events and connect the editor to its data. A user edit must first pass DoEditing, which asks the
// properties or the binding and then OnEditing; the value is then stored, the display synchronised
// and the modified flags set. Those flags decide whether a later unforced validation does anything
// and whether a standalone editor posts. Posting goes to OnPostEditValue for an in-place editor
// and to the data binding otherwise. Settings are read through ActiveProperties, which switches
// from the editor's own object to the repository item's while one is assigned. Locks and saved
// flag pairs nest, so each one taken needs its matching release.
const TgxEditSizeProperties gxDefaultEditSizeProperties{-1, 0, -1};

// ---------------------------------------------------------------------------------------------------
// TgxCustomEditData

void TgxCustomEditData::Create(TgxCustomEdit* AEdit) {
  FEdit = AEdit;
  // The link has to exist before Clear, because Clear reaches the editor through Edit(), which
  // answers null without a link.
  FEditLink = gxAddObjectLink(AEdit);
  Clear();
}

void TgxCustomEditData::Destroy() {
  gxRemoveObjectLink(FEditLink);
  FEditLink = nullptr;
  Inherited::Destroy();
}

// The raw FEdit pointer is handed out only while the link still has its Ref, so callers must be
// ready for null once the editor is gone.
TgxCustomEdit* TgxCustomEditData::Edit() {
  return FEditLink && FEditLink->Ref ? FEdit : nullptr;
}

// Also runs from Create, so DoClearEditData must cope with data that has just been made and never
// filled.
void TgxCustomEditData::Clear() {
  FCleared = true;
  if (TgxCustomEdit* AEdit = Edit()) AEdit->DoClearEditData(this);
}

// ---------------------------------------------------------------------------------------------------
// TgxEditChangeEventsCatcher

void TgxEditChangeEventsCatcher::Create(TgxCustomEdit* AEdit) {
  FEdit = AEdit;
}

// Locks nest. The outermost lock forgets events recorded earlier, and only the unlock that brings
// the count back to 0 can raise the recorded ones. Lock, Lock, Unlock leaves a count of 1 and
// returns true; one more Unlock reaches 0, raises at most one event of each kind and returns
// false. An unlock without a lock changes nothing.
bool TgxEditChangeEventsCatcher::Lock(bool ALock, bool AInvokeChangedOnUnlock) {
  if (ALock) {
    if (FLockCount == 0) {
      OnChangeEvent = false;
      OnEditValueChangedEvent = false;
    }
    ++FLockCount;
  } else if (FLockCount > 0) {
    --FLockCount;
    if (FLockCount == 0 && AInvokeChangedOnUnlock) InvokeEditChangedEvents();
  }
  return FLockCount > 0;
}

// Each flag is cleared before its handler runs, so a handler that throws or locks again does not
// leave the same event waiting. However many changes were recorded, a handler is called once, with
// the change event ahead of the value event.
void TgxEditChangeEventsCatcher::InvokeEditChangedEvents() {
  if (FEdit->IsLoading() || FEdit->IsDestroying()) return;
  if (OnChangeEvent) {
    OnChangeEvent = false;
    if (FEdit->IsOnChangeEventAssigned()) FEdit->DoOnChange();
  }
  if (OnEditValueChangedEvent) {
    OnEditValueChangedEvent = false;
    if (FEdit->IsOnEditValueChangedEventAssigned()) FEdit->DoOnEditValueChanged();
  }
}

// ---------------------------------------------------------------------------------------------------
// TgxEditDataBinding

void TgxEditDataBinding::Create(TgxCustomEdit* AEdit) {
  Inherited::Create();
  FEdit = AEdit;
  // The provider's class comes from a virtual method, so a descendant binding can supply its own.
  // The binding owns the instance and frees it in Destroy, which is why the editor detaches its
  // properties from it first.
  FIDefaultValuesProvider = static_cast<TgxCustomEditDefaultValuesProvider*>(
      NewOf<TgxCustomEditDefaultValuesProvider>(GetDefaultValuesProviderClass(), nullptr));
}

void TgxEditDataBinding::Destroy() {
  FreeAndNil(FIDefaultValuesProvider);
  Inherited::Destroy();
}

IgxEditDefaultValuesProvider* TgxEditDataBinding::IDefaultValuesProvider() {
  return FIDefaultValuesProvider;
}

TClass TgxEditDataBinding::GetDefaultValuesProviderClass() {
  return TgxCustomEditDefaultValuesProvider::StaticClass();
}

// With a repository item the editor's own properties have no change handler attached, so this
// editor is told directly after the item's update bracket closes. Without an item, Changed on the
// editor's own properties does that work.
void TgxEditDataBinding::DefaultValuesChanged() {
  TgxCustomEditProperties* AProperties = FEdit->ActiveProperties();
  if (!FEdit->RepositoryItem()) {
    AProperties->Changed();
  } else {
    AProperties->BeginUpdate();
    AProperties->Changed();
    AProperties->EndUpdate(false);
    FEdit->PropertiesChanged(AProperties);
  }
}

String TgxEditDataBinding::GetDisplayValue() {
  return FEdit->DisplayValue();
}

bool TgxEditDataBinding::GetIsDataAvailable() {
  return FIDefaultValuesProvider->IsDataAvailable();
}

// In this base, editing and modified are the same flag. DoEditing's separate branch for a binding
// that is editing but not yet modified therefore matters to descendants that tell the two states
// apart.
bool TgxEditDataBinding::GetEditing() {
  return FEdit->ModifiedAfterEnter();
}

bool TgxEditDataBinding::GetModified() {
  return FEdit->ModifiedAfterEnter();
}

// The base binding has no storage beyond the editor: the stored value is the edit value itself,
// and SetStoredValue does nothing.
Variant TgxEditDataBinding::GetStoredValue() {
  return FEdit->EditValue();
}

bool TgxEditDataBinding::IsInnerControlHaveToBeReadOnly() {
  return !IsDataAvailable();
}

bool TgxEditDataBinding::IsNull() {
  return false;
}

void TgxEditDataBinding::Reset() {
  FEdit->ResetEditValue();
}

void TgxEditDataBinding::SetDisplayValue(const Variant& Value) {
  FEdit->SetInternalDisplayValue(Value);
}

// Marks the editor as modified regardless of focus, unlike SetModified, and cannot refuse. A
// descendant may return false, which DoEditing passes on as a refused edit.
bool TgxEditDataBinding::SetEditMode() {
  FEdit->SetModifiedAfterEnter(true);
  return true;
}

void TgxEditDataBinding::SetStoredValue(const Variant&) {}

bool TgxEditDataBinding::CanCheckEditorValue() {
  return FEdit->IsDesigning() || !FEdit->ModifiedAfterEnter();
}

bool TgxEditDataBinding::CanModify() {
  return IsDataAvailable();
}

bool TgxEditDataBinding::CanPostEditorValue() {
  return GetModified();
}

bool TgxEditDataBinding::ExecuteAction(TBasicAction*) {
  return false;
}

bool TgxEditDataBinding::UpdateAction(TBasicAction*) {
  return false;
}

// Without focus this does nothing, so a change made by the program is not taken for the user's.
void TgxEditDataBinding::SetModified() {
  if (FEdit->Focused()) FEdit->SetModifiedAfterEnter(true);
}

void TgxEditDataBinding::UpdateDisplayValue() {
  FEdit->SynchronizeDisplayValue();
}

void TgxEditDataBinding::UpdateNotConnectedDBEditDisplayValue() {}

// ---------------------------------------------------------------------------------------------------
// TgxCustomEdit: life cycle

void TgxCustomEdit::Create(TComponent* AOwner) {
  Create(AOwner, false);
}

void TgxCustomEdit::Create(TComponent* AOwner, bool AIsInplace) {
  // Set ahead of the inherited constructor, so code that runs during it already sees whether the
  // editor is in-place.
  FIsInplace = AIsInplace;
  Inherited::Create(AOwner);
  SetControlStyle(ControlStyle() + TControlStyle{csActionClient});
  FAnchorX = gxEditAnchorNotSet;
  FAnchorY = gxEditAnchorNotSet;
  FIsCreating = true;
  FNeedFocusOnClick = true;
  FAutoHeight = true;
  FAutoWidth = true;
  Initialize();
  FIsCreating = false;
  if (HandleAllocated()) ShortRefreshContainer(false);
}

// The order matters. The events catcher comes first because the change methods ask it for its lock
// state, and the properties precede the inner edit because InitializeInnerEdit reads them. The
// properties' change handler is attached only after the data binding exists, since
// PropertiesChanged uses that binding.
void TgxCustomEdit::Initialize() {
  FChangeEventsCatcher = New<TgxEditChangeEventsCatcher>(this);
  FProperties = NewOf<TgxCustomEditProperties>(GetPropertiesClass(), this);
  InitContentParams();
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse, csSetCaption});
  SetTabStop(true);
  CreateInnerEdit();
  if (FInnerEdit) {
    InitializeInnerEdit();
    SetInnerControl(FInnerEdit->GetControl());
  }
  SetReplicatableFlag();
  FDataBinding = NewOf<TgxEditDataBinding>(GetDataBindingClass(), this);
  SetEditAutoSize(!IsInplace());
  FCaptureButtonVisibleIndex = -1;
  FEditValue = Null();
  FLockValidate = 0;
  FProperties->OnPropertiesChanged = [this](TObject* Sender) { PropertiesChanged(Sender); };
  // An in-place editor takes the arrow and other keys for itself instead of leaving them to its
  // container. Tab is added only when there is no inner control.
  if (IsInplace()) {
    TgxKeys AKeys = Keys();
    AKeys.Include(kArrows);
    AKeys.Include(kAll);
    if (!GetInnerEditClass()) AKeys.Include(kTab);
    SetKeys(AKeys);
  }
  // Only a standalone editor takes its defaults from its own binding; Destroy mirrors this
  // condition when it detaches the provider.
  if (!IsInplace()) FProperties->SetIDefaultValuesProvider(FDataBinding->IDefaultValuesProvider());
  ViewInfo()->SetEdit(this);
  // Holds until the first non-null parent arrives, when SetParent does the initial refresh.
  FIsJustCreated = true;
}

void TgxCustomEdit::Destroy() {
  kxFader()->Remove(this, true);
  if (FDblClickTimer) FDblClickTimer->SetEnabled(false);
  if (SpellCheckerHook) SpellCheckerHook(this, 3);
  if (FRepositoryItem) {
    FRepositoryItem->RemoveListener(this);
    FRepositoryItem = nullptr;
  }
  if (FInnerEdit) {
    // The control is remembered and both references to it are dropped before it is freed, so
    // callbacks during its destruction find no inner edit.
    TWinControl* AControl = FInnerEdit->GetControl();
    FInnerEdit = nullptr;
    SetInnerControl(nullptr);
    FreeObject(AControl);
  }
  // The properties outlive the binding by a few lines, so they must let go of the binding's
  // provider and of the handler into this editor first.
  if (FProperties) {
    FProperties->OnPropertiesChanged = nullptr;
    if (!IsInplace()) FProperties->SetIDefaultValuesProvider(nullptr);
  }
  FreeAndNil(FDblClickTimer);
  FreeAndNil(FDataBinding);
  FPrevModifiedList.clear();
  FreeAndNil(FProperties);
  FreeAndNil(FChangeEventsCatcher);
  Inherited::Destroy();
}

// Marks the editor and, recursively, its child controls, so that copies of it can be painted, as a
// control grid does for its rows. The lambda receives itself as an argument because it cannot name
// itself. It runs after the inner edit is created so that control is covered too.
void TgxCustomEdit::SetReplicatableFlag() {
  auto Mark = [](TControl* AControl, auto& Self) -> void {
    AControl->SetControlStyle(AControl->ControlStyle() + TControlStyle{csReplicatable});
    if (auto* AWinControl = dynamic_cast<TWinControl*>(AControl))
      for (Integer I = 0; I < AWinControl->ControlCount(); ++I)
        Self(AWinControl->Controls(I), Self);
  };
  Mark(this, Mark);
}

void TgxCustomEdit::CreateInnerEdit() {
  TClass AClass = GetInnerEditClass();
  if (!AClass) return;
  auto* AControl = NewOf<TWinControl>(AClass, this);
  AControl->SetControlStyle(AControl->ControlStyle() + TControlStyle{csOverrideStylePaint});
  // A control can offer its inner edit interface through a separate helper object or implement it
  // directly; the helper is preferred. If it does neither, FInnerEdit stays null and
  // PropertiesChangeLocked keeps answering true.
  if (auto* AHelper = dynamic_cast<IgxInnerEditHelper*>(AControl))
    FInnerEdit = AHelper->GetHelper();
  else
    FInnerEdit = dynamic_cast<IgxCustomInnerEdit*>(AControl);
}

void TgxCustomEdit::InitializeInnerEdit() {
  TWinControl* AControl = FInnerEdit->GetControl();
  AControl->SetParent(this);
  // The inner control's change event is hooked only for editors whose properties have a display
  // value; the others get DoChange from InternalSetEditValue.
  if (ActiveProperties()->HasDisplayValue())
    if (auto* AEditControl = dynamic_cast<TCustomEdit*>(AControl))
      AEditControl->OnChange = [this](TObject* Sender) { ChangeHandler(Sender); };
  AControl->SetParentShowHint(false);
}

void TgxCustomEdit::SetParent(TWinControl* AParent) {
  Inherited::SetParent(AParent);
  // The first refresh waits for a parent and happens once; later moves to another parent skip it.
  if (AParent && FIsJustCreated) {
    FIsJustCreated = false;
    FDataBinding->UpdateNotConnectedDBEditDisplayValue();
    PropertiesChanged(FProperties);
    FDataBinding->UpdateDisplayValue();
  }
}

// Hides the inner control from streaming. It is created by the constructor, so saving it as a
// child would produce a second one on loading.
void TgxCustomEdit::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TControl* AInner = FInnerEdit ? FInnerEdit->GetControl() : nullptr;
  Inherited::GetChildren(
      [&](TComponent* AChild) {
        if (AChild != AInner) Proc(AChild);
      },
      Root);
}

void TgxCustomEdit::ReadState(TReader* Reader) {
  // Properties read from the stream would otherwise each trigger a refresh of a half-loaded
  // editor. Loaded attaches the handler again and refreshes once.
  FProperties->OnPropertiesChanged = nullptr;
  Inherited::ReadState(Reader);
}

void TgxCustomEdit::Loaded() {
  FIsFirstSetSize = true;
  LockChangeEvents(true);
  LockClick(true);
  // Change events recorded during loading are dropped, because the unlock passes false. The guard
  // releases both locks even if the inherited Loaded throws.
  auto AUnlock = Finally([this] {
    LockClick(false);
    LockChangeEvents(false, false);
  });
  Inherited::Loaded();
  FDataBinding->UpdateNotConnectedDBEditDisplayValue();
  ShortRefreshContainer(false);
  // With a repository item the editor's own properties stay unhooked, the same rule
  // SetRepositoryItem keeps.
  if (!FRepositoryItem)
    FProperties->OnPropertiesChanged = [this](TObject* Sender) { PropertiesChanged(Sender); };
  PropertiesChanged(ActiveProperties());
  ViewInfo()->Shadow = false;
  ContainerStyleChanged(Style());
}

void TgxCustomEdit::SetName(const String& Value) {
  Inherited::SetName(Value);
  FDataBinding->UpdateNotConnectedDBEditDisplayValue();
}

void TgxCustomEdit::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // Covers an item freed while still assigned. If ItemRemoved has already cleared the reference,
  // the comparison fails and nothing is done twice.
  if (Operation == opRemove && AComponent == FRepositoryItem) SetRepositoryItem(nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Properties and repository item

TClass TgxCustomEdit::GetPropertiesClass() {
  return TgxCustomEditProperties::StaticClass();
}

TClass TgxCustomEdit::GetDataBindingClass() {
  return TgxEditDataBinding::StaticClass();
}

TClass TgxCustomEdit::GetEditDataClass() {
  return nullptr;
}

TClass TgxCustomEdit::GetInnerEditClass() {
  return nullptr;
}

// More than a getter: with a repository item it points the item's properties at this editor's
// provider on every call. Editors sharing the item share that one object, so its defaults belong
// to whichever editor asked last. Call this again for each use rather than keeping the pointer.
TgxCustomEditProperties* TgxCustomEdit::ActiveProperties() {
  if (!FRepositoryItem) return FProperties;
  TgxCustomEditProperties* AProperties = FRepositoryItem->Properties();
  // The item's properties answer with this editor's defaults, without a notification.
  AProperties->LockUpdate(true);
  AProperties->SetIDefaultValuesProvider(FDataBinding->IDefaultValuesProvider());
  AProperties->LockUpdate(false);
  return AProperties;
}

void TgxCustomEdit::SetProperties(TgxCustomEditProperties* Value) {
  FProperties->Assign(Value);
}

bool TgxCustomEdit::IsRepositoryItemAcceptable(TgxEditRepositoryItem* ARepositoryItem) {
  return !ARepositoryItem || ARepositoryItem->ArePropertiesCompatible(GetPropertiesClass());
}

void TgxCustomEdit::SetRepositoryItem(TgxEditRepositoryItem* Value) {
  if (Value == FRepositoryItem) return;
  // The check precedes any change, so a refused item leaves the current one fully attached.
  if (!IsRepositoryItemAcceptable(Value))
    throw EgxEditError(gxGetResourceString(&gxSEditInvalidRepositoryItem));
  RepositoryItemAssigning();
  if (FRepositoryItem) {
    FRepositoryItem->RemoveListener(this);
    FRepositoryItem->RemoveFreeNotification(this);
  }
  FRepositoryItem = Value;
  if (FRepositoryItem) {
    FRepositoryItem->AddListener(this);
    FRepositoryItem->FreeNotification(this);
    // While an item is assigned, the editor's own properties have neither provider nor change
    // handler; their event handlers still run alongside the item's.
    FProperties->SetIDefaultValuesProvider(nullptr);
    PropertiesChanged(FRepositoryItem->Properties());
    FProperties->OnPropertiesChanged = nullptr;
  } else {
    // During loading the handler stays off, and Loaded attaches it later.
    if (!IsLoading() && !IsDestroying())
      FProperties->OnPropertiesChanged = [this](TObject* Sender) { PropertiesChanged(Sender); };
    FProperties->SetIDefaultValuesProvider(FDataBinding->IDefaultValuesProvider());
  }
  RepositoryItemAssigned();
}

void TgxCustomEdit::ItemRemoved(TgxEditRepositoryItem* Sender) {
  if (Sender == FRepositoryItem) SetRepositoryItem(nullptr);
}

void TgxCustomEdit::PropertiesChanged(TgxEditRepositoryItem* Sender) {
  if (!IsLoading() && !IsDestroying()) PropertiesChanged(static_cast<TObject*>(Sender->Properties()));
}

void TgxCustomEdit::PropertiesChanged(TObject*) {
  // New properties may judge the same text differently, so an earlier successful validation no
  // longer counts.
  FIsEditValidated = false;
  UpdateInnerEditReadOnly();
  // An editor that has just become read-only must not keep a pending user change that would later
  // be validated and posted.
  if (FModifiedAfterEnter && RealReadOnly()) SetModifiedAfterEnter(false);
  // Works one way: properties that are not transparent leave the editor's own setting alone.
  if (ActiveProperties()->Transparent()) SetTransparent(true);
  CalculateAnchors();
  ShortRefreshContainer(false);
}

// True during destruction and while an expected inner edit does not exist yet, the two periods in
// which the inner control cannot be updated.
bool TgxCustomEdit::PropertiesChangeLocked() {
  return IsDestroying() || (GetInnerEditClass() && !FInnerEdit);
}

// Adds the binding's state to the properties' setting, so an editor without available data is
// read-only inside even when IsReadOnly says false.
bool TgxCustomEdit::RealReadOnly() {
  return ActiveProperties()->ReadOnly() || FDataBinding->IsInnerControlHaveToBeReadOnly();
}

bool TgxCustomEdit::IsReadOnly() {
  return ActiveProperties()->ReadOnly();
}

void TgxCustomEdit::UpdateInnerEditReadOnly() {
  if (PropertiesChangeLocked() || !FInnerEdit) return;
  FInnerEdit->SetReadOnly(RealReadOnly());
}

TgxEditStateColorKind TgxCustomEdit::GetEditStateColorKind() {
  TgxEditStateColorKind AKind = Inherited::GetEditStateColorKind();
  // Disabled wins over read-only when both apply.
  if (AKind != esckDisabled && ActiveProperties()->ReadOnly()) AKind = esckReadOnly;
  return AKind;
}

bool TgxCustomEdit::CanModify() {
  if (IsInplace()) return ActiveProperties()->CanModify();
  TgxCustomEditProperties* AProperties = ActiveProperties();
  // An explicitly assigned ReadOnly decides alone; otherwise the provider must allow both
  // modification and entering edit mode.
  if (AProperties->AssignedValues()->ReadOnly()) return !AProperties->ReadOnly();
  IgxEditDefaultValuesProvider* AProvider = FDataBinding->IDefaultValuesProvider();
  return AProvider->DefaultCanModify() && AProvider->CanSetEditMode();
}

bool TgxCustomEdit::IsResetEditClass() {
  return IsDBEdit() || ActiveProperties()->IsResetEditClass();
}

bool TgxCustomEdit::IsDBEdit() {
  return FDataBinding->IDefaultValuesProvider()->IsDataStorage();
}

// Recognises the painting of row copies in a data control grid, whose panel is found by class name
// among the parents at any depth. A value being edited is excluded because the live editor shows
// it.
bool TgxCustomEdit::IsDBEditPaintCopyDrawing() {
  if (FModifiedAfterEnter || !ControlState().Contains(csPaintCopy) || !IsDBEdit()) return false;
  for (TWinControl* AParent = Parent(); AParent; AParent = AParent->Parent())
    if (AParent->ClassName() == u"TDBCtrlPanel") return true;
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Value

Variant TgxCustomEdit::GetEditValue() {
  return FEditValue;
}

Variant TgxCustomEdit::GetClearValue() {
  return Null();
}

String TgxCustomEdit::GetDisplayValue() {
  return String();
}

Variant TgxCustomEdit::InternalGetEditingValue() {
  return EditValue();
}

// Gives the value still being typed while the editor has focus and an unvalidated change;
// otherwise the stored value.
Variant TgxCustomEdit::GetEditingValue() {
  if (Focused() && !FIsEditValidated && FModifiedAfterEnter) return InternalGetEditingValue();
  return EditValue();
}

// A Null value equals the initial one, so it need not be saved.
bool TgxCustomEdit::IsEditValueStored() {
  return !VarIsNull(EditValue());
}

void TgxCustomEdit::Clear() {
  SetEditValue(GetClearValue());
}

void TgxCustomEdit::Reset() {
  FDataBinding->Reset();
}

bool TgxCustomEdit::CanPostEditValue() {
  return !IsDesigning() && FDataBinding->CanPostEditorValue();
}

void TgxCustomEdit::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) {
  ActiveProperties()->PrepareDisplayValue(AEditValue, DisplayValue, AEditFocused);
}

void TgxCustomEdit::SetEditValue(const Variant& Value) {
  // Assignments are dropped silently while this lock is held, as it is while DoEditing calls an
  // in-place editor's OnEditing handler.
  if (FEditValueChangingLockCount > 0) return;
  LockClick(true);
  auto AUnlock = Finally([this] { LockClick(false); });
  if (FIsUserAction && !DoEditing()) return;
  InternalSetEditValue(Value, true);
}

void TgxCustomEdit::SetInternalEditValue(const Variant& Value) {
  if (FEditValueChangingLockCount > 0) return;
  if (FIsUserAction && !DoEditing()) return;
  InternalSetEditValue(Value, true);
}

void TgxCustomEdit::InternalSetEditValue(const Variant& Value, bool) {
  if (FIsUserAction && !DoEditing()) return;
  // Compared before the new value is stored, since afterwards the two would be equal. Where values
  // cannot be compared this stays false, and DoChange raises the value event instead.
  const bool AChanged = ActiveProperties()->CanCompareEditValue() && !gxEditVarEquals(Value, FEditValue);
  InternalStoreEditValue(Value);
  SynchronizeDisplayValue();
  // Flags are set before the events so that handlers see the final state. A value set by the
  // program counts as unmodified.
  if (FIsUserAction)
    SetModifiedAfterEnter(true);
  else
    SetModified(false);
  if (AChanged) {
    DoEditValueChanged();
    // Editors with a display value report changes through ChangeHandler. AChanged implies
    // comparable values, so DoChange does not raise the value event a second time here.
    if (!ActiveProperties()->HasDisplayValue()) DoChange();
  }
}

void TgxCustomEdit::InternalStoreEditValue(const Variant& Value) {
  FEditValue = Value;
}

void TgxCustomEdit::LockChangeEvents(bool ALock, bool AInvokeChangedOnUnlock) {
  FChangeEventsCatcher->Lock(ALock, AInvokeChangedOnUnlock);
}

bool TgxCustomEdit::AreChangeEventsLocked() const {
  return FChangeEventsCatcher->IsLocked();
}

void TgxCustomEdit::LockClick(bool ALock) {
  if (ALock)
    ++FClickLockCount;
  else if (FClickLockCount > 0)
    --FClickLockCount;
}

void TgxCustomEdit::LockEditValueChanging(bool ALock) {
  if (ALock)
    ++FEditValueChangingLockCount;
  else if (FEditValueChangingLockCount > 0)
    --FEditValueChangingLockCount;
}

void TgxCustomEdit::SaveModified() {
  FPrevModifiedList.push_back({FModified, FModifiedAfterEnter});
}

// Pops the latest saved pair, so nested saves unwind in reverse order. The fields are written
// directly because SetModifiedAfterEnter(true) would also cancel a finished validation. With
// nothing saved it does nothing.
void TgxCustomEdit::RestoreModified() {
  if (FPrevModifiedList.empty()) return;
  const TgxEditModifiedState AState = FPrevModifiedList.back();
  FPrevModifiedList.pop_back();
  FModified = AState.Modified;
  FModifiedAfterEnter = AState.ModifiedAfterEnter;
}

// Clearing this flag also clears the after-enter flag, while setting it leaves that one alone.
// SetModifiedAfterEnter works the other way round: true sets both, false keeps FModified.
void TgxCustomEdit::SetModified(bool Value) {
  FModified = Value;
  if (!Value) FModifiedAfterEnter = false;
}

void TgxCustomEdit::SetModifiedAfterEnter(bool Value) {
  FModifiedAfterEnter = Value;
  if (Value) {
    FIsEditValidated = false;
    FModified = true;
  }
}

// ---------------------------------------------------------------------------------------------------
// Change events

void TgxCustomEdit::ChangeHandler(TObject*) {
  // A change with focus is the user's. Without focus the binding decides, unless the properties
  // themselves are being changed.
  if (Focused())
    SetModifiedAfterEnter(true);
  else if (!ActiveProperties()->IsChanging())
    FDataBinding->SetModified();
  DoChange();
}

void TgxCustomEdit::DoChange() {
  if (IsLoading() || IsDestroying()) return;
  if (IsOnChangeEventAssigned()) {
    if (AreChangeEventsLocked()) {
      // Only the fact of a change is kept, so several changes under one lock become a single
      // event.
      FChangeEventsCatcher->OnChangeEvent = true;
    } else {
      FireChangeEvent([this] { DoOnChange(); });
    }
  }
  // With neither a display value nor comparable values there is no way to tell whether the value
  // differs, so every change is reported as a value change too.
  if (!ActiveProperties()->HasDisplayValue() && !ActiveProperties()->CanCompareEditValue())
    DoEditValueChanged();
}

void TgxCustomEdit::DoEditValueChanged() {
  if (IsLoading() || IsDestroying()) return;
  if (!IsOnEditValueChangedEventAssigned()) return;
  if (AreChangeEventsLocked()) {
    FChangeEventsCatcher->OnEditValueChangedEvent = true;
    return;
  }
  FireChangeEvent([this] { DoOnEditValueChanged(); });
}

void TgxCustomEdit::FireChangeEvent(const std::function<void()>& AFire) {
  // An in-place editor counts as modified while its handlers run.
  if (IsInplace()) {
    SaveModified();
    FModified = true;
    FModifiedAfterEnter = true;
  }
  // Restores the flags even when a handler throws. Modified-flag changes made by the handler
  // itself are discarded for an in-place editor.
  auto ARestore = Finally([this] {
    if (IsInplace()) RestoreModified();
  });
  AFire();
}

// The editor's own handler runs first, then the item's. Without an item ActiveProperties is
// FProperties, so the FRepositoryItem test keeps one handler from being called twice. The other
// events here follow the same pattern.
void TgxCustomEdit::DoOnChange() {
  if (FProperties->OnChange) FProperties->OnChange(this);
  if (FRepositoryItem && ActiveProperties()->OnChange) ActiveProperties()->OnChange(this);
}

void TgxCustomEdit::DoOnEditValueChanged() {
  if (FProperties->OnEditValueChanged) FProperties->OnEditValueChanged(this);
  if (FRepositoryItem && ActiveProperties()->OnEditValueChanged) ActiveProperties()->OnEditValueChanged(this);
}

// Both handlers share the arguments by reference, so the item's handler sees the value, text and
// error state the first one left.
void TgxCustomEdit::DoOnValidate(Variant& ADisplayValue, String& AErrorText, bool& AError) {
  if (FProperties->OnValidate) FProperties->OnValidate(this, ADisplayValue, AErrorText, AError);
  if (FRepositoryItem && ActiveProperties()->OnValidate)
    ActiveProperties()->OnValidate(this, ADisplayValue, AErrorText, AError);
}

void TgxCustomEdit::DoButtonClick(Integer AButtonVisibleIndex) {
  TgxCustomEditViewInfo* AViewInfo = ViewInfo();
  if (AButtonVisibleIndex < 0 || AButtonVisibleIndex >= static_cast<Integer>(AViewInfo->ButtonsInfo.size()))
    return;
  // A position among the shown buttons is turned into an index in the button collection. If
  // ButtonsInfo[1] has ButtonIndex 2, a click at visible index 1 runs the action of Items(2), and
  // the handlers receive 2.
  const Integer AButtonIndex =
      AViewInfo->ButtonsInfo[static_cast<std::size_t>(AButtonVisibleIndex)]->ButtonIndex;
  TgxEditButton* AButton = ActiveProperties()->Buttons()->Items(AButtonIndex);
  if (AButton->ActionLink()) AButton->ActionLink()->Execute(this);
  if (FProperties->OnButtonClick) FProperties->OnButtonClick(this, AButtonIndex);
  if (FRepositoryItem && ActiveProperties()->OnButtonClick)
    ActiveProperties()->OnButtonClick(this, AButtonIndex);
}

void TgxCustomEdit::DoClosePopup(TgxEditCloseUpReason AReason) {
  if (FProperties->OnClosePopup) FProperties->OnClosePopup(this, AReason);
  if (FRepositoryItem && ActiveProperties()->OnClosePopup) ActiveProperties()->OnClosePopup(this, AReason);
}

bool TgxCustomEdit::IsOnChangeEventAssigned() {
  return FProperties->OnChange || ActiveProperties()->OnChange;
}

bool TgxCustomEdit::IsOnEditValueChangedEventAssigned() {
  return FProperties->OnEditValueChanged || ActiveProperties()->OnEditValueChanged;
}

bool TgxCustomEdit::IsOnValidateEventAssigned() {
  return FProperties->OnValidate || ActiveProperties()->OnValidate;
}

void TgxCustomEdit::DoPostEditValue() {
  if (OnPostEditValue) OnPostEditValue(this);
}

// ---------------------------------------------------------------------------------------------------
// Editing

bool TgxCustomEdit::InternalDoEditing() {
  return true;
}

// Asks whether a user change may start. An already modified binding agrees at once without raising
// OnEditing; otherwise CanModify decides first, and the handler can still veto through Result.
bool TgxCustomEdit::DoEditing() {
  bool Result = InternalDoEditing();
  if (!Result) return false;
  if (FDataBinding->Modified()) return true;
  Result = CanModify();
  if (!Result) return false;
  FEditModeSetting = true;
  auto AReset = Finally([this] { FEditModeSetting = false; });
  if (IsInplace()) {
    // An assignment to the editor's value from inside this handler is ignored.
    LockEditValueChanging(true);
    auto AUnlock = Finally([this] { LockEditValueChanging(false); });
    if (OnEditing) OnEditing(this, Result);
  } else if (FDataBinding->Editing()) {
    if (OnEditing) OnEditing(this, Result);
    if (Result) FDataBinding->SetModified();
  } else {
    if (OnEditing) OnEditing(this, Result);
    if (Result) {
      // Entering edit mode can make a data source send its value again; the lock keeps that from
      // replacing the change about to be made.
      LockEditValueChanging(true);
      auto AUnlock = Finally([this] { LockEditValueChanging(false); });
      Result = FDataBinding->SetEditMode();
    }
  }
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// Validation

Variant TgxCustomEdit::InternalGetValueToValidate() {
  return Variant(VarToStr(EditValue()));
}

Variant TgxCustomEdit::GetValueToValidate() {
  // An untouched, non-null value is validated from the stored value; a modified or Null one from
  // the text on display.
  if (!FModifiedAfterEnter && !VarIsNull(EditValue())) return InternalGetValueToValidate();
  return Variant(DisplayValue());
}

void TgxCustomEdit::DoValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError) {
  if (ActiveProperties()->CanValidate())
    ActiveProperties()->ValidateDisplayValue(ADisplayValue, AErrorText, AError, this);
}

void TgxCustomEdit::InternalValidateDisplayValue(const Variant& ADisplayValue) {
  // Storing the validated value would reset the modified flags, and posting still needs them to
  // know there is something to post.
  SaveModified();
  auto ARestore = Finally([this] { RestoreModified(); });
  InternalSetDisplayValue(ADisplayValue);
}

bool TgxCustomEdit::InternalValidateEdit(bool AForce) {
  return InternalValidateEdit(ActiveProperties()->ValidationOptions(), AForce);
}

// Always forces validation, so it checks an unmodified editor too, and overrides the raise option
// for this call without changing the properties' own options.
bool TgxCustomEdit::ValidateEdit(bool ARaiseExceptionOnError) {
  TgxEditValidationOptions AOptions = ActiveProperties()->ValidationOptions();
  if (ARaiseExceptionOnError)
    AOptions.Include(evoRaiseException);
  else
    AOptions.Exclude(evoRaiseException);
  return InternalValidateEdit(AOptions, true);
}

bool TgxCustomEdit::InternalValidateEdit(TgxEditValidationOptions AValidationOptions, bool AForce) {
  // Unforced validation counts as passed when there is no user change, when the change is already
  // validated or while validation is locked.
  if (!AForce && (!FModifiedAfterEnter || FIsEditValidated || FLockValidate > 0)) return true;
  FIsEditValidating = true;
  auto AValidatingDone = Finally([this] { FIsEditValidating = false; });
  const Variant AValue = GetValueToValidate();
  Variant ADisplayValue = AValue;
  FValidationErrorText.clear();
  const bool APrevValidationError = FValidationError;
  FValidationError = false;
  TgxCustomEditProperties* AProperties = ActiveProperties();
  // The options travel through the properties so that code run during validation can adjust them;
  // they are read back after the call.
  AProperties->SetInternalValidationOptions(AValidationOptions);
  DoValidateDisplayValue(ADisplayValue, FValidationErrorText, FValidationError);
  AValidationOptions = AProperties->InternalValidationOptions();
  // The mark is repainted after the current message.
  if (APrevValidationError != FValidationError || FValidationError) gxPostShortRefresh(this);
  // Taken before the error handling, whose focus changes could alter FValidationError.
  const bool Result = !FValidationError;
  if (FValidationError) {
    // A handler may have replaced the rejected text. The guard puts that text on display even when
    // HandleValidationError leaves by an exception.
    auto AShowHandlerValue = Finally([&] {
      if (VarToStr(ADisplayValue) != VarToStr(GetValueToValidate())) {
        SetInternalDisplayValue(ADisplayValue);
        if (Visible()) SelectAll();
        if (!IsEditClass()) UpdateDrawValue();
      }
    });
    HandleValidationError(FValidationErrorText, AValidationOptions, !AForce);
  }
  // With evoAllowLoseFocus a rejected value is stored too, while the method still returns false
  // and the error mark stays.
  if (!FValidationError || AValidationOptions.Contains(evoAllowLoseFocus)) {
    if (!FModifiedAfterEnter && InternalVarEqualsExact(ADisplayValue, GetValueToValidate())) return Result;
    if (!FIsUserAction || DoEditing()) {
      InternalValidateDisplayValue(ADisplayValue);
      // Without focus the user's editing session is over, so a standalone editor drops its
      // after-enter flag.
      if (!IsInplace() && !Focused()) SetModifiedAfterEnter(false);
      // Must come last, since marking the editor as modified clears this flag.
      FIsEditValidated = true;
    }
  }
  return Result;
}

void TgxCustomEdit::HandleValidationError(const String& AErrorText,
                                          TgxEditValidationOptions AValidationOptions,
                                          bool ACanAbortExecution) {
  // An exception needs a message, so an empty error text never raises one here.
  const bool ARaise = !AErrorText.empty() && AValidationOptions.Contains(evoRaiseException);
  if (!CanFocus()) {
    // An editor that cannot take focus offers the user no way to correct the value, so it is
    // treated as validated instead of failing repeatedly.
    FIsEditValidated = true;
  } else if (HandleAllocated() && Visible()) {
    const bool AAllowLoseFocus =
        ActiveProperties()->ValidationOptions().Contains(evoAllowLoseFocus) && !ARaise;
    if (!Focused() && !AAllowLoseFocus) {
      // Taking the focus back must not look like a fresh entry: while this flag is set
      // SetPrevEditValue keeps the earlier value for a reset.
      FValidateErrorProcessing = true;
      auto AProcessed = Finally([this] { FValidateErrorProcessing = false; });
      if (FInnerEdit && FInnerEdit->GetControl()->CanFocus())
        FInnerEdit->GetControl()->SetFocus();
      else
        SetFocus();
    }
    if (Focused()) SelectAll();
  }
  if (ActiveProperties()->BeepOnError()) MessageBeep(0);
  if (ARaise) throw EgxEditValidationError(AErrorText);
  // A silent exception that stops the operation that caused the validation. Forced validation
  // skips it and reports through its return value.
  if (ACanAbortExecution && !AValidationOptions.Contains(evoAllowLoseFocus)) Abort();
}

// ---------------------------------------------------------------------------------------------------
// Posting and reset

void TgxCustomEdit::BeforePosting() {
  FIsPosting = true;
}

void TgxCustomEdit::AfterPosting() {
  FIsPosting = false;
}

void TgxCustomEdit::InternalPostEditValue(bool AValidateEdit) {
  if (AValidateEdit) {
    const bool APrevUserAction = FIsUserAction;
    // Validation may store the value, and as a user action that would ask DoEditing again. The
    // guard restores the flag before posting begins.
    FIsUserAction = false;
    auto ARestore = Finally([&] { FIsUserAction = APrevUserAction; });
    if (!InternalValidateEdit(false)) return;
  }
  try {
    BeforePosting();
    auto AAfter = Finally([this] { AfterPosting(); });
    if (IsInplace()) {
      DoPostEditValue();
      SetModified(false);
    } else if (FDataBinding->Modified()) {
      FDataBinding->SetStoredValue(EditValue());
    }
  } catch (Exception&) {
    // An in-place editor ends here without passing the exception on. Others bring the user back to
    // the editor; the empty text and false keep HandleValidationError from throwing, so the
    // original exception is the one raised again.
    if (!CanShowValidationErrorOnPostEditValue()) return;
    HandleValidationError(String(), ActiveProperties()->ValidationOptions(), false);
    throw;
  }
}

bool TgxCustomEdit::CanShowValidationErrorOnPostEditValue() {
  return !IsInplace();
}

void TgxCustomEdit::ResetEditValue() {
  if (!FModifiedAfterEnter || !ActiveProperties()->IsResetEditClass()) return;
  LockChangeEvents(true);
  auto AUnlock = Finally([this] { LockChangeEvents(false); });
  FModifiedAfterEnter = false;
  // A data editor goes back to the stored value, others to the value kept by SetPrevEditValue.
  SetInternalEditValue(IsDBEdit() ? FDataBinding->StoredValue() : FPrevEditValue);
  FValidationError = FPrevValidationError;
  gxPostShortRefresh(this);
  // Follows the assignment, which clears the modified flag for a change that is not a user action.
  SetModified(true);
  SelectAll();
  // Posts without validation, since the restored value is an earlier one rather than new input.
  if (ActiveProperties()->ImmediatePost() && CanPostEditValue()) InternalPostEditValue(false);
}

void TgxCustomEdit::SetPrevEditValue(const Variant& Value) {
  if (FValidateErrorProcessing) return;
  FPrevEditValue = Value;
  // The error state is kept together with the value, so a reset restores the mark that belonged to
  // it.
  FPrevValidationError = FValidationError;
}
