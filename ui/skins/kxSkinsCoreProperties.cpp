// The skin model's values: the image strip of an element and the property classes.
#include <algorithm>

#include "platform/runtime/SysUtils.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsCore.h"

// ---------------------------------------------------------------------------------------------------
// TkxSkinImage

void TkxSkinImage::Create(TkxSkinElement* AOwner) {
  // The margins and the texture are objects of their own that can be edited directly, so each gets
  // a handler that leads back to Changed(). Without these handlers an edit made on them, not
  // through a setter, would leave the image marked as up to date.
  FOwner = AOwner;
  FMargins = New<TgxMargin>(this);
  FMargins->SetOnChange([this](TObject*) { Changed(); });
  FTexture = New<TkxSmartImage>();
  FTexture->SetOnChange([this](TObject* Sender) { TextureChanged(Sender); });
}

// The handlers capture this image, so each is taken off before its object is freed; a notification
// sent while the object goes away then has nothing to call. The null tests cope with a field that
// was not set.
void TkxSkinImage::Destroy() {
  if (FTexture) FTexture->SetOnChange(nullptr);
  FreeAndNil(FTexture);
  if (FMargins) FMargins->SetOnChange(nullptr);
  FreeAndNil(FMargins);
  Inherited::Destroy();
}

TPersistent* TkxSkinImage::GetOwner() const {
  return FOwner;
}

// The setters, the margins and the texture all report here. The flag is set before the handler
// runs, so a listener that looks at the image already finds it dirty.
void TkxSkinImage::Changed() {
  FIsDirty = true;
  if (FOnChange) FOnChange(this);
}

void TkxSkinImage::TextureChanged(TObject* /*Sender*/) {
  Changed();
}

namespace {

// Runs a change of the texture with its own notifications held back, then reports one change.
template <class F> void ChangeTexture(TkxSkinImage* AImage, TkxSmartImage* ATexture, F AChange) {
  // The texture's handler is kept in a local copy and taken off, because an operation on the
  // texture may notify several times, for example while the old picture goes and the new one
  // comes.
  TNotifyEvent AHandler = ATexture->OnChange();
  ATexture->SetOnChange(nullptr);
  {
    // The guard puts the handler back when this inner block is left, also when AChange throws, as
    // a failing load may. Otherwise later edits of the texture would go unnoticed.
    auto Restore = Finally([&] { ATexture->SetOnChange(AHandler); });
    AChange();
  }
  // Reported only after the inner block has ended and the handler is back, so a listener that
  // edits the texture in response is heard as well.
  AImage->Changed();
}

} // namespace

void TkxSkinImage::Assign(TPersistent* Source) {
  // A source that is null, of another class or this image itself is ignored without an error. The
  // values below go through the setters, so those that already agree raise no notification.
  auto* ASource = dynamic_cast<TkxSkinImage*>(Source);
  if (!ASource || ASource == this) return;
  if (ASource->Empty())
    Clear();
  else {
    // SourceName() is asked instead of the field: for a source that has a picture but no stored
    // name it builds one from the owner's path and the image's name. The copy thus still records
    // where its picture came from.
    const String ASourceName = ASource->SourceName();
    ChangeTexture(this, FTexture, [&] {
      FTexture->Assign(ASource->FTexture);
      FSourceName = ASourceName;
    });
  }
  SetGradientBeginColor(ASource->FGradientBeginColor);
  SetGradientEndColor(ASource->FGradientEndColor);
  SetGradient(ASource->FGradient);
  SetImageCount(ASource->FImageCount);
  SetImageLayout(ASource->FImageLayout);
  SetMargins(ASource->FMargins);
  SetStretch(ASource->FStretch);
  SetStates(ASource->FStates);
}

