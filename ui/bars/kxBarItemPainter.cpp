// The bar painter's base answers for item controls: glyphs and their backgrounds, text and its colours,
// arrows, button-like, edit-like, combo, colour combo and spin edit items, the date navigator and system
// panel, progress bars, in-place sub-items, static and separator items.
#include <algorithm>

#include "platform/runtime/Owned.h"

#include "platform/window/StdWindowClasses.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarPainterHelpers.h"
#include "ui/foundation/kxCoreGraphics.h"

using namespace kxbarpaint;

// ---------------------------------------------------------------------------------------------------
// Glyphs and item backgrounds

bool TkxBarPainter::AllowLargeIcons() {
  return true;
}

// Does nothing here. DrawGlyphAndBkgnd calls it at one of two moments: before the image when
// IsNativeBackground holds, where it stands in for the background, and after the image otherwise,
// where it lies on top. An implementation has to suit both.
void TkxBarPainter::DrawGlyphBorder(TkxBarItemControl*, HDC, HBRUSH, bool, TRect, TkxBarPaintType, bool, bool,
                                    bool, bool, bool, bool) {}

// Receives the top left corner and the unit size worked out by DrawGlyphEmptyImage. The empty body
// means a checked menu item without an image shows no mark from this class.
void TkxBarPainter::DrawGlyphCheckMark(TkxBarItemControl*, HDC, Integer, Integer, Integer) {}

// Stands in for a missing image: a pressed (checked) menu item gets a check mark, other paint
// types and unpressed items get nothing. The mark is taken as 9 by 7 units and centred, then
// lowered by one unit. In a 22 by 22 cell at the origin with an 8 point font, D is 1 and the mark
// starts at x = (22 - 9) / 2 = 6 and y = (22 - 7) / 2 + 1 = 8.
void TkxBarPainter::DrawGlyphEmptyImage(TkxBarItemControl* ABarItemControl, HDC DC, const TRect& R,
                                        TkxBarPaintType APaintType, bool ADown) {
  if (APaintType != ptMenu || !ADown) return;
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  // Without a parent or a font the size counts as 8, which keeps the mark at single scale.
  const Integer FontSize = Parent && Parent->Font() ? Parent->Font()->Size() : 8;
  // From size 16 upwards the unit doubles, so the mark grows in one step to 18 by 14.
  const Integer D = FontSize < 16 ? 1 : 2;
  const Integer W = 9 * D, H = 7 * D;
  DrawGlyphCheckMark(ABarItemControl, DC, (R.Left + R.Right - W) / 2, (R.Top + R.Bottom - H) / 2 + D, D);
}

// The state flags are ignored: the item's own brush serves each state. DrawGlyphAndBkgnd hands the
// result to both the background and the border, and skips the fill under an opaque image when the
// brush is null.
HBRUSH TkxBarPainter::GlyphBkgndBrush(TkxBarItemControl* ABarItemControl, TkxBarPaintType, bool, bool, bool,
                                      bool, bool, bool, bool) {
  return ABarItemControl->BkBrush();
}

// GetSmallImageBounds adds this to both x and y while the item is down, so a value of 1 would move
// the image one pixel right and one pixel down.
Integer TkxBarPainter::GlyphDownShift(TkxBarItemControl*) {
  return 0;
}

// Added on top of GlyphDownShift when the item is drawn pressed. The second argument tells whether
// the item is down as well, so that an implementation can avoid shifting twice.
Integer TkxBarPainter::GlyphDrawDownedShift(TkxBarItemControl*, bool) {
  return 0;
}

bool TkxBarPainter::IsFlatGlyphImage() {
  return false;
}

bool TkxBarPainter::IsGlyphImageHasShadow() {
  return false;
}

bool TkxBarPainter::IgnoreGlyphOpaque() {
  return false;
}

// The order of the tests matters. A native background wins even for a non-recent item; after that
// a non-recent item is opaque, because it must show its own brush whatever the bar looks like. An
// item without a parent counts as opaque.
bool TkxBarPainter::IsGlyphImageTransparent(TkxBarItemControl* ABarItemControl) {
  if (IsNativeBackground()) return true;
  if (ABarItemControl->FNonRecent) return false;
  return ABarItemControl->Parent() && ABarItemControl->Parent()->IsTransparent();
}

// With no image to cover it, the cell needs its own brush in each highlighted state. With an
// image, only a non-recent item or an assigned colour asks for the brush; otherwise the bar's
// background is painted behind it.
bool TkxBarPainter::IsGlyphImageBackgroundOpaque(TkxBarItemControl* ABarItemControl, bool ADown,
                                                 bool ADrawDowned, bool ASelected, bool AGlyphEmpty) {
  if (AGlyphEmpty) return ABarItemControl->FNonRecent || ADown || ADrawDowned || ASelected;
  return ABarItemControl->FNonRecent || ABarItemControl->IsBkColorAssigned();
}

// Opaque means a plain fill with the brush. Otherwise the parent bar paints its own background
// into the rectangle, so the item blends with it. A non-opaque call for an item without a parent
// paints nothing.
void TkxBarPainter::DrawBackground(TkxBarItemControl* ABarItemControl, HDC DC, const TRect& R, HBRUSH ABrush,
                                   bool AOpaque) {
  if (AOpaque) {
    Fill(DC, R, ABrush);
  } else if (TCustomkxBarControl* Parent = ABarItemControl->Parent()) {
    Parent->FillBackground(DC, R, R, ABrush, clNone);
  }
}

// Paints a one-pixel ring in either mode. The opaque mode frames with the brush; the other has no
// frame call to rely on, so it paints the parent's background over the full rectangle with the
// inside clipped away.
void TkxBarPainter::DrawBackgroundFrameRect(TkxBarItemControl* ABarItemControl, HDC DC, const TRect& R,
                                            HBRUSH ABrush, bool AOpaque) {
  if (AOpaque) {
    Frame(DC, R, ABrush);
    return;
  }
  TSavedClip Clip(DC);
  const TRect Inner = Shrunk(R, 1);
  // Has to come before the painting below, which covers the whole of R and would otherwise wipe
  // out what is already drawn inside the ring.
  ExcludeClipRect(DC, Inner.Left, Inner.Top, Inner.Right, Inner.Bottom);
  DrawBackground(ABarItemControl, DC, R, ABrush, false);
}

// Goes to the parent bar directly, so unlike DrawBackground there is no opaque choice. An item
// without a parent is left unpainted.
void TkxBarPainter::DrawItemBackground(TkxBarItemControl* ABarItemControl, TgxCanvas* ACanvas,
                                       const TRect& ASourceRect, HBRUSH ABrush) {
  if (TCustomkxBarControl* Parent = ABarItemControl->Parent())
    Parent->FillBackground(ACanvas->Handle(), ASourceRect, ASourceRect, ABrush, clNone);
}

void TkxBarPainter::DrawDisabledShadowRect(TkxBarItemControl*, HDC DC, const TRect& R) {
  Fill(DC, R, SysBrush(COLOR_BTNSHADOW));
}

// R is changed for the caller: after the edge is drawn it is one pixel smaller on each side.
// DrawButtonLikeControl relies on this to keep the glyph, text and arrow off the edge.
void TkxBarPainter::DrawLowered(HDC DC, TRect& R) {
  Edge(DC, R, BDR_SUNKENOUTER, BF_RECT);
  R = Shrunk(R, 1);
}

void TkxBarPainter::FrameAndFillRect(TkxBarItemControl*, HDC, TRect&, bool, bool, bool) {}

Integer TkxBarPainter::LoweredBorderSize(TkxBarItemControl*) {
  return 0;
}

// Centres the image in a cell. Unless ACenter is set, the cell on a bar is cut to the default
// button size at the leading end, leaving the rest for the caption. For a rectangle 80 by 22 at
// the origin, a default width of 23 and a 16 by 16 image, the image lands at x = (23 - 16) / 2 = 3
// and y = (22 - 16) / 2 = 3. ButtonLikeControlCorrectCaptionParams starts the caption at the same
// default size, so the two must change together.
TRect TkxBarPainter::GetSmallImageBounds(TkxBarItemControl* AItemControl, const TSize& AImageSize,
                                         const TRect& ADrawRect, TkxBarPaintType APaintType,
                                         const TkxBarItemControlViewStructure&, bool ACenter, bool, bool,
                                         bool ADowned, bool ADrawDowned) {
  TRect Cell = ADrawRect;
  const TSize D = AItemControl->DrawParams() ? AItemControl->DrawParams()->DefaultButtonSize : TSize{};
  // Menu items keep their full rectangle here, because their caller has already narrowed it to the
  // icon area.
  if (!ACenter) {
    if (APaintType == ptHorz) Cell.Right = Cell.Left + D.cx;
    if (APaintType == ptVert) Cell.Bottom = Cell.Top + D.cy;
  }
  TRect R;
  R.Left = (Cell.Left + Cell.Right - AImageSize.cx) / 2;
  R.Top = (Cell.Top + Cell.Bottom - AImageSize.cy) / 2;
  R.Right = R.Left + AImageSize.cx;
  R.Bottom = R.Top + AImageSize.cy;
  // The two shifts add up when the item is both down and drawn downed. Moving the finished
  // rectangle keeps the image size intact.
  Integer Shift = 0;
  if (ADowned) Shift += GlyphDownShift(AItemControl);
  if (ADrawDowned) Shift += GlyphDrawDownedShift(AItemControl, ADowned);
  return Moved(R, Shift, Shift);
}

