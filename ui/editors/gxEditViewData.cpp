// The layout of an editor: container state, border, validation mark, client rectangle and buttons.
#include "ui/editors/gxEditViewData.h"

#include <algorithm>

#include "platform/runtime/Owned.h"
#include "platform/window/UxTheme.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/foundation/basecontrol/gxControlsScrollBars.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/foundation/kxUxTheme.h"

// Turns an editor's properties and style into a filled view info holding state, colours,
// rectangles and buttons. Create stores the properties and style and caches values from them.
// Calculate then fixes the container state and border style, cuts off the validation mark, places
// the buttons in what remains, and takes the client rectangle from what the border, scroll bars
// and buttons leave. These steps communicate through members such as ContainerState, Selected,
// NativeStyle and ButtonsOnlyStyle, so their order matters. Size queries use the same layout: they
// subtract the client rectangle from the bounds and add the size of the content.
const TRect gxEditContentDefaultOffsets[2] = {TRect(1, 1, 1, 3), TRect(1, 1, 1, 1)};
// Indexed directly with the border style value, as is the popup table for border styles below, so
// the entries must stay in the order of that enumeration. The two ByKind tables depend in the same
// way on the look-and-feel kind.
const TgxEditButtonStyle gxEditButtonStyleByBorderStyle[7] = {btsSimple, btsHotFlat,   bts3D,      btsFlat,
                                                              bts3D,     btsUltraFlat, btsOffice11};
const TgxEditButtonStyle gxEditButtonStyleByKind[4] = {btsFlat, bts3D, btsUltraFlat, btsOffice11};
const TgxEditPopupBorderStyle gxEditPopupBorderStyleByBorderStyle[7] = {
    epbsFlat, epbsSingle, epbsSingle, epbsFlat, epbsSingle, epbsSingle, epbsSingle};
const TgxEditPopupBorderStyle gxEditPopupBorderStyleByKind[4] = {epbsFlat, epbsFrame3D, epbsSingle,
                                                                 epbsSingle};
// Indexed by the button's State. The result becomes the state number handed to the theme functions
// together with NativePart, so reordering the button states means reordering this table.
const Integer gxEditButtonNativeStates[4] = {4, 1, 3, 2};

