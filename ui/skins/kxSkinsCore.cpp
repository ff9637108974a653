#include "ui/skins/kxSkinsCore.h"

#include "platform/runtime/Resources.h"
#include "ui/foundation/kxGDIPlusClasses.h"

TkxSkinImageSet kxSkinsUseImageSet = imsDefault;

namespace {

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
