// Item links: one appearance of an item on a bar or in a menu, and the collections that hold them.
#include <algorithm>

#include "platform/window/WinUser.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarItemControl.h"
#include "ui/bars/kxBarStrs.h"

namespace {

// Keeps the links between items and their bars or menus, and works out which of them are shown. A
// link registers itself with its item and its collection, holds the user's overrides of caption,
// glyph, style and width, and creates the control that displays it. The collection keeps one list
// in order of recent use and derives three narrower lists from its links and that order. Changes
// to items, visibility or recent order go through RefreshVisibilityLists, and key navigation,
// accelerators and control creation then read the results. Merging copies links from another bar's
// collection and marks them so that Unmerge can take them out again.
void EraseFrom(std::vector<TkxBarItemLink*>& AList, TkxBarItemLink* ALink) {
  auto It = std::find(AList.begin(), AList.end(), ALink);
  if (It != AList.end()) AList.erase(It);
}

// Linear search that gives -1 for an absent link; callers also use it as a membership test.
Integer IndexIn(const std::vector<TkxBarItemLink*>& AList, const TkxBarItemLink* ALink) {
  auto It = std::find(AList.begin(), AList.end(), ALink);
  return It == AList.end() ? -1 : static_cast<Integer>(It - AList.begin());
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The link

void TkxBarItemLink::Create(TCollection* ACollection) {
  Inherited::Create(ACollection);
  TkxBarItemLinks* L = Links();
  // A link made without a collection stops here, with no glyph bitmap and no use count from a
  // manager.
  if (!L) return;
  // Index 0 is the most recently used place, so a new link joins at the least recent end.
  L->FRecentItems.push_back(this);
  FUserGlyph = New<TBitmap>();
  if (TkxBarManager* M = L->BarManager()) {
    FUseCount = M->MostRecentlyUsedUseCount();
    if (!M->IsLoading() && M->OnItemLinkAdd) M->OnItemLinkAdd(M, this);
  }
}

// The order matters: outside references go first, then the delete event and the design controller
// are told while the link still has its item and control. After that the control, the glyph and
// the list entries are released, and the inherited part runs last.
void TkxBarItemLink::Destroy() {
  // A drag holding this link lets it go, and its bar control no longer has it selected.
  gxClearObjectLinks(this);
  if (TkxBarItemLinks* Owner = Links();
      Owner && Owner->BarControl() && Owner->BarControl()->FSelectedLink == this)
    Owner->BarControl()->FSelectedLink = nullptr;
  // Nor is its control painted from the bar control's layout any more.
  if (auto* C = dynamic_cast<TkxBarItemControl*>(FControl); C && C->Parent() && C->Parent()->ViewInfo())
    C->Parent()->ViewInfo()->RemoveItemControlViewInfo(C);
  TkxBarItemLinks* L = Links();
  if (L && L->BarManager() && !L->BarManager()->IsDestroying() && L->BarManager()->OnItemLinkDelete)
    L->BarManager()->OnItemLinkDelete(L->BarManager(), this);
  if (TkxBarDesignController* D = BarDesignControllerIfAny()) D->ItemLinkDestroyed(this);
  DestroyControl();
  FreeAndNil(FUserGlyph);
  // The item is not owned by the link, so the link just takes itself off the item's list and
  // leaves the item alive.
  if (FItem) EraseFrom(FItem->FLinks, this);
  FItem = nullptr;
  if (L) {
    // These lists hold raw pointers. RefreshVisibilityLists rebuilds the other three but not
    // FRecentItems, so a pointer left there would dangle.
    EraseFrom(L->FRecentItems, this);
    EraseFrom(L->FAvailableItems, this);
    EraseFrom(L->FCanVisibleItems, this);
    EraseFrom(L->FVisibleItems, this);
  }
  Inherited::Destroy();
}

TkxBarItemLinks* TkxBarItemLink::Links() const {
  return static_cast<TkxBarItemLinks*>(Collection());
}

// Passing null, or an item the links owner refuses, frees the link itself, so the caller must not
// touch the link afterwards. Setting the item it already has does nothing.
void TkxBarItemLink::SetItem(TkxBarItem* AValue) {
  if (FItem == AValue) return;
  TkxBarItemLinks* L = Links();
  if (!AValue) {
    Free();
    return;
  }
  String Error;
  // Asked before the old item is released. The message sits in a local string, so it is still
  // valid for the exception after Free has destroyed the link.
  if (L && !L->CanContainItem(AValue, Error)) {
    Free();
    throw EkxException(Error);
  }
  // The control class is chosen by the item's class, so the old control cannot serve the new item.
  DestroyControl();
  if (FItem) EraseFrom(FItem->FLinks, this);
  FItem = AValue;
  FItem->FLinks.push_back(this);
  if (L) {
    L->RefreshVisibilityLists();
    // Between BeginUpdate and EndUpdate the manager is not told of the change from here; Add with
    // an item relies on that.
    if (L->UpdateCount() == 0 && L->BarManager()) L->BarManager()->DoItemLinkChange(this);
    if (L->HasControls()) CreateControl();
  }
}

String TkxBarItemLink::Caption() const {
  if (FUserDefine.Contains(udCaption) || !FItem) return FUserCaption;
  return FItem->Caption();
}

TkxBarPaintStyle TkxBarItemLink::PaintStyle() const {
  if (FUserDefine.Contains(udPaintStyle) || !FItem) return FUserPaintStyle;
  return FItem->PaintStyle();
}

Integer TkxBarItemLink::Width() const {
  if (FUserDefine.Contains(udWidth)) return FUserWidth;
  // Without a user width just window items report one; for other items 0 stands for no width of
  // its own.
  return dynamic_cast<TkxBarWindowItem*>(FItem) ? FItem->Width() : 0;
}

void TkxBarItemLink::SetUserCaption(const String& AValue) {
  if (AValue != Caption()) FUserCaption = AValue;
  TkxBarUserDefines S = FUserDefine;
  // Dropping the flag first makes the second SetUserDefine see a difference, so a control is told
  // even if the caption was already user-defined. Dropping a set flag also empties the stored
  // text, which is why the new text is stored between the two calls.
  SetUserDefine(S.Exclude(udCaption));
  FUserCaption = AValue;
  SetUserDefine(FUserDefine + TkxBarUserDefines{udCaption});
}

void TkxBarItemLink::SetUserPaintStyle(TkxBarPaintStyle AValue) {
  TkxBarUserDefines S = FUserDefine;
  // Same order as in SetUserCaption: dropping a set flag resets the style to psStandard, so the
  // new value must be stored afterwards.
  SetUserDefine(S.Exclude(udPaintStyle));
  FUserPaintStyle = AValue;
  SetUserDefine(FUserDefine + TkxBarUserDefines{udPaintStyle});
}

void TkxBarItemLink::SetUserWidth(Integer AValue) {
  TkxBarUserDefines S = FUserDefine;
  SetUserDefine(S.Exclude(udWidth));
  FUserWidth = AValue;
  SetUserDefine(FUserDefine + TkxBarUserDefines{udWidth});
}

void TkxBarItemLink::SetUserGlyph(TBitmap* AValue) {
  TkxBarUserDefines S = FUserDefine;
  SetUserDefine(S.Exclude(udGlyph));
  // The pixels are assigned into the link's own bitmap, so the link does not take over AValue.
  if (FUserGlyph) FUserGlyph->Assign(AValue);
  SetUserDefine(FUserDefine + TkxBarUserDefines{udGlyph});
}

// Handles one flag at a time and skips those that did not change. A removed flag also resets its
// stored value, so an old override does not come back when the flag is included again later.
void TkxBarItemLink::SetUserDefine(const TkxBarUserDefines& AValue) {
  if (FUserDefine == AValue) return;
  const TkxBarUserDefines Old = FUserDefine;
  for (Integer I = udCaption; I <= udWidth; ++I) {
    const auto F = static_cast<TkxBarUserDefine>(I);
    if (Old.Contains(F) == AValue.Contains(F)) continue;
    if (!AValue.Contains(F)) {
      FUserDefine.Exclude(F);
      if (F == udCaption) FUserCaption.clear();
      if (F == udGlyph && FUserGlyph) {
        FreeAndNil(FUserGlyph);
        FUserGlyph = New<TBitmap>();
      }
      if (F == udPaintStyle) FUserPaintStyle = psStandard;
      if (F == udWidth) FUserWidth = 0;
    } else {
      FUserDefine.Include(F);
    }
    // The flag and its value are updated before this point, so a control that reads Caption() or
    // Width() in its handler gets the new state.
    if (FControl) switch (F) {
      case udCaption:
        FControl->CaptionChanged();
        break;
      case udGlyph:
        FControl->GlyphChanged();
        break;
      case udPaintStyle:
        FControl->PaintStyleChanged();
        break;
      case udWidth:
        FControl->WidthChanged();
        break;
      }
  }
  Changed(false);
}

// The answer depends on the shown order, not just on the stored flag. The first shown link does
// not begin a group, and neither does a flagged link right after a separator, since the separator
// already divides them.
bool TkxBarItemLink::BeginGroup() const {
  TkxBarItemLinks* L = Links();
  if (!L) return FBeginGroup;
  const auto& V = L->VisibleItems();
  const Integer VI = IndexIn(V, this);
  if (FBeginGroup && VI != 0) {
    // A link that is not shown has no neighbour to check, so its own flag counts.
    if (VI < 0) return true;
    return !dynamic_cast<TkxBarSeparator*>(V[static_cast<std::size_t>(VI - 1)]->Item());
  }
  if (VI > 0) {
    // The group start of a hidden link moves to the next shown link.
    const TkxBarItemLink* Prev = V[static_cast<std::size_t>(VI - 1)];
    // With A, B and C at indexes 0, 1 and 2, and B flagged but hidden, the shown list is A, C. For
    // C the loop visits index 1, finds B's flag and returns true.
    for (Integer I = Prev->Index() + 1; I < Index(); ++I)
      if (L->Items(I)->FBeginGroup) return true;
  }
  return false;
}

void TkxBarItemLink::SetBeginGroup(bool AValue) {
  if (FBeginGroup == AValue) return;
  FBeginGroup = AValue;
  if (FControl) FControl->BeginGroupChanged();
  Changed(false);
}

void TkxBarItemLink::SetVisible(bool AValue) {
  TkxBarItemLinks* L = Links();
  if ((L && L->BarManager() && L->BarManager()->IsLoading()) || (L && L->FAssigning)) {
    // While loading or assigning, the value is just noted: FVisible, the lists and the control
    // stay as they are.
    FLoadedVisible = AValue;
    return;
  }
  if (FVisible == AValue) return;
  FVisible = AValue;
  if (L) {
    // Must come before BringToTopInRecentList, which ignores a link that is not yet in
    // FCanVisibleItems.
    L->RefreshVisibilityLists();
    if (!AValue) {
      FUseCount = 0;
      SendToBottomInRecentList();
      // The control hears of the change while it exists: before it is destroyed on hiding, and
      // after it is created on showing.
      if (FControl) FControl->VisibleChanged();
      DestroyControl();
    } else {
      BringToTopInRecentList(false);
      if (L->HasControls()) CreateControl();
      if (FControl) FControl->VisibleChanged();
    }
  }
  Changed(false);
}

Integer TkxBarItemLink::RecentIndex() const {
  return Links() ? IndexIn(Links()->FRecentItems, this) : -1;
}

void TkxBarItemLink::SetRecentIndex(Integer AValue) {
  TkxBarItemLinks* L = Links();
  if (!L || L->FRecentItems.empty()) return;
  // Taken before the link is removed. With four links Last is 3; after the erase three remain, and
  // inserting at 3 puts the link at the end.
  const Integer Last = static_cast<Integer>(L->FRecentItems.size()) - 1;
  AValue = std::clamp(AValue, 0, Last);
  EraseFrom(L->FRecentItems, this);
  L->FRecentItems.insert(L->FRecentItems.begin() + AValue, this);
  // With a recent item limit, the order decides which links are shown, so the lists must be
  // rebuilt.
  L->RefreshVisibilityLists();
}

void TkxBarItemLink::BringToTopInRecentList(bool AIncCount) {
  TkxBarItemLinks* L = Links();
  // If recent items are off or the link cannot be shown, both its place and its use count stay
  // unchanged.
  if (!L || !L->CanUseRecentItems() || IndexIn(L->FCanVisibleItems, this) < 0) return;
  SetRecentIndex(0);
  if (AIncCount) ++FUseCount;
}

void TkxBarItemLink::SendToBottomInRecentList() {
  TkxBarItemLinks* L = Links();
  if (!L) return;
  SetRecentIndex(static_cast<Integer>(L->FRecentItems.size()) - 1);
}

void TkxBarItemLink::CheckMostRecentlyUsed() {
  TkxBarItemLinks* L = Links();
  if (FMostRecentlyUsed) {
    FUseCount = L && L->BarManager() ? L->BarManager()->MostRecentlyUsedUseCount() : 0;
    SetRecentIndex(0);
  } else {
    FUseCount = 0;
    SendToBottomInRecentList();
  }
}

void TkxBarItemLink::SetMostRecentlyUsed(bool AValue) {
  // There is no early return for an equal value, so setting the same value again still resets the
  // use count and the place in the recent list.
  FMostRecentlyUsed = AValue;
  CheckMostRecentlyUsed();
}

Integer TkxBarItemLink::VisibleIndex() const {
  return Links() ? IndexIn(Links()->FVisibleItems, this) : -1;
}

bool TkxBarItemLink::IsAccel(Word AKey, const TShiftState& AShift) const {
  if (AShift.Contains(ssCtrl)) return false;
  String C = Caption();
  // The position is 1-based, and 0 means that the caption has no accelerator.
  const Integer P = GetAccelPos(C, true);
  if (P == 0) return false;
  BYTE KeyState[256] = {};
  GetKeyboardState(KeyState);
  WORD Ch = 0;
  // Translates the virtual key with the current key state and keyboard layout, so the typed
  // character is compared, not the key code. Results other than exactly one character, such as a
  // dead key, are no match.
  if (ToAsciiEx(AKey, MapVirtualKeyW(AKey, 0), KeyState, &Ch, 0, GetKeyboardLayout(0)) != 1) return false;
  const String Typed(1, static_cast<char16_t>(Ch & 0xFF));
  return AnsiUpperCase(Typed) == AnsiUpperCase(Copy(C, P, 1));
}

void TkxBarItemLink::CreateControl() {
  // An existing control is kept, so repeated calls do no harm; an item class with no registered
  // control class leaves the link without a control.
  if (FControl || !FItem || !RegkxItemList()) return;
  TClass Cls = RegkxItemList()->ControlClassOf(FItem->ClassType());
  if (!Cls) return;
  FControl = NewOf<TkxBarItemControlBase>(Cls, this);
}

void TkxBarItemLink::DestroyControl() {
  FreeAndNil(FControl);
}

void TkxBarItemLink::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TkxBarItemLink*>(Source);
  if (!S) {
    Inherited::Assign(Source);
    return;
  }
  // The fields are copied directly, without change notices. SetItem comes last because it
  // refreshes the lists and may create the control, and both need the copied visibility and
  // overrides.
  FBeginGroup = S->FBeginGroup;
  FButtonGroup = S->FButtonGroup;
  FPosition = S->FPosition;
  FViewLevels = S->FViewLevels;
  FUserCaption = S->FUserCaption;
  FUserPaintStyle = S->FUserPaintStyle;
  FUserWidth = S->FUserWidth;
  FUserDefine = S->FUserDefine;
  FVisible = S->FVisible;
  FData = S->FData;
  if (S->FItem) SetItem(S->FItem);
}

// ---------------------------------------------------------------------------------------------------
// The collection

void TkxBarItemLinks::Create(TkxBarManager* ABarManager, IkxBarLinksOwner* ALinksOwner) {
  Inherited::Create(TkxBarItemLink::StaticClass());
  FBarManager = ABarManager;
  FLinksOwner = ALinksOwner;
  FItemOptions = New<TkxBarItemOptions>(this);
}

void TkxBarItemLinks::Destroy() {
  // Cleared first, so that SetItem and SetVisible create no new controls while the links are being
  // freed.
  FHasControls = false;
  Clear();
  FreeAndNil(FItemOptions);
  Inherited::Destroy();
}

TkxBarItemLinks* TkxBarItemLinks::ParentLinks() const {
  TCustomkxBarControl* Parent = FBarControl ? FBarControl->ParentBar() : nullptr;
  return Parent ? Parent->ItemLinks() : nullptr;
}

Integer TkxBarItemLinks::GetDefaultValue(TkxBarItemOptionValue AOption) const {
  switch (AOption) {
  case ioShowDescriptions:
    return 0;
  case ioShowShortCuts:
    return 1;
  case ioSize:
    return misNormal;
  }
  return 0;
}

Integer TkxBarItemLinks::GetOptionsValue(TkxBarItemOptionValue AOption) const {
  TkxBarItemLinks* Parent = ParentLinks();
  // An option not assigned here is looked up in the parent bar's links, and so on upwards until
  // one has assigned it or there is no parent. A submenu with no size of its own thus takes the
  // size of the menu it opened from.
  if (Parent && Parent != this && !FItemOptions->AssignedValues().Contains(AOption))
    return Parent->GetOptionsValue(AOption);
  switch (AOption) {
  case ioShowDescriptions:
    return FItemOptions->ShowDescriptions() ? 1 : 0;
  case ioShowShortCuts:
    return FItemOptions->ShowShortCuts() ? 1 : 0;
  case ioSize:
    return FItemOptions->Size();
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------------
// The menu item options

void TkxBarItemOptions::Create(TkxBarItemLinks* AItemLinks) {
  Inherited::Create();
  FItemLinks = AItemLinks;
  if (!FItemLinks) return;
  FShowDescriptions = FItemLinks->GetDefaultValue(ioShowDescriptions) != 0;
  FShowShortCuts = FItemLinks->GetDefaultValue(ioShowShortCuts) != 0;
  FSize = static_cast<TkxBarMenuItemSize>(FItemLinks->GetDefaultValue(ioSize));
}

TPersistent* TkxBarItemOptions::GetOwner() const {
  return FItemLinks;
}

bool TkxBarItemOptions::ShowDescriptions() const {
  // An unassigned option reads as the collection's default, not as the parent's value; the walk to
  // the parents is done in GetOptionsValue.
  if (FAssignedValues.Contains(ioShowDescriptions) || !FItemLinks) return FShowDescriptions;
  return FItemLinks->GetDefaultValue(ioShowDescriptions) != 0;
}

void TkxBarItemOptions::SetShowDescriptions(bool AValue) {
  FShowDescriptions = AValue;
  // Even a value equal to the default counts as assigned, and from then on GetOptionsValue no
  // longer asks the parent for it.
  FAssignedValues.Include(ioShowDescriptions);
}

bool TkxBarItemOptions::ShowShortCuts() const {
  if (FAssignedValues.Contains(ioShowShortCuts) || !FItemLinks) return FShowShortCuts;
  return FItemLinks->GetDefaultValue(ioShowShortCuts) != 0;
}

void TkxBarItemOptions::SetShowShortCuts(bool AValue) {
  FShowShortCuts = AValue;
  FAssignedValues.Include(ioShowShortCuts);
}

TkxBarMenuItemSize TkxBarItemOptions::Size() const {
  if (FAssignedValues.Contains(ioSize) || !FItemLinks) return FSize;
  return static_cast<TkxBarMenuItemSize>(FItemLinks->GetDefaultValue(ioSize));
}

void TkxBarItemOptions::SetSize(TkxBarMenuItemSize AValue) {
  FSize = AValue;
  FAssignedValues.Include(ioSize);
}

void TkxBarItemOptions::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TkxBarItemOptions*>(Source);
  if (!S) {
    Inherited::Assign(Source);
    return;
  }
  // Copied along with the values, so an option unassigned in the source remains unassigned here.
  FAssignedValues = S->FAssignedValues;
  FShowDescriptions = S->FShowDescriptions;
  FShowShortCuts = S->FShowShortCuts;
  FSize = S->FSize;
}

// Left empty, as the links add themselves to and remove themselves from the lists in their own
// Create and Destroy.
void TkxBarItemLinks::Notify(TCollectionItem*, TCollectionNotification) {}

TkxBarItemLink* TkxBarItemLinks::Add() {
  return static_cast<TkxBarItemLink*>(TCollection::Add());
}

TkxBarItemLink* TkxBarItemLinks::Add(TkxBarItem* AItem) {
  // The lock holds back the manager's change notice and the trimming of separators; the EndUpdate
  // that closes the outermost update rebuilds the lists.
  BeginUpdate();
  auto Unlock = Finally([this] { EndUpdate(); });
  TkxBarItemLink* L = Add();
  L->SetItem(AItem);
  return L;
}

TkxBarItemLink* TkxBarItemLinks::Insert(Integer AIndex) {
  return static_cast<TkxBarItemLink*>(TCollection::Insert(AIndex));
}

void TkxBarItemLinks::Move(Integer ACurIndex, Integer ANewIndex) {
  if (ACurIndex == ANewIndex || ACurIndex < 0 || ANewIndex < 0 || ACurIndex >= Count() ||
      ANewIndex >= Count())
    return;
  BeginUpdate();
  auto Unlock = Finally([this] { EndUpdate(); });
  Items(ACurIndex)->SetIndex(ANewIndex);
}

Integer TkxBarItemLinks::IndexOf(TkxBarItemLink* ALink) const {
  return ALink && ALink->Collection() == this ? ALink->Index() : -1;
}

bool TkxBarItemLinks::HasItem(TkxBarItem* AItem) const {
  for (Integer I = 0; I < Count(); ++I) {
    TkxBarItem* It = Items(I)->Item();
    if (It == AItem) return true;
    // Descends into the links of sub items, whereas FindByItem looks at this collection alone.
    if (It && It->GetItemLinks() && It->GetItemLinks() != this && It->GetItemLinks()->HasItem(AItem))
      return true;
  }
  return false;
}

TkxBarItemLink* TkxBarItemLinks::FindByItem(TkxBarItem* AItem) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Item() == AItem) return Items(I);
  return nullptr;
}