namespace {

// The bounds a size measurement lays the editor out in; an in-place editor laid out in them is being
// measured, not shown.
constexpr Integer kMeasureExtent = 32000;

// Looks at the three mouse buttons and nothing else, so left and right held together do not count
// as a left press.
bool OnlyLeftButton(TShiftState Shift) {
  return Shift.Contains(ssLeft) && !Shift.Contains(ssRight) && !Shift.Contains(ssMiddle);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Creation

void TgxCustomEditViewData::Create(TgxCustomEditProperties* AProperties, TgxCustomEditStyle* AStyle,
                                   bool AIsInplace) {
  // The three fields must be set before InitCacheData, which reads the properties, the style and
  // the in-place flag without checking the first two for null.
  Inherited::Create();
  FProperties = AProperties;
  FStyle = AStyle;
  FIsInplace = AIsInplace;
  Initialize();
  SelTextColor = clDefault;
  SelBackgroundColor = clDefault;
  InitCacheData();
}

void TgxCustomEditViewData::Destroy() {
  Inherited::Destroy();
}

// Runs before the caching step. An in-place editor uses ContentOffset as its whole border extent,
// so until somebody sets an offset its content reaches the edges of the bounds.
void TgxCustomEditViewData::Initialize() {
  ContentOffset = TRect();
  Enabled = true;
}

// Takes a snapshot of values that the layout reads repeatedly. ButtonVisibleCount sizes the array
// of button infos, so after buttons are shown, hidden, added or removed this has to run again
// before the next Calculate.
void TgxCustomEditViewData::InitCacheData() {
  ButtonVisibleCount = FProperties->Buttons()->GetVisibleCount();
  IsValueSource = FProperties->GetEditValueSource(false) == evsValue;
  TgxEditAlignment* AAlignment = FProperties->BaseGetAlignment();
  HorzAlignment = AAlignment->Horz();
  VertAlignment = AAlignment->Vert();
  // Must precede InitEditContentParams, which picks the height correction by NativeStyle.
  NativeStyle = IsNativeStyle(FStyle->ShownLookAndFeel());
  InitEditContentParams(EditContentParams);
}

// Without a look-and-feel the answer is false. Otherwise its own setting is passed on for a check
// against the edit theme class, so asking for native style is not enough by itself.
bool TgxCustomEditViewData::IsNativeStyle(TgxLookAndFeel* ALookAndFeel) {
  return ALookAndFeel != nullptr && AreVisualStylesMustBeUsed(ALookAndFeel->NativeStyle(), totEdit);
}

TRect TgxCustomEditViewData::GetEditContentDefaultOffsets() {
  return gxEditContentDefaultOffsets[FIsInplace ? 1 : 0];
}

// The horizontal correction is chosen so that offsets and correction add up to 3 whatever the
// offsets are. With left and right offsets of 1 it is 3 - 1 - 1 = 1, and
// GetEditContentSizeCorrection gets 1 + 1 + 1 = 3 again. Changing the default left or right
// offsets therefore moves the text without changing the measured width.
void TgxCustomEditViewData::InitEditContentParams(TgxEditContentParams& AParams) {
  AParams.Offsets = GetEditContentDefaultOffsets();
  AParams.SizeCorrection.cx = 3 - AParams.Offsets.Left - AParams.Offsets.Right;
  AParams.SizeCorrection.cy =
      NativeStyle ? GetNativeInnerTextEditContentHeightCorrection(FProperties, FIsInplace) : 0;
  AParams.ExternalBorderBounds = TRect();
  AParams.Options = TgxEditContentOptions{ecoOffsetButtonContent};
}

// ---------------------------------------------------------------------------------------------------
// Layout

void TgxCustomEditViewData::Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                      TgxMouseButton Button, TShiftState Shift,
                                      TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  // Modifier, touch and pen flags are dropped before any state is derived, so holding Ctrl or Alt
  // cannot change whether the editor or a button counts as hot or pressed.
  Shift -= TShiftState{ssShift, ssAlt, ssCtrl, ssTouch, ssPen};
  AViewInfo->SetEdit(FEdit);

  // Container state, hot state and border style; a border that got thinner changes the visible bounds,
  // so the state is worked out once more.
  const TgxContainerBorderStyle APrevBorderStyle = AViewInfo->BorderStyle;
  // The second pass is reached only by a standalone, non-native editor with an edit control whose
  // border has just become narrower. Going from width 2 to 1 repeats the work, while 1 to 2 leaves
  // the loop. The APass test ends the second pass unconditionally, so two styles that alternate
  // cannot loop forever.
  for (Integer APass = 0; APass < 2; ++APass) {
    ContainerState = GetContainerState(ABounds, P, Button, Shift, AIsMouseEvent);
    AViewInfo->ContainerState = ContainerState;
    Selected = ContainerState.Contains(csActive) || ContainerState.Contains(csHotTrack);
    if (!IsDesigning && FStyle->HotTrack() && !FIsInplace)
      AViewInfo->HotState = Selected ? chsSelected : chsNormal;
    else
      AViewInfo->HotState = chsNoHotTrack;
    // From here on the style queries go to the edit's active style, including the HotTrack test of
    // a second pass. Style values read before this point may belong to a different style object.
    if (FEdit) FStyle = FEdit->ActiveStyle();
    // A native standalone editor keeps the raw border style of its base style. The others go
    // through GetBorderStyle, which gives none for in-place editors and folds two of the styles
    // into a single border.
    AViewInfo->BorderStyle =
        FIsInplace || !NativeStyle ? GetBorderStyle() : FStyle->BaseStyle()->BorderStyle();
    if (APass > 0 || FIsInplace || NativeStyle || FEdit == nullptr ||
        GetContainerBorderWidth(AViewInfo->BorderStyle) >= GetContainerBorderWidth(APrevBorderStyle))
      break;
  }
  // The qualified name reaches the BorderStyle of the base class. Both values have to agree,
  // because code that sees only the container view info reads this one.
  AViewInfo->TgxContainerViewInfo::BorderStyle = AViewInfo->BorderStyle;
  AViewInfo->EditProperties = FProperties;

  const TgxEditButtonsViewStyle AViewStyle = FProperties->ButtonsViewStyle();
  // In-place editors stretch their buttons for any style but the normal one, standalone editors
  // only for bvsButtonsOnly. A right edge equal to kMeasureExtent marks an in-place measurement;
  // stretching there would spread the buttons over the 32000 units and the measured width would
  // say nothing about the natural button widths.
  ButtonsOnlyStyle =
      FIsInplace ? ABounds.Right != kMeasureExtent && AViewStyle != bvsNormal : AViewStyle == bvsButtonsOnly;

  AViewInfo->UpdateStyle(FStyle);
  AViewInfo->Bounds = ABounds;
  AViewInfo->Enabled = Enabled;
  AViewInfo->Focused = Focused;
  AViewInfo->HasBackground = FEdit != nullptr && FEdit->HasBackground();
  // An inner edit whose control is missing or hidden does not count, and InnerEditRect then falls
  // back to the client rectangle.
  AViewInfo->HasInnerEdit =
      InnerEdit != nullptr && InnerEdit->GetControl() != nullptr && InnerEdit->GetControl()->Visible();
  AViewInfo->IsDBEditPaintCopyDrawing = FEdit != nullptr && FEdit->IsDBEditPaintCopyDrawing();
  // Reset first because the view info is reused between calls. It becomes true only when the
  // parent is a container that names this very edit as its inner control.
  AViewInfo->IsContainerInnerControl = false;
  if (FEdit)
    if (auto* AContainer = dynamic_cast<TgxContainer*>(FEdit->Parent()))
      AViewInfo->IsContainerInnerControl = AContainer->InnerControl() == FEdit;
  AViewInfo->IsDesigning = IsDesigning;
  AViewInfo->IsInplace = FIsInplace;
  AViewInfo->IsSelected = IsSelected;
  AViewInfo->PaintOptions = CalculatePaintOptions();
  AViewInfo->Edges = FStyle->Edges();
  FValidationErrorIconAlignment = FProperties->ValidationErrorIconAlignment();
  AViewInfo->ValidationErrorIconAlignment = FValidationErrorIconAlignment;

  // A standalone editor copies its validation state from the control. For an in-place editor the
  // error data stays as it was found in the view info, so whoever owns that view info has to fill
  // it before calling.
  if (!FIsInplace && FEdit) {
    TgxEditValidateInfo* AErrorData = AViewInfo->ErrorData();
    AErrorData->SetErrorType(FEdit->ValidationError() ? eetError : eetNone);
    if (TkxSmartImage* AIcon = FProperties->ErrorIconIfAny()) AErrorData->SetErrorIcon(AIcon);
    AErrorData->SetErrorText(FEdit->ValidationErrorText());
  }
  // Must be settled before CalculateViewInfo, which reads this flag to decide whether a strip of
  // the bounds goes to the mark.
  AViewInfo->SetNeedShowErrorIcon(NeedShowErrorIcon(AViewInfo->ErrorData()));

  AViewInfo->Font = FStyle->DirectAccessMode() ? FStyle->GetFont() : FStyle->GetVisibleFont();
  AViewInfo->Shadow = !FIsInplace && HasShadow();
  AViewInfo->WindowHandle = WindowHandle;

  // The order is fixed. CalculateViewInfo sets the editor bounds and background colour that the
  // buttons take over, and GetClientExtent below reads the finished button rectangles to find out
  // how much room is left.
  CalculateViewInfo(ACanvas, AViewInfo);
  CalculateButtonsViewInfo(ACanvas, AViewInfo->EditorBounds(), P, Button, Shift, AViewInfo, AIsMouseEvent);

  AViewInfo->ClientRect = gxRectContent(AViewInfo->EditorBounds(), GetClientExtent(ACanvas, AViewInfo));
  if (AViewInfo->HasInnerEdit)
    AViewInfo->InnerEditRect = InnerEdit->GetControl()->BoundsRect();
  else
    AViewInfo->InnerEditRect = AViewInfo->ClientRect;

  CalculatePopupBorderStyle(AViewInfo);
  // Comes after the button states are final, since the fading helpers are told to update from
  // them.
  CheckStartButtonsFading(AViewInfo);
}

// Splits the bounds into mark and editor, then derives the border rectangle and colours.
// NativeState has to be set before GetColorSettings, which passes it to the theme when it looks up
// the fill colour of a disabled editor.
void TgxCustomEditViewData::CalculateViewInfo(TgxCanvas* /*ACanvas*/, TgxCustomEditViewInfo* AViewInfo) {
  AViewInfo->SetCalculated(true);
  AViewInfo->NativeStyle = NativeStyle;
  AViewInfo->NativeState = NativeStyle ? GetEditNativeState(AViewInfo) : 0;
  AViewInfo->Transparent = IsEditTransparent();

  TRect AEditorBounds = AViewInfo->Bounds;
  TRect AErrorBounds;
  // For a 16 pixel icon the mark is 19 wide. In bounds from 0 to 100 with an edit control, a left
  // mark takes 0 to 19 and leaves 19 to 100 for the editor, while a right mark takes 81 to 100 and
  // leaves 0 to 81.
  if (AViewInfo->NeedShowErrorIcon()) {
    AErrorBounds = AViewInfo->Bounds;
    // Without an edit control the left mark starts one pixel further in, and the editor moves with
    // it. A mark on the right is unaffected because its Left is computed afresh below.
    if (!FEdit) ++AErrorBounds.Left;
    const Integer AWidth = GetErrorIconWidth(AViewInfo->ErrorData());
    // The mark goes left unless it is asked for on the right: a centred mark would cover the editor.
    if (FValidationErrorIconAlignment == taRightJustify) {
      AErrorBounds.Left = AErrorBounds.Right - AWidth;
      AEditorBounds.Right = AErrorBounds.Left;
    } else {
      AErrorBounds.Right = AErrorBounds.Left + AWidth;
      AEditorBounds.Left = AErrorBounds.Right;
    }
  }
  // Set even when no mark is shown: the error bounds are then empty and the editor bounds equal
  // the full bounds, which clears what an earlier layout left behind.
  AViewInfo->SetErrorBounds(AErrorBounds);
  AViewInfo->SetEditorBounds(AEditorBounds);

  AViewInfo->BorderExtent = GetBorderExtent();
  AViewInfo->BorderRect = gxRectContent(AEditorBounds, AViewInfo->BorderExtent);
  AViewInfo->ShadowRect = AViewInfo->BorderRect;
  // The painter's idea of the border width goes first, and the plain width for the style is used
  // only when there is no painter.
  AViewInfo->BorderWidth = AViewInfo->Painter
                               ? AViewInfo->Painter->GetContainerBorderWidth(AViewInfo->BorderStyle)
                               : GetContainerBorderWidth(AViewInfo->BorderStyle);
  AViewInfo->HasContentOffsets = ContentOffset != TRect();
  // BorderColor is not touched for an in-place editor, so it holds whatever the view info had
  // before.
  if (!FIsInplace) AViewInfo->BorderColor = GetBorderColor();
  TColor ABackgroundColor = clDefault, ATextColor = clDefault;
  GetColorSettings(AViewInfo, ABackgroundColor, ATextColor);
  AViewInfo->TextColor = ATextColor;
  AViewInfo->SetBackgroundColor(ABackgroundColor);
}

// An explicit popup style is kept. The default is resolved only when there is an edit control;
// without one epbsDefault is passed through to the view info. A borderless standalone editor still
// uses the border table when it has no visible buttons, and the look-and-feel kind decides only
// when it has some.
void TgxCustomEditViewData::CalculatePopupBorderStyle(TgxCustomEditViewInfo* AViewInfo) {
  TgxEditPopupBorderStyle AStyle = FStyle->PopupBorderStyle();
  if (AStyle == epbsDefault && FEdit) {
    if (FIsInplace)
      AStyle = gxEditPopupBorderStyleByKind[FStyle->ShownLookAndFeel()->Kind()];
    else if (FStyle->BorderStyle() != cbsNone || ButtonVisibleCount == 0)
      AStyle = gxEditPopupBorderStyleByBorderStyle[FStyle->BorderStyle()];
    else
      AStyle = gxEditPopupBorderStyleByKind[GetEditPopupWindowControlsLookAndFeelKind(FEdit)];
  }
  AViewInfo->PopupBorderStyle = AStyle;
}

// Disabled beats design mode, and design mode beats focus and mouse. Active and hot can occur
// together, so callers test for each flag instead of comparing the whole set. The mouse makes the
// editor hot only inside its visible bounds and only while the shift state passes as a plain move
// or the edit holds the mouse capture.
TgxContainerState TgxCustomEditViewData::GetContainerState(const TRect& ABounds, const TPoint& P,
                                                           TgxMouseButton /*Button*/, TShiftState Shift,
                                                           bool /*AIsMouseEvent*/) {
  if (!Enabled) return TgxContainerState{csDisabled};
  if (IsDesigning) return TgxContainerState{csNormal};
  TgxContainerState AState{Focused ? csActive : csNormal};
  if (GetEditVisibleBounds(ABounds).Contains(P) &&
      (gxShiftStateMoveOnly(Shift) || (FEdit && FEdit->IsCaptureMouse())))
    AState.Include(csHotTrack);
  return AState;
}

// With an edit control the passed bounds are ignored and the control's own visible bounds count.
// This is why Calculate works out the state again when the border gets thinner.
TRect TgxCustomEditViewData::GetEditVisibleBounds(const TRect& ABounds) {
  return FEdit ? FEdit->VisibleBounds() : gxRectContent(ABounds, ContentOffset);
}

bool TgxCustomEditViewData::IsEditTransparent() {
  return FEdit ? FEdit->IsTransparent() : FProperties->Transparent();
}

// The first match wins, so the order is a ranking: a read-only editor under the mouse reports 2
// and a focused one reports 5; 6 is returned only when it is neither hot nor active.
// ContainerState must already be up to date.
Integer TgxCustomEditViewData::GetEditNativeState(TgxCustomEditViewInfo* /*AViewInfo*/) {
  if (!Enabled) return 4;
  if (ContainerState.Contains(csHotTrack)) return 2;
  if (ContainerState.Contains(csActive)) return 5;
  if (FEdit ? FEdit->IsReadOnly() : FProperties->ReadOnly()) return 6;
  return 1;
}

// Works on a copy, so options added for one layout do not pile up in the PaintOptions member.
TgxEditPaintOptions TgxCustomEditViewData::CalculatePaintOptions() {
  TgxEditPaintOptions AOptions = PaintOptions;
  if (!gxRectIsEmpty(EditContentParams.ExternalBorderBounds)) AOptions.Include(epoHasExternalBorder);
  if (EditContentParams.Options.Contains(ecoShowFocusRectWhenInplace))
    AOptions.Include(epoShowFocusRectWhenInplace);
  return AOptions;
}

// ---------------------------------------------------------------------------------------------------
// Border

TgxContainerBorderStyle TgxCustomEditViewData::GetBorderStyle() {
  // Ultra-flat and Office 11 borders take the space of a single border. Code that has to tell them
  // apart, such as GetBorderColor, asks the style directly and not this method.
  if (FIsInplace) return cbsNone;
  const TgxContainerBorderStyle AStyle = FStyle->BorderStyle();
  return AStyle == cbsUltraFlat || AStyle == cbsOffice11 ? cbsSingle : AStyle;
}

// Native editors have no shadow, so GetBorderExtent never widens a themed border for one.
bool TgxCustomEditViewData::HasShadow() {
  return FStyle->Shadow() && !NativeStyle;
}

// Gives the space between the editor bounds and the inside of the border. The cases are ranked: a
// skin decides alone, then a transparent border keeps its default room, and only then can a
// missing border or a transparent edit reduce the extent to nothing.
TRect TgxCustomEditViewData::GetBorderExtent() {
  if (FIsInplace) return ContentOffset;
  TRect R;
  TgxLookAndFeel* ALookAndFeel = FStyle->ShownLookAndFeel();
  if (ALookAndFeel && ALookAndFeel->SkinPainter())
    R = GetBorderExtentByPainter();
  else if (FStyle->TransparentBorder())
    R = gxContainerDefaultBorderExtent;
  else if (!FStyle->HasBorder() || (NativeStyle && FStyle->BaseStyle()->BorderStyle() == cbsNone) ||
           IsEditTransparent())
    R = TRect();
  else if (NativeStyle)
    R = TRect(2, 2, 2, 2);
  else
    R = GetBorderExtentByEdges(GetContainerBorderWidth(GetBorderStyle()));
  // The shadow lies right and below, so only those two sides grow. With a border of 1 on each side
  // and a shadow width of 4 the extent becomes 1, 1, 5, 5.
  if (HasShadow()) {
    R.Right += gxContainerShadowWidth;
    R.Bottom += gxContainerShadowWidth;
  }
  return R;
}

// An edge that is switched off takes no room. With a width of 2 and the bottom edge missing the
// result is 2, 2, 2, 0.
TRect TgxCustomEditViewData::GetBorderExtentByEdges(Integer ABorderWidth) {
  const TgxBorders AEdges = FStyle->Edges();
  return TRect(AEdges.Contains(bLeft) ? ABorderWidth : 0, AEdges.Contains(bTop) ? ABorderWidth : 0,
               AEdges.Contains(bRight) ? ABorderWidth : 0, AEdges.Contains(bBottom) ? ABorderWidth : 0);
}

// A transparent border is measured as a thick one whatever its style says. HasBorder is tested
// first, so turning the border off gives no extent even when the border is transparent. The caller
// has already checked that a skin painter exists.
TRect TgxCustomEditViewData::GetBorderExtentByPainter() {
  const bool ATransparentBorder = FStyle->TransparentBorder();
  if (!FStyle->HasBorder() || (FStyle->BorderStyle() == cbsNone && !ATransparentBorder)) return TRect();
  TgxCustomLookAndFeelPainter* APainter = FStyle->ShownLookAndFeel()->SkinPainter();
  return GetBorderExtentByEdges(
      APainter->GetContainerBorderWidth(ATransparentBorder ? cbsThick : GetBorderStyle()));
}

// Gives the frame that the buttons have to stay inside, which for a native editor can differ from
// GetBorderExtent because it comes from the theme.
TRect TgxCustomEditViewData::GetButtonsExtent(TgxCanvas* ACanvas) {
  if (FIsInplace) return ContentOffset;
  if (!NativeStyle) return GetBorderExtent();
  if (FStyle->BaseStyle()->BorderStyle() == cbsNone)
    return FStyle->TransparentBorder() ? TRect(2, 2, 2, 2) : TRect();
  // The theme's edit border: what the content rectangle of the edit text part leaves of 100 x 100.
  const TRect ABounds(0, 0, 100, 100);
  // Starting with the full rectangle means that a theme that cannot be opened, or a failing query,
  // yields an extent of zero on all sides.
  TRect AContent = ABounds;
  if (TkxTheme ATheme = OpenTheme(totEdit)) {
    const RECT ARect = ABounds;
    RECT AResult = ARect;
    if (SUCCEEDED(GetThemeBackgroundContentRect(ATheme, ACanvas ? ACanvas->Handle() : nullptr, 1, 1, &ARect,
                                                &AResult)))
      AContent = TRect(AResult.left, AResult.top, AResult.right, AResult.bottom);
  }
  // Converts the content rectangle into margins. A content of 2, 2, 98, 98 inside 100 x 100 gives
  // 2, 2, 2, 2.
  return TRect(AContent.Left, AContent.Top, ABounds.Right - AContent.Right, ABounds.Bottom - AContent.Bottom);
}

TRect TgxCustomEditViewData::GetClientExtent(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo) {
  TRect R = GetBorderExtent();
  // When buttons are shown in one of the special view styles, the horizontal margins follow the
  // frame the buttons were laid out in. Top and bottom still come from the border.
  if (FProperties->ButtonsViewStyle() != bvsNormal && AViewInfo->ButtonCount() > 0) {
    const TRect AButtonsExtent = GetButtonsExtent(ACanvas);
    R.Left = AButtonsExtent.Left;
    R.Right = AButtonsExtent.Right;
  }
  if (HScrollBar && HScrollBar->GetVisible()) R.Bottom += HScrollBar->GetHeight();
  if (VScrollBar && VScrollBar->GetVisible()) R.Right += VScrollBar->GetWidth();
  const TRect& AEditorBounds = AViewInfo->EditorBounds();
  // Distances are measured from the editor's edge, so the innermost button on a side decides and
  // the widths need not be added up. In an editor from 0 to 100, right buttons at 80 to 98 and 62
  // to 80 give 20 and 38, and the right margin is 38.
  for (TgxEditButtonViewInfo* AButton : AViewInfo->ButtonsInfo) {
    // A button that found no room has an empty rectangle at the origin. Measured like the others
    // on the right side, it would push the margin out to the editor's whole right coordinate.
    if (gxRectIsEmpty(AButton->Bounds)) continue;
    if (AButton->Data.LeftAlignment)
      R.Left = std::max(R.Left, AButton->Bounds.Right - AEditorBounds.Left);
    else
      R.Right = std::max(R.Right, AEditorBounds.Right - AButton->Bounds.Left);
  }
  return R;
}

// A colour from the painter wins over the style. Focus highlights the border even without hot
// tracking, whereas the mouse does so only with it. The special flat styles get a computed colour,
// and for them an enabled editor in design mode is highlighted as well.
TColor TgxCustomEditViewData::GetBorderColor() {
  const bool AIsHot =
      ContainerState.Contains(csActive) || (ContainerState.Contains(csHotTrack) && FStyle->HotTrack());
  const TColor APainterColor = GetBorderColorByPainter(AIsHot);
  if (APainterColor != clDefault) return APainterColor;
  const TgxContainerBorderStyle AStyle = FStyle->BorderStyle();
  if (AStyle == cbsUltraFlat || AStyle == cbsOffice11)
    return GetContainerBorderColor(AIsHot || (IsDesigning && Enabled), AStyle == cbsOffice11);
  return FStyle->BorderColor();
}

TColor TgxCustomEditViewData::GetBorderColorByPainter(bool AIsHighlight) {
  return !FIsInplace && FEdit ? FEdit->GetBorderColorByPainter(AIsHighlight) : clDefault;
}

// Both colours are first offered to the painter, and clDefault means that it has no opinion. An
// edit that takes its parent's colour always gets the style's background, even if the painter
// supplied another.
void TgxCustomEditViewData::GetColorSettings(TgxCustomEditViewInfo* AViewInfo, TColor& ABackgroundColor,
                                             TColor& ATextColor) {
  AViewInfo->GetColorSettingsByPainter(ABackgroundColor, ATextColor);
  if (ATextColor == clDefault) ATextColor = FStyle->TextColor();
  if (FEdit && FEdit->DefaultParentColor()) {
    ABackgroundColor = FStyle->Color();
    return;
  }
  if (ABackgroundColor != clDefault) return;
  ABackgroundColor = FStyle->Color();
  // The theme colour replaces the style's only for a disabled native editor whose colour was not
  // assigned explicitly. If the theme cannot be opened or has no such colour, the style colour set
  // above remains.
  if (!Enabled && NativeStyle && !FStyle->IsValueAssigned(svColor))
    if (TkxTheme ATheme = OpenTheme(totEdit)) {
      COLORREF AColor = 0;
      if (SUCCEEDED(GetThemeColor(ATheme, IsWinVistaOrLater ? 3 : 1, AViewInfo->NativeState, TMT_FILLCOLOR,
                                  &AColor)))
        ABackgroundColor = static_cast<TColor>(AColor);
    }
}

// ---------------------------------------------------------------------------------------------------
// Buttons

TgxEditButtonStyle TgxCustomEditViewData::GetButtonsStyle() {
  // An explicit button style is used as it is. Otherwise the border style selects it for a
  // standalone editor with a border or hot tracking, and the look-and-feel kind selects it in the
  // remaining cases.
  const TgxEditButtonStyle AStyle = FStyle->ButtonStyle();
  if (AStyle != btsDefault) return AStyle;
  if (!FIsInplace && (FStyle->HasBorder() || FStyle->HotTrack()))
    return gxEditButtonStyleByBorderStyle[FStyle->BorderStyle()];
  return gxEditButtonStyleByKind[FStyle->ShownLookAndFeel()->Kind()];
}

Integer TgxCustomEditViewData::GetButtonWidth(Integer AButtonIndex) {
  Integer AWidth = FProperties->Buttons()->Items(AButtonIndex)->Width();
  // A width of 0 means that none was set, and the handler may then supply one. Without a handler
  // the 0 is passed on to the default width calculation.
  if (AWidth == 0 && OnGetDefaultButtonWidth) OnGetDefaultButtonWidth(this, AButtonIndex, AWidth);
  return AWidth;
}

// Takes an index among the visible buttons and translates it through ButtonIndex, so that field
// must be filled first. The side is read from the button itself because Data.LeftAlignment is
// cleared at the end of a buttons-only layout.
bool TgxCustomEditViewData::IsButtonLeftAligned(TgxCustomEditViewInfo* AViewInfo,
                                                Integer AButtonVisibleIndex) {
  return FProperties->Buttons()
      ->Items(AViewInfo->ButtonsInfo[AButtonVisibleIndex]->ButtonIndex)
      ->LeftAlignment();
}

Integer TgxCustomEditViewData::GetCaptureButtonVisibleIndex() {
  // The -1 matches no button index, so without an edit control no button is treated as holding the
  // capture.
  return FEdit ? FEdit->CaptureButtonVisibleIndex() : -1;
}

void TgxCustomEditViewData::CalculateButtonsViewInfo(TgxCanvas* ACanvas, const TRect& ABounds,
                                                     const TPoint& P, TgxMouseButton /*Button*/,
                                                     TShiftState Shift, TgxCustomEditViewInfo* AViewInfo,
                                                     bool AIsMouseEvent) {
  const TgxEditButtonTransparency ATransparency = FStyle->ButtonTransparency();
  const bool AActive = ContainerState.Contains(csActive);
  const bool AHot = ContainerState.Contains(csHotTrack);
  // An empty button array is how hidden buttons are expressed: the client rectangle and the state
  // loops then have nothing to consider. ebtHideInactive requires focus, while ebtHideUnselected
  // is also satisfied by the mouse being over the editor.
  if (ButtonVisibleCount == 0 || (!AActive && ATransparency == ebtHideInactive) ||
      (!AActive && !AHot && ATransparency == ebtHideUnselected)) {
    AViewInfo->SetButtonCount(0);
    return;
  }
  AViewInfo->SetButtonCount(ButtonVisibleCount);
  AViewInfo->IsButtonReallyPressed = false;
  // Saved before the field is cleared, because a button that was pressed stays pressed while the
  // left button is held and the mouse is over it. Outside mouse events -1 is used, which matches
  // no button.
  const Integer APrevPressedButton = AIsMouseEvent ? AViewInfo->PressedButton : -1;
  AViewInfo->PressedButton = -1;
  AViewInfo->SelectedButton = -1;
  // CalculateButtonBounds takes -1 to mean that no button has been placed on that side yet, so
  // leftovers from the previous layout must go.
  FLeftSideLeftmostButtonIndex = FLeftSideRightmostButtonIndex = -1;
  FRightSideLeftmostButtonIndex = FRightSideRightmostButtonIndex = -1;

  // A standalone native editor's single drop-down button covers the border.
  bool AFirstIsCombo = false;
  if (ButtonVisibleCount == 1)
    for (Integer I = 0; I < FProperties->Buttons()->Count(); ++I)
      if (FProperties->Buttons()->Items(I)->Visible())
        AFirstIsCombo = FProperties->Buttons()->Items(I)->Kind() == bkDown;
  TRect R = !FIsInplace && NativeStyle && AFirstIsCombo && IsWinVistaOrLater
                ? ABounds
                : gxRectContent(ABounds, GetButtonsExtent(ACanvas));
  DoCalculateButtonViewInfos(ACanvas, R, AViewInfo);
  CalculateButtonStates(AViewInfo, P, Shift, AIsMouseEvent, APrevPressedButton);
  // Has to be last. In a buttons-only layout it clears LeftAlignment, which the stretching and the
  // choice of the native part in the two calls before still need.
  CorrectButtonBounds(AViewInfo);
}

// Walks the buttons backwards and lets each one cut its strip from ButtonsRect, so the last
// visible button ends up outermost on its side. In a rectangle from 0 to 100, right buttons of
// widths 18 and 20 get 62 to 80 and 80 to 100.
void TgxCustomEditViewData::DoCalculateButtonViewInfos(TgxCanvas* ACanvas, TRect& ButtonsRect,
                                                       TgxCustomEditViewInfo* AViewInfo) {
  const Integer AWidthBefore = ButtonsRect.Width();
  AViewInfo->HasTextButtons = false;
  Integer AVisibleIndex = ButtonVisibleCount - 1;
  for (Integer I = FProperties->Buttons()->Count() - 1; I >= 0 && AVisibleIndex >= 0; --I) {
    TgxCustomEditButton* AButton = FProperties->Buttons()->Items(I);
    if (!AButton->Visible()) continue;
    // The font is assigned once, at the first text button met, so that captions are measured with
    // the editor's font. Layouts without text buttons leave the canvas font alone.
    if (AButton->Kind() == bkText && !AViewInfo->HasTextButtons) {
      AViewInfo->HasTextButtons = true;
      if (ACanvas && AViewInfo->Font) ACanvas->Font()->Assign(AViewInfo->Font);
    }
    TgxEditButtonViewInfo* AButtonViewInfo = AViewInfo->ButtonsInfo[AVisibleIndex];
    AButtonViewInfo->ButtonIndex = I;
    AButtonViewInfo->ButtonVisibleIndex = AVisibleIndex;
    AButtonViewInfo->Data.Style = GetButtonsStyle();
    CalculateButtonViewInfo(ACanvas, AViewInfo, AVisibleIndex, ButtonsRect);
    --AVisibleIndex;
  }
  // The difference between the two widths is the room the buttons took, which is how the
  // stretching learns their total.
  CheckButtonsOnly(AViewInfo, AWidthBefore, ButtonsRect.Width());
}

void TgxCustomEditViewData::CalculateButtonViewInfo(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo,
                                                    Integer AButtonVisibleIndex, TRect& ButtonsRect) {
  TgxEditButtonViewInfo* AButtonViewInfo = AViewInfo->ButtonsInfo[AButtonVisibleIndex];
  // The data has to be filled first, since the width calculation in CalculateButtonBounds works
  // from this button info.
  InitializeButtonInfo(AButtonViewInfo, AButtonViewInfo->ButtonIndex, AViewInfo);
  CalculateButtonBounds(ACanvas, AViewInfo, AButtonVisibleIndex, ButtonsRect);
}

void TgxCustomEditViewData::InitializeButtonInfo(TgxEditButtonViewInfo* AButtonViewInfo, Integer AButtonIndex,
                                                 TgxCustomEditViewInfo* AViewInfo) {
  TgxCustomEditButton* AButton = FProperties->Buttons()->Items(AButtonIndex);
  TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  // Only a lone drop-down button is drawn as a combo box button. With a second visible button it
  // falls back to the ordinary button theme.
  AData.ComboBoxStyle = ButtonVisibleCount == 1 && AButton->Kind() == bkDown;
  AData.UseSkins = AViewInfo->UseSkins;
  AData.Kind = AButton->Kind();
  // Caption fields are written for text buttons only. For other kinds they may hold values from an
  // earlier layout, so check Kind before reading them.
  if (AData.Kind == bkText) {
    AData.Caption = AButton->Caption();
    AData.TextColor = AData.UseSkins && AViewInfo->Painter ? AViewInfo->Painter->EditButtonTextColor()
                                                           : AButton->TextColor();
    AData.VisibleCaption = AButton->VisibleCaption();
  }
  AData.ContentAlignment = AButton->ContentAlignment();
  AData.Default = AButton->Default();
  AButtonViewInfo->Images = FProperties->Images();
  AButtonViewInfo->ImageIndex = AButton->ImageIndex();
  AButtonViewInfo->Glyph = AButton->HasGlyph() ? AButton->Glyph() : nullptr;
  AButtonViewInfo->HasBackground = AViewInfo->HasBackground;
  AData.Gradient = FStyle->GradientButtons();
  AData.Hint = AButton->Hint();
  AData.ActionLink = AButton->ActionLink();
  if (AData.ActionLink) AData.ActionLink->PrepareHint(AData.Hint);
  AData.IsInplace = FIsInplace;
  AData.LeftAlignment = AButton->LeftAlignment();
  // Cleared for each button here; CorrectButtonBounds sets the flags once it is known which
  // buttons are outermost.
  AData.Leftmost = false;
  AData.Rightmost = false;
  AData.NativeStyle = NativeStyle;
  AButtonViewInfo->Stretchable = AButton->Stretchable();
  AButtonViewInfo->Width = GetButtonWidth(AButtonIndex);
  const TgxEditButtonTransparency ATransparency = FStyle->ButtonTransparency();
  // With ebtInactive a button is transparent only while the editor is neither focused nor hot.
  // Selected was derived from the container state at the start of Calculate.
  AData.Transparent = ATransparency == ebtAlways || (ATransparency == ebtInactive && !Selected);
  AData.BackgroundColor = AViewInfo->BackgroundColor();
}

void TgxCustomEditViewData::CalculateButtonBounds(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo,
                                                  Integer AButtonVisibleIndex, TRect& ButtonsRect) {
  TgxEditButtonViewInfo* AButtonViewInfo = AViewInfo->ButtonsInfo[AButtonVisibleIndex];
  // Earlier buttons may have used up the room. The remaining ones get empty rectangles and are not
  // recorded as the end button of a side.
  if (gxRectIsEmpty(ButtonsRect)) {
    AButtonViewInfo->Bounds = TRect();
    AButtonViewInfo->VisibleBounds = TRect();
    return;
  }
  const Integer AWidth = CalculateEditDefaultButtonWidth(ACanvas, AButtonViewInfo);
  // Bounds keeps the full width while VisibleBounds is cut to the room left. A right button of
  // width 20 in a strip from 0 to 12 gets Bounds -8 to 12 and VisibleBounds 0 to 12, and the next
  // button finds no room.
  const Integer AVisibleWidth = std::min(AWidth, ButtonsRect.Width());
  TRect& R = ButtonsRect;
  if (IsButtonLeftAligned(AViewInfo, AButtonVisibleIndex)) {
    AButtonViewInfo->Bounds = TRect(R.Left, R.Top, R.Left + AWidth, R.Bottom);
    AButtonViewInfo->VisibleBounds = TRect(R.Left, R.Top, R.Left + AVisibleWidth, R.Bottom);
    R.Left += AVisibleWidth;
    // Buttons are placed from the outside inwards, so the first one on the left is the leftmost
    // for good, while each later one becomes the new rightmost. The right side below mirrors this.
    if (FLeftSideLeftmostButtonIndex == -1) FLeftSideLeftmostButtonIndex = AButtonVisibleIndex;
    FLeftSideRightmostButtonIndex = AButtonVisibleIndex;
  } else {
    AButtonViewInfo->Bounds = TRect(R.Right - AWidth, R.Top, R.Right, R.Bottom);
    AButtonViewInfo->VisibleBounds = TRect(R.Right - AVisibleWidth, R.Top, R.Right, R.Bottom);
    R.Right -= AVisibleWidth;
    if (FRightSideRightmostButtonIndex == -1) FRightSideRightmostButtonIndex = AButtonVisibleIndex;
    FRightSideLeftmostButtonIndex = AButtonVisibleIndex;
  }
}

// Spreads the leftover width over the buttons in proportion to their widths. Two right buttons of
// widths 20 and 10 in a strip from 0 to 100 leave 70. The outer one, index 1, gets 10 * 70 / 30 =
// 23 and spans 67 to 100; the inner one gets the other 47 and spans 0 to 67.
void TgxCustomEditViewData::CheckButtonsOnly(TgxCustomEditViewInfo* AViewInfo, Integer AWidthBefore,
                                             Integer ARemainingWidth) {
  if (!ButtonsOnlyStyle || ARemainingWidth <= 0) return;
  const Integer ACount = AViewInfo->ButtonCount();
  std::vector<bool> AShares(static_cast<std::size_t>(ACount), false);
  Integer ASharerCount = 0, ATotalWidth = 0;
  for (Integer I = 0; I < ACount; ++I) {
    TgxEditButtonViewInfo* AButton = AViewInfo->ButtonsInfo[I];
    if (AButton->Stretchable && !IgnoreButtonWhileStretching(I)) {
      AShares[I] = true;
      ++ASharerCount;
      ATotalWidth += AButton->Bounds.Width();
    }
  }
  // With no stretchable button all of them share. Their total can be taken from the widths before
  // and after placement, because room to spare means that none of them was clipped.
  if (ASharerCount == 0) {
    std::fill(AShares.begin(), AShares.end(), true);
    ASharerCount = ACount;
    ATotalWidth = AWidthBefore - ARemainingWidth;
  }
  // From the highest visible index down: each sharer its part, the last one what is left.
  Integer ALeft = ARemainingWidth, AVisited = 0;
  for (Integer I = ACount - 1; I >= 0; --I) {
    if (!AShares[I]) continue;
    TgxEditButtonViewInfo* AButton = AViewInfo->ButtonsInfo[I];
    ++AVisited;
    // Integer division rounds down, so the last sharer takes the whole remainder and no gap is
    // left. If all the sharers have zero width, the earlier ones get nothing and the last one
    // everything.
    const Integer ADelta =
        AVisited < ASharerCount
            ? (ATotalWidth == 0 ? 0 : AButton->Bounds.Width() * ARemainingWidth / ATotalWidth)
            : ALeft;
    ALeft -= ADelta;
    const bool ALeftAligned = AButton->Data.LeftAlignment;
    const Integer AShift = ALeftAligned ? ADelta : -ADelta;
    if (ALeftAligned) {
      AButton->Bounds.Right += ADelta;
      AButton->VisibleBounds.Right += ADelta;
    } else {
      AButton->Bounds.Left -= ADelta;
      AButton->VisibleBounds.Left -= ADelta;
    }
    // The buttons further inwards on the same side were placed after this one.
    for (Integer J = I - 1; J >= 0; --J) {
      TgxEditButtonViewInfo* AOther = AViewInfo->ButtonsInfo[J];
      if (AOther->Data.LeftAlignment != ALeftAligned) continue;
      AOther->Bounds.Left += AShift;
      AOther->Bounds.Right += AShift;
      AOther->VisibleBounds.Left += AShift;
      AOther->VisibleBounds.Right += AShift;
    }
  }
}

// Decides between disabled, normal, selected and pressed for each button and records the selected
// and pressed index. A disabled editor or button never reacts to the mouse, the capture or a
// reported press.
void TgxCustomEditViewData::CalculateButtonStates(TgxCustomEditViewInfo* AViewInfo, const TPoint& P,
                                                  TShiftState Shift, bool AIsMouseEvent,
                                                  Integer APrevPressedButton) {
  const Integer ACaptureButton = GetCaptureButtonVisibleIndex();
  const bool AOnlyLeft = OnlyLeftButton(Shift);
  const bool ALeftDown = Shift.Contains(ssLeft);
  for (Integer I = 0; I < AViewInfo->ButtonCount(); ++I) {
    TgxEditButtonViewInfo* AButtonViewInfo = AViewInfo->ButtonsInfo[I];
    TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
    const bool AButtonEnabled = FProperties->Buttons()->Items(AButtonViewInfo->ButtonIndex)->Enabled();
    if (!Enabled || !AButtonEnabled) {
      AData.State = ebsDisabled;
    } else {
      const bool AReportedPressed = IsButtonPressed(AViewInfo, I);
      // Tests the visible part, so the clipped portion of a button does not respond to the mouse.
      // In design mode the position is ignored.
      const bool AInside = !IsDesigning && AButtonViewInfo->VisibleBounds.Contains(P);
      // The button that holds the capture stays pressed while the left button is down.
      const bool ACaptureCase = !AIsMouseEvent && ALeftDown && I == ACaptureButton;
      const bool AWasPressed = I == APrevPressedButton && ALeftDown;
      if (AReportedPressed || AInside || ACaptureCase) {
        // This flag is independent of the drawn state: a left click on a button that
        // CanPressButton refuses still sets it, although the button stays normal.
        if (AReportedPressed || (AIsMouseEvent && AOnlyLeft) || AWasPressed || ACaptureCase)
          AViewInfo->IsButtonReallyPressed = true;
        // Merely hovering selects the button. A reported press or a held capture excludes this
        // case, so such a button does not drop back to the hover look.
        if (!AReportedPressed && gxShiftStateMoveOnly(Shift) && !ACaptureCase) {
          AData.State = ebsSelected;
          AViewInfo->SelectedButton = I;
        } else if (AReportedPressed || (ACaptureCase && CanPressButton(AViewInfo, I)) ||
                   (AOnlyLeft &&
                    ((AIsMouseEvent && CanPressButton(AViewInfo, I)) || I == APrevPressedButton)) ||
                   AWasPressed) {
          AData.State = ebsPressed;
          AViewInfo->PressedButton = I;
        } else
          AData.State = ebsNormal;
      } else
        AData.State = ebsNormal;
    }
    // The handler runs before the native info is derived from State, so a state it changes would
    // also reach the theme drawing.
    if (AViewInfo->OnGetButtonState) AViewInfo->OnGetButtonState(AButtonViewInfo, AData.State);
    CalculateButtonNativeInfo(AButtonViewInfo);
  }
}

void TgxCustomEditViewData::CorrectButtonBounds(TgxCustomEditViewInfo* AViewInfo) {
  auto Button = [AViewInfo](Integer I) { return AViewInfo->ButtonsInfo[I]; };
  if (FLeftSideLeftmostButtonIndex != -1) Button(FLeftSideLeftmostButtonIndex)->Data.Leftmost = true;
  // Leftmost and Rightmost mark the outer ends of a group of buttons. In a buttons-only layout
  // with buttons on both sides the two groups meet in the middle and form one row, so the inner
  // ends are not marked.
  if (FLeftSideRightmostButtonIndex != -1 && !(ButtonsOnlyStyle && FRightSideRightmostButtonIndex != -1))
    Button(FLeftSideRightmostButtonIndex)->Data.Rightmost = true;
  if (FRightSideLeftmostButtonIndex != -1 && !(ButtonsOnlyStyle && FLeftSideLeftmostButtonIndex != -1))
    Button(FRightSideLeftmostButtonIndex)->Data.Leftmost = true;
  if (FRightSideRightmostButtonIndex != -1) Button(FRightSideRightmostButtonIndex)->Data.Rightmost = true;
  // From here on the buttons count as right-aligned, so GetClientExtent measures to the leftmost
  // of them. In an editor from 0 to 100 with a frame of 2 and buttons filling it, the right margin
  // is 98, the left is 2, and no client width remains.
  if (ButtonsOnlyStyle)
    for (TgxEditButtonViewInfo* AButton : AViewInfo->ButtonsInfo)
      AButton->Data.LeftAlignment = false;
}

TkxThemedObjectType TgxCustomEditViewData::GetButtonNativeTheme(TgxEditButtonViewInfo* AButtonViewInfo) {
  return AButtonViewInfo->Data.ComboBoxStyle ? totComboBox : totButton;
}

void TgxCustomEditViewData::CalculateButtonNativeInfo(TgxEditButtonViewInfo* AButtonViewInfo) {
  TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  const TkxThemedObjectType AType = GetButtonNativeTheme(AButtonViewInfo);
  // The theme stays null when the button is not native or visual styles are unavailable for its
  // class. Part and state then become 0, which readers can take as having nothing native to draw.
  TkxTheme ATheme = AData.NativeStyle && AreVisualStylesMustBeUsed(true, AType) ? OpenTheme(AType) : nullptr;
  CalculateButtonNativePartInfo(ATheme, AButtonViewInfo);
  // Uses the part and state determined just above, so the order matters. Skinned buttons always
  // count as partially transparent, without asking the theme.
  AData.BackgroundPartiallyTransparent =
      AData.UseSkins || (ATheme && AData.NativePart != 0 &&
                         IsThemeBackgroundPartiallyTransparent(ATheme, AData.NativePart, AData.NativeState));
}

void TgxCustomEditViewData::CalculateButtonNativePartInfo(TkxTheme ATheme,
                                                          TgxEditButtonViewInfo* AButtonViewInfo) {
  TgxEditButtonViewInfoData& AData = AButtonViewInfo->Data;
  if (!ATheme) {
    AData.NativePart = 0;
    AData.NativeState = 0;
    return;
  }
  // A standalone combo box button uses a different part for each side it can sit on. In-place
  // editors, older systems and ordinary buttons use part 1.
  AData.NativePart =
      AData.ComboBoxStyle && !FIsInplace && IsWinVistaOrLater ? (AData.LeftAlignment ? 7 : 6) : 1;
  AData.NativeState = gxEditButtonNativeStates[AData.State];
}

void TgxCustomEditViewData::CheckStartButtonsFading(TgxCustomEditViewInfo* AViewInfo) {
  for (TgxEditButtonViewInfo* AButton : AViewInfo->ButtonsInfo)
    if (AButton->FadingHelper) AButton->FadingHelper->UpdateState();
}

// ---------------------------------------------------------------------------------------------------
// Validation mark

bool TgxCustomEditViewData::NeedShowErrorIcon(TgxEditValidateInfo* AErrorData) {
  return AErrorData != nullptr && AErrorData->IsError() &&
         FProperties->ValidationOptions().Contains(evoShowErrorIcon) && AErrorData->HasIcon();
}

// Returns 0 when no mark is shown, so callers can add the result unconditionally. A 16 pixel icon
// gives 16 + 3 = 19.
Integer TgxCustomEditViewData::GetErrorIconWidth(TgxEditValidateInfo* AErrorData) {
  return NeedShowErrorIcon(AErrorData) ? AErrorData->ErrorIcon()->Width() + 3 : 0;
}

// ---------------------------------------------------------------------------------------------------
// Sizes

TSize TgxCustomEditViewData::GetEditSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                                         const TgxEditSizeProperties& AEditSizeProperties,
                                         TgxCustomEditViewInfo* AViewInfo) {
  return InternalGetEditSize(ACanvas, AEditValue, AEditSizeProperties, false, AViewInfo);
}

