// The picture class of the layer: pixels in a library image, built on demand from the bytes it was loaded
// from or from its pixel array.
#include <algorithm>
#include <cstring>

#include "platform/forms/Clipbrd.h"
#include "platform/gdiplus/GdiPlusStream.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Streams.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/foundation/kxGDIPlusClasses.h"

// A format outside the table gives kxImageUnknown, on which CreateHandleFromImageData redraws the
// image into a plain bitmap.
TkxImageDataFormat kxGetImageDataFormat(const GUID& AFormat) {
  struct TEntry {
    const GUID* Format;
    TkxImageDataFormat Kind;
  };
  static const TEntry Map[] = {{&ImageFormatBMP, kxImageBitmap}, {&ImageFormatMemoryBMP, kxImageMemoryBmp},
                               {&ImageFormatJPEG, kxImageJpeg},  {&ImageFormatPNG, kxImagePng},
                               {&ImageFormatTIFF, kxImageTiff},  {&ImageFormatGIF, kxImageGif},
                               {&ImageFormatIcon, kxImageIcon},  {&ImageFormatEMF, kxImageEmf},
                               {&ImageFormatWMF, kxImageWmf}};
  for (const TEntry& E : Map)
    if (*E.Format == AFormat) return E.Kind;
  return kxImageUnknown;
}

CLSID kxGetImageEncoder(TkxImageDataFormat AFormat) {
  switch (AFormat) {
  case kxImageBitmap:
  case kxImageMemoryBmp:
    return BMPEncoder;
  case kxImageJpeg:
    return JPEGEncoder;
  case kxImagePng:
    return PNGEncoder;
  case kxImageTiff:
    return TIFFEncoder;
  case kxImageGif:
    return GIFEncoder;
  case kxImageEmf:
  case kxImageIcon:
  case kxImageWmf:
    return CLSID{};
  default:
    throw EkxException(u"kxGetImageEncoder fails");
  }
}

