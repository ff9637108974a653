/*
 * Lays out and paints hint windows as stacked header, description and footer bands, or as one
 * plain text in the same look. The window's CalcHintRect picks one of these forms, or the standard
 * hint, and keeps the resulting layout object until the next measurement, until it is hidden or
 * until it is destroyed. A layout must be calculated before it is painted, because painting reuses
 * the stored rectangles. Drawing goes through a small adapter over the skin painter, which copes
 * with having no skin. Bands that don't hold plain text share one rich-text helper per band type,
 * and these helpers live no longer than the last banded layout.
 */
#include "ui/foundation/hints/kxScreenTipWindow.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxRichText.h"
#include "ui/skins/gxLookAndFeelPainters.h"

namespace {

// At 96 DPI.
constexpr Integer kDescriptionHorzIndent = 14;
constexpr Integer kHorzIndent = 6;
constexpr Integer kVertIndent = 6;
constexpr Integer kDescriptionGlyphColumn = 108; // the horizontal indent included
constexpr Integer kGlyphColumn = 16;
constexpr Integer kFooterLineIndent = 5;
constexpr Integer kLikeHintHorzIndent = 5;
constexpr Integer kLikeHintVertIndent = 6;
constexpr Integer kLikeHintExtraSize = 5; // beside the simple hint's 6 pixels

// One slot per band type, indexed by the enum value. Registered keeps the shutdown procedure from
// being added twice. Finalized bars new helpers after shutdown.
struct TRichTextHelpers {
  std::array<TkxRichTextHelper*, 3> Helpers{};
  bool Registered = false;
  bool Finalized = false;
};

// A function-local static is built on first use, so it doesn't depend on the initialization order
// of other source files.
TRichTextHelpers& RichTextHelpers() {
  static TRichTextHelpers AHelpers;
  return AHelpers;
}

// Leaves null slots and doesn't set Finalized, so the next request simply builds a new helper.
void FreeRichTextHelpers() {
  for (TkxRichTextHelper*& AHelper : RichTextHelpers().Helpers)
    FreeAndNil(AHelper);
}

// Runs at unit shutdown. Setting Finalized makes later requests return null instead of creating a
// helper that nothing would free.
void DestroyRichTextHelpers() {
  FreeRichTextHelpers();
  RichTextHelpers().Finalized = true;
}

// The screen-tip layouts alive. The helpers' hidden rich edits go with the last of them: a thread's windows
// are dropped without their destruction messages when it ends, before the units shut down, so an edit
// kept until then would never free its state.
Integer ScreenTipViewInfoCount = 0;

// DrawText on the canvas with its font selected; R receives the measured rectangle with DT_CALCRECT.
void CanvasDrawText(TgxCanvas* ACanvas, const String& AText, TRect& R, UINT AFlags) {
  ACanvas->Canvas()->RequiredState({csHandleValid, csFontValid});
  RECT ARect = R;
  DrawTextW(ACanvas->Handle(), AText.c_str(), static_cast<int>(AText.size()), &ARect, AFlags);
  if (AFlags & DT_CALCRECT) R = ARect;
}

// The colour of the painter unless it answers the default marker.
void ApplyPainterTextColor(TFont* AFont, TColor APainterColor) {
  if (APainterColor != clDefault) AFont->SetColor(APainterColor);
}

} // namespace

// Creates the helper on demand and may return null once shutdown has run, so callers test the
// result. The slot is taken by reference, so the new helper is stored for the next caller of the
// same band type.
TkxRichTextHelper* kxScreenTipGetTextHelper(TkxScreenTipBandType ABandType) {
  TRichTextHelpers& AHelpers = RichTextHelpers();
  if (AHelpers.Finalized) return nullptr;
  TkxRichTextHelper*& AHelper = AHelpers.Helpers[ABandType];
  if (!AHelper) {
    AHelper = New<TkxRichTextHelper>();
    // Registered stays true when the helpers are freed between tips, so helpers rebuilt later
    // don't add the shutdown procedure again.
    if (!AHelpers.Registered) {
      AHelpers.Registered = true;
      if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->AddUnit(nullptr, &DestroyRichTextHelpers);
    }
  }
  return AHelper;
}

