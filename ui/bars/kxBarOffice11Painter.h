// The Office 11 paint style: the Flat style recoloured from the process-wide Office 11 colour scheme
// (kxOffice11.h), with tube-gradient toolbars on a gradient dock, rounded docked toolbars ending in a
// gradient mark, two-colour gradients for selected and pressed items and a gradient icon column in menus.
// The painter caches no colour: every call reads the scheme as it is now.
#pragma once

#include "ui/bars/kxBarStdPainters.h"

class TkxBarOffice11Painter : public TkxBarFlatPainter {
  KX_CLASS(TkxBarOffice11Painter, TkxBarFlatPainter)
 public:
  // The scheme's brushes live while some painter of this style does.
  void Create(NativeUInt AData) override;
  void Destroy() override;

  // Support: the gradient rectangle of a bar (one pixel in across it on a toolbar), the dock's two
  // colours, the mark's gradient and border colours by its state, the gradient of a selected or pressed
  // item, whether an item is filled with the menu's drop-down gradient and whether a bar has a plain mark.
  static TRect GetBarGradientRect(TCustomkxBarControl* ABarControl);
  static void GetDockColors(TkxDockControl* ADockControl, TColor& AColor1, TColor& AColor2);
  static void GetMarkColors(TkxBarControl* ABarControl, TColor& AMarkColor1, TColor& AMarkColor2,
                            TColor& AColor6, TColor& AColor9);
  static void GetSelectedColors(TkxBarItemControl* ABarItemControl, bool ADown, bool ASelected,
                                TColor& AColor1, TColor& AColor2);
  static bool IsMenuGradient(TkxBarItemControl* ABarItemControl);
  static bool IsSimpleMark(TkxBarControl* ABarControl);

