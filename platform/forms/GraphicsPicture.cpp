// Icons and pictures with their registry of graphic classes by file extension.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/forms/BmpCodec.h"
#include "platform/forms/Graphics.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"

using kxforms::GetLE16;
using kxforms::GetLE32;
using kxforms::PutLE16;
using kxforms::PutLE32;

// ---------------------------------------------------------------------------------------------------
// TIcon
namespace {

// Reads and writes icons in the .ico format and holds pictures whose graphic can be of different
// classes. Icon bytes go from a stream through DecodeIco to NewImage, which takes over the handle
// and keeps the bytes so that saving can give them back; an icon set by handle alone is saved
// through EncodeIco. TPicture owns one graphic at a time, replaced through Adopt, which also wires
// its change event. The graphic's class is found by file extension or by the class name stored in
// a stream, using registry lists guarded by one mutex.
[[noreturn]] void InvalidIcon() {
  throw EInvalidGraphic("Icon image is not valid");
}

// Decodes the entry of an .ico file nearest the system icon size (deepest colour among equals).
HICON DecodeIco(const std::vector<BYTE>& Data, int& Width, int& Height) {
  if (Data.size() < 6 || GetLE16(Data.data()) != 0 || GetLE16(Data.data() + 2) != 1) InvalidIcon();
  const int count = GetLE16(Data.data() + 4);
  // The directory follows the 6-byte header with 16 bytes per entry, so three entries need at
  // least 54 bytes.
  if (count == 0 || Data.size() < 6 + 16u * count) InvalidIcon();
  const int want = GetSystemMetrics(SM_CXICON);
  int best = -1, bestDist = 0, bestBits = 0;
  for (int i = 0; i < count; ++i) {
    const BYTE* e = Data.data() + 6 + 16 * i;
    DWORD size = GetLE32(e + 8), offset = GetLE32(e + 12);
    // Compares size with what is left after offset, since adding the two could wrap in 32 bits.
    // The minimum of 40 bytes, a full bitmap header, also keeps the depth read at offset + 14
    // inside the data.
    if (offset >= Data.size() || size > Data.size() - offset || size < 40) continue;
    if (Data[offset] == 0x89) continue; // a PNG entry: not ours to decode
    // One byte cannot hold 256, so the format stores that width as 0.
    int w = e[0] ? e[0] : 256;
    int bits = GetLE16(Data.data() + offset + 14);
    int dist = std::abs(w - want);
    // With 32 wanted, entries of 16 and 48 are both 16 away and the deeper one wins; at equal
    // depth the earlier entry stays.
    if (best < 0 || dist < bestDist || (dist == bestDist && bits > bestBits))
      best = i, bestDist = dist, bestBits = bits;
  }
  if (best < 0) InvalidIcon();
  const BYTE* e = Data.data() + 6 + 16 * best;
  const BYTE* dib = Data.data() + GetLE32(e + 12);
  const std::size_t size = GetLE32(e + 8);
  kxforms::TDibImage img;
  std::size_t maskAt = kxforms::ReadDib(dib, size, true, img);
  // Mask rows are padded to 32 bits: a width of 48 gives 79 / 32 = 2 units, or 8 bytes.
  const std::size_t stride = static_cast<std::size_t>((img.Width + 31) / 32 * 4);
  std::vector<bool> transparent(img.Pixels.size(), false);
  // An entry too short to hold its whole mask is still accepted, with no pixel marked transparent.
  if (maskAt + stride * img.Height <= size) {
    for (LONG y = 0; y < img.Height; ++y) {
      // Mask rows are stored bottom-up, hence the flipped row; the leftmost pixel is the highest
      // bit of its byte.
      const BYTE* row = dib + maskAt + stride * (img.Height - 1 - y);
      for (LONG x = 0; x < img.Width; ++x)
        transparent[static_cast<std::size_t>(y) * img.Width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
  }
  if (img.BitCount != 32)
    for (DWORD& p : img.Pixels)
      p &= 0xFFFFFF;
  Width = img.Width;
  Height = img.Height;
  HICON icon = kxforms::MakeIcon(img.Pixels, transparent, img.Width, img.Height);
  if (!icon) InvalidIcon();
  return icon;
}

// An .ico file of one 32-bit image of the icon (alpha from the mask when the colours have none).
std::vector<BYTE> EncodeIco(HICON Icon) {
  ICONINFO ii{};
  if (!GetIconInfo(Icon, &ii)) InvalidIcon();
  LONG w = 0, h = 0, mw = 0, mh = 0;
  std::vector<DWORD> color, mask;
  bool ok = ii.hbmColor ? kxforms::ReadBitmapPixels(ii.hbmColor, w, h, color) : true;
  ok = kxforms::ReadBitmapPixels(ii.hbmMask, mw, mh, mask) && ok;
  // GetIconInfo hands out bitmaps that the caller must delete, so this comes before the throw.
  // Later tests of ii.hbmColor only ask whether there was a colour bitmap.
  if (ii.hbmColor) DeleteObject(ii.hbmColor);
  if (ii.hbmMask) DeleteObject(ii.hbmMask);
  if (!ok) InvalidIcon();
  if (!ii.hbmColor) { // a monochrome icon: the AND mask above the image
    // A 32 x 64 mask bitmap gives h = 32: the first 1024 pixels stay as the mask and the rest
    // become the colours.
    w = mw;
    h = mh / 2;
    color.assign(mask.begin() + static_cast<std::ptrdiff_t>(w) * h, mask.end());
    mask.resize(static_cast<std::size_t>(w) * h);
  }
  bool alpha = std::any_of(color.begin(), color.end(), [](DWORD p) { return (p >> 24) != 0; });
  const std::size_t maskStride = static_cast<std::size_t>((w + 31) / 32 * 4);
  std::vector<BYTE> out;
  PutLE16(out, 0);
  PutLE16(out, 1);
  PutLE16(out, 1);
  // For 32 x 32 this is 40 + 4096 + 4 * 32 = 4264 bytes: header, colours and mask.
  const DWORD dibSize = 40 + static_cast<DWORD>(color.size() * 4 + maskStride * h);
  out.push_back(static_cast<BYTE>(w >= 256 ? 0 : w));
  out.push_back(static_cast<BYTE>(h >= 256 ? 0 : h));
  out.push_back(0);
  out.push_back(0);
  PutLE16(out, 1);
  PutLE16(out, 32);
  PutLE32(out, dibSize);
  // The image starts right after the 6-byte header and the single 16-byte entry.
  PutLE32(out, 22);
  PutLE32(out, 40);
  PutLE32(out, static_cast<DWORD>(w));
  // A bitmap inside an icon states twice its height, counting the colour rows and the mask rows
  // together.
  PutLE32(out, static_cast<DWORD>(h * 2));
  PutLE16(out, 1);
  PutLE16(out, 32);
  for (int i = 0; i < 6; ++i)
    PutLE32(out, 0);
  for (int y = h; y-- > 0;)
    for (int x = 0; x < w; ++x) {
      std::size_t k = static_cast<std::size_t>(y) * w + x;
      DWORD p = color[k];
      // A white mask pixel becomes alpha 0 and a black one alpha 255, so a reader that goes by
      // alpha alone sees the same shape.
      if (!alpha) p = (p & 0xFFFFFF) | ((mask[k] & 0xFFFFFF) ? 0 : 0xFF000000u);
      PutLE32(out, p);
    }
  std::vector<BYTE> row(maskStride);
  for (int y = h; y-- > 0;) {
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < w; ++x)
      if (mask[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF)
        row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

} // namespace

void TIcon::Create() {
  Inherited::Create();
}

void TIcon::Destroy() {
  if (FHandle) DestroyIcon(FHandle);
  FHandle = nullptr;
  Inherited::Destroy();
}

// Takes ownership of AHandle and destroys the previous handle unless it is the same one. AData
// must be the file bytes of this very image or empty, because SaveToStream prefers them to the
// handle.
void TIcon::NewImage(HICON AHandle, std::vector<Byte> AData) {
  if (FHandle && FHandle != AHandle) DestroyIcon(FHandle);
  FHandle = AHandle;
  FData = std::move(AData);
  FWidth = FHeight = 0;
  ICONINFO ii{};
  if (FHandle && GetIconInfo(FHandle, &ii)) {
    BITMAP bm{};
    GetObject(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof(bm), &bm);
    FWidth = bm.bmWidth;
    // Without a colour bitmap the mask holds two images one above the other, so its height is
    // halved.
    FHeight = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
  }
  // Comes last so that a listener already sees the new handle and size.
  Changed(this);
}

HICON TIcon::Handle() {
  return FHandle;
}

void TIcon::SetHandle(HICON Value) {
  if (Value != FHandle) NewImage(Value, {});
}

// Hands ownership to the caller; with FHandle cleared, Destroy no longer touches the icon.
HICON TIcon::ReleaseHandle() {
  HICON h = FHandle;
  FHandle = nullptr;
  FData.clear();
  FWidth = FHeight = 0;
  return h;
}

void TIcon::Assign(TPersistent* Source) {
  if (!Source) {
    NewImage(nullptr, {});
    return;
  }
  if (auto* i = dynamic_cast<TIcon*>(Source)) {
    // CopyIcon gives this object a handle of its own, so either icon can be destroyed without
    // harming the other.
    if (i != this) NewImage(i->FHandle ? CopyIcon(i->FHandle) : nullptr, i->FData);
    return;
  }
  Inherited::Assign(Source);
}

// Consumes everything from the current position to the end of the stream. Decoding comes before
// NewImage, so bad or empty data throws and leaves the present icon in place.
void TIcon::LoadFromStream(TStream* Stream) {
  Int64 avail = Stream->Size() - Stream->Position();
  std::vector<Byte> data(static_cast<std::size_t>(std::max<Int64>(avail, 0)));
  if (!data.empty()) Stream->ReadBuffer(data.data(), static_cast<Integer>(data.size()));
  int w = 0, h = 0;
  HICON icon = DecodeIco(data, w, h);
  NewImage(icon, std::move(data));
}

// Bytes kept from loading go out unchanged, with all their sizes; encoding from the handle would
// keep just one image. An empty icon writes nothing.
void TIcon::SaveToStream(TStream* Stream) {
  if (!FData.empty()) {
    Stream->WriteBuffer(FData.data(), static_cast<Integer>(FData.size()));
    return;
  }
  if (!FHandle) return;
  std::vector<BYTE> file = EncodeIco(FHandle);
  Stream->WriteBuffer(file.data(), static_cast<Integer>(file.size()));
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (!FHandle) return;
  DrawIconEx(ACanvas->Handle(), Rect.Left, Rect.Top, FHandle, Rect.Width(), Rect.Height(), 0, nullptr,
             DI_NORMAL);
}

void TIcon::DoSetWidth(Integer Value) {
  if (Value == FWidth) return;
  if (!GetEmpty()) throw EInvalidGraphicOperation("Cannot change the size of an icon");
  FWidth = Value;
}

void TIcon::DoSetHeight(Integer Value) {
  if (Value == FHeight) return;
  if (!GetEmpty()) throw EInvalidGraphicOperation("Cannot change the size of an icon");
  FHeight = Value;
}

// ---------------------------------------------------------------------------------------------------
// TPicture
namespace {

struct TFileFormat {
  String Extension; // lower case, without the dot
  String Description;
  TGraphicClass GraphicClass;
};

// Guards both registry lists. The mutex is not recursive, so code holding it must not call the
// lookup methods below, which lock it themselves.
std::mutex& FormatsLock() {
  static std::mutex m;
  return m;
}

// Built on first use, so it is ready even for a registration made during static initialisation.
// Callers hold FormatsLock for as long as they use the reference.
std::vector<TFileFormat>& Formats() {
  static std::vector<TFileFormat> list{{u"bmp", u"Bitmaps", TBitmap::StaticClass()},
                                       {u"ico", u"Icons", TIcon::StaticClass()}};
  return list;
}

struct TClipboardFormat {
  Word Format;
  TGraphicClass GraphicClass;
};

std::vector<TClipboardFormat>& ClipboardFormats() {
  static std::vector<TClipboardFormat> list{{2 /* CF_BITMAP */, TBitmap::StaticClass()}};
  return list;
}

} // namespace

// Takes the extension in either case, with or without its dot. An earlier entry for the same
// extension is replaced, so a lookup has one answer.
void TPicture::RegisterFileFormat(const String& AExtension, const String& ADescription,
                                  TGraphicClass AGraphicClass) {
  String ext = AnsiLowerCase(AExtension);
  if (!ext.empty() && ext[0] == u'.') ext.erase(0, 1);
  std::lock_guard<std::mutex> g(FormatsLock());
  auto& list = Formats();
  std::erase_if(list, [&](const TFileFormat& f) { return f.Extension == ext; });
  list.insert(list.begin(), TFileFormat{ext, ADescription, AGraphicClass});
}

void TPicture::UnregisterGraphicClass(TGraphicClass AClass) {
  std::lock_guard<std::mutex> g(FormatsLock());
  std::erase_if(Formats(), [&](const TFileFormat& f) { return f.GraphicClass == AClass; });
  std::erase_if(ClipboardFormats(), [&](const TClipboardFormat& f) { return f.GraphicClass == AClass; });
}

void TPicture::RegisterClipboardFormat(Word AFormat, TGraphicClass AGraphicClass) {
  std::lock_guard<std::mutex> g(FormatsLock());
  auto& list = ClipboardFormats();
  std::erase_if(list, [&](const TClipboardFormat& f) { return f.Format == AFormat; });
  list.insert(list.begin(), TClipboardFormat{AFormat, AGraphicClass});
}

TGraphicClass TPicture::ClipboardFormatClass(Word AFormat) {
  std::lock_guard<std::mutex> g(FormatsLock());
  for (const TClipboardFormat& f : ClipboardFormats())
    if (f.Format == AFormat) return f.GraphicClass;
  return nullptr;
}

// Expects the extension without its dot, unlike RegisterFileFormat, and returns null when nothing
// matches.
TGraphicClass TPicture::FileFormatClass(const String& AExtension) {
  String ext = AnsiLowerCase(AExtension);
  std::lock_guard<std::mutex> g(FormatsLock());
  for (const TFileFormat& f : Formats())
    if (f.Extension == ext) return f.GraphicClass;
  return nullptr;
}

void TPicture::Destroy() {
  FreeAndNil(FGraphic);
  Inherited::Destroy();
}

void TPicture::Changed(TObject*) {
  if (FOnChange) FOnChange(this);
}

// Takes ownership of Value and frees the old graphic first, so Value must not be the graphic
// already held. Null leaves the picture empty.
void TPicture::Adopt(TGraphic* Value) {
  FreeAndNil(FGraphic);
  FGraphic = Value;
  if (FGraphic) FGraphic->SetOnChange([this](TObject* Sender) { Changed(Sender); });
  Changed(this);
}

// Stores a copy, so the caller keeps Value. The copy is filled before Adopt runs: if Assign
// throws, the picture keeps its old graphic.
void TPicture::SetGraphic(TGraphic* Value) {
  if (Value == FGraphic) return;
  TOwned<TGraphic> copy;
  if (Value) {
    copy.reset(NewOf<TGraphic>(Value->ClassType()));
    copy->Assign(Value);
  }
  Adopt(copy.release());
}

// A graphic of another class is replaced by a new one and its content is lost, so merely calling
// Bitmap() on a picture holding an icon discards the icon.
void TPicture::ForceType(TGraphicClass AClass) {
  if (FGraphic && FGraphic->InheritsFrom(AClass)) return;
  Adopt(NewOf<TGraphic>(AClass));
}

TBitmap* TPicture::Bitmap() {
  ForceType(TBitmap::StaticClass());
  return static_cast<TBitmap*>(FGraphic);
}

TIcon* TPicture::Icon() {
  ForceType(TIcon::StaticClass());
  return static_cast<TIcon*>(FGraphic);
}

void TPicture::Assign(TPersistent* Source) {
  if (!Source) {
    SetGraphic(nullptr);
  } else if (auto* p = dynamic_cast<TPicture*>(Source)) {
    SetGraphic(p->Graphic());
  } else if (auto* g = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(g);
  } else {
    Inherited::Assign(Source);
  }
}

void TPicture::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  bool HasData = FGraphic != nullptr;
  if (auto* Ancestor = dynamic_cast<TPicture*>(Filer->Ancestor())) {
    TGraphic* Other = Ancestor->Graphic();
    // Data is stored when it differs from the ancestor's, including when this picture is empty and
    // the ancestor's is not; the empty name then written makes ReadData clear the graphic.
    HasData = FGraphic ? !Other || !FGraphic->Equals(Other) : Other != nullptr;
  }
  Filer->DefineBinaryProperty(
      u"Data", [this](TStream* S) { ReadData(S); }, [this](TStream* S) { WriteData(S); }, HasData);
}

// The layout is one length byte, the class name, then the graphic's own data. A length of 0 means
// no graphic.
void TPicture::ReadData(TStream* Stream) {
  Byte Length = 0;
  Stream->ReadBuffer(&Length, 1);
  std::string Name(Length, '\0');
  if (Length) Stream->ReadBuffer(Name.data(), Length);
  if (Name.empty()) return SetGraphic(nullptr);
  const String ClassName = UTF8ToString(Name);
  TGraphicClass Class = GetClass(ClassName);
  // The file format registry serves as a second source, for graphic classes that GetClass does not
  // find.
  if (!Class || !TObject::ClassInheritsFrom(Class, TGraphic::StaticClass())) {
    Class = nullptr;
    std::lock_guard<std::mutex> g(FormatsLock());
    for (const TFileFormat& f : Formats())
      if (SameText(UTF8ToString(f.GraphicClass->Name), ClassName)) Class = f.GraphicClass;
  }
  if (!Class || !Class->Factory) throw EReadError(u"Unknown graphic class " + ClassName);
  // Reading into a separate object first means that a failed read leaves the picture as it was.
  TOwned<TGraphic> Graphic(NewOf<TGraphic>(Class));
  Graphic->ReadData(Stream);
  Adopt(Graphic.release());
}

void TPicture::WriteData(TStream* Stream) {
  const std::string Name = FGraphic ? std::string(FGraphic->ClassType()->Name) : std::string();
  const auto Length = static_cast<Byte>(Name.size());
  Stream->WriteBuffer(&Length, 1);
  Stream->WriteBuffer(Name.data(), Length);
  if (FGraphic) FGraphic->WriteData(Stream);
}

void TPicture::LoadFromFile(const String& FileName) {
  String ext = ExtractFileExt(FileName);
  // Drops the leading dot, which FileFormatClass does not expect.
  if (!ext.empty()) ext.erase(0, 1);
  TGraphicClass cls = FileFormatClass(ext);
  if (!cls) throw EInvalidGraphic(u"Unknown picture file extension (." + ext + u")");
  TOwned<TGraphic> graphic(NewOf<TGraphic>(cls));
  graphic->LoadFromFile(FileName);
  Adopt(graphic.release());
}

void TPicture::SaveToFile(const String& FileName) {
  if (FGraphic) FGraphic->SaveToFile(FileName);
}
