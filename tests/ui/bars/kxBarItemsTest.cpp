// Items and their links: changes reaching the controls, hints, checked groups, visibility lists and group
// starts, recent items, merging, combos and list items.
#include "BarsTestSupport.h"
#include "platform/runtime/Owned.h"

using namespace barstest;

namespace {

// Adds nothing to BarsFixture; the empty subclass gives these tests a suite name of their own, and
// the framework builds a fresh fixture for each test, so no items or bars carry over.
class ItemsFixture : public BarsFixture {};

// One item with a link on each of two bars, so a change of the item has two controls to reach. The
// log holds one entry per control told, which makes the number of entries as telling as their
// text.
TEST_F(ItemsFixture, ChangesReachControlsUnlessTheLinkOverridesThem) {
  TkxBarButton* Open = Item(u"Open");
  TkxBar* A = Bar(u"A");
  TkxBar* B = Bar(u"B");
  TkxBarItemLink* LA = A->ItemLinks()->Add(Open);
  TkxBarItemLink* LB = B->ItemLinks()->Add(Open);
  A->ItemLinks()->CreateControls();
  B->ItemLinks()->CreateControls();
  ControlLog().clear();
  LB->SetUserCaption(u"Browse");
  // Whatever setting the override logged is dropped, so the next check sees just what the item's
  // own caption change sends out.
  ControlLog().clear();
  Open->SetCaption(u"&Load");
  // One entry for two controls: the link on B has its own caption, so its control isn't told and
  // its caption stays Browse.
  EXPECT_EQ(ControlLog(), (std::vector<std::string>{"Open caption"}));
  EXPECT_EQ(LA->Caption(), u"&Load");
  EXPECT_EQ(LB->Caption(), u"Browse");
  ControlLog().clear();
  Open->SetEnabled(false);
  // The caption override on B shields the caption alone. Enabled has no override here, so both
  // controls are told.
  EXPECT_EQ(ControlLog(), (std::vector<std::string>{"Open enabled", "Open enabled"}));
  // Leaving the override gives the item's caption back and tells the control.
  ControlLog().clear();
  LB->SetUserDefine({});
  EXPECT_EQ(LB->Caption(), u"&Load");
  EXPECT_EQ(ControlLog(), (std::vector<std::string>{"Open caption"}));
  ControlLog().clear();
  LA->SetUserWidth(80);
  LA->SetUserPaintStyle(psCaptionGlyph);
  EXPECT_EQ(ControlLog(), (std::vector<std::string>{"Open width", "Open paintstyle"}));
  // Setting a user value also raises its flag in UserDefine. The flags, not the values, decide
  // whether the link or the item is asked, which is why clearing them above brought the item's
  // caption back.
  EXPECT_EQ(LA->UserDefine(), (TkxBarUserDefines{udWidth, udPaintStyle}));
  // A hidden link loses its control; shown again it gets one.
  ControlLog().clear();
  LA->SetVisible(false);
  // The order counts: the control hears of the visibility change first and is destroyed
  // afterwards.
  EXPECT_EQ(ControlLog(), (std::vector<std::string>{"Open visible", "Open destroyed"}));
  EXPECT_EQ(LA->Control(), nullptr);
  LA->SetVisible(true);
  EXPECT_NE(LA->Control(), nullptr);
}

// The hint is compared with the old caption, stripped of its ampersand and trailing dots. Row one
// has an empty hint, so the new caption fills it. In row two the part before the bar, Open, equals
// the stripped old caption and becomes Load, while the long part stays. In row three the text
// matches no caption and is kept.
TEST_F(ItemsFixture, HintFollowsTheCaption) {
  struct Case {
    const char16_t* OldCaption;
    const char16_t* Hint;
    const char16_t* Caption;
    const char16_t* Result;
  } const kCases[] = {
      {u"Start", u"", u"&Open...", u"Open"},
      {u"&Open...", u"Open|Opens a file", u"&Load...", u"Load|Opens a file"},
      {u"&Open...", u"Type your own", u"&Load", u"Type your own"},
  };
  for (const Case& C : kCases) {
    TkxBarButton* B = Item(u"Btn", C.OldCaption);
    B->SetHint(C.Hint);
    B->SetCaption(C.Caption);
    EXPECT_EQ(B->Hint(), String(C.Result));
    B->Free();
  }
}

// The key goes through the thread's keyboard layout with the keyboard's state, upper-cased on both sides.
TEST_F(ItemsFixture, AcceleratorKeysTranslateWithTheKeyboardState) {
  TkxBar* B = Bar(u"Menu");
  TkxBarItemLink* Open = B->ItemLinks()->Add(Item(u"Open", u"&Open"));
  TkxBarItemLink* Zoom = B->ItemLinks()->Add(Item(u"Zoom", u"Zoom &+"));
  TkxBarItemLink* Plain = B->ItemLinks()->Add(Item(u"Plain", u"Plain"));
  // Zoom's accelerator is the plus character, not a key: on a US layout VK_OEM_PLUS gives it with
  // Shift and an equals sign without, hence the two opposite rows. O matches with or without Shift
  // because case is ignored, Ctrl rules a match out, and an arrow key yields no character to
  // compare.
  struct Case {
    TkxBarItemLink* Link;
    Word Key;
    bool ShiftDown, Ctrl, Accel;
  } const kCases[] = {
      {Open, u'O', false, false, true},         {Open, u'O', true, false, true},
      {Open, u'P', false, false, false},        {Open, u'O', false, true, false},
      {Open, VK_LEFT, false, false, false},     {Zoom, VK_OEM_PLUS, true, false, true},
      {Zoom, VK_OEM_PLUS, false, false, false}, {Plain, u'P', false, false, false},
  };
  BYTE Keys[256] = {};
  for (const Case& C : kCases) {
    // Shift has to be set in two places: in the key array, where the high bit means held down and
    // the layout translation reads it, and in the shift state passed to IsAccel.
    Keys[VK_SHIFT] = C.ShiftDown ? 0x80 : 0;
    SetKeyboardState(Keys);
    TShiftState Shift;
    if (C.ShiftDown) Shift.Include(ssShift);
    if (C.Ctrl) Shift.Include(ssCtrl);
    EXPECT_EQ(C.Link->IsAccel(C.Key, Shift), C.Accel) << C.Key;
  }
  // The keyboard state belongs to the thread, not to the fixture, so Shift is released again;
  // otherwise later tests on this thread would run with it held.
  Keys[VK_SHIFT] = 0;
  SetKeyboardState(Keys);
}

TEST_F(ItemsFixture, CheckedGroups) {
  TkxBarButton* A = Item(u"A");
  TkxBarButton* B = Item(u"B");
  TkxBarButton* Plain = Item(u"Plain");
  // A button that isn't of the checked style takes neither a group index nor a down state: both
  // calls leave the old values and raise nothing.
  Plain->SetGroupIndex(1);
  EXPECT_EQ(Plain->GroupIndex(), 0);
  Plain->SetDown(true);
  EXPECT_FALSE(Plain->Down());
  for (TkxBarButton* X : {A, B}) {
    // The style must come before the group index, since the index is refused on a plain button, as
    // shown above.
    X->SetButtonStyle(bsChecked);
    X->SetGroupIndex(1);
  }
  A->SetDown(true);
  B->SetDown(true);
  EXPECT_FALSE(A->Down());
  EXPECT_TRUE(B->Down());
  // B is the one button of its group that is down, and the group doesn't allow all up, so raising
  // it has no effect.
  B->SetDown(false);
  EXPECT_TRUE(B->Down());
  // Set on A but read from B: the permission is shared by the whole group, and with it the same
  // SetDown(false) now works.
  A->SetAllowAllUp(true);
  EXPECT_TRUE(B->AllowAllUp());
  B->SetDown(false);
  EXPECT_FALSE(B->Down());
}

TEST_F(ItemsFixture, CategoryMovesTheItemBehindItsCategory) {
  Manager->Categories()->Add(u"File");
  TkxBarButton* F1 = Item(u"F1");
  TkxBarButton* D1 = Item(u"D1");
  TkxBarButton* F2 = Item(u"F2");
  // The first item of a category stays where it is; later ones go behind the category's last item.
  F1->SetCategory(1);
  F2->SetCategory(1);
  EXPECT_EQ(Manager->Items(0), F1);
  EXPECT_EQ(Manager->Items(1), F2);
  EXPECT_EQ(Manager->Items(2), D1);
  F1->SetCategory(0);
  EXPECT_EQ(Manager->Items(0), F2);
  EXPECT_EQ(Manager->Items(1), D1);
  EXPECT_EQ(Manager->Items(2), F1);
  // There is no category 7; the call doesn't fail, and F2 is still in category 1.
  F2->SetCategory(7);
  EXPECT_EQ(F2->Category(), 1);
}

TEST_F(ItemsFixture, VisibilityListsSeparatorsAndGroupStarts) {
  auto* S1 = Item<TkxBarSeparator>(u"S1");
  auto* S2 = Item<TkxBarSeparator>(u"S2");
  TkxBarButton* A = Item(u"A");
  TkxBarButton* B = Item(u"B");
  TkxBarButton* C = Item(u"C");
  TkxBarButton* D = Item(u"D");
  TkxBarSubItem* Menu = Item<TkxBarSubItem>(u"Menu");
  TkxBarItemLinks* L = Menu->ItemLinks();
  // The order of adding fixes the indexes used below: A 0, S1 1, S2 2, B 3, C 4, D 5. Hiding a
  // link doesn't renumber the others.
  for (TkxBarItem* I : std::initializer_list<TkxBarItem*>{A, S1, S2, B, C, D})
    L->Add(I);
  // Of two neighbouring separators the later one is shown. Once B, C and D are hidden, S2 has
  // nothing behind it and goes as well, until D returns.
  EXPECT_EQ(Names(L->VisibleItems()), "A S2 B C D");
  L->Items(3)->SetVisible(false); // B
  L->Items(4)->SetVisible(false); // C
  L->Items(5)->SetVisible(false); // D
  EXPECT_EQ(Names(L->VisibleItems()), "A");
  L->Items(5)->SetVisible(true);
  EXPECT_EQ(Names(L->VisibleItems()), "A S2 D");
  // A hidden link's group start passes to the next shown link; after a separator item there is none.
  L->Items(4)->SetBeginGroup(true);
  EXPECT_TRUE(L->Items(5)->BeginGroup());
  // From here D carries the group start itself and C no longer does, so the next two checks depend
  // on whether a separator item is shown in front of D.
  L->Items(5)->SetBeginGroup(true);
  L->Items(4)->SetBeginGroup(false);
  L->Items(1)->SetVisible(false);
  L->Items(2)->SetVisible(false);
  EXPECT_EQ(Names(L->VisibleItems()), "A D");
  EXPECT_TRUE(L->Items(5)->BeginGroup());
  L->Items(2)->SetVisible(true);
  EXPECT_FALSE(L->Items(5)->BeginGroup());
  // An item hidden by its own Visible leaves every list of its links.
  A->SetVisible(ivNever);
  // The links of S1, B and C are hidden at this point and are still listed: AvailableItems leaves
  // out items that are hidden themselves, while VisibleItems also leaves out hidden links.
  EXPECT_EQ(Names(L->AvailableItems()), "S1 S2 B C D");
  A->SetVisible(ivInCustomizing);
  EXPECT_EQ(Names(L->AvailableItems()), "S1 S2 B C D");
  Manager->Customizing(true);
  L->RefreshVisibilityLists();
  EXPECT_EQ(Names(L->AvailableItems()), "A S1 S2 B C D");
  Manager->Customizing(false);
  // A separator cannot stand on a toolbar.
  TkxBar* Bar1 = Bar(u"Bar1");
  // The refusal must come before the link is kept, so the bar's list is still empty after the
  // exception.
  EXPECT_THROW(Bar1->ItemLinks()->Add(S1), EkxException);
  EXPECT_EQ(Bar1->ItemLinks()->Count(), 0);
}

TEST_F(ItemsFixture, RecentItems) {
  TkxBarSubItem* Menu = Item<TkxBarSubItem>(u"Menu");
  TkxBarItemLinks* L = Menu->ItemLinks();
  for (const char16_t* N : {u"A", u"B", u"C", u"D", u"E"})
    L->Add(Item(N));
  // Each call moves one link to the front and keeps the rest in order: A B C D E becomes D A B C
  // E, then B D A C E. The links' own indexes don't change.
  L->Items(3)->BringToTopInRecentList(true);
  L->Items(1)->BringToTopInRecentList(true);
  EXPECT_EQ(Names(L->RecentItems()), "B D A C E");
  L->SetRecentItemCount(2);
  EXPECT_EQ(Names(L->VisibleItems()), "B D");
  // An index past the end is limited to the last place, which is 4 for five links.
  L->Items(0)->SetRecentIndex(1000);
  EXPECT_EQ(L->Items(0)->RecentIndex(), 4);
  // Without recent items (the standard style) every link shows.
  Manager->SetStyle(bmsStandard);
  // Setting the count again after the style change shows that the style, and not a lost count,
  // brings all the links back. They also return in the order they were added, not in recent order.
  L->SetRecentItemCount(2);
  EXPECT_EQ(Names(L->VisibleItems()), "A B C D E");
}

TEST_F(ItemsFixture, MergeByCaptionAndExactUnmerge) {
  TkxBar* Main = Bar(u"Main");
  TkxBar* Child = Bar(u"Child");
  auto* File = Item<TkxBarSubItem>(u"File", u"&File");
  auto* ChildFile = Item<TkxBarSubItem>(u"ChildFile", u"&File");
  TkxBarButton* Open = Item(u"Open");
  TkxBarButton* Save = Item(u"Save");
  TkxBarButton* Help = Item(u"Help");
  File->SetMergeKind(mkMergeByCaption);
  ChildFile->SetMergeKind(mkMergeByCaption);
  // Merge orders decide the places on the main bar: File keeps the default, Extra gets 1 and Help
  // 5, so Extra lands between them.
  Help->SetMergeOrder(5);
  File->ItemLinks()->Add(Open);
  ChildFile->ItemLinks()->Add(Save);
  Main->ItemLinks()->Add(File);
  Main->ItemLinks()->Add(Help);
  Child->ItemLinks()->Add(ChildFile);
  TkxBarButton* Extra = Item(u"Extra");
  Extra->SetMergeOrder(1);
  Child->ItemLinks()->Add(Extra);
  // Both File menus merge by caption and their captions are equal, so the child's menu adds no
  // second entry to the bar; its Save link goes behind Open in the main one.
  Main->Merge(Child);
  EXPECT_EQ(Names(Main->ItemLinks()), "File Extra Help");
  EXPECT_EQ(Names(File->ItemLinks()), "Open Save");
  Main->Unmerge(Child);
  EXPECT_EQ(Names(Main->ItemLinks()), "File Help");
  EXPECT_EQ(Names(File->ItemLinks()), "Open");
}

TEST_F(ItemsFixture, ComboNearestEntryAndIndex) {
  auto* Combo = Item<TkxBarCombo>(u"Combo");
  Combo->Items()->Add(u"Apple");
  Combo->Items()->Add(u"Apricot");
  Combo->Items()->Add(u"Banana");
  // The expected entry is the one sharing the longest beginning with the typed text, ignoring
  // case, and the first of equals. For apr, Apricot shares three letters and Apple two. For ab
  // both share one, so Apple wins. Without a shared letter, or with empty text, the result is -1.
  struct Case {
    const char16_t* Typed;
    Integer Index;
  } const kCases[] = {{u"apr", 1}, {u"ab", 0}, {u"x", -1}, {u"", -1}, {u"BANANA", 2}, {u"Apples", 0}};
  for (const Case& C : kCases)
    EXPECT_EQ(Combo->GetNearestItemIndex(C.Typed), C.Index) << std::string(C.Typed, C.Typed + 2);
  Integer Changes = 0;
  Combo->OnChange = [&](TObject*) { ++Changes; };
  // An index beyond the three entries becomes -1, which the combo already had, so OnChange isn't
  // called. The two later calls, by index and by text, account for the count of 2.
  Combo->SetItemIndex(7);
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Combo->Text(), u"");
  Combo->SetItemIndex(1);
  EXPECT_EQ(Combo->Text(), u"Apricot");
  Combo->SetText(u"Banana");
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Changes, 2);
}

