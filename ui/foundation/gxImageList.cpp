/*
 * Holds the pictures of an image list twice: in the native list behind the handle, and in FImages,
 * a collection of image infos that keeps the bitmaps, masks and mask colours as they were given
 * and is what gets streamed. Adding, moving and deleting change both sides under the same index.
 * Change compares the two counts and rebuilds the infos when they differ, so edits of several
 * steps run between BeginUpdate and EndUpdate. Loading goes the other way, filling the native list
 * from the infos while FSynchronization stops them from being added again.
 */
#include "ui/foundation/gxImageList.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/StreamValueTypes.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/foundation/kxCoreGraphics.h"

namespace {

TgxBitmap* NewBitmap() {
  return New<TgxBitmap>();
}

// Copies the cell R of a strip bitmap into ABitmap (resized to the cell).
void CopyCell(HBITMAP AStrip, const TRect& R, TBitmap* ABitmap) {
  ABitmap->SetSize(R.Width(), R.Height());
  HDC AMemDC = CreateCompatibleDC(nullptr);
  // A bitmap can be selected into only one device context at a time, so the strip is released
  // again below before the context is deleted.
  HGDIOBJ AOld = SelectObject(AMemDC, AStrip);
  BitBlt(ABitmap->Canvas()->Handle(), 0, 0, R.Width(), R.Height(), AMemDC, R.Left, R.Top, SRCCOPY);
  SelectObject(AMemDC, AOld);
  DeleteDC(AMemDC);
  // BitBlt writes through the bare handle, past the bitmap object, which therefore has to be told
  // of the change.
  ABitmap->SetModified(true);
}

// Copies the cell R of a bitmap into ABitmap (resized to the cell).
void CopyCell(TBitmap* ASource, const TRect& R, TBitmap* ABitmap) {
  ABitmap->SetSize(R.Width(), R.Height());
  BitBlt(ABitmap->Canvas()->Handle(), 0, 0, R.Width(), R.Height(), ASource->Canvas()->Handle(), R.Left, R.Top,
         SRCCOPY);
  ABitmap->SetModified(true);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxImageInfo

void TgxImageInfo::Create() {
  FImage = NewBitmap();
  FMask = NewBitmap();
  // Stays empty until GetImageInfo needs a mask for an image that has none of its own; it then
  // keeps the one read from the native list.
  FInternalMask = NewBitmap();
  FMaskColor = clNone;
}

void TgxImageInfo::Destroy() {
  FreeAndNil(FInternalMask);
  FreeAndNil(FMask);
  FreeAndNil(FImage);
  Inherited::Destroy();
}

void TgxImageInfo::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TgxImageInfo*>(Source)) {
    SetImage(S->Image());
    SetMask(S->Mask());
    FMaskColor = S->MaskColor();
  } else {
    Inherited::Assign(Source);
  }
}

void TgxImageInfo::SetImage(TBitmap* Value) {
  FImage->Assign(Value);
}

void TgxImageInfo::SetMask(TBitmap* Value) {
  FMask->Assign(Value);
}

// Releases the GDI handles while the picture data stays in memory, so that a list with many
// entries does not hold handles for all its bitmaps.
void TgxImageInfo::Dormant() {
  if (!FImage->Empty()) FImage->Dormant();
  if (!FMask->Empty()) FMask->Dormant();
}

// ---------------------------------------------------------------------------------------------------
// TgxImageInfoItem

void TgxImageInfoItem::Create(TCollection* Collection) {
  // The image info must exist before the inherited Create, which puts the item into the collection
  // and so makes it reachable. Destroy goes in reverse: the item leaves the collection first.
  FImageInfo = New<TgxImageInfo>();
  Inherited::Create(Collection);
  if (auto* C = dynamic_cast<TgxImageInfoCollection*>(Collection)) SetCompressData(C->CompressData());
}

void TgxImageInfoItem::Destroy() {
  Inherited::Destroy();
  FreeAndNil(FImageInfo);
}

void TgxImageInfoItem::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TgxImageInfoItem*>(Source))
    FImageInfo->Assign(S->ImageInfo());
  else
    Inherited::Assign(Source);
}

