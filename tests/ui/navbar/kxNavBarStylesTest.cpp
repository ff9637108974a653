// The styles: what each setter marks and announces, defaults re-applied around the user's changes, the
// slots that refer to style items, naming in the repository, filing through the component streaming,
// and the resource strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Owned.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/navbar/NavBarFixture.h"
#include "ui/foundation/kxCore.h"
#include "ui/navbar/kxNavBarConsts.h"
#include "ui/navbar/kxNavBarStyles.h"

namespace {

// Drives the nav bar's style objects from the single setter up to the filed component. A change
// marks its value as assigned and sends a notice, which the tests count or record at the style, at
// the set of default styles, at the custom slots and at the options that hold them all. Bare
// styles come first, then default styles refilled by a callback that plays the view, then style
// items of a real nav bar that are shared, named, written to a stream and read back. The last test
// stands apart and looks up the resource strings in their repository.
TEST(NavBarBaseStyle, SettersMarkAndAnnounce) {
  // A row pairs one change with the flag it must mark and the last notice it must send. Font and
  // image are changed through their own objects, so these rows also check that the style hears
  // them; both ask for doRecalc, the plain values only for doRedraw.
  struct Case {
    const char* Name;
    void (*Change)(TkxNavBarBaseStyle*);
    TkxBarStyleAssignedValue Marked;
    TkxNavBarChangeType Type;
  };
  // The values have to differ from the style's defaults: setting a value it already holds sends no
  // notice, and the check for a first notice would then fail.
  const Case kCases[] = {
      {"AlphaBlending", [](TkxNavBarBaseStyle* S) { S->SetAlphaBlending(100); }, savAlphaBlending, doRedraw},
      {"AlphaBlending2", [](TkxNavBarBaseStyle* S) { S->SetAlphaBlending2(0); }, savAlphaBlending2, doRedraw},
      {"BackColor", [](TkxNavBarBaseStyle* S) { S->SetBackColor(clRed); }, savBackColor, doRedraw},
      {"BackColor2", [](TkxNavBarBaseStyle* S) { S->SetBackColor2(clNavy); }, savBackColor2, doRedraw},
      {"GradientMode", [](TkxNavBarBaseStyle* S) { S->SetGradientMode(gmVertical); }, savGradientMode,
       doRedraw},
      {"HAlignment", [](TkxNavBarBaseStyle* S) { S->SetHAlignment(haRight); }, savHAlignment, doRedraw},
      {"VAlignment", [](TkxNavBarBaseStyle* S) { S->SetVAlignment(TkxBarStyleVAlignment::vaBottom); },
       savVAlignment, doRedraw},
      {"Font", [](TkxNavBarBaseStyle* S) { S->Font()->SetSize(14); }, savFont, doRecalc},
      {"Image",
       [](TkxNavBarBaseStyle* S) {
         auto ABitmap = MakeOwned<TBitmap>();
         ABitmap->SetSize(4, 4);
         S->Image()->SetGraphic(ABitmap.get());
       },
       savImage, doRecalc},
  };
  for (const Case& C : kCases) {
    // A new style for each row keeps the marks apart. The whole set is compared below, so a setter
    // that marks a second value as well fails too.
    auto AStyle = MakeOwned<TkxNavBarStyle>(nullptr);
    std::vector<TkxNavBarChangeType> AChanges;
    AStyle->SetOnChange([&](TkxNavBarBaseStyle*, TkxNavBarChangeType AType) { AChanges.push_back(AType); });
    C.Change(AStyle.get());
    EXPECT_EQ(AStyle->AssignedValues(), TkxBarStyleAssignedValues{C.Marked}) << C.Name;
    ASSERT_FALSE(AChanges.empty()) << C.Name;
    // Only the last notice is compared, so a change may send more than one as long as it ends with
    // the expected type.
    EXPECT_EQ(AChanges.back(), C.Type) << C.Name;
    // The same value again is no change.
    AChanges.clear();
    // The image row builds a new bitmap on each run, so running it twice does not repeat the same
    // value and it is left out here.
    if (C.Marked != savImage) {
      C.Change(AStyle.get());
      EXPECT_TRUE(AChanges.empty()) << C.Name;
    }
    AStyle->ResetValues();
    EXPECT_TRUE(AStyle->AssignedValues().Empty()) << C.Name;
  }
}

TEST(NavBarBaseStyle, ResetValuesAndAssign) {
  auto ASource = MakeOwned<TkxNavBarStyle>(nullptr);
  ASource->SetBackColor(clRed);
  ASource->SetAlphaBlending(7);
  // The font is reached through its own setter, yet savFont must be among the marks that Assign
  // carries over to the target below.
  ASource->Font()->SetName(u"Arial");
  auto ATarget = MakeOwned<TkxNavBarStyle>(nullptr);
  ATarget->Assign(ASource.get());
  EXPECT_EQ(ATarget->BackColor(), clRed);
  EXPECT_EQ(ATarget->AlphaBlending(), 7);
  EXPECT_EQ(ATarget->Font()->Name(), u"Arial");
  EXPECT_EQ(ATarget->AssignedValues(), (TkxBarStyleAssignedValues{savBackColor, savAlphaBlending, savFont}));
  ATarget->ResetValues();
  // Resetting brings back the values and not just the marks: the colour returns to white and the
  // blending from 7 to 255.
  EXPECT_EQ(ATarget->BackColor(), 0xFFFFFF);
  EXPECT_EQ(ATarget->AlphaBlending(), 255);
  // The expected name is taken from a newly made font, so the test does not depend on what the
  // default font is called.
  EXPECT_EQ(ATarget->Font()->Name(), TOwned<TFont>(MakeOwned<TFont>())->Name());
  EXPECT_TRUE(ATarget->AssignedValues().Empty());
}

// ---------------------------------------------------------------------------------------------------
// Default styles

class NavBarDefaultStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Created without an owner, so TearDown has to free it.
    Styles = New<TkxNavBarDefaultStyles>(nullptr);
    // A view whose defaults are a grey background and, for the hint, a yellow one.
    for (Integer I = 0; I < Styles->DefaultStyleCount(); ++I)
      Styles->DefaultStyles(I)->SetDefaultValuesProc([this, I](TkxNavBarBaseStyle* AStyle) {
        // The callback reads ViewColor when it runs, not when it is installed. A test can
        // therefore change the field and apply the defaults again to play a switch to another
        // view.
        ++Runs;
        AStyle->SetBackColor(I == dsHint ? clYellow : ViewColor);
      });
    // The listener is attached before the defaults are applied, so a notice sent while applying
    // them would show up in Changes, which the first test expects to be 0.
    Styles->SetOnChange([this](TkxNavBarBaseStyle*, TkxNavBarChangeType) { ++Changes; });
    Styles->AssignDefaultValues(false);
  }
  void TearDown() override { Styles->Free(); }

  TkxNavBarDefaultStyles* Styles = nullptr;
  TColor ViewColor = clGray;
  // Counts callback runs over all default styles together; it is already above zero after SetUp,
  // so tests compare it with an earlier reading.
  Integer Runs = 0;
  Integer Changes = 0;
};

