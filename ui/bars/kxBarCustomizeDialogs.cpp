// The customization dialogs: name, sub-menu editor, new command and group members.
#include "ui/bars/kxBarCustomizeDialogs.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Lists.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/ResStrings.h"
#include "platform/runtime/SysUtils.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarCustomizingForm.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/foundation/gxControls.h"

namespace {

// The forms as designed; texts that come from resource strings are put in at creation.
const char kNameEdText[] = R"(object kxBarNameEd: TkxBarNameEd
  Left = 0
  Top = 0
  Caption = 'Add Toolbar'
  BorderIcons = []
  BorderStyle = bsDialog
  ClientHeight = 87
  ClientWidth = 266
  Position = poScreenCenter
  OnCloseQuery = FormCloseQuery
  object LName: TLabel
    Left = 8
    Top = 8
    Width = 72
    Height = 13
    Caption = '&Toolbar name:'
    FocusControl = EName
  end
  object EName: TEdit
    Left = 8
    Top = 27
    Width = 251
    Height = 21
    TabOrder = 0
    OnChange = ENameChange
  end
  object BOK: TButton
    Left = 106
    Top = 58
    Width = 73
    Height = 23
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object BCancel: TButton
    Left = 186
    Top = 58
    Width = 73
    Height = 23
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
    TabOrder = 2
  end
end
)";

// The form has no controls: it is a caption strip only, and the menu being edited is a separate
// window that FormActivate places right below it.
const char kSubMenuEditorText[] = R"(object kxBarSubMenuEditor: TkxBarSubMenuEditor
  Left = 0
  Top = 0
  Caption = 'SubMenu Editor'
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  ClientHeight = 4
  ClientWidth = 196
  OnActivate = FormActivate
  OnClose = FormClose
  OnDestroy = FormDestroy
end
)";

// The object names must match those looked up in TkxBarItemAddEditor::Create, and the handler
// names those published in PublishProperties. The BOk button has both a ModalResult and an
// OnClick, so BOkClick can take the result back when the item cannot be made.
const char kItemAddEditorText[] = R"(object kxBarItemAddEditor: TkxBarItemAddEditor
  Left = 0
  Top = 0
  Caption = 'Add New Item'
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  ClientHeight = 150
  ClientWidth = 263
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  OnShow = FormShow
  object LType: TLabel
    Left = 8
    Top = 12
    Width = 47
    Height = 13
    AutoSize = False
    Caption = 'Type:'
  end
  object LCategory: TLabel
    Left = 8
    Top = 39
    Width = 47
    Height = 13
    AutoSize = False
    Caption = 'Category:'
  end
  object LName: TLabel
    Left = 8
    Top = 66
    Width = 47
    Height = 13
    AutoSize = False
    Caption = 'Name:'
  end
  object LCaption: TLabel
    Left = 8
    Top = 93
    Width = 47
    Height = 13
    AutoSize = False
    Caption = 'Caption:'
  end
  object ComboBox1: TComboBox
    Left = 62
    Top = 8
    Width = 194
    Height = 21
    Style = csDropDownList
    DropDownCount = 100
    TabOrder = 0
    OnClick = ComboBox1Click
  end
  object ComboBox2: TComboBox
    Left = 62
    Top = 35
    Width = 194
    Height = 21
    Style = csDropDownList
    TabOrder = 1
  end
  object Edit1: TEdit
    Left = 62
    Top = 62
    Width = 194
    Height = 21
    TabOrder = 2
  end
  object Edit2: TEdit
    Left = 62
    Top = 89
    Width = 194
    Height = 21
    TabOrder = 3
    Text = 'New Item'
  end
  object BOk: TButton
    Left = 100
    Top = 120
    Width = 75
    Height = 23
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 4
    OnClick = BOkClick
  end
  object BCancel: TButton
    Left = 181
    Top = 120
    Width = 75
    Height = 23
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
    TabOrder = 5
  end
end
)";

// The list is anchored on all four sides and Panel1 is aligned to the bottom, so the window can be
// resized. ScaleToScreen treats these two kinds of control differently.
const char kAddGroupItemsText[] = R"(object frmAddGroupItems: TfrmAddGroupItems
  Left = 0
  Top = 0
  Caption = 'Add Group Items'
  BorderIcons = [biSystemMenu]
  ClientHeight = 366
  ClientWidth = 356
  Position = poScreenCenter
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  object Panel1: TPanel
    Left = 0
    Top = 332
    Width = 356
    Height = 34
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 1
    object Panel2: TPanel
      Left = 186
      Top = 0
      Width = 170
      Height = 34
      Align = alRight
      BevelOuter = bvNone
      TabOrder = 0
      object btnOk: TButton
        Left = 5
        Top = 4
        Width = 76
        Height = 23
        Caption = 'OK'
        Default = True
        ModalResult = 1
        TabOrder = 0
      end
      object btnCancel: TButton
        Left = 87
        Top = 4
        Width = 76
        Height = 23
        Caption = 'Cancel'
        Cancel = True
        ModalResult = 2
        TabOrder = 1
      end
    end
  end
  object lbGroupItems: TListBox
    Left = 5
    Top = 5
    Width = 346
    Height = 327
    Anchors = [akLeft, akTop, akRight, akBottom]
    Style = lbOwnerDrawVariable
    MultiSelect = True
    TabOrder = 0
    OnDrawItem = lbGroupItemsDrawItem
    OnMeasureItem = lbGroupItemsMeasureItem
  end
