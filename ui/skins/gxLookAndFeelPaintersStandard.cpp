// The Standard painter and the drawing routines the classic painters share.
#include "ui/skins/gxLookAndFeelPaintersStandard.h"

#include "platform/gdi/WinUserGdi.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"

namespace {

// Two rings of a raised three-dimensional frame: highlight over dark shadow, then light over shadow.
void DrawRaisedFrame(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders = gxBordersAll) {
  // Both rings get the same ABorders, so a side left out is missing from the whole frame. The
  // inner ring is R shrunk by one on all four sides: for R (0,0,20,20) it is (1,1,19,19), and the
  // frame takes two pixels a side.
  ACanvas->DrawComplexFrame(R, clBtnHighlight, cl3DDkShadow, ABorders);
  ACanvas->DrawComplexFrame(gxRectInflate(R, -1), cl3DLight, clBtnShadow, ABorders);
}

// Two rings of a sunken three-dimensional frame: shadow over highlight, then dark shadow over light.
void DrawSunkenFrame(TgxCanvas* ACanvas, const TRect& R) {
  // Two rings take two pixels a side, which is the width BorderSize reports. Adding or dropping a
  // ring here means changing that value too.
  ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight);
  ACanvas->DrawComplexFrame(gxRectInflate(R, -1), cl3DDkShadow, cl3DLight);
}

// The frame of a scroll-bar button: flat while an arrow is pressed, raised otherwise (the thumb included).
void DrawScrollButtonBorder(TgxCanvas* ACanvas, const TRect& R, bool APressedArrow) {
  // Both branches draw two rings, so the space inside the border is the same in either state. The
  // thumb fill in DrawScrollBarPart relies on that width, and only the arrow buttons there ever
  // pass true.
  if (APressedArrow) {
    ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnShadow);
    ACanvas->DrawComplexFrame(gxRectInflate(R, -1), clBtnFace, clBtnFace);
  } else {
    ACanvas->DrawComplexFrame(R, clBtnFace, cl3DDkShadow);
    ACanvas->DrawComplexFrame(gxRectInflate(R, -1), clBtnHighlight, clBtnShadow);
  }
}

// The arrow kinds of the system's scroll-bar buttons: [horizontal][line down].
constexpr UINT ScrollArrowKinds[2][2] = {{DFCS_SCROLLUP, DFCS_SCROLLDOWN},
                                         {DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT}};

// The black frame of a month header: [left neighbour][right neighbour]; the sides towards neighbours
// stay open.
const TgxBorders MonthHeaderSides[2][2] = {{gxBordersAll, TgxBorders{bLeft, bTop, bBottom}},
                                           {TgxBorders{bTop, bRight, bBottom}, TgxBorders{bTop, bBottom}}};

} // namespace

// ---------------------------------------------------------------------------------------------------
// Shared routines

void gxDrawClassicHeaderBorder(TgxCanvas* ACanvas, const TRect& R, TgxNeighbors ANeighbors) {
  // The edge must come first, because the single pixels below overwrite parts of it.
  ACanvas->DrawEdge(R, false, false);
  if (ANeighbors.Contains(nLeft)) {
    // The first and last rows of the left column keep the edge's own colours. For R (0,0,50,20)
    // the face-coloured pixels are (0,1) and (0,18).
    ACanvas->SetPixel(R.Left, R.Top + 1, clBtnFace);
    ACanvas->SetPixel(R.Left, R.Bottom - 2, clBtnFace);
  }
  if (ANeighbors.Contains(nRight)) {
    // The right side needs one pixel more than the left: its top corner is turned to highlight, so
    // the top line runs on into the neighbour. For R (0,0,50,20) the pixels are (49,0), (49,1) and
    // (49,18).
    ACanvas->SetPixel(R.Right - 1, R.Top, clBtnHighlight);
    ACanvas->SetPixel(R.Right - 1, R.Top + 1, clBtnFace);
    ACanvas->SetPixel(R.Right - 1, R.Bottom - 2, clBtnFace);
  }
}