Integer TkxBarItemLinks::GetIndexByItemName(const String& AName) const {
  // Matches the component name without regard to case, not the caption.
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Item() && SameText(Items(I)->Item()->Name(), AName)) return I;
  return -1;
}

bool TkxBarItemLinks::CanContainItem(TkxBarItem* AItem, String& AErrorText) {
  // Links without an owner accept any item; otherwise the owner decides and supplies the error
  // text.
  return !FLinksOwner || FLinksOwner->CanContainItem(AItem, AErrorText);
}

bool TkxBarItemLinks::IsBarLinks() const {
  return dynamic_cast<TkxBar*>(FLinksOwner) != nullptr;
}

namespace {
bool LinksReferTo(const TkxBarItemLinks* ALinks, IkxBarLinksOwner* AOwner, Integer ADepth) {
  // Menus that contain each other would recurse without end. Past 64 levels the answer is true, so
  // such a chain is treated as referring to the owner.
  if (ADepth > 64) return true;
  for (Integer I = 0; I < ALinks->Count(); ++I) {
    TkxBarItem* It = ALinks->Items(I)->Item();
    if (!It) continue;
    if (dynamic_cast<IkxBarLinksOwner*>(It) == AOwner) return true;
    if (TkxBarItemLinks* Sub = It->GetItemLinks(); Sub && LinksReferTo(Sub, AOwner, ADepth + 1)) return true;
  }
  return false;
}
} // namespace

