// The views in the desktop's visual style: 6 "XP1View" (a side bar with shaded caption buttons over an
// app-workspace background), 7 "XP2View" (the office side bar drawn with the theme's tab body, push
// buttons, tool-bar buttons and scroll-bar arrows) and 11 "XPExplorerBarView" (the explorer bar in the
// theme's explorer-bar colours, with larger signs). Every themed drawing falls back to the view's parent
// when no theme opens, and every themed colour to the parent's when the theme does not answer it.
#pragma once

#include "ui/foundation/kxThemeManager.h"
#include "ui/navbar/kxNavBarExplorerBarView.h"
#include "ui/navbar/kxNavBarOfficeViews.h"

inline constexpr Integer kxNavBarXP1ViewID = 6;
inline constexpr Integer kxNavBarXP2ViewID = 7;
inline constexpr Integer kxNavBarXPExplorerBarViewID = 11;

// Draws a part of a themed object over R; false (nothing drawn) when no theme opens for it.
class TkxNavBarXPPainter {
 public:
  static bool DrawObject(TCanvas* ACanvas, const TRect& R, Integer AStateId, Integer APartId,
                         TkxThemedObjectType AThemedObject);
};

// ---------------------------------------------------------------------------------------------------
// View 6

class TkxNavBarXP1ViewInfo : public TkxNavBarBaseViewInfo {
  KX_CLASS(TkxNavBarXP1ViewInfo, TkxNavBarBaseViewInfo)
 public:
  void AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) override;
};

// Without colours of its own a group's background runs from a light shade of the inactive caption to
// the inactive caption, and its caption is the active caption, darker unless the mouse is over it.
class TkxNavBarXP1GroupViewInfo : public TkxNavBarExplorerBarGroupViewInfo {
  KX_CLASS(TkxNavBarXP1GroupViewInfo, TkxNavBarExplorerBarGroupViewInfo)
 public:
  bool IsDefaultBgColor();
  bool IsDefaultCaptionColor();
  TColor BgBackColor() override;
  TColor BgBackColor2() override;
  Byte BgAlphaBlend() override;
  Byte BgAlphaBlend2() override;
  TkxBarStyleGradientMode BgGradientMode() override;
  TColor CaptionBackColor() override;
  TColor CaptionBackColor2() override;
  Byte CaptionAlphaBlend() override;
  Byte CaptionAlphaBlend2() override;
  TkxBarStyleGradientMode CaptionGradientMode() override;

  bool IsHotTracked();
};

// A tool-bar button: pressed while pressed or selected, hot under the mouse.
class TkxNavBarXPSelectionPainter : public TkxNavBarBaseSelectionPainter {
 public:
  static const TkxNavBarXPSelectionPainter& Instance();

 protected:
  void InternalDrawSelection(TCanvas* ACanvas, TRect R, TColor ABackColor,
                             const TkxNavBarObjectStates& AState) const override;
};

// Scroll-bar arrows up and down.
class TkxNavBarXPScrollButtonsPainter : public TkxNavBarBaseScrollButtonsPainter {
 public:
  static const TkxNavBarXPScrollButtonsPainter& Instance();

 protected:
  void InternalDrawBottomButton(TCanvas* ACanvas, TRect R, const TkxNavBarCustomButtonPainter& AButtonPainter,
                                TColor AColor1, TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                                TkxBarStyleGradientMode AGradientMode, TColor ABorderColor,
                                const TkxNavBarObjectStates& AState) const override;
  void InternalDrawTopButton(TCanvas* ACanvas, TRect R, const TkxNavBarCustomButtonPainter& AButtonPainter,
                             TColor AColor1, TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                             TkxBarStyleGradientMode AGradientMode, TColor ABorderColor,
                             const TkxNavBarObjectStates& AState) const override;
};

