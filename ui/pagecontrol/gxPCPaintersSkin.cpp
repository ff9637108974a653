/*
 * Draws the tabs, page frame and buttons of a page control from the elements, colours and indents
 * of the active skin, and falls back to the Tabs painter where the skin or the needed element is
 * missing. Skin data is looked up again at each request, and the element getters return null
 * without it, so callers test the element or IsSkinAvailable before choosing a path. Measuring and
 * painting read the same content offsets and indents, which keeps the tab layout in step with the
 * drawn images. The one object the painter holds itself is the frame cache, which lives from
 * Create to Destroy.
 */
#include "ui/pagecontrol/gxPCPaintersSkin.h"

#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/kxCore.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinInfo.h"
#include "ui/skins/kxSkinsPainterHelpers.h"

namespace {

// Keeps the unit from being added to the loader twice.
bool FUnitRegistered = false;

// The image inside a navigator button element, for top-left, bottom-right, go dialog and close.
const Integer ButtonKindHorz[4] = {1, 2, 3, 0};
// The first two images change places for vertical tabs: button 0 takes image 2 here but image 1 in
// the horizontal element. Both tables are indexed by the button enum, so their order must follow
// it.
const Integer ButtonKindVert[4] = {2, 1, 3, 0};
// Navigator and header buttons: normal, pressed, hot, disabled.
const TkxSkinElementState ButtonStates[4] = {esNormal, esPressed, esHot, esDisabled};

// Accepts null and answers false, so callers need no separate test for a missing element.
bool IsAlphaUsed(TkxSkinElement* AElement) {
  return AElement && AElement->IsAlphaUsed();
}

} // namespace

void TgxPCSkinPainter::Create(TgxCustomTabControlViewInfo* AViewInfo) {
  TgxPCTabsPainter::Create(AViewInfo);
  FFrameContentCache = New<TkxSkinElementCache>();
}

// Undoes Create in reverse order: the cache goes first, while the base part still exists.
void TgxPCSkinPainter::Destroy() {
  FreeAndNil(FFrameContentCache);
  TgxPCTabsPainter::Destroy();
}

bool TgxPCSkinPainter::HasLookAndFeel(TgxLookAndFeel* ALookAndFeel) {
  return ALookAndFeel && ALookAndFeel->SkinPainter();
}

// --- the skin --------------------------------------------------------------------------------------------

bool TgxPCSkinPainter::IsSkinAvailable() {
  // A control that is being destroyed counts as having no skin, so painting at that stage takes
  // the classic path and its look and feel is not asked for.
  IgxTabControl* C = FViewInfo->IControl();
  if (!C || C->IsDestroying()) return false;
  TgxLookAndFeel* L = C->GetLookAndFeel();
  return L && L->SkinPainter();
}

// Null in three cases: no skin, a skin painter that supplies no data, or data of another type,
// which the dynamic_cast turns into null.
TkxSkinInfo* TgxPCSkinPainter::GetSkinPainterData() {
  if (!IsSkinAvailable()) return nullptr;
  TObject* Data = nullptr;
  if (!FViewInfo->IControl()->GetLookAndFeel()->SkinPainter()->GetPainterData(Data)) return nullptr;
  return dynamic_cast<TkxSkinInfo*>(Data);
}

TkxSkinElement* TgxPCSkinPainter::GetButtonHorz() {
  TkxSkinInfo* I = GetSkinPainterData();
  return I ? I->PageControlButtonHorz : nullptr;
}

TkxSkinElement* TgxPCSkinPainter::GetButtonVert() {
  TkxSkinInfo* I = GetSkinPainterData();
  return I ? I->PageControlButtonVert : nullptr;
}

TkxSkinElement* TgxPCSkinPainter::GetFrameContent() {
  TkxSkinInfo* I = GetSkinPainterData();
  if (!I) return nullptr;
  // With tabs shown the frame is the page control pane. With tabs hidden it is the centre of a
  // group box if a frame is wanted, and plain form content if not. The chosen element may itself
  // be null.
  if (!FViewInfo->Properties()->HideTabs()) return I->PageControlPane;
  return FViewInfo->Properties()->ShowFrame() ? I->GroupBoxElements[gxgpCenter] : I->FormContent;
}

