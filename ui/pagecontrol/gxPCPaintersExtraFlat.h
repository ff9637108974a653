// The ExtraFlat family (styles 5, 6 and 8): each tab row is a light band, neighbouring tabs are parted by
// delimiter lines, and the main tab has a thin frame joined to the page by an underline band.
#pragma once

#include "ui/pagecontrol/gxPCPaintersStandard.h"

// The light row colour: clBtnFace (as RGB) with 20 added to each channel, at most 255.
TColor gxPCCalculateLightBrushColor(TColor AButtonFace);
// Computed once, from the button face colour of the first call.
TColor gxPCLightBrushColor();

// How far a delimiter between two tabs stays from the tab's two ends across the row.
struct TgxPCTabsDelimiterOffsets {
  // Zero at both ends lets a delimiter run the full depth of the tab. ExtraFlat returns {2, 2}, so
  // a tab 20 pixels deep gets a delimiter of 16.
  Integer Top = 0;
  Integer Bottom = 0;
};

// Root of the family: the drawing and size steps that differ between the styles are virtual here,
// and UltraFlat and Office11 replace just those they need. A change to a default in this class
// therefore reaches both of them unless they override it.
class TgxPCExtraFlatPainter : public TgxPCStandardPainter {
  KX_CLASS(TgxPCExtraFlatPainter, TgxPCStandardPainter)
 public:
  // The three styles form one inheritance chain, so a further style derived from any of them must
  // override the ID and the name, or it would report those of its parent.
  TgxPCStyleID GetStyleID() override { return 5; }
  String GetStyleName() override { return u"ExtraFlat"; }
  // False for any look and feel, null included, so a search by look and feel never settles on this
  // style. UltraFlat and Office11 replace the test with their own.
  bool HasLookAndFeel(TgxLookAndFeel*) override { return false; }
  bool IsMainTabBoundWithClient() override { return true; }
  bool IsMultiSelectionAccepted() override { return false; }
  bool IsTabPressable() override { return false; }

  // Operations of the family.
  virtual Integer GetTabsRowsDelimiterWidth() { return 3; }
  // Virtual because UltraFlat places the focus rectangle differently; Office11 then inherits the
  // UltraFlat version.
  virtual TRect GetFocusRect(Integer ATabVisibleIndex);
  virtual TgxPCTabsDelimiterOffsets GetTabsDelimiterOffsets() { return {2, 2}; }
  virtual void DrawTabBackground(TgxCanvas* ACanvas, const TRect& ARect, Integer ATabVisibleIndex);
  // Edits the caller's offset in place. An override that leaves the body empty, as Office11 does,
  // keeps the offset exactly as it was passed.
  virtual void ExcludeUnderLine(TRect& AOffset);
  // Colour and rectangle of the underline belong together: Office11 overrides both, while
  // UltraFlat keeps both from here.
  virtual TColor GetMainTabRowUnderlineColor();
  virtual TRect GetMainTabRowUnderlineRect();
  virtual TRect GetTabBackgroundRect(Integer ATabVisibleIndex, bool AForNormalState);
  // The space taken between two neighbouring tabs. PaintTabsDelimiter has to fill this width,
  // which is why Office11 overrides the two together.
  virtual Integer GetTabsDelimiterWidth() { return 1; }
  virtual TColor GetTabsRowColor();
  // Off for ExtraFlat and UltraFlat. Office11 ties it to NeedShowFrame, so there it follows the
  // control's frame setting.
  virtual bool NeedShowTabsRegionFrame() { return false; }
  virtual void PaintMainTabFrame(TgxCanvas* ACanvas, const TRect& ARect);
  virtual void PaintTabsDelimiter(TgxCanvas* ACanvas, const TRect& ARect);
  virtual void PaintTabsRowsDelimiter(TgxCanvas* ACanvas, const TRect& ARowRect, Integer ARowIndex);

  // Sizes.
  Integer CalculateTabNormalWidth(TgxTabViewInfo* ATabViewInfo) override;
  void CorrectTabNormalWidth(Integer& AValue) override;
  // The minimum is the normal width itself, which leaves no room for shrinking: a tab that is
  // normally 80 pixels wide also has a minimum of 80.
  Integer GetMinTabNormalWidth(Integer ATabVisibleIndex) override {
    return GetTabNormalWidth(ATabVisibleIndex);
  }
  // The same zero for all tabs, so the index is ignored. Space at the sides of the content comes
  // from GetTabContentWOffset instead.
  Integer GetTabNormalContentOffset(Integer) override { return 0; }
  Integer GetTabNormalImageAreaWidth(Integer ATabVisibleIndex) override;
  Integer GetTabTextNormalWidth(Integer ATabVisibleIndex) override;
  Integer DoGetDefaultTabNormalHeight() override;
  Integer GetDefaultTabNormalHTextOffset() override { return 2; }
  Integer InternalCalculateTabNormalHeight() override;
  Integer CalculateTabNormalHeight() override;
  TRect GetTabCorrection(Integer ATabVisibleIndex) override;
  TRect GetDrawImageOffset(Integer ATabVisibleIndex) override;
  TRect GetDrawTextHOffset(Integer ATabVisibleIndex) override;
  TgxPCWOffset GetTabContentWOffset(Integer ATabVisibleIndex) override;
  // A tab that is too narrow keeps its ordinary side offsets. The call is virtual, so overriding
  // GetTabContentWOffset changes both cases at once.
  TgxPCWOffset GetTooNarrowTabContentWOffset(Integer ATabVisibleIndex) override {
    return GetTabContentWOffset(ATabVisibleIndex);
  }
  Integer GetFrameWidth() override { return 1; }
  // A system colour constant, not an RGB value; it has to go through ColorToRGB before its
  // channels can be used in arithmetic.
  TColor GetFreeSpaceColor() override { return clBtnFace; }
  TColor GetDefaultClientColor() override;
  TColor GetTabBodyColor(Integer ATabVisibleIndex) override;
  TRect GetPageClientRectOffset() override;
  TRect InternalGetPageFrameRectOffset() override;
  TgxPCDistance GetTabsNormalDistance() override;
  TgxPCTabsPosition GetTabsPosition() override;

