// The "kxSkin" stream format's building blocks: the 18-byte header, the field readers and writers (8-bit
// and 16-bit strings, integers, pictures) and the window on a stream through which a picture is decoded.
// Every count and length is checked against the bytes left in the stream before anything is allocated
// or repeated: a count the stream cannot hold raises EkxSkinError "Invalid stream format".
//
// The skin objects read and write their own blocks (DataRead and DataWrite in kxSkinsCore.h).
#pragma once

#include "platform/runtime/Streams.h"

class TkxSmartImage;

// The header: a reserved int32 (written 0, never looked at), the signature and the version as a double.
#pragma pack(push, 1)
struct TkxSkinHeader {
  Integer Reserved;
  char Signature[6];
  Double Version;
};
#pragma pack(pop)
static_assert(sizeof(TkxSkinHeader) == 18);

inline constexpr char kxSkinSignature[6] = {'k', 'x', 'S', 'k', 'i', 'n'};
// The version the writer writes.
inline constexpr Double kxSkinStreamVersion = 1.1;
// The resource types of the look-and-feel skins and of the navigation bar's own skins.
extern const char16_t* const kxSkinResourceType;
extern const char16_t* const kxNavBarSkinResourceType;

// A stream version in hundredths (1.09 gives 109): versions compare as decimal numbers. Only finite
// versions are asked about.
Integer kxSkinVersionHundredths(Double AVersion);
// True when the version is at least AHundredths / 100.
bool kxSkinVersionAtLeast(Double AVersion, Integer AHundredths);

// Reads the header. True when all 18 bytes came, the signature matches exactly and the version is
// finite and at least 1.0.
bool kxSkinCheckSignature(TStream* AStream, Double& AVersion);
// Writes reserved 0, the signature and kxSkinStreamVersion.
void kxSkinWriteSignature(TStream* AStream);

// Raises EkxSkinError "Invalid stream format".
[[noreturn]] void kxSkinRaiseInvalidStreamFormat();
// The bytes from the position to the end.
Int64 kxSkinBytesLeft(TStream* AStream);
// Raises EkxSkinError unless 0 <= ACount and ACount items of at least AItemSize bytes each fit into what
// is left of the stream.
void kxSkinCheckCount(TStream* AStream, Integer ACount, Integer AItemSize);

Integer ReadInteger(TStream* AStream);
// An int32 count of bytes, then that many bytes of 8-bit text in the system code page; a count of 0 or
// less is an empty text.
String kxSkinReadStringFromStream(TStream* AStream);
void kxSkinWriteStringToStream(TStream* AStream, const String& S);
// An int32 count of UTF-16 code units, then the units.
String kxSkinReadWideStringFromStream(TStream* AStream);
void kxSkinWriteWideStringToStream(TStream* AStream, const String& S);
// An int32 size, then a whole PNG or GIF file of that size; a size of 0 or less is no picture. The
// picture loads from a window on the stream and is decoded at once (the image class raises its error
// for bytes it cannot decode); the stream goes on behind the picture's bytes whatever the decoder took,
// also when it fails.
void ReadSmartImage(TStream* AStream, TkxSmartImage* AImage);
void WriteSmartImage(TStream* AStream, TkxSmartImage* AImage);
// The picture's bytes: nothing for an empty picture, the bytes it was loaded from for a GIF, PNG for
// anything else.
void SaveTextureToStream(TkxSmartImage* AImage, TStream* AStream);

// A window on a source stream from a start position for a given size. Positions are relative to the
// window and seeking stays inside it; reading stops at its end; writing goes to the source and puts
// the end where the writing stopped.
class TkxSkinPartStream : public TStream {
  KX_CLASS(TkxSkinPartStream, TStream)
 public:
  virtual void Create(TStream* ASource, Int64 AStart, Int64 ASize);
  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override { return FPosEnd - FPosStart; }

 private:
  Int64 FPosEnd = 0;
  Int64 FPosStart = 0;
  TStream* FSource = nullptr;
};
