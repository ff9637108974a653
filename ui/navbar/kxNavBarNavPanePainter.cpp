/*
 * Paints the navigation pane from its view info's layout. DrawNavBarControl runs the pass: the
 * inherited nav bar, then the header, collapsed strip, overflow panel, splitter and border over
 * it, and the size grip when the nav bar is internal. Header, overflow panel, splitter and part
 * hints are first offered to a custom draw handler; the default drawing runs only if AHandled
 * stays false. Highlights come from GetNavPanePartState, which joins the controller's mouse state
 * with the accessibility helpers' focus and pressed state. The popup's frame and the chevron's
 * menu rows are drawn by separate calls.
 */
#include "ui/navbar/kxNavBarNavPanePainter.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarGraphics.h"
#include "ui/navbar/kxNavBarNavPaneAccessibility.h"
#include "ui/navbar/kxNavBarNavPaneController.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"
#include "ui/navbar/kxNavBarViews.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"

// ---------------------------------------------------------------------------------------------------
// Element painters

const TkxNavBarNavigationPaneButtonPainter& TkxNavBarNavigationPaneButtonPainter::Instance() {
  static const TkxNavBarNavigationPaneButtonPainter AInstance;
  return AInstance;
}

void TkxNavBarNavigationPaneButtonPainter::InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                              TColor AColor1, TColor AColor2,
                                                              Byte AAlphaBlend1, Byte AAlphaBlend2,
                                                              TkxBarStyleGradientMode AGradientMode,
                                                              TColor ABorderColor,
                                                              const TkxNavBarObjectStates& AState) const {
  TkxNavBarCustomButtonPainter::InternalDrawButton(ACanvas, R, APicture, AColor1, AColor2, AAlphaBlend1,
                                                   AAlphaBlend2, AGradientMode, ABorderColor, AState);
  FrameRectByColor(ACanvas->Handle(), R, ABorderColor);
}

const TkxNavBarOffice11NavPaneGroupButtonPainter& TkxNavBarOffice11NavPaneGroupButtonPainter::Instance() {
  static const TkxNavBarOffice11NavPaneGroupButtonPainter AInstance;
  return AInstance;
}

void TkxNavBarOffice11NavPaneGroupButtonPainter::InternalDrawButton(
    TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
    Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode, TColor ABorderColor,
    const TkxNavBarObjectStates& AState) const {
  // This button has a border along its top edge only. For an R from 0 to 24 the fill gets rows 1
  // to 23 and the border colour row 0, so neither paints over the other.
  TRect AFill = R;
  ++AFill.Top;
  TkxNavBarCustomButtonPainter::InternalDrawButton(ACanvas, AFill, APicture, AColor1, AColor2, AAlphaBlend1,
                                                   AAlphaBlend2, AGradientMode, ABorderColor, AState);
  FillRectByColor(ACanvas->Handle(), TRect(R.Left, R.Top, R.Right, R.Top + 1), ABorderColor);
}

// ---------------------------------------------------------------------------------------------------
// The pane's painter

namespace {

void FillGradient(TCanvas* ACanvas, const TRect& R, TColor AColor1, TColor AColor2,
                  TkxBarStyleGradientMode AMode = gmVertical) {
  TkxNavBarCustomBackgroundPainter::Instance().DrawBackground(ACanvas, R, nullptr, false, clNone, AColor1,
                                                              AColor2, 255, 255, AMode);
}

// Two chevrons, two pixels thick, pointing left or right in the middle of R.
void DrawChevrons(TCanvas* ACanvas, const TRect& R, TColor AColor, bool ARight) {
  // S sets the size: a quarter of the height, but at least 2. In a 16 by 16 square at the origin S
  // is 4 and the middle 8, 8, so the chevrons start at x 4 and 8, and each is drawn again one
  // pixel further right for its thickness.
  const Integer S = std::max(R.Height() / 4, 2);
  const Integer CX = R.Left + R.Width() / 2, CY = R.Top + R.Height() / 2;
  ACanvas->Pen()->SetColor(AColor);
  for (Integer AChevron = 0; AChevron < 2; ++AChevron)
    for (Integer AThick = 0; AThick < 2; ++AThick) {
      const Integer X0 = CX - S + AChevron * S + AThick;
      const Integer ABack = ARight ? X0 : X0 + S - 1, ATip = ARight ? X0 + S - 1 : X0;
      // A right-pointing chevron starting at x 4 runs from 4, 5 to its tip at 7, 8 and back to 4,
      // 12. LineTo leaves out its end point, so the last row drawn is 11, as far below the middle
      // as row 5 is above it; hence + S below but - S + 1 above.
      ACanvas->MoveTo(ABack, CY - S + 1);
      ACanvas->LineTo(ATip, CY);
      ACanvas->LineTo(ABack, CY + S);
    }
}

} // namespace

