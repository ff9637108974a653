/*
 * Implements the style objects of the navigation bar and the chain by which a change in one of
 * them reaches the bar. A setter stores its value, marks it as assigned and calls Changed; from
 * there a default style reports to its owning list, which lets the view refill the untouched
 * styles, while a repository item passes the change to its registered handlers. Custom style sets
 * hold references to such items and listen to them. The style options own the default styles, one
 * custom set and the repository, and merge their changes into one OnChange. The set of assigned
 * values is the shared state that decides both what is filed and what the view may overwrite, so
 * it has to be right before Changed runs.
 */
#include "ui/navbar/kxNavBarStyles.h"

#include "platform/runtime/Filer.h"
#include "platform/runtime/TypInfo.h"
#include "ui/navbar/kxNavBar.h"

namespace {

// Listed in the order of TkxBarStyleAssignedValue, so savFont stands at position 4 in both. A
// value added to the enum needs its name at the same place here.
const char16_t* const kAssignedValueNames[] = {u"savAlphaBlending", u"savAlphaBlending2", u"savBackColor",
                                               u"savBackColor2",    u"savFont",           u"savGradientMode",
                                               u"savHAlignment",    u"savVAlignment",     u"savImage"};
const char16_t* const kGradientModeNames[] = {u"gmHorizontal", u"gmVertical", u"gmForwardDiagonal",
                                              u"gmBackwardDiagonal"};
const char16_t* const kHAlignmentNames[] = {u"haLeft", u"haCenter", u"haRight"};
const char16_t* const kVAlignmentNames[] = {u"vaTop", u"vaCenter", u"vaBottom"};

} // namespace

const char16_t* const kxNavBarDefaultStyleNames[kxNavBarDefaultStyleCount] = {u"Background",
                                                                              u"Button",
                                                                              u"ButtonPressed",
                                                                              u"ButtonHotTracked",
                                                                              u"GroupBackground",
                                                                              u"GroupControl",
                                                                              u"GroupHeader",
                                                                              u"GroupHeaderActive",
                                                                              u"GroupHeaderActiveHotTracked",
                                                                              u"GroupHeaderActivePressed",
                                                                              u"GroupHeaderHotTracked",
                                                                              u"GroupHeaderPressed",
                                                                              u"Hint",
                                                                              u"Item",
                                                                              u"ItemDisabled",
                                                                              u"ItemHotTracked",
                                                                              u"ItemPressed",
                                                                              u"DropTargetGroup",
                                                                              u"DropTargetLink",
                                                                              u"NavigationPaneHeader",
                                                                              u"ChildGroupCaption",
                                                                              u"ChildGroupCaptionHotTracked",
                                                                              u"ChildGroupCaptionPressed"};

// ---------------------------------------------------------------------------------------------------
// Base style

void TkxNavBarBaseStyle::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FFont = New<TFont>();
  // Font() and Image() hand out the owned objects themselves, so callers can edit them without a
  // setter of this class. These handlers are how such edits get marked as assigned and reported.
  FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
  FImage = New<TPicture>();
  FImage->SetOnChange([this](TObject* Sender) { ImageChanged(Sender); });
}

void TkxNavBarBaseStyle::Destroy() {
  FreeAndNil(FImage);
  FreeAndNil(FFont);
  Inherited::Destroy();
}

void TkxNavBarBaseStyle::Assign(TPersistent* Source) {
  auto* AStyle = dynamic_cast<TkxNavBarBaseStyle*>(Source);
  if (!AStyle) {
    Inherited::Assign(Source);
    return;
  }
  // The plain values are copied straight into the fields, which avoids a mark and a notice for
  // each one.
  FAlphaBlending = AStyle->AlphaBlending();
  FAlphaBlending2 = AStyle->AlphaBlending2();
  FBackColor = AStyle->BackColor();
  FBackColor2 = AStyle->BackColor2();
  FGradientMode = AStyle->GradientMode();
  FHAlignment = AStyle->HAlignment();
  FVAlignment = AStyle->VAlignment();
  FFont->Assign(AStyle->Font());
  FImage->Assign(AStyle->Image());
  // Copied after the font and the picture, whose change handlers may have marked savFont and
  // savImage here. If the source has only savBackColor assigned, this line brings the set back to
  // exactly that. The single Changed below then reports the whole copy.
  FAssignedValues = AStyle->AssignedValues();
  Changed(doRecalc);
}

