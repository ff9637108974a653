/*
 * Lays out and paints a navigation bar in which one open group shares the height with a column of
 * group captions. The layout half first fits the open group and the groups after it to the client
 * height, then clips hosted controls to what shows, and brings links or child groups into view by
 * moving a scroll position and calculating the bounds anew. The painting half consists of shared
 * painter objects that turn a base colour and a state set into frame shades, buttons and scroll
 * arrows. The element painters at the end hand those objects out, and the registration pair makes
 * the two views known by their identifiers.
 */
#include "ui/navbar/kxNavBarBaseViews.h"

#include <algorithm>

#include "platform/gdi/WinGDI.h"
#include "ui/foundation/gxContainerRoutines.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarViews.h"

// ---------------------------------------------------------------------------------------------------
// TkxNavBarBaseViewInfo

void TkxNavBarBaseViewInfo::CorrectBounds() {
  TkxNavBarGroupViewInfo* AActive = ActiveGroupViewInfo();
  if (FGroups.empty() || !AActive) return;
  // The height left below the last group; negative when the groups reach past the client area, so
  // the same value can grow or shrink the open group.
  Integer AFree = ClientHeight() - FGroups.back()->Rect().Bottom;
  const Integer AMinHeight = GetActiveGroupMinHeight();
  // The minimum wins over fitting. With a client height of 400, a last group ending at 460, items
  // from 50 to 130 and a minimum of 40, AFree starts at -60; 130 - 60 = 70 lies below 50 + 40 =
  // 90, so AFree becomes -40 and the last group ends at 420, past the client area.
  if (AActive->ItemsRect().Bottom + AFree < AActive->ItemsRect().Top + AMinHeight)
    AFree = AActive->ItemsRect().Top + AMinHeight - AActive->ItemsRect().Bottom;
  AActive->CorrectActiveGroupBounds(0, AFree);
  // Groups before the active one stay put; those after it shift by the amount its bottom edge
  // moved.
  for (Integer I = IndexOfGroupViewInfo(AActive) + 1; I < GroupCount(); ++I)
    Groups(I)->CorrectBounds(0, AFree);
  // Comes last because the group rectangles are final only now.
  CalculateScrollButtonsBounds();
}

void TkxNavBarBaseViewInfo::Destroy() {
  // A null region lifts the clipping that CheckControlWindowRegion set. The HandleAllocated test
  // leaves out controls without a window, which have no region to lift.
  if (!FNavBar->IsDestroying())
    for (Integer I = 0; I < FNavBar->ControlCount(); ++I)
      if (auto* AControl = dynamic_cast<TkxNavBarGroupControl*>(FNavBar->Controls(I));
          AControl && AControl->HandleAllocated())
        SetWindowRgn(AControl->Handle(), nullptr, FALSE);
  Inherited::Destroy();
}

void TkxNavBarBaseViewInfo::CheckControlWindowRegion(TkxNavBarGroupViewInfo* AGroupInfo) {
  TkxNavBarGroupViewInfo* AActive = ActiveGroupViewInfo();
  TkxNavBarGroupControl* AControl = AGroupInfo->GetControl();
  if (!AActive || !AControl || !AControl->HandleAllocated()) return;
  const TRect AVisible = gxRectContent(AActive->ItemsRect(), GetGroupBorderOffsets());
  const TRect AControlRect = AGroupInfo->GetControlRect();
  TRect R;
  gxRectIntersect(R, AControlRect, AVisible);
  // Wholly visible: a null region shows the entire window and also removes a clip left from an
  // earlier scroll position.
  if (gxRectIsEqual(R, AControlRect)) {
    SetWindowRegion(AControl->Handle(), nullptr, true);
    return;
  }
  // A window region is measured from the window's own top left corner, not from the nav bar's. A
  // control at (10, 80)-(110, 180) in a visible area starting at y = 100 leaves (10, 100)-(110,
  // 180), which becomes (0, 20)-(100, 100): its top 20 rows are cut off.
  R = gxRectOffset(R, -AControlRect.Left, -AControlRect.Top);
  SetWindowRegion(AControl->Handle(), CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom), true);
}

Integer TkxNavBarBaseViewInfo::GetActiveGroupMinHeight() {
  TkxNavBarGroupViewInfo* AActive = ActiveGroupViewInfo();
  if (!AActive) return 0;
  // A non-zero minimum set on the group's control replaces the computed one entirely, even when it
  // is smaller than the scroll buttons need.
  if (TkxNavBarGroupControl* AControl = AActive->Group()->Control(); AControl && AControl->MinHeight() != 0)
    return AControl->MinHeight();
  // Two buttons with an edge above, between and below them: sizes of 16 and 5 give 2 * 16 + 3 * 5
  // = 47.
  Integer AResult = 2 * GetScrollButtonVerticalSize() + 3 * GetScrollButtonVerticalEdge();
  const Integer ATop = AActive->Group()->TopVisibleLinkIndex();
  // An index outside the laid out links, as in an empty group, leaves just the button height.
  if (ATop >= 0 && ATop < AActive->ItemCount())
    AResult = std::max(AResult, AActive->Items(ATop)->Rect().Height() + GetGroupCaptionSeparatorWidth());
  return AResult;
}

