// The customization window's painters: the base rows, the Standard, Flat, Office 11 and XP variants, the
// choice of the class by the manager's bar painter, and the items' rows drawn through it.
#include "ui/bars/kxBarCustomizationPainters.h"

#include <map>
#include <memory>

#include "platform/forms/ImgList.h"
#include "platform/gdi/WinGDI.h"
#include "platform/gdi/WinUserGdi.h"
#include "platform/window/UxTheme.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarOffice11Painter.h"
#include "ui/bars/kxBarStdPainters.h"
#include "ui/bars/kxBarXPPainter.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"

namespace {

// Draws the rows by which bar items show themselves in the customization lists. An item's
// DrawCustomizingImage picks a painter class from its manager's bar painter, takes the one shared
// instance of that class and calls DrawButtonOrSubItem or, for edits and combos, DrawEdit. The
// base class fixes the order of the steps and the layout, and the variants replace single steps
// and colours. Several steps shrink or widen a rectangle passed by reference, and some draw with
// the brush or font colour the step before left on the canvas, so their order matters.
struct TPrototypeDeleter {
  // Called by unique_ptr for a prototype when the static map in kxBarCustomizationFormPainterOps
  // lets go of it.
  void operator()(TkxBarCustomizationFormPainter* P) const { delete P; }
};

// The parts and states the XP painter draws with: the edit's frame and the combo box's button.
constexpr int kEditText = 1, kEditNormal = 1;
constexpr int kComboDropDownButton = 1, kComboNormal = 1;

// Sizes in the painters are written for 96 DPI and converted here at each use; at 144 DPI the row
// height of 22 becomes 33.
Integer Scaled(Integer AValue) {
  return gxGetValueCurrentDPI(AValue);
}

// Leaves the canvas brush in AColor. Some edit edges are framed later with whatever brush the
// caption's fill left, so a further Fill between those steps would change the colour of the edge.
void Fill(TCanvas* ACanvas, const TRect& R, TColor AColor) {
  ACanvas->Brush()->SetColor(AColor);
  ACanvas->FillRect(R);
}

// The line is one pixel wide and lies inside R, so a fill of the whole of R has to come before it,
// or a later fill has to be inset by one.
void Frame(TCanvas* ACanvas, const TRect& R, TColor AColor) {
  ACanvas->Brush()->SetColor(AColor);
  ACanvas->FrameRect(R);
}

// DrawEdge takes a writable RECT, so it gets a copy and the caller's rectangle stays as it was;
// callers inset it themselves where they need to.
void Edge(TCanvas* ACanvas, const TRect& R, UINT AEdge, UINT AFlags) {
  RECT Rc = R;
  DrawEdge(ACanvas->Handle(), &Rc, AEdge, AFlags);
}

// Themed counterpart of Edge and Frame: the part and state numbers belong to the theme class that
// AType opens, so a pair meant for totEdit means something else with totComboBox.
void DrawPart(TkxThemedObjectType AType, TCanvas* ACanvas, int APart, int AState, const TRect& R) {
  DrawThemeBackground(static_cast<HTHEME>(OpenTheme(AType)), ACanvas->Handle(), APart, AState, R);
}

// A row's text: one line, centred vertically, '&' shown as it is, not clipped, over what is there. The
// brush is solid again afterwards: an edit's edge is framed in the brush that filled its caption.
void DrawRowText(TCanvas* ACanvas, const TRect& R, const String& AText, TColor AColor) {
  ACanvas->Font()->SetColor(AColor);
  const TBrushStyle Style = ACanvas->Brush()->Style();
  // With a clear brush the text leaves the row's fill, strip or gradient beneath it untouched; a
  // solid one would paint a box behind the letters.
  ACanvas->Brush()->SetStyle(bsClear);
  // TextRect takes its rectangle and string by reference and may change them, so it works on
  // copies.
  TRect Rc = R;
  String S = AText;
  ACanvas->TextRect(Rc, S, {tfSingleLine, tfVerticalCenter, tfNoClip, tfNoPrefix});
  ACanvas->Brush()->SetStyle(Style);
}

// A null item or one that is not a TkxBarButton fails the cast and gives false, so callers need no
// check of their own.
bool IsDropDownButton(TkxBarItem* AItem) {
  auto* B = dynamic_cast<TkxBarButton*>(AItem);
  return B && B->ButtonStyle() == bsDropDown;
}

// The item's image centred in R.
void DrawItemGlyph(TkxBarCustomizationFormPainter* APainter, TCanvas* ACanvas, const TRect& R,
                   TkxBarItem* AItem) {
  // In a strip of 22 by 22 a 16 by 16 image gets a margin of 3 pixels on each side. The base row
  // calls its glyph step after GetIsGlyphItem has confirmed that the item has an image.
  TransparentDraw(ACanvas->Handle(), gxRectCenter(R, APainter->GetGlyphSize(AItem)), nullptr,
                  AItem->GetCurrentImages(), AItem->ImageIndex(), TkxBarGlyphState{});
}

// The clip region of the DC, to be put back by RestoreClipRgn (none: the DC clipped nothing).
HRGN SaveClipRgn(HDC DC) {
  // GetClipRgn copies into a region that must already exist, hence the empty one. It returns 1
  // when the DC has a clip region; for 0 (none) and -1 (error) the empty region is deleted and
  // null returned. A region that is returned belongs to the caller until RestoreClipRgn.
  HRGN R = CreateRectRgn(0, 0, 0, 0);
  if (GetClipRgn(DC, R) == 1) return R;
  DeleteObject(R);
  return nullptr;
}

// Selecting null removes all clipping, which is the right state when nothing had been saved.
// SelectClipRgn copies the region, so the saved handle can be deleted straight away; this call
// ends its life and it must not be used again.
void RestoreClipRgn(HDC DC, HRGN ARegion) {
  SelectClipRgn(DC, ARegion);
  if (ARegion) DeleteObject(ARegion);
}

// The Flat and Office 11 combo button when selected: grown by one pixel into the edit's edge, framed by
// the style's selection frame and filled with its selection colour; no separator.
void DrawSelectedFlatComboButton(TCanvas* ACanvas, const TRect& ARect, void (*AFrame)(HDC, const TRect&),
                                 TColor AFill) {
  // For a button of 88..100 by 2..20 the left side moves to 89 and the inflation gives a frame of
  // 88..101 by 1..21. The fill then covers 89..100 by 2..20, and the arrow is placed in that area
  // widened by 2 on both sides.
  TRect R = ARect;
  R.Left += 1;
  R = gxRectInflate(R, 1);
  AFrame(ACanvas->Handle(), R);
  const TRect Inside = gxRectInflate(R, -1);
  Fill(ACanvas, Inside, AFill);
  DrawItemArrow(ACanvas->Handle(), gxRectInflate(Inside, 2, 0), true, true, false, false, clBtnText);
}

// The base combo button's look with the given unselected frame (also the separator's colour) and fill.
void DrawComboButton(TkxBarCustomizationFormPainter* APainter, TCanvas* ACanvas, TkxBarItem* AItem,
                     const TRect& ARect, bool ASelected, TColor AFrame, TColor AFill) {
  // The first column is kept for the separator. For a button of 88..100 the frame takes 89..100,
  // the separator stands at x = 88 and the fill covers 90..99.
  TRect R = ARect;
  R.Left += 1;
  TColor Separator = AFrame;
  if (ASelected) {
    Edge(ACanvas, R, BDR_RAISEDINNER, BF_RECT);
    // When selected, the separator takes the colour of an unselected row, while the raised edge
    // replaces the plain frame.
    Separator = APainter->BrushColors(false, AItem);
  } else
    Frame(ACanvas, R, AFrame);
  // The pen does not include the end point of LineTo, so the line covers the rows Top to Bottom -
  // 1, just as the rectangle does.
  ACanvas->Pen()->SetColor(Separator);
  ACanvas->MoveTo(R.Left - 1, R.Top);
  ACanvas->LineTo(R.Left - 1, R.Bottom);
  const TRect Inside = gxRectInflate(R, -1);
  Fill(ACanvas, Inside, AFill);
  DrawItemArrow(ACanvas->Handle(), gxRectInflate(Inside, 2, 0), true, true, false, false, clBtnText);
}

} // namespace

