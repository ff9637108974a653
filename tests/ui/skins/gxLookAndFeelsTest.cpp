// Look-and-feel objects: the painter chosen from kind, native style, skin name, themes and the skins
// switch; changes travelling down a master tree in order; masters that would make a cycle; the
// controller's reset; painters taken away from look-and-feels before they are freed; the system colour
// change; visual styles switched at run time; and the stored values filed and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/WinUser.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

// A painter that is nothing but its name and style; it stands in for a skin, or for a standard painter
// whose class is not in the table.
class TNamedPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TNamedPainter, TgxCustomLookAndFeelPainter)
 public:
  String Name;
  TgxLookAndFeelStyle Style = lfsStandard;
  String LookAndFeelName() override { return Name; }
  TgxLookAndFeelStyle LookAndFeelStyle() override { return Style; }
};

// One row of kPainters. SetUp registers a TNamedPainter with this name and style, unless the
// manager already has a painter of that name.
struct PainterSpec {
  const char16_t* Name;
  TgxLookAndFeelStyle Style;
};
// The first five names are those the tests expect when the kind or the native style decides; Foggy
// and Caramel have the skin style and are reached by skin name.
const PainterSpec kPainters[] = {{u"Flat", lfsFlat},           {u"Native", lfsNative},
                                 {u"Office11", lfsOffice11},   {u"Standard", lfsStandard},
                                 {u"UltraFlat", lfsUltraFlat}, {u"Foggy", lfsSkin},
                                 {u"Caramel", lfsSkin}};

// A theme library with visual styles on that has no theme data for any part, and one with them off.
BOOL ThemesActive() {
  return TRUE;
}
BOOL ThemesInactive() {
  return FALSE;
}
// A null handle for whatever class is asked, so a test can tell "themes are active" apart from
// "this part has theme data".
HTHEME NoThemeData(HWND, LPCWSTR) {
  return nullptr;
}

// A null painter gives a readable text, so a failed comparison prints "(none)" instead of calling
// through a null pointer.
String PainterName(TgxCustomLookAndFeelPainter* APainter) {
  return APainter ? APainter->LookAndFeelName() : String(u"(none)");
}

// The letters come in the fixed order K, N, S however the set was built, so {lfvSkinName, lfvKind}
// gives "KS" and the log can be compared as plain text.
std::string Names(const TgxLookAndFeelValues& AValues) {
  std::string S;
  for (auto [Value, Name] : {std::pair{lfvKind, "K"}, {lfvNativeStyle, "N"}, {lfvSkinName, "S"}})
    if (AValues.Contains(Value)) S += Name;
  return S;
}

