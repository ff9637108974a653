/*
 * Ties a gallery model to its options, layout, controller and painter, and routes events between
 * them. Changes to the model, a geometry option, the font or the image list end in the control's
 * LayoutChanged, which drops them while updates are locked or a form is loading. A layout that
 * goes ahead runs Calculate, where the view info is brought up to date before the controller hears
 * of it. Input takes the other direction: the inherited handler runs first, then the controller.
 * The parts are made in one order in Create and freed in another in Destroy, and the null checks
 * on the view info and the controller cover callbacks that arrive in between.
 */
#include "ui/controls/kxGalleryControl.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/TypInfo.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/foundation/kxCore.h"

namespace {

// Turns true once the unit has been handed to the loader. It stays false when there was no loader,
// so the next control created tries again.
bool FUnitRegistered = false;

const char16_t* const kAlignmentNames[] = {u"taLeftJustify", u"taRightJustify", u"taCenter"};
const char16_t* const kAlignmentVertNames[] = {u"vaTop", u"vaBottom", u"vaCenter"};
// Follows the order of TgxPosition, from posNone at 0 to posBottom at 4. A value added to the enum
// needs its name at the same place here.
const char16_t* const kPositionNames[] = {u"posNone", u"posLeft", u"posTop", u"posRight", u"posBottom"};
const char16_t* const kCheckModeNames[] = {u"icmNone", u"icmSingleCheck", u"icmSingleRadio", u"icmMultiple"};
const char16_t* const kMultiSelectKindNames[] = {u"imskGallery", u"imskListView"};

// Stores a changed value and tells the options' control how deep the change goes.
template <class T, class F> void SetOption(T& AField, const T& AValue, F AChanged) {
  // An equal value returns before the callback, so setting an option to what it already holds asks
  // for no layout. Otherwise the field is written first, because the layout started by AChanged
  // reads it back.
  if (AField == AValue) return;
  AField = AValue;
  AChanged();
}

} // namespace

// ===================================================================================================
// Model classes of the control

void TkxGalleryControlItem::Create(TComponent* AOwner) {
  // The view info is made after the inherited part, so ViewInfo() returns null to code that runs
  // during the inherited Create.
  Inherited::Create(AOwner);
  FViewInfo = CreateViewInfo();
}

void TkxGalleryControlItem::Destroy() {
  Inherited::Destroy(); // leaves the collection first, so no layout meets a freed view info
  FreeAndNil(FViewInfo);
}

TkxGalleryItemViewInfo* TkxGalleryControlItem::CreateViewInfo() {
  return New<TkxGalleryItemViewInfo>(this);
}

// The item knows no control itself and asks its group. The result is null when the item has no
// group, when the group is of another class, or when the group has no gallery control as its
// parent.
TkxCustomGalleryControl* TkxGalleryControlItem::GalleryControl() {
  auto* AGroup = dynamic_cast<TkxGalleryControlGroup*>(Group());
  return AGroup ? AGroup->GalleryControl() : nullptr;
}

TCustomImageList* TkxGalleryControlItem::Images() {
  TkxCustomGalleryControl* AControl = GalleryControl();
  return AControl ? AControl->Images() : nullptr;
}

void TkxGalleryControlGroup::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FViewInfo = CreateViewInfo();
}

void TkxGalleryControlGroup::Destroy() {
  // The view info outlives the inherited teardown, so code reached from there can still ask the
  // group for it.
  Inherited::Destroy();
  FreeAndNil(FViewInfo);
}

TkxGalleryGroupViewInfo* TkxGalleryControlGroup::CreateViewInfo() {
  return New<TkxGalleryGroupViewInfo>(this);
}

TkxCustomGalleryControl* TkxGalleryControlGroup::GalleryControl() {
  return dynamic_cast<TkxCustomGalleryControl*>(GetParentComponent());
}