bool TkxNavBarBaseViewInfo::IsGroupActive(TkxNavBarGroup* AGroup) {
  return FNavBar->ActiveGroup() == AGroup;
}

void TkxNavBarBaseViewInfo::DoGroupActivate(TkxNavBarGroup* AGroup) {
  // Activating the group that is already active must not mark the design as modified.
  if (FNavBar->ActiveGroupIndex() == AGroup->Index()) return;
  FNavBar->SetActiveGroup(AGroup);
  FNavBar->DesignerModified();
}

void TkxNavBarBaseViewInfo::MakeGroupVisible(TkxNavBarGroup* AGroup) {
  TkxNavBarGroup* ARoot = AGroup;
  while (ARoot->Parent())
    ARoot = ARoot->Parent();
  // Read before SetActiveGroup, which can change the answer. The scrolling below is done only for
  // a root group that was open beforehand.
  const bool AOpen = FNavBar->ActiveGroup() == ARoot;
  FNavBar->SetActiveGroup(AGroup);
  // A child group's caption in the open group scrolls into view.
  if (AOpen && AGroup->Parent() && FNavBar->ActiveGroupScrollBar()->Visible())
    if (TkxNavBarGroupViewInfo* AInfo = GetGroupViewInfoByGroup(AGroup); AInfo && AInfo->HasScrollBar())
      ScrollActiveGroupToShow(AInfo->CaptionRect(), false);
}

// D is how far the contents have to move up. With items showing from 100 to 300, a rectangle from
// 320 to 350 gives D = 50 and one from 60 to 90 gives D = -40. A rectangle taller than the area
// cannot fit, so its top is aligned instead.
void TkxNavBarBaseViewInfo::ScrollActiveGroupToShow(const TRect& R, bool ATop) {
  TkxNavBarGroupViewInfo* AActive = ActiveGroupViewInfo();
  if (!AActive) return;
  const TRect AItems = AActive->ItemsRect();
  Integer D = 0;
  if (ATop || R.Top < AItems.Top || R.Height() > AItems.Height())
    D = R.Top - AItems.Top;
  else if (R.Bottom > AItems.Bottom)
    D = R.Bottom - AItems.Bottom;
  if (D == 0) return;
  TkxNavBarGroupScrollBar* AScrollBar = FNavBar->ActiveGroupScrollBar();
  AScrollBar->SetPosition(AScrollBar->Position() + D);
  // The rectangles have to follow the new bar position before the repaint, which asks for no
  // layout of its own.
  CalculateBounds();
  FNavBar->InvalidateAll(doRedraw);
}

// Works in one of two ways, depending on the group's view info: by the position of the open
// group's scroll bar, or by choosing which link is the first visible one. A link without a group,
// or without a view info after the layout, is left alone.
void TkxNavBarBaseViewInfo::MakeLinkVisible(TkxNavBarItemLink* ALink, bool ATop) {
  TkxNavBarGroup* AGroup = ALink->Group();
  if (!AGroup) return;
  TkxNavBarGroup* ARoot = AGroup;
  while (ARoot->Parent())
    ARoot = ARoot->Parent();
  // The lookups below need view infos that reflect the newly opened root group, so they are
  // created and laid out here at once.
  if (FNavBar->ActiveGroup() != ARoot) {
    FNavBar->SetActiveGroup(ARoot);
    CreateInfo();
    CalculateBounds();
  }
  TkxNavBarGroupViewInfo* AGroupInfo = GetGroupViewInfoByGroup(AGroup);
  TkxNavBarLinkViewInfo* ALinkInfo = AGroupInfo ? AGroupInfo->GetLinkViewInfoByLink(ALink) : nullptr;
  if (!ALinkInfo) return;
  // Child groups scroll by the open group's bar.
  if (AGroupInfo->HasScrollBar()) {
    ScrollActiveGroupToShow(ALinkInfo->Rect(), ATop);
    return;
  }
  const TRect AItems = AGroupInfo->ItemsRect();
  // A link at or above the top edge, or too tall for the area, becomes the first visible link
  // itself.
  if (ATop || ALinkInfo->Rect().Top <= AItems.Top || ALinkInfo->Rect().Height() > AItems.Height())
    AGroup->SetTopVisibleLinkIndex(AGroupInfo->IndexOfLinkViewInfo(ALinkInfo));
  else
    while (ALinkInfo->Rect().Bottom > AGroupInfo->ItemsRect().Bottom &&
           AGroup->TopVisibleLinkIndex() < AGroup->LinkCount() - 1) {
      // Drops one link at a time from the top until the wanted one fits. With links 30 high, an
      // area of 100 and the wanted link ending 180 below its top, three steps bring that to 150,
      // 120 and 90. The last link is the furthest the top index can go.
      AGroup->SetTopVisibleLinkIndex(AGroup->TopVisibleLinkIndex() + 1);
      CalculateBounds();
      // Both infos are fetched afresh after the layout, so the loop condition tests current
      // rectangles.
      AGroupInfo = GetGroupViewInfoByGroup(AGroup);
      ALinkInfo = AGroupInfo ? AGroupInfo->GetLinkViewInfoByLink(ALink) : nullptr;
      if (!ALinkInfo) break;
    }
  FNavBar->InvalidateAll(doRecreate);
}