TEST_F(ItemsFixture, ListItemNumbersAndDataIndex) {
  auto* List = Item<TkxBarListItem>(u"Recent");
  // Entries 0 to 8 are numbered 1 to 9, then letters follow from A, so entry 9 gets A and entry 10
  // gets B. The list is still empty here: the number comes from the index alone.
  struct Case {
    Integer Entry;
    const char16_t* Number;
  } const kCases[] = {{0, u"&1 "}, {8, u"&9 "}, {9, u"&A "}, {10, u"&B "}};
  for (const Case& C : kCases)
    EXPECT_EQ(List->GetDisplayNumber(C.Entry), String(C.Number));
  EXPECT_FALSE(List->InternalActuallyVisible());
  // The dash is a separator line, which the data index doesn't count: One, Two and Three have data
  // indexes 0, 1 and 2 but item indexes 0, 2 and 3.
  for (const char16_t* S : {u"One", u"-", u"Two", u"Three"})
    List->Items()->Add(S);
  // Standing on the dash itself gives the data index of the entry before it, here One.
  List->SetItemIndex(1);
  EXPECT_EQ(List->DataIndex(), 0);
  List->SetItemIndex(3);
  EXPECT_EQ(List->DataIndex(), 2);
  List->SetDataIndex(1);
  EXPECT_EQ(List->ItemIndex(), 2);
  // A data index that is too large runs past the end: the item index becomes 4, the number of
  // entries, not the last entry's 3. Code reading the entry at that index has to check for this.
  List->SetDataIndex(9);
  EXPECT_EQ(List->ItemIndex(), 4);
  List->SetShowNumbers(false);
  EXPECT_EQ(List->GetDisplayNumber(0), u"");
}

