// The object layer over the 2-D graphics library: a canvas on one graphics object, the paint canvas that
// opens one on a device context for the length of a paint (through an off-screen bitmap on devices that
// cannot take the library's output), paths with the rounded rectangle, and the free routines that fill,
// draw and tile image parts. One shared paint canvas serves the free routines and nests.
#pragma once

#include <vector>

#include "platform/forms/Graphics.h"
#include "platform/gdiplus/GdiPlusStream.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxGDIPlusAPI.h"

enum TkxGPInterpolationMode {
  imDefault,
  imLowQuality,
  imHighQuality,
  imBilinear,
  imBicubic,
  imNearestNeighbor,
  imHighQualityBilinear,
  imHighQualityBicubic
};
enum TkxGPSmoothingMode { smDefault, smHighSpeed, smHighQuality, smNone, smAntiAlias };
enum TkxGPCombineMode { gmReplace, gmIntersect, gmUnion, gmXor, gmExclude, gmComplement };
enum TkxGPFillMode { gpfmAlternate, gpfmWinding };

// Pen styles solid to dash-dot-dot map to the library's dash styles 0 to 4.
DashStyle PenStyleToDashStyle(TPenStyle AStyle);

class TkxGPImage;
class TkxGPImageCustomAnimationController;
class TMemoryStream;

class TkxGPPath : public TkxGpBase {
  KX_CLASS(TkxGPPath, TkxGpBase)
 public:
  virtual void Create();
  virtual void Create(TkxGPFillMode AFillMode);
  virtual void Create(const std::vector<TkxGpPointF>& APoints, const std::vector<Byte>& ATypes);
  void Destroy() override;

  void FigureStart();
  void FigureFinish();
  void AddArc(Single X, Single Y, Single AWidth, Single AHeight, Single AStartAngle, Single ASweepAngle);
  void AddLine(Single X1, Single Y1, Single X2, Single Y2);
  void AddRect(const TkxGpRectF& RF);
  void AddRoundRect(const TRect& R, Integer ARadiusX, Integer ARadiusY);
  void AddRoundRect(const TkxGpRectF& RF, Single ARadiusX, Single ARadiusY);
  GpPath* Handle() const { return FHandle; }

 private:
  GpPath* FHandle = nullptr;
};

// A text layout of the library. The shared instances are made on first use and go with the images
// unit (none after that); the library has no text of its own here, so they carry no handle.
class TkxGPStringFormat : public TkxGpBase {
  KX_CLASS(TkxGPStringFormat, TkxGpBase)
 public:
  void Create() { Inherited::Create(); }
  // Takes the handle over.
  void Create(GpStringFormat* AHandle);
  void Destroy() override;
  GpStringFormat* Handle() const { return FHandle; }

  static TkxGPStringFormat* GenericTypographic();
  static TkxGPStringFormat* GenericDefault();

 private:
  GpStringFormat* FHandle = nullptr;
};

// A font family of the library; its shared instances behave as the string format's.
class TkxGPFontFamily : public TkxGpBase {
  KX_CLASS(TkxGPFontFamily, TkxGpBase)
 public:
  void Create() { Inherited::Create(); }
  // Takes the handle over.
  void Create(GpFontFamily* AHandle);
  void Destroy() override;
  GpFontFamily* Handle() const { return FHandle; }

  static TkxGPFontFamily* GenericSansSerif();
  static TkxGPFontFamily* GenericSerif();
  static TkxGPFontFamily* GenericMonospace();

 private:
  GpFontFamily* FHandle = nullptr;
};

class TkxGPCanvas : public TkxGpBase {
  KX_CLASS(TkxGPCanvas, TkxGpBase)
 public:
  virtual void Create();
  void Create(GpGraphics* AHandle);
  void Destroy() override;

  void CreateHandle(HDC DC);
  void FreeHandle();
  GpGraphics* Handle() const { return FHandle; }
  bool IsLowColorsMode() const { return FIsLowColorsMode; }

  void SetInterpolationMode(TkxGPInterpolationMode AMode);
  void SetSmoothingMode(TkxGPSmoothingMode AMode);
  static void CheckDestRect(TRect& R);

