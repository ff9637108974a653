/*
 * Lays out and paints the up and down buttons of a spin edit. DoCalculateButtonViewInfos drives
 * the layout: CalculateButtonsBounds cuts the buttons out of the available rectangle and stores
 * arrow size and position mode in the view info, then CheckButtonsOnly clips them and finds the
 * line between two themed buttons. Painting reads those stored values, so a layout has to come
 * first. Buttons go by visible index: 0 is down or left, 1 is up or right, and 2 and 3 are their
 * fast counterparts in a set of four.
 */
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/editors/gxSpinEdit.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// Spin parts of the drawing theme.
constexpr Integer SPNP_UP = 1, SPNP_DOWN = 2, SPNP_UPHORZ = 3, SPNP_DOWNHORZ = 4;

TgxSpinEditViewInfo* SpinViewInfo(TgxCustomEditViewInfo* AViewInfo) {
  return static_cast<TgxSpinEditViewInfo*>(AViewInfo);
}

// The flat position code of a button (see DrawSpinEditFlatButtonBorder).
Integer GetButtonPosition(TgxSpinEditViewInfo* AViewInfo, Integer AIndex) {
  // Rows follow the numeric value of ButtonsPosition and columns the visible index, so reordering
  // that enum breaks both tables.
  static constexpr Integer ATwo[3][2] = {{1, 3}, {3, 2}, {7, 6}};
  static constexpr Integer AFour[3][4] = {{1, 3, 0, 2}, {2, 2, 3, 2}, {5, 4, 3, 2}};
  if (AViewInfo->ButtonCount() == 4) return AFour[AViewInfo->ButtonsPosition][AIndex];
  // In a set of two, an index past 1 gets 8, a code for which the border routine draws nothing.
  return AIndex < 2 ? ATwo[AViewInfo->ButtonsPosition][AIndex] : 8;
}

// The ultra-flat position code of a button.
Integer GetUltraFlatButtonPosition(TgxSpinEditViewInfo* AViewInfo, Integer AIndex) {
  const bool AVert = AViewInfo->ButtonsPosition == sbpVert;
  const bool ATwo = AViewInfo->ButtonCount() == 2;
  switch (AIndex) {
  case 0:
    // Index 0 is the lower button of a vertical pair and index 1 the upper, so codes 6 and 4
    // include the top side, 5 and 3 the bottom side: the edge the two share.
    if (AVert) return ATwo ? 6 : 4;
    return ATwo && AViewInfo->ButtonsPosition == sbpHorzLeftRight ? 0 : 1;
  case 1:
    if (ATwo) return AVert ? 5 : 2;
    return AVert ? 3 : 1;
  case 2:
    return AViewInfo->ButtonsPosition == sbpHorzLeftRight ? 0 : 1;
  default:
    return 2;
  }
}

void DrawSpinEditUltraFlatButtonBorder(TgxCanvas* ACanvas, TgxSpinEditViewInfo* AViewInfo,
                                       TgxEditButtonViewInfo* AButton, Integer ACode, TRect& AContentRect,
                                       TRect& ABackgroundRect) {
  const TgxEditButtonViewInfoData& AData = AButton->Data;
  const TRect R = AButton->Bounds;
  const TColor AHighlight = GetEditBorderHighlightColor(AData.Style == btsOffice11);
  const bool AExternalBorder = AViewInfo->PaintOptions.Contains(epoHasExternalBorder);
  // A plain frame closes all four sides. It serves disabled and normal buttons and edits with no
  // outer border to lean on; otherwise just the sides facing inward are highlighted, since the
  // edit's own border supplies the rest.
  const bool APlainFrame = AData.State == ebsDisabled || AData.State == ebsNormal ||
                           (!AData.IsInplace && AViewInfo->BorderStyle == cbsNone) ||
                           (AData.IsInplace && !AExternalBorder);
  if (APlainFrame) {
    TRect AFrame = R;
    if (AData.State == ebsPressed || AData.State == ebsSelected)
      ACanvas->FrameRect(AFrame, AHighlight);
    else if (!AViewInfo->Transparent)
      ACanvas->FrameRect(AFrame, AData.BackgroundColor);
    AContentRect = gxRectInflate(R, -1, -1);
    ABackgroundRect = AContentRect;
    return;
  }
  // A button that starts at the edit's left border would draw its left side over that border, so
  // codes 1, 5 and 6 drop it.
  const bool AAtLeft = R.Left == AViewInfo->BorderRect.Left;
  TgxBorders ASides;
  switch (ACode) {
  case 0:
    ASides = {bRight};
    break;
  case 1:
    ASides = AAtLeft ? TgxBorders{bRight} : TgxBorders{bLeft, bRight};
    break;
  case 2:
    ASides = {bLeft};
    break;
  case 3:
    ASides = {bLeft, bRight, bBottom};
    break;
  case 4:
    ASides = {bLeft, bTop, bRight};
    break;
  case 5:
    ASides = AAtLeft ? TgxBorders{bBottom} : TgxBorders{bLeft, bBottom};
    break;
  case 6:
    ASides = AAtLeft ? TgxBorders{bTop} : TgxBorders{bLeft, bTop};
    break;
  default:
    break;
  }
  ABackgroundRect = R;
  DrawButtonBorder(ACanvas, ABackgroundRect, ASides, AHighlight);
  // The content is inset on all four sides whichever sides were drawn, so the glyph stays where
  // the plain frame puts it.
  AContentRect = gxRectInflate(R, -1, -1);
}

} // namespace

