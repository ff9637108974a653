/*
 * Paints the nav bar from the elements of a skin, in a navigation pane look and an explorer bar
 * look. Each painter owns a helper that knows the skin's name, reads the skin when an element is
 * first asked for and keeps it until the name changes. A drawing method gets an element from the
 * helper, turns the nav bar's state into a skin state and passes both to DrawSkinElement; where
 * there is no usable element, the inherited drawing runs instead. A new colour scheme name makes
 * the helper drop its skin and call back to the painter, which refills the default styles and has
 * the view recreated.
 */
#include "ui/navbar/kxNavBarSkinBasedPainters.h"

#include <cstdio>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarGraphics.h"
#include "ui/navbar/kxNavBarPainters.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsCoreStream.h"

// ---------------------------------------------------------------------------------------------------
// Skins

void TkxNavBarSkin::LoadFromResource(Pointer AModule) {
  // The skin's own name is also the name of the resource. The stream is only needed during the
  // read and is freed on return, also when the read throws.
  TOwned<TResourceStream> AStream = MakeOwned<TResourceStream>(AModule, GetName(), kxNavBarSkinResourceType);
  LoadFromStream(AStream.get());
}

void TkxNavBarSkinInfo::InitializeSkinInfo() {
  Inherited::InitializeSkinInfo();
  // These two elements are fields of this class and not of the general skin info, so they are
  // looked up here after the inherited ones.
  InitializeAdditionalNavBarElements();
}

void TkxNavBarSkinInfo::InitializeAdditionalNavBarElements() {
  NavBarDragDropItemTarget = GetElementByName(GroupNavBar, u"DragDropItemTarget");
  NavBarSeparator = GetElementByName(GroupNavBar, u"Separator");
}

// ---------------------------------------------------------------------------------------------------
// The painter helper

void TkxNavBarSkinBasedPainterHelper::Create(const String& ASkinName) {
  // Only the name is stored. The skin is read by the first getter that needs it, so a painter that
  // never draws loads nothing.
  FSkinName = ASkinName;
}

void TkxNavBarSkinBasedPainterHelper::Destroy() {
  FreeSkin();
  Inherited::Destroy();
}

void TkxNavBarSkinBasedPainterHelper::FreeSkin() {
  // Dropping the cached data and the failure mark together lets the next getter try a load again.
  // Clearing only the data after a failed read would leave the helper without a skin for good.
  FreeAndNil(FCachedPainterData);
  FSkinLoadFailed = false;
}

void TkxNavBarSkinBasedPainterHelper::DoChanged() {
  if (FOnChanged) FOnChanged(this);
}

void TkxNavBarSkinBasedPainterHelper::SetSkinName(const String& AValue) {
  // Setting the same name again does nothing, so it does not retry a skin that failed to load.
  if (AValue == FSkinName) return;
  FreeSkin();
  FSkinName = AValue;
  // The listener is told last: it refills styles and recreates the view, and whatever that asks of
  // the helper must already meet the new name and no old skin.
  DoChanged();
}

void TkxNavBarSkinBasedPainterHelper::LoadSkin() {
  // Marked before the skin is read, so that a failed read is not tried again for this name.
  FSkinLoadFailed = true;
  // With no name the mark stays set, so later getters return at once with no skin until
  // SetSkinName brings another name.
  if (GetSkinName().empty()) return;
  // The info starts without a skin and is held by the local owner until everything has worked, so
  // each early way out of this method frees it.
  TOwned<TkxSkinInfo> AInfo(NewOf<TkxSkinInfo>(GetSkinInfoClass(), static_cast<TkxSkin*>(nullptr)));
  const String AName = GetFullSkinName();
  try {
    // A skin that fails while it is read is freed by New; one that fails while it is bound is taken
    // back from the skin info and freed here.
    TOwned<TkxSkin> ASkin(New<TkxNavBarSkin>(AName, true, HInstance));
    // Declared after ASkin, so it runs before ASkin is freed when an exception unwinds the block.
    // The info is then never left pointing at a freed skin.
    auto Unbind = OnFailure([&] {
      if (AInfo->Skin() == ASkin.get()) AInfo->SetSkin(nullptr);
    });
    AInfo->SetSkin(ASkin.get());
    // From here on the info holds the skin, and the local owner must let go or the skin would be
    // freed at the end of the block.
    ASkin.release();
  } catch (Exception& E) {
    // The parent look draws from now on; the reason is told once.
    std::fprintf(stderr, "kavrin: the nav bar skin \"%s\" could not be loaded: %s\n",
                 StringToUTF8(AName).c_str(), E.what());
    return;
  }
  // Reached only after a full success, since the handler above returns. The mark is cleared here,
  // so a failed load leaves it set and FCachedPainterData null.
  FCachedPainterData = AInfo.release();
  FSkinLoadFailed = false;
}