// ---------------------------------------------------------------------------------------------------
// Painter

void TkxScreenTipPainter::Create(TgxCustomLookAndFeelPainter* APainter) {
  Inherited::Create();
  FPainter = APainter;
}

// Without a skin painter the answer is clDefault, the marker that ApplyPainterTextColor and the
// plain hint's SetTextColor read as "keep or choose another colour".
TColor TkxScreenTipPainter::GetDescriptionTextColor() {
  return FPainter ? FPainter->ScreenTipGetDescriptionTextColor() : clDefault;
}

// The size is part of the footer's vertical indent as well as of the line itself, so a change here
// also changes the footer's height.
Integer TkxScreenTipPainter::GetFooterLineSize() {
  return FPainter ? FPainter->ScreenTipGetFooterLineSize() : 3;
}

TColor TkxScreenTipPainter::GetTitleTextColor() {
  return FPainter ? FPainter->ScreenTipGetTitleTextColor() : clDefault;
}

void TkxScreenTipPainter::DrawBackground(TgxCanvas* ACanvas, const TRect& R) {
  if (FPainter) FPainter->ScreenTipDrawBackground(ACanvas, R);
}

void TkxScreenTipPainter::DrawFooterLine(TgxCanvas* ACanvas, const TRect& R) {
  if (FPainter) FPainter->ScreenTipDrawFooterLine(ACanvas, R);
}

// ---------------------------------------------------------------------------------------------------
// Bands

void TkxScreenTipBandViewInfo::Create(TkxCustomScreenTipBand* ABand, const String& AHintText,
                                      const String& AShortCut) {
  Inherited::Create();
  FBand = ABand;
  FHintText = AHintText;
  FShortCut = AShortCut;
}

// The header prefers the control's hint to its own text and appends the shortcut to either. For
// example, an empty hint, the band text "Save" and the shortcut " (Ctrl+S)" give "Save (Ctrl+S)".
// Other bands ignore both strings.
String TkxScreenTipBandViewInfo::GetText() const {
  if (FBand->BandType() != stbHeader) return FBand->Text();
  return (FHintText.empty() ? FBand->Text() : FHintText) + FShortCut;
}

Integer TkxScreenTipBandViewInfo::GetHorzIndent() const {
  return gxGetValueCurrentDPI(FBand->BandType() == stbDescription ? kDescriptionHorzIndent : kHorzIndent);
}

// The footer's indent includes the separator line. GetHeight applies it above and below: with a
// line size of 3 at 96 DPI it is 6 + 3 = 9, which adds 18 to the content height.
Integer TkxScreenTipBandViewInfo::GetVertIndent(TkxScreenTipPainter* APainter) const {
  Integer AIndent = gxGetValueCurrentDPI(kVertIndent);
  if (FBand->BandType() == stbFooter) AIndent += APainter->GetFooterLineSize();
  return AIndent;
}

// Width of the column reserved for the glyph, which may be wider than the glyph itself. At 96 DPI
// a fixed description column is 108 - 14 = 94, since the constant includes the left indent.
// Without a fixed width the glyph is read directly, so callers check HasGlyph first.
Integer TkxScreenTipBandViewInfo::GetAvailGlyphWidth() const {
  if (!FBand->GlyphFixedWidth()) return FBand->Glyph()->Width();
  if (FBand->BandType() == stbDescription)
    return gxGetValueCurrentDPI(kDescriptionGlyphColumn) - GetHorzIndent();
  return gxGetValueCurrentDPI(kGlyphColumn);
}

// Centring here is vertical. It applies to a header or footer without a fixed glyph column, and
// GetTextFlags then makes the text a single line because DT_VCENTER works only with DT_SINGLELINE.
bool TkxScreenTipBandViewInfo::IsTextCenter() const {
  return FBand->BandType() != stbDescription && !FBand->GlyphFixedWidth();
}

