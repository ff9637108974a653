// The skin painter's controls: buttons, check boxes, radio buttons and toggle switches, scroll bars, size
// grips, splitters and separators, container and editor borders, editor buttons, group boxes and panels,
// navigators, progress and track bars, breadcrumb edits, drop-down list boxes, clocks and bevels. Each
// draws, sizes or colours from its bound skin element (a blank red-cross one where the skin lacks it) and
// falls back to the Office 11 painter only where the painter has no skin.
#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/kxSkinsPainter.h"
#include "ui/skins/kxSkinsPainterHelpers.h"

namespace {

namespace maps = kxSkinsPainterMaps;
using namespace kxSkinsPainterHelpers;

// Turns a button state into the matching skin element state by plain table lookup. The index is
// not checked, so AState has to be a real TgxButtonState value. Toggle switch tracks, splitters
// and breadcrumb buttons go through tables of their own instead.
TkxSkinElementState SkinState(TgxButtonState AState) {
  return maps::ButtonStateToSkinState[AState];
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Buttons

void TkxSkinLookAndFeelPainter::DrawButton(TgxCanvas* ACanvas, const TRect& R, const String& ACaption,
                                           TgxButtonState AState, bool ADrawBorder, TColor AColor,
                                           TColor ATextColor, bool AWordWrap, bool /*AIsToolButton*/,
                                           TgxButtonPart APart) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // The two halves of a drop-down button have elements of their own; whatever other part is asked
  // for takes the ordinary button element. The choice is made before the null test below, so a
  // skin that has the plain button but lacks a drop-down half still sends that half to the
  // inherited painter.
  TkxSkinElement* AElement = APart == gxbpDropDownLeftPart    ? AInfo->DropDownButtonLeft
                             : APart == gxbpDropDownRightPart ? AInfo->DropDownButtonRight
                                                              : AInfo->ButtonElements;
  if (!AElement) {
    // The inherited painter is asked for an ordinary button (gxbpButton, not a tool button)
    // whichever part was requested.
    Inherited::DrawButton(ACanvas, R, ACaption, AState, ADrawBorder, AColor, ATextColor, AWordWrap, false,
                          gxbpButton);
    return;
  }
  DrawSkinElement(AElement, ACanvas, R, SkinState(AState));
  // Leaving here for an empty caption also leaves the canvas font and brush untouched.
  if (ACaption.empty()) return;
  TRect ATextRect = gxRectContent(R, ContentOffsetOf(AElement));
  // The text height is made even first and the low-height test follows, so the order matters. A
  // content area from 3 to 20 is 17 high: Bottom drops to 19, giving 16, and as that is under 18
  // Top rises to 2, giving 17. A height of 19 becomes 18 and is left there.
  if (ATextRect.Height() % 2 != 0) ATextRect.Bottom--;
  if (ATextRect.Height() < 18) ATextRect.Top--;
  // A pressed caption moves right and down by the same amount. The whole rectangle is shifted
  // rather than shrunk, so the centred text moves by the full distance.
  if (AState == gxbsPressed) ATextRect = gxRectOffset(ATextRect, ButtonTextShift(), ButtonTextShift());
  // A colour given by the caller wins. With clDefault the colour comes from ButtonSymbolColor, so
  // captions and button symbols share one source and follow the state together.
  ACanvas->Font()->SetColor(ATextColor == clDefault ? ButtonSymbolColor(AState, clDefault) : ATextColor);
  // With a solid brush the text output could fill its background and cover the skin image just
  // drawn. The brush is set to solid again at the end, whatever style it had before the call,
  // while the font colour stays as set here.
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->DrawTexT(ACaption, ATextRect,
                    gxtfHCenter | gxtfVCenter | gxtfShowPrefix | (AWordWrap ? gxtfWordBreak : gxtfSingleLine),
                    AState != gxbsDisabled);
  ACanvas->Brush()->SetStyle(bsSolid);
}

// With a skin element the border is reported as 0, because the space around the caption is taken
// from the element's content offsets in DrawButton. Returning a width here as well would count the
// edge twice for a caller that adds both.
Integer TkxSkinLookAndFeelPainter::ButtonBorderSize(TgxButtonState AState) {
  return GetSkinInfo()->ButtonElements ? 0 : Inherited::ButtonBorderSize(AState);
}

TColor TkxSkinLookAndFeelPainter::ButtonSymbolColor(TgxButtonState AState, TColor ADefaultColor) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // The skin's separate disabled colour comes first. Without it a disabled button falls through to
  // the element's own text colour for that state, and ADefaultColor matters only to the inherited
  // painter.
  if (AState == gxbsDisabled && AInfo->ButtonDisabled) return AInfo->ButtonDisabled->Value();
  if (AInfo->ButtonElements) return AInfo->ButtonElements->GetTextColor(AState);
  return Inherited::ButtonSymbolColor(AState, ADefaultColor);
}

TColor TkxSkinLookAndFeelPainter::ButtonDescriptionTextColor(TgxButtonState AState, TColor ADefaultColor) {
  TkxSkinElement* AElement = GetSkinInfo()->ButtonElements;
  // Asks the element for the colour stored under the name Description. A missing element is turned
  // into clDefault, so that case and an unusable colour both end at the caller's ADefaultColor;
  // the inherited method is not consulted.
  const TColor AColor = AElement ? AElement->GetTextColor(AState, u"Description") : clDefault;
  return gxColorIsValid(AColor) ? AColor : ADefaultColor;
}

Integer TkxSkinLookAndFeelPainter::GetDropDownButtonRightPartSize() {
  TkxSkinElement* AElement = GetSkinInfo()->DropDownButtonRight;
  // A minimum width of 0 counts as not given, so the inherited size is used and the right part
  // keeps a clickable width. A minimum width of 15 is returned as 15, without DPI scaling.
  return AElement && AElement->MinSize()->Width() > 0 ? AElement->MinSize()->Width()
                                                      : Inherited::GetDropDownButtonRightPartSize();
}

void TkxSkinLookAndFeelPainter::DrawSearchEditButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                          TgxButtonState AState) {
  // DrawSkinElement reports whether it drew, and false leads to the inherited painter. The element
  // may be null when passed in, which is why this and the similar one-statement draw methods below
  // have no null test of their own.
  if (!DrawSkinElement(GetSkinInfo()->EditButtonSearchGlyph, ACanvas, R, SkinState(AState)))
    Inherited::DrawSearchEditButtonGlyph(ACanvas, R, AState);
}

void TkxSkinLookAndFeelPainter::DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                 TColor AColor) {
  // Image 1 is the expanded look and image 0 the collapsed one. The group box expand button
  // numbers its images the other way round, so the two index expressions must not be swapped.
  if (!DrawSkinElement(GetSkinInfo()->ExpandButton, ACanvas, R, esNormal, AExpanded ? 1 : 0))
    Inherited::DrawExpandButton(ACanvas, R, AExpanded, AColor);
}

void TkxSkinLookAndFeelPainter::DrawSmallExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                      TColor ABorderColor, TColor AColor) {
  // Uses the same element as the large expand button, so the difference in size comes from R
  // alone. The two colours reach only the inherited painter.
  if (!DrawSkinElement(GetSkinInfo()->ExpandButton, ACanvas, R, esNormal, AExpanded ? 1 : 0))
    Inherited::DrawSmallExpandButton(ACanvas, R, AExpanded, ABorderColor, AColor);
}

void TkxSkinLookAndFeelPainter::DrawExpandButtonEx(TgxCanvas* ACanvas, const TRect& R,
                                                   TgxButtonState /*AState*/, bool AExpanded,
                                                   TgxRotationAngle /*ARotationAngle*/) {
  // State and rotation are dropped: the button looks the same under the mouse and is drawn
  // upright. The call goes through DrawExpandButton, so a skin without the element still gets the
  // inherited button.
  DrawExpandButton(ACanvas, R, AExpanded, clDefault);
}

Integer TkxSkinLookAndFeelPainter::ExpandButtonSize() {
  TkxSkinElement* AElement = GetSkinInfo()->ExpandButton;
  // One number stands for the button's size, and it is the image height scaled to the current DPI.
  // An image 9 wide and 11 high gives 11 before scaling.
  return AElement ? gxGetValueCurrentDPI(AElement->Size().cy) : Inherited::ExpandButtonSize();
}

void TkxSkinLookAndFeelPainter::DrawSmallButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  if (!DrawSkinElement(GetSkinInfo()->PageControlHeaderButton, ACanvas, R, SkinState(AState)))
    Inherited::DrawSmallButton(ACanvas, R, AState);
}

void TkxSkinLookAndFeelPainter::DrawSmallCloseButton(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxButtonState AState) {
  if (!DrawSkinElement(GetSkinInfo()->PageControlCloseButton, ACanvas, R, SkinState(AState)))
    Inherited::DrawSmallCloseButton(ACanvas, R, AState);
}

TSize TkxSkinLookAndFeelPainter::DoGetSmallCloseButtonSize() {
  TkxSkinElement* AElement = GetSkinInfo()->PageControlCloseButton;
  // This is the element's minimum size, handed back here without DPI scaling.
  return AElement ? MinSizeOf(AElement) : Inherited::DoGetSmallCloseButtonSize();
}

void TkxSkinLookAndFeelPainter::DrawBackButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  if (!DrawSkinElement(GetSkinInfo()->BackButton, ACanvas, R, SkinState(AState)))
    Inherited::DrawBackButton(ACanvas, R, AState);
}

