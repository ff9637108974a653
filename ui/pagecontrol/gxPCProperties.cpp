/*
 * Holds the state behind a tab control (tabs, images, custom buttons, options, selected index) and
 * turns changes to it into notifications. Sub-objects such as image lists, slants and custom
 * buttons report upwards until the call reaches TgxCustomTabControlProperties::Changed, which
 * passes it to OnChanged unless an update lock or loading holds it back. Tabs take a second path:
 * TgxTab reports to TgxTabs, which calls its registered handlers and ignores the update lock.
 * Selection runs through SetTabIndex, which asks OnChanging, moves the index and then fires
 * OnChange. The tables at the end publish the properties by name, with defaults that have to agree
 * with the constructors.
 */
#include "ui/pagecontrol/gxPCProperties.h"

#include "platform/runtime/Format.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/TypInfo.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/foundation/kxCore.h"
#include "ui/pagecontrol/gxPCConsts.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCPainters.h"
#include "ui/pagecontrol/gxPCViewInfos.h"

// ---------------------------------------------------------------------------------------------------
// TgxPCImageList

void TgxPCImageList::Create(TgxCustomTabControlProperties* AProperties) {
  TObject::Create();
  FProperties = AProperties;
  FBaseImageChangeLink = New<TChangeLink>();
  // A change link fires when the contents of the list change, so edits inside an assigned image
  // list arrive here as well as the assignment of another one.
  FBaseImageChangeLink->SetOnChange([this](TObject*) { Change(); });
  FBaseHotImageChangeLink = New<TChangeLink>();
  FBaseHotImageChangeLink->SetOnChange([this](TObject*) { Change(); });
  FFreeNotificator = New<TgxFreeNotificator>(nullptr);
  // The image lists belong to someone else and can be freed first. Going through the setter,
  // rather than clearing the pointer, lets gxSetImageList handle the change link and the
  // notificator together with it. The same component may serve as both lists, so both tests run.
  FFreeNotificator->OnFreeNotification = [this](TComponent* AComponent) {
    if (AComponent == FBaseImages) SetBaseImages(nullptr);
    if (AComponent == FBaseHotImages) SetBaseHotImages(nullptr);
  };
}

void TgxPCImageList::Destroy() {
  FreeAndNil(FFreeNotificator);
  FreeAndNil(FBaseHotImageChangeLink);
  FreeAndNil(FBaseImageChangeLink);
  Inherited::Destroy();
}

void TgxPCImageList::SetBaseImages(TCustomImageList* Value) {
  gxSetImageList(Value, FBaseImages, FBaseImageChangeLink, FFreeNotificator);
}

void TgxPCImageList::SetBaseHotImages(TCustomImageList* Value) {
  gxSetImageList(Value, FBaseHotImages, FBaseHotImageChangeLink, FFreeNotificator);
}

void TgxPCImageList::Change() {
  if (OnChange) OnChange(this);
}

// Hot images are optional: a hot request falls back to the base list. There is no fallback the
// other way, so with just hot images assigned a normal request gives null.
TCustomImageList* TgxPCImageList::GetImages(bool AHot) const {
  return AHot && FBaseHotImages ? FBaseHotImages : FBaseImages;
}

// The base list decides the size even for hot drawing; the hot list counts when there is no base
// list. With neither, the size is that of a default TSize.
TSize TgxPCImageList::GetBaseImageSize() const {
  TCustomImageList* L = FBaseImages ? FBaseImages : FBaseHotImages;
  return L ? TSize(L->Width(), L->Height()) : TSize();
}

// A quarter turn swaps the sides: a 16x24 image takes up 24 across and 16 down.
TSize TgxPCImageList::GetRotatedImageSize() const {
  const TSize S = GetBaseImageSize();
  return FImageRotationAngle == ra0 ? S : TSize(S.cy, S.cx);
}

void TgxPCImageList::Draw(TCanvas* ACanvas, Integer X, Integer Y, Integer AIndex, TColor ABackgroundColor,
                          bool AIsBackgroundColorSpecified, bool AEnabled, bool AHot) {
  // Error throws, so the checks below end the method and the code after them can rely on a list
  // and a valid index. With four images, index 4 is refused and the message names 3 as the
  // highest.
  auto Error = [](const String& AText) { throw EkxException(u"TgxPCImageList.Draw: " + AText); };
  TCustomImageList* AImages = GetImages(AHot);
  if (!AImages) Error(gxGetResourceString(&sgxPCNoBaseImages));
  if (AIndex < 0 || AIndex >= AImages->Count())
    Error(Format(gxGetResourceString(&sgxPCImageListIndexError), {AIndex, AImages->Count() - 1}));
  if (FImageRotationAngle == ra0) {
    AImages->Draw(ACanvas, X, Y, AIndex, AEnabled);
    return;
  }
  // Indexed by the rotation angle; for a quarter turn it gives the opposite quarter turn.
  static const TgxRotationAngle ReverseAngle[] = {ra0, raMinus90, raPlus90, ra0};
  const TSize Size = GetRotatedImageSize();
  TOwned<TgxBitmap> Bitmap = MakeOwned<TgxBitmap>(Size.cx, Size.cy, pf32bit);
  if (AIsBackgroundColorSpecified) {
    Bitmap->SetTransparent(true);
    Bitmap->gxCanvas()->FillRect(Bitmap->ClientRect(), ABackgroundColor);
  }
  // The image list draws upright only, so the background is turned instead. For a 16x24 image the
  // 24x16 area under it is copied, turned back to 16x24, drawn on at 0,0 and turned forward to
  // 24x16. The two turns cancel out for the background, which keeps its look around the image
  // while the image itself ends up rotated.
  Bitmap->Canvas()->CopyRect(Bitmap->ClientRect(), ACanvas, Bounds(X, Y, Size.cx, Size.cy));
  Bitmap->Rotate(ReverseAngle[FImageRotationAngle]);
  AImages->Draw(Bitmap->Canvas(), 0, 0, AIndex, AEnabled);
  Bitmap->Rotate(FImageRotationAngle);
  ACanvas->Draw(X, Y, Bitmap.get());
}

// ---------------------------------------------------------------------------------------------------
// TgxTabSlants

void TgxTabSlants::Create(TPersistent* AOwner) {
  TPersistent::Create();
  FOwner = AOwner;
}

// Goes through the setters, so a part that is already equal stays silent, while a difference in
// both kind and positions raises OnChange twice.
void TgxTabSlants::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TgxTabSlants*>(Source)) {
    SetKind(S->Kind());
    SetPositions(S->Positions());
  } else
    Inherited::Assign(Source);
}

