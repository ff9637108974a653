/*
 * Paints the parts of a navigation bar. TkxNavBarElementPainter reads rectangles, colours,
 * pictures and states from the view info and hands them to small stateless painters, fetched
 * through virtual slots (the hint painter aside), so a view can replace one and keep the rest.
 * Backgrounds, group areas, buttons and hints end in TkxNavBarCustomBackgroundPainter, which lays
 * down a picture or base colour and then a colour layer over it. That layer goes through GDI+ with
 * alpha when available, else through an opaque grid of solid cells. Drawing calls share the
 * canvas, so the clipping, pen, brush or font one call sets stays for the next.
 */
#include "ui/navbar/kxNavBarPainters.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxGDIPlusAPI.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/navbar/kxNavBar.h"

// One flag shared by all navigation bars in the process. InternalDrawImage reads it at drawing
// time, so a change shows only when an image is next painted.
bool DrawIconsAsEnabled = false;

// ---------------------------------------------------------------------------------------------------
// Shading and fills

TColor LightColor(TColor AColor) {
  // This function and the six after it differ only in the helper they call and the amount they
  // pass. Changing an amount shifts the shade for every view that uses that name.
  return kxGetLighterColor(AColor, 80);
}
TColor LightLightColor(TColor AColor) {
  return kxGetLighterColor(AColor, 40);
}
TColor DarkColor(TColor AColor) {
  return kxGetDarkerColor(AColor, 60);
}
TColor LightBorderColor(TColor AColor) {
  return kxGetLighterColor(AColor, 70);
}
TColor LightLightBorderColor(TColor AColor) {
  return kxGetLighterColor(AColor, 20);
}
TColor DarkBorderColor(TColor AColor) {
  return kxGetDarkerColor(AColor, 70);
}
TColor DarkDarkBorderColor(TColor AColor) {
  return kxGetDarkerColor(AColor, 20);
}

namespace {

// One colour paints the left and top sides, the other the right and bottom. The second pair is
// painted later and so owns the two shared corners: for R = (0, 0, 10, 10) the pixels (9, 0) and
// (0, 9) end in ARightBottom when both colours are set.
void DrawFrame(HDC DC, const TRect& R, TColor ALeftTop, TColor ARightBottom) {
  if (ALeftTop != clNone) {
    FillRectByColor(DC, TRect(R.Left, R.Top, R.Left + 1, R.Bottom), ALeftTop);
    FillRectByColor(DC, TRect(R.Left, R.Top, R.Right, R.Top + 1), ALeftTop);
  }
  if (ARightBottom != clNone) {
    FillRectByColor(DC, TRect(R.Right - 1, R.Top, R.Right, R.Bottom), ARightBottom);
    FillRectByColor(DC, TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), ARightBottom);
  }
}

// Extracts one 8-bit channel from a colour laid out as 0x00BBGGRR: shift 0 is red, 8 green, 16
// blue. For example 0x00804020 with shift 8 gives 0x40, or 64. The colour must already be resolved
// to RGB, since a system colour constant holds an index and not channels. The unsigned cast keeps
// the shift free of sign extension.
Byte Channel(TColor AColor, Integer AShift) {
  return static_cast<Byte>((static_cast<UINT32>(AColor) >> AShift) & 0xFF);
}

} // namespace

void kxNavBarDrawSelectedFrame(TCanvas* ACanvas, const TRect& R, TColor AOuterLeftTopColor,
                               TColor AOuterRightBottomColor, TColor AInnerLeftTopColor,
                               TColor AInnerRightBottomColor) {
  DrawFrame(ACanvas->Handle(), R, AOuterLeftTopColor, AOuterRightBottomColor);
  DrawFrame(ACanvas->Handle(), gxRectInflate(R, -1, -1), AInnerLeftTopColor, AInnerRightBottomColor);
}

// Decides the route for gradients and for the group drop mark: with GDI+ colours are blended by
// alpha, without it plain GDI fills stand in.
bool IsGdiPlusAvailable() {
  return CheckGdiPlus();
}

void GdipFillGradientRect(HDC DC, const TRect& R, TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                          Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode) {
  // GDI+ can't build a linear gradient over a rectangle without area, so an empty one ends here.
  if (R.IsEmpty()) return;
  // The mode's number is passed on unchanged, so TkxBarStyleGradientMode has to number its modes
  // in the same order as the GDI+ LinearGradientMode. Reordering either side would turn the
  // gradient without any compile error.
  kxGpFillRectByGradient(DC, R, AColor1, AColor2, static_cast<LinearGradientMode>(AGradientMode),
                         AAlphaBlend1, AAlphaBlend2);
}