// The size is a constant part, made up of border, buttons and scroll bars, plus the content. A
// positive width or height in the properties covers the whole editor, so the constant part is
// deducted first: a width of 100 with a constant part of 25 leaves 75 for the content. Values of 0
// or less are passed on unchanged.
TSize TgxCustomEditViewData::InternalGetEditSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                                                 const TgxEditSizeProperties& AEditSizeProperties,
                                                 bool AIsEditing, TgxCustomEditViewInfo* AViewInfo) {
  TSize AMinContentSize;
  TSize ASize = GetEditConstantPartSize(ACanvas, AEditSizeProperties, AMinContentSize, AViewInfo);
  TgxEditSizeProperties AProperties = AEditSizeProperties;
  if (AProperties.Height > 0) AProperties.Height = std::max(0, AProperties.Height - ASize.cy);
  if (AProperties.Width > 0) AProperties.Width = std::max(0, AProperties.Width - ASize.cx);
  TSize AContentSize = AIsEditing && FProperties->GetSupportedOperations().Contains(esoEditingAutoHeight)
                           ? GetEditingContentSize(ACanvas, AEditValue, AProperties)
                           : GetEditContentSize(ACanvas, AEditValue, AProperties,
                                                AViewInfo ? AViewInfo->ErrorData() : nullptr);
  AContentSize.cx = std::max(AContentSize.cx, AMinContentSize.cx);
  AContentSize.cy = std::max(AContentSize.cy, AMinContentSize.cy);
  ASize.cx += AContentSize.cx;
  ASize.cy += AContentSize.cy;
  if (!FIsInplace && FEdit) CheckSizeConstraints(ASize);
  return ASize;
}

