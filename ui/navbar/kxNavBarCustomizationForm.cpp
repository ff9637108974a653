#include "ui/navbar/kxNavBarCustomizationForm.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/forms/ImgList.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Lists.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsTreeView.h"
#include "ui/foundation/kxCore.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarConsts.h"

namespace {

// The form as designed (96 DPI); its texts are replaced by the resource strings when it is localized.
const char kFormText[] = R"(object kxNavBarCustomizationForm: TkxNavBarCustomizationForm
  Left = 0
  Top = 0
  Width = 461
  Height = 498
  Caption = 'Customization'
  Color = clBtnFace
  ParentColor = False
  ShowHint = True
  OnShortCut = FormShortCut
  object alMain: TActionList
    OnUpdate = alMainUpdate
    object acAddGroup: TAction
      Caption = 'Add Group'
      ImageIndex = 3
      ShortCut = 32839
      OnExecute = acAddGroupExecute
    end
    object acAddChildGroup: TAction
      Caption = 'Add Child Group'
      ShortCut = 32836
      OnExecute = acAddChildGroupExecute
    end
    object acDeleteGroupOrLink: TAction
      Caption = 'Delete'
      ImageIndex = 2
      ShortCut = 46
      OnExecute = acDeleteGroupOrLinkExecute
    end
    object acExpandAll: TAction
      Caption = 'Expand All'
      ImageIndex = 1
      OnExecute = acExpandAllExecute
    end
    object acCollapseAll: TAction
      Caption = 'Collapse All'
      ImageIndex = 0
      OnExecute = acCollapseAllExecute
    end
    object acAddItem: TAction
      Caption = 'Add Item'
      ImageIndex = 4
      ShortCut = 32841
      OnExecute = acAddItemExecute
    end
    object acAddSeparator: TAction
      Caption = 'Add Separator'
      ImageIndex = 5
      ShortCut = 32851
      OnExecute = acAddSeparatorExecute
    end
    object acDeleteItem: TAction
      Caption = 'Delete'
      ImageIndex = 2
      ShortCut = 46
      OnExecute = acDeleteItemExecute
    end
    object acClose: TAction
      Caption = '&Close'
      ShortCut = 27
      OnExecute = acCloseExecute
    end
    object acRename: TAction
      Caption = 'acRename'
      ImageIndex = 6
      ShortCut = 113
      OnExecute = acRenameExecute
    end
    object acMoveItemUp: TAction
      Caption = 'Move &Up'
      ImageIndex = 7
      ShortCut = 16422
      OnExecute = acMoveItemUpExecute
    end
    object acMoveItemDown: TAction
      Caption = 'Move &Down'
      ImageIndex = 8
      ShortCut = 16424
      OnExecute = acMoveItemDownExecute
    end
    object acMoveGroupOrLinkUp: TAction
      Caption = 'Move &Up'
      ImageIndex = 7
      ShortCut = 16422
      OnExecute = acMoveGroupOrLinkUpExecute
    end
    object acMoveGroupOrLinkDown: TAction
      Caption = 'Move &Down'
      ImageIndex = 8
      ShortCut = 16424
      OnExecute = acMoveGroupOrLinkDownExecute
    end
  end
  object pmGroupAndLinks: TPopupMenu
    object pmGroupAndLinksItem1: TMenuItem
      Action = acExpandAll
    end
    object pmGroupAndLinksItem2: TMenuItem
      Action = acCollapseAll
    end
    object pmGroupAndLinksItem3: TMenuItem
      Caption = '-'
    end
    object pmGroupAndLinksItem4: TMenuItem
      Action = acAddGroup
    end
    object pmGroupAndLinksItem5: TMenuItem
      Action = acAddChildGroup
    end
    object pmGroupAndLinksItem6: TMenuItem
      Action = acDeleteGroupOrLink
    end
    object pmGroupAndLinksItem7: TMenuItem
      Caption = '-'
    end
    object pmGroupAndLinksItem8: TMenuItem
      Action = acMoveGroupOrLinkUp
    end
    object pmGroupAndLinksItem9: TMenuItem
      Action = acMoveGroupOrLinkDown
    end
    object pmGroupAndLinksItem10: TMenuItem
      Caption = '-'
    end
    object pmGroupAndLinksItem11: TMenuItem
      Action = acRename
    end
  end
  object pmItems: TPopupMenu
    object pmItemsItem1: TMenuItem
      Action = acAddItem
    end
    object pmItemsItem2: TMenuItem
      Action = acAddSeparator
    end
    object pmItemsItem3: TMenuItem
      Action = acDeleteItem
    end
    object pmItemsItem4: TMenuItem
      Caption = '-'
    end
    object pmItemsItem5: TMenuItem
      Action = acMoveItemUp
    end
    object pmItemsItem6: TMenuItem
      Action = acMoveItemDown
    end
    object pmItemsItem7: TMenuItem
      Caption = '-'
    end
    object pmItemsItem8: TMenuItem
      Action = acRename
    end
  end
  object pmAddItems: TPopupMenu
    object pmAddItemsItem1: TMenuItem
      Action = acAddItem
    end
    object pmAddItemsItem2: TMenuItem
      Action = acAddSeparator
    end
  end
  object pmAddGroups: TPopupMenu
    object pmAddGroupsItem1: TMenuItem
      Action = acAddGroup
    end
    object pmAddGroupsItem2: TMenuItem
      Action = acAddChildGroup
    end
  end
  object gxGroupBox3: TgxGroupBox
    Left = 0
    Top = 0
    Width = 461
    Height = 498
    Align = alClient
    PanelStyle.Active = True
    object gxGroupBox1: TgxGroupBox
      Left = 0
      Top = 0
      Width = 461
      Height = 460
      Anchors = [akLeft, akTop, akRight, akBottom]
      PanelStyle.Active = True
      PanelStyle.BorderWidth = 10
      object gbItems: TgxGroupBox
        Left = 251
        Top = 10
        Width = 200
        Height = 440
        Align = alRight
        Caption = 'Items:'
        object gxGroupBox2: TgxGroupBox
          Left = 2
          Top = 18
          Width = 196
          Height = 22
          Align = alTop
          PanelStyle.Active = True
          object gxButton3: TgxButton
            Left = 7
            Top = 0
            Width = 44
            Height = 22
            Action = acAddItem
            DropDownMenu = pmAddItems
            Kind = gxbkDropDownButton
            PaintStyle = bpsGlyph
            SpeedButtonOptions.CanBeFocused = False
            SpeedButtonOptions.Flat = True
            SpeedButtonOptions.Transparent = True
          end
          object gxButton4: TgxButton
            Left = 51
            Top = 0
            Width = 22
            Height = 22
            Action = acDeleteItem
            PaintStyle = bpsGlyph
            SpeedButtonOptions.CanBeFocused = False
            SpeedButtonOptions.Flat = True
            SpeedButtonOptions.Transparent = True
          end
          object gxButton5: TgxButton
            Left = 73
            Top = 0
            Width = 22
            Height = 22
            Action = acMoveItemUp
            PaintStyle = bpsGlyph
            SpeedButtonOptions.CanBeFocused = False
            SpeedButtonOptions.Flat = True
            SpeedButtonOptions.Transparent = True
          end
          object gxButton6: TgxButton
            Left = 95
            Top = 0
            Width = 22
            Height = 22
            Action = acMoveItemDown
            PaintStyle = bpsGlyph
            SpeedButtonOptions.CanBeFocused = False
            SpeedButtonOptions.Flat = True
            SpeedButtonOptions.Transparent = True
          end
        end
        object gbItemsIndent: TgxGroupBox
          Left = 2
          Top = 40
          Width = 196
          Height = 398
          Align = alClient
          PanelStyle.Active = True
          PanelStyle.BorderWidth = 7
          object tvItems: TgxTreeView
            Left = 7
            Top = 7
            Width = 182
            Height = 384
            Align = alClient
            HideSelection = False
            MultiSelect = True
            RightClickSelect = True
            ShowRoot = False
          end
        end
      end
      object gxSplitter1: TgxSplitter
        Left = 246
        Top = 10
        Width = 5
        Height = 440
        AlignSplitter = salRight
        Control = gbItems
      end
      object gbGroups: TgxGroupBox
        Left = 10
        Top = 10
        Width = 236
        Height = 440
        Align = alClient
        Caption = 'Groups and links:'
        object gbToolBar: TgxGroupBox
          Left = 2
          Top = 18
          Width = 232
          Height = 22
          Align = alTop
          PanelStyle.Active = True
          object btnExpandAll: TgxButton
            Left = 7
            Top = 0
            Width = 22
            Height = 22
            Action = acExpandAll
            PaintStyle = bpsGlyph
            SpeedButtonOptions.CanBeFocused = False
            SpeedButtonOptions.Flat = True
            SpeedButtonOptions.Transparent = True
          end
          object btnCollapseAll: TgxButton
            Left = 29
            Top = 0
            Width = 22
            Height = 22
            Action = acCollapseAll
            PaintStyle = bpsGlyph
            SpeedButtonOptions.CanBeFocused = False
            SpeedButtonOptions.Flat = True
            SpeedButtonOptions.Transparent = True
          end
          object btnAddGroup: TgxButton
            Left = 51
            Top = 0
            Width = 44
            Height = 22
            Action = acAddGroup
            DropDownMenu = pmAddGroups
            Kind = gxbkDropDownButton
            PaintStyle = bpsGlyph
            SpeedButtonOptions.CanBeFocused = False
            SpeedButtonOptions.Flat = True
            SpeedButtonOptions.Transparent = True
          end
          object btnDelete: TgxButton
            Left = 95
            Top = 0
            Width = 22
            Height = 22
            Action = acDeleteGroupOrLink
            PaintStyle = bpsGlyph
            SpeedButtonOptions.CanBeFocused = False
            SpeedButtonOptions.Flat = True
            SpeedButtonOptions.Transparent = True
          end
          object gxButton1: TgxButton
            Left = 117
            Top = 0
            Width = 22
            Height = 22
            Action = acMoveGroupOrLinkUp
            PaintStyle = bpsGlyph
            SpeedButtonOptions.CanBeFocused = False
            SpeedButtonOptions.Flat = True
            SpeedButtonOptions.Transparent = True
          end
          object gxButton2: TgxButton
            Left = 139
            Top = 0
            Width = 22
            Height = 22
            Action = acMoveGroupOrLinkDown
            PaintStyle = bpsGlyph
            SpeedButtonOptions.CanBeFocused = False
            SpeedButtonOptions.Flat = True
            SpeedButtonOptions.Transparent = True
          end
        end
        object gbGroupsIndent: TgxGroupBox
          Left = 2
          Top = 40
          Width = 232
          Height = 398
          Align = alClient
          PanelStyle.Active = True
          PanelStyle.BorderWidth = 7
          object tvGroups: TgxTreeView
            Left = 7
            Top = 7
            Width = 218
            Height = 384
            Align = alClient
            HideSelection = False
            MultiSelect = True
            RightClickSelect = True
          end
        end
      end
    end
    object btnClose: TgxButton
      Left = 376
      Top = 463
      Width = 75
      Height = 25
      Anchors = [akRight, akBottom]
      Action = acClose
    end
  end
end
)";

