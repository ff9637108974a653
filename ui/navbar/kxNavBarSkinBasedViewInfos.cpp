// The layouts of the skin-based navigation pane and explorer bar: metrics and default colours taken from
// the skin's elements, each falling back to the parent view's value without the element.
#include <algorithm>

#include "ui/foundation/gxGraphics.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarSkinBasedPainters.h"

namespace {

// The element's text colour, else AColor.
TColor TextColorOr(TkxSkinElement* AElement, TColor AColor) {
  // An element that sets no text colour of its own reports clDefault, so it counts the same as a
  // nil element and AColor wins. Callers pass the inherited colour as AColor.
  return AElement && AElement->TextColor() != clDefault ? AElement->TextColor() : AColor;
}

// Leaves the font untouched for a nil element or a clDefault colour. Callers must therefore run
// the inherited assignment first: what it put into the style is what remains when the skin has
// nothing to say.
void SetFontColorFrom(TkxSkinElement* AElement, TkxNavBarBaseStyle* AStyle) {
  if (AElement && AElement->TextColor() != clDefault) AStyle->Font()->SetColor(AElement->TextColor());
}

// Takes a nil helper as well, which is what kxNavBarSkinHelper gives for a painter that is not
// skin-based, so callers can pass its result straight in.
bool HasSkin(TkxNavBarSkinBasedPainterHelper* AHelper) {
  return AHelper && AHelper->IsSkinAvailable();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Navigation pane

bool TkxNavBarSkinBasedNavPaneViewInfo::IsSkinAvailable() {
  return HasSkin(GetSkinHelper());
}

Integer TkxNavBarSkinBasedNavPaneViewInfo::GetDragDropItemTargetHeight() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  TkxSkinElement* E = H ? H->NavBarDragDropItemTarget() : nullptr;
  return E ? E->Size().cy : 0;
}

TClass TkxNavBarSkinBasedNavPaneViewInfo::GetOverflowPanelViewInfoClass() {
  return TkxNavBarSkinBasedOverflowPanelViewInfo::StaticClass();
}

// The parent fills the complete style and the skin then replaces the font colour alone. Reversing
// the two steps would let the parent overwrite the skin's colour.
void TkxNavBarSkinBasedNavPaneViewInfo::AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultItemStyle(AStyle);
  if (TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper()) SetFontColorFrom(H->NavPaneItem(false), AStyle);
}

// A hot item takes its colour from the same unselected element as a normal one; the selected
// element is used for the pressed style.
void TkxNavBarSkinBasedNavPaneViewInfo::AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultItemHotTrackedStyle(AStyle);
  if (TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper()) SetFontColorFrom(H->NavPaneItem(false), AStyle);
}

void TkxNavBarSkinBasedNavPaneViewInfo::AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultItemPressedStyle(AStyle);
  if (TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper()) SetFontColorFrom(H->NavPaneItem(true), AStyle);
}

void TkxNavBarSkinBasedNavPaneViewInfo::AssignDefaultNavigationPaneHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultNavigationPaneHeaderStyle(AStyle);
  // A size of 0 names none: the header keeps the view's own, which follows the screen's resolution (a
  // font of height 0 would not).
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  TkxSkinIntegerProperty* ASize = H ? H->NavPaneCaptionFontSize() : nullptr;
  if (ASize && ASize->Value() > 0) AStyle->Font()->SetSize(ASize->Value());
}

TColor TkxNavBarSkinBasedNavPaneViewInfo::BorderColor() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  TkxSkinElement* E = H ? H->NavBarBackground() : nullptr;
  // The left border stands for all four sides, since the view asks for a single colour. An element
  // may have no borders at all, or a border whose colour is clNone or clDefault; both cases end at
  // the parent's colour.
  if (E && E->Borders()) {
    const TColor AColor = E->Borders()->Left()->Color();
    if (AColor != clNone && AColor != clDefault) return AColor;
  }
  return Inherited::BorderColor();
}

TColor TkxNavBarSkinBasedNavPaneViewInfo::CollapseBarFontColor() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  return TextColorOr(H ? H->NavPaneItemPanel() : nullptr, Inherited::CollapseBarFontColor());
}

TColor TkxNavBarSkinBasedNavPaneViewInfo::HeaderFontColor() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  return TextColorOr(H ? H->NavPaneHeader() : nullptr, Inherited::HeaderFontColor());
}

