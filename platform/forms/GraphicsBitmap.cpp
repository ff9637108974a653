// The graphic base class and bitmaps.
#include <algorithm>
#include <cstring>

#include "platform/forms/BmpCodec.h"
#include "platform/forms/Graphics.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"

using kxforms::TDibImage;

// ---------------------------------------------------------------------------------------------------
// TGraphic
void TGraphic::LoadFromFile(const String& FileName) {
  // Opened for reading while other processes are denied write access, so the file can't change
  // halfway through the load. The owned stream closes when the method returns or throws.
  TOwned<TFileStream> s = MakeOwned<TFileStream>(FileName, static_cast<Word>(fmOpenRead | fmShareDenyWrite));
  LoadFromStream(s.get());
}

void TGraphic::SaveToFile(const String& FileName) {
  TOwned<TFileStream> s = MakeOwned<TFileStream>(FileName, fmCreate);
  SaveToStream(s.get());
}

// Compares by content: both graphics must have the same class, then each is saved to a memory
// stream and the bytes are compared. Two empty graphics of one class are equal, and an empty one
// never equals a filled one. The cost grows with the image size, since both are fully encoded.
bool TGraphic::Equals(TGraphic* Graphic) {
  if (!Graphic || Graphic->ClassType() != ClassType()) return false;
  if (Empty() || Graphic->Empty()) return Empty() && Graphic->Empty();
  TOwned<TMemoryStream> a = MakeOwned<TMemoryStream>();
  TOwned<TMemoryStream> b = MakeOwned<TMemoryStream>();
  SaveToStream(a.get());
  Graphic->SaveToStream(b.get());
  return a->Size() == b->Size() &&
         std::memcmp(a->Memory(), b->Memory(), static_cast<std::size_t>(a->Size())) == 0;
}

void TGraphic::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  bool HasData = !Empty();
  // With an ancestor, the data is filed when it differs from the ancestor's, even if this graphic
  // is empty; otherwise clearing an inherited picture would be lost. Without one, any non-empty
  // graphic is filed.
  if (auto* Ancestor = dynamic_cast<TGraphic*>(Filer->Ancestor())) HasData = !Equals(Ancestor);
  Filer->DefineBinaryProperty(
      u"Data", [this](TStream* S) { ReadData(S); }, [this](TStream* S) { WriteData(S); }, HasData);
}

// Changes the two dimensions one after the other. TBitmap has its own version that builds the new
// image in a single step.
void TGraphic::SetSize(Integer AWidth, Integer AHeight) {
  SetWidth(AWidth);
  SetHeight(AHeight);
}

// Setting true goes through Changed and so fires FOnChange; setting false only clears the flag,
// without an event.
void TGraphic::SetModified(bool Value) {
  if (Value)
    Changed(this);
  else
    FModified = false;
}

void TGraphic::Changed(TObject*) {
  FModified = true;
  if (FOnChange) FOnChange(this);
}

void TGraphic::DoSetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Changed(this);
}

// ---------------------------------------------------------------------------------------------------
// The canvas of a bitmap: a memory DC with the bitmap selected, made on first use.
class TBitmapCanvas : public TCanvas {
  KX_CLASS(TBitmapCanvas, TCanvas)
 public:
  // Keeps a plain pointer to the bitmap, which owns this canvas and outlives it.
  void Create(TBitmap* ABitmap) {
    Inherited::Create();
    FBitmap = ABitmap;
  }
  void Destroy() override {
    // Must come first: it detaches the DC from the base canvas while the font, pen and brush
    // objects still exist.
    FreeContext();
    Inherited::Destroy();
  }
  // Takes the DC apart in a fixed order. SetHandle(nullptr) first lets the base class deselect its
  // tools while the DC is alive, then the old bitmap goes back in so that the owner's bitmap is
  // free to be deleted, and then the DC is deleted. Calling it with no DC does nothing.
  void FreeContext() {
    if (!FDC) return;
    HDC dc = FDC;
    FDC = nullptr;
    SetHandle(nullptr);
    SelectObject(dc, FOldBitmap);
    DeleteDC(dc);
    FOldBitmap = nullptr;
  }

