/*
 * Lays out and describes a nav bar shown as a navigation pane: a header, the active group or a
 * narrow strip when collapsed, a splitter, a caption row for each root group and an overflow panel
 * with a chevron menu. CreateInfo builds the parts, DoCalculateBounds places them from top to
 * bottom, and CorrectBounds fits them to the client height by moving rows into the overflow panel.
 * Each step needs the lists and rectangles of the one before. The group list is shared by all of
 * them: while the active group is shown its own info is at index 0 and the caption rows, called
 * reflections, follow. Hit tests, the menu and the colour getters work on the result.
 */
#include "ui/navbar/kxNavBarNavPane.h"

#include <algorithm>

#include "platform/runtime/Owned.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarConsts.h"
#include "ui/navbar/kxNavBarGraphics.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarNavPaneAccessibility.h"
#include "ui/navbar/kxNavBarNavPaneController.h"
#include "ui/navbar/kxNavBarNavPanePainter.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

Integer Scaled(Integer AValue) {
  return gxGetValueCurrentDPI(AValue);
}

// Adds bold to the flags the font already has. The set is changed as a copy and put back, so that
// the change goes through SetStyle.
void SetBold(TkxNavBarBaseStyle* AStyle) {
  TFontStyles S = AStyle->Font()->Style();
  S.Include(fsBold);
  AStyle->Font()->SetStyle(S);
}

// False for a missing list and for an index outside it, so after a true answer the caller can use
// the list without a test of its own.
bool HasImage(TCustomImageList* AList, Integer AIndex) {
  return AList && AIndex >= 0 && AIndex < AList->Count();
}

// A part's helper goes under the nav bar's own while the part lives; a nav bar that goes lets its helper
// go with everything under it.
void AttachToNavBar(TkxCustomNavBar* ANavBar, TkxNavBarCustomAccessibilityHelper* AHelper) {
  if (TkxNavBarCustomAccessibilityHelper* AParent = ANavBar->IAccessibilityHelper())
    AParent->AttachChild(AHelper);
}