Integer TkxNavBarSkinBasedNavPaneViewInfo::GetHeaderHeight() {
  const Integer AHeight = Inherited::GetHeaderHeight();
  // A height of 0 from the parent is final, so a skin cannot give room to a header the parent
  // leaves out. Otherwise the skin can only raise the height: with a parent height of 24, a skin
  // value of 30 gives 30 and a value of 18 still gives 24.
  if (AHeight == 0) return 0;
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  TkxSkinIntegerProperty* ASkinHeight = H ? H->NavPaneCaptionHeight() : nullptr;
  return ASkinHeight ? std::max(ASkinHeight->Value(), AHeight) : AHeight;
}

Integer TkxNavBarSkinBasedNavPaneViewInfo::GetSplitterHeight() {
  const Integer AHeight = Inherited::GetSplitterHeight();
  // A parent height of 0 stays 0 with a skin too; any other height is replaced by the scaled 8,
  // whatever the parent's value was.
  return AHeight != 0 && IsSkinAvailable() ? gxGetValueCurrentDPI(8) : AHeight;
}

TPoint TkxNavBarSkinBasedNavPaneViewInfo::GetGroupEdges() {
  return IsSkinAvailable() ? TPoint{0, 0} : Inherited::GetGroupEdges();
}

Integer TkxNavBarSkinBasedNavPaneViewInfo::GetGroupHeaderTextIndent() {
  return IsSkinAvailable() ? 8 : Inherited::GetGroupHeaderTextIndent();
}

// With a skin the groups keep clear of the pane's side borders, and the last caption button reaches one
// pixel over the part below it when nothing else closes the pane there.
TRect TkxNavBarSkinBasedNavPaneViewInfo::GetGroupBorderOffsets() {
  // The skin's share is added to the parent's offsets, not put in their place. With parent offsets
  // of 0, a border width of 1 and an overlap of 1, left, right and bottom each become 1 and the
  // top stays 0.
  TRect R = Inherited::GetGroupBorderOffsets();
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  if (!HasSkin(H)) return R;
  R.Left += BorderWidth();
  R.Right += BorderWidth();
  // A bottom border or a visible splitter is enough to close the pane, so the overlap is added
  // only when both are absent.
  if (H->NavPaneDoesGroupCaptionButtonRequireOffset() && !IsBottomBorderNeeded() && !IsSplitterVisible())
    R.Bottom += GetGroupOverlapValue();
  return R;
}

TColor TkxNavBarSkinBasedNavPaneGroupViewInfo::CaptionFontColor() {
  TkxNavBarSkinBasedPainterHelper* H = kxNavBarSkinHelper(Painter());
  if (!H) return Inherited::CaptionFontColor();
  TkxSkinElement* E = H->NavPaneGroupButtonCaption(GetState().Contains(sActive));
  // Colours are sought in three steps: the element of the group's state, then the inactive
  // element, then the parent's colour. An active caption whose element names no colour thus
  // matches the inactive captions. For an inactive group this merely repeats the first lookup.
  if (!E || E->TextColor() == clDefault) E = H->NavPaneGroupButtonCaption(false);
  return TextColorOr(E, Inherited::CaptionFontColor());
}

TRect TkxNavBarSkinBasedNavPaneLinkViewInfo::SelectionRect() {
  if (!HasSkin(kxNavBarSkinHelper(Painter()))) return Inherited::SelectionRect();
  // The test above is for a skin as a whole, not for an item element, so the narrower rectangle
  // applies even when the skin lacks that element. A link from 10 to 110 is selected from 12 to
  // 108.
  return TRect(Rect().Left + 2, Rect().Top, Rect().Right - 2, Rect().Bottom);
}

TRect TkxNavBarSkinBasedNavPaneChildGroupViewInfo::SelectionRect() {
  if (!HasSkin(kxNavBarSkinHelper(Painter()))) return Inherited::SelectionRect();
  return TRect(CaptionRect().Left + 2, CaptionRect().Top, CaptionRect().Right - 2, CaptionRect().Bottom);
}

TRect TkxNavBarSkinBasedOverflowPanelViewInfo::GetClientOffset() {
  TkxNavBarSkinBasedPainterHelper* H = kxNavBarSkinHelper(Painter());
  TkxSkinElement* E = H ? H->NavPaneOverflowPanel() : nullptr;
  // An element can exist without content offsets, hence the second test. When present they replace
  // all four of the parent's offsets.
  return E && E->ContentOffset() ? E->ContentOffset()->Rect() : Inherited::GetClientOffset();
}

