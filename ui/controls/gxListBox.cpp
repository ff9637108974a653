// The owner-drawn list box.
#include "ui/controls/gxListBox.h"

#include <algorithm>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// Keeps a flat list of items, lays them out as stacked rows below a top index, and draws, scrolls,
// searches and hit-tests them in those terms. A change to an item or to the collection goes up
// through the collection to LayoutChanged, which does nothing while the items are locked and
// otherwise clamps the top and selected indexes, refreshes the scroll bar and the hot item, and
// repaints. Keys, clicks and search hits all select through SetItemIndex, so clamping, row
// repainting, scrolling into view and Click happen in one place. No row positions are stored:
// painting, hit tests and paging add up the row heights from the top index each time, so their
// stacking rules must stay in step.
bool FUnitRegistered = false;

// The pause after which typed characters start a new search.
constexpr DWORD kIncrementalSearchPause = 1000;

// Whether ACaption starts with AText, ignoring case.
bool StartsWithText(const String& ACaption, const String& AText) {
  // The length test comes first because a caption shorter than the text can't match. An empty text
  // would match every caption; the search avoids that by appending a character before it compares.
  return ACaption.size() >= AText.size() &&
         AnsiUpperCase(ACaption.substr(0, AText.size())) == AnsiUpperCase(AText);
}

// The bold variant of AFont, which the list box measures with.
TOwned<TFont> BoldFont(TFont* AFont) {
  // The style is changed on a copy, so the control's own font stays as it was. The caller owns the
  // result.
  TOwned<TFont> ABold = MakeOwned<TFont>();
  ABold->Assign(AFont);
  ABold->SetStyle(TFontStyles(ABold->Style()).Include(fsBold));
  return ABold;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TkxCustomListBoxItem

Integer TkxCustomListBoxItem::Index() const {
  return FOwner ? FOwner->IndexOf(const_cast<TkxCustomListBoxItem*>(this)) : -1;
}

// Does nothing for an item that has no owner yet, so an item can be filled in before it is
// inserted. The lock is tested further up, in the control.
void TkxCustomListBoxItem::Changed() {
  if (FOwner) FOwner->Changed();
}

void TkxCustomListBoxItem::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed();
}

void TkxCustomListBoxItem::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed();
}

void TkxCustomListBoxItem::SetHasSeparator(bool Value) {
  if (FHasSeparator == Value) return;
  FHasSeparator = Value;
  Changed();
}

// ---------------------------------------------------------------------------------------------------
// TkxCustomListBoxItems

void TkxCustomListBoxItems::Create(TkxCustomListBox* AOwnerControl) {
  Inherited::Create(true);
  FOwnerControl = AOwnerControl;
}

TkxCustomListBoxItem* TkxCustomListBoxItems::Add(const String& ACaption, Integer AImageIndex,
                                                 TObject* AData) {
  auto* AItem = New<TkxCustomListBoxItem>();
  AItem->FCaption = ACaption;
  AItem->FImageIndex = AImageIndex;
  AItem->FData = AData;
  Integer AIndex = Count();
  // The scan passes equal keys, so a new item lands after those with the same caption: "b" added
  // to "a", "B", "c" gets index 2. The place is right only if the list is already in order;
  // setting Sorted or changing a caption later moves nothing.
  if (FSorted) {
    const String AKey = AnsiUpperCase(ACaption);
    AIndex = 0;
    while (AIndex < Count() && AnsiUpperCase(Items(AIndex)->Caption()) <= AKey)
      ++AIndex;
  }
  Insert(AIndex, AItem);
  return AItem;
}

void TkxCustomListBoxItems::EndUpdate() {
  // Locks nest, and only the call that brings the count back to 0 lays the control out, once for
  // the whole batch. A call without a matching BeginUpdate is ignored, so the count can't go
  // negative.
  if (FLockCount > 0 && --FLockCount == 0) Changed();
}

void TkxCustomListBoxItems::Changed() {
  if (FOwnerControl) FOwnerControl->LayoutChanged();
}