end
)";

// The one sub-menu editor, made on demand by ShowkxBarSubMenuEditor and reused for other links.
// FormDestroy and Destroy both clear it, so it is null whenever no editor exists.
TkxBarSubMenuEditor* FSubMenuEditor = nullptr;

// Finds a control of the loaded design by name. A missing control, or one of another type, throws
// here, so a mismatch between form text and code shows at creation and not later as a null
// pointer.
template <class T> T* Child(TComponent* AForm, const char16_t* AName) {
  auto* AChild = dynamic_cast<T*>(AForm->FindComponent(AName));
  if (!AChild) throw EResNotFound(u"The form " + AForm->ClassName() + u" lacks " + String(AName));
  return AChild;
}

// The form's design, made at 96 DPI, at the screen's: its controls' bounds and its client size (the
// font follows the screen by itself). The client area takes its size first with the anchored controls
// held in place, then the controls take theirs: scaled once (their anchors would stretch them again).
void ScaleToScreen(TCustomForm* AForm, Integer AClientWidth, Integer AClientHeight) {
  // With no Screen the design size is kept. At 144 DPI, for example, a client width of 266 becomes
  // 266 * 144 / 96 = 399.
  const Integer M = Screen ? Screen->PixelsPerInch() : 96;
  std::vector<std::pair<TControl*, TAnchors>> AAnchors;
  if (M != 96)
    for (Integer I = 0; I < AForm->ControlCount(); ++I) {
      TControl* C = AForm->Controls(I);
      // Aligned controls follow the client area by their alignment, so their anchors need no
      // holding.
      if (C->Align() != alNone) continue;
      AAnchors.emplace_back(C, C->Anchors());
      // Without this the group list, 346 wide, would first be stretched by the client's growth
      // (356 to 534 at 144 DPI, so 346 + 178 = 524) and then scaled to 786 instead of 519.
      C->SetAnchors(TAnchors{akLeft, akTop});
    }
  AForm->SetClientWidth(MulDiv(AClientWidth, M, 96));
  AForm->SetClientHeight(MulDiv(AClientHeight, M, 96));
  // Aligned controls are scaled too: alignment gives Panel1 its width, but its height of 34 has to
  // grow here.
  if (M != 96)
    for (Integer I = 0; I < AForm->ControlCount(); ++I)
      AForm->Controls(I)->ScaleBy(M, 96);
  // The anchors come back only after the final bounds are set, so that later resizing by the user
  // stretches the controls from the right starting size.
  for (const auto& [C, A] : AAnchors)
    C->SetAnchors(A);
}

// The labels' column takes the widest label when the dialog's font makes it wider than designed: the
// fields and buttons move right by as much, and the window widens with them.
constexpr Integer kItemAddEditorClientWidth = 263;

// Must run after the form has its final font and after ScaleToScreen, because it compares real
// text widths with the scaled label width.
void FitLabelColumn(TkxBarItemAddEditor* AForm) {
  TLabel* const ALabels[] = {AForm->LType, AForm->LCategory, AForm->LName, AForm->LCaption};
  TCanvas* ACanvas = AForm->Canvas();
  // The canvas keeps a font of its own, so it takes the form's before measuring.
  ACanvas->Font()->Assign(AForm->Font());
  Integer AWidest = 0;
  for (TLabel* L : ALabels)
    AWidest = std::max(AWidest, ACanvas->TextWidth(L->Caption()));
  // The four labels share one designed width, so LType stands for them all. If the widest caption
  // takes 60 pixels at 96 DPI, AGrow is 60 - 47 = 13 and the fields move from 62 to 75.
  const Integer AGrow = AWidest - AForm->LType->Width();
  // The column is only ever widened; shorter captions leave the design as it is.
  if (AGrow <= 0) return;
  for (TLabel* L : ALabels)
    L->SetWidth(AWidest);
  for (TControl* C : std::initializer_list<TControl*>{AForm->ComboBox1, AForm->ComboBox2, AForm->Edit1,
                                                      AForm->Edit2, AForm->BOk, AForm->BCancel})
    C->SetLeft(C->Left() + AGrow);
  // The width is worked out from the design constant: with the 13 pixels above, 263 + 13 = 276 at
  // 96 DPI.
  AForm->SetClientWidth(MulDiv(kItemAddEditorClientWidth, Screen ? Screen->PixelsPerInch() : 96, 96) + AGrow);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TkxBarNameEd

void TkxBarNameEd::PublishProperties(TPropertyTable& T) {
  using C = TkxBarNameEd;
  // The published names are what the form text's event entries refer to, so renaming a handler
  // means changing both places.
  T.Method(u"ENameChange", &C::ENameChange);
  T.Method(u"FormCloseQuery", &C::FormCloseQuery);
}

void TkxBarNameEd::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  LName = Child<TLabel>(this, u"LName");
  EName = Child<TEdit>(this, u"EName");
  BOK = Child<TButton>(this, u"BOK");
  BCancel = Child<TButton>(this, u"BCancel");
  // These numbers repeat ClientWidth and ClientHeight of the form text and must be changed
  // together with them.
  ScaleToScreen(this, 266, 87);
}

