// The customization window that a customizing bar manager opens: its pages of toolbars, commands and
// options, and at design time the list of all commands and the group editor; the Close and Help buttons.
// Read from its text form over the base window's; kxBarCustomizationFormInitialize makes it the class
// that kxBarCustomizing opens.
#pragma once

#include <functional>

#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "ui/bars/kxBarCustomizingForm.h"

class TkxBarCustomizationForm : public TkxBarCustomCustomizationForm {
  KX_CLASS(TkxBarCustomizationForm, TkxBarCustomCustomizationForm)
  KX_PUBLISHED(TkxBarCustomizationForm)
 public:
  // The base window over ABarManager, the heading bevels stretched after their labels; at design time
  // the manager's item-link events rebuild the all-commands list once per burst of changes, each
  // after the program's own handler, which comes back when the window closes.
  void Create(TkxBarManager* ABarManager) override;
  void Destroy() override;

  TListBox* GetBarListBox() override { return lbBarsList; }
  TListBox* GetCategoriesList() override { return lbCategories; }
  TListBox* GetItemsListBox() override { return lbItems; }
  void ItemsChange(TObject* Sender, TComponent* AItem, TgxComponentCollectionNotification AAction) override;
  // Rebuilds the toolbars, categories, commands, all commands and groups, in this order.
  void SynchronizeListBoxes() override;
  void PrepareControls() override;
  // The base window's handlers, then the list procedures and the group-list handler this window
  // replaced.
  void RestoreOldEvents() override;
  void UpdateItemDescription(const String& AText) override;
  // The toolbars, commands, all commands and groups follow the designer; the categories and the
  // members of a group do not.
  void DesignSelectionChanged(TObject* Sender, TObject* AComponent) override;
  // The page of that index among all pages (hidden ones counted).
  void SelectPage(Integer AIndex) override;
  void SwitchToItemsPage() override;
  void UpdateHelpButton() override;
  // The options panel of the manager's paint style with the manager's values, the dependent boxes
  // enabled by the boxes they depend on.
  void UpdateOptions() override;

  // The item of a row of the all-commands list, none out of range.
  TkxBarItem* AllCommandList(Integer AIndex);
  // The one selected group, none with none or several selected.
  TkxBarGroup* SelectedGroup();
  // The widths of the all-commands columns: name, caption, link count, shortcut.
  Integer AllCommandsColumnWidth(Integer AColumn) const;
  // The remembered selection of the member list.
  TgxComponentList* SelectedGroupItems() const { return FSelectedGroupItems; }

  // Handlers the form text names.
  void BHelpClick(TObject* Sender);
  void BCloseClick(TObject* Sender);
  void CBMenusShowRecentItemsFirstClick(TObject* Sender);
  void CBShowFullMenusAfterDelayClick(TObject* Sender);
  void BResetUsageDataClick(TObject* Sender);
  void CBLargeIconsClick(TObject* Sender);
  void CBHint1Click(TObject* Sender);
  void CBHint1ExClick(TObject* Sender);
  void CBHint2Click(TObject* Sender);
  void ComboBoxMenuAnimationsChange(TObject* Sender);
  void lbItemsDrawItem(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State);
  void LAllCommandsClick(TObject* Sender);
  void LAllCommandsDrawItem(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State);
  void CBShowCommandsWithShortCutClick(TObject* Sender);
  void lbGroupsClick(TObject* Sender);
  void lbGroupItemsClick(TObject* Sender);
  void lbGroupsDrawItem(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State);
  void lbGroupsMeasureItem(TWinControl* Control, Integer Index, Integer& Height);
  void aAddGroupExecute(TObject* Sender);
  void aDeleteGroupExecute(TObject* Sender);
  void aMoveGroupExecute(TObject* Sender);
  void aAddGroupItemExecute(TObject* Sender);
  void aDeleteGroupItemExecute(TObject* Sender);
  void aMoveGroupItemExecute(TObject* Sender);