// Centres the image on both axes, then lets the glyph layout replace one of the two coordinates.
// On a vertical bar the layout turns a quarter clockwise: left becomes top, top becomes right,
// right becomes bottom and bottom becomes left. A 32 by 32 image in a 100 by 60 rectangle with
// glTop on a horizontal bar gets x = 34 from the centring and y = 2 from the layout.
TRect TkxBarPainter::GetLargeImageBounds(TkxBarItemControl* AItemControl, const TSize& AImageSize,
                                         const TRect& ADrawRect, TkxBarPaintType APaintType,
                                         const TkxBarItemControlViewStructure& AViewStructure) {
  TRect R;
  R.Left = (ADrawRect.Left + ADrawRect.Right - AImageSize.cx) / 2;
  R.Top = (ADrawRect.Top + ADrawRect.Bottom - AImageSize.cy) / 2;
  // Without a caption there is nothing to make room for, so the image stays in the middle whatever
  // the layout says.
  if (AViewStructure.Contains(cpText)) {
    const bool Vert = APaintType == ptVert;
    // GetGlyphLayout judges by the view size in the item's own draw parameters, not by the one the
    // caller passed on. If the parameters are missing or not large, the answer is glLeft.
    switch (GetGlyphLayout(AItemControl->DrawParams())) {
    case glLeft:
      (Vert ? R.Top : R.Left) = Vert ? ADrawRect.Top + 4 : ADrawRect.Left + 4;
      break;
    case glRight:
      if (Vert)
        R.Top = ADrawRect.Bottom - AImageSize.cy - 4;
      else
        R.Left = ADrawRect.Right - AImageSize.cx - 4;
      break;
    case glTop:
      // The turned case: the top of the text faces the right edge on a vertical bar, so the image
      // goes to that side.
      if (Vert)
        R.Left = ADrawRect.Right - AImageSize.cx - 2;
      else
        R.Top = ADrawRect.Top + 2;
      break;
    case glBottom:
      if (Vert)
        R.Left = ADrawRect.Left + 2;
      else
        R.Top = ADrawRect.Bottom - AImageSize.cy - 2;
      break;
    }
  }
  // The far edges come last because the switch moves Left and Top; setting them earlier would
  // stretch or squash the image.
  R.Right = R.Left + AImageSize.cx;
  R.Bottom = R.Top + AImageSize.cy;
  return R;
}

// Short form for callers that don't need the image bounds back. View structure and size come from
// the item's draw parameters, which must exist since they are dereferenced unchecked, and the
// image is not drawn in grey scale.
void TkxBarPainter::DrawGlyph(TkxBarItemControl* ABarItemControl, HDC ADC, const TRect& ADrawRect,
                              const TRect& AFullBounds, TkxBarPaintType APaintType, bool AGlyphEmpty,
                              bool ASelected, bool ADowned, bool ADrawDowned, bool ADroppedDown, bool ACenter,
                              bool AForceUseBkBrush, bool AIsSplit) {
  TkxBarItemControlDrawParams* P = ABarItemControl->DrawParams();
  TRect ImageBounds;
  DrawGlyph(ABarItemControl, ADC, ADrawRect, AFullBounds, ImageBounds, APaintType, P->ViewStructure,
            P->ViewSize(), AGlyphEmpty, ASelected, ADowned, ADrawDowned, ADroppedDown, ACenter,
            AForceUseBkBrush, false, AIsSplit);
}

// Finds the image, places it, remembers the place and passes everything to DrawGlyphAndBkgnd.
// AImageBounds is an output: DrawButtonLikeControl uses it afterwards to put the caption beside
// the image.
void TkxBarPainter::DrawGlyph(TkxBarItemControl* ABarItemControl, HDC ADC, const TRect& ADrawRect,
                              const TRect& AFullBounds, TRect& AImageBounds, TkxBarPaintType APaintType,
                              const TkxBarItemControlViewStructure& AViewStructure,
                              TkxBarItemControlViewSize AViewSize, bool AGlyphEmpty, bool ASelected,
                              bool ADowned, bool ADrawDowned, bool ADroppedDown, bool ACenter,
                              bool AForceUseBkBrush, bool AGrayScale, bool AIsSplit) {
  TBitmap* Glyph = nullptr;
  TCustomImageList* Images = nullptr;
  Integer ImageIndex = -1;
  // Glyph, Images and ImageIndex are filled in by this call. A false result is treated below like
  // AGlyphEmpty, so an item that claims an icon but has no image takes the empty path.
  const bool HasImage = ABarItemControl->GetCurrentImage(AViewSize, Glyph, Images, ImageIndex);
  const TSize Size = ABarItemControl->GetGlyphSize(AViewSize);
  // In a menu even a large view uses the small placement, since the icon column there is fixed by
  // the menu and not by the glyph layout.
  if (AViewSize == cvsLarge && APaintType != ptMenu)
    AImageBounds = GetLargeImageBounds(ABarItemControl, Size, ADrawRect, APaintType, AViewStructure);
  else
    AImageBounds = GetSmallImageBounds(ABarItemControl, Size, ADrawRect, APaintType, AViewStructure, ACenter,
                                       AGlyphEmpty, false, ADowned, ADrawDowned);
  // Kept on the item as well, so the place stays known after the painting. It is set even when
  // there turns out to be no image to draw.
  ABarItemControl->FImageBounds = AImageBounds;
  // An empty AFullBounds means the background covers just the glyph's rectangle. A caller passes a
  // larger one when the background must reach beyond the glyph, as for a flat dropped-down button.
  const TRect Cell = AFullBounds.IsEmpty() ? ADrawRect : AFullBounds;
  DrawGlyphAndBkgnd(ABarItemControl, ADC, Cell, AImageBounds, APaintType, Glyph, Images, ImageIndex,
                    AGlyphEmpty || !HasImage, ASelected, ADowned, ADrawDowned, ADroppedDown, AForceUseBkBrush,
                    AGrayScale, AIsSplit);
}

// Paints in layers: background, then image or check mark, then border. A native background
// reverses the border's role and draws it first as the bottom layer. An opaque image skips the
// first DrawBackground, because its cell is filled with the brush just before the image is drawn.
void TkxBarPainter::DrawGlyphAndBkgnd(TkxBarItemControl* ABarItemControl, HDC ADC, const TRect& R,
                                      const TRect& AGlyphRect, TkxBarPaintType APaintType, TBitmap* AGlyph,
                                      TCustomImageList* AImages, Integer AImageIndex, bool AGlyphEmpty,
                                      bool ASelected, bool ADowned, bool ADrawDowned, bool ADroppedDown,
                                      bool AForceUseBkBrush, bool AGrayScale, bool AIsSplit) {
  HBRUSH Brush = GlyphBkgndBrush(ABarItemControl, APaintType, AGlyphEmpty, ASelected, ADowned, ADrawDowned,
                                 ADroppedDown, AForceUseBkBrush, AGrayScale);
  // True when the cell leaves at least one pixel around the image on each side. A 16 by 16 image
  // needs 18 by 18; in a cell 17 wide Room is false, the whole cell is used and DrawGlyphBorder is
  // told so.
  const bool Room = R.Width() >= AGlyphRect.Width() + 2 && R.Height() >= AGlyphRect.Height() + 2;
  const TRect GlyphCell = Room ? Shrunk(R, 1) : R;
  // Drawn now and not at the end, since a native border includes the background and would cover
  // the image if painted later.
  if (IsNativeBackground())
    DrawGlyphBorder(ABarItemControl, ADC, Brush, Room, R, APaintType, AGlyphEmpty, ASelected, ADowned,
                    ADrawDowned, ADroppedDown, AIsSplit);
  else if (AGlyphEmpty || IsGlyphImageTransparent(ABarItemControl))
    DrawBackground(
        ABarItemControl, ADC, R, Brush,
        IsGlyphImageBackgroundOpaque(ABarItemControl, ADowned, ADrawDowned, ASelected, AGlyphEmpty));
  // The empty branch also serves pressed menu items without an image, which get their check mark
  // here.
  if (AGlyphEmpty) {
    DrawGlyphEmptyImage(ABarItemControl, ADC, GlyphCell, APaintType, ADowned);
  } else {
    // The image lies on the brush over its whole cell, unless the bar shows through it.
    if (Brush && !IsGlyphImageTransparent(ABarItemControl)) Fill(ADC, GlyphCell, Brush);
    // Gathers what the image drawing needs to know. Enabled comes from the item's image state,
    // which is asked separately from the enabled state used for text.
    TkxBarGlyphState S;
    S.Enabled = ABarItemControl->GetImageEnabled();
    S.Grayed = AGrayScale;
    S.Flat = IsFlatGlyphImage();
    S.Selected = ASelected;
    S.Down = ADowned;
    S.Shadow = IsGlyphImageHasShadow();
    S.Faded = GetFaded(ABarItemControl->Parent());
    TransparentDraw(ADC, AGlyphRect, AGlyph, AImages, AImageIndex, S, ABarItemControl);
  }
  // Comes after the image so that the fill above can't paint over it. When Room is false that fill
  // reaches the cell's outer edge, exactly where the border goes.
  if (!IsNativeBackground())
    DrawGlyphBorder(ABarItemControl, ADC, Brush, Room, R, APaintType, AGlyphEmpty, ASelected, ADowned,
                    ADrawDowned, ADroppedDown, AIsSplit);
}

