// Image-list components and change links.
#include "platform/forms/ImgList.h"

#include <algorithm>
#include <cstring>

#include "platform/forms/BmpCodec.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"

namespace {

[[noreturn]] void IndexError() {
  throw EInvalidOperation("Invalid ImageList Index");
}

// clNone and clDefault are turned into the image-list markers before ColorToRGB is reached,
// because they stand for "no colour" and "default colour" and have no RGB value of their own.
COLORREF GetRGBColor(TColor Value) {
  if (Value == clNone) return CLR_NONE;
  if (Value == clDefault) return CLR_DEFAULT;
  return static_cast<COLORREF>(ColorToRGB(Value));
}

// The table is indexed by TDrawingStyle, so its entries must stay in the order of that enum. For
// example, dsNormal is 2 and picks ILD_NORMAL; with itMask the result is ILD_NORMAL | ILD_MASK.
UINT StyleFlags(TDrawingStyle ADrawingStyle, TImageType AImageType) {
  static const UINT kStyles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  return kStyles[ADrawingStyle] | (AImageType == itMask ? ILD_MASK : 0);
}

HBITMAP HandleOf(TBitmap* Bitmap) {
  return Bitmap ? Bitmap->Handle() : nullptr;
}

// Adds images at the end, then moves them, in their order, to Index.
template <class F> void InsertAt(TCustomImageList& List, Integer Index, F AddImages) {
  // Index equal to Count is allowed and leaves the new images at the end. The test comes before
  // AddImages, so a bad index raises with nothing added.
  if (Index < 0 || Index > List.Count()) IndexError();
  // The bracket joins the Change calls of the add and of each Move into one notification, and
  // Finally closes it even when AddImages throws.
  List.BeginUpdate();
  auto Cleanup = Finally([&] { List.EndUpdate(); });
  Integer before = List.Count();
  Integer added = AddImages();
  // With A B C in the list, D E added and Index 1, added is 3: Move(3, 1) gives A D B C E, then
  // Move(4, 2) gives A D E B C. A later new image keeps its position until its own turn. A failed
  // add returns -1 and the loop is skipped.
  for (Integer i = 0; added >= 0 && i < List.Count() - before; ++i)
    List.Move(added + i, Index + i);
}

// The binary form (see ReadData).
constexpr char kDataSignature[4] = {'K', 'X', 'I', 'M'};
constexpr Word kDataVersion = 1;
constexpr Word kDataHasMasks = 1;
// The signature takes 4 bytes, version, count, width and height 2 each, the colour 4 and the flags
// 2, which makes 18. WriteData must emit exactly this many.
constexpr std::size_t kDataHeaderSize = 18;

[[noreturn]] void DataError() {
  throw EReadError("Invalid image list data");
}

// One strip of the binary form: a BMP file of exactly Width x Height pixels, top-down.
std::vector<DWORD> ReadStrip(TStream* Stream, LONG Width, LONG Height) {
  // The length of the BMP file isn't known in advance, so the rest of the stream is read in one go
  // and the part that was not used is given back at the end.
  const Int64 Left = Stream->Size() - Stream->Position();
  if (Left <= 0) DataError();
  // The size is capped because the stream takes its byte count as an Integer.
  std::vector<BYTE> Data(static_cast<std::size_t>(std::min<Int64>(Left, 0x7FFFFFFF)));
  Stream->ReadBuffer(Data.data(), static_cast<Integer>(Data.size()));
  kxgdi::TDibImage Image;
  std::size_t Used = 0;
  // The product is formed in 64 bits so that a tall strip can't overflow. It is handed to the
  // decoder as the pixel count, and the decoded width and height must then match exactly.
  const std::uint64_t Pixels = static_cast<std::uint64_t>(Width) * static_cast<std::uint64_t>(Height);
  if (kxgdi::ReadBmpFile(Data.data(), Data.size(), Image, &Used, Pixels) != kxgdi::TBmpResult::Ok ||
      Image.Width != Width || Image.Height != Height)
    DataError();
  // The offset is zero or negative. With 5000 bytes read and 3000 used it is -2000, which puts the
  // stream right behind this strip, where the mask strip may begin.
  Stream->Seek(static_cast<Int64>(Used) - static_cast<Int64>(Data.size()), soCurrent);
  return std::move(Image.Pixels);
}

void WriteStrip(TStream* Stream, kxgdi::TDibImage& Image) {
  const std::vector<BYTE> File = kxgdi::WriteBmpFile(Image);
  Stream->WriteBuffer(File.data(), static_cast<Integer>(File.size()));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TChangeLink
void TChangeLink::Destroy() {
  // The link leaves the list before it goes away; otherwise FClients would keep a dangling pointer
  // that the next Change would call.
  if (FSender) FSender->UnRegisterChanges(this);
  Inherited::Destroy();
}

void TChangeLink::Change() {
  if (FOnChange) FOnChange(FSender);
}

// ---------------------------------------------------------------------------------------------------
// TCustomImageList
void TCustomImageList::Create(TComponent* AOwner) {
  // The size must be set before Initialize, which validates it. CreateSize follows the same order
  // with its own size and no owner.
  Inherited::Create(AOwner);
  FWidth = 16;
  FHeight = 16;
  Initialize();
}

void TCustomImageList::CreateSize(Integer AWidth, Integer AHeight) {
  Inherited::Create(nullptr);
  FWidth = AWidth;
  FHeight = AHeight;
  Initialize();
}

void TCustomImageList::Initialize() {
  // The size is checked first, so a bad one raises before the defaults are set. FColorDepth and
  // FShareImages aren't touched here and keep their member initialisers.
  if (FWidth < 1 || FHeight < 1 || FHeight > 32768) throw EInvalidOperation("Invalid image size");
  FAllocBy = 4;
  FMasked = true;
  FDrawingStyle = dsNormal;
  FImageType = itImage;
  FBkColor = clNone;
  FBlendColor = clNone;
}

void TCustomImageList::Destroy() {
  // UnRegisterChanges erases the link it is given, which ends the loop, and clears the link's
  // sender, so a link that outlives the list won't call back into it.
  while (!FClients.empty())
    UnRegisterChanges(FClients.back());
  FreeHandle();
  Inherited::Destroy();
}

void TCustomImageList::CreateImageList() {
  // Indexed by TColorDepth, so the order must match that enum: cd32Bit is 5 and picks ILC_COLOR32.
  static const UINT kDepths[] = {ILC_COLORDDB, ILC_COLOR4, ILC_COLOR8, ILC_COLOR16, ILC_COLOR24, ILC_COLOR32};
  UINT flags = kDepths[FColorDepth] | (FMasked ? ILC_MASK : 0);
  FHandle = ImageList_Create(FWidth, FHeight, flags, FAllocBy, FAllocBy);
  if (!FHandle) throw EInvalidOperation("Error creating image list");
  // SetBkColor just stores the colour while there is no handle, so it has to be applied when the
  // handle is made.
  ImageList_SetBkColor(FHandle, GetRGBColor(FBkColor));
}

void TCustomImageList::FreeHandle() {
  // With ShareImages set the handle is merely forgotten, since others may still use it. Either way
  // FHandle ends up null and Handle() would make a new, empty list.
  if (FHandle && !FShareImages) ImageList_Destroy(FHandle);
  FHandle = nullptr;
}

HIMAGELIST TCustomImageList::Handle() {
  if (!FHandle) CreateImageList();
  return FHandle;
}

void TCustomImageList::SetHandle(HIMAGELIST Value) {
  // Without this test, setting the current handle again would destroy it in FreeHandle and then
  // store the dead value. A null Value drops the list but keeps the width and height.
  if (Value == FHandle) return;
  FreeHandle();
  if (Value) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(Value, &cx, &cy);
    FWidth = cx;
    FHeight = cy;
  }
  FHandle = Value;
  Change();
}

Integer TCustomImageList::Count() const {
  // Asking for the count doesn't create the handle; a list that has none counts as empty.
  return FHandle ? ImageList_GetImageCount(FHandle) : 0;
}

// Nothing is built here: the handle is dropped and the next Handle() call makes one with the new
// mask or depth setting. Without a handle there are no images to lose, so no change is reported.
void TCustomImageList::Recreate() {
  if (!FHandle) return;
  FreeHandle();
  Change();
}

void TCustomImageList::SetSize(Integer AWidth, Integer AHeight) {
  // Sizes below 1 are raised to 1, so SetSize(0, 24) gives 1 by 24. An unchanged size returns
  // early, which keeps the images.
  AWidth = std::max(AWidth, 1);
  AHeight = std::max(AHeight, 1);
  if (AWidth == FWidth && AHeight == FHeight) return;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FHandle) ImageList_SetIconSize(FHandle, FWidth, FHeight);
  Change();
}