void TkxBarNameEd::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // FParentWnd is read when the window handle is created, so it has to be set before that. It
  // makes the dialog owned by the window that was active, which keeps the dialog above it.
  if (FParentWnd) Params.WndParent = FParentWnd;
}

void TkxBarNameEd::ENameChange(TObject*) {
  // An empty name cannot be confirmed. kxBarEditName sets the same state itself for the starting
  // text.
  BOK->SetEnabled(!EName->Text().empty());
}

// Refuses OK when another toolbar already has the name. Cancel, categories (Kind other than 0) and
// a dialog without a manager close unchecked.
void TkxBarNameEd::FormCloseQuery(TObject*, bool& CanClose) {
  if (ModalResult() != mrOk || Kind != 0 || !BarManager) return;
  TkxBar* AOther = BarManager->BarByCaption(EName->Text());
  // A toolbar being renamed may keep its own name. When Bar is null, as for a new toolbar, any
  // toolbar found by that caption counts as taken.
  if (!AOther || AOther == Bar) return;
  kxBarMessageBox(Format(LoadResString(&kxSBAR_TOOLBAREXISTS), {EName->Text()}), MB_ICONERROR);
  CanClose = false;
}

// ---------------------------------------------------------------------------------------------------
// TkxBarSubMenuEditor

KX_BEGIN_MESSAGE_MAP(TkxBarSubMenuEditor)
KX_MESSAGE(WM_GETMINMAXINFO, WMGetMinMaxInfo)
KX_MESSAGE(WM_MOVE, WMMove)
KX_MESSAGE(WM_NCLBUTTONDOWN, WMNCLButtonDown)
KX_END_MESSAGE_MAP(TkxBarSubMenuEditor)

void TkxBarSubMenuEditor::PublishProperties(TPropertyTable& T) {
  using C = TkxBarSubMenuEditor;
  T.Method(u"FormActivate", &C::FormActivate);
  T.Method(u"FormClose", &C::FormClose);
  T.Method(u"FormDestroy", &C::FormDestroy);
}

void TkxBarSubMenuEditor::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  ScaleToScreen(this, 196, 4);
}

// The free notification is withdrawn before the inherited destruction, so the links' owner does
// not keep a pointer to a form that is gone.
void TkxBarSubMenuEditor::Destroy() {
  if (FItemLinksOwner) FItemLinksOwner->RemoveFreeNotification(this);
  FItemLinksOwner = nullptr;
  if (FSubMenuEditor == this) FSubMenuEditor = nullptr;
  Inherited::Destroy();
}

// Switches the editor to other links and watches the component that owns them, so that
// Notification can react when it is destroyed. Passing null closes the editor for good: callers
// must not use the form after that.
void TkxBarSubMenuEditor::SetItemLinks(TkxBarItemLinks* AValue) {
  if (FItemLinks == AValue) return;
  if (FItemLinksOwner) FItemLinksOwner->RemoveFreeNotification(this);
  FItemLinksOwner = nullptr;
  FItemLinks = AValue;
  if (!AValue) {
    // The form is already being destroyed, so it must not be freed a second time.
    if (ComponentState().Contains(csDestroying)) return;
    // Release posts the deletion, which lets a message handler still running on this form finish
    // first. Without a window handle there is nothing to post to, so the form is freed at once.
    if (HandleAllocated())
      Release();
    else
      Free();
    return;
  }
  if (IkxBarLinksOwner* AOwner = AValue->LinksOwner()) FItemLinksOwner = AOwner->GetLinksOwnerComponent();
  if (FItemLinksOwner) FItemLinksOwner->FreeNotification(this);
}

// The menu is asked of the links each time and not kept in the form, so no stale pointer can
// remain here. The result is null without links, without a bar control, or when that control is of
// another class.
TkxBarSubMenuControl* TkxBarSubMenuEditor::SubMenuControl() const {
  return FItemLinks ? dynamic_cast<TkxBarSubMenuControl*>(FItemLinks->BarControl()) : nullptr;
}