// ---------------------------------------------------------------------------------------------------
// Text and its colours

void TkxBarPainter::DoDrawText(HDC ADC, const String& AText, TRect& ARect, UINT AFormat) {
  // Without this GDI fills a box in the background colour behind the characters, which would hide
  // the item's background and, for two-tone text, part of the first pass.
  SetBkMode(ADC, TRANSPARENT);
  gxDrawText(ADC, AText, ARect, AFormat);
}

// Draws text straight or rotated, in one or two passes. AAlignment holds a DT_ alignment value: 0
// for left, 1 for centre, 2 for right. Straight text leaves alignment to DrawText; rotated text is
// positioned by hand, because DrawText lays out its rectangle as if the text were horizontal.
void TkxBarPainter::DrawItemText(TkxBarItemControl* ABarItemControl, HDC ADC, const String& S,
                                 const TRect& APaintRect, Integer AAlignment, bool AEnabled, bool ASelected,
                                 bool ARotated, bool AClipped, bool AFlatText, UINT AFormat) {
  TRect R = APaintRect;
  TSavedClip Clip(ADC);
  // Straight clipped text needs no extra work because DrawText clips to its rectangle by default.
  // For rotated text that clipping would cut in the wrong places, so it is turned off and a clip
  // region takes over.
  if (!AClipped) {
    AFormat |= DT_NOCLIP;
  } else if (ARotated) {
    AFormat |= DT_NOCLIP;
    IntersectClipRect(ADC, R.Left, R.Top, R.Right, R.Bottom);
  }
  // DT_VCENTER works only together with DT_SINGLELINE. Callers that pass a single line get it
  // centred in height; DrawItemMultilineText leaves that flag out, and its lines start at the top
  // of their rectangles.
  if (!ARotated) AFormat |= static_cast<UINT>(AAlignment) | DT_VCENTER;
  TColor C1 = clNone, C2 = clNone;
  // Flat text takes both the caller's wish and IsFlatItemText, so a caller can switch it off for
  // one item but can't force it on.
  ABarItemControl->GetTextColors(AEnabled, ASelected, AFlatText && IsFlatItemText(), C1, C2);
  if (ARotated) {
    // The rotated font is the caller's; the text runs along the bar, centred across it.
    SIZE Ext{};
    GetTextExtentPoint32W(ADC, reinterpret_cast<LPCWSTR>(S.c_str()), static_cast<int>(S.size()), &Ext);
    // The offset down the bar. With a height of 100 and a text length of 40 it is 30 for centred,
    // 60 for right-aligned and 0 for left-aligned text.
    const Integer Along = AAlignment == 1   ? (R.Height() - Ext.cx) / 2
                          : AAlignment == 2 ? R.Height() - Ext.cx
                                            : 0;
    // Text running downwards extends to the left of its origin, so the origin is put on the right
    // side of the centred strip. With a width of 22 and a text height of 14 it moves 18 to the
    // right, and the text covers 4 to 18, leaving 4 on each side.
    R = Moved(R, (R.Width() + Ext.cy) / 2, Along);
  }
  // Two different colours mean embossed text: the first colour goes one pixel right and down, the
  // second over it. Equal colours, as for enabled text, need just the pass below.
  if (C1 != C2) {
    SetTextColor(ADC, Rgb(C1));
    TRect Shifted = Moved(R, 1, 1);
    DoDrawText(ADC, S, Shifted, AFormat);
  }
  SetTextColor(ADC, Rgb(C2));
  DoDrawText(ADC, S, R, AFormat);
}

// Draws up to three texts in a menu row: description, caption and shortcut. R is a copy, so the
// changes made to it on the way don't reach the caller.
void TkxBarPainter::DrawItemTextInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams, TRect R) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  HDC DC = DCOf(ADrawParams);
  const Integer TextSize = I->Parent() ? I->Parent()->TextSize() : 0;
  // Widens the text area by the menu's inner border above and below, so the text is centred over
  // the full height of the row.
  R.Top -= SubMenuControlInternalBorderSize();
  R.Bottom += SubMenuControlInternalBorderSize();
  HFONT Bold = nullptr;
  if (I->ShowDescription() && !ADrawParams->Description.empty()) {
    // The description takes the lower part (two lines at most), the caption in bold above it.
    const Integer H = R.Height(), T = ADrawParams->Canvas->TextHeight(u"Wg");
    // Room for two lines plus two quarters of the spare height. With H = 70 and a line height T =
    // 15, (70 - 45) / 4 = 6, so the description starts 6 * 2 + 30 = 42 above the bottom. The upper
    // 28 are left for the caption.
    const TRect Description{R.Left, R.Bottom - ((H - 3 * T) / 4) * 2 - 2 * T, R.Right - TextSize, R.Bottom};
    DrawItemMultilineText(ADrawParams, ADrawParams->Description, Description, DT_LEFT, 2);
    // The caption, and the shortcut after it, are now centred in the part above the description.
    R.Bottom = Description.Top;
    // A bold copy of the canvas's font, selected for the caption alone: changing the canvas's own font
    // would free the font the painting's saved device context gives back afterwards, and the items
    // painted next would be drawn in the system font.
    LOGFONTW LF{};
    GetObjectW(ADrawParams->Canvas->Font()->Handle(), sizeof(LF), &LF);
    LF.lfWeight = FW_BOLD;
    Bold = CreateFontIndirectW(&LF);
  }
  // Selected only when a bold font was made. Previous must be kept until the caption is drawn,
  // since it is the font the shortcut is drawn in.
  const HGDIOBJ Previous = Bold ? SelectObject(DC, Bold) : nullptr;
  DrawItemText(I, DC, ADrawParams->Caption, R, DT_LEFT, ADrawParams->Enabled, ADrawParams->DrawSelected,
               false, false, IsFlatItemTextForMenu(), DT_SINGLELINE);
  // The old font goes back first: GDI can't delete a font while it is selected into a device
  // context.
  if (Bold) {
    SelectObject(DC, Previous);
    DeleteObject(Bold);
  }
  // Shares R with the caption, so beside a description the shortcut stands on the caption's line.
  // The right edge is pulled in after the caption is drawn and so doesn't affect it.
  if (I->CanShowShortCut() && !ADrawParams->ShortCut.empty()) {
    R.Right -= TextSize + 5;
    DrawItemText(I, DC, ADrawParams->ShortCut, R, DT_RIGHT, ADrawParams->Enabled, ADrawParams->DrawSelected,
                 false, false, IsFlatItemTextForMenu(), DT_SINGLELINE);
  }
}

// Wraps the text to the rectangle's width and draws it line by line downwards. A limit of zero or
// less means no limit on the number of lines.
void TkxBarPainter::DrawItemMultilineText(TkxBarItemControlDrawParams* ADrawParams, const String& AText,
                                          const TRect& ATextRect, Integer AAlignment, Integer AMaxLineCount) {
  TOwned<TStringList> Lines(New<TStringList>());
  gxGetTextLines(AText, ADrawParams->Canvas, ATextRect, Lines.get());
  // With a limit of 2 and the wrapped lines "alpha", "beta" and "gamma", Rest becomes "beta
  // gamma". The lines after the first are deleted and Rest is added, so the second line holds
  // everything left over and can end in an ellipsis.
  if (Lines->Count() > AMaxLineCount && AMaxLineCount > 0) {
    // The first lines as they are; the rest of the text after the first line, trimmed, ends it.
    const String Rest = Trim(Copy(AText, Length(Lines->Strings(0)) + 1, Length(AText)));
    while (Lines->Count() > AMaxLineCount - 1)
      Lines->Delete(Lines->Count() - 1);
    Lines->Add(Rest);
  }
  TRect R = ATextRect;
  const Integer H = ADrawParams->Canvas->TextHeight(u"Wg");
  for (Integer L = 0; L < Lines->Count(); ++L) {
    // Drawn clipped, which leaves DT_NOCLIP out. DrawText then keeps to the rectangle and shortens
    // a last line that is too wide with an ellipsis.
    DrawItemText(ADrawParams->BarItemControl(), DCOf(ADrawParams), Lines->Strings(L), R, AAlignment,
                 ADrawParams->Enabled, ADrawParams->DrawSelected, false, true, IsFlatItemTextForMenu(),
                 DT_END_ELLIPSIS);
    R = Moved(R, 0, H);
  }
}

