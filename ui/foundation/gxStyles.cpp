// Styles, style sets, style sheets and the style repository.
#include "ui/foundation/gxStyles.h"

#include <algorithm>

#include "platform/runtime/Filer.h"
#include "platform/runtime/TypInfo.h"

namespace {

// An item that isn't in the list is passed over without error. TgxCustomStyles::Delete relies on
// this: when a style is going away it has already dropped its listener, and the RemoveListener
// call then finds nothing to erase.
template <class T> void RemoveFrom(std::vector<T*>& AList, T* AItem) {
  auto It = std::find(AList.begin(), AList.end(), AItem);
  if (It != AList.end()) AList.erase(It);
}

// Keeps the order of first insertion and skips duplicates, so a listener that registers twice is
// still told once per change.
template <class T> void AddOnce(std::vector<T>& AList, T AItem) {
  if (std::find(AList.begin(), AList.end(), AItem) == AList.end()) AList.push_back(AItem);
}

// Null passes through and means "no repository"; a component of another class raises EInvalidCast
// instead of being dropped silently.
TgxStyleRepository* AsRepository(TComponent* Value) {
  if (!Value) return nullptr;
  auto* Repository = dynamic_cast<TgxStyleRepository*>(Value);
  if (!Repository) throw EInvalidCast(u"Invalid class typecast");
  return Repository;
}

// The list is a function-local static, so it is built on first use and is ready even when a
// registration runs during static initialization.
std::vector<TClass>& StyleSheetClasses() {
  static std::vector<TClass> List;
  return List;
}

const char16_t* const kStyleValueNames[] = {u"svBitmap", u"svColor", u"svFont", u"svTextColor"};

// The style is filed by class name wherever a repository is read.
struct TStylesUnit {
  TStylesUnit() { RegisterClass(TgxStyle::StaticClass()); }
  ~TStylesUnit() { UnRegisterClass(TgxStyle::StaticClass()); }
} StylesUnit;

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxCustomStyle

void TgxCustomStyle::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
}

void TgxCustomStyle::BeforeDestruction() {
  Inherited::BeforeDestruction();
  // A listener that does not take itself off cannot hold the loop: it is off before it is told.
  while (!FListeners.empty()) {
    IgxStyleChangeListener* Listener = FListeners.back();
    FListeners.pop_back();
    Listener->StyleRemoved(this);
  }
}

// Leaving the repository here takes the style out of its FItems. TgxStyleRepository::Destroy
// depends on that to reach the end of its loop.
void TgxCustomStyle::Destroy() {
  SetStyleRepository(nullptr);
  FListeners.clear();
  Inherited::Destroy();
}

void TgxCustomStyle::Changed() {
  // A listener may take itself or others off while it is being told, so the loop runs backwards
  // and checks the size again at each step. With three listeners, if the third removes two, I = 2
  // is skipped and I = 1 is still served.
  for (std::size_t I = FListeners.size(); I > 0; --I)
    if (I <= FListeners.size()) FListeners[I - 1]->StyleChanged(this);
}

void TgxCustomStyle::ChangeScale(Integer /*M*/, Integer /*D*/) {}

void TgxCustomStyle::AddListener(IgxStyleChangeListener* AListener) {
  AddOnce(FListeners, AListener);
}

void TgxCustomStyle::RemoveListener(IgxStyleChangeListener* AListener) {
  RemoveFrom(FListeners, AListener);
}

void TgxCustomStyle::RestoreDefaults() {}

Integer TgxCustomStyle::Index() const {
  if (!FStyleRepository) return -1;
  const auto& L = FStyleRepository->FItems;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<Integer>(It - L.begin());
}

// Keeps both sides of the link in step: the style leaves the old repository's list before
// FStyleRepository changes and joins the new one after. Null only detaches it.
void TgxCustomStyle::SetStyleRepository(TgxStyleRepository* Value) {
  if (FStyleRepository == Value) return;
  if (FStyleRepository) RemoveFrom(FStyleRepository->FItems, static_cast<TgxCustomStyle*>(this));
  FStyleRepository = Value;
  if (FStyleRepository) AddOnce(FStyleRepository->FItems, static_cast<TgxCustomStyle*>(this));
}

TComponent* TgxCustomStyle::GetParentComponent() const {
  return FStyleRepository;
}

void TgxCustomStyle::SetParentComponent(TComponent* Value) {
  // While the component is loading the parent is ignored here; ReadState sets the repository from
  // the reader's parent instead.
  if (!ComponentState().Contains(csLoading)) SetStyleRepository(AsRepository(Value));
}

