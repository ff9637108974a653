// The drawing layer of the UI foundation: the canvas wrapper and regions, text measuring and drawing,
// gradients, alpha blending and smooth resizing, bitmaps with their compressed stream form, alpha bitmaps
// with pixel effects, image drawing, screen DPI and the shared graphics resources.
#pragma once

#include <vector>

#include "platform/forms/Graphics.h"
#include "ui/foundation/kxGDIPlusClasses.h"

// Wraps platform canvases, GDI regions and bitmaps in objects that carry their own state, and adds
// free functions that work on raw device contexts. Drawing goes through TgxCanvas, which forwards
// to a TCanvas held by pointer; its derived classes differ in where that canvas comes from.
// Bitmaps build up in three steps, from a lockable bitmap to a 32-bit one to one with pixel
// effects. Save and restore, BeginPaint and EndPaint, BeginUpdate and EndUpdate are pairs that
// have to balance. The shared brushes and canvases appear on first request and are gone after
// DoneGraphics.
class TStrings;
class TCustomImageList;
class TgxTimer;

// ---------------------------------------------------------------------------------------------------
// Canvas and regions

enum TgxRegionOperation { roSet, roAdd, roSubtract, roIntersect };
enum TgxBorder { bLeft, bTop, bRight, bBottom };
using TgxBorders = TSet<TgxBorder>;
// Being inline, this is one object shared by all the sources that include the header, not a copy
// in each.
inline const TgxBorders gxBordersAll{bLeft, bTop, bRight, bBottom};
// The quarter turns raPlus90 and raMinus90 swap the sides, so an image of 40 x 20 needs 20 x 40
// afterwards; ra0 and ra180 keep the size.
enum TgxRotationAngle { ra0, raPlus90, raMinus90, ra180 };

// A default-constructed value names no bitmap and no font and has clNone for both colours. The
// pointers are plain references: the struct frees nothing, so the objects must outlive the drawing
// call.
struct TgxViewParams {
  TBitmap* Bitmap = nullptr;
  TColor Color = clNone;
  TFont* Font = nullptr;
  TColor TextColor = clNone;
};

// An entry of the FSavedDCs stack. A level number from GDI's SaveDC has a meaning only for the
// context that returned it, so the handle travels with it.
struct TgxDCState {
  HDC Handle = nullptr;
  Integer State = 0;
};

// An entry of TgxCanvas's FSavedStates stack. The struct has no destructor, so dropping an entry
// from the vector does not free the three objects.
struct TgxCanvasState {
  TFont* Font = nullptr;
  TBrush* Brush = nullptr;
  TPen* Pen = nullptr;
};

// What a nested BeginPaint has to remember for its EndPaint: the canvas in use before, and the
// number of the saved device context state.
struct TgxPaintCanvasState {
  TCanvas* PrevCanvas = nullptr;
  Integer FSaveDC = 0;
};

// A GDI region owned by the object.
class TgxRegion : public TObject {
  KX_CLASS(TgxRegion, TObject)
 public:
  void Create(); // empty
  void Create(HRGN AHandle);
  void Create(const TRect& ABounds);
  void Create(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom);
  // The window's region, or its bounds at (0, 0) when it has none.
  void Create(HWND AWindow);
  void Destroy() override;

  // Combines with the other region; the other object is freed when asked.
  void Combine(TgxRegion* ARegion, TgxRegionOperation AOperation, bool ADestroyRegion = true);
  void Combine(const TRect& R, TgxRegionOperation AOperation);
  bool IsEqual(TgxRegion* ARegion);
  bool IsEqual(HRGN ARegionHandle);
  void Offset(const TPoint& P) { Offset(P.X, P.Y); }
  void Offset(Integer DX, Integer DY);
  bool PtInRegion(Integer X, Integer Y);
  bool PtInRegion(const TPoint& P) { return PtInRegion(P.X, P.Y); }

  // Hands out the raw handle without giving it up. The caller must not delete it, nor keep it
  // beyond the life of the object.
  HRGN Handle() const { return FHandle; }
  bool IsEmpty();

 protected:
  void DestroyHandle();
  void DoCombine(HRGN ARegionHandle, TgxRegionOperation AOperation);

 private:
  HRGN FHandle = nullptr;
};

// The values 0, 1 and 2 follow this order, with vaBottom before vaCenter. The vertical alignment
// tables further down have three entries too, so a change of order here must be matched there.
enum TgxAlignmentVert { vaTop, vaBottom, vaCenter };

// The layer's canvas over a platform canvas that it does not own.
class TgxCanvas : public TObject {
  KX_CLASS(TgxCanvas, TObject)
 public:
  virtual void Create(TCanvas* ACanvas);
  void Destroy() override;

