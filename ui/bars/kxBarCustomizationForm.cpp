// The customization window: its pages read from the form text below over the base window's, the options
// panel by paint style, the list of all commands and the group editor.
#include "ui/bars/kxBarCustomizationForm.h"

#include <algorithm>

#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/bars/kxBarAccessibility.h"
#include "ui/bars/kxBarCustomizationImages.h"
#include "ui/bars/kxBarCustomizationPainters.h"
#include "ui/bars/kxBarCustomizeDialogs.h"
#include "ui/bars/kxBarStrs.h"

// The form text (kxBarCustomizationFormText.cpp).
std::string_view kxBarCustomizationFormText();

// Hook that lets the user pick members for a group: it fills AList and returns false when nothing
// is to be added. It stays empty until kxBarCustomizationFormInitialize sets it, and
// aAddGroupItemExecute adds nothing while it is empty.
std::function<bool(TkxBarGroup* AGroup, TList* AList)> kxBarCustomizationChooseGroupItem;

namespace {

String Res(const TResStringRec& ARec) {
  return LoadResString(&ARec);
}

// Measures on the canvas of a temporary bitmap, so a caption's width can be worked out without the
// canvas or window of any control on the form.
Integer TextWidthOf(TFont* AFont, const String& AText) {
  TOwned<TBitmap> ABitmap = MakeOwned<TBitmap>();
  ABitmap->Canvas()->Font()->Assign(AFont);
  return ABitmap->Canvas()->TextWidth(AText);
}

// Gives null both for an index outside the list and for a row whose object is not a bar component,
// so callers test the result instead of checking the index first.
TkxBarComponent* RowComponent(TListBox* AListBox, Integer AIndex) {
  if (AIndex < 0 || AIndex >= AListBox->Items()->Count()) return nullptr;
  return dynamic_cast<TkxBarComponent*>(AListBox->Items()->Objects(AIndex));
}

} // namespace

// Binds the handler names used in the form text to the methods. The strings are the link between
// the two, so renaming a handler means changing its name here and in the text together.
// lbItemsDrawItem is absent because Create assigns it in code.
void TkxBarCustomizationForm::PublishProperties(TPropertyTable& T) {
  using C = TkxBarCustomizationForm;
  T.Method(u"BHelpClick", &C::BHelpClick);
  T.Method(u"BCloseClick", &C::BCloseClick);
  T.Method(u"CBMenusShowRecentItemsFirstClick", &C::CBMenusShowRecentItemsFirstClick);
  T.Method(u"CBShowFullMenusAfterDelayClick", &C::CBShowFullMenusAfterDelayClick);
  T.Method(u"BResetUsageDataClick", &C::BResetUsageDataClick);
  T.Method(u"CBLargeIconsClick", &C::CBLargeIconsClick);
  T.Method(u"CBHint1Click", &C::CBHint1Click);
  T.Method(u"CBHint1ExClick", &C::CBHint1ExClick);
  T.Method(u"CBHint2Click", &C::CBHint2Click);
  T.Method(u"ComboBoxMenuAnimationsChange", &C::ComboBoxMenuAnimationsChange);
  T.Method(u"LAllCommandsClick", &C::LAllCommandsClick);
  T.Method(u"LAllCommandsDrawItem", &C::LAllCommandsDrawItem);
  T.Method(u"CBShowCommandsWithShortCutClick", &C::CBShowCommandsWithShortCutClick);
  T.Method(u"lbGroupsClick", &C::lbGroupsClick);
  T.Method(u"lbGroupItemsClick", &C::lbGroupItemsClick);
  T.Method(u"lbGroupsDrawItem", &C::lbGroupsDrawItem);
  T.Method(u"lbGroupsMeasureItem", &C::lbGroupsMeasureItem);
  T.Method(u"aAddGroupExecute", &C::aAddGroupExecute);
  T.Method(u"aDeleteGroupExecute", &C::aDeleteGroupExecute);
  T.Method(u"aMoveGroupExecute", &C::aMoveGroupExecute);
  T.Method(u"aAddGroupItemExecute", &C::aAddGroupItemExecute);
  T.Method(u"aDeleteGroupItemExecute", &C::aDeleteGroupItemExecute);
  T.Method(u"aMoveGroupItemExecute", &C::aMoveGroupItemExecute);
}

// Looks a component up by name and throws when it is missing or of another class. A mismatch
// between the form text and this class therefore surfaces while loading, not later as a null
// pointer in some handler.
template <class T> T* TkxBarCustomizationForm::Child(const char16_t* AName) {
  auto* AChild = dynamic_cast<T*>(FindComponent(AName));
  if (!AChild) throw EResNotFound(u"The customization window's form lacks " + String(AName));
  return AChild;
}

