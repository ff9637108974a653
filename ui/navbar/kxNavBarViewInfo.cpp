/*
 * Turns the nav bar's groups and links into a tree of view infos, lays that tree out in client
 * coordinates and paints it. The painter owns the view info and two flags: a change marks the tree
 * for rebuilding or for a new layout, and CheckViewInfo does the work in that order. Layout runs
 * from the top group down, then the open group is fitted and scrolled, and hosted controls are
 * placed last. Hit tests, drop positions, scroll button states and drawing read the stored
 * rectangles, so they are valid once a layout has run. Colours and fonts are looked up value by
 * value, custom style first and default style second.
 */
#include "ui/navbar/kxNavBarViewInfo.h"

#include <algorithm>

#include "platform/forms/Menus.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/SysUtils.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarController.h"
#include "ui/navbar/kxNavBarGroupControl.h"

namespace {

Integer Scaled(Integer AValue) {
  return gxGetValueCurrentDPI(AValue);
}

// A value other than left or centre counts as right.
Integer HorzFlag(TkxBarStyleHAlignment A) {
  return A == haLeft ? DT_LEFT : A == haCenter ? DT_CENTER : DT_RIGHT;
}

// Windows honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so callers must add
// that flag, as both callers here do.
Integer VertFlag(TkxBarStyleVAlignment A) {
  return A == TkxBarStyleVAlignment::vaTop      ? DT_TOP
         : A == TkxBarStyleVAlignment::vaCenter ? DT_VCENTER
                                                : DT_BOTTOM;
}

bool HasAccel(WideChar AKey, const String& ACaption) {
  return IsAccel(static_cast<Word>(AKey), ACaption);
}

// Measures the caption of a link or child group caption at (X, Y) up to ARightLimit.
void CalculateCaptionRect(TkxNavBarChildCaptionViewInfo* AInfo, Integer X, Integer Y, Integer ARightLimit,
                          TRect& ACaptionRect) {
  // The text stops short of the group's right border and one pixel more. With a limit of 150 and a
  // border of 1, the caption may reach 148.
  const Integer ARight = ARightLimit - (AInfo->ViewInfo()->GetGroupBorderOffsets().Right + 1);
  ACaptionRect = TRect(X, Y, ARight, Y + AInfo->GetCaptionHeight());
  TgxScreenCanvas* ACanvas = gxScreenCanvas();
  ACanvas->Font()->Assign(AInfo->Font());
  // Measured on a copy, because DT_CALCRECT replaces the rectangle with the size the text needs. A
  // caption from 30 that needs 200 pixels would end at 230; the cap brings it back to 148 and the
  // painter then cuts the text. The bottom is taken from the measurement, so a wrapped caption
  // gets its full height, but it is kept from rising above the top.
  TRect R = ACaptionRect;
  gxDrawText(ACanvas->Handle(), AInfo->Caption(), R,
             static_cast<UINT>(AInfo->GetDrawEdgeFlag()) | DT_CALCRECT);
  ACaptionRect.Right = std::min(R.Right, ARight);
  ACaptionRect.Bottom = std::max(R.Bottom, ACaptionRect.Top);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Items' layout and drawing entry points

const TkxNavBarCustomGroupItemCalculator& TkxNavBarItem::GetCalculatorClass() {
  return TkxNavBarItemCalculator::Instance();
}

// An item decides how its link is laid out and drawn: the link's view info asks the item for a
// calculator, and the group painting calls this method, which hands the link back to the matching
// painter method. A new kind of item has to supply both halves, as the separator below does.
void TkxNavBarItem::Draw(TkxNavBarPainter* APainter, TkxNavBarLinkViewInfo* ALinkViewInfo) {
  APainter->DrawItem(ALinkViewInfo);
}

const TkxNavBarCustomGroupItemCalculator& TkxNavBarSeparator::GetCalculatorClass() {
  return TkxNavBarSeparatorCalculator::Instance();
}

void TkxNavBarSeparator::Draw(TkxNavBarPainter* APainter, TkxNavBarLinkViewInfo* ALinkViewInfo) {
  APainter->DrawSeparator(ALinkViewInfo);
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarCustomItemViewInfo

void TkxNavBarCustomItemViewInfo::Create(TkxNavBarViewInfo* AViewInfo, bool ACaptionVisible,
                                         bool AImageVisible) {
  Inherited::Create();
  FViewInfo = AViewInfo;
  FPainter = AViewInfo->Painter();
  FNavBar = AViewInfo->NavBar();
  FCaptionVisible = ACaptionVisible;
  FImageVisible = AImageVisible;
  // A working font that Font and CaptionFont fill anew at each call and then return. The pointer
  // stays the same, so a caller that needs the font beyond the next call must copy it. The view
  // info, painter and nav bar set above are plain references that this object does not free.
  FCaptionFont = New<TFont>();
}

void TkxNavBarCustomItemViewInfo::Destroy() {
  FreeAndNil(FCaptionFont);
  Inherited::Destroy();
}

// Disabled images go before hot ones. Both tests also check that the special list of the right
// size exists, so a missing one falls through to the normal list, which may itself be null when no
// images are set.
TCustomImageList* TkxNavBarCustomItemViewInfo::GetImageList() {
  TkxNavBarImageOptions* AImages = FNavBar->OptionsImage();
  const bool ALarge = UseLargeImages();
  if (UseDisabledImages()) return ALarge ? AImages->DisabledLargeImages() : AImages->DisabledSmallImages();
  if (UseHotImages()) return ALarge ? AImages->HotLargeImages() : AImages->HotSmallImages();
  return ALarge ? AImages->LargeImages() : AImages->SmallImages();
}

bool TkxNavBarCustomItemViewInfo::UseDisabledImages() {
  TkxNavBarImageOptions* AImages = FNavBar->OptionsImage();
  return !IsEnabled() &&
         (UseLargeImages() ? AImages->DisabledLargeImages() : AImages->DisabledSmallImages()) != nullptr;
}

bool TkxNavBarCustomItemViewInfo::UseHotImages() {
  TkxNavBarImageOptions* AImages = FNavBar->OptionsImage();
  return IsSelected() &&
         (UseLargeImages() ? AImages->HotLargeImages() : AImages->HotSmallImages()) != nullptr;
}

// Moves the stored rectangles without measuring anything again, which is how a laid out group is
// scrolled. A rectangle added to this class or a descendant must join such a list, or it stays
// behind when the rest moves.
void TkxNavBarCustomItemViewInfo::CorrectBounds(Integer dX, Integer dY) {
  for (TRect* R : {&FCaptionRect, &FDesignRect, &FFocusRect, &FImageRect, &FRect})
    *R = gxRectOffset(*R, dX, dY);
}

// The same index is used for the normal, hot and disabled lists of one size, so these lists must
// hold their images in the same order.
Integer TkxNavBarCustomItemViewInfo::ImageIndex() {
  TkxNavBarCustomItem* AItem = GetNavBarItem();
  return UseLargeImages() ? AItem->LargeImageIndex() : AItem->SmallImageIndex();
}

// Decides about the hot images, and it counts an active, pressed or selected element as well as
// one under the mouse.
bool TkxNavBarCustomItemViewInfo::IsSelected() {
  const TkxNavBarObjectStates S = GetState();
  return S.Contains(sActive) || S.Contains(sHotTracked) || S.Contains(sPressed) || S.Contains(sSelected);
}

void TkxNavBarCustomItemViewInfo::CalcDesignRect(const TRect& R) {
  if (!FNavBar->IsDesigning()) {
    FDesignRect = TRect();
    return;
  }
  const TSize S = GetDesignSelectorSize();
  // The selector is centred in a strip of 20 pixels at the right end. For a rectangle 100 wide and
  // 24 high and a selector of 10 by 10 the left is 100 - 20 + 5 = 85 and the top is 7. Outside
  // design mode the rectangle stays empty, and the painter draws nothing for an empty one.
  const Integer ALeft = R.Right - 20 + (20 - S.cx) / 2;
  const Integer ATop = R.Top + (R.Height() - S.cy) / 2;
  FDesignRect = gxRectBounds(ALeft, ATop, S.cx, S.cy);
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarGroupViewInfo

void TkxNavBarGroupViewInfo::Create(TkxNavBarViewInfo* AViewInfo, TkxNavBarGroup* AGroup,
                                    bool ACaptionVisible, bool AItemsVisible) {
  Inherited::Create(AViewInfo, ACaptionVisible, true);
  FGroup = AGroup;
  FItemsVisible = AItemsVisible;
  FLevel = AGroup->Level();
  // Builds the children at once, and a child group does the same in its own Create, so one call
  // makes the whole branch. The group, the level and the visibility flag must be set before this,
  // because CreateInfo reads the group and the flag.
  CreateInfo();
}

void TkxNavBarGroupViewInfo::Destroy() {
  ClearItems();
  Inherited::Destroy();
}

// FInfos owns the children, while FItems holds second pointers to the links among them, so it is
// emptied without freeing. The exchange leaves FInfos empty before the first child is freed, and
// no code that runs meanwhile can reach a freed child through it.
void TkxNavBarGroupViewInfo::ClearItems() {
  FItems.clear();
  for (TkxNavBarCustomItemViewInfo* AInfo : std::exchange(FInfos, {}))
    AInfo->Free();
}

// A link goes into both lists and a child group into FInfos alone. For a link, a child group and
// another link, the second link has index 2 in FInfos but 1 in FItems, so an index of one list
// must not be used on the other.
void TkxNavBarGroupViewInfo::AddLink(TkxNavBarItemLink* ALink) {
  TkxNavBarLinkViewInfo* AInfo = FPainter->CreateLinkViewInfo(this, ALink, true, true);
  FInfos.push_back(AInfo);
  FItems.push_back(AInfo);
}

void TkxNavBarGroupViewInfo::AddChildGroup(TkxNavBarGroup* AGroup) {
  FInfos.push_back(FPainter->CreateChildGroupViewInfo(FViewInfo, this, AGroup, true, true));
}

void TkxNavBarGroupViewInfo::CreateInfo() {
  ClearItems();
  FHasGroups = false;
  // A closed group, or one that shows a hosted control, gets no children here. Searches by link,
  // group or accelerator therefore do not find what lies inside a closed group.
  if (!IsItemsVisible() || GetControl()) return;
  for (Integer I = 0; I < FGroup->ChildCount(); ++I) {
    TObject* AChild = FGroup->Children(I);
    if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AChild)) {
      // Links without an item are left out, and the link view info relies on that: it uses its
      // item without a test. Links with a hidden item are left out too, so a position in FItems
      // can be lower than the link's index in the group.
      if (ALink->Item() && ALink->Item()->Visible()) AddLink(ALink);
    } else if (auto* AChildGroup = dynamic_cast<TkxNavBarGroup*>(AChild)) {
      // Set for hidden child groups as well. The flag just lets the hit test skip its search when
      // there are no child groups, so a needless true costs a loop and nothing else.
      FHasGroups = true;
      if (AChildGroup->Visible()) AddChildGroup(AChildGroup);
    }
  }
}

TkxNavBarObjectStates TkxNavBarGroupViewInfo::GetState() {
  TkxNavBarObjectStates S;
  // Pressed needs the mouse to be still over the group, so the pressed look goes away when the
  // mouse is dragged off with the button down. The caption panel can be pressed without the mouse
  // state.
  if ((FNavBar->PressedGroup() == FGroup && FNavBar->HotTrackedGroup() == FGroup) ||
      FGroup->IsCaptionPanelPressed())
    S.Include(sPressed);
  if (FNavBar->HotTrackedGroup() == FGroup) S.Include(sHotTracked);
  if (FGroup->Expanded()) S.Include(sExpanded);
  // Being the active group shows in the state only if the view wants it. A view may mark it as
  // active, as special, as both or as neither, and the caption styles below treat active and
  // special alike.
  const bool AIsActive = FNavBar->ActiveGroup() == FGroup;
  if (AIsActive && FViewInfo->CanHasActiveGroup()) S.Include(sActive);
  if (AIsActive && FViewInfo->CanHasSpecialGroup() &&
      FNavBar->OptionsView()->ExplorerBar()->ShowSpecialGroup())
    S.Include(sSpecial);
  if (FGroup->IsCaptionPanelFocused()) S.Include(sFocused);
  return S;
}

void TkxNavBarGroupViewInfo::CorrectBounds(Integer dX, Integer dY) {
  Inherited::CorrectBounds(dX, dY);
  for (TRect* R : {&FCaptionSignRect, &FCaptionTextRect, &FItemsRect})
    *R = gxRectOffset(*R, dX, dY);
  // The call is virtual, so a child group moves its own rectangles and passes the shift on to its
  // children. One call on the outer group moves the whole branch.
  for (TkxNavBarCustomItemViewInfo* AInfo : FInfos)
    AInfo->CorrectBounds(dX, dY);
}

TRect TkxNavBarGroupViewInfo::GetControlRect() {
  return gxRectContent(FItemsRect, GetBorderOffsets());
}

Integer TkxNavBarGroupViewInfo::GetImageIndent() {
  return FViewInfo->GetGroupCaptionImageOffsets().Left;
}

// The hosted control takes the control rectangle, clipped to the visible area first; hidden while the
// group expands, and hidden in place when the group shows no items.
void TkxNavBarGroupViewInfo::AdjustControlBounds() {
  // Asks the group for its control directly, since GetControl gives null when the control is
  // switched off. That way a control that exists but should not show still reaches the last branch
  // and is hidden.
  TkxNavBarGroupControl* AControl = FGroup->Control();
  if (!AControl) return;
  if (IsItemsVisible() && GetControl()) {
    const bool AExpanding = FNavBar->InternalState().Contains(nbisGroupExpanding);
    if (!AExpanding) FViewInfo->CheckControlWindowRegion(this);
    AControl->AdjustControl(GetControlRect(), !AExpanding);
  } else
    AControl->AdjustControl(AControl->BoundsRect(), false);
}

void TkxNavBarGroupViewInfo::CalcSignRect() {
  if (!FViewInfo->CanHasSignInGroupCaption()) {
    FCaptionSignRect = TRect();
    return;
  }
  const TSize S = FViewInfo->GetGroupCaptionSignSize();
  const Integer H = GetCaptionHeight();
  // The area is as much wider than the sign as the caption is higher, so the sign gets the same
  // margin at the right as above and below. With a caption of 0..100 by 0..22 and a sign of 16 by
  // 16, the area is 78..100 and the sign lies at 81..97 by 3..19.
  const TRect AArea(FCaptionRect.Right - (S.cx + H - S.cy), FCaptionRect.Top, FCaptionRect.Right,
                    FCaptionRect.Bottom);
  FCaptionSignRect = gxRectBounds(AArea.Left + (AArea.Width() - S.cx) / 2,
                                  AArea.Top + (AArea.Height() - S.cy) / 2, S.cx, S.cy);
  // The text ends where the sign's area begins. This cuts a text rectangle that must already be
  // set, which is why the caption layout calls this method near its end.
  FCaptionTextRect.Right = AArea.Left;
}

// Lays the group out at its natural height, as if there were room for everything, and moves Y to
// the place of the next group. X is left as it was. Fitting the open group to the height that is
// really there is the job of CorrectActiveGroupBounds, which must come after this.
void TkxNavBarGroupViewInfo::CalculateBounds(Integer& X, Integer& Y) {
  CalculateCaptionBounds(X, Y);
  FFocusRect = IsFocused() ? gxRectInflate(FCaptionRect, -2, -2) : TRect();
  // A child group keeps off the open group's bar.
  const Integer ABarWidth = FLevel > 0 && HasScrollBar() ? FViewInfo->GetActiveGroupScrollBarWidth() : 0;
  FRect = TRect(FCaptionRect.Left, FCaptionRect.Top, FViewInfo->ClientWidth() - X - ABarWidth,
                FCaptionRect.Bottom);
  if (IsItemsVisible() && GetControl()) {
    const TRect B = GetBorderOffsets();
    // A hosted control keeps its own height but not less than its minimum. With an original height
    // of 100, a minimum of 120 and borders of 0 and 1 the group ends 121 pixels below its caption.
    FRect.Bottom = FCaptionRect.Bottom + std::max(GetControl()->OriginalHeight(), GetControl()->MinHeight()) +
                   B.Top + B.Bottom;
  } else if (IsItemsVisible()) {
    // The gap is left above the first child and, further down, below the last one. Child groups
    // get none, so their links follow on from the parent's without a break.
    const Integer S = FLevel == 0 ? FViewInfo->GetGroupCaptionSeparatorWidth() : 0;
    Integer AX = X, AY = FCaptionRect.Bottom + S;
    Integer ABottom = AY;
    if (IsViewAsIconView()) {
      for (Integer I = 0; I < ItemCount(); ++I) {
        TkxNavBarLinkViewInfo* ALink = Items(I);
        ALink->CalculateBounds(AX, AY);
        if (ALink->Rect().Right > FCaptionRect.Right && I > 0) {
          AX = X;
          AY = Items(I - 1)->Rect().Bottom;
          ALink->CalculateBounds(AX, AY);
        }
        AX = ALink->Rect().Right;
        ABottom = std::max(ABottom, ALink->Rect().Bottom);
      }
    } else
      for (TkxNavBarCustomItemViewInfo* AInfo : FInfos) {
        if (auto* ALink = dynamic_cast<TkxNavBarLinkViewInfo*>(AInfo)) {
          ALink->CalculateBounds(AX, AY);
          AY = ALink->Rect().Bottom;
        } else if (auto* AChild = dynamic_cast<TkxNavBarGroupViewInfo*>(AInfo)) {
          // CalculateBounds of a group changes the coordinates it is given, so it gets copies. The
          // next position is read from the child's rectangle, just as for a link.
          Integer ACX = AX, ACY = AY;
          AChild->CalculateBounds(ACX, ACY);
          AY = AChild->Rect().Bottom;
        }
        ABottom = AY;
      }
    FRect.Bottom = ABottom + S;
  }
  if (FGroup->Expanded() && FNavBar->OnCalcGroupClientHeight) {
    const Integer ACaptionHeight = FCaptionRect.Height();
    // The handler sees the height without the caption, and what it leaves there is used as it is.
    // It runs before the items rectangle and Y are set, so that both follow the new height.
    Integer AHeight = FRect.Height() - ACaptionHeight;
    FNavBar->OnCalcGroupClientHeight(FNavBar, this, AHeight);
    FRect.Bottom = FRect.Top + ACaptionHeight + AHeight;
  }
  // The items area runs to the group's right edge and not to the caption's, since the caption may
  // have been shortened for a scroll button.
  FItemsRect = TRect(FCaptionRect.Left, FCaptionRect.Bottom, FRect.Right, FRect.Bottom);
  // The open group gives the scroll bar its room here, in the items area, while its own rectangle
  // still covers the bar. A child group had its whole rectangle narrowed above.
  if (FLevel == 0 && HasScrollBar()) FItemsRect.Right -= FViewInfo->GetActiveGroupScrollBarWidth();
  Y = FRect.Bottom + (FLevel == 0 ? FViewInfo->GetSpaceBetweenGroups() : 0);
}

// Stretches or shrinks the open group by the given amounts, then decides whether its scroll bar is
// needed and shifts the children to the scroll position. The shift is applied to freshly laid out
// children; on children that were already shifted it would add up.
void TkxNavBarGroupViewInfo::CorrectActiveGroupBounds(Integer dX, Integer dY) {
  FRect.Right += dX;
  FRect.Bottom += dY;
  FItemsRect.Right += dX;
  FItemsRect.Bottom += dY;
  TkxNavBarGroupScrollBar* AScrollBar = FNavBar->ActiveGroupScrollBar();
  const bool AWasVisible = AScrollBar->Visible();
  // Child groups that reach below the group scroll by the bar beside them.
  if (FNavBar->OptionsBehavior()->Common()->AllowChildGroups() && !FInfos.empty() &&
      FInfos.back()->Rect().Bottom > FRect.Bottom) {
    AScrollBar->SetVisible(true);
    AScrollBar->SetBounds(GetActiveScrollBarBounds());
    const Integer T = FInfos.front()->Rect().Top, B = FInfos.back()->Rect().Bottom;
    // Example with children from 30 to 330, a gap of 8 and a visible height of 200: the range is
    // 0..308 and the position may be at most 108. Without that limit a group that has grown would
    // stay scrolled past its end and show an empty strip at the bottom.
    const Integer S = FViewInfo->GetGroupCaptionSeparatorWidth(), H = std::max(FItemsRect.Height(), 0);
    AScrollBar->SetSmallChange(10);
    AScrollBar->SetLargeChange(H);
    AScrollBar->SetScrollParams(0, B + S - T, std::min(B + S - T - H, AScrollBar->Position()), H);
  } else {
    // The position goes back to 0 before the bar is hidden, so that the group starts at its top
    // when the bar next appears.
    if (AScrollBar->Visible()) AScrollBar->SetPosition(0);
    AScrollBar->SetVisible(false);
  }
  if (!FInfos.empty()) {
    // The index is held between 0 and the last child, so a group that has lost links still finds a
    // row. The shift is the distance from the first child to that row, plus the bar's position:
    // with rows of 22 pixels and a top index of 3 the children move up by 66.
    const Integer AIndex = std::min(FGroup->TopVisibleLinkIndex(), InfoCount() - 1);
    const Integer D = Infos(std::max(AIndex, 0))->Rect().Top - Infos(0)->Rect().Top +
                      (AScrollBar->Visible() ? AScrollBar->Position() : 0);
    for (TkxNavBarCustomItemViewInfo* AInfo : FInfos)
      AInfo->CorrectBounds(0, -D);
  }
  // The links' width changed with the bar: lay the group out again where it is.
  if (AWasVisible != AScrollBar->Visible() && !FScrollBarRelayout) {
    // The fitted size is kept, because CalculateBounds sets both rectangles back to their natural
    // height. It is called just for the children, which now take the width that the bar leaves or
    // gives back.
    const TRect ARect = FRect, AItems = FItemsRect;
    Integer X = FRect.Left, Y = FRect.Top;
    CalculateBounds(X, Y);
    FRect = ARect;
    FItemsRect = AItems;
    FItemsRect.Right = FRect.Right - (HasScrollBar() ? FViewInfo->GetActiveGroupScrollBarWidth() : 0);
    // The flag stops the nested call from starting yet another layout if the bar changes its
    // visibility again. Without it, a bar that appears at one width and vanishes at the other
    // could go on for ever. Finally clears the flag even when an exception leaves the method.
    FScrollBarRelayout = true;
    auto Done = Finally([this] { FScrollBarRelayout = false; });
    CorrectActiveGroupBounds(0, 0);
  }
}

// True for the active group and the groups inside it while the bar is shown. The walk goes up the
// parents, so a child group at any depth finds out that it has to leave room for the bar.
bool TkxNavBarGroupViewInfo::HasScrollBar() {
  if (!FNavBar->ActiveGroupScrollBar()->Visible()) return false;
  TkxNavBarGroup* AActive = FNavBar->ActiveGroup();
  for (TkxNavBarGroup* AGroup = FGroup; AGroup; AGroup = AGroup->Parent())
    if (AGroup == AActive) return true;
  return false;
}

TRect TkxNavBarGroupViewInfo::GetActiveScrollBarBounds() {
  TRect R = gxRectContent(FRect, GetBorderOffsets());
  // The bar stands at the right inside the borders and starts at the top of the items, so it does
  // not cover the caption.
  R.Top = FItemsRect.Top;
  R.Left = R.Right - FViewInfo->GetActiveGroupScrollBarWidth();
  return R;
}

void TkxNavBarGroupViewInfo::CalculateCaptionBounds(Integer X, Integer Y) {
  FCaptionRect = TRect(X, Y, FViewInfo->ClientWidth() - X, Y);
  if (FViewInfo->CanHasScrollButtonInGroupCaption()) {
    const Integer AIndex = FViewInfo->IndexOfGroupViewInfo(this);
    const Integer AActive = FViewInfo->IndexOfGroupViewInfo(FViewInfo->ActiveGroupViewInfo());
    // Two captions make room: the open group's for the upper button and the next one's for the
    // lower. With group 1 open, captions 1 and 2 become shorter. Child groups are not in the top
    // list, so their index is -1 and they are left out, as are all captions when there is no
    // active group.
    if (AIndex >= 0 && AActive >= 0 && (AIndex == AActive || AIndex == AActive + 1))
      FCaptionRect.Right -= GetCaptionHeight() + 2;
  }
  if (IsCaptionVisible()) {
    FCaptionRect.Bottom = Y + GetCaptionHeight();
    FCaptionTextRect = gxRectInflate(FCaptionRect, -2, -1);
    FImageRect = FCaptionRect;
    if (!FViewInfo->CanHasImageInGroupCaption())
      FImageRect = TRect();
    else {
      // The image starts at the bottom of the caption and is then moved to its place. One that
      // fits is centred: 16 pixels in a caption of 0..24 start at 8..24 and move up 4, to 4..20.
      FImageRect.Left = FCaptionRect.Left + GetImageIndent();
      FImageRect.Bottom = FCaptionRect.Bottom;
      FImageRect.Right = FImageRect.Left + GetImageWidth();
      FImageRect.Top = FImageRect.Bottom - GetImageHeight();
      const Integer A =
          FViewInfo->CanGroupCaptionBoundsByImage() ? FViewInfo->GetGroupCaptionHeightAddon() : 0;
      if (FImageRect.Top - 2 * A < FCaptionRect.Top) {
        // An image too high for the caption. With a caption of 0..20, an image of 32 and A = 4,
        // its top is -12, so D is 20: the caption grows to 0..40 and the image moves by 16 to
        // 4..36. In a view that does not fit captions to images, A is 0 and D is 12: the caption
        // keeps its height but moves down to 12..32, and the image stands out above it at 0..32.
        const Integer D = FCaptionRect.Top + 2 * A - FImageRect.Top;
        FCaptionRect.Bottom += D;
        FCaptionTextRect.Bottom += D;
        if (!FViewInfo->CanGroupCaptionBoundsByImage()) {
          FCaptionRect.Top += D;
          FCaptionTextRect.Top += D;
        }
        FImageRect = gxRectOffset(FImageRect, 0, D - A);
      } else
        FImageRect = gxRectOffset(FImageRect, 0, FImageRect.Height() / 2 - FCaptionRect.Height() / 2);
      // Set after the image has been placed. The vertical edges of the text were corrected
      // together with the caption above.
      FCaptionTextRect.Left = FImageRect.Right + FViewInfo->GetGroupCaptionTextIndent();
    }
    CalcSignRect();
  } else
    FCaptionRect.Bottom = FCaptionRect.Top;
  CalcDesignRect(FCaptionRect);
}

Integer TkxNavBarGroupViewInfo::GetCaptionContentHeight() {
  return gxTextHeight(CaptionFont());
}

// The height before an image makes it grow. The room cut out for a scroll button is measured by
// this value too.
Integer TkxNavBarGroupViewInfo::GetCaptionHeight() {
  return FViewInfo->GetGroupCaptionHeightAddon() + GetCaptionContentHeight();
}

Integer TkxNavBarGroupViewInfo::GetDrawEdgeFlag() {
  return HorzFlag(CaptionHAlignment()) | VertFlag(CaptionVAlignment()) | DT_SINGLELINE | DT_END_ELLIPSIS;
}

Integer TkxNavBarGroupViewInfo::GetImageHeight() {
  return IsCaptionUseSmallImages() ? FViewInfo->GetSmallImageHeight() : FViewInfo->GetLargeImageHeight();
}

Integer TkxNavBarGroupViewInfo::GetImageWidth() {
  return IsCaptionUseSmallImages() ? FViewInfo->GetSmallImageWidth() : FViewInfo->GetLargeImageWidth();
}

// The choice is made for one value at a time: a custom style that assigns just an image still
// takes its colours from the default style. The custom style item may be null.
TkxNavBarBaseStyle* TkxNavBarGroupViewInfo::StyleOf(TkxNavBarStyleItem* AItem,
                                                    TkxNavBarDefaultStyle* ADefault,
                                                    TkxBarStyleAssignedValue AValue) {
  if (AItem && AItem->Style()->AssignedValues().Contains(AValue)) return AItem->Style();
  return ADefault;
}

namespace {

TkxNavBarDefaultStyle* NavBarDefaultStyle(TkxCustomNavBar* ANavBar, Integer AIndex) {
  return ANavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(AIndex);
}

} // namespace

// Makes one getter for the group's background. Slot is the custom style of the group, Default the
// index of the style to fall back on, and Value says which assigned value decides between the two.
#define KX_GROUP_STYLE_VALUE(Type, Name, Slot, Default, Value, Getter)                                       \
  Type TkxNavBarGroupViewInfo::Name() {                                                                      \
    return StyleOf(FGroup->CustomStyles()->Slot(), NavBarDefaultStyle(FNavBar, Default), Value)->Getter();   \
  }

KX_GROUP_STYLE_VALUE(TPicture*, BgImage, Background, dsGroupBackground, savImage, Image)
KX_GROUP_STYLE_VALUE(TColor, BgBackColor, Background, dsGroupBackground, savBackColor, BackColor)
KX_GROUP_STYLE_VALUE(TColor, BgBackColor2, Background, dsGroupBackground, savBackColor2, BackColor2)
KX_GROUP_STYLE_VALUE(Byte, BgAlphaBlend, Background, dsGroupBackground, savAlphaBlending, AlphaBlending)
KX_GROUP_STYLE_VALUE(Byte, BgAlphaBlend2, Background, dsGroupBackground, savAlphaBlending2, AlphaBlending2)
KX_GROUP_STYLE_VALUE(TkxBarStyleGradientMode, BgGradientMode, Background, dsGroupBackground, savGradientMode,
                     GradientMode)
KX_GROUP_STYLE_VALUE(TPicture*, ControlImage, Control, dsGroupControl, savImage, Image)
#undef KX_GROUP_STYLE_VALUE

TkxNavBarStyleItem* TkxNavBarGroupViewInfo::CaptionStyleItem() {
  // An active or special group is looked at first, and within each half pressed goes before hot.
  // CaptionStyle must make the same choices, because StyleOf mixes the two results: if the orders
  // differed, one caption would take its colour from one state and its font from another.
  const TkxNavBarObjectStates S = GetState();
  TkxNavBarGroupCustomStyles* C = FGroup->CustomStyles();
  if (S.Contains(sActive) || S.Contains(sSpecial)) {
    if (S.Contains(sPressed)) return C->HeaderActivePressed();
    if (S.Contains(sHotTracked)) return C->HeaderActiveHotTracked();
    return C->HeaderActive();
  }
  if (S.Contains(sPressed)) return C->HeaderPressed();
  if (S.Contains(sHotTracked)) return C->HeaderHotTracked();
  return C->Header();
}

TkxNavBarDefaultStyle* TkxNavBarGroupViewInfo::CaptionStyle() {
  const TkxNavBarObjectStates S = GetState();
  Integer AIndex = dsGroupHeader;
  if (S.Contains(sActive) || S.Contains(sSpecial))
    AIndex = S.Contains(sPressed)      ? dsGroupHeaderActivePressed
             : S.Contains(sHotTracked) ? dsGroupHeaderActiveHotTracked
                                       : dsGroupHeaderActive;
  else if (S.Contains(sPressed))
    AIndex = dsGroupHeaderPressed;
  else if (S.Contains(sHotTracked))
    AIndex = dsGroupHeaderHotTracked;
  return NavBarDefaultStyle(FNavBar, AIndex);
}

#define KX_CAPTION_STYLE_VALUE(Type, Name, Value, Getter)                                                    \
  Type TkxNavBarGroupViewInfo::Name() {                                                                      \
    return StyleOf(CaptionStyleItem(), CaptionStyle(), Value)->Getter();                                     \
  }

KX_CAPTION_STYLE_VALUE(TPicture*, CaptionImage, savImage, Image)
KX_CAPTION_STYLE_VALUE(TColor, CaptionBackColor, savBackColor, BackColor)
KX_CAPTION_STYLE_VALUE(TColor, CaptionBackColor2, savBackColor2, BackColor2)
KX_CAPTION_STYLE_VALUE(Byte, CaptionAlphaBlend, savAlphaBlending, AlphaBlending)
KX_CAPTION_STYLE_VALUE(Byte, CaptionAlphaBlend2, savAlphaBlending2, AlphaBlending2)
KX_CAPTION_STYLE_VALUE(TkxBarStyleGradientMode, CaptionGradientMode, savGradientMode, GradientMode)
KX_CAPTION_STYLE_VALUE(TkxBarStyleHAlignment, CaptionHAlignment, savHAlignment, HAlignment)
KX_CAPTION_STYLE_VALUE(TkxBarStyleVAlignment, CaptionVAlignment, savVAlignment, VAlignment)
#undef KX_CAPTION_STYLE_VALUE

TFont* TkxNavBarGroupViewInfo::CaptionFont() {
  // The font is taken as a whole from one of the two styles and copied into the shared working
  // font, so the next call overwrites the result.
  FCaptionFont->Assign(StyleOf(CaptionStyleItem(), CaptionStyle(), savFont)->Font());
  return FCaptionFont;
}

// A control area counts as unstyled as soon as one of its two back colours is clNone, and it then
// takes the group's background. AssignDefaultGroupControlStyle sets both to clNone, so with that
// default a custom style has to assign both colours: with the first alone, the second still comes
// from the default as clNone.
bool TkxNavBarGroupViewInfo::IsDefaultControlStyle() {
  TkxNavBarBaseStyle* AStyle =
      StyleOf(FGroup->CustomStyles()->Control(), NavBarDefaultStyle(FNavBar, dsGroupControl), savBackColor);
  TkxNavBarBaseStyle* AStyle2 =
      StyleOf(FGroup->CustomStyles()->Control(), NavBarDefaultStyle(FNavBar, dsGroupControl), savBackColor2);
  return AStyle->BackColor() == clNone || AStyle2->BackColor2() == clNone;
}

// Bg names the getter of the same kind for the group's background, which is used while the control
// has no colours of its own.
#define KX_CONTROL_STYLE_VALUE(Type, Name, Bg, Value, Getter)                                                \
  Type TkxNavBarGroupViewInfo::Name() {                                                                      \
    if (IsDefaultControlStyle()) return Bg();                                                                \
    return StyleOf(FGroup->CustomStyles()->Control(), NavBarDefaultStyle(FNavBar, dsGroupControl), Value)    \
        ->Getter();                                                                                          \
  }

KX_CONTROL_STYLE_VALUE(TColor, ControlBackColor, BgBackColor, savBackColor, BackColor)
KX_CONTROL_STYLE_VALUE(TColor, ControlBackColor2, BgBackColor2, savBackColor2, BackColor2)
KX_CONTROL_STYLE_VALUE(Byte, ControlAlphaBlend, BgAlphaBlend, savAlphaBlending, AlphaBlending)
KX_CONTROL_STYLE_VALUE(Byte, ControlAlphaBlend2, BgAlphaBlend2, savAlphaBlending2, AlphaBlending2)
KX_CONTROL_STYLE_VALUE(TkxBarStyleGradientMode, ControlGradientMode, BgGradientMode, savGradientMode,
                       GradientMode)
#undef KX_CONTROL_STYLE_VALUE

TkxNavBarGroupViewInfo* TkxNavBarGroupViewInfo::FindGroupWithAccel(WideChar AKey) {
  // The group's own caption is tried before those inside it, and the first match wins. A letter
  // used twice therefore leads to the group that comes first from the top down.
  if (HasAccel(AKey, FGroup->Caption())) return this;
  for (TkxNavBarCustomItemViewInfo* AInfo : FInfos)
    if (auto* AChild = dynamic_cast<TkxNavBarGroupViewInfo*>(AInfo))
      if (TkxNavBarGroupViewInfo* AResult = AChild->FindGroupWithAccel(AKey)) return AResult;
  return nullptr;
}

TkxNavBarLinkViewInfo* TkxNavBarGroupViewInfo::FindLinkWithAccel(WideChar AKey) {
  // The group's own links are tried before the links of its child groups, even if a child group
  // stands above them in the bar.
  for (TkxNavBarLinkViewInfo* ALink : FItems)
    if (HasAccel(AKey, ALink->Item()->Caption())) return ALink;
  for (TkxNavBarCustomItemViewInfo* AInfo : FInfos)
    if (auto* AChild = dynamic_cast<TkxNavBarGroupViewInfo*>(AInfo))
      if (TkxNavBarLinkViewInfo* AResult = AChild->FindLinkWithAccel(AKey)) return AResult;
  return nullptr;
}

// Searches this group and everything below it. The result is null for a group inside a closed one,
// because no view info was made for it.
TkxNavBarGroupViewInfo* TkxNavBarGroupViewInfo::GetGroupViewInfoByGroup(TkxNavBarGroup* AGroup) {
  if (FGroup == AGroup) return this;
  for (TkxNavBarCustomItemViewInfo* AInfo : FInfos)
    if (auto* AChild = dynamic_cast<TkxNavBarGroupViewInfo*>(AInfo))
      if (TkxNavBarGroupViewInfo* AResult = AChild->GetGroupViewInfoByGroup(AGroup)) return AResult;
  return nullptr;
}

TkxNavBarLinkViewInfo* TkxNavBarGroupViewInfo::GetLinkViewInfoByLink(TkxNavBarItemLink* ALink) {
  for (TkxNavBarCustomItemViewInfo* AInfo : FInfos) {
    if (auto* ALinkInfo = dynamic_cast<TkxNavBarLinkViewInfo*>(AInfo)) {
      if (ALinkInfo->Link() == ALink) return ALinkInfo;
    } else if (auto* AChild = dynamic_cast<TkxNavBarGroupViewInfo*>(AInfo))
      if (TkxNavBarLinkViewInfo* AResult = AChild->GetLinkViewInfoByLink(ALink)) return AResult;
  }
  return nullptr;
}

// Finds the innermost group at a point that the caller has already found inside this one. A point
// on the caption, on a link or on free space gives this group itself, so the result is not null.
TkxNavBarGroupViewInfo* TkxNavBarGroupViewInfo::GetGroupViewInfoAtPos(const TPoint& P) {
  // Child groups scrolled out of the items area are not there.
  if (!FHasGroups || !FItemsRect.Contains(P)) return this;
  for (TkxNavBarCustomItemViewInfo* AInfo : FInfos)
    if (auto* AChild = dynamic_cast<TkxNavBarGroupViewInfo*>(AInfo))
      if (AChild->Rect().Contains(P)) return AChild->GetGroupViewInfoAtPos(P);
  return this;
}

// Counts links alone, by their place in FItems, and gives -1 for one that is not there.
Integer TkxNavBarGroupViewInfo::IndexOfLinkViewInfo(TkxNavBarLinkViewInfo* AInfo) const {
  auto It = std::find(FItems.begin(), FItems.end(), AInfo);
  return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
}

// Both buttons with their edges must fit, with at least a pixel to spare. With buttons of 16 and
// edges of 6 the limit is 44: an items area of 44 shows no buttons, one of 45 does.
bool TkxNavBarGroupViewInfo::HasEnoughSpaceForScrollButtons() {
  return 2 * (FViewInfo->GetScrollButtonVerticalSize() + FViewInfo->GetScrollButtonVerticalEdge()) <
         FItemsRect.Height();
}

bool TkxNavBarGroupViewInfo::IsCaptionVisible() {
  if (!FCaptionVisible || !FNavBar->OptionsView()->Common()->ShowGroupCaptions()) return false;
  if (FGroup->ShowCaption()) return true;
  // A top group that asks for no caption still gets one in a view that cannot do without, since
  // that view would have nothing to click on. A child group has its wish granted.
  return FGroup->Parent() == nullptr && !FViewInfo->CanHasGroupWithNoCaption() && !FNavBar->IsInternal();
}

bool TkxNavBarGroupViewInfo::IsCaptionImageVisible() {
  // The image is dropped rather than cut: it must lie between the caption's edges and end before
  // the sign. In a narrow bar it is therefore the first thing to go.
  return FViewInfo->CanHasImageInGroupCaption() && FImageRect.Left >= FCaptionRect.Left &&
         FImageRect.Right <= FCaptionRect.Right &&
         (!FViewInfo->CanHasSignInGroupCaption() || FImageRect.Right < FCaptionSignRect.Left);
}

bool TkxNavBarGroupViewInfo::IsCaptionSignVisible() {
  return FViewInfo->CanHasSignInGroupCaption() && FCaptionSignRect.Left >= FCaptionRect.Left &&
         FCaptionSignRect.Right <= FCaptionRect.Right;
}

// The view's limit goes before the group's setting: a view that cannot use large images gets small
// ones whatever the group asks for. The links' setting below works the same way.
bool TkxNavBarGroupViewInfo::IsCaptionUseSmallImages() {
  return !FViewInfo->CanGroupsUseLargeImages() || FGroup->UseSmallImages();
}

bool TkxNavBarGroupViewInfo::IsLinksUseSmallImages() {
  return !FViewInfo->CanLinksUseLargeImages() || FGroup->LinksUseSmallImages();
}

bool TkxNavBarGroupViewInfo::IsItemsVisible() {
  return FItemsVisible && FViewInfo->CanHasVisibleItemsInGroup(FGroup);
}

bool TkxNavBarGroupViewInfo::IsViewAsIconView() {
  return FViewInfo->IsIconView(FGroup);
}

// Null unless the group has a control and is set to show it. Building, layout and painting all use
// this one test to choose between the control and the links, so they agree on which of the two a
// group has.
TkxNavBarGroupControl* TkxNavBarGroupViewInfo::GetControl() {
  return FGroup->ShowControl() ? FGroup->Control() : nullptr;
}

TRect TkxNavBarGroupViewInfo::GetBorderOffsets() {
  TRect R = FViewInfo->GetGroupBorderOffsets();
  // A visible caption closes the group at the top, so no border is left there.
  if (IsCaptionVisible()) R.Top = 0;
  return R;
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarChildGroupViewInfo

void TkxNavBarChildGroupViewInfo::Create(TkxNavBarViewInfo* AViewInfo,
                                         TkxNavBarGroupViewInfo* AParentGroupInfo, TkxNavBarGroup* AGroup,
                                         bool ACaptionVisible, bool AItemsVisible) {
  Inherited::Create(AViewInfo, AGroup, ACaptionVisible, AItemsVisible);
  // Made after the inherited Create, which already builds the children of this group, so it is
  // still missing while they are built. It is given the parent's view info, because the caption is
  // laid out as one of the parent's rows.
  FCaptionInfo = New<TkxNavBarChildGroupCaptionViewInfo>(AParentGroupInfo, this);
}

void TkxNavBarChildGroupViewInfo::Destroy() {
  FreeAndNil(FCaptionInfo);
  Inherited::Destroy();
}

void TkxNavBarChildGroupViewInfo::CorrectBounds(Integer dX, Integer dY) {
  // The caption's own view info is not moved. Its rectangles were copied into this group during
  // the layout, and after a shift the copies are the ones to read.
  Inherited::CorrectBounds(dX, dY);
  FExpandButtonRect = gxRectOffset(FExpandButtonRect, dX, dY);
}

void TkxNavBarChildGroupViewInfo::CalculateCaptionBounds(Integer X, Integer Y) {
  if (!IsCaptionVisible()) {
    Inherited::CalculateCaptionBounds(X, Y);
    return;
  }
  // The caption is measured like a link of the parent group, so it lines up with the links around
  // it. The results are copied before the expand button is placed, because that step moves the
  // image and the text.
  TkxNavBarItemCalculator::Instance().CalculateBounds(X, Y, FCaptionInfo);
  FCaptionRect = FCaptionInfo->Rect();
  FCaptionTextRect = FCaptionInfo->CaptionRect();
  FDesignRect = FCaptionInfo->DesignRect();
  FImageRect = FCaptionInfo->ImageRect();
  CalcExpandButtonRect();
}

TSize TkxNavBarChildGroupViewInfo::GetExpandButtonOffset() {
  return TSize{FViewInfo->GetLinksImageEdges().Left, 0};
}

TSize TkxNavBarChildGroupViewInfo::GetExpandButtonSize() {
  const Integer S = Scaled(9);
  return TSize{S, S};
}

void TkxNavBarChildGroupViewInfo::CalcExpandButtonRect() {
  // Without a button the rectangle is empty, which tells the painter to draw none, and the image
  // and text stay where the link layout put them.
  if (!FGroup->ShowExpandButton()) {
    FExpandButtonRect = TRect();
    return;
  }
  const TRect R = gxRectContent(FCaptionRect, FViewInfo->GetItemCaptionOffsets());
  const TSize AOffset = GetExpandButtonOffset();
  const TSize ASize = GetExpandButtonSize();
  // The button is centred in height. With the content starting at 10, an offset of 4 and a size of
  // 9 it spans 14..23, and the image and the text move right by 9 + 4 + 3 = 16 to make room. An
  // empty image rectangle is not moved, so that it stays a zero rectangle.
  const Integer ABottom = R.Bottom - (R.Height() - ASize.cy) / 2;
  FExpandButtonRect = TRect(R.Left + AOffset.cx, ABottom - ASize.cy, R.Left + AOffset.cx + ASize.cx, ABottom);
  const Integer AShift = ASize.cx + AOffset.cx + 3;
  if (!FImageRect.IsEmpty()) FImageRect = gxRectOffset(FImageRect, AShift, 0);
  FCaptionTextRect = gxRectOffset(FCaptionTextRect, AShift, 0);
}

TkxNavBarStyleItem* TkxNavBarChildGroupViewInfo::CaptionStyleItem() {
  // Child captions have no active variants, so pressed, hot and plain are the whole choice.
  // CaptionStyle below must keep the same order, since single values may come from either result.
  const TkxNavBarObjectStates S = GetState();
  TkxNavBarGroupCustomStyles* C = FGroup->CustomStyles();
  return S.Contains(sPressed)      ? C->ChildCaptionPressed()
         : S.Contains(sHotTracked) ? C->ChildCaptionHotTracked()
                                   : C->ChildCaption();
}

TkxNavBarDefaultStyle* TkxNavBarChildGroupViewInfo::CaptionStyle() {
  const TkxNavBarObjectStates S = GetState();
  return NavBarDefaultStyle(FNavBar, S.Contains(sPressed)      ? dsChildGroupCaptionPressed
                                     : S.Contains(sHotTracked) ? dsChildGroupCaptionHotTracked
                                                               : dsChildGroupCaption);
}

// ---------------------------------------------------------------------------------------------------
// Captions inside groups and links

Integer TkxNavBarChildCaptionViewInfo::GetCaptionHeight() {
  const TRect O = FViewInfo->GetItemCaptionOffsets();
  return O.Top + O.Bottom + gxTextHeight(Font());
}

// With small images the caption stands beside the image on one line; with large ones it stands
// below, centred and wrapped. Measuring and painting both use these flags, so the text breaks
// where the layout expected it to.
Integer TkxNavBarChildCaptionViewInfo::GetDrawEdgeFlag() {
  return FGroupViewInfo->IsLinksUseSmallImages() ? (DT_SINGLELINE | DT_VCENTER) : (DT_CENTER | DT_WORDBREAK);
}

Integer TkxNavBarChildCaptionViewInfo::GetImageHeight() {
  return FGroupViewInfo->IsLinksUseSmallImages() ? FViewInfo->GetSmallImageHeight()
                                                 : FViewInfo->GetLargeImageHeight();
}

Integer TkxNavBarChildCaptionViewInfo::GetImageWidth() {
  return FGroupViewInfo->IsLinksUseSmallImages() ? FViewInfo->GetSmallImageWidth()
                                                 : FViewInfo->GetLargeImageWidth();
}

void TkxNavBarChildGroupCaptionViewInfo::Create(TkxNavBarGroupViewInfo* AGroupInfo,
                                                TkxNavBarChildGroupViewInfo* AOwnerGroupInfo) {
  Inherited::Create(AGroupInfo->ViewInfo(), true, true);
  // The two groups play different parts: the parent decides on image size, indent and position,
  // while the caption text, the font and the image index come from the group that owns the
  // caption.
  FGroupViewInfo = AGroupInfo;
  FOwnerGroupViewInfo = AOwnerGroupInfo;
}

TkxNavBarCustomItem* TkxNavBarChildGroupCaptionViewInfo::GetNavBarItem() {
  return FOwnerGroupViewInfo->Group();
}

String TkxNavBarChildGroupCaptionViewInfo::GetCaption() {
  return FOwnerGroupViewInfo->Group()->Caption();
}

TFont* TkxNavBarChildGroupCaptionViewInfo::Font() {
  return FOwnerGroupViewInfo->CaptionFont();
}

void TkxNavBarLinkViewInfo::Create(TkxNavBarGroupViewInfo* AGroupInfo, TkxNavBarItemLink* ALink,
                                   bool ACaptionVisible, bool AImageVisible) {
  Inherited::Create(AGroupInfo->ViewInfo(), ACaptionVisible, AImageVisible);
  FGroupViewInfo = AGroupInfo;
  FLink = ALink;
  // The item is remembered from the moment of creation and is later used without a test for null.
  // A link that gets another item needs a rebuilt view info.
  FItem = ALink->Item();
}

TkxNavBarObjectStates TkxNavBarLinkViewInfo::GetState() {
  TkxNavBarObjectStates S;
  if (!FItem->Enabled()) S.Include(sDisabled);
  // As with groups, pressed needs the mouse to be still over the link. Disabled does not keep the
  // other states out, which is why the style choices below test it first.
  if (FNavBar->PressedLink() == FLink && FNavBar->HotTrackedLink() == FLink) S.Include(sPressed);
  if (FLink->Selected()) S.Include(sSelected);
  if (FNavBar->HotTrackedLink() == FLink) S.Include(sHotTracked);
  if (FLink->IsFocused()) S.Include(sFocused);
  return S;
}

bool TkxNavBarLinkViewInfo::UseLargeImages() {
  return !FGroupViewInfo->IsLinksUseSmallImages();
}

String TkxNavBarLinkViewInfo::GetCaption() {
  return FItem->Caption();
}

TkxNavBarStyleItem* TkxNavBarLinkViewInfo::StyleItem() {
  const TkxNavBarObjectStates S = GetState();
  TkxNavBarItemCustomStyles* C = FItem->CustomStyles();
  if (S.Contains(sDisabled)) return C->ItemDisabled();
  if (S.Contains(sPressed)) return C->ItemPressed();
  if (S.Contains(sHotTracked)) return C->ItemHotTracked();
  return C->Item();
}

// Selected links are told apart here but not in StyleItem. A link that is selected and otherwise
// at rest takes what the custom item style assigns, and the rest comes from the default style for
// pressed links.
TkxNavBarDefaultStyle* TkxNavBarLinkViewInfo::Style() {
  const TkxNavBarObjectStates S = GetState();
  Integer AIndex = dsItem;
  if (S.Contains(sDisabled))
    AIndex = dsItemDisabled;
  else if (S.Contains(sPressed))
    AIndex = dsItemPressed;
  else if (S.Contains(sHotTracked))
    AIndex = dsItemHotTracked;
  else if (S.Contains(sSelected))
    AIndex = dsItemPressed;
  return NavBarDefaultStyle(FNavBar, AIndex);
}

// The result is the shared working font, filled anew by each call. A custom style counts here once
// it assigns a font, whatever else it leaves open.
TFont* TkxNavBarLinkViewInfo::Font() {
  TkxNavBarStyleItem* AItem = StyleItem();
  if (AItem && AItem->Style()->AssignedValues().Contains(savFont))
    FCaptionFont->Assign(AItem->Style()->Font());
  else
    FCaptionFont->Assign(Style()->Font());
  return FCaptionFont;
}

void TkxNavBarLinkViewInfo::CalculateBounds(Integer X, Integer Y) {
  // The item chooses the calculator, so a separator gets its thin row and a normal item its image
  // and caption without a test here.
  FItem->GetCalculatorClass().CalculateBounds(X, Y, this);
}

TRect TkxNavBarLinkViewInfo::SeparatorRect() {
  // A thin line in the middle of the row: in a caption 3 high it starts at (3 - 1) / 2 = 1 and is
  // 1 high. With small images the left edge needs no indent, because the separator layout already
  // starts the caption beside the image column.
  TRect R = FCaptionRect;
  const Integer AIndent = Scaled(8);
  R.Right -= AIndent;
  if (UseLargeImages()) R.Left += AIndent;
  const Integer H = Scaled(1);
  R.Top += (R.Height() - H) / 2;
  R.Bottom = R.Top + H;
  return R;
}

bool TkxNavBarLinkViewInfo::IsImageVisible() {
  // The image must lie wholly between the row's sides. In a bar too narrow for it, it is left out
  // instead of being cut.
  return FImageVisible && FImageRect.Left > FRect.Left && FImageRect.Right < FRect.Right;
}

// ---------------------------------------------------------------------------------------------------
// Link layout

const TkxNavBarItemCalculator& TkxNavBarItemCalculator::Instance() {
  // The calculators keep no state and write their results into the view info they are given, so
  // one object serves all links.
  static const TkxNavBarItemCalculator AInstance;
  return AInstance;
}

void TkxNavBarItemCalculator::CalculateBounds(Integer X, Integer Y,
                                              TkxNavBarChildCaptionViewInfo* AInfo) const {
  TkxNavBarViewInfo* AViewInfo = AInfo->ViewInfo();
  TkxNavBarGroupViewInfo* AGroupInfo = AInfo->GroupViewInfo();
  const Integer AImageWidth = AInfo->GetImageWidth();
  const Integer AImageHeight = AInfo->GetImageHeight();
  const TRect E = AViewInfo->GetLinksImageEdges();
  // An icon has no caption, and its rectangle is just the image with its edges around it. The
  // group reads the right side of that rectangle to place the next icon or to start a new row.
  if (AGroupInfo->IsViewAsIconView()) {
    AInfo->FImageRect = gxRectBounds(X + E.Left, Y + E.Top, AImageWidth, AImageHeight);
    AInfo->FCaptionRect = TRect();
    AInfo->FRect = TRect(X, Y, AInfo->FImageRect.Right + E.Right, AInfo->FImageRect.Bottom + E.Bottom);
  } else {
    // The left margin X is repeated at the right, and the scroll bar is taken off if the group has
    // one. This is what makes a second layout necessary when the bar appears or goes.
    const Integer ARight = AViewInfo->ClientWidth() - X -
                           (AGroupInfo->HasScrollBar() ? AViewInfo->GetActiveGroupScrollBarWidth() : 0);
    // Rows move in by one step for each level: at level 2 with an offset of 10 they start 20
    // pixels further right, while the right edge stays the same.
    const Integer AX = X + AViewInfo->GetChildItemOffset() * AGroupInfo->Level();
    if (AGroupInfo->IsLinksUseSmallImages()) {
      Integer ACaptionX;
      // An image width of 0 means that there is no image column, and the caption then starts at
      // the view's caption offset.
      if (AImageWidth != 0) {
        AInfo->FImageRect = gxRectBounds(AX + E.Left, Y, AImageWidth, AImageHeight);
        ACaptionX = AInfo->FImageRect.Right + E.Right;
      } else {
        AInfo->FImageRect = TRect();
        ACaptionX = AX + AViewInfo->GetItemCaptionOffsets().Left;
      }
      CalculateCaptionRect(AInfo, ACaptionX, Y, ARight - 1, AInfo->FCaptionRect);
      // The higher of the two parts sets the row height, and both are then centred in it. An image
      // of 16 and a caption of 17 with a separator of 6 give 23: the image moves down (23 - 16) /
      // 2 = 3 and the caption 11 - 8 = 3. The offsets are applied last because the height is not
      // known before the caption is measured.
      const Integer H = std::max(AInfo->FCaptionRect.Height(), AInfo->FImageRect.Height()) +
                        AViewInfo->GetLinksSmallSeparatorWidth();
      AInfo->FRect = TRect(AX, Y, ARight, Y + H);
      AInfo->FImageRect = gxRectOffset(AInfo->FImageRect, 0, (H - AInfo->FImageRect.Height()) / 2);
      AInfo->FCaptionRect = gxRectOffset(AInfo->FCaptionRect, 0, H / 2 - AInfo->FCaptionRect.Height() / 2);
    } else {
      // With large images the parts are stacked: half of the separator, the image, the caption,
      // the other half. The caption is measured from the image's bottom and may wrap to several
      // lines, so the row height follows from the text.
      AInfo->FImageRect =
          gxRectBounds(AX, Y + AViewInfo->GetLinksLargeSeparatorWidth() / 2, AImageWidth, AImageHeight);
      CalculateCaptionRect(AInfo, AX + 1, AInfo->FImageRect.Bottom + E.Bottom, ARight - 1,
                           AInfo->FCaptionRect);
      AInfo->FRect =
          TRect(AX, Y, ARight, AInfo->FCaptionRect.Bottom + AViewInfo->GetLinksLargeSeparatorWidth() / 2);
      // Centring across the row has to wait until the caption has been measured, because its
      // rectangle then has the width of the text. In a row of 0..100 an image 32 wide starts at
      // 34.
      const Integer W = AInfo->FRect.Width();
      AInfo->FImageRect = gxRectOffset(AInfo->FImageRect,
                                       AX + (W - AInfo->FImageRect.Width()) / 2 - AInfo->FImageRect.Left, 0);
      AInfo->FCaptionRect = gxRectOffset(
          AInfo->FCaptionRect, AX + (W - AInfo->FCaptionRect.Width()) / 2 - AInfo->FCaptionRect.Left, 0);
    }
  }
  AInfo->FFocusRect = TRect();
  if (AInfo->IsFocused()) {
    // The focus frame stands 2 pixels off the text at both sides, but it is cut to the row so that
    // it does not run into the group's border.
    TRect R = gxRectInflate(AInfo->FCaptionRect, 2, 0);
    gxRectIntersect(AInfo->FFocusRect, R, AInfo->FRect);
  }
  AInfo->CalcDesignRect(AInfo->FRect);
}

const TkxNavBarSeparatorCalculator& TkxNavBarSeparatorCalculator::Instance() {
  static const TkxNavBarSeparatorCalculator AInstance;
  return AInstance;
}

void TkxNavBarSeparatorCalculator::CalculateBounds(Integer X, Integer Y,
                                                   TkxNavBarChildCaptionViewInfo* AInfo) const {
  TkxNavBarViewInfo* AViewInfo = AInfo->ViewInfo();
  const Integer H = Scaled(3);
  const TRect E = AViewInfo->GetLinksImageEdges();
  // The row takes the client width less the group edges on both sides. It does not move in with
  // the group's level and does not ask for the scroll bar's width.
  AInfo->FRect = TRect(X, Y, X + AViewInfo->ClientWidth() - 2 * AViewInfo->GetGroupEdges().X, Y + H);
  // No image is drawn for a separator. The rectangle keeps the image column free, so that with
  // small images the line begins where the captions of the links begin.
  AInfo->FImageRect = gxRectBounds(E.Left + AInfo->FRect.Left, AInfo->FRect.Top, AInfo->GetImageWidth(), H);
  AInfo->FCaptionRect = AInfo->FRect;
  if (AInfo->GroupViewInfo()->IsLinksUseSmallImages())
    AInfo->FCaptionRect.Left = AInfo->FImageRect.Right + E.Right;
  AInfo->FFocusRect = TRect();
  AInfo->CalcDesignRect(AInfo->FRect);
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarViewInfo

void TkxNavBarViewInfo::Create(TkxNavBarPainter* APainter) {
  Inherited::Create();
  FPainter = APainter;
  FNavBar = APainter->NavBar();
  FHeaderFont = New<TFont>();
  // Called last, when the painter and the nav bar are set, so a view's override can use them.
  // Destroy releases the colours first, while the rest of the object is still there.
  CreateColors();
}

void TkxNavBarViewInfo::Destroy() {
  ReleaseColors();
  FreeAndNil(FHeaderFont);
  ClearGroups();
  Inherited::Destroy();
}

TRect TkxNavBarViewInfo::GetGroupCaptionContentOffset() {
  return TRect(0, Scaled(3), 0, Scaled(3));
}

Integer TkxNavBarViewInfo::GetGroupCaptionHeightAddon() {
  const TRect R = GetGroupCaptionContentOffset();
  return R.Top + R.Bottom;
}

Integer TkxNavBarViewInfo::GetGroupCaptionTextIndent() {
  return Scaled(4);
}

TRect TkxNavBarViewInfo::GetGroupCaptionImageOffsets() {
  return TRect(GetGroupCaptionImageIndent(), 0, GetGroupCaptionImageIndent(), 0);
}

TSize TkxNavBarViewInfo::GetGroupCaptionSignSize() {
  return TSize{Scaled(16), Scaled(16)};
}

// This and the small metrics that follow are pixel sizes before scaling. They are scaled at each
// call and not stored, so a layout after a change of resolution picks up the new sizes.
Integer TkxNavBarViewInfo::GetGroupCaptionSeparatorWidth() {
  return Scaled(8);
}
Integer TkxNavBarViewInfo::GetLinksLargeSeparatorWidth() {
  return Scaled(6);
}
Integer TkxNavBarViewInfo::GetLinksSmallSeparatorWidth() {
  return Scaled(6);
}
Integer TkxNavBarViewInfo::GetLinksIconViewSeparatorWidth() {
  return Scaled(4);
}
Integer TkxNavBarViewInfo::GetDragArrowHeight() {
  return Scaled(8);
}
Integer TkxNavBarViewInfo::GetDragArrowWidth() {
  return Scaled(6);
}
Integer TkxNavBarViewInfo::GetHeaderHeightAddon() {
  return Scaled(8);
}
Integer TkxNavBarViewInfo::GetScrollButtonVerticalEdge() {
  return Scaled(6);
}
Integer TkxNavBarViewInfo::GetScrollButtonHorizontalEdge() {
  return Scaled(6);
}
Integer TkxNavBarViewInfo::GetScrollButtonVerticalSize() {
  return Scaled(16);
}
Integer TkxNavBarViewInfo::GetScrollButtonHorizontalSize() {
  return Scaled(16);
}

// Icon view and child groups exclude each other: the icon layout walks the links alone and would
// leave a child group without a place.
bool TkxNavBarViewInfo::CanHasGroupViewAsIconView() {
  return !FNavBar->OptionsBehavior()->Common()->AllowChildGroups();
}

// A top group shows its items while it is the active one. A child group needs to be expanded
// itself, and so do its parents up to the top, where the active group decides; an expanded group
// inside a closed one therefore shows nothing.
bool TkxNavBarViewInfo::CanHasVisibleItemsInGroup(TkxNavBarGroup* AGroup) {
  if (!AGroup->Parent()) return FNavBar->ActiveGroup() == AGroup;
  return AGroup->Expanded() && CanHasVisibleItemsInGroup(AGroup->Parent());
}

bool TkxNavBarViewInfo::IsIconView(TkxNavBarGroup* AGroup) {
  return CanHasGroupViewAsIconView() && AGroup->ShowAsIconView();
}

// Every hosted control of the nav bar: placed by its group's layout, or hidden when the group has none.
void TkxNavBarViewInfo::AdjustControlsBounds() {
  TkxNavBarGroups* AGroups = FNavBar->Groups();
  for (Integer I = 0; I < AGroups->Count(); ++I) {
    TkxNavBarGroup* AGroup = AGroups->Items(I);
    TkxNavBarGroupControl* AControl = AGroup->Control();
    // Only controls that sit on the nav bar itself are placed. One that has been given another
    // parent is left to that parent.
    if (!AControl || AControl->Parent() != FNavBar) continue;
    // A group inside a closed one has no view info, yet its control may still be on the screen
    // from before. That control is hidden and given the nav bar's own area, moved to start at 0,
    // 0.
    if (TkxNavBarGroupViewInfo* AInfo = GetGroupViewInfoByGroup(AGroup))
      AInfo->AdjustControlBounds();
    else
      AControl->AdjustControl(gxRectOffset(FNavBar->BoundsRect(), -FNavBar->Left(), -FNavBar->Top()), false);
  }
}

TRect TkxNavBarViewInfo::GetTopScrollButtonRect() {
  // The state is disabled when there is no active group, so past this line the active group's view
  // info is there to be read. An empty rectangle also keeps the button from being drawn or hit.
  if (TopScrollButtonState().Contains(sDisabled)) return TRect();
  TRect R = ActiveGroupViewInfo()->ItemsRect();
  R.Left = R.Right - GetScrollButtonHorizontalSize();
  R.Bottom = R.Top + GetScrollButtonVerticalSize();
  // For an items area of 0..200 by 20..300, with a size of 16 and edges of 6, the button lies at
  // 178..194 by 26..42.
  return gxRectOffset(R, -GetScrollButtonHorizontalEdge(), GetScrollButtonVerticalEdge());
}

TRect TkxNavBarViewInfo::GetBottomScrollButtonRect() {
  if (BottomScrollButtonState().Contains(sDisabled)) return TRect();
  const TRect AItems = ActiveGroupViewInfo()->ItemsRect();
  TRect R = AItems;
  R.Left = R.Right - GetScrollButtonHorizontalSize();
  R.Bottom = R.Top + GetScrollButtonVerticalSize();
  // Built at the top and then moved down by the height of the items less one button. In an items
  // area of 20..300 it goes from 14..30 to 278..294, which leaves 6 pixels below it.
  R = gxRectOffset(R, -GetScrollButtonHorizontalEdge(), -GetScrollButtonVerticalEdge());
  return gxRectOffset(R, 0, AItems.Height() - GetScrollButtonVerticalSize());
}

void TkxNavBarViewInfo::DoCreateGroupsInfo() {
  // Without captions there is nothing to open another group with, so the active group alone gets a
  // view info. With captions, hidden top groups are left out, which shifts the indexes of the
  // groups after them.
  if (FNavBar->OptionsView()->Common()->ShowGroupCaptions()) {
    for (Integer I = 0; I < FNavBar->RootGroupCount(); ++I)
      if (TkxNavBarGroup* AGroup = FNavBar->RootGroups(I); AGroup->Visible())
        AddGroup(FPainter->CreateGroupViewInfo(this, AGroup, true, true));
  } else if (TkxNavBarGroup* AActive = FNavBar->ActiveGroup())
    AddGroup(FPainter->CreateGroupViewInfo(this, AActive, true, true));
}

void TkxNavBarViewInfo::DoCalculateBounds(Integer& X, Integer& Y) {
  // X and Y pass from group to group: each leaves Y where the next one begins.
  for (TkxNavBarGroupViewInfo* AInfo : FGroups)
    AInfo->CalculateBounds(X, Y);
}

// A click means different things by level: a top group becomes active or stops being so, while a
// child group opens or closes if it may. The change to a child group is reported to the designer,
// since it alters a stored property.
void TkxNavBarViewInfo::DoGroupActiveToggle(TkxNavBarGroup* AGroup) {
  if (!AGroup->Parent()) {
    if (IsGroupActive(AGroup))
      DoGroupDeactivate(AGroup);
    else
      DoGroupActivate(AGroup);
  } else if (AGroup->Expandable()) {
    AGroup->SetExpanded(!AGroup->Expanded());
    FNavBar->DesignerModified();
  }
}

Integer TkxNavBarViewInfo::GetActiveGroupScrollBarWidth() {
  return FNavBar->ActiveGroupScrollBar()->Width();
}

void TkxNavBarViewInfo::CalculateScrollButtonsBounds() {
  // Cleared first, so that no old rectangle remains when there is no active group, or when child
  // groups are allowed and the scroll bar does the scrolling.
  FTopScrollButtonRect = TRect();
  FBottomScrollButtonRect = TRect();
  if (ActiveGroupViewInfo() && !FNavBar->OptionsBehavior()->Common()->AllowChildGroups()) {
    FTopScrollButtonRect = GetTopScrollButtonRect();
    FBottomScrollButtonRect = GetBottomScrollButtonRect();
  }
}

void TkxNavBarViewInfo::ClearRects() {
  FTopScrollButtonRect = TRect();
  FBottomScrollButtonRect = TRect();
  FHintRect = TRect();
}

TkxNavBarDefaultStyle* TkxNavBarViewInfo::DefaultStyle(Integer AIndex) {
  return NavBarDefaultStyle(FNavBar, AIndex);
}

// Works like StyleOf for groups, but for the styles of the nav bar as a whole. The slot number is
// a position in the custom styles, as the lines below show: 0 goes with the background, 1 with the
// hint, 2 and 3 with the drop targets for groups and links.
TkxNavBarBaseStyle* TkxNavBarViewInfo::NavBarStyleOf(Integer ACustomSlot, Integer ADefaultIndex,
                                                     TkxBarStyleAssignedValue AValue) {
  TkxNavBarStyleItem* AItem = FNavBar->OptionsStyle()->CustomStyles()->Styles(ACustomSlot);
  if (AItem && AItem->Style()->AssignedValues().Contains(AValue)) return AItem->Style();
  return DefaultStyle(ADefaultIndex);
}

#define KX_NAVBAR_STYLE_VALUE(Type, Name, Slot, Default, Value, Getter)                                      \
  Type TkxNavBarViewInfo::Name() {                                                                           \
    return NavBarStyleOf(Slot, Default, Value)->Getter();                                                    \
  }

KX_NAVBAR_STYLE_VALUE(TPicture*, BgImage, 0, dsBackground, savImage, Image)
KX_NAVBAR_STYLE_VALUE(TColor, BgBackColor, 0, dsBackground, savBackColor, BackColor)
KX_NAVBAR_STYLE_VALUE(TColor, BgBackColor2, 0, dsBackground, savBackColor2, BackColor2)
KX_NAVBAR_STYLE_VALUE(Byte, BgAlphaBlend, 0, dsBackground, savAlphaBlending, AlphaBlending)
KX_NAVBAR_STYLE_VALUE(Byte, BgAlphaBlend2, 0, dsBackground, savAlphaBlending2, AlphaBlending2)
KX_NAVBAR_STYLE_VALUE(TkxBarStyleGradientMode, BgGradientMode, 0, dsBackground, savGradientMode, GradientMode)
KX_NAVBAR_STYLE_VALUE(TPicture*, HintImage, 1, dsHint, savImage, Image)
KX_NAVBAR_STYLE_VALUE(TColor, HintBackColor, 1, dsHint, savBackColor, BackColor)
KX_NAVBAR_STYLE_VALUE(TColor, HintBackColor2, 1, dsHint, savBackColor2, BackColor2)
KX_NAVBAR_STYLE_VALUE(Byte, HintAlphaBlend, 1, dsHint, savAlphaBlending, AlphaBlending)
KX_NAVBAR_STYLE_VALUE(Byte, HintAlphaBlend2, 1, dsHint, savAlphaBlending2, AlphaBlending2)
KX_NAVBAR_STYLE_VALUE(TkxBarStyleGradientMode, HintGradientMode, 1, dsHint, savGradientMode, GradientMode)
KX_NAVBAR_STYLE_VALUE(TFont*, HintFont, 1, dsHint, savFont, Font)
KX_NAVBAR_STYLE_VALUE(TColor, DragDropItemTargetBackColor, 3, dsDropTargetLink, savBackColor, BackColor)
KX_NAVBAR_STYLE_VALUE(TColor, DragDropGroupTargetBackColor, 2, dsDropTargetGroup, savBackColor, BackColor)
KX_NAVBAR_STYLE_VALUE(TColor, DragDropGroupTargetBackColor2, 2, dsDropTargetGroup, savBackColor2, BackColor2)
KX_NAVBAR_STYLE_VALUE(Byte, DragDropGroupTargetAlphaBlend, 2, dsDropTargetGroup, savAlphaBlending,
                      AlphaBlending)
KX_NAVBAR_STYLE_VALUE(Byte, DragDropGroupTargetAlphaBlend2, 2, dsDropTargetGroup, savAlphaBlending2,
                      AlphaBlending2)
KX_NAVBAR_STYLE_VALUE(TkxBarStyleGradientMode, DragDropGroupTargetGradient, 2, dsDropTargetGroup,
                      savGradientMode, GradientMode)
#undef KX_NAVBAR_STYLE_VALUE

namespace {

// The style a scroll button takes: pressed, else hot under the mouse, else at rest.
TkxNavBarBaseStyle* ScrollButtonStyle(TkxNavBarViewInfo* AViewInfo, TkxCustomNavBar* ANavBar, bool APressed,
                                      const TRect& R) {
  TkxNavBarCustomStyles* C = ANavBar->OptionsStyle()->CustomStyles();
  TkxNavBarDefaultStyles* D = ANavBar->OptionsStyle()->DefaultStyles();
  TkxNavBarStyleItem* AItem;
  TkxNavBarDefaultStyle* ADefault;
  if (APressed) {
    AItem = C->ButtonPressed();
    ADefault = D->DefaultStyles(dsButtonPressed);
  } else if (R.Contains(ANavBar->TargetPoint())) {
    AItem = C->ButtonHotTracked();
    ADefault = D->DefaultStyles(dsButtonHotTracked);
  } else {
    AItem = C->Button();
    ADefault = D->DefaultStyles(dsButton);
  }
  (void)AViewInfo;
  // A style item stands for the whole button once it assigns a back colour.
  if (AItem && AItem->Style()->AssignedValues().Contains(savBackColor)) return AItem->Style();
  return ADefault;
}

} // namespace

TkxNavBarBaseStyle* TkxNavBarViewInfo::TopScrollButtonStyle() {
  return ScrollButtonStyle(this, FNavBar, FNavBar->ScrollButtonUpIsDown(), FTopScrollButtonRect);
}

TkxNavBarBaseStyle* TkxNavBarViewInfo::BottomScrollButtonStyle() {
  return ScrollButtonStyle(this, FNavBar, FNavBar->ScrollButtonDownIsDown(), FBottomScrollButtonRect);
}

void TkxNavBarViewInfo::AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clAppWorkSpace);
  AStyle->SetBackColor2(clAppWorkSpace);
}

void TkxNavBarViewInfo::AssignDefaultButtonStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clBtnFace);
  AStyle->SetBackColor2(clBtnFace);
}