  // Drawing objects
  TBrush* Brush() const { return FCanvas->Brush(); }
  TFont* Font() const { return FCanvas->Font(); }
  TPen* Pen() const { return FCanvas->Pen(); }
  TBrush* GetBrush() const { return Brush(); }
  TFont* GetFont() const { return Font(); }
  TPen* GetPen() const { return Pen(); }
  void SetBrush(TBrush* Value) { FCanvas->SetBrush(Value); }
  void SetFont(TFont* Value) { FCanvas->SetFont(Value); }
  void SetPen(TPen* Value) { FCanvas->SetPen(Value); }
  // Changes the current brush in place, so the colour stays in force for later drawing until it is
  // set again.
  void SetBrushColor(TColor Value) { FCanvas->Brush()->SetColor(Value); }
  TCopyMode CopyMode() const { return FCanvas->CopyMode(); }
  void SetCopyMode(TCopyMode Value) { FCanvas->SetCopyMode(Value); }
  // Asked from the platform canvas on each call and not cached, because SetCanvas can exchange the
  // canvas and TgxScreenCanvas::Dormant can let its device context go. Fetch it anew after either.
  HDC Handle() const { return FCanvas->Handle(); }
  HDC GetHandle() const { return Handle(); }
  TCanvas* Canvas() const { return FCanvas; }
  // Only the pointer changes; the former canvas is neither freed nor restored. The forwarding
  // methods use FCanvas without a null test, so a canvas must be set before they are called.
  virtual void SetCanvas(TCanvas* Value) { FCanvas = Value; }
  TColor Pixels(Integer X, Integer Y) { return FCanvas->Pixels(X, Y); }
  void SetPixel(Integer X, Integer Y, TColor AColor) { FCanvas->SetPixels(X, Y, AColor); }

  // Origins
  TPoint ViewportOrg();
  void SetViewportOrg(const TPoint& P);
  // The short name is not virtual but calls the virtual getter, so TgxControlCanvas's own origin
  // is also found through a TgxCanvas pointer. DCOrigin works in the same way.
  TPoint WindowOrg() { return GetWindowOrg(); }
  virtual TPoint GetWindowOrg();
  virtual void SetWindowOrg(const TPoint& P);
  // Where logical (0, 0) lies in device coordinates.
  TPoint DCOrigin() { return GetDCOrigin(); }
  // In GDI's text mapping mode this is the viewport origin minus the window origin: (10, 20) and
  // (3, 5) put logical (0, 0) at device (7, 15).
  virtual TPoint GetDCOrigin();