// Appends to AList without clearing it, so a caller that wants just these items passes an empty
// list. The unchecked cast relies on GetGalleryItemClass, which names TkxGalleryControlItem as the
// class of the items.
void TkxGalleryControlStructure::GetAllItems(TkxGalleryControlItemList& AList) {
  TkxGalleryItemList AItems;
  Inherited::GetAllItems(AItems);
  for (TkxGalleryItem* AItem : AItems)
    AList.push_back(static_cast<TkxGalleryControlItem*>(AItem));
}

// ===================================================================================================
// Options

TkxCustomGalleryControl* TkxGalleryPersistent::GalleryControl() const {
  // Climbs the chain of owners until it meets the control. Text options, for example, ask the item
  // options, which ask the view options, whose owner is the control. A chain that ends elsewhere
  // gives null.
  if (auto* AControl = dynamic_cast<TkxCustomGalleryControl*>(Owner())) return AControl;
  auto* AOwner = dynamic_cast<TkxGalleryPersistent*>(Owner()); // nested options
  return AOwner ? AOwner->GalleryControl() : nullptr;
}

void TkxGalleryControlCustomOptions::Changed(TkxChangeType AType) {
  if (TkxCustomGalleryControl* AControl = GalleryControl()) AControl->LayoutChanged(AType);
}

TkxGalleryItemCheckMode TkxGalleryControlOptionsBehavior::ItemCheckMode() const {
  // The mode has no field here: reading and writing both go through to the model. Neither checks
  // for null, so these options need an owning control whose gallery exists.
  return GalleryControl()->Gallery()->ItemCheckMode();
}

void TkxGalleryControlOptionsBehavior::SetItemCheckMode(TkxGalleryItemCheckMode Value) {
  GalleryControl()->Gallery()->SetItemCheckMode(Value);
}

// A source of another class gets the inherited part alone. The check mode is written through its
// setter, so assigning these options changes the gallery of the receiving control too.
void TkxGalleryControlOptionsBehavior::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  if (auto* ASource = dynamic_cast<TkxGalleryControlOptionsBehavior*>(Source)) {
    SetItemCheckMode(ASource->ItemCheckMode());
    SetItemMultiSelectKind(ASource->ItemMultiSelectKind());
    SetItemShowHint(ASource->ItemShowHint());
  }
}

void TkxGalleryControlOptionsBehavior::PublishProperties(TPropertyTable& T) {
  using C = TkxGalleryControlOptionsBehavior;
  // The defaults given here repeat the initial values of the fields in the class declaration.
  // Change both together.
  T.Enum(u"ItemCheckMode", &C::ItemCheckMode, &C::SetItemCheckMode, kCheckModeNames).Default(icmNone);
  T.Enum(u"ItemMultiSelectKind", &C::ItemMultiSelectKind, &C::SetItemMultiSelectKind, kMultiSelectKindNames)
      .Default(imskGallery);
  T.Bool(u"ItemShowHint", &C::ItemShowHint, &C::SetItemShowHint).Default(false);
}

void TkxGalleryControlOptionsItemImage::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FSize = New<TgxSize>(static_cast<TPersistent*>(this), 0, 0);
  // Callers can change the size object directly through Size(), past any setter of this class.
  // This handler is what turns such a change into a layout. It is attached after construction, so
  // the starting 0 by 0 reports nothing.
  FSize->SetOnChange([this](TObject*) { Changed(ctHard); });
}

void TkxGalleryControlOptionsItemImage::Destroy() {
  FreeAndNil(FSize);
  Inherited::Destroy();
}

void TkxGalleryControlOptionsItemImage::SetShowFrame(bool Value) {
  SetOption(FShowFrame, Value, [this] { Changed(ctHard); });
}

void TkxGalleryControlOptionsItemImage::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  if (auto* ASource = dynamic_cast<TkxGalleryControlOptionsItemImage*>(Source)) {
    SetShowFrame(ASource->ShowFrame());
    SetSize(ASource->Size());
  }
}

void TkxGalleryControlOptionsItemImage::PublishProperties(TPropertyTable& T) {
  using C = TkxGalleryControlOptionsItemImage;
  T.Bool(u"ShowFrame", &C::ShowFrame, &C::SetShowFrame).Default(true);
  T.Object(u"Size", &C::Size);
}

