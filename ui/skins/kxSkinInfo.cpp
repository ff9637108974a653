/*
 * Binds the groups, elements and properties of a skin to fields by name, and binds them again when
 * the skin is replaced or reports a change. Both routes end in InitializeSkinInfo, which fetches
 * the groups first because an element look-up needs its group. A missing group is added to the
 * skin as a blank, a missing element only on request, and what these look-ups return loses its
 * sosUnused mark. Without a skin or owner object the look-ups answer null and the value getters
 * fall back to a default. The scroll bar infos are freed before each rebinding to a changed skin.
 */
#include "ui/skins/kxSkinInfo.h"

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsStrs.h"

// ---------------------------------------------------------------------------------------------------
// TkxSkinScrollInfo

void TkxSkinScrollInfo::Create(TkxSkinElement* AElement, Integer AImageIndex, TgxScrollBarPart /*APart*/) {
  FElement = AElement;
  FImageIndex = AImageIndex;
}

bool TkxSkinScrollInfo::Draw(HDC DC, const TRect& R, Integer AImageIndex, TkxSkinElementState AState) {
  // False means that no element is bound and nothing was drawn.
  if (!FElement) return false;
  FElement->Draw(DC, R, AImageIndex, AState);
  return true;
}

bool TkxSkinScrollInfo::Draw(HDC DC, const TRect& R, TkxSkinElementState AState) {
  return Draw(DC, R, FImageIndex, AState);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinElementHelper

namespace {

// The element's minimum width over its minimum height; 1 without an element or
// with no height.
float CalculateScaleFactor(TkxSkinElement* AElement) {
  const TSize AMinSize = AElement ? AElement->MinSize()->Size() : TSize(0, 0);
  if (AMinSize.cy <= 0) return 1.0f;
  return static_cast<float>(AMinSize.cx) / static_cast<float>(AMinSize.cy);
}

} // namespace

// ASize is the height, and the width follows the element's proportions: a minimum size of 30 x 20
// and ASize 24 give 36 x 24. An image that is not resized also needs the same parity as the
// button, or it could not be centred on whole pixels. With a 31 x 21 image, 31 + 36 and 21 + 24
// are both odd, so the result shrinks to 35 x 23, leaving margins of 2 and 1 pixels on opposite
// sides.
TSize TkxSkinElementHelper::CalculateCaptionButtonSize(Integer ASize, TkxSkinElement* AElement) {
  TSize AResult(static_cast<Integer>(Round(CalculateScaleFactor(AElement) * static_cast<float>(ASize))),
                ASize);
  if (AElement && AElement->Image()->Stretch() == smNoResize) {
    const TSize AImageSize = AElement->Size();
    if ((AImageSize.cx + AResult.cx) % 2 != 0) AResult.cx--;
    if ((AImageSize.cy + AResult.cy) % 2 != 0) AResult.cy--;
  }
  return AResult;
}

bool TkxSkinElementHelper::IsAlternateImageSetUsed(TkxSkinElement* AElement, Integer AImageIndex,
                                                   TkxSkinElementState AState) {
  if (!AElement) return false; // a skin info without a skin binds no element
  TgxScreenCanvas* AScreen = gxScreenCanvas();
  // The screen canvas is needed only for the double-buffering test below, so it is made dormant on
  // the way out, after its handle has been used.
  auto ReleaseScreen = Finally([AScreen] {
    if (AScreen) AScreen->Dormant();
  });
  TkxSkinAlternateImageAttributes* AAttributes = nullptr;
  return AElement->CanUseAlternateImageSet(
      AImageIndex, AState, AScreen && kxGpIsDoubleBufferedNeeded(AScreen->Handle()), AAttributes);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinInfo: life cycle and look-ups

void TkxSkinInfo::Create(TkxSkin* ASkin) {
  SetSkin(ASkin);
}

void TkxSkinInfo::Destroy() {
  // SetSkin clears FSkin, so the pointer is kept here to free the skin afterwards. Unbinding comes
  // first because RemoveListener still needs a live skin. SetSkin itself does not free the skin it
  // lets go.
  TkxSkin* ASkin = FSkin;
  SetSkin(nullptr);
  if (ASkin) ASkin->Free();
  Inherited::Destroy();
}

void TkxSkinInfo::SetSkin(TkxSkin* AValue) {
  if (AValue == FSkin) return;
  if (FSkin) {
    FinalizeSkinInfo();
    FSkin->RemoveListener(this);
  }
  FSkin = AValue;
  if (FSkin) FSkin->AddListener(this);
  // Runs for a null skin too: the group look-ups then answer null, so the group fields no longer
  // point into the old skin.
  InitializeSkinInfo();
}

void TkxSkinInfo::SkinChanged(TkxSkin* /*Sender*/) {
  // Binding can add blank groups and elements to the skin. A change notice raised by that must not
  // start a second binding inside the first.
  if (FBinding) return;
  FinalizeSkinInfo();
  InitializeSkinInfo();
}

void TkxSkinInfo::FinalizeSkinInfo() {
  FinalizeScrollBarElements();
}

void TkxSkinInfo::FinalizeScrollBarElements() {
  for (auto& ARow : ScrollBar_Elements)
    for (TkxSkinScrollInfo*& AInfo : ARow)
      FreeAndNil(AInfo);
}

// Clears sosUnused and keeps the other states, so a blank group created with sosUnassigned and
// sosUnused leaves GetGroupByName with sosUnassigned alone and can still be told from a real one.
void TkxSkinInfo::MarkObjectUsed(TkxSkinCustomObject* AObject) {
  if (!AObject) return;
  TkxSkinObjectStates AState = AObject->State();
  AState.Exclude(sosUnused);
  AObject->SetState(AState);
}

TkxSkinControlGroup* TkxSkinInfo::GetGroupByName(const String& AName) {
  if (!FSkin) return nullptr;
  TkxSkinControlGroup* AResult = FSkin->GetGroupByName(AName);
  if (!AResult) AResult = CreateBlankGroup(AName);
  MarkObjectUsed(AResult);
  return AResult;
}

TkxSkinControlGroup* TkxSkinInfo::CreateBlankGroup(const String& AName) {
  TkxSkinControlGroup* AResult = FSkin->AddGroup(AName);
  AResult->SetState(TkxSkinObjectStates{sosUnassigned, sosUnused});
  return AResult;
}

// With ACreateIfNotExists false a missing element comes back as null, which the caller must be
// ready for; with true, null is still possible when there is no group or the group refuses to add
// the element.
TkxSkinElement* TkxSkinInfo::GetElementByName(TkxSkinControlGroup* AGroup, const String& AName,
                                              bool ACreateIfNotExists) {
  if (!AGroup) return nullptr;
  TkxSkinElement* AResult = AGroup->GetElementByName(AName);
  if (!AResult && ACreateIfNotExists) AResult = CreateBlankElement(AGroup, AName);
  MarkObjectUsed(AResult);
  return AResult;
}

// A blank element: a red cross on an opaque 32 x 32 picture, stretched over
// whatever it draws.
TkxSkinElement* TkxSkinInfo::CreateBlankElement(TkxSkinControlGroup* AGroup, const String& AName) {
  TkxSkinElement* AResult = AGroup->AddElement(AName);
  if (!AResult) return nullptr;
  AResult->Image()->SetStates(TkxSkinElementStates{esNormal});
  AResult->Image()->SetStretch(smStretch);
  AResult->SetState(TkxSkinObjectStates{sosUnassigned, sosUnused});
  TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(32, 32);
  TgxCanvas* ACanvas = ABitmap->gxCanvas();
  ACanvas->Pen()->SetColor(clRed);
  ACanvas->Pen()->SetWidth(2);
  ACanvas->MoveTo(0, 0);
  ACanvas->LineTo(ABitmap->Width(), ABitmap->Height());
  ACanvas->MoveTo(0, ABitmap->Height());
  ACanvas->LineTo(ABitmap->Width(), 0);
  // Has to follow the drawing: GDI lines do not set alpha, so the cross could otherwise come out
  // transparent.
  ABitmap->MakeOpaque();
  AResult->Image()->Texture()->SetBitmap(ABitmap.get());
  return AResult;
}

// Unlike groups and elements, a missing property is not created. Null is the normal answer for one
// the skin does not define, and the value getters turn it into their default.
TkxSkinProperty* TkxSkinInfo::GetPropertyByName(TkxSkinPersistent* AOwner, const String& AName) {
  if (!AOwner) return nullptr;
  TkxSkinProperty* AResult = AOwner->GetPropertyByName(AName);
  MarkObjectUsed(AResult);
  return AResult;
}

// A property found under the name but of another class counts as missing: the
// field stays nil and the binding goes on with the next one.
TkxSkinColor* TkxSkinInfo::GetColorByName(TkxSkinPersistent* AOwner, const String& AName) {
  return dynamic_cast<TkxSkinColor*>(GetPropertyByName(AOwner, AName));
}

TkxSkinColor* TkxSkinInfo::GetColorByName(const String& AName) {
  // Asks the skin itself instead of an owner object, and leaves the sosUnused mark of the colour
  // it finds untouched.
  return FSkin ? FSkin->GetColorByName(AName) : nullptr;
}

TColor TkxSkinInfo::GetColorValueByName(TkxSkinPersistent* AOwner, const String& AName) {
  TkxSkinColor* AColor = GetColorByName(AOwner, AName);
  return AColor ? AColor->Value() : clDefault;
}

// The opacity comes from a companion integer property whose name is AName with Alpha appended, so
// Border is paired with BorderAlpha. Without one the colour is fully opaque at 255. The value is
// cut to a byte, so it has to lie between 0 and 255; 256 would become 0.
TkxAlphaColor TkxSkinInfo::GetAlphaColorValueByName(TkxSkinPersistent* AOwner, const String& AName) {
  const Integer AAlpha = GetIntegerPropertyValue(AOwner, AName + u"Alpha", 255);
  return kxColorToAlphaColor(GetColorValueByName(AOwner, AName), static_cast<Byte>(AAlpha));
}

TkxSkinBooleanProperty* TkxSkinInfo::GetBoolPropertyByName(TkxSkinPersistent* AOwner, const String& AName) {
  return dynamic_cast<TkxSkinBooleanProperty*>(GetPropertyByName(AOwner, AName));
}

TkxSkinIntegerProperty* TkxSkinInfo::GetIntegerPropertyByName(TkxSkinPersistent* AOwner,
                                                              const String& AName) {
  return dynamic_cast<TkxSkinIntegerProperty*>(GetPropertyByName(AOwner, AName));
}

TkxSkinRectProperty* TkxSkinInfo::GetRectPropertyByName(TkxSkinPersistent* AOwner, const String& AName) {
  return dynamic_cast<TkxSkinRectProperty*>(GetPropertyByName(AOwner, AName));
}

Integer TkxSkinInfo::GetIntegerPropertyValue(TkxSkinPersistent* AOwner, const String& AName,
                                             Integer ADefaultValue) {
  TkxSkinIntegerProperty* AProperty = GetIntegerPropertyByName(AOwner, AName);
  return AProperty ? AProperty->Value() : ADefaultValue;
}

// ---------------------------------------------------------------------------------------------------
// Binding

void TkxSkinInfo::InitializeSkinInfo() {
  FBinding = true;
  // Resets the flag even when a step raises an exception; left set, it would make SkinChanged
  // ignore all later changes.
  auto AEnd = Finally([this] { FBinding = false; });
  InitializeGroups();
  InitializeAlertWindowElements();
  InitializeBarElements();
  InitializeFormElements();
  InitializeDockControlElements();
  InitializeBreadcrumbEditElements();
  InitializeButtonElements();
  InitializeFooterElements();
  InitializeCalcEditColors();
  InitializeCalendarElements();
  InitializeCheckboxElements();
  InitializeClockElements();
  InitializeEditButtonElements();
  InitializeGroupBoxElements();
  InitializeGridElements();
  InitializeGalleryElements();
  InitializeGaugeElements();
  InitializeIndicatorImages();
  InitializeNavBarElements();
  InitializeNavigatorElements();
  InitializeSchedulerElements();
  InitializeHeaderElements();
  InitializeFilterElements();
  InitializePageControlElements();
  InitializeProgressBarElements();
  InitializeRadioGroupElements();
  InitializeScrollBarElements();
  InitializeRibbonElements();
  InitializeRichEditElements();
  InitializeSizeGripElements();
  InitializeSplitterElements();
  InitializeTrackBarElements();
  InitializeToolTipElements();
  InitializeToggleSwitchElements();
  InitializeTileControlElements();
  InitializePrintingSystemElements();
  InitializeMapControlElements();
  InitializeLayoutViewElements();
  InitializeColors(); // last: it reads PageControlHeader
}

// With a skin set, a group it lacks is added to the skin itself, so binding can alter the skin.
// GroupTabs takes its name from the page control constant and GroupVGrid from the vertical grid
// one.
void TkxSkinInfo::InitializeGroups() {
  GroupBars = GetGroupByName(kxSkinGroupBars);
  GroupCommon = GetGroupByName(kxSkinGroupCommon);
  GroupDocking = GetGroupByName(kxSkinGroupDocking);
  GroupEditors = GetGroupByName(kxSkinGroupEditors);
  GroupForm = GetGroupByName(kxSkinGroupForm);
  GroupGrid = GetGroupByName(kxSkinGroupGrid);
  GroupMapControl = GetGroupByName(kxSkinGroupMapControl);
  GroupNavBar = GetGroupByName(kxSkinGroupNavBar);
  GroupNavPane = GetGroupByName(kxSkinGroupNavPane);
  GroupPrintingSystem = GetGroupByName(kxSkinGroupPrintingSystem);
  GroupRibbon = GetGroupByName(kxSkinGroupRibbon);
  GroupRichEdit = GetGroupByName(kxSkinGroupRichEdit);
  GroupScheduler = GetGroupByName(kxSkinGroupScheduler);
  GroupTabs = GetGroupByName(kxSkinGroupPageControl);
  GroupTileControl = GetGroupByName(kxSkinGroupTileControl);
  GroupVGrid = GetGroupByName(kxSkinGroupVerticalGrid);
}