const TkxNavBarCustomButtonPainter& TkxNavBarNavigationPanePainter::ButtonPainterClass() {
  return TkxNavBarNavigationPaneButtonPainter::Instance();
}

TkxNavBarNavigationPaneViewInfo* TkxNavBarNavigationPanePainter::PaneViewInfo() {
  // Null when the view info is of another class. The drawing methods use the result as it comes,
  // so they need the pane's own view info to be in place.
  return dynamic_cast<TkxNavBarNavigationPaneViewInfo*>(ViewInfo());
}

TClass TkxNavBarNavigationPanePainter::GetControllerClass() {
  if (NavBar()->IsInternal()) return TkxNavBarPopupInnerControlController::StaticClass();
  return TkxNavBarNavigationPaneController::StaticClass();
}

TClass TkxNavBarNavigationPanePainter::GetPopupControlViewInfoClass() {
  return TkxNavBarPopupControlViewInfo::StaticClass();
}

TkxNavBarPopupControlViewInfo* TkxNavBarNavigationPanePainter::CreatePopupControlViewInfo() {
  return NewOf<TkxNavBarPopupControlViewInfo>(GetPopupControlViewInfoClass(), PaneViewInfo());
}

void TkxNavBarNavigationPanePainter::DrawPopupControl(TCanvas* ACanvas,
                                                      TkxNavBarPopupControlViewInfo* AViewInfo) {
  const TRect R = AViewInfo->Rect();
  FrameRectByColor(ACanvas->Handle(), R, PaneViewInfo()->BorderColor());
  const HDC DC = ACanvas->Handle();
  const Integer ASaved = SaveDC(DC);
  auto Restore = Finally([&] { RestoreDC(DC, ASaved); });
  const TRect C = AViewInfo->ClientRect();
  // The client area is cut out of the clip region, so the fill colours only the band between it
  // and the frame and leaves the client's own drawing alone. Shrinking R by one pixel spares the
  // frame just drawn. RestoreDC lifts the exclusion for later drawing.
  ExcludeClipRect(DC, C.Left, C.Top, C.Right, C.Bottom);
  FillRectByColor(DC, gxRectInflate(R, -1, -1), static_cast<TColor>(0xEEC6A9));
}

TkxNavPanePartState TkxNavBarNavigationPanePainter::GetNavPanePartState(TkxNavBarNavPanePart APart,
                                                                        Integer AMinor) {
  auto* AController = dynamic_cast<TkxNavBarNavigationPaneController*>(Controller());
  TkxNavPanePartState AResult =
      AController ? AController->GetNavPanePartState(kxNavBarPart(APart, AMinor)) : oisNormal;
  // The controller's answer wins as soon as it isn't oisNormal, so an active group's icon stays
  // checked even when it has the keyboard focus. Only a part the controller calls normal takes its
  // look from its accessibility helper, and without a helper it stays normal.
  if (AResult != oisNormal) return AResult;
  TkxNavBarCustomAccessibilityHelper* AHelper =
      PaneViewInfo()->GetNavPanePartIAccessibilityHelper(APart, AMinor);
  if (!AHelper) return AResult;
  if (AHelper->IsPressed()) return oisPressed;
  // A focused part looks hot, but only if it comes before nppSplitter in the enumeration; the
  // splitter and the parts after it react here to a pressed helper, not to a focused one.
  if (APart < nppSplitter && AHelper->IsFocused()) return oisHot;
  return AResult;
}