// Draws outer edges in the shadow colour and edges shared with a neighbour in the brush colour, so
// adjoining buttons show one line instead of two. In a vertical pair button 1 has code 6 and a
// full frame, while button 0 has code 7 and paints its top in the brush colour.
void DrawSpinEditFlatButtonBorder(TgxCanvas* ACanvas, Integer ACode, TRect& R, TColor AShadowColor,
                                  TColor ABrushColor) {
  switch (ACode) {
  case 0:
    DrawButtonBorder(ACanvas, R, {bLeft, bTop, bBottom}, AShadowColor);
    DrawButtonBorder(ACanvas, R, {bRight}, ABrushColor);
    break;
  case 2:
  case 4:
    DrawButtonBorder(ACanvas, R, {bTop, bRight, bBottom}, AShadowColor);
    DrawButtonBorder(ACanvas, R, {bLeft}, ABrushColor);
    break;
  case 5:
    DrawButtonBorder(ACanvas, R, {bRight, bBottom}, AShadowColor);
    DrawButtonBorder(ACanvas, R, {bLeft, bTop}, ABrushColor);
    break;
  case 7:
    DrawButtonBorder(ACanvas, R, {bLeft, bRight, bBottom}, AShadowColor);
    DrawButtonBorder(ACanvas, R, {bTop}, ABrushColor);
    break;
  case 1:
  case 3:
  case 6:
    ACanvas->FrameRect(R, AShadowColor);
    R = gxRectInflate(R, -1, -1);
    break;
  default:
    break;
  }
}

// ---------------------------------------------------------------------------------------------------
// TgxSpinEditViewData

void TgxSpinEditViewData::CalculateButtonNativePartInfo(TkxTheme ATheme,
                                                        TgxEditButtonViewInfo* AButtonViewInfo) {
  // Indexed by the numeric button state, so the order must match the enum: pressed, at index 2,
  // gives 3.
  static constexpr Integer AStates[] = {4, 1, 3, 2}; // ebsDisabled, ebsNormal, ebsPressed, ebsSelected
  AButtonViewInfo->Data.NativeState = ATheme ? AStates[AButtonViewInfo->Data.State] : 0;
}

TkxThemedObjectType TgxSpinEditViewData::GetButtonNativeTheme(TgxEditButtonViewInfo*) {
  return totSpin;
}

bool TgxSpinEditViewData::CanPressButton(TgxCustomEditViewInfo*, Integer) {
  auto* AEdit = dynamic_cast<TgxCustomSpinEdit*>(Edit());
  // One press at a time: while the edit holds a pressed state, another button is refused. If
  // Edit() is null or of another class, the press is allowed.
  return !AEdit || AEdit->PressedState() == epsNone;
}

bool TgxSpinEditViewData::IsButtonPressed(TgxCustomEditViewInfo*, Integer AButtonVisibleIndex) {
  auto* AEdit = dynamic_cast<TgxCustomSpinEdit*>(Edit());
  // Pressed states are numbered one above the visible index: button 1 is down when the state is 2.
  // The 0 used without a spin edit matches no button.
  return (AEdit ? static_cast<Integer>(AEdit->PressedState()) : 0) == AButtonVisibleIndex + 1;
}

bool TgxSpinEditViewData::IgnoreButtonWhileStretching(Integer AButtonVisibleIndex) {
  // The vertical pair shares one column, so the lower button is left out; counting it too would
  // take the width twice.
  return Properties()->SpinButtons()->Position() == sbpVert && AButtonVisibleIndex == 0;
}

