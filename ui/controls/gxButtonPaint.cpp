// The button's view info, layout calculators, painter, glyph and glyph cache.
#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "ui/controls/gxButton.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// The text's size in the font, wrapped at AWidth when the flags say so.
TSize MeasureText(TFont* AFont, const String& AText, Integer AWidth, UINT AFlags) {
  // Measuring happens on the canvas from gxScreenCanvas, so layout can run without a paint canvas
  // at hand.
  TgxScreenCanvas* ACanvas = gxScreenCanvas();
  ACanvas->Font()->Assign(AFont);
  // DrawTextW gets the raw device context, so the handle and the font must be valid in it first.
  // Without this the text could be measured in whatever font was selected before.
  ACanvas->Canvas()->RequiredState({csHandleValid, csFontValid});
  // Callers subtract glyph, spacing and offsets from the width, which can fall to zero or below on
  // a narrow button; the floor of 1 keeps the rectangle valid. DT_CALCRECT then draws nothing and
  // resizes R to fit the text.
  RECT R{0, 0, std::max(AWidth, 1), 0};
  DrawTextW(ACanvas->Handle(), AText.c_str(), static_cast<int>(AText.size()), &R, AFlags | DT_CALCRECT);
  return TSize(R.right - R.left, R.bottom - R.top);
}

// One cache shared by the glyph objects, with the number of those objects alive. Neither is
// locked, so glyph objects have to be created and destroyed on one thread.
TgxGlyphCache* FGlyphCache = nullptr;
Integer FGlyphObjectCount = 0;

} // namespace

// Null while no TgxButtonGlyph exists.
TgxGlyphCache* GlyphCache() {
  return FGlyphCache;
}

// ---------------------------------------------------------------------------------------------------
// TgxGlyphList, TgxGlyphCache

Integer TgxGlyphList::AddGlyph(TBitmap* AImage, TBitmap* AMask) {
  // FUsed runs parallel to the images and marks the slots in use. The first free slot is refilled
  // before the list grows: with {true, false, true} the new image replaces slot 1.
  const auto AFree = std::find(FUsed.begin(), FUsed.end(), false);
  Integer AIndex;
  if (AFree == FUsed.end()) {
    AIndex = Add(AImage, AMask);
    // On failure FUsed and FCount are still untouched, so the caller gets -1 and the bookkeeping
    // stays in step.
    if (AIndex < 0) return -1;
    FUsed.resize(static_cast<std::size_t>(AIndex) + 1, false);
  } else {
    AIndex = static_cast<Integer>(AFree - FUsed.begin());
    Replace(AIndex, AImage, AMask);
  }
  FUsed[static_cast<std::size_t>(AIndex)] = true;
  ++FCount;
  return AIndex;
}

// Frees a slot by unmarking it; the image stays until AddGlyph replaces it. Removing it would
// shift later images and break the indexes other buttons hold. An index out of range or already
// free is ignored, so FCount is not lowered twice.
void TgxGlyphList::DeleteGlyph(Integer AIndex) {
  if (AIndex < 0 || AIndex >= static_cast<Integer>(FUsed.size()) || !FUsed[static_cast<std::size_t>(AIndex)])
    return;
  FUsed[static_cast<std::size_t>(AIndex)] = false;
  --FCount;
}

void TgxGlyphCache::Destroy() {
  // The lists are created without an owner in GetList, so the cache has to free them itself.
  for (TgxGlyphList* AList : FGlyphLists)
    AList->Free();
  FGlyphLists.clear();
  Inherited::Destroy();
}

// Keeps one list per image size and shares it among buttons whose glyphs have that size. The
// search runs from the newest list back, and a missing size gets a new list.
TgxGlyphList* TgxGlyphCache::GetList(Integer AWidth, Integer AHeight) {
  for (auto It = FGlyphLists.rbegin(); It != FGlyphLists.rend(); ++It)
    if ((*It)->Width() == AWidth && (*It)->Height() == AHeight) return *It;
  auto* AList = New<TgxGlyphList>(nullptr);
  AList->SetSize(AWidth, AHeight);
  FGlyphLists.push_back(AList);
  return AList;
}

// Frees a list once none of its slots is in use. Null, a list still in use and a list the cache
// does not hold are left alone, so the caller may offer its list without checking first.
void TgxGlyphCache::ReturnList(TgxGlyphList* AList) {
  if (!AList || AList->UsedCount() > 0) return;
  const auto It = std::find(FGlyphLists.begin(), FGlyphLists.end(), AList);
  if (It == FGlyphLists.end()) return;
  FGlyphLists.erase(It);
  AList->Free();
}

// ---------------------------------------------------------------------------------------------------
// TgxButtonGlyph

void TgxButtonGlyph::Create(TgxCustomButton* AButton) {
  Inherited::Create();
  FButton = AButton;
  FGlyph = New<TBitmap>();
  // Edits to the bitmap itself and changes in the image list both end in GlyphChanged, so rendered
  // copies don't go stale.
  FGlyph->SetOnChange([this](TObject* Sender) { GlyphChanged(Sender); });
  FImageChangeLink = New<TChangeLink>();
  FImageChangeLink->SetOnChange([this](TObject* Sender) { GlyphChanged(Sender); });
  // The cache lives from the first glyph object to the last one.
  if (FGlyphObjectCount++ == 0) FGlyphCache = New<TgxGlyphCache>();
}

void TgxButtonGlyph::Destroy() {
  // Must come before the count drops below: it gives slots back through the cache, which the last
  // glyph object frees.
  Invalidate();
  // The image list may outlive this object, so the link is taken off it before being freed;
  // otherwise the list would notify freed memory.
  if (FImages) FImages->UnRegisterChanges(FImageChangeLink);
  FreeAndNil(FImageChangeLink);
  FreeAndNil(FGlyph);
  if (--FGlyphObjectCount == 0) FreeAndNil(FGlyphCache);
  Inherited::Destroy();
}