void TgxTabSlants::SetKind(TgxTabSlantKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  Changed();
}

void TgxTabSlants::SetPositions(const TgxTabSlantPositions& Value) {
  if (FPositions == Value) return;
  FPositions = Value;
  Changed();
}

void TgxTabSlants::Changed() {
  if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------------------------------------------
// Custom buttons

void TgxPCButton::Create(TCollection* Collection) {
  Inherited::Create(Collection);
}

// Each setter reports for itself, so copying one button can raise several changes.
// TgxPCCustomButtons::DoAssign copies whole collections under an update lock for this reason.
void TgxPCButton::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TgxPCButton*>(Source)) {
    SetEnabled(S->Enabled());
    SetHint(S->Hint());
    SetTabImageIndex(S->TabImageIndex());
    SetHeaderImageIndex(S->HeaderImageIndex());
    SetPosition(S->Position());
    SetVisible(S->Visible());
  } else
    Inherited::Assign(Source);
}

void TgxPCButton::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  // The argument tells the collection whether one item or all of them changed.
  // TgxPCButtons::Update ignores that difference, so both values end in the same hard change of
  // the properties.
  Changed(false);
}

void TgxPCButton::SetHint(const String& Value) {
  if (FHint == Value) return;
  FHint = Value;
  Changed(false);
}

void TgxPCButton::SetHeaderImageIndex(Integer Value) {
  if (FHeaderImageIndex == Value) return;
  FHeaderImageIndex = Value;
  Changed(true);
}

void TgxPCButton::SetPosition(TgxPCButtonPosition Value) {
  if (FPosition == Value) return;
  FPosition = Value;
  Changed(true);
}

void TgxPCButton::SetTabImageIndex(Integer Value) {
  if (FTabImageIndex == Value) return;
  FTabImageIndex = Value;
  Changed(true);
}

void TgxPCButton::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed(true);
}

// A button shows unless the handler says otherwise; the handler is asked per tab, so one button
// can appear on some tabs and not on others.
bool TgxPCButton::CanShow(Integer ATabIndex) {
  bool Result = true;
  if (OnCanShow) OnCanShow(this, ATabIndex, Result);
  return Result;
}

// The collection's owner is the TgxPCCustomButtons that created it; with an owner of another type
// the change goes no further.
void TgxPCButtons::Update(TCollectionItem*) {
  if (auto* Owner = dynamic_cast<TgxPCCustomButtons*>(GetOwner())) Owner->Changed();
}

void TgxPCCustomButtons::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  // Null when the owner is not a tab control's properties object, which is why Changed and
  // DoAssign test FProperties before using it.
  FProperties = dynamic_cast<TgxCustomTabControlProperties*>(AOwner);
  FButtons = CreateButtons();
  FHeaderImages = New<TgxPCImageList>(FProperties);
  FHeaderImages->OnChange = [this](TObject* Sender) { ImagesChanged(Sender); };
  FTabImages = New<TgxPCImageList>(FProperties);
  FTabImages->OnChange = [this](TObject* Sender) { ImagesChanged(Sender); };
}

void TgxPCCustomButtons::Destroy() {
  FreeAndNil(FTabImages);
  FreeAndNil(FHeaderImages);
  FreeAndNil(FButtons);
  Inherited::Destroy();
}

TgxPCButtons* TgxPCCustomButtons::CreateButtons() {
  return New<TgxPCButtons>(static_cast<TPersistent*>(this), TgxPCButton::StaticClass());
}

void TgxPCCustomButtons::ImagesChanged(TObject*) {
  Changed();
}

void TgxPCCustomButtons::Changed() {
  if (FProperties) FProperties->Changed(pctHard);
}

void TgxPCCustomButtons::SetMode(TgxPCButtonMode Value) {
  if (FMode == Value) return;
  FMode = Value;
  Changed();
}

// The lock folds the reports of the buttons, four image lists and the mode into the one hard
// change that EndUpdate sends. The image lists themselves are shared with the source, not copied,
// and the rotation angles stay as they are.
void TgxPCCustomButtons::DoAssign(TgxOwnedPersistent* Source) {
  auto* S = dynamic_cast<TgxPCCustomButtons*>(Source);
  if (!S) return Inherited::DoAssign(Source);
  if (FProperties) FProperties->BeginUpdate();
  auto End = Finally([this] {
    if (FProperties) FProperties->EndUpdate();
  });
  FButtons->Assign(S->Buttons());
  FHeaderImages->SetBaseImages(S->HeaderImages()->BaseImages());
  FHeaderImages->SetBaseHotImages(S->HeaderImages()->BaseHotImages());
  FTabImages->SetBaseImages(S->TabImages()->BaseImages());
  FTabImages->SetBaseHotImages(S->TabImages()->BaseHotImages());
  SetMode(S->Mode());
}

// ---------------------------------------------------------------------------------------------------
// TgxTab

void TgxTab::Create(TgxTabs* ATabs) {
  TPersistent::Create();
  FTabs = ATabs;
  FDestroyHandlers = New<TgxEventHandlerCollection>();
}

// The destroy handlers run first, while the tab still has its data and its link to the tabs.
// DoDestroy then takes it out of the list, and the handler collection goes last because it is
// needed until then.
void TgxTab::Destroy() {
  FDestroyHandlers->CallEvents(this, nullptr);
  DoDestroy();
  FreeAndNil(FDestroyHandlers);
  Inherited::Destroy();
}

void TgxTab::DoDestroy() {
  // While the whole list is being cleared, the tab must not take itself out: that would change the
  // list during its own clearing and send a layout report per tab.
  if (FTabs && !FTabs->IsTabsCleaning()) FTabs->RemoveTab(this);
}

TClass TgxTab::GetViewInfoClass() {
  return TgxTabViewInfo::StaticClass();
}

// The owner is the properties object, not the TgxTabs list that holds the tab.
TPersistent* TgxTab::GetOwner() const {
  return FTabs ? FTabs->Properties() : nullptr;
}

TgxCustomTabControlProperties* TgxTab::Properties() const {
  return FTabs ? FTabs->Properties() : nullptr;
}

// Searched for on each call, since insertions, deletions and moves shift positions. The result is
// -1 for a tab outside the list, which includes the new-tab button, as it is never added to
// FTabItems.
Integer TgxTab::GetIndex() {
  return FTabs ? FTabs->IndexOfTab(this) : -1;
}

void TgxTab::Changed(TgxPCTabPropertyChanged APropertyChanged) {
  if (FTabs) FTabs->Changed(this, APropertyChanged);
}

void TgxTab::SetAllowCloseButton(bool Value) {
  if (FAllowCloseButton == Value) return;
  FAllowCloseButton = Value;
  Changed(tpcLayout);
}