// True only if image and mask are both stored compressed.
bool TgxImageInfoItem::CompressData() const {
  return Image()->CompressData() && Mask()->CompressData();
}

void TgxImageInfoItem::SetCompressData(bool Value) {
  if (Value == CompressData()) return;
  Image()->SetCompressData(Value);
  Mask()->SetCompressData(Value);
}

void TgxImageInfoItem::PublishProperties(TPropertyTable& T) {
  T.Int(u"MaskColor", &TgxImageInfoItem::MaskColor, &TgxImageInfoItem::SetMaskColor)
      .Idents(ColorIdents())
      .Default(clNone);
}

void TgxImageInfoItem::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      u"Image", [this](TStream* S) { Image()->ReadData(S); }, [this](TStream* S) { Image()->WriteData(S); },
      true);
  Filer->DefineBinaryProperty(
      u"Mask", [this](TStream* S) { Mask()->ReadData(S); }, [this](TStream* S) { Mask()->WriteData(S); },
      true);
}

// ---------------------------------------------------------------------------------------------------
// TgxImageInfoCollection

void TgxImageInfoCollection::Create(TgxImageList* AImageList) {
  Inherited::Create(TgxImageInfoItem::StaticClass());
  FImageList = AImageList;
}

TPersistent* TgxImageInfoCollection::GetOwner() const {
  return FImageList;
}

TgxImageInfoItem* TgxImageInfoCollection::Add(TBitmap* AImage, TBitmap* AMask, TColor AMaskColor) {
  auto* AItem = static_cast<TgxImageInfoItem*>(TCollection::Add());
  AItem->ImageInfo()->SetImage(AImage);
  AItem->ImageInfo()->SetMask(AMask);
  AItem->ImageInfo()->SetMaskColor(AMaskColor);
  return AItem;
}

void TgxImageInfoCollection::Move(Integer ACurrentIndex, Integer ANewIndex) {
  Items(ACurrentIndex)->SetIndex(ANewIndex);
}

// -1 removes all items, as it does for ImageList_Remove, so TgxImageList::Delete can pass the same
// index to both sides.
void TgxImageInfoCollection::Delete(Integer AIndex) {
  if (AIndex == -1)
    Clear();
  else
    TCollection::Delete(AIndex);
}

// Existing items are switched here; later ones take the setting from the collection in their
// Create.
void TgxImageInfoCollection::SetCompressData(bool Value) {
  if (Value == FCompressData) return;
  FCompressData = Value;
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->SetCompressData(Value);
}

// ---------------------------------------------------------------------------------------------------
// TgxImageList

void TgxImageList::Initialize() {
  // The lock keeps the steps below from triggering a comparison of the counts. It is lifted by
  // CancelUpdate because EndUpdate would call Change.
  BeginUpdate();
  Inherited::Initialize();
  if (!FImages) FImages = New<TgxImageInfoCollection>(this);
  FAlphaBlending = true;
  SetColorDepth(cd32Bit);
  CancelUpdate();
}

void TgxImageList::Destroy() {
  // FImages is null from here on, and Change returns early for that, so a change reported by the
  // inherited Destroy does not touch the freed collection.
  FreeAndNil(FImages);
  Inherited::Destroy();
}

void TgxImageList::BeforeDestruction() {
  Inherited::BeforeDestruction();
  gxBroadcastRemoveNotifications(this);
}

// Calls may be nested; only the outermost one reports the change.
void TgxImageList::EndUpdate() {
  if (--FLockCount == 0) Change();
}

// Equal counts mean both sides are in step, and the change is passed on. A difference means the
// native list was altered by itself, and the infos are rebuilt from it. Only the counts are
// compared, not the pictures, and nothing happens while the list is locked, loading or being
// destroyed.
void TgxImageList::Change() {
  if (ChangeLocked() || !FImages || ComponentState().Contains(csLoading) ||
      ComponentState().Contains(csReading) || ComponentState().Contains(csDestroying))
    return;
  if (Count() == FImages->Count())
    Inherited::Change();
  else
    SynchronizeImageInfo();
}

