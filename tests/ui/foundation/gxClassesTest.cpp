// The shared timer on the fake clock, the class registries, object links, the early removal notice,
// the auto-width shares and the small routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/kxHooks.h"

namespace {

// Tests the foundation's timers, resolution scaling, class registries, object links, width sharing
// and small helpers. The persistent classes form a tree, TB and TC under TA and TD under TB, that
// the registry tests search; the plain ones are what gets registered against them. Timer tests run
// on a fixture with a fake clock, so time moves only when a test advances it, and ticks are heard
// when the messages are pumped. The other helpers record what reaches them, and the tests compare
// those records, order included.
class TA : public TPersistent {
  KX_CLASS(TA, TPersistent)
};
class TB : public TA {
  KX_CLASS(TB, TA)
};
class TC : public TA {
  KX_CLASS(TC, TA)
};
class TD : public TB {
  KX_CLASS(TD, TB)
};
class TRegA : public TObject {
  KX_CLASS(TRegA, TObject)
};
class TRegB : public TObject {
  KX_CLASS(TRegB, TObject)
};
class TRegC : public TObject {
  KX_CLASS(TRegC, TObject)
};

class SharedTimer : public ::testing::Test {
 protected:
  void SetUp() override { SetClock(&clock_); }
  // Moves the clock and handles what became due; the number of ticks heard.
  Integer Run(Integer AMilliseconds) {
    Integer Before = ticks_;
    clock_.Advance(AMilliseconds);
    KxHeadlessProcessMessages();
    return ticks_ - Before;
  }
  // The handler captures the fixture, so a timer holding it has to be freed before the test ends.
  TNotifyEvent Counter() {
    return [this](TObject*) { ++ticks_; };
  }
  TFakeClock clock_;
  Integer ticks_ = 0;
};

TEST_F(SharedTimer, StartsOnlyWithAHandlerAndRestartsOnlyOnAChange) {
  TgxTimer* T = New<TgxTimer>(nullptr);
  EXPECT_TRUE(T->Enabled());
  EXPECT_EQ(T->Interval(), 1000u);
  EXPECT_FALSE(T->TimerOn()); // no handler yet
  T->SetOnTimer(Counter());
  EXPECT_TRUE(T->TimerOn());
  EXPECT_EQ(Run(999), 0);
  EXPECT_EQ(Run(1), 1);

  EXPECT_EQ(Run(600), 0);
  T->SetInterval(1000); // the same interval: the count goes on
  T->SetInterval(0);    // ignored
  // 600 + 400 completes the 1000 ms. Had the calls above restarted the count, the tick would need
  // another 600.
  EXPECT_EQ(Run(400), 1);
  EXPECT_EQ(T->Interval(), 1000u);

  T->SetInterval(300); // a change restarts
  EXPECT_EQ(Run(299), 0);
  EXPECT_EQ(Run(1), 1);
  T->SetEnabled(false);
  EXPECT_FALSE(T->TimerOn());
  EXPECT_EQ(Run(1000), 0);
  T->SetEnabled(true);
  EXPECT_EQ(Run(300), 1);
  T->Free();
  EXPECT_EQ(Run(1000), 0);
}

TEST_F(SharedTimer, ManyTimersShareOneWindowAndAStaleTimerMessageCallsNothing) {
  TgxTimer* Fast = gxCreateTimer(Counter(), 100);
  Integer SlowTicks = 0;
  // Slow is captured by reference because it is assigned only after gxCreateTimer returns; the
  // handler reads it later, during a pump. It counts apart from ticks_, so Run hears Fast alone.
  TgxTimer* Slow = gxCreateTimer(250, true, [&](TObject* Sender) {
    EXPECT_EQ(Sender, Slow);
    ++SlowTicks;
  });
  Integer FastTicks = 0;
  // Ten steps of 50 ms make 500 ms: five ticks at 100 and two at 250. A step is shorter than
  // either interval, so neither timer falls due twice before a pump.
  for (Integer Step = 0; Step < 10; ++Step)
    FastTicks += Run(50);
  EXPECT_EQ(FastTicks, 5);
  EXPECT_EQ(SlowTicks, 2);
  EXPECT_EQ(ActiveTimerList()->size(), 2u);

  // A timer message of a stopped timer, still on its way, is ignored.
  Fast->SetEnabled(false);
  PostMessageW(gxTimerWindow()->Handle(), WM_TIMER, Fast->EventID(), 0);
  // Run(0) pumps without moving the clock, so a tick here could come only from the posted message.
  EXPECT_EQ(Run(0), 0);
  EXPECT_EQ(ActiveTimerList()->size(), 1u);
  Fast->Free();
  Slow->Free();
  EXPECT_TRUE(ActiveTimerList()->empty());
}

TEST_F(SharedTimer, AFailingHandlerIsReportedAndTheTimerGoesOn) {
  static Integer Reported = 0;
  Reported = 0;
  kxApplicationExceptionHandler = [](TObject*) { ++Reported; };
  TgxTimer* T = gxCreateTimer(
      [&](TObject*) {
        // Counted before the throw, so Run sees the tick although the handler fails.
        ++ticks_;
        throw Exception("tick failed");
      },
      50);
  EXPECT_EQ(Run(50), 1);
  EXPECT_EQ(Run(50), 1);
  EXPECT_EQ(Reported, 2);
  T->Free();
  kxApplicationExceptionHandler = nullptr;
}

// Records the scalings it is asked for.
class TScaled : public TgxScalableComponent {
  KX_CLASS(TScaled, TgxScalableComponent)
 public:
  std::vector<std::pair<Integer, Integer>> Scales;