TEST_F(ItemsFixture, LargeButtonKeepsItsIndexesInStep) {
  auto* B = Item<TkxBarLargeButton>(u"Big");
  // While the two indexes are in step, setting the large one sets the small one too. Giving the
  // small one a different value ends that for good in this test: the later 7 leaves it at 2.
  B->SetLargeImageIndex(5);
  EXPECT_EQ(B->ImageIndex(), 5);
  B->SetImageIndex(2);
  EXPECT_FALSE(B->SyncImageIndex());
  B->SetLargeImageIndex(7);
  EXPECT_EQ(B->ImageIndex(), 2);
}

TEST_F(ItemsFixture, RecursiveMenusAreRefused) {
  auto* Outer = Item<TkxBarSubItem>(u"Outer");
  auto* Inner = Item<TkxBarSubItem>(u"Inner");
  // Inner now sits inside Outer, so adding Outer to Inner would close a circle. The direct case, a
  // menu added to itself, is tried further down.
  Outer->ItemLinks()->Add(Inner);
  try {
    Inner->ItemLinks()->Add(Outer);
    // Reached when Add didn't throw; it ends the test as failed.
    FAIL();
  } catch (EkxException& E) {
    EXPECT_EQ(E.Message(), u"You cannot create recursive menus");
  }
  EXPECT_THROW(Outer->ItemLinks()->Add(Outer), EkxException);
  EXPECT_EQ(Inner->ItemLinks()->Count(), 0);
}

} // namespace

