// The navigation bar control: it owns the style options, keeps the keyboard focus among its accessible
// objects and streams its style items as its children. The start-up of the navigation bar's units.
#pragma once

#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/gxDesignHelper.h"
#include "ui/navbar/kxNavBarAnimation.h"
#include "ui/navbar/kxNavBarBase.h"
#include "ui/navbar/kxNavBarController.h"
#include "ui/navbar/kxNavBarItems.h"
#include "ui/navbar/kxNavBarOptions.h"
#include "ui/navbar/kxNavBarScrollBar.h"
#include "ui/navbar/kxNavBarStyles.h"

class TkxNavBarPainter;
class TkxNavBarViewInfo;
class TkxNavBarController;
class TkxNavBarCustomization;
class TgxTimer;

// The nav bar's cursors in the screen's cursor table, loaded when its units start.
constexpr TCursor crkxNavBarDrag = -1120;
constexpr TCursor crkxNavBarDragCopy = -1119;
constexpr TCursor crkxNavBarLinks = -1118;

enum TkxNavBarInternalState {
  nbisKeyDowned,
  nbisDragging,
  nbisAlreadyCollapsed,
  nbisAfterLoading,
  nbisGroupExpanding
};
using TkxNavBarInternalStates = TSet<TkxNavBarInternalState>;
using TkxNavBarLinkEvent = std::function<void(TObject* Sender, TkxNavBarItemLink* ALink)>;
using TkxNavBarGroupNotifyEvent = std::function<void(TObject* Sender, TkxNavBarGroup* AGroup)>;
class TkxNavBarGroupViewInfo;
using TkxNavBarCalcGroupClientHeightEvent =
    std::function<void(TkxCustomNavBar* Sender, TkxNavBarGroupViewInfo* AGroupViewInfo, Integer& AHeight)>;
using TkxNavBarGetGroupHintEvent =
    std::function<void(TObject* Sender, TkxNavBarGroup* AGroup, String& AHint)>;
using TkxNavBarGetLinkHintEvent =
    std::function<void(TObject* Sender, TkxNavBarItemLink* ALink, String& AHint)>;
using TkxNavBarCalcGroupHintRectEvent =
    std::function<void(TObject* Sender, TkxNavBarGroup* AGroup, TkxNavBarViewInfo* AViewInfo, TRect& R)>;
using TkxNavBarCalcLinkHintRectEvent =
    std::function<void(TObject* Sender, TkxNavBarItemLink* ALink, TkxNavBarViewInfo* AViewInfo, TRect& R)>;
// The hint rectangle of a navigation pane's icon (its group) or collapsed link (its item).
using TkxNavBarCalcNavigationPaneOverflowPanelHintRectEvent =
    std::function<void(TObject* Sender, TkxNavBarCustomItem* AItem, TRect& R, TkxNavBarViewInfo* AViewInfo)>;
using TkxNavBarGroupChangingEvent =
    std::function<void(TObject* Sender, TkxNavBarGroup* ANewGroup, bool& AAllowChange)>;

class TkxCustomNavBar : public TgxControl, public IkxNavigationClient {
  KX_CLASS(TkxCustomNavBar, TgxControl)
  KX_MESSAGE_MAP
 public:
  // As a navigation client: the visible root groups, the active one, and listeners told when the groups
  // change and when another group becomes active.
  std::vector<IkxNavigationItem*> GetNavigationItems() override { return FGroups->GetNavigationItems(); }
  IkxNavigationItem* GetSelectedItem() override { return ActiveGroup(); }
  void SetSelectedItem(IkxNavigationItem* Value) override;
  void AddNavigationClientListener(IkxNavigationClientListener* AListener) override;
  void RemoveNavigationClientListener(IkxNavigationClientListener* AListener) override;
  bool IsNavigationClient() const { return !FNavigationClientListeners.empty(); }
  // The action of every group's links' items is updated.
  void InitiateAction() override;

  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // A new width passes the view's check first (the navigation pane's collapsing rules).
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // Groups, then items, then style items, then child controls, each only when the root owns it.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void Loaded() override;