TSize TkxSkinLookAndFeelPainter::GetBackButtonSize() {
  TkxSkinElement* AElement = GetSkinInfo()->BackButton;
  // Measures by the element's minimum size, where the zoom and slider buttons below use the image
  // size. Both kinds are scaled to the current DPI.
  return AElement ? gxGetValueCurrentDPI(MinSizeOf(AElement)) : Inherited::GetBackButtonSize();
}

void TkxSkinLookAndFeelPainter::DrawZoomInButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  if (!DrawSkinElement(GetSkinInfo()->ZoomInButton, ACanvas, R, SkinState(AState)))
    Inherited::DrawZoomInButton(ACanvas, R, AState);
}

void TkxSkinLookAndFeelPainter::DrawZoomOutButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  if (!DrawSkinElement(GetSkinInfo()->ZoomOutButton, ACanvas, R, SkinState(AState)))
    Inherited::DrawZoomOutButton(ACanvas, R, AState);
}

TSize TkxSkinLookAndFeelPainter::GetZoomInButtonSize() {
  TkxSkinElement* AElement = GetSkinInfo()->ZoomInButton;
  return AElement ? gxGetValueCurrentDPI(AElement->Size()) : Inherited::GetZoomInButtonSize();
}

TSize TkxSkinLookAndFeelPainter::GetZoomOutButtonSize() {
  TkxSkinElement* AElement = GetSkinInfo()->ZoomOutButton;
  return AElement ? gxGetValueCurrentDPI(AElement->Size()) : Inherited::GetZoomOutButtonSize();
}

void TkxSkinLookAndFeelPainter::DrawSliderButton(TgxCanvas* ACanvas, const TRect& R,
                                                 TgxArrowDirection ADirection, TgxButtonState AState) {
  // The skin holds one element for each arrow direction, so the image is picked by index and never
  // rotated. ADirection must lie within that array.
  if (!DrawSkinElement(GetSkinInfo()->SliderArrow[ADirection], ACanvas, R, SkinState(AState)))
    Inherited::DrawSliderButton(ACanvas, R, ADirection, AState);
}

TSize TkxSkinLookAndFeelPainter::SliderButtonSize(TgxArrowDirection ADirection) {
  TkxSkinElement* AElement = GetSkinInfo()->SliderArrow[ADirection];
  return AElement ? gxGetValueCurrentDPI(AElement->Size()) : Inherited::SliderButtonSize(ADirection);
}

void TkxSkinLookAndFeelPainter::DrawImageZoomInButton(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxButtonState AState) {
  // Zooming in borrows the slider's right arrow and zooming out its left one. A change to the
  // slider elements therefore changes the image zoom buttons too.
  if (!DrawSkinElement(GetSkinInfo()->SliderArrow[adRight], ACanvas, R, SkinState(AState)))
    Inherited::DrawImageZoomInButton(ACanvas, R, AState);
}

void TkxSkinLookAndFeelPainter::DrawImageZoomOutButton(TgxCanvas* ACanvas, const TRect& R,
                                                       TgxButtonState AState) {
  if (!DrawSkinElement(GetSkinInfo()->SliderArrow[adLeft], ACanvas, R, SkinState(AState)))
    Inherited::DrawImageZoomOutButton(ACanvas, R, AState);
}

TSize TkxSkinLookAndFeelPainter::GetImageZoomInButtonSize() {
  TkxSkinElement* AElement = GetSkinInfo()->SliderArrow[adRight];
  // The qualified call goes straight to the base painter's slider size, passing by both the
  // skinned SliderButtonSize above and the inherited zoom button size. The fallback here is thus
  // the base class's arrow size.
  return AElement ? AElement->Size() : TgxCustomLookAndFeelPainter::SliderButtonSize(adRight);
}

TSize TkxSkinLookAndFeelPainter::GetImageZoomOutButtonSize() {
  TkxSkinElement* AElement = GetSkinInfo()->SliderArrow[adLeft];
  return AElement ? AElement->Size() : TgxCustomLookAndFeelPainter::SliderButtonSize(adLeft);
}

// ---------------------------------------------------------------------------------------------------
// Check boxes, radio buttons, toggle switches

TSize TkxSkinLookAndFeelPainter::CheckButtonSize() {
  TkxSkinElement* AElement = GetSkinInfo()->CheckboxElement;
  return AElement ? gxGetValueCurrentDPI(AElement->Size()) : Inherited::CheckButtonSize();
}

void TkxSkinLookAndFeelPainter::DrawCheckButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                                TgxCheckBoxState ACheckState) {
  // Two choices combine: the button state selects the skin state, and the check state selects the
  // image through ImageIndexMap, so a checked box can still appear hot, pressed or disabled.
  if (!DrawSkinElement(GetSkinInfo()->CheckboxElement, ACanvas, R, SkinState(AState),
                       maps::ImageIndexMap[ACheckState]))
    Inherited::DrawCheckButton(ACanvas, R, AState, ACheckState);
}

TSize TkxSkinLookAndFeelPainter::RadioButtonSize() {
  TkxSkinElement* AElement = GetSkinInfo()->RadioGroupButton;
  return AElement ? gxGetValueCurrentDPI(AElement->Size()) : Inherited::RadioButtonSize();
}

void TkxSkinLookAndFeelPainter::DrawRadioButton(TgxCanvas* ACanvas, Integer X, Integer Y,
                                                TgxButtonState AButtonState, bool AChecked, bool AFocused,
                                                TColor ABrushColor, bool AIsDesigning) {
  TkxSkinElement* AElement = GetSkinInfo()->RadioGroupButton;
  if (!AElement) {
    Inherited::DrawRadioButton(ACanvas, X, Y, AButtonState, AChecked, AFocused, ABrushColor, AIsDesigning);
    return;
  }
  // X and Y are the top left corner and the size comes from RadioButtonSize, so what is drawn
  // matches what layout measured, DPI scaling included. Going round that method would let the two
  // drift apart.
  const TSize ASize = RadioButtonSize();
  const TRect R = gxRectBounds(X, Y, ASize.cx, ASize.cy);
  // The background is filled before the button, since the other order would cover the image. With
  // clDefault nothing is filled and whatever is already on the canvas shows through the
  // transparent parts. The focus and design flags matter only to the inherited painter.
  if (ABrushColor != clDefault) ACanvas->FillRect(R, ABrushColor);
  DrawSkinElement(AElement, ACanvas, R, SkinState(AButtonState), AChecked ? 1 : 0);
}

void TkxSkinLookAndFeelPainter::DrawToggleSwitchState(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxButtonState AState, bool AChecked) {
  // On or off is expressed as a skin state, not as an image index, which stays at 1. Disabled is
  // tested first, so a disabled switch has the same track whether it is on or off, and hot or
  // pressed do not alter the track; DrawToggleSwitchThumb takes the mouse states instead.
  const TkxSkinElementState ASkinState =
      AState == gxbsDisabled ? esDisabled : maps::CheckedToSkinElementState[AChecked ? 1 : 0];
  if (!DrawSkinElement(GetSkinInfo()->ToggleSwitch, ACanvas, R, ASkinState, 1))
    Inherited::DrawToggleSwitchState(ACanvas, R, AState, AChecked);
}

void TkxSkinLookAndFeelPainter::DrawToggleSwitchThumb(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxButtonState AState) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // The test is on the switch's track element rather than on the thumb's, so that track and thumb
  // come from the same painter. Testing the thumb itself could put an inherited thumb on a skinned
  // track.
  if (AInfo->ToggleSwitch)
    DrawSkinElement(AInfo->ToggleSwitchThumb, ACanvas, R, SkinState(AState));
  else
    Inherited::DrawToggleSwitchThumb(ACanvas, R, AState);
}

Integer TkxSkinLookAndFeelPainter::GetToggleSwitchThumbPercentsWidth() {
  TkxSkinElement* AElement = GetSkinInfo()->ToggleSwitchThumb;
  return AElement ? AElement->MinSize()->Width() : Inherited::GetToggleSwitchThumbPercentsWidth();
}

// ---------------------------------------------------------------------------------------------------
// Scroll bars, size grip, splitters, separators

void TkxSkinLookAndFeelPainter::DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R,
                                                  TgxScrollBarPart APart, TgxButtonState AState) {
  TkxSkinScrollInfo* AScrollInfo = GetSkinInfo()->ScrollBar_Elements[AHorizontal ? 1 : 0][APart];
  // The table is indexed by orientation (1 for horizontal, 0 for vertical) and then by part. An
  // entry can exist without an element, so both are tested before the skin path is taken.
  if (!AScrollInfo || !AScrollInfo->Element()) {
    Inherited::DrawScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
    return;
  }
  // The track drawn by the background shows through the page parts at rest.
  if ((APart == sbpPageUp || APart == sbpPageDown) && AState == gxbsNormal) return;
  AScrollInfo->Draw(ACanvas->Handle(), R, SkinState(AState));
}

void TkxSkinLookAndFeelPainter::DrawScrollBarBackground(TgxCanvas* ACanvas, const TRect& R,
                                                        bool AHorizontal) {
  // The entry for the page-up part serves as the whole track, and is the one DrawScrollBarPart
  // uses for page-up in its other states. Since that method paints nothing for page parts at rest,
  // this background has to be drawn first or those areas stay unpainted.
  TkxSkinScrollInfo* AScrollInfo = GetSkinInfo()->ScrollBar_Elements[AHorizontal ? 1 : 0][sbpPageUp];
  TkxSkinElement* AElement = AScrollInfo ? AScrollInfo->Element() : nullptr;
  if (!AElement) {
    Inherited::DrawScrollBarBackground(ACanvas, R, AHorizontal);
    return;
  }
  // Caching is switched on before the draw so that this draw can already use it. The setting is
  // made on the skin's own element and is not reset, so later draws of the same element keep it.
  AElement->SetUseCache(true);
  DrawSkinElement(AElement, ACanvas, R);
}