// ===================================================================================================
// TkxBarCustomizationFormPainter

void TkxBarCustomizationFormPainter::DrawCaption(TCanvas* ACanvas, TRect& ARect, TkxCustomBarEdit* AItem,
                                                 bool ASelected) {
  // The width is measured with the canvas's current font, so the list's font must be set before a
  // row is drawn. InternalDrawCaption then widens R by its style's margins, and the edit starts
  // where R ends. With a caption of 50 pixels in a row of 0..200 at 96 DPI, the base widens 0..50
  // to 0..57 and leaves 57..200 for the edit.
  const String S = GetTextOf(AItem->Caption());
  TRect R = ARect;
  R.Right = R.Left + ACanvas->TextWidth(S);
  InternalDrawCaption(ACanvas, R, S, AItem, ASelected);
  ARect.Left = R.Right;
}

// Draws two rings of one pixel and takes 2 pixels off each side of ARect for the content. The
// rings framed here use the brush left by the caption's fill, so they take the row's colour; this
// is why DrawRowText has to put the brush style back.
void TkxBarCustomizationFormPainter::DrawEditEdge(TCanvas* ACanvas, TRect& ARect, TkxCustomBarEdit*,
                                                  bool ASelected) {
  if (ASelected)
    Edge(ACanvas, ARect, BDR_SUNKENOUTER, BF_RECT);
  else
    ACanvas->FrameRect(ARect);
  // The inner ring is drawn in both states, inside the sunken edge or the plain outer ring.
  ACanvas->FrameRect(gxRectInflate(ARect, -1));
  ARect = gxRectInflate(ARect, -2);
}

// A combo's button is cut from the right end and the content gets the rest. With 59..198 and a
// button width of 12, the button takes 186..198 and the content 59..186.
void TkxBarCustomizationFormPainter::DrawEditContent(TCanvas* ACanvas, const TRect& ARect,
                                                     TkxCustomBarEdit* AItem, bool AIsCombo, bool ASelected) {
  TRect R = ARect;
  if (AIsCombo) {
    TRect Button = R;
    Button.Left = R.Right - GetComboBoxButtonWidth();
    DrawComboBoxButton(ACanvas, AItem, Button, ASelected);
    R.Right = Button.Left;
  }
  InternalDrawEditContent(ACanvas, R, AItem, ASelected);
}