// R is the strip of the one side named by ABorder, while ABorders lists the sides the tab has. The
// strip is cut back on a copy where another side meets it, some corners get a single pixel
// instead, and the rest is filled in one colour.
void gxDrawClassicTabBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorder ABorder, TgxBorders ABorders,
                            bool AVertical) {
  TRect ARect = R;
  // Just one side of a tab lies in shadow: the bottom one when AVertical is set, the right one
  // otherwise. The remaining sides are filled in highlight.
  const bool AShadowSide = AVertical ? ABorder == bBottom : ABorder == bRight;
  if (AVertical) {
    if (ABorder == bLeft) {
      // The left strip gives up two rows at an end where a side meets it and one row where none
      // does. The pixels one column further in then round the corners. With top and bottom
      // present, R (0,0,1,20) becomes rows 2 to 17, with pixels at (1,1) and (1,18).
      ARect.Top += ABorders.Contains(bTop) ? 2 : 1;
      ARect.Bottom -= ABorders.Contains(bBottom) ? 2 : 1;
      ACanvas->SetPixel(ARect.Left + 1, ARect.Top - 1, clBtnHighlight);
      ACanvas->SetPixel(ARect.Left + 1, ARect.Bottom, clBtnHighlight);
    } else if ((ABorder == bTop || ABorder == bBottom) && ABorders.Contains(bLeft))
      ++ARect.Left;
  } else if (ABorder == bLeft || ABorder == bRight) {
    // Two rows are left free at the top, one for the top strip and one for its corner pixel, but
    // just one at the bottom. With both sides present, R (0,0,1,20) becomes rows 2 to 18.
    if (ABorders.Contains(bTop)) ARect.Top += 2;
    if (ABorders.Contains(bBottom)) --ARect.Bottom;
  } else if (ABorder == bTop) {
    // The top strip loses a pixel at each end and gets one pixel below each cut. For R (0,0,40,1)
    // it fills columns 1 to 38 and sets (0,1) and (39,1), the row that side strips with the same
    // top skip.
    ++ARect.Left;
    --ARect.Right;
    ACanvas->SetPixel(ARect.Left - 1, ARect.Top + 1, clBtnHighlight);
    ACanvas->SetPixel(ARect.Right, ARect.Top + 1, clBtnHighlight);
  }
  // A right side with AVertical set and a bottom side without it match no branch above, so they
  // are filled at full length in highlight.
  ACanvas->FillRect(ARect, AShadowSide ? clBtnShadow : clBtnHighlight);
}

// The edge and the face are drawn here, but the arrow goes back through APainter, so a derived
// painter's own arrow drawing is used. Only the pressed state changes the edge; the other states
// look alike.
void gxDrawClassicFilterDropDownButton(TgxCustomLookAndFeelPainter* APainter, TgxCanvas* ACanvas,
                                       const TRect& R, TgxButtonState AState, bool AIsFilterActive) {
  const bool APressed = AState == gxbsPressed;
  ACanvas->DrawEdge(R, APressed, APressed);
  const TRect AInner = gxRectInflate(R, -1);
  ACanvas->FillRect(AInner, clBtnFace);
  // TColor holds red in its low byte and blue in its high one, as GDI's COLORREF does, so 0xFF0000
  // is blue and not red.
  APainter->DrawButtonArrow(ACanvas, AInner, AIsFilterActive ? TColor(0xFF0000) : clBtnText);
}

void gxFillScrollBarPage(TgxCanvas* ACanvas, const TRect& R, bool APressed) {
  ACanvas->FillRect(R, StdScrollBitmaps[APressed ? 1 : 0]);
  // Sets the brush back to solid after the pattern fill, so that whatever uses the canvas's brush
  // next does not depend on the state the fill left behind.
  ACanvas->Brush()->SetStyle(bsSolid);
}

