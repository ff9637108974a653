// Edit properties: one notification per outermost update bracket, assignment, the data provider's
// defaults and its clean-up, the repository item's listeners, the properties registry and the value
// comparison of the editor unit.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Filer.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/TypInfo.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditProperties.h"

namespace {

// Counts the notifications of a properties object.
struct TChangeCounter {
  // Takes over the single OnPropertiesChanged slot, replacing a handler set before. The handler
  // holds this counter's address, so a counter must not be copied or moved while its properties
  // can still notify.
  explicit TChangeCounter(TgxCustomEditProperties* AProperties) {
    AProperties->OnPropertiesChanged = [this](TObject*) { ++Count; };
  }
  Integer Count = 0;
};

// Both defaults differ from what the properties report without a provider (taLeftJustify and
// False), so a test can tell where a value came from.
class TRightAlignedProvider : public TgxCustomEditDefaultValuesProvider {
  KX_CLASS(TRightAlignedProvider, TgxCustomEditDefaultValuesProvider)
 public:
  TAlignment DefaultAlignment() override { return taRightJustify; }
  bool DefaultReadOnly() override { return true; }
};

} // namespace

TEST(TgxCustomEditPropertiesTest, NestedUpdatesNotifyOnceAtTheOuterEnd) {
  auto P = MakeOwned<TgxCustomEditProperties>(static_cast<TPersistent*>(nullptr));
  TChangeCounter Counter(P.get());

  // Two brackets are open here. The inner EndUpdate only lowers the count from 2 to 1, so the
  // three setters stay silent until the second EndUpdate reports them as one change.
  P->BeginUpdate();
  P->BeginUpdate();
  P->SetAutoSelect(false);
  P->SetTransparent(true);
  P->EndUpdate();
  P->SetMaxValue(10); // sets the assigned flag and the value: two changes inside
  EXPECT_EQ(Counter.Count, 0);
  P->EndUpdate();
  EXPECT_EQ(Counter.Count, 1);

  // A setter on its own, and one that changes both a value and its assigned flag, notify once each.
  P->SetButtonsViewStyle(bvsButtonsOnly);
  EXPECT_EQ(Counter.Count, 2);
  P->SetReadOnly(false); // unassigned before: the effective value stays False, yet it is a change
  EXPECT_TRUE(P->AssignedValues()->ReadOnly());
  EXPECT_EQ(Counter.Count, 3);
  // Neither the value nor the assigned flag changes this time, so the count stays at 3.
  P->SetReadOnly(false);
  EXPECT_EQ(Counter.Count, 3);

  // EndUpdate(False) drops the recorded change; an EndUpdate without BeginUpdate does nothing.
  P->BeginUpdate();
  P->SetAutoSelect(true);
  // Only the notification is dropped, not the value: AutoSelect stays True, which is why setting
  // it to False below is a real change and brings the count to 4.
  P->EndUpdate(false);
  P->EndUpdate();
  EXPECT_EQ(Counter.Count, 3);
  // The surplus EndUpdate must not push the count below zero, or later brackets would no longer
  // balance.
  EXPECT_EQ(P->UpdateCount(), 0);
  P->SetAutoSelect(false);
  EXPECT_EQ(Counter.Count, 4);

  // A button change reaches the listener as a properties change.
  P->Buttons()->Add();
  EXPECT_EQ(Counter.Count, 5);
  P->Buttons()->Items(0)->SetKind(bkEllipsis);
  EXPECT_EQ(Counter.Count, 6);
}

TEST(TgxCustomEditPropertiesTest, ARaisingListenerLeavesTheChangingCountBalanced) {
  auto P = MakeOwned<TgxCustomEditProperties>(static_cast<TPersistent*>(nullptr));
  bool AWasChanging = false;
  // The listener looks at IsChanging from inside the notification and then throws, so the
  // exception leaves through the setter. The changing count has to be lowered on that path too, or
  // the properties would report a change in progress for good.
  P->OnPropertiesChanged = [&](TObject*) {
    AWasChanging = P->IsChanging();
    throw Exception(u"listener failed");
  };
  EXPECT_THROW(P->SetTransparent(true), Exception);
  EXPECT_TRUE(AWasChanging);
  EXPECT_FALSE(P->IsChanging());
}