// Fills the control fields from the components the form text created, then scales the design to
// the screen. Each name must exist in the text with a matching class, or Child throws and loading
// fails.
void TkxBarCustomizationForm::Loaded() {
  Inherited::Loaded();
  // lbBarsList serves as the sign that this window's own text has been read. Without it the
  // lookups below would throw, so the method leaves before touching any field.
  if (!FindComponent(u"lbBarsList")) return; // the base window's text alone
  Panel1 = Child<TPanel>(u"Panel1");
  Panel2 = Child<TPanel>(u"Panel2");
  Panel3 = Child<TPanel>(u"Panel3");
  Panel4 = Child<TPanel>(u"Panel4");
  Panel5 = Child<TPanel>(u"Panel5");
  Panel6 = Child<TPanel>(u"Panel6");
  Panel7 = Child<TPanel>(u"Panel7");
  Panel8 = Child<TPanel>(u"Panel8");
  Panel9 = Child<TPanel>(u"Panel9");
  BHelp = Child<TBitBtn>(u"BHelp");
  BClose = Child<TButton>(u"BClose");
  PageControl = Child<TPageControl>(u"PageControl");
  tsToolbars = Child<TTabSheet>(u"tsToolbars");
  LabelToobars = Child<TLabel>(u"LabelToobars");
  lbBarsList = Child<TListBox>(u"lbBarsList");
  BBarNew = Child<TButton>(u"BBarNew");
  BBarRename = Child<TButton>(u"BBarRename");
  BBarDelete = Child<TButton>(u"BBarDelete");
  BBarReset = Child<TButton>(u"BBarReset");
  tsItems = Child<TTabSheet>(u"tsItems");
  LabelCategories = Child<TLabel>(u"LabelCategories");
  LabelCommands = Child<TLabel>(u"LabelCommands");
  CategoriesPopupButtonPlace = Child<TControl>(u"CategoriesPopupButtonPlace");
  CommandsPopupButtonPlace = Child<TControl>(u"CommandsPopupButtonPlace");
  lbCategories = Child<TListBox>(u"lbCategories");
  lbItems = Child<TListBox>(u"lbItems");
  LabelDescription = Child<TLabel>(u"LabelDescription");
  Bevel1 = Child<TBevel>(u"Bevel1");
  DescriptionLabel = Child<TLabel>(u"DescriptionLabel");
  tsOptions = Child<TTabSheet>(u"tsOptions");
  StandardOptionsPanel = Child<TPanel>(u"StandardOptionsPanel");
  CBLargeIcons = Child<TCheckBox>(u"CBLargeIcons");
  CBHint1 = Child<TCheckBox>(u"CBHint1");
  CBHint2 = Child<TCheckBox>(u"CBHint2");
  LabelMenuAnimations = Child<TLabel>(u"LabelMenuAnimations");
  ComboBoxMenuAnimations = Child<TComboBox>(u"ComboBoxMenuAnimations");
  EnhancedOptionsPanel = Child<TPanel>(u"EnhancedOptionsPanel");
  Label3 = Child<TLabel>(u"Label3");
  Bevel3 = Child<TBevel>(u"Bevel3");
  CBMenusShowRecentItemsFirst = Child<TCheckBox>(u"CBMenusShowRecentItemsFirst");
  CBShowFullMenusAfterDelay = Child<TCheckBox>(u"CBShowFullMenusAfterDelay");
  BResetUsageData = Child<TButton>(u"BResetUsageData");
  Label2 = Child<TLabel>(u"Label2");
  Bevel2 = Child<TBevel>(u"Bevel2");
  CBLargeIconsEx = Child<TCheckBox>(u"CBLargeIconsEx");
  CBHint1Ex = Child<TCheckBox>(u"CBHint1Ex");
  CBHint2Ex = Child<TCheckBox>(u"CBHint2Ex");
  Label1 = Child<TLabel>(u"Label1");
  ComboBoxMenuAnimationsEx = Child<TComboBox>(u"ComboBoxMenuAnimationsEx");
  tsCommands = Child<TTabSheet>(u"tsCommands");
  LAllCommands = Child<TListBox>(u"LAllCommands");
  CBShowCommandsWithShortCut = Child<TCheckBox>(u"CBShowCommandsWithShortCut");
  tsGroups = Child<TTabSheet>(u"tsGroups");
  gbGroups = Child<TGroupBox>(u"gbGroups");
  tbGroups = Child<TToolBar>(u"tbGroups");
  lbGroups = Child<TListBox>(u"lbGroups");
  Bevel4 = Child<TBevel>(u"Bevel4");
  gpGroupItems = Child<TGroupBox>(u"gpGroupItems");
  tbGroupItems = Child<TToolBar>(u"tbGroupItems");
  lbGroupItems = Child<TListBox>(u"lbGroupItems");
  TabSheet1 = Child<TTabSheet>(u"TabSheet1");
  tvKeyTips = Child<TTreeView>(u"tvKeyTips");
  alGroupCustomize = Child<TActionList>(u"alGroupCustomize");
  aAddGroup = Child<TAction>(u"aAddGroup");
  aDeleteGroup = Child<TAction>(u"aDeleteGroup");
  aMoveUpGroup = Child<TAction>(u"aMoveUpGroup");
  aMoveDownGroup = Child<TAction>(u"aMoveDownGroup");
  aAddGroupItem = Child<TAction>(u"aAddGroupItem");
  aDeleteGroupItem = Child<TAction>(u"aDeleteGroupItem");
  aMoveUpGroupItem = Child<TAction>(u"aMoveUpGroupItem");
  aMoveDownGroupItem = Child<TAction>(u"aMoveDownGroupItem");
  // The design is at 96 DPI: the controls, the font and the client area follow the screen's.
  const Integer ADpi = Screen ? Screen->PixelsPerInch() : 96;
  // Scaling is by ADpi / 96: at 144 DPI a client width of 400 becomes MulDiv(400, 144, 96) = 600.
  // At 96 DPI the design already fits and nothing is touched.
  if (ADpi != 96) {
    // The client size is taken before anything is scaled, so that the final size is computed from
    // the designed one and not from a size that the steps below may have altered.
    const Integer AClientWidth = ClientWidth(), AClientHeight = ClientHeight();
    // Alignment is held back while the controls are scaled one after another, so that aligned
    // controls are not laid out against half-scaled neighbours. The Finally turns it on again even
    // if a step throws.
    DisableAlign();
    auto Enable = Finally([this] { EnableAlign(); });
    for (Integer I = 0; I < ControlCount(); ++I)
      Controls(I)->ScaleBy(ADpi, 96);
    Font()->SetHeight(MulDiv(Font()->Height(), ADpi, 96));
    // The row height of this list is a number of its own and is scaled apart from the font; the
    // group lists instead measure their rows in lbGroupsMeasureItem.
    LAllCommands->SetItemHeight(MulDiv(LAllCommands->ItemHeight(), ADpi, 96));
    SetClientWidth(MulDiv(AClientWidth, ADpi, 96));
    SetClientHeight(MulDiv(AClientHeight, ADpi, 96));
  }
}

// ---------------------------------------------------------------------------------------------------
// Creation and destruction

void TkxBarCustomizationForm::Create(TkxBarManager* ABarManager) {
  // Made before the inherited creation because the group item handlers use this list without a
  // null check, and messages may reach them while the base window is being set up.
  FSelectedGroupItems = New<TgxComponentList>();
  Inherited::Create(ABarManager);
  SetupBevelSize();
  // Measures the visible tabs, so it has to follow PrepareControls, which sets the tab captions
  // and hides the design-time pages.
  FitTabs();
  // The command rows fill the list's empty area below the last row in their background.
  lbItems->OnDrawItem = [this](TWinControl* C, Integer I, TRect R, TOwnerDrawState S) {
    lbItemsDrawItem(C, I, R, S);
  };
  // The page's visibility is decided in PrepareControls, so this test is only meaningful after it.
  // When the page is hidden, the manager's link events are left as they are.
  if (IsAllCommandsPageUsed()) {
    FOldItemLinkAdd = BarManager()->OnItemLinkAdd;
    FOldItemLinkChange = BarManager()->OnItemLinkChange;
    FOldItemLinkDelete = BarManager()->OnItemLinkDelete;
    FItemLinkEventsReplaced = true;
    // Each replacement calls the handler that was there before and then has the command list
    // refreshed, so the application's own handlers keep working while the window is open. The
    // lambdas hold this window's pointer, which is why Destroy must take them out again.
    BarManager()->OnItemLinkAdd = [this](TkxBarManager* M, TkxBarItemLink* L) {
      if (FOldItemLinkAdd) FOldItemLinkAdd(M, L);
      OnItemLinkChange(M, L);
    };
    BarManager()->OnItemLinkChange = [this](TkxBarManager* M, TkxBarItemLink* L) {
      if (FOldItemLinkChange) FOldItemLinkChange(M, L);
      OnItemLinkChange(M, L);
    };
    BarManager()->OnItemLinkDelete = [this](TkxBarManager* M, TkxBarItemLink* L) {
      if (FOldItemLinkDelete) FOldItemLinkDelete(M, L);
      OnItemLinkChange(M, L);
    };
  }
}

void TkxBarCustomizationForm::Destroy() {
  // Puts the manager's handlers back before the window goes, since the replacements capture this
  // object. The flag, not the saved handlers, tells whether there is something to restore: a saved
  // handler may well be empty. A manager that is already gone is skipped.
  if (FItemLinkEventsReplaced && BarManager()) {
    BarManager()->OnItemLinkAdd = FOldItemLinkAdd;
    BarManager()->OnItemLinkChange = FOldItemLinkChange;
    BarManager()->OnItemLinkDelete = FOldItemLinkDelete;
    FItemLinkEventsReplaced = false;
  }
  FreeAndNil(FSelectedGroupItems);
  Inherited::Destroy();
}