bool TkxNavBarSkinBasedPainterHelper::GetSkinPainterData(TkxSkinInfo*& ASkinInfo) {
  // While GDI+ is not available no load is tried and no failure is marked, so a later call can
  // still succeed. After a load, good or bad, the first two tests keep further calls cheap.
  if (!FCachedPainterData && !FSkinLoadFailed && IsGdiPlusAvailable()) LoadSkin();
  ASkinInfo = FCachedPainterData;
  return ASkinInfo != nullptr;
}

bool TkxNavBarSkinBasedPainterHelper::IsSkinAvailable() {
  TkxSkinInfo* AInfo = nullptr;
  return GetSkinPainterData(AInfo);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::Checked(TkxSkinElement* AElement) {
  // An element can exist in the skin info and still be unassigned. Both cases become null here, so
  // callers need one test to choose the inherited drawing.
  return AElement && !AElement->State().Contains(sosUnassigned) ? AElement : nullptr;
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::Element(TkxSkinElement* TkxSkinInfo::*AField) {
  TkxSkinInfo* AInfo = nullptr;
  // The field is passed as a member pointer because the skin info may not exist yet.
  // GetSkinPainterData loads it first, and only then is the field read.
  return GetSkinPainterData(AInfo) ? Checked(AInfo->*AField) : nullptr;
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavBarBackground() {
  return Element(&TkxSkinInfo::NavBarBackgroundColor);
}

TkxSkinElement* TkxNavBarSkinBasedPainterHelper::NavBarDragDropItemTarget() {
  TkxSkinInfo* AInfo = nullptr;
  if (!GetSkinPainterData(AInfo)) return nullptr;
  // GetSkinInfoClass decides which info is created, so the cast is checked. An info of another
  // class has no such field, and the result is null as for a missing element.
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
  // Index 1 holds the sign of an expanded group, index 0 that of a collapsed one.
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
  // The check is made on the element inside the scroll info, but the scroll info itself is
  // returned. A part whose element is null or unassigned counts as missing.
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
  // A property has no assigned state to check, so it is returned as found. Callers have to expect
  // null, both without a skin and when the skin info holds no such property.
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
  // The popup control uses the same field as NavBarBackground, so a change to that element shows
  // in both places.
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
  // The index is tested before the skin is asked for, so a bad index neither reads past the two
  // entries nor causes a load. The painter uses 0 for the top button and 1 for the bottom one.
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
  // The order sets the priority. A link that is both hot and pressed gets esPressed, and a
  // selected one that is also disabled gets esPressed too, as esDisabled is only reached when no
  // earlier test matches.
  if (AState.Contains(sPressed) || AState.Contains(sSelected)) return esPressed;
  if (AState.Contains(sHotTracked)) return esHot;
  if (AState.Contains(sDisabled)) return esDisabled;
  return esNormal;
}

void GetSkinElementOffsets(TkxSkinElement* AElement, TRect& AOffsets) {
  AOffsets = TRect();
  if (!AElement) return;
  if (AElement->ContentOffset()) AOffsets = AElement->ContentOffset()->Rect();
  // The content offset wins if any side of it is nonzero. Otherwise the border widths stand in:
  // with an offset of all zeros and thin borders of 3, 2, 3, 2 the result is (3, 2, 3, 2). An
  // element with neither, or a null element, gives zeros.
  if (AOffsets != TRect()) return;
  TkxSkinBorders* B = AElement->Borders();
  if (!B) return;
  AOffsets = TRect(B->Left()->Thin(), B->Top()->Thin(), B->Right()->Thin(), B->Bottom()->Thin());
}

bool DrawSkinElement(TkxSkinElement* AElement, TCanvas* ACanvas, const TRect& R, Integer AImageIndex,
                     TkxSkinElementState AState, bool AExpandByContentOffsets) {
  // False means only that there was no element and nothing was drawn. Callers use it to fall back
  // to the inherited drawing.
  if (!AElement) return false;
  TOwned<TgxCanvas> ACanvasWrapper = MakeOwned<TgxCanvas>(ACanvas);
  ACanvasWrapper->SaveClipRegion();
  // Declared after the wrapper, so the clip region is restored while the wrapper still exists,
  // also when the drawing throws.
  auto Restore = Finally([&] { ACanvasWrapper->RestoreClipRegion(); });
  ACanvasWrapper->IntersectClipRect(R);
  TRect ADrawRect = R;
  if (AExpandByContentOffsets) {
    TRect AOffsets;
    GetSkinElementOffsets(AElement, AOffsets);
    // The element is drawn larger than R while the clip stays at R, so its edges are cut off. With
    // R (10, 10, 110, 30) and offsets (4, 2, 4, 2) it is drawn into (6, 8, 114, 32), and only the
    // part inside R appears.
    ADrawRect = TRect(R.Left - AOffsets.Left, R.Top - AOffsets.Top, R.Right + AOffsets.Right,
                      R.Bottom + AOffsets.Bottom);
  }
  AElement->Draw(ACanvas->Handle(), ADrawRect, AImageIndex, AState);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Shared by both painters

TkxNavBarSkinBasedPainterHelper* kxNavBarSkinHelper(TkxNavBarPainter* APainter) {
  // The two painters have no common skin-based type here, so each is tried in turn. Any other
  // painter, or null, gives null.
  if (auto* APane = dynamic_cast<TkxNavBarSkinBasedNavPanePainter*>(APainter)) return APane->SkinHelper();
  if (auto* ABar = dynamic_cast<TkxNavBarSkinBasedExplorerBarPainter*>(APainter)) return ABar->SkinHelper();
  return nullptr;
}

namespace {

TkxNavBarSkinBasedPainterHelper* MakeSkinHelper(TClass AClass, const String& AName,
                                                std::function<void(TObject*)> AOnChanged) {
  // The class comes from the painter, so a descendant can supply its own helper type. The callback
  // is set after the helper is made, so making it notifies nobody. The caller owns the result.
  TkxNavBarSkinBasedPainterHelper* AHelper = NewOf<TkxNavBarSkinBasedPainterHelper>(AClass, AName);
  AHelper->SetOnChanged(std::move(AOnChanged));
  return AHelper;
}

void FreeSkinHelper(TkxNavBarSkinBasedPainterHelper*& AHelper) {
  if (!AHelper) return;
  // The callback captures the painter, which is being destroyed at this point. It is cut first so
  // that nothing in the helper's own clean-up can call back into it.
  AHelper->SetOnChanged(nullptr);
  FreeAndNil(AHelper);
}

void RefillStyles(TkxCustomNavBar* ANavBar) {
  // The styles are filled before the view is recreated, so that the new view is built from the
  // colours and fonts of the new scheme.
  ANavBar->OptionsStyle()->DefaultStyles()->AssignDefaultValues(false);
  ANavBar->InvalidateAll(doRecreate);
}

TgxCustomLookAndFeelPainter* NativeLookAndFeelPainter() {
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  // The result is null when there is no painters manager, so callers have to allow for that.
  return AManager ? AManager->GetPainter(lfsNative) : nullptr;
}

TRect Grown(const TRect& R, const TRect& AOffsets) {
  return TRect(R.Left - AOffsets.Left, R.Top - AOffsets.Top, R.Right + AOffsets.Right,
               R.Bottom + AOffsets.Bottom);
}

// The drop mark as high as the element under the link above (its bottom the link's bottom), or over the
// top of the link below.
TRect DropTargetRect(Integer AHeight, TkxNavBarCustomItemViewInfo* AItemAbove,
                     TkxNavBarCustomItemViewInfo* AItemBelow) {
  // The link above wins when both are given. With a height of 6, a link above at (0, 20, 100, 40)
  // gives (0, 34, 100, 40), and a lone link below at (0, 40, 100, 60) gives (0, 40, 100, 46). With
  // neither, the rectangle is empty.
  if (AItemAbove) {
    const TRect& R = AItemAbove->Rect();
    return TRect(R.Left, R.Bottom - AHeight, R.Right, R.Bottom);
  }
  if (!AItemBelow) return TRect();
  const TRect& R = AItemBelow->Rect();
  return TRect(R.Left, R.Top, R.Right, R.Top + AHeight);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The skin-based navigation pane

void TkxNavBarSkinBasedNavPanePainter::Create(TkxCustomNavBar* ANavBar) {
  // The helper is made before the inherited set-up because methods such as GetColorSchemeName and
  // IsSkinAvailable use it without a null check.
  FSkinBasedPainterHelper = CreateSkinHelper();
  Inherited::Create(ANavBar);
}

void TkxNavBarSkinBasedNavPanePainter::Destroy() {
  // The reverse of Create: the helper outlives the inherited clean-up, which may still ask the
  // painter for something that needs it.
  Inherited::Destroy();
  FreeSkinHelper(FSkinBasedPainterHelper);
}

TkxNavBarSkinBasedPainterHelper* TkxNavBarSkinBasedNavPanePainter::CreateSkinHelper() {
  return MakeSkinHelper(GetSkinPainterHelperClass(), GetDefaultColorSchemeName(),
                        [this](TObject* Sender) { ColorSchemeChanged(Sender); });
}

void TkxNavBarSkinBasedNavPanePainter::ColorSchemeChanged(TObject*) {
  RefillStyles(NavBar());
}

bool TkxNavBarSkinBasedNavPanePainter::GetColorSchemeHelper(IkxNavBarColorSchemes*& AHelper) {
  // The caller gets an interface to the painter's own helper and must not free it. It is valid
  // only as long as the painter lives.
  AHelper = FSkinBasedPainterHelper;
  return AHelper != nullptr;
}

String TkxNavBarSkinBasedNavPanePainter::GetColorSchemeName() {
  return FSkinBasedPainterHelper->GetSkinName();
}

bool TkxNavBarSkinBasedNavPanePainter::IsSkinAvailable() {
  return FSkinBasedPainterHelper->IsSkinAvailable();
}

void TkxNavBarSkinBasedNavPanePainter::SetColorSchemeName(const String& AValue) {
  // The helper calls ColorSchemeChanged if the name really differs, so nothing has to be refreshed
  // here.
  FSkinBasedPainterHelper->SetSkinName(AValue);
}

Integer TkxNavBarSkinBasedNavPanePainter::GetSplitterType() {
  // DoDrawSplitter passes this number as the image index: image 0 is for a collapsed pane, image 1
  // for an open one.
  return PaneViewInfo()->IsCollapsed() ? 0 : 1;
}

TgxCustomLookAndFeelPainter* TkxNavBarSkinBasedNavPanePainter::GetLookAndFeelPainter() {
  return NativeLookAndFeelPainter();
}

TkxSkinElementState TkxNavBarSkinBasedNavPanePainter::GetNavPaneElementState(TkxNavBarNavPanePart APart,
                                                                             Integer AMinor) {
  // The part state is used directly as an index into AElementMap, which ends at oisDroppedDown. A
  // new part state needs an entry there, in the order of the enumeration.
  return AElementMap[GetNavPanePartState(APart, AMinor)];
}

TRect TkxNavBarSkinBasedNavPanePainter::GetGroupCaptionButtonDrawOffsets() {
  TRect AResult;
  if (FSkinBasedPainterHelper->NavPaneDoesGroupCaptionButtonRequireOffset()) {
    auto* V = dynamic_cast<TkxNavBarSkinBasedNavPaneViewInfo*>(ViewInfo());
    // Only the top edge moves, so the button reaches up over the one before it. With an overlap of
    // 1, a caption at (0, 20, 100, 40) is drawn into (0, 19, 100, 40). The value 1 also serves
    // when the view info is of another class.
    AResult.Top = V ? V->GetGroupOverlapValue() : 1;
  }
  return AResult;
}

void TkxNavBarSkinBasedNavPanePainter::DrawHeaderBackground() {
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavPaneHeader(), Canvas(), PaneViewInfo()->HeaderRect()))
    Inherited::DrawHeaderBackground();
}

void TkxNavBarSkinBasedNavPanePainter::DrawHeaderSign() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  TkxSkinElement* E = FSkinBasedPainterHelper->NavePaneHeaderSign(V->GetHeaderSignDirection() == dirLeft);
  // The header sign is a single part, so -1 is passed as the minor number. The overflow panel
  // items pass their index there instead.
  if (!DrawSkinElement(E, Canvas(), V->HeaderSignRect(), 0, GetNavPaneElementState(nppHeaderSign, -1)))
    Inherited::DrawHeaderSign();
}

void TkxNavBarSkinBasedNavPanePainter::DrawGroupCaptionButton(TkxNavBarGroupViewInfo* AInfo) {
  const TkxNavBarObjectStates AState = AInfo->GetState();
  // The active state picks the element, while pressed, hot and disabled pick the state it is drawn
  // in. An active caption under the mouse is thus the active element in esHot.
  TkxSkinElement* E = FSkinBasedPainterHelper->NavPaneGroupButtonCaption(AState.Contains(sActive));
  if (!DrawSkinElement(E, Canvas(), Grown(AInfo->CaptionRect(), GetGroupCaptionButtonDrawOffsets()), 0,
                       NavBarObjectStateToSkinState(AState)))
    Inherited::DrawGroupCaptionButton(AInfo);
}

void TkxNavBarSkinBasedNavPanePainter::DrawItemSelection(TkxNavBarLinkViewInfo* AInfo) {
  const TkxNavBarObjectStates AState = AInfo->GetState();
  TkxSkinElement* E =
      FSkinBasedPainterHelper->NavPaneItem(AState.Contains(sPressed) || AState.Contains(sSelected));
  if (!DrawSkinElement(E, Canvas(), AInfo->SelectionRect(), 0, NavBarObjectStateToSkinState(AState)))
    Inherited::DrawItemSelection(AInfo);
}

void TkxNavBarSkinBasedNavPanePainter::DrawChildGroupSelection(TkxNavBarChildGroupViewInfo* AInfo) {
  const TkxNavBarObjectStates AState = AInfo->GetState();
  TkxSkinElement* E =
      FSkinBasedPainterHelper->NavPaneItem(AState.Contains(sPressed) || AState.Contains(sSelected));
  if (!DrawSkinElement(E, Canvas(), AInfo->SelectionRect(), 0, NavBarObjectStateToSkinState(AState)))
    Inherited::DrawChildGroupSelection(AInfo);
}

void TkxNavBarSkinBasedNavPanePainter::DrawCollapseElementBackground(const TRect& R,
                                                                     TkxNavPanePartState AState) {
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavPaneItemPanel(), Canvas(), R, 0, AElementMap[AState]))
    Inherited::DrawCollapseElementBackground(R, AState);
}

void TkxNavBarSkinBasedNavPanePainter::DrawOverflowPanelBackground() {
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavPaneOverflowPanel(), Canvas(),
                       PaneViewInfo()->OverflowPanelViewInfo()->Rect()))
    Inherited::DrawOverflowPanelBackground();
}

