// The helpers that expose the navigation pane's own parts to screen readers and carry the keyboard focus
// to them: the overflow panel with its icons and chevron, the header sign, the active group's reflection
// caption, and the collapsed strip with its bar and links. Like the nav bar's other helpers they keep
// nothing but their place: each answer is read from the pane's last layout.
#pragma once

#include <vector>

#include "ui/navbar/kxNavBarBase.h"

class TkxNavBarItemPanelViewInfo;
class TkxNavBarNavigationPaneViewInfo;
class TkxNavBarOverflowPanelViewInfo;

// A row of like parts (the overflow icons, the collapsed links): one item helper per part, kept as many
// as the layout has before any child is read, then one extra part of the row's own (its chevron or bar).
class TkxNavBarItemCollectionAccessibilityHelper : public TkxNavBarCustomAccessibilityHelper {
  KX_ABSTRACT_CLASS(TkxNavBarItemCollectionAccessibilityHelper, TkxNavBarCustomAccessibilityHelper)
 public:
  void Destroy() override;
  // The attached helpers, the items, then the extra part.
  TgxAccessibilityHelper* GetChild(Integer AIndex) override;
  Integer GetChildCount() override;
  // As many item helpers as the layout has items: missing ones made, surplus ones let go from the end.
  void CheckItemIAccessibilityHelperCount();
  TkxNavBarCustomAccessibilityHelper* ItemHelper(Integer AIndex);

 protected:
  virtual Integer GetActualItemCount() = 0;
  virtual TClass GetItemAccessibilityHelperClass() = 0;
  virtual TkxNavBarCustomAccessibilityHelper* GetExtraChild() { return nullptr; }
  bool IsContainer() override { return true; }
  void SetItemIAccessibilityHelperCount(Integer ACount);

 private:
  std::vector<TkxNavBarCustomAccessibilityHelper*> FItemIAccessibilityHelpers; // one reference each
};

// One part of a row, known by its index; its owner object is the row's owner.
class TkxNavBarItemCollectionItemAccessibilityHelper : public TkxNavBarCustomAccessibilityHelper {
  KX_ABSTRACT_CLASS(TkxNavBarItemCollectionItemAccessibilityHelper, TkxNavBarCustomAccessibilityHelper)
 public:
  void SetCollection(TkxNavBarItemCollectionAccessibilityHelper* ACollection, Integer AIndex);
  TgxAccessibilityHelper* GetParent() override;
  // The row's state.
  Cardinal GetState(Integer AChildID) override;
  Integer ItemIndex() const { return FItemIndex; }

 protected:
  bool IsContainer() override { return false; }
  // Enter and Space click every part of a row.
  bool IsClickKey(Word AKey) override;

  TkxNavBarItemCollectionAccessibilityHelper* FCollection = nullptr;
  Integer FItemIndex = -1;
};

// A single part of the pane owned by one of its view infos; its parent is given at creation.
class TkxNavBarNavigationPanePartAccessibilityHelper : public TkxNavBarCustomAccessibilityHelper {
  KX_ABSTRACT_CLASS(TkxNavBarNavigationPanePartAccessibilityHelper, TkxNavBarCustomAccessibilityHelper)
 public:
  void SetParentHelper(TkxNavBarCustomAccessibilityHelper* AParent) { FParent = AParent; }
  // The given parent, else the nav bar's own helper.
  TgxAccessibilityHelper* GetParent() override;

 protected:
  bool IsContainer() override { return false; }
  bool IsClickKey(Word AKey) override;
  TkxNavBarNavigationPaneViewInfo* PaneViewInfo();

 private:
  TkxNavBarCustomAccessibilityHelper* FParent = nullptr;
};

// --- the overflow panel ------------------------------------------------------------------------------

class TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper
    : public TkxNavBarItemCollectionAccessibilityHelper {
  KX_CLASS(TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper,
           TkxNavBarItemCollectionAccessibilityHelper)
 public:
  void Destroy() override;
  TgxAccessibilityHelper* GetParent() override;
  // Invisible while the panel is hidden.
  Cardinal GetState(Integer AChildID) override;
  TkxNavBarOverflowPanelViewInfo* Panel() const;
  TkxNavBarCustomAccessibilityHelper* SignIAccessibilityHelper();

 protected:
  TRect GetBounds() override;
  Integer GetActualItemCount() override;
  TClass GetItemAccessibilityHelperClass() override;
  TkxNavBarCustomAccessibilityHelper* GetExtraChild() override { return SignIAccessibilityHelper(); }

 private:
  TkxNavBarCustomAccessibilityHelper* FSignIAccessibilityHelper = nullptr; // one reference
};