// Measuring and drawing must use the same wrapping flags, or the text would not fit the rectangle
// computed for it. DT_NOPREFIX keeps ampersands visible in each case.
UINT TkxScreenTipBandViewInfo::GetTextFlags(bool ACalcRect) const {
  UINT AFlags;
  if (FBand->BandType() == stbDescription)
    AFlags = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
  else if (IsTextCenter())
    AFlags = DT_SINGLELINE | DT_NOPREFIX | (ACalcRect ? 0 : DT_VCENTER);
  else
    AFlags = DT_NOPREFIX;
  return ACalcRect ? AFlags | DT_CALCRECT : AFlags;
}

// Shrinks a glyph wider than its column in proportion and never enlarges one. In a 94-pixel
// column, a 188 x 100 glyph becomes 94 x 50, while a 48 x 48 glyph keeps its size.
void TkxScreenTipBandViewInfo::CalculateGlyphSize() {
  FGlyphSize = TSize(0, 0);
  if (!HasGlyph()) return;
  const Integer AWidth = FBand->Glyph()->Width(), AHeight = FBand->Glyph()->Height();
  const Integer AColumn = GetAvailGlyphWidth();
  if (AColumn < AWidth)
    FGlyphSize =
        TSize(AColumn, static_cast<Integer>(Round(static_cast<Extended>(AColumn) * AHeight / AWidth)));
  else
    FGlyphSize = TSize(AWidth, AHeight);
}

// Measuring passes a null painter, since colour doesn't affect the text's size. When painting, the
// skin's colour replaces the band font's colour only if the band has kept its default text colour.
void TkxScreenTipBandViewInfo::PrepareFont(TgxCanvas* ACanvas, TkxScreenTipPainter* APainter) {
  if (TFont* AFont = FBand->GetFont()) ACanvas->Font()->Assign(AFont);
  if (APainter && FBand->IsDefaultTextColor())
    ApplyPainterTextColor(ACanvas->Font(), FBand->BandType() == stbDescription
                                               ? APainter->GetDescriptionTextColor()
                                               : APainter->GetTitleTextColor());
}

// Finds the text size for a given band width. For a description 200 wide with a fixed glyph column
// at 96 DPI, the text gets 200 - 28 - (94 + 14) = 64 pixels.
void TkxScreenTipBandViewInfo::CalculateTextSize(TgxCanvas* ACanvas, Integer AWidth) {
  FTextSize = TSize(0, 0);
  if (!HasText()) return;
  Integer ATextWidth = AWidth - 2 * GetHorzIndent();
  if (HasGlyph()) ATextWidth -= GetAvailGlyphWidth() + GetHorzIndent();
  PrepareFont(ACanvas, nullptr);
  // The width is held at zero or more, because a narrow tip with a wide glyph could otherwise give
  // an inverted rectangle.
  TRect R(0, 0, std::max(ATextWidth, 0), 0);
  if (FBand->PlainText())
    CanvasDrawText(ACanvas, GetText(), R, GetTextFlags(true));
  else if (TkxRichTextHelper* AHelper = kxScreenTipGetTextHelper(FBand->BandType())) {
    // The helper is shared by the bands of this type in all live tips, so the text is loaded again
    // before each measurement and each drawing.
    AHelper->Init(ACanvas, GetText());
    AHelper->CalculateTextHeight(ACanvas, R);
  }
  FTextSize = TSize(R.Width(), R.Height());
}

// Besides returning the height, this refreshes FGlyphSize and FTextSize, which Calculate reads
// afterwards. The taller of glyph and text sets the height, and a band with neither takes no room.
Integer TkxScreenTipBandViewInfo::GetHeight(TgxCanvas* ACanvas, TkxScreenTipPainter* APainter,
                                            Integer AWidth) {
  CalculateGlyphSize();
  CalculateTextSize(ACanvas, AWidth);
  if (!HasGlyph() && !HasText()) return 0;
  return std::max(FGlyphSize.cy, FTextSize.cy) + 2 * GetVertIndent(APainter);
}

