// The hide bars as the standard, NET and Office painters draw them: the bar, the buttons of auto-hidden
// controls with their sections (image, then the caption, turned upright on the left and right bars) and
// the scroll buttons.
#include <algorithm>

#include "platform/forms/ImgList.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// Edges of the buttons by bar position (left, top, right, bottom, undefined): the raised outer lines, the
// inner lines, the separator after a section, and the outline facing away from the dock edge.
constexpr Byte kTopEdges[] = {2, 1, 16, 16, 0};
// The top and bottom tables are drawn as a pair and together leave the side on the dock edge open.
// For the left bar, 2 (top) plus 32 (right and bottom) gives three sides, with no line on the
// left. The undefined position has 0 in every table, so no edge is chosen for it.
constexpr Byte kBottomEdges[] = {32, 32, 8, 4, 0};
constexpr Byte kSeparatorEdges[] = {8, 4, 8, 4, 0};
// The same three open-sided edges in one mask, for painters that draw the outline in a single
// call: 34 is 32 + 2 (right, bottom, top) for the left bar, and 20 is 16 + 4 (left, top, right)
// for the bottom bar.
constexpr Byte kOutlineEdges[] = {34, 33, 24, 20, 0};

constexpr UINT kHideBarTextFlags = 0x8024;

// Indexes the edge tables, so the order of the enumeration must stay left, top, right, bottom,
// undefined. A value past the fifth entry would read outside the arrays.
size_t At(TkxAutoHidePosition APosition) {
  return static_cast<size_t>(APosition);
}

bool IsUpright(TkxAutoHidePosition APosition) {
  return APosition == ahpLeft || APosition == ahpRight;
}

// The strip of AWidth along the bar's outer edge.
TRect OuterStrip(const TRect& R, TkxAutoHidePosition APosition, Integer AWidth) {
  switch (APosition) {
  case ahpLeft:
    return TRect(R.Left, R.Top, R.Left + AWidth, R.Bottom);
  case ahpTop:
    return TRect(R.Left, R.Top, R.Right, R.Top + AWidth);
  case ahpRight:
    return TRect(R.Right - AWidth, R.Top, R.Right, R.Bottom);
  case ahpBottom:
    return TRect(R.Left, R.Bottom - AWidth, R.Right, R.Bottom);
  default:
    // An undefined position has no outer edge, so the strip is empty.
    return TRect();
  }
}

} // namespace

// --- the button and its sections -------------------------------------------------------------------

void TkxDockSiteHideBarButton::Destroy() {
  ClearSections();
  Inherited::Destroy();
}

void TkxDockSiteHideBarButton::ClearSections() {
  // The button owns its sections, so pointers obtained earlier from AddSection or Sections are
  // dangling after this.
  for (TkxDockSiteHideBarButtonSection* S : FSections)
    S->Free();
  FSections.clear();
}

TkxDockSiteHideBarButtonSection* TkxDockSiteHideBarButton::AddSection(TkxCustomDockControl* ADockControl) {
  // A new section is collapsed and has no bounds yet. Until SetBounds gives it an area,
  // DrawHideBarButtonSection skips it.
  FSections.push_back(New<TkxDockSiteHideBarButtonSection>(ADockControl));
  return FSections.back();
}

TRect TkxDockSiteHideBarButton::Bounds() const {
  if (FSections.empty()) return TRect();
  // Relies on the sections being laid out in sequence along the bar, because those in between are
  // not looked at. Sections (0,0,20,22) and (20,0,90,22) give (0,0,90,22).
  const TRect& A = FSections.front()->Bounds();
  const TRect& B = FSections.back()->Bounds();
  return TRect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
               std::max(A.Bottom, B.Bottom));
}

// --- standard painter ------------------------------------------------------------------------------

void TkxDockControlPainter::DrawHideBar(TgxCanvas* ACanvas, const TRect& ARect, TkxAutoHidePosition) {
  ACanvas->FillRect(ARect, GetHideBarColor());
}

void TkxDockControlPainter::DrawHideBarButton(TgxCanvas* ACanvas, TkxDockSiteHideBarButton* AButton,
                                              TkxAutoHidePosition APosition) {
  // The background has to come first, since the sections draw their images and captions over it.
  // Both calls are virtual, so a derived painter can replace one part and keep this order.
  DrawHideBarButtonBackground(ACanvas, AButton, APosition);
  DrawHideBarButtonSections(ACanvas, AButton, APosition);
}

void TkxDockControlPainter::DrawHideBarButtonBackground(TgxCanvas* ACanvas, TkxDockSiteHideBarButton* AButton,
                                                        TkxAutoHidePosition APosition) {
  const TRect R = AButton->Bounds();
  DrawColorEdge(ACanvas, R, GetHideBarButtonColor(), 3, kTopEdges[At(APosition)]);
  DrawColorEdge(ACanvas, R, GetHideBarButtonColor(), 2, kBottomEdges[At(APosition)]);
}