void TkxBarSubMenuEditor::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // The styles replace the inherited ones altogether: a popup with a caption and a system menu,
  // but no sizing border.
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU;
  Params.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  Params.WindowClass.style = CS_SAVEBITS | CS_OWNDC;
  // Owned by the window the customization happens for.
  TkxBarManager* M = FItemLinks ? FItemLinks->BarManager() : nullptr;
  // This is read at handle creation. If the links, the manager or an owner with a window is
  // lacking, the inherited parent window stays.
  if (auto* AOwner = M ? dynamic_cast<TWinControl*>(M->Owner()) : nullptr)
    if (AOwner->HandleAllocated()) Params.WndParent = AOwner->Handle();
}

void TkxBarSubMenuEditor::DoShow() {
  Inherited::DoShow();
  CorrectBounds();
}

// Moves the form right or down when its left or top edge lies outside the work area: with a work
// area starting at 0, a Left of -30 becomes 0. The size is kept.
void TkxBarSubMenuEditor::CorrectBounds() {
  const TRect R = GetDesktopWorkArea(TPoint(Left(), Top()));
  SetBounds(std::max(Left(), R.Left), std::max(Top(), R.Top), Width(), Height());
}

void TkxBarSubMenuEditor::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FItemLinksOwner) {
    // Cleared first, so that SetItemLinks does not call RemoveFreeNotification on a component that
    // is just being destroyed.
    FItemLinksOwner = nullptr;
    SetItemLinks(nullptr);
  }
}

// Opens the menu below the caption strip if the links have none yet, and then makes the strip as
// wide as the menu. WMNCLButtonDown also comes here through CM_ACTIVATE, so a menu that already
// exists is reused.
void TkxBarSubMenuEditor::FormActivate(TObject*) {
  if (!FItemLinks) return;
  TkxBarManager* M = FItemLinks->BarManager();
  // An item dragged here that the links cannot take opens nothing.
  if (M && M->DraggingItem() && BarDesignController()->IsDragging()) {
    String AErrorText;
    if (!FItemLinks->CanContainItem(M->DraggingItem(), AErrorText)) return;
  }
  TkxBarSubMenuControl* AMenu = SubMenuControl();
  if (!AMenu && M) {
    AMenu = New<TkxBarSubMenuControl>(M);
    AMenu->SetItemLinks(FItemLinks);
    // From here on SubMenuControl finds the menu; without this link neither moving nor closing the
    // form would reach it, and each activation would make another one.
    FItemLinks->SetBarControl(AMenu);
    AMenu->FOwnerHeight = Height();
    // The menu's top is the form's bottom edge, the same rule WMMove applies: a form at Top 100
    // with a Height of 30 puts the menu at 130.
    AMenu->SetBounds(Left(), Top() + Height(), AMenu->Width(), AMenu->Height());
    AMenu->Show();
  }
  if (AMenu) {
    // The width is remembered for WMGetMinMaxInfo, which still needs it while there is no menu to
    // ask.
    FSubMenuWidth = AMenu->Width();
    SetWidth(FSubMenuWidth);
  }
}

void TkxBarSubMenuEditor::FormClose(TObject*, TCloseAction& Action) {
  // Closing destroys the form and does not just hide it; the next call of ShowkxBarSubMenuEditor
  // makes a new one.
  Action = caFree;
}

void TkxBarSubMenuEditor::FormDestroy(TObject*) {
  // The menu is a window of its own and would stay on the screen without its caption strip.
  if (TkxBarSubMenuControl* AMenu = SubMenuControl()) AMenu->Hide();
  if (FSubMenuEditor == this) FSubMenuEditor = nullptr;
}

// Fixes the form's size by giving equal lower and upper limits: a menu 180 wide allows tracking
// widths from 180 to 180. The height is held at its present value.
void TkxBarSubMenuEditor::WMGetMinMaxInfo(TMessage& Message) {
  InheritedMessage(TForm::StaticClass(), Message);
  if (TkxBarSubMenuControl* AMenu = SubMenuControl()) FSubMenuWidth = AMenu->Width();
  auto* Info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
  const Integer AHeight = Height();
  Info->ptMaxSize.y = AHeight;
  Info->ptMinTrackSize.y = AHeight;
  Info->ptMaxTrackSize.y = AHeight;
  // Before the first menu has been shown the width is unknown, and the limits that came with the
  // message are kept.
  if (FSubMenuWidth > 0) {
    Info->ptMaxSize.x = FSubMenuWidth;
    Info->ptMinTrackSize.x = FSubMenuWidth;
    Info->ptMaxTrackSize.x = FSubMenuWidth;
  }
}

