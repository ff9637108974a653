/*
 * Default styles, button frames and registration for three side-bar views built on one another.
 * The styles are layered: the group background and the caption start from the view's background
 * style, and the disabled item starts from the item style, so a change to a base carries over. The
 * third view alters only the hot and pressed items and the spacing of large links. The button
 * painter works out its edge colours from the caption's first colour and leaves the drawing to the
 * shared framed-button routine.
 */
#include "ui/navbar/kxNavBarOfficeViews.h"

#include "ui/foundation/kxCoreGraphics.h"
#include "ui/navbar/kxNavBarViews.h"

// ---------------------------------------------------------------------------------------------------
// View infos

Integer TkxNavBarOffice1ViewInfo::GetGroupCaptionHeightAddon() {
  return gxGetValueCurrentDPI(8);
}

Integer TkxNavBarOffice1ViewInfo::GetGroupSeparatorWidth() {
  return gxGetValueCurrentDPI(1);
}

// The reset drops whatever the style held before. Both colours are equal, so a gradient between
// them shows as a flat face.
void kxNavBarAssignButtonFaceStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clBtnFace);
  AStyle->SetBackColor2(clBtnFace);
}

void kxNavBarAssignButtonTextItemStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Font()->SetColor(clBtnText);
  AStyle->SetHAlignment(haCenter);
}

void TkxNavBarOffice1ViewInfo::AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  kxNavBarAssignButtonFaceStyle(AStyle);
}

// The call is virtual: a descendant that overrides the background changes its group background and
// captions with it.
void TkxNavBarOffice1ViewInfo::AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultBackgroundStyle(AStyle);
}

void TkxNavBarOffice1ViewInfo::AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  // Has to come first, since it resets the style and would wipe the font colour and alignment set
  // below.
  AssignDefaultBackgroundStyle(AStyle);
  AStyle->Font()->SetColor(clBtnText);
  AStyle->SetHAlignment(haCenter);
}

void TkxNavBarOffice1ViewInfo::AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) {
  kxNavBarAssignButtonTextItemStyle(AStyle);
}

void TkxNavBarOffice1ViewInfo::AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  // Copies the default item style as it stands at this moment, so that style must be filled before
  // this one. The grey text colour follows the copy, which would otherwise overwrite it.
  AStyle->Assign(DefaultStyle(dsItem));
  AStyle->Font()->SetColor(clBtnShadow);
}

Integer TkxNavBarOffice3ViewInfo::GetLinksLargeSeparatorWidth() {
  return gxGetValueCurrentDPI(16);
}

void TkxNavBarOffice3ViewInfo::AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultItemHotTrackedStyle(AStyle);
  // Applied after the inherited defaults so that it overrides their font colour; on other schemes
  // those stay as they are.
  if (IsHighContrastWhite()) AStyle->Font()->SetColor(clHighlightText);
}

void TkxNavBarOffice3ViewInfo::AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle) {
  // Pressed equals hot, including the high-contrast colour, so the two need no separate upkeep.
  AssignDefaultItemHotTrackedStyle(AStyle);
}

// ---------------------------------------------------------------------------------------------------
// Element painters

const TkxNavBarOfficeButtonPainter& TkxNavBarOfficeButtonPainter::Instance() {
  // Created on the first call and shared by all painters from then on; it is const and keeps
  // nothing between draws.
  static const TkxNavBarOfficeButtonPainter AInstance;
  return AInstance;
}

// The border colour argument plays no part: every edge shade is derived from the first background
// colour, so the frame follows a caption's own colour.
void TkxNavBarOfficeButtonPainter::InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                      TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                                                      Byte AAlphaBlend2,
                                                      TkxBarStyleGradientMode AGradientMode, TColor,
                                                      const TkxNavBarObjectStates& AState) const {
  const TColor C = AColor1;
  TkxNavBarSelectionColors AFrames{clNone, LightLightBorderColor(C), DarkDarkBorderColor(C), clNone, clNone};
  // Pressed is tested before hot, so a button in both states is drawn pressed. Against the frame
  // at rest, pressed swaps the lightest and darkest shades and adds a dark one in the fourth
  // place; hot keeps their order and fills the fourth and fifth places with a light and a dark
  // shade.
  if (AState.Contains(sPressed))
    AFrames = {clNone, DarkDarkBorderColor(C), LightLightBorderColor(C), DarkBorderColor(C), clNone};
  else if (AState.Contains(sHotTracked))
    AFrames = {clNone, LightLightBorderColor(C), DarkDarkBorderColor(C), LightBorderColor(C),
               DarkBorderColor(C)};
  kxNavBarDrawFramedButton(ACanvas, R, APicture, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode,
                           AState, AFrames, true);
}

// ---------------------------------------------------------------------------------------------------
// Painters and registration

const TkxNavBarCustomButtonPainter& TkxNavBarOffice1Painter::ButtonPainterClass() {
  return TkxNavBarOfficeButtonPainter::Instance();
}

// The third view inherits this selection too, but its link and child group view infos give it a
// larger rectangle to fill.
const TkxNavBarCustomSelectionPainter& TkxNavBarOffice2Painter::SelectionPainterClass() {
  return TkxNavBarUltraFlatSelectionPainter::Instance();
}

void kxNavBarOfficeViewsInitialize() {
  RegisterView(kxNavBarOffice1ViewID, u"Office1View", TkxNavBarOffice1Painter::StaticClass());
  RegisterView(kxNavBarOffice2ViewID, u"Office2View", TkxNavBarOffice2Painter::StaticClass());
  RegisterView(kxNavBarOffice3ViewID, u"Office3View", TkxNavBarOffice3Painter::StaticClass());
}

void kxNavBarOfficeViewsFinalize() {
  // The same three IDs as registered above; a view added there needs its ID here as well.
  for (Integer AID : {kxNavBarOffice1ViewID, kxNavBarOffice2ViewID, kxNavBarOffice3ViewID})
    UnRegisterView(AID);
}