// ---------------------------------------------------------------------------------------------------
// Element painters

const TkxNavBarBaseSelectionPainter& TkxNavBarBaseSelectionPainter::Instance() {
  static const TkxNavBarBaseSelectionPainter AInstance;
  return AInstance;
}

TkxNavBarSelectionColors TkxNavBarBaseSelectionPainter::GetColors(const TkxNavBarObjectStates& AState,
                                                                  TColor ABackColor) const {
  TkxNavBarSelectionColors C;
  // Pressing swaps the light and dark sides. Only the outer frame gets colours here; the inner
  // ones keep their defaults.
  if (IsPressed(AState)) {
    C.OuterLeftTop = DarkDarkBorderColor(ABackColor);
    C.OuterRightBottom = LightLightBorderColor(ABackColor);
  } else {
    C.OuterLeftTop = LightLightBorderColor(ABackColor);
    C.OuterRightBottom = DarkDarkBorderColor(ABackColor);
  }
  return C;
}

const TkxNavBarBaseButtonPainter& TkxNavBarBaseButtonPainter::Instance() {
  static const TkxNavBarBaseButtonPainter AInstance;
  return AInstance;
}

void kxNavBarDrawFramedButton(TCanvas* ACanvas, const TRect& R, TPicture* APicture, TColor AColor1,
                              TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                              TkxBarStyleGradientMode AGradientMode, const TkxNavBarObjectStates& AState,
                              const TkxNavBarSelectionColors& AFrames, bool AMarkActive) {
  // The order matters: the button goes down first, the frames over its edges, and the black row
  // last, covering the frame's bottom line.
  TkxNavBarCustomButtonPainter::Instance().DrawButton(ACanvas, R, APicture, AColor1, AColor2, AAlphaBlend1,
                                                      AAlphaBlend2, AGradientMode, clNone, AState);
  kxNavBarDrawSelectedFrame(ACanvas, R, AFrames.OuterLeftTop, AFrames.OuterRightBottom, AFrames.InnerLeftTop,
                            AFrames.InnerRightBottom);
  if (AMarkActive && AState.Contains(sActive))
    FillRectByColor(ACanvas->Handle(), TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), clBlack);
}

void TkxNavBarBaseButtonPainter::InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                    TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                                                    Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                                                    TColor, const TkxNavBarObjectStates& AState) const {
  const TColor C = AColor1;
  // The shades come from AColor1 alone; AColor2 affects just the gradient. Pressed darkens both
  // frames on all sides, otherwise light top left and dark bottom right edges raise the button.
  const TkxNavBarSelectionColors AFrames =
      AState.Contains(sPressed)
          ? TkxNavBarSelectionColors{clNone, DarkDarkBorderColor(C), DarkDarkBorderColor(C),
                                     DarkBorderColor(C), DarkBorderColor(C)}
          : TkxNavBarSelectionColors{clNone, LightLightBorderColor(C), DarkDarkBorderColor(C),
                                     LightBorderColor(C), DarkBorderColor(C)};
  kxNavBarDrawFramedButton(ACanvas, R, APicture, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode,
                           AState, AFrames, true);
}

const TkxNavBarFlatButtonPainter& TkxNavBarFlatButtonPainter::Instance() {
  static const TkxNavBarFlatButtonPainter AInstance;
  return AInstance;
}