// Measures with the given view info if there is one, and otherwise lays the editor out in a
// temporary one that is released on return. That layout is a full Calculate on this object, so
// ContainerState, Selected and ButtonsOnlyStyle describe the measurement until the next real
// layout.
TSize TgxCustomEditViewData::GetEditConstantPartSize(TgxCanvas* ACanvas,
                                                     const TgxEditSizeProperties& AEditSizeProperties,
                                                     TSize& AMinContentSize,
                                                     TgxCustomEditViewInfo* AViewInfo) {
  if (AViewInfo)
    return InternalGetEditConstantPartSize(ACanvas, FIsInplace, AEditSizeProperties, AMinContentSize,
                                           AViewInfo);
  TClass AViewInfoClass = FProperties->GetViewInfoClass();
  if (!AViewInfoClass) AViewInfoClass = TgxCustomEditViewInfo::StaticClass();
  auto ATemporary = TOwned<TgxCustomEditViewInfo>(NewOf<TgxCustomEditViewInfo>(AViewInfoClass));
  // The invalid point and empty shift state keep the mouse out of the measurement, and the large
  // extent gives the buttons their natural widths without clipping.
  Calculate(ACanvas, TRect(0, 0, kMeasureExtent, kMeasureExtent), gxInvalidPoint, gxmbNone, TShiftState(),
            ATemporary.get(), false);
  return InternalGetEditConstantPartSize(ACanvas, FIsInplace, AEditSizeProperties, AMinContentSize,
                                         ATemporary.get());
}

