// The docking manager: its settings equal the defaults of a form without one, a colour set while loading
// reaches the form's controls when loading ends, the old view-style names, one manager a form, the default
// properties of created tab containers (their caption buttons and tab buttons too), and the new-tab zone of
// the VS2005 docking style.
#include <gtest/gtest.h>

#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "tests/ui/docking/DockTestSupport.h"
#include "ui/docking/kxDockControlButtons.h"
#include "ui/docking/kxDockingManager.h"
#include "ui/docking/kxTabContainerZones.h"
#include "ui/pagecontrol/gxPCViewInfos.h"

namespace {

using namespace docktest;

// A manager whose loading the test starts and ends.
class TTestManager : public TkxDockingManager {
  KX_CLASS(TTestManager, TkxDockingManager)
 public:
  // The loading flag is switched by hand, so the test can look at the state between the start and
  // the end of loading without reading a stream.
  void BeginLoading() { SetComponentState(csLoading, true); }
  void EndLoading() {
    // The flag goes down before Loaded runs, so that Loaded and whatever it calls no longer see a
    // component that is loading.
    SetComponentState(csLoading, false);
    Loaded();
  }
};

class DockingManager : public DockFixture {};

// Takes the same snapshot three times, before the manager exists, while it exists and after it is
// freed, and expects all three to be equal.
TEST_F(DockingManager, ItsSettingsAreTheDefaultsOfAFormWithoutOne) {
  TkxDockingController* C = kxDockingController();
  // Reads the controller anew on each call. The colour and the style are cast to Integer so that
  // one vector comparison covers every setting.
  auto Settings = [&] {
    return std::vector<Integer>{C->AutoHideInterval(Form),
                                C->AutoHideMovingInterval(Form),
                                C->AutoHideMovingSize(Form),
                                C->AutoShowInterval(Form),
                                C->DockZonesWidth(Form),
                                C->ResizeZonesWidth(Form),
                                C->SelectionFrameWidth(Form),
                                C->TabsScrollInterval(Form),
                                static_cast<Integer>(C->Color(Form)),
                                static_cast<Integer>(C->DockStyle(Form))};
  };
  const std::vector<Integer> AWithout = Settings();
  const TkxDockingOptions AOptions = C->Options(Form);
  auto* M = New<TkxDockingManager>(Form);
  EXPECT_EQ(C->FindManager(Form), M);
  EXPECT_EQ(Settings(), AWithout);
  EXPECT_EQ(C->Options(Form), AOptions);
  // Compares pointers: the controller hands out the manager's own look-and-feel object, not an
  // equal one.
  EXPECT_EQ(C->LookAndFeel(Form), M->LookAndFeel());
  EXPECT_EQ(M->DefaultSitesPropertiesCount(), 5);
  // Valid indices run from 0 to 4. One past the end gives null instead of an exception.
  EXPECT_EQ(M->DefaultSitesProperties(5), nullptr);
  EXPECT_TRUE(M->UseDefaultSitesProperties());
  // A changed setting is the form's.
  M->SetAutoShowInterval(450);
  // 450 differs from the 300 that a form without a manager reports, so the value can only come
  // from the manager. The last check shows that it goes away with the manager.
  EXPECT_EQ(C->AutoShowInterval(Form), 450);
  M->Free();
  EXPECT_EQ(Settings(), AWithout);
}

TEST_F(DockingManager, AColourSetWhileLoadingArrivesWhenLoadingEnds) {
  ShowForm();
  TTestPanel* P = MakePanel(u"P");
  P->DockTo(Root, dtLeft, -1);
  TTestPanel* Q = MakePanel(u"Q");
  Q->DockTo(Root, dtTop, -1);
  Q->SetColor(clYellow); // no longer follows the manager
  auto* M = New<TTestManager>(Form);
  M->BeginLoading();
  M->SetColor(clRed);
  // While the flag is up, neither the docked panel nor the default site properties may see the
  // red.
  EXPECT_EQ(P->Color(), clBtnFace);
  EXPECT_EQ(M->DefaultTabContainerSiteProperties()->Color(), clBtnFace);
  M->EndLoading();
  EXPECT_EQ(P->Color(), clRed);
  // A colour handed down by the manager does not count as the panel's own. P therefore keeps
  // following, which is why the later blue reaches it too.
  EXPECT_TRUE(P->ManagerColor());
  EXPECT_EQ(Q->Color(), clYellow);
  EXPECT_EQ(M->DefaultTabContainerSiteProperties()->Color(), clRed);
  // Outside loading a change arrives at once.
  M->SetColor(clBlue);
  EXPECT_EQ(P->Color(), clBlue);
}

// Each row writes a small object text, turns it into the binary form and reads it into an existing
// manager, the way a stored form would set the property.
TEST_F(DockingManager, OldViewStyleNamesSetTheLookAndFeel) {
  struct Case {
    const char16_t* Value;
    bool Native;
    TgxLookAndFeelKind Kind;
  };
  // Each starts from native style off and the flat kind.
  const Case kCases[] = {{u"vsXP", true, lfFlat},
                         {u"VSXP", true, lfFlat},
                         {u"vsStandard", false, lfStandard},
                         {u"vsNET", false, lfUltraFlat},
                         {u"vsOffice11", false, lfOffice11},
                         {u"vsOther", false, lfFlat}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(StringToUTF8(C.Value));
    // A new manager for each row, freed at the end of the pass, because a form takes only one.
    auto* M = New<TkxDockingManager>(Form);
    // Both halves start from known values, so a row also shows what a name leaves alone: vsXP
    // turns native style on and keeps the flat kind, and vsOther changes neither.
    M->LookAndFeel()->SetNativeStyle(false);
    M->LookAndFeel()->SetKind(lfFlat);
    auto AText = MakeOwned<TStringStream>(String(u"object M: TkxDockingManager\n  ViewStyle = ") + C.Value +
                                          u"\nend\n");
    auto ABinary = MakeOwned<TBytesStream>();
    ObjectTextToBinary(AText.get(), ABinary.get());
    // Writing left the position at the end of the data; without going back to 0 the reader would
    // find nothing to read.
    ABinary->SetPosition(0);
    ABinary->ReadComponent(M);
    EXPECT_EQ(M->LookAndFeel()->NativeStyle(), C.Native);
    EXPECT_EQ(M->LookAndFeel()->Kind(), C.Kind);
    M->Free();
  }
}

TEST_F(DockingManager, ASecondManagerOnAFormIsRefused) {
  auto* M = New<TkxDockingManager>(Form);
  // Counted with the first manager already in place. The same count after the exception shows that
  // the refused one did not stay behind among the form's components.
  const Integer ACount = Form->ComponentCount();
  try {
    New<TkxDockingManager>(Form);
    FAIL() << "a second manager was made";
  } catch (const EkxException& E) {
    EXPECT_EQ(E.Message(), String(u"You cannot have more than one TkxDockingManager instance on a Form."));
  }
  EXPECT_EQ(Form->ComponentCount(), ACount);
  EXPECT_EQ(kxDockingController()->ManagerCount(), 1);
  EXPECT_EQ(kxDockingController()->FindManager(Form), M);
  // Another form may have its own.
  TForm* G = New<TForm>(Application);
  auto* N = New<TkxDockingManager>(G);
  EXPECT_EQ(kxDockingController()->FindManager(G), N);
  // The form owns N and frees it, so N is not freed here. The manager count falls back from 2 to
  // 1.
  G->Free();
  EXPECT_EQ(kxDockingController()->ManagerCount(), 1);
}

TEST_F(DockingManager, CreatedTabContainersTakeTheDefaults) {
  ShowForm();
  auto* M = New<TkxDockingManager>(Form);
  auto* ADefaults = New<TkxTabContainerDockSiteProperties>(M);
  ADefaults->TabsProperties()->SetTabPosition(tpTop);
  ADefaults->SetShowCaption(false);
  // Read before the tab defaults are replaced, to show that setting one kind of site leaves
  // another kind's defaults as they were.
  const bool AVertShowCaption = M->DefaultVertContainerSiteProperties()->ShowCaption();
  M->SetDefaultTabContainerSiteProperties(ADefaults);
  // The manager must hold its own copy by now: the checks below read the values through it after
  // the source is gone.
  ADefaults->Free();
  EXPECT_EQ(M->DefaultTabContainerSiteProperties()->TabsProperties()->TabPosition(), tpTop);
  EXPECT_EQ(M->DefaultVertContainerSiteProperties()->ShowCaption(), AVertShowCaption);

  TTestPanel *A = MakePanel(u"A"), *B = MakePanel(u"B"), *C = MakePanel(u"C"), *D = MakePanel(u"D");
  A->DockTo(Root, dtLeft, -1);
  // Docking onto the client area of a docked panel puts both into a new tab container, which
  // becomes A's parent.
  B->DockTo(A, dtClient, -1);
  auto* T = dynamic_cast<TkxTabContainerDockSite*>(A->ParentDockControl());
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->TabsProperties()->TabPosition(), tpTop);
  EXPECT_FALSE(T->ShowCaption());