// Rendered copies are dropped before OnChange runs, so a handler that repaints at once gets the
// new image.
void TgxButtonGlyph::GlyphChanged(TObject*) {
  Invalidate();
  if (OnChange) OnChange(this);
}

// Gives back the slots rendered so far and offers the list to the cache, which frees it if no
// other glyph uses it. Without a list nothing has been rendered, because CreateButtonGlyph sets
// FGlyphList before it stores an index.
void TgxButtonGlyph::Invalidate() {
  if (!FGlyphList) return;
  for (Integer& AIndex : FIndexs) {
    if (AIndex >= 0) FGlyphList->DeleteGlyph(AIndex);
    // -1 means that the state has not been rendered yet.
    AIndex = -1;
  }
  if (FGlyphCache) FGlyphCache->ReturnList(FGlyphList);
  FGlyphList = nullptr;
}

void TgxButtonGlyph::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  Integer ANumGlyphs = 1;
  // The number of images is taken from the shape, assuming a row of square ones: 64x16 gives 4.
  // 80x16 would give 5, which is over the limit, so it counts as a single image, as does a width
  // that is no multiple of the height.
  if (Value && Value->Height() > 0 && Value->Width() % Value->Height() == 0 &&
      Value->Width() / Value->Height() < 5)
    ANumGlyphs = Value->Width() / Value->Height();
  SetNumGlyphs(ANumGlyphs);
  // SetNumGlyphs stays silent when the count is unchanged, so the new bitmap is reported here in
  // either case.
  GlyphChanged(this);
}

void TgxButtonGlyph::SetNumGlyphs(Integer Value) {
  // The lower bound also protects GetImageSize, which divides by this count.
  Value = std::clamp(Value, 1, 4);
  if (FNumGlyphs == Value) return;
  FNumGlyphs = Value;
  GlyphChanged(this);
}

void TgxButtonGlyph::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  // The one change link moves from the old list to the new, so a list no longer in use can't
  // trigger repaints.
  if (FImages) FImages->UnRegisterChanges(FImageChangeLink);
  FImages = Value;
  if (FImages) FImages->RegisterChanges(FImageChangeLink);
  GlyphChanged(this);
}

void TgxButtonGlyph::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  // A bitmap takes precedence over the image list, so the index affects the picture only while the
  // bitmap is empty.
  if (FGlyph->Empty() && FImages) GlyphChanged(this);
}

// An index outside the list counts as no image, which lets the other methods use FImages and
// FImageIndex without checking again.
bool TgxButtonGlyph::IsImageAssigned() const {
  return !FGlyph->Empty() || (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count());
}

TSize TgxButtonGlyph::GetImageSize() const {
  // The bitmap holds its images side by side, so a 64x16 bitmap with 4 images yields 16x16.
  if (!FGlyph->Empty()) return TSize(FGlyph->Width() / FNumGlyphs, FGlyph->Height());
  if (IsImageAssigned()) return TSize(FImages->Width(), FImages->Height());
  return TSize();
}

TButtonState TgxButtonGlyph::GetStandardButtonState(TgxButtonState AState) const {
  switch (AState) {
  case gxbsPressed:
    // The pressed image is the third in the row; with fewer images the normal one is used.
    return FNumGlyphs < 3 ? bsUp : bsDown;
  case gxbsDisabled:
    return bsDisabled;
  default:
    return bsUp;
  }
}

// Renders the image for a state on first use and returns its slot in the shared list; later calls
// return the stored index. The result is -1 when there is no image or the list refuses it, and the
// next call then tries again.
Integer TgxButtonGlyph::CreateButtonGlyph(TButtonState AState) {
  // A reference into FIndexs, so the assignment near the end is what remembers the slot.
  Integer& AIndex = FIndexs[AState];
  if (AIndex != -1 || !IsImageAssigned() || !FGlyphCache) return AIndex;
  const TSize ASize = GetImageSize();
  const TRect R(0, 0, ASize.cx, ASize.cy);
  TOwned<TBitmap> AImage = MakeOwned<TBitmap>();
  TOwned<TBitmap> AMask = MakeOwned<TBitmap>();
  AImage->SetPixelFormat(pf32bit);
  AImage->SetSize(ASize.cx, ASize.cy);
  AMask->SetSize(ASize.cx, ASize.cy);
  // A disabled image is drawn in the disabled manner over a key colour that the mask then leaves out.
  const bool ADrawDisabled = AState == bsDisabled && (FGlyph->Empty() || FNumGlyphs == 1);
  // A bitmap with two or more images brings its own disabled picture and takes the next branch
  // instead.
  if (ADrawDisabled) {
    constexpr TColor kKey = TColor(0xFF00FF);
    AImage->Canvas()->Brush()->SetColor(kKey);
    AImage->Canvas()->FillRect(R);
    TOwned<TgxCanvas> ACanvas = MakeOwned<TgxCanvas>(AImage->Canvas());
    gxDrawImage(ACanvas.get(), R, FGlyph->Empty() ? nullptr : FGlyph, FImages, FImageIndex, ifmNormal,
                idmDisabled);
    AImage->SetTransparentColor(kKey);
    gxMakeMaskBitmap(AImage.get(), AMask.get());
  } else if (!FGlyph->Empty()) {
    // The state's ordinal picks the column, and a state beyond the row falls back to the first.
    // With two 16-pixel images, bsDisabled is 1 and copies from x = 16.
    const Integer AColumn = AState < FNumGlyphs ? AState : 0;
    AImage->Canvas()->CopyRect(R, FGlyph->Canvas(), gxRectOffset(R, AColumn * ASize.cx, 0));
    AImage->SetTransparentColor(FGlyph->TransparentColor());
    gxMakeMaskBitmap(AImage.get(), AMask.get());
    // Reading from the canvas needed a GDI handle; this releases it, as the bitmap isn't needed
    // again until another state is rendered.
    FGlyph->Dormant();
  } else
    TgxImageList::GetImageInfo(FImages, FImageIndex, AImage.get(), AMask.get());
  // The states of one glyph share a size and so land in the same list, which is why a single
  // FGlyphList is enough for Invalidate to free their slots.
  FGlyphList = FGlyphCache->GetList(ASize.cx, ASize.cy);
  AIndex = FGlyphList->AddGlyph(AImage.get(), AMask.get());
  return AIndex;
}

