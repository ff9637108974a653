// The bar painter's base answers for edit-like items: edits, combos, colour combos and spin edits, the
// date navigator's buttons and the drop-down system panel.
#include <algorithm>

#include "platform/window/StdWindowClasses.h"
#include "ui/bars/kxBarEdit.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarPainterHelpers.h"
#include "ui/foundation/kxCoreGraphics.h"

using namespace kxbarpaint;

// ---------------------------------------------------------------------------------------------------
// Edit-like items

void TkxBarPainter::CalculateEditParts(TkxBarEditLikeControlDrawParams* ADrawParams,
                                       std::vector<TRect>& AParts, std::vector<TRect>& AAreaParts) {
  // Area slot 0 is ignored here. An area list too short to hold icon or caption gives an empty
  // rectangle, so parts 1 and 2 do not keep values from an earlier layout.
  for (std::size_t I = 1; I <= 2; ++I)
    SetPart(AParts, I, I < AAreaParts.size() ? AAreaParts[I] : TRect{});
  // Part 0 is the interior left inside the border. With an edit rectangle of {10, 0, 110, 22} and
  // offsets of 2 it becomes {12, 2, 108, 20}.
  const TRect O = EditControlBorderOffsets(ADrawParams->PaintType);
  const TRect E = ADrawParams->BarItemControl()->GetEditRect();
  SetPart(AParts, 0, {E.Left + O.Left, E.Top + O.Top, E.Right - O.Right, E.Bottom - O.Bottom});
}

// Runs back to front: the background covers the whole item, so it must come before the selection
// frame, the border, the glyph and the caption. The text inside the edit is not drawn here;
// EditControlDrawTextField does that.
void TkxBarPainter::DrawEditLikeControl(TkxBarEditLikeControlDrawParams* ADrawParams, const TRect& ARect) {
  EditControlDrawBackground(ADrawParams);
  if (ADrawParams->DrawSelected) EditControlDrawSelectionFrame(ADrawParams, ARect);
  // EditControlDrawBorder shrinks the rectangle it is given, so it gets a local variable; the
  // shrunken result is not used afterwards.
  TRect Frame = ADrawParams->BarItemControl()->GetEditRect();
  EditControlDrawBorder(ADrawParams, Frame);
  if (Shown(ADrawParams, cpIcon)) EditControlDrawGlyph(ADrawParams);
  if (Shown(ADrawParams, cpText)) EditControlDrawCaption(ADrawParams);
}

// Must equal the thickness that EditControlDrawBorder paints, two rings of one pixel, because the
// layout of part 0, the combo button and EditTextSize all build on it.
TRect TkxBarPainter::EditControlBorderOffsets(TkxBarPaintType) {
  return {2, 2, 2, 2};
}

void TkxBarPainter::EditControlDrawBackground(TkxBarEditLikeControlDrawParams* ADrawParams) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  HDC DC = DCOf(ADrawParams);
  const bool Opaque = EditControlCaptionBackgroundIsOpaque(ADrawParams);
  HBRUSH Brush = I->BkBrush();
  const bool Menu = ADrawParams->PaintType == ptMenu;
  // In a menu with a band, the caption area is filled even when no caption is shown, provided
  // there is no icon either.
  if (Shown(ADrawParams, cpText) || (Menu && SubMenuControlHasBand() && !Shown(ADrawParams, cpIcon)))
    DrawBackground(I, DC, Part(I, 2), Brush, Opaque);
  if (Shown(ADrawParams, cpIcon) && !Menu) DrawBackground(I, DC, Part(I, 1), Brush, Opaque);
  // Part 0 is cut out of the clip before the full bounds are filled. Without this the fill would
  // wipe over the edit's interior, which is painted separately.
  TSavedClip Clip(DC);
  const TRect E = Part(I, 0);
  ExcludeClipRect(DC, E.Left, E.Top, E.Right, E.Bottom);
  DrawBackground(I, DC, I->FBounds, Brush, Opaque);
}

// Paints two nested one-pixel rings and leaves ARect as the area inside them, 2 pixels smaller on
// each side.
void TkxBarPainter::EditControlDrawBorder(TkxBarEditLikeControlDrawParams* ADrawParams, TRect& ARect) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  HDC DC = DCOf(ADrawParams);
  // A control without a parent bar has no bar brush to borrow, so it falls back to the system
  // button face.
  HBRUSH Bk = I->Parent() ? I->Parent()->FBkBrush : SysBrush(COLOR_BTNFACE);
  if (ADrawParams->DrawSelected)
    Edge(DC, ARect, BDR_SUNKENOUTER, BF_RECT);
  else
    DrawBackgroundFrameRect(I, DC, ARect, Bk, I->FNonRecent);
  ARect = Shrunk(ARect, 1);
  // Only a disabled control that is not transparent gets the highlight colour for its inner ring;
  // otherwise the ring takes the bar's brush and blends in.
  const HBRUSH Second =
      ADrawParams->Enabled || ADrawParams->IsTransparent ? Bk : SysBrush(COLOR_BTNHIGHLIGHT);
  // A non-recent item always fills this ring opaquely. Otherwise it is opaque only when selected
  // or disabled, and then not for a transparent item.
  const bool Opaque =
      I->FNonRecent || ((ADrawParams->DrawSelected || !ADrawParams->Enabled) && !ADrawParams->IsTransparent);
  DrawBackgroundFrameRect(I, DC, ARect, Second, Opaque);
  ARect = Shrunk(ARect, 1);
}