  // Navigator buttons.
  Integer DoGetButtonHeight() override;
  Integer DoGetButtonWidth(TgxPCNavigatorButton AButton) override;
  Integer GetButtonsDistance(TgxPCNavigatorButton AButton1, TgxPCNavigatorButton AButton2) override;
  // UltraFlat halves this to 3, and Office11 takes over that smaller value.
  Integer GetButtonsRegionHOffset() override { return 6; }
  Integer GetButtonsRegionWOffset() override;
  TRect GetCloseButtonOffset(Integer ATabVisibleIndex) override;
  void CalculateButtonContentParameters(TgxPCNavigatorButton AButton, TgxPCNavigatorButtonState AState,
                                        TgxPCNavigatorButtonContentParameters& AParameters) override;
  TColor GetButtonColor(TgxPCNavigatorButtonState AState) override;
  TColor GetButtonContentColor(TgxPCNavigatorButtonState AState) override;
  TPoint GetButtonContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                  TgxPCNavigatorButtonState AState) override;
  // The rectangle is passed by reference, so a frame painter can hand back the smaller area left
  // inside the frame for the content.
  void PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect, TgxPCNavigatorButtonState AState) override;

  // Drawing.
  void DrawFocusRect(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  bool IsPaintHeadersAreaFirst() override { return false; }
  // Answers without looking at the clip of the canvas, so the tabs area counts as visible on any
  // paint.
  bool IsTabsRectVisible(TgxCanvas*) override { return true; }
  void PaintPageClientArea(TgxCanvas* ACanvas) override;
  void DoPaintPageFrame(TgxCanvas* ACanvas) override;
  void PaintTabShape(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  void PaintTabsRegion(TgxCanvas* ACanvas) override;
  void RepaintTab(Integer ATabVisibleIndex, TgxPCTabPropertyChanged ATabPropertyChanged) override;

  // Helpers.
  TRect GetTabsRowRect(Integer ARowIndex);
  // Tells the row holding the main tab from the others; that row is the one that carries the
  // underline.
  bool IsMainTabRow(Integer ARow);
  void PaintMainTabRowUnderline(TgxCanvas* ACanvas);
  void InternalPaintFrame(TgxCanvas* ACanvas, TColor ALeftTopColor, TColor ARightBottomColor);
  void InternalPaintMainTabFrame(TgxCanvas* ACanvas, const TRect& ARect, TColor ALightColor,
                                 TColor ADarkColor);
  // The colours arrive as a bare pointer without a count, so caller and implementation must agree
  // on how many entries there are. Check this whenever GetTabsRowsDelimiterWidth changes.
  void InternalPaintTabsRowsDelimiter(TgxCanvas* ACanvas, const TRect& ARect, const TColor* AColors);

 protected:
  // The painting position of the row being drawn: its delimiter lines face the page from there.
  TgxTabPosition FRowPosition = tpTop;
  // The first laid-out tab of the row, or -1.
  Integer FirstTabOfRow(Integer ARowIndex);
};

// Keeps the tab layout of ExtraFlat and changes the navigator buttons, the focus rectangle, the
// page frame and the delimiters between rows. Office11 builds on this class, so edits here show up
// in two styles.
class TgxPCUltraFlatPainter : public TgxPCExtraFlatPainter {
  KX_CLASS(TgxPCUltraFlatPainter, TgxPCExtraFlatPainter)
 public:
  TgxPCStyleID GetStyleID() override { return 6; }
  String GetStyleName() override { return u"UltraFlat"; }
  bool HasLookAndFeel(TgxLookAndFeel* ALookAndFeel) override;

  Integer DoGetButtonHeight() override;
  Integer DoGetButtonWidth(TgxPCNavigatorButton AButton) override;
  Integer GetButtonsDistance(TgxPCNavigatorButton AButton1, TgxPCNavigatorButton AButton2) override;
  Integer GetButtonsRegionHOffset() override { return 3; }
  // Asks for button images in the middle of the button. Office11 inherits the answer.
  bool NeedButtonContentPositionCentered() override { return true; }
  void CalculateButtonContentParameters(TgxPCNavigatorButton AButton, TgxPCNavigatorButtonState AState,
                                        TgxPCNavigatorButtonContentParameters& AParameters) override;
  TColor GetButtonColor(TgxPCNavigatorButtonState AState) override;
  void PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect, TgxPCNavigatorButtonState AState) override;
  TRect GetFocusRect(Integer ATabVisibleIndex) override;
  void DoPaintPageFrame(TgxCanvas* ACanvas) override;
  void PaintMainTabFrame(TgxCanvas* ACanvas, const TRect& ARect) override;
  void PaintTabsRowsDelimiter(TgxCanvas* ACanvas, const TRect& ARowRect, Integer ARowIndex) override;
};