namespace {

// A button, and a list item without entries, which has nothing of its own to show: it still shows
// while customizing when it always shows, and its content does not matter to the other values.
TEST_F(ItemsFixture, FourVisibleValuesAgainstCustomizing) {
  struct Case {
    TkxBarItemVisible Visible;
    bool Empty;
    bool Running, Customizing;
  } const kCases[] = {{ivNever, false, false, false}, {ivInCustomizing, false, false, true},
                      {ivAlways, false, true, true},  {ivNotInCustomizing, false, true, false},
                      {ivNever, true, false, false},  {ivInCustomizing, true, false, true},
                      {ivAlways, true, false, true},  {ivNotInCustomizing, true, true, false}};
  TkxBarButton* B = Item(u"B");
  auto* L = Item<TkxBarListItem>(u"L");
  for (const Case& C : kCases) {
    // The two pointer types have no common type the conditional operator would find by itself, so
    // one side is cast to the base class and the other converts.
    TkxBarItem* I = C.Empty ? static_cast<TkxBarItem*>(L) : B;
    I->SetVisible(C.Visible);
    // Visible is set once and read in both modes, so the answer has to be worked out from the
    // current mode on each call and can't be stored when the value is set.
    Manager->Customizing(false);
    EXPECT_EQ(I->ActuallyVisible(), C.Running) << C.Visible << " empty " << C.Empty;
    Manager->Customizing(true);
    EXPECT_EQ(I->ActuallyVisible(), C.Customizing) << C.Visible << " empty " << C.Empty;
  }
  Manager->Customizing(false);
}

} // namespace