  // Without the defaults handed out, a new container keeps its own settings.
  M->SetUseDefaultSitesProperties(false);
  EXPECT_FALSE(M->IsDefaultSitePropertiesStored());
  // Index 4 is the last valid one, so the null comes from the switched-off defaults and not from
  // the range.
  EXPECT_EQ(kxDockingController()->DefaultSiteProperties(Form, 4), nullptr);
  C->DockTo(Root, dtRight, -1);
  D->DockTo(C, dtClient, -1);
  auto* U = dynamic_cast<TkxTabContainerDockSite*>(C->ParentDockControl());
  ASSERT_NE(U, nullptr);
  // The manager still holds tpTop and a hidden caption. The opposite values here show that nothing
  // was taken from it.
  EXPECT_EQ(U->TabsProperties()->TabPosition(), tpBottom);
  EXPECT_TRUE(U->ShowCaption());
}

// The default caption buttons and tab buttons reach the containers docking makes, with their handlers: a
// click on a new tab container's own caption button or on its tab strip's button is heard where the
// defaults were set up.
TEST_F(DockingManager, CreatedContainersTakeTheDefaultCaptionAndTabButtons) {
  ShowForm();
  auto* M = New<TkxDockingManager>(Form);
  std::vector<std::string> AHeard;
  // Set up apart and handed to the manager, as a copy made in a designer is.
  auto* ADefaults = New<TkxTabContainerDockSiteProperties>(M);
  TkxDockControlCaptionButton* ACaptionButton = ADefaults->CustomCaptionButtons()->Buttons()->Add();
  ACaptionButton->SetImageIndex(2);
  ACaptionButton->OnClick = [&](TObject*) { AHeard.push_back("caption"); };
  TgxPCButton* ATabButton = ADefaults->TabsProperties()->CustomButtons()->Buttons()->Add();
  ATabButton->SetPosition(pcbpHeader);
  ATabButton->SetHint(u"Pin");
  ATabButton->OnClick = [&](TObject*) { AHeard.push_back("tab strip"); };
  // Only records the question and leaves the bool as it came, so the handler has no say in whether
  // the button shows.
  ATabButton->OnCanShow = [&](TgxPCButton*, Integer, bool&) { AHeard.push_back("can show"); };
  M->SetDefaultTabContainerSiteProperties(ADefaults);
  ADefaults->Free();
  // Added straight to the manager's own object this time, with no separate copy to hand over.
  TkxDockControlCaptionButton* AVertButton =
      M->DefaultVertContainerSiteProperties()->CustomCaptionButtons()->Buttons()->Add();
  AVertButton->SetEnabled(false);
  AVertButton->OnClick = [&](TObject*) { AHeard.push_back("column"); };

  TTestPanel *A = MakePanel(u"A", 200, 200), *B = MakePanel(u"B"), *C = MakePanel(u"C"), *D = MakePanel(u"D");
  A->DockTo(Root, dtLeft, -1);
  B->DockTo(A, dtClient, -1);
  auto* T = dynamic_cast<TkxTabContainerDockSite*>(A->ParentDockControl());
  ASSERT_NE(T, nullptr);
  ASSERT_EQ(T->CustomCaptionButtons()->Buttons()->Count(), 1);
  EXPECT_EQ(T->CustomCaptionButtons()->Buttons()->Items(0)->ImageIndex(), 2);
  TgxPCButtons* ATabButtons = T->TabsProperties()->CustomButtons()->Buttons();
  ASSERT_EQ(ATabButtons->Count(), 1);
  EXPECT_EQ(ATabButtons->Items(0)->Hint(), String(u"Pin"));
  Pump();

  // The caption button, clicked.
  TkxDockControlCustomButton* ACaption = nullptr;
  // The cast skips the standard close, hide and maximize buttons. With a single user button there
  // is one match to keep.
  for (Integer I = 0; I < T->ButtonsController()->ButtonsCount(); ++I)
    if (auto* X = dynamic_cast<TkxDockControlCustomButton*>(T->ButtonsController()->Buttons(I))) ACaption = X;
  ASSERT_NE(ACaption, nullptr);
  ASSERT_TRUE(ACaption->Visible());
  const TRect R = ACaption->Bounds();
  // The bounds are in window coordinates and the click needs screen ones. Bounds of (132, 4, 144,
  // 16), for example, give the middle (138, 10), which is then moved to the screen.
  const TPoint AAt = T->WindowToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  // Drops what was recorded while the container was made and shown, since the strip's button may
  // have been asked whether it can show.
  AHeard.clear();
  KxHeadlessClick(AAt.X, AAt.Y);
  Pump();
  EXPECT_EQ(AHeard, std::vector<std::string>{"caption"});

  // The strip's button, asked whether it shows and clicked.
  TkxDockingTabControlViewInfo* V = T->TabControlViewInfo();
  TgxPCCustomHeaderButtonViewInfo* AStripButton = nullptr;
  for (Integer I = 0; I < V->NavigatorButtonInfoCount(); ++I)
    if (auto* X = dynamic_cast<TgxPCHeaderButtonViewInfo*>(V->NavigatorButtonInfos(I))) AStripButton = X;
  ASSERT_NE(AStripButton, nullptr);
  // Two conversions are needed here: the strip's button is placed in client coordinates, which go
  // to window coordinates first and to the screen on the next line.
  const TRect S = V->ClientToWindowRect(AStripButton->GetAbsoluteBounds());
  const TPoint AOn = T->WindowToScreen(TPoint((S.Left + S.Right) / 2, (S.Top + S.Bottom) / 2));
  AHeard.clear();
  // Moves the clock on so that this press and the caption click before it are not taken for a
  // double click.
  Clock.Advance(1000);
  KxHeadlessClick(AOn.X, AOn.Y);
  Pump();
  // Counts the one entry instead of comparing the whole list, because the click may also make the
  // strip ask OnCanShow, which records entries of its own.
  EXPECT_EQ(std::count(AHeard.begin(), AHeard.end(), "tab strip"), 1);
  AHeard.clear();
  EXPECT_TRUE(ATabButtons->Items(0)->CanShow(0));
  EXPECT_EQ(AHeard, std::vector<std::string>{"can show"});

  // A column takes the vertical containers' button.
  C->DockTo(Root, dtRight, -1);
  D->DockTo(C, dtBottom, -1);
  TkxCustomDockControl* ACol = C->ParentDockControl();
  ASSERT_NE(dynamic_cast<TkxVertContainerDockSite*>(ACol), nullptr);
  ASSERT_EQ(ACol->CustomCaptionButtons()->Buttons()->Count(), 1);
  TkxDockControlCaptionButton* AColButton = ACol->CustomCaptionButtons()->Buttons()->Items(0);
  EXPECT_FALSE(AColButton->Enabled());
  AHeard.clear();
  // Called directly, because the button is disabled and a disabled button takes no press from the
  // mouse.
  AColButton->DoClick();
  EXPECT_EQ(AHeard, std::vector<std::string>{"column"});
}

