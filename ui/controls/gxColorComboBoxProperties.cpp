// The colour combo box's items, collections and properties: the list of MRU, custom and predefined
// colours, the translation between edit value, colour and text, and the MRU rules.
#include <algorithm>

#include "platform/runtime/SysUtils.h"
#include "platform/runtime/Variants.h"
#include "ui/controls/gxColorComboBox.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"

// ---------------------------------------------------------------------------------------------------
// Items

void TgxColorComboBoxItem::PublishProperties(TPropertyTable& T) {
  using C = TgxColorComboBoxItem;
  // The custom flag is not published, so an item read from a stream keeps the true that Create
  // gave it.
  T.Int(u"Color", &C::Color, &C::SetColor);
  T.Str(u"Description", &C::Description, &C::SetDescription).Default(String());
  T.Int(u"Tag", &C::Tag, &C::SetTag).Default(0);
}

void TgxColorComboBoxItem::Create(TCollection* Collection) {
  FIsCustomColor = true;
  Inherited::Create(Collection);
}

// Writes the fields directly and reports once at the end instead of once per property. The custom
// flag is copied too, so a copied list still tells table rows from custom rows.
void TgxColorComboBoxItem::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TgxColorComboBoxItem*>(Source)) {
    FColor = ASource->FColor;
    FDescription = ASource->FDescription;
    FIsCustomColor = ASource->FIsCustomColor;
    FTag = ASource->FTag;
    Changed(false);
  } else
    Inherited::Assign(Source);
}

void TgxColorComboBoxItem::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed(false);
}

void TgxColorComboBoxItem::SetDescription(const String& Value) {
  if (FDescription == Value) return;
  FDescription = Value;
  Changed(false);
}

void TgxColorComboBoxItems::Create(TPersistent* AOwner, TClass ItemClass) {
  Inherited::Create(AOwner, ItemClass);
}

TgxColorComboBoxItem* TgxColorComboBoxItems::FindColorItem(TColor AColor) {
  const Integer AIndex = GetIndexByColor(AColor);
  return AIndex < 0 ? nullptr : Items(AIndex);
}

Integer TgxColorComboBoxItems::GetIndexByColor(TColor AColor) {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Color() == AColor) return I;
  return -1;
}

TColor TgxColorComboBoxItems::GetColorByIndex(Integer AIndex, TColor ADefault) {
  return AIndex >= 0 && AIndex < Count() ? Items(AIndex)->Color() : ADefault;
}

// Returns null for a colour that is already present. A negative index appends, and one beyond the
// end is clamped: with 5 items, index 9 becomes 5.
TgxColorComboBoxItem* TgxColorComboBoxItems::InsertColor(Integer AIndex, TColor AColor,
                                                         const String& ADescription) {
  if (FindColorItem(AColor)) return nullptr;
  // Joins the insertion and both property changes into one notification, so listeners do not meet
  // the item while it still has its initial black.
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  auto* AItem = static_cast<TgxColorComboBoxItem*>(AIndex < 0 ? Add() : Insert(std::min(AIndex, Count())));
  AItem->SetColor(AColor);
  AItem->SetDescription(ADescription);
  return AItem;
}

TgxColorComboBoxItem* TgxColorComboBoxItems::AddColor(TColor AColor, const String& ADescription) {
  return InsertColor(-1, AColor, ADescription);
}

void TgxColorComboBoxItems::ClearWhere(bool ACustom) {
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  // Runs from the end because each deletion shifts the later items down by one.
  for (Integer I = Count() - 1; I >= 0; --I)
    if (Items(I)->IsCustomColor() == ACustom) Delete(I);
}

void TgxColorComboBoxItems::ClearCustom() {
  ClearWhere(true);
}

void TgxColorComboBoxItems::ClearNonCustom() {
  ClearWhere(false);
}

// Moves by copying into a newly inserted item and deleting the old one. Pointers to the old item
// are invalid afterwards.
void TgxColorComboBoxItems::Move(Integer AFrom, Integer ATo) {
  if (AFrom == ATo) return;
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  TCollectionItem* AItem = Insert(ATo);
  // An insertion at or before the old place pushes the old item down by one. For Move(3, 0) the
  // new item sits at 0 and the source is now at 4, so entry 4 is copied and deleted.
  const Integer AOld = AFrom >= ATo ? AFrom + 1 : AFrom;
  AItem->Assign(Items(AOld));
  Delete(AOld);
}