void TgxTab::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed(tpcLayout);
}

void TgxTab::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed(tpcColor);
}

void TgxTab::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Changed(tpcEnabled);
}

void TgxTab::SetHighlighted(bool Value) {
  if (FHighlighted == Value) return;
  FHighlighted = Value;
  Changed(tpcHighlighted);
}

// Gives the index to draw, not the stored one: the properties let OnGetImageIndex replace it and
// return -1 when no image list has such an image.
Integer TgxTab::ImageIndex() {
  TgxCustomTabControlProperties* P = Properties();
  return P ? P->GetImageIndex(this) : FImageIndex;
}

void TgxTab::SetImageIndex(Integer Value) {
  // Every negative value means no image and is stored as -1, so going from -1 to -5 counts as no
  // change.
  if (Value < 0) Value = -1;
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(tpcLayout);
}

void TgxTab::SetSelected(bool Value) {
  if (FSelected == Value) return;
  // Without view info there is nothing to check against or repaint, so the flag is stored as given
  // and nothing is reported.
  if (!FViewInfo) {
    FSelected = Value;
    return;
  }
  // Where multiple selection is not possible, the flag may be set just on the tab at TabIndex; a
  // request for another tab is dropped without a message. Clearing the flag is not restricted, and
  // SetTabIndex relies on that.
  if (Value && !FViewInfo->CanMultiSelect()) {
    TgxCustomTabControlProperties* P = Properties();
    if (!P || P->TabIndex() != Index()) return;
  }
  FSelected = Value;
  Changed(tpcSelected);
}

void TgxTab::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed(tpcVisible);
}

// Caption, enabled and highlighted are written straight to the fields, without a report; the
// values after them go through setters that can report. The image index copied is the one
// ImageIndex works out, so a replacement made by OnGetImageIndex becomes the stored index of the
// target.
void TgxTab::AssignTo(TPersistent* Dest) {
  auto* D = dynamic_cast<TgxTab*>(Dest);
  if (!D) return Inherited::AssignTo(Dest);
  D->FCaption = FCaption;
  D->FEnabled = FEnabled;
  D->FHighlighted = FHighlighted;
  D->SetImageIndex(ImageIndex());
  D->SetData(Data());
  D->SetVisible(Visible());
  D->SetSelected(Selected());
}

void TgxPCNewButton::Create(TgxTabs* ATabs) {
  Inherited::Create(ATabs);
  // Written to the field directly so that no change is reported while the tabs are still being
  // built. NewButtonMode reads this flag, so a fresh control answers nbmNone.
  FVisible = false;
}

TClass TgxPCNewButton::GetViewInfoClass() {
  return TgxPCNewButtonViewInfo::StaticClass();
}

void TgxPCNewButton::SetWidth(Integer Value) {
  if (FWidth == Value) return;
  FWidth = Value;
  Changed(tpcLayout);
}

// ---------------------------------------------------------------------------------------------------
// TgxTabs

void TgxTabs::Create(TgxCustomTabControlProperties* AProperties) {
  TStrings::Create();
  FProperties = AProperties;
  FChangedHandlers = New<TgxEventHandlerCollection>();
  FDestroyHandlers = New<TgxEventHandlerCollection>();
  FTabItems = New<TgxObjectList>(true);
  CreateNewButton();
}

void TgxTabs::Destroy() {
  if (FDestroyHandlers) FDestroyHandlers->CallEvents(this, nullptr);
  FreeAndNil(FDestroyHandlers);
  FreeAndNil(FChangedHandlers);
  DestroyNewButton();
  FIsTabsCleaning = true;
  FreeAndNil(FTabItems);
  Inherited::Destroy();
}

TClass TgxTabs::GetViewInfoClass() {
  return TgxTabsViewInfo::StaticClass();
}

TClass TgxTabs::GetNewButtonClass() {
  return TgxPCNewButton::StaticClass();
}

void TgxTabs::CreateNewButton() {
  FNewButton = NewOf<TgxPCNewButton>(GetNewButtonClass(), this);
}

void TgxTabs::DestroyNewButton() {
  FreeAndNil(FNewButton);
}

TgxTab* TgxTabs::Tabs(Integer AIndex) const {
  return static_cast<TgxTab*>(FTabItems->Items(AIndex));
}

// FTabItems is null before Create has reached it and once FreeAndNil has cleared it, and tabs may
// still ask for their index then; they get -1.
Integer TgxTabs::IndexOfTab(const TgxTab* ATab) const {
  return FTabItems ? FTabItems->IndexOf(const_cast<TgxTab*>(ATab)) : -1;
}

// Fills the fields directly, so the insertion sends one layout report, from the EndUpdate that
// closes the outermost update. A new tab takes its position as image index: inserted at 2, it
// starts with image 2.
void TgxTabs::Insert(Integer Index, const String& S) {
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  auto* Tab = New<TgxTab>(this);
  FTabItems->Insert(Index, Tab);
  Tab->FImageIndex = Index;
  Tab->FCaption = S;
  // The first tab of an empty control becomes the selected one. The index is set without
  // SetTabIndex, so neither OnChanging nor OnChange fires. During loading this is left out,
  // because a stored index may still arrive.
  if (FProperties && !FProperties->IsLoading() && FProperties->FTabIndex == -1 && GetCount() == 1)
    FProperties->FTabIndex = 0;
}

void TgxTabs::Delete(Integer Index) {
  // Out of the list first: the tab's destruction then finds nothing to remove and reports the change.
  TgxTab* Tab = Tabs(Index);
  FTabItems->Delete(Index);
  Tab->Free();
}

void TgxTabs::Clear() {
  // With the flag set, tabs destroyed by the clearing leave the list alone. The guard lowers the
  // flag before it reports, so the handlers see a list in its normal state and get a single layout
  // change.
  FIsTabsCleaning = true;
  auto End = Finally([this] {
    FIsTabsCleaning = false;
    Changed(nullptr, tpcLayout);
  });
  FTabItems->Clear();
}

void TgxTabs::Move(Integer CurIndex, Integer NewIndex) {
  FTabItems->Move(CurIndex, NewIndex);
  Changed(nullptr, tpcLayout);
}

String TgxTabs::Get(Integer Index) {
  return Tabs(Index)->Caption();
}

Integer TgxTabs::GetCount() {
  return FTabItems ? FTabItems->Count() : 0;
}

TObject* TgxTabs::GetObject(Integer Index) {
  return Tabs(Index)->Data();
}

void TgxTabs::Put(Integer Index, const String& S) {
  Tabs(Index)->SetCaption(S);
}