void TkxNavBarViewInfo::AssignDefaultButtonPressedStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  // Copies the plain button as it stands at this moment, so that default must be filled first. The
  // same holds for the other defaults here that begin from another style.
  AStyle->Assign(DefaultStyle(dsButton));
}

void TkxNavBarViewInfo::AssignDefaultButtonHotTrackedStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsButton));
}

void TkxNavBarViewInfo::AssignDefaultGroupControlStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  // No colour means that the control area takes over the group's background; IsDefaultControlStyle
  // tests for it.
  AStyle->SetBackColor(clNone);
  AStyle->SetBackColor2(clNone);
}

void TkxNavBarViewInfo::AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clAppWorkSpace);
  AStyle->SetBackColor2(clAppWorkSpace);
}

void TkxNavBarViewInfo::AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clBtnFace);
  AStyle->SetBackColor2(clBtnFace);
  AStyle->Font()->SetColor(clBtnText);
  AStyle->SetHAlignment(haCenter);
}

void TkxNavBarViewInfo::AssignDefaultGroupHeaderActiveStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  // The header defaults form a chain: the plain header is copied to the active one, and that one
  // to its hot and pressed forms. A view that changes an earlier link passes the change on,
  // provided the styles are filled in that order.
  AStyle->Assign(DefaultStyle(dsGroupHeader));
}