void TkxNavBarBaseStyle::ResetValues() {
  FAlphaBlending = 255;
  FAlphaBlending2 = 255;
  FBackColor = 0xFFFFFF;
  FBackColor2 = 0xFFFFFF;
  FGradientMode = gmHorizontal;
  FHAlignment = haLeft;
  FVAlignment = TkxBarStyleVAlignment::vaCenter;
  // A temporary font serves as the source of the default font settings; Assign copies them, so it
  // can be freed at once.
  TFont* ADefaultFont = New<TFont>();
  FFont->Assign(ADefaultFont);
  ADefaultFont->Free();
  FImage->SetGraphic(nullptr);
  // Has to come last, since replacing the font and the picture may have marked them as assigned.
  // It also reports the change. In a default style the empty set turns DefaultValues on again, so
  // a list that is not updating refills the style from the view's procedure, if there is one, and
  // the values above give way to the view's.
  SetAssignedValues(TkxBarStyleAssignedValues());
}

void TkxNavBarBaseStyle::Assigned(TkxBarStyleAssignedValue AValue) {
  // A descendant that returns false from CanAssignValue still stores the value and reports the
  // change, but the value is not marked and so not filed.
  if (CanAssignValue()) FAssignedValues.Include(AValue);
}

void TkxNavBarBaseStyle::Changed(TkxNavBarChangeType AType) {
  if (FOnChange) FOnChange(this, AType);
}

void TkxNavBarBaseStyle::FontChanged(TObject*) {
  Assigned(savFont);
  Changed(doRecalc);
}

void TkxNavBarBaseStyle::ImageChanged(TObject*) {
  Assigned(savImage);
  Changed(doRecalc);
}

void TkxNavBarBaseStyle::SetAlphaBlending(Byte Value) {
  if (FAlphaBlending == Value) return;
  FAlphaBlending = Value;
  // The mark must precede Changed, here and in the other setters. TkxNavBarDefaultStyle::Changed
  // derives DefaultValues from the set; with the order reversed, the first change to an untouched
  // style would still look like a default and the view's procedure could overwrite it at once.
  Assigned(savAlphaBlending);
  Changed(doRedraw);
}

void TkxNavBarBaseStyle::SetAlphaBlending2(Byte Value) {
  if (FAlphaBlending2 == Value) return;
  FAlphaBlending2 = Value;
  Assigned(savAlphaBlending2);
  Changed(doRedraw);
}

// Replaces the marks without touching the values: taking savBackColor out keeps the colour but
// stops it from being filed. There is no comparison with the old set, so Changed runs on every
// call.
void TkxNavBarBaseStyle::SetAssignedValues(const TkxBarStyleAssignedValues& Value) {
  FAssignedValues = Value;
  Changed(doRecalc);
}

void TkxNavBarBaseStyle::SetBackColor(TColor Value) {
  if (FBackColor == Value) return;
  FBackColor = Value;
  Assigned(savBackColor);
  Changed(doRedraw);
}

void TkxNavBarBaseStyle::SetBackColor2(TColor Value) {
  if (FBackColor2 == Value) return;
  FBackColor2 = Value;
  Assigned(savBackColor2);
  Changed(doRedraw);
}

void TkxNavBarBaseStyle::SetGradientMode(TkxBarStyleGradientMode Value) {
  if (FGradientMode == Value) return;
  FGradientMode = Value;
  Assigned(savGradientMode);
  Changed(doRedraw);
}

void TkxNavBarBaseStyle::SetHAlignment(TkxBarStyleHAlignment Value) {
  if (FHAlignment == Value) return;
  FHAlignment = Value;
  Assigned(savHAlignment);
  Changed(doRedraw);
}