Integer TkxSkinLookAndFeelPainter::ScrollBarMinimalThumbSize(bool AVertical) {
  // The flag here says vertical, while the table's first index is 1 for horizontal, hence the
  // reversed choice of 0 and 1. Copying the index expression from the methods above would measure
  // the thumb of the other orientation.
  TkxSkinScrollInfo* AScrollInfo = GetSkinInfo()->ScrollBar_Elements[AVertical ? 0 : 1][sbpThumbnail];
  TkxSkinElement* AElement = AScrollInfo ? AScrollInfo->Element() : nullptr;
  if (!AElement) return Inherited::ScrollBarMinimalThumbSize(AVertical);
  // The minimum is the image's extent along the bar: a vertical thumb image 17 wide and 30 high
  // gives 30, a horizontal one 30 wide and 17 high gives 30 as well.
  return AVertical ? AElement->Size().cy : AElement->Size().cx;
}

void TkxSkinLookAndFeelPainter::DrawScrollBarSplitter(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxButtonState AState) {
  // Takes the splitter element at index 0, the one DrawSplitter uses when not horizontal, and
  // draws just its glyph without the element's background. The normal state is used whatever
  // AState says.
  TkxSkinElement* AElement = GetSkinInfo()->Splitter[0];
  if (AElement)
    AElement->Glyph()->Draw(ACanvas->Handle(), R, 0, esNormal);
  else
    Inherited::DrawScrollBarSplitter(ACanvas, R, AState);
}

TSize TkxSkinLookAndFeelPainter::SizeGripSize() {
  TkxSkinElement* AElement = GetSkinInfo()->SizeGrip;
  return AElement ? AElement->Size() : Inherited::SizeGripSize();
}

void TkxSkinLookAndFeelPainter::DoDrawSizeGrip(TgxCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(GetSkinInfo()->SizeGrip, ACanvas, R)) Inherited::DoDrawSizeGrip(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawSplitter(TgxCanvas* ACanvas, const TRect& R, bool AHighlighted,
                                             bool AClicked, bool AHorizontal) {
  // The state depends on the highlight alone; AClicked is passed on only to the inherited painter.
  // Index 1 is the horizontal splitter, the same choice as in GetSplitterSize.
  if (!DrawSkinElement(GetSkinInfo()->Splitter[AHorizontal ? 1 : 0], ACanvas, R,
                       maps::Splitter::StateMap[AHighlighted ? 1 : 0]))
    Inherited::DrawSplitter(ACanvas, R, AHighlighted, AClicked, AHorizontal);
}

TSize TkxSkinLookAndFeelPainter::GetSplitterSize(bool AHorizontal) {
  TkxSkinElement* AElement = GetSkinInfo()->Splitter[AHorizontal ? 1 : 0];
  return AElement ? MinSizeOf(AElement) : Inherited::GetSplitterSize(AHorizontal);
}

void TkxSkinLookAndFeelPainter::DrawLabelLine(TgxCanvas* ACanvas, const TRect& R, TColor AOuterColor,
                                              TColor AInnerColor, bool AIsVertical) {
  // Here index 1 means vertical, whereas in the splitter array index 1 means horizontal. The
  // colours are not used when the skin draws the line.
  if (!DrawSkinElement(GetSkinInfo()->LabelLine[AIsVertical ? 1 : 0], ACanvas, R))
    Inherited::DrawLabelLine(ACanvas, R, AOuterColor, AInnerColor, AIsVertical);
}

Integer TkxSkinLookAndFeelPainter::LabelLineHeight() {
  TkxSkinElement* AElement = GetSkinInfo()->LabelLine[0];
  // The horizontal line, index 0, supplies the height; the vertical element has no say in it.
  return AElement ? AElement->MinSize()->Height() : Inherited::LabelLineHeight();
}

Integer TkxSkinLookAndFeelPainter::SeparatorSize() {
  // The element is tested here although LabelLineHeight tests it too. Without this test a missing
  // element would yield the inherited label line height where the inherited separator size is
  // wanted.
  return GetSkinInfo()->LabelLine[0] ? LabelLineHeight() : Inherited::SeparatorSize();
}

// Without the skin's label line the separator is the Office 11 one, not the painter base's label line.
void TkxSkinLookAndFeelPainter::DoDrawSeparator(TgxCanvas* ACanvas, const TRect& R, bool AIsVertical) {
  // The colours can be clDefault because the element has just been found and DrawLabelLine passes
  // them only to its inherited path. The test uses the same index as DrawLabelLine, so both look
  // at the same element.
  if (GetSkinInfo()->LabelLine[AIsVertical ? 1 : 0])
    DrawLabelLine(ACanvas, R, clDefault, clDefault, AIsVertical);
  else
    Inherited::DoDrawSeparator(ACanvas, R, AIsVertical);
}

// ---------------------------------------------------------------------------------------------------
// Borders, editor buttons, popup borders

void TkxSkinLookAndFeelPainter::DrawBorder(TgxCanvas* ACanvas, const TRect& R) {
  if (TkxSkinColor* AColor = GetSkinInfo()->ContainerBorderColor)
    ACanvas->FrameRect(R, AColor->Value());
  else
    Inherited::DrawBorder(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawContainerBorder(TgxCanvas* ACanvas, const TRect& R,
                                                    TgxContainerBorderStyle /*AStyle*/, Integer AWidth,
                                                    TColor AColor, TgxBorders ABorders) {
  // The requested style is replaced by cbsSingle, and the call goes directly to the base painter,
  // skipping the inherited version. Width, colour and sides pass through unchanged, so a thick
  // border differs from a thin one by AWidth alone.
  TgxCustomLookAndFeelPainter::DrawContainerBorder(ACanvas, R, cbsSingle, AWidth, AColor, ABorders);
}

Integer TkxSkinLookAndFeelPainter::GetContainerBorderWidth(TgxContainerBorderStyle ABorderStyle) {
  // No border has to be sorted out first. The table is indexed only by thick or not thick, so
  // cbsNone would otherwise receive the width of an ordinary border.
  if (ABorderStyle == cbsNone) return Inherited::GetContainerBorderWidth(ABorderStyle);
  return maps::BordersWidthMap[ABorderStyle == cbsThick ? 1 : 0];
}

void TkxSkinLookAndFeelPainter::DrawEditPopupWindowBorder(TgxCanvas* ACanvas, TRect& R,
                                                          TgxEditPopupBorderStyle /*ABorderStyle*/,
                                                          bool /*AClientEdge*/) {
  // R is changed for the caller: after the frame is drawn it comes back one pixel smaller on each
  // side, as the area left for the contents. A popup at (0, 0, 100, 50) returns (1, 1, 99, 49).
  ACanvas->FrameRect(R, GetContainerBorderColor(false));
  R = gxRectInflate(R, -1);
}

Integer TkxSkinLookAndFeelPainter::GetEditPopupWindowBorderWidth(TgxEditPopupBorderStyle /*AStyle*/) {
  // Must agree with the one-pixel frame that DrawEditPopupWindowBorder draws and takes off its
  // rectangle. If one of them changes alone, the contents overlap the frame or leave a gap.
  return 1;
}

Integer TkxSkinLookAndFeelPainter::GetEditPopupWindowClientEdgeWidth(TgxEditPopupBorderStyle /*AStyle*/) {
  return 2;
}

void TkxSkinLookAndFeelPainter::DrawScrollBoxBackground(TgxCanvas* ACanvas, const TRect& R,
                                                        TColor /*AColor*/) {
  // The caller's colour is ignored in favour of the skin's content colour, so a scroll box matches
  // the other skinned contents.
  ACanvas->FillRect(R, DefaultContentColor());
}

void TkxSkinLookAndFeelPainter::DrawLayoutControlBackground(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, LayoutControlEmptyAreaColor());
}

Integer TkxSkinLookAndFeelPainter::EditButtonTextOffset() {
  return 1;
}

TSize TkxSkinLookAndFeelPainter::EditButtonSize() {
  TkxSkinElement* AElement = GetSkinInfo()->EditButtonElements[0];
  // Index 0 is the ordinary editor button and index 1 the close button, as DrawEditorButton
  // selects them. The ordinary one gives the size for both.
  return AElement ? AElement->Size() : Inherited::EditButtonSize();
}

TColor TkxSkinLookAndFeelPainter::EditButtonTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->EditButtonElements[0];
  return AElement ? AElement->TextColor() : Inherited::EditButtonTextColor();
}

void TkxSkinLookAndFeelPainter::EditButtonAdjustRect(TRect& R, TgxEditBtnPosition APosition) {
  // Grows the button so that its edge lies over the editor's own border, one pixel at the top, the
  // bottom and the outer side. A right-hand button at (80, 2, 100, 20) becomes (80, 1, 101, 21);
  // its left edge stays, since that side faces the text. Without merged borders R is left alone.
  if (!GetSkinInfo()->EditButtonMergeBorders) return;
  R.Top--;
  R.Bottom++;
  if (APosition == gxbpRight)
    R.Right++;
  else
    R.Left--;
}

void TkxSkinLookAndFeelPainter::DrawEditorButton(TgxCanvas* ACanvas, const TRect& R,
                                                 TgxEditBtnKind AButtonKind, TgxButtonState AState,
                                                 TgxEditBtnPosition APosition) {
  TkxSkinElement* AElement = GetSkinInfo()->EditButtonElements[AButtonKind == gxbkCloseBtn ? 1 : 0];
  if (!AElement) {
    Inherited::DrawEditorButton(ACanvas, R, AButtonKind, AState, APosition);
    return;
  }
  // The enlarged copy is what the element is drawn into, while painting stays confined to the
  // original R. The extra pixel is therefore cut off and the button's outer edge disappears
  // instead of doubling the editor's border.
  DrawInside(ACanvas, R, [&] {
    TRect ARect = R;
    EditButtonAdjustRect(ARect, APosition);
    DrawSkinElement(AElement, ACanvas, ARect, SkinState(AState));
  });
}

void TkxSkinLookAndFeelPainter::DrawEditorButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxEditBtnKind AButtonKind, TgxButtonState AState,
                                                      TgxEditBtnPosition APosition) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* AElement = AInfo->EditButtonElements[AButtonKind == gxbkCloseBtn ? 1 : 0];
  if (!AElement) {
    Inherited::DrawEditorButtonGlyph(ACanvas, R, AButtonKind, AState, APosition);
    return;
  }
  DrawInside(ACanvas, R, [&] {
    // Repeats the adjustment made in DrawEditorButton, because the glyph has to be placed inside
    // the same enlarged rectangle as the button under it. A change to one of the two methods needs
    // the same change in the other.
    TRect ARect = R;
    EditButtonAdjustRect(ARect, APosition);
    const TRect AOffset = ContentOffsetOf(AElement);
    TRect AGlyphRect = gxRectContent(ARect, AOffset);
    // Gives back the content offset on the outer side, less one pixel, as the button's edge there
    // is not visible. For R from 80 to 100 with a right offset of 3, the adjusted right edge is
    // 101, the content ends at 98, and adding 2 brings it to 100. The glyph area thus ends exactly
    // at R whatever the offset is, and the left side works the same way.
    if (AInfo->EditButtonMergeBorders) {
      if (APosition == gxbpRight)
        AGlyphRect.Right += AOffset.Right - 1;
      else
        AGlyphRect.Left -= AOffset.Left - 1;
    }
    // The ellipsis is built from filled squares, so it needs no image. Other kinds use the skin's
    // glyph for that kind, and a kind without one is left as a bare button.
    if (AButtonKind == gxbkEllipsisBtn) {
      // Three square dots two pixels apart, centred.
      const Integer ASize = maps::EllipseSizeMap[AGlyphRect.Width() > 11 ? 1 : 0];
      TColor AColor = AElement->TextColor();
      // The element's DisabledText colour replaces the normal one only if it is there, really is a
      // colour property and is not clDefault. The cast yields null for a missing property or one
      // of another type, so the normal text colour then remains.
      if (AState == gxbsDisabled)
        if (auto* ADisabled = dynamic_cast<TkxSkinColor*>(AElement->GetPropertyByName(u"DisabledText")))
          if (ADisabled->Value() != clDefault) AColor = ADisabled->Value();
      // The block is three dots plus two gaps of two pixels. With a dot size of 2 it is 3 * 2 + 4
      // = 10 wide and the dots start at 0, 4 and 8 from its left edge, the last one ending at 10.
      // Changing the gap means changing both the 4 here and the 2 in the loop.
      const TRect ABlock = gxRectCenter(AGlyphRect, 3 * ASize + 4, ASize);
      for (Integer I = 0; I < 3; I++)
        ACanvas->FillRect(gxRectBounds(ABlock.Left + I * (ASize + 2), ABlock.Top, ASize, ASize), AColor);
    } else if (TkxSkinElement* AGlyph = AInfo->EditButtonGlyphs[AButtonKind])
      AGlyph->Glyph()->Draw(ACanvas->Handle(), AGlyphRect, 0, SkinState(AState));
  });
}