void gxDrawFlatScrollBarPart(TgxCustomLookAndFeelPainter* APainter, TgxCanvas* ACanvas, bool AHorizontal,
                             const TRect& R, TgxScrollBarPart APart, TgxButtonState AState,
                             Integer AArrowInset) {
  // The checks stand before any call on APainter, so an empty part or a disabled thumb leaves the
  // canvas untouched.
  if (R.IsEmpty() || (APart == sbpThumbnail && AState == gxbsDisabled)) return;
  switch (APart) {
  case sbpLineUp:
  case sbpLineDown:
  case sbpThumbnail:
    // The button has an empty caption and default colours, and AState is passed on unchanged. A
    // hot part can therefore look different here, unlike in the Standard painter, which turns hot
    // into normal.
    APainter->DrawButton(ACanvas, R, String(), AState, true, clDefault, clDefault, false, false, gxbpButton);
    // The arrow goes on top of the finished button, since the button's face would cover it if the
    // order were reversed. The thumb has no arrow.
    if (APart != sbpThumbnail)
      APainter->DrawScrollBarArrow(ACanvas, gxRectInflate(R, -AArrowInset), AState,
                                   APainter->GetArrowDirection(AHorizontal, APart));
    break;
  case sbpPageUp:
  case sbpPageDown:
    // Only pressed matters for the page area, so a hot or disabled one gets the normal pattern.
    gxFillScrollBarPage(ACanvas, R, AState == gxbsPressed);
    break;
  default:
    break;
  }
}

// R is both input and output: it comes back as the area left between the two lines, so that calls
// can be chained to nest several pairs. A caller that still needs the original rectangle must pass
// a copy.
void gxDrawSplitterBorderLines(TgxCanvas* ACanvas, TRect& R, bool AIsHorizontal, TColor AFirstColor,
                               TColor ASecondColor) {
  if (AIsHorizontal) {
    ACanvas->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + 1), AFirstColor);
    ACanvas->FillRect(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), ASecondColor);
    // R is changed last because both lines are measured from its old value. For R (0,10,100,20)
    // the lines lie in rows 10 and 19 and R becomes (-1,11,101,19), so the next pair reaches one
    // pixel beyond these at each end.
    R = TRect(R.Left - 1, R.Top + 1, R.Right + 1, R.Bottom - 1);
  } else {
    ACanvas->FillRect(TRect(R.Left, R.Top, R.Left + 1, R.Bottom), AFirstColor);
    ACanvas->FillRect(TRect(R.Right - 1, R.Top, R.Right, R.Bottom), ASecondColor);
    // The same with the axes swapped: R (10,0,16,100) gets lines in columns 10 and 15 and becomes
    // (11,-1,15,101).
    R = TRect(R.Left + 1, R.Top - 1, R.Right - 1, R.Bottom + 1);
  }
}

// ---------------------------------------------------------------------------------------------------
// TgxStandardLookAndFeelPainter

String TgxStandardLookAndFeelPainter::LookAndFeelName() {
  return u"Standard";
}
TgxLookAndFeelStyle TgxStandardLookAndFeelPainter::LookAndFeelStyle() {
  return lfsStandard;
}
TColor TgxStandardLookAndFeelPainter::DefaultSchedulerViewContentColor() {
  return clWindow;
}

// Equals the two rings that DrawBorder draws; the two must be changed together.
Integer TgxStandardLookAndFeelPainter::BorderSize() {
  return 2;
}
void TgxStandardLookAndFeelPainter::DrawBorder(TgxCanvas* ACanvas, const TRect& R) {
  DrawSunkenFrame(ACanvas, R);
}

// Buttons

Integer TgxStandardLookAndFeelPainter::ButtonBorderSize(TgxButtonState AState) {
  // These widths follow DrawButtonBorder. A default button has a black ring and two raised rings,
  // which makes 3; a pressed one has a black and a shadow ring, and the others have two raised
  // rings, which makes 2.
  return AState == gxbsDefault ? 3 : 2;
}
Integer TgxStandardLookAndFeelPainter::ButtonTextOffset() {
  return 1;
}
Integer TgxStandardLookAndFeelPainter::ButtonTextShift() {
  return 1;
}