// The node images of the trees and the glyphs of the actions.
enum { kNodeGroup = 0, kNodeItem = 1, kNodeSeparator = 2, kNodeLink = 3 };

TObject* AsObject(Pointer AData) {
  return static_cast<TObject*>(AData);
}

Pointer AsData(TObject* AObject) {
  return static_cast<Pointer>(AObject);
}

// Every node of the tree, depth first.
std::vector<TTreeNode*> AllNodes(TgxTreeView* ATree) {
  std::vector<TTreeNode*> ANodes;
  for (TTreeNode* N = ATree->Items()->GetFirstNode(); N; N = N->GetNext())
    ANodes.push_back(N);
  return ANodes;
}

std::vector<TTreeNode*> SelectedNodes(TgxTreeView* ATree) {
  std::vector<TTreeNode*> ANodes;
  for (Integer I = 0; I < ATree->SelectionCount(); ++I)
    ANodes.push_back(ATree->Selections(I));
  if (ANodes.empty() && ATree->Selected()) ANodes.push_back(ATree->Selected());
  return ANodes;
}

bool HasSelectedParent(TTreeNode* ANode, const std::vector<TTreeNode*>& ASelected) {
  for (TTreeNode* P = ANode->Parent(); P; P = P->Parent())
    if (std::find(ASelected.begin(), ASelected.end(), P) != ASelected.end()) return true;
  return false;
}

