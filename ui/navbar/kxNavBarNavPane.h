// View 13, the navigation pane: a header with the active group's caption and a collapse sign, the active
// group's links in one large panel, a splitter, one large caption button per group (its reflection) and
// an overflow panel of small group icons with a chevron. Collapsed, the pane is a narrow strip: a vertical
// bar with the active group's caption and the group's links as vertical buttons. This unit holds the view
// infos and the whole layout; kxNavBarNavPanePainter draws it.
#pragma once

#include <vector>

#include "platform/forms/Menus.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/navbar/kxNavBarOfficeViews.h"
#include "ui/skins/gxLookAndFeelPainters.h"

inline constexpr Integer kxNavBarOffice11NavigationPaneViewID = 13;

class TkxNavBarCustomAccessibilityHelper;
class TkxNavBarNavigationPaneViewInfo;

// The pane's parts (the major index of a hit part); the minor index is the item's where one is named.
enum TkxNavBarNavPanePart {
  nppOverflowPanelSign,
  nppOverflowPanelItem,
  nppHeaderSign,
  nppSplitter,
  nppItemPanelItem,
  nppCollapseBar,
  nppNone = -1
};

// A part of the pane that is not a group: it keeps the pane's layout and takes its painter and nav bar.
class TkxNavBarNavigationPaneCustomViewInfo : public TkxNavBarCustomViewInfo {
  KX_CLASS(TkxNavBarNavigationPaneCustomViewInfo, TkxNavBarCustomViewInfo)
 public:
  virtual void Create(TkxNavBarNavigationPaneViewInfo* AViewInfo);
  TkxNavBarNavigationPaneViewInfo* ViewInfo() const { return FViewInfo; }

 protected:
  TkxNavBarNavigationPaneViewInfo* FViewInfo = nullptr;
};

struct TkxNavBarOverflowPanelViewInfoItem {
  TkxNavBarGroup* Group = nullptr;
  TRect Rect;          // the image
  TRect SelectionRect; // the item's cell
};

// The strip of small group icons under the reflections, with the chevron that opens the pane's menu at
// its right. Icons that do not fit are left out (the menu lists them).
class TkxNavBarOverflowPanelViewInfo : public TkxNavBarNavigationPaneCustomViewInfo {
  KX_CLASS(TkxNavBarOverflowPanelViewInfo, TkxNavBarNavigationPaneCustomViewInfo)
 public:
  void Destroy() override;
  virtual TClass GetAccessibilityHelperClass();
  // The panel's helper (its icons and chevron), made on first request.
  TkxNavBarCustomAccessibilityHelper* IAccessibilityHelper();
  virtual Integer GetHeight();
  virtual Integer GetImageWidthAddon();
  virtual Integer GetSignWidth();
  virtual Integer GetHeightAddon();
  virtual Integer GetPopupMenuImageIndent();
  virtual Integer GetPopupMenuTextIndent();
  virtual Integer GetSeparator() { return 0; }
  virtual TRect GetClientOffset();

  bool IsVisible();
  // The image metrics, list and index that OverflowPanelUseSmallImages chooses.
  Integer ImageHeight();
  Integer ImageWidth();
  TCustomImageList* ImageList();
  Integer ImageIndex(TkxNavBarGroup* AGroup);
  // Placed at (ALeft, ATop) as wide as the client less twice ALeft; nothing while hidden.
  void CalculateBounds(Integer ALeft, Integer ATop);
  void OffsetElements(Integer dY);
  // The first item whose cell holds P, else -1.
  Integer GetItemIndexAtPos(const TPoint& P) const;
  void AddItem(TkxNavBarGroup* AGroup);
  void ClearItems() { FItems.clear(); }

  Integer ItemCount() const { return static_cast<Integer>(FItems.size()); }
  const TkxNavBarOverflowPanelViewInfoItem& Items(Integer AIndex) const {
    return FItems[static_cast<std::size_t>(AIndex)];
  }
  Integer VisibleItemCount() const { return FVisibleItemCount; }
  const TRect& Rect() const { return FRect; }
  const TRect& SignRect() const { return FSignRect; }

 private:
  void CalculateItemRects(const TRect& AArea);

  std::vector<TkxNavBarOverflowPanelViewInfoItem> FItems;              // in the groups' order
  TkxNavBarCustomAccessibilityHelper* FIAccessibilityHelper = nullptr; // one reference
  TRect FRect;
  TRect FSignRect;
  Integer FVisibleItemCount = 0;
};

struct TkxNavBarItemPanelViewInfoItem {
  Integer Index = 0;
  TkxNavBarItemLink* ItemLink = nullptr;
  TRect Rect;
  TRect TextRect;
  TRect ImageRect;
  TCustomImageList* ImageList = nullptr;
  Integer ImageIndex = -1;
  String Caption() const;
};

