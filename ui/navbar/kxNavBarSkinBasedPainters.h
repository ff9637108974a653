// The skin-based layer under the navigation pane and the explorer bar: a painter helper that owns a skin
// of the program's "KXNAVBARSKINS" resources (loaded on first need) and hands out the element of each
// part, and painters that draw a part with its element when there is one and otherwise as their parent
// view draws it. A missing skin, a missing or blank element, or a system without the 2-D graphics
// library therefore still gives a complete picture in the parent's look.
#pragma once

#include "platform/runtime/Strings.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/navbar/kxNavBarNavPanePainter.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/skins/kxSkinInfo.h"
#include "ui/skins/kxSkinsCore.h"

class TgxCustomLookAndFeelPainter;

// ---------------------------------------------------------------------------------------------------
// Skins

// A skin read from the program's "KXNAVBARSKINS" resource of its name.
class TkxNavBarSkin : public TkxSkin {
  KX_CLASS(TkxNavBarSkin, TkxSkin)
 public:
  void LoadFromResource(Pointer AModule) override;
};

// The skin info with the nav bar group's drop mark and separator bound as well.
class TkxNavBarSkinInfo : public TkxSkinInfo {
  KX_CLASS(TkxNavBarSkinInfo, TkxSkinInfo)
 public:
  TkxSkinElement* NavBarDragDropItemTarget = nullptr;
  TkxSkinElement* NavBarSeparator = nullptr;

 protected:
  void InitializeSkinInfo() override;
  virtual void InitializeAdditionalNavBarElements();
};

// The colour scheme of a painter: its name, to read and to set, and the names it offers.
class IkxNavBarColorSchemes {
 public:
  virtual ~IkxNavBarColorSchemes() = default;
  virtual String GetSkinName() = 0;
  virtual void SetSkinName(const String& AValue) = 0;
  virtual void PopulateSkinNames(TStrings* AList) = 0;
};

// ---------------------------------------------------------------------------------------------------
// The painter helper

// Owns the skin info of the skin named by the helper (made on first need, only while the 2-D graphics
// library is there, and kept until the name changes). Every accessor answers nil without a skin and for
// a part the skin lacks (the skin info's blank element), so that the painter draws that part itself.
// A skin that cannot be loaded (no resource of that name, a damaged stream) counts as no skin and is not
// tried again until the name changes.
class TkxNavBarSkinBasedPainterHelper : public TgxIUnknownObject, public IkxNavBarColorSchemes {
  KX_CLASS(TkxNavBarSkinBasedPainterHelper, TgxIUnknownObject)
 public:
  void Destroy() override;

  // OnChanged with the helper as sender.
  virtual void DoChanged();
  // The resource the skin is read from.
  virtual String GetFullSkinName() { return GetSkinName(); }
  virtual TClass GetSkinInfoClass() { return TkxNavBarSkinInfo::StaticClass(); }
  String GetSkinName() override { return FSkinName; }
  virtual bool GetSkinPainterData(TkxSkinInfo*& ASkinInfo);
  virtual bool IsSkinAvailable();
  void PopulateSkinNames(TStrings*) override {}
  // Another name (compared with case) frees the skin and tells OnChanged; the same name does nothing.
  void SetSkinName(const String& AValue) override;
  virtual void Create(const String& ASkinName);

  // The elements of the parts
  virtual TkxSkinElement* NavBarBackground();
  virtual TkxSkinElement* NavBarDragDropItemTarget();
  virtual TkxSkinElement* NavBarChildGroupExpandButton() { return nullptr; }
  virtual TkxSkinElement* NavBarGroupButtonCaption();
  virtual TkxSkinElement* NavBarGroupClient();
  virtual TkxSkinElement* NavBarGroupSigns(bool AExpanded);
  virtual TkxSkinElement* NavBarItem();
  virtual TkxSkinScrollInfo* NavBarScrollBarElements(bool AHorizontal, TgxScrollBarPart APart);
  virtual TkxSkinElement* NavBarSeparator();
  virtual TkxSkinIntegerProperty* NavPaneCaptionFontSize();
  virtual TkxSkinIntegerProperty* NavPaneCaptionHeight();
  virtual bool NavPaneDoesGroupCaptionButtonRequireOffset() { return true; }
  virtual TkxSkinElement* NavPaneGroupButtonCaption(bool AActive);
  virtual TkxSkinElement* NavPaneGroupClient();
  virtual TkxSkinElement* NavPaneHeader();
  virtual TkxSkinElement* NavePaneHeaderSign(bool ACollapse);
  virtual TkxSkinElement* NavPaneItem(bool ASelected);
  virtual TkxSkinElement* NavPaneItemPanel();
  virtual TkxSkinElement* NavPaneOverflowPanel();
  virtual TkxSkinElement* NavPaneOverflowPanelSign();
  virtual TkxSkinElement* NavPaneOverflowPanelItem();
  virtual TkxSkinElement* NavPanePopupControl();
  virtual TkxSkinElement* NavPanePopupMenu();
  virtual TkxSkinElement* NavPanePopupMenuSelection();
  virtual TkxSkinElement* NavPanePopupMenuSeparator();
  virtual TkxSkinElement* NavPanePopupMenuSideStrip();
  virtual TkxSkinElement* NavPaneScrollButtons(Integer AIndex);
  virtual TkxSkinElement* NavPaneSplitter();
  virtual TkxSkinElement* NavPaneSizeGrip();

