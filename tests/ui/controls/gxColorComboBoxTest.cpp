// The colour combo box: the predefined lists (counts, duplicates, the X11 values against the CSS named
// colours), colour names and value formats, custom colours at the top, the MRU rules, the texts of
// empty and unlisted values; the control taking typed colours with Enter, the custom dialog type and a
// cancelled standard dialog; and, under every look, the sheet of the default colour styles, the states and
// the open list with its MRU separator.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/forms/Dialogs.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "ui/controls/gxColorComboBox.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/foundation/kxCoreGraphics.h"

namespace {

// Tests the colour combo on two levels. The first tests use a properties object with no owner and
// no control, made here, and check lists, names, conversions and recent colours by direct calls.
// The later ones place real combos on a headless form, feed them keys and mouse moves, and pump
// messages before looking at the result. Dialogs are answered by a responder or an event handler
// that a test installs beforehand. The last test draws every look and compares the pictures with
// golden files.
TOwned<TgxColorComboBoxProperties> MakeProperties() {
  return MakeOwned<TgxColorComboBoxProperties>(static_cast<TPersistent*>(nullptr));
}

// Copies the colours with the most recent first, so a test can compare content and order in one
// go.
std::vector<TColor> MRU(TgxCustomColorComboBoxProperties* P) {
  std::vector<TColor> AColors;
  for (Integer I = 0; I < P->MRUColors()->Count(); ++I)
    AColors.push_back(P->MRUColors()->Items(I)->Color());
  return AColors;
}

TEST(TgxColorComboBoxPropertiesTest, PredefinedLists) {
  auto P = MakeProperties();
  EXPECT_EQ(P->ListCount(), 52) << "the platform's named colours by default";
  EXPECT_EQ(P->GetDescriptionByIndex(9), u"clRed");
  EXPECT_EQ(P->LookupItems()->Count(), 52) << "the lookup strings follow the list";
  struct Case {
    TgxColorPrepareList List;
    Integer Count;
    const char16_t* Kept;
    const char16_t* Dropped;
  };
  // The X11 tables hold 140 names, but Aqua and Cyan share a value, as do Fuchsia and Magenta, and
  // a colour is listed once: 140 - 2 = 138. The name that comes first in the table stays, which is
  // why the two orders keep different names of a pair.
  const Case kCases[] = {{gxplHTML4, 16, u"Fuchsia", nullptr},
                         {gxplX11, 138, u"Aqua", u"Cyan"},
                         {gxplX11Ordered, 138, u"Magenta", u"Fuchsia"},
                         {gxplNone, 0, nullptr, nullptr},
                         {gxplMorvane, 52, u"clNone", nullptr}};
  // Without a convention an item shows the text of its table row, so the lookups below can use the
  // table's names.
  P->SetNamingConvention(gxncNone);
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.List);
    // The same object goes through every list, so the counts also prove that a new list replaces
    // the old one.
    P->SetPrepareList(C.List);
    EXPECT_EQ(P->ColorItems()->Count(), C.Count);
    TColor AColor;
    if (C.Kept) {
      EXPECT_TRUE(P->GetColorByDescription(C.Kept, AColor));
    }
    if (C.Dropped) {
      EXPECT_FALSE(P->GetColorByDescription(C.Dropped, AColor));
    }
  }
  // The X11 tables carry the CSS named colours' values, alphabetical and by hue alike.
  for (TgxColorPrepareList AList : {gxplX11, gxplX11Ordered}) {
    Integer ACount = 0;
    const TgxColorTableEntry* ATable = gxColorComboBoxTable(AList, ACount);
    // This is the raw table, so the duplicate names still count here.
    ASSERT_EQ(ACount, 140);
    for (Integer I = 0; I < ACount; ++I) {
      TColor ACss = clNone;
      // The value compared next means something only if the name was found, hence the assertion
      // that stops the test.
      ASSERT_TRUE(gxColorByName(LowerCase(ATable[I].Name), ACss)) << StringToUTF8(ATable[I].Name);
      EXPECT_EQ(ATable[I].Color, ACss) << StringToUTF8(ATable[I].Name);
    }
  }
}