TEST_F(DockingManager, EachCreatedSiteTakesItsDefaultsAndTheManagerHearsOfIt) {
  ShowForm();
  auto* M = New<TkxDockingManager>(Form);
  for (Integer I = 0; I < M->DefaultSitesPropertiesCount(); ++I)
    M->DefaultSitesProperties(I)->SetShowCaption(false);
  // Each entry pairs the site with its class as read when the event fires, so a match needs the
  // right object and the right kind at that moment.
  std::vector<std::pair<TkxCustomDockControl*, TClass>> AHeard;
  auto Hear = [&](TkxCustomDockControl*, TkxCustomDockControl* ASite) {
    AHeard.push_back({ASite, ASite->ClassType()});
  };
  // Four events serve the five cases: the horizontal and the vertical container are both reported
  // as side containers.
  M->OnCreateLayoutSite = M->OnCreateFloatSite = M->OnCreateSideContainer = M->OnCreateTabContainer = Hear;
  struct Case {
    const char* Name;
    TClass Kind;
    std::function<TkxCustomDockControl*(TTestPanel* A, TTestPanel* B)> Make; // returns the new site
  };
  const Case kCases[] = {{"layout", TkxLayoutDockSite::StaticClass(),
                          [&](TTestPanel* A, TTestPanel*) {
                            A->DockTo(Root, dtLeft, -1);
                            return A->LayoutDockSite();
                          }},
                         {"float", TkxFloatDockSite::StaticClass(),
                          [](TTestPanel* A, TTestPanel*) {
                            A->MakeFloating(200, 200);
                            return static_cast<TkxCustomDockControl*>(A->FloatDockSite());
                          }},
                         {"horizontal", TkxHorizContainerDockSite::StaticClass(),
                          [&](TTestPanel* A, TTestPanel* B) {
                            A->DockTo(Root, dtTop, -1);
                            B->DockTo(A, dtRight, -1);
                            return A->ParentDockControl();
                          }},
                         {"vertical", TkxVertContainerDockSite::StaticClass(),
                          [&](TTestPanel* A, TTestPanel* B) {
                            A->DockTo(Root, dtLeft, -1);
                            B->DockTo(A, dtBottom, -1);
                            return A->ParentDockControl();
                          }},
                         {"tabs", TkxTabContainerDockSite::StaticClass(), [&](TTestPanel* A, TTestPanel* B) {
                            A->DockTo(Root, dtLeft, -1);
                            B->DockTo(A, dtClient, -1);
                            return A->ParentDockControl();
                          }}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    // Emptied for each case, so that a site reported earlier, perhaps at an address that is used
    // again, cannot satisfy this one.
    AHeard.clear();
    TTestPanel *A = MakePanel(u"A"), *B = MakePanel(u"B");
    TkxCustomDockControl* S = C.Make(A, B);
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->ClassType(), C.Kind);
    EXPECT_FALSE(S->ShowCaption());
    // Searched for, not compared with the whole list, since one case can report several sites. The
    // vertical case starts with the same docking to the root that makes a layout site in the first
    // case.
    EXPECT_NE(std::find(AHeard.begin(), AHeard.end(), std::make_pair(S, C.Kind)), AHeard.end());
    // Both panels go before the next case docks its own pair to the same root.
    A->CheckedFree();
    B->CheckedFree();
    Pump();
  }
}

