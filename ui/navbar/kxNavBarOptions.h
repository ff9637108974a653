// The nav bar's behaviour options: whether groups nest, expand together, animate and keep a selected
// link, and what may be dragged and dropped.
#pragma once

#include "platform/forms/ImgList.h"
#include "platform/runtime/Types.h"
#include "ui/navbar/kxNavBarBase.h"
#include "ui/skins/gxLookAndFeelPainters.h"

// The nav bar is handled here through pointers, so a declaration is enough and this header need
// not include the nav bar's own.
class TkxCustomNavBar;

// The small base of the nav bar's option objects: their owner is the nav bar.
class TkxNavBarPersistent : public TPersistent {
  KX_CLASS(TkxNavBarPersistent, TPersistent)
 public:
  // Virtual so that the two composite option classes can create their parts after the nav bar has
  // been stored.
  virtual void Create(TkxCustomNavBar* ANavBar);
  // Lets code that walks up from an option object through its owner arrive at the nav bar.
  TPersistent* GetOwner() const override;
  // Null until Create has run.
  TkxCustomNavBar* NavBar() const { return FNavBar; }

 private:
  // A back pointer, not owned: destroying an option object leaves the nav bar alone.
  TkxCustomNavBar* FNavBar = nullptr;
};

// The ordinals matter: they index the table of flag names and give the bits of the published
// default mask 15. A new flag belongs at the end, with a name added and the mask extended.
enum TkxNavBarDragDropFlag { fAllowDragLink, fAllowDropLink, fAllowDragGroup, fAllowDropGroup };
using TkxNavBarDragDropFlags = TSet<TkxNavBarDragDropFlag>;

// Mixes two kinds of options. Some are plain values that the nav bar reads when it needs them; the
// others have setters in the .cpp that make the nav bar react at once.
class TkxNavBarCommonBehaviorOptions : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarCommonBehaviorOptions, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarCommonBehaviorOptions)
 public:
  // Accepts another object of this class and copies every option; other sources are left to the
  // inherited Assign.
  void Assign(TPersistent* Source) override;

  bool AllowChildGroups() const { return FAllowChildGroups; }
  // On: a new layout; off: every group becomes a root group again.
  void SetAllowChildGroups(bool Value);
  bool AllowExpandAnimation() const { return FAllowExpandAnimation; }
  // Just stores the value. No refresh is requested, so it counts from the next time the option is
  // read.
  void SetAllowExpandAnimation(bool Value) { FAllowExpandAnimation = Value; }
  bool AllowMultipleGroupExpansion() const { return FAllowMultipleGroupExpansion; }
  // A real change is reported to the nav bar, which then deals with the groups that are already
  // expanded.
  void SetAllowMultipleGroupExpansion(bool Value);
  bool AllowSelectLinks() const { return FAllowSelectLinks; }
  // Switching off also clears the current selection.
  void SetAllowSelectLinks(bool Value);
  const TkxNavBarDragDropFlags& DragDropFlags() const { return FDragDropFlags; }
  // Replaces the whole set. To change one flag, copy the current set, alter the copy and pass it
  // back.
  void SetDragDropFlags(const TkxNavBarDragDropFlags& Value) { FDragDropFlags = Value; }
  bool EachGroupHasSelectedLink() const { return FEachGroupHasSelectedLink; }
  // Shares its effect with SetAllowSelectLinks: off clears the selection, and either direction
  // redraws.
  void SetEachGroupHasSelectedLink(bool Value);
  bool ShowGroupsHint() const { return FShowGroupsHint; }
  void SetShowGroupsHint(bool Value) { FShowGroupsHint = Value; }
  bool ShowLinksHint() const { return FShowLinksHint; }
  void SetShowLinksHint(bool Value) { FShowLinksHint = Value; }

 private:
  bool FAllowChildGroups = false;
  bool FAllowExpandAnimation = false;
  // The one Boolean in this class that starts as true; its published default says the same.
  bool FAllowMultipleGroupExpansion = true;
  bool FAllowSelectLinks = false;
  // Starts with every flag set, which is the mask 15 published as the default.
  TkxNavBarDragDropFlags FDragDropFlags{fAllowDragLink, fAllowDropLink, fAllowDragGroup, fAllowDropGroup};
  bool FEachGroupHasSelectedLink = false;
  bool FShowGroupsHint = false;
  bool FShowLinksHint = false;
};

