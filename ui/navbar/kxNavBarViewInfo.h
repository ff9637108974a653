// How a navigation bar is laid out and drawn: the view info computes the rectangles of every shown group,
// child group and link from the nav bar's state and the view's metrics, answers hit tests and drop
// positions; the painter owns the view info and the controller of its view and draws the control from
// the view info. Every view derives from these classes and overrides their metrics and drawing slots.
#pragma once

#include <vector>

#include "platform/forms/Graphics.h"
#include "platform/forms/ImgList.h"
#include "ui/foundation/basecontrol/gxControlsScrollBarsManager.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/navbar/kxNavBarItems.h"
#include "ui/navbar/kxNavBarOptions.h"
#include "ui/navbar/kxNavBarStyles.h"

class TkxNavBarController;
struct TkxNavBarDropTargetInfo;
class TkxNavBarGroupViewInfo;
class TkxNavBarChildGroupViewInfo;
class TkxNavBarLinkViewInfo;
class TkxNavBarPainter;
class TkxNavBarViewInfo;

enum TkxNavBarObjectState {
  sActive,
  sDisabled,
  sExpanded,
  sHotTracked,
  sPressed,
  sSelected,
  sSpecial,
  sFocused
};
using TkxNavBarObjectStates = TSet<TkxNavBarObjectState>;

enum TkxNavBarViewCategory { nbvcExplorerBar, nbvcSideBar };
using TkxNavBarViewCategories = TSet<TkxNavBarViewCategory>;

// ---------------------------------------------------------------------------------------------------
// Layout objects

class TkxNavBarCustomViewInfo : public TObject {
  KX_CLASS(TkxNavBarCustomViewInfo, TObject)
 public:
  TkxCustomNavBar* NavBar() const { return FNavBar; }
  TkxNavBarPainter* Painter() const { return FPainter; }

 protected:
  TkxCustomNavBar* FNavBar = nullptr;
  TkxNavBarPainter* FPainter = nullptr;
};

// What every group, caption and link layout object has: its rectangles, state and images.
class TkxNavBarCustomItemViewInfo : public TkxNavBarCustomViewInfo {
  KX_ABSTRACT_CLASS(TkxNavBarCustomItemViewInfo, TkxNavBarCustomViewInfo)
 public:
  virtual void Create(TkxNavBarViewInfo* AViewInfo, bool ACaptionVisible, bool AImageVisible);
  void Destroy() override;

  virtual TSize GetDesignSelectorSize() { return TSize{0, 0}; }
  virtual TkxNavBarCustomItem* GetNavBarItem() = 0;
  // The hot or disabled list when the state asks for one and it is assigned, else the normal one.
  virtual TCustomImageList* GetImageList();
  virtual TkxNavBarObjectStates GetState() { return {}; }
  virtual bool UseDisabledImages();
  virtual bool UseHotImages();
  virtual bool UseLargeImages() { return false; }
  virtual void CorrectBounds(Integer dX, Integer dY);
  virtual Integer ImageIndex();

  bool IsEnabled() { return !GetState().Contains(sDisabled); }
  bool IsFocused() { return GetState().Contains(sFocused); }
  bool IsSelected();
  // At design time a square of the selector size centred in the rightmost 20 pixels of R.
  void CalcDesignRect(const TRect& R);

  const TRect& CaptionRect() const { return FCaptionRect; }
  const TRect& DesignRect() const { return FDesignRect; }
  const TRect& ImageRect() const { return FImageRect; }
  const TRect& FocusRect() const { return FFocusRect; }
  const TRect& Rect() const { return FRect; }
  TkxNavBarViewInfo* ViewInfo() const { return FViewInfo; }

 protected:
  TFont* FCaptionFont = nullptr; // owned
  TRect FCaptionRect;
  bool FCaptionVisible = true;
  TRect FDesignRect;
  TRect FImageRect;
  bool FImageVisible = true;
  TRect FFocusRect;
  TRect FRect;
  TkxNavBarViewInfo* FViewInfo = nullptr;

 private:
  friend class TkxNavBarItemCalculator;
  friend class TkxNavBarSeparatorCalculator;
};