// The picture's own change marks it assigned.
void TkxNavBarBaseStyle::SetImage(TPicture* Value) {
  FImage->Assign(Value);
  Changed(doRecalc);
}

void TkxNavBarBaseStyle::SetVAlignment(TkxBarStyleVAlignment Value) {
  if (FVAlignment == Value) return;
  FVAlignment = Value;
  Assigned(savVAlignment);
  Changed(doRedraw);
}

void TkxNavBarStyle::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarStyle;
  T.Set(u"AssignedValues", &C::AssignedValues, &C::SetAssignedValues, kAssignedValueNames);
  T.Int(u"AlphaBlending", &C::AlphaBlending, &C::SetAlphaBlending).Stored(&C::IsAlphaBlendingStored);
  T.Int(u"AlphaBlending2", &C::AlphaBlending2, &C::SetAlphaBlending2).Stored(&C::IsAlphaBlending2Stored);
  T.Int(u"BackColor", &C::BackColor, &C::SetBackColor).Idents(ColorIdents()).Stored(&C::IsBackColorStored);
  T.Int(u"BackColor2", &C::BackColor2, &C::SetBackColor2)
      .Idents(ColorIdents())
      .Stored(&C::IsBackColor2Stored);
  // Font and Image are published through their getters alone. Whatever fills them works on the
  // owned objects, whose change handlers then mark them as assigned.
  T.Object(u"Font", &C::Font).Stored(&C::IsFontStored);
  T.Enum(u"GradientMode", &C::GradientMode, &C::SetGradientMode, kGradientModeNames)
      .Stored(&C::IsGradientModeStored);
  T.Enum(u"HAlignment", &C::HAlignment, &C::SetHAlignment, kHAlignmentNames).Stored(&C::IsHAlignmentStored);
  T.Object(u"Image", &C::Image).Stored(&C::IsImageStored);
  T.Enum(u"VAlignment", &C::VAlignment, &C::SetVAlignment, kVAlignmentNames).Stored(&C::IsVAlignmentStored);
}

// ---------------------------------------------------------------------------------------------------
// Default styles

void TkxNavBarDefaultStyle::PublishProperties(TPropertyTable& T) {
  // TkxNavBarStyle is a sibling and not a base of this class. Borrowing its table works because
  // the accessors named there are declared in TkxNavBarBaseStyle, which makes them members of the
  // common base. An accessor declared in TkxNavBarStyle itself would not fit this class.
  TkxNavBarStyle::PublishProperties(T);
}

void TkxNavBarDefaultStyle::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  // A new style counts as untouched, so the first AssignDefaultValues(true) fills it.
  FDefaultValues = true;
}

void TkxNavBarDefaultStyle::Changed(TkxNavBarChangeType AType) {
  Inherited::Changed(AType);
  // Must be set before the list is told, because the list calls AssignDefaultValues(true), which
  // reads it. Setting BackColor on an untouched style gives the set {savBackColor}, so the flag
  // becomes false and the refill skips this style. The style's own OnChange has already run by now
  // and still sees the former flag.
  FDefaultValues = AssignedValues().Empty();
  if (auto* AList = dynamic_cast<TkxNavBarDefaultStyles*>(Owner())) AList->OnStyleChange(this, AType);
}

void TkxNavBarDefaultStyle::AssignDefaultValues(bool AKeepChanges) {
  if (!FDefaultValuesProc || (AKeepChanges && !FDefaultValues)) return;
  FDefaultValuesProc(this);
  // The view's procedure may use the ordinary setters, which mark values as assigned and turn the
  // flag off through Changed. Both are put right here. ClearAssignedValues is used because
  // SetAssignedValues would call Changed again and start another round through the list.
  FDefaultValues = true;
  ClearAssignedValues();
}

