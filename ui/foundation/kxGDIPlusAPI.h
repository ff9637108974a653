// The binding of the 2-D graphics library: the library is found by name at run time, its entry points are
// bound one by one and it is started once; CheckGdiPlus is the one availability test of the layer. Also
// the library's error type, the base class of its wrapper objects and the codec look-up by MIME type.
//
// The wrappers of this layer call the platform's flat API directly once CheckGdiPlus has said yes; the
// bound table decides only whether the library counts as present.
#pragma once

#include <cstddef>

#include "platform/forms/Geometry.h"
#include "platform/gdiplus/GdiPlusFlat.h"
#include "ui/foundation/kxCore.h"

// Records with the layouts of the library's own.
using TkxGpRect = GpRect;
using TkxGpRectF = GpRectF;
using TkxGpPoint = GpPoint;
using TkxGpPointF = GpPointF;
using TkxGpSize = GpSize;
using TkxGpSizeF = GpSizeF;
using TkxGpImageCodecInfo = ImageCodecInfo;
using TGpPropertyItem = PropertyItem;
using TEncoderParameter = EncoderParameter;
using TEncoderParameters = EncoderParameters;
using TkxGpColorMatrix = ColorMatrix;

// Codec identifiers, all zero until looked up.
extern CLSID BMPEncoder, BMPDecoder, GIFEncoder, GIFDecoder, JPEGEncoder, JPEGDecoder, PNGEncoder, PNGDecoder,
    TIFFEncoder, TIFFDecoder, EMFDecoder, ICONDecoder, WMFDecoder;

// The 5 x 5 identity colour matrix.
extern const ColorMatrix kxGpDefaultColorMatrix;

// The start-up input: version 1, no debug routine, the background thread suppressed.
extern const GdiplusStartupInput DefaultStartup;

// ---------------------------------------------------------------------------------------------------
// Errors

extern const TResStringRec sgxGdipInvalidOperation, sgxGdipInvalidOperationWin32, sgxAppErrorCaption,
    sgxGdipRequired;

class EkxGdipException : public EkxException {
 public:
  explicit EkxGdipException(GpStatus AStatus);
  GpStatus Status() const { return FStatus; }

 private:
  GpStatus FStatus;
};

// Raises EkxGdipException for any status but Ok.
void GdipCheck(GpStatus AStatus);

// ---------------------------------------------------------------------------------------------------
// The library as found by name. The built-in one is the platform's flat API; tests put a stand-in in
// its place to play a machine without the library or with an incomplete one.
class IkxGdiPlusLibrary {
 public:
  virtual ~IkxGdiPlusLibrary() = default;
  // The module handle, or none when the library is missing.
  virtual void* Load() = 0;
  virtual void* GetProcAddress(void* AModule, const char* AName) = 0;
  virtual void Free(void* AModule) = 0;
};
// nullptr puts the built-in library back. The caller keeps ownership.
void kxSetGdiPlusLibrary(IkxGdiPlusLibrary* ALibrary);
IkxGdiPlusLibrary* kxBuiltInGdiPlusLibrary();

