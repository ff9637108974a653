// The painter base: label lines, bevels, galleries, drop-down lists, breadcrumb edits, alert windows, print
// preview, calculator colours and message boxes.
#include <utility>

#include "platform/gdi/WinUserGdi.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// The sides a line is drawn on: top and bottom of a horizontal line, left and right of a vertical one.
TgxBorders LineBorders(bool AIsVertical) {
  // Framing just two opposite sides with DrawComplexFrame gives a two-tone line, one strip in each
  // colour; the label line, bevel lines and list separator are drawn this way.
  return AIsVertical ? TgxBorders{bLeft, bRight} : TgxBorders{bTop, bBottom};
}

// A breadcrumb button is drawn as a push button; focus alone does not show.
TgxButtonState BreadcrumbButtonState(TkxBreadcrumbEditButtonState AState) {
  // Indexed by the enum's ordinal, so the entries must follow the declaration order of
  // TkxBreadcrumbEditButtonState, and a new state there needs an entry here.
  static constexpr TgxButtonState kStates[] = {gxbsNormal, gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled};
  return kStates[AState];
}

// The TRect returned here is four margins, not a position: left, top, right and bottom all hold
// AValue, scaled for the current DPI.
TRect ScaledMargins(Integer AValue) {
  return gxGetValueCurrentDPI(TRect(AValue, AValue, AValue, AValue));
}

// DrawGalleryItemSelection blends this over the item with an alpha that depends on the state, so
// it does not appear at full strength.
constexpr TColor kGallerySelectionColor = TColor(0x582801);
// Used as it is for a focused item; the frames of checked and pressed items are tints of it, so
// changing it moves those too.
constexpr TColor kGalleryFocusFrameColor = TColor(0xCEA27D);
constexpr TColor kGalleryHoverFrameColor = TColor(0xFBD6B8);

} // namespace

// Label line

void TgxCustomLookAndFeelPainter::DrawLabelLine(TgxCanvas* ACanvas, const TRect& R, TColor AOuterColor,
                                                TColor AInnerColor, bool AIsVertical) {
  // clDefault picks the system bevel colours for each argument separately, so a caller may
  // override one and keep the other.
  ACanvas->DrawComplexFrame(R, AOuterColor == clDefault ? clBtnShadow : AOuterColor,
                            AInnerColor == clDefault ? clBtnHighlight : AInnerColor,
                            LineBorders(AIsVertical));
}

// One pixel for each of the two colours of DrawLabelLine; the value is not scaled with the DPI.
Integer TgxCustomLookAndFeelPainter::LabelLineHeight() {
  return 2;
}

// Print preview, calculator, customization form and message box

TRect TgxCustomLookAndFeelPainter::PrintPreviewPageBordersWidth() {
  // Room for the page's frame and shadow as drawn for a selected page: two pixels of frame on each
  // side, plus two of shadow at the right and bottom, which makes 4 there.
  return TRect(2, 2, 4, 4);
}

void TgxCustomLookAndFeelPainter::DrawPrintPreviewBackground(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, clBtnShadow);
}

// The page: the content, a frame around it (in the selection colour when selected) and a drop shadow at
// the right and bottom.
void TgxCustomLookAndFeelPainter::DrawPrintPreviewPageBackground(TgxCanvas* ACanvas, const TRect& R,
                                                                 const TRect& AContentRect, bool ASelected,
                                                                 bool ADrawContent) {
  // Indexed by ASelected: false gives entry 0, true gives entry 1.
  static constexpr TColor kFrameColors[] = {clWindowText, clHighlight};
  ACanvas->SaveClipRegion();
  // Two pixels are kept free at the right and bottom for the shadow. With R = (0, 0, 100, 100) a
  // selected page's frame fills (0, 0, 98, 98) and its shadow reaches 100; an unselected one
  // shrinks to (1, 1, 97, 97), so its frame is a pixel thinner and its shadow ends at 99.
  TRect AFrame(R.Left, R.Top, R.Right - 2, R.Bottom - 2);
  if (!ASelected) AFrame = gxRectInflate(AFrame, -1);
  if (ADrawContent) ACanvas->FillRect(AContentRect, clWindow);
  // The areas are painted from the inside out, each one excluded before the next. Without this the
  // solid frame fill below would cover the content. The exclusion also holds when ADrawContent is
  // false, so the content area is then left untouched.
  ACanvas->ExcludeClipRect(AContentRect);
  ACanvas->FillRect(AFrame, kFrameColors[ASelected]);
  // With the frame excluded as well, the offset fill that follows shows only as an L-shaped strip
  // along the right and bottom edges.
  ACanvas->ExcludeClipRect(AFrame);
  ACanvas->FillRect(gxRectOffset(AFrame, 2, 2), clWindowText);
  // Undoes both exclusions; without it the caller could not draw the page's content afterwards.
  ACanvas->RestoreClipRegion();
}

