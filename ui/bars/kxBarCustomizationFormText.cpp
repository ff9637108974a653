// The customization window's controls as a text form, over the base window's.
#include <string_view>

namespace {

// The window's own controls as designed (client area 366 x 310); the base window's text comes first.
const char kFormText[] = R"(inherited kxBarCustomizationForm: TkxBarCustomizationForm
  Caption = 'Customize'
  Font.Height = -11
  Font.Name = 'Tahoma'
  ParentFont = False
  BorderIcons = [biSystemMenu]
  ClientHeight = 310
  ClientWidth = 366
  Position = poScreenCenter
  object Panel1: TPanel
    Left = 0
    Top = 274
    Width = 366
    Height = 36
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 4
    object BHelp: TBitBtn
      Left = 6
      Top = 8
      Width = 24
      Height = 23
      OnClick = BHelpClick
      TabOrder = 0
    end
    object BClose: TButton
      Left = 285
      Top = 8
      Width = 75
      Height = 23
      Anchors = [akTop, akRight]
      Caption = 'Close'
      OnClick = BCloseClick
      Cancel = True
      Default = True
      ModalResult = 1
      TabOrder = 1
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 8
    Width = 6
    Height = 266
    Align = alLeft
    BevelOuter = bvNone
    TabOrder = 1
  end
  object Panel3: TPanel
    Left = 360
    Top = 8
    Width = 6
    Height = 266
    Align = alRight
    BevelOuter = bvNone
    TabOrder = 2
  end
  object Panel4: TPanel
    Left = 0
    Top = 0
    Width = 366
    Height = 8
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
  end
  object PageControl: TPageControl
    Left = 6
    Top = 8
    Width = 354
    Height = 266
    Align = alClient
    ActivePage = tsToolbars
    TabOrder = 3
    object tsToolbars: TTabSheet
      Caption = ' Toolbars '
      object LabelToobars: TLabel
        Left = 4
        Top = 4
        Width = 46
        Height = 13
        Caption = 'Toolb&ars:'
        FocusControl = lbBarsList
      end
      object lbBarsList: TListBox
        Left = 4
        Top = 20
        Width = 227
        Height = 213
        Anchors = [akLeft, akTop, akBottom]
        Style = lbOwnerDrawFixed
        TabOrder = 0
      end
      object BBarNew: TButton
        Left = 239
        Top = 21
        Width = 104
        Height = 22
        Action = aNewToolBar
        TabOrder = 1
      end
      object BBarRename: TButton
        Left = 239
        Top = 50
        Width = 104
        Height = 22
        Action = aRenameToolBar
        TabOrder = 2
      end
      object BBarDelete: TButton
        Left = 239
        Top = 79
        Width = 104
        Height = 22
        Action = aDeleteToolBar
        TabOrder = 3
      end
      object BBarReset: TButton
        Left = 239
        Top = 108
        Width = 104
        Height = 22
        Action = aResetToolBar
        TabOrder = 4
      end
    end
    object tsItems: TTabSheet
      Caption = ' Commands '
      object Panel5: TPanel
        Left = 0
        Top = 25
        Width = 5
        Height = 213
        Align = alLeft
        BevelOuter = bvNone
        TabOrder = 1
      end
      object Panel6: TPanel
        Left = 0
        Top = 0
        Width = 346
        Height = 25
        Align = alTop
        BevelOuter = bvNone
        TabOrder = 0
        object LabelCategories: TLabel
          Left = 6
          Top = 8
          Width = 56
          Height = 13
          Caption = 'Cate&gories:'
          FocusControl = lbCategories
        end
        object LabelCommands: TLabel
          Left = 148
          Top = 8
          Width = 56
          Height = 13
          Caption = 'Comman&ds:'
          FocusControl = lbItems
        end
        object CategoriesPopupButtonPlace: TButton
          Left = 65
          Top = 6
          Width = 75
          Height = 17
          TabOrder = 0
          TabStop = False
        end
        object CommandsPopupButtonPlace: TButton
          Left = 207
          Top = 6
          Width = 134
          Height = 17
          TabOrder = 1
          TabStop = False
        end
      end
      object Panel7: TPanel
        Left = 5
        Top = 25
        Width = 336
        Height = 213
        Align = alClient
        BevelOuter = bvNone
        TabOrder = 2
        object lbCategories: TListBox
          Left = 0
          Top = 0
          Width = 135
          Height = 147
          Anchors = [akLeft, akTop, akBottom]
          TabOrder = 0
        end
        object lbItems: TListBox
          Left = 142
          Top = 0
          Width = 194
          Height = 147
          Anchors = [akLeft, akTop, akRight, akBottom]
          Style = lbOwnerDrawFixed
          ItemHeight = 22
          TabOrder = 1
        end
        object Panel9: TPanel
          Left = 0
          Top = 147
          Width = 336
          Height = 66
          Align = alBottom
          BevelOuter = bvNone
          TabOrder = 2
          object LabelDescription: TLabel
            Left = 0
            Top = 4
            Width = 63
            Height = 13
            Caption = 'Description  '
          end
          object Bevel1: TBevel
            Left = 63
            Top = 10
            Width = 273
            Height = 2
            Anchors = [akLeft, akTop, akRight]
            Shape = bsTopLine
          end
          object DescriptionLabel: TLabel
            Left = 0
            Top = 20
            Width = 335
            Height = 40
            Anchors = [akLeft, akTop, akRight]
            AutoSize = False
            ShowAccelChar = False
            WordWrap = True
          end
        end
      end
      object Panel8: TPanel
        Left = 341
        Top = 25
        Width = 5
        Height = 213
        Align = alRight
        BevelOuter = bvNone
        TabOrder = 3
      end
    end
    object tsOptions: TTabSheet
      Caption = ' Options '
      object StandardOptionsPanel: TPanel
        Left = 0
        Top = 0
        Width = 346
        Height = 238
        Align = alClient
        BevelOuter = bvNone
        TabOrder = 0
        object LabelMenuAnimations: TLabel
          Left = 24
          Top = 152
          Width = 86
          Height = 13
          Caption = '&Menu animations:'
          FocusControl = ComboBoxMenuAnimations
        end
        object CBLargeIcons: TCheckBox
          Left = 24
          Top = 38
          Width = 301
          Height = 17
          Caption = '&Large icons'
          OnClick = CBLargeIconsClick
          TabOrder = 0
        end
        object CBHint1: TCheckBox
          Left = 24
          Top = 63
          Width = 301
          Height = 17
          Caption = 'Show Tool&Tips on toolbars'
          OnClick = CBHint1Click
          TabOrder = 1
        end
        object CBHint2: TCheckBox
          Left = 24
          Top = 85
          Width = 301
          Height = 17
          Caption = 'Show s&hortcut keys in ToolTips'
          OnClick = CBHint2Click
          TabOrder = 2
        end
        object ComboBoxMenuAnimations: TComboBox
          Left = 134
          Top = 148
          Width = 93
          Height = 21
          Style = csDropDownList
          TabOrder = 3
          OnChange = ComboBoxMenuAnimationsChange
        end
      end
      object EnhancedOptionsPanel: TPanel
        Left = 0
        Top = 0
        Width = 346
        Height = 238
        Align = alClient
        BevelOuter = bvNone
        TabOrder = 1
        object Label3: TLabel
          Left = 12
          Top = 12
          Width = 160
          Height = 13
          Caption = 'Personalized Menus and Toolbars  '
        end
        object Bevel3: TBevel
          Left = 172
          Top = 18
          Width = 162
          Height = 2
          Anchors = [akLeft, akTop, akRight]
          Shape = bsTopLine
        end
        object Label2: TLabel
          Left = 12
          Top = 116
          Width = 32
          Height = 13
          Caption = 'Other  '
        end
        object Bevel2: TBevel
          Left = 44
          Top = 122
          Width = 290
          Height = 2
          Anchors = [akLeft, akTop, akRight]
          Shape = bsTopLine
        end
        object Label1: TLabel
          Left = 20
          Top = 200
          Width = 86
          Height = 13
          Caption = '&Menu animations:'
          FocusControl = ComboBoxMenuAnimationsEx
        end
        object CBMenusShowRecentItemsFirst: TCheckBox
          Left = 20
          Top = 32
          Width = 314
          Height = 17
          Caption = 'Me&nus show recently used commands first'
          OnClick = CBMenusShowRecentItemsFirstClick
          TabOrder = 0
        end
        object CBShowFullMenusAfterDelay: TCheckBox
          Left = 36
          Top = 52
          Width = 298
          Height = 17
          Caption = 'Show f&ull menus after a short delay'
          OnClick = CBShowFullMenusAfterDelayClick
          TabOrder = 1
        end
        object BResetUsageData: TButton
          Left = 20
          Top = 76
          Width = 119
          Height = 22
          Caption = '&Reset my usage data'
          OnClick = BResetUsageDataClick
          TabOrder = 2
        end
        object CBLargeIconsEx: TCheckBox
          Left = 20
          Top = 132
          Width = 314
          Height = 17
          Caption = '&Large icons'
          OnClick = CBLargeIconsClick
          TabOrder = 3
        end
        object CBHint1Ex: TCheckBox
          Left = 20
          Top = 152
          Width = 314
          Height = 17
          Caption = 'Show Tool&Tips on toolbars'
          OnClick = CBHint1ExClick
          TabOrder = 4
        end
        object CBHint2Ex: TCheckBox
          Left = 36
          Top = 172
          Width = 298
          Height = 17
          Caption = 'Show s&hortcut keys in ToolTips'
          OnClick = CBHint2Click
          TabOrder = 5
        end
        object ComboBoxMenuAnimationsEx: TComboBox
          Left = 132
          Top = 196
          Width = 93
          Height = 21
          Style = csDropDownList
          TabOrder = 6
          OnChange = ComboBoxMenuAnimationsChange
        end
      end
    end
    object tsCommands: TTabSheet
      Caption = ' All commands '
      object LAllCommands: TListBox
        Left = 6
        Top = 8
        Width = 333
        Height = 200
        Anchors = [akLeft, akTop, akRight, akBottom]
        OnClick = LAllCommandsClick
        Style = lbOwnerDrawFixed
        ItemHeight = 16
        TabOrder = 0
        OnDrawItem = LAllCommandsDrawItem
      end
      object CBShowCommandsWithShortCut: TCheckBox
        Left = 6
        Top = 216
        Width = 333
        Height = 17
        Anchors = [akLeft, akBottom]
        Caption = 'Show commands that may have a shortcut'
        OnClick = CBShowCommandsWithShortCutClick
        State = cbChecked
        TabOrder = 1
      end
    end
    object tsGroups: TTabSheet
      Caption = 'Groups'
      object Bevel4: TBevel
        Left = 171
        Top = 0
        Width = 4
        Height = 238
        Align = alLeft
        Shape = bsSpacer
      end
      object gbGroups: TGroupBox
        Left = 0
        Top = 0
        Width = 171
        Height = 238
        Align = alLeft
        Caption = ' Groups '
        TabOrder = 0
        object tbGroups: TToolBar
          Left = 2
          Top = 15
          Width = 167
          Height = 22
          Align = alTop
          ShowHint = True
          Flat = True
          object btnAddGroup: TToolButton
            Left = 0
            Top = 0
            Width = 23
            Height = 22
            Action = aAddGroup
          end
          object btnDeleteGroup: TToolButton
            Left = 23
            Top = 0
            Width = 23
            Height = 22
            Action = aDeleteGroup
          end
          object ToolButton1: TToolButton
            Left = 46
            Top = 0
            Width = 8
            Height = 22
            Style = tbsSeparator
          end
          object btnMoveUpGroup: TToolButton
            Left = 54
            Top = 0
            Width = 23
            Height = 22
            Action = aMoveUpGroup
          end
          object btnMoveDownGroup: TToolButton
            Left = 77
            Top = 0
            Width = 23
            Height = 22
            Action = aMoveDownGroup
          end
        end
        object lbGroups: TListBox
          Left = 2
          Top = 37
          Width = 167
          Height = 199
          Align = alClient
          OnClick = lbGroupsClick
          BorderStyle = bsNone
          Style = lbOwnerDrawVariable
          MultiSelect = True
          TabOrder = 1
          OnDrawItem = lbGroupsDrawItem
          OnMeasureItem = lbGroupsMeasureItem
        end
      end
      object gpGroupItems: TGroupBox
        Left = 175
        Top = 0
        Width = 171
        Height = 238
        Align = alClient
        Caption = ' Items '
        TabOrder = 1
        object tbGroupItems: TToolBar
          Left = 2
          Top = 15
          Width = 167
          Height = 22
          Align = alTop
          ShowHint = True
          Flat = True
          object btnAddGroupItem: TToolButton
            Left = 0
            Top = 0
            Width = 23
            Height = 22
            Action = aAddGroupItem
          end
          object btnDeleteGroupItem: TToolButton
            Left = 23
            Top = 0
            Width = 23
            Height = 22
            Action = aDeleteGroupItem
          end
          object ToolButton2: TToolButton
            Left = 46
            Top = 0
            Width = 8
            Height = 22
            Style = tbsSeparator
          end
          object btnMoveUpGroupItem: TToolButton
            Left = 54
            Top = 0
            Width = 23
            Height = 22
            Action = aMoveUpGroupItem
          end
          object btnMoveDownGroupItem: TToolButton
            Left = 77
            Top = 0
            Width = 23
            Height = 22
            Action = aMoveDownGroupItem
          end
        end
        object lbGroupItems: TListBox
          Left = 2
          Top = 37
          Width = 167
          Height = 199
          Align = alClient
          OnClick = lbGroupItemsClick
          BorderStyle = bsNone
          Style = lbOwnerDrawVariable
          MultiSelect = True
          TabOrder = 1
          OnDrawItem = lbGroupsDrawItem
          OnMeasureItem = lbGroupsMeasureItem
        end
      end
    end
    object TabSheet1: TTabSheet
      Caption = 'Key Tips'
      TabVisible = False
      object tvKeyTips: TTreeView
        Left = 0
        Top = 0
        Width = 346
        Height = 238
        Align = alClient
        TabOrder = 0
      end
    end
  end
  object alGroupCustomize: TActionList
    object aAddGroup: TAction
      Category = 'Groups'
      Caption = 'Add Group'
      Hint = 'Add Group (Ins)'
      ImageIndex = 0
      OnExecute = aAddGroupExecute
    end
    object aDeleteGroup: TAction
      Category = 'Groups'
      Caption = 'Delete Group'
      Hint = 'Delete Group (Del)'
      ImageIndex = 1
      OnExecute = aDeleteGroupExecute
    end
    object aMoveUpGroup: TAction
      Tag = -1
      Category = 'Groups'
      Caption = 'Move Up Group'
      Hint = 'Move Up Group'
      ImageIndex = 2
      OnExecute = aMoveGroupExecute
    end
    object aMoveDownGroup: TAction
      Tag = 1
      Category = 'Groups'
      Caption = 'Move Down Group'
      Hint = 'Move Down Group'
      ImageIndex = 3
      OnExecute = aMoveGroupExecute
    end
    object aAddGroupItem: TAction
      Category = 'GroupItems'
      ImageIndex = 0
      OnExecute = aAddGroupItemExecute
    end
    object aDeleteGroupItem: TAction
      Category = 'GroupItems'
      ImageIndex = 1
      OnExecute = aDeleteGroupItemExecute
    end
    object aMoveUpGroupItem: TAction
      Tag = -1
      Category = 'GroupItems'
      ImageIndex = 2
      OnExecute = aMoveGroupItemExecute
    end
    object aMoveDownGroupItem: TAction
      Tag = 1
      Category = 'GroupItems'
      ImageIndex = 3
      OnExecute = aMoveGroupItemExecute
    end
  end
end
)";

} // namespace

// Hands out a view over a constant array that lives for the whole run, so a caller neither frees
// nor copies it. The text opens with "inherited", so it has to be applied after the base window's.
// Names are used before their objects appear, such as ActivePage = tsToolbars or Action =
// aAddGroup, so a reader can link them only once the objects exist. aNewToolBar, aRenameToolBar,
// aDeleteToolBar and aResetToolBar are named by buttons but not declared in this text. The paired
// move actions share one handler and differ in Tag, -1 for up and 1 for down.
std::string_view kxBarCustomizationFormText() {
  // The array's size counts the terminating zero, which is taken off so that the view ends with
  // the newline after the last "end". For example, a literal of four characters is an array of
  // five bytes and gives a view of length 4. This holds while kFormText is declared as an array:
  // as a pointer, sizeof would give the pointer's size and the view would be cut to a few
  // characters.
  return std::string_view(kFormText, sizeof(kFormText) - 1);
}
