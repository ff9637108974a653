// The skin stream's fields, the skin's and the details' readers and writers and the conversion of the
// details of streams older than 1.04. The objects' own blocks are in kxSkinsCoreStreamBlocks.cpp.
#include "ui/skins/kxSkinsCoreStream.h"

#include <cmath>
#include <cstring>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "ui/foundation/kxGDIPlusAPI.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsCore.h"
#include "ui/skins/kxSkinsStrs.h"

// Moves a whole skin, or only its details, between objects and a binary stream. Loading checks the
// header first and hands its version to the block readers, which fill a fresh object whose content
// is copied to the real one at the end. The blocks carry no marks or offsets, so readers and
// writers must treat the same fields in the same order. In streams before 1.04 the display name,
// the group name and the icons lie among the skin's properties and elements and are moved to the
// details after loading.
const char16_t* const kxSkinResourceType = u"KXSKINS";
const char16_t* const kxNavBarSkinResourceType = u"KXNAVBARSKINS";

// ---------------------------------------------------------------------------------------------------
// Versions and the header

Integer kxSkinVersionHundredths(Double AVersion) {
  // Versions far above any written one all count as new; the clamp keeps the conversion defined.
  const Double Clamped = std::fmin(std::fmax(AVersion, -1.0e6), 1.0e6);
  // Rounds because decimal versions are not exact in binary: 1.15 * 100 comes out just below 115,
  // and cutting it off would give 114. With the clamp the result is at most 100,000,000 either
  // way, which fits an int32.
  return static_cast<Integer>(std::llround(Clamped * 100));
}

bool kxSkinVersionAtLeast(Double AVersion, Integer AHundredths) {
  return kxSkinVersionHundredths(AVersion) >= AHundredths;
}

bool kxSkinCheckSignature(TStream* AStream, Double& AVersion) {
  TkxSkinHeader AHeader{};
  // A stream shorter than the header gives false, not an exception. AVersion is set from here on
  // even when the signature turns out wrong, so it means something only when the result is true.
  if (AStream->Read(&AHeader, sizeof(AHeader)) != static_cast<Integer>(sizeof(AHeader))) return false;
  AVersion = AHeader.Version;
  return std::memcmp(AHeader.Signature, kxSkinSignature, sizeof(kxSkinSignature)) == 0 &&
         std::isfinite(AVersion) && kxSkinVersionAtLeast(AVersion, 100);
}

void kxSkinWriteSignature(TStream* AStream) {
  TkxSkinHeader AHeader{};
  std::memcpy(AHeader.Signature, kxSkinSignature, sizeof(kxSkinSignature));
  AHeader.Version = kxSkinStreamVersion;
  AStream->WriteBuffer(&AHeader, sizeof(AHeader));
}

// ---------------------------------------------------------------------------------------------------
// Fields

void kxSkinRaiseInvalidStreamFormat() {
  throw EkxSkinError(LoadResString(&skxSkinsInvalidStreamFormat));
}

Int64 kxSkinBytesLeft(TStream* AStream) {
  return std::max<Int64>(AStream->Size() - AStream->Position(), 0);
}

void kxSkinCheckCount(TStream* AStream, Integer ACount, Integer AItemSize) {
  // The product is taken in 64 bits: 2,000,000,000 items of 4 bytes make 8,000,000,000, which an
  // int32 cannot hold.
  if (ACount < 0 || static_cast<Int64>(ACount) * AItemSize > kxSkinBytesLeft(AStream))
    kxSkinRaiseInvalidStreamFormat();
}

Integer ReadInteger(TStream* AStream) {
  Integer Result = 0;
  AStream->ReadBuffer(&Result, sizeof(Result));
  return Result;
}

String kxSkinReadStringFromStream(TStream* AStream) {
  const Integer ACount = ReadInteger(AStream);
  if (ACount <= 0) return String();
  kxSkinCheckCount(AStream, ACount, 1);
  RawByteString S(static_cast<std::size_t>(ACount), '\0');
  AStream->ReadBuffer(S.data(), ACount);
  return kxAnsiStringToString(S);
}

void kxSkinWriteStringToStream(TStream* AStream, const String& S) {
  const RawByteString A = kxStringToAnsiString(S);
  // The length is that of the converted text, as the code page may need more or fewer bytes than S
  // has units.
  WriteIntegerToStream(AStream, static_cast<Integer>(A.size()));
  AStream->WriteBuffer(A.data(), static_cast<Integer>(A.size()));
}

String kxSkinReadWideStringFromStream(TStream* AStream) {
  const Integer ACount = ReadInteger(AStream);
  if (ACount <= 0) return String();
  // The count is in UTF-16 units of two bytes, so a count of 5 needs 10 bytes to be left.
  kxSkinCheckCount(AStream, ACount, 2);
  String S(static_cast<std::size_t>(ACount), u'\0');
  AStream->ReadBuffer(S.data(), ACount * 2);
  return S;
}

