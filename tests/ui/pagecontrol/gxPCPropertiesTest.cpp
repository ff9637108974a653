// Tab control properties: their defaults, the change each setting reports, the selected tab and its
// checks, the style id, the navigator buttons, the effective image index, the image wrapper's errors and
// the resource strings.
#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "tests/ui/pagecontrol/PCTestSupport.h"
#include "ui/foundation/kxCore.h"
#include "ui/pagecontrol/gxPCConsts.h"

using namespace pctest;

namespace {

class Properties : public PageControlTest {};

TEST_F(Properties, Defaults) {
  TgxCustomTabControlProperties* P = MakeControl()->Properties();
  EXPECT_EQ(P->TabIndex(), -1);
  // 177 is 128 + 32 + 16 + 1, four bits set, which agrees with the four options in the next check.
  EXPECT_EQ(gxPCOptionsToWord(P->Options()), 177);
  EXPECT_EQ(P->Options(), (TgxPCOptions{pcoAlwaysShowGoDialogButton, pcoGradient, pcoGradientClientArea,
                                        pcoRedrawOnResize}));
  EXPECT_EQ(P->NavigatorPosition(), npRightTop);
  EXPECT_EQ(P->TabCaptionAlignment(), taCenter);
  EXPECT_TRUE(P->TabsScroll());
  EXPECT_TRUE(P->ActivateFocusedTab());
  EXPECT_FALSE(P->NewButton()->Visible());
  EXPECT_EQ(P->NewButtonMode(), nbmNone);
  EXPECT_EQ(P->TabSlants()->Kind(), skSlant);
  EXPECT_EQ(P->TabSlants()->Positions(), TgxTabSlantPositions{spLeft});
  EXPECT_EQ(P->Style(), 0);
  EXPECT_EQ(P->TabPosition(), tpTop);
  EXPECT_EQ(P->CloseButtonMode(), cbmNone);
  // The new button has an index of its own, -2, so it can't be confused with -1, which stands for
  // no selected tab.
  EXPECT_EQ(P->NewButton()->Index(), -2);
  EXPECT_EQ(kxPCOptionsNames[pcoUsePageColorForTab], String(u"UsePageColorForTab"));
}

TEST_F(Properties, ChangeKinds) {
  TTestTabControl* C = MakeControl();
  TgxCustomTabControlProperties* P = C->Properties();
  struct Case {
    const char* Note;
    std::function<void()> Change;
    // The exact list of kinds the control must receive, in order. An empty list means the setting
    // changes without a report, or does not change at all.
    std::vector<TgxCustomTabControlPropertiesChangedType> Reported;
  };
  // Flips one option in a copy and hands the whole set back, so SetOptions works out from old and
  // new sets which kind of change to report.
  auto Toggle = [P](TgxPCOption O) {
    TgxPCOptions Options = P->Options();
    Options.Contains(O) ? Options.Exclude(O) : Options.Include(O);
    P->SetOptions(Options);
  };
  // All rows run in order on one control and build on each other. RaggedRight, for example, is
  // turned on silently while the tabs are in a single line, then MultiLine is turned on, and only
  // then does turning RaggedRight off report pctHard. Moving or removing a row can therefore
  // change what a later one reports.
  const Case kCases[] = {
      {"pcoSort", [&] { Toggle(pcoSort); }, {}},
      {"pcoRedrawOnResize", [&] { Toggle(pcoRedrawOnResize); }, {}},
      {"pcoUsePageColorForTab", [&] { Toggle(pcoUsePageColorForTab); }, {pctLight}},
      {"pcoGradient", [&] { Toggle(pcoGradient); }, {pctHard}},
      {"pcoTopToBottomText", [&] { Toggle(pcoTopToBottomText); }, {pctHard}},
      {"layout and graphic together",
       [&] {
         P->SetOptions(P->Options() + TgxPCOptions{pcoGoDialog, pcoUsePageColorForTab});
       },
       {pctHard}},
      {"the same options", [&] { P->SetOptions(P->Options()); }, {}},
      {"ActivateFocusedTab off", [&] { P->SetActivateFocusedTab(false); }, {}},
      {"ActivateFocusedTab on", [&] { P->SetActivateFocusedTab(true); }, {pctHard}},
      {"RaggedRight single line", [&] { P->SetRaggedRight(true); }, {}},
      {"MultiLine", [&] { P->SetMultiLine(true); }, {pctHard}},
      {"RaggedRight multi-line", [&] { P->SetRaggedRight(false); }, {pctHard}},
      {"OwnerDraw", [&] { P->SetOwnerDraw(true); }, {pctLight}},
      {"RotatedTabsMaxWidth", [&] { P->SetRotatedTabsMaxWidth(-5); }, {}},
      {"RotatedTabsMaxWidth 50", [&] { P->SetRotatedTabsMaxWidth(50); }, {pctMedium}},
      {"ImageBorder negative", [&] { P->SetImageBorder(-1); }, {}},
      {"ImageBorder", [&] { P->SetImageBorder(2); }, {pctHard}},
      {"AllowTabDragDrop", [&] { P->SetAllowTabDragDrop(true); }, {}},
      {"ShowTabHints", [&] { P->SetShowTabHints(true); }, {}},
      {"TabWidth", [&] { P->SetTabWidth(80); }, {pctHard}},
      {"TabSlants", [&] { P->TabSlants()->SetKind(skCutCorner); }, {pctHard}},
      {"custom button", [&] { P->CustomButtons()->Buttons()->Add(); }, {pctHard}},
      {"batch",
       [&] {
         // Two settings changed between BeginUpdate and EndUpdate must come out as one pctHard,
         // not one report each.
         P->BeginUpdate();
         P->SetHotTrack(true);
         P->SetShowFrame(true);
         P->EndUpdate();
       },
       {pctHard}},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Note);
    // Reports pile up in the control, so they are cleared to leave only those of the current row.
    C->ChangeKinds.clear();
    K.Change();
    EXPECT_EQ(C->ChangeKinds, K.Reported);
  }
  // The negative values tried in the table raised no report; what remains are the later values, 50
  // and 2.
  EXPECT_EQ(P->RotatedTabsMaxWidth(), 50);
  EXPECT_EQ(P->ImageBorder(), 2);
}