void TkxNavBarDefaultStyles::PublishProperties(TPropertyTable& T) {
  // One property per style, named after it; a style is filed only once the user changed it.
  for (Integer I = 0; I < kxNavBarDefaultStyleCount; ++I) {
    TPropInfo& P = T.Object(kxNavBarDefaultStyleNames[I], &TkxNavBarDefaultStyles::Background);
    P.GetObj = [I](TObject* Obj) -> TObject* {
      return static_cast<TkxNavBarDefaultStyles*>(Obj)->DefaultStyles(I);
    };
    P.IsStored = [I](TObject* Obj) {
      return !static_cast<TkxNavBarDefaultStyles*>(Obj)->DefaultStyles(I)->DefaultValues();
    };
  }
}

void TkxNavBarDefaultStyles::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  CreateDefaultStyleList();
}

void TkxNavBarDefaultStyles::Destroy() {
  DestroyDefaultStyleList();
  Inherited::Destroy();
}

void TkxNavBarDefaultStyles::CreateDefaultStyleList() {
  // A style's position in the list is its index. Passing this as the owner is what lets
  // TkxNavBarDefaultStyle::Changed find the list.
  for (Integer I = 0; I < kxNavBarDefaultStyleCount; ++I)
    FDefaultStylesList.push_back(New<TkxNavBarDefaultStyle>(this));
}

void TkxNavBarDefaultStyles::DestroyDefaultStyleList() {
  // The list is emptied before the first style is freed, so a change reported during the freeing
  // meets an empty list and no dangling pointers.
  for (TkxNavBarDefaultStyle* AStyle : std::exchange(FDefaultStylesList, {}))
    AStyle->Free();
}

void TkxNavBarDefaultStyles::Assign(TPersistent* Source) {
  auto* AStyles = dynamic_cast<TkxNavBarDefaultStyles*>(Source);
  if (!AStyles) {
    Inherited::Assign(Source);
    return;
  }
  const Integer ACount = std::min(DefaultStyleCount(), AStyles->DefaultStyleCount());
  // Only the styles both lists have are copied; surplus ones here keep their values. No update is
  // open, so each copy reports on its own. A source style with nothing assigned leaves its copy
  // untouched as well, and it is then refilled by this list's own procedure where one is set.
  for (Integer I = 0; I < ACount; ++I)
    DefaultStyles(I)->Assign(AStyles->DefaultStyles(I));
}

TkxNavBarDefaultStyle* TkxNavBarDefaultStyles::DefaultStyles(Integer AIndex) const {
  // An index out of range throws std::out_of_range. That includes -1, which the cast turns into a
  // huge unsigned number.
  return FDefaultStylesList.at(static_cast<std::size_t>(AIndex));
}

void TkxNavBarDefaultStyles::AssignDefaultValues(bool AKeepChanges) {
  // While the count is above zero, OnStyleChange returns at once. Otherwise each setter used by a
  // view's procedure would come back there and start this loop again. EndUpdate only lowers the
  // count, so OnChange does not fire for the refill and a caller that needs a repaint must see to
  // it.
  BeginUpdate();
  for (TkxNavBarDefaultStyle* AStyle : FDefaultStylesList)
    AStyle->AssignDefaultValues(AKeepChanges);
  EndUpdate();
}

void TkxNavBarDefaultStyles::OnStyleChange(TkxNavBarBaseStyle* AStyle, TkxNavBarChangeType AType) {
  // Changes made during an update are dropped, not queued.
  if (FUpdateCount > 0) return;
  // The untouched styles are refilled first, so the OnChange listener sees all styles in their
  // final state. This lets one style's change flow into defaults that the view derives from it.
  AssignDefaultValues(true);
  if (FOnChange) FOnChange(AStyle, AType);
}

// ---------------------------------------------------------------------------------------------------
// Style items and their repository

void TkxNavBarStyleItem::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarStyleItem;
  T.Object(u"Style", &C::Style);
}

void TkxNavBarStyleItem::Create(TComponent* AOwner) {
  // The handlers and the style exist before the inherited Create, so anything it sets off can
  // already use them. The collection comes first because the style's change handler calls it.
  FChangeStyleHandlers = New<TgxEventHandlerCollection>();
  FStyle = New<TkxNavBarStyle>(this);
  FStyle->SetOnChange([this](TkxNavBarBaseStyle*, TkxNavBarChangeType AType) {
    // The handlers receive the address of a parameter, valid only during the call; one that needs
    // the change type later has to copy it.
    FChangeStyleHandlers->CallEvents(this, &AType);
  });
  Inherited::Create(AOwner);
}