bool TgxSpinEditViewData::IsButtonLeftAligned(TgxCustomEditViewInfo* AViewInfo, Integer AButtonVisibleIndex) {
  // Has to agree with CalculateButtonsBounds, which places 0 and 2 from the left edge in this
  // mode.
  if (Properties()->SpinButtons()->Position() == sbpHorzLeftRight)
    return AButtonVisibleIndex == 0 || AButtonVisibleIndex == 2;
  return Inherited::IsButtonLeftAligned(AViewInfo, AButtonVisibleIndex);
}

void TgxSpinEditViewData::CalculateButtonViewInfo(TgxCanvas*, TgxCustomEditViewInfo* AViewInfo,
                                                  Integer AButtonVisibleIndex, TRect&) {
  TgxEditButtonViewInfo* AButtonViewInfo = AViewInfo->ButtonsInfo[AButtonVisibleIndex];
  InitializeButtonInfo(AButtonViewInfo, AButtonViewInfo->ButtonIndex, AViewInfo);
  AButtonViewInfo->Data.LeftAlignment = IsButtonLeftAligned(AViewInfo, AButtonVisibleIndex);
}

void TgxSpinEditViewData::DoCalculateButtonViewInfos(TgxCanvas* ACanvas, TRect& ButtonsRect,
                                                     TgxCustomEditViewInfo* AViewInfo) {
  // Taken first because the calls below narrow ButtonsRect, and the buttons-only check needs the
  // width from before and after.
  const Integer AWidthBefore = ButtonsRect.Width();
  // The base asks for the buttons-only check before any bounds exist: it is made again below.
  for (TgxEditButtonViewInfo* AButton : AViewInfo->ButtonsInfo)
    AButton->Bounds = TRect();
  Inherited::DoCalculateButtonViewInfos(ACanvas, ButtonsRect, AViewInfo);
  if (AViewInfo->ButtonCount() == 0) return;
  CalculateButtonsBounds(ACanvas, AViewInfo, ButtonsRect);
  CheckButtonsOnly(AViewInfo, AWidthBefore, ButtonsRect.Width());
}