// Widens the measured width by 7 pixels at 96 DPI, 2 before the text and 5 after it. ARect goes
// back to DrawCaption by reference, so an override must widen it too, or the edit would start
// against the text.
void TkxBarCustomizationFormPainter::InternalDrawCaption(TCanvas* ACanvas, TRect& ARect,
                                                         const String& ACaption, TkxCustomBarEdit* AItem,
                                                         bool ASelected) {
  ARect.Right += Scaled(7);
  Fill(ACanvas, ARect, BrushColors(ASelected, AItem));
  DrawRowText(ACanvas, {ARect.Left + Scaled(2), ARect.Top, ARect.Right, ARect.Bottom}, ACaption,
              FontColors(ASelected));
}

// The text colour is the unselected one even in a selected row, because the content lies on the
// edit's own background and not on the highlight. The selection is still passed on in the state,
// for the item to use.
void TkxBarCustomizationFormPainter::InternalDrawEditContent(TCanvas* ACanvas, const TRect& ARect,
                                                             TkxCustomBarEdit* AItem, bool ASelected) {
  ACanvas->Font()->SetColor(FontColors(false));
  TOwnerDrawState State;
  if (ASelected) State.Include(odSelected);
  AItem->DrawCustomizingImageContent(ACanvas, ARect, State);
}

void TkxBarCustomizationFormPainter::CalcButtonOrSubItemRects(TkxBarItem* AItem, const TRect& R,
                                                              TRect& AArrowRect, TRect& ATextRect,
                                                              TRect& ASideStripRect) {
  AArrowRect = ATextRect = ASideStripRect = R;
  ASideStripRect.Right = R.Left + R.Height();
  ATextRect.Left = ASideStripRect.Right + Scaled(5);
  if (IsDropDownButton(AItem)) ATextRect.Right = R.Right - Scaled(13);
  AArrowRect.Left = ATextRect.Right;
}

// The part keeps the unselected colour in a selected row, so that the button stands out from the
// highlight around it.
void TkxBarCustomizationFormPainter::DrawButtonOrSubItemArrowBackground(TCanvas* ACanvas, const TRect& ARect,
                                                                        TkxBarItem* AItem, bool ASelected) {
  TRect R = ARect;
  if (ASelected) {
    Edge(ACanvas, R, BDR_RAISEDINNER, BF_RECT);
    R = gxRectInflate(R, -1);
  } else {
    // An etched line is two pixels wide. Shifted left by one, with the part starting at 187 it
    // covers the columns 186 and 187, and the fill from 188 on leaves it whole.
    Edge(ACanvas, {R.Left - 1, R.Top, R.Right - 1, R.Bottom}, EDGE_ETCHED, BF_LEFT);
    R.Left += 1;
  }
  Fill(ACanvas, R, BrushColors(false, AItem));
}

// Each fill covers part of the one before, so the order is row, strip, arrow part.
void TkxBarCustomizationFormPainter::DrawButtonOrSubItemBackground(TCanvas* ACanvas, TkxBarItem* AItem,
                                                                   const TRect& ARect,
                                                                   const TRect& ASideStripRect,
                                                                   const TRect& AArrowRect, bool ASelected) {
  Fill(ACanvas, ARect, BrushColors(ASelected, AItem));
  // The strip of a selected row is highlighted when the item has no image. With an image it keeps
  // the unselected colour and the raised edge of DrawButtonOrSubItemGlyph marks the selection
  // instead.
  Fill(ACanvas, ASideStripRect, SideStripColor(ASelected && !GetIsGlyphItem(AItem), AItem));
  if (IsDropDownButton(AItem)) DrawButtonOrSubItemArrowBackground(ACanvas, AArrowRect, AItem, ASelected);
}

// The edge goes round the whole strip and not round the image, so its size does not depend on the
// image list.
void TkxBarCustomizationFormPainter::DrawButtonOrSubItemGlyph(TCanvas* ACanvas, const TRect& ARect,
                                                              TkxBarItem* AItem, bool ASelected) {
  if (ASelected) Edge(ACanvas, ARect, BDR_RAISEDINNER, BF_RECT);
  DrawItemGlyph(this, ACanvas, ARect, AItem);
}

// X and Y are the top left corner of a triangle pointing right. At 96 DPI its corners are (X, Y),
// (X, Y + 6) and (X + 3, Y + 3), so it is 7 pixels high.
void TkxBarCustomizationFormPainter::DrawSubItemArrow(TCanvas* ACanvas, Integer X, Integer Y,
                                                      bool ASelected) {
  // The colour is the one the row's text left in the canvas font, so the arrow has to be drawn
  // after the text to match it.
  const TColor Color = ASelected && IsHighContrastWhite() ? clWhite : ACanvas->Font()->Color();
  ACanvas->Pen()->SetColor(Color);
  ACanvas->Brush()->SetColor(Color);
  const Integer S = Scaled(3);
  ACanvas->Polygon({{X, Y}, {X, Y + 2 * S}, {X + S, Y + S}});
}