// The fixture owns the look-and-feels, the event log and the faked theme functions. Root
// look-and-feel, painter manager and theme pointers are shared by the whole process, so SetUp
// brings them to a known state and TearDown puts them back.
class LookAndFeels : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    ASSERT_NE(RootLookAndFeel(), nullptr);
    // With themes off an untouched look-and-feel draws with UltraFlat, the painter of its kind.
    // Left to the machine's setting, the same look-and-feel could draw with Native.
    SetThemes(false);
    for (const PainterSpec& P : kPainters) {
      // The check runs before each test, so a name that an earlier test unregistered is filled
      // again here.
      if (gxLookAndFeelPaintersManager()->GetPainter(String(P.Name))) continue; // a real one is registered
      auto* Painter = New<TNamedPainter>();
      Painter->Name = P.Name;
      Painter->Style = P.Style;
      gxLookAndFeelPaintersManager()->Register(Painter);
      // Only names registered here are noted, so TearDown leaves alone the painters that were
      // there before.
      Added.push_back(P.Name);
    }
    RootLookAndFeel()->Reset();
  }
  void TearDown() override {
    // Newest first, so a slave made by Make(Master) goes before its master and is not handed to
    // the root on the way. All are gone before RestoreThemes broadcasts, since some handlers hold
    // references to locals of a test that has ended.
    for (auto It = Owned.rbegin(); It != Owned.rend(); ++It)
      (*It)->Free();
    RestoreThemes();
    for (const String& AName : Added)
      gxLookAndFeelPaintersManager()->Unregister(AName);
    RootLookAndFeel()->Reset();
    RootLookAndFeel()->SetOnChanged(nullptr);
  }

  // Without AMaster the new object stays under the root look-and-feel. It has no owner and is
  // freed in TearDown, so a test must not free it itself.
  TgxLookAndFeel* Make(TgxLookAndFeel* AMaster = nullptr) {
    TgxLookAndFeel* L = New<TgxLookAndFeel>(nullptr);
    if (AMaster) L->SetMasterLookAndFeel(AMaster);
    Owned.push_back(L);
    return L;
  }
  // Records every event of the look-and-feel under its name.
  TgxLookAndFeel* Watch(TgxLookAndFeel* L, const std::string& AName) {
    // Replaces all three handlers. Joining a master happens in Make, before this call, so it
    // leaves nothing in the log; Watch(Make(A), "B") starts clean.
    L->SetOnChanged([this, AName](TgxLookAndFeel*, const TgxLookAndFeelValues& V) {
      Log.push_back(AName + " changed " + Names(V));
    });
    L->SetOnMasterBeginChange([this, AName](TObject*) { Log.push_back(AName + " begin"); });
    L->SetOnMasterEndChange([this, AName](TObject*) { Log.push_back(AName + " end"); });
    return L;
  }
  // Visual styles on or off whatever the setting of the process, until RestoreThemes.
  void SetThemes(bool AOn) {
    // Saved is filled only on the first call. PainterChoice calls this once per row, and a second
    // save would store the fakes as if they were the real functions.
    if (!Replaced) Saved = kxThemeLibraryMethodPointers();
    Replaced = true;
    kxThemeLibraryMethodPointers().FIsThemeActive = AOn ? &ThemesActive : &ThemesInactive;
    kxThemeLibraryMethodPointers().FOpenThemeData = &NoThemeData;
    // The pointers are swapped first, because this message is what makes the theme state be looked
    // at again. SendMessageW returns only after the window has handled it, so the new state holds
    // when SetThemes returns.
    SendMessageW(kxThemeChangedEventReceiverHandle(), WM_THEMECHANGED, 0, 0);
  }
  void RestoreThemes() {
    // A test may restore early, as the visual styles test does; the call in TearDown then does
    // nothing.
    if (!Replaced) return;
    Replaced = false;
    kxThemeLibraryMethodPointers() = Saved;
    SendMessageW(kxThemeChangedEventReceiverHandle(), WM_THEMECHANGED, 0, 0);
  }

  // In order of creation, which TearDown relies on when it walks backwards.
  std::vector<TgxLookAndFeel*> Owned;
  std::vector<std::string> Log;
  std::vector<String> Added;
  bool Replaced = false;
  // Meaningful only while Replaced is true.
  TThemeLibraryMethodPointersKeeper Saved;
};

// The rows pin down the order of choice: native style with themes active wins, then a known skin
// if native style is off and skins are in use, then the kind. With lfStandard, native style on,
// "Foggy" and no themes, the result is Standard: native style shuts the skin out even when it
// cannot be drawn itself.
TEST_F(LookAndFeels, PainterChoice) {
  struct Case {
    const char* Note;
    TgxLookAndFeelKind Kind;
    bool NativeStyle;
    const char16_t* SkinName; // nullptr: not assigned
    bool Themes;
    bool UseSkins;
    const char16_t* Painter;
    TgxLookAndFeelStyle Style;
  };
  const Case kCases[] = {
      {"defaults, no themes", lfUltraFlat, true, nullptr, false, true, u"UltraFlat", lfsUltraFlat},
      {"defaults, themes", lfUltraFlat, true, nullptr, true, true, u"Native", lfsNative},
      {"native kind without themes", lfOffice11, true, nullptr, false, true, u"Office11", lfsOffice11},
      {"classic kind with themes", lfFlat, false, nullptr, true, true, u"Flat", lfsFlat},
      {"skin in any case", lfFlat, false, u"fOGGY", true, true, u"Foggy", lfsSkin},
      {"native wins over a skin", lfFlat, true, u"FOGGY", true, true, u"Native", lfsNative},
      {"native without themes drops the skin", lfStandard, true, u"Foggy", false, true, u"Standard",
       lfsStandard},
      {"skins off", lfOffice11, false, u"Foggy", false, false, u"Office11", lfsOffice11},
      {"unknown skin", lfStandard, false, u"Nowhere", false, true, u"Standard", lfsStandard},
      {"a standard painter's name is a skin too", lfOffice11, false, u"flat", false, true, u"Flat", lfsSkin},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Note);
    SetThemes(C.Themes);
    // A global, set in every row so that "skins off" does not carry over into the row after it.
    gxUseSkins = C.UseSkins;
    // Set on a master; the slave, which assigns nothing, must draw with the same painter.
    TgxLookAndFeel* Master = Make();
    // Joined before the master gets its values, so the slave must learn them through change
    // notifications and not just by copying a finished state.
    TgxLookAndFeel* Slave = Make(Master);
    Master->SetKind(C.Kind);
    Master->SetNativeStyle(C.NativeStyle);
    if (C.SkinName) Master->SetSkinName(C.SkinName);
    for (TgxLookAndFeel* L : {Master, Slave}) {
      EXPECT_EQ(PainterName(L->Painter()), String(C.Painter));
      EXPECT_EQ(L->GetActiveStyle(), C.Style);
      // The skin painter is set exactly when the style is lfsSkin. The row with "flat" shows that
      // the way of choosing counts: the Flat painter picked by skin name reports lfsSkin, not
      // lfsFlat.
      EXPECT_EQ(L->SkinPainter() != nullptr, C.Style == lfsSkin);
    }
  }
}