TkxSkinElement* TgxPCSkinPainter::GetHeader() {
  TkxSkinInfo* I = GetSkinPainterData();
  return I ? I->PageControlHeader : nullptr;
}

TkxSkinElement* TgxPCSkinPainter::GetHeaderButton() {
  TkxSkinInfo* I = GetSkinPainterData();
  return I ? I->PageControlButton : nullptr;
}

Integer TgxPCSkinPainter::GetIndentByIndex(TgxPCSkinIndents AIndex) {
  TkxSkinInfo* I = GetSkinPainterData();
  // Without skin data the indent is 0, so sums that use it simply lose that part.
  return I ? I->PageControlIndents[AIndex] : 0;
}

bool TgxPCSkinPainter::GetNeedDrawTabBitmapBackground() {
  return IsAlphaUsed(GetHeader());
}

TkxSkinElementState TgxPCSkinPainter::GetTabState(TgxTabViewInfo* ATabViewInfo) {
  // The order of the tests sets the priority: a disabled main tab is drawn disabled, and a main
  // tab under the mouse is drawn pressed rather than hot.
  if (!ATabViewInfo->ActuallyEnabled()) return esDisabled;
  if (ATabViewInfo->IsMainTab()) return esPressed;
  if (ATabViewInfo->IsHotTrack() || ATabViewInfo->IsHighlighted()) return esHot;
  return esNormal;
}

void TgxPCSkinPainter::DrawParentBackground(TgxCanvas* ACanvas, const TRect& ARect) {
  IgxTabControl* C = FViewInfo->IControl();
  auto* Control = dynamic_cast<TWinControl*>(C->GetControl());
  // Three outcomes: the parent's background is drawn if that is allowed; without a window control
  // or without a parent the area is filled with the free space colour; a control that has a parent
  // but may not draw its background leaves the area untouched.
  if (Control && CanDrawParentBackground())
    gxDrawTransparentControlBackground(Control, ACanvas, ARect);
  else if (!Control || !Control->Parent())
    FillFreeSpaceArea(ACanvas, ARect);
}

// --- sizes -----------------------------------------------------------------------------------------------

bool TgxPCSkinPainter::IsNativePainting() {
  return IsSkinAvailable() || TgxPCTabsPainter::IsNativePainting();
}

bool TgxPCSkinPainter::NeedDisabledTextShadow() {
  // Only the classic tabs drawn without a skin emboss disabled captions.
  return !IsSkinAvailable() && TgxPCTabsPainter::NeedDisabledTextShadow();
}

// Without a skin the classic tabs keep their thick main tab and 42-pixel minimum width.
bool TgxPCSkinPainter::IsTabBorderThick(Integer ATabVisibleIndex) {
  return !IsSkinAvailable() && TgxPCTabsPainter::IsTabBorderThick(ATabVisibleIndex);
}

void TgxPCSkinPainter::CorrectTabNormalWidth(Integer& AValue) {
  // With a skin the width stays as calculated, with no minimum applied here.
  if (!IsSkinAvailable()) TgxPCTabsPainter::CorrectTabNormalWidth(AValue);
}

TgxCustomLookAndFeelPainter* TgxPCSkinPainter::GetLookAndFeelPainter() {
  if (IsSkinAvailable()) return FViewInfo->IControl()->GetLookAndFeel()->SkinPainter();
  return TgxPCTabsPainter::GetLookAndFeelPainter();
}

Integer TgxPCSkinPainter::CalculateTabNormalHeight() {
  const Integer Result = TgxPCTabsPainter::CalculateTabNormalHeight();
  TkxSkinElement* H = GetHeader();
  if (!H) return Result;
  const TRect O = kxSkinsPainterHelpers::ContentOffsetOf(H);
  // Room for the skin's own margins, less two pixels: a height of 20 with offsets of 4 and 3 gives
  // 25.
  return Result + O.Top + O.Bottom - 2;
}