  // Groups and items
  TkxNavBarGroups* Groups() const { return FGroups; }
  TkxNavBarItems* Items() const { return FItems; }
  Integer RootGroupCount() const { return FGroups->RootGroupCount(); }
  TkxNavBarGroup* RootGroups(Integer AIndex) const { return FGroups->RootGroups(AIndex); }
  Integer VisibleGroupCount() const;
  virtual TClass GetGroupClass() { return TkxNavBarGroup::StaticClass(); }
  virtual TClass GetItemClass() { return TkxNavBarItem::StaticClass(); }
  // The active group: the stored one while it is visible, else the first visible root group (stored
  // when none was). Only root groups are active; a child group hands the request to its parent.
  TkxNavBarGroup* ActiveGroup();
  TkxNavBarGroup* ActiveGroupRaw() const { return FActiveGroup; }
  void SetActiveGroup(TkxNavBarGroup* Value);
  Integer ActiveGroupIndex();
  void SetActiveGroupIndex(Integer Value);
  // Clears the selected link of every group.
  void DeSelectLinks();
  // A group was expanded or collapsed: the sibling rule, then a new layout. Where the view and the
  // options allow it (and no group fills the rest or aligns other than at the top), the groups area moves
  // from the old layout to the new one in bands: the changing groups and the stretches between them.
  virtual void ExpandStateChanged(TkxNavBarGroup* AGroup);
  bool CanAnimateExpansion();
  TkxNavBarGroupAnimationController* AnimationController() const { return FAnimationController; }
  // The pictures of the groups area taken before and after the last animated change.
  TBitmap* ImageBeforeExpanding() const { return FNavBarImageBeforeExpanding; }
  TBitmap* ImageAfterExpanding() const { return FNavBarImageAfterExpanding; }
  void MultipleGroupExpansionChanged();
  // A group leaves the collection: the nav bar forgets it.
  void GroupExtracted(TkxNavBarGroup* AGroup);
  // A link goes: the nav bar forgets it as hot, pressed or dragged link.
  void LinkDestroyed(TkxNavBarItemLink* ALink);

  // Updating: the last EndUpdate lays everything out again; CancelUpdate only counts down.
  void BeginUpdate() { ++FUpdateLock; }
  void EndUpdate();
  void CancelUpdate() { --FUpdateLock; }
  Integer UpdateLock() const { return FUpdateLock; }
  // The stored layout in an ini file or a registry key: styles (with AStyles), items, groups, the active
  // group. Saving erases only the layout's own sections. Loading checks the whole layout first and
  // raises EkxException naming the section and key of the first fault, the nav bar unchanged.
  virtual void LoadFromRegIni(TCustomIniFile* AStorage, bool ALoadStyles = true);
  virtual void SaveToRegIni(TCustomIniFile* AStorage, bool ASaveStyles = true);
  void CheckRegIniLayout(TCustomIniFile* AStorage, bool ALoadStyles = true);

  // The collapsed navigation pane: collapsed while the option says so and the view can collapse, at the
  // view's collapsed width; expanded again at the width it had (OriginalWidth). A collapsible pane of a
  // view that can collapse is never narrower than the view's least expanded width. Each change of the
  // state is told once: OnCollapseStateChanged, then OnNavigationPaneCollapsed or ...Expanded.
  bool IsCollapsed();
  void CollapseStateChanged();
  void CheckCollapseState();
  Integer OriginalWidth() const { return FOriginalWidth; }
  void SetOriginalWidth(Integer Value) { FOriginalWidth = Value; }
  TNotifyEvent OnCollapseStateChanged;
  TNotifyEvent OnNavigationPaneCollapsed;
  TNotifyEvent OnNavigationPaneExpanded;
  // The collapsed pane's popup: a handler may refuse to show it (AAllow starts true); told once it shows.
  std::function<void(TObject* Sender, bool& AAllow)> OnNavigationPanePopupShowing;
  TNotifyEvent OnNavigationPanePopupShowed;
  bool DoCanShowPopupControl() {
    bool AAllow = true;
    if (OnNavigationPanePopupShowing) OnNavigationPanePopupShowing(this, AAllow);
    return AAllow;
  }
  void DoShowPopupControl() {
    if (OnNavigationPanePopupShowed) OnNavigationPanePopupShowed(this);
  }
  // How many groups the navigation pane shows as overflow icons instead of reflections: 0 while loading or
  // without a limit, else the visible groups beyond MaxVisibleGroups. One step more or fewer moves the
  // limit, while group captions show.
  Integer NavigationPaneOverflowPanelItemCount();
  bool CanDecNavigationPaneOverflowPanelItemCount();
  bool CanIncNavigationPaneOverflowPanelItemCount();
  void DoDecNavigationPaneOverflowPanelItemCount();
  void DoIncNavigationPaneOverflowPanelItemCount();

