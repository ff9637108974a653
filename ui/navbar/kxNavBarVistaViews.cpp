/*
 * Draws an Explorer-bar style nav bar with skin elements while the system theme is active, and
 * with flat system colours otherwise. The helper hands out null elements when the theme is off,
 * and the painter turns to inherited drawing when a skin element is not drawn. The view infos make
 * the same theme test for fonts, colours and edges, so text and background must be changed
 * together. The view becomes available by id once RegisterVistaViews has run.
 */
#include "ui/navbar/kxNavBarVistaViews.h"

#include <algorithm>

#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarViews.h"

namespace {

const char16_t* const kVistaFontName = u"Segoe UI";

// The element's text colour, else AColor (also for an element that leaves its text colour default).
TColor TextColorOr(TkxSkinElement* AElement, TColor AColor) {
  return AElement && AElement->TextColor() != clDefault ? AElement->TextColor() : AColor;
}

// Gives null for a null painter, so callers check the result before use.
TkxNavBarSkinBasedPainterHelper* HelperOf(TkxNavBarPainter* APainter) {
  return APainter ? kxNavBarSkinHelper(APainter) : nullptr;
}

void RemoveUnderline(TkxNavBarBaseStyle* AStyle) {
  // The style set is read, changed and written back whole, which keeps the other styles such as
  // bold.
  TFontStyles AStyles = AStyle->Font()->Style();
  AStyles.Exclude(fsUnderline);
  AStyle->Font()->SetStyle(AStyles);
}

} // namespace

bool kxNavBarVistaThemeActive() {
  const TThemeLibraryMethodPointersKeeper& K = kxThemeLibraryMethodPointers();
  // The entry point is tested before the call; if it was not resolved, the theme counts as
  // inactive.
  return K.FIsThemeActive && K.FIsThemeActive();
}

// ---------------------------------------------------------------------------------------------------
// The helper

TkxSkinElement* TkxNavBarVistaPainterHelper::NavBarBackground() {
  // Null stands for "no themed element" here and in the two methods below. The theme is asked on
  // every call, so a switch at run time is picked up without any cached state to reset.
  return kxNavBarVistaThemeActive() ? Inherited::NavBarBackground() : nullptr;
}

TkxSkinElement* TkxNavBarVistaPainterHelper::NavBarGroupButtonCaption() {
  return kxNavBarVistaThemeActive() ? Inherited::NavBarGroupButtonCaption() : nullptr;
}

TkxSkinElement* TkxNavBarVistaPainterHelper::NavBarItem() {
  return kxNavBarVistaThemeActive() ? Inherited::NavBarItem() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Element painters

const TkxNavBarVistaExplorerBarButtonPainter& TkxNavBarVistaExplorerBarButtonPainter::Instance() {
  // Built on the first call and shared by later ones; callers get a reference and must not free
  // it.
  static const TkxNavBarVistaExplorerBarButtonPainter AInstance;
  return AInstance;
}

void TkxNavBarVistaExplorerBarButtonPainter::InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture*,
                                                                TColor AColor1, TColor, Byte, Byte,
                                                                TkxBarStyleGradientMode, TColor,
                                                                const TkxNavBarObjectStates&) const {
  // Only AColor1 is used. The picture, the second colour and the gradient mode are ignored, so the
  // button is one flat rectangle.
  FillRectByColor(ACanvas->Handle(), R, AColor1);
}

const TkxNavBarVistaExplorerBarSelectionPainter& TkxNavBarVistaExplorerBarSelectionPainter::Instance() {
  static const TkxNavBarVistaExplorerBarSelectionPainter AInstance;
  return AInstance;
}

// The selection colour is the fill: the hot and pressed links' highlight text is written on it.
TkxNavBarSelectionColors
TkxNavBarVistaExplorerBarSelectionPainter::GetColors(const TkxNavBarObjectStates& AState,
                                                     TColor ABackColor) const {
  // The base class supplies the full set of colours and only Fill is replaced, with the same value
  // for every state.
  TkxNavBarSelectionColors C = TkxNavBarCustomSelectionPainter::GetColors(AState, ABackColor);
  C.Fill = clActiveCaption;
  return C;
}