 protected:
  // Called by RequiredState when drawing needs a DC. If no DC can be made, it returns without
  // setting a handle and RequiredState throws. A bitmap without an image leaves the DC with its
  // default bitmap.
  void CreateHandle() override {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    FOldBitmap = FBitmap->FHandle ? SelectObject(dc, FBitmap->FHandle) : nullptr;
    FDC = dc;
    SetHandle(dc);
  }

 private:
  TBitmap* FBitmap = nullptr;
  // The DC made here, held apart from the base class's handle because SetHandle only detaches a DC
  // and never deletes it.
  HDC FDC = nullptr;
  // What the DC held before our bitmap was selected; it has to be selected back before the DC is
  // deleted.
  HGDIOBJ FOldBitmap = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// TBitmap
namespace {

// Makes the one pixel layout used for every bitmap here: 32 bits per pixel, top row first, rows of
// exactly Width * 4 bytes. The caller owns the returned handle, and Bits stays valid only as long
// as that bitmap exists.
HBITMAP NewDib(Integer Width, Integer Height, Byte** Bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = Width;
  // A negative height makes the DIB top-down, so row 0 is at the start of the memory. ScanLine and
  // the row copies depend on this.
  bi.bmiHeader.biHeight = -Height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP h = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!h) throw EOutOfResources("Out of system resources");
  *Bits = static_cast<Byte*>(bits);
  return h;
}

// Turns a pixel black or white by the sum of its three channels, ignoring the top byte. The limit
// is just over half of 765: grey 128 gives 384 and becomes white, grey 127 gives 381 and becomes
// black.
DWORD MonoPixel(DWORD Px) {
  int sum =
      static_cast<int>(Px & 0xFF) + static_cast<int>((Px >> 8) & 0xFF) + static_cast<int>((Px >> 16) & 0xFF);
  return sum >= 384 ? 0xFFFFFF : 0;
}

} // namespace

void TBitmap::Create() {
  Inherited::Create();
}

void TBitmap::Destroy() {
  // The canvas goes first, because its DC may still have the bitmap selected and GDI won't delete
  // a selected bitmap.
  FreeAndNil(FCanvas);
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  Inherited::Destroy();
}

// Created on first use and owned by the bitmap. Its change event is passed on, so drawing on the
// canvas marks the bitmap as modified and fires the bitmap's own event.
TCanvas* TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = New<TBitmapCanvas>(this);
    FCanvas->SetOnChange([this](TObject*) { Changed(this); });
  }
  return FCanvas;
}

// Gives up the DC but keeps the canvas object and the pixels; the next drawing call makes a new
// DC.
void TBitmap::Dormant() {
  if (FCanvas) FCanvas->FreeContext();
}

// The common path for swapping the image. It takes ownership of NewHandle, frees the old bitmap
// after releasing the DC that may hold it, and refreshes FBits and the size together. It doesn't
// call Changed, so callers do that once their other fields are set.
void TBitmap::ReplaceImage(HBITMAP NewHandle, Integer AWidth, Integer AHeight) {
  if (FCanvas) FCanvas->FreeContext();
  if (FHandle && FHandle != NewHandle) DeleteObject(FHandle);
  FHandle = NewHandle;
  FBits = nullptr;
  if (FHandle) {
    // The pixel address is asked from GDI, so callers don't have to pass it along with the handle.
    DIBSECTION ds{};
    GetObject(FHandle, sizeof(ds), &ds);
    FBits = static_cast<Byte*>(ds.dsBm.bmBits);
  }
  FWidth = AWidth;
  FHeight = AHeight;
}