// TColor keeps red in its low byte, so 0x0000FF is red and 0xFF0000 is blue; the 0x80 values are
// the dark shades of the same two colours.
TColor TgxCustomLookAndFeelPainter::CalcEditButtonTextColor(TgxCalcButtonKind AButtonKind) {
  switch (AButtonKind) {
  case cbBack:
  case cbCancel:
  case cbClear:
    return TColor(0x000080);
  case cbSqrt:
  case cbPercent:
  case cbRev:
    return TColor(0x800000);
  case cbMC:
  case cbMR:
  case cbMS:
  case cbMP:
  case cbDiv:
  case cbMul:
  case cbSub:
  case cbAdd:
  case cbEqual:
    return TColor(0x0000FF);
  default: // the digits, sign, decimal point and no button
    return TColor(0xFF0000);
  }
}

TColor TgxCustomLookAndFeelPainter::GetCustomizationFormListBackgroundColor() {
  return clBtnFace;
}

// The frame stays out of the caller's later drawing.
void TgxCustomLookAndFeelPainter::DrawMessageBox(TgxCanvas* ACanvas, const TRect& R, const String& AMessage,
                                                 TFont* AFont, TColor AColor) {
  // The last argument keeps the frame from being painted over: the fill on the next line covers
  // the whole of R, border included.
  ACanvas->FrameRect(R, DefaultGridLineColor(), 1, gxBordersAll, true);
  ACanvas->FillRect(R, AColor == clNone ? DefaultGroupColor() : AColor);
  // A null AFont leaves the canvas font as it is. A font set here is not put back, so it stays
  // selected after the call.
  if (AFont) ACanvas->SetFont(AFont);
  // A clear brush lets the text go over the fill without a background box of its own. The brush is
  // left solid at the end, whatever style it had before.
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->DrawTexT(AMessage, R, gxtfHCenter | gxtfVCenter | gxtfSingleLine);
  ACanvas->Brush()->SetStyle(bsSolid);
}

// Breadcrumb edit

TColor TgxCustomLookAndFeelPainter::BreadcrumbEditBackgroundColor(TkxBreadcrumbEditState /*AState*/) {
  return clBtnFace;
}

TRect TgxCustomLookAndFeelPainter::BreadcrumbEditBordersSize() {
  return TRect(1, 1, 1, 1);
}

// The edit reserves these two pixels although DrawBreadcrumbEditButtonAreaSeparator paints nothing
// here, so the separator appears as a plain gap.
Integer TgxCustomLookAndFeelPainter::BreadcrumbEditButtonAreaSeparatorSize() {
  return 2;
}

TRect TgxCustomLookAndFeelPainter::BreadcrumbEditButtonContentOffsets(bool /*AIsFirst*/, bool /*AIsLast*/) {
  return ScaledMargins(3);
}

Integer TgxCustomLookAndFeelPainter::BreadcrumbEditDropDownButtonOriginalWidth() {
  // The system width of the arrow button of a horizontal scroll bar, so the drop-down button
  // follows the user's Windows settings.
  return GetSystemMetrics(SM_CXHSCROLL);
}

Integer TgxCustomLookAndFeelPainter::BreadcrumbEditDropDownButtonWidth() {
  Integer AResult = BreadcrumbEditDropDownButtonOriginalWidth();
  // Adjusts the value in place, which is why it needs a local variable. Layout code that wants the
  // width before this step calls BreadcrumbEditDropDownButtonOriginalWidth instead.
  kxAdjustToTouchableSize(AResult);
  return AResult;
}