void TgxCustomStyle::ReadState(TReader* Reader) {
  Inherited::ReadState(Reader);
  SetStyleRepository(AsRepository(Reader->Parent()));
}

// ---------------------------------------------------------------------------------------------------
// TgxStyle

void TgxStyle::PublishProperties(TPropertyTable& T) {
  using C = TgxStyle;
  // The flags are not stored, because the setters and change handlers of the other properties set
  // them again as those values are read.
  T.Set(u"AssignedValues", &C::AssignedValues, &C::SetAssignedValues, kStyleValueNames).Stored(false);
  T.Int(u"Color", &C::Color, &C::SetColor).Idents(ColorIdents()).Stored(&C::IsColorStored);
  T.Object(u"Bitmap", &C::Bitmap).Stored(&C::IsBitmapStored);
  T.Object(u"Font", &C::Font).Stored(&C::IsFontStored);
  T.Int(u"TextColor", &C::TextColor, &C::SetTextColor).Idents(ColorIdents()).Stored(&C::IsTextColorStored);
}

void TgxStyle::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FBitmap = New<TBitmap>();
  // Edits made directly on the bitmap or font object come back through these handlers, so they
  // update the assigned values and reach the listeners just as the setters do.
  FBitmap->SetOnChange([this](TObject*) { BitmapChanged(); });
  FFont = New<TFont>();
  FFont->SetOnChange([this](TObject*) { FontChanged(); });
}

void TgxStyle::Destroy() {
  FreeAndNil(FFont);
  FreeAndNil(FBitmap);
  Inherited::Destroy();
}

void TgxStyle::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TgxStyle*>(Source)) {
    SetBitmap(S->Bitmap());
    SetColor(S->Color());
    SetFont(S->Font());
    SetTextColor(S->TextColor());
    // This has to come last, because the calls above change the flags themselves. If the source
    // has only svColor assigned, copying its font can switch svFont on here, and this line brings
    // the set back to svColor alone.
    SetAssignedValues(S->AssignedValues());
  } else {
    Inherited::Assign(Source);
  }
}

void TgxStyle::ChangeScale(Integer M, Integer D) {
  Inherited::ChangeScale(M, D);
  // Only a font assigned to this style is scaled. A height of -12 with M = 144 and D = 96 becomes
  // -18.
  if (FAssignedValues.Contains(svFont)) FFont->SetHeight(MulDiv(FFont->Height(), M, D));
}

void TgxStyle::RestoreDefaults() {
  {
    // Emptying the bitmap fires BitmapChanged, which would notify listeners while the style is
    // half reset. The flag mutes it, and the guard clears the flag at the end of the block even
    // after an exception, so the listeners hear of the reset through the single Changed below.
    FRestoring = true;
    auto Done = Finally([this] { FRestoring = false; });
    FBitmap->Assign(nullptr);
    FColor = clDefault;
    FTextColor = clDefault;
    FAssignedValues = TgxStyleValues();
  }
  Changed();
}

void TgxStyle::SetAssignedValues(const TgxStyleValues& Value) {
  if (FAssignedValues == Value) return;
  FAssignedValues = Value;
  Changed();
}

// There is no Changed call here: the assignment fires the bitmap's change event, and BitmapChanged
// sets the flag and notifies. SetFont works the same way through FontChanged.
void TgxStyle::SetBitmap(TBitmap* Value) {
  FBitmap->Assign(Value);
}

void TgxStyle::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // clDefault stands for "not assigned": setting it takes svColor out of the assigned values, any
  // other colour puts it in. SetTextColor follows the same rule.
  ChangeValue(svColor, Value != clDefault);
}

void TgxStyle::SetFont(TFont* Value) {
  FFont->Assign(Value);
}

void TgxStyle::SetTextColor(TColor Value) {
  if (FTextColor == Value) return;
  FTextColor = Value;
  ChangeValue(svTextColor, Value != clDefault);
}

void TgxStyle::BitmapChanged() {
  if (!FRestoring) ChangeValue(svBitmap, !FBitmap->Empty());
}

void TgxStyle::FontChanged() {
  // A font has no counterpart to an empty bitmap or clDefault, so any change to it counts as an
  // assignment.
  if (!FRestoring) ChangeValue(svFont, true);
}

void TgxStyle::ChangeValue(TgxStyleValue AValue, bool AAssigned) {
  if (AAssigned)
    FAssignedValues.Include(AValue);
  else
    FAssignedValues.Exclude(AValue);
  // Listeners are told even when the flag was already right, since the value behind it has
  // changed.
  Changed();
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomStyles

void TgxCustomStyles::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
}