void TCustomImageList::SetBkColor(TColor Value) {
  if (Value == FBkColor) return;
  FBkColor = Value;
  if (FHandle) ImageList_SetBkColor(FHandle, GetRGBColor(Value));
  Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
  if (Value == FDrawingStyle) return;
  FDrawingStyle = Value;
  Change();
}

void TCustomImageList::SetImageType(TImageType Value) {
  if (Value == FImageType) return;
  FImageType = Value;
  Change();
}

void TCustomImageList::SetMasked(bool Value) {
  if (Value == FMasked) return;
  FMasked = Value;
  Recreate();
}

void TCustomImageList::SetColorDepth(TColorDepth Value) {
  if (Value == FColorDepth) return;
  FColorDepth = Value;
  Recreate();
}

void TCustomImageList::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TCustomImageList*>(Source);
  if (!src) {
    Inherited::Assign(Source);
    return;
  }
  if (src == this) return;
  BeginUpdate();
  FreeHandle();
  FWidth = src->FWidth;
  FHeight = src->FHeight;
  FAllocBy = src->FAllocBy;
  FBkColor = src->FBkColor;
  FBlendColor = src->FBlendColor;
  FDrawingStyle = src->FDrawingStyle;
  FImageType = src->FImageType;
  FMasked = src->FMasked;
  FColorDepth = src->FColorDepth;
  // A duplicate gives each list a handle of its own to destroy. If the source has no handle yet,
  // this list has none either and makes it on first use. ShareImages, the links and OnChange
  // aren't copied.
  if (src->FHandle) FHandle = ImageList_Duplicate(src->FHandle);
  Change();
  EndUpdate();
}