bool TgxCustomLookAndFeelPainter::BreadcrumbEditIsFadingSupports() {
  return false;
}

Integer TgxCustomLookAndFeelPainter::BreadcrumbEditNodeDelimiterSize() {
  return gxGetValueCurrentDPI(16);
}

// Only the disabled state has a colour of its own; hot, pressed and focused nodes use the normal
// symbol colour. The delimiter arrows take their colour from here too.
TColor TgxCustomLookAndFeelPainter::BreadcrumbEditNodeTextColor(TkxBreadcrumbEditButtonState AState) {
  return ButtonSymbolColor(AState == kxbcbsDisabled ? gxbsDisabled : gxbsNormal, clDefault);
}

TRect TgxCustomLookAndFeelPainter::BreadcrumbEditNodeTextOffsets() {
  return ScaledMargins(4);
}

// An empty size matches DrawBreadcrumbEditProgressChunkOverlay, which draws nothing; a painter
// that adds an overlay has to supply both.
TSize TgxCustomLookAndFeelPainter::BreadcrumbEditProgressChunkOverlaySize() {
  return TSize();
}

TRect TgxCustomLookAndFeelPainter::BreadcrumbEditProgressChunkPadding() {
  return TRect(1, 1, 1, 1);
}

void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditBorders(TgxCanvas* ACanvas, const TRect& R,
                                                            TgxBorders ABorders,
                                                            TkxBreadcrumbEditState /*AState*/) {
  ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight, ABorders);
}

void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditButtonAreaSeparator(TgxCanvas* /*ACanvas*/,
                                                                        const TRect& /*R*/,
                                                                        TkxBreadcrumbEditState /*AState*/) {}

// Only a hot or pressed button shows; a normal, focused or disabled one leaves the edit's background.
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditButton(TgxCanvas* ACanvas, const TRect& R,
                                                           TkxBreadcrumbEditButtonState AState,
                                                           bool /*AIsFirst*/, bool /*AIsLast*/) {
  const TgxButtonState AButtonState = BreadcrumbButtonState(AState);
  // Focused needs no test of its own, because BreadcrumbButtonState has already turned it into
  // gxbsNormal.
  if (AButtonState != gxbsNormal && AButtonState != gxbsDisabled)
    DrawButton(ACanvas, R, String(), AButtonState, true, clDefault, clDefault);
}

void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                                                   TkxBreadcrumbEditButtonState AState,
                                                                   bool AIsInEditor) {
  // Inside an editor the button is drawn in every state, at rest and disabled too. Elsewhere it
  // behaves like the other breadcrumb buttons and appears only when hot or pressed.
  if (AIsInEditor)
    DrawButton(ACanvas, R, String(), BreadcrumbButtonState(AState), true, clDefault, clDefault);
  else
    DrawBreadcrumbEditButton(ACanvas, R, AState, true, true);
}

void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditDropDownButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                                        TkxBreadcrumbEditButtonState AState,
                                                                        bool /*AIsInEditor*/) {
  // The arrow keeps two pixels clear of the button's edge on each side. Its colour comes from the
  // mapped state, so a focused button has the normal arrow colour.
  DrawButtonArrow(ACanvas, gxRectInflate(R, -2), ButtonSymbolColor(BreadcrumbButtonState(AState), clDefault));
}

void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditNode(TgxCanvas* ACanvas, const TRect& R,
                                                         TkxBreadcrumbEditButtonState AState,
                                                         bool AHasDelimiter) {
  DrawBreadcrumbEditButton(ACanvas, R, AState, false, AHasDelimiter);
}

// The delimiter is a button of its own with its own state, so it can be hot or pressed
// independently of the node's text part.
void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditNodeDelimiter(TgxCanvas* ACanvas, const TRect& R,
                                                                  TkxBreadcrumbEditButtonState AState) {
  DrawBreadcrumbEditButton(ACanvas, R, AState, false, false);
}