TEST_F(LookAndFeels, NativeWhileThemesAreOnEvenForAPartWithoutThemeData) {
  SetThemes(true);
  TgxLookAndFeel* L = Make();
  EXPECT_EQ(PainterName(L->Painter()), u"Native");
  EXPECT_EQ(PainterName(L->GetAvailablePainter(totButton)), u"Native"); // no theme data, still native
  SetThemes(false);
  // With themes off the part falls back to the painter of the kind, here the default lfUltraFlat.
  EXPECT_EQ(PainterName(L->GetAvailablePainter(totButton)), u"UltraFlat");
}

TEST_F(LookAndFeels, AssigningTheInheritedValueMarksItWithoutNotifying) {
  TgxLookAndFeel* L = Watch(Make(), "L");
  // The root already gives lfUltraFlat, so the value read from L stays the same and only
  // AssignedValues grows.
  L->SetKind(lfUltraFlat);
  L->SetSkinName(u"");
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(L->AssignedValues(), (TgxLookAndFeelValues{lfvKind, lfvSkinName}));

  RootLookAndFeel()->SetKind(lfOffice11); // assigned on L: no change of its own
  // L is still told that its master changes, but with its own kind assigned no "changed" comes
  // between begin and end.
  EXPECT_EQ(Log, (std::vector<std::string>{"L begin", "L end"}));
  Log.clear();
  // Dropping the assignment uncovers the root's kind, so L goes from lfUltraFlat to lfOffice11.
  // The skin name is dropped too but reads the same as before, so the event carries K alone.
  L->SetAssignedValues(TgxLookAndFeelValues());
  EXPECT_EQ(Log, std::vector<std::string>{"L changed K"});
  EXPECT_EQ(L->GetKind(), lfOffice11);

  Log.clear();
  L->SetStyle(lfsSkin); // native off, kind of the skin style
  // Two separate events, native style first: it goes from true to false, then the kind goes from
  // lfOffice11 to lfUltraFlat.
  EXPECT_EQ(Log, (std::vector<std::string>{"L changed N", "L changed K"}));
  EXPECT_EQ(L->GetKind(), lfUltraFlat);
}

TEST_F(LookAndFeels, ChangesTravelDepthFirstAndStopAtAssignedValues) {
  // Root - A - {B - D, C (assigns Kind)}
  TgxLookAndFeel* A = Watch(Make(), "A");
  TgxLookAndFeel* B = Watch(Make(A), "B");
  TgxLookAndFeel* C = Watch(Make(A), "C");
  Watch(Make(B), "D");
  C->SetKind(lfStandard);
  // Assigning lfStandard to C raised an event of its own, which must not count below.
  Log.clear();

  A->SetKind(lfFlat);
  // A sends begin to all its direct slaves before any of them changes. B then serves D completely
  // before reporting its own change and its end. C gets begin and end only, since it assigns Kind,
  // and A reports last, when everything below it is up to date.
  const std::vector<std::string> Expected = {"B begin",     "C begin", "D begin", "D changed K", "D end",
                                             "B changed K", "B end",   "C end",   "A changed K"};
  EXPECT_EQ(Log, Expected);
  EXPECT_EQ(C->GetKind(), lfStandard);
}

