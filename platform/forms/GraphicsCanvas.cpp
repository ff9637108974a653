// Colours, fonts, pens, brushes and the canvas.
#include <algorithm>
#include <cstring>

#include "platform/forms/Graphics.h"

// Wraps GDI fonts, pens and brushes as objects that build their handles on demand, and draws with
// them through a canvas on a device context. A property change notifies the canvas, which marks
// that tool as not selected; the next drawing call goes through RequiredState, which selects it
// again and sets the matching colours and modes. Methods that paint call Changing before and
// Changed after, while measuring and position methods fire neither. Colours may be named, as in
// the table here, and system colours are resolved only when a tool is built or selected.
TIdentMap ColorIdents() {
  // The first name of a value is the one written; the later ones are read too.
  static const TIdentMapEntry kColors[] = {
      {clBlack, u"clBlack"},
      {clMaroon, u"clMaroon"},
      {clGreen, u"clGreen"},
      {clOlive, u"clOlive"},
      {clNavy, u"clNavy"},
      {clPurple, u"clPurple"},
      {clTeal, u"clTeal"},
      {clGray, u"clGray"},
      {clSilver, u"clSilver"},
      {clRed, u"clRed"},
      {clLime, u"clLime"},
      {clYellow, u"clYellow"},
      {clBlue, u"clBlue"},
      {clFuchsia, u"clFuchsia"},
      {clAqua, u"clAqua"},
      {clWhite, u"clWhite"},
      {clMoneyGreen, u"clMoneyGreen"},
      {clSkyBlue, u"clSkyBlue"},
      {clCream, u"clCream"},
      {clMedGray, u"clMedGray"},
      {clNone, u"clNone"},
      {clDefault, u"clDefault"},
      {clScrollBar, u"clScrollBar"},
      {clBackground, u"clBackground"},
      {clActiveCaption, u"clActiveCaption"},
      {clInactiveCaption, u"clInactiveCaption"},
      {clMenu, u"clMenu"},
      {clWindow, u"clWindow"},
      {clWindowFrame, u"clWindowFrame"},
      {clMenuText, u"clMenuText"},
      {clWindowText, u"clWindowText"},
      {clCaptionText, u"clCaptionText"},
      {clActiveBorder, u"clActiveBorder"},
      {clInactiveBorder, u"clInactiveBorder"},
      {clAppWorkSpace, u"clAppWorkSpace"},
      {clHighlight, u"clHighlight"},
      {clHighlightText, u"clHighlightText"},
      {clBtnFace, u"clBtnFace"},
      {clBtnShadow, u"clBtnShadow"},
      {clGrayText, u"clGrayText"},
      {clBtnText, u"clBtnText"},
      {clInactiveCaptionText, u"clInactiveCaptionText"},
      {clBtnHighlight, u"clBtnHighlight"},
      {cl3DDkShadow, u"cl3DDkShadow"},
      {cl3DLight, u"cl3DLight"},
      {clInfoText, u"clInfoText"},
      {clInfoBk, u"clInfoBk"},
      {clHotLight, u"clHotLight"},
      {clGradientActiveCaption, u"clGradientActiveCaption"},
      {clGradientInactiveCaption, u"clGradientInactiveCaption"},
      {clMenuHighlight, u"clMenuHighlight"},
      {clMenuBar, u"clMenuBar"},
      {clLtGray, u"clLtGray"},
      {clDkGray, u"clDkGray"},
  };
  return kColors;
}

// System colours have the top bit set and so are negative; their low byte is the index for
// GetSysColor. 0x80000005 asks for index 5, COLOR_WINDOW. Other values are returned unchanged.
LongInt ColorToRGB(TColor Color) {
  if (Color < 0) return static_cast<LongInt>(GetSysColor(Color & 0xFF));
  return Color;
}

// Passes the object itself as the sender. The canvas connects this event to FontChanged,
// PenChanged and BrushChanged.
void TGraphicsObject::Changed() {
  if (FOnChange) FOnChange(this);
}