TSize TgxCustomEditViewData::InternalGetEditConstantPartSize(
    TgxCanvas* ACanvas, bool AIsInplace, const TgxEditSizeProperties& /*AEditSizeProperties*/,
    TSize& AMinContentSize, TgxCustomEditViewInfo* AViewInfo) {
  AMinContentSize = TSize();
  TSize ASize;
  // With an empty rectangle the difference between bounds and client would be meaningless, so the
  // margins are added up directly. Otherwise a client area of 31960 x 31996 in bounds of 32000 x
  // 32000 gives a constant part of 40 x 4.
  if (gxRectIsEmpty(AViewInfo->Bounds) || gxRectIsEmpty(AViewInfo->ClientRect)) {
    const TRect AExtent = GetClientExtent(ACanvas, AViewInfo);
    ASize = TSize(AExtent.Left + AExtent.Right, AExtent.Top + AExtent.Bottom);
  } else
    ASize = TSize(AViewInfo->Bounds.Width() - AViewInfo->ClientRect.Width(),
                  AViewInfo->Bounds.Height() - AViewInfo->ClientRect.Height());

  Integer AMaxButtonContent = 0;
  bool AFontPrepared = false;
  // Finds the tallest button content. A button's own glyph goes before its image, and an image
  // index out of range counts as no image. Captions matter only in place and need a canvas to be
  // measured.
  for (TgxEditButtonViewInfo* AButton : AViewInfo->ButtonsInfo) {
    if (AButton->Data.Kind == bkGlyph) {
      if (AButton->Glyph && !AButton->Glyph->Empty())
        AMaxButtonContent = std::max(AMaxButtonContent, AButton->Glyph->Height());
      else if (AButton->Images && AButton->ImageIndex >= 0 && AButton->ImageIndex < AButton->Images->Count())
        AMaxButtonContent = std::max(AMaxButtonContent, AButton->Images->Height());
    } else if (AIsInplace && AButton->Data.Kind == bkText && !AButton->Data.VisibleCaption.empty() &&
               ACanvas) {
      if (!AFontPrepared && AViewInfo->Font) ACanvas->Font()->Assign(AViewInfo->Font);
      AFontPrepared = true;
      AMaxButtonContent = std::max(AMaxButtonContent, ACanvas->TextHeight(AButton->Data.VisibleCaption));
    }
  }
  if (AMaxButtonContent > 0) {
    TgxLookAndFeel* ALookAndFeel = FStyle->ShownLookAndFeel();
    if (!(ALookAndFeel && ALookAndFeel->SkinPainter())) {
      const TRect AExtent = GetButtonsExtent(ACanvas);
      AMaxButtonContent += AExtent.Top + AExtent.Bottom;
    }
    AMaxButtonContent += GetEditButtonsContentVerticalOffset(ACanvas, GetButtonsStyle(), NativeStyle);
    // Only the height that the constant part does not already cover is demanded of the content.
    // Buttons needing 24 with a constant height of 4 ask for 20, and the sum is 24 again.
    AMinContentSize.cy = std::max(0, AMaxButtonContent - ASize.cy);
  }
  return ASize;
}