void TkxBarSubMenuEditor::WMMove(TMessage& Message) {
  InheritedMessage(TForm::StaticClass(), Message);
  TkxBarSubMenuControl* AMenu = SubMenuControl();
  if (!AMenu || !AMenu->HandleAllocated()) return;
  // SWP_NOSIZE makes the two zeros count for nothing. The menu follows without taking the
  // activation, and SWP_SHOWWINDOW brings it back if it was hidden.
  SetWindowPos(AMenu->Handle(), nullptr, Left(), Top() + Height(), 0, 0,
               SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void TkxBarSubMenuEditor::WMNCLButtonDown(TMessage& Message) {
  InheritedMessage(TForm::StaticClass(), Message);
  // A press on the close button hides the menu at once. A press elsewhere on the frame repeats the
  // activation, since an already active form gets no new one by itself and its menu could not be
  // reopened.
  if (Message.WParam == static_cast<WPARAM>(HTCLOSE)) {
    if (TkxBarSubMenuControl* AMenu = SubMenuControl()) AMenu->Hide();
  } else if (HandleAllocated()) {
    Perform(CM_ACTIVATE, 0, 0);
  }
}

// ---------------------------------------------------------------------------------------------------
// TkxBarItemAddEditor

void TkxBarItemAddEditor::PublishProperties(TPropertyTable& T) {
  using C = TkxBarItemAddEditor;
  T.Method(u"BOkClick", &C::BOkClick);
  T.Method(u"ComboBox1Click", &C::ComboBox1Click);
  T.Method(u"FormShow", &C::FormShow);
}

void TkxBarItemAddEditor::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  LType = Child<TLabel>(this, u"LType");
  ComboBox1 = Child<TComboBox>(this, u"ComboBox1");
  LCategory = Child<TLabel>(this, u"LCategory");
  ComboBox2 = Child<TComboBox>(this, u"ComboBox2");
  LName = Child<TLabel>(this, u"LName");
  Edit1 = Child<TEdit>(this, u"Edit1");
  LCaption = Child<TLabel>(this, u"LCaption");
  Edit2 = Child<TEdit>(this, u"Edit2");
  BOk = Child<TButton>(this, u"BOk");
  BCancel = Child<TButton>(this, u"BCancel");
  ScaleToScreen(this, kItemAddEditorClientWidth, 150);
  SetCaption(u"Add New " + String(kxBarStrsProductName) + u" Item");
}

// Relies on ComboBox1 holding the visible classes in the order of the item list, as
// kxBarItemAddEditor fills it; sorting the box would pick wrong classes. With nothing selected
// (index -1) or no list the result is null.
TClass TkxBarItemAddEditor::SelectedClass() const {
  TkxBarItemList* AList = RegkxItemList();
  const Integer AIndex = ComboBox1->ItemIndex();
  return AList && AIndex >= 0 && AIndex < AList->VisibleItemCount() ? AList->VisibleItemClass(AIndex)
                                                                    : nullptr;
}

// Proposes a free name for the chosen class and overwrites whatever stood in the name field, so
// changing the type discards a typed name.
void TkxBarItemAddEditor::ComboBox1Click(TObject*) {
  if (TClass AClass = SelectedClass(); AClass && BarManager)
    Edit1->SetText(BarManager->GetUniqueItemName(AClass));
}

void TkxBarItemAddEditor::FormShow(TObject*) {
  // The type box comes first in the tab order, so the focus is put on the name explicitly.
  SetActiveControl(Edit1);
}

// Makes the item while the dialog is still open, so that a refused name can be corrected. On
// success the modal result of the button stands and the dialog closes; on failure it is reset and
// the dialog stays.
void TkxBarItemAddEditor::BOkClick(TObject*) {
  TClass AClass = SelectedClass();
  if (!AClass || !BarManager) return;
  TkxBarItem* AItem = nullptr;
  try {
    // The item belongs to the manager's owner and not to the dialog, so it outlives the form that
    // kxBarItemAddEditor frees.
    AItem = NewOf<TkxBarItem>(AClass, BarManager->Owner());
    // The name goes first because it is the likeliest to be refused: a duplicate or invalid
    // component name raises an exception.
    AItem->SetName(Edit1->Text());
    // The position in ComboBox2 is the category index, since the box was filled from the manager's
    // categories in their order.
    AItem->SetCategory(ComboBox2->ItemIndex());
    AItem->SetCaption(Edit2->Text());
    // Set only when every step has succeeded, so the caller never receives the item that the
    // handler below frees.
    ABarItem = AItem;
  } catch (Exception& E) {

    // Null when the constructor itself failed; otherwise the half-prepared item is removed again.
    if (AItem) AItem->Free();
    // The name stays for the user to mend, selected, with the reason it was refused.
    SetModalResult(mrNone);
    kxBarMessageBox(E.Message(), MB_ICONERROR);
    SetActiveControl(Edit1);
    Edit1->SelectAll();
  }
}

// ---------------------------------------------------------------------------------------------------
// TfrmAddGroupItems

void TfrmAddGroupItems::PublishProperties(TPropertyTable& T) {
  using C = TfrmAddGroupItems;
  T.Method(u"FormCreate", &C::FormCreate);
  T.Method(u"FormDestroy", &C::FormDestroy);
  T.Method(u"FormCloseQuery", &C::FormCloseQuery);
  T.Method(u"lbGroupItemsDrawItem", &C::lbGroupItemsDrawItem);
  T.Method(u"lbGroupItemsMeasureItem", &C::lbGroupItemsMeasureItem);
}

void TfrmAddGroupItems::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  lbGroupItems = Child<TListBox>(this, u"lbGroupItems");
  Panel1 = Child<TPanel>(this, u"Panel1");
  Panel2 = Child<TPanel>(this, u"Panel2");
  btnOk = Child<TButton>(this, u"btnOk");
  btnCancel = Child<TButton>(this, u"btnCancel");
  ScaleToScreen(this, 356, 366);
}