void TCustomImageList::CheckImage(TGraphic* Image) {
  // Larger bitmaps pass because they can hold several cells: for 16 by 16 images, 64 by 16 is
  // accepted and 12 by 16 raises. A null image is let through to the list call.
  if (Image && (Image->Width() < FWidth || Image->Height() < FHeight))
    throw EInvalidOperation("Invalid image size");
}

// A refusal by the list comes back as -1, not as an exception, and Change runs in both cases.
// InsertAt relies on that return value.
Integer TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  CheckImage(Image);
  Integer r = ImageList_Add(Handle(), HandleOf(Image), HandleOf(Mask));
  Change();
  return r;
}

Integer TCustomImageList::AddIcon(TIcon* Image) {
  Integer r = ImageList_AddIcon(Handle(), Image ? Image->Handle() : nullptr);
  Change();
  return r;
}

Integer TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  CheckImage(Image);
  Integer r = ImageList_AddMasked(Handle(), HandleOf(Image), static_cast<COLORREF>(ColorToRGB(MaskColor)));
  Change();
  return r;
}

void TCustomImageList::Insert(Integer Index, TBitmap* Image, TBitmap* Mask) {
  InsertAt(*this, Index, [&] { return Add(Image, Mask); });
}

void TCustomImageList::InsertIcon(Integer Index, TIcon* Image) {
  InsertAt(*this, Index, [&] { return AddIcon(Image); });
}

void TCustomImageList::InsertMasked(Integer Index, TBitmap* Image, TColor MaskColor) {
  InsertAt(*this, Index, [&] { return AddMasked(Image, MaskColor); });
}