void TkxNavBarFlatButtonPainter::InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                    TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                                                    Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                                                    TColor, const TkxNavBarObjectStates& AState) const {
  const TColor C = AColor1;
  // At rest there is a single soft outer frame. Pressed is tested before hot-tracked, so a button
  // in both states looks pressed.
  TkxNavBarSelectionColors AFrames{clNone, LightLightBorderColor(C), DarkBorderColor(C), clNone, clNone};
  if (AState.Contains(sPressed))
    AFrames = {clNone, DarkDarkBorderColor(C), LightLightBorderColor(C), DarkBorderColor(C), clNone};
  else if (AState.Contains(sHotTracked))
    AFrames = {clNone, LightLightBorderColor(C), DarkDarkBorderColor(C), clNone, DarkBorderColor(C)};
  kxNavBarDrawFramedButton(ACanvas, R, APicture, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode,
                           AState, AFrames, true);
}

const TkxNavBarBaseScrollButtonsPainter& TkxNavBarBaseScrollButtonsPainter::Instance() {
  static const TkxNavBarBaseScrollButtonsPainter AInstance;
  return AInstance;
}

namespace {

// The arrow of a scroll button: up from its tip, or down.
void DrawArrow(TCanvas* ACanvas, const TRect& R, bool AUp, const TkxNavBarObjectStates& AState) {
  // The size follows the button's height, and the odd width puts the tip exactly over the middle
  // of the base. In a 16 by 16 button at the origin H is 4 and W is 7: the up arrow has its tip at
  // (7, 5) and its base from (4, 8) to (10, 8), the down arrow its tip at (7, 9) and its base at y
  // = 6.
  const Integer H = R.Height() / 4;
  const Integer W = 2 * H - 1;
  TPoint ATip{R.Left + R.Width() / 2 - 1, R.Top + R.Height() / 2 + (AUp ? -(H / 2) : H / 2) - 1};
  const Integer AY = AUp ? ATip.Y + H - 1 : ATip.Y - H + 1;
  const TPoint P2{ATip.X - W / 2, AY};
  const TPoint P3{P2.X + W - 1, AY};
  const TColor AColor = AState.Contains(sDisabled) ? clGrayText : clBlack;
  ACanvas->Brush()->SetColor(AColor);
  ACanvas->Brush()->SetStyle(bsSolid);
  ACanvas->Pen()->SetColor(AColor);
  ACanvas->Pen()->SetStyle(psSolid);
  ACanvas->Polygon({ATip, P2, P3});
}

} // namespace

void TkxNavBarBaseScrollButtonsPainter::InternalDrawBottomButton(
    TCanvas* ACanvas, TRect R, const TkxNavBarCustomButtonPainter& AButtonPainter, TColor AColor1,
    TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
    TColor ABorderColor, const TkxNavBarObjectStates& AState) const {
  // The button painter is passed in, so the same arrow fits any button style; it is drawn
  // afterwards to stay on top of the background.
  AButtonPainter.DrawButton(ACanvas, R, nullptr, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode,
                            ABorderColor, AState);
  DrawArrow(ACanvas, R, false, AState);
}

void TkxNavBarBaseScrollButtonsPainter::InternalDrawTopButton(
    TCanvas* ACanvas, TRect R, const TkxNavBarCustomButtonPainter& AButtonPainter, TColor AColor1,
    TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
    TColor ABorderColor, const TkxNavBarObjectStates& AState) const {
  AButtonPainter.DrawButton(ACanvas, R, nullptr, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode,
                            ABorderColor, AState);
  DrawArrow(ACanvas, R, true, AState);
}

// ---------------------------------------------------------------------------------------------------
// Painters and registration

const TkxNavBarCustomButtonPainter& TkxNavBarBasePainter::ButtonPainterClass() {
  return TkxNavBarBaseButtonPainter::Instance();
}

const TkxNavBarCustomScrollButtonsPainter& TkxNavBarBasePainter::ScrollButtonsPainterClass() {
  return TkxNavBarBaseScrollButtonsPainter::Instance();
}

const TkxNavBarCustomSelectionPainter& TkxNavBarBasePainter::SelectionPainterClass() {
  return TkxNavBarBaseSelectionPainter::Instance();
}

const TkxNavBarCustomButtonPainter& TkxNavBarFlatPainter::ButtonPainterClass() {
  return TkxNavBarFlatButtonPainter::Instance();
}

void kxNavBarBaseViewsInitialize() {
  RegisterView(kxNavBarBaseViewID, u"BaseView", TkxNavBarBasePainter::StaticClass());
  RegisterView(kxNavBarFlatViewID, u"FlatView", TkxNavBarFlatPainter::StaticClass());
}

// Must name the same identifiers as the initialization, so a view added there needs its line here
// too.
void kxNavBarBaseViewsFinalize() {
  UnRegisterView(kxNavBarBaseViewID);
  UnRegisterView(kxNavBarFlatViewID);
}