// Sets the order for the variants: the rectangles, the background, the image, the text and last
// the arrow. The background covers the whole row, so nothing drawn before it would stay visible.
void TkxBarCustomizationFormPainter::DrawButtonOrSubItem(TCanvas* ACanvas, const TRect& ARect,
                                                         TkxBarItem* AItem, const String& ACaption,
                                                         bool ASelected) {
  TRect ArrowRect, TextRect, SideStripRect;
  CalcButtonOrSubItemRects(AItem, ARect, ArrowRect, TextRect, SideStripRect);
  DrawButtonOrSubItemBackground(ACanvas, AItem, ARect, SideStripRect, ArrowRect, ASelected);
  if (GetIsGlyphItem(AItem)) DrawButtonOrSubItemGlyph(ACanvas, SideStripRect, AItem, ASelected);
  DrawButtonOrSubItemText(ACanvas, TextRect, AItem, ACaption, ASelected);
  // At 96 DPI the arrow starts 9 pixels from the right side and (22 - 7) / 2 = 7 below the top,
  // which leaves 8 rows under it. The height comes from GetBarButtonHeight and not from ARect, so
  // the arrow is centred as long as the list's rows have that height.
  if (GetIsNeedDrawSubItemArrow(AItem))
    DrawSubItemArrow(ACanvas, ArrowRect.Right - Scaled(9),
                     ArrowRect.Top + (GetBarButtonHeight() - Scaled(7)) / 2, ASelected);
}

void TkxBarCustomizationFormPainter::DrawCheckBox(TCanvas* ACanvas, const TRect& ARect, bool AChecked,
                                                  bool AEnabled) {
  // The box is drawn one pixel inside ARect. The two flags index tables of DFCS bits, false first.
  RECT R = gxRectInflate(ARect, -1);
  DrawFrameControl(ACanvas->Handle(), &R, DFC_BUTTON,
                   DFCS_BUTTONCHECK | CheckState[AChecked] | EnabledState[AEnabled]);
}

// The fill comes from the virtual BrushColors, so a variant that changes its row colour also
// changes this button without overriding it.
void TkxBarCustomizationFormPainter::DrawComboBoxButton(TCanvas* ACanvas, TkxBarItem* AItem,
                                                        const TRect& ARect, bool ASelected) {
  DrawComboButton(this, ACanvas, AItem, ARect, ASelected, clBtnHighlight, BrushColors(false, AItem));
}

// The caption, the edge and the content each take their share of R and leave the rest to the next.
// A caption can use up the whole row: 95 pixels of text in a row of 100 become 102 with the base
// margins, the width left is -2, and neither edge nor content is drawn.
void TkxBarCustomizationFormPainter::DrawEdit(TCanvas* ACanvas, const TRect& ARect, TkxCustomBarEdit* AItem,
                                              bool AIsCombo, bool ASelected) {
  TRect R = ARect;
  DrawCaption(ACanvas, R, AItem, ASelected);
  if (R.Width() > 0) DrawEditEdge(ACanvas, R, AItem, ASelected);
  if (R.Width() > 0) DrawEditContent(ACanvas, R, AItem, AIsCombo, ASelected);
}

// DrawFocusRect combines its dotted line with the pixels by XOR, so drawing the same rectangle
// twice removes it. The DC's text and background colours are set to the selected row's pair first,
// since they take part in the pattern.
void TkxBarCustomizationFormPainter::DrawFocusedRect(TCanvas* ACanvas, const TRect& ARect,
                                                     TkxBarItem* AItem) {
  HDC DC = ACanvas->Handle();
  SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(FontColors(true))));
  SetBkColor(DC, static_cast<COLORREF>(ColorToRGB(BrushColors(true, AItem))));
  RECT R = ARect;
  DrawFocusRect(DC, &R);
}

// The row's background, also asked for by the caption, strip, arrow and combo steps, so an
// override recolours them together. The item is passed for variants that take the colour from its
// manager.
TColor TkxBarCustomizationFormPainter::BrushColors(bool ASelected, TkxBarItem*) {
  return ASelected ? clHighlight : clBtnFace;
}

TColor TkxBarCustomizationFormPainter::FontColors(bool ASelected) {
  return ASelected ? clHighlightText : clBtnText;
}

TColor TkxBarCustomizationFormPainter::GetButtonColor(TkxBarItem*, bool) {
  return clBtnFace;
}

// In the base the strip has the row's colour and does not show as a band; the Flat painter
// overrides this to set it apart.
TColor TkxBarCustomizationFormPainter::SideStripColor(bool ASelected, TkxBarItem* AItem) {
  return BrushColors(ASelected, AItem);
}

Integer TkxBarCustomizationFormPainter::GetBarButtonHeight() {
  return Scaled(22);
}

// Virtual because DrawEditContent cuts the button from the edit by this width; a variant with a
// wider button needs to change nothing else.
Integer TkxBarCustomizationFormPainter::GetComboBoxButtonWidth() {
  return Scaled(12);
}

