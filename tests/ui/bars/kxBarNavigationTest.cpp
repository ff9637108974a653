// The keyboard controller over trees of stand-in helpers: the keys it wants and what it does with them,
// the spatial search of the arrows, the Tab walk, and the key tips (texts, uniqueness, waiting, showing
// through a stand-in windows manager, narrowing, executing, beeping, Escape).
#include <algorithm>
#include <memory>

#include "BarsTestSupport.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarAccessibility.h"
#include "ui/bars/kxBarNavigation.h"

using namespace barstest;

namespace {

std::string Narrow(const String& S) {
  std::string R;
  for (char16_t C : S)
    R += static_cast<char>(C);
  return R;
}

std::vector<std::string>& NavLog() {
  static std::vector<std::string> Log;
  return Log;
}

std::string TakeLog() {
  std::string S;
  for (const std::string& L : NavLog())
    S += (S.empty() ? "" : ", ") + L;
  NavLog().clear();
  return S;
}

// Records what the controller asks of the key-tip display.
class TTestKeyTipWindows : public IkxBarKeyTipWindowsManager {
 public:
  void AddKeyTipWindow(const String& AKeyTip, const TPoint&, TAlignment, TgxAlignmentVert, bool,
                       TObject*& AWindow) override {
    Shown.push_back(Narrow(AKeyTip));
    NavLog().push_back("add " + Narrow(AKeyTip));
    AWindow = reinterpret_cast<TObject*>(Shown.size());
  }
  void DeleteKeyTipWindow(TObject* AWindow) override {
    const std::string K = Shown[reinterpret_cast<std::size_t>(AWindow) - 1];
    NavLog().push_back("delete " + K);
  }
  void PrepareKeyTipWindows() override { NavLog().push_back("prepare"); }
  void UpdateKeyTipWindows() override { NavLog().push_back("update"); }
  std::vector<std::string> Shown;
};

// A stand-in object of the tree: bounds, selectability and key tip set by the test.
class TTestHelper : public TkxBarAccessibilityHelper {
  KX_CLASS(TTestHelper, TkxBarAccessibilityHelper)
 public:
  std::string Name;
  TRect Bounds{};
  bool Selectable = false;
  bool Shown = true;
  bool TakesEscape = false;
  bool WantsEnter = false;
  bool ChildrenNavigable = true;
  String KeyTipText;
  IkxBarKeyTipWindowsManager* Windows = nullptr;
  TTestHelper* FParentHelper = nullptr;
  std::vector<TTestHelper*> Kids;
  std::function<void()> OnKeyTip;