TEST_F(Properties, FirstTabSelectedSilently) {
  TTestTabControl* C = MakeControl();
  TgxCustomTabControlProperties* P = C->Properties();
  // Both handlers add to the same counter, so a final 0 shows that neither was called when the
  // index went from -1 to 0.
  Integer Events = 0;
  P->OnChanging = [&](TObject*, bool&) { ++Events; };
  P->OnChange = [&](TObject*) { ++Events; };
  P->Tabs()->Add(u"A");
  EXPECT_EQ(P->TabIndex(), 0);
  P->Tabs()->Add(u"B");
  EXPECT_EQ(P->TabIndex(), 0);
  EXPECT_EQ(Events, 0);
  EXPECT_EQ(P->Tabs()->Tabs(1)->StoredImageIndex(), 1); // the index it was inserted at
  EXPECT_EQ(P->Tabs()->Tabs(1)->ImageIndex(), -1);      // no images
}

TEST_F(Properties, SetTabIndex) {
  struct Case {
    const char* Note;
    Integer Start;
    Integer Value;
    // Chooses the properties class. The two hidden-tab rows differ only in this: the same request
    // for tab 2 gives 2 in the plain control and -1 under the page rule.
    bool PageRule; // the selected tab must be visible
    bool HideTab2;
    bool Veto;
    Integer Expected;
    Integer ChangeEvents;
  };
  // With three tabs the valid values are -1 to 2. Both -2 and 3 are ignored: the index stays 1 and
  // OnChange is not called. A request for the index already selected is silent too.
  const Case kCases[] = {
      {"below -1", 1, -2, false, false, false, 1, 0},
      {"Count", 1, 3, false, false, false, 1, 0},
      {"deselect", 1, -1, false, false, false, -1, 1},
      {"select", 0, 2, false, false, false, 2, 1},
      {"same", 2, 2, false, false, false, 2, 0},
      {"hidden tab, plain control", 0, 2, false, true, false, 2, 1},
      {"hidden tab, page control", 0, 2, true, true, false, -1, 1},
      {"veto", 0, 2, false, false, true, 0, 0},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Note);
    TTestTabControl* C = MakeControl(K.PageRule ? TPageProperties::StaticClass()
                                                : TgxCustomTabControlProperties::StaticClass());
    TgxCustomTabControlProperties* P = C->Properties();
    C->AddTabs(3);
    // The start index and the hidden tab are set before the handlers are attached, so the count
    // covers only the call under test.
    P->SetTabIndex(K.Start);
    if (K.HideTab2) P->Tabs()->Tabs(2)->SetVisible(false);
    Integer Changes = 0;
    // OnChanging is asked before the index moves. Clearing Allow keeps the index at 0 in the veto
    // row, and OnChange stays silent.
    P->OnChanging = [&](TObject*, bool& Allow) { Allow = !K.Veto; };
    P->OnChange = [&](TObject*) { ++Changes; };
    P->SetTabIndex(K.Value);
    EXPECT_EQ(P->TabIndex(), K.Expected);
    EXPECT_EQ(Changes, K.ChangeEvents);
  }
}

