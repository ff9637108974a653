// The graphics classes of the class library: colours, fonts, pens, brushes, the canvas over a device
// context, and the graphic family (bitmaps, icons, pictures) on our GDI.
//
// Bitmaps keep their pixels in a 32-bit top-down DIB section whatever PixelFormat reports: ScanLine
// rows are always 4 bytes a pixel (B, G, R, A). The pixel format decides what a saved BMP file holds.
#pragma once

#include <memory>
#include <vector>

#include "platform/forms/Geometry.h"
#include "platform/runtime/Components.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SyncObjs.h"
#include "platform/runtime/TypInfo.h"

KX_EXCEPTION(EInvalidGraphic, Exception)
KX_EXCEPTION(EInvalidGraphicOperation, Exception)
KX_EXCEPTION(EOutOfResources, Exception)

// ---------------------------------------------------------------------------------------------------
// Colours: RGB in the low three bytes; 0xFF0000nn names system colour nn; clNone and clDefault are markers.
using TColor = Integer;

constexpr TColor SysColor(int Index) {
  return static_cast<TColor>(0xFF000000u | static_cast<unsigned>(Index));
}

constexpr TColor clScrollBar = SysColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SysColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SysColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SysColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SysColor(COLOR_MENU);
constexpr TColor clWindow = SysColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SysColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SysColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SysColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SysColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SysColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SysColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SysColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SysColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SysColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SysColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SysColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SysColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SysColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SysColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SysColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SysColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SysColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SysColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SysColor(COLOR_INFOBK);
constexpr TColor clHotLight = SysColor(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SysColor(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SysColor(COLOR_GRADIENTINACTIVECAPTION);
constexpr TColor clMenuHighlight = SysColor(COLOR_MENUHILIGHT);
constexpr TColor clMenuBar = SysColor(COLOR_MENUBAR);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// A system colour becomes its current RGB value; other values come back unchanged.
LongInt ColorToRGB(TColor Color);
// The names of the colours, as colour properties are filed (clRed, clBtnFace ...).
TIdentMap ColorIdents();

// ---------------------------------------------------------------------------------------------------
// Fonts, pens and brushes: each makes its GDI handle on first use and drops it when a property changes.
class TCanvas;
class TBitmap;

class TGraphicsObject : public TPersistent {
  KX_CLASS(TGraphicsObject, TPersistent)
 public:
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  virtual void Changed();

 private:
  TNotifyEvent FOnChange;
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontQuality {
  fqDefault,
  fqDraft,
  fqProof,
  fqNonAntialiased,
  fqAntialiased,
  fqClearType,
  fqClearTypeNatural
};
using TFontCharset = Byte;
using TFontName = String;

class TFont : public TGraphicsObject {
  KX_CLASS(TFont, TGraphicsObject)
  KX_PUBLISHED(TFont)
 public:
  void Create();
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  // The font's GDI handle, made from its properties when first asked for; owned by the font.
  HFONT Handle();
  // Takes the handle over; the properties are read back from its description.
  void SetHandle(HFONT Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  const TFontName& Name() const { return FName; }
  void SetName(const TFontName& Value);
  // Points at PixelsPerInch; Height is in pixels (negative: the character height without leading).
  Integer Size() const;
  void SetSize(Integer Value);
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value);
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(Integer Value) { FPixelsPerInch = Value; }
  const TFontStyles& Style() const { return FStyle; }
  void SetStyle(const TFontStyles& Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  // Tenths of a degree, counter-clockwise.
  Integer Orientation() const { return FOrientation; }
  void SetOrientation(Integer Value);
  TFontQuality Quality() const { return FQuality; }
  void SetQuality(TFontQuality Value);

 private:
  void Modified();
  HFONT FHandle = nullptr;
  TFontName FName;
  Integer FHeight = 0;
  Integer FPixelsPerInch = 96;
  TFontStyles FStyle;
  TColor FColor = clWindowText;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
  Integer FOrientation = 0;
  TFontQuality FQuality = fqDefault;
};

enum TPenStyle {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame,
  psUserStyle,
  psAlternate
};
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};

class TPen : public TGraphicsObject {
  KX_CLASS(TPen, TGraphicsObject)
 public:
  void Create() {}
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  HPEN Handle();
  void SetHandle(HPEN Value);
  bool HandleAllocated() const { return FHandle != nullptr; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  // The mix mode the canvas gives its device context (R2_ codes).
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);

 private:
  void Modified();
  HPEN FHandle = nullptr;
  TColor FColor = clBlack;
  Integer FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};

// The ROP2 code of a pen mode.
int PenModeToRop2(TPenMode Mode);

enum TBrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};

class TBrush : public TGraphicsObject {
  KX_CLASS(TBrush, TGraphicsObject)
 public:
  void Create() {}
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  HBRUSH Handle();
  void SetHandle(HBRUSH Value);
  bool HandleAllocated() const { return FHandle != nullptr; }
  // Setting a colour on a clear brush makes it solid.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  // A pattern bitmap (not owned) that replaces colour and style while set.
  TBitmap* Bitmap() const { return FBitmap; }
  void SetBitmap(TBitmap* Value);

 private:
  void Modified();
  HBRUSH FHandle = nullptr;
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  TBitmap* FBitmap = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The canvas: drawing with a font, a pen and a brush on a device context.
enum TCanvasStates { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStates>;

using TCopyMode = LongInt;
constexpr TCopyMode cmBlackness = BLACKNESS;
constexpr TCopyMode cmDstInvert = DSTINVERT;
constexpr TCopyMode cmMergeCopy = MERGECOPY;
constexpr TCopyMode cmMergePaint = MERGEPAINT;
constexpr TCopyMode cmNotSrcCopy = NOTSRCCOPY;
constexpr TCopyMode cmNotSrcErase = NOTSRCERASE;
constexpr TCopyMode cmPatCopy = PATCOPY;
constexpr TCopyMode cmPatInvert = PATINVERT;
constexpr TCopyMode cmPatPaint = PATPAINT;
constexpr TCopyMode cmSrcAnd = SRCAND;
constexpr TCopyMode cmSrcCopy = SRCCOPY;
constexpr TCopyMode cmSrcErase = SRCERASE;
constexpr TCopyMode cmSrcInvert = SRCINVERT;
constexpr TCopyMode cmSrcPaint = SRCPAINT;
constexpr TCopyMode cmWhiteness = WHITENESS;

enum TTextFormats {
  tfBottom,
  tfCalcRect,
  tfCenter,
  tfEditControl,
  tfEndEllipsis,
  tfPathEllipsis,
  tfExpandTabs,
  tfExternalLeading,
  tfLeft,
  tfModifyString,
  tfNoClip,
  tfNoPrefix,
  tfRight,
  tfRtlReading,
  tfSingleLine,
  tfTop,
  tfVerticalCenter,
  tfWordBreak,
  tfHidePrefix,
  tfNoFullWidthCharBreak,
  tfPrefixOnly,
  tfTabStop,
  tfWordEllipsis,
  tfComposited
};
using TTextFormat = TSet<TTextFormats>;
// The DrawText flags of a text format.
UINT TextFormatToDTFlags(const TTextFormat& Format);

class TGraphic;

class TCanvas : public TPersistent {
  KX_CLASS(TCanvas, TPersistent)
 public:
  void Create();
  void Destroy() override;

  // The device context; a canvas without one asks CreateHandle, and raises EInvalidOperation
  // "Canvas does not allow drawing" when none comes. The canvas does not own a DC given here.
  HDC Handle();
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TPen* Pen() const { return FPen; }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TBrush* Brush() const { return FBrush; }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
  // ETO_ options that TextOut and TextRect add.
  LongInt TextFlags() const { return FTextFlags; }
  void SetTextFlags(LongInt Value) { FTextFlags = Value; }
  TPoint PenPos();
  void SetPenPos(const TPoint& Value) { MoveTo(Value.X, Value.Y); }
  TColor Pixels(Integer X, Integer Y);
  void SetPixels(Integer X, Integer Y, TColor Value);
  // The clip box in logical coordinates.
  TRect ClipRect();

  void Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  void Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  void Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  // Stretches Source of Canvas onto Dest with CopyMode.
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
  void Draw(Integer X, Integer Y, TGraphic* Graphic);
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);
  void DrawFocusRect(const TRect& Rect);
  void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  // With the brush, no outline.
  void FillRect(const TRect& Rect);
  // A one-pixel frame in the brush.
  void FrameRect(const TRect& Rect);
  void LineTo(Integer X, Integer Y);
  void MoveTo(Integer X, Integer Y);
  void Polygon(const std::vector<TPoint>& Points);
  void Polyline(const std::vector<TPoint>& Points);
  void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3);
  void RoundRect(const TRect& Rect, Integer CX, Integer CY) {
    RoundRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, CX, CY);
  }
  // Deselects font, pen and brush so that the next drawing selects them afresh.
  void Refresh();

  TSize TextExtent(const String& Text);
  Integer TextHeight(const String& Text) { return TextExtent(Text).cy; }
  Integer TextWidth(const String& Text) { return TextExtent(Text).cx; }
  // Draws at (X, Y) (the background in the brush unless it is clear) and moves the pen behind it.
  void TextOut(Integer X, Integer Y, const String& Text);
  // Draws at (X, Y) clipped to Rect, which is filled with the brush first unless it is clear.
  void TextRect(const TRect& Rect, Integer X, Integer Y, const String& Text);
  // Formatted text; tfCalcRect measures into Rect, tfModifyString writes the shortened text back.
  void TextRect(TRect& Rect, String& Text, const TTextFormat& TextFormat = TTextFormat());

  // A critical section for drawing from several threads.
  void Lock();
  void Unlock();
  bool TryLock();
  Integer LockCount() const { return FLockCount; }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TNotifyEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

  // Selects what States names into the device context (making the handle when needed).
  void RequiredState(const TCanvasState& ReqState);

 protected:
  virtual void Changed();
  virtual void Changing();
  // Called when the canvas needs a device context and has none; the descendant calls SetHandle.
  virtual void CreateHandle() {}
  const TCanvasState& State() const { return FState; }

 private:
  void CreateFont();
  void CreatePen();
  void CreateBrush();
  void DeselectHandles();
  void FontChanged(TObject* Sender);
  void PenChanged(TObject* Sender);
  void BrushChanged(TObject* Sender);

  HDC FHandle = nullptr;
  TCanvasState FState;
  TFont* FFont = nullptr;
  TPen* FPen = nullptr;
  TBrush* FBrush = nullptr;
  TPoint FPenPos;
  TCopyMode FCopyMode = cmSrcCopy;
  LongInt FTextFlags = 0;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnChanging;
  TCriticalSection* FLock = nullptr;
  Integer FLockCount = 0;
};

// ---------------------------------------------------------------------------------------------------
// The graphic family
class TGraphic : public TPersistent {
  KX_ABSTRACT_CLASS(TGraphic, TPersistent)
  friend class TCanvas;

 public:
  // The virtual constructor that graphic class references call.
  virtual void Create() {}

  virtual void LoadFromFile(const String& FileName);
  virtual void SaveToFile(const String& FileName);
  virtual void LoadFromStream(TStream* Stream) = 0;
  virtual void SaveToStream(TStream* Stream) = 0;
  // Whether the two graphics are of one class and save the same bytes.
  virtual bool Equals(TGraphic* Graphic);

  bool Empty() const { return GetEmpty(); }
  Integer Width() const { return GetWidth(); }
  void SetWidth(Integer Value) { DoSetWidth(Value); }
  Integer Height() const { return GetHeight(); }
  void SetHeight(Integer Value) { DoSetHeight(Value); }
  virtual void SetSize(Integer AWidth, Integer AHeight);
  bool Transparent() const { return GetTransparent(); }
  void SetTransparent(bool Value) { DoSetTransparent(Value); }
  // Set by every change; setting it true raises OnChange.
  bool Modified() const { return FModified; }
  void SetModified(bool Value);

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  // The graphic's binary property in a window layout; by default the saved stream itself.
  virtual void ReadData(TStream* Stream) { LoadFromStream(Stream); }
  virtual void WriteData(TStream* Stream) { SaveToStream(Stream); }

  // Clipboard exchange (Clipbrd.cpp): a graphic without a clipboard format ignores the data on
  // loading and produces none (AFormat 0, AData nil) on saving.
  virtual void LoadFromClipboardFormat(Word AFormat, HANDLE AData, HPALETTE APalette);
  virtual void SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette);

 protected:
  virtual void Changed(TObject* Sender);
  // Files the graphic as the binary property "Data" (ReadData, WriteData) when it is not empty.
  void DefineProperties(TFiler* Filer) override;
  virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;
  virtual bool GetEmpty() const = 0;
  virtual Integer GetWidth() const = 0;
  virtual Integer GetHeight() const = 0;
  virtual void DoSetWidth(Integer Value) = 0;
  virtual void DoSetHeight(Integer Value) = 0;
  virtual bool GetTransparent() const { return FTransparent; }
  virtual void DoSetTransparent(bool Value);

 private:
  bool FModified = false;
  bool FTransparent = false;
  TNotifyEvent FOnChange;
};
using TGraphicClass = TClass;

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TAlphaFormat { afIgnored, afDefined, afPremultiplied };
enum TBitmapHandleType { bmDIB, bmDDB };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmapCanvas;