// Takes the stored helper and not a getter, so AHelper may be null if none was made. While the nav
// bar is being destroyed nothing is detached, since its helper takes the children along.
void DetachFromNavBar(TkxCustomNavBar* ANavBar, TkxNavBarCustomAccessibilityHelper* AHelper) {
  if (AHelper && !ANavBar->IsDestroying())
    if (TkxNavBarCustomAccessibilityHelper* AParent = ANavBar->IAccessibilityHelper())
      AParent->DetachChild(AHelper);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Parts of the pane

void TkxNavBarNavigationPaneCustomViewInfo::Create(TkxNavBarNavigationPaneViewInfo* AViewInfo) {
  // The part keeps plain pointers to the view info, its painter and the nav bar and owns none of
  // them. The pane frees its parts in its own Destroy, before these can go away.
  Inherited::Create();
  FViewInfo = AViewInfo;
  FPainter = AViewInfo->Painter();
  FNavBar = AViewInfo->NavBar();
}

void TkxNavBarOverflowPanelViewInfo::Destroy() {
  // The helper is only released here. The pane attached it under the nav bar and detaches it in
  // its own Destroy before it frees this panel.
  kxNavBarReleasePaneHelper(FIAccessibilityHelper);
  Inherited::Destroy();
}

TClass TkxNavBarOverflowPanelViewInfo::GetAccessibilityHelperClass() {
  return TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper::StaticClass();
}

TkxNavBarCustomAccessibilityHelper* TkxNavBarOverflowPanelViewInfo::IAccessibilityHelper() {
  return kxNavBarMakePaneHelper(FIAccessibilityHelper, GetAccessibilityHelperClass(), this, FNavBar);
}

// The margin on one side of an image. CalculateItemRects counts it twice, so an image of 16 takes
// a slot of 22 at a margin of 3.
Integer TkxNavBarOverflowPanelViewInfo::GetImageWidthAddon() {
  return Scaled(3);
}

Integer TkxNavBarOverflowPanelViewInfo::GetSignWidth() {
  return Scaled(18);
}

Integer TkxNavBarOverflowPanelViewInfo::GetHeightAddon() {
  return Scaled(8);
}

Integer TkxNavBarOverflowPanelViewInfo::GetPopupMenuImageIndent() {
  return Scaled(3);
}

Integer TkxNavBarOverflowPanelViewInfo::GetPopupMenuTextIndent() {
  return Scaled(4);
}

// The border lines lie at the top and bottom only, so the items and the chevron may use the full
// width.
TRect TkxNavBarOverflowPanelViewInfo::GetClientOffset() {
  const Integer B = FViewInfo->BorderWidth();
  return TRect(0, B, 0, B);
}

bool TkxNavBarOverflowPanelViewInfo::IsVisible() {
  return FViewInfo->IsOverflowPanelVisible();
}

namespace {

// The four image methods below all ask this one option, so that size, list and index belong to the
// same set of images.
bool UseSmallImages(TkxCustomNavBar* ANavBar) {
  return ANavBar->OptionsView()->NavigationPane()->OverflowPanelUseSmallImages();
}

} // namespace

Integer TkxNavBarOverflowPanelViewInfo::ImageHeight() {
  return UseSmallImages(FNavBar) ? FViewInfo->GetSmallImageHeight() : FViewInfo->GetLargeImageHeight();
}

Integer TkxNavBarOverflowPanelViewInfo::ImageWidth() {
  return UseSmallImages(FNavBar) ? FViewInfo->GetSmallImageWidth() : FViewInfo->GetLargeImageWidth();
}

TCustomImageList* TkxNavBarOverflowPanelViewInfo::ImageList() {
  return UseSmallImages(FNavBar) ? FNavBar->OptionsImage()->SmallImages()
                                 : FNavBar->OptionsImage()->LargeImages();
}

Integer TkxNavBarOverflowPanelViewInfo::ImageIndex(TkxNavBarGroup* AGroup) {
  return UseSmallImages(FNavBar) ? AGroup->SmallImageIndex() : AGroup->LargeImageIndex();
}

// A hidden panel has height 0, so the height sums of the pane can add it without a test.
Integer TkxNavBarOverflowPanelViewInfo::GetHeight() {
  if (!IsVisible()) return 0;
  Integer AImageHeight = ImageHeight();
  // When the group images all have one height, the panel grows to the largest image: with an addon
  // of 8, images of 16 here and 24 in the groups, the result is 8 + 24 = 32 before the adjustment
  // for touch.
  if (FViewInfo->ImageHeightPeer()) AImageHeight = std::max(AImageHeight, FViewInfo->MaxImageSize().cy);
  Integer AResult = GetHeightAddon() + AImageHeight;
  kxAdjustToTouchableSize(AResult);
  return AResult;
}

void TkxNavBarOverflowPanelViewInfo::AddItem(TkxNavBarGroup* AGroup) {
  TkxNavBarOverflowPanelViewInfoItem AItem;
  AItem.Group = AGroup;
  // Inserted at the front because CreateOverflowPanelInfo hands over the groups from the last to
  // the first; the items end up in the order of the groups.
  FItems.insert(FItems.begin(), AItem);
}

// ALeft is the margin on both sides, which is why it is taken off the width twice. The result is
// the place before fitting; OffsetElements moves it later.
void TkxNavBarOverflowPanelViewInfo::CalculateBounds(Integer ALeft, Integer ATop) {
  if (!IsVisible()) return;
  FRect = gxRectBounds(ALeft, ATop, FViewInfo->ClientWidth() - 2 * ALeft, GetHeight());
  const TRect AClient = gxRectContent(FRect, GetClientOffset());
  FSignRect = TRect(AClient.Right - GetSignWidth(), AClient.Top, AClient.Right, AClient.Bottom);
  TRect AItemsArea;
  // A collapsed pane leaves the area empty. No item is then visible in the panel, and all of them
  // show up in the chevron's menu.
  if (!FViewInfo->IsCollapsed())
    AItemsArea = TRect(AClient.Left, AClient.Top, FSignRect.Left - GetSeparator(), AClient.Bottom);
  CalculateItemRects(AItemsArea);
}

void TkxNavBarOverflowPanelViewInfo::CalculateItemRects(const TRect& AArea) {
  // Slots are aligned to the right, and the items at the front of the list get them. With an area
  // from 0 to 100, images of 16 and margins of 3, a slot is 22 wide and 4 fit; of 6 items the
  // first 4 show, starting at 100 - 88 = 12, and the last 2 go to the menu.
  const Integer AImageWidth = ImageWidth(), AImageHeight = ImageHeight(), AAddon = GetImageWidthAddon();
  const Integer W = AImageWidth + 2 * AAddon;
  // The area can have a negative width when the pane is narrower than the chevron, so it is cut
  // off at 0 before the division.
  FVisibleItemCount = W > 0 ? std::min(std::max(AArea.Width(), 0) / W, ItemCount()) : 0;
  for (Integer I = 0; I < ItemCount(); ++I) {
    TkxNavBarOverflowPanelViewInfoItem& AItem = FItems[static_cast<std::size_t>(I)];
    if (I >= FVisibleItemCount) {
      // Items without a slot get empty rectangles, so a position left from an earlier layout can't
      // be hit.
      AItem.Rect = AItem.SelectionRect = TRect();
      continue;
    }
    AItem.SelectionRect = TRect(AArea.Right - W * FVisibleItemCount + W * I, AArea.Top,
                                AArea.Right - W * FVisibleItemCount + W * (I + 1), AArea.Bottom);
    const Integer ATop = AArea.Top + (AArea.Height() - AImageHeight) / 2;
    AItem.Rect = gxRectBounds(AItem.SelectionRect.Left + AAddon, ATop, AImageWidth, AImageHeight);
  }
}

void TkxNavBarOverflowPanelViewInfo::OffsetElements(Integer dY) {
  FRect = gxRectOffset(FRect, 0, dY);
  FSignRect = gxRectOffset(FSignRect, 0, dY);
  // Items beyond the visible ones are skipped: their rectangles are empty and must stay so.
  for (Integer I = 0; I < FVisibleItemCount; ++I) {
    TkxNavBarOverflowPanelViewInfoItem& AItem = FItems[static_cast<std::size_t>(I)];
    AItem.Rect = gxRectOffset(AItem.Rect, 0, dY);
    AItem.SelectionRect = gxRectOffset(AItem.SelectionRect, 0, dY);
  }
}

Integer TkxNavBarOverflowPanelViewInfo::GetItemIndexAtPos(const TPoint& P) const {
  for (Integer I = 0; I < ItemCount(); ++I)
    if (Items(I).SelectionRect.Contains(P)) return I;
  return -1;
}

// Empty when the entry has no link or its link has no item, so the text can be measured in either
// case.
String TkxNavBarItemPanelViewInfoItem::Caption() const {
  return ItemLink && ItemLink->Item() ? ItemLink->Item()->Caption() : String();
}

void TkxNavBarItemPanelViewInfo::Create(TkxNavBarNavigationPaneViewInfo* AViewInfo) {
  Inherited::Create(AViewInfo);
  // Comes after the inherited call, which sets the FNavBar that both the helper and the attaching
  // need.
  AttachToNavBar(FNavBar, IAccessibilityHelper());
}

void TkxNavBarItemPanelViewInfo::Destroy() {
  // The stored helper is used here, as the getter might make a new one just to drop it. Detaching
  // has to come before the release, while the pointer is still good.
  DetachFromNavBar(FNavBar, FIAccessibilityHelper);
  kxNavBarReleasePaneHelper(FIAccessibilityHelper);
  Inherited::Destroy();
}

TClass TkxNavBarItemPanelViewInfo::GetAccessibilityHelperClass() {
  return TkxNavBarItemPanelAccessibilityHelper::StaticClass();
}

TkxNavBarCustomAccessibilityHelper* TkxNavBarItemPanelViewInfo::IAccessibilityHelper() {
  return kxNavBarMakePaneHelper(FIAccessibilityHelper, GetAccessibilityHelperClass(), this, FNavBar);
}

Integer TkxNavBarItemPanelViewInfo::GetCollapseBarCaptionIndent() {
  return Scaled(4);
}

TFont* TkxNavBarItemPanelViewInfo::GetCollapseBarFont() {
  return FViewInfo->HeaderFont();
}

String TkxNavBarItemPanelViewInfo::GetCollapseBarText() {
  if (FCollapseBarGroup && FNavBar->OptionsView()->NavigationPane()->ShowActiveGroupCaptionWhenCollapsed())
    return FCollapseBarGroup->Caption();
  return gxGetResourceString(&skxNavigationPaneCollapseBar);
}

// The caption of a collapsed pane runs along the height of the bar, so the text's width counts as
// height: a text of 80 with indents of 4 needs 88.
Integer TkxNavBarItemPanelViewInfo::GetMinHeight() {
  if (FIsCollapseMode)
    return gxTextWidth(GetCollapseBarFont(), GetCollapseBarText()) + 2 * GetCollapseBarCaptionIndent();
  return FViewInfo->GetActiveGroupMinHeight();
}

// The pointers are borrowed from the pane and hold until its infos are built anew, so CreateInfo
// binds them each time. The rectangles belong to the former layout and are emptied.
void TkxNavBarItemPanelViewInfo::Bind(TkxNavBarGroupViewInfo* AActiveGroupInfo, bool ACollapseMode,
                                      TkxNavBarGroup* ACollapseBarGroup) {
  FActiveGroupViewInfo = AActiveGroupInfo;
  FIsCollapseMode = ACollapseMode;
  FCollapseBarGroup = ACollapseBarGroup;
  FRect = FCollapseBarRect = TRect();
}

// Fills the list only for a collapsed pane with an active group; otherwise the list stays empty
// and the links are shown by the group's own info.
void TkxNavBarItemPanelViewInfo::CreateItems() {
  FItems.clear();
  if (!FIsCollapseMode || !FCollapseBarGroup) return;
  TCustomImageList* AImages = FNavBar->OptionsImage()->SmallImages();
  for (Integer I = 0; I < FCollapseBarGroup->LinkCount(); ++I) {
    TkxNavBarItemLink* ALink = FCollapseBarGroup->Links(I);
    // Hidden items and links without an item are passed over, so an entry's number is its place
    // among the visible links. If the middle one of three links is hidden, entry 1 stands for link
    // 2.
    if (!ALink->Item() || !ALink->Item()->Visible()) continue;
    TkxNavBarItemPanelViewInfoItem AItem;
    AItem.Index = static_cast<Integer>(FItems.size());
    AItem.ItemLink = ALink;
    AItem.ImageList = AImages;
    AItem.ImageIndex = ALink->Item()->SmallImageIndex();
    FItems.push_back(AItem);
  }
}

// Moves Y below the panel for the parts that follow. A shown group measures itself and moves Y by
// itself, while the strip, or a pane without a shown group, takes the minimum height.
// CorrectBounds adds the remaining space later.
void TkxNavBarItemPanelViewInfo::CalculateBounds(Integer X, Integer& Y) {
  if (!FActiveGroupViewInfo || FIsCollapseMode) {
    FRect = gxRectBounds(X, Y, FViewInfo->ClientWidth() - 2 * X, GetMinHeight());
    Y = FRect.Bottom;
  } else {
    FActiveGroupViewInfo->CalculateBounds(X, Y);
    FRect = FActiveGroupViewInfo->Rect();
  }
  if (FIsCollapseMode) {
    FCollapseBarRect = FRect;
    CalculateItems();
  } else
    FCollapseBarRect = TRect();
}

// The items stack down from the panel's bottom edge; fitting the pane keeps those that fit.
void TkxNavBarItemPanelViewInfo::CalculateItems() {
  const Integer I = FViewInfo->GetGroupCaptionImageIndent();
  TFont* AFont = FNavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(dsItem)->Font();
  Integer Y = FRect.Bottom;
  for (TkxNavBarItemPanelViewInfoItem& AItem : FItems) {
    // The text is turned here as well, so its width sets the height, with an indent at both ends
    // and the image below it. From a bottom edge of 100, with a text of 50, indents of 4 and an
    // image of 16, the text ends at 158, the image at 174 and the entry at 178.
    AItem.TextRect = TRect(FRect.Left, Y, FRect.Right, Y + gxTextWidth(AFont, AItem.Caption()) + 2 * I);
    const bool AHasImage = HasImage(AItem.ImageList, AItem.ImageIndex);
    const TSize S = AHasImage ? TSize{AItem.ImageList->Width(), AItem.ImageList->Height()} : TSize{0, 0};
    AItem.ImageRect =
        gxRectBounds(FRect.Left + (FRect.Width() - S.cx) / 2, AItem.TextRect.Bottom, S.cx, S.cy);
    AItem.Rect =
        TRect(FRect.Left, AItem.TextRect.Top, FRect.Right, AItem.ImageRect.Bottom + (AHasImage ? I : 0));
    Y = AItem.Rect.Bottom;
  }
}

// Takes the space left over in the pane, or the shortfall when dY is negative. A shown group
// absorbs it all; in the strip it is shared between the links and the bar.
void TkxNavBarItemPanelViewInfo::CorrectBounds(Integer dY) {
  FRect.Bottom += dY;
  if (!FIsCollapseMode) {
    if (FActiveGroupViewInfo) FActiveGroupViewInfo->CorrectActiveGroupBounds(0, dY);
    return;
  }
  Integer ARest = dY;
  std::size_t AKept = 0;
  // Keeps entries from the first on and stops at the first that is too high, even if a later one
  // would fit. With dY of 100 and entries of 40, two are kept and 20 remain; the bar grows by 20
  // and both entries move down by 20, which ends them at the new bottom edge.
  while (AKept < FItems.size() && FItems[AKept].Rect.Height() <= ARest)
    ARest -= FItems[AKept++].Rect.Height();
  FItems.resize(AKept);
  FCollapseBarRect.Bottom += ARest;
  for (TkxNavBarItemPanelViewInfoItem& AItem : FItems)
    for (TRect* R : {&AItem.Rect, &AItem.TextRect, &AItem.ImageRect})
      *R = gxRectOffset(*R, 0, ARest);
  // The list may just have become shorter, so the helper has to check its children against it. The
  // stored field is used, and a helper that was never made is skipped.
  if (auto* AHelper = static_cast<TkxNavBarItemCollectionAccessibilityHelper*>(FIAccessibilityHelper))
    AHelper->CheckItemIAccessibilityHelperCount();
}

Integer TkxNavBarItemPanelViewInfo::GetItemIndexAtPos(const TPoint& P) const {
  for (Integer I = 0; I < ItemCount(); ++I)
    if (Items(I).Rect.Contains(P)) return I;
  return -1;
}

// ---------------------------------------------------------------------------------------------------
// The pane's layout

void TkxNavBarNavigationPaneViewInfo::Create(TkxNavBarPainter* APainter) {
  Inherited::Create(APainter);
  // Made through a class method, so a descendant can supply another kind of overflow panel. Both
  // parts must exist before the helpers are attached below, since one of those comes from the
  // overflow panel.
  FOverflowPanelViewInfo = NewOf<TkxNavBarOverflowPanelViewInfo>(GetOverflowPanelViewInfoClass(), this);
  FItemPanelViewInfo = New<TkxNavBarItemPanelViewInfo>(this);
  FPopupMenu = New<TPopupMenu>(nullptr);
  AttachToNavBar(FNavBar, ActiveGroupCaptionPanelIAccessibilityHelper());
  AttachToNavBar(FNavBar, HeaderSignIAccessibilityHelper());
  AttachToNavBar(FNavBar, FOverflowPanelViewInfo->IAccessibilityHelper());
}

// Helpers are detached first, then released, and the parts are freed after that. The overflow
// panel's helper is detached here because the panel does not do it itself, while the item panel
// takes care of its own. The menu goes before its image list, to which its drawing handlers hold a
// plain pointer.
void TkxNavBarNavigationPaneViewInfo::Destroy() {
  DetachFromNavBar(FNavBar, FActiveGroupCaptionPanelIAccessibilityHelper);
  DetachFromNavBar(FNavBar, FHeaderSignIAccessibilityHelper);
  DetachFromNavBar(FNavBar, FOverflowPanelViewInfo->IAccessibilityHelper());
  kxNavBarReleasePaneHelper(FActiveGroupCaptionPanelIAccessibilityHelper);
  kxNavBarReleasePaneHelper(FHeaderSignIAccessibilityHelper);
  FreeAndNil(FPopupMenu);
  FreeAndNil(FPopupMenuImages);
  FreeAndNil(FItemPanelViewInfo);
  FreeAndNil(FOverflowPanelViewInfo);
  Inherited::Destroy();
}

TClass TkxNavBarNavigationPaneViewInfo::GetActiveGroupCaptionPanelAccessibilityHelperClass() {
  return TkxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper::StaticClass();
}

TClass TkxNavBarNavigationPaneViewInfo::GetHeaderSignAccessibilityHelperClass() {
  return TkxNavBarNavigationPaneHeaderSignAccessibilityHelper::StaticClass();
}

TkxNavBarCustomAccessibilityHelper*
TkxNavBarNavigationPaneViewInfo::ActiveGroupCaptionPanelIAccessibilityHelper() {
  return kxNavBarMakePaneHelper(FActiveGroupCaptionPanelIAccessibilityHelper,
                                GetActiveGroupCaptionPanelAccessibilityHelperClass(), this, FNavBar);
}

TkxNavBarCustomAccessibilityHelper* TkxNavBarNavigationPaneViewInfo::HeaderSignIAccessibilityHelper() {
  return kxNavBarMakePaneHelper(FHeaderSignIAccessibilityHelper, GetHeaderSignAccessibilityHelperClass(),
                                this, FNavBar);
}

TkxNavBarCustomAccessibilityHelper*
TkxNavBarNavigationPaneViewInfo::GetNavPanePartIAccessibilityHelper(TkxNavBarNavPanePart APart,
                                                                    Integer AMinor) {
  // Takes the same pair of part and minor number that GetPartAtPos returns. AMinor matters only
  // for the items of the two panels, and parts without a helper, such as the splitter, give null.
  auto* AOverflow = static_cast<TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper*>(
      FOverflowPanelViewInfo->IAccessibilityHelper());
  auto* AItems =
      static_cast<TkxNavBarItemPanelAccessibilityHelper*>(FItemPanelViewInfo->IAccessibilityHelper());
  switch (APart) {
  case nppOverflowPanelSign:
    return AOverflow ? AOverflow->SignIAccessibilityHelper() : nullptr;
  case nppOverflowPanelItem:
    return AOverflow ? AOverflow->ItemHelper(AMinor) : nullptr;
  case nppHeaderSign:
    return HeaderSignIAccessibilityHelper();
  case nppItemPanelItem:
    return AItems ? AItems->ItemHelper(AMinor) : nullptr;
  case nppCollapseBar:
    return AItems ? AItems->CollapseBarIAccessibilityHelper() : nullptr;
  default:
    return nullptr;
  }
}

void TkxNavBarNavigationPaneViewInfo::CreateColors() {
  CreateOffice11NavPaneColors();
}

void TkxNavBarNavigationPaneViewInfo::RefreshColors() {
  RefreshOffice11NavPaneColors();
}

void TkxNavBarNavigationPaneViewInfo::ReleaseColors() {
  ReleaseOffice11NavPaneColors();
}

// Adds the pane's own border lines to the inherited offsets, each only on the side that needs one.
TRect TkxNavBarNavigationPaneViewInfo::GetGroupBorderOffsets() {
  TRect R = Inherited::GetGroupBorderOffsets();
  if (IsTopBorderNeeded()) R.Top += BorderWidth();
  if (IsBottomBorderNeeded()) R.Bottom += BorderWidth();
  return R;
}

Integer TkxNavBarNavigationPaneViewInfo::GetGroupCaptionHeightAddon() {
  return Scaled(4);
}

Integer TkxNavBarNavigationPaneViewInfo::GetGroupCaptionImageIndent() {
  return Scaled(4);
}

TPoint TkxNavBarNavigationPaneViewInfo::GetGroupEdges() {
  return TPoint{Scaled(1), 0};
}

Integer TkxNavBarNavigationPaneViewInfo::BorderWidth() {
  return Scaled(1);
}

TRect TkxNavBarNavigationPaneViewInfo::GetHeaderSignIndents() {
  const Integer I = GetGroupCaptionImageIndent();
  return TRect(I, 0, I, 0);
}

// Wide enough for the largest group image, the chevron and the header sign.
Integer TkxNavBarNavigationPaneViewInfo::GetNavBarCollapsedWidth() {
  const TRect B = GetGroupBorderOffsets(), O = FOverflowPanelViewInfo->GetClientOffset();
  const TRect H = GetHeaderClientOffset();
  // The image size covers hidden groups too, so the strip does not change its width when a group
  // is shown or hidden. The group edges are added for both sides after the largest part is found.
  const Integer AResult = std::max({B.Left + B.Right + MaxImageSize().cx,
                                    O.Left + FOverflowPanelViewInfo->GetSignWidth() + O.Right,
                                    GetGroupCaptionSignSize().cx + H.Left + H.Right});
  return AResult + 2 * GetGroupEdges().X;
}

bool TkxNavBarNavigationPaneViewInfo::IsHeaderVisible() {
  return FNavBar->OptionsView()->NavigationPane()->ShowHeader();
}

bool TkxNavBarNavigationPaneViewInfo::IsOverflowPanelVisible() {
  // A nav bar that is a navigation client has no overflow panel, whatever the option says.
  return !FNavBar->IsNavigationClient() && FNavBar->OptionsView()->NavigationPane()->ShowOverflowPanel();
}

bool TkxNavBarNavigationPaneViewInfo::IsCollapsed() {
  return FNavBar->IsCollapsed();
}

bool TkxNavBarNavigationPaneViewInfo::IsBottomBorderNeeded() {
  // With no reflections under it the group has to close its own lower edge.
  return !IsGroupReflectionNeeded() || FNavBar->IsInternal() || FNavBar->IsNavigationClient();
}

// Reflections are also made when captions are off but the overflow panel is visible. They are then
// the source from which CorrectOverflowPanel fills the panel.
bool TkxNavBarNavigationPaneViewInfo::IsGroupReflectionNeeded() {
  return IsOverflowPanelVisible() || FNavBar->OptionsView()->Common()->ShowGroupCaptions();
}

bool TkxNavBarNavigationPaneViewInfo::IsActiveGroupVisible() {
  TkxNavBarGroup* AActive = FNavBar->ActiveGroup();
  // False for a collapsed pane even if a group is active, because its content is then not shown in
  // the pane.
  return !IsCollapsed() && AActive && AActive->Visible();
}

// Index of the first reflection. Index 0 belongs to the active group's own info while that is
// shown, so loops over the reflections must start here or they would treat the content as a
// caption row.
Integer TkxNavBarNavigationPaneViewInfo::GetRealGroupStartIndex() {
  return IsActiveGroupVisible() && GroupCount() > 0 ? 1 : 0;
}

TgxDirection TkxNavBarNavigationPaneViewInfo::GetExpandDirection() {
  return FNavBar->Align() == alRight ? dirLeft : dirRight;
}

TgxDirection TkxNavBarNavigationPaneViewInfo::GetHeaderSignDirection() {
  static constexpr TgxDirection ASignDirectionMap[] = {dirLeft, dirRight};
  // The sign points to where the pane's free edge will move. A pane that expands to the right
  // points left while open and right when collapsed; one aligned to the right does the opposite.
  return ASignDirectionMap[(GetExpandDirection() == dirLeft) != IsCollapsed() ? 1 : 0];
}

Integer TkxNavBarNavigationPaneViewInfo::GetHeaderHeight() {
  // A hidden header takes no height. Otherwise the row must hold both the text and the sign, so
  // the larger of the two counts.
  if (!IsHeaderVisible()) return 0;
  return GetHeaderHeightAddon() + std::max(gxTextHeight(HeaderFont()), GetGroupCaptionSignSize().cy);
}

Integer TkxNavBarNavigationPaneViewInfo::GetGripSize() {
  return FNavBar->IsInternal() ? 15 : 0;
}

TkxCorner TkxNavBarNavigationPaneViewInfo::GetGripSizeCorner() {
  // The grip sits on the side to which the pane expands, at the edge that can be moved.
  return GetExpandDirection() == dirRight ? coBottomRight : coBottomLeft;
}

Integer TkxNavBarNavigationPaneViewInfo::GetSplitterHeight() {
  return IsSplitterVisible() ? Scaled(7) : 0;
}

bool TkxNavBarNavigationPaneViewInfo::ImageHeightPeer() {
  // Measured on first use, so it can be asked for before the bounds are calculated.
  // DoCalculateBounds measures again for each layout.
  if (!FMaxImageSizeCalculated) CalculateMaxImageSize();
  return FImageHeightPeer;
}

const TSize& TkxNavBarNavigationPaneViewInfo::MaxImageSize() {
  if (!FMaxImageSizeCalculated) CalculateMaxImageSize();
  return FMaxImageSize;
}

// The largest group image over every group, shown or not, and whether they all have one height.
void TkxNavBarNavigationPaneViewInfo::CalculateMaxImageSize() {
  // Set before the work starts, so that a question for the size from inside the loop gets the
  // value so far instead of starting the calculation again.
  FMaxImageSizeCalculated = true;
  // Starts from the overflow panel's image size, so the result is never smaller than that, even
  // without groups.
  FMaxImageSize = TSize{FOverflowPanelViewInfo->ImageWidth(), FOverflowPanelViewInfo->ImageHeight()};
  FImageHeightPeer = FNavBar->Groups()->Count() > 0;
  Integer AHeight = -1;
  for (Integer I = 0; I < FNavBar->Groups()->Count(); ++I) {
    // An info made just for measuring and freed at the end of each turn; it never enters the
    // pane's own list.
    auto AInfo = Owned(FPainter->CreateGroupViewInfo(this, FNavBar->Groups()->Items(I), true, false));
    const Integer W = AInfo->GetImageWidth(), H = AInfo->GetImageHeight();
    // Comparing each height with the one before is enough: 16, 16, 24 fails at the third. A single
    // group counts as equal, no group does not.
    if (AHeight >= 0 && AHeight != H) FImageHeightPeer = false;
    AHeight = H;
    FMaxImageSize = TSize{std::max(FMaxImageSize.cx, W), std::max(FMaxImageSize.cy, H)};
  }
}

void TkxNavBarNavigationPaneViewInfo::CreateInfo() {
  Inherited::CreateInfo();
  // The inherited call has filled the group list by now. With captions on, the number of groups
  // chosen for the overflow panel goes there at once; without them the panel is just emptied, and
  // CorrectOverflowPanel fills it later.
  CreateOverflowPanelInfo(FNavBar->OptionsView()->Common()->ShowGroupCaptions()
                              ? FNavBar->NavigationPaneOverflowPanelItemCount()
                              : 0,
                          true);
  // Groups(0) can still be taken after groups have moved to the overflow panel, as those are
  // removed from the end and never below the first reflection.
  FItemPanelViewInfo->Bind(IsActiveGroupVisible() && GroupCount() > 0 ? Groups(0) : nullptr, IsCollapsed(),
                           FNavBar->ActiveGroup());
  FItemPanelViewInfo->CreateItems();
}

// The order is binding: the active group's own info must come first, since GetRealGroupStartIndex
// counts on it at index 0. The active group can thus appear twice, once with its links and once as
// a reflection. Child groups get no row, as the loop runs over root groups.
void TkxNavBarNavigationPaneViewInfo::DoCreateGroupsInfo() {
  if (IsActiveGroupVisible())
    AddGroup(FPainter->CreateGroupViewInfo(this, FNavBar->ActiveGroup(), false, true));
  if (IsGroupReflectionNeeded())
    for (Integer I = 0; I < FNavBar->RootGroupCount(); ++I)
      if (TkxNavBarGroup* AGroup = FNavBar->RootGroups(I); AGroup->Visible())
        AddGroup(FPainter->CreateGroupViewInfo(this, AGroup, true, false));
  // The active group's own caption is hidden in its panel: its reflection's caption takes the focus.
  TkxNavBarGroup* AActive = FNavBar->ActiveGroup();
  TkxNavBarCustomAccessibilityHelper* AFocused = FNavBar->FocusedAccessibleObject();
  if (AActive && AFocused && AFocused == AActive->CaptionPanelIAccessibilityHelper())
    FNavBar->SetFocusedAccessibleObject(ActiveGroupCaptionPanelIAccessibilityHelper());
}

// ACount is the total that the panel should hold, not the number to add, so a call without AClear
// tops up what is there. With infos 0 to 4, a first reflection at 1, an empty panel and a count of
// 2, infos 4 and 3 move.
void TkxNavBarNavigationPaneViewInfo::CreateOverflowPanelInfo(Integer ACount, bool AClear) {
  if (AClear) FOverflowPanelViewInfo->ClearItems();
  if (!IsOverflowPanelVisible()) return;
  const Integer AStart = GetRealGroupStartIndex();
  for (Integer I = GroupCount() - 1; I >= AStart && FOverflowPanelViewInfo->ItemCount() < ACount; --I) {
    TkxNavBarGroupViewInfo* AInfo = Groups(I);
    FOverflowPanelViewInfo->AddItem(AInfo->Group());
    // Taken out of the list before it is freed, so the list never holds a pointer to a dead info.
    FGroups.erase(FGroups.begin() + I);
    AInfo->Free();
  }
}

void TkxNavBarNavigationPaneViewInfo::ClearRects() {
  Inherited::ClearRects();
  FSizeGripRect = FHeaderRect = FHeaderSignRect = FHeaderTextRect = FSplitterRect = TRect();
}

// Each part moves Y on for the next. The overflow panel isn't placed here, because how many groups
// it takes is known only after the heights have been compared in CorrectBounds.
void TkxNavBarNavigationPaneViewInfo::DoCalculateBounds(Integer& X, Integer& Y) {
  FMaxImageSizeCalculated = false;
  CalculateMaxImageSize();
  CalculateHeaderBounds(X, Y);
  FItemPanelViewInfo->CalculateBounds(X, Y);
  CalculateSplitterBounds(X, Y);
  for (Integer I = GetRealGroupStartIndex(); I < GroupCount(); ++I)
    Groups(I)->CalculateBounds(X, Y);
}

void TkxNavBarNavigationPaneViewInfo::CalculateHeaderBounds(Integer& X, Integer& Y) {
  // Leaves Y alone, so the item panel moves up to where the header would have been.
  if (!IsHeaderVisible()) {
    FHeaderRect = FHeaderTextRect = FHeaderSignRect = TRect();
    return;
  }
  FHeaderRect = gxRectBounds(X, Y, ClientWidth() - 2 * X, GetHeaderHeight());
  FHeaderTextRect = gxRectContent(FHeaderRect, GetHeaderClientOffset());
  if (FNavBar->OptionsBehavior()->NavigationPane()->Collapsible()) {
    const TSize S = GetGroupCaptionSignSize();
    const TRect AIndents = GetHeaderSignIndents();
    // The sign takes the right end of the text area, and the text is cut off before it. With a
    // text area from 0 to 200, a sign of 16 and indents of 4, the sign lies at 180 to 196 and the
    // text ends at 176.
    TRect R = FHeaderTextRect;
    R.Right -= AIndents.Right;
    R.Left = R.Right - S.cx;
    FHeaderTextRect.Right = R.Left - AIndents.Left;
    FHeaderSignRect =
        gxRectBounds(R.Left + (R.Width() - S.cx) / 2, R.Top + (R.Height() - S.cy) / 2, S.cx, S.cy);
  } else
    FHeaderSignRect = TRect();
  Y = FHeaderRect.Bottom + GetSpaceBetweenGroups();
}

void TkxNavBarNavigationPaneViewInfo::CalculateSplitterBounds(Integer& X, Integer& Y) {
  if (!IsSplitterVisible()) return;
  FSplitterRect = gxRectBounds(X, Y, ClientWidth() - 2 * X, GetSplitterHeight());
  Y = FSplitterRect.Bottom + GetSpaceBetweenGroups();
}

void TkxNavBarNavigationPaneViewInfo::CalculateSizeGripBounds() {
  if (!FNavBar->IsInternal()) {
    FSizeGripRect = TRect();
    return;
  }
  // Computed from the client area alone and not from the other parts, so it stays in the corner
  // whatever has been moved.
  const Integer S = GetGripSize(), W = ClientWidth(), H = ClientHeight();
  FSizeGripRect = GetGripSizeCorner() == coBottomRight ? TRect(W - S, H - S, W, H) : TRect(0, H - S, S, H);
}

Integer TkxNavBarNavigationPaneViewInfo::GetMinHeight() {
  Integer AResult = FOverflowPanelViewInfo->GetHeight() + FHeaderRect.Bottom + GetSplitterHeight();
  // The item panel's minimum counts only if the active group has a control that asks for a minimum
  // height; otherwise the panel adds nothing to the pane's.
  if (IsActiveGroupVisible())
    if (TkxNavBarGroupControl* AControl = FNavBar->ActiveGroup()->Control();
        AControl && AControl->MinHeight() > 0)
      AResult += FItemPanelViewInfo->GetMinHeight();
  return AResult;
}

// ADiff is the space left, or the shortfall when negative; AExcess is the part of a shortfall that
// the item panel can't give without going below its minimum. With a client height of 300, content
// of 400, a panel of 150 and a minimum of 100, ADiff is first -100, then AExcess becomes 50 and
// ADiff -50.
void TkxNavBarNavigationPaneViewInfo::CalcHeightDifference(Integer& ADiff, Integer& AExcess) {
  const Integer M = FItemPanelViewInfo->GetMinHeight();
  Integer B = GroupCount() > 0 ? FGroups.back()->Rect().Bottom : M + FHeaderRect.Bottom;
  B += FOverflowPanelViewInfo->GetHeight();
  if (GetRealGroupCount() == 0) B += GetSplitterHeight();
  ADiff = std::max(ClientHeight(), GetMinHeight()) - B;
  const Integer H = FItemPanelViewInfo->Rect().Height();
  AExcess = 0;
  if (H + ADiff < M) {
    AExcess = M - H - ADiff;
    ADiff = M - H;
  }
}

// Reflections that do not fit move into the overflow panel, the last first; what they free beyond the
// shortfall goes to the item panel.
void TkxNavBarNavigationPaneViewInfo::CorrectOverflowPanel(Integer& ADiff, Integer AExcess) {
  if (!IsOverflowPanelVisible()) return;
  const bool ACaptions = FNavBar->OptionsView()->Common()->ShowGroupCaptions();
  // The subtraction leaves out the active group's own info, which stands at index 0 while that
  // group is shown.
  Integer ACount = ACaptions ? FNavBar->NavigationPaneOverflowPanelItemCount() : GroupCount() - 1;
  if (ACaptions && AExcess > 0) {
    for (Integer I = GroupCount() - 1; I >= GetRealGroupStartIndex() && AExcess > 0; --I) {
      // With an excess of 50 and rows of 32 without spacing, two rows go: 50 - 32 = 18, then -14.
      // The 14 too many raise ADiff below from -50 to -36, so the item panel shrinks by that much
      // less.
      AExcess -= Groups(I)->Rect().Height() + GetSpaceBetweenGroups();
      ++ACount;
    }
    ADiff -= AExcess;
  }
  // Not cleared, so the groups that CreateInfo put there stay and only the missing ones are added.
  // The rows must be gone before the next step asks for the last one's bottom edge.
  CreateOverflowPanelInfo(ACount, false);
  const Integer ATop =
      GetRealGroupCount() > 0 && ACaptions ? FGroups.back()->Rect().Bottom : FSplitterRect.Bottom;
  FOverflowPanelViewInfo->CalculateBounds(FSplitterRect.Left, ATop);
}

// The order matters. CorrectOverflowPanel may change ADiff, so it runs before anything is moved.
// The item panel then grows or shrinks by ADiff, and all that lies below it shifts by the same
// amount. The overflow panel was placed under the unshifted rows and is moved with them. Scroll
// buttons and grip follow the final bounds.
void TkxNavBarNavigationPaneViewInfo::CorrectBounds() {
  Integer ADiff = 0, AExcess = 0;
  CalcHeightDifference(ADiff, AExcess);
  CorrectOverflowPanel(ADiff, AExcess);
  FItemPanelViewInfo->CorrectBounds(ADiff);
  for (Integer I = GetRealGroupStartIndex(); I < GroupCount(); ++I)
    Groups(I)->CorrectBounds(0, ADiff);
  FSplitterRect = gxRectOffset(FSplitterRect, 0, ADiff);
  FOverflowPanelViewInfo->OffsetElements(ADiff);
  CalculateScrollButtonsBounds();
  CalculateSizeGripBounds();
}

bool TkxNavBarNavigationPaneViewInfo::IsPtNavigationPaneOverflowPanelSign(const TPoint& P) {
  return FOverflowPanelViewInfo->SignRect().Contains(P);
}

// Half a reflection's height (or 20 pixels without one) past the splitter's middle.
bool TkxNavBarNavigationPaneViewInfo::IsPtIncNavigationPaneOverflowPanelItemCount(const TPoint& P) {
  // With a splitter at 100 that is 7 high, the middle is 103; at a row height of 30 the pointer
  // has to go below 133 to move another group into the panel. The opposite test needs less than
  // 73, and between the two nothing changes, which keeps a drag from jumping back and forth.
  const Integer S = FSplitterRect.Top + GetSplitterHeight() / 2;
  const Integer R = GetRealGroupCount() > 0 ? Groups(GetRealGroupStartIndex())->Rect().Height() : 20;
  return P.Y > S + R;
}

bool TkxNavBarNavigationPaneViewInfo::IsPtDecNavigationPaneOverflowPanelItemCount(const TPoint& P) {
  const Integer S = FSplitterRect.Top + GetSplitterHeight() / 2;
  const Integer R = GetRealGroupCount() > 0 ? Groups(GetRealGroupStartIndex())->Rect().Height() : 20;
  return P.Y < S - R;
}

// The first match wins. AMinor is the item's number for the two item parts and -1 for the rest,
// also where a test has set it and failed.
TkxNavBarNavPanePart TkxNavBarNavigationPaneViewInfo::GetPartAtPos(const TPoint& P, Integer& AMinor) {
  AMinor = -1;
  if (IsPtNavigationPaneOverflowPanelSign(P)) return nppOverflowPanelSign;
  if ((AMinor = FOverflowPanelViewInfo->GetItemIndexAtPos(P)) >= 0) return nppOverflowPanelItem;
  if (IsPtNavigationPaneHeaderSign(P)) return nppHeaderSign;
  if (IsPtNavigationPaneSplitter(P)) return nppSplitter;
  // A collapsed pane's item panel has two uses: a point on a link's entry is that item, and the
  // remainder of the panel is the bar.
  if (FItemPanelViewInfo->IsCollapseMode() && IsPtNavigationPaneItemPanel(P)) {
    AMinor = FItemPanelViewInfo->GetItemIndexAtPos(P);
    return AMinor >= 0 ? nppItemPanelItem : nppCollapseBar;
  }
  return nppNone;
}

TkxNavBarItemLink* TkxNavBarNavigationPaneViewInfo::GetLinkAtPos(const TPoint& P) {
  if (!IsCollapsed()) return Inherited::GetLinkAtPos(P);
  // An entry kept in the strip is tried first; the item panel holds entries only while the pane is
  // collapsed.
  const Integer AIndex = FItemPanelViewInfo->GetItemIndexAtPos(P);
  if (AIndex >= 0) return FItemPanelViewInfo->Items(AIndex).ItemLink;
  // While the strip's bar holds its popup open, the popup's links count where they lie.
  auto* AController = dynamic_cast<TkxNavBarNavigationPaneController*>(FNavBar->Controller());
  // The bar is compared with the minor number -1, just as GetPartAtPos reports it. Another kind of
  // controller, or a popup opened from another part, gives no link.
  if (!AController || AController->DroppedDownPart() != kxNavBarPart(nppCollapseBar, -1)) return nullptr;
  TkxNavBarPopupControl* APopup = AController->PopupControl();
  return APopup && APopup->InnerControl() ? APopup->InnerControl()->GetLinkAtPos(P) : nullptr;
}

// A drop over the active group's reflection lands at the top of the active group's links.
Integer TkxNavBarNavigationPaneViewInfo::GetViewInfoAtDragPosition(const TPoint& P,
                                                                   TkxNavBarGroupViewInfo*& AGroupInfo,
                                                                   TkxNavBarLinkViewInfo*& ALinkAfter,
                                                                   TkxNavBarLinkViewInfo*& ALinkBefore) {
  const Integer AResult = Inherited::GetViewInfoAtDragPosition(P, AGroupInfo, ALinkAfter, ALinkBefore);
  // The inherited answer stands unless the pointer is over the active group's reflection and that
  // group's own info is shown at index 0. Only then is there a second info of the same group to
  // redirect the drop to.
  if (!AGroupInfo || GroupCount() == 0 || AGroupInfo == Groups(0) || GetRealGroupStartIndex() == 0 ||
      AGroupInfo->Group() != FNavBar->ActiveGroup())
    return AResult;
  AGroupInfo = Groups(0);
  ALinkAfter = nullptr;
  // The drop goes before the first link; in a group without links both neighbours are null and 0
  // is still the right position.
  ALinkBefore = AGroupInfo->ItemCount() > 0 ? AGroupInfo->Items(0) : nullptr;
  return 0;
}

TkxNavBarLinkViewInfo* TkxNavBarNavigationPaneViewInfo::FindLinkWithAccel(WideChar AKey) {
  return Inherited::FindLinkWithAccel(AKey);
}

// ---------------------------------------------------------------------------------------------------
// The chevron's menu

namespace {

// Returns the new entry, which is already in the menu, so that the caller can set its check or a
// handler that needs the entry itself. An image index of -1 means none.
TMenuItem* AddMenuItem(TMenuItem* AParent, const String& ACaption, bool AEnabled, TNotifyEvent AOnClick,
                       Integer AImageIndex = -1) {
  TMenuItem* AItem = NewItem(ACaption, 0, false, AEnabled, std::move(AOnClick));
  AItem->SetImageIndex(AImageIndex);
  AParent->Add(AItem);
  return AItem;
}

// ABitmap stretched into the largest square centred in a picture of the list's size, on the list's
// background colour (magenta when it has none), added masked with that colour.
void AddMenuImage(TCustomImageList* AList, TBitmap* ABitmap) {
  const TColor AMask = AList->BkColor() == clNone ? clFuchsia : AList->BkColor();
  auto APicture = MakeOwned<TBitmap>();
  APicture->SetSize(AList->Width(), AList->Height());
  APicture->Canvas()->Brush()->SetColor(AMask);
  APicture->Canvas()->FillRect(TRect(0, 0, AList->Width(), AList->Height()));
  // A missing bitmap still adds a picture in the background colour. Otherwise the images after it
  // would move up and the fixed numbers used for the menu would point to the wrong ones.
  if (ABitmap && !ABitmap->Empty()) {
    // In a list of 24 by 16 the square has a side of 16 and starts at 4, 0.
    const Integer ASide = std::min(AList->Width(), AList->Height());
    const Integer X = (AList->Width() - ASide) / 2, Y = (AList->Height() - ASide) / 2;
    APicture->Canvas()->StretchDraw(TRect(X, Y, X + ASide, Y + ASide), ABitmap);
  }
  AList->AddMasked(APicture.get(), AMask);
}

} // namespace

// A group is looked up again by its index when its entry is clicked: the menu outlives no change of groups
// but a handler run from it may free one.
void TkxNavBarNavigationPaneViewInfo::DoUpdatePopupMenu() {
  // Builds the menu from scratch. Image numbers run over two lists: those below N are the nav
  // bar's small images, and N, N + 1 and N + 2 are the menu's own up arrow, down arrow and default
  // picture. With 10 small images these are 10, 11 and 12. SetPopupMenuDrawing turns the numbers
  // back.
  TkxCustomNavBar* ANavBar = FNavBar;
  TCustomImageList* ASmall = ANavBar->OptionsImage()->SmallImages();
  FreeAndNil(FPopupMenuImages);
  FPopupMenuImages = New<TImageList>(nullptr);
  // Same size as the small images, so that entries from both lists line up.
  if (ASmall) FPopupMenuImages->SetSize(ASmall->Width(), ASmall->Height());
  const Integer N = ASmall ? ASmall->Count() : 0;
  for (TBitmap* ABitmap : {kxOffice11NavPaneArrowUpBitmap, kxOffice11NavPaneArrowDownBitmap,
                           kxOffice11NavPaneDefaultSmallBitmap})
    AddMenuImage(FPopupMenuImages, ABitmap);
  const auto GroupImage = [ASmall, N](TkxNavBarGroup* AGroup) {
    const Integer AIndex = AGroup->SmallImageIndex();
    // A group without a usable small image gets the default picture.
    return ASmall && AIndex >= 0 && AIndex < ASmall->Count() ? AIndex : N + 2;
  };
  TMenuItem* ARoot = FPopupMenu->Items();
  ARoot->Clear();
  // Gives null for an index beyond the groups that exist at the click, and the handlers then do
  // nothing.
  const auto GroupAt = [ANavBar](Integer AIndex) -> TkxNavBarGroup* {
    return AIndex < ANavBar->Groups()->Count() ? ANavBar->Groups()->Items(AIndex) : nullptr;
  };
  // More buttons in the pane means fewer groups in the overflow panel, so this entry lowers the
  // panel's count and the next one raises it.
  AddMenuItem(
      ARoot, gxGetResourceString(&skxNavBarOffice11ShowMoreButtons),
      ANavBar->CanDecNavigationPaneOverflowPanelItemCount(),
      [ANavBar](TObject*) { ANavBar->DoDecNavigationPaneOverflowPanelItemCount(); }, N);
  AddMenuItem(
      ARoot, gxGetResourceString(&skxNavBarOffice11ShowFewerButtons),
      ANavBar->CanIncNavigationPaneOverflowPanelItemCount(),
      [ANavBar](TObject*) { ANavBar->DoIncNavigationPaneOverflowPanelItemCount(); }, N + 1);
  if (ANavBar->OptionsBehavior()->NavigationPane()->AllowCustomizing()) {
    TMenuItem* AAddRemove = AddMenuItem(ARoot, gxGetResourceString(&skxNavBarOffice11AddRemoveButtons),
                                        ANavBar->Groups()->Count() > 0, nullptr);
    for (Integer I = 0; I < ANavBar->Groups()->Count(); ++I) {
      TkxNavBarGroup* AGroup = ANavBar->Groups()->Items(I);
      if (!AGroup->VisibleForCustomization()) continue;
      TMenuItem* AItem = AddMenuItem(AAddRemove, AGroup->Caption(), true, nullptr, GroupImage(AGroup));
      AItem->SetChecked(AGroup->Visible());
      AItem->SetAutoCheck(true);
      // Relies on AutoCheck having flipped the check before the handler runs, so Checked() is
      // already the visibility that is wanted. The handler is set after the entry exists because
      // it captures it.
      AItem->OnClick = [GroupAt, I, AItem](TObject*) {
        if (TkxNavBarGroup* G = GroupAt(I)) G->SetVisible(AItem->Checked());
      };
    }
  }
  AddMenuItem(ARoot, cLineCaption, true, nullptr);
  // Lists just the groups that found no room in the panel: with 6 items and 4 visible, entries 4
  // and 5. When the pane is collapsed these are all of them.
  for (Integer I = FOverflowPanelViewInfo->VisibleItemCount(); I < FOverflowPanelViewInfo->ItemCount(); ++I) {
    TkxNavBarGroup* AGroup = FOverflowPanelViewInfo->Items(I).Group;
    TMenuItem* AItem = AddMenuItem(ARoot, AGroup->Caption(), true, nullptr, GroupImage(AGroup));
    AItem->SetChecked(AGroup == ANavBar->ActiveGroup());
    AItem->OnClick = [GroupAt, AIndex = AGroup->Index(), ANavBar](TObject*) {
      if (TkxNavBarGroup* G = GroupAt(AIndex)) ANavBar->SetActiveGroup(G);
    };
  }
  // Has to be last, as it goes over the entries that exist at this point.
  SetPopupMenuDrawing(ARoot, N);
}

// Every entry measured and drawn by the pane's painter: a row as high as a small image with its indents,
// wide enough for the image column and the caption's indent beside the caption.
void TkxNavBarNavigationPaneViewInfo::SetPopupMenuDrawing(TMenuItem* AParent, Integer AFirstOwnImage) {
  TkxCustomNavBar* ANavBar = FNavBar;
  TCustomImageList* AOwn = FPopupMenuImages;
  const Integer AIndent = FOverflowPanelViewInfo->GetPopupMenuImageIndent();
  for (Integer I = 0; I < AParent->Count(); ++I) {
    TMenuItem* AItem = AParent->Items(I);
    // Goes down into the submenus, so the entries for adding and removing groups are drawn the
    // same way.
    SetPopupMenuDrawing(AItem, AFirstOwnImage);
    // A separator keeps its normal height but is still drawn by the painter.
    if (!AItem->IsLine())
      AItem->SetOnMeasureItem([AOwn, AIndent, this](TObject*, TCanvas*, Integer& AWidth, Integer& AHeight) {
        // With an image of 16, image indents of 3 and a text indent of 4, a row is 22 high before
        // the adjustment for touch and 26 wider than its caption. The list is held by a plain
        // pointer; it is replaced only in DoUpdatePopupMenu, which also clears these entries.
        AHeight = 2 * AIndent + AOwn->Height();
        kxAdjustToTouchableSize(AHeight);
        AWidth += 2 * AIndent + AOwn->Width() + FOverflowPanelViewInfo->GetPopupMenuTextIndent();
      });
    AItem->SetOnDrawItem(
        [ANavBar, AOwn, AFirstOwnImage](TObject* ASender, TCanvas* ACanvas, const TRect& R, bool ASelected) {
          auto* AMenuItem = static_cast<TMenuItem*>(ASender);
          // Asked for at each drawing and not captured, so the painter in use at that moment does
          // the work. A painter of another kind draws nothing.
          auto* APainter = dynamic_cast<TkxNavBarNavigationPanePainter*>(ANavBar->Painter());
          if (!APainter) return;
          TkxNavBarObjectStates AState;
          if (ASelected) AState.Include(sSelected);
          if (AMenuItem->Checked()) AState.Include(sActive);
          if (!AMenuItem->Enabled()) AState.Include(sDisabled);
          TCustomImageList* ASmall = ANavBar->OptionsImage()->SmallImages();
          Integer AIndex = AMenuItem->ImageIndex();
          TCustomImageList* AImages = AOwn;
          // Splits the numbers again. With 10 small images, 3 is taken from the nav bar's list and
          // 11 becomes 1 in the menu's own list. An entry without an image ends up with a negative
          // index.
          if (ASmall && AIndex >= 0 && AIndex < AFirstOwnImage)
            AImages = ASmall;
          else
            AIndex -= AFirstOwnImage;
          APainter->DrawPopupMenuItem(ACanvas, R, AState, AMenuItem->Caption(), AIndex, AImages);
        });
  }
}

void TkxNavBarNavigationPaneViewInfo::DoShowPopupMenu(const TPoint& AScreenPoint) {
  // Rebuilt for each showing, so captions, checks and the enabled state match the groups as they
  // are now.
  DoUpdatePopupMenu();
  FPopupMenu->Popup(AScreenPoint.X, AScreenPoint.Y);
}

// ---------------------------------------------------------------------------------------------------
// Default styles and colours

void TkxNavBarNavigationPaneViewInfo::AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clWindow);
  AStyle->SetBackColor2(clWindow);
}