// Widens the window when the translated tab captions need more room than the design gives. With
// the last tab ending at 410 and a client width of 400, AOver is 410 + 2 - 400 = 12 and the window
// grows by 12; it is not narrowed when there is room to spare.
void TkxBarCustomizationForm::FitTabs() {
  Integer ALast = -1;
  // ALast ends as the number of visible pages less one, because TabRect is asked for a position
  // among the visible tabs, while Pages counts the hidden ones too.
  for (Integer I = 0; I < PageControl->PageCount(); ++I)
    if (PageControl->Pages(I)->TabVisible()) ++ALast;
  // The window widens by what the tabs' texts need beyond the design, its width fixed again.
  const Integer AOver = PageControl->TabRect(ALast).Right + 2 - PageControl->ClientWidth();
  if (ALast < 0 || AOver <= 0) return;
  // Both limits are lifted first, as a width still fixed by them would hold back SetWidth. The new
  // width then becomes minimum and maximum alike.
  Constraints()->SetMinWidth(0);
  Constraints()->SetMaxWidth(0);
  SetWidth(Width() + AOver);
  Constraints()->SetMinWidth(Width());
  Constraints()->SetMaxWidth(Width());
}

// Tells whether the command list is in use, from the tab's visibility, which PrepareControls ties
// to design time. The null check covers a form whose text did not supply the page.
bool TkxBarCustomizationForm::IsAllCommandsPageUsed() const {
  return tsCommands && tsCommands->TabVisible();
}

// Starts each line at the right end of its label and keeps the line's right end in place. A bevel
// from 10 to 310 beside a label ending at 70 becomes one from 70 to 310, 240 wide. A label
// reaching past the bevel's end gives width 0 rather than a negative one.
void TkxBarCustomizationForm::SetupBevelSize() {
  const std::pair<TLabel*, TBevel*> APairs[] = {
      {LabelDescription, Bevel1}, {Label3, Bevel3}, {Label2, Bevel2}};
  for (const auto& [ALabel, ABevel] : APairs) {
    const Integer ARight = ABevel->Left() + ABevel->Width();
    const Integer ALeft = ALabel->Left() + ALabel->Width();
    ABevel->SetBounds(ALeft, ABevel->Top(), std::max(ARight - ALeft, 0), ABevel->Height());
  }
}

// Keeps at least 10 pixels between the label and the combo. A label ending at 108 pushes a combo
// at 110 to 118 but leaves one at 130 alone, so the combo only ever moves to the right.
void TkxBarCustomizationForm::PrepareMenuAnimationsLabel(TLabel* ALabel, TComboBox* ACombo) {
  ALabel->SetCaption(Res(kxSBAR_MENUANIMATIONS));
  const Integer ALabelRight = ALabel->Left() + ALabel->Width();
  if (ACombo->Left() < ALabelRight + 10) ACombo->SetLeft(ALabelRight + 10);
}

void TkxBarCustomizationForm::PrepareMenuAnimationsCombo(TLabel* ALabel, TComboBox* ACombo) {
  PrepareMenuAnimationsLabel(ALabel, ACombo);
  // PrepareMenuAnimationsComboBox both fills the items with the animation names and returns the
  // width they need in this font.
  ACombo->SetWidth(PrepareMenuAnimationsComboBox(ACombo->Font(), ACombo->Items()));
}

// Sets captions, sizes and page visibility, and hooks the window procedures and the group list's
// change event. RestoreOldEvents undoes the hooks. Running it twice without that in between would
// save the window's own handlers as the old ones, and each would then call itself.
void TkxBarCustomizationForm::PrepareControls() {
  const bool ADesigning = BarManager()->IsDesigning();
  // Buttons.
  BResetUsageData->SetEnabled(!ADesigning);
  BClose->SetCaption(Res(kxSBAR_CLOSE));
  // The width follows the translated caption, and the left edge below is computed from the new
  // width, so the caption, the width and the position must be set in this order.
  BClose->SetWidth(TextWidthOf(BClose->Font(), GetTextOf(BClose->Caption())) + 49);
  BClose->SetLeft(BClose->Parent()->Width() - Panel3->Width() - BClose->Width());
  UpdateHelpButton();
  // Toolbars.
  BBarReset->SetVisible(!ADesigning && BarManager()->CanReset());
  LabelToobars->SetCaption(Res(kxSBAR_TOOLBARS));
  LabelToobars->SetFocusControl(lbBarsList);
  tsToolbars->SetCaption(Res(kxSBAR_TABSHEET1));
  // Commands: the place-holders become flat buttons opening the pop-ups, placed by the designed labels.
  tsItems->SetCaption(Res(kxSBAR_TABSHEET2));
  LabelCommands->SetFocusControl(lbItems);
  ReplaceByCheckableButton(CategoriesPopupButtonPlace, LabelCategories, CategoriesPopupMenu,
                           Res(kxSBAR_MODIFY));
  CategoriesPopupButtonPlace = nullptr;
  ReplaceByCheckableButton(CommandsPopupButtonPlace, LabelCommands, CommandsPopupMenu, Res(kxSBAR_MODIFY));
  CommandsPopupButtonPlace = nullptr;
  LabelCategories->SetCaption(Res(kxSBAR_CATEGORIES));
  LabelCommands->SetCaption(Res(kxSBAR_COMMANDS));
  LabelDescription->SetCaption(Res(kxSBAR_DESCRIPTION));
  // Options.
  tsOptions->SetCaption(Res(kxSBAR_TABSHEET3));
  // Only the panel that UpdateOptions will show for this paint style gets its captions here; the
  // combo of the other one is still filled further down.
  if (BarManager()->GetPaintStyle() == bmsStandard) {
    CBLargeIcons->SetCaption(Res(kxSBAR_LARGEICONS));
    CBHint1->SetCaption(Res(kxSBAR_HINTOPT1));
    CBHint2->SetCaption(Res(kxSBAR_HINTOPT2));
    PrepareMenuAnimationsCombo(LabelMenuAnimations, ComboBoxMenuAnimations);
  } else {
    Label3->SetCaption(Res(kxSBAR_PERSMENUSANDTOOLBARS));
    CBMenusShowRecentItemsFirst->SetCaption(Res(kxSBAR_MENUSSHOWRECENTITEMS));
    CBShowFullMenusAfterDelay->SetCaption(Res(kxSBAR_SHOWFULLMENUSAFTERDELAY));
    BResetUsageData->SetCaption(Res(kxSBAR_RESETUSAGEDATA));
    BResetUsageData->SetWidth(TextWidthOf(BResetUsageData->Font(), GetTextOf(BResetUsageData->Caption())) +
                              17);
    Label2->SetCaption(Res(kxSBAR_OTHEROPTIONS));
    CBLargeIconsEx->SetCaption(Res(kxSBAR_LARGEICONS));
    CBHint1Ex->SetCaption(Res(kxSBAR_HINTOPT1));
    CBHint2Ex->SetCaption(Res(kxSBAR_HINTOPT2));
    PrepareMenuAnimationsCombo(Label1, ComboBoxMenuAnimationsEx);
  }
  // The combo of the other panel holds the texts too, so that either shows the manager's value.
  for (TComboBox* ACombo : {ComboBoxMenuAnimations, ComboBoxMenuAnimationsEx})
    if (ACombo->Items()->Count() == 0) PrepareMenuAnimationsComboBox(ACombo->Font(), ACombo->Items());
  // The action images.
  alGroupCustomize->SetImages(imgGroups);
  tbGroups->SetImages(imgGroups);
  tbGroupItems->SetImages(imgGroups);
  // All commands, design time only.
  tsCommands->SetTabVisible(ADesigning);
  // The old procedure must be saved before it is replaced, as the new one passes the messages on
  // to it.
  FAllCommandListBoxOldWndProc = LAllCommands->WindowProc();
  LAllCommands->SetWindowProc([this](TMessage& M) { AllCommandListBoxWndProc(M); });
  // Groups, design time only.
  tsGroups->SetTabVisible(ADesigning);
  FGroupListBoxOldWndProc = lbGroups->WindowProc();
  lbGroups->SetWindowProc([this](TMessage& M) { GroupListBoxWndProc(M); });
  FGroupItemListBoxOldWndProc = lbGroupItems->WindowProc();
  lbGroupItems->SetWindowProc([this](TMessage& M) { GroupItemListBoxWndProc(M); });
  // The earlier listener is kept and called first by GroupsChange, so whoever watched the group
  // list before goes on being told.
  FGroupsOldChangeEvent = BarManager()->GroupList()->OnComponentListChanged();
  BarManager()->GroupList()->SetOnComponentListChanged(
      [this](TObject* Sender, TComponent* AItem, TgxComponentCollectionNotification AAction) {
        GroupsChange(Sender, AItem, AAction);
      });
  // Needed beside the saved event because that one may be empty, which would otherwise look as if
  // nothing had been replaced.
  FGroupsEventReplaced = true;
  // Key tips: the tree of the owner window's helpers that can be selected; the page stays hidden.
  if (auto* AOwner = dynamic_cast<TWinControl*>(BarManager()->Owner()); AOwner && AOwner->HandleAllocated()) {
    // Reached only for an owner window whose handle already exists, so filling the tree does not
    // create the owner's window as a side effect.
    if (IkxBarAccessibilityHelper* ARoot = GetRootAccessibleObject(AOwner->Handle())) {
      IkxBarKeyTipWindowsManager* AKeyTips = nullptr;
      if (ARoot->AreKeyTipsSupported(AKeyTips)) GetKeyTipsTree(ARoot, nullptr);
    }
  }
}

