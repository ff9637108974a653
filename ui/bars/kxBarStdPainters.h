// Three of the bar manager's paint styles: Standard (raised 3-D edges, two grip bars, system caption
// buttons, an embossed chevron, no hot tracking), Enhanced (Standard with one grip bar, a framed mark and
// quick customization) and Flat (one-pixel frames, the manager's flat-toolbar brushes, a striped gripper,
// rounded corners, menus with an icon column and a border open towards their owner, and shadows).
#pragma once

#include "ui/bars/kxBarPainter.h"

// Registered for rpsStandard, and also used as the skin painter class when none has been set by
// the time kxBarRegisterStdPainters runs. TkxBarEnhancedPainter derives from this class, so a
// change to a method it doesn't override shows up in that style too. TkxBarFlatPainter derives
// straight from TkxBarPainter and isn't affected. The class declares no fields; what a call needs
// comes in through the item control, the bar control or the draw parameters.
class TkxBarStandardPainter : public TkxBarPainter {
  KX_CLASS(TkxBarStandardPainter, TkxBarPainter)
 public:
  // Metrics and switches.
  Integer GlyphDownShift(TkxBarItemControl* ABarItemControl) override;
  Integer GlyphDrawDownedShift(TkxBarItemControl* ABarItemControl, bool ADown) override;
  Integer LoweredBorderSize(TkxBarItemControl* ABarItemControl) override;
  Integer BeforeFingersSize() override;
  // FingersSize and BeforeFingersSize describe the strip that BarDrawDockedBarBorder paints the
  // grip bars into, so a change to the number or width of the bars has to be made in the metrics
  // and in the drawing together.
  Integer FingersSize(TCustomkxBarControl* ABarControl) override;
  void GetEditTextVerticalOffsets(Integer& ATop, Integer& ABottom) override;
  bool BarAllowHotTrack() override;
  bool BarAllowQuickCustomizing() override;
  Integer BarHorSize() override;
  Integer BarTopSize() override;
  Integer BarBottomSize() override;
  bool BarUseSystemClose() override;
  bool BarUseSystemNCBorder() override;
  bool BarIsBarSmall(TCustomkxBarControl* ABarControl, const TRect& R) override;
  TRect BarMarkItemRect(TkxBarControl* ABarControl) override;
  Integer SubMenuBeginGroupIndent() override;
  bool SubMenuControlIsOffsetRecentGroupNeeded() override;
  Integer SubMenuControlClientBorderSize() override;
  TRect SubMenuControlContentRectOffset(TkxBarSubMenuControl* ABarSubMenuControl) override;
  bool CanUpdateBarPartly() override;
  Integer GetBorderSize() override;
  TRect GetCaptionOffsets() override;
  bool IgnoreGlyphOpaque() override;
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;

  // Drawing.
  void DrawDisabledShadowRect(TkxBarItemControl* ABarItemControl, HDC DC, const TRect& R) override;
  void DrawItemBackgroundInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& R) override;
  // R is taken by reference, so the caller's rectangle may come back changed. Keep a copy if the
  // outer rectangle is still needed after the call.
  void FrameAndFillRect(TkxBarItemControl* ABarItemControl, HDC DC, TRect& R, bool Enabled, bool Selected,
                        bool Pressed) override;
  HBRUSH GlyphBkgndBrush(TkxBarItemControl* ABarItemControl, TkxBarPaintType APaintType, bool AGlyphEmpty,
                         bool ASelected, bool ADowned, bool ADrawDowned, bool ADroppedDown,
                         bool AForceUseBkBrush, bool AGrayScale) override;
  // R is taken by value here, unlike in FrameAndFillRect, so whatever the method does to it stays
  // local and the caller's glyph rectangle is unchanged.
  void DrawGlyphBorder(TkxBarItemControl* ABarItemControl, HDC DC, HBRUSH ABrush, bool NeedBorder, TRect R,
                       TkxBarPaintType PaintType, bool IsGlyphEmpty, bool Selected, bool Down,
                       bool DrawDowned, bool ADroppedDown, bool IsSplit) override;
  void DrawGlyphCheckMark(TkxBarItemControl* ABarItemControl, HDC DC, Integer X, Integer Y,
                          Integer DoubleSize) override;
  void BarDrawCloseButton(TkxBarControl* ABarControl, HDC DC, const TRect& R) override;
  void BarDrawDockedBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                              HBRUSH AToolbarBrush) override;
  void BarDrawFloatingBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R, const TRect& CR,
                                HBRUSH AToolbarBrush) override;
  void BarDrawMDIButton(TkxBarControl* ABarControl, TkxBarMDIButton AButton, Integer AState, HDC DC,
                        const TRect& R) override;
  void BarDrawMarkAtPos(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect, Integer Offset) override;
  void BarDrawMarkBackground(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                             HBRUSH AToolbarBrush) override;
  void DrawButtonControlArrowBackground(TkxBarButtonLikeControlDrawParams* ADrawParams, TRect& R1,
                                        HBRUSH ABrush) override;
  void ComboControlDrawSimpleButton(TkxBarEditLikeControlDrawParams* ADrawParams, TRect& ARect,
                                    HBRUSH ABrush) override;
  void DropDownListBoxDrawBorder(HDC DC, TColor AColor, const TRect& ARect) override;
  void SubMenuControlDrawItemFrame(TkxBarSubMenuControl* ABarSubMenuControl, TkxBarItemControl* AControl,
                                   HDC DC, const TRect& AItemRect, Integer AIndex) override;

 protected:
  // One grip bar (finger): a raised inner edge, the highlight pixel at its outer corner when asked, the
  // inside in the button face; then kept out of the clip region.
  void DrawFinger(HDC DC, const TRect& R, bool AHorizontal, bool AHighlightCorner);
};