// Without an image list the size is 0 by 0, so a rectangle centred by it is empty.
TSize TkxBarCustomizationFormPainter::GetGlyphSize(TkxBarItem* AItem) {
  TCustomImageList* Images = AItem->GetCurrentImages();
  return Images ? TSize{Images->Width(), Images->Height()} : TSize{0, 0};
}

bool TkxBarCustomizationFormPainter::GetIsGlyphItem(TkxBarItem* AItem) {
  return AItem->CurImageIndexLinked();
}

// A container is decided by HideWhenRun alone and before the test for sub items, so one that is
// hidden at run time gets no arrow even if it is also a sub item.
bool TkxBarCustomizationFormPainter::GetIsNeedDrawSubItemArrow(TkxBarItem* AItem) {
  if (IsDropDownButton(AItem)) return true;
  if (auto* Container = dynamic_cast<TCustomkxBarContainerItem*>(AItem)) return !Container->HideWhenRun();
  return dynamic_cast<TCustomkxBarSubItem*>(AItem) != nullptr;
}

void TkxBarCustomizationFormPainter::DrawButtonOrSubItemText(TCanvas* ACanvas, const TRect& ARect,
                                                             TkxBarItem* AItem, const String& ACaption,
                                                             bool ASelected) {
  // A container that hides itself when run has its caption in brackets, "Tools" becoming
  // "(Tools)". GetIsNeedDrawSubItemArrow uses the same condition to leave out its arrow.
  auto* Container = dynamic_cast<TCustomkxBarContainerItem*>(AItem);
  DrawRowText(ACanvas, ARect, Container && Container->HideWhenRun() ? u"(" + ACaption + u")" : ACaption,
              FontColors(ASelected));
}

// ===================================================================================================
// TkxBarCustomizationFormStandardPainter

void TkxBarCustomizationFormStandardPainter::DrawFocusedRect(TCanvas* ACanvas, const TRect& ARect,
                                                             TkxBarItem* AItem) {
  Inherited::DrawFocusedRect(ACanvas, gxRectInflate(ARect, -2), AItem);
}

// ===================================================================================================
// TkxBarCustomizationFormFlatPainter

void TkxBarCustomizationFormFlatPainter::DrawEditEdge(TCanvas* ACanvas, TRect& ARect, TkxCustomBarEdit* AItem,
                                                      bool ASelected) {
  ACanvas->Brush()->SetColor(BrushColors(false, AItem));
  if (ASelected)
    FrameFlatSelRect(ACanvas->Handle(), ARect);
  else
    Frame(ACanvas, ARect, clBtnShadow);
  // The edge here is a single ring, so the content loses 1 pixel on each side where the base takes
  // 2.
  ARect = gxRectInflate(ARect, -1);
}

void TkxBarCustomizationFormFlatPainter::InternalDrawCaption(TCanvas* ACanvas, TRect& ARect,
                                                             const String& ACaption, TkxCustomBarEdit* AItem,
                                                             bool ASelected) {
  // At 96 DPI the margins are 5 before the text and 6 after it, so a caption of 50 pixels takes
  // 61.
  ARect.Right += Scaled(11);
  Fill(ACanvas, ARect, BrushColors(ASelected, AItem));
  // The frame reaches one pixel past the caption, onto the column where DrawCaption lets the edit
  // begin. The edit's edge is drawn later and meets it there without a gap.
  if (ASelected) FrameFlatSelRect(ACanvas->Handle(), {ARect.Left, ARect.Top, ARect.Right + 1, ARect.Bottom});
  DrawRowText(ACanvas, {ARect.Left + Scaled(5), ARect.Top, ARect.Right, ARect.Bottom}, ACaption,
              FontColors(ASelected));
}

void TkxBarCustomizationFormFlatPainter::DrawButtonOrSubItemArrowBackground(TCanvas* ACanvas,
                                                                            const TRect& ARect,
                                                                            TkxBarItem* AItem,
                                                                            bool ASelected) {
  // The fill covers the whole part, so the frame has to follow it.
  Fill(ACanvas, ARect, BrushColors(ASelected, AItem));
  if (ASelected)
    FrameFlatSelRect(ACanvas->Handle(), ARect);
  else
    Frame(ACanvas, ARect, clBtnShadow);
}

void TkxBarCustomizationFormFlatPainter::DrawButtonOrSubItemGlyph(TCanvas* ACanvas, const TRect& ARect,
                                                                  TkxBarItem* AItem, bool ASelected) {
  // The glyph lies on the strip's colour of the row's state.
  Fill(ACanvas, gxRectCenter(ARect, GetGlyphSize(AItem)), SideStripColor(ASelected, AItem));
  DrawItemGlyph(this, ACanvas, ARect, AItem);
}

void TkxBarCustomizationFormFlatPainter::DrawButtonOrSubItem(TCanvas* ACanvas, const TRect& ARect,
                                                             TkxBarItem* AItem, const String& ACaption,
                                                             bool ASelected) {
  Inherited::DrawButtonOrSubItem(ACanvas, ARect, AItem, ACaption, ASelected);
  // Drawn after the whole row, because the background, strip and arrow part reach to the row's
  // sides and would cover the frame.
  if (ASelected) FrameFlatSelRect(ACanvas->Handle(), ARect);
}