class TBitmap : public TGraphic {
  KX_CLASS(TBitmap, TGraphic)
 public:
  void Create() override;
  void Destroy() override;
  // Deep copy from another bitmap; nil empties the bitmap.
  void Assign(TPersistent* Source) override;

  // A canvas on the bitmap; drawing on it raises the bitmap's OnChange.
  TCanvas* Canvas();
  // The 32-bit top-down DIB section (none while the bitmap is empty); owned by the bitmap.
  HBITMAP Handle() const { return FHandle; }
  // Takes the bitmap over (a DDB or bottom-up DIB is converted, the original deleted).
  void SetHandle(HBITMAP Value);
  bool HandleAllocated() const { return FHandle != nullptr; }
  // Hands the handle to the caller and leaves the bitmap empty.
  HBITMAP ReleaseHandle();
  // Lets the canvas's device context go; it comes back on the next drawing.
  void Dormant();
  void FreeImage() {}

  // BMP files: 1, 4, 8, 16, 24 and 32 bits, with or without a colour table; RLE is refused.
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  // A BMP file resource (type "BITMAP", or RCDATA when there is none of that type).
  void LoadFromResourceName(Pointer Instance, const String& ResName);
  // The binary property: a 32-bit byte count, then the BMP file.
  void ReadData(TStream* Stream) override;
  void WriteData(TStream* Stream) override;
  // CF_BITMAP: a copy of the clipboard's bitmap; the clipboard keeps its own.
  void LoadFromClipboardFormat(Word AFormat, HANDLE AData, HPALETTE APalette) override;
  void SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette) override;

  // The format reported and saved. Choosing 1 bit turns the pixels black and white; choosing 24 bits or
  // less clears the alpha bytes.
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat Value);
  TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
  // Between afDefined and afPremultiplied the pixels are multiplied or divided by their alpha.
  void SetAlphaFormat(TAlphaFormat Value);
  TBitmapHandleType HandleType() const { return FHandleType; }
  void SetHandleType(TBitmapHandleType Value);
  bool Monochrome() const { return FPixelFormat == pf1bit; }
  void SetMonochrome(bool Value) { SetPixelFormat(Value ? pf1bit : pfDevice); }
  // Row Row of the pixels, counted from the top; EInvalidGraphicOperation "Scan line index out of range".
  void* ScanLine(Integer Row);
  // tmAuto: the colour of the bottom-left pixel; tmFixed: the colour set.
  TColor TransparentColor();
  void SetTransparentColor(TColor Value);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode Value);
  // Keeps the overlapping pixels; new pixels are white.
  void SetSize(Integer AWidth, Integer AHeight) override;

  // The colour table a paletted file was loaded with (kept to save it again).
  const std::vector<RGBQUAD>& Palette() const { return FPalette; }

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;
  bool GetEmpty() const override { return FWidth == 0 || FHeight == 0; }
  Integer GetWidth() const override { return FWidth; }
  Integer GetHeight() const override { return FHeight; }
  void DoSetWidth(Integer Value) override { SetSize(Value, FHeight); }
  void DoSetHeight(Integer Value) override { SetSize(FWidth, Value); }

 private:
  friend class TBitmapCanvas;
  void ReplaceImage(HBITMAP NewHandle, Integer AWidth, Integer AHeight);
  void LoadImage(const Byte* Data, std::size_t Size);
  HBITMAP FHandle = nullptr;
  Byte* FBits = nullptr;
  Integer FWidth = 0;
  Integer FHeight = 0;
  TPixelFormat FPixelFormat = pfDevice;
  TAlphaFormat FAlphaFormat = afIgnored;
  TBitmapHandleType FHandleType = bmDIB;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;
  TBitmapCanvas* FCanvas = nullptr;
  std::vector<RGBQUAD> FPalette;
  // Header fields of the loaded file that a save writes back unchanged.
  Integer FXPels = 0, FYPels = 0;
  Cardinal FClrUsed = 0, FClrImportant = 0;
};