TEST(TgxColorComboBoxPropertiesTest, NamesAndValueFormats) {
  // Red is in the low byte: 12, 34 and 56 are 0C, 22 and 38 in hexadecimal, which gives $0038220C
  // or 56 * 65536 + 34 * 256 + 12 = 3678732.
  const TColor AOdd = RGB(12, 34, 56);
  struct Case {
    TgxColorNamingConvention Convention;
    TgxColorValueFormat Format;
    TColor Color;
    String Text;
  };
  // A name known to the convention wins over the value format, which is used only for colours
  // without one: clBtnFace keeps its name under the integer format but becomes a triple under
  // HTML4. With gxncNone the caller's own text comes back unchanged.
  const Case kCases[] = {
      {gxncMorvane, gxcvRGB, AOdd, u"12.34.56"},
      {gxncMorvane, gxcvHexadecimal, AOdd, u"$0038220C"},
      {gxncMorvane, gxcvInteger, AOdd, IntToStr(0x0038220C)},
      {gxncMorvane, gxcvInteger, clBtnFace, u"clBtnFace"},
      {gxncHTML4, gxcvRGB, clBtnFace, u"240.240.240"}, // no HTML name: the system colour's RGB
      {gxncHTML4, gxcvRGB, clFuchsia, u"Fuchsia"},
      {gxncX11, gxcvRGB, clFuchsia, u"Fuchsia"}, // the first of two names in the table
      {gxncX11, gxcvRGB, RGB(211, 211, 211), u"LightGrey"},
      {gxncNone, gxcvRGB, clRed, u"own text"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(StringToUTF8(C.Text));
    String AExpected = C.Text;
    // System colours can vary, so the expected triple is computed from the current one; the text
    // in the table then only labels the trace.
    if (C.Convention == gxncHTML4 && C.Color == clBtnFace) {
      const TColor ARGB = ColorToRGB(clBtnFace);
      AExpected =
          IntToStr(GetRValue(ARGB)) + u"." + IntToStr(GetGValue(ARGB)) + u"." + IntToStr(GetBValue(ARGB));
    }
    EXPECT_EQ(TgxColorComboBoxHelper::GetColorName(C.Color, u"own text", C.Convention, C.Format), AExpected);
  }
  // Texts read back as colours: a description, "$" codes, decimals and r.g.b triples.
  auto P = MakeProperties();
  struct Read {
    const char16_t* Text;
    bool Ok;
    TColor Color;
  };
  // Names match regardless of case. A part of a triple must fit a byte, so 256 fails, and so do a
  // triple with its last part missing and a blank text.
  const Read kReads[] = {{u"CLRED", true, clRed},   {u"$0038220C", true, AOdd},     {u"3678732", true, AOdd},
                         {u"12.34.56", true, AOdd}, {u"12.34.256", false, 0},       {u"12.34.", false, 0},
                         {u"  ", false, 0},         {u"clBtnFace", true, clBtnFace}};
  for (const Read& R : kReads) {
    SCOPED_TRACE(StringToUTF8(R.Text));
    TColor AColor = 0;
    EXPECT_EQ(P->StrToColor(R.Text, AColor), R.Ok);
    // On failure only the result is checked, not what is left in the colour.
    if (R.Ok) {
      EXPECT_EQ(AColor, R.Color);
    }
  }
}

TEST(TgxColorComboBoxPropertiesTest, ValuesAndTheirTexts) {
  auto P = MakeProperties();
  TColor AColor;
  String AText;
  // No value gives the default colour and its text.
  P->TranslateValues(Null(), AColor, AText, true);
  EXPECT_EQ(AText, u"Color not selected");
  EXPECT_EQ(AColor, clWindow);
  P->TranslateValues(Variant(Integer(clRed)), AColor, AText, true);
  EXPECT_EQ(AText, u"clRed");
  P->TranslateValues(Variant(Integer(RGB(12, 34, 56))), AColor, AText, true);
  EXPECT_EQ(AText, u"12.34.56") << "unlisted: its own name";
  // The same unlisted value is translated again after the switch, so only the style can explain
  // the different result.
  P->SetColorComboStyle(gxccsComboList);
  P->TranslateValues(Variant(Integer(RGB(12, 34, 56))), AColor, AText, true);
  EXPECT_EQ(AText, u"Color not selected") << "a list style shows unlisted values as the default";
  EXPECT_EQ(AColor, clWindow);
  // A string that cannot be read as a colour falls back to the default colour as well.
  EXPECT_EQ(P->EditValueToColorValue(Variant(u"nonsense")), clWindow);
}

TEST(TgxColorComboBoxPropertiesTest, CustomColoursStayOnTop) {
  auto P = MakeProperties();
  const TColor AOdd = RGB(12, 34, 56);
  // An unlisted custom colour goes in at the top and moves the rest down by one, so the predefined
  // red goes from index 9 to 10.
  P->CustomColors()->AddColor(AOdd, u"odd");
  P->CustomColors()->AddColor(clRed, u"my red");
  EXPECT_EQ(P->ColorItems()->Items(0)->Color(), AOdd);
  EXPECT_EQ(P->ColorItems()->Count(), 53) << "red was listed already: no second item";
  EXPECT_EQ(P->ColorItems()->GetIndexByColor(clRed), 10) << "the predefined red keeps its place";
  // The rebuild places the custom colours first and then skips predefined ones already present.
  // Sixteen HTML colours plus the odd one make 17, because red is counted once, now as a custom
  // item.
  P->SetPrepareList(gxplHTML4);
  ASSERT_EQ(P->ColorItems()->Count(), 17);
  EXPECT_EQ(P->ColorItems()->Items(0)->Color(), AOdd);
  EXPECT_EQ(P->ColorItems()->Items(1)->Color(), clRed);
  EXPECT_TRUE(P->ColorItems()->Items(1)->IsCustomColor()) << "a rebuild puts the custom red on top";
  // A null result means that nothing was added, so a caller has to check it before using the item.
  EXPECT_EQ(P->CustomColors()->AddColor(AOdd, u"again"), nullptr) << "never listed twice";
}

TEST(TgxColorComboBoxPropertiesTest, RecentlyUsedColours) {
  auto P = MakeProperties();
  Integer AAdded = 0, ADeleted = 0;
  P->OnAddedMRUColor = [&](TObject*) { ++AAdded; };
  P->OnDeletedMRUColor = [&](TObject*) { ++ADeleted; };
  struct Step {
    const char* What;
    TColor Color;
    bool Delete;
    TgxMRUColorAction Action;
    std::vector<TColor> After;
  };
  // Each step starts from the list that the previous one left, so the order of the rows matters. A
  // new colour goes to the top, a known one moves there, and the one already at the top causes no
  // action.
  const Step kSteps[] = {
      {"unlisted colours never enter", RGB(1, 2, 3), false, mcaNone, {}},
      {"red", clRed, false, mcaAdded, {clRed}},
      {"red again at the top", clRed, false, mcaNone, {clRed}},
      {"blue", clBlue, false, mcaAdded, {clBlue, clRed}},
      {"lime", clLime, false, mcaAdded, {clLime, clBlue, clRed}},
      {"red moves up", clRed, false, mcaMoved, {clRed, clLime, clBlue}},
      {"delete lime", clLime, true, mcaDeleted, {clRed, clBlue}},
      {"delete lime again", clLime, true, mcaNone, {clRed, clBlue}},
  };
  for (const Step& S : kSteps) {
    SCOPED_TRACE(S.What);
    EXPECT_EQ(S.Delete ? P->DelMRUColor(S.Color) : P->AddMRUColor(S.Color), S.Action);
    EXPECT_EQ(MRU(P.get()), S.After);
  }
  // Three colours were added and one was moved, so the added event is raised for a move too.
  EXPECT_EQ(AAdded, 4);
  EXPECT_EQ(ADeleted, 1);
  // Recent colours are extra rows above the predefined ones: 52 + 2 = 54. They repeat colours from
  // the list below and do not replace them.
  EXPECT_EQ(P->ListCount(), 54);
  EXPECT_EQ(P->GetIndexByColor(clBlue), 1) << "the MRU entry comes first";
  EXPECT_EQ(P->GetDescriptionByIndex(0), u"clRed");
  // Lowering the limit cuts the list from its old end, so red at the top survives.
  P->SetMaxMRUColors(1);
  EXPECT_EQ(MRU(P.get()), std::vector<TColor>{clRed});
  // A limit of zero empties the list and turns later additions into no action.
  P->SetMaxMRUColors(0);
  EXPECT_EQ(P->AddMRUColor(clBlue), mcaNone);
  EXPECT_TRUE(MRU(P.get()).empty());
}

// Gives each test a form of 420 by 320 and the helpers to place a combo and type into it.
class TgxColorComboBoxTest : public controlstest::ControlFormFixture {
 protected:
  TgxColorComboBoxTest() : ControlFormFixture(420, 320, clBtnFace) {}
  // The form comes from the base class, and the unit has to be initialised before a test creates
  // its first combo.
  void SetUp() override {
    ControlFormFixture::SetUp();
    gxColorComboBoxUnitInitialize();
  }
  // The responders capture locals of a test by reference, so they are removed here before anything
  // else and cannot be called once those locals are gone.
  void TearDown() override {
    SetDialogResponder(nullptr);
    ControlFormFixture::TearDown();
  }
  // The form is both owner and parent, so a test need not free the combo unless it wants it gone
  // earlier.
  TgxColorComboBox* MakeCombo(const TRect& R) {
    auto* ACombo = New<TgxColorComboBox>(Form);
    ACombo->SetBoundsRect(R);
    ACombo->SetParent(Form);
    return ACombo;
  }
  // Pumps after each step so that focus has arrived before the text, and the text before Enter. It
  // does not clear the editor: a caller that wants to replace existing text has to select it
  // first.
  void TypeAndEnter(TgxColorComboBox* ACombo, const String& AText) {
    ACombo->SetFocus();
    Pump();
    KxHeadlessText(AText);
    Pump();
    KxHeadlessKey(VK_RETURN);
    Pump();
  }
};

TEST_F(TgxColorComboBoxTest, TypedColoursWithEnter) {
  TgxColorComboBox* ACombo = MakeCombo(Bounds(10, 10, 200, 21));
  // The list style has to allow free text, or the typed codes could not be entered.
  ACombo->Properties()->SetDropDownListStyle(lsEditList);
  ShowForm();
  // The code has blue in the high byte and red in the low one, unlike HTML notation, so $0000FF is
  // red.
  TypeAndEnter(ACombo, u"$0000FF");
  EXPECT_EQ(ACombo->ColorValue(), clRed);
  EXPECT_EQ(ACombo->ItemIndex(), ACombo->Properties()->GetIndexByColor(clRed));
  EXPECT_EQ(ACombo->Properties()->CustomColors()->Count(), 0) << "red is listed";
  EXPECT_EQ(MRU(ACombo->Properties()), std::vector<TColor>{clRed});

  // Selects the first colour's text so that typing replaces it.
  ACombo->SelectAll();
  TypeAndEnter(ACombo, u"12.34.56");
  EXPECT_EQ(ACombo->ColorValue(), RGB(12, 34, 56));
  ASSERT_EQ(ACombo->Properties()->CustomColors()->Count(), 1) << "an unlisted colour is added";
  EXPECT_EQ(ACombo->Properties()->ColorItems()->Items(0)->Color(), RGB(12, 34, 56));
}

// F4 and Alt+Down open the list; a colour taken with the arrow keys and Enter becomes the value and the
// most recent colour; Escape closes the list and keeps the value.
TEST_F(TgxColorComboBoxTest, KeysOpenAndChooseFromTheList) {
  TgxColorComboBox* ACombo = MakeCombo(Bounds(10, 10, 200, 21));
  ACombo->Properties()->SetDropDownListStyle(lsFixedList);
  ACombo->SetColorValue(clRed);
  ShowForm();
  ACombo->SetFocus();
  Pump();
  // Read before the list is used, because taking a colour adds a recent entry on top and moves the
  // indexes of those below.
  const TColor ANext = ACombo->Properties()->GetColorByIndex(ACombo->ItemIndex() + 1);
  // Opens the list with a key, moves down one row and leaves it with another key.
  const auto AOpenMoveAndLeave = [&](int AKey, int AModifier, int ALeave) {
    KxHeadlessKey(AKey, AModifier);
    Pump();
    EXPECT_TRUE(ACombo->HasPopupWindow());
    KxHeadlessKey(VK_DOWN);
    KxHeadlessKey(ALeave);
    Pump();
    EXPECT_FALSE(ACombo->HasPopupWindow());
  };
  AOpenMoveAndLeave(VK_F4, 0, VK_RETURN);
  EXPECT_EQ(ACombo->ColorValue(), ANext);
  // Only the chosen colour is listed: red, set from code at the start, did not become a recent
  // colour.
  EXPECT_EQ(MRU(ACombo->Properties()), std::vector<TColor>{ANext});
  // The row below is highlighted before Escape, so a list that took the highlighted row on closing
  // would change the value here.
  AOpenMoveAndLeave(VK_DOWN, VK_MENU, VK_ESCAPE);
  EXPECT_EQ(ACombo->ColorValue(), ANext);
}

TEST_F(TgxColorComboBoxTest, CustomDialogTypeAsksTheApplication) {
  TgxColorComboBox* ACombo = MakeCombo(Bounds(10, 10, 200, 21));
  ACombo->Properties()->SetAllowSelectColor(true);
  ACombo->Properties()->SetColorDialogType(gxcdtCustom);
  std::vector<TColor> AAsked;
  // The handler gets the current colour and answers through its reference parameters: the colour,
  // a description and whether to add it to the list.
  ACombo->Properties()->OnSelectCustomColor = [&](TObject*, TColor& AColor, String& ADescription,
                                                  bool& AAdd) {
    AAsked.push_back(AColor);
    AColor = RGB(1, 2, 3);
    ADescription = u"picked";
    AAdd = true;
  };
  ShowForm();
  ACombo->SelectCustomColor();
  EXPECT_EQ(AAsked, std::vector<TColor>{clNone}) << "asked even though clNone is listed";
  EXPECT_EQ(ACombo->ColorValue(), RGB(1, 2, 3));
  // The item shows the name made from its value under the default convention, not the description
  // from the handler.
  EXPECT_EQ(ACombo->Properties()->GetDescriptionByIndex(ACombo->ItemIndex()), u"1.2.3");
}

TEST_F(TgxColorComboBoxTest, CancelledStandardDialogChangesNothing) {
  TgxColorComboBox* ACombo = MakeCombo(Bounds(10, 10, 200, 21));
  ACombo->Properties()->SetAllowSelectColor(true);
  ACombo->SetColorValue(clBlue);
  std::vector<TgxEditCloseUpReason> AReasons;
  ACombo->Properties()->OnClosePopup = [&](TObject*, TgxEditCloseUpReason AReason) {
    AReasons.push_back(AReason);
  };
  ShowForm();
  TColor AShown = clNone;
  // Stands in for the user: it notes the colour that the dialog opens with and then cancels. The
  // cast holds only while the colour dialog is the one form shown in this test.
  SetDialogResponder([&](TCustomForm* ADialog) {
    AShown = static_cast<TColorDialogForm*>(ADialog)->Color();
    return TModalResult(mrCancel);
  });
  // Taken before the dialog so that a colour added in spite of the cancel would show.
  const Integer ACount = ACombo->Properties()->ListCount();
  ACombo->SelectCustomColor();
  EXPECT_EQ(AShown, clBlue);
  EXPECT_EQ(ACombo->ColorValue(), clBlue);
  EXPECT_EQ(ACombo->Properties()->ListCount(), ACount);
  // The dialog reports its end through the popup's closing event, with a cancel reason here and
  // the Enter reason after OK.
  EXPECT_EQ(AReasons, std::vector<TgxEditCloseUpReason>{crCancel});

  SetDialogResponder([&](TCustomForm* ADialog) {
    static_cast<TColorDialogForm*>(ADialog)->SelectSwatch(9); // yellow
    return TModalResult(mrOk);
  });
  ACombo->SelectCustomColor();
  EXPECT_EQ(ACombo->ColorValue(), clYellow);
  EXPECT_EQ(AReasons.back(), crEnter);
}

// The sheet of each look: a column of the default colour styles without a value; beside it a value
// normal, hot, focused without descriptions (its focus rectangle), with the ellipsis and the box on the
// right, and disabled; below, the open list with two recent colours above their separator.
TEST_F(TgxColorComboBoxTest, LooksSheets) {
  // The order has to follow kLooksAndNative, since names and looks are paired by index; the
  // assertion below compares only the lengths.
  const char* const kNames[] = {"standard", "flat", "ultraflat", "office11", "foggy", "native"};
  static_assert(std::size(kNames) == std::size(controlstest::kLooksAndNative));
  const TgxDefaultColorStyle kStyles[] = {gxdcClear, gxdcColor, gxdcHatched, gxdcText, gxdcCustom};
  // Five rows of 28 pixels start at y = 8, so the list combo sits at 8 + 140 + 4 = 152 and the
  // form becomes 332 pixels high.
  constexpr Integer kListTop = 8 + 5 * 28 + 4;
  Form->SetClientHeight(kListTop + 180);
  ShowForm();
  for (Integer ALook = 0; ALook < static_cast<Integer>(std::size(kNames)); ++ALook) {
    const controlstest::TLook& L = controlstest::kLooksAndNative[ALook];
    SCOPED_TRACE(kNames[ALook]);
    std::vector<TgxColorComboBox*> ACombos;
    // Every combo of a look goes through here, so it gets the same style and is remembered for
    // freeing at the end of the round.
    const auto AMake = [&](const TRect& R) {
      TgxColorComboBox* ACombo = MakeCombo(R);
      controlstest::ApplyLook(ACombo->Style()->LookAndFeel(), L);
      ACombo->Style()->LookAndFeel()->SetNativeStyle(L.Native);
      ACombos.push_back(ACombo);
      return ACombo;
    };
    for (Integer I = 0; I < 5; ++I) {
      TgxColorComboBox* ACombo = AMake(Bounds(8, 8 + I * 28, 190, 21));
      // The handler and the property give different colours, so the sheet shows which of them each
      // style uses.
      ACombo->Properties()->OnGetDefaultColor = [](TObject*, TColor& AColor) { AColor = clFuchsia; };
      ACombo->Properties()->SetDefaultColor(clTeal);
      ACombo->Properties()->SetDefaultColorStyle(kStyles[I]);
    }
    AMake(Bounds(210, 8, 190, 21))->SetColorValue(clNavy);
    TgxColorComboBox* AHot = AMake(Bounds(210, 36, 190, 21));
    AHot->SetColorValue(clGreen);
    TgxColorComboBox* ABoxOnly = AMake(Bounds(210, 64, 60, 21));
    ABoxOnly->Properties()->SetShowDescriptions(false);
    ABoxOnly->SetColorValue(clOlive);
    TgxColorComboBox* ARight = AMake(Bounds(210, 92, 190, 21));
    ARight->Properties()->SetColorBoxAlign(cbaRight);
    ARight->Properties()->SetAllowSelectColor(true);
    ARight->SetColorValue(RGB(12, 34, 56));
    TgxColorComboBox* ADisabled = AMake(Bounds(210, 120, 190, 21));
    ADisabled->SetColorValue(clMaroon);
    ADisabled->SetEnabled(false);
    TgxColorComboBox* AList = AMake(Bounds(8, kListTop, 200, 21));
    AList->Properties()->SetPrepareList(gxplHTML4);
    AList->Properties()->SetNamingConvention(gxncHTML4);
    // The later colour goes on top, so the open list shows red above blue.
    AList->Properties()->AddMRUColor(clBlue);
    AList->Properties()->AddMRUColor(clRed);
    AList->SetColorValue(clRed);
    Pump();
    // Focus and mouse are put on two different combos, so one picture holds both states.
    ABoxOnly->SetFocus();
    const TPoint AOnHot = AHot->ClientToScreen(TPoint(60, 10));
    KxHeadlessMouseMove(AOnHot.X, AOnHot.Y);
    Clock.Advance(50);
    Pump();
    // A missing hot state fails here by name and not only as a difference in the picture.
    EXPECT_TRUE(AHot->ViewInfo()->ContainerState.Contains(csHotTrack));
    // Taken before the focus and the mouse move on, as opening the list below ends both states.
    kxtest::RgbaImage ASheet = Picture();

    // The open list drawn over the lower part of the form.
    KxHeadlessMouseMove(0, 0);
    AList->SetFocus();
    Pump();
    AList->DropDown();
    Pump();
    EXPECT_TRUE(AList->HasPopupWindow());
    const TPoint AOrigin = Form->ClientToScreen(TPoint(0, 0));
    // The popup is a window of its own, so the screen is captured and not the form. The area has
    // the form picture's origin and size, which makes the rows of both images match.
    const kxtest::RgbaImage AOpen =
        kxtest::ScreenImage(AOrigin.X, AOrigin.Y, AOrigin.X + ASheet.Width, AOrigin.Y + ASheet.Height);
    // Replaces the rows from two pixels above the list combo down to the bottom, at four bytes per
    // pixel; the rows above keep the focused and hot combos of the first picture.
    for (int Y = kListTop - 2; Y < ASheet.Height; ++Y)
      std::copy_n(AOpen.At(0, Y), 4 * ASheet.Width, ASheet.At(0, Y));
    EXPECT_TRUE(kxtest::MatchesGolden(ASheet, std::string("colorcombo_") + kNames[ALook] + ".png"));
    // The popup is closed before its combo is freed below.
    AList->CloseUp(crCancel);
    Pump();
    // The next look places its combos at the same positions, so these must be gone by then and not
    // wait for the form to free them.
    for (TgxColorComboBox* ACombo : ACombos)
      ACombo->Free();
    Pump();
  }
}

} // namespace
