/*
 * Two skin-drawn views and their scroll bars share one default colour scheme. A scroll bar painter
 * climbs from its bar to the nav bar around it, takes the skin helper of that nav bar's painter
 * and draws the skin's element; when a step yields nothing, the inherited drawing takes over. Each
 * scheme set through the helper is also written to the shared default, which painters of both
 * views read. Initialization has to run first, since it gives that default its value.
 */
#include "ui/navbar/kxNavBarOffice12Views.h"

#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarViews.h"

const char16_t* const AColorSchemeNames[3] = {u"Blue", u"Black", u"Silver"};
String ADefaultColorSchemeName;

void TkxNavBarOffice12PainterHelper::PopulateSkinNames(TStrings* AList) {
  for (const char16_t* AName : AColorSchemeNames)
    AList->Add(AName);
}

// The name is stored as given, without a comparison with the offered names. The default is shared,
// so a scheme set in one view is also the start for later painters of the other.
void TkxNavBarOffice12PainterHelper::SetSkinName(const String& AValue) {
  Inherited::SetSkinName(AValue);
  ADefaultColorSchemeName = AValue;
}

// A default button looks like a normal one; a state outside the listed ones also ends as normal.
TkxSkinElementState ButtonState2SkinState(TgxButtonState AState) {
  switch (AState) {
  case gxbsHot:
    return esHot;
  case gxbsPressed:
    return esPressed;
  case gxbsDisabled:
    return esDisabled;
  case gxbsDefault:
  case gxbsNormal:
    break;
  }
  return esNormal;
}

bool kxNavBarOffice12DrawScrollBarPart(TkxNavBarSkinBasedPainterHelper* AHelper, TgxCanvas* ACanvas,
                                       const TRect& R, TgxScrollBarPart APart, TgxButtonState AState) {
  // The vertical bar's elements serve both bars.
  TkxSkinScrollInfo* AInfo = AHelper ? AHelper->NavBarScrollBarElements(false, APart) : nullptr;
  // False tells the caller that nothing was drawn, which is its cue to draw the part itself.
  if (!AInfo) return false;
  return AInfo->Draw(ACanvas->Handle(), R, AInfo->ImageIndex(), ButtonState2SkinState(AState));
}

Integer kxNavBarOffice12ScrollBarMinimalThumbSize(TkxNavBarSkinBasedPainterHelper* AHelper) {
  TkxSkinScrollInfo* AInfo = AHelper ? AHelper->NavBarScrollBarElements(false, sbpThumbnail) : nullptr;
  return AInfo ? AInfo->Element()->Size().cy : 0;
}

// Virtual so that the navigation pane's variant changes only the accepted painter class and keeps
// the search and the drawing.
TClass TkxNavBargxOffice12ScrollBarPainter::GetExpectedNavBarPainterClass() {
  return TkxNavBarOffice12ExplorerBarPainter::StaticClass();
}

TClass TkxNavBargxOffice12NavPaneScrollBarPainter::GetExpectedNavBarPainterClass() {
  return TkxNavBarOffice12NavPanePainter::StaticClass();
}

TkxNavBarSkinBasedPainterHelper* TkxNavBargxOffice12ScrollBarPainter::GetNavBarPainterHelper() {
  // The nearest nav bar decides: if it has no painter or one of another class, the answer is nil
  // and the search does not go on to an outer nav bar.
  for (TControl* AControl = ScrollBar()->OwnerControl(); AControl; AControl = AControl->Parent())
    if (auto* ANavBar = dynamic_cast<TkxCustomNavBar*>(AControl)) {
      if (!ANavBar->HasPainter()) return nullptr;
      TkxNavBarPainter* APainter = ANavBar->Painter();
      // Descendants of the expected class pass too. The two views' painters are unrelated classes,
      // so each scroll bar painter refuses the other's nav bar.
      return APainter->InheritsFrom(GetExpectedNavBarPainterClass()) ? kxNavBarSkinHelper(APainter) : nullptr;
    }
  return nullptr;
}

