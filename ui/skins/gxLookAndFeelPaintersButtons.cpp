// The painter base: buttons, expand buttons, command links, check boxes, radio buttons, toggle switches,
// editor and navigator buttons, zoom and back buttons, scroll-bar parts, the size grip, sliders, small
// close buttons and the band of popup windows.
#include "ui/skins/gxLookAndFeelPainters.h"

// Buttons, expand buttons and command links

Integer TgxCustomLookAndFeelPainter::ButtonBorderSize(TgxButtonState /*AState*/) {
  return 0;
}
TColor TgxCustomLookAndFeelPainter::ButtonColor(TgxButtonState /*AState*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::ButtonDescriptionTextColor(TgxButtonState /*AState*/,
                                                               TColor /*ADefaultColor*/) {
  return clDefault;
}
TRect TgxCustomLookAndFeelPainter::ButtonFocusRect(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {
  return TRect();
}
TColor TgxCustomLookAndFeelPainter::ButtonSymbolColor(TgxButtonState /*AState*/, TColor /*ADefaultColor*/) {
  return clDefault;
}
Integer TgxCustomLookAndFeelPainter::ButtonTextOffset() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::ButtonTextShift() {
  return 0;
}
TgxButtonState TgxCustomLookAndFeelPainter::ButtonSymbolState(TgxButtonState /*AState*/) {
  return gxbsNormal;
}
void TgxCustomLookAndFeelPainter::DrawButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                             const String& /*ACaption*/, TgxButtonState /*AState*/,
                                             bool /*ADrawBorder*/, TColor /*AColor*/, TColor /*ATextColor*/,
                                             bool /*AWordWrap*/, bool /*AIsToolButton*/,
                                             TgxButtonPart /*APart*/) {}
void TgxCustomLookAndFeelPainter::DrawButtonBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawSearchEditButtonGlyph(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                            TgxButtonState /*AState*/) {}
Integer TgxCustomLookAndFeelPainter::GetDropDownButtonRightPartSize() {
  return 0;
}
bool TgxCustomLookAndFeelPainter::IsButtonHotTrack() {
  return false;
}
bool TgxCustomLookAndFeelPainter::IsPointOverGroupExpandButton(const TRect& /*R*/, const TPoint& /*P*/) {
  return false;
}
Integer TgxCustomLookAndFeelPainter::ExpandButtonAreaSize() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::ExpandButtonSize() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::GroupExpandButtonSize() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::SmallExpandButtonSize() {
  return 0;
}
void TgxCustomLookAndFeelPainter::DrawExpandButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   bool /*AExpanded*/, TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawExpandButtonEx(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                     TgxButtonState /*AState*/, bool /*AExpanded*/,
                                                     TgxRotationAngle /*ARotationAngle*/) {}
bool TgxCustomLookAndFeelPainter::DrawExpandButtonFirst() {
  return false;
}
void TgxCustomLookAndFeelPainter::DrawGroupExpandButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        bool /*AExpanded*/, TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawSmallExpandButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        bool /*AExpanded*/, TColor /*ABorderColor*/,
                                                        TColor /*AColor*/) {}