void TkxNavBarStyleItem::Destroy() {
  // The inherited part goes first, while the style and the handler collection still exist for
  // anyone who lets go of the item during it. The style then goes before the collection that its
  // change handler uses.
  Inherited::Destroy();
  FreeAndNil(FStyle);
  FreeAndNil(FChangeStyleHandlers);
}

void TkxNavBarStyleItem::Assign(TPersistent* Source) {
  if (auto* AItem = dynamic_cast<TkxNavBarStyleItem*>(Source))
    FStyle->Assign(AItem->Style());
  else
    Inherited::Assign(Source);
}

void TkxNavBarStyleItem::RegisterChanges(const TgxEventHandler& AHandler) {
  FChangeStyleHandlers->Add(AHandler);
}

void TkxNavBarStyleItem::UnRegisterChanges(const TgxEventHandler& AHandler) {
  FChangeStyleHandlers->Remove(AHandler);
}

TgxComponentCollection* TkxNavBarStyleItem::GetCollectionFromParent(TComponent* AParent) {
  auto* ANavBar = dynamic_cast<TkxCustomNavBar*>(AParent);
  // A parent that is not a navigation bar yields no collection.
  return ANavBar ? ANavBar->OptionsStyle()->CustomStyleRepository() : nullptr;
}

void TkxNavBarStyleItem::ReadState(TReader* Reader) {
  // The parent is set before the inherited read, so the item already has its place when its stored
  // properties arrive.
  SetParentComponent(Reader->Parent());
  Inherited::ReadState(Reader);
}

void TkxNavBarStyleRepository::SetItemName(TgxComponentCollectionItem* AItem) {
  auto* ANavBar = dynamic_cast<TkxCustomNavBar*>(ParentComponent());
  // For a bar named NavBar1 the helper is asked for a unique name based on NavBar1StyleItem.
  // Without a bar or a helper the inherited naming applies.
  if (ANavBar && ANavBar->DesignHelper())
    AItem->SetName(ANavBar->DesignHelper()->UniqueName(ANavBar->Name() + u"StyleItem"));
  else
    Inherited::SetItemName(AItem);
}

// ---------------------------------------------------------------------------------------------------
// Custom styles

void TkxNavBarBaseCustomStyles::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  // The number of slots comes from the concrete class, 8, 11 or 4, and stays fixed afterwards.
  // This works because Create is an ordinary virtual method; a call to GetStyleCount in the base
  // constructor could not reach the override.
  FStyles.assign(static_cast<std::size_t>(GetStyleCount()), nullptr);
}

void TkxNavBarBaseCustomStyles::Destroy() {
  for (Integer I = 0; I < static_cast<Integer>(FStyles.size()); ++I)
    SetStyles(I, nullptr);
  Inherited::Destroy();
}

void TkxNavBarBaseCustomStyles::Assign(TPersistent* Source) {
  auto* AStyles = dynamic_cast<TkxNavBarBaseCustomStyles*>(Source);
  if (!AStyles) {
    Inherited::Assign(Source);
    return;
  }
  // Copies references, not styles: afterwards both sets point to the same items. Slots the source
  // lacks are emptied, so an 11-slot set assigned from a 4-slot one takes slots 0 to 3 and clears
  // 4 to 10.
  for (Integer I = 0; I < static_cast<Integer>(FStyles.size()); ++I)
    SetStyles(I, I < static_cast<Integer>(AStyles->FStyles.size()) ? AStyles->Styles(I) : nullptr);
}

TkxNavBarStyleItem* TkxNavBarBaseCustomStyles::Styles(Integer AIndex) const {
  return FStyles.at(static_cast<std::size_t>(AIndex));
}

