/*
 * Supplies the explorer bars' look: sizes scaled to the current DPI, default styles built on
 * system colours, and the drawing of borders, expand signs and splitters. Registration ties each
 * view's number and name to a painter class, and that painter names the view info, controller and
 * element painters to use. The layout code reads the sizes given here, so changing one can move
 * groups or alter scrolling. Element painters are single shared constant objects, which get what
 * they draw through parameters. Initialization and finalization must cover the same views.
 */
#include "ui/navbar/kxNavBarExplorerBarView.h"

#include "platform/gdi/WinUserGdi.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarAdvExplorerBarView.h"
#include "ui/navbar/kxNavBarViews.h"

// ---------------------------------------------------------------------------------------------------
// Metrics and default styles

Integer TkxNavBarExplorerBarViewInfo::GetGroupCaptionHeightAddon() {
  return gxGetValueCurrentDPI(12);
}

Integer TkxNavBarExplorerBarViewInfo::GetGroupSeparatorWidth() {
  return gxGetValueCurrentDPI(15);
}

TSize TkxNavBarExplorerBarViewInfo::GetGroupCaptionSignSize() {
  // The width also serves as the scroll bar's small step, so a larger sign makes scrolling
  // coarser.
  return TSize{gxGetValueCurrentDPI(18), gxGetValueCurrentDPI(18)};
}

TPoint TkxNavBarExplorerBarViewInfo::GetGroupEdges() {
  // Y is also the margin below the last group, counted in both the free height and the scroll
  // range.
  return TPoint{gxGetValueCurrentDPI(12), gxGetValueCurrentDPI(12)};
}

TRect TkxNavBarExplorerBarViewInfo::GetLinksImageEdges() {
  // An override of GetAbsoluteLinksImageEdges must return unscaled values, or left and right are
  // scaled twice. At 192 dpi the edges 13, 4, 7, 4 become 26, 4, 14, 4.
  const TRect R = GetAbsoluteLinksImageEdges();
  return TRect(gxGetValueCurrentDPI(R.Left), R.Top, gxGetValueCurrentDPI(R.Right), R.Bottom);
}

void TkxNavBarExplorerBarViewInfo::AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clWindow);
  AStyle->SetBackColor2(clWindow);
}

void TkxNavBarExplorerBarViewInfo::AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultBackgroundStyle(AStyle);
}

void TkxNavBarExplorerBarViewInfo::AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clBtnFace);
  AStyle->SetBackColor2(clBtnFace);
  AStyle->Font()->SetColor(clBtnText);
  AStyle->Font()->SetStyle(TFontStyles{fsBold});
}

void TkxNavBarExplorerBarViewInfo::AssignDefaultGroupHeaderActiveStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  // The header's defaults come first and the differences after, since Assign would overwrite
  // colours set before it. The bold font is taken over this way.
  AStyle->Assign(DefaultStyle(dsGroupHeader));
  AStyle->SetBackColor(clActiveCaption);
  AStyle->SetBackColor2(clActiveCaption);
  AStyle->Font()->SetColor(clCaptionText);
}

void TkxNavBarExplorerBarViewInfo::AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Font()->SetColor(clWindowText);
  AStyle->SetHAlignment(haCenter);
}

void TkxNavBarExplorerBarViewInfo::AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsItem));
  AStyle->Font()->SetColor(clGrayText);
}

void TkxNavBarExplorerBarViewInfo::AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultItemHotTrackedStyle(AStyle);
  // The set is a copy, so it has to be written back; adding to it keeps the font styles the
  // inherited call chose.
  TFontStyles AStyles = AStyle->Font()->Style();
  AStyles.Include(fsUnderline);
  AStyle->Font()->SetStyle(AStyles);
}

void TkxNavBarExplorerBarViewInfo::AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultItemPressedStyle(AStyle);
  TFontStyles AStyles = AStyle->Font()->Style();
  AStyles.Include(fsUnderline);
  AStyle->Font()->SetStyle(AStyles);
}

// ---------------------------------------------------------------------------------------------------
// Element painters

const TkxNavBarExplorerBarBorderPainter& TkxNavBarExplorerBarBorderPainter::Instance() {
  // Built on first use and kept until the program ends, so callers may hold the reference but must
  // not free it.
  static const TkxNavBarExplorerBarBorderPainter AInstance;
  return AInstance;
}

void TkxNavBarExplorerBarBorderPainter::InternalDrawBorder(TCanvas* ACanvas, TRect R, TColor ABorderColor,
                                                           bool AWithCaption) const {
  const HDC DC = ACanvas->Handle();
  // Right and bottom edges are exclusive: for a width of 100 the right line fills 99 to 100.
  FillRectByColor(DC, TRect(R.Left, R.Top, R.Left + 1, R.Bottom), ABorderColor);
  FillRectByColor(DC, TRect(R.Right - 1, R.Top, R.Right, R.Bottom), ABorderColor);
  FillRectByColor(DC, TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), ABorderColor);
  if (!AWithCaption) FillRectByColor(DC, TRect(R.Left, R.Top, R.Right, R.Top + 1), ABorderColor);
}