bool TkxBarItemLinks::IsReferencedBy(IkxBarLinksOwner* AOwner) const {
  if (AOwner == FLinksOwner) return true;
  return LinksReferTo(this, AOwner, 0);
}

// ---------------------------------------------------------------------------------------------------
// Visibility lists and recent items

bool TkxBarItemLinks::CanUseRecentItems() const {
  return FBarManager && FBarManager->CanShowRecentItems() && FUseRecentItems;
}

void TkxBarItemLinks::SetRecentItemCount(Integer AValue) {
  // One earlier value is remembered, so a restore undoes the last call and not a series of them. A
  // count of -1 means no limit: going from -1 to 5 and then restoring gives -1 again.
  FPrevRecentItemCount = FRecentItemCount;
  FRecentItemCount = CanUseRecentItems() ? AValue : -1;
  RefreshVisibilityLists();
}

void TkxBarItemLinks::RestoreRecentItemCount() {
  FRecentItemCount = FPrevRecentItemCount;
  RefreshVisibilityLists();
}

// Each list narrows the one before: links whose item is actually visible, then those whose own
// FVisible is set, then those within the recent limit. Designing skips these tests, though a link
// still needs an item.
void TkxBarItemLinks::RefreshVisibilityLists() {
  const bool Designing = FBarManager && FBarManager->IsDesigning();
  FAvailableItems.clear();
  FCanVisibleItems.clear();
  FVisibleItems.clear();
  for (Integer I = 0; I < Count(); ++I) {
    TkxBarItemLink* L = Items(I);
    if (!L->Item() || !(Designing || L->Item()->ActuallyVisible())) continue;
    FAvailableItems.push_back(L);
    if (Designing || L->FVisible) FCanVisibleItems.push_back(L);
  }
  if (Designing || FRecentItemCount == -1) {
    FVisibleItems = FCanVisibleItems;
  } else if (FRecentItemCount > 0) {
    // Picks by recent use, then sorts back to collection order. With A, B, C at indexes 0 to 2,
    // recent order C, A, B and a limit of 2, it picks C and A and shows A, C. A limit of 0 shows
    // nothing.
    for (TkxBarItemLink* L : FRecentItems) {
      if (static_cast<Integer>(FVisibleItems.size()) >= FRecentItemCount) break;
      if (IndexIn(FCanVisibleItems, L) >= 0) FVisibleItems.push_back(L);
    }
    std::sort(FVisibleItems.begin(), FVisibleItems.end(),
              [](TkxBarItemLink* A, TkxBarItemLink* B) { return A->Index() < B->Index(); });
  }
  // Separators stay untouched while customizing or inside an update; EndUpdate calls this method
  // again once the count is back to 0.
  if ((FBarManager && FBarManager->IsCustomizing()) || UpdateCount() > 0) return;
  // Going backwards lets one pass clear a whole run. In A, separator, separator the last one goes,
  // which makes the first one last, so it goes too. Between two items, the last separator of a run
  // is kept.
  for (Integer I = static_cast<Integer>(FVisibleItems.size()) - 1; I >= 0; --I) {
    TkxBarItemLink* L = FVisibleItems[static_cast<std::size_t>(I)];
    if (!dynamic_cast<TkxBarSeparator*>(L->Item())) continue;
    const bool IsLast = I == static_cast<Integer>(FVisibleItems.size()) - 1;
    const bool NextIsSeparator =
        !IsLast && dynamic_cast<TkxBarSeparator*>(FVisibleItems[static_cast<std::size_t>(I + 1)]->Item());
    if (IsLast || NextIsSeparator) {
      FVisibleItems.erase(FVisibleItems.begin() + I);
      EraseFrom(FCanVisibleItems, L);
    }
  }
}