void TkxCustomListBoxItems::Notify(Pointer Ptr, TListNotification Action) {
  // A deleted item is already freed; only an added or extracted one is touched.
  auto* AItem = static_cast<TkxCustomListBoxItem*>(Ptr);
  // The owner is set before Changed runs, because the layout it starts asks items for their Index,
  // which needs the owner.
  if (Action == lnAdded) AItem->FOwner = this;
  if (Action == lnExtracted) AItem->FOwner = nullptr;
  Inherited::Notify(Ptr, Action);
  Changed();
}

// ---------------------------------------------------------------------------------------------------
// TkxCustomListBoxHintHelper

void TkxCustomListBoxHintHelper::Create(TkxCustomListBox* AOwnerControl) {
  Inherited::Create();
  FOwnerControl = AOwnerControl;
}

TgxControl* TkxCustomListBoxHintHelper::GetOwnerControl() {
  return FOwnerControl;
}

bool TkxCustomListBoxHintHelper::PtInCaller(const TPoint& P) {
  return FOwnerControl && gxRectPtIn(FOwnerControl->Bounds(), P);
}

// ---------------------------------------------------------------------------------------------------
// TkxCustomListBox: life

void TkxCustomListBox::Create(TComponent* AOwner) {
  gxListBoxUnitInitialize();
  Inherited::Create(AOwner);
  FItemHeight = 16;
  SetDoubleBuffered(!IsWinSeven);
  // The collection's class comes from a virtual method, so a descendant can supply its own items.
  // Until this line runs FItems is null, which IsLocked treats as locked, so earlier layout
  // requests are dropped.
  FItems = NewOf<TkxCustomListBoxItems>(GetItemsClass(), this);
  FChangeLink = New<TChangeLink>();
  FChangeLink->SetOnChange([this](TObject*) { DoImageListChanged(); });
  FHintHelper = New<TkxCustomListBoxHintHelper>(this);
  SetBorderStyle(gxcbsDefault);
  SetParentColor(false);
  SetColor(clWindow);
  SetKeys(TgxKeys{kArrows, kChars});
  FIncrementalSearch = true;
  FItemIndex = -1;
  FHotIndex = -1;
  // Sizing comes last, when the items, the hint helper and the indexes that a layout uses are all
  // in place.
  SetBounds(Left(), Top(), 121, 97);
}

void TkxCustomListBox::Destroy() {
  // The lock is never released: freeing the items below notifies the collection for each one, and
  // without the lock each notice would start a layout in a half-destroyed control.
  if (FItems) FItems->BeginUpdate();
  // The image list is let go while the change link still exists, since the link is passed along to
  // detach it.
  SetImages(nullptr);
  // Tracking holds a pointer to this control as its caller, so it has to end before the control
  // goes away.
  if (FMouseTracking) EndMouseTracking(this);
  FMouseTracking = false;
  FreeAndNil(FHintHelper);
  FreeAndNil(FChangeLink);
  FreeAndNil(FItems);
  Inherited::Destroy();
}

TClass TkxCustomListBox::GetItemsClass() {
  return TkxCustomListBoxItems::StaticClass();
}

void TkxCustomListBox::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // The image list belongs to someone else; when it is being destroyed the reference is dropped
  // here, or FImages would dangle.
  if (Operation == opRemove && AComponent == FImages) SetImages(nullptr);
}

void TkxCustomListBox::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // Without these class styles Windows does not invalidate the whole window on a resize;
  // BoundsChanged asks for the repaint through LayoutChanged instead.
  Params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

bool TkxCustomListBox::IsLocked() const {
  return !FItems || FItems->LockCount() > 0;
}

// ---------------------------------------------------------------------------------------------------
// Properties

void TkxCustomListBox::SetImages(TCustomImageList* Value) {
  gxSetImageList(Value, FImages, FChangeLink, this);
}

void TkxCustomListBox::DoImageListChanged() {
  if (!IsLocked()) DoLayoutChanged();
}

void TkxCustomListBox::SetIncrementalSearch(bool Value) {
  if (FIncrementalSearch == Value) return;
  FIncrementalSearch = Value;
  // Text typed before the switch must not become the prefix of a later search.
  ClearIncrementalSearch();
}

void TkxCustomListBox::SetItemHeight(Integer Value) {
  if (FItemHeight == Value) return;
  FItemHeight = Value;
  LayoutChanged();
}