  void Draw(TkxGPImage* AImage, const TRect& ADest, Byte AAlpha = 255);
  void Draw(TkxGPImage* AImage, const TRect& ADest, const TRect& ASource, Byte AAlpha = 255);
  void DrawBitmap(TBitmap* ABitmap, const TRect& R, Byte AAlpha = 255);
  void SaveClipRegion();
  void RestoreClipRegion();
  void SetClipRect(const TRect& R, TkxGPCombineMode AMode);

  void Line(Single X1, Single Y1, Single X2, Single Y2, TkxAlphaColor AColor, Single AWidth = 1,
            TPenStyle AStyle = psSolid);
  void Path(TkxGPPath* APath, TkxAlphaColor APenColor, TkxAlphaColor ABrushColor, Single APenWidth = 1,
            TPenStyle APenStyle = psSolid);
  void FillRectangle(const TRect& R, TkxAlphaColor AColor);
  void FillRectangleByGradient(const TRect& R, TkxAlphaColor AColor1, TkxAlphaColor AColor2,
                               LinearGradientMode AMode);
  void Rectangle(const TRect& R, TColor APenColor, TColor ABrushColor, Single APenWidth = 1,
                 TPenStyle APenStyle = psSolid, Byte APenAlpha = 255, Byte ABrushAlpha = 255);
  void RoundRect(const TRect& R, TkxAlphaColor APenColor, TkxAlphaColor ABrushColor, Integer ARadiusX,
                 Integer ARadiusY, Single APenWidth = 1);

  Integer SavedClipRegionCount() const { return static_cast<Integer>(FSavedClipRegions.size()); }

 protected:
  GpGraphics* FHandle = nullptr;
  std::vector<GpRegion*> FSavedClipRegions;
  std::vector<GpGraphics*> FSavedWorldTransforms;
  bool FIsLowColorsMode = false;
};

class TkxGPGraphics : public TkxGPCanvas {
  KX_CLASS(TkxGPGraphics, TkxGPCanvas)
};

class TkxGPCustomPaintCanvas : public TkxGPGraphics {
  KX_CLASS(TkxGPCustomPaintCanvas, TkxGPGraphics)
 public:
  void Destroy() override;
  void BeginPaint(HDC DC, const TRect& R);
  void BeginPaint(GpGraphics* AGraphics);
  void EndPaint();

 protected:
  virtual void SaveState() {}
  virtual void RestoreState() {}
  // Whether the device needs the off-screen buffer (kxGpIsDoubleBufferedNeeded).
  virtual bool IsDoubleBufferedNeeded(HDC DC);

  TBitmap* FBuffer = nullptr;
  HDC FDrawDC = nullptr;
  TRect FDrawRect;

 private:
  void CreateBuffer();
  void OutputBuffer();
};

struct TkxGPPaintCanvasState {
  GpGraphics* Handle;
  TBitmap* Buffer;
  TRect DrawRect;
  HDC DC;
  bool IsLowColorsMode;
};

class TkxGPPaintCanvas : public TkxGPCustomPaintCanvas {
  KX_CLASS(TkxGPPaintCanvas, TkxGPCustomPaintCanvas)
 public:
  Integer Counter() const { return FCounter; }

 protected:
  void SaveState() override;
  void RestoreState() override;

 private:
  Integer FCounter = 0;
  std::vector<TkxGPPaintCanvasState> FSavedStates;
};

class TkxGPAlphaBlendAttributes : public TkxGpBase {
  KX_CLASS(TkxGPAlphaBlendAttributes, TkxGpBase)
 public:
  virtual void Create();
  void Destroy() override;
  void SetAlpha(Byte AValue);
  Byte Alpha() const { return FAlpha; }
  GpImageAttributes* Handle() const { return FHandle; }

 private:
  Byte FAlpha = 0;
  ColorMatrix FColorMatrix = {};
  GpImageAttributes* FHandle = nullptr;
};