void TgxTabs::PutObject(Integer Index, TObject* AObject) {
  Tabs(Index)->SetData(AObject);
}

// Called by TStrings at the start and end of an update. Only the end reports, as a layout change
// without a particular tab.
void TgxTabs::SetUpdateState(bool Updating) {
  if (!Updating) Changed(nullptr, tpcLayout);
}

void TgxTabs::RemoveTab(TgxTab* ATab) {
  FTabItems->Remove(ATab);
  Changed(nullptr, tpcLayout);
}

// Stops while the owner is loading or being destroyed, but does not look at the update lock of the
// properties. Handlers must therefore expect calls between BeginUpdate and EndUpdate. A null ATab
// means that the list as a whole changed.
void TgxTabs::Changed(TgxTab* ATab, TgxPCTabPropertyChanged APropertyChanged) {
  if (!FProperties || !FProperties->CanProcessChanged()) return;
  TgxPCTabsChangedEventArgs Args{ATab, APropertyChanged};
  FChangedHandlers->CallEvents(this, &Args);
}

// Counts the tabs that have view info, not positions in the list. If B in A, B, C has none,
// VisibleTabs(1) is C while Tabs(1) is B. The result is null without a view or for an index
// outside it, so callers have to test it.
TgxTab* TgxTabs::VisibleTabs(Integer AVisibleIndex) {
  TgxCustomTabControlViewInfo* V = FProperties ? FProperties->GetViewInfo() : nullptr;
  if (!V || !V->IsTabVisibleIndexValid(AVisibleIndex)) return nullptr;
  return V->TabsViewInfo()->ViewInfos(AVisibleIndex)->Tab();
}

Integer TgxTabs::VisibleTabsCount() {
  TgxCustomTabControlViewInfo* V = FProperties ? FProperties->GetViewInfo() : nullptr;
  return V ? V->TabsViewInfo()->ViewInfoCount() : 0;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomTabControlProperties

void TgxCustomTabControlProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  // The owner is whole by now and stays the owner: what it answers to is looked up once.
  FOwnerState = dynamic_cast<IgxControlComponentState*>(AOwner);
  FTabControl = dynamic_cast<IgxTabControl*>(AOwner);
  // The fields are set directly, since a setter could report to an owner that is not ready for it.
  // A starting value that differs from the default in PublishProperties would no longer match what
  // that table promises.
  FActivateFocusedTab = true;
  FNavigatorPosition = npRightTop;
  FOptions = gxPCOptionsFromWord(gxPCDefaultOptions);
  FTabCaptionAlignment = taCenter;
  FTabIndex = -1;
  FTabPosition = tpTop;
  FTabsScroll = true;
  FTabs = New<TgxTabs>(this);
  FImages = New<TgxPCImageList>(this);
  FImages->OnChange = [this](TObject* Sender) { ImageListChange(Sender); };
  FTabSlants = New<TgxTabSlants>(static_cast<TPersistent*>(this));
  FTabSlants->OnChange = [this](TObject* Sender) { TabSlantsChangedHandler(Sender); };
  FDragImage = New<TBitmap>();
  FCustomButtons = CreateCustomButtons();
}

void TgxCustomTabControlProperties::Destroy() {
  // Comes first so that a SetTabIndex still on the stack, whose OnChange handler is freeing this
  // object, finds its link empty and does not touch the object again.
  gxClearObjectLinks(this);
  FreeAndNil(FCustomButtons);
  FreeAndNil(FDragImage);
  FreeAndNil(FTabSlants);
  FreeAndNil(FImages);
  FreeAndNil(FTabs);
  Inherited::Destroy();
}

TgxPCCustomButtons* TgxCustomTabControlProperties::CreateCustomButtons() {
  return New<TgxPCCustomButtons>(static_cast<TPersistent*>(this));
}

// Reports a hard change whether or not anything changed, because changes made under the lock are
// dropped, not remembered. In nested updates the inner call lowers the count from 2 to 1 and
// Changed is still blocked; the outer one reaches 0 and gets through.
void TgxCustomTabControlProperties::EndUpdate() {
  --FUpdateLockCount;
  Changed(pctHard);
}

// Loading counts as a lock, so property changes read from a stream do not reach OnChanged.
bool TgxCustomTabControlProperties::IsUpdateLocked() {
  return FUpdateLockCount > 0 || IsLoading();
}

bool TgxCustomTabControlProperties::IsDesigning() {
  return FOwnerState && FOwnerState->IsDesigning();
}

bool TgxCustomTabControlProperties::IsDestroying() {
  return FOwnerState && FOwnerState->IsDestroying();
}

bool TgxCustomTabControlProperties::IsLoading() {
  return FOwnerState && FOwnerState->IsLoading();
}

// Null when there is no tab control behind the properties or when it has no view, so callers test
// the result.
TgxCustomTabControlViewInfo* TgxCustomTabControlProperties::GetViewInfo() {
  IgxTabControl* C = GetTabControl();
  return C ? C->GetViewInfo() : nullptr;
}

// Looser than IsUpdateLocked: an update lock does not stop the tabs from reporting.
bool TgxCustomTabControlProperties::CanProcessChanged() {
  return !IsDestroying() && !IsLoading();
}

void TgxCustomTabControlProperties::Changed(TgxCustomTabControlPropertiesChangedType AType) {
  if (!IsUpdateLocked()) DoChanged(AType);
}

void TgxCustomTabControlProperties::DoChanged(TgxCustomTabControlPropertiesChangedType AType) {
  if (OnChanged) OnChanged(this, AType);
}

void TgxCustomTabControlProperties::SetModified() {
  if (IgxTabControl* C = GetTabControl()) C->SetModified();
}

