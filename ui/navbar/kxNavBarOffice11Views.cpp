#include "ui/navbar/kxNavBarOffice11Views.h"

#include "platform/runtime/SysUtils.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/navbar/kxNavBarAdvExplorerBarView.h"
#include "ui/navbar/kxNavBarGraphics.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarNavPane.h"
#include "ui/navbar/kxNavBarNavPanePainter.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"
#include "ui/navbar/kxNavBarViews.h"

// ---------------------------------------------------------------------------------------------------
// TkxNavBarOffice11ViewInfo

void TkxNavBarOffice11ViewInfo::CreateColors() {
  CreateOffice11NavBarColors();
}

void TkxNavBarOffice11ViewInfo::RefreshColors() {
  RefreshOffice11NavBarColors();
}

void TkxNavBarOffice11ViewInfo::ReleaseColors() {
  ReleaseOffice11NavBarColors();
}

TPoint TkxNavBarOffice11ViewInfo::GetGroupEdges() {
  return TPoint{gxGetValueCurrentDPI(10), gxGetValueCurrentDPI(4)};
}

Integer TkxNavBarOffice11ViewInfo::GetGroupSeparatorWidth() {
  return gxGetValueCurrentDPI(4);
}

bool TkxNavBarOffice11ViewInfo::IsDefaultBgColor() {
  return Inherited::BgBackColor() == clNone || Inherited::BgBackColor2() == clNone;
}

TColor TkxNavBarOffice11ViewInfo::BgBackColor() {
  return IsDefaultBgColor() ? kxOffice11BackgroundColor1 : Inherited::BgBackColor();
}

TColor TkxNavBarOffice11ViewInfo::BgBackColor2() {
  return IsDefaultBgColor() ? kxOffice11BackgroundColor2 : Inherited::BgBackColor2();
}

Byte TkxNavBarOffice11ViewInfo::BgAlphaBlend() {
  return IsDefaultBgColor() ? Byte(255) : Inherited::BgAlphaBlend();
}

Byte TkxNavBarOffice11ViewInfo::BgAlphaBlend2() {
  return IsDefaultBgColor() ? Byte(255) : Inherited::BgAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarOffice11ViewInfo::BgGradientMode() {
  return IsDefaultBgColor() ? gmVertical : Inherited::BgGradientMode();
}

void TkxNavBarOffice11ViewInfo::AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clNone);
  AStyle->SetBackColor2(clNone);
}

void TkxNavBarOffice11ViewInfo::AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultBackgroundStyle(AStyle);
}

void TkxNavBarOffice11ViewInfo::AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultBackgroundStyle(AStyle);
  AStyle->Font()->SetColor(clNone);
  AStyle->Font()->SetSize(10);
  AStyle->Font()->SetStyle(TFontStyles{fsBold});
}

void TkxNavBarOffice11ViewInfo::AssignDefaultGroupHeaderActiveStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Assign(DefaultStyle(dsGroupHeader));
}

void TkxNavBarOffice11ViewInfo::AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->Font()->SetColor(kxOffice11LinkFontColor);
  AStyle->SetHAlignment(haCenter);
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarOffice11GroupViewInfo

bool TkxNavBarOffice11GroupViewInfo::IsDefaultBgColor() {
  return Inherited::BgBackColor() == clNone || Inherited::BgBackColor2() == clNone;
}

bool TkxNavBarOffice11GroupViewInfo::IsDefaultCaptionColor() {
  return Inherited::CaptionBackColor() == clNone || Inherited::CaptionBackColor2() == clNone;
}

TColor TkxNavBarOffice11GroupViewInfo::BgBackColor() {
  return IsDefaultBgColor() ? kxOffice11GroupBackgroundColor1 : Inherited::BgBackColor();
}

TColor TkxNavBarOffice11GroupViewInfo::BgBackColor2() {
  return IsDefaultBgColor() ? kxOffice11GroupBackgroundColor2 : Inherited::BgBackColor2();
}

Byte TkxNavBarOffice11GroupViewInfo::BgAlphaBlend() {
  return IsDefaultBgColor() ? Byte(255) : Inherited::BgAlphaBlend();
}