// The panel of the active group's links. Expanded it is the active group's own layout; collapsed it is the
// vertical bar with the group's caption over the links drawn as vertical buttons at the bottom.
class TkxNavBarItemPanelViewInfo : public TkxNavBarNavigationPaneCustomViewInfo {
  KX_CLASS(TkxNavBarItemPanelViewInfo, TkxNavBarNavigationPaneCustomViewInfo)
 public:
  // Its helper goes under the nav bar's while it lives.
  void Create(TkxNavBarNavigationPaneViewInfo* AViewInfo) override;
  void Destroy() override;
  virtual TClass GetAccessibilityHelperClass();
  // The strip's helper (its links and bar), made on first request.
  TkxNavBarCustomAccessibilityHelper* IAccessibilityHelper();
  virtual Integer GetCollapseBarCaptionIndent();
  TFont* GetCollapseBarFont();
  String GetCollapseBarText();
  Integer GetMinHeight();
  void Bind(TkxNavBarGroupViewInfo* AActiveGroupInfo, bool ACollapseMode, TkxNavBarGroup* ACollapseBarGroup);
  void CreateItems();
  void CalculateBounds(Integer X, Integer& Y);
  void CorrectBounds(Integer dY);
  Integer GetItemIndexAtPos(const TPoint& P) const;

  bool IsCollapseMode() const { return FIsCollapseMode; }
  TkxNavBarGroup* CollapseBarGroup() const { return FCollapseBarGroup; }
  TkxNavBarGroupViewInfo* ActiveGroupViewInfo() const { return FActiveGroupViewInfo; }
  const TRect& CollapseBarRect() const { return FCollapseBarRect; }
  const TRect& Rect() const { return FRect; }
  Integer ItemCount() const { return static_cast<Integer>(FItems.size()); }
  const TkxNavBarItemPanelViewInfoItem& Items(Integer AIndex) const {
    return FItems[static_cast<std::size_t>(AIndex)];
  }

 private:
  void CalculateItems();

  TkxNavBarGroup* FCollapseBarGroup = nullptr;
  TkxNavBarCustomAccessibilityHelper* FIAccessibilityHelper = nullptr; // one reference
  TRect FCollapseBarRect;
  TRect FRect;
  TkxNavBarGroupViewInfo* FActiveGroupViewInfo = nullptr;
  std::vector<TkxNavBarItemPanelViewInfoItem> FItems;
  bool FIsCollapseMode = false;
};

class TkxNavBarNavigationPaneViewInfo : public TkxNavBarOffice3ViewInfo {
  KX_CLASS(TkxNavBarNavigationPaneViewInfo, TkxNavBarOffice3ViewInfo)
 public:
  void Create(TkxNavBarPainter* APainter) override;
  void Destroy() override;

  void CreateColors() override;
  void RefreshColors() override;
  void ReleaseColors() override;

  TRect GetGroupBorderOffsets() override;
  Integer GetGroupCaptionHeightAddon() override;
  Integer GetGroupCaptionImageIndent() override;
  Integer GetGroupSeparatorWidth() override { return 0; }
  TPoint GetGroupEdges() override;
  Integer GetNavBarCollapsedWidth() override;
  Integer GetNavBarMinExpandedWidth() override { return 2 * GetNavBarCollapsedWidth(); }
  bool CanCollapse() override { return true; }
  bool CanHasImageInGroupCaption() override { return true; }
  bool CanGroupCaptionBoundsByImage() override { return true; }
  bool CanHasGroupViewAsIconView() override { return false; }
  TkxNavBarChangeType GetBoundsUpdateType() override { return doRecreate; }

  void CreateInfo() override;
  void DoCreateGroupsInfo() override;
  void DoCalculateBounds(Integer& X, Integer& Y) override;
  void CorrectBounds() override;
  void ClearRects() override;
  TkxNavBarItemLink* GetLinkAtPos(const TPoint& P) override;
  Integer GetViewInfoAtDragPosition(const TPoint& P, TkxNavBarGroupViewInfo*& AGroupInfo,
                                    TkxNavBarLinkViewInfo*& ALinkAfter,
                                    TkxNavBarLinkViewInfo*& ALinkBefore) override;
  TkxNavBarLinkViewInfo* FindLinkWithAccel(WideChar AKey) override;

  void AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultButtonStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderActiveStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderHotTrackedStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderPressedStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultNavigationPaneHeaderStyle(TkxNavBarBaseStyle* AStyle) override;
  TColor BorderColor() override;

