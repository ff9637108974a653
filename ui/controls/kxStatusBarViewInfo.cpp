// The status bar's layout and drawing pass: panel rectangles from the auto-width object, separators, the
// grip, the simple panel, and the fixed drawing order.
#include <algorithm>

#include "platform/runtime/Owned.h"
#include "ui/controls/kxStatusBar.h"
#include "ui/foundation/gxGeometry.h"

// ---------------------------------------------------------------------------------------------------
// TkxStatusBarCustomPanelViewInfo

void TkxStatusBarCustomPanelViewInfo::Create(TkxCustomStatusBar* AStatusBar) {
  Inherited::Create();
  FStatusBar = AStatusBar;
}

TkxStatusBarPainter* TkxStatusBarCustomPanelViewInfo::Painter() const {
  return FStatusBar->PainterOps();
}

TFont* TkxStatusBarCustomPanelViewInfo::GetPanelFont() {
  return FStatusBar->Font();
}

Integer TkxStatusBarCustomPanelViewInfo::CalculateAutoHeight() {
  // The content height is the larger of the grip and the text with its extents, and the borders
  // are added outside that comparison. With a text height of 13, extents 1 + 1, a grip of 16 and
  // borders 1 + 1, the result is max(16, 15) + 2 = 18.
  const TkxStatusBarPanelBevel ABevel = GetPanelBevel();
  const TRect AContent = Painter()->PanelContentExtents(FStatusBar, ABevel != kxpbNone);
  const TRect ABorders = Painter()->PanelBorderSizes(ABevel);
  return std::max(Painter()->GripAreaSize().cy,
                  AContent.Top + AContent.Bottom + gxTextHeight(GetPanelFont())) +
         ABorders.Top + ABorders.Bottom;
}

// ---------------------------------------------------------------------------------------------------
// TkxStatusBarPanelViewInfo

void TkxStatusBarPanelViewInfo::Create(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanel* APanel) {
  Inherited::Create(AStatusBar);
  FPanel = APanel;
}

TkxStatusBarPanelBevel TkxStatusBarPanelViewInfo::GetPanelBevel() {
  return Painter()->GetPanelBevel(FPanel);
}

TFont* TkxStatusBarPanelViewInfo::GetPanelFont() {
  // A panel without a style is measured with the status bar's font.
  return FPanel->PanelStyle() ? FPanel->PanelStyle()->Font() : Inherited::GetPanelFont();
}

void TkxStatusBarPanelViewInfo::SetBounds(const TRect& R) {
  Inherited::SetBounds(R);
  // The style hears of the bounds after they are stored; this is how a hosted container is moved
  // along with its panel.
  if (FPanel->PanelStyle()) FPanel->PanelStyle()->BoundsChanged(Bounds());
}

void TkxStatusBarPanelViewInfo::Draw(TgxCanvas* ACanvas) {
  Painter()->DrawPanel(FStatusBar, FPanel, ACanvas, Bounds());
  // The separator to the right of a panel is drawn with that panel, and the last panel has none.
  if (HasSeparator()) Painter()->DrawPanelSeparator(FStatusBar, ACanvas, SeparatorRect());
}

// ---------------------------------------------------------------------------------------------------
// TkxStatusBarSimplePanelViewInfo

void TkxStatusBarSimplePanelViewInfo::Draw(TgxCanvas* ACanvas) {
  Painter()->DrawSimplePanel(FStatusBar, FStatusBar->SimplePanelStyle()->Text(), ACanvas, Bounds());
}

// ---------------------------------------------------------------------------------------------------
// TkxStatusBarViewInfo

void TkxStatusBarViewInfo::Create(TkxCustomStatusBar* AStatusBar) {
  Inherited::Create();
  FStatusBar = AStatusBar;
}

void TkxStatusBarViewInfo::Destroy() {
  Clear();
  Inherited::Destroy();
}

void TkxStatusBarViewInfo::Clear() {
  // Releases the view infos, which this object owns. Calculate starts with this, so pointers to
  // them do not survive a new layout.
  FPanelsViewInfos.clear();
  FSimplePanelViewInfo.reset();
}

TkxStatusBarPainter* TkxStatusBarViewInfo::Painter() const {
  return FStatusBar->PainterOps();
}

TkxStatusBarPanelViewInfo* TkxStatusBarViewInfo::CreatePanelViewInfo(TkxStatusBarPanel* APanel) {
  return New<TkxStatusBarPanelViewInfo>(FStatusBar, APanel);
}

TkxStatusBarSimplePanelViewInfo* TkxStatusBarViewInfo::CreateSimplePanelViewInfo() {
  return New<TkxStatusBarSimplePanelViewInfo>(FStatusBar);
}

bool TkxStatusBarViewInfo::IsSizeGripInPanelArea() {
  return Painter()->IsSizeGripInPanelArea(FStatusBar);
}

TRect TkxStatusBarViewInfo::SizeGripAreaRect() {
  TRect R = FSizeGripRect;
  R.Left -= Painter()->SeparatorSize();
  return R;
}

