/*
 * Gives the side bar view whose open group is scrolled by buttons set beside the group captions.
 * The painter is the entry point: it is registered under the view's id and names the classes that
 * lay out, control and draw the bar. The view info supplies tight metrics, default styles and the
 * two button squares, which rely on the caption layout having shortened the captions next to them.
 * For a link hint the controller sizes and places a window over the hot link and the painter
 * redraws that link in it, so both work from the same selection rectangle.
 */
#include "ui/navbar/kxNavBarToolBoxView.h"

#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarOfficeViews.h"
#include "ui/navbar/kxNavBarOptions.h"
#include "ui/navbar/kxNavBarViews.h"

// ---------------------------------------------------------------------------------------------------
// TkxNavBarVSToolBoxViewInfo

Integer TkxNavBarVSToolBoxViewInfo::GetGroupCaptionHeightAddon() {
  return gxGetValueCurrentDPI(4);
}

Integer TkxNavBarVSToolBoxViewInfo::GetGroupSeparatorWidth() {
  return gxGetValueCurrentDPI(1);
}

Integer TkxNavBarVSToolBoxViewInfo::GetGroupCaptionSeparatorWidth() {
  return gxGetValueCurrentDPI(2);
}

bool TkxNavBarVSToolBoxViewInfo::CanHasScrollButtonInGroupCaption() {
  // With child groups allowed the open group is scrolled by a scroll bar instead, so the captions
  // keep their full width. The caption layout asks this before it cuts out room for the buttons.
  return !NavBar()->OptionsBehavior()->Common()->AllowChildGroups();
}

void TkxNavBarVSToolBoxViewInfo::AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  kxNavBarAssignButtonFaceStyle(AStyle);
}

void TkxNavBarVSToolBoxViewInfo::AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultBackgroundStyle(AStyle);
}

void TkxNavBarVSToolBoxViewInfo::AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) {
  AssignDefaultBackgroundStyle(AStyle);
  AStyle->Font()->SetColor(clBtnText);
}

void TkxNavBarVSToolBoxViewInfo::AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) {
  kxNavBarAssignButtonTextItemStyle(AStyle);
}

void TkxNavBarVSToolBoxViewInfo::AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) {
  AStyle->ResetValues();
  // Copies the item default as it is at this moment, so that style has to be filled first. The
  // text colour is set last, or the copy would replace it.
  AStyle->Assign(DefaultStyle(dsItem));
  AStyle->Font()->SetColor(clBtnShadow);
}

namespace {

// The square right of a caption, in the room the caption leaves for it.
TRect ButtonBesideCaption(const TRect& ACaption) {
  const Integer H = ACaption.Height();
  TRect R = ACaption;
  // A square of the caption's height, moved out by its own width plus a gap of 2. A caption ending
  // at 78 and 20 high gives 58..78, moved to 80..100: the 22 pixels that the caption layout took
  // off.
  R.Left = R.Right - H;
  return gxRectOffset(R, H + 2, 0);
}

} // namespace

TRect TkxNavBarVSToolBoxViewInfo::GetTopScrollButtonRect() {
  TkxNavBarGroupViewInfo* AActive = ActiveGroupViewInfo();
  // TkxNavBarViewInfo gives no rectangle when there is nothing to scroll to. Here the scroll
  // position plays no part, so the button keeps its place at the end of the list too.
  if (GroupCount() == 0 || !AActive) return TRect();
  return ButtonBesideCaption(AActive->CaptionRect());
}

TRect TkxNavBarVSToolBoxViewInfo::GetBottomScrollButtonRect() {
  TkxNavBarGroupViewInfo* AActive = ActiveGroupViewInfo();
  if (GroupCount() == 0 || !AActive) return TRect();
  const Integer AIndex = IndexOfGroupViewInfo(AActive);
  if (AIndex < GroupCount() - 1) return ButtonBesideCaption(Groups(AIndex + 1)->CaptionRect());
  // The last group has no caption after it, so the square beside its own caption is moved down by
  // the height of the links: 0..20 over 200 pixels of links becomes 200..220.
  return gxRectOffset(ButtonBesideCaption(AActive->CaptionRect()), 0, AActive->ItemsRect().Height());
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarVSToolBoxController

String TkxNavBarVSToolBoxController::GetLinkHintText(TkxNavBarItemLink* ALink) {
  const String AText = Inherited::GetLinkHintText(ALink);
  if (!AText.empty() || !ALink->Item()) return AText;
  return ALink->Item()->Caption();
}

TRect TkxNavBarVSToolBoxController::GetLinkHintRect(TkxNavBarItemLink* ALink) {
  TkxNavBarViewInfo* AViewInfo = ViewInfo();
  TkxNavBarLinkViewInfo* AInfo = AViewInfo->GetLinkViewInfoByLink(ALink);
  if (!AInfo) return TRect();
  TRect R = AInfo->SelectionRect();
  TgxScreenCanvas* ACanvas = gxScreenCanvas();
  // The text measured is the view info's hint text in the hint font, so that text must already
  // belong to this link. DT_CALCRECT sizes the rectangle without drawing.
  ACanvas->Font()->Assign(AViewInfo->HintFont());
  TRect AText;
  gxDrawText(ACanvas->Handle(), AViewInfo->HintText(), AText,
             static_cast<UINT>(AInfo->GetDrawEdgeFlag()) | DT_CALCRECT);
  // A caption 60 wide that starts at 20, with a hint text 100 wide, moves the right edge to 124. A
  // text that fits leaves the selection rectangle as it is.
  if (AText.Width() > AInfo->CaptionRect().Width()) R.Right = AInfo->CaptionRect().Left + AText.Width() + 4;
  return R;
}

void TkxNavBarVSToolBoxController::DoShowLinkHint(THintInfo& AHintInfo, TkxNavBarLinkViewInfo* ALinkInfo) {
  Inherited::DoShowLinkHint(AHintInfo, ALinkInfo);
  // The hint window takes only the size of the hint rectangle; its place is given here.
  AHintInfo.HintPos = NavBar()->ClientToScreen(ALinkInfo->SelectionRect().TopLeft());
}

// ---------------------------------------------------------------------------------------------------
// Element painters

const TkxNavBarVSToolBoxButtonPainter& TkxNavBarVSToolBoxButtonPainter::Instance() {
  static const TkxNavBarVSToolBoxButtonPainter AInstance;
  return AInstance;
}

void TkxNavBarVSToolBoxButtonPainter::InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture,
                                                         TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                                                         Byte AAlphaBlend2,
                                                         TkxBarStyleGradientMode AGradientMode, TColor,
                                                         const TkxNavBarObjectStates& AState) const {
  // The frame shades come from the first fill colour, and the border colour passed in is not used.
  // A pressed button swaps the light and dark edges, which makes it look sunk.
  const TColor C = AColor1;
  const TkxNavBarSelectionColors AFrames =
      AState.Contains(sPressed)
          ? TkxNavBarSelectionColors{clNone, DarkDarkBorderColor(C), LightLightBorderColor(C),
                                     DarkBorderColor(C), clNone}
          : TkxNavBarSelectionColors{clNone, LightLightBorderColor(C), DarkDarkBorderColor(C),
                                     LightBorderColor(C), clNone};
  kxNavBarDrawFramedButton(ACanvas, R, APicture, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode,
                           AState, AFrames, false);
}

