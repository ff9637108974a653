/*
 * Gives views 6 and 7 their theme-drawn elements and view 6 its default colours, and registers
 * both together with view 11. The view painters hand out shared element painters, which turn an
 * object's states into a theme state number where the part has states and draw through
 * TkxNavBarXPPainter::DrawObject. When that returns false, the element painter passes its own
 * arguments on to its base class, so the result of DrawObject decides between the two ways of
 * drawing. In view 6 the default styles store clNone for groups, and the group view info answers
 * with shades of the system caption colours in its place.
 */
#include "ui/navbar/kxNavBarXPViews.h"

#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarViews.h"

// The state comes before the part in this parameter list, while DrawThemeBackground takes the part
// first; both are Integers, so swapped arguments would still compile. True means that a theme
// opened, and callers then skip their fallback drawing.
bool TkxNavBarXPPainter::DrawObject(TCanvas* ACanvas, const TRect& R, Integer AStateId, Integer APartId,
                                    TkxThemedObjectType AThemedObject) {
  const TkxTheme ATheme = OpenTheme(AThemedObject);
  if (!ATheme) return false;
  DrawThemeBackground(ATheme, ACanvas->Handle(), APartId, AStateId, R);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarXP1ViewInfo

void TkxNavBarXP1ViewInfo::AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clAppWorkSpace);
  AStyle->SetBackColor2(clAppWorkSpace);
}

// clNone marks a group without colours of its own: it is the value that IsDefaultBgColor and
// IsDefaultCaptionColor compare with. A real colour here would switch off the shades that
// TkxNavBarXP1GroupViewInfo works out.
void TkxNavBarXP1ViewInfo::AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clNone);
  AStyle->SetBackColor2(clNone);
}

// Starts from the group background default, which also resets the style, so the font colour and
// alignment have to be set after that call. The clNone colours it brings along are what makes the
// caption count as default too.
void TkxNavBarXP1ViewInfo::AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultGroupBackgroundStyle(AStyle);
  AStyle->Font()->SetColor(clCaptionText);
  AStyle->SetHAlignment(haCenter);
}

void TkxNavBarXP1ViewInfo::AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) {
  kxNavBarAssignButtonTextItemStyle(AStyle);
}

// The disabled style is the current item default with only the font colour changed. The colour is
// set after Assign so that the copy cannot overwrite it.
void TkxNavBarXP1ViewInfo::AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsItem));
  AStyle->Font()->SetColor(clBtnShadow);
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarXP1GroupViewInfo

bool TkxNavBarXP1GroupViewInfo::IsDefaultBgColor() {
  // One clNone is enough: with a first colour of clRed and a second of clNone the group still
  // counts as default, and both colours are replaced. The Inherited calls are essential, because
  // this class's own BgBackColor and BgBackColor2 call this method and would recurse without end.
  return Inherited::BgBackColor() == clNone || Inherited::BgBackColor2() == clNone;
}

// Tested apart from the background, so a group can have its own caption colours over a default
// background or the reverse. It needs the Inherited calls for the same reason as IsDefaultBgColor.
bool TkxNavBarXP1GroupViewInfo::IsDefaultCaptionColor() {
  return Inherited::CaptionBackColor() == clNone || Inherited::CaptionBackColor2() == clNone;
}

bool TkxNavBarXP1GroupViewInfo::IsHotTracked() {
  return NavBar()->HotTrackedGroup() == Group();
}

TColor TkxNavBarXP1GroupViewInfo::BgBackColor() {
  return IsDefaultBgColor() ? LightLightColor(clInactiveCaption) : Inherited::BgBackColor();
}

TColor TkxNavBarXP1GroupViewInfo::BgBackColor2() {
  return IsDefaultBgColor() ? clInactiveCaption : Inherited::BgBackColor2();
}

// The substituted colours are drawn opaque; a blend value set in the style counts only together
// with the style's own two colours. The second blend and both caption blends follow the same rule.
Byte TkxNavBarXP1GroupViewInfo::BgAlphaBlend() {
  return IsDefaultBgColor() ? Byte(255) : Inherited::BgAlphaBlend();
}