  // Plain drawing with the current objects
  void Draw(Integer X, Integer Y, TGraphic* AGraphic) { FCanvas->Draw(X, Y, AGraphic); }
  void StretchDraw(const TRect& R, TGraphic* AGraphic) { FCanvas->StretchDraw(R, AGraphic); }
  void CopyRect(const TRect& ADest, TCanvas* ACanvas, const TRect& ASource);
  void Line(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void MoveTo(Integer X, Integer Y) { FCanvas->MoveTo(X, Y); }
  // GDI leaves out the end point: MoveTo(0, 0) and LineTo(10, 0) paint x from 0 to 9.
  void LineTo(Integer X, Integer Y) { FCanvas->LineTo(X, Y); }
  void Polygon(const std::vector<TPoint>& APoints) { FCanvas->Polygon(APoints); }
  void Polyline(const std::vector<TPoint>& APoints) { FCanvas->Polyline(APoints); }
  // The points 0 .. ALastIndex.
  void Polyline(const std::vector<TPoint>& APoints, Integer ALastIndex);
  void Rectangle(const TRect& R) { FCanvas->Rectangle(R); }
  void Rectangle(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
    FCanvas->Rectangle(ALeft, ATop, ARight, ABottom);
  }
  void BeginPath();
  void EndPath();
  void ExcludeClipRect(const TRect& R);
  void IntersectClipRect(const TRect& R);
  // GDI's test of this name is true as soon as a part of R lies inside the clip region. Use
  // RectFullyVisible when the whole rectangle has to be visible.
  bool RectVisible(const TRect& R);

  // Colour fills and frames: nothing for clNone; clDefault keeps the brush colour.
  void FillRect(const TRect& R, TColor AColor);
  // Tiles R with a non-empty bitmap anchored at logical (0, 0), else fills it with the brush; then
  // removes R from the clip region when asked.
  void FillRect(const TRect& R, TBitmap* ABitmap = nullptr, bool AExcludeRect = false);
  void FillRect(const TRect& R, const TgxViewParams& AParams, bool AExcludeRect = false);
  void FillRegion(HRGN ARegion, TColor AColor);
  void FrameRegion(HRGN ARegion, TColor AColor, Integer AFrameWidth = 1, Integer AFrameHeight = 1);
  void FrameRect(const TRect& R, TColor AColor = clBlack, Integer ALineWidth = 1,
                 const TgxBorders& ABorders = gxBordersAll, bool AExcludeFrame = false);
  void Rectangle(const TRect& R, const TgxViewParams& AParams, const TgxBorders& ABorders,
                 TColor ABorderColor, Integer ALineWidth = 1, bool AExcludeRect = false);
  void DrawComplexFrame(const TRect& R, TColor ALeftTopColor, TColor ARightBottomColor,
                        const TgxBorders& ABorders = gxBordersAll, Integer ABorderWidth = 1);
  void DrawEdge(const TRect& R, bool ASunken, bool AOuter, const TgxBorders& ABorders = gxBordersAll);
  void DrawFocusRect(const TRect& R);
  void InvertRect(const TRect& R);

  // State stacks, each with its own balanced pairs
  void SaveDC();
  void RestoreDC();
  void SaveState();
  void RestoreState();
  void SaveClipRegion();
  void RestoreClipRegion();

  // Clip regions. The caller owns the region returned; (0, 0, 30000, 30000) when the context has none.
  TgxRegion* GetClipRegion(bool AConsiderOrigin = true);
  // By default the region object is freed here, so a result of GetClipRegion can be passed
  // straight back; pass false for a region that is needed again. GDI keeps clip regions in device
  // coordinates, so reading and setting must use the same AConsiderOrigin, or the region shifts by
  // the origin.
  void SetClipRegion(TgxRegion* ARegion, TgxRegionOperation AOperation, bool ADestroyRegion = true,
                     bool AConsiderOrigin = true);
  // GDI converts only a path that has been closed, so BeginPath and EndPath must come first. The
  // conversion uses the path up, and a second one needs a new path.
  TgxRegion* PathToRegion(bool AConsiderOrigin = true);
  bool RectFullyVisible(const TRect& R);

  // Gives the platform canvas copies of the font, brush and pen selected into the device context.
  void SynchronizeObjects(TCanvas* ACanvas, HDC ADC);
  void RotateBitmap(TBitmap* ABitmap, TgxRotationAngle AAngle, bool AFlipVertically = false);

  // Text
  TSize TextExtent(const String& AText);
  // TextWidth and TextHeight each measure the whole text. Call TextExtent once when both are
  // needed.
  Integer TextWidth(const String& AText) { return TextExtent(AText).cx; }
  Integer TextHeight(const String& AText) { return TextExtent(AText).cy; }
  Integer FontHeight(TFont* AFont);
  // Measures the text with the layer's flags and aligns the result inside R's former size.
  void TextExtent(const String& AText, TRect& R, Integer AFlags);
  // R is constant here, unlike in the TextExtent overload with flags, which changes its rectangle.
  // To learn how much room the text takes, measure with that one first.
  void DrawTexT(const String& AText, const TRect& R, Integer AFlags, bool AEnabled = true);
  void DrawTexT(const String& AText, const TRect& R, Integer AFlags, bool AEnabled, TgxRotationAngle AAngle);
  void DrawTexT(const String& AText, const TRect& R, TAlignment AAlignmentHorz,
                TgxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis);
  void AlignMultiLineTextRectVertically(TRect& R, const String& AText, TgxAlignmentVert AAlignmentVert,
                                        bool AWordBreak, bool AShowPrefix, bool AEnabled = true,
                                        bool ADontBreakChars = false, bool AEndEllipsis = false);
  void SetFontAngle(Integer ADegree);

 private:
  std::vector<TgxDCState> FSavedDCs;
  std::vector<TgxRegion*> FSavedRegions;
  std::vector<TgxCanvasState> FSavedStates;
  TCanvas* FCanvas = nullptr;
};

// The canvas of a control while it paints.
class TgxControlCanvas : public TgxCanvas {
  KX_CLASS(TgxControlCanvas, TgxCanvas)
 public:
  void BeginPaint();
  void EndPaint();
  TPoint GetDCOrigin() override;
  TPoint GetWindowOrg() override;
  void SetWindowOrg(const TPoint& P) override;
  // BrushOrigin and Origin return references to the fields; copy the point if it has to survive a
  // later change.
  const TPoint& BrushOrigin() const { return FBrushOrigin; }
  const TPoint& Origin() const { return FOrigin; }

 private:
  TPoint FBrushOrigin;
  TPoint FOrigin;
};

// A platform canvas on the desktop window's device context.
class TScreenCanvas : public TCanvas {
  KX_CLASS(TScreenCanvas, TCanvas)
 public:
  void Destroy() override;
  void FreeHandle();

 protected:
  void CreateHandle() override;

 private:
  HDC FDeviceContext = nullptr;
  // ReleaseDC takes the window together with its device context, so the two fields belong
  // together.
  HWND FWindowHandle = nullptr;
};

class TgxScreenCanvas : public TgxCanvas {
  KX_CLASS(TgxScreenCanvas, TgxCanvas)
 public:
  using TgxCanvas::Create;
  // Declaring a Create here hides the inherited ones, so the using-declaration is what keeps
  // Create(TCanvas*) callable on this class.
  virtual void Create();
  void Destroy() override;
  // Lets the screen device context go until the next use.
  void Dormant();
};

// Nested painting on foreign device contexts or canvases.
class TgxPaintCanvas : public TgxCanvas {
  KX_CLASS(TgxPaintCanvas, TgxCanvas)
 public:
  using TgxCanvas::Create;
  virtual void Create();
  void Destroy() override;
  void BeginPaint(HDC ADC);
  void BeginPaint(TCanvas* ACanvas);
  // Each BeginPaint, of either overload, needs one EndPaint, and the innermost ends first, since
  // every level puts back the canvas of the level around it.
  void EndPaint();

 protected:
  // Public in TgxCanvas but protected here, so code holding a TgxPaintCanvas changes the canvas
  // through BeginPaint and EndPaint, which keep the nesting in step.
  void SetCanvas(TCanvas* Value) override;