namespace {
// Copies the whole stream whatever its position, and leaves the source at its end, so a reader of
// the source must rewind it first. The copy starts at 0 and belongs to the caller. Null gives
// null, for images that hold only pixels.
TkxGPMemoryStream* CloneStream(TkxGPMemoryStream* AStream) {
  if (!AStream) return nullptr;
  TkxGPMemoryStream* Result = New<TkxGPMemoryStream>();
  AStream->SetPosition(0);
  Result->CopyFrom(AStream, AStream->Size());
  Result->SetPosition(0);
  return Result;
}

// The four bytes as one number. Blue is the lowest byte, so blue 1, green 2, red 3 and reserved 4
// give 0x04030201.
Cardinal PixelValue(const RGBQUAD& Q) {
  Cardinal V;
  std::memcpy(&V, &Q, 4);
  return V;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Image data

void TkxGPImageData::Destroy() {
  FreeImageData();
  Inherited::Destroy();
}

// Drops the picture and a pending resize but leaves the three transparency fields.
// CreateHandleFromBitmap depends on that: it sets them before it frees the old content.
void TkxGPImageData::FreeImageData() {
  FBits.clear();
  FBitsBounds = TSize();
  FNewSize = TSize();
  FreeAndNil(FData);
}

// The pixels are copied, not shared: the source's library image draws into its own array in place.
void TkxGPImageData::Assign(TkxGPImageData* ASource) {
  // The transparency fields are not copied here; AssignFromGpImage carries FTransparent over
  // itself.
  FreeImageData();
  FBits = ASource->FBits;
  FBitsBounds = ASource->FBitsBounds;
  FNewSize = ASource->FNewSize;
  FData = CloneStream(ASource->FData);
}

void TkxGPImageData::LoadFromBits(TRGBColorArray ABits, const TSize& ASize, bool AHasAlphaChannel) {
  FreeImageData();
  FBits = std::move(ABits);
  FBitsBounds = ASize;
  if (AHasAlphaChannel || FBits.empty()) return;
  Cardinal Key;
  if (FTransparentMode == tmFixed) {
    const Cardinal C = static_cast<Cardinal>(ColorToRGB(FTransparentColor));
    // A TColor has red in the low byte and a pixel has blue there, so the two are swapped: red
    // 0x0000FF becomes 0xFF0000. The top byte stays 0, and as all four bytes are compared, a pixel
    // matches only while its reserved byte is 0.
    Key = ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
  } else {
    // In automatic mode the key is the first pixel of the last row, the bottom left corner: index
    // 15 * 16 = 240 in a 16 by 16 image.
    Key = PixelValue(FBits[static_cast<std::size_t>((ASize.cy - 1) * ASize.cx)]);
  }
  for (RGBQUAD& Q : FBits) {
    // A transparent pixel of a premultiplied buffer has no colour either.
    if (FTransparent && PixelValue(Q) == Key)
      Q = RGBQUAD{0, 0, 0, 0};
    else
      Q.rgbReserved = 255;
  }
}

// ---------------------------------------------------------------------------------------------------
// Construction

void TkxGPImage::Create() {
  Inherited::Create();
  FImageData = New<TkxGPImageData>();
  FAnimationLoop = bTrue;
}

void TkxGPImage::Create(const TSize& ASize, Cardinal AColor) {
  Create();
  RGBQUAD Q;
  // The colour is laid out as a pixel and kept as given, so its parts must already be multiplied
  // by the alpha: half-transparent red is 0x80800000, not 0x80FF0000.
  std::memcpy(&Q, &AColor, 4);
  LoadFromBits(ASize.cx, ASize.cy, TRGBColorArray(static_cast<std::size_t>(ASize.cx * ASize.cy), Q), true);
}

void TkxGPImage::Create(TBitmap* ABitmap) {
  Create();
  SetBitmap(ABitmap);
}

void TkxGPImage::Create(Integer AWidth, Integer AHeight, const TRGBColorArray& ABits, bool AHasAlphaChannel) {
  Create();
  LoadFromBits(AWidth, AHeight, ABits, AHasAlphaChannel);
}

void TkxGPImage::Create(TStream* AStream) {
  Create();
  LoadFromStream(AStream);
}

void TkxGPImage::Create(HBITMAP AHandle) {
  Create();
  CreateHandleFromHBITMAP(AHandle);
}

void TkxGPImage::Destroy() {
  // The controller keeps a plain pointer to this image, so it goes first. FreeHandle still uses
  // FImageData, which therefore goes after it.
  StopAnimation();
  FreeHandle();
  FreeAndNil(FImageData);
  Inherited::Destroy();
}

void TkxGPImage::Changed(TObject* Sender) {
  // IsAlphaUsed keeps its answer until this runs. Code that changes the picture without calling
  // Changed would leave an outdated answer behind.
  FIsAlphaUsedAssigned = false;
  Inherited::Changed(Sender);
}

// ---------------------------------------------------------------------------------------------------
// Loading

void TkxGPImage::LoadFromStream(TStream* AStream) {
  // Only the bytes from the current position onwards are stored. They are decoded when the handle
  // is first asked for, so damaged data raises its error there and not here.
  FreeHandle();
  const Int64 Count = AStream->Size() - AStream->Position();
  if (Count > 0) {
    FImageData->FData = New<TkxGPMemoryStream>();
    FImageData->FData->CopyFrom(AStream, Count);
  }
  Changed(this);
}

void TkxGPImage::LoadFromResource(Pointer AInstance, const String& AResName, const String& AResType) {
  TOwned<TResourceStream> S = MakeOwned<TResourceStream>(AInstance, AResName, AResType);
  LoadFromStream(S.get());
}

void TkxGPImage::LoadFromBits(Integer AWidth, Integer AHeight, const TRGBColorArray& ABits,
                              bool AHasAlphaChannel) {
  FreeHandle();
  FImageData->LoadFromBits(ABits, TSize(AWidth, AHeight), AHasAlphaChannel);
  Changed(this);
}

void TkxGPImage::SetBitmap(TBitmap* ABitmap) {
  CreateHandleFromBitmap(ABitmap);
  Changed(this);
}

// Despite its name this stores only the pixels and the transparency settings; the library image is
// built from them on the next call of Handle.
void TkxGPImage::CreateHandleFromBitmap(TBitmap* ABitmap) {
  // The flag is only ever switched on here, which lets a descendant such as TkxSmartGlyph force it
  // before the call.
  FImageData->FTransparent = FImageData->FTransparent || ABitmap->Transparent();
  FImageData->FTransparentColor = ABitmap->TransparentColor();
  FImageData->FTransparentMode = ABitmap->TransparentMode();
  const Integer W = ABitmap->Width(), H = ABitmap->Height();
  if (W <= 0 || H <= 0) return;
  TRGBColorArray Bits(static_cast<std::size_t>(W * H));
  for (Integer Y = 0; Y < H; ++Y)
    std::memcpy(&Bits[static_cast<std::size_t>(Y * W)], ABitmap->ScanLine(Y),
                static_cast<std::size_t>(W) * 4);
  bool AnyAlpha = false, AllZero = true;
  for (const RGBQUAD& Q : Bits) {
    AnyAlpha = AnyAlpha || Q.rgbReserved != 0;
    AllZero = AllZero && PixelValue(Q) == 0;
  }
  // Pixels with colour but no alpha anywhere, such as all 0x00FF0000, come from a bitmap whose
  // alpha was not filled in, so it is derived instead. A bitmap of nothing but zeros is taken as
  // fully transparent.
  const bool HasAlpha = ABitmap->PixelFormat() == pf32bit && (AnyAlpha || AllZero);
  FreeHandle();
  FImageData->LoadFromBits(std::move(Bits), TSize(W, H), HasAlpha);
}

// An override may leave the stream further on when it answers true, as the glyph's does behind a
// length; CreateHandleFromImageData loads from wherever it stands.
bool TkxGPImage::IsBitmapStream(TStream* AStream) {
  Byte Header[14] = {};
  const Integer Read = AStream->Read(Header, 14);
  AStream->Seek(-Read, soCurrent);
  return Read == 14 && Header[0] == 'B' && Header[1] == 'M';
}

// An empty image counts as loaded, so nothing is built for it and Handle returns null. Callers
// test for that.
bool TkxGPImage::GetLoaded() {
  return FHandle || FImageData->GetIsEmpty();
}

void TkxGPImage::HandleNeeded() {
  if (!GetLoaded()) CreateHandleFromImageData();
}

void TkxGPImage::CreateHandleFromBits() {
  TkxGPImageData* D = FImageData;
  GpBitmap* Bitmap = nullptr;
  // The library works directly on the memory of FBits, so the array must not be resized or
  // released while this handle lives. The format expects colours already multiplied by alpha; a
  // row is 4 bytes a pixel, 40 for a width of 10.
  GdipCheck(GdipCreateBitmapFromScan0(D->FBitsBounds.cx, D->FBitsBounds.cy, 4 * D->FBitsBounds.cx,
                                      PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(D->FBits.data()),
                                      &Bitmap));
  FHandle = Bitmap;
}

void TkxGPImage::CreateHandleFromImageData() {
  if (!CheckGdiPlus()) throw EkxGdipException(GdiplusNotInitialized);
  TkxGPImageData* D = FImageData;
  // Pixels take precedence over encoded bytes when both are held.
  if (D->FBits.empty()) {
    D->FData->SetPosition(0);
    // BMP data goes through TBitmap instead of the library's loader, so that the transparent
    // colour and the alpha rules of CreateHandleFromBitmap apply to it.
    if (CanCreateHandleFromBitmapStream() && IsBitmapStream(D->FData)) {
      {
        TOwned<TBitmap> Bitmap = MakeOwned<TBitmap>();
        Bitmap->LoadFromStream(D->FData);
        D->FreeImageData();
        CreateHandleFromBitmap(Bitmap.get());
      }
      // A bitmap without area stores no pixels, and then no handle is made.
      if (!D->FBits.empty()) CreateHandleFromBits();
    } else {
      TkxGPStreamAdapter Adapter(D->FData);
      GdipCheck(GdipLoadImageFromStream(&Adapter, &FHandle));
    }
  } else {
    CreateHandleFromBits();
  }
  RecognizeFormat();
  // Carries out a Resize that was asked for before there was a handle. FHandle is set by now, so
  // the calls inside do not come back into this method.
  if (D->FNewSize.cx > 0 && D->FNewSize.cy > 0) Resize(D->FNewSize);
  // kxGetImageEncoder raises for an unknown format, so such an image is redrawn into a new bitmap.
  // SetHandle then disposes of the old image along with its stored bytes.
  if (FHandle && FImageDataFormat == kxImageUnknown) {
    const TSize S = GetSize();
    GpBitmap* Bitmap = kxGpCreateBitmap(S);
    GpGraphics* G = nullptr;
    GdipGetImageGraphicsContext(Bitmap, &G);
    GdipDrawImageRectI(G, FHandle, 0, 0, S.cx, S.cy);
    GdipDeleteGraphics(G);
    SetHandle(Bitmap);
  }
  // Comes last, since the steps above may have replaced the handle. It also restores the frame
  // when Dormant had dropped the image.
  InternalSelectActiveFrame(FActiveFrame);
}

// FImageData stays empty here: the picture lives in the handle alone. For this state GetEmpty
// looks at the handle first and AssignFromGpImage goes through a stream.
void TkxGPImage::CreateHandleFromHBITMAP(HBITMAP AHandle) {
  FreeHandle();
  GpBitmap* Bitmap = nullptr;
  GdipCheck(GdipCreateBitmapFromHBITMAP(AHandle, nullptr, &Bitmap));
  FHandle = Bitmap;
  RecognizeFormat();
}

void TkxGPImage::RecognizeFormat() {
  GUID Format{};
  FImageDataFormat = FHandle && GdipGetImageRawFormat(FHandle, &Format) == Ok ? kxGetImageDataFormat(Format)
                                                                              : kxImageUnknown;
}

void TkxGPImage::FreeHandle() {
  // The image goes before its data, because a handle made by CreateHandleFromBits reads from
  // FBits. The stored source is lost as well, so whoever wants to keep it must detach it first, as
  // Dormant does.
  if (FHandle) GdipDisposeImage(FHandle);
  FHandle = nullptr;
  FImageDataFormat = kxImageUnknown;
  FImageData->FreeImageData();
}

void TkxGPImage::SetHandle(GpImage* AHandle) {
  // Setting the same handle again must do nothing: FreeHandle would dispose of the very image
  // being passed in. Otherwise the handle becomes this object's own.
  if (AHandle == FHandle) return;
  FreeHandle();
  FHandle = AHandle;
  RecognizeFormat();
  Changed(this);
}

GpImage* TkxGPImage::Handle() {
  HandleNeeded();
  return FHandle;
}

TkxImageDataFormat TkxGPImage::ImageDataFormat() {
  HandleNeeded();
  return FImageDataFormat;
}

// ---------------------------------------------------------------------------------------------------
// Saving

TkxGPMemoryStream* TkxGPImage::CreateStream(TkxImageDataFormat AFormat) {
  // Stored bytes of the wanted format are copied, not encoded again, so a JPEG loses no quality
  // and a GIF keeps its frames. Either way the caller frees the stream, which stands at 0. FHandle
  // must exist before the call.
  if (AFormat == FImageDataFormat && FImageData->FData) return CloneStream(FImageData->FData);
  const CLSID Encoder = kxGetImageEncoder(AFormat);
  if (!IsCodecIDValid(Encoder)) throw EkxException(u"InternalSaveToStream fails");
  TkxGPMemoryStream* Result = New<TkxGPMemoryStream>();
  TkxGPStreamAdapter Adapter(Result);
  const GpStatus Status = GdipSaveImageToStream(FHandle, &Adapter, &Encoder, nullptr);
  if (Status != Ok) {
    Result->Free();
    GdipCheck(Status);
  }
  Result->SetPosition(0);
  return Result;
}

void TkxGPImage::PopulateImageDataFromHandle() {
  // Keeps the encoded form for later saves and for Dormant. The handle must have been built, since
  // that also sets FImageDataFormat.
  if (!FImageData->FData) FImageData->FData = CreateStream(FImageDataFormat);
}

void TkxGPImage::SaveToStream(TStream* AStream) {
  SaveToStreamByCodec(AStream, ImageDataFormat());
}

void TkxGPImage::SaveToStreamByCodec(TStream* AStream, TkxImageDataFormat AFormat) {
  // An empty image writes nothing and raises no error.
  if (!Handle()) return;
  PopulateImageDataFromHandle();
  TkxGPMemoryStream* S = CreateStream(AFormat);
  AStream->CopyFrom(S, S->Size());
  S->Free();
}

void TkxPNGImage::SaveToStream(TStream* AStream) {
  // An image loaded from PNG passes its own bytes on; other formats are encoded.
  SaveToStreamByCodec(AStream, kxImagePng);
}

// ---------------------------------------------------------------------------------------------------
// Queries

TSize TkxGPImage::GetSize() {
  if (!Handle()) return TSize();
  UINT W = 0, H = 0;
  GdipGetImageWidth(FHandle, &W);
  GdipGetImageHeight(FHandle, &H);
  return TSize(static_cast<Integer>(W), static_cast<Integer>(H));
}

Integer TkxGPImage::GetWidth() const {
  // The size comes from the library image, so even this const query may have to build it, hence
  // the cast.
  return const_cast<TkxGPImage*>(this)->GetSize().cx;
}

Integer TkxGPImage::GetHeight() const {
  return const_cast<TkxGPImage*>(this)->GetSize().cy;
}

bool TkxGPImage::GetEmpty() const {
  // Without a handle the presence of stored data decides, so the question does not cause any
  // decoding.
  if (FHandle) return const_cast<TkxGPImage*>(this)->GetClientRect().IsEmpty();
  return FImageData->GetIsEmpty();
}

bool TkxGPImage::GetTransparent() const {
  return const_cast<TkxGPImage*>(this)->IsAlphaUsed();
}

bool TkxGPImage::IsAlphaUsed() {
  if (!FIsAlphaUsedAssigned) {
    FIsAlphaUsed = CheckAlphaUsed();
    FIsAlphaUsedAssigned = true;
  }
  return FIsAlphaUsed;
}

bool TkxGPImage::CheckAlphaUsed() {
  if (Empty()) return false;
  for (const RGBQUAD& Q : GetBitmapBits())
    if (Q.rgbReserved != 255) return true;
  return false;
}

TBitmap* TkxGPImage::GetAsBitmap() {
  TBitmap* Result = New<TBitmap>();
  Result->SetPixelFormat(pf32bit);
  // A null handle or an image that is no bitmap, such as a metafile, gives an empty TBitmap. The
  // caller frees the result.
  if (auto* Bitmap = dynamic_cast<GpBitmap*>(Handle())) {
    HBITMAP H = nullptr;
    GdipCheck(GdipCreateHBITMAPFromBitmap(Bitmap, &H, 0));
    Result->SetHandle(H);
    Result->SetPixelFormat(pf32bit);
  }
  return Result;
}

TRGBColorArray TkxGPImage::GetBitmapBits() {
  TBitmap* B = GetAsBitmap();
  const Integer W = B->Width(), H = B->Height();
  TRGBColorArray Result(static_cast<std::size_t>(W * H));
  for (Integer Y = 0; Y < H; ++Y)
    std::memcpy(&Result[static_cast<std::size_t>(Y * W)], B->ScanLine(Y), static_cast<std::size_t>(W) * 4);
  B->Free();
  return Result;
}

bool TkxGPImage::Compare(TkxGPImage* AImage) {
  // Decoded pixels are compared, not stored bytes, so a PNG and a BMP of the same picture can be
  // equal.
  if (GetSize() != AImage->GetSize()) return false;
  if (Empty() || AImage->Empty()) return true;
  const TRGBColorArray A = GetBitmapBits(), B = AImage->GetBitmapBits();
  return A.size() == B.size() && std::memcmp(A.data(), B.data(), A.size() * 4) == 0;
}

bool TkxGPImage::Equals(TGraphic* AGraphic) {
  if (auto* Image = dynamic_cast<TkxGPImage*>(AGraphic)) return Compare(Image);
  return Inherited::Equals(AGraphic);
}

Cardinal TkxGPImage::GetHashCode() {
  if (Empty()) return 0;
  const TRGBColorArray Bits = GetBitmapBits();
  // The size is not part of the value: 2 by 8 and 4 by 4 images of one colour share it, and
  // Compare tells them apart.
  return kxCRC32(Bits.data(), static_cast<Integer>(Bits.size() * 4));
}

// ---------------------------------------------------------------------------------------------------
// Changes

void TkxGPImage::ChangeColor(TColor AColor) {
  if (AColor == clNone || AColor == clDefault || Empty()) return;
  const Cardinal C = static_cast<Cardinal>(ColorToRGB(AColor));
  const Integer R = C & 0xFF, G = (C >> 8) & 0xFF, B = (C >> 16) & 0xFF;
  const TSize S = GetSize();
  TRGBColorArray Bits = GetBitmapBits();
  for (RGBQUAD& Q : Bits) {
    // Alpha is kept and the new colour is multiplied by it, as the pixel format requires: a part
    // of 200 at alpha 128 becomes 100.
    Q.rgbBlue = static_cast<Byte>(MulDiv(B, Q.rgbReserved, 255));
    Q.rgbGreen = static_cast<Byte>(MulDiv(G, Q.rgbReserved, 255));
    Q.rgbRed = static_cast<Byte>(MulDiv(R, Q.rgbReserved, 255));
  }
  // The image now consists of pixels only; its encoded bytes and former format are gone.
  LoadFromBits(S.cx, S.cy, Bits, true);
}

void TkxGPImage::Resize(Integer AWidth, Integer AHeight) {
  FImageData->FNewSize = TSize(AWidth, AHeight);
  // Without a handle the size is only noted, and CreateHandleFromImageData applies it later.
  if (!FHandle) return;
  const TSize Old = GetSize();
  GpBitmap* Bitmap = kxGpCreateBitmap(AWidth, AHeight);
  GpGraphics* G = nullptr;
  GdipCheck(GdipGetImageGraphicsContext(Bitmap, &G));
  GdipDrawImageRectRectI(G, FHandle, 0, 0, AWidth, AHeight, 0, 0, Old.cx, Old.cy, UnitPixel, nullptr, nullptr,
                         nullptr);
  GdipDeleteGraphics(G);
  // Through FreeHandle this also clears the noted size and the old encoded bytes, so a later save
  // encodes the resized picture.
  SetHandle(Bitmap);
}

void TkxGPImage::Clear() {
  if (FHandle || !FImageData->GetIsEmpty()) {
    FreeHandle();
    Changed(this);
  }
}

TkxGPImage* TkxGPImage::Clone() {
  // Made from the actual class, so the copy of a TkxPNGImage still saves as PNG. The caller owns
  // it.
  TkxGPImage* Result = NewOf<TkxGPImage>(ClassType());
  Result->AssignFromGpImage(this);
  return Result;
}

void TkxGPImage::Dormant() {
  if (!FHandle) return;
  PopulateImageDataFromHandle();
  TkxGPMemoryStream* Data = FImageData->FData;
  // Detached because FreeHandle would free it with the rest. Once it is put back, the next call of
  // Handle decodes it again. The picture is the same, so Changed is not called.
  FImageData->FData = nullptr;
  TRGBColorArray Bits = FImageData->FBits; // the bytes stay; the pixels are rebuilt from them
  FreeHandle();
  FImageData->FData = Data;
}

void TkxGPImage::Assign(TPersistent* ASource) {
  // TkxGPImage is tested before its base TGraphic; the other way round an image would be drawn
  // onto a 24-bit bitmap and lose its alpha.
  if (!ASource)
    Clear();
  else if (auto* Image = dynamic_cast<TkxGPImage*>(ASource))
    AssignFromGpImage(Image);
  else if (auto* Graphic = dynamic_cast<TGraphic*>(ASource))
    AssignFromGraphic(Graphic);
  else if (dynamic_cast<TClipboard*>(ASource))
    PasteFromClipboard();
  else
    Inherited::Assign(ASource);
}

void TkxGPImage::AssignTo(TPersistent* ADest) {
  if (auto* Image = dynamic_cast<TkxGPImage*>(ADest)) {
    Image->Assign(this);
  } else if (auto* Bitmap = dynamic_cast<TBitmap*>(ADest)) {
    TOwned<TBitmap> B(GetAsBitmap());
    Bitmap->Assign(B.get());
  } else {
    Inherited::AssignTo(ADest);
  }
}

void TkxGPImage::AssignFromGpImage(TkxGPImage* AImage) {
  // A source that still has its bytes or pixels is copied without decoding. One that lives only in
  // its handle is encoded into a stream and loaded from there.
  if (!AImage->FImageData->GetIsEmpty()) {
    FreeHandle();
    FImageData->FTransparent = AImage->FImageData->FTransparent;
    FImageData->Assign(AImage->FImageData);
    Changed(this);
  } else if (AImage->Empty()) {
    Clear();
  } else {
    TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
    AImage->SaveToStream(S.get());
    S->SetPosition(0);
    LoadFromStream(S.get());
  }
}

void TkxGPImage::AssignFromGraphic(TGraphic* AGraphic) {
  if (auto* Bitmap = dynamic_cast<TBitmap*>(AGraphic)) return SetBitmap(Bitmap);
  TBitmap* B = New<TBitmap>();
  // A 24-bit bitmap has no alpha, so the result is opaque unless FTransparent is set.
  B->SetPixelFormat(pf24bit);
  B->SetSize(AGraphic->Width(), AGraphic->Height());
  B->Canvas()->Draw(0, 0, AGraphic);
  SetBitmap(B);
  B->Free();
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void TkxGPImage::Draw(TCanvas* ACanvas, const TRect& R) {
  StretchDraw(ACanvas->Handle(), R, 255);
}

void TkxGPImage::StretchDraw(HDC DC, const TRect& ADest, Byte AAlpha) {
  StretchDraw(DC, ADest, GetClientRect(), AAlpha);
}

void TkxGPImage::StretchDraw(HDC DC, const TRect& ADest, const TRect& ASource, Byte AAlpha) {
  if (!Handle()) return;
  TkxGPPaintCanvas* C = kxGPPaintCanvas();
  C->BeginPaint(DC, ADest);
  // The canvas is shared, so its paint must end even when drawing raises.
  auto Cleanup = Finally([&] { C->EndPaint(); });
  kxGpDrawImage(C->Handle(), ADest, ASource, FHandle, AAlpha);
}

// ---------------------------------------------------------------------------------------------------
// Animation

bool TkxGPImage::GetPropertyValue(PROPID AID, std::vector<Byte>& AData) {
  AData.clear();
  if (!Handle()) return false;
  UINT Size = 0;
  // The size covers the record and the value behind it, so no more than the record means there is
  // no value.
  if (GdipGetPropertyItemSize(FHandle, AID, &Size) != Ok || Size <= sizeof(PropertyItem)) return false;
  // Rounded up to whole units to give the record its alignment: with 16-byte units, 40 bytes take
  // 3. The value pointer leads into this buffer, so the value is copied out before returning.
  std::vector<std::max_align_t> Buffer((Size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
  auto* Item = reinterpret_cast<PropertyItem*>(Buffer.data());
  if (GdipGetPropertyItem(FHandle, AID, Size, Item) != Ok) return false;
  const Byte* Value = static_cast<const Byte*>(Item->value);
  AData.assign(Value, Value + Item->length);
  return !AData.empty();
}

Integer TkxGPImage::GetAnimationFrameCount() {
  if (Empty()) return 0;
  UINT Count = 0;
  // Only images with exactly one frame dimension count as animated; others report 0 frames.
  if (GdipImageGetFrameDimensionsCount(Handle(), &Count) != Ok || Count != 1) return 0;
  GdipCheck(GdipImageGetFrameDimensionsList(FHandle, &FDimensionID, 1));
  UINT Frames = 0;
  GdipCheck(GdipImageGetFrameCount(FHandle, &FDimensionID, &Frames));
  return static_cast<Integer>(Frames);
}

Integer TkxGPImage::GetAnimationFrameDelay() {
  if (FAnimationFrameDelay != 0) return FAnimationFrameDelay;
  std::vector<Byte> Data;
  if (GetPropertyValue(PropertyTagFrameDelay, Data) && Data.size() >= (FActiveFrame + 1) * 4) {
    Cardinal Delay;
    // The property holds one 32-bit number per frame in hundredths of a second. Frame 2 reads
    // bytes 8 to 11, and a 7 there gives 70 milliseconds. A delay set by hand takes precedence.
    std::memcpy(&Delay, &Data[FActiveFrame * 4], 4);
    return static_cast<Integer>(Delay) * 10;
  }
  return 75;
}

Integer TkxGPImage::GetAnimationLoopCount() {
  std::vector<Byte> Data;
  if (!GetPropertyValue(PropertyTagLoopCount, Data) || Data.size() < 2) return 0;
  // Low byte first: 5 and 1 give 261. SetActiveFrame takes 0 as endless.
  return Data[0] | (Data[1] << 8);
}

void TkxGPImage::SetActiveFrame(Integer AValue) {
  Integer Frame = std::max(AValue, 0);
  const Integer Count = GetAnimationFrameCount();
  if (Frame >= Count) {
    // With 4 frames, bDefault and a loop count of 2, asking for frame 4 wraps to 0 twice; the
    // third time the index is 2 and the frame stays at 3. The timer handler takes an unchanged
    // frame as the end and stops the animation.
    const Integer Loops = FAnimationLoop == bDefault ? GetAnimationLoopCount() : 0;
    const bool Wrap = FAnimationLoop == bTrue ||
                      (FAnimationLoop == bDefault && (Loops == 0 || FAnimationLoopIndex < Loops));
    if (Wrap) {
      if (FAnimationLoop == bDefault && Loops != 0) ++FAnimationLoopIndex;
      Frame = 0;
    } else {
      Frame = std::max(Count - 1, 0);
    }
  }
  if (static_cast<Cardinal>(Frame) != FActiveFrame) {
    InternalSelectActiveFrame(static_cast<Cardinal>(Frame));
    Changed(this);
  }
}

void TkxGPImage::InternalSelectActiveFrame(Cardinal AFrame) {
  FActiveFrame = AFrame;
  if (!FHandle) return;
  UINT Count = 0;
  if (GdipImageGetFrameDimensionsCount(FHandle, &Count) == Ok && Count == 1)
    GdipImageGetFrameDimensionsList(FHandle, &FDimensionID, 1);
  // A frame the image does not have falls back to the first one.
  if (GdipImageSelectActiveFrame(FHandle, &FDimensionID, AFrame) != Ok && AFrame != 0)
    GdipImageSelectActiveFrame(FHandle, &FDimensionID, 0);
}

// ---------------------------------------------------------------------------------------------------
// Registration: the picture container knows the formats the library decodes.

namespace {
void RegisterImageFormats() {
  if (!CheckGdiPlus()) return;
  CheckImageCodecs();
  RegisterClasses({TkxPNGImage::StaticClass(), TkxSmartImage::StaticClass()});
  // CF_BITMAP is predefined by Windows, so it is entered directly and not registered by name.
  ImageClipboardFormats[kxImageBitmap] = CF_BITMAP;
  struct TRow {
    const char16_t* Extension;
    const char16_t* Description;
    TClass Class;
    TkxImageDataFormat Format;
    const char16_t* ClipboardName;
    const CLSID* Decoder;
  };
  const TRow Rows[] = {
      {u"TIFF", u"TIFF graphics from Tarnwick", TkxSmartImage::StaticClass(), kxImageTiff, u"TIFF",
       &TIFFDecoder},
      {u"TIF", u"TIFF graphics from Tarnwick", TkxSmartImage::StaticClass(), kxImageTiff, u"TIFF",
       &TIFFDecoder},
      {u"GIF", u"GIF graphics from Tarnwick", TkxSmartImage::StaticClass(), kxImageGif, u"GIF", &GIFDecoder},
      {u"JPEG", u"JPEG graphics from Tarnwick", TkxSmartImage::StaticClass(), kxImageJpeg, u"JPEG",
       &JPEGDecoder},
      {u"JPG", u"JPEG graphics from Tarnwick", TkxSmartImage::StaticClass(), kxImageJpeg, u"JPEG",
       &JPEGDecoder},
      {u"PNG", u"PNG graphics from Tarnwick", TkxPNGImage::StaticClass(), kxImagePng, u"PNG", &PNGDecoder}};
  for (const TRow& R : Rows) {
    // Formats without a usable decoder are left out, so the picture container does not offer them.
    if (!IsCodecIDValid(*R.Decoder)) continue;
    TPicture::RegisterFileFormat(R.Extension, R.Description, R.Class);
    RegisterImageClipboardFormat(R.Format, R.ClipboardName, R.Class);
  }
}

// The picture container's table and the class registry may go with the program before the units
// loader shuts down, so the classes stay in both.
void UnregisterImageFormats() {
  kxGpFreeSharedObjects();
}

// The static object's constructor runs at program start and hands both routines to the units
// loader, if there is one.
struct TkxGPImageUnit {
  TkxGPImageUnit() {
    if (TkxUnitsLoader* Loader = kxUnitsLoader())
      Loader->AddUnit(&RegisterImageFormats, &UnregisterImageFormats);
  }
} ImageUnit;
} // namespace