void TkxNavBarSkinBasedNavPanePainter::DrawOverflowPanelSign() {
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavPaneOverflowPanelSign(), Canvas(),
                       PaneViewInfo()->OverflowPanelViewInfo()->SignRect(), 0,
                       GetNavPaneElementState(nppOverflowPanelSign, -1)))
    Inherited::DrawOverflowPanelSign();
}

void TkxNavBarSkinBasedNavPanePainter::DrawOverflowPanelItems() {
  TkxSkinElement* E = FSkinBasedPainterHelper->NavPaneOverflowPanelItem();
  // Tested once before the loop, so the items are drawn either all from the skin or all by the
  // inherited code.
  if (!E) {
    Inherited::DrawOverflowPanelItems();
    return;
  }
  TkxNavBarOverflowPanelViewInfo* O = PaneViewInfo()->OverflowPanelViewInfo();
  for (Integer I = 0; I < O->VisibleItemCount(); ++I) {
    const TkxNavBarOverflowPanelViewInfoItem& AItem = O->Items(I);
    TkxSkinElementState AState = GetNavPaneElementState(nppOverflowPanelItem, I);
    // Being the active group is shown by the image index below, so the checked states are folded
    // into the unchecked ones. An active group under the mouse that comes as esHotCheck is drawn
    // with image 1 in esHot.
    if (AState == esChecked) AState = esNormal;
    if (AState == esHotCheck) AState = esHot;
    DrawSkinElement(E, Canvas(), AItem.SelectionRect, AItem.Group == NavBar()->ActiveGroup() ? 1 : 0, AState);
    DrawOverflowPanelItemImage(AItem);
  }
}