// A group: its caption bar with text, image and expand sign, and the items area below it holding the
// links and child groups (or the hosted control).
class TkxNavBarGroupViewInfo : public TkxNavBarCustomItemViewInfo {
  KX_CLASS(TkxNavBarGroupViewInfo, TkxNavBarCustomItemViewInfo)
 public:
  virtual void Create(TkxNavBarViewInfo* AViewInfo, TkxNavBarGroup* AGroup, bool ACaptionVisible,
                      bool AItemsVisible);
  void Destroy() override;

  TSize GetDesignSelectorSize() override { return TSize{14, 14}; }
  TkxNavBarCustomItem* GetNavBarItem() override { return FGroup; }
  TkxNavBarObjectStates GetState() override;
  bool UseLargeImages() override { return !IsCaptionUseSmallImages(); }
  void CorrectBounds(Integer dX, Integer dY) override;

  virtual TRect GetControlRect();
  virtual Integer GetImageIndent();
  virtual void AdjustControlBounds();
  virtual void CalcSignRect();
  // The bar beside the open group's links shows and this group is the open one or lies in it.
  virtual bool HasScrollBar();
  // The bar's place: the right edge of the items area inside the border.
  virtual TRect GetActiveScrollBarBounds();
  virtual void CreateInfo();
  virtual void CalculateBounds(Integer& X, Integer& Y);
  virtual void CorrectActiveGroupBounds(Integer dX, Integer dY);
  virtual void CalculateCaptionBounds(Integer X, Integer Y);
  virtual Integer GetCaptionContentHeight();
  virtual Integer GetCaptionHeight();
  virtual Integer GetDrawEdgeFlag();
  virtual Integer GetImageHeight();
  virtual Integer GetImageWidth();

  // Styles: the group's custom style slot when it assigns the value, else the default style.
  virtual TColor BorderColor() { return CaptionBackColor2(); }
  virtual TPicture* BgImage();
  virtual TColor BgBackColor();
  virtual TColor BgBackColor2();
  virtual Byte BgAlphaBlend();
  virtual Byte BgAlphaBlend2();
  virtual TkxBarStyleGradientMode BgGradientMode();
  virtual TkxNavBarStyleItem* CaptionStyleItem();
  virtual TkxNavBarDefaultStyle* CaptionStyle();
  virtual TPicture* CaptionImage();
  virtual TColor CaptionBackColor();
  virtual TColor CaptionBackColor2();
  virtual Byte CaptionAlphaBlend();
  virtual Byte CaptionAlphaBlend2();
  virtual TkxBarStyleGradientMode CaptionGradientMode();
  virtual TFont* CaptionFont();
  virtual TColor CaptionFontColor() { return CaptionFont()->Color(); }
  virtual TkxBarStyleHAlignment CaptionHAlignment();
  virtual TkxBarStyleVAlignment CaptionVAlignment();
  virtual TColor CaptionBorderColor() { return clNone; }
  virtual TColor CaptionSignColor() { return CaptionFontColor(); }
  virtual TPicture* ControlImage();
  virtual TColor ControlBackColor();
  virtual TColor ControlBackColor2();
  virtual Byte ControlAlphaBlend();
  virtual Byte ControlAlphaBlend2();
  virtual TkxBarStyleGradientMode ControlGradientMode();

  TkxNavBarGroupViewInfo* FindGroupWithAccel(WideChar AKey);
  TkxNavBarLinkViewInfo* FindLinkWithAccel(WideChar AKey);
  TkxNavBarGroupViewInfo* GetGroupViewInfoByGroup(TkxNavBarGroup* AGroup);
  TkxNavBarLinkViewInfo* GetLinkViewInfoByLink(TkxNavBarItemLink* ALink);
  // Without child groups this group; else the child group info under P, searched down, else this one.
  TkxNavBarGroupViewInfo* GetGroupViewInfoAtPos(const TPoint& P);
  Integer IndexOfLinkViewInfo(TkxNavBarLinkViewInfo* AInfo) const;
  bool HasEnoughSpaceForScrollButtons();
  bool IsCaptionVisible();
  bool IsCaptionImageVisible();
  bool IsCaptionSignVisible();
  bool IsCaptionUseSmallImages();
  bool IsLinksUseSmallImages();
  bool IsItemsVisible();
  bool IsViewAsIconView();
  // The group's hosted control while the group shows it, else nil.
  TkxNavBarGroupControl* GetControl();
  // The view's border offsets, with no top while the caption shows.
  TRect GetBorderOffsets();
  bool IsDefaultControlStyle();