// Runs under the lock, so OnChanged comes once at the end and the copied index raises neither
// OnChanging nor OnChange. OnStyleChanged is not covered by the lock and can fire in the middle.
// The tabs are not copied: an index beyond this control's own tab count is ignored by SetTabIndex.
void TgxCustomTabControlProperties::DoAssign(TgxOwnedPersistent* Source) {
  auto* S = dynamic_cast<TgxCustomTabControlProperties*>(Source);
  if (!S) return Inherited::DoAssign(Source);
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  SetActivateFocusedTab(S->ActivateFocusedTab());
  SetAllowDisabledTabAccess(S->AllowDisabledTabAccess());
  SetAllowTabDragDrop(S->AllowTabDragDrop());
  SetCloseButtonMode(S->CloseButtonMode());
  SetCloseTabWithMiddleClick(S->CloseTabWithMiddleClick());
  SetCustomButtons(S->CustomButtons());
  SetHideTabs(S->HideTabs());
  SetHotTrack(S->HotTrack());
  SetImageBorder(S->ImageBorder());
  SetIsTabsContainer(S->IsTabsContainer());
  SetMultiLine(S->MultiLine());
  SetNavigatorPosition(S->NavigatorPosition());
  SetNewButtonMode(S->NewButtonMode());
  SetOptions(S->Options());
  SetOwnerDraw(S->OwnerDraw());
  SetRaggedRight(S->RaggedRight());
  SetRotate(S->Rotate());
  SetRotatedTabsMaxWidth(S->RotatedTabsMaxWidth());
  SetScrollOpposite(S->ScrollOpposite());
  SetShowFrame(S->ShowFrame());
  SetStyle(S->Style());
  SetTabCaptionAlignment(S->TabCaptionAlignment());
  SetTabHeight(S->TabHeight());
  SetTabIndex(S->TabIndex());
  SetTabPosition(S->TabPosition());
  SetTabSlants(S->TabSlants());
  SetTabsScroll(S->TabsScroll());
  SetTabWidth(S->TabWidth());
}

// --- setters ---------------------------------------------------------------------------------------

void TgxCustomTabControlProperties::SetActivateFocusedTab(bool Value) {
  if (FActivateFocusedTab == Value) return;
  FActivateFocusedTab = Value;
  // Turning the option off is stored without a report; turning it on is a hard change.
  if (Value) Changed(pctHard);
}

void TgxCustomTabControlProperties::SetAllowDisabledTabAccess(bool Value) {
  SetAndReport(FAllowDisabledTabAccess, Value, pctHard);
}

void TgxCustomTabControlProperties::SetCloseButtonMode(TgxPCButtonMode Value) {
  SetAndReport(FCloseButtonMode, Value, pctHard);
}

void TgxCustomTabControlProperties::SetHideTabs(bool Value) {
  SetAndReport(FHideTabs, Value, pctHard);
}

void TgxCustomTabControlProperties::SetHotTrack(bool Value) {
  SetAndReport(FHotTrack, Value, pctHard);
}

void TgxCustomTabControlProperties::SetImageBorder(Integer Value) {
  // A negative border is ignored and the old value stays, unlike SetRotatedTabsMaxWidth, which
  // turns a negative value into 0.
  if (Value >= 0) SetAndReport(FImageBorder, Value, pctHard);
}

void TgxCustomTabControlProperties::SetIsTabsContainer(bool Value) {
  SetAndReport(FIsTabsContainer, Value, pctHard);
}

void TgxCustomTabControlProperties::SetMultiLine(bool Value) {
  SetAndReport(FMultiLine, Value, pctHard);
}

void TgxCustomTabControlProperties::SetNavigatorPosition(TgxPCNavigatorPosition Value) {
  SetAndReport(FNavigatorPosition, Value, pctHard);
}

// Has no field of its own: the visibility of the new-tab button is the setting. Changing the mode
// therefore reports through the tabs as a visibility change of that button, not through Changed.
TgxPCNewButtonMode TgxCustomTabControlProperties::NewButtonMode() const {
  return FTabs->NewButton()->Visible() ? nbmTab : nbmNone;
}

void TgxCustomTabControlProperties::SetNewButtonMode(TgxPCNewButtonMode Value) {
  FTabs->NewButton()->SetVisible(Value == nbmTab);
}

void TgxCustomTabControlProperties::SetOptions(const TgxPCOptions& Value) {
  // XOR leaves the bits of the options that differ: going from binary 0101 to 0011 gives 0110, so
  // two options changed.
  const Word Diff = static_cast<Word>(gxPCOptionsToWord(FOptions) ^ gxPCOptionsToWord(Value));
  if (Diff == 0) return;
  FOptions = Value;
  // One layout option among the changes is enough for the hard change, which then stands for the
  // graphic ones too. An option in neither mask is stored without a report.
  if (Diff & gxPCLayoutOptionsMask)
    Changed(pctHard);
  else if (Diff & gxPCGraphicOptionsMask)
    Changed(pctLight);
}

void TgxCustomTabControlProperties::SetOwnerDraw(bool Value) {
  SetAndReport(FOwnerDraw, Value, pctLight);
}

void TgxCustomTabControlProperties::SetRaggedRight(bool Value) {
  if (FRaggedRight == Value) return;
  FRaggedRight = Value;
  // Ragged rows matter with several rows only, so a single-row control is not recalculated.
  if (FMultiLine) Changed(pctHard);
}

void TgxCustomTabControlProperties::SetRotate(bool Value) {
  SetAndReport(FRotate, Value, pctHard);
}

void TgxCustomTabControlProperties::SetRotatedTabsMaxWidth(Integer Value) {
  SetAndReport(FRotatedTabsMaxWidth, std::max(Value, 0), pctMedium);
}

void TgxCustomTabControlProperties::SetScrollOpposite(bool Value) {
  SetAndReport(FScrollOpposite, Value, pctHard);
}

void TgxCustomTabControlProperties::SetShowFrame(bool Value) {
  SetAndReport(FShowFrame, Value, pctHard);
}

void TgxCustomTabControlProperties::SetStyle(TgxPCStyleID Value) {
  if (FStyle == Value) return;
  TgxPCPaintersFactory* F = PaintersFactory();
  // A style without a registered painter, or no factory at all, falls back to the default style.
  // The comparison above uses the requested value, so asking for an unknown style while the
  // default is set still fires OnStyleChanged.
  FStyle = F && F->GetPainterClass(Value) ? Value : gxPCDefaultStyleID;
  DoStyleChanged();
}

void TgxCustomTabControlProperties::DoStyleChanged() {
  if (OnStyleChanged) OnStyleChanged(this);
}

// An explicit style is returned as it is. For the default style the factory is first asked for the
// style that belongs to the look-and-feel, and on -1 for its default one. The result is -1 if
// there is no factory.
TgxPCStyleID TgxCustomTabControlProperties::GetRealStyle(TgxLookAndFeel* ALookAndFeel) {
  if (FStyle != gxPCDefaultStyleID) return FStyle;
  TgxPCPaintersFactory* F = PaintersFactory();
  if (!F) return -1;
  const TgxPCStyleID Result = F->GetStyleID(ALookAndFeel);
  return Result != -1 ? Result : F->GetDefaultStyleID(ALookAndFeel);
}

void TgxCustomTabControlProperties::SetTabCaptionAlignment(TAlignment Value) {
  SetAndReport(FTabCaptionAlignment, Value, pctHard);
}

void TgxCustomTabControlProperties::SetTabHeight(SmallInt Value) {
  SetAndReport(FTabSize.y, Value, pctHard);
}