void TkxNavBarNavigationPanePainter::DrawPartFocusRect(TkxNavBarNavPanePart APart, Integer AMinor,
                                                       const TRect& R) {
  TkxNavBarCustomAccessibilityHelper* AHelper =
      PaneViewInfo()->GetNavPanePartIAccessibilityHelper(APart, AMinor);
  if (AHelper && AHelper->IsFocused())
    DrawSolidFocusRect(gxRectInflate(R, -1, -1), PaneViewInfo()->HeaderFontColor());
}

void TkxNavBarNavigationPanePainter::DrawNavBarControl() {
  // The order is the stacking order: a later step paints over the earlier ones, so the border
  // covers the edges of the parts, and the grip, drawn last, isn't covered by the border.
  Inherited::DrawNavBarControl();
  DrawHeader();
  DrawItemPanel();
  DrawOverflowPanel();
  DrawSplitter();
  DrawBorder();
  if (NavBar()->IsInternal()) DrawSizeGrip(Canvas(), PaneViewInfo()->SizeGripRect());
}

void TkxNavBarNavigationPanePainter::DrawGroupCaption(TkxNavBarGroupViewInfo* AInfo) {
  DrawGroupCaptionButton(AInfo);
  if (!PaneViewInfo()->IsCollapsed()) DrawGroupCaptionText(AInfo);
  if (AInfo->IsCaptionImageVisible()) DrawGroupCaptionImage(AInfo);
}

void TkxNavBarNavigationPanePainter::DrawGroupCaptionButton(TkxNavBarGroupViewInfo* AInfo) {
  TkxNavBarOffice11NavPaneGroupButtonPainter::Instance().DrawButton(
      Canvas(), AInfo->CaptionRect(), AInfo->CaptionImage(), AInfo->CaptionBackColor(),
      AInfo->CaptionBackColor2(), AInfo->CaptionAlphaBlend(), AInfo->CaptionAlphaBlend2(),
      AInfo->CaptionGradientMode(), AInfo->CaptionBorderColor(), AInfo->GetState());
}

void TkxNavBarNavigationPanePainter::DrawItemsRect(TkxNavBarGroupViewInfo* AInfo) {
  if (ViewInfo()->CanHasVisibleItemsInGroup(AInfo->Group())) Inherited::DrawItemsRect(AInfo);
}

void TkxNavBarNavigationPanePainter::DrawHintWindow(TCanvas* ACanvas, const TRect& ARect) {
  auto* AController = dynamic_cast<TkxNavBarNavigationPaneController*>(Controller());
  // DrawOverflowPanelHintWindow casts the controller without a check, so this test of its class
  // must come before the call.
  if (AController && AController->IsAnyItemHotTracked())
    DrawOverflowPanelHintWindow(ACanvas, ARect);
  else
    Inherited::DrawHintWindow(ACanvas, ARect);
}

void TkxNavBarNavigationPanePainter::DrawOverflowPanelHintWindow(TCanvas* ACanvas, const TRect& ARect) {
  auto* AController = static_cast<TkxNavBarNavigationPaneController*>(Controller());
  const TkxNavBarPart APart = AController->HotPart();
  // Only an overflow icon has a group to pass on. Over the chevron, the header sign, a strip link
  // or the bar the handler gets null and has to be ready for it.
  TkxNavBarGroup* AGroup = APart.MajorPartIndex == nppOverflowPanelItem
                               ? AController->OverflowPanelGroup(APart.MinorPartIndex)
                               : nullptr;
  bool AHandled = false;
  TRect R = ARect;
  if (const auto& AEvent = NavBar()->OnCustomDraw()->NavigationPaneOverflowPanelHint)
    AEvent(NavBar(), ACanvas, AGroup, ViewInfo()->HintText(), R, AHandled);
  if (!AHandled) DoDrawHint(ACanvas, ARect);
}