void TkxBarCustomizationFormFlatPainter::DrawComboBoxButton(TCanvas* ACanvas, TkxBarItem* AItem,
                                                            const TRect& ARect, bool ASelected) {
  // The unselected button is the base's, filled through BrushColors with clWindow here.
  if (!ASelected) {
    Inherited::DrawComboBoxButton(ACanvas, AItem, ARect, ASelected);
    return;
  }
  // Without an item or a manager there is no selection colour to ask for, and the system highlight
  // stands in, as in BrushColors.
  TkxBarManager* M = AItem ? AItem->BarManager() : nullptr;
  DrawSelectedFlatComboButton(ACanvas, ARect, &FrameFlatSelRect, M ? M->FlatToolbarsSelColor() : clHighlight);
}

// Left empty on purpose of the override: the base's dotted rectangle does not appear in this
// style, where the selection frame marks the row.
void TkxBarCustomizationFormFlatPainter::DrawFocusedRect(TCanvas*, const TRect&, TkxBarItem*) {}

TColor TkxBarCustomizationFormFlatPainter::BrushColors(bool ASelected, TkxBarItem* AItem) {
  if (!ASelected) return clWindow;
  TkxBarManager* M = AItem ? AItem->BarManager() : nullptr;
  return M ? M->FlatToolbarsSelColor() : clHighlight;
}

// The selected text keeps the normal button text colour, as the fill is the style's own selection
// colour and not the system highlight; the white high contrast scheme is the exception.
TColor TkxBarCustomizationFormFlatPainter::FontColors(bool ASelected) {
  return ASelected && IsHighContrastWhite() ? clBtnFace : clBtnText;
}

// An unselected row is clWindow and its strip clBtnFace, which makes the strip show as a band.
// When selected, both have the same colour and the band disappears.
TColor TkxBarCustomizationFormFlatPainter::SideStripColor(bool ASelected, TkxBarItem* AItem) {
  return ASelected ? BrushColors(true, AItem) : clBtnFace;
}

// ===================================================================================================
// TkxBarCustomizationFormOffice11Painter
//
// The frames the style's brushes would draw are drawn in the colours those brushes are made of, which
// hold their values while no Office 11 bar painter keeps the brushes.

void TkxBarCustomizationFormOffice11Painter::DrawEditEdge(TCanvas* ACanvas, TRect& ARect, TkxCustomBarEdit*,
                                                          bool ASelected) {
  if (ASelected)
    Office11FrameSelectedRect(ACanvas->Handle(), ARect);
  else
    Frame(ACanvas, ARect, kxOffice11OwnerControlDownedColor);
  // One ring is drawn, so one pixel comes off each side before the content.
  ARect = gxRectInflate(ARect, -1);
}

void TkxBarCustomizationFormOffice11Painter::InternalDrawCaption(TCanvas* ACanvas, TRect& ARect,
                                                                 const String& ACaption,
                                                                 TkxCustomBarEdit* AItem, bool ASelected) {
  // The caption gets a square strip of the row's height in front of it. With a height of 22 and a
  // text of 50 pixels at 96 DPI, the caption takes 50 + 22 + 11 = 83 and the text starts at 27, in
  // line with the text of buttons as CalcButtonOrSubItemRects places it.
  const Integer H = ARect.Height();
  ARect.Right += H + Scaled(11);
  Fill(ACanvas, ARect, BrushColors(ASelected, AItem));
  if (ASelected)
    Office11FrameSelectedRect(ACanvas->Handle(), ARect);
  else
    Office11FillTubeGradientRect(ACanvas->Handle(), {ARect.Left, ARect.Top, ARect.Left + H, ARect.Bottom},
                                 kxOffice11MenuIndentColor1, kxOffice11MenuIndentColor2, true);
  DrawRowText(ACanvas, {ARect.Left + H + Scaled(5), ARect.Top, ARect.Right, ARect.Bottom}, ACaption,
              FontColors(ASelected));
}

void TkxBarCustomizationFormOffice11Painter::DrawButtonOrSubItemArrowBackground(TCanvas* ACanvas,
                                                                                const TRect& ARect,
                                                                                TkxBarItem* AItem,
                                                                                bool ASelected) {
  if (ASelected)
    Office11FrameSelectedRect(ACanvas->Handle(), ARect);
  else
    Frame(ACanvas, ARect, kxOffice11BarSeparatorColor1);
  // The frame is already there, so the fill stays one pixel inside it.
  Fill(ACanvas, gxRectInflate(ARect, -1), BrushColors(ASelected, AItem));
}

void TkxBarCustomizationFormOffice11Painter::DrawButtonOrSubItemBackground(
    TCanvas* ACanvas, TkxBarItem* AItem, const TRect& ARect, const TRect& ASideStripRect,
    const TRect& AArrowRect, bool ASelected) {
  Fill(ACanvas, ARect, BrushColors(ASelected, AItem));
  // A selected row is a single colour across the strip; the gradient would cut into it, so it is
  // left out.
  if (!ASelected)
    Office11FillTubeGradientRect(ACanvas->Handle(), ASideStripRect, kxOffice11MenuIndentColor1,
                                 kxOffice11MenuIndentColor2, true);
  if (IsDropDownButton(AItem)) DrawButtonOrSubItemArrowBackground(ACanvas, AArrowRect, AItem, ASelected);
}