// Width that lets the text stay on one line, the reverse of the subtraction in CalculateTextSize.
// With a 16-pixel glyph column, indents of 6 and text 50 wide, it is 16 + 6 + 50 + 12 = 84, and
// from 84 CalculateTextSize gets back 50.
Integer TkxScreenTipBandViewInfo::GetMinWidth(TgxCanvas* ACanvas, TkxScreenTipPainter*) {
  Integer AWidth = 0;
  if (HasGlyph()) AWidth += GetAvailGlyphWidth() + GetHorzIndent();
  if (HasText()) {
    PrepareFont(ACanvas, nullptr);
    TRect R(0, 0, 0, 0);
    CanvasDrawText(ACanvas, GetText(), R, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    AWidth += R.Width() + 2 * GetHorzIndent();
  }
  return AWidth;
}

// Places text and glyph in tip coordinates, starting at ATop. GetHeight has to come first because
// it fills the sizes used below.
void TkxScreenTipBandViewInfo::Calculate(TgxCanvas* ACanvas, TkxScreenTipPainter* APainter, Integer AWidth,
                                         Integer ATop) {
  const Integer AHeight = GetHeight(ACanvas, APainter, AWidth);
  const Integer AHorzIndent = GetHorzIndent(), AVertIndent = GetVertIndent(APainter);
  const Integer AColumn = HasGlyph() ? GetAvailGlyphWidth() : 0;
  FTextBounds = TRect(0, 0, 0, 0);
  if (HasText()) {
    // Centred text gets the full height of the band and DT_VCENTER finds the middle when drawing.
    // Other text starts below the indent and gets exactly its measured height.
    if (IsTextCenter()) {
      FTextBounds.Top = ATop;
      FTextBounds.Bottom = ATop + AHeight;
    } else {
      FTextBounds.Top = ATop + AVertIndent;
      FTextBounds.Bottom = FTextBounds.Top + FTextSize.cy;
    }
    FTextBounds.Left = AHorzIndent;
    // stbtaRight puts the text to the right of the glyph. With a 94-pixel column and indents of
    // 14, the text starts at 14 + 94 + 14 = 122 and runs to the right indent. Otherwise the text
    // starts at the left indent and keeps its measured width.
    if (FBand->TextAlign() == stbtaRight) {
      if (HasGlyph()) FTextBounds.Left += AColumn + AHorzIndent;
      FTextBounds.Right = AWidth - AHorzIndent;
    } else
      FTextBounds.Right = FTextBounds.Left + FTextSize.cx;
  }
  FGlyphBounds = TRect(0, 0, 0, 0);
  if (HasGlyph()) {
    // A description's glyph lines up with the top of its text, which may run over many lines. In
    // the other bands the glyph is centred in the height.
    FGlyphBounds.Top =
        FBand->BandType() == stbDescription ? ATop + AVertIndent : ATop + (AHeight - FGlyphSize.cy) / 2;
    FGlyphBounds.Bottom = FGlyphBounds.Top + FGlyphSize.cy;
    if (FBand->TextAlign() == stbtaRight) {
      // The glyph is centred in its column: 48 pixels wide in a column of 94 with an indent of 14,
      // it spans 14 + 23 = 37 to 85. The other branch mirrors this from the right edge.
      FGlyphBounds.Left = AHorzIndent + (AColumn - FGlyphSize.cx) / 2;
      FGlyphBounds.Right = FGlyphBounds.Left + FGlyphSize.cx;
    } else {
      FGlyphBounds.Right = AWidth - (AColumn - FGlyphSize.cx) / 2 - AHorzIndent;
      FGlyphBounds.Left = FGlyphBounds.Right - FGlyphSize.cx;
    }
  }
  FBounds = TRect(0, ATop, AWidth, ATop + AHeight);
}

// Needs a preceding Calculate for the bounds. The painter may be null for the font colours but not
// for a footer, which asks it for the line.
void TkxScreenTipBandViewInfo::Paint(TgxCanvas* ACanvas, TkxScreenTipPainter* APainter) {
  if (HasText()) {
    PrepareFont(ACanvas, APainter);
    if (FBand->PlainText()) {
      const int APrevBkMode = SetBkMode(ACanvas->Handle(), TRANSPARENT);
      // The font is selected before the colour is set directly on the device context. ColorToRGB
      // turns system colour constants into real RGB values, which GDI needs.
      ACanvas->Canvas()->RequiredState({csHandleValid, csFontValid});
      ::SetTextColor(ACanvas->Handle(), static_cast<COLORREF>(ColorToRGB(ACanvas->Font()->Color())));
      TRect R = FTextBounds;
      CanvasDrawText(ACanvas, GetText(), R, GetTextFlags(false));
      SetBkMode(ACanvas->Handle(), APrevBkMode);
    } else if (TkxRichTextHelper* AHelper = kxScreenTipGetTextHelper(FBand->BandType())) {
      AHelper->Init(ACanvas, GetText());
      AHelper->DrawText(ACanvas, FTextBounds);
    }
  }
  if (HasGlyph()) ACanvas->StretchDraw(FGlyphBounds, FBand->Glyph());
  if (FBand->BandType() == stbFooter) {
    const Integer AIndent = gxGetValueCurrentDPI(kFooterLineIndent);
    APainter->DrawFooterLine(ACanvas, TRect(FBounds.Left + AIndent, FBounds.Top, FBounds.Right - AIndent,
                                            FBounds.Top + APainter->GetFooterLineSize()));
  }
}

// ---------------------------------------------------------------------------------------------------
// The whole tip

void TkxScreenTipViewInfoHelper::Create(TkxScreenTipPainter* APainter, TkxScreenTip* AScreenTip,
                                        const String& AHintText, const String& AShortCut) {
  Inherited::Create();
  FPainter = APainter;
  FScreenTip = AScreenTip;
  // The hint is kept only when it is to serve as the header. Otherwise FHintText stays empty and
  // the header band falls back to its own text.
  if (AScreenTip->UseHintAsHeader()) FHintText = AHintText;
  FShortCut = AShortCut;
}

void TkxScreenTipViewInfoHelper::Destroy() {
  ClearBandViewInfos();
  Inherited::Destroy();
}

// The helper owns its band layouts, so they are freed before the list is emptied.
void TkxScreenTipViewInfoHelper::ClearBandViewInfos() {
  for (TkxScreenTipBandViewInfo* AViewInfo : FBandViewInfos)
    AViewInfo->Free();
  FBandViewInfos.clear();
}

TkxScreenTipBandViewInfo* TkxScreenTipViewInfoHelper::CreateBandViewInfo(TkxCustomScreenTipBand* ABand) {
  if (ABand->BandType() != stbHeader) return New<TkxScreenTipBandViewInfo>(ABand, String(), String());
  return New<TkxScreenTipBandViewInfo>(ABand, FHintText, FShortCut);
}

TkxScreenTipBandViewInfo* TkxScreenTipViewInfoHelper::FindBandViewInfo(TkxScreenTipBandType ABandType) const {
  for (TkxScreenTipBandViewInfo* AViewInfo : FBandViewInfos)
    if (AViewInfo->Band()->BandType() == ABandType) return AViewInfo;
  return nullptr;
}

// Can be run again, as it drops the old bands first. It selects the visible bands, settles one
// common width, then stacks the bands from top to bottom.
void TkxScreenTipViewInfoHelper::Calculate(TgxCanvas* ACanvas) {
  ClearBandViewInfos();
  for (TkxScreenTipBandType AType : {stbHeader, stbDescription, stbFooter}) {
    TkxCustomScreenTipBand* ABand = FScreenTip->GetBandForCalculation(AType);
    // A header that the control's hint stands for shows that hint, so an empty hint hides it.
    const bool AHintAsHeader = AType == stbHeader && FScreenTip->UseHintAsHeader();
    if (ABand->IsVisible(FHintText) && (!AHintAsHeader || ABand->HasGlyph() || !FHintText.empty()))
      FBandViewInfos.push_back(CreateBandViewInfo(ABand));
  }
  // The tip's own width is the minimum, and a long header or footer widens it: a width of 200 and
  // a header needing 240 give 240. The description has no say because it wraps to whatever width
  // results.
  Integer AWidth = FScreenTip->GetWidth();
  for (TkxScreenTipBandViewInfo* AViewInfo : FBandViewInfos)
    if (AViewInfo->Band()->BandType() != stbDescription)
      AWidth = std::max(AWidth, AViewInfo->GetMinWidth(ACanvas, FPainter));
  Integer ATop = 0;
  // Each band starts where the previous one ended, so the width must be final before this loop, as
  // it decides how the description wraps and thus its height.
  for (TkxScreenTipBandViewInfo* AViewInfo : FBandViewInfos) {
    AViewInfo->Calculate(ACanvas, FPainter, AWidth, ATop);
    ATop = AViewInfo->Bounds().Bottom;
  }
  FBoundsRect = TRect(0, 0, AWidth, ATop);
}

void TkxScreenTipViewInfoHelper::Paint(TgxCanvas* ACanvas) {
  const TRect R = FBoundsRect;
  // Saving and restoring the clip region encloses all drawing, so the rounded clip doesn't stay on
  // the canvas. roIntersect keeps any clipping already in force.
  ACanvas->SaveClipRegion();
  ACanvas->SetClipRegion(New<TgxRegion>(CreateRoundRectRgn(R.Left, R.Top, R.Right, R.Bottom, 2, 2)),
                         roIntersect);
  FPainter->DrawBackground(ACanvas, R);
  for (TkxScreenTipBandViewInfo* AViewInfo : FBandViewInfos)
    AViewInfo->Paint(ACanvas, FPainter);
  ACanvas->RestoreClipRegion();
}

// The fields CreateHelper reads are filled before the inherited constructor runs, so a helper
// created during that call gets valid values.
void TkxScreenTipViewInfo::Create(TgxCustomLookAndFeelPainter* APainter, TkxScreenTip* AScreenTip,
                                  const String& AHint, const String& AShortCut) {
  ++ScreenTipViewInfoCount;
  FPainter = New<TkxScreenTipPainter>(APainter);
  FScreenTip = AScreenTip;
  FHint = AHint;
  FShortCut = AShortCut;
  Inherited::Create();
}

// The layout helper holds a plain pointer to FPainter, so the inherited part is taken down before
// the painter is freed. The count then falls, and the last layout releases the rich-text helpers.
void TkxScreenTipViewInfo::Destroy() {
  Inherited::Destroy();
  FreeAndNil(FPainter);
  if (--ScreenTipViewInfoCount == 0) FreeRichTextHelpers();
}

TkxCustomHintViewInfoHelper* TkxScreenTipViewInfo::CreateHelper() {
  return New<TkxScreenTipViewInfoHelper>(FPainter, FScreenTip, FHint, FShortCut);
}

TkxScreenTipViewInfoHelper* TkxScreenTipViewInfo::ScreenTipHelper() const {
  return static_cast<TkxScreenTipViewInfoHelper*>(FHelper);
}

// ---------------------------------------------------------------------------------------------------
// The plain hint in the screen-tip look

void TkxScreenTipLikeHintViewInfoHelper::Create(TkxScreenTipPainter* APainter, const String& AHint,
                                                const String& AShortCut, const TPoint& APos) {
  FPainter = APainter;
  Inherited::Create(AHint, AShortCut, APos);
}

void TkxScreenTipLikeHintViewInfoHelper::CorrectMinSize(TSize& ASize) {
  Inherited::CorrectMinSize(ASize);
  ASize.cx += gxGetValueCurrentDPI(kLikeHintExtraSize);
  ASize.cy += gxGetValueCurrentDPI(kLikeHintExtraSize);
}

// Insets the text by 5 pixels at the sides and 6 at top and bottom at 96 DPI: bounds of 120 x 30
// leave a text area from (5, 6) to (115, 24).
TRect TkxScreenTipLikeHintViewInfoHelper::GetTextRect() {
  return gxRectInflate(FBoundsRect, -gxGetValueCurrentDPI(kLikeHintHorzIndent),
                       -gxGetValueCurrentDPI(kLikeHintVertIndent));
}

// Falls back from the skin's title colour to the screen's hint font, and to clInfoText when there
// is no Screen object.
void TkxScreenTipLikeHintViewInfoHelper::SetTextColor(TgxCanvas* ACanvas) {
  const TColor AColor = FPainter->GetTitleTextColor();
  ACanvas->Font()->SetColor(AColor != clDefault ? AColor
                                                : (Screen ? Screen->HintFont()->Color() : clInfoText));
}

void TkxScreenTipLikeHintViewInfoHelper::Paint(TgxCanvas* ACanvas) {
  FPainter->DrawBackground(ACanvas, FBoundsRect);
  // The colour is set after the font is prepared, so that preparing the font can't overwrite it.
  PrepareCanvasFont(ACanvas);
  SetTextColor(ACanvas);
  SetBkMode(ACanvas->Handle(), TRANSPARENT);
  DrawText(ACanvas, GetTextRect());
}

// As with the banded layout, the painter, texts and cursor position are in place before the
// inherited constructor, because CreateHelper passes them on.
void TkxScreenTipLikeHintViewInfo::Create(TgxCustomLookAndFeelPainter* APainter, const String& AHint,
                                          const String& AShortCut, const TPoint& ACursorPos) {
  FPainter = New<TkxScreenTipPainter>(APainter);
  FHint = AHint;
  FShortCut = AShortCut;
  FCursorPos = ACursorPos;
  Inherited::Create();
}

void TkxScreenTipLikeHintViewInfo::Destroy() {
  Inherited::Destroy();
  FreeAndNil(FPainter);
}

TkxCustomHintViewInfoHelper* TkxScreenTipLikeHintViewInfo::CreateHelper() {
  return New<TkxScreenTipLikeHintViewInfoHelper>(FPainter, FHint, FShortCut, FCursorPos);
}

// ---------------------------------------------------------------------------------------------------
// Window

// clang-format off
KX_BEGIN_MESSAGE_MAP(TkxScreenTipWindow)
KX_MESSAGE(WM_SHOWWINDOW, WMShowWindow)
KX_END_MESSAGE_MAP(TkxScreenTipWindow)
// clang-format on

void TkxScreenTipWindow::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetColor(clInfoBk);
  SetAnimationStyle(gxhaNone);
  SetBorderStyle(gxhbsSingle);
  FBorderWidth = 1;
}