void TCustomImageList::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count()) IndexError();
  // Swapping neighbours step by step shifts the images in between by one place and keeps their
  // order. Move(0, 3) on A B C D goes through B A C D and B C A D to B C D A.
  const Integer step = CurIndex < NewIndex ? 1 : -1;
  for (Integer i = CurIndex; i != NewIndex; i += step)
    ImageList_Copy(FHandle, i, FHandle, i + step, ILCF_SWAP);
  Change();
}

void TCustomImageList::Replace(Integer Index, TBitmap* Image, TBitmap* Mask) {
  if (!ImageList_Replace(Handle(), Index, HandleOf(Image), HandleOf(Mask)))
    throw EInvalidOperation("Unable to Replace Image");
  Change();
}

void TCustomImageList::ReplaceIcon(Integer Index, TIcon* Image) {
  if (ImageList_ReplaceIcon(Handle(), Index, Image ? Image->Handle() : nullptr) < 0)
    throw EInvalidOperation("Unable to Replace Image");
  Change();
}

void TCustomImageList::ReplaceMasked(Integer Index, TBitmap* NewImage, TColor MaskColor) {
  // The mask comes from a list of one image made the way AddMasked makes it.
  int cx = 0, cy = 0;
  // Calling Handle() here makes the list if it doesn't exist yet; the lines below use FHandle
  // directly.
  ImageList_GetIconSize(Handle(), &cx, &cy);
  // Duplicating and then emptying the list gives the temporary one the same image size, depth and
  // masking.
  HIMAGELIST temp = ImageList_Duplicate(FHandle);
  ImageList_RemoveAll(temp);
  IMAGEINFO info{};
  bool ok =
      ImageList_AddMasked(temp, HandleOf(NewImage), static_cast<COLORREF>(ColorToRGB(MaskColor))) == 0 &&
      ImageList_GetImageInfo(temp, 0, &info) &&
      ImageList_Replace(FHandle, Index, info.hbmImage, info.hbmMask);
  // The bitmaps in info belong to temp, so it may be destroyed only after ImageList_Replace has
  // used them.
  ImageList_Destroy(temp);
  if (!ok) throw EInvalidOperation("Unable to Replace Image");
  Change();
}

void TCustomImageList::Delete(Integer Index) {
  // Just the upper bound is tested, so -1 passes and ImageList_Remove takes it as "all". Clear
  // therefore works on an empty list too, while Delete(0) raises there.
  if (Index >= Count()) IndexError();
  if (FHandle) ImageList_Remove(FHandle, Index);
  Change();
}

void TCustomImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled) {
  Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, TDrawingStyle ADrawingStyle,
                            TImageType AImageType, bool Enabled) {
  if (FHandle) DoDraw(Index, Canvas, X, Y, StyleFlags(ADrawingStyle, AImageType), Enabled);
}