// The node that takes the selection when the selected ones go: the first one after them, else the last
// one before them, that neither goes itself nor lies below one that goes.
TTreeNode* NextToSelect(TgxTreeView* ATree, const std::vector<TTreeNode*>& ASelected) {
  const std::vector<TTreeNode*> ANodes = AllNodes(ATree);
  auto Stays = [&](TTreeNode* N) {
    return std::find(ASelected.begin(), ASelected.end(), N) == ASelected.end() &&
           !HasSelectedParent(N, ASelected);
  };
  Integer ALast = -1;
  for (Integer I = 0; I < static_cast<Integer>(ANodes.size()); ++I)
    if (!Stays(ANodes[static_cast<size_t>(I)])) ALast = I;
  for (Integer I = ALast + 1; I < static_cast<Integer>(ANodes.size()); ++I)
    if (Stays(ANodes[static_cast<size_t>(I)])) return ANodes[static_cast<size_t>(I)];
  for (Integer I = ALast - 1; I >= 0; --I)
    if (Stays(ANodes[static_cast<size_t>(I)])) return ANodes[static_cast<size_t>(I)];
  return nullptr;
}

void LoadImages(TImageList* AList, const char16_t* AResourceName) {
  const Integer ASize = gxGetValueCurrentDPI(16) >= 24 ? 24 : 16;
  AList->SetSize(ASize, ASize);
  auto ABitmap = MakeOwned<TBitmap>();
  ABitmap->LoadFromResourceName(HInstance, String(AResourceName) + IntToStr(ASize));
  AList->AddMasked(ABitmap.get(), clFuchsia);
}

} // namespace

// ===================================================================================================
// TkxNavBarCustomizationForm

void TkxNavBarCustomizationForm::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarCustomizationForm;
  T.Method(u"FormShortCut", &C::FormShortCut);
  T.Method(u"alMainUpdate", &C::alMainUpdate);
  T.Method(u"acAddChildGroupExecute", &C::acAddChildGroupExecute);
  T.Method(u"acAddGroupExecute", &C::acAddGroupExecute);
  T.Method(u"acAddItemExecute", &C::acAddItemExecute);
  T.Method(u"acAddSeparatorExecute", &C::acAddSeparatorExecute);
  T.Method(u"acCloseExecute", &C::acCloseExecute);
  T.Method(u"acCollapseAllExecute", &C::acCollapseAllExecute);
  T.Method(u"acDeleteGroupOrLinkExecute", &C::acDeleteGroupOrLinkExecute);
  T.Method(u"acDeleteItemExecute", &C::acDeleteItemExecute);
  T.Method(u"acExpandAllExecute", &C::acExpandAllExecute);
  T.Method(u"acMoveGroupOrLinkDownExecute", &C::acMoveGroupOrLinkDownExecute);
  T.Method(u"acMoveGroupOrLinkUpExecute", &C::acMoveGroupOrLinkUpExecute);
  T.Method(u"acMoveItemDownExecute", &C::acMoveItemDownExecute);
  T.Method(u"acMoveItemUpExecute", &C::acMoveItemUpExecute);
  T.Method(u"acRenameExecute", &C::acRenameExecute);
}

template <class T> T* TkxNavBarCustomizationForm::Child(const char16_t* AName) {
  auto* AChild = dynamic_cast<T*>(FindComponent(AName));
  if (!AChild) throw EResNotFound(u"The nav bar's customization form lacks " + String(AName));
  return AChild;
}