TSize TgxCustomEditViewData::GetEditContentSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                                                const TgxEditSizeProperties& AEditSizeProperties,
                                                TgxEditValidateInfo* AErrorData) {
  TSize ASize;
  // In the special button view styles the value is not measured. The height of one text line is
  // used instead, with sample letters that reach both high and low, and without a canvas only the
  // correction remains.
  if (FProperties->ButtonsViewStyle() != bvsNormal) {
    Integer AHeight = 0;
    if (ACanvas) {
      ACanvas->Font()->Assign(FStyle->GetVisibleFont());
      AHeight = ACanvas->TextHeight(u"Wg");
    }
    ASize = TSize(0, AHeight + GetEditContentSizeCorrection().cy);
  } else
    ASize = InternalGetEditContentSize(ACanvas, AEditValue, AEditSizeProperties);
  ASize.cx += GetErrorIconWidth(AErrorData);
  kxAdjustToTouchableSize(ASize);
  return ASize;
}

// Measures like a resting editor but without error data, so no room for a mark is added. It is
// used only when the properties support automatic height while editing.
TSize TgxCustomEditViewData::GetEditingContentSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                                                   const TgxEditSizeProperties& AEditSizeProperties) {
  return GetEditContentSize(ACanvas, AEditValue, AEditSizeProperties, nullptr);
}