// ---------------------------------------------------------------------------------------------------
// Geometry

bool TkxCustomListBox::GetHasSeparator(TkxCustomListBoxItem* AItem) {
  // Whether the line shows depends on position: appending an item makes a hidden separator under
  // the former last item appear, and so changes that row's height.
  return AItem->HasSeparator() && AItem->Index() != Count() - 1;
}

// Gives the full row height, separator included. Descendants override this to get rows of
// differing heights, so no code here may assume that a row's top is its index times FItemHeight.
void TkxCustomListBox::MeasureItemHeight(Integer AIndex, Integer& AHeight) {
  AHeight = FItemHeight;
  if (GetHasSeparator(FItems->Items(AIndex))) AHeight += LookAndFeelPainter()->DropDownListBoxSeparatorSize();
  kxAdjustToTouchableSize(AHeight);
}

Integer TkxCustomListBox::GetItemHeight(Integer AIndex) {
  Integer AHeight = FItemHeight;
  MeasureItemHeight(AIndex, AHeight);
  return AHeight;
}

Integer TkxCustomListBox::TopIndex() const {
  // FTopIndex may be out of date while the items are locked, so it is clamped on reading. An empty
  // list gives 0, which is not a valid item index.
  return std::max(0, std::min(FTopIndex, Count() - 1));
}

void TkxCustomListBox::SetTopIndex(Integer Value) {
  // Only the lower end is limited here; the layout brings the value down to MaxTopIndex. While the
  // items are locked the raw value waits for the next layout.
  Value = std::max(Value, 0);
  if (FTopIndex == Value) return;
  FTopIndex = Value;
  LayoutChanged();
}

// Walks up from the last item until the rows no longer fit, and returns the first that does. With
// ten rows of 16 in a height of 97, six take 96 and the seventh makes 112, so the loop stops at
// index 3 and the result is 4. If everything fits, the index runs to -1 and the result is 0.
Integer TkxCustomListBox::MaxTopIndex() {
  const Integer AAreaHeight = GetItemsAreaRect().Height();
  Integer AHeight = 0;
  Integer AIndex = Count() - 1;
  while (AIndex >= 0) {
    AHeight += GetItemHeight(AIndex);
    if (AHeight > AAreaHeight) break;
    --AIndex;
  }
  return std::max(AIndex + 1, 0);
}

// Returns the index just past the last row that fits completely, not the last row itself. With the
// top at 2 and room for six rows the result is 8, and rows 2 to 7 are in full view.
Integer TkxCustomListBox::BottomIndex() {
  const TRect AArea = GetItemsAreaRect();
  Integer ABottom = AArea.Top;
  Integer AIndex = TopIndex();
  while (AIndex < Count()) {
    ABottom += GetItemHeight(AIndex);
    if (ABottom > AArea.Bottom) break;
    ++AIndex;
  }
  return AIndex;
}

Integer TkxCustomListBox::PageSize() {
  // At least 1, so paging still moves when not even one row fits.
  return std::max(BottomIndex() - TopIndex(), 1);
}

TRect TkxCustomListBox::GetItemRect(Integer AIndex) {
  // An invalid index such as -1 also gives the empty rectangle, which lets InvalidateItem be
  // called with "no item".
  if (!FItems->IsValidIndex(AIndex) || AIndex < TopIndex()) return TRect();
  const TRect AArea = GetItemsAreaRect();
  Integer ATop = AArea.Top;
  // Adding stops once the area is full, so a row further down gets a rectangle starting at or
  // below the area's bottom. That is enough to show it is out of view, but it is not its true
  // distance.
  for (Integer I = TopIndex(); I < AIndex && ATop < AArea.Bottom; ++I)
    ATop += GetItemHeight(I);
  return TRect(AArea.Left, ATop, AArea.Right, ATop + GetItemHeight(AIndex));
}