TEST(TgxCustomEditPropertiesTest, AssignCopiesInOneChangeWithoutTheClosePopupHandler) {
  auto ASource = MakeOwned<TgxCustomEditProperties>(static_cast<TPersistent*>(nullptr));
  auto ADest = MakeOwned<TgxCustomEditProperties>(static_cast<TPersistent*>(nullptr));
  Integer AValidated = 0, AClosed = 0;
  ASource->OnValidate = [&](TObject*, Variant&, String&, bool&) { ++AValidated; };
  ASource->OnClosePopup = [&](TObject*, TgxEditCloseUpReason) { ++AClosed; };
  ASource->SetAutoSelect(false);
  // A limit of 0 equals the unset value, so only the assigned flag can show that it was set. The
  // copy has to carry that flag as well as the number.
  ASource->SetMinValue(0); // assigned although 0
  ASource->SetClickKey(0);
  ASource->SetValidationOptions({evoShowErrorIcon, evoAllowLoseFocus});
  ASource->Buttons()->Add()->SetCaption(u"&Go");
  ASource->Buttons()->Add()->SetDefault(true);
  // Attached only now, so it counts what Assign reports and nothing from the set-up above.
  TChangeCounter Counter(ADest.get());

  ADest->Assign(ASource.get());

  // Assign copies several values, a handler and two buttons, yet the listener hears of it once.
  EXPECT_EQ(Counter.Count, 1);
  EXPECT_FALSE(ADest->AutoSelect());
  EXPECT_TRUE(ADest->AssignedValues()->MinValue());
  EXPECT_FALSE(ADest->AssignedValues()->MaxValue());
  EXPECT_EQ(ADest->ClickKey(), 0);
  EXPECT_TRUE(ADest->ValidationOptions() == (TgxEditValidationOptions{evoShowErrorIcon, evoAllowLoseFocus}));
  EXPECT_TRUE(ADest->InternalValidationOptions() == ADest->ValidationOptions());
  ASSERT_EQ(ADest->Buttons()->Count(), 2);
  // The caption was copied as "&Go"; VisibleCaption gives it without the accelerator mark.
  EXPECT_EQ(ADest->Buttons()->Items(0)->VisibleCaption(), u"Go");
  EXPECT_TRUE(ADest->Buttons()->Items(1)->Default());
  ASSERT_TRUE(static_cast<bool>(ADest->OnValidate));
  EXPECT_FALSE(static_cast<bool>(ADest->OnClosePopup));
  Variant V;
  String S;
  bool E = false;
  // Calling the copy's handler raises the counter captured by the source's lambda, which shows
  // that the handler itself was copied and not just some mark that one exists.
  ADest->OnValidate(nullptr, V, S, E);
  EXPECT_EQ(AValidated, 1);

  // A clone is of the same class and equal.
  auto AClone = TOwned<TgxCustomEditProperties>(ASource->Clone(nullptr));
  EXPECT_EQ(AClone->ClassType(), ASource->ClassType());
  EXPECT_EQ(AClone->Buttons()->Count(), 2);
}

TEST(TgxCustomEditPropertiesTest, ProviderDefaultsShowWithoutBeingStoredAndGoWithTheProvider) {
  auto P = MakeOwned<TgxCustomEditProperties>(static_cast<TPersistent*>(nullptr));
  auto AProvider = MakeOwned<TRightAlignedProvider>(static_cast<TPersistent*>(nullptr));
  P->SetIDefaultValuesProvider(AProvider.get());

  // BaseGetAlignment is the published view, which mixes in the provider's default, while
  // InnerAlignment holds only what was stored. Taking the default must not mark the inner one as
  // assigned.
  EXPECT_EQ(P->BaseGetAlignment()->Horz(), taRightJustify);
  EXPECT_FALSE(P->InnerAlignment()->IsHorzAssigned());
  EXPECT_TRUE(P->ReadOnly());
  EXPECT_FALSE(P->CanModify());
  P->SetReadOnly(false); // an assigned False wins over the provider
  EXPECT_TRUE(P->CanModify());

  // The provider goes first while the properties live on. They must drop their pointer to it, or
  // the next read of a default would go through freed memory.
  AProvider.reset();
  EXPECT_EQ(P->IDefaultValuesProvider(), nullptr);
  EXPECT_EQ(P->BaseGetAlignment()->Horz(), taLeftJustify);
  EXPECT_FALSE(P->ReadOnly());

  // A change made on the published view is stored.
  TChangeCounter Counter(P.get());
  P->BaseGetAlignment()->SetVert(taVCenter);
  EXPECT_EQ(P->InnerAlignment()->Vert(), taVCenter);
  EXPECT_EQ(Counter.Count, 1);
}

