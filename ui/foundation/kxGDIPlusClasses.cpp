/*
 * Wraps the library's flat drawing calls in path, canvas, paint-canvas and image-attribute
 * objects, with free routines for filling, tiling and drawing images. A paint runs from BeginPaint
 * through the drawing calls to EndPaint: the first picks the caller's DC or a 32-bit buffer as
 * target, the last drops the graphics object, copies the buffer out and restores the previous
 * state. GdipCheck raises on a failed status, so routines holding a temporary pen, brush or region
 * delete it before they check the drawing status. A few objects are made on first use and shared
 * until kxGpFreeSharedObjects, after which they are not made again.
 */
#include "ui/foundation/kxGDIPlusClasses.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"

// Converts by ordinal, so both enumerations must keep the same order from 0 to 4. An ordinal above
// 4 comes out as 4; kxGpCreatePen turns away styles past psDashDotDot before it gets here.
DashStyle PenStyleToDashStyle(TPenStyle AStyle) {
  return static_cast<DashStyle>(std::clamp(static_cast<int>(AStyle), 0, 4));
}

namespace {
TkxGPPaintCanvas* FPaintCanvas = nullptr;
TkxGPAlphaBlendAttributes* FAlphaBlendAttributes = nullptr;
TkxGPStringFormat* FGenericTypographic = nullptr;
TkxGPStringFormat* FGenericDefault = nullptr;
TkxGPFontFamily* FGenericSansSerif = nullptr;
TkxGPFontFamily* FGenericSerif = nullptr;
TkxGPFontFamily* FGenericMonospace = nullptr;
// Goes from false to true once and is not reset; from then on the accessors of the shared objects
// return null instead of building new ones.
bool FSharedFreed = false;
// The index passed to GetDeviceCaps, whereas DT_RASPRINTER below is a possible answer to it; that
// both are 2 is a coincidence.
constexpr int TECHNOLOGY = 2;
constexpr int DT_RASPRINTER = 2;

// Takes the pointer by reference so that the new object is stored in the caller's static variable
// and found there by the next call.
template <class T> T* SharedInstance(T*& AInstance) {
  if (!AInstance && !FSharedFreed) AInstance = New<T>();
  return AInstance;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// String formats and font families. Deleting them is not checked: the library may not know them.

void TkxGPStringFormat::Create(GpStringFormat* AHandle) {
  // The object takes over AHandle: Destroy deletes it, so the caller must not.
  Create();
  FHandle = AHandle;
}

void TkxGPStringFormat::Destroy() {
  if (FHandle) GdipDeleteStringFormat(FHandle);
  Inherited::Destroy();
}

TkxGPStringFormat* TkxGPStringFormat::GenericTypographic() {
  return SharedInstance(FGenericTypographic);
}

TkxGPStringFormat* TkxGPStringFormat::GenericDefault() {
  return SharedInstance(FGenericDefault);
}

void TkxGPFontFamily::Create(GpFontFamily* AHandle) {
  Create();
  FHandle = AHandle;
}

void TkxGPFontFamily::Destroy() {
  if (FHandle) GdipDeleteFontFamily(FHandle);
  Inherited::Destroy();
}

TkxGPFontFamily* TkxGPFontFamily::GenericSansSerif() {
  return SharedInstance(FGenericSansSerif);
}

TkxGPFontFamily* TkxGPFontFamily::GenericSerif() {
  return SharedInstance(FGenericSerif);
}

TkxGPFontFamily* TkxGPFontFamily::GenericMonospace() {
  return SharedInstance(FGenericMonospace);
}

// ---------------------------------------------------------------------------------------------------
// Paths

void TkxGPPath::Create() {
  Create(gpfmAlternate);
}

// The fill mode is passed on by number, so the values of TkxGPFillMode must match those of the
// library's FillMode.
void TkxGPPath::Create(TkxGPFillMode AFillMode) {
  Inherited::Create();
  GdipCheck(GdipCreatePath(static_cast<FillMode>(AFillMode), &FHandle));
}

void TkxGPPath::Create(const std::vector<TkxGpPointF>& APoints, const std::vector<Byte>& ATypes) {
  Inherited::Create();
  // The shorter array sets the count, so neither is read past its end: 5 points with 4 types give
  // a path of 4 points.
  GdipCheck(GdipCreatePath2(APoints.data(), ATypes.data(),
                            static_cast<INT>(std::min(APoints.size(), ATypes.size())), FillModeAlternate,
                            &FHandle));
}

void TkxGPPath::Destroy() {
  if (FHandle) GdipDeletePath(FHandle);
  FHandle = nullptr;
  Inherited::Destroy();
}

// Begins a new figure without closing the one before; FigureFinish is what joins a figure's last
// point to its first.
void TkxGPPath::FigureStart() {
  GdipCheck(GdipStartPathFigure(FHandle));
}

void TkxGPPath::FigureFinish() {
  GdipCheck(GdipClosePathFigure(FHandle));
}

// X, Y, AWidth and AHeight bound the whole ellipse, not the arc. Angles are in degrees, clockwise
// from the positive x axis. Inside an open figure the library joins the previous end point to the
// start of the arc with a straight line.
void TkxGPPath::AddArc(Single X, Single Y, Single AWidth, Single AHeight, Single AStartAngle,
                       Single ASweepAngle) {
  GdipCheck(GdipAddPathArc(FHandle, X, Y, AWidth, AHeight, AStartAngle, ASweepAngle));
}

void TkxGPPath::AddLine(Single X1, Single Y1, Single X2, Single Y2) {
  GdipCheck(GdipAddPathLine(FHandle, X1, Y1, X2, Y2));
}

void TkxGPPath::AddRect(const TkxGpRectF& RF) {
  GdipCheck(GdipAddPathRectangle(FHandle, RF.X, RF.Y, RF.Width, RF.Height));
}

void TkxGPPath::AddRoundRect(const TRect& R, Integer ARadiusX, Integer ARadiusY) {
  AddRoundRect(TkxGpRectF{static_cast<Single>(R.Left), static_cast<Single>(R.Top),
                          static_cast<Single>(R.Width()), static_cast<Single>(R.Height())},
               static_cast<Single>(ARadiusX), static_cast<Single>(ARadiusY));
}

// Builds the outline clockwise from the top edge as one figure. Each radius is held to a third of
// its side, which keeps L + RX from passing Rt - DX, so the edge lines never run backwards. With a
// width of 30 and a radius of 20, RX becomes 10 and the top line shrinks to the single point L +
// 10.
void TkxGPPath::AddRoundRect(const TkxGpRectF& RF, Single ARadiusX, Single ARadiusY) {
  const Single RX = std::min(RF.Width / 3, ARadiusX), RY = std::min(RF.Height / 3, ARadiusY);
  const Single L = RF.X, T = RF.Y, Rt = RF.X + RF.Width, B = RF.Y + RF.Height;
  FigureStart();
  // A zero or negative radius, which an empty rectangle also produces, leaves no corner to draw,
  // so the plain rectangle is added instead.
  if (RX <= 0 || RY <= 0) {
    AddRect(RF);
  } else {
    const Single DX = 2 * RX, DY = 2 * RY;
    // The line stops at Rt - DX although the corner arc starts at Rt - RX; the library's automatic
    // joining line covers the gap along the same edge. The other three sides rely on this too.
    AddLine(L + RX, T, Rt - DX, T);
    AddArc(Rt - DX, T, DX, DY, 270, 90);
    AddLine(Rt, T + RY, Rt, B - DY);
    AddArc(Rt - DX, B - DY, DX, DY, 0, 90);
    AddLine(Rt - DX, B, L + RX, B);
    AddArc(L, B - DY, DX, DY, 90, 90);
    AddLine(L, B - DY, L, T + RY);
    AddArc(L, T, DX, DY, 180, 90);
  }
  FigureFinish();
}

// ---------------------------------------------------------------------------------------------------
// Canvas

void TkxGPCanvas::Create() {
  Inherited::Create();
}

// The canvas takes over AHandle, since Destroy deletes it through FreeHandle.
void TkxGPCanvas::Create(GpGraphics* AHandle) {
  Create();
  FHandle = AHandle;
}

// Clip regions saved but not restored are still owned by the canvas and are deleted here.
void TkxGPCanvas::Destroy() {
  FreeHandle();
  for (GpRegion* R : FSavedClipRegions)
    GdipDeleteRegion(R);
  FSavedClipRegions.clear();
  FSavedWorldTransforms.clear();
  Inherited::Destroy();
}

// Overwrites FHandle without freeing it, so an earlier handle must have been freed or saved first;
// BeginPaint calls SaveState for that.
void TkxGPCanvas::CreateHandle(HDC DC) {
  GdipCheck(GdipCreateFromHDC(DC, &FHandle));
}

void TkxGPCanvas::FreeHandle() {
  if (FHandle) GdipCheck(GdipDeleteGraphics(FHandle));
  FHandle = nullptr;
}

void TkxGPCanvas::SetInterpolationMode(TkxGPInterpolationMode AMode) {
  GdipCheck(GdipSetInterpolationMode(FHandle, static_cast<InterpolationMode>(AMode)));
}

void TkxGPCanvas::SetSmoothingMode(TkxGPSmoothingMode AMode) {
  GdipCheck(GdipSetSmoothingMode(FHandle, static_cast<SmoothingMode>(AMode)));
}

// The library draws a rectangle's outline on its right and bottom coordinates, while TRect
// excludes them. Taking one off each keeps a one-pixel outline inside: 0..10 becomes 0..9, and the
// pen touches pixels 0 to 9.
void TkxGPCanvas::CheckDestRect(TRect& R) {
  --R.Right;
  --R.Bottom;
}

void TkxGPCanvas::Draw(TkxGPImage* AImage, const TRect& ADest, Byte AAlpha) {
  Draw(AImage, ADest, AImage->GetClientRect(), AAlpha);
}

void TkxGPCanvas::Draw(TkxGPImage* AImage, const TRect& ADest, const TRect& ASource, Byte AAlpha) {
  kxGpDrawImage(FHandle, ADest, ASource, AImage->Handle(), AAlpha);
}

// Wraps the bitmap in a temporary image that is released on return, also when drawing raises. A
// null or empty bitmap draws nothing.
void TkxGPCanvas::DrawBitmap(TBitmap* ABitmap, const TRect& R, Byte AAlpha) {
  if (!ABitmap || ABitmap->Empty()) return;
  TOwned<TkxGPImage> Image = MakeOwned<TkxGPImage>(ABitmap);
  Draw(Image.get(), R, AAlpha);
}

// Pushes a copy of the current clip on a stack that owns it. Each call should be matched by one
// RestoreClipRegion, in last-in, first-out order.
void TkxGPCanvas::SaveClipRegion() {
  GpRegion* Region = nullptr;
  GdipCheck(GdipCreateRegion(&Region));
  GdipGetClip(FHandle, Region);
  FSavedClipRegions.push_back(Region);
}

// Without a saved region this does nothing. The region is off the stack and deleted before the
// status is checked, so a failure neither leaks it nor leaves it to be deleted twice.
void TkxGPCanvas::RestoreClipRegion() {
  if (FSavedClipRegions.empty()) return;
  GpRegion* Region = FSavedClipRegions.back();
  FSavedClipRegions.pop_back();
  const GpStatus Status = GdipSetClipRegion(FHandle, Region, CombineModeReplace);
  GdipDeleteRegion(Region);
  GdipCheck(Status);
}

void TkxGPCanvas::SetClipRect(const TRect& R, TkxGPCombineMode AMode) {
  GdipCheck(GdipSetClipRectI(FHandle, R.Left, R.Top, R.Width(), R.Height(), static_cast<CombineMode>(AMode)));
}

// AWidth is in pixels, whatever the page unit of the graphics. If setting the dash style fails,
// the line is not drawn, and the pen is deleted before the error is raised.
void TkxGPCanvas::Line(Single X1, Single Y1, Single X2, Single Y2, TkxAlphaColor AColor, Single AWidth,
                       TPenStyle AStyle) {
  GpPen* Pen = nullptr;
  GdipCheck(GdipCreatePen1(AColor, AWidth, UnitPixel, &Pen));
  GpStatus Status = GdipSetPenDashStyle(Pen, PenStyleToDashStyle(AStyle));
  if (Status == Ok) Status = GdipDrawLine(FHandle, Pen, X1, Y1, X2, Y2);
  GdipDeletePen(Pen);
  GdipCheck(Status);
}

// Fills first and strokes second, so the outline lies over the edge of the fill. Both steps run
// whatever the colours are; unlike FillRectangle, there is no early exit for a transparent one.
void TkxGPCanvas::Path(TkxGPPath* APath, TkxAlphaColor APenColor, TkxAlphaColor ABrushColor, Single APenWidth,
                       TPenStyle APenStyle) {
  GpSolidFill* Brush = nullptr;
  GdipCheck(GdipCreateSolidFill(ABrushColor, &Brush));
  GpStatus Status = GdipFillPath(FHandle, Brush, APath->Handle());
  GdipDeleteBrush(Brush);
  GdipCheck(Status);
  GpPen* Pen = nullptr;
  GdipCheck(GdipCreatePen1(APenColor, APenWidth, UnitPixel, &Pen));
  Status = GdipSetPenDashStyle(Pen, PenStyleToDashStyle(APenStyle));
  if (Status == Ok) Status = GdipDrawPath(FHandle, Pen, APath->Handle());
  GdipDeletePen(Pen);
  GdipCheck(Status);
}

void TkxGPCanvas::FillRectangle(const TRect& R, TkxAlphaColor AColor) {
  if (TkxAlphaColors::IsTransparentOrEmpty(AColor)) return;
  kxGpFillRect(FHandle, R, AColor);
}

void TkxGPCanvas::FillRectangleByGradient(const TRect& R, TkxAlphaColor AColor1, TkxAlphaColor AColor2,
                                          LinearGradientMode AMode) {
  // Two equal colours need no gradient, and a second colour of 0x00010203 likewise selects a solid
  // fill with the first.
  if (AColor2 == AColor1 || AColor2 == 0x00010203) return FillRectangle(R, AColor1);
  // The gradient repeats outside the brush rectangle, so the brush is made one pixel larger on
  // each side to keep the seam out of the filled area. A 10 x 10 rectangle at (20, 20) gets a 12 x
  // 12 brush at (19, 19).
  const GpRect BrushRect = {R.Left - 1, R.Top - 1, R.Width() + 2, R.Height() + 2};
  GpLineGradient* Brush = nullptr;
  GdipCheck(GdipCreateLineBrushFromRectI(&BrushRect, AColor1, AColor2, AMode, WrapModeTile, &Brush));
  const GpStatus Status = GdipFillRectangleI(FHandle, Brush, R.Left, R.Top, R.Width(), R.Height());
  GdipDeleteBrush(Brush);
  GdipCheck(Status);
}

// Fill and outline are independent: clNone for either colour skips that part, and so does a pen
// width of zero or less for the outline. Both use the rectangle reduced by CheckDestRect, so the
// last column and row are left to the pen.
void TkxGPCanvas::Rectangle(const TRect& R, TColor APenColor, TColor ABrushColor, Single APenWidth,
                            TPenStyle APenStyle, Byte APenAlpha, Byte ABrushAlpha) {
  TRect D = R;
  CheckDestRect(D);
  GpSolidFill* Brush = nullptr;
  if (kxGpCreateBrush(Brush, ABrushColor, ABrushAlpha)) {
    const GpStatus Status = GdipFillRectangleI(FHandle, Brush, D.Left, D.Top, D.Width(), D.Height());
    GdipDeleteBrush(Brush);
    GdipCheck(Status);
  }
  GpPen* Pen = nullptr;
  if (kxGpCreatePen(Pen, APenColor, APenWidth, APenStyle, APenAlpha)) {
    const GpStatus Status = GdipDrawRectangleI(FHandle, Pen, D.Left, D.Top, D.Width(), D.Height());
    GdipDeletePen(Pen);
    GdipCheck(Status);
  }
}

void TkxGPCanvas::RoundRect(const TRect& R, TkxAlphaColor APenColor, TkxAlphaColor ABrushColor,
                            Integer ARadiusX, Integer ARadiusY, Single APenWidth) {
  TRect D = R;
  CheckDestRect(D);
  TOwned<TkxGPPath> P = MakeOwned<TkxGPPath>();
  P->AddRoundRect(D, ARadiusX, ARadiusY);
  Path(P.get(), APenColor, ABrushColor, APenWidth, psSolid);
}

// ---------------------------------------------------------------------------------------------------
// Paint canvas

void TkxGPCustomPaintCanvas::Destroy() {
  // Covers a canvas destroyed while a buffered paint is still open; OutputBuffer has already
  // cleared the field otherwise.
  if (FBuffer) FreeAndNil(FBuffer);
  Inherited::Destroy();
}

bool TkxGPCustomPaintCanvas::IsDoubleBufferedNeeded(HDC DC) {
  return kxGpIsDoubleBufferedNeeded(DC);
}

// SaveState must come first, because the lines after it overwrite the fields of an enclosing
// paint. The enclosing buffer is not lost by setting FBuffer to null: TkxGPPaintCanvas keeps its
// pointer in the saved state.
void TkxGPCustomPaintCanvas::BeginPaint(HDC DC, const TRect& R) {
  SaveState();
  FDrawDC = DC;
  FDrawRect = R;
  FBuffer = nullptr;
  // The mode belongs to this paint: a direct paint after a buffered one draws in full colour again.
  FIsLowColorsMode = IsDoubleBufferedNeeded(DC);
  HDC Target = DC;
  if (FIsLowColorsMode) {
    CreateBuffer();
    Target = FBuffer->Canvas()->Handle();
  }
  CreateHandle(Target);
}

// Paints on a graphics object that stays the caller's. The null FDrawDC records this, and EndPaint
// then leaves the handle undeleted.
void TkxGPCustomPaintCanvas::BeginPaint(GpGraphics* AGraphics) {
  SaveState();
  FDrawDC = nullptr;
  FDrawRect = TRect();
  FBuffer = nullptr;
  FIsLowColorsMode = false;
  FHandle = AGraphics;
}

// The order matters: the graphics object on the buffer's DC goes first, so its drawing is complete
// before the buffer is copied out, and RestoreState comes last because both steps need the fields
// of this paint.
void TkxGPCustomPaintCanvas::EndPaint() {
  if (FDrawDC) FreeHandle();
  if (FBuffer) OutputBuffer();
  RestoreState();
}

// Starts the buffer with what the DC already shows, so that translucent drawing blends with the
// real background. It is one pixel larger each way than the rectangle: a 200 x 100 rectangle gets
// a 201 x 101 buffer.
void TkxGPCustomPaintCanvas::CreateBuffer() {
  FBuffer = New<TBitmap>();
  FBuffer->SetPixelFormat(pf32bit);
  FBuffer->SetSize(FDrawRect.Width() + 1, FDrawRect.Height() + 1);
  // The lock keeps the bitmap's canvas from giving up its DC while the graphics object draws on
  // it; OutputBuffer releases it.
  FBuffer->Canvas()->Lock();
  HDC BufferDC = FBuffer->Canvas()->Handle();
  BitBlt(BufferDC, 0, 0, FDrawRect.Width() + 1, FDrawRect.Height() + 1, FDrawDC, FDrawRect.Left,
         FDrawRect.Top, SRCCOPY);
  // Shifts the origin so that callers keep using the target's coordinates: with FDrawRect at (100,
  // 50), drawing at (100, 50) lands on buffer pixel (0, 0).
  SetWindowOrgEx(BufferDC, FDrawRect.Left, FDrawRect.Top, nullptr);
}

void TkxGPCustomPaintCanvas::OutputBuffer() {
  const int Saved = SaveDC(FDrawDC);
  // Undoes the shift made by CreateBuffer, since the copy below reads the bitmap from its own (0,
  // 0).
  SetWindowOrgEx(FBuffer->Canvas()->Handle(), 0, 0, nullptr);
  TCanvas* Target = New<TCanvas>();
  Target->SetHandle(FDrawDC);
  Target->Draw(FDrawRect.Left, FDrawRect.Top, FBuffer);
  // Detaches the caller's DC before the temporary canvas is freed; RestoreDC then puts back the DC
  // settings saved above.
  Target->SetHandle(nullptr);
  Target->Free();
  RestoreDC(FDrawDC, Saved);
  FBuffer->Canvas()->Unlock();
  FreeAndNil(FBuffer);
}

// FCounter is the nesting depth, and slots above it are kept for reuse. The vector grows by at
// least four: the first paint makes 4 slots, a fifth nested one makes 8.
void TkxGPPaintCanvas::SaveState() {
  if (static_cast<Integer>(FSavedStates.size()) < FCounter + 1)
    FSavedStates.resize(std::max<std::size_t>(FCounter + 1, FSavedStates.size() + 4));
  FSavedStates[static_cast<std::size_t>(FCounter)] = {FHandle, FBuffer, FDrawRect, FDrawDC, FIsLowColorsMode};
  ++FCounter;
}

// Makes the enclosing paint current again, including its handle and buffer, which it may go on
// using. An unmatched call does nothing.
void TkxGPPaintCanvas::RestoreState() {
  if (FCounter == 0) return;
  --FCounter;
  const TkxGPPaintCanvasState& S = FSavedStates[static_cast<std::size_t>(FCounter)];
  FHandle = S.Handle;
  FBuffer = S.Buffer;
  FDrawRect = S.DrawRect;
  FDrawDC = S.DC;
  FIsLowColorsMode = S.IsLowColorsMode;
}

// ---------------------------------------------------------------------------------------------------
// Alpha-blend attributes

void TkxGPAlphaBlendAttributes::Create() {
  Inherited::Create();
  GdipCheck(GdipCreateImageAttributes(&FHandle));
  FColorMatrix = kxGpDefaultColorMatrix;
  FAlpha = 255;
}

void TkxGPAlphaBlendAttributes::Destroy() {
  if (FHandle) GdipDisposeImageAttributes(FHandle);
  FHandle = nullptr;
  Inherited::Destroy();
}

void TkxGPAlphaBlendAttributes::SetAlpha(Byte AValue) {
  if (AValue == FAlpha) return;
  FAlpha = AValue;
  // This entry of the identity matrix scales the alpha channel alone: 128 gives about 0.5, halving
  // each pixel's opacity and leaving its colours as they are.
  FColorMatrix.m[3][3] = AValue / 255.0f;
  GdipCheck(GdipSetImageAttributesColorMatrix(FHandle, ColorAdjustTypeBitmap, TRUE, &FColorMatrix, nullptr,
                                              ColorMatrixFlagsDefault));
}

// ---------------------------------------------------------------------------------------------------
// Free routines

TkxGPPaintCanvas* kxGPPaintCanvas() {
  if (!FPaintCanvas && !FSharedFreed) FPaintCanvas = New<TkxGPPaintCanvas>();
  return FPaintCanvas;
}

// Makes a separate canvas for each call instead of using the shared one. The caller must hand it
// to kxGpEndPaint, which finishes the paint, frees the canvas and sets the variable to null.
TkxGPCustomPaintCanvas* kxGpBeginPaint(HDC DC, const TRect& R) {
  TkxGPCustomPaintCanvas* Result = New<TkxGPCustomPaintCanvas>();
  Result->BeginPaint(DC, R);
  return Result;
}

void kxGpEndPaint(TkxGPCustomPaintCanvas*& ACanvas) {
  if (!ACanvas) return;
  ACanvas->EndPaint();
  FreeAndNil(ACanvas);
}

// Asks for a buffer at 16 bits per pixel or less, on raster printers and on devices with a colour
// table. NUMCOLORS is -1 above 8 bits per pixel, so a 32-bit screen passes all three tests; before
// Vista a layered window still needs the buffer.
bool kxGpIsDoubleBufferedNeeded(HDC DC) {
  if (GetDeviceCaps(DC, BITSPIXEL) <= 16 || GetDeviceCaps(DC, TECHNOLOGY) == DT_RASPRINTER ||
      GetDeviceCaps(DC, NUMCOLORS) > 1)
    return true;
  if (IsWinVistaOrLater) return false;
  HWND Wnd = kxWindowFromDC(DC);
  // A DC without a window, such as a memory DC, counts as not layered.
  return Wnd && (GetWindowLongW(Wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

HWND kxWindowFromDC(HDC DC) {
  return WindowFromDC(DC);
}

// Visible means touching the graphics object's current clip, so a rectangle that is wholly clipped
// away gives false.
bool kxGpIsRectVisible(GpGraphics* AGraphics, const TRect& R) {
  BOOL Result = FALSE;
  GdipCheck(GdipIsVisibleRectI(AGraphics, R.Left, R.Top, R.Width(), R.Height(), &Result));
  return Result != FALSE;
}

// False means there is nothing to fill, not an error; errors raise. On true the caller owns the
// brush and must delete it.
bool kxGpCreateBrush(GpSolidFill*& ABrush, TColor AColor, Byte AAlpha) {
  ABrush = nullptr;
  if (AColor == clNone) return false;
  GdipCheck(GdipCreateSolidFill(kxColorToAlphaColor(AColor, AAlpha), &ABrush));
  return true;
}

// Returns false with a null pen when no outline is wanted: clNone, no positive width, or a style
// past psDashDotDot. On true the caller must delete the pen.
bool kxGpCreatePen(GpPen*& APen, TColor AColor, Single AWidth, TPenStyle AStyle, Byte AAlpha) {
  APen = nullptr;
  if (AColor == clNone || AWidth <= 0 || static_cast<int>(AStyle) > static_cast<int>(psDashDotDot))
    return false;
  GdipCheck(GdipCreatePen1(kxColorToAlphaColor(AColor, AAlpha), AWidth, UnitPixel, &APen));
  const GpStatus Status = GdipSetPenDashStyle(APen, PenStyleToDashStyle(AStyle));
  // The pen is deleted and the output cleared before raising, so the caller is not left holding a
  // dead handle.
  if (Status != Ok) {
    GdipDeletePen(APen);
    APen = nullptr;
    GdipCheck(Status);
  }
  return true;
}

// There is one object for all alphas, and each call changes it, so use the result before asking
// for another alpha. It is null once the shared objects have been freed.
TkxGPAlphaBlendAttributes* kxGpGetAlphaBlendAttributes(Byte AAlpha) {
  if (!FAlphaBlendAttributes && !FSharedFreed) FAlphaBlendAttributes = New<TkxGPAlphaBlendAttributes>();
  if (FAlphaBlendAttributes) FAlphaBlendAttributes->SetAlpha(AAlpha);
  return FAlphaBlendAttributes;
}

// An empty source or destination draws nothing. Attributes passed by the caller take precedence,
// and AAlpha is then ignored.
void kxGpDrawImage(GpGraphics* AGraphics, const TRect& ADest, const TRect& ASource, GpImage* AImage,
                   Byte AAlpha, GpImageAttributes* AImageAttributes) {
  Integer SW = ASource.Width(), SH = ASource.Height();
  const Integer DW = ADest.Width(), DH = ADest.Height();
  if (SW < 1 || SH < 1 || DW < 1 || DH < 1) return;
  ImageType Type = ImageTypeUnknown;
  GdipCheck(GdipGetImageType(AImage, &Type));
  // Each axis is judged by itself: a 10 x 10 source drawn at 20 x 10 is read as 9 x 10. A side of
  // one pixel is left alone, as it would otherwise become zero. Metafiles have no edge pixels to
  // protect.
  if (Type != ImageTypeMetafile) {
    // Scaling a bitmap up does not bleed its edge pixels.
    if (SW > 1 && SW < DW) --SW;
    if (SH > 1 && SH < DH) --SH;
  }
  if (!kxGpIsRectVisible(AGraphics, ADest)) return;
  if (!AImageAttributes && AAlpha != 255) {
    if (TkxGPAlphaBlendAttributes* A = kxGpGetAlphaBlendAttributes(AAlpha)) AImageAttributes = A->Handle();
  }
  GdipCheck(GdipDrawImageRectRectI(AGraphics, AImage, ADest.Left, ADest.Top, DW, DH, ASource.Left,
                                   ASource.Top, SW, SH, UnitPixel, AImageAttributes, nullptr, nullptr));
}

void kxGpFillRect(GpGraphics* AGraphics, const TRect& R, TkxAlphaColor AColor) {
  GpSolidFill* Brush = nullptr;
  GdipCheck(GdipCreateSolidFill(AColor, &Brush));
  const GpStatus Status = GdipFillRectangleI(AGraphics, Brush, R.Left, R.Top, R.Width(), R.Height());
  GdipDeleteBrush(Brush);
  GdipCheck(Status);
}

// Borrows the shared paint canvas, which is possible even during another paint on it because
// BeginPaint stacks the state.
void kxGpFillRect(HDC DC, const TRect& R, TColor AColor, Byte AAlpha) {
  TkxGPPaintCanvas* C = kxGPPaintCanvas();
  C->BeginPaint(DC, R);
  // Set up after BeginPaint has succeeded, so EndPaint runs exactly once for it, also when the
  // fill raises.
  auto Cleanup = Finally([&] { C->EndPaint(); });
  C->FillRectangle(R, kxColorToAlphaColor(AColor, AAlpha));
}

void kxGpFillRectByGradient(HDC DC, const TRect& R, TColor AColor1, TColor AColor2, LinearGradientMode AMode,
                            Byte AAlpha1, Byte AAlpha2) {
  if (R.IsEmpty()) return;
  TkxGPPaintCanvas* C = kxGPPaintCanvas();
  C->BeginPaint(DC, R);
  auto Cleanup = Finally([&] { C->EndPaint(); });
  C->FillRectangleByGradient(R, kxColorToAlphaColor(AColor1, AAlpha1), kxColorToAlphaColor(AColor2, AAlpha2),
                             AMode);
}

// Repeats the source part unscaled from the top left of ADest. An opaque tile smaller than the
// destination in either direction goes through a texture brush; otherwise, or if that brush cannot
// be made, the cells are drawn one by one.
void kxGpTilePartEx(GpGraphics* AGraphics, const TRect& ADest, const TRect& ASource, Byte AAlpha,
                    GpImage* AImage) {
  if (ASource.IsEmpty() || !kxGpIsRectVisible(AGraphics, ADest)) return;
  const Integer SW = ASource.Width(), SH = ASource.Height();
  if (AAlpha == 255 && (SW < ADest.Width() || SH < ADest.Height())) {
    GpTexture* Brush = nullptr;
    if (GdipCreateTexture2I(AImage, WrapModeTile, ASource.Left, ASource.Top, SW, SH, &Brush) == Ok) {
      GpBitmap* Bitmap = nullptr;
      GpGraphics* G = nullptr;
      // A texture brush is anchored to the origin of the surface it fills. Filling a separate
      // bitmap from (0, 0) makes the first tile start exactly at the corner of ADest, wherever
      // that lies.
      GpStatus Status = GdipCreateBitmapFromScan0(ADest.Width(), ADest.Height(), 0, PixelFormat32bppPARGB,
                                                  nullptr, &Bitmap);
      if (Status == Ok) Status = GdipGetImageGraphicsContext(Bitmap, &G);
      if (Status == Ok) Status = GdipFillRectangleI(G, Brush, 0, 0, ADest.Width(), ADest.Height());
      // The graphics object is released before its bitmap is used as a source, and everything
      // temporary is gone before the status is checked.
      if (G) GdipDeleteGraphics(G);
      if (Status == Ok)
        Status = GdipDrawImageRectI(AGraphics, Bitmap, ADest.Left, ADest.Top, ADest.Width(), ADest.Height());
      if (Bitmap) GdipDisposeImage(Bitmap);
      GdipDeleteBrush(Brush);
      GdipCheck(Status);
      return;
    }
  }
  // Rounds up so that a partial tile gets a cell: a width of 25 with tiles of 10 gives (25 + 9) /
  // 10 = 3 columns.
  const Integer Cols = (ADest.Width() + SW - 1) / SW, Rows = (ADest.Height() + SH - 1) / SH;
  for (Integer Row = 0; Row < Rows; ++Row)
    for (Integer Col = 0; Col < Cols; ++Col) {
      TRect Cell = Bounds(ADest.Left + Col * SW, ADest.Top + Row * SH, SW, SH);
      TRect Part = ASource;
      // Cuts cell and source by the same amount, so the last tile is cropped and not squeezed. In
      // the 25-wide example the third cell would end at 30, so both lose 5 and a 5-pixel strip is
      // drawn.
      if (Cell.Right > ADest.Right) {
        Part.Right -= Cell.Right - ADest.Right;
        Cell.Right = ADest.Right;
      }
      if (Cell.Bottom > ADest.Bottom) {
        Part.Bottom -= Cell.Bottom - ADest.Bottom;
        Cell.Bottom = ADest.Bottom;
      }
      kxGpDrawImage(AGraphics, Cell, Part, AImage, AAlpha);
    }
}

// Must run while the library is still started, since the destructors call into it. The flag is set
// before anything is freed, so an accessor called during the clean-up cannot create a new object.
void kxGpFreeSharedObjects() {
  FSharedFreed = true;
  FreeAndNil(FPaintCanvas);
  FreeAndNil(FAlphaBlendAttributes);
  FreeAndNil(FGenericTypographic);
  FreeAndNil(FGenericDefault);
  FreeAndNil(FGenericSansSerif);
  FreeAndNil(FGenericSerif);
  FreeAndNil(FGenericMonospace);
}