// clNone stands for the pane's own scheme colours: the group captions and the overflow panel test
// for it and then use the kxOffice11NavPane colours. A real colour set here would switch that off.
void TkxNavBarNavigationPaneViewInfo::AssignDefaultButtonStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clNone);
  AStyle->SetBackColor2(clNone);
}

void TkxNavBarNavigationPaneViewInfo::AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultBackgroundStyle(AStyle);
}

void TkxNavBarNavigationPaneViewInfo::AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultButtonStyle(AStyle);
  SetBold(AStyle);
}

namespace {

// Changes just the font colour, and only under the white high-contrast scheme. The three callers
// run it after the inherited defaults, which could otherwise overwrite the colour.
void HighlightOnHighContrastWhite(TkxNavBarBaseStyle* AStyle) {
  if (IsHighContrastWhite()) AStyle->Font()->SetColor(clHighlightText);
}

} // namespace

void TkxNavBarNavigationPaneViewInfo::AssignDefaultGroupHeaderActiveStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultGroupHeaderActiveStyle(AStyle);
  HighlightOnHighContrastWhite(AStyle);
}

void TkxNavBarNavigationPaneViewInfo::AssignDefaultGroupHeaderHotTrackedStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultGroupHeaderHotTrackedStyle(AStyle);
  HighlightOnHighContrastWhite(AStyle);
}