TkxGPPaintCanvas* kxGPPaintCanvas();
TkxGPCustomPaintCanvas* kxGpBeginPaint(HDC DC, const TRect& R);
void kxGpEndPaint(TkxGPCustomPaintCanvas*& ACanvas);
bool kxGpIsDoubleBufferedNeeded(HDC DC);
// The window a device context draws on; none for memory and printer contexts.
HWND kxWindowFromDC(HDC DC);
bool kxGpIsRectVisible(GpGraphics* AGraphics, const TRect& R);
bool kxGpCreateBrush(GpSolidFill*& ABrush, TColor AColor, Byte AAlpha = 255);
bool kxGpCreatePen(GpPen*& APen, TColor AColor, Single AWidth, TPenStyle AStyle, Byte AAlpha = 255);
TkxGPAlphaBlendAttributes* kxGpGetAlphaBlendAttributes(Byte AAlpha);
void kxGpDrawImage(GpGraphics* AGraphics, const TRect& ADest, const TRect& ASource, GpImage* AImage,
                   Byte AAlpha, GpImageAttributes* AImageAttributes = nullptr);
void kxGpFillRect(HDC DC, const TRect& R, TColor AColor, Byte AAlpha = 255);
void kxGpFillRect(GpGraphics* AGraphics, const TRect& R, TkxAlphaColor AColor);
void kxGpFillRectByGradient(HDC DC, const TRect& R, TColor AColor1, TColor AColor2, LinearGradientMode AMode,
                            Byte AAlpha1 = 255, Byte AAlpha2 = 255);
void kxGpTilePartEx(GpGraphics* AGraphics, const TRect& ADest, const TRect& ASource, Byte AAlpha,
                    GpImage* AImage);
// Frees the shared paint canvas, alpha-blend attributes, string formats and font families (the images
// unit's shut-down); none is made after that.
void kxGpFreeSharedObjects();

// ---------------------------------------------------------------------------------------------------
// Images

enum TkxImageDataFormat {
  kxImageUnknown,
  kxImageBitmap,
  kxImageJpeg,
  kxImagePng,
  kxImageTiff,
  kxImageGif,
  kxImageEmf,
  kxImageExif,
  kxImageIcon,
  kxImageMemoryBmp,
  kxImageWmf
};
enum TkxDefaultBoolean { bFalse, bTrue, bDefault };

TkxImageDataFormat kxGetImageDataFormat(const GUID& AFormat);
// The encoder of a format; the all-zero identifier for formats without one. Raises EkxException
// "kxGetImageEncoder fails" for kxImageUnknown and kxImageExif.
CLSID kxGetImageEncoder(TkxImageDataFormat AFormat);

// 32-bit pixels, blue byte first, top row first.
using TRGBColorArray = std::vector<RGBQUAD>;

// A memory stream whose memory comes from the library's allocator; its capacity is always exactly what
// was asked for. EStreamError "Out of memory while expanding memory stream" when the allocator fails.
class TkxGPMemoryStream : public TCustomMemoryStream {
  KX_CLASS(TkxGPMemoryStream, TCustomMemoryStream)
 public:
  void Create() {}
  void Destroy() override;
  Integer Write(const void* Buffer, Integer Count) override;
  void SetSize(Int64 NewSize) override;
  void Clear();
  Int64 Capacity() const { return FCapacity; }
  void SetCapacity(Int64 NewCapacity);

 private:
  Int64 FCapacity = 0;
};

// What Stat tells of a stream.
struct TkxStreamStat {
  std::uint64_t cbSize;
};

// The stream handed to the library's image loaders and savers.
class TkxGPStreamAdapter : public TStreamAdapter {
 public:
  using TStreamAdapter::TStreamAdapter;
  // S_OK at once for no record; otherwise the record is cleared and filled, and a failing stream gives
  // E_UNEXPECTED.
  HRESULT Stat(TkxStreamStat* AStat);
};

// The stored source of an image: the encoded bytes it came from, or its pixels.
class TkxGPImageData : public TObject {
  KX_CLASS(TkxGPImageData, TObject)
 public:
  void Destroy() override;
  void Assign(TkxGPImageData* ASource);
  void FreeImageData();
  bool GetIsEmpty() const { return !FData && FBits.empty(); }
  // Takes the pixels; without alpha the alpha is derived from the transparent colour (Algorithms).
  void LoadFromBits(TRGBColorArray ABits, const TSize& ASize, bool AHasAlphaChannel);

