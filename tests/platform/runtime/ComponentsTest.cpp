#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Components.h"

namespace {
std::vector<String> gFreed;

class TProbe : public TComponent {
  KX_CLASS(TProbe, TComponent)
 public:
  TComponent* Watched = nullptr;
  void Destroy() override {
    gFreed.push_back(Name());
    Inherited::Destroy();
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    Inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Watched) Watched = nullptr;
  }
};
} // namespace

TEST(Components, OwnerFreesOwnedComponentsLastFirst) {
  gFreed.clear();
  auto* owner = New<TProbe>(nullptr);
  owner->SetName(u"Owner");
  auto* a = New<TProbe>(owner);
  a->SetName(u"A");
  auto* b = New<TProbe>(owner);
  b->SetName(u"B");
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->FindComponent(u"b"), b);
  EXPECT_EQ(b->ComponentIndex(), 1);
  a->Free(); // leaves its owner's list
  EXPECT_EQ(owner->ComponentCount(), 1);
  owner->Free();
  EXPECT_EQ(gFreed, (std::vector<String>{u"A", u"Owner", u"B"}));
}

TEST(Components, NamesAreUniqueValidIdentifiers) {
  auto* owner = New<TComponent>(nullptr);
  auto* a = New<TComponent>(owner);
  a->SetName(u"Timer1");
  auto* b = New<TComponent>(owner);
  EXPECT_THROW(b->SetName(u"TIMER1"), EComponentError);
  EXPECT_THROW(b->SetName(u"1abc"), EComponentError);
  b->SetName(u"Timer2");
  a->SetName(u"timer1"); // renaming to itself in another case is fine
  EXPECT_EQ(a->Name(), u"timer1");
  owner->Free();
}

TEST(Components, FreeNotificationClearsReferences) {
  auto* watcher = New<TProbe>(nullptr);
  auto* other = New<TComponent>(nullptr);
  watcher->Watched = other;
  other->FreeNotification(watcher);
  other->Free();
  EXPECT_EQ(watcher->Watched, nullptr);
  // A watcher freed first is forgotten: freeing the watched one afterwards must not touch it.
  auto* third = New<TComponent>(nullptr);
  third->FreeNotification(watcher);
  watcher->Free();
  third->Free();
}

namespace {
// What components were told: "Receiver<-Subject+" for an insertion, "-" for a removal.
std::vector<std::string> gTold;

class TListener : public TComponent {
  KX_CLASS(TListener, TComponent)
 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    Inherited::Notification(AComponent, Operation);
    gTold.push_back(StringToUTF8(Name() + u"<-" + AComponent->Name()) + (Operation == opInsert ? "+" : "-"));
  }
};

// Named before it joins Owner, so that the owner is told its name.
TListener* NewListener(TComponent* Owner, const String& Name) {
  auto* c = New<TListener>(nullptr);
  c->SetName(Name);
  if (Owner) Owner->InsertComponent(c);
  return c;
}
} // namespace

// An owner hears every component joining or leaving it; a component linked by FreeNotification hears of
// the other's end once, and of its leaving an owner they share; the other owned components hear nothing.
TEST(Components, OnlyTheOwnerAndLinkedComponentsAreTold) {
  struct Case {
    const char* What;
    std::function<void(TComponent* Owner, TComponent* Subject, TComponent* Other)> Run;
    std::vector<std::string> Told; // sorted
  };
  const Case kCases[] = {
      {"the subject freed",
       [](TComponent*, TComponent* S, TComponent*) { S->Free(); },
       {"Far<-Subject-", "Owner<-Subject-", "Watcher<-Subject-"}},
      {"a component added",
       [](TComponent* O, TComponent*, TComponent*) { NewListener(O, u"Late"); },
       {"Owner<-Late+"}},
      {"the subject moved to another owner",
       [](TComponent*, TComponent* S, TComponent* Other) { Other->InsertComponent(S); },
       {"Other<-Subject+", "Owner<-Subject-", "Watcher<-Subject-"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.What);
    TListener* owner = NewListener(nullptr, u"Owner");
    TListener* other = NewListener(nullptr, u"Other");
    TListener* far = NewListener(nullptr, u"Far");
    TListener* watcher = NewListener(owner, u"Watcher");
    NewListener(watcher, u"Inner");
    NewListener(owner, u"Bystander");
    TListener* subject = NewListener(owner, u"Subject");
    subject->FreeNotification(watcher);
    subject->FreeNotification(far);
    gTold.clear();
    c.Run(owner, subject, other);
    std::sort(gTold.begin(), gTold.end());
    EXPECT_EQ(gTold, c.Told);
    gTold.clear();
    owner->Free();
    other->Free();
    far->Free();
  }
}

// Adding and then freeing many components one at a time tells their owner of each, and nobody else: the
// work grows with their number, not with its square.
TEST(Components, ManySiblingsComeAndGoTellingOnlyTheOwner) {
  constexpr int kMany = 1000;
  TListener* owner = NewListener(nullptr, u"Owner");
  NewListener(owner, u"Bystander");
  gTold.clear();
  std::vector<TListener*> many;
  for (int i = 0; i < kMany; ++i)
    many.push_back(NewListener(owner, u"C" + IntToStr(i)));
  for (TListener* c : many)
    c->Free();
  std::size_t toOwner = 0;
  for (const std::string& t : gTold)
    toOwner += t.rfind("Owner<-", 0) == 0;
  EXPECT_EQ(toOwner, 2u * kMany);
  EXPECT_EQ(gTold.size(), 2u * kMany);
  owner->Free();
}

TEST(Components, AssignWithoutSupportRaises) {
  auto* a = New<TComponent>(nullptr);
  auto* b = New<TComponent>(nullptr);
  EXPECT_THROW(a->Assign(b), EConvertError);
  EXPECT_THROW(a->Assign(nullptr), EConvertError);
  a->Free();
  b->Free();
}
