// The design controller's pop-ups and selection: the customization pop-up's entries per bar kind and
// mode, its clicks, the caption entry, deleting the selection and what is selected after, the selection
// frame, the toolbars pop-up and the start-up's registries.
#include <gtest/gtest.h>

#include "BarControlTestSupport.h"
#include "BarsDesignTestSupport.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarDesignPopups.h"
#include "ui/bars/kxBarDockControl.h"

namespace {

using namespace barstest;

// A helper that forbids nothing and changes view levels at once: every entry kind shows.
class TAllowAllHelper : public TCustomkxBarControlDesignHelper {
  KX_CLASS(TAllowAllHelper, TCustomkxBarControlDesignHelper)
 public:
  bool CanDynamicallyChangeViewLevels() override { return true; }
  TkxBarCustomizationActions GetForbiddenActions() override { return {}; }
};

class DesignPopup : public BarControlFixture {
 protected:
  void SetUp() override {
    BarControlFixture::SetUp();
    D = BarDesignController();
  }
  void TearDown() override {
    ClosePopup();
    D->SetLastSelectedItem(nullptr);
    if (HelperRegistered)
      D->UnregisterBarControlDesignHelper(TRowToolbar::StaticClass(), TAllowAllHelper::StaticClass());
    Manager->SetDesignHelper(nullptr);
    TDesignMode::Set(Manager, false);
    BarControlFixture::TearDown();
  }
  void Design() {
    TDesignMode::Set(Manager, true);
    Manager->SetDesignHelper(&Designer);
  }
  void AllowAll() {
    D->RegisterBarControlDesignHelper(TRowToolbar::StaticClass(), TAllowAllHelper::StaticClass());
    HelperRegistered = true;
  }
  static TkxBarItemLink* LinkOf(TCustomkxBarControl* C, const char16_t* AName) {
    for (Integer I = 0; I < C->ItemLinks()->Count(); ++I)
      if (C->ItemLinks()->Items(I)->Item()->Name() == AName) return C->ItemLinks()->Items(I);
    return nullptr;
  }
  TkxBarItemLink* LinkOf(const char16_t* AName) { return LinkOf(Toolbar, AName); }
  // The pop-up over the link, as a right click on it opens it.
  TkxBarItemLinks* Open(TCustomkxBarControl* C, TkxBarItemLink* L) {
    D->SelectItem(L, soExclusive);
    D->ShowCustomizePopup(C, L);
    return D->CustomizationPopup() ? D->CustomizationPopup()->ItemLinks() : nullptr;
  }
  void ClosePopup() {
    if (TkxBarCustomizingPopup* P = D->CustomizationPopup()) P->Free();
    D->ClearInternalItems();
  }
  void Click(TkxBarItemLinks* ALinks, const char16_t* ACaption) {
    TkxBarItem* E = EntryNamed(ALinks, ACaption);
    ASSERT_NE(E, nullptr) << Utf8(ACaption);
    ASSERT_TRUE(E->OnClick);
    E->OnClick(E);
  }

