// The UI layer's image list: the platform's image list plus its own copy of every image as a bitmap pair
// (image and mask, or image and mask colour) in a collection. The copies are what a window layout stores
// (optionally in the compressed bitmap record) and they keep 32-bit images with their alpha.
#pragma once

#include "platform/forms/ImgList.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Streams.h"
#include "ui/foundation/gxGraphics.h"

class TgxImageList;

// One image: the image, its mask (empty when the image has none) and the mask colour.
class TgxImageInfo : public TPersistent {
  KX_CLASS(TgxImageInfo, TPersistent)
 public:
  virtual void Create();
  void Destroy() override;
  void Assign(TPersistent* Source) override;
  virtual void SetImage(TBitmap* Value);
  virtual void SetMask(TBitmap* Value);
  // Lets the GDI handles of the image and mask go; their pixels stay.
  void Dormant();

  TgxBitmap* Image() const { return FImage; }
  TgxBitmap* Mask() const { return FMask; }
  TColor MaskColor() const { return FMaskColor; }
  void SetMaskColor(TColor Value) { FMaskColor = Value; }

 private:
  friend class TgxImageList;
  TgxBitmap* FImage = nullptr;
  TgxBitmap* FMask = nullptr;
  TColor FMaskColor = clNone;
  TgxBitmap* FInternalMask = nullptr;
};

// In a window layout an item is "Image" and "Mask" (the bitmaps' binary data) and "MaskColor" (when not
// clNone).
class TgxImageInfoItem : public TCollectionItem {
  KX_CLASS(TgxImageInfoItem, TCollectionItem)
  KX_PUBLISHED(TgxImageInfoItem)
 public:
  void Create(TCollection* Collection) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  TgxImageInfo* ImageInfo() const { return FImageInfo; }
  TgxBitmap* Image() const { return FImageInfo->Image(); }
  TgxBitmap* Mask() const { return FImageInfo->Mask(); }
  TColor MaskColor() const { return FImageInfo->MaskColor(); }
  void SetMaskColor(TColor Value) { FImageInfo->SetMaskColor(Value); }
  // True when both the image's and the mask's data are compressed.
  bool CompressData() const;
  void SetCompressData(bool Value);

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  TgxImageInfo* FImageInfo = nullptr;
};

class TgxImageInfoCollection : public TCollection {
  KX_CLASS(TgxImageInfoCollection, TCollection)
 public:
  using TCollection::Create;
  virtual void Create(TgxImageList* AImageList);
  TgxImageInfoItem* Add(TBitmap* AImage, TBitmap* AMask, TColor AMaskColor);
  void Move(Integer ACurrentIndex, Integer ANewIndex);
  // -1 empties the collection.
  void Delete(Integer AIndex);
  TgxImageInfoItem* Items(Integer AIndex) const { return static_cast<TgxImageInfoItem*>(GetItem(AIndex)); }
  bool CompressData() const { return FCompressData; }
  void SetCompressData(bool Value);

 protected:
  TPersistent* GetOwner() const override;

 private:
  bool FCompressData = false;
  TgxImageList* FImageList = nullptr;
};

// The stream format version the writer writes.
constexpr Integer AKXILVersion = 1;

// In a window layout the list files its published properties, then "FormatVersion" (always; the
// writer writes AKXILVersion), "DesignInfo" (without an ancestor image list) and "ImageInfo", the
// collection of its images (without an ancestor when it has images; with one, when the two lists
// differ). A layout without "FormatVersion" (version 0) holds the native list's own images instead, as
// "Bitmap" (TCustomImageList::ReadData): the image infos are made from them.
class TgxImageList : public TDragImageList {
  KX_CLASS(TgxImageList, TDragImageList)
  KX_PUBLISHED(TgxImageList)
 public:
  void Destroy() override;
  void BeforeDestruction() override;
  // Only image lists: their properties and all their images (the image infos of a TgxImageList).
  void Assign(TPersistent* Source) override;

  void BeginUpdate() { ++FLockCount; }
  void CancelUpdate() { --FLockCount; }
  void EndUpdate();
  bool ChangeLocked() const { return FLockCount > 0; }