void TkxNavBarViewInfo::AssignDefaultGroupHeaderActiveHotTrackedStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsGroupHeaderActive));
}

void TkxNavBarViewInfo::AssignDefaultGroupHeaderActivePressedStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsGroupHeaderActive));
}

void TkxNavBarViewInfo::AssignDefaultGroupHeaderHotTrackedStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsGroupHeader));
}

void TkxNavBarViewInfo::AssignDefaultGroupHeaderPressedStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsGroupHeader));
}

void TkxNavBarViewInfo::AssignDefaultHintStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clInfoBk);
  AStyle->SetBackColor2(clInfoBk);
  AStyle->Font()->SetColor(clInfoText);
  AStyle->SetHAlignment(haCenter);
}

void TkxNavBarViewInfo::AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Font()->SetColor(clBtnHighlight);
  AStyle->SetHAlignment(haCenter);
}

void TkxNavBarViewInfo::AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsItem));
  // Must follow the copy, which brings the item's own text colour with it.
  AStyle->Font()->SetColor(clBtnText);
}

void TkxNavBarViewInfo::AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsItem));
}

void TkxNavBarViewInfo::AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsItem));
}

void TkxNavBarViewInfo::AssignDefaultDropTargetGroupStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clHighlight);
  AStyle->SetBackColor2(clHighlight);
  // A low alpha lets the group show through the highlight while something is dragged over it.
  AStyle->SetAlphaBlending(60);
  AStyle->SetAlphaBlending2(60);
}