// Stands in for EndUpdate after a BeginUpdate. The caller then has to see to the lookup strings
// itself, as PrepareColorList does.
void TgxColorComboBoxItems::CancelUpdate() {
  FUpdateLocked = true;
  auto Unlock = Finally([this] { FUpdateLocked = false; });
  EndUpdate();
}

void TgxColorComboBoxItems::Update(TCollectionItem* AItem) {
  if (FUpdateLocked) return;
  if (OnUpdate) OnUpdate(AItem);
  // A collection with another kind of owner only runs OnUpdate. The strings are refreshed before
  // Changed, so code reacting to the change finds rows that match the list.
  if (auto* AProperties = dynamic_cast<TgxCustomColorComboBoxProperties*>(Owner())) {
    AProperties->SynchronizeLookupItems();
    AProperties->Changed();
  }
}

// ---------------------------------------------------------------------------------------------------
// Properties

void TgxCustomColorComboBoxProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FDefaultDescription = gxGetResourceString(&gxSColorComboBoxDefaultDescription);
  FCustomColors =
      New<TgxColorComboBoxItems>(static_cast<TPersistent*>(this), TgxColorComboBoxItem::StaticClass());
  FCustomColors->OnUpdate = [this](TCollectionItem* AItem) { CustomColorsChanged(AItem); };
  FItems = New<TgxColorComboBoxItems>(static_cast<TPersistent*>(this), TgxColorComboBoxItem::StaticClass());
  FMRUColors =
      New<TgxColorComboBoxItems>(static_cast<TPersistent*>(this), TgxColorComboBoxItem::StaticClass());
  LockUpdate(true);
  auto Unlock = Finally([this] { LockUpdate(false); });
  FDropDownListStyle = lsFixedList;
  // This is the button at index 1 that SetAllowSelectColor shows and hides. It starts hidden to
  // match FAllowSelectColor, which starts false.
  TgxEditButton* AButton = Buttons()->Add();
  AButton->SetKind(bkEllipsis);
  AButton->SetDefault(false);
  AButton->SetVisible(false);
  SetGlyphButtonIndex(1);
  PrepareColorList(FPrepareList, false, false);
}

void TgxCustomColorComboBoxProperties::Destroy() {
  // Once this list is null, SynchronizeLookupItems returns at once and so does not read a list
  // that has been freed.
  FreeAndNil(FMRUColors);
  FreeAndNil(FItems);
  FreeAndNil(FCustomColors);
  Inherited::Destroy();
}

bool TgxCustomColorComboBoxProperties::IsDefaultDescriptionStored() const {
  return FDefaultDescription != gxGetResourceString(&gxSColorComboBoxDefaultDescription);
}

Integer TgxCustomColorComboBoxProperties::GetActualColorBoxWidth() const {
  return gxGetValueCurrentDPI(FColorBoxWidth);
}

TgxEditSupportedOperations TgxCustomColorComboBoxProperties::GetSupportedOperations() {
  TgxEditSupportedOperations AResult;
  for (TgxEditSupportedOperation AOperation :
       {esoEditing, esoFiltering, esoHorzAlignment, esoSorting, esoSortingByDisplayText})
    AResult.Include(AOperation);
  if (Buttons()->Count() > 0) AResult.Include(esoHotTrack);
  if (FShowDescriptions) AResult.Include(esoIncSearch);
  return AResult;
}

// --- the list

TgxColorComboBoxItem* TgxCustomColorComboBoxProperties::ColorItemByIndex(Integer AIndex) const {
  if (AIndex < 0) return nullptr;
  if (AIndex < FMRUColors->Count()) return FMRUColors->Items(AIndex);
  // Past the recent colours the index carries on in FItems: with 3 recent colours, index 5 is
  // entry 2 of FItems.
  AIndex -= FMRUColors->Count();
  return AIndex < FItems->Count() ? FItems->Items(AIndex) : nullptr;
}

TColor TgxCustomColorComboBoxProperties::GetColorByIndex(Integer AIndex) const {
  TgxColorComboBoxItem* AItem = ColorItemByIndex(AIndex);
  return AItem ? AItem->Color() : FDefaultColor;
}