// With the default offsets and no native correction a standalone editor adds 1 + 3 = 4 to the
// height and an in-place one 1 + 1 = 2. The width grows by 3 in both cases.
TSize TgxCustomEditViewData::GetEditContentSizeCorrection() {
  const TgxEditContentParams& P = EditContentParams;
  return TSize(P.Offsets.Left + P.Offsets.Right + P.SizeCorrection.cx,
               P.Offsets.Top + P.Offsets.Bottom + P.SizeCorrection.cy);
}

// A constraint of 0 means no limit. The minimum is applied after the maximum and so wins when they
// conflict: a height of 30 with maximum 20 and minimum 25 becomes 20 and then 25.
void TgxCustomEditViewData::CheckSizeConstraints(TSize& ASize) {
  if (!FEdit) return;
  TSizeConstraints* AConstraints = FEdit->Constraints();
  if (AConstraints->MaxHeight() > 0) ASize.cy = std::min(ASize.cy, AConstraints->MaxHeight());
  if (AConstraints->MinHeight() > 0) ASize.cy = std::max(ASize.cy, AConstraints->MinHeight());
  if (AConstraints->MaxWidth() > 0) ASize.cx = std::min(ASize.cx, AConstraints->MaxWidth());
  if (AConstraints->MinWidth() > 0) ASize.cx = std::max(ASize.cx, AConstraints->MinWidth());
}

// ---------------------------------------------------------------------------------------------------
// Display text

String TgxCustomEditViewData::EditValueToDisplayText(const Variant& AEditValue) {
  // The handler runs on the finished text and can replace it, so its version is what callers
  // receive. Without a handler the converted text is returned as it is.
  String AText = InternalEditValueToDisplayText(AEditValue);
  DoOnGetDisplayText(AText);
  return AText;
}

void TgxCustomEditViewData::DoOnGetDisplayText(String& AText) {
  if (OnGetDisplayText) OnGetDisplayText(this, AText);
}