// Draws with look-and-feel colours and gradients. It sits at the end of the chain, so whatever it
// does not override comes from UltraFlat first and from ExtraFlat after that.
class TgxPCOffice11Painter : public TgxPCUltraFlatPainter {
  KX_CLASS(TgxPCOffice11Painter, TgxPCUltraFlatPainter)
 public:
  TgxPCStyleID GetStyleID() override { return 8; }
  String GetStyleName() override { return u"Office11"; }
  bool HasLookAndFeel(TgxLookAndFeel* ALookAndFeel) override;
  virtual TColor GetFrameColor();

  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;
  bool UseLookAndFeelTabButton() override { return true; }
  // Goes through the virtual GetFrameColor, so the free space and the frame lines stay the same
  // colour even if a derived style changes it.
  TColor GetFreeSpaceColor() override { return GetFrameColor(); }
  TColor GetDefaultClientColor() override;
  TColor GetTabBodyColor(Integer ATabVisibleIndex) override;
  bool IsTabTransparent(Integer ATabVisibleIndex) override;
  void FillPageClientRect(TgxCanvas* ACanvas) override;
  // A gradient is spread over the whole area, so a new size changes pixels that were already
  // painted. A plain fill can keep them and needs no full redraw.
  bool NeedRedrawOnResize() override { return IsGradientClientArea(); }
  void DrawTabBackground(TgxCanvas* ACanvas, const TRect& ARect, Integer ATabVisibleIndex) override;
  void DrawTabContentBackground(TgxCanvas* ACanvas, const TRect& ABounds, TColor ABackgroundColor,
                                Integer ATabVisibleIndex) override;
  // Leaves the offset untouched, so no room is taken out for the underline in this style.
  void ExcludeUnderLine(TRect&) override {}
  TRect GetPageClientRectOffset() override;
  TColor GetMainTabRowUnderlineColor() override;
  TRect GetMainTabRowUnderlineRect() override;
  // Two pixels instead of the one inherited from ExtraFlat, which moves neighbouring tabs one
  // pixel further apart.
  Integer GetTabsDelimiterWidth() override { return 2; }
  TgxPCTabsDelimiterOffsets GetTabsDelimiterOffsets() override;
  // One pixel instead of the three that ExtraFlat and UltraFlat use, so PaintTabsRowsDelimiter is
  // overridden along with it.
  Integer GetTabsRowsDelimiterWidth() override { return 1; }
  void PaintTabsDelimiter(TgxCanvas* ACanvas, const TRect& ARect) override;
  void PaintTabsRowsDelimiter(TgxCanvas* ACanvas, const TRect& ARowRect, Integer ARowIndex) override;
  bool NeedShowTabsRegionFrame() override { return NeedShowFrame(); }
  void PaintMainTabFrame(TgxCanvas* ACanvas, const TRect& ARect) override;
  void PaintPageClientArea(TgxCanvas* ACanvas) override;
  void DoPaintPageFrame(TgxCanvas* ACanvas) override;
  void PaintButtonBackground(TgxCanvas* ACanvas, const TRect& ARect,
                             TgxPCNavigatorButtonState AState) override;
  void PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect, TgxPCNavigatorButtonState AState) override;
  TColor GetButtonContentColor(TgxPCNavigatorButtonState AState) override;

  // A line in the frame colour along the page's side away from the tabs, when rows stand there too and no
  // frame is drawn.
  bool NeedShowMainTabOppositeRowLine();
  // Meant to be used together with NeedShowMainTabOppositeRowLine, which holds the condition.
  void PaintMainTabOppositeRowLine(TgxCanvas* ACanvas);
  bool IsGradientClientArea();
  // The two ends of a gradient: their middle without pcoGradient, exchanged for bottom and right tabs.
  void GetGradientColors(TColor AColor1, TColor AColor2, TgxTabPosition APosition, TColor& AStart,
                         TColor& AEnd);
  // Takes the same colour pair and tab position as GetGradientColors, so callers pass the colours
  // in their unswapped order.
  void DrawGradientBackground(TgxCanvas* ACanvas, const TRect& ARect, TColor AColor1, TColor AColor2,
                              TgxTabPosition APosition);
};
