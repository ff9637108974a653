/*
 * Runs the base window in which the toolbars, categories and commands of one manager are
 * customized, at design time or in a running program. Create finds the form's actions by name,
 * builds a second, private manager for the pop-up menus, remembers the selection and takes over
 * the customized manager's change events. While the window is shown the managers' host forms are
 * disabled; hiding it or losing its handle enables them again. FormDestroy ends customizing and
 * gives events and selection back, sharing that state with Destroy. A style change is copied to
 * the private manager first, since the list colours are computed from it.
 */
#include "ui/bars/kxBarCustomizingForm.h"

#include <algorithm>

#include "platform/forms/ImgList.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"
#include "ui/bars/kxBarCustomizationImages.h"
#include "ui/bars/kxBarCustomizationPainters.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarSelection.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeels.h"

// ===================================================================================================
// TkxBarCustomCustomizationForm

KX_BEGIN_MESSAGE_MAP(TkxBarCustomCustomizationForm)
KX_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KX_MESSAGE(WM_ACTIVATE, WMActivate)
KX_MESSAGE(KXM_DEFERREDREFRESH, KXMDeferredRefresh)
KX_END_MESSAGE_MAP(TkxBarCustomCustomizationForm)

void TkxBarCustomCustomizationForm::PublishProperties(TPropertyTable& T) {
  using C = TkxBarCustomCustomizationForm;
  // The strings are the names the handlers are looked up by, so renaming a method here must leave
  // its string as it is.
  T.Method(u"aAddItemExecute", &C::aAddItemExecute);
  T.Method(u"aDeleteItemExecute", &C::aDeleteItemExecute);
  T.Method(u"aMoveItemExecute", &C::aMoveItemExecute);
  T.Method(u"aSubMenuEditorExecute", &C::aSubMenuEditorExecute);
  T.Method(u"aClearItemListExecute", &C::aClearItemListExecute);
  T.Method(u"aNewToolBarExecute", &C::aNewToolBarExecute);
  T.Method(u"aRenameToolBarExecute", &C::aRenameToolBarExecute);
  T.Method(u"aDeleteToolBarExecute", &C::aDeleteToolBarExecute);
  T.Method(u"aResetToolBarExecute", &C::aResetToolBarExecute);
}

// Looks a component up by name and casts it. A missing component and one of another class both
// raise EResNotFound, so the members Create fills this way are never nil afterwards.
template <class T> T* TkxBarCustomCustomizationForm::Child(const char16_t* AName) {
  auto* AChild = dynamic_cast<T*>(FindComponent(AName));
  if (!AChild) throw EResNotFound(u"The bar customization form lacks " + String(AName));
  return AChild;
}

