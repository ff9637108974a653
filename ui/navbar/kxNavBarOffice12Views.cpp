#include "ui/navbar/kxNavBarOffice12Views.h"

#include "ui/navbar/kxNavBarViews.h"

const char16_t* const AColorSchemeNames[3] = {u"Blue", u"Black", u"Silver"};
String ADefaultColorSchemeName;

void TkxNavBarOffice12PainterHelper::PopulateSkinNames(TStrings* AList) {
  for (const char16_t* AName : AColorSchemeNames)
    AList->Add(AName);
}

void TkxNavBarOffice12PainterHelper::SetSkinName(const String& AValue) {
  Inherited::SetSkinName(AValue);
  ADefaultColorSchemeName = AValue;
}

void TkxNavBarOffice12NavPanePainter::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarOffice12NavPanePainter;
  T.Str(u"ColorSchemeName", &C::ColorSchemeName, &C::SetColorSchemeName);
}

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

bool TkxNavBarOffice12ExplorerBarPainter::IsGroupCaptionButtonCompositeDraw(TkxNavBarGroupViewInfo* AInfo) {
  TkxNavBarViewInfo* V = ViewInfo();
  return V && V->GroupCount() > 0 && V->Groups(0) == AInfo;
}

void kxNavBarOffice12ViewsInitialize() {
  ADefaultColorSchemeName = u"Blue";
  RegisterView(kxNavBarOffice12NavigationPaneViewID, u"Office12NavigationPaneView",
               TkxNavBarOffice12NavPanePainter::StaticClass());
  RegisterView(kxNavBarOffice12ExplorerBarViewID, u"Office12ExplorerBarView",
               TkxNavBarOffice12ExplorerBarPainter::StaticClass());
}

void kxNavBarOffice12ViewsFinalize() {
  UnRegisterView(kxNavBarOffice12NavigationPaneViewID);
  UnRegisterView(kxNavBarOffice12ExplorerBarViewID);
  ADefaultColorSchemeName.clear();
}