void TgxButtonGlyph::DrawButtonGlyph(TgxCanvas* ACanvas, const TPoint& P, TgxButtonState AState) {
  const Integer AIndex = CreateButtonGlyph(GetStandardButtonState(AState));
  // Nothing is drawn when no image is assigned, so callers needn't treat that as an error.
  if (AIndex < 0 || !FGlyphList) return;
  const TSize ASize = GetImageSize();
  FGlyphList->Draw(ACanvas->Canvas(), TRect(P.X, P.Y, P.X + ASize.cx, P.Y + ASize.cy), AIndex, false, false,
                   true);
}

// ---------------------------------------------------------------------------------------------------
// TgxButtonPainter

TgxCustomLookAndFeelPainter* TgxButtonPainter::LookAndFeelPainter() const {
  return FButton->GetButtonPainter();
}

TgxLookAndFeelStyle TgxButtonPainter::LookAndFeelStyle() const {
  TgxLookAndFeel* ALookAndFeel = FButton->LookAndFeel();
  // A skin wins over native style, and native style counts only while the system offers themes for
  // buttons. Otherwise the look and feel's kind decides.
  if (ALookAndFeel->SkinPainter()) return lfsSkin;
  if (ALookAndFeel->NativeStyle() && AreVisualStylesAvailable(totButton)) return lfsNative;
  return gxLookAndFeelStyleMap[ALookAndFeel->Kind()];
}

void TgxButtonPainter::DrawButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, TColor AColor,
                                  TgxButtonPart APart) {
  // The kind is tested first, so a command link goes its own way even when NeedDrawParts is true.
  if (FButton->Kind() == gxbkCommandLink)
    DrawCommandLinkButton(ACanvas, R, AState, AColor);
  else if (FButton->NeedDrawParts())
    DrawSpeedButton(ACanvas, R, AState, AColor, APart);
  else
    LookAndFeelPainter()->DrawButton(ACanvas, R, u"", AState, true, AColor, ACanvas->Font()->Color(),
                                     FButton->WordWrap(), false, APart);
}

void TgxButtonPainter::DrawSpeedButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                       TColor AColor, TgxButtonPart APart) {
  const TgxLookAndFeelStyle AStyle = LookAndFeelStyle();
  const bool AHot = FButton->InternalState().Contains(bisHot);
  TgxSpeedButtonOptions* AOptions = FButton->SpeedButtonOptions();
  TRect AContent = R;
  // Skin, native and Office 11 styles get no separate border here. In the other styles a flat
  // button drops its border while disabled or at rest, but keeps it at design time. When a border
  // is drawn, the face shrinks by its width so that it doesn't paint over it.
  if (AStyle != lfsSkin && AStyle != lfsNative && AStyle != lfsOffice11 &&
      (!AOptions->Flat() || FButton->ComponentState().Contains(csDesigning) ||
       !(AState == gxbsDisabled || (!AHot && AState == gxbsNormal)))) {
    LookAndFeelPainter()->DrawButtonBorder(ACanvas, R, AState);
    AContent = gxRectInflate(R, -LookAndFeelPainter()->ButtonBorderSize(AState));
  }
  ACanvas->SaveClipRegion();
  // Restores the clip region on every way out, including an exception from a painter.
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  ACanvas->IntersectClipRect(AContent);
  // A transparent button still gets a painted face while it is default, hot or pressed without the
  // mouse-over flag, or when that flag is set and the painter supports hot tracking. In other
  // cases the parent's background shows through.
  const bool AOpaque = !AOptions->Transparent() ||
                       ((AState == gxbsDefault || AState == gxbsHot || AState == gxbsPressed) && !AHot) ||
                       (AHot && LookAndFeelPainter()->IsButtonHotTrack());
  if (AOpaque)
    LookAndFeelPainter()->DrawButton(ACanvas, AContent, u"", AState, false, AColor, ACanvas->Font()->Color(),
                                     FButton->WordWrap(), true, APart);
  else
    gxDrawTransparentControlBackground(FButton, ACanvas, FButton->ViewInfo()->FBounds);
}

void TgxButtonPainter::DrawCommandLinkButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                             TColor AColor) {
  LookAndFeelPainter()->DrawCommandLinkBackground(ACanvas, R, AState, AColor);
  // The painter's own glyph stands in when no image is assigned; GlyphSize reserves its room under
  // the same condition. An assigned image is drawn later by DrawContent.
  if (!FButton->ButtonGlyph()->IsImageAssigned())
    LookAndFeelPainter()->DrawCommandLinkGlyph(ACanvas, FButton->ViewInfo()->FGlyphPos, AState);
}

void TgxButtonPainter::DrawDropDownArrow(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  LookAndFeelPainter()->DrawScrollBarArrow(ACanvas, R, AState, adDown);
}

void TgxButtonPainter::DrawFocusRect(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->DrawFocusRect(R);
}