void TkxNavBarSkinBasedNavPanePainter::DrawPopupControl(TCanvas* ACanvas,
                                                        TkxNavBarPopupControlViewInfo* AViewInfo) {
  TkxSkinElement* E = FSkinBasedPainterHelper->NavPanePopupControl();
  if (!E) {
    Inherited::DrawPopupControl(ACanvas, AViewInfo);
    return;
  }
  TOwned<TgxCanvas> AGxCanvas = MakeOwned<TgxCanvas>(ACanvas);
  AGxCanvas->SaveClipRegion();
  auto Restore = Finally([&] { AGxCanvas->RestoreClipRegion(); });
  // The client area is taken out of the clip, so the element paints only the frame around it and
  // leaves the content alone. The clip is put back on return, as the canvas belongs to the caller.
  AGxCanvas->ExcludeClipRect(AViewInfo->ClientRect());
  E->Draw(ACanvas->Handle(), AViewInfo->Rect(), 0, esNormal);
}

void TkxNavBarSkinBasedNavPanePainter::DoDrawSplitter() {
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavPaneSplitter(), Canvas(), PaneViewInfo()->SplitterRect(),
                       GetSplitterType()))
    Inherited::DoDrawSplitter();
}

void TkxNavBarSkinBasedNavPanePainter::DrawTopScrollButton() {
  TkxNavBarViewInfo* V = ViewInfo();
  const TRect R = V->TopScrollButtonRect();
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavPaneScrollButtons(0), Canvas(), R, 0,
                       NavBarObjectStateToSkinState(V->TopScrollButtonState()))) {
    Inherited::DrawTopScrollButton();
    return;
  }
  // Kept from the links drawn after it, as the pane's own button is.
  ExcludeClipRect(Canvas()->Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

void TkxNavBarSkinBasedNavPanePainter::DrawBottomScrollButton() {
  TkxNavBarViewInfo* V = ViewInfo();
  const TRect R = V->BottomScrollButtonRect();
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavPaneScrollButtons(1), Canvas(), R, 0,
                       NavBarObjectStateToSkinState(V->BottomScrollButtonState()))) {
    Inherited::DrawBottomScrollButton();
    return;
  }
  // Done after the button is drawn, since the exclusion would otherwise cut out the button itself.
  // It stays in force for later drawing on this canvas.
  ExcludeClipRect(Canvas()->Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

void TkxNavBarSkinBasedNavPanePainter::DrawSeparator(TkxNavBarLinkViewInfo* AInfo) {
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavBarSeparator(), Canvas(), AInfo->SeparatorRect()))
    Inherited::DrawSeparator(AInfo);
}