// ---------------------------------------------------------------------------------------------------
// TFont
void TFont::PublishProperties(TPropertyTable& T) {
  static const char16_t* const kStyleNames[] = {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"};
  T.Int(u"Charset", &TFont::Charset, &TFont::SetCharset).Default(DEFAULT_CHARSET);
  T.Int(u"Color", &TFont::Color, &TFont::SetColor).Idents(ColorIdents()).Default(clWindowText);
  T.Int(u"Height", &TFont::Height, &TFont::SetHeight);
  T.Str(u"Name", &TFont::Name, &TFont::SetName);
  T.Int(u"Size", &TFont::Size, &TFont::SetSize)
      .Stored(false); // read from hand-written forms; Height is filed
  T.Set(u"Style", &TFont::Style, &TFont::SetStyle, kStyleNames).Default(0);
}

// Starts as 8 point Tahoma at the screen's resolution. At 96 dpi, MulDiv(8, 96, 72) is 10.67,
// rounded to 11, so the height is -11; a negative height means character height without internal
// leading.
void TFont::Create() {
  FName = u"Tahoma";
  FPixelsPerInch = KxScreenDpi();
  FHeight = -MulDiv(8, FPixelsPerInch, 72);
}

void TFont::Destroy() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  Inherited::Destroy();
}

// For changes to anything the GDI font is built from: the cached handle is dropped and the next
// call to Handle builds a new one. Handles obtained earlier must not be used after this.
void TFont::Modified() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  Changed();
}

// Copies the settings but not the handle, since each font deletes its own. Other kinds of source
// are left to the base class.
void TFont::Assign(TPersistent* Source) {
  if (auto* f = dynamic_cast<TFont*>(Source)) {
    if (f == this) return;
    FName = f->FName;
    FHeight = f->FHeight;
    FPixelsPerInch = f->FPixelsPerInch;
    FStyle = f->FStyle;
    FColor = f->FColor;
    FCharset = f->FCharset;
    FPitch = f->FPitch;
    FOrientation = f->FOrientation;
    FQuality = f->FQuality;
    Modified();
    return;
  }
  Inherited::Assign(Source);
}

// Builds the GDI font on first use and caches it. The font keeps ownership, so callers must not
// delete the result or hold on to it past the next change.
HFONT TFont::Handle() {
  if (!FHandle) {
    LOGFONTW lf{};
    lf.lfHeight = FHeight;
    // In tenths of a degree, so 900 is a quarter turn. Escapement and orientation get the same
    // value because GDI's compatible graphics mode requires them to match.
    lf.lfEscapement = FOrientation;
    lf.lfOrientation = FOrientation;
    lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = FStyle.Contains(fsItalic);
    lf.lfUnderline = FStyle.Contains(fsUnderline);
    lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
    lf.lfCharSet = FCharset;
    // Rotated text asks for TrueType fonts only, since raster fonts can't be turned to any angle.
    lf.lfOutPrecision = FOrientation != 0 ? OUT_TT_ONLY_PRECIS : OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = static_cast<BYTE>(FQuality);
    // Indexed by FPitch, so the entries must stay in the order default, variable, fixed.
    static const BYTE kPitches[] = {DEFAULT_PITCH, VARIABLE_PITCH, FIXED_PITCH};
    lf.lfPitchAndFamily = kPitches[FPitch];
    // The face name field holds 32 characters including the terminator. Longer names are cut to
    // 31, and the zeroed structure supplies the final null.
    std::size_t n = std::min<std::size_t>(FName.size(), LF_FACESIZE - 1);
    std::copy_n(FName.data(), n, lf.lfFaceName);
    FHandle = CreateFontIndirectW(&lf);
  }
  return FHandle;
}