bool TkxSkinImage::Compare(TkxSkinImage* AImage) {
  // A null image is never equal. In the test below && stops at the first difference, so the
  // pictures themselves are compared only when everything tested before them agrees.
  if (!AImage) return false;
  return FImageLayout == AImage->FImageLayout && Empty() == AImage->Empty() && FStates == AImage->FStates &&
         FGradient == AImage->FGradient && FGradientBeginColor == AImage->FGradientBeginColor &&
         FGradientEndColor == AImage->FGradientEndColor && FStretch == AImage->FStretch &&
         Size() == AImage->Size() && FMargins->IsEqual(AImage->FMargins) &&
         FTexture->Compare(AImage->FTexture);
}

void TkxSkinImage::Dormant() {
  FTexture->Dormant();
}

void TkxSkinImage::Clear() {
  // An image that is already empty returns without a notification. Otherwise name and picture are
  // cleared together under one report, as Empty() looks at both and clearing just one could leave
  // the image counted as filled.
  if (FSourceName.empty() && FTexture->Empty()) return;
  ChangeTexture(this, FTexture, [&] {
    FSourceName.clear();
    FTexture->Clear();
  });
}

// A source name alone makes the image count as filled, since SetSourceName can give it a name
// while the texture has no picture.
bool TkxSkinImage::Empty() const {
  return FSourceName.empty() && FTexture->Empty();
}

void TkxSkinImage::LoadFromResource(Pointer AModule, const String& AName, const String& AType) {
  ChangeTexture(this, FTexture, [&] { FTexture->LoadFromResource(AModule, AName, AType); });
}

// Like the resource variant, this goes through ChangeTexture, so listeners hear once, after the
// new picture is in place, and hear nothing from here when the load throws.
void TkxSkinImage::LoadFromStream(TStream* AStream) {
  ChangeTexture(this, FTexture, [&] { FTexture->LoadFromStream(AStream); });
}

String TkxSkinImage::Name() const {
  if (Empty() || !FOwner) return String();
  return FOwner->ExpandName(const_cast<TkxSkinImage*>(this));
}

// A stored name wins. Without one the name is worked out on each call from the owner's path and
// Name(), so it follows a renamed owner; with no picture or no owner the result is empty.
String TkxSkinImage::SourceName() const {
  if (!FSourceName.empty()) return FSourceName;
  if (FTexture->Empty() || !FOwner) return String();
  return FOwner->Path() + Name();
}

void TkxSkinImage::SetSourceName(const String& AValue) {
  if (FSourceName == AValue) return;
  FSourceName = AValue;
  Changed();
}

void TkxSkinImage::SetGradient(TkxSkinGradientMode AValue) {
  if (FGradient == AValue) return;
  FGradient = AValue;
  Changed();
}

void TkxSkinImage::SetGradientBeginColor(TColor AValue) {
  if (FGradientBeginColor == AValue) return;
  FGradientBeginColor = AValue;
  Changed();
}

void TkxSkinImage::SetGradientEndColor(TColor AValue) {
  if (FGradientEndColor == AValue) return;
  FGradientEndColor = AValue;
  Changed();
}

void TkxSkinImage::SetImageCount(Integer AValue) {
  // A strip holds at least one image, so 0 and negative counts become 1: -3 gives 1 and 5 stays 5.
  // The clamp comes before the comparison, so setting 0 on a count of 1 is no change and reports
  // nothing.
  AValue = std::max(AValue, 1);
  if (FImageCount == AValue) return;
  FImageCount = AValue;
  Changed();
}

void TkxSkinImage::SetImageLayout(TkxSkinImageLayout AValue) {
  if (FImageLayout == AValue) return;
  FImageLayout = AValue;
  Changed();
}

// Copies the values into the image's own margins object and does not keep AValue. No Changed() is
// needed here, because the handler attached in Create reports for the margins.
void TkxSkinImage::SetMargins(TgxMargin* AValue) {
  FMargins->Assign(AValue);
}

void TkxSkinImage::SetStates(const TkxSkinElementStates& AValue) {
  if (FStates == AValue) return;
  FStates = AValue;
  Changed();
}

void TkxSkinImage::SetStretch(TkxSkinStretchMode AValue) {
  if (FStretch == AValue) return;
  FStretch = AValue;
  Changed();
}