// Paints one menu row from back to front: row background, icon, texts, then the submenu arrow. The
// background covers the whole row and has to come first.
void TkxBarPainter::DrawGlyphAndTextInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                              const TRect& R) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  DrawItemBackgroundInSubMenu(ADrawParams, R);
  const Integer IconArea = I->Parent() ? I->Parent()->IconAreaSize() : 0;
  // An item without an icon is passed as empty, which leads to the check mark when it is down. The
  // empty TRect keeps the glyph's background within the icon cell.
  DrawGlyph(I, DCOf(ADrawParams), SubMenuControlGetItemIconRect(R, IconArea), TRect{}, ptMenu, !I->HasIcon(),
            ADrawParams->DrawSelected, ADrawParams->Downed, false, false, false, false, false);
  DrawItemTextInSubMenu(ADrawParams, SubMenuControlGetItemTextRect(ADrawParams, R));
  // An item that opens a menu of its own shows the arrow at its right end.
  if (ADrawParams->IsDropDown && ADrawParams->ArrowSize.cx > 0)
    DrawButtonControlArrow(ADrawParams, {R.Right - ADrawParams->ArrowSize.cx, R.Top, R.Right, R.Bottom});
}

// Leaves the row unpainted. DrawGlyphAndTextInSubMenu and DrawBackButtonControlBackground call it
// before drawing anything else on the row, so an implementation may fill the rectangle freely.
void TkxBarPainter::DrawItemBackgroundInSubMenu(TkxBarButtonLikeControlDrawParams*, const TRect&) {}

// Highlighted text colour belongs on a highlight-coloured background. Flat items keep the normal
// text colour even when selected.
TColor TkxBarPainter::GetDefaultEnabledTextColor(TkxBarItemControl*, bool ASelected, bool AFlat) {
  return ASelected && !AFlat ? clHighlightText : clBtnText;
}

TColor TkxBarPainter::GetEnabledTextColor(TkxBarItemControl* ABarItemControl, bool ASelected, bool AFlat) {
  return GetDefaultEnabledTextColor(ABarItemControl, ASelected, AFlat);
}

// For enabled text both colours are the same, which makes DrawItemText draw once. Disabled text
// may come back with two.
void TkxBarPainter::GetDefaultTextColors(TkxBarItemControl* ABarItemControl, bool AEnabled, bool ASelected,
                                         bool AFlat, TColor& AColor1, TColor& AColor2) {
  if (AEnabled) {
    AColor1 = AColor2 = GetEnabledTextColor(ABarItemControl, ASelected, AFlat);
  } else {
    GetDisabledTextColors(ABarItemControl, ASelected, AFlat, AColor1, AColor2);
  }
}

// Classic disabled text looks engraved: AColor1 is the light copy drawn one pixel right and down,
// AColor2 the dark one over it. On a selection or in flat style a single grey is used.
void TkxBarPainter::GetDisabledTextColors(TkxBarItemControl*, bool ASelected, bool AFlat, TColor& AColor1,
                                          TColor& AColor2) {
  if (ASelected || AFlat) {
    AColor1 = AColor2 = clGrayText;
  } else {
    AColor1 = clBtnHighlight;
    AColor2 = clBtnShadow;
  }
}

// The switch between classic and flat looks. Text colours, the shift of pressed captions, the flat
// state of arrows and the arrow background all depend on it, so changing the answer changes them
// together.
bool TkxBarPainter::IsFlatItemText() {
  return false;
}

// Flat text is given up in menus under the high contrast white scheme; selected items there get
// the highlight text colour instead.
bool TkxBarPainter::IsFlatItemTextForMenu() {
  return IsFlatItemText() && !IsHighContrastWhite();
}

bool TkxBarPainter::IsItemTextSelectedInverted() {
  return true;
}

bool TkxBarPainter::IsCustomSelectedTextColorExists(TkxBarItemControl*) {
  return false;
}

bool TkxBarPainter::IgnoreNonRecentColor() {
  return false;
}

// True would keep a small button's caption still while it is pressed, see
// ButtonLikeControlCorrectCaptionParams.
bool TkxBarPainter::IsMenuItem(TkxBarItemControl*) {
  return false;
}

bool TkxBarPainter::UseTextColorForItemArrow() {
  return false;
}

// clDefault leaves the colour to the arrow drawing. Otherwise the arrow takes C2, the colour of
// the main text pass; C1 may be just the light copy of disabled text.
TColor TkxBarPainter::GetItemArrowColor(TkxBarButtonLikeControlDrawParams* ADrawParams) {
  if (!UseTextColorForItemArrow()) return clDefault;
  TColor C1 = clNone, C2 = clNone;
  ADrawParams->BarItemControl()->GetTextColors(ADrawParams->Enabled, ADrawParams->IsTextSelected,
                                               ADrawParams->IsFlatText, C1, C2);
  return C2;
}

// Accepts a null bar and a bar without a manager, and answers false for both.
bool TkxBarPainter::GetFaded(TCustomkxBarControl* ABarControl) {
  TkxBarManager* M = ABarControl ? ABarControl->BarManager() : nullptr;
  return M && M->MakeDisabledImagesFaded();
}

// Measures the caption without drawing it, since DT_CALCRECT only fills the rectangle. The result
// starts at the origin, so Right and Bottom are the width and height in the font currently
// selected into the device context.
TRect TkxBarPainter::GetControlCaptionRect(TkxBarItemControlDrawParams* ADrawParams) {
  TRect R{};
  RECT Rc = R;
  DrawTextW(DCOf(ADrawParams), reinterpret_cast<LPCWSTR>(ADrawParams->Caption.c_str()),
            static_cast<int>(ADrawParams->Caption.size()), &Rc, DT_CALCRECT | DT_SINGLELINE);
  return Rc;
}

// Half the font's height, used as the indent of a caption without an icon. The absolute value is
// needed because Windows gives a font height as negative when it means character height: -11 gives
// 5.
Integer TkxBarPainter::GetControlCaptionOffset(TkxBarItemControl* ABarItemControl) {
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  return Parent ? std::abs(Parent->FontHeight()) / 2 : 0;
}

TRect TkxBarPainter::GetControlTextIndents() {
  return {4, 0, 0, 0};
}

TRect TkxBarPainter::GetCaptionOffsets() {
  return {2, 2, 2, 3};
}

// Adds the text size plus one pixel for items in a sub-menu; items on other bars get no offset.
Integer TkxBarPainter::TextAreaOffset(TkxBarItemControl* ABarItemControl) {
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  return Parent && Parent->Kind() == bkSubMenu ? Parent->TextSize() + 1 : 0;
}

// ---------------------------------------------------------------------------------------------------
// Arrows

void TkxBarPainter::DrawItemArrow(HDC DC, const TRect& R, TgxArrowDirection ArrowType, bool Enabled,
                                  bool Selected, bool Flat, TColor AColor) {
  ::DrawItemArrow(DC, R, ArrowType == adDown, Enabled, Selected, Flat, AColor);
}

void TkxBarPainter::DrawLargeItemArrow(HDC DC, const TRect& R, TgxArrowDirection ArrowType, Integer Size,
                                       bool Selected, bool Enabled, bool Flat, TColor AColor) {
  ::DrawLargeItemArrow(DC, R, ArrowType == adDown, Size, Selected, Enabled, Flat, AColor);
}

TSize TkxBarPainter::GetDefaultArrowSignSize() {
  return {Scaled(5), Scaled(3)};
}

// ---------------------------------------------------------------------------------------------------
// Button-like items

void TkxBarPainter::CalculateButtonParts(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                         std::vector<TRect>& AParts, const TRect& AItemRect) {
  // Part 0 is the whole item at first. For a split drop-down, part 1 becomes the arrow strip at
  // the right and part 0 is shortened to end where it starts: an item from 0 to 40 with an 11 wide
  // arrow gives 0 to 29 and 29 to 40. DrawButtonLikeControl reads the width of part 1 for split
  // items, so the parts must be calculated before painting.
  SetPart(AParts, 0, AItemRect);
  if (!ADrawParams->IsDropDown || !ADrawParams->SplitDropDown) return;
  TRect Arrow = AItemRect;
  Arrow.Left = Arrow.Right - ADrawParams->ArrowSize.cx;
  SetPart(AParts, 1, Arrow);
  AParts[0].Right = Arrow.Left;
}

// Splits the item unconditionally, unlike CalculateButtonParts: the right end of
// ExtraMenuPinButtonSize becomes part 1, the rest part 0, without overlap.
void TkxBarPainter::CalculateExtraMenuButtonParts(TkxBarExtraMenuButtonControlDrawParams*,
                                                  std::vector<TRect>& AParts, const TRect& AItemRect) {
  SetPart(AParts, 0, AItemRect);
  TRect Pin = AItemRect;
  Pin.Left = Pin.Right - ExtraMenuPinButtonSize();
  SetPart(AParts, 1, Pin);
  AParts[0].Right = Pin.Left;
}