// Walks the helpers depth first and adds a node, titled with the owner object's class name, for
// each selectable one. A helper that cannot be selected adds no node, and its children go under
// the nearest selectable ancestor, or at the top level if there is none.
void TkxBarCustomizationForm::GetKeyTipsTree(IkxBarAccessibilityHelper* AHelper, TTreeNode* AParent) {
  auto* AObject = dynamic_cast<TkxBarAccessibilityHelper*>(AHelper);
  // Ends the recursion for a null helper as well as for one of another class, since the cast gives
  // null in both cases.
  if (!AObject) return;
  TTreeNode* ANode = AParent;
  if (AObject->Selectable()) {
    TObject* AOwnerObject = AObject->OwnerObject();
    ANode = tvKeyTips->Items()->AddChild(AParent, AOwnerObject ? AOwnerObject->ClassName() : String());
  }
  for (Integer I = 0; I < AObject->ChildCount(); ++I)
    GetKeyTipsTree(dynamic_cast<TkxBarAccessibilityHelper*>(AObject->Childs(I)), ANode);
}

// Gives the lists their own window procedures back and the group list its earlier listener. Each
// saved procedure is cleared as it is handed back, and the flag is reset, so a second call changes
// nothing.
void TkxBarCustomizationForm::RestoreOldEvents() {
  Inherited::RestoreOldEvents();
  if (FAllCommandListBoxOldWndProc)
    LAllCommands->SetWindowProc(std::exchange(FAllCommandListBoxOldWndProc, {}));
  if (FGroupListBoxOldWndProc) lbGroups->SetWindowProc(std::exchange(FGroupListBoxOldWndProc, {}));
  if (FGroupItemListBoxOldWndProc)
    lbGroupItems->SetWindowProc(std::exchange(FGroupItemListBoxOldWndProc, {}));
  if (FGroupsEventReplaced) {
    BarManager()->GroupList()->SetOnComponentListChanged(FGroupsOldChangeEvent);
    FGroupsEventReplaced = false;
  }
}

// ---------------------------------------------------------------------------------------------------
// What the base window asks

void TkxBarCustomizationForm::SelectPage(Integer AIndex) {
  // AIndex counts all the pages, hidden ones included, so it is not the same as the position among
  // the visible tabs.
  PageControl->SetActivePage(PageControl->Pages(AIndex));
}

void TkxBarCustomizationForm::SwitchToItemsPage() {
  PageControl->SetActivePage(tsItems);
}

void TkxBarCustomizationForm::UpdateItemDescription(const String& AText) {
  DescriptionLabel->SetCaption(AText);
}

// Uses the manager's glyph when it holds a picture and the built-in one otherwise; an existing but
// empty bitmap counts as no glyph.
void TkxBarCustomizationForm::UpdateHelpButton() {
  TBitmap* AGlyph = BarManager()->HelpButtonGlyph();
  if (AGlyph && !AGlyph->Empty())
    BHelp->SetGlyph(AGlyph);
  else {
    TOwned<TBitmap> AOwnGlyph = MakeOwned<TBitmap>();
    kxBarLoadHelpButtonGlyph(AOwnGlyph.get());
    BHelp->SetGlyph(AOwnGlyph.get());
  }
  BHelp->SetVisible(BarManager()->ShowHelpButton());
}

void TkxBarCustomizationForm::BHelpClick(TObject*) {
  DoShowHelp();
}

void TkxBarCustomizationForm::BCloseClick(TObject*) {
  Close();
}

// lbGroupItems is not in this list because its rows depend on the selected group;
// UpdateGroupEvents refreshes it.
void TkxBarCustomizationForm::SynchronizeListBoxes() {
  for (TListBox* AListBox : {lbBarsList, lbCategories, lbItems, LAllCommands, lbGroups})
    SynchronizeListBox(AListBox);
}

// A bar item may stand both in the command list and among the members of the selected group, so
// both lists are told of the change after the base window has handled its own.
void TkxBarCustomizationForm::ItemsChange(TObject* Sender, TComponent* AItem,
                                          TgxComponentCollectionNotification AAction) {
  Inherited::ItemsChange(Sender, AItem, AAction);
  SynchronizeListBox(LAllCommands, AItem, AAction);
  SynchronizeListBox(lbGroupItems, AItem, AAction);
}

