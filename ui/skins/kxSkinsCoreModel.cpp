// The skin model's objects and lists: base objects, the owning lists, the skin, groups and elements.
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

// Runs AAction on every item of a list of groups or elements, typed as the list's items.
template <class TItems, class F> void ForEachItem(TItems* AList, F AAction) {
  // Count is read again on each pass, so the loop stays in range if the action shortens the list.
  for (Integer I = 0; I < AList->Count(); ++I)
    AAction(AList->Items(I));
}

// Fires a list's change event for a non-empty set.
void kxSkinChangeNotify(const TkxSkinChangeEvent& AEvent, TObject* ASender, TkxSkinChanges AChanges) {
  // A list with no handler, or an empty change set, ends here in silence. An update that closes
  // with nothing gathered therefore tells the owner nothing.
  if (AEvent && !AChanges.Empty()) AEvent(ASender, AChanges);
}

} // namespace

// Sort order for the lists. FindItemByName searches with the same AnsiCompareStr, which is
// case-sensitive; changing one comparison without the other would break the binary search.
Integer kxCompareByName(Pointer AItem1, Pointer AItem2) {
  return AnsiCompareStr(static_cast<TkxSkinCustomObject*>(AItem1)->Name(),
                        static_cast<TkxSkinCustomObject*>(AItem2)->Name());
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinCustomObject

void TkxSkinCustomObject::Create(TPersistent* AOwner, const String& AName) {
  FOwner = AOwner;
  FName = AName;
}

void TkxSkinCustomObject::Changed(TkxSkinChanges AChanges) {
  DoChanged(AChanges);
}

void TkxSkinCustomObject::DataRead(TStream* /*AStream*/, Double /*AVersion*/) {}

void TkxSkinCustomObject::DataWrite(TStream* /*AStream*/) {}

// Last stop of a change: an empty set is dropped here, so callers may pass whatever they have
// gathered without testing it.
void TkxSkinCustomObject::DoChanged(TkxSkinChanges AChanges) {
  if (FOnChange && !AChanges.Empty()) FOnChange(this, AChanges);
}

// A rename counts as a structural change. When the event reaches the list holding the object, the
// list drops its sorted flag, so the next lookup by name sorts again before searching.
void TkxSkinCustomObject::SetName(const String& AValue) {
  if (FName == AValue) return;
  FName = AValue;
  Changed({scStruct});
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinPersistent

void TkxSkinPersistent::Create(TPersistent* AOwner, const String& AName) {
  Inherited::Create(AOwner, AName);
  // The property list reports to this object's Changed, so adding, removing or editing a property
  // travels up the same path as the object's own changes.
  FProperties =
      New<TkxSkinProperties>(this, [this](TObject*, TkxSkinChanges AChanges) { Changed(AChanges); });
}

void TkxSkinPersistent::Destroy() {
  FreeAndNil(FProperties);
  Inherited::Destroy();
}

// Copies the properties but not the name: a copy made through a list gets its name from AddCopyOf
// before this runs. A source of another class, or null, goes to the inherited Assign.
void TkxSkinPersistent::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TkxSkinPersistent*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  if (ASource == this) return;
  // Clearing and refilling the properties raises several changes; the update holds them back so
  // that they go out as one when the scope ends.
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  FProperties->Assign(ASource->FProperties);
}

// Gathers changes while an update is open and passes them on otherwise. FModified is set at once,
// without waiting for the update to close.
void TkxSkinPersistent::Changed(TkxSkinChanges AChanges) {
  FModified = true;
  FChanges += AChanges;
  if (FUpdateCount > 0) return;
  // Emptied before it goes out, so that changes made while it is being passed on stay gathered.
  const TkxSkinChanges AGathered = FChanges;
  FChanges = TkxSkinChanges();
  DoChanged(AGathered);
}

void TkxSkinPersistent::Clear() {
  FProperties->Clear();
}

void TkxSkinPersistent::DeleteProperty(TkxSkinProperty* AProperty) {
  FProperties->FreeAndRemove(AProperty);
}

// Properties have no children to sort here, so the flag is ignored; classes that hold further
// lists add them in their own Sort.
void TkxSkinPersistent::Sort(bool /*ASortChildren*/) {
  FProperties->Sort(false);
}

void TkxSkinPersistent::BeginUpdate() {
  FUpdateCount++;
}

// Updates nest. With a count of 2, the first call lowers it to 1 and stays quiet, and the second
// reaches 0 and sends what was gathered. A call without a matching BeginUpdate returns early, so
// the count can't go below zero.
void TkxSkinPersistent::EndUpdate() {
  if (FUpdateCount <= 0) return;
  if (--FUpdateCount == 0) Changed(FChanges);
}

// Gives null if the name is missing. The lookup may sort the property list first, so an index
// taken for Property before this call may point at another property afterwards.
TkxSkinProperty* TkxSkinPersistent::GetPropertyByName(const String& AName) {
  return static_cast<TkxSkinProperty*>(FProperties->FindItemByName(AName));
}

bool TkxSkinPersistent::GetPropertyByName(const String& AName, TkxSkinProperty*& AProperty) {
  AProperty = GetPropertyByName(AName);
  return AProperty != nullptr;
}

Integer TkxSkinPersistent::PropertyCount() const {
  return FProperties->Count();
}

TkxSkinProperty* TkxSkinPersistent::Property(Integer AIndex) const {
  return FProperties->Items(AIndex);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinCustomObjectList

void TkxSkinCustomObjectList::Create(TPersistent* AOwner) {
  // The list is created as the owner of its items: deleting or clearing them frees them. Use
  // Extract to take an item out alive.
  Inherited::Create(true);
  FOwner = AOwner;
}

void TkxSkinCustomObjectList::Create(TPersistent* AOwner, TkxSkinChangeEvent AOnChange) {
  Create(AOwner);
  FOnChange = std::move(AOnChange);
}

void TkxSkinCustomObjectList::Destroy() {
  // The owner is going too: freeing the items tells it nothing.
  FOnChange = nullptr;
  Inherited::Destroy();
}

// Each item that leaves raises Notify; the update folds these calls into one change event.
void TkxSkinCustomObjectList::Clear() {
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  Inherited::Clear();
}

// The sorted flag falls on every change, whatever its kind, because an item's event doesn't say
// whether its name was touched. The cost is a new sort at the next lookup.
void TkxSkinCustomObjectList::Changed(TkxSkinChanges AChanges) {
  FSorted = false;
  FChanges += AChanges;
  if (FUpdateCount > 0) return;
  // The gathered set is emptied before the event fires, so changes a handler makes start a fresh
  // set and aren't sent twice.
  const TkxSkinChanges AGathered = FChanges;
  FChanges = TkxSkinChanges();
  kxSkinChangeNotify(FOnChange, this, AGathered);
}

void TkxSkinCustomObjectList::DataRead(TStream* /*AStream*/, Double /*AVersion*/) {}

void TkxSkinCustomObjectList::DataWrite(TStream* /*AStream*/) {}

void TkxSkinCustomObjectList::SortChildren() {}

// Replaces the content with copies of the source's items. The test for the list itself is vital:
// Clear would otherwise free the very items about to be copied.
void TkxSkinCustomObjectList::Assign(TkxSkinCustomObjectList* ASource) {
  if (!ASource || ASource == this) return;
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  Clear();
  for (Integer I = 0; I < ASource->Count(); ++I) {
    TkxSkinCustomObject* AItem = ASource->Items(I);
    // Two steps: AddCopyOf makes an item with the same name, already in the list and wired to its
    // events, then Assign fills in the content.
    AddCopyOf(AItem)->Assign(AItem);
  }
}

void TkxSkinCustomObjectList::BeginUpdate() {
  FUpdateCount++;
}

void TkxSkinCustomObjectList::EndUpdate() {
  if (FUpdateCount <= 0) return;
  if (--FUpdateCount == 0) Changed(FChanges);
}

// Skips the work if nothing has changed since the last sort. Children are handled apart from the
// flag, since this list may be in order while theirs are not.
void TkxSkinCustomObjectList::Sort(bool ASortChildren) {
  if (!FSorted) {
    Inherited::Sort(kxCompareByName);
    FSorted = true;
  }
  if (ASortChildren) SortChildren();
}

// Binary search, so the list must be sorted first. For "D" among A, B, C, D, E: L=0 and H=4 give
// index 2, "C" is too small, L becomes 3, and index 3 matches. In an empty list H starts at -1 and
// the result is null. With duplicate names, whichever one the halving meets first is returned.
TkxSkinCustomObject* TkxSkinCustomObjectList::FindItemByName(const String& AName) {
  Sort(false);
  Integer L = 0, H = Count() - 1;
  while (L <= H) {
    const Integer I = (L + H) / 2;
    TkxSkinCustomObject* AItem = Items(I);
    const Integer C = AnsiCompareStr(AItem->Name(), AName);
    if (C == 0) return AItem;
    if (C < 0)
      L = I + 1;
    else
      H = I - 1;
  }
  return nullptr;
}

void TkxSkinCustomObjectList::SubItemChanged(TObject* /*Sender*/, TkxSkinChanges AChanges) {
  Changed(AChanges);
}

// Runs when items enter or leave the list. The inherited call may free the item on removal, so Ptr
// must not be used after it.
void TkxSkinCustomObjectList::Notify(Pointer Ptr, TListNotification Action) {
  Inherited::Notify(Ptr, Action);
  Changed({scStruct});
}

void TkxSkinCustomObjectList::AddItem(TkxSkinCustomObject* AItem) {
  // The handler keeps a bare pointer to this list. An item that leaves the list alive must have
  // its event cleared, as TkxSkin::DeleteGroup does, or it would later call into a list that may
  // be gone.
  AItem->SetOnChange([this](TObject* Sender, TkxSkinChanges AChanges) { SubItemChanged(Sender, AChanges); });
  Add(AItem);
}

// ---------------------------------------------------------------------------------------------------
// The four lists

TkxSkinProperty* TkxSkinProperties::Add(const String& AName, TClass APropertyClass) {
  // The new item's owner is the object that holds the list, not the list itself.
  // TkxSkinElement::Group and TkxSkinControlGroup::Skin depend on this when they cast FOwner.
  TkxSkinProperty* AProperty = NewOf<TkxSkinProperty>(APropertyClass, FOwner, AName);
  AddItem(AProperty);
  return AProperty;
}

TkxSkinProperty* TkxSkinProperties::Items(Integer AIndex) const {
  return static_cast<TkxSkinProperty*>(Get(AIndex));
}

TkxSkinCustomObject* TkxSkinProperties::AddCopyOf(TkxSkinCustomObject* ASourceItem) {
  // Passing on the source's class keeps the copy the same kind of property, so that its Assign
  // meets a matching type.
  return Add(ASourceItem->Name(), ASourceItem->ClassType());
}

TkxSkinColor* TkxSkinColors::Items(Integer AIndex) const {
  // An unchecked cast: the items of this list must be TkxSkinColor objects.
  return static_cast<TkxSkinColor*>(Get(AIndex));
}

TkxSkinControlGroup* TkxSkinControlGroups::Add(const String& AName) {
  auto* AGroup = New<TkxSkinControlGroup>(FOwner, AName);
  AddItem(AGroup);
  return AGroup;
}

void TkxSkinControlGroups::SortChildren() {
  // Sorting a group with true also sorts its elements, and they in turn sort their properties, so
  // one call on the top list reaches the whole tree.
  ForEachItem(this, [](auto* AItem) { AItem->Sort(true); });
}

void TkxSkinControlGroups::Dormant() {
  ForEachItem(this, [](auto* AItem) { AItem->Dormant(); });
}

TkxSkinControlGroup* TkxSkinControlGroups::Items(Integer AIndex) const {
  return static_cast<TkxSkinControlGroup*>(Get(AIndex));
}

TkxSkinCustomObject* TkxSkinControlGroups::AddCopyOf(TkxSkinCustomObject* ASourceItem) {
  // Groups have no class argument to carry over; a copy is a plain TkxSkinControlGroup.
  return Add(ASourceItem->Name());
}

TkxSkinElement* TkxSkinElements::Add(const String& AName, TClass AElementClass) {
  TkxSkinElement* AElement =
      NewOf<TkxSkinElement>(AElementClass ? AElementClass : TkxSkinElement::StaticClass(), FOwner, AName);
  AddItem(AElement);
  return AElement;
}

void TkxSkinElements::SortChildren() {
  ForEachItem(this, [](auto* AItem) { AItem->Sort(true); });
}

void TkxSkinElements::Dormant() {
  ForEachItem(this, [](auto* AItem) { AItem->Dormant(); });
}

TkxSkinElement* TkxSkinElements::Items(Integer AIndex) const {
  return static_cast<TkxSkinElement*>(Get(AIndex));
}

TkxSkinCustomObject* TkxSkinElements::AddCopyOf(TkxSkinCustomObject* ASourceItem) {
  return Add(ASourceItem->Name(), ASourceItem->ClassType());
}

// ---------------------------------------------------------------------------------------------------
// TkxSkin

void TkxSkin::Create(const String& AName, bool ALoadOnCreate, Pointer AModule) {
  kxSkinsCoreInitialize();
  // The skin is the root of the tree and has no owner.
  Inherited::Create(nullptr, AName);
  FDetails = New<TkxSkinDetails>();
  // The name is set before the handler is attached, so naming the details during creation doesn't
  // reach DetailsChanged.
  FDetails->SetName(AName);
  FDetails->SetOnChange([this](TObject* Sender) { DetailsChanged(Sender); });
  auto AOnChange = [this](TObject*, TkxSkinChanges AChanges) { Changed(AChanges); };
  FColors = New<TkxSkinColors>(this, AOnChange);
  FGroups = New<TkxSkinControlGroups>(this, AOnChange);
  // Loading comes last because the details, colors and groups must already exist to be filled.
  if (ALoadOnCreate) LoadFromResource(AModule);
}

// Raises the flag before the destructors start, so that NotifyListeners stays quiet for a skin
// that is on its way out.
void TkxSkin::BeforeDestruction() {
  FDestroying = true;
  Inherited::BeforeDestruction();
}

void TkxSkin::Destroy() {
  FDestroying = true;
  // The listeners aren't owned: only the pointers are dropped. The details lose their handler
  // before they are freed, so they can't call back into a skin that is half taken down.
  FListeners.clear();
  FreeAndNil(FGroups);
  FreeAndNil(FColors);
  if (FDetails) FDetails->SetOnChange(nullptr);
  FreeAndNil(FDetails);
  Inherited::Destroy();
}

// Builds a skin of the same class without loading it from the resource, as Assign supplies the
// content. If the copying fails, the unfinished skin is freed; otherwise the caller owns the
// result.
TkxSkin* TkxSkin::Clone(const String& /*AName*/) {
  TkxSkin* ASkin = NewOf<TkxSkin>(ClassType(), GetName(), false, nullptr);
  auto Undone = OnFailure([ASkin] { ASkin->Free(); });
  ASkin->Assign(this);
  return ASkin;
}

// Extract removes the group from the list without freeing it, so the object outlives this call.
// Its event is cleared first because the handler points to the list. A group that isn't in this
// skin is left untouched.
void TkxSkin::DeleteGroup(TkxSkinControlGroup* AGroup) {
  if (FGroups->IndexOf(AGroup) < 0) return;
  AGroup->SetOnChange(nullptr);
  FGroups->Extract(AGroup);
}

void TkxSkin::Dormant() {
  FGroups->Dormant();
}

void TkxSkin::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TkxSkin*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  if (ASource == this) return;
  // The parts below each report their own changes; the open update joins them, so listeners hear
  // of the whole copy once.
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  FDetails->Assign(ASource->FDetails);
  FColors->Assign(ASource->FColors);
  FGroups->Assign(ASource->FGroups);
  Inherited::Assign(ASource);
}

void TkxSkin::Clear() {
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  Inherited::Clear();
  FDetails->Clear();
  FGroups->Clear();
  FColors->Clear();
}

void TkxSkin::DeleteProperty(TkxSkinProperty* AProperty) {
  // Colors sit in a list of their own, so the owning list has to be found before the property is
  // freed.
  if (FProperties->IndexOf(AProperty) >= 0)
    Inherited::DeleteProperty(AProperty);
  else
    FColors->FreeAndRemove(AProperty);
}

void TkxSkin::Sort(bool ASortChildren) {
  Inherited::Sort(ASortChildren);
  FGroups->Sort(ASortChildren);
  FColors->Sort(false);
}

String TkxSkin::GetName() const {
  // The details hold the current name. FName serves while they don't exist: during the inherited
  // Create and after Destroy has freed them.
  return FDetails ? FDetails->Name() : FName;
}

void TkxSkin::SetName(const String& AValue) {
  // The rename goes to the details and leaves FName as it was.
  FDetails->SetName(AValue);
}

String TkxSkin::GetDisplayName() const {
  return FDetails->DisplayName().empty() ? GetName() : FDetails->DisplayName();
}

TkxSkinControlGroup* TkxSkin::AddGroup(const String& AName) {
  return FGroups->Add(AName);
}

TkxSkinControlGroup* TkxSkin::GetGroupByName(const String& AName) {
  return static_cast<TkxSkinControlGroup*>(FGroups->FindItemByName(AName));
}

TkxSkinColor* TkxSkin::GetColorByName(const String& AName) {
  // The checked cast gives null both for a missing name and for an item that isn't a TkxSkinColor.
  return dynamic_cast<TkxSkinColor*>(FColors->FindItemByName(AName));
}

// Null is ignored, but duplicates are kept: a listener added twice is called twice and needs two
// removals. The skin holds a bare pointer, so a listener must be removed before it is freed.
void TkxSkin::AddListener(TObject* AListener) {
  if (AListener) FListeners.push_back(AListener);
}

void TkxSkin::RemoveListener(TObject* AListener) {
  for (auto It = FListeners.begin(); It != FListeners.end(); ++It)
    if (*It == AListener) {
      FListeners.erase(It);
      // Erasing invalidates the iterator, so the loop has to stop here; one call removes one
      // entry.
      return;
    }
}

Integer TkxSkin::ColorCount() const {
  return FColors->Count();
}

Integer TkxSkin::GroupCount() const {
  return FGroups->Count();
}

TkxSkinControlGroup* TkxSkin::Group(Integer AIndex) const {
  return FGroups->Items(AIndex);
}

// Listeners hear of the change before the skin's own change event fires. The test for an empty set
// is needed here, as NotifyListeners doesn't make it.
void TkxSkin::DoChanged(TkxSkinChanges AChanges) {
  if (AChanges.Empty()) return;
  NotifyListeners(AChanges);
  Inherited::DoChanged(AChanges);
}

void TkxSkin::DetailsChanged(TObject* /*Sender*/) {
  Changed({scDetails});
}

void TkxSkin::NotifyListeners(TkxSkinChanges AChanges) {
  if (FDestroying) return;
  // The count is raised by hand and lowered without EndUpdate: what the listeners change stays gathered
  // until the skin's next change.
  FUpdateCount++;
  auto Done = Finally([this] { FUpdateCount--; });
  // Listeners may come or go while being called. With 3 at the start, a fourth added meanwhile
  // waits for the next round; if 2 of them are removed, the second test stops the loop at the new
  // size.
  const size_t ACount = FListeners.size();
  for (size_t I = 0; I < ACount && I < FListeners.size(); ++I)
    NotifyListener(AChanges, FListeners[I]);
}

// The richer interface is tried first, so a listener with both is called once and gets the change
// set. An object with neither is passed over.
void TkxSkin::NotifyListener(TkxSkinChanges AChanges, TObject* AListener) {
  if (auto* AListener2 = dynamic_cast<IkxSkinChangeListener2*>(AListener))
    AListener2->SkinChanged(this, AChanges);
  else if (auto* AListener1 = dynamic_cast<IkxSkinChangeListener*>(AListener))
    AListener1->SkinChanged(this);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinControlGroup

void TkxSkinControlGroup::Create(TPersistent* AOwner, const String& AName) {
  Inherited::Create(AOwner, AName);
  // The group is the owner of its elements, and their changes go through the group's Changed on
  // their way to the skin.
  FElements = New<TkxSkinElements>(this, [this](TObject*, TkxSkinChanges AChanges) { Changed(AChanges); });
}

void TkxSkinControlGroup::Destroy() {
  FreeAndNil(FElements);
  Inherited::Destroy();
}

void TkxSkinControlGroup::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TkxSkinControlGroup*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  if (ASource == this) return;
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  // Elements and then properties are copied under one update, so the skin gets a single change
  // from the group.
  FElements->Assign(ASource->FElements);
  Inherited::Assign(ASource);
}

void TkxSkinControlGroup::Clear() {
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  Inherited::Clear();
  FElements->Clear();
}

void TkxSkinControlGroup::Sort(bool ASortChildren) {
  Inherited::Sort(ASortChildren);
  FElements->Sort(ASortChildren);
}

void TkxSkinControlGroup::Dormant() {
  FElements->Dormant();
}

TkxSkinElement* TkxSkinControlGroup::AddElement(const String& AName) {
  return AddElementEx(AName, TkxSkinElement::StaticClass());
}

TkxSkinElement* TkxSkinControlGroup::AddElementEx(const String& AName, TClass AElementClass) {
  return FElements->Add(AName, AElementClass);
}

TkxSkinElement* TkxSkinControlGroup::GetElementByName(const String& AName) {
  return static_cast<TkxSkinElement*>(FElements->FindItemByName(AName));
}

void TkxSkinControlGroup::RemoveElement(TkxSkinElement* AElement) {
  FElements->FreeAndRemove(AElement);
}

Integer TkxSkinControlGroup::Count() const {
  return FElements->Count();
}

TkxSkinElement* TkxSkinControlGroup::Element(Integer AIndex) const {
  return FElements->Items(AIndex);
}

TkxSkin* TkxSkinControlGroup::Skin() const {
  // Null if the group's owner isn't a skin.
  return dynamic_cast<TkxSkin*>(FOwner);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinElement

void TkxSkinElement::Create(TPersistent* AOwner, const String& AName) {
  Inherited::Create(AOwner, AName);
  // These parts report no change set of their own, so a change in them counts as content. The
  // borders do pass a set, which SubItemChanged hands on unaltered.
  auto AContentChanged = [this](TObject*) { Changed({scContent}); };
  FBorders = New<TkxSkinBorders>(this, u"Borders");
  FBorders->SetOnChange(
      [this](TObject* Sender, TkxSkinChanges AChanges) { SubItemChanged(Sender, AChanges); });
  FContentOffset = New<TgxRect>(this);
  FContentOffset->SetOnChange(AContentChanged);
  FGlyph = New<TkxSkinImage>(this);
  FGlyph->SetOnChange(AContentChanged);
  FImage = New<TkxSkinImage>(this);
  FImage->SetOnChange(AContentChanged);
  FMinSize = New<TgxSize>(this);
  FMinSize->SetOnChange(AContentChanged);
}

// Each part loses its handler before it is freed, so it can't call Changed on an element being
// torn down. The null tests cover an element whose Create stopped partway.
void TkxSkinElement::Destroy() {
  FreeAndNil(FCache);
  for (TkxSkinImage* AImage : {FImage, FGlyph})
    if (AImage) AImage->SetOnChange(nullptr);
  FreeAndNil(FImage);
  FreeAndNil(FGlyph);
  if (FBorders) FBorders->SetOnChange(nullptr);
  FreeAndNil(FBorders);
  if (FContentOffset) FContentOffset->SetOnChange(nullptr);
  FreeAndNil(FContentOffset);
  if (FMinSize) FMinSize->SetOnChange(nullptr);
  FreeAndNil(FMinSize);
  Inherited::Destroy();
}

void TkxSkinElement::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TkxSkinElement*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  if (ASource == this) return;
  BeginUpdate();
  auto Done = Finally([this] { EndUpdate(); });
  FImage->Assign(ASource->FImage);
  FGlyph->Assign(ASource->FGlyph);
  // Going through the setters means that a color or alpha that differs is recorded as a change,
  // while an equal one costs nothing.
  SetColor(ASource->FColor);
  SetAlpha(ASource->FAlpha);
  FContentOffset->Assign(ASource->FContentOffset);
  FBorders->Assign(ASource->FBorders);
  FMinSize->Assign(ASource->FMinSize);
  SetTextColor(ASource->FTextColor);
  // Copies whether a cache is used, not what it holds; the element fills its own.
  SetUseCache(ASource->UseCache());
  Inherited::Assign(ASource);
}

void TkxSkinElement::Changed(TkxSkinChanges AChanges) {
  // The cache is flushed at once, even inside an update, so nothing outdated can be drawn from it
  // before the change event goes out.
  FlushCache();
  // A structural change may mean that a property was freed, added or renamed. The alternate image
  // set keeps bare pointers to properties, so it must be looked up again before its next use.
  if (AChanges.Contains(scStruct)) FAlternateImageSetDirty = true;
  Inherited::Changed(AChanges);
}

String TkxSkinElement::ExpandName(TkxSkinImage* AImage) {
  // An element "Button" gives "Button_Glyph.png" for its own glyph and "Button_Image.png" for
  // whatever else is passed.
  return Name() + (AImage == FGlyph ? u"_Glyph.png" : u"_Image.png");
}

bool TkxSkinElement::Compare(TkxSkinElement* AElement) {
  if (!AElement) return false;
  // Names are matched without regard to case here, unlike the lookups by name.
  if (!SameText(Name(), AElement->Name())) return false;
  if (FColor != AElement->FColor || FAlpha != AElement->FAlpha || FTextColor != AElement->FTextColor)
    return false;
  if (!FMinSize->IsEqual(AElement->FMinSize) || !FContentOffset->IsEqual(AElement->FContentOffset))
    return false;
  if (!FBorders->Compare(AElement->FBorders)) return false;
  // Equal counts keep the index below in range for both elements. Properties are then paired by
  // position, so the result depends on both lists being in the same order.
  if (PropertyCount() != AElement->PropertyCount()) return false;
  for (Integer I = 0; I < PropertyCount(); ++I)
    if (!Property(I)->Compare(AElement->Property(I))) return false;
  return FImage->Compare(AElement->FImage) && FGlyph->Compare(AElement->FGlyph);
}

// Looks for a color property named by the prefix and the state. If it is missing or holds
// clDefault, the search repeats with the normal state, and if that has none either, FTextColor is
// the answer. The recursion goes one level deep at most, since the normal state returns directly.
TColor TkxSkinElement::GetTextColor(TgxButtonState AState, const String& APrefix) {
  if (const char16_t* APropertyName = kxSkinElementTextColorPropertyNames[AState]) {
    if (auto* AColor = dynamic_cast<TkxSkinColor*>(GetPropertyByName(APrefix + APropertyName)))
      if (AColor->Value() != clDefault) return AColor->Value();
  }
  if (AState == gxbsNormal) return FTextColor;
  return GetTextColor(gxbsNormal, APrefix);
}

void TkxSkinElement::Dormant() {
  FImage->Dormant();
  FGlyph->Dormant();
  // Flushed as well, so the cache doesn't hold on to drawings while the images are dormant.
  FlushCache();
}

TkxSkinControlGroup* TkxSkinElement::Group() const {
  return dynamic_cast<TkxSkinControlGroup*>(FOwner);
}

String TkxSkinElement::Path() const {
  TkxSkinControlGroup* AGroup = Group();
  // The result ends in a backslash, so a file name can follow directly: group "Buttons" gives
  // "Buttons\". Without a group it is empty.
  return AGroup ? AGroup->Name() + u"\\" : String();
}

Integer TkxSkinElement::ImageCount() const {
  return FImage->ImageCount();
}

TSize TkxSkinElement::Size() {
  return FImage->Size();
}

void TkxSkinElement::SetAlpha(Byte AValue) {
  // An equal value returns early, which spares a cache flush and a change event.
  if (FAlpha == AValue) return;
  FAlpha = AValue;
  Changed({scContent});
}

void TkxSkinElement::SetBorders(TkxSkinBorders* AValue) {
  // Copies the values into the element's own object; AValue stays with the caller. The other
  // object setters below work the same way.
  FBorders->Assign(AValue);
}

void TkxSkinElement::SetColor(TColor AValue) {
  if (FColor == AValue) return;
  FColor = AValue;
  Changed({scContent});
}

void TkxSkinElement::SetContentOffset(TgxRect* AValue) {
  FContentOffset->Assign(AValue);
}

void TkxSkinElement::SetGlyph(TkxSkinImage* AValue) {
  FGlyph->Assign(AValue);
}

void TkxSkinElement::SetImage(TkxSkinImage* AValue) {
  FImage->Assign(AValue);
}

void TkxSkinElement::SetMinSize(TgxSize* AValue) {
  FMinSize->Assign(AValue);
}

void TkxSkinElement::SetTextColor(TColor AValue) {
  if (FTextColor == AValue) return;
  FTextColor = AValue;
  Changed({scContent});
}

// Switching on creates an empty cache and switching off frees it. The element's look stays the
// same, so no change is raised.
void TkxSkinElement::SetUseCache(bool AValue) {
  if (AValue == UseCache()) return;
  if (AValue)
    FCache = New<TkxSkinElementCache>();
  else
    FreeAndNil(FCache);
}

// Keeps the attributes of one image index at a time, one entry per state. Asking for index 0 twice
// looks them up once; asking for 0, 1, 0 fills the set three times. States without such a property
// hold null.
void TkxSkinElement::CheckAlternateImageSet(Integer AImageIndex) {
  if (!FAlternateImageSetDirty && AImageIndex == FAlternateImageSetIndex) return;
  for (Integer S = 0; S < kxSkinElementStateCount; ++S)
    FAlternateImageSet[S] = dynamic_cast<TkxSkinAlternateImageAttributes*>(GetPropertyByName(
        kxSkinGetAlternateImageAttrsPropertyName(static_cast<TkxSkinElementState>(S), AImageIndex)));
  FAlternateImageSetIndex = AImageIndex;
  FAlternateImageSetDirty = false;
}

bool TkxSkinElement::CanUseAlternateImageSet(Integer AImageIndex, TkxSkinElementState AState,
                                             bool ALowColorsMode,
                                             TkxSkinAlternateImageAttributes*& AAttributes) {
  AAttributes = nullptr;
  // Alternate attributes are considered in three cases: the element has no main image, the
  // alternate set is chosen, or the default set is chosen in low color mode. Otherwise the caller
  // gets false and null.
  if (!(FImage->Empty() || kxSkinsUseImageSet == imsAlternate ||
        (ALowColorsMode && kxSkinsUseImageSet == imsDefault)))
    return false;
  FImage->CheckState(AState, AImageIndex);
  CheckAlternateImageSet(AImageIndex);
  AAttributes = FAlternateImageSet[AState];
  return AAttributes != nullptr;
}

void TkxSkinElement::FlushCache() {
  if (FCache) FCache->Flush();
}

void TkxSkinElement::SubItemChanged(TObject* /*Sender*/, TkxSkinChanges AChanges) {
  Changed(AChanges);
}

String kxSkinGetAlternateImageAttrsPropertyName(TkxSkinElementState AState, Integer AImageIndex) {
  // Image indexes count from 0 but the property names count from 1: index 0 gives
  // "AlternateImage1" followed by the state's name.
  return u"AlternateImage" + IntToStr(AImageIndex + 1) + kxSkinElementStateNames[AState];
}