void TkxCustomListBox::GetItemPartsRects(TkxCustomListBoxItem* AItem, const TRect& R, TRect& ASeparatorRect,
                                         TRect& AContentRect) {
  // The separator is cut from the bottom of the row: a row from 32 to 52 with a separator of 4 has
  // its content from 32 to 48 and the line from 48 to 52. Without a separator the content is the
  // whole row and the separator rectangle is empty, which DrawItem tests.
  AContentRect = R;
  ASeparatorRect = TRect();
  if (GetHasSeparator(AItem)) {
    ASeparatorRect = R;
    ASeparatorRect.Top = R.Bottom - LookAndFeelPainter()->DropDownListBoxSeparatorSize();
    AContentRect.Bottom = ASeparatorRect.Top;
  }
}

TSize TkxCustomListBox::GetImageSize() {
  return kxGetImageSize(nullptr, FImages);
}

TRect TkxCustomListBox::GetImagesAreaRect() {
  TRect R = ClientBounds();
  // The 4 makes room for the default offsets of 2 on either side: an image 16 wide with an item
  // height of 16 gives max(20, 16) = 20. The text starts where this column ends.
  R.Right = R.Left + (FImages ? std::max(GetImageSize().cx + 4, FItemHeight) : 0);
  return R;
}

TRect TkxCustomListBox::GetItemImageRect(const TRect& AContentRect) {
  const TRect AColumn = GetImagesAreaRect();
  return gxRectContent(TRect(AColumn.Left, AContentRect.Top, AColumn.Right, AContentRect.Bottom),
                       GetImageOffsets());
}

TRect TkxCustomListBox::GetItemTextRect(const TRect& AContentRect) {
  return gxRectContent(
      TRect(GetImagesAreaRect().Right, AContentRect.Top, AContentRect.Right, AContentRect.Bottom),
      GetTextOffsets());
}

Integer TkxCustomListBox::DoCalculateItemHeight() {
  // Measuring in bold leaves room for an AdjustItemFont override that makes the text bold.
  TOwned<TFont> ABold = BoldFont(Font());
  return std::max(GetImageSize().cy + 4, gxTextHeight(ABold.get()) + 4);
}

TSize TkxCustomListBox::DoCalculateContentSize(Integer AMaxItemCount) {
  TOwned<TFont> ABold = BoldFont(Font());
  Integer AWidth = 0;
  // The width covers every caption, even those past AMaxItemCount, because they can be scrolled
  // into view; only the height is limited to that count.
  for (Integer I = 0; I < Count(); ++I)
    AWidth = std::max(AWidth, gxTextWidth(ABold.get(), FItems->Items(I)->Caption()));
  // Adds the left and right text offsets, the image column and a vertical scroll bar, whose room
  // is reserved whether or not one is needed.
  AWidth += 4 + GetSystemMetrics(SM_CXVSCROLL) + GetImagesAreaRect().Width();
  Integer AHeight = 0;
  for (Integer I = 0; I < std::min(Count(), AMaxItemCount); ++I)
    AHeight += GetItemHeight(I);
  return TSize(AWidth + 2 * BorderSize(), AHeight + 2 * BorderSize());
}

// Walks the rows from the top index as painting does. An exact hit must lie in a row's content, so
// a point on a separator gives -1; a loose hit counts the separator as part of the row above it.
Integer TkxCustomListBox::DoItemAtPos(const TPoint& P, bool AExactly) {
  const TRect AArea = GetItemsAreaRect();
  if (!gxRectPtIn(AArea, P)) return -1;
  Integer ATop = AArea.Top;
  for (Integer I = TopIndex(); I < Count() && ATop < AArea.Bottom; ++I) {
    const TRect R(AArea.Left, ATop, AArea.Right, ATop + GetItemHeight(I));
    TRect ASeparator, AContent;
    GetItemPartsRects(FItems->Items(I), R, ASeparator, AContent);
    if (gxRectPtIn(AContent, P)) return I;
    if (!AExactly && gxRectPtIn(R, P)) return I;
    ATop = R.Bottom;
  }
  // Below the last item a loose hit answers the last item (none in an empty list), never an index past
  // the end.
  return AExactly ? -1 : Count() - 1;
}

// ---------------------------------------------------------------------------------------------------
// Layout

void TkxCustomListBox::LayoutChanged() {
  if (IsLocked()) return;
  DoLayoutChanged();
  Invalidate();
}