// Takes ownership of Value and reads its settings back, so that later property changes start from
// what the font really is. If GDI can't describe it, or it is null, the old settings stay and a
// null handle is rebuilt from them on demand.
void TFont::SetHandle(HFONT Value) {
  if (Value == FHandle) return;
  LOGFONTW lf{};
  bool known = Value && GetObject(Value, sizeof(lf), &lf) > 0;
  if (FHandle) DeleteObject(FHandle);
  FHandle = Value;
  if (known) {
    FHeight = lf.lfHeight;
    FName = String(lf.lfFaceName);
    FStyle = TFontStyles();
    // Only weights of 700 and above count as bold. A font of weight 600 is used as it is through
    // its handle, but becomes normal weight once a property change rebuilds it.
    if (lf.lfWeight >= FW_BOLD) FStyle.Include(fsBold);
    if (lf.lfItalic) FStyle.Include(fsItalic);
    if (lf.lfUnderline) FStyle.Include(fsUnderline);
    if (lf.lfStrikeOut) FStyle.Include(fsStrikeOut);
    FCharset = lf.lfCharSet;
    FOrientation = lf.lfEscapement;
    // Values beyond the last known quality fall back to the default, which keeps the enum in
    // range.
    FQuality = lf.lfQuality <= fqClearTypeNatural ? static_cast<TFontQuality>(lf.lfQuality) : fqDefault;
    // The two low bits hold the pitch; the bits above them hold the font family, which isn't kept.
    switch (lf.lfPitchAndFamily & 3) {
    case VARIABLE_PITCH:
      FPitch = fpVariable;
      break;
    case FIXED_PITCH:
      FPitch = fpFixed;
      break;
    default:
      FPitch = fpDefault;
    }
  }
  Changed();
}

// The inverse of SetSize: a height of -11 at 96 dpi gives 8.25, rounded to 8 points. A positive
// height, which GDI takes as the full cell height, comes out as a negative size.
Integer TFont::Size() const {
  return -MulDiv(FHeight, 72, FPixelsPerInch);
}

// Stores the size as a height, so only the height needs keeping: 10 points at 96 dpi become -13.
// Rounding may make neighbouring heights report the same size.
void TFont::SetSize(Integer Value) {
  SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetName(const TFontName& Value) {
  // An empty name is ignored, so the font keeps the face it had.
  if (Value.empty() || Value == FName) return;
  FName = Value;
  Modified();
}

void TFont::SetHeight(Integer Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Modified();
}

void TFont::SetStyle(const TFontStyles& Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Modified();
}

// Calls Changed rather than Modified, so the handle survives. A listening canvas still marks its
// font as invalid and sets the new text colour when it next selects it.
void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value; // not part of the handle
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Modified();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Modified();
}

void TFont::SetOrientation(Integer Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  Modified();
}

void TFont::SetQuality(TFontQuality Value) {
  if (Value == FQuality) return;
  FQuality = Value;
  Modified();
}

// ---------------------------------------------------------------------------------------------------
// TPen
int PenModeToRop2(TPenMode Mode) {
  // Indexed by the pen mode's ordinal, so the entries must follow the enum's order and a new mode
  // needs an entry at its place.
  static const int kRop2[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                              R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                              R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                              R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
  return kRop2[Mode];
}

void TPen::Destroy() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  Inherited::Destroy();
}

// Drops the cached pen so that the next Handle call builds one from the current colour, width and
// style.
void TPen::Modified() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  Changed();
}

// The drawing mode is copied as well, although it isn't part of the handle. The handle itself
// isn't shared; this pen builds its own.
void TPen::Assign(TPersistent* Source) {
  if (auto* p = dynamic_cast<TPen*>(Source)) {
    if (p == this) return;
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    Modified();
    return;
  }
  Inherited::Assign(Source);
}