void TgxButtonPainter::DrawParentBackground(TgxCanvas* ACanvas, const TRect& R) {
  // Native and skinned buttons can let the parent show through, so it is painted before them, for
  // native ones only if the theme reports transparency. The other styles paint nothing at this
  // step.
  switch (LookAndFeelStyle()) {
  case lfsNative: {
    TkxTheme ATheme = OpenTheme(totButton);
    if (ATheme && IsThemeBackgroundPartiallyTransparent(ATheme, 1, 1))
      gxDrawThemeParentBackground(FButton, ACanvas, R);
    break;
  }
  case lfsSkin:
    gxDrawTransparentControlBackground(FButton, ACanvas, R);
    break;
  default:
    break;
  }
}

Integer TgxButtonPainter::GetDropDownArrowSize() {
  return LookAndFeelPainter()->GetDropDownButtonRightPartSize();
}

Integer TgxButtonPainter::GetDropDownButtonSize() {
  return GetDropDownArrowSize();
}

void TgxButtonPainter::DrawText(TgxCanvas* ACanvas, const String& AText, TRect R, UINT AFlags) {
  gxDrawText(ACanvas->Canvas(), AText, R, AFlags);
}

void TgxButtonPainter::DrawText(TgxCanvas* ACanvas, const String& AText, UINT AFlags, TgxButtonState AState,
                                const TRect& R) {
  // Empty text and text outside the visible area are skipped before any canvas state is touched.
  if (AText.empty() || !ACanvas->RectVisible(R)) return;
  // A clear brush keeps the text from filling a box over the button face.
  ACanvas->Brush()->SetStyle(bsClear);
  AFlags = FButton->DrawTextBiDiModeFlags(AFlags);
  const TgxLookAndFeelStyle AStyle = LookAndFeelStyle();
  // Outside native and skin styles, disabled text looks engraved: a highlight copy goes one pixel
  // right and down, then the text itself on top. The font colour is put back in between, so the
  // order matters.
  if (AState == gxbsDisabled && AStyle != lfsNative && AStyle != lfsSkin) {
    const TColor AColor = ACanvas->Font()->Color();
    ACanvas->Font()->SetColor(clBtnHighlight);
    DrawText(ACanvas, AText, gxRectOffset(R, 1, 1), AFlags);
    ACanvas->Font()->SetColor(AColor);
  }
  DrawText(ACanvas, AText, R, AFlags);
}

TColor TgxButtonPainter::GetTextColor(TgxButtonState AState, TColor ADefault) {
  const TColor AColor = FButton->Colors()->GetTextColorByState(AState);
  // A colour set on the button for this state wins; clDefault means none was set and the painter
  // chooses.
  if (AColor != clDefault) return AColor;
  if (FButton->Kind() == gxbkCommandLink)
    return LookAndFeelPainter()->DefaultCommandLinkTextColor(AState, ADefault);
  return LookAndFeelPainter()->ButtonSymbolColor(AState, ADefault);
}

TColor TgxButtonPainter::GetDescriptionTextColor(TgxButtonState AState, TColor ADefault) {
  return LookAndFeelPainter()->ButtonDescriptionTextColor(AState, ADefault);
}

Integer TgxButtonPainter::GetPressedTextShift() {
  return LookAndFeelPainter()->ButtonTextShift();
}

TSize TgxButtonPainter::GetCommandLinkGlyphSize() {
  return LookAndFeelPainter()->GetCommandLinkGlyphSize();
}

TRect TgxButtonPainter::GetCommandLinkMargins() {
  return LookAndFeelPainter()->GetCommandLinkMargins();
}

// ---------------------------------------------------------------------------------------------------
// Layout calculators

void TgxButtonCustomLayoutCalculator::Create(TgxButtonViewInfo* AViewInfo) {
  Inherited::Create();
  FViewInfo = AViewInfo;
}

TgxButtonImageOptions* TgxButtonCustomLayoutCalculator::OptionsImage() const {
  return FViewInfo->Button()->OptionsImage();
}

TgxButtonPainter* TgxButtonCustomLayoutCalculator::Painter() const {
  return FViewInfo->Painter();
}

void TgxButtonCommandLinkLayoutCalculator::Calculate() {
  CalculateLayout(FViewInfo->GetContentRect(gxbsDefault), OptionsImage()->Margin(),
                  OptionsImage()->Spacing());
}

void TgxButtonCommandLinkLayoutCalculator::CalculateLayout(const TRect& AContentRect, Integer AMargin,
                                                           Integer ASpacing) {
  // The painter's margins apply on all four sides; a margin of zero or more set on the button
  // replaces the left and right ones, while -1 keeps them.
  TRect AInner = gxRectContent(AContentRect, Painter()->GetCommandLinkMargins());
  if (AMargin >= 0) {
    AInner.Left = AContentRect.Left + AMargin;
    AInner.Right = AContentRect.Right - AMargin;
  }
  FViewInfo->FGlyphPos = AInner.TopLeft();
  const TSize AGlyphSize = FViewInfo->GlyphSize();
  TRect ACaption = AInner;
  // Automatic spacing, -1, counts as zero here. Without a glyph the caption starts at the left
  // margin.
  if (AGlyphSize.cx > 0) ACaption.Left += AGlyphSize.cx + std::max(0, ASpacing);
  TgxCustomButton* AButton = FViewInfo->Button();
  // The caption is measured in the width left beside the glyph, so the left edge must be settled
  // first.
  const TSize ASize = MeasureText(FViewInfo->Font(), AButton->Caption(), ACaption.Width(),
                                  AButton->DrawTextBiDiModeFlags(DT_WORDBREAK | DT_END_ELLIPSIS));
  // The measured size is cut to the space available, so long text can't push the caption past the
  // margins.
  ACaption.Right = std::min(ACaption.Right, ACaption.Left + ASize.cx);
  ACaption.Bottom = std::min(ACaption.Bottom, ACaption.Top + ASize.cy);
  FViewInfo->FCaptionRect = ACaption;
  // The description lines up with the caption and takes the rest of the height, starting two
  // pixels below it. If the caption has no height, the description starts at the top instead.
  TRect ADescription = AInner;
  ADescription.Left = ACaption.Left;
  if (ACaption.Height() > 0) ADescription.Top = ACaption.Bottom + 2;
  FViewInfo->FDescriptionRect = ADescription;
}