void TkxNavBarCustomizationForm::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  gxGroupBox3 = Child<TgxGroupBox>(u"gxGroupBox3");
  gxGroupBox1 = Child<TgxGroupBox>(u"gxGroupBox1");
  btnClose = Child<TgxButton>(u"btnClose");
  gbGroups = Child<TgxGroupBox>(u"gbGroups");
  gbToolBar = Child<TgxGroupBox>(u"gbToolBar");
  btnExpandAll = Child<TgxButton>(u"btnExpandAll");
  btnCollapseAll = Child<TgxButton>(u"btnCollapseAll");
  btnAddGroup = Child<TgxButton>(u"btnAddGroup");
  btnDelete = Child<TgxButton>(u"btnDelete");
  gxButton1 = Child<TgxButton>(u"gxButton1");
  gxButton2 = Child<TgxButton>(u"gxButton2");
  gbGroupsIndent = Child<TgxGroupBox>(u"gbGroupsIndent");
  tvGroups = Child<TgxTreeView>(u"tvGroups");
  gxSplitter1 = Child<TgxSplitter>(u"gxSplitter1");
  gbItems = Child<TgxGroupBox>(u"gbItems");
  gxGroupBox2 = Child<TgxGroupBox>(u"gxGroupBox2");
  gxButton3 = Child<TgxButton>(u"gxButton3");
  gxButton4 = Child<TgxButton>(u"gxButton4");
  gxButton5 = Child<TgxButton>(u"gxButton5");
  gxButton6 = Child<TgxButton>(u"gxButton6");
  gbItemsIndent = Child<TgxGroupBox>(u"gbItemsIndent");
  tvItems = Child<TgxTreeView>(u"tvItems");
  alMain = Child<TActionList>(u"alMain");
  acAddGroup = Child<TAction>(u"acAddGroup");
  acAddChildGroup = Child<TAction>(u"acAddChildGroup");
  acDeleteGroupOrLink = Child<TAction>(u"acDeleteGroupOrLink");
  acExpandAll = Child<TAction>(u"acExpandAll");
  acCollapseAll = Child<TAction>(u"acCollapseAll");
  acAddItem = Child<TAction>(u"acAddItem");
  acAddSeparator = Child<TAction>(u"acAddSeparator");
  acDeleteItem = Child<TAction>(u"acDeleteItem");
  acClose = Child<TAction>(u"acClose");
  acRename = Child<TAction>(u"acRename");
  acMoveItemUp = Child<TAction>(u"acMoveItemUp");
  acMoveItemDown = Child<TAction>(u"acMoveItemDown");
  acMoveGroupOrLinkUp = Child<TAction>(u"acMoveGroupOrLinkUp");
  acMoveGroupOrLinkDown = Child<TAction>(u"acMoveGroupOrLinkDown");
  pmGroupAndLinks = Child<TPopupMenu>(u"pmGroupAndLinks");
  pmItems = Child<TPopupMenu>(u"pmItems");
  pmAddItems = Child<TPopupMenu>(u"pmAddItems");
  pmAddGroups = Child<TPopupMenu>(u"pmAddGroups");

  // What the form text does not carry: the panels' borders, the pictures, the trees' events.
  for (TgxGroupBox* APanel :
       {gxGroupBox3, gxGroupBox1, gxGroupBox2, gbToolBar, gbGroupsIndent, gbItemsIndent}) {
    APanel->Style()->SetBorderStyle(ebsNone);
    APanel->Style()->SetTransparentBorder(false);
  }
  // Filled with their colour: a nested panel of the native style gets no picture of its parent here.
  for (TgxGroupBox* ABox :
       {gxGroupBox1, gbGroups, gbItems, gxGroupBox2, gbToolBar, gbGroupsIndent, gbItemsIndent})
    ABox->LookAndFeel()->SetNativeStyle(false);
  for (TgxGroupBox* ABox : {gxGroupBox2, gbToolBar})
    ABox->Style()->SetColor(clBtnFace);
  ilItems = New<TImageList>(this);
  ilItems->SetName(u"ilItems");
  LoadImages(ilItems, u"KXNAVBARCUSTOMIZENODES");
  ilActions = New<TImageList>(this);
  ilActions->SetName(u"ilActions");
  LoadImages(ilActions, u"KXNAVBARCUSTOMIZEACTIONS");
  alMain->SetImages(ilActions);
  for (TPopupMenu* AMenu : {pmGroupAndLinks, pmItems, pmAddItems})
    AMenu->SetImages(ilActions);
  tvGroups->InnerTreeView()->SetPopupMenu(pmGroupAndLinks);
  tvItems->InnerTreeView()->SetPopupMenu(pmItems);
  for (TgxButton* AButton : {btnExpandAll, btnCollapseAll, btnAddGroup, btnDelete, gxButton1, gxButton2,
                             gxButton3, gxButton4, gxButton5, gxButton6})
    AButton->OptionsImage()->SetImages(ilActions);
  for (TgxTreeView* ATree : {tvGroups, tvItems}) {
    ATree->SetImages(ilItems);
    TgxBaseInnerTreeView* AInner = ATree->InnerTreeView();
    AInner->SetDragMode(dmAutomatic);
    AInner->OnChange = [this, ATree](TObject*, TTreeNode*) { TreeSelectionChanged(ATree); };
    AInner->OnEnter = [this, ATree](TObject*) { TreeSelectionChanged(ATree); };
    AInner->OnEditing = [this, ATree](TObject*, TTreeNode* ANode, bool& AAllow) {
      AAllow = CanEditNode(ATree, ANode);
    };
    AInner->OnEdited = [this, ATree](TObject*, TTreeNode* ANode, String& S) { NodeEdited(ATree, ANode, S); };
    AInner->OnStartDrag = [this, ATree](TObject*, TDragObject*& ADragObject) {
      TreeStartDrag(ATree, ADragObject);
    };
    AInner->OnEndDrag = [this](TObject*, TObject*, Integer, Integer) { TreeEndDrag(); };
    AInner->OnDragDrop = [this, ATree](TObject*, TObject*, Integer X, Integer Y) {
      TreeDragDrop(ATree, X, Y);
    };
    // The inner tree hands its drag-over to the container, in the container's coordinates.
    ATree->OnDragOver = [this, ATree](TObject*, TObject*, Integer X, Integer Y, TDragState AState,
                                      bool& Accept) {
      const TPoint P = ATree->InnerTreeView()->ScreenToClient(ATree->ClientToScreen(TPoint{X, Y}));
      Accept = TreeDragOver(ATree, P.X, P.Y, AState);
    };
    ATree->OnInnerTreeViewWndProc = [this](TObject* Sender, TMessage& Message, bool& ADone) {
      TreeViewWndProcHandler(Sender, Message, ADone);
    };
  }
  // Tab goes from the groups to the items, then to the close button.
  gbGroups->SetTabOrder(0);
  gbItems->SetTabOrder(1);
  gxGroupBox1->SetTabOrder(0);
  btnClose->SetTabOrder(1);
  SetActiveControl(btnClose);

  // The design's metrics at the screen's resolution; the form keeps at least its width and half its
  // height.
  SetPosition(poDesigned);
  SetBorderStyle(bsSizeToolWin);
  // The form takes its size first with the anchored parts held in place, then the parts take theirs
  // (scaled once: their anchors would stretch them again).
  const Integer ADPI = gxGetValueCurrentDPI(96);
  const TAnchors APanelAnchors = gxGroupBox1->Anchors(), ACloseAnchors = btnClose->Anchors();
  gxGroupBox1->SetAnchors(TAnchors{akLeft, akTop});
  btnClose->SetAnchors(TAnchors{akLeft, akTop});
  SetClientWidth(gxGetValueCurrentDPI(461));
  SetClientHeight(gxGetValueCurrentDPI(498));
  if (ADPI != 96) {
    gxGroupBox3->ScaleBy(ADPI, 96);
    for (TgxGroupBox* APanel : {gxGroupBox1, gbGroupsIndent, gbItemsIndent})
      APanel->PanelStyle()->SetBorderWidth(MulDiv(APanel->PanelStyle()->BorderWidth(), ADPI, 96));
  }
  gxGroupBox1->SetAnchors(APanelAnchors);
  btnClose->SetAnchors(ACloseAnchors);
  Constraints()->SetMinWidth(Width());
  Constraints()->SetMinHeight(Height() / 2);
}

void TkxNavBarCustomizationForm::Destroy() {
  TreeEndDrag();
  Inherited::Destroy();
}

void TkxNavBarCustomizationForm::Loaded() {
  Inherited::Loaded();
}

bool TkxNavBarCustomizationForm::IsDesigning() const {
  return NavBar() && NavBar()->IsDesigning();
}

void TkxNavBarCustomizationForm::BeforeShow() {
  tvGroups->FullExpand();
}

void TkxNavBarCustomizationForm::DoCreateControls() {}

void TkxNavBarCustomizationForm::Localize() {
  if (IsDesigning()) {
    String AName = NavBar()->Name();
    for (TComponent* AOwner = NavBar()->Owner(); AOwner && !AOwner->Name().empty(); AOwner = AOwner->Owner())
      AName = AOwner->Name() + u"." + AName;
    SetCaption(Format(gxGetResourceString(&skxNavBarItemsDesignerCaption), {AName}));
  } else
    SetCaption(gxGetResourceString(&skxNavBarCustomizationCaption));
  gbGroups->SetCaption(gxGetResourceString(&skxNavBarNewGroupsCaption));
  gbItems->SetCaption(gxGetResourceString(&skxNavBarNewItemsCaption));
  const std::pair<TAction*, const TResStringRec*> kTexts[] = {{acAddGroup, &skxNavBarAddGroup},
                                                              {acAddChildGroup, &skxNavBarAddChildGroup},
                                                              {acDeleteGroupOrLink, &skxNavBarDelete},
                                                              {acExpandAll, &skxNavBarExpandAll},
                                                              {acCollapseAll, &skxNavBarCollapseAll},
                                                              {acAddItem, &skxNavBarAddItem},
                                                              {acAddSeparator, &skxNavBarAddSeparator},
                                                              {acDeleteItem, &skxNavBarDelete},
                                                              {acClose, &skxNavBarClose},
                                                              {acRename, &skxNavBarRename},
                                                              {acMoveItemUp, &skxNavBarMoveUp},
                                                              {acMoveItemDown, &skxNavBarMoveDown},
                                                              {acMoveGroupOrLinkUp, &skxNavBarMoveUp},
                                                              {acMoveGroupOrLinkDown, &skxNavBarMoveDown}};
  for (const auto& [AAction, AText] : kTexts) {
    AAction->SetCaption(gxGetResourceString(AText));
    AAction->SetHint(AAction->Caption());
  }
}