// The picture is copied into the texture made in Create; the pointer FTexture stays the same, and
// so does the handler on it.
void TkxSkinImage::SetTexture(TkxSmartImage* AValue) {
  ChangeTexture(this, FTexture, [&] { FTexture->Assign(AValue); });
}

void TkxSkinImage::SetTransparentColor(TColor AValue) {
  if (FTransparentColor == AValue) return;
  FTransparentColor = AValue;
  Changed();
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinProperty

String TkxSkinProperty::Description(TClass AClass) {
  // The class name is char text and String holds UTF-16 units, so each char is widened singly,
  // which suits the ASCII names of classes. Cutting the prefix and the suffix then turns
  // TkxSkinIntegerProperty into "Integer" and TkxSkinColor into "Color"; a null class gives an
  // empty text.
  String AName =
      AClass ? String(AClass->Name, AClass->Name + std::char_traits<char>::length(AClass->Name)) : String();
  AName = StringReplace(AName, u"TkxSkin", String(), {rfReplaceAll, rfIgnoreCase});
  return StringReplace(AName, u"Property", String(), {rfReplaceAll, rfIgnoreCase});
}

// Here two properties match by name alone, ignoring case. The value classes below override this
// and compare their values too.
bool TkxSkinProperty::Compare(TkxSkinProperty* AProperty) {
  return AProperty && SameText(Name(), AProperty->Name());
}

namespace {

// The other property when it has this one's class and name (ignoring case).
template <class T> T* SameKind(T* ASelf, TkxSkinProperty* AProperty) {
  // The null test must come first, as the others use the pointer. The class has to be exactly the
  // same, so a property of a derived class never equals one of its base class; since ASelf is a T,
  // that also makes the static_cast below valid.
  if (!AProperty || AProperty->ClassType() != ASelf->ClassType() ||
      !SameText(ASelf->Name(), AProperty->Name()))
    return nullptr;
  return static_cast<T*>(AProperty);
}

} // namespace

// Copies only the value and leaves the name alone. Using SetValue means that listeners hear of it
// only when the value really differs; a source of another class is left to the inherited method.
// The value classes below follow the same pattern.
void TkxSkinIntegerProperty::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TkxSkinIntegerProperty*>(Source))
    SetValue(ASource->FValue);
  else
    Inherited::Assign(Source);
}

bool TkxSkinIntegerProperty::Compare(TkxSkinProperty* AProperty) {
  auto* AOther = SameKind(this, AProperty);
  return AOther && AOther->FValue == FValue;
}

// The value is stored before Changed() runs, so listeners read the new one, and the early return
// keeps an equal value from causing any work in them.
void TkxSkinIntegerProperty::SetValue(Integer AValue) {
  if (FValue == AValue) return;
  FValue = AValue;
  Changed({scContent});
}

void TkxSkinBooleanProperty::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TkxSkinBooleanProperty*>(Source))
    SetValue(ASource->FValue);
  else
    Inherited::Assign(Source);
}

bool TkxSkinBooleanProperty::Compare(TkxSkinProperty* AProperty) {
  auto* AOther = SameKind(this, AProperty);
  return AOther && AOther->FValue == FValue;
}

void TkxSkinBooleanProperty::SetValue(bool AValue) {
  if (FValue == AValue) return;
  FValue = AValue;
  Changed({scContent});
}

void TkxSkinColor::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TkxSkinColor*>(Source))
    SetValue(ASource->FValue);
  else
    Inherited::Assign(Source);
}

bool TkxSkinColor::Compare(TkxSkinProperty* AProperty) {
  auto* AOther = SameKind(this, AProperty);
  return AOther && AOther->FValue == FValue;
}

void TkxSkinColor::SetValue(TColor AValue) {
  if (FValue == AValue) return;
  FValue = AValue;
  Changed({scContent});
}

void TkxSkinRectProperty::Create(TPersistent* AOwner, const String& AName) {
  Inherited::Create(AOwner, AName);
  FValue = New<TgxRect>(this);
  // Turns an edit made directly on the rectangle object into a content change of the property. The
  // setters below rely on it and call no Changed() themselves.
  FValue->SetOnChange([this](TObject*) { Changed({scContent}); });
}