 private:
  void SetCapacity(Integer ACapacity);
  Integer FCounter = 0;
  // Separate from the private stack of the same name in TgxCanvas: that one holds drawing objects,
  // this one the canvases of the outer paint levels.
  std::vector<TgxPaintCanvasState> FSavedStates;
};

// The shared canvases; none once the graphics unit has shut down.
TgxScreenCanvas* gxScreenCanvas();
// Both shared canvases belong to the graphics unit and are freed in DoneGraphics, so callers must
// neither free them nor keep the pointer. State left on them is seen by the next user.
TgxPaintCanvas* gxPaintCanvas();
bool gxPtInRegion(HRGN ARegion, const TPoint& P);

// ---------------------------------------------------------------------------------------------------
// Graphics start-up, screen DPI and shared resources

TSize gxGetPixelsPerInch();
Integer gxGetCurrentDPI();
// MulDiv(value, DPI, 96) for every coordinate.
Integer gxGetValueCurrentDPI(Integer AValue);
TPoint gxGetValueCurrentDPI(const TPoint& AValue);
TSize gxGetValueCurrentDPI(const TSize& AValue);
TRect gxGetValueCurrentDPI(const TRect& AValue);

// The 8 x 8 half-tone pattern brush and the brushes of the system colours 0 to 30.
TBrush* gxHalfToneBrush();
// Returns the shared brush itself: recolouring or freeing it would affect its other users. An
// index outside 0 to 30 gives null.
TBrush* SystemBrushes(Integer AIndex);
extern TPixelFormat gxDoubleBufferedBitmapPixelFormat;

// The optional platform gradient and blending functions; null makes the software paths run.
using TgxGradientFillProc = BOOL (*)(HDC, TRIVERTEX*, ULONG, LPVOID, ULONG, ULONG);
using TgxAlphaBlendProc = BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
// Reading either pointer does not start the unit. Both are null until InitGraphics has run and
// again after DoneGraphics, so test them before a call.
extern TgxGradientFillProc GradientFillProc;
extern TgxAlphaBlendProc AlphaBlendProc;

// Start-up and shut-down of the graphics unit. Start-up runs on first use of the unit's state; it makes
// images animate with TkxImageAnimationController, shut-down puts the timerless controller back.
void InitGraphics();
// Does nothing unless the unit is running, so calling it by hand and again through the exit
// handler does no harm. A later direct InitGraphics starts the unit anew.
void DoneGraphics();

// Steps an image's frames on a shared timer running at the current frame's delay.
class TkxImageAnimationController : public TkxGPImageCustomAnimationController {
  KX_CLASS(TkxImageAnimationController, TkxGPImageCustomAnimationController)
 public:
  // The timer goes before the base class does, because its closure holds this object's address and
  // must not fire on a destroyed controller.
  void Destroy() override;
  // Does nothing while a timer exists. The delay is read from the image once, when the timer is
  // made, so a frame with another delay takes effect only after DeactivateTimer and a new
  // ActivateTimer. FImage must be set.
  void ActivateTimer() override;
  // Frees the timer and leaves the pointer null, so it can be called repeatedly and the next
  // ActivateTimer makes a new timer.
  void DeactivateTimer() override;
  // Needs a timer that both exists and is enabled; a disabled one counts as inactive although
  // ActivateTimer would not replace it.
  bool IsTimerActive() override;
  TgxTimer* Timer() const { return FTimer; }