  TkxBarDesignController* D = nullptr;
  TTestDesigner Designer;
  bool HelperRegistered = false;
};

const char* const kAddItemEntries =
    "Add &Item{TkxBarButton; TkxBarLargeButton; TkxBarEdit; TCustomkxBarCombo; TkxBarCombo; TkxBarSubItem; "
    "TkxBarListItem; TkxBarContainerItem; TkxBarSeparator}";

// The entries per bar kind (a toolbar, a menu) and mode: at run time no adding and only the run-time
// actions; at design time the editors (the separator editor last on menus), paint styles on toolbars and
// the most-recently-used flag on menus. "Begin a Group" is disabled on a bar's first link. Expected
// strings written by hand from the entry and action tables.
TEST_F(DesignPopup, EntriesPerBarKindAndMode) {
  TkxBarSubItem* Sub = nullptr;
  TkxBarSubMenuControl* Menu = MenuOf(u"Sub", {u"M1", u"M2"}, &Sub);

  struct Case {
    const char* Name;
    bool Designing;
    bool OnMenu;
    const char16_t* Link;
    std::string Want;
  } Cases[] = {
      {"toolbar at run time", false, false, u"B",
       "-&Reset; &Delete; -&Name:; -Defa&ult style[x]; &Text Only (Always)[ ]; Text &Only (in Menus)[ ]; "
       "Image &and Text[ ]; -Begin a &Group[ ]"},
      {"the first link of a toolbar", false, false, u"A",
       "-&Reset; &Delete; -&Name:; -Defa&ult style[x]; &Text Only (Always)[ ]; Text &Only (in Menus)[ ]; "
       "Image &and Text[ ]; -Begin a &Group[ ](off)"},
      {"menu at run time", false, true, u"M2", "-&Reset; &Delete; -&Name:; -Begin a &Group[ ]"},
      {"toolbar at design time", true, false, u"B",
       std::string("Add &SubItem; Add &Button; Add L&argeButton; ") + kAddItemEntries +
           "; -&Reset; -&Delete; Delete Item; Delete Link; -Select Link; -&Caption:; -Defa&ult style[x]; "
           "&Text Only (Always)[ ]; Text &Only (in Menus)[ ]; Image &and Text[ ]; -Begin a &Group[ ]; "
           "&Visible[x]"},
      {"menu at design time", true, true, u"M2",
       std::string("Add &SubItem; Add &Button; Add L&argeButton; ") + kAddItemEntries +
           "; Add &Separator; -&Reset; -&Delete; Delete Item; Delete Link; -Select Link; -&Caption:; "
           "-Begin a &Group[ ]; &Visible[x]; &Most recently used[x]"},
  };
  for (const Case& C : Cases) {
    if (C.Designing) Design();
    TCustomkxBarControl* Bar = C.OnMenu ? static_cast<TCustomkxBarControl*>(Menu) : Toolbar;
    TkxBarItemLink* L = C.OnMenu ? Sub->ItemLinks()->Items(1) : LinkOf(C.Link);
    TkxBarItemLinks* Links = Open(Bar, L);
    ASSERT_NE(Links, nullptr) << C.Name;
    EXPECT_EQ(Entries(Links), C.Want) << C.Name;
    ClosePopup();
  }
  Sub->ItemLinks()->SetBarControl(nullptr);
  Menu->Free();
}

// A right click on a link of a customized toolbar selects the link and opens the pop-up over it; a right
// click on the dock outside customizing opens the toolbars pop-up instead.
TEST_F(DesignPopup, ARightClickOpensThePopupOverTheLink) {
  Manager->Customizing(true);
  Layout(Toolbar);
  SendMessageW(Toolbar->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(45, 10));
  ASSERT_NE(D->CustomizationPopup(), nullptr);
  EXPECT_EQ(D->CustomizingItemLink(), LinkOf(u"B"));
  EXPECT_EQ(D->LastSelectedItem(), static_cast<IkxBarSelectableItem*>(LinkOf(u"B")));
  EXPECT_EQ(Toolbar->SelectedControl(), ControlOf(u"B"));
  Manager->Customizing(false);
}

// Each entry sets the customized link's value; "Group" and "Ungroup" act on every selected link.
TEST_F(DesignPopup, TheClickTable) {
  AllowAll();
  Design();
  struct Case {
    const char* Name;
    const char16_t* Entry;
    std::function<std::string(TkxBarItemLink*)> Got;
    std::string Want;
  } Cases[] = {
      {"a position", u"ipBeginsNewColumn", [](TkxBarItemLink* L) { return std::to_string(L->Position()); },
       "1"},
      {"a level toggled", u"ivlSmallIconWithText",
       [](TkxBarItemLink* L) { return std::to_string(kxBarViewLevelsToByte(L->ViewLevels())); }, "27"},
      {"one level only", u"ivlSmallIconWithText ONLY",
       [](TkxBarItemLink* L) { return std::to_string(kxBarViewLevelsToByte(L->ViewLevels())); }, "4"},
      {"all levels", u"All",
       [](TkxBarItemLink* L) { return std::to_string(kxBarViewLevelsToByte(L->ViewLevels())); }, "31"},
      {"a button group", u"bgpStart", [](TkxBarItemLink* L) { return std::to_string(L->ButtonGroup()); },
       "1"},
      {"distributed", u"Dis&tributed", [](TkxBarItemLink* L) { return std::to_string(L->Distributed()); },
       "0"},
      {"a paint style", u"Image &and Text",
       [](TkxBarItemLink* L) { return std::to_string(L->UserPaintStyle()); }, "3"},
      {"the group start", u"Begin a &Group",
       [](TkxBarItemLink* L) { return std::to_string(L->OwnBeginGroup()); }, "1"},
      {"visible", u"&Visible", [](TkxBarItemLink* L) { return std::to_string(L->Visible()); }, "0"},
      {"most recently used", u"&Most recently used",
       [](TkxBarItemLink* L) { return std::to_string(L->MostRecentlyUsed()); }, "0"},
  };
  for (const Case& C : Cases) {
    TkxBarItemLink* L = LinkOf(u"C");
    TkxBarItemLinks* Links = Open(Toolbar, L);
    ASSERT_NE(Links, nullptr);
    Click(Links, C.Entry);
    EXPECT_EQ(C.Got(L), C.Want) << C.Name;
    ClosePopup();
  }
  // Only the levels the link's control can take are offered (a button without an image: small icon with
  // text), "All" and the level after it starting groups; the entries follow the link's levels.
  TkxBarItemLinks* Links = Open(Toolbar, LinkOf(u"B"));
  TkxBarItem* Levels = EntryNamed(Links, u"View&Levels");
  ASSERT_NE(Levels, nullptr);
  EXPECT_EQ(Entries(Levels->GetItemLinks()), "ivlSmallIconWithText[x]; -All; -ivlSmallIconWithText ONLY");
  TkxBarItem* SmallIcon = EntryNamed(Links, u"ivlSmallIconWithText");
  Click(Links, u"ivlSmallIconWithText");
  EXPECT_FALSE(static_cast<TkxBarButton*>(SmallIcon)->Down());
  // A reset drops the user's values.
  LinkOf(u"B")->SetUserCaption(u"Mine");
  Click(Links, u"&Reset");
  EXPECT_TRUE(LinkOf(u"B")->UserDefine().Empty());
  ClosePopup();

  // Group and Ungroup, with B and C selected: the first selected starts the group.
  Designer.Selection = {LinkOf(u"B")->Item(), LinkOf(u"C")->Item()};
  D->SetLastSelectedItem(LinkOf(u"C"));
  D->ShowCustomizePopup(Toolbar, LinkOf(u"C"));
  ASSERT_NE(D->CustomizationPopup(), nullptr);
  Links = D->CustomizationPopup()->ItemLinks();
  auto Groups = [&] {
    std::string S;
    for (const char16_t* N : {u"A", u"B", u"C", u"D"})
      S += std::to_string(LinkOf(N)->ButtonGroup());
    return S;
  };
  Click(Links, u"Group");
  EXPECT_EQ(Groups(), "0120");
  Click(Links, u"Ungroup");
  EXPECT_EQ(Groups(), "0000");
}

// A blank caption is refused with its message and leaves the caption; a caption typed at run time is the
// link's own, at design time the item's, and the designer hears of it.
TEST_F(DesignPopup, TheCaptionEntry) {
  for (bool Designing : {false, true}) {
    if (Designing) Design();
    TkxBarItemLink* L = LinkOf(u"B");
    TkxBarItemLinks* Links = Open(Toolbar, L);
    ASSERT_NE(Links, nullptr);
    auto* Edit = dynamic_cast<TkxBarEdit*>(EntryNamed(Links, Designing ? u"&Caption:" : u"&Name:"));
    ASSERT_NE(Edit, nullptr);
    EXPECT_EQ(Edit->Text(), u"B");
    const String Shown = AnswerMessageBox(VK_RETURN, [&] { Edit->SetText(u""); });
    EXPECT_EQ(Shown, u"A command name cannot be blank. Please enter a name.");
    EXPECT_EQ(L->Caption(), u"B");
    Edit->SetText(u"Bold");
    EXPECT_EQ(L->Caption(), u"Bold");
    EXPECT_EQ(L->UserCaption(), Designing ? u"" : u"Bold");
    EXPECT_EQ(L->Item()->Caption(), Designing ? u"Bold" : u"B");
    EXPECT_EQ(Designer.ModifiedCount, Designing ? 1 : 0);
    ClosePopup();
    L->SetUserDefine({});
    L->Item()->SetCaption(u"B");
  }
}

// Deleting the selection at design time: the next link after the last deleted one is selected, wrapping;
// without one the parent. An item with several links is deleted only after a Yes.
TEST_F(DesignPopup, DeletingSelectsTheNextThenTheParent) {
  Design();
  TkxBarControl* Second = MakeToolbar(u"Second", {u"E"}, 30);
  Layout(Toolbar);
  Layout(Second);
  struct Case {
    const char* Name;
    TkxBarItem* Selected;
    TObject* WantSelected;
  } Cases[] = {
      {"the last link wraps to the first", LinkOf(u"D")->Item(), LinkOf(u"A")->Item()},
      {"a middle one takes the next", LinkOf(u"B")->Item(), LinkOf(u"C")->Item()},
      {"an only link gives way to its bar", LinkOf(Second, u"E")->Item(), Second->Bar()},
  };
  for (const Case& C : Cases) {
    Designer.Selection = {C.Selected};
    D->SetLastSelectedItem(C.Selected);
    EXPECT_TRUE(D->DeleteSelectedObjects(false, false)) << C.Name;
    EXPECT_EQ(C.Selected->LinkCount(), 0) << C.Name;
    EXPECT_EQ(Designer.Selection, TkxBarObjectList{C.WantSelected}) << C.Name;
  }

  // An item with two links: No keeps both, Yes deletes both.
  TkxBarItem* A = LinkOf(u"A")->Item();
  Toolbar->ItemLinks()->Add(A);
  for (auto [Key, WantLinks] : {std::pair{'N', 2}, std::pair{'Y', 0}}) {
    Designer.Selection = {A};
    D->SetLastSelectedItem(A);
    const String Shown = AnswerMessageBox(Key, [&] { D->DeleteSelectedObjects(false, false); });
    EXPECT_EQ(Shown, u"One of the selected objects is an item which has several links. Are you sure you want "
                     u"to delete these links?");
    EXPECT_EQ(A->LinkCount(), WantLinks);
  }
}

// Only the customized link of an item with several links draws the plain frame; a single simple
// selection always does, and at run time the link selected last.
TEST_F(DesignPopup, TheDefaultSelectionFrame) {
  Design();
  TkxBarItem* A = LinkOf(u"A")->Item();
  TkxBarItemLink* Second = Toolbar->ItemLinks()->Add(A);
  TkxBarItemLink* First = Toolbar->ItemLinks()->Items(0);
  Designer.Selection = {A};
  EXPECT_FALSE(D->NeedDefaultSelection(First));
  D->SetLastSelectedItem(First);
  D->ShowCustomizePopup(Toolbar, First);
  ASSERT_NE(D->CustomizationPopup(), nullptr);
  EXPECT_TRUE(D->NeedDefaultSelection(First));
  EXPECT_FALSE(D->NeedDefaultSelection(Second));
  Designer.Selection = {LinkOf(u"B")->Item()};
  EXPECT_TRUE(D->NeedDefaultSelection(LinkOf(u"B")));
  Designer.Selection = {LinkOf(u"B")->Item(), LinkOf(u"C")->Item()};
  EXPECT_FALSE(D->NeedDefaultSelection(LinkOf(u"B")));
  ClosePopup();

  Manager->SetDesignHelper(nullptr);
  TDesignMode::Set(Manager, false);
  D->SetLastSelectedItem(LinkOf(u"C"));
  EXPECT_TRUE(D->NeedDefaultSelection(LinkOf(u"C")));
  EXPECT_FALSE(D->NeedDefaultSelection(LinkOf(u"B")));
}

// The toolbars pop-up lists the bars that can be closed, are not hidden and not merged, checked while
// shown, then the customize entry; a click shows or hides the bar.
TEST_F(DesignPopup, TheToolbarsPopupLeavesOutHiddenMergedAndUnclosableBars) {
  TkxBar* Shown = Toolbar->Bar();
  Shown->SetAllowClose(true);
  TkxBar* Closed = Bar(u"Closed");
  TkxBar* Hidden = Bar(u"Hidden");
  Hidden->SetHidden(true);
  TkxBar* Fixed = Bar(u"Fixed");
  Fixed->SetAllowClose(false);
  TkxBar* Merged = Bar(u"Merged");
  Shown->Merge(Merged);
  ASSERT_TRUE(Merged->IsMerged());

  TkxBarToolbarsPopup* Popup = nullptr;
  Manager->OnShowToolbarsPopup = [&](TkxBarManager*, TkxBarItemLinks* L) {
    Popup = dynamic_cast<TkxBarToolbarsPopup*>(L->BarControl());
  };
  TkxDockControl* Dock = Shown->RealDockControl();
  ASSERT_NE(Dock, nullptr);
  SendMessageW(Dock->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 5));
  ASSERT_NE(Popup, nullptr);
  EXPECT_EQ(Entries(Popup->ItemLinks()), "Tools[x]; Closed[ ]; -&Customize...");
  Click(Popup->ItemLinks(), u"Closed");
  EXPECT_TRUE(Closed->Visible());
  Popup->Free();
  (void)Fixed;