// ---------------------------------------------------------------------------------------------------
// Group boxes and panels

TRect TkxSkinLookAndFeelPainter::GroupBoxBorderSize(bool ACaption,
                                                    TgxGroupBoxCaptionPosition ACaptionPosition) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // Caption and frame have separate elements for each caption position, and the chosen element's
  // content offsets become the border widths on the four sides.
  TkxSkinElement* AElement =
      ACaption ? AInfo->GroupBoxCaptionElements[ACaptionPosition] : AInfo->GroupBoxElements[ACaptionPosition];
  return AElement ? ContentOffsetOf(AElement) : Inherited::GroupBoxBorderSize(ACaption, ACaptionPosition);
}

Integer TkxSkinLookAndFeelPainter::GroupBoxCaptionTailSize(TgxGroupBoxCaptionPosition ACaptionPosition) {
  TkxSkinIntegerProperty* ASize = GetSkinInfo()->GroupBoxCaptionTailSizes[ACaptionPosition];
  return ASize ? ASize->Value() : Inherited::GroupBoxCaptionTailSize(ACaptionPosition);
}

TColor TkxSkinLookAndFeelPainter::GroupBoxTextColor(bool AEnabled,
                                                    TgxGroupBoxCaptionPosition ACaptionPosition) {
  // The centre position is treated as a panel and takes the panel's text colour before a caption
  // element is looked up. For the other positions AEnabled matters only to the inherited painter.
  if (ACaptionPosition == gxgpCenter) return PanelTextColor();
  TkxSkinElement* AElement = GetSkinInfo()->GroupBoxCaptionElements[ACaptionPosition];
  return AElement ? AElement->TextColor() : Inherited::GroupBoxTextColor(AEnabled, ACaptionPosition);
}

bool TkxSkinLookAndFeelPainter::IsGroupBoxCaptionTextDrawnOverBorder(
    TgxGroupBoxCaptionPosition ACaptionPosition) {
  TkxSkinElement* AElement = GetSkinInfo()->GroupBoxCaptionElements[ACaptionPosition];
  // An assigned colour on the caption element is the sign that text lies over the border.
  // DrawGroupCaption makes the same test before filling behind the text, so the answer given here
  // and the drawing agree.
  return AElement ? IsSkinElementColorAssigned(AElement)
                  : Inherited::IsGroupBoxCaptionTextDrawnOverBorder(ACaptionPosition);
}

bool TkxSkinLookAndFeelPainter::IsGroupBoxTransparent(bool AIsCaption,
                                                      TgxGroupBoxCaptionPosition ACaptionPosition) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* AElement = AIsCaption ? AInfo->GroupBoxCaptionElements[ACaptionPosition]
                                        : AInfo->GroupBoxElements[ACaptionPosition];
  // An element that uses alpha lets what lies beneath it show, so the background under the group
  // box has to be painted before it.
  return AElement ? AElement->IsAlphaUsed() : Inherited::IsGroupBoxTransparent(AIsCaption, ACaptionPosition);
}

void TkxSkinLookAndFeelPainter::DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool /*AEnabled*/,
                                                  TgxGroupBoxCaptionPosition ACaptionPosition,
                                                  TgxBorders ABorders) {
  // The frame and the content are one operation, so a call that asks for the frame also repaints
  // the client area. Anything already drawn inside R is covered, and the contents have to be drawn
  // afterwards.
  DrawGroupBoxContent(ACanvas, R, ACaptionPosition, ABorders);
}

// The client inside the frame's borders on the sides asked for, then the frame around it.
void TkxSkinLookAndFeelPainter::DrawGroupBoxContent(TgxCanvas* ACanvas, const TRect& R,
                                                    TgxGroupBoxCaptionPosition ACaptionPosition,
                                                    TgxBorders ABorders) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* AFrame = AInfo->GroupBoxElements[ACaptionPosition];
  TkxSkinElement* AClient = AInfo->GroupBoxClient;
  // Both elements are required. If either is missing the inherited painter draws the whole box, so
  // a skinned frame is not combined with an inherited interior.
  if (!AFrame || !AClient) {
    Inherited::DrawGroupBoxContent(ACanvas, R, ACaptionPosition, ABorders);
    return;
  }
  if (gxRectIsEmpty(R)) return;
  DrawInside(ACanvas, R, [&] {
    const TRect AWidths = GetSkinElementBordersWidth(AFrame);
    TRect AInner = R;
    // A side that is asked for moves the client in by the frame's width there; on the other sides
    // the client runs to the edge of R. With R (0, 0, 100, 60), widths of 2 and just the left and
    // top borders, the client is (2, 2, 100, 60).
    if (ABorders.Contains(bLeft)) AInner.Left += AWidths.Left;
    if (ABorders.Contains(bTop)) AInner.Top += AWidths.Top;
    if (ABorders.Contains(bRight)) AInner.Right -= AWidths.Right;
    if (ABorders.Contains(bBottom)) AInner.Bottom -= AWidths.Bottom;
    DrawSkinElement(AClient, ACanvas, AInner);
    // The client is cut out of the clip after it has been drawn and before the frame is. Earlier
    // it would stop the client from painting; without it the frame, drawn over the full R, would
    // cover the client. It also hides the frame on the sides not asked for, since the client
    // reaches the edge there.
    ACanvas->ExcludeClipRect(AInner);
    DrawSkinElement(AFrame, ACanvas, R);
  });
}

void TkxSkinLookAndFeelPainter::DrawGroupBoxCaption(TgxCanvas* ACanvas, const TRect& R,
                                                    const TRect& ATextRect,
                                                    TgxGroupBoxCaptionPosition ACaptionPosition) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  if (TkxSkinElement* AElement = AInfo->GroupBoxCaptionElements[ACaptionPosition])
    DrawGroupCaption(ACanvas, R, ATextRect, AElement, AInfo->GroupBoxCaptionTextPadding[ACaptionPosition],
                     esNormal);
  else
    Inherited::DrawGroupBoxCaption(ACanvas, R, ATextRect, ACaptionPosition);
}