class TkxNavBarXP1Painter : public TkxNavBarFlatPainter {
  KX_CLASS(TkxNavBarXP1Painter, TkxNavBarFlatPainter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarXP1ViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override { return TkxNavBarXP1GroupViewInfo::StaticClass(); }
  const TkxNavBarCustomScrollButtonsPainter& ScrollButtonsPainterClass() override;
  const TkxNavBarCustomSelectionPainter& SelectionPainterClass() override;
  // The caption shaded from a light shade of its colour to the colour (lighter under the mouse).
  void DrawGroupCaptionButton(TkxNavBarGroupViewInfo* AInfo) override;
};

// ---------------------------------------------------------------------------------------------------
// View 7

// The tab body over the whole rectangle.
class TkxNavBarXPBackgroundPainter : public TkxNavBarCustomBackgroundPainter {
 public:
  static const TkxNavBarXPBackgroundPainter& Instance();

 protected:
  void InternalDrawBackground(TCanvas* ACanvas, TRect R, TPicture* APicture, bool AEraseBackground,
                              TColor ABackgroundColor, TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                              Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode) const override;
};

// A group's background drawn as the view's background, without erasing first.
class TkxNavBarXPGroupBackgroundPainter : public TkxNavBarCustomGroupBackgroundPainter {
 public:
  static const TkxNavBarXPGroupBackgroundPainter& Instance();

 protected:
  void InternalDrawBackground(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2,
                              Byte AAlphaBlend1, Byte AAlphaBlend2,
                              TkxBarStyleGradientMode AGradientMode) const override;
};

// A push button: pressed, hot, defaulted for the active group's caption, else normal.
class TkxNavBarXPButtonPainter : public TkxNavBarOfficeButtonPainter {
 public:
  static const TkxNavBarXPButtonPainter& Instance();

 protected:
  void InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2,
                          Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                          TColor ABorderColor, const TkxNavBarObjectStates& AState) const override;
};

class TkxNavBarXP2Painter : public TkxNavBarOffice1Painter {
  KX_CLASS(TkxNavBarXP2Painter, TkxNavBarOffice1Painter)
 public:
  const TkxNavBarCustomBackgroundPainter& BackgroundPainterClass() override;
  const TkxNavBarCustomButtonPainter& ButtonPainterClass() override;
  const TkxNavBarCustomGroupBackgroundPainter& GroupBackgroundPainterClass() override;
  const TkxNavBarCustomScrollButtonsPainter& ScrollButtonsPainterClass() override;
  const TkxNavBarCustomSelectionPainter& SelectionPainterClass() override;
};

// ---------------------------------------------------------------------------------------------------
// View 11

// The explorer-bar theme's colour of a part in a state; false when no theme opens or it has no such
// colour.
bool kxNavBarGetXPExplorerBarColor(Integer APartId, Integer AStateId, Integer APropId, TColor& AColor);
// The explorer-bar theme is open.
bool kxNavBarIsXPExplorerBarThemed();

class TkxNavBarXPExplorerBarViewInfo : public TkxNavBarExplorerBarViewInfo {
  KX_CLASS(TkxNavBarXPExplorerBarViewInfo, TkxNavBarExplorerBarViewInfo)
 public:
  // The shared fonts, bitmaps and border colour, held while the view info lives.
  void CreateColors() override;
  void RefreshColors() override;
  void ReleaseColors() override;
  // 22 x 22 (dpi) with the theme.
  TSize GetGroupCaptionSignSize() override;
  // With the theme: the header background's gradient, top to bottom.
  TColor BgBackColor() override;
  TColor BgBackColor2() override;
  Byte BgAlphaBlend() override;
  Byte BgAlphaBlend2() override;
  TkxBarStyleGradientMode BgGradientMode() override;
};

