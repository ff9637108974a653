// The skin views: 14, "SkinExplorerBarView", and 15, "SkinNavigationPaneView", the skin-based explorer bar
// and navigation pane drawn with the skin of a look-and-feel of their own instead of a nav bar skin. The
// user picks the skin by name among the skins registered with the look-and-feel painters manager; until a
// name is set, the look-and-feel takes its skin, if any, from the root look-and-feel. The general skins have
// no drop mark or separator elements, and their borders and metrics are fitted here. Without a skin (no
// name, a name no skin painter bears, or skins not in use) view 15 draws as view 13 and view 14 as view 16.
#pragma once

#include "ui/navbar/kxNavBarSkinBasedPainters.h"
#include "ui/skins/gxLookAndFeels.h"

inline constexpr Integer kxNavBarSkinExplorerBarViewID = 14;
inline constexpr Integer kxNavBarSkinNavigationPaneViewID = 15;

// Draws the element into R (image 0, normal state), clipped to AClipRect: laid over a rectangle that
// reaches beyond the clip, only one edge of the element shows. Nothing without an element.
void DrawElementPart(TkxSkinElement* AElement, TCanvas* ACanvas, const TRect& R, const TRect& AClipRect);

// The helper that takes the skin of its own look-and-feel (made without owner, not in the native style);
// every change of that look-and-feel is told as a change of the scheme.
class TkxNavBarSkinPainterHelper : public TkxNavBarSkinBasedPainterHelper {
  KX_CLASS(TkxNavBarSkinPainterHelper, TkxNavBarSkinBasedPainterHelper)
 public:
  void Create(const String& ASkinName) override;
  void Destroy() override;

  // The look-and-feel's skin name; setting it assigns the name on the look-and-feel.
  String GetSkinName() override;
  void SetSkinName(const String& AValue) override;
  // The skin info of the look-and-feel's skin painter, while it has one with a skin.
  bool GetSkinPainterData(TkxSkinInfo*& ASkinInfo) override;
  TClass GetSkinInfoClass() override { return TkxSkinInfo::StaticClass(); }
  // The names of the registered skin painters, in the painters manager's order.
  void PopulateSkinNames(TStrings* AList) override;

  TkxSkinElement* NavBarDragDropItemTarget() override { return nullptr; }
  TkxSkinElement* NavBarSeparator() override { return nullptr; }
  // The skin's flag when it has one, else true.
  bool NavPaneDoesGroupCaptionButtonRequireOffset() override;
  // The skin's popup form border.
  TkxSkinElement* NavPanePopupControl() override;

  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }

 protected:
  virtual void LookAndFeelChanged();

 private:
  TgxLookAndFeel* FLookAndFeel = nullptr; // owned
};

// The helper's look-and-feel of a skin view's painter, nil for another painter.
TgxLookAndFeel* kxNavBarSkinViewLookAndFeel(TkxNavBarPainter* APainter);

// ---------------------------------------------------------------------------------------------------
// View 15: the navigation pane

class TkxNavBarSkinNavPaneViewInfo : public TkxNavBarSkinBasedNavPaneViewInfo {
  KX_CLASS(TkxNavBarSkinNavPaneViewInfo, TkxNavBarSkinBasedNavPaneViewInfo)
 public:
  TColor BorderColor() override;
  Integer BorderWidth() override;
  TRect GetGroupBorderOffsets() override;
  Integer GetGroupCaptionHeightAddon() override;
  TRect GetGroupCaptionImageOffsets() override;
  TSize GetGroupCaptionSignSize() override;
  Integer GetGroupHeaderTextIndent() override;
  TRect GetHeaderClientOffset() override;
  Integer GetHeaderHeightAddon() override;
  TRect GetHeaderSignIndents() override;
  TRect GetLinksImageEdges() override;
  TClass GetOverflowPanelViewInfoClass() override;
};

class TkxNavBarSkinNavPaneGroupViewInfo : public TkxNavBarSkinBasedNavPaneGroupViewInfo {
  KX_CLASS(TkxNavBarSkinNavPaneGroupViewInfo, TkxNavBarSkinBasedNavPaneGroupViewInfo)
};

// With a skin the links keep clear of the group client's borders, except in a popup's inner nav bar.
class TkxNavBarSkinNavPaneLinkViewInfo : public TkxNavBarSkinBasedNavPaneLinkViewInfo {
  KX_CLASS(TkxNavBarSkinNavPaneLinkViewInfo, TkxNavBarSkinBasedNavPaneLinkViewInfo)
 public:
  TRect SelectionRect() override;
  TRect SeparatorRect() override;
};

class TkxNavBarSkinOverflowPanelViewInfo : public TkxNavBarSkinBasedOverflowPanelViewInfo {
  KX_CLASS(TkxNavBarSkinOverflowPanelViewInfo, TkxNavBarSkinBasedOverflowPanelViewInfo)
 public:
  // With a skin at least as high as GetMinHeight.
  Integer GetHeight() override;
  // The client offsets, the image and the item element's top and bottom content offsets.
  Integer GetMinHeight();
  Integer GetImageWidthAddon() override;
  // With a skin as wide as an item.
  Integer GetSignWidth() override;
};