void TCustomImageList::DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style,
                              bool Enabled) {
  if (!FHandle) return;
  if (Enabled) {
    ImageList_DrawEx(FHandle, Index, Canvas->Handle(), X, Y, 0, 0, GetRGBColor(FBkColor),
                     GetRGBColor(FBlendColor), Style);
    return;
  }
  // Disabled: the image on white, cut to black and white; its black pixels are painted in the highlight
  // colour one pixel down and right, then in the shadow colour in place.
  TOwned<TBitmap> work = MakeOwned<TBitmap>();
  TOwned<TBrush> saved = MakeOwned<TBrush>();
  HBITMAP mono = nullptr;
  HDC mdc = nullptr;
  // The device context goes first: if an exception arrives while mono is still selected into it,
  // the bitmap can't be deleted before the context is gone.
  auto Released = Finally([&] {
    if (mdc) DeleteDC(mdc);
    if (mono) DeleteObject(mono);
  });
  work->SetSize(FWidth, FHeight);
  ImageList_DrawEx(FHandle, Index, work->Canvas()->Handle(), 0, 0, 0, 0, CLR_DEFAULT, 0, ILD_NORMAL);
  // Even after the cut to one bit, the rows are read below as one DWORD per pixel. The top byte is
  // masked off, and a pixel with any colour left counts as white.
  work->SetPixelFormat(pf1bit);
  std::vector<bool> white(static_cast<std::size_t>(FWidth) * FHeight);
  for (Integer y = 0; y < FHeight; ++y) {
    auto* row = static_cast<const DWORD*>(work->ScanLine(y));
    for (Integer x = 0; x < FWidth; ++x)
      white[static_cast<std::size_t>(y) * FWidth + x] = (row[x] & 0xFFFFFF) != 0;
  }
  mono = kxforms::MakeMonoBitmap(white, FWidth, FHeight);
  mdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mdc, mono);
  saved->Assign(Canvas->Brush());
  const TColor colours[] = {clBtnHighlight, clBtnShadow};
  // Pass 0 draws at an offset of 1 and pass 1 at 0, so for X = 10, Y = 20 the highlight lands at
  // 11, 21 and the shadow, drawn second, covers it at 10, 20.
  for (int pass = 0; pass < 2; ++pass) {
    Canvas->Brush()->SetColor(colours[pass]);
    HDC dc = Canvas->Handle();
    // In a blit from a monochrome bitmap, 0 bits take the text colour and 1 bits the background
    // colour. Black image pixels thus become a white source and white ones a black source. The
    // raster operation paints the brush where the source is white and keeps the destination
    // elsewhere.
    COLORREF oldText = SetTextColor(dc, RGB(255, 255, 255));
    // The :: is needed to reach the GDI function, which the member SetBkColor hides.
    COLORREF oldBk = ::SetBkColor(dc, RGB(0, 0, 0));
    BitBlt(dc, X + 1 - pass, Y + 1 - pass, FWidth, FHeight, mdc, 0, 0, 0x00E20746); // DSPDxax
    SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBk);
  }
  Canvas->Brush()->Assign(saved.get());
  SelectObject(mdc, old);
}

bool TCustomImageList::GetBitmap(Integer Index, TBitmap* Image) {
  // The tests come before SetSize, so a call that returns false leaves Image as it was.
  if (!Image || !FHandle || Index < 0 || Index >= Count()) return false;
  Image->SetSize(FWidth, FHeight);
  Draw(Image->Canvas(), 0, 0, Index);
  return true;
}

void TCustomImageList::GetIcon(Integer Index, TIcon* Image) {
  GetIcon(Index, Image, FDrawingStyle, FImageType);
}

void TCustomImageList::GetIcon(Integer Index, TIcon* Image, TDrawingStyle ADrawingStyle,
                               TImageType AImageType) {
  if (Image && FHandle)
    Image->SetHandle(ImageList_GetIcon(FHandle, Index, StyleFlags(ADrawingStyle, AImageType)));
}

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
  if (!Value) return;
  // A link belongs to one list at a time, so it leaves its former list first. Registering it twice
  // with the same list adds no second entry, and it is told once per change.
  if (Value->Sender() && Value->Sender() != this) Value->Sender()->UnRegisterChanges(Value);
  Value->SetSender(this);
  if (std::find(FClients.begin(), FClients.end(), Value) == FClients.end()) FClients.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
  auto it = std::find(FClients.begin(), FClients.end(), Value);
  if (it == FClients.end()) return;
  (*it)->SetSender(nullptr);
  FClients.erase(it);
}

void TCustomImageList::EndUpdate() {
  // The count drops before Change is called. With two nested brackets, the inner EndUpdate leaves
  // 1, so Change just sets FChanged again and returns; the outer one reaches 0 and notifies.
  if (FUpdateCount > 0) --FUpdateCount;
  if (FChanged) {
    FChanged = false;
    Change();
  }
}

void TCustomImageList::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  bool HasData = Count() > 0;
  // Against an ancestor, both lists are written out and compared byte by byte, so a list emptied
  // in the descendant is still stored. The sizes are compared first, which keeps memcmp within
  // both buffers.
  if (auto* Ancestor = dynamic_cast<TCustomImageList*>(Filer->Ancestor())) {
    TOwned<TMemoryStream> Mine = MakeOwned<TMemoryStream>(), Theirs = MakeOwned<TMemoryStream>();
    WriteData(Mine.get());
    Ancestor->WriteData(Theirs.get());
    HasData = Mine->Size() != Theirs->Size() ||
              std::memcmp(Mine->Memory(), Theirs->Memory(), static_cast<std::size_t>(Mine->Size())) != 0;
  }
  Filer->DefineBinaryProperty(
      u"Bitmap", [this](TStream* S) { ReadData(S); }, [this](TStream* S) { WriteData(S); }, HasData);
}

