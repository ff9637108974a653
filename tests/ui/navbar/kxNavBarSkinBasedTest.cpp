// The skin-based layer under the navigation pane and the explorer bar: the painter helper's elements from
// a small skin made here and registered as a "KXNAVBARSKINS" resource (present, missing from a group the
// skin has, in a group the skin lacks), a skin that cannot be loaded or a machine without the 2-D
// graphics library counted as no skin, the skin kept while the name stays, and the layer's routines.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxGDIPlusAPI.h"
#include "ui/navbar/kxNavBarPainters.h"
#include "ui/navbar/kxNavBarSkinBasedPainters.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

using paintertest::Surface;

class TNoGdiPlus : public IkxGdiPlusLibrary {
 public:
  void* Load() override { return nullptr; }
  void* GetProcAddress(void*, const char*) override { return nullptr; }
  void Free(void*) override {}
};

constexpr TColor kBackground = static_cast<TColor>(0x3080C0);
constexpr TColor kCaption = static_cast<TColor>(0x20A040);
constexpr TColor kSplitter = static_cast<TColor>(0xA02080);

// Saves the skin that ABuild fills and registers it as the nav bar skin resource AName. The bytes stay
// for the program's life, as the resource table keeps a pointer to them.
void RegisterNavBarSkin(const char* AName, const std::function<void(TkxSkin*)>& ABuild) {
  static std::map<std::string, std::string> AStore;
  TOwned<TkxSkin> ASkin(New<TkxSkin>(String(u"Test")));
  ABuild(ASkin.get());
  TOwned<TMemoryStream> AStream = MakeOwned<TMemoryStream>();
  ASkin->SaveToStream(AStream.get());
  std::string& ABytes = AStore[AName];
  ABytes.assign(static_cast<const char*>(AStream->Memory()), static_cast<std::size_t>(AStream->Size()));
  RegisterResource("KXNAVBARSKINS", AName, ABytes.data(), ABytes.size());
}

TkxSkinElement* AddColorElement(TkxSkinControlGroup* AGroup, const String& AName, TColor AColor) {
  TkxSkinElement* AElement = AGroup->AddElement(AName);
  AElement->SetColor(AColor);
  return AElement;
}

// "NavBar" with its background and drop mark, "NavPane" with the header (a caption height of 40) and
// the splitter; no "Bars" group.
void BuildSmallSkin(TkxSkin* ASkin) {
  TkxSkinControlGroup* ANavBar = ASkin->AddGroup(u"NavBar");
  AddColorElement(ANavBar, u"Background", kBackground);
  AddColorElement(ANavBar, u"DragDropItemTarget", kSplitter);
  TkxSkinControlGroup* ANavPane = ASkin->AddGroup(u"NavPane");
  TkxSkinElement* ACaption = AddColorElement(ANavPane, u"Caption", kCaption);
  static_cast<TkxSkinIntegerProperty*>(
      ACaption->Properties()->Add(u"Height", TkxSkinIntegerProperty::StaticClass()))
      ->SetValue(40);
  AddColorElement(ANavPane, u"Splitter", kSplitter);
}

class NavBarSkinLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsCoreInitialize();
    kxSkinsInitialize();
    RegisterNavBarSkin("H49SMALL", BuildSmallSkin);
    // Started again after a test played a machine without it.
    ASSERT_TRUE(IsGdiPlusAvailable());
  }
  void TearDown() override { kxSetGdiPlusLibrary(nullptr); }
  static TOwned<TkxNavBarSkinBasedPainterHelper> Helper(const String& AName) {
    return TOwned<TkxNavBarSkinBasedPainterHelper>(New<TkxNavBarSkinBasedPainterHelper>(AName));
  }
};