void TkxSkinRectProperty::Destroy() {
  if (FValue) FValue->SetOnChange(nullptr);
  FreeAndNil(FValue);
  Inherited::Destroy();
}

void TkxSkinRectProperty::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TkxSkinRectProperty*>(Source))
    SetValue(ASource->FValue);
  else
    Inherited::Assign(Source);
}

bool TkxSkinRectProperty::Compare(TkxSkinProperty* AProperty) {
  auto* AOther = SameKind(this, AProperty);
  // Each property has a rectangle object of its own, so the contents are compared; the pointers
  // would differ even for equal rectangles.
  return AOther && AOther->FValue->IsEqual(FValue);
}

// A null pointer leaves the present value as it is. Otherwise only the coordinates are taken, and
// AValue stays with the caller.
void TkxSkinRectProperty::SetValue(TgxRect* AValue) {
  if (AValue) SetValue(AValue->Rect());
}

void TkxSkinRectProperty::SetValue(const TRect& AValue) {
  FValue->SetRect(AValue);
}

Integer TkxSkinRectProperty::GetValueByIndex(Integer AIndex) const {
  return FValue->GetValue(AIndex);
}

void TkxSkinRectProperty::SetValueByIndex(Integer AIndex, Integer AValue) {
  FValue->SetValue(AIndex, AValue);
}

void TkxSkinSizeProperty::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TkxSkinSizeProperty*>(Source))
    SetValue(ASource->FValue);
  else
    Inherited::Assign(Source);
}

bool TkxSkinSizeProperty::Compare(TkxSkinProperty* AProperty) {
  auto* AOther = SameKind(this, AProperty);
  return AOther && AOther->FValue == FValue;
}

void TkxSkinSizeProperty::SetValue(const TSize& AValue) {
  if (FValue == AValue) return;
  FValue = AValue;
  Changed({scContent});
}

Integer TkxSkinSizeProperty::GetValueByIndex(Integer AIndex) const {
  // Index 0 is the width and any other index the height; SetValueByIndex uses the same rule.
  return AIndex == 0 ? FValue.cx : FValue.cy;
}

void TkxSkinSizeProperty::SetValueByIndex(Integer AIndex, Integer AValue) {
  // Works on a copy, so that SetValue can still compare with the old size and notify. With a size
  // of 10 by 5, index 1 and value 20 give 10 by 20 and one report.
  TSize ASize = FValue;
  (AIndex == 0 ? ASize.cx : ASize.cy) = AValue;
  SetValue(ASize);
}

void TkxSkinStringProperty::Assign(TPersistent* Source) {
  if (auto* ASource = dynamic_cast<TkxSkinStringProperty*>(Source))
    SetValue(ASource->FValue);
  else
    Inherited::Assign(Source);
}

bool TkxSkinStringProperty::Compare(TkxSkinProperty* AProperty) {
  auto* AOther = SameKind(this, AProperty);
  return AOther && AnsiCompareStr(AOther->FValue, FValue) == 0;
}

void TkxSkinStringProperty::SetValue(const String& AValue) {
  if (FValue == AValue) return;
  FValue = AValue;
  Changed({scContent});
}

void TkxSkinWideStringProperty::Assign(TPersistent* Source) {
  // Any string property will do as a source, not just a wide one; the two kinds differ in how a
  // stream stores their text.
  if (auto* ASource = dynamic_cast<TkxSkinStringProperty*>(Source))
    SetValue(ASource->Value());
  else
    Inherited::Assign(Source);
}

// ---------------------------------------------------------------------------------------------------
// Borders

void TkxSkinBorder::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TkxSkinBorder*>(Source);
  if (!ASource || ASource == this) return;
  SetColor(ASource->FColor);
  SetThin(ASource->FThin);
  SetKind(ASource->FKind);
}

bool TkxSkinBorder::Compare(TkxSkinProperty* AProperty) {
  // Does not use SameKind, so the names of the borders play no part. The side is compared through
  // FKind instead.
  auto* AOther = dynamic_cast<TkxSkinBorder*>(AProperty);
  return AOther && AOther->ClassType() == ClassType() && AOther->FColor == FColor && AOther->FThin == FThin &&
         AOther->FKind == FKind;
}

