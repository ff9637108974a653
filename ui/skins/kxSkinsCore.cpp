/*
 * Keeps the skin model's process-wide state and implements the details object of a skin. The first
 * call to kxSkinsCoreInitialize that finds a units loader hands it a pair of routines; one creates
 * the empty element and the list of property classes, the other takes them down again. The
 * look-ups for the empty element and the property classes trigger that initialization themselves,
 * while Register and Unregister do nothing without the list. In the details object, text setters
 * and icon events all lead to Changed, which stays silent while an update bracket is open.
 */
#include "ui/skins/kxSkinsCore.h"

#include <algorithm>

#include "platform/runtime/Collections.h"
#include "platform/runtime/Resources.h"
#include "ui/foundation/kxGDIPlusClasses.h"

TkxSkinImageSet kxSkinsUseImageSet = imsDefault;

// Indexed by TkxSkinElementState, so the order must follow the enum. The names also form property
// names such as "AlternateImage1Normal", so changing one changes which property is looked up.
const char16_t* const kxSkinElementStateNames[kxSkinElementStateCount] = {
    u"Normal",      u"Hot",     u"Pressed",  u"Disabled",       u"Active",      u"Focused",
    u"DroppedDown", u"Checked", u"HotCheck", u"ActiveDisabled", u"CheckPressed"};

const char16_t* const kxSkinElementTextColorPropertyNames[gxbsDisabled + 1] = {
    nullptr, u"TextColor", u"TextColorHot", u"TextColorPressed", u"TextColorDisabled"};

// Indexed by TkxSkinGradientMode; the entries must keep that enum's order.
const LinearGradientMode kxSkinsGradientModeMap[4] = {
    LinearGradientModeHorizontal, LinearGradientModeVertical, LinearGradientModeForwardDiagonal,
    LinearGradientModeBackwardDiagonal};

namespace {

// The unit's state: the registered property classes and the element drawn for a missing one.
std::vector<TClass>* GRegisteredPropertyTypes = nullptr;
TkxSkinElement* GSkinEmptyElement = nullptr;
bool GSkinsCoreInitialized = false;

void RegisterAssistants() {
  GSkinEmptyElement = New<TkxSkinEmptyElement>(nullptr, String());
  // The list must exist before the loop below, because TkxSkinProperty::Register returns without
  // doing anything while it is null.
  GRegisteredPropertyTypes = new std::vector<TClass>();
  RegisterClasses(
      {TkxSkinControlGroup::StaticClass(), TkxSkinElement::StaticClass(), TkxSkinImage::StaticClass()});
  for (TClass AClass : {TkxSkinAlternateImageAttributes::StaticClass(), TkxSkinBooleanProperty::StaticClass(),
                        TkxSkinColor::StaticClass(), TkxSkinIntegerProperty::StaticClass(),
                        TkxSkinRectProperty::StaticClass(), TkxSkinSizeProperty::StaticClass(),
                        TkxSkinStringProperty::StaticClass(), TkxSkinWideStringProperty::StaticClass()})
    TkxSkinProperty::Register(AClass);
  if (CheckGdiPlus()) CheckPngCodec();
}

void UnregisterAssistants() {
  UnRegisterClasses(
      {TkxSkinControlGroup::StaticClass(), TkxSkinElement::StaticClass(), TkxSkinImage::StaticClass()});
  if (GRegisteredPropertyTypes) {
    // Iterates over a copy, since each Unregister erases its class from the registered list and
    // would invalidate the iterators of a loop over it.
    const std::vector<TClass> AClasses = *GRegisteredPropertyTypes;
    for (TClass AClass : AClasses)
      TkxSkinProperty::Unregister(AClass);
  }
  delete GRegisteredPropertyTypes;
  GRegisteredPropertyTypes = nullptr;
  FreeAndNil(GSkinEmptyElement);
}

const char16_t* const kDefaultSkinIconNames[2] = {u"DEFAULTSKINICONSMALL", u"DEFAULTSKINICONLARGE"};
const char16_t* const kDefaultSkinIconType = u"KXSKINS";

} // namespace

void TkxSkinDetails::Create() {
  for (TkxSmartImage*& AIcon : FIcons) {
    AIcon = New<TkxSmartImage>();
    AIcon->SetOnChange([this](TObject* Sender) { DoIconsChanged(Sender); });
  }
}

void TkxSkinDetails::Destroy() {
  for (TkxSmartImage*& AIcon : FIcons) {
    if (AIcon) {
      // The handler captures this object, so it is detached before the icon is released.
      AIcon->SetOnChange(nullptr);
      AIcon->Free();
      AIcon = nullptr;
    }
  }
  Inherited::Destroy();
}