void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditNodeDelimiterGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                                       TkxBreadcrumbEditButtonState AState) {
  DrawArrow(ACanvas, R, adDown, BreadcrumbEditNodeTextColor(AState));
}

void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditNodeMoreButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                                        TkxBreadcrumbEditButtonState AState) {
  // The button for hidden nodes shares the delimiter's down arrow, so a change to that glyph
  // changes both.
  DrawBreadcrumbEditNodeDelimiterGlyph(ACanvas, R, AState);
}

void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditProgressChunk(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, TColor(0xAAA8A4));
}

void TgxCustomLookAndFeelPainter::DrawBreadcrumbEditProgressChunkOverlay(TgxCanvas* /*ACanvas*/,
                                                                         const TRect& /*R*/) {}

// Drop-down list box

void TgxCustomLookAndFeelPainter::DrawDropDownListBoxBackground(TgxCanvas* ACanvas, const TRect& R,
                                                                bool AHasBorders) {
  // AContent shrinks by a pixel after each frame, so the fill never covers the border. With
  // borders, R = (0, 0, 100, 50) leaves (2, 2, 98, 48) for the fill; without them the fill takes
  // the whole of R.
  TRect AContent = R;
  if (AHasBorders) {
    ACanvas->DrawComplexFrame(AContent, cl3DLight, cl3DDkShadow);
    AContent = gxRectInflate(AContent, -1);
    ACanvas->DrawComplexFrame(AContent, clBtnHighlight, clBtnShadow);
    AContent = gxRectInflate(AContent, -1);
  }
  ACanvas->FillRect(AContent, clMenu);
}

void TgxCustomLookAndFeelPainter::DrawDropDownListBoxGutterBackground(TgxCanvas* /*ACanvas*/,
                                                                      const TRect& /*R*/) {}

void TgxCustomLookAndFeelPainter::DrawDropDownListBoxSelection(TgxCanvas* ACanvas, const TRect& R,
                                                               const TRect& /*AGutterRect*/) {
  // The selection runs across the full row: the gutter rectangle is ignored, in keeping with the
  // gutter background, which draws nothing.
  ACanvas->FillRect(R, clMenuHighlight);
}

void TgxCustomLookAndFeelPainter::DrawDropDownListBoxSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                               const TRect& /*AGutterRect*/) {
  // The etched line stays two pixels thick at any DPI and is centred in the taller separator row.
  // In an unscaled row of 8 pixels that leaves 3 above and 3 below.
  ACanvas->DrawComplexFrame(gxRectCenterVertically(R, 2), clBtnShadow, clBtnHighlight, LineBorders(false));
}

Integer TgxCustomLookAndFeelPainter::DropDownListBoxBordersSize() {
  // One more than the two pixels of frame drawn by DrawDropDownListBoxBackground; the third is a
  // strip of menu background between the frame and the items.
  return 3;
}

TRect TgxCustomLookAndFeelPainter::DropDownListBoxItemImageOffsets() {
  return gxGetValueCurrentDPI(TRect(5, 3, 5, 3));
}

TColor TgxCustomLookAndFeelPainter::DropDownListBoxItemTextColor(bool ASelected) {
  // Pairs with the fills above: clHighlightText goes on the clMenuHighlight selection, clMenuText
  // on the clMenu background.
  return ASelected ? clHighlightText : clMenuText;
}

TRect TgxCustomLookAndFeelPainter::DropDownListBoxItemTextOffsets() {
  return gxGetValueCurrentDPI(TRect(5, 2, 5, 2));
}

Integer TgxCustomLookAndFeelPainter::DropDownListBoxSeparatorSize() {
  return gxGetValueCurrentDPI(8);
}

// Alert window

TRect TgxCustomLookAndFeelPainter::AlertWindowButtonContentOffsets(TkxAlertWindowButtonKind /*AKind*/) {
  return ScaledMargins(3);
}

// A custom button's glyph has the size its owner gives it; the painter has none for it.
TSize TgxCustomLookAndFeelPainter::AlertWindowButtonGlyphSize(TkxAlertWindowButtonKind AKind) {
  // Together with the margins of 3 from AlertWindowButtonContentOffsets, a glyph of 10 makes a
  // button of 16 by 16 before scaling.
  return AKind == awbkCustom ? TSize() : gxGetValueCurrentDPI(TSize(10, 10));
}