void TgxCustomTabControlProperties::SetTabWidth(SmallInt Value) {
  SetAndReport(FTabSize.x, Value, pctHard);
}

void TgxCustomTabControlProperties::SetTabPosition(TgxTabPosition Value) {
  SetAndReport(FTabPosition, Value, pctHard);
}

void TgxCustomTabControlProperties::SetTabsScroll(bool Value) {
  SetAndReport(FTabsScroll, Value, pctHard);
}

TCustomImageList* TgxCustomTabControlProperties::HeaderButtonImages() const {
  return FCustomButtons->HeaderImages()->BaseImages();
}

TCustomImageList* TgxCustomTabControlProperties::TabButtonImages() const {
  return FCustomButtons->TabImages()->BaseImages();
}

void TgxCustomTabControlProperties::ImageListChange(TObject*) {
  Changed(pctHard);
}

// --- the selected tab --------------------------------------------------------------------------------

void TgxCustomTabControlProperties::SetTabIndex(Integer Value) {
  // During loading the tabs may not exist yet, so the index is kept unchecked and no event fires.
  if (IsLoading()) {
    FTabIndex = Value;
    return;
  }
  const Integer Count = FTabs->Count();
  // -1 means no selection and is valid; with three tabs the range is -1 to 2, and anything else is
  // ignored.
  if (Value < -1 || Value >= Count) return;
  // Where the selected tab has to be visible, choosing a hidden one clears the selection. This
  // comes before the comparison, so choosing a hidden tab while nothing is selected does nothing.
  if (Value != -1 && TabIndexTabMustBeVisible() && !FTabs->Tabs(Value)->Visible()) Value = -1;
  if (Value == GetTabIndex()) return;
  if (!CanChange(Value)) {
    // After a refusal the old index stays, but deleted tabs may have left it past the end: index 3
    // with three tabs left becomes 2.
    FTabIndex = std::min(FTabIndex, Count - 1);
    return;
  }
  // Selection flags are dropped before the index moves, so flags from an earlier multiple
  // selection do not outlive the change.
  for (Integer I = 0; I < Count; ++I)
    FTabs->Tabs(I)->SetSelected(false);
  DoSetTabIndex(Value);
  SetModified();
  // A change handler may free the control, and these properties with it.
  TgxObjectLink* Link = gxAddObjectLink(this);
  DoChange();
  if (Link->Ref) Changed(pctHard);
  gxRemoveObjectLink(Link);
}

// FTabChanging refuses a second change started from inside OnChanging, which would otherwise
// recurse. It is lowered before OnChange runs, so a handler of that event may set the index again.
bool TgxCustomTabControlProperties::CanChange(Integer ANewTabIndex) {
  if (FTabChanging) return false;
  FTabChanging = true;
  auto Clear = Finally([this] { FTabChanging = false; });
  return DoCanChange(ANewTabIndex);
}

// Under an update lock the change is allowed without asking the handler.
bool TgxCustomTabControlProperties::DoCanChange(Integer) {
  bool Result = true;
  if (!IsUpdateLocked() && OnChanging) OnChanging(this, Result);
  return Result;
}

void TgxCustomTabControlProperties::DoChange() {
  if (!IsUpdateLocked() && OnChange) OnChange(this);
}

// Several rows show all tabs, so no navigator buttons are needed. With pcoCloseButton and
// pcoGoDialog set, the result is just the close button while the tabs fit, and close, both arrows
// and the dialog button when they do not. pcoAlwaysShowGoDialogButton has no effect unless
// pcoGoDialog is set.
TgxPCNavigatorButtons TgxCustomTabControlProperties::GetNavigatorButtons(bool AllTabsFit) {
  TgxPCNavigatorButtons Result;
  if (FMultiLine) return Result;
  if (FOptions.Contains(pcoCloseButton)) Result.Include(nbClose);
  if (!AllTabsFit && !FOptions.Contains(pcoNoArrows))
    Result += TgxPCNavigatorButtons{nbTopLeft, nbBottomRight};
  if (FOptions.Contains(pcoGoDialog) && (!AllTabsFit || FOptions.Contains(pcoAlwaysShowGoDialogButton)))
    Result.Include(nbGoDialog);
  return Result;
}

// --- closing, new tabs, moving ---------------------------------------------------------------------

void TgxCustomTabControlProperties::CloseActiveTab() {
  CloseTab(TabIndex());
}

void TgxCustomTabControlProperties::CloseTab(Integer AIndex) {
  if (DoCanClose(AIndex)) DoCloseTab(AIndex);
}

bool TgxCustomTabControlProperties::DoCanClose(Integer AIndex) {
  bool Result = true;
  if (OnCanClose) OnCanClose(this, AIndex, Result);
  return Result;
}

void TgxCustomTabControlProperties::DoClose(Integer AIndex) {
  if (OnClose) OnClose(this, AIndex);
}

void TgxCustomTabControlProperties::DoCloseTab(Integer AIndex) {
  {
    BeginUpdate();
    auto End = Finally([this] { EndUpdate(); });
    TgxTab* Selected = nullptr;
    // Remembers the tab, not its index, because deleting shifts the tabs behind it: with tab 3
    // active, closing tab 1 makes it tab 2, and SetTabIndex gets 2. Selected stays null if the
    // active tab itself is closed, and then no index is set here.
    if (TabIndex() != -1 && TabIndex() != AIndex) Selected = FTabs->Tabs(TabIndex());
    FTabs->Delete(AIndex);
    if (Selected) SetTabIndex(Selected->Index());
    // The tab is already gone: the handler gets its former index, which may now belong to the next
    // tab.
    DoClose(AIndex);
  }
  // Stands outside the block because DoChange is silent under the lock. It fires for a closed
  // inactive tab too.
  DoChange();
}

// A handler that reports the click as handled replaces the standard steps completely. Otherwise
// the tab is selected before OnNewTabCreate, so that handler runs after the selection events.
void TgxCustomTabControlProperties::NewButtonClick() {
  if (DoNewTabButtonClick()) return;
  const Integer AIndex = CreateNewTab();
  SetTabIndex(AIndex);
  DoNewTabCreate(AIndex);
}

bool TgxCustomTabControlProperties::DoNewTabButtonClick() {
  bool AHandled = false;
  if (OnNewTabButtonClick) OnNewTabButtonClick(this, AHandled);
  return AHandled;
}

Integer TgxCustomTabControlProperties::CreateNewTab() {
  return FTabs->Add(String());
}

void TgxCustomTabControlProperties::DoNewTabCreate(Integer AIndex) {
  if (OnNewTabCreate) OnNewTabCreate(this, AIndex);
}