void TkxNavBarNavigationPanePainter::DrawOverflowPanelItemBackground(TCanvas* ACanvas,
                                                                     TkxNavPanePartState AState,
                                                                     const TRect& R) {
  // Normal paints nothing, so the background beneath shows through and callers need no test of
  // their own. Pressed, hot-checked and dropped down share one pair of colours and can't be told
  // apart by the background.
  switch (AState) {
  case oisHot:
    FillGradient(ACanvas, R, kxOffice11NavPaneGroupCaptionHotColor1, kxOffice11NavPaneGroupCaptionHotColor2);
    break;
  case oisPressed:
  case oisHotCheck:
  case oisDroppedDown:
    FillGradient(ACanvas, R, kxOffice11NavPaneGroupCaptionPressedHotColor1,
                 kxOffice11NavPaneGroupCaptionPressedHotColor2);
    break;
  case oisChecked:
    FillGradient(ACanvas, R, kxOffice11NavPaneGroupCaptionPressedColor1,
                 kxOffice11NavPaneGroupCaptionPressedColor2);
    break;
  case oisNormal:
    break;
  }
}

void TkxNavBarNavigationPanePainter::DrawVerticalText(TCanvas* ACanvas, const String& AText, const TRect& R,
                                                      TFont* AFont, TColor AColor) {
  const HDC DC = ACanvas->Handle();
  const Integer ASaved = SaveDC(DC);
  auto Restore = Finally([&] { RestoreDC(DC, ASaved); });
  // Clipping to R keeps a text longer than the cell from running into its neighbours. Being
  // centred, it then loses the same amount at both ends: with a cell 100 high and a text 120 long,
  // the start lies 10 above the cell and the end 10 below.
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  ACanvas->Font()->Assign(AFont);
  // Measured while the font is still level: cx is the length that will run downwards and cy the
  // thickness across. In a cell 20 wide and 100 high, a text of 40 by 12 starts at x 16, y 30 and
  // fills columns 4 to 16 and rows 30 to 70.
  const TSize S{gxTextWidth(AFont, AText), gxTextHeight(AFont)};
  // Orientation counts tenths of a degree anticlockwise, so 2700 is a quarter turn clockwise and
  // the text reads downwards.
  ACanvas->Font()->SetOrientation(2700);
  ACanvas->Font()->SetColor(AColor);
  ACanvas->Brush()->SetStyle(bsClear);
  // Turned clockwise, the glyphs' tops face right: the text starts at the cell's right edge.
  ACanvas->TextOut(R.Left + (R.Width() + S.cy) / 2, R.Top + (R.Height() - S.cx) / 2, AText);
  // The canvas serves the rest of the painting too, and RestoreDC doesn't reset its font object;
  // left turned, a later text could come out sideways.
  ACanvas->Font()->SetOrientation(0);
}

// ---------------------------------------------------------------------------------------------------
// Header

void TkxNavBarNavigationPanePainter::DrawHeader() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  if (!V->IsHeaderVisible()) return;
  bool AHandled = false;
  if (const auto& AEvent = NavBar()->OnCustomDraw()->NavigationPaneHeader)
    AEvent(NavBar(), Canvas(), V, AHandled);
  if (!AHandled) DoDrawHeader();
}

void TkxNavBarNavigationPanePainter::DoDrawHeader() {
  DrawHeaderBackground();
  if (!PaneViewInfo()->IsCollapsed()) DrawHeaderText();
  if (NavBar()->OptionsBehavior()->NavigationPane()->Collapsible()) DrawHeaderSign();
}

void TkxNavBarNavigationPanePainter::DrawHeaderBackground() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  TRect R = V->HeaderRect();
  ++R.Top;
  BackgroundPainterClass().DrawBackground(Canvas(), R, V->HeaderImage(), false, clNone, V->HeaderBackColor(),
                                          V->HeaderBackColor2(), V->HeaderAlphaBlend(),
                                          V->HeaderAlphaBlend2(), V->HeaderGradientMode());
}

namespace {

// Accelerator marks taken out; a single trailing "&" shows as "_".
String CaptionWithoutAccelerators(const String& ACaption) {
  String AResult;
  for (std::size_t I = 0; I < ACaption.size(); ++I) {
    if (ACaption[I] != u'&') {
      AResult += ACaption[I];
      continue;
    }
    if (I + 1 == ACaption.size())
      AResult += u'_';
    else if (ACaption[I + 1] == u'&')
      AResult += ACaption[++I];
  }
  return AResult;
}

} // namespace