// Puts ListBoxWndProc in front of the list's own window procedure. It uses lbGroupItems, so it has
// to run after Create has looked the controls up.
void TfrmAddGroupItems::FormCreate(TObject*) {
  PrevListBoxWndProc = lbGroupItems->WindowProc();
  lbGroupItems->SetWindowProc([this](TMessage& Message) { ListBoxWndProc(Message); });
}

void TfrmAddGroupItems::FormDestroy(TObject*) {
  // The installed procedure holds a pointer to this form, so the list gets its own one back before
  // the form goes.
  if (PrevListBoxWndProc) lbGroupItems->SetWindowProc(PrevListBoxWndProc);
}

void TfrmAddGroupItems::ListBoxWndProc(TMessage& Message) {
  // The rows and the button-face rest below them cover the list: nothing to erase first.
  if (Message.Msg == WM_ERASEBKGND) {
    // A non-zero result tells Windows the background is done, which avoids flicker. In return
    // lbGroupItemsDrawItem has to paint every pixel, including the area below the last row.
    Message.Result = 1;
    return;
  }
  PrevListBoxWndProc(Message);
}

// Fills the list with two kinds of row: headings, whose text starts with '~' and which carry no
// object, and members, which carry their group or item. Drawing and collecting depend on this
// layout. Without a group or manager no rows are made.
void TfrmAddGroupItems::SetGroup(TkxBarGroup* AGroup) {
  FGroup = AGroup;
  TkxBarManager* M = AGroup ? AGroup->BarManager() : nullptr;
  if (!M) return;
  PrepareCustomizationFormFont(this, M);
  TStrings* ARows = lbGroupItems->Items();
  ARows->BeginUpdate();
  // Updating is switched on again on every way out, also when filling throws.
  auto Done = Finally([ARows] { ARows->EndUpdate(); });
  ARows->Clear();
  // A group cannot be offered to itself, so a single group needs no heading. With three groups
  // there are the heading and two rows.
  if (M->GroupCount() > 1) {
    ARows->Add(u"~< Groups >");
    for (Integer I = 0; I < M->GroupCount(); ++I)
      if (M->Groups(I) != AGroup) ARows->AddObject(M->Groups(I)->Name(), M->Groups(I));
  }
  for (Integer ACategory = 0; ACategory < M->Categories()->Count(); ++ACategory) {
    std::vector<TkxBarItem*> AItems;
    M->GetItemsByCategory(ACategory, AItems);
    // A category without items gets no heading.
    if (AItems.empty()) continue;
    ARows->Add(u"~" + M->Categories()->Strings(ACategory));
    for (TkxBarItem* AItem : AItems)
      ARows->AddObject(AItem->Caption(), AItem);
  }
}

void TfrmAddGroupItems::lbGroupItemsMeasureItem(TWinControl*, Integer, Integer& Height) {
  // One height for all rows: the text plus one pixel above and one below, which matches the
  // Rect.Top + 1 used when drawing.
  Height = lbGroupItems->Canvas()->TextHeight(u"Wg") + 2;
}

void TfrmAddGroupItems::lbGroupItemsDrawItem(TWinControl*, Integer Index, TRect Rect, TOwnerDrawState State) {
  TCanvas* C = lbGroupItems->Canvas();
  TStrings* ARows = lbGroupItems->Items();
  const String AText = ARows->Strings(Index);
  // Headings are drawn in button colours over the whole row, without the '~' mark.
  if (!AText.empty() && AText[0] == u'~') {
    C->Brush()->SetColor(clBtnFace);
    C->Font()->SetColor(clBtnText);
    C->TextRect(Rect, Rect.Left + 2, Rect.Top + 1, AText.substr(1));
  } else {
    auto* AComponent = dynamic_cast<TkxBarComponent*>(ARows->Objects(Index));
    const bool AIsItem = dynamic_cast<TkxBarItem*>(AComponent) != nullptr;
    TRect R = Rect;
    // Item rows have two columns, the caption and the component name. In a row from 0 to 346 the
    // divider stands at 173; group rows use the full width.
    if (AIsItem) R.Right = (Rect.Left + Rect.Right) / 2;
    // Components already in the group are greyed. Setting both colours also hides the selection
    // highlight, so such a row looks the same whether selected or not.
    const bool APresent = FGroup && AComponent && FGroup->IndexOf(AComponent) >= 0;
    if (APresent) {
      C->Brush()->SetColor(clWindow);
      C->Font()->SetColor(clBtnFace);
    }
    // Fills the caption column only; in item rows the name column is filled by its own TextRect
    // further down.
    C->FillRect(R);
    String S = u"   " + AText;
    TRect ATextRect = R;
    C->Brush()->SetStyle(bsClear);
    C->TextRect(ATextRect, S, TTextFormat{tfVerticalCenter, tfSingleLine});
    // The solid brush must be back before the name column is drawn, or its background would stay
    // unpainted, since erasing is suppressed.
    C->Brush()->SetStyle(bsSolid);
    if (AIsItem) {
      // A greyed row has no highlight behind it even when selected, so its divider keeps the
      // normal text colour.
      const bool ASelected = State.Contains(odSelected) && !APresent;
      C->Pen()->SetColor(ASelected ? clHighlightText : clWindowText);
      C->MoveTo(R.Right, Rect.Top);
      C->LineTo(R.Right, Rect.Bottom);
      C->TextRect(TRect(R.Right + 1, Rect.Top, Rect.Right, Rect.Bottom), R.Right + 2, Rect.Top + 1,
                  AComponent->Name());
    }
  }
  // The last row also paints the rest of the client area below it, which nothing else covers once
  // WM_ERASEBKGND is answered.
  if (Index == ARows->Count() - 1) {
    const TRect AClient = lbGroupItems->ClientRect();
    if (Rect.Bottom < AClient.Bottom) {
      C->Brush()->SetColor(clBtnFace);
      C->FillRect(TRect(AClient.Left, Rect.Bottom, AClient.Right, AClient.Bottom));
    }
  }
}