void TkxNavBarSkinBasedNavPanePainter::DoDrawDropTargetLinkSelection(
    TkxNavBarGroupViewInfo* AGroupInfo, TkxNavBarCustomItemViewInfo* AItemAbove,
    TkxNavBarCustomItemViewInfo* AItemBelow) {
  auto* V = dynamic_cast<TkxNavBarSkinBasedNavPaneViewInfo*>(ViewInfo());
  // Without a skin-based view info the height is 0, which makes the mark an empty rectangle.
  const Integer AHeight = V ? V->GetDragDropItemTargetHeight() : 0;
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavBarDragDropItemTarget(), Canvas(),
                       DropTargetRect(AHeight, AItemAbove, AItemBelow)))
    Inherited::DoDrawDropTargetLinkSelection(AGroupInfo, AItemAbove, AItemBelow);
}

void TkxNavBarSkinBasedNavPanePainter::DrawPopupMenuItem(TCanvas* ACanvas, const TRect& R,
                                                         const TkxNavBarObjectStates& AState,
                                                         const String& ACaption, Integer AImageIndex,
                                                         TCustomImageList* AImages) {
  TkxNavBarSkinBasedPainterHelper* H = FSkinBasedPainterHelper;
  TkxSkinElement* AMenu = H->NavPanePopupMenu();
  TkxSkinElement* ASelection = H->NavPanePopupMenuSelection();
  TkxSkinElement* ASeparator = H->NavPanePopupMenuSeparator();
  TkxSkinElement* AStrip = H->NavPanePopupMenuSideStrip();
  // An item needs all four elements. If one is missing, the whole item is left to the inherited
  // code, so that skinned and plain parts are not mixed in one menu.
  if (!AMenu || !ASelection || !ASeparator || !AStrip) {
    Inherited::DrawPopupMenuItem(ACanvas, R, AState, ACaption, AImageIndex, AImages);
    return;
  }
  TkxNavBarOverflowPanelViewInfo* O = PaneViewInfo()->OverflowPanelViewInfo();
  const Integer AIndent = O->GetPopupMenuImageIndent();
  // S is the width of the image column. A small image 16 wide with an indent of 3 gives 22; the
  // strip is then 24 wide and a separator starts at 26.
  const Integer S = PaneViewInfo()->GetSmallImageWidth() + 2 * AIndent;
  const Integer W = R.Width(), H2 = R.Height();
  // An empty item leaves before a bitmap of no size is asked for.
  if (W <= 0 || H2 <= 0) return;
  TOwned<TgxBitmap32> ABitmap(New<TgxBitmap32>(W, H2));
  TCanvas* C = ABitmap->Canvas();
  // The bitmap's canvas has its own font, so the caller's must be copied or the text would come
  // out in a different one.
  C->Font()->Assign(ACanvas->Font());
  const TRect AItem(0, 0, W, H2);
  TkxSkinBorders* B = AMenu->Borders();
  DrawSkinElement(
      AMenu, C,
      Grown(AItem, TRect(B->Left()->Thin(), B->Top()->Thin(), B->Right()->Thin(), B->Bottom()->Thin())));
  DrawSkinElement(AStrip, C, TRect(0, 0, S + 2, H2));
  if (ACaption == cLineCaption) {
    // The line is one pixel high in the middle of the item: a height of 21 gives rows 10 to 11. It
    // starts to the right of the strip.
    DrawSkinElement(ASeparator, C, TRect(S + 4, H2 / 2, W, H2 / 2 + 1));
  } else {
    // Selected lights up the whole item, active only the image column. Both may hold at once, and
    // the column is then drawn a second time on top.
    if (AState.Contains(sSelected)) DrawSkinElement(ASelection, C, AItem);
    if (AState.Contains(sActive)) DrawSkinElement(ASelection, C, TRect(0, 0, S, H2));
    // An index outside the list, such as -1, draws no image, and the text keeps its place.
    if (AImages && AImageIndex >= 0 && AImageIndex < AImages->Count())
      AImages->Draw(C, AIndent, AIndent, AImageIndex, !AState.Contains(sDisabled));
    TRect AText(S + O->GetPopupMenuTextIndent(), 0, W, H2);
    String AString = ACaption;
    // A clear brush keeps the text from painting a background box over the skin already drawn
    // beneath it.
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(AState.Contains(sDisabled) ? clGrayText : clMenuText);
    C->TextRect(AText, AString, {tfVerticalCenter, tfSingleLine});
  }
  // The item was composed at the origin of the bitmap and is copied to R in one step, so the
  // layers are not seen being painted one by one.
  BitBlt(ACanvas->Handle(), R.Left, R.Top, W, H2, C->Handle(), 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------------------------------------------
// The skin-based explorer bar

void TkxNavBarSkinBasedExplorerBarPainter::Create(TkxCustomNavBar* ANavBar) {
  // As in the navigation pane, the helper has to exist before the inherited set-up runs and is
  // freed after the inherited clean-up.
  FSkinBasedPainterHelper = CreateSkinHelper();
  Inherited::Create(ANavBar);
}

void TkxNavBarSkinBasedExplorerBarPainter::Destroy() {
  Inherited::Destroy();
  FreeSkinHelper(FSkinBasedPainterHelper);
}

TkxNavBarSkinBasedPainterHelper* TkxNavBarSkinBasedExplorerBarPainter::CreateSkinHelper() {
  return MakeSkinHelper(GetSkinPainterHelperClass(), GetDefaultColorSchemeName(),
                        [this](TObject* Sender) { ColorSchemeChanged(Sender); });
}

void TkxNavBarSkinBasedExplorerBarPainter::ColorSchemeChanged(TObject*) {
  // Called by the helper once the new name is in place, so the refilled styles belong to the new
  // scheme.
  RefillStyles(NavBar());
}

String TkxNavBarSkinBasedExplorerBarPainter::GetColorSchemeName() {
  return FSkinBasedPainterHelper->GetSkinName();
}

bool TkxNavBarSkinBasedExplorerBarPainter::GetColorSchemeHelper(IkxNavBarColorSchemes*& AHelper) {
  AHelper = FSkinBasedPainterHelper;
  return AHelper != nullptr;
}

bool TkxNavBarSkinBasedExplorerBarPainter::IsSkinAvailable() {
  return FSkinBasedPainterHelper->IsSkinAvailable();
}

void TkxNavBarSkinBasedExplorerBarPainter::SetColorSchemeName(const String& AValue) {
  FSkinBasedPainterHelper->SetSkinName(AValue);
}

TgxCustomLookAndFeelPainter* TkxNavBarSkinBasedExplorerBarPainter::GetLookAndFeelPainter() {
  return NativeLookAndFeelPainter();
}

void TkxNavBarSkinBasedExplorerBarPainter::DrawGroupBorder(TkxNavBarGroupViewInfo* AInfo) {
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavBarGroupClient(), Canvas(), AInfo->ItemsRect()))
    Inherited::DrawGroupBorder(AInfo);
}