void TkxNavBarNavigationPaneViewInfo::AssignDefaultGroupHeaderPressedStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultGroupHeaderPressedStyle(AStyle);
  HighlightOnHighContrastWhite(AStyle);
}

void TkxNavBarNavigationPaneViewInfo::AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Font()->SetColor(clWindowText);
  AStyle->SetHAlignment(haCenter);
}

void TkxNavBarNavigationPaneViewInfo::AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  // Starts as a copy of the item style, so that one must have received its defaults before this
  // method runs.
  AStyle->Assign(DefaultStyle(dsItem));
  AStyle->Font()->SetColor(clGrayText);
}

void TkxNavBarNavigationPaneViewInfo::AssignDefaultNavigationPaneHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultButtonStyle(AStyle);
  // Again a mark for the scheme: HeaderFontColor replaces clNone with the pane's header font
  // colour.
  AStyle->Font()->SetColor(clNone);
  AStyle->Font()->SetName(u"Arial");
  AStyle->Font()->SetSize(11);
  SetBold(AStyle);
}

TColor TkxNavBarNavigationPaneViewInfo::BorderColor() {
  return kxOffice11NavPaneBorder;
}

// AValue names the value that the caller is about to read and must match it, since the style is
// chosen for that value. Slot 7 is the one stored as "StyleNavigationPaneHeaderStyleIndex".
TkxNavBarBaseStyle* TkxNavBarNavigationPaneViewInfo::HeaderStyle(TkxBarStyleAssignedValue AValue) {
  return NavBarStyleOf(7, dsNavigationPaneHeader, AValue);
}