Integer TgxImageList::Add(TBitmap* AImage, TBitmap* AMask) {
  // The native list takes no image smaller than one cell; no mask of the cell's size is made for it.
  if (!AImage || AImage->Width() < Width() || AImage->Height() < Height()) return -1;
  TBitmap* AOwnMask = nullptr;
  if (!AMask) {
    // A black mask marks the pixels as opaque.
    AOwnMask = New<TBitmap>();
    AOwnMask->SetSize(Width(), Height());
    AOwnMask->Canvas()->Brush()->SetColor(clBlack);
    AOwnMask->Canvas()->FillRect(TRect(0, 0, Width(), Height()));
    AOwnMask->SetPixelFormat(pf1bit);
  }
  const Integer AResult = ImageList_Add(Handle(), AImage->Handle(), (AMask ? AMask : AOwnMask)->Handle());
  FreeObject(AOwnMask);
  // The infos must be added before Change compares the counts. They receive the caller's AMask,
  // not the black one made here, so an image given without a mask is also stored without one.
  // During FSynchronization the infos already hold the picture.
  if (!FSynchronization && AResult >= 0) AddToInternalCollection(AImage, AMask, clNone);
  Change();
  return AResult;
}

// Without a mask colour this is a plain Add. The result is the index of the first new entry, or
// -1.
Integer TgxImageList::AddMasked(TBitmap* AImage, TColor AMaskColor) {
  if (AMaskColor == clNone) return Add(AImage, nullptr);
  if (!AImage) return -1;
  BeginUpdate();
  Integer AResult = -1;
  {
    auto Cleanup = Finally([&] { EndUpdate(); });
    // ImageList_AddMasked blackens the pixels of the mask colour in the bitmap it is given, so it
    // works on a copy and the infos keep the caller's picture unchanged.
    TBitmap* ACopy = New<TBitmap>();
    ACopy->Assign(AImage);
    AResult = ImageList_AddMasked(Handle(), ACopy->Handle(), static_cast<COLORREF>(ColorToRGB(AMaskColor)));
    ACopy->Free();
    if (AResult >= Count()) AResult = -1;
    if (!FSynchronization && AResult >= 0) AddToInternalCollection(AImage, nullptr, AMaskColor);
  }
  return AResult;
}

// A mask bitmap takes precedence over the mask colour.
void TgxImageList::AddImageInfo(TgxImageInfo* AImageInfo) {
  if (!AImageInfo->Mask()->Empty())
    Add(AImageInfo->Image(), AImageInfo->Mask());
  else
    AddMasked(AImageInfo->Image(), AImageInfo->MaskColor());
}

// The image is appended and then moved into place cell by cell. Inserting a strip of 2 cells at
// index 1 of a list of 5 gives K = 5, so entry 5 moves to 1 and entry 6 to 2, which keeps their
// order. An AIndex equal to Count simply appends.
void TgxImageList::Insert(Integer AIndex, TBitmap* AImage, TBitmap* AMask) {
  if (AIndex < 0 || AIndex > Count()) return;
  BeginUpdate();
  const Integer K = Add(AImage, AMask);
  if (K >= 0)
    for (Integer I = 0; I < GetImageCount(AImage, Width(), Height()); ++I)
      Move(K + I, AIndex + I);
  EndUpdate();
}

void TgxImageList::Replace(Integer AIndex, TBitmap* AImage, TBitmap* AMask) {
  BeginUpdate();
  Delete(AIndex);
  Insert(AIndex, AImage, AMask);
  EndUpdate();
}

void TgxImageList::Move(Integer ACurIndex, Integer ANewIndex) {
  if (ACurIndex == ANewIndex) return;
  BeginUpdate();
  // The native list can only swap entries, so the image travels by swapping neighbours, and those
  // in between shift by one as in the collection. Moving 1 to 3 in A B C D swaps B with C, then
  // with D, and gives A C D B.
  const Integer AStep = ACurIndex < ANewIndex ? 1 : -1;
  for (Integer I = ACurIndex; I != ANewIndex; I += AStep)
    ImageList_Copy(Handle(), I, Handle(), I + AStep, ILCF_SWAP);
  if (!FSynchronization) FImages->Move(ACurIndex, ANewIndex);
  EndUpdate();
}