  TkxNavBarGroup* Group() const { return FGroup; }
  Integer Level() const { return FLevel; }
  const TRect& CaptionImageRect() const { return FImageRect; }
  const TRect& CaptionSignRect() const { return FCaptionSignRect; }
  const TRect& CaptionTextRect() const { return FCaptionTextRect; }
  const TRect& ItemsRect() const { return FItemsRect; }
  // Links and child groups in display order.
  Integer InfoCount() const { return static_cast<Integer>(FInfos.size()); }
  TkxNavBarCustomItemViewInfo* Infos(Integer AIndex) const {
    return FInfos[static_cast<std::size_t>(AIndex)];
  }
  // The link infos only, in order.
  Integer ItemCount() const { return static_cast<Integer>(FItems.size()); }
  TkxNavBarLinkViewInfo* Items(Integer AIndex) const { return FItems[static_cast<std::size_t>(AIndex)]; }

 protected:
  void AddLink(TkxNavBarItemLink* ALink);
  void AddChildGroup(TkxNavBarGroup* AGroup);
  void ClearItems();

  std::vector<TkxNavBarLinkViewInfo*> FItems;
  std::vector<TkxNavBarCustomItemViewInfo*> FInfos; // owned
  TkxNavBarGroup* FGroup = nullptr;
  bool FHasGroups = false;
  bool FItemsVisible = true;
  Integer FLevel = 0;
  TRect FCaptionSignRect;
  TRect FCaptionTextRect;
  TRect FItemsRect;

 private:
  bool FScrollBarRelayout = false;
  // A custom slot's style when it assigns the value, else the default style.
  TkxNavBarBaseStyle* StyleOf(TkxNavBarStyleItem* AItem, TkxNavBarDefaultStyle* ADefault,
                              TkxBarStyleAssignedValue AValue);
};

class TkxNavBarChildGroupCaptionViewInfo;

// A child group: its caption is laid out like a link, with an expand button at its left.
class TkxNavBarChildGroupViewInfo : public TkxNavBarGroupViewInfo {
  KX_CLASS(TkxNavBarChildGroupViewInfo, TkxNavBarGroupViewInfo)
 public:
  virtual void Create(TkxNavBarViewInfo* AViewInfo, TkxNavBarGroupViewInfo* AParentGroupInfo,
                      TkxNavBarGroup* AGroup, bool ACaptionVisible, bool AItemsVisible);
  void Destroy() override;
  void CorrectBounds(Integer dX, Integer dY) override;
  void CalculateCaptionBounds(Integer X, Integer Y) override;
  TkxNavBarStyleItem* CaptionStyleItem() override;
  TkxNavBarDefaultStyle* CaptionStyle() override;

  virtual TSize GetExpandButtonOffset();
  virtual void CalcExpandButtonRect();
  virtual TSize GetExpandButtonSize();
  virtual TRect SelectionRect() { return gxRectInflate(FImageRect, 2, 2); }

  const TRect& ExpandButtonRect() const { return FExpandButtonRect; }

 private:
  TkxNavBarChildGroupCaptionViewInfo* FCaptionInfo = nullptr; // owned
  TRect FExpandButtonRect;
};

// A caption inside a group laid out by an item calculator: a link's or a child group's.
class TkxNavBarChildCaptionViewInfo : public TkxNavBarCustomItemViewInfo {
  KX_ABSTRACT_CLASS(TkxNavBarChildCaptionViewInfo, TkxNavBarCustomItemViewInfo)
 public:
  virtual String GetCaption() { return String(); }
  virtual TFont* Font() { return FCaptionFont; }
  virtual Integer GetCaptionHeight();
  virtual Integer GetDrawEdgeFlag();
  virtual Integer GetImageHeight();
  virtual Integer GetImageWidth();
  String Caption() { return GetCaption(); }
  TkxNavBarGroupViewInfo* GroupViewInfo() const { return FGroupViewInfo; }

 protected:
  TkxNavBarGroupViewInfo* FGroupViewInfo = nullptr;
};