void TkxBarCustomCustomizationForm::Create(TkxBarManager* ABarManager) {
  // Set before the inherited constructor, because overrides such as CreateParams use the manager
  // without checking it for nil.
  FBarManager = ABarManager;
  Inherited::Create(nullptr);
  alCustomize = Child<TActionList>(u"alCustomize");
  aAddItem = Child<TAction>(u"aAddItem");
  aDeleteItem = Child<TAction>(u"aDeleteItem");
  aMoveUpItem = Child<TAction>(u"aMoveUpItem");
  aMoveDownItem = Child<TAction>(u"aMoveDownItem");
  aSubMenuEditor = Child<TAction>(u"aSubMenuEditor");
  aClearItemList = Child<TAction>(u"aClearItemList");
  aNewToolBar = Child<TAction>(u"aNewToolBar");
  aRenameToolBar = Child<TAction>(u"aRenameToolBar");
  aDeleteToolBar = Child<TAction>(u"aDeleteToolBar");
  aResetToolBar = Child<TAction>(u"aResetToolBar");
  imgGroups = New<TImageList>(this);
  imgGroups->SetName(u"imgGroups");
  kxBarLoadCustomizationImages(imgGroups);
  alCustomize->SetImages(imgGroups);
  // Has to come before the captions below and before BarManagerStyleChanged, which both use the
  // buttons or the manager made here.
  CreateOwnManager();
  SetPopupMode(pmAuto);

  FBarListBoxHelper = New<TkxBarCustomizationFormBarListHelper>(this, GetBarListBox());
  FCategoryListBoxHelper = New<TkxBarCustomizationFormCategoryListHelper>(this, GetCategoriesList());
  FItemsListBoxHelper = New<TkxBarCustomizationFormItemsListHelper>(this, GetItemsListBox());
  PrepareCustomizationFormFont(this, FBarManager);

  // Closing frees the form instead of hiding it, so the clean-up in FormDestroy and Destroy
  // follows each accepted close.
  OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
  OnShow = [this](TObject*) { EnableWindows(false); };
  OnHide = [this](TObject*) { EnableWindows(true); };

  // The selection is copied before the run-time controller is installed and the first bar
  // selected, as both would disturb it. Objects that are not components are left out. FormDestroy
  // hands the copy back.
  FSelectionList = New<TgxComponentList>();
  TkxBarObjectList ASelection;
  FBarManager->GetSelection(ASelection);
  for (TObject* AObject : ASelection)
    if (auto* AComponent = dynamic_cast<TComponent*>(AObject)) FSelectionList->Add(AComponent);
  // The height at this point becomes the smallest one; the user can only make the window taller.
  Constraints()->SetMinHeight(Height());

  SetCaption(LoadResString(&kxSBAR_CAPTION));
  aNewToolBar->SetCaption(LoadResString(&kxSBAR_TNEW));
  aRenameToolBar->SetCaption(LoadResString(&kxSBAR_TRENAME));
  aDeleteToolBar->SetCaption(LoadResString(&kxSBAR_TDELETE));
  aResetToolBar->SetCaption(LoadResString(&kxSBAR_TRESET));
  // Replaces the literal captions given in CreateOwnManager with resource strings.
  CategoriesAdd->SetCaption(LoadResString(&kxSBAR_ADDEX));
  CommandsAdd->SetCaption(LoadResString(&kxSBAR_ADDEX));
  CategoriesInsert->SetCaption(LoadResString(&kxSBAR_INSERTEX));
  CategoriesRename->SetCaption(LoadResString(&kxSBAR_RENAMEEX));
  CategoriesVisible->SetCaption(LoadResString(&kxSBAR_VISIBLE));
  CategoriesDelete->SetCaption(LoadResString(&kxSBAR_DELETE));
  CommandsDelete->SetCaption(LoadResString(&kxSBAR_DELETE));
  CommandsClear->SetCaption(LoadResString(&kxSBAR_CLEAR));
  CommandsMoveUp->SetCaption(LoadResString(&kxSBAR_MOVEUP));
  CommandsMoveDown->SetCaption(LoadResString(&kxSBAR_MOVEDOWN));
  CommandsSubMenuEditor->SetCaption(LoadResString(&kxSBAR_SUBMENUEDITOR));

  BarManager1->Font()->Assign(FBarManager->Font());
  // Outside the designer there is no designer to track the selection, so the form supplies its own
  // controller as the design helper. Its handler is attached before the first bar is selected, so
  // that this first selection can already reach DesignSelectionChanged. A manager without bars
  // skips the selection, since Items(0) would not exist.
  if (!FBarManager->IsDesigning()) {
    FRunTimeController = New<TkxBarRunTimeSelectionController>();
    FRunTimeController->OnSelectionChanged = [this](TObject* Sender, TObject* AObject) {
      DesignSelectionChanged(Sender, AObject);
    };
    FBarManager->SetDesignHelper(FRunTimeController);
    if (FBarManager->Bars()->Count() > 0)
      FBarManager->SelectComponent(FBarManager->Bars()->Items(0), soExclusive);
  }
  // The present handlers are kept before being replaced; RestoreOldEvents puts these same two
  // back. The new handlers capture this, so they must not stay on the manager once the form is
  // gone.
  FBarsOldChangeEvent = FBarManager->Bars()->OnChange();
  FBarManager->Bars()->SetOnChange(
      [this](TObject* Sender, TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification AAction) {
        BarsChange(Sender, AItem, AAction);
      });
  FItemsOldChangeEvent = FBarManager->ItemList()->OnComponentListChanged();
  FBarManager->ItemList()->SetOnComponentListChanged(
      [this](TObject* Sender, TComponent* AItem, TgxComponentCollectionNotification AAction) {
        ItemsChange(Sender, AItem, AAction);
      });
  // Set only after both events are replaced: from here on RestoreOldEvents has something valid to
  // give back.
  FEventsReplaced = true;

  PrepareControls();
  BarManagerStyleChanged();
  // Equal minimum and maximum fix the width, measured after the controls and style are prepared so
  // that any change they make is included. WMNCHitTest removes the matching sizing borders.
  Constraints()->SetMinWidth(Width());
  Constraints()->SetMaxWidth(Width());
}