void kxNavBarFillGradientRect(HDC DC, const TRect& R, TColor AColor1, TColor AColor2,
                              TkxBarStyleGradientMode AGradientMode) {
  // Resolving system colours first lets Channel read real components. It also lets two different
  // constants that stand for the same colour compare equal and take the solid path below.
  const TColor A = static_cast<TColor>(ColorToRGB(AColor1));
  const TColor B = static_cast<TColor>(ColorToRGB(AColor2));
  if (A == B) {
    FillRectByColor(DC, R, A);
    return;
  }
  const Integer W = R.Width(), H = R.Height();
  if (W <= 0 || H <= 0) return;
  // A channel has 256 levels, so more cells along an axis would add no visible steps. The cap also
  // bounds the work at 65,536 fills however large the rectangle is; below 256 pixels a cell is one
  // pixel wide or high.
  const Integer ACols = std::min(W, 256), ARows = std::min(H, 256);
  // The share of the way from A to B of cell I among N: 0 for a single cell (the start colour).
  auto Step = [](Integer I, Integer AFrom, Integer ATo, Integer N) {
    // Dividing by N - 1 makes the last cell reach the end colour exactly. With AFrom 100, ATo 200
    // and N 5, cell 2 gives MulDiv(2, 100, 4) = 50, so the channel becomes 150. A falling channel
    // works the same way with a negative difference.
    return N > 1 ? MulDiv(I, ATo - AFrom, N - 1) : 0;
  };
  auto Component = [&](Integer AShift, Integer I, Integer J) {
    const Integer From = Channel(A, AShift), To = Channel(B, AShift);
    switch (AGradientMode) {
    case gmHorizontal:
      return From + Step(I, From, To, ACols);
    case gmVertical:
      return From + Step(J, From, To, ARows);
    case gmForwardDiagonal:
      // Averages the progress along both axes: the top left cell has the start colour, and with
      // several rows and columns the bottom right one has the end colour.
      return From + (Step(I, From, To, ACols) + Step(J, From, To, ARows)) / 2;
    default:
      // The remaining diagonal counts columns from the right, so the start colour sits at the top
      // right and the end colour at the bottom left.
      return From + (Step(ACols - 1 - I, From, To, ACols) + Step(J, From, To, ARows)) / 2;
    }
  };
  Integer ATop = R.Top;
  for (Integer J = 0; J < ARows && ATop < R.Bottom; ++J) {
    // Each edge is computed from R.Top and not from the previous cell's height, so rounding
    // doesn't add up and the last row ends exactly at R.Bottom. With H = 600 and 256 rows the
    // first edges are at 2 and 5, giving rows of 2 and 3 pixels with no gap between them.
    const Integer ABottom = R.Top + MulDiv(J + 1, H, ARows);
    Integer ALeft = R.Left;
    for (Integer I = 0; I < ACols && ALeft < R.Right; ++I) {
      const Integer ARight = R.Left + MulDiv(I + 1, W, ACols);
      if (ARight > ALeft && ABottom > ATop) {
        const TColor C = static_cast<TColor>(RGB(static_cast<Byte>(Component(0, I, J)),
                                                 static_cast<Byte>(Component(8, I, J)),
                                                 static_cast<Byte>(Component(16, I, J))));
        FillRectByColor(DC, TRect(ALeft, ATop, ARight, ABottom), C);
      }
      // The next cell starts where this one ended, which keeps neighbouring cells from overlapping
      // or leaving a seam.
      ALeft = std::max(ALeft, ARight);
    }
    ATop = std::max(ATop, ABottom);
  }
}

// ---------------------------------------------------------------------------------------------------
// Element painters

#define KX_ELEMENT_PAINTER_INSTANCE(Class)                                                                   \
  const Class& Class::Instance() {                                                                           \
    struct TSingle : Class {};                                                                               \
    static const TSingle AInstance;                                                                          \
    return AInstance;                                                                                        \
  }

// Each expansion defines Instance() with a function-local static, built on the first call and then
// shared. The local TSingle derives from the painter because the painter's own destructor is
// protected, while the derived type gets a public one. A new painter class needs its own line here
// and its own Instance() declaration; otherwise the inherited Instance() returns the base painter
// and the overrides never run.
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarCustomBackgroundPainter)
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarCustomGroupBackgroundPainter)
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarCustomGroupBorderPainter)
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarCustomButtonPainter)
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarCustomImagePainter)
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarCustomSelectionPainter)
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarUltraFlatSelectionPainter)
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarCustomSignPainter)
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarCustomHintPainter)
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarCustomScrollButtonsPainter)
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarCustomDropTargetLinkPainter)
KX_ELEMENT_PAINTER_INSTANCE(TkxNavBarCustomDropTargetGroupPainter)
#undef KX_ELEMENT_PAINTER_INSTANCE