// Carries the designer's selection over to the lists, except while the application or this window
// is being destroyed, when the controls may already be going. lbGroupItems is left out, as its
// selection is kept in FSelectedGroupItems and not by the designer.
void TkxBarCustomizationForm::DesignSelectionChanged(TObject*, TObject*) {
  if (Application->ComponentState().Contains(csDestroying) || ComponentState().Contains(csDestroying)) return;
  for (TListBox* AListBox : {lbBarsList, lbItems, LAllCommands, lbGroups})
    SynchronizeListBoxSelection(AListBox);
}

// Stands in for the group list's earlier listener, which it calls first, and then has the list of
// groups follow the change.
void TkxBarCustomizationForm::GroupsChange(TObject* Sender, TComponent* AItem,
                                           TgxComponentCollectionNotification AAction) {
  if (FGroupsOldChangeEvent) FGroupsOldChangeEvent(Sender, AItem, AAction);
  SynchronizeListBox(lbGroups, AItem, AAction);
}

// The rows show how many links each command has, and that number sets a column width, so adding or
// deleting a link makes the list out of date.
void TkxBarCustomizationForm::OnItemLinkChange(TkxBarManager*, TkxBarItemLink*) {
  DeferredCallSynchronizationListBox(LAllCommands);
}

// ---------------------------------------------------------------------------------------------------
// Options

void TkxBarCustomizationForm::UpdateOptions() {
  // Copies the manager's settings into the controls of both panels, whichever is shown, so the
  // hidden one does not hold old values.
  TkxBarManager* M = BarManager();
  const bool AStandard = M->GetPaintStyle() == bmsStandard;
  StandardOptionsPanel->SetVisible(AStandard);
  EnhancedOptionsPanel->SetVisible(!AStandard);
  CBMenusShowRecentItemsFirst->SetChecked(M->MenusShowRecentItemsFirst());
  CBShowFullMenusAfterDelay->SetChecked(M->ShowFullMenusAfterDelay());
  CBLargeIcons->SetChecked(M->LargeIcons());
  CBLargeIconsEx->SetChecked(M->LargeIcons());
  CBHint1->SetChecked(M->ShowHint());
  CBHint1Ex->SetChecked(M->ShowHint());
  CBHint2->SetChecked(M->ShowShortCutInHint());
  CBHint2Ex->SetChecked(M->ShowShortCutInHint());
  // The index is the enumeration's numeric value, so the combo's texts have to stand in the order
  // of TkxBarMenuAnimations. ComboBoxMenuAnimationsChange relies on the same order to turn the
  // index back.
  ComboBoxMenuAnimations->SetItemIndex(static_cast<Integer>(M->MenuAnimations()));
  ComboBoxMenuAnimationsEx->SetItemIndex(static_cast<Integer>(M->MenuAnimations()));
  // The delay option depends on recent items being shown first, and the shortcut hint on hints
  // being shown at all. The click handlers repeat these two rules so that they hold while the user
  // changes the boxes.
  CBShowFullMenusAfterDelay->SetEnabled(CBMenusShowRecentItemsFirst->Checked());
  CBHint2Ex->SetEnabled(CBHint1Ex->Checked());
}

void TkxBarCustomizationForm::CBMenusShowRecentItemsFirstClick(TObject*) {
  CBShowFullMenusAfterDelay->SetEnabled(CBMenusShowRecentItemsFirst->Checked());
  BarManager()->SetMenusShowRecentItemsFirst(CBMenusShowRecentItemsFirst->Checked());
}

void TkxBarCustomizationForm::CBShowFullMenusAfterDelayClick(TObject*) {
  BarManager()->SetShowFullMenusAfterDelay(CBShowFullMenusAfterDelay->Checked());
}

void TkxBarCustomizationForm::BResetUsageDataClick(TObject*) {
  BarManager()->ResetUsageDataWithConfirmation();
}

void TkxBarCustomizationForm::CBLargeIconsClick(TObject* Sender) {
  if (auto* ABox = dynamic_cast<TCheckBox*>(Sender)) BarManager()->SetLargeIcons(ABox->Checked());
}

void TkxBarCustomizationForm::CBHint1Click(TObject* Sender) {
  if (auto* ABox = dynamic_cast<TCheckBox*>(Sender)) BarManager()->SetShowHint(ABox->Checked());
}

// Updates the dependent box of the enhanced panel and leaves the setting itself to CBHint1Click.
// Sender is passed on because that method reads the state of the box that was clicked.
void TkxBarCustomizationForm::CBHint1ExClick(TObject* Sender) {
  CBHint2Ex->SetEnabled(CBHint1Ex->Checked());
  CBHint1Click(Sender);
}

void TkxBarCustomizationForm::CBHint2Click(TObject* Sender) {
  if (auto* ABox = dynamic_cast<TCheckBox*>(Sender)) BarManager()->SetShowShortCutInHint(ABox->Checked());
}

void TkxBarCustomizationForm::ComboBoxMenuAnimationsChange(TObject* Sender) {
  auto* ACombo = dynamic_cast<TComboBox*>(Sender);
  // An index of -1 means that nothing is chosen and is no valid animation, so it does not reach
  // the cast.
  if (ACombo && ACombo->ItemIndex() >= 0)
    BarManager()->SetMenuAnimations(static_cast<TkxBarMenuAnimations>(ACombo->ItemIndex()));
}

// ---------------------------------------------------------------------------------------------------
// Command rows

void TkxBarCustomizationForm::lbItemsDrawItem(TWinControl*, Integer Index, TRect Rect,
                                              TOwnerDrawState State) {
  // Without an item there is nothing to paint, and the painter calls below need one.
  TkxBarItem* AItem = ItemList(Index);
  if (!AItem) return;
  TCanvas* ACanvas = lbItems->Canvas();
  AItem->DrawCustomizingImage(ACanvas, Rect, State);
  TkxBarCustomizationFormPainter* APainter = kxBarCustomizationFormPainterOps(PainterClass());
  // Only the last row paints the area under it. With its bottom at 100 and a client height of 130
  // it fills 100 to 130; if the rows reach the bottom edge or beyond, nothing is filled.
  if (Index == lbItems->Items()->Count() - 1) {
    const TRect ABelow(Rect.Left, Rect.Bottom, Rect.Right, lbItems->ClientHeight());
    if (ABelow.Bottom > ABelow.Top) {
      ACanvas->Brush()->SetColor(APainter->BrushColors(false, AItem));
      ACanvas->FillRect(ABelow);
    }
  }
  // Drawn last so that the item's own picture does not cover the focus rectangle.
  if (State.Contains(odFocused)) APainter->DrawFocusedRect(ACanvas, Rect, AItem);
}

// ---------------------------------------------------------------------------------------------------
// All commands

TkxBarItem* TkxBarCustomizationForm::AllCommandList(Integer AIndex) {
  // Safe to call with an index that a repaint still holds after the rows have changed: outside the
  // list it gives null.
  if (!LAllCommands || AIndex < 0 || AIndex >= LAllCommands->Items()->Count()) return nullptr;
  return dynamic_cast<TkxBarItem*>(LAllCommands->Items()->Objects(AIndex));
}