void TgxButtonStandardLayoutCalculator::Calculate() {
  // Working copies, because later steps replace the automatic value -1 in them with pixels; the
  // button's options stay as they were set. Layout starts from the default state's content
  // rectangle, so a border that changes with the state doesn't move the content.
  FSpacing = OptionsImage()->Spacing();
  FMargin = OptionsImage()->Margin();
  CalculateLayout(FViewInfo->GetContentRect(gxbsDefault));
}

TRect TgxButtonStandardLayoutCalculator::GetTextOffsets() {
  // Text without a glyph gets a little air at the sides, one pixel left and two right.
  return FViewInfo->CanDrawGlyph() ? TRect() : TRect(1, 0, 2, 0);
}

void TgxButtonStandardLayoutCalculator::CalculateLayout(TRect R) {
  // R is a copy, so shifting it moves glyph and text together while the button is pressed.
  if (FViewInfo->State() == gxbsPressed) {
    const Integer AShift = Painter()->GetPressedTextShift();
    R = gxRectOffset(R, AShift, AShift);
  }
  // The steps depend on each other: margins need the text size, the glyph needs the margins, the
  // text is placed against the glyph, and the arrow may be placed against the text.
  CalculateTextAreaSize(R);
  CalculateMargins(R, FMargin, FSpacing);
  CalculateGlyphPosition(R);
  TRect ATextR;
  CalculateTextAreaBounds(R, ATextR);
  CalculateTextAreaLayout(ATextR);
  CalculateDropDownArrowRect();
}

void TgxButtonStandardLayoutCalculator::CalculateTextAreaSize(const TRect& R) {
  // A zero size tells CalculateMargins that there is no text to space the glyph from.
  FTextAreaSize = TSize();
  if (!FViewInfo->CanDrawCaption()) return;
  const TRect AOffsets = GetTextOffsets();
  Integer AWidth = R.Width() - AOffsets.Left - AOffsets.Right;
  const TButtonLayout ALayout = FViewInfo->Layout();
  // With the glyph beside the text, its width, the spacing and a fixed margin are no longer
  // available for wrapping. An automatic margin counts as zero because it is worked out later from
  // this result.
  if (ALayout == blGlyphLeft || ALayout == blGlyphRight)
    AWidth -= FViewInfo->GlyphSize().cx + FSpacing + std::max(FMargin, 0);
  TgxCustomButton* AButton = FViewInfo->Button();
  const TSize ASize = MeasureText(FViewInfo->Font(), AButton->Caption(), AWidth,
                                  AButton->DrawTextBiDiModeFlags(AButton->WordWrap() ? DT_WORDBREAK : 0));
  FTextAreaSize = TSize(ASize.cx + AOffsets.Left + AOffsets.Right, ASize.cy + AOffsets.Top + AOffsets.Bottom);
}

// Resolves -1 values along the axis on which glyph and text line up. Take an extent of 100, glyph
// 16 and text 40: both automatic gives (100 - 56) / 3 = 14 each; spacing 4 gives a margin of (100
// - 60) / 2 = 20; margin 10 gives a spacing of (100 - 16 - 10 - 40) / 2 = 17.
void TgxButtonStandardLayoutCalculator::CalculateMargins(const TRect& R, Integer& AMargin,
                                                         Integer& ASpacing) {
  const TButtonLayout ALayout = FViewInfo->Layout();
  const bool AHorizontal = ALayout == blGlyphLeft || ALayout == blGlyphRight;
  const Integer AExtent = AHorizontal ? R.Width() : R.Height();
  const TSize AGlyph = FViewInfo->GlyphSize();
  const Integer AGlyphExtent = AHorizontal ? AGlyph.cx : AGlyph.cy;
  const Integer ATextExtent = AHorizontal ? FTextAreaSize.cx : FTextAreaSize.cy;
  // With glyph or text missing there is nothing to separate. An automatic margin then centres what
  // remains: text of 40 in 100 starts at 30.
  if (ATextExtent == 0 || AGlyphExtent == 0) ASpacing = 0;
  if (AMargin == -1 && ASpacing == -1)
    AMargin = ASpacing = (AExtent - (AGlyphExtent + ATextExtent)) / 3;
  else if (AMargin == -1)
    AMargin = (AExtent - (AGlyphExtent + ATextExtent + ASpacing)) / 2;
  else if (ASpacing == -1)
    ASpacing = ((AExtent - AGlyphExtent - AMargin) - ATextExtent) / 2;
}

void TgxButtonStandardLayoutCalculator::CalculateGlyphPosition(const TRect& R) {
  const TSize AGlyph = FViewInfo->GlyphSize();
  // Starts centred on both axes; the layout then replaces the coordinate on its own axis.
  TPoint P(R.Left + (R.Width() - AGlyph.cx) / 2, R.Top + (R.Height() - AGlyph.cy) / 2);
  switch (FViewInfo->Layout()) {
  case blGlyphLeft:
    P.X = R.Left + FMargin;
    break;
  case blGlyphRight:
    P.X = R.Left + R.Width() - FMargin - AGlyph.cx;
    break;
  case blGlyphTop:
    P.Y = R.Top + FMargin;
    break;
  case blGlyphBottom:
    P.Y = R.Top + R.Height() - FMargin - AGlyph.cy;
    break;
  }
  FViewInfo->FGlyphPos = P;
}