// ---------------------------------------------------------------------------------------------------
// The actions

void TkxNavBarCustomizationForm::alMainUpdate(TBasicAction*, bool& AHandled) {
  AHandled = true;
  auto IsFocused = [](TgxTreeView* ATree) { return ATree->InnerTreeView()->Focused(); };
  TObject* AGroupsObject = NodeObject(tvGroups->Selected());
  const bool AGroupsSelection = tvGroups->Selected() != nullptr && IsFocused(tvGroups);
  const bool AItemsSelection = tvItems->Selected() != nullptr && IsFocused(tvItems);
  acAddChildGroup->SetEnabled(dynamic_cast<TkxNavBarGroup*>(AGroupsObject) &&
                              NavBar()->OptionsBehavior()->Common()->AllowChildGroups());
  acDeleteGroupOrLink->SetEnabled(CanDeleteSelection(tvGroups));
  acDeleteItem->SetEnabled(CanDeleteSelection(tvItems));
  acRename->SetEnabled((AGroupsSelection && dynamic_cast<TkxNavBarGroup*>(AGroupsObject)) || AItemsSelection);
  acMoveItemUp->SetEnabled(AItemsSelection);
  acMoveItemDown->SetEnabled(AItemsSelection);
  acMoveGroupOrLinkUp->SetEnabled(AGroupsSelection);
  acMoveGroupOrLinkDown->SetEnabled(AGroupsSelection);
}

void TkxNavBarCustomizationForm::acAddGroupExecute(TObject*) {
  AddGroup(false);
}

void TkxNavBarCustomizationForm::acAddChildGroupExecute(TObject*) {
  AddGroup(true);
}

void TkxNavBarCustomizationForm::acDeleteGroupOrLinkExecute(TObject*) {
  DeleteSelection(tvGroups);
}

void TkxNavBarCustomizationForm::acExpandAllExecute(TObject*) {
  tvGroups->FullExpand();
}

void TkxNavBarCustomizationForm::acCollapseAllExecute(TObject*) {
  tvGroups->FullCollapse();
}

void TkxNavBarCustomizationForm::acAddItemExecute(TObject*) {
  AddItem(TkxNavBarItem::StaticClass());
}

void TkxNavBarCustomizationForm::acAddSeparatorExecute(TObject*) {
  AddItem(TkxNavBarSeparator::StaticClass());
}

void TkxNavBarCustomizationForm::acDeleteItemExecute(TObject*) {
  DeleteSelection(tvItems);
}

void TkxNavBarCustomizationForm::acCloseExecute(TObject*) {
  Close();
}

void TkxNavBarCustomizationForm::acRenameExecute(TObject*) {
  for (TgxTreeView* ATree : {tvGroups, tvItems})
    if (ATree->InnerTreeView()->Focused() && ATree->Selected()) ATree->Selected()->EditText();
}

void TkxNavBarCustomizationForm::FormShortCut(TMessage& Msg, bool& AHandled) {
  const Word AKey = Msg.CharCode();
  auto IsFocusedIdle = [](TgxTreeView* ATree) {
    return ATree->InnerTreeView()->Focused() && !ATree->IsEditing();
  };
  switch (AKey) {
  case VK_ESCAPE:
    // An edit is cancelled; otherwise the key is the close action's.
    for (TgxTreeView* ATree : {tvGroups, tvItems})
      if (ATree->IsEditing()) {
        ATree->InnerTreeView()->Selected()->EndEdit(true);
        AHandled = true;
      }
    break;
  case VK_UP:
  case VK_DOWN:
    if (GetKeyState(VK_CONTROL) >= 0) break;
    // Only the move action of the focused list is enabled.
    (AKey == VK_UP ? acMoveGroupOrLinkUp : acMoveGroupOrLinkDown)->Execute();
    (AKey == VK_UP ? acMoveItemUp : acMoveItemDown)->Execute();
    AHandled = true;
    break;
  case VK_INSERT:
  case VK_DELETE:
    if (IsFocusedIdle(tvGroups))
      (AKey == VK_INSERT ? acAddGroup : acDeleteGroupOrLink)->Execute();
    else if (IsFocusedIdle(tvItems))
      (AKey == VK_INSERT ? acAddItem : acDeleteItem)->Execute();
    AHandled = true;
    break;
  default:
    break;
  }
}

void TkxNavBarCustomizationForm::acMoveItemUpExecute(TObject*) {
  MoveSelection(tvItems, -1);
}

void TkxNavBarCustomizationForm::acMoveItemDownExecute(TObject*) {
  MoveSelection(tvItems, 1);
}

void TkxNavBarCustomizationForm::acMoveGroupOrLinkUpExecute(TObject*) {
  MoveSelection(tvGroups, -1);
}

void TkxNavBarCustomizationForm::acMoveGroupOrLinkDownExecute(TObject*) {
  MoveSelection(tvGroups, 1);
}

// ---------------------------------------------------------------------------------------------------
// The trees

TObject* TkxNavBarCustomizationForm::NodeObject(TTreeNode* ANode) {
  return ANode ? AsObject(ANode->Data()) : nullptr;
}

TTreeNode* TkxNavBarCustomizationForm::FindNode(TgxTreeView* ATree, TObject* AObject) {
  TTreeNode* ANode = nullptr;
  return AObject && gxTreeViewFindNodeByData(ATree->InnerTreeView(), AsData(AObject), ANode) ? ANode
                                                                                             : nullptr;
}

String TkxNavBarCustomizationForm::NodeText(TObject* AObject) const {
  if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AObject)) AObject = ALink->Item();
  auto* AItem = dynamic_cast<TkxNavBarCustomItem*>(AObject);
  if (!AItem) return String();
  return IsDesigning() ? AItem->Name() : AItem->Caption();
}

