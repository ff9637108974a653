// The blocks of the skin stream, one per skin object: property lists, groups, elements, images,
// borders and the property values. Every count is checked against the bytes left, every enumeration
// byte against its range, and property lists take only the skin's property classes.
#include <algorithm>

#include "platform/runtime/Collections.h"
#include "platform/runtime/Finally.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsCore.h"
#include "ui/skins/kxSkinsCoreStream.h"

namespace {

// The fewest bytes an entry of each list takes: every entry starts with an int32 count or length.
constexpr Integer kMinEntrySize = 4;
// The state bits the format defines (esNormal .. esCheckPressed); higher bits are ignored.
constexpr Word kStateMask = (1u << kxSkinElementStateCount) - 1;

Byte ReadByte(TStream* AStream) {
  Byte Result = 0;
  AStream->ReadBuffer(&Result, 1);
  return Result;
}

void WriteByte(TStream* AStream, Byte AValue) {
  AStream->WriteBuffer(&AValue, 1);
}

// A byte that must name one of ACount values of an enumeration.
template <class T> T ReadEnum(TStream* AStream, Integer ACount) {
  const Byte AValue = ReadByte(AStream);
  // ACount is one more than the last valid value: callers pass the last name plus 1, so that last
  // value passes and the next is refused. Testing before the cast keeps numbers without a name out
  // of the model.
  if (AValue >= ACount) kxSkinRaiseInvalidStreamFormat();
  return static_cast<T>(AValue);
}

TColor ReadColor(TStream* AStream) {
  return static_cast<TColor>(ReadInteger(AStream));
}

void WriteColor(TStream* AStream, TColor AValue) {
  WriteIntegerToStream(AStream, static_cast<Integer>(AValue));
}

TRect ReadRect(TStream* AStream) {
  TRect R;
  // The fields are stored as left, top, right, bottom, and WriteRect lists them in the same order.
  R.Left = ReadInteger(AStream);
  R.Top = ReadInteger(AStream);
  R.Right = ReadInteger(AStream);
  R.Bottom = ReadInteger(AStream);
  return R;
}

void WriteRect(TStream* AStream, const TRect& R) {
  for (Integer AValue : {R.Left, R.Top, R.Right, R.Bottom})
    WriteIntegerToStream(AStream, AValue);
}

TSize ReadSize(TStream* AStream) {
  // Read in a statement of its own, because C++ does not fix the order in which arguments are
  // evaluated; with two reads inside the TSize call the width and the height could change places.
  const Integer cx = ReadInteger(AStream);
  return TSize(cx, ReadInteger(AStream));
}

void WriteSize(TStream* AStream, const TSize& S) {
  WriteIntegerToStream(AStream, S.cx);
  WriteIntegerToStream(AStream, S.cy);
}

// The property classes a stream may name. The class registry also holds the model's other classes and
// the ancestors of these; a stream naming one of those is refused, a name it does not know raises its
// class-not-found error. The few property classes are looked at first: the registry holds every class
// of the program, and a name is registered once ignoring case, so both find the same class.
TClass ReadPropertyClass(TStream* AStream, bool AColorsOnly) {
  const String AName = kxSkinReadStringFromStream(AStream);
  const std::vector<TClass>& ATypes = RegisteredPropertyTypes();
  const auto AFound = std::find_if(ATypes.begin(), ATypes.end(),
                                   [&](TClass AType) { return SameText(U8(AType->Name), AName); });
  if (AFound == ATypes.end()) {
    // Called only for the exception it raises on an unknown name; the next line is reached when
    // the class exists but is no property class.
    FindClass(AName);
    kxSkinRaiseInvalidStreamFormat();
  }
  // Tests for exactly TkxSkinColor, so a list of colours refuses the other property classes, which
  // a general list takes.
  if (AColorsOnly && *AFound != TkxSkinColor::StaticClass()) kxSkinRaiseInvalidStreamFormat();
  return *AFound;
}

// Groups and elements: the count, then each item's name and block.
void WriteNamedItems(TkxSkinCustomObjectList* AList, TStream* AStream) {
  WriteIntegerToStream(AStream, AList->Count());
  for (Integer I = 0; I < AList->Count(); I++) {
    // The name goes ahead of the block, since the reader needs it to add the item whose DataRead
    // then takes the rest.
    kxSkinWriteStringToStream(AStream, AList->Items(I)->Name());
    AList->Items(I)->DataWrite(AStream);
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Lists

void TkxSkinProperties::DataRead(TStream* AStream, Double AVersion) {
  BeginUpdate();
  auto Done = Finally([&] { EndUpdate(); });
  const Integer ACount = ReadInteger(AStream);
  // Each entry takes at least 4 bytes, so a count of 1000 with 3999 bytes left is refused before
  // the loop starts.
  kxSkinCheckCount(AStream, ACount, kMinEntrySize);
  // Colours and general properties share this reader and its format; the class of the list decides
  // which entries it accepts.
  const bool AColorsOnly = dynamic_cast<TkxSkinColors*>(this) != nullptr;
  for (Integer I = 0; I < ACount; I++) {
    const TClass AClass = ReadPropertyClass(AStream, AColorsOnly);
    // Entries are added to those already there. TkxSkin::LoadFromStream gets exactly the stream's
    // content because it reads into a new skin.
    Add(kxSkinReadStringFromStream(AStream), AClass)->DataRead(AStream, AVersion);
  }
}

void TkxSkinProperties::DataWrite(TStream* AStream) {
  WriteIntegerToStream(AStream, Count());
  for (Integer I = 0; I < Count(); I++) {
    TkxSkinProperty* AProperty = Items(I);
    // The class is stored by name and looked up by ReadPropertyClass, so renaming a property class
    // would make streams written under the old name unreadable.
    kxSkinWriteStringToStream(AStream, AProperty->ClassName());
    kxSkinWriteStringToStream(AStream, AProperty->Name());
    AProperty->DataWrite(AStream);
  }
}

void TkxSkinControlGroups::DataRead(TStream* AStream, Double AVersion) {
  const Integer ACount = ReadInteger(AStream);
  kxSkinCheckCount(AStream, ACount, kMinEntrySize);
  // The name is an argument of Add, so it is read before the new group's DataRead goes on behind
  // it.
  for (Integer I = 0; I < ACount; I++)
    Add(kxSkinReadStringFromStream(AStream))->DataRead(AStream, AVersion);
}

void TkxSkinControlGroups::DataWrite(TStream* AStream) {
  WriteNamedItems(this, AStream);
}

void TkxSkinElements::DataRead(TStream* AStream, Double AVersion) {
  // Elements have no class name in the stream, unlike properties; each becomes a plain
  // TkxSkinElement.
  const Integer ACount = ReadInteger(AStream);
  kxSkinCheckCount(AStream, ACount, kMinEntrySize);
  for (Integer I = 0; I < ACount; I++)
    Add(kxSkinReadStringFromStream(AStream), TkxSkinElement::StaticClass())->DataRead(AStream, AVersion);
}

void TkxSkinElements::DataWrite(TStream* AStream) {
  WriteNamedItems(this, AStream);
}

// ---------------------------------------------------------------------------------------------------
// Groups, elements and images

void TkxSkinControlGroup::DataRead(TStream* AStream, Double AVersion) {
  // Elements first, then properties, as in DataWrite. The group's name is not part of this block,
  // because the list has already read it.
  FElements->DataRead(AStream, AVersion);
  FProperties->DataRead(AStream, AVersion);
}

void TkxSkinControlGroup::DataWrite(TStream* AStream) {
  FElements->DataWrite(AStream);
  FProperties->DataWrite(AStream);
}

void TkxSkinElement::DataRead(TStream* AStream, Double AVersion) {
  SetColor(ReadColor(AStream));
  SetAlpha(ReadByte(AStream));
  // Before 1.10 the number of images stands here, ahead of the image's block. It is kept until
  // FImage->DataRead below asks its owner for it through ReadImageCount(), so it has to be read
  // before the image.
  if (!kxSkinVersionAtLeast(AVersion, 110)) FReadImageCount = ReadInteger(AStream);
  FContentOffset->SetRect(ReadRect(AStream));
  FGlyph->DataRead(AStream, AVersion);
  FImage->DataRead(AStream, AVersion);
  FBorders->DataRead(AStream, AVersion);
  SetTextColor(ReadColor(AStream));
  FMinSize->SetSize(ReadSize(AStream));
  FProperties->DataRead(AStream, AVersion);
}

void TkxSkinElement::DataWrite(TStream* AStream) {
  // Writes the form of the current version only, so no image count appears here; the image's own
  // block carries it.
  WriteColor(AStream, FColor);
  WriteByte(AStream, FAlpha);
  WriteRect(AStream, FContentOffset->Rect());
  FGlyph->DataWrite(AStream);
  FImage->DataWrite(AStream);
  FBorders->DataWrite(AStream);
  WriteColor(AStream, FTextColor);
  WriteSize(AStream, FMinSize->Size());
  FProperties->DataWrite(AStream);
}

void TkxSkinImage::DataRead(TStream* AStream, Double AVersion) {
  FMargins->SetMargin(ReadRect(AStream));
  SetImageLayout(ReadEnum<TkxSkinImageLayout>(AStream, ilVertical + 1));
  // For streams before 1.10 the count comes from the owner, or is 1 without one. From 1.10 on the
  // next line replaces it with the count stored in this block.
  SetImageCount(FOwner ? FOwner->ReadImageCount() : 1);
  if (kxSkinVersionAtLeast(AVersion, 110)) SetImageCount(ReadInteger(AStream));
  Word AStates = 0;
  AStream->ReadBuffer(&AStates, sizeof(AStates));
  TkxSkinElementStates ASet;
  for (Integer I = 0; I < kxSkinElementStateCount; I++)
    if (AStates & kStateMask & (1u << I)) ASet.Include(static_cast<TkxSkinElementState>(I));
  SetStates(ASet);
  SetStretch(ReadEnum<TkxSkinStretchMode>(AStream, smNoResize + 1));
  // Streams before 1.02 have no gradient fields. Reading them regardless would take the size and
  // bytes of the picture for colours, so the image keeps its present gradient instead.
  if (kxSkinVersionAtLeast(AVersion, 102)) {
    SetGradientBeginColor(ReadColor(AStream));
    SetGradientEndColor(ReadColor(AStream));
    SetGradient(ReadEnum<TkxSkinGradientMode>(AStream, gmBackwardDiagonal + 1));
  }
  ReadSmartImage(AStream, FTexture);
  // Set directly, because the setters stay silent for values that did not change; after a read the
  // image counts as dirty in any case.
  FIsDirty = true;
}

void TkxSkinImage::DataWrite(TStream* AStream) {
  // Follows the order of DataRead for streams from 1.10 on, so the image count and the gradient
  // fields are always included.
  WriteRect(AStream, FMargins->Margin());
  WriteByte(AStream, static_cast<Byte>(FImageLayout));
  WriteIntegerToStream(AStream, FImageCount);
  Word AStates = 0;
  for (Integer I = 0; I < kxSkinElementStateCount; I++)
    if (FStates.Contains(static_cast<TkxSkinElementState>(I)))
      AStates = static_cast<Word>(AStates | (1u << I));
  AStream->WriteBuffer(&AStates, sizeof(AStates));
  WriteByte(AStream, static_cast<Byte>(FStretch));
  WriteColor(AStream, FGradientBeginColor);
  WriteColor(AStream, FGradientEndColor);
  WriteByte(AStream, static_cast<Byte>(FGradient));
  WriteSmartImage(AStream, FTexture);
}

// ---------------------------------------------------------------------------------------------------
// Property values

void TkxSkinIntegerProperty::DataRead(TStream* AStream, Double /*AVersion*/) {
  // Reading goes through SetValue, as in the property classes below, so a value the property
  // already has raises no notification.
  SetValue(ReadInteger(AStream));
}
void TkxSkinIntegerProperty::DataWrite(TStream* AStream) {
  WriteIntegerToStream(AStream, FValue);
}

void TkxSkinBooleanProperty::DataRead(TStream* AStream, Double /*AVersion*/) {
  // Any byte other than 0 counts as true, though the writer uses only 0 and 1.
  SetValue(ReadByte(AStream) != 0);
}
void TkxSkinBooleanProperty::DataWrite(TStream* AStream) {
  WriteByte(AStream, FValue ? 1 : 0);
}

void TkxSkinColor::DataRead(TStream* AStream, Double /*AVersion*/) {
  SetValue(ReadColor(AStream));
}
void TkxSkinColor::DataWrite(TStream* AStream) {
  WriteColor(AStream, FValue);
}

void TkxSkinRectProperty::DataRead(TStream* AStream, Double /*AVersion*/) {
  SetValue(ReadRect(AStream));
}
void TkxSkinRectProperty::DataWrite(TStream* AStream) {
  WriteRect(AStream, FValue->Rect());
}

void TkxSkinSizeProperty::DataRead(TStream* AStream, Double /*AVersion*/) {
  SetValue(ReadSize(AStream));
}
void TkxSkinSizeProperty::DataWrite(TStream* AStream) {
  WriteSize(AStream, FValue);
}

void TkxSkinStringProperty::DataRead(TStream* AStream, Double /*AVersion*/) {
  SetValue(kxSkinReadStringFromStream(AStream));
}
void TkxSkinStringProperty::DataWrite(TStream* AStream) {
  kxSkinWriteStringToStream(AStream, FValue);
}

void TkxSkinWideStringProperty::DataRead(TStream* AStream, Double /*AVersion*/) {
  // Stored as UTF-16, so characters that the system code page lacks survive saving and loading,
  // which the 8-bit form of TkxSkinStringProperty cannot promise.
  SetValue(kxSkinReadWideStringFromStream(AStream));
}
void TkxSkinWideStringProperty::DataWrite(TStream* AStream) {
  kxSkinWriteWideStringToStream(AStream, FValue);
}

// Streams before 1.09 carry two texts in front of each border, which nothing uses.
void TkxSkinBorder::DataRead(TStream* AStream, Double AVersion) {
  if (!kxSkinVersionAtLeast(AVersion, 109)) {
    // Read only to move past the two texts. Without these calls the length of the first text would
    // be taken for the colour.
    kxSkinReadStringFromStream(AStream);
    kxSkinReadStringFromStream(AStream);
  }
  // The stream does not hold the side of the border; it follows from the border's place in the
  // set, where Create has given it its kind.
  SetColor(ReadColor(AStream));
  SetThin(ReadInteger(AStream));
}
void TkxSkinBorder::DataWrite(TStream* AStream) {
  WriteColor(AStream, FColor);
  WriteIntegerToStream(AStream, FThin);
}

void TkxSkinBorders::DataRead(TStream* AStream, Double AVersion) {
  // Four blocks without a count, in the order left, top, right, bottom. DataWrite runs through the
  // same array, which keeps both sides in step.
  for (TkxSkinBorder* ABorder : FBorders)
    ABorder->DataRead(AStream, AVersion);
}
void TkxSkinBorders::DataWrite(TStream* AStream) {
  for (TkxSkinBorder* ABorder : FBorders)
    ABorder->DataWrite(AStream);
}

void TkxSkinAlternateImageAttributes::DataRead(TStream* AStream, Double AVersion) {
  SetAlpha(ReadByte(AStream));
  // The gradient mode stands before its two colours here, while the image's block has it after
  // them, so the two blocks cannot share a reader. There is no version test either: these fields
  // are expected in streams of every version.
  SetGradient(ReadEnum<TkxSkinGradientMode>(AStream, gmBackwardDiagonal + 1));
  SetGradientBeginColor(ReadColor(AStream));
  SetGradientEndColor(ReadColor(AStream));
  FBorders->DataRead(AStream, AVersion);
  FBordersInner->DataRead(AStream, AVersion);
  FContentOffsets->SetRect(ReadRect(AStream));
}
void TkxSkinAlternateImageAttributes::DataWrite(TStream* AStream) {
  // The order is that of DataRead above. Nothing in the block names its fields, so a field moved
  // or added on one side only would shift all that follow it.
  WriteByte(AStream, FAlpha);
  WriteByte(AStream, static_cast<Byte>(FGradient));
  WriteColor(AStream, FGradientBeginColor);
  WriteColor(AStream, FGradientEndColor);
  FBorders->DataWrite(AStream);
  FBordersInner->DataWrite(AStream);
  WriteRect(AStream, FContentOffsets->Rect());
}
