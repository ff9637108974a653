// Bitmaps, pixel access and the compressed bitmap stream.
#include <algorithm>
#include <cstring>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxGraphicsInternal.h"
#include "ui/foundation/kxCore.h"

namespace {

// Converts bitmaps to 32-bit pixel arrays and back, and stores bitmap data in a stream either
// plain or packed into runs. GetBitmapBits and SetBitmapBits carry the pixels for the colour and
// alpha methods further down. TgxBitmap gathers changes under a lock count, and the last EndUpdate
// passes them on through Changed to Update, where TgxBitmap32 refuses a format other than 32 bits.
// WriteData lets the base class write into memory and packs the result; ReadData unpacks into
// memory and hands that to the base reader, or goes straight to it when the signature does not
// match.
constexpr Byte AModeMask = 0x80;
// The count shares its byte with AModeMask and so has to stay within seven bits, 127 at most.
constexpr Integer AMaxRunCount = 125;

// A memory device context compatible with the screen, deleted with the object.
struct TMemoryDC {
  HDC DC = CreateCompatibleDC(nullptr);
  ~TMemoryDC() { DeleteDC(DC); }
};

// Pixels of 32 bits in BI_RGB form need no colour table, so the colour part of the structure stays
// zero.
BITMAPINFO BitmapInfo(Integer AWidth, Integer AHeight, bool ATopDownDIB) {
  BITMAPINFO AInfo{};
  kxFillBitmapInfoHeader(AInfo.bmiHeader, AWidth, AHeight, ATopDownDIB);
  return AInfo;
}

// The run codes of the blocks of ASource from AOffset on, B bytes a block.
void EncodeRuns(const Byte* AData, std::size_t ACount, Integer B, TStream* ADest) {
  const std::size_t ABlockSize = static_cast<std::size_t>(B);
  // Bytes past the last whole block would be left out, so WriteData passes a length that divides
  // by B.
  const std::size_t ABlocks = ACount / ABlockSize;
  auto Block = [&](std::size_t I) { return AData + I * ABlockSize; };
  auto Equal = [&](std::size_t I, std::size_t J) { return std::memcmp(Block(I), Block(J), ABlockSize) == 0; };
  std::size_t APos = 0;
  while (APos < ABlocks) {
    Integer ACountInRun = 1;
    bool ARepeat = false;
    if (APos + 1 < ABlocks) {
      ARepeat = Equal(APos + 1, APos);
      if (ARepeat) {
        // The comparison is with the first block of the run. The bound is tested before Equal,
        // which would otherwise read past the data.
        while (ACountInRun < AMaxRunCount && APos + static_cast<std::size_t>(ACountInRun) < ABlocks &&
               Equal(APos + static_cast<std::size_t>(ACountInRun), APos))
          ++ACountInRun;
      } else {
        while (ACountInRun < AMaxRunCount && APos + static_cast<std::size_t>(ACountInRun) < ABlocks) {
          const std::size_t ANext = APos + static_cast<std::size_t>(ACountInRun);
          // Two equal neighbours start a repeat of their own, so the block counted last is handed
          // back to the next run. The count stays at 1 or more, because the first pair is already
          // known to differ.
          if (Equal(ANext, ANext - 1)) {
            --ACountInRun;
            break;
          }
          ++ACountInRun;
        }
      }
    }
    // A lone last block has no neighbour to compare with and goes out as a literal of one, 0x81.
    const Byte ACode = static_cast<Byte>(ACountInRun | (ARepeat ? 0 : AModeMask));
    ADest->WriteBuffer(&ACode, 1);
    if (ARepeat)
      ADest->WriteBuffer(Block(APos), B);
    else
      ADest->WriteBuffer(Block(APos), B * ACountInRun);
    APos += static_cast<std::size_t>(ACountInRun);
  }
}

// Decodes the run codes of ASource up to AEnd into ADest.
void DecodeRuns(TStream* ASource, Int64 AEnd, Integer B, TStream* ADest) {
  std::vector<Byte> ABuffer;
  while (ASource->Position() < AEnd) {
    Byte ACode = 0;
    if (ASource->Read(&ACode, 1) != 1) break;
    const Integer N = ACode & 0x7F;
    const Int64 AAvailable = AEnd - ASource->Position();
    if (ACode & AModeMask) {
      // With B = 3 the code 0x85 asks for 15 bytes; if 7 are left before AEnd, 7 are read. This
      // keeps a literal from running into the data after the record.
      const auto ALength = static_cast<Integer>(std::min<Int64>(static_cast<Int64>(N) * B, AAvailable));
      ABuffer.resize(static_cast<std::size_t>(ALength));
      const Integer ARead = ASource->Read(ABuffer.data(), ALength);
      ADest->Write(ABuffer.data(), ARead);
    } else {
      if (AAvailable < B) break;
      ABuffer.resize(static_cast<std::size_t>(B));
      ASource->ReadBuffer(ABuffer.data(), B);
      for (Integer I = 0; I < N; ++I)
        ADest->WriteBuffer(ABuffer.data(), B);
    }
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Pixel access

void kxFillBitmapInfoHeader(BITMAPINFOHEADER& AHeader, Integer AWidth, Integer AHeight, bool ATopDownDIB) {
  AHeader = BITMAPINFOHEADER{};
  AHeader.biSize = sizeof(BITMAPINFOHEADER);
  AHeader.biWidth = AWidth;
  // A negative height tells GDI that the first row in memory is the top one; a positive height
  // means bottom-up rows.
  AHeader.biHeight = ATopDownDIB ? -AHeight : AHeight;
  AHeader.biPlanes = 1;
  // At 32 bits a row is exactly AWidth RGBQUADs with no padding, which is why callers can index
  // pixels as row * width + column.
  AHeader.biBitCount = 32;
  AHeader.biCompression = BI_RGB;
}

void kxFillBitmapInfoHeader(BITMAPINFOHEADER& AHeader, TBitmap* ABitmap, bool ATopDownDIB) {
  kxFillBitmapInfoHeader(AHeader, ABitmap->Width(), ABitmap->Height(), ATopDownDIB);
}

// Asks for the whole image in one call and falls back to single rows if fewer than H lines arrive.
// The result is false when a row stays unreadable, and for a bitmap without width or height, which
// also leaves AColors empty.
bool GetBitmapBits(TBitmap* ABitmap, TRGBColors& AColors, bool ATopDownDIB) {
  const Integer W = ABitmap->Width(), H = ABitmap->Height();
  AColors.resize(static_cast<std::size_t>(W) * static_cast<std::size_t>(std::max(H, 0)));
  if (W <= 0 || H <= 0) return false;
  TMemoryDC ADC;
  BITMAPINFO AInfo = BitmapInfo(W, H, ATopDownDIB);
  if (GetDIBits(ADC.DC, ABitmap->Handle(), 0, static_cast<UINT>(H), AColors.data(), &AInfo, DIB_RGB_COLORS) ==
      H)
    return true;
  bool AResult = true;
  std::vector<RGBQUAD> ARow(static_cast<std::size_t>(W));
  for (Integer I = 0; I < H; ++I) {
    const Integer AScanLine = ATopDownDIB ? H - 1 - I : I;
    BITMAPINFO ARowInfo = BitmapInfo(W, H, false);
    RGBQUAD* ADest = &AColors[static_cast<std::size_t>(I) * static_cast<std::size_t>(W)];
    if (GetDIBits(ADC.DC, ABitmap->Handle(), static_cast<UINT>(AScanLine), 1, ADest, &ARowInfo,
                  DIB_RGB_COLORS) == 1)
      continue;
    // The second try reads into ARow and reaches ADest only on success. A failure turns the result
    // false, but the remaining rows are still read.
    const bool ARowRead = GetDIBits(ADC.DC, ABitmap->Handle(), static_cast<UINT>(AScanLine), 1, ARow.data(),
                                    &ARowInfo, DIB_RGB_COLORS) == 1;
    if (ARowRead) std::copy(ARow.begin(), ARow.end(), ADest);
    AResult = AResult && ARowRead;
  }
  return AResult;
}

// AColors must hold W * H pixels in the row order that ATopDownDIB gives, the same flag its
// GetBitmapBits call used.
void SetBitmapBits(TBitmap* ABitmap, const TRGBColors& AColors, bool ATopDownDIB) {
  const Integer W = ABitmap->Width(), H = ABitmap->Height();
  if (W <= 0 || H <= 0) return;
  TMemoryDC ADC;
  BITMAPINFO AInfo = BitmapInfo(W, H, ATopDownDIB);
  SetDIBits(ADC.DC, ABitmap->Handle(), 0, static_cast<UINT>(H), AColors.data(), &AInfo, DIB_RGB_COLORS);
}

// Returns bits per pixel. The table is indexed by the format's ordinal and must follow the order
// of TPixelFormat; device and custom formats have no fixed depth, so the canvas DC is asked.
Integer gxGetBitmapPixelFormat(TBitmap* ABitmap) {
  static constexpr Integer ABitCounts[] = {0, 1, 4, 8, 16, 16, 24, 32, 0};
  const TPixelFormat AFormat = ABitmap->PixelFormat();
  if (AFormat == pfDevice || AFormat == pfCustom)
    return GetDeviceCaps(ABitmap->Canvas()->Handle(), BITSPIXEL);
  return ABitCounts[AFormat];
}

// One pixel with a nonzero fourth byte is enough. Formats under 32 bits have no such byte and are
// answered without reading pixels; an empty bitmap gives false.
bool kxIsAlphaUsed(TBitmap* ABitmap) {
  if (gxGetBitmapPixelFormat(ABitmap) <= 31) return false;
  TRGBColors AColors;
  GetBitmapBits(ABitmap, AColors, false);
  return std::any_of(AColors.begin(), AColors.end(), [](const RGBQUAD& C) { return C.rgbReserved != 0; });
}

// ---------------------------------------------------------------------------------------------------
// TgxBitmap

void TgxBitmap::Create() {
  Create(0, 0);
}

void TgxBitmap::Create(const TRect& ARect) {
  Create(ARect.Width(), ARect.Height());
}

void TgxBitmap::Create(Integer AWidth, Integer AHeight) {
  Create(AWidth, AHeight, pf24bit);
}

void TgxBitmap::Create(const TRect& ARect, TPixelFormat APixelFormat) {
  Create(ARect.Width(), ARect.Height(), APixelFormat);
}

// The other overloads end here. The base has to be constructed before Initialize sets its format
// and size.
void TgxBitmap::Create(Integer AWidth, Integer AHeight, TPixelFormat APixelFormat) {
  TBitmap::Create();
  Initialize(AWidth, AHeight, APixelFormat);
}

// The wrapper goes first because it refers to the canvas that belongs to the base part.
void TgxBitmap::Destroy() {
  FreeAndNil(FgxCanvas);
  Inherited::Destroy();
}

// The lock joins the format and size changes into a single Changed call, made by EndUpdate when
// both are in place. TgxBitmap32 depends on this: its Update would throw if it ran before the
// format was set.
void TgxBitmap::Initialize(Integer AWidth, Integer AHeight, TPixelFormat APixelFormat) {
  BeginUpdate();
  {
    // If a setter throws, the count is taken back without a notification, so the bitmap does not
    // stay locked.
    auto Unlocked = OnFailure([this] { --FLockCount; });
    SetPixelFormat(APixelFormat);
    SetSize(AWidth, AHeight);
  }
  EndUpdate(true);
}

void TgxBitmap::BeginUpdate() {
  ++FLockCount;
}

// Calls nest. The notification comes when the count returns to zero, and then only if it is forced
// or a change was noted meanwhile.
void TgxBitmap::EndUpdate(bool AForceUpdate) {
  --FLockCount;
  if (FLockCount == 0 && (AForceUpdate || FModified)) Changed(this);
}

// While locked, a change is just remembered in FModified for EndUpdate. The flag is cleared last,
// after the notification and Update have returned.
void TgxBitmap::Changed(TObject* Sender) {
  if (ChangeLocked()) {
    FModified = true;
    return;
  }
  Inherited::Changed(Sender);
  Update();
  FModified = false;
}

// Negative sizes count as 0, and an unchanged size returns before the lock, so it raises no
// notification.
void TgxBitmap::SetSize(Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == Width() && AHeight == Height()) return;
  BeginUpdate();
  {
    auto Unlocked = OnFailure([this] { --FLockCount; });
    TBitmap::SetSize(AWidth, AHeight);
  }
  EndUpdate(false);
}

void TgxBitmap::CopyBitmap(TBitmap* ABitmap, DWORD ACopyMode) {
  CopyBitmap(ABitmap, ClientRect(), TPoint(0, 0), ACopyMode);
}

void TgxBitmap::CopyBitmap(TBitmap* ABitmap, const TRect& ADestRect, const TPoint& ASrcTopLeft,
                           DWORD ACopyMode) {
  gxBitBlt(Canvas()->Handle(), ABitmap->Canvas()->Handle(), ADestRect, ASrcTopLeft, ACopyMode);
}

void TgxBitmap::Rotate(TgxRotationAngle AAngle, bool AFlipVertically) {
  gxCanvas()->RotateBitmap(this, AAngle, AFlipVertically);
}

// Made on first use and kept; this object owns it and frees it in Destroy.
TgxCanvas* TgxBitmap::gxCanvas() {
  if (!FgxCanvas) FgxCanvas = New<TgxCanvas>(Canvas());
  return FgxCanvas;
}

// The packed record is the body size (4 bytes), the signature (4), the version (2), then B, S, S
// raw bytes and the runs. The stream must allow seeking, because the header is written after the
// body.
void TgxBitmap::WriteData(TStream* Stream) {
  if (!FCompressData) {
    TBitmap::WriteData(Stream);
    return;
  }
  TOwned<TMemoryStream> APlain = MakeOwned<TMemoryStream>();
  TBitmap::WriteData(APlain.get());
  const Int64 AStart = Stream->Position();
  // The size is known only once the body is written, so room for the ten header bytes is skipped
  // here.
  Stream->SetPosition(AStart + 10);
  // A block is one pixel, so neighbouring pixels of one colour compare equal. Depths below 8 bits
  // would give 0 and use single bytes instead.
  const Integer B = std::max(gxGetBitmapPixelFormat(this) / 8, 1);
  const auto ALength = static_cast<std::size_t>(APlain->Size());
  // The odd bytes go out raw in front so that the rest divides into blocks: 1000 bytes with B = 3
  // give S = 1 and 333 blocks.
  const Integer S = static_cast<Integer>(ALength % static_cast<std::size_t>(B));
  const Byte AHead[2] = {static_cast<Byte>(B), static_cast<Byte>(S)};
  Stream->WriteBuffer(AHead, 2);
  const auto* AData = static_cast<const Byte*>(APlain->Memory());
  if (S > 0) Stream->WriteBuffer(AData, S);
  EncodeRuns(AData + S, ALength - static_cast<std::size_t>(S), B, Stream);
  const Int64 AEnd = Stream->Position();
  // The size counts the body only, wherever the record starts in the stream.
  const auto ASize = static_cast<Integer>(AEnd - AStart - 10);
  Stream->SetPosition(AStart);
  Stream->WriteBuffer(&ASize, 4);
  Stream->WriteBuffer(AKXBMSignature, 4);
  const Word AVersion = AKXBMVersion;
  Stream->WriteBuffer(&AVersion, 2);
  // Back to the end of the body, so that whatever is written next follows the record.
  Stream->SetPosition(AEnd);
}

void TgxBitmap::ReadData(TStream* Stream) {
  const Int64 AStart = Stream->Position();
  Integer ASize = 0;
  char ASignature[4] = {};
  Word AVersion = 0;
  // The reads stop at the first short one. A mismatch means plain data, so the stream is rewound
  // and the base reads from AStart.
  const bool AHasHeader = Stream->Read(&ASize, 4) == 4 && Stream->Read(ASignature, 4) == 4 &&
                          Stream->Read(&AVersion, 2) == 2 &&
                          std::memcmp(ASignature, AKXBMSignature, sizeof(ASignature)) == 0;
  if (!AHasHeader) {
    Stream->SetPosition(AStart);
    TBitmap::ReadData(Stream);
    return;
  }
  // A negative size counts as 0, and a size larger than the stream is cut to its end.
  const Int64 AEnd = std::min(AStart + 10 + std::max(ASize, 0), Stream->Size());
  TOwned<TMemoryStream> ADecoded = MakeOwned<TMemoryStream>();
  // Version 1 has no B and S bytes: its runs start right after the header, in blocks of one byte.
  // An unknown version decodes nothing.
  if (AVersion == 1)
    DecodeRuns(Stream, AEnd, 1, ADecoded.get());
  else if (AVersion == 2 && AEnd - Stream->Position() >= 2) {
    Byte AHead[2] = {};
    Stream->ReadBuffer(AHead, 2);
    // A stored 0 is raised to 1, since DecodeRuns needs blocks of at least one byte.
    const Integer B = std::max<Integer>(AHead[0], 1);
    const auto S = static_cast<Integer>(std::min<Int64>(AHead[1], AEnd - Stream->Position()));
    std::vector<Byte> AShift(static_cast<std::size_t>(S));
    if (S > 0) {
      Stream->ReadBuffer(AShift.data(), S);
      ADecoded->WriteBuffer(AShift.data(), S);
    }
    DecodeRuns(Stream, AEnd, B, ADecoded.get());
  }
  // Leaves the stream behind the record even if decoding stopped early, so that the data after it
  // is found.
  Stream->SetPosition(AEnd);
  ADecoded->SetPosition(0);
  TBitmap::ReadData(ADecoded.get());
}

// ---------------------------------------------------------------------------------------------------
// TgxBitmap32

void TgxBitmap32::Create(Integer AWidth, Integer AHeight) {
  TgxBitmap::Create(AWidth, AHeight, pf32bit);
}

// Without AClear nothing here sets the pixels; callers that overwrite the whole bitmap can save
// the fill.
void TgxBitmap32::Create(Integer AWidth, Integer AHeight, bool AClear) {
  Create(AWidth, AHeight);
  if (AClear) Clear();
}

void TgxBitmap32::Create(const TRect& ARect, bool AClear) {
  Create(ARect.Width(), ARect.Height(), AClear);
}

void TgxBitmap32::Clear() {
  gxClearBitmap(this);
}

void TgxBitmap32::GetBitmapColors(TRGBColors& AColors) {
  GetBitmapBits(this, AColors, false);
}

void TgxBitmap32::SetBitmapColors(const TRGBColors& AColors) {
  SetBitmapBits(this, AColors, false);
}

// Changes the fourth byte of the pixels and leaves the colour bytes alone; they are not multiplied
// by the new alpha.
void TgxBitmap32::SetAlphaChannel(Byte AAlpha) {
  TRGBColors AColors;
  GetBitmapColors(AColors);
  for (RGBQUAD& C : AColors)
    C.rgbReserved = AAlpha;
  SetBitmapColors(AColors);
}

void TgxBitmap32::AlphaBlend(TBitmap* ADestBitmap, const TRect& ADestRect, bool ASmoothImage,
                             Byte AConstantAlpha) {
  gxAlphaBlend(ADestBitmap, this, ADestRect, ClientRect(), ASmoothImage, AConstantAlpha);
}

void TgxBitmap32::Filter(TBitmap* AMaskBitmap) {
  CopyBitmap(AMaskBitmap, 0x00220326);
}

// The stream may hold another format, which Update would reject. The lock postpones that check
// until the cleanup has converted the bitmap to pf32bit, so the conversion must come before
// EndUpdate.
void TgxBitmap32::LoadFromStream(TStream* Stream) {
  BeginUpdate();
  auto Cleanup = Finally([&] {
    SetPixelFormat(pf32bit);
    EndUpdate(true);
  });
  TgxBitmap::LoadFromStream(Stream);
}

// Reached from Changed, so switching this bitmap to another format while it is unlocked raises the
// exception.
void TgxBitmap32::Update() {
  if (PixelFormat() != pf32bit) throw EkxException(u"Wrong PixelFormat");
}

// ---------------------------------------------------------------------------------------------------
// Bitmap utilities

TBitmap* gxCreateBitmap(const TSize& ASize, TPixelFormat APixelFormat) {
  return gxCreateBitmap(ASize.cx, ASize.cy, APixelFormat);
}

TBitmap* gxCreateBitmap(const TRect& ARect, TPixelFormat APixelFormat) {
  return gxCreateBitmap(ARect.Width(), ARect.Height(), APixelFormat);
}

// The caller owns the new bitmap.
TBitmap* gxCreateBitmap(Integer AWidth, Integer AHeight, TPixelFormat APixelFormat) {
  TBitmap* ABitmap = New<TBitmap>();
  ABitmap->SetPixelFormat(APixelFormat);
  ABitmap->SetSize(AWidth, AHeight);
  return ABitmap;
}

void gxClearBitmap(TBitmap* ABitmap) {
  if (ABitmap->Empty()) return;
  RECT R{0, 0, ABitmap->Width(), ABitmap->Height()};
  FillRect(ABitmap->Canvas()->Handle(), &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// The copy covers the size of the destination. It draws through the DC handle, so the modified
// flag is set by hand.
void gxCopyBitmap(TBitmap* ADestination, TBitmap* ASource) {
  gxDrawBitmap(ADestination->Canvas()->Handle(), ASource,
               TRect(0, 0, ADestination->Width(), ADestination->Height()), TPoint(0, 0), SRCCOPY);
  ADestination->SetModified(true);
}

TBitmap* gxCloneBitmap(TBitmap* ABitmap) {
  TBitmap* AResult = New<TBitmap>();
  AResult->Assign(ABitmap);
  return AResult;
}

// Zero sizes keep the original dimensions. The result is a new DIB section that the caller must
// delete.
HBITMAP gxCopyImage(HBITMAP ABitmap) {
  return static_cast<HBITMAP>(CopyImage(ABitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}