void TkxScreenTipWindow::Destroy() {
  FreeAndNil(FViewInfo);
  Inherited::Destroy();
}

// Chooses and builds the layout for the next display, replacing the previous one. A banded tip
// needs a screen tip whose repository shows descriptions; other styled hints become plain text.
// AMaxWidth matters only to the standard hint.
TRect TkxScreenTipWindow::CalcHintRect(Integer AMaxWidth, const String& AHint, void* AData) {
  FreeAndNil(FViewInfo);
  TgxCustomHintStyle* AStyle = gxGetHintStyle();
  if (!AStyle) {
    SetStandardHint(true);
    if (Screen) Canvas()->Font()->Assign(Screen->HintFont());
    return AHint.empty() ? TRect(0, 0, 0, 0) : THintWindow::CalcHintRect(AMaxWidth, AHint, AData);
  }
  SetStandardHint(false);
  // A tip set on the window takes precedence. Only without one is the style asked for the hinted
  // control's tip and shortcut, so the shortcut is empty for a tip set directly.
  TkxScreenTip* AScreenTip = FScreenTip;
  String AShortCut;
  if (!AScreenTip)
    if (auto* AScreenTipStyle = dynamic_cast<TkxScreenTipStyle*>(AStyle))
      AScreenTipStyle->GetScreenTipInfo(gxGetHintedControl(), AScreenTip, AShortCut);
  TkxScreenTipRepository* ARepository = AScreenTip ? AScreenTip->Repository() : nullptr;
  if (AScreenTip && ARepository && ARepository->ShowDescription()) {
    // When the hint itself is the header it is shown as it stands, without a shortcut added by the
    // header band.
    if (AScreenTip->UseHintAsHeader()) AShortCut.clear();
    FViewInfo = New<TkxScreenTipViewInfo>(GetPainter(), AScreenTip, AHint, AShortCut);
  } else {
    // With descriptions off, the header's own text and the shortcut replace the hint, unless the
    // tip uses the hint as header or its header text is empty. The shortcut is already joined to
    // the text here, so an empty one is passed to the layout.
    String AText = AHint;
    if (AScreenTip && !AScreenTip->UseHintAsHeader() && !AScreenTip->Header()->Text().empty())
      AText = AScreenTip->Header()->Text() + AShortCut;
    POINT ACursorPos{};
    GetCursorPos(&ACursorPos);
    FViewInfo =
        New<TkxScreenTipLikeHintViewInfo>(GetPainter(), AText, String(), TPoint(ACursorPos.x, ACursorPos.y));
  }
  FViewInfo->Calculate(gxCanvas());
  return FViewInfo->BoundsRect();
}

