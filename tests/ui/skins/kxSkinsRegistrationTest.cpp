/*
 * Checks which painters the look-and-feel manager lists once the skins are initialized, with and
 * without the graphics library, and how a skin painter comes by its skin info. The fixture tests
 * share one global manager, so each starts from a renewed library and then calls
 * kxSkinsInitializeSkins itself. The plain tests build painters or a user skin info directly,
 * without registering them. A skin info is made on request and then kept, so several checks ask
 * twice and compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "ui/foundation/kxGDIPlusAPI.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsDefaultPainters.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

// A machine without the 2-D graphics library.
class TMissingGdiPlus : public IkxGdiPlusLibrary {
 public:
  // The null handle stands for a library that cannot be loaded; the other two methods only
  // complete the interface.
  void* Load() override { return nullptr; }
  void* GetProcAddress(void*, const char*) override { return nullptr; }
  void Free(void*) override {}
};

// Leaves the skin painters unregistered after SetUp, so a test can replace the graphics library
// before it registers them.
class SkinPainters : public ::testing::Test {
 protected:
  // The library started afresh: the manager with the standard painters alone, whatever earlier tests did.
  void SetUp() override {
    // The skin painters leave the list before the library below them is finalized. From the second
    // fixture test on, this call repeats the one in the previous TearDown, so finalizing twice has
    // to be harmless.
    kxSkinsFinalizeSkins();
    kxSkinsFinalize();
    kxSkinsInitialize();
  }
  void TearDown() override {
    kxSkinsFinalizeSkins();
    // The library setting is global and outlasts the test; if it stayed, a later test that expects
    // skin painters would find only the standard ones.
    kxSetGdiPlusLibrary(nullptr);
  }
  // Reads the names by index and keeps the manager's order, so comparing the result checks order,
  // gaps and duplicates at once.
  static std::vector<String> ListedNames() {
    std::vector<String> ANames;
    TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
    for (Integer I = 0; I < AManager->Count(); ++I)
      ANames.push_back(AManager->Items(I)->LookAndFeelName());
    return ANames;
  }
};

// The five standard painters and the 51 skin painters, in the manager's (ordinal) name order; sorted with
// Python's sorted().
const std::vector<String> kAllPainters = {u"Black",
                                          u"Blue",
                                          u"Blueprint",
                                          u"Caramel",
                                          u"Coffee",
                                          u"DarkSide",
                                          u"Darkroom",
                                          u"FernhollowDarkStyle",
                                          u"FernhollowStyle",
                                          u"Flat",
                                          u"Foggy",
                                          u"GlassOceans",
                                          u"HighContrast",
                                          u"Lilian",
                                          u"LiquidSky",
                                          u"LondonLiquidSky",
                                          u"McSkin",
                                          u"Metropolis",
                                          u"MetropolisDark",
                                          u"MoneyTwins",
                                          u"Native",
                                          u"Office11",
                                          u"Office2007Black",
                                          u"Office2007Blue",
                                          u"Office2007Green",
                                          u"Office2007Pink",
                                          u"Office2007Silver",
                                          u"Office2010Black",
                                          u"Office2010Blue",
                                          u"Office2010Silver",
                                          u"Office2013DarkGray",
                                          u"Office2013LightGray",
                                          u"Office2013White",
                                          u"Office2016Colorful",
                                          u"Office2016Dark",
                                          u"Pumpkin",
                                          u"Seven",
                                          u"SevenClassic",
                                          u"Sharp",
                                          u"SharpPlus",
                                          u"Silver",
                                          u"Springtime",
                                          u"Standard",
                                          u"Stardust",
                                          u"Summer2008",
                                          u"TheAsphaltWorld",
                                          u"UltraFlat",
                                          u"UserSkin",
                                          u"VS2010",
                                          u"Valentine",
                                          u"VisualStudio2013Blue",
                                          u"VisualStudio2013Dark",
                                          u"VisualStudio2013Light",
                                          u"Whiteprint",
                                          u"Xmas2008Blue",
                                          u"iMaginary"};

TEST_F(SkinPainters, StartUpListsTheStandardAndTheSkinPaintersInNameOrder) {
  kxSkinsInitializeSkins();
  // Ordinal order compares character codes, so capitals come before small letters: DarkSide
  // precedes Darkroom because S (0x53) is below r (0x72), and iMaginary comes last because i
  // (0x69) is above the X (0x58) of Xmas2008Blue.
  EXPECT_EQ(ListedNames(), kAllPainters);
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  // Each skin painter is of its own generated class; the user skin is the internal one.
  const struct {
    const char16_t* Name;
    const char* ClassName;
  } kClasses[] = {{u"Foggy", "TkxSkinFoggyPainter"},
                  {u"Darkroom", "TkxSkinDarkroomPainter"},
                  {u"iMaginary", "TkxSkiniMaginaryPainter"},
                  {u"UserSkin", "TkxSkinsUserSkinPainter"}};
  for (const auto& C : kClasses) {
    TgxCustomLookAndFeelPainter* APainter = AManager->GetPainter(C.Name);
    // Stops the test here, since the next checks dereference the painter.
    ASSERT_NE(APainter, nullptr) << C.ClassName;
    // The class name is a C string, so its characters are compared and not its address.
    EXPECT_STREQ(APainter->ClassType()->Name, C.ClassName);
    EXPECT_EQ(APainter->LookAndFeelStyle(), lfsSkin);
  }
  EXPECT_TRUE(AManager->GetPainter(u"UserSkin")->IsInternalPainter());
  EXPECT_FALSE(AManager->GetPainter(u"Foggy")->IsInternalPainter());
  // Each painter names the resource of its skin.
  for (const TkxBuiltInSkin& ASkin : kxBuiltInSkins)
    EXPECT_EQ(static_cast<TkxSkinLookAndFeelPainter*>(AManager->GetPainter(ASkin.Name))->SkinResName(),
              ASkin.Name);

  // TearDown makes this call too; it is made here to see its effect. The manager itself survives
  // it, and of the 56 painters the 51 skin painters go, which leaves 5.
  kxSkinsFinalizeSkins();
  EXPECT_EQ(AManager->Count(), 5);
}

TEST_F(SkinPainters, WithoutGdiPlusOnlyTheStandardPaintersAreListed) {
  TMissingGdiPlus AMissing;
  // Must come before kxSkinsInitializeSkins, which decides at that moment whether the skin
  // painters are registered.
  kxSetGdiPlusLibrary(&AMissing);
  kxSkinsInitializeSkins();
  EXPECT_EQ(ListedNames(), (std::vector<String>{u"Flat", u"Native", u"Office11", u"Standard", u"UltraFlat"}));
  // A look-and-feel that names Foggy draws with the painter of its kind.
  TOwned<TgxLookAndFeel> ALookAndFeel = MakeOwned<TgxLookAndFeel>(nullptr);
  // The kind decides the fallback: with lfFlat the painter is Flat and the active style lfsFlat,
  // although a skin name is set.
  ALookAndFeel->SetKind(lfFlat);
  // Native style is turned off so that the result rests on the kind and the skin name.
  ALookAndFeel->SetNativeStyle(false);
  ALookAndFeel->SetSkinName(u"Foggy");
  ASSERT_NE(ALookAndFeel->Painter(), nullptr);
  EXPECT_EQ(ALookAndFeel->Painter()->LookAndFeelName(), u"Flat");
  EXPECT_EQ(ALookAndFeel->GetActiveStyle(), lfsFlat);
}

// A skin name in other letter case finds the registered painter, whose first request loads the skin from
// the resource named in capitals as well.
TEST_F(SkinPainters, ALowerCaseSkinNameFindsFoggyAndItsResource) {
  kxSkinsInitializeSkins();
  TOwned<TgxLookAndFeel> ALookAndFeel = MakeOwned<TgxLookAndFeel>(nullptr);
  ALookAndFeel->SetNativeStyle(false);
  ALookAndFeel->SetSkinName(u"foggy");
  // The cast gives null both for no painter and for one of another class, so a fallback to a
  // standard painter fails the next check as well.
  auto* APainter = dynamic_cast<TkxSkinFoggyPainter*>(ALookAndFeel->Painter());
  ASSERT_NE(APainter, nullptr);
  EXPECT_EQ(ALookAndFeel->GetActiveStyle(), lfsSkin);
  const TResourceBlock* ABlock = FindResourceBlock(HInstance, u"FOGGY", u"KXSKINS");
  ASSERT_NE(ABlock, nullptr);
  // Equal pointers show that both spellings reach the very same resource block, not merely blocks
  // with equal content.
  EXPECT_EQ(ABlock, FindResourceBlock(HInstance, APainter->SkinResName(), u"KXSKINS"));
  TkxSkin* ASkin = APainter->GetSkinInfo()->Skin();
  ASSERT_NE(ASkin, nullptr);
  EXPECT_EQ(ASkin->GetName(), u"Foggy");
  EXPECT_EQ(ASkin->GroupCount(), 16);
  // Reads through the field directly, which relies on the load having bound it; in a painter
  // without a skin it is null.
  EXPECT_FALSE(APainter->GetSkinInfo()->PageControlHeader->State().Contains(sosUnassigned));
}

// Created with an empty resource name, a skin painter has a skin info without a skin, every field nil;
// the painter data is the same object on every call.
TEST(kxSkinLookAndFeelPainter, WithoutAResourceTheSkinInfoStaysUnbound) {
  TOwned<TkxSkinLookAndFeelPainter> APainter = MakeOwned<TkxSkinLookAndFeelPainter>(String(), HInstance);
  TObject* AData = nullptr;
  ASSERT_TRUE(APainter->GetPainterData(AData));
  EXPECT_EQ(AData, APainter->GetSkinInfo());
  // Compares the exact class, so a descendant such as the user skin's info would fail.
  EXPECT_EQ(APainter->GetSkinInfo()->ClassType(), TkxSkinLookAndFeelPainterInfo::StaticClass());
  // A fresh null variable, so the equality below cannot come from the first call's result.
  TObject* AAgain = nullptr;
  APainter->GetPainterData(AAgain);
  EXPECT_EQ(AAgain, AData);
  EXPECT_EQ(APainter->GetSkinInfo()->Skin(), nullptr);
  EXPECT_EQ(APainter->GetSkinInfo()->PageControlHeader, nullptr);
  EXPECT_EQ(APainter->GetSkinInfo()->TabTextColor, nullptr);
  TkxSkinDetails* ADetails = nullptr;
  // Without a skin there are no details: the call reports false, and GetSkinDetails gives null.
  EXPECT_FALSE(APainter->GetPainterDetails(ADetails));
  EXPECT_EQ(APainter->GetSkinDetails(), nullptr);
  EXPECT_EQ(APainter->LookAndFeelName(), u"");
  EXPECT_EQ(APainter->LookAndFeelStyle(), lfsSkin);
}

// A missing resource does not raise out of the first request; the skin info made before the read
// stays, without a skin, and is not read again.
TEST(kxSkinLookAndFeelPainter, AMissingResourceIsNotReadAgain) {
  TOwned<TkxSkinLookAndFeelPainter> APainter =
      MakeOwned<TkxSkinLookAndFeelPainter>(String(u"NoSuchSkin"), HInstance);
  // This first request is the one that tries to read the resource; the second, below, gets the
  // info that was kept.
  EXPECT_NO_THROW(APainter->GetSkinInfo());
  TkxSkinLookAndFeelPainterInfo* AInfo = nullptr;
  ASSERT_NO_THROW(AInfo = APainter->GetSkinInfo());
  // The info exists even though the read failed, so callers have to test Skin() or the element
  // fields for null, not the info.
  ASSERT_NE(AInfo, nullptr);
  EXPECT_EQ(AInfo->Skin(), nullptr);
  EXPECT_EQ(AInfo->CheckboxElement, nullptr);
}

TEST(kxSkinLookAndFeelPainter, TheUserSkinMakesItsOwnSkinInfo) {
  TOwned<TkxSkinsUserSkinPainter> APainter = MakeOwned<TkxSkinsUserSkinPainter>(String(), HInstance);
  // The resource name is empty here too, yet the name is not, so this class supplies its own
  // instead of taking it from the resource.
  EXPECT_EQ(APainter->LookAndFeelName(), u"UserSkin");
  EXPECT_TRUE(APainter->IsInternalPainter());
  EXPECT_EQ(APainter->GetSkinInfo()->ClassType(), TkxSkinUserLookAndFeelPainterInfo::StaticClass());
}

// A change of the user skin binds it again and then refreshes the root, so every look-and-feel chooses
// its painter anew.
TEST(kxSkinLookAndFeelPainter, AChangedUserSkinRefreshesTheRoot) {
  // Without the fixture, the test has to see to it that the root exists. A fixture test may have
  // left the library initialized, so a repeated call has to be harmless.
  kxSkinsInitialize();
  TgxLookAndFeel* ARoot = RootLookAndFeel();
  ASSERT_NE(ARoot, nullptr);
  Integer ARefreshes = 0;
  ARoot->SetOnChanged([&](TgxLookAndFeel*, const TgxLookAndFeelValues&) { ARefreshes++; });
  // The root outlives this test while the handler refers to a local counter, so it is removed on
  // every way out, a failed ASSERT included. Declared after ARefreshes, the guard runs while the
  // counter still exists.
  auto Restore = Finally([ARoot] { ARoot->SetOnChanged(nullptr); });
  TOwned<TkxSkinUserLookAndFeelPainterInfo> AInfo =
      MakeOwned<TkxSkinUserLookAndFeelPainterInfo>(New<TkxSkin>(u"User"));
  // Creating the info may refresh the root already; from here only the added colour counts.
  ARefreshes = 0;
  auto* AColor =
      static_cast<TkxSkinColor*>(AInfo->Skin()->Colors()->Add(u"ContentColor", TkxSkinColor::StaticClass()));
  // Nothing asks for a new binding explicitly: adding a colour named like the field is enough to
  // fill it.
  EXPECT_EQ(AInfo->ContentColor, AColor);
  // At least one, because a single addition may notify more than once.
  EXPECT_GE(ARefreshes, 1);
}

} // namespace