// Without the element the look-and-feel's drawing, so that a bar without a skin is still drawn.
void TkxNavBargxOffice12ScrollBarPainter::DoDrawScrollBarPart(TgxCanvas* ACanvas, const TRect& R,
                                                              TgxScrollBarPart APart, TgxButtonState AState) {
  if (!kxNavBarOffice12DrawScrollBarPart(GetNavBarPainterHelper(), ACanvas, R, APart, AState))
    Inherited::DoDrawScrollBarPart(ACanvas, R, APart, AState);
}

Integer TkxNavBargxOffice12ScrollBarPainter::GetMinThumbnailSize() {
  TkxNavBarSkinBasedPainterHelper* AHelper = GetNavBarPainterHelper();
  // The element is tested first because the size function answers 0 without one, and that would
  // replace the inherited minimum.
  if (!AHelper || !AHelper->NavBarScrollBarElements(false, sbpThumbnail))
    return Inherited::GetMinThumbnailSize();
  return kxNavBarOffice12ScrollBarMinimalThumbSize(AHelper);
}

void TkxNavBarOffice12NavPanePainter::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarOffice12NavPanePainter;
  T.Str(u"ColorSchemeName", &C::ColorSchemeName, &C::SetColorSchemeName);
}

// The scheme is all that is taken over here. A nil source, or a painter of the explorer bar view,
// fails the cast and goes to the inherited assignment.
void TkxNavBarOffice12NavPanePainter::Assign(TPersistent* Source) {
  if (auto* APainter = dynamic_cast<TkxNavBarOffice12NavPanePainter*>(Source))
    SetColorSchemeName(APainter->GetColorSchemeName());
  else
    Inherited::Assign(Source);
}

void TkxNavBarOffice12ExplorerBarPainter::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarOffice12ExplorerBarPainter;
  T.Str(u"ColorSchemeName", &C::ColorSchemeName, &C::SetColorSchemeName);
}

void TkxNavBarOffice12ExplorerBarPainter::Assign(TPersistent* Source) {
  if (auto* APainter = dynamic_cast<TkxNavBarOffice12ExplorerBarPainter*>(Source))
    SetColorSchemeName(APainter->GetColorSchemeName());
  else
    Inherited::Assign(Source);
}

void TkxNavBarOffice12ExplorerBarPainter::DrawBackground() {
  if (!DrawSkinElement(SkinHelper()->NavBarBackground(), Canvas(), NavBar()->ClientRect()))
    Inherited::DrawBackground();
}

bool TkxNavBarOffice12ExplorerBarPainter::IsGroupCaptionButtonCompositeDraw(TkxNavBarGroupViewInfo* AInfo) {
  TkxNavBarViewInfo* V = ViewInfo();
  // The count is tested before index 0 is read, so an empty nav bar answers false, as does a
  // missing view info.
  return V && V->GroupCount() > 0 && V->Groups(0) == AInfo;
}

void kxNavBarOffice12ViewsInitialize() {
  // Set before the views are registered, so that a painter made from either registration finds a
  // scheme name.
  ADefaultColorSchemeName = u"Blue";
  RegisterView(kxNavBarOffice12NavigationPaneViewID, u"Office12NavigationPaneView",
               TkxNavBarOffice12NavPanePainter::StaticClass());
  RegisterView(kxNavBarOffice12ExplorerBarViewID, u"Office12ExplorerBarView",
               TkxNavBarOffice12ExplorerBarPainter::StaticClass());
}

void kxNavBarOffice12ViewsFinalize() {
  UnRegisterView(kxNavBarOffice12NavigationPaneViewID);
  UnRegisterView(kxNavBarOffice12ExplorerBarViewID);
  // Cleared last, once neither view is registered any more.
  ADefaultColorSchemeName.clear();
}