// Columns run 0 name, 1 caption, 2 link count, 3 shortcut; another number gives 0. The values are
// those of the last RefreshAllCommandListBox and leave out the gaps between columns.
Integer TkxBarCustomizationForm::AllCommandsColumnWidth(Integer AColumn) const {
  const Integer AWidths[] = {FAllCommandsNameWidth, FAllCommandsCaptionWidth, FAllCommandsLinksCountWidth,
                             FAllCommandsShortCutWidth};
  return AColumn >= 0 && AColumn < 4 ? AWidths[AColumn] : 0;
}

// Refills the list from the manager's items. The Finally closes the update even when a step
// throws, so the list does not stay frozen.
void TkxBarCustomizationForm::RebuildAllCommands() {
  TStrings* ARows = LAllCommands->Items();
  ARows->BeginUpdate();
  auto End = Finally([ARows] { ARows->EndUpdate(); });
  ARows->Clear();
  const bool AOnlyShortCuts = CBShowCommandsWithShortCut->Checked();
  for (Integer I = 0; I < BarManager()->ItemCount(); ++I) {
    TkxBarItem* AItem = BarManager()->Items(I);
    // Items with a negative category are left out of the list.
    if (AItem->Category() < 0) continue;
    // The filter asks whether the item's class has a ShortCut property, not whether a shortcut is
    // set. A command of such a class without a key assigned is therefore still listed.
    if (AOnlyShortCuts && !GetPropInfo(AItem->ClassType(), u"ShortCut")) continue;
    // The row's text is left empty because LAllCommandsDrawItem reads name, caption, link count
    // and shortcut from the item itself; a changed caption needs a repaint, not a new row.
    ARows->AddObject(String(), AItem);
  }
}

// Handles the window's own refresh and selection messages and the Delete key, then passes each
// message on to the old procedure, the handled ones included.
void TkxBarCustomizationForm::AllCommandListBoxWndProc(TMessage& Message) {
  if (Message.Msg == KXM_REFRESHLISTBOX) {
    // A zero WParam asks for a full rebuild. Otherwise the rows stay, and only the widths are
    // measured again and the list repainted, which is enough for a changed item.
    if (Message.WParam == 0) RebuildAllCommands();
    RefreshAllCommandListBox();
  } else if (Message.Msg == KXM_SYNCHRONIZESELECTION)
    SynchronizeListBoxSelection(LAllCommands);
  else if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_DELETE)
    DeleteSelectedObjects(LAllCommands, true);
  if (FAllCommandListBoxOldWndProc) FAllCommandListBoxOldWndProc(Message);
}

// Measures the widest text of each column over all rows. It must run after the rows or their texts
// change, since the drawing places its columns by these widths.
void TkxBarCustomizationForm::RefreshAllCommandListBox() {
  FAllCommandsNameWidth = FAllCommandsCaptionWidth = FAllCommandsLinksCountWidth = FAllCommandsShortCutWidth =
      0;
  TCanvas* ACanvas = LAllCommands->Canvas();
  // The canvas may hold a font left by earlier drawing, so the list's own is put in before
  // measuring.
  ACanvas->Font()->Assign(LAllCommands->Font());
  for (Integer I = 0; I < LAllCommands->Items()->Count(); ++I) {
    TkxBarItem* AItem = AllCommandList(I);
    if (!AItem) continue;
    FAllCommandsNameWidth = std::max(FAllCommandsNameWidth, ACanvas->TextWidth(AItem->Name()));
    FAllCommandsCaptionWidth = std::max(FAllCommandsCaptionWidth, ACanvas->TextWidth(AItem->Caption()));
    FAllCommandsLinksCountWidth =
        std::max(FAllCommandsLinksCountWidth, ACanvas->TextWidth(IntToStr(AItem->LinkCount()) + u" link(s)"));
    FAllCommandsShortCutWidth =
        std::max(FAllCommandsShortCutWidth, ACanvas->TextWidth(ShortCutToText(AItem->ShortCut())));
  }
  LAllCommands->Invalidate();
  // The list box cannot work out how far to scroll from rows with empty strings, so it is told.
  // The 40 is the gap of 10 that the drawing adds to each of the four columns: widths 100, 80, 60
  // and 50 give 290 + 40 = 330.
  LAllCommands->Perform(LB_SETHORIZONTALEXTENT,
                        static_cast<WPARAM>(FAllCommandsNameWidth + FAllCommandsCaptionWidth +
                                            FAllCommandsLinksCountWidth + FAllCommandsShortCutWidth + 40),
                        0);
}

// Draws the four columns with a line after each of the first three. For widths 100, 80, 60 and 50
// the texts start at 5, 115, 205 and 275, and the lines stand at 110, 200 and 270.
void TkxBarCustomizationForm::LAllCommandsDrawItem(TWinControl*, Integer Index, TRect Rect, TOwnerDrawState) {
  TCanvas* ACanvas = LAllCommands->Canvas();
  // The background comes before the item test, so that a row without an item is still cleared.
  ACanvas->FillRect(Rect);
  TkxBarItem* AItem = AllCommandList(Index);
  if (!AItem) return;
  const String ATexts[] = {AItem->Name(), AItem->Caption(), IntToStr(AItem->LinkCount()) + u" link(s)",
                           ShortCutToText(AItem->ShortCut())};
  const Integer AWidths[] = {FAllCommandsNameWidth, FAllCommandsCaptionWidth, FAllCommandsLinksCountWidth,
                             FAllCommandsShortCutWidth};
  const bool ALast = Index == LAllCommands->Items()->Count() - 1;
  Integer X = 0;
  for (Integer I = 0; I < 4; ++I) {
    ACanvas->TextOut(X + 5, Rect.Top, ATexts[I]);
    X += AWidths[I] + 10;
    if (I == 3) break;
    ACanvas->Pen()->SetColor(ACanvas->Font()->Color());
    ACanvas->MoveTo(X, Rect.Top);
    ACanvas->LineTo(X, Rect.Bottom);
    if (ALast) {
      // Goes on from where the last line ended and draws the separator down through the empty area
      // below the rows. The colour is set anew because the row's font colour may be that of a
      // selected row, which need not suit the list's background.
      ACanvas->Pen()->SetColor(clWindowText);
      ACanvas->LineTo(X, LAllCommands->ClientHeight());
    }
  }
}

void TkxBarCustomizationForm::LAllCommandsClick(TObject*) {
  SynchronizeDesigner(LAllCommands);
}

void TkxBarCustomizationForm::CBShowCommandsWithShortCutClick(TObject*) {
  // RebuildAllCommands reads the box itself, so refreshing the list is enough to apply or lift the
  // filter.
  SynchronizeListBox(LAllCommands);
}

// ---------------------------------------------------------------------------------------------------
// Groups

TkxBarGroup* TkxBarCustomizationForm::SelectedGroup() {
  // Null stands for no usable choice of group; the member list is then empty and its commands do
  // nothing.
  return lbGroups ? dynamic_cast<TkxBarGroup*>(GetExclusiveObject(lbGroups)) : nullptr;
}