void TkxNavBarViewInfo::AssignDefaultDropTargetLinkStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clBlack);
}

void TkxNavBarViewInfo::AssignDefaultNavigationPaneHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
}

void TkxNavBarViewInfo::AssignDefaultChildGroupCaptionStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  // Child captions look like links by default, and their hot and pressed forms follow the matching
  // link styles, so the link styles must be filled before these.
  AStyle->Assign(DefaultStyle(dsItem));
}

void TkxNavBarViewInfo::AssignDefaultChildGroupCaptionHotTrackedStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsItemHotTracked));
}

void TkxNavBarViewInfo::AssignDefaultChildGroupCaptionPressedStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsItemPressed));
}

void TkxNavBarViewInfo::AssignDefaultStyle(Integer AIndex, TkxNavBarBaseStyle* AStyle) {
  using TProc = void (TkxNavBarViewInfo::*)(TkxNavBarBaseStyle*);
  // The position in the table is the style index, so the order has to match the ds constants, and
  // a new style needs its entry at the same place. The entries are pointers to members, and a call
  // through one still reaches a view's override. The order also puts a style after the one it
  // copies, so filling by rising index works.
  static const TProc kProcs[kxNavBarDefaultStyleCount] = {
      &TkxNavBarViewInfo::AssignDefaultBackgroundStyle,
      &TkxNavBarViewInfo::AssignDefaultButtonStyle,
      &TkxNavBarViewInfo::AssignDefaultButtonPressedStyle,
      &TkxNavBarViewInfo::AssignDefaultButtonHotTrackedStyle,
      &TkxNavBarViewInfo::AssignDefaultGroupBackgroundStyle,
      &TkxNavBarViewInfo::AssignDefaultGroupControlStyle,
      &TkxNavBarViewInfo::AssignDefaultGroupHeaderStyle,
      &TkxNavBarViewInfo::AssignDefaultGroupHeaderActiveStyle,
      &TkxNavBarViewInfo::AssignDefaultGroupHeaderActiveHotTrackedStyle,
      &TkxNavBarViewInfo::AssignDefaultGroupHeaderActivePressedStyle,
      &TkxNavBarViewInfo::AssignDefaultGroupHeaderHotTrackedStyle,
      &TkxNavBarViewInfo::AssignDefaultGroupHeaderPressedStyle,
      &TkxNavBarViewInfo::AssignDefaultHintStyle,
      &TkxNavBarViewInfo::AssignDefaultItemStyle,
      &TkxNavBarViewInfo::AssignDefaultItemDisabledStyle,
      &TkxNavBarViewInfo::AssignDefaultItemHotTrackedStyle,
      &TkxNavBarViewInfo::AssignDefaultItemPressedStyle,
      &TkxNavBarViewInfo::AssignDefaultDropTargetGroupStyle,
      &TkxNavBarViewInfo::AssignDefaultDropTargetLinkStyle,
      &TkxNavBarViewInfo::AssignDefaultNavigationPaneHeaderStyle,
      &TkxNavBarViewInfo::AssignDefaultChildGroupCaptionStyle,
      &TkxNavBarViewInfo::AssignDefaultChildGroupCaptionHotTrackedStyle,
      &TkxNavBarViewInfo::AssignDefaultChildGroupCaptionPressedStyle};
  // An index outside the table leaves the style untouched.
  if (AIndex >= 0 && AIndex < kxNavBarDefaultStyleCount) (this->*kProcs[AIndex])(AStyle);
}

