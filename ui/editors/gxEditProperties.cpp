/*
 * Holds the settings that editors share and passes their changes on. A setter stores its value and
 * calls Changed, which either reports through OnPropertiesChanged at once or, inside BeginUpdate
 * and EndUpdate, leaves one report for the outermost EndUpdate. A repository item hooks that event
 * and forwards it to its listeners. The maximum, minimum and read-only values each have an
 * assigned flag: while it is down, reads fall back on the defaults provider. Lists kept in one
 * unit-wide record let a dying properties object or provider be forgotten by those that point at
 * it, so each constructor that registers has a destructor that takes the entry out again.
 */
#include "ui/editors/gxEditProperties.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>

#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxContainer.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditViewData.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/foundation/gxVariants.h"
#include "ui/foundation/kxGDIPlusClasses.h"

namespace {

struct TgxEditPropertiesUnit {
  // Created on first use and not freed by gxEditPropertiesUnitFinalize, so a properties object
  // that dies after shut-down can still take itself out of the list.
  std::vector<TgxCustomEditProperties*>* CreatedEditPropertiesList = nullptr;
  TgxRegisteredClasses* RegisteredEditProperties = nullptr;
  std::vector<TgxInplaceEditList*> InplaceEditLists;
  TgxEditStyleController* DefaultEditStyleController = nullptr;
  // Per defaults provider, the properties objects that point at it (kept, like the list above, for
  // objects freed after the unit's own variables).
  std::unordered_map<const IgxEditDefaultValuesProvider*, std::vector<TgxCustomEditProperties*>>*
      ProviderUsers = nullptr;
  bool EmulateStandardControlDrawing = false;
  bool Started = false;
  // Keeps GetRegisteredEditProperties from building the registry again once shut-down has begun. A
  // new initialization lowers it.
  bool Finalized = false;
  bool ShutDownRegistered = false;
};
TgxEditPropertiesUnit Unit;

// Moves AProperties from the users of From to those of To.
void MoveProviderUser(TgxCustomEditProperties* AProperties, const IgxEditDefaultValuesProvider* From,
                      const IgxEditDefaultValuesProvider* To) {
  // This also covers null to null, so an object that never had a provider is destroyed without
  // creating the map.
  if (From == To) return;
  if (!Unit.ProviderUsers) Unit.ProviderUsers = new std::remove_pointer_t<decltype(Unit.ProviderUsers)>;
  auto& byProvider = *Unit.ProviderUsers;
  // Null is not used as a key, since the insertion below skips it, so an object without a provider
  // has no entry to look for.
  if (auto found = byProvider.find(From); From && found != byProvider.end()) {
    auto& users = found->second;
    auto it = std::find(users.rbegin(), users.rend(), AProperties);
    // A reverse iterator's base lies one element past the one it denotes, so it is stepped once
    // before base is taken. With three users and the match at the last, next(it).base() denotes
    // index 2, the match itself.
    if (it != users.rend()) users.erase(std::next(it).base());
    // Dropping an empty entry keeps a provider's address out of the map once nobody points at it,
    // so another provider created later at that address starts without users.
    if (users.empty()) byProvider.erase(found);
  }
  if (To) byProvider[To].push_back(AProperties);
}

std::vector<TgxCustomEditProperties*>& CreatedList() {
  if (!Unit.CreatedEditPropertiesList)
    Unit.CreatedEditPropertiesList = new std::vector<TgxCustomEditProperties*>;
  return *Unit.CreatedEditPropertiesList;
}

} // namespace

TkxSmartImage* gxEditErrorIcon = nullptr;
TkxSmartImage* gxEditWarningIcon = nullptr;
TkxSmartImage* gxEditInfoIcon = nullptr;

// ---------------------------------------------------------------------------------------------------
// TgxCustomEditDefaultValuesProvider

void TgxCustomEditDefaultValuesProvider::BeforeDestruction() {
  Inherited::BeforeDestruction();
  // Only the properties that point at it are told, not every properties object alive.
  IgxEditDefaultValuesProvider* Self = this;
  if (!Unit.ProviderUsers) return;
  auto found = Unit.ProviderUsers->find(Self);
  if (found == Unit.ProviderUsers->end()) return;
  // The users are moved out and the entry erased before anyone is told, because a notified object
  // may change its provider, which edits the same map and could invalidate a loop running over it.
  // The check in the loop then skips an object that has meanwhile moved to another provider.
  const std::vector<TgxCustomEditProperties*> users = std::move(found->second);
  Unit.ProviderUsers->erase(found);
  for (TgxCustomEditProperties* AProperties : users)
    if (AProperties->IDefaultValuesProvider() == Self) AProperties->DefaultValuesProviderDestroyed();
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomEditPropertiesValues

void TgxCustomEditPropertiesValues::PublishProperties(TPropertyTable& T) {
  using C = TgxCustomEditPropertiesValues;
  // The flags are published next to the values they belong to, and the Stored conditions keep them
  // out of the saved data unless they add something the value alone can't say.
  T.Bool(u"MaxValue", &C::MaxValue, &C::SetMaxValue).Stored(&C::IsMaxValueStored).Default(false);
  T.Bool(u"MinValue", &C::MinValue, &C::SetMinValue).Stored(&C::IsMinValueStored).Default(false);
  T.Bool(u"ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
}

void TgxCustomEditPropertiesValues::Create(TgxCustomEditProperties* AOwner) {
  Inherited::Create();
  FOwner = AOwner;
}

TPersistent* TgxCustomEditPropertiesValues::GetOwner() const {
  return FOwner;
}

void TgxCustomEditPropertiesValues::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TgxCustomEditPropertiesValues*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  // The owner is locked so that up to three flag changes give one notification. Finally unlocks it
  // on leaving the scope, also when a setter throws.
  if (FOwner) FOwner->BeginUpdate();
  auto Done = Finally([this] {
    if (FOwner) FOwner->EndUpdate();
  });
  // Only the flags are copied here. The numbers they refer to belong to the owning properties
  // object, whose DoAssign copies them.
  SetMaxValue(ASource->MaxValue());
  SetMinValue(ASource->MinValue());
  SetReadOnly(ASource->ReadOnly());
}

void TgxCustomEditPropertiesValues::RestoreDefaults() {
  if (FOwner) FOwner->BeginUpdate();
  auto Done = Finally([this] {
    if (FOwner) FOwner->EndUpdate();
  });
  // Lowering a flag does not clear the owner's stored value. It just stops being read, because the
  // owner's getters test the flag first and then turn to the provider.
  SetMaxValue(false);
  SetMinValue(false);
  SetReadOnly(false);
}

void TgxCustomEditPropertiesValues::SetFlag(bool& AField, bool Value) {
  // An unchanged flag must not notify, since DoAssign and the value setters write flags that often
  // already have the wanted state.
  if (AField == Value) return;
  AField = Value;
  if (FOwner) FOwner->Changed();
}

bool TgxCustomEditPropertiesValues::IsPropertyPublished(const String& AName) const {
  // A properties class that doesn't publish the named property has no value to go with the flag,
  // so the flag isn't written for it either.
  return FOwner && GetPropInfo(FOwner, AName) != nullptr;
}

bool TgxCustomEditPropertiesValues::IsMaxValueStored() const {
  // The flag needs saving just for an assigned 0. A nonzero value raises the flag again when it
  // goes through the owner's SetMaxValue, while a 0 looks the same as no value. With the flag up,
  // the owner's MaxValue is its own number and not the provider's, so the comparison tests the
  // right one.
  return FMaxValue && FOwner && FOwner->MaxValue() == 0 && IsPropertyPublished(u"MaxValue");
}

bool TgxCustomEditPropertiesValues::IsMinValueStored() const {
  return FMinValue && FOwner && FOwner->MinValue() == 0 && IsPropertyPublished(u"MinValue");
}

// ---------------------------------------------------------------------------------------------------
// TgxEditAlignment

void TgxEditAlignment::PublishProperties(TPropertyTable& T) {
  using C = TgxEditAlignment;
  static const char16_t* const kHorzNames[] = {u"taLeftJustify", u"taRightJustify", u"taCenter"};
  static const char16_t* const kVertNames[] = {u"taTopJustify", u"taBottomJustify", u"taVCenter"};
  T.Enum(u"Horz", &C::Horz, &C::SetHorz, kHorzNames).Stored(&C::IsHorzStored);
  T.Enum(u"Vert", &C::Vert, &C::SetVert, kVertNames).Stored(&C::IsVertStored);
}

void TgxEditAlignment::Create(TPersistent* AOwner) {
  Create(AOwner, gxEditDefaultVertAlignment);
}

void TgxEditAlignment::Create(TPersistent* AOwner, TgxEditVertAlignment ADefaultVertAlignment) {
  Inherited::Create();
  FOwner = AOwner;
  FDefaultVertAlignment = ADefaultVertAlignment;
  // The fields are written directly and not through SetHorz, which would mark the horizontal
  // alignment as assigned and hide the provider's default.
  FHorz = gxEditDefaultHorzAlignment;
  FVert = ADefaultVertAlignment;
}

void TgxEditAlignment::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TgxEditAlignment*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  FHorz = ASource->FHorz;
  FVert = ASource->FVert;
  // The assigned mark travels with the value, so a copy of an unassigned alignment still follows
  // the default. The target keeps its own default vertical alignment. Unlike the setters, Assign
  // notifies even when nothing differs.
  FIsHorzAssigned = ASource->FIsHorzAssigned;
  DoChanged();
}