  bool FTransparent = false;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;
  TRGBColorArray FBits;
  TSize FBitsBounds;
  TkxGPMemoryStream* FData = nullptr;
  TSize FNewSize;
};

class TkxGPImage : public TGraphic {
  KX_CLASS(TkxGPImage, TGraphic)
 public:
  void Create() override;
  virtual void Create(const TSize& ASize, Cardinal AColor);
  virtual void Create(TBitmap* ABitmap);
  virtual void Create(Integer AWidth, Integer AHeight, const TRGBColorArray& ABits, bool AHasAlphaChannel);
  virtual void Create(TStream* AStream);
  // The image of a bitmap handle (which stays the caller's).
  virtual void Create(HBITMAP AHandle);
  void Destroy() override;
  void Assign(TPersistent* ASource) override;
  bool Equals(TGraphic* AGraphic) override;

  void LoadFromStream(TStream* AStream) override;
  // EResNotFound when the program has no such resource.
  void LoadFromResource(Pointer AInstance, const String& AResName, const String& AResType);
  void SaveToStream(TStream* AStream) override;
  void SaveToStreamByCodec(TStream* AStream, TkxImageDataFormat AFormat);
  void LoadFromBits(Integer AWidth, Integer AHeight, const TRGBColorArray& ABits, bool AHasAlphaChannel);
  void SetBitmap(TBitmap* ABitmap);

  // Clipboard (kxGDIPlusClassesClipboard.cpp)
  static bool IsSupportClipboardFormat(Word AFormat);
  void LoadFromClipboardFormat(Word AFormat, HANDLE AData, HPALETTE APalette) override;
  void SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette) override;
  void PasteFromClipboard();
  // Loads the first of SupportedFormats the clipboard holds; the clipboard must be open.
  bool AssignFromClipboard();

  GpImage* Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void SetHandle(GpImage* AHandle);
  TkxImageDataFormat ImageDataFormat();
  TSize GetSize();
  TRect GetClientRect() {
    const TSize S = GetSize();
    return TRect(0, 0, S.cx, S.cy);
  }
  bool IsAlphaUsed();
  bool Compare(TkxGPImage* AImage);
  Cardinal GetHashCode();
  TBitmap* GetAsBitmap();
  TRGBColorArray GetBitmapBits();
  void ChangeColor(TColor AColor);
  void Resize(Integer AWidth, Integer AHeight);
  void Resize(const TSize& ASize) { Resize(ASize.cx, ASize.cy); }
  void Clear();
  TkxGPImage* Clone();
  void Dormant();
  void StretchDraw(HDC DC, const TRect& ADest, Byte AAlpha = 255);
  void StretchDraw(HDC DC, const TRect& ADest, const TRect& ASource, Byte AAlpha = 255);

  // Animation
  Integer GetAnimationFrameCount();
  Integer GetAnimationFrameDelay();
  Integer GetAnimationLoopCount();
  Cardinal ActiveFrame() const { return FActiveFrame; }
  void SetActiveFrame(Integer AValue);
  TkxDefaultBoolean AnimationLoop() const { return FAnimationLoop; }
  void SetAnimationLoop(TkxDefaultBoolean AValue) { FAnimationLoop = AValue; }
  void SetAnimationFrameDelay(Integer AValue) { FAnimationFrameDelay = AValue; }
  bool GetPropertyValue(PROPID AID, std::vector<Byte>& AData);
  // Makes a controller of ImageAnimationControllerClass and starts its timer; nothing while one exists.
  void StartAnimation();
  // Frees the controller.
  void StopAnimation();
  TkxGPImageCustomAnimationController* AnimationController() const { return FAnimationController; }

  TkxGPImageData* ImageData() const { return FImageData; }

 protected:
  // A picture class gets this image, a bitmap its pixels (GetAsBitmap).
  void AssignTo(TPersistent* ADest) override;
  void Changed(TObject* Sender) override;
  void Draw(TCanvas* ACanvas, const TRect& R) override;
  bool GetEmpty() const override;
  Integer GetWidth() const override;
  Integer GetHeight() const override;
  void DoSetWidth(Integer) override {}
  void DoSetHeight(Integer) override {}
  bool GetTransparent() const override;

  virtual bool CanCreateHandleFromBitmapStream() { return true; }
  virtual void CreateHandleFromBitmap(TBitmap* ABitmap);
  virtual void AssignFromGpImage(TkxGPImage* AImage);
  virtual void AssignFromGraphic(TGraphic* AGraphic);
  virtual void FreeHandle();
  virtual bool IsBitmapStream(TStream* AStream);
  virtual bool GetLoaded();

 private:
  void HandleNeeded();
  void CreateHandleFromImageData();
  void CreateHandleFromBits();
  void CreateHandleFromHBITMAP(HBITMAP AHandle);
  void RecognizeFormat();
  void InternalSelectActiveFrame(Cardinal AFrame);
  TkxGPMemoryStream* CreateStream(TkxImageDataFormat AFormat);
  void PopulateImageDataFromHandle();
  bool CheckAlphaUsed();

  Cardinal FActiveFrame = 0;
  TkxGPImageCustomAnimationController* FAnimationController = nullptr;
  Integer FAnimationFrameDelay = 0;
  TkxDefaultBoolean FAnimationLoop = bTrue;
  Integer FAnimationLoopIndex = 0;
  GUID FDimensionID = {};
  TkxGPImageData* FImageData = nullptr;
  TkxImageDataFormat FImageDataFormat = kxImageUnknown;
  bool FIsAlphaUsed = false;
  bool FIsAlphaUsedAssigned = false;
  GpImage* FHandle = nullptr;
};