 protected:
  // Keeps the pair instead of scaling: M is the current resolution and D the stored one.
  void ChangeScale(Integer M, Integer D) override { Scales.push_back({M, D}); }
};

TEST(ScalableComponent, TheStoredResolutionScalesOnLoad) {
  TScaled* Probe = New<TScaled>(nullptr);
  const Integer Current = Probe->PixelsPerInch();
  Probe->Free();
  using TScales = std::vector<std::pair<Integer, Integer>>;
  // With a current resolution of 96, the second case stores 192 and expects one call with 96 and
  // 192, which would halve a size.
  struct Case {
    Integer Stored;
    bool Scalable;
    TScales Expected;
  } const kCases[] = {
      {Current, true, {}},                           // written even when it is the current one
      {2 * Current, true, {{Current, 2 * Current}}}, // once, from the stored to the current one
      {Current + 24, true, {{Current, Current + 24}}},
      {2 * Current, false, {}}, // not scalable: only the value follows
  };
  for (const Case& C : kCases) {
    TScaled* Source = New<TScaled>(nullptr);
    Source->SetPixelsPerInch(C.Stored);
    auto Stream = MakeOwned<TMemoryStream>();
    Stream->WriteComponent(Source);
    Source->Free();

    TScaled* Target = New<TScaled>(nullptr);
    Target->SetScalable(C.Scalable);
    // Writing leaves the position at the end, so the stream is rewound before it is read.
    Stream->SetPosition(0);
    Stream->ReadComponent(Target);
    EXPECT_EQ(C.Expected, Target->Scales) << C.Stored << (C.Scalable ? "" : " not scalable");
    EXPECT_EQ(Current, Target->PixelsPerInch());
    Target->Free();
  }

  // A resolution of 0 or below in a stream is refused, not divided by.
  for (Integer Bad : {0, -96}) {
    TScaled* Source = New<TScaled>(nullptr);
    // The bad value passes the setter and the writer; the reader is what refuses it, before any
    // scaling is recorded.
    Source->SetPixelsPerInch(Bad);
    auto Stream = MakeOwned<TMemoryStream>();
    Stream->WriteComponent(Source);
    Source->Free();
    TScaled* Target = New<TScaled>(nullptr);
    Stream->SetPosition(0);
    EXPECT_THROW(Stream->ReadComponent(Target), EReadError) << Bad;
    EXPECT_TRUE(Target->Scales.empty());
    Target->Free();
  }
}

TEST(ClassRegistries, TheClassListKeepsAncestorsFirstAndFindsTheNearest) {
  auto* L = New<TgxRegisteredClassList>();
  // Spells the list by the second letter of each class name, so TA, TC, TB reads "ACB".
  auto Order = [&] {
    std::string S;
    for (Integer I = 0; I < L->Count(); ++I)
      S += L->Items(I).ItemClass->Name[1];
    return S;
  };
  L->Register(TA::StaticClass(), TRegA::StaticClass());
  L->Register(TB::StaticClass(), TRegB::StaticClass());
  L->Register(TC::StaticClass(), TRegC::StaticClass());
  EXPECT_EQ(Order(), "ACB");
  // TD has no entry of its own. Its parent TB is nearer than TA, so TB's entry answers.
  EXPECT_EQ(L->FindClass(TD::StaticClass()), TRegB::StaticClass());
  EXPECT_EQ(L->FindClass(TC::StaticClass()), TRegC::StaticClass());
  EXPECT_EQ(L->FindClass(TPersistent::StaticClass()), nullptr);
  Integer Index = -1;
  EXPECT_FALSE(L->Find(TPersistent::StaticClass(), Index));
  EXPECT_EQ(Index, 0); // the lowest entry of a descendant

  L->Register(TB::StaticClass(), TRegC::StaticClass()); // the later pair is found first
  EXPECT_EQ(L->FindClass(TD::StaticClass()), TRegC::StaticClass());
  // Removal goes by the pair, not by the item class alone: TB keeps its first entry, which is
  // found again.
  L->Unregister(TB::StaticClass(), TRegC::StaticClass());
  EXPECT_EQ(L->FindClass(TD::StaticClass()), TRegB::StaticClass());
  L->Free();

  L = New<TgxRegisteredClassList>();
  L->Register(TB::StaticClass(), TRegB::StaticClass());
  L->Register(TA::StaticClass(), TRegA::StaticClass());
  EXPECT_EQ(Order(), "AB");
  L->Free();
}

TEST(ClassRegistries, DescribedClassesSortByTheShortDescription) {
  auto* R = New<TgxRegisteredClasses>(true);
  R->Register(TB::StaticClass(), u"beta|the second");
  R->Register(TA::StaticClass(), u"Gamma");
  R->Register(TC::StaticClass(), u"alpha|the first");
  R->Register(TB::StaticClass(), u"again"); // already listed
  EXPECT_EQ(R->Count(), 3);
  // The short description is the text before the bar. Until sorting is on, entries keep the order
  // of registration, and the repeated TB has not replaced its text.
  EXPECT_EQ(R->Descriptions(0), u"beta");
  // Letter case does not decide the order: by character code the capital in "Gamma" would come
  // first, yet it ends up last.
  R->SetSorted(true);
  EXPECT_EQ(R->Items(0), TC::StaticClass());
  EXPECT_EQ(R->Items(1), TB::StaticClass());
  EXPECT_EQ(R->Items(2), TA::StaticClass());
  EXPECT_EQ(R->Hints(0), u"alpha|the first");
  R->Register(TD::StaticClass(), u"delta");
  // A sorted list takes a new entry in its place: alpha, beta, delta, Gamma gives index 2.
  EXPECT_EQ(R->GetIndexByClass(TD::StaticClass()), 2);
  EXPECT_EQ(R->FindByClassName(u"TD"), TD::StaticClass());
  EXPECT_EQ(R->FindByClassName(u"td"), nullptr);
  EXPECT_EQ(GetClass(u"TD"), TD::StaticClass()); // in the runtime's registry too
  R->Unregister(TD::StaticClass());
  EXPECT_EQ(R->GetIndexByClass(TD::StaticClass()), -1);
  R->Free();
  // The runtime's registry outlives R, so the test takes its classes out of it.
  UnRegisterClasses({TA::StaticClass(), TB::StaticClass(), TC::StaticClass(), TD::StaticClass()});
}

class TWatchingOwner : public TComponent {
  KX_CLASS(TWatchingOwner, TComponent)
 public:
  std::vector<std::string>* Log = nullptr;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == opRemove && Log) Log->push_back("owner told");
    Inherited::Notification(AComponent, Operation);
  }
};
class TDying : public TgxComponent {
  KX_CLASS(TDying, TgxComponent)
 public:
  std::vector<std::string>* Log = nullptr;
  void Destroy() override {
    // Logged ahead of the inherited call, so an entry before this one was made before destruction
    // began. Log is not checked for null and must be set before the object is freed.
    Log->push_back("destroy");
    Inherited::Destroy();
  }
};

