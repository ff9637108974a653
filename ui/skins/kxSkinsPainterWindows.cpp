// The skin painter's special windows and their parts: galleries, the office navigation bar, alert windows,
// hints and screen tips, print previews, window content, gauges, map-control elements, rating indicators
// and wheel pickers. Each operation draws, sizes or colours from its bound element when the skin info has
// it, else the Office 11 way.
#include "ui/skins/kxSkinsPainter.h"
#include "ui/skins/kxSkinsPainterHelpers.h"

using namespace kxSkinsPainterMaps;
using namespace kxSkinsPainterHelpers;

// ---------------------------------------------------------------------------------------------------
// Galleries

void TkxSkinLookAndFeelPainter::DrawGalleryBackground(TgxCanvas* ACanvas, const TRect& R) {
  // DrawSkinElement's result picks the fallback: the inherited drawing runs only when it returns
  // false. The other one-line drawing methods here rely on the same result, so they need no null
  // test of their own before the call.
  if (!DrawSkinElement(GetSkinInfo()->GalleryBackground, ACanvas, R))
    Inherited::DrawGalleryBackground(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawGalleryGroupHeader(TgxCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(GetSkinInfo()->GalleryGroup, ACanvas, R))
    Inherited::DrawGalleryGroupHeader(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawGalleryItemImageFrame(TgxCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(GetSkinInfo()->GalleryItemGlyphFrame, ACanvas, R))
    Inherited::DrawGalleryItemImageFrame(ACanvas, R);
}

// The offsets come from GalleryGroup, the element DrawGalleryGroupHeader paints, so the header's
// text is laid out inside the frame that is really drawn. Both methods have to keep using the same
// element.
TRect TkxSkinLookAndFeelPainter::GetGalleryGroupHeaderContentOffsets() {
  TkxSkinElement* AElement = GetSkinInfo()->GalleryGroup;
  return AElement ? ContentOffsetOf(AElement) : Inherited::GetGalleryGroupHeaderContentOffsets();
}

TColor TkxSkinLookAndFeelPainter::GetGalleryGroupTextColor() {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // The colour is looked up in three steps: the group element if it has a text colour assigned,
  // then the gallery item's normal text colour, then the inherited one. A skin that styles only
  // its items therefore still colours the group captions to match them.
  if (IsSkinElementTextColorAssigned(AInfo->GalleryGroup)) return AInfo->GalleryGroup->TextColor();
  if (AInfo->GalleryItem) return AInfo->GalleryItem->TextColor();
  return Inherited::GetGalleryGroupTextColor();
}

TColor TkxSkinLookAndFeelPainter::GetGalleryItemCaptionTextColor(const TkxGalleryItemViewState& AState) {
  TkxSkinElement* AElement = GetSkinInfo()->GalleryItem;
  return AElement ? AElement->GetTextColor(GalleryStateToButtonState(AState))
                  : Inherited::GetGalleryItemCaptionTextColor(AState);
}

// Works like the caption colour, but asks the element for the colour stored under the name
// "Description", so a skin can give descriptions a different shade in the same button state.
TColor TkxSkinLookAndFeelPainter::GetGalleryItemDescriptionTextColor(const TkxGalleryItemViewState& AState) {
  TkxSkinElement* AElement = GetSkinInfo()->GalleryItem;
  return AElement ? AElement->GetTextColor(GalleryStateToButtonState(AState), u"Description")
                  : Inherited::GetGalleryItemDescriptionTextColor(AState);
}

// The tests run in order of precedence, because several flags can be set at once. A checked item
// under the mouse gets HoverMap[true], the same item when pressed gets esPressed, and when
// disabled gets esDisabled whatever else is set. Focus counts as hover, so keyboard and mouse
// selection look alike. With no other flag set, Checked alone picks the state from CheckedMap.
void TkxSkinLookAndFeelPainter::DrawGalleryItemSelection(TgxCanvas* ACanvas, const TRect& R,
                                                         const TkxGalleryItemViewState& AState) {
  TkxSkinElementState AElementState;
  if (!AState.Enabled)
    AElementState = esDisabled;
  else if (AState.Pressed)
    AElementState = esPressed;
  else if (AState.Hover || AState.Focused)
    AElementState = HoverMap[AState.Checked];
  else
    AElementState = CheckedMap[AState.Checked];
  if (!DrawSkinElement(GetSkinInfo()->GalleryItem, ACanvas, R, AElementState))
    Inherited::DrawGalleryItemSelection(ACanvas, R, AState);
}

// The answer is constant: it does not depend on whether the skin has a GalleryItem element, so it
// also holds when DrawGalleryItemSelection falls back to the inherited drawing.
bool TkxSkinLookAndFeelPainter::DrawGalleryItemSelectionFirst() {
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Office navigation bar

void TkxSkinLookAndFeelPainter::OfficeNavigationBarDrawBackground(TgxCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(GetSkinInfo()->NavPaneOfficeNavigationBar, ACanvas, R))
    Inherited::OfficeNavigationBarDrawBackground(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::OfficeNavigationBarButtonItemDrawBackground(TgxCanvas* ACanvas,
                                                                            const TRect& R,
                                                                            TgxCalendarElementState AState) {
  // The calendar element state is translated by table into a skin state for the background.
  // OfficeNavigationBarButtonItemTextColor uses a second table, which gives a button state, so a
  // new calendar state needs an entry in both.
  if (!DrawSkinElement(GetSkinInfo()->NavPaneOfficeNavigationBarSkinningItem, ACanvas, R,
                       OfficeNavigationBar::ElementStateToSkinElementState[AState]))
    Inherited::OfficeNavigationBarButtonItemDrawBackground(ACanvas, R, AState);
}

// AState reaches only the inherited drawing. A skinned item has the same background in each state,
// and its state shows through OfficeNavigationBarItemTextColor instead.
void TkxSkinLookAndFeelPainter::OfficeNavigationBarItemDrawBackground(TgxCanvas* ACanvas, const TRect& R,
                                                                      TgxCalendarElementState AState) {
  if (!DrawSkinElement(GetSkinInfo()->NavPaneOfficeNavigationBarItem, ACanvas, R))
    Inherited::OfficeNavigationBarItemDrawBackground(ACanvas, R, AState);
}

TRect TkxSkinLookAndFeelPainter::OfficeNavigationBarContentOffsets() {
  TkxSkinElement* AElement = GetSkinInfo()->NavPaneOfficeNavigationBar;
  // A null offset rectangle is treated as not set by the skin, so the inherited margins apply even
  // though the element exists. The two item methods below make no such test and return the
  // element's offsets as they are.
  if (AElement && !gxRectIsNull(ContentOffsetOf(AElement))) return ContentOffsetOf(AElement);
  return Inherited::OfficeNavigationBarContentOffsets();
}

TRect TkxSkinLookAndFeelPainter::OfficeNavigationBarButtonItemContentOffsets() {
  TkxSkinElement* AElement = GetSkinInfo()->NavPaneOfficeNavigationBarSkinningItem;
  return AElement ? ContentOffsetOf(AElement) : Inherited::OfficeNavigationBarButtonItemContentOffsets();
}

TRect TkxSkinLookAndFeelPainter::OfficeNavigationBarItemContentOffsets() {
  TkxSkinElement* AElement = GetSkinInfo()->NavPaneOfficeNavigationBarItem;
  return AElement ? ContentOffsetOf(AElement) : Inherited::OfficeNavigationBarItemContentOffsets();
}

// The font deltas belong to their elements: without the element there is no skin to read them from.
Integer TkxSkinLookAndFeelPainter::OfficeNavigationBarButtonItemFontSize() {
  // The delta is added to a base size of 8: a delta of 3 gives 11, and a delta of -1 gives 7.
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  return AInfo->NavPaneOfficeNavigationBarSkinningItem
             ? 8 + AInfo->NavPaneOfficeNavigationBarSkinningItemFontDelta
             : Inherited::OfficeNavigationBarButtonItemFontSize();
}

Integer TkxSkinLookAndFeelPainter::OfficeNavigationBarItemFontSize() {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  return AInfo->NavPaneOfficeNavigationBarItem ? 8 + AInfo->NavPaneOfficeNavigationBarItemFontDelta
                                               : Inherited::OfficeNavigationBarItemFontSize();
}

TColor TkxSkinLookAndFeelPainter::OfficeNavigationBarButtonItemTextColor(TgxCalendarElementState AState) {
  TkxSkinElement* AElement = GetSkinInfo()->NavPaneOfficeNavigationBarSkinningItem;
  return AElement ? AElement->GetTextColor(OfficeNavigationBar::ElementStateToButtonState[AState])
                  : Inherited::OfficeNavigationBarButtonItemTextColor(AState);
}

TColor TkxSkinLookAndFeelPainter::OfficeNavigationBarItemTextColor(TgxCalendarElementState AState) {
  TkxSkinElement* AElement = GetSkinInfo()->NavPaneOfficeNavigationBarItem;
  return AElement ? AElement->GetTextColor(OfficeNavigationBar::ElementStateToButtonState[AState])
                  : Inherited::OfficeNavigationBarItemTextColor(AState);
}

// ---------------------------------------------------------------------------------------------------
// Alert windows

TkxSkinElement* TkxSkinLookAndFeelPainter::AlertWindowButtonElement(TkxAlertWindowButtonKind AKind) {
  // Previous and next use the navigation panel's button element, the remaining kinds the ordinary
  // one. The result is null when the skin lacks that element, and callers must test it. Offsets
  // and drawing both come through here, so a button is measured and painted from the same element.
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  return AKind == awbkPrevious || AKind == awbkNext ? AInfo->AlertWindowNavigationPanelButton
                                                    : AInfo->AlertWindowButton;
}

TRect TkxSkinLookAndFeelPainter::AlertWindowButtonContentOffsets(TkxAlertWindowButtonKind AKind) {
  TkxSkinElement* AElement = AlertWindowButtonElement(AKind);
  return AElement ? ContentOffsetOf(AElement) : Inherited::AlertWindowButtonContentOffsets(AKind);
}

TRect TkxSkinLookAndFeelPainter::AlertWindowContentOffsets() {
  TkxSkinElement* AElement = GetSkinInfo()->AlertWindow;
  return AElement ? ContentOffsetOf(AElement) : Inherited::AlertWindowContentOffsets();
}

Integer TkxSkinLookAndFeelPainter::AlertWindowCornerRadius() {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // The element has to be tested first, since the next check passes it to the helper and the
  // radius field alone cannot tell whether the skin has an alert window.
  if (!AInfo->AlertWindow) return Inherited::AlertWindowCornerRadius();
  // Alternate attributes draw square corners.
  if (TkxSkinElementHelper::IsAlternateImageSetUsed(AInfo->AlertWindow, 0, esNormal)) return 0;
  return AInfo->AlertWindowCornerRadius;
}

// clDefault means that the skin names no colour, and is handled like a missing element.
// AlertWindowTextColor treats the two cases differently.
TColor TkxSkinLookAndFeelPainter::AlertWindowNavigationPanelTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->AlertWindowNavigationPanel;
  if (!AElement || AElement->TextColor() == clDefault)
    return Inherited::AlertWindowNavigationPanelTextColor();
  return AElement->TextColor();
}

TColor TkxSkinLookAndFeelPainter::AlertWindowTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->AlertWindow;
  if (!AElement) return Inherited::AlertWindowTextColor();
  // When the window is skinned but names no text colour, the skin's default content colour is used
  // rather than the inherited one, so the text goes with the skinned background.
  return AElement->TextColor() == clDefault ? DefaultContentTextColor() : AElement->TextColor();
}

void TkxSkinLookAndFeelPainter::DrawAlertWindowBackground(TgxCanvas* ACanvas, const TRect& R) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* ACaption = AInfo->AlertWindowCaption;
  // Both elements are required. If either is missing, the whole window is drawn the inherited way,
  // so a skinned body is not combined with an inherited caption.
  if (!AInfo->AlertWindow || !ACaption) {
    Inherited::DrawAlertWindowBackground(ACanvas, R);
    return;
  }
  DrawSkinElement(AInfo->AlertWindow, ACanvas, R);
  // A minimum height set by the skin wins. With a height of 0 it is worked out from the glyph and
  // the vertical content offsets: a glyph 10 high with offsets 3 and 4 gives a caption of 17.
  Integer ACaptionHeight = ACaption->MinSize()->Height();
  if (ACaptionHeight == 0) {
    const TRect AOffsets = ContentOffsetOf(ACaption);
    ACaptionHeight = ACaption->Glyph()->Size().cy + AOffsets.Top + AOffsets.Bottom;
  }
  // The caption covers the full width at the top of R and is painted after the window, because it
  // lies over the window's own background.
  DrawSkinElement(ACaption, ACanvas, TRect(R.Left, R.Top, R.Right, R.Top + ACaptionHeight));
}

void TkxSkinLookAndFeelPainter::DrawAlertWindowButton(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxButtonState AState, TkxAlertWindowButtonKind AKind,
                                                      bool ADown) {
  TkxSkinElement* AElement = AlertWindowButtonElement(AKind);
  if (!AElement) {
    Inherited::DrawAlertWindowButton(ACanvas, R, AState, AKind, ADown);
    return;
  }
  // A button is drawn only in the states its strip has.
  const TkxSkinElementState AButtonState = AlertWindowButton::StatesMap[ADown][AState];
  // The image and the glyph are separate steps: when the strip lacks this state the button's image
  // is skipped, but the glyph below is still drawn.
  if (AElement->Image()->States().Contains(AButtonState)) DrawSkinElement(AElement, ACanvas, R, AButtonState);
  // The pin is the one kind whose glyph depends on ADown: index 1 when up, 2 when down. The other
  // kinds take a fixed index from GlyphsMap, where a negative value means that no glyph is drawn.
  const Integer AGlyphIndex = AKind == awbkPin ? (ADown ? 2 : 1) : AlertWindowButton::GlyphsMap[AKind];
  if (AGlyphIndex >= 0)
    DrawSkinElement(GetSkinInfo()->AlertWindowButtonGlyphs, ACanvas, R,
                    AlertWindowButton::StatesMap[!ADown][AState], AGlyphIndex);
}

void TkxSkinLookAndFeelPainter::DrawAlertWindowNavigationPanel(TgxCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(GetSkinInfo()->AlertWindowNavigationPanel, ACanvas, R))
    Inherited::DrawAlertWindowNavigationPanel(ACanvas, R);
}