// Returns how many leading recent links count as often used, or -1 when that is every link that
// can be shown, so that no limit applies.
Integer TkxBarItemLinks::MostRecentItemCount() const {
  if (!CanUseRecentItems()) return -1;
  if (FCanVisibleItems.empty()) return 0;
  Integer Min = FCanVisibleItems.front()->FUseCount, Max = Min;
  for (TkxBarItemLink* L : FCanVisibleItems) {
    Min = std::min(Min, L->FUseCount);
    Max = std::max(Max, L->FUseCount);
  }
  // The threshold lies between the lowest and highest use count. With counts 10, 5, 2, 0, 0 in
  // recent order and 80 percent it is 0 + 10 * 20 / 100 = 2; the last place that reaches 2 is
  // index 2, so the result is 3.
  const Integer T = Min + MulDiv(Max - Min, 100 - FBarManager->MostRecentItemsPercents(), 100);
  const Integer CanVisible = static_cast<Integer>(FCanVisibleItems.size());
  Integer Result = 0;
  // Looks at as many recent places as there are links that can be shown, which fits when those
  // links come first, the order CheckVisibleIntegrity sets up.
  for (Integer P = std::min(CanVisible, static_cast<Integer>(FRecentItems.size())) - 1; P >= 0; --P)
    if (FRecentItems[static_cast<std::size_t>(P)]->FUseCount >= T) {
      Result = P + 1;
      break;
    }
  return Result == CanVisible ? -1 : Result;
}