void TgxCustomTabControlProperties::MoveTab(Integer ACurrentIndex, Integer ANewIndex) {
  FTabs->Move(ACurrentIndex, ANewIndex);
}

// --- drawing hooks -----------------------------------------------------------------------------------

void TgxCustomTabControlProperties::DoTabClick(Integer ATabVisibleIndex, TShiftState AShift) {
  if (OnTabClick) OnTabClick(this, ATabVisibleIndex, AShift);
}

void TgxCustomTabControlProperties::DoDrawTabEx(Integer ATabVisibleIndex, TFont* AFont) {
  if (OnDrawTabEx) OnDrawTabEx(this, FTabs->VisibleTabs(ATabVisibleIndex), AFont);
}

// True means that the handler has drawn the tab and the painter should not, the reverse of the
// DefaultDraw flag it is given. Without a handler or with owner drawing off, the painter draws.
bool TgxCustomTabControlProperties::DoCustomDraw(Integer ATabVisibleIndex) {
  if (!FOwnerDraw || !OnDrawTab) return false;
  bool DefaultDraw = true;
  OnDrawTab(this, FTabs->VisibleTabs(ATabVisibleIndex), DefaultDraw);
  return !DefaultDraw;
}

void TgxCustomTabControlProperties::DoPrepareTabCanvasFont(TgxTab* ATab, TCanvas* ACanvas) {
  if (OnPrepareTabCanvasFont) OnPrepareTabCanvasFont(ATab, ACanvas);
}

// The handler has the first say, then the assigned drag image. The size is set before the copy so
// that the target can hold the whole picture, and the transparent colour is carried over with it.
// On false AImage is left untouched and the caller needs an image of its own.
bool TgxCustomTabControlProperties::DoPaintDragImage(TgxBitmap* AImage) {
  TOwned<TBitmap> ABitmap = MakeOwned<TBitmap>();
  bool ADone = false;
  if (OnPaintDragImage) OnPaintDragImage(this, ABitmap.get(), ADone);
  if (!ADone && IsGlyphAssigned(FDragImage)) {
    ABitmap->Assign(FDragImage);
    ADone = true;
  }
  if (ADone) {
    AImage->SetSize(ABitmap->Width(), ABitmap->Height());
    AImage->SetTransparentColor(ABitmap->TransparentColor());
    AImage->SetTransparent(true);
    AImage->Canvas()->CopyRect(AImage->ClientRect(), ABitmap->Canvas(),
                               TRect(0, 0, ABitmap->Width(), ABitmap->Height()));
  }
  return ADone;
}

// --- images and hints --------------------------------------------------------------------------------

Integer TgxCustomTabControlProperties::GetImageIndex(TgxTab* ATab) {
  // Has to read the stored index: ImageIndex calls this method and would recurse without end.
  Integer Result = ATab->StoredImageIndex();
  if (OnGetImageIndex) OnGetImageIndex(this, ATab->Index(), Result);
  // One list with the image is enough. If the stored index is 5 and both lists end at 3, the
  // result is -1, so the tab is laid out without an image.
  if (IsImageAssigned(Images(), Result) || IsImageAssigned(HotImages(), Result)) return Result;
  return -1;
}

String TgxCustomTabControlProperties::GetTabHint(TgxTab* ATab) {
  if (!FShowTabHints) return String();
  bool ACanShow = true;
  // The new-tab button has a fixed hint and skips the test for cut-off text. Its index is -1, and
  // that is what OnGetTabHint receives for it.
  String Result = ATab->IsNewButton() ? gxGetResourceString(&sgxPCDefaultHintNewButton)
                                      : InternalGetTabHint(ATab, ACanShow);
  // The handler has the last word: it can change the text, suppress a hint or allow one that would
  // not show.
  DoGetTabHint(ATab, Result, ACanShow);
  return ACanShow ? Result : String();
}

String TgxCustomTabControlProperties::InternalGetTabHint(TgxTab* ATab, bool& ACanShow) {
  // The caption is worth a hint just when the tab cannot show it in full; a tab without view info
  // gives none unless the handler allows it.
  ACanShow = ATab->GetViewInfo() && ATab->GetViewInfo()->IsTextTooLong();
  return ATab->Caption();
}

void TgxCustomTabControlProperties::DoGetTabHint(TgxTab* ATab, String& AHint, bool& ACanShow) {
  if (OnGetTabHint) OnGetTabHint(this, ATab->Index(), AHint, ACanShow);
}

String TgxCustomTabControlProperties::GetButtonHint(TgxPCCustomButtonViewInfo* AButtonViewInfo) {
  if (!FShowButtonHints || !AButtonViewInfo) return String();
  // The hit test index tells which class the view info has, and the casts below depend on it. A
  // new kind of button needs its own case, or it gets no hint.
  switch (AButtonViewInfo->GetHitTestIndex()) {
  case pchtTabCloseButton:
    return gxGetResourceString(&sgxPCDefaultHintTabCloseButton);
  case pchtTabButton:
    return static_cast<TgxPCTabButtonViewInfo*>(AButtonViewInfo)->Button()->Hint();
  case pchtHeaderButton:
    return static_cast<TgxPCHeaderButtonViewInfo*>(AButtonViewInfo)->Button()->Hint();
  case pchtNavigatorButton: {
    // Indexed by the button type, so the order has to follow TgxPCNavigatorButton: top-left,
    // bottom-right, dialog, close.
    static const TResStringRec* const Hints[] = {
        &sgxPCDefaultHintTopLeftButton, &sgxPCDefaultHintBottomRightButton, &sgxPCDefaultHintGoDialogButton,
        &sgxPCDefaultHintCloseButton};
    return gxGetResourceString(
        Hints[static_cast<TgxPCNavigatorButtonViewInfo*>(AButtonViewInfo)->ButtonType()]);
  }
  default:
    return String();
  }
}

// ---------------------------------------------------------------------------------------------------
// Published properties