TkxNavBarGroupViewInfo* TkxNavBarViewInfo::GetGroupViewInfoAtCaptionPos(const TPoint& P) {
  TkxNavBarGroupViewInfo* AInfo = GetGroupViewInfoAtPos(P);
  return AInfo && AInfo->CaptionRect().Contains(P) ? AInfo : nullptr;
}

// What is not the caption counts as items here, including borders and free space below the last
// link. A drop on that free space still finds its group this way.
TkxNavBarGroupViewInfo* TkxNavBarViewInfo::GetGroupViewInfoAtItemsPos(const TPoint& P) {
  TkxNavBarGroupViewInfo* AInfo = GetGroupViewInfoAtPos(P);
  return AInfo && !AInfo->CaptionRect().Contains(P) ? AInfo : nullptr;
}

TkxNavBarLinkViewInfo* TkxNavBarViewInfo::GetLinkViewInfoAtPos(const TPoint& P) {
  TkxNavBarGroupViewInfo* AGroup = GetGroupViewInfoAtItemsPos(P);
  // Links that are scrolled up keep rectangles beyond the items area, so the point must lie in
  // that area as well. Otherwise a link hidden by scrolling could be hit.
  if (!AGroup || !AGroup->ItemsRect().Contains(P)) return nullptr;
  for (Integer I = 0; I < AGroup->ItemCount(); ++I)
    if (AGroup->Items(I)->Rect().Contains(P)) return AGroup->Items(I);
  return nullptr;
}