// ---------------------------------------------------------------------------------------------------
// Hints and screen tips, print previews, window content

void TkxSkinLookAndFeelPainter::DrawHintBackground(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  // The element is drawn in R enlarged by its content offsets, so its borders fall outside R and R
  // itself stays free for the text. With offsets of 2 on each side, a 100 by 20 area is painted as
  // 104 by 24. AColor matters only to the inherited drawing.
  TkxSkinElement* AElement = GetSkinInfo()->ScreenTipWindow;
  if (AElement)
    DrawSkinElement(AElement, ACanvas, gxRectInflate(R, ContentOffsetOf(AElement)));
  else
    Inherited::DrawHintBackground(ACanvas, R, AColor);
}

// Uses the same element as the hint but draws it exactly in R, so here the borders lie inside the
// given rectangle.
void TkxSkinLookAndFeelPainter::ScreenTipDrawBackground(TgxCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(GetSkinInfo()->ScreenTipWindow, ACanvas, R))
    Inherited::ScreenTipDrawBackground(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::ScreenTipDrawFooterLine(TgxCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(GetSkinInfo()->ScreenTipSeparator, ACanvas, R))
    Inherited::ScreenTipDrawFooterLine(ACanvas, R);
}

Integer TkxSkinLookAndFeelPainter::ScreenTipGetFooterLineSize() {
  TkxSkinElement* AElement = GetSkinInfo()->ScreenTipSeparator;
  // The line's height is that of the separator element itself, which keeps the space reserved for
  // it equal to the picture ScreenTipDrawFooterLine draws.
  return AElement ? AElement->Size().cy : Inherited::ScreenTipGetFooterLineSize();
}