void TkxNavBarBaseCustomStyles::SetStyles(Integer AIndex, TkxNavBarStyleItem* Value) {
  TkxNavBarStyleItem*& ASlot = FStyles.at(static_cast<std::size_t>(AIndex));
  if (ASlot == Value) return;
  // The old item is released while the slot still holds it, and the new one is registered once it
  // is in place, since both helpers read the slot. Say slots 0 and 1 hold A. Setting slot 0 to B
  // keeps the watch on A, because slot 1 has it, and starts one on B. Setting slot 1 to B then
  // ends the watch on A and adds none, as slot 0 already holds B.
  RemoveNotificator(AIndex);
  ASlot = Value;
  AddNotificator(AIndex);
  Changed();
}

bool TkxNavBarBaseCustomStyles::IsHeldElsewhere(Integer AIndex) const {
  // Two empty slots would count as equal, so the callers rule out null before asking.
  for (Integer I = 0; I < static_cast<Integer>(FStyles.size()); ++I)
    if (I != AIndex && FStyles[static_cast<std::size_t>(I)] == FStyles[static_cast<std::size_t>(AIndex)])
      return true;
  return false;
}

// A style item held by several slots is watched once, for as long as one slot holds it.
void TkxNavBarBaseCustomStyles::AddNotificator(Integer AIndex) {
  TkxNavBarStyleItem* AItem = Styles(AIndex);
  if (!AItem || IsHeldElsewhere(AIndex)) return;
  AItem->RegisterChanges(TgxEventHandler(this, &TkxNavBarBaseCustomStyles::StyleItemChanged));
  // Besides style changes, the item's freeing has to be heard, so that FreeNotification can clear
  // the slots.
  NotifyComponent()->AddSender(AItem);
}

void TkxNavBarBaseCustomStyles::RemoveNotificator(Integer AIndex) {
  TkxNavBarStyleItem* AItem = Styles(AIndex);
  if (!AItem || IsHeldElsewhere(AIndex)) return;
  // Has to name the same object and method as the handler that AddNotificator registered.
  AItem->UnRegisterChanges(TgxEventHandler(this, &TkxNavBarBaseCustomStyles::StyleItemChanged));
  NotifyComponent()->RemoveSender(AItem);
}

void TkxNavBarBaseCustomStyles::FreeNotification(TComponent* AComponent) {
  bool AChanged = false;
  for (TkxNavBarStyleItem*& ASlot : FStyles)
    if (ASlot && ASlot == AComponent) {
      // Written directly and not through SetStyles, which would call UnRegisterChanges on an item
      // that is going away. All slots holding the item are cleared before Changed runs once, so an
      // item in two slots gives one notice.
      ASlot = nullptr;
      AChanged = true;
    }
  if (AChanged) Changed();
}

void TkxNavBarBaseCustomStyles::Changed() {
  if (FOnChange) FOnChange(this);
}

void TkxNavBarBaseCustomStyles::StyleItemChanged(TObject* /*Sender*/, const void* /*AEventArgs*/) {
  // The change type is dropped here, because OnChange carries only the sender; listeners can't
  // tell a repaint from a new layout.
  Changed();
}

void TkxNavBarCustomStyles::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarCustomStyles;
  // These are references to repository items, not owned objects. The setters go through SetStyles,
  // so a slot filled this way is watched like any other.
  T.Component(u"Background", &C::Background, &C::SetBackground);
  T.Component(u"Hint", &C::Hint, &C::SetHint);
  T.Component(u"DropTargetGroup", &C::DropTargetGroup, &C::SetDropTargetGroup);
  T.Component(u"DropTargetLink", &C::DropTargetLink, &C::SetDropTargetLink);
  T.Component(u"Button", &C::Button, &C::SetButton);
  T.Component(u"ButtonHotTracked", &C::ButtonHotTracked, &C::SetButtonHotTracked);
  T.Component(u"ButtonPressed", &C::ButtonPressed, &C::SetButtonPressed);
  T.Component(u"NavigationPaneHeader", &C::NavigationPaneHeader, &C::SetNavigationPaneHeader);
}