namespace {

// In these tables the position of a name stands for the enum value, so a new value needs its name
// at the same place. This one serves both CloseButtonMode and the Mode of the custom buttons.
const char16_t* const kButtonModeNames[] = {u"cbmNone", u"cbmActiveTab", u"cbmEveryTab",
                                            u"cbmActiveAndHoverTabs"};
const char16_t* const kButtonPositionNames[] = {u"pcbpTabs", u"pcbpHeader", u"pcbpTabsAndHeader"};
const char16_t* const kNavigatorPositionNames[] = {u"npLeftTop", u"npLeftBottom", u"npRightTop",
                                                   u"npRightBottom"};
const char16_t* const kNewButtonModeNames[] = {u"nbmNone", u"nbmTab"};
// The names follow the bits of the option set; a name out of place would set another option when
// properties are read by name.
const char16_t* const kOptionNames[] = {u"pcoAlwaysShowGoDialogButton",
                                        u"pcoCloseButton",
                                        u"pcoFixedTabWidthWhenRotated",
                                        u"pcoGoDialog",
                                        u"pcoGradient",
                                        u"pcoGradientClientArea",
                                        u"pcoNoArrows",
                                        u"pcoRedrawOnResize",
                                        u"pcoSort",
                                        u"pcoTopToBottomText",
                                        u"pcoUsePageColorForTab"};
const char16_t* const kAlignmentNames[] = {u"taLeftJustify", u"taRightJustify", u"taCenter"};
const char16_t* const kTabPositionNames[] = {u"tpTop", u"tpBottom", u"tpLeft", u"tpRight"};
const char16_t* const kSlantKindNames[] = {u"skCutCorner", u"skSlant"};
const char16_t* const kSlantPositionNames[] = {u"spLeft", u"spRight"};

} // namespace

void TgxTabSlants::PublishProperties(TPropertyTable& T) {
  using C = TgxTabSlants;
  T.Enum(u"Kind", &C::Kind, &C::SetKind, kSlantKindNames).Default(skSlant);
  // The default is a bit set: 1 is the first bit, which is spLeft.
  T.Set(u"Positions", &C::Positions, &C::SetPositions, kSlantPositionNames).Default(1);
}

void TgxPCButton::PublishProperties(TPropertyTable& T) {
  using C = TgxPCButton;
  T.Bool(u"Enabled", &C::Enabled, &C::SetEnabled).Default(true);
  T.Int(u"HeaderImageIndex", &C::HeaderImageIndex, &C::SetHeaderImageIndex).Default(-1);
  T.Str(u"Hint", &C::Hint, &C::SetHint);
  T.Enum(u"Position", &C::Position, &C::SetPosition, kButtonPositionNames).Default(pcbpHeader);
  T.Int(u"TabImageIndex", &C::TabImageIndex, &C::SetTabImageIndex).Default(-1);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(true);
}

void TgxPCCustomButtons::PublishProperties(TPropertyTable& T) {
  using C = TgxPCCustomButtons;
  // Published without a setter: the collection is owned here and is filled in place, not replaced.
  T.Object(u"Buttons", &C::Buttons);
  T.Component(u"HeaderImages", &C::HeaderImageList, &C::SetHeaderImageList);
  T.Enum(u"Mode", &C::Mode, &C::SetMode, kButtonModeNames).Default(cbmNone);
  T.Component(u"TabImages", &C::TabImageList, &C::SetTabImageList);
}

// A default tells the streaming that a value need not be stored, so it must equal what Create
// sets, for example npRightTop, taCenter and true for TabsScroll. Otherwise a control would come
// back with a different value. TabIndex is not part of this table.
void TgxCustomTabControlProperties::PublishProperties(TPropertyTable& T) {
  using C = TgxCustomTabControlProperties;
  T.Bool(u"ActivateFocusedTab", &C::ActivateFocusedTab, &C::SetActivateFocusedTab).Default(true);
  T.Bool(u"AllowDisabledTabAccess", &C::AllowDisabledTabAccess, &C::SetAllowDisabledTabAccess).Default(false);
  T.Bool(u"AllowTabDragDrop", &C::AllowTabDragDrop, &C::SetAllowTabDragDrop).Default(false);
  T.Enum(u"CloseButtonMode", &C::CloseButtonMode, &C::SetCloseButtonMode, kButtonModeNames).Default(cbmNone);
  T.Bool(u"CloseTabWithMiddleClick", &C::CloseTabWithMiddleClick, &C::SetCloseTabWithMiddleClick)
      .Default(false);
  T.Object(u"CustomButtons", &C::CustomButtons);
  T.Bool(u"HideTabs", &C::HideTabs, &C::SetHideTabs).Default(false);
  T.Component(u"HotImages", &C::HotImages, &C::SetHotImages);
  T.Bool(u"HotTrack", &C::HotTrack, &C::SetHotTrack).Default(false);
  T.Int(u"ImageBorder", &C::ImageBorder, &C::SetImageBorder).Default(0);
  T.Component(u"Images", &C::Images, &C::SetImages);
  T.Bool(u"MultiLine", &C::MultiLine, &C::SetMultiLine).Default(false);
  T.Enum(u"NavigatorPosition", &C::NavigatorPosition, &C::SetNavigatorPosition, kNavigatorPositionNames)
      .Default(npRightTop);
  T.Enum(u"NewButtonMode", &C::NewButtonMode, &C::SetNewButtonMode, kNewButtonModeNames).Default(nbmNone);
  T.Set(u"Options", &C::Options, &C::SetOptions, kOptionNames).Default(gxPCDefaultOptions);
  T.Bool(u"OwnerDraw", &C::OwnerDraw, &C::SetOwnerDraw).Default(false);
  T.Bool(u"RaggedRight", &C::RaggedRight, &C::SetRaggedRight).Default(false);
  T.Bool(u"Rotate", &C::Rotate, &C::SetRotate).Default(false);
  T.Int(u"RotatedTabsMaxWidth", &C::RotatedTabsMaxWidth, &C::SetRotatedTabsMaxWidth).Default(0);
  T.Bool(u"ScrollOpposite", &C::ScrollOpposite, &C::SetScrollOpposite).Default(false);
  T.Bool(u"ShowButtonHints", &C::ShowButtonHints, &C::SetShowButtonHints).Default(false);
  T.Bool(u"ShowFrame", &C::ShowFrame, &C::SetShowFrame).Default(false);
  T.Bool(u"ShowTabHints", &C::ShowTabHints, &C::SetShowTabHints).Default(false);
  T.Int(u"Style", &C::Style, &C::SetStyle).Default(0);
  T.Enum(u"TabCaptionAlignment", &C::TabCaptionAlignment, &C::SetTabCaptionAlignment, kAlignmentNames)
      .Default(taCenter);
  T.Int(u"TabHeight", &C::TabHeight, &C::SetTabHeight).Default(0);
  T.Enum(u"TabPosition", &C::TabPosition, &C::SetTabPosition, kTabPositionNames).Default(tpTop);
  T.Bool(u"TabsScroll", &C::TabsScroll, &C::SetTabsScroll).Default(true);
  T.Object(u"TabSlants", &C::TabSlants);
  T.Int(u"TabWidth", &C::TabWidth, &C::SetTabWidth).Default(0);
}
