// The Office 2003 explorer bars: view 12, "Office11TaskPaneView", the task pane in the Office 2003 colours
// (a vertical gradient behind the groups, gradient captions, caption signs recoloured for each draw from
// the caption's colours), and view 16, "Office11ExplorerBarView", the explorer bar in the navigation
// pane's colours (flat groups close together, captions in the pane's gradient, a grip on the hosted
// controls' splitters). The unit also registers view 13, the navigation pane.
#pragma once

#include "ui/navbar/kxNavBarExplorerBarView.h"

inline constexpr Integer kxNavBarOffice11TaskPaneViewID = 12;
inline constexpr Integer kxNavBarOffice11ExplorerBarViewID = 16;

// ---------------------------------------------------------------------------------------------------
// View 12

class TkxNavBarOffice11ViewInfo : public TkxNavBarExplorerBarViewInfo {
  KX_CLASS(TkxNavBarOffice11ViewInfo, TkxNavBarExplorerBarViewInfo)
 public:
  // The nav bar's Office 2003 colour set, held while the view info lives.
  void CreateColors() override;
  void RefreshColors() override;
  void ReleaseColors() override;
  TPoint GetGroupEdges() override;
  Integer GetGroupSeparatorWidth() override;
  TRect GetLinksImageEdges() override { return TRect(4, 4, 4, 4); }

  // Without both background colours the Office 2003 vertical gradient.
  bool IsDefaultBgColor();
  TColor BgBackColor() override;
  TColor BgBackColor2() override;
  Byte BgAlphaBlend() override;
  Byte BgAlphaBlend2() override;
  TkxBarStyleGradientMode BgGradientMode() override;

  void AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderActiveStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) override;
};

class TkxNavBarOffice11GroupViewInfo : public TkxNavBarExplorerBarGroupViewInfo {
  KX_CLASS(TkxNavBarOffice11GroupViewInfo, TkxNavBarExplorerBarGroupViewInfo)
 public:
  // The styles leave a colour of the group's background, or of its caption, unset.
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
  TColor BorderColor() override;
  TColor CaptionFontColor() override;
};

class TkxNavBarOffice11LinkViewInfo : public TkxNavBarExplorerBarLinkViewInfo {
  KX_CLASS(TkxNavBarOffice11LinkViewInfo, TkxNavBarExplorerBarLinkViewInfo)
};

// The Office 2003 collapse or expand sign, its first pixel the transparent key: pure black stays, every
// other shade is graded between the two background colours by its red, the lightest taking the first,
// the darkest the second (a sign in one shade takes the first).
class TkxNavBarOffice11SignPainter : public TkxNavBarExplorerBarSignPainter {
 public:
  static const TkxNavBarOffice11SignPainter& Instance();
  // A new bitmap recoloured from ASource, transparent in its key; the caller frees it.
  static TBitmap* PrepareBitmap(TBitmap* ASource, TColor ABackColor1, TColor ABackColor2);

 protected:
  void InternalDrawSign(TCanvas* ACanvas, TRect R, TColor AForeColor, TColor ABackColor1, TColor ABackColor2,
                        const TkxNavBarObjectStates& AState) const override;
};

class TkxNavBarOffice11Painter : public TkxNavBarExplorerBarPainter {
  KX_CLASS(TkxNavBarOffice11Painter, TkxNavBarExplorerBarPainter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarOffice11ViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override { return TkxNavBarOffice11GroupViewInfo::StaticClass(); }
  TClass GetLinkViewInfoClass() override { return TkxNavBarOffice11LinkViewInfo::StaticClass(); }
  const TkxNavBarCustomButtonPainter& ButtonPainterClass() override;
  const TkxNavBarCustomSignPainter& SignPainterClass() override;
};

// ---------------------------------------------------------------------------------------------------
// View 16

class TkxNavBarOffice11ExplorerBarViewInfo : public TkxNavBarExplorerBarViewInfo {
  KX_CLASS(TkxNavBarOffice11ExplorerBarViewInfo, TkxNavBarExplorerBarViewInfo)
 public:
  // The navigation pane's pictures, held while the view info lives.
  void CreateColors() override;
  void RefreshColors() override;
  void ReleaseColors() override;
  bool CanSelectLinkByRect() override { return true; }
  TRect GetGroupBorderOffsets() override { return TRect(); }
  Integer GetGroupCaptionHeightAddon() override;
  Integer GetGroupCaptionImageIndent() override;
  TPoint GetGroupEdges() override { return TPoint{0, 0}; }
  Integer GetGroupSeparatorWidth() override { return 0; }