void TkxDockControlPainter::DrawHideBarButtonSections(TgxCanvas* ACanvas, TkxDockSiteHideBarButton* AButton,
                                                      TkxAutoHidePosition APosition) {
  for (Integer I = 0; I < AButton->SectionCount(); ++I) {
    DrawHideBarButtonSection(ACanvas, AButton->Sections(I), APosition);
    // Separators go only between neighbours: three sections get two, and the far end of the last
    // one is left to the button's own edge.
    if (I + 1 < AButton->SectionCount())
      DrawHideBarButtonSectionSeparator(ACanvas, AButton->Sections(I), APosition);
  }
}

void TkxDockControlPainter::DrawHideBarButtonSectionSeparator(TgxCanvas* ACanvas,
                                                              TkxDockSiteHideBarButtonSection* ASection,
                                                              TkxAutoHidePosition APosition) {
  DrawColorEdge(ACanvas, ASection->Bounds(), GetHideBarButtonColor(), 2, kSeparatorEdges[At(APosition)]);
}

void TkxDockControlPainter::DrawHideBarButtonSection(TgxCanvas* ACanvas,
                                                     TkxDockSiteHideBarButtonSection* ASection,
                                                     TkxAutoHidePosition APosition) {
  TRect R = ASection->Bounds();
  if (R.IsEmpty()) return;
  TkxCustomDockControl* AControl = ASection->DockControl();
  // Without a valid image no strip is cut off and the caption gets the whole section.
  if (IsValidImageIndex(AControl->ImageIndex())) {
    // The image's strip at the start of the section: across the bar's length on left and right bars.
    const Integer AStrip = GetDefaultImageSize(APosition) + 2 * GetHideBarHorizInterval();
    // Copied before R is trimmed, so the two areas split the section without overlapping. With an
    // image size of 16 and an interval of 4 the strip is 24, so a section from 0 to 100 on a top
    // bar gives the image 0 to 24 and the caption 24 to 100. A section shorter than the strip goes
    // entirely to the image.
    TRect AImage = R;
    if (IsUpright(APosition)) {
      AImage.Bottom = std::min(R.Bottom, R.Top + AStrip);
      R.Top = AImage.Bottom;
    } else {
      AImage.Right = std::min(R.Right, R.Left + AStrip);
      R.Left = AImage.Right;
    }
    DrawHideBarButtonImage(ACanvas, AControl, AImage);
  }
  // Expanded is not tested here: when the bounds hold no more than the image strip, R is empty and
  // the text method returns at once.
  DrawHideBarButtonText(ACanvas, AControl, R, APosition);
}

void TkxDockControlPainter::DrawHideBarButtonImage(TgxCanvas* ACanvas, TkxCustomDockControl* AControl,
                                                   const TRect& ARect) {
  TCustomImageList* AImages = AControl->Images();
  if (!AImages || !IsValidImageIndex(AControl->ImageIndex())) return;
  // Centres by the image list's own size: a 16 by 16 image in a 24 by 22 strip starts 4 pixels in
  // and 3 down.
  const TRect R = gxRectCenter(ARect, AImages->Width(), AImages->Height());
  AImages->Draw(ACanvas->Canvas(), R.Left, R.Top, AControl->ImageIndex());
}

void TkxDockControlPainter::DrawHideBarButtonText(TgxCanvas* ACanvas, TkxCustomDockControl* AControl,
                                                  const TRect& ARect, TkxAutoHidePosition APosition) {
  // A margin of 2 pixels on each side, so an area 4 pixels or less in either direction has no room
  // for text.
  const TRect R = gxRectInflate(ARect, -2, -2);
  if (R.IsEmpty()) return;
  ACanvas->Font()->Assign(GetHideBarButtonFont());
  // Upright on the left and right bars: the area turned to lie, the text written across it, turned back.
  gxDrawText(ACanvas, AControl->Caption(), R, kHideBarTextFlags, GetHideBarButtonFontColor(),
             IsUpright(APosition) ? raMinus90 : ra0);
}

void TkxDockControlPainter::DrawHideBarScrollButton(TgxCanvas* ACanvas, const TRect& ARect,
                                                    TgxButtonState AState, TgxArrowDirection ADirection) {
  // Painters that keep this method change the look of the arrows just by overriding
  // LookAndFeelPainter.
  LookAndFeelPainter()->DrawArrow(ACanvas, ARect, AState, ADirection, true);
}

// --- NET painter -----------------------------------------------------------------------------------

void TkxDockControlNETPainter::DrawHideBar(TgxCanvas* ACanvas, const TRect& ARect,
                                           TkxAutoHidePosition APosition) {
  ACanvas->FillRect(ARect, GetNETBackColor());
  const TRect AStrip = OuterStrip(ARect, APosition, GetHideBarVertInterval());
  ACanvas->FillRect(AStrip, GetHideBarButtonColor());
  // The strip leaves the clip region, so buttons drawn afterwards on this canvas cannot paint over
  // it. The bar must therefore be drawn before its buttons, and the exclusion is still in force on
  // return.
  ACanvas->ExcludeClipRect(AStrip);
}