TRect TgxCustomLookAndFeelPainter::AlertWindowContentOffsets() {
  return ScaledMargins(4);
}

Integer TgxCustomLookAndFeelPainter::AlertWindowCornerRadius() {
  // Zero means square corners: DrawAlertWindowBackground passes this radius to RoundRect, which
  // then draws a plain rectangle.
  return 0;
}

// Follows the window's text colour, so changing AlertWindowTextColor changes the navigation panel
// as well.
TColor TgxCustomLookAndFeelPainter::AlertWindowNavigationPanelTextColor() {
  return AlertWindowTextColor();
}

TColor TgxCustomLookAndFeelPainter::AlertWindowTextColor() {
  return clBtnText;
}

void TgxCustomLookAndFeelPainter::DrawAlertWindowBackground(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, clBtnFace);
  const Integer ARadius = AlertWindowCornerRadius();
  ACanvas->Canvas()->RoundRect(R, ARadius, ARadius);
}

void TgxCustomLookAndFeelPainter::DrawAlertWindowButton(TgxCanvas* ACanvas, const TRect& R,
                                                        TgxButtonState AState, TkxAlertWindowButtonKind AKind,
                                                        bool ADown) {
  // A button held down looks pressed whatever state was passed in, disabled included. This must
  // come before the drawing, since both the button and the symbol colour depend on AState.
  if (ADown) AState = gxbsPressed;
  DrawButton(ACanvas, R, String(), AState, true, clDefault, clDefault);
  // The glyph rectangle is found with the same margins that callers use for the button's size, so
  // the two must change together.
  const TRect AGlyph = gxRectContent(R, AlertWindowButtonContentOffsets(AKind));
  const TColor AColor = ButtonSymbolColor(AState, clDefault);
  switch (AKind) {
  case awbkClose:
    DrawButtonCross(ACanvas, AGlyph, AColor, AState);
    break;
  case awbkPin:
    // The pin also gets ADown itself, so that its glyph, and not just the button behind it, can
    // show whether the window is pinned.
    DrawPin(ACanvas, AGlyph, AColor, ADown);
    break;
  case awbkDropdown:
    DrawArrow(ACanvas, AGlyph, adDown, AColor);
    break;
  case awbkPrevious:
    DrawArrow(ACanvas, AGlyph, adLeft, AColor);
    break;
  case awbkNext:
    DrawArrow(ACanvas, AGlyph, adRight, AColor);
    break;
  // Only the button face is drawn for a custom button; its glyph is left to the owner.
  case awbkCustom:
    break;
  }
}

void TgxCustomLookAndFeelPainter::DrawAlertWindowNavigationPanel(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FrameRect(R, clBtnShadow);
}

// Gallery

TRect TgxCustomLookAndFeelPainter::GetGalleryGroupHeaderContentOffsets() {
  return TRect(7, 2, 7, 2);
}

TColor TgxCustomLookAndFeelPainter::GetGalleryGroupTextColor() {
  return clDefault;
}

TColor
TgxCustomLookAndFeelPainter::GetGalleryItemCaptionTextColor(const TkxGalleryItemViewState& /*AState*/) {
  return clWindowText;
}

TColor
TgxCustomLookAndFeelPainter::GetGalleryItemDescriptionTextColor(const TkxGalleryItemViewState& /*AState*/) {
  return clGrayText;
}

TColor TgxCustomLookAndFeelPainter::GetGalleryItemImageFrameColor() {
  return clBtnShadow;
}

void TgxCustomLookAndFeelPainter::DrawGalleryBackground(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, TColor(0xFFFFFF));
}

void TgxCustomLookAndFeelPainter::DrawGalleryGroupHeader(TgxCanvas* ACanvas, const TRect& R) {
  // The text is empty and the font null, so this gives just the header's face and borders; the
  // group caption has to be drawn separately.
  DrawHeader(ACanvas, R, R, TgxNeighbors(), gxBordersAll, gxbsNormal, taLeftJustify, vaCenter, false, true,
             String(), nullptr, clNone, DefaultHeaderColor(), nullptr);
}