HPEN TPen::Handle() {
  if (!FHandle) {
    // A system colour is resolved here and then fixed in the cached handle until the pen is
    // rebuilt.
    COLORREF rgb = static_cast<COLORREF>(ColorToRGB(FColor));
    if (FStyle == psAlternate) {
      LOGBRUSH lb{BS_SOLID, rgb, 0};
      // The alternating pattern is available only through ExtCreatePen as a cosmetic pen, whose
      // width must be 1, so FWidth has no effect for this style.
      FHandle = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
    } else {
      // Indexed by the pen style; the two entries after PS_INSIDEFRAME fall back to a solid line.
      // With CreatePen, GDI draws dashed and dotted styles as solid when the width is above 1.
      static const int kStyles[] = {PS_SOLID, PS_DASH,        PS_DOT,   PS_DASHDOT, PS_DASHDOTDOT,
                                    PS_NULL,  PS_INSIDEFRAME, PS_SOLID, PS_SOLID};
      FHandle = CreatePen(kStyles[FStyle], FWidth, rgb);
    }
  }
  return FHandle;
}

// Takes ownership of Value and reads back colour, width and style when GDI can supply them. FMode
// stays as it was, since a GDI pen doesn't carry it.
void TPen::SetHandle(HPEN Value) {
  if (Value == FHandle) return;
  LOGPEN lp{};
  bool known = Value && GetObject(Value, sizeof(lp), &lp) > 0;
  if (FHandle) DeleteObject(FHandle);
  FHandle = Value;
  if (known) {
    FColor = static_cast<TColor>(lp.lopnColor);
    // GDI keeps the width in x; the y member of a LOGPEN isn't used.
    FWidth = lp.lopnWidth.x;
    static const TPenStyle kStyles[] = {psSolid,      psDash,  psDot,        psDashDot,
                                        psDashDotDot, psClear, psInsideFrame};
    UINT s = lp.lopnStyle & PS_STYLE_MASK;
    // The table covers styles 0 to 6; higher values are treated as solid so that the index can't
    // run past the end.
    FStyle = s < 7 ? kStyles[s] : psSolid;
  }
  Changed();
}

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Modified();
}

void TPen::SetWidth(Integer Value) {
  // Negative widths are ignored. Zero is accepted, and GDI draws it as a line one pixel wide.
  if (Value < 0 || Value == FWidth) return;
  FWidth = Value;
  Modified();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Modified();
}

// Changed still reaches the canvas, which marks its pen as invalid, so CreatePen runs before the
// next line is drawn and sets the new mix mode.
void TPen::SetMode(TPenMode Value) {
  if (Value == FMode) return;
  FMode = Value; // not part of the handle: the canvas sets the DC's mix mode
  Changed();
}

// ---------------------------------------------------------------------------------------------------
// TBrush
void TBrush::Destroy() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  Inherited::Destroy();
}

// Drops the cached brush; the next call to Handle builds one from the bitmap, style and colour
// held then.
void TBrush::Modified() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  Changed();
}

// The bitmap is shared by pointer, not copied. Brushes never free it, so it has to outlive every
// brush that refers to it.
void TBrush::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBrush*>(Source)) {
    if (b == this) return;
    FColor = b->FColor;
    FStyle = b->FStyle;
    FBitmap = b->FBitmap;
    Modified();
    return;
  }
  Inherited::Assign(Source);
}

// Builds the brush on first use. A bitmap with a handle takes precedence over style and colour; a
// bitmap without one is passed over, and the style decides.
HBRUSH TBrush::Handle() {
  if (!FHandle) {
    COLORREF rgb = static_cast<COLORREF>(ColorToRGB(FColor));
    if (FBitmap && FBitmap->HandleAllocated()) {
      FHandle = CreatePatternBrush(FBitmap->Handle());
    } else if (FStyle == bsClear) {
      LOGBRUSH lb{BS_NULL, 0, 0};
      FHandle = CreateBrushIndirect(&lb);
    } else if (FStyle == bsSolid) {
      FHandle = CreateSolidBrush(rgb);
    } else {
      // Maps hatch styles by their distance from bsHorizontal, so they must follow it in the order
      // of the HS_ constants: the style right after bsHorizontal gives HS_HORIZONTAL + 1, which is
      // HS_VERTICAL.
      FHandle = CreateHatchBrush(FStyle - bsHorizontal + HS_HORIZONTAL, rgb);
    }
  }
  return FHandle;
}