void TkxSkinLookAndFeelPainter::DrawGroupBoxBackground(TgxCanvas* ACanvas, const TRect& R,
                                                       const TRect& AContentRect) {
  if (!DrawSkinElement(GetSkinInfo()->GroupBoxClient, ACanvas, R))
    Inherited::DrawGroupBoxBackground(ACanvas, R, AContentRect);
}

void TkxSkinLookAndFeelPainter::DrawGroupBoxButton(TgxCanvas* ACanvas, const TRect& R,
                                                   TgxButtonState AState) {
  if (!DrawSkinElement(GetSkinInfo()->GroupButton, ACanvas, R, SkinState(AState)))
    Inherited::DrawGroupBoxButton(ACanvas, R, AState);
}

void TkxSkinLookAndFeelPainter::DrawGroupBoxExpandGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                        TgxButtonState AState, bool AExpanded) {
  // Image 0 is the expanded glyph and image 1 the collapsed one, the same order as in
  // DrawGroupBoxExpandButton and the reverse of the plain expand button.
  if (!DrawSkinElement(GetSkinInfo()->GroupButtonExpandGlyph, ACanvas, R, SkinState(AState),
                       AExpanded ? 0 : 1))
    Inherited::DrawGroupBoxExpandGlyph(ACanvas, R, AState, AExpanded);
}

void TkxSkinLookAndFeelPainter::DrawGroupBoxExpandButton(TgxCanvas* ACanvas, const TRect& R,
                                                         TgxButtonState AState, bool AExpanded,
                                                         TgxRotationAngle ARotationAngle) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* AButton = AInfo->GroupButton;
  if (!AButton) {
    Inherited::DrawGroupBoxExpandButton(ACanvas, R, AState, AExpanded, ra0);
    return;
  }
  const Integer AFrame = AExpanded ? 0 : 1;
  const TkxSkinElementState ASkinState = SkinState(AState);
  // An upright button needs no bitmap and is drawn directly. The glyph follows only if the button
  // itself was drawn, and it uses the same image number and state, so the two match.
  if (ARotationAngle == ra0) {
    if (DrawSkinElement(AButton, ACanvas, R, ASkinState, AFrame))
      DrawSkinElement(AInfo->GroupButtonExpandGlyph, ACanvas, R, ASkinState, AFrame);
    return;
  }
  // An empty rectangle would ask for a bitmap without width or height.
  if (gxRectIsEmpty(R)) return;
  // Drawn upright into a transparent bitmap, turned, and blended onto the canvas.
  const bool AQuarter = ARotationAngle == raPlus90 || ARotationAngle == raMinus90;
  // For a quarter turn the bitmap's sides are swapped, so that it has the size of R once turned.
  // For R 40 wide and 20 high the upright drawing is 20 by 40 and becomes 40 by 20; without the
  // swap the image would be stretched on its way to the canvas.
  TOwned<TgxBitmap32> ABitmap =
      MakeOwned<TgxBitmap32>(AQuarter ? R.Height() : R.Width(), AQuarter ? R.Width() : R.Height(), true);
  const HDC DC = ABitmap->Canvas()->Handle();
  AButton->Draw(DC, ABitmap->ClientRect(), AFrame, ASkinState);
  if (TkxSkinElement* AGlyph = AInfo->GroupButtonExpandGlyph)
    AGlyph->Draw(DC, ABitmap->ClientRect(), AFrame, ASkinState);
  // Turning comes after both button and glyph are in the bitmap, so they turn as one picture.
  ACanvas->RotateBitmap(ABitmap.get(), ARotationAngle);
  gxDrawImage(ACanvas, R, ABitmap.get(), nullptr, -1, ifmNormal, idmNormal, false);
}

void TkxSkinLookAndFeelPainter::DrawPanelContent(TgxCanvas* ACanvas, const TRect& R, bool AHasBorder) {
  if (!DrawSkinElement(GetSkinInfo()->GroupBoxClient, ACanvas, R)) {
    Inherited::DrawPanelContent(ACanvas, R, AHasBorder);
    return;
  }
  // Borders go on after the client fill, which covers the whole of R and would otherwise paint
  // over them.
  if (AHasBorder) DrawPanelBorders(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawPanelBorders(TgxCanvas* ACanvas, const TRect& R) {
  TkxSkinElement* AElement = GetSkinInfo()->GroupBoxElements[gxgpCenter];
  if (!AElement) {
    Inherited::DrawPanelBorders(ACanvas, R);
    return;
  }
  DrawSavingClip(ACanvas, [&] {
    // The inside is taken out of the clip so that drawing the frame element over the full R leaves
    // existing contents alone. The same content offsets are returned by PanelBorderSize, so the
    // protected area is the one layout reserves for the contents. The clip is put back when the
    // drawing ends.
    ACanvas->ExcludeClipRect(gxRectContent(R, ContentOffsetOf(AElement)));
    DrawSkinElement(AElement, ACanvas, R);
  });
}

TRect TkxSkinLookAndFeelPainter::PanelBorderSize() {
  TkxSkinElement* AElement = GetSkinInfo()->GroupBoxElements[gxgpCenter];
  return AElement ? ContentOffsetOf(AElement) : Inherited::PanelBorderSize();
}

void TkxSkinLookAndFeelPainter::DrawGroupCaption(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextRect,
                                                 TkxSkinElement* AElement,
                                                 TkxSkinIntegerProperty* ATextPadding,
                                                 TkxSkinElementState AState) {
  // AElement must not be null, as its colour is read further down; DrawGroupBoxCaption tests it
  // before calling. The caption image is drawn in all cases, and the fill behind the text is an
  // addition to it.
  DrawSkinElement(AElement, ACanvas, R, AState);
  if (!IsSkinElementColorAssigned(AElement) || gxRectIsEmpty(ATextRect)) return;
  // The padding widens the fill by the same amount on the four sides, and a skin without the
  // property gives a fill the size of the text. With a padding of 3, a text area of (10, 4, 60,
  // 18) is filled as (7, 1, 63, 21).
  const TRect AFill = ATextPadding ? gxRectInflate(ATextRect, ATextPadding->Value()) : ATextRect;
  // Confined to the caption's R, because the padded rectangle can reach beyond it and would then
  // colour the area next to the caption.
  DrawInside(ACanvas, R, [&] { ACanvas->FillRect(AFill, AElement->Color()); });
}

// ---------------------------------------------------------------------------------------------------
// Navigator, progress bars, track bars

void TkxSkinLookAndFeelPainter::DrawNavigatorBorder(TgxCanvas* ACanvas, const TRect& R, bool ASelected) {
  TkxSkinColor* AColor = GetSkinInfo()->ContainerBorderColor;
  if (!AColor) {
    Inherited::DrawNavigatorBorder(ACanvas, R, ASelected);
    return;
  }
  TkxGPPaintCanvas* AGPCanvas = kxGPPaintCanvas();
  AGPCanvas->BeginPaint(ACanvas->Handle(), R);
  // The guard ends the painting when the method is left, even by an exception, so BeginPaint keeps
  // its matching EndPaint. It has to stay a named local: an unnamed temporary would end the
  // painting before the rectangle is drawn.
  auto AEnd = Finally([AGPCanvas] { AGPCanvas->EndPaint(); });
  AGPCanvas->Rectangle(R, AColor->Value(), clNone);
}

void TkxSkinLookAndFeelPainter::DrawNavigatorButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                                    TColor AColor) {
  if (!DrawSkinElement(GetSkinInfo()->NavigatorButton, ACanvas, R, SkinState(AState)))
    Inherited::DrawNavigatorButton(ACanvas, R, AState, AColor);
}

// The image index runs through the horizontal glyphs and on into the vertical ones; a disabled glyph is
// drawn grey.
void TkxSkinLookAndFeelPainter::DrawNavigatorButtonGlyph(TgxCanvas* ACanvas, TCustomImageList* AImageList,
                                                         Integer AImageIndex, const TRect& R, bool AEnabled,
                                                         bool AUserGlyphs) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // Both glyph sets are needed, because the index can run into the second. Glyphs supplied by the
  // user are in the image list, which only the inherited painter reads.
  if (!AInfo->NavigatorGlyphs || !AInfo->NavigatorGlyphsVert || AUserGlyphs) {
    Inherited::DrawNavigatorButtonGlyph(ACanvas, AImageList, AImageIndex, R, AEnabled, AUserGlyphs);
    return;
  }
  if (gxRectIsEmpty(R)) return;
  TkxSkinElement* AElement = AInfo->NavigatorGlyphs;
  Integer AIndex = AImageIndex;
  // With 16 horizontal glyphs, index 15 is the last of them and index 18 becomes 18 - 16 = 2 in
  // the vertical set. The index is not checked again after that, so it must be below the two
  // counts taken together.
  if (AIndex >= AElement->ImageCount()) {
    AIndex -= AElement->ImageCount();
    AElement = AInfo->NavigatorGlyphsVert;
  }
  if (AEnabled) {
    AElement->Draw(ACanvas->Handle(), R, AIndex, esNormal);
    return;
  }
  // A disabled glyph is first drawn alone on a bitmap of its own and made grey there. Greying it
  // on the canvas would also turn the button beneath it grey; blending the result afterwards
  // leaves the button's colours as they were.
  TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(R.Width(), R.Height(), true);
  AElement->Draw(ABitmap->Canvas()->Handle(), ABitmap->ClientRect(), AIndex, esNormal);
  kxSkinElementMakeDisable(ABitmap.get());
  gxAlphaBlend(ACanvas->Handle(), ABitmap.get(), R, ABitmap->ClientRect(), false, 255);
}