TEST_F(Properties, VetoClampsNestedChangeRefused) {
  TTestTabControl* C = MakeControl();
  TgxCustomTabControlProperties* P = C->Properties();
  C->AddTabs(3);
  P->SetTabIndex(2);
  // The selected tab goes in a batch; the stored index is past the end until something checks it.
  P->BeginUpdate();
  P->Tabs()->Delete(2);
  P->CancelUpdate();
  P->OnChanging = [](TObject*, bool& Allow) { Allow = false; };
  // Two tabs are left, so the stored 2 is past the last index, 1. The veto stops the move to 0,
  // yet the index is still brought into range, which gives 1 and not 2.
  P->SetTabIndex(0);
  EXPECT_EQ(P->TabIndex(), 1);

  bool Nested = false;
  // Allow is left as it came in, so the outer change to 0 goes on after the nested call has been
  // turned down. Nested proves that the handler really ran.
  P->OnChanging = [&](TObject*, bool&) {
    Nested = true;
    P->SetTabIndex(1); // refused: a change is being asked already
  };
  P->SetTabIndex(0);
  EXPECT_TRUE(Nested);
  EXPECT_EQ(P->TabIndex(), 0);
}

// The control has no tabs, so 7 would be out of range in normal use. While loading, the index is
// stored unchecked and no change is reported.
TEST_F(Properties, LoadingStoresTabIndexRaw) {
  TTestTabControl* C = MakeControl();
  C->Loading = true;
  C->Properties()->SetTabIndex(7);
  EXPECT_EQ(C->Properties()->TabIndex(), 7);
  EXPECT_TRUE(C->ChangeKinds.empty());
}

TEST_F(Properties, StyleWithoutPainterIsAutomatic) {
  TgxCustomTabControlProperties* P = MakeControl()->Properties();
  Integer StyleChanges = 0;
  P->OnStyleChanged = [&](TObject*) { ++StyleChanges; };
  P->SetStyle(TTestPainter::StyleID);
  EXPECT_EQ(P->Style(), TTestPainter::StyleID);
  // No painter has style 4, so the style falls back to 0. That is a change from the test painter's
  // style, hence two events in all.
  P->SetStyle(4);
  EXPECT_EQ(P->Style(), 0);
  EXPECT_EQ(StyleChanges, 2);
  // Style() still returns the stored 0; GetRealStyle resolves it to the style of an actual
  // painter.
  EXPECT_EQ(P->GetRealStyle(nullptr), TTestPainter::StyleID); // the default of the factory
}

TEST_F(Properties, NavigatorButtons) {
  struct Case {
    TgxPCOptions Options;
    bool MultiLine;
    // Whether all the tabs fit in the available space.
    bool AllFit;
    TgxPCNavigatorButtons Expected;
  };
  const TgxPCOptions Default = gxPCOptionsFromWord(gxPCDefaultOptions);
  // In a single line, arrows appear when the tabs do not fit, unless pcoNoArrows is set. When they
  // do fit, pcoGoDialog shows its button only together with pcoAlwaysShowGoDialogButton, which the
  // default set contains; this is why the third row has the button and the fourth has none. The
  // last row is multi-line and gets no buttons, although two are asked for.
  const Case kCases[] = {
      {Default, false, true, {}},
      {Default, false, false, {nbTopLeft, nbBottomRight}},
      {Default + TgxPCOptions{pcoGoDialog}, false, true, {nbGoDialog}},
      {TgxPCOptions{pcoGoDialog}, false, true, {}},
      {TgxPCOptions{pcoGoDialog, pcoNoArrows}, false, false, {nbGoDialog}},
      {TgxPCOptions{pcoCloseButton}, false, true, {nbClose}},
      {TgxPCOptions{pcoCloseButton, pcoGoDialog}, true, false, {}},
  };
  TgxCustomTabControlProperties* P = MakeControl()->Properties();
  for (const Case& K : kCases) {
    P->SetOptions(K.Options);
    P->SetMultiLine(K.MultiLine);
    EXPECT_EQ(P->GetNavigatorButtons(K.AllFit), K.Expected);
  }
}