TEST_F(NavBarDefaultStyles, UserChangesSurviveTheViewsDefaults) {
  TkxNavBarDefaultStyle* AItem = Styles->DefaultStyles(dsItem);
  EXPECT_EQ(AItem->BackColor(), clGray);
  EXPECT_EQ(Styles->DefaultStyles(dsHint)->BackColor(), clYellow);
  // The callback used the same SetBackColor as a user would, but values set while defaults are
  // applied must not count as assigned.
  EXPECT_TRUE(AItem->DefaultValues());
  EXPECT_TRUE(AItem->AssignedValues().Empty());
  EXPECT_EQ(Changes, 0);

  AItem->SetBackColor(clRed); // the user's change
  EXPECT_FALSE(AItem->DefaultValues());
  EXPECT_EQ(Changes, 1);
  ViewColor = clSilver; // another view
  // With true, a style the user has changed is passed over: the item stays red while the untouched
  // background goes from grey to silver.
  Styles->AssignDefaultValues(true);
  EXPECT_EQ(AItem->BackColor(), clRed);
  EXPECT_EQ(Styles->DefaultStyles(dsBackground)->BackColor(), clSilver);

  // Nothing assigned any more: the style follows the view again at once.
  AItem->SetAssignedValues(TkxBarStyleAssignedValues());
  EXPECT_TRUE(AItem->DefaultValues());
  EXPECT_EQ(AItem->BackColor(), clSilver);

  AItem->SetBackColor(clRed);
  Styles->AssignDefaultValues(false); // all of them, the user's changes dropped
  EXPECT_EQ(AItem->BackColor(), clSilver);
  EXPECT_TRUE(AItem->DefaultValues());
}