void TCustomImageList::ReadData(TStream* Stream) {
  BeginUpdate();
  // The bracket is closed on an exception as well, so listeners learn that Clear emptied the list
  // even when the data is refused.
  auto Cleanup = Finally([&] { EndUpdate(); });
  Clear();
  BYTE Header[kDataHeaderSize];
  if (Stream->Read(Header, static_cast<Integer>(kDataHeaderSize)) != static_cast<Integer>(kDataHeaderSize) ||
      !std::equal(Header, Header + 4, reinterpret_cast<const BYTE*>(kDataSignature)) ||
      kxforms::GetLE16(Header + 4) != kDataVersion)
    DataError();
  const Integer ACount = kxforms::GetLE16(Header + 6);
  const Integer AWidth = kxforms::GetLE16(Header + 8), AHeight = kxforms::GetLE16(Header + 10);
  const COLORREF ABkColor = kxforms::GetLE32(Header + 12);
  const bool AHasMasks = (kxforms::GetLE16(Header + 16) & kDataHasMasks) != 0;
  if (AWidth < 1 || AHeight < 1) DataError();
  SetSize(AWidth, AHeight);
  SetBkColor(ABkColor == CLR_NONE ? clNone : static_cast<TColor>(ABkColor));
  // A count of zero means that the header is the whole of the data, with no strips to read.
  if (ACount == 0) return;
  // The images are decoded before the list takes any of them.
  if (static_cast<Int64>(AHeight) * ACount > 0x7FFFFFFF) DataError();
  // Five images of height 16 make a strip of 80 rows. The check above multiplies in 64 bits
  // because two 16-bit fields can reach 65535 x 65535 = 4294836225, beyond a LONG.
  const LONG AStripHeight = static_cast<LONG>(AHeight) * ACount;
  const std::vector<DWORD> AImages = ReadStrip(Stream, AWidth, AStripHeight);
  std::vector<bool> AClear;
  if (AHasMasks)
    for (DWORD P : ReadStrip(Stream, AWidth, AStripHeight))
      AClear.push_back((P & 0xFFFFFF) != 0);
  HBITMAP AImage = kxforms::MakeDib(AImages.data(), AWidth, AStripHeight);
  HBITMAP AMask = AHasMasks ? kxforms::MakeMonoBitmap(AClear, AWidth, AStripHeight) : nullptr;
  const int AIndex = ImageList_Add(Handle(), AImage, AMask);
  // ImageList_Add copies the pixels, so both bitmaps are still ours to delete, whether or not it
  // succeeded.
  DeleteObject(AImage);
  if (AMask) DeleteObject(AMask);
  // The number of cells the list took must equal the header's count; otherwise the partial result
  // is cleared before raising.
  if (AIndex < 0 || Count() != ACount) {
    Clear();
    DataError();
  }
  Change();
}

