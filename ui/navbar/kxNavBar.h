// The navigation bar control: it owns the style options, keeps the keyboard focus among its accessible
// objects and streams its style items as its children. The start-up of the navigation bar's units.
#pragma once

#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/gxDesignHelper.h"
#include "ui/navbar/kxNavBarBase.h"
#include "ui/navbar/kxNavBarItems.h"
#include "ui/navbar/kxNavBarOptions.h"
#include "ui/navbar/kxNavBarStyles.h"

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
using TkxNavBarGroupChangingEvent =
    std::function<void(TObject* Sender, TkxNavBarGroup* ANewGroup, bool& AAllowChange)>;

class TkxCustomNavBar : public TgxControl {
  KX_CLASS(TkxCustomNavBar, TgxControl)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // Groups, then items, then style items, each only when the root owns it.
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
  // A group was expanded or collapsed: the sibling rule, then a new layout.
  virtual void ExpandStateChanged(TkxNavBarGroup* AGroup);
  void MultipleGroupExpansionChanged();
  // A group leaves the collection: the nav bar forgets it.
  void GroupExtracted(TkxNavBarGroup* AGroup);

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

  TkxNavBarBehaviorOptions* OptionsBehavior() const { return FOptionsBehavior; }
  void SetOptionsBehavior(TkxNavBarBehaviorOptions* Value) { FOptionsBehavior->Assign(Value); }

  TNotifyEvent OnActiveGroupChanged;
  TkxNavBarGroupChangingEvent OnActiveGroupChanging;

  // A helper whose owner object went: the focus leaves it when it held the focus.
  virtual void AccessibleObjectOwnerObjectDestroyedNotification(TkxNavBarCustomAccessibilityHelper* AObject);
  // Nothing while loading or being destroyed; else a repaint, of the children too for doRecreate.
  void InvalidateAll(TkxNavBarChangeType AType);

  // The object that has the keyboard focus inside the nav bar, or nil. A change tells the old and the
  // new object (FocusedChanged, asking them to be made visible).
  TkxNavBarCustomAccessibilityHelper* FocusedAccessibleObject() const { return FFocusedAccessibleObject; }
  void SetFocusedAccessibleObject(TkxNavBarCustomAccessibilityHelper* Value);

  IgxDesignHelper* DesignHelper() const { return FDesignHelper; }
  void SetDesignHelper(IgxDesignHelper* Value) { FDesignHelper = Value; }
  TkxNavBarStyleOptions* OptionsStyle() const { return FOptionsStyle; }
  void SetOptionsStyle(TkxNavBarStyleOptions* Value) { FOptionsStyle->Assign(Value); }

 protected:
  void SetChildOrder(TComponent* Child, Integer Order) override;
  virtual void DoActiveGroupChanged();
  virtual void DoActiveGroupChanging(TkxNavBarGroup* ANewGroup, bool& AAllowChange);

 private:
  TkxNavBarGroup* FActiveGroup = nullptr;
  Integer FActiveGroupIndex = -1;
  TkxNavBarGroups* FGroups = nullptr; // owned
  TkxNavBarInternalStates FInternalState;
  TkxNavBarItems* FItems = nullptr;                     // owned
  TkxNavBarBehaviorOptions* FOptionsBehavior = nullptr; // owned
  Integer FUpdateLock = 0;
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