void TkxBarCustomCustomizationForm::CreateOwnManager() {
  // The form's own manager with the two categories and the commands of its two pop-up menus.
  BarManager1 = New<TkxBarManager>(this);
  // The buttons refer to these categories by index, 0 for Categories and 1 for Commands, so the
  // order of the two Add calls matters.
  BarManager1->SetName(u"BarManager1");
  BarManager1->Categories()->Add(u"Categories");
  BarManager1->Categories()->Add(u"Commands");
  // The manager is assigned before the category, because the category number is an index into that
  // manager's list.
  auto AddButton = [this](const char16_t* AName, Integer ACategory, const char16_t* ACaption,
                          TShortCut AShortCut) {
    auto* AButton = New<TkxBarButton>(this);
    AButton->SetName(AName);
    AButton->SetBarManager(BarManager1);
    AButton->SetCategory(ACategory);
    AButton->SetCaption(ACaption);
    AButton->SetShortCut(AShortCut);
    return AButton;
  };
  CategoriesAdd = AddButton(u"CategoriesAdd", 0, u"Add...", 0);
  // Insert and Delete each serve twice: here for a category, and below for CommandsAdd and
  // CommandsDelete.
  CategoriesInsert = AddButton(u"CategoriesInsert", 0, u"Insert...", VK_INSERT);
  CategoriesRename = AddButton(u"CategoriesRename", 0, u"Rename...", 0);
  CategoriesVisible = AddButton(u"CategoriesVisible", 0, u"Visible", 0);
  CategoriesVisible->SetButtonStyle(bsChecked);
  CategoriesItemsVisible = New<TkxBarCombo>(this);
  CategoriesItemsVisible->SetName(u"CategoriesItemsVisible");
  CategoriesItemsVisible->SetBarManager(BarManager1);
  CategoriesItemsVisible->SetCategory(0);
  CategoriesItemsVisible->SetCaption(u"Items Visible:");
  CategoriesItemsVisible->SetWidth(100);
  CategoriesItemsVisible->Items()->Add(u"Never");
  CategoriesItemsVisible->Items()->Add(u"InCustomizing");
  CategoriesItemsVisible->Items()->Add(u"Always");
  CategoriesDelete = AddButton(u"CategoriesDelete", 0, u"Delete", VK_DELETE);
  CommandsAdd = AddButton(u"CommandsAdd", 1, u"Add...", VK_INSERT);
  CommandsDelete = AddButton(u"CommandsDelete", 1, u"Delete", VK_DELETE);
  CommandsClear = AddButton(u"CommandsClear", 1, u"Clear", 0);
  CommandsMoveUp = AddButton(u"CommandsMoveUp", 1, u"Move Up", ShortCut(VK_UP, TShiftState{ssCtrl}));
  CommandsMoveDown = AddButton(u"CommandsMoveDown", 1, u"Move Down", ShortCut(VK_DOWN, TShiftState{ssCtrl}));
  CommandsSubMenuEditor = AddButton(u"CommandsSubMenuEditor", 1, u"SubMenu Editor...", 0);

  CategoriesAdd->OnClick = [this](TObject* S) { CategoriesAddClick(S); };
  CategoriesInsert->OnClick = [this](TObject* S) { CategoriesInsertClick(S); };
  CategoriesRename->OnClick = [this](TObject* S) { CategoriesRenameClick(S); };
  CategoriesVisible->OnClick = [this](TObject* S) { CategoriesVisibleClick(S); };
  CategoriesItemsVisible->OnChange = [this](TObject* S) { CategoriesItemsVisibleChange(S); };
  CategoriesDelete->OnClick = [this](TObject* S) { CategoriesDeleteClick(S); };
  // The command buttons go through the form's actions, so a menu click and any other control tied
  // to the same action run the same code. The category buttons above have no action and call their
  // handlers directly.
  CommandsAdd->OnClick = [this](TObject*) { aAddItem->Execute(); };
  CommandsDelete->OnClick = [this](TObject*) { aDeleteItem->Execute(); };
  CommandsClear->OnClick = [this](TObject*) { aClearItemList->Execute(); };
  CommandsMoveUp->OnClick = [this](TObject*) { aMoveUpItem->Execute(); };
  CommandsMoveDown->OnClick = [this](TObject*) { aMoveDownItem->Execute(); };
  CommandsSubMenuEditor->OnClick = [this](TObject*) { aSubMenuEditor->Execute(); };

  // Each pair is an item and whether a group starts at it; the order of the pairs is the order in
  // the menu. The category menu thus reads Add, Insert, Rename, then a group of Visible and Items
  // Visible, then Delete alone.
  auto AddMenu = [this](const char16_t* AName, std::initializer_list<std::pair<TkxBarItem*, bool>> ALinks) {
    auto* AMenu = New<TkxBarPopupMenu>(this);
    AMenu->SetName(AName);
    AMenu->SetBarManager(BarManager1);
    for (const auto& [AItem, ABeginGroup] : ALinks)
      AMenu->ItemLinks()->Add(AItem)->SetBeginGroup(ABeginGroup);
    return AMenu;
  };
  CategoriesPopupMenu = AddMenu(u"CategoriesPopupMenu", {{CategoriesAdd, false},
                                                         {CategoriesInsert, false},
                                                         {CategoriesRename, false},
                                                         {CategoriesVisible, true},
                                                         {CategoriesItemsVisible, false},
                                                         {CategoriesDelete, true}});
  CommandsPopupMenu = AddMenu(u"CommandsPopupMenu", {{CommandsAdd, false},
                                                     {CommandsDelete, false},
                                                     {CommandsClear, false},
                                                     {CommandsMoveUp, true},
                                                     {CommandsMoveDown, false},
                                                     {CommandsSubMenuEditor, true}});
  CategoriesPopupMenu->OnPopup = [this](TObject* S) { CategoriesPopupMenuPopup(S); };
  CommandsPopupMenu->OnPopup = [this](TObject* S) { CommandsPopupMenuPopup(S); };
}