// The navigation pane's behaviour. Collapsed is taken only while the pane is collapsible (or loading);
// making the pane collapsible collapses it when the nav bar is narrower than its least expanded width.
class TkxNavBarNavigationPaneBehaviorOptions : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarNavigationPaneBehaviorOptions, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarNavigationPaneBehaviorOptions)
 public:
  // Values that need no reaction are copied to the fields; the two collapse options go through
  // their setters and so obey the rules described above.
  void Assign(TPersistent* Source) override;

  bool AdjustWidthByPopup() const { return FAdjustWidthByPopup; }
  void SetAdjustWidthByPopup(bool Value) { FAdjustWidthByPopup = Value; }
  bool AllowCustomizing() const { return FAllowCustomizing; }
  void SetAllowCustomizing(bool Value) { FAllowCustomizing = Value; }
  bool Collapsible() const { return FCollapsible; }
  // May change Collapsed too: outside loading, false expands the pane and true collapses or
  // expands it by width.
  void SetCollapsible(bool Value);
  bool Collapsed() const { return FCollapsed; }
  // A refused request is silent, so read Collapsed() afterwards if the outcome matters.
  void SetCollapsed(bool Value);
  bool ShowOverflowPanelHints() const { return FShowOverflowPanelHints; }
  void SetShowOverflowPanelHints(bool Value) { FShowOverflowPanelHints = Value; }

 private:
  bool FAdjustWidthByPopup = false;
  bool FAllowCustomizing = true;
  bool FCollapsible = false;
  // Outside loading this becomes true only while FCollapsible is true. Loading may store the two
  // in either order.
  bool FCollapsed = false;
  bool FShowOverflowPanelHints = true;
};

// The side bar's options are the common ones under their own names.
class TkxNavBarSideBarBehaviorOptions : public TkxNavBarPersistent {
  // The class has no fields: its accessors lead to the common options of the same nav bar, so a
  // change made through either object shows in both.
  KX_CLASS(TkxNavBarSideBarBehaviorOptions, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarSideBarBehaviorOptions)
 public:
  void Assign(TPersistent* Source) override;
  bool AllowSelectLinks() const;
  // Has the full effect of the common setter, including clearing the selection when switched off.
  void SetAllowSelectLinks(bool Value);
  bool EachGroupHasSelectedLink() const;
  void SetEachGroupHasSelectedLink(bool Value);
};

// Groups the behaviour options into three parts that live exactly as long as this object: Create
// makes them, Destroy frees them, and in between the pointers do not change.
class TkxNavBarBehaviorOptions : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarBehaviorOptions, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarBehaviorOptions)
 public:
  // Until this has run the part pointers are null, and the setters and Assign below would
  // dereference them.
  void Create(TkxCustomNavBar* ANavBar) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  TkxNavBarCommonBehaviorOptions* Common() const { return FCommon; }
  // Copies the values of the given object and does not keep the pointer, so the caller still owns
  // it. The other part setters work the same way.
  void SetCommon(TkxNavBarCommonBehaviorOptions* Value) { FCommon->Assign(Value); }
  TkxNavBarNavigationPaneBehaviorOptions* NavigationPane() const { return FNavigationPane; }
  void SetNavigationPane(TkxNavBarNavigationPaneBehaviorOptions* Value) { FNavigationPane->Assign(Value); }
  TkxNavBarSideBarBehaviorOptions* SideBar() const { return FSideBar; }
  void SetSideBar(TkxNavBarSideBarBehaviorOptions* Value) { FSideBar->Assign(Value); }

 private:
  TkxNavBarCommonBehaviorOptions* FCommon = nullptr;                 // owned
  TkxNavBarNavigationPaneBehaviorOptions* FNavigationPane = nullptr; // owned
  TkxNavBarSideBarBehaviorOptions* FSideBar = nullptr;               // owned
};

// ---------------------------------------------------------------------------------------------------
// View options

class TkxNavBarCommonViewOptions : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarCommonViewOptions, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarCommonViewOptions)
 public:
  void Assign(TPersistent* Source) override;
  bool ShowGroupCaptions() const { return FShowGroupCaptions; }
  // A change makes the nav bar rebuild its layout; setting the same value again costs nothing.
  void SetShowGroupCaptions(bool Value);

 private:
  bool FShowGroupCaptions = true;
};

