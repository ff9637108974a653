// The stored layout: round trips through an ini file, the registry and a memory ini with styles, child
// groups, positions, style references, the view and the navigation pane's group limit; other sections kept on
// saving; and a table of corrupted and foreign layouts, each refused naming its section and key with the nav
// bar unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/registry/Registry.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/navbar/NavBarFixture.h"

namespace {

// The whole content of a memory ini as text.
std::string Text(TMemIniFile* AIni) {
  auto ALines = MakeOwned<TStringList>();
  AIni->GetStrings(ALines.get());
  return StringToUTF8(ALines->Text());
}

// The text without its "Name=" lines: names are unique on a form, so a second nav bar's differ.
std::string WithoutNames(const std::string& AText) {
  std::string AResult;
  // Each round takes one line from P to its line end E. In "Name=X\nTag=7\n" the first line ends
  // at 6 and is dropped; the next runs from 7 to 12 and six characters are copied. Only the start
  // of a line is compared, so a key such as "FontName=" is kept.
  for (std::size_t P = 0; P < AText.size();) {
    // Without a line end, find gives npos, which is cut to the length of the text. The copy then
    // asks for one character too many, which append clips, and P passes the end and stops the
    // loop.
    const std::size_t E = std::min(AText.find('\n', P), AText.size());
    if (AText.compare(P, 5, "Name=") != 0) AResult.append(AText, P, E + 1 - P);
    P = E + 1;
  }
  return AResult;
}

// The counterpart of Text: a layout can be taken out as text, changed and turned into an ini
// again, without a file on disk.
TOwned<TMemIniFile> IniOf(const std::string& AText) {
  auto AIni = MakeOwned<TMemIniFile>(String());
  auto ALines = MakeOwned<TStringList>();
  ALines->SetText(UTF8ToString(AText));
  AIni->SetStrings(ALines.get());
  return AIni;
}

// The fixture's nav bar is filled before each test with values that differ from the defaults, and
// Saved gives its whole layout as text. Comparing two such texts is how the tests decide that nav
// bars are alike or that one is unchanged.
class NavBarLayout : public navbartest::NavBarFixture {
 protected:
  void SetUp() override {
    NavBarFixture::SetUp();
    Fill(NavBar);
  }
  // Three items, groups A (with links and child group C between them) and B, two style items, styles
  // referred to by the nav bar, a group and an item.
  static void Fill(TkxNavBar* ABar) {
    // Both options have to be on before the tree is built: without child groups the parent given
    // to C would be ignored, and without selection the selected link index would stay -1.
    ABar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
    ABar->OptionsBehavior()->Common()->SetAllowSelectLinks(true);
    TkxNavBarStyleRepository* ARepository = ABar->OptionsStyle()->CustomStyleRepository();
    // The order of adding fixes the indexes: this plain style is 0 and the warm one is 1, which
    // the tests use as the sections Style0 and Style1.
    TkxNavBarStyleItem* APlain = ARepository->Add();
    APlain->Style()->SetAlphaBlending(128);
    TkxNavBarStyleItem* AWarm = ARepository->Add();
    AWarm->SetTag(7);
    AWarm->Style()->SetBackColor(clRed);
    AWarm->Style()->SetBackColor2(clYellow);
    AWarm->Style()->SetGradientMode(gmBackwardDiagonal);
    AWarm->Style()->SetHAlignment(haRight);
    AWarm->Style()->SetVAlignment(TkxBarStyleVAlignment::vaBottom);
    AWarm->Style()->Font()->SetName(u"Liberation Serif");
    AWarm->Style()->Font()->SetSize(13);
    AWarm->Style()->Font()->SetStyle(TFontStyles{fsBold, fsUnderline});
    // A single blue pixel in a small picture is enough to show later that the image data itself
    // came back, not just an empty graphic.
    auto APicture = MakeOwned<TBitmap>();
    APicture->SetSize(3, 2);
    APicture->Canvas()->SetPixels(1, 1, clBlue);
    AWarm->Style()->Image()->SetGraphic(APicture.get());
    ABar->OptionsStyle()->CustomStyles()->SetHint(AWarm);
    TkxNavBarItem* X = ABar->Items()->Add();
    X->SetCaption(u"Inbox");
    X->SetEnabled(false);
    X->CustomStyles()->SetItemHotTracked(APlain);
    TkxNavBarItem* Y = ABar->Items()->Add();
    Y->SetCaption(u"Sent");
    Y->SetLargeImageIndex(4);
    TkxNavBarItem* Z = ABar->Items()->Add();
    Z->SetCaption(u"Drafts");
    // A, B and C get the indexes 0, 1 and 2 and thus the sections Group0 to Group2, whatever their
    // later place in the tree.
    TkxNavBarGroup* A = ABar->Groups()->Add();
    A->SetCaption(u"Mail");
    TkxNavBarGroup* B = ABar->Groups()->Add();
    B->SetCaption(u"Notes");
    TkxNavBarGroup* C = ABar->Groups()->Add();
    C->SetCaption(u"Archive");
    A->CreateLink(X);
    A->CreateLink(Y);
    // C goes between the links to Inbox and Sent, so the order of A's children cannot be rebuilt
    // from the links alone.
    C->MoveTo(A, 1);
    C->CreateLink(Z);
    // B is shown first among the roots but keeps index 1, so a stored position is needed to
    // restore the order.
    B->MoveTo(nullptr, 0);
    B->SetExpanded(false);
    A->SetSelectedLinkIndex(1);
    A->CustomStyles()->SetHeader(AWarm);
    ABar->SetActiveGroup(A);
  }
  static std::string Saved(TkxNavBar* ABar) {
    auto AIni = MakeOwned<TMemIniFile>(String());
    ABar->SaveToRegIni(AIni.get());
    return Text(AIni.get());
  }
  TkxNavBar* MakeEmptyNavBar() {
    auto* ABar = New<TkxNavBar>(Form);
    // The same two options as in Fill are set before loading, because a nav bar without them
    // ignores parents and selection.
    ABar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
    ABar->OptionsBehavior()->Common()->SetAllowSelectLinks(true);
    return ABar;
  }
};

TEST_F(NavBarLayout, RoundTripsThroughEachStorage) {
  // View and group limit are set before the expected text is taken, so they are part of the
  // comparison.
  NavBar->SetView(1);
  NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(2);
  const std::string AExpected = Saved(NavBar);
  struct Storage {
    const char* Name;
    // Each storage is made only when its turn comes, and it is released at the end of that round.
    std::function<TOwned<TCustomIniFile>()> Make;
  };
  const Storage kStorages[] = {
      {"memory", [] { return TOwned<TCustomIniFile>(New<TMemIniFile>(String())); }},
      {"ini file",
       [] {
         return TOwned<TCustomIniFile>(
             New<TIniFile>(UTF8ToString(kxtest::MakeTempDir("navbar") + "/Layout.ini")));
       }},
      {"registry",
       [] { return TOwned<TCustomIniFile>(New<TRegistryIniFile>(String(u"Software\\Kavrin\\NavBar"))); }},
  };
  for (const Storage& S : kStorages) {
    TOwned<TCustomIniFile> AStorage = S.Make();
    NavBar->SaveToRegIni(AStorage.get());
    TkxNavBar* ARead = MakeEmptyNavBar();
    ARead->LoadFromRegIni(AStorage.get());
    // The texts must agree in everything but the names. The checks that follow repeat the main
    // points on the objects, since a value lost in both saving and loading would not show in the
    // texts.
    EXPECT_EQ(WithoutNames(Saved(ARead)), WithoutNames(AExpected)) << S.Name;
    ASSERT_EQ(ARead->Groups()->Count(), 3) << S.Name;
    TkxNavBarGroup* A = ARead->Groups()->Items(0);
    EXPECT_EQ(ARead->RootGroups(0)->Caption(), u"Notes") << S.Name;
    ASSERT_EQ(A->ChildCount(), 3) << S.Name;
    // The middle child of A is the group with index 2, which is C between the two links.
    EXPECT_EQ(A->Children(1), ARead->Groups()->Items(2)) << S.Name;
    EXPECT_EQ(A->SelectedLinkIndex(), 1) << S.Name;
    EXPECT_EQ(ARead->ActiveGroup(), A) << S.Name;
    // The references are compared with the style item of the nav bar that was read, so they must
    // point into its own repository and not to the source's items.
    TkxNavBarStyleItem* AWarm = ARead->OptionsStyle()->CustomStyleRepository()->Items(1);
    EXPECT_EQ(ARead->OptionsStyle()->CustomStyles()->Hint(), AWarm) << S.Name;
    EXPECT_EQ(A->CustomStyles()->Header(), AWarm) << S.Name;
    EXPECT_EQ(AWarm->Style()->Font()->Style(), (TFontStyles{fsBold, fsUnderline})) << S.Name;
    ASSERT_NE(AWarm->Style()->Image()->Graphic(), nullptr) << S.Name;
    EXPECT_EQ(AWarm->Style()->Image()->Bitmap()->Canvas()->Pixels(1, 1), clBlue) << S.Name;
    EXPECT_FALSE(ARead->Items()->Items(0)->Enabled()) << S.Name;
    EXPECT_EQ(ARead->View(), 1) << S.Name;
    EXPECT_EQ(ARead->OptionsView()->NavigationPane()->MaxVisibleGroups(), 2) << S.Name;
    // Each round frees its copy, so the next one starts again with only the source on the form.
    ARead->Free();
  }
}

TEST_F(NavBarLayout, SavingKeepsOtherSections) {
  // Saving replaces sections made of a known word and a number: Group7 and Style9 go although the
  // nav bar has just three groups and two styles. GroupNotes, Item2x and Styles begin alike but do
  // not fit that pattern, so they stay.
  auto AIni = IniOf("[Group7]\nCaption=Old\n[GroupNotes]\nKeep=1\n[MyLayout]\nKeep=1\n[Item2x]\nKeep=1\n"
                    "[Styles]\nKeep=1\n[Style9]\nBackColor=1\n");
  NavBar->SaveToRegIni(AIni.get());
  for (const char16_t* AKept : {u"GroupNotes", u"MyLayout", u"Item2x", u"Styles"})
    EXPECT_TRUE(AIni->SectionExists(AKept)) << StringToUTF8(AKept);
  for (const char16_t* AGone : {u"Group7", u"Style9"})
    EXPECT_FALSE(AIni->SectionExists(AGone)) << StringToUTF8(AGone);
}

TEST_F(NavBarLayout, AStyleIndexOutsideTheRepositoryIsLeftOut) {
  auto AIni = IniOf(Saved(NavBar));
  // The repository has the indexes 0 and 1. References of 9 and -3 point outside it and load as no
  // style, while the rest of the layout is still read; this is milder than the refusals in the
  // next test.
  AIni->WriteInteger(u"Layout", u"StyleHintStyleIndex", 9);
  AIni->WriteInteger(u"Group0", u"StyleHeaderStyleIndex", -3);
  TkxNavBar* ARead = MakeEmptyNavBar();
  ARead->LoadFromRegIni(AIni.get());
  EXPECT_EQ(ARead->OptionsStyle()->CustomStyles()->Hint(), nullptr);
  EXPECT_EQ(ARead->Groups()->Items(0)->CustomStyles()->Header(), nullptr);
  EXPECT_EQ(ARead->Groups()->Count(), 3);
}

TEST_F(NavBarLayout, CorruptedOrForeignLayoutsAreRefusedWithTheNavBarUnchanged) {
  struct Case {
    const char* Name;
    const char* Section;
    const char* Key;
    const char* Value; // nullptr: the key is removed
    // The part of the message that names section and key. With three groups the valid parent
    // indexes are 0 to 2, so 3 lies just past the end; a GroupCount of 4 promises a section Group3
    // that the saved layout does not have.
    const char* Expected;
  };
  // Each case changes one key of a saved layout (section "", key "": a foreign file instead).
  const Case kCases[] = {
      {"foreign file", "", "", nullptr, "[Layout], key \"\""},
      {"missing section", "Layout", "GroupCount", "4", "[Layout], key \"GroupCount\""},
      {"huge item count", "Layout", "ItemCount", "2000000000", "[Layout], key \"ItemCount\""},
      {"negative style count", "Layout", "StyleCount", "-1", "[Layout], key \"StyleCount\""},
      {"huge link count", "Group0", "LinkCount", "1000000", "[Group0], key \"LinkCount\""},
      {"parent is itself", "Group1", "ParentGroupIndex", "1", "[Group1], key \"ParentGroupIndex\""},
      {"parent outside", "Group1", "ParentGroupIndex", "3", "[Group1], key \"ParentGroupIndex\""},
      {"parent cycle", "Group0", "ParentGroupIndex", "2", "[Group0], key \"ParentGroupIndex\""},
      {"negative position", "Group1", "Position", "-2", "[Group1], key \"Position\""},
      {"gradient ordinal", "Style1", "GradientMode", "4", "[Style1], key \"GradientMode\""},
      {"alignment ordinal", "Style1", "HAlignment", "-1", "[Style1], key \"HAlignment\""},
      {"vertical ordinal", "Style1", "VAlignment", "3", "[Style1], key \"VAlignment\""},
      {"alpha above 255", "Style0", "AlphaBlending", "256", "[Style0], key \"AlphaBlending\""},
      {"font size", "Style1", "FontSize", "100000", "[Style1], key \"FontSize\""},
      {"foreign class", "Style1", "ImageClass", "TkxNavBar", "[Style1], key \"ImageClass\""},
      {"odd hexadecimal", "Style1", "Image", "ABC", "[Style1], key \"Image\""},
      {"bad hexadecimal", "Style1", "Image", "ZZ", "[Style1], key \"Image\""},
      {"undecodable image", "Style1", "Image", "00112233", "[Style1], key \"Image\""},
      {"taken control name", "Group2", "ControlName", "Panel", "[Group2], key \"ControlName\""},
  };
  // The saved text serves twice: as the sound layout that each case damages in one place, and as
  // the state the nav bar must still have afterwards.
  const std::string ABefore = Saved(NavBar);
  for (const Case& C : kCases) {
    // The foreign file does have a GroupCount, but in another section. The refusal has to name
    // [Layout] with an empty key, since it is the section that is missing.
    auto AIni = IniOf(std::string(C.Section).empty() ? "[Settings]\nGroupCount=1\n" : ABefore);
    if (std::string(C.Name) == "taken control name")
      for (const char16_t* ASection : {u"Group1", u"Group2"}) {
        // The clash takes two groups. Both are told to show a control named Panel; Group1 comes
        // first and takes the name, so the error must point at Group2.
        AIni->WriteBool(ASection, u"UseControl", true);
        AIni->WriteString(ASection, u"ControlName", u"Panel");
      }
    else if (std::string(C.Name) == "parent cycle")
      AIni->WriteInteger(u"Group2", u"ParentGroupIndex", 0);
    // In the cycle case Group2 already has Group0 as its parent, and this write gives Group0 the
    // parent 2, which closes the ring 0, 2, 0. The foreign file has no value, so nothing is
    // written to it.
    if (C.Value) AIni->WriteString(UTF8ToString(C.Section), UTF8ToString(C.Key), UTF8ToString(C.Value));
    try {
      NavBar->LoadFromRegIni(AIni.get());
      // Reached only when the damaged layout was accepted.
      ADD_FAILURE() << C.Name << ": no error";
    } catch (const EkxException& E) {
      EXPECT_NE(StringToUTF8(E.Message()).find(C.Expected), std::string::npos)
          << C.Name << ": " << StringToUTF8(E.Message());
    }
    // Loading is all or nothing. One nav bar goes through all cases, so anything a refused layout
    // left behind would show at the case that caused it.
    EXPECT_EQ(Saved(NavBar), ABefore) << C.Name;
  }
}

} // namespace
