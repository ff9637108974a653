// The painters manager: name order and look-ups, duplicates and unknown names, listeners; the painters
// unit's start-up with the standard painter table; the geometry routines; touchable sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/WinGDI.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// Every painter of these tests counts its frees.
Integer FreedPainters = 0;

// Counts in Destroy, so a free shows up whichever path leads to it: a refused registration, a
// removal by name or the shutdown of the unit. Name and style are left to the classes made by the
// macro below.
class TCountedPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TCountedPainter, TgxCustomLookAndFeelPainter)
 public:
  void Destroy() override {
    ++FreedPainters;
    Inherited::Destroy();
  }
};

// One class per painter identity, as the standard painter table wants classes.
#define KX_TEST_PAINTER(Cls, AName, AStyle)                                                                  \
  class Cls : public TCountedPainter {                                                                       \
    KX_CLASS(Cls, TCountedPainter)                                                                           \
   public:                                                                                                   \
    String LookAndFeelName() override { return AName; }                                                      \
    TgxLookAndFeelStyle LookAndFeelStyle() override { return AStyle; }                                       \
  };
// The first five take the names and styles of the standard painters, so they can stand in their
// slots or collide with them. The last three share one style, and Foggy and FOGGY differ in case
// alone, which is what the look-up and duplicate tests need.
KX_TEST_PAINTER(TFlatTestPainter, u"Flat", lfsFlat)
KX_TEST_PAINTER(TOffice11TestPainter, u"Office11", lfsOffice11)
KX_TEST_PAINTER(TStandardTestPainter, u"Standard", lfsStandard)
KX_TEST_PAINTER(TUltraFlatTestPainter, u"UltraFlat", lfsUltraFlat)
KX_TEST_PAINTER(TNativeTestPainter, u"Native", lfsNative)
KX_TEST_PAINTER(TFoggyTestPainter, u"Foggy", lfsSkin)
KX_TEST_PAINTER(TFoggyUpperTestPainter, u"FOGGY", lfsSkin)
KX_TEST_PAINTER(TCaramelTestPainter, u"Caramel", lfsSkin)
#undef KX_TEST_PAINTER

template <class T> TgxCustomLookAndFeelPainter* Make() {
  // The caller gets a raw pointer and hands it to Register, which either keeps the painter or
  // frees it.
  return New<T>();
}

// Listeners write to one shared log, so the order in which several of them are told can be read
// from it.
class TRecordingListener : public IgxLookAndFeelPainterListener {
 public:
  TRecordingListener(std::vector<std::string>& ALog, std::string AName) : Log(ALog), Name(std::move(AName)) {}
  void PainterAdded(TgxCustomLookAndFeelPainter* APainter) override { Record("added", APainter); }
  void PainterRemoved(TgxCustomLookAndFeelPainter* APainter) override {
    Record("removed", APainter);
    if (RaiseOnRemove) throw Exception(u"listener failed");
  }
  bool RaiseOnRemove = false;

 private:
  void Record(const char* AWhat, TgxCustomLookAndFeelPainter* APainter) {
    // The name is asked of the painter itself, so a removed painter must still be alive while
    // listeners are told. The copy to std::string takes one char per UTF-16 unit, which keeps
    // plain ASCII names intact.
    const String N = APainter->LookAndFeelName();
    Log.push_back(Name + " " + AWhat + " " + std::string(N.begin(), N.end()));
  }
  std::vector<std::string>& Log;
  std::string Name;
};

class PaintersManager : public ::testing::Test {
 protected:
  // The skins unit is started before each test although TearDown does not finalize it; what is
  // registered then is the baseline in FirstCount. The free counter is cleared last, because the
  // clean-up of the test before may have freed counted painters.
  void SetUp() override {
    kxSkinsInitialize();
    Manager = gxLookAndFeelPaintersManager();
    ASSERT_NE(Manager, nullptr);
    FirstCount = Manager->Count();
    FreedPainters = 0;
  }
  // Only what a test added goes: the standard painters stay registered for the tests that follow.
  void TearDown() override {
    for (const String& AName : Added)
      Manager->Unregister(AName);
  }
  // The name is copied before Register, since a refused painter is already freed when the call
  // returns. Only accepted names are noted, so TearDown cannot remove a standard painter whose
  // name a test tried to take.
  bool Add(TgxCustomLookAndFeelPainter* APainter) {
    const String AName = APainter->LookAndFeelName();
    const bool Result = Manager->Register(APainter);
    if (Result) Added.push_back(AName);
    return Result;
  }
  std::vector<String> ListedNames() const {
    std::vector<String> Names;
    for (Integer I = 0; I < Manager->Count(); ++I)
      Names.push_back(Manager->Items(I)->LookAndFeelName());
    return Names;
  }