class TkxNavBarChildGroupCaptionViewInfo : public TkxNavBarChildCaptionViewInfo {
  KX_CLASS(TkxNavBarChildGroupCaptionViewInfo, TkxNavBarChildCaptionViewInfo)
 public:
  virtual void Create(TkxNavBarGroupViewInfo* AGroupInfo, TkxNavBarChildGroupViewInfo* AOwnerGroupInfo);
  TSize GetDesignSelectorSize() override { return TSize{10, 10}; }
  TkxNavBarCustomItem* GetNavBarItem() override;
  String GetCaption() override;
  TFont* Font() override;

 private:
  TkxNavBarChildGroupViewInfo* FOwnerGroupViewInfo = nullptr;
};

class TkxNavBarLinkViewInfo : public TkxNavBarChildCaptionViewInfo {
  KX_CLASS(TkxNavBarLinkViewInfo, TkxNavBarChildCaptionViewInfo)
 public:
  virtual void Create(TkxNavBarGroupViewInfo* AGroupInfo, TkxNavBarItemLink* ALink, bool ACaptionVisible,
                      bool AImageVisible);
  TSize GetDesignSelectorSize() override { return TSize{10, 10}; }
  TkxNavBarCustomItem* GetNavBarItem() override { return FItem; }
  TkxNavBarObjectStates GetState() override;
  bool UseLargeImages() override;
  String GetCaption() override;
  TFont* Font() override;

  virtual void CalculateBounds(Integer X, Integer Y);
  virtual TkxNavBarStyleItem* StyleItem();
  virtual TkxNavBarDefaultStyle* Style();
  virtual TColor FontColor() { return Font()->Color(); }
  virtual TColor SeparatorColor() { return FontColor(); }
  virtual TRect SelectionRect() { return gxRectInflate(FImageRect, 2, 2); }
  virtual TRect SeparatorRect();
  // The image shows and lies strictly inside the link horizontally.
  bool IsImageVisible();

  TkxNavBarItemLink* Link() const { return FLink; }
  TkxNavBarItem* Item() const { return FItem; }

 private:
  TkxNavBarItemLink* FLink = nullptr;
  TkxNavBarItem* FItem = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Link layout

// Lays out one link (or a child group's caption) at (X, Y).
class TkxNavBarItemCalculator : public TkxNavBarCustomGroupItemCalculator {
 public:
  void CalculateBounds(Integer X, Integer Y, TkxNavBarChildCaptionViewInfo* AInfo) const override;
  static const TkxNavBarItemCalculator& Instance();
};

class TkxNavBarSeparatorCalculator : public TkxNavBarCustomGroupItemCalculator {
 public:
  void CalculateBounds(Integer X, Integer Y, TkxNavBarChildCaptionViewInfo* AInfo) const override;
  static const TkxNavBarSeparatorCalculator& Instance();
};

// ---------------------------------------------------------------------------------------------------
// The layout of a whole nav bar

class TkxNavBarViewInfo : public TkxNavBarCustomViewInfo {
  KX_CLASS(TkxNavBarViewInfo, TkxNavBarCustomViewInfo)
 public:
  virtual void Create(TkxNavBarPainter* APainter);
  void Destroy() override;