void TgxEditAlignment::Reset() {
  // Reset takes back the assignment of the horizontal alignment alone. FHorz keeps its last value,
  // and the vertical alignment is left as it is.
  if (!FIsHorzAssigned) return;
  FIsHorzAssigned = false;
  DoChanged();
}

void TgxEditAlignment::SetHorz(TAlignment Value) {
  // Setting the value that is already there still counts the first time: on a new object, SetHorz
  // with the default alignment raises the assigned mark and notifies, and from then on the
  // provider's default is no longer used.
  if (FIsHorzAssigned && FHorz == Value) return;
  FHorz = Value;
  FIsHorzAssigned = true;
  DoChanged();
}

void TgxEditAlignment::SetVert(TgxEditVertAlignment Value) {
  if (FVert == Value) return;
  FVert = Value;
  DoChanged();
}

void TgxEditAlignment::DoChanged() {
  // The handler may be empty: BaseGetAlignment takes it away for a while, and the inner alignment
  // of a properties object has none.
  if (OnChanged) OnChanged(this);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomEditProperties: life cycle

void TgxCustomEditProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  CreatedList().push_back(this);
  // Two alignments are kept. FInnerAlignment holds what was really set, and FAlignment is the copy
  // handed out, with the default filled in. The handler carries changes made on the copy back to
  // the inner one.
  FAlignment = New<TgxEditAlignment>(this, GetDefaultVertAlignment());
  FAlignment->OnChanged = [this](TObject* Sender) { AlignmentChangedHandler(Sender); };
  // The class functions for the values and the buttons are asked here, once per object, so an
  // override has to give its answer without relying on state that is set up later.
  FAssignedValues = NewOf<TgxCustomEditPropertiesValues>(GetAssignedValuesClass(), this);
  FAutoSelect = true;
  // The cast is unchecked, so an override of GetButtonsClass must return TgxEditButtons or a
  // descendant of it.
  FButtons = static_cast<TgxEditButtons*>(
      NewOf<TgxCustomEditButtons>(GetButtonsClass(), static_cast<TPersistent*>(this), TClass(nullptr)));
  FButtons->OnChange = [this](TObject* Sender) { ChangeHandler(Sender); };
  FButtonsViewStyle = bvsNormal;
  FClickKey = 16397;
  FUseLeftAlignmentOnEditing = DefaultUseLeftAlignmentOnEditing();
  FUseMouseWheel = true;
  // No handler is attached to this one, so code that writes to it has to call Changed itself, as
  // BaseSetAlignment does.
  FInnerAlignment = New<TgxEditAlignment>(this, GetDefaultVertAlignment());
  FUpdateCount = 0;
  // The setter is used because it fills FInternalValidationOptions as well. Its call to Changed
  // reaches nobody, as OnPropertiesChanged is not attached until after construction.
  SetValidationOptions({evoRaiseException});
}

void TgxCustomEditProperties::Destroy() {
  FreeAndNil(FErrorIcon);
  // The in-place edit lists forget this object first, so that none of them can match a later
  // request against a dead pointer. Their editors stay and become free for reuse.
  ClearPropertiesDestroyingListeners(this);
  // Leaving the provider's users keeps the provider from calling this object when it is destroyed
  // later.
  MoveProviderUser(this, FIDefaultValuesProvider, nullptr);
  FIDefaultValuesProvider = nullptr;
  // The link has to leave the image list before it is freed below, otherwise the list would go on
  // notifying a freed link.
  if (FImages && FImageChangeLink) FImages->UnRegisterChanges(FImageChangeLink);
  FreeAndNil(FButtons);
  FreeAndNil(FInnerAlignment);
  FreeAndNil(FAssignedValues);
  FreeAndNil(FAlignment);
  FreeAndNil(FFreeNotificator);
  FreeAndNil(FImageChangeLink);
  if (Unit.CreatedEditPropertiesList) {
    // The newest go first, most often: looked for from the end.
    auto& list = *Unit.CreatedEditPropertiesList;
    auto it = std::find(list.rbegin(), list.rend(), this);
    if (it != list.rend()) list.erase(std::next(it).base());
  }
  Inherited::Destroy();
}