// Takes ownership of Value. A 32-bit top-down DIB section is kept as it is; anything else is
// copied into that layout and the handle passed in is deleted. A null value empties the bitmap,
// and a handle GDI can't describe throws before anything has changed.
void TBitmap::SetHandle(HBITMAP Value) {
  if (Value == FHandle) return;
  if (!Value) {
    ReplaceImage(nullptr, 0, 0);
    Changed(this);
    return;
  }
  DIBSECTION ds{};
  // GetObject fills a whole DIBSECTION only for DIB sections; for a device-dependent bitmap it
  // returns the smaller BITMAP size. That difference also sets FHandleType below.
  int got = GetObject(Value, sizeof(ds), &ds);
  if (got <= 0) throw EInvalidGraphic("Invalid bitmap handle");
  const LONG w = ds.dsBm.bmWidth, h = ds.dsBm.bmHeight;
  const bool topDownDib =
      got == sizeof(DIBSECTION) && ds.dsBm.bmBits && ds.dsBm.bmBitsPixel == 32 && ds.dsBmih.biHeight < 0;
  HBITMAP own = Value;
  if (!topDownDib) { // copy into our own layout
    Byte* bits = nullptr;
    own = NewDib(w, h, &bits);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, Value, 0, static_cast<UINT>(h), bits, &bi, DIB_RGB_COLORS);
    DeleteDC(dc);
    DeleteObject(Value);
  }
  // These fields describe the bitmap that was passed in, not the storage, which is 32-bit either
  // way.
  FHandleType = got == sizeof(DIBSECTION) ? bmDIB : bmDDB;
  FPixelFormat = ds.dsBm.bmBitsPixel == 1 ? pf1bit : (FHandleType == bmDDB ? pfDevice : pf32bit);
  FPalette.clear();
  ReplaceImage(own, w, h);
  Changed(this);
}

// Hands the bitmap over to the caller, who must delete it, and leaves this object empty. The DC is
// freed first so that the handle isn't still selected here. No change event is fired.
HBITMAP TBitmap::ReleaseHandle() {
  if (FCanvas) FCanvas->FreeContext();
  HBITMAP h = FHandle;
  FHandle = nullptr;
  FBits = nullptr;
  FWidth = FHeight = 0;
  return h;
}

void TBitmap::Assign(TPersistent* Source) {
  if (!Source) {
    ReplaceImage(nullptr, 0, 0);
    Changed(this);
    return;
  }
  auto* b = dynamic_cast<TBitmap*>(Source);
  if (!b) {
    Inherited::Assign(Source);
    return;
  }
  if (b == this) return;
  // A deep copy: the new bitmap has its own pixels, so drawing on either one later doesn't affect
  // the other. The single memcpy works because both sides have the same layout and size.
  HBITMAP h = nullptr;
  if (b->FHandle) {
    Byte* bits = nullptr;
    h = NewDib(b->FWidth, b->FHeight, &bits);
    std::memcpy(bits, b->FBits, static_cast<std::size_t>(b->FWidth) * b->FHeight * 4);
  }
  ReplaceImage(h, b->FWidth, b->FHeight);
  FPixelFormat = b->FPixelFormat;
  FAlphaFormat = b->FAlphaFormat;
  FHandleType = b->FHandleType;
  FTransparentColor = b->FTransparentColor;
  FTransparentMode = b->FTransparentMode;
  FPalette = b->FPalette;
  FXPels = b->FXPels;
  FYPels = b->FYPels;
  FClrUsed = b->FClrUsed;
  FClrImportant = b->FClrImportant;
  SetTransparent(b->Transparent());
  Changed(this);
}

// Keeps the top-left part that fits both sizes and fills the rest with white. Negative sizes count
// as 0. If either dimension is 0 there is no bitmap, but the other dimension is still remembered,
// so setting width and then height works.
void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == FWidth && AHeight == FHeight) return;
  HBITMAP h = nullptr;
  if (AWidth > 0 && AHeight > 0) {
    Byte* bits = nullptr;
    h = NewDib(AWidth, AHeight, &bits);
    auto* px = reinterpret_cast<DWORD*>(bits);
    std::fill(px, px + static_cast<std::size_t>(AWidth) * AHeight, 0x00FFFFFFu);
    if (FBits) {
      Integer w = std::min(AWidth, FWidth), hh = std::min(AHeight, FHeight);
      // Rows are copied one by one because the row length changes with the width. Going from 10 to
      // 20 pixels wide, row 1 starts at byte 40 in the old image and at byte 80 in the new one.
      for (Integer y = 0; y < hh; ++y)
        std::memcpy(bits + static_cast<std::size_t>(y) * AWidth * 4,
                    FBits + static_cast<std::size_t>(y) * FWidth * 4, static_cast<std::size_t>(w) * 4);
    }
  }
  ReplaceImage(h, AWidth, AHeight);
  Changed(this);
}