 private:
  TgxTimer* FTimer = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Text measuring and drawing

constexpr Integer gxtfLeft = 0x0001;
// The gxtf values are single bits to be combined: right, vertically centred and single-line give
// 0x0002 + 0x0020 + 0x0040 = 0x0062. They are not the DT_ values of Windows, where 0x0004 means
// DT_VCENTER and not horizontal centring. Convert with gxFlagsToDTFlags before calling a function
// that expects a DT format.
constexpr Integer gxtfRight = 0x0002;
constexpr Integer gxtfHCenter = 0x0004;
constexpr Integer gxtfTop = 0x0008;
constexpr Integer gxtfBottom = 0x0010;
constexpr Integer gxtfVCenter = 0x0020;
constexpr Integer gxtfSingleLine = 0x0040;
constexpr Integer gxtfNoClip = 0x0080;
constexpr Integer gxtfExpandTabs = 0x0100;
constexpr Integer gxtfShowPrefix = 0x0200;
constexpr Integer gxtfWordBreak = 0x0400;
constexpr Integer gxtfEndEllipsis = 0x0800;
constexpr Integer gxtfCalcOnly = 0x1000;
constexpr Integer gxtfPathEllipsis = 0x2000;
constexpr Integer gxtfNoCharBreak = 0x4000;
// The flags fill the low 16 bits; the next free one would be 0x10000.
constexpr Integer gxtfNoFullWidthCharBreak = 0x8000;

extern const Integer gxAlignmentsHorz[3];
extern const Integer gxAlignmentsVert[3];
extern const UINT SystemAlignmentsHorz[3];
extern const UINT SystemAlignmentsVert[3];
// Two entries, so a bool can serve as the index: false picks the first, true the second.
extern const Integer MultiLines[2];
extern const Integer ShowEndEllipsises[2];
// When false, rotated text is drawn with a non-antialiased copy of the font.
extern bool kxUseAntialiasingForRotatedText;

struct TgxWordPosition {
  Integer Start = 0;
  Integer Finish = 0;
};

UINT gxFlagsToDTFlags(Integer AFlags);
// Character count -1: the whole text. clDefault keeps the context's text colour.
Integer gxDrawText(HDC ADC, const String& AText, TRect& R, UINT AFormat, Integer ACharCount = -1,
                   TColor ATextColor = clDefault, Integer ABkMode = TRANSPARENT);
// R is not constant: with DT_CALCRECT, DrawText writes the measured rectangle into it and draws
// nothing. Pass a copy when the original is still needed.
Integer gxDrawText(TCanvas* ACanvas, const String& AText, TRect& R, UINT AFormat,
                   TColor ATextColor = clDefault);
// A rotation other than ra0 draws through a turned bitmap.
Integer gxDrawText(TgxCanvas* ACanvas, const String& AText, const TRect& R, UINT AFormat, TColor ATextColor,
                   TgxRotationAngle AAngle);
bool gxExtTextOut(HDC ADC, const String& AText, const TPoint& P, const TRect& R, UINT AOptions,
                  Integer ACharCount = -1);
bool gxGetTextExtentPoint32(HDC ADC, const String& AText, TSize& ASize, Integer ACharCount = -1);
Integer gxTextHeight(HDC ADC);
Integer gxTextHeight(TFont* AFont);
TSize gxTextSize(HDC ADC, const String& AText);
TSize gxTextExtent(TFont* AFont, const String& AText, Integer AFontSize = 0);
Integer gxTextWidth(TFont* AFont, const String& AText, Integer AFontSize = 0);
// The narrowest rectangle holding the text in ARowCount rows (0: any number).
TRect gxGetTextRect(HDC ADC, const String& AText, Integer ARowCount, bool AReturnMaxRectHeight = false);
void gxGetTextRect(TRect& R, const String& AText, TFont* AFont, UINT AFormat);
void gxGetTextLines(const String& AText, TgxCanvas* ACanvas, const TRect& R, TStrings* ALines);

void kxSetFontAsNonAntialiased(TFont* AFont);
void gxResetFont(TFont* AFont);

bool gxGetBitmapData(HBITMAP ABitmap, BITMAP& ABitmapData);
bool kxGetBitmapData(HBITMAP ABitmap, BITMAP& ABitmapData);
bool gxGetBrushData(HBRUSH ABrush, LOGBRUSH& ALogBrush);
bool kxGetBrushData(HBRUSH ABrush, LOGBRUSH& ALogBrush);
// Returns the structure by value and so cannot report a failure; use the bool overload where the
// handle may be invalid. The same holds for the font pair.
LOGBRUSH kxGetBrushData(HBRUSH ABrush);
bool gxGetFontData(HFONT AFont, LOGFONTW& ALogFont);
bool kxGetFontData(HFONT AFont, LOGFONTW& ALogFont);
LOGFONTW kxGetFontData(HFONT AFont);
bool gxGetPenData(HPEN APen, LOGPEN& ALogPen);

// ---------------------------------------------------------------------------------------------------
// Gradients, alpha blending and smooth resizing

void FillRectByColor(HDC ADC, const TRect& R, TColor AColor);
void FrameRectByColor(HDC ADC, const TRect& R, TColor AColor);
void FillGradientRect(HDC ADC, const TRect& R, TColor AColor1, TColor AColor2, bool AHorizontal);
void FillTubeGradientRect(HDC ADC, const TRect& R, TColor AColor1, TColor AColor2, Integer AGradientPercent,
                          bool AHorizontal);
TColor GetGradientColorRect(const TRect& R, Integer X, TColor AColor1, TColor AColor2, bool AHorizontal);
bool CanApplySystemAlphaBlending();
// Windows' AlphaBlend expects colours already multiplied by their alpha when per-pixel alpha is
// used: a red of 200 at alpha 128 is stored as 200 * 128 / 255 = 100. The constant alpha applies
// on top, and 255 leaves the pixel alpha as it is.
bool SystemAlphaBlend(HDC ADestDC, HDC ASrcDC, const TRect& ADestRect, const TRect& ASrcRect,
                      Byte AConstantAlpha = 255, bool AHasPerPixelAlpha = true);
void gxBlendFunction(const RGBQUAD& ASource, RGBQUAD& ADestination, Byte ASourceConstantAlpha);
void gxAlphaBlend(TBitmap* ADestBitmap, TBitmap* ASrcBitmap, const TRect& ADestRect, const TRect& ASrcRect,
                  bool ASmoothImage = false, Byte AConstantAlpha = 255);
void gxAlphaBlend(HDC ADestDC, TBitmap* ASrcBitmap, const TRect& ADestRect, const TRect& ASrcRect,
                  bool ASmoothImage = false, Byte AConstantAlpha = 255);
// The source comes first here, but gxCopyBitmap takes the destination first. Both parameters have
// the same type, so the compiler does not notice a swap.
void gxSmoothResizeBitmap(TBitmap* ASource, TBitmap* ADestination, bool AForceUseLanczos3Filter = false);
void gxStretchBlt(HDC ADestDC, HDC ASrcDC, const TRect& ADestRect, const TRect& ASrcRect,
                  DWORD AROP = SRCCOPY);

// ---------------------------------------------------------------------------------------------------
// Bitmaps and the compressed bitmap stream

using TRGBColors = std::vector<RGBQUAD>;

// In a BITMAPINFOHEADER the sign of the height gives the row order: 10 rows stored from the top
// have -10, from the bottom 10.
void kxFillBitmapInfoHeader(BITMAPINFOHEADER& AHeader, Integer AWidth, Integer AHeight, bool ATopDownDIB);
void kxFillBitmapInfoHeader(BITMAPINFOHEADER& AHeader, TBitmap* ABitmap, bool ATopDownDIB);
bool GetBitmapBits(TBitmap* ABitmap, TRGBColors& AColors, bool ATopDownDIB);
// Use the same ATopDownDIB as for GetBitmapBits, or the image ends up upside down. In a bitmap of
// 10 x 6, pixel (3, 2) has index 2 * 10 + 3 = 23 from the top and (6 - 1 - 2) * 10 + 3 = 33 from
// the bottom.
void SetBitmapBits(TBitmap* ABitmap, const TRGBColors& AColors, bool ATopDownDIB);
// Many GDI calls know nothing of alpha and leave it at 0, so having 32 bits per pixel does not
// prove that the alpha channel carries anything.
bool kxIsAlphaUsed(TBitmap* ABitmap);
Integer gxGetBitmapPixelFormat(TBitmap* ABitmap);

// Four characters without a closing zero: compare and write exactly four bytes and never treat it
// as a C string.
constexpr char AKXBMSignature[4] = {'X', 'D', 'B', 'M'};
constexpr Word AKXBMVersion = 2;

class TgxBitmap : public TBitmap {
  KX_CLASS(TgxBitmap, TBitmap)
 public:
  void Create() override;
  void Create(const TRect& ARect);
  virtual void Create(Integer AWidth, Integer AHeight);
  void Create(const TRect& ARect, TPixelFormat APixelFormat);
  void Create(Integer AWidth, Integer AHeight, TPixelFormat APixelFormat);
  void Destroy() override;