Byte TkxNavBarXP1GroupViewInfo::BgAlphaBlend2() {
  return IsDefaultBgColor() ? Byte(255) : Inherited::BgAlphaBlend2();
}

// The default shades run horizontally whatever gradient mode the style holds.
TkxBarStyleGradientMode TkxNavBarXP1GroupViewInfo::BgGradientMode() {
  return IsDefaultBgColor() ? gmHorizontal : Inherited::BgGradientMode();
}

TColor TkxNavBarXP1GroupViewInfo::CaptionBackColor() {
  return IsDefaultCaptionColor() ? clActiveCaption : Inherited::CaptionBackColor();
}

// Under the mouse this equals CaptionBackColor, so the two default colours describe a flat fill;
// otherwise the second one is the darkened shade.
TColor TkxNavBarXP1GroupViewInfo::CaptionBackColor2() {
  if (!IsDefaultCaptionColor()) return Inherited::CaptionBackColor2();
  return IsHotTracked() ? clActiveCaption : DarkColor(clActiveCaption);
}

Byte TkxNavBarXP1GroupViewInfo::CaptionAlphaBlend() {
  return IsDefaultCaptionColor() ? Byte(255) : Inherited::CaptionAlphaBlend();
}

Byte TkxNavBarXP1GroupViewInfo::CaptionAlphaBlend2() {
  return IsDefaultCaptionColor() ? Byte(255) : Inherited::CaptionAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarXP1GroupViewInfo::CaptionGradientMode() {
  return IsDefaultCaptionColor() ? gmHorizontal : Inherited::CaptionGradientMode();
}

// ---------------------------------------------------------------------------------------------------
// Element painters of the XP side bars

const TkxNavBarXPSelectionPainter& TkxNavBarXPSelectionPainter::Instance() {
  // Created on the first call and shared by all callers from then on, so the painter must not keep
  // anything about a single drawing. The other Instance methods here work the same way.
  static const TkxNavBarXPSelectionPainter AInstance;
  return AInstance;
}

void TkxNavBarXPSelectionPainter::InternalDrawSelection(TCanvas* ACanvas, TRect R, TColor ABackColor,
                                                        const TkxNavBarObjectStates& AState) const {
  // Pressed and selected are tested before hot, so a selected link under the mouse gets state 3,
  // not 2. A link in none of these states gets 1.
  const Integer AStateId = AState.Contains(sPressed) || AState.Contains(sSelected) ? 3
                           : AState.Contains(sHotTracked)                          ? 2
                                                                                   : 1;
  if (!TkxNavBarXPPainter::DrawObject(ACanvas, R, AStateId, 1, totToolBar))
    TkxNavBarBaseSelectionPainter::InternalDrawSelection(ACanvas, R, ABackColor, AState);
}

const TkxNavBarXPScrollButtonsPainter& TkxNavBarXPScrollButtonsPainter::Instance() {
  static const TkxNavBarXPScrollButtonsPainter AInstance;
  return AInstance;
}

namespace {

// The arrow's state: pressed, hot or normal, counted from the normal state of its direction.
Integer ArrowState(Integer ANormal, const TkxNavBarObjectStates& AState) {
  // Pressed wins over hot. The up arrow, counted from 1, gives 1, 2 or 3 for normal, hot and
  // pressed; the down arrow, counted from 5, gives 5, 6 or 7.
  return AState.Contains(sPressed) ? ANormal + 2 : AState.Contains(sHotTracked) ? ANormal + 1 : ANormal;
}

// The themed arrow, its rectangle then kept from further drawing; false without the theme.
bool DrawArrow(TCanvas* ACanvas, const TRect& R, Integer AStateId) {
  if (!TkxNavBarXPPainter::DrawObject(ACanvas, R, AStateId, 1, totScrollBar)) return false;
  // This has to follow the drawing, or the arrow itself would be clipped away. The exclusion stays
  // on the canvas's device context after the return, until the clip region is restored or
  // replaced. Without a theme this line is not reached, so the fallback can still paint in the
  // rectangle.
  ExcludeClipRect(ACanvas->Handle(), R.Left, R.Top, R.Right, R.Bottom);
  return true;
}

} // namespace

void TkxNavBarXPScrollButtonsPainter::InternalDrawBottomButton(
    TCanvas* ACanvas, TRect R, const TkxNavBarCustomButtonPainter& AButtonPainter, TColor AColor1,
    TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
    TColor ABorderColor, const TkxNavBarObjectStates& AState) const {
  if (!DrawArrow(ACanvas, R, ArrowState(5, AState)))
    TkxNavBarBaseScrollButtonsPainter::InternalDrawBottomButton(ACanvas, R, AButtonPainter, AColor1, AColor2,
                                                                AAlphaBlend1, AAlphaBlend2, AGradientMode,
                                                                ABorderColor, AState);
}

void TkxNavBarXPScrollButtonsPainter::InternalDrawTopButton(
    TCanvas* ACanvas, TRect R, const TkxNavBarCustomButtonPainter& AButtonPainter, TColor AColor1,
    TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
    TColor ABorderColor, const TkxNavBarObjectStates& AState) const {
  if (!DrawArrow(ACanvas, R, ArrowState(1, AState)))
    TkxNavBarBaseScrollButtonsPainter::InternalDrawTopButton(ACanvas, R, AButtonPainter, AColor1, AColor2,
                                                             AAlphaBlend1, AAlphaBlend2, AGradientMode,
                                                             ABorderColor, AState);
}

const TkxNavBarXPBackgroundPainter& TkxNavBarXPBackgroundPainter::Instance() {
  static const TkxNavBarXPBackgroundPainter AInstance;
  return AInstance;
}

// With a theme open, the picture, colours, blends and gradient mode have no effect, as only the
// rectangle reaches the theme; they matter for the fallback alone. The painter is given no object
// states, so the part is drawn with a fixed state of 0.
void TkxNavBarXPBackgroundPainter::InternalDrawBackground(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                          bool AEraseBackground, TColor ABackgroundColor,
                                                          TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                                                          Byte AAlphaBlend2,
                                                          TkxBarStyleGradientMode AGradientMode) const {
  constexpr Integer kTabBody = 10;
  if (!TkxNavBarXPPainter::DrawObject(ACanvas, R, 0, kTabBody, totTab))
    TkxNavBarCustomBackgroundPainter::InternalDrawBackground(ACanvas, R, APicture, AEraseBackground,
                                                             ABackgroundColor, AColor1, AColor2, AAlphaBlend1,
                                                             AAlphaBlend2, AGradientMode);
}

const TkxNavBarXPGroupBackgroundPainter& TkxNavBarXPGroupBackgroundPainter::Instance() {
  static const TkxNavBarXPGroupBackgroundPainter AInstance;
  return AInstance;
}

void TkxNavBarXPGroupBackgroundPainter::InternalDrawBackground(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                               TColor AColor1, TColor AColor2,
                                                               Byte AAlphaBlend1, Byte AAlphaBlend2,
                                                               TkxBarStyleGradientMode AGradientMode) const {
  // Goes through the other painter's public DrawBackground, as its InternalDrawBackground is
  // protected and this class has a different base. Both backgrounds thus share one theme part and
  // one fallback. A group passes no erase flag or background colour, hence false and clNone.
  TkxNavBarXPBackgroundPainter::Instance().DrawBackground(ACanvas, R, APicture, false, clNone, AColor1,
                                                          AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode);
}

const TkxNavBarXPButtonPainter& TkxNavBarXPButtonPainter::Instance() {
  static const TkxNavBarXPButtonPainter AInstance;
  return AInstance;
}

void TkxNavBarXPButtonPainter::InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                  TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                                                  Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                                                  TColor ABorderColor,
                                                  const TkxNavBarObjectStates& AState) const {
  // The order of the tests sets the priority: the active group's caption shows state 5 at rest,
  // but 2 under the mouse and 3 while pressed. Unlike the selection painter, this one does not
  // look at sSelected.
  const Integer AStateId = AState.Contains(sPressed)      ? 3
                           : AState.Contains(sHotTracked) ? 2
                           : AState.Contains(sActive)     ? 5
                                                          : 1;
  // The theme draws from the rectangle and state alone, so the caption's picture, colours and
  // border colour are used only by the office fallback.
  if (!TkxNavBarXPPainter::DrawObject(ACanvas, R, AStateId, 1, totButton))
    TkxNavBarOfficeButtonPainter::InternalDrawButton(ACanvas, R, APicture, AColor1, AColor2, AAlphaBlend1,
                                                     AAlphaBlend2, AGradientMode, ABorderColor, AState);
}