void TgxSpinEditViewData::CalculateButtonsBounds(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo,
                                                 TRect& ABounds) {
  // ABounds is both input and result: each placed button cuts its strip off and the caller gets
  // back what is left. Entries 0 and 1 must exist.
  TgxSpinEditViewInfo* ASpinViewInfo = SpinViewInfo(AViewInfo);
  std::vector<TgxEditButtonViewInfo*>& AButtons = AViewInfo->ButtonsInfo;
  const Integer ACount = AViewInfo->ButtonCount();
  const bool ANative = AreVisualStylesMustBeUsed(NativeStyle, totSpin);
  const TgxSpinEditButtonsPosition APosition = Properties()->SpinButtons()->Position();
  ASpinViewInfo->ButtonsPosition = APosition;

  // Metrics.
  if (ACanvas && Style()) ACanvas->Font()->Assign(Style()->GetVisibleFont());
  const Integer ADefaultWidth = CalculateEditDefaultButtonWidth(ACanvas, AButtons[ACount - 1]);
  // One size, measured for an up arrow in half the height, serves all directions;
  // DrawButtonContent reads it back when painting.
  ASpinViewInfo->ArrowSize = GetArrowSize(TSize(ADefaultWidth + 2, ABounds.Height() / 2 + 2), adUp).cy;
  Integer AButtonWidth = 0, AFastWidth = 0;
  if (AViewInfo->UseSkins && AViewInfo->Painter) {
    const Integer H = AViewInfo->Painter->EditButtonSize().cy;
    // With a painter height of 17 and an arrow size of 3 the width is 8 + 3 = 11 and the fast
    // width 16 + 1 = 17.
    AButtonWidth = H / 2 + ASpinViewInfo->ArrowSize;
    AFastWidth = AButtonWidth * 3 / 2 + H % 2;
  } else {
    if (ANative) {
      const TRect AClient = GetClientExtent(ACanvas, AViewInfo), AButtonsExtent = GetButtonsExtent(ACanvas);
      // The themed width starts from the height of a text line and not from ABounds. Half of it is
      // rounded up: 19 gives 9 + 1 = 10.
      const Integer S = GetEditContentSizeCorrection().cy + ACanvas->TextHeight(u"Zg") + AClient.Top +
                        AClient.Bottom - AButtonsExtent.Top - AButtonsExtent.Bottom - 1;
      AButtonWidth = S / 2 + S % 2;
    } else
      AButtonWidth = 4 * ASpinViewInfo->ArrowSize - 3;
    kxAdjustToTouchableSize(AButtonWidth);
    // Derived from the already adjusted width. MulDiv rounds to nearest, unlike the division in
    // the skin branch: a width of 9 gives 14 + 1 = 15.
    AFastWidth = MulDiv(AButtonWidth, 3, 2) + AButtonWidth % 2;
    kxAdjustToTouchableSize(AFastWidth);
  }

  // Placing.
  const bool ACustomDrawn = AViewInfo->IsCustomDrawButton(0);
  const Integer ADelimiter = ANative && !ACustomDrawn ? 1 : 0;
  const Integer ABottomCorrection = ANative && IsWinVistaOrLater && !ACustomDrawn ? 1 : 0;
  // The placing helpers consume ABounds, so the order of the calls is the order of the buttons
  // from the edge inward.
  const auto PlaceRight = [&](Integer AIndex, Integer W) {
    AButtons[AIndex]->Bounds =
        TRect(ABounds.Right - W, ABounds.Top, ABounds.Right, ABounds.Bottom - ABottomCorrection);
    ABounds.Right = AButtons[AIndex]->Bounds.Left;
  };
  const auto PlaceLeft = [&](Integer AIndex, Integer W) {
    AButtons[AIndex]->Bounds =
        TRect(ABounds.Left, ABounds.Top, ABounds.Left + W, ABounds.Bottom - ABottomCorrection);
    ABounds.Left = AButtons[AIndex]->Bounds.Right;
  };
  const bool AFast = ACount == 4;
  // Fast-up goes first and so ends up outermost. With four buttons in a row at the right, the
  // order from left to right becomes 2, 0, 1, 3.
  if (AFast) PlaceRight(3, AFastWidth);
  if (APosition == sbpVert) {
    // A height of 20 with a delimiter of 1 gives (20 - 1) / 2 = 9 rows here and 10 for the lower
    // button, which takes the odd row.
    AButtons[1]->Bounds = TRect(ABounds.Right - ADefaultWidth, ABounds.Top, ABounds.Right,
                                ABounds.Top + (ABounds.Height() - ADelimiter) / 2);
    AButtons[0]->Bounds = TRect(ABounds.Right - ADefaultWidth, AButtons[1]->Bounds.Bottom + ADelimiter,
                                ABounds.Right, ABounds.Bottom);
    ABounds.Right = AButtons[0]->Bounds.Left;
  } else {
    PlaceRight(1, AButtonWidth);
    ABounds.Right -= ADelimiter;
  }
  if (APosition == sbpHorzLeftRight) {
    if (AFast) PlaceLeft(2, AFastWidth);
    PlaceLeft(0, AButtonWidth);
  } else {
    // Button 0 goes next to button 1, and the fast one ends up beside the text. A vertical pair
    // has its button 0 placed already.
    if (APosition == sbpHorzRight) PlaceRight(0, AButtonWidth);
    if (AFast) PlaceRight(2, AFastWidth);
  }

  // Theme parts.
  for (Integer I = 0; I < ACount; ++I)
    AButtons[I]->Data.NativePart = 0;
  // Without native style the part stays 0, which InternalPaint takes as the sign that no delimiter
  // is drawn.
  if (NativeStyle) {
    const bool AVert = APosition == sbpVert;
    AButtons[0]->Data.NativePart = AVert ? SPNP_DOWN : SPNP_DOWNHORZ;
    AButtons[1]->Data.NativePart = AVert ? SPNP_UP : SPNP_UPHORZ;
    if (AFast) {
      // The fast buttons stand beside the pair even in vertical mode, so they keep the horizontal
      // parts.
      AButtons[2]->Data.NativePart = SPNP_DOWNHORZ;
      AButtons[3]->Data.NativePart = SPNP_UPHORZ;
    }
  }
}