bool TkxSkinLookAndFeelPainter::NavigatorBorderOverlap() {
  return false;
}

TRect TkxSkinLookAndFeelPainter::NavigatorButtonGlyphPadding() {
  TkxSkinElement* AElement = GetSkinInfo()->NavigatorButton;
  return AElement ? ContentOffsetOf(AElement) : Inherited::NavigatorButtonGlyphPadding();
}

TSize TkxSkinLookAndFeelPainter::NavigatorButtonGlyphSize() {
  TkxSkinElement* AElement = GetSkinInfo()->NavigatorGlyphs;
  return AElement ? AElement->Size() : Inherited::NavigatorButtonGlyphSize();
}

TPoint TkxSkinLookAndFeelPainter::NavigatorButtonPressedGlyphOffset() {
  // A pressed glyph stays where it is, unlike a button caption, which DrawButton shifts. The
  // pressed look comes from the button element's state.
  return TPoint(0, 0);
}

TColor TkxSkinLookAndFeelPainter::NavigatorButtonTextColor(TgxButtonState AState) {
  TkxSkinElement* AElement = GetSkinInfo()->NavigatorButton;
  const TColor AColor = AElement ? AElement->GetTextColor(AState) : clDefault;
  // A missing element and an element without a colour for this state both arrive as clDefault, so
  // one test sends either case to the inherited colour.
  return AColor != clDefault ? AColor : Inherited::NavigatorButtonTextColor(AState);
}

void TkxSkinLookAndFeelPainter::DrawProgressBarBorder(TgxCanvas* ACanvas, const TRect& R, bool AVertical) {
  // The progress bar array holds the horizontal and vertical border at 0 and 1 and the horizontal
  // and vertical filled part at 2 and 3, so DrawProgressBarChunk uses the same choice moved on by
  // two.
  if (!DrawSkinElement(GetSkinInfo()->ProgressBarElements[AVertical ? 1 : 0], ACanvas, R))
    Inherited::DrawProgressBarBorder(ACanvas, R, AVertical);
}

void TkxSkinLookAndFeelPainter::DrawProgressBarChunk(TgxCanvas* ACanvas, const TRect& R, bool AVertical) {
  if (!DrawSkinElement(GetSkinInfo()->ProgressBarElements[AVertical ? 3 : 2], ACanvas, R))
    Inherited::DrawProgressBarChunk(ACanvas, R, AVertical);
}

TRect TkxSkinLookAndFeelPainter::ProgressBarBorderSize(bool AVertical) {
  TkxSkinElement* AElement = GetSkinInfo()->ProgressBarElements[AVertical ? 1 : 0];
  return AElement ? ContentOffsetOf(AElement) : Inherited::ProgressBarBorderSize(AVertical);
}

// Frames 0 and 1 enabled, 2 and 3 disabled; the second of each pair is the selection.
void TkxSkinLookAndFeelPainter::DrawTrackBarTrack(TgxCanvas* ACanvas, const TRect& R, const TRect& ASelection,
                                                  bool AShowSelection, bool AEnabled, bool AHorizontal,
                                                  TColor AColor) {
  TkxSkinElement* AElement = GetSkinInfo()->TrackBarTrack[AHorizontal ? 1 : 0];
  if (!AElement) {
    Inherited::DrawTrackBarTrack(ACanvas, R, ASelection, AShowSelection, AEnabled, AHorizontal, AColor);
    return;
  }
  // A disabled bar starts at frame 2, so its plain track is frame 2 and its selection 2 + 1 = 3;
  // an enabled one uses 0 and 1.
  const Integer AFrame = AEnabled ? 0 : 2;
  DrawSkinElement(AElement, ACanvas, R, esNormal, AFrame);
  // The selection is the whole track drawn a second time at the same place and size, with
  // everything outside ASelection cut off. Drawing the image into ASelection itself would squeeze
  // it, and its ends would no longer line up with the track below.
  if (AShowSelection)
    DrawInside(ACanvas, ASelection, [&] { DrawSkinElement(AElement, ACanvas, R, esNormal, AFrame + 1); });
}

void TkxSkinLookAndFeelPainter::DrawTrackBarThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                                  bool AHorizontal, TgxTrackBarTicksAlign ATicks,
                                                  TColor AColor) {
  if (!DrawSkinElement(GetSkinInfo()->TrackBarThumb[AHorizontal ? 1 : 0][ATicks], ACanvas, R,
                       SkinState(AState)))
    Inherited::DrawTrackBarThumb(ACanvas, R, AState, AHorizontal, ATicks, AColor);
}

TSize TkxSkinLookAndFeelPainter::TrackBarThumbSize(bool AHorizontal) {
  // The thumb with ticks below is measured for its orientation and stands for the other tick
  // placements too, since no tick placement is passed in. Thumbs for the other placements are thus
  // drawn into a rectangle of this size.
  TkxSkinElement* AElement = GetSkinInfo()->TrackBarThumb[AHorizontal ? 1 : 0][tbtaDown];
  return AElement ? gxGetValueCurrentDPI(AElement->Size()) : Inherited::TrackBarThumbSize(AHorizontal);
}

Integer TkxSkinLookAndFeelPainter::TrackBarTrackSize() {
  // The thickness is the height of the horizontal track, index 1. The method takes no orientation,
  // so a vertical bar gets the same figure.
  TkxSkinElement* AElement = GetSkinInfo()->TrackBarTrack[1];
  return AElement ? gxGetValueCurrentDPI(AElement->Size().cy) : Inherited::TrackBarTrackSize();
}

namespace {

TkxSkinElement* RangeTrackBarThumbElement(TkxSkinInfo* AInfo, TgxTrackBarTicksAlign ATicks, bool ALeft) {
  // With ticks on both sides the left and right thumbs share one element and ALeft has no effect.
  // Orientation plays no part in the choice, because the drawing helper below turns the image
  // itself. The result is null when the skin lacks the element, and the callers test for that.
  if (ATicks == tbtaBoth) return AInfo->RangeTrackBarThumbBoth;
  return ALeft ? AInfo->RangeTrackBarThumbLeft : AInfo->RangeTrackBarThumbRight;
}

} // namespace

TSize TkxSkinLookAndFeelPainter::RangeTrackBarLeftThumbSize(bool AHorizontal, TgxTrackBarTicksAlign ATicks) {
  TkxSkinElement* AElement = RangeTrackBarThumbElement(GetSkinInfo(), ATicks, true);
  return AElement ? gxGetValueCurrentDPI(AElement->Size())
                  : Inherited::RangeTrackBarLeftThumbSize(AHorizontal, ATicks);
}

TSize TkxSkinLookAndFeelPainter::RangeTrackBarRightThumbSize(bool AHorizontal, TgxTrackBarTicksAlign ATicks) {
  TkxSkinElement* AElement = RangeTrackBarThumbElement(GetSkinInfo(), ATicks, false);
  return AElement ? gxGetValueCurrentDPI(AElement->Size())
                  : Inherited::RangeTrackBarRightThumbSize(AHorizontal, ATicks);
}

namespace {

// The thumbs are drawn for a horizontal bar with the ticks below; a bar with the ticks above flips them,
// a vertical bar turns them.
void DrawRangeTrackBarThumbSkinElement(TkxSkinLookAndFeelPainter* APainter, TgxCanvas* ACanvas,
                                       TkxSkinElement* AElement, const TRect& R, TgxButtonState AState,
                                       bool AHorizontal, TgxTrackBarTicksAlign ATicks) {
  const TkxSkinElementState ASkinState = SkinState(AState);
  // A horizontal bar keeps angle 0 and flips only for ticks above. On a vertical bar, ticks above
  // mean a turn of minus 90 without a flip, while ticks below or on both sides mean plus 90 with a
  // flip. Angle and flip belong together: changing one alone would leave the thumb mirrored or
  // pointing away from its ticks.
  if (AHorizontal)
    APainter->DrawSkinElementRotated(ACanvas, AElement, R, ASkinState, ra0, ATicks == tbtaUp);
  else if (ATicks == tbtaUp)
    APainter->DrawSkinElementRotated(ACanvas, AElement, R, ASkinState, raMinus90, false);
  else
    APainter->DrawSkinElementRotated(ACanvas, AElement, R, ASkinState, raPlus90, true);
}

} // namespace

void TkxSkinLookAndFeelPainter::DrawRangeTrackBarLeftThumb(TgxCanvas* ACanvas, const TRect& R,
                                                           TgxButtonState AState, bool AHorizontal,
                                                           TgxTrackBarTicksAlign ATicks, TColor AColor) {
  if (TkxSkinElement* AElement = RangeTrackBarThumbElement(GetSkinInfo(), ATicks, true))
    DrawRangeTrackBarThumbSkinElement(this, ACanvas, AElement, R, AState, AHorizontal, ATicks);
  else
    Inherited::DrawRangeTrackBarLeftThumb(ACanvas, R, AState, AHorizontal, ATicks, AColor);
}

void TkxSkinLookAndFeelPainter::DrawRangeTrackBarRightThumb(TgxCanvas* ACanvas, const TRect& R,
                                                            TgxButtonState AState, bool AHorizontal,
                                                            TgxTrackBarTicksAlign ATicks, TColor AColor) {
  if (TkxSkinElement* AElement = RangeTrackBarThumbElement(GetSkinInfo(), ATicks, false))
    DrawRangeTrackBarThumbSkinElement(this, ACanvas, AElement, R, AState, AHorizontal, ATicks);
  else
    Inherited::DrawRangeTrackBarRightThumb(ACanvas, R, AState, AHorizontal, ATicks, AColor);
}