// Works in two ways. A zero WParam refills the list from the manager. Otherwise WParam is the
// pointer of the changed component and LParam its row, and only that row's text is renewed.
void TkxBarCustomizationForm::RebuildGroups(TMessage& Message) {
  TStrings* ARows = lbGroups->Items();
  if (Message.WParam == 0) {
    ARows->Clear();
    for (Integer I = 0; I < BarManager()->GroupCount(); ++I)
      ARows->AddObject(BarManager()->Groups(I)->Name(), BarManager()->Groups(I));
  } else if (auto* AObject = reinterpret_cast<TComponent*>(Message.WParam)) {
    // The row number comes with the message and may no longer fit the list, so one outside it is
    // ignored.
    const auto AIndex = static_cast<Integer>(Message.LParam);
    if (AIndex >= 0 && AIndex < ARows->Count()) ARows->SetStrings(AIndex, AObject->Name());
  }
}

// Follows the same two ways as RebuildGroups, but takes the rows from the selected group. With no
// group selected a full rebuild leaves the list empty.
void TkxBarCustomizationForm::RebuildGroupItems(TMessage& Message) {
  TStrings* ARows = lbGroupItems->Items();
  if (Message.WParam == 0) {
    ARows->Clear();
    if (TkxBarGroup* AGroup = SelectedGroup())
      for (Integer I = 0; I < AGroup->Count(); ++I)
        ARows->AddObject(AGroup->Items(I)->Name(), AGroup->Items(I));
  } else if (auto* AObject = reinterpret_cast<TComponent*>(Message.WParam)) {
    const auto AIndex = static_cast<Integer>(Message.LParam);
    if (AIndex >= 0 && AIndex < ARows->Count()) ARows->SetStrings(AIndex, AObject->Name());
  }
}

void TkxBarCustomizationForm::UpdateGroupEvents() {
  // Another group selection means other members, so the member list is refreshed along with the
  // group actions.
  SynchronizeListBox(lbGroupItems);
  UpdateCommonEvents(
      lbGroups, aAddGroup,
      [this](TObject* AObject) {
        return BarManager()->CanDeleteComponent(dynamic_cast<TComponent*>(AObject));
      },
      aMoveDownGroup, aMoveUpGroup, aDeleteGroup);
}

// Adding depends on a group being selected and not on the member rows, so that action is set here
// and null is passed in its place to the common update.
void TkxBarCustomizationForm::UpdateGroupItemEvents() {
  aAddGroupItem->SetEnabled(SelectedGroup() != nullptr);
  UpdateCommonEvents(lbGroupItems, nullptr, nullptr, aMoveDownGroupItem, aMoveUpGroupItem, aDeleteGroupItem);
}

// Keeps the selected members as components rather than row numbers, so the selection can be found
// again after the list is rebuilt or reordered.
void TkxBarCustomizationForm::RememberGroupItemSelection() {
  FSelectedGroupItems->Clear();
  for (Integer I = 0; I < lbGroupItems->Items()->Count(); ++I)
    if (lbGroupItems->Selected(I))
      if (TkxBarComponent* AComponent = RowComponent(lbGroupItems, I)) FSelectedGroupItems->Add(AComponent);
}

// Runs the action that belongs to a key, if it is enabled, and returns true only when the list box
// must not see the key itself. The two group lists share it and pass their own actions.
bool TkxBarCustomizationForm::GroupListKeyDown(TMessage& Message, TAction* AAdd, TAction* ADelete,
                                               TAction* AMoveUp, TAction* AMoveDown) {
  const auto AKey = static_cast<Word>(Message.WParam);
  const bool ACtrl = GetKeyState(VK_CONTROL) < 0;
  // GetKeyState is negative while a key is held. Shift or Alt together with Ctrl rules the move
  // out, and the list box then handles the arrow as usual.
  const bool AOnlyCtrl = ACtrl && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
  if ((AKey == VK_UP || AKey == VK_DOWN) && AOnlyCtrl) {
    TAction* AAction = AKey == VK_UP ? AMoveUp : AMoveDown;
    if (AAction->Enabled()) AAction->Execute();
    // True even when the action is disabled: Ctrl+Up on a row that cannot move must not fall
    // through to the list box, which would move its own focus or selection instead.
    return true;
  }
  TAction* AAction = AKey == VK_INSERT ? AAdd : AKey == VK_DELETE ? ADelete : nullptr;
  if (AAction) {
    if (AAction->Enabled()) AAction->Execute();
  }
  // Insert and Delete still go on to the list box after their action has run.
  return false;
}

// Routes the refresh, selection and update messages to the group methods. Apart from a swallowed
// Ctrl+arrow, each message also reaches the old procedure.
void TkxBarCustomizationForm::GroupListBoxWndProc(TMessage& Message) {
  switch (Message.Msg) {
  case KXM_REFRESHLISTBOX:
    RebuildGroups(Message);
    break;
  case KXM_SYNCHRONIZESELECTION:
    SynchronizeListBoxSelection(lbGroups);
    break;
  case KXM_UPDATEEVENTS:
    UpdateGroupEvents();
    break;
  case WM_KEYDOWN:
    if (GroupListKeyDown(Message, aAddGroup, aDeleteGroup, aMoveUpGroup, aMoveDownGroup)) return;
    break;
  default:
    break;
  }
  if (FGroupListBoxOldWndProc) FGroupListBoxOldWndProc(Message);
}

void TkxBarCustomizationForm::GroupItemListBoxWndProc(TMessage& Message) {
  switch (Message.Msg) {
  case KXM_REFRESHLISTBOX:
    RebuildGroupItems(Message);
    break;
  case KXM_SYNCHRONIZESELECTION: {
    // The selection comes from the remembered members, not from the designer as in the list of
    // groups. The actions are updated right after, as they depend on the selected rows.
    TkxBarObjectList ASelection;
    for (Integer I = 0; I < FSelectedGroupItems->Count(); ++I)
      ASelection.push_back(FSelectedGroupItems->Items(I));
    SetSelection(lbGroupItems, ASelection);
    UpdateGroupItemEvents();
    break;
  }
  case KXM_UPDATEEVENTS:
    UpdateGroupItemEvents();
    break;
  case WM_KEYDOWN:
    if (GroupListKeyDown(Message, aAddGroupItem, aDeleteGroupItem, aMoveUpGroupItem, aMoveDownGroupItem))
      return;
    break;
  default:
    break;
  }
  if (FGroupItemListBoxOldWndProc) FGroupItemListBoxOldWndProc(Message);
}