// ---------------------------------------------------------------------------------------------------
// Change notification

void TgxCustomEditProperties::BeginUpdate() {
  // Only the outermost call clears the note. A nested BeginUpdate that did so would lose a change
  // already made in the outer block.
  if (FUpdateCount == 0) FChangedOccurred = false;
  ++FUpdateCount;
}

void TgxCustomEditProperties::EndUpdate(bool AInvokeChanged) {
  // A call without a matching BeginUpdate is ignored, which keeps the count from going below zero.
  if (FUpdateCount == 0) return;
  --FUpdateCount;
  // If the outermost call passes false for AInvokeChanged, the noted change is not reported, and
  // the next outermost BeginUpdate clears the note.
  if (FUpdateCount == 0 && AInvokeChanged && FChangedOccurred) Changed();
}

bool TgxCustomEditProperties::IsOwnerDestroying() const {
  // Only a direct owner is looked at. An owner that is not a component counts as not being
  // destroyed.
  auto* AComponent = dynamic_cast<TComponent*>(FOwner);
  return AComponent && AComponent->ComponentState().Contains(csDestroying);
}

void TgxCustomEditProperties::Changed() {
  // While updates are locked or the owner is being destroyed, the change is just noted. In the
  // first case EndUpdate calls back here after the count has reached zero, and the notification
  // goes out then.
  if (!ChangedLocked() && !IsOwnerDestroying())
    DoChanged();
  else
    FChangedOccurred = true;
}

void TgxCustomEditProperties::DoChanged() {
  if (!OnPropertiesChanged) return;
  // The count is above zero for as long as the handler runs and comes down even when the handler
  // throws. It is a counter and not a flag because a handler can change a property and so enter
  // DoChanged again.
  ++FIsChangingCount;
  auto Done = Finally([this] { --FIsChangingCount; });
  OnPropertiesChanged(this);
}

void TgxCustomEditProperties::ChangeHandler(TObject* /*Sender*/) {
  Changed();
}

void TgxCustomEditProperties::ImageListChange(TObject* Sender) {
  if (Sender == FImages) Changed();
}

void TgxCustomEditProperties::FreeNotification(TComponent* Sender) {
  // When the image list goes away the field is cleared through the setter, so no pointer to the
  // freed list stays behind. Other components are ignored.
  if (Sender && Sender == FImages) SetImages(nullptr);
}

void TgxCustomEditProperties::InitiateActions() {
  FButtons->InitiateActions();
}

// ---------------------------------------------------------------------------------------------------
// Setters

void TgxCustomEditProperties::SetAutoSelect(bool Value) {
  if (FAutoSelect == Value) return;
  FAutoSelect = Value;
  Changed();
}

void TgxCustomEditProperties::SetButtons(TgxEditButtons* Value) {
  // The contents are copied into the existing collection, and FButtons itself is not replaced, so
  // the OnChange handler attached in Create stays in force.
  FButtons->Assign(Value);
}

void TgxCustomEditProperties::SetButtonsViewStyle(TgxEditButtonsViewStyle Value) {
  if (FButtonsViewStyle == Value) return;
  FButtonsViewStyle = Value;
  Changed();
}

TkxSmartImage* TgxCustomEditProperties::ErrorIcon() {
  // Created on first request, so asking for the icon costs an allocation. ErrorIconIfAny asks
  // without creating and answers null for an empty image.
  if (!FErrorIcon) FErrorIcon = New<TkxSmartImage>();
  return FErrorIcon;
}

TkxSmartImage* TgxCustomEditProperties::ErrorIconIfAny() const {
  return FErrorIcon && !FErrorIcon->Empty() ? FErrorIcon : nullptr;
}

void TgxCustomEditProperties::SetErrorIcon(TkxSmartImage* Value) {
  // Assigning nothing to an object that has no icon would otherwise create an empty image.
  if (!FErrorIcon && (!Value || Value->Empty())) return;
  ErrorIcon()->Assign(Value);
}

void TgxCustomEditProperties::SetIDefaultValuesProvider(IgxEditDefaultValuesProvider* Value) {
  // This must come before the field changes, because the old provider is needed to find the entry
  // to remove.
  MoveProviderUser(this, FIDefaultValuesProvider, Value);
  FIDefaultValuesProvider = Value;
  // Other owners, such as a repository item, get no notification of a new provider. For an editor
  // it is sent even when the provider is the same as before.
  if (dynamic_cast<TgxCustomEdit*>(FOwner)) Changed();
}

TgxFreeNotificator* TgxCustomEditProperties::FreeNotificator() {
  if (!FFreeNotificator) {
    FFreeNotificator = New<TgxFreeNotificator>(nullptr);
    FFreeNotificator->OnFreeNotification = [this](TComponent* AComponent) { FreeNotification(AComponent); };
  }
  return FFreeNotificator;
}

void TgxCustomEditProperties::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  // The link is created once and stays for later image lists. It has to exist before
  // gxSetImageList is called with it.
  if (!FImageChangeLink) {
    FImageChangeLink = New<TChangeLink>();
    FImageChangeLink->SetOnChange([this](TObject* Sender) { ImageListChange(Sender); });
  }
  gxSetImageList(Value, FImages, FImageChangeLink, FreeNotificator());
}

void TgxCustomEditProperties::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Changed();
}

void TgxCustomEditProperties::SetUseLeftAlignmentOnEditing(bool Value) {
  if (FUseLeftAlignmentOnEditing == Value) return;
  FUseLeftAlignmentOnEditing = Value;
  Changed();
}

void TgxCustomEditProperties::SetValidationErrorIconAlignment(TAlignment Value) {
  if (FValidationErrorIconAlignment == Value) return;
  FValidationErrorIconAlignment = Value;
  Changed();
}

void TgxCustomEditProperties::SetValidationOptions(TgxEditValidationOptions Value) {
  if (FValidationOptions == Value) return;
  FValidationOptions = Value;
  // The internal set follows the public one when that really changes. Setting equal options
  // returns above and leaves the internal set as it is.
  FInternalValidationOptions = Value;
  Changed();
}

Double TgxCustomEditProperties::GetMaxValue() {
  // The order is the object's own value if assigned, then the provider's, then 0. With 10 assigned
  // and a provider saying 50 the result is 10; with the flag lowered it is 50, and without a
  // provider 0.
  if (FAssignedValues->MaxValue()) return FMaxValue;
  return FIDefaultValuesProvider ? FIDefaultValuesProvider->DefaultMaxValue() : 0;
}