  TkxNavBarBehaviorOptions* OptionsBehavior() const { return FOptionsBehavior; }
  void SetOptionsBehavior(TkxNavBarBehaviorOptions* Value) { FOptionsBehavior->Assign(Value); }

  TNotifyEvent OnActiveGroupChanged;
  // The client height of an expanded group, after the view computed it.
  TkxNavBarCalcGroupClientHeightEvent OnCalcGroupClientHeight;
  // The hint of a group or link: its text before it is cut at the first bar, and the rectangle measured
  // for it before it moves beside the pointer.
  TkxNavBarGetGroupHintEvent OnGetGroupHint;
  TkxNavBarGetLinkHintEvent OnGetLinkHint;
  TkxNavBarCalcGroupHintRectEvent OnCalcGroupHintRect;
  TkxNavBarCalcLinkHintRectEvent OnCalcLinkHintRect;
  TkxNavBarCalcNavigationPaneOverflowPanelHintRectEvent OnCalcNavigationPaneOverflowPanelHintRect;
  TkxNavBarGroupChangingEvent OnActiveGroupChanging;
  TkxNavBarGroupNotifyEvent OnGroupClick;
  TkxNavBarGroupNotifyEvent OnGroupHotTrack;
  TkxNavBarGroupNotifyEvent OnGroupPress;
  TkxNavBarLinkEvent OnLinkClick;
  TkxNavBarLinkEvent OnLinkHotTrack;
  TkxNavBarLinkEvent OnLinkPress;

  // Views. View is the id asked for (-1: the look-and-feel's); ViewReal the registered one in use, the
  // highest registered id when the one asked for is not. The painter of that view is made on first
  // request; EkxException (skxCannotFindView) when no view is registered at all.
  Integer View() const { return FView; }
  void SetView(Integer Value);
  // The view the look-and-feel's active style takes by the schemes: a new painter when it is another.
  void CheckViewReal();
  TkxNavBarLookAndFeelSchemes* LookAndFeelSchemes() const { return FLookAndFeelSchemes; }
  void SetLookAndFeelSchemes(TkxNavBarLookAndFeelSchemes* Value) { FLookAndFeelSchemes->Assign(Value); }
  Integer ViewReal();
  // Written by a form only while loading: the view in use of a nav bar that follows the look-and-feel.
  void SetViewReal(Integer Value);
  // A form keeps View while it is the view in use, else ViewReal (View then reads back as -1).
  bool IsViewStored() const { return FView == FViewReal; }
  bool IsViewRealStored() const { return FView != FViewReal; }
  TkxNavBarPainter* Painter();
  TkxNavBarViewInfo* ViewInfo();
  TkxNavBarController* Controller();
  // Whether a painter exists or can be made (a view is registered): painting, layout and hit tests do
  // nothing without one.
  bool HasPainter();
  virtual TkxNavBarPainter* CreatePainter();
  // A new painter of the real view; unless loading the default styles are filled from it.
  void SetViewStyle(TkxNavBarPainter* Value);
  // A focused object that can no longer be focused loses the focus.
  void CheckFocusedAccessibleObject();
  // The nav bar an inner nav bar (of the navigation pane's popup) shows a part of, else nil. An inner nav
  // bar keeps its groups' captions hidden as asked.
  virtual TkxCustomNavBar* GetMasterNavBar() { return nullptr; }
  bool IsInternal() { return GetMasterNavBar() != nullptr; }