void TgxCustomStyles::Destroy() {
  // Set before anything is taken down: it silences DoChanged while the slots are cleared and lets
  // SetStyleSheet skip collecting slots, so no change is reported from a set that is being
  // destroyed.
  FDestroying = true;
  Clear();
  SetStyleSheet(nullptr);
  Inherited::Destroy();
}

// Takes over only the link to the style sheet, not the source's own slots, and IsValidStyleSheet
// can still refuse it.
void TgxCustomStyles::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TgxCustomStyles*>(Source))
    SetStyleSheet(S->StyleSheet());
  else
    Inherited::Assign(Source);
}

// One style can fill several slots, and each of them is reported separately.
void TgxCustomStyles::StyleChanged(TgxCustomStyle* Sender) {
  for (std::size_t I = 0; I < FItems.size(); ++I)
    if (FItems[I]->Item == Sender) DoChanged(FItems[I]->Index);
}

// Runs backwards because Delete shortens the list, and checks the size again because the change it
// reports can lead to further removals.
void TgxCustomStyles::StyleRemoved(TgxCustomStyle* Sender) {
  for (std::size_t I = FItems.size(); I > 0; --I)
    if (I <= FItems.size() && FItems[I - 1]->Item == Sender) Delete(static_cast<Integer>(I - 1));
}

// APosition is a place in FItems, not a slot number: with slots 4 and 7 stored in that order,
// Delete(1) removes and reports slot 7. The item leaves the list before UsesStyle is asked, so
// only the remaining slots decide whether to keep listening. The slot number is saved because the
// item is freed before the change is reported.
void TgxCustomStyles::Delete(Integer APosition) {
  TgxCustomStylesItem* Item = Items(APosition);
  FItems.erase(FItems.begin() + APosition);
  if (Item->Item && !UsesStyle(Item->Item)) Item->Item->RemoveListener(this);
  const Integer Slot = Item->Index;
  Item->Free();
  DoChanged(Slot);
}

void TgxCustomStyles::Clear() {
  while (!FItems.empty())
    Delete(Count() - 1);
}

// A change travels from here to the owning sheet, and through DoStyleChanged to every set that
// uses that sheet, which may in turn belong to further sheets. The recursion ends only because
// IsValidStyleSheet refuses cycles.
void TgxCustomStyles::DoChanged(Integer AIndex) {
  if (FDestroying) return;
  Changed(AIndex);
  if (FOwnerStyleSheet) FOwnerStyleSheet->DoStyleChanged(AIndex);
}

Integer TgxCustomStyles::FindPosition(Integer AIndex) const {
  for (std::size_t I = 0; I < FItems.size(); ++I)
    if (FItems[I]->Index == AIndex) return static_cast<Integer>(I);
  return -1;
}

bool TgxCustomStyles::UsesStyle(TgxCustomStyle* AStyle) const {
  return std::any_of(FItems.begin(), FItems.end(), [AStyle](auto* I) { return I->Item == AStyle; });
}

// Looks at this set's own slots only; the style sheet is not consulted, and an empty slot gives
// null.
TgxCustomStyle* TgxCustomStyles::Values(Integer AIndex) const {
  const Integer Position = FindPosition(AIndex);
  return Position < 0 ? nullptr : FItems[static_cast<std::size_t>(Position)]->Item;
}

// Null empties the slot, so a stored item gets its style from a non-null Value. Setting the style
// already there reports nothing.
void TgxCustomStyles::SetValues(Integer AIndex, TgxCustomStyle* Value) {
  const Integer Position = FindPosition(AIndex);
  if (!Value) {
    if (Position >= 0) Delete(Position);
    return;
  }
  if (Position >= 0) {
    TgxCustomStylesItem* Item = FItems[static_cast<std::size_t>(Position)];
    if (Item->Item == Value) return;
    TgxCustomStyle* Old = Item->Item;
    Item->Item = Value;
    // The new style is already in the item, so UsesStyle sees the final state; the set stops
    // listening to the old style only when no other slot holds it.
    if (Old && !UsesStyle(Old)) Old->RemoveListener(this);
  } else {
    auto* Item = New<TgxCustomStylesItem>();
    Item->Index = AIndex;
    Item->Item = Value;
    FItems.push_back(Item);
  }
  Value->AddListener(this);
  DoChanged(AIndex);
}