// Unlike the common view options, these mix two kinds of refresh: ShowSpecialGroup rebuilds the
// layout, while SpaceBetweenGroups just recalculates it.
class TkxNavBarExplorerBarViewOptions : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarExplorerBarViewOptions, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarExplorerBarViewOptions)
 public:
  void Assign(TPersistent* Source) override;
  bool ShowSpecialGroup() const { return FShowSpecialGroup; }
  void SetShowSpecialGroup(bool Value);
  // Never below 0.
  Integer SpaceBetweenGroups() const { return FSpaceBetweenGroups; }
  // Negative input is raised to 0 and not rejected: -3 is stored as 0.
  void SetSpaceBetweenGroups(Integer Value);

 private:
  bool FShowSpecialGroup = false;
  // Starts at its lower bound, so a first negative value changes nothing.
  Integer FSpaceBetweenGroups = 0;
};

// Every option here influences the layout, so none has a setter that merely stores.
class TkxNavBarNavigationPaneViewOptions : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarNavigationPaneViewOptions, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarNavigationPaneViewOptions)
 public:
  void Assign(TPersistent* Source) override;
  // Never below -1 (no limit).
  Integer MaxVisibleGroups() const { return FMaxVisibleGroups; }
  // Input below -1 is raised to -1, so callers can rely on one single value for no limit.
  void SetMaxVisibleGroups(Integer Value);
  bool OverflowPanelUseSmallImages() const { return FOverflowPanelUseSmallImages; }
  void SetOverflowPanelUseSmallImages(bool Value);
  bool ShowActiveGroupCaptionWhenCollapsed() const { return FShowActiveGroupCaptionWhenCollapsed; }
  // Needs a recalculation only, not the rebuild that the other setters of this class request.
  void SetShowActiveGroupCaptionWhenCollapsed(bool Value);
  bool ShowHeader() const { return FShowHeader; }
  void SetShowHeader(bool Value);
  bool ShowOverflowPanel() const { return FShowOverflowPanel; }
  void SetShowOverflowPanel(bool Value);

 private:
  // -1 means no limit and is also the published default, so an untouched nav bar does not restrict
  // its groups.
  Integer FMaxVisibleGroups = -1;
  bool FOverflowPanelUseSmallImages = true;
  bool FShowActiveGroupCaptionWhenCollapsed = false;
  bool FShowHeader = true;
  bool FShowOverflowPanel = true;
};

// The counterpart of TkxNavBarBehaviorOptions for the view: it owns three parts, hands out their
// pointers and takes new values by copying.
class TkxNavBarViewOptions : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarViewOptions, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarViewOptions)
 public:
  // Must run before the parts are used; it creates all three for the given nav bar.
  void Create(TkxCustomNavBar* ANavBar) override;
  void Destroy() override;
  // Passes each part of the source to the matching part here, whose setters then decide which
  // refreshes are needed.
  void Assign(TPersistent* Source) override;

  TkxNavBarCommonViewOptions* Common() const { return FCommon; }
  // Copies from Value into the owned part; the pointer itself is not taken over.
  void SetCommon(TkxNavBarCommonViewOptions* Value) { FCommon->Assign(Value); }
  TkxNavBarExplorerBarViewOptions* ExplorerBar() const { return FExplorerBar; }
  void SetExplorerBar(TkxNavBarExplorerBarViewOptions* Value) { FExplorerBar->Assign(Value); }
  TkxNavBarNavigationPaneViewOptions* NavigationPane() const { return FNavigationPane; }
  void SetNavigationPane(TkxNavBarNavigationPaneViewOptions* Value) { FNavigationPane->Assign(Value); }

 private:
  TkxNavBarCommonViewOptions* FCommon = nullptr;                 // owned
  TkxNavBarExplorerBarViewOptions* FExplorerBar = nullptr;       // owned
  TkxNavBarNavigationPaneViewOptions* FNavigationPane = nullptr; // owned
};