  // Metrics and switches.
  bool IsFlatGlyphImage() override;
  bool IsGlyphImageHasShadow() override;
  bool IsItemTextSelectedInverted() override;
  Integer BeforeFingersSize() override;
  Integer BorderSizeX() override;
  Integer BorderSizeY() override;
  Integer EmptyFingersSize() override;
  bool IsNativeBackground() override;
  Integer ComboBoxArrowWidth(TCustomkxBarControl* ABarControl, Integer cX) override;
  void BarBorderPaintSizes(TCustomkxBarControl* ABarControl, TRect& R) override;
  void BarBorderSizes(TkxBar* ABar, TkxBarDockingStyle AStyle, TRect& R) override;
  bool BarHasShadow(TCustomkxBarControl* ABarControl) override;
  TRect BarMarkRect(TkxBarControl* ABarControl) override;
  void BarMarkRectInvalidate(TkxBarControl* ABarControl) override;
  bool SubMenuControlHasBand() override;
  void SubMenuControlOffsetDetachCaptionRect(TkxBarSubMenuControl* ABarSubMenuControl, TRect& R) override;
  void SubMenuControlCalcDrawingConsts(TgxCanvas* ACanvas, Integer ATextSize, Integer& AMenuArrowWidth,
                                       Integer& AMarkSize) override;
  Integer SubMenuControlDetachCaptionAreaSize(TkxBarSubMenuControl* ABarSubMenuControl) override;
  TRect EditControlBorderOffsets(TkxBarPaintType APaintType) override;
  bool EditControlCaptionBackgroundIsOpaque(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  bool EditControlCaptionRightIndentIsOpaque(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  bool EditControlShowIconDefault(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  // In a menu the caption starts at the items' text column.
  Integer EditControlCaptionSimpleIndent(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  bool GetFaded(TCustomkxBarControl* ABarControl) override;
  bool IgnoreNonRecentColor() override;
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;

  // Colours and brushes.
  HBRUSH BarToolbarBrush(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarToolbarBrushEx(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarToolbarBrushEx2(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarToolbarSelBrush(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarToolbarDownedBrush(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarToolbarDownedSelBrush(TCustomkxBarControl* ABarControl) override;
  HBRUSH BarControlOwnerBrush(TkxBarManager* ABarManager) override;
  HBRUSH GetToolbarBrush(TkxBarItemControl* ABarItemControl) override;
  HBRUSH StaticBorderBrush(TkxBarItemControl* ABarItemControl, TkxBarStaticBorderStyle ABorderStyle) override;
  TColor SubMenuControlGetSeparatorColor() override;
  HBRUSH SubMenuControlToolbarItemsBrush(TkxBarSubMenuControl* ABarSubMenuControl) override;
  TColor BarCaptionBkColor(TkxBarControl* ABarControl, bool AMainFormActive) override;
  TColor BarCaptionColor(TkxBarControl* ABarControl) override;
  TColor BarMarkArrowColor(TkxBarControl* ABarControl, TkxBarMarkState AState) override;
  HBRUSH ButtonControlArrowBrush(TkxBarItemControlDrawParams* ADrawParams) override;
  HBRUSH ComboControlButtonBrush(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  TColor ComboControlArrowColor(TkxBarEditLikeControlDrawParams* ADrawParams) override;
  TColor GetDefaultEnabledTextColor(TkxBarItemControl* ABarItemControl, bool ASelected, bool AFlat) override;
  void GetDisabledTextColors(TkxBarItemControl* ABarItemControl, bool ASelected, bool AFlat, TColor& AColor1,
                             TColor& AColor2) override;
  TColor EditGetDisabledBkColor(TkxBarItemControl* ABarItemControl) override;
  TColor EditGetDisabledTextColor() override;
  TColor DateNavigatorHeaderColor() override;
  HBRUSH InPlaceSubItemControlBrush() override;

  // Drawing.
  void FrameFlatSelRect(HDC DC, const TRect& R) override;
  void FrameAndFillRect(TkxBarItemControl* ABarItemControl, HDC DC, TRect& R, bool Enabled, bool Selected,
                        bool Pressed) override;
  void DrawFrameRect(TkxBarItemControl* ABarItemControl, HDC ADC, const TRect& ARect, HBRUSH ABrush,
                     TkxBarPaintType APaintType, bool ASelected, bool ADowned) override;
  // An unselected item lies on the menu's own background (its gradient icon column too); a selected one
  // is framed and filled with the selection brush.
  void DrawItemBackgroundInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams, const TRect& R) override;
  // A separator's caption lies on a band of the icon column's darker colour.
  void DrawSeparatorGlyphAndCaption(TkxBarStaticLikeControlDrawParams* ADrawParams,
                                    const TRect& ARect) override;
  void DrawGlyphBorder(TkxBarItemControl* ABarItemControl, HDC DC, HBRUSH ABrush, bool NeedBorder, TRect R,
                       TkxBarPaintType PaintType, bool IsGlyphEmpty, bool Selected, bool Down,
                       bool DrawDowned, bool ADroppedDown, bool IsSplit) override;
  void DrawItemArrow(HDC DC, const TRect& R, TgxArrowDirection ArrowType, bool Enabled, bool Selected,
                     bool Flat, TColor AColor) override;
  void DrawLargeItemArrow(HDC DC, const TRect& R, TgxArrowDirection ArrowType, Integer Size, bool Selected,
                          bool Enabled, bool Flat, TColor AColor) override;
  void EditControlDrawBorder(TkxBarEditLikeControlDrawParams* ADrawParams, TRect& ARect) override;
  void EditButtonDrawBackground(TkxBarItemControlDrawParams* ADrawParams, TgxButtonState AState,
                                const TRect& R) override;
  void ComboControlDrawSimpleButton(TkxBarEditLikeControlDrawParams* ADrawParams, TRect& ARect,
                                    HBRUSH ABrush) override;
  void SubMenuControlDrawMarkContent(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC, const TRect& R,
                                     bool ASelected) override;
  void DropDownListBoxDrawBorder(HDC DC, TColor AColor, const TRect& ARect) override;
  void DrawQuickCustItemFrameSelected(TkxBarItemControl* ABarItemControl, HDC DC, const TRect& WholeR,
                                      const TRect& R, bool Selected) override;
  void BarDrawBarControlOwnerFrame(TCustomkxBarControl* ACustomBarControl, HDC DC, const TRect& R) override;
  void BarDrawBarControlOwnerLink(TCustomkxBarControl* ACustomBarControl, HDC DC, const TRect& R,
                                  const TRect& ALinkR, TkxBarItemControl* ABarItemControl) override;
  void BarDrawOwnerLink(TCustomkxBarControl* ABarControl, HDC DC) override;
  void BarDrawBeginGroup(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ABeginGroupRect,
                         HBRUSH AToolbarBrush, bool AHorz) override;
  void BarDrawCaptionElement(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                             TkxBarMarkState AState) override;
  void BarDrawDockedBackground(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ADestR,
                               const TRect& ASourceR, HBRUSH ABrush, TColor AColor) override;
  void BarDrawFloatingBackground(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ADestR,
                                 const TRect& ASourceR, HBRUSH ABrush, TColor AColor) override;
  void DockControlFillBackground(TkxDockControl* ADockControl, HDC DC, const TRect& ADestR,
                                 const TRect& ASourceR, const TRect& AWholeR, HBRUSH ABrush,
                                 TColor AColor) override;
  void BarDrawDockedBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                              HBRUSH AToolbarBrush) override;
  void BarDrawFloatingBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R, const TRect& CR,
                                HBRUSH AToolbarBrush) override;
  void BarDrawFloatingBarCaption(TkxBarControl* ABarControl, HDC DC, const TRect& R, const TRect& CR,
                                 HBRUSH AToolbarBrush) override;
  void BarDrawMarkBackground(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                             HBRUSH AToolbarBrush) override;
  void BarDrawMarkElements(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect) override;
  void SubMenuControlDrawBackground(TkxBarSubMenuControl* ABarSubMenuControl, TgxCanvas* ACanvas,
                                    const TRect& ARect, HBRUSH ABrush, TColor AColor) override;
  void SubMenuControlDrawBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC, const TRect& R) override;
  void SubMenuControlDrawClientBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC, const TRect& R,
                                      HBRUSH ABrush) override;
  void SubMenuControlDrawDetachCaption(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                       const TRect& R) override;

  // The operations this style adds: the grip dots and the band before them.
  virtual void BarDrawFingerElements(TkxBarControl* ABarControl, HDC DC, const TRect& ARect,
                                     bool AHorizontal);
  virtual Integer BarBeforeFingersIndent();
  // The room kept at the mark's edge of a sub-menu's expand mark, and the square its arrow is drawn in.
  Integer SubMenuControlMarkBorderSize();
  TRect SubMenuControlMarkContentRect(const TRect& ADrawRect);
};

// Enters the Office 11 painter for its paint style.
void kxBarRegisterOffice11Painter();