void TkxGalleryControlOptionsItemText::SetAlignHorz(TAlignment Value) {
  // A light change: the view info recalculates but the controller's LayoutChanged is skipped,
  // since aligning text inside a cell leaves the grid of cells as it was.
  SetOption(FAlignHorz, Value, [this] { Changed(ctLight); });
}

void TkxGalleryControlOptionsItemText::SetAlignVert(TgxAlignmentVert Value) {
  SetOption(FAlignVert, Value, [this] { Changed(ctLight); });
}

void TkxGalleryControlOptionsItemText::SetPosition(TgxPosition Value) {
  // A hard change, unlike the alignments: showing text or moving it to another side of the image
  // can change the size of the cells, and with it the rows and columns the controller works on.
  SetOption(FPosition, Value, [this] { Changed(ctHard); });
}

void TkxGalleryControlOptionsItemText::SetWordWrap(bool Value) {
  SetOption(FWordWrap, Value, [this] { Changed(ctHard); });
}

// Each setter that finds a difference asks for its own layout, so four differing values ask for
// four. Put BeginUpdate and EndUpdate of the control around an assignment to get one.
void TkxGalleryControlOptionsItemText::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  if (auto* ASource = dynamic_cast<TkxGalleryControlOptionsItemText*>(Source)) {
    SetAlignHorz(ASource->AlignHorz());
    SetAlignVert(ASource->AlignVert());
    SetPosition(ASource->Position());
    SetWordWrap(ASource->WordWrap());
  }
}

void TkxGalleryControlOptionsItemText::PublishProperties(TPropertyTable& T) {
  using C = TkxGalleryControlOptionsItemText;
  T.Enum(u"AlignHorz", &C::AlignHorz, &C::SetAlignHorz, kAlignmentNames).Default(taCenter);
  T.Enum(u"AlignVert", &C::AlignVert, &C::SetAlignVert, kAlignmentVertNames).Default(vaTop);
  T.Enum(u"Position", &C::Position, &C::SetPosition, kPositionNames).Default(posNone);
  T.Bool(u"WordWrap", &C::WordWrap, &C::SetWordWrap).Default(true);
}

void TkxGalleryControlOptionsItem::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  // Both children get this object as their owner, which is the link GalleryControl() climbs to
  // reach the control.
  FImage = New<TkxGalleryControlOptionsItemImage>(static_cast<TPersistent*>(this));
  FText = New<TkxGalleryControlOptionsItemText>(static_cast<TPersistent*>(this));
}

void TkxGalleryControlOptionsItem::Destroy() {
  FreeAndNil(FText);
  FreeAndNil(FImage);
  Inherited::Destroy();
}

void TkxGalleryControlOptionsItem::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  if (auto* ASource = dynamic_cast<TkxGalleryControlOptionsItem*>(Source)) {
    // Values are copied into the existing child objects. Their pointers, owners and change
    // handlers stay, so references held elsewhere remain good.
    FImage->Assign(ASource->Image());
    FText->Assign(ASource->Text());
  }
}

void TkxGalleryControlOptionsItem::PublishProperties(TPropertyTable& T) {
  using C = TkxGalleryControlOptionsItem;
  T.Object(u"Image", &C::Image);
  T.Object(u"Text", &C::Text);
}

void TkxGalleryControlOptionsView::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FContentOffset = NewMargin(1);
  FContentOffsetGroups = NewMargin(0);
  FContentOffsetItems = NewMargin(6);
  FItem = New<TkxGalleryControlOptionsItem>(static_cast<TPersistent*>(this));
}

void TkxGalleryControlOptionsView::Destroy() {
  FreeAndNil(FItem);
  FreeAndNil(FContentOffsetItems);
  FreeAndNil(FContentOffsetGroups);
  FreeAndNil(FContentOffset);
  Inherited::Destroy();
}