// Paints a button in the order edge, glyph with background, caption, arrow. The glyph has to
// precede the caption, because the caption is placed by the image bounds that DrawGlyph returns.
void TkxBarPainter::DrawButtonLikeControl(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                          const TRect& ARect) {
  TRect R = ARect;
  HDC DC = DCOf(ADrawParams);
  // Shrinks R by the edge, so everything below is laid out inside it.
  if (ADrawParams->IsLowered) DrawLowered(DC, R);
  // Menu items have a row layout of their own, including the arrow, and leave here.
  if (ADrawParams->PaintType == ptMenu) {
    DrawGlyphAndTextInSubMenu(ADrawParams, R);
    return;
  }
  const TRect O = ADrawParams->ContentOffset;
  TRect C{R.Left + O.Left, R.Top + O.Top, R.Right - O.Right, R.Bottom - O.Bottom};
  const bool Split = ADrawParams->IsDropDown && ADrawParams->SplitDropDown;
  // Keeps the caption out of the arrow strip of a split button. R stays whole, since the arrow is
  // cut from its right end later.
  if (Split) C.Right -= Part(ADrawParams->BarItemControl(), 1).Width();
  TRect GlyphArea = R, GlyphBk{};
  // A large button places its image inside the content offsets. GlyphArea is taken before C is
  // shrunk and shifted, so a press moves the caption and not the image's area.
  if (ADrawParams->ViewSize() == cvsLarge) {
    GlyphArea = C;
    C = Shrunk(C, 1);
    OffsetCaptionBounds(ADrawParams->Downed, ADrawParams->DrawDowned, C);
    GlyphBk = GlyphArea;
  }
  // Comes after the large case on purpose: the background of a flat dropped-down button spans the
  // whole item, whichever area was chosen before.
  if (ADrawParams->DroppedDownFlat) GlyphBk = R;
  TRect ImageBounds;
  DrawGlyph(ADrawParams->BarItemControl(), DC, GlyphArea, GlyphBk, ImageBounds, ADrawParams->PaintType,
            ADrawParams->ViewStructure, ADrawParams->ViewSize(), !Shown(ADrawParams, cpIcon),
            ADrawParams->DrawSelected, ADrawParams->Downed, ADrawParams->DrawDowned, ADrawParams->DroppedDown,
            false, false, ADrawParams->GrayScale, Split);
  if (Shown(ADrawParams, cpText)) {
    Integer Alignment = DT_LEFT;
    ButtonLikeControlCorrectCaptionParams(ADrawParams, C, ImageBounds, Alignment);
    DrawItemText(ADrawParams->BarItemControl(), DC, ADrawParams->Caption, C, Alignment, ADrawParams->Enabled,
                 ADrawParams->IsTextSelected, ADrawParams->PaintType == ptVert, false,
                 ADrawParams->IsFlatText, DT_SINGLELINE);
  }
  // Items of a menu bar show no arrow. Both arrow methods get the full R and find their own place
  // at its end.
  if (ADrawParams->IsDropDown && !ADrawParams->IsMenuItem) {
    if (Split)
      DrawSplitControlArrow(ADrawParams, R);
    else
      DrawAssociateControlArrow(ADrawParams, R);
  }
}

// Draws the caption alone for a caller that already knows the image bounds. Unlike the caption in
// DrawButtonLikeControl, this one asks for an ellipsis.
void TkxBarPainter::DrawButtonLikeControlCaption(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                 const TRect& ARect, const TRect& AImageBounds) {
  if (!Shown(ADrawParams, cpText)) return;
  TRect R = ARect;
  Integer Alignment = DT_LEFT;
  ButtonLikeControlCorrectCaptionParams(ADrawParams, R, AImageBounds, Alignment);
  ButtonLikeControlDoDrawCaption(ADrawParams, R, Alignment, DT_SINGLELINE | DT_END_ELLIPSIS);
}

void TkxBarPainter::ButtonLikeControlDoDrawCaption(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                   const TRect& ATextBounds, Integer ATextAlignment,
                                                   UINT AFormat) {
  DrawItemText(ADrawParams->BarItemControl(), DCOf(ADrawParams), ADrawParams->Caption, ATextBounds,
               ATextAlignment, ADrawParams->Enabled, ADrawParams->IsTextSelected,
               ADrawParams->PaintType == ptVert, false, ADrawParams->IsFlatText, AFormat);
}

// Moves the caption's leading edge past the image and picks the alignment. Large buttons follow
// the image's real bounds; small ones use the default button size, the same cell
// GetSmallImageBounds centres the image in. With that size at 23, a small caption starts 23 from
// the left, or half the font height when there is no icon.
void TkxBarPainter::ButtonLikeControlCorrectCaptionParams(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                          TRect& ATextBounds, const TRect& AImageBounds,
                                                          Integer& ATextAlignment) {
  const bool Vert = ADrawParams->PaintType == ptVert;
  const TRect& G = AImageBounds;
  if (ADrawParams->ViewSize() == cvsLarge) {
    switch (GetGlyphLayout(ADrawParams)) {
    case glLeft:
      ATextAlignment = DT_LEFT;
      (Vert ? ATextBounds.Top : ATextBounds.Left) = (Vert ? G.Bottom : G.Right) + 3;
      break;
    case glRight:
      ATextAlignment = DT_RIGHT;
      (Vert ? ATextBounds.Bottom : ATextBounds.Right) = (Vert ? G.Top : G.Left) - 3;
      break;
    case glTop:
      ATextAlignment = DT_CENTER;
      // Matches the quarter turn in GetLargeImageBounds: with glTop on a vertical bar the image is
      // at the right, so the text ends at its left side.
      if (Vert)
        ATextBounds.Right = G.Left;
      else
        ATextBounds.Top = G.Bottom;
      break;
    case glBottom:
      ATextAlignment = DT_CENTER;
      if (Vert)
        ATextBounds.Left = G.Right;
      else
        ATextBounds.Bottom = G.Top;
      break;
    }
    // No press shift here: DrawButtonLikeControl has already moved the large button's bounds
    // before calling.
    return;
  }
  ATextAlignment = DT_LEFT;
  Integer Offset = GetControlCaptionOffset(ADrawParams->BarItemControl());
  // Replaces the half-height indent and doesn't add to it, as the default button size already
  // contains the space around the icon.
  if (Shown(ADrawParams, cpIcon))
    Offset = Vert ? ADrawParams->DefaultButtonSize.cy : ADrawParams->DefaultButtonSize.cx;
  (Vert ? ATextBounds.Top : ATextBounds.Left) += Offset;
  if (!IsMenuItem(ADrawParams->BarItemControl()))
    OffsetCaptionBounds(ADrawParams->Downed, ADrawParams->DrawDowned, ATextBounds);
}

// Accepts null, which GetLargeImageBounds may pass. The item's own layout counts only for large
// views.
TkxBarGlyphLayout TkxBarPainter::GetGlyphLayout(TkxBarItemControlDrawParams* ADrawParams) {
  if (!ADrawParams || ADrawParams->ViewSize() != cvsLarge) return glLeft;
  return ADrawParams->BarItemControl()->GetGlyphLayout();
}

// Adds the arrow's share to a measured width. A split button with an 11 wide arrow grows by 4 + 11
// = 15; one with a plain arrow grows by half the parent's text size. Menu rows and menu bar items
// keep their width.
void TkxBarPainter::InflateSizeForArrow(TkxBarButtonLikeControlDrawParams* ADrawParams, TSize& ASize) {
  if (ADrawParams->PaintType == ptMenu || ADrawParams->IsMenuItem) return;
  if (ADrawParams->IsDropDown && ADrawParams->SplitDropDown) {
    ASize.cx += GetControlTextIndents().Left + ADrawParams->ArrowSize.cx;
  } else {
    TCustomkxBarControl* Parent = ParentOf(ADrawParams);
    ASize.cx += (Parent ? Parent->TextSize() : 0) / 2;
  }
}

// Moves a caption with the press: one pixel when down or drawn downed, two when both hold and the
// arrow isn't flat. Flat styles leave it in place.
void TkxBarPainter::OffsetCaptionBounds(bool ADowned, bool ADrawDowned, TRect& R) {
  if (IsFlatItemText()) return;
  if (ADowned || ADrawDowned) R = Moved(R, 1, 1);
  if (!IsButtonControlArrowFlat() && ADowned && ADrawDowned) R = Moved(R, 1, 1);
}

void TkxBarPainter::OffsetEllipsisBounds(bool APressed, TRect& R) {
  if (APressed && !IsFlatItemText()) R = Moved(R, 1, 1);
}

// Draws the arrow into the given cell, pointing right in a menu and down elsewhere. The arrow
// looks enabled only if both the item and its drop-down are.
void TkxBarPainter::DrawButtonControlArrow(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                           const TRect& ARect) {
  TRect R = ARect;
  const bool Menu = ADrawParams->PaintType == ptMenu;
  // While the menu is open, a non-flat arrow moves like a pressed caption. Cells of 9 pixels or
  // less outside a menu are too narrow for it and keep the arrow still.
  if (!IsButtonControlArrowFlat() && ADrawParams->DroppedDown && (R.Width() > 9 || Menu)) R = Moved(R, 1, 1);
  const bool Enabled = ADrawParams->Enabled && ADrawParams->DropDownEnabled;
  if (Menu)
    DrawLargeItemArrow(DCOf(ADrawParams), R, adRight, ADrawParams->ArrowSize.cy,
                       IsButtonControlArrowDrawSelected(ADrawParams), Enabled, IsButtonControlArrowFlat(),
                       GetItemArrowColor(ADrawParams));
  else
    DrawItemArrow(DCOf(ADrawParams), R, adDown, Enabled, IsButtonControlArrowDrawSelected(ADrawParams),
                  IsButtonControlArrowFlat(), GetItemArrowColor(ADrawParams));
}