// Takes ownership of Value and reads back colour and style. Kinds that are neither null nor a
// known hatch, pattern brushes among them, are recorded as bsSolid, which matters only once the
// brush is rebuilt.
void TBrush::SetHandle(HBRUSH Value) {
  if (Value == FHandle) return;
  LOGBRUSH lb{};
  bool known = Value && GetObject(Value, sizeof(lb), &lb) > 0;
  if (FHandle) DeleteObject(FHandle);
  FHandle = Value;
  // Cleared in every case; otherwise the next rebuild would return to the old pattern instead of
  // the settings read here.
  FBitmap = nullptr;
  if (known) {
    FColor = static_cast<TColor>(lb.lbColor);
    if (lb.lbStyle == BS_NULL)
      FStyle = bsClear;
    else if (lb.lbStyle == BS_HATCHED && lb.lbHatch <= HS_DIAGCROSS)
      FStyle = static_cast<TBrushStyle>(bsHorizontal + lb.lbHatch);
    else
      FStyle = bsSolid;
  }
  Changed();
}

// Giving a clear brush a colour makes it solid, even if the colour is the one it already had. That
// is why the early return also checks the style.
void TBrush::SetColor(TColor Value) {
  if (Value == FColor && FStyle != bsClear) return;
  FColor = Value;
  if (FStyle == bsClear) FStyle = bsSolid;
  Modified();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Modified();
}

// Stores the pointer without taking ownership; null goes back to style and colour.
void TBrush::SetBitmap(TBitmap* Value) {
  if (Value == FBitmap) return;
  FBitmap = Value;
  Modified();
}

// ---------------------------------------------------------------------------------------------------
// TCanvas
namespace {
// The three tools that are selected into the DC. The handle is left out, because tools can be
// deselected while the DC stays attached.
const TCanvasState kAllObjects{csFontValid, csPenValid, csBrushValid};
}

// Combines the DT_ bits of every member in the set: centred text on a single line gives 0x1 | 0x20
// = 0x21.
UINT TextFormatToDTFlags(const TTextFormat& Format) {
  // Indexed by the enum from tfBottom to tfComposited, so the order must match it. The last entry
  // is 0 because tfComposited has no DrawText flag.
  static const UINT kFlags[] = {DT_BOTTOM,       DT_CALCRECT,      DT_CENTER,        DT_EDITCONTROL,
                                DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_EXPANDTABS,    DT_EXTERNALLEADING,
                                DT_LEFT,         DT_MODIFYSTRING,  DT_NOCLIP,        DT_NOPREFIX,
                                DT_RIGHT,        DT_RTLREADING,    DT_SINGLELINE,    DT_TOP,
                                DT_VCENTER,      DT_WORDBREAK,     DT_HIDEPREFIX,    DT_NOFULLWIDTHCHARBREAK,
                                DT_PREFIXONLY,   DT_TABSTOP,       DT_WORD_ELLIPSIS, 0};
  UINT r = 0;
  for (int i = tfBottom; i <= tfComposited; ++i)
    if (Format.Contains(static_cast<TTextFormats>(i))) r |= kFlags[i];
  return r;
}

// The canvas owns its three tools and listens to each of them, so changing, say, the pen's colour
// takes effect at the next drawing call without any further step by the user.
void TCanvas::Create() {
  FFont = New<TFont>();
  FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
  FPen = New<TPen>();
  FPen->SetOnChange([this](TObject* Sender) { PenChanged(Sender); });
  FBrush = New<TBrush>();
  FBrush->SetOnChange([this](TObject* Sender) { BrushChanged(Sender); });
  FLock = New<TCriticalSection>();
}

void TCanvas::Destroy() {
  // Must come before the tools are freed: it replaces them in the DC with stock objects, and GDI
  // won't delete an object that is still selected. The DC itself isn't deleted here.
  SetHandle(nullptr);
  FreeAndNil(FFont);
  FreeAndNil(FPen);
  FreeAndNil(FBrush);
  FreeAndNil(FLock);
  Inherited::Destroy();
}