// ---------------------------------------------------------------------------------------------------
// View info

Integer TkxNavBarVistaExplorerBarViewInfo::GetGroupCaptionImageIndent() {
  return gxGetValueCurrentDPI(2);
}

Integer TkxNavBarVistaExplorerBarViewInfo::GetGroupCaptionHeightAddon() {
  return gxGetValueCurrentDPI(9);
}

TPoint TkxNavBarVistaExplorerBarViewInfo::GetGroupEdges() {
  // Without a theme the group has no edges; with one, it keeps a DPI-scaled edge of 1 on both
  // axes.
  if (!kxNavBarVistaThemeActive()) return TPoint{0, 0};
  return TPoint{gxGetValueCurrentDPI(1), gxGetValueCurrentDPI(1)};
}

void TkxNavBarVistaExplorerBarViewInfo::AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) {
  // The inherited defaults go in first, because they could otherwise overwrite the font name and
  // colour set below.
  Inherited::AssignDefaultItemStyle(AStyle);
  AStyle->Font()->SetName(kVistaFontName);
  TkxNavBarSkinBasedPainterHelper* H = GetSkinHelper();
  // A missing helper, a missing element and an element with a default text colour all end in
  // clWindowText, as does an inactive theme.
  AStyle->Font()->SetColor(
      kxNavBarVistaThemeActive() ? TextColorOr(H ? H->NavBarItem() : nullptr, clWindowText) : clWindowText);
}

void TkxNavBarVistaExplorerBarViewInfo::AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultItemHotTrackedStyle(AStyle);
  // Without a theme the selection is filled with clActiveCaption, so the text needs the highlight
  // colour to match. With a theme the inherited colour stays. The underline goes in both cases.
  if (!kxNavBarVistaThemeActive()) AStyle->Font()->SetColor(clHighlightText);
  RemoveUnderline(AStyle);
}

void TkxNavBarVistaExplorerBarViewInfo::AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle) {
  Inherited::AssignDefaultItemPressedStyle(AStyle);
  // Same rule as for the hot style, so a link keeps its text colour when it goes from hot to
  // pressed without a theme.
  if (!kxNavBarVistaThemeActive()) AStyle->Font()->SetColor(clHighlightText);
  RemoveUnderline(AStyle);
}

// ---------------------------------------------------------------------------------------------------
// Group view info

TColor TkxNavBarVistaExplorerBarGroupViewInfo::CaptionBackColor() {
  // A pressed caption is also hot: the pressed colour wins.
  const TkxNavBarObjectStates S = GetState();
  if (S.Contains(sPressed)) return clHotLight;
  // Hot and selected captions share a fill. CaptionFontColor tests the same three states for its
  // highlight text, so a state added here needs adding there: {sSelected} gives clActiveCaption
  // with clHighlightText, an empty set clWindow with clWindowText.
  if (S.Contains(sHotTracked) || S.Contains(sSelected)) return clActiveCaption;
  return clWindow;
}

TFont* TkxNavBarVistaExplorerBarGroupViewInfo::CaptionFont() {
  // The inherited font object is changed in place and returned, not copied. Repeated calls are
  // harmless, since removing bold and setting the name give the same result each time.
  TFont* AFont = Inherited::CaptionFont();
  TFontStyles AStyles = AFont->Style();
  AStyles.Exclude(fsBold);
  AFont->SetStyle(AStyles);
  AFont->SetName(kVistaFontName);
  return AFont;
}