  // Colours of views with colour tables
  virtual void CreateColors() {}
  virtual void RefreshColors() {}
  virtual void ReleaseColors() {}
  // Metrics ("dpi": scaled to the screen's resolution)
  virtual Integer GetDefaultSmallImageWidth() { return 16; }
  virtual TRect GetGroupBorderOffsets() { return TRect(); }
  virtual TRect GetGroupCaptionContentOffset();
  virtual Integer GetGroupCaptionHeightAddon();
  virtual Integer GetGroupCaptionTextIndent();
  virtual Integer GetGroupCaptionImageIndent() { return 0; }
  virtual TRect GetGroupCaptionImageOffsets();
  virtual Integer GetGroupSeparatorWidth() { return 0; }
  virtual TSize GetGroupCaptionSignSize();
  virtual TPoint GetGroupEdges() { return TPoint{0, 0}; }
  virtual Integer GetGroupCaptionSeparatorWidth();
  virtual Integer GetLinksLargeSeparatorWidth();
  virtual Integer GetLinksSmallSeparatorWidth();
  virtual Integer GetLinksIconViewSeparatorWidth();
  virtual TRect GetLinksImageEdges() { return TRect(4, 4, 4, 4); }
  virtual Integer GetChildItemOffset() { return 10; }
  virtual Integer GetDragArrowHeight();
  virtual Integer GetDragArrowWidth();
  virtual Integer GetHeaderHeightAddon();
  virtual TRect GetItemCaptionOffsets() { return TRect(2, 2, 2, 2); }
  virtual Integer GetNavBarCollapsedWidth() { return 0; }
  virtual Integer GetNavBarMinExpandedWidth() { return 0; }
  virtual Integer GetScrollButtonVerticalEdge();
  virtual Integer GetScrollButtonHorizontalEdge();
  virtual Integer GetScrollButtonVerticalSize();
  virtual Integer GetScrollButtonHorizontalSize();
  // Capabilities
  virtual bool AllowExpandAnimation() { return false; }
  virtual bool CanCollapse() { return false; }
  virtual bool CanHasActiveGroup() { return true; }
  virtual bool CanHasSpecialGroup() { return false; }
  virtual bool CanHasScrollButtonInGroupCaption() { return false; }
  virtual bool CanHasImageInGroupCaption() { return false; }
  virtual bool CanHasSignInGroupCaption() { return false; }
  virtual bool CanHasGroupViewAsIconView();
  virtual bool CanHasGroupWithNoCaption() { return false; }
  virtual bool CanHasVisibleItemsInGroup(TkxNavBarGroup* AGroup);
  virtual bool CanGroupCaptionBoundsByImage() { return false; }
  virtual bool CanGroupsUseLargeImages() { return true; }
  virtual bool CanLinksUseLargeImages() { return true; }
  virtual bool CanSelectLinkByRect() { return false; }
  virtual bool IsIconView(TkxNavBarGroup* AGroup);
  // Layout steps
  virtual void AdjustControlsBounds();
  virtual void CheckControlWindowRegion(TkxNavBarGroupViewInfo*) {}
  virtual void CorrectBounds() {}
  virtual TkxNavBarChangeType GetBoundsUpdateType() { return doRecalc; }
  virtual TRect GetTopScrollButtonRect();
  virtual TRect GetBottomScrollButtonRect();
  virtual void DoCreateGroupsInfo();
  virtual void DoCalculateBounds(Integer& X, Integer& Y);
  virtual bool IsGroupActive(TkxNavBarGroup*) { return false; }
  // A root group is activated or deactivated; a child group that can expand toggles.
  virtual void DoGroupActiveToggle(TkxNavBarGroup* AGroup);
  virtual void DoGroupActivate(TkxNavBarGroup*) {}
  virtual void DoGroupDeactivate(TkxNavBarGroup*) {}
  virtual void MakeLinkVisible(TkxNavBarItemLink*, bool /*ATop*/ = false) {}
  virtual void MakeGroupVisible(TkxNavBarGroup*) {}
  virtual void CreateInfo() { CreateGroupsInfo(); }
  virtual void CalculateScrollButtonsBounds();
  virtual void ClearRects();

  // Styles: the nav bar's custom style item when it assigns the value, else the default style.
  virtual TPicture* BgImage();
  virtual TColor BgBackColor();
  virtual TColor BgBackColor2();
  virtual Byte BgAlphaBlend();
  virtual Byte BgAlphaBlend2();
  virtual TkxBarStyleGradientMode BgGradientMode();
  virtual TColor BorderColor() { return clNone; }
  virtual TkxNavBarBaseStyle* TopScrollButtonStyle();
  virtual TkxNavBarBaseStyle* BottomScrollButtonStyle();
  virtual TPicture* HintImage();
  virtual TColor HintBackColor();
  virtual TColor HintBackColor2();
  virtual Byte HintAlphaBlend();
  virtual Byte HintAlphaBlend2();
  virtual TkxBarStyleGradientMode HintGradientMode();
  virtual TFont* HintFont();
  virtual TColor DragDropItemTargetBackColor();
  virtual TColor DragDropGroupTargetBackColor();
  virtual TColor DragDropGroupTargetBackColor2();
  virtual Byte DragDropGroupTargetAlphaBlend();
  virtual Byte DragDropGroupTargetAlphaBlend2();
  virtual TkxBarStyleGradientMode DragDropGroupTargetGradient();

