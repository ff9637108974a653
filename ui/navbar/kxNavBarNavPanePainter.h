// The painters of the navigation pane (view 13, "Office11NavigationPaneView"): the header with its sign,
// the collapsed strip, the overflow panel, the splitter and the pane's border over the Office 3 drawing.
#pragma once

#include "ui/navbar/kxNavBarNavPane.h"

class TkxNavBarPopupControlViewInfo;

// How a part of the pane is drawn: at rest, under the pointer, held down, checked (the active group's
// icon), checked under the pointer, or with its menu or popup open.
enum TkxNavPanePartState { oisNormal, oisHot, oisPressed, oisChecked, oisHotCheck, oisDroppedDown };

// The custom fill, then a one-pixel frame on all four sides in the border colour.
class TkxNavBarNavigationPaneButtonPainter : public TkxNavBarCustomButtonPainter {
 public:
  static const TkxNavBarNavigationPaneButtonPainter& Instance();

 protected:
  void InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2,
                          Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                          TColor ABorderColor, const TkxNavBarObjectStates& AState) const override;
};

// A reflection's or the overflow panel's button: the fill below the top row, the top row a border line.
class TkxNavBarOffice11NavPaneGroupButtonPainter : public TkxNavBarCustomButtonPainter {
 public:
  static const TkxNavBarOffice11NavPaneGroupButtonPainter& Instance();

 protected:
  void InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2,
                          Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                          TColor ABorderColor, const TkxNavBarObjectStates& AState) const override;
};

class TkxNavBarNavigationPanePainter : public TkxNavBarOffice3Painter {
  KX_CLASS(TkxNavBarNavigationPanePainter, TkxNavBarOffice3Painter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarNavigationPaneViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override { return TkxNavBarNavigationPaneGroupViewInfo::StaticClass(); }
  TClass GetControllerClass() override;
  const TkxNavBarCustomButtonPainter& ButtonPainterClass() override;
  // The pane's layout, or nil when the view info is another view's.
  TkxNavBarNavigationPaneViewInfo* PaneViewInfo();

  void DrawNavBarControl() override;
  void DrawGroupCaption(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupCaptionButton(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawItemsRect(TkxNavBarGroupViewInfo* AInfo) override;
  // While a part of the pane is hot, its hint (DrawOverflowPanelHintWindow); else the nav bar's.
  void DrawHintWindow(TCanvas* ACanvas, const TRect& ARect) override;
  // The nav bar's handler first (with the hot icon's group, else nil), then the view's hint.
  virtual void DrawOverflowPanelHintWindow(TCanvas* ACanvas, const TRect& ARect);

  // The state a part is drawn in (the item's index as minor index): the controller's; at rest, pressed
  // while a key holds it down, and the chevron, an icon or the header sign hot while the keyboard focus
  // is on it.
  virtual TkxNavPanePartState GetNavPanePartState(TkxNavBarNavPanePart APart, Integer AMinor);
  virtual void DoDrawHeader();
  virtual void DoDrawOverflowPanel();
  virtual void DoDrawSizeGrip(TCanvas* ACanvas, const TRect& R);
  virtual void DoDrawSplitter();
  virtual void DrawSizeGrip(TCanvas* ACanvas, const TRect& R);
  virtual void DrawItemPanel();
  virtual void DrawCollapseBar(TkxNavBarItemPanelViewInfo* AInfo);
  virtual void DrawCollapseElementBackground(const TRect& R, TkxNavPanePartState AState);
  virtual void DrawCollapseItem(const TkxNavBarItemPanelViewInfoItem& AItem, TkxNavPanePartState AState);
  virtual void DrawBorder();
  virtual void DrawHeader();
  virtual void DrawHeaderBackground();
  virtual void DrawHeaderSign();
  virtual void DrawHeaderText();
  virtual void DrawOverflowPanel();
  virtual void DrawOverflowPanelBackground();
  virtual void DrawOverflowPanelSign();
  virtual void DrawOverflowPanelItems();
  // An icon's group image from the overflow images, else the default group image, at its place.
  void DrawOverflowPanelItemImage(const TkxNavBarOverflowPanelViewInfoItem& AItem);
  virtual void DrawSplitter();
  virtual void DrawSplitterSign();
  // The popup of the collapsed pane: its geometry for this pane, and its frame (a line in the border
  // colour, the band inside it filled up to the inner nav bar).
  virtual TClass GetPopupControlViewInfoClass();
  TkxNavBarPopupControlViewInfo* CreatePopupControlViewInfo();
  virtual void DrawPopupControl(TCanvas* ACanvas, TkxNavBarPopupControlViewInfo* AViewInfo);
  // The focus frame just inside a part of the strip while the keyboard focus is on it.
  void DrawPartFocusRect(TkxNavBarNavPanePart APart, Integer AMinor, const TRect& R);
  // An entry of the chevron's menu in R: the menu colour, the image column in the captions' gradient, a
  // selected entry as a hot button, a checked one with its image column pressed; the image from AImages
  // (none when AImageIndex is out of it), the caption beside it. A "-" caption is a separator line.
  virtual void DrawPopupMenuItem(TCanvas* ACanvas, const TRect& R, const TkxNavBarObjectStates& AState,
                                 const String& ACaption, Integer AImageIndex, TCustomImageList* AImages);
  // The background of a part in a state other than at rest: a vertical gradient of the state's colours.
  void DrawOverflowPanelItemBackground(TCanvas* ACanvas, TkxNavPanePartState AState, const TRect& R);
  // One line of text turned a quarter clockwise (read from the top down), centred in R.
  static void DrawVerticalText(TCanvas* ACanvas, const String& AText, const TRect& R, TFont* AFont,
                               TColor AColor);
};

class TkxNavBarOffice11NavPanePainter : public TkxNavBarNavigationPanePainter {
  KX_CLASS(TkxNavBarOffice11NavPanePainter, TkxNavBarNavigationPanePainter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarOffice11NavPaneViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override { return TkxNavBarOffice11NavPaneGroupViewInfo::StaticClass(); }
  TClass GetLinkViewInfoClass() override { return TkxNavBarOffice11NavPaneLinkViewInfo::StaticClass(); }
};