void TgxSpinEditViewData::CheckButtonsOnly(TgxCustomEditViewInfo* AViewInfo, Integer AWidthBefore,
                                           Integer ARemainingWidth) {
  std::vector<TgxEditButtonViewInfo*>& AButtons = AViewInfo->ButtonsInfo;
  // Ends a call that comes before the bounds are set, when clipping and delimiter would be worked
  // out from empty rectangles.
  if (AButtons.empty() || gxRectIsEmpty(AButtons[0]->Bounds)) return;
  Inherited::CheckButtonsOnly(AViewInfo, AWidthBefore, ARemainingWidth);
  TgxSpinEditViewInfo* ASpinViewInfo = SpinViewInfo(AViewInfo);
  if (ASpinViewInfo->ButtonsPosition == sbpVert && AButtons.size() > 1) {
    // The stacked pair has to keep one column, so the lower button follows the horizontal extent
    // the inherited check left on the upper one.
    AButtons[0]->Bounds.Left = AButtons[1]->Bounds.Left;
    AButtons[0]->Bounds.Right = AButtons[1]->Bounds.Right;
  }
  for (TgxEditButtonViewInfo* AButton : AButtons)
    if (!gxRectIntersect(AButton->VisibleBounds, AButton->Bounds, AViewInfo->BorderRect))
      AButton->VisibleBounds = TRect();
  // Reset first, so that a line from an earlier layout does not survive in the cases below that
  // set none.
  ASpinViewInfo->DelimiterLine[0] = ASpinViewInfo->DelimiterLine[1] = TPoint();
  if (!AreVisualStylesMustBeUsed(NativeStyle, totSpin) || AButtons.size() < 2) return;
  const TRect& B0 = AButtons[0]->Bounds;
  const TRect& B1 = AButtons[1]->Bounds;
  if (ASpinViewInfo->ButtonsPosition == sbpHorzRight) {
    // Right is exclusive, so this column is the gap itself: if button 1 starts at 80, button 0
    // ends at 79 and the line stands at x = 79.
    ASpinViewInfo->DelimiterLine[0] = TPoint(B0.Right, B0.Top);
    ASpinViewInfo->DelimiterLine[1] = TPoint(B0.Right, B0.Bottom - 1);
  } else if (ASpinViewInfo->ButtonsPosition == sbpVert) {
    ASpinViewInfo->DelimiterLine[0] = TPoint(B1.Left, B1.Bottom);
    ASpinViewInfo->DelimiterLine[1] = TPoint(B1.Right - 1, B1.Bottom);
  }
}

// ---------------------------------------------------------------------------------------------------
// TgxSpinEditViewInfo

void TgxSpinEditViewInfo::Assign(TObject* Source) {
  Inherited::Assign(Source);
  if (auto* ASource = dynamic_cast<TgxSpinEditViewInfo*>(Source)) {
    ArrowSize = ASource->ArrowSize;
    ButtonsPosition = ASource->ButtonsPosition;
    DelimiterLine[0] = ASource->DelimiterLine[0];
    DelimiterLine[1] = ASource->DelimiterLine[1];
  }
}

void TgxSpinEditViewInfo::InternalPaint(TgxCanvas* ACanvas) {
  DrawTextEdit(ACanvas, this);
  // A line is needed just where two themed buttons adjoin, which the left-right mode rules out.
  // The empty test must come first because the next one reads button 0.
  if (ButtonsInfo.empty() || ButtonsInfo[0]->Data.NativePart == 0 || ButtonsPosition == sbpHorzLeftRight ||
      IsCustomDrawButton(0))
    return;
  ACanvas->SaveClipRegion();
  // The line comes from unclipped bounds and may reach past the border when the buttons do not
  // fit.
  ACanvas->IntersectClipRect(BorderRect);
  InternalPolyLine(ACanvas, {DelimiterLine[0], DelimiterLine[1]}, 1, BackgroundColor());
  ACanvas->RestoreClipRegion();
}

void TgxSpinEditViewInfo::DrawNativeButtonBackground(TgxCanvas* ACanvas,
                                                     TgxEditButtonViewInfo* AButtonViewInfo,
                                                     const TRect& ARect) {
  if (TkxTheme ATheme = OpenTheme(totSpin))
    DrawThemeBackground(ATheme, ACanvas->Handle(), AButtonViewInfo->Data.NativePart,
                        AButtonViewInfo->Data.NativeState, ARect);
}

void TgxSpinEditViewInfo::DrawNativeButtonBorder(TgxCanvas*, TgxEditButtonViewInfo*, TRect& ARect,
                                                 TRect& AContentRect) {
  // Themed spin parts already show their arrow, so the content rectangle is empty; custom drawing
  // gets the whole button.
  AContentRect = IsCustomDrawButton(0) ? ARect : TRect();
}