  const TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(TNotifyEvent AValue) { FOnChanged = std::move(AValue); }
  // The bound skin info, without loading it.
  TkxSkinInfo* CachedPainterData() const { return FCachedPainterData; }

 protected:
  // The element of the skin info's field, nil without a skin or for a blank element.
  TkxSkinElement* Element(TkxSkinElement* TkxSkinInfo::*AField);
  static TkxSkinElement* Checked(TkxSkinElement* AElement);

 private:
  void LoadSkin();
  void FreeSkin();

  TkxSkinInfo* FCachedPainterData = nullptr; // owned, with its skin
  String FSkinName;
  bool FSkinLoadFailed = false;
  TNotifyEvent FOnChanged;
};

// ---------------------------------------------------------------------------------------------------
// Routines of the layer

// The skin state of a nav bar object: pressed (also for selected), else hot, else disabled, else normal.
TkxSkinElementState NavBarObjectStateToSkinState(const TkxNavBarObjectStates& AState);
// The element's content offsets, else the widths of its four borders; a null rectangle without one.
void GetSkinElementOffsets(TkxSkinElement* AElement, TRect& AOffsets);
// Draws the element into R (grown outward by its offsets when asked), clipped to R, the canvas's clip
// restored afterwards; false without an element.
bool DrawSkinElement(TkxSkinElement* AElement, TCanvas* ACanvas, const TRect& R, Integer AImageIndex = 0,
                     TkxSkinElementState AState = esNormal, bool AExpandByContentOffsets = false);
// The skin state of each state of a part of the navigation pane.
extern const TkxSkinElementState AElementMap[oisDroppedDown + 1];

// ---------------------------------------------------------------------------------------------------
// The skin-based navigation pane

class TkxNavBarSkinBasedNavPanePainter;
class TkxNavBarSkinBasedExplorerBarPainter;

// The helper of the skin-based painter of a nav bar, else nil.
TkxNavBarSkinBasedPainterHelper* kxNavBarSkinHelper(TkxNavBarPainter* APainter);

class TkxNavBarSkinBasedNavPaneViewInfo : public TkxNavBarNavigationPaneViewInfo {
  KX_CLASS(TkxNavBarSkinBasedNavPaneViewInfo, TkxNavBarNavigationPaneViewInfo)
 public:
  virtual TkxNavBarSkinBasedPainterHelper* GetSkinHelper() { return kxNavBarSkinHelper(Painter()); }
  // The height of the drop mark's element, 0 without it.
  Integer GetDragDropItemTargetHeight();
  // The pixel by which a group's caption button overlaps the part above it.
  virtual Integer GetGroupOverlapValue() { return 1; }

  TClass GetOverflowPanelViewInfoClass() override;
  void AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultNavigationPaneHeaderStyle(TkxNavBarBaseStyle* AStyle) override;
  TColor BorderColor() override;
  TColor CollapseBarFontColor() override;
  TColor HeaderFontColor() override;
  Integer GetHeaderHeight() override;
  Integer GetSplitterHeight() override;
  TPoint GetGroupEdges() override;
  Integer GetGroupHeaderTextIndent() override;
  TRect GetGroupBorderOffsets() override;

 protected:
  bool IsSkinAvailable();
};

class TkxNavBarSkinBasedNavPaneGroupViewInfo : public TkxNavBarNavigationPaneGroupViewInfo {
  KX_CLASS(TkxNavBarSkinBasedNavPaneGroupViewInfo, TkxNavBarNavigationPaneGroupViewInfo)
 public:
  TColor CaptionFontColor() override;
};

