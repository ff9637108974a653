// The editors' string sets: every name registered under its product, read back by name with its default
// text (empty where the default is empty), and replaced by a translation where the editors read it.
#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/foundation/kxCore.h"

namespace {

// An unregistered name gives an index below 0, which becomes null here instead of reaching
// Products.
TkxProductResourceStrings* Product(const char16_t* AName) {
  TkxResourceStringsRepository* ARepository = kxResourceStringsRepository();
  const Integer AIndex = ARepository->GetProductIndexByName(AName);
  return AIndex < 0 ? nullptr : ARepository->Products(AIndex);
}

// Walks the names in index order and returns the first match, or null when none matches. AProduct
// is not checked, so callers must pass a product that exists.
PResStringRec Find(TkxProductResourceStrings* AProduct, const String& AName) {
  for (Integer I = 0; I < AProduct->ResStringsCount(); ++I)
    if (AProduct->Names(I) == AName) return AProduct->Values(I);
  return nullptr;
}

} // namespace

TEST(gxEditConstsTest, ThreeSetsRegisteredByNameWithTheirDefaultTexts) {
  struct SetCase {
    const char16_t* Product;
    Integer Count;
  };
  // The counts are exact: adding or removing a string in one of these sets means changing its
  // number here.
  const SetCase kSets[] = {
      {gxEditorsProductName, 163}, {gxFilterControlProductName, 35}, {gxExtEditorsProductName, 44}};
  for (const SetCase& C : kSets) {
    TkxProductResourceStrings* AProduct = Product(C.Product);
    // A failed ASSERT leaves the test, so the loop over kCases below can pass these same three
    // products to Find without a null check.
    ASSERT_NE(AProduct, nullptr);
    EXPECT_EQ(AProduct->ResStringsCount(), C.Count);
  }

  struct Case {
    const char16_t* Product;
    const char16_t* Name;
    const char16_t* Text;
  };
  // The empty texts tell a string registered with an empty default, which has a record, from a
  // missing one, for which Find returns null.
  const Case kCases[] = {
      {gxEditorsProductName, u"gxSEditValidateErrorText",
       u"Invalid input value. Use escape key to abandon changes"},
      {gxEditorsProductName, u"gxSEditCheckBoxGrayed", u""},
      {gxEditorsProductName, u"gxSRadioGroupDefaultCaption", u""},
      {gxEditorsProductName, u"sgxRegExprIncorrectSpace", u"The space character is not allowed after '\\'"},
      {gxEditorsProductName, u"sgxSEditRepositoryTextItem", u"TextEdit|Represents a single line text editor"},
      {gxFilterControlProductName, u"gxSFilterControlDialogFileFilter", u"Filters (*.flt)|*.flt"},
      {gxExtEditorsProductName, u"gxSColorComboBoxDefaultDescription", u"Color not selected"},
  };
  for (const Case& C : kCases) {
    PResStringRec ARecord = Find(Product(C.Product), C.Name);
    ASSERT_NE(ARecord, nullptr) << StringToUTF8(C.Name);
    EXPECT_EQ(gxGetResourceString(ARecord), String(C.Text));
  }
}

TEST(gxEditConstsTest, ATranslationReachesTheEditorsValidationText) {
  auto AProperties = MakeOwned<TgxCustomEditProperties>(static_cast<TPersistent*>(nullptr));
  // Clears the translation on every way out of the test, so that later tests see the default
  // texts.
  auto Done = Finally([] { DestroyResStringLists(); });
  gxTranslateResourceString(&gxSEditValidateErrorText, u"Ungültige Eingabe");
  EXPECT_EQ(AProperties->GetValidateErrorText(ekDefault), u"Ungültige Eingabe");
  // The same properties object is asked again, so the next check also fails if it kept the
  // translated text from the first call.
  DestroyResStringLists();
  EXPECT_EQ(AProperties->GetValidateErrorText(ekDefault), LoadResString(&gxSEditValidateErrorText));
}
