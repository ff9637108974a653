/*
 * Keeps a gallery as a tree: the gallery owns a list of groups, and a group owns a header and a
 * list of items. Edits climb the tree, since an item list's change event makes its group report a
 * change and the group list's change event reaches the gallery's OnChange as gctHard. A click goes
 * through ClickItem, which applies the check mode, writes the checked flags through CheckItem with
 * a gctLight report, and fires OnItemClick last. Items and groups look up their gallery through
 * their parent component, so a parent must be set before checks follow the gallery's mode.
 */
#include "ui/controls/kxGallery.h"

#include "platform/runtime/Collections.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/TypInfo.h"
#include "ui/foundation/kxCore.h"

namespace {

bool FUnitRegistered = false;

const char16_t* const kAlignmentNames[] = {u"taLeftJustify", u"taRightJustify", u"taCenter"};

// A class name without its last ACount characters.
String ClassNameWithout(TClass AClass, Integer ACount) {
  // A null class gives an empty name instead of a read through a null pointer. Copy counts from 1,
  // so TkxGalleryItem (14 characters) with ACount 4 keeps characters 1 to 10, TkxGallery.
  const String AName = AClass ? UTF8ToString(AClass->Name) : String();
  return Copy(AName, 1, Length(AName) - ACount);
}

// Shared body of the property setters. An equal value returns without a report, and the field is
// written before ANotify runs, so a listener that reads the property back sees the new value.
template <class T> void SetAndNotify(T& AField, const T& AValue, const std::function<void()>& ANotify) {
  if (AField == AValue) return;
  AField = AValue;
  ANotify();
}

} // namespace

IkxGallery2* kxGalleryOfComponent(TComponent* AComponent) {
  if (auto* AGallery = dynamic_cast<IkxGallery2*>(AComponent)) return AGallery;
  if (auto* AOwner = dynamic_cast<IkxGalleryOwner*>(AComponent)) return AOwner->GetGallery();
  return nullptr;
}

// ===================================================================================================
// Items

void TkxCustomGalleryItem::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FGlyph = New<TkxSmartGlyph>();
  // The handler captures this item, so edits made directly on the object returned by Glyph() also
  // count as changes of the item.
  FGlyph->SetOnChange([this](TObject* Sender) { GlyphChanged(Sender); });
}

void TkxCustomGalleryItem::Destroy() {
  FreeAndNil(FGlyph);
  Inherited::Destroy();
}

void TkxCustomGalleryItem::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TkxCustomGalleryItem*>(Source);
  // A source of another class is left to the base class. For an item, the setters compare and
  // report one by one, so a single Assign can raise several change events. The checked state is
  // not copied here.
  if (!ASource) return Inherited::Assign(Source);
  SetCaption(ASource->Caption());
  SetDescription(ASource->Description());
  SetEnabled(ASource->Enabled());
  SetGlyph(ASource->Glyph());
  SetHint(ASource->Hint());
  SetImageIndex(ASource->ImageIndex());
}

void TkxCustomGalleryItem::SetCaption(const String& Value) {
  SetAndNotify(FCaption, Value, [this] { Changed(true); });
}

void TkxCustomGalleryItem::SetDescription(const String& Value) {
  SetAndNotify(FDescription, Value, [this] { Changed(true); });
}

void TkxCustomGalleryItem::SetEnabled(bool Value) {
  SetAndNotify(FEnabled, Value, [this] { Changed(false); });
}

void TkxCustomGalleryItem::SetImageIndex(Integer Value) {
  SetAndNotify(FImageIndex, Value, [this] { Changed(false); });
}

void TkxCustomGalleryItem::SetGlyph(TGraphic* Value) {
  if (Value)
    FGlyph->Assign(Value); // the glyph's change event reports the item changed
  else if (!FGlyph->Empty())
    FGlyph->Clear();
}

void TkxCustomGalleryItem::GlyphChanged(TObject* /*Sender*/) {
  Changed(true);
}

IkxGalleryItems* TkxCustomGalleryItem::GetItems() {
  return dynamic_cast<IkxGalleryItems*>(Collection());
}