// ---------------------------------------------------------------------------------------------------
// Painters

const TkxNavBarCustomScrollButtonsPainter& TkxNavBarXP1Painter::ScrollButtonsPainterClass() {
  return TkxNavBarXPScrollButtonsPainter::Instance();
}

const TkxNavBarCustomSelectionPainter& TkxNavBarXP1Painter::SelectionPainterClass() {
  return TkxNavBarXPSelectionPainter::Instance();
}

// Both ends of the gradient are derived from CaptionBackColor, and CaptionBackColor2 is not
// consulted. At rest the caption runs from LightLightColor of that colour to the colour itself;
// under the mouse the second end becomes LightColor of it. The hot test is the same as in
// TkxNavBarXP1GroupViewInfo::IsHotTracked.
void TkxNavBarXP1Painter::DrawGroupCaptionButton(TkxNavBarGroupViewInfo* AInfo) {
  const TColor AColor = AInfo->CaptionBackColor();
  const bool AHot = NavBar()->HotTrackedGroup() == AInfo->Group();
  ButtonPainterClass().DrawButton(
      Canvas(), AInfo->CaptionRect(), AInfo->CaptionImage(), LightLightColor(AColor),
      AHot ? LightColor(AColor) : AColor, AInfo->CaptionAlphaBlend(), AInfo->CaptionAlphaBlend2(),
      AInfo->CaptionGradientMode(), AInfo->CaptionBorderColor(), AInfo->GetState());
}