// Slot numbers have a meaning only within one class: slot 2 is Header here, DropTargetGroup in
// TkxNavBarCustomStyles and ItemHotTracked in TkxNavBarItemCustomStyles. The inherited Assign
// pairs slots by number, not by name.
void TkxNavBarGroupCustomStyles::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarGroupCustomStyles;
  T.Component(u"Background", &C::Background, &C::SetBackground);
  T.Component(u"Control", &C::Control, &C::SetControl);
  T.Component(u"Header", &C::Header, &C::SetHeader);
  T.Component(u"HeaderActive", &C::HeaderActive, &C::SetHeaderActive);
  T.Component(u"HeaderActiveHotTracked", &C::HeaderActiveHotTracked, &C::SetHeaderActiveHotTracked);
  T.Component(u"HeaderActivePressed", &C::HeaderActivePressed, &C::SetHeaderActivePressed);
  T.Component(u"HeaderHotTracked", &C::HeaderHotTracked, &C::SetHeaderHotTracked);
  T.Component(u"HeaderPressed", &C::HeaderPressed, &C::SetHeaderPressed);
  T.Component(u"ChildCaption", &C::ChildCaption, &C::SetChildCaption);
  T.Component(u"ChildCaptionHotTracked", &C::ChildCaptionHotTracked, &C::SetChildCaptionHotTracked);
  T.Component(u"ChildCaptionPressed", &C::ChildCaptionPressed, &C::SetChildCaptionPressed);
}

void TkxNavBarItemCustomStyles::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarItemCustomStyles;
  T.Component(u"Item", &C::Item, &C::SetItem);
  T.Component(u"ItemDisabled", &C::ItemDisabled, &C::SetItemDisabled);
  T.Component(u"ItemHotTracked", &C::ItemHotTracked, &C::SetItemHotTracked);
  T.Component(u"ItemPressed", &C::ItemPressed, &C::SetItemPressed);
}

// ---------------------------------------------------------------------------------------------------
// Style options

void TkxNavBarStyleOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarStyleOptions;
  // The repository is not published here. Its items are components that find their way back to it
  // through ReadState and GetCollectionFromParent.
  T.Object(u"DefaultStyles", &C::DefaultStyles);
  T.Object(u"CustomStyles", &C::CustomStyles);
}

void TkxNavBarStyleOptions::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FDefaultStyles = New<TkxNavBarDefaultStyles>(this);
  FDefaultStyles->SetOnChange([this](TkxNavBarBaseStyle*, TkxNavBarChangeType) { Changed(); });
  FCustomStyles = New<TkxNavBarCustomStyles>(this);
  FCustomStyles->SetOnChange([this](TObject*) { Changed(); });
  FCustomStyleRepository =
      New<TkxNavBarStyleRepository>(dynamic_cast<TComponent*>(AOwner), TkxNavBarStyleItem::StaticClass());
  FCustomStyleRepository->SetOnChange(
      [this](TObject*, TgxComponentCollectionItem*, TgxComponentCollectionNotification) { Changed(); });
}

// What goes with the options tells nobody.
void TkxNavBarStyleOptions::Destroy() {
  FOnChange = nullptr;
  // The custom styles go before the repository, so their slots unregister from items that still
  // exist.
  FreeAndNil(FCustomStyles);
  FreeAndNil(FCustomStyleRepository);
  FreeAndNil(FDefaultStyles);
  Inherited::Destroy();
}

void TkxNavBarStyleOptions::Assign(TPersistent* Source) {
  auto* AOptions = dynamic_cast<TkxNavBarStyleOptions*>(Source);
  if (!AOptions) {
    Inherited::Assign(Source);
    return;
  }
  FDefaultStyles->Assign(AOptions->DefaultStyles());
  FCustomStyles->Assign(AOptions->CustomStyles());
  FCustomStyleRepository->Assign(AOptions->CustomStyleRepository());
  // Taken over last, so the changes set off by the three copies above go to the handler this
  // object had before.
  FOnChange = AOptions->OnChange();
}

void TkxNavBarStyleOptions::Changed() {
  CallNotify(FOnChange, this);
}