  TgxAccessibilityHelper* GetChild(Integer AIndex) override { return Kids[static_cast<std::size_t>(AIndex)]; }
  Integer GetChildCount() override { return static_cast<Integer>(Kids.size()); }
  Integer GetChildIndex(TgxAccessibilityHelper* AChild) override {
    const auto It = std::find(Kids.begin(), Kids.end(), AChild);
    return It == Kids.end() ? -1 : static_cast<Integer>(It - Kids.begin());
  }
  TgxAccessibilityHelper* GetParent() override { return FParentHelper; }
  Cardinal GetState(Integer) override { return Shown ? 0 : STATE_SYSTEM_INVISIBLE; }
  TRect GetScreenBounds(Integer) override { return Bounds; }
  bool GetSelectable() override { return Selectable && Shown; }
  TkxBarManager* GetBarManager() override { return nullptr; }
  IkxBarAccessibilityHelper* GetDefaultAccessibleObject() override { return GetFirstSelectableObject(); }
  bool CanNavigateToChildren(Word) override { return ChildrenNavigable; }
  bool IsNavigationKey(Word AKey) override { return WantsEnter && AKey == VK_RETURN; }
  bool HandleNavigationKey(Word& AKey) override {
    if (TakesEscape && AKey == VK_ESCAPE) {
      NavLog().push_back(Name + " takes escape");
      return true;
    }
    return false;
  }
  bool AreKeyTipsSupported(IkxBarKeyTipWindowsManager*& AManager) override {
    if (!Windows) return Inherited::AreKeyTipsSupported(AManager);
    AManager = Windows;
    return true;
  }
  String GetAssignedKeyTip() override { return KeyTipText; }
  void GetKeyTipInfo(TkxBarKeyTipInfo& AInfo) override {
    Inherited::GetKeyTipInfo(AInfo);
    AInfo.Enabled = true;
  }
  void KeyTipHandler(TObject*) override {
    NavLog().push_back("execute " + Name);
    if (OnKeyTip) OnKeyTip();
  }
};

// A tree of stand-in helpers, released at the end of the test.
class TTestTree {
 public:
  ~TTestTree() {
    for (auto It = All.rbegin(); It != All.rend(); ++It) {
      TkxBarAccessibilityHelper* H = *It;
      BarAccessibilityHelperOwnerObjectDestroyed(H);
    }
  }
  TTestHelper* Add(TTestHelper* AParent, const char* AName, const TRect& ABounds = {},
                   bool ASelectable = true) {
    auto* H = New<TTestHelper>(static_cast<TObject*>(nullptr));
    H->_AddRef();
    H->Name = AName;
    H->Bounds = ABounds;
    H->Selectable = ASelectable;
    H->FParentHelper = AParent;
    if (AParent) AParent->Kids.push_back(H);
    All.push_back(H);
    return H;
  }
  std::vector<TTestHelper*> All;
};

std::string NameOf(IkxBarAccessibilityHelper* H) {
  auto* T = H ? dynamic_cast<TTestHelper*>(H->GetBarHelper()) : nullptr;
  return T ? T->Name : std::string("none");
}

class NavigationFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Nav = kxBarNavigationController();
    ASSERT_NE(Nav, nullptr);
    SetKeys({});
    NavLog().clear();
  }
  void TearDown() override {
    Nav->StopKeyboardHandling();
    Nav->SetSelection(nullptr, nullptr);
    SetKeys({});
    kxBarKeyState() = TkxBarKeyState();
    BarsFixture::TearDown();
  }
  static void SetKeys(const std::vector<Word>& ADown) { SetHeldKeys(ADown); }
  void Select(TTestHelper* H) {
    Nav->ChangeSelectedObject(false, H, nullptr);
    ASSERT_EQ(NameOf(Nav->SelectedObject()), H->Name);
  }
  std::string Selected() { return NameOf(Nav->SelectedObject()); }
  TkxBarNavigationController* Nav = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The spatial search