  // Mouse state that the view draws
  TkxNavBarGroup* HotTrackedGroup() const { return FHotTrackedGroup; }
  TkxNavBarItemLink* HotTrackedLink() const { return FHotTrackedLink; }
  TkxNavBarGroup* PressedGroup() const { return FPressedGroup; }
  TkxNavBarItemLink* PressedLink() const { return FPressedLink; }
  // What is dragged: the running drag's sources, else what the press began on.
  TkxNavBarGroup* SourceGroup() const {
    return kxNavBarDragObject ? kxNavBarDragObject->SourceGroup() : FSourceGroup;
  }
  TkxNavBarItemLink* SourceLink() const {
    return kxNavBarDragObject ? kxNavBarDragObject->SourceLink() : FSourceLink;
  }
  // An item dragged in from elsewhere, or the dragged link's item while Ctrl is held (a copy).
  TkxNavBarItem* SourceItem() const;
  void SetSourceItem(TkxNavBarItem* Value) { FSourceItem = Value; }
  const TPoint& SourcePoint() const { return FSourcePoint; }
  const TPoint& TargetPoint() const { return FTargetPoint; }
  void SetTargetPoint(const TPoint& Value) { FTargetPoint = Value; }
  // The bar of the whole control and the bar beside the open group's links; a scroll of either lays the
  // nav bar out again.
  TkxNavBarScrollBar* ScrollBar() const { return FScrollBar; }
  TkxNavBarGroupScrollBar* ActiveGroupScrollBar() const { return FActiveGroupScrollBar; }
  // The position of the control's bar while it shows or a group's expansion changes, else 0.
  Integer GetScrollPosition() const;
  bool ScrollButtonUpIsDown() const { return FScrollButtonUpIsDown; }
  bool ScrollButtonDownIsDown() const { return FScrollButtonDownIsDown; }
  // A nav bar drag runs (begun here or in another nav bar).
  bool EnableDragging() const { return kxNavBarDragObject || FInternalState.Contains(nbisDragging); }
  const TkxNavBarInternalStates& InternalState() const { return FInternalState; }

  // What the controller calls
  void DoGroupMouseDown(TkxNavBarGroup* AGroup);
  void DoGroupMouseUp(TkxNavBarGroup* AGroup);
  void DoGroupHotTrack(TkxNavBarGroup* AGroup);
  void DoLinkMouseDown(TkxNavBarItemLink* ALink);
  void DoLinkMouseUp(TkxNavBarItemLink* ALink);
  void DoLinkHotTrack(TkxNavBarItemLink* ALink);
  void DoTopScrollButtonDown();
  void DoTopScrollButtonUp();
  void DoBottomScrollButtonDown();
  void DoBottomScrollButtonUp();

  // Drag and drop, through the platform's drag: a press on a link or caption that moves more than 3
  // pixels begins it; the running drag's object keeps the drop target under the pointer, worked out by
  // the nav bar the pointer is over. Only the nav bar the drag began in takes the drop: it moves or
  // copies the source to the target.
  TkxNavBarGroup* TargetGroup() const {
    return kxNavBarDragObject ? kxNavBarDragObject->TargetGroup() : nullptr;
  }
  Integer TargetPosition() const { return kxNavBarDragObject ? kxNavBarDragObject->TargetPosition() : -1; }
  bool IsTargetValid() const { return TargetPosition() >= 0; }
  bool IsAllowDragLink() const;
  bool IsAllowDropLink() const;
  bool IsAllowDragGroup() const;
  bool IsAllowDropGroup() const;
  // The source item, link or group dropped on the target (each only when its drop is allowed, unless
  // ACheckFlags is off).
  void DoDragDrop(bool ACheckFlags = true);
  void DoItemDragDrop(TkxNavBarItem* AItem);
  void DoLinkDragDrop(TkxNavBarItemLink* ALink);
  void DoGroupDragDrop(TkxNavBarGroup* AGroup);
  // The drop at (X, Y) of a drag the nav bar accepted: the source goes to the target when the drag is
  // this nav bar's own and the target valid.
  virtual void DragDrop(Integer X, Integer Y);
  // The drag ends: its objects are freed, the press state cleared.
  void DragDone();
  // The platform's object of the drag that this nav bar runs, or nil.
  TDragObject* DragControlObject() const { return FDragObject; }

  // The design helper's view of the nav bar's objects.
  bool DesignerIsSelected(TPersistent* AObject);
  void DesignerModified();

  TkxNavBarCustomization* Customization() const { return FCustomization; }
  TkxNavBarViewOptions* OptionsView() const { return FOptionsView; }
  void SetOptionsView(TkxNavBarViewOptions* Value) { FOptionsView->Assign(Value); }
  TkxNavBarImageOptions* OptionsImage() const { return FOptionsImage; }
  TkxNavBarCustomDrawEvents* OnCustomDraw() const { return FOnCustomDraw; }
  TkxNavBarCursors* Cursors() const { return FCursors; }
  void SetCursors(TkxNavBarCursors* Value) { FCursors->Assign(Value); }
  void SetOnCustomDraw(TkxNavBarCustomDrawEvents* Value) { FOnCustomDraw->Assign(Value); }
  void SetOptionsImage(TkxNavBarImageOptions* Value) { FOptionsImage->Assign(Value); }