void TkxCustomListBox::DoLayoutChanged() {
  // The top index is settled first, since the scroll bar and the item under the mouse both depend
  // on it.
  CheckTopItemIndex();
  CheckFocusedItemIndex();
  UpdateScrollBars();
  UpdateHotItem();
}

void TkxCustomListBox::CheckTopItemIndex() {
  FTopIndex = std::max(std::min(FTopIndex, MaxTopIndex()), 0);
  UpdateScrollBars();
}

void TkxCustomListBox::CheckFocusedItemIndex() {
  // The field is set directly, so a selection moved by removed items raises no Click. An emptied
  // list gives -1.
  if (FItemIndex >= Count()) FItemIndex = Count() - 1;
}

void TkxCustomListBox::BoundsChanged() {
  Inherited::BoundsChanged();
  LayoutChanged();
}

void TkxCustomListBox::InitScrollBarsParameters() {
  // The upper bound is the last index, not the last top index. By the Windows rule, range 0 to 9
  // with a page of 6 stops at 9 - 6 + 1 = 4, which agrees with MaxTopIndex for rows of equal
  // height.
  SetScrollBarInfo(sbVertical, 0, Count() - 1, 1, PageSize(), TopIndex(), true, true);
  SetScrollBarInfo(sbHorizontal, 0, 0, 0, 0, 0, false, true);
}

void TkxCustomListBox::Scroll(TScrollBarKind AScrollBarKind, TScrollCode AScrollCode, Integer& AScrollPos) {
  if (AScrollBarKind != sbVertical || IsLocked() || AScrollCode == scEndScroll) return;
  switch (AScrollCode) {
  case scLineUp:
    // The cases may leave FTopIndex out of range, here -1 from the first row; LayoutChanged below
    // clamps it at both ends.
    FTopIndex = TopIndex() - 1;
    break;
  case scLineDown:
    FTopIndex = TopIndex() + 1;
    break;
  case scPageUp:
    FTopIndex = TopIndex() - PageSize();
    break;
  case scPageDown:
    FTopIndex = TopIndex() + PageSize();
    break;
  case scTrack:
  case scPosition:
    FTopIndex = AScrollPos;
    break;
  case scTop:
    FTopIndex = 0;
    break;
  case scBottom:
    FTopIndex = Count() - PageSize();
    break;
  default:
    break;
  }
  LayoutChanged();
  // Hands back the clamped position, so the scroll bar does not stay at a place the list could not
  // reach. Update then paints at once instead of waiting for the queue.
  AScrollPos = TopIndex();
  Update();
}

// ---------------------------------------------------------------------------------------------------
// Selection

void TkxCustomListBox::InvalidateItem(Integer AIndex) {
  const TRect R = GetItemRect(AIndex);
  if (!R.IsEmpty() && HandleAllocated()) InvalidateRect(R, false);
}

void TkxCustomListBox::MakeVisible(Integer AIndex) {
  if (AIndex < 0) return;
  if (AIndex < TopIndex())
    SetTopIndex(AIndex);
  else if (AIndex >= BottomIndex())
    SetTopIndex(AIndex + 1 - PageSize());
}

void TkxCustomListBox::DoSetItemIndex(Integer AIndex) {
  // Any value outside the items lands on the nearest end: -1 below, the last item above (-1 when empty).
  AIndex = std::max(-1, std::min(AIndex, Count() - 1));
  if (AIndex == FItemIndex) return;
  // The old row is invalidated before the index changes and the new one after, so both are
  // repainted: one loses the selection colour, the other gains it. Click is raised only when the
  // index really changes, whether by the user or by code.
  InvalidateItem(FItemIndex);
  FItemIndex = AIndex;
  InvalidateItem(FItemIndex);
  MakeVisible(FItemIndex);
  Click();
}

TgxButtonState TkxCustomListBox::GetItemState(Integer AIndex) {
  // The order decides which state wins: disabled hides both others, and a selected item under the
  // mouse stays selected in looks.
  if (!Enabled()) return gxbsDisabled;
  if (AIndex == FItemIndex) return gxbsPressed;
  if (AIndex == FHotIndex) return gxbsHot;
  return gxbsNormal;
}

// ---------------------------------------------------------------------------------------------------
// Keyboard