TEST_F(NavigationFixture, SpatialSearchByDistanceThenAngleWrappingAt32000) {
  TTestTree T;
  TTestHelper* S = T.Add(nullptr, "S", {100, 100, 130, 122});
  struct Case {
    const char* Name;
    TgxAccessibilityNavigationDirection Direction;
    bool Cycle;
    std::vector<TRect> Candidates;
    Integer Expected; // index into the candidates, -1 for none
  };
  // Worked by hand from the selected bounds 100,100-130,122 (centre 115,111).
  const Case kCases[] = {
      {"nearest to the right", andRight, false, {{160, 100, 190, 122}, {140, 100, 170, 122}}, 1},
      {"equal distance, smaller angle wins", andRight, false, {{140, 130, 170, 152}, {140, 95, 170, 117}}, 1},
      {"full tie keeps the earlier", andRight, false, {{140, 90, 170, 112}, {140, 90, 170, 112}}, 0},
      {"overlapping the start is no candidate", andRight, false, {{120, 100, 150, 122}}, -1},
      {"up: the lower one is nearer", andUp, false, {{100, 60, 130, 80}, {100, 80, 130, 95}}, 1},
      {"down", andDown, false, {{100, 160, 130, 180}, {100, 130, 130, 150}}, 1},
      {"left", andLeft, false, {{50, 100, 80, 122}, {10, 100, 40, 122}}, 0},
      {"left without wrapping finds nothing", andLeft, false, {{200, 100, 230, 122}}, -1},
      // Wrapping left moves the start's right edge to 32000: a candidate ending at 31960 is nearer than
      // one ending at 230, one ending at 31995 lies beyond the moved start.
      {"left wraps to the rightmost", andLeft, true, {{200, 100, 230, 122}, {31900, 100, 31960, 122}}, 1},
      {"left wraps no further than 32000",
       andLeft,
       true,
       {{200, 100, 230, 122}, {31990, 100, 31995, 122}},
       0},
      // Wrapping right moves the start's left edge to -32000.
      {"right wraps to the leftmost", andRight, true, {{50, 100, 80, 122}, {10, 100, 40, 122}}, 1},
      {"right wraps no further than -32000",
       andRight,
       true,
       {{50, 100, 80, 122}, {-31995, 100, -31990, 122}},
       0},
      {"up and down never wrap", andUp, true, {{100, 160, 130, 180}}, -1},
      {"previous and next are no spatial directions", andNext, true, {{140, 100, 170, 122}}, -1},
  };
  for (const Case& C : kCases) {
    TTestTree Candidates;
    std::vector<TkxBarAccessibilityHelper*> Objects;
    for (const TRect& R : C.Candidates)
      Objects.push_back(Candidates.Add(nullptr, "c", R));
    TkxBarAccessibilityHelper* R = GetNextAccessibleObject(S, Objects, C.Direction, C.Cycle);
    const auto Index = std::find(Objects.begin(), Objects.end(), R) - Objects.begin();
    EXPECT_EQ(R ? static_cast<Integer>(Index) : -1, C.Expected) << C.Name;
  }
}

// Two rows of a bar: A B / C  D. The arrows search the whole tree for near objects; left and right wrap.
TEST_F(NavigationFixture, ArrowsMoveToTheNearObjectAndKeepTheSelectionWhenNoneLiesThatWay) {
  TTestTree T;
  TTestHelper* Root = T.Add(nullptr, "root", {0, 0, 100, 60}, false);
  TTestHelper* Bar = T.Add(Root, "bar", {0, 0, 100, 60}, false);
  T.Add(Bar, "A", {0, 0, 30, 22});
  T.Add(Bar, "B", {30, 0, 60, 22});
  T.Add(Bar, "C", {0, 30, 30, 52});
  T.Add(Bar, "D", {40, 30, 70, 52});
  TTestHelper* Hidden = T.Add(Bar, "hidden", {70, 0, 100, 22});
  Hidden->Shown = false;
  struct Case {
    const char* From;
    Word Key;
    const char* To;
  };
  // B and C touch at x = 30 without overlapping, so Down from B finds D only.
  const Case kCases[] = {
      {"A", VK_RIGHT, "B"}, {"B", VK_RIGHT, "A"}, {"A", VK_LEFT, "B"},
      {"A", VK_DOWN, "C"},  {"B", VK_DOWN, "D"},  {"C", VK_UP, "A"},
      {"D", VK_LEFT, "C"},  {"A", VK_UP, "A"},    {"C", VK_DOWN, "C"},
  };
  for (const Case& C : kCases) {
    TTestHelper* From =
        *std::find_if(T.All.begin(), T.All.end(), [&](TTestHelper* H) { return H->Name == C.From; });
    Select(From);
    Nav->HandleKey(C.Key, {});
    EXPECT_EQ(Selected(), C.To) << C.From << " key " << C.Key;
  }
}

// ---------------------------------------------------------------------------------------------------
// Tab