// Null is valid and means no sheet. Otherwise the sheet must create exactly this class of styles,
// and following its defaults must not lead back to the owner. If A takes defaults from B and B
// from C, offering A to C's styles is refused: the walk goes A, B, C and meets the owner.
bool TgxCustomStyles::IsValidStyleSheet(TgxCustomStyleSheet* AStyleSheet) const {
  if (!AStyleSheet) return true;
  if (AStyleSheet == FOwnerStyleSheet || AStyleSheet->GetStylesClass() != ClassType()) return false;
  if (FOwnerStyleSheet) {
    // Follow the sheets the candidate takes defaults from; reaching the owner sheet would close a cycle.
    std::vector<TgxCustomStyleSheet*> Seen;
    for (TgxCustomStyleSheet* Sheet = AStyleSheet; Sheet; Sheet = Sheet->Styles()->StyleSheet()) {
      if (Sheet == FOwnerStyleSheet) return false;
      if (std::find(Seen.begin(), Seen.end(), Sheet) != Seen.end()) return false;
      Seen.push_back(Sheet);
    }
  }
  return true;
}

// Gathers the slots filled anywhere along the chain of sheets, each once; Seen ends the walk if
// the chain repeats.
void TgxCustomStyles::CollectSlots(TgxCustomStyleSheet* AStyleSheet, std::vector<Integer>& ASlots) {
  std::vector<TgxCustomStyleSheet*> Seen;
  for (TgxCustomStyleSheet* Sheet = AStyleSheet; Sheet; Sheet = Sheet->Styles()->StyleSheet()) {
    if (std::find(Seen.begin(), Seen.end(), Sheet) != Seen.end()) break;
    Seen.push_back(Sheet);
    for (TgxCustomStylesItem* Item : Sheet->Styles()->FItems)
      AddOnce(ASlots, Item->Index);
  }
}

// An invalid sheet is ignored without an error. The slots of the old and new chains share one
// list, so a change from slots 1 and 2 to slots 2 and 3 reports 1, 2 and 3 once each, after the
// link has been switched.
void TgxCustomStyles::SetStyleSheet(TgxCustomStyleSheet* Value) {
  if (FStyleSheet == Value || !IsValidStyleSheet(Value)) return;
  std::vector<Integer> Slots;
  if (FStyleSheet) {
    RemoveFrom(FStyleSheet->FStylesList, this);
    if (!FDestroying) CollectSlots(FStyleSheet, Slots);
  }
  FStyleSheet = Value;
  if (FStyleSheet) {
    FStyleSheet->FStylesList.push_back(this);
    CollectSlots(FStyleSheet, Slots);
  }
  for (Integer Slot : Slots)
    DoChanged(Slot);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomStyleSheet

void TgxCustomStyleSheet::PublishProperties(TPropertyTable& T) {
  using C = TgxCustomStyleSheet;
  T.Str(u"Caption", &C::Caption, &C::SetCaption).Stored(&C::IsCaptionStored);
}

void TgxCustomStyleSheet::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // A sheet created at design time starts as built in; when it is loaded, ReadBuiltIn replaces
  // this with the stored value.
  FBuiltIn = IsDesigning();
  FStyles = NewOf<TgxCustomStyles>(GetStylesClass(), static_cast<TPersistent*>(this));
  FStyles->FOwnerStyleSheet = this;
}

void TgxCustomStyleSheet::Destroy() {
  // Each call removes the last set from FStylesList, which ends the loop. FStyles must still exist
  // here, because SetStyleSheet walks this sheet's slots to report them as changed.
  while (!FStylesList.empty())
    FStylesList.back()->SetStyleSheet(nullptr);
  SetStyleRepository(nullptr);
  FreeAndNil(FStyles);
  Inherited::Destroy();
}

void TgxCustomStyleSheet::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TgxCustomStyleSheet*>(Source)) {
    SetCaption(S->Caption());
    FStyles->SetStyleSheet(S->Styles()->StyleSheet());
  } else {
    Inherited::Assign(Source);
  }
}

void TgxCustomStyleSheet::DoStyleChanged(Integer AIndex) {
  for (std::size_t I = FStylesList.size(); I > 0; --I)
    if (I <= FStylesList.size()) FStylesList[I - 1]->DoChanged(AIndex);
}

String TgxCustomStyleSheet::Caption() const {
  return FCaption.empty() ? Name() : FCaption;
}

void TgxCustomStyleSheet::SetCaption(const String& Value) {
  // A caption equal to the name, ignoring case, is kept as empty, so Caption() goes on following
  // the name after a rename.
  FCaption = SameText(Value, Name()) ? String() : Value;
}