void TkxNavBarCustomizationForm::AddGroupNode(TTreeNode* AParentNode, TkxNavBarGroup* AGroup,
                                              const std::vector<TObject*>& AExpanded) {
  TTreeNode* ANode = tvGroups->Items()->AddChildObject(AParentNode, NodeText(AGroup), AsData(AGroup));
  ANode->SetImageIndex(kNodeGroup);
  ANode->SetSelectedIndex(kNodeGroup);
  for (Integer I = 0; I < AGroup->ChildCount(); ++I) {
    TObject* AChild = AGroup->Children(I);
    if (auto* AChildGroup = dynamic_cast<TkxNavBarGroup*>(AChild))
      AddGroupNode(ANode, AChildGroup, AExpanded);
    else if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AChild); ALink && ALink->Item()) {
      TTreeNode* ALinkNode = tvGroups->Items()->AddChildObject(ANode, NodeText(ALink), AsData(ALink));
      ALinkNode->SetImageIndex(kNodeLink);
      ALinkNode->SetSelectedIndex(kNodeLink);
    }
  }
  if (std::find(AExpanded.begin(), AExpanded.end(), AGroup) != AExpanded.end()) ANode->SetExpanded(true);
}

void TkxNavBarCustomizationForm::RebuildGroupsTree() {
  std::vector<TObject*> AExpanded;
  for (TTreeNode* ANode : AllNodes(tvGroups))
    if (ANode->Expanded()) AExpanded.push_back(NodeObject(ANode));
  TTreeNodes* ANodes = tvGroups->Items();
  ANodes->BeginUpdate();
  auto End = Finally([ANodes] { ANodes->EndUpdate(); });
  ANodes->Clear();
  for (Integer I = 0; I < NavBar()->RootGroupCount(); ++I)
    AddGroupNode(nullptr, NavBar()->RootGroups(I), AExpanded);
}

void TkxNavBarCustomizationForm::RebuildItemsTree() {
  TTreeNodes* ANodes = tvItems->Items();
  ANodes->BeginUpdate();
  auto End = Finally([ANodes] { ANodes->EndUpdate(); });
  ANodes->Clear();
  for (Integer I = 0; I < NavBar()->Items()->Count(); ++I) {
    TkxNavBarItem* AItem = NavBar()->Items()->Items(I);
    TTreeNode* ANode = ANodes->AddChildObject(nullptr, NodeText(AItem), AsData(AItem));
    const Integer AImage = dynamic_cast<TkxNavBarSeparator*>(AItem) ? kNodeSeparator : kNodeItem;
    ANode->SetImageIndex(AImage);
    ANode->SetSelectedIndex(AImage);
  }
}

void TkxNavBarCustomizationForm::DoRefreshItems() {
  if (!NavBar()) return;
  FIsRefreshing = true;
  auto Done = Finally([this] { FIsRefreshing = false; });
  auto AGroupsSelection = MakeOwned<TList>();
  auto AItemsSelection = MakeOwned<TList>();
  gxTreeViewGetSelection(tvGroups->InnerTreeView(), AGroupsSelection.get());
  gxTreeViewGetSelection(tvItems->InnerTreeView(), AItemsSelection.get());
  RebuildGroupsTree();
  RebuildItemsTree();
  gxTreeViewSetSelection(tvItems->InnerTreeView(), AItemsSelection.get());
  gxTreeViewSetSelection(tvGroups->InnerTreeView(), AGroupsSelection.get());
}

void TkxNavBarCustomizationForm::SelectNewNode(TgxTreeView* ATree, TObject* AObject) {
  if (TTreeNode* ANode = FindNode(ATree, AObject)) {
    ATree->ClearSelection();
    ATree->SetSelected(ANode);
  }
  NavBar()->DesignerModified();
}

// ---------------------------------------------------------------------------------------------------
// Design-time selection

void TkxNavBarCustomizationForm::TreeSelectionChanged(TgxTreeView* ATree) {
  IgxDesignHelper* AHelper = NavBar() ? NavBar()->DesignHelper() : nullptr;
  if (FIsRefreshing || FIsSelectionChanging || !AHelper) return;
  FIsSelectionChanging = true;
  auto Done = Finally([this] { FIsSelectionChanging = false; });
  TComponent* AOwner = NavBar()->Owner();
  const std::vector<TTreeNode*> ANodes = SelectedNodes(ATree);
  if (ANodes.empty())
    AHelper->SelectObject(AOwner, NavBar());
  else if (ANodes.size() == 1)
    AHelper->SelectObject(AOwner, dynamic_cast<TPersistent*>(NodeObject(ANodes[0])));
  else
    for (size_t I = 0; I < ANodes.size(); ++I) {
      TObject* AObject = NodeObject(ANodes[I]);
      if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AObject)) AObject = ALink->Item();
      AHelper->SelectObject(AOwner, dynamic_cast<TPersistent*>(AObject), I == 0);
    }
}

void TkxNavBarCustomizationForm::DesignSelectionChanged(TPersistent*) {
  if (FIsSelectionChanging || !NavBar() || !NavBar()->DesignHelper()) return;
  FIsSelectionChanging = true;
  auto Done = Finally([this] { FIsSelectionChanging = false; });
  for (TgxTreeView* ATree : {tvGroups, tvItems}) {
    auto ASelection = MakeOwned<TList>();
    for (TTreeNode* ANode : AllNodes(ATree))
      if (auto* AObject = dynamic_cast<TPersistent*>(NodeObject(ANode));
          AObject && NavBar()->DesignerIsSelected(AObject))
        ASelection->Add(ANode->Data());
    gxTreeViewSetSelection(ATree->InnerTreeView(), ASelection.get());
  }
}

// ---------------------------------------------------------------------------------------------------
// Adding, deleting, moving, renaming

String TkxNavBarCustomizationForm::UniqueName(TComponent* AComponent) const {
  const String AClassName = AComponent->ClassName();
  const Integer P = Pos(u"kxNavBar", AClassName);
  const String APart = P > 0 ? Copy(AClassName, P + 8, Length(AClassName)) : String(u"Unknown");
  return NavBar()->DesignHelper()->UniqueName(NavBar()->Name() + APart);
}