// Makes a margin that reports its own changes. The handler is attached after the default is in
// place, so creation asks for no layout. It captures this, so the margin must not outlive the
// options; Destroy frees all three before the inherited part.
TgxMargin* TkxGalleryControlOptionsView::NewMargin(Integer ADefault) {
  auto* AMargin = New<TgxMargin>(static_cast<TPersistent*>(this), ADefault);
  AMargin->SetOnChange([this](TObject*) { Changed(ctHard); });
  return AMargin;
}

void TkxGalleryControlOptionsView::SetColumnAutoWidth(bool Value) {
  SetOption(FColumnAutoWidth, Value, [this] { Changed(ctHard); });
}

void TkxGalleryControlOptionsView::SetColumnCount(Integer Value) {
  // The value is limited before it is compared: -3 becomes 0, and when the count is already 0
  // nothing changes and no layout follows.
  SetOption(FColumnCount, std::max(Value, 0), [this] { Changed(ctHard); });
}

void TkxGalleryControlOptionsView::DoAssign(TgxOwnedPersistent* Source) {
  Inherited::DoAssign(Source);
  if (auto* ASource = dynamic_cast<TkxGalleryControlOptionsView*>(Source)) {
    SetColumnAutoWidth(ASource->ColumnAutoWidth());
    SetColumnCount(ASource->ColumnCount());
    SetContentOffset(ASource->ContentOffset());
    SetContentOffsetGroups(ASource->ContentOffsetGroups());
    SetContentOffsetItems(ASource->ContentOffsetItems());
    SetItem(ASource->Item());
  }
}

void TkxGalleryControlOptionsView::PublishProperties(TPropertyTable& T) {
  using C = TkxGalleryControlOptionsView;
  T.Bool(u"ColumnAutoWidth", &C::ColumnAutoWidth, &C::SetColumnAutoWidth).Default(false);
  T.Int(u"ColumnCount", &C::ColumnCount, &C::SetColumnCount).Default(0);
  T.Object(u"ContentOffset", &C::ContentOffset);
  T.Object(u"ContentOffsetGroups", &C::ContentOffsetGroups);
  T.Object(u"ContentOffsetItems", &C::ContentOffsetItems);
  T.Object(u"Item", &C::Item);
}

// ===================================================================================================
// The control

KX_BEGIN_MESSAGE_MAP(TkxCustomGalleryControl)
KX_MESSAGE(CM_HINTSHOW, CMHintShow)
KX_END_MESSAGE_MAP(TkxCustomGalleryControl)

void TkxCustomGalleryControl::Create(TComponent* AOwner) {
  // Comes before the inherited Create, so the classes are handed to the loader, when there is one,
  // before the control is built.
  kxGalleryControlInitialize();
  Inherited::Create(AOwner);
  TControlStyle AStyle = ControlStyle();
  AStyle.Exclude(csParentBackground);
  SetControlStyle(AStyle);
  // The gallery comes first because the behaviour options read and write its check mode. Its
  // change events may arrive before the controller exists, and GalleryChanged ignores them until
  // then.
  FGallery = CreateGallery();
  FGallery->OnChange = [this](TObject* Sender, TkxGalleryChangeType AType) { GalleryChanged(Sender, AType); };
  FGallery->OnItemClick = [this](TObject*, TkxGalleryItem* AItem) { DoClickItem(AItem); };
  FViewInfo = CreateViewInfo();
  FController = CreateController();
  FPainter = CreatePainter();
  FOptionsBehavior = CreateOptionsBehavior();
  FOptionsView = CreateOptionsView();
  FImageChangeLink = New<TChangeLink>();
  FImageChangeLink->SetOnChange([this](TObject* Sender) { ImageListChanged(Sender); });
  // Border and bounds are set once all parts exist, because a layout they bring about needs the
  // view info, the options and the controller.
  SetBorderStyle(gxcbsDefault);
  SetBounds(Left(), Top(), 150, 100);
  SetShowHint(true);
  TgxKeys AKeys;
  // Claims the arrow keys for the control, since the controller uses them to walk from cell to
  // cell.
  AKeys.Include(kArrows);
  SetKeys(AKeys);
}