class TIcon : public TGraphic {
  KX_CLASS(TIcon, TGraphic)
 public:
  void Create() override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  // The icon handle (made from the loaded file on first use); owned by the icon.
  HICON Handle();
  void SetHandle(HICON Value);
  bool HandleAllocated() const { return FHandle != nullptr; }
  HICON ReleaseHandle();

  // .ico files: the image nearest the system icon size is used; a save writes the loaded file back
  // unchanged, or one 32-bit image with its mask.
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;
  bool GetEmpty() const override { return !FHandle && FData.empty(); }
  Integer GetWidth() const override { return FWidth; }
  Integer GetHeight() const override { return FHeight; }
  // Raises EInvalidGraphicOperation "Cannot change the size of an icon".
  void DoSetWidth(Integer Value) override;
  void DoSetHeight(Integer Value) override;
  bool GetTransparent() const override { return true; }

 private:
  void NewImage(HICON AHandle, std::vector<Byte> AData);
  HICON FHandle = nullptr;
  std::vector<Byte> FData; // the file it was loaded from
  Integer FWidth = 0;
  Integer FHeight = 0;
};

// Holds one graphic of any registered class and loads files by their extension.
class TPicture : public TPersistent {
  KX_CLASS(TPicture, TPersistent)
 public:
  void Create() {}
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  TGraphic* Graphic() const { return FGraphic; }
  // Holds a copy of Value (of Value's class); nil empties the picture.
  void SetGraphic(TGraphic* Value);
  // The graphic as a bitmap or an icon; a graphic of another class is replaced by an empty one.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* Value) { SetGraphic(Value); }
  TIcon* Icon();
  void SetIcon(TIcon* Value) { SetGraphic(Value); }
  Integer Width() const { return FGraphic ? FGraphic->Width() : 0; }
  Integer Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // By the file's extension; EInvalidGraphic "Unknown picture file extension (.%s)" when no class
  // is registered for it.
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName);

  // Registers a graphic class (a TGraphic descendant) for a file extension without the dot; a later
  // registration of the same extension wins.
  static void RegisterFileFormat(const String& AExtension, const String& ADescription,
                                 TGraphicClass AGraphicClass);
  static void UnregisterGraphicClass(TGraphicClass AClass);
  // The class registered for an extension (without the dot), or nil.
  static TGraphicClass FileFormatClass(const String& AExtension);
  // Registers a graphic class for a clipboard format; a later registration of the same format wins.
  static void RegisterClipboardFormat(Word AFormat, TGraphicClass AGraphicClass);
  // The class registered for a clipboard format, or nil.
  static TGraphicClass ClipboardFormatClass(Word AFormat);

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  virtual void Changed(TObject* Sender);
  // In a window layout the picture is "Data": the graphic's class name (a short string), then the
  // graphic's own data (TGraphic::WriteData). Reading takes a class registered with RegisterClass or
  // for a file format; another name raises EReadError.
  void DefineProperties(TFiler* Filer) override;

 private:
  void ForceType(TGraphicClass AClass);
  void Adopt(TGraphic* Value);
  void ReadData(TStream* Stream);
  void WriteData(TStream* Stream);
  TGraphic* FGraphic = nullptr;
  TNotifyEvent FOnChange;
};