Double TgxCustomEditProperties::GetMinValue() {
  if (FAssignedValues->MinValue()) return FMinValue;
  return FIDefaultValuesProvider ? FIDefaultValuesProvider->DefaultMinValue() : 0;
}

Double TgxCustomEditProperties::MaxValue() {
  return GetMaxValue();
}

Double TgxCustomEditProperties::MinValue() {
  return GetMinValue();
}

bool TgxCustomEditProperties::ReadOnly() {
  if (FAssignedValues->ReadOnly()) return FReadOnly;
  // Without an assigned value and without a provider the object is writable.
  return FIDefaultValuesProvider && FIDefaultValuesProvider->DefaultReadOnly();
}

void TgxCustomEditProperties::SetMaxValue(Double Value) {
  // An equal number is skipped only when it is already assigned. On a new object SetMaxValue(0)
  // finds 0 equal to 0 but the flag down, so it goes on and raises the flag, and the provider's
  // maximum stops applying.
  if (FAssignedValues->MaxValue() && Value == FMaxValue) return;
  // Raising the flag notifies through the values object and Changed below notifies again. The lock
  // merges the two into one call, made when the count returns to zero.
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  FMaxValue = Value;
  FAssignedValues->SetMaxValue(true);
  Changed();
}

void TgxCustomEditProperties::SetMinValue(Double Value) {
  if (FAssignedValues->MinValue() && Value == FMinValue) return;
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  FMinValue = Value;
  FAssignedValues->SetMinValue(true);
  Changed();
}

void TgxCustomEditProperties::SetReadOnly(bool Value) {
  // Assigning false for the first time is a real change: it overrides a provider that says
  // read-only, and CanModify gives it precedence.
  if (FAssignedValues->ReadOnly() && Value == FReadOnly) return;
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  FReadOnly = Value;
  FAssignedValues->SetReadOnly(true);
  Changed();
}

// ---------------------------------------------------------------------------------------------------
// Alignment

TAlignment TgxCustomEditProperties::GetDefaultHorzAlignment() {
  if (FIDefaultValuesProvider) return FIDefaultValuesProvider->DefaultAlignment();
  // Without a provider the copy's own value is returned. BaseGetAlignment has just filled that
  // copy from the inner alignment when it asks, so the value set there stays and only gains the
  // assigned mark.
  return FAlignment->Horz();
}

TgxEditAlignment* TgxCustomEditProperties::BaseGetAlignment() {
  // Layout and painting read the alignment many times per change: a copy that already shows what the
  // steps below would make of it is handed out as it is.
  if (FAlignment->Horz() == FInnerAlignment->Horz() && FAlignment->Vert() == FInnerAlignment->Vert()) {
    // Whether the owner is being saved matters only if there is something to store, so the search
    // for the owner component is left out otherwise.
    bool AWritten = false;
    if (FInnerAlignment->IsHorzStored() || FInnerAlignment->IsVertStored()) {
      TComponent* AOwnerComponent = GetOwnerComponent();
      AWritten = AOwnerComponent && AOwnerComponent->ComponentState().Contains(csWriting);
    }
    // With an assigned alignment, or while saving, the copy should be a plain duplicate, so equal
    // marks are enough. Otherwise the copy must carry the resolved default, marked as assigned. If
    // the provider says right and the inner value is left, the outer comparison fails and the copy
    // is rebuilt at each call.
    if (AWritten || FInnerAlignment->IsHorzAssigned()) {
      if (FAlignment->IsHorzAssigned() == FInnerAlignment->IsHorzAssigned()) return FAlignment;
    } else if (FAlignment->IsHorzAssigned() && GetDefaultHorzAlignment() == FAlignment->Horz())
      return FAlignment;
  }
  // The handler is taken off while the copy is filled. Otherwise AlignmentChangedHandler would
  // write the resolved default into the inner alignment as if it had been assigned, and reading a
  // property would send a change notification.
  FAlignment->OnChanged = nullptr;
  // The handler comes back at each of the returns below and when something throws.
  auto Reconnect = Finally(
      [this] { FAlignment->OnChanged = [this](TObject* Sender) { AlignmentChangedHandler(Sender); }; });
  FAlignment->Assign(FInnerAlignment);
  TComponent* AOwnerComponent = GetOwnerComponent();
  const bool AStored = FInnerAlignment->IsHorzStored() || FInnerAlignment->IsVertStored();
  // While the owner is being saved the inner alignment goes out as it was set, so a default taken
  // from the provider is not stored as an assigned value.
  if (AStored && AOwnerComponent && AOwnerComponent->ComponentState().Contains(csWriting)) return FAlignment;
  // The default goes into the copy alone. The inner alignment stays unassigned, so a later change
  // of the provider's default still gets through.
  if (!FInnerAlignment->IsHorzAssigned()) FAlignment->SetHorz(GetDefaultHorzAlignment());
  return FAlignment;
}

void TgxCustomEditProperties::BaseSetAlignment(TgxEditAlignment* Value) {
  // The value goes to the inner alignment, and the copy handed out catches up at the next
  // BaseGetAlignment.
  FInnerAlignment->Assign(Value);
  Changed();
}

void TgxCustomEditProperties::AlignmentChangedHandler(TObject* /*Sender*/) {
  // Without this the next BaseGetAlignment would overwrite the copy from the inner alignment and
  // lose what the caller set on it.
  FInnerAlignment->Assign(FAlignment);
  Changed();
}

// ---------------------------------------------------------------------------------------------------
// Copy

void TgxCustomEditProperties::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TgxCustomEditProperties*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  // The many setters below the lock give at most one notification. Overrides of DoAssign called
  // from here run under the same lock.
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  DoAssign(ASource);
}

void TgxCustomEditProperties::PublishPropertiesEvents(TPropertyTable& T) {
  using C = TgxCustomEditProperties;
  T.Event(u"OnChange", &C::OnChange);
  T.Event(u"OnEditValueChanged", &C::OnEditValueChanged);
  T.Event(u"OnValidate", &C::OnValidate);
}

void TgxCustomEditProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  SetImages(AProperties->Images());
  SetAutoSelect(AProperties->AutoSelect());
  FButtons->Assign(AProperties->Buttons());
  SetButtonsViewStyle(AProperties->ButtonsViewStyle());
  FBeepOnError = AProperties->FBeepOnError;
  FClearKey = AProperties->FClearKey;
  FClickKey = AProperties->FClickKey;
  SetUseLeftAlignmentOnEditing(AProperties->UseLeftAlignmentOnEditing());
  // Both objects now point at the same provider, and this one joins its users, so it is told when
  // the provider is destroyed.
  SetIDefaultValuesProvider(AProperties->IDefaultValuesProvider());
  BaseSetAlignment(AProperties->BaseGetAlignment());

  // The flag is lowered first, so a value not assigned in the source is not assigned here either.
  // If this object had 10 assigned and the source has nothing, the 10 stops counting and the
  // provider's maximum, or 0, is read. The minimum and read-only values follow the same steps.
  FAssignedValues->SetMaxValue(false);
  if (AProperties->AssignedValues()->MaxValue()) SetMaxValue(AProperties->MaxValue());
  FAssignedValues->SetMinValue(false);
  if (AProperties->AssignedValues()->MinValue()) SetMinValue(AProperties->MinValue());
  FAssignedValues->SetReadOnly(false);
  if (AProperties->AssignedValues()->ReadOnly()) SetReadOnly(AProperties->ReadOnly());

  FImmediatePost = AProperties->FImmediatePost;
  SetTransparent(AProperties->Transparent());
  FUseMouseWheel = AProperties->FUseMouseWheel;
  FValidateOnEnter = AProperties->FValidateOnEnter;
  SetValidationOptions(AProperties->ValidationOptions());
  SetValidationErrorIconAlignment(AProperties->ValidationErrorIconAlignment());

  // The editing events are copied, but OnPropertiesChanged is not: it connects an object to
  // whoever listens to that one object.
  OnButtonClick = AProperties->OnButtonClick;
  OnChange = AProperties->OnChange;
  OnEditValueChanged = AProperties->OnEditValueChanged;
  OnValidate = AProperties->OnValidate;
}

TgxCustomEditProperties* TgxCustomEditProperties::Clone(TPersistent* AOwner) {
  // ClassType makes the copy the same class as this object and not the base class. The caller gets
  // a new object.
  auto* AResult = NewOf<TgxCustomEditProperties>(ClassType(), AOwner);
  AResult->Assign(this);
  return AResult;
}

TgxCustomEditProperties* TgxCustomEditProperties::CreatePreviewProperties() {
  return NewOf<TgxCustomEditProperties>(ClassType(), static_cast<TPersistent*>(nullptr));
}

void TgxCustomEditProperties::RestoreDefaults() {
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  // The horizontal alignment becomes unassigned again and the vertical one is kept.
  FInnerAlignment->Reset();
  FAssignedValues->RestoreDefaults();
}

// ---------------------------------------------------------------------------------------------------
// Class functions

TClass TgxCustomEditProperties::GetAssignedValuesClass() const {
  return TgxCustomEditPropertiesValues::StaticClass();
}

TClass TgxCustomEditProperties::GetButtonsClass() const {
  return TgxEditButtons::StaticClass();
}

TClass TgxCustomEditProperties::GetContainerClass() const {
  // TgxInplaceEditList::FindItem compares this class with an editor's exact class to decide
  // whether a free editor can be reused, so it has to name the class the editors really have.
  return TgxCustomEdit::StaticClass();
}

TClass TgxCustomEditProperties::GetStyleClass() const {
  return TgxEditStyle::StaticClass();
}

TClass TgxCustomEditProperties::GetViewInfoClass() const {
  return TgxCustomEditViewInfo::StaticClass();
}

TClass TgxCustomEditProperties::GetViewDataClass() const {
  return TgxCustomEditViewData::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// Values and validation

TgxEditSupportedOperations TgxCustomEditProperties::GetSupportedOperations() {
  // Hot tracking is offered only when there is a button to highlight.
  if (FButtons->Count() > 0) return {esoHotTrack};
  return {};
}

String TgxCustomEditProperties::GetDisplayText(const Variant& /*AEditValue*/, bool /*AFullText*/,
                                               bool /*AIsInplace*/) {
  return String();
}

void TgxCustomEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                  bool /*AEditFocused*/) {
  DisplayValue = AEditValue;
}

bool TgxCustomEditProperties::CompareDisplayValues(const Variant& AEditValue1, const Variant& AEditValue2) {
  Variant ADisplayValue1, ADisplayValue2;
  // The values are compared as they would be shown without focus, so two different edit values
  // count as equal when a descendant displays them alike. With the base PrepareDisplayValue this
  // is a plain comparison of the edit values.
  PrepareDisplayValue(AEditValue1, ADisplayValue1, false);
  PrepareDisplayValue(AEditValue2, ADisplayValue2, false);
  return VarEqualsExact(ADisplayValue1, ADisplayValue2);
}

String TgxCustomEditProperties::GetValidateErrorText(TgxEditErrorKind /*AErrorKind*/) {
  return gxGetResourceString(&gxSEditValidateErrorText);
}

void TgxCustomEditProperties::ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                                                   TgxCustomEdit* AEdit) {
  if (!CanValidate()) return;
  // The default message is filled in before the handler runs, so the handler sees it and may
  // replace it. A text given by the caller is kept.
  if (ErrorText.empty()) ErrorText = GetValidateErrorText(ekDefault);
  bool AIsUserErrorDisplayValue = false;
  DoValidate(DisplayValue, ErrorText, AIsUserErrorDisplayValue, AEdit, Error);
}

void TgxCustomEditProperties::DoValidate(Variant& DisplayValue, String& ErrorText,
                                         bool& AIsUserErrorDisplayValue, TgxCustomEdit* AEdit, bool& Error) {
  AIsUserErrorDisplayValue = false;
  if (!AEdit) return;
  TgxEditRepositoryItem* AItem = AEdit->RepositoryItem();
  // The handler may sit on the editor's own properties or on those of its repository item. With
  // neither, the value, the text and the error state stay as the caller passed them.
  const bool AHasHandler = (AEdit->Properties() && AEdit->Properties()->OnValidate) ||
                           (AItem && AItem->Properties() && AItem->Properties()->OnValidate);
  if (!AHasHandler) return;
  // The handler may write to DisplayValue, so a copy is needed to tell afterwards whether it did.
  const Variant APrevDisplayValue = DisplayValue;
  AEdit->DoOnValidate(DisplayValue, ErrorText, Error);
  if (!Error) return;
  // On an error, a display value changed by the handler is kept, otherwise the editor's own is put
  // back. If "12x" was entered and the handler turns it into "12", the flag is set and "12" stays.
  // The comparison is by text, so replacing the text "5" with the number 5 counts as unchanged.
  AIsUserErrorDisplayValue = VarToStr(DisplayValue) != VarToStr(APrevDisplayValue);
  if (!AIsUserErrorDisplayValue) DisplayValue = AEdit->DisplayValue();
}

bool TgxCustomEditProperties::IsValueFormattedByProvider() {
  const TgxEditDisplayFormatOptions AOptions = GetDisplayFormatOptions();
  // The provider formats the value only when the properties don't do it themselves and the editor
  // works with the value while focused and with text otherwise. The provider must also have a
  // format defined. Its argument is true unless dfoNoCurrencyValue is set.
  return !IsValueFormattedByProperties() && AOptions.Contains(dfoSupports) &&
         GetEditValueSource(true) == evsValue && GetEditValueSource(false) == evsText &&
         FIDefaultValuesProvider &&
         FIDefaultValuesProvider->IsDisplayFormatDefined(!AOptions.Contains(dfoNoCurrencyValue));
}