void TkxCustomGalleryItem::SetItems(IkxGalleryItems* Value) {
  SetCollection(dynamic_cast<TgxComponentCollection*>(Value));
}

TgxComponentCollection* TkxCustomGalleryItem::GetCollectionFromParent(TComponent* AParent) {
  auto* AGroup = dynamic_cast<TkxCustomGalleryGroup*>(AParent);
  return AGroup ? AGroup->Items() : nullptr;
}

void TkxCustomGalleryItem::ReadState(TReader* Reader) {
  // The parent comes first: the inherited call reads the properties, and a stored Checked value
  // runs through SetChecked, which looks for the gallery through that parent. In the reverse order
  // the item would find no gallery and set its flag directly.
  SetParentComponent(Reader->Parent());
  Inherited::ReadState(Reader);
}

// The defaults repeat the field initialisers, such as Enabled true and ImageIndex -1. Values equal
// to the default are left out of a file, so a change to one side alone would make reloaded items
// differ.
void TkxCustomGalleryItem::PublishProperties(TPropertyTable& T) {
  using C = TkxCustomGalleryItem;
  T.Str(u"Caption", &C::Caption, &C::SetCaption).Default(u"");
  T.Str(u"Description", &C::Description, &C::SetDescription).Default(u"");
  T.Bool(u"Enabled", &C::Enabled, &C::SetEnabled).Default(true);
  T.Object(u"Glyph", &C::Glyph).Stored(&C::HasGlyph);
  T.Str(u"Hint", &C::Hint, &C::SetHint).Default(u"");
  T.Int(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1);
}

void TkxGalleryItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  // Value is not passed on, as the mode decides the outcome. With icmSingleRadio,
  // SetChecked(false) on the checked item unchecks it and checks it again, so it stays checked;
  // with icmNone the flag stays and OnItemClick still fires.
  if (IkxGallery2* AGallery = Gallery())
    AGallery->ClickItem(this);
  else
    FChecked = Value; // nothing to click through: the item keeps the state
}

TkxGalleryGroup* TkxGalleryItem::Group() {
  return dynamic_cast<TkxGalleryGroup*>(GetParentComponent());
}

IkxGallery2* TkxGalleryItem::Gallery() {
  TkxGalleryGroup* AGroup = Group();
  return AGroup ? AGroup->Gallery() : nullptr;
}

void TkxGalleryItem::PublishProperties(TPropertyTable& T) {
  using C = TkxGalleryItem;
  T.Bool(u"Checked", &C::Checked, &C::SetChecked).Default(false);
}

// ===================================================================================================
// Group headers

void TkxCustomGalleryGroupHeader::SetAlignment(TAlignment Value) {
  SetAndNotify(FAlignment, Value, [this] { Changed(); });
}

void TkxCustomGalleryGroupHeader::SetCaption(const String& Value) {
  SetAndNotify(FCaption, Value, [this] { Changed(); });
}

void TkxCustomGalleryGroupHeader::SetVisible(bool Value) {
  SetAndNotify(FVisible, Value, [this] { Changed(); });
}

void TkxCustomGalleryGroupHeader::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  if (auto* ASource = dynamic_cast<TkxCustomGalleryGroupHeader*>(Source)) {
    SetAlignment(ASource->Alignment());
    SetCaption(ASource->Caption());
    SetVisible(ASource->Visible());
  }
}

void TkxCustomGalleryGroupHeader::PublishProperties(TPropertyTable& T) {
  using C = TkxCustomGalleryGroupHeader;
  T.Enum(u"Alignment", &C::Alignment, &C::SetAlignment, kAlignmentNames).Default(taLeftJustify);
  T.Str(u"Caption", &C::Caption, &C::SetCaption).Default(u"");
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(true);
}

void TkxGalleryGroupHeader::Changed() {
  CallNotify(OnChange, this);
}

// ===================================================================================================
// Item and group lists

IkxGalleryItem* TkxCustomGalleryItems::Add() {
  // Qualified because a plain Add() would find this same method and recurse without end; the same
  // holds for GetItem and Insert below.
  return dynamic_cast<IkxGalleryItem*>(TgxComponentCollection::Add());
}

