// View 19, "VistaExplorerBarView": the skin-based explorer bar drawn from the program's own skin "Vista".
// The skin's background, group caption and link elements are used only while visual styles are active;
// without them the view draws in system colours: window-coloured captions that turn to the active
// caption colour when hot and to the hot-light colour when pressed, flat link selections in the active
// caption colour, and highlight-coloured text on both.
#pragma once

#include "ui/navbar/kxNavBarSkinBasedPainters.h"

inline constexpr Integer kxNavBarVistaExplorerBarViewID = 19;

// Whether the visual styles are active (false where the library could not be bound).
bool kxNavBarVistaThemeActive();

// Hands out the background, group caption and link elements only while visual styles are active, and
// never a drop mark or a separator element (the explorer bar draws those itself).
class TkxNavBarVistaPainterHelper : public TkxNavBarSkinBasedPainterHelper {
  KX_CLASS(TkxNavBarVistaPainterHelper, TkxNavBarSkinBasedPainterHelper)
 public:
  TkxSkinElement* NavBarBackground() override;
  TkxSkinElement* NavBarDragDropItemTarget() override { return nullptr; }
  TkxSkinElement* NavBarGroupButtonCaption() override;
  TkxSkinElement* NavBarItem() override;
  TkxSkinElement* NavBarSeparator() override { return nullptr; }
};

// A caption button as a flat fill in its first colour.
class TkxNavBarVistaExplorerBarButtonPainter : public TkxNavBarCustomButtonPainter {
 public:
  static const TkxNavBarVistaExplorerBarButtonPainter& Instance();

 protected:
  void InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2,
                          Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                          TColor ABorderColor, const TkxNavBarObjectStates& AState) const override;
};

// A hot, pressed or selected link filled with the active caption colour, without frames.
class TkxNavBarVistaExplorerBarSelectionPainter : public TkxNavBarCustomSelectionPainter {
 public:
  static const TkxNavBarVistaExplorerBarSelectionPainter& Instance();
  TkxNavBarSelectionColors GetColors(const TkxNavBarObjectStates& AState, TColor ABackColor) const override;
};

class TkxNavBarVistaExplorerBarViewInfo : public TkxNavBarExplorerBarViewInfo {
  KX_CLASS(TkxNavBarVistaExplorerBarViewInfo, TkxNavBarExplorerBarViewInfo)
 public:
  TkxNavBarSkinBasedPainterHelper* GetSkinHelper() { return kxNavBarSkinHelper(Painter()); }

  bool CanSelectLinkByRect() override { return true; }
  TRect GetAbsoluteLinksImageEdges() override { return TRect(7, 4, 9, 4); }
  TRect GetGroupBorderOffsets() override { return TRect(); }
  Integer GetGroupCaptionImageIndent() override;
  Integer GetGroupCaptionHeightAddon() override;
  // One pixel (scaled) around the groups with visual styles, none without.
  TPoint GetGroupEdges() override;
  Integer GetGroupSeparatorWidth() override { return 0; }

  // Links in "Segoe UI", in the skin's link text colour with visual styles; without them hot and pressed
  // links in the highlight text colour. Hot and pressed links are never underlined.
  void AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle) override;
};

class TkxNavBarVistaExplorerBarGroupViewInfo : public TkxNavBarExplorerBarGroupViewInfo {
  KX_CLASS(TkxNavBarVistaExplorerBarGroupViewInfo, TkxNavBarExplorerBarGroupViewInfo)
 public:
  // The window colour at rest, the active caption colour when hot or selected, the hot-light colour when
  // pressed; one colour for the whole caption.
  TColor CaptionBackColor() override;
  TColor CaptionBackColor2() override { return CaptionBackColor(); }
  // The header's font, not bold, in "Segoe UI".
  TFont* CaptionFont() override;
  // With visual styles the skin's caption text colour; without them the window text colour at rest and
  // the highlight text colour when hot, pressed or selected.
  TColor CaptionFontColor() override;
  Integer GetSplitterSize() override;
};

class TkxNavBarVistaExplorerBarLinkViewInfo : public TkxNavBarSkinBasedExplorerBarLinkViewInfo {
  KX_CLASS(TkxNavBarVistaExplorerBarLinkViewInfo, TkxNavBarSkinBasedExplorerBarLinkViewInfo)
};

class TkxNavBarVistaExplorerBarPainter : public TkxNavBarSkinBasedExplorerBarPainter {
  KX_CLASS(TkxNavBarVistaExplorerBarPainter, TkxNavBarSkinBasedExplorerBarPainter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarVistaExplorerBarViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override { return TkxNavBarVistaExplorerBarGroupViewInfo::StaticClass(); }
  TClass GetLinkViewInfoClass() override { return TkxNavBarVistaExplorerBarLinkViewInfo::StaticClass(); }
  TClass GetChildGroupViewInfoClass() override { return TkxNavBarOffice3ChildGroupViewInfo::StaticClass(); }
  TClass GetSkinPainterHelperClass() override { return TkxNavBarVistaPainterHelper::StaticClass(); }
  String GetDefaultColorSchemeName() override { return u"Vista"; }
  const TkxNavBarCustomButtonPainter& ButtonPainterClass() override;
  const TkxNavBarCustomSelectionPainter& SelectionPainterClass() override;

  // The explorer bar's background, then the skin's background element over the client area.
  void DrawBackground() override;
  // The link or child group drawn with the skin's link element in its state, else as the explorer bar.
  void DrawItemSelection(TkxNavBarLinkViewInfo* AInfo) override;
  void DrawChildGroupSelection(TkxNavBarChildGroupViewInfo* AInfo) override;
  // A light row, two rows of button face and a light row from the splitter's top.
  void DrawGroupControlSplitter(TkxNavBarExplorerBarGroupViewInfo* AInfo) override;
};

// Registers view 19; the shut-down unregisters it.
void RegisterVistaViews();
void UnRegisterVistaViews();