  // Locks nest: ChangeLocked stays true until FLockCount is back at 0, so every BeginUpdate needs
  // its EndUpdate on all paths, early returns included.
  void BeginUpdate();
  void EndUpdate(bool AForceUpdate = true);
  bool ChangeLocked() const { return FLockCount > 0; }
  void CopyBitmap(TBitmap* ABitmap, DWORD ACopyMode = SRCCOPY);
  void CopyBitmap(TBitmap* ABitmap, const TRect& ADestRect, const TPoint& ASrcTopLeft,
                  DWORD ACopyMode = SRCCOPY);
  void Rotate(TgxRotationAngle AAngle, bool AFlipVertically = false);
  void SetSize(Integer AWidth, Integer AHeight) override;
  // Only the size of the rectangle counts: (10, 10, 50, 30) gives 40 x 20, and its position is
  // dropped.
  void SetSize(const TRect& ARect) { SetSize(ARect.Width(), ARect.Height()); }

  // The compressed record ("XDBM") when CompressData is set, the plain record otherwise.
  void ReadData(TStream* Stream) override;
  void WriteData(TStream* Stream) override;

  // Right and bottom are exclusive: a bitmap of 40 x 20 gives (0, 0, 40, 20), and its last pixel
  // is (39, 19).
  TRect ClientRect() const { return TRect(0, 0, Width(), Height()); }
  TRect GetClientRect() const { return ClientRect(); }
  bool CompressData() const { return FCompressData; }
  // Only sets the flag; data already written stays as it is. As the flag also decides how ReadData
  // reads, it must have the value used for writing before the stream is read.
  void SetCompressData(bool Value) { FCompressData = Value; }
  TgxCanvas* gxCanvas();
  TgxCanvas* GetCanvas() { return gxCanvas(); }

 protected:
  void Changed(TObject* Sender) override;
  // Create is an ordinary method and not a C++ constructor, so a virtual call made during creation
  // reaches the override of the derived class, such as TgxAlphaBitmap's.
  virtual void Initialize(Integer AWidth, Integer AHeight, TPixelFormat APixelFormat);
  // An empty hook here; TgxBitmap32 overrides it to check the pixel format.
  virtual void Update() {}

 private:
  bool FCompressData = false;
  TgxCanvas* FgxCanvas = nullptr;
  Integer FLockCount = 0;
  bool FModified = false;
};

class TgxBitmap32 : public TgxBitmap {
  KX_CLASS(TgxBitmap32, TgxBitmap)
 public:
  using TgxBitmap::Create;
  void Create(Integer AWidth, Integer AHeight) override;
  // The type of the third argument chooses the overload: a bool comes here, a TPixelFormat goes to
  // the inherited Create. The two must not be mixed up, as both say something different about the
  // new bitmap.
  void Create(Integer AWidth, Integer AHeight, bool AClear);
  void Create(const TRect& ARect, bool AClear);