IkxGalleryItem* TkxCustomGalleryItems::GetItem(Integer AIndex) {
  return dynamic_cast<IkxGalleryItem*>(TgxComponentCollection::GetItem(AIndex));
}

IkxGalleryItem* TkxCustomGalleryItems::Insert(Integer AIndex) {
  return dynamic_cast<IkxGalleryItem*>(TgxComponentCollection::Insert(AIndex));
}

String TkxCustomGalleryItems::GetItemPrefixName() {
  return ClassNameWithout(ItemClass(), 4);
}

IkxGalleryGroup* TkxCustomGalleryGroups::Add() {
  return dynamic_cast<IkxGalleryGroup*>(TgxComponentCollection::Add());
}

IkxGalleryGroup* TkxCustomGalleryGroups::GetGroup(Integer AIndex) {
  return dynamic_cast<IkxGalleryGroup*>(TgxComponentCollection::GetItem(AIndex));
}

IkxGalleryGroup* TkxCustomGalleryGroups::Insert(Integer AIndex) {
  return dynamic_cast<IkxGalleryGroup*>(TgxComponentCollection::Insert(AIndex));
}

String TkxCustomGalleryGroups::GetItemPrefixName() {
  return ClassNameWithout(ItemClass(), 5);
}

TkxCustomGalleryGroup* TkxCustomGalleryGroups::Groups(Integer AIndex) const {
  return static_cast<TkxCustomGalleryGroup*>(TgxComponentCollection::GetItem(AIndex));
}

TkxGalleryGroup* TkxGalleryGroups::Groups(Integer AIndex) const {
  return static_cast<TkxGalleryGroup*>(TgxComponentCollection::GetItem(AIndex));
}

TkxGalleryGroup* TkxGalleryGroups::AddGroup() {
  return static_cast<TkxGalleryGroup*>(TgxComponentCollection::Add());
}

// ===================================================================================================
// Groups

void TkxCustomGalleryGroup::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Create is a virtual method, not a constructor, so the class getters reach the overrides of a
  // derived group and the parts are built with its classes.
  FHeader = NewOf<TkxCustomGalleryGroupHeader>(GetGalleryGroupHeaderClass(), static_cast<TPersistent*>(this));
  FItems = NewOf<TkxCustomGalleryItems>(GetGalleryItemsClass(), static_cast<TComponent*>(this),
                                        GetGalleryItemClass());
  FItems->SetOnChange([this](TObject* Sender, TgxComponentCollectionItem* AItem,
                             TgxComponentCollectionNotification A) { ItemsChanged(Sender, AItem, A); });
}

void TkxCustomGalleryGroup::Destroy() {
  FreeAndNil(FItems);
  FreeAndNil(FHeader);
  Inherited::Destroy();
}

void TkxCustomGalleryGroup::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TkxCustomGalleryGroup*>(Source);
  if (!ASource) return Inherited::Assign(Source);
  FHeader->Assign(ASource->Header());
  FItems->Assign(ASource->Items());
  SetVisible(ASource->Visible());
}

void TkxCustomGalleryGroup::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Hands over just the items owned by Root; an item with another owner is not part of what Root
  // files.
  for (Integer I = 0; I < FItems->Count(); ++I)
    if (TkxCustomGalleryItem* AItem = FItems->Items(I); AItem->Owner() == Root) Proc(AItem);
}

void TkxCustomGalleryGroup::SetVisible(bool Value) {
  SetAndNotify(FVisible, Value, [this] { Changed(true); });
}

void TkxCustomGalleryGroup::ItemsChanged(TObject*, TgxComponentCollectionItem*,
                                         TgxComponentCollectionNotification) {
  Changed(true);
}

TClass TkxCustomGalleryGroup::GetGalleryGroupHeaderClass() {
  return TkxCustomGalleryGroupHeader::StaticClass();
}

TClass TkxCustomGalleryGroup::GetGalleryItemClass() {
  return TkxCustomGalleryItem::StaticClass();
}

TClass TkxCustomGalleryGroup::GetGalleryItemsClass() {
  return TkxCustomGalleryItems::StaticClass();
}