void TgxImageList::Delete(Integer AIndex) {
  BeginUpdate();
  // The test avoids creating a native list merely to remove something from it.
  if (HandleAllocated()) ImageList_Remove(Handle(), AIndex);
  if (!FSynchronization) FImages->Delete(AIndex);
  EndUpdate();
}

// A new size empties the list, since the entries are cells of the old size; the same size leaves
// it untouched. Sizes below 1 are raised to 1.
void TgxImageList::SetSize(Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 1);
  AHeight = std::max(AHeight, 1);
  if (AWidth == Width() && AHeight == Height()) return;
  BeginUpdate();
  Clear();
  Inherited::SetSize(AWidth, AHeight);
  EndUpdate();
}

// The native list turns a strip into one entry per cell, so the infos are cut likewise, row by row
// from the left: a 48 by 16 image in a 16 by 16 list gives three. An image of one cell, or one
// whose size is no multiple of the cell, is stored whole.
void TgxImageList::AddToInternalCollection(TBitmap* AImage, TBitmap* AMask, TColor AMaskColor) {
  const Integer W = Width(), H = Height();
  if (AImage->Width() % W == 0 && AImage->Height() % H == 0 &&
      (AImage->Width() != W || AImage->Height() != H)) {
    // One pair of work bitmaps serves all cells, because each info assigns the picture to bitmaps
    // of its own.
    TgxBitmap* ACell = NewBitmap();
    TgxBitmap* AMaskCell = AMask ? NewBitmap() : nullptr;
    for (Integer Y = 0; Y < AImage->Height() / H; ++Y)
      for (Integer X = 0; X < AImage->Width() / W; ++X) {
        const TRect R = Bounds(X * W, Y * H, W, H);
        CopyCell(AImage, R, ACell);
        ACell->SetPixelFormat(AImage->PixelFormat());
        if (AMaskCell) {
          CopyCell(AMask, R, AMaskCell);
          AMaskCell->SetPixelFormat(AMask->PixelFormat());
        }
        FImages->Add(ACell, AMaskCell, AMaskColor)->ImageInfo()->Dormant();
      }
    FreeObject(AMaskCell);
    ACell->Free();
  } else {
    FImages->Add(AImage, AMask, AMaskColor)->ImageInfo()->Dormant();
  }
}

// Reads from the native list alone. AIndex of -1 fetches the whole strip with all entries instead
// of one cell. If the entry cannot be read, for instance in an empty list, both bitmaps stay as
// they are; either may be null.
void TgxImageList::GetImageInfo(HIMAGELIST AHandle, Integer AIndex, TBitmap* AImage, TBitmap* AMask) {
  IMAGEINFO AInfo{};
  if (!ImageList_GetImageInfo(AHandle, std::max(AIndex, 0), &AInfo)) return;
  auto AStripRect = [](HBITMAP AStrip) {
    BITMAP B{};
    GetObject(AStrip, sizeof(B), &B);
    return TRect(0, 0, B.bmWidth, B.bmHeight);
  };
  if (AMask) {
    if (AInfo.hbmMask)
      CopyCell(AInfo.hbmMask, AIndex == -1 ? AStripRect(AInfo.hbmMask) : TRect(AInfo.rcImage), AMask);
    else {
      // A list without masks yields a black one of the image's size, meaning fully opaque.
      const TRect R = AIndex == -1 ? AStripRect(AInfo.hbmImage) : TRect(AInfo.rcImage);
      AMask->SetSize(R.Width(), R.Height());
      AMask->Canvas()->Brush()->SetColor(clBlack);
      AMask->Canvas()->FillRect(TRect(0, 0, R.Width(), R.Height()));
    }
  }
  if (AImage)
    CopyCell(AInfo.hbmImage, AIndex == -1 ? AStripRect(AInfo.hbmImage) : TRect(AInfo.rcImage), AImage);
}

void TgxImageList::GetImageInfo(TCustomImageList* AImages, Integer AIndex, TBitmap* AImage, TBitmap* AMask) {
  if (auto* AList = dynamic_cast<TgxImageList*>(AImages))
    AList->GetImageInfo(AIndex, AImage, AMask);
  else
    GetImageInfo(AImages->Handle(), AIndex, AImage, AMask);
}