namespace {

// Log must be set before the listener is added to an item, since both callbacks write through it
// without a check.
struct TListener : IgxEditRepositoryItemListener {
  std::vector<String>* Log = nullptr;
  String Name;
  void ItemRemoved(TgxEditRepositoryItem*) override { Log->push_back(Name + u" removed"); }
  void PropertiesChanged(TgxEditRepositoryItem*) override { Log->push_back(Name + u" changed"); }
};

} // namespace

TEST(TgxEditRepositoryTest, ItemsForwardChangesLastListenerFirstAndTellThemWhenTheyGo) {
  auto ARepository = MakeOwned<TgxEditRepository>(nullptr);
  ARepository->SetName(u"Repo");
  std::vector<String> ALog;
  TListener A, B;
  // Both listeners write to one log, so the log also shows the order in which they were called.
  A.Log = B.Log = &ALog;
  A.Name = u"A";
  B.Name = u"B";

  TgxEditRepositoryItem* AItem = ARepository->CreateItem(TgxEditRepositoryItem::StaticClass());
  EXPECT_EQ(ARepository->Count(), 1);
  EXPECT_EQ(AItem->Owner(), ARepository.get());
  AItem->AddListener(&A);
  AItem->AddListener(&B);
  // Adding a listener that is already there has no effect: three calls leave two entries, and A
  // keeps its first place.
  AItem->AddListener(&A);
  EXPECT_EQ(AItem->ListenerCount(), 2);
  EXPECT_EQ(AItem->GetBaseName(), u"RepoItem");

  AItem->Properties()->SetTransparent(true);
  // Changes go from the last listener to the first, whereas the removal further down is told from
  // the first to the last.
  EXPECT_EQ(ALog, (std::vector<String>{u"B changed", u"A changed"}));

  ALog.clear();
  // Runs while A and B still exist. They are declared after the repository and so are destroyed
  // before it; items left until then would tell listeners that are gone.
  ARepository->Clear();
  EXPECT_EQ(ALog, (std::vector<String>{u"A removed", u"B removed"}));
  EXPECT_EQ(ARepository->Count(), 0);
}

namespace {

// These three classes add nothing but a class identity of their own, which is what the registry
// tells entries apart by.
class TgxZetaProperties : public TgxCustomEditProperties {
  KX_CLASS(TgxZetaProperties, TgxCustomEditProperties)
};
class TgxAlphaProperties : public TgxCustomEditProperties {
  KX_CLASS(TgxAlphaProperties, TgxCustomEditProperties)
};
class TgxMidProperties : public TgxCustomEditProperties {
  KX_CLASS(TgxMidProperties, TgxCustomEditProperties)
};

} // namespace

TEST(TgxRegisteredEditPropertiesTest, SortedByNameWithoutCaseAndWithoutDuplicates) {
  TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties();
  ASSERT_NE(ARegistry, nullptr);
  // The registry is shared by the whole program and may already hold entries, so the test compares
  // with this starting count.
  const Integer ACount = ARegistry->Count();
  ARegistry->Register(TgxZetaProperties::StaticClass(), u"zeta|Represents the last");
  ARegistry->Register(TgxAlphaProperties::StaticClass(), u"Alpha|Represents the first");
  ARegistry->Register(TgxMidProperties::StaticClass(), u"mid|Represents the middle");
  // The class is already registered, so the first description stays and the count does not grow:
  // four calls, three new entries.
  ARegistry->Register(TgxAlphaProperties::StaticClass(), u"Alpha again|Ignored");
  // Takes the classes out again however the test ends, also when the ASSERT below returns early,
  // so that other tests find the registry as it was.
  auto Done = Finally([ARegistry] {
    ARegistry->Unregister(TgxZetaProperties::StaticClass());
    ARegistry->Unregister(TgxAlphaProperties::StaticClass());
    ARegistry->Unregister(TgxMidProperties::StaticClass());
  });

  ASSERT_EQ(ARegistry->Count(), ACount + 3);
  std::vector<String> ANames;
  for (Integer I = 0; I < ARegistry->Count(); ++I)
    ANames.push_back(ARegistry->GetDescription(I));
  // Comparing each neighbouring pair is enough to prove the order of the whole list, including
  // entries registered elsewhere. Equal names are allowed.
  for (std::size_t I = 1; I < ANames.size(); ++I)
    EXPECT_LE(AnsiCompareText(ANames[I - 1], ANames[I]), 0) << "at " << I;
  // The whole description must match, so this also shows that GetDescription gives only the part
  // before the bar.
  EXPECT_NE(std::find(ANames.begin(), ANames.end(), u"Alpha"), ANames.end());
  EXPECT_EQ(std::find(ANames.begin(), ANames.end(), u"Alpha again"), ANames.end());
  // Registered classes can be streamed by name.
  EXPECT_EQ(GetClass(u"TgxMidProperties"), TgxMidProperties::StaticClass());
}