// The helpers go first, while the list boxes they were made for still exist. The design helper is
// cleared only if it is still this form's controller, so one installed later by someone else
// stays. Events and selection list may already have been dealt with by FormDestroy; the flag and
// the nil pointer make the second pass do nothing.
void TkxBarCustomCustomizationForm::Destroy() {
  FreeAndNil(FBarListBoxHelper);
  FreeAndNil(FCategoryListBoxHelper);
  FreeAndNil(FItemsListBoxHelper);
  if (FRunTimeController) {
    if (FBarManager->DesignHelper() == FRunTimeController) FBarManager->SetDesignHelper(nullptr);
    FreeAndNil(FRunTimeController);
  }
  if (FEventsReplaced) RestoreOldEvents();
  FreeAndNil(FSelectionList);
  Inherited::Destroy();
}

// The global reference is cleared first, so that code run by Customizing(false) no longer finds a
// form that is going away.
void TkxBarCustomCustomizationForm::FormDestroy(TObject*) {
  if (kxBarCustomizingForm() == this) kxBarSetCustomizingForm(nullptr);
  RestoreOldEvents();
  // The flag is static, shared by all instances. It keeps Customizing(false) from being called
  // again when destruction is itself part of ending customization, and the Finally object resets
  // it even if that call throws.
  if (!FCloseCustomizingFormFlag) {
    FCloseCustomizingFormFlag = true;
    auto Reset = Finally([] { FCloseCustomizingFormFlag = false; });
    FBarManager->Customizing(false);
  }
  // Undoes the selecting done while customizing. Only this method restores the selection; Destroy
  // merely frees the list.
  if (FSelectionList) {
    TkxBarObjectList AList;
    for (Integer I = 0; I < FSelectionList->Count(); ++I)
      AList.push_back(FSelectionList->Items(I));
    FBarManager->SetSelection(AList);
    FreeAndNil(FSelectionList);
  }
}