  void AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultButtonStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultNavigationPaneHeaderStyle(TkxNavBarBaseStyle* AStyle) override;
};

class TkxNavBarOffice11ExplorerBarGroupViewInfo : public TkxNavBarExplorerBarGroupViewInfo {
  KX_CLASS(TkxNavBarOffice11ExplorerBarGroupViewInfo, TkxNavBarExplorerBarGroupViewInfo)
 public:
  bool IsDefaultCaptionColor();
  TColor CaptionBorderColor() override;
  TColor CaptionBackColor() override;
  TColor CaptionBackColor2() override;
  Byte CaptionAlphaBlend() override;
  Byte CaptionAlphaBlend2() override;
  TkxBarStyleGradientMode CaptionGradientMode() override;
};

// The explorer bar's chevrons without the raised edge while hot.
class TkxNavBarOffice11ExplorerBarSignPainter : public TkxNavBarExplorerBarSignPainter {
 public:
  static const TkxNavBarOffice11ExplorerBarSignPainter& Instance();

 protected:
  void DrawSelection(TCanvas*, const TRect&, const TkxNavBarObjectStates&) const override {}
};

class TkxNavBarPopupControl;

// A nav bar of this view placed in a group's hosted control that the collapsed navigation pane's popup
// shows: the popup it sits on, else nil; and the popup's size grip in the nav bar's client coordinates.
TkxNavBarPopupControl* kxNavBarHostingPopup(TkxCustomNavBar* ANavBar);
TRect kxNavBarHostingPopupSizeGripRect(TkxCustomNavBar* ANavBar);

enum TkxNavBarOffice11ExplorerBarControllerState { ecsOverSizeGrip };
using TkxNavBarOffice11ExplorerBarControllerStates = TSet<TkxNavBarOffice11ExplorerBarControllerState>;

// On a popup, the popup's size grip under the nav bar takes the mouse: the sizing cursor, and a press
// starts the popup's resize; elsewhere the explorer bar's handling.
class TkxNavBarOffice11ExplorerBarController : public TkxNavBarExplorerBarController {
  KX_CLASS(TkxNavBarOffice11ExplorerBarController, TkxNavBarExplorerBarController)
 public:
  TCursor GetCursor() override;
  void DoMouseDown(TMouseButton AButton, TShiftState AShift, const TPoint& P) override;
  void DoMouseMove(TShiftState AShift, const TPoint& P) override;
  bool MouseOverSizeGrip() const { return FInternalState.Contains(ecsOverSizeGrip); }
  void SetMouseOverSizeGrip(bool Value);

 private:
  TkxNavBarOffice11ExplorerBarControllerStates FInternalState;
};

class TkxNavBarOffice11ExplorerBarPainter : public TkxNavBarExplorerBarPainter {
  KX_CLASS(TkxNavBarOffice11ExplorerBarPainter, TkxNavBarExplorerBarPainter)
 public:
  TClass GetControllerClass() override { return TkxNavBarOffice11ExplorerBarController::StaticClass(); }
  // On a popup, the popup's size grip drawn over the nav bar as the pane draws it.
  void DrawNavBarControl() override;
  TClass GetViewInfoClass() override { return TkxNavBarOffice11ExplorerBarViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override { return TkxNavBarOffice11ExplorerBarGroupViewInfo::StaticClass(); }
  const TkxNavBarCustomSignPainter& SignPainterClass() override;
  // The splitter as a caption button in the group's caption colours, the pane's splitter grip centred
  // on it when it fits.
  void DrawGroupControlSplitter(TkxNavBarExplorerBarGroupViewInfo* AInfo) override;
};

// Registers views 12, 16 and 13, in that order; the shut-down unregisters them.
void kxNavBarOffice11ViewsInitialize();
void kxNavBarOffice11ViewsFinalize();