TEST(gxEditVarEqualsTest, ComparesCompatibleTypesExactly) {
  struct Case {
    Variant V1, V2;
    bool Equal;
  };
  // Numbers compare by value across types, so 1 equals 1.0, but 1.5 is not cut down to 1. A number
  // never equals its text, case counts in strings, and Null equals Null but not 0.
  const Case kCases[] = {
      {Variant(Integer(1)), Variant(Double(1.0)), true},
      {Variant(Integer(1)), Variant(String(u"1")), false},
      {Variant(String(u"a")), Variant(String(u"A")), false},
      {Variant(String(u"a")), Variant(String(u"a")), true},
      {Variant(Double(1.5)), Variant(Integer(1)), false},
      {Null(), Null(), true},
      {Null(), Variant(Integer(0)), false},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(gxEditVarEquals(C.V1, C.V2), C.Equal);
}

namespace {

// Properties that publish their limits, as a numeric editor's do, inside a component that files them.
class TgxStreamTestProperties : public TgxCustomEditProperties {
  KX_CLASS(TgxStreamTestProperties, TgxCustomEditProperties)
  KX_PUBLISHED(TgxStreamTestProperties)
 public:
  // A value of 0 is not filed by itself, so an explicit 0 has to travel through AssignedValues
  // instead.
  bool IsMaxValueStored() { return MaxValue() != 0; }
  bool IsMinValueStored() { return MinValue() != 0; }
  // Publishes the view that includes defaults rather than InnerAlignment, so it is up to the view
  // to hold back unstored defaults during writing.
  TgxEditAlignment* Alignment() { return BaseGetAlignment(); }
};

void TgxStreamTestProperties::PublishProperties(TPropertyTable& T) {
  using C = TgxStreamTestProperties;
  T.Object(u"Alignment", &C::Alignment);
  T.Object(u"AssignedValues", &C::AssignedValues);
  T.Float(u"MaxValue", &C::MaxValue, &C::SetMaxValue).Stored(&C::IsMaxValueStored);
  T.Float(u"MinValue", &C::MinValue, &C::SetMinValue).Stored(&C::IsMinValueStored);
}

class TgxStreamTestHolder : public TComponent {
  KX_CLASS(TgxStreamTestHolder, TComponent)
  KX_PUBLISHED(TgxStreamTestHolder)
 public:
  // The properties object is made after the inherited part and gets the holder as its owner. Until
  // then FProperties is null.
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    FProperties = New<TgxStreamTestProperties>(static_cast<TPersistent*>(this));
  }
  // Frees the properties while the component part of the holder is still intact, the reverse of
  // the order in Create.
  void Destroy() override {
    FreeAndNil(FProperties);
    Inherited::Destroy();
  }
  TgxStreamTestProperties* Properties() const { return FProperties; }

 private:
  TgxStreamTestProperties* FProperties = nullptr;
};

void TgxStreamTestHolder::PublishProperties(TPropertyTable& T) {
  // This name becomes the prefix in the form's text, as in "Properties.MinValue = -5".
  T.Object(u"Properties", &TgxStreamTestHolder::Properties);
}

// Writes the component into AStream and gives the form's text.
String WriteForm(TMemoryStream* AStream, TComponent* AComponent) {
  AStream->WriteComponent(AComponent);
  // Writing leaves the position at the end, so the stream is rewound before the conversion reads
  // it. A caller that wants to read it again must rewind once more.
  AStream->SetPosition(0);
  auto AText = MakeOwned<TStringStream>(String());
  ObjectBinaryToText(AStream, AText.get());
  return AText->DataString();
}

} // namespace