// The six image lists of groups and links: normal, hot-tracked and disabled, each large and small. A
// list that is freed is forgotten; a change of a list lays the nav bar out again.
class TkxNavBarImageOptions : public TkxNavBarNexusPersistent {
  KX_CLASS(TkxNavBarImageOptions, TkxNavBarNexusPersistent)
  KX_PUBLISHED(TkxNavBarImageOptions)
 public:
  // The enumerators are indexes into FImages. ilCount gives the array its size and is not a slot,
  // so it must not be passed to Images or SetImages.
  enum TList { ilSmall, ilLarge, ilHotSmall, ilHotLarge, ilDisabledSmall, ilDisabledLarge, ilCount };
  void Assign(TPersistent* Source) override;
  // Returns null for a slot that has no list. The result is borrowed from its owner.
  TCustomImageList* Images(TList AList) const { return FImages[AList]; }
  // The named setters below all end up here, so the sender registration and the invalidation are
  // handled in one place.
  void SetImages(TList AList, TCustomImageList* Value);

  TCustomImageList* SmallImages() const { return FImages[ilSmall]; }
  void SetSmallImages(TCustomImageList* Value) { SetImages(ilSmall, Value); }
  TCustomImageList* LargeImages() const { return FImages[ilLarge]; }
  void SetLargeImages(TCustomImageList* Value) { SetImages(ilLarge, Value); }
  TCustomImageList* HotSmallImages() const { return FImages[ilHotSmall]; }
  void SetHotSmallImages(TCustomImageList* Value) { SetImages(ilHotSmall, Value); }
  TCustomImageList* HotLargeImages() const { return FImages[ilHotLarge]; }
  void SetHotLargeImages(TCustomImageList* Value) { SetImages(ilHotLarge, Value); }
  TCustomImageList* DisabledSmallImages() const { return FImages[ilDisabledSmall]; }
  void SetDisabledSmallImages(TCustomImageList* Value) { SetImages(ilDisabledSmall, Value); }
  TCustomImageList* DisabledLargeImages() const { return FImages[ilDisabledLarge]; }
  void SetDisabledLargeImages(TCustomImageList* Value) { SetImages(ilDisabledLarge, Value); }

 protected:
  // Clears the slots that hold a component being freed, so that they do not keep a dangling
  // pointer.
  void FreeNotification(TComponent* AComponent) override;

 private:
  // Not owned. The same list may stand in more than one slot, which is why removal and clearing
  // look at the whole array.
  TCustomImageList* FImages[ilCount] = {};
};

// These types appear in the handler signatures as pointers, so declarations are enough.
class TCanvas;
class TkxNavBarViewInfo;
class TkxNavBarGroupViewInfo;
class TkxNavBarLinkViewInfo;
class TkxNavBarGroup;
class TkxNavBarItemLink;

// Handlers that draw a part of the nav bar themselves: each gets the nav bar, the canvas and the part's
// layout object, and sets AHandled to keep the view's own drawing away. The hint handlers also get the
// hint text, its rectangle and the hot group or link.
using TkxNavBarCustomDrawEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, TkxNavBarViewInfo* AViewInfo, bool& AHandled)>;
using TkxNavBarCustomDrawGroupEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, TkxNavBarGroupViewInfo* AViewInfo, bool& AHandled)>;
using TkxNavBarCustomDrawLinkEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, TkxNavBarLinkViewInfo* AViewInfo, bool& AHandled)>;
using TkxNavBarCustomDrawGroupHintEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, TkxNavBarGroup* AGroup, const String& AHint,
                       TRect& R, bool& AHandled)>;
using TkxNavBarCustomDrawLinkHintEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, TkxNavBarItemLink* ALink, const String& AHint,
                       TRect& R, bool& AHandled)>;