void TCustomImageList::WriteData(TStream* Stream) {
  const Integer ACount = Count();
  // These three values are stored in 16-bit fields and would be cut off silently above 65535.
  if (ACount > 0xFFFF || FWidth > 0xFFFF || FHeight > 0xFFFF)
    throw EWriteError("Image list too large for its binary form");
  IMAGEINFO AInfo{};
  const bool AHasInfo = ACount > 0 && ImageList_GetImageInfo(Handle(), 0, &AInfo);
  // The fields must be written in the order of the offsets ReadData uses: version at 4, count at
  // 6, width at 8, height at 10, colour at 12 and flags at 16.
  std::vector<BYTE> Header(kDataSignature, kDataSignature + 4);
  kxforms::PutLE16(Header, kDataVersion);
  // Without image information the count is written as 0, so that the reader doesn't expect the
  // strips that are left out.
  kxforms::PutLE16(Header, static_cast<WORD>(AHasInfo ? ACount : 0));
  kxforms::PutLE16(Header, static_cast<WORD>(FWidth));
  kxforms::PutLE16(Header, static_cast<WORD>(FHeight));
  kxforms::PutLE32(Header, GetRGBColor(FBkColor));
  kxforms::PutLE16(Header, static_cast<WORD>(AHasInfo && AInfo.hbmMask ? kDataHasMasks : 0));
  Stream->WriteBuffer(Header.data(), static_cast<Integer>(Header.size()));
  if (!AHasInfo) return;
  kxgdi::TDibImage AStrip;
  kxforms::ReadBitmapPixels(AInfo.hbmImage, AStrip.Width, AStrip.Height, AStrip.Pixels);
  WriteStrip(Stream, AStrip);
  if (!AInfo.hbmMask) return;
  kxgdi::TDibImage AMasks;
  kxforms::ReadBitmapPixels(AInfo.hbmMask, AMasks.Width, AMasks.Height, AMasks.Pixels);
  AMasks.BitCount = 1;
  // Entry 0 is black and entry 1 white. ReadData takes a non-black mask pixel as transparent, so
  // swapping the two would invert the masks.
  AMasks.Palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  WriteStrip(Stream, AMasks);
}

void TCustomImageList::Change() {
  // The flag is set before the tests so that a change inside an update bracket is remembered for
  // EndUpdate.
  FChanged = true;
  if (FUpdateCount > 0 || ComponentState().Contains(csDestroying)) return;
  // Cleared before anyone is told, so a change made by a listener sets it afresh and isn't wiped
  // out afterwards.
  FChanged = false;
  std::vector<TChangeLink*> clients = FClients; // a link may unregister while told
  for (TChangeLink* link : clients)
    link->Change();
  if (FOnChange) FOnChange(this);
}

// ---------------------------------------------------------------------------------------------------
// TDragImageList
bool TDragImageList::SetDragImage(Integer Index, Integer HotSpotX, Integer HotSpotY) {
  FDragIndex = Index;
  FDragHotspot = TPoint(HotSpotX, HotSpotY);
  // During a drag, the drag is begun again with the new image and hot spot. Otherwise the values
  // are just kept for BeginDrag, and the result is true.
  if (FDragging) return ImageList_BeginDrag(Handle(), FDragIndex, HotSpotX, HotSpotY) != FALSE;
  return true;
}

bool TDragImageList::BeginDrag(HWND Window, Integer X, Integer Y) {
  if (!HandleAllocated()) return false;
  // When a drag is already running, the window and position are ignored and the result is true.
  if (!FDragging) {
    FDragging = ImageList_BeginDrag(Handle(), FDragIndex, FDragHotspot.X, FDragHotspot.Y) != FALSE;
    // DragLock refuses to act unless FDragging is set, so it has to follow the assignment. Its own
    // result doesn't affect what BeginDrag returns.
    if (FDragging) DragLock(Window, X, Y);
  }
  return FDragging;
}

bool TDragImageList::DragLock(HWND Window, Integer XPos, Integer YPos) {
  if (!FDragging) return false;
  // Locking the same window again does nothing, not even move the image. For another window, the
  // old one is left first.
  if (FDragLocked && Window == FDragLock) return true;
  DragUnlock();
  FDragLock = Window;
  FDragLocked = ImageList_DragEnter(Window, XPos, YPos) != FALSE;
  return FDragLocked;
}

void TDragImageList::DragUnlock() {
  if (FDragging && FDragLocked) ImageList_DragLeave(FDragLock);
  FDragLock = nullptr;
  FDragLocked = false;
}

bool TDragImageList::DragMove(Integer X, Integer Y) {
  return FDragging && ImageList_DragMove(X, Y) != FALSE;
}

bool TDragImageList::EndDrag() {
  if (!FDragging) return false;
  // This must come before FDragging is cleared, because DragUnlock calls ImageList_DragLeave only
  // while a drag is running.
  DragUnlock();
  ImageList_EndDrag();
  FDragging = false;
  return true;
}

void TDragImageList::HideDragImage() {
  if (FDragging) ImageList_DragShowNolock(FALSE);
}

void TDragImageList::ShowDragImage() {
  if (FDragging) ImageList_DragShowNolock(TRUE);
}