Byte TkxNavBarOffice11GroupViewInfo::BgAlphaBlend2() {
  return IsDefaultBgColor() ? Byte(255) : Inherited::BgAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarOffice11GroupViewInfo::BgGradientMode() {
  return IsDefaultBgColor() ? gmVertical : Inherited::BgGradientMode();
}

TColor TkxNavBarOffice11GroupViewInfo::CaptionBackColor() {
  return IsDefaultCaptionColor() ? kxOffice11GroupCaptionColor1 : Inherited::CaptionBackColor();
}

TColor TkxNavBarOffice11GroupViewInfo::CaptionBackColor2() {
  return IsDefaultCaptionColor() ? kxOffice11GroupCaptionColor2 : Inherited::CaptionBackColor2();
}

Byte TkxNavBarOffice11GroupViewInfo::CaptionAlphaBlend() {
  return IsDefaultCaptionColor() ? Byte(255) : Inherited::CaptionAlphaBlend();
}

Byte TkxNavBarOffice11GroupViewInfo::CaptionAlphaBlend2() {
  return IsDefaultCaptionColor() ? Byte(255) : Inherited::CaptionAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarOffice11GroupViewInfo::CaptionGradientMode() {
  return IsDefaultCaptionColor() ? gmHorizontal : Inherited::CaptionGradientMode();
}

TColor TkxNavBarOffice11GroupViewInfo::BorderColor() {
  return IsDefaultCaptionColor() ? kxOffice11GroupBorderColor : Inherited::BorderColor();
}

TColor TkxNavBarOffice11GroupViewInfo::CaptionFontColor() {
  const TColor AColor = Inherited::CaptionFontColor();
  return AColor == clNone ? kxOffice11GroupFontColor : AColor;
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarOffice11SignPainter

const TkxNavBarOffice11SignPainter& TkxNavBarOffice11SignPainter::Instance() {
  static const TkxNavBarOffice11SignPainter AInstance;
  return AInstance;
}

TBitmap* TkxNavBarOffice11SignPainter::PrepareBitmap(TBitmap* ASource, TColor ABackColor1,
                                                     TColor ABackColor2) {
  auto* ABitmap = New<TBitmap>();
  ABitmap->Assign(ASource);
  ABitmap->SetPixelFormat(pf24bit);
  TCanvas* APixels = ABitmap->Canvas();
  const TColor AKey = APixels->Pixels(0, 0);
  const auto IsShade = [AKey](TColor P) { return P != AKey && P != TColor(0); };
  Integer ASmallest = 255, ALargest = 1;
  for (Integer Y = 0; Y < ABitmap->Height(); ++Y)
    for (Integer X = 0; X < ABitmap->Width(); ++X)
      if (const TColor P = APixels->Pixels(X, Y); IsShade(P)) {
        ASmallest = std::min<Integer>(ASmallest, GetRValue(P));
        ALargest = std::max<Integer>(ALargest, GetRValue(P));
      }
  const TColor AColor1 = static_cast<TColor>(ColorToRGB(ABackColor1));
  const TColor AColor2 = static_cast<TColor>(ColorToRGB(ABackColor2));
  for (Integer Y = 0; Y < ABitmap->Height(); ++Y)
    for (Integer X = 0; X < ABitmap->Width(); ++X)
      if (const TColor P = APixels->Pixels(X, Y); IsShade(P))
        // A sign in one shade has no run to grade along: it takes the first colour.
        APixels->SetPixels(X, Y,
                           ALargest <= ASmallest
                               ? AColor1
                               : kxGetMiddleRGB(AColor1, AColor2,
                                                static_cast<Byte>(MulDiv(GetRValue(P) - ASmallest, 100,
                                                                         ALargest - ASmallest))));
  ABitmap->SetTransparentColor(AKey);
  ABitmap->SetTransparent(true);
  return ABitmap;
}

void TkxNavBarOffice11SignPainter::InternalDrawSign(TCanvas* ACanvas, TRect R, TColor, TColor ABackColor1,
                                                    TColor ABackColor2,
                                                    const TkxNavBarObjectStates& AState) const {
  TBitmap* ASource =
      AState.Contains(sExpanded) ? kxOffice11CaptionCollapseSignBitmap : kxOffice11CaptionExpandSignBitmap;
  if (!ASource) return;
  TBitmap* ABitmap = PrepareBitmap(ASource, ABackColor1, ABackColor2);
  ACanvas->Draw(R.Left, R.Top, ABitmap);
  ABitmap->Free();
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarOffice11Painter

const TkxNavBarCustomButtonPainter& TkxNavBarOffice11Painter::ButtonPainterClass() {
  return TkxNavBarAdvExplorerButtonPainter::Instance();
}

const TkxNavBarCustomSignPainter& TkxNavBarOffice11Painter::SignPainterClass() {
  return TkxNavBarOffice11SignPainter::Instance();
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarOffice11ExplorerBarViewInfo

void TkxNavBarOffice11ExplorerBarViewInfo::CreateColors() {
  CreateOffice11NavPaneColors();
}

void TkxNavBarOffice11ExplorerBarViewInfo::RefreshColors() {
  RefreshOffice11NavPaneColors();
}

void TkxNavBarOffice11ExplorerBarViewInfo::ReleaseColors() {
  ReleaseOffice11NavPaneColors();
}

Integer TkxNavBarOffice11ExplorerBarViewInfo::GetGroupCaptionHeightAddon() {
  return gxGetValueCurrentDPI(6);
}

Integer TkxNavBarOffice11ExplorerBarViewInfo::GetGroupCaptionImageIndent() {
  return gxGetValueCurrentDPI(2);
}

void TkxNavBarOffice11ExplorerBarViewInfo::AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clWindow);
  AStyle->SetBackColor2(clWindow);
}

void TkxNavBarOffice11ExplorerBarViewInfo::AssignDefaultButtonStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  AStyle->SetBackColor(clNone);
  AStyle->SetBackColor2(clNone);
}

void TkxNavBarOffice11ExplorerBarViewInfo::AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultButtonStyle(AStyle);
  AStyle->Font()->SetStyle(TFontStyles{fsBold});
}

void TkxNavBarOffice11ExplorerBarViewInfo::AssignDefaultNavigationPaneHeaderStyle(
    TkxNavBarBaseStyle* AStyle) {
  AssignDefaultButtonStyle(AStyle);
  AStyle->Font()->SetColor(clNone);
  AStyle->Font()->SetName(u"Arial");
  AStyle->Font()->SetSize(11);
  AStyle->Font()->SetStyle(TFontStyles{fsBold});
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarOffice11ExplorerBarGroupViewInfo

bool TkxNavBarOffice11ExplorerBarGroupViewInfo::IsDefaultCaptionColor() {
  return Inherited::CaptionBackColor() == clNone || Inherited::CaptionBackColor2() == clNone;
}

TColor TkxNavBarOffice11ExplorerBarGroupViewInfo::CaptionBorderColor() {
  return kxOffice11NavPaneBorder;
}

TColor TkxNavBarOffice11ExplorerBarGroupViewInfo::CaptionBackColor() {
  return IsDefaultCaptionColor() ? kxOffice11NavPaneGroupCaptionColor1 : Inherited::CaptionBackColor();
}

TColor TkxNavBarOffice11ExplorerBarGroupViewInfo::CaptionBackColor2() {
  return IsDefaultCaptionColor() ? kxOffice11NavPaneGroupCaptionColor2 : Inherited::CaptionBackColor2();
}

Byte TkxNavBarOffice11ExplorerBarGroupViewInfo::CaptionAlphaBlend() {
  return IsDefaultCaptionColor() ? Byte(255) : Inherited::CaptionAlphaBlend();
}

Byte TkxNavBarOffice11ExplorerBarGroupViewInfo::CaptionAlphaBlend2() {
  return IsDefaultCaptionColor() ? Byte(255) : Inherited::CaptionAlphaBlend2();
}

TkxBarStyleGradientMode TkxNavBarOffice11ExplorerBarGroupViewInfo::CaptionGradientMode() {
  return IsDefaultCaptionColor() ? gmVertical : Inherited::CaptionGradientMode();
}

// ---------------------------------------------------------------------------------------------------
// View 16's painters

const TkxNavBarOffice11ExplorerBarSignPainter& TkxNavBarOffice11ExplorerBarSignPainter::Instance() {
  static const TkxNavBarOffice11ExplorerBarSignPainter AInstance;
  return AInstance;
}

// ---------------------------------------------------------------------------------------------------
// View 16 on the navigation pane's popup

TkxNavBarPopupControl* kxNavBarHostingPopup(TkxCustomNavBar* ANavBar) {
  if (!ANavBar || !dynamic_cast<TkxNavBarGroupControl*>(ANavBar->Parent())) return nullptr;
  for (TWinControl* AParent = ANavBar->Parent(); AParent; AParent = AParent->Parent())
    if (auto* APopup = dynamic_cast<TkxNavBarPopupControl*>(AParent)) return APopup;
  return nullptr;
}

TRect kxNavBarHostingPopupSizeGripRect(TkxCustomNavBar* ANavBar) {
  TkxNavBarPopupControl* APopup = kxNavBarHostingPopup(ANavBar);
  TkxNavBarPopupInnerControl* AInner = APopup ? APopup->InnerControl() : nullptr;
  if (!AInner || !AInner->HasPainter()) return TRect();
  auto* AInfo = dynamic_cast<TkxNavBarNavigationPaneViewInfo*>(AInner->ViewInfo());
  if (!AInfo || AInfo->SizeGripRect().IsEmpty()) return TRect();
  const TRect R = AInfo->SizeGripRect();
  const TPoint P = ANavBar->ScreenToClient(AInner->ClientToScreen(R.TopLeft()));
  return gxRectBounds(P.X, P.Y, R.Width(), R.Height());
}

void TkxNavBarOffice11ExplorerBarController::SetMouseOverSizeGrip(bool Value) {
  if (Value)
    FInternalState.Include(ecsOverSizeGrip);
  else
    FInternalState.Exclude(ecsOverSizeGrip);
}

TCursor TkxNavBarOffice11ExplorerBarController::GetCursor() {
  return MouseOverSizeGrip() ? crSizeWE : Inherited::GetCursor();
}

void TkxNavBarOffice11ExplorerBarController::DoMouseMove(TShiftState AShift, const TPoint& P) {
  TkxNavBarViewInfo* V = ViewInfo();
  SetMouseOverSizeGrip(kxNavBarHostingPopup(NavBar()) && !V->IsPtTopScrollButton(P) &&
                       !V->IsPtBottomScrollButton(P) &&
                       kxNavBarHostingPopupSizeGripRect(NavBar()).Contains(P));
  if (!MouseOverSizeGrip()) Inherited::DoMouseMove(AShift, P);
}

void TkxNavBarOffice11ExplorerBarController::DoMouseDown(TMouseButton AButton, TShiftState AShift,
                                                         const TPoint& P) {
  TkxNavBarPopupControl* APopup = MouseOverSizeGrip() ? kxNavBarHostingPopup(NavBar()) : nullptr;
  if (APopup && AButton == mbLeft)
    APopup->BeginResize(NavBar()->ClientToScreen(P));
  else
    Inherited::DoMouseDown(AButton, AShift, P);
}

void TkxNavBarOffice11ExplorerBarPainter::DrawNavBarControl() {
  Inherited::DrawNavBarControl();
  TkxNavBarPopupControl* APopup = kxNavBarHostingPopup(NavBar());
  TkxNavBarPopupInnerControl* AInner = APopup ? APopup->InnerControl() : nullptr;
  auto* AInnerPainter = AInner ? dynamic_cast<TkxNavBarNavigationPanePainter*>(AInner->Painter()) : nullptr;
  const TRect R = kxNavBarHostingPopupSizeGripRect(NavBar());
  if (AInnerPainter && !R.IsEmpty()) AInnerPainter->DrawSizeGrip(Canvas(), R);
}

const TkxNavBarCustomSignPainter& TkxNavBarOffice11ExplorerBarPainter::SignPainterClass() {
  return TkxNavBarOffice11ExplorerBarSignPainter::Instance();
}

void TkxNavBarOffice11ExplorerBarPainter::DrawGroupControlSplitter(TkxNavBarExplorerBarGroupViewInfo* AInfo) {
  const TRect R = AInfo->SplitterRect();
  ButtonPainterClass().DrawButton(Canvas(), R, AInfo->CaptionImage(), AInfo->CaptionBackColor(),
                                  AInfo->CaptionBackColor2(), AInfo->CaptionAlphaBlend(),
                                  AInfo->CaptionAlphaBlend2(), AInfo->CaptionGradientMode(),
                                  AInfo->CaptionBorderColor(), AInfo->GetState());
  TBitmap* AGrip = kxOffice11NavPaneSplitterBitmap;
  if (!AGrip) return;
  const Integer X = R.Left + (R.Width() - AGrip->Width()) / 2;
  if (X > R.Left) Canvas()->Draw(X, R.Top + (R.Height() - AGrip->Height()) / 2, AGrip);
}

// ---------------------------------------------------------------------------------------------------
// Registration

void kxNavBarOffice11ViewsInitialize() {
  RegisterView(kxNavBarOffice11TaskPaneViewID, u"Office11TaskPaneView",
               TkxNavBarOffice11Painter::StaticClass());
  RegisterView(kxNavBarOffice11ExplorerBarViewID, u"Office11ExplorerBarView",
               TkxNavBarOffice11ExplorerBarPainter::StaticClass());
  RegisterView(kxNavBarOffice11NavigationPaneViewID, u"Office11NavigationPaneView",
               TkxNavBarOffice11NavPanePainter::StaticClass());
}

void kxNavBarOffice11ViewsFinalize() {
  for (Integer AID : {kxNavBarOffice11TaskPaneViewID, kxNavBarOffice11ExplorerBarViewID,
                      kxNavBarOffice11NavigationPaneViewID})
    UnRegisterView(AID);
}