// An entry stored with 32 bits is taken from its image info, any other from the native list. An
// index outside either side leaves the bitmaps unchanged.
void TgxImageList::GetImageInfo(Integer AIndex, TBitmap* AImage, TBitmap* AMask) {
  if (AIndex == -1) {
    GetImageInfo(Handle(), -1, AImage, AMask);
    return;
  }
  if (AIndex < 0 || AIndex >= Count() || AIndex >= FImages->Count()) return;
  TgxImageInfo* AInfo = FImages->Items(AIndex)->ImageInfo();
  if (gxGetBitmapPixelFormat(AInfo->FImage) == 32) {
    if (AImage) {
      AImage->SetSize(AInfo->FImage->Width(), AInfo->FImage->Height());
      gxCopyBitmap(AImage, AInfo->FImage);
    }
    if (AMask) {
      TgxBitmap* ASource = AInfo->FMask;
      if (ASource->Empty()) {
        // The mask is read from the native list the first time only and then kept in
        // FInternalMask.
        if (AInfo->FInternalMask->Empty()) GetImageInfo(Handle(), AIndex, nullptr, AInfo->FInternalMask);
        ASource = AInfo->FInternalMask;
      }
      AMask->SetSize(ASource->Width(), ASource->Height());
      gxCopyBitmap(AMask, ASource);
    }
  } else {
    GetImageInfo(Handle(), AIndex, AImage, AMask);
  }
  AInfo->Dormant();
}

// Gives the bits per pixel of the native strip, or 0 if there is no list, no entry or no readable
// bitmap.
Integer TgxImageList::GetPixelFormat(HIMAGELIST AHandle) {
  IMAGEINFO AInfo{};
  if (!AHandle || !ImageList_GetImageInfo(AHandle, 0, &AInfo)) return 0;
  BITMAP B{};
  if (!GetObject(AInfo.hbmImage, sizeof(B), &B)) return 0;
  return B.bmBitsPixel;
}

void TgxImageList::Assign(TPersistent* Source) {
  auto* AList = dynamic_cast<TCustomImageList*>(Source);
  if (!AList || AList == this) return;
  BeginUpdate();
  Inherited::Assign(Source);
  // Whatever the inherited Assign brought in is removed, because the native list and the infos are
  // both filled anew below. A TgxImageList hands over its stored bitmaps and mask colours; another
  // list offers only what its handle holds.
  Clear();
  if (auto* AgxList = dynamic_cast<TgxImageList*>(AList))
    InternalCopyImageInfos(AgxList, 0, AgxList->Count() - 1);
  else
    InternalCopyImages(AList, 0, AList->Count() - 1);
  EndUpdate();
}

// Appends the range to the entries already here. A negative AEndIndex means up to the last entry,
// and one past the end is cut: with 5 entries, 9 becomes 4. A list of another class is first
// converted into a temporary one that has image infos.
void TgxImageList::CopyImages(TCustomImageList* AImageList, Integer AStartIndex, Integer AEndIndex) {
  BeginUpdate();
  TgxImageList* ATemp = nullptr;
  auto* ASource = dynamic_cast<TgxImageList*>(AImageList);
  if (!ASource) {
    ATemp = New<TgxImageList>(nullptr);
    ATemp->Assign(AImageList);
    ASource = ATemp;
  }
  const Integer ALast = ASource->Count() - 1;
  InternalCopyImageInfos(ASource, AStartIndex, AEndIndex < 0 ? ALast : std::min(ALast, AEndIndex));
  FreeObject(ATemp);
  EndUpdate();
}

void TgxImageList::InternalCopyImageInfos(TgxImageList* AImageList, Integer AStartIndex, Integer AEndIndex) {
  for (Integer I = std::max(AStartIndex, 0); I <= AEndIndex; ++I)
    AddImageInfo(AImageList->FImages->Items(I)->ImageInfo());
}

void TgxImageList::InternalCopyImages(TCustomImageList* AImageList, Integer AStartIndex, Integer AEndIndex) {
  TgxBitmap* AImage = New<TgxBitmap>(Width(), Height(), pf32bit);
  TgxBitmap* AMask = New<TgxBitmap>(Width(), Height(), pf1bit);
  for (Integer I = std::max(AStartIndex, 0); I <= AEndIndex; ++I) {
    GetImageInfo(AImageList->Handle(), I, AImage, AMask);
    AMask->SetPixelFormat(pf1bit);
    Add(AImage, AMask);
  }
  AMask->Free();
  AImage->Free();
}