  // Without customizing allowed neither the customize entry nor the pop-up of a right click.
  Manager->SetCanCustomize(false);
  Popup = nullptr;
  SendMessageW(Dock->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 5));
  EXPECT_EQ(Popup, nullptr);
  auto* Links = New<TkxBarItemLinks>(Manager, static_cast<IkxBarLinksOwner*>(nullptr));
  D->InitToolBarPopup(Manager, Links);
  EXPECT_EQ(Entries(Links), "Tools[x]; Closed[x]");
  D->ClearOwnedItems(Links);
  EXPECT_EQ(Links->Count(), 0);
  Links->Free();
}

// After the unit's start-up: the fifteen item classes in their order with the offered flags, the four
// editors in their order, and the toolbar and menu helpers, which derived bar controls take too.
TEST_F(DesignPopup, TheStartUpRegistries) {
  const char* const Want[] = {"TkxBarButton",        "TkxBarSubMenuBackButton", "TkxBarLargeButton",
                              "TkxBarEdit",          "TCustomkxBarCombo",       "TkxBarCombo",
                              "TkxBarSubItem",       "TkxBarListItem",          "TkxBarContainerItem",
                              "TkxBarLabel",         "TkxBarSeparator",         "TkxBarQuickCustExtButton",
                              "TkxBarQuickCustItem", "TkxBarQuickAccessItem",   "TSystemMenuSubItem"};
  const bool Offered[] = {true, false, true, true,  true,  true,  true, true,
                          true, false, true, false, false, false, false};
  TkxBarItemList* Reg = RegkxItemList();
  ASSERT_EQ(Reg->Count(), 15);
  for (Integer I = 0; I < 15; ++I) {
    EXPECT_STREQ(Reg->ItemClass(I)->Name, Want[I]);
    bool Visible = false;
    for (Integer J = 0; J < Reg->VisibleItemCount(); ++J)
      Visible = Visible || Reg->VisibleItemClass(J) == Reg->ItemClass(I);
    EXPECT_EQ(Visible, Offered[I]) << Want[I];
  }
  std::vector<std::string> Editors;
  for (TClass C : D->RegisteredBarControlEditors())
    Editors.push_back(C->Name);
  EXPECT_EQ(Editors, (std::vector<std::string>{"TkxAddSubItemEditor", "TkxAddButtonEditor",
                                               "TkxAddLargeButtonEditor", "TkxItemsEditorEx"}));
  struct Case {
    TClass Control;
    const char* Helper;
  } Cases[] = {
      {TCustomkxBarControl::StaticClass(), "TCustomkxBarControlDesignHelper"},
      {TkxBarControl::StaticClass(), "TkxBarControlDesignHelper"},
      {TRowToolbar::StaticClass(), "TkxBarControlDesignHelper"},
      {TkxBarSubMenuControl::StaticClass(), "TkxBarSubMenuControlDesignHelper"},
      {TkxBarCustomizingPopup::StaticClass(), "TkxBarSubMenuControlDesignHelper"},
  };
  for (const Case& C : Cases)
    EXPECT_STREQ(D->GetBarControlDesignHelperClass(C.Control)->Name, C.Helper) << C.Control->Name;
}

} // namespace