// One colour left at clNone is enough to switch the header to the scheme as a whole: both colours,
// both alpha values and the gradient mode. A style has to set both colours for its own to show.
bool TkxNavBarNavigationPaneViewInfo::IsDefaultHeaderColors() {
  return HeaderStyle(savBackColor)->BackColor() == clNone ||
         HeaderStyle(savBackColor2)->BackColor2() == clNone;
}

TPicture* TkxNavBarNavigationPaneViewInfo::HeaderImage() {
  return HeaderStyle(savImage)->Image();
}

TColor TkxNavBarNavigationPaneViewInfo::HeaderBackColor() {
  return IsDefaultHeaderColors() ? kxOffice11NavPaneHeaderColor1 : HeaderStyle(savBackColor)->BackColor();
}

TColor TkxNavBarNavigationPaneViewInfo::HeaderBackColor2() {
  return IsDefaultHeaderColors() ? kxOffice11NavPaneHeaderColor2 : HeaderStyle(savBackColor2)->BackColor2();
}

Byte TkxNavBarNavigationPaneViewInfo::HeaderAlphaBlend() {
  return IsDefaultHeaderColors() ? Byte{255} : HeaderStyle(savAlphaBlending)->AlphaBlending();
}

Byte TkxNavBarNavigationPaneViewInfo::HeaderAlphaBlend2() {
  return IsDefaultHeaderColors() ? Byte{255} : HeaderStyle(savAlphaBlending2)->AlphaBlending2();
}