void TkxCustomGalleryControl::Destroy() {
  // The link goes first, so the image list can no longer call into a control that is coming apart.
  // The controller goes before the view info and the gallery, whose items it points to, and its
  // null pointer then makes GalleryChanged return early.
  FreeAndNil(FImageChangeLink);
  FreeAndNil(FOptionsBehavior);
  FreeAndNil(FOptionsView);
  FreeAndNil(FController);
  FreeAndNil(FViewInfo);
  FreeAndNil(FGallery);
  FreeAndNil(FPainter);
  Inherited::Destroy();
}

// This and the other factories are called from the virtual Create and not from a C++ constructor,
// so an override in a derived class is the one that runs.
TkxGalleryControlController* TkxCustomGalleryControl::CreateController() {
  return New<TkxGalleryControlController>(static_cast<TPersistent*>(this));
}

TkxGalleryControlStructure* TkxCustomGalleryControl::CreateGallery() {
  return New<TkxGalleryControlStructure>(static_cast<TPersistent*>(this));
}

TkxGalleryControlOptionsBehavior* TkxCustomGalleryControl::CreateOptionsBehavior() {
  return New<TkxGalleryControlOptionsBehavior>(static_cast<TPersistent*>(this));
}

TkxGalleryControlOptionsView* TkxCustomGalleryControl::CreateOptionsView() {
  return New<TkxGalleryControlOptionsView>(static_cast<TPersistent*>(this));
}

TkxGalleryControlPainter* TkxCustomGalleryControl::CreatePainter() {
  return New<TkxGalleryControlPainter>(static_cast<TPersistent*>(this));
}

TkxGalleryControlViewInfo* TkxCustomGalleryControl::CreateViewInfo() {
  return New<TkxGalleryControlViewInfo>(this);
}

void TkxCustomGalleryControl::DoClickItem(TkxGalleryItem* AItem) {
  if (OnItemClick) OnItemClick(this, static_cast<TkxGalleryControlItem*>(AItem));
}

void TkxCustomGalleryControl::BeginUpdate() {
  ++FLockCount;
}

void TkxCustomGalleryControl::EndUpdate() {
  // Calls nest and must pair: after two BeginUpdate calls the first EndUpdate brings the count to
  // 1 and does nothing, the second brings it to 0 and lays out. Changes dropped meanwhile were not
  // recorded, so this one layout is hard and covers them all.
  if (--FLockCount == 0) LayoutChanged(ctHard);
}

bool TkxCustomGalleryControl::IsUpdateLocked() {
  return FLockCount > 0 || IsLoading();
}

TkxGalleryControlItem* TkxCustomGalleryControl::GetItemAtPos(const TPoint& P) {
  TkxGalleryControlGroups* AGroups = FGallery->Groups();
  for (Integer G = 0; G < AGroups->Count(); ++G) {
    TkxGalleryControlGroup* AGroup = AGroups->Groups(G);
    // The cells of a hidden group are passed over whatever bounds they hold, so an item that isn't
    // shown can't be hit.
    if (!AGroup->Visible()) continue;
    for (Integer I = 0; I < AGroup->ItemCount(); ++I)
      if (TkxGalleryControlItem* AItem = AGroup->Item(I); gxRectPtIn(AItem->ViewInfo()->Bounds(), P))
        return AItem;
  }
  return nullptr;
}

Integer TkxCustomGalleryControl::GetItemCount() {
  TkxGalleryControlItemList AItems;
  FGallery->GetAllItems(AItems);
  return static_cast<Integer>(AItems.size());
}

void TkxCustomGalleryControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  FGallery->GetChildren(Proc, Root);
}

void TkxCustomGalleryControl::SetImages(TCustomImageList* Value) {
  gxSetImageList(Value, FImages, FImageChangeLink, this);
}

void TkxCustomGalleryControl::ImageListChanged(TObject*) {
  LayoutChanged(ctHard);
}

