#include "ui/navbar/kxNavBarSkinBasedPainters.h"

#include <cstdio>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/navbar/kxNavBarPainters.h"
#include "ui/skins/kxSkinsCoreStream.h"

// ---------------------------------------------------------------------------------------------------
// Skins

void TkxNavBarSkin::LoadFromResource(Pointer AModule) {
  TOwned<TResourceStream> AStream = MakeOwned<TResourceStream>(AModule, GetName(), kxNavBarSkinResourceType);
  LoadFromStream(AStream.get());
}

void TkxNavBarSkinInfo::InitializeSkinInfo() {
  Inherited::InitializeSkinInfo();
  InitializeAdditionalNavBarElements();
}

void TkxNavBarSkinInfo::InitializeAdditionalNavBarElements() {
  NavBarDragDropItemTarget = GetElementByName(GroupNavBar, u"DragDropItemTarget");
  NavBarSeparator = GetElementByName(GroupNavBar, u"Separator");
}

// ---------------------------------------------------------------------------------------------------
// The painter helper

void TkxNavBarSkinBasedPainterHelper::Create(const String& ASkinName) {
  FSkinName = ASkinName;
}

void TkxNavBarSkinBasedPainterHelper::Destroy() {
  FreeSkin();
  Inherited::Destroy();
}

void TkxNavBarSkinBasedPainterHelper::FreeSkin() {
  FreeAndNil(FCachedPainterData);
  FSkinLoadFailed = false;
}

void TkxNavBarSkinBasedPainterHelper::DoChanged() {
  if (FOnChanged) FOnChanged(this);
}

void TkxNavBarSkinBasedPainterHelper::SetSkinName(const String& AValue) {
  if (AValue == FSkinName) return;
  FreeSkin();
  FSkinName = AValue;
  DoChanged();
}

void TkxNavBarSkinBasedPainterHelper::LoadSkin() {
  // Marked before the skin is read, so that a failed read is not tried again for this name.
  FSkinLoadFailed = true;
  if (GetSkinName().empty()) return;
  TOwned<TkxSkinInfo> AInfo(NewOf<TkxSkinInfo>(GetSkinInfoClass(), static_cast<TkxSkin*>(nullptr)));
  const String AName = GetFullSkinName();
  try {
    // A skin that fails while it is read is freed by New; one that fails while it is bound is taken
    // back from the skin info and freed here.
    TOwned<TkxSkin> ASkin(New<TkxNavBarSkin>(AName, true, HInstance));
    auto Unbind = OnFailure([&] {
      if (AInfo->Skin() == ASkin.get()) AInfo->SetSkin(nullptr);
    });
    AInfo->SetSkin(ASkin.get());
    ASkin.release();
  } catch (Exception& E) {
    // The parent look draws from now on; the reason is told once.
    std::fprintf(stderr, "kavrin: the nav bar skin \"%s\" could not be loaded: %s\n",
                 StringToUTF8(AName).c_str(), E.what());
    return;
  }
  FCachedPainterData = AInfo.release();
  FSkinLoadFailed = false;
}

bool TkxNavBarSkinBasedPainterHelper::GetSkinPainterData(TkxSkinInfo*& ASkinInfo) {
  if (!FCachedPainterData && !FSkinLoadFailed && IsGdiPlusAvailable()) LoadSkin();
  ASkinInfo = FCachedPainterData;
  return ASkinInfo != nullptr;
}