// An icon: invisible when it did not fit; a click activates its group.
class TkxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper
    : public TkxNavBarItemCollectionItemAccessibilityHelper {
  KX_CLASS(TkxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper,
           TkxNavBarItemCollectionItemAccessibilityHelper)
 public:
  Cardinal GetState(Integer AChildID) override;

 protected:
  TRect GetBounds() override;
  void Click(Word AKey) override;
};

// The chevron: a click opens the pane's menu at its middle.
class TkxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper
    : public TkxNavBarNavigationPanePartAccessibilityHelper {
  KX_CLASS(TkxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper,
           TkxNavBarNavigationPanePartAccessibilityHelper)
 public:
  Cardinal GetState(Integer AChildID) override;

 protected:
  TRect GetBounds() override;
  void Click(Word AKey) override;
};

// --- the header sign and the active group's reflection ------------------------------------------------

// Invisible and unavailable while the pane cannot collapse (or shows no header); a click collapses or
// expands the pane.
class TkxNavBarNavigationPaneHeaderSignAccessibilityHelper
    : public TkxNavBarNavigationPanePartAccessibilityHelper {
  KX_CLASS(TkxNavBarNavigationPaneHeaderSignAccessibilityHelper,
           TkxNavBarNavigationPanePartAccessibilityHelper)
 public:
  Cardinal GetState(Integer AChildID) override;

 protected:
  TRect GetBounds() override;
  void Click(Word AKey) override;
};

// The caption of the active group's reflection (the active group's own caption helper stands for its
// panel, whose caption is hidden). It stands for the group's caption helper while it is visible, so the
// group draws its focus there.
class TkxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper
    : public TkxNavBarNavigationPanePartAccessibilityHelper {
  KX_CLASS(TkxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper,
           TkxNavBarNavigationPanePartAccessibilityHelper)
 public:
  // Invisible and unavailable unless the active group is shown with captions on and has a reflection.
  Cardinal GetState(Integer AChildID) override;

 protected:
  TRect GetBounds() override;
  bool CanBeFocusedByDefault() override { return true; }
  bool IsClickKey(Word) override { return false; }
  TkxNavBarCustomAccessibilityHelper* GetAssociatedObject() override;
};

// --- the collapsed strip -----------------------------------------------------------------------------

class TkxNavBarItemPanelAccessibilityHelper : public TkxNavBarItemCollectionAccessibilityHelper {
  KX_CLASS(TkxNavBarItemPanelAccessibilityHelper, TkxNavBarItemCollectionAccessibilityHelper)
 public:
  void Destroy() override;
  TgxAccessibilityHelper* GetParent() override;
  // Invisible while the pane is expanded.
  Cardinal GetState(Integer AChildID) override;
  TkxNavBarItemPanelViewInfo* Panel() const;
  TkxNavBarCustomAccessibilityHelper* CollapseBarIAccessibilityHelper();

 protected:
  TRect GetBounds() override;
  Integer GetActualItemCount() override;
  TClass GetItemAccessibilityHelperClass() override;
  TkxNavBarCustomAccessibilityHelper* GetExtraChild() override { return CollapseBarIAccessibilityHelper(); }

 private:
  TkxNavBarCustomAccessibilityHelper* FCollapseBarIAccessibilityHelper = nullptr; // one reference
};

// A link of the strip: a click is the link's click.
class TkxNavBarItemPanelItemAccessibilityHelper : public TkxNavBarItemCollectionItemAccessibilityHelper {
  KX_CLASS(TkxNavBarItemPanelItemAccessibilityHelper, TkxNavBarItemCollectionItemAccessibilityHelper)
 protected:
  TRect GetBounds() override;
  bool CanBeFocusedByDefault() override { return true; }
  void Click(Word AKey) override;
};

// The strip's bar: a click opens the popup.
class TkxNavBarItemPanelCollapseBarAccessibilityHelper
    : public TkxNavBarNavigationPanePartAccessibilityHelper {
  KX_CLASS(TkxNavBarItemPanelCollapseBarAccessibilityHelper, TkxNavBarNavigationPanePartAccessibilityHelper)
 public:
  Cardinal GetState(Integer AChildID) override;

 protected:
  TRect GetBounds() override;
  bool CanBeFocusedByDefault() override { return true; }
  void Click(Word AKey) override;
};

// A helper of the class made for the owner and held once; let go with its owner.
TkxNavBarCustomAccessibilityHelper* kxNavBarMakePaneHelper(TkxNavBarCustomAccessibilityHelper*& AField,
                                                           TClass AClass, TObject* AOwner,
                                                           TkxCustomNavBar* ANavBar);
void kxNavBarReleasePaneHelper(TkxNavBarCustomAccessibilityHelper*& AField);