void TkxNavBarNavigationPanePainter::DrawHeaderText() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  TkxNavBarGroup* AGroup = NavBar()->ActiveGroup();
  if (!AGroup || !AGroup->Visible()) return;
  TCanvas* ACanvas = Canvas();
  ACanvas->Font()->Assign(V->HeaderFont());
  ACanvas->Font()->SetColor(V->HeaderFontColor());
  TRect R = gxRectOffset(V->HeaderTextRect(), V->GetGroupHeaderTextIndent(), 0);
  // DT_NOPREFIX is needed because the marks are already resolved: DrawText would take the
  // ampersand of 'R&D' for a new mark and swallow it.
  const UINT AFlags = static_cast<UINT>(
      TkxNavBarViewInfo::HeaderDrawEdgeFlag(V->HeaderHAlignment(), V->HeaderVAlignment()) | DT_NOPREFIX);
  gxDrawText(ACanvas, CaptionWithoutAccelerators(AGroup->Caption()), R, AFlags);
}

void TkxNavBarNavigationPanePainter::DrawHeaderSign() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  const TRect R = V->HeaderSignRect();
  const TkxNavPanePartState AState = GetNavPanePartState(nppHeaderSign, -1);
  TColor AColor = V->HeaderFontColor();
  if (AState != oisNormal) {
    DrawOverflowPanelItemBackground(Canvas(), AState, R);
    AColor = IsHighContrastWhite() ? clHighlightText : clBlack;
  }
  DrawChevrons(Canvas(), R, ColorToRGB(AColor), V->GetHeaderSignDirection() == dirRight);
}

// ---------------------------------------------------------------------------------------------------
// Collapsed strip

void TkxNavBarNavigationPanePainter::DrawItemPanel() {
  TkxNavBarItemPanelViewInfo* P = PaneViewInfo()->ItemPanelViewInfo();
  if (!PaneViewInfo()->IsCollapsed()) return;
  DrawCollapseBar(P);
  for (Integer I = 0; I < P->ItemCount(); ++I)
    DrawCollapseItem(P->Items(I), GetNavPanePartState(nppItemPanelItem, I));
}

void TkxNavBarNavigationPanePainter::DrawCollapseElementBackground(const TRect& R,
                                                                   TkxNavPanePartState AState) {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  if (AState != oisNormal)
    DrawOverflowPanelItemBackground(Canvas(), AState, R);
  else
    FillRectByColor(Canvas()->Handle(), R,
                    kxGetMiddleRGB(V->OverflowPanelBackColor(), V->OverflowPanelBackColor2(), 50));
  // The bottom row is blackened last and in every state, so a highlight doesn't hide the line
  // between two elements.
  FillRectByColor(Canvas()->Handle(), TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), clBlack);
}

void TkxNavBarNavigationPanePainter::DrawCollapseBar(TkxNavBarItemPanelViewInfo* AInfo) {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  DrawCollapseElementBackground(AInfo->CollapseBarRect(), GetNavPanePartState(nppCollapseBar, -1));
  DrawVerticalText(Canvas(), AInfo->GetCollapseBarText(), AInfo->CollapseBarRect(),
                   AInfo->GetCollapseBarFont(), ColorToRGB(V->CollapseBarFontColor()));
  DrawPartFocusRect(nppCollapseBar, -1, AInfo->CollapseBarRect());
}

void TkxNavBarNavigationPanePainter::DrawCollapseItem(const TkxNavBarItemPanelViewInfoItem& AItem,
                                                      TkxNavPanePartState AState) {
  DrawCollapseElementBackground(AItem.Rect, AState);
  TkxNavBarDefaultStyle* AStyle = NavBar()->OptionsStyle()->DefaultStyles()->DefaultStyles(dsItem);
  DrawVerticalText(Canvas(), AItem.Caption(), AItem.TextRect, AStyle->Font(),
                   ColorToRGB(AStyle->Font()->Color()));
  if (TkxNavBarCustomImagePainter::IsValidImage(AItem.ImageList, AItem.ImageIndex))
    ImagePainterClass().DrawImage(Canvas(), AItem.ImageList, AItem.ImageIndex, AItem.ImageRect, true);
  DrawPartFocusRect(nppItemPanelItem, AItem.Index, AItem.Rect);
}