bool TgxCustomEditProperties::GetValueEditorEditValueSource(bool AEditFocused) {
  const TgxEditDisplayFormatOptions AOptions = GetDisplayFormatOptions();
  // With focus the answer is false whatever the provider says, so its display format counts only
  // while the editor is not focused.
  if (AEditFocused || !AOptions.Contains(dfoSupports) || !FIDefaultValuesProvider) return false;
  return FIDefaultValuesProvider->IsDisplayFormatDefined(!AOptions.Contains(dfoNoCurrencyValue));
}

bool TgxCustomEditProperties::CanModify() {
  // A read-only value assigned as false wins outright, and the provider is not asked at all. Next,
  // read-only from either source forbids changes. Only when neither case applies do the provider's
  // two permissions decide, and both are needed.
  if (FAssignedValues->ReadOnly() && !FReadOnly) return true;
  if (ReadOnly()) return false;
  if (!FIDefaultValuesProvider) return true;
  return FIDefaultValuesProvider->DefaultCanModify() && FIDefaultValuesProvider->CanSetEditMode();
}

TgxCustomEditViewData* TgxCustomEditProperties::CreateViewData(TgxCustomEditStyle* AStyle, bool AIsInplace,
                                                               bool APreviewMode) {
  auto* AViewData = NewOf<TgxCustomEditViewData>(GetViewDataClass(), this, AStyle, AIsInplace);
  AViewData->PreviewMode = APreviewMode;
  return AViewData;
}

TComponent* TgxCustomEditProperties::GetOwnerComponent() const {
  // The scope operator selects the free function; without it the method's own name would hide that
  // function. The search starts at the direct owner and goes up until it meets a component.
  return ::GetOwnerComponent(FOwner);
}

// ---------------------------------------------------------------------------------------------------
// Repository item

void TgxEditRepositoryItem::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FProperties = NewOf<TgxCustomEditProperties>(GetEditPropertiesClass(), static_cast<TPersistent*>(this));
  // This is the link between the stored properties and the listeners: a change reported by the
  // properties comes out as PropertiesChanged of the item.
  FProperties->OnPropertiesChanged = [this](TObject* Sender) { PropertiesChanged(Sender); };
}

void TgxEditRepositoryItem::Destroy() {
  while (!FListenerList.empty()) {
    IgxEditRepositoryItemListener* AListener = FListenerList.front();
    // The listener is taken out before it is told, so the loop ends even if ItemRemoved does
    // nothing, and a RemoveListener call made from inside it finds nothing more to remove.
    // FProperties is still alive at this point.
    FListenerList.erase(FListenerList.begin());
    AListener->ItemRemoved(this);
  }
  SetRepository(nullptr);
  FreeAndNil(FProperties);
  Inherited::Destroy();
}

void TgxEditRepositoryItem::AddListener(IgxEditRepositoryItemListener* AListener) {
  // Null and repeated listeners are ignored, so each change reaches a listener once.
  if (!AListener || std::find(FListenerList.begin(), FListenerList.end(), AListener) != FListenerList.end())
    return;
  FListenerList.push_back(AListener);
}

void TgxEditRepositoryItem::RemoveListener(IgxEditRepositoryItemListener* AListener) {
  std::erase(FListenerList, AListener);
}

void TgxEditRepositoryItem::PropertiesChanged(TObject* /*Sender*/) {
  // The loop runs backwards and checks the index again because a listener may remove itself or
  // others while it is called. With three listeners, if the one at index 2 removes two of them,
  // index 1 is skipped and index 0 is still called.
  for (Integer I = ListenerCount() - 1; I >= 0; --I)
    if (I < ListenerCount()) FListenerList[static_cast<std::size_t>(I)]->PropertiesChanged(this);
}

TClass TgxEditRepositoryItem::GetEditPropertiesClass() const {
  return TgxCustomEditProperties::StaticClass();
}

String TgxEditRepositoryItem::GetBaseName() {
  const String APrefix = u"TgxEditRepository";
  const String AClassName = ClassName();
  String AResult;
  // Pos counts from 1, so the prefix must stand at the start. A class TgxEditRepositoryTextItem in
  // a repository named Repo1 gives Repo1TextItem. A class without the prefix gives just the
  // repository's name, or an empty string outside a repository.
  if (Pos(APrefix, AClassName) == 1) AResult = Copy(AClassName, Length(APrefix) + 1, Length(AClassName));
  if (FRepository) AResult = FRepository->Name() + AResult;
  return AResult;
}

bool TgxEditRepositoryItem::ArePropertiesCompatible(TClass APropertiesClass) const {
  return FProperties && FProperties->InheritsFrom(APropertiesClass);
}

TComponent* TgxEditRepositoryItem::GetParentComponent() const {
  return FRepository;
}

void TgxEditRepositoryItem::SetParentComponent(TComponent* AParent) {
  // While loading, the repository comes from ReadState, which takes it from the reader's parent.
  if (ComponentState().Contains(csLoading)) return;
  SetRepository(dynamic_cast<TgxEditRepository*>(AParent));
}

void TgxEditRepositoryItem::ReadState(TReader* Reader) {
  // The item joins its repository before its own properties are read. A parent that is no
  // repository leaves it without one.
  SetRepository(dynamic_cast<TgxEditRepository*>(Reader->Parent()));
  Inherited::ReadState(Reader);
}

void TgxEditRepositoryItem::SetRepository(TgxEditRepository* Value) {
  if (FRepository == Value) return;
  // The item leaves the old repository before it joins the new one, so it is not listed in two at
  // once.
  if (FRepository) FRepository->RemoveItem(this);
  FRepository = Value;
  if (FRepository) FRepository->AddItem(this);
}

// ---------------------------------------------------------------------------------------------------
// Repository

void TgxEditRepository::Destroy() {
  // The items must go while FItems still exists, because each one removes itself from it as it is
  // destroyed.
  Clear();
  Inherited::Destroy();
}

void TgxEditRepository::Clear() {
  // No erase is needed here: an item's Destroy calls SetRepository(nullptr), which takes it out of
  // FItems. The loop depends on that to end.
  while (!FItems.empty())
    FItems.back()->Free();
}

TgxEditRepositoryItem* TgxEditRepository::CreateItem(TClass AItemClass) {
  return CreateItemEx(AItemClass, this);
}

TgxEditRepositoryItem* TgxEditRepository::CreateItemEx(TClass AItemClass, TComponent* AOwner) {
  auto* AItem = NewOf<TgxEditRepositoryItem>(AItemClass, AOwner);
  // Owner and repository are separate. An item owned by a form is still listed here, and Clear
  // frees it along with the rest.
  AItem->SetRepository(this);
  return AItem;
}