void TgxSpinEditViewInfo::DrawButtonContent(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                            bool AOffsetContent, TColor, TColor APenColor,
                                            const TRect& AContentRect) {
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  const Integer AIndex = std::clamp(AButtonViewInfo->ButtonVisibleIndex, 0, 3);
  const bool AVert = ButtonsPosition == sbpVert;
  if (AData.UseSkins && Painter) {
    static constexpr TgxEditBtnKind AHorzKinds[] = {gxbkSpinLeftBtn, gxbkSpinRightBtn, gxbkSpinLeftBtn,
                                                    gxbkSpinRightBtn};
    static constexpr TgxEditBtnKind AVertKinds[] = {gxbkSpinDownBtn, gxbkSpinUpBtn, gxbkSpinDownBtn,
                                                    gxbkSpinUpBtn};
    Painter->DrawEditorButtonGlyph(ACanvas, AContentRect, (AVert ? AVertKinds : AHorzKinds)[AIndex],
                                   EditButtonStateToButtonState(AData.State),
                                   AData.LeftAlignment ? gxbpLeft : gxbpRight);
    return;
  }
  static constexpr TgxArrowDirection AHorzDirections[] = {adLeft, adRight, adLeft, adRight};
  // Beside a vertical pair the fast buttons point left and right, while the skin table above
  // reuses down and up for them.
  static constexpr TgxArrowDirection AVertDirections[] = {adDown, adUp, adLeft, adRight};
  const TgxArrowDirection ADirection = (AVert ? AVertDirections : AHorzDirections)[AIndex];
  const bool ADouble = AIndex >= 2;
  if (AData.State == ebsDisabled) {
    // The highlight copy, shifted by one pixel, must come first so that the shadow arrow covers it
    // and leaves an etched look. The colour hook below is not asked for disabled buttons.
    DrawArrow(ACanvas, ArrowSize, gxRectOffset(AContentRect, 1, 1), ADirection, ADouble, AOffsetContent,
              clBtnHighlight);
    DrawArrow(ACanvas, ArrowSize, AContentRect, ADirection, ADouble, AOffsetContent, clBtnShadow);
    return;
  }
  if (OnGetButtonContentColor) OnGetButtonContentColor(AButtonViewInfo, APenColor);
  DrawArrow(ACanvas, ArrowSize, AContentRect, ADirection, ADouble, AOffsetContent, APenColor);
}

void TgxSpinEditViewInfo::DrawHotFlatButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                                  TRect& ARect, TRect& AContentRect, TColor& APenColor,
                                                  TColor& ABrushColor) {
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  // Indexed by state in the order disabled, normal, pressed, selected; the last two are dark, so
  // the pen below turns light for them.
  static constexpr TColor ABrushes[] = {clBtnFace, clBtnFace, clBtnText, clBtnShadow};
  ABrushColor = AData.Transparent ? AData.BackgroundColor : ABrushes[AData.State];
  switch (AData.State) {
  case ebsPressed:
    APenColor = clBtnHighlight;
    break;
  case ebsSelected:
    // A transparent button keeps its own background instead of the dark brush, so a light arrow
    // would not suit it.
    APenColor = AData.Transparent ? clBtnShadow : clBtnHighlight;
    break;
  default:
    APenColor = clBtnText;
    break;
  }
  DrawSpinEditFlatButtonBorder(ACanvas, GetButtonPosition(this, AButtonViewInfo->ButtonVisibleIndex), ARect,
                               clBtnShadow, ABrushColor);
  AContentRect = ARect;
}

void TgxSpinEditViewInfo::DrawUltraFlatButtonBorder(TgxCanvas* ACanvas,
                                                    TgxEditButtonViewInfo* AButtonViewInfo,
                                                    bool AIsOffice11Style, TRect& ARect, TRect& AContentRect,
                                                    TColor& APenColor, TColor& ABrushColor) {
  const TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  if (AData.Transparent)
    ABrushColor = AData.BackgroundColor;
  else if (AData.State == ebsDisabled)
    ABrushColor = clBtnFace;
  else if (AData.State == ebsPressed || AData.State == ebsSelected)
    ABrushColor = GetEditButtonHighlightColor(AData.State == ebsPressed, AIsOffice11Style);
  else
    ABrushColor = AIsOffice11Style ? kxOffice11DockColor1 : clBtnFace;
  APenColor = AData.State == ebsDisabled ? clBtnShadow : clBtnText;
  // ARect is passed as the background rectangle and is overwritten from the button's Bounds, so
  // its incoming value has no effect.
  DrawSpinEditUltraFlatButtonBorder(ACanvas, this, AButtonViewInfo,
                                    GetUltraFlatButtonPosition(this, AButtonViewInfo->ButtonVisibleIndex),
                                    AContentRect, ARect);
}