  // The components of the form text.
  TPanel* Panel1 = nullptr;
  TPanel* Panel2 = nullptr;
  TPanel* Panel3 = nullptr;
  TPanel* Panel4 = nullptr;
  TPanel* Panel5 = nullptr;
  TPanel* Panel6 = nullptr;
  TPanel* Panel7 = nullptr;
  TPanel* Panel8 = nullptr;
  TPanel* Panel9 = nullptr;
  TBitBtn* BHelp = nullptr;
  TButton* BClose = nullptr;
  TPageControl* PageControl = nullptr;
  TTabSheet* tsToolbars = nullptr;
  TLabel* LabelToobars = nullptr;
  TListBox* lbBarsList = nullptr;
  TButton* BBarNew = nullptr;
  TButton* BBarRename = nullptr;
  TButton* BBarDelete = nullptr;
  TButton* BBarReset = nullptr;
  TTabSheet* tsItems = nullptr;
  TLabel* LabelCategories = nullptr;
  TLabel* LabelCommands = nullptr;
  TControl* CategoriesPopupButtonPlace = nullptr;
  TControl* CommandsPopupButtonPlace = nullptr;
  TListBox* lbCategories = nullptr;
  TListBox* lbItems = nullptr;
  TLabel* LabelDescription = nullptr;
  TBevel* Bevel1 = nullptr;
  TLabel* DescriptionLabel = nullptr;
  TTabSheet* tsOptions = nullptr;
  TPanel* StandardOptionsPanel = nullptr;
  TCheckBox* CBLargeIcons = nullptr;
  TCheckBox* CBHint1 = nullptr;
  TCheckBox* CBHint2 = nullptr;
  TLabel* LabelMenuAnimations = nullptr;
  TComboBox* ComboBoxMenuAnimations = nullptr;
  TPanel* EnhancedOptionsPanel = nullptr;
  TLabel* Label3 = nullptr;
  TBevel* Bevel3 = nullptr;
  TCheckBox* CBMenusShowRecentItemsFirst = nullptr;
  TCheckBox* CBShowFullMenusAfterDelay = nullptr;
  TButton* BResetUsageData = nullptr;
  TLabel* Label2 = nullptr;
  TBevel* Bevel2 = nullptr;
  TCheckBox* CBLargeIconsEx = nullptr;
  TCheckBox* CBHint1Ex = nullptr;
  TCheckBox* CBHint2Ex = nullptr;
  TLabel* Label1 = nullptr;
  TComboBox* ComboBoxMenuAnimationsEx = nullptr;
  TTabSheet* tsCommands = nullptr;
  TListBox* LAllCommands = nullptr;
  TCheckBox* CBShowCommandsWithShortCut = nullptr;
  TTabSheet* tsGroups = nullptr;
  TGroupBox* gbGroups = nullptr;
  TToolBar* tbGroups = nullptr;
  TListBox* lbGroups = nullptr;
  TBevel* Bevel4 = nullptr;
  TGroupBox* gpGroupItems = nullptr;
  TToolBar* tbGroupItems = nullptr;
  TListBox* lbGroupItems = nullptr;
  TTabSheet* TabSheet1 = nullptr;
  TTreeView* tvKeyTips = nullptr;
  TActionList* alGroupCustomize = nullptr;
  TAction* aAddGroup = nullptr;
  TAction* aDeleteGroup = nullptr;
  TAction* aMoveUpGroup = nullptr;
  TAction* aMoveDownGroup = nullptr;
  TAction* aAddGroupItem = nullptr;
  TAction* aDeleteGroupItem = nullptr;
  TAction* aMoveUpGroupItem = nullptr;
  TAction* aMoveDownGroupItem = nullptr;

 protected:
  // The components of the text bound to their fields as soon as the text is read, before the base
  // window asks for its lists.
  void Loaded() override;

 private:
  template <class T> T* Child(const char16_t* AName);
  void SetupBevelSize();
  void FitTabs();
  void PrepareMenuAnimationsLabel(TLabel* ALabel, TComboBox* ACombo);
  void PrepareMenuAnimationsCombo(TLabel* ALabel, TComboBox* ACombo);
  void OnItemLinkChange(TkxBarManager* ABarManager, TkxBarItemLink* ALink);
  void GroupsChange(TObject* Sender, TComponent* AItem, TgxComponentCollectionNotification AAction);
  void AllCommandListBoxWndProc(TMessage& Message);
  void GroupListBoxWndProc(TMessage& Message);
  void GroupItemListBoxWndProc(TMessage& Message);
  // The keys both group lists share: Ctrl+Up and Ctrl+Down move (eaten), Insert adds, Delete deletes.
  bool GroupListKeyDown(TMessage& Message, TAction* AAdd, TAction* ADelete, TAction* AMoveUp,
                        TAction* AMoveDown);
  void RefreshAllCommandListBox();
  void RebuildAllCommands();
  void RebuildGroups(TMessage& Message);
  void RebuildGroupItems(TMessage& Message);
  void UpdateGroupEvents();
  void UpdateGroupItemEvents();
  void RememberGroupItemSelection();
  void GetKeyTipsTree(class IkxBarAccessibilityHelper* AHelper, TTreeNode* AParent);
  bool IsAllCommandsPageUsed() const;

  Integer FAllCommandsNameWidth = 0;
  Integer FAllCommandsCaptionWidth = 0;
  Integer FAllCommandsLinksCountWidth = 0;
  Integer FAllCommandsShortCutWidth = 0;
  TWndMethod FAllCommandListBoxOldWndProc;
  TWndMethod FGroupListBoxOldWndProc;
  TWndMethod FGroupItemListBoxOldWndProc;
  TgxComponentListChangeEvent FGroupsOldChangeEvent;
  bool FGroupsEventReplaced = false;
  // The manager's item-link events as the program set them, back when the window goes.
  std::function<void(TkxBarManager*, TkxBarItemLink*)> FOldItemLinkAdd, FOldItemLinkChange,
      FOldItemLinkDelete;
  bool FItemLinkEventsReplaced = false;
  TgxComponentList* FSelectedGroupItems = nullptr;
};

// The dialog that picks the groups and items to add to a group: true when the user confirmed, the
// chosen objects appended to AList. The unit's start-up makes it the group-members dialog.
extern std::function<bool(TkxBarGroup* AGroup, TList* AList)> kxBarCustomizationChooseGroupItem;

// The unit's start-up: the form text registered and the window made the one kxBarCustomizing opens.
void kxBarCustomizationFormInitialize();
