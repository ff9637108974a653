// The XP paint style: bars drawn through the visual styles (the theme parts of tool bars, rebars, windows,
// spin buttons, combo boxes, edits, progress bars and status bars), with metrics measured from the theme
// each time a painter is made. The bar manager picks it only while visual styles are on.
#pragma once

#include "ui/bars/kxBarPainter.h"

// The theme's metrics, one record for the process, measured again by every painter made. A metric the
// theme cannot measure (no handle, no such part, or no size of its own) takes the Enhanced painter's value.
struct TkxBarXPPainterParams {
  // The zeros are only starting values, held until InitParams first runs. A metric read before
  // then would lay its part out with no room at all.
  Integer BarBeginGroupSize = 0;
  TSize BarCloseButtonSize{};
  Integer ButtonBorderHeight = 0;
  Integer ComboBoxArrowWidth = 0;
  // Four separate distances, one for each side of the frame, held in a TRect for convenience. They
  // are not the corners of a place on the screen, so they must not be offset or intersected like
  // one.
  TRect EditControlBorderOffsets{};
  Integer GripperSize = 0;
  Integer ProgressControlBarHeight = 0;
  // Kept apart from BarBeginGroupSize, so the gap before a group in a submenu can change without
  // moving the groups on a bar.
  Integer SubMenuControlBeginGroupSize = 0;
  TSize StatusBarGripSize{};
};

// Painters share this record rather than owning copies, so making a second painter also changes
// the numbers behind the first. A size worked out earlier from these fields can be out of date
// afterwards.
extern TkxBarXPPainterParams FkxBarXPPainterParams;

// The second base lets code that runs a fade work with the painter through that interface alone,
// without knowing which paint style it has.
class TkxBarXPPainter : public TkxBarPainter, public IkxFadingPainterHelper {
  KX_CLASS(TkxBarXPPainter, TkxBarPainter)
 public:
  // Making a painter reaches beyond the object itself, because the shared metrics are measured
  // anew at that time.
  void Create(NativeUInt AData) override;
  // Measures every field of FkxBarXPPainterParams again.
  static void InitParams();