void TgxImageList::Draw(TCanvas* ACanvas, const TRect& ARect, Integer AIndex, bool AStretch,
                        bool ASmoothResize, bool AEnabled) {
  DoDrawEx(AIndex, ACanvas, ARect, GetImageListStyle(DrawingStyle(), ImageType()), AStretch, ASmoothResize,
           AEnabled);
}

void TgxImageList::DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style, bool Enabled) {
  DoDrawEx(Index, Canvas, Bounds(X, Y, Width(), Height()), Style, false, false, Enabled);
}

void TgxImageList::DoDrawEx(Integer AIndex, TCanvas* ACanvas, const TRect& ARect, UINT AStyle, bool AStretch,
                            bool ASmoothResize, bool AEnabled) {
  // An area of exactly the cell's size needs no scaling; without stretching the image is centred
  // in ARect.
  if (ARect.Width() == Width() && ARect.Height() == Height()) AStretch = false;
  const TRect D = AStretch ? ARect : gxRectCenter(ARect, TSize(Width(), Height()));
  const TgxImageDrawMode AMode = EnabledImageDrawModeMap[AEnabled ? 1 : 0];
  if (FAlphaBlending) {
    gxDrawImage(ACanvas->Handle(), D, ARect, nullptr, this, AIndex, AMode, ASmoothResize, nullptr, clNone,
                true);
  } else if (AStretch) {
    // The native drawing does not scale, so the entry is first drawn at its own size and the
    // resulting bitmap is then stretched.
    TBitmap* AGlyph = New<TBitmap>();
    AGlyph->SetSize(Width(), Height());
    Inherited::DoDraw(AIndex, AGlyph->Canvas(), 0, 0, AStyle, AEnabled);
    gxDrawImage(ACanvas->Handle(), D, ARect, AGlyph, nullptr, AIndex, AMode, ASmoothResize, nullptr, clNone,
                true);
    AGlyph->Free();
  } else {
    Inherited::DoDraw(AIndex, ACanvas, D.Left, D.Top, AStyle, AEnabled);
  }
}

// Rebuilds the infos from the native list. They are added to FImages directly, which leaves the
// native list alone. Mask colours and the original bitmap formats are lost: afterwards each info
// has a 32-bit image, a 1-bit mask and clNone.
void TgxImageList::SynchronizeImageInfo() {
  FImages->BeginUpdate();
  FImages->Clear();
  if (Count() == 0) return FImages->EndUpdate();
  TgxBitmap* AImage = New<TgxBitmap>(Width(), Height(), pf32bit);
  TgxBitmap* AMask = New<TgxBitmap>(Width(), Height(), pf1bit);
  for (Integer I = 0; I < Count(); ++I) {
    GetImageInfo(Handle(), I, AImage, AMask);
    AMask->SetPixelFormat(pf1bit);
    FImages->Add(AImage, AMask, clNone);
  }
  AMask->Free();
  AImage->Free();
  FImages->EndUpdate();
}

void TgxImageList::SynchronizeHandle() {
  BeginUpdate();
  // Without this flag, AddImageInfo would append each picture to FImages again, and the loop below
  // would keep running after a growing count.
  FSynchronization = true;
  if (HandleAllocated()) ImageList_RemoveAll(Handle());
  for (Integer I = 0; I < FImages->Count();) {
    const Integer ACount = Count();
    AddImageInfo(FImages->Items(I)->ImageInfo());
    if (Count() == ACount) {
      FImages->Delete(I);
    } else {
      FImages->Items(I)->ImageInfo()->Dormant();
      ++I;
    }
  }
  FSynchronization = false;
  EndUpdate();
}

namespace {
// The names in these tables stand in the order of the enumeration values they are looked up by.
const char16_t* const kColorDepthNames[] = {u"cdDeviceDependent", u"cd4Bit",  u"cd8Bit",
                                            u"cd16Bit",           u"cd24Bit", u"cd32Bit"};
const char16_t* const kDrawingStyleNames[] = {u"dsFocus", u"dsSelected", u"dsNormal", u"dsTransparent"};
const char16_t* const kImageTypeNames[] = {u"itImage", u"itMask"};
} // namespace