TkxBarStyleGradientMode TkxNavBarNavigationPaneViewInfo::HeaderGradientMode() {
  return IsDefaultHeaderColors() ? gmVertical : HeaderStyle(savGradientMode)->GradientMode();
}

// Copies the style's font into one object that the view info keeps. The caller gets that object,
// must not free it, and sees it overwritten by the next call.
TFont* TkxNavBarNavigationPaneViewInfo::HeaderFont() {
  FHeaderFont->Assign(HeaderStyle(savFont)->Font());
  return FHeaderFont;
}

// Reads the style's colour directly, because the copy made by HeaderFont may still carry clNone.
TColor TkxNavBarNavigationPaneViewInfo::HeaderFontColor() {
  const TColor AColor = HeaderStyle(savFont)->Font()->Color();
  return AColor == clNone ? kxOffice11NavPaneHeaderFontColor : AColor;
}

TkxBarStyleHAlignment TkxNavBarNavigationPaneViewInfo::HeaderHAlignment() {
  return HeaderStyle(savHAlignment)->HAlignment();
}

TkxBarStyleVAlignment TkxNavBarNavigationPaneViewInfo::HeaderVAlignment() {
  return HeaderStyle(savVAlignment)->VAlignment();
}

// The overflow panel takes its look from the default group header style, so it matches the group
// captions. As with the header, one colour at clNone brings in the scheme's colours, full opacity
// and a vertical gradient together.
bool TkxNavBarNavigationPaneViewInfo::IsDefaultOverflowPanelColors() {
  TkxNavBarDefaultStyle* S = DefaultStyle(dsGroupHeader);
  return S->BackColor() == clNone || S->BackColor2() == clNone;
}