TColor TgxCustomLookAndFeelPainter::DefaultCommandLinkTextColor(TgxButtonState /*AState*/,
                                                                TColor /*ADefaultColor*/) {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawCommandLinkBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                            TgxButtonState /*AState*/, TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawCommandLinkGlyph(TgxCanvas* /*ACanvas*/, const TPoint& /*AGlyphPos*/,
                                                       TgxButtonState /*AState*/) {}
TSize TgxCustomLookAndFeelPainter::GetCommandLinkGlyphSize() {
  return TSize();
}
TRect TgxCustomLookAndFeelPainter::GetCommandLinkMargins() {
  return TRect();
}

// Scroll bar, size grip, sliders and small buttons

Integer TgxCustomLookAndFeelPainter::ScrollBarMinimalThumbSize(bool /*AHorizontal*/) {
  return 0;
}
void TgxCustomLookAndFeelPainter::DrawScrollBarBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                          bool /*AHorizontal*/) {}
void TgxCustomLookAndFeelPainter::DrawScrollBarPart(TgxCanvas* /*ACanvas*/, bool /*AHorizontal*/,
                                                    const TRect& /*R*/, TgxScrollBarPart /*APart*/,
                                                    TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawScrollBarSplitter(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        TgxButtonState /*AState*/) {}
TSize TgxCustomLookAndFeelPainter::SizeGripSize() {
  return TSize();
}
void TgxCustomLookAndFeelPainter::DoDrawSizeGrip(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawSizeGrip(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                               TColor /*ABackgroundColor*/, TkxCorner /*ACorner*/) {}
TSize TgxCustomLookAndFeelPainter::SliderButtonSize(TgxArrowDirection /*ADirection*/) {
  return TSize();
}
void TgxCustomLookAndFeelPainter::DrawSliderButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   TgxArrowDirection /*ADirection*/,
                                                   TgxButtonState /*AState*/) {}
TSize TgxCustomLookAndFeelPainter::SmallCloseButtonSize() {
  return TSize();
}
TSize TgxCustomLookAndFeelPainter::DoGetSmallCloseButtonSize() {
  return TSize();
}
void TgxCustomLookAndFeelPainter::DrawSmallButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawSmallCloseButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                       TgxButtonState /*AState*/) {}

// Editor buttons and container borders

void TgxCustomLookAndFeelPainter::DrawEditorButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   TgxEditBtnKind /*AButtonKind*/, TgxButtonState /*AState*/,
                                                   TgxEditBtnPosition /*APosition*/) {}
void TgxCustomLookAndFeelPainter::DrawEditorButtonGlyph(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        TgxEditBtnKind /*AButtonKind*/,
                                                        TgxButtonState /*AState*/,
                                                        TgxEditBtnPosition /*APosition*/) {}
Integer TgxCustomLookAndFeelPainter::EditButtonTextOffset() {
  return 0;
}
TSize TgxCustomLookAndFeelPainter::EditButtonSize() {
  return TSize();
}
TColor TgxCustomLookAndFeelPainter::EditButtonTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::GetContainerBorderColor(bool /*AIsHighlightBorder*/) {
  return clDefault;
}
Integer TgxCustomLookAndFeelPainter::GetContainerBorderWidth(TgxContainerBorderStyle /*ABorderStyle*/) {
  return 0;
}

// Zoom and back buttons

TSize TgxCustomLookAndFeelPainter::GetZoomInButtonSize() {
  return TSize();
}
TSize TgxCustomLookAndFeelPainter::GetZoomOutButtonSize() {
  return TSize();
}
void TgxCustomLookAndFeelPainter::DrawZoomInButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawZoomOutButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                    TgxButtonState /*AState*/) {}
TSize TgxCustomLookAndFeelPainter::GetBackButtonSize() {
  return TSize();
}
void TgxCustomLookAndFeelPainter::DrawBackButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                 TgxButtonState /*AState*/) {}

// Navigator

void TgxCustomLookAndFeelPainter::DrawNavigatorBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      bool /*ASelected*/) {}
void TgxCustomLookAndFeelPainter::DrawNavigatorButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      TgxButtonState /*AState*/, TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawNavigatorButtonGlyph(TgxCanvas* /*ACanvas*/,
                                                           TCustomImageList* /*AImageList*/,
                                                           Integer /*AImageIndex*/, const TRect& /*R*/,
                                                           bool /*AEnabled*/, bool /*AUserGlyphs*/) {}
bool TgxCustomLookAndFeelPainter::NavigatorBorderOverlap() {
  return false;
}
Integer TgxCustomLookAndFeelPainter::NavigatorBorderSize() {
  return 0;
}
TRect TgxCustomLookAndFeelPainter::NavigatorButtonGlyphPadding() {
  return TRect();
}
TSize TgxCustomLookAndFeelPainter::NavigatorButtonGlyphSize() {
  return TSize();
}
TSize TgxCustomLookAndFeelPainter::NavigatorButtonMinSize() {
  return TSize();
}
TPoint TgxCustomLookAndFeelPainter::NavigatorButtonPressedGlyphOffset() {
  return TPoint();
}
TColor TgxCustomLookAndFeelPainter::NavigatorButtonTextColor(TgxButtonState /*AState*/) {
  return clDefault;
}