TEST_F(NavBarDefaultStyles, AChangeInsideAnUpdateReappliesNothing) {
  // SetUp has already run the callback, so only the difference from here on matters.
  const Integer ARuns = Runs;
  Styles->BeginUpdate();
  // The same call outside an update raises Changes by one, as the test above shows; between
  // BeginUpdate and EndUpdate it must neither reach the listener nor run the callback.
  Styles->DefaultStyles(dsItem)->SetBackColor(clRed);
  Styles->EndUpdate();
  EXPECT_EQ(Runs, ARuns);
  EXPECT_EQ(Changes, 0);
}

// ---------------------------------------------------------------------------------------------------
// Custom styles, the repository and filing

using NavBarStyles = navbartest::NavBarFixture;

TEST_F(NavBarStyles, SlotsFollowTheirStyleItems) {
  TkxNavBarStyleRepository* ARepository = NavBar->OptionsStyle()->CustomStyleRepository();
  TkxNavBarStyleItem* ARed = ARepository->Add();
  auto AStyles = MakeOwned<TkxNavBarGroupCustomStyles>(nullptr);
  Integer AChanges = 0;
  AStyles->SetOnChange([&](TObject*) { ++AChanges; });
  AStyles->SetHeader(ARed);
  AStyles->SetHeaderActive(ARed); // one item in two slots
  // One notice for each slot that was set, even though both hold the same item.
  EXPECT_EQ(AChanges, 2);
  ARed->Style()->SetBackColor(clRed);
  // The item sits in two slots but its change is told once, which takes the count from 2 to 3 and
  // not to 4.
  EXPECT_EQ(AChanges, 3);
  AStyles->SetHeader(nullptr); // the other slot still hears the item
  ARed->Style()->SetBackColor(clMaroon);
  // Emptying the header slot makes 4 and the maroon colour makes 5. Had clearing one slot cut the
  // link to the item, the count would stop at 4.
  EXPECT_EQ(AChanges, 5);
  AStyles->SetHeader(ARed);
  // The slots only refer to the item. Freeing it must empty both of them, or they would keep
  // dangling pointers.
  ARed->Free();
  EXPECT_EQ(AStyles->Header(), nullptr);
  EXPECT_EQ(AStyles->HeaderActive(), nullptr);
}

TEST_F(NavBarStyles, EveryPartOfTheOptionsAnnouncesItsChanges) {
  Integer AChanges = 0;
  NavBar->OptionsStyle()->SetOnChange([&](TObject*) { ++AChanges; });
  TkxNavBarStyleItem* AItem = NavBar->OptionsStyle()->CustomStyleRepository()->Add();
  NavBar->OptionsStyle()->CustomStyles()->SetHint(AItem);
  NavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(dsHint)->SetBackColor(clYellow);
  // Three changes make up the total: the item added to the repository, the hint slot and the
  // default hint style.
  EXPECT_EQ(AChanges, 3);
  // The handler refers to the local AChanges while the nav bar belongs to the fixture and outlives
  // it, so it is detached before the test ends.
  NavBar->OptionsStyle()->SetOnChange(nullptr);
}

// A designer that names items and records what it was asked.
class TRecordingDesignHelper : public IgxDesignHelper {
 public:
  bool IsObjectSelected(TComponent*, TPersistent*) override { return false; }
  void SelectObject(TComponent*, TPersistent*, bool, bool) override {}
  void Modified() override {}
  // Appends the number of requests so far, so a first request for "BarStyleItem" returns
  // "BarStyleItem1".
  String UniqueName(const String& ABaseName) override {
    Asked.push_back(ABaseName);
    return ABaseName + IntToStr(static_cast<Integer>(Asked.size()));
  }
  std::vector<String> Asked;
};

TEST_F(NavBarStyles, ADesignerNamesNewStyleItems) {
  TRecordingDesignHelper ADesigner;
  static_cast<TComponent*>(NavBar)->SetName(u"Bar");
  NavBar->SetDesignHelper(&ADesigner);
  TkxNavBarStyleItem* AItem = NavBar->OptionsStyle()->CustomStyleRepository()->Add();
  // The base name is the nav bar's own name followed by "StyleItem"; the final 1 comes from the
  // helper.
  EXPECT_EQ(AItem->Name(), u"BarStyleItem1");
  EXPECT_EQ(ADesigner.Asked, std::vector<String>{u"BarStyleItem"});
  // The helper lives on this test's stack, so the nav bar must let go of it before it is
  // destroyed.
  NavBar->SetDesignHelper(nullptr);
}