void TkxNavBarCustomizationForm::AddGroup(bool AAsChild) {
  TkxNavBarGroup* AParent = nullptr;
  if (AAsChild) {
    TObject* AObject = NodeObject(tvGroups->Selected());
    if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AObject))
      AParent = ALink->Group();
    else
      AParent = dynamic_cast<TkxNavBarGroup*>(AObject);
  }
  if (tvGroups->CanFocus()) tvGroups->SetFocus();
  TkxNavBarGroup* AGroup = nullptr;
  {
    BeginUpdate();
    auto End = Finally([this] { EndUpdate(); });
    AGroup = NavBar()->Groups()->Add();
    if (IsDesigning() && NavBar()->DesignHelper())
      AGroup->SetName(UniqueName(AGroup));
    else if (!IsDesigning())
      AGroup->SetCaption(gxGetResourceString(&skxNavBarNewGroupCaption));
    if (AParent) AGroup->MoveTo(AParent, AParent->ChildCount());
  }
  SelectNewNode(tvGroups, AGroup);
}

void TkxNavBarCustomizationForm::AddItem(TClass AItemClass) {
  if (tvItems->CanFocus()) tvItems->SetFocus();
  TkxNavBarItem* AItem = nullptr;
  {
    BeginUpdate();
    auto End = Finally([this] { EndUpdate(); });
    AItem = NavBar()->Items()->Add(AItemClass);
    if (IsDesigning() && NavBar()->DesignHelper()) AItem->SetName(UniqueName(AItem));
  }
  SelectNewNode(tvItems, AItem);
}

bool TkxNavBarCustomizationForm::CanDeleteSelection(TgxTreeView* ATree) const {
  if (!ATree->InnerTreeView()->Focused() || ATree->IsEditing()) return false;
  const std::vector<TTreeNode*> ANodes = SelectedNodes(ATree);
  if (ANodes.empty()) return false;
  if (!IsDesigning() || !NavBar()->DesignHelper()) return true;
  for (TTreeNode* ANode : ANodes) {
    TObject* AObject = NodeObject(ANode);
    if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AObject)) AObject = ALink->Item();
    if (auto* AComponent = dynamic_cast<TComponent*>(AObject);
        AComponent && !NavBar()->DesignHelper()->CanDeleteComponent(NavBar()->Owner(), AComponent))
      return false;
  }
  return true;
}

void TkxNavBarCustomizationForm::DeleteSelection(TgxTreeView* ATree) {
  const std::vector<TTreeNode*> ANodes = SelectedNodes(ATree);
  if (ANodes.empty()) return;
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  TTreeNode* ANext = NextToSelect(ATree, ANodes);
  ATree->ClearSelection();
  if (ANext) ATree->SetSelected(ANext);
  // What goes with a group (its links and child groups) is not freed again through its own node.
  for (TTreeNode* ANode : ANodes)
    for (TTreeNode* N = ANode->GetNext(); N && N->HasAsParent(ANode); N = N->GetNext())
      N->SetData(nullptr);
  for (TTreeNode* ANode : ANodes) {
    TObject* AObject = NodeObject(ANode);
    ANode->SetData(nullptr);
    if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AObject))
      ALink->Group()->RemoveLink(ALink);
    else if (AObject)
      AObject->Free();
  }
  NavBar()->DesignerModified();
}

void TkxNavBarCustomizationForm::MoveSelection(TgxTreeView* ATree, Integer ADelta) {
  BeginUpdate();
  bool AMoved = false;
  std::set<std::pair<TObject*, Integer>> APlaces;
  std::vector<TTreeNode*> ANodes = AllNodes(ATree);
  if (ADelta > 0) std::reverse(ANodes.begin(), ANodes.end());
  const std::vector<TTreeNode*> ASelected = SelectedNodes(ATree);
  auto Move = [&](TObject* AParent, Integer APosition, Integer ACount, auto&& ADoMove) {
    const Integer ANew = APosition + ADelta;
    if (ANew >= 0 && ANew < ACount && !APlaces.count({AParent, ANew})) {
      ADoMove(ANew);
      APosition = ANew;
      AMoved = true;
    }
    APlaces.insert({AParent, APosition});
  };
  {
    // A move that fails leaves the trees rebuilt from what did move.
    auto Undo = OnFailure([this] { EndUpdate(); });
    for (TTreeNode* ANode : ANodes) {
      if (std::find(ASelected.begin(), ASelected.end(), ANode) == ASelected.end()) continue;
      TObject* AObject = NodeObject(ANode);
      if (auto* AGroup = dynamic_cast<TkxNavBarGroup*>(AObject)) {
        TkxNavBarGroup* AParent = AGroup->Parent();
        Move(AParent, AGroup->Position(), AParent ? AParent->ChildCount() : NavBar()->RootGroupCount(),
             [&](Integer P) { AGroup->SetPosition(P); });
      } else if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AObject)) {
        TkxNavBarGroup* AGroup = ALink->Group();
        Move(AGroup, ALink->Position(), AGroup->ChildCount(), [&](Integer P) { AGroup->MoveLink(ALink, P); });
      } else if (auto* AItem = dynamic_cast<TkxNavBarItem*>(AObject))
        Move(nullptr, AItem->Index(), NavBar()->Items()->Count(), [&](Integer P) { AItem->SetIndex(P); });
    }
  }
  if (AMoved) {
    EndUpdate();
    NavBar()->DesignerModified();
  } else
    CancelUpdate();
}

bool TkxNavBarCustomizationForm::CanEditNode(TgxTreeView* ATree, TTreeNode* ANode) const {
  TObject* AObject = NodeObject(ANode);
  return ATree == tvItems ? AObject != nullptr : dynamic_cast<TkxNavBarGroup*>(AObject) != nullptr;
}

void TkxNavBarCustomizationForm::NodeEdited(TgxTreeView* ATree, TTreeNode* ANode, String& S) {
  auto* AItem = dynamic_cast<TkxNavBarCustomItem*>(NodeObject(ANode));
  if (!AItem) return;
  const String AOld = NodeText(AItem);
  if (S == AOld) return;
  BeginUpdate();
  auto Cancel = Finally([this] { CancelUpdate(); });
  if (IsDesigning()) {
    try {
      // The designer keeps every component named.
      if (S.empty()) throw EComponentError(u"A component name cannot be empty");
      AItem->SetName(S);
    } catch (const Exception&) {
      // The platform refuses the name (empty, not an identifier, taken): the node shows the name again.
      S = AOld;
      ANode->SetText(S);
      Application->HandleException(this);
      return;
    }
  } else
    AItem->SetCaption(S);
  ANode->SetText(S);
  // The link nodes show their items' texts.
  if (ATree == tvItems) RebuildGroupsTree();
  NavBar()->DesignerModified();
}

// ---------------------------------------------------------------------------------------------------
// Drag and drop