Integer TgxPCSkinPainter::CalculateTabNormalWidth(TgxTabViewInfo* ATabViewInfo) {
  Integer Result = TgxPCTabsPainter::CalculateTabNormalWidth(ATabViewInfo);
  // A width set by the user does not include the skin's side margins, so they are added here: 100
  // with margins of 12 in total becomes 112.
  if (ATabViewInfo->GetDefinedWidth() > 0) Result += GetTabNormalContentOffset(ATabViewInfo->VisibleIndex());
  return Result;
}

Integer TgxPCSkinPainter::GetTabNormalContentOffset(Integer) {
  TkxSkinElement* H = GetHeader();
  if (!H) return gxGetValueCurrentDPI(12);
  const TRect O = kxSkinsPainterHelpers::ContentOffsetOf(H);
  // The sum of the two margins that GetTabContentWOffset returns one by one. Change both together,
  // or the reserved width no longer fits the placed content.
  return gxGetValueCurrentDPI(O.Left + O.Right);
}

TgxPCWOffset TgxPCSkinPainter::GetTabContentWOffset(Integer ATabVisibleIndex) {
  TkxSkinElement* H = GetHeader();
  if (!H) return TgxPCTabsPainter::GetTabContentWOffset(ATabVisibleIndex);
  const TRect O = kxSkinsPainterHelpers::ContentOffsetOf(H);
  return {gxGetValueCurrentDPI(O.Left), gxGetValueCurrentDPI(O.Right)};
}

Integer TgxPCSkinPainter::GetTabTextNormalWidth(Integer ATabVisibleIndex) {
  return TgxPCTabsPainter::GetTabTextNormalWidth(ATabVisibleIndex) + 2;
}

TgxPCDistance TgxPCSkinPainter::GetTabsNormalDistance() {
  if (!IsSkinAvailable()) return TgxPCTabsPainter::GetTabsNormalDistance();
  // One field is set and the other keeps its default: the gap between rows lies along the width
  // for rotated tabs and along the height for the rest.
  TgxPCDistance Result;
  (FViewInfo->ActuallyRotate() ? Result.dw : Result.dh) = GetIndentByIndex(siVertGrow);
  return Result;
}

TRect TgxPCSkinPainter::InternalCorrectMainTabRect(TgxTabPosition APosition) {
  // The results are added edge by edge, so negative left and top values enlarge the tab. With a
  // horizontal and vertical grow of 2 and a down grow of 1, a top tab gets (-2, -2, 2, 1): two
  // pixels outwards and one towards the page.
  const Integer I2 = GetIndentByIndex(siSelectedDownGrow), I3 = GetIndentByIndex(siHorzGrow),
                I4 = GetIndentByIndex(siVertGrow), I7 = GetIndentByIndex(siSelectedDownGrowBottomRight);
  switch (APosition) {
  case tpTop:
    return TRect(-I3, -I4, I3, I2);
  case tpBottom:
    return TRect(-I3, -I7, I3, I4);
  case tpLeft:
    return TRect(-I4, -I3, I2, I3);
  default:
    return TRect(-I7, -I3, I4, I3);
  }
}

TRect TgxPCSkinPainter::InternalCorrectCustomTabRect(TgxTabPosition APosition) {
  // Moves just the edge facing the page. With both indents at 1, a top tab reaches 2 pixels
  // further down and a bottom tab starts 2 pixels higher.
  const Integer Near = GetIndentByIndex(siDownGrow) + 1, Far = -GetIndentByIndex(siDownGrowBottomRight) - 1;
  switch (APosition) {
  case tpTop:
    return TRect(0, 0, 0, Near);
  case tpBottom:
    return TRect(0, Far, 0, 0);
  case tpLeft:
    return TRect(0, 0, Near, 0);
  default:
    return TRect(Far, 0, 0, 0);
  }
}