void TkxCustomGalleryControl::GalleryChanged(TObject*, TkxGalleryChangeType) {
  if (IsDestroying() || !FController) return;
  // Without a window handle, or while locked, the layout is left out, but the check of the
  // selected item below still runs. The controller holds plain pointers to items, and a removal
  // must reach it at once, not at EndUpdate.
  if (HandleAllocated() && !IsUpdateLocked()) LayoutChanged(ctHard);
  FController->CheckSelectedItem();
}

void TkxCustomGalleryControl::LayoutChanged(TkxChangeType AType) {
  if (IsUpdateLocked() || !FViewInfo) return;
  Inherited::LayoutChanged(AType);
}

void TkxCustomGalleryControl::Calculate(TkxChangeType AType) {
  if (!FViewInfo) return;
  // The view info goes first, so the controller meets cells that are already in their new places.
  FViewInfo->Calculate(AType, ClientBounds());
  if (AType != ctLight) FController->LayoutChanged();
}

void TkxCustomGalleryControl::ScrollPosChanged() {
  Inherited::ScrollPosChanged();
  // Scrolling moves the cells under a mouse that stands still, so no mouse message would tell the
  // controller that another item is now below it.
  FController->UpdateMouseHoveredItem();
}

TSize TkxCustomGalleryControl::GetContentSize() {
  if (!FViewInfo) return TSize(0, 0);
  // The margin is added around the content: 100 by 80 with the initial margin of 1 on each side
  // gives 102 by 82.
  const TRect R = gxRectInflate(FViewInfo->ContentBounds(), ContentOffset()->Margin());
  return TSize(R.Width(), R.Height());
}

void TkxCustomGalleryControl::SetAutoSizeMode(TkxAutoSizeMode Value) {
  if (Value == AutoSizeMode()) return;
  Inherited::SetAutoSizeMode(Value);
  LayoutChanged(ctHard);
}

bool TkxCustomGalleryControl::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  if (GetItemCount() == 0 || !FViewInfo) return false;
  // Works from a fresh layout, called directly so that an update lock does not leave old bounds in
  // use. With no items the method has already returned false and both sizes stay untouched.
  Calculate(ctHard);
  const TRect ABorders = FViewInfo->GetBorderWidths();
  const TRect AContent = FViewInfo->ContentBounds();
  // When both sizes follow the content, no room is kept for scroll bars. With borders of 2 and 2,
  // content 200 wide and a visible bar of 17, asAutoWidth gives 221 and asAutoSize 204. A mode
  // that sets one size leaves the other as passed in.
  const bool ABars = AutoSizeMode() != asAutoSize;
  if (AutoSizeMode() == asAutoWidth || AutoSizeMode() == asAutoSize)
    NewWidth = ABorders.Left + ABorders.Right + AContent.Width() +
               (ABars && VScrollBarVisible() ? VScrollBar()->GetWidth() : 0);
  if (AutoSizeMode() == asAutoHeight || AutoSizeMode() == asAutoSize)
    NewHeight = ABorders.Top + ABorders.Bottom + AContent.Height() +
                (ABars && HScrollBarVisible() ? HScrollBar()->GetHeight() : 0);
  return true;
}

void TkxCustomGalleryControl::Loaded() {
  // The inherited call comes first because it ends the loading state. Before that, IsUpdateLocked
  // would drop the layout that makes up for those skipped while loading.
  Inherited::Loaded();
  LayoutChanged(ctHard);
}

void TkxCustomGalleryControl::FontChanged() {
  Inherited::FontChanged();
  LayoutChanged(ctHard);
}

void TkxCustomGalleryControl::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // The image list belongs to someone else. When it is being freed, letting go of it here keeps
  // FImages from pointing to a dead object.
  if (Operation == opRemove && AComponent == FImages) SetImages(nullptr);
}

void TkxCustomGalleryControl::DoPaint() {
  Inherited::DoPaint();
  Canvas()->Font()->Assign(Font());
  FViewInfo->Draw(Canvas());
}

void TkxCustomGalleryControl::KeyDown(Word& Key, TShiftState Shift) {
  // Key is passed by reference, so inherited code can change it, and the controller then works
  // with the changed value.
  Inherited::KeyDown(Key, Shift);
  FController->KeyDown(Key, Shift);
}