Integer TgxCustomColorComboBoxProperties::GetIndexByColor(TColor AColor) const {
  // The recent list is searched first, so a colour held in both lists yields its upper row. With 3
  // recent colours, a colour found only at entry 4 of FItems gives 7.
  const Integer AMRUIndex = FMRUColors->GetIndexByColor(AColor);
  if (AMRUIndex >= 0) return AMRUIndex;
  const Integer AIndex = FItems->GetIndexByColor(AColor);
  return AIndex < 0 ? -1 : AIndex + FMRUColors->Count();
}

// The event comes last and receives the finished name, which it can replace or keep. The
// const_cast is needed because the event takes a non-const sender while the display methods are
// const.
String TgxCustomColorComboBoxProperties::ConvertedName(TColor AColor, const String& ADescription) const {
  String AText =
      TgxColorComboBoxHelper::GetColorName(AColor, ADescription, FNamingConvention, FColorValueFormat);
  if (OnNamingConvention)
    OnNamingConvention(const_cast<TgxCustomColorComboBoxProperties*>(this), AColor, AText);
  return AText;
}

String TgxCustomColorComboBoxProperties::GetDescriptionByIndex(Integer AIndex) const {
  // Only -1 means "no colour" and gives the default description. Another index without a row gives
  // the name of the default colour instead.
  if (AIndex == -1) return FDefaultDescription;
  TgxColorComboBoxItem* AItem = ColorItemByIndex(AIndex);
  return AItem ? ConvertedName(AItem->Color(), AItem->Description()) : ConvertedName(FDefaultColor, String());
}

// Compares the shown texts without regard to case and takes the first match, leaving AColor
// untouched if there is none. Each name is built anew, event included, so a failed search costs a
// pass over the whole list.
bool TgxCustomColorComboBoxProperties::GetColorByDescription(const String& AText, TColor& AColor) const {
  for (Integer I = 0; I < ListCount(); ++I)
    if (SameText(GetDescriptionByIndex(I), AText)) {
      AColor = GetColorByIndex(I);
      return true;
    }
  return false;
}

bool TgxCustomColorComboBoxProperties::StrToColor(const String& AText, TColor& AColor) const {
  // Blank text is turned away first, so it cannot match a row whose shown text is empty.
  if (Trim(AText).empty()) return false;
  // Row names are tried before general parsing, so a description that could also be read as a
  // colour gives its row's colour.
  return GetColorByDescription(AText, AColor) || gxStrToColor(AText, AColor);
}

Integer TgxCustomColorComboBoxProperties::IndexByValue(const Variant& AValue) const {
  if (VarIsNull(AValue) || VarIsEmpty(AValue)) return -1;
  TColor AColor;
  if (!StrToColor(VarToStr(AValue), AColor)) return -1;
  return GetIndexByColor(AColor);
}

TColor TgxCustomColorComboBoxProperties::EditValueToColorValue(const Variant& AValue) const {
  TColor AColor;
  // The result does not tell an empty or unreadable value from the default colour; use StrToColor
  // where that matters.
  if (VarIsNull(AValue) || VarIsEmpty(AValue) || !StrToColor(VarToStr(AValue), AColor)) return FDefaultColor;
  return AColor;
}

void TgxCustomColorComboBoxProperties::TranslateValues(const Variant& AValue, TColor& AColor, String& AText,
                                                       bool AForDisplayText) const {
  const Integer AIndex = IndexByValue(AValue);
  const bool AIsEmpty = VarIsNull(AValue) || VarIsEmpty(AValue);
  // A listed value takes its row's text, except as display text with descriptions off. An unlisted
  // value enters here only in gxccsComboList, where index -1 yields the default description and
  // colour.
  if (!AIsEmpty && ((AIndex != -1 && (!AForDisplayText || FShowDescriptions)) ||
                    (AIndex == -1 && FColorComboStyle == gxccsComboList))) {
    AText = GetDescriptionByIndex(AIndex);
    AColor = GetColorByIndex(AIndex);
    return;
  }
  // Reached by an unlisted colour in gxccsComboEdit and by a listed one whose description is not
  // to be shown. The empty description makes the name depend on the colour alone.
  if (!AIsEmpty && StrToColor(VarToStr(AValue), AColor)) {
    AText = ConvertedName(AColor, String());
    return;
  }
  AColor = FDefaultColor;
  AText = FDefaultDescription;
}