  // Metrics and switches.
  Integer GlyphDownShift(TkxBarItemControl* ABarItemControl) override;
  // The pressed state comes in as ADown, so a caller can ask for the shift of either state without
  // changing the item.
  Integer GlyphDrawDownedShift(TkxBarItemControl* ABarItemControl, bool ADown) override;
  bool IsFlatGlyphImage() override;
  Integer BeforeFingersSize() override;
  Integer FingersSize(TCustomkxBarControl* ABarControl) override;
  // The shared record holds a single gripper size, so a difference between two bars can come only
  // from ABarControl.
  Integer GripperSize(TCustomkxBarControl* ABarControl) override;
  Integer RealButtonArrowWidth(TkxBarManager* ABarManager) override;
  Integer RealLargeButtonArrowWidth(TkxBarManager* ABarManager) override;
  // cX is passed by value: the answer is the returned width, and the caller's own variable stays
  // as it was.
  Integer ComboBoxArrowWidth(TCustomkxBarControl* ABarControl, Integer cX) override;
  Integer BarBeginGroupSize() override;
  Integer BarBeginGroupSideSize() override;
  Integer BarBorderSize() override;
  bool BarCaptionTransparent() override;
  TSize BarCloseButtonSize() override;
  TSize StatusBarGripSize(TkxBarManager* ABarManager) override;
  Integer SubMenuControlArrowsOffset() override;
  Integer SubMenuControlBeginGroupSize() override;
  Integer SubMenuGetSeparatorSize() override;
  Integer SubMenuControlDetachCaptionAreaSize(TkxBarSubMenuControl* ABarSubMenuControl) override;
  // R is changed in place, so it must hold the caption's rectangle before the call. Keep this in
  // step with SubMenuControlDetachCaptionAreaSize, since both deal with the room of the same
  // detach caption.
  void SubMenuControlOffsetDetachCaptionRect(TkxBarSubMenuControl* ABarSubMenuControl, TRect& R) override;
  // The result is an indent for each side, not a position. For example, 2 on the left and 1 on the
  // right take 3 from the width.
  TRect GetCustomColorButtonIndents(TkxBarPaintType APaintType) override;
  TRect GetSpinEditButtonIndents(TkxBarPaintType APaintType) override;
  bool IsDateNavigatorFlat() override;
  bool IsQuickControlPopupOnRight() override;
  bool NeedDoubleBuffer() override;
  bool IsButtonControlArrowFlat() override;
  bool IsNativeBackground() override;
  Integer GetButtonBorderHeight() override;
  Integer GetButtonBorderWidth() override;
  // Adjusts the height the caller has already worked out, so DefaultHeight must be set before the
  // call.
  void CorrectButtonControlDefaultHeight(Integer& DefaultHeight) override;
  Integer ProgressControlBarHeight(TkxBarItemControl* ABarItemControl) override;
  TRect EditControlBorderOffsets(TkxBarPaintType APaintType) override;
  bool EditControlCaptionRightIndentIsOpaque(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  Integer EditControlCaptionSimpleIndent(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  Integer EditControlCaptionComplexIndent(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  TRect EditControlSubMenuGlyphIndents(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  HBRUSH EditControlGetRightCaptionIndentBrush(TkxBarEditControl* ABarEditControl) override;
  Integer ComboControlArrowOffset() override;
  Integer GetDotSpaceAfter(Integer ADotWidth) override;
  bool GetFaded(TCustomkxBarControl* ABarControl) override;
  bool IsMenuItem(TkxBarItemControl* ABarItemControl) override;
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;

  // Colours and brushes.
  HBRUSH BarToolbarBrush(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarToolbarBrushEx(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarToolbarDownedBrush(TCustomkxBarControl* ABarControl) override;
  // A button that is both down and selected has a brush of its own, so neither state has to hide
  // the other.
  HBRUSH BarToolbarDownedSelBrush(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarToolbarSelBrush(TCustomkxBarControl* ABarControl) override;
  HBRUSH SubMenuControlToolbarItemsBrush(TkxBarSubMenuControl* ABarSubMenuControl) override;
  // Several of these flags can be true at once, such as ASelected with ADowned, so the order in
  // which they are tested decides the brush. With seven bool parameters in a row, swapped
  // arguments still compile; check the order at each call.
  HBRUSH GlyphBkgndBrush(TkxBarItemControl* ABarItemControl, TkxBarPaintType APaintType, bool AGlyphEmpty,
                         bool ASelected, bool ADowned, bool ADrawDowned, bool ADroppedDown,
                         bool AForceUseBkBrush, bool AGrayScale) override;
  TColor ProgressControlBarBrushColor() override;
  TColor EditGetEnabledBkColor(TkxBarItemControl* ABarItemControl) override;
  TColor EditGetDisabledBkColor(TkxBarItemControl* ABarItemControl) override;
  // The text colours take no item, while the background colours do, so only the background can be
  // chosen by the item being drawn.
  TColor EditGetEnabledTextColor() override;
  TColor EditGetDisabledTextColor() override;

  // Drawing.
  void DrawGlyphBorder(TkxBarItemControl* ABarItemControl, HDC DC, HBRUSH ABrush, bool NeedBorder, TRect R,
                       TkxBarPaintType PaintType, bool IsGlyphEmpty, bool Selected, bool Down,
                       bool DrawDowned, bool ADroppedDown, bool IsSplit) override;
  void DrawGlyphCheckMark(TkxBarItemControl* ABarItemControl, HDC DC, Integer X, Integer Y,
                          Integer DoubleSize) override;
  void DrawButtonControlArrow(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& ARect) override;
  // AState is a set, so one entry can be selected and focused at the same time.
  void CustomComboDrawItem(TkxBarCustomCombo* ABarCustomCombo, TgxCanvas* ACanvas, Integer AIndex,
                           const TRect& ARect, const TOwnerDrawState& AState,
                           bool AInteriorIsDrawing) override;
  void DrawDot(TkxBarItemControlDrawParams* ADrawParams, const TRect& ARect) override;
  // A selected menu item lies on the selection's brush, one not used lately on the menu's light brush:
  // glyph cell and text side alike.
  void DrawItemBackgroundInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& R) override;
  // R1 is not const: a caller that uses it after the call must expect the rectangle as this method
  // leaves it.
  void DrawButtonControlArrowBackground(TkxBarButtonLikeControlDrawParams* ADrawParams, TRect& R1,
                                        HBRUSH ABrush) override;
  void ComboControlDrawArrowButton(TkxBarEditLikeControlDrawParams* ADrawParams, const TRect& ARect,
                                   bool AInClientArea) override;
  // ARect is passed by reference, so whatever is drawn inside the edit afterwards has to work from
  // the value it holds after this call.
  void EditControlDrawBorder(TkxBarEditLikeControlDrawParams* ADrawParams, TRect& ARect) override;
  // One call draws one button, picked by AButtonIndex.
  void SpinEditControlDrawButton(TkxBarSpinEditDrawParams* ADrawParams, const TRect& ARect,
                                 Integer AButtonIndex) override;
  // BarR can come back changed, so the background has to be drawn before the rectangle is handed
  // on to ProgressControlDrawChunks, which only reads it.
  void ProgressControlDrawBackground(TkxBarProgressControlDrawParams* ADrawParams, TRect& BarR) override;
  void ProgressControlDrawChunks(TkxBarProgressControlDrawParams* ADrawParams, const TRect& BarR,
                                 HBRUSH ABarBrush) override;
  void BarDrawMarkBackground(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                             HBRUSH AToolbarBrush) override;
  void BarCaptionFillBackground(TkxBarControl* ABarControl, HDC DC, HBRUSH ABrush, const TRect& R) override;
  // X and R are both moved in place, so a second call for the same caption would start from values
  // already shifted.
  void BarOffsetFloatingBarCaption(TkxBarControl* ABarControl, Integer& X, TRect& R) override;
  void BarDrawBeginGroup(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ABeginGroupRect,
                         HBRUSH AToolbarBrush, bool AHorz) override;
  void BarDrawCloseButton(TkxBarControl* ABarControl, HDC DC, const TRect& R) override;
  void BarDrawDockedBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                              HBRUSH AToolbarBrush) override;
  void BarDrawFloatingBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R, const TRect& CR,
                                HBRUSH AToolbarBrush) override;
  void BarDrawMDIButton(TkxBarControl* ABarControl, TkxBarMDIButton AButton, Integer AState, HDC DC,
                        const TRect& R) override;
  void BarDrawStatusBarGrip(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                            HBRUSH AToolbarBrush) override;
  void StatusBarFillBackground(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ADestR,
                               const TRect& ASourceR, const TRect& AWholeR, HBRUSH ABrush,
                               TColor AColor) override;
  // Takes the same rectangles, brush and colour as StatusBarFillBackground; only the control
  // differs.
  void DockControlFillBackground(TkxDockControl* ADockControl, HDC DC, const TRect& ADestR,
                                 const TRect& ASourceR, const TRect& AWholeR, HBRUSH ABrush,
                                 TColor AColor) override;
  void SubMenuControlDrawBeginGroup(TkxBarSubMenuControl* ABarSubMenuControl, TkxBarItemControl* AControl,
                                    TgxCanvas* ACanvas, const TRect& ABeginGroupRect) override;
  // Gets neither the menu nor an item, so unlike SubMenuControlDrawBeginGroup it cannot vary the
  // line by where it stands.
  void SubMenuControlDrawSeparator(TgxCanvas* ACanvas, const TRect& ARect) override;
  void SubMenuControlDrawBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC, const TRect& R) override;
  void SubMenuControlDrawClientBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC, const TRect& R,
                                      HBRUSH ABrush) override;

  // The mark drawn by state for fading, and whether those pictures are opaque.
  bool BarMarkIsOpaque() override;
  // The state is a parameter, so a fade can have pictures of states the bar is not in at the
  // moment. BarMarkIsOpaque must agree with what is drawn here: a picture that leaves part of R
  // uncovered is not opaque.
  void DrawBarMarkState(TkxBarControl* ABarControl, HDC DC, const TRect& R, TkxBarMarkState AState) override;

  // Which lines a dock row gets: the highlight along its start, the shadow along its end.
  static void DockRowLines(TkxDockControl* ADockControl, Integer ARow, bool& AHighlight, bool& AShadow);
};

// Enters the XP painter for its paint style.
void kxBarRegisterXPPainter();