TgxComponentCollection* TkxCustomGalleryGroup::GetCollectionFromParent(TComponent* AParent) {
  IkxGallery2* AGallery = kxGalleryOfComponent(AParent);
  return AGallery ? dynamic_cast<TgxComponentCollection*>(AGallery->GetGroups()) : nullptr;
}

void TkxCustomGalleryGroup::ReadState(TReader* Reader) {
  // Set before the properties and child items are read, so the group can already lead its items to
  // the gallery.
  SetParentComponent(Reader->Parent());
  Inherited::ReadState(Reader);
}

void TkxCustomGalleryGroup::PublishProperties(TPropertyTable& T) {
  using C = TkxCustomGalleryGroup;
  T.Object(u"Header", &C::Header);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(true);
}

void TkxGalleryGroup::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Has to follow the inherited Create, which makes the header. If a derived group supplies
  // another header class, the cast fails and the header stays unconnected.
  if (auto* AHeader = dynamic_cast<TkxGalleryGroupHeader*>(Inherited::Header()))
    AHeader->OnChange = [this](TObject*) { Changed(true); };
}

IkxGallery2* TkxGalleryGroup::Gallery() {
  return kxGalleryOfComponent(GetParentComponent());
}

TClass TkxGalleryGroup::GetGalleryGroupHeaderClass() {
  return TkxGalleryGroupHeader::StaticClass();
}

TClass TkxGalleryGroup::GetGalleryItemClass() {
  return TkxGalleryItem::StaticClass();
}

TClass TkxGalleryGroup::GetGalleryItemsClass() {
  return TkxGalleryItems::StaticClass();
}

// ===================================================================================================
// The gallery

void TkxCustomGallery::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  // The host becomes the parent component of the groups. A host that is not a component casts to
  // null, and the list is then created without a parent.
  FGroups = NewOf<TkxGalleryGroups>(GetGroupsClass(), dynamic_cast<TComponent*>(AOwner), GetGroupClass());
  FGroups->SetOnChange([this](TObject*, TgxComponentCollectionItem*, TgxComponentCollectionNotification) {
    Changed(gctHard);
  });
}

void TkxCustomGallery::Destroy() {
  FreeAndNil(FGroups);
  Inherited::Destroy();
}

TClass TkxCustomGallery::GetGroupClass() {
  return TkxGalleryGroup::StaticClass();
}

TClass TkxCustomGallery::GetGroupsClass() {
  return TkxGalleryGroups::StaticClass();
}

TComponent* TkxCustomGallery::GetParentComponent() {
  return FGroups->ParentComponent();
}

TkxGalleryCustomizationActions TkxCustomGallery::GetAllowedCustomizationActions() {
  TkxGalleryCustomizationActions AResult;
  AResult.Include(gcaChangeGroupCaption);
  AResult.Include(gcaChangeItemCaption);
  return AResult;
}

void TkxCustomGallery::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  if (auto* ASource = dynamic_cast<TkxCustomGallery*>(Source)) {
    SetItemCheckMode(ASource->ItemCheckMode());
    FGroups->Assign(ASource->Groups());
  }
}

void TkxCustomGallery::Changed(TkxGalleryChangeType AType) {
  if (OnChange) OnChange(this, AType);
}

void TkxCustomGallery::DoClickItem(TkxGalleryItem* AItem) {
  if (OnItemClick) OnItemClick(this, AItem);
}

void TkxCustomGallery::CheckItem(TkxGalleryItem* AItem, bool AValue) {
  // Null is accepted so that ClickItem can pass on the result of GetCheckedItem when nothing is
  // checked. An unchanged state raises no event.
  if (!AItem || AItem->FChecked == AValue) return;
  AItem->FChecked = AValue;
  Changed(gctLight);
}