void TkxSkinDetails::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TkxSkinDetails*>(Source);
  if (!ASource || ASource == this) return;
  // Assigning an icon can fire its change handler; the bracket holds those calls back, so
  // listeners hear once, from EndUpdate.
  BeginUpdate();
  FDisplayName = ASource->FDisplayName;
  FGroupName = ASource->FGroupName;
  FName = ASource->FName;
  FNotes = ASource->FNotes;
  for (Integer I = 0; I < 2; I++)
    FIcons[I]->Assign(ASource->FIcons[I]);
  EndUpdate();
}

void TkxSkinDetails::BeginUpdate() {
  FUpdateCount++;
}

// Closes one level and notifies only at zero: after two BeginUpdate calls the first EndUpdate goes
// from 2 to 1 and stays silent, the second reaches 0 and fires. It fires even if nothing was
// changed inside the bracket.
void TkxSkinDetails::EndUpdate() {
  if (FUpdateCount > 0) FUpdateCount--;
  Changed();
}

void TkxSkinDetails::Changed() {
  if (FUpdateCount == 0 && FOnChange) FOnChange(this);
}

void TkxSkinDetails::Clear() {
  BeginUpdate();
  FDisplayName.clear();
  FGroupName.clear();
  FName.clear();
  FNotes.clear();
  for (TkxSmartImage* AIcon : FIcons)
    AIcon->Clear();
  EndUpdate();
}

void TkxSkinDetails::ResetIcon(TkxSkinIconSize ASize) {
  FIcons[ASize]->LoadFromResource(HInstance, kDefaultSkinIconNames[ASize], kDefaultSkinIconType);
}

void TkxSkinDetails::SetText(String& AField, const String& AValue) {
  if (AField == AValue) return;
  AField = AValue;
  Changed();
}

void TkxSkinDetails::SetDisplayName(const String& AValue) {
  SetText(FDisplayName, AValue);
}
void TkxSkinDetails::SetGroupName(const String& AValue) {
  SetText(FGroupName, AValue);
}
void TkxSkinDetails::SetName(const String& AValue) {
  SetText(FName, AValue);
}
void TkxSkinDetails::SetNotes(const String& AValue) {
  SetText(FNotes, AValue);
}

void TkxSkinDetails::DoIconsChanged(TObject* /*Sender*/) {
  Changed();
}

// ---------------------------------------------------------------------------------------------------
// Unit state

void kxSkinsCoreInitialize() {
  if (GSkinsCoreInitialized) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  if (!ALoader) return;
  // Set only once a loader is found, so a call made too early can be repeated later, and set
  // before AddUnit, so a nested call returns at once.
  GSkinsCoreInitialized = true;
  ALoader->AddUnit(RegisterAssistants, UnregisterAssistants);
}

// Null until RegisterAssistants has run and again after UnregisterAssistants;
// kxSkinCheckSkinElement passes that null on.
TkxSkinElement* kxSkinEmptyElement() {
  kxSkinsCoreInitialize();
  return GSkinEmptyElement;
}

TkxSkinElement* kxSkinCheckSkinElement(TkxSkinElement* AElement) {
  return AElement ? AElement : kxSkinEmptyElement();
}

// Returns a reference to the live list, so registering or unregistering a class while looping over
// it invalidates the iterators. The static empty vector gives a valid reference when there is no
// list.
const std::vector<TClass>& RegisteredPropertyTypes() {
  static const std::vector<TClass> AEmpty;
  kxSkinsCoreInitialize();
  return GRegisteredPropertyTypes ? *GRegisteredPropertyTypes : AEmpty;
}

// A class registered twice appears once in the list, though RegisterClass is called each time.
void TkxSkinProperty::Register(TClass AClass) {
  if (!GRegisteredPropertyTypes) return;
  if (std::find(GRegisteredPropertyTypes->begin(), GRegisteredPropertyTypes->end(), AClass) ==
      GRegisteredPropertyTypes->end())
    GRegisteredPropertyTypes->push_back(AClass);
  RegisterClass(AClass);
}

void TkxSkinProperty::Unregister(TClass AClass) {
  if (!GRegisteredPropertyTypes) return;
  auto It = std::find(GRegisteredPropertyTypes->begin(), GRegisteredPropertyTypes->end(), AClass);
  if (It != GRegisteredPropertyTypes->end()) GRegisteredPropertyTypes->erase(It);
  UnRegisterClass(AClass);
}