void TkxBarPainter::EditControlDrawCaption(TkxBarEditLikeControlDrawParams* ADrawParams) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  TRect R = Part(I, 2);
  if (ADrawParams->ViewLayout == ivlGlyphControlCaption) R.Right += 1;
  const bool Menu = ADrawParams->PaintType == ptMenu;
  // Only menu captions are moved in by the indents. On a bar the text is centred across the whole
  // of part 2.
  if (Menu) {
    const TRect In = EditControlIndents(ADrawParams, cpText);
    R.Left += In.Left;
    R.Right -= In.Right;
  }
  // Selection is passed on for menus only, so a selected edit on a bar keeps its normal caption
  // colours and shows selection through its frame and border.
  DrawItemText(I, DCOf(ADrawParams), ADrawParams->Caption, R, DT_CENTER, ADrawParams->Enabled,
               ADrawParams->DrawSelected && Menu, false, false, IsFlatItemTextForMenu(), DT_SINGLELINE);
}

void TkxBarPainter::EditControlDrawSelectionFrame(TkxBarEditLikeControlDrawParams* ADrawParams,
                                                  const TRect& ARect) {
  FrameFlatSelRect(DCOf(ADrawParams), ARect);
}

void TkxBarPainter::EditControlDrawGlyph(TkxBarEditLikeControlDrawParams* ADrawParams) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  TRect R = Part(I, 1);
  // Menu glyphs and large-view glyphs use the whole of part 1; the indents apply only to the
  // smaller views on a bar.
  if (ADrawParams->PaintType != ptMenu && ADrawParams->ViewSize() != cvsLarge) {
    const TRect In = EditControlIndents(ADrawParams, cpIcon);
    R.Left += In.Left;
    R.Right -= In.Right;
  }
  DrawGlyph(I, DCOf(ADrawParams), R, TRect{}, ADrawParams->PaintType, false, false, false, false, false, true,
            false, false);
}

bool TkxBarPainter::EditControlCaptionBackgroundIsOpaque(TkxBarEditLikeControlDrawParams* ADrawParams) {
  return ADrawParams->PaintType == ptMenu &&
         (ADrawParams->DrawSelected || ADrawParams->BarItemControl()->FNonRecent);
}

// Unlike EditControlCaptionBackgroundIsOpaque, selection does not count here: only a non-recent
// menu item makes the right indent opaque.
bool TkxBarPainter::EditControlCaptionRightIndentIsOpaque(TkxBarEditLikeControlDrawParams* ADrawParams) {
  return ADrawParams->PaintType == ptMenu && ADrawParams->BarItemControl()->FNonRecent;
}