TEST_F(LookAndFeels, ListenerThatLeavesDuringTheChangeSkipsNobody) {
  TgxLookAndFeel* A = Make();
  TgxLookAndFeel* Other = Make();
  TgxLookAndFeel* B = Make(A);
  TgxLookAndFeel* C = Watch(Make(A), "C");
  // B takes itself out of A's listener list while A is still walking it.
  B->SetOnChanged([&](TgxLookAndFeel*, const TgxLookAndFeelValues&) { B->SetMasterLookAndFeel(Other); });
  A->SetNativeStyle(false);
  // C stands after B in the list. When B leaves, C moves down one place, and a walk that simply
  // counted upwards would step over it.
  EXPECT_EQ(Log, (std::vector<std::string>{"C begin", "C changed N", "C end"}));
  EXPECT_EQ(B->MasterLookAndFeel(), Other);
  // Only C is left of the two slaves.
  EXPECT_EQ(A->ChangeListenerList()->Count(), 1);
  EXPECT_FALSE(C->GetNativeStyle());
}

TEST_F(LookAndFeels, ListenerThatBringsANewListenerIsToldOnce) {
  TgxLookAndFeel* A = Make();
  TgxLookAndFeel* B = Make(A);
  Integer Calls = 0;
  TgxLookAndFeel* Newcomer = nullptr;
  B->SetOnChanged([&](TgxLookAndFeel*, const TgxLookAndFeelValues&) {
    ++Calls;
    // Adds a listener to A in the middle of A's walk. The check keeps a repeated call from adding
    // another, so Calls alone shows whether B was told twice.
    if (!Newcomer) Newcomer = Make(A);
  });
  A->SetKind(lfFlat);
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Newcomer->GetKind(), lfFlat);
}

TEST_F(LookAndFeels, SkinsSwitchIsNoticedAtTheNextChange) {
  TgxLookAndFeel* L = Watch(Make(), "L");
  L->SetNativeStyle(false);
  L->SetSkinName(u"Foggy");
  ASSERT_EQ(PainterName(L->Painter()), u"Foggy");
  Log.clear();

  // Writing the global notifies nobody; the look-and-feel finds out when it next works out its
  // painter.
  gxUseSkins = false;
  L->SetKind(lfFlat);
  // One event for both: K for the move to lfFlat, and S because the skin painter is gone although
  // no one touched the skin name.
  EXPECT_EQ(Log, std::vector<std::string>{"L changed KS"});
  EXPECT_EQ(L->SkinPainter(), nullptr);
  EXPECT_EQ(PainterName(L->Painter()), u"Flat");
}

TEST_F(LookAndFeels, RemovingTheLastControllerResetsTheRoot) {
  TgxLookAndFeel* Slave = Watch(Make(), "slave");
  // Controllers are not in Owned. The test frees them itself, because the order in which they go
  // is what it checks.
  TgxLookAndFeelController* First = New<TgxLookAndFeelController>(nullptr);
  TgxLookAndFeelController* Second = New<TgxLookAndFeelController>(nullptr);
  Make()->AddChangeListener(First); // only the root takes controllers
  EXPECT_EQ(Owned.back()->ChangeListenerList()->Count(), 0);

  First->SetKind(lfOffice11);
  First->SetSkinName(u"Foggy");
  Second->SetTouchMode(true);
  gxUseSkins = false;
  kxSkinsUseImageSet = imsAlternate;
  // The controller's setters write to the root, so a slave that assigns nothing sees the value.
  EXPECT_EQ(Slave->GetKind(), lfOffice11);

  First->Free();
  // Second still exists, so the values set through First stay on the root.
  EXPECT_EQ(RootLookAndFeel()->GetKind(), lfOffice11);
  Log.clear();
  Second->Free();
  EXPECT_EQ(RootLookAndFeel()->AssignedValues(), TgxLookAndFeelValues());
  EXPECT_EQ(Slave->GetKind(), lfUltraFlat);
  EXPECT_EQ(Slave->GetSkinName(), u"");
  // The reset arrives as a single event with both values. N is missing because native style was
  // never moved from its default.
  EXPECT_EQ(Log, (std::vector<std::string>{"slave begin", "slave changed KS", "slave end"}));
  EXPECT_TRUE(gxUseSkins);
  EXPECT_FALSE(gxIsTouchModeEnabled);
  EXPECT_EQ(kxSkinsUseImageSet, imsDefault);
}