// Registered for rpsEnhanced. Whatever isn't overridden here, such as the caption buttons, glyph
// borders and combo buttons, is Standard's. The two finger metrics are overridden along with
// BarDrawDockedBarBorder because the space reserved for the grip and the grip painted in it have
// to agree.
class TkxBarEnhancedPainter : public TkxBarStandardPainter {
  KX_CLASS(TkxBarEnhancedPainter, TkxBarStandardPainter)
 public:
  Integer BeforeFingersSize() override;
  Integer FingersSize(TCustomkxBarControl* ABarControl) override;
  Integer SubMenuBeginGroupIndent() override;
  bool BarAllowQuickCustomizing() override;
  void BarDrawDockedBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                              HBRUSH AToolbarBrush) override;
  void BarDrawMarkAtPos(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect, Integer Offset) override;
  void BarDrawMarkBackground(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                             HBRUSH AToolbarBrush) override;
};

// Registered for rpsFlat, and also available as one shared instance through kxBarFlatPainter. It
// declares no fields, so one painter can serve many bars: colours come from the bar's manager, and
// states from the item, the bar or the draw parameters. Many metrics here are the other half of a
// drawing method, for example a border size of 1 and a frame one pixel wide, so change such pairs
// together. The virtual operations at the end are the points where a derived style can alter
// frames, links and separators without rewriting the callers.
class TkxBarFlatPainter : public TkxBarPainter {
  KX_CLASS(TkxBarFlatPainter, TkxBarPainter)
 public:
  // Metrics and switches.
  void CalculateSpinEditParts(TkxBarSpinEditDrawParams* ADrawParams, std::vector<TRect>& AParts,
                              std::vector<TRect>& AAreaParts) override;
  Integer GetControlCaptionOffset(TkxBarItemControl* ABarItemControl) override;
  bool IsFlatGlyphImage() override;
  bool IsFlatItemText() override;
  bool IsGlyphImageHasShadow() override;
  // A glyph that is pressed, drawn down or selected counts as opaque, because GlyphBkgndBrush
  // gives those states a fill of their own. For an empty glyph the inherited answer stands.
  bool IsGlyphImageBackgroundOpaque(TkxBarItemControl* ABarItemControl, bool ADown, bool ADrawDowned,
                                    bool ASelected, bool AGlyphEmpty) override;
  Integer LoweredBorderSize(TkxBarItemControl* ABarItemControl) override;
  Integer TextAreaOffset(TkxBarItemControl* ABarItemControl) override;
  Integer BeforeFingersSize() override;
  // Measured across the grip: the gap from BeforeFingersSize, the gripper itself and two pixels
  // after it.
  Integer FingersSize(TCustomkxBarControl* ABarControl) override;
  Integer RealButtonArrowWidth(TkxBarManager* ABarManager) override;
  Integer RealLargeButtonArrowWidth(TkxBarManager* ABarManager) override;
  Integer SubMenuBeginGroupIndent() override;
  bool BarChildrenHaveShadows(TCustomkxBarControl* ABarControl) override;
  Integer BarBeginGroupSize() override;
  // Derived from BarBeginGroupSize, so the two can't drift apart: it is what remains on each side
  // of the one-pixel line.
  Integer BarBeginGroupSideSize() override;
  bool IsQuickControlPopupOnRight() override;
  void CorrectButtonControlDefaultHeight(Integer& DefaultHeight) override;
  void CorrectButtonControlDefaultWidth(Integer& DefaultWidth) override;
  Integer SubMenuControlArrowsOffset() override;
  Integer SubMenuControlBeginGroupSize() override;
  // Gives the strip directly above the item, SubMenuControlBeginGroupSize pixels high;
  // SubMenuControlDrawBeginGroup halves the height of the rectangle it gets to place the line.
  TRect SubMenuControlBeginGroupRect(TkxBarSubMenuControl* ABarSubMenuControl, TkxBarItemControl* AControl,
                                     const TRect& AItemRect) override;
  // Both constants are results passed by reference. AMarkSize is first set by the inherited method
  // and may then be adjusted to suit the arrow drawn in the mark.
  void SubMenuControlCalcDrawingConsts(TgxCanvas* ACanvas, Integer ATextSize, Integer& AMenuArrowWidth,
                                       Integer& AMarkSize) override;
  Integer SubMenuControlDetachCaptionAreaSize(TkxBarSubMenuControl* ABarSubMenuControl) override;
  TRect SubMenuControlGetItemIconRect(const TRect& AItemRect, Integer AIconAreaSize) override;
  TRect SubMenuControlGetItemTextRect(TkxBarItemControlDrawParams* ADrawParams,
                                      const TRect& AItemRect) override;
  Integer SubMenuControlGetItemTextIndent(TkxBarItemControlDrawParams* ADrawParams) override;
  // Also called by SubMenuControlCalcDrawingConsts, so a new rounding rule here changes the mark's
  // height as well as its arrow.
  Integer SubMenuControlMarkArrowSize(Integer AMarkSize) override;
  Integer SubMenuControlNormalItemHeight() override;
  void SubMenuControlOffsetDetachCaptionRect(TkxBarSubMenuControl* ABarSubMenuControl, TRect& R) override;
  Integer SubMenuControlTextSize(TgxCanvas* ACanvas) override;
  HBRUSH SubMenuControlToolbarItemsBrush(TkxBarSubMenuControl* ABarSubMenuControl) override;
  // The result is four margins stored in a TRect, not a rectangle with a position. They have to
  // match the one pixel that EditControlDrawBorder takes off each side.
  TRect EditControlBorderOffsets(TkxBarPaintType APaintType) override;
  bool EditControlCaptionRightIndentIsOpaque(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  Integer EditControlCaptionSubMenuIndent(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  Integer EditControlCaptionSimpleIndent(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  Integer EditControlCaptionComplexIndent(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  TRect EditControlSubMenuGlyphIndents(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  HBRUSH EditControlGetRightCaptionIndentBrush(TkxBarEditControl* ABarEditControl) override;
  // Uses the same condition as HasEditControlExternalFrame, selected and in a menu, so that the
  // highlighted glyph and the frame around the whole edit item appear together.
  bool EditControlGlyphIsDrawSelected(TkxBarEditControl* ABarEditControl) override;
  bool HasEditControlExternalFrame(TkxBarPaintType APaintType, bool ASelected) override;
  bool CanUpdateBarPartly() override;
  bool IsDateNavigatorFlat() override;
  Integer ContainerControlSubMenuOffset() override;
  bool InPlaceSubItemControlIsFlatItemText(TkxBarInPlaceSubItemControlDrawParams* ADrawParams) override;
  bool InPlaceSubItemControlIsArrowSelected(TkxBarInPlaceSubItemControlDrawParams* ADrawParams) override;
  Integer GetBorderSize() override;
  TColor GetSysPanelBorderColor() override;
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;

  // Colours and brushes.
  HBRUSH BarToolbarBrush(TCustomkxBarControl* ABarControl) override;
  // These brush getters hand out brushes that belong to the manager or to the system. Callers
  // select or fill with them and must not delete them.
  HBRUSH BarToolbarSelBrush(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarToolbarDownedBrush(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarToolbarDownedSelBrush(TCustomkxBarControl* ABarControl) override;
  // Unlike the four getters above, which accept a null bar, this one asks the bar whether it is a
  // main menu or a status bar, so a bar is required.
  HBRUSH BarToolbarBrushEx(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarToolbarBrushEx2(TCustomkxBarControl* ABarControl) override;
  TColor BarCaptionBkColor(TkxBarControl* ABarControl, bool AMainFormActive) override;
  TColor BarMarkArrowColor(TkxBarControl* ABarControl, TkxBarMarkState AState) override;
  // The result is a system colour index such as COLOR_BTNFACE, not a colour value, so it can't be
  // mixed with what BarMarkArrowColor returns.
  Integer GetDrawMarkElementColor(TkxBarControl* ABarControl) override;
  TColor ComboControlArrowColor(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  HBRUSH ComboControlButtonBrush(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  HBRUSH ButtonControlArrowBrush(TkxBarItemControlDrawParams* ADrawParams) override;
  // Several state flags can be set at once. Dropped down is tested first, then selected, then
  // downed, and the plain background comes last.
  HBRUSH GlyphBkgndBrush(TkxBarItemControl* ABarItemControl, TkxBarPaintType APaintType, bool AGlyphEmpty,
                         bool ASelected, bool ADowned, bool ADrawDowned, bool ADroppedDown,
                         bool AForceUseBkBrush, bool AGrayScale) override;

  // Drawing.
  void FrameFlatSelRect(HDC DC, const TRect& R) override;
  // Frames R, shrinks it by one pixel and fills what is left, so on return R is the interior the
  // caller may draw its content in.
  void FrameAndFillRect(TkxBarItemControl* ABarItemControl, HDC DC, TRect& R, bool Enabled, bool Selected,
                        bool Pressed) override;
  // On return R is the area inside the frame, one pixel smaller on each side, which agrees with
  // LoweredBorderSize.
  void DrawLowered(HDC DC, TRect& R) override;
  // ARect goes in as the whole control and comes back as the content area inside the border
  // offsets.
  void DrawStaticBorder(TkxBarStaticLikeControlDrawParams* ADrawParams, TRect& ARect) override;
  void DrawGlyphBorder(TkxBarItemControl* ABarItemControl, HDC DC, HBRUSH ABrush, bool NeedBorder, TRect R,
                       TkxBarPaintType PaintType, bool IsGlyphEmpty, bool Selected, bool Down,
                       bool DrawDowned, bool ADroppedDown, bool IsSplit) override;
  void DrawGlyphCheckMark(TkxBarItemControl* ABarItemControl, HDC DC, Integer X, Integer Y,
                          Integer DoubleSize) override;
  void DrawItemBackgroundInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& R) override;
  void DrawButtonControlArrowBackground(TkxBarButtonLikeControlDrawParams* ADrawParams, TRect& R1,
                                        HBRUSH ABrush) override;
  // Whether selected or not, ARect comes back as the filled interior. The selected button's
  // interior is one pixel larger on each side, because its frame lies outside the rectangle passed
  // in.
  void ComboControlDrawSimpleButton(TkxBarEditLikeControlDrawParams* ADrawParams, TRect& ARect,
                                    HBRUSH ABrush) override;
  void EditControlDrawBorder(TkxBarEditLikeControlDrawParams* ADrawParams, TRect& ARect) override;
  // Besides drawing, this narrows the DC's clip region, and the change outlasts the call. Painting
  // done later on the same DC is affected until the caller restores the clipping.
  void EditControlDrawSelectionFrame(TkxBarEditLikeControlDrawParams* ADrawParams,
                                     const TRect& ARect) override;
  void CustomComboDrawItem(TkxBarCustomCombo* ABarCustomCombo, TgxCanvas* ACanvas, Integer AIndex,
                           const TRect& ARect, const TOwnerDrawState& AState,
                           bool AInteriorIsDrawing) override;
  void DateNavigatorDrawButton(TkxBarItem* ABarItem, HDC DC, const TRect& R, const String& ACaption,
                               bool APressed) override;
  void SpinEditControlDrawButton(TkxBarSpinEditDrawParams* ADrawParams, const TRect& ARect,
                                 Integer AButtonIndex) override;
  void DrawSpinEditArrow(TkxBarSpinEditDrawParams* ADrawParams, const TPoint& AArrowPos,
                         Integer AButtonIndex) override;
  // R is shrunk by one pixel whether or not the item is selected, so the content keeps its place
  // as the selection moves.
  void DrawQuickCustItemFrame(TkxBarItemControl* ABarItemControl, HDC DC, TRect& R, TRect& ARect,
                              bool Selected) override;
  void DrawQuickCustItemFrameSelected(TkxBarItemControl* ABarItemControl, HDC DC, const TRect& WholeR,
                                      const TRect& R, bool Selected) override;
  void BarDrawBeginGroup(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ABeginGroupRect,
                         HBRUSH AToolbarBrush, bool AHorz) override;
  void BarDrawCloseButton(TkxBarControl* ABarControl, HDC DC, const TRect& R) override;
  void BarDrawDockedBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                              HBRUSH AToolbarBrush) override;
  void BarDrawFloatingBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R, const TRect& CR,
                                HBRUSH AToolbarBrush) override;
  // The background is painted first and the inherited mark is drawn over it; in the opposite order
  // the mark would be covered.
  void BarDrawMark(TkxBarControl* ABarControl, HDC DC, const TRect& MarkR) override;
  void BarDrawMarkBackground(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                             HBRUSH AToolbarBrush) override;
  void BarDrawMDIButton(TkxBarControl* ABarControl, TkxBarMDIButton AButton, Integer AState, HDC DC,
                        const TRect& R) override;
  void BarOffsetFloatingBarCaption(TkxBarControl* ABarControl, Integer& X, TRect& R) override;
  void SubMenuControlDrawBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC, const TRect& R) override;
  // Paints a one-pixel ring in the items brush and, just inside its left side, a column in ABrush.
  void SubMenuControlDrawClientBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC, const TRect& R,
                                      HBRUSH ABrush) override;
  void SubMenuControlDrawDetachCaption(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                       const TRect& R) override;
  void SubMenuControlDrawBeginGroup(TkxBarSubMenuControl* ABarSubMenuControl, TkxBarItemControl* AControl,
                                    TgxCanvas* ACanvas, const TRect& ABeginGroupRect) override;
  void SubMenuControlDrawSeparator(TgxCanvas* ACanvas, const TRect& ARect) override;
  // Flat overrides this with an empty body, so these separators leave no trace in this style.
  void SubMenuControlDrawNonRecentGroupSeparator(TkxBarSubMenuControl* ABarSubMenuControl, TgxCanvas* ACanvas,
                                                 TgxArrowDirection AArrowDirection) override;
  void SubMenuControlDrawMarkSelection(TkxBarSubMenuControl* ABarSubMenuControl, HDC ADC,
                                       const TRect& AMarkRect) override;

  // The operations the Flat style adds.
  virtual void DrawFrameRect(TkxBarItemControl* ABarItemControl, HDC ADC, const TRect& ARect, HBRUSH ABrush,
                             TkxBarPaintType APaintType, bool ASelected, bool ADowned);
  // Returns the manager's flat brush for the item's bar, or the button face if the item has no
  // parent or the bar has no manager.
  virtual HBRUSH GetToolbarBrush(TkxBarItemControl* ABarItemControl);
  // Queried by DrawStaticBorder for the whole border area. Override it to colour border styles
  // differently without touching the clipping there.
  virtual HBRUSH StaticBorderBrush(TkxBarItemControl* ABarItemControl, TkxBarStaticBorderStyle ABorderStyle);
  // Paints a complete owner area: the open border first, then the interior in the owner brush.
  // Used for the mark while its quick customization popup is open.
  virtual void BarDrawBarControlOwner(TCustomkxBarControl* ACustomBarControl, HDC DC, const TRect& R,
                                      TCustomkxBarControl* ABarControl);
  // Works out where the opened bar touches its owner, then calls BarDrawBarControlOwnerLink for
  // that stretch and BarDrawBarControlOwnerFrame for the rest. ABarControl may be null or without
  // a window; the frame is then closed all round.
  virtual void BarDrawBarControlOwnerBorder(TCustomkxBarControl* ACustomBarControl, HDC DC, const TRect& R,
                                            TkxBarItemControl* ABarItemControl,
                                            TCustomkxBarControl* ABarControl);
  // Called with the link rectangle already clipped out, so an override can draw a full frame and
  // still leave the gap.
  virtual void BarDrawBarControlOwnerFrame(TCustomkxBarControl* ACustomBarControl, HDC DC, const TRect& R);
  // ALinkR is in the coordinates of the DC and is empty when there is no opened bar to connect to;
  // an override has to cope with the empty case.
  virtual void BarDrawBarControlOwnerLink(TCustomkxBarControl* ACustomBarControl, HDC DC, const TRect& R,
                                          const TRect& ALinkR, TkxBarItemControl* ABarItemControl);
  // Used by SubMenuControlDrawSeparator, so an override recolours the group lines in submenus as
  // well.
  virtual TColor SubMenuControlGetSeparatorColor();
};

// The shared Flat painter, made on first use and freed when the bar unit finalizes.
TkxBarFlatPainter* kxBarFlatPainter();
// Enters the painter classes of the real paint styles (Standard also for the skin style).
void kxBarRegisterStdPainters();
// Frees the shared Flat painter.
void kxBarFreeFlatPainter();