TEST_F(NavigationFixture, TabWalksTheTreeRoundAndStopsAfterOneRound) {
  TTestTree T;
  TTestHelper* Root = T.Add(nullptr, "root", {}, false);
  TTestHelper* Bar1 = T.Add(Root, "bar1", {}, false);
  TTestHelper* A1 = T.Add(Bar1, "a1");
  TTestHelper* A2 = T.Add(Bar1, "a2", {}, false);
  TTestHelper* A3 = T.Add(Bar1, "a3");
  TTestHelper* Bar2 = T.Add(Root, "bar2", {}, false);
  TTestHelper* B1 = T.Add(Bar2, "b1");
  (void)A2;
  TShiftState Shift;
  Shift.Include(ssShift);
  struct Case {
    TTestHelper* From;
    bool Back;
    const char* To;
  };
  const Case kCases[] = {
      {A1, false, "a3"}, {A3, false, "b1"}, {B1, false, "a1"}, // round from the last to the first
      {A1, true, "b1"},  {B1, true, "a3"},  {A3, true, "a1"},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(NameOf(C.From->LogicalNavigationGetNextAccessibleObject(C.Back ? Shift : TShiftState{})), C.To)
        << C.From->Name << (C.Back ? " back" : "");

  // The controller moves the selection the same way.
  Select(A3);
  Nav->HandleKey(VK_TAB, {});
  EXPECT_EQ(Selected(), "b1");
  Nav->HandleKey(VK_TAB, Shift);
  EXPECT_EQ(Selected(), "a3");

  // The only selectable object: the walk comes back to it.
  A1->Selectable = false;
  B1->Selectable = false;
  EXPECT_EQ(NameOf(A3->LogicalNavigationGetNextAccessibleObject({})), "a3");
  EXPECT_EQ(NameOf(A3->LogicalNavigationGetNextAccessibleObject(Shift)), "a3");
  // Its start no longer selectable and no other: after one round, none (the walk used to go on for ever).
  A3->Selectable = false;
  EXPECT_EQ(NameOf(A3->LogicalNavigationGetNextAccessibleObject({})), "none");
  EXPECT_EQ(NameOf(A3->LogicalNavigationGetNextAccessibleObject(Shift)), "none");
  EXPECT_EQ(NameOf(B1->LogicalNavigationGetNextAccessibleObject({})), "none");
}

// ---------------------------------------------------------------------------------------------------
// The keys the controller wants and handles

TEST_F(NavigationFixture, TheKeysItWantsFollowTheSelectionAndItsParent) {
  TTestTree T;
  TTestHelper* Root = T.Add(nullptr, "root", {0, 0, 100, 22}, false);
  TTestHelper* A = T.Add(Root, "A", {0, 0, 30, 22});
  struct Case {
    const char* Name;
    bool Selection;
    bool ChildrenNavigable;
    bool WantsEnter;
    std::vector<Word> Held;
    Word Key;
    bool Needs;
  };
  // Worked from the rules: the arrows, Tab without Ctrl and Alt, whenever the parent lets the keyboard
  // reach its children; other keys when the selection wants them; nothing without a selection.
  const Case kCases[] = {
      {"no selection", false, true, false, {}, VK_LEFT, false},
      {"arrow", true, true, false, {}, VK_LEFT, true},
      {"down", true, true, false, {}, VK_DOWN, true},
      {"tab", true, true, false, {}, VK_TAB, true},
      {"ctrl+tab", true, true, false, {VK_CONTROL}, VK_TAB, false},
      {"alt", true, true, false, {}, VK_MENU, true},
      {"f10 without a manager using it", true, true, false, {}, VK_F10, false},
      {"a letter", true, true, false, {}, u'Q', false},
      {"enter the selection does not want", true, true, false, {}, VK_RETURN, false},
      {"enter the selection wants", true, true, true, {}, VK_RETURN, true},
      {"an edit keeps the arrows", true, false, false, {}, VK_LEFT, false},
  };
  for (const Case& C : kCases) {
    Root->ChildrenNavigable = C.ChildrenNavigable;
    A->WantsEnter = C.WantsEnter;
    if (C.Selection)
      Select(A);
    else
      Nav->SetSelection(nullptr, nullptr);
    SetKeys(C.Held);
    EXPECT_EQ(Nav->NeedsKey(C.Key, {}), C.Needs) << C.Name;
  }
}

TEST_F(NavigationFixture, EscapeAndAltUnselectUnlessTheSelectionTakesTheKey) {
  TTestTree T;
  TTestHelper* Root = T.Add(nullptr, "root", {0, 0, 100, 22}, false);
  TTestHelper* A = T.Add(Root, "A", {0, 0, 30, 22});
  T.Add(Root, "B", {30, 0, 60, 22});
  struct Case {
    Word Key;
    bool TakesEscape;
    const char* Selected;
    const char* Log;
  };
  const Case kCases[] = {
      {VK_ESCAPE, false, "none", ""}, {VK_MENU, false, "none", ""},
      {VK_F10, false, "none", ""},    {VK_ESCAPE, true, "A", "A takes escape"},
      {VK_MENU, true, "none", ""}, // only Escape is offered to the selection
      {u'Q', false, "B", ""},      // any other key moves right
  };
  for (const Case& C : kCases) {
    A->TakesEscape = C.TakesEscape;
    Select(A);
    Nav->HandleKey(C.Key, {});
    EXPECT_EQ(Selected(), C.Selected) << C.Key;
    EXPECT_EQ(TakeLog(), C.Log) << C.Key;
  }
}

TEST_F(NavigationFixture, ADestroyedOwnerClearsTheSelectionAndAnArrowThenSelectsTheFirstObject) {
  TTestTree T;
  TTestHelper* Root = T.Add(nullptr, "root", {0, 0, 100, 22}, false);
  T.Add(Root, "A", {0, 0, 30, 22});
  TTestHelper* B = T.Add(Root, "B", {30, 0, 60, 22});
  Select(B);
  ASSERT_EQ(NameOf(Nav->SelectedObjectParent()), "root");
  B->OwnerObjectDestroyed();
  EXPECT_EQ(Selected(), "none");
  EXPECT_EQ(NameOf(Nav->SelectedObjectParent()), "root");
  Nav->HandleKey(VK_DOWN, {});
  EXPECT_EQ(Selected(), "A");
  // The parent going clears both.
  Root->OwnerObjectDestroyed();
  EXPECT_EQ(Selected(), "none");
  EXPECT_EQ(NameOf(Nav->SelectedObjectParent()), "none");
}

// ---------------------------------------------------------------------------------------------------
// Key tips

// A stand-in for an item's helper over a real item.
class TTestItemHelper : public TkxBarItemAccessibilityHelper {
  KX_CLASS(TTestItemHelper, TkxBarItemAccessibilityHelper)
 public:
  TkxBarItem* FItem = nullptr;
  TkxBarItem* GetItem() override { return FItem; }
};

TEST_F(NavigationFixture, KeyTipTextsComeFromTheKeyTipTheShortCutOrTheCaption) {
  struct Case {
    const char16_t* Caption;
    TShortCut ShortCut;
    const char16_t* KeyTip;
    const char* Expected;
  };
  const TShortCut CtrlS = 0x4000 | u'S', CtrlShiftS = 0x6000 | u'S', CtrlF1 = 0x4000 | VK_F1;
  const Case kCases[] = {
      {u"Save", CtrlS, u"", "S"},
      {u"&about", 0, u"", "A"},
      {u"Save &as", CtrlShiftS, u"", "A"}, // no plain Ctrl+letter
      {u"&Help", CtrlF1, u"", "H"},
      {u"this && that", 0, u"", "Y"},
      {u"Plain", 0, u"", "Y"},
      {u"&Open", CtrlS, u"ABCD", "ABC"}, // an assigned key tip is cut to three characters
      {u"&Open", 0, u"q", "q"},
  };
  for (const Case& C : kCases) {
    TkxBarButton* I = Item(u"Button1", C.Caption);
    I->SetShortCut(C.ShortCut);
    I->SetKeyTip(C.KeyTip);
    auto* H = New<TTestItemHelper>(static_cast<TObject*>(nullptr));
    H->_AddRef();
    H->FItem = I;
    EXPECT_EQ(Narrow(H->GetKeyTip()), C.Expected) << Narrow(C.Caption);
    TkxBarAccessibilityHelper* R = H;
    BarAccessibilityHelperOwnerObjectDestroyed(R);
    FreeObject(I);
  }
}

TEST_F(NavigationFixture, EqualOrPrefixKeyTipsGetNumbers) {
  struct Case {
    std::vector<std::string> KeyTips;
    std::vector<std::string> Expected;
  };
  const Case kCases[] = {
      {{"F", "F", "F"}, {"F1", "F2", "F3"}},
      {std::vector<std::string>(12, "F"),
       {"F01", "F02", "F03", "F04", "F05", "F06", "F07", "F08", "F09", "F10", "F11", "F12"}},
      {{"F", "FX"}, {"F1", "FX"}},
      {{"E", "F", "E"}, {"E1", "F", "E2"}},
      {{"A", "B"}, {"A", "B"}},
  };
  for (const Case& C : kCases) {
    std::vector<TkxBarKeyTipData*> Data;
    for (const std::string& K : C.KeyTips) {
      TkxBarKeyTipInfo Info;
      Info.KeyTip = String(K.begin(), K.end());
      Data.push_back(New<TkxBarKeyTipData>(Info));
    }
    GenerateUniqueKeyTips(Data);
    std::vector<std::string> Got;
    for (TkxBarKeyTipData* D : Data) {
      Got.push_back(Narrow(D->KeyTip()));
      D->Free();
    }
    EXPECT_EQ(Got, C.Expected);
  }
}

// A root that shows key tips through the stand-in display; its menu M holds F, F and E.
class KeyTipsFixture : public NavigationFixture {
 protected:
  void SetUp() override {
    NavigationFixture::SetUp();
    Root = T.Add(nullptr, "root", {0, 0, 200, 22}, false);
    Root->Windows = &Windows;
    Menu = T.Add(Root, "M", {0, 0, 30, 22});
    Menu->KeyTipText = u"M";
    Menu->OnKeyTip = [this] { Nav->SetKeyTipsShowingState(Menu, String()); };
    for (const char* N : {"f1", "f2", "e"}) {
      TTestHelper* H = T.Add(Menu, N, {0, 30, 30, 52});
      H->KeyTipText = N[0] == 'f' ? u"F" : u"E";
      H->OnKeyTip = [this] { Nav->StopKeyboardHandling(); };
    }
  }
  void TearDown() override {
    Nav->StopKeyboardHandling();
    NavigationFixture::TearDown();
  }
  // A key press as the hook passes it on: only when the controller wants it.
  bool Press(Word AKey, const std::vector<Word>& AHeld = {}) {
    SetKeys(AHeld);
    TShiftState Shift;
    if (std::find(AHeld.begin(), AHeld.end(), VK_MENU) != AHeld.end()) Shift.Include(ssAlt);
    if (!Nav->NeedsKey(AKey, Shift)) return false;
    Nav->HandleKey(AKey, Shift);
    return true;
  }
  TTestTree T;
  TTestKeyTipWindows Windows;
  TTestHelper* Root = nullptr;
  TTestHelper* Menu = nullptr;
};

TEST_F(KeyTipsFixture, HeldAltShowsTheRootsKeyTipsAndTypingNarrowsAndExecutes) {
  Nav->BeginKeyTipsWaiting(static_cast<IkxBarAccessibilityHelper*>(Root));
  EXPECT_TRUE(Nav->IsKeyTipsWaiting());
  // Another root while waiting is an error; a nil one too.
  EXPECT_THROW(Nav->BeginKeyTipsWaiting(static_cast<IkxBarAccessibilityHelper*>(Menu)), EkxException);
  EXPECT_THROW(Nav->BeginKeyTipsWaiting(static_cast<IkxBarAccessibilityHelper*>(nullptr)), EkxException);
  Nav->EndKeyTipsWaiting(true);
  EXPECT_FALSE(Nav->IsKeyTipsWaiting());
  EXPECT_TRUE(Nav->KeyTipsHandlingMode());
  EXPECT_EQ(TakeLog(), "prepare, add M, update");

  // M opens its menu: F1, F2 and E.
  EXPECT_TRUE(Press(u'M'));
  EXPECT_EQ(TakeLog(), "execute M, delete M, prepare, add F1, add F2, add E, update");
  // F narrows to F1 and F2 and executes nothing; 1 executes F1, which ends keyboard handling.
  EXPECT_TRUE(Press(u'F'));
  EXPECT_EQ(TakeLog(), "delete E, update");
  EXPECT_EQ(Narrow(Nav->KeyTipsShowingState().TypingString), "F");
  EXPECT_TRUE(Press(u'1'));
  EXPECT_EQ(TakeLog(), "execute f1, delete F1, delete F2");
  EXPECT_FALSE(Nav->KeyTipsHandlingMode());
}

TEST_F(KeyTipsFixture, AnUnknownLetterBeepsUnlessAltPassesItOn) {
  Nav->SetKeyTipsShowingState(Menu, String());
  TakeLog();
  const int Beeps = KxHeadlessMessageBeepCount();
  EXPECT_TRUE(Press(u'Q'));
  EXPECT_EQ(KxHeadlessMessageBeepCount(), Beeps + 1);
  EXPECT_EQ(TakeLog(), "");
  EXPECT_TRUE(Nav->KeyTipsHandlingMode());
  // With Alt held the controller leaves the key to the shortcuts; handed it anyway, it ends key tips.
  EXPECT_FALSE(Press(u'Q', {VK_MENU}));
  EXPECT_TRUE(Nav->KeyTipsHandlingMode());
  TShiftState Alt;
  Alt.Include(ssAlt);
  Nav->HandleKey(u'Q', Alt);
  EXPECT_FALSE(Nav->KeyTipsHandlingMode());
  EXPECT_EQ(TakeLog(), "delete F1, delete F2, delete E");
  EXPECT_EQ(KxHeadlessMessageBeepCount(), Beeps + 1);
}

TEST_F(KeyTipsFixture, EscapeStepsBackToTheParentsKeyTipsThenEnds) {
  Nav->SetKeyTipsShowingState(Menu, u"f");
  EXPECT_EQ(TakeLog(), "prepare, add F1, add F2, update");
  EXPECT_TRUE(Press(VK_ESCAPE));
  EXPECT_EQ(TakeLog(), "delete F1, delete F2, prepare, add M, update");
  EXPECT_EQ(NameOf(Nav->KeyTipsShowingState().ActiveContainer), "root");
  EXPECT_EQ(Selected(), "M");
  EXPECT_TRUE(Press(VK_ESCAPE));
  EXPECT_EQ(TakeLog(), "delete M");
  EXPECT_FALSE(Nav->KeyTipsHandlingMode());
  EXPECT_EQ(Selected(), "none");
}

TEST_F(KeyTipsFixture, AKeyWhileWaitingGoesStraightToTheKeyTips) {
  Nav->BeginKeyTipsWaiting(static_cast<IkxBarAccessibilityHelper*>(Root));
  kxBarKeyState().WaitForMenu = true;
  // M executes at once: the waiting ends without showing the root's tips first.
  EXPECT_TRUE(Press(u'M'));
  EXPECT_FALSE(Nav->IsKeyTipsWaiting());
  EXPECT_FALSE(kxBarKeyState().WaitForMenu);
  EXPECT_EQ(TakeLog(), "execute M, prepare, add F1, add F2, add E, update");
  // The container's owner going hides its key tips.
  Menu->OwnerObjectDestroyed();
  EXPECT_FALSE(Nav->KeyTipsHandlingMode());
  EXPECT_EQ(TakeLog(), "delete F1, delete F2, delete E");
}

} // namespace