// The storage stays 32-bit; the format mainly decides how Draw and SaveToStream treat the pixels.
// For pf1bit the pixels are reduced to black and white at once, and for the other formats below 32
// bits only the top byte is cleared.
void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == FPixelFormat) return;
  FPixelFormat = Value;
  FPalette.clear();
  FClrUsed = FClrImportant = 0;
  if (Value != pfDevice) FHandleType = bmDIB;
  if (FBits && Value != pf32bit && Value != pfDevice && Value != pfCustom) {
    auto* px = reinterpret_cast<DWORD*>(FBits);
    for (std::size_t i = 0, n = static_cast<std::size_t>(FWidth) * FHeight; i < n; ++i)
      px[i] = Value == pf1bit ? MonoPixel(px[i]) : (px[i] & 0xFFFFFF);
  }
  Changed(this);
}

void TBitmap::SetAlphaFormat(TAlphaFormat Value) {
  if (Value == FAlphaFormat) return;
  // Only these two transitions touch the pixels. Going from afPremultiplied to afIgnored, for
  // example, changes just the flag.
  const bool premultiply = FAlphaFormat != afPremultiplied && Value == afPremultiplied;
  const bool divide = FAlphaFormat == afPremultiplied && Value == afDefined;
  FAlphaFormat = Value;
  if (FBits && (premultiply || divide)) {
    auto* px = reinterpret_cast<DWORD*>(FBits);
    for (std::size_t i = 0, n = static_cast<std::size_t>(FWidth) * FHeight; i < n; ++i) {
      DWORD p = px[i], a = p >> 24, out = a << 24;
      for (int sh = 0; sh < 24; sh += 8) {
        DWORD c = (p >> sh) & 0xFF;
        // Both directions work in rounded integers and may lose a step. A channel of 200 with
        // alpha 128 premultiplies to 25727 / 255 = 100, and dividing gives 25564 / 128 = 199.
        // Alpha 0 yields 0 instead of a division by zero, and the cap keeps a channel larger than
        // its alpha within a byte.
        DWORD v = premultiply ? (c * a + 127) / 255 : (a ? std::min<DWORD>(255, (c * 255 + a / 2) / a) : 0);
        out |= v << sh;
      }
      px[i] = out;
    }
  }
  Changed(this);
}

// Only the description changes, not the pixels. Handle type and pixel format are kept in step:
// bmDDB goes with pfDevice, and leaving it turns pfDevice into pf32bit.
void TBitmap::SetHandleType(TBitmapHandleType Value) {
  if (Value == FHandleType) return;
  FHandleType = Value;
  if (Value == bmDDB)
    FPixelFormat = pfDevice;
  else if (FPixelFormat == pfDevice)
    FPixelFormat = pf32bit;
  Changed(this);
}

// Row 0 is the top row. The pointer becomes invalid as soon as the image is replaced, for instance
// by SetSize, Assign or a load.
void* TBitmap::ScanLine(Integer Row) {
  if (!FBits || Row < 0 || Row >= FHeight) throw EInvalidGraphicOperation("Scan line index out of range");
  return FBits + static_cast<std::size_t>(Row) * FWidth * 4;
}

// An explicit colour wins. Otherwise monochrome bitmaps use white, and the rest use the
// bottom-left pixel.
TColor TBitmap::TransparentColor() {
  if (FTransparentColor != clDefault) return ColorToRGB(FTransparentColor);
  if (Monochrome()) return clWhite;
  if (!FBits) return clBlack;
  DWORD p = *static_cast<DWORD*>(ScanLine(FHeight - 1));
  // Pixels hold red in the high byte while TColor holds it in the low byte, so the two are
  // swapped: 0x112233 becomes 0x332211.
  return static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor) return;
  FTransparentColor = Value;
  // The mode follows from the colour, so the two can't disagree after this call.
  FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
  Changed(this);
}

// Works through the colour: tmAuto resets it to clDefault, and the fixed mode freezes the colour
// that TransparentColor gives right now, so later pixel changes no longer alter it.
void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == FTransparentMode) return;
  if (Value == tmAuto)
    SetTransparentColor(clDefault);
  else
    SetTransparentColor(TransparentColor());
}

