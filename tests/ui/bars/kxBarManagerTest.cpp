// The manager: its owner, options, paint style, update lock, empty bars and shortcuts; bars: captions,
// main menu, rows and merging.
#include "BarsTestSupport.h"
#include "platform/runtime/Collections.h"
#include "ui/foundation/kxThemeManager.h"

using namespace barstest;

namespace {

// Adds nothing to BarsFixture and only names this group of tests. Each test starts from the
// fixture's own Form and Manager, so expected counts and lists already include that one manager.
class ManagerFixture : public BarsFixture {};

TEST_F(ManagerFixture, OwnerChecks) {
  try {
    New<TkxBarManager>(Form);
    FAIL() << "a second manager on one form";
  } catch (EkxException& E) {
    EXPECT_EQ(E.Message(), u"A control should contain only a single TkxBarManager");
  }
  TComponent* NotAControl = New<TComponent>(Form);
  try {
    New<TkxBarManager>(NotAControl);
    FAIL() << "a manager owned by no windowed control";
  } catch (EkxException& E) {
    EXPECT_EQ(E.Message(), u"TkxBarManager should have TWinControl as its Owner");
  }
  // Both constructors threw, so only the fixture's manager may be listed. A constructor that
  // entered itself in the list before its owner check would leave a second entry here.
  EXPECT_EQ(kxBarManagerList().size(), 1u);
}

// Out-of-range values are not refused with an error: the setter stores a corrected value, so each
// check reads the option back.
TEST_F(ManagerFixture, OptionLimits) {
  Manager->SetButtonArrowWidth(1);
  Manager->SetLargeButtonArrowWidth(1);
  EXPECT_EQ(Manager->ButtonArrowWidth(), 11);
  EXPECT_EQ(Manager->LargeButtonArrowWidth(), 13);
  // The use counts fit 20 div (20 x (100 - percent) div 100): 95 percent gives 20 div 1 = 20, and
  // 50 percent gives 20 div 10 = 2. At 100 percent the divisor would be 0, and the count is 0
  // instead.
  EXPECT_EQ(Manager->MostRecentlyUsedUseCount(), 20); // 95 percent: 20 x 5 div 100 = 1
  Manager->SetMostRecentItemsPercents(150);
  EXPECT_EQ(Manager->MostRecentItemsPercents(), 100);
  EXPECT_EQ(Manager->MostRecentlyUsedUseCount(), 0);
  Manager->SetMostRecentItemsPercents(50);
  EXPECT_EQ(Manager->MostRecentlyUsedUseCount(), 2);
  Manager->SetWaitForDockingTime(-5);
  EXPECT_EQ(Manager->WaitForDockingTime(), 21);
  Manager->SetRegistryPath(u"Software\\Kavrin\\Bars");
  // The path comes back with a backslash added at both ends.
  EXPECT_EQ(Manager->RegistryPath(), u"\\Software\\Kavrin\\Bars\\");
}

TEST_F(ManagerFixture, PaintStyleOfStyleAndLookAndFeel) {
  // The headless display has visual styles: the XP style and a native look-and-feel paint as XP.
  ASSERT_TRUE(AreVisualStylesAvailable());
  struct Case {
    TkxBarManagerStyle Style;
    TgxLookAndFeelKind Kind;
    TkxBarRealPaintStyle Real;
  } const kCases[] = {
      {bmsStandard, lfFlat, rpsStandard},
      {bmsEnhanced, lfFlat, rpsEnhanced},
      {bmsFlat, lfFlat, rpsFlat},
      {bmsXP, lfFlat, rpsXP},
      {bmsOffice11, lfFlat, rpsOffice11},
      {bmsUseLookAndFeel, lfFlat, rpsEnhanced},
      {bmsUseLookAndFeel, lfStandard, rpsStandard},
      {bmsUseLookAndFeel, lfUltraFlat, rpsFlat},
      {bmsUseLookAndFeel, lfOffice11, rpsOffice11},
  };
  // A native look-and-feel would paint as XP whatever its kind, so it is off while the table is
  // checked. The kind counts only in the bmsUseLookAndFeel rows; the others keep lfFlat, which by
  // itself would give rpsEnhanced.
  Manager->LookAndFeel()->SetNativeStyle(false);
  for (const Case& C : kCases) {
    Manager->SetStyle(C.Style);
    Manager->LookAndFeel()->SetKind(C.Kind);
    EXPECT_EQ(Manager->GetRealPaintStyle(), C.Real) << C.Style << " " << C.Kind;
  }
  Manager->SetStyle(bmsUseLookAndFeel);
  Manager->LookAndFeel()->SetNativeStyle(true);
  // The loop left the kind at lfOffice11, so this also shows that the native style wins over the
  // kind.
  EXPECT_EQ(Manager->GetRealPaintStyle(), rpsXP);
  EXPECT_EQ(Manager->GetPaintStyle(), bmsXP);
  Manager->LookAndFeel()->SetNativeStyle(false);
  // The painter comes from the class table the painter units fill.
  static const TMetaClass Flat{"TFlatStandIn", TObject::StaticClass(), nullptr};
  const TClass Registered = kxBarPainterClasses[rpsFlat];
  kxBarPainterClasses[rpsFlat] = &Flat;
  Manager->SetStyle(bmsFlat);
  EXPECT_EQ(Manager->GetPainterClass(), &Flat);
  kxBarPainterClasses[rpsFlat] = Registered;
  // Recent items show in every style but the standard one.
  Manager->SetStyle(bmsStandard);
  EXPECT_FALSE(Manager->CanShowRecentItems());
}

// Locks nest: the inner EndUpdate only lowers the lock, and the outermost one rebuilds once.
// CancelUpdate releases its lock without a rebuild.
TEST_F(ManagerFixture, OneRebuildPerOutermostUnlock) {
  const Integer Before = Manager->RebuildCount();
  Manager->BeginUpdate();
  Manager->BeginUpdate();
  Manager->EndUpdate();
  EXPECT_EQ(Manager->RebuildCount(), Before);
  Manager->EndUpdate();
  EXPECT_EQ(Manager->RebuildCount(), Before + 1);
  Manager->BeginUpdate();
  Manager->CancelUpdate();
  EXPECT_EQ(Manager->RebuildCount(), Before + 1);
  EXPECT_FALSE(Manager->IsUpdateLocked());
}

TEST_F(ManagerFixture, AutoHideEmptyBarsFollowsCategoryVisibility) {
  Manager->Categories()->Add(u"Tools");
  TkxBarButton* A = Item(u"A");
  TkxBarButton* T = Item(u"T");
  T->SetCategory(1);
  TkxBar* Mixed = Bar(u"Mixed");
  TkxBar* Tools = Bar(u"Tools");
  Mixed->ItemLinks()->Add(A);
  // T is linked on both bars, while A, which is not in category 1, is on Mixed alone. Hiding
  // category 1 therefore empties Tools but leaves Mixed one visible item.
  Mixed->ItemLinks()->Add(T);
  Tools->ItemLinks()->Add(T);
  Mixed->SetVisible(true);
  Tools->SetVisible(true);
  Manager->SetAutoHideEmptyBars(true);
  Manager->SetCategoryItemsVisible(1, ivNever);
  // A category's visibility is written through to its items, so T itself reads ivNever.
  EXPECT_EQ(T->Visible(), ivNever);
  EXPECT_TRUE(Mixed->Visible());
  EXPECT_FALSE(Tools->Visible());
  Manager->SetCategoryItemsVisible(1, ivAlways);
  EXPECT_TRUE(Tools->Visible());
  // Without the option the bar stays as the user left it.
  Manager->SetAutoHideEmptyBars(false);
  Manager->SetCategoryItemsVisible(1, ivNever);
  EXPECT_TRUE(Tools->Visible());
  // No category has index 5. Reading it gives the hidden values instead of an error.
  EXPECT_EQ(Manager->GetCategoryItemsVisible(5), ivNever);
  EXPECT_FALSE(Manager->GetCategoryVisible(5));
}

TEST_F(ManagerFixture, ShortCutsReachVisibleBarsOnly) {
  Integer Clicks = 0;
  TkxBarButton* Save = Item(u"Save");
  Save->SetShortCut(u'S' + 16384);
  Save->OnClick = [&](TObject*) { ++Clicks; };
  TkxBar* B = Bar(u"File");
  B->ItemLinks()->Add(Save);
  // The bar has not been shown yet, so the shortcut is reported as not handled although the item
  // is enabled.
  EXPECT_FALSE(Manager->HandleShortCut(u'S' + 16384));
  B->SetVisible(true);
  EXPECT_TRUE(Manager->HandleShortCut(u'S' + 16384));
  EXPECT_EQ(Clicks, 1);
  Save->SetEnabled(false);
  // The bar is still visible here, so the disabled item alone is what makes the manager decline.
  EXPECT_FALSE(Manager->HandleShortCut(u'S' + 16384));
  EXPECT_FALSE(Manager->HandleShortCut(0));
}

TEST_F(ManagerFixture, BarCaptionsMainMenuRowsAndOrder) {
  TkxBar* A = Bar(u"Standard");
  TkxBar* B = Bar(u"Formatting");
  // A caption that another bar already has is ignored without an error, and B keeps its old one.
  B->SetCaption(u"Standard");
  EXPECT_EQ(B->Caption(), u"Formatting");
  EXPECT_EQ(A->GetNext(), B);
  // GetNext wraps from the last bar to the first. With a single bar left it gives null, not the
  // bar itself, as checked after B is freed.
  EXPECT_EQ(B->GetNext(), A);
  A->SetIsMainMenu(true);
  EXPECT_TRUE(A->WholeRow());
  EXPECT_TRUE(A->MultiLine());
  // A main menu stays multi-line, so switching it off has no effect while A holds that role.
  A->SetMultiLine(false);
  EXPECT_TRUE(A->MultiLine());
  // There is one main menu at a time: giving B the role takes it from A, together with the whole
  // row that came with it.
  B->SetIsMainMenu(true);
  EXPECT_FALSE(A->IsMainMenu());
  EXPECT_FALSE(A->WholeRow());
  EXPECT_EQ(Manager->MainMenuBar(), B);
  A->SetRow(-3);
  EXPECT_EQ(A->Row(), 0);
  // Freeing the main menu bar must also clear the manager's pointer to it, or MainMenuBar would
  // return a freed bar.
  B->Free();
  EXPECT_EQ(Manager->MainMenuBar(), nullptr);
  EXPECT_EQ(A->GetNext(), nullptr);
  TkxBar* Added = Manager->AddToolBar(false);
  EXPECT_EQ(Added->Caption(), u"Custom 1");
  EXPECT_TRUE(Added->Visible());
  EXPECT_EQ(Added->DockingStyle(), dsTop);
}

TEST_F(ManagerFixture, MergeErrorsAndExactUnmerge) {
  TkxBar* Main = Bar(u"Main");
  TkxBar* Child = Bar(u"Child");
  TkxBar* Third = Bar(u"Third");
  struct Case {
    TkxBar* Host;
    TkxBar* Other;
    const char16_t* Text;
  };
  // Child is shown first so that the test can see merging hide it and the later unmerge show it
  // again.
  Child->SetVisible(true);
  Main->Merge(Child);
  EXPECT_FALSE(Child->Visible());
  EXPECT_EQ(Child->MergedWith(), Main);
  // The rows rely on Child being merged into Main, and each refused merge must leave that
  // unchanged for the next. In turn: no bar, the host itself, a host that is itself merged, a bar
  // already on this host, and a bar with merged bars of its own.
  const Case kCases[] = {
      {Main, nullptr, u"You cannot merge with the specified toolbar"},
      {Main, Main, u"You cannot merge with the specified toolbar"},
      {Child, Third, u"You cannot merge a toolbar with a toolbar that is already merged"},
      {Main, Child, u"The 'Child' toolbar is already merged with the 'Main' toolbar"},
      {Third, Main, u"The 'Main' toolbar has merged toolbars"},
  };
  for (const Case& C : kCases) {
    try {
      C.Host->Merge(C.Other);
      // Narrows the first 20 characters to label the failure, so each text in the table must be at
      // least that long.
      ADD_FAILURE() << std::string(C.Text, C.Text + 20);
    } catch (EkxException& E) {
      EXPECT_EQ(E.Message(), String(C.Text));
    }
  }
  // Only a bar merged into this very host can be unmerged: Main is not merged into itself, and
  // Child belongs to Main, not to Third.
  EXPECT_THROW(Main->Unmerge(Main), EkxException);
  EXPECT_THROW(Third->Unmerge(Child), EkxException);
  // A bar merged elsewhere moves: it leaves its first host.
  Third->Merge(Child);
  EXPECT_EQ(Child->MergedWith(), Third);
  EXPECT_TRUE(Main->MergedBars().empty());
  Third->Unmerge(Child);
  EXPECT_TRUE(Child->Visible());
  // A bar made by merging goes with its last merged bar.
  TkxBar* Made = Bar(u"Made");
  Made->SetCreatedByMerging(true);
  Made->Merge(Child);
  // Counted while Made still exists. Unmerge(nullptr) releases its merged bars and Made goes with
  // them, hence one bar fewer; Made must not be used afterwards.
  const Integer Count = Manager->Bars()->Count();
  Made->Unmerge(nullptr);
  EXPECT_EQ(Manager->Bars()->Count(), Count - 1);
}

} // namespace