// Each accessor against the small skin: the element for a name the skin has, nil for one it lacks in a
// group it has and for one in a group it lacks (the skin info binds both to a blank element), nil for
// the one part no skin draws; the header's height property read through.
TEST_F(NavBarSkinLayer, ElementsPresentMissingAndBlank) {
  TOwned<TkxNavBarSkinBasedPainterHelper> H = Helper(u"H49Small");
  ASSERT_TRUE(H->IsSkinAvailable());
  struct Case {
    const char* Accessor;
    std::function<TkxSkinElement*()> Get;
    TColor Color; // clNone: nil expected
  };
  const Case kCases[] = {
      {"NavBarBackground", [&] { return H->NavBarBackground(); }, kBackground},
      {"NavPanePopupControl", [&] { return H->NavPanePopupControl(); }, kBackground},
      {"NavBarDragDropItemTarget", [&] { return H->NavBarDragDropItemTarget(); }, kSplitter},
      {"NavPaneHeader", [&] { return H->NavPaneHeader(); }, kCaption},
      {"NavPaneSplitter", [&] { return H->NavPaneSplitter(); }, kSplitter},
      // Missing in a group the skin has
      {"NavBarSeparator", [&] { return H->NavBarSeparator(); }, clNone},
      {"NavBarItem", [&] { return H->NavBarItem(); }, clNone},
      {"NavBarGroupSigns(True)", [&] { return H->NavBarGroupSigns(true); }, clNone},
      {"NavPaneItem(True)", [&] { return H->NavPaneItem(true); }, clNone},
      {"NavPaneScrollButtons(1)", [&] { return H->NavPaneScrollButtons(1); }, clNone},
      {"NavePaneHeaderSign(True)", [&] { return H->NavePaneHeaderSign(true); }, clNone},
      // In a group the skin lacks
      {"NavPanePopupMenu", [&] { return H->NavPanePopupMenu(); }, clNone},
      {"NavPanePopupMenuSeparator", [&] { return H->NavPanePopupMenuSeparator(); }, clNone},
      // Never skinned
      {"NavBarChildGroupExpandButton", [&] { return H->NavBarChildGroupExpandButton(); }, clNone},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Accessor);
    TkxSkinElement* AElement = C.Get();
    if (C.Color == clNone) {
      EXPECT_EQ(AElement, nullptr);
    } else {
      ASSERT_NE(AElement, nullptr);
      EXPECT_EQ(AElement->Color(), C.Color);
    }
  }
  ASSERT_NE(H->NavPaneCaptionHeight(), nullptr);
  EXPECT_EQ(H->NavPaneCaptionHeight()->Value(), 40);
  EXPECT_EQ(H->NavPaneCaptionFontSize(), nullptr);
  EXPECT_EQ(H->NavBarScrollBarElements(false, sbpThumbnail), nullptr);
  EXPECT_TRUE(H->NavPaneDoesGroupCaptionButtonRequireOffset());
}

// Without the 2-D graphics library no skin is made: every accessor answers nil. With it back, the skin
// loads on the next need.
TEST_F(NavBarSkinLayer, NoGraphicsLibraryMeansNoSkin) {
  TOwned<TkxNavBarSkinBasedPainterHelper> H = Helper(u"H49Small");
  TNoGdiPlus ANone;
  kxSetGdiPlusLibrary(&ANone);
  EXPECT_FALSE(H->IsSkinAvailable());
  EXPECT_EQ(H->NavBarBackground(), nullptr);
  EXPECT_EQ(H->NavPaneHeader(), nullptr);
  EXPECT_EQ(H->NavPaneCaptionHeight(), nullptr);
  EXPECT_EQ(H->CachedPainterData(), nullptr);
  kxSetGdiPlusLibrary(nullptr);
  EXPECT_TRUE(H->IsSkinAvailable());
  EXPECT_NE(H->NavBarBackground(), nullptr);
}

// A name without a resource (or with a damaged one) raises nothing: it counts as no skin, is told once,
// and is not read again until the name changes, even when such a resource turns up meanwhile.
TEST_F(NavBarSkinLayer, ASkinThatCannotLoadIsNoSkinUntilTheNameChanges) {
  TOwned<TkxNavBarSkinBasedPainterHelper> H = Helper(u"H49Later");
  ::testing::internal::CaptureStderr();
  bool AAvailable = true;
  EXPECT_NO_THROW(AAvailable = H->IsSkinAvailable());
  EXPECT_FALSE(AAvailable);
  EXPECT_NO_THROW(EXPECT_EQ(H->NavBarBackground(), nullptr));
  EXPECT_NO_THROW(EXPECT_EQ(H->NavPaneCaptionHeight(), nullptr));
  RegisterNavBarSkin("H49LATER", BuildSmallSkin);
  EXPECT_FALSE(H->IsSkinAvailable());
  const std::string ALog = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(ALog.begin(), ALog.end(), '\n'), 1) << ALog;
  EXPECT_NE(ALog.find("H49Later"), std::string::npos) << ALog;
  H->SetSkinName(u"H49Small");
  H->SetSkinName(u"H49Later");
  EXPECT_TRUE(H->IsSkinAvailable());
  EXPECT_NE(H->NavBarBackground(), nullptr);
}

// The same name again keeps the skin and tells nothing; another name frees it and tells once. Names
// compare with case; the resource is found without regard to it.
TEST_F(NavBarSkinLayer, SchemeNameSetTwiceKeepsTheSkin) {
  TOwned<TkxNavBarSkinBasedPainterHelper> H = Helper(u"H49Small");
  Integer AChanges = 0;
  H->SetOnChanged([&](TObject* Sender) {
    EXPECT_EQ(Sender, H.get());
    ++AChanges;
  });
  ASSERT_TRUE(H->IsSkinAvailable());
  TkxSkinInfo* AInfo = H->CachedPainterData();
  H->SetSkinName(u"H49Small");
  EXPECT_EQ(AChanges, 0);
  EXPECT_EQ(H->CachedPainterData(), AInfo);
  H->SetSkinName(u"H49SMALL");
  EXPECT_EQ(AChanges, 1);
  EXPECT_EQ(H->CachedPainterData(), nullptr);
  EXPECT_EQ(H->GetSkinName(), u"H49SMALL");
  EXPECT_TRUE(H->IsSkinAvailable());
  // Read through the scheme interface as a painter hands it out.
  IkxNavBarColorSchemes* ASchemes = H.get();
  EXPECT_EQ(ASchemes->GetSkinName(), u"H49SMALL");
  TOwned<TStringList> ANames = MakeOwned<TStringList>();
  ASchemes->PopulateSkinNames(ANames.get());
  EXPECT_EQ(ANames->Count(), 0);
}