  // The view's default styles; each first resets the style.
  virtual void AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultButtonStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultButtonPressedStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultButtonHotTrackedStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultGroupControlStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultGroupHeaderActiveStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultGroupHeaderActiveHotTrackedStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultGroupHeaderActivePressedStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultGroupHeaderHotTrackedStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultGroupHeaderPressedStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultHintStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultDropTargetGroupStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultDropTargetLinkStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultNavigationPaneHeaderStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultChildGroupCaptionStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultChildGroupCaptionHotTrackedStyle(TkxNavBarBaseStyle* AStyle);
  virtual void AssignDefaultChildGroupCaptionPressedStyle(TkxNavBarBaseStyle* AStyle);
  // The procedure that fills the default style of that index.
  void AssignDefaultStyle(Integer AIndex, TkxNavBarBaseStyle* AStyle);

  // Hit tests
  virtual TkxNavBarGroupViewInfo* GetGroupViewInfoAtCaptionPos(const TPoint& P);
  virtual TkxNavBarGroupViewInfo* GetGroupViewInfoAtItemsPos(const TPoint& P);
  // The width of the bar beside the open group's links.
  virtual Integer GetActiveGroupScrollBarWidth();
  virtual TkxNavBarLinkViewInfo* GetLinkViewInfoAtPos(const TPoint& P);
  // The link under P that can be selected there: over its image or its caption (or its whole rect when
  // the view says so); nil over a scroll button.
  virtual TkxNavBarLinkViewInfo* GetLinkViewInfoAtSelectedPos(const TPoint& P);
  virtual TkxNavBarItemLink* GetLinkAtPos(const TPoint& P);
  // The index at which a dragged link would be inserted: the link count below every link, 0 over an
  // empty group's caption, -1 outside every group.
  virtual Integer GetViewInfoAtDragPosition(const TPoint& P, TkxNavBarGroupViewInfo*& AGroupInfo,
                                            TkxNavBarLinkViewInfo*& ALinkAfter,
                                            TkxNavBarLinkViewInfo*& ALinkBefore);
  virtual Integer GetViewInfoAtDragPositionWhenIconView(const TPoint& P, TkxNavBarGroupViewInfo*& AGroupInfo,
                                                        TkxNavBarLinkViewInfo*& ALinkAfter,
                                                        TkxNavBarLinkViewInfo*& ALinkBefore);
  virtual TkxNavBarGroupViewInfo* FindGroupWithAccel(WideChar AKey);
  virtual TkxNavBarLinkViewInfo* FindLinkWithAccel(WideChar AKey);

  // Non-virtual layout and queries
  void CalculateBounds();
  void CreateGroupsInfo();
  void AddGroup(TkxNavBarGroupViewInfo* AInfo) { FGroups.push_back(AInfo); }
  void ClearGroups();
  TkxNavBarGroupViewInfo* ActiveGroupViewInfo();
  TkxNavBarGroupViewInfo* GetGroupViewInfoByGroup(TkxNavBarGroup* AGroup);
  TkxNavBarLinkViewInfo* GetLinkViewInfoByLink(TkxNavBarItemLink* ALink);
  Integer IndexOfGroupViewInfo(TkxNavBarGroupViewInfo* AInfo) const;
  TkxNavBarGroupViewInfo* GetGroupViewInfoAtPos(const TPoint& P);
  TkxNavBarGroup* GetGroupAtCaptionPos(const TPoint& P);
  TkxNavBarItemLink* GetLinkAtSelectedPos(const TPoint& P);
  // Where the nav bar's dragged object would land at its target point.
  void CalculateDropInfo(TkxNavBarDropTargetInfo& AInfo);
  bool IsTopScrollButtonVisible();
  bool IsBottomScrollButtonVisible();
  bool IsPtTopScrollButton(const TPoint& P) {
    return IsTopScrollButtonVisible() && FTopScrollButtonRect.Contains(P);
  }
  bool IsPtBottomScrollButton(const TPoint& P) {
    return IsBottomScrollButtonVisible() && FBottomScrollButtonRect.Contains(P);
  }
  TkxNavBarObjectStates TopScrollButtonState();
  TkxNavBarObjectStates BottomScrollButtonState();
  // DT_ flags of the alignments, single line with an end ellipsis.
  static Integer HeaderDrawEdgeFlag(TkxBarStyleHAlignment AHorz, TkxBarStyleVAlignment AVert);