TEST_F(LookAndFeels, MasterThatWouldCloseACycleIsRefused) {
  // A <- B <- C: C's master is B, B's master is A.
  struct Case {
    const char* Note;
    bool ByAssign;
  };
  const Case kCases[] = {{"set as master", false}, {"taken over by Assign", true}};
  for (const Case& Cs : kCases) {
    SCOPED_TRACE(Cs.Note);
    TgxLookAndFeel* A = Make();
    TgxLookAndFeel* B = Make(A);
    TgxLookAndFeel* C = Make(B);
    // The chain upwards is Source, C, B, A, so taking over Source's master would put A below its
    // own slave.
    TgxLookAndFeel* Source = Make(C); // Assign takes the source's master, C
    Source->SetKind(lfOffice11);
    if (Cs.ByAssign)
      A->Assign(Source);
    else
      A->SetMasterLookAndFeel(C);
    EXPECT_EQ(A->MasterLookAndFeel(), RootLookAndFeel());
    // Assign refuses as a whole: Source's lfOffice11 is not copied either, not only its master.
    EXPECT_EQ(A->GetKind(), lfUltraFlat); // nothing taken over
    EXPECT_TRUE(A->AssignedValues().Empty());
    // Had A been placed under C, a change would run from A to B to C and back to A without end.
    A->SetNativeStyle(false); // reaches C once and ends
    EXPECT_FALSE(C->GetNativeStyle());
    // The shortest cycle, a look-and-feel as its own master, is refused as well.
    A->SetMasterLookAndFeel(A);
    EXPECT_EQ(A->MasterLookAndFeel(), RootLookAndFeel());
  }
}

TEST_F(LookAndFeels, AssignCopiesValuesAndMasterAndRefusesOtherClasses) {
  TgxLookAndFeel* Master = Make();
  TgxLookAndFeel* Source = Make(Master);
  Source->SetSkinName(u"Caramel");
  TgxLookAndFeel* Target = Watch(Make(), "target");
  Target->Assign(Source);
  EXPECT_EQ(Target->MasterLookAndFeel(), Master);
  // The set of assigned values is copied along with the values, so Target goes on inheriting kind
  // and native style, now from Master.
  EXPECT_EQ(Target->AssignedValues(), TgxLookAndFeelValues{lfvSkinName});
  EXPECT_EQ(Target->GetSkinName(), u"Caramel");

  auto* Painter = New<TNamedPainter>();
  try {
    // A painter is no look-and-feel; the error must name both the class that was offered and the
    // class that refused it.
    Target->Assign(Painter);
    ADD_FAILURE() << "no error";
  } catch (EConvertError& E) {
    EXPECT_NE(E.Message().find(u"TNamedPainter"), String::npos);
    EXPECT_NE(E.Message().find(u"TgxLookAndFeel"), String::npos);
  }
  Painter->Free();
}

TEST_F(LookAndFeels, DestroyedMasterHandsItsSlavesToTheRoot) {
  // Not made with Make, because the test frees it and TearDown would free it a second time.
  TgxLookAndFeel* Master = New<TgxLookAndFeel>(nullptr);
  Master->SetKind(lfFlat);
  TgxLookAndFeel* Slave = Watch(Make(Master), "slave");
  Master->Free();
  EXPECT_EQ(Slave->MasterLookAndFeel(), RootLookAndFeel());
  EXPECT_EQ(Slave->GetKind(), lfUltraFlat);
  // The move to the root is one plain change from lfFlat to lfUltraFlat, without the begin and end
  // of a master's change.
  EXPECT_EQ(Log, std::vector<std::string>{"slave changed K"});
  // Being in the root's list is what lets the slave hear later changes of the root; a correct
  // master pointer alone would not show that.
  EXPECT_GE(RootLookAndFeel()->ChangeListenerList()->IndexOf(static_cast<TObject*>(Slave)), 0);
}