// A pressed button: a black ring and a shadow ring. A default button: a black ring round the raised
// frame. Hot and disabled buttons look like normal ones.
void TgxStandardLookAndFeelPainter::DrawButtonBorder(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxButtonState AState) {
  TRect ARect = R;
  // The black ring uses up the outermost pixel, so what follows is drawn one pixel further in. For
  // a default button with R (0,0,75,25) the raised frame starts at (1,1,74,24).
  if (AState == gxbsPressed || AState == gxbsDefault) {
    ACanvas->FrameRect(ARect, clBlack);
    ARect = gxRectInflate(ARect, -1);
  }
  if (AState == gxbsPressed)
    ACanvas->DrawComplexFrame(ARect, clBtnShadow, clBtnShadow);
  else
    DrawRaisedFrame(ACanvas, ARect);
}

// Fits DrawButtonBorder, which gives a hot button the same border as a normal one.
bool TgxStandardLookAndFeelPainter::IsButtonHotTrack() {
  return false;
}
Integer TgxStandardLookAndFeelPainter::ExpandButtonSize() {
  return gxGetValueCurrentDPI(12);
}

void TgxStandardLookAndFeelPainter::DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                     TColor AColor) {
  // The outer ring is drawn in two halves because its left and top sides take other edge flags
  // than its right and bottom ones. The inner ring exists on the right and bottom only.
  ACanvas->DrawEdge(R, false, false, TgxBorders{bLeft, bTop});
  ACanvas->DrawEdge(R, false, true, TgxBorders{bRight, bBottom});
  TRect ARect = gxRectInflate(R, -1);
  ACanvas->DrawEdge(ARect, false, false, TgxBorders{bRight, bBottom});
  // The inner ring lies on the right and bottom alone, so the face gives up one more pixel there.
  // An unscaled button of 12 by 12 goes from (1,1,11,11) to (1,1,10,10): nine pixels each way, an
  // odd number that leaves the cross a middle row and column.
  --ARect.Right;
  --ARect.Bottom;
  ACanvas->FillRect(ARect, gxGetActualColor(AColor, clBtnFace));
  DrawExpandButtonCross(ACanvas, ARect, AExpanded, clBtnText);
  // Takes the button out of the clip region, so a background painted afterwards does not cover it.
  // The button must therefore be drawn before that background.
  ACanvas->ExcludeClipRect(R);
}

// The group expand button is borrowed from the Flat painter while one is registered.
void TgxStandardLookAndFeelPainter::DrawGroupExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                          TgxButtonState AState) {
  TgxCustomLookAndFeelPainter* AFlatPainter = nullptr;
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  // The order of the tests matters: the manager may be null, and GetPainter must fill AFlatPainter
  // before it is compared. The comparison with this stops the method from calling itself without
  // end should this object be the one registered as Flat.
  if (AManager && AManager->GetPainter(lfsFlat, AFlatPainter) && AFlatPainter != this)
    AFlatPainter->DrawGroupExpandButton(ACanvas, R, AExpanded, AState);
  else
    Inherited::DrawGroupExpandButton(ACanvas, R, AExpanded, AState);
}

// Headers

void TgxStandardLookAndFeelPainter::DrawHeaderBorder(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxNeighbors ANeighbors, TgxBorders /*ABorders*/) {
  gxDrawClassicHeaderBorder(ACanvas, R, ANeighbors);
}

void TgxStandardLookAndFeelPainter::DrawHeaderControlSectionBorder(TgxCanvas* ACanvas, const TRect& R,
                                                                   TgxBorders ABorders,
                                                                   TgxButtonState AState) {
  // A pressed section has one flat ring and any other has two raised ones, which
  // HeaderControlSectionBorderSize mirrors with 1 and 2.
  if (AState == gxbsPressed)
    ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnShadow, ABorders);
  else {
    ACanvas->DrawComplexFrame(R, clBtnHighlight, cl3DDkShadow, ABorders);
    ACanvas->DrawComplexFrame(gxRectInflate(R, -1), cl3DLight, clBtnShadow, ABorders);
  }
}