void TkxBarCustomizationFormOffice11Painter::DrawButtonOrSubItemGlyph(TCanvas* ACanvas, const TRect& ARect,
                                                                      TkxBarItem* AItem, bool) {
  // No edge is drawn round the image when selected, since DrawButtonOrSubItem frames the whole
  // row.
  DrawItemGlyph(this, ACanvas, ARect, AItem);
}

void TkxBarCustomizationFormOffice11Painter::DrawButtonOrSubItem(TCanvas* ACanvas, const TRect& ARect,
                                                                 TkxBarItem* AItem, const String& ACaption,
                                                                 bool ASelected) {
  Inherited::DrawButtonOrSubItem(ACanvas, ARect, AItem, ACaption, ASelected);
  // Comes last for the same reason as in the Flat painter: the fills of the row reach to its
  // sides.
  if (ASelected) Office11FrameSelectedRect(ACanvas->Handle(), ARect);
}

void TkxBarCustomizationFormOffice11Painter::DrawComboBoxButton(TCanvas* ACanvas, TkxBarItem* AItem,
                                                                const TRect& ARect, bool ASelected) {
  // The unselected button shares the base's drawing but with a window-coloured frame and
  // separator, and the darker edit frame colour as its fill.
  if (ASelected)
    DrawSelectedFlatComboButton(ACanvas, ARect, &Office11FrameSelectedRect, kxOffice11ToolbarSelectedColor);
  else
    DrawComboButton(this, ACanvas, AItem, ARect, false, clWindow, kxOffice11OwnerControlDownedColor);
}

TColor TkxBarCustomizationFormOffice11Painter::BrushColors(bool ASelected, TkxBarItem*) {
  // The colours are the style's global ones, so unlike in the Flat painter the item and its
  // manager have no say.
  return ASelected ? kxOffice11ToolbarSelectedColor : kxOffice11MenuColor;
}

TColor TkxBarCustomizationFormOffice11Painter::FontColors(bool ASelected) {
  return ASelected && IsHighContrastWhite() ? clBtnFace : kxOffice11TextEnabledColor;
}

TColor TkxBarCustomizationFormOffice11Painter::GetButtonColor(TkxBarItem*, bool) {
  return kxOffice11OwnerControlDownedColor;
}

// ===================================================================================================
// TkxBarCustomizationFormXPPainter

void TkxBarCustomizationFormXPPainter::DrawEditEdge(TCanvas* ACanvas, TRect& ARect, TkxCustomBarEdit*, bool) {
  // The ring is drawn in the brush left by the caption's fill, so it takes the row's colour in
  // either state. The themed edge follows inside it, in InternalDrawEditContent.
  ACanvas->FrameRect(ARect);
  ARect = gxRectInflate(ARect, -1);
}

void TkxBarCustomizationFormXPPainter::InternalDrawEditContent(TCanvas* ACanvas, const TRect& ARect,
                                                               TkxCustomBarEdit* AItem, bool ASelected) {
  // The outermost pixel of the content area is kept for the themed frame.
  const TRect Inner = gxRectInflate(ARect, -1);
  Inherited::InternalDrawEditContent(ACanvas, Inner, AItem, ASelected);
  HDC DC = ACanvas->Handle();
  HRGN Saved = SaveClipRgn(DC);
  // The content is drawn first and then cut out of the clip region, so the themed background,
  // which fills its whole rectangle, paints just the ring of one pixel around it. The old clipping
  // has to be saved before and restored after, or later drawing on this DC would leave a hole
  // where the content is.
  ExcludeClipRect(DC, Inner.Left, Inner.Top, Inner.Right, Inner.Bottom);
  DrawPart(totEdit, ACanvas, kEditText, kEditNormal, ARect);
  RestoreClipRgn(DC, Saved);
}

void TkxBarCustomizationFormXPPainter::DrawButtonOrSubItemArrowBackground(TCanvas* ACanvas,
                                                                          const TRect& ARect,
                                                                          TkxBarItem* AItem, bool) {
  // Themed parts can be partly transparent, so the area gets a plain fill first. The hot look is
  // used in both states, which keeps the arrow part visible as a button.
  Fill(ACanvas, ARect, BrushColors(false, AItem));
  DrawPart(totToolBar, ACanvas, TP_BUTTON, TS_HOT, ARect);
}

void TkxBarCustomizationFormXPPainter::DrawButtonOrSubItemGlyph(TCanvas* ACanvas, const TRect& ARect,
                                                                TkxBarItem* AItem, bool ASelected) {
  // The hot background is for buttons; other selected items, such as sub items, get just their
  // image.
  if (ASelected && dynamic_cast<TkxBarButton*>(AItem))
    DrawPart(totToolBar, ACanvas, TP_BUTTON, TS_HOT, ARect);
  DrawItemGlyph(this, ACanvas, ARect, AItem);
}