  Integer GetLargeImageHeight();
  Integer GetLargeImageWidth();
  Integer GetSmallImageHeight();
  Integer GetSmallImageWidth();
  Integer ClientWidth();
  Integer ClientHeight();
  Integer GetSpaceBetweenGroups();

  const TRect& TopScrollButtonRect() const { return FTopScrollButtonRect; }
  const TRect& BottomScrollButtonRect() const { return FBottomScrollButtonRect; }
  const TRect& HintRect() const { return FHintRect; }
  void SetHintRect(const TRect& Value) { FHintRect = Value; }
  const String& HintText() const { return FHintText; }
  void SetHintText(const String& Value) { FHintText = Value; }
  Integer GroupCount() const { return static_cast<Integer>(FGroups.size()); }
  TkxNavBarGroupViewInfo* Groups(Integer AIndex) const { return FGroups[static_cast<std::size_t>(AIndex)]; }

 protected:
  // A nav bar custom slot's style when it assigns the value, else the default style of that index.
  TkxNavBarBaseStyle* NavBarStyleOf(Integer ACustomSlot, Integer ADefaultIndex,
                                    TkxBarStyleAssignedValue AValue);
  TkxNavBarDefaultStyle* DefaultStyle(Integer AIndex);

  std::vector<TkxNavBarGroupViewInfo*> FGroups; // owned
  TFont* FHeaderFont = nullptr;                 // owned
  TRect FTopScrollButtonRect;
  TRect FBottomScrollButtonRect;
  TRect FHintRect;
  String FHintText;
};

// ---------------------------------------------------------------------------------------------------
// The painter

class TkxNavBarPainter : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarPainter, TkxNavBarPersistent)
 public:
  // Makes the view info and the controller of the view; both need flags start set.
  void Create(TkxCustomNavBar* ANavBar) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  static bool Reregistered() { return false; }
  // The look-and-feel a view of its own keeps, else nil.
  virtual TgxLookAndFeel* GetMasterLookAndFeel() { return nullptr; }
  virtual TkxNavBarViewInfo* CreateViewInfo();
  virtual TkxNavBarChildGroupViewInfo* CreateChildGroupViewInfo(TkxNavBarViewInfo* AViewInfo,
                                                                TkxNavBarGroupViewInfo* AParentGroupInfo,
                                                                TkxNavBarGroup* AGroup, bool ACaptionVisible,
                                                                bool AItemsVisible);
  virtual TkxNavBarGroupViewInfo* CreateGroupViewInfo(TkxNavBarViewInfo* AViewInfo, TkxNavBarGroup* AGroup,
                                                      bool ACaptionVisible, bool AItemsVisible);
  virtual TkxNavBarLinkViewInfo* CreateLinkViewInfo(TkxNavBarGroupViewInfo* AGroupInfo,
                                                    TkxNavBarItemLink* ALink, bool ACaptionVisible,
                                                    bool AImageVisible);
  virtual TClass GetViewInfoClass() { return TkxNavBarViewInfo::StaticClass(); }
  virtual TClass GetChildGroupViewInfoClass() { return TkxNavBarChildGroupViewInfo::StaticClass(); }
  virtual TClass GetGroupViewInfoClass() { return TkxNavBarGroupViewInfo::StaticClass(); }
  virtual TClass GetLinkViewInfoClass() { return TkxNavBarLinkViewInfo::StaticClass(); }
  virtual TClass GetControllerClass();
  virtual bool NeedActiveGroupScrollBar() { return false; }
  virtual bool NeedScrollBar() { return false; }
  // The painted bar a scroll bar of the nav bar wraps, and its class.
  TgxControlScrollBarHelper* CreategxScrollBarHelper(IgxScrollBarOwner* AOwner);
  virtual TClass GetgxScrollBarHelperClass();
  // Views whose bars follow neither a look-and-feel kind nor the native style set them here.
  virtual void UpdateScrollBarLookAndFeel(TgxLookAndFeel*) {}
  virtual TkxNavBarViewCategories GetCategories() { return {}; }

  // Drawing slots
  virtual void DoDrawHint(TCanvas*, const TRect&) {}
  virtual void DrawNavBarControl();
  virtual void DrawBackground() {}
  virtual void DrawChildGroupCaption(TkxNavBarChildGroupViewInfo* AInfo);
  virtual void DrawChildGroupExpandButton(TkxNavBarChildGroupViewInfo* AInfo);
  virtual void DrawChildGroupSelection(TkxNavBarChildGroupViewInfo*) {}
  virtual void DrawGroup(TkxNavBarGroupViewInfo* AInfo);
  virtual void DrawGroupBackground(TkxNavBarGroupViewInfo*) {}
  virtual void DrawGroupBorder(TkxNavBarGroupViewInfo*) {}
  virtual void DrawGroupCaption(TkxNavBarGroupViewInfo* AInfo);
  virtual void DrawGroupCaptionButton(TkxNavBarGroupViewInfo*) {}
  virtual void DrawGroupCaptionText(TkxNavBarGroupViewInfo* AInfo);
  virtual void DrawGroupCaptionImage(TkxNavBarGroupViewInfo*) {}
  virtual void DrawGroupCaptionSign(TkxNavBarGroupViewInfo*) {}
  virtual void DrawGroupControl(TCanvas*, const TRect&, TkxNavBarGroupViewInfo*) {}
  virtual void DrawGroupDesignRect(TkxNavBarGroupViewInfo* AInfo);
  virtual void DrawGroupItems(TkxNavBarGroupViewInfo* AInfo);
  virtual void DrawGroupFocusRect(TkxNavBarGroupViewInfo* AInfo);
  virtual void DrawItem(TkxNavBarLinkViewInfo* AInfo);
  virtual void DrawItemCaption(TkxNavBarLinkViewInfo* AInfo);
  virtual void DrawItemDesignRect(TkxNavBarLinkViewInfo* AInfo);
  virtual void DrawItemFocusRect(TkxNavBarLinkViewInfo* AInfo);
  virtual void DrawItemImage(TkxNavBarLinkViewInfo*) {}
  virtual void DrawItemSelection(TkxNavBarLinkViewInfo*) {}
  virtual void DrawItemsRect(TkxNavBarGroupViewInfo* AInfo);
  virtual void DrawSeparator(TkxNavBarLinkViewInfo* AInfo);
  virtual void DrawScrollButtons();
  virtual void DrawBottomScrollButton() {}
  virtual void DrawTopScrollButton() {}
  virtual void DrawDropTargetGroupSelection() {}
  virtual void DrawDropTargetLinkSelection() {}
  // The hint of the hot group, else of the hot link, on the hint window's canvas.
  virtual void DrawHintWindow(TCanvas* ACanvas, const TRect& ARect);
  virtual void DrawGroupHintWindow(TCanvas* ACanvas, const TRect& ARect);
  virtual void DrawLinkHintWindow(TCanvas* ACanvas, const TRect& ARect);

  // Flags: doRecreate rebuilds the layout objects, doRecalc lays them out again.
  void InvalidateViewInfo(TkxNavBarChangeType AType);
  void CheckViewInfo();
  bool IsViewInfoValid() const { return !FNeedRecreateViewInfo && !FNeedRecalculateViewInfo; }
  // With no update running and a window: the layout brought up to date without a repaint.
  void CheckDrawParamChanges();
  void Paint();
  void BeginPaint(TCanvas* ACanvas) { FCanvas = ACanvas; }
  void EndPaint() { FCanvas = nullptr; }
  void InvalidateScrollButtons();
  void RecreateViewInfo();
  void RecalculateViewInfo();
  // The canvas set by BeginPaint, else the nav bar's own.
  TCanvas* Canvas();
  // A solid checkerboard frame: every pixel of R's edges whose x + y is odd.
  void DrawSolidFocusRect(const TRect& R, TColor AColor);

  TkxNavBarViewInfo* ViewInfo() const { return FViewInfo; }
  TkxNavBarController* Controller() const { return FController; }

 private:
  TCanvas* FCanvas = nullptr;
  bool FNeedRecreateViewInfo = true;
  bool FNeedRecalculateViewInfo = true;
  TkxNavBarViewInfo* FViewInfo = nullptr;     // owned
  TkxNavBarController* FController = nullptr; // owned
};