  // Metrics and places of the pane's own parts
  virtual Integer GetGroupHeaderTextIndent() { return GetGroupCaptionTextIndent(); }
  virtual TRect GetHeaderClientOffset() { return TRect(); }
  virtual TRect GetHeaderSignIndents();
  // Moves the overflow items up to ACount, the last reflections first (their infos leave the groups).
  virtual void CreateOverflowPanelInfo(Integer ACount, bool AClear);
  virtual void CalculateSizeGripBounds();
  virtual void CalculateHeaderBounds(Integer& X, Integer& Y);
  virtual void CalculateMaxImageSize();
  virtual void CalculateSplitterBounds(Integer& X, Integer& Y);
  // Left for a pane aligned right (it expands to the left), else right.
  virtual TgxDirection GetExpandDirection();
  virtual Integer GetHeaderHeight();
  // The way the header sign's chevrons point.
  virtual TgxDirection GetHeaderSignDirection();
  virtual Integer GetGripSize();
  virtual TkxCorner GetGripSizeCorner();
  virtual Integer GetSplitterHeight();
  virtual Integer BorderWidth();
  virtual TColor CollapseBarFontColor() { return BorderColor(); }
  // The class of the overflow panel's layout, made with the pane's.
  virtual TClass GetOverflowPanelViewInfoClass() { return TkxNavBarOverflowPanelViewInfo::StaticClass(); }
  // The chevron's menu made again from the pane: more and fewer buttons, with customizing a check entry
  // per group, then the groups whose icons did not fit (the active one checked). Its entries are drawn by
  // the painter, each a row as high as a small image with its indents; their images are the groups' small
  // images, or the menu's own (the arrows up and down and the default group image, numbered after the
  // small images).
  virtual void DoUpdatePopupMenu();
  // The menu made again and shown at the screen point until it closes.
  void DoShowPopupMenu(const TPoint& AScreenPoint);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  TCustomImageList* PopupMenuImages() const { return FPopupMenuImages; }

  // The helpers of the active group's reflection caption and of the header sign, made on first request
  // (the view info puts them and the overflow panel's under the nav bar's helper while it lives).
  virtual TClass GetActiveGroupCaptionPanelAccessibilityHelperClass();
  virtual TClass GetHeaderSignAccessibilityHelperClass();
  TkxNavBarCustomAccessibilityHelper* ActiveGroupCaptionPanelIAccessibilityHelper();
  TkxNavBarCustomAccessibilityHelper* HeaderSignIAccessibilityHelper();
  // The helper of a part: the chevron, an icon, the header sign, a link of the strip or its bar; nil for
  // the splitter and elsewhere.
  TkxNavBarCustomAccessibilityHelper* GetNavPanePartIAccessibilityHelper(TkxNavBarNavPanePart APart,
                                                                         Integer AMinor);

  // The header's, the overflow panel's and the splitter's colours and fonts
  TPicture* HeaderImage();
  TColor HeaderBackColor();
  TColor HeaderBackColor2();
  Byte HeaderAlphaBlend();
  Byte HeaderAlphaBlend2();
  TkxBarStyleGradientMode HeaderGradientMode();
  TFont* HeaderFont();
  virtual TColor HeaderFontColor();
  TkxBarStyleHAlignment HeaderHAlignment();
  TkxBarStyleVAlignment HeaderVAlignment();
  TPicture* OverflowPanelImage();
  TColor OverflowPanelBackColor();
  TColor OverflowPanelBackColor2();
  Byte OverflowPanelAlphaBlend();
  Byte OverflowPanelAlphaBlend2();
  TkxBarStyleGradientMode OverflowPanelGradientMode();
  TFont* OverflowPanelFont();
  TColor SplitterBackColor();
  TColor SplitterBackColor2();
  Byte SplitterAlphaBlend();
  Byte SplitterAlphaBlend2();
  TkxBarStyleGradientMode SplitterGradientMode();

  bool IsHeaderVisible();
  bool IsOverflowPanelVisible();
  bool IsSplitterVisible() { return IsOverflowPanelVisible(); }
  bool IsCollapsed();
  bool IsTopBorderNeeded() { return !IsHeaderVisible(); }
  bool IsBottomBorderNeeded();
  bool IsGroupReflectionNeeded();
  bool IsActiveGroupVisible();
  Integer GetRealGroupStartIndex();
  Integer GetRealGroupCount() { return GroupCount() - GetRealGroupStartIndex(); }
  Integer GetMinHeight();
  // The largest group image (cached until the next layout) and whether every group's is as high.
  const TSize& MaxImageSize();
  bool ImageHeightPeer();