void TkxBarItemLinks::CheckVisibleIntegrity() {
  std::vector<TkxBarItemLink*> In, Out;
  // Moves links that cannot be shown behind the others and keeps the order within both groups. The
  // choice of shown links therefore stays the same, and no refresh is needed.
  for (TkxBarItemLink* L : FRecentItems)
    (IndexIn(FCanVisibleItems, L) >= 0 ? In : Out).push_back(L);
  FRecentItems = In;
  FRecentItems.insert(FRecentItems.end(), Out.begin(), Out.end());
}

// ---------------------------------------------------------------------------------------------------
// Keys

TkxBarItemLink* TkxBarItemLinks::FindItemWithAccel(Word AKey, const TShiftState& AShift,
                                                   TkxBarItemLink* AStartLink) {
  TShiftState Shift = AShift;
  Shift.Exclude(ssAlt);
  const auto& L = FCanVisibleItems;
  const Integer N = static_cast<Integer>(L.size());
  if (N == 0) return nullptr;
  Integer Start = AStartLink ? IndexIn(L, AStartLink) : 0;
  if (Start < 0) Start = 0;
  for (Integer Step = 1; Step <= N; ++Step) {
    // Starts behind the given link and wraps round to it last, so repeated presses cycle through
    // links sharing a key. With three links and a start at 1, the order is 2, 0, 1.
    TkxBarItemLink* Link = L[static_cast<std::size_t>((Start + Step) % N)];
    if (Link->Item() && Link->Item()->HasAccel(Link) && Link->IsAccel(AKey, Shift)) return Link;
  }
  return nullptr;
}