TEST_F(DockingManager, ItHearsOfLayoutsAndZonesOfItsForm) {
  ShowForm();
  auto* M = New<TkxDockingManager>(Form);
  std::vector<TkxCustomDockControl*> ALayouts, ADockZones, AResizeZones;
  M->OnLayoutChanged = [&](TkxCustomDockControl* C) { ALayouts.push_back(C); };
  // The list passed must be the control's own, so that zones a handler adds or removes there take
  // effect on the control.
  M->OnUpdateDockZones = [&](TkxCustomDockControl* C, TkxZoneList* L) {
    EXPECT_EQ(L, C->DockZones());
    ADockZones.push_back(C);
  };
  M->OnUpdateResizeZones = [&](TkxCustomDockControl* C, TkxZoneList* L) {
    EXPECT_EQ(L, C->ResizeZones());
    AResizeZones.push_back(C);
  };
  // The handlers fill this frame's lists: they go with it, before the form's teardown changes the layout.
  auto Unhook = Finally([M] {
    M->OnLayoutChanged = nullptr;
    M->OnUpdateDockZones = nullptr;
    M->OnUpdateResizeZones = nullptr;
  });
  TTestPanel* A = MakePanel(u"A");
  A->DockTo(Root, dtLeft, -1);
  // Other controls may report a layout change as well, so only A's presence is required.
  EXPECT_NE(std::find(ALayouts.begin(), ALayouts.end(), A), ALayouts.end());
  A->UpdateDockZones();
  A->UpdateResizeZones();
  EXPECT_NE(std::find(ADockZones.begin(), ADockZones.end(), A), ADockZones.end());
  EXPECT_NE(std::find(AResizeZones.begin(), AResizeZones.end(), A), AResizeZones.end());
}