const TkxNavBarExplorerBarSignPainter& TkxNavBarExplorerBarSignPainter::Instance() {
  static const TkxNavBarExplorerBarSignPainter AInstance;
  return AInstance;
}

void TkxNavBarExplorerBarSignPainter::DrawSignSelection(TCanvas* ACanvas, const TRect& R,
                                                        const TkxNavBarObjectStates& AState) {
  if (!AState.Contains(sHotTracked)) return;
  // DrawEdge takes a rectangle it may change, so it gets a copy of the constant R.
  RECT AEdge = R;
  DrawEdge(ACanvas->Handle(), &AEdge, BDR_RAISEDINNER, BF_RECT);
}

void TkxNavBarExplorerBarSignPainter::InternalDrawSign(TCanvas* ACanvas, TRect R, TColor AForeColor, TColor,
                                                       TColor, const TkxNavBarObjectStates& AState) const {
  // The raised edge goes first, so the chevrons are drawn over it.
  DrawSelection(ACanvas, R, AState);
  ACanvas->Pen()->SetStyle(psSolid);
  ACanvas->Pen()->SetWidth(1);
  ACanvas->Pen()->SetColor(AForeColor);
  // D flips the chevrons: at 1 the arms run down from the tip, so it points up; at -1 they run up
  // and it points down.
  const Integer D = AState.Contains(sExpanded) ? 1 : -1;
  const TPoint C{R.Left + R.Width() / 2, R.Top + R.Height() / 2};
  for (Integer AChevron = 0; AChevron < 2; ++AChevron) {
    // In an 18 by 18 sign at 0, 0 the centre is 9, 9. Open, the tips are at 8, 5 and 8, 9; closed,
    // at 8, 13 and 8, 9.
    const TPoint A{C.X - 1, C.Y - 4 * D + 4 * D * AChevron};
    const TPoint L{A.X - 3, A.Y + 3 * D};
    // One pixel too far on purpose, as Polyline leaves out the last point: from 5, 8 over the tip
    // 8, 5 to 12, 9 the last pixel drawn is 11, 8, level with the left end.
    const TPoint Rt{L.X + 7, L.Y + D};
    // Two strokes side by side make the chevron bold.
    ACanvas->Polyline({L, A, Rt});
    ACanvas->Polyline({TPoint{L.X + 1, L.Y}, TPoint{A.X, A.Y + D}, TPoint{Rt.X - 1, Rt.Y}});
  }
}

// ---------------------------------------------------------------------------------------------------
// Painters and registration

const TkxNavBarCustomGroupBorderPainter& TkxNavBarExplorerBarPainter::GroupBorderPainterClass() {
  return TkxNavBarExplorerBarBorderPainter::Instance();
}

const TkxNavBarCustomSignPainter& TkxNavBarExplorerBarPainter::SignPainterClass() {
  return TkxNavBarExplorerBarSignPainter::Instance();
}

void TkxNavBarExplorerBarPainter::DrawGroup(TkxNavBarGroupViewInfo* AInfo) {
  Inherited::DrawGroup(AInfo);
  // The splitter lies outside the group's own rectangle, so it is drawn separately. An empty
  // rectangle is the layout's sign that there is none.
  if (auto* AExplorerInfo = dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(AInfo);
      AExplorerInfo && !AExplorerInfo->SplitterRect().IsEmpty())
    DrawGroupControlSplitter(AExplorerInfo);
}

const TkxNavBarCustomSelectionPainter& TkxNavBarUltraFlatExplorerBarPainter::SelectionPainterClass() {
  return TkxNavBarUltraFlatSelectionPainter::Instance();
}

void kxNavBarExplorerBarViewsInitialize() {
  RegisterView(kxNavBarExplorerBarViewID, u"ExplorerBarView", TkxNavBarExplorerBarPainter::StaticClass());
  RegisterView(kxNavBarUltraFlatExplorerBarViewID, u"UltraFlatExplorerBarView",
               TkxNavBarUltraFlatExplorerBarPainter::StaticClass());
  RegisterView(kxNavBarAdvExplorerBarViewID, u"AdvExplorerBarView",
               TkxNavBarAdvExplorerBarPainter::StaticClass());
}

void kxNavBarExplorerBarViewsFinalize() {
  // A view added to the registration above must be listed here too, or it stays registered after
  // shut-down.
  for (Integer AID :
       {kxNavBarExplorerBarViewID, kxNavBarUltraFlatExplorerBarViewID, kxNavBarAdvExplorerBarViewID})
    UnRegisterView(AID);
}