namespace {

bool CanSelectLink(TkxBarItemLink* ALink) {
  auto* C = dynamic_cast<TkxBarItemControl*>(ALink->Control());
  return C && C->CanSelect();
}

} // namespace

// Counts the leading shown links that fit wholly inside the bar and stops at the first that does
// not or that has no control. The result therefore serves as an upper bound for indexes into
// FVisibleItems. In a submenu the whole list counts.
Integer TkxBarItemLinks::RealVisibleItemCount() {
  const Integer N = static_cast<Integer>(FVisibleItems.size());
  if (!FBarControl || FBarControl->Kind() == bkSubMenu) return N;
  const TRect Client{0, 0, FBarControl->Width(), FBarControl->Height()};
  Integer Count = 0;
  for (TkxBarItemLink* L : FVisibleItems) {
    auto* C = dynamic_cast<TkxBarItemControl*>(L->Control());
    const TRect R = C ? C->FBounds : TRect{};
    if (R.IsEmpty() || R.Left < Client.Left || R.Top < Client.Top || R.Right > Client.Right ||
        R.Bottom > Client.Bottom)
      break;
    ++Count;
  }
  return Count;
}

TkxBarItemLink* TkxBarItemLinks::First() {
  const Integer N = RealVisibleItemCount();
  for (Integer I = 0; I < N; ++I)
    if (CanSelectLink(FVisibleItems[static_cast<std::size_t>(I)]))
      return FVisibleItems[static_cast<std::size_t>(I)];
  return nullptr;
}