// On OK the objects of the selected rows are appended to the caller's list, which is not emptied
// first. Closing is never prevented.
void TfrmAddGroupItems::FormCloseQuery(TObject*, bool&) {
  if (ModalResult() != mrOk || !GroupItems) return;
  for (Integer I = 0; I < lbGroupItems->Items()->Count(); ++I)
    if (lbGroupItems->Selected(I)) GroupItems->Add(lbGroupItems->Items()->Objects(I));
}

// ---------------------------------------------------------------------------------------------------
// The routines

bool kxBarEditName(String& AName, Integer AKind, Integer AAction, TkxBarManager* ABarManager, TkxBar* ABar) {
  // The dialog has no owner, so the Finally below is what frees it, also after an exception. AName
  // is changed only when the user confirms.
  auto* AForm = New<TkxBarNameEd>(static_cast<TComponent*>(nullptr));
  auto Free = Finally([AForm] { AForm->Free(); });
  // Taken before the dialog has a window of its own, so it is the window the user came from.
  AForm->FParentWnd = GetActiveWindow();
  PrepareCustomizationFormFont(AForm, ABarManager);
  AForm->Kind = AKind;
  AForm->BarManager = ABarManager;
  AForm->Bar = ABar;
  struct TTexts {
    PResStringRec Caption, Label;
  };
  const TTexts AToolbar[] = {{&kxSBAR_TOOLBARADD, &kxSBAR_TOOLBARNAME},
                             {&kxSBAR_TOOLBARRENAME, &kxSBAR_TOOLBARNAME}};
  const TTexts ACategory[] = {{&kxSBAR_CATEGORYADD, &kxSBAR_CATEGORYNAME},
                              {&kxSBAR_CATEGORYINSERT, &kxSBAR_CATEGORYNAME},
                              {&kxSBAR_CATEGORYRENAME, &kxSBAR_CATEGORYNAME}};
  const TTexts* ATexts = nullptr;
  // AAction picks the row of texts: kind 0 with action 1 renames a toolbar, kind 1 with action 2
  // renames a category. Values outside the tables keep the texts of the form design.
  if (AKind == 0 && AAction >= 0 && AAction < 2) ATexts = &AToolbar[AAction];
  if (AKind != 0 && AAction >= 0 && AAction < 3) ATexts = &ACategory[AAction];
  if (ATexts) {
    AForm->SetCaption(LoadResString(ATexts->Caption));
    AForm->LName->SetCaption(LoadResString(ATexts->Label));
  }
  AForm->EName->SetText(AName);
  AForm->BOK->SetCaption(LoadResString(&kxSBAR_OK));
  AForm->BCancel->SetCaption(LoadResString(&kxSBAR_CANCEL));
  // Set by hand because putting an empty name into the empty field need not raise OnChange.
  AForm->BOK->SetEnabled(!AName.empty());
  AForm->SetActiveControl(AForm->EName);
  if (AForm->ShowModal() != mrOk) return false;
  AName = AForm->EName->Text();
  return true;
}