// A property at its default is not written, so these defaults have to agree with what a new list
// starts with, such as cd32Bit from Initialize.
void TgxImageList::PublishProperties(TPropertyTable& T) {
  T.Int(u"BlendColor", &TgxImageList::BlendColor, &TgxImageList::SetBlendColor)
      .Idents(ColorIdents())
      .Default(clNone);
  T.Int(u"BkColor", &TgxImageList::BkColor, &TgxImageList::SetBkColor).Idents(ColorIdents()).Default(clNone);
  T.Enum(u"ColorDepth", &TgxImageList::ColorDepth, &TgxImageList::SetColorDepth, kColorDepthNames)
      .Default(cd32Bit);
  T.Bool(u"CompressData", &TgxImageList::CompressData, &TgxImageList::SetCompressData).Default(false);
  T.Enum(u"DrawingStyle", &TgxImageList::DrawingStyle, &TgxImageList::SetDrawingStyle, kDrawingStyleNames)
      .Default(dsNormal);
  T.Int(u"Height", &TgxImageList::Height, &TgxImageList::SetHeight).Default(16);
  T.Enum(u"ImageType", &TgxImageList::ImageType, &TgxImageList::SetImageType, kImageTypeNames)
      .Default(itImage);
  T.Bool(u"ShareImages", &TgxImageList::ShareImages, &TgxImageList::SetShareImages).Default(false);
  T.Int(u"Width", &TgxImageList::Width, &TgxImageList::SetWidth).Default(16);
}

void TgxImageList::ReadState(TReader* Reader) {
  // The older layout carries no FormatVersion, so 0 must be in place before reading starts;
  // ReadNativeImages depends on it.
  FFormatVersion = 0;
  Inherited::ReadState(Reader);
}

void TgxImageList::DefineProperties(TFiler* Filer) {
  // The native list's own images are never written: the image infos hold them.
  Filer->DefineBinaryProperty(
      u"Bitmap", [this](TStream* S) { ReadNativeImages(S); }, [](TStream*) {}, false);
  auto* AAncestor = dynamic_cast<TgxImageList*>(Filer->Ancestor());
  Filer->DefineProperty(
      u"FormatVersion", [this](TReader* R) { FFormatVersion = R->ReadInteger(); },
      [this](TWriter* W) {
        FFormatVersion = AKXILVersion;
        W->WriteInteger(AKXILVersion);
      },
      true);
  // This port has no design-time position: every list has 0.
  Filer->DefineProperty(
      u"DesignInfo", [](TReader* R) { R->ReadInteger(); }, [](TWriter* W) { W->WriteInteger(0); },
      !AAncestor);
  // A list with an ancestor writes its image infos only if its pictures differ from the
  // ancestor's; one without writes them when it has any.
  Filer->DefineProperty(
      u"ImageInfo", [this](TReader* R) { ReadImageInfo(R); },
      [this](TWriter* W) { W->WriteCollection(FImages); },
      AAncestor ? !IsImageListsEqual(this, AAncestor) : FImages->Count() > 0);
}

void TgxImageList::ReadImageInfo(TReader* AReader) {
  FImages->Clear();
  // A damaged collection leaves the image infos as the native list has them.
  try {
    AReader->CheckValue(vaCollection);
    AReader->ReadCollection(FImages);
  } catch (...) {
    SynchronizeImageInfo();
    throw;
  }
  SynchronizeHandle();
  // An item of several cells gives the native list an entry per cell: the image infos follow it.
  if (Count() != FImages->Count()) SynchronizeImageInfo();
}

// The older layout: the native list's own images, from which the image infos are made.
void TgxImageList::ReadNativeImages(TStream* AStream) {
  // Native images are accepted only as long as no format version has been read.
  if (FFormatVersion != 0) throw EReadError(u"Invalid property value");
  // This also runs when ReadData throws, so the infos match whatever the native list holds by
  // then.
  auto Synchronize = Finally([&] { SynchronizeImageInfo(); });
  TCustomImageList::ReadData(AStream);
}