void TgxStandardLookAndFeelPainter::DrawSortingMark(TgxCanvas* ACanvas, const TRect& R,
                                                    bool AAscendingSorting) {
  DrawSortingArrow(ACanvas, R, clBtnShadow, clBtnHighlight, AAscendingSorting);
}
void TgxStandardLookAndFeelPainter::DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R,
                                                           bool AAscendingSorting) {
  DrawSummarySortingArrow(ACanvas, R, clBtnShadow, clBtnHighlight, AAscendingSorting);
}
Integer TgxStandardLookAndFeelPainter::HeaderBorderSize() {
  return 1;
}
Integer TgxStandardLookAndFeelPainter::HeaderControlSectionBorderSize(TgxButtonState AState) {
  return AState == gxbsPressed ? 1 : 2;
}
TPoint TgxStandardLookAndFeelPainter::SortingMarkSize() {
  return gxGetValueCurrentDPI(TPoint(8, 7));
}
TPoint TgxStandardLookAndFeelPainter::SummarySortingMarkSize() {
  return gxGetValueCurrentDPI(TPoint(8, 8));
}

// Footers, filter buttons, find panel

Integer TgxStandardLookAndFeelPainter::FooterBorderSize() {
  return 1;
}
Integer TgxStandardLookAndFeelPainter::FooterCellBorderSize() {
  return 1;
}
Integer TgxStandardLookAndFeelPainter::FooterCellOffset() {
  return 1;
}
void TgxStandardLookAndFeelPainter::DrawFooterBorder(TgxCanvas* ACanvas, const TRect& R) {
  // The same call with both flags true, in DrawFooterCellBorder, gives a sunken edge, so cells
  // look pressed into a raised footer. Each edge is one pixel wide, as the border sizes above say.
  ACanvas->DrawEdge(R, false, false);
}
void TgxStandardLookAndFeelPainter::DrawFooterCellBorder(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->DrawEdge(R, true, true);
}
void TgxStandardLookAndFeelPainter::DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                                             TgxButtonState AState, bool AIsFilterActive) {
  gxDrawClassicFilterDropDownButton(this, ACanvas, R, AState, AIsFilterActive);
}
// Empty on purpose of the override: the inherited drawing does not run, and the find panel gets no
// border from this painter.
void TgxStandardLookAndFeelPainter::DrawFindPanelBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        TgxBorders /*ABorders*/) {}

// Tabs

void TgxStandardLookAndFeelPainter::DrawTabBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorder ABorder,
                                                  TgxBorders ABorders, bool AVertical) {
  gxDrawClassicTabBorder(ACanvas, R, ABorder, ABorders, AVertical);
}
void TgxStandardLookAndFeelPainter::DrawTabsRoot(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                                 bool /*AVertical*/) {
  ACanvas->DrawEdge(R, false, false, ABorders);
}
Integer TgxStandardLookAndFeelPainter::TabBorderSize(bool /*AVertical*/) {
  return 1;
}