TkxNavBarLinkViewInfo* TkxNavBarViewInfo::GetLinkViewInfoAtSelectedPos(const TPoint& P) {
  // The scroll buttons lie over the links, so they are tested first; a click on a button must not
  // select the link below it.
  if (IsPtTopScrollButton(P) || IsPtBottomScrollButton(P)) return nullptr;
  TkxNavBarLinkViewInfo* AInfo = GetLinkViewInfoAtPos(P);
  if (!AInfo || !AInfo->Link()->CanSelect()) return nullptr;
  if (CanSelectLinkByRect()) return AInfo;
  // In a view that does not select by the whole row, just the image and the caption count. The
  // caption is cut where it would overlap the image, below it for large images and to its right
  // for small ones.
  TRect ACaption = AInfo->CaptionRect();
  if (AInfo->UseLargeImages())
    ACaption.Top = std::max(ACaption.Top, AInfo->ImageRect().Bottom);
  else
    ACaption.Left = std::max(ACaption.Left, AInfo->ImageRect().Right);
  return AInfo->ImageRect().Contains(P) || ACaption.Contains(P) ? AInfo : nullptr;
}

TkxNavBarItemLink* TkxNavBarViewInfo::GetLinkAtPos(const TPoint& P) {
  TkxNavBarLinkViewInfo* AInfo = GetLinkViewInfoAtPos(P);
  // A link that has lost its group or its item is treated as if it were not there.
  return AInfo && AInfo->Link()->Group() && AInfo->Item() ? AInfo->Link() : nullptr;
}

// Gives the index at which a dropped link would be inserted, or -1 where nothing can be dropped.
// ALinkAfter is the link that would follow the dropped one and ALinkBefore the one that would come
// before it; either is null at an end of the list.
Integer TkxNavBarViewInfo::GetViewInfoAtDragPosition(const TPoint& P, TkxNavBarGroupViewInfo*& AGroupInfo,
                                                     TkxNavBarLinkViewInfo*& ALinkAfter,
                                                     TkxNavBarLinkViewInfo*& ALinkBefore) {
  AGroupInfo = nullptr;
  ALinkAfter = nullptr;
  ALinkBefore = nullptr;
  AGroupInfo = GetGroupViewInfoAtItemsPos(P);
  if (AGroupInfo) {
    if (AGroupInfo->IsViewAsIconView())
      return GetViewInfoAtDragPositionWhenIconView(P, AGroupInfo, ALinkAfter, ALinkBefore);
    const Integer N = AGroupInfo->ItemCount();
    TkxNavBarLinkViewInfo* ALink = nullptr;
    Integer AIndex = -1;
    for (Integer I = 0; I < N && !ALink; ++I)
      if (AGroupInfo->Items(I)->Rect().Contains(P)) {
        ALink = AGroupInfo->Items(I);
        AIndex = I;
      }
    if (ALink) {
      // The middle of the row decides on which side to insert. For a row of 40..60, a point at 45
      // inserts before the link and one at 50 after it.
      if (P.Y < (ALink->Rect().Top + ALink->Rect().Bottom) / 2) {
        ALinkAfter = ALink;
        if (AIndex > 0) ALinkBefore = AGroupInfo->Items(AIndex - 1);
      } else {
        ALinkBefore = ALink;
        if (AIndex + 1 < N) ALinkAfter = AGroupInfo->Items(AIndex + 1);
      }
    } else if (N > 0) {
      // No row was hit: above the first row means the start of the group, and everything else its
      // end.
      if (P.Y < AGroupInfo->Items(0)->Rect().Top)
        ALinkAfter = AGroupInfo->Items(0);
      else
        ALinkBefore = AGroupInfo->Items(N - 1);
    }
    // The answer is an index among the group's links and not among the view infos, because links
    // with hidden items have no view info. At the end the link count is used, so the new link goes
    // behind hidden ones too.
    if (ALinkAfter && ALinkBefore) return ALinkAfter->Link()->Index();
    if (ALinkBefore) return AGroupInfo->Group()->LinkCount();
    if (ALinkAfter) return ALinkAfter->Link()->Index();
    return 0;
  }
  // A drop on a caption inserts at the start of that group. This also works for a closed group,
  // which has no view infos for its links and so leaves ALinkAfter null.
  AGroupInfo = GetGroupViewInfoAtCaptionPos(P);
  if (!AGroupInfo) return -1;
  if (AGroupInfo->ItemCount() > 0) ALinkAfter = AGroupInfo->Items(0);
  return 0;
}

Integer TkxNavBarViewInfo::GetViewInfoAtDragPositionWhenIconView(const TPoint& P,
                                                                 TkxNavBarGroupViewInfo*& AGroupInfo,
                                                                 TkxNavBarLinkViewInfo*& ALinkAfter,
                                                                 TkxNavBarLinkViewInfo*& ALinkBefore) {
  ALinkAfter = nullptr;
  ALinkBefore = nullptr;
  AGroupInfo = GetGroupViewInfoAtItemsPos(P);
  if (!AGroupInfo) return -1;
  const Integer N = AGroupInfo->ItemCount();
  // Gives null beyond either end, so the neighbours of the first and last icon need no tests of
  // their own.
  auto At = [&](Integer I) { return I >= 0 && I < N ? AGroupInfo->Items(I) : nullptr; };
  Integer AIndex = -1;
  for (Integer I = 0; I < N && AIndex < 0; ++I)
    if (AGroupInfo->Items(I)->Rect().Contains(P)) AIndex = I;
  if (AIndex >= 0) {
    const TRect& R = At(AIndex)->Rect();
    // Icons run from left to right, so the half is taken across and not down.
    if (P.X < R.Left + (R.Right - R.Left) / 2) {
      ALinkAfter = At(AIndex);
      ALinkBefore = At(AIndex - 1);
    } else {
      ALinkBefore = At(AIndex);
      ALinkAfter = At(AIndex + 1);
    }
  } else if (N > 0) {
    if (P.Y < At(0)->Rect().Top)
      ALinkAfter = At(0);
    else if (P.Y > At(N - 1)->Rect().Bottom)
      ALinkBefore = At(N - 1);
    else {
      // The point is beside the icons of a row. The first icon in that row that ends right of the
      // point is the one to insert before, and -1 then marks the case as settled. If there is
      // none, the point is past the row's end: with icons at 0..40 and 40..80 and a point at 95,
      // the place is behind the second icon and before the first of the next row.
      Integer ALastOfRow = -1;
      for (Integer I = 0; I < N; ++I) {
        const TRect& R = At(I)->Rect();
        if (P.Y < R.Top || P.Y >= R.Bottom) continue;
        ALastOfRow = I;
        if (R.Right > P.X) {
          ALinkAfter = At(I);
          ALinkBefore = At(I - 1);
          ALastOfRow = -1;
          break;
        }
      }
      if (ALastOfRow >= 0) {
        ALinkBefore = At(ALastOfRow);
        ALinkAfter = At(ALastOfRow + 1);
      }
    }
  }
  if (ALinkAfter && ALinkBefore) return ALinkAfter->Link()->Index();
  if (ALinkBefore) return AGroupInfo->Group()->LinkCount();
  if (ALinkAfter) return ALinkAfter->Link()->Index();
  return 0;
}