TEST_F(DockingManager, TheNewTabZoneComesWithTheVS2005Style) {
  ShowForm();
  auto* M = New<TkxDockingManager>(Form);
  TTestPanel *A = MakePanel(u"Alpha", 400), *B = MakePanel(u"Beta"), *C = MakePanel(u"Gamma");
  A->DockTo(Root, dtLeft, -1);
  B->DockTo(A, dtClient, -1);
  auto* T = dynamic_cast<TkxTabContainerDockSite*>(A->ParentDockControl());
  ASSERT_NE(T, nullptr);
  // Index 1 is the second and last tab. The point tested lies 4 pixels to the right of it, at half
  // its height, on the empty part of the strip.
  const TRect ALast = T->TabsRects(1);
  const TPoint AGap = T->WindowToScreen(TPoint(ALast.Right + 4, (ALast.Top + ALast.Bottom) / 2));
  // No mouse drag runs here; the controller is only told that C is the control being dragged. The
  // cleanup resets this even when an assertion ends the test early.
  kxDockingController()->SetDockingDockControl(C);
  auto Cleanup = Finally([] { kxDockingController()->SetDockingDockControl(nullptr); });
  struct Case {
    TkxDockingStyle Style;
    bool NewTab;
  };
  // The standard style goes first because it docks nothing. The VS2005 pass adds C to the
  // container and so changes the tabs the point was worked out from.
  for (const Case& K : {Case{dsStandard, false}, Case{dsVS2005, true}}) {
    SCOPED_TRACE(K.Style);
    M->SetDockStyle(K.Style);
    // Builds the zones again after the style has changed; the hit test below must not see those of
    // the previous style.
    T->UpdateDockZones();
    TkxZone* Z = T->GetDockZoneAtPos(C, AGap);
    // The cast gives null both for no zone and for a zone of another kind, so either result counts
    // as no new tab.
    const bool AIsNewTab = dynamic_cast<TkxTabContainerNewTabZone*>(Z) != nullptr;
    EXPECT_EQ(AIsNewTab, K.NewTab);
    if (AIsNewTab) {
      // -1 names no position, which means append: with A at 0 and B at 1, C ends up at 2.
      EXPECT_EQ(Z->DockIndex(), -1);
      kxDockingController()->SetDockingDockControl(nullptr);
      Z->DoDock(C);
      EXPECT_EQ(C->ParentDockControl(), T);
      EXPECT_EQ(C->DockIndex(), 2) << "appended";
    }
  }
}

} // namespace