TEST_F(LookAndFeels, UnregisteredPainterIsLetGoByEveryHolder) {
  // Two look-and-feels assign all three values, so the root's refresh reaches neither: one holds a skin
  // painter (and its slave inherits it), the other draws with a painter through its kind.
  TgxLookAndFeel* Owner = Make();
  Owner->SetKind(lfUltraFlat);
  Owner->SetNativeStyle(false);
  Owner->SetSkinName(u"Caramel");
  TgxLookAndFeel* Slave = Make(Owner);
  TgxLookAndFeel* ByKind = Make();
  ByKind->SetKind(lfOffice11);
  ByKind->SetNativeStyle(false);
  ByKind->SetSkinName(u"");
  ASSERT_EQ(PainterName(Slave->Painter()), u"Caramel");

  // Registered as "Caramel": painter names are matched without regard to case.
  ASSERT_TRUE(gxLookAndFeelPaintersManager()->Unregister(u"caramel"));
  ASSERT_TRUE(gxLookAndFeelPaintersManager()->Unregister(u"Office11"));
  for (TgxLookAndFeel* L : {Owner, Slave})
    EXPECT_EQ(L->SkinPainter(), nullptr);
  EXPECT_EQ(PainterName(Owner->Painter()), u"UltraFlat"); // a call into each painter: clean under ASan
  EXPECT_EQ(PainterName(Slave->Painter()), u"UltraFlat");
  // ByKind has no skin to fall back from; the painter of its kind was the last choice, so without
  // it there is none.
  EXPECT_EQ(ByKind->Painter(), nullptr);
}

TEST_F(LookAndFeels, PrimaryNotifierHearsOfSystemColoursBeforeAnyLookAndFeel) {
  Watch(Make(), "look-and-feel");
  auto* Primary = New<TgxSystemPaletteChangedNotifier>(true); // made after the look-and-feel
  Primary->SetOnSystemPaletteChanged([this] { Log.push_back("primary"); });
  auto* Plain = New<TgxSystemPaletteChangedNotifier>(false);
  Plain->SetOnSystemPaletteChanged([this] { Log.push_back("plain"); });

  const INT Element = COLOR_WINDOW;
  const COLORREF Colour = GetSysColor(COLOR_WINDOW);
  // Writes back the colour just read, which announces a colour change without altering the
  // desktop.
  SetSysColors(1, &Element, &Colour);
  // The notifiers go before the ASSERT, which leaves the test when it fails and would leave them
  // behind with handlers pointing at this fixture.
  Primary->Free();
  Plain->Free();
  ASSERT_GE(Log.size(), 3u);
  EXPECT_EQ(Log[0], "primary");
  EXPECT_EQ(Log[1], "plain"); // the newest plain notifier first
  // N is reported although the value of native style is the same as before; it serves as the
  // signal to draw again.
  EXPECT_EQ(Log[2], "look-and-feel changed N");
}

// Visual styles switched at run time through the drawing theme: every look-and-feel chooses its painter
// again and its listeners hear one change, also one that assigns every value and its slave, which the
// root's change alone would not reach; one without native style keeps its painter.
TEST_F(LookAndFeels, SwitchingVisualStylesMakesEveryLookAndFeelChooseAgain) {
  // SetUp put the fake theme functions in place. They must go first, since this test switches
  // styles through KxSetVisualStyles and a fixed answer from ThemesInactive would stand in its
  // way.
  RestoreThemes();
  paintertest::ScopedVisualStyles Styles(true);
  TgxLookAndFeel* Office = Make();
  Office->SetKind(lfOffice11);
  TgxLookAndFeel* AssignsAll = Make();
  AssignsAll->SetKind(lfFlat);
  AssignsAll->SetNativeStyle(true);
  AssignsAll->SetSkinName(u"");
  TgxLookAndFeel* Classic = Make();
  Classic->SetNativeStyle(false);
  Classic->SetKind(lfStandard);
  struct Case {
    std::string Name;
    TgxLookAndFeel* L;
    const char16_t* Native;  // the painter with styles on
    const char16_t* Classic; // with styles off
  };
  const Case kCases[] = {{"inherits", Make(), u"Native", u"UltraFlat"},
                         {"office", Office, u"Native", u"Office11"},
                         {"assigns all", AssignsAll, u"Native", u"Flat"},
                         {"its slave", Make(AssignsAll), u"Native", u"Flat"},
                         {"classic", Classic, u"Standard", u"Standard"}};
  for (const Case& C : kCases)
    C.L->SetOnChanged([this, Name = C.Name](TgxLookAndFeel*, const TgxLookAndFeelValues& V) {
      // The name is copied into the handler because the look-and-feels live until TearDown, longer
      // than kCases.
      Log.push_back(Name + " changed " + Names(V));
    });
  // Off, back on, and on again, which broadcasts nothing.
  for (const auto& [On, Heard] : {std::pair{false, 1}, {true, 1}, {true, 0}}) {
    Log.clear();
    KxSetVisualStyles(On ? TRUE : FALSE);
    for (const Case& C : kCases) {
      SCOPED_TRACE(C.Name + (On ? " on" : " off"));
      EXPECT_EQ(PainterName(C.L->Painter()), String(On ? C.Native : C.Classic));
      EXPECT_EQ(std::count(Log.begin(), Log.end(), C.Name + " changed N"), Heard);
    }
    // Rules out events of other kinds: five look-and-feels give five entries for a real switch and
    // none for a repeated one.
    EXPECT_EQ(Log.size(), Heard * std::size(kCases));
  }
}