TColor TkxNavBarVistaExplorerBarGroupViewInfo::CaptionFontColor() {
  if (kxNavBarVistaThemeActive()) {
    TkxNavBarSkinBasedPainterHelper* H = HelperOf(Painter());
    // The element's own text colour comes first; the inherited caption colour serves when the
    // helper, the element or its colour is missing.
    return TextColorOr(H ? H->NavBarGroupButtonCaption() : nullptr, Inherited::CaptionFontColor());
  }
  const TkxNavBarObjectStates S = GetState();
  return S.Contains(sHotTracked) || S.Contains(sPressed) || S.Contains(sSelected) ? clHighlightText
                                                                                  : clWindowText;
}

Integer TkxNavBarVistaExplorerBarGroupViewInfo::GetSplitterSize() {
  return gxGetValueCurrentDPI(4);
}

// ---------------------------------------------------------------------------------------------------
// Painter

const TkxNavBarCustomButtonPainter& TkxNavBarVistaExplorerBarPainter::ButtonPainterClass() {
  return TkxNavBarVistaExplorerBarButtonPainter::Instance();
}

const TkxNavBarCustomSelectionPainter& TkxNavBarVistaExplorerBarPainter::SelectionPainterClass() {
  return TkxNavBarVistaExplorerBarSelectionPainter::Instance();
}

void TkxNavBarVistaExplorerBarPainter::DrawBackground() {
  // The inherited background is painted first and the skin goes over it. The result of
  // DrawSkinElement is not needed, because the inherited background remains when no element is
  // drawn.
  Inherited::DrawBackground();
  DrawSkinElement(SkinHelper()->NavBarBackground(), Canvas(), NavBar()->ClientRect());
}

void TkxNavBarVistaExplorerBarPainter::DrawItemSelection(TkxNavBarLinkViewInfo* AInfo) {
  // The link's states are mapped to a skin state, so one element serves normal, hot and pressed
  // links. Inherited drawing runs only if DrawSkinElement returns false, which keeps the two from
  // being painted over each other.
  if (!DrawSkinElement(SkinHelper()->NavBarItem(), Canvas(), AInfo->SelectionRect(), 0,
                       NavBarObjectStateToSkinState(AInfo->GetState())))
    Inherited::DrawItemSelection(AInfo);
}

void TkxNavBarVistaExplorerBarPainter::DrawChildGroupSelection(TkxNavBarChildGroupViewInfo* AInfo) {
  // Uses the same element as links, so child groups and links look alike when selected.
  if (!DrawSkinElement(SkinHelper()->NavBarItem(), Canvas(), AInfo->SelectionRect(), 0,
                       NavBarObjectStateToSkinState(AInfo->GetState())))
    Inherited::DrawChildGroupSelection(AInfo);
}

void TkxNavBarVistaExplorerBarPainter::DrawGroupControlSplitter(TkxNavBarExplorerBarGroupViewInfo* AInfo) {
  const TRect R = AInfo->SplitterRect();
  const HDC DC = Canvas()->Handle();
  const struct {
    Integer Rows;
    TColor Color;
  } kBands[] = {{1, clBtnHighlight}, {2, clBtnFace}, {1, clBtnHighlight}};
  Integer ATop = R.Top;
  for (const auto& B : kBands) {
    // Each band is cut off at the bottom of the splitter and the next starts where it ended. With
    // Top 10 and Bottom 13 the bands cover 10 to 11 and 11 to 13, and the third is empty and
    // skipped.
    const Integer ABottom = std::min(ATop + B.Rows, R.Bottom);
    if (ABottom > ATop) FillRectByColor(DC, TRect(R.Left, ATop, R.Right, ABottom), B.Color);
    ATop = ABottom;
  }
}

// ---------------------------------------------------------------------------------------------------
// Registration

void RegisterVistaViews() {
  // RegisterView throws for a taken id, so a second call needs UnRegisterVistaViews in between.
  RegisterView(kxNavBarVistaExplorerBarViewID, u"VistaExplorerBarView",
               TkxNavBarVistaExplorerBarPainter::StaticClass());
}

void UnRegisterVistaViews() {
  // Does no harm if the view was never registered, as an unknown id is ignored.
  UnRegisterView(kxNavBarVistaExplorerBarViewID);
}
