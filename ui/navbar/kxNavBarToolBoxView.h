// View 5, "VSToolBoxView": a flat side bar of low captions whose open group scrolls by two small buttons
// beside the captions (when there are no child groups), with links selected over their whole rectangle and
// a cut link caption shown whole in a hint laid exactly over the link.
#pragma once

#include "ui/navbar/kxNavBarBaseViews.h"

inline constexpr Integer kxNavBarVSToolBoxViewID = 5;

class TkxNavBarVSToolBoxViewInfo : public TkxNavBarBaseViewInfo {
  KX_CLASS(TkxNavBarVSToolBoxViewInfo, TkxNavBarBaseViewInfo)
 public:
  Integer GetGroupCaptionHeightAddon() override;
  Integer GetGroupSeparatorWidth() override;
  Integer GetGroupCaptionSeparatorWidth() override;
  bool CanHasScrollButtonInGroupCaption() override;
  bool CanLinksUseLargeImages() override { return false; }
  bool CanSelectLinkByRect() override { return true; }
  void AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) override;

 protected:
  // Squares as high as a caption, right of the open group's caption (up) and of the next one (down; past
  // the open group's links when it is the last).
  TRect GetTopScrollButtonRect() override;
  TRect GetBottomScrollButtonRect() override;
};

class TkxNavBarVSToolBoxLinkViewInfo : public TkxNavBarLinkViewInfo {
  KX_CLASS(TkxNavBarVSToolBoxLinkViewInfo, TkxNavBarLinkViewInfo)
 public:
  TRect SelectionRect() override { return gxRectInflate(Rect(), -1, -1); }
};

class TkxNavBarVSToolBoxChildGroupViewInfo : public TkxNavBarChildGroupViewInfo {
  KX_CLASS(TkxNavBarVSToolBoxChildGroupViewInfo, TkxNavBarChildGroupViewInfo)
 public:
  TRect SelectionRect() override { return gxRectInflate(CaptionRect(), -1, -1); }
};

class TkxNavBarVSToolBoxController : public TkxNavBarNavigationBarController {
  KX_CLASS(TkxNavBarVSToolBoxController, TkxNavBarNavigationBarController)
 public:
  // The hint lies on the link: its selection rectangle, widened to the whole caption when that is cut.
  TRect GetLinkHintRect(TkxNavBarItemLink* ALink) override;
  // A link without a hint of its own shows its caption.
  String GetLinkHintText(TkxNavBarItemLink* ALink) override;
  void DoShowLinkHint(THintInfo& AHintInfo, TkxNavBarLinkViewInfo* ALinkInfo) override;
};

class TkxNavBarVSToolBoxButtonPainter : public TkxNavBarCustomButtonPainter {
 public:
  static const TkxNavBarVSToolBoxButtonPainter& Instance();

 protected:
  void InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2,
                          Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                          TColor ABorderColor, const TkxNavBarObjectStates& AState) const override;
};

class TkxNavBarVSToolBoxSelectionPainter : public TkxNavBarBaseSelectionPainter {
 public:
  static const TkxNavBarVSToolBoxSelectionPainter& Instance();
  TkxNavBarSelectionColors GetColors(const TkxNavBarObjectStates& AState, TColor ABackColor) const override;
};

class TkxNavBarVSToolBoxPainter : public TkxNavBarFlatPainter {
  KX_CLASS(TkxNavBarVSToolBoxPainter, TkxNavBarFlatPainter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarVSToolBoxViewInfo::StaticClass(); }
  TClass GetLinkViewInfoClass() override { return TkxNavBarVSToolBoxLinkViewInfo::StaticClass(); }
  TClass GetChildGroupViewInfoClass() override { return TkxNavBarVSToolBoxChildGroupViewInfo::StaticClass(); }
  TClass GetControllerClass() override { return TkxNavBarVSToolBoxController::StaticClass(); }
  const TkxNavBarCustomButtonPainter& ButtonPainterClass() override;
  const TkxNavBarCustomSelectionPainter& SelectionPainterClass() override;
  // The hot link drawn again on the hint window, as it is in the bar but as wide as the hint.
  void DrawLinkHintWindow(TCanvas* ACanvas, const TRect& ARect) override;
};

// Registers view 5; the shut-down unregisters it.
void kxNavBarVSToolBoxViewInitialize();
void kxNavBarVSToolBoxViewFinalize();