TPicture* TkxNavBarNavigationPaneViewInfo::OverflowPanelImage() {
  return DefaultStyle(dsGroupHeader)->Image();
}

TColor TkxNavBarNavigationPaneViewInfo::OverflowPanelBackColor() {
  return IsDefaultOverflowPanelColors() ? kxOffice11NavPaneGroupCaptionColor1
                                        : DefaultStyle(dsGroupHeader)->BackColor();
}

TColor TkxNavBarNavigationPaneViewInfo::OverflowPanelBackColor2() {
  return IsDefaultOverflowPanelColors() ? kxOffice11NavPaneGroupCaptionColor2
                                        : DefaultStyle(dsGroupHeader)->BackColor2();
}

Byte TkxNavBarNavigationPaneViewInfo::OverflowPanelAlphaBlend() {
  return IsDefaultOverflowPanelColors() ? Byte{255} : DefaultStyle(dsGroupHeader)->AlphaBlending();
}

Byte TkxNavBarNavigationPaneViewInfo::OverflowPanelAlphaBlend2() {
  return IsDefaultOverflowPanelColors() ? Byte{255} : DefaultStyle(dsGroupHeader)->AlphaBlending2();
}

TkxBarStyleGradientMode TkxNavBarNavigationPaneViewInfo::OverflowPanelGradientMode() {
  return IsDefaultOverflowPanelColors() ? gmVertical : DefaultStyle(dsGroupHeader)->GradientMode();
}