// May be called repeatedly: the flag is cleared before the handlers are set, so a second call
// cannot overwrite handlers installed since.
void TkxBarCustomCustomizationForm::RestoreOldEvents() {
  if (!FEventsReplaced) return;
  FEventsReplaced = false;
  FBarManager->Bars()->SetOnChange(FBarsOldChangeEvent);
  FBarManager->ItemList()->SetOnComponentListChanged(FItemsOldChangeEvent);
}

// ---------------------------------------------------------------------------------------------------
// The window

void TkxBarCustomCustomizationForm::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // The styles are assigned, not added, so nothing of the inherited ones remains. WS_THICKFRAME
  // makes the window sizable; WMNCHitTest then limits sizing to the height.
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  Params.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  Params.WindowClass.style = CS_SAVEBITS | CS_OWNDC;
  // Climbs from the manager's owner control to its topmost parent and makes that the owner window,
  // which keeps this pop-up above it. If the topmost control has no handle yet, the inherited
  // WndParent stays and no handle is created just for this.
  if (TWinControl* AOwner = FBarManager->OwnerControl()) {
    TWinControl* AParented = AOwner;
    while (AParented->Parent())
      AParented = AParented->Parent();
    if (AParented->HandleAllocated()) Params.WndParent = AParented->Handle();
  }
}

void TkxBarCustomCustomizationForm::DestroyWindowHandle() {
  // The other windows are enabled while this one still exists. Windows passes activation on when
  // an active window is destroyed, and a disabled host could not receive it. This also covers a
  // handle destroyed without OnHide.
  EnableWindows(true);
  Inherited::DestroyWindowHandle();
}

// Leaves only vertical sizing. The side borders count as client area and a corner acts as the edge
// it lies on, so HTBOTTOMRIGHT becomes HTBOTTOM and dragging it changes the height alone.
void TkxBarCustomCustomizationForm::WMNCHitTest(TMessage& Message) {
  InheritedMessage(TkxBarCustomCustomizationForm::StaticClass(), Message);
  switch (Message.Result) {
  case HTLEFT:
  case HTRIGHT:
    Message.Result = HTCLIENT;
    break;
  case HTTOPLEFT:
  case HTTOPRIGHT:
    Message.Result = HTTOP;
    break;
  case HTBOTTOMLEFT:
  case HTBOTTOMRIGHT:
    Message.Result = HTBOTTOM;
    break;
  default:
    break;
  }
}