namespace {

// ColorToRGB resolves system colour constants first, so the text always holds real channel values.
std::string Rgb(TColor C) {
  const auto V = static_cast<COLORREF>(ColorToRGB(C));
  return std::to_string(GetRValue(V)) + "," + std::to_string(GetGValue(V)) + "," +
         std::to_string(GetBValue(V));
}

TEST_F(ManagerFixture, FlatColoursFollowTheSystemColours) {
  // Worked by hand from the system colours: button face 212,208,200, shadow 128,128,128, highlight
  // 10,36,106, window white (percent parts rounded half away from zero); then from a face of 100,150,200.
  EXPECT_EQ(Rgb(Manager->FlatToolbarsBorderColor()), "102,102,102");
  EXPECT_EQ(Rgb(Manager->FlatToolbarsColor()), "219,216,209");
  EXPECT_EQ(Rgb(Manager->FlatToolbarsDownedColor()), "210,212,218");
  EXPECT_EQ(Rgb(Manager->FlatToolbarsDownedSelColor()), "136,147,177");
  EXPECT_EQ(Rgb(Manager->FlatToolbarsSelColor()), "183,191,212");
  for (Integer I = 0; I < 5; ++I)
    EXPECT_NE(Manager->FlatToolbarsBrush(I), nullptr);

  const INT Index[] = {COLOR_BTNFACE};
  const COLORREF Old[] = {GetSysColor(COLOR_BTNFACE)};
  // This array hides the New<T>() helper for the rest of the test.
  const COLORREF New[] = {RGB(100, 150, 200)};
  SetSysColors(1, Index, New);
  // The message needs a window to go to, so the handle is created first. The manager works out its
  // flat colours again when the form receives the colour change.
  Form->HandleNeeded();
  SendMessageW(Form->Handle(), WM_SYSCOLORCHANGE, 0, 0);
  // The results are kept as text so that the system colours, which other tests share, are restored
  // before anything is checked.
  const std::string Toolbar = Rgb(Manager->FlatToolbarsColor()),
                    Downed = Rgb(Manager->FlatToolbarsDownedColor());
  SetSysColors(1, Index, Old);
  // The new face has the same blue, 200, as the old one, so the blue results stay at 209 and 218
  // while red and green move.
  EXPECT_EQ(Toolbar, "125,167,209");
  EXPECT_EQ(Downed, "198,206,218");
}

TEST_F(ManagerFixture, FontFollowsTheMenuFontUntilSetOtherwise) {
  NONCLIENTMETRICSW NCM{};
  NCM.cbSize = sizeof(NCM);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(NCM), &NCM, 0));
  // The expected face and height are read from the system, so the test does not depend on a
  // particular menu font.
  const String MenuFace(NCM.lfMenuFont.lfFaceName);
  const Integer MenuHeight = NCM.lfMenuFont.lfHeight;
  EXPECT_TRUE(Manager->UseSystemFont());
  EXPECT_EQ(Manager->Font()->Name(), MenuFace);
  EXPECT_EQ(Manager->Font()->Height(), MenuHeight);

  // A font of its own: the system font is off, the height stays the menu font's while scaled.
  auto* F = New<TFont>();
  F->SetName(u"Serif Test");
  F->SetHeight(-30);
  Manager->SetFont(F);
  EXPECT_FALSE(Manager->UseSystemFont());
  EXPECT_EQ(Manager->Font()->Name(), u"Serif Test");
  EXPECT_EQ(Manager->Font()->Height(), MenuHeight);
  EXPECT_EQ(Manager->EditFont()->Name(), u"Serif Test");
  Manager->SetScaled(false);
  // The manager keeps a copy: its font took the menu's height, but F still holds -30. Setting F
  // again with scaling off lets that height through, and F can then be freed.
  Manager->SetFont(F);
  EXPECT_EQ(Manager->Font()->Height(), -30);
  F->Free();

  // The caption font of floating bars carries the face name of a font of its own.
  LOGFONTW LF{};
  ASSERT_NE(GetObjectW(Manager->BarCaptionFont(), sizeof(LF), &LF), 0);
  EXPECT_EQ(String(LF.lfFaceName), u"Serif Test");

  // Going back to the system font restores both face and height, even though scaling is still off.
  Manager->SetUseSystemFont(true);
  EXPECT_EQ(Manager->Font()->Name(), MenuFace);
  EXPECT_EQ(Manager->Font()->Height(), MenuHeight);
}

} // namespace