TFont* TkxNavBarNavigationPaneViewInfo::OverflowPanelFont() {
  return DefaultStyle(dsGroupHeader)->Font();
}

// Without a visual-style scheme the pane's own splitter colours, else the header's.
TColor TkxNavBarNavigationPaneViewInfo::SplitterBackColor() {
  return XPScheme() == schUnknownXP ? kxOffice11NavPaneSplitterColor1 : HeaderBackColor();
}

TColor TkxNavBarNavigationPaneViewInfo::SplitterBackColor2() {
  return XPScheme() == schUnknownXP ? kxOffice11NavPaneSplitterColor2 : HeaderBackColor2();
}

// Uses the same test as the splitter colours, so that colour, opacity and gradient mode come from
// one source.
Byte TkxNavBarNavigationPaneViewInfo::SplitterAlphaBlend() {
  return XPScheme() == schUnknownXP ? Byte{255} : HeaderAlphaBlend();
}

Byte TkxNavBarNavigationPaneViewInfo::SplitterAlphaBlend2() {
  return XPScheme() == schUnknownXP ? Byte{255} : HeaderAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarNavigationPaneViewInfo::SplitterGradientMode() {
  return XPScheme() == schUnknownXP ? gmVertical : HeaderGradientMode();
}

// ---------------------------------------------------------------------------------------------------
// Groups

TkxNavBarNavigationPaneViewInfo* TkxNavBarNavigationPaneGroupViewInfo::PaneViewInfo() const {
  // The cast is not checked, so an info of this class must be made with a pane's view info.
  return static_cast<TkxNavBarNavigationPaneViewInfo*>(FViewInfo);
}

// Centres the image in the width of the collapsed strip and not in that of the row, so the images
// keep their place when the pane opens or closes. With a strip of 40, an edge of 1 and an image of
// 24 the indent is (40 - 1 - 24) / 2 = 7.
Integer TkxNavBarNavigationPaneGroupViewInfo::GetImageIndent() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  return (V->GetNavBarCollapsedWidth() - V->GetGroupEdges().X - GetImageWidth()) / 2;
}

TRect TkxNavBarNavigationPaneGroupViewInfo::GetActiveScrollBarBounds() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  TRect R = Inherited::GetActiveScrollBarBounds();
  if (V->IsHeaderVisible() && !FInfos.empty()) R.Top = FInfos.front()->Rect().Top;
  // Only a grip in the right corner shortens the bar, which then ends above it; a grip in the left
  // corner is ignored here.
  if (V->GetGripSize() > 0 && V->GetGripSizeCorner() == coBottomRight)
    R.Bottom = std::min(R.Bottom, V->ClientHeight() - V->GetGripSize());
  return R;
}

// The inherited colours must be asked for by name: this class's own CaptionBackColor calls this
// method, and the two would call each other without end.
bool TkxNavBarNavigationPaneGroupViewInfo::IsDefaultCaptionColors() {
  return Inherited::CaptionBackColor() == clNone || Inherited::CaptionBackColor2() == clNone;
}

TColor TkxNavBarNavigationPaneGroupViewInfo::CaptionBackColor() {
  if (!IsDefaultCaptionColors()) return Inherited::CaptionBackColor();
  const TkxNavBarObjectStates S = GetState();
  // Both states together are tested first, or an active caption under the mouse would get the
  // plain active colour. CaptionBackColor2 keeps the same order, so that both ends of the gradient
  // belong to one state.
  if (S.Contains(sActive) && S.Contains(sHotTracked)) return kxOffice11NavPaneGroupCaptionPressedHotColor1;
  if (S.Contains(sActive)) return kxOffice11NavPaneGroupCaptionPressedColor1;
  if (S.Contains(sHotTracked)) return kxOffice11NavPaneGroupCaptionHotColor1;
  return kxOffice11NavPaneGroupCaptionColor1;
}

TColor TkxNavBarNavigationPaneGroupViewInfo::CaptionBackColor2() {
  if (!IsDefaultCaptionColors()) return Inherited::CaptionBackColor2();
  const TkxNavBarObjectStates S = GetState();
  if (S.Contains(sActive) && S.Contains(sHotTracked)) return kxOffice11NavPaneGroupCaptionPressedHotColor2;
  if (S.Contains(sActive)) return kxOffice11NavPaneGroupCaptionPressedColor2;
  if (S.Contains(sHotTracked)) return kxOffice11NavPaneGroupCaptionHotColor2;
  return kxOffice11NavPaneGroupCaptionColor2;
}

// The scheme's colours are drawn opaque; the style's own alpha counts only along with its own
// colours.
Byte TkxNavBarNavigationPaneGroupViewInfo::CaptionAlphaBlend() {
  return IsDefaultCaptionColors() ? Byte{255} : Inherited::CaptionAlphaBlend();
}

Byte TkxNavBarNavigationPaneGroupViewInfo::CaptionAlphaBlend2() {
  return IsDefaultCaptionColors() ? Byte{255} : Inherited::CaptionAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarNavigationPaneGroupViewInfo::CaptionGradientMode() {
  return IsDefaultCaptionColors() ? gmVertical : Inherited::CaptionGradientMode();
}

TColor TkxNavBarNavigationPaneGroupViewInfo::CaptionBorderColor() {
  return kxOffice11NavPaneBorder;
}