TRect TgxPCSkinPainter::GetTabCorrection(Integer ATabVisibleIndex) {
  if (!IsSkinAvailable()) return TgxPCTabsPainter::GetTabCorrection(ATabVisibleIndex);
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  return Tab->IsMainTab() ? InternalCorrectMainTabRect(Tab->GetPaintingPosition())
                          : InternalCorrectCustomTabRect(Tab->GetPaintingPosition());
}

TgxRegion* TgxPCSkinPainter::GetTabClipRgn(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  if (!IsSkinAvailable()) return TgxPCTabsPainter::GetTabClipRgn(ACanvas, ATabVisibleIndex);
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  TRect R;
  // Cut to the visible part first and enlarged afterwards, so that the grown edges are not clipped
  // away. A tab spanning 10 to 90 but visible to 60, corrected by -2 and 2, gives 8 to 62.
  gxRectIntersect(R, Tab->GetNormalRect(), Tab->GetVisibleRect());
  const TRect C = GetTabCorrection(ATabVisibleIndex);
  R = TRect(R.Left + C.Left, R.Top + C.Top, R.Right + C.Right, R.Bottom + C.Bottom);
  return New<TgxRegion>(R);
}

TRect TgxPCSkinPainter::GetTabFocusRect(const TRect& ATabBounds) {
  TkxSkinElement* H = GetHeader();
  if (!H) return TgxPCTabsPainter::GetTabFocusRect(ATabBounds);
  const TRect O = kxSkinsPainterHelpers::ContentOffsetOf(H);
  TRect R(ATabBounds.Left + O.Left, ATabBounds.Top + O.Top, ATabBounds.Right - O.Right,
          ATabBounds.Bottom - O.Bottom);
  // The extra depth of a selected tab does not belong to the focus area. For a tab from 0 to 24
  // with offsets of 3 and a grow of 1, the span is 3 to 20, and the final inflate makes it 2 to
  // 21.
  R.Bottom -= GetIndentByIndex(siSelectedDownGrow);
  return gxRectInflate(R, 1);
}

TRect TgxPCSkinPainter::GetNativeContentOffset() {
  TkxSkinElement* F = GetFrameContent();
  if (!F) return TRect();
  const TRect O = kxSkinsPainterHelpers::ContentOffsetOf(F);
  // One pixel more than the skin's content offset on each side. InternalPaintFrame uses the same
  // values as the smallest frame it draws.
  return TRect(O.Left + 1, O.Top + 1, O.Right + 1, O.Bottom + 1);
}

TRect TgxPCSkinPainter::GetTabButtonGlyphOffset() {
  return gxGetValueCurrentDPI(TRect(4, 4, 4, 4));
}

Integer TgxPCSkinPainter::DoGetButtonWidth(TgxPCNavigatorButton AButton) {
  TkxSkinElement* B = GetButtonHorz();
  // The image decides the width, for vertical tabs as well. A missing element, a missing image or
  // a width of zero leads to the classic size.
  if (B && B->Image() && B->Image()->Size().cx != 0) return B->Image()->Size().cx;
  return TgxPCTabsPainter::DoGetButtonWidth(AButton);
}

TColor TgxPCSkinPainter::GetFreeSpaceColor() {
  TkxSkinInfo* I = GetSkinPainterData();
  // clDefault and clNone stand for no colour at all, so they are treated like a missing one.
  if (I && I->ContentColor && I->ContentColor->Value() != clDefault && I->ContentColor->Value() != clNone)
    return I->ContentColor->Value();
  return TgxPCTabsPainter::GetFreeSpaceColor();
}

TColor TgxPCSkinPainter::GetTextColor(Integer ATabVisibleIndex) {
  TkxSkinInfo* I = GetSkinPainterData();
  if (!I) return TgxPCTabsPainter::GetTextColor(ATabVisibleIndex);
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  // Follows the order of GetTabState, except that a highlighted tab which is not hot keeps the
  // normal text colour.
  TkxSkinColor* C = !Tab->ActuallyEnabled() ? I->TabTextColorDisabled
                    : Tab->IsMainTab()      ? I->TabTextColorActive
                    : Tab->IsHotTrack()     ? I->TabTextColorHot
                                            : I->TabTextColor;
  // A skin may lack a single colour, so the fallback is repeated here.
  return C ? C->Value() : TgxPCTabsPainter::GetTextColor(ATabVisibleIndex);
}

