// The nav bar's behaviour options: whether groups nest, expand together, animate and keep a selected
// link, and what may be dragged and dropped.
#pragma once

#include "platform/runtime/Types.h"
#include "ui/navbar/kxNavBarBase.h"

class TkxCustomNavBar;

// The small base of the nav bar's option objects: their owner is the nav bar.
class TkxNavBarPersistent : public TPersistent {
  KX_CLASS(TkxNavBarPersistent, TPersistent)
 public:
  virtual void Create(TkxCustomNavBar* ANavBar);
  TPersistent* GetOwner() const override;
  TkxCustomNavBar* NavBar() const { return FNavBar; }

 private:
  TkxCustomNavBar* FNavBar = nullptr;
};

enum TkxNavBarDragDropFlag { fAllowDragLink, fAllowDropLink, fAllowDragGroup, fAllowDropGroup };
using TkxNavBarDragDropFlags = TSet<TkxNavBarDragDropFlag>;

class TkxNavBarCommonBehaviorOptions : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarCommonBehaviorOptions, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarCommonBehaviorOptions)
 public:
  void Assign(TPersistent* Source) override;

  bool AllowChildGroups() const { return FAllowChildGroups; }
  // On: a new layout; off: every group becomes a root group again.
  void SetAllowChildGroups(bool Value);
  bool AllowExpandAnimation() const { return FAllowExpandAnimation; }
  void SetAllowExpandAnimation(bool Value) { FAllowExpandAnimation = Value; }
  bool AllowMultipleGroupExpansion() const { return FAllowMultipleGroupExpansion; }
  void SetAllowMultipleGroupExpansion(bool Value);
  bool AllowSelectLinks() const { return FAllowSelectLinks; }
  void SetAllowSelectLinks(bool Value);
  const TkxNavBarDragDropFlags& DragDropFlags() const { return FDragDropFlags; }
  void SetDragDropFlags(const TkxNavBarDragDropFlags& Value) { FDragDropFlags = Value; }
  bool EachGroupHasSelectedLink() const { return FEachGroupHasSelectedLink; }
  void SetEachGroupHasSelectedLink(bool Value);
  bool ShowGroupsHint() const { return FShowGroupsHint; }
  void SetShowGroupsHint(bool Value) { FShowGroupsHint = Value; }
  bool ShowLinksHint() const { return FShowLinksHint; }
  void SetShowLinksHint(bool Value) { FShowLinksHint = Value; }

 private:
  bool FAllowChildGroups = false;
  bool FAllowExpandAnimation = false;
  bool FAllowMultipleGroupExpansion = true;
  bool FAllowSelectLinks = false;
  TkxNavBarDragDropFlags FDragDropFlags{fAllowDragLink, fAllowDropLink, fAllowDragGroup, fAllowDropGroup};
  bool FEachGroupHasSelectedLink = false;
  bool FShowGroupsHint = false;
  bool FShowLinksHint = false;
};

class TkxNavBarBehaviorOptions : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarBehaviorOptions, TkxNavBarPersistent)
  KX_PUBLISHED(TkxNavBarBehaviorOptions)
 public:
  void Create(TkxCustomNavBar* ANavBar) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  TkxNavBarCommonBehaviorOptions* Common() const { return FCommon; }
  void SetCommon(TkxNavBarCommonBehaviorOptions* Value) { FCommon->Assign(Value); }

 private:
  TkxNavBarCommonBehaviorOptions* FCommon = nullptr; // owned
};