// Without a skin the pane's own link and child group (so the parent look is kept to the pixel).
class TkxNavBarSkinBasedNavPaneLinkViewInfo : public TkxNavBarOffice11NavPaneLinkViewInfo {
  KX_CLASS(TkxNavBarSkinBasedNavPaneLinkViewInfo, TkxNavBarOffice11NavPaneLinkViewInfo)
 public:
  // With a skin the link shrunk by 2 pixels at the left and right.
  TRect SelectionRect() override;
};

class TkxNavBarSkinBasedNavPaneChildGroupViewInfo : public TkxNavBarOffice3ChildGroupViewInfo {
  KX_CLASS(TkxNavBarSkinBasedNavPaneChildGroupViewInfo, TkxNavBarOffice3ChildGroupViewInfo)
 public:
  // With a skin the caption shrunk by 2 pixels at the left and right.
  TRect SelectionRect() override;
};

class TkxNavBarSkinBasedOverflowPanelViewInfo : public TkxNavBarOverflowPanelViewInfo {
  KX_CLASS(TkxNavBarSkinBasedOverflowPanelViewInfo, TkxNavBarOverflowPanelViewInfo)
 public:
  TRect GetClientOffset() override;
  Integer GetSignWidth() override;
};

class TkxNavBarSkinBasedPopupControlViewInfo : public TkxNavBarPopupControlViewInfo {
  KX_CLASS(TkxNavBarSkinBasedPopupControlViewInfo, TkxNavBarPopupControlViewInfo)
 public:
  TRect GetBorderOffsets() override;
};

class TkxNavBarSkinBasedNavPanePainter : public TkxNavBarNavigationPanePainter {
  KX_CLASS(TkxNavBarSkinBasedNavPanePainter, TkxNavBarNavigationPanePainter)
 public:
  // The helper is made before the layout, which already asks it.
  void Create(TkxCustomNavBar* ANavBar) override;
  void Destroy() override;

  TClass GetViewInfoClass() override { return TkxNavBarSkinBasedNavPaneViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override { return TkxNavBarSkinBasedNavPaneGroupViewInfo::StaticClass(); }
  TClass GetLinkViewInfoClass() override { return TkxNavBarSkinBasedNavPaneLinkViewInfo::StaticClass(); }
  TClass GetChildGroupViewInfoClass() override {
    return TkxNavBarSkinBasedNavPaneChildGroupViewInfo::StaticClass();
  }
  TClass GetPopupControlViewInfoClass() override {
    return TkxNavBarSkinBasedPopupControlViewInfo::StaticClass();
  }

  virtual TkxNavBarSkinBasedPainterHelper* CreateSkinHelper();
  virtual TClass GetSkinPainterHelperClass() { return TkxNavBarSkinBasedPainterHelper::StaticClass(); }
  // A new scheme: the nav bar's default styles filled again and its layout made again.
  virtual void ColorSchemeChanged(TObject* Sender);
  virtual bool GetColorSchemeHelper(IkxNavBarColorSchemes*& AHelper);
  virtual String GetDefaultColorSchemeName() { return String(); }
  virtual String GetColorSchemeName();
  virtual bool IsSkinAvailable();
  virtual void SetColorSchemeName(const String& AValue);
  // The splitter element's image: 1 while the pane is expanded, 0 collapsed.
  virtual Integer GetSplitterType();
  virtual TgxCustomLookAndFeelPainter* GetLookAndFeelPainter();
  TkxNavBarSkinBasedPainterHelper* SkinHelper() const { return FSkinBasedPainterHelper; }

  // Each part drawn with its element, else as the pane draws it.
  void DrawHeaderBackground() override;
  void DrawHeaderSign() override;
  void DrawGroupCaptionButton(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawItemSelection(TkxNavBarLinkViewInfo* AInfo) override;
  void DrawChildGroupSelection(TkxNavBarChildGroupViewInfo* AInfo) override;
  void DrawCollapseElementBackground(const TRect& R, TkxNavPanePartState AState) override;
  void DrawOverflowPanelBackground() override;
  void DrawOverflowPanelSign() override;
  void DrawOverflowPanelItems() override;
  void DrawPopupControl(TCanvas* ACanvas, TkxNavBarPopupControlViewInfo* AViewInfo) override;
  void DoDrawSplitter() override;
  void DrawTopScrollButton() override;
  void DrawBottomScrollButton() override;
  void DrawSeparator(TkxNavBarLinkViewInfo* AInfo) override;
  void DoDrawDropTargetLinkSelection(TkxNavBarGroupViewInfo* AGroupInfo,
                                     TkxNavBarCustomItemViewInfo* AItemAbove,
                                     TkxNavBarCustomItemViewInfo* AItemBelow) override;
  void DrawPopupMenuItem(TCanvas* ACanvas, const TRect& R, const TkxNavBarObjectStates& AState,
                         const String& ACaption, Integer AImageIndex, TCustomImageList* AImages) override;

  TkxSkinElementState GetNavPaneElementState(TkxNavBarNavPanePart APart, Integer AMinor);
  // Null with the top set to the overlap when the caption buttons overlap the part above them.
  virtual TRect GetGroupCaptionButtonDrawOffsets();

 private:
  TkxNavBarSkinBasedPainterHelper* FSkinBasedPainterHelper = nullptr; // owned
};

// ---------------------------------------------------------------------------------------------------
// The skin-based explorer bar

class TkxNavBarSkinBasedExplorerBarViewInfo : public TkxNavBarOffice11ExplorerBarViewInfo {
  KX_CLASS(TkxNavBarSkinBasedExplorerBarViewInfo, TkxNavBarOffice11ExplorerBarViewInfo)
 public:
  TkxNavBarSkinBasedPainterHelper* GetSkinHelper() { return kxNavBarSkinHelper(Painter()); }
  Integer GetDragDropItemTargetHeight();
  void AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) override;
  TRect GetGroupBorderOffsets() override;
  TSize GetGroupCaptionSignSize() override;
};

// On the explorer bar's own group (its caption colours are the parent look without a skin).
class TkxNavBarSkinBasedExplorerBarGroupViewInfo : public TkxNavBarOffice11ExplorerBarGroupViewInfo {
  KX_CLASS(TkxNavBarSkinBasedExplorerBarGroupViewInfo, TkxNavBarOffice11ExplorerBarGroupViewInfo)
 public:
  TColor CaptionFontColor() override;
  // The caption's image and text moved right by the caption element's left content offset.
  void CalculateBounds(Integer& X, Integer& Y) override;
};

// With a skin selected over the whole link; without one selected and separated as the explorer bar's
// own links are (so the parent look is kept to the pixel).
class TkxNavBarSkinBasedExplorerBarLinkViewInfo : public TkxNavBarOffice3LinkViewInfo {
  KX_CLASS(TkxNavBarSkinBasedExplorerBarLinkViewInfo, TkxNavBarOffice3LinkViewInfo)
 public:
  TRect SelectionRect() override;
  TColor SeparatorColor() override;
};

class TkxNavBarSkinBasedExplorerBarPainter : public TkxNavBarOffice11ExplorerBarPainter {
  KX_CLASS(TkxNavBarSkinBasedExplorerBarPainter, TkxNavBarOffice11ExplorerBarPainter)
 public:
  void Create(TkxCustomNavBar* ANavBar) override;
  void Destroy() override;