bool TgxCustomLookAndFeelPainter::DrawGalleryItemSelectionFirst() {
  // The selection goes on after the item's image, which is why DrawGalleryItemSelection uses a
  // translucent fill: an opaque one would hide the image.
  return false;
}

// A translucent fill that deepens from hover to press (and more for a checked item), and a two-pixel frame.
// A checked item at rest keeps the dark frame of a pressed one: its frame lies over the image frame of a
// tightly packed swatch, and a light one would leave the checked swatch paler than its neighbours.
void TgxCustomLookAndFeelPainter::DrawGalleryItemSelection(TgxCanvas* ACanvas, const TRect& R,
                                                           const TkxGalleryItemViewState& AState) {
  // Pressed is tested before hover, so an item that is both takes the pressed value. Out of 255, a
  // checked item goes from 16 at rest (about 6%) to 96 under the mouse and 128 when pressed (about
  // half); an unchecked one goes from 0 to 32 and 64.
  Byte AAlpha;
  if (AState.Checked)
    AAlpha = AState.Pressed ? 128 : AState.Hover ? 96 : 16;
  else
    AAlpha = AState.Pressed ? 64 : AState.Hover ? 32 : 0;
  if (AAlpha != 0) kxGpFillRect(ACanvas->Handle(), R, kGallerySelectionColor, AAlpha);

  // Focus comes first, then checked, pressed and hover. A checked item that is hovered but not
  // pressed gets tint 10; at rest or pressed it gets -20. An unchecked pressed item gets 20. With
  // none of the four flags set the colour stays clNone and no frame is drawn.
  TColor AFrameColor = clNone;
  if (AState.Focused)
    AFrameColor = kGalleryFocusFrameColor;
  else if (AState.Checked)
    AFrameColor = kxGetColorTint(kGalleryFocusFrameColor, AState.Hover && !AState.Pressed ? 10 : -20);
  else if (AState.Pressed)
    AFrameColor = kxGetColorTint(kGalleryFocusFrameColor, 20);
  else if (AState.Hover)
    AFrameColor = kGalleryHoverFrameColor;
  if (AFrameColor != clNone) ACanvas->FrameRect(R, AFrameColor, 2);
}

void TgxCustomLookAndFeelPainter::DrawGalleryItemImageFrame(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FrameRect(R, GetGalleryItemImageFrameColor());
}

TColor TgxCustomLookAndFeelPainter::GetColorGalleryGlyphFrameColor() {
  return TColor(0xE2E4E6);
}

void TgxCustomLookAndFeelPainter::DrawColorGalleryItemSelection(TgxCanvas* ACanvas, const TRect& R,
                                                                const TkxGalleryItemViewState& AState) {
  // An item in no special state gets no frame at all; past this line at least one flag is set.
  if (!AState.Checked && !AState.Hover && !AState.Pressed && !AState.Focused) return;
  // Checked wins over pressed, so pressing a checked swatch does not change its frame. Hover and
  // focus share the last colour.
  const TColor AOuter = AState.Checked   ? TColor(0x1048EF)
                        : AState.Pressed ? TColor(0x0022EF)
                                         : TColor(0x3694F2);
  ACanvas->FrameRect(R, AOuter);
  // The inner frame has the same colour in each state. Nothing is filled, so the swatch's own
  // colour stays true inside the two one-pixel frames.
  ACanvas->FrameRect(gxRectInflate(R, -1), TColor(0x94E2FF));
}

// Bevel

TSize TgxCustomLookAndFeelPainter::GetBevelMinimalShapeSize(TkxBevelShape /*AShape*/) {
  // One pixel for each of the two bevel colours. DrawBevelShape takes cy as the thickness of
  // horizontal lines and cx as that of vertical ones.
  return TSize(2, 2);
}