// With the theme: the normal group background's colours for the items area and border, the normal or
// special group head's for the caption; with the shell's style sheet too, its fonts.
class TkxNavBarXPExplorerBarGroupViewInfo : public TkxNavBarExplorerBarGroupViewInfo {
  KX_CLASS(TkxNavBarXPExplorerBarGroupViewInfo, TkxNavBarExplorerBarGroupViewInfo)
 public:
  TColor BorderColor() override;
  TColor BgBackColor() override;
  TColor BgBackColor2() override;
  Byte BgAlphaBlend() override;
  Byte BgAlphaBlend2() override;
  TkxBarStyleGradientMode BgGradientMode() override;
  TColor CaptionBackColor() override;
  TColor CaptionBackColor2() override;
  Byte CaptionAlphaBlend() override;
  Byte CaptionAlphaBlend2() override;
  TkxBarStyleGradientMode CaptionGradientMode() override;
  TFont* CaptionFont() override;
  TColor CaptionFontColor() override;

 private:
  bool IsSpecial() { return GetState().Contains(sSpecial); }
  // The head's fill, else the given gradient colour, else the inherited caption colour.
  TColor CaptionColor(Integer AGradientProp, TColor AInherited);
};

// With the theme and the shell's style sheet: the sheet's link font, lighter when disabled.
class TkxNavBarXPExplorerBarLinkViewInfo : public TkxNavBarExplorerBarLinkViewInfo {
  KX_CLASS(TkxNavBarXPExplorerBarLinkViewInfo, TkxNavBarExplorerBarLinkViewInfo)
 public:
  TFont* Font() override;
  TColor FontColor() override;
};

// The shell's background bitmap stretched over the rectangle, when themed and present.
class TkxNavBarXPExplorerBarBackgroundPainter : public TkxNavBarCustomBackgroundPainter {
 public:
  static const TkxNavBarXPExplorerBarBackgroundPainter& Instance();

 protected:
  void InternalDrawBackground(TCanvas* ACanvas, TRect R, TPicture* APicture, bool AEraseBackground,
                              TColor ABackgroundColor, TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                              Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode) const override;
};

// The shell's special or normal group header bitmap stretched over the caption, when themed and present.
class TkxNavBarXPExplorerBarButtonPainter : public TkxNavBarCustomButtonPainter {
 public:
  static const TkxNavBarXPExplorerBarButtonPainter& Instance();

 protected:
  void InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2,
                          Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                          TColor ABorderColor, const TkxNavBarObjectStates& AState) const override;
};

// The shell's sign bitmap of the state, blended by its alpha over a header bitmap, else stretched; the
// explorer bar's chevrons when themed bitmaps are missing.
class TkxNavBarXPExplorerBarSignPainter : public TkxNavBarExplorerBarSignPainter {
 public:
  static const TkxNavBarXPExplorerBarSignPainter& Instance();
  // Each pixel of the 32-bit bitmap laid over DC's pixels at (X, Y) by its own alpha.
  static void DrawMaskBitmap(Integer X, Integer Y, TBitmap* ABitmap, HDC DC);

 protected:
  void InternalDrawSign(TCanvas* ACanvas, TRect R, TColor AForeColor, TColor ABackColor1, TColor ABackColor2,
                        const TkxNavBarObjectStates& AState) const override;
};

class TkxNavBarXPExplorerBarPainter : public TkxNavBarExplorerBarPainter {
  KX_CLASS(TkxNavBarXPExplorerBarPainter, TkxNavBarExplorerBarPainter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarXPExplorerBarViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override { return TkxNavBarXPExplorerBarGroupViewInfo::StaticClass(); }
  TClass GetLinkViewInfoClass() override { return TkxNavBarXPExplorerBarLinkViewInfo::StaticClass(); }
  const TkxNavBarCustomBackgroundPainter& BackgroundPainterClass() override;
  const TkxNavBarCustomButtonPainter& ButtonPainterClass() override;
  const TkxNavBarCustomSignPainter& SignPainterClass() override;
};

// Registers views 6, 7 and 11 in that order; the shut-down unregisters them.
void kxNavBarXPViewsInitialize();
void kxNavBarXPViewsFinalize();