void TkxBarPainter::EditControlDrawTextField(TkxBarEditControl* ABarEditControl, TgxCanvas* ACanvas,
                                             const TRect& ARect) {
  // Items that are not a TkxBarEdit draw nothing here, and the canvas is left untouched for them.
  auto* E = dynamic_cast<TkxBarEdit*>(ABarEditControl->Item());
  if (!E) return;
  TColor Text = clWindowText, Bk = clWindow;
  EditGetColors(ABarEditControl, Text, Bk);
  // The colours must be on the canvas before DrawInterior runs, because EditDrawInterior fills
  // with whatever brush the canvas holds.
  ACanvas->Font()->SetColor(Text);
  ACanvas->Brush()->SetColor(Bk);
  TSavedClip Clip(ACanvas->Handle());
  // Limits drawing to ARect so that long text cannot run over the border or the buttons beside the
  // field.
  IntersectClipRect(ACanvas->Handle(), ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  E->DrawInterior(ABarEditControl, ACanvas, ABarEditControl->ItemLink(), ARect);
}

bool TkxBarPainter::EditControlShowIconDefault(TkxBarEditLikeControlDrawParams*) {
  return false;
}

// Only the left and right members carry indents in the results built here. For text, the left
// indent is 2 without an icon, 2 with an icon in a menu, and 0 with an icon on a bar, where the
// icon's own right indent already makes the gap; the right indent is 4.
TRect TkxBarPainter::EditControlIndents(TkxBarEditLikeControlDrawParams* ADrawParams,
                                        TkxBarItemControlPart ADrawAreaType) {
  const bool Menu = ADrawParams->PaintType == ptMenu;
  if (ADrawAreaType == cpText) {
    Integer Left = 0;
    if (!Shown(ADrawParams, cpIcon))
      Left = EditControlCaptionSimpleIndent(ADrawParams);
    else if (Menu)
      Left = EditControlCaptionSubMenuIndent(ADrawParams);
    return {Left, 0, EditControlCaptionComplexIndent(ADrawParams), 0};
  }
  if (Menu) return EditControlSubMenuGlyphIndents(ADrawParams);
  const TSize G = ADrawParams->BarItemControl()->GetGlyphSize(ADrawParams->ViewSize());
  // Centres the glyph in the width of a default button: a 16-pixel glyph in a 23-pixel button gets
  // a left indent of (23 - 16) / 2 = 3.
  return {(ADrawParams->DefaultButtonSize.cx - G.cx) / 2, 0, GetControlTextIndents().Left, 0};
}

Integer TkxBarPainter::EditControlCaptionSubMenuIndent(TkxBarEditLikeControlDrawParams*) {
  return 2;
}

Integer TkxBarPainter::EditControlCaptionSimpleIndent(TkxBarEditLikeControlDrawParams*) {
  return 2;
}

Integer TkxBarPainter::EditControlCaptionComplexIndent(TkxBarEditLikeControlDrawParams*) {
  return 4;
}

TRect TkxBarPainter::EditControlSubMenuGlyphIndents(TkxBarEditLikeControlDrawParams*) {
  return {4, 0, 0, 0};
}

HBRUSH TkxBarPainter::EditControlGetRightCaptionIndentBrush(TkxBarEditControl* ABarEditControl) {
  return ABarEditControl->Parent() ? ABarEditControl->Parent()->FBkBrush : SysBrush(COLOR_BTNFACE);
}

bool TkxBarPainter::EditControlGlyphIsDrawSelected(TkxBarEditControl*) {
  return false;
}

void TkxBarPainter::EditControlUpdateWndText(TkxBarEditControl*, HWND AHandle, bool ANotEqual) {
  // The command is sent only when the text differs, with the edit window as both target and
  // source. SendMessageW returns after it is handled, so the selection below comes last.
  if (ANotEqual) SendMessageW(AHandle, WM_COMMAND, MAKEWPARAM(0, 768), reinterpret_cast<LPARAM>(AHandle));
  // A range of 0 to -1 selects the whole text, and this happens whether or not the text differed.
  SendMessageW(AHandle, EM_SETSEL, 0, -1);
}

bool TkxBarPainter::HasEditControlExternalFrame(TkxBarPaintType, bool) {
  return false;
}

// Shrinks R in place from the field's area to the text's area. The sides come from the caption
// offsets, but top and bottom come from GetEditTextVerticalOffsets, not from the same caption
// rectangle.
void TkxBarPainter::EditOffsetInteriorRect(TkxBarEditControl*, TRect& R) {
  const TRect C = GetCaptionOffsets();
  Integer Top = 0, Bottom = 0;
  GetEditTextVerticalOffsets(Top, Bottom);
  R = {R.Left + C.Left, R.Top + Top, R.Right - C.Right, R.Bottom - Bottom};
}

// Turns a text height into the height of the whole edit by adding border and caption offsets. With
// cY = 13 and borders of 2 the result is 17 plus the caption's top and bottom offsets. A null bar
// control is measured like a horizontal bar.
Integer TkxBarPainter::EditTextSize(TCustomkxBarControl* ABarControl, Integer cY) {
  const TRect B = EditControlBorderOffsets(ABarControl && ABarControl->Kind() == bkSubMenu ? ptMenu : ptHorz);
  const TRect C = GetCaptionOffsets();
  return cY + B.Top + B.Bottom + C.Top + C.Bottom;
}

void TkxBarPainter::GetEditTextVerticalOffsets(Integer& ATop, Integer& ABottom) {
  ATop = 2;
  ABottom = 2;
}

void TkxBarPainter::EditDrawInterior(TkxBarEditControl* ABarEditControl, TkxCustomBarEdit* ABarEdit,
                                     TgxCanvas* ACanvas, const TRect& R, TkxBarItemLink*) {
  HDC DC = ACanvas->Handle();
  // The fill happens even when ABarEdit is null, so a missing edit leaves an empty field in the
  // right colour.
  Fill(DC, R, ACanvas->Brush()->Handle());
  TRect Text = R;
  EditOffsetInteriorRect(ABarEditControl, Text);
  SetBkMode(DC, TRANSPARENT);
  // DT_NOPREFIX keeps an ampersand in the user's text as a plain character instead of an underline
  // mark. DT_VCENTER works only together with DT_SINGLELINE.
  if (ABarEdit) gxDrawText(DC, ABarEdit->Text(), Text, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

TColor TkxBarPainter::EditGetEnabledBkColor(TkxBarItemControl*) {
  return clWindow;
}

// Reads the colour back from the parent bar's brush so that a disabled edit blends into its bar.
// Without a parent or brush, or when GetObjectW returns 0, it uses the button face colour.
TColor TkxBarPainter::EditGetDisabledBkColor(TkxBarItemControl* ABarItemControl) {
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  LOGBRUSH LB{};
  if (Parent && Parent->FBkBrush && GetObjectW(Parent->FBkBrush, sizeof(LB), &LB))
    return static_cast<TColor>(LB.lbColor);
  return clBtnFace;
}

TColor TkxBarPainter::EditGetBkColor(TkxBarItemControlDrawParams* ADrawParams) {
  return ADrawParams->Enabled ? EditGetEnabledBkColor(ADrawParams->BarItemControl())
                              : EditGetDisabledBkColor(ADrawParams->BarItemControl());
}

TColor TkxBarPainter::EditGetEnabledTextColor() {
  return clWindowText;
}

TColor TkxBarPainter::EditGetDisabledTextColor() {
  return clGrayText;
}

TColor TkxBarPainter::EditGetTextColor(TkxBarItemControl* ABarItemControl) {
  return ABarItemControl->GetEnabled() ? EditGetEnabledTextColor() : EditGetDisabledTextColor();
}

// Text colour follows the control's own GetEnabled, while the background follows the Enabled flag
// in the draw params. A control that has no draw params yet gets the enabled background.
void TkxBarPainter::EditGetColors(TkxBarItemControl* ABarItemControl, TColor& ATextColor, TColor& ABkColor) {
  ATextColor = EditGetTextColor(ABarItemControl);
  ABkColor = ABarItemControl->DrawParams() ? EditGetBkColor(ABarItemControl->DrawParams())
                                           : EditGetEnabledBkColor(ABarItemControl);
}

bool TkxBarPainter::EditButtonAllowOffsetContent() {
  return true;
}

bool TkxBarPainter::EditButtonAllowCompositeFrame() {
  return false;
}

// A button inside an edit tracks the mouse only while the whole item is drawn selected.
bool TkxBarPainter::EditButtonAllowHotTrack(TkxBarItemControlDrawParams* ADrawParams) {
  return ADrawParams->DrawSelected;
}

bool TkxBarPainter::EditButtonIsCustomBorder() {
  return false;
}

bool TkxBarPainter::EditButtonIsCustomBackground() {
  return false;
}

void TkxBarPainter::EditButtonCorrectDefaultWidth(Integer&) {}

// Empty to match EditButtonIsCustomBackground, which answers false in this painter.
void TkxBarPainter::EditButtonDrawBackground(TkxBarItemControlDrawParams*, TgxButtonState, const TRect&) {}

// Leaves the by-reference content rectangle unchanged, in step with EditButtonIsCustomBorder
// answering false.
void TkxBarPainter::EditButtonDrawBorder(TkxBarItemControlDrawParams*, TgxButtonState, const TRect&, TRect&) {
}

Integer TkxBarPainter::ContainerControlSubMenuOffset() {
  return 0;
}

// ---------------------------------------------------------------------------------------------------
// Combos and colour combos

namespace {

// Splits the edit between arrow button and text. Parts 0 and 3 must already be set, with part 3's
// right edge final, since everything is measured back from it. If that edge is 108 and the arrow
// is 11 wide, part 3 starts at 97 and part 0 ends at 96. With no parent the arrow width is 0.
void ComboTail(TkxBarPainter* APainter, TCustomkxBarControl* AParent, std::vector<TRect>& AParts) {
  AParts[3].Left = AParts[3].Right - (AParent ? AParent->ComboArrowWidth() : 0);
  AParts[0].Right = AParts[3].Left - APainter->ComboControlArrowOffset();
}

} // namespace

void TkxBarPainter::CalculateComboParts(TkxBarEditLikeControlDrawParams* ADrawParams,
                                        std::vector<TRect>& AParts, std::vector<TRect>& AAreaParts) {
  CalculateEditParts(ADrawParams, AParts, AAreaParts);
  const TRect O = ComboControlButtonOffsets(ADrawParams->PaintType);
  const TRect E = ADrawParams->BarItemControl()->GetEditRect();
  // Part 3 first spans the whole inner edit; ComboTail then cuts it down to the arrow button at
  // the right end.
  SetPart(AParts, 3, {E.Left + O.Left, E.Top + O.Top, E.Right - O.Right, E.Bottom - O.Bottom});
  ComboTail(this, ParentOf(ADrawParams), AParts);
}

Integer TkxBarPainter::ComboBoxArrowWidth(TCustomkxBarControl*, Integer cX) {
  // The result is always odd, which gives the arrow a middle column: cX = 6 gives 11.
  return 2 * cX - 1;
}

TColor TkxBarPainter::ComboControlArrowColor(TkxBarEditLikeControlDrawParams*) {
  return clBtnText;
}

HBRUSH TkxBarPainter::ComboControlButtonBrush(TkxBarEditLikeControlDrawParams* ADrawParams) {
  return ButtonControlArrowBrush(ADrawParams);
}

Integer TkxBarPainter::ComboControlArrowOffset() {
  return 1;
}

TRect TkxBarPainter::ComboControlButtonOffsets(TkxBarPaintType APaintType) {
  return EditControlBorderOffsets(APaintType);
}

void TkxBarPainter::ComboControlDrawArrowButton(TkxBarEditLikeControlDrawParams* ADrawParams,
                                                const TRect& ARect, bool) {
  // ComboControlDrawSimpleButton may change the rectangle it receives, so the arrow is drawn in
  // the copy, while its size is still taken from the full ARect.
  TRect R = ARect;
  ComboControlDrawSimpleButton(ADrawParams, R, ComboControlButtonBrush(ADrawParams));
  // A quarter of the width, raised to the next odd number so that the arrow has a single-pixel
  // tip: width 16 gives 4, then 5, while width 13 gives 3 and stays.
  Integer Size = ARect.Width() / 4;
  if (Size % 2 == 0) ++Size;
  ComboControlDrawArrow(ADrawParams, R, Size, ComboControlArrowColor(ADrawParams));
}

void TkxBarPainter::ComboControlDrawSimpleButton(TkxBarEditLikeControlDrawParams*, TRect&, HBRUSH) {}

void TkxBarPainter::ComboControlDrawArrow(TkxBarEditLikeControlDrawParams* ADrawParams, const TRect& ARect,
                                          Integer ASize, TColor AColor) {
  // For a disabled arrow in a painter without flat text, the caller's colour is dropped in favour
  // of clDefault.
  if (!ADrawParams->Enabled && !IsFlatItemText()) AColor = clDefault;
  DrawLargeItemArrow(DCOf(ADrawParams), ARect, adDown, ASize, false, ADrawParams->Enabled, IsFlatItemText(),
                     AColor);
}

void TkxBarPainter::CustomComboDrawItem(TkxBarCustomCombo* ABarCustomCombo, TgxCanvas* ACanvas,
                                        Integer AIndex, const TRect& ARect, const TOwnerDrawState&, bool) {
  // A negative index means the combo's own text rather than a row of the list, so Items is not
  // touched in that case.
  const String Text = AIndex < 0 ? ABarCustomCombo->Text() : ABarCustomCombo->Items()->Strings(AIndex);
  ACanvas->Canvas()->TextOut(ARect.Left + 2, ARect.Top, Text);
}

// Has to stay equal to the two nested frames that DropDownListBoxDrawBorder paints.
Integer TkxBarPainter::DropDownListBoxBorderSize() {
  return 2;
}

void TkxBarPainter::DropDownListBoxDrawBorder(HDC DC, TColor AColor, const TRect& ARect) {
  Frame(DC, ARect, SysBrush(COLOR_BTNSHADOW));
  HBRUSH Brush = CreateSolidBrush(Rgb(AColor));
  Frame(DC, Shrunk(ARect, 1), Brush);
  // This brush is created on every call and must be deleted here, or each repaint would leak a GDI
  // object. The SysBrush above is not owned and must not be deleted.
  DeleteObject(Brush);
}

// Lays out a plain combo first, then moves the arrow left to make room for the custom colour
// button in part 4. For an edit of {0, 0, 100, 22} part 4 is {83, 2, 99, 20}, and part 3 ends at
// 83 - 1 - 2 = 80. With an 11-pixel arrow, part 3 starts at 69 and the text ends at 68.
void TkxBarPainter::CalculateColorComboParts(TkxBarColorComboControlDrawParams* ADrawParams,
                                             std::vector<TRect>& AParts, std::vector<TRect>& AAreaParts) {
  CalculateComboParts(ADrawParams, AParts, AAreaParts);
  const TRect Bounds = ADrawParams->BarItemControl()->GetEditRect();
  SetPart(AParts, 4, GetCustomColorButtonBounds(ADrawParams, Bounds));
  AParts[3].Right = AParts[4].Left;
  // A hidden button has zero width and sits at the edit's right edge, so part 3 then ends exactly
  // where a plain combo's would.
  const bool Visible = AParts[4].Width() != 0;
  if (Visible) AParts[3].Right -= GetCustomColorButtonIndents(ADrawParams->PaintType).Left;
  if (!(ColorComboHasCompleteFrame() && Visible))
    AParts[3].Right -= ComboControlButtonOffsets(ADrawParams->PaintType).Right;
  // ComboTail must run a second time because part 3's right edge has moved since
  // CalculateComboParts used it.
  ComboTail(this, ParentOf(ADrawParams), AParts);
}

bool TkxBarPainter::ColorComboHasCompleteFrame() {
  return false;
}

bool TkxBarPainter::IsCustomColorButtonVisible(TkxBarColorComboControlDrawParams* ADrawParams) {
  // Reads the stored layout, so it answers correctly only after the parts have been calculated for
  // the control.
  return Part(ADrawParams->BarItemControl(), 4).Width() != 0;
}

void TkxBarPainter::ColorComboCorrectFrameRect(TkxBarColorComboControlDrawParams* ADrawParams, TRect& ARect) {
  // With a complete frame, the frame is stretched to take in the custom button and its right
  // indent; otherwise ARect stays as given.
  if (ColorComboHasCompleteFrame() && IsCustomColorButtonVisible(ADrawParams))
    ARect.Right = Part(ADrawParams->BarItemControl(), 4).Right +
                  GetCustomColorButtonIndents(ADrawParams->PaintType).Right;
}

TRect TkxBarPainter::GetCustomColorButtonBounds(TkxBarColorComboControlDrawParams* ADrawParams,
                                                const TRect& ARect) {
  const TRect In = GetCustomColorButtonIndents(ADrawParams->PaintType);
  const Integer W = GetCustomColorButtonWidth(ADrawParams->PaintType, ARect);
  TRect R = ARect;
  R.Left = R.Right - W - In.Left - In.Right;
  const TRect E = ADrawParams->BarItemControl()->GetEditRect();
  // The button gives way when it would take half of the edit or more. At 18 pixels with indents,
  // an edit 37 wide hides it (37 / 2 = 18) and one 38 wide shows it. Callers recognise the hidden
  // state by the zero width.
  if (W + In.Left + In.Right >= E.Width() / 2 || !ADrawParams->IsShowCustomColorButton) {
    R.Left = R.Right;
    return R;
  }
  return {R.Left + In.Left, R.Top + In.Top, R.Right - In.Right, R.Bottom - In.Bottom};
}

Integer TkxBarPainter::GetCustomColorButtonWidth(TkxBarPaintType APaintType, const TRect& ARect) {
  const TRect In = GetCustomColorButtonIndents(APaintType);
  // Integer division rounds the base width down to a multiple of 7, the unit DrawDots divides by.
  // A height of 22 gives 18 / 7 * 7 = 14, and 14 - 1 - 1 + 4 = 16.
  return (ARect.Height() - 4) / 7 * 7 - In.Left - In.Right + 4;
}

TRect TkxBarPainter::GetCustomColorButtonIndents(TkxBarPaintType) {
  return {1, 2, 1, 2};
}

void TkxBarPainter::ColorComboDrawCustomButton(TkxBarColorComboControlDrawParams* ADrawParams,
                                               const TRect& ARect) {
  TRect R = ARect;
  FrameAndFillRect(ADrawParams->BarItemControl(), DCOf(ADrawParams), R, ADrawParams->Enabled,
                   ADrawParams->DrawSelected, ADrawParams->IsPressed);
  DrawDots(ADrawParams, R);
}

void TkxBarPainter::ColorComboDrawCustomButtonAdjacentZone(TkxBarColorComboControlDrawParams* ADrawParams,
                                                           const TRect& ARect) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  HBRUSH Bk = I->Parent() ? I->Parent()->FBkBrush : SysBrush(COLOR_BTNFACE);
  DrawBackground(I, DCOf(ADrawParams), ARect, Bk, false);
  DrawBackground(I, DCOf(ADrawParams), Shrunk(ARect, 0, 1), Bk, false);
}

void TkxBarPainter::DrawDots(TkxBarItemControlDrawParams* ADrawParams, const TRect& ARect) {
  // Three dots and two gaps of equal size take 5 * D. For a width of 14, D is 2, the row is 10
  // wide and starts 2 pixels in, with dots at offsets 2, 6 and 10.
  const Integer D = ARect.Width() / 7;
  TRect Dot{ARect.Left, ARect.Bottom - D, ARect.Left + D, ARect.Bottom};
  Dot = Moved(Dot, (ARect.Width() - 5 * D) / 2, -GetDotSpaceAfter(D));
  // The pressed adjustment is made to the first dot before the loop, so all three dots shift
  // together.
  OffsetEllipsisBounds(ADrawParams->IsPressed, Dot);
  for (Integer I = 0; I < 3; ++I)
    DrawDot(ADrawParams, Moved(Dot, 2 * D * I, 0));
}

void TkxBarPainter::DrawDot(TkxBarItemControlDrawParams* ADrawParams, const TRect& ARect) {
  if (ADrawParams->Enabled)
    Fill(DCOf(ADrawParams), ARect,
         SysBrush(IsHighContrastWhite() && ADrawParams->DrawSelected ? COLOR_BTNFACE : COLOR_BTNTEXT));
  else
    DrawDisabledShadowRect(ADrawParams->BarItemControl(), DCOf(ADrawParams), ARect);
}

Integer TkxBarPainter::GetDotSpaceAfter(Integer ADotWidth) {
  return ADotWidth;
}

// ---------------------------------------------------------------------------------------------------
// Spin edits

void TkxBarPainter::CalculateSpinEditParts(TkxBarSpinEditDrawParams* ADrawParams, std::vector<TRect>& AParts,
                                           std::vector<TRect>& AAreaParts) {
  CalculateEditParts(ADrawParams, AParts, AAreaParts);
  const TRect E = ADrawParams->BarItemControl()->GetEditRect();
  SetPart(AParts, 3, GetSpinEditButtonBounds(ADrawParams, E, sbUp));
  SetPart(AParts, 4, GetSpinEditButtonBounds(ADrawParams, E, sbDown));
  // The text stops short of the buttons by their left indent plus the border. For an edit of {0,
  // 0, 100, 22} the up button starts at 82, so part 0 ends at 82 - 1 - 2 = 79.
  AParts[0].Right = AParts[3].Left - GetSpinEditButtonIndents(ADrawParams->PaintType).Left -
                    EditControlBorderOffsets(ADrawParams->PaintType).Right;
}

TRect TkxBarPainter::GetSpinEditButtonBounds(TkxBarSpinEditDrawParams* ADrawParams, const TRect& ARect,
                                             TkxBarSpinEditButton AButton) {
  const TRect In = GetSpinEditButtonIndents(ADrawParams->PaintType);
  const Integer W = GetSpinEditButtonWidth(ADrawParams->PaintType, ARect);
  TRect R = ARect;
  R.Left = R.Right - W - In.Left - In.Right;
  const TRect E = ADrawParams->BarItemControl()->GetEditRect();
  // When the buttons would need half of the edit or more, both collapse to zero width at the right
  // edge and the text takes nearly all the room.
  if (W + In.Left + In.Right >= E.Width() / 2) {
    R.Left = R.Right;
    return R;
  }
  R = {R.Left + In.Left, R.Top + In.Top, R.Right - In.Right, R.Bottom - In.Bottom};
  // Both halves use the same middle line, so they meet without gap or overlap: a column from 0 to
  // 22 splits into 0 to 11 and 11 to 22.
  const Integer Mid = (R.Top + R.Bottom) / 2;
  if (AButton == sbUp) R.Bottom = Mid;
  if (AButton == sbDown) R.Top = Mid;
  return R;
}

TRect TkxBarPainter::GetSpinEditButtonIndents(TkxBarPaintType) {
  return {1, 0, 1, 0};
}

Integer TkxBarPainter::GetSpinEditButtonWidth(TkxBarPaintType APaintType, const TRect& ARect) {
  const TSize A = GetSpinEditArrowSize(ARect.Height());
  const TRect In = GetSpinEditButtonIndents(APaintType);
  // Leaves one arrow height free on each side of the arrow. At height 22 the arrow is 7 by 4, so
  // the width is 7 + 8 - 1 - 1 + 4 = 17.
  return A.cx + 2 * A.cy - In.Left - In.Right + 4;
}

TSize TkxBarPainter::GetSpinEditArrowSize(Integer AHeight) {
  // Works from half the edit's height, as two buttons are stacked. The width 2 * H - 1 lets the
  // triangle narrow by one pixel per side on each row down to a single tip.
  const Integer H = (AHeight / 2 - 2) / 2;
  return {2 * H - 1, H};
}

TPoint TkxBarPainter::GetSpinEditArrowPos(TkxBarSpinEditDrawParams* ADrawParams, const TRect& ARect,
                                          Integer AButtonIndex) {
  const Integer H = ADrawParams->ArrowSize.cy;
  TPoint P{ARect.Left + H, (ARect.Top + ARect.Bottom - H) / 2};
  // The point returned is the left end of the triangle's base. The up arrow in part 3 has its base
  // at the bottom, so it moves down by H - 1: in a button from 0 to 11 with H = 4, from 3 to 6.
  if (AButtonIndex == 3) P.Y += H - 1;
  return P;
}

TgxButtonState TkxBarPainter::GetSpinEditButtonState(TkxBarSpinEditDrawParams* ADrawParams,
                                                     Integer AButtonIndex) {
  // The order sets the priority: disabled beats everything, and a button that is both pressed and
  // under the mouse counts as pressed.
  if (!ADrawParams->Enabled) return gxbsDisabled;
  if (AButtonIndex == ADrawParams->ActiveButtonIndex) return gxbsPressed;
  if (AButtonIndex == ADrawParams->HotPartIndex) return gxbsHot;
  return gxbsNormal;
}

void TkxBarPainter::SpinEditControlDrawButton(TkxBarSpinEditDrawParams* ADrawParams, const TRect& ARect,
                                              Integer AButtonIndex) {
  TRect R = ARect;
  const bool Active = AButtonIndex == ADrawParams->ActiveButtonIndex;
  FrameAndFillRect(ADrawParams->BarItemControl(), DCOf(ADrawParams), R, ADrawParams->Enabled,
                   ADrawParams->DrawSelected, Active);
  // The position comes from the untouched ARect, since FrameAndFillRect receives R by reference.
  TPoint P = GetSpinEditArrowPos(ADrawParams, ARect, AButtonIndex);
  if (Active) P = {P.X + 1, P.Y + 1};
  DrawSpinEditArrow(ADrawParams, P, AButtonIndex);
}

void TkxBarPainter::SpinEditControlDrawButtonsAdjacentZone(TkxBarSpinEditDrawParams* ADrawParams,
                                                           const TRect& ARect) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  DrawBackground(I, DCOf(ADrawParams), ARect, I->Parent() ? I->Parent()->FBkBrush : SysBrush(COLOR_BTNFACE),
                 false);
}

void TkxBarPainter::SpinEditCorrectFrameRect(TkxBarSpinEditDrawParams* ADrawParams, TRect& ARect) {
  // Ends the frame before the buttons and their left indent, so that they stand outside it. Relies
  // on part 3 having been calculated already.
  ARect.Right =
      Part(ADrawParams->BarItemControl(), 3).Left - GetSpinEditButtonIndents(ADrawParams->PaintType).Left;
}

void TkxBarPainter::DrawSpinEditArrow(TkxBarSpinEditDrawParams* ADrawParams, const TPoint& AArrowPos,
                                      Integer AButtonIndex) {
  const Integer W = ADrawParams->ArrowSize.cx;
  // The apex lies above the base for the up button and below it for the down button.
  const Integer Apex = AButtonIndex == 3 ? -(W / 2) : W / 2;
  const auto Triangle = [&](Integer DX, Integer DY, int AColor) {
    const POINT P[3] = {{AArrowPos.X + DX, AArrowPos.Y + DY},
                        {AArrowPos.X + W - 1 + DX, AArrowPos.Y + DY},
                        {AArrowPos.X + W / 2 + DX, AArrowPos.Y + Apex + DY}};
    HBRUSH B = CreateSolidBrush(SysRgb(AColor));
    HPEN Pen = CreatePen(PS_SOLID, 1, SysRgb(AColor));
    HDC DC = DCOf(ADrawParams);
    HGDIOBJ OldB = SelectObject(DC, B), OldP = SelectObject(DC, Pen);
    Polygon(DC, P, 3);
    // The old brush and pen must go back into the DC before deletion, because GDI objects must not
    // be deleted while selected.
    SelectObject(DC, OldB);
    SelectObject(DC, OldP);
    DeleteObject(B);
    DeleteObject(Pen);
  };
  if (ADrawParams->Enabled) {
    Triangle(0, 0, COLOR_BTNTEXT);
  } else {
    // The highlight copy, one pixel down and right, has to be drawn first; the shadow copy then
    // covers most of it and leaves an etched edge.
    Triangle(1, 1, COLOR_BTNHIGHLIGHT);
    Triangle(0, 0, COLOR_BTNSHADOW);
  }
}

// ---------------------------------------------------------------------------------------------------
// Date navigator and system panel

TColor TkxBarPainter::GetSysPanelBorderColor() {
  return clWindowFrame;
}

void TkxBarPainter::SysPanelCalcSize(TRect& AClientRect, TRect& AGripRect, TRect& ACloseButtonRect,
                                     TkxCorner& Corner, TObject*, bool AllowResizing) {
  // When resizing is off there is no panel, and the caller's rectangles keep the values they came
  // in with.
  if (!AllowResizing) return;
  const bool Top = Corner == coTopLeft || Corner == coTopRight;
  // The one-pixel border goes on the side named by the corner: on top for the two top corners,
  // otherwise at the bottom.
  const TRect Borders{0, Top ? 1 : 0, 0, Top ? 0 : 1};
  TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter();
  if (!P) return;
  TRect Panel;
  P->CalculatePopupPanelClientRect(AClientRect, Panel, AGripRect, ACloseButtonRect, Corner, Borders, TRect{},
                                   SysPanelSize(), false, true);
}

void TkxBarPainter::SysPanelDraw(HWND AHandle, bool AllowResizing, bool MouseAboveCloseButton,
                                 bool CloseButtonIsTracking, const TRect& CloseButtonRect,
                                 const TRect& GripRect, TkxCorner Corner) {
  TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter();
  // Uses the same two conditions as SysPanelCalcSize, so a panel is drawn only when its rectangles
  // could have been calculated.
  if (AllowResizing && P)
    P->DrawPopupNCPanel(AHandle, MouseAboveCloseButton, CloseButtonIsTracking, Corner, CloseButtonRect,
                        GripRect, GetSysPanelBorderColor());
}

Integer TkxBarPainter::SysPanelSize() {
  // Ties the panel's height to that of a horizontal scroll bar, so it follows the user's system
  // settings.
  return GetSystemMetrics(SM_CYHSCROLL);
}

bool TkxBarPainter::IsDateNavigatorFlat() {
  return false;
}

void TkxBarPainter::DateNavigatorDrawButton(TkxBarItem*, HDC DC, const TRect& ARect, const String& ACaption,
                                            bool APressed) {
  TRect R = ARect;
  if (APressed) {
    RECT Rc = R;
    DrawFrameControl(DC, &Rc, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  } else {
    // Rt and B are the last column and row inside the button, since a rectangle's right and bottom
    // edges are exclusive. The fills build an outer ring of text and face colour, then an inner
    // ring of shadow and highlight, giving a raised look.
    const Integer L = R.Left, T = R.Top, Rt = R.Right - 1, B = R.Bottom - 1;
    Fill(DC, {L, B, Rt + 1, B + 1}, SysBrush(COLOR_BTNTEXT));
    Fill(DC, {Rt, T, Rt + 1, B + 1}, SysBrush(COLOR_BTNTEXT));
    Fill(DC, {L, T, Rt, T + 1}, SysBrush(COLOR_BTNFACE));
    Fill(DC, {L, T, L + 1, B}, SysBrush(COLOR_BTNFACE));
    Fill(DC, {L + 1, B - 1, Rt, B}, SysBrush(COLOR_BTNSHADOW));
    Fill(DC, {Rt - 1, T + 1, Rt, B}, SysBrush(COLOR_BTNSHADOW));
    Fill(DC, {L + 1, T + 1, Rt - 1, T + 2}, SysBrush(COLOR_BTNHIGHLIGHT));
    Fill(DC, {L + 1, T + 1, L + 2, B - 1}, SysBrush(COLOR_BTNHIGHLIGHT));
    // Resets the inner ring's top right pixel, where highlight and shadow meet, to the face colour
    // after the shadow fill has covered it.
    SetPixel(DC, R.Right - 2, R.Top + 1, SysRgb(COLOR_BTNFACE));
  }
  // Shrinking by 2 keeps the caption's opaque fill off the two rings of the edge. A pressed button
  // moves its text by one pixel.
  DateNavigatorDrawButtonCaption(DC, Shrunk(R, 2), APressed ? 1 : 0, ACaption, true);
}

void TkxBarPainter::DateNavigatorDrawButtonCaption(HDC DC, const TRect& R, Integer AOffset,
                                                   const String& ACaption, bool AOpaque) {
  TRect Text = Moved(R, AOffset, AOffset);
  // Fills the unmoved R rather than Text, so a shifted caption neither leaves an unpainted strip
  // nor spills its background over the edge.
  if (AOpaque) Fill(DC, R, SysBrush(COLOR_BTNFACE));
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, SysRgb(COLOR_BTNTEXT));
  gxDrawText(DC, ACaption, Text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

TColor TkxBarPainter::DateNavigatorHeaderColor() {
  return clBtnFace;
}
