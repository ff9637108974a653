// The painter base: label lines, bevels, galleries, drop-down lists, breadcrumb edits, alert windows, print
// preview, calculator colours and message boxes.
#include "ui/skins/gxLookAndFeelPainters.h"

// Label line

void TgxCustomLookAndFeelPainter::DrawLabelLine(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                TColor /*AOuterColor*/, TColor /*AInnerColor*/,
                                                bool /*AIsVertical*/) {}
Integer TgxCustomLookAndFeelPainter::LabelLineHeight() {
  return 0;
}

// Layout control, scroll box, print preview, calculator, customization form, message box

TRect TgxCustomLookAndFeelPainter::PrintPreviewPageBordersWidth() {
  return TRect();
}
void TgxCustomLookAndFeelPainter::DrawPrintPreviewBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawPrintPreviewPageBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                 const TRect& /*AContentRect*/,
                                                                 bool /*ASelected*/, bool /*ADrawContent*/) {}
TColor TgxCustomLookAndFeelPainter::CalcEditButtonTextColor(TgxCalcButtonKind /*AButtonKind*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::GetCustomizationFormListBackgroundColor() {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawMessageBox(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                 const String& /*AMessage*/, TFont* /*AFont*/,
                                                 TColor /*AColor*/) {}

// Breadcrumb edit