// Scroll bars: hot parts look normal, a disabled thumb is not drawn, and the arrow buttons come from the
// system's frame-control drawing, one pixel lower and further right and flat while pressed. The moved
// button is clipped to the part, so its last column and row do not spill onto the next part.
void TgxStandardLookAndFeelPainter::DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R,
                                                      TgxScrollBarPart APart, TgxButtonState AState) {
  if (R.IsEmpty() || (APart == sbpThumbnail && AState == gxbsDisabled)) return;
  if (AState == gxbsHot) AState = gxbsNormal;
  switch (APart) {
  case sbpPageUp:
  case sbpPageDown:
    gxFillScrollBarPage(ACanvas, R, AState == gxbsPressed);
    break;
  case sbpThumbnail:
    DrawScrollButtonBorder(ACanvas, R, false);
    // The inset is the two pixels that DrawScrollButtonBorder has just used, so the face does not
    // paint over the border.
    ACanvas->FillRect(gxRectInflate(R, -ButtonBorderSize(gxbsNormal)), clBtnFace);
    break;
  case sbpLineUp:
  case sbpLineDown: {
    const bool APressed = AState == gxbsPressed;
    // A copy is needed since DrawFrameControl takes a pointer to a rectangle it may change. When
    // pressed, R (0,0,17,17) moves to (1,1,18,18), and column 17 and row 17 then lie outside the
    // part.
    RECT ARect = APressed ? TRect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1) : R;
    // The table is read by orientation first and by part second: a horizontal bar's sbpLineUp
    // reads [1][0] and gets DFCS_SCROLLLEFT.
    UINT AKind = ScrollArrowKinds[AHorizontal ? 1 : 0][APart == sbpLineDown ? 1 : 0];
    if (AState == gxbsDisabled) AKind |= DFCS_INACTIVE;
    if (APressed) AKind |= DFCS_FLAT;
    if (APressed) {
      // The saved region must be restored on the same condition below, so no return may be added
      // between the two.
      ACanvas->SaveClipRegion();
      ACanvas->IntersectClipRect(R);
    }
    DrawFrameControl(ACanvas->Handle(), &ARect, DFC_SCROLL, AKind);
    if (APressed) ACanvas->RestoreClipRegion();
    // Drawn last and on the unmoved R, so it replaces the border the system drew. While pressed it
    // also covers the first row and column of R, which the moved button leaves bare.
    DrawScrollButtonBorder(ACanvas, R, APressed);
    break;
  }
  default:
    break;
  }
}

// Scheduler and calendar

void TgxStandardLookAndFeelPainter::DrawMonthHeader(TgxCanvas* ACanvas, const TRect& R, const String& AText,
                                                    TgxNeighbors ANeighbors, const TgxViewParams& AViewParams,
                                                    TgxArrowDirections AArrows, Integer ASideWidth,
                                                    const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // A neighbour opens the side it touches: with one on the left only, the index is [1][0] and the
  // frame has top, right and bottom.
  const TgxBorders ASides =
      MonthHeaderSides[ANeighbors.Contains(nLeft) ? 1 : 0][ANeighbors.Contains(nRight) ? 1 : 0];
  ACanvas->FrameRect(R, clBlack, 1, ASides);
  // The content bounds are worked out from the same sides as the frame, so the header stays clear
  // of the black lines and uses the space of an open side.
  const TRect AContent = HeaderContentBounds(R, ASides);
  DrawHeader(ACanvas, AContent, AContent, ANeighbors, gxBordersAll, gxbsNormal, taCenter, vaCenter, false,
             false, AText, AViewParams.Font, AViewParams.TextColor, AViewParams.Color, AOnDrawBackground);
  // The arrows come after the header, whose background would otherwise cover them, and they are
  // placed by the full R, not by the content rectangle.
  DrawMonthHeaderArrows(ACanvas, R, AArrows, ASideWidth, clWindowText);
}

void TgxStandardLookAndFeelPainter::DrawSchedulerSplitterBorder(TgxCanvas* ACanvas, const TRect& R,
                                                                const TgxViewParams& AViewParams,
                                                                bool AIsHorizontal) {
  // The helper changes the rectangle it is given, so a copy is passed through both calls. For a
  // horizontal R (0,0,100,6) the lines lie in rows 0 and 5, then 1 and 4, and (-2,2,102,4) is left
  // to fill. A thickness of four pixels leaves no middle.
  TRect ARect = R;
  gxDrawSplitterBorderLines(ACanvas, ARect, AIsHorizontal, clBtnFace, cl3DDkShadow);
  gxDrawSplitterBorderLines(ACanvas, ARect, AIsHorizontal, clBtnHighlight, clBtnShadow);
  ACanvas->FillRect(ARect, AViewParams);
}