// R1 is changed for the caller: in flat style it grows one pixel to the left, and
// DrawSplitControlArrow centres its arrow in the wider cell. The growth stays even when the method
// returns without painting for a dropped-down item.
void TkxBarPainter::DrawButtonControlArrowBackground(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                     TRect& R1, HBRUSH ABrush) {
  if (IsFlatItemText() && ADrawParams->PaintType != ptMenu) {
    R1.Left -= 1;
    if (ADrawParams->DroppedDown) return;
  }
  DrawBackground(ADrawParams->BarItemControl(), DCOf(ADrawParams), R1, ABrush,
                 IsButtonControlArrowBackgroundOpaque(ADrawParams));
}

// Cuts the arrow strip from the right end of the full button rectangle, then paints background
// before arrow. The width must agree with part 1 of CalculateButtonParts, or the arrow and its
// clickable strip drift apart.
void TkxBarPainter::DrawSplitControlArrow(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                          const TRect& ARect) {
  TRect R = ARect;
  R.Left = R.Right - ADrawParams->ArrowSize.cx;
  DrawButtonControlArrowBackground(ADrawParams, R, ButtonControlArrowBrush(ADrawParams));
  DrawButtonControlArrow(ADrawParams, R);
}

// Draws the arrow of a button that opens its menu as a whole, without a strip of its own. The
// arrow's cell lies at the far end of the button, across the bottom on a vertical bar.
void TkxBarPainter::DrawAssociateControlArrow(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                              const TRect& ARect) {
  TRect R = ARect;
  const bool Menu = ADrawParams->PaintType == ptMenu;
  // Passing the dropped-down state as the second flag gives a shift of one pixel at most.
  if (!Menu) OffsetCaptionBounds(false, ADrawParams->DroppedDown, R);
  TCustomkxBarControl* Parent = ParentOf(ADrawParams);
  const Integer TextSize = Parent ? Parent->TextSize() : 0;
  const Integer FontHeight = Parent ? std::abs(Parent->FontHeight()) : 0;
  const TgxArrowDirection Dir = ADrawParams->PaintType == ptHorz ? adDown : adRight;
  const Integer Size = ADrawParams->ArrowSize.cy - (Menu ? 0 : 1);
  // Moves the near edge close to the far one. On a horizontal bar with a right edge of 100, a font
  // height of 11 and a text size of 20, the cell starts at 100 + 5 - 10 = 95.
  if (Menu)
    R.Left = R.Right + ADrawParams->ArrowSize.cy - TextSize;
  else if (ADrawParams->PaintType == ptHorz)
    R.Left = R.Right + FontHeight / 2 - TextSize / 2;
  else
    R.Top = R.Bottom + FontHeight / 2 - TextSize / 2;
  const bool Selected =
      Menu ? ADrawParams->DrawSelected && !IsFlatItemTextForMenu() : ADrawParams->IsTextSelected;
  DrawLargeItemArrow(DCOf(ADrawParams), R, Dir, Size, Selected, ADrawParams->Enabled, IsFlatItemText(),
                     GetItemArrowColor(ADrawParams));
}

HBRUSH TkxBarPainter::ButtonControlArrowBrush(TkxBarItemControlDrawParams* ADrawParams) {
  return ADrawParams->BarItemControl()->BkBrush();
}

// A non-recent item needs its own brush behind the arrow in each state. Otherwise only the flat
// style does, while the item is selected or dropped down.
bool TkxBarPainter::IsButtonControlArrowBackgroundOpaque(TkxBarItemControlDrawParams* ADrawParams) {
  if (ADrawParams->BarItemControl()->FNonRecent) return true;
  return IsFlatItemText() && (ADrawParams->DroppedDown || ADrawParams->DrawSelected);
}

// In flat style the arrow is highlighted in an open menu item, and under high contrast white also
// in a selected one, except on a bar while dropped down. In the other style it needs a flat arrow;
// as IsButtonControlArrowFlat follows IsFlatItemText here, that gives false unless a derived class
// separates the two.
bool TkxBarPainter::IsButtonControlArrowDrawSelected(TkxBarItemControlDrawParams* ADrawParams) {
  const bool Menu = ADrawParams->PaintType == ptMenu;
  if (IsFlatItemText())
    return (IsHighContrastWhite() && ADrawParams->DrawSelected && (Menu || !ADrawParams->DroppedDown)) ||
           (Menu && ADrawParams->DroppedDown);
  return IsButtonControlArrowFlat() && ADrawParams->DroppedDown;
}

bool TkxBarPainter::IsButtonControlArrowFlat() {
  return IsFlatItemText();
}

bool TkxBarPainter::IsDropDownRepaintNeeded() {
  return IsFlatItemText();
}

// Doubles the width for large icons and rounds it up to an odd number, which leaves the arrow a
// single middle column: 12 becomes 13, and 11 with large icons becomes 22 and then 23.
Integer TkxBarPainter::RealButtonArrowWidth(TkxBarManager* ABarManager) {
  Integer Result = ABarManager->ButtonArrowWidth() * (ABarManager->LargeIcons() ? 2 : 1);
  if (Result % 2 == 0) ++Result;
  return Result;
}

Integer TkxBarPainter::RealLargeButtonArrowWidth(TkxBarManager* ABarManager) {
  return ABarManager->LargeButtonArrowWidth();
}

Integer TkxBarPainter::GetButtonBorderHeight() {
  return Scaled(6);
}

Integer TkxBarPainter::GetButtonBorderWidth() {
  return Scaled(7);
}

// The text size is passed in but doesn't count here: the height depends on the icon and the border
// alone.
Integer TkxBarPainter::GetButtonHeight(Integer AIconSize, Integer) {
  return AIconSize + GetButtonBorderHeight();
}

Integer TkxBarPainter::GetButtonWidth(Integer AIconSize, Integer) {
  return AIconSize + GetButtonBorderWidth();
}

// Combines the two methods above, so a change to either carries through. If scaling leaves the
// borders at 7 and 6, a 16 pixel icon gives a button 23 by 22.
TSize TkxBarPainter::GetButtonSize(Integer AIconSize, Integer ATextSize) {
  return {GetButtonWidth(AIconSize, ATextSize), GetButtonHeight(AIconSize, ATextSize)};
}

Integer TkxBarPainter::GetLargeButtonBorderHeight() {
  return 6;
}

Integer TkxBarPainter::GetLargeButtonBorderWidth() {
  return 10;
}

void TkxBarPainter::CorrectButtonControlDefaultHeight(Integer&) {}

void TkxBarPainter::CorrectButtonControlDefaultWidth(Integer&) {}

TRect TkxBarPainter::ItemControlGetIndents(TkxBarItemControlDrawParams*, TkxBarItemControlPart) {
  return {3, 0, 3, 0};
}

// Paints the background, the text and then the back arrow in a cell as wide as the icon area.
void TkxBarPainter::DrawBackButtonControl(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                          const TRect& ARect) {
  DrawBackButtonControlBackground(ADrawParams, ARect);
  TRect A = ARect;
  A.Right = A.Left + GetIconAreaSize(ParentOf(ADrawParams));
  // The arrow's room is not the text's: in a menu the text's indent passes it already, on a toolbar
  // (no menu band) the text starts past it.
  TRect T = SubMenuControlGetItemTextRect(ADrawParams, ARect);
  // With an icon area of 24, text that would begin at 5 is moved to 24, while text beginning at 30
  // stays there.
  T.Left = std::max(T.Left, A.Right);
  DrawItemTextInSubMenu(ADrawParams, T);
  DrawBackButtonControlArrow(ADrawParams, A);
}

void TkxBarPainter::DrawBackButtonControlArrow(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                               const TRect& ARect) {
  DrawBackground(ADrawParams->BarItemControl(), DCOf(ADrawParams), ARect,
                 ButtonControlArrowBrush(ADrawParams), IsButtonControlArrowBackgroundOpaque(ADrawParams));
  DrawLargeItemArrow(DCOf(ADrawParams), ARect, adLeft, ADrawParams->ArrowSize.cy,
                     IsButtonControlArrowDrawSelected(ADrawParams),
                     ADrawParams->Enabled && ADrawParams->DropDownEnabled, IsButtonControlArrowFlat(),
                     GetItemArrowColor(ADrawParams));
}