TColor TgxCustomLookAndFeelPainter::BreadcrumbEditBackgroundColor(TkxBreadcrumbEditState /*AState*/) {
  return clDefault;
}
TRect TgxCustomLookAndFeelPainter::BreadcrumbEditBordersSize() {
  return TRect();
}
Integer TgxCustomLookAndFeelPainter::BreadcrumbEditButtonAreaSeparatorSize() {
  return 0;
}
TRect TgxCustomLookAndFeelPainter::BreadcrumbEditButtonContentOffsets(bool /*AIsFirst*/, bool /*AIsLast*/) {
  return TRect();
}
Integer TgxCustomLookAndFeelPainter::BreadcrumbEditDropDownButtonOriginalWidth() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::BreadcrumbEditDropDownButtonWidth() {
  return 0;
}
bool TgxCustomLookAndFeelPainter::BreadcrumbEditIsFadingSupports() {
  return false;
}
Integer TgxCustomLookAndFeelPainter::BreadcrumbEditNodeDelimiterSize() {
  return 0;
}
TColor TgxCustomLookAndFeelPainter::BreadcrumbEditNodeTextColor(TkxBreadcrumbEditButtonState /*AState*/) {
  return clDefault;
}
TRect TgxCustomLookAndFeelPainter::BreadcrumbEditNodeTextOffsets() {
  return TRect();
}
TSize TgxCustomLookAndFeelPainter::BreadcrumbEditProgressChunkOverlaySize() {
  return TSize();
}
TRect TgxCustomLookAndFeelPainter::BreadcrumbEditProgressChunkPadding() {
  return TRect();
}
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditBorders(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                            TgxBorders /*ABorders*/,
                                                            TkxBreadcrumbEditState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditButtonAreaSeparator(TgxCanvas* /*ACanvas*/,
                                                                        const TRect& /*R*/,
                                                                        TkxBreadcrumbEditState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                           TkxBreadcrumbEditButtonState /*AState*/,
                                                           bool /*AIsFirst*/, bool /*AIsLast*/) {}
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditDropDownButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                   TkxBreadcrumbEditButtonState /*AState*/,
                                                                   bool /*AIsInEditor*/) {}
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditDropDownButtonGlyph(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TkxBreadcrumbEditButtonState /*AState*/,
    bool /*AIsInEditor*/) {}
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditNode(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                         TkxBreadcrumbEditButtonState /*AState*/,
                                                         bool /*AHasDelimiter*/) {}
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditNodeDelimiter(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                  TkxBreadcrumbEditButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditNodeDelimiterGlyph(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TkxBreadcrumbEditButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditNodeMoreButtonGlyph(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TkxBreadcrumbEditButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditProgressChunk(TgxCanvas* /*ACanvas*/,
                                                                  const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditProgressChunkOverlay(TgxCanvas* /*ACanvas*/,
                                                                         const TRect& /*R*/) {}

// Drop-down list box

void TgxCustomLookAndFeelPainter::DrawDropDownListBoxBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                bool /*AHasBorders*/) {}
void TgxCustomLookAndFeelPainter::DrawDropDownListBoxGutterBackground(TgxCanvas* /*ACanvas*/,
                                                                      const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawDropDownListBoxSelection(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                               const TRect& /*AGutterRect*/) {}
void TgxCustomLookAndFeelPainter::DrawDropDownListBoxSeparator(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                               const TRect& /*AGutterRect*/) {}
Integer TgxCustomLookAndFeelPainter::DropDownListBoxBordersSize() {
  return 0;
}
TRect TgxCustomLookAndFeelPainter::DropDownListBoxItemImageOffsets() {
  return TRect();
}
TColor TgxCustomLookAndFeelPainter::DropDownListBoxItemTextColor(bool /*ASelected*/) {
  return clDefault;
}
TRect TgxCustomLookAndFeelPainter::DropDownListBoxItemTextOffsets() {
  return TRect();
}
Integer TgxCustomLookAndFeelPainter::DropDownListBoxSeparatorSize() {
  return 0;
}

// Alert window

TRect TgxCustomLookAndFeelPainter::AlertWindowButtonContentOffsets(TkxAlertWindowButtonKind /*AKind*/) {
  return TRect();
}
TSize TgxCustomLookAndFeelPainter::AlertWindowButtonGlyphSize(TkxAlertWindowButtonKind /*AKind*/) {
  return TSize();
}
TRect TgxCustomLookAndFeelPainter::AlertWindowContentOffsets() {
  return TRect();
}
Integer TgxCustomLookAndFeelPainter::AlertWindowCornerRadius() {
  return 0;
}
TColor TgxCustomLookAndFeelPainter::AlertWindowNavigationPanelTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::AlertWindowTextColor() {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawAlertWindowBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawAlertWindowButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        TgxButtonState /*AState*/,
                                                        TkxAlertWindowButtonKind /*AKind*/, bool /*ADown*/) {}
void TgxCustomLookAndFeelPainter::DrawAlertWindowNavigationPanel(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {
}

// Gallery

TRect TgxCustomLookAndFeelPainter::GetGalleryGroupHeaderContentOffsets() {
  return TRect();
}
TColor TgxCustomLookAndFeelPainter::GetGalleryGroupTextColor() {
  return clDefault;
}
TColor
TgxCustomLookAndFeelPainter::GetGalleryItemCaptionTextColor(const TkxGalleryItemViewState& /*AState*/) {
  return clDefault;
}
TColor
TgxCustomLookAndFeelPainter::GetGalleryItemDescriptionTextColor(const TkxGalleryItemViewState& /*AState*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::GetGalleryItemImageFrameColor() {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawGalleryBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawGalleryGroupHeader(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
bool TgxCustomLookAndFeelPainter::DrawGalleryItemSelectionFirst() {
  return false;
}
void TgxCustomLookAndFeelPainter::DrawGalleryItemSelection(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                           const TkxGalleryItemViewState& /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawGalleryItemImageFrame(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
TColor TgxCustomLookAndFeelPainter::GetColorGalleryGlyphFrameColor() {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawColorGalleryItemSelection(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                const TkxGalleryItemViewState& /*AState*/) {}

// Bevel

TSize TgxCustomLookAndFeelPainter::GetBevelMinimalShapeSize(TkxBevelShape /*AShape*/) {
  return TSize();
}
void TgxCustomLookAndFeelPainter::GetBevelShapeColors(TColor& /*AColor1*/, TColor& /*AColor2*/) {}
void TgxCustomLookAndFeelPainter::DrawBevelFrame(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                 TColor /*AColor1*/, TColor /*AColor2*/, bool /*AIsBox*/) {}
void TgxCustomLookAndFeelPainter::DrawBevelLine(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                TColor /*AColor1*/, TColor /*AColor2*/,
                                                bool /*AIsVertical*/) {}
void TgxCustomLookAndFeelPainter::DrawBevelShape(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                 TkxBevelShape /*AShape*/, TkxBevelStyle /*AStyle*/) {}