void TgxEditRepository::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Only the items owned by Root are passed on, so an item that belongs to another owner is not
  // reported as Root's child.
  for (TgxEditRepositoryItem* AItem : FItems)
    if (AItem->Owner() == Root) Proc(AItem);
}

TgxEditRepositoryItem* TgxEditRepository::Items(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError(u"List index out of bounds (" + IntToStr(AIndex) + u")");
  return FItems[static_cast<std::size_t>(AIndex)];
}

void TgxEditRepository::AddItem(TgxEditRepositoryItem* AItem) {
  if (std::find(FItems.begin(), FItems.end(), AItem) == FItems.end()) FItems.push_back(AItem);
}

void TgxEditRepository::RemoveItem(TgxEditRepositoryItem* AItem) {
  std::erase(FItems, AItem);
}

// ---------------------------------------------------------------------------------------------------
// In-place edit lists

void TgxInplaceEditList::Create(TComponent* AEditorOwner) {
  Inherited::Create();
  FEditorOwner = AEditorOwner;
  // Registering here is what lets ClearPropertiesDestroyingListeners reach the list when a
  // properties object dies.
  Unit.InplaceEditLists.push_back(this);
}

void TgxInplaceEditList::Destroy() {
  std::erase(Unit.InplaceEditLists, this);
  Inherited::Destroy();
}

Integer TgxInplaceEditList::FindItem(TgxCustomEditProperties* AProperties, bool AUseFreeEditor) {
  for (Integer I = 0; I < Count(); ++I)
    if (FItems[static_cast<std::size_t>(I)].Properties == AProperties) return I;
  // The second search needs a properties object to know which editor class to look for. A null one
  // can still match in the first search, where it finds the first free item.
  if (!AUseFreeEditor || !AProperties) return -1;
  TClass AContainerClass = AProperties->GetContainerClass();
  for (Integer I = 0; I < Count(); ++I) {
    TgxInplaceEditListItem& AItem = FItems[static_cast<std::size_t>(I)];
    // A free item is one whose properties have been disconnected. The class must match exactly, as
    // a descendant's editor may behave differently. The item is claimed for AProperties at once,
    // so the next search finds it in the first loop.
    if (!AItem.Properties && AItem.Edit && AItem.Edit->ClassType() == AContainerClass) {
      AItem.Properties = AProperties;
      return I;
    }
  }
  return -1;
}

void TgxInplaceEditList::DisconnectProperties(TgxCustomEditProperties* AProperties) {
  // The editor stays in the list with null properties, which marks it as free for FindItem to
  // reuse.
  for (TgxInplaceEditListItem& AItem : FItems)
    if (AItem.Properties == AProperties) AItem.Properties = nullptr;
}

void TgxInplaceEditList::AddItem(TgxCustomEdit* AEdit, TgxCustomEditProperties* AProperties) {
  // Duplicates are not checked, and FindItem returns the first match, so callers look there before
  // adding.
  FItems.push_back(TgxInplaceEditListItem{AEdit, AProperties});
}

const TgxInplaceEditListItem& TgxInplaceEditList::Items(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError(u"List index out of bounds (" + IntToStr(AIndex) + u")");
  return FItems[static_cast<std::size_t>(AIndex)];
}

void ClearPropertiesDestroyingListeners(TgxCustomEditProperties* AProperties) {
  for (TgxInplaceEditList* AList : Unit.InplaceEditLists)
    AList->DisconnectProperties(AProperties);
}

// ---------------------------------------------------------------------------------------------------
// Registry and unit

namespace {

// The unit's shut-down joins the program's exit sequence when the unit first makes something.
void RegisterShutDown() {
  if (Unit.ShutDownRegistered) return;
  if (TkxUnitsLoader* ALoader = kxUnitsLoader()) {
    // The mark is set only when a loader exists. Without one, the next call tries again.
    Unit.ShutDownRegistered = true;
    ALoader->AddUnit(nullptr, &gxEditPropertiesUnitFinalize);
  }
}

} // namespace

TgxRegisteredClasses* GetRegisteredEditProperties() {
  // The registry can be created before the unit is initialized. After shut-down the result is
  // null, so late callers have to check it.
  if (!Unit.RegisteredEditProperties && !Unit.Finalized) {
    RegisterShutDown();
    Unit.RegisteredEditProperties = New<TgxRegisteredClasses>(true);
    Unit.RegisteredEditProperties->SetSorted(true);
  }
  return Unit.RegisteredEditProperties;
}

const std::vector<TgxCustomEditProperties*>& gxCreatedEditPropertiesList() {
  return CreatedList();
}

TgxEditStyleController* DefaultEditStyleController() {
  return Unit.DefaultEditStyleController;
}

bool EmulateStandardControlDrawing() {
  return Unit.EmulateStandardControlDrawing;
}

namespace {

TkxSmartImage* LoadIcon(const char16_t* AName) {
  TkxSmartImage* AImage = New<TkxSmartImage>();
  // A missing resource leaves the image empty but not null, so the icon variables can be used
  // without a null check between initialization and shut-down. The images are freed in
  // gxEditPropertiesUnitFinalize.
  if (FindResourceBlock(nullptr, AName, u"BITMAP")) AImage->LoadFromResource(nullptr, AName, u"BITMAP");
  return AImage;
}

} // namespace

void gxEditPropertiesUnitInitialize() {
  // Repeated calls do nothing until the unit has been finalized, after which it can be started
  // again.
  if (Unit.Started) return;
  Unit.Started = true;
  Unit.Finalized = false;
  RegisterShutDown();
  if (Screen)
    if (HCURSOR ACursor = LoadCursorW(nullptr, u"GXEDIT_MOUSEWHEEL"))
      Screen->SetCursors(crgxEditMouseWheel, ACursor);
  Unit.DefaultEditStyleController = New<TgxEditStyleController>(nullptr);
  // The containers share this controller without owning it, so shut-down takes the pointer back
  // before freeing the object.
  gxContainerDefaultStyleController = Unit.DefaultEditStyleController;
  CreatedList();
  gxEditErrorIcon = LoadIcon(u"GXEDIT_GLYPH_ERROR");
  gxEditWarningIcon = LoadIcon(u"GXEDIT_GLYPH_WARNING");
  gxEditInfoIcon = LoadIcon(u"GXEDIT_GLYPH_INFO");
}