class TkxNavBarSkinPopupControlViewInfo : public TkxNavBarSkinBasedPopupControlViewInfo {
  KX_CLASS(TkxNavBarSkinPopupControlViewInfo, TkxNavBarSkinBasedPopupControlViewInfo)
 public:
  // The form border's widths when it has no image, else its image's margins.
  TRect GetBorderOffsets() override;
};

class TkxNavBarSkinNavPanePainter : public TkxNavBarSkinBasedNavPanePainter {
  KX_CLASS(TkxNavBarSkinNavPanePainter, TkxNavBarSkinBasedNavPanePainter)
  KX_PUBLISHED(TkxNavBarSkinNavPanePainter)
 public:
  // From another painter of this class its look-and-feel; else the inherited assignment.
  void Assign(TPersistent* Source) override;

  TClass GetViewInfoClass() override { return TkxNavBarSkinNavPaneViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override { return TkxNavBarSkinNavPaneGroupViewInfo::StaticClass(); }
  TClass GetLinkViewInfoClass() override { return TkxNavBarSkinNavPaneLinkViewInfo::StaticClass(); }
  TClass GetPopupControlViewInfoClass() override { return TkxNavBarSkinPopupControlViewInfo::StaticClass(); }
  TClass GetSkinPainterHelperClass() override { return TkxNavBarSkinPainterHelper::StaticClass(); }
  TgxLookAndFeel* GetMasterLookAndFeel() override { return LookAndFeel(); }
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;
  // The scroll bars follow the painter's look-and-feel.
  void UpdateScrollBarLookAndFeel(TgxLookAndFeel* ALookAndFeel) override;

  void DrawBackground() override;
  void DrawBorder() override;
  void DrawGroupBackground(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupControl(TCanvas* ACanvas, const TRect& R, TkxNavBarGroupViewInfo* AInfo) override;
  void DrawSeparator(TkxNavBarLinkViewInfo* AInfo) override;
  void DoDrawSizeGrip(TCanvas* ACanvas, const TRect& R) override;
  // The splitter's first image, collapsed or not.
  Integer GetSplitterType() override { return 0; }

  TgxLookAndFeel* LookAndFeel() { return kxNavBarSkinViewLookAndFeel(this); }
  String SkinName() { return GetColorSchemeName(); }
  void SetSkinName(const String& AValue) { SetColorSchemeName(AValue); }
  bool SkinNameAssigned();
  void SetSkinNameAssigned(bool AValue);
};

// ---------------------------------------------------------------------------------------------------
// View 14: the explorer bar

class TkxNavBarSkinExplorerBarViewInfo : public TkxNavBarSkinBasedExplorerBarViewInfo {
  KX_CLASS(TkxNavBarSkinExplorerBarViewInfo, TkxNavBarSkinBasedExplorerBarViewInfo)
 public:
  TRect GetGroupBorderOffsets() override;
  Integer GetGroupCaptionHeightAddon() override;
  TSize GetGroupCaptionSignSize() override;
  TPoint GetGroupEdges() override;

 private:
  bool IsEmbedded();
};

class TkxNavBarSkinExplorerBarPainter : public TkxNavBarSkinBasedExplorerBarPainter {
  KX_CLASS(TkxNavBarSkinExplorerBarPainter, TkxNavBarSkinBasedExplorerBarPainter)
  KX_PUBLISHED(TkxNavBarSkinExplorerBarPainter)
 public:
  void Assign(TPersistent* Source) override;

  TClass GetViewInfoClass() override { return TkxNavBarSkinExplorerBarViewInfo::StaticClass(); }
  TClass GetSkinPainterHelperClass() override { return TkxNavBarSkinPainterHelper::StaticClass(); }
  TgxLookAndFeel* GetMasterLookAndFeel() override { return LookAndFeel(); }
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;
  void UpdateScrollBarLookAndFeel(TgxLookAndFeel* ALookAndFeel) override;

  void DrawBackground() override;
  void DrawGroupBackground(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupBorder(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupControl(TCanvas* ACanvas, const TRect& R, TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupControlSplitter(TkxNavBarExplorerBarGroupViewInfo* AInfo) override;
  void DrawSeparator(TkxNavBarLinkViewInfo* AInfo) override;

  TgxLookAndFeel* LookAndFeel() { return kxNavBarSkinViewLookAndFeel(this); }
  String SkinName() { return GetColorSchemeName(); }
  void SetSkinName(const String& AValue) { SetColorSchemeName(AValue); }
  bool SkinNameAssigned();
  void SetSkinNameAssigned(bool AValue);
  // For a nav bar embedded in another control: no group border offsets, group edges of 1 pixel.
  bool Embedded() const { return FEmbedded; }
  void SetEmbedded(bool AValue) { FEmbedded = AValue; }

 protected:
  // A group without a visible caption closed at the top by the last row of the caption element.
  virtual void DrawGroupTopBorder(TkxNavBarGroupViewInfo* AInfo);

 private:
  bool FEmbedded = false;
};

// Registers views 14 and 15; the shut-down unregisters them.
void kxNavBarSkinViewsInitialize();
void kxNavBarSkinViewsFinalize();