// An explicit 0 is filed through its assigned flag, a non-zero value by itself; both come back assigned.
TEST(TgxCustomEditPropertiesValuesTest, AnExplicitZeroLimitSurvivesAStoreAndLoad) {
  auto ASource = MakeOwned<TgxStreamTestHolder>(nullptr);
  ASource->Properties()->SetMaxValue(0);
  ASource->Properties()->SetMinValue(-5);
  auto AStream = MakeOwned<TMemoryStream>();
  const String AForm = WriteForm(AStream.get(), ASource.get());
  // Pos counts from 1 and gives 0 when the text is absent, so "not 0" means found.
  EXPECT_NE(Pos(u"Properties.AssignedValues.MaxValue = True", AForm), 0) << StringToUTF8(AForm);
  // The flag of MinValue is left out because the filed -5 sets it again on loading.
  EXPECT_EQ(Pos(u"AssignedValues.MinValue", AForm), 0) << StringToUTF8(AForm);
  EXPECT_NE(Pos(u"Properties.MinValue = -5", AForm), 0) << StringToUTF8(AForm);

  AStream->SetPosition(0);
  auto ADest = MakeOwned<TgxStreamTestHolder>(nullptr);
  AStream->ReadComponent(ADest.get());
  TgxCustomEditProperties* P = ADest->Properties();
  EXPECT_TRUE(P->AssignedValues()->MaxValue());
  EXPECT_EQ(P->MaxValue(), 0);
  EXPECT_TRUE(P->AssignedValues()->MinValue());
  EXPECT_EQ(P->MinValue(), -5);
  // A flag that was never set must not turn up as assigned after loading.
  EXPECT_FALSE(P->AssignedValues()->ReadOnly());
}

// Outside of writing the alignment shows the default horizontal alignment as assigned; a form written
// afterwards files only what is stored (the vertical alignment), however often it was read before.
TEST(TgxCustomEditPropertiesTest, WritingFilesOnlyTheStoredAlignment) {
  auto ASource = MakeOwned<TgxStreamTestHolder>(nullptr);
  TgxCustomEditProperties* P = ASource->Properties();
  P->InnerAlignment()->SetVert(taVCenter);
  EXPECT_TRUE(P->BaseGetAlignment()->IsHorzAssigned());
  // Read twice on purpose: the first read must not store the default it shows, which the check of
  // InnerAlignment then confirms.
  EXPECT_TRUE(P->BaseGetAlignment()->IsHorzAssigned());
  EXPECT_FALSE(P->InnerAlignment()->IsHorzAssigned());
  auto AStream = MakeOwned<TMemoryStream>();
  const String AForm = WriteForm(AStream.get(), ASource.get());
  EXPECT_NE(Pos(u"Properties.Alignment.Vert = taVCenter", AForm), 0) << StringToUTF8(AForm);
  EXPECT_EQ(Pos(u"Alignment.Horz", AForm), 0) << StringToUTF8(AForm);
  // Hiding the default lasts only as long as the writing; afterwards the view shows it as assigned
  // again.
  EXPECT_TRUE(P->BaseGetAlignment()->IsHorzAssigned());
  EXPECT_EQ(P->BaseGetAlignment()->Horz(), taLeftJustify);
}

namespace {

class TgxInplaceEditListTest : public edittest::EditFixture {};

} // namespace

// A free editor of the properties' editor class is bound to them; properties that go leave no pointer
// behind in any list.
TEST_F(TgxInplaceEditListTest, BindsAFreeEditorOfTheRightClassAndForgetsPropertiesThatGo) {
  auto AList = MakeOwned<TgxInplaceEditList>(Form);
  auto AOther = MakeOwned<TgxCustomEditProperties>(static_cast<TPersistent*>(nullptr));
  auto* AProperties = New<edittest::TgxTestEditProperties>(static_cast<TPersistent*>(nullptr));
  // The guard captures the variable, not its value, so after the FreeAndNil below it sees null
  // instead of the freed pointer.
  auto AFreeProperties = Finally([&] { FreeObject(AProperties); });
  edittest::TgxTestEdit* AEdit = MakeEdit(TRect(0, 0, 80, 21));
  // Added without properties, which makes the editor free to be bound by a later search.
  AList->AddItem(AEdit, nullptr);

  EXPECT_EQ(AList->FindItem(AOther.get(), true), -1); // its editor class is another
  // With False the search only looks for an editor already bound to these properties; with True it
  // may also bind a free one. The same call with False therefore gives -1 before the binding and 0
  // after it.
  EXPECT_EQ(AList->FindItem(AProperties, false), -1);
  EXPECT_EQ(AList->FindItem(AProperties, true), 0);
  EXPECT_EQ(AList->Items(0).Properties, AProperties);
  EXPECT_EQ(AList->FindItem(AProperties, false), 0);

  FreeAndNil(AProperties);
  // The entry stays in the list with its pointer cleared.
  EXPECT_EQ(AList->Items(0).Properties, nullptr);
  EXPECT_EQ(AList->FindItem(AOther.get(), false), -1);
}