// A selected item gets the menu row's highlight and no separator; otherwise a separator is drawn
// over the bar's background.
void TkxBarPainter::DrawBackButtonControlBackground(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                    const TRect& ARect) {
  if (ADrawParams->DrawSelected) {
    DrawItemBackgroundInSubMenu(ADrawParams, ARect);
    return;
  }
  // On a toolbar the separator marks only its line: the rest of the cell is the bar's background.
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  // Sub-menus are left out, since this background belongs to a toolbar; an item without a parent
  // has no toolbar brush to offer.
  if (!dynamic_cast<TkxBarSubMenuControl*>(I->Parent()) && I->Parent())
    DrawItemBackground(I, ADrawParams->Canvas, ARect, I->Parent()->GetToolbarBrush());
  // A temporary set of separator parameters around the same item, canvas and paint type lets
  // DrawSeparatorControl work for an item that has none of its own.
  TkxBarSeparatorControlDrawParams Separator;
  Separator.Create(I);
  Separator.Canvas = ADrawParams->Canvas;
  Separator.PaintType = ADrawParams->PaintType;
  DrawSeparatorControl(&Separator, ARect);
}

// ---------------------------------------------------------------------------------------------------
// Progress bars

TColor TkxBarPainter::ProgressControlBarBrushColor() {
  return clHighlight;
}

Integer TkxBarPainter::ProgressControlBarHeight(TkxBarItemControl*) {
  return 12;
}

Integer TkxBarPainter::ProgressControlIndent(TkxBarProgressControlDrawParams*) {
  return 0;
}

// Paints the background, then a band as long as the share done. With a width of 200, a range of 0
// to 50 and a position of 20, the band is 200 * 20 / 50 = 80 wide. On a vertical bar it grows from
// the top down.
void TkxBarPainter::ProgressControlDrawBar(TkxBarProgressControlDrawParams* ADrawParams, const TRect& BarR,
                                           TColor ABarBrushColor) {
  TRect R = BarR;
  // Takes R by reference and runs before the band is measured, so a derived painter that draws a
  // border can narrow R and keep the band inside.
  ProgressControlDrawBackground(ADrawParams, R);
  // An empty range has no band; a position outside the range is held at its nearer end, so the band never
  // runs past the bar.
  const Integer Range = ADrawParams->Max - ADrawParams->Min;
  if (Range <= 0) return;
  const Integer Done =
      std::clamp(ADrawParams->Position, ADrawParams->Min, ADrawParams->Max) - ADrawParams->Min;
  TRect Band = R;
  if (ADrawParams->PaintType == ptVert)
    Band.Bottom = Band.Top + MulDiv(R.Height(), Done, Range);
  else
    Band.Right = Band.Left + MulDiv(R.Width(), Done, Range);
  if (Band.IsEmpty()) return;
  // Created after the early returns, so that the one DeleteObject at the end is enough.
  HBRUSH Brush = CreateSolidBrush(Rgb(ABarBrushColor));
  if (ADrawParams->Smooth)
    ProgressControlFillContent(ADrawParams, Band, Brush);
  else
    ProgressControlDrawChunks(ADrawParams, Band, Brush);
  DeleteObject(Brush);
}

// Asks for an opaque fill, so the old band is wiped out when the position goes back.
void TkxBarPainter::ProgressControlDrawBackground(TkxBarProgressControlDrawParams* ADrawParams, TRect& BarR) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  DrawBackground(I, DCOf(ADrawParams), BarR, I->Parent() ? I->Parent()->FBkBrush : SysBrush(COLOR_BTNFACE),
                 true);
}

// Cuts the band into blocks two thirds as long as the bar is thick, with gaps of 2. At a thickness
// of 12 a block is 8 long and the step is 10, so a band of 35 gives blocks at 0, 10, 20 and 30,
// the last one cut to 5.
void TkxBarPainter::ProgressControlDrawChunks(TkxBarProgressControlDrawParams* ADrawParams, const TRect& BarR,
                                              HBRUSH ABarBrush) {
  const bool Vert = ADrawParams->PaintType == ptVert;
  const Integer Thickness = Vert ? BarR.Width() : BarR.Height();
  const Integer Chunk = std::max(1, MulDiv(Thickness, 2, 3));
  const Integer End = Vert ? BarR.Bottom : BarR.Right;
  for (Integer P = Vert ? BarR.Top : BarR.Left; P < End; P += Chunk + 2) {
    // Holds the last block at the band's end, so the band shows the exact position and not the
    // next full block.
    const Integer Q = std::min(P + Chunk, End);
    ProgressControlFillDiscreteContent(
        ADrawParams, Vert ? TRect{BarR.Left, P, BarR.Right, Q} : TRect{P, BarR.Top, Q, BarR.Bottom},
        ABarBrush);
  }
}

void TkxBarPainter::ProgressControlFillContent(TkxBarProgressControlDrawParams* ADrawParams, const TRect& R,
                                               HBRUSH ABarBrush) {
  Fill(DCOf(ADrawParams), R, ABarBrush);
}

// Blocks end up in the same fill as a smooth band, so a change to ProgressControlFillContent
// affects both looks; a change here affects blocks alone.
void TkxBarPainter::ProgressControlFillDiscreteContent(TkxBarProgressControlDrawParams* ADrawParams,
                                                       const TRect& R, HBRUSH ABarBrush) {
  ProgressControlFillContent(ADrawParams, R, ABarBrush);
}

// ---------------------------------------------------------------------------------------------------
// In-place sub-items

HBRUSH TkxBarPainter::InPlaceSubItemControlBrush() {
  return SysBrush(COLOR_BTNSHADOW);
}

Integer TkxBarPainter::InPlaceSubItemGetArrowWidth(TkxBarInPlaceSubItemControlDrawParams* ADrawParams) {
  TCustomkxBarControl* Parent = ParentOf(ADrawParams);
  return Parent ? Parent->TextSize() : 0;
}

Integer TkxBarPainter::InPlaceSubItemGetTextIndent() {
  return 5;
}

// DrawItemText still combines this with IsFlatItemText, so a selected caption turns flat only
// where the painter's text is flat.
bool TkxBarPainter::InPlaceSubItemControlIsFlatItemText(TkxBarInPlaceSubItemControlDrawParams* ADrawParams) {
  return ADrawParams->DrawSelected;
}

bool TkxBarPainter::InPlaceSubItemControlIsArrowSelected(TkxBarInPlaceSubItemControlDrawParams*) {
  return true;
}

// Places the arrow at the right end, further right when collapsed. With a right edge of 200 and an
// arrow size of 20 by 7, the cell starts at 180 when expanded and at 187 when collapsed.
void TkxBarPainter::InPlaceSubItemControlDrawArrow(TkxBarInPlaceSubItemControlDrawParams* ADrawParams,
                                                   TgxArrowDirection ADirection, const TRect& ARect) {
  TRect R = ARect;
  R.Left = R.Right - ADrawParams->ArrowSize.cx + (ADrawParams->IsExpanded ? 0 : ADrawParams->ArrowSize.cy);
  DrawLargeItemArrow(DCOf(ADrawParams), R, ADirection, ADrawParams->ArrowSize.cy,
                     InPlaceSubItemControlIsArrowSelected(ADrawParams), true, IsFlatItemText(),
                     GetItemArrowColor(ADrawParams));
}

// The lowest pixel row is kept in the bar's colour and separates the item from the one below. The
// band above gets the selection brush when selected, or the in-place brush, which also serves when
// there is no parent.
void TkxBarPainter::InPlaceSubItemControlDrawBackground(TkxBarInPlaceSubItemControlDrawParams* ADrawParams,
                                                        const TRect& ARect) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  TCustomkxBarControl* Parent = I->Parent();
  HDC DC = DCOf(ADrawParams);
  Fill(DC, {ARect.Left, ARect.Bottom - 1, ARect.Right, ARect.Bottom},
       Parent ? Parent->FBkBrush : SysBrush(COLOR_BTNFACE));
  TRect Band = ARect;
  Band.Bottom -= 1;
  DrawBackground(
      I, DC, Band,
      ADrawParams->DrawSelected && Parent ? BarToolbarSelBrush(Parent) : InPlaceSubItemControlBrush(), true);
  // Frames the band, not the whole item, so the separating row stays free.
  if (ADrawParams->DrawSelected) FrameFlatSelRect(DC, Band);
}

// The caption is drawn as enabled in any case; a disabled item differs by having no arrow. The
// arrow points down when expanded and right when collapsed.
void TkxBarPainter::InPlaceSubItemControlDrawInMenu(TkxBarInPlaceSubItemControlDrawParams* ADrawParams,
                                                    const TRect& ARect) {
  InPlaceSubItemControlDrawBackground(ADrawParams, ARect);
  TRect T = ARect;
  T.Left += InPlaceSubItemGetTextIndent();
  DrawItemText(ADrawParams->BarItemControl(), DCOf(ADrawParams), ADrawParams->Caption, T, DT_LEFT, true,
               ADrawParams->DrawSelected, false, false, InPlaceSubItemControlIsFlatItemText(ADrawParams),
               DT_SINGLELINE);
  if (ADrawParams->Enabled)
    InPlaceSubItemControlDrawArrow(ADrawParams, ADrawParams->IsExpanded ? adDown : adRight, ARect);
}

// ---------------------------------------------------------------------------------------------------
// Static and separator items