HBITMAP TgxImageList::GetImageHandle(TBitmap* AImage) {
  return AImage ? AImage->Handle() : nullptr;
}

void TgxImageList::DormantImage(Integer AIndex) {
  FImages->Items(AIndex)->ImageInfo()->Dormant();
}

// ---------------------------------------------------------------------------------------------------

Integer GetImageCount(TBitmap* ABitmap, Integer AWidth, Integer AHeight) {
  // Uses the same rule as the cutting in AddToInternalCollection: 48 by 32 with cells of 16 by 16
  // counts as 6, while 40 by 16 is no multiple and counts as 1.
  if (ABitmap->Width() % AWidth != 0 || ABitmap->Height() % AHeight != 0) return 1;
  return (ABitmap->Width() / AWidth) * (ABitmap->Height() / AHeight);
}

// Counts and sizes are checked before any picture is read, and two empty lists are equal whatever
// their cell size. The pictures come from the native handles, so mask colours kept in the image
// infos play no part. The comparison ends at the first difference.
bool IsImageListsEqual(TCustomImageList* AList1, TCustomImageList* AList2) {
  if (AList1->Count() != AList2->Count()) return false;
  if (AList1->Count() == 0) return true;
  if (AList1->Width() != AList2->Width() || AList1->Height() != AList2->Height()) return false;
  TBitmap* A[2] = {New<TBitmap>(), New<TBitmap>()};
  TBitmap* M[2] = {New<TBitmap>(), New<TBitmap>()};
  bool AResult = true;
  auto Same = [](TBitmap* B1, TBitmap* B2) {
    if (B1->Width() != B2->Width() || B1->Height() != B2->Height()) return false;
    for (Integer Y = 0; Y < B1->Height(); ++Y)
      if (std::memcmp(B1->ScanLine(Y), B2->ScanLine(Y), static_cast<std::size_t>(B1->Width()) * 4) != 0)
        return false;
    return true;
  };
  for (Integer I = 0; AResult && I < AList1->Count(); ++I) {
    TgxImageList::GetImageInfo(AList1->Handle(), I, A[0], M[0]);
    TgxImageList::GetImageInfo(AList2->Handle(), I, A[1], M[1]);
    AResult = Same(A[0], A[1]) && Same(M[0], M[1]);
  }
  for (TBitmap* B : {A[0], A[1], M[0], M[1]})
    B->Free();
  return AResult;
}

// Each entry is drawn over ABkColor, reduced to 24 bits and added with ABkColor as the mask
// colour, which makes the background transparent again; pixels of the image in that same colour
// become transparent too. The destination is emptied first, so it must not be the source list.
void gxTransformImages(TgxImageList* ASourceImageList, TgxImageList* ADestinationImageList, TColor ABkColor,
                       bool AEnabled) {
  ADestinationImageList->Clear();
  const Integer W = ASourceImageList->Width(), H = ASourceImageList->Height();
  TgxAlphaBitmap* AWork = New<TgxAlphaBitmap>(W, H, kxColorToRGBQuad(ABkColor, 255));
  TgxBitmap* AImage = New<TgxBitmap>(W, H, pf24bit);
  for (Integer I = 0; I < ASourceImageList->Count(); ++I) {
    // Clearing keeps the previous entry from showing through the transparent parts of the next.
    AWork->Clear();
    ASourceImageList->Draw(AWork->Canvas(), AWork->ClientRect(), I, true, false, AEnabled);
    AImage->CopyBitmap(AWork);
    ADestinationImageList->AddMasked(AImage, ABkColor);
  }
  AImage->Free();
  AWork->Free();
}

// Transforms a list in place by drawing from a temporary copy, because the other overload empties
// its destination before it reads the source.
void gxTransformImages(TgxImageList* AImageList, TColor ABkColor, bool AEnabled) {
  TgxImageList* ACopy = New<TgxImageList>(nullptr);
  // The size comes before the images, since changing it later would clear them.
  ACopy->SetSize(AImageList->Width(), AImageList->Height());
  ACopy->CopyImages(AImageList);
  gxTransformImages(ACopy, AImageList, ABkColor, AEnabled);
  ACopy->Free();
}