void kxSkinWriteWideStringToStream(TStream* AStream, const String& S) {
  WriteIntegerToStream(AStream, static_cast<Integer>(S.size()));
  AStream->WriteBuffer(S.data(), static_cast<Integer>(S.size() * 2));
}

void ReadSmartImage(TStream* AStream, TkxSmartImage* AImage) {
  const Integer ASize = ReadInteger(AStream);
  if (ASize <= 0) return;
  kxSkinCheckCount(AStream, ASize, 1);
  const Int64 APosition = AStream->Position();
  // Declared before the window, so it runs after the window is gone. A picture of 100 bytes at
  // position 40 leaves the stream at 140, even when the decoder stopped at 60 or threw.
  auto Behind = Finally([&] { AStream->SetPosition(APosition + ASize); });
  TOwned<TkxSkinPartStream> APart = MakeOwned<TkxSkinPartStream>(AStream, APosition, ASize);
  AImage->LoadFromStream(APart.get());
  // Decoded at once: bytes the decoders refuse refuse the stream with the image class's error, instead
  // of leaving a picture that can be neither drawn nor written.
  AImage->Handle();
}

void SaveTextureToStream(TkxSmartImage* AImage, TStream* AStream) {
  if (AImage->Empty()) return;
  AImage->SaveToStreamByCodec(AStream, AImage->ImageDataFormat() == kxImageGif ? kxImageGif : kxImagePng);
}

void WriteSmartImage(TStream* AStream, TkxSmartImage* AImage) {
  // The size stands in front of the picture but is known only after encoding, so the picture is
  // encoded into memory first. An empty one leaves the buffer empty and is written as size 0.
  TOwned<TMemoryStream> AData = MakeOwned<TMemoryStream>();
  SaveTextureToStream(AImage, AData.get());
  WriteIntegerToStream(AStream, static_cast<Integer>(AData->Size()));
  AStream->WriteBuffer(AData->Memory(), static_cast<Integer>(AData->Size()));
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinPartStream

void TkxSkinPartStream::Create(TStream* ASource, Int64 AStart, Int64 ASize) {
  Inherited::Create();
  // The source is borrowed and not freed here. The window has no position of its own but uses the
  // source's, so moving the source from outside moves the window too.
  FSource = ASource;
  FPosStart = AStart;
  FPosEnd = AStart + ASize;
  FSource->SetPosition(AStart);
}

Integer TkxSkinPartStream::Read(void* Buffer, Integer Count) {
  // With 10 bytes left in the window a request for 64 reads 10; at its end the result is 0, as at
  // the end of any stream.
  const Int64 ALeft = FPosEnd - FSource->Position();
  if (ALeft <= 0 || Count <= 0) return 0;
  return FSource->Read(Buffer, static_cast<Integer>(std::min<Int64>(Count, ALeft)));
}

Integer TkxSkinPartStream::Write(const void* Buffer, Integer Count) {
  const Integer Result = FSource->Write(Buffer, Count);
  FPosEnd = FSource->Position();
  return Result;
}

Int64 TkxSkinPartStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  Int64 ATarget = Offset;
  switch (Origin) {
  case soBeginning:
    ATarget += FPosStart;
    break;
  case soCurrent:
    ATarget += FSource->Position();
    break;
  case soEnd:
    ATarget += FPosEnd;
    break;
  }
  // ATarget is a position in the source here. For a window from 100 to 150, an offset of -10 from
  // the end goes to 140 and returns 40, while 80 from the beginning stops at 150 and returns 50.
  ATarget = std::clamp(ATarget, FPosStart, FPosEnd);
  return FSource->Seek(ATarget, soBeginning) - FPosStart;
}

// ---------------------------------------------------------------------------------------------------
// The skin

void TkxSkin::LoadFromResource(Pointer AModule) {
  TOwned<TResourceStream> AStream = MakeOwned<TResourceStream>(AModule, GetName(), kxSkinResourceType);
  LoadFromStream(AStream.get());
}

// The whole stream is read into a new skin first; the content moves over only when every block was
// read, so a stream that fails anywhere leaves this skin as it was.
void TkxSkin::LoadFromStream(TStream* AStream) {
  if (!CheckGdiPlus()) return;
  Double AVersion = 0;
  if (!kxSkinCheckSignature(AStream, AVersion)) kxSkinRaiseInvalidStreamFormat();
  TOwned<TkxSkin> ALoaded(New<TkxSkin>(String()));
  ALoaded->BeginUpdate();
  // These four blocks must be read in the order in which SaveToStream writes them.
  ALoaded->FDetails->DataRead(AStream, AVersion);
  ALoaded->FColors->DataRead(AStream, AVersion);
  ALoaded->FProperties->DataRead(AStream, AVersion);
  ALoaded->FGroups->DataRead(AStream, AVersion);
  // Takes the old details out of the properties and groups, so it has to wait until those are
  // read, and it must come before the content is copied.
  if (!kxSkinVersionAtLeast(AVersion, 104)) ALoaded->ReadDetailsFromOldSkinFormat();
  BeginUpdate();
  auto Done = Finally([&] { EndUpdate(); });
  Clear();
  Assign(ALoaded.get());
}

