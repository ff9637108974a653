// The small dialogs of bar customization: the toolbar and category name dialog, the sub-menu editor (a
// caption window over a live sub-menu of an item's links), the new-command dialog and the dialog that picks
// the members of a group. Each is read from a text form of its own, registered at the unit's start-up.
#pragma once

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "ui/bars/kxBar.h"

class TList;
class TkxBarSubMenuControl;

// The name of a new toolbar or category, or a new name of an existing one.
class TkxBarNameEd : public TForm {
  KX_CLASS(TkxBarNameEd, TForm)
  KX_PUBLISHED(TkxBarNameEd)
 public:
  void Create(TComponent* AOwner) override;

  TLabel* LName = nullptr;
  TEdit* EName = nullptr;
  TButton* BOK = nullptr;
  TButton* BCancel = nullptr;
  // 0 a toolbar, otherwise a category.
  Integer Kind = 0;
  TkxBarManager* BarManager = nullptr;
  // The toolbar whose name is edited, or none.
  TkxBar* Bar = nullptr;
  // The window that owns the dialog's, or none.
  HWND FParentWnd = nullptr;

 protected:
  void CreateParams(TCreateParams& Params) override;
  // Handlers the form text names.
  void ENameChange(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
};

// A caption-only window above the sub-menu of the edited links; the sub-menu follows it and sets its width.
// One at a time (kxBarSubMenuEditor); freeing it hides the sub-menu.
class TkxBarSubMenuEditor : public TForm {
  KX_CLASS(TkxBarSubMenuEditor, TForm)
  KX_PUBLISHED(TkxBarSubMenuEditor)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  TkxBarItemLinks* ItemLinks() const { return FItemLinks; }
  // Nil releases the editor.
  void SetItemLinks(TkxBarItemLinks* AValue);
  // The links' bar control, or none.
  TkxBarSubMenuControl* SubMenuControl() const;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Keeps the window within the work area at its top-left point.
  void CorrectBounds();
  // Handlers the form text names.
  void FormActivate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  void WMGetMinMaxInfo(TMessage& Message);
  void WMMove(TMessage& Message);
  void WMNCLButtonDown(TMessage& Message);

 private:
  TkxBarItemLinks* FItemLinks = nullptr;
  TComponent* FItemLinksOwner = nullptr;
  Integer FSubMenuWidth = 0;
};

// Makes a new item of a registered class in a category of a manager.
class TkxBarItemAddEditor : public TForm {
  KX_CLASS(TkxBarItemAddEditor, TForm)
  KX_PUBLISHED(TkxBarItemAddEditor)
 public:
  void Create(TComponent* AOwner) override;

  TLabel* LType = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TLabel* LCategory = nullptr;
  TComboBox* ComboBox2 = nullptr;
  TLabel* LName = nullptr;
  TEdit* Edit1 = nullptr;
  TLabel* LCaption = nullptr;
  TEdit* Edit2 = nullptr;
  TButton* BOk = nullptr;
  TButton* BCancel = nullptr;
  // The item made by OK, or none.
  TkxBarItem* ABarItem = nullptr;
  TkxBarManager* BarManager = nullptr;

  // Handlers the form text names. Choosing a type suggests a unique name of its class.
  void BOkClick(TObject* Sender);
  void ComboBox1Click(TObject* Sender);
  void FormShow(TObject* Sender);

 protected:
  // The chosen item class, or none.
  TClass SelectedClass() const;
};

// Picks groups and items to add to a group: a list of the manager's other groups and of its items by
// category, present members greyed.
class TfrmAddGroupItems : public TForm {
  KX_CLASS(TfrmAddGroupItems, TForm)
  KX_PUBLISHED(TfrmAddGroupItems)
 public:
  void Create(TComponent* AOwner) override;

  TListBox* lbGroupItems = nullptr;
  TPanel* Panel1 = nullptr;
  TPanel* Panel2 = nullptr;
  TButton* btnOk = nullptr;
  TButton* btnCancel = nullptr;
  // Receives the objects of the chosen rows when the dialog closes with OK.
  TList* GroupItems = nullptr;

  TkxBarGroup* Group() const { return FGroup; }
  void SetGroup(TkxBarGroup* AGroup);

 protected:
  // Handlers the form text names.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void lbGroupItemsDrawItem(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State);
  void lbGroupItemsMeasureItem(TWinControl* Control, Integer Index, Integer& Height);
  void ListBoxWndProc(TMessage& Message);

 private:
  TkxBarGroup* FGroup = nullptr;
  TWndMethod PrevListBoxWndProc;
};

// Asks for a name: AKind 0 a toolbar, otherwise a category; AAction 0 add, 1 insert (categories) or rename
// (toolbars), 2 rename (categories). True, with AName the typed text, when confirmed. A toolbar name that
// another bar of the manager than ABar has is refused with a message and the dialog stays open.
bool kxBarEditName(String& AName, Integer AKind, Integer AAction, TkxBarManager* ABarManager, TkxBar* ABar);
// Opens the sub-menu editor on the links, or gives the open one these links. Freeing the editor
// (kxBarSubMenuEditor()->Free()) closes it.
void ShowkxBarSubMenuEditor(TkxBarItemLinks* AItemLinks);
// The open sub-menu editor, or none.
TkxBarSubMenuEditor* kxBarSubMenuEditor();
// The new item the user made in the manager, its category ACategory at first; none when cancelled.
TkxBarItem* kxBarItemAddEditor(TkxBarManager* ABarManager, Integer ACategory);
// True when the user confirmed a choice of groups and items for AGroup; the chosen objects are appended to
// AList (a nil for each header row chosen).
bool kxBarChooseGroupItem(TkxBarGroup* AGroup, TList* AList);

// Registers the dialogs' text forms and classes; run by the bar unit's start-up.
void kxBarCustomizeDialogsUnitInitialize();