void TkxNavBarCustomizationForm::TreeStartDrag(TgxTreeView* ATree, TDragObject*& ADragObject) {
  FDragObject =
      New<TkxNavBarCustomizationDragControlObject>(static_cast<TControl*>(ATree->InnerTreeView()), this);
  ADragObject = FDragObject;
  TObject* AObject = NodeObject(ATree->Selected());
  if (!AObject || kxNavBarDragObject) return;
  kxNavBarDragObject =
      New<TkxNavBarDragObject>(NavBar(), ADragObject, dynamic_cast<TkxNavBarGroup*>(AObject),
                               dynamic_cast<TkxNavBarItemLink*>(AObject),
                               ATree == tvItems ? dynamic_cast<TkxNavBarItem*>(AObject) : nullptr);
}

bool TkxNavBarCustomizationForm::TreeDragOver(TgxTreeView* ATree, Integer X, Integer Y, TDragState AState) {
  bool AAccept = false;
  if (ATree == tvItems)
    AAccept = kxNavBarDragObject && kxNavBarDragObject->SourceLink() && !kxNavBarDragObject->SourceGroup() &&
              !kxNavBarDragObject->SourceItem();
  else {
    FTargetPoint = TPoint{X, Y};
    if (kxNavBarDragObject) {
      kxNavBarDragObject->SetTargetObject(tvGroups->InnerTreeView());
      kxNavBarDragObject->UpdateTargets();
      AAccept = NavBar()->IsTargetValid();
    }
    if (AState == dsDragLeave &&
        !(Mouse && FindDragTarget(Mouse->CursorPos(), false) == tvGroups->InnerTreeView()))
      FTargetPoint = TPoint{-1, -1};
  }
  return AAccept;
}

void TkxNavBarCustomizationForm::TreeDragDrop(TgxTreeView* ATree, Integer X, Integer Y) {
  ProcessDropItem(ATree, X, Y);
}

void TkxNavBarCustomizationForm::TreeEndDrag() {
  if (kxNavBarDragObject && kxNavBarDragObject->NavBar() == NavBar()) FreeAndNil(kxNavBarDragObject);
  FreeAndNil(FDragObject);
}

bool TkxNavBarCustomizationForm::IsDropTargetControl(TControl* AControl) {
  return AControl && AControl == tvGroups->InnerTreeView();
}

void TkxNavBarCustomizationForm::CalculateDropInfo(TkxNavBarDropTargetInfo& AInfo) {
  auto* ACalculator = New<TkxNavBarCustomizationDropInfoCalculator>(NavBar(), this);
  auto Free = Finally([ACalculator] { ACalculator->Free(); });
  ACalculator->Calculate(AInfo);
}

void TkxNavBarCustomizationForm::DoProcessDropItem(TObject* ATarget, Integer, Integer) {
  if (!kxNavBarDragObject) return;
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  if (ATarget == tvItems || ATarget == tvItems->InnerTreeView()) {
    if (TkxNavBarItemLink* ALink = kxNavBarDragObject->SourceLink()) ALink->Group()->RemoveLink(ALink);
  } else if (ATarget == tvGroups || ATarget == tvGroups->InnerTreeView())
    NavBar()->DoDragDrop(false);
}

void TkxNavBarCustomizationForm::TreeViewWndProcHandler(TObject* Sender, TMessage& Message, bool& ADone) {
  auto* ATree = dynamic_cast<TCustomTreeView*>(Sender);
  ADone = Message.Msg != WM_LBUTTONDOWN && ATree && CustomizationTreeViewWndProcHandler(ATree, Message);
}

// ===================================================================================================
// The drop calculator and the drag control object

void TkxNavBarCustomizationDropInfoCalculator::Create(TkxCustomNavBar* ANavBar,
                                                      TkxNavBarCustomizationForm* AForm) {
  Inherited::Create(ANavBar);
  FForm = AForm;
}

TPoint TkxNavBarCustomizationDropInfoCalculator::GetDropTargetPoint() {
  return FForm->TargetPoint();
}

bool TkxNavBarCustomizationDropInfoCalculator::IsGroupCaptionTarget(const TPoint& P, TkxNavBarGroup*& AGroup,
                                                                    TRect& R) {
  TTreeNode* ANode = FForm->tvGroups->InnerTreeView()->GetNodeAt(P.X, P.Y);
  AGroup = dynamic_cast<TkxNavBarGroup*>(TkxNavBarCustomizationForm::NodeObject(ANode));
  if (AGroup) R = ANode->DisplayRect(false);
  return AGroup != nullptr;
}

bool TkxNavBarCustomizationDropInfoCalculator::IsLinkTarget(const TPoint& P, TkxNavBarItemLink*& ALink,
                                                            TRect& R) {
  TTreeNode* ANode = FForm->tvGroups->InnerTreeView()->GetNodeAt(P.X, P.Y);
  ALink = dynamic_cast<TkxNavBarItemLink*>(TkxNavBarCustomizationForm::NodeObject(ANode));
  if (ALink) R = ANode->DisplayRect(false);
  return ALink != nullptr;
}

void TkxNavBarCustomizationDragControlObject::Create(TControl* AControl, TkxNavBarCustomizationForm* AForm) {
  Inherited::Create(AControl);
  FForm = AForm;
}

TkxCustomNavBar* TkxNavBarCustomizationDragControlObject::GetNavBar(TControl* AControl) {
  if (FForm && AControl && AControl == FForm->tvGroups->InnerTreeView()) return FForm->NavBar();
  return Inherited::GetNavBar(AControl);
}

// ===================================================================================================
// The unit

namespace {

bool FUnitRegistered = false;

void kxNavBarCustomizationFormFinalize() {
  kxNavBarUnregisterCustomizationFormClass(TkxNavBarCustomizationForm::StaticClass());
  FUnitRegistered = false;
}

} // namespace

void kxNavBarCustomizationFormInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  if (!ALoader) return;
  FUnitRegistered = true;
  RegisterFormTextResource("TKXNAVBARCUSTOMIZATIONFORM", std::string_view(kFormText, sizeof(kFormText) - 1));
  RegisterClasses({TgxButton::StaticClass(), TgxGroupBox::StaticClass(), TgxSplitter::StaticClass(),
                   TgxTreeView::StaticClass(), TActionList::StaticClass(), TAction::StaticClass(),
                   TPopupMenu::StaticClass(), TMenuItem::StaticClass()});
  kxNavBarRegisterCustomizationFormClass(TkxNavBarCustomizationForm::StaticClass());
  ALoader->AddUnit(nullptr, &kxNavBarCustomizationFormFinalize);
}