void TgxButtonStandardLayoutCalculator::CalculateTextAreaBounds(const TRect& R, TRect& ATextR) {
  const TRect AOffsets = GetTextOffsets();
  const TSize AGlyph = FViewInfo->GlyphSize();
  const TPoint G = FViewInfo->FGlyphPos;
  TPoint P;
  switch (FViewInfo->Layout()) {
  case blGlyphLeft:
    // The extra pixel in the height pulls the text up when the free space is even: 13 high in 21
    // gives (21 - 14) / 2 = 3 rather than 4.
    P = TPoint(G.X + AGlyph.cx + FSpacing, R.Top + (R.Height() - (FTextAreaSize.cy + 1)) / 2);
    break;
  case blGlyphRight:
    P = TPoint(G.X - FSpacing - FTextAreaSize.cx, R.Top + (R.Height() - (FTextAreaSize.cy + 1)) / 2);
    break;
  case blGlyphTop:
    P = TPoint(R.Left + (R.Width() - FTextAreaSize.cx) / 2, G.Y + AGlyph.cy + FSpacing);
    break;
  case blGlyphBottom:
    P = TPoint(R.Left + (R.Width() - FTextAreaSize.cx) / 2, G.Y - FSpacing - FTextAreaSize.cy);
    break;
  }
  // Takes the offsets off again, leaving the bare text. Text of 40 with offsets 1 and 2 makes an
  // area of 43, and the rectangle runs from P.X + 1 to P.X + 41.
  ATextR = TRect(P.X + AOffsets.Left, P.Y + AOffsets.Top, P.X + FTextAreaSize.cx - AOffsets.Right,
                 P.Y + FTextAreaSize.cy - AOffsets.Bottom);
}

void TgxButtonStandardLayoutCalculator::CalculateTextAreaLayout(const TRect& ATextR) {
  if (FViewInfo->CanDrawCaption()) FViewInfo->FCaptionRect = ATextR;
}

void TgxButtonStandardLayoutCalculator::CalculateDropDownArrowRect() {
  // The arrow gets the whole right-hand part; other kinds keep the empty rectangle, and
  // DrawContent then draws no arrow.
  if (FViewInfo->Button()->Kind() == gxbkDropDownButton)
    FViewInfo->FDropDownArrowRect = FViewInfo->FDropDownButtonRect;
}

void TgxButtonOfficeDropDownLayoutCalculator::CalculateLayout(TRect R) {
  const TButtonLayout ALayout = FViewInfo->Layout();
  if (ALayout == blGlyphLeft || ALayout == blGlyphRight) {
    // With the glyph beside the text, the arrow sits at the right edge, so its width and a
    // two-pixel gap are taken off before anything is placed. An automatic margin becomes a fixed
    // one here, so the content hugs its side instead of being centred.
    R.Right -= Painter()->GetDropDownArrowSize() + 2;
    if (FMargin == -1) FMargin = ALayout == blGlyphRight ? 0 : 7;
  }
  Inherited::CalculateLayout(R);
}

TRect TgxButtonOfficeDropDownLayoutCalculator::GetTextOffsets() {
  TRect Result = Inherited::GetTextOffsets();
  const TButtonLayout ALayout = FViewInfo->Layout();
  // With the glyph above or below, the arrow follows the text instead. The room is reserved on
  // both sides, which keeps the text itself centred although the arrow stands only on the right.
  if (ALayout == blGlyphTop || ALayout == blGlyphBottom) {
    const Integer AArrow = Painter()->GetDropDownArrowSize() + 2;
    Result.Left += AArrow;
    Result.Right += AArrow;
  }
  return Result;
}

void TgxButtonOfficeDropDownLayoutCalculator::CalculateTextAreaSize(const TRect& R) {
  // The base step measures the caption with offsets added; they are taken off to get the bare
  // caption size, then the area is rebuilt to hold the description too.
  Inherited::CalculateTextAreaSize(R);
  const TRect AOffsets = GetTextOffsets();
  FCaptionSize = FTextAreaSize.cx > 0 ? TSize(FTextAreaSize.cx - AOffsets.Left - AOffsets.Right,
                                              FTextAreaSize.cy - AOffsets.Top - AOffsets.Bottom)
                                      : TSize();
  FDescriptionSize = TSize();
  const String& ADescription = FViewInfo->Button()->Description();
  if (!ADescription.empty())
    FDescriptionSize = MeasureText(FViewInfo->DescriptionFont(), ADescription,
                                   R.Width() - AOffsets.Left - AOffsets.Right, DT_WORDBREAK);
  // Caption and description are stacked with a two-pixel gap, and the wider one sets the width:
  // 60x13 over 90x26 gives 90x41, before the offsets.
  TSize AArea = FCaptionSize;
  if (!ADescription.empty()) {
    AArea.cx = std::max(FCaptionSize.cx, FDescriptionSize.cx);
    AArea.cy = FCaptionSize.cy + FDescriptionSize.cy + 2;
  }
  if (AArea.cx > 0 || AArea.cy > 0)
    FTextAreaSize =
        TSize(AArea.cx + AOffsets.Left + AOffsets.Right, AArea.cy + AOffsets.Top + AOffsets.Bottom);
}

void TgxButtonOfficeDropDownLayoutCalculator::CalculateTextAreaLayout(const TRect& ATextR) {
  const TButtonLayout ALayout = FViewInfo->Layout();
  // Aligns caption and description separately, towards the glyph's side in the horizontal layouts
  // and centred in the vertical ones.
  auto Place = [&](const TSize& ASize, Integer ATop) {
    Integer ALeft = ATextR.Left + (ATextR.Width() - ASize.cx) / 2;
    if (ALayout == blGlyphLeft) ALeft = ATextR.Left;
    if (ALayout == blGlyphRight) ALeft = ATextR.Right - ASize.cx;
    return TRect(ALeft, ATop, ALeft + ASize.cx, ATop + ASize.cy);
  };
  // The caption hangs from the top and the description stands on the bottom, which leaves the gap
  // between them.
  if (FViewInfo->CanDrawCaption()) FViewInfo->FCaptionRect = Place(FCaptionSize, ATextR.Top);
  if (!FViewInfo->Button()->Description().empty())
    FViewInfo->FDescriptionRect = Place(FDescriptionSize, ATextR.Bottom - FDescriptionSize.cy);
}