void TkxCustomGallery::ClickItem(TkxGalleryItem* AItem) {
  if (!AItem || !AItem->Enabled()) return;
  TkxGalleryItem* AChecked = GetCheckedItem();
  switch (FItemCheckMode) {
  // With A checked, clicking B unchecks A and checks B, which gives two gctLight events. Clicking
  // A unchecks it and, as it is the same item, leaves nothing checked.
  case icmSingleCheck:
    CheckItem(AChecked, false);
    if (AItem != AChecked) CheckItem(AItem, true);
    break;
  // Clicking the checked item unchecks and rechecks it, so listeners get two gctLight events
  // although the end state is the same.
  case icmSingleRadio:
    CheckItem(AChecked, false);
    CheckItem(AItem, true);
    break;
  case icmMultiple:
    CheckItem(AItem, !AItem->Checked());
    break;
  case icmNone:
    break;
  }
  // Fires after the flags are final, in icmNone as well, so a handler can read the new state.
  DoClickItem(AItem);
}

// Appends in group order, then item order, without emptying AList first. Hidden groups and
// disabled items are included.
void TkxCustomGallery::GetAllItems(TkxGalleryItemList& AList) {
  for (Integer G = 0; G < FGroups->Count(); ++G) {
    TkxGalleryGroup* AGroup = FGroups->Groups(G);
    for (Integer I = 0; I < AGroup->ItemCount(); ++I)
      AList.push_back(AGroup->Item(I));
  }
}

void TkxCustomGallery::GetCheckedItems(TkxGalleryItemList& AList) {
  TkxGalleryItemList AAll;
  GetAllItems(AAll);
  for (TkxGalleryItem* AItem : AAll)
    if (AItem->Checked()) AList.push_back(AItem);
}

TkxGalleryItem* TkxCustomGallery::GetCheckedItem() {
  TkxGalleryItemList AList;
  GetCheckedItems(AList);
  return AList.empty() ? nullptr : AList.front();
}

void TkxCustomGallery::UncheckAll() {
  TkxGalleryItemList AList;
  // The loop runs over a list collected beforehand, so checks changed by a listener do not disturb
  // it. Three checked items give three gctLight events.
  GetCheckedItems(AList);
  for (TkxGalleryItem* AItem : AList)
    CheckItem(AItem, false);
}

TkxGalleryItem* TkxCustomGallery::GetFirstVisibleItem() {
  // A visible group without items is passed over. The visibility of the header plays no part, and
  // the item found may be disabled.
  for (Integer G = 0; G < FGroups->Count(); ++G)
    if (TkxGalleryGroup* AGroup = FGroups->Groups(G); AGroup->Visible() && AGroup->ItemCount() > 0)
      return AGroup->Item(0);
  return nullptr;
}

// Searches in the order of GetAllItems, so the first of several equal tags wins. Tags start at 0,
// so 0 matches the first item without a tag of its own.
TkxGalleryItem* TkxCustomGallery::FindItemByTag(NativeInt ATag) {
  TkxGalleryItemList AAll;
  GetAllItems(AAll);
  for (TkxGalleryItem* AItem : AAll)
    if (AItem->Tag() == ATag) return AItem;
  return nullptr;
}

void TkxCustomGallery::SetItemCheckMode(TkxGalleryItemCheckMode Value) {
  if (Value == FItemCheckMode) return;
  FItemCheckMode = Value;
  // Checks from the old mode are dropped because icmMultiple can leave several, while the single
  // modes look at just the first one. The mode is stored before this, so listeners already read
  // the new one.
  UncheckAll();
}

void TkxCustomGallery::GetChildren(const TComponent::TGetChildProc& Proc, TComponent* Root) {
  for (Integer G = 0; G < FGroups->Count(); ++G)
    if (TkxGalleryGroup* AGroup = FGroups->Groups(G); AGroup->Owner() == Root) Proc(AGroup);
}

// ===================================================================================================
// The unit

namespace {

void kxGalleryUnitInitialize() {
  RegisterClasses({TkxGalleryItem::StaticClass(), TkxGalleryGroup::StaticClass()});
}

void kxGalleryUnitFinalize() {
  UnRegisterClass(TkxGalleryItem::StaticClass());
  UnRegisterClass(TkxGalleryGroup::StaticClass());
}

} // namespace

void kxGalleryInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  // Without a loader the flag stays clear, so a later call can still register the unit; setting it
  // before this test would shut that call out.
  if (!ALoader) return;
  FUnitRegistered = true;
  ALoader->AddUnit(&kxGalleryUnitInitialize, &kxGalleryUnitFinalize);
}