// Group boxes, check boxes, toggle switches

// An etched line: a shadow frame and a highlight frame one pixel right and down, each kept out of the
// clip region once drawn so the second shows only where the first is not.
void TgxStandardLookAndFeelPainter::DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool /*AEnabled*/,
                                                      TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                      TgxBorders ABorders) {
  // One pixel is held back at the right and bottom so that the shifted highlight frame still ends
  // inside R. For R (0,0,100,50) the frames are (0,0,99,49) and (1,1,100,50).
  const TRect ARect(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
  ACanvas->FrameRect(ARect, clBtnShadow, 1, ABorders, true);
  ACanvas->FrameRect(TRect(ARect.Left + 1, ARect.Top + 1, ARect.Right + 1, ARect.Bottom + 1), clBtnHighlight,
                     1, ABorders, true);
}

void TgxStandardLookAndFeelPainter::DrawCheckBorder(TgxCanvas* ACanvas, const TRect& R,
                                                    TgxButtonState /*AState*/) {
  ACanvas->DrawEdge(R, true, false);
  ACanvas->DrawEdge(gxRectInflate(R, -1), true, true);
}

TColor TgxStandardLookAndFeelPainter::ToggleSwitchToggleColor(bool AChecked) {
  return AChecked ? TColor(0x219921) : TColor(0xE3E3E3);
}
void TgxStandardLookAndFeelPainter::DrawToggleSwitchState(TgxCanvas* ACanvas, const TRect& R,
                                                          TgxButtonState /*AState*/, bool AChecked) {
  // The fill covers all of R, so the border has to be drawn after it.
  ACanvas->FillRect(R, ToggleSwitchToggleColor(AChecked));
  DrawContainerBorder(ACanvas, R, cbs3D, 2, TColor(0x696969), gxBordersAll);
}

// Track bars

void TgxStandardLookAndFeelPainter::DrawTrackBarTrackBounds(TgxCanvas* ACanvas, const TRect& R) {
  DrawSunkenFrame(ACanvas, R);
}
void TgxStandardLookAndFeelPainter::DrawTrackBarThumbBorderUpDown(TgxCanvas* ACanvas,
                                                                  const std::vector<TPoint>& ALightPolyLine,
                                                                  const std::vector<TPoint>& AShadowPolyLine,
                                                                  const std::vector<TPoint>& ADarkPolyLine) {
  // The order decides the colour of points the lines share: the dark line is drawn last and wins.
  // The pen keeps the dark shadow colour afterwards.
  ACanvas->Pen()->SetColor(clBtnHighlight);
  ACanvas->Polyline(ALightPolyLine);
  ACanvas->Pen()->SetColor(clBtnShadow);
  ACanvas->Polyline(AShadowPolyLine);
  ACanvas->Pen()->SetColor(cl3DDkShadow);
  ACanvas->Polyline(ADarkPolyLine);
}
void TgxStandardLookAndFeelPainter::DrawTrackBarThumbBorderBoth(TgxCanvas* ACanvas, const TRect& R) {
  DrawRaisedFrame(ACanvas, R);
}

// Breadcrumb edit: a pressed button is sunken, a hot or focused one raised, the others draw nothing.
void TgxStandardLookAndFeelPainter::DrawBreadcrumbEditButton(TgxCanvas* ACanvas, const TRect& R,
                                                             TkxBreadcrumbEditButtonState AState,
                                                             bool /*AIsFirst*/, bool /*AIsLast*/) {
  if (R.IsEmpty()) return;
  if (AState == kxbcbsPressed)
    ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight);
  else if (AState == kxbcbsFocused || AState == kxbcbsHot)
    ACanvas->DrawComplexFrame(R, clBtnHighlight, clBtnShadow);
}

void gxRegisterStandardPainterClass() {
  gxSetStandardPainterClass(spsStandard, TgxStandardLookAndFeelPainter::StaticClass());
}