void TkxNavBarSkinBasedExplorerBarPainter::DrawGroupCaptionButton(TkxNavBarGroupViewInfo* AInfo) {
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavBarGroupButtonCaption(), Canvas(), AInfo->CaptionRect(), 0,
                       NavBarObjectStateToSkinState(AInfo->GetState()),
                       IsGroupCaptionButtonCompositeDraw(AInfo)))
    Inherited::DrawGroupCaptionButton(AInfo);
}

void TkxNavBarSkinBasedExplorerBarPainter::DrawGroupCaptionSign(TkxNavBarGroupViewInfo* AInfo) {
  const TkxNavBarObjectStates AState = AInfo->GetState();
  TkxSkinElement* E = FSkinBasedPainterHelper->NavBarGroupSigns(AState.Contains(sExpanded));
  // The missing element is tested apart from ShowExpandButton. A group that hides its button then
  // gets no sign at all, and the inherited code is not called for it.
  if (!E) {
    Inherited::DrawGroupCaptionSign(AInfo);
    return;
  }
  if (AInfo->Group()->ShowExpandButton())
    DrawSkinElement(E, Canvas(), AInfo->CaptionSignRect(), 0, NavBarObjectStateToSkinState(AState));
}

void TkxNavBarSkinBasedExplorerBarPainter::DrawGroupControlSplitter(
    TkxNavBarExplorerBarGroupViewInfo* AInfo) {
  // This splitter borrows the navigation pane's element. It is enlarged by its offsets, so only
  // what falls inside the splitter rectangle is seen.
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavPaneSplitter(), Canvas(), AInfo->SplitterRect(), 0,
                       esNormal, true))
    Inherited::DrawGroupControlSplitter(AInfo);
}

void TkxNavBarSkinBasedExplorerBarPainter::DrawSeparator(TkxNavBarLinkViewInfo* AInfo) {
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavBarSeparator(), Canvas(), AInfo->SeparatorRect()))
    Inherited::DrawSeparator(AInfo);
}

void TkxNavBarSkinBasedExplorerBarPainter::DoDrawDropTargetLinkSelection(
    TkxNavBarGroupViewInfo* AGroupInfo, TkxNavBarCustomItemViewInfo* AItemAbove,
    TkxNavBarCustomItemViewInfo* AItemBelow) {
  // The mark's height comes from the explorer bar's own view info class, so this cast differs from
  // the one in the navigation pane although the rest works alike.
  auto* V = dynamic_cast<TkxNavBarSkinBasedExplorerBarViewInfo*>(ViewInfo());
  const Integer AHeight = V ? V->GetDragDropItemTargetHeight() : 0;
  if (!DrawSkinElement(FSkinBasedPainterHelper->NavBarDragDropItemTarget(), Canvas(),
                       DropTargetRect(AHeight, AItemAbove, AItemBelow)))
    Inherited::DoDrawDropTargetLinkSelection(AGroupInfo, AItemAbove, AItemBelow);
}