TkxNavBarGroupViewInfo* TkxNavBarViewInfo::FindGroupWithAccel(WideChar AKey) {
  // The first match wins, from the top group down. Links are found in the open group alone, since
  // closed groups have no children here.
  for (TkxNavBarGroupViewInfo* AInfo : FGroups)
    if (TkxNavBarGroupViewInfo* AResult = AInfo->FindGroupWithAccel(AKey)) return AResult;
  return nullptr;
}

TkxNavBarLinkViewInfo* TkxNavBarViewInfo::FindLinkWithAccel(WideChar AKey) {
  for (TkxNavBarGroupViewInfo* AInfo : FGroups)
    if (TkxNavBarLinkViewInfo* AResult = AInfo->FindLinkWithAccel(AKey)) return AResult;
  return nullptr;
}

// One full layout pass, and its order matters. The groups get their natural places first,
// CorrectBounds then adjusts them, and the hosted controls come last because they are real windows
// that should be moved straight to their final place.
void TkxNavBarViewInfo::CalculateBounds() {
  ClearRects();
  const TPoint E = GetGroupEdges();
  Integer X = E.X, Y = E.Y;
  DoCalculateBounds(X, Y);
  CorrectBounds();
  AdjustControlsBounds();
}

void TkxNavBarViewInfo::CreateGroupsInfo() {
  // Frees the whole old tree, so a pointer to a view info must not be kept across this call.
  ClearGroups();
  DoCreateGroupsInfo();
}

void TkxNavBarViewInfo::ClearGroups() {
  for (TkxNavBarGroupViewInfo* AInfo : std::exchange(FGroups, {}))
    AInfo->Free();
}

// Null when there is no active group and also when that group has no view info, for example
// because it is hidden. Callers have to test for it.
TkxNavBarGroupViewInfo* TkxNavBarViewInfo::ActiveGroupViewInfo() {
  TkxNavBarGroup* AActive = FNavBar->ActiveGroup();
  return AActive ? GetGroupViewInfoByGroup(AActive) : nullptr;
}

TkxNavBarGroupViewInfo* TkxNavBarViewInfo::GetGroupViewInfoByGroup(TkxNavBarGroup* AGroup) {
  for (TkxNavBarGroupViewInfo* AInfo : FGroups)
    if (TkxNavBarGroupViewInfo* AResult = AInfo->GetGroupViewInfoByGroup(AGroup)) return AResult;
  return nullptr;
}

TkxNavBarLinkViewInfo* TkxNavBarViewInfo::GetLinkViewInfoByLink(TkxNavBarItemLink* ALink) {
  for (TkxNavBarGroupViewInfo* AInfo : FGroups)
    if (TkxNavBarLinkViewInfo* AResult = AInfo->GetLinkViewInfoByLink(ALink)) return AResult;
  return nullptr;
}

// Looks at top groups alone and gives -1 for a child group or for null. The caption layout uses
// that to leave child captions at full width.
Integer TkxNavBarViewInfo::IndexOfGroupViewInfo(TkxNavBarGroupViewInfo* AInfo) const {
  auto It = std::find(FGroups.begin(), FGroups.end(), AInfo);
  return It == FGroups.end() ? -1 : static_cast<Integer>(It - FGroups.begin());
}

TkxNavBarGroupViewInfo* TkxNavBarViewInfo::GetGroupViewInfoAtPos(const TPoint& P) {
  // The group's own rectangle is tested here, and the group then looks for a child group under the
  // point.
  for (TkxNavBarGroupViewInfo* AInfo : FGroups)
    if (AInfo->Rect().Contains(P)) return AInfo->GetGroupViewInfoAtPos(P);
  return nullptr;
}

TkxNavBarGroup* TkxNavBarViewInfo::GetGroupAtCaptionPos(const TPoint& P) {
  TkxNavBarGroupViewInfo* AInfo = GetGroupViewInfoAtCaptionPos(P);
  // A group that is being destroyed can still have its view info, so it is held back here before a
  // caller can act on it.
  return AInfo && !AInfo->Group()->ComponentState().Contains(csDestroying) ? AInfo->Group() : nullptr;
}

TkxNavBarItemLink* TkxNavBarViewInfo::GetLinkAtSelectedPos(const TPoint& P) {
  TkxNavBarLinkViewInfo* AInfo = GetLinkViewInfoAtSelectedPos(P);
  return AInfo && AInfo->Link()->Group() && AInfo->Item() ? AInfo->Link() : nullptr;
}

void TkxNavBarViewInfo::CalculateDropInfo(TkxNavBarDropTargetInfo& AInfo) {
  // The calculator lives for this one call, and its result is in AInfo. Finally frees it even if
  // the calculation throws.
  auto* ACalculator = New<TkxNavBarDropInfoCalculator>(NavBar());
  auto Free = Finally([&] { ACalculator->Free(); });
  ACalculator->Calculate(AInfo);
}

bool TkxNavBarViewInfo::IsTopScrollButtonVisible() {
  TkxNavBarGroupViewInfo* AActive = ActiveGroupViewInfo();
  // An empty rectangle means that the view gave the button no place. The second test hides both
  // buttons in a group too low for the pair, so that they do not overlap.
  return !FTopScrollButtonRect.IsEmpty() && AActive && AActive->HasEnoughSpaceForScrollButtons();
}

bool TkxNavBarViewInfo::IsBottomScrollButtonVisible() {
  TkxNavBarGroupViewInfo* AActive = ActiveGroupViewInfo();
  return !FBottomScrollButtonRect.IsEmpty() && AActive && AActive->HasEnoughSpaceForScrollButtons();
}

TkxNavBarObjectStates TkxNavBarViewInfo::TopScrollButtonState() {
  TkxNavBarObjectStates S;
  if (!FNavBar->IsDesigning()) {
    if (FNavBar->ScrollButtonUpIsDown()) S.Include(sPressed);
    if (FTopScrollButtonRect.Contains(FNavBar->TargetPoint())) S.Include(sHotTracked);
  }
  TkxNavBarGroupViewInfo* AActive = ActiveGroupViewInfo();
  // There must be something above: the first link has to lie over the top edge of the items and
  // the top index has to be greater than 0. Right after a layout without scrolling both fail and
  // the button is disabled. Note that the base layout of the button asks for this state, so the
  // links must be placed before the button.
  if (!(AActive && AActive->ItemCount() > 0 && AActive->Items(0)->Rect().Top < AActive->ItemsRect().Top &&
        AActive->Group()->TopVisibleLinkIndex() > 0))
    S.Include(sDisabled);
  return S;
}

TkxNavBarObjectStates TkxNavBarViewInfo::BottomScrollButtonState() {
  TkxNavBarObjectStates S;
  if (!FNavBar->IsDesigning()) {
    if (FNavBar->ScrollButtonDownIsDown()) S.Include(sPressed);
    if (FBottomScrollButtonRect.Contains(FNavBar->TargetPoint())) S.Include(sHotTracked);
  }
  TkxNavBarGroupViewInfo* AActive = ActiveGroupViewInfo();
  // The counterpart for the lower end: the last link has to reach below the group, and the top
  // index must leave at least one more link to scroll to. With 5 links, scrolling stops at index
  // 4.
  if (!(AActive && AActive->ItemCount() > 0 &&
        AActive->Items(AActive->ItemCount() - 1)->Rect().Bottom > AActive->Rect().Bottom &&
        AActive->Group()->TopVisibleLinkIndex() < AActive->Group()->LinkCount() - 1))
    S.Include(sDisabled);
  return S;
}

Integer TkxNavBarViewInfo::HeaderDrawEdgeFlag(TkxBarStyleHAlignment AHorz, TkxBarStyleVAlignment AVert) {
  return HorzFlag(AHorz) | VertFlag(AVert) | DT_SINGLELINE | DT_END_ELLIPSIS;
}

// Without an image list a fixed size is assumed, so the layout has a measure for rows without
// images. The list's size is taken as it is and not scaled here.
Integer TkxNavBarViewInfo::GetLargeImageHeight() {
  TCustomImageList* AList = FNavBar->OptionsImage()->LargeImages();
  return AList ? AList->Height() : 32;
}

Integer TkxNavBarViewInfo::GetLargeImageWidth() {
  TCustomImageList* AList = FNavBar->OptionsImage()->LargeImages();
  return AList ? AList->Width() : 32;
}

Integer TkxNavBarViewInfo::GetSmallImageHeight() {
  TCustomImageList* AList = FNavBar->OptionsImage()->SmallImages();
  return AList ? AList->Height() : 16;
}

Integer TkxNavBarViewInfo::GetSmallImageWidth() {
  TCustomImageList* AList = FNavBar->OptionsImage()->SmallImages();
  // A view may choose its own width for the case without a list. A width of 0 makes the link
  // layout leave out the image column.
  return AList ? AList->Width() : GetDefaultSmallImageWidth();
}

// The control's scroll bar lies inside the client area, at its right.
Integer TkxNavBarViewInfo::ClientWidth() {
  TkxNavBarScrollBar* ABar = FNavBar->ScrollBar();
  return FNavBar->ClientWidth() - (ABar && ABar->Visible() ? ABar->Width() : 0);
}

Integer TkxNavBarViewInfo::ClientHeight() {
  return FNavBar->ClientHeight();
}