void TgxButtonOfficeDropDownLayoutCalculator::CalculateDropDownArrowRect() {
  const Integer AArrow = Painter()->GetDropDownArrowSize();
  const TButtonLayout ALayout = FViewInfo->Layout();
  if (ALayout == blGlyphTop || ALayout == blGlyphBottom) {
    // Relies on the text rectangles already placed: the arrow goes right of both texts and is
    // centred on their joint height. An empty rectangle is left out so that it can't stretch the
    // union.
    TRect AText = FViewInfo->FCaptionRect;
    if (!gxRectIsEmpty(FViewInfo->FDescriptionRect))
      AText = gxRectIsEmpty(AText) ? FViewInfo->FDescriptionRect
                                   : gxRectUnion(AText, FViewInfo->FDescriptionRect);
    const Integer ATop = AText.Top + (AText.Height() - AArrow) / 2;
    FViewInfo->FDropDownArrowRect = TRect(AText.Right, ATop, AText.Right + AArrow, ATop + AArrow);
  } else {
    // Measured from the outer bounds, not the content rectangle, and as tall as the button.
    const TRect& B = FViewInfo->FBounds;
    FViewInfo->FDropDownArrowRect = TRect(B.Right - 2 - AArrow, B.Top, B.Right - 2, B.Bottom);
  }
}

// ---------------------------------------------------------------------------------------------------
// TgxButtonViewInfo

void TgxButtonViewInfo::Create(TgxCustomButton* AOwner) {
  Inherited::Create(AOwner);
  FFont = New<TFont>();
  FDescriptionFont = New<TFont>();
  FPainter = CreatePainter();
}

void TgxButtonViewInfo::Destroy() {
  FreeAndNil(FPainter);
  FreeAndNil(FDescriptionFont);
  FreeAndNil(FFont);
  Inherited::Destroy();
}

TgxButtonPainter* TgxButtonViewInfo::CreatePainter() {
  return New<TgxButtonPainter>(FButton);
}

TgxButtonCustomLayoutCalculator* TgxButtonViewInfo::CreateLayoutCalculator(TgxButtonKind AKind) {
  switch (AKind) {
  case gxbkCommandLink:
    return New<TgxButtonCommandLinkLayoutCalculator>(this);
  case gxbkOfficeDropDown:
    return New<TgxButtonOfficeDropDownLayoutCalculator>(this);
  default:
    return New<TgxButtonStandardLayoutCalculator>(this);
  }
}

void TgxButtonViewInfo::CheckLayout(TButtonLayout& ALayout) {
  // DT_RIGHT in the flags stands for right-to-left reading, where left and right swap; top and
  // bottom layouts are unaffected.
  if (FButton->DrawTextBiDiModeFlags(0) & DT_RIGHT) {
    if (ALayout == blGlyphLeft)
      ALayout = blGlyphRight;
    else if (ALayout == blGlyphRight)
      ALayout = blGlyphLeft;
  }
}

// Colours depend on FState, so the state must be set first. The description font copies the
// caption font after its colour is resolved and before DoGetDrawParams runs, so a change made
// there to FFont does not reach it.
void TgxButtonViewInfo::InitializeFont() {
  FFont->Assign(FButton->Font());
  FFont->SetColor(FPainter->GetTextColor(FState, FFont->Color()));
  FDescriptionFont->Assign(FFont);
  FDescriptionFont->SetColor(FPainter->GetDescriptionTextColor(FState, FDescriptionFont->Color()));
  // Three quarters of the caption size, so 12 becomes 9; the floor keeps a size of 1 from rounding
  // to 0.
  if (FButton->Kind() == gxbkCommandLink) FDescriptionFont->SetSize(std::max(1, FFont->Size() * 3 / 4));
  FColor = FButton->Colors()->GetColorByState(FState);
  FButton->DoGetDrawParams(FState, FColor, FFont);
}

// Order matters: the state selects the fonts, the fonts determine the text sizes, and the button
// parts give the rectangle in which the content is laid out.
void TgxButtonViewInfo::Calculate(const TRect& ABounds) {
  FBounds = ABounds;
  FState = FButton->GetButtonState();
  FLayout = FButton->OptionsImage()->Layout();
  CheckLayout(FLayout);
  InitializeFont();
  CalculateButtonParts();
  CalculateContentLayout();
}

void TgxButtonViewInfo::CalculateButtonParts() {
  FButtonRect = FBounds;
  FDropDownButtonRect = TRect();
  if (FButton->Kind() != gxbkDropDownButton) return;
  FDropDownButtonRect =
      TRect(FBounds.Right - FPainter->GetDropDownButtonSize(), FBounds.Top, FBounds.Right, FBounds.Bottom);
  FButtonRect.Right = FDropDownButtonRect.Left;
  // The left part reaches two pixels under the right one: with bounds 0 to 100 and a part 15 wide,
  // they run 0 to 87 and 85 to 100. DrawBackground paints the right part last, so it covers the
  // overlap.
  if (FPainter->LookAndFeelStyle() != lfsSkin && !FButton->NeedDrawParts()) FButtonRect.Right += 2;
}