// Serves both group lists, telling them apart by Control. Groups are shown bold, which in the
// member list marks a group nested in another.
void TkxBarCustomizationForm::lbGroupsDrawItem(TWinControl* Control, Integer Index, TRect Rect,
                                               TOwnerDrawState) {
  auto* AListBox = dynamic_cast<TListBox*>(Control);
  if (!AListBox) return;
  TCanvas* ACanvas = AListBox->Canvas();
  TkxBarComponent* AComponent = RowComponent(AListBox, Index);
  const bool ABold = AListBox == lbGroups || dynamic_cast<TkxBarGroup*>(AComponent);
  // Bold is set or taken out for each row, because the canvas may still carry the style of the row
  // drawn before.
  TFontStyles AStyle = ACanvas->Font()->Style();
  if (ABold)
    AStyle.Include(fsBold);
  else
    AStyle.Exclude(fsBold);
  ACanvas->Font()->SetStyle(AStyle);
  const String AText = AListBox->Items()->Strings(Index);
  const RECT R{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
  // ETO_OPAQUE fills the whole row with the background colour in the same call that writes the
  // text, so no separate fill is needed.
  ExtTextOutW(ACanvas->Handle(), Rect.Left + 2, Rect.Top + 1, ETO_OPAQUE, &R, AText.c_str(),
              static_cast<UINT>(AText.size()), nullptr);
}

// Takes the height of a text with a tall letter and a descender and adds 2, which leaves a pixel
// above and below, as lbGroupsDrawItem writes one pixel under the row's top. A text height of 13
// gives rows of 15.
void TkxBarCustomizationForm::lbGroupsMeasureItem(TWinControl* Control, Integer, Integer& Height) {
  if (auto* AListBox = dynamic_cast<TListBox*>(Control)) {
    AListBox->Canvas()->Font()->Assign(AListBox->Font());
    Height = AListBox->Canvas()->TextHeight(u"Wg") + 2;
  }
}

void TkxBarCustomizationForm::lbGroupsClick(TObject*) {
  SynchronizeDesigner(lbGroups);
}

void TkxBarCustomizationForm::lbGroupItemsClick(TObject*) {
  // The user's choice is stored before anything else, since the next selection message restores
  // the rows from FSelectedGroupItems.
  RememberGroupItemSelection();
  UpdateGroupItemEvents();
}

void TkxBarCustomizationForm::aAddGroupExecute(TObject*) {
  TkxBarGroup* AGroup = nullptr;
  {
    TgxComponentList* AGroups = BarManager()->GroupList();
    // Creating, naming and selecting the group form one update of the group list. The inner block
    // closes it, also on an exception, before the designer is told of the change.
    AGroups->BeginUpdate();
    auto End = Finally([AGroups] { AGroups->EndUpdate(); });
    AGroup = BarManager()->CreateGroup();
    AGroup->SetName(BarManager()->UniqueName(u"kxBarGroup"));
    BarManager()->SelectComponent(AGroup, soExclusive);
  }
  BarManager()->DesignerModified();
}

void TkxBarCustomizationForm::aDeleteGroupExecute(TObject*) {
  DeleteSelectedObjects(lbGroups, true);
}

// One handler for both directions: the action that sent the event carries the direction in its
// Tag, which goes to MoveItems unchanged.
void TkxBarCustomizationForm::aMoveGroupExecute(TObject* Sender) {
  if (auto* AAction = dynamic_cast<TComponent*>(Sender))
    MoveItems(lbGroups, BarManager()->GroupList(), static_cast<Integer>(AAction->Tag()));
}

void TkxBarCustomizationForm::aAddGroupItemExecute(TObject*) {
  // Declared first so that it runs last: on leaving, the list is refreshed, then AChosen is freed,
  // and the designer is told at the end, also when Add throws.
  auto Modified = Finally([this] { BarManager()->DesignerModified(); });
  TkxBarGroup* AGroup = SelectedGroup();
  if (!AGroup || !kxBarCustomizationChooseGroupItem) return;
  TOwned<TList> AChosen = MakeOwned<TList>();
  if (!kxBarCustomizationChooseGroupItem(AGroup, AChosen.get())) return;
  // The members added before one the group refuses stay: the list shows them in every case, and the
  // refusal reaches the user afterwards.
  auto Rebuild = Finally([this, &AChosen] {
    // The chosen components become the remembered selection, so that the rows of the new members
    // are selected once the list is rebuilt. AChosen is captured by reference and has to be
    // declared before this guard in order to outlive it.
    FSelectedGroupItems->Clear();
    for (Integer I = 0; I < AChosen->Count(); ++I)
      if (auto* AComponent = static_cast<TComponent*>(AChosen->Items(I)))
        FSelectedGroupItems->Add(AComponent);
    SynchronizeListBox(lbGroupItems);
  });
  for (Integer I = 0; I < AChosen->Count(); ++I)
    AGroup->Add(dynamic_cast<TkxBarComponent*>(static_cast<TObject*>(AChosen->Items(I))));
}

void TkxBarCustomizationForm::aDeleteGroupItemExecute(TObject*) {
  TkxBarGroup* AGroup = SelectedGroup();
  if (!AGroup) return;
  // Goes from the last row to the first, so that a removal cannot shift the rows still to be
  // looked at.
  for (Integer I = lbGroupItems->Items()->Count() - 1; I >= 0; --I)
    if (lbGroupItems->Selected(I)) AGroup->Remove(RowComponent(lbGroupItems, I));
  RememberGroupItemSelection();
  SynchronizeListBox(lbGroupItems);
}

void TkxBarCustomizationForm::aMoveGroupItemExecute(TObject* Sender) {
  TkxBarGroup* AGroup = SelectedGroup();
  auto* AAction = dynamic_cast<TComponent*>(Sender);
  if (!AGroup || !AAction) return;
  // The members in a list that the common move reorders, then the group takes that order.
  TOwned<TList> AMembers = MakeOwned<TList>();
  // A copy is needed because MoveItems reorders a plain list, while the group's order is changed
  // through its own Move.
  for (Integer I = 0; I < AGroup->Count(); ++I)
    AMembers->Add(AGroup->Items(I));
  MoveItems(lbGroupItems, AMembers.get(), static_cast<Integer>(AAction->Tag()));
  for (Integer I = 0; I < AMembers->Count(); ++I) {
    auto* AMember = static_cast<TkxBarComponent*>(AMembers->Items(I));
    AGroup->Move(AGroup->IndexOf(AMember), I);
  }
  SynchronizeListBox(lbGroupItems);
}

// ---------------------------------------------------------------------------------------------------
// The unit

void kxBarCustomizationFormInitialize() {
  // Guards the registrations below against a second call. The window class and the group item
  // chooser after the block are set on each call.
  static bool ARegistered = false;
  if (!ARegistered) {
    ARegistered = true;
    RegisterFormTextResource("TKXBARCUSTOMIZATIONFORM", kxBarCustomizationFormText());
    // The form text names its components by class, so these classes must be known before the
    // window is read from it. TToolButton has no field in the window but is registered with the
    // rest.
    RegisterClasses({TPanel::StaticClass(), TBitBtn::StaticClass(), TButton::StaticClass(),
                     TPageControl::StaticClass(), TTabSheet::StaticClass(), TLabel::StaticClass(),
                     TListBox::StaticClass(), TBevel::StaticClass(), TCheckBox::StaticClass(),
                     TComboBox::StaticClass(), TGroupBox::StaticClass(), TToolBar::StaticClass(),
                     TToolButton::StaticClass(), TTreeView::StaticClass(), TActionList::StaticClass(),
                     TAction::StaticClass()});
  }
  // Makes this window the class that is created for customization, and then supplies the dialog
  // that aAddGroupItemExecute opens to choose members.
  kxBarCustomizationFormClass = TkxBarCustomizationForm::StaticClass();
  kxBarCustomizationChooseGroupItem = &kxBarChooseGroupItem;
}