void gxEditPropertiesUnitFinalize() {
  // Raised before the registry is freed, so a request made while it is being destroyed doesn't
  // create a new one.
  Unit.Finalized = true;
  FreeAndNil(Unit.RegisteredEditProperties);
  // The registry is freed above this check because it may exist even if the unit was never
  // initialized. The rest is created by initialization only.
  if (!Unit.Started) return;
  Unit.Started = false;
  FreeAndNil(gxEditErrorIcon);
  FreeAndNil(gxEditWarningIcon);
  FreeAndNil(gxEditInfoIcon);
  // The pointer is cleared only if it still refers to this unit's controller. The test has to come
  // before the controller is freed and its pointer set to null.
  if (gxContainerDefaultStyleController == Unit.DefaultEditStyleController)
    gxContainerDefaultStyleController = nullptr;
  FreeAndNil(Unit.DefaultEditStyleController);
}

// ---------------------------------------------------------------------------------------------------
// Small routines

TShiftState ButtonToShift(TMouseButton AButton) {
  switch (AButton) {
  case mbLeft:
    return {ssLeft};
  case mbRight:
    return {ssRight};
  case mbMiddle:
    return {ssMiddle};
  }
  return {};
}

TShiftState gxButtonToShift(TgxMouseButton AButton) {
  switch (AButton) {
  case gxmbLeft:
    return ButtonToShift(mbLeft);
  case gxmbRight:
    return ButtonToShift(mbRight);
  case gxmbMiddle:
    return ButtonToShift(mbMiddle);
  case gxmbNone:
    break;
  }
  return {};
}

void CheckSize(TSize& ASize, const TSize& AMinSize) {
  // Each side is raised on its own: 50 by 200 with a minimum of 80 by 100 becomes 80 by 200.
  ASize.cx = std::max(ASize.cx, AMinSize.cx);
  ASize.cy = std::max(ASize.cy, AMinSize.cy);
}

bool InternalVarEqualsExact(const Variant& V1, const Variant& V2) {
  // The types must match too, so an integer 1 and a floating-point 1 are different here, while
  // gxEditVarEquals lets them be compared by value.
  return VarType(V1) == VarType(V2) && VarEqualsExact(V1, V2);
}

bool gxEditVarEquals(const Variant& V1, const Variant& V2) {
  const bool ACompatible =
      (VarIsNumeric(V1) && VarIsNumeric(V2)) || VarType(V1) == VarType(V2) || (VarIsStr(V1) && VarIsStr(V2));
  // Numbers compare with numbers and strings with strings whatever their exact types, but the
  // number 5 and the text "5" are not equal. Checking this first keeps the comparison from
  // converting one kind into the other.
  return ACompatible && VarEqualsExact(V1, V2);
}

bool IsSpaceChar(Char C) {
  // The null character counts as a space, but the vertical tab, 11, does not.
  return C == 0 || C == 9 || C == 10 || C == 12 || C == 13 || C == u' ';
}

TComponent* GetOwnerComponent(TPersistent* APersistent) {
  while (APersistent) {
    // The object itself is tested first, so a component is its own result. A chain that ends
    // without a component gives null.
    if (auto* AComponent = dynamic_cast<TComponent*>(APersistent)) return AComponent;
    APersistent = GetPersistentOwner(APersistent);
  }
  return nullptr;
}

TgxLookAndFeelKind GetEditPopupWindowControlsLookAndFeelKind(TgxCustomEdit* AEdit) {
  // An in-place editor follows its look-and-feel. Otherwise the kind is derived from the button
  // style, taken from the first button as laid out if there is one and from the editor's style if
  // not. An editor without buttons gets the standard kind.
  if (AEdit->IsInplace()) return AEdit->Style()->ShownLookAndFeel()->Kind();
  if (AEdit->ActiveProperties()->Buttons()->Count() == 0) return lfStandard;
  TgxCustomEditViewInfo* AViewInfo = AEdit->ViewInfo();
  const TgxEditButtonStyle AStyle = AViewInfo && AViewInfo->ButtonCount() > 0
                                        ? AViewInfo->ButtonsInfo[0]->Data.Style
                                        : AEdit->Style()->ButtonStyle();
  switch (AStyle) {
  case btsFlat:
  case btsSimple:
  case btsHotFlat:
    return lfFlat;
  case btsUltraFlat:
    return lfUltraFlat;
  case btsOffice11:
    return lfOffice11;
  case btsDefault:
  case bts3D:
    break;
  }
  return lfStandard;
}

void SendMouseEvent(TWinControl* AReceiver, UINT AMessage, TShiftState AShift, const TPoint& APoint) {
  WPARAM AKeys = 0;
  if (AShift.Contains(ssShift)) AKeys |= MK_SHIFT;
  if (AShift.Contains(ssCtrl)) AKeys |= MK_CONTROL;
  if (AShift.Contains(ssLeft)) AKeys |= MK_LBUTTON;
  if (AShift.Contains(ssRight)) AKeys |= MK_RBUTTON;
  if (AShift.Contains(ssMiddle)) AKeys |= MK_MBUTTON;
  // The point is packed into two 16-bit words, x in the low one. A negative coordinate survives if
  // the receiver reads the words as signed: -5 is sent as 65531 and read back as -5.
  const auto APos = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(APoint.X), static_cast<WORD>(APoint.Y)));
  SendMessageW(AReceiver->Handle(), AMessage, AKeys, APos);
}

void SendKeyEvent(TWinControl* AReceiver, UINT AMessage, Word AKey, TShiftState /*AShift*/) {
  // The shift state is not sent, because key messages have no place for it. A receiver that needs
  // it looks at the keyboard's own state.
  SendMessageW(AReceiver->Handle(), AMessage, AKey, 0);
}

void SendKeyDown(TWinControl* AReceiver, Word AKey, TShiftState AShift) {
  SendKeyEvent(AReceiver, WM_KEYDOWN, AKey, AShift);
}

void SendKeyPress(TWinControl* AReceiver, Char AKey) {
  SendKeyEvent(AReceiver, WM_CHAR, static_cast<Word>(AKey), {});
}

void DrawComplexFrameEx(TgxCanvas* ACanvas, TRect& ARect, TColor ALeftTopColor, TColor ARightBottomColor) {
  ACanvas->DrawComplexFrame(ARect, ALeftTopColor, ARightBottomColor);
  // The caller's rectangle shrinks by the frame just drawn, so frames can be nested by calling
  // again: 0, 0, 10, 10 becomes 1, 1, 9, 9. FrameRectEx does the same.
  ARect = TRect(ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1);
}

void FrameRectEx(TgxCanvas* ACanvas, TRect& ARect, TColor AColor) {
  ACanvas->FrameRect(ARect, AColor);
  ARect = TRect(ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1);
}

void UniteRegions(HRGN ADest, HRGN ASource) {
  // CombineRgn allows the destination to be one of its sources, so ADest grows in place. ASource
  // is unchanged and remains the caller's to delete.
  CombineRgn(ADest, ADest, ASource, RGN_OR);
}