// Picks one way to draw, in this order: per-pixel alpha, a transparent colour, a monochrome
// source, a plain stretch. Alpha therefore wins over Transparent. The last two use the target
// canvas's copy mode.
void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (GetEmpty()) return;
  HDC dst = ACanvas->Handle();
  HDC src = Canvas()->Handle();
  const int dx = Rect.Left, dy = Rect.Top, dw = Rect.Width(), dh = Rect.Height();
  if (FPixelFormat == pf32bit && FAlphaFormat != afIgnored) {
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    if (FAlphaFormat == afPremultiplied) {
      AlphaBlend(dst, dx, dy, dw, dh, src, 0, 0, FWidth, FHeight, bf);
      return;
    }
    // AlphaBlend expects premultiplied colours, so a copy is converted and the bitmap's own pixels
    // stay as they are.
    TBitmap* tmp = New<TBitmap>();
    tmp->Assign(this);
    tmp->SetAlphaFormat(afPremultiplied);
    AlphaBlend(dst, dx, dy, dw, dh, tmp->Canvas()->Handle(), 0, 0, FWidth, FHeight, bf);
    tmp->Free();
  } else if (Transparent()) {
    TransparentBlt(dst, dx, dy, dw, dh, src, 0, 0, FWidth, FHeight,
                   static_cast<UINT>(ColorToRGB(TransparentColor())) & 0xFFFFFF);
  } else if (FPixelFormat == pf1bit) {
    // A monochrome source: black pixels take the text colour, white ones the background colour.
    std::vector<bool> white(static_cast<std::size_t>(FWidth) * FHeight);
    const auto* px = reinterpret_cast<const DWORD*>(FBits);
    for (std::size_t i = 0; i < white.size(); ++i)
      white[i] = MonoPixel(px[i]) != 0;
    // GDI swaps in the text and background colours only for a real one-bit source, and the stored
    // pixels are 32-bit, so a temporary monochrome bitmap is built. It is deselected before being
    // deleted.
    HBITMAP mono = kxforms::MakeMonoBitmap(white, FWidth, FHeight);
    HDC mdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mdc, mono);
    StretchBlt(dst, dx, dy, dw, dh, mdc, 0, 0, FWidth, FHeight, static_cast<DWORD>(ACanvas->CopyMode()));
    SelectObject(mdc, old);
    DeleteDC(mdc);
    DeleteObject(mono);
  } else {
    StretchBlt(dst, dx, dy, dw, dh, src, 0, 0, FWidth, FHeight, static_cast<DWORD>(ACanvas->CopyMode()));
  }
}

// Decodes a complete BMP file from memory and takes over its pixels, palette, resolution and
// format. The new bitmap is allocated before the old one is replaced, so a failed allocation
// leaves the current image in place. Alpha is reset to afIgnored.
void TBitmap::LoadImage(const Byte* Data, std::size_t Size) {
  TDibImage img;
  kxforms::ReadBmpFile(Data, Size, img);
  Byte* bits = nullptr;
  HBITMAP h = NewDib(img.Width, img.Height, &bits);
  std::memcpy(bits, img.Pixels.data(), img.Pixels.size() * 4);
  ReplaceImage(h, img.Width, img.Height);
  switch (img.BitCount) {
  case 1:
    FPixelFormat = pf1bit;
    break;
  case 4:
    FPixelFormat = pf4bit;
    break;
  case 8:
    FPixelFormat = pf8bit;
    break;
  case 16:
    FPixelFormat = img.Rgb565 ? pf16bit : pf15bit;
    break;
  case 24:
    FPixelFormat = pf24bit;
    break;
  default:
    FPixelFormat = pf32bit;
  }
  FPalette = std::move(img.Palette);
  FXPels = img.XPels;
  FYPels = img.YPels;
  FClrUsed = img.ClrUsed;
  FClrImportant = img.ClrImportant;
  FAlphaFormat = afIgnored;
  FHandleType = bmDIB;
  Changed(this);
}