void TkxNavBarCustomBackgroundPainter::DrawPicture(TCanvas* ACanvas, const TRect& R, TPicture* APicture) {
  // The picture must exist and hold a graphic; nothing here tests for null. InternalDrawBackground
  // makes that test before it calls, and a direct caller has to do the same.
  TGraphic* AGraphic = APicture->Graphic();
  TBitmap* ABitmap = dynamic_cast<TBitmap*>(AGraphic);
  // Stays null when the graphic is already a bitmap, so the guard frees just the temporary copy
  // and never the picture's own bitmap.
  TBitmap* AOwned = nullptr;
  auto Free = Finally([&] {
    if (AOwned) AOwned->Free();
  });
  if (!ABitmap) {
    // BitBlt needs a bitmap's device context as its source, so a graphic of another kind is first
    // rendered once into a temporary bitmap and tiled from there.
    AOwned = New<TBitmap>();
    AOwned->SetPixelFormat(pf24bit);
    AOwned->SetSize(AGraphic->Width(), AGraphic->Height());
    // The handler is detached while the graphic draws itself, so a change notification raised by
    // drawing can't reach it and set off more work in the middle of a paint. The guard puts it
    // back at the end of this block, also when Draw throws.
    const TNotifyEvent AOnChange = AGraphic->OnChange();
    AGraphic->SetOnChange(nullptr);
    auto Restore = Finally([&] { AGraphic->SetOnChange(AOnChange); });
    AOwned->Canvas()->Draw(0, 0, AGraphic);
    ABitmap = AOwned;
  }
  const Integer W = ABitmap->Width(), H = ABitmap->Height();
  // The loops below advance by W and H, so a zero size would keep them from ever ending.
  if (W <= 0 || H <= 0) return;
  // Tiles start at R's top left corner, and the last column and row are cut to what is left. With
  // R 250 wide and a picture 100 wide, the columns are 100, 100 and 50 pixels.
  for (Integer Y = R.Top; Y < R.Bottom; Y += H)
    for (Integer X = R.Left; X < R.Right; X += W)
      BitBlt(ACanvas->Handle(), X, Y, std::min(W, R.Right - X), std::min(H, R.Bottom - Y),
             ABitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TkxNavBarCustomBackgroundPainter::InternalDrawBackground(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                              bool AEraseBackground, TColor ABackgroundColor,
                                                              TColor AColor1, TColor AColor2,
                                                              Byte AAlphaBlend1, Byte AAlphaBlend2,
                                                              TkxBarStyleGradientMode AGradientMode) const {
  // A usable picture replaces the erase, since its tiles cover R entirely. With neither a picture
  // nor AEraseBackground, whatever is already on the canvas stays as the bottom layer.
  if (APicture && APicture->Graphic() && !APicture->Graphic()->Empty())
    DrawPicture(ACanvas, R, APicture);
  else if (AEraseBackground)
    FillRectByColor(ACanvas->Handle(), R, ABackgroundColor);
  // The colour layer comes after the picture. Equal colours at full alpha therefore hide the
  // picture completely; for it to show through, the alpha values have to be below 255.
  if (AColor1 == AColor2 && AAlphaBlend1 == 255 && AAlphaBlend2 == 255)
    FillRectByColor(ACanvas->Handle(), R, AColor1);
  else
    InternalDrawGradientBackground(ACanvas, R, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode);
}

void TkxNavBarCustomBackgroundPainter::InternalDrawGradientBackground(
    TCanvas* ACanvas, const TRect& R, TColor AColor1, TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
    TkxBarStyleGradientMode AGradientMode) const {
  // The fallback has no alpha: it paints nothing when both alpha values are 0 or a colour is
  // clNone, and otherwise paints at full strength. Alphas of 0 and 128, for instance, give an
  // opaque gradient here but a translucent one under GDI+.
  if (IsGdiPlusAvailable())
    GdipFillGradientRect(ACanvas->Handle(), R, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode);
  else if ((AAlphaBlend1 != 0 || AAlphaBlend2 != 0) && AColor1 != clNone && AColor2 != clNone)
    kxNavBarFillGradientRect(ACanvas->Handle(), R, AColor1, AColor2, AGradientMode);
}

void TkxNavBarCustomGroupBackgroundPainter::InternalDrawBackground(
    TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
    Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode) const {
  // Goes straight to the standard background painter, not to the view's BackgroundPainterClass(),
  // so overriding that slot leaves group areas unchanged. Erasing is off, so with partial alpha
  // and no picture the bar's own background shows through.
  TkxNavBarCustomBackgroundPainter::Instance().DrawBackground(
      ACanvas, R, APicture, false, clNone, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode);
}

void TkxNavBarCustomButtonPainter::InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                      TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                                                      Byte AAlphaBlend2,
                                                      TkxBarStyleGradientMode AGradientMode, TColor,
                                                      const TkxNavBarObjectStates&) const {
  // The border colour and the state are left unnamed: the standard button is a plain background
  // that looks the same hot, pressed or idle. Views that want borders or state feedback override
  // this method.
  TkxNavBarCustomBackgroundPainter::Instance().DrawBackground(
      ACanvas, R, APicture, false, clBtnFace, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode);
}

bool TkxNavBarCustomImagePainter::IsValidImage(TCustomImageList* AImageList, Integer AImageIndex) {
  return IsImageAssigned(AImageList, AImageIndex);
}

void TkxNavBarCustomImagePainter::InternalDrawImage(TCanvas* ACanvas, TCustomImageList* AImageList,
                                                    Integer AImageIndex, TRect R, bool AEnabled) const {
  // Leaving before SaveDC means that a link or group without an image costs no device context
  // work.
  if (!IsValidImage(AImageList, AImageIndex)) return;
  const HDC DC = ACanvas->Handle();
  // The image list may alter the device context while drawing. Saving and restoring around the
  // call keeps such changes, clipping included, away from the elements painted afterwards.
  const Integer ASaved = SaveDC(DC);
  auto Restore = Finally([&] { RestoreDC(DC, ASaved); });
  // Only the top left corner of R is used: the image is neither centred nor scaled to the
  // rectangle here, so the view info has to supply a position that already fits.
  AImageList->Draw(ACanvas, R.Left, R.Top, AImageIndex, AEnabled || DrawIconsAsEnabled);
}

TkxNavBarSelectionColors TkxNavBarCustomSelectionPainter::GetColors(const TkxNavBarObjectStates&,
                                                                    TColor) const {
  // All five colours stay clNone, so the standard painter draws nothing even for a hot or pressed
  // element. Derived painters give the selection its look by overriding this method.
  return TkxNavBarSelectionColors();
}

bool TkxNavBarCustomSelectionPainter::IsPressed(const TkxNavBarObjectStates& AState) const {
  // A selected element counts as pressed here, unlike in the ultra flat painter.
  return AState.Contains(sPressed) || AState.Contains(sSelected);
}

void TkxNavBarCustomSelectionPainter::InternalDrawSelection(TCanvas* ACanvas, TRect R, TColor ABackColor,
                                                            const TkxNavBarObjectStates& AState) const {
  if (!AState.Contains(sHotTracked) && !AState.Contains(sPressed) && !AState.Contains(sSelected)) return;
  // GetColors is virtual, so a derived painter can change the look by returning other colours and
  // reuse the drawing below.
  const TkxNavBarSelectionColors C = GetColors(AState, ABackColor);
  kxNavBarDrawSelectedFrame(ACanvas, R, C.OuterLeftTop, C.OuterRightBottom, C.InnerLeftTop,
                            C.InnerRightBottom);
  // The fill starts one pixel in, on the rectangle the inner frame was drawn on. It spares the
  // outer frame and covers the inner one when both are set.
  if (C.Fill != clNone) FillRectByColor(ACanvas->Handle(), gxRectInflate(R, -1, -1), C.Fill);
}

TkxNavBarSelectionColors TkxNavBarUltraFlatSelectionPainter::GetColors(const TkxNavBarObjectStates& AState,
                                                                       TColor) const {
  TkxNavBarSelectionColors C;
  // One colour on all four outer sides gives a flat outline with no raised or sunken effect. The
  // inner colours stay clNone, so there is no second frame.
  C.OuterLeftTop = C.OuterRightBottom = static_cast<TColor>(ColorToRGB(clHighlight));
  // IsPressed picks between two fills. Because the override below excludes selected elements, a
  // selected one gets the same fill as a merely hot one, and the other fill marks a press on an
  // unselected element.
  C.Fill = kxGetNearestColor(IsPressed(AState) ? GetLightColor(14, 44, 40) : GetLightColor(254, 30, 72));
  return C;
}

bool TkxNavBarUltraFlatSelectionPainter::IsPressed(const TkxNavBarObjectStates& AState) const {
  return AState.Contains(sPressed) && !AState.Contains(sSelected);
}

void TkxNavBarCustomHintPainter::InternalDrawHint(TCanvas* ACanvas, TRect R, const String& AHintText,
                                                  TPicture* APicture, TColor AColor1, TColor AColor2,
                                                  Byte AAlphaBlend1, Byte AAlphaBlend2,
                                                  TkxBarStyleGradientMode AGradientMode, TFont* AFont) const {
  if (AHintText.empty()) return;
  TkxNavBarCustomBackgroundPainter::Instance().DrawBackground(
      ACanvas, R, APicture, true, clInfoBk, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode);
  // DrawEdge takes a pointer to a modifiable rectangle, so it works on a copy.
  RECT AEdge = R;
  DrawEdge(ACanvas->Handle(), &AEdge, BDR_RAISEDOUTER, BF_RECT);
  // Steps inside the one-pixel edge, then adds the text offset on the left and top. For R = (0, 0,
  // 100, 20) the text gets (3, 3, 99, 19). Code that sizes the hint window has to allow for the
  // same insets, or the text wraps or is cut.
  R = gxRectInflate(R, -1, -1);
  R.Left += kxNavBarHintWindowTextOffset.X;
  R.Top += kxNavBarHintWindowTextOffset.Y;
  ACanvas->Font()->Assign(AFont);
  // DT_NOPREFIX shows an ampersand as written and doesn't turn it into an underline; DT_WORDBREAK
  // wraps long text at the right edge.
  gxDrawText(ACanvas, AHintText, R, DT_WORDBREAK | DT_NOPREFIX);
}

void TkxNavBarCustomDropTargetLinkPainter::InternalDrawTargetLink(TCanvas* ACanvas, TPoint P1, TPoint P2,
                                                                  TPoint P3, TPoint P4, TPoint P5, TPoint P6,
                                                                  TColor AColor) const {
  // Pen and brush share one colour, so outline and fill merge into a solid mark. Both settings
  // stay on the canvas after the call.
  ACanvas->Brush()->SetColor(AColor);
  ACanvas->Brush()->SetStyle(bsSolid);
  ACanvas->Pen()->SetColor(AColor);
  ACanvas->Pen()->SetStyle(psSolid);
  // A single closed path draws both triangles and the line: it returns to P1, crosses to P4, goes
  // round the second triangle, and closing it retraces the line. If the three points of a triangle
  // coincide, just the line remains visible.
  ACanvas->Polygon({P1, P2, P3, P1, P4, P5, P6, P4});
}

void TkxNavBarCustomDropTargetGroupPainter::InternalDrawTargetGroup(
    TCanvas* ACanvas, TRect R, TColor AColor1, TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
    TkxBarStyleGradientMode AGradientMode) const {
  // With alpha the caption can be tinted and stay readable. The plain gradient would be opaque and
  // hide it, so without GDI+ a two-pixel frame in AColor1 marks the group, and the second colour,
  // the alphas and the mode play no part.
  if (IsGdiPlusAvailable())
    TkxNavBarCustomBackgroundPainter::Instance().DrawBackground(
        ACanvas, R, nullptr, false, clNone, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode);
  else {
    const HDC DC = ACanvas->Handle();
    FillRectByColor(DC, TRect(R.Left, R.Top, R.Left + 2, R.Bottom), AColor1);
    FillRectByColor(DC, TRect(R.Left, R.Top, R.Right, R.Top + 2), AColor1);
    FillRectByColor(DC, TRect(R.Right - 2, R.Top, R.Right, R.Bottom), AColor1);
    FillRectByColor(DC, TRect(R.Left, R.Bottom - 2, R.Right, R.Bottom), AColor1);
  }
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarElementPainter

const TkxNavBarCustomBackgroundPainter& TkxNavBarElementPainter::BackgroundPainterClass() {
  // These slots return references to static objects, so callers never free them. A view overrides
  // one to return the Instance() of its own painter class.
  return TkxNavBarCustomBackgroundPainter::Instance();
}
const TkxNavBarCustomButtonPainter& TkxNavBarElementPainter::ButtonPainterClass() {
  return TkxNavBarCustomButtonPainter::Instance();
}
const TkxNavBarCustomDropTargetGroupPainter& TkxNavBarElementPainter::DropTargetGroupPainterClass() {
  return TkxNavBarCustomDropTargetGroupPainter::Instance();
}
const TkxNavBarCustomDropTargetLinkPainter& TkxNavBarElementPainter::DropTargetLinkPainterClass() {
  return TkxNavBarCustomDropTargetLinkPainter::Instance();
}
const TkxNavBarCustomGroupBackgroundPainter& TkxNavBarElementPainter::GroupBackgroundPainterClass() {
  return TkxNavBarCustomGroupBackgroundPainter::Instance();
}
const TkxNavBarCustomGroupBorderPainter& TkxNavBarElementPainter::GroupBorderPainterClass() {
  return TkxNavBarCustomGroupBorderPainter::Instance();
}
const TkxNavBarCustomImagePainter& TkxNavBarElementPainter::ImagePainterClass() {
  return TkxNavBarCustomImagePainter::Instance();
}
const TkxNavBarCustomScrollButtonsPainter& TkxNavBarElementPainter::ScrollButtonsPainterClass() {
  return TkxNavBarCustomScrollButtonsPainter::Instance();
}
const TkxNavBarCustomSelectionPainter& TkxNavBarElementPainter::SelectionPainterClass() {
  return TkxNavBarCustomSelectionPainter::Instance();
}
const TkxNavBarCustomSignPainter& TkxNavBarElementPainter::SignPainterClass() {
  return TkxNavBarCustomSignPainter::Instance();
}

void TkxNavBarElementPainter::DoDrawHint(TCanvas* ACanvas, const TRect& ARect) {
  // The hint painter is taken directly and not through a slot, so a view with a different hint
  // overrides DoDrawHint as a whole.
  TkxNavBarViewInfo* V = ViewInfo();
  TkxNavBarCustomHintPainter::Instance().DrawHint(
      ACanvas, ARect, V->HintText(), V->HintImage(), V->HintBackColor(), V->HintBackColor2(),
      V->HintAlphaBlend(), V->HintAlphaBlend2(), V->HintGradientMode(), V->HintFont());
}

void TkxNavBarElementPainter::DrawBackground() {
  TkxNavBarViewInfo* V = ViewInfo();
  // Erasing is on, so without a picture the client area is first filled with the bar's Color, and
  // translucent background colours blend with that and not with old pixels.
  BackgroundPainterClass().DrawBackground(Canvas(), NavBar()->ClientRect(), V->BgImage(), true,
                                          NavBar()->Color(), V->BgBackColor(), V->BgBackColor2(),
                                          V->BgAlphaBlend(), V->BgAlphaBlend2(), V->BgGradientMode());
}

void TkxNavBarElementPainter::DrawChildGroupSelection(TkxNavBarChildGroupViewInfo* AInfo) {
  SelectionPainterClass().DrawSelection(Canvas(), AInfo->SelectionRect(), AInfo->BgBackColor(),
                                        AInfo->GetState());
}

void TkxNavBarElementPainter::DrawGroupBackground(TkxNavBarGroupViewInfo* AInfo) {
  // Covers just the items area; the caption is painted separately by DrawGroupCaptionButton.
  GroupBackgroundPainterClass().DrawBackground(
      Canvas(), AInfo->ItemsRect(), AInfo->BgImage(), AInfo->BgBackColor(), AInfo->BgBackColor2(),
      AInfo->BgAlphaBlend(), AInfo->BgAlphaBlend2(), AInfo->BgGradientMode());
}

void TkxNavBarElementPainter::DrawGroupBorder(TkxNavBarGroupViewInfo* AInfo) {
  // Restricted to the active group. The caption flag lets a border painter choose its sides, for
  // example leaving the top open below a visible caption.
  if (ViewInfo()->IsGroupActive(AInfo->Group()))
    GroupBorderPainterClass().DrawBorder(Canvas(), AInfo->ItemsRect(), AInfo->BorderColor(),
                                         AInfo->IsCaptionVisible());
}

void TkxNavBarElementPainter::DrawGroupCaptionButton(TkxNavBarGroupViewInfo* AInfo) {
  ButtonPainterClass().DrawButton(
      Canvas(), AInfo->CaptionRect(), AInfo->CaptionImage(), AInfo->CaptionBackColor(),
      AInfo->CaptionBackColor2(), AInfo->CaptionAlphaBlend(), AInfo->CaptionAlphaBlend2(),
      AInfo->CaptionGradientMode(), AInfo->CaptionBorderColor(), AInfo->GetState());
}

void TkxNavBarElementPainter::DrawGroupCaptionImage(TkxNavBarGroupViewInfo* AInfo) {
  // Passes true for the enabled look, so a caption image is never greyed here.
  ImagePainterClass().DrawImage(Canvas(), AInfo->GetImageList(), AInfo->ImageIndex(),
                                AInfo->CaptionImageRect(), true);
}

void TkxNavBarElementPainter::DrawGroupCaptionSign(TkxNavBarGroupViewInfo* AInfo) {
  // A group without an expand button has no sign. Both caption colours go along so that a sign
  // painter can match the button behind it.
  if (AInfo->Group()->ShowExpandButton())
    SignPainterClass().DrawSign(Canvas(), AInfo->CaptionSignRect(), AInfo->CaptionSignColor(),
                                AInfo->CaptionBackColor(), AInfo->CaptionBackColor2(), AInfo->GetState());
}

void TkxNavBarElementPainter::DrawGroupControl(TCanvas* ACanvas, const TRect& ARect,
                                               TkxNavBarGroupViewInfo* AInfo) {
  // Same painter as the group background but with the Control values of the style, drawn on the
  // canvas and rectangle the caller passes in and not on the bar's own.
  GroupBackgroundPainterClass().DrawBackground(
      ACanvas, ARect, AInfo->ControlImage(), AInfo->ControlBackColor(), AInfo->ControlBackColor2(),
      AInfo->ControlAlphaBlend(), AInfo->ControlAlphaBlend2(), AInfo->ControlGradientMode());
}

void TkxNavBarElementPainter::DrawItemImage(TkxNavBarLinkViewInfo* AInfo) {
  // A disabled link is still drawn in the enabled look when UseDisabledImages() is true, so the
  // image list isn't asked to grey it as well.
  ImagePainterClass().DrawImage(Canvas(), AInfo->GetImageList(), AInfo->ImageIndex(), AInfo->ImageRect(),
                                AInfo->IsEnabled() || AInfo->UseDisabledImages());
  // A link normally has a caption area; when that is empty, the focus rectangle goes one pixel
  // around the image, so keyboard focus stays visible.
  if (AInfo->CaptionRect().IsEmpty() && AInfo->Link()->IsFocused())
    DrawSolidFocusRect(gxRectInflate(AInfo->ImageRect(), 1, 1), AInfo->FontColor());
}

void TkxNavBarElementPainter::DrawItemSelection(TkxNavBarLinkViewInfo* AInfo) {
  // A disabled item gets no selection, whatever its state says. The back colour is the group's,
  // since that is the surface the selection lies on.
  if (AInfo->Item()->Enabled())
    SelectionPainterClass().DrawSelection(Canvas(), AInfo->SelectionRect(),
                                          AInfo->GroupViewInfo()->BgBackColor(), AInfo->GetState());
}

void TkxNavBarElementPainter::DrawTopScrollButton() {
  TkxNavBarViewInfo* V = ViewInfo();
  TkxNavBarBaseStyle* S = V->TopScrollButtonStyle();
  ScrollButtonsPainterClass().DrawTopButton(Canvas(), V->TopScrollButtonRect(), ButtonPainterClass(),
                                            S->BackColor(), S->BackColor2(), S->AlphaBlending(),
                                            S->AlphaBlending2(), S->GradientMode(), V->BorderColor(),
                                            V->TopScrollButtonState());
  const TRect R = V->TopScrollButtonRect();
  // Cuts the button out of the clip region so that items painted later can't cover it. It has to
  // follow the drawing, or the button would clip itself away, and the button has to be painted
  // before the content it overlaps.
  ExcludeClipRect(Canvas()->Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

void TkxNavBarElementPainter::DrawBottomScrollButton() {
  TkxNavBarViewInfo* V = ViewInfo();
  TkxNavBarBaseStyle* S = V->BottomScrollButtonStyle();
  ScrollButtonsPainterClass().DrawBottomButton(Canvas(), V->BottomScrollButtonRect(), ButtonPainterClass(),
                                               S->BackColor(), S->BackColor2(), S->AlphaBlending(),
                                               S->AlphaBlending2(), S->GradientMode(), V->BorderColor(),
                                               V->BottomScrollButtonState());
  const TRect R = V->BottomScrollButtonRect();
  // Protects the bottom button in the same way; the two exclusions add up on the same device
  // context.
  ExcludeClipRect(Canvas()->Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

void TkxNavBarElementPainter::DrawDropTargetGroupSelection() {
  TkxCustomNavBar* ANavBar = NavBar();
  if (!ANavBar->EnableDragging() || !ANavBar->IsTargetValid()) return;
  TkxNavBarViewInfo* V = ViewInfo();
  TkxNavBarGroupViewInfo* AInfo = nullptr;
  // A known target group is looked up directly. Otherwise the drop point decides, with captions
  // tried before item areas.
  if (ANavBar->TargetGroup())
    AInfo = V->GetGroupViewInfoByGroup(ANavBar->TargetGroup());
  else {
    AInfo = V->GetGroupViewInfoAtCaptionPos(ANavBar->TargetPoint());
    if (!AInfo) AInfo = V->GetGroupViewInfoAtItemsPos(ANavBar->TargetPoint());
  }
  // A group dragged over itself gets no mark, and neither does a point that hits no group.
  if (!AInfo || AInfo->Group() == ANavBar->SourceGroup()) return;
  DropTargetGroupPainterClass().DrawTargetGroup(
      Canvas(), AInfo->CaptionRect(), V->DragDropGroupTargetBackColor(), V->DragDropGroupTargetBackColor2(),
      V->DragDropGroupTargetAlphaBlend(), V->DragDropGroupTargetAlphaBlend2(),
      V->DragDropGroupTargetGradient());
}

void TkxNavBarElementPainter::DrawDropTargetLinkSelection() {
  TkxCustomNavBar* ANavBar = NavBar();
  if (!ANavBar->EnableDragging()) return;
  if (!ANavBar->SourceLink() && !ANavBar->SourceItem() && !ANavBar->SourceGroup()) return;
  // Links and groups can both be dropped between items, so either permission is enough.
  if (!ANavBar->IsAllowDropLink() && !ANavBar->IsAllowDropGroup()) return;
  const Integer P = ANavBar->TargetPosition();
  TkxNavBarGroupViewInfo* AInfo =
      ANavBar->TargetGroup() ? ViewInfo()->GetGroupViewInfoByGroup(ANavBar->TargetGroup()) : nullptr;
  if (!AInfo) return;
  const Integer N = AInfo->InfoCount();
  // Without a position or without items there is nothing to place the mark against. Past this line
  // at least one neighbour is found, and DoDrawDropTargetLinkSelection depends on that.
  if (P == -1 || N == 0) return;
  TkxNavBarCustomItemViewInfo* AAbove = nullptr;
  TkxNavBarCustomItemViewInfo* ABelow = nullptr;
  // P is the insertion index. With N = 3, P = 1 lies between items 0 and 1, P = 0 has just item 0
  // below it, and P = 3 has just item 2 above it.
  if (P >= 1 && P <= N - 1) {
    AAbove = AInfo->Infos(P - 1);
    ABelow = AInfo->Infos(P);
  } else if (P == 0)
    ABelow = AInfo->Infos(0);
  else
    AAbove = AInfo->Infos(N - 1);
  DoDrawDropTargetLinkSelection(AInfo, AAbove, ABelow);
}

// At least one of the two items must be non-null, because AItemBelow is dereferenced without a
// test when AItemAbove is null. When both are given, the upper one fixes the position.
void TkxNavBarElementPainter::DoDrawDropTargetLinkSelection(TkxNavBarGroupViewInfo* AGroupInfo,
                                                            TkxNavBarCustomItemViewInfo* AItemAbove,
                                                            TkxNavBarCustomItemViewInfo* AItemBelow) {
  TkxNavBarViewInfo* V = ViewInfo();
  const bool AIcon = AGroupInfo->IsViewAsIconView();
  const Integer AW = V->GetDragArrowWidth(), AH = V->GetDragArrowHeight();
  Integer W;
  TPoint S, E;
  if (AItemAbove) {
    const TRect& R = AItemAbove->Rect();
    W = R.Width();
    // In an icon view the neighbours stand side by side, so the mark is a vertical line on the
    // item's right edge; in a list it is a horizontal line along the bottom edge.
    S = AIcon ? TPoint{R.Right, R.Top} : TPoint{R.Left, R.Bottom};
    E = TPoint{R.Right, R.Bottom};
  } else {
    const TRect& R = AItemBelow->Rect();
    W = R.Width();
    S = TPoint{R.Left, R.Top};
    // Before the first item the mark moves to the near side: the left edge in an icon view, the
    // top edge in a list.
    E = AIcon ? TPoint{R.Left, R.Bottom} : TPoint{R.Right, R.Top};
  }
  // One pixel of slack accepts a mark lying right on the border of the items area. Both ends have
  // to be inside, so a mark next to an item scrolled partly out of view is dropped entirely and
  // not cut.
  const TRect AArea = gxRectInflate(AGroupInfo->ItemsRect(), 1, 1);
  auto Inside = [&](const TPoint& P) {
    return P.X >= AArea.Left && P.X <= AArea.Right && P.Y >= AArea.Top && P.Y <= AArea.Bottom;
  };
  if (!Inside(S) || !Inside(E)) return;
  TPoint P1, P2, P3, P4, P5, P6;
  if (AIcon) {
    // Collapsing each triangle to a point leaves a plain line from S to E.
    P1 = P2 = P3 = S;
    P4 = P5 = P6 = E;
  } else {
    // Two arrowheads point inwards from the ends of the line. With S = (10, 50), W = 100, AW = 5
    // and AH = 8 the tips are P1 = (15, 50) and P4 = (104, 50), the left base runs from (10, 46)
    // to (10, 54), and the right base stands at x = 109.
    P1 = TPoint{S.X + AW, S.Y};
    P4 = TPoint{S.X + W - 1 - AW, E.Y};
    // Without an item above, the upper half of both arrowheads is flattened onto the line, so the
    // mark doesn't reach over the edge of the group; the next line does the same below the last
    // item.
    P2 = AItemAbove ? TPoint{S.X, S.Y - AH / 2} : S;
    P3 = AItemBelow ? TPoint{S.X, S.Y + AH / 2} : S;
    P5 = TPoint{P2.X + W - 1, P2.Y};
    P6 = TPoint{P3.X + W - 1, P3.Y};
  }
  DropTargetLinkPainterClass().DrawTargetLink(Canvas(), P1, P2, P3, P4, P5, P6,
                                              V->DragDropItemTargetBackColor());
}