  virtual void Clear();
  void GetBitmapColors(TRGBColors& AColors);
  // The vector has to hold width times height values, 800 for 40 x 20, in the order
  // GetBitmapColors delivers them. Read, change and write back without resizing the bitmap in
  // between.
  void SetBitmapColors(const TRGBColors& AColors);
  void SetAlphaChannel(Byte AAlpha);
  void MakeOpaque() { SetAlphaChannel(255); }
  void AlphaBlend(TBitmap* ADestBitmap, const TRect& ADestRect, bool ASmoothImage, Byte AConstantAlpha = 255);
  void Filter(TBitmap* AMaskBitmap);
  void LoadFromStream(TStream* Stream) override;
  bool IsAlphaUsed() { return kxIsAlphaUsed(this); }

 protected:
  // Raises EkxException "Wrong PixelFormat" unless the bitmap has 32 bits per pixel.
  void Update() override;
};

// The default of 24 bits per pixel has no alpha channel; ask for pf32bit when the result is to be
// blended by pixel alpha.
TBitmap* gxCreateBitmap(const TSize& ASize, TPixelFormat APixelFormat = pf24bit);
TBitmap* gxCreateBitmap(const TRect& ARect, TPixelFormat APixelFormat = pf24bit);
TBitmap* gxCreateBitmap(Integer AWidth, Integer AHeight, TPixelFormat APixelFormat = pf24bit);
void gxClearBitmap(TBitmap* ABitmap);
void gxCopyBitmap(TBitmap* ADestination, TBitmap* ASource);
TBitmap* gxCloneBitmap(TBitmap* ABitmap);
HBITMAP gxCopyImage(HBITMAP ABitmap);

// ---------------------------------------------------------------------------------------------------
// Alpha bitmap and pixel effects

// 32-bit pixel values (RGB part only, alpha 0).
class TgxColorList {
 public:
  // A TColor holds its bytes as 0x00BBGGRR and a 32-bit pixel as 0x00RRGGBB, so red turns from
  // 0x000000FF into 0x00FF0000 on its way into the list.
  void Add(TColor AColor);
  void Clear() { FItems.clear(); }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Expects a pixel value in the list's form, not a TColor. Both are integers, so a TColor would
  // compile and match the wrong colour.
  bool Contains(Cardinal APixel) const;

 private:
  std::vector<Cardinal> FItems;
};

#pragma pack(push, 1)
// The record takes 4 + 1 + 4 + 1 + 1 = 11 bytes without padding. The alphas are fields of their
// own beside the reserved bytes of the two colours.
struct TgxHatchData {
  RGBQUAD Color1;
  Byte Alpha1;
  RGBQUAD Color2;
  Byte Alpha2;
  Byte Step;
};
#pragma pack(pop)

struct TgxColorTransitionMap {
  Single RedScale;
  Single GreenScale;
  Single BlueScale;
  Byte SrcAlpha;
  Byte SrcConstantAlpha;
};
extern const TgxColorTransitionMap DisableMap;
extern const TgxColorTransitionMap FadeMap;
extern const TgxColorTransitionMap GrayMap;

enum TgxBitmapTransformationMode {
  btmDingy,
  btmDirty,
  btmGrayScale,
  btmSetOpaque,
  btmMakeMask,
  btmFade,
  btmDisable,
  btmCorrectBlend,
  btmHatch,
  btmClear,
  btmResetAlpha,
  btmExtractLayer
};

// RGBQUAD lists blue, green, red and the reserved byte, in that order. As bytes this value equals
// a white pixel with alpha 255.
constexpr RGBQUAD ClrNone{0xFF, 0xFF, 0xFF, 0xFF};
constexpr RGBQUAD ClrTransparent{0, 0, 0, 0};

class TgxAlphaBitmap : public TgxBitmap32 {
  KX_CLASS(TgxAlphaBitmap, TgxBitmap32)
 public:
  using TgxBitmap32::Create;
  void Create(Integer AWidth, Integer AHeight) override;
  void Create(Integer AWidth, Integer AHeight, const RGBQUAD& ATransparentBkColor);
  void Destroy() override;

  void Clear() override;
  void RefreshImage(Integer AWidth, Integer AHeight);
  bool IsColorTransparent(const RGBQUAD& AColor);
  void RecoverAlphaChannel(TColor ATransparentColor);
  void DrawHatch(const TgxHatchData& AHatchData);
  void DrawHatch(TColor AColor1, TColor AColor2, Byte AStep, Byte AAlpha1 = 255, Byte AAlpha2 = 255);
  void TransformBitmap(TgxBitmapTransformationMode AMode);
  void DrawShadow(TgxAlphaBitmap* AMaskBitmap, Integer AShadowSize, TColor AShadowColor = clBtnShadow,
                  bool AInflateImageRect = false);
  // Static, so it works on a single colour without a bitmap; the result replaces AColor.
  static void ScaleColor(RGBQUAD& AColor, const TgxColorTransitionMap& AColorMap);

  const RGBQUAD& TransparentBkColor() const { return FTransparentBkColor; }
  // Only stores the colour; pixels already in the bitmap keep their values.
  void SetTransparentBkColor(const RGBQUAD& Value) { FTransparentBkColor = Value; }
  TgxColorList* TransparentPixels() const { return FTransparentPixels; }
  const TgxHatchData& HatchData() const { return FHatchData; }

 protected:
  void Initialize(Integer AWidth, Integer AHeight, TPixelFormat APixelFormat) override;

