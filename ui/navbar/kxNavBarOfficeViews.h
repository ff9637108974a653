// Three side-bar views drawn like office tool panes: 2 "Office1View", 3 "Office2View" (an ultra-flat link
// selection) and 4 "Office3View" (links selected over their whole rectangle, with more room between large
// images). They keep the base view's layout: stacked captions, one open group.
#pragma once

#include "ui/navbar/kxNavBarBaseViews.h"

inline constexpr Integer kxNavBarOffice1ViewID = 2;
inline constexpr Integer kxNavBarOffice2ViewID = 3;
inline constexpr Integer kxNavBarOffice3ViewID = 4;

// The defaults the office and tool-box side bars share: a button-face background, links in button text.
void kxNavBarAssignButtonFaceStyle(TkxNavBarBaseStyle* AStyle);
void kxNavBarAssignButtonTextItemStyle(TkxNavBarBaseStyle* AStyle);

class TkxNavBarOffice1ViewInfo : public TkxNavBarBaseViewInfo {
  KX_CLASS(TkxNavBarOffice1ViewInfo, TkxNavBarBaseViewInfo)
 public:
  Integer GetGroupCaptionHeightAddon() override;
  Integer GetGroupSeparatorWidth() override;
  void AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) override;
};

class TkxNavBarOffice3ViewInfo : public TkxNavBarOffice1ViewInfo {
  KX_CLASS(TkxNavBarOffice3ViewInfo, TkxNavBarOffice1ViewInfo)
 public:
  Integer GetLinksLargeSeparatorWidth() override;
  bool CanSelectLinkByRect() override { return true; }
  // On a high-contrast white scheme a hot or pressed link is written in the highlight text colour.
  void AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle) override;
};

// A link selected over its whole rectangle, one pixel in.
class TkxNavBarOffice3LinkViewInfo : public TkxNavBarLinkViewInfo {
  KX_CLASS(TkxNavBarOffice3LinkViewInfo, TkxNavBarLinkViewInfo)
 public:
  TRect SelectionRect() override { return gxRectInflate(Rect(), -1, -1); }
};

class TkxNavBarOffice3ChildGroupViewInfo : public TkxNavBarChildGroupViewInfo {
  KX_CLASS(TkxNavBarOffice3ChildGroupViewInfo, TkxNavBarChildGroupViewInfo)
 public:
  TRect SelectionRect() override { return gxRectInflate(CaptionRect(), -1, -1); }
};

// A raised frame at rest, a deeper one when hot, sunken when pressed; the active caption's bottom row black.
class TkxNavBarOfficeButtonPainter : public TkxNavBarCustomButtonPainter {
 public:
  static const TkxNavBarOfficeButtonPainter& Instance();

 protected:
  void InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2,
                          Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                          TColor ABorderColor, const TkxNavBarObjectStates& AState) const override;
};

class TkxNavBarOffice1Painter : public TkxNavBarBasePainter {
  KX_CLASS(TkxNavBarOffice1Painter, TkxNavBarBasePainter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarOffice1ViewInfo::StaticClass(); }
  const TkxNavBarCustomButtonPainter& ButtonPainterClass() override;
};

class TkxNavBarOffice2Painter : public TkxNavBarOffice1Painter {
  KX_CLASS(TkxNavBarOffice2Painter, TkxNavBarOffice1Painter)
 public:
  const TkxNavBarCustomSelectionPainter& SelectionPainterClass() override;
};

class TkxNavBarOffice3Painter : public TkxNavBarOffice2Painter {
  KX_CLASS(TkxNavBarOffice3Painter, TkxNavBarOffice2Painter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarOffice3ViewInfo::StaticClass(); }
  TClass GetLinkViewInfoClass() override { return TkxNavBarOffice3LinkViewInfo::StaticClass(); }
  TClass GetChildGroupViewInfoClass() override { return TkxNavBarOffice3ChildGroupViewInfo::StaticClass(); }
};

// Registers views 2, 3 and 4; the shut-down unregisters them.
void kxNavBarOfficeViewsInitialize();
void kxNavBarOfficeViewsFinalize();