// ---------------------------------------------------------------------------------------------------
// Breadcrumb edit

namespace {

// The state's colour when valid, else the normal state's when valid; clDefault otherwise.
TColor BreadcrumbStateColor(TkxSkinColor* const (&AColors)[kxbcsDisabled + 1],
                            TkxBreadcrumbEditState AState) {
  // The state's own colour is tried before the normal one, so a skin that names just the normal
  // colour applies it to the disabled state as well. The parameter is a reference to an array
  // reaching exactly to kxbcsDisabled, so an array of another length does not compile.
  if (TkxSkinLookAndFeelPainter::IsColorPropertyAssigned(AColors[AState])) return AColors[AState]->Value();
  if (TkxSkinLookAndFeelPainter::IsColorPropertyAssigned(AColors[kxbcsNormal]))
    return AColors[kxbcsNormal]->Value();
  return clDefault;
}

} // namespace

TColor TkxSkinLookAndFeelPainter::BreadcrumbEditBackgroundColor(TkxBreadcrumbEditState AState) {
  const TColor AColor = BreadcrumbStateColor(GetSkinInfo()->BreadcrumbEditBackgroundColors, AState);
  return AColor != clDefault ? AColor : Inherited::BreadcrumbEditBackgroundColor(AState);
}

TColor TkxSkinLookAndFeelPainter::BreadcrumbEditBordersColor(TkxBreadcrumbEditState AState) {
  // Unlike the background colour, this can return clDefault, as no inherited colour is asked for.
  // A caller has to test the result, as DrawBreadcrumbEditBorders does before deciding who draws
  // the frame.
  return BreadcrumbStateColor(GetSkinInfo()->BreadcrumbEditBordersColors, AState);
}

void TkxSkinLookAndFeelPainter::DrawBreadcrumbEditBorders(TgxCanvas* ACanvas, const TRect& R,
                                                          TgxBorders ABorders,
                                                          TkxBreadcrumbEditState AState) {
  const TColor AColor = BreadcrumbEditBordersColor(AState);
  if (gxColorIsValid(AColor))
    ACanvas->FrameRect(R, AColor, 1, ABorders);
  else
    Inherited::DrawBreadcrumbEditBorders(ACanvas, R, ABorders, AState);
}

bool TkxSkinLookAndFeelPainter::BreadcrumbEditIsFadingSupports() {
  return true;
}

Integer TkxSkinLookAndFeelPainter::BreadcrumbEditButtonAreaSeparatorSize() {
  TkxSkinElement* AElement = GetSkinInfo()->BreadcrumbEditButtonsAreaSeparator;
  // A width of 0 means there is no separator: the two button methods below compare this result
  // with 0 before adjusting the first button's left side.
  return AElement ? AElement->MinSize()->Width() : Inherited::BreadcrumbEditButtonAreaSeparatorSize();
}

void TkxSkinLookAndFeelPainter::DrawBreadcrumbEditButtonAreaSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                                      TkxBreadcrumbEditState AState) {
  if (!DrawSkinElement(GetSkinInfo()->BreadcrumbEditButtonsAreaSeparator, ACanvas, R))
    Inherited::DrawBreadcrumbEditButtonAreaSeparator(ACanvas, R, AState);
}

TRect TkxSkinLookAndFeelPainter::BreadcrumbEditButtonContentOffsets(bool AIsFirst, bool AIsLast) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* AElement = AInfo->BreadcrumbEditButton;
  if (!AElement) return Inherited::BreadcrumbEditButtonContentOffsets(AIsFirst, AIsLast);
  TRect AResult = ContentOffsetOf(AElement);
  // These offsets mirror the enlarged rectangle in DrawBreadcrumbEditButton. With a right offset
  // of 4 the button is drawn 3 pixels past R, so its content ends 1 pixel inside R, which is the 1
  // set here. The left side is treated alike only for the first button beside a separator;
  // otherwise it keeps the element's offset. AIsLast matters only to the inherited painter.
  if (AInfo->BreadcrumbEditButtonMergeBorders) {
    AResult.Right = 1;
    if (AIsFirst && BreadcrumbEditButtonAreaSeparatorSize() > 0) AResult.Left = 1;
  }
  return AResult;
}

// With merged borders the button reaches under its neighbours' borders, clipped to its own rectangle.
void TkxSkinLookAndFeelPainter::DrawBreadcrumbEditButton(TgxCanvas* ACanvas, const TRect& R,
                                                         TkxBreadcrumbEditButtonState AState, bool AIsFirst,
                                                         bool AIsLast) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* AElement = AInfo->BreadcrumbEditButton;
  if (!AElement) {
    Inherited::DrawBreadcrumbEditButton(ACanvas, R, AState, AIsFirst, AIsLast);
    return;
  }
  const TkxSkinElementState ASkinState = maps::BreadcrumbButtonStateToElementState[AState];
  if (!AInfo->BreadcrumbEditButtonMergeBorders) {
    DrawSkinElement(AElement, ACanvas, R, ASkinState);
    return;
  }
  DrawInside(ACanvas, R, [&] {
    const TRect AOffset = ContentOffsetOf(AElement);
    TRect ARect = R;
    // Extends the button by its content offset less one pixel, so one pixel of that margin remains
    // inside R and the rest is cut off. If this amount changes, BreadcrumbEditButtonContentOffsets
    // must change too, or the content is no longer centred on the visible part.
    ARect.Right += AOffset.Right - 1;
    if (AIsFirst && BreadcrumbEditButtonAreaSeparatorSize() > 0) ARect.Left -= AOffset.Left - 1;
    DrawSkinElement(AElement, ACanvas, ARect, ASkinState);
  });
}

Integer TkxSkinLookAndFeelPainter::BreadcrumbEditDropDownButtonOriginalWidth() {
  TkxSkinElement* AElement = GetSkinInfo()->BreadcrumbEditDropDownButton;
  return AElement ? gxGetValueCurrentDPI(AElement->MinSize()->Width())
                  : Inherited::BreadcrumbEditDropDownButtonOriginalWidth();
}

void TkxSkinLookAndFeelPainter::DrawBreadcrumbEditDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                                                 TkxBreadcrumbEditButtonState AState,
                                                                 bool AIsInEditor) {
  if (!DrawSkinElement(GetSkinInfo()->BreadcrumbEditDropDownButton, ACanvas, R,
                       maps::BreadcrumbButtonStateToElementState[AState]))
    Inherited::DrawBreadcrumbEditDropDownButton(ACanvas, R, AState, AIsInEditor);
}

// The drop-down button's image carries its glyph.
void TkxSkinLookAndFeelPainter::DrawBreadcrumbEditDropDownButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                                      TkxBreadcrumbEditButtonState AState,
                                                                      bool AIsInEditor) {
  if (!GetSkinInfo()->BreadcrumbEditDropDownButton)
    Inherited::DrawBreadcrumbEditDropDownButtonGlyph(ACanvas, R, AState, AIsInEditor);
}

void TkxSkinLookAndFeelPainter::DrawBreadcrumbEditNode(TgxCanvas* ACanvas, const TRect& R,
                                                       TkxBreadcrumbEditButtonState AState,
                                                       bool AHasDelimiter) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // A node with a delimiter is the left half of a split button, and
  // DrawBreadcrumbEditNodeDelimiter draws the right half. A node without one uses a complete
  // button of its own.
  if (!DrawSkinElement(AHasDelimiter ? AInfo->BreadcrumbEditNodeSplitButtonLeft
                                     : AInfo->BreadcrumbEditNodeButton,
                       ACanvas, R, maps::BreadcrumbButtonStateToElementState[AState]))
    Inherited::DrawBreadcrumbEditNode(ACanvas, R, AState, AHasDelimiter);
}

void TkxSkinLookAndFeelPainter::DrawBreadcrumbEditNodeDelimiter(TgxCanvas* ACanvas, const TRect& R,
                                                                TkxBreadcrumbEditButtonState AState) {
  if (!DrawSkinElement(GetSkinInfo()->BreadcrumbEditNodeSplitButtonRight, ACanvas, R,
                       maps::BreadcrumbButtonStateToElementState[AState]))
    Inherited::DrawBreadcrumbEditNodeDelimiter(ACanvas, R, AState);
}

TColor TkxSkinLookAndFeelPainter::BreadcrumbEditNodeTextColor(TkxBreadcrumbEditButtonState AState) {
  TkxSkinElement* AElement = GetSkinInfo()->BreadcrumbEditNodeButton;
  if (!AElement) return Inherited::BreadcrumbEditNodeTextColor(AState);
  const String AName = maps::TextColorMap[AState];
  // An empty name in the table means the state has no colour property of its own, and the lookup
  // is skipped. That case, a missing property, one of another type and a value of clDefault all
  // end at the element's general text colour.
  auto* AColor = AName.empty() ? nullptr : dynamic_cast<TkxSkinColor*>(AElement->GetPropertyByName(AName));
  return AColor && AColor->Value() != clDefault ? AColor->Value() : AElement->TextColor();
}

TRect TkxSkinLookAndFeelPainter::BreadcrumbEditNodeTextOffsets() {
  TkxSkinElement* AElement = GetSkinInfo()->BreadcrumbEditNodeButton;
  return AElement ? ContentOffsetOf(AElement) : Inherited::BreadcrumbEditNodeTextOffsets();
}