TkxBarItemLink* TkxBarItemLinks::Last() {
  for (Integer I = RealVisibleItemCount() - 1; I >= 0; --I)
    if (CanSelectLink(FVisibleItems[static_cast<std::size_t>(I)]))
      return FVisibleItems[static_cast<std::size_t>(I)];
  return nullptr;
}

TkxBarItemLink* TkxBarItemLinks::Next(TkxBarItemLink* ALink, bool AAny) {
  const Integer Start = ALink ? IndexIn(FVisibleItems, ALink) : -1;
  const Integer N = RealVisibleItemCount();
  // An unknown link, or one beyond the part that fits, restarts at First(), which looks for a
  // selectable link even when AAny is set.
  if (Start < 0 || Start >= N) return First();
  // Stops one step short of a full round, so ALink itself is not returned; if no other link
  // qualifies, the result is null.
  for (Integer Step = 1; Step < N; ++Step) {
    TkxBarItemLink* L = FVisibleItems[static_cast<std::size_t>((Start + Step) % N)];
    if (AAny || CanSelectLink(L)) return L;
  }
  return nullptr;
}

TkxBarItemLink* TkxBarItemLinks::Prev(TkxBarItemLink* ALink, bool AAny) {
  const Integer Start = ALink ? IndexIn(FVisibleItems, ALink) : -1;
  const Integer N = RealVisibleItemCount();
  if (Start < 0 || Start >= N) return Last();
  for (Integer Step = 1; Step < N; ++Step) {
    // Adding N keeps the index from going negative: with N = 4, one step back from 0 gives (0 - 1
    // + 4) % 4 = 3.
    TkxBarItemLink* L = FVisibleItems[static_cast<std::size_t>((Start - Step + N) % N)];
    if (AAny || CanSelectLink(L)) return L;
  }
  return nullptr;
}