namespace {

// An action with every value off its default.
TCustomAction* FullAction(TComponent* AOwner, Integer* AExecuted) {
  auto* A = New<TCustomAction>(AOwner);
  A->SetCaption(u"&Print...");
  A->SetChecked(true);
  A->SetEnabled(false);
  A->SetHelpContext(77);
  A->SetHint(u"Prints");
  A->SetImageIndex(5);
  A->SetShortCut(16464); // Ctrl+P
  A->SetVisible(false);
  A->SetOnExecute([AExecuted](TObject*) { ++*AExecuted; });
  return A;
}

TEST_F(ItemsFixture, ActionValuesWithAndWithoutCheckDefaults) {
  Integer Executed = 0;
  TCustomAction* A = FullAction(Form, &Executed);
  // Without check defaults every value is the action's.
  auto* B = Item<TkxBarButton>(u"Plain", u"Keep");
  // The checked style comes first, because a button without it would ignore the action's checked
  // value.
  B->SetButtonStyle(bsChecked);
  B->SetAction(A);
  EXPECT_EQ(B->Caption(), u"&Print...");
  EXPECT_TRUE(B->Down());
  EXPECT_FALSE(B->Enabled());
  EXPECT_EQ(B->HelpContext(), 77);
  EXPECT_EQ(B->Hint(), u"Prints");
  EXPECT_EQ(B->ImageIndex(), 5);
  EXPECT_EQ(B->ShortCut(), 16464);
  // The action knows just shown and hidden, which map to two of the item's four values: false
  // gives ivNever and, further down, true gives ivAlways.
  EXPECT_EQ(B->Visible(), ivNever);
  EXPECT_TRUE(B->IsOnClickTheActions());

  // With check defaults (as when the item is read from a form) only values still at their defaults.
  A->SetEnabled(true);
  // Each row changes one value of a new button and then asks whether that value survived the
  // action.
  struct Case {
    const char* What;
    std::function<void(TkxBarButton*)> Own;
    std::function<bool(TkxBarButton*)> Kept;
  } const kCases[] = {
      {"caption", [](TkxBarButton* I) { I->SetCaption(u"Mine"); },
       [](TkxBarButton* I) { return I->Caption() == u"Mine"; }},
      {"enabled off", [](TkxBarButton* I) { I->SetEnabled(false); },
       [](TkxBarButton* I) { return !I->Enabled(); }},
      {"help context", [](TkxBarButton* I) { I->SetHelpContext(3); },
       [](TkxBarButton* I) { return I->HelpContext() == 3; }},
      {"hint", [](TkxBarButton* I) { I->SetHint(u"Own"); },
       [](TkxBarButton* I) { return I->Hint() == u"Own"; }},
      {"image", [](TkxBarButton* I) { I->SetImageIndex(2); },
       [](TkxBarButton* I) { return I->ImageIndex() == 2; }},
      {"shortcut", [](TkxBarButton* I) { I->SetShortCut(113); },
       [](TkxBarButton* I) { return I->ShortCut() == 113; }},
      {"visible", [](TkxBarButton* I) { I->SetVisible(ivInCustomizing); },
       [](TkxBarButton* I) { return I->Visible() == ivInCustomizing; }},
      {"click", [](TkxBarButton* I) { I->OnClick = [](TObject*) {}; },
       [](TkxBarButton* I) { return I->OnClick && !I->IsOnClickTheActions(); }},
  };
  for (const Case& C : kCases) {
    // A fresh button per row keeps one row's value out of the next. ActionChange is called
    // directly, so the button takes values without being linked to the action.
    auto* I = New<TkxBarButton>(Form);
    I->SetButtonStyle(bsChecked);
    C.Own(I);
    I->ActionChange(A, true);
    EXPECT_TRUE(C.Kept(I)) << C.What;
    I->Free();
  }
  // A default item takes all, and the hint is the action's, not one made from the new caption.
  auto* D = New<TkxBarButton>(Form);
  D->ActionChange(A, true);
  EXPECT_EQ(D->Caption(), u"&Print...");
  EXPECT_EQ(D->Hint(), u"Prints");
  EXPECT_EQ(D->ShortCut(), 16464);
  D->Free();

  // The action's OnExecute runs through the action; a click of its own replaces it.
  A->SetVisible(true);
  EXPECT_TRUE(B->Enabled());
  EXPECT_EQ(B->Visible(), ivAlways);
  B->SetButtonStyle(bsDefault);
  B->Click();
  EXPECT_EQ(Executed, 1);
  Integer Own = 0;
  B->OnClick = [&](TObject*) { ++Own; };
  B->Click();
  EXPECT_EQ(Own, 1);
  EXPECT_EQ(Executed, 1);
}

TEST_F(ItemsFixture, ActionChangesAndStoredValues) {
  Integer Executed = 0;
  TCustomAction* A = FullAction(Form, &Executed);
  A->SetEnabled(true);
  A->SetVisible(true);
  auto* L = Item<TkxBarLargeButton>(u"Large");
  L->SetAction(A);
  // The action's image index is the large one.
  EXPECT_EQ(L->LargeImageIndex(), 5);
  // Values that differ from the action's are stored with the item, the others are the action's.
  L->SetCaption(u"Own caption");
  EXPECT_TRUE(L->IsCaptionStored());
  // Changing the caption left the hint alone: Prints isn't the stripped old caption, Print, so it
  // counts as a text of its own and still equals the action's.
  EXPECT_FALSE(L->IsHintStored());
  EXPECT_FALSE(L->IsImageIndexStored());
  EXPECT_FALSE(L->IsOnClickStored());
  L->SetHint(u"Own hint");
  EXPECT_TRUE(L->IsHintStored());
  // A change of the action gives the item all of the action's values again.
  A->SetImageIndex(6);
  A->SetShortCut(113);
  EXPECT_EQ(L->Caption(), u"&Print...");
  EXPECT_EQ(L->Hint(), u"Prints");
  EXPECT_EQ(L->LargeImageIndex(), 6);
  EXPECT_EQ(L->ShortCut(), 113);
  // A new routine of the action becomes the item's click; a freed action leaves the item its values
  // and that routine.
  Integer Later = 0;
  // The first routine is replaced before any click, which is why its counter is still 0 at the
  // end.
  A->SetOnExecute([&](TObject*) { ++Later; });
  A->Free();
  // The item drops its pointer when the action is freed, so the click below runs the routine it
  // kept and doesn't touch the freed action.
  EXPECT_EQ(L->Action(), nullptr);
  EXPECT_EQ(L->ShortCut(), 113);
  L->Click();
  EXPECT_EQ(Later, 1);
  EXPECT_EQ(Executed, 0);
}

TEST_F(ItemsFixture, ItemValuesIntoAnAction) {
  auto* B = Item<TkxBarButton>(u"Save", u"&Save");
  B->SetButtonStyle(bsChecked);
  B->SetDown(true);
  B->SetHelpContext(9);
  B->SetShortCut(16467);
  B->SetVisible(ivInCustomizing);
  auto* A = New<TCustomAction>(Form);
  // Hidden beforehand, because a new action is visible: if AssignTo wrote a value for
  // ivInCustomizing, the last check on the action could tell.
  A->SetVisible(false);
  B->AssignTo(A);
  EXPECT_EQ(A->Caption(), u"&Save");
  EXPECT_TRUE(A->Checked());
  EXPECT_EQ(A->HelpContext(), 9);
  // No hint was set on the button; this one was made from its caption, without the ampersand.
  EXPECT_EQ(A->Hint(), u"Save");
  EXPECT_EQ(A->ShortCut(), 16467);
  EXPECT_FALSE(A->Visible()); // the customizing values leave it
  auto Other = MakeOwned<TFont>();
  // A font is no action, so AssignTo has nothing to fill and raises an exception instead of
  // silently doing nothing.
  EXPECT_THROW(B->AssignTo(Other.get()), Exception);
}

} // namespace