// Leaves the kind alone, because it tells which side the border is on and is not a setting with a
// default.
void TkxSkinBorder::ResetToDefaults() {
  SetColor(clNone);
  SetThin(1);
}

Integer TkxSkinBorder::ContentMargin() const {
  // A border without a colour takes no room, whatever its thickness: a thickness of 3 gives 0 with
  // clNone and 3 with any other colour.
  return FColor == clNone ? 0 : FThin;
}

void TkxSkinBorder::SetColor(TColor AValue) {
  if (FColor == AValue) return;
  FColor = AValue;
  Changed({scContent});
}

void TkxSkinBorder::SetKind(TgxBorder AValue) {
  if (FKind == AValue) return;
  FKind = AValue;
  Changed({scContent});
}

void TkxSkinBorder::SetThin(Integer AValue) {
  if (FThin == AValue) return;
  FThin = AValue;
  Changed({scContent});
}

namespace {
// Must stay in the order of the TgxBorder values, because Create uses one index both for the name
// and, by a cast, for the kind.
const char16_t* const kBorderNames[4] = {u"Left", u"Top", u"Right", u"Bottom"};
} // namespace

void TkxSkinBorders::Create(TPersistent* AOwner, const String& AName) {
  Inherited::Create(AOwner, AName);
  for (Integer I = 0; I < 4; ++I) {
    FBorders[I] = New<TkxSkinBorder>(this, kBorderNames[I]);
    FBorders[I]->SetKind(static_cast<TgxBorder>(I));
    // Attached after SetKind, so setting up the four borders does not reach BorderChanged while
    // the set is still being built.
    FBorders[I]->SetOnChange(
        [this](TObject* Sender, TkxSkinChanges AChanges) { BorderChanged(Sender, AChanges); });
  }
}

void TkxSkinBorders::Destroy() {
  // The loop variable is a reference to the pointer, so FreeAndNil clears the entry in the array
  // and not just a local copy.
  for (TkxSkinBorder*& ABorder : FBorders)
    if (ABorder) {
      ABorder->SetOnChange(nullptr);
      FreeAndNil(ABorder);
    }
  Inherited::Destroy();
}

void TkxSkinBorders::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TkxSkinBorders*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  // Copies side to side by index and keeps the border objects, so their handlers stay attached and
  // each value that differs is reported through them.
  for (Integer I = 0; I < 4; ++I)
    FBorders[I]->Assign(ASource->FBorders[I]);
}

bool TkxSkinBorders::Compare(TkxSkinProperty* AProperty) {
  auto* AOther = SameKind(this, AProperty);
  if (!AOther) return false;
  for (Integer I = 0; I < 4; ++I)
    if (!FBorders[I]->Compare(AOther->FBorders[I])) return false;
  return true;
}

// The result is four widths in a TRect, not a rectangle with corners. A coloured left border of
// thickness 2 with clNone on the other sides gives 2, 0, 0, 0.
TRect TkxSkinBorders::ContentMargins() const {
  return TRect(FBorders[bLeft]->ContentMargin(), FBorders[bTop]->ContentMargin(),
               FBorders[bRight]->ContentMargin(), FBorders[bBottom]->ContentMargin());
}

void TkxSkinBorders::ResetToDefaults() {
  for (TkxSkinBorder* ABorder : FBorders)
    ABorder->ResetToDefaults();
}

void TkxSkinBorders::SetBorderByIndex(Integer AIndex, TkxSkinBorder* ABorder) {
  if (!ABorder) return;
  // The kind is not copied, so the border keeps the side its index stands for even when ABorder
  // comes from another side.
  FBorders[AIndex]->SetColor(ABorder->Color());
  FBorders[AIndex]->SetThin(ABorder->Thin());
}