// For callers that use GDI directly. It gets the DC with font, pen and brush all selected and
// fires Changing, but not Changed, as it can't tell when the caller has finished drawing.
HDC TCanvas::Handle() {
  Changing();
  RequiredState(TCanvasState{csHandleValid} + kAllObjects);
  return FHandle;
}

// Attaches or detaches a DC without ever creating or deleting one. The pen position is read from
// the old DC and set in the new one, so a LineTo carries on from the same point after the DC has
// been replaced.
void TCanvas::SetHandle(HDC Value) {
  if (FHandle == Value) return;
  if (FHandle) {
    // Done while FHandle is still set, because DeselectHandles needs it to put the stock objects
    // back.
    DeselectHandles();
    POINT p{};
    if (GetCurrentPositionEx(FHandle, &p)) FPenPos = p;
    FHandle = nullptr;
    FState.Exclude(csHandleValid);
  }
  if (Value) {
    FState.Include(csHandleValid);
    FHandle = Value;
    MoveToEx(FHandle, FPenPos.X, FPenPos.Y, nullptr);
  }
}

// Prepares only what is missing. With handle and font valid and a request for handle, font and
// brush, only CreateBrush runs. Each method using FHandle should call this first with the parts it
// depends on.
void TCanvas::RequiredState(const TCanvasState& ReqState) {
  TCanvasState needed = ReqState - FState;
  if (needed.Empty()) return;
  // The DC comes first since the tools are selected into it. CreateHandle is expected to attach
  // one through SetHandle, as the bitmap canvas does; if none is attached, drawing isn't possible.
  if (needed.Contains(csHandleValid)) {
    CreateHandle();
    if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
  }
  if (needed.Contains(csFontValid)) CreateFont();
  if (needed.Contains(csPenValid)) CreatePen();
  if (needed.Contains(csBrushValid)) CreateBrush();
  FState += needed;
}

void TCanvas::CreateFont() {
  SelectObject(FHandle, FFont->Handle());
  // Text colour belongs to the DC and not to the font, so it has to be set each time the font is
  // selected.
  SetTextColor(FHandle, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
}

void TCanvas::CreatePen() {
  SelectObject(FHandle, FPen->Handle());
  // The mix mode also lives in the DC, which is why a change of pen mode has to come through here
  // again.
  SetROP2(FHandle, PenModeToRop2(FPen->Mode()));
}

void TCanvas::CreateBrush() {
  SelectObject(FHandle, FBrush->Handle());
  COLORREF rgb = static_cast<COLORREF>(ColorToRGB(FBrush->Color()));
  // A solid brush also supplies the background behind text and in the gaps of dashed lines. With
  // other styles the background stays transparent, and its colour is set to the inverse of the
  // brush colour: 0x0000FF gives 0xFFFF00.
  if (FBrush->Style() == bsSolid) {
    SetBkColor(FHandle, rgb);
    SetBkMode(FHandle, OPAQUE);
  } else {
    SetBkColor(FHandle, ~rgb & 0xFFFFFF);
    SetBkMode(FHandle, TRANSPARENT);
  }
}

// Replaces the tools with stock objects, which never need deleting, and marks all three as
// invalid. The DC stays attached.
void TCanvas::DeselectHandles() {
  if (!FHandle || (FState * kAllObjects).Empty()) return;
  SelectObject(FHandle, GetStockObject(BLACK_PEN));
  SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
  SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
  FState -= kAllObjects;
}

// Only acts if the font is currently selected; otherwise the next RequiredState picks up the new
// settings anyway. PenChanged and BrushChanged follow the same pattern.
void TCanvas::FontChanged(TObject*) {
  if (!FState.Contains(csFontValid)) return;
  FState.Exclude(csFontValid);
  SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
}

void TCanvas::PenChanged(TObject*) {
  if (!FState.Contains(csPenValid)) return;
  FState.Exclude(csPenValid);
  SelectObject(FHandle, GetStockObject(BLACK_PEN));
}

void TCanvas::BrushChanged(TObject*) {
  if (!FState.Contains(csBrushValid)) return;
  FState.Exclude(csBrushValid);
  SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
}

void TCanvas::Changed() {
  if (FOnChange) FOnChange(this);
}

void TCanvas::Changing() {
  if (FOnChanging) FOnChanging(this);
}

// Forces font, pen, brush and their colours to be set up again at the next use, for when code
// using the DC directly has altered them.
void TCanvas::Refresh() {
  DeselectHandles();
}

// Asks the DC, as FPenPos is only brought up to date when a DC is detached.
TPoint TCanvas::PenPos() {
  RequiredState({csHandleValid});
  POINT p{};
  GetCurrentPositionEx(FHandle, &p);
  return p;
}

TColor TCanvas::Pixels(Integer X, Integer Y) {
  RequiredState({csHandleValid});
  COLORREF c = GetPixel(FHandle, X, Y);
  // GetPixel returns CLR_INVALID for a point outside the clipping region; callers get -1 for it.
  return c == CLR_INVALID ? static_cast<TColor>(-1) : static_cast<TColor>(c);
}

void TCanvas::SetPixels(Integer X, Integer Y, TColor Value) {
  Changing();
  RequiredState({csHandleValid, csPenValid});
  SetPixel(FHandle, X, Y, static_cast<COLORREF>(ColorToRGB(Value)));
  Changed();
}

TRect TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  RECT r{};
  GetClipBox(FHandle, &r);
  return r;
}