using NavBarSkinRoutines = NavBarSkinLayer;

// The skin state of an object's states, tested in the order pressed or selected, hot, disabled.
TEST_F(NavBarSkinRoutines, StateMaps) {
  struct Case {
    TkxNavBarObjectStates State;
    TkxSkinElementState Expected;
  };
  const Case kCases[] = {
      {{}, esNormal},
      {{sActive, sExpanded, sFocused, sSpecial}, esNormal},
      {{sHotTracked}, esHot},
      {{sDisabled}, esDisabled},
      {{sHotTracked, sDisabled}, esHot},
      {{sPressed}, esPressed},
      {{sSelected}, esPressed},
      {{sSelected, sHotTracked, sDisabled}, esPressed},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(NavBarObjectStateToSkinState(C.State), C.Expected);
  const TkxSkinElementState kPane[] = {esNormal, esHot, esPressed, esChecked, esHotCheck, esDroppedDown};
  for (Integer I = oisNormal; I <= oisDroppedDown; ++I)
    EXPECT_EQ(AElementMap[I], kPane[I]) << I;
}

// Offsets from the content offset when it is set, else from the four borders' widths (also those of a
// border without colour), a null rectangle without an element.
TEST_F(NavBarSkinRoutines, ContentOffsetsOrBorders) {
  TOwned<TkxSkin> ASkin(New<TkxSkin>(String(u"Offsets")));
  TkxSkinControlGroup* G = ASkin->AddGroup(u"NavBar");
  TkxSkinElement* ABorders = G->AddElement(u"Borders");
  ABorders->Borders()->Left()->SetThin(2);
  ABorders->Borders()->Top()->SetThin(3);
  ABorders->Borders()->Right()->SetThin(4);
  ABorders->Borders()->Bottom()->SetThin(5);
  ABorders->Borders()->Left()->SetColor(clRed);
  TkxSkinElement* ABoth = G->AddElement(u"Both");
  ABoth->Assign(ABorders);
  ABoth->ContentOffset()->SetRect(TRect(6, 0, 0, 7));
  TRect R(9, 9, 9, 9);
  GetSkinElementOffsets(nullptr, R);
  EXPECT_EQ(R, TRect());
  GetSkinElementOffsets(ABorders, R);
  EXPECT_EQ(R, TRect(2, 3, 4, 5));
  GetSkinElementOffsets(ABoth, R);
  EXPECT_EQ(R, TRect(6, 0, 0, 7));
}

// The element is drawn only inside the rectangle (grown by its offsets when asked, the grown part cut
// off), and the canvas's clip is as it was before.
TEST_F(NavBarSkinRoutines, DrawSkinElementClipsAndRestoresTheClip) {
  TOwned<TkxSkin> ASkin(New<TkxSkin>(String(u"Draw")));
  TkxSkinElement* E = AddColorElement(ASkin->AddGroup(u"NavBar"), u"Item", clBlue);
  E->Borders()->Left()->SetColor(clRed);
  E->Borders()->Left()->SetThin(3);
  const TRect R(10, 10, 30, 20);
  for (bool AExpand : {false, true}) {
    SCOPED_TRACE(AExpand);
    Surface S(40, 30, clWhite);
    TCanvas* C = S.Canvas()->Canvas();
    S.Canvas()->IntersectClipRect(TRect(0, 0, 25, 30));
    RECT ABefore{};
    GetClipBox(C->Handle(), &ABefore);
    EXPECT_FALSE(DrawSkinElement(nullptr, C, R));
    EXPECT_TRUE(DrawSkinElement(E, C, R, 0, esNormal, AExpand));
    RECT AAfter{};
    GetClipBox(C->Handle(), &AAfter);
    EXPECT_EQ(TRect(AAfter), TRect(ABefore));
    // The left border inside R, or pushed out of it by the offsets.
    EXPECT_EQ(S.Pixel(10, 15), AExpand ? clBlue : clRed);
    EXPECT_EQ(S.Pixel(9, 15), clWhite);
    EXPECT_EQ(S.Pixel(20, 9), clWhite);
    EXPECT_EQ(S.Pixel(24, 19), clBlue);
    // The canvas's own clip still holds.
    EXPECT_EQ(S.Pixel(26, 15), clWhite);
  }
}

} // namespace