void TkxBarCustomizationFormXPPainter::DrawComboBoxButton(TCanvas* ACanvas, TkxBarItem*, const TRect& ARect,
                                                          bool) {
  // The theme draws the frame, fill and arrow in one go, so the base's separator and arrow are not
  // needed, and the look is the same in both states.
  DrawPart(totComboBox, ACanvas, kComboDropDownButton, kComboNormal, ARect);
}

void TkxBarCustomizationFormXPPainter::DrawFocusedRect(TCanvas* ACanvas, const TRect& ARect,
                                                       TkxBarItem* AItem) {
  TRect R = ARect;
  // For an item with an image the focus rectangle begins after the square strip: in a row starting
  // at 0 and 22 high, at 23. Items without an image and TkxBarEdit items have it round the whole
  // row.
  if (!dynamic_cast<TkxBarEdit*>(AItem) && GetIsGlyphItem(AItem)) R.Left = ARect.Left + ARect.Height() + 1;
  Inherited::DrawFocusedRect(ACanvas, R, AItem);
}

Integer TkxBarCustomizationFormXPPainter::GetComboBoxButtonWidth() {
  return Scaled(13);
}

// ===================================================================================================
// The class of the window and its prototypes

TkxBarCustomizationFormPainter* kxBarCustomizationFormPainterOps(TClass APainterClass) {
  // Null for no class, a class without a factory or one that is not a painter of this family. The
  // last test is what makes the static_cast below valid.
  if (!APainterClass || !APainterClass->Factory ||
      !TObject::ClassInheritsFrom(APainterClass, TkxBarCustomizationFormPainter::StaticClass()))
    return nullptr;
  // The prototypes live until the program ends; they were never created, so nothing is destroyed.
  static std::map<TClass, std::unique_ptr<TkxBarCustomizationFormPainter, TPrototypeDeleter>> Prototypes;
  // The factory runs once per class and later calls find the same object. Rows of different items
  // and managers share it, so a painter must not keep anything about a row between calls.
  auto It = Prototypes.find(APainterClass);
  if (It == Prototypes.end())
    It = Prototypes
             .emplace(APainterClass, static_cast<TkxBarCustomizationFormPainter*>(APainterClass->Factory()))
             .first;
  // The map stays the owner; callers use the pointer and must not delete it.
  return It->second.get();
}

TClass kxBarCustomizationFormPainterClass(TkxBarManager* ABarManager) {
  // The classes are compared for equality, not by descent, so a bar painter derived from the Flat
  // one falls through to the Standard variant, as does a missing manager. A new bar painter needs
  // a line of its own here.
  const TClass C = ABarManager ? ABarManager->GetPainterClass() : nullptr;
  if (C == TkxBarFlatPainter::StaticClass()) return TkxBarCustomizationFormFlatPainter::StaticClass();
  if (C == TkxBarOffice11Painter::StaticClass()) return TkxBarCustomizationFormOffice11Painter::StaticClass();
  if (C == TkxBarXPPainter::StaticClass()) return TkxBarCustomizationFormXPPainter::StaticClass();
  return TkxBarCustomizationFormStandardPainter::StaticClass();
}

// ===================================================================================================
// The items' rows

namespace {

// Looked up for each row drawn, so a change of the manager's painter shows at the next repaint and
// nothing has to be reset.
TkxBarCustomizationFormPainter* PainterOf(TkxBarItem* AItem) {
  return kxBarCustomizationFormPainterOps(kxBarCustomizationFormPainterClass(AItem->BarManager()));
}

} // namespace

// Only the selection is taken from the state; the focus rectangle is a separate call on the
// painter.
void TkxBarItem::DrawCustomizingImage(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState AState) {
  PainterOf(this)->DrawButtonOrSubItem(ACanvas, ARect, this, GetTextOf(Caption()),
                                       AState.Contains(odSelected));
}

// The default content is an empty edit in the window colour. DrawEditContent reaches it through
// InternalDrawEditContent, after any combo button has been cut off.
void TkxBarItem::DrawCustomizingImageContent(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState) {
  Fill(ACanvas, ARect, clWindow);
}

// Null when the item has no manager, which GetGlyphSize answers with an empty size.
TCustomImageList* TkxBarItem::GetCurrentImages() const {
  return BarManager() ? BarManager()->Images() : nullptr;
}

// Decides through GetIsGlyphItem whether a row gets an image, from the same list and index that
// DrawItemGlyph draws with; the two have to stay in step.
bool TkxBarItem::CurImageIndexLinked() const {
  return IsImageAssigned(GetCurrentImages(), ImageIndex());
}

// Edits go through DrawEdit instead of the button's row; false means that no drop-down button is
// cut from the content.
void TkxCustomBarEdit::DrawCustomizingImage(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState AState) {
  PainterOf(this)->DrawEdit(ACanvas, ARect, this, false, AState.Contains(odSelected));
}

// Differs from the plain edit in the true alone, which makes DrawEditContent reserve and draw the
// button at the right end.
void TCustomkxBarCombo::DrawCustomizingImage(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState AState) {
  PainterOf(this)->DrawEdit(ACanvas, ARect, this, true, AState.Contains(odSelected));
}