TEST_F(Properties, ImageListDrawErrors) {
  TgxCustomTabControlProperties* P = MakeControl()->Properties();
  auto Images = MakeOwned<TCustomImageList>(nullptr);
  Images->SetSize(16, 16);
  auto Bitmap = MakeOwned<TBitmap>();
  // A bitmap 48 wide added to a list of 16 by 16 images is split into three, so the valid indexes
  // are 0 to 2, as the error text below states.
  Bitmap->SetSize(48, 16);
  Images->Add(Bitmap.get(), nullptr);
  auto Canvas = MakeOwned<TgxBitmap>(32, 32);
  // Turns the outcome into a string, either the exception's message or "(drawn)", so that failure
  // and success are checked the same way.
  auto Message = [&](Integer AIndex) {
    try {
      P->ImagesWrapper()->Draw(Canvas->Canvas(), 0, 0, AIndex, clNone, false, true, false);
    } catch (const EkxException& E) {
      return E.Message();
    }
    return String(u"(drawn)");
  };
  EXPECT_EQ(Message(0), u"TgxPCImageList.Draw: BaseImages is not assigned");
  P->SetImages(Images.get());
  EXPECT_EQ(Message(5), u"TgxPCImageList.Draw: Index (5) must be between 0 and 2");
  EXPECT_EQ(Message(1), u"(drawn)");
  P->Tabs()->Add(u"A");
  // The tab took its insertion index, 0, as its stored image index. It takes effect here because
  // an image list is now assigned.
  EXPECT_EQ(P->Tabs()->Tabs(0)->ImageIndex(), 0);
  // A value below -1 is stored as -1, the index for no image.
  P->Tabs()->Tabs(0)->SetImageIndex(-7);
  EXPECT_EQ(P->Tabs()->Tabs(0)->StoredImageIndex(), -1);
  Images.reset(); // freeing the list takes it out of the wrapper
  EXPECT_EQ(P->Images(), nullptr);
}

TEST_F(Properties, Hints) {
  // Set before the control is made, so its first layout already uses the narrow width.
  Sizes().DefaultTabWidth = 12; // too narrow for "Tab1"
  TTestTabControl* C = MakeControl();
  TgxCustomTabControlProperties* P = C->Properties();
  C->AddTabs(2);
  // A caption narrow enough to fit in 12, so the two tabs differ in whether their text is cut
  // short.
  P->Tabs()->SetStrings(0, u"I");
  P->SetNewButtonMode(nbmTab);
  TgxTab* Wide = P->Tabs()->Tabs(1);
  EXPECT_EQ(P->GetTabHint(Wide), u""); // hints off
  P->SetShowTabHints(true);
  EXPECT_EQ(P->GetTabHint(Wide), u"Tab1");           // cut short
  EXPECT_EQ(P->GetTabHint(P->Tabs()->Tabs(0)), u""); // shown whole
  EXPECT_EQ(P->GetTabHint(P->NewButton()), u"New tab");
  // The handler receives the hint already filled in and may change it. For tab 1 ACanShow wins:
  // the "!" is appended, yet the result is empty. The new button comes with another index, so its
  // hint is shown with the addition.
  P->OnGetTabHint = [](TObject*, Integer AIndex, String& AHint, bool& ACanShow) {
    if (AIndex == 1) ACanShow = false;
    AHint += u"!";
  };
  EXPECT_EQ(P->GetTabHint(Wide), u"");
  EXPECT_EQ(P->GetTabHint(P->NewButton()), u"New tab!");

  // pcoAlwaysShowGoDialogButton is included so that the dialog button is there even when all tabs
  // fit. The hints below need an existing button to read from.
  P->SetOptions(TgxPCOptions{pcoGoDialog, pcoAlwaysShowGoDialogButton, pcoCloseButton});
  TgxCustomTabControlViewInfo* V = C->ViewInfo();
  ASSERT_TRUE(V->HasNavigatorButton(nbGoDialog));
  EXPECT_EQ(V->GetNavigatorButtonInfoByType(nbGoDialog)->Hint(), u"");
  P->SetShowButtonHints(true);
  EXPECT_EQ(V->GetNavigatorButtonInfoByType(nbGoDialog)->Hint(), u"Open go dialog");
  EXPECT_EQ(V->GetNavigatorButtonInfoByType(nbClose)->Hint(), u"Close active tab");
}