  TClass GetViewInfoClass() override { return TkxNavBarSkinBasedExplorerBarViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override {
    return TkxNavBarSkinBasedExplorerBarGroupViewInfo::StaticClass();
  }
  TClass GetLinkViewInfoClass() override { return TkxNavBarSkinBasedExplorerBarLinkViewInfo::StaticClass(); }

  virtual TkxNavBarSkinBasedPainterHelper* CreateSkinHelper();
  virtual TClass GetSkinPainterHelperClass() { return TkxNavBarSkinBasedPainterHelper::StaticClass(); }
  virtual void ColorSchemeChanged(TObject* Sender);
  virtual String GetColorSchemeName();
  virtual bool GetColorSchemeHelper(IkxNavBarColorSchemes*& AHelper);
  virtual String GetDefaultColorSchemeName() { return String(); }
  virtual bool IsSkinAvailable();
  virtual void SetColorSchemeName(const String& AValue);
  // Whether the group's caption button is drawn grown by its element's content offsets.
  virtual bool IsGroupCaptionButtonCompositeDraw(TkxNavBarGroupViewInfo*) { return false; }
  virtual TgxCustomLookAndFeelPainter* GetLookAndFeelPainter();
  TkxNavBarSkinBasedPainterHelper* SkinHelper() const { return FSkinBasedPainterHelper; }

  void DrawGroupBorder(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupCaptionButton(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupCaptionSign(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupControlSplitter(TkxNavBarExplorerBarGroupViewInfo* AInfo) override;
  void DrawSeparator(TkxNavBarLinkViewInfo* AInfo) override;
  void DoDrawDropTargetLinkSelection(TkxNavBarGroupViewInfo* AGroupInfo,
                                     TkxNavBarCustomItemViewInfo* AItemAbove,
                                     TkxNavBarCustomItemViewInfo* AItemBelow) override;

 private:
  TkxNavBarSkinBasedPainterHelper* FSkinBasedPainterHelper = nullptr; // owned
};