void TCanvas::Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4,
                  Integer Y4) {
  Changing();
  // An arc is only a line, so no brush is needed; Chord and Pie are filled and ask for it too.
  RequiredState({csHandleValid, csPenValid});
  ::Arc(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  Changed();
}

void TCanvas::Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4,
                    Integer Y4) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Chord(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  Changed();
}

void TCanvas::Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4,
                  Integer Y4) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Pie(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  Changing();
  // Font and brush are needed although none is drawn with: they set the text and background
  // colours that GDI uses when it copies between monochrome and colour.
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  // The source canvas is made ready but only read from, so its change events aren't fired.
  Canvas->RequiredState({csHandleValid, csBrushValid});
  StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->FHandle, Source.Left,
             Source.Top, Source.Width(), Source.Height(), static_cast<DWORD>(FCopyMode));
  Changed();
}

// Draws at the graphic's natural size by way of StretchDraw, which prepares the DC and fires the
// events.
void TCanvas::Draw(Integer X, Integer Y, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  StretchDraw(Bounds(X, Y, Graphic->Width(), Graphic->Height()), Graphic);
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  // Only the DC is asked for here; a graphic that needs the tools gets them through Handle, as
  // TBitmap::Draw does.
  RequiredState({csHandleValid});
  // Monochrome sources take their colours from the text and background colours.
  SetBkColor(FHandle, static_cast<COLORREF>(ColorToRGB(FBrush->Color())));
  SetTextColor(FHandle, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
  Graphic->Draw(this, Rect);
  Changed();
}

// GDI draws this rectangle by XOR, so a second call with the same rectangle removes it again.
void TCanvas::DrawFocusRect(const TRect& Rect) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  RECT r = Rect;
  ::DrawFocusRect(FHandle, &r);
  Changed();
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Ellipse(FHandle, X1, Y1, X2, Y2);
  Changed();
}

// The right and bottom edges aren't painted: a rectangle from 0 to 10 fills pixels 0 to 9.
void TCanvas::FillRect(const TRect& Rect) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  RECT r = Rect;
  ::FillRect(FHandle, &r, FBrush->Handle());
  Changed();
}

// Draws a border one unit wide with the brush; the pen plays no part.
void TCanvas::FrameRect(const TRect& Rect) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  RECT r = Rect;
  ::FrameRect(FHandle, &r, FBrush->Handle());
  Changed();
}