void TkxSkin::SaveToStream(TStream* AStream) {
  kxSkinWriteSignature(AStream);
  FDetails->DataWrite(AStream);
  FColors->DataWrite(AStream);
  FProperties->DataWrite(AStream);
  FGroups->DataWrite(AStream);
}

namespace {

// The value of a string property of the skin, which is then deleted; ADefault when there is none.
String TakeStringProperty(TkxSkin* ASkin, const String& AName, const String& ADefault) {
  auto* AProperty = dynamic_cast<TkxSkinStringProperty*>(ASkin->GetPropertyByName(AName));
  if (!AProperty) return ADefault;
  // Copied before the property is deleted, as the text belongs to it.
  const String Result = AProperty->Value();
  ASkin->DeleteProperty(AProperty);
  return Result;
}

// The texture of an element of "Common" becomes the icon unless it is empty; the element is deleted.
void TakeIcon(TkxSkinControlGroup* ACommon, const String& AName, TkxSmartImage* AIcon) {
  TkxSkinElement* AElement = ACommon ? ACommon->GetElementByName(AName) : nullptr;
  if (!AElement) return;
  if (!AElement->Image()->Texture()->Empty()) AIcon->Assign(AElement->Image()->Texture());
  // Removed only after the copy above, because the texture belongs to the element's image and goes
  // with it.
  ACommon->RemoveElement(AElement);
}

} // namespace

void TkxSkin::ReadDetailsFromOldSkinFormat() {
  BeginUpdate();
  auto Done = Finally([&] { EndUpdate(); });
  // The default stands in only for a missing property; one that exists with an empty text gives an
  // empty display name.
  FDetails->SetDisplayName(TakeStringProperty(this, u"DisplayName", GetName()));
  FDetails->SetGroupName(TakeStringProperty(this, u"SkinGroupName", u"Custom Skins"));
  TkxSkinControlGroup* ACommon = GetGroupByName(u"Common");
  TakeIcon(ACommon, u"SkinIcon", FDetails->GetIcon(sis16));
  TakeIcon(ACommon, u"SkinIconLarge", FDetails->GetIcon(sis48));
}

// ---------------------------------------------------------------------------------------------------
// The details

void TkxSkinDetails::DataRead(TStream* AStream, Double AVersion) {
  BeginUpdate();
  auto Done = Finally([&] { EndUpdate(); });
  // Clearing first keeps fields that an older stream lacks from holding on to earlier values.
  Clear();
  FName = kxSkinReadStringFromStream(AStream);
  if (kxSkinVersionAtLeast(AVersion, 104)) {
    FDisplayName = kxSkinReadStringFromStream(AStream);
    FGroupName = kxSkinReadStringFromStream(AStream);
    FNotes = kxSkinReadWideStringFromStream(AStream);
    ReadSmartImage(AStream, FIcons[sis16]);
    ReadSmartImage(AStream, FIcons[sis48]);
  }
  // Also runs for streams before 1.04, which have no icons here; TakeIcon later replaces these
  // icons if the old skin has its own.
  for (TkxSkinIconSize ASize : {sis16, sis48})
    if (FIcons[ASize]->Empty()) ResetIcon(ASize);
}

void TkxSkinDetails::DataWrite(TStream* AStream) {
  kxSkinWriteStringToStream(AStream, FName);
  kxSkinWriteStringToStream(AStream, FDisplayName);
  kxSkinWriteStringToStream(AStream, FGroupName);
  kxSkinWriteWideStringToStream(AStream, FNotes);
  WriteSmartImage(AStream, FIcons[sis16]);
  WriteSmartImage(AStream, FIcons[sis48]);
}

// Reads into a separate details object (or skin, for the old format) and takes its content only when
// all went well.
bool TkxSkinDetails::LoadFromStream(TStream* AStream) {
  // Kept before the header is read, so the branch for old streams can return here and let the skin
  // read the header again.
  FDataOffset = AStream->Position();
  Double AVersion = 0;
  if (!kxSkinCheckSignature(AStream, AVersion)) return false;
  try {
    if (kxSkinVersionAtLeast(AVersion, 104)) {
      TOwned<TkxSkinDetails> ARead = MakeOwned<TkxSkinDetails>();
      ARead->DataRead(AStream, AVersion);
      Assign(ARead.get());
    } else {
      TOwned<TkxSkin> ASkin(New<TkxSkin>(String()));
      AStream->SetPosition(FDataOffset);
      ASkin->LoadFromStream(AStream);
      Assign(ASkin->Details());
    }
  } catch (const Exception&) {
    // Damaged data gives false like a wrong header. The content is still the old one, as Assign
    // comes last in both branches, but the stream is not moved back.
    return false;
  }
  return true;
}