// A component that files a look-and-feel as a nested object.
class TLookAndFeelHost : public TComponent {
  KX_CLASS(TLookAndFeelHost, TComponent)
  KX_PUBLISHED(TLookAndFeelHost)
 public:
  // The nested object exists as soon as the host does, so reading from a stream finds something to
  // fill.
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    FLookAndFeel = New<TgxLookAndFeel>(this);
  }
  void Destroy() override {
    // Freed before the inherited Destroy, while the host it was created with is still whole.
    FreeAndNil(FLookAndFeel);
    Inherited::Destroy();
  }
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }

 private:
  TgxLookAndFeel* FLookAndFeel = nullptr;
};

void TLookAndFeelHost::PublishProperties(TPropertyTable& T) {
  // Only a getter is given, so the nested object is filled in place and cannot be exchanged.
  T.Object(u"LookAndFeel", &TLookAndFeelHost::LookAndFeel);
}

TEST_F(LookAndFeels, OnlyAssignedValuesAreFiledAndAnAssignedEmptySkinNameSurvives) {
  struct Case {
    const char* Note;
    TgxLookAndFeelValues Assigned;
    TgxLookAndFeelKind Kind;
    const char16_t* SkinName;
  };
  const Case kCases[] = {
      {"nothing assigned", {}, lfUltraFlat, u""},
      {"kind equal to the inherited one", {lfvKind}, lfUltraFlat, u""},
      {"empty skin name over a skinned root", {lfvSkinName, lfvNativeStyle}, lfUltraFlat, u""},
      {"a skin name", {lfvSkinName, lfvKind}, lfStandard, u"Caramel"},
  };
  // Gives the root a skin name that differs from the empty one. If the assigned empty name were
  // lost on the way, the copy would inherit and report Foggy.
  RootLookAndFeel()->SetSkinName(u"Foggy");
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Note);
    TOwned<TLookAndFeelHost> Written = MakeOwned<TLookAndFeelHost>(nullptr);
    TgxLookAndFeel* L = Written->LookAndFeel();
    // Setters are called only for the values of the row, because a setter marks its value as
    // assigned even when it equals the inherited one.
    if (C.Assigned.Contains(lfvKind)) L->SetKind(C.Kind);
    if (C.Assigned.Contains(lfvNativeStyle)) L->SetNativeStyle(false);
    if (C.Assigned.Contains(lfvSkinName)) L->SetSkinName(C.SkinName);

    TOwned<TMemoryStream> Stream = MakeOwned<TMemoryStream>();
    Stream->WriteComponent(Written.get());
    // Writing leaves the position at the end, where there is nothing to read.
    Stream->SetPosition(0);
    TOwned<TLookAndFeelHost> Read = MakeOwned<TLookAndFeelHost>(nullptr);
    Stream->ReadComponent(Read.get());

    TgxLookAndFeel* R = Read->LookAndFeel();
    // Compared as a set, so a value filed without being assigned fails as surely as one that was
    // lost.
    EXPECT_EQ(R->AssignedValues(), C.Assigned);
    EXPECT_EQ(R->GetKind(), C.Kind);
    // False only where the row assigned it; the other rows inherit true from the root.
    EXPECT_EQ(R->GetNativeStyle(), !C.Assigned.Contains(lfvNativeStyle));
    EXPECT_EQ(R->GetSkinName(), C.Assigned.Contains(lfvSkinName) ? String(C.SkinName) : String(u"Foggy"));
  }
}

} // namespace