// Starts customizing first, then opens the editor or switches the open one to the new links.
void ShowkxBarSubMenuEditor(TkxBarItemLinks* AItemLinks) {
  if (!AItemLinks) return;
  if (TkxBarManager* M = AItemLinks->BarManager()) {
    M->Customizing(true);
    if (Application) Application->ProcessMessages();
    // Asked again because messages have been processed since, and customizing may not have started
    // or may have ended already.
    if (M->IsCustomizing())
      if (TkxBarCustomCustomizationForm* F = kxBarCustomizingForm()) F->SwitchToItemsPage();
  }
  if (!FSubMenuEditor) {
    FSubMenuEditor = New<TkxBarSubMenuEditor>(static_cast<TComponent*>(nullptr));
    FSubMenuEditor->SetCaption(LoadResString(&kxSBAR_SUBMENUEDITORCAPTION));
    FSubMenuEditor->SetPosition(poDesigned);
  }
  // Leaves only the caption of the window, so the menu joins it directly.
  FSubMenuEditor->SetClientHeight(0);
  // The links must be in place before Show, because the activation it causes opens their menu.
  FSubMenuEditor->SetItemLinks(AItemLinks);
  ProcessMouseMessages();
  FSubMenuEditor->Show();
}

TkxBarSubMenuEditor* kxBarSubMenuEditor() {
  return FSubMenuEditor;
}

// Returns the new item, or null when the user cancels. ABarManager must not be null: its
// categories are read without a check.
TkxBarItem* kxBarItemAddEditor(TkxBarManager* ABarManager, Integer ACategory) {
  auto* AForm = New<TkxBarItemAddEditor>(static_cast<TComponent*>(nullptr));
  auto Free = Finally([AForm] { AForm->Free(); });
  PrepareCustomizationFormFont(AForm, ABarManager);
  // Comes after the font is prepared, since the labels are measured in it.
  FitLabelColumn(AForm);
  AForm->BarManager = ABarManager;
  TkxBarManagerCategories* ACategories = ABarManager->Categories();
  AForm->ComboBox2->Items()->Assign(ACategories);
  // A category outside the range falls back to the first one.
  AForm->ComboBox2->SetItemIndex(ACategory >= 0 && ACategory < ACategories->Count() ? ACategory : 0);
  if (TkxBarItemList* AList = RegkxItemList())
    for (Integer I = 0; I < AList->VisibleItemCount(); ++I)
      AForm->ComboBox1->Items()->Add(UTF8ToString(AList->VisibleItemClass(I)->Name));
  AForm->ComboBox1->SetItemIndex(0);
  // Selecting by code raises no click, so the handler is called directly to propose a name for the
  // first class.
  AForm->ComboBox1Click(AForm->ComboBox1);
  if (AForm->ShowModal() != mrOk) return nullptr;
  return AForm->ABarItem;
}

// AList receives the chosen groups and items when the result is true. It is handed over before the
// dialog runs because FormCloseQuery fills it while closing.
bool kxBarChooseGroupItem(TkxBarGroup* AGroup, TList* AList) {
  auto* AForm = New<TfrmAddGroupItems>(static_cast<TComponent*>(nullptr));
  auto Free = Finally([AForm] { AForm->Free(); });
  AForm->GroupItems = AList;
  AForm->SetGroup(AGroup);
  return AForm->ShowModal() == mrOk;
}

void kxBarCustomizeDialogsUnitInitialize() {
  // The array size includes the closing null character, which must not become part of the form
  // text.
  auto Text = [](const char* AText, size_t ASize) { return std::string_view(AText, ASize - 1); };
  // Each resource is registered under the upper-case name of its form class.
  RegisterFormTextResource("TKXBARNAMEED", Text(kNameEdText, sizeof(kNameEdText)));
  RegisterFormTextResource("TKXBARSUBMENUEDITOR", Text(kSubMenuEditorText, sizeof(kSubMenuEditorText)));
  RegisterFormTextResource("TKXBARITEMADDEDITOR", Text(kItemAddEditorText, sizeof(kItemAddEditorText)));
  RegisterFormTextResource("TFRMADDGROUPITEMS", Text(kAddGroupItemsText, sizeof(kAddGroupItemsText)));
  // The customizing code reaches the dialogs through these entries, so they must be set before it
  // asks for one.
  TkxBarCustomizingDialogs& ADialogs = kxBarCustomizingDialogs();
  ADialogs.AskName = [](TkxBarManager* ABarManager, bool ACategory, Integer AAction, String& AName) {
    // No toolbar is passed, so a toolbar name entered this way is refused whenever any toolbar
    // already has it.
    return kxBarEditName(AName, ACategory ? 1 : 0, AAction, ABarManager, nullptr);
  };
  ADialogs.AddItem = &kxBarItemAddEditor;
  ADialogs.ShowSubMenuEditor = &ShowkxBarSubMenuEditor;
  ADialogs.FreeSubMenuEditor = [] {
    // Destroying the form clears FSubMenuEditor, so a second call finds null and does nothing.
    if (FSubMenuEditor) FSubMenuEditor->Free();
  };
  // The form texts name these control classes, and loading creates them by name. A new kind of
  // control in a design has to be added here.
  RegisterClasses({TLabel::StaticClass(), TEdit::StaticClass(), TButton::StaticClass(),
                   TComboBox::StaticClass(), TListBox::StaticClass(), TPanel::StaticClass()});
}