void TgxCustomColorComboBoxProperties::GetColorComboBoxDisplayValue(const Variant& AValue, TColor& AColor,
                                                                    String& AText, bool& AIsValue,
                                                                    Integer AIndex) const {
  if (AIndex == -2) AIndex = IndexByValue(AValue);
  AIsValue = !VarIsNull(AValue) && !VarIsEmpty(AValue);
  AText = GetDescriptionByIndex(AIndex);
  // An empty value with a row happens only when the caller passed that row: the row itself is to
  // be shown, so it counts as a value.
  if (!AIsValue && AIndex != -1) {
    AColor = GetColorByIndex(AIndex);
    AIsValue = true;
  } else if (AIndex == -1 && AIsValue && FColorComboStyle == gxccsComboList)
    AColor = FDefaultColor;
  else if (AIndex == -1)
    TranslateValues(AValue, AColor, AText, false);
  else
    AColor = EditValueToColorValue(AValue);
}

bool TgxCustomColorComboBoxProperties::CompareDisplayValues(const Variant& AEditValue1,
                                                            const Variant& AEditValue2) {
  TColor AColor1 = clNone, AColor2 = clNone;
  String AText1, AText2;
  bool AIsValue1 = false, AIsValue2 = false;
  GetColorComboBoxDisplayValue(AEditValue1, AColor1, AText1, AIsValue1);
  GetColorComboBoxDisplayValue(AEditValue2, AColor2, AText2, AIsValue2);
  const bool ABox1 = ShowColorBox(AIsValue1), ABox2 = ShowColorBox(AIsValue2);
  // Values are equal when they look equal: colours count only if a box is shown, and texts only if
  // descriptions are. Under gxdcText, two empty values match without their colours being compared.
  return ABox1 == ABox2 && (!ABox1 || AColor1 == AColor2) && (!FShowDescriptions || AText1 == AText2);
}

String TgxCustomColorComboBoxProperties::GetDisplayText(const Variant& AEditValue, bool, bool) {
  TColor AColor;
  String AText;
  // Passing true drops a listed colour's description when ShowDescriptions is off;
  // PrepareDisplayValue passes false and keeps it.
  TranslateValues(AEditValue, AColor, AText, true);
  return AText;
}

void TgxCustomColorComboBoxProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                           bool) {
  TColor AColor;
  String AText;
  TranslateValues(AEditValue, AColor, AText, false);
  DisplayValue = Variant(AText);
}

// --- building the list

void TgxCustomColorComboBoxProperties::PrepareColorList(TgxColorPrepareList AList, bool AKeepCustom,
                                                        bool AKeepMRU) {
  BeginUpdate();
  {
    auto End = Finally([this] { EndUpdate(); });
    // Kept custom colours go in first, so the table leaves their colours out.
    FItems->Clear();
    if (AKeepCustom) SynchronizeCustomColors();
    if (!AKeepMRU) FMRUColors->Clear();
    Integer ACount = 0;
    const TgxColorTableEntry* ATable = gxColorComboBoxTable(AList, ACount);
    FItems->BeginUpdate();
    {
      // Without the mute, ending this update would refresh the strings from a list whose custom
      // rows are not settled yet; the call further down does it once.
      auto Mute = Finally([this] { FItems->CancelUpdate(); });
      // AddColor returns null for a colour already present, so a kept custom colour or an earlier
      // table entry wins. The flag must be cleared, or the SynchronizeCustomColors below would
      // delete the row again.
      for (Integer I = 0; I < ACount; ++I)
        if (TgxColorComboBoxItem* AItem = FItems->AddColor(ATable[I].Color, ATable[I].Name))
          AItem->SetIsCustomColor(false);
    }
    // When AKeepCustom is true the custom colours are already back in FItems, so recent entries
    // for them survive this check.
    if (AKeepMRU) ValidateMRUColors();
    // When AKeepCustom is false this is the first insertion of the custom colours, and one that
    // equals a table colour is skipped in favour of the table row.
    SynchronizeCustomColors();
    SynchronizeLookupItems();
  }
  if (OnLoadColorList) OnLoadColorList(this);
}