  // A helper whose owner object went: the focus leaves it when it held the focus.
  virtual void AccessibleObjectOwnerObjectDestroyedNotification(TkxNavBarCustomAccessibilityHelper* AObject);
  // A change of one item lays the nav bar out again; any other change rebuilds its layout.
  static TkxNavBarChangeType GetUpdateType(TgxComponentCollectionItem* AItem,
                                           TgxComponentCollectionNotification AAction);
  // Nothing while loading or being destroyed; else a repaint, of the children too for doRecreate.
  void InvalidateAll(TkxNavBarChangeType AType);

  // The object that has the keyboard focus inside the nav bar, or nil. A change tells the old and the
  // new object (FocusedChanged, asking them to be made visible).
  TkxNavBarCustomAccessibilityHelper* FocusedAccessibleObject() const { return FFocusedAccessibleObject; }
  void SetFocusedAccessibleObject(TkxNavBarCustomAccessibilityHelper* Value);

  // The nav bar's own accessibility helper, the root of its groups' and links', made on first request.
  TkxNavBarCustomAccessibilityHelper* IAccessibilityHelper();
  virtual TClass GetAccessibilityHelperClass();
  // Requires TabStop.
  bool CanFocus() override;

  // The link, or the group whose caption, has the keyboard focus; whether the focused caption is held
  // down by the keyboard.
  TkxNavBarItemLink* FocusedLink() const;
  TkxNavBarGroup* FocusedGroup() const;
  bool FocusedPressed() const;

  IgxDesignHelper* DesignHelper() const { return FDesignHelper; }
  void SetDesignHelper(IgxDesignHelper* Value) { FDesignHelper = Value; }
  TkxNavBarStyleOptions* OptionsStyle() const { return FOptionsStyle; }
  void SetOptionsStyle(TkxNavBarStyleOptions* Value) { FOptionsStyle->Assign(Value); }