void TkxBarPainter::DrawStaticLikeControl(TkxBarStaticLikeControlDrawParams* ADrawParams, TRect& ARect,
                                          const TRect& AIndentsRect) {
  // Paints the two indents at the ends with the bar's background, then the border, and leaves the
  // inner area in ARect for the caller. From 0 to 100 with indents of 3 and a border offset of 1,
  // ARect comes back as 4 to 96 along the bar. On a vertical bar the left and right indents apply
  // to the top and bottom.
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  HDC DC = DCOf(ADrawParams);
  HBRUSH Bk = I->Parent() ? I->Parent()->FBkBrush : SysBrush(COLOR_BTNFACE);
  const bool Vert = ADrawParams->PaintType == ptVert;
  TRect Head = ARect, Tail = ARect;
  if (Vert) {
    Head.Bottom = Head.Top + AIndentsRect.Left;
    Tail.Top = Tail.Bottom - AIndentsRect.Right;
    ARect.Top = Head.Bottom;
    ARect.Bottom = Tail.Top;
  } else {
    Head.Right = Head.Left + AIndentsRect.Left;
    Tail.Left = Tail.Right - AIndentsRect.Right;
    ARect.Left = Head.Right;
    ARect.Right = Tail.Left;
  }
  DrawBackground(I, DC, Head, Bk, false);
  DrawBackground(I, DC, Tail, Bk, false);
  DrawStaticBorder(ADrawParams, ARect);
}

void TkxBarPainter::DrawStaticBackground(TkxBarStaticLikeControlDrawParams* ADrawParams, const TRect& ARect) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  DrawBackground(I, DCOf(ADrawParams), ARect, I->BkBrush(), StaticBackgroundIsOpaque(ADrawParams));
}

// ARect returns as the area inside the border. A bump is made of two nested edges and shrinks the
// rectangle by one for each; the other borders use BorderOffsets, which therefore has to cover the
// edge drawn.
void TkxBarPainter::DrawStaticBorder(TkxBarStaticLikeControlDrawParams* ADrawParams, TRect& ARect) {
  HDC DC = DCOf(ADrawParams);
  const TRect O = ADrawParams->BorderOffsets;
  switch (ADrawParams->BorderStyle) {
  case sbsNone:
    return;
  case sbsBump:
    Edge(DC, ARect, BDR_RAISEDINNER, BF_RECT);
    ARect = Shrunk(ARect, 1);
    Edge(DC, ARect, BDR_SUNKENOUTER, BF_RECT);
    ARect = Shrunk(ARect, 1);
    return;
  case sbsLowered:
    Edge(DC, ARect, BDR_SUNKENOUTER, BF_RECT);
    break;
  case sbsRaised:
    Edge(DC, ARect, BDR_RAISEDINNER, BF_RECT);
    break;
  case sbsEtched:
    Edge(DC, ARect, EDGE_ETCHED, BF_RECT);
    break;
  }
  ARect = {ARect.Left + O.Left, ARect.Top + O.Top, ARect.Right - O.Right, ARect.Bottom - O.Bottom};
}

// Lays out a glyph and a caption, either of which may be absent. The background covers the full
// area first, then the glyph takes the leading end and the caption the rest.
void TkxBarPainter::DrawStaticGlyphAndCaption(TkxBarStaticLikeControlDrawParams* ADrawParams,
                                              const TRect& ARect) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  DrawStaticBackground(ADrawParams, ARect);
  const bool Vert = ADrawParams->PaintType == ptVert, Menu = ADrawParams->PaintType == ptMenu;
  const bool Glyph = Shown(ADrawParams, cpIcon), Caption = Shown(ADrawParams, cpText);
  // The glyph is centred only when it stands alone; beside a caption it keeps its cell at the
  // leading end.
  const bool Centred = ADrawParams->AllowCenter && !Caption;
  if (Glyph) {
    TRect G = ARect;
    if (Menu && !Centred)
      G = SubMenuControlGetItemIconRect(ARect, I->Parent() ? I->Parent()->IconAreaSize() : 0);
    else if (!Menu && Caption)
      (Vert ? G.Bottom : G.Right) =
          Vert ? G.Top + ADrawParams->DefaultButtonSize.cy : G.Left + ADrawParams->DefaultButtonSize.cx;
    DrawGlyph(I, DCOf(ADrawParams), G, TRect{}, ADrawParams->PaintType, false, false, false, false, false,
              Menu ? Centred : ADrawParams->AllowCenter, false, false);
  }
  if (!Caption) return;
  // Centring needs AllowCenter too. A taCenter caption without it is drawn left-aligned below.
  const bool CentredText = ADrawParams->AllowCenter && ADrawParams->Alignment == taCenter;
  const bool Right = ADrawParams->Alignment == taRightJustify;
  Integer Indent = 0;
  // The caption's indent depends on what precedes it: a quarter of the text size without a glyph,
  // the menu's text indent for left-aligned text in a menu, or the glyph's cell plus 2 on a bar.
  // With a cell 23 wide the caption starts at 25.
  if (!Glyph)
    Indent = CentredText ? 0 : (I->Parent() ? I->Parent()->TextSize() / 4 : 0);
  else if (Menu)
    Indent = ADrawParams->Alignment == taLeftJustify ? SubMenuControlGetItemTextIndent(ADrawParams) : 0;
  else
    Indent = (Vert ? ADrawParams->DefaultButtonSize.cy : ADrawParams->DefaultButtonSize.cx) + 2;
  TRect T = ARect;
  // Right-aligned text keeps 2 pixels from the far end, and the indent computed above isn't
  // applied to it.
  if (Right)
    (Vert ? T.Bottom : T.Right) -= 2;
  else
    (Vert ? T.Top : T.Left) += Indent;
  DrawItemText(I, DCOf(ADrawParams), ADrawParams->Caption, T,
               static_cast<Integer>(DTAlignment(CentredText || ADrawParams->Alignment != taCenter
                                                    ? ADrawParams->Alignment
                                                    : taLeftJustify)),
               ADrawParams->Enabled, false, Vert, true, false, DT_SINGLELINE);
}

bool TkxBarPainter::StaticBackgroundIsOpaque(TkxBarStaticLikeControlDrawParams* ADrawParams) {
  return ADrawParams->BarItemControl()->IsBkColorAssigned();
}

TRect TkxBarPainter::StaticControlGetBorderOffsets(TCustomkxBarControl*,
                                                   TkxBarStaticBorderStyle ABorderStyle) {
  // Indexed by the numeric value of the border style, so the entries must stay in the order of the
  // enumeration, with one for each style.
  static const Integer kOffsets[] = {0, 1, 1, 2, 2};
  const Integer D = kOffsets[ABorderStyle];
  return {D, D, D, D};
}

TRect TkxBarPainter::SeparatorControlGetIndents(TkxBarItemControlDrawParams*, TkxBarItemControlPart) {
  return {6, 0, 0, 0};
}

void TkxBarPainter::SeparatorControlGetTextColors(TkxBarItemControl* ABarItemControl, bool AEnabled,
                                                  bool ASelected, bool AFlat, TColor& AColor1,
                                                  TColor& AColor2) {
  GetDefaultTextColors(ABarItemControl, AEnabled, ASelected, AFlat, AColor1, AColor2);
}

Integer TkxBarPainter::SeparatorControlSeparatorSize() {
  return SubMenuGetSeparatorSize();
}

void TkxBarPainter::DrawSeparatorGlyphAndCaption(TkxBarStaticLikeControlDrawParams* ADrawParams,
                                                 const TRect& ARect) {
  DrawStaticGlyphAndCaption(ADrawParams, ARect);
}

// A separator with a caption is drawn like a static item with lines above and below; one without
// is drawn as the group line of its menu or bar.
void TkxBarPainter::DrawSeparatorControl(TkxBarSeparatorControlDrawParams* ADrawParams, const TRect& ARect) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  TCustomkxBarControl* Parent = I->Parent();
  if (!ADrawParams->Caption.empty()) {
    DrawSeparatorGlyphAndCaption(ADrawParams, ARect);
    const Integer S = SeparatorControlSeparatorSize();
    // The topmost separator has nothing above to be divided from, so its upper line is left out.
    // The lines come after the caption, whose background would otherwise cover them.
    if (!ADrawParams->IsTop)
      DrawSeparatorControlLine(ADrawParams->Canvas, {ARect.Left, ARect.Top, ARect.Right, ARect.Top + S});
    DrawSeparatorControlLine(ADrawParams->Canvas, {ARect.Left, ARect.Bottom - S, ARect.Right, ARect.Bottom});
    return;
  }
  // The cast gives null for a toolbar and for a missing parent alike; the second test tells them
  // apart, and without a parent nothing is drawn.
  if (auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(Parent))
    SubMenuControlDrawBeginGroup(Menu, I, ADrawParams->Canvas, ARect);
  else if (Parent)
    BarDrawBeginGroup(Parent, DCOf(ADrawParams), ARect, Parent->GetToolbarBrush(), false);
}

void TkxBarPainter::DrawSeparatorControlLine(TgxCanvas* ACanvas, const TRect& R) {
  SubMenuControlDrawSeparator(ACanvas, R);
}

void TkxBarPainter::FrameFlatSelRect(HDC DC, const TRect& R) {
  ::FrameFlatSelRect(DC, R);
}