// Check box, toggle switch, radio button

TSize TgxCustomLookAndFeelPainter::CheckButtonAreaSize() {
  return TSize();
}
Integer TgxCustomLookAndFeelPainter::CheckBorderSize() {
  return 0;
}
TColor TgxCustomLookAndFeelPainter::CheckButtonColor(TgxButtonState /*AState*/,
                                                     TgxCheckBoxState /*ACheckState*/) {
  return clDefault;
}
TSize TgxCustomLookAndFeelPainter::CheckButtonSize() {
  return TSize();
}
void TgxCustomLookAndFeelPainter::DrawCheck(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                            TgxButtonState /*AState*/, bool /*AChecked*/, TColor /*AColor*/) {
}
void TgxCustomLookAndFeelPainter::DrawCheck(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                            TgxButtonState /*AState*/, TgxCheckBoxState /*ACheckState*/,
                                            TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawCheckBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawCheckButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  TgxButtonState /*AState*/, bool /*AChecked*/) {}
void TgxCustomLookAndFeelPainter::DrawCheckButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  TgxButtonState /*AState*/,
                                                  TgxCheckBoxState /*ACheckState*/) {}
TColor TgxCustomLookAndFeelPainter::ToggleSwitchToggleColor(bool /*AChecked*/) {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawToggleSwitch(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   TgxButtonState /*AState*/, const TRect& /*AThumbRect*/) {}
void TgxCustomLookAndFeelPainter::DrawToggleSwitchState(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        TgxButtonState /*AState*/, bool /*AChecked*/) {}
void TgxCustomLookAndFeelPainter::DrawToggleSwitchStateIndicator(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                 const String& /*AText*/, TFont* /*AFont*/) {}
void TgxCustomLookAndFeelPainter::DrawToggleSwitchThumb(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        TgxButtonState /*AState*/) {}
Integer TgxCustomLookAndFeelPainter::GetToggleSwitchThumbPercentsWidth() {
  return 0;
}
void TgxCustomLookAndFeelPainter::DrawRadioButton(TgxCanvas* /*ACanvas*/, Integer /*X*/, Integer /*Y*/,
                                                  TgxButtonState /*AButtonState*/, bool /*AChecked*/,
                                                  bool /*AFocused*/, TColor /*ABrushColor*/,
                                                  bool /*AIsDesigning*/) {}
TColor TgxCustomLookAndFeelPainter::RadioButtonBodyColor(TgxButtonState /*AState*/) {
  return clDefault;
}
TSize TgxCustomLookAndFeelPainter::RadioButtonSize() {
  return TSize();
}

// area or on a canvas.

Integer TgxCustomLookAndFeelPainter::PopupPanelSize() {
  return 0;
}
void TgxCustomLookAndFeelPainter::CalculatePopupPanelClientRect(
    TRect& /*AClientRect*/, TRect& /*APanelRect*/, TRect& /*AGripRect*/, TRect& /*ACloseButtonRect*/,
    TkxCorner /*AGripCorner*/, const TRect& /*AWindowBorders*/, const TRect& /*APanelBorders*/,
    Integer /*APanelHeight*/, bool /*AShowCloseButton*/, bool /*AShowGrip*/) {}
void TgxCustomLookAndFeelPainter::DrawPopupNCPanel(HWND /*AHandle*/, bool /*AIsCloseButtonHot*/,
                                                   bool /*AIsCloseButtonPressed*/, TkxCorner /*AGripCorner*/,
                                                   const TRect& /*ACloseButtonRect*/,
                                                   const TRect& /*AGripRect*/, TColor /*ABorderColor*/) {}
void TgxCustomLookAndFeelPainter::DrawPopupPanelBand(
    TgxCanvas* /*ACanvas*/, const TRect& /*ABounds*/, const TRect& /*AGripRect*/,
    const TRect& /*ACloseButtonRect*/, TkxCorner /*AGripCorner*/, TgxButtonState /*ACloseButtonState*/,
    TgxBorders /*ABorders*/, TColor /*ABorderColor*/, bool /*AShowGrip*/, bool /*AShowCloseButton*/) {}