bool TkxBarItemLinks::IsShortCut(TShortCut AShortCut) {
  if (AShortCut == 0) return false;
  // Works on a copy, so a rebuild of FAvailableItems during an item's IsShortCut does not upset
  // the loop. This list also holds links hidden by their own FVisible, so their shortcuts still
  // work.
  const std::vector<TkxBarItemLink*> L = FAvailableItems;
  for (TkxBarItemLink* Link : L)
    if (Link->Item() && Link->Item()->IsShortCut(AShortCut)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Merging

void TkxBarItemLinks::MergeFromBar(TkxBarItemLinks* ASource, TkxBar* ABar) {
  for (Integer SI = 0; SI < ASource->Count(); ++SI) {
    TkxBarItemLink* S = ASource->Items(SI);
    TkxBarItem* SItem = S->Item();
    if (!SItem) continue;
    TkxBarItemMergeKind Op = SItem->MergeKind();
    Integer Pos = -1;
    if (Op != mkNone) {
      // Searches from the end, so the last matching link wins. Both items must ask for merging by
      // caption, and the captions compared are those of the links, including user overrides.
      for (Integer I = Count() - 1; I >= 0; --I) {
        TkxBarItem* T = Items(I)->Item();
        if (T && T->MergeKind() == mkMergeByCaption && SItem->MergeKind() == mkMergeByCaption &&
            Items(I)->Caption() == S->Caption() && T->CanMergeWith(SItem)) {
          Pos = I;
          break;
        }
      }
      if (Pos >= 0) {
        Op = mkMergeByCaption;
      } else {
        // An item that asked for merging by caption but found no partner is added as a link of its
        // own.
        Op = mkAdd;
        Integer Best = -1, BestOrder = -1;
        for (Integer I = 0; I < Count(); ++I) {
          TkxBarItem* T = Items(I)->Item();
          // Finds the last link with the highest merge order not above the source's. For orders 0,
          // 10, 20 and a source of 10, Best is 1 and the new link goes to 2. Accepting equal
          // orders keeps added links of the same order in their source sequence.
          if (T && T->MergeOrder() <= SItem->MergeOrder() && T->MergeOrder() >= BestOrder) {
            Best = I;
            BestOrder = T->MergeOrder();
          }
        }
        Pos = Best + 1;
      }
    }
    if (FBarManager && FBarManager->OnMergeItemLink)
      FBarManager->OnMergeItemLink(FBarManager, this, ASource, S, Op, Pos);
    String Error;
    if (Op == mkNone || Pos < 0) continue;
    if (Op == mkMergeByCaption) {
      // Checked again because the event has run in between, and the position may no longer name a
      // link that can merge.
      if (Pos >= Count() || !Items(Pos)->Item() || !Items(Pos)->Item()->CanMergeWith(SItem)) continue;
      TkxBarItemLinks* Target = Items(Pos)->Item()->GetItemLinks();
      TkxBarItemLinks* From = SItem->GetItemLinks();
      // No link is added for a caption match; the contents of the two submenus are merged by the
      // same rules instead.
      if (Target && From) Target->MergeFromBar(From, ABar);
      continue;
    }
    // Pos equal to Count() is valid and appends. A refused item is skipped here, before Insert,
    // because SetItem would free the new link and throw.
    if (Pos > Count() || !CanContainItem(SItem, Error)) continue;
    TkxBarItemLink* L = Insert(Pos);
    L->Assign(S);
    // This mark is how Unmerge tells merged links from the collection's own.
    L->FCreatedFromMergingWith = ABar;
  }
  RefreshVisibilityLists();
}

void TkxBarItemLinks::Unmerge(TkxBar* ABar) {
  // Runs backwards because freeing a link shifts those behind it. A null ABar removes the links
  // merged from whichever bar.
  for (Integer I = Count() - 1; I >= 0; --I) {
    TkxBarItemLink* L = Items(I);
    if (L->FCreatedFromMergingWith && (!ABar || L->FCreatedFromMergingWith == ABar)) {
      L->Free();
      continue;
    }
    // A link that stays may have had links merged into its submenu, so the search continues there.
    if (L->Item() && L->Item()->GetItemLinks() && L->Item()->GetItemLinks() != this)
      L->Item()->GetItemLinks()->Unmerge(ABar);
  }
  RefreshVisibilityLists();
}

// ---------------------------------------------------------------------------------------------------
// Controls and updates

void TkxBarItemLinks::CreateControls() {
  // The flag outlasts this call: links that are given an item or shown later get their controls
  // from SetItem and SetVisible.
  FHasControls = true;
  for (TkxBarItemLink* L : FVisibleItems)
    L->CreateControl();
}

void TkxBarItemLinks::DestroyControls() {
  FHasControls = false;
  // Goes through the whole collection and not just the shown links, since SetItem can create a
  // control for a link that is not shown.
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->DestroyControl();
}

void TkxBarItemLinks::BeginUpdate() {
  Inherited::BeginUpdate();
}

void TkxBarItemLinks::EndUpdate() {
  Inherited::EndUpdate();
  // Nested updates rebuild nothing until the outermost one ends, and that is also when surplus
  // separators are trimmed.
  if (UpdateCount() == 0) RefreshVisibilityLists();
}