void TkxStatusBarViewInfo::Calculate(const TRect& ABounds) {
  Clear();
  TkxStatusBarPanels* APanels = FStatusBar->Panels();
  if (FStatusBar->SimplePanelStyle()->Active()) {
    FSimplePanelViewInfo.reset(CreateSimplePanelViewInfo());
  } else {
    // Hidden panels get no view info, so an index into the view infos can differ from the panel's
    // index in the collection.
    for (Integer I = 0; I < APanels->Count(); ++I)
      if (APanels->Items(I)->Visible()) FPanelsViewInfos.emplace_back(CreatePanelViewInfo(APanels->Items(I)));
  }
  // One item per panel and one per gap: three panels give 5. Without panels it is -1, which ends
  // the calculation further down.
  const Integer N = 2 * PanelCount() - 1;

  TRect R = ABounds;
  if (FStatusBar->SizeGripAllocated()) {
    FSizeGripRect = gxRectContent(R, Painter()->SizeGripMargins(FStatusBar));
    // The grip sits at the right edge inside its margins. For bounds from 0 to 300, no margins and
    // a grip 16 wide it runs from 284 to 300.
    FSizeGripRect.Left = FSizeGripRect.Right - Painter()->GripAreaSize().cx;
  } else {
    FSizeGripRect = TRect();
  }
  Integer W;
  // With no grip, or one lying over the panels, the panels share the full width plus the painter's
  // extents. Otherwise they stop before the grip and its left margin: 284 - 2 - 0 = 282 for a
  // margin of 2.
  if (FSizeGripRect.IsEmpty() || IsSizeGripInPanelArea()) {
    const TRect AExtents = Painter()->ContentExtents(FStatusBar);
    W = gxRectWidth(R) + AExtents.Left + AExtents.Right;
  } else {
    W = FSizeGripRect.Left - Painter()->SizeGripMargins(FStatusBar).Left - R.Left;
  }

  if (FSimplePanelViewInfo) {
    FSimplePanelViewInfo->SetBounds(gxRectSetWidth(R, W));
    return;
  }
  if (N <= 0) return;
  auto AAutoWidth = MakeOwned<TgxAutoWidthObject>(N);
  bool APrevNotFixed = false;
  for (Integer I = 0; I < PanelCount(); ++I) {
    TkxStatusBarPanel* APanel = Panels(I);
    TgxAutoWidthItem* AItem = AAutoWidth->AddItem();
    AItem->MinWidth = APanel->PaintMinWidth();
    AItem->Width = APanel->PaintWidth();
    // The last panel stays fixed only if an earlier one can stretch. If all panels are fixed, the
    // last one is released so that something can take up the remaining width.
    AItem->Fixed = APanel->Fixed() && (APrevNotFixed || I != PanelCount() - 1);
    if (!APanel->Fixed()) APrevNotFixed = true;
    if (I < PanelCount() - 1) {
      // Separators are fixed items between the panels, which puts panels at even and separators at
      // odd positions; CalculatePanelsViewInfos relies on this.
      TgxAutoWidthItem* ASeparator = AAutoWidth->AddItem();
      ASeparator->MinWidth = Painter()->SeparatorSizeEx(FStatusBar);
      ASeparator->Width = ASeparator->MinWidth;
      ASeparator->Fixed = true;
    }
  }
  AAutoWidth->SetAvailableWidth(W);
  AAutoWidth->Calculate();
  CalculatePanelsViewInfos(R, AAutoWidth.get());
}

void TkxStatusBarViewInfo::CalculatePanelsViewInfos(const TRect& R, TgxAutoWidthObject* AAutoWidth) {
  Integer ALeft = R.Left;
  for (Integer I = 0; I < PanelCount(); ++I) {
    const TRect ABounds(ALeft, R.Top, ALeft + AAutoWidth->Items(2 * I)->AutoWidth, R.Bottom);
    PanelViewInfo(I)->SetBounds(ABounds);
    ALeft = ABounds.Right;
    // Fails for the last panel: with three panels its separator would be item 5 of 5.
    if (2 * I + 1 < AAutoWidth->Count()) {
      const Integer ASeparatorWidth = AAutoWidth->Items(2 * I + 1)->AutoWidth;
      PanelViewInfo(I)->SetSeparatorRect(TRect(ALeft, R.Top, ALeft + ASeparatorWidth, R.Bottom));
      ALeft += ASeparatorWidth;
    }
  }
}

Integer TkxStatusBarViewInfo::CalculateAutoHeight() {
  // The tallest panel decides; without panel view infos the result is 0.
  Integer Result = 0;
  for (const auto& AViewInfo : FPanelsViewInfos)
    Result = std::max(Result, AViewInfo->CalculateAutoHeight());
  return Result;
}

TkxStatusBarPanel* TkxStatusBarViewInfo::GetPanelAt(const TPoint& P) {
  // A point on a separator or outside the panels yields null, as does any point while the simple
  // panel is active.
  for (const auto& AViewInfo : FPanelsViewInfos)
    if (gxRectPtIn(AViewInfo->Bounds(), P)) return AViewInfo->Panel();
  return nullptr;
}

void TkxStatusBarViewInfo::Draw(TgxCanvas* ACanvas) {
  TRect R = FStatusBar->ClientBounds();
  // The painter gets R by reference and can shrink it to the inside of the border; clipping to the
  // result keeps the panels off the border.
  Painter()->DrawBorder(FStatusBar, ACanvas, R);
  ACanvas->IntersectClipRect(R);
  if (FSimplePanelViewInfo)
    FSimplePanelViewInfo->Draw(ACanvas);
  else if (FPanelsViewInfos.empty())
    Painter()->DrawEmptyPanel(FStatusBar, ACanvas, R);
  else
    for (const auto& AViewInfo : FPanelsViewInfos)
      AViewInfo->Draw(ACanvas);
  // Comes last so that the grip lies on top when it shares the area of the panels.
  if (FStatusBar->SizeGripAllocated()) Painter()->DrawSizeGrip(FStatusBar, ACanvas, FSizeGripRect);
}