  // Borrowed from the skins unit: the manager goes with kxSkinsFinalize, so a test that restarts
  // the unit has to fetch it again.
  TgxLookAndFeelPaintersManager* Manager = nullptr;
  Integer FirstCount = 0;
  std::vector<String> Added;
};

// The built-in painters: each slot of the table holds its class, and start-up registers one painter of
// each under its name and style.
TEST_F(PaintersManager, StartUpRegistersTheFiveStandardPainters) {
  struct Case {
    TgxStandardPainterSlot Slot;
    const char16_t* ClassName;
    const char16_t* Name;
    TgxLookAndFeelStyle Style;
  };
  const Case kCases[] = {
      {spsFlat, u"TgxFlatLookAndFeelPainter", u"Flat", lfsFlat},
      {spsOffice11, u"TgxOffice11LookAndFeelPainter", u"Office11", lfsOffice11},
      {spsStandard, u"TgxStandardLookAndFeelPainter", u"Standard", lfsStandard},
      {spsUltraFlat, u"TgxUltraFlatLookAndFeelPainter", u"UltraFlat", lfsUltraFlat},
      {spsNative, u"TgxWinXPLookAndFeelPainter", u"Native", lfsNative},
  };
  EXPECT_EQ(ListedNames(), (std::vector<String>{u"Flat", u"Native", u"Office11", u"Standard", u"UltraFlat"}));
  for (const Case& C : kCases) {
    ASSERT_NE(gxStandardPainterClass(C.Slot), nullptr) << C.Style;
    TgxCustomLookAndFeelPainter* APainter = Manager->GetPainter(C.Style);
    ASSERT_NE(APainter, nullptr) << C.Style;
    EXPECT_EQ(APainter->ClassType(), gxStandardPainterClass(C.Slot));
    EXPECT_EQ(APainter->ClassName(), String(C.ClassName));
    EXPECT_EQ(APainter->LookAndFeelName(), String(C.Name));
    EXPECT_EQ(Manager->GetPainter(String(C.Name)), APainter);
  }
}

TEST_F(PaintersManager, ListsByNameAndLooksUpTheFirstMatch) {
  // Found starts on a real painter to show that a failed look-up resets it to nullptr and does not
  // leave the old value.
  TgxCustomLookAndFeelPainter* Found = Manager->Items(0);
  EXPECT_FALSE(Manager->GetPainter(lfsSkin, Found)); // no skin yet
  EXPECT_EQ(Found, nullptr);
  for (auto* P : {Make<TFoggyTestPainter>(), Make<TCaramelTestPainter>()})
    EXPECT_TRUE(Add(P));
  EXPECT_FALSE(Add(Make<TUltraFlatTestPainter>())); // the name is the standard painter's
  EXPECT_EQ(ListedNames(), (std::vector<String>{u"Caramel", u"Flat", u"Foggy", u"Native", u"Office11",
                                                u"Standard", u"UltraFlat"}));

  // Caramel was registered after Foggy, so the order of registration plays no part.
  EXPECT_EQ(Manager->GetPainter(lfsSkin)->LookAndFeelName(), u"Caramel"); // the skin whose name sorts first
  EXPECT_EQ(Manager->GetPainter(u"native")->LookAndFeelStyle(), lfsNative);
  EXPECT_EQ(Manager->GetPainter(u"ULTRAFLAT")->LookAndFeelStyle(), lfsUltraFlat);
  EXPECT_FALSE(Manager->GetPainter(u"Nowhere", Found));
  EXPECT_EQ(Found, nullptr);
  EXPECT_EQ(Manager->GetPainter(u""), nullptr);
}