void TCanvas::LineTo(Integer X, Integer Y) {
  Changing();
  // The brush is required because its background colour and mode decide how the gaps of a dashed
  // pen look. GDI moves the current position to the end point but doesn't paint that last pixel.
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::LineTo(FHandle, X, Y);
  Changed();
}

// Paints nothing, so it fires no change events.
void TCanvas::MoveTo(Integer X, Integer Y) {
  RequiredState({csHandleValid});
  MoveToEx(FHandle, X, Y, nullptr);
}

// GDI joins the last point to the first and fills the inside with the brush. Polyline takes the
// same kind of list but leaves the shape open and unfilled.
void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  std::vector<POINT> pts(Points.begin(), Points.end());
  ::Polygon(FHandle, pts.data(), static_cast<int>(pts.size()));
  Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  std::vector<POINT> pts(Points.begin(), Points.end());
  ::Polyline(FHandle, pts.data(), static_cast<int>(pts.size()));
  Changed();
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Changing();
  RequiredState({csHandleValid, csBrushValid, csPenValid});
  ::Rectangle(FHandle, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3) {
  Changing();
  RequiredState({csHandleValid, csBrushValid, csPenValid});
  ::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3);
  Changed();
}

// Measures with the selected font and draws nothing, so no events are fired. If GDI fails, the
// size stays 0 by 0.
TSize TCanvas::TextExtent(const String& Text) {
  RequiredState({csHandleValid, csFontValid});
  SIZE s{0, 0};
  GetTextExtentPoint32W(FHandle, Text.c_str(), static_cast<int>(Text.size()), &s);
  return s;
}

void TCanvas::TextOut(Integer X, Integer Y, const String& Text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  ExtTextOutW(FHandle, X, Y, static_cast<UINT>(FTextFlags), nullptr, Text.c_str(),
              static_cast<UINT>(Text.size()), nullptr);
  // Leaves the pen position at the end of the text, so further output can follow on: text 45 wide
  // drawn at 10 leaves it at 55.
  MoveTo(X + TextWidth(Text), Y);
  Changed();
}

void TCanvas::TextRect(const TRect& Rect, Integer X, Integer Y, const String& Text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  UINT options = ETO_CLIPPED | static_cast<UINT>(FTextFlags);
  // The rectangle is filled behind the text unless the brush is clear, in which case what is
  // already there shows through.
  if (FBrush->Style() != bsClear) options |= ETO_OPAQUE;
  RECT r = Rect;
  ExtTextOutW(FHandle, X, Y, options, &r, Text.c_str(), static_cast<UINT>(Text.size()), nullptr);
  Changed();
}

void TCanvas::TextRect(TRect& Rect, String& Text, const TTextFormat& TextFormat) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  UINT format = TextFormatToDTFlags(TextFormat);
  // DrawTextExW may write into its buffer, so it works on a copy and the caller's string stays
  // untouched unless the flag below asks for the change.
  std::u16string buffer = Text;
  buffer.resize(Text.size() + 5, u'\0'); // DT_MODIFYSTRING may add an ellipsis
  RECT r = Rect;
  DrawTextExW(FHandle, buffer.data(), static_cast<int>(Text.size()), &r, format, nullptr);
  // With DT_CALCRECT nothing is drawn and the rectangle comes back with the measured size, so it
  // has to be handed to the caller.
  Rect = r;
  // Reads up to the first null, which drops the spare characters added above.
  if (format & DT_MODIFYSTRING) Text = String(buffer.c_str());
  Changed();
}

// The count is changed only while the lock is held, here and in Unlock and TryLock, so it needs no
// protection of its own.
void TCanvas::Lock() {
  FLock->Enter();
  ++FLockCount;
}

void TCanvas::Unlock() {
  // Lowered before leaving; afterwards another thread could already be changing the count.
  --FLockCount;
  FLock->Leave();
}

// Returns at once instead of waiting. Each true result must be matched by one Unlock, while a
// false one must not be.
bool TCanvas::TryLock() {
  if (!FLock->TryEnter()) return false;
  ++FLockCount;
  return true;
}