Integer TkxNavBarViewInfo::GetSpaceBetweenGroups() {
  const Integer ASpace = FNavBar->OptionsView()->ExplorerBar()->SpaceBetweenGroups();
  // An option of 0 or less leaves the choice to the view.
  return ASpace > 0 ? ASpace : GetGroupSeparatorWidth();
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarPainter

void TkxNavBarPainter::Create(TkxCustomNavBar* ANavBar) {
  Inherited::Create(ANavBar);
  // The inherited Create must come first, because the view info asks its painter for the nav bar
  // in its own Create. Both flags are set at the end, so that the first check builds the tree and
  // lays it out.
  FViewInfo = CreateViewInfo();
  FController = NewOf<TkxNavBarController>(GetControllerClass(), ANavBar);
  FNeedRecreateViewInfo = true;
  FNeedRecalculateViewInfo = true;
}

void TkxNavBarPainter::Destroy() {
  // The controller goes before the view info, in the reverse order of their creation.
  FreeAndNil(FController);
  FreeAndNil(FViewInfo);
  Inherited::Destroy();
}

void TkxNavBarPainter::Assign(TPersistent* Source) {
  // Another painter is accepted but nothing is copied from it; a source of a different class goes
  // to the inherited method.
  if (!dynamic_cast<TkxNavBarPainter*>(Source)) Inherited::Assign(Source);
}

TClass TkxNavBarPainter::GetControllerClass() {
  return TkxNavBarController::StaticClass();
}

TkxNavBarViewInfo* TkxNavBarPainter::CreateViewInfo() {
  // The class is chosen at run time: a view overrides the getters for its classes, and the create
  // methods here make the objects. A returned class must descend from the type named in the call,
  // because the object is used as that type.
  return NewOf<TkxNavBarViewInfo>(GetViewInfoClass(), this);
}

TkxNavBarChildGroupViewInfo*
TkxNavBarPainter::CreateChildGroupViewInfo(TkxNavBarViewInfo* AViewInfo,
                                           TkxNavBarGroupViewInfo* AParentGroupInfo, TkxNavBarGroup* AGroup,
                                           bool ACaptionVisible, bool AItemsVisible) {
  return NewOf<TkxNavBarChildGroupViewInfo>(GetChildGroupViewInfoClass(), AViewInfo, AParentGroupInfo, AGroup,
                                            ACaptionVisible, AItemsVisible);
}

TkxNavBarGroupViewInfo* TkxNavBarPainter::CreateGroupViewInfo(TkxNavBarViewInfo* AViewInfo,
                                                              TkxNavBarGroup* AGroup, bool ACaptionVisible,
                                                              bool AItemsVisible) {
  return NewOf<TkxNavBarGroupViewInfo>(GetGroupViewInfoClass(), AViewInfo, AGroup, ACaptionVisible,
                                       AItemsVisible);
}

TkxNavBarLinkViewInfo* TkxNavBarPainter::CreateLinkViewInfo(TkxNavBarGroupViewInfo* AGroupInfo,
                                                            TkxNavBarItemLink* ALink, bool ACaptionVisible,
                                                            bool AImageVisible) {
  return NewOf<TkxNavBarLinkViewInfo>(GetLinkViewInfoClass(), AGroupInfo, ALink, ACaptionVisible,
                                      AImageVisible);
}

void TkxNavBarPainter::DrawNavBarControl() {
  // The painted bars first: they keep the rest of the painting off their rectangles.
  if (!FCanvas)
    if (TgxControlScrollBarsManager* AManager = NavBar()->ScrollBarsManagerIfMade())
      AManager->Paint(NavBar()->Canvas());
  bool AHandled = false;
  if (const auto& AEvent = NavBar()->OnCustomDraw()->Background)
    AEvent(NavBar(), Canvas(), FViewInfo, AHandled);
  if (!AHandled) DrawBackground();
  // While groups open or close, the bands of the animation stand for the groups.
  if (!FCanvas && NavBar()->AnimationController()->IsActive()) {
    // The groups, scroll buttons and drop marks are left out while an animation runs. Painting on
    // a canvas given from outside skips this branch and draws the groups themselves.
    NavBar()->AnimationController()->DrawImages(Canvas());
    return;
  }
  // Groups outside the area to be painted are skipped. The lambda just makes the RECT that
  // RectVisible needs inside the condition.
  for (Integer I = 0; I < FViewInfo->GroupCount(); ++I)
    if (TkxNavBarGroupViewInfo* AInfo = FViewInfo->Groups(I); [&] {
          const RECT R = AInfo->Rect();
          return RectVisible(Canvas()->Handle(), &R);
        }())
      DrawGroup(AInfo);
  // Drawn after the groups because they lie on top of them; the drop marks come last so that
  // nothing hides them.
  DrawScrollButtons();
  DrawDropTargetGroupSelection();
  DrawDropTargetLinkSelection();
}

void TkxNavBarPainter::DrawChildGroupCaption(TkxNavBarChildGroupViewInfo* AInfo) {
  // The selection fills the background, so it has to come before the button, the text and the
  // image.
  DrawChildGroupSelection(AInfo);
  if (!AInfo->ExpandButtonRect().IsEmpty()) DrawChildGroupExpandButton(AInfo);
  DrawGroupCaptionText(AInfo);
  DrawGroupCaptionImage(AInfo);
}

void TkxNavBarPainter::DrawChildGroupExpandButton(TkxNavBarChildGroupViewInfo* AInfo) {
  // A small square with a minus, and a plus while collapsed, in the caption's font colour.
  const TRect R = AInfo->ExpandButtonRect();
  const TColor AColor = AInfo->CaptionFontColor();
  FrameRectByColor(Canvas()->Handle(), R, AColor);
  // In a square of 0..9 the middle is 4: the minus fills 2..7 in row 4, and the upright of the
  // plus fills 2..7 in column 4, which leaves a free pixel inside the frame.
  const Integer AMidY = R.Top + R.Height() / 2, AMidX = R.Left + R.Width() / 2;
  FillRectByColor(Canvas()->Handle(), TRect(R.Left + 2, AMidY, R.Right - 2, AMidY + 1), AColor);
  if (!AInfo->GetState().Contains(sExpanded))
    FillRectByColor(Canvas()->Handle(), TRect(AMidX, R.Top + 2, AMidX + 1, R.Bottom - 2), AColor);
}

void TkxNavBarPainter::DrawGroup(TkxNavBarGroupViewInfo* AInfo) {
  // The items come first and the caption after them. The items drawing calls this method again for
  // child groups, so a branch is painted from the outside in.
  DrawItemsRect(AInfo);
  bool AHandled = false;
  if (const auto& AEvent = NavBar()->OnCustomDraw()->GroupCaption; AEvent && AInfo->IsCaptionVisible())
    AEvent(NavBar(), Canvas(), AInfo, AHandled);
  if (AInfo->IsCaptionVisible() && !AHandled) {
    if (auto* AChild = dynamic_cast<TkxNavBarChildGroupViewInfo*>(AInfo))
      DrawChildGroupCaption(AChild);
    else
      DrawGroupCaption(AInfo);
  }
  // Drawn even when a handler has painted the caption itself, so custom drawing does not lose the
  // focus and design marks.
  DrawGroupFocusRect(AInfo);
  DrawGroupDesignRect(AInfo);
}

void TkxNavBarPainter::DrawGroupCaption(TkxNavBarGroupViewInfo* AInfo) {
  DrawGroupCaptionButton(AInfo);
  DrawGroupCaptionText(AInfo);
  if (AInfo->IsCaptionImageVisible()) DrawGroupCaptionImage(AInfo);
  if (AInfo->IsCaptionSignVisible()) DrawGroupCaptionSign(AInfo);
}

void TkxNavBarPainter::DrawGroupCaptionText(TkxNavBarGroupViewInfo* AInfo) {
  TCanvas* ACanvas = Canvas();
  ACanvas->Font()->Assign(AInfo->CaptionFont());
  // Set after Assign, which would overwrite the colour with the font's own.
  ACanvas->Font()->SetColor(AInfo->CaptionFontColor());
  TRect R = AInfo->CaptionTextRect();
  gxDrawText(ACanvas, AInfo->Group()->Caption(), R, static_cast<UINT>(AInfo->GetDrawEdgeFlag()));
}

void TkxNavBarPainter::DrawGroupDesignRect(TkxNavBarGroupViewInfo* AInfo) {
  if (!AInfo->DesignRect().IsEmpty())
    FrameRectByColor(Canvas()->Handle(), AInfo->DesignRect(),
                     NavBar()->DesignerIsSelected(AInfo->Group()) ? clHighlight : clBtnShadow);
}

void TkxNavBarPainter::DrawGroupItems(TkxNavBarGroupViewInfo* AInfo) {
  const HDC DC = Canvas()->Handle();
  // Links that are partly scrolled out would otherwise paint over the caption or the next group.
  // Each nested group narrows the clip region further, and restoring the saved state gives the
  // outer group its region back, also after an exception.
  const Integer ASaved = SaveDC(DC);
  auto Restore = Finally([&] { RestoreDC(DC, ASaved); });
  const TRect R = AInfo->ItemsRect();
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  const bool AChildGroups = NavBar()->OptionsBehavior()->Common()->AllowChildGroups();
  for (Integer I = 0; I < AInfo->InfoCount(); ++I) {
    TkxNavBarCustomItemViewInfo* AChild = AInfo->Infos(I);
    if (auto* ALink = dynamic_cast<TkxNavBarLinkViewInfo*>(AChild)) {
      // Without child groups the list moves by whole links, so one that starts above the area is
      // not drawn. With child groups the bar scrolls by pixels, and a link that is partly visible
      // has to be drawn.
      if ((ALink->Rect().Top >= R.Top && ALink->Rect().Top <= R.Bottom) ||
          (AChildGroups && gxRectIntersect(ALink->Rect(), R)))
        ALink->Item()->Draw(this, ALink);
    } else if (auto* AGroup = dynamic_cast<TkxNavBarGroupViewInfo*>(AChild))
      DrawGroup(AGroup);
  }
}

void TkxNavBarPainter::DrawGroupFocusRect(TkxNavBarGroupViewInfo* AInfo) {
  DrawSolidFocusRect(AInfo->FocusRect(), AInfo->CaptionFontColor());
}

void TkxNavBarPainter::DrawItem(TkxNavBarLinkViewInfo* AInfo) {
  bool AHandled = false;
  if (const auto& AEvent = NavBar()->OnCustomDraw()->Link) AEvent(NavBar(), Canvas(), AInfo, AHandled);
  if (!AHandled) {
    DrawItemSelection(AInfo);
    // The image must exist in the list and also fit into the row; the layout keeps its place even
    // when it is not drawn.
    if (IsImageAssigned(AInfo->GetImageList(), AInfo->ImageIndex()) && AInfo->IsImageVisible())
      DrawItemImage(AInfo);
    DrawItemCaption(AInfo);
  }
  DrawItemFocusRect(AInfo);
  DrawItemDesignRect(AInfo);
}

void TkxNavBarPainter::DrawItemCaption(TkxNavBarLinkViewInfo* AInfo) {
  TCanvas* ACanvas = Canvas();
  ACanvas->Font()->Assign(AInfo->Font());
  ACanvas->Font()->SetColor(AInfo->FontColor());
  TRect R = AInfo->CaptionRect();
  // The ellipsis is added for painting alone. Measuring works without it, so it gets the full
  // width the text would need.
  gxDrawText(ACanvas, AInfo->Caption(), R, static_cast<UINT>(AInfo->GetDrawEdgeFlag()) | DT_END_ELLIPSIS);
}

void TkxNavBarPainter::DrawItemDesignRect(TkxNavBarLinkViewInfo* AInfo) {
  if (!AInfo->DesignRect().IsEmpty())
    FrameRectByColor(Canvas()->Handle(), AInfo->DesignRect(),
                     NavBar()->DesignerIsSelected(AInfo->Item()) ? clHighlight : clBtnShadow);
}

void TkxNavBarPainter::DrawItemFocusRect(TkxNavBarLinkViewInfo* AInfo) {
  DrawSolidFocusRect(AInfo->FocusRect(), AInfo->FontColor());
}

void TkxNavBarPainter::DrawItemsRect(TkxNavBarGroupViewInfo* AInfo) {
  TkxNavBarCustomDrawEvents* AEvents = NavBar()->OnCustomDraw();
  bool AHandled = false;
  // The background event is raised for top groups only, whereas the foreground event below is
  // raised for child groups too.
  if (AInfo->Level() == 0 && AEvents->GroupClientBackground)
    AEvents->GroupClientBackground(NavBar(), Canvas(), AInfo, AHandled);
  if (!AHandled) {
    DrawGroupBackground(AInfo);
    if (!gxRectIsNull(AInfo->GetBorderOffsets())) DrawGroupBorder(AInfo);
  }
  // A hosted control fills this area itself, so no links are drawn and the foreground event is not
  // raised.
  if (AInfo->GetControl()) return;
  // Reset, so that a handler that painted the background does not suppress the links as well.
  AHandled = false;
  if (AEvents->GroupClientForeground) AEvents->GroupClientForeground(NavBar(), Canvas(), AInfo, AHandled);
  if (!AHandled) DrawGroupItems(AInfo);
}

void TkxNavBarPainter::DrawSeparator(TkxNavBarLinkViewInfo* AInfo) {
  FillRectByColor(Canvas()->Handle(), AInfo->SeparatorRect(), AInfo->SeparatorColor());
}

void TkxNavBarPainter::DrawScrollButtons() {
  TkxNavBarCustomDrawEvents* AEvents = NavBar()->OnCustomDraw();
  bool AHandled = false;
  if (FViewInfo->IsTopScrollButtonVisible()) {
    if (AEvents->TopScrollButton) AEvents->TopScrollButton(NavBar(), Canvas(), FViewInfo, AHandled);
    if (!AHandled) DrawTopScrollButton();
  }
  // The answer for the upper button must not carry over to the lower one.
  AHandled = false;
  if (FViewInfo->IsBottomScrollButtonVisible()) {
    if (AEvents->BottomScrollButton) AEvents->BottomScrollButton(NavBar(), Canvas(), FViewInfo, AHandled);
    if (!AHandled) DrawBottomScrollButton();
  }
}

void TkxNavBarPainter::DrawHintWindow(TCanvas* ACanvas, const TRect& ARect) {
  // A hot group goes before a hot link. A view can replace the link part by overriding
  // DrawLinkHintWindow.
  if (NavBar()->HotTrackedGroup())
    DrawGroupHintWindow(ACanvas, ARect);
  else if (NavBar()->HotTrackedLink())
    DrawLinkHintWindow(ACanvas, ARect);
  else
    DoDrawHint(ACanvas, ARect);
}

void TkxNavBarPainter::DrawGroupHintWindow(TCanvas* ACanvas, const TRect& ARect) {
  bool AHandled = false;
  // The handler gets a copy of the rectangle, so a change it makes there does not reach the
  // default drawing.
  TRect R = ARect;
  if (const auto& AEvent = NavBar()->OnCustomDraw()->GroupHint)
    AEvent(NavBar(), ACanvas, NavBar()->HotTrackedGroup(), FViewInfo->HintText(), R, AHandled);
  if (!AHandled) DoDrawHint(ACanvas, ARect);
}

void TkxNavBarPainter::DrawLinkHintWindow(TCanvas* ACanvas, const TRect& ARect) {
  bool AHandled = false;
  TRect R = ARect;
  if (const auto& AEvent = NavBar()->OnCustomDraw()->LinkHint)
    AEvent(NavBar(), ACanvas, NavBar()->HotTrackedLink(), FViewInfo->HintText(), R, AHandled);
  if (!AHandled) DoDrawHint(ACanvas, ARect);
}

// Marks the work and does none, so that many changes in a row cost one rebuild. A change of
// another kind sets no flag and needs no new layout.
void TkxNavBarPainter::InvalidateViewInfo(TkxNavBarChangeType AType) {
  if (AType == doRecreate)
    FNeedRecreateViewInfo = true;
  else if (AType == doRecalc)
    FNeedRecalculateViewInfo = true;
}

void TkxNavBarPainter::CheckViewInfo() {
  RecreateViewInfo();
  RecalculateViewInfo();
}

void TkxNavBarPainter::RecreateViewInfo() {
  if (!FNeedRecreateViewInfo) return;
  FViewInfo->CreateInfo();
  FNeedRecreateViewInfo = false;
  // A new tree has empty rectangles, so rebuilding it asks for a layout too. This is why
  // CheckViewInfo rebuilds first and lays out second.
  FNeedRecalculateViewInfo = true;
}

void TkxNavBarPainter::RecalculateViewInfo() {
  if (!FNeedRecalculateViewInfo) return;
  // Cleared before the layout starts. A change reported during the layout sets the flag again and
  // is handled by the next check; clearing it afterwards would lose that change.
  FNeedRecalculateViewInfo = false;
  FViewInfo->CalculateBounds();
  NavBar()->CheckFocusedAccessibleObject();
}

void TkxNavBarPainter::CheckDrawParamChanges() {
  TkxCustomNavBar* ANavBar = NavBar();
  // Nothing is done inside an update, or before the control has its window. The flags stay set, so
  // the work is made up for at a later call.
  if (ANavBar->UpdateLock() != 0 || !ANavBar->HandleAllocated()) return;
  ANavBar->BeginUpdate();
  {
    // The lock keeps this method from being entered again by changes the layout itself makes, such
    // as showing the scroll bar. The inner block ends the lock before the collapse state is
    // checked.
    auto Unlock = Finally([&] { ANavBar->CancelUpdate(); });
    CheckViewInfo();
  }
  ANavBar->CheckCollapseState();
}

TgxControlScrollBarHelper* TkxNavBarPainter::CreategxScrollBarHelper(IgxScrollBarOwner* AOwner) {
  return NewOf<TgxControlScrollBarHelper>(GetgxScrollBarHelperClass(), AOwner);
}

TClass TkxNavBarPainter::GetgxScrollBarHelperClass() {
  return TgxControlScrollBarHelper::StaticClass();
}

void TkxNavBarPainter::Paint() {
  // During an update the tree may not match the nav bar, so nothing is painted from it.
  if (NavBar()->UpdateLock() == 0) DrawNavBarControl();
}

void TkxNavBarPainter::InvalidateScrollButtons() {
  TkxCustomNavBar* ANavBar = NavBar();
  if (!ANavBar->HandleAllocated()) return;
  if (FViewInfo->IsTopScrollButtonVisible()) {
    const RECT R = FViewInfo->TopScrollButtonRect();
    // Just the two button rectangles are repainted and not the whole bar, which is enough when a
    // button changes its look.
    InvalidateRect(ANavBar->Handle(), &R, TRUE);
  }
  if (FViewInfo->IsBottomScrollButtonVisible()) {
    const RECT R = FViewInfo->BottomScrollButtonRect();
    InvalidateRect(ANavBar->Handle(), &R, TRUE);
  }
}

TCanvas* TkxNavBarPainter::Canvas() {
  // Drawing code should ask for the canvas here, so that the same methods can paint on another
  // canvas while FCanvas is set.
  return FCanvas ? FCanvas : NavBar()->Canvas()->Canvas();
}

void TkxNavBarPainter::DrawSolidFocusRect(const TRect& R, TColor AColor) {
  if (R.IsEmpty()) return;
  const HDC DC = Canvas()->Handle();
  // ColorToRGB is needed because style colours may be system colours such as clBtnText, which
  // CreateSolidBrush does not accept as they are. The brush is a GDI object and has to be deleted
  // on every way out.
  const HBRUSH ABrush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(AColor)));
  auto Delete = Finally([&] { DeleteObject(ABrush); });
  // One pixel wherever x + y is odd along the four edges: the dots of all edges form one checkerboard.
  auto Dot = [&](Integer X, Integer Y) {
    if ((X + Y) % 2 != 0) {
      const RECT P{X, Y, X + 1, Y + 1};
      FillRect(DC, &P, ABrush);
    }
  };
  // The right and bottom edges lie outside the rectangle, so the last pixel is one less. The
  // corners are visited twice, which does no harm because the dots are painted solid and not
  // inverted.
  for (Integer X = R.Left; X < R.Right; ++X) {
    Dot(X, R.Top);
    Dot(X, R.Bottom - 1);
  }
  for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
    Dot(R.Left, Y);
    Dot(R.Right - 1, Y);
  }
}