TEST_F(NavBarStyles, StyleItemsAndChangedDefaultStylesComeBackFromAStream) {
  RegisterClass(navbartest::TNavBarRoot::StaticClass());
  auto ASource = MakeOwned<navbartest::TNavBarRoot>(nullptr);
  auto* ABar = New<TkxNavBar>(ASource.get());
  static_cast<TComponent*>(ABar)->SetName(u"Bar");
  TkxNavBarStyleRepository* ARepository = ABar->OptionsStyle()->CustomStyleRepository();
  TkxNavBarStyleItem* AFirst = ARepository->Add();
  AFirst->SetName(u"Plain");
  TkxNavBarStyleItem* ASecond = ARepository->Add();
  ASecond->SetName(u"Warm");
  // Three values are assigned in the order colour, gradient, font. The filed set below lists them
  // as colour, font, gradient, so its order does not follow the calls.
  ASecond->Style()->SetBackColor(clRed);
  ASecond->Style()->SetGradientMode(gmForwardDiagonal);
  ASecond->Style()->Font()->SetSize(12);
  ABar->OptionsStyle()->CustomStyles()->SetBackground(ASecond);
  ABar->OptionsStyle()->DefaultStyles()->DefaultStyles(dsItemHotTracked)->SetHAlignment(haRight);

  const TBytes ABytes = streamtest::WriteRoot(ASource.get());
  const String AText = streamtest::AsText(ABytes);
  // Lines are looked for as parts of the text, so neither their indentation nor their order in the
  // stream matters.
  for (const char16_t* ALine : {u"OptionsStyle.DefaultStyles.ItemHotTracked.HAlignment = haRight",
                                u"OptionsStyle.CustomStyles.Background = Warm", u"Style.BackColor = clRed",
                                u"Style.GradientMode = gmForwardDiagonal",
                                u"Style.AssignedValues = [savBackColor, savFont, savGradientMode]"})
    EXPECT_NE(AText.find(ALine), String::npos) << StringToUTF8(ALine) << "\n" << StringToUTF8(AText);
  // Unchanged default styles and unassigned values stay out.
  EXPECT_EQ(AText.find(u"DefaultStyles.Background"), String::npos);
  EXPECT_EQ(AText.find(u"Style.AlphaBlending"), String::npos);

  auto ATarget = MakeOwned<navbartest::TNavBarRoot>(nullptr);
  streamtest::ReadRoot(ABytes, ATarget.get());
  auto* ARead = dynamic_cast<TkxNavBar*>(ATarget->FindComponent(u"Bar"));
  ASSERT_NE(ARead, nullptr);
  TkxNavBarStyleRepository* AReadRepository = ARead->OptionsStyle()->CustomStyleRepository();
  ASSERT_EQ(AReadRepository->Count(), 2);
  EXPECT_EQ(AReadRepository->Items(0)->Name(), u"Plain");
  EXPECT_EQ(AReadRepository->Items(1)->Style()->BackColor(), clRed);
  EXPECT_EQ(AReadRepository->Items(1)->Style()->Font()->Size(), 12);
  // Compares pointers: the slot must refer to the item read into the new nav bar, not merely to
  // one with equal values.
  EXPECT_EQ(ARead->OptionsStyle()->CustomStyles()->Background(), AReadRepository->Items(1));
  EXPECT_EQ(ARead->OptionsStyle()->DefaultStyles()->DefaultStyles(dsItemHotTracked)->HAlignment(), haRight);
  // Writing the copy must give the same text again, which also catches differences in properties
  // not checked one by one above.
  EXPECT_EQ(streamtest::AsText(streamtest::WriteRoot(ATarget.get())), AText);
}

TEST(NavBarStrings, EveryStringIsRegisteredUnderTheProductName) {
  TkxResourceStringsRepository* ARepository = kxResourceStringsRepository();
  ASSERT_NE(ARepository, nullptr);
  const Integer AIndex = ARepository->GetProductIndexByName(kxNavBarConstsProductName);
  // Stops the test here, since a negative index could not be used to fetch the product below.
  ASSERT_GE(AIndex, 0);
  TkxProductResourceStrings* AProduct = ARepository->Products(AIndex);
  // Name and value must match in the same entry. The order of registration does not matter, and
  // additional registered strings go unnoticed.
  for (const TkxNavBarResourceStringEntry& E : kxNavBarResourceStrings) {
    bool AFound = false;
    for (Integer I = 0; I < AProduct->ResStringsCount(); ++I)
      AFound = AFound || (AProduct->Names(I) == E.Name && AProduct->Values(I) == E.Value);
    EXPECT_TRUE(AFound) << StringToUTF8(E.Name);
  }
  // The string is returned as the raw template, with its %d still to be filled in.
  EXPECT_EQ(gxGetResourceString(&skxCannotFindView), u"Cannot find view with ID = %d.");
}

} // namespace