  // Hit tests
  bool IsPtNavigationPaneHeaderSign(const TPoint& P) { return FHeaderSignRect.Contains(P); }
  bool IsPtNavigationPaneOverflowPanelSign(const TPoint& P);
  bool IsPtNavigationPaneSplitter(const TPoint& P) { return FSplitterRect.Contains(P); }
  bool IsPtNavigationPaneItemPanel(const TPoint& P) { return FItemPanelViewInfo->Rect().Contains(P); }
  // The splitter dragged far enough below (more icons) or above (more reflections) its middle.
  bool IsPtIncNavigationPaneOverflowPanelItemCount(const TPoint& P);
  bool IsPtDecNavigationPaneOverflowPanelItemCount(const TPoint& P);
  // The part under P: major index and, for items, the item's index; nppNone elsewhere.
  TkxNavBarNavPanePart GetPartAtPos(const TPoint& P, Integer& AMinor);

  const TRect& SizeGripRect() const { return FSizeGripRect; }
  const TRect& HeaderRect() const { return FHeaderRect; }
  const TRect& HeaderSignRect() const { return FHeaderSignRect; }
  const TRect& HeaderTextRect() const { return FHeaderTextRect; }
  const TRect& SplitterRect() const { return FSplitterRect; }
  TkxNavBarOverflowPanelViewInfo* OverflowPanelViewInfo() const { return FOverflowPanelViewInfo; }
  TkxNavBarItemPanelViewInfo* ItemPanelViewInfo() const { return FItemPanelViewInfo; }

 protected:
  void CorrectOverflowPanel(Integer& ADiff, Integer AExcess);
  void CalcHeightDifference(Integer& ADiff, Integer& AExcess);

 private:
  // Has the painter measure and draw AParent's entries and theirs.
  void SetPopupMenuDrawing(TMenuItem* AParent, Integer AFirstOwnImage);
  TkxNavBarBaseStyle* HeaderStyle(TkxBarStyleAssignedValue AValue);
  bool IsDefaultHeaderColors();
  bool IsDefaultOverflowPanelColors();

  TkxNavBarCustomAccessibilityHelper* FActiveGroupCaptionPanelIAccessibilityHelper = nullptr; // one reference
  TkxNavBarCustomAccessibilityHelper* FHeaderSignIAccessibilityHelper = nullptr;              // one reference
  TRect FSizeGripRect;
  TRect FHeaderRect;
  TRect FHeaderSignRect;
  TRect FHeaderTextRect;
  TRect FSplitterRect;
  TkxNavBarOverflowPanelViewInfo* FOverflowPanelViewInfo = nullptr; // owned
  TkxNavBarItemPanelViewInfo* FItemPanelViewInfo = nullptr;         // owned
  TPopupMenu* FPopupMenu = nullptr;                                 // owned
  TCustomImageList* FPopupMenuImages = nullptr;                     // owned, made again with the menu
  TSize FMaxImageSize{0, 0};
  bool FMaxImageSizeCalculated = false;
  bool FImageHeightPeer = false;
};

class TkxNavBarOffice11NavPaneViewInfo : public TkxNavBarNavigationPaneViewInfo {
  KX_CLASS(TkxNavBarOffice11NavPaneViewInfo, TkxNavBarNavigationPaneViewInfo)
};

// A group of the pane: its images line up with the collapsed strip, its caption coloured by its state.
class TkxNavBarNavigationPaneGroupViewInfo : public TkxNavBarGroupViewInfo {
  KX_CLASS(TkxNavBarNavigationPaneGroupViewInfo, TkxNavBarGroupViewInfo)
 public:
  Integer GetImageIndent() override;
  TRect GetActiveScrollBarBounds() override;
  TColor CaptionBackColor() override;
  TColor CaptionBackColor2() override;
  Byte CaptionAlphaBlend() override;
  Byte CaptionAlphaBlend2() override;
  TkxBarStyleGradientMode CaptionGradientMode() override;
  TColor CaptionBorderColor() override;

 private:
  bool IsDefaultCaptionColors();
  TkxNavBarNavigationPaneViewInfo* PaneViewInfo() const;
};

class TkxNavBarOffice11NavPaneGroupViewInfo : public TkxNavBarNavigationPaneGroupViewInfo {
  KX_CLASS(TkxNavBarOffice11NavPaneGroupViewInfo, TkxNavBarNavigationPaneGroupViewInfo)
};

// The separator between links in the pane's border colour.
class TkxNavBarOffice11NavPaneLinkViewInfo : public TkxNavBarOffice3LinkViewInfo {
  KX_CLASS(TkxNavBarOffice11NavPaneLinkViewInfo, TkxNavBarOffice3LinkViewInfo)
 public:
  TColor SeparatorColor() override { return ViewInfo()->BorderColor(); }
};