void TkxCustomListBox::KeyDown(Word& Key, TShiftState Shift) {
  Inherited::KeyDown(Key, Shift);
  // The inherited handler may already have consumed the key by zeroing it. Moving the selection by
  // hand also ends the search, so the next character starts afresh.
  if (Key != 0 && ProcessNavigationKey(Key, Shift)) {
    ClearIncrementalSearch();
    Key = 0;
  }
}

bool TkxCustomListBox::ProcessNavigationKey(Word& AKey, TShiftState AShift) {
  const Integer ALast = Count() - 1;
  switch (AKey) {
  case VK_PRIOR:
    SetItemIndex(AShift.Contains(ssCtrl) ? 0 : std::max(FItemIndex - PageSize(), 0));
    break;
  case VK_NEXT:
    // May go past the end, as DoSetItemIndex clamps it. With nothing selected and a page of 6 it
    // gives -1 + 6 = 5, the last row of the first page.
    SetItemIndex(AShift.Contains(ssCtrl) ? ALast : FItemIndex + PageSize());
    break;
  case VK_HOME:
    SetItemIndex(0);
    break;
  case VK_END:
    SetItemIndex(ALast);
    break;
  case VK_UP:
    // Index 0 and "nothing selected" take the same branch: Up goes to the last item when looped,
    // otherwise to the first. In an empty list each of these targets is clamped to -1.
    if (FItemIndex > 0)
      SetItemIndex(FItemIndex - 1);
    else
      SetItemIndex(FLoopedNavigation ? ALast : 0);
    break;
  case VK_DOWN:
    if (FItemIndex < ALast)
      SetItemIndex(FItemIndex + 1);
    else
      SetItemIndex(FLoopedNavigation ? 0 : ALast);
    break;
  default:
    return false;
  }
  return true;
}

void TkxCustomListBox::KeyPress(Char& Key) {
  Inherited::KeyPress(Key);
  // Only a character that found an item is consumed; one without a match is left in Key.
  if (Key != 0 && ProcessKeyPress(Key)) Key = 0;
}

bool TkxCustomListBox::ProcessKeyPress(Char& AKey) {
  return FIncrementalSearch && Count() > 0 && IsIncSearchChar(AKey) && DoIncrementalSearch(AKey);
}

bool TkxCustomListBox::IsIncSearchChar(Char AChar) {
  // Leaves out control characters such as Backspace (8) and Enter (13), but lets the space (32)
  // through, so captions of several words can be typed.
  return AChar > 31;
}

bool TkxCustomListBox::IsStartIncSearchChar(Char AChar) {
  return AChar > 32;
}

void TkxCustomListBox::ClearIncrementalSearch() {
  FSearchText.clear();
}