// View 7 replaces only element painters; its view info classes, and with them its colours and
// measurements, come from TkxNavBarOffice1Painter.
const TkxNavBarCustomBackgroundPainter& TkxNavBarXP2Painter::BackgroundPainterClass() {
  return TkxNavBarXPBackgroundPainter::Instance();
}

const TkxNavBarCustomButtonPainter& TkxNavBarXP2Painter::ButtonPainterClass() {
  return TkxNavBarXPButtonPainter::Instance();
}

const TkxNavBarCustomGroupBackgroundPainter& TkxNavBarXP2Painter::GroupBackgroundPainterClass() {
  return TkxNavBarXPGroupBackgroundPainter::Instance();
}

const TkxNavBarCustomScrollButtonsPainter& TkxNavBarXP2Painter::ScrollButtonsPainterClass() {
  return TkxNavBarXPScrollButtonsPainter::Instance();
}

// The same shared selection painter as in view 6, so a change to it shows in both views; this also
// holds for the scroll buttons.
const TkxNavBarCustomSelectionPainter& TkxNavBarXP2Painter::SelectionPainterClass() {
  return TkxNavBarXPSelectionPainter::Instance();
}

// ---------------------------------------------------------------------------------------------------
// Registration

void kxNavBarXPViewsInitialize() {
  // Each ID is tied to its name and to the class of the painter that draws the view. A view added
  // here also needs its ID in the list of kxNavBarXPViewsFinalize, or it would stay registered
  // after the shut-down.
  RegisterView(kxNavBarXP1ViewID, u"XP1View", TkxNavBarXP1Painter::StaticClass());
  RegisterView(kxNavBarXP2ViewID, u"XP2View", TkxNavBarXP2Painter::StaticClass());
  RegisterView(kxNavBarXPExplorerBarViewID, u"XPExplorerBarView",
               TkxNavBarXPExplorerBarPainter::StaticClass());
}

void kxNavBarXPViewsFinalize() {
  // Views are removed by ID alone, so this list has to match the registrations above.
  for (Integer AID : {kxNavBarXP1ViewID, kxNavBarXP2ViewID, kxNavBarXPExplorerBarViewID})
    UnRegisterView(AID);
}