void TkxBarCustomCustomizationForm::WMActivate(TMessage& Message) {
  InheritedMessage(TkxBarCustomCustomizationForm::StaticClass(), Message);
  if (ComponentState().Contains(csDestroying) || FBarManager->InternalState().Contains(bisFormActivating))
    return;
  TCustomForm* AForm = FBarManager->IsDesigning() ? FBarManager->ParentForm() : FBarManager->MasterForm();
  if (!AForm || !AForm->HandleAllocated()) return;
  // The host hears the same change, with the window that lost or gained the activation, so that its
  // caption keeps looking active.
  HWND AOther = reinterpret_cast<HWND>(Message.LParam);
  // If the other window is the host itself, it gets its own WM_ACTIVATE from the system and must
  // not hear it twice. A null LParam differs from the handle, so that case is passed on.
  if (AOther != AForm->Handle()) SendMessageW(AForm->Handle(), WM_ACTIVATE, Message.WParam, Message.LParam);
}

void TkxBarCustomCustomizationForm::MouseWheelHandler(TMessage& Message) {
  // The message carries screen coordinates as signed 16-bit halves, negative on a monitor left of
  // or above the primary one: 0xFFF6 must read as -10, not 65526.
  const TPoint P{static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam))};
  TWinControl* AControl = FindControl(WindowFromPoint(POINT{P.X, P.Y}));
  auto* AListBox = dynamic_cast<TCustomListBox*>(AControl);
  // Scrolls the list box under the pointer although it lacks the focus. When a list box is the
  // active control, the inherited handling applies instead.
  if (AListBox && AListBox->ClientRect().Contains(AListBox->ScreenToClient(P)) &&
      !dynamic_cast<TCustomListBox*>(ActiveControl())) {
    // Only the sign of the delta counts. With three wheel lines set, a delta of 120 sends
    // SB_LINEUP three times and -120 sends SB_LINEDOWN three times.
    const short ADelta = static_cast<short>(HIWORD(Message.WParam));
    for (Integer I = 0; I < Mouse->WheelScrollLines(); ++I)
      AListBox->Perform(WM_VSCROLL, ADelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    Message.Result = 1;
    return;
  }
  Inherited::MouseWheelHandler(Message);
}

// Follows the show or hide flag of a window position change. With neither flag nothing happens,
// and a form without a handle is left without one.
void TkxBarCustomCustomizationForm::UpdateVisibility(const WINDOWPOS& AWindowPos) {
  if (!HandleAllocated()) return;
  if (AWindowPos.flags & SWP_SHOWWINDOW)
    ShowWindow(Handle(), SW_SHOW);
  else if (AWindowPos.flags & SWP_HIDEWINDOW)
    ShowWindow(Handle(), SW_HIDE);
}

void TkxBarCustomCustomizationForm::DoShowHelp() {
  if (FBarManager->IsDesigning()) return;
  // The manager's help button handling runs first; the help context follows only when it is not 0.
  FBarManager->DoHelpButtonClick();
  if (FBarManager->HelpContext() != 0) Application->HelpContext(FBarManager->HelpContext());
}