// --- drawing ---------------------------------------------------------------------------------------------

void TgxPCSkinPainter::DoPaintPageFrame(TgxCanvas* ACanvas) {
  // With a skin the frame is the skin's element, drawn with the page (InternalPaintFrame).
  if (!IsSkinAvailable()) TgxPCTabsPainter::DoPaintPageFrame(ACanvas);
}

void TgxPCSkinPainter::InternalDrawText(TgxCanvas* ACanvas, const String& AText, const TRect& ARect,
                                        Integer ATabVisibleIndex) {
  if (!IsSkinAvailable()) {
    TgxPCTabsPainter::InternalDrawText(ACanvas, AText, ARect, ATabVisibleIndex);
    return;
  }
  ACanvas->Font()->SetColor(GetTextColor(ATabVisibleIndex));
  // A clear brush lets the tab image show behind the letters. The colour is already set on the
  // font, which is why clDefault is passed below.
  ACanvas->Brush()->SetStyle(bsClear);
  gxDrawText(ACanvas, AText, ARect, DT_SINGLELINE | DT_END_ELLIPSIS, clDefault,
             FViewInfo->InternalGetTextRotationAngle());
}

void TgxPCSkinPainter::FillTabPaneContent(TgxCanvas* ACanvas) {
  if (TkxSkinElement* F = GetFrameContent())
    F->Draw(ACanvas->Handle(), GetPageFrameRect(), 0, esNormal);
  else
    TgxPCTabsPainter::FillTabPaneContent(ACanvas);
}

// The frame texture on the sheet, lined up with the frame drawn around it.
void TgxPCSkinPainter::DrawNativeTabBackground(HDC DC, TWinControl* ATabSheet) {
  TkxSkinElement* F = GetFrameContent();
  if (!F) {
    TgxPCTabsPainter::DrawNativeTabBackground(DC, ATabSheet);
    return;
  }
  // The device context starts at the sheet's corner, so the sheet's position is subtracted: a
  // frame at (0, 20) on a sheet at (4, 24) is drawn from (-4, -4).
  F->Draw(DC, gxRectOffset(GetPageFrameRect(), ATabSheet->Left(), ATabSheet->Top(), false), 0, esNormal);
}

void TgxPCSkinPainter::PaintNativeTabBackground(HDC DC, Integer ATabVisibleIndex, const TRect& ABounds) {
  if (TkxSkinElement* H = GetHeader())
    H->Draw(DC, ABounds, 0, GetTabState(TabViewInfo(ATabVisibleIndex)));
  else
    TgxPCTabsPainter::PaintNativeTabBackground(DC, ATabVisibleIndex, ABounds);
}

void TgxPCSkinPainter::PrepareTabBitmapBackground(TgxBitmap* ABitmap, const TRect& ARect,
                                                  TgxTabViewInfo* ATabViewInfo) {
  // The base fills the bitmap first, because the page texture has to end up on top of that fill.
  TgxPCTabsPainter::PrepareTabBitmapBackground(ABitmap, ARect, ATabViewInfo);
  TkxSkinElement* F = GetFrameContent();
  // An opaque header would cover the texture completely, so drawing it is worthwhile for a
  // translucent one alone.
  if (!F || !GetNeedDrawTabBitmapBackground()) return;
  // The page texture behind a translucent tab, lined up with the frame drawn around the page.
  const TPoint Origin = ATabViewInfo->GetFullRect().TopLeft();
  // From control to bitmap coordinates: with the tab at (40, 0) and the frame at (0, 22), the
  // frame starts at (-40, 22) in the bitmap.
  TRect R = gxRectOffset(GetPageFrameRect(), TPoint(-Origin.X, -Origin.Y));
  if (ATabViewInfo->IsMainTab()) {
    const TgxTabPosition P = ATabViewInfo->GetPaintingPosition();
    // For the main tab at the bottom or the right the texture moves one pixel away from the page.
    if (P == tpBottom) R = gxRectOffset(R, TPoint(0, 1));
    if (P == tpRight) R = gxRectOffset(R, TPoint(1, 0));
  }
  F->Draw(ABitmap->Canvas()->Handle(), R, 0, esNormal);
}