// ---------------------------------------------------------------------------------------------------
// Overflow panel, splitter, border and grip

void TkxNavBarNavigationPanePainter::DrawOverflowPanel() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  if (!V->IsOverflowPanelVisible()) return;
  bool AHandled = false;
  if (const auto& AEvent = NavBar()->OnCustomDraw()->NavigationPaneOverflowPanel)
    AEvent(NavBar(), Canvas(), V, AHandled);
  if (!AHandled) DoDrawOverflowPanel();
}

void TkxNavBarNavigationPanePainter::DoDrawOverflowPanel() {
  DrawOverflowPanelBackground();
  DrawOverflowPanelSign();
  DrawOverflowPanelItems();
}

void TkxNavBarNavigationPanePainter::DrawOverflowPanelBackground() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  TkxNavBarOffice11NavPaneGroupButtonPainter::Instance().DrawButton(
      Canvas(), V->OverflowPanelViewInfo()->Rect(), V->OverflowPanelImage(), V->OverflowPanelBackColor(),
      V->OverflowPanelBackColor2(), V->OverflowPanelAlphaBlend(), V->OverflowPanelAlphaBlend2(),
      V->OverflowPanelGradientMode(), V->BorderColor(), {});
}

namespace {

void DrawCentredBitmap(TCanvas* ACanvas, const TRect& R, TBitmap* ABitmap) {
  ACanvas->Draw(R.Left + (R.Width() - ABitmap->Width()) / 2, R.Top + (R.Height() - ABitmap->Height()) / 2,
                ABitmap);
}

} // namespace

void TkxNavBarNavigationPanePainter::DrawOverflowPanelSign() {
  TkxNavBarOverflowPanelViewInfo* O = PaneViewInfo()->OverflowPanelViewInfo();
  // A sign rectangle that starts at or before the panel's left edge is not drawn: with both at 1
  // nothing appears, with the sign at 2 it does. Without the bitmap the highlight is left out as
  // well.
  if (!kxOffice11NavPaneOverflowPanelBitmap || O->SignRect().Left <= O->Rect().Left) return;
  DrawOverflowPanelItemBackground(Canvas(), GetNavPanePartState(nppOverflowPanelSign, -1), O->SignRect());
  DrawCentredBitmap(Canvas(), O->SignRect(), kxOffice11NavPaneOverflowPanelBitmap);
}

void TkxNavBarNavigationPanePainter::DrawOverflowPanelItems() {
  TkxNavBarOverflowPanelViewInfo* O = PaneViewInfo()->OverflowPanelViewInfo();
  for (Integer I = 0; I < O->VisibleItemCount(); ++I) {
    const TkxNavBarOverflowPanelViewInfoItem& AItem = O->Items(I);
    DrawOverflowPanelItemBackground(Canvas(), GetNavPanePartState(nppOverflowPanelItem, I),
                                    AItem.SelectionRect);
    DrawOverflowPanelItemImage(AItem);
  }
}

void TkxNavBarNavigationPanePainter::DrawOverflowPanelItemImage(
    const TkxNavBarOverflowPanelViewInfoItem& AItem) {
  TkxNavBarOverflowPanelViewInfo* O = PaneViewInfo()->OverflowPanelViewInfo();
  const bool ASmall = NavBar()->OptionsView()->NavigationPane()->OverflowPanelUseSmallImages();
  TCustomImageList* AList = O->ImageList();
  const Integer AIndex = O->ImageIndex(AItem.Group);
  // A group without a valid image gets the stock bitmap of the size in use, drawn from the corner
  // of Rect. If that bitmap isn't there either, the icon is only its background.
  if (TkxNavBarCustomImagePainter::IsValidImage(AList, AIndex))
    ImagePainterClass().DrawImage(Canvas(), AList, AIndex, AItem.Rect, true);
  else if (TBitmap* ADefault =
               ASmall ? kxOffice11NavPaneDefaultSmallBitmap : kxOffice11NavPaneDefaultLargeBitmap)
    Canvas()->Draw(AItem.Rect.Left, AItem.Rect.Top, ADefault);
}