TEST_F(Properties, CloseTab) {
  struct Case {
    const char* Note;
    Integer Selected;
    Integer Closed;
    bool Allow;
    std::vector<std::string> Captions;
    Integer TabIndex;
  };
  // The index follows the tab, not the number: with tab 2 selected, closing tab 0 leaves the same
  // tab selected at index 1. When the selected tab itself is closed, the one that moves into its
  // place is selected, or the new last tab if there is none.
  const Case kCases[] = {
      {"another tab", 2, 0, true, {"Tab1", "Tab2"}, 1},
      {"the selected tab: its follower", 1, 1, true, {"Tab0", "Tab2"}, 1},
      {"the last, selected tab", 2, 2, true, {"Tab0", "Tab1"}, 1},
      {"refused", 1, 1, false, {"Tab0", "Tab1", "Tab2"}, 1},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Note);
    TTestTabControl* C = MakeControl();
    TgxCustomTabControlProperties* P = C->Properties();
    C->AddTabs(3);
    P->SetTabIndex(K.Selected);
    // Stays -1 unless OnClose runs, which shows that a refused close does not raise it. When it
    // does run, it gets the index the tab had before removal.
    Integer Closed = -1;
    P->OnCanClose = [&](TObject*, Integer, bool& ACanClose) { ACanClose = K.Allow; };
    P->OnClose = [&](TObject*, Integer AIndex) { Closed = AIndex; };
    P->CloseTab(K.Closed);
    std::vector<std::string> Captions;
    for (Integer I = 0; I < P->Tabs()->Count(); ++I)
      Captions.push_back(StringToUTF8(P->Tabs()->Strings(I)));
    EXPECT_EQ(Captions, K.Captions);
    EXPECT_EQ(P->TabIndex(), K.TabIndex);
    EXPECT_EQ(Closed, K.Allow ? K.Closed : -1);
  }
}

TEST_F(Properties, Assign) {
  TTestTabControl* From = MakeControl();
  TTestTabControl* To = MakeControl();
  TgxCustomTabControlProperties* S = From->Properties();
  auto Images = MakeOwned<TCustomImageList>(nullptr);
  S->SetHideTabs(true);
  S->SetOptions(TgxPCOptions{pcoCloseButton});
  S->SetTabPosition(tpRight);
  S->TabSlants()->SetKind(skCutCorner);
  S->CustomButtons()->Buttons()->Add()->SetHint(u"Pin");
  S->SetImages(Images.get());
  S->SetMultiSelect(true);
  S->SetShowTabHints(true);
  // Drops what setting up the target reported, so that only the reports of Assign are counted.
  To->ChangeKinds.clear();
  To->Properties()->Assign(S);
  TgxCustomTabControlProperties* T = To->Properties();
  EXPECT_EQ(To->ChangeKinds, std::vector<TgxCustomTabControlPropertiesChangedType>{pctHard}); // one batch
  EXPECT_TRUE(T->HideTabs());
  EXPECT_EQ(T->Options(), TgxPCOptions{pcoCloseButton});
  EXPECT_EQ(T->TabPosition(), tpRight);
  EXPECT_EQ(T->TabSlants()->Kind(), skCutCorner);
  // The button collection is copied as well, down to the hint of its item.
  ASSERT_EQ(T->CustomButtons()->Buttons()->Count(), 1);
  EXPECT_EQ(T->CustomButtons()->Buttons()->Items(0)->Hint(), u"Pin");
  EXPECT_EQ(T->Images(), nullptr); // not copied
  // MultiSelect and ShowTabHints were turned on in the source as well, but Assign leaves the
  // target's own values alone.
  EXPECT_FALSE(T->MultiSelect());
  EXPECT_FALSE(T->ShowTabHints());
}

TEST_F(Properties, ResourceStrings) {
  TkxResourceStringsRepository* R = kxResourceStringsRepository();
  const Integer Index = R->GetProductIndexByName(u"KavrinPageControl");
  ASSERT_NE(Index, -1);
  EXPECT_EQ(R->Products(Index)->ResStringsCount(), 18);
  // The ids do not rise steadily through the table: entry 8 has 64543, entry 9 starts again at
  // 64512, and entry 17, the last of 18, is eight further on at 64520.
  EXPECT_EQ(gxPCResourceStrings[8].Id, 64543);
  EXPECT_EQ(gxPCResourceStrings[9].Id, 64512);
  EXPECT_EQ(gxPCResourceStrings[17].Id, 64520);
  // The string is looked up by the address of its resource variable, not by its id.
  EXPECT_EQ(gxGetResourceString(&sgxPCDefaultHintNewButton), u"New tab");
}

} // namespace
