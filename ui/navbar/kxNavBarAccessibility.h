// The helpers that expose the nav bar to screen readers and carry its keyboard focus: the nav bar with
// its groups, each group's caption and link container, and the links. They keep nothing: each answer is
// read from the model and the last layout.
#pragma once

#include "ui/navbar/kxNavBarBase.h"

class TkxNavBarGroup;
class TkxNavBarGroupViewInfo;
class TkxNavBarItemLink;
class TkxNavBarLinkViewInfo;

class TkxNavBarAccessibilityHelper : public TkxNavBarCustomAccessibilityHelper {
  KX_CLASS(TkxNavBarAccessibilityHelper, TkxNavBarCustomAccessibilityHelper)
 public:
  // Every group of the collection, child groups too, after the attached helpers.
  TgxAccessibilityHelper* GetChild(Integer AIndex) override;
  Integer GetChildCount() override;

 protected:
  TRect GetBounds() override;
  bool IsContainer() override { return true; }
};

class TkxNavBarGroupAccessibilityHelper : public TkxNavBarCustomAccessibilityHelper {
  KX_CLASS(TkxNavBarGroupAccessibilityHelper, TkxNavBarCustomAccessibilityHelper)
 public:
  // The caption panel, then the link container.
  TgxAccessibilityHelper* GetChild(Integer AIndex) override;
  Integer GetChildCount() override;
  // The nav bar's helper, for child groups too.
  TgxAccessibilityHelper* GetParent() override;
  // Invisible with the group or while the group is not laid out.
  Cardinal GetState(Integer AChildID) override;
  TkxNavBarGroup* GetGroup() const;
  TkxNavBarGroupViewInfo* GetGroupViewInfo();

 protected:
  TRect GetBounds() override;
  bool IsContainer() override { return true; }
};

class TkxNavBarGroupCaptionPanelAccessibilityHelper : public TkxNavBarCustomAccessibilityHelper {
  KX_CLASS(TkxNavBarGroupCaptionPanelAccessibilityHelper, TkxNavBarCustomAccessibilityHelper)
 public:
  TgxAccessibilityHelper* GetParent() override;
  Cardinal GetState(Integer AChildID) override;
  TkxNavBarGroup* GetGroup() const;

 protected:
  TRect GetBounds() override;
  bool IsContainer() override { return false; }
  bool CanBeFocusedByDefault() override { return true; }
  // In a view with an active group Enter and Space click the caption as the mouse does; otherwise an
  // expandable group opens with "+", closes with "-" and toggles with Space.
  void Click(Word AKey) override;
  bool IsClickKey(Word AKey) override;
  void MakeVisible() override;
};

class TkxNavBarItemLinkContainerAccessibilityHelper : public TkxNavBarCustomAccessibilityHelper {
  KX_CLASS(TkxNavBarItemLinkContainerAccessibilityHelper, TkxNavBarCustomAccessibilityHelper)
 public:
  // The group's links and child groups in display order.
  TgxAccessibilityHelper* GetChild(Integer AIndex) override;
  Integer GetChildCount() override;
  TgxAccessibilityHelper* GetParent() override;
  // Invisible while the group shows no links or shows its control instead.
  Cardinal GetState(Integer AChildID) override;
  TkxNavBarGroup* GetGroup() const;

 protected:
  TRect GetBounds() override;
  bool IsContainer() override { return true; }
  bool IsScrollable(Integer& ADelta, Integer& AOffset) override;
};

class TkxNavBarItemLinkAccessibilityHelper : public TkxNavBarCustomAccessibilityHelper {
  KX_CLASS(TkxNavBarItemLinkAccessibilityHelper, TkxNavBarCustomAccessibilityHelper)
 public:
  TgxAccessibilityHelper* GetParent() override;
  // Unavailable without an item or when the link cannot be selected; invisible with a hidden item.
  Cardinal GetState(Integer AChildID) override;
  // The caption panel of the link's group takes the focus when it can.
  void RemoveFocus() override;
  TkxNavBarItemLink* GetLink() const;
  TkxNavBarLinkViewInfo* GetLinkViewInfo();

 protected:
  TRect GetBounds() override;
  bool IsContainer() override { return false; }
  bool CanBeFocusedByDefault() override { return true; }
  void Click(Word AKey) override;
  bool IsClickKey(Word AKey) override;
  void MakeVisible() override;
};
