// The filter-edit helpers: the registry that frees itself with its last pair and comes back, the lookup
// through ancestors, the operators a value type gets, a row's properties and an editor's filter value.
#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxFilterEditHelpers.h"

namespace {

// Checks how a properties class is paired with a filter helper class and what a helper then does
// with value types and editors. The empty classes form a chain, derived properties over test
// properties over TgxCustomEditProperties, so a lookup has ancestors to climb. The registry is one
// shared object that outlives a single test, so tests that register pairs also take them out
// again. The later tests ask gxFilterEditHelper for a helper object and call it directly, without
// the registry.
class TgxFilterTestProperties : public TgxCustomEditProperties {
  KX_CLASS(TgxFilterTestProperties, TgxCustomEditProperties)
};
class TgxFilterTestDerivedProperties : public TgxFilterTestProperties {
  KX_CLASS(TgxFilterTestDerivedProperties, TgxFilterTestProperties)
};
class TgxFilterTestHelper : public TgxCustomFilterEditHelper {
  KX_CLASS(TgxFilterTestHelper, TgxCustomFilterEditHelper)
};

} // namespace

// Needs a registry that does not exist yet: with foreign pairs in it, removing the two pairs made
// here would not free it, so the test skips itself instead.
TEST(TgxFilterEditsControllerTest, FreesItselfWithItsLastPairAndComesBack) {
  if (FilterEditsControllerIfExists()) GTEST_SKIP() << "editor units have registered their helpers";
  TgxFilterEditsController* AController = FilterEditsController();
  AController->Register(TgxCustomEditProperties::StaticClass(), TgxCustomFilterEditHelper::StaticClass());
  AController->Register(TgxFilterTestProperties::StaticClass(), TgxFilterTestHelper::StaticClass());
  // The derived class has no pair of its own. Both its parent and TgxCustomEditProperties have
  // one, and the nearer one wins.
  EXPECT_EQ(AController->FindHelper(TgxFilterTestDerivedProperties::StaticClass()),
            TgxFilterTestHelper::StaticClass());
  EXPECT_EQ(AController->FindHelper(TgxCustomEditProperties::StaticClass()),
            TgxCustomFilterEditHelper::StaticClass());
  // TObject lies above both registered classes, and the lookup climbs towards ancestors only, so
  // it finds nothing.
  EXPECT_EQ(AController->FindHelper(TObject::StaticClass()), nullptr);

  // One pair is left, so the controller stays alive, and the same lookup now climbs one class
  // further to the base pair.
  AController->Unregister(TgxFilterTestProperties::StaticClass(), TgxFilterTestHelper::StaticClass());
  ASSERT_EQ(FilterEditsControllerIfExists(), AController);
  EXPECT_EQ(AController->FindHelper(TgxFilterTestDerivedProperties::StaticClass()),
            TgxCustomFilterEditHelper::StaticClass());
  // This removes the last pair and frees the controller, so AController dangles from here on and
  // must not be used again.
  AController->Unregister(TgxCustomEditProperties::StaticClass(), TgxCustomFilterEditHelper::StaticClass());
  EXPECT_EQ(FilterEditsControllerIfExists(), nullptr);

  TgxFilterEditsController* ANew = FilterEditsController();
  ASSERT_NE(ANew, nullptr);
  EXPECT_EQ(ANew->Count(), 0);
  // Taking the pair out again frees the new controller too, which leaves no registry behind for
  // the tests that follow.
  ANew->Register(TgxFilterTestProperties::StaticClass(), TgxFilterTestHelper::StaticClass());
  ANew->Unregister(TgxFilterTestProperties::StaticClass(), TgxFilterTestHelper::StaticClass());
  EXPECT_EQ(FilterEditsControllerIfExists(), nullptr);
}

// An editor unit's registration puts its properties class in the registry under its description and its
// helper in the filter list (for the class it names there), and the shut-down takes out exactly those.
TEST(TgxFilterEditsControllerTest, EditorRegistrationEntersAndLeavesBothLists) {
  gxEditPropertiesUnitInitialize();
  TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties();
  ASSERT_NE(ARegistry, nullptr);
  const TClass AOwn = TgxFilterTestDerivedProperties::StaticClass();
  const TClass AAncestor = TgxFilterTestProperties::StaticClass();
  const TClass AHelper = TgxFilterTestHelper::StaticClass();
  struct Case {
    TClass FilterProperties;
  };
  for (const Case& C : {Case{AOwn}, Case{AAncestor}}) {
    SCOPED_TRACE(C.FilterProperties == AOwn ? "own class" : "ancestor");
    // The short form pairs the helper with AOwn itself; the long form pairs it with the class
    // named before the helper, here the ancestor.
    if (C.FilterProperties == AOwn)
      gxRegisterEditor(AOwn, u"Test|A test editor", AHelper);
    else
      gxRegisterEditor(AOwn, u"Test|A test editor", AAncestor, AHelper);
    const Integer AIndex = ARegistry->GetIndexByClass(AOwn);
    ASSERT_GE(AIndex, 0);
    EXPECT_EQ(ARegistry->Hints(AIndex), u"Test|A test editor");
    EXPECT_EQ(FilterEditsController()->FindHelper(AOwn), AHelper);
    // A pair on the ancestor serves AOwn as well, but a pair on AOwn is not seen from the
    // ancestor, so this match is expected in the second case only.
    EXPECT_EQ(FilterEditsController()->FindHelper(AAncestor) == AHelper, C.FilterProperties == AAncestor);

    // The helper's pair is removed under the class it was entered for, so each form of
    // registration needs the matching form here.
    if (C.FilterProperties == AOwn)
      gxUnregisterEditor(AOwn, AHelper);
    else
      gxUnregisterEditor(AOwn, AAncestor, AHelper);
    EXPECT_EQ(ARegistry->GetIndexByClass(AOwn), -1);
    // The registry may have gone with its last pair, and FilterEditsController() would make a new
    // one. If it still exists, another helper may be found through an ancestor, so the check is
    // only that it is not AHelper.
    if (TgxFilterEditsController* AController = FilterEditsControllerIfExists()) {
      EXPECT_NE(AController->FindHelper(AOwn), AHelper);
    }
  }
}