void TkxDockControlNETPainter::DrawHideBarButtonBackground(TgxCanvas* ACanvas,
                                                           TkxDockSiteHideBarButton* AButton,
                                                           TkxAutoHidePosition APosition) {
  const TRect R = AButton->Bounds();
  // The fill must precede the outline, which lies on the same rectangle and would otherwise be
  // covered.
  ACanvas->FillRect(R, GetHideBarButtonColor());
  DrawColorEdge(ACanvas, R, GetHideBarButtonColor(), 1, kOutlineEdges[At(APosition)]);
}

TgxCustomLookAndFeelPainter* TkxDockControlNETPainter::LookAndFeelPainter() {
  // Flat and ultra-flat share this painter class, and both get the ultra-flat arrows.
  return gxLookAndFeelPaintersManager()->GetPainter(lfsUltraFlat);
}

// --- Office painter --------------------------------------------------------------------------------

void TkxDockControlOfficePainter::DrawHideBar(TgxCanvas* ACanvas, const TRect& ARect,
                                              TkxAutoHidePosition APosition) {
  const Integer W = GetHideBarVertInterval();
  const TRect AStrip = OuterStrip(ARect, APosition, W);
  switch (APosition) {
  case ahpLeft:
    // The side bars are solid, each in the colour that the top and bottom gradients have at that
    // end: those run from left to right, from kxOffice11ToolbarsColor2 to
    // kxOffice11ToolbarsColor1. The strips pair the two dock colours in the same way, so changing
    // one case alone would break the match at the corners.
    ACanvas->FillRect(ARect, kxOffice11ToolbarsColor2);
    ACanvas->FillRect(AStrip, kxOffice11DockColor1);
    break;
  case ahpRight:
    ACanvas->FillRect(ARect, kxOffice11ToolbarsColor1);
    ACanvas->FillRect(AStrip, kxOffice11DockColor2);
    break;
  case ahpTop:
  case ahpBottom:
    FillGradientRect(ACanvas->Handle(), ARect, kxOffice11ToolbarsColor2, kxOffice11ToolbarsColor1, true);
    FillGradientRect(ACanvas->Handle(), AStrip, kxOffice11DockColor1, kxOffice11DockColor2, true);
    break;
  default:
    // With an undefined position nothing is painted and the clip region stays as it was.
    return;
  }
  ACanvas->ExcludeClipRect(AStrip);
}

void TkxDockControlOfficePainter::DrawHideBarButton(TgxCanvas* ACanvas, TkxDockSiteHideBarButton* AButton,
                                                    TkxAutoHidePosition APosition) {
  // The inherited sequence runs with this class's empty background method, so it draws only the
  // sections and separators. The outline follows last because an expanded section's gradient fills
  // its whole bounds and would hide it.
  TkxDockControlNETPainter::DrawHideBarButton(ACanvas, AButton, APosition);
  DrawColorEdge(ACanvas, AButton->Bounds(), kxOffice11SelectedBorderColor, 0, kOutlineEdges[At(APosition)]);
}

void TkxDockControlOfficePainter::DrawHideBarButtonSection(TgxCanvas* ACanvas,
                                                           TkxDockSiteHideBarButtonSection* ASection,
                                                           TkxAutoHidePosition APosition) {
  if (ASection->Expanded() && !ASection->Bounds().IsEmpty()) {
    // From the selected to the downed colour away from the dock edge on left and top bars.
    const bool AFromSelected = APosition == ahpLeft || APosition == ahpTop;
    // The order swaps with the side so that kxOffice11DownedSelectedColor lies at the dock edge on
    // all four bars: the left end on a left bar, the right end on a right bar.
    const TColor A = AFromSelected ? kxOffice11DownedSelectedColor : kxOffice11DownedColor;
    const TColor B = AFromSelected ? kxOffice11DownedColor : kxOffice11DownedSelectedColor;
    FillGradientRect(ACanvas->Handle(), ASection->Bounds(), A, B, IsUpright(APosition));
  }
  // Image and caption go on top of the gradient. A collapsed section gets no fill of its own, so
  // the bar's colour shows behind it.
  TkxDockControlNETPainter::DrawHideBarButtonSection(ACanvas, ASection, APosition);
}

TgxCustomLookAndFeelPainter* TkxDockControlOfficePainter::LookAndFeelPainter() {
  // Replaces the ultra-flat choice inherited from the NET painter, so the scroll arrows follow the
  // Office 11 scheme like the bar.
  return gxLookAndFeelPaintersManager()->GetPainter(lfsOffice11);
}