TEST(ObjectLinks, ClearedWhenTheObjectGoesAndFreedByTheirHolders) {
  std::vector<std::string> Log;
  auto* Owner = New<TWatchingOwner>(nullptr);
  Owner->Log = &Log;
  auto* C = New<TDying>(Owner);
  C->Log = &Log;
  TgxObjectLink* Links[] = {gxAddObjectLink(C), gxAddObjectLink(C), gxAddObjectLink(C)};
  TgxObjectLink* Other = gxAddObjectLink(Owner);
  EXPECT_EQ(gxAddObjectLink(nullptr), nullptr);
  C->Free(); // the owner hears before the destruction begins (and again as the runtime removes it)
  EXPECT_EQ(Log, (std::vector<std::string>{"owner told", "destroy", "owner told"}));
  // The links outlive their object: Ref turns null, but each link stays until its holder removes
  // it below.
  for (TgxObjectLink* L : Links)
    EXPECT_EQ(L->Ref, nullptr);
  EXPECT_EQ(Other->Ref, Owner);
  gxClearObjectLinks(Owner);
  for (TgxObjectLink* L : Links)
    gxRemoveObjectLink(L);
  gxRemoveObjectLink(Other);
  gxRemoveObjectLink(nullptr);
  Owner->Free();
}

TEST(AutoWidth, SharesFollowWidthsMinimumsAndFixedItems) {
  struct Item {
    Integer width, min;
    bool fixed;
  };
  // In the first case the shares are 50 * 100 / 200 = 25 and 150 * 100 / 200 = 75. In the second,
  // 25 is below the minimum, so the item takes 40 and the other the remaining 60. In the third,
  // the fixed item keeps 50 and leaves 50.
  struct Case {
    Integer available;
    std::vector<Item> items;
    std::vector<Integer> expected;
  } const kCases[] = {
      {100, {{50, 0, false}, {150, 0, false}}, {25, 75}},
      {100, {{50, 40, false}, {150, 0, false}}, {40, 60}},
      {100, {{50, 0, true}, {150, 0, false}}, {50, 50}},
      {100, {{1, 0, false}, {1, 0, false}, {1, 0, false}}, {33, 34, 33}}, // the shares add up
      {100, {{10, 30, false}, {10, 30, false}, {80, 0, false}}, {30, 30, 40}},
      {60, {{0, 0, true}, {0, 0, false}}, {0, 0}}, // a zero total: the divisions answer -1 twice
  };
  for (const Case& C : kCases) {
    auto* A = New<TgxAutoWidthObject>(static_cast<Integer>(C.items.size()));
    A->SetAvailableWidth(C.available);
    for (const Item& I : C.items) {
      TgxAutoWidthItem* It = A->AddItem();
      It->Width = I.width;
      It->MinWidth = I.min;
      It->Fixed = I.fixed;
    }
    A->Calculate();
    std::vector<Integer> Got;
    for (Integer I = 0; I < A->Count(); ++I)
      Got.push_back(A->Items(I)->AutoWidth);
    EXPECT_EQ(Got, C.expected) << "case " << (&C - kCases);
    A->Free();
  }
}