TEST_F(PaintersManager, RegistrationAndRemovalTellListenersNewestFirst) {
  std::vector<std::string> Log;
  TRecordingListener First(Log, "first"), Second(Log, "second");
  Manager->AddListener(&First);
  Manager->AddListener(&Second);

  EXPECT_TRUE(Manager->Register(Make<TFoggyTestPainter>()));
  EXPECT_FALSE(Add(Make<TFoggyUpperTestPainter>())); // same name in other case: freed
  EXPECT_EQ(FreedPainters, 1);
  EXPECT_EQ(Manager->Count(), FirstCount + 1);
  EXPECT_EQ(Manager->GetPainter(u"foggy")->LookAndFeelName(), u"Foggy");

  EXPECT_FALSE(Manager->Unregister(u"Nowhere"));
  EXPECT_EQ(Manager->Count(), FirstCount + 1);

  // Second was added last and hears first; its exception ends the round, so First has no removed
  // entry in the log. The exception still reaches the caller, with the painter freed and the count
  // back at its start value.
  Second.RaiseOnRemove = true;
  EXPECT_THROW(Manager->Unregister(u"FOGGY"), Exception);
  EXPECT_EQ(FreedPainters, 2); // freed although the listener raised
  EXPECT_EQ(Manager->Count(), FirstCount);
  EXPECT_EQ(Log,
            (std::vector<std::string>{"second added Foggy", "first added Foggy", "second removed Foggy"}));
  // The manager outlives the listeners, which are locals here, so both are taken off before the
  // test ends.
  Manager->RemoveListener(&First);
  Manager->RemoveListener(&Second);
  EXPECT_TRUE(Manager->Listeners().empty());
}

TEST_F(PaintersManager, StartUpRegistersTheStandardPaintersBeforeTheRootExists) {
  // The class table outlives a restart of the unit, so its contents are kept here and put back at
  // the end for the tests that follow.
  TgxCustomLookAndFeelPainterClass Saved[gxStandardPainterSlotCount];
  for (Integer I = 0; I < gxStandardPainterSlotCount; ++I)
    Saved[I] = gxStandardPainterClass(static_cast<TgxStandardPainterSlot>(I));
  kxSkinsFinalize();
  EXPECT_EQ(RootLookAndFeel(), nullptr);
  EXPECT_EQ(gxLookAndFeelPaintersManager(), nullptr);
  EXPECT_EQ(gxIndicatorImages, nullptr);
  // Each class goes to the slot numbered by its index here, so the order has to follow
  // TgxStandardPainterSlot. The table is filled while the unit is down because start-up reads it.
  const TClass Classes[gxStandardPainterSlotCount] = {
      TFlatTestPainter::StaticClass(), TOffice11TestPainter::StaticClass(),
      TStandardTestPainter::StaticClass(), TUltraFlatTestPainter::StaticClass(),
      TNativeTestPainter::StaticClass()};
  for (Integer I = 0; I < gxStandardPainterSlotCount; ++I)
    gxSetStandardPainterClass(static_cast<TgxStandardPainterSlot>(I), Classes[I]);

  kxSkinsInitialize();
  Manager = gxLookAndFeelPaintersManager();
  EXPECT_EQ(ListedNames(), (std::vector<String>{u"Flat", u"Native", u"Office11", u"Standard", u"UltraFlat"}));
  for (Integer I = 0; I < Manager->Count(); ++I)
    EXPECT_NE(dynamic_cast<TCountedPainter*>(Manager->Items(I)), nullptr); // the classes of the table
  ASSERT_NE(RootLookAndFeel(), nullptr);
  // That the root finds a painter of the table at once shows that registration came first: Native
  // where visual styles are available, UltraFlat elsewhere.
  EXPECT_EQ(RootLookAndFeel()->Painter()->LookAndFeelName(),
            AreVisualStylesAvailable() ? u"Native" : u"UltraFlat");
  EXPECT_NE(gxIndicatorImages, nullptr);
  EXPECT_NE(StdScrollBitmaps[0], nullptr);

  RegisterStandardLookAndFeelPainters(); // every name is taken: each newcomer is freed
  EXPECT_EQ(Manager->Count(), 5);
  EXPECT_EQ(FreedPainters, 5);

  // Five refused newcomers and the five painters still registered make 10.
  kxSkinsFinalize();
  EXPECT_EQ(FreedPainters, 10); // the manager frees what is still registered
  for (Integer I = 0; I < gxStandardPainterSlotCount; ++I)
    gxSetStandardPainterClass(static_cast<TgxStandardPainterSlot>(I), nullptr);
  kxSkinsInitialize();
  EXPECT_EQ(gxLookAndFeelPaintersManager()->Count(), 0); // an empty table registers nothing

  kxSkinsFinalize();
  for (Integer I = 0; I < gxStandardPainterSlotCount; ++I)
    gxSetStandardPainterClass(static_cast<TgxStandardPainterSlot>(I), Saved[I]);
  kxSkinsInitialize();
  Manager = gxLookAndFeelPaintersManager();
  EXPECT_EQ(Manager->Count(), FirstCount);
  EXPECT_EQ(Manager->GetPainter(u"Standard")->ClassType(), Saved[spsStandard]);
}