// A plain set of public handlers with no setters: storing one does not redraw the nav bar, so the
// new handler is used from the next paint on.
class TkxNavBarCustomDrawEvents : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarCustomDrawEvents, TkxNavBarPersistent)
 public:
  void Assign(TPersistent* Source) override;

  // An empty handler means that nothing is assigned. Test it before calling, because calling an
  // empty std::function throws.
  TkxNavBarCustomDrawEvent Background;
  TkxNavBarCustomDrawGroupEvent GroupCaption;
  TkxNavBarCustomDrawGroupEvent GroupClientBackground;
  TkxNavBarCustomDrawGroupEvent GroupClientForeground;
  TkxNavBarCustomDrawGroupHintEvent GroupHint;
  TkxNavBarCustomDrawLinkEvent Link;
  TkxNavBarCustomDrawLinkHintEvent LinkHint;
  // The two scroll buttons have the same signature, so a handler shared between them cannot tell
  // them apart by its parameter types.
  TkxNavBarCustomDrawEvent BottomScrollButton;
  TkxNavBarCustomDrawEvent TopScrollButton;
  TkxNavBarCustomDrawEvent NavigationPaneHeader;
  TkxNavBarCustomDrawEvent NavigationPaneSplitter;
  TkxNavBarCustomDrawEvent NavigationPaneOverflowPanel;
  // Uses the group hint signature, so one handler can serve both this hint and GroupHint.
  TkxNavBarCustomDrawGroupHintEvent NavigationPaneOverflowPanelHint;
};

// The nav bar's cursors: its own, the drag and drag-copy cursors, and those over a hot group or link.
class TkxNavBarCursors : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarCursors, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarCursors)
 public:
  void Assign(TPersistent* Source) override;

  TCursor Cursor() const;
  // Changes the cursor of the nav bar control itself, so it has the same effect as setting it
  // there.
  void SetCursor(TCursor Value);
  TCursor DragCursor() const;
  void SetDragCursor(TCursor Value);
  // This cursor and the two hot-tracking ones are stored here and merely read when needed; setting
  // them does not notify the nav bar.
  TCursor DragCopyCursor() const { return FDragCopyCursor; }
  void SetDragCopyCursor(TCursor Value) { FDragCopyCursor = Value; }
  TCursor HotTrackedGroupCursor() const { return FHotTrackedGroupCursor; }
  void SetHotTrackedGroupCursor(TCursor Value) { FHotTrackedGroupCursor = Value; }
  TCursor HotTrackedLinkCursor() const { return FHotTrackedLinkCursor; }
  void SetHotTrackedLinkCursor(TCursor Value) { FHotTrackedLinkCursor = Value; }

 private:
  TCursor FDragCopyCursor = -1119;
  // 0 is crDefault, the value published as this property's default.
  TCursor FHotTrackedGroupCursor = 0;
  TCursor FHotTrackedLinkCursor = -1118;
};

// The view a nav bar that follows the look-and-feel (View -1) takes for each look-and-feel style. A
// change makes the nav bar look again at the view it uses.
class TkxNavBarLookAndFeelSchemes : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarLookAndFeelSchemes, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarLookAndFeelSchemes)
 public:
  void Assign(TPersistent* Source) override;
  // Unchecked table access: AStyle must be one of the styles up to lfsSkin.
  Integer Views(TgxLookAndFeelStyle AStyle) const { return FViews[AStyle]; }
  // The six named setters go through here, so each of them skips an equal value and reports a real
  // change.
  void SetViews(TgxLookAndFeelStyle AStyle, Integer Value);

  Integer Flat() const { return FViews[lfsFlat]; }
  void SetFlat(Integer Value) { SetViews(lfsFlat, Value); }
  Integer Standard() const { return FViews[lfsStandard]; }
  void SetStandard(Integer Value) { SetViews(lfsStandard, Value); }
  Integer UltraFlat() const { return FViews[lfsUltraFlat]; }
  void SetUltraFlat(Integer Value) { SetViews(lfsUltraFlat, Value); }
  Integer Native() const { return FViews[lfsNative]; }
  void SetNative(Integer Value) { SetViews(lfsNative, Value); }
  Integer Office11() const { return FViews[lfsOffice11]; }
  void SetOffice11(Integer Value) { SetViews(lfsOffice11, Value); }
  Integer Skin() const { return FViews[lfsSkin]; }
  void SetSkin(Integer Value) { SetViews(lfsSkin, Value); }

 protected:
  // Virtual, so a derived class can extend the reaction to a change of the table.
  virtual void Changed();

 private:
  // Indexed by style ordinal. The values agree with the published defaults when read as Flat 1,
  // Standard 0, UltraFlat 1, Native 17, Office11 13 and Skin 15, so a change to the style enum's
  // order must be followed here.
  Integer FViews[lfsSkin + 1] = {1, 0, 1, 17, 13, 15};
};