const TkxNavBarVSToolBoxSelectionPainter& TkxNavBarVSToolBoxSelectionPainter::Instance() {
  static const TkxNavBarVSToolBoxSelectionPainter AInstance;
  return AInstance;
}

TkxNavBarSelectionColors TkxNavBarVSToolBoxSelectionPainter::GetColors(const TkxNavBarObjectStates& AState,
                                                                       TColor ABackColor) const {
  TkxNavBarSelectionColors C = TkxNavBarBaseSelectionPainter::GetColors(AState, ABackColor);
  if (IsPressed(AState)) {
    C.InnerLeftTop = DarkBorderColor(ABackColor);
    C.OuterRightBottom = LightBorderColor(ABackColor);
  } else
    C.OuterLeftTop = LightBorderColor(ABackColor);
  return C;
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarVSToolBoxPainter

const TkxNavBarCustomButtonPainter& TkxNavBarVSToolBoxPainter::ButtonPainterClass() {
  return TkxNavBarVSToolBoxButtonPainter::Instance();
}

const TkxNavBarCustomSelectionPainter& TkxNavBarVSToolBoxPainter::SelectionPainterClass() {
  return TkxNavBarVSToolBoxSelectionPainter::Instance();
}

void TkxNavBarVSToolBoxPainter::DrawLinkHintWindow(TCanvas* ACanvas, const TRect& ARect) {
  TkxNavBarItemLink* ALink = NavBar()->HotTrackedLink();
  TkxNavBarLinkViewInfo* AInfo = ALink ? ViewInfo()->GetLinkViewInfoByLink(ALink) : nullptr;
  if (!AInfo) return;
  const TRect ASelection = AInfo->SelectionRect();
  const Integer dX = -ASelection.Left, dY = -ASelection.Top;
  // The window's origin is the link's top left corner. A selection of 5..105 by 40..60 in a hint
  // 130 wide gives dX -5, dY -40 and 30 extra pixels, which widen the background and the caption
  // but leave the image where it is.
  const Integer AWider = ARect.Width() - ASelection.Width();
  TRect R = gxRectOffset(ASelection, dX, dY);
  R.Right += AWider;
  TkxNavBarGroupViewInfo* AGroupInfo = AInfo->GroupViewInfo();
  BackgroundPainterClass().DrawBackground(ACanvas, R, AGroupInfo->BgImage(), false, clBtnFace,
                                          AGroupInfo->BgBackColor(), AGroupInfo->BgBackColor2(),
                                          AGroupInfo->BgAlphaBlend(), AGroupInfo->BgAlphaBlend2(),
                                          AGroupInfo->BgGradientMode());
  SelectionPainterClass().DrawSelection(ACanvas, R, AGroupInfo->BgBackColor(), {sHotTracked});
  ImagePainterClass().DrawImage(ACanvas, AInfo->GetImageList(), AInfo->ImageIndex(),
                                gxRectOffset(AInfo->ImageRect(), dX, dY), true);
  ACanvas->Font()->Assign(AInfo->Font());
  TRect ACaption = gxRectOffset(AInfo->CaptionRect(), dX, dY);
  ACaption.Right += AWider;
  gxDrawText(ACanvas, AInfo->Caption(), ACaption, static_cast<UINT>(AInfo->GetDrawEdgeFlag()));
}

void kxNavBarVSToolBoxViewInitialize() {
  RegisterView(kxNavBarVSToolBoxViewID, u"VSToolBoxView", TkxNavBarVSToolBoxPainter::StaticClass());
}

void kxNavBarVSToolBoxViewFinalize() {
  UnRegisterView(kxNavBarVSToolBoxViewID);
}