void TkxNavBarNavigationPanePainter::DrawSplitter() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  if (!V->IsSplitterVisible()) return;
  bool AHandled = false;
  if (const auto& AEvent = NavBar()->OnCustomDraw()->NavigationPaneSplitter)
    AEvent(NavBar(), Canvas(), V, AHandled);
  if (!AHandled) DoDrawSplitter();
}

void TkxNavBarNavigationPanePainter::DoDrawSplitter() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  const TRect R = V->SplitterRect();
  FillRectByColor(Canvas()->Handle(), TRect(R.Left, R.Top, R.Right, R.Top + 1),
                  static_cast<TColor>(0xFFFFFF));
  BackgroundPainterClass().DrawBackground(
      Canvas(), TRect(R.Left, R.Top + 1, R.Right, R.Bottom), nullptr, false, clNone, V->SplitterBackColor(),
      V->SplitterBackColor2(), V->SplitterAlphaBlend(), V->SplitterAlphaBlend2(), V->SplitterGradientMode());
  DrawSplitterSign();
}

void TkxNavBarNavigationPanePainter::DrawSplitterSign() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  TBitmap* ABitmap = kxOffice11NavPaneSplitterBitmap;
  if (!ABitmap) return;
  const TRect R = V->SplitterRect();
  // The bitmap shows only while its centred left edge is right of the overflow panel's left edge.
  // With panel and splitter both starting at 0, a splitter 200 wide and a bitmap 40 wide give 80,
  // which is drawn; a splitter 30 wide gives -5 and shows none.
  if (V->OverflowPanelViewInfo()->Rect().Left < R.Left + (R.Width() - ABitmap->Width()) / 2)
    DrawCentredBitmap(Canvas(), R, ABitmap);
}

void TkxNavBarNavigationPanePainter::DrawBorder() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  const Integer B = V->BorderWidth(), W = V->ClientWidth(), H = V->ClientHeight();
  const HDC DC = Canvas()->Handle();
  const TColor AColor = V->BorderColor();
  // Four strips that don't overlap: top and bottom take the corners, and the sides run between
  // them. For 100 by 50 with a border width of 1 the sides cover rows 1 to 48. A width of 0 makes
  // the strips empty.
  for (const TRect& R :
       {TRect(0, 0, W, B), TRect(0, H - B, W, H), TRect(0, B, B, H - B), TRect(W - B, B, W, H - B)})
    FillRectByColor(DC, R, AColor);
}

void TkxNavBarNavigationPanePainter::DrawSizeGrip(TCanvas* ACanvas, const TRect& R) {
  auto AGxCanvas = MakeOwned<TgxCanvas>(ACanvas);
  // DoDrawSizeGrip knows just one corner, the lower right; the corner wanted goes to
  // kxRotateSizeGrip, which is handed the drawing as a callback. The callback captures by
  // reference, so it must not be kept beyond this call.
  kxRotateSizeGrip(
      AGxCanvas.get(), R, clNone, PaneViewInfo()->GetGripSizeCorner(),
      [&](TgxCanvas* ADrawCanvas, const TRect& AGrip) { DoDrawSizeGrip(ADrawCanvas->Canvas(), AGrip); });
}

// Three diagonal strokes in the lower right corner.
void TkxNavBarNavigationPanePainter::DoDrawSizeGrip(TCanvas* ACanvas, const TRect& R) {
  const Integer B = PaneViewInfo()->BorderWidth();
  const TRect A = gxRectOffset(R, -B, -B);
  ACanvas->Pen()->SetColor(clBlack);
  for (Integer I = 0; I < 3; ++I) {
    // The strokes start on the bottom row and rise at 45 degrees to the right edge, each four
    // pixels longer than the last. With the corner at 20, 20 they run from 16, 19 to 20, 15, from
    // 12, 19 to 20, 11 and from 8, 19 to 20, 7.
    ACanvas->MoveTo(A.Right - 4 * I - 4, A.Bottom - 1);
    ACanvas->LineTo(A.Right, A.Bottom - 4 * I - 5);
  }
}

// ---------------------------------------------------------------------------------------------------
// The chevron's menu