void TkxSkinBorders::BorderChanged(TObject* /*Sender*/, TkxSkinChanges AChanges) {
  Changed(AChanges);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinAlternateImageAttributes

void TkxSkinAlternateImageAttributes::Create(TPersistent* AOwner, const String& AName) {
  Inherited::Create(AOwner, AName);
  // One handler serves both border sets and the sender is not passed on, so a listener learns that
  // the attributes changed but not in which set.
  auto AOnChange = [this](TObject* Sender, TkxSkinChanges AChanges) { SubItemChanged(Sender, AChanges); };
  FBorders = New<TkxSkinBorders>(this, u"Borders");
  FBorders->SetOnChange(AOnChange);
  FBordersInner = New<TkxSkinBorders>(this, u"BordersInner");
  FBordersInner->SetOnChange(AOnChange);
  FContentOffsets = New<TgxRect>(this);
  FContentOffsets->SetOnChange([this](TObject*) { Changed({scContent}); });
}

void TkxSkinAlternateImageAttributes::Destroy() {
  // Both sets lose their handlers before either is freed, since the handlers call back into this
  // object.
  for (TkxSkinBorders* ABorders : {FBorders, FBordersInner})
    if (ABorders) ABorders->SetOnChange(nullptr);
  FreeAndNil(FBorders);
  FreeAndNil(FBordersInner);
  if (FContentOffsets) FContentOffsets->SetOnChange(nullptr);
  FreeAndNil(FContentOffsets);
  Inherited::Destroy();
}

void TkxSkinAlternateImageAttributes::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TkxSkinAlternateImageAttributes*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  SetAlpha(ASource->FAlpha);
  // The nested objects are filled, not replaced, so the handlers attached in Create stay in place
  // and report these copies.
  FBorders->Assign(ASource->FBorders);
  FBordersInner->Assign(ASource->FBordersInner);
  FContentOffsets->Assign(ASource->FContentOffsets);
  SetGradient(ASource->FGradient);
  SetGradientBeginColor(ASource->FGradientBeginColor);
  SetGradientEndColor(ASource->FGradientEndColor);
}

bool TkxSkinAlternateImageAttributes::Compare(TkxSkinProperty* AProperty) {
  // The nested border sets are compared by name as well, through their own SameKind test; that
  // holds because Create gives them the same fixed names in each object.
  auto* AOther = SameKind(this, AProperty);
  return AOther && AOther->FAlpha == FAlpha && AOther->FGradient == FGradient &&
         AOther->FGradientBeginColor == FGradientBeginColor &&
         AOther->FGradientEndColor == FGradientEndColor && FBorders->Compare(AOther->FBorders) &&
         FBordersInner->Compare(AOther->FBordersInner) && FContentOffsets->IsEqual(AOther->FContentOffsets);
}

void TkxSkinAlternateImageAttributes::SetAlpha(Byte AValue) {
  if (FAlpha == AValue) return;
  FAlpha = AValue;
  Changed({scContent});
}

void TkxSkinAlternateImageAttributes::SetBorders(TkxSkinBorders* AValue) {
  FBorders->Assign(AValue);
}

void TkxSkinAlternateImageAttributes::SetBordersInner(TkxSkinBorders* AValue) {
  FBordersInner->Assign(AValue);
}

void TkxSkinAlternateImageAttributes::SetContentOffsets(TgxRect* AValue) {
  FContentOffsets->Assign(AValue);
}

void TkxSkinAlternateImageAttributes::SetGradient(TkxSkinGradientMode AValue) {
  if (FGradient == AValue) return;
  FGradient = AValue;
  Changed({scContent});
}

void TkxSkinAlternateImageAttributes::SetGradientBeginColor(TColor AValue) {
  if (FGradientBeginColor == AValue) return;
  FGradientBeginColor = AValue;
  Changed({scContent});
}

void TkxSkinAlternateImageAttributes::SetGradientEndColor(TColor AValue) {
  if (FGradientEndColor == AValue) return;
  FGradientEndColor = AValue;
  Changed({scContent});
}

void TkxSkinAlternateImageAttributes::SubItemChanged(TObject* /*Sender*/, TkxSkinChanges AChanges) {
  Changed(AChanges);
}