// Takes the wanted state, not a toggle. Disabling gathers the windows in FDisabledWindows, created
// on first use, and enabling consumes that list. Enabling again is harmless, which matters because
// both OnHide and DestroyWindowHandle do it.
void TkxBarCustomCustomizationForm::EnableWindows(bool AEnable) {
  if (!AEnable) {
    if (!FDisabledWindows) FDisabledWindows = new std::vector<HWND>();
    for (TkxBarManager* M : kxBarManagerList()) {
      TCustomForm* AForm = M->IsDesigning() ? M->ParentForm() : M->MasterForm();
      if (!AForm || AForm == this || !AForm->HandleAllocated()) continue;
      // The customized manager is left out here, so its own floating toolbars stay usable for
      // customizing.
      for (TkxBarManager* AOther : kxBarManagerList())
        if (AOther != FBarManager) AOther->DisableFloatToolBars();
      DisableWindow(FDisabledWindows, AForm->Handle());
    }
  } else {
    for (TkxBarManager* M : kxBarManagerList())
      M->EnableFloatToolBars();
    if (FDisabledWindows) {
      ::EnableWindows(FDisabledWindows);
      // Deleted and set to nil, so the next disabling starts with an empty list.
      delete FDisabledWindows;
      FDisabledWindows = nullptr;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Style and colours

void TkxBarCustomCustomizationForm::BarManagerStyleChanged() {
  UpdateOptions();
  SynchronizeListBoxes();
  // Must precede the colours below: IsLookAndFeelUsed tests the style of BarManager1, so colours
  // computed earlier would follow the previous style.
  BarManager1->SetStyle(FBarManager->Style());
  BarManager1->LookAndFeel()->Assign(FBarManager->LookAndFeel());
  for (TListBox* AList : {GetBarListBox(), GetCategoriesList()}) {
    AList->SetColor(EditBackgroundColor());
    AList->Font()->SetColor(EditTextColor());
  }
  GetItemsListBox()->SetColor(GetBarItemsBackgroundColor());
}

bool TkxBarCustomCustomizationForm::IsLookAndFeelUsed() const {
  return BarManager1->Style() == bmsUseLookAndFeel;
}

TgxCustomLookAndFeelPainter* TkxBarCustomCustomizationForm::LookAndFeelPainter() const {
  return FBarManager->LookAndFeel()->Painter();
}

// The painter's colour is used only in look-and-feel style and with a painter present. A painter
// answering clDefault has no colour of its own, and the system window colour is taken.
TColor TkxBarCustomCustomizationForm::EditBackgroundColor() const {
  if (!IsLookAndFeelUsed() || !LookAndFeelPainter()) return clWindow;
  const TColor C = LookAndFeelPainter()->DefaultEditorBackgroundColor(false);
  return C == clDefault ? clWindow : C;
}

TColor TkxBarCustomCustomizationForm::EditTextColor() const {
  if (!IsLookAndFeelUsed() || !LookAndFeelPainter()) return clWindowText;
  const TColor C = LookAndFeelPainter()->DefaultEditorTextColor(false);
  return C == clDefault ? clWindowText : C;
}

TColor TkxBarCustomCustomizationForm::GetBarItemsBackgroundColor() {
  // Entry 0 of the map is for the flat paint style, entry 1 for all others.
  return ItemsColorMap[FBarManager->GetPaintStyle() != bmsFlat ? 1 : 0];
}

TClass TkxBarCustomCustomizationForm::GetPainterClass() {
  return kxBarCustomizationFormPainterClass(FBarManager);
}

// An index outside the list, such as the -1 of an empty selection, gives nil, as does a row whose
// object is not a bar. ItemList follows the same rule for items.
TkxBar* TkxBarCustomCustomizationForm::GetBarList(Integer AIndex) {
  TListBox* AList = GetBarListBox();
  if (AIndex < 0 || AIndex >= AList->Items()->Count()) return nullptr;
  return dynamic_cast<TkxBar*>(AList->Items()->Objects(AIndex));
}

TkxBarItem* TkxBarCustomCustomizationForm::ItemList(Integer AIndex) {
  TListBox* AList = GetItemsListBox();
  if (AIndex < 0 || AIndex >= AList->Items()->Count()) return nullptr;
  return dynamic_cast<TkxBarItem*>(AList->Items()->Objects(AIndex));
}

// Nil when the list box yields no exclusive object or one that is not a bar, so callers have to
// check the result.
TkxBar* TkxBarCustomCustomizationForm::SelectedBar() {
  return dynamic_cast<TkxBar*>(GetExclusiveObject(GetBarListBox()));
}

TkxBarItem* TkxBarCustomCustomizationForm::SelectedItem() {
  return dynamic_cast<TkxBarItem*>(GetExclusiveObject(GetItemsListBox()));
}

// In the designer no bar counts as predefined, whatever the bar itself says.
bool TkxBarCustomCustomizationForm::IsBarPredefined(TkxBar* ABar) {
  return !FBarManager->IsDesigning() && ABar->IsPredefined();
}