void TgxPCSkinPainter::PaintButton(TgxCanvas* ACanvas, const TRect& ARect, TgxPCNavigatorButtonState AState,
                                   TgxPCNavigatorButton AButton) {
  TkxSkinElement* Horz = GetButtonHorz();
  TkxSkinElement* Vert = GetButtonVert();
  // Both elements must exist although one is drawn, so that a skin with half the set does not mix
  // two button styles.
  if (!Horz || !Vert) {
    TgxPCTabsPainter::PaintButton(ACanvas, ARect, AState, AButton);
    return;
  }
  const bool Vertical = IsVerticalTabPosition();
  TkxSkinElement* E = Vertical ? Vert : Horz;
  // A translucent image does not cover what was there before, so the background must be renewed
  // first or old pixels would show through.
  if (E->IsAlphaUsed()) DrawParentBackground(ACanvas, ARect);
  E->Draw(ACanvas->Handle(), ARect, (Vertical ? ButtonKindVert : ButtonKindHorz)[AButton],
          ButtonStates[AState]);
}

void TgxPCSkinPainter::PaintHeaderButton(TgxCanvas* ACanvas, TgxPCCustomHeaderButtonViewInfo* AButtonInfo) {
  TkxSkinElement* E = GetHeaderButton();
  if (!E) {
    TgxPCTabsPainter::PaintHeaderButton(ACanvas, AButtonInfo);
    return;
  }
  const TRect R = AButtonInfo->AbsoluteBounds();
  if (E->IsAlphaUsed()) DrawParentBackground(ACanvas, R);
  E->Draw(ACanvas->Handle(), R, 0, ButtonStates[AButtonInfo->State()]);
}

void TgxPCSkinPainter::PaintTabsRegion(TgxCanvas* ACanvas) {
  if (!IsSkinAvailable()) {
    TgxPCTabsPainter::PaintTabsRegion(ACanvas);
    return;
  }
  const Integer First = FViewInfo->FirstTabVisibleIndex(), Last = FViewInfo->LastTabVisibleIndex();
  const Integer Main = FViewInfo->MainTabVisibleIndex();
  // The main tab may be scrolled out of the shown range or have no valid index; then it is not
  // painted, and PaintRow has nothing to leave out.
  const bool MainShown = Main >= First && Main <= Last && FViewInfo->IsTabVisibleIndexValid(Main);
  // The main tab stays on top, and rows nearer the page cover those behind them: each painted tab leaves
  // the clip region.
  if (MainShown) PaintTab(ACanvas, Main);
  auto PaintRow = [&](Integer ARow) {
    for (Integer I = First; I <= Last; ++I)
      if (FViewInfo->IsTabVisibleIndexValid(I) && !(MainShown && I == Main) &&
          TabViewInfo(I)->VisibleRow() == ARow)
        PaintTab(ACanvas, I);
  };
  // Rows below Split lie on the top or left side, with the last of them nearest the page, so they
  // run backwards; the others run forwards. With 5 rows and a split of 3 the order is 2, 1, 0, 3,
  // 4.
  const Integer Split = FViewInfo->TopOrLeftPartRowCount();
  for (Integer Row = Split - 1; Row >= 0; --Row)
    PaintRow(Row);
  for (Integer Row = Split; Row < FViewInfo->RowCount(); ++Row)
    PaintRow(Row);
}