void TBitmap::LoadFromStream(TStream* Stream) {
  Int64 start = Stream->Position();
  Int64 avail = Stream->Size() - start;
  std::vector<Byte> data(static_cast<std::size_t>(std::max<Int64>(avail, 0)));
  if (!data.empty()) Stream->ReadBuffer(data.data(), static_cast<Integer>(data.size()));
  // The first decode is there for its return value, the number of bytes the image takes up.
  TDibImage probe;
  std::size_t used = kxforms::ReadBmpFile(data.data(), data.size(), probe);
  LoadImage(data.data(), data.size());
  // The buffer held everything up to the end of the stream, so the position is moved back to just
  // after the image, where the caller's next data may begin.
  Stream->SetPosition(start + static_cast<Int64>(used));
}

// Writes a BMP file in the depth of FPixelFormat. An empty bitmap writes nothing, which WriteData
// turns into a length of 0. Formats without a depth of their own, such as pfDevice, are written as
// 32-bit.
void TBitmap::SaveToStream(TStream* Stream) {
  if (GetEmpty()) return;
  TDibImage img;
  img.Width = FWidth;
  img.Height = FHeight;
  switch (FPixelFormat) {
  case pf1bit:
    img.BitCount = 1;
    break;
  case pf4bit:
    img.BitCount = 4;
    break;
  case pf8bit:
    img.BitCount = 8;
    break;
  case pf15bit:
    img.BitCount = 16;
    break;
  case pf16bit:
    img.BitCount = 16;
    img.Rgb565 = true;
    break;
  case pf24bit:
    img.BitCount = 24;
    break;
  default:
    img.BitCount = 32;
  }
  img.Palette = FPalette;
  // A one-bit image needs two palette entries; without a stored palette, index 0 is black and
  // index 1 white.
  if (img.BitCount == 1 && img.Palette.empty())
    img.Palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  img.XPels = FXPels;
  img.YPels = FYPels;
  img.ClrUsed = FClrUsed;
  img.ClrImportant = FClrImportant;
  const auto* px = reinterpret_cast<const DWORD*>(FBits);
  img.Pixels.assign(px, px + static_cast<std::size_t>(FWidth) * FHeight);
  std::vector<BYTE> file = kxforms::WriteBmpFile(img);
  Stream->WriteBuffer(file.data(), static_cast<Integer>(file.size()));
}

// Looks for a BITMAP resource first and then for raw data of the same name, and throws if neither
// exists. Data starting with "BM" is a whole file and is loaded directly.
void TBitmap::LoadFromResourceName(Pointer Instance, const String& ResName) {
  const TResourceBlock* block = FindResourceBlock(Instance, ResName, u"BITMAP");
  if (!block) block = FindResourceBlock(Instance, ResName, RT_RCDATA);
  if (!block) throw EResNotFound(u"Resource " + ResName + u" not found");
  if (block->Size >= 2 && block->Data[0] == 'B' && block->Data[1] == 'M') {
    LoadImage(block->Data, block->Size);
    return;
  }
  // A resource without the file header: the info header comes first.
  TDibImage img;
  kxforms::ReadDib(block->Data, block->Size, false, img);
  // Written out as a complete file so that LoadImage stays the only place that sets the bitmap's
  // fields.
  std::vector<BYTE> file = kxforms::WriteBmpFile(img);
  LoadImage(file.data(), file.size());
}

void TBitmap::ReadData(TStream* Stream) {
  Integer size = 0;
  Stream->ReadBuffer(&size, 4);
  // Checked before the buffer is allocated, so a damaged length can't request a huge block: a
  // length of 1000 with 200 bytes left throws.
  if (size > Stream->Size() - Stream->Position()) throw EReadError("Stream read error");
  // A length of 0 is how WriteData files an empty bitmap, so reading it clears the image.
  if (size <= 0) {
    ReplaceImage(nullptr, 0, 0);
    Changed(this);
    return;
  }
  std::vector<Byte> data(static_cast<std::size_t>(size));
  Stream->ReadBuffer(data.data(), size);
  LoadImage(data.data(), data.size());
}

// Saves to memory first because the length has to precede the data. ReadData expects this same
// form: four bytes of length, then the BMP file.
void TBitmap::WriteData(TStream* Stream) {
  TOwned<TMemoryStream> m = MakeOwned<TMemoryStream>();
  SaveToStream(m.get());
  Integer size = static_cast<Integer>(m->Size());
  Stream->WriteBuffer(&size, 4);
  if (size) Stream->WriteBuffer(m->Memory(), size);
}