void TgxCustomColorComboBoxProperties::ValidateMRUColors() {
  for (Integer I = FMRUColors->Count() - 1; I >= 0; --I)
    if (FItems->GetIndexByColor(FMRUColors->Items(I)->Color()) < 0) FMRUColors->Delete(I);
}

void TgxCustomColorComboBoxProperties::SynchronizeCustomColors() {
  if (FSynchronizing) return;
  FSynchronizing = true;
  auto Done = Finally([this] { FSynchronizing = false; });
  FItems->BeginUpdate();
  auto Mute = Finally([this] { FItems->CancelUpdate(); });
  FItems->ClearCustom();
  // Going backwards while inserting at 0 keeps the order: A, B, C go in as C, B, A and end up as
  // A, B, C. If a colour occurs twice, the later entry is the one used.
  for (Integer I = FCustomColors->Count() - 1; I >= 0; --I) {
    TgxColorComboBoxItem* ACustom = FCustomColors->Items(I);
    if (TgxColorComboBoxItem* AItem = FItems->InsertColor(0, ACustom->Color(), ACustom->Description()))
      AItem->SetTag(ACustom->Tag());
  }
}

void TgxCustomColorComboBoxProperties::SynchronizeLookupItems() {
  // Either list can be null while Create is still making them or Destroy is freeing them.
  if (!FItems || !FMRUColors) return;
  TStringList* AStrings = LookupItems();
  // The strings are rewritten only if the count or a text differs, so repeated calls after one
  // change do no extra rewriting.
  bool ASame = AStrings->Count() == ListCount();
  for (Integer I = 0; ASame && I < ListCount(); ++I)
    ASame = AStrings->Strings(I) == GetDescriptionByIndex(I);
  if (ASame) return;
  AStrings->BeginUpdate();
  auto End = Finally([AStrings] { AStrings->EndUpdate(); });
  AStrings->Clear();
  for (Integer I = 0; I < ListCount(); ++I)
    AStrings->Add(GetDescriptionByIndex(I));
}

void TgxCustomColorComboBoxProperties::CustomColorsChanged(TCollectionItem*) {
  SynchronizeCustomColors();
  SynchronizeLookupItems();
}

void TgxCustomColorComboBoxProperties::SetPrepareList(TgxColorPrepareList Value) {
  if (FPrepareList == Value) return;
  FPrepareList = Value;
  PrepareColorList(Value, true, true);
}

void TgxCustomColorComboBoxProperties::SetAllowSelectColor(bool Value) {
  if (FAllowSelectColor == Value) return;
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  FAllowSelectColor = Value;
  if (Buttons()->Count() > 1) Buttons()->Items(1)->SetVisible(Value);
  SetGlyphButtonIndex(Value ? 1 : 0);
  // lsEditList goes together with colour selection, so switching selection off falls back to
  // lsFixedList. The field is already set by now, which stops the two setters from calling each
  // other endlessly.
  if (!Value && FDropDownListStyle == lsEditList) SetDropDownListStyle(lsFixedList);
}

void TgxCustomColorComboBoxProperties::SetDropDownListStyle(TgxEditDropDownListStyle Value) {
  Inherited::SetDropDownListStyle(Value);
  if (Value == lsEditList) SetAllowSelectColor(true);
}

// --- MRU

TgxMRUColorAction TgxCustomColorComboBoxProperties::AddMRUColor(TColor AColor) {
  if (FMaxMRUColors == 0) return mcaNone;
  TgxMRUColorAction AResult = mcaNone;
  BeginUpdate();
  {
    auto End = Finally([this] { EndUpdate(false); });
    // Index 0 matches neither branch below: the colour is already on top and the result stays
    // mcaNone.
    const Integer AMRUIndex = FMRUColors->GetIndexByColor(AColor);
    if (AMRUIndex > 0) {
      FMRUColors->Move(AMRUIndex, 0);
      if (OnAddedMRUColor) OnAddedMRUColor(this);
      AResult = mcaMoved;
    } else if (AMRUIndex < 0) {
      // A colour without a row in FItems is not added. The description is copied so that both rows
      // get the same text.
      if (TgxColorComboBoxItem* AItem = FItems->FindColorItem(AColor)) {
        FMRUColors->InsertColor(0, AColor, AItem->Description());
        // Trimming comes before OnAddedMRUColor, so a full list reports the deletion first. With a
        // maximum of 10, the eleventh entry, index 10, is dropped.
        DeleteOverMRUColors();
        if (OnAddedMRUColor) OnAddedMRUColor(this);
        AResult = mcaAdded;
      }
    }
  }
  if (AResult != mcaNone) {
    SynchronizeLookupItems();
    Changed();
  }
  return AResult;
}