// The page border's content offsets serve as the border widths. They come from the element that
// DrawPrintPreviewPageBackground paints around the page.
TRect TkxSkinLookAndFeelPainter::PrintPreviewPageBordersWidth() {
  TkxSkinElement* AElement = GetSkinInfo()->PrintingPageBorder;
  return AElement ? ContentOffsetOf(AElement) : Inherited::PrintPreviewPageBordersWidth();
}

void TkxSkinLookAndFeelPainter::DrawPrintPreviewBackground(TgxCanvas* ACanvas, const TRect& R) {
  TkxSkinElement* AElement = GetSkinInfo()->PrintingPreviewBackground;
  if (!AElement) {
    Inherited::DrawPrintPreviewBackground(ACanvas, R);
    return;
  }
  // The cache is switched on before drawing. The flag is set on the element, not on this one call,
  // so it applies to other drawing of the same element too.
  AElement->SetUseCache(true);
  DrawSkinElement(AElement, ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawPrintPreviewPageBackground(TgxCanvas* ACanvas, const TRect& R,
                                                               const TRect& AContentRect, bool ASelected,
                                                               bool ADrawContent) {
  TkxSkinElement* AElement = GetSkinInfo()->PrintingPageBorder;
  if (!AElement) {
    Inherited::DrawPrintPreviewPageBackground(ACanvas, R, AContentRect, ASelected, ADrawContent);
    return;
  }
  // The white page is filled only on request; without ADrawContent the skinned path leaves the
  // filling of the content area out.
  if (ADrawContent) ACanvas->FillRect(AContentRect, clWhite);
  // The border element is given the whole of R, so it is drawn through DrawAround with the content
  // rectangle, which keeps it to the area around the page content. ASelected picks the border's
  // state.
  DrawAround(ACanvas, AContentRect,
             [&] { DrawSkinElement(AElement, ACanvas, R, PrintPreviewPage::StateMap[ASelected]); });
}

// Only the element's colour is used: the area gets a flat fill and the element's image is not
// drawn.
void TkxSkinLookAndFeelPainter::DrawWindowContent(TgxCanvas* ACanvas, const TRect& R) {
  // An element without a colour of its own (clDefault) would leave the canvas's last brush.
  TkxSkinElement* AElement = GetSkinInfo()->FormContent;
  if (AElement && AElement->Color() != clDefault)
    ACanvas->FillRect(R, AElement->Color());
  else
    Inherited::DrawWindowContent(ACanvas, R);
}

// ---------------------------------------------------------------------------------------------------
// Gauges, maps, rating indicators, wheel pickers

void TkxSkinLookAndFeelPainter::DrawGaugeControlBackground(TgxCanvas* ACanvas, const TRect& R,
                                                           bool ATransparent, TColor /*ABackgroundColor*/) {
  // The caller's background colour is ignored and GaugeControlBackgroundColor() is passed instead.
  // There is no fallback branch here, as no element is looked up.
  DrawBackground(ACanvas, R, ATransparent, GaugeControlBackgroundColor(), nullptr);
}

void TkxSkinLookAndFeelPainter::DrawMapCustomElementBackground(TgxCanvas* ACanvas, const TRect& R,
                                                               TkxMapControlElementState AState) {
  TkxSkinElement* AElement = GetSkinInfo()->MapControlCustomElement;
  if (!AElement) {
    Inherited::DrawMapCustomElementBackground(ACanvas, R, AState);
    return;
  }
  // Only an element under the mouse, pressed or selected has a background.
  if (AState == mcesHot || AState == mcesPressed || AState == mcesSelected)
    DrawSkinElement(AElement, ACanvas, R, MapElementStateToSkinElementState[AState]);
}

// AState is used only by the inherited drawing; a skinned pushpin looks the same in each state.
void TkxSkinLookAndFeelPainter::DrawMapPushpin(TgxCanvas* ACanvas, const TRect& R,
                                               TkxMapControlElementState AState) {
  if (!DrawSkinElement(GetSkinInfo()->MapControlPushpin, ACanvas, R))
    Inherited::DrawMapPushpin(ACanvas, R, AState);
}

// The size is that of the picture in the element DrawMapPushpin paints, so a caller that sizes the
// rectangle with it shows the picture unstretched.
TSize TkxSkinLookAndFeelPainter::MapControlGetMapPushpinSize() {
  TkxSkinElement* AElement = GetSkinInfo()->MapControlPushpin;
  return AElement ? PictureSizeOf(AElement) : Inherited::MapControlGetMapPushpinSize();
}

// The origin is a plain value of the bound skin; without a skin the inherited origin.
TPoint TkxSkinLookAndFeelPainter::MapControlGetMapPushpinTextOrigin() {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // A point has no null value to test, so the presence of the skin decides. The skin's origin is
  // therefore used even when the skin has no pushpin element, while the size then comes from the
  // inherited painter.
  return AInfo->Skin() ? AInfo->MapControlPushpinTextOrigin : Inherited::MapControlGetMapPushpinTextOrigin();
}

TRect TkxSkinLookAndFeelPainter::MapControlMapCustomElementSelectionOffset() {
  TkxSkinElement* AElement = GetSkinInfo()->MapControlCustomElement;
  return AElement ? ContentOffsetOf(AElement) : Inherited::MapControlMapCustomElementSelectionOffset();
}

void TkxSkinLookAndFeelPainter::DrawRatingControlIndicator(TgxCanvas* ACanvas, const TRect& R,
                                                           TkxRatingControlIndicatorState AState) {
  if (!DrawSkinElement(GetSkinInfo()->RatingIndicator, ACanvas, R,
                       RatingControlIndicatorStateToSkinState[AState]))
    Inherited::DrawRatingControlIndicator(ACanvas, R, AState);
}

TSize TkxSkinLookAndFeelPainter::GetRatingControlIndicatorSize() {
  TkxSkinElement* AElement = GetSkinInfo()->RatingIndicator;
  // The picture's size is passed through gxGetValueCurrentDPI, so the indicator follows the
  // current screen resolution; the inherited size is returned as it is.
  return AElement ? gxGetValueCurrentDPI(PictureSizeOf(AElement))
                  : Inherited::GetRatingControlIndicatorSize();
}

// The state passed to the element is always esNormal, and the difference lies in the image index:
// 0 for hot, 1 for pressed. In other states a skinned item draws nothing and does not fall back to
// the inherited drawing.
void TkxSkinLookAndFeelPainter::DrawWheelPickerItem(TgxCanvas* ACanvas, const TRect& R,
                                                    TgxButtonState AState) {
  TkxSkinElement* AElement = GetSkinInfo()->HighlightedItem;
  if (!AElement) {
    Inherited::DrawWheelPickerItem(ACanvas, R, AState);
    return;
  }
  // Only a hot or pressed item is highlighted.
  if (AState == gxbsHot || AState == gxbsPressed)
    DrawSkinElement(AElement, ACanvas, R, esNormal, AState == gxbsPressed ? 1 : 0);
}
