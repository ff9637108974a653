// Image-list components over our image lists (CommCtrl.h), with change links for the controls that
// show their images.
#pragma once

#include <vector>

#include "platform/forms/CommCtrl.h"
#include "platform/forms/Graphics.h"
#include "platform/runtime/Streams.h"

class TCustomImageList;

// Tells its owner when the image list it is registered with changes.
class TChangeLink : public TObject {
  KX_CLASS(TChangeLink, TObject)
 public:
  void Create() {}
  // Unregisters from the list it is linked to.
  void Destroy() override;
  virtual void Change();
  TCustomImageList* Sender() const { return FSender; }
  void SetSender(TCustomImageList* Value) { FSender = Value; }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 private:
  TCustomImageList* FSender = nullptr;
  TNotifyEvent FOnChange;
};

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };
enum TColorDepth { cdDeviceDependent, cd4Bit, cd8Bit, cd16Bit, cd24Bit, cd32Bit };

class TCustomImageList : public TComponent {
  KX_CLASS(TCustomImageList, TComponent)
 public:
  void Create(TComponent* AOwner) override;
  // The constructor with an image size.
  virtual void CreateSize(Integer AWidth, Integer AHeight);
  void Destroy() override;
  // Copies the properties and the images of another image list.
  void Assign(TPersistent* Source) override;

  // The cells of Image (see ImageList_Add); EInvalidOperation "Invalid image size" when it is smaller
  // than one image. Returns the first new index.
  Integer Add(TBitmap* Image, TBitmap* Mask);
  Integer AddIcon(TIcon* Image);
  Integer AddMasked(TBitmap* Image, TColor MaskColor);
  // Moves the new images to Index; EInvalidOperation "Invalid ImageList Index" outside 0..Count.
  void Insert(Integer Index, TBitmap* Image, TBitmap* Mask);
  void InsertIcon(Integer Index, TIcon* Image);
  void InsertMasked(Integer Index, TBitmap* Image, TColor MaskColor);
  void Move(Integer CurIndex, Integer NewIndex);
  // EInvalidOperation "Unable to Replace Image" when the list refuses.
  void Replace(Integer Index, TBitmap* Image, TBitmap* Mask);
  void ReplaceIcon(Integer Index, TIcon* Image);
  void ReplaceMasked(Integer Index, TBitmap* NewImage, TColor MaskColor);
  // EInvalidOperation "Invalid ImageList Index" for an index not below Count; -1 deletes all.
  void Delete(Integer Index);
  void Clear() { Delete(-1); }

  // Draws with the list's DrawingStyle and ImageType; disabled images are drawn embossed in the
  // highlight and shadow colours.
  void Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled = true);
  void Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, TDrawingStyle ADrawingStyle,
            TImageType AImageType, bool Enabled = true);
  // Sizes Image to one image and draws the image onto what it holds.
  bool GetBitmap(Integer Index, TBitmap* Image);
  void GetIcon(Integer Index, TIcon* Image);
  void GetIcon(Integer Index, TIcon* Image, TDrawingStyle ADrawingStyle, TImageType AImageType);

  // The list's handle, made on first use.
  HIMAGELIST Handle();
  // Takes a handle over (and its size); the old one is destroyed unless ShareImages is set.
  void SetHandle(HIMAGELIST Value);
  bool HandleAllocated() const { return FHandle != nullptr; }
  Integer Count() const;

  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { SetSize(Value, FHeight); }
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value) { SetSize(FWidth, Value); }
  // A new size removes every image.
  void SetSize(Integer AWidth, Integer AHeight);
  Integer AllocBy() const { return FAllocBy; }
  void SetAllocBy(Integer Value) { FAllocBy = Value; }
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor Value);
  TColor BlendColor() const { return FBlendColor; }
  void SetBlendColor(TColor Value) { FBlendColor = Value; }
  TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TDrawingStyle Value);
  TImageType ImageType() const { return FImageType; }
  void SetImageType(TImageType Value);
  // Changing Masked or ColorDepth makes the list anew, without images.
  bool Masked() const { return FMasked; }
  void SetMasked(bool Value);
  TColorDepth ColorDepth() const { return FColorDepth; }
  void SetColorDepth(TColorDepth Value);
  bool ShareImages() const { return FShareImages; }
  void SetShareImages(bool Value) { FShareImages = Value; }

  void RegisterChanges(TChangeLink* Value);
  void UnRegisterChanges(TChangeLink* Value);
  // The list's own binary form, as a window layout keeps it. Little-endian: the signature "KXIM",
  // a 16-bit version (1), the 16-bit image count, width and height, the 32-bit background colour
  // (CLR_NONE: none) and 16-bit flags (1: masks follow); then, for a list with images, the images one
  // below the other as a 32-bit BMP file and, with masks, the masks likewise as a 1-bit BMP file
  // (white where transparent). Reading replaces the size, the background colour and every image;
  // malformed data raises EReadError and leaves the list empty.
  void ReadData(TStream* Stream);
  void WriteData(TStream* Stream);

  // Changes inside the bracket raise one OnChange at its end.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  // A window layout holds the images as "Bitmap", in the binary form (ReadData, WriteData).
  void DefineProperties(TFiler* Filer) override;
  // Tells the change links, then OnChange (once at the end of an update bracket).
  virtual void Change();
  virtual void DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style, bool Enabled = true);
  // Sets the defaults; called by both constructors.
  virtual void Initialize();

 private:
  void CreateImageList();
  void FreeHandle();
  void Recreate();
  void CheckImage(TGraphic* Image);
  HIMAGELIST FHandle = nullptr;
  Integer FWidth = 16;
  Integer FHeight = 16;
  Integer FAllocBy = 4;
  TColor FBkColor = clNone;
  TColor FBlendColor = clNone;
  TDrawingStyle FDrawingStyle = dsNormal;
  TImageType FImageType = itImage;
  bool FMasked = true;
  TColorDepth FColorDepth = cdDeviceDependent;
  bool FShareImages = false;
  Integer FUpdateCount = 0;
  bool FChanged = false;
  std::vector<TChangeLink*> FClients;
  TNotifyEvent FOnChange;
};

// An image list that can show a drag image. The window layer draws it (KxSetDragImagePainter).
class TDragImageList : public TCustomImageList {
  KX_CLASS(TDragImageList, TCustomImageList)
 public:
  bool BeginDrag(HWND Window, Integer X, Integer Y);
  bool DragLock(HWND Window, Integer XPos, Integer YPos);
  bool DragMove(Integer X, Integer Y);
  void DragUnlock();
  bool EndDrag();
  void HideDragImage();
  void ShowDragImage();
  // The image dragged and its hot spot.
  bool SetDragImage(Integer Index, Integer HotSpotX, Integer HotSpotY);
  TPoint DragHotspot() const { return FDragHotspot; }
  bool Dragging() const { return FDragging; }

 private:
  Integer FDragIndex = 0;
  TPoint FDragHotspot;
  bool FDragging = false;
  HWND FDragLock = nullptr;
  bool FDragLocked = false;
};

class TImageList : public TDragImageList {
  KX_CLASS(TImageList, TDragImageList)
};