void TkxCustomGalleryControl::KeyUp(Word& Key, TShiftState Shift) {
  Inherited::KeyUp(Key, Shift);
  FController->KeyUp(Key, Shift);
}

void TkxCustomGalleryControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  FController->MouseDown(Button, Shift, X, Y);
}

void TkxCustomGalleryControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  FController->MouseMove(Shift, X, Y);
}

void TkxCustomGalleryControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  FController->MouseUp(Button, Shift, X, Y);
}

void TkxCustomGalleryControl::MouseLeave(TControl* AControl) {
  Inherited::MouseLeave(AControl);
  FController->MouseLeave();
}

void TkxCustomGalleryControl::FocusEnter() {
  Inherited::FocusEnter();
  FController->FocusEnter();
}

void TkxCustomGalleryControl::FocusLeave() {
  Inherited::FocusLeave();
  FController->FocusLeave();
}

void TkxCustomGalleryControl::CMHintShow(TMessage& Message) {
  auto* AInfo = reinterpret_cast<THintInfo*>(Message.LParam);
  TkxGalleryControlItem* AItem = ItemShowHint() ? GetItemAtPos(AInfo->CursorPos) : nullptr;
  // A disabled item, an item without a hint, an empty spot or hints switched off all fall through
  // to the default handling.
  if (AItem && AItem->Enabled() && !AItem->Hint().empty()) {
    AInfo->HintStr = AItem->Hint();
    // The hint holds for this rectangle. Once the mouse leaves the cell a new request comes in,
    // which is how neighbouring cells show their own hints.
    AInfo->CursorRect = AItem->ViewInfo()->Bounds();
    Message.Result = 0;
    return;
  }
  DefaultHandler(Message);
}

void TkxGalleryControl::PublishProperties(TPropertyTable& T) {
  using C = TkxGalleryControl;
  static const char16_t* const kAutoSizeModeNames[] = {u"asNone", u"asAutoWidth", u"asAutoHeight",
                                                       u"asAutoSize"};
  static const char16_t* const kBorderStyleNames[] = {u"gxcbsNone", u"gxcbsDefault"};
  T.Enum(u"AutoSizeMode", &C::AutoSizeMode, &C::SetAutoSizeMode, kAutoSizeModeNames).Default(asNone);
  T.Enum(u"BorderStyle", &C::BorderStyle, &C::SetBorderStyle, kBorderStyleNames).Default(gxcbsDefault);
  T.Object(u"LookAndFeel", &C::LookAndFeel);
  T.Object(u"OptionsBehavior", &C::OptionsBehavior);
  T.Object(u"OptionsView", &C::OptionsView);
  T.Component(u"Images", &C::Images, &C::SetImages);
  T.Event(u"OnItemClick", &C::OnItemClick);
}

// ===================================================================================================
// The unit

namespace {

void kxGalleryControlUnitInitialize() {
  RegisterClasses({TkxGalleryControlItem::StaticClass(), TkxGalleryControlGroup::StaticClass(),
                   TkxGalleryControl::StaticClass()});
}

void kxGalleryControlUnitFinalize() {
  // Must list the same classes as the initialization above, so that none stays registered after
  // the unit is finalized.
  for (TClass AClass : {TkxGalleryControlItem::StaticClass(), TkxGalleryControlGroup::StaticClass(),
                        TkxGalleryControl::StaticClass()})
    UnRegisterClass(AClass);
}

} // namespace

void kxGalleryControlInitialize() {
  // Stands before the early return, so the model's own initialization is called on each run, even
  // when this unit is already registered.
  kxGalleryInitialize();
  if (FUnitRegistered) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  if (!ALoader) return;
  // Set before AddUnit, so a call that comes back here while the unit is being added returns early
  // and doesn't add it twice.
  FUnitRegistered = true;
  ALoader->AddUnit(&kxGalleryControlUnitInitialize, &kxGalleryControlUnitFinalize);
}