TgxPCTabsPosition TgxPCSkinPainter::GetTabsPosition() {
  if (!IsSkinAvailable()) return TgxPCTabsPainter::GetTabsPosition();
  Integer R = CalculateButtonsRegionWidth();
  // One pixel parts the buttons from the tabs, so a region of 40 counts as 41. Without buttons
  // nothing is reserved.
  if (R != 0) ++R;
  const TRect O = FViewInfo->Properties()->IsTabsContainer() ? GetTabsContainerOffsets() : TRect();
  const Integer B = O.Top + GetHeaderButtonHeightCorrection();
  Integer Start = 0, End = 0;
  // Fills Start and End, which BuildTabsPosition needs in the next step.
  GetRowEnds(R, GetIndentByIndex(siNear) + O.Left, O.Left + GetIndentByIndex(siFar), Start, End);
  return BuildTabsPosition(B, Start, End, B + GetIndentByIndex(siVertGrow), 0);
}

void TgxPCSkinPainter::InternalPaintFrame(TgxCanvas* ACanvas) {
  TkxSkinElement* E = GetFrameContent();
  if (!E) {
    TgxPCTabsPainter::InternalPaintFrame(ACanvas);
    return;
  }
  const TRect F = GetPageFrameRect();
  TRect D = GetDrawFrameRect();
  if (E->IsAlphaUsed()) DrawParentBackground(ACanvas, FViewInfo->GetClientRect());
  {
    ACanvas->SaveClipRegion();
    // Restores the clip when the block ends, even on an exception. The block must close before the
    // frame is excluded at the end of the method, as restoring later would undo that exclusion.
    auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
    ACanvas->IntersectClipRect(F);
    // The frame keeps room for its own borders however small the page is.
    const TRect C = GetNativeContentOffset();
    const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
    // In a tabs container the frame is pushed out along one axis by the larger of its two offsets,
    // and the clip set above cuts off what leaves the page frame.
    if (FViewInfo->Properties()->IsTabsContainer()) {
      if (IsVerticalTabPosition()) {
        const Integer G = std::max(C.Top, C.Bottom);
        D.Top -= G;
        D.Bottom += G;
      } else {
        const Integer G = std::max(C.Left, C.Right);
        D.Left -= G;
        D.Right += G;
      }
    }
    // The edge next to the tabs moves for bottom tabs, otherwise the far one does. With offsets of
    // 3 and 3, a frame from 100 to 104 becomes 98 to 104 for bottom tabs and 100 to 106 for the
    // rest.
    if (P == tpBottom)
      D.Top = std::min(D.Top, D.Bottom - C.Top - C.Bottom);
    else
      D.Bottom = std::max(D.Bottom, D.Top + C.Top + C.Bottom);
    // The same rule across the width: the right edge stays fixed for right tabs, the left edge
    // otherwise.
    if (P == tpRight)
      D.Left = std::min(D.Left, D.Right - C.Left - C.Right);
    else
      D.Right = std::max(D.Right, D.Left + C.Left + C.Right);
    // Elements without an image or without a gradient colour go through the cache, which can serve
    // repeated paints of the same size; gradient images are drawn directly.
    if (!E->Image() || E->Image()->GradientBeginColor() == clNone)
      FFrameContentCache->DrawEx(ACanvas->Handle(), E, 0, esNormal, D);
    else
      E->Draw(ACanvas->Handle(), D, 0, esNormal);
  }
  // Keeps later painting on the control's own canvas from covering the finished frame. Another
  // canvas keeps its clip region as it was.
  if (ACanvas == FViewInfo->IControl()->GetCanvas()) ACanvas->ExcludeClipRect(F);
}

// --- registration ----------------------------------------------------------------------------------------

void gxPCSkinPainterUnitInitialize() {
  RegisterPCPainterClass(TgxPCSkinPainter::StaticClass());
}

void gxPCSkinPainterUnitFinalize() {
  // Mirrors the registration and must name the same class, or the painter would stay in the list
  // after shutdown.
  UnregisterPCPainterClass(TgxPCSkinPainter::StaticClass());
}

// The flag is set once a loader has been found, so a call that comes too early changes nothing and
// can be repeated. Registration itself is left to the callbacks given to the loader.
void gxPCSkinPainterInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* Loader = kxUnitsLoader();
  if (!Loader) return;
  FUnitRegistered = true;
  Loader->AddUnit(&gxPCSkinPainterUnitInitialize, &gxPCSkinPainterUnitFinalize);
}