TgxMRUColorAction TgxCustomColorComboBoxProperties::DelMRUColor(TColor AColor) {
  const Integer AMRUIndex = FMRUColors->GetIndexByColor(AColor);
  if (AMRUIndex < 0 || FItems->GetIndexByColor(AColor) < 0) return mcaNone;
  FMRUColors->Delete(AMRUIndex);
  if (OnDeletedMRUColor) OnDeletedMRUColor(this);
  SynchronizeLookupItems();
  return mcaDeleted;
}

void TgxCustomColorComboBoxProperties::DeleteOverMRUColors() {
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  // Drops the oldest entries from the end: with 8 entries and a maximum of 5, indexes 7, 6 and 5
  // go, with one event each.
  for (Integer I = FMRUColors->Count() - 1; I >= FMaxMRUColors; --I) {
    FMRUColors->Delete(I);
    if (OnDeletedMRUColor) OnDeletedMRUColor(this);
  }
}

void TgxCustomColorComboBoxProperties::ClearMRUColors() {
  FMRUColors->Clear();
  SynchronizeLookupItems();
  Changed();
}

void TgxCustomColorComboBoxProperties::SetMaxMRUColors(Byte Value) {
  if (FMaxMRUColors == Value) return;
  FMaxMRUColors = Value;
  DeleteOverMRUColors();
  Changed();
}

void TgxCustomColorComboBoxProperties::DoGetDefaultColor(TColor& AColor) {
  if (OnGetDefaultColor) OnGetDefaultColor(this, AColor);
}

void TgxCustomColorComboBoxProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  auto* ASource = dynamic_cast<TgxCustomColorComboBoxProperties*>(AProperties);
  if (!ASource) return;
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  FColorBoxWidth = ASource->FColorBoxWidth;
  FColorBoxAlign = ASource->FColorBoxAlign;
  FColorBoxFrameColor = ASource->FColorBoxFrameColor;
  FColorDialogType = ASource->FColorDialogType;
  FColorDialogShowFull = ASource->FColorDialogShowFull;
  FDefaultColor = ASource->FDefaultColor;
  FDefaultDescription = ASource->FDefaultDescription;
  FDefaultColorStyle = ASource->FDefaultColorStyle;
  // Comes before SetAllowSelectColor because lsEditList switches selection on as a side effect;
  // the later call then applies the source's own setting.
  SetDropDownListStyle(ASource->DropDownListStyle());
  FShowDescriptions = ASource->FShowDescriptions;
  SetAllowSelectColor(ASource->FAllowSelectColor);
  FColorComboStyle = ASource->FColorComboStyle;
  FMaxMRUColors = ASource->FMaxMRUColors;
  FNamingConvention = ASource->FNamingConvention;
  // Written directly instead of through SetPrepareList, since the finished rows are copied below
  // and need no rebuild.
  FPrepareList = ASource->FPrepareList;
  FColorValueFormat = ASource->FColorValueFormat;
  OnAddedMRUColor = ASource->OnAddedMRUColor;
  OnDeletedMRUColor = ASource->OnDeletedMRUColor;
  OnGetDefaultColor = ASource->OnGetDefaultColor;
  OnNamingConvention = ASource->OnNamingConvention;
  OnSelectCustomColor = ASource->OnSelectCustomColor;
  // Keeps the copied custom colours from rebuilding FItems, which is about to be replaced as a
  // whole.
  FSynchronizing = true;
  {
    auto Done = Finally([this] { FSynchronizing = false; });
    FCustomColors->Assign(ASource->FCustomColors);
  }
  FItems->Assign(ASource->FItems);
  FMRUColors->Assign(ASource->FMRUColors);
  // Has to come after the convention, value format, naming handler and both lists are in place,
  // because the row texts depend on all of them.
  SynchronizeLookupItems();
  Changed();
}