  // The native index of the first image added, or -1.
  Integer Add(TBitmap* AImage, TBitmap* AMask);
  Integer AddMasked(TBitmap* AImage, TColor AMaskColor);
  void AddImageInfo(TgxImageInfo* AImageInfo);
  // Ignored outside 0 .. Count.
  void Insert(Integer AIndex, TBitmap* AImage, TBitmap* AMask);
  void Replace(Integer AIndex, TBitmap* AImage, TBitmap* AMask);
  void Move(Integer ACurIndex, Integer ANewIndex);
  // -1 deletes every image.
  void Delete(Integer AIndex);
  void Clear() { Delete(-1); }
  // Appends the images AStartIndex .. AEndIndex of the list (a negative end: up to its last image).
  void CopyImages(TCustomImageList* AImageList, Integer AStartIndex = 0, Integer AEndIndex = -1);
  // Both sides at least 1; a new size deletes every image.
  void SetSize(Integer AWidth, Integer AHeight);
  void SetWidth(Integer Value) { SetSize(Value, Height()); }
  void SetHeight(Integer Value) { SetSize(Width(), Value); }

  bool AlphaBlending() const { return FAlphaBlending; }
  void SetAlphaBlending(bool Value) { FAlphaBlending = Value; }
  Integer FormatVersion() const { return FFormatVersion; }
  bool CompressData() const { return FImages->CompressData(); }
  void SetCompressData(bool Value) { FImages->SetCompressData(Value); }
  TgxImageInfoCollection* ImageInfos() const { return FImages; }
  using TCustomImageList::Draw;
  // Draws the image into ARect: stretched to it, or at the list's size centred in it.
  void Draw(TCanvas* ACanvas, const TRect& ARect, Integer AIndex, bool AStretch = true,
            bool ASmoothResize = false, bool AEnabled = true);

  // The image and mask of an entry: the stored copies for 32-bit images, else the native list's;
  // -1 gives the whole strips.
  void GetImageInfo(Integer AIndex, TBitmap* AImage, TBitmap* AMask);
  static void GetImageInfo(TCustomImageList* AImages, Integer AIndex, TBitmap* AImage, TBitmap* AMask);
  // Images and masks of the native list's entry, into bitmaps of the entry's size; -1 gives the strips.
  static void GetImageInfo(HIMAGELIST AHandle, Integer AIndex, TBitmap* AImage, TBitmap* AMask);
  // The bits per pixel of the native list's image strip; 0 when it has none.
  static Integer GetPixelFormat(HIMAGELIST AHandle);
  // The bitmap's handle; none for no bitmap.
  static HBITMAP GetImageHandle(TBitmap* AImage);
  // Lets the GDI handles of the entry's stored image and mask go.
  void DormantImage(Integer AIndex);

 protected:
  void DefineProperties(TFiler* Filer) override;
  void ReadState(TReader* Reader) override;
  void Initialize() override;
  void Change() override;
  void DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style, bool Enabled = true) override;
  void DoDrawEx(Integer AIndex, TCanvas* ACanvas, const TRect& ARect, UINT AStyle, bool AStretch,
                bool ASmoothResize, bool AEnabled);

 private:
  void InternalCopyImageInfos(TgxImageList* AImageList, Integer AStartIndex, Integer AEndIndex);
  void InternalCopyImages(TCustomImageList* AImageList, Integer AStartIndex, Integer AEndIndex);
  void AddToInternalCollection(TBitmap* AImage, TBitmap* AMask, TColor AMaskColor);
  void SynchronizeImageInfo();
  void SynchronizeHandle();
  void ReadImageInfo(TReader* AReader);
  void ReadNativeImages(TStream* AStream);
  bool FAlphaBlending = false;
  Integer FFormatVersion = 0;
  TgxImageInfoCollection* FImages = nullptr;
  Integer FLockCount = 0;
  bool FSynchronization = false;
};

// 1 when the bitmap is not a whole number of images wide and high, else the number of cells.
Integer GetImageCount(TBitmap* ABitmap, Integer AWidth, Integer AHeight);
// The same count and the same images and masks, pixel for pixel.
bool IsImageListsEqual(TCustomImageList* AList1, TCustomImageList* AList2);
// Redraws every image over the background colour (disabled when not AEnabled) into ADestination as
// 24-bit images masked by that colour; the one-list form transforms the list in place.
void gxTransformImages(TgxImageList* AImageList, TColor ABkColor, bool AEnabled = true);
void gxTransformImages(TgxImageList* ASourceImageList, TgxImageList* ADestinationImageList, TColor ABkColor,
                       bool AEnabled = true);