Integer TkxNavBarSkinBasedOverflowPanelViewInfo::GetSignWidth() {
  TkxNavBarSkinBasedPainterHelper* H = kxNavBarSkinHelper(Painter());
  TkxSkinElement* E = H ? H->NavPaneOverflowPanelSign() : nullptr;
  return E ? gxGetValueCurrentDPI(E->Size().cx) : Inherited::GetSignWidth();
}

TRect TkxNavBarSkinBasedPopupControlViewInfo::GetBorderOffsets() {
  TkxNavBarSkinBasedPainterHelper* H = kxNavBarSkinHelper(Painter());
  TkxSkinElement* E = H ? H->NavPanePopupControl() : nullptr;
  return E && E->ContentOffset() ? E->ContentOffset()->Rect() : Inherited::GetBorderOffsets();
}

// ---------------------------------------------------------------------------------------------------
// Explorer bar

Integer TkxNavBarSkinBasedExplorerBarViewInfo::GetDragDropItemTargetHeight() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  TkxSkinElement* E = H ? H->NavBarDragDropItemTarget() : nullptr;
  return E ? E->Size().cy : 0;
}

void TkxNavBarSkinBasedExplorerBarViewInfo::AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultItemStyle(AStyle);
  // Only the normal item style is adapted here; this class leaves the hot and pressed styles to
  // its parent.
  if (TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper()) SetFontColorFrom(H->NavBarItem(), AStyle);
}

TRect TkxNavBarSkinBasedExplorerBarViewInfo::GetGroupBorderOffsets() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  TkxSkinElement* E = H ? H->NavBarGroupClient() : nullptr;
  // The nil test has to come before GetSkinElementOffsets, which answers a null rectangle for nil
  // and would so wipe out the parent's offsets.
  if (!E) return Inherited::GetGroupBorderOffsets();
  TRect R;
  GetSkinElementOffsets(E, R);
  return R;
}

TSize TkxNavBarSkinBasedExplorerBarViewInfo::GetGroupCaptionSignSize() {
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  // The expanded sign's element sets the size for both states, so the room kept for the sign does
  // not change when a group is opened or closed.
  TkxSkinElement* E = H ? H->NavBarGroupSigns(true) : nullptr;
  if (!E) return Inherited::GetGroupCaptionSignSize();
  const TSize S = E->Size();
  return TSize{gxGetValueCurrentDPI(S.cx), gxGetValueCurrentDPI(S.cy)};
}

TColor TkxNavBarSkinBasedExplorerBarGroupViewInfo::CaptionFontColor() {
  TkxNavBarSkinBasedPainterHelper* H = kxNavBarSkinHelper(Painter());
  return TextColorOr(H ? H->NavBarGroupButtonCaption() : nullptr, Inherited::CaptionFontColor());
}

void TkxNavBarSkinBasedExplorerBarGroupViewInfo::CalculateBounds(Integer& X, Integer& Y) {
  // Must run first, as it lays out the image and text rectangles that are shifted below. X and Y
  // keep the values it leaves, so the shift does not move whatever is placed after this group.
  Inherited::CalculateBounds(X, Y);
  TkxNavBarSkinBasedPainterHelper* H = kxNavBarSkinHelper(Painter());
  TkxSkinElement* E = H ? H->NavBarGroupButtonCaption() : nullptr;
  if (!E || !E->ContentOffset() || !IsCaptionVisible() || FImageRect.IsEmpty()) return;
  const Integer AOffset = E->ContentOffset()->Left();
  FImageRect = gxRectOffset(FImageRect, AOffset, 0);
  // Only the left edge of the text moves, so the text gets narrower and does not run past its old
  // right end. With an offset of 4, an image at 10 to 26 goes to 14 to 30, and text at 30 to 120
  // becomes 34 to 120.
  FCaptionTextRect.Left += AOffset;
}

TRect TkxNavBarSkinBasedExplorerBarLinkViewInfo::SelectionRect() {
  if (HasSkin(kxNavBarSkinHelper(Painter()))) return Inherited::SelectionRect();
  // Names the base link class on purpose to pass over the direct parent; Inherited here would give
  // the parent's selection rectangle, which is the one meant for a skin.
  return TkxNavBarLinkViewInfo::SelectionRect();
}

TColor TkxNavBarSkinBasedExplorerBarLinkViewInfo::SeparatorColor() {
  if (HasSkin(kxNavBarSkinHelper(Painter()))) return Inherited::SeparatorColor();
  return GroupViewInfo()->BorderColor();
}