 private:
  void TransformPixel(TgxBitmapTransformationMode AMode, RGBQUAD& AColor);
  RGBQUAD FTransparentBkColor{0, 0, 0, 0};
  TgxColorList* FTransparentPixels = nullptr;
  // TransformPixel gets a colour but no coordinates, so an effect that depends on the position
  // needs it kept in a field.
  TPoint FCurrentColorIndex;
  TgxHatchData FHatchData{};
};

TgxAlphaBitmap* gxCreateBitmapCopy(TBitmap* ASourceBitmap);
void gxMakeMaskBitmap(TBitmap* ASourceBitmap, TBitmap* AMaskBitmap);

// ---------------------------------------------------------------------------------------------------
// Image drawing

enum TgxImageDrawMode { idmNormal, idmDisabled, idmFaded, idmGrayScale, idmDingy, idmShadowed };
enum TgxImageFitMode { ifmNormal, ifmStretch, ifmProportionalStretch, ifmFit, ifmFill };
extern const TgxImageDrawMode EnabledImageDrawModeMap[2];

// When set and answering true, the image counts as drawn.
using TgxCustomDrawImageProc = bool (*)(TCanvas* ACanvas, TCustomImageList* AImages, Integer AImageIndex,
                                        TgxImageDrawMode ADrawMode, const TRect& R, TBitmap* AGlyph);
// A plain function pointer for the whole process: a lambda with captures does not convert to it,
// and setting it replaces the former hook, which the caller must save to put back.
extern TgxCustomDrawImageProc CustomDrawImageProc;

bool IsGlyphAssigned(TBitmap* AGlyph);
bool IsImageAssigned(TGraphic* AImage);
bool IsImageAssigned(TCustomImageList* AImageList, Integer AImageIndex);
// The last two parameters can be left out when the image is a graphic; an image list needs both
// the list and an index.
TSize kxGetImageSize(TGraphic* AImage, TCustomImageList* AImages = nullptr, Integer AImageIndex = -1);

// The size comes from the destination rectangle and nothing is scaled: (10, 10, 50, 30) with
// source point (5, 5) copies the 40 x 20 pixels from (5, 5) up to (45, 25). gxStretchBlt takes two
// rectangles for scaling.
void gxBitBlt(HDC ADestDC, HDC ASrcDC, const TRect& ADestRect, const TPoint& ASrcTopLeft,
              DWORD AROP = SRCCOPY);
void gxDrawBitmap(HDC ADC, TBitmap* ABitmap, const TRect& ADestRect, const TPoint& ASrcPoint,
                  DWORD AROP = SRCCOPY);

TRect gxGetImageRect(const TRect& ADrawRect, const TSize& AImageSize, TgxImageFitMode AFitMode);
TRect gxGetImageRect(const TRect& ADrawRect, const TSize& AImageSize, TgxImageFitMode AFitMode, bool ACentre,
                     Integer AScale);

// The two bitmaps and the alpha flag come back through references, so the caller's variables are
// outputs; do not pass pointers that still hold the only reference to an object.
void gxPrepareBitmapForDrawing(TBitmap* AGlyph, TCustomImageList* AImages, Integer AImageIndex,
                               bool AUseLeftBottomPixelAsTransparent, TColor ATransparentColor,
                               TgxAlphaBitmap*& AImageBitmap, TgxAlphaBitmap*& AMaskBitmap,
                               bool& AIsAlphaUsed);
void gxDrawImage(HDC ADC, const TRect& AGlyphRect, const TRect& ABackgroundRect, TBitmap* AGlyph,
                 TCustomImageList* AImages, Integer AImageIndex, TgxImageDrawMode ADrawMode,
                 bool ASmoothImage = false, HBRUSH ABrush = nullptr, TColor ATransparentColor = clNone,
                 bool AUseLeftBottomPixelAsTransparent = true);
// This form takes a fit mode to place the image inside R, whereas the device context form is given
// the glyph rectangle itself; gxGetImageRect computes such a rectangle from an image size and a
// fit mode.
void gxDrawImage(TgxCanvas* ACanvas, const TRect& R, TBitmap* AGlyph, TCustomImageList* AImages,
                 Integer AImageIndex, TgxImageFitMode AFitMode, TgxImageDrawMode ADrawMode = idmNormal,
                 bool AUseLeftBottomPixelAsTransparent = true);

void gxDrawHatch(HDC ADC, const TRect& R, TColor AColor1, TColor AColor2, Byte AStep, Byte AAlpha1 = 255,
                 Byte AAlpha2 = 255);
// The default of 8 is passed as it stands. For cells that follow the screen DPI, pass
// gxGetValueCurrentDPI(8), which is 12 at 144 DPI.
void gxDrawTransparencyCheckerboard(HDC ADC, const TRect& R, Integer ACellSize = 8);
void gxDrawTransparencyCheckerboard(TgxCanvas* ACanvas, const TRect& R, Integer ACellSize = 8);
void gxDrawHatchRect(TgxCanvas* ACanvas, const TRect& R, TColor AColor);
void gxDrawDesignRect(TgxCanvas* ACanvas, const TRect& R, bool ASelected);
// A region of the pixels whose RGB differs from the colour; none when every pixel has it.
HRGN gxCreateRegionFromBitmap(TBitmap* ABitmap, TColor ATransparentColor);