void TkxSkinLookAndFeelPainter::DrawBreadcrumbEditNodeDelimiterGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                                     TkxBreadcrumbEditButtonState AState) {
  // A pressed delimiter takes the second arrow direction in the table, and the arrow is drawn one
  // pixel in from R on each side. There is no fallback to the inherited glyph, since the arrow
  // needs no element and BreadcrumbEditNodeTextColor deals with a missing one.
  DrawArrow(ACanvas, gxRectInflate(R, -1), maps::ArrowDirections[AState == kxbcbsPressed ? 1 : 0],
            BreadcrumbEditNodeTextColor(AState));
}

void TkxSkinLookAndFeelPainter::DrawBreadcrumbEditNodeMoreButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                                      TkxBreadcrumbEditButtonState AState) {
  DrawCollapseArrow(ACanvas, R, BreadcrumbEditNodeTextColor(AState), gxGetValueCurrentDPI(2));
}

TRect TkxSkinLookAndFeelPainter::BreadcrumbEditProgressChunkPadding() {
  TkxSkinRectProperty* APadding = GetSkinInfo()->BreadcrumbEditProgressChunkPadding;
  return APadding ? APadding->Value()->Rect() : Inherited::BreadcrumbEditProgressChunkPadding();
}

TSize TkxSkinLookAndFeelPainter::BreadcrumbEditProgressChunkOverlaySize() {
  TkxSkinElement* AElement = GetSkinInfo()->BreadcrumbEditProgressChunkOverlay;
  return AElement ? MinSizeOf(AElement) : Inherited::BreadcrumbEditProgressChunkOverlaySize();
}

void TkxSkinLookAndFeelPainter::DrawBreadcrumbEditProgressChunk(TgxCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(GetSkinInfo()->BreadcrumbEditProgressChunk, ACanvas, R))
    Inherited::DrawBreadcrumbEditProgressChunk(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawBreadcrumbEditProgressChunkOverlay(TgxCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(GetSkinInfo()->BreadcrumbEditProgressChunkOverlay, ACanvas, R))
    Inherited::DrawBreadcrumbEditProgressChunkOverlay(ACanvas, R);
}

// ---------------------------------------------------------------------------------------------------
// Drop-down list box

Integer TkxSkinLookAndFeelPainter::DropDownListBoxBordersSize() {
  return 2;
}

// Without borders the menu element is drawn larger by its border widths, so that they fall outside.
void TkxSkinLookAndFeelPainter::DrawDropDownListBoxBackground(TgxCanvas* ACanvas, const TRect& R,
                                                              bool AHasBorders) {
  TkxSkinElement* AElement = GetSkinInfo()->PopupMenu;
  if (!AElement) {
    Inherited::DrawDropDownListBoxBackground(ACanvas, R, AHasBorders);
    return;
  }
  if (AHasBorders) {
    DrawSkinElement(AElement, ACanvas, R);
    return;
  }
  DrawInside(ACanvas, R, [&] {
    // The empty border set says that no side is to be shown, so the rectangle grows by the border
    // width on all four sides. With widths of 1, R (0, 0, 50, 80) becomes (-1, -1, 51, 81), and
    // DrawInside cuts off the outer pixel that holds the border.
    DrawSkinElement(AElement, ACanvas, gxRectExclude(R, GetSkinElementBordersWidth(AElement), TgxBorders()));
  });
}

void TkxSkinLookAndFeelPainter::DrawDropDownListBoxGutterBackground(TgxCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(GetSkinInfo()->PopupMenuSideStrip, ACanvas, R))
    Inherited::DrawDropDownListBoxGutterBackground(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawDropDownListBoxSelection(TgxCanvas* ACanvas, const TRect& R,
                                                             const TRect& AGutterRect) {
  if (!DrawSkinElement(GetSkinInfo()->PopupMenuLinkSelected, ACanvas, R))
    Inherited::DrawDropDownListBoxSelection(ACanvas, R, AGutterRect);
}

void TkxSkinLookAndFeelPainter::DrawDropDownListBoxSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                             const TRect& AGutterRect) {
  // The line starts two pixels to the right of the gutter so that it does not cross the side
  // strip. With the gutter ending at 24 and R at 200, it runs from 26 to 200.
  if (!DrawSkinElement(GetSkinInfo()->PopupMenuSeparator, ACanvas,
                       TRect(AGutterRect.Right + 2, R.Top, R.Right, R.Bottom)))
    Inherited::DrawDropDownListBoxSeparator(ACanvas, R, AGutterRect);
}

Integer TkxSkinLookAndFeelPainter::DropDownListBoxSeparatorSize() {
  TkxSkinElement* AElement = GetSkinInfo()->PopupMenuSeparator;
  return AElement ? AElement->MinSize()->Height() : Inherited::DropDownListBoxSeparatorSize();
}

TColor TkxSkinLookAndFeelPainter::DropDownListBoxItemTextColor(bool ASelected) {
  TkxSkinElement* AElement = GetSkinInfo()->PopupMenu;
  // Both text colours come from the popup menu element, the selected one included. The element
  // that draws the selection is not asked for a colour.
  return AElement ? AElement->GetTextColor(maps::DropDownListItem::StatesMap[ASelected ? 1 : 0])
                  : Inherited::DropDownListBoxItemTextColor(ASelected);
}

TRect TkxSkinLookAndFeelPainter::DropDownListBoxItemTextOffsets() {
  // Begins with the inherited offsets and only ever enlarges the top and bottom, so the
  // selection's edges do not run into the text. With an inherited top of 2 and an element top of 3
  // the result is 3; an element top of 1 leaves it at 2. Left and right stay as inherited.
  TRect AResult = Inherited::DropDownListBoxItemTextOffsets();
  if (TkxSkinElement* AElement = GetSkinInfo()->PopupMenuLinkSelected) {
    AResult.Top = std::max(AResult.Top, ContentOffsetOf(AElement).Top);
    AResult.Bottom = std::max(AResult.Bottom, ContentOffsetOf(AElement).Bottom);
  }
  return AResult;
}

TRect TkxSkinLookAndFeelPainter::DropDownListBoxItemImageOffsets() {
  TkxSkinElement* AElement = GetSkinInfo()->PopupMenuSideStrip;
  if (!AElement) return Inherited::DropDownListBoxItemImageOffsets();
  // Starts from the text offsets so that image and text have the same top and bottom and stay
  // level within a row. Only left and right are then widened to clear the side strip's edges.
  TRect AResult = DropDownListBoxItemTextOffsets();
  AResult.Left = std::max(AResult.Left, ContentOffsetOf(AElement).Left);
  AResult.Right = std::max(AResult.Right, ContentOffsetOf(AElement).Right);
  return AResult;
}

// ---------------------------------------------------------------------------------------------------
// Clock and bevel

TSize TkxSkinLookAndFeelPainter::ClockSize() {
  TkxSkinElement* AElement = GetSkinInfo()->ClockElements[0];
  if (!AElement) return Inherited::ClockSize();
  const TSize ASize = AElement->Size();
  // Width and height are decided separately, so the result can mix the two sources: an image of
  // 120 by 120 with a minimum size of 130 by 100 gives 130 by 120.
  return TSize(std::max(ASize.cx, AElement->MinSize()->Width()),
               std::max(ASize.cy, AElement->MinSize()->Height()));
}

// The face, the hands in the face's text colour and the glass over them, composed off the canvas.
void TkxSkinLookAndFeelPainter::DrawClock(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime,
                                          TColor ABackgroundColor) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* AFace = AInfo->ClockElements[0];
  TkxSkinElement* AGlass = AInfo->ClockElements[1];
  // Face and glass are both required; with one of them missing the inherited painter draws the
  // complete clock.
  if (!AFace || !AGlass) {
    Inherited::DrawClock(ACanvas, R, ATime, ABackgroundColor);
    return;
  }
  // The drawing order is the stacking order, so the hands must come after the face and before the
  // glass. Inside the callback AClient is the rectangle to use rather than R, since the target is
  // the bitmap's canvas and not ACanvas.
  gxDrawComposed(ACanvas, R, ABackgroundColor, [&](TgxCanvas* ABitmapCanvas, const TRect& AClient) {
    DrawSkinElement(AFace, ABitmapCanvas, AClient);
    DrawModernClockHands(ABitmapCanvas, AClient, ATime, AFace->TextColor());
    DrawSkinElement(AGlass, ABitmapCanvas, AClient);
  });
}

void TkxSkinLookAndFeelPainter::GetBevelShapeColors(TColor& AColor1, TColor& AColor2) {
  // The inherited colours are fetched first and serve as defaults. The two skin colours then
  // replace them independently, and a skin value of clDefault counts as not set, so one colour may
  // come from the skin and the other from the inherited painter.
  Inherited::GetBevelShapeColors(AColor1, AColor2);
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  if (AInfo->BevelShapeColor1 && AInfo->BevelShapeColor1->Value() != clDefault)
    AColor1 = AInfo->BevelShapeColor1->Value();
  if (AInfo->BevelShapeColor2 && AInfo->BevelShapeColor2->Value() != clDefault)
    AColor2 = AInfo->BevelShapeColor2->Value();
}

TSize TkxSkinLookAndFeelPainter::GetBevelMinimalShapeSize(TkxBevelShape /*AShape*/) {
  TColor AColor1 = clDefault, AColor2 = clDefault;
  GetBevelShapeColors(AColor1, AColor2);
  // One pixel is counted for each usable colour, since a bevel line without a colour takes no
  // room. Two valid colours give a size of 2 by 2, one gives 1 by 1 and none gives 0 by 0, for
  // whichever shape is asked about.
  const Integer ASide = (gxColorIsValid(AColor1) ? 1 : 0) + (gxColorIsValid(AColor2) ? 1 : 0);
  return TSize(ASide, ASide);
}