TEST(PainterGeometry, TextRectAndSchedulerPolygons) {
  EXPECT_EQ(gxTextRect(TRect(10, 20, 50, 40)), TRect(12, 22, 48, 38));

  struct Case {
    TRect R;
    std::vector<TPoint> Group;
    std::vector<TPoint> Milestone;
  };
  // Right and bottom are exclusive, so the bar's last column is Right - 1, 19 for a width of 20.
  // The milestone's b is the square's side brought down to an even number, 7 to 6 and 9 to 8, so
  // that its half is whole.
  const Case kCases[] = {
      // 20 x 10: the bar is 6 high after the 2-pixel insets, a = 3; the square is 10 wide, b = 10.
      {TRect(0, 0, 20, 10),
       {{0, 2}, {19, 2}, {19, 8}, {16, 5}, {3, 5}, {0, 8}},
       {{5, 5}, {10, 0}, {15, 5}, {10, 10}}},
      // 10 x 7: a 7 x 7 square centred at x 1, b = 6; the bar is 3 high, a = 1.
      {TRect(0, 0, 10, 7),
       {{0, 2}, {9, 2}, {9, 5}, {8, 4}, {1, 4}, {0, 5}},
       {{1, 3}, {4, 0}, {7, 3}, {4, 6}}},
      // 9 high bar of odd height: 5 after the insets, a = 2.
      {TRect(4, 4, 13, 13),
       {{4, 6}, {12, 6}, {12, 11}, {10, 9}, {6, 9}, {4, 11}},
       {{4, 8}, {8, 4}, {12, 8}, {8, 12}}},
  };
  for (const Case& C : kCases) {
    // One vector serves both calls, so the second has to replace the points of the first and not
    // add to them.
    std::vector<TPoint> Points;
    gxGetSchedulerGroupPolygon(C.R, Points);
    EXPECT_EQ(Points, C.Group);
    gxGetSchedulerMilestonePolygon(C.R, Points);
    EXPECT_EQ(Points, C.Milestone);
  }
}

TEST_F(PaintersManager, TouchModeRaisesTouchableSizesScaledToTheScreen) {
  struct Case {
    Integer Dpi;
    bool Touch;
    Integer Value;
    Integer Expected;
  };
  // At 96 dpi the minimum is 27; at 144 it is 27 x 1.5 = 40.5, rounded to 41. It applies with
  // touch mode on and to positive values: 0 and -4 come back as they are, and so does 30, already
  // above the minimum.
  const Case kCases[] = {
      {96, false, 10, 10}, {96, true, 10, 27},  {96, true, 30, 30},  {96, true, 0, 0},
      {96, true, -4, -4},  {144, true, 10, 41}, {144, true, 40, 41}, {144, false, 10, 10},
  };
  TgxLookAndFeelController* Controller = New<TgxLookAndFeelController>(nullptr);
  std::vector<std::string> Heard;
  // The handler is set after the controller exists, so it hears just the switches of the loop. The
  // table runs off, on six times, off, which makes two changes; setting the mode that is already
  // in force is silent.
  RootLookAndFeel()->SetOnChanged([&](TgxLookAndFeel*, const TgxLookAndFeelValues& V) {
    Heard.push_back(V == TgxLookAndFeelValues{lfvKind, lfvNativeStyle, lfvSkinName} ? "all" : "some");
  });
  for (const Case& C : kCases) {
    paintertest::ScopedDpi Screen(C.Dpi);
    Controller->SetTouchMode(C.Touch);
    EXPECT_EQ(Controller->TouchMode(), gxIsTouchModeEnabled);
    Integer Value = C.Value;
    kxAdjustToTouchableSize(Value);
    EXPECT_EQ(Value, C.Expected) << C.Dpi << " dpi, " << C.Value;
    TSize Size(C.Value, 100);
    kxAdjustToTouchableSize(Size);
    EXPECT_EQ(Size, TSize(C.Expected, 100));
  }
  EXPECT_EQ(Heard,
            (std::vector<std::string>{"all", "all"})); // only the two changes of the switch refresh the root
  // The handler refers to the local Heard, so it is detached before that goes out of scope.
  RootLookAndFeel()->SetOnChanged(nullptr);
  Controller->Free(); // the last controller: touch mode goes back off
  EXPECT_FALSE(gxIsTouchModeEnabled);
}

} // namespace