// A maximum width of 0 means the screen's width. CalcHintRect answers a rectangle at the origin
// for its layouts, and the offset moves it to X, Y before activation.
void TkxScreenTipWindow::ShowHint(Integer X, Integer Y, const String&, const String& AHint,
                                  Integer AMaxWidth) {
  if (AMaxWidth == 0) AMaxWidth = Screen ? Screen->Width() : GetSystemMetrics(SM_CXSCREEN);
  const TRect R = gxRectOffset(CalcHintRect(AMaxWidth, AHint, nullptr), X, Y);
  ActivateHint(R, AHint);
}

// The calculated rectangle covers only the content, so the border is added on each side: with a
// border of 1, (10, 10, 110, 50) becomes (9, 9, 111, 51).
void TkxScreenTipWindow::AdjustActivateRect(TRect& R) {
  R = gxRectInflate(R, FBorderWidth, FBorderWidth);
  Inherited::AdjustActivateRect(R);
}

// The client area with rounded corners: the tip's own frame is the border. (Our round-rectangle regions
// take the same pixels as rectangle regions, so the client's size is the region's.)
void TkxScreenTipWindow::EnableRegion() {
  HRGN ARegion = CreateRoundRectRgn(0, 0, ClientWidth(), ClientHeight(), 2, 2);
  // Window regions are measured from the window's corner, not the client area's, hence the shift
  // by the border width. After a successful SetWindowRgn the system owns the region, so it must
  // not be deleted here.
  OffsetRgn(ARegion, FBorderWidth, FBorderWidth);
  SetWindowRgn(Handle(), ARegion, TRUE);
}

void TkxScreenTipWindow::Paint() {
  // Without a layout there is nothing to paint in the screen-tip look, so the rounded region is
  // removed and the standard hint window does the drawing.
  if (StandardHint() || !FViewInfo) {
    DisableRegion();
    THintWindow::Paint();
    return;
  }
  FViewInfo->Paint(gxCanvas());
}

void TkxScreenTipWindow::WMShowWindow(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  // WParam is 0 when the window is being hidden. Freeing the layout then may also release the
  // shared rich-text helpers, and the next CalcHintRect builds a new layout.
  if (Message.WParam == 0) {
    FreeAndNil(FViewInfo);
    gxRemoveHintedControl();
  }
}