// The colours are given in the order for a sunken bevel, shadow first; DrawBevelShape swaps them
// for a raised one. Either may be clNone for a bevel of a single colour.
void TgxCustomLookAndFeelPainter::GetBevelShapeColors(TColor& AColor1, TColor& AColor2) {
  AColor1 = clBtnShadow;
  AColor2 = clBtnHighlight;
}

// A plain frame when there is no second colour, a raised or sunken box, or an etched frame of two
// frames a pixel apart.
void TgxCustomLookAndFeelPainter::DrawBevelFrame(TgxCanvas* ACanvas, const TRect& R, TColor AColor1,
                                                 TColor AColor2, bool AIsBox) {
  if (AColor2 == clNone)
    ACanvas->FrameRect(R, AColor1);
  else if (AIsBox)
    ACanvas->DrawComplexFrame(R, AColor1, AColor2);
  else {
    // The order matters where the two frames cross. For R = (0, 0, 10, 10) this one covers the
    // edge of (1, 1, 10, 10) and the next the edge of (0, 0, 9, 9); they meet at (8, 1) and (1,
    // 8), where AColor1, drawn last, wins.
    ACanvas->FrameRect(TRect(R.Left + 1, R.Top + 1, R.Right, R.Bottom), AColor2);
    ACanvas->FrameRect(TRect(R.Left, R.Top, R.Right - 1, R.Bottom - 1), AColor1);
  }
}

void TgxCustomLookAndFeelPainter::DrawBevelLine(TgxCanvas* ACanvas, const TRect& R, TColor AColor1,
                                                TColor AColor2, bool AIsVertical) {
  // With a single colour the line is filled to its full thickness, instead of being split into two
  // strips.
  if (AColor2 == clNone)
    ACanvas->FillRect(R, AColor1);
  else
    ACanvas->DrawComplexFrame(R, AColor1, AColor2, LineBorders(AIsVertical));
}

void TgxCustomLookAndFeelPainter::DrawBevelShape(TgxCanvas* ACanvas, const TRect& R, TkxBevelShape AShape,
                                                 TkxBevelStyle AStyle) {
  TColor AColor1, AColor2;
  GetBevelShapeColors(AColor1, AColor2);
  if (AStyle == kxbsRaised) std::swap(AColor1, AColor2);
  // DrawBevelFrame and DrawBevelLine look for clNone in the second colour only, so a missing
  // colour is moved there. If a painter gives (X, clNone), the raised style turns it into (clNone,
  // X), and this swap restores (X, clNone).
  if (AColor1 == clNone) std::swap(AColor1, AColor2);
  const TSize ASize = GetBevelMinimalShapeSize(AShape);
  switch (AShape) {
  case kxbsBox:
  case kxbsFrame:
    DrawBevelFrame(ACanvas, R, AColor1, AColor2, AShape == kxbsBox);
    break;
  case kxbsLineTop:
    DrawBevelLine(ACanvas, gxRectSetHeight(R, ASize.cy), AColor1, AColor2, false);
    break;
  case kxbsLineBottom:
    // The strip is measured back from the bottom edge so that it ends exactly on it; kxbsLineRight
    // does the same from the right edge.
    DrawBevelLine(ACanvas, TRect(R.Left, R.Bottom - ASize.cy, R.Right, R.Bottom), AColor1, AColor2, false);
    break;
  case kxbsLineLeft:
    DrawBevelLine(ACanvas, gxRectSetWidth(R, ASize.cx), AColor1, AColor2, true);
    break;
  case kxbsLineRight:
    DrawBevelLine(ACanvas, TRect(R.Right - ASize.cx, R.Top, R.Right, R.Bottom), AColor1, AColor2, true);
    break;
  case kxbsLineCenteredHorz:
    // The name tells how the line is placed, not which way it runs: centred horizontally, it is a
    // vertical line of width cx.
    DrawBevelLine(ACanvas, gxRectCenterHorizontally(R, ASize.cx), AColor1, AColor2, true);
    break;
  case kxbsLineCenteredVert:
    // The counterpart of the case above: centred vertically, it is a horizontal line of height cy.
    DrawBevelLine(ACanvas, gxRectCenterVertically(R, ASize.cy), AColor1, AColor2, false);
    break;
  case kxbsNone:
    break;
  }
}