Integer TgxCustomStyleSheet::Index() const {
  if (!FStyleRepository) return -1;
  const auto& L = FStyleRepository->FStyleSheets;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<Integer>(It - L.begin());
}

void TgxCustomStyleSheet::SetStyleRepository(TgxStyleRepository* Value) {
  if (FStyleRepository == Value) return;
  if (FStyleRepository) RemoveFrom(FStyleRepository->FStyleSheets, static_cast<TgxCustomStyleSheet*>(this));
  FStyleRepository = Value;
  if (FStyleRepository) AddOnce(FStyleRepository->FStyleSheets, static_cast<TgxCustomStyleSheet*>(this));
}

TComponent* TgxCustomStyleSheet::GetParentComponent() const {
  return FStyleRepository;
}

void TgxCustomStyleSheet::SetParentComponent(TComponent* Value) {
  if (!ComponentState().Contains(csLoading)) SetStyleRepository(AsRepository(Value));
}

void TgxCustomStyleSheet::ReadState(TReader* Reader) {
  Inherited::ReadState(Reader);
  SetStyleRepository(AsRepository(Reader->Parent()));
}

void TgxCustomStyleSheet::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // The final true has the value written even when it is false, since a sheet created at design
  // time would otherwise keep its initial true after loading.
  Filer->DefineProperty(
      u"BuiltIn", [this](TReader* R) { ReadBuiltIn(R); }, [this](TWriter* W) { WriteBuiltIn(W); }, true);
}

void TgxCustomStyleSheet::ReadBuiltIn(TReader* Reader) {
  FBuiltIn = Reader->ReadBoolean();
}

void TgxCustomStyleSheet::WriteBuiltIn(TWriter* Writer) {
  Writer->WriteBoolean(FBuiltIn);
}

// Collects the owners of styles that belong to a different owner than the sheet, each once however
// many slots use them.
void TgxCustomStyleSheet::GetFakeComponentLinks(std::vector<TComponent*>& AList) {
  if (!Owner()) return;
  for (TgxCustomStylesItem* Item : FStyles->FItems)
    if (Item->Item && Item->Item->Owner() != Owner()) AddOnce(AList, Item->Item->Owner());
}

// ---------------------------------------------------------------------------------------------------
// TgxStyleRepository

void TgxStyleRepository::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetScalable(false);
}

void TgxStyleRepository::Destroy() {
  // Freeing an item removes it from the list through SetStyleRepository(nullptr) in its Destroy.
  // Styles go first, while the repository's sheets still exist to receive StyleRemoved and empty
  // their slots.
  while (!FItems.empty())
    FItems.back()->Free();
  while (!FStyleSheets.empty())
    FStyleSheets.back()->Free();
  Inherited::Destroy();
}

// The owner and the repository are separate links: AOwner is the component owner, while the
// repository lists the style and frees it in its own Destroy if it is still there.
TgxCustomStyle* TgxStyleRepository::CreateItemEx(TClass AStyleClass, TComponent* AOwner) {
  auto* Style = NewOf<TgxCustomStyle>(AStyleClass, AOwner);
  Style->SetStyleRepository(this);
  return Style;
}

TgxCustomStyleSheet* TgxStyleRepository::CreateStyleSheetEx(TClass ASheetClass, TComponent* AOwner) {
  auto* Sheet = NewOf<TgxCustomStyleSheet>(ASheetClass, AOwner);
  Sheet->SetStyleRepository(this);
  return Sheet;
}

// Only items owned by Root are passed on, so those that belong to another owner are left out.
// Styles come before the sheets that refer to them.
void TgxStyleRepository::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TgxCustomStyle* Style : FItems)
    if (Style->Owner() == Root) Proc(Style);
  for (TgxCustomStyleSheet* Sheet : FStyleSheets)
    if (Sheet->Owner() == Root) Proc(Sheet);
}

void TgxStyleRepository::ChangeScale(Integer M, Integer D) {
  Inherited::ChangeScale(M, D);
  for (TgxCustomStyle* Style : FItems)
    Style->ChangeScale(M, D);
}

// ---------------------------------------------------------------------------------------------------

void RegisterStyleSheetClass(TClass AStyleSheetClass) {
  AddOnce(StyleSheetClasses(), AStyleSheetClass);
}

void UnregisterStyleSheetClass(TClass AStyleSheetClass) {
  auto& L = StyleSheetClasses();
  L.erase(std::remove(L.begin(), L.end(), AStyleSheetClass), L.end());
}

// Returns a copy, so a caller can register or unregister classes while going through it.
std::vector<TClass> GetRegisteredStyleSheetClasses() {
  return StyleSheetClasses();
}