bool TkxCustomListBox::DoIncrementalSearch(Char AChar) {
  const DWORD ANow = GetTickCount();
  // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
  // it gives 0x200, or 512 ms, and the search goes on.
  if (ANow - FStartIncrementalSearch > kIncrementalSearchPause) ClearIncrementalSearch();
  FStartIncrementalSearch = ANow;
  FSearchText += AChar;
  const Integer ACount = Count();
  for (Integer I = 1; I <= ACount; ++I) {
    // Starts after the selected item and wraps, reaching the selected item itself last. With five
    // items and item 2 selected the order is 3, 4, 0, 1, 2; with none selected it begins at (-1 +
    // 1 + 5) % 5 = 0. The added ACount keeps the left side of the remainder from being negative.
    const Integer AIndex = (FItemIndex + I + ACount) % ACount;
    if (StartsWithText(FItems->Items(AIndex)->Caption(), FSearchText)) {
      SetItemIndex(AIndex);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Mouse and hints

void TkxCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  if (FHintHelper) FHintHelper->MouseDown();
  if (Button == mbLeft && gxRectPtIn(GetItemsAreaRect(), TPoint(X, Y)))
    SetItemIndex(ItemAtPos(TPoint(X, Y), true));
  Click();
}

void TkxCustomListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  UpdateHotItem();
}

void TkxCustomListBox::MouseEnter(TControl* AControl) {
  Inherited::MouseEnter(AControl);
  // The flag keeps tracking from being started twice; it falls again when the tracker reports the
  // leave or the control is destroyed.
  if (AControl == this && HandleAllocated() && !FMouseTracking) {
    FMouseTracking = true;
    BeginMouseTracking(this, Bounds(), this);
  }
  UpdateHotItem();
}

void TkxCustomListBox::MouseLeave(TControl* AControl) {
  Inherited::MouseLeave(AControl);
  SetHotIndex(-1);
}

// The tracker's callback, unlike the overload with a control, which leaves FMouseTracking set
// because the tracking has not ended there.
void TkxCustomListBox::MouseLeave() {
  FMouseTracking = false;
  SetHotIndex(-1);
}

void TkxCustomListBox::FocusChanged() {
  Inherited::FocusChanged();
  UpdateHotItem();
}

// Reads the actual cursor position instead of taking coordinates, so it also works after a scroll
// or layout change, when the rows moved and the mouse did not. No item is hot without focus or
// during a drag.
void TkxCustomListBox::UpdateHotItem() {
  if (HandleAllocated() && Focused() && DragAndDropState() == ddsNone && !Dragging())
    SetHotIndex(ItemAtPos(ScreenToClient(GetMouseCursorPos()), true));
  else
    SetHotIndex(-1);
}

void TkxCustomListBox::SetHotIndex(Integer AIndex) {
  // Moving within the same item stops here, so its hint is not shown again on every mouse move.
  if (FHotIndex == AIndex) return;
  InvalidateItem(FHotIndex);
  FHotIndex = AIndex;
  InvalidateItem(FHotIndex);
  UpdateHint();
}

bool TkxCustomListBox::CanShowHint(Integer AIndex, TRect& AItemRect, TRect& ATextRect) {
  if (!ShowHint() || !FItems->IsValidIndex(AIndex)) return false;
  TRect ASeparator;
  GetItemPartsRects(FItems->Items(AIndex), GetItemRect(AIndex), ASeparator, AItemRect);
  ATextRect = GetItemTextRect(AItemRect);
  // The rectangles must be filled before this test, as the caller passes them on to the hint. A
  // caption 130 wide in a text rectangle of 117 gets a hint; one that just fits does not.
  return gxTextWidth(Font(), FItems->Items(AIndex)->Caption()) > ATextRect.Width();
}

void TkxCustomListBox::UpdateHint() {
  if (!FHintHelper) return;
  TRect AItemRect, ATextRect;
  if (CanShowHint(FHotIndex, AItemRect, ATextRect))
    FHintHelper->ShowHint(AItemRect, ATextRect, FItems->Items(FHotIndex)->Caption(), false,
                          FItems->Items(FHotIndex), Font());
  else
    FHintHelper->CancelHint();
}

// ---------------------------------------------------------------------------------------------------
// Painting

void TkxCustomListBox::DoPaint() {
  Inherited::DoPaint();
  TgxCanvas* ACanvas = Canvas();
  // EraseBackground is empty, so the whole client area has to be filled here before any row is
  // drawn.
  DrawBackground(ACanvas);
  ACanvas->SetFont(Font());
  ACanvas->Brush()->SetStyle(bsClear);
  const TRect AArea = GetItemsAreaRect();
  Integer ATop = AArea.Top;
  for (Integer I = TopIndex(); I < Count(); ++I) {
    const TRect R(AArea.Left, ATop, AArea.Right, ATop + GetItemHeight(I));
    // A row that would be cut off at the bottom is not drawn, the same limit BottomIndex uses;
    // change both together.
    if (R.Bottom > AArea.Bottom) break;
    if (ACanvas->RectVisible(R)) DrawItem(ACanvas, R, FItems->Items(I), GetItemState(I));
    ATop = R.Bottom;
  }
}

void TkxCustomListBox::DrawBackground(TgxCanvas* ACanvas) {
  TColor AColor = LookAndFeelPainter()->DefaultEditorBackgroundColor(!Enabled());
  if (AColor == clDefault) AColor = clWindow;
  ACanvas->FillRect(ClientBounds(), AColor);
}

void TkxCustomListBox::DrawItem(TgxCanvas* ACanvas, const TRect& R, TkxCustomListBoxItem* AItem,
                                TgxButtonState AState) {
  TRect ASeparator, AContent;
  GetItemPartsRects(AItem, R, ASeparator, AContent);
  // The background goes first, as image and text are drawn over it. It gets only the content
  // rectangle, so the selection colour does not run under the separator.
  DrawItemBackground(ACanvas, AContent, AItem, AState);
  DrawItemImage(ACanvas, GetItemImageRect(AContent), AItem, AState);
  DrawItemText(ACanvas, GetItemTextRect(AContent), AItem, AState);
  if (!ASeparator.IsEmpty()) DrawItemSeparator(ACanvas, ASeparator, AItem);
}

void TkxCustomListBox::DrawItemBackground(TgxCanvas* ACanvas, const TRect& R, TkxCustomListBoxItem*,
                                          TgxButtonState AState) {
  if (AState == gxbsPressed) ACanvas->FillRect(R, LookAndFeelPainter()->DefaultSelectionColor());
}

void TkxCustomListBox::DrawItemImage(TgxCanvas* ACanvas, const TRect& R, TkxCustomListBoxItem* AItem,
                                     TgxButtonState AState) {
  // An index of -1, the default, means no image, and one past the end of the list is passed over
  // too. The text keeps its place either way, as the column's width does not depend on the item.
  if (!FImages || AItem->ImageIndex() < 0 || AItem->ImageIndex() >= FImages->Count()) return;
  gxDrawImage(ACanvas, R, nullptr, FImages, AItem->ImageIndex(), ifmNormal,
              AState == gxbsDisabled ? idmDisabled : idmNormal);
}

TColor TkxCustomListBox::GetTextColor(TkxCustomListBoxItem*, TgxButtonState AState) {
  // A font colour other than clWindowText counts as set on purpose and wins in every state, even
  // selected or disabled.
  if (Font()->Color() != clWindowText) return Font()->Color();
  if (AState == gxbsPressed) return LookAndFeelPainter()->DefaultSelectionTextColor();
  const TColor AColor = LookAndFeelPainter()->DefaultEditorTextColor(AState == gxbsDisabled);
  // A painter may answer clDefault for "no colour of its own"; the system colours then stand in.
  if (AColor != clDefault) return AColor;
  return AState == gxbsDisabled ? clGrayText : clWindowText;
}

Integer TkxCustomListBox::GetTextFlags() {
  return gxtfSingleLine | gxtfVCenter | gxtfLeft | gxtfEndEllipsis;
}

void TkxCustomListBox::AdjustItemFont(TFont*, TkxCustomListBoxItem*, TgxButtonState) {}

void TkxCustomListBox::DrawItemText(TgxCanvas* ACanvas, const TRect& R, TkxCustomListBoxItem* AItem,
                                    TgxButtonState AState) {
  // The rows share the canvas font, so the colour is set anew for each. AdjustItemFont runs
  // afterwards and can override it; anything else it changes stays on the font for the rows that
  // follow, so an override has to set its attributes for every item.
  ACanvas->Font()->SetColor(GetTextColor(AItem, AState));
  AdjustItemFont(ACanvas->Font(), AItem, AState);
  ACanvas->DrawTexT(AItem->Caption(), R, GetTextFlags());
}

void TkxCustomListBox::DrawItemSeparator(TgxCanvas* ACanvas, const TRect& R, TkxCustomListBoxItem*) {
  LookAndFeelPainter()->DrawDropDownListBoxSeparator(ACanvas, R, GetImagesAreaRect());
}

// ---------------------------------------------------------------------------------------------------
// The unit

void gxListBoxUnitFinalize() {
  // The flag makes a second call harmless and lets a later initialization register the class
  // again.
  if (!FUnitRegistered) return;
  FUnitRegistered = false;
  UnRegisterClass(TkxCustomListBox::StaticClass());
}

void gxListBoxUnitInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  // Without a loader nothing would call the finalizer, so nothing is registered and the flag stays
  // false; the next list box created tries again.
  if (!ALoader) return;
  FUnitRegistered = true;
  RegisterClasses({TkxCustomListBox::StaticClass()});
  ALoader->AddUnit(nullptr, &gxListBoxUnitFinalize);
}