bool TkxNavBarSkinBasedPainterHelper::IsSkinAvailable() {
  TkxSkinInfo* AInfo = nullptr;
  return GetSkinPainterData(AInfo);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::Checked(TkxSkinElement* AElement) {
  return AElement && !AElement->State().Contains(sosUnassigned) ? AElement : nullptr;
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::Element(TkxSkinElement* TkxSkinInfo::*AField) {
  TkxSkinInfo* AInfo = nullptr;
  return GetSkinPainterData(AInfo) ? Checked(AInfo->*AField) : nullptr;
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavBarBackground() {
  return Element(&TkxSkinInfo::NavBarBackgroundColor);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavBarDragDropItemTarget() {
  TkxSkinInfo* AInfo = nullptr;
  if (!GetSkinPainterData(AInfo)) return nullptr;
  auto* ANavBarInfo = dynamic_cast<TkxNavBarSkinInfo*>(AInfo);
  return ANavBarInfo ? Checked(ANavBarInfo->NavBarDragDropItemTarget) : nullptr;
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavBarGroupButtonCaption() {
  return Element(&TkxSkinInfo::NavBarGroupHeader);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavBarGroupClient() {
  return Element(&TkxSkinInfo::NavBarGroupClient);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavBarGroupSigns(bool AExpanded) {
  TkxSkinInfo* AInfo = nullptr;
  return GetSkinPainterData(AInfo) ? Checked(AInfo->NavBarGroupButtons[AExpanded ? 1 : 0]) : nullptr;
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavBarItem() {
  return Element(&TkxSkinInfo::NavBarItem);
}

TkxSkinScrollInfo* TkxNavBarSkinBasedPainterHelper::NavBarScrollBarElements(bool AHorizontal,
                                                                            TgxScrollBarPart APart) {
  TkxSkinInfo* AInfo = nullptr;
  if (!GetSkinPainterData(AInfo)) return nullptr;
  TkxSkinScrollInfo* AResult = AInfo->ScrollBar_Elements[AHorizontal ? 1 : 0][APart];
  return AResult && Checked(AResult->Element()) ? AResult : nullptr;
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavBarSeparator() {
  TkxSkinInfo* AInfo = nullptr;
  if (!GetSkinPainterData(AInfo)) return nullptr;
  auto* ANavBarInfo = dynamic_cast<TkxNavBarSkinInfo*>(AInfo);
  return ANavBarInfo ? Checked(ANavBarInfo->NavBarSeparator) : nullptr;
}

TkxSkinIntegerProperty* TkxNavBarSkinBasedPainterHelper::NavPaneCaptionFontSize() {
  TkxSkinInfo* AInfo = nullptr;
  return GetSkinPainterData(AInfo) ? AInfo->NavPaneCaptionFontSize : nullptr;
}

TkxSkinIntegerProperty* TkxNavBarSkinBasedPainterHelper::NavPaneCaptionHeight() {
  TkxSkinInfo* AInfo = nullptr;
  return GetSkinPainterData(AInfo) ? AInfo->NavPaneCaptionHeight : nullptr;
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPaneGroupButtonCaption(bool AActive) {
  TkxSkinInfo* AInfo = nullptr;
  return GetSkinPainterData(AInfo) ? Checked(AInfo->NavPaneGroupButton[AActive ? 1 : 0]) : nullptr;
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPaneGroupClient() {
  return Element(&TkxSkinInfo::NavPaneGroupClient);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPaneHeader() {
  return Element(&TkxSkinInfo::NavPaneGroupCaption);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavePaneHeaderSign(bool ACollapse) {
  return Element(ACollapse ? &TkxSkinInfo::NavPaneCollapseButton : &TkxSkinInfo::NavPaneExpandButton);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPaneItem(bool ASelected) {
  return Element(ASelected ? &TkxSkinInfo::NavPaneSelectedItem : &TkxSkinInfo::NavPaneItem);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPaneItemPanel() {
  return Element(&TkxSkinInfo::NavPaneCollapsedGroupClient);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPaneOverflowPanel() {
  return Element(&TkxSkinInfo::NavPaneOverflowPanel);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPaneOverflowPanelSign() {
  return Element(&TkxSkinInfo::NavPaneOverflowPanelExpandedItem);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPaneOverflowPanelItem() {
  return Element(&TkxSkinInfo::NavPaneOverflowPanelItem);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPanePopupControl() {
  return Element(&TkxSkinInfo::NavBarBackgroundColor);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPanePopupMenu() {
  return Element(&TkxSkinInfo::PopupMenu);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPanePopupMenuSelection() {
  return Element(&TkxSkinInfo::PopupMenuLinkSelected);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPanePopupMenuSeparator() {
  return Element(&TkxSkinInfo::PopupMenuSeparator);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPanePopupMenuSideStrip() {
  return Element(&TkxSkinInfo::PopupMenuSideStrip);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPaneScrollButtons(Integer AIndex) {
  TkxSkinInfo* AInfo = nullptr;
  if (AIndex < 0 || AIndex > 1 || !GetSkinPainterData(AInfo)) return nullptr;
  return Checked(AInfo->NavPaneScrollButtons[AIndex]);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPaneSplitter() {
  return Element(&TkxSkinInfo::NavPaneSplitter);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavPaneSizeGrip() {
  return Element(&TkxSkinInfo::NavPaneFormSizeGrip);
}

// ---------------------------------------------------------------------------------------------------
// Routines of the layer

const TkxSkinElementState AElementMap[oisDroppedDown + 1] = {esNormal,  esHot,      esPressed,
                                                             esChecked, esHotCheck, esDroppedDown};

TkxSkinElementState NavBarObjectStateToSkinState(const TkxNavBarObjectStates& AState) {
  if (AState.Contains(sPressed) || AState.Contains(sSelected)) return esPressed;
  if (AState.Contains(sHotTracked)) return esHot;
  if (AState.Contains(sDisabled)) return esDisabled;
  return esNormal;
}

void GetSkinElementOffsets(TkxSkinElement* AElement, TRect& AOffsets) {
  AOffsets = TRect();
  if (!AElement) return;
  if (AElement->ContentOffset()) AOffsets = AElement->ContentOffset()->Rect();
  if (AOffsets != TRect()) return;
  TkxSkinBorders* B = AElement->Borders();
  if (!B) return;
  AOffsets = TRect(B->Left()->Thin(), B->Top()->Thin(), B->Right()->Thin(), B->Bottom()->Thin());
}

bool DrawSkinElement(TkxSkinElement* AElement, TCanvas* ACanvas, const TRect& R, Integer AImageIndex,
                     TkxSkinElementState AState, bool AExpandByContentOffsets) {
  if (!AElement) return false;
  TOwned<TgxCanvas> ACanvasWrapper = MakeOwned<TgxCanvas>(ACanvas);
  ACanvasWrapper->SaveClipRegion();
  auto Restore = Finally([&] { ACanvasWrapper->RestoreClipRegion(); });
  ACanvasWrapper->IntersectClipRect(R);
  TRect ADrawRect = R;
  if (AExpandByContentOffsets) {
    TRect AOffsets;
    GetSkinElementOffsets(AElement, AOffsets);
    ADrawRect = TRect(R.Left - AOffsets.Left, R.Top - AOffsets.Top, R.Right + AOffsets.Right,
                      R.Bottom + AOffsets.Bottom);
  }
  AElement->Draw(ACanvas->Handle(), ADrawRect, AImageIndex, AState);
  return true;
}