TEST(SmallRoutines, RangeCentreSignCharactersAndClassNames) {
  struct Case {
    // The middle of -3 and 0 is -1.5 and gives -2: halves go down, not toward zero. The bounds may
    // come in either order, as 3 and 0 show.
    Integer a, b, center;
  } const kCenters[] = {{-3, 0, -2}, {3, 0, 1}, {-4, 0, -2}, {5, 6, 5}, {-5, -6, -6}};
  for (const Case& C : kCenters)
    EXPECT_EQ(GetRangeCenter(C.a, C.b), C.center) << C.a << " " << C.b;
  EXPECT_EQ(gxSign(0.0), 1);
  EXPECT_EQ(gxSign(-0.5), -1);
  // Positions count from 1 in UTF-16 units. The middle character takes units 2 and 3, so the last
  // letter sits at 4.
  const String Text = u"a\U0001F600b";
  EXPECT_EQ(gxStrCharLength(Text, 1), 1);
  EXPECT_EQ(gxStrCharLength(Text, 2), 2);
  EXPECT_EQ(gxStrCharLength(Text, 4), 1);
  EXPECT_EQ(gxGetClassName(gxTimerWindow()->Handle()), u"TgxMessageWindow");
  EXPECT_EQ(gxGetClassName(nullptr), u"");
}

} // namespace