// Clipboard format of each image data format (0: none); JPEG, PNG, TIFF and GIF are registered at start.
extern Word ImageClipboardFormats[kxImageWmf + 1];
// The paste preference order.
extern const TkxImageDataFormat SupportedFormats[5];
// Registers AName as a clipboard format, with the picture container for AClass and in
// ImageClipboardFormats at AFormat.
void RegisterImageClipboardFormat(TkxImageDataFormat AFormat, const String& AName, TClass AClass);

class TkxSmartImage : public TkxGPImage {
  KX_CLASS(TkxSmartImage, TkxGPImage)
};

class TkxPNGImage : public TkxSmartImage {
  KX_CLASS(TkxPNGImage, TkxSmartImage)
 public:
  void SaveToStream(TStream* AStream) override;
};

// A button glyph: a bitmap's key colour is always transparent, and a bitmap may come with a 32-bit
// length in front of it.
class TkxSmartGlyph : public TkxSmartImage {
  KX_CLASS(TkxSmartGlyph, TkxSmartImage)
 protected:
  void CreateHandleFromBitmap(TBitmap* ABitmap) override;
  bool IsBitmapStream(TStream* AStream) override;
};

class TkxGPImageDataHelper : public TObject {
  KX_CLASS(TkxGPImageDataHelper, TObject)
 public:
  // A BMP file header follows; the stream stays where it was.
  static bool IsBitmapStream(TStream* AStream);
};

class TkxSmartGlyphDataHelper : public TkxGPImageDataHelper {
  KX_CLASS(TkxSmartGlyphDataHelper, TkxGPImageDataHelper)
 public:
  // Also a BMP behind a 32-bit length equal to its file size; then the stream is left behind the length.
  static bool IsBitmapStream(TStream* AStream);
};

// Steps an image's frames. This class has no timer; descendants supply one and call TimerHandler when it
// fires.
class TkxGPImageCustomAnimationController : public TObject {
  KX_CLASS(TkxGPImageCustomAnimationController, TObject)
 public:
  virtual void Create(TkxGPImage* AImage);
  void Destroy() override;
  virtual void ActivateTimer() {}
  virtual void DeactivateTimer() {}
  virtual bool IsTimerActive() { return false; }
  TkxGPImage* Image() const { return FImage; }

 protected:
  // Moves to the next frame; an image whose frame stays stops its animation, which frees this controller.
  virtual void TimerHandler(TObject* Sender);

  TkxGPImage* FImage = nullptr;
};

// The class of the controllers images make.
extern TClass ImageAnimationControllerClass;