void TkxNavBarNavigationPanePainter::DrawPopupMenuItem(TCanvas* ACanvas, const TRect& R,
                                                       const TkxNavBarObjectStates& AState,
                                                       const String& ACaption, Integer AImageIndex,
                                                       TCustomImageList* AImages) {
  TkxNavBarOverflowPanelViewInfo* V = PaneViewInfo()->OverflowPanelViewInfo();
  const Integer AIndent = V->GetPopupMenuImageIndent();
  // Without an image list the column still keeps room for an image, 16 scaled to the current DPI,
  // so the caption doesn't slide to the left edge.
  const Integer AImageWidth = AImages ? AImages->Width() : gxGetValueCurrentDPI(16);
  FillGradient(ACanvas, R, clMenu, clMenu);
  TRect AColumn(R.Left, R.Top, R.Left + 2 * AIndent + AImageWidth, R.Bottom);
  FillGradient(ACanvas, AColumn, kxOffice11NavPaneGroupCaptionColor1, kxOffice11NavPaneGroupCaptionColor2,
               gmHorizontal);
  // A separator ends here, with no highlight, image or text. Its line starts half a column's width
  // past the column, at 33 for a column 22 wide, and runs to the row's right edge.
  if (ACaption == cLineCaption) {
    const Integer Y = (R.Top + R.Bottom) / 2;
    ACanvas->Pen()->SetColor(kxGetDarkerColor(kxOffice11NavPaneGroupCaptionColor2, 80));
    ACanvas->MoveTo(AColumn.Right + AColumn.Width() / 2, Y);
    ACanvas->LineTo(R.Right, Y);
    return;
  }
  AColumn = gxRectInflate(AColumn, -1, -1);
  const TkxNavBarCustomButtonPainter& AButton = ButtonPainterClass();
  const bool ASelected = AState.Contains(sSelected), AChecked = AState.Contains(sActive);
  const bool ADisabled = AState.Contains(sDisabled);
  // A selected row is highlighted over its whole width, and if it is checked too, its mark goes on
  // top in the image column, so both stay visible. A row that is only checked gets the column
  // alone. Disabled rows take the highlight as well; only image and text show that they are
  // disabled.
  if (ASelected) {
    AButton.DrawButton(ACanvas, R, nullptr, kxOffice11NavPaneGroupCaptionHotColor1,
                       kxOffice11NavPaneGroupCaptionHotColor2, 255, 255, gmVertical, kxOffice11NavPaneBorder,
                       {});
    if (AChecked)
      AButton.DrawButton(ACanvas, AColumn, nullptr, kxOffice11NavPaneGroupCaptionPressedColor1,
                         kxOffice11NavPaneGroupCaptionPressedColor2, 255, 255, gmVertical,
                         kxOffice11NavPaneBorder, {});
  } else if (AChecked) {
    AButton.DrawButton(ACanvas, AColumn, nullptr, kxOffice11NavPaneGroupCaptionHotColor1,
                       kxOffice11NavPaneGroupCaptionHotColor1, 255, 255, gmVertical, kxOffice11NavPaneBorder,
                       {});
  }
  if (AImages && AImageIndex >= 0 && AImageIndex < AImages->Count()) {
    // With an indent of 3 and images 16 wide the column is 22 wide. Shrunk by 1 above and by 2
    // here, it puts the image at 3, the full indent; the pixel already taken from the column is
    // why the indent is lessened by 1.
    const TRect AImage = gxRectInflate(AColumn, -(AIndent - 1), -(AIndent - 1));
    AImages->Draw(ACanvas, AImage.Left, AImage.Top, AImageIndex, !ADisabled);
  }
  TRect AText(AColumn.Right + V->GetPopupMenuTextIndent(), R.Top, R.Right, R.Bottom);
  String AString = ACaption;
  ACanvas->Brush()->SetStyle(bsClear);
  // Disabled outranks selected, so a disabled row keeps its grey text even under the highlight.
  ACanvas->Font()->SetColor(ADisabled                            ? clGrayText
                            : ASelected && IsHighContrastWhite() ? clHighlightText
                                                                 : clMenuText);
  ACanvas->TextRect(AText, AString, {tfVerticalCenter, tfSingleLine});
}
