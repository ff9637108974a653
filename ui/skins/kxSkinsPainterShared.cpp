// The skin painter's shared drawing operations, its text drawing and its colours. Every colour comes from
// the skin when the bound colour or element is there (and, where the rule asks, valid), else from the
// Office 11 painter.
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/kxSkinsPainter.h"

namespace {

namespace maps = kxSkinsPainterMaps;

// The colour's value when it is bound and valid; else what the fallback gives.
template <class F> TColor SkinValid(TkxSkinColor* AColor, F AFallback) {
  // The fallback is a callable rather than a ready value, so the Office 11 painter is asked only
  // when the bound colour fails the test. A null binding stops at the first operand and is never
  // dereferenced.
  return AColor && gxColorIsValid(AColor->Value()) ? AColor->Value() : AFallback();
}

// The colour's value whatever it is when it is bound; else what the fallback gives.
template <class F> TColor SkinPresent(TkxSkinColor* AColor, F AFallback) {
  // No validity test here: a bound clDefault or clNone goes back to the caller as it is. Callers
  // that cannot use such a value check the result themselves, as DefaultSchedulerViewContentColor
  // does.
  return AColor ? AColor->Value() : AFallback();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Routines

TRect gxRectExclude(const TRect& R, const TRect& AMargins, TgxBorders ABorders) {
  // Works on a copy and pushes out the sides that are not in ABorders by their margin; sides in
  // ABorders stay where they are. With R = (0, 0, 100, 20), margins of 1 and borders top, right
  // and bottom, the result is (-1, 0, 100, 20). An element drawn there while clipped to R loses
  // its left edge.
  TRect AResult = R;
  // Left and Top move outwards by subtracting, Right and Bottom by adding, so the rectangle can
  // grow but not shrink as long as the margins are not negative.
  if (!ABorders.Contains(bLeft)) AResult.Left -= AMargins.Left;
  if (!ABorders.Contains(bTop)) AResult.Top -= AMargins.Top;
  if (!ABorders.Contains(bRight)) AResult.Right += AMargins.Right;
  if (!ABorders.Contains(bBottom)) AResult.Bottom += AMargins.Bottom;
  return AResult;
}

// Turns the picture grey in place and leaves the alpha byte of each pixel alone, so the outline
// and the transparency of the element survive. The pixels are read into an array, changed there
// and written back at the end.
void kxSkinElementMakeDisable(TgxBitmap32* ABitmap) {
  TRGBColors AColors;
  ABitmap->GetBitmapColors(AColors);
  // The write-back is tied to the end of the scope, after the loop has changed the array. It has
  // to be declared after AColors: locals are destroyed in reverse order, so the array still exists
  // when the lambda reads it.
  auto WriteBack = Finally([&] { ABitmap->SetBitmapColors(AColors); });
  for (RGBQUAD& AColor : AColors) {
    // Alpha counts twice and the three channels once each. For alpha 255 and channels 100, 50 and
    // 0 this gives (510 + 150) / 5 = 132. The largest case is (510 + 765) / 5 = 255, so the cast
    // to Byte loses nothing. When no channel exceeds alpha the grey does not exceed it either, so
    // premultiplied pixels stay valid: alpha 128 with channels of 128 gives 128.
    const Cardinal AGrey = (2u * AColor.rgbReserved + AColor.rgbBlue + AColor.rgbGreen + AColor.rgbRed) / 5u;
    AColor.rgbBlue = AColor.rgbGreen = AColor.rgbRed = static_cast<Byte>(AGrey);
  }
}

// ---------------------------------------------------------------------------------------------------
// Shared drawing operations

bool TkxSkinLookAndFeelPainter::DrawSkinElement(TkxSkinElement* AElement, TgxCanvas* ACanvas, const TRect& R,
                                                TkxSkinElementState AState, Integer AImageIndex) {
  // The false result is what the callers build on: they write "if not drawn, then Inherited", so
  // one call both tests the binding and draws. True means that the element was there and was asked
  // to draw, not that pixels changed.
  if (!AElement) return false;
  // Draw takes the image index before the state, the reverse of this method's own parameters. Keep
  // that in mind when changing either call, as an enum would convert silently to the integer.
  AElement->Draw(ACanvas->Handle(), R, AImageIndex, AState);
  return true;
}

void TkxSkinLookAndFeelPainter::DrawSkinElementRotated(TgxCanvas* ACanvas, TkxSkinElement* AElement,
                                                       const TRect& R, TkxSkinElementState AState,
                                                       TgxRotationAngle AAngle, bool AFlipVertically) {
  // Without a turn or a flip the element can go straight onto the canvas, which saves the bitmap
  // and two copies.
  if (AAngle == ra0 && !AFlipVertically) {
    DrawSkinElement(AElement, ACanvas, R, AState);
    return;
  }
  // An empty rectangle has no pixels to turn, and the bitmap below takes its size from R.
  if (gxRectIsEmpty(R)) return;
  // The background turned back the way the unturned element expects it, the element over it, and the
  // whole turned again onto the canvas.
  TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(R.Width(), R.Height());
  // The bitmap has R's size and starts with a copy of what the canvas shows in R. Translucent
  // parts of the element therefore blend with the real background, not with an empty bitmap.
  ABitmap->gxCanvas()->SetBrush(ACanvas->Brush());
  ABitmap->gxCanvas()->CopyRect(ABitmap->ClientRect(), ACanvas->Canvas(), R);
  // These two steps prepare for the last Rotate, which applies the angle and the flip together:
  // the flip is taken off first, then the angle by its entry in InvertAngle. Passing ra0 with true
  // flips without turning.
  if (AFlipVertically) ABitmap->Rotate(ra0, true);
  ABitmap->Rotate(maps::InvertAngle[AAngle]);
  // ClientRect is read again after the turn instead of reusing the size of R, because a quarter
  // turn swaps width and height: a 100 by 20 area is 20 by 100 here. Frame 0 is used, as this
  // method takes no image index. With a null element just the background makes the round trip.
  if (AElement) AElement->Draw(ABitmap->Canvas()->Handle(), ABitmap->ClientRect(), 0, AState);
  ABitmap->Rotate(AAngle, AFlipVertically);
  // The finished bitmap replaces the pixels of R. It can be copied without blending because the
  // background is already part of it.
  gxBitBlt(ACanvas->Handle(), ABitmap->Canvas()->Handle(), R, TPoint(0, 0));
}

// Adds, side by side, the element's content offset and the Thin value of its border. An offset of
// 2 on the left with a border of 1 there gives 3. The sum is built in a local copy, so the
// element's own offset is not changed.
TRect TkxSkinLookAndFeelPainter::GetSkinElementBordersWidth(TkxSkinElement* AElement) {
  // No element means no borders, so callers get a default rectangle instead of having to test for
  // null.
  if (!AElement) return TRect();
  TRect AResult = AElement->ContentOffset()->Rect();
  AResult.Left += AElement->Borders()->GetBorder(bLeft)->Thin();
  AResult.Top += AElement->Borders()->GetBorder(bTop)->Thin();
  AResult.Right += AElement->Borders()->GetBorder(bRight)->Thin();
  AResult.Bottom += AElement->Borders()->GetBorder(bBottom)->Thin();
  return AResult;
}

// The same test that SkinValid makes, for methods that must choose between several bindings before
// they read a value. A null pointer counts as not assigned.
bool TkxSkinLookAndFeelPainter::IsColorPropertyAssigned(TkxSkinColor* AColor) {
  return AColor && gxColorIsValid(AColor->Value());
}

// Stricter than a null test: a bound element whose colour is not valid counts as not assigned, and
// the caller then goes to the Office 11 colour.
bool TkxSkinLookAndFeelPainter::IsSkinElementColorAssigned(TkxSkinElement* AElement) {
  return AElement && gxColorIsValid(AElement->Color());
}

bool TkxSkinLookAndFeelPainter::IsSkinElementTextColorAssigned(TkxSkinElement* AElement) {
  return AElement && gxColorIsValid(AElement->TextColor());
}

// A gallery item can carry several flags at once while a button state is a single value, so the
// order of the tests sets the priority. An item that is disabled, pressed and hovered gives
// gxbsDisabled; one that is pressed and hovered gives gxbsPressed.
TgxButtonState TkxSkinLookAndFeelPainter::GalleryStateToButtonState(const TkxGalleryItemViewState& AState) {
  if (!AState.Enabled) return gxbsDisabled;
  if (AState.Pressed) return gxbsPressed;
  // Keyboard focus and the mouse share the hot look, so a focused item looks hot even when the
  // pointer is elsewhere.
  if (AState.Hover || AState.Focused) return gxbsHot;
  return gxbsNormal;
}

void TkxSkinLookAndFeelPainter::DrawContent(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                                            TgxButtonState AState, TAlignment AAlignmentHorz,
                                            TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                            bool AShowEndEllipsis, const String& AText, TFont* AFont,
                                            TColor ATextColor, TColor ABkColor,
                                            const TgxDrawBackgroundEvent& AOnDrawBackground, bool AIsFooter) {
  // With a skin the element under the text has been drawn; without one nothing has, so the Office 11
  // background is drawn with the text.
  if (!GetSkinInfo()->Skin()) {
    // The test is on the skin as a whole, not on one element. The background colour, the
    // background event, the state and the footer flag matter only on this path; the skinned path
    // below uses the text, its place, its font and its colour.
    Inherited::DrawContent(ACanvas, R, ATextAreaBounds, AState, AAlignmentHorz, AAlignmentVert, AMultiLine,
                           AShowEndEllipsis, AText, AFont, ATextColor, ABkColor, AOnDrawBackground,
                           AIsFooter);
    return;
  }
  // Leaves before the brush and font are touched, so a header drawn without text does not alter
  // the canvas settings.
  if (AText.empty()) return;
  // A clear brush keeps the text output from filling its background over the element that is
  // already there.
  ACanvas->Brush()->SetStyle(bsClear);
  // The font goes first and the colour second, because assigning a font brings its own colour
  // along and would overwrite ATextColor. With a null font the canvas keeps the one it has, and
  // just the colour changes.
  if (AFont) ACanvas->Font()->Assign(AFont);
  ACanvas->Font()->SetColor(ATextColor);
  // The two alignments, the line mode and the ellipsis each come from a map as a flag value and
  // are combined into one format. The text is placed in ATextAreaBounds; R plays no part here.
  ACanvas->DrawTexT(AText, ATextAreaBounds,
                    maps::AlignmentsHorz[AAlignmentHorz] | maps::AlignmentsVert[AAlignmentVert] |
                        maps::MultiLines[AMultiLine ? 1 : 0] |
                        maps::ShowEndEllipsis[AShowEndEllipsis ? 1 : 0],
                    true);
  // The brush is left solid whatever style it had on entry, so later fills on this canvas work. A
  // caller that needs another style has to set it again.
  ACanvas->Brush()->SetStyle(bsSolid);
}

// ---------------------------------------------------------------------------------------------------
// Colours. "Valid": the bound colour or element holds a valid colour; "present": it is bound at all.

TColor TkxSkinLookAndFeelPainter::DefaultContentColor() {
  // The qualified Inherited call inside the lambda goes to the base class directly. An unqualified
  // call would come back to this override and recurse without end.
  return SkinValid(GetSkinInfo()->ContentColor, [&] { return Inherited::DefaultContentColor(); });
}
// The detail site, the customization list and the content share one bound colour, but each keeps
// its own Office 11 fallback. They match under a skin that sets the colour and may differ without
// it.
TColor TkxSkinLookAndFeelPainter::DefaultGridDetailsSiteColor() {
  return SkinValid(GetSkinInfo()->ContentColor, [&] { return Inherited::DefaultGridDetailsSiteColor(); });
}
TColor TkxSkinLookAndFeelPainter::GetCustomizationFormListBackgroundColor() {
  return SkinValid(GetSkinInfo()->ContentColor,
                   [&] { return Inherited::GetCustomizationFormListBackgroundColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultContentEvenColor() {
  return SkinValid(GetSkinInfo()->ContentEvenColor, [&] { return Inherited::DefaultContentEvenColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultContentOddColor() {
  return SkinValid(GetSkinInfo()->ContentOddColor, [&] { return Inherited::DefaultContentOddColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultContentTextColor() {
  return SkinValid(GetSkinInfo()->ContentTextColor, [&] { return Inherited::DefaultContentTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultChartHistogramPlotColor() {
  // Goes through the content colour method, so a skin without a content colour gives the plot the
  // Office 11 content colour, not a separate colour for plots.
  return DefaultContentColor();
}

// An editor colour of its state; an inactive or read-only editor without one takes the normal editor's.
TColor TkxSkinLookAndFeelPainter::DefaultEditorBackgroundColorEx(TgxEditStateColorKind AKind) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // Three steps: the colour of the kind itself, the normal colour for the two kinds that may
  // borrow it, then Office 11. With a read-only colour that is not valid and a normal one that is,
  // the normal one is returned.
  if (IsColorPropertyAssigned(AInfo->EditorBackgroundColors[AKind]))
    return AInfo->EditorBackgroundColors[AKind]->Value();
  if ((AKind == esckInactive || AKind == esckReadOnly) &&
      IsColorPropertyAssigned(AInfo->EditorBackgroundColors[esckNormal]))
    return AInfo->EditorBackgroundColors[esckNormal]->Value();
  // Reached by the other kinds as soon as their own colour is not valid. The kind asked for is
  // passed on, not esckNormal, so the fallback still depends on the state.
  return Inherited::DefaultEditorBackgroundColorEx(AKind);
}
TColor TkxSkinLookAndFeelPainter::DefaultEditorTextColorEx(TgxEditStateColorKind AKind) {
  // Follows the same steps as the background colour but tests the text colours separately. An
  // inactive editor can therefore take its background from its own binding and its text from the
  // normal editor.
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  if (IsColorPropertyAssigned(AInfo->EditorTextColors[AKind])) return AInfo->EditorTextColors[AKind]->Value();
  if ((AKind == esckInactive || AKind == esckReadOnly) &&
      IsColorPropertyAssigned(AInfo->EditorTextColors[esckNormal]))
    return AInfo->EditorTextColors[esckNormal]->Value();
  return Inherited::DefaultEditorTextColorEx(AKind);
}

TColor TkxSkinLookAndFeelPainter::DefaultFilterBoxTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->FilterPanel;
  // The element's text colour is taken without a validity test; the Office 11 colour is used just
  // when the filter panel element is not bound.
  return AElement ? AElement->TextColor() : Inherited::DefaultFilterBoxTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultFixedSeparatorColor() {
  // Fixed and record separators read the same line element, so a change of that element in the
  // skin moves both. They part only in their Office 11 fallbacks.
  TkxSkinElement* AElement = GetSkinInfo()->GridFixedLine;
  return AElement ? AElement->Color() : Inherited::DefaultFixedSeparatorColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultRecordSeparatorColor() {
  TkxSkinElement* AElement = GetSkinInfo()->GridFixedLine;
  return AElement ? AElement->Color() : Inherited::DefaultRecordSeparatorColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultFooterColor() {
  TkxSkinElement* AElement = GetSkinInfo()->FooterPanel;
  return AElement ? AElement->Color() : Inherited::DefaultFooterColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultFooterTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->FooterPanel;
  return AElement ? AElement->TextColor() : Inherited::DefaultFooterTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultGridLineColor() {
  TkxSkinElement* AElement = GetSkinInfo()->GridLine;
  return AElement ? AElement->Color() : Inherited::DefaultGridLineColor();
}
TColor TkxSkinLookAndFeelPainter::FooterSeparatorColor() {
  // Footer separators follow the grid lines, including the Office 11 grid line colour when the
  // line element is not bound.
  return DefaultGridLineColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultGroupColor() {
  TkxSkinElement* AElement = GetSkinInfo()->GridGroupRow;
  // Background and text of a group row come from one element, so they are either both from the
  // skin or both from Office 11 and the pair stays matched.
  return AElement ? AElement->Color() : Inherited::DefaultGroupColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultGroupTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->GridGroupRow;
  return AElement ? AElement->TextColor() : Inherited::DefaultGroupTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultGroupByBoxTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->GridGroupByBox;
  // Takes the text colour as it stands. PivotGridHeadersAreaTextColor reads the same element but
  // asks for a valid colour, so the two can differ when the element is bound without one.
  return AElement ? AElement->TextColor() : Inherited::DefaultGroupByBoxTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultHeaderBackgroundColor() {
  // Present rule: any bound value is returned, even one that is not a valid colour.
  // DrawHeaderSeparator tests the same binding in the same way before it fills with it.
  return SkinPresent(GetSkinInfo()->HeaderBackgroundColor,
                     [&] { return Inherited::DefaultHeaderBackgroundColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultHeaderBackgroundTextColor() {
  return SkinPresent(GetSkinInfo()->HeaderBackgroundTextColor,
                     [&] { return Inherited::DefaultHeaderBackgroundTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultHeaderColor() {
  TkxSkinElement* AElement = GetSkinInfo()->Header;
  return AElement ? AElement->Color() : Inherited::DefaultHeaderColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultHeaderTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->Header;
  return AElement ? AElement->TextColor() : Inherited::DefaultHeaderTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultDateNavigatorHeaderColor() {
  // The date navigator's header is painted with DrawHeader, so its colours come from the header
  // methods too.
  return DefaultHeaderColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultDateNavigatorHeaderTextColor(bool /*AIsHighlighted*/) {
  // The highlight flag is ignored: a highlighted header keeps the normal header text colour.
  return DefaultHeaderTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultHyperlinkTextColor() {
  return SkinValid(GetSkinInfo()->HyperLinkTextColor, [&] { return Inherited::DefaultHyperlinkTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultPreviewTextColor() {
  // Preview text shares the hyperlink colour, including that colour's Office 11 fallback.
  return DefaultHyperlinkTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultInactiveColor() {
  return SkinValid(GetSkinInfo()->InactiveColor, [&] { return Inherited::DefaultInactiveColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultInactiveTextColor() {
  return SkinValid(GetSkinInfo()->InactiveTextColor, [&] { return Inherited::DefaultInactiveTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::LayoutControlEmptyAreaColor() {
  return SkinPresent(GetSkinInfo()->LayoutControlColor,
                     [&] { return Inherited::LayoutControlEmptyAreaColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultSelectionColor() {
  // Selection background and selection text are bound separately, so a skin that binds one of them
  // gets the other from the Office 11 painter.
  return SkinPresent(GetSkinInfo()->SelectionColor, [&] { return Inherited::DefaultSelectionColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultSelectionTextColor() {
  return SkinPresent(GetSkinInfo()->SelectionTextColor,
                     [&] { return Inherited::DefaultSelectionTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultGridOptionsTreeViewCategoryColor(bool ASelected) {
  // A category row looks like a group row until it is selected. The text method makes the same
  // choice, so both have to be asked with the same flag to get a matching pair.
  return ASelected ? DefaultSelectionColor() : DefaultGroupColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultGridOptionsTreeViewCategoryTextColor(bool ASelected) {
  return ASelected ? DefaultSelectionTextColor() : DefaultGroupTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultSeparatorColor() {
  TkxSkinElement* AElement = GetSkinInfo()->CardViewSeparator;
  return AElement ? AElement->Color() : Inherited::DefaultSeparatorColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultSizeGripAreaColor() {
  TkxSkinElement* AElement = GetSkinInfo()->FormContent;
  // The test here is against clDefault rather than the validity function: a bound form element
  // that leaves its colour at clDefault counts as having none, and another value is returned as it
  // stands.
  return AElement && AElement->Color() != clDefault ? AElement->Color()
                                                    : Inherited::DefaultSizeGripAreaColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultTabTextColor() {
  return SkinValid(GetSkinInfo()->TabTextColor, [&] { return Inherited::DefaultTabTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultTreeListGridLineColor() {
  return SkinValid(GetSkinInfo()->TreeListGridLineColor,
                   [&] { return Inherited::DefaultTreeListGridLineColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultTreeListTreeLineColor() {
  return SkinValid(GetSkinInfo()->TreeListTreeLineColor,
                   [&] { return Inherited::DefaultTreeListTreeLineColor(); });
}

// The top caption's colour property of the state, else its text colour; the content text colour when
// that is not set.
TColor
TkxSkinLookAndFeelPainter::DefaultLayoutViewCaptionTextColor(TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                             TgxButtonState AState) {
  // Starting from clDefault lets two cases share one exit: no top caption element, and an element
  // whose own colour is clDefault. Both end at the content text colour.
  TColor AResult = clDefault;
  // The top element is asked whatever the caption position is, so captions on the four sides share
  // one text colour.
  if (TkxSkinElement* AElement = GetSkinInfo()->LayoutViewRecordCaptionElements[gxgpTop]) {
    const String AName = maps::PropertiesMap[AState];
    // A state with an empty name in the map skips the lookup. The cast gives null both for a null
    // property and for one of another type, and then the element's plain text colour is used.
    auto* AColor = AName.empty() ? nullptr : dynamic_cast<TkxSkinColor*>(AElement->GetPropertyByName(AName));
    AResult = AColor ? AColor->Value() : AElement->TextColor();
  }
  return AResult == clDefault ? DefaultContentTextColor() : AResult;
}
TColor TkxSkinLookAndFeelPainter::DefaultLayoutViewContentTextColor(TgxButtonState AState) {
  TkxSkinElement* AElement = GetSkinInfo()->LayoutViewItem;
  // The element is asked for the colour of the given state. A missing element is turned into
  // clDefault so that the next line handles it together with an element that has no colour for the
  // state.
  const TColor AResult = AElement ? AElement->GetTextColor(AState) : clDefault;
  return AResult == clDefault ? DefaultContentTextColor() : AResult;
}

TColor TkxSkinLookAndFeelPainter::DefaultSchedulerBackgroundColor() {
  // The scheduler's background and control colours use the same binding as DefaultContentColor but
  // under the present rule. A bound colour that is not valid is returned here, while
  // DefaultContentColor would leave it for Office 11.
  return SkinPresent(GetSkinInfo()->ContentColor,
                     [&] { return Inherited::DefaultSchedulerBackgroundColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultSchedulerControlColor() {
  return SkinPresent(GetSkinInfo()->ContentColor, [&] { return Inherited::DefaultSchedulerControlColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultSchedulerBorderColor() {
  return SkinPresent(GetSkinInfo()->ContainerBorderColor,
                     [&] { return Inherited::DefaultSchedulerBorderColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultSchedulerContentColor(Integer AResourceIndex) {
  // Keeps the index within 0 to 11, so resources beyond the twelfth start over: 11 stays 11, 12
  // becomes 0 and 14 becomes 2. Negative values become 0 before the remainder is taken, as -1 % 12
  // is -1 in C++ and would read before the array.
  const Integer AIndex = AResourceIndex < 0 ? 0 : AResourceIndex % 12;
  // The fallback gets the index as the caller gave it, not the wrapped one, so the Office 11
  // painter applies its own rule to it.
  return SkinPresent(GetSkinInfo()->SchedulerResourceColors[AIndex],
                     [&] { return Inherited::DefaultSchedulerContentColor(AResourceIndex); });
}
TColor TkxSkinLookAndFeelPainter::DefaultSchedulerViewContentColor() {
  const TColor AResult = DefaultSchedulerContentColor(0);
  // The resource colour is returned under the present rule and may be clDefault, so it is tested
  // here. In that case the Office 11 view colour is used in place of the colour of resource 0.
  return AResult == clDefault ? Inherited::DefaultSchedulerViewContentColor() : AResult;
}
TColor TkxSkinLookAndFeelPainter::DefaultSchedulerYearViewUnusedContentColor(bool AIsWorkTime) {
  const TColor AResult = DefaultSchedulerContentColor(0);
  // Just a valid colour can be darkened; a special value such as clDefault has no channels to work
  // on and is returned unchanged. The work time flag selects the intensity, so both kinds of
  // unused cells derive from the same base colour.
  return gxColorIsValid(AResult) ? kxGetDarkerColor(AResult, maps::IntensityMap[AIsWorkTime ? 1 : 0])
                                 : AResult;
}
TColor TkxSkinLookAndFeelPainter::DefaultSchedulerEventColor(bool AIsSelected) {
  // With the appointment element bound the answer is clWindow for selected and unselected events
  // alike. The selection flag matters just for the Office 11 colour.
  return GetSkinInfo()->SchedulerAppointment[1] ? clWindow
                                                : Inherited::DefaultSchedulerEventColor(AIsSelected);
}
TColor TkxSkinLookAndFeelPainter::DefaultSchedulerViewTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->SchedulerAppointment[1];
  return AElement ? AElement->TextColor() : Inherited::DefaultSchedulerViewTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultSchedulerViewSelectedTextColor() {
  // Selected events keep the text colour of the others, which fits the event colour above that
  // does not depend on selection either.
  return DefaultSchedulerViewTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultSchedulerNavigatorColor() {
  return SkinPresent(GetSkinInfo()->SchedulerNavigatorColor,
                     [&] { return Inherited::DefaultSchedulerNavigatorColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultSchedulerTimeRulerColor() {
  TkxSkinElement* AElement = GetSkinInfo()->SchedulerTimeRuler;
  // Valid rule for an element: being bound is not enough. A ruler element that has a picture but
  // no valid colour still gets the Office 11 colour.
  return IsSkinElementColorAssigned(AElement) ? AElement->Color()
                                              : Inherited::DefaultSchedulerTimeRulerColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultSchedulerTimeRulerTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->SchedulerTimeRuler;
  return IsSkinElementTextColorAssigned(AElement) ? AElement->TextColor()
                                                  : Inherited::DefaultSchedulerTimeRulerTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultTimeGridMajorScaleTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->SchedulerTimeGridHeader[0];
  return IsSkinElementTextColorAssigned(AElement) ? AElement->TextColor()
                                                  : Inherited::DefaultTimeGridMajorScaleTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultTimeGridMinorScaleTextColor() {
  // Major and minor scales share the header element at index 0, and with it the Office 11 colour
  // of the major scale.
  return DefaultTimeGridMajorScaleTextColor();
}

TColor TkxSkinLookAndFeelPainter::DefaultDateNavigatorTextColor() {
  return SkinValid(GetSkinInfo()->CalendarDayTextColor,
                   [&] { return Inherited::DefaultDateNavigatorTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultDateNavigatorHolydayTextColor() {
  return SkinValid(GetSkinInfo()->CalendarHolidayTextColor,
                   [&] { return Inherited::DefaultDateNavigatorHolydayTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultDateNavigatorInactiveTextColor() {
  return SkinValid(GetSkinInfo()->CalendarInactiveDayTextColor,
                   [&] { return Inherited::DefaultDateNavigatorInactiveTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultDateNavigatorSelectionColor() {
  // The calendar selection has its own bindings and does not follow DefaultSelectionColor.
  // Background and text are tested apart, so one can be from the skin and the other from Office
  // 11.
  return SkinValid(GetSkinInfo()->CalendarSelectedDayColor,
                   [&] { return Inherited::DefaultDateNavigatorSelectionColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultDateNavigatorSelectionTextColor() {
  return SkinValid(GetSkinInfo()->CalendarSelectedDayTextColor,
                   [&] { return Inherited::DefaultDateNavigatorSelectionTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultDateNavigatorSeparator1Color() {
  return SkinValid(GetSkinInfo()->CalendarSeparatorColor,
                   [&] { return Inherited::DefaultDateNavigatorSeparator1Color(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultDateNavigatorSeparator2Color() {
  // Neither the skin nor the Office 11 painter is asked: clNone tells the caller that the second
  // separator has no colour.
  return clNone;
}
TColor TkxSkinLookAndFeelPainter::DefaultDateNavigatorTodayFrameColor() {
  return SkinValid(GetSkinInfo()->CalendarTodayFrameColor,
                   [&] { return Inherited::DefaultDateNavigatorTodayFrameColor(); });
}
TColor TkxSkinLookAndFeelPainter::DefaultDateNavigatorTodayTextColor() {
  return SkinValid(GetSkinInfo()->CalendarTodayTextColor,
                   [&] { return Inherited::DefaultDateNavigatorTodayTextColor(); });
}

TColor TkxSkinLookAndFeelPainter::DefaultVGridBandLineColor() {
  // Index 1 is the band line and index 0 the ordinary line. The two are tested separately, so a
  // skin can bind one and leave the other to Office 11.
  TkxSkinElement* AElement = GetSkinInfo()->VGridLine[1];
  return AElement ? AElement->Color() : Inherited::DefaultVGridBandLineColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultVGridLineColor() {
  TkxSkinElement* AElement = GetSkinInfo()->VGridLine[0];
  return AElement ? AElement->Color() : Inherited::DefaultVGridLineColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultVGridCategoryColor() {
  TkxSkinElement* AElement = GetSkinInfo()->VGridCategory;
  return AElement ? AElement->Color() : Inherited::DefaultVGridCategoryColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultVGridCategoryTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->VGridCategory;
  return AElement ? AElement->TextColor() : Inherited::DefaultVGridCategoryTextColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultVGridHeaderColor() {
  TkxSkinElement* AElement = GetSkinInfo()->VGridRowHeader;
  return AElement ? AElement->Color() : Inherited::DefaultVGridHeaderColor();
}
TColor TkxSkinLookAndFeelPainter::DefaultVGridHeaderTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->VGridRowHeader;
  return AElement ? AElement->TextColor() : Inherited::DefaultVGridHeaderTextColor();
}

TColor TkxSkinLookAndFeelPainter::GridGroupRowStyleOffice11ContentColor(bool AHasData) {
  // The data flag matters only for the Office 11 colour; the skin has one colour for both cases.
  return SkinPresent(GetSkinInfo()->GridGroupRowStyleOffice11ContentColor,
                     [&] { return Inherited::GridGroupRowStyleOffice11ContentColor(AHasData); });
}
TColor TkxSkinLookAndFeelPainter::GridGroupRowStyleOffice11SeparatorColor() {
  return SkinPresent(GetSkinInfo()->GridGroupRowStyleOffice11SeparatorColor,
                     [&] { return Inherited::GridGroupRowStyleOffice11SeparatorColor(); });
}
TColor TkxSkinLookAndFeelPainter::GridGroupRowStyleOffice11TextColor() {
  return SkinPresent(GetSkinInfo()->GridGroupRowStyleOffice11TextColor,
                     [&] { return Inherited::GridGroupRowStyleOffice11TextColor(); });
}
TColor TkxSkinLookAndFeelPainter::PivotGridHeadersAreaColor() {
  TkxSkinElement* AElement = GetSkinInfo()->GridGroupByBox;
  // The headers area of the pivot grid borrows the group-by box element, but needs a valid colour
  // from it. The text method tests the text colour on its own.
  return IsSkinElementColorAssigned(AElement) ? AElement->Color() : Inherited::PivotGridHeadersAreaColor();
}
TColor TkxSkinLookAndFeelPainter::PivotGridHeadersAreaTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->GridGroupByBox;
  return IsSkinElementTextColorAssigned(AElement) ? AElement->TextColor()
                                                  : Inherited::PivotGridHeadersAreaTextColor();
}

TColor TkxSkinLookAndFeelPainter::SpreadSheetContentColor() {
  // The spreadsheet has its own bindings and does not go through DefaultContentColor. When its
  // colour is not valid the Office 11 spreadsheet colour is next, not the skin's general content
  // colour.
  return SkinValid(GetSkinInfo()->SpreadSheetContentColor,
                   [&] { return Inherited::SpreadSheetContentColor(); });
}
TColor TkxSkinLookAndFeelPainter::SpreadSheetContentTextColor() {
  return SkinValid(GetSkinInfo()->SpreadSheetContentTextColor,
                   [&] { return Inherited::SpreadSheetContentTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::SpreadSheetFrozenPaneSeparatorColor() {
  return SkinValid(GetSkinInfo()->SpreadSheetFrozenPaneSeparatorColor,
                   [&] { return Inherited::SpreadSheetFrozenPaneSeparatorColor(); });
}
TColor TkxSkinLookAndFeelPainter::SpreadSheetGroupLineColor() {
  return SkinValid(GetSkinInfo()->SpreadSheetGroupLineColor,
                   [&] { return Inherited::SpreadSheetGroupLineColor(); });
}
TColor TkxSkinLookAndFeelPainter::SpreadSheetSelectionColor() {
  return SkinValid(GetSkinInfo()->SpreadSheetSelectionColor,
                   [&] { return Inherited::SpreadSheetSelectionColor(); });
}
TColor TkxSkinLookAndFeelPainter::CalcEditButtonTextColor(TgxCalcButtonKind AButtonKind) {
  // The colours are bound per button kind, so a skin may colour some kinds and leave others to
  // Office 11. AButtonKind has to be a valid index, as it is not checked.
  return SkinValid(GetSkinInfo()->CalcEditButtonTextColors[AButtonKind],
                   [&] { return Inherited::CalcEditButtonTextColor(AButtonKind); });
}
TColor TkxSkinLookAndFeelPainter::GaugeControlBackgroundColor() {
  TkxSkinElement* AElement = GetSkinInfo()->GaugeBackground;
  return IsSkinElementColorAssigned(AElement) ? AElement->Color() : Inherited::GaugeControlBackgroundColor();
}
TColor TkxSkinLookAndFeelPainter::TrackBarTicksColor(bool AHorizontal) {
  return SkinPresent(GetSkinInfo()->TrackBarTickColor,
                     [&] { return Inherited::TrackBarTicksColor(AHorizontal); });
}
TColor TkxSkinLookAndFeelPainter::PanelTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->GroupBoxClient;
  return AElement ? AElement->TextColor() : Inherited::PanelTextColor();
}
TColor TkxSkinLookAndFeelPainter::GetWindowContentTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->FormContent;
  // The Office 11 colour is an argument here, so it is worked out on each call, unlike the lambdas
  // elsewhere. A missing form element is passed on as clDefault.
  return gxGetActualColor(AElement ? AElement->TextColor() : clDefault,
                          Inherited::GetWindowContentTextColor());
}
TColor TkxSkinLookAndFeelPainter::GetHintBorderColor() {
  TkxSkinElement* AElement = GetSkinInfo()->ScreenTipWindow;
  // The colour of the left border stands for the whole frame of the hint, so a skin with
  // differently coloured sides shows the left one.
  return AElement ? AElement->Borders()->Left()->Color() : Inherited::GetHintBorderColor();
}
TColor TkxSkinLookAndFeelPainter::ScreenTipGetDescriptionTextColor() {
  // ScreenTipItem and ScreenTipTitleItem are bound colours, not elements, which is why they can go
  // through SkinPresent.
  return SkinPresent(GetSkinInfo()->ScreenTipItem,
                     [&] { return Inherited::ScreenTipGetDescriptionTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::ScreenTipGetTitleTextColor() {
  return SkinPresent(GetSkinInfo()->ScreenTipTitleItem,
                     [&] { return Inherited::ScreenTipGetTitleTextColor(); });
}
TColor TkxSkinLookAndFeelPainter::GetContainerBorderColor(bool AIsHighlightBorder) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // One flag picks the binding and is also passed to the fallback. A missing highlight colour
  // therefore leads to the Office 11 highlight colour and not to the skin's ordinary border
  // colour.
  TkxSkinColor* AColor =
      AIsHighlightBorder ? AInfo->ContainerHighlightBorderColor : AInfo->ContainerBorderColor;
  return AColor ? AColor->Value() : Inherited::GetContainerBorderColor(AIsHighlightBorder);
}
TColor TkxSkinLookAndFeelPainter::GetColorGalleryGlyphFrameColor() {
  // The glyph frame uses the highlight variant of the container border, so it changes together
  // with highlighted containers.
  return GetContainerBorderColor(true);
}
TColor TkxSkinLookAndFeelPainter::ProgressBarTextColorEx(bool AIsFilledArea) {
  // Index 1 is the text over the filled part and index 0 the text over the rest. Each is tested
  // for itself, so the two can come from different painters.
  return SkinValid(GetSkinInfo()->ProgressBarTextColors[AIsFilledArea ? 1 : 0],
                   [&] { return Inherited::ProgressBarTextColorEx(AIsFilledArea); });
}

// ---------------------------------------------------------------------------------------------------
// Map control: the bound values as they stand

TColor TkxSkinLookAndFeelPainter::MapControlBackgroundColor() {
  // The map colours are plain values in the skin info, not pointers to bound colours. There is
  // nothing to test for null, and the Office 11 painter is not asked.
  return GetSkinInfo()->MapControlBackColor;
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlPanelBackColor() {
  return GetSkinInfo()->MapControlPanelBackColor;
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlPanelHotTrackedTextColor() {
  return GetSkinInfo()->MapControlPanelHotTrackedTextColor;
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlPanelPressedTextColor() {
  return GetSkinInfo()->MapControlPanelPressedTextColor;
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlPanelTextColor() {
  return GetSkinInfo()->MapControlPanelTextColor;
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlSelectedRegionBackgroundColor() {
  return GetSkinInfo()->MapControlSelectedRegionBackgroundColor;
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlSelectedRegionBorderColor() {
  return GetSkinInfo()->MapControlSelectedRegionBorderColor;
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlMapCustomElementTextGlowColor() {
  return GetSkinInfo()->MapControlCustomElementTextGlowColor;
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlMapPushpinTextGlowColor() {
  return GetSkinInfo()->MapControlPushpinTextGlowColor;
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlShapeColor() {
  return GetSkinInfo()->MapControlShapeColor[mcesHot];
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlShapeHighlightedColor() {
  return GetSkinInfo()->MapControlShapeColor[mcesPressed];
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlShapeSelectedColor() {
  return GetSkinInfo()->MapControlShapeColor[mcesSelected];
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlShapeBorderColor() {
  return GetSkinInfo()->MapControlShapeBorderColor[mcesHot];
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlShapeBorderHighlightedColor() {
  return GetSkinInfo()->MapControlShapeBorderColor[mcesPressed];
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlShapeBorderSelectedColor() {
  return GetSkinInfo()->MapControlShapeBorderColor[mcesSelected];
}
Integer TkxSkinLookAndFeelPainter::MapControlShapeBorderWidth() {
  return GetSkinInfo()->MapControlShapeBorderWidth[mcesHot];
}
Integer TkxSkinLookAndFeelPainter::MapControlShapeBorderHighlightedWidth() {
  return GetSkinInfo()->MapControlShapeBorderWidth[mcesPressed];
}
Integer TkxSkinLookAndFeelPainter::MapControlShapeBorderSelectedWidth() {
  return GetSkinInfo()->MapControlShapeBorderWidth[mcesSelected];
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlMapCustomElementTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->MapControlCustomElement;
  // The map works with alpha colours, so the text colour is converted with alpha 255, which is
  // fully opaque. Without an element clDefault goes through the same conversion, and there is no
  // Office 11 step.
  return kxColorToAlphaColor(AElement ? AElement->TextColor() : clDefault, 255);
}
TkxAlphaColor TkxSkinLookAndFeelPainter::MapControlMapPushpinTextColor() {
  TkxSkinElement* AElement = GetSkinInfo()->MapControlPushpin;
  // Same conversion as for custom elements, but from the pushpin element, so the two kinds of map
  // item can have different text colours.
  return kxColorToAlphaColor(AElement ? AElement->TextColor() : clDefault, 255);
}