TEST(TgxCustomFilterEditHelperTest, OperatorsByValueType) {
  const TgxCustomFilterEditHelper* AHelper = gxFilterEditHelper(TgxFilterTestHelper::StaticClass());
  ASSERT_NE(AHelper, nullptr);
  // Asking again gives the same object, so callers share one helper per class and must not free
  // it.
  EXPECT_EQ(gxFilterEditHelper(TgxFilterTestHelper::StaticClass()), AHelper);
  EXPECT_EQ(gxFilterEditHelper(TgxFilterTestProperties::StaticClass()), nullptr);
  const TgxFilterControlOperators ABase{fcoEqual,        fcoNotEqual, fcoLess,    fcoLessEqual, fcoGreater,
                                        fcoGreaterEqual, fcoLike,     fcoNotLike, fcoBlanks,    fcoNonBlanks};
  const TgxFilterControlOperators AExtra{fcoBetween, fcoNotBetween, fcoInList, fcoNotInList};
  const TgxFilterControlOperators ALike{fcoLike, fcoNotLike};
  struct Case {
    TgxValueTypeClass ValueType;
    bool Extended;
    TgxFilterControlOperators Expected;
  };
  // Extended adds the four operators of AExtra, and a type that is not text loses the two Like
  // operators: an extended integer gets 10 + 4 - 2 = 12. No value type at all counts as not text.
  const Case kCases[] = {
      {gxValueTypeClass<TgxStringValueType>(), false, ABase},
      {gxValueTypeClass<TgxWideStringValueType>(), true, ABase + AExtra},
      {gxValueTypeClass<TgxIntegerValueType>(), false, ABase - ALike},
      {gxValueTypeClass<TgxIntegerValueType>(), true, ABase + AExtra - ALike},
      {nullptr, false, ABase - ALike},
  };
  // A failure prints the length of the value type's class name, or 0 for none, and then the
  // Extended flag.
  for (const Case& C : kCases)
    EXPECT_TRUE(AHelper->GetSupportedFilterOperators(nullptr, C.ValueType, C.Extended) == C.Expected)
        << (C.ValueType ? C.ValueType->ClassName().size() : 0) << " " << C.Extended;

  // A valid value is also converted in place: the string "12" goes in and an integer variant comes
  // out.
  Variant AValue(String(u"12"));
  EXPECT_TRUE(AHelper->IsValueValid(gxValueTypeClass<TgxIntegerValueType>(), AValue));
  EXPECT_EQ(VarType(AValue), varInteger);
  Variant ABad(String(u"twelve"));
  EXPECT_FALSE(AHelper->IsValueValid(gxValueTypeClass<TgxIntegerValueType>(), ABad));
}

namespace {

class TgxCustomFilterEditHelperEditTest : public edittest::EditFixture {};

} // namespace

TEST_F(TgxCustomFilterEditHelperEditTest, PreparesTheRowsEditorAndReadsItsValueAsText) {
  const TgxCustomFilterEditHelper* AHelper = gxFilterEditHelper(TgxCustomFilterEditHelper::StaticClass());
  // The source carries a button, a beep, read-only, right alignment and two handlers, none of
  // which may reach the row's editor.
  auto ASource = MakeOwned<edittest::TgxTestEditProperties>(static_cast<TPersistent*>(nullptr));
  ASource->Buttons()->Add();
  ASource->SetBeepOnError(true);
  ASource->SetReadOnly(true);
  ASource->BaseGetAlignment()->SetHorz(taRightJustify);
  ASource->OnChange = [](TObject*) {};
  ASource->OnValidate = [](TObject*, Variant&, String&, bool&) {};

  edittest::TgxTestEdit* AEdit = MakeEdit(TRect(10, 10, 110, 31));
  AEdit->ActiveProperties()->OnClosePopup = [](TObject*, TgxEditCloseUpReason) {}; // the row's own, kept
  AHelper->InitializeEdit(AEdit, ASource.get());
  TgxCustomEditProperties* P = AEdit->ActiveProperties();
  EXPECT_EQ(P->Buttons()->Count(), 0);
  EXPECT_FALSE(P->BeepOnError());
  EXPECT_FALSE(P->ReadOnly());
  EXPECT_TRUE(P->ValidateOnEnter());
  EXPECT_EQ(P->InnerAlignment()->Horz(), taLeftJustify);
  EXPECT_EQ(P->InnerAlignment()->Vert(), taVCenter);
  EXPECT_FALSE(static_cast<bool>(P->OnChange));
  EXPECT_FALSE(static_cast<bool>(P->OnValidate));
  EXPECT_TRUE(static_cast<bool>(P->OnClosePopup));

  // The test editor's properties give no display text: the value's own text stands in.
  AEdit->SetEditValue(Variant(Integer(42)));
  Variant AValue, ADisplayValue;
  AHelper->GetFilterValue(AEdit, P, AValue, ADisplayValue);
  // The value keeps its integer type; only the display value is turned into text.
  EXPECT_EQ(VarType(AValue), varInteger);
  EXPECT_EQ(VarToStr(ADisplayValue), u"42");
}