 protected:
  void SetChildOrder(TComponent* Child, Integer Order) override;
  // "OriginalWidth" while the pane is collapsed.
  void DefineProperties(TFiler* Filer) override;
  // A customization dialog that went is forgotten.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The hint of the group caption or link under the pointer, through the view's controller.
  void CMHintShow(TMessage& Message);
  // The controller's cursor, else the hot group's or hot link's, else the control's.
  TCursor GetCurrentCursor(Integer X, Integer Y) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseLeave(TControl* AControl) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void Resize() override;
  // Arrows walk the focus among groups' captions and links; other keys go to the focused object.
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;
  // The drag begins with its nav bar drag object and the platform's one; it ends with DragDone.
  void DoStartDrag(TDragObject*& DragObject) override;
  void DoEndDrag(TObject* Target, Integer X, Integer Y) override;
  // Refused unless the running nav bar drag began here and has a target at (X, Y) (or the pointer is on
  // a scroll button); OnDragOver has the last word. Leaving clears the target.
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  virtual bool DoItemDragOver(TkxNavBarItem*) { return CheckDragDropAccept(); }
  virtual bool DoLinkDragOver(TkxNavBarItemLink*) { return CheckDragDropAccept(); }
  virtual bool DoGroupDragOver(TkxNavBarGroup*) { return CheckDragDropAccept(); }
  // Over a scroll button the scroll timer runs and the drag is accepted. Elsewhere it is accepted with a
  // drop target; a group whose caption is the target opens once the pointer has stayed on it for the
  // activation timer (300 ms).
  virtual bool CheckDragDropAccept();
  // The platform's drop: the nav bar's own (DragDrop), then OnDragDrop.
  void CMDrag(TMessage& Message);
  virtual void DoActiveGroupChanged();
  // The scroll bars take the look of the view.
  virtual void DoUpdateScrollBarStyle();
  virtual void DoActiveGroupChanging(TkxNavBarGroup* ANewGroup, bool& AAllowChange);
  void LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) override;

 private:
  void AssignDefaultStylesFromView(bool AKeepChanges);
  // The view that View asks for: the schemes' for the look-and-feel's active style when it is -1.
  Integer GetViewFromView();
  // Enter reaches the focused object as its key release.
  void CMDialogKey(TMessage& Message);
  // A caption's accelerator clicks its group, else a link's its link.
  void CMDialogChar(TMessage& Message);

  TkxNavBarCustomAccessibilityHelper* FIAccessibilityHelper = nullptr; // one reference

  void ScrollBarScroll(TObject* Sender, TScrollCode AScrollCode, Integer& AScrollPos);
  void RecreateExpansionImage(TBitmap*& AImage);

  TBitmap* FNavBarImageBeforeExpanding = nullptr; // owned
  TBitmap* FNavBarImageAfterExpanding = nullptr;  // owned
  TPoint FNavBarGroupOffsetBeforeExpanding, FNavBarGroupOffsetAfterExpanding;
  TkxNavBarGroupAnimationController* FAnimationController = nullptr; // owned
  std::vector<TkxNavBarGroup*> FChangeExpandStateGroups;

  TkxNavBarPainter* FPainter = nullptr;                     // owned
  TkxNavBarScrollBar* FScrollBar = nullptr;                 // owned
  TkxNavBarGroupScrollBar* FActiveGroupScrollBar = nullptr; // owned
  TkxNavBarCustomization* FCustomization = nullptr;         // owned
  Integer FView = 17;
  Integer FViewReal = 17;
  TkxNavBarViewOptions* FOptionsView = nullptr;               // owned
  TkxNavBarImageOptions* FOptionsImage = nullptr;             // owned
  TkxNavBarCustomDrawEvents* FOnCustomDraw = nullptr;         // owned
  TkxNavBarCursors* FCursors = nullptr;                       // owned
  TkxNavBarLookAndFeelSchemes* FLookAndFeelSchemes = nullptr; // owned
  std::vector<IkxNavigationClientListener*> FNavigationClientListeners;
  TkxNavBarGroup* FHotTrackedGroup = nullptr;
  TkxNavBarItemLink* FHotTrackedLink = nullptr;
  TkxNavBarGroup* FPressedGroup = nullptr;
  TkxNavBarItemLink* FPressedLink = nullptr;
  TkxNavBarGroup* FSourceGroup = nullptr;
  TkxNavBarItemLink* FSourceLink = nullptr;
  TkxNavBarItem* FSourceItem = nullptr;
  TShiftState FSourceShift;
  TPoint FSourcePoint{-1, -1};
  TPoint FTargetPoint{-1, -1};
  bool FScrollButtonUpIsDown = false;
  bool FScrollButtonDownIsDown = false;
  TDragObject* FDragObject = nullptr; // owned while its drag runs
  // Every 300 ms: the group still under the target point's caption opens when it is the candidate; the
  // open group's links move a row while the target point is on an enabled scroll button (else the
  // timer stops).
  void ActivateGroupTimerHandler();
  void ScrollTimerHandler();
  TgxTimer* FActivateGroupTimer = nullptr; // owned
  TgxTimer* FScrollTimer = nullptr;        // owned
  TkxNavBarGroup* FActiveGroupCandidate = nullptr;
  TkxNavBarGroup* FActiveGroup = nullptr;
  Integer FActiveGroupIndex = -1;
  TkxNavBarGroups* FGroups = nullptr; // owned
  TkxNavBarInternalStates FInternalState;
  TkxNavBarItems* FItems = nullptr;                     // owned
  TkxNavBarBehaviorOptions* FOptionsBehavior = nullptr; // owned
  Integer FUpdateLock = 0;
  Integer FOriginalWidth = 0;
  Integer FIsBoundsCheckingLockCount = 0;
  bool FIsCollapseStateChecking = false;
  TkxNavBarCustomAccessibilityHelper* FFocusedAccessibleObject = nullptr; // one reference
  IgxDesignHelper* FDesignHelper = nullptr;
  TkxNavBarStyleOptions* FOptionsStyle = nullptr; // owned
};

class TkxNavBar : public TkxCustomNavBar {
  KX_CLASS(TkxNavBar, TkxCustomNavBar)
  KX_PUBLISHED(TkxNavBar)
};

// Starts the navigation bar's units once: the streaming classes are registered and the three cursors
// loaded into the screen's table; the shut-down, handed to the units loader, undoes both. The resource
// strings register themselves.
void kxNavBarInitialize();
// Every view of the nav bar made known to the views factory by its unit, in the units' order (the nav
// bar's start-up does this), and taken back in the reverse order.
void kxNavBarRegisterViews();
void kxNavBarUnregisterViews();