// The bound entry points, in table order.
#define KX_GDIPLUS_ENTRY_POINTS(X)                                                                           \
  X(GdipAlloc)                                                                                               \
  X(GdipFree)                                                                                                \
  X(GdiplusStartup)                                                                                          \
  X(GdiplusShutdown)                                                                                         \
  X(GdipGetImageEncodersSize)                                                                                \
  X(GdipGetImageEncoders)                                                                                    \
  X(GdipGetImageDecodersSize)                                                                                \
  X(GdipGetImageDecoders)                                                                                    \
  X(GdipCreateBitmapFromScan0)                                                                               \
  X(GdipCreateBitmapFromHBITMAP)                                                                             \
  X(GdipCreateHBITMAPFromBitmap)                                                                             \
  X(GdipLoadImageFromStream)                                                                                 \
  X(GdipSaveImageToStream)                                                                                   \
  X(GdipDisposeImage)                                                                                        \
  X(GdipGetImageGraphicsContext)                                                                             \
  X(GdipGetImageWidth)                                                                                       \
  X(GdipGetImageHeight)                                                                                      \
  X(GdipGetImageRawFormat)                                                                                   \
  X(GdipGetImageType)                                                                                        \
  X(GdipGetPropertyItemSize)                                                                                 \
  X(GdipGetPropertyItem)                                                                                     \
  X(GdipImageGetFrameDimensionsCount)                                                                        \
  X(GdipImageGetFrameDimensionsList)                                                                         \
  X(GdipImageGetFrameCount)                                                                                  \
  X(GdipImageSelectActiveFrame)                                                                              \
  X(GdipCreateFromHDC)                                                                                       \
  X(GdipDeleteGraphics)                                                                                      \
  X(GdipSetInterpolationMode)                                                                                \
  X(GdipSetSmoothingMode)                                                                                    \
  X(GdipIsVisibleRectI)                                                                                      \
  X(GdipGetClip)                                                                                             \
  X(GdipSetClipRectI)                                                                                        \
  X(GdipSetClipRegion)                                                                                       \
  X(GdipCreateRegion)                                                                                        \
  X(GdipDeleteRegion)                                                                                        \
  X(GdipDrawImageRectI)                                                                                      \
  X(GdipDrawImageRectRectI)                                                                                  \
  X(GdipDrawLine)                                                                                            \
  X(GdipDrawPath)                                                                                            \
  X(GdipDrawRectangleI)                                                                                      \
  X(GdipFillPath)                                                                                            \
  X(GdipFillRectangleI)                                                                                      \
  X(GdipCreateSolidFill)                                                                                     \
  X(GdipCreateLineBrushFromRectI)                                                                            \
  X(GdipCreateTexture2I)                                                                                     \
  X(GdipDeleteBrush)                                                                                         \
  X(GdipCreatePen1)                                                                                          \
  X(GdipSetPenDashStyle)                                                                                     \
  X(GdipDeletePen)                                                                                           \
  X(GdipCreatePath)                                                                                          \
  X(GdipCreatePath2)                                                                                         \
  X(GdipDeletePath)                                                                                          \
  X(GdipStartPathFigure)                                                                                     \
  X(GdipClosePathFigure)                                                                                     \
  X(GdipAddPathArc)                                                                                          \
  X(GdipAddPathLine)                                                                                         \
  X(GdipAddPathRectangle)                                                                                    \
  X(GdipCreateImageAttributes)                                                                               \
  X(GdipSetImageAttributesColorMatrix)                                                                       \
  X(GdipDisposeImageAttributes)                                                                              \
  X(GdipDeleteStringFormat)                                                                                  \
  X(GdipDeleteFontFamily)

struct TkxGdiPlusEntryPoints {
#define KX_GDIPLUS_ENTRY_FIELD(Name) decltype(&::Name) Name;
  KX_GDIPLUS_ENTRY_POINTS(KX_GDIPLUS_ENTRY_FIELD)
#undef KX_GDIPLUS_ENTRY_FIELD
};
// The table as bound by the last load (every entry nil after a failed one).
const TkxGdiPlusEntryPoints& kxGdiPlusEntryPoints();

// ---------------------------------------------------------------------------------------------------
// Availability

// Loads the library on first use and answers whether it is present, bound and started. Missing, it
// answers false; with AShowMessage it first shows the error box and ends the process.
bool CheckGdiPlus(bool AShowMessage = false);
void GdiPlusLoad();
void GdiPlusUnload();
// The address of one entry point of the loaded library; nil once an earlier binding has failed.
void* LoadGdiPlusMethod(const char* AName);

// ---------------------------------------------------------------------------------------------------
// Codecs

bool IsCodecIDValid(const CLSID& AID);
// Ok and the codec's class identifier, or GenericError when no codec has that MIME type (any case).
GpStatus GetEncoderID(const String& AMimeType, CLSID& AID);
GpStatus GetDecoderID(const String& AMimeType, CLSID& AID);
GpStatus CheckEncoder(const String& AMimeType, CLSID& AID);
GpStatus CheckDecoder(const String& AMimeType, CLSID& AID);
void CheckOptionalEncoder(const String& AMimeType, CLSID& AID);
void CheckOptionalDecoder(const String& AMimeType, CLSID& AID);
// PNG is required (EkxGdipException without it); every other codec is optional.
void CheckImageCodecs();
void CheckPngCodec();

// ---------------------------------------------------------------------------------------------------
// Small helpers

// An empty, transparent 32-bit premultiplied bitmap.
GpBitmap* kxGpCreateBitmap(Integer AWidth, Integer AHeight);
GpBitmap* kxGpCreateBitmap(const TSize& ASize);
GpBitmap* kxGpCreateBitmap(const TRect& R);
TkxGpRect MakeRect(Integer X, Integer Y, Integer AWidth, Integer AHeight);

// ---------------------------------------------------------------------------------------------------
// The base of the library's wrapper objects: their memory comes from the library's allocator while it
// is present, and goes back to the allocator it came from.
class TkxGpBase : public TObject {
  KX_CLASS(TkxGpBase, TObject)
 public:
  static void* operator new(std::size_t ASize);
  static void operator delete(void* P);
  // Whether the object's memory came from the library's allocator (kept in front of the object).
  bool IsGpUsed() const;
};