void TgxButtonViewInfo::CalculateContentLayout() {
  // Calculators write just the rectangles they use, and drawing takes an empty one as absent, so
  // old values must be cleared first.
  FCaptionRect = FDescriptionRect = FDropDownArrowRect = TRect();
  FGlyphPos = TPoint();
  TOwned<TgxButtonCustomLayoutCalculator> ACalculator(CreateLayoutCalculator(FButton->Kind()));
  ACalculator->Calculate();
}

TRect TgxButtonViewInfo::GetContentRect(TgxButtonState AState) {
  if (FButton->Kind() == gxbkCommandLink) return FButtonRect;
  return gxRectInflate(FButtonRect, -FPainter->LookAndFeelPainter()->ButtonBorderSize(AState));
}

bool TgxButtonViewInfo::CanDrawCaption() {
  const TgxButtonPaintStyle AStyle = FButton->PaintStyle();
  // A command link shows its caption whatever the paint style says.
  return (AStyle == bpsDefault || AStyle == bpsCaption || FButton->Kind() == gxbkCommandLink) &&
         !FButton->Caption().empty();
}

bool TgxButtonViewInfo::CanDrawGlyph() {
  const TgxButtonPaintStyle AStyle = FButton->PaintStyle();
  return (AStyle == bpsDefault || AStyle == bpsGlyph) && FButton->ButtonGlyph()->IsImageAssigned();
}

TSize TgxButtonViewInfo::GlyphSize() {
  if (CanDrawGlyph()) return FButton->ButtonGlyph()->GetImageSize();
  // Reserves room for the painter's own glyph. An assigned image that the paint style hides takes
  // no room.
  if (FButton->Kind() == gxbkCommandLink && !FButton->ButtonGlyph()->IsImageAssigned())
    return FPainter->GetCommandLinkGlyphSize();
  return TSize();
}

TgxButtonState TgxButtonViewInfo::DropDownState() {
  // The right part looks pressed while the menu is open. Pressing the main part does not press it:
  // it shows hot if the button has focus, else normal.
  if (FButton->InternalState().Contains(bisMenuVisible)) return gxbsPressed;
  if (FState == gxbsPressed) return FButton->Focused() ? gxbsHot : gxbsNormal;
  return FState;
}

UINT TgxButtonViewInfo::GetCaptionDrawTextFlags() {
  // DT_NOCLIP is possible because DrawContent has already clipped the canvas to the content
  // rectangle.
  if (FButton->Kind() == gxbkCommandLink) return DT_WORDBREAK | DT_NOCLIP | DT_END_ELLIPSIS;
  return DT_CENTER | DT_VCENTER | DT_NOCLIP | (FButton->WordWrap() ? DT_WORDBREAK : 0);
}

UINT TgxButtonViewInfo::GetDescriptionDrawTextFlags() {
  if (FButton->Kind() != gxbkOfficeDropDown) return DT_WORDBREAK;
  // Indexed by the layout in the order left, right, top, bottom, to match how the Office drop-down
  // calculator places the description.
  static const UINT LayoutMap[4] = {DT_LEFT, DT_RIGHT, DT_CENTER, DT_CENTER};
  return LayoutMap[FLayout] | DT_WORDBREAK;
}

void TgxButtonViewInfo::Draw(TgxCanvas* ACanvas) {
  if (FButton->StandardButton()) return;
  FPainter->DrawParentBackground(ACanvas, FBounds);
  TkxFader* AFader = kxFader();
  // A fade frame replaces just the background; the content is drawn over either, so text and glyph
  // stay current during a fade.
  if (!AFader || !AFader->DrawFadeImage(FButton, ACanvas->Handle(), FBounds)) DrawBackground(ACanvas);
  DrawContent(ACanvas);
  if (FButton->CanFocus() && FButton->ShowFocusRect() && FButton->Focused() &&
      !FButton->InternalState().Contains(bisMenuVisible))
    FPainter->DrawFocusRect(ACanvas, FPainter->LookAndFeelPainter()->ButtonFocusRect(ACanvas, FButtonRect));
}

void TgxButtonViewInfo::DrawBackground(TgxCanvas* ACanvas) {
  if (FButton->Kind() == gxbkDropDownButton) {
    FPainter->DrawButton(ACanvas, FButtonRect, FState, FColor, gxbpDropDownLeftPart);
    FPainter->DrawButton(ACanvas, FDropDownButtonRect, DropDownState(), FColor, gxbpDropDownRightPart);
  } else
    FPainter->DrawButton(ACanvas, FButtonRect, FState, FColor, gxbpButton);
}

void TgxButtonViewInfo::DrawContent(TgxCanvas* ACanvas) {
  // Drawn before clipping, since the arrow can lie outside the content rectangle, as in the right
  // part of a drop-down button.
  if (!gxRectIsEmpty(FDropDownArrowRect) &&
      !(FButton->Kind() == gxbkDropDownButton && FPainter->LookAndFeelStyle() == lfsSkin))
    FPainter->DrawDropDownArrow(ACanvas, FDropDownArrowRect, DropDownState());
  ACanvas->SaveClipRegion();
  auto ARestore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  ACanvas->IntersectClipRect(GetContentRect(FState));
  if (CanDrawGlyph()) FButton->ButtonGlyph()->DrawButtonGlyph(ACanvas, FGlyphPos, FState);
  if (CanDrawCaption()) {
    // The font goes onto the canvas first because DrawText reads the colour from there and
    // restores it after the disabled highlight.
    ACanvas->Font()->Assign(FFont);
    FPainter->DrawText(ACanvas, FButton->Caption(), GetCaptionDrawTextFlags(), FState, FCaptionRect);
  }
  if (!gxRectIsEmpty(FDescriptionRect) && !FButton->Description().empty()) {
    ACanvas->Font()->Assign(FDescriptionFont);
    FPainter->DrawText(ACanvas, FButton->Description(), GetDescriptionDrawTextFlags(), FState,
                       FDescriptionRect);
  }
}
