// The skin-based layer under the navigation pane and the explorer bar: the painter helper's elements from
// a small skin made here and registered as a "KXNAVBARSKINS" resource (present, missing from a group the
// skin has, in a group the skin lacks), a skin that cannot be loaded or a machine without the 2-D
// graphics library counted as no skin, the skin kept while the name stays, and the layer's routines.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarNavPaneFixture.h"
#include "tests/ui/navbar/NavBarSkinSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxGDIPlusAPI.h"
#include "ui/navbar/kxNavBarNavPane.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/navbar/kxNavBarPainters.h"
#include "ui/navbar/kxNavBarSkinBasedPainters.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

using navbartest::AddColorElement;
using navbartest::RegisterNavBarSkin;
using navbartest::TNoGdiPlus;
using paintertest::Surface;

constexpr TColor kBackground = static_cast<TColor>(0x3080C0);
constexpr TColor kCaption = static_cast<TColor>(0x20A040);
constexpr TColor kSplitter = static_cast<TColor>(0xA02080);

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

// ---------------------------------------------------------------------------------------------------
// The skin-based painters

constexpr TColor kBorder = static_cast<TColor>(0x102030);
constexpr TColor kHeaderText = static_cast<TColor>(0x0000F0);
constexpr TColor kGroupButton = static_cast<TColor>(0x40C0C0);
constexpr TColor kGroupButtonActive = static_cast<TColor>(0x4040C0);
constexpr TColor kOverflow = static_cast<TColor>(0xC0C040);
constexpr TColor kOverflowItem = static_cast<TColor>(0xC04040);
constexpr TColor kItem = static_cast<TColor>(0x808040);
constexpr TColor kItemSelected = static_cast<TColor>(0x408080);
constexpr TColor kItemText = static_cast<TColor>(0x00A000);
constexpr TColor kCollapsed = static_cast<TColor>(0x6060A0);
constexpr TColor kExpCaption = static_cast<TColor>(0xA06060);
constexpr TColor kExpClient = static_cast<TColor>(0x60A060);
constexpr TColor kMenu = static_cast<TColor>(0xF0F0E0);
constexpr TColor kMenuSelected = static_cast<TColor>(0x90E0F0);
constexpr TColor kMenuSeparator = static_cast<TColor>(0x505050);
constexpr TColor kStrip = static_cast<TColor>(0xD0C0B0);

// Every part of both painters in its own colour.
void BuildFullSkin(TkxSkin* ASkin) {
  TkxSkinControlGroup* ANavBar = ASkin->AddGroup(u"NavBar");
  TkxSkinElement* ABackground = AddColorElement(ANavBar, u"Background", kBackground);
  ABackground->Borders()->Left()->SetColor(kBorder);
  ABackground->ContentOffset()->SetRect(TRect(3, 4, 5, 6));
  AddColorElement(ANavBar, u"GroupHeader", kExpCaption)->SetTextColor(kHeaderText);
  TkxSkinElement* AClient = AddColorElement(ANavBar, u"GroupClient", kExpClient);
  for (TkxSkinBorder* B : {AClient->Borders()->Left(), AClient->Borders()->Top(), AClient->Borders()->Right(),
                           AClient->Borders()->Bottom()})
    B->SetThin(2);
  AddColorElement(ANavBar, u"Item", kItem)->SetTextColor(kItemText);
  TkxSkinControlGroup* ANavPane = ASkin->AddGroup(u"NavPane");
  TkxSkinElement* ACaption = AddColorElement(ANavPane, u"Caption", kCaption);
  ACaption->SetTextColor(kHeaderText);
  static_cast<TkxSkinIntegerProperty*>(
      ACaption->Properties()->Add(u"Height", TkxSkinIntegerProperty::StaticClass()))
      ->SetValue(40);
  AddColorElement(ANavPane, u"GroupButton", kGroupButton);
  AddColorElement(ANavPane, u"GroupButtonSelected", kGroupButtonActive);
  AddColorElement(ANavPane, u"Splitter", kSplitter);
  AddColorElement(ANavPane, u"OverflowPanel", kOverflow)->ContentOffset()->SetRect(TRect(0, 5, 0, 5));
  AddColorElement(ANavPane, u"OverflowPanelItem", kOverflowItem);
  AddColorElement(ANavPane, u"Item", kItem)->SetTextColor(kItemText);
  AddColorElement(ANavPane, u"ItemSelected", kItemSelected)->SetTextColor(kItemText);
  AddColorElement(ANavPane, u"CollapsedGroupClient", kCollapsed);
  TkxSkinControlGroup* ABars = ASkin->AddGroup(u"Bars");
  AddColorElement(ABars, u"PopupMenu", kMenu);
  AddColorElement(ABars, u"PopupMenuLinkSelected", kMenuSelected);
  AddColorElement(ABars, u"PopupMenuSeparator", kMenuSeparator);
  AddColorElement(ABars, u"PopupMenuSideStrip", kStrip);
}

// The scheme a test painter starts with.
String gScheme;

class TTestSkinPanePainter : public TkxNavBarSkinBasedNavPanePainter {
  KX_CLASS(TTestSkinPanePainter, TkxNavBarSkinBasedNavPanePainter)
 public:
  String GetDefaultColorSchemeName() override { return gScheme; }
};

class TTestSkinExplorerBarPainter : public TkxNavBarSkinBasedExplorerBarPainter {
  KX_CLASS(TTestSkinExplorerBarPainter, TkxNavBarSkinBasedExplorerBarPainter)
 public:
  String GetDefaultColorSchemeName() override { return gScheme; }
};

class NavBarSkinPainters : public navbartest::NavBarNavPaneFixture {
 protected:
  void SetUp() override {
    NavBarNavPaneFixture::SetUp();
    RegisterNavBarSkin("H49SMALL", BuildSmallSkin);
    RegisterNavBarSkin("H49FULL", BuildFullSkin);
    ASSERT_TRUE(IsGdiPlusAvailable());
    NavBar->SetBounds(0, 0, 180, 320);
    NavBar->OptionsBehavior()->Common()->SetAllowSelectLinks(true);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Mail = AddGroup(u"Mail", {u"Inbox", u"Drafts", u"Sent items"});
    for (const char16_t* ACaption : {u"Calendar", u"Contacts", u"Tasks", u"Notes"})
      AddGroup(ACaption, {u"Today"});
    Mail->SetSelectedLinkIndex(1);
    NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(2);
  }
  void TearDown() override {
    kxSetGdiPlusLibrary(nullptr);
    gScheme.clear();
    NavBarNavPaneFixture::TearDown();
  }
  // The nav bar drawn by a test painter of that class starting in that scheme.
  void UsePainter(TClass AClass, const String& AScheme) {
    gScheme = AScheme;
    NavBar->SetViewStyle(NewOf<TkxNavBarPainter>(AClass, static_cast<TkxCustomNavBar*>(NavBar)));
    Pump();
  }
  void UseView(Integer AView) {
    NavBar->SetView(kxNavBarBaseViewID);
    NavBar->SetView(AView);
    Pump();
  }
  kxtest::RgbaImage Picture() {
    NavBar->Repaint();
    Pump();
    return kxtest::WindowImage(NavBar->Handle());
  }
  static TColor At(const kxtest::RgbaImage& AImage, const TPoint& P) {
    const std::uint8_t* C = AImage.At(P.X, P.Y);
    return static_cast<TColor>(RGB(C[0], C[1], C[2]));
  }
  TkxNavBarSkinBasedNavPaneViewInfo* SkinPane() {
    return dynamic_cast<TkxNavBarSkinBasedNavPaneViewInfo*>(Layout());
  }
  TkxNavBarSkinBasedNavPanePainter* PanePainter() {
    return dynamic_cast<TkxNavBarSkinBasedNavPanePainter*>(NavBar->Painter());
  }
  TkxNavBarGroup* Mail = nullptr;
};

// A skin-based painter without a skin (no scheme, or a scheme but no graphics library) draws the pane and
// the explorer bar exactly as their parent views 13 and 16, expanded and collapsed.
TEST_F(NavBarSkinPainters, NoSkinOrNoGraphicsLibraryDrawsLikeTheParentView) {
  TNoGdiPlus ANone;
  struct Case {
    const char* Name;
    Integer ParentView;
    TClass Painter;
    const char16_t* Scheme;
    bool NoLibrary;
    bool Collapsed;
  };
  const Case kCases[] = {
      {"pane, no scheme", kxNavBarOffice11NavigationPaneViewID, TTestSkinPanePainter::StaticClass(), u"",
       false, false},
      {"pane collapsed, no scheme", kxNavBarOffice11NavigationPaneViewID, TTestSkinPanePainter::StaticClass(),
       u"", false, true},
      {"pane, no library", kxNavBarOffice11NavigationPaneViewID, TTestSkinPanePainter::StaticClass(),
       u"H49Full", true, false},
      {"explorer bar, no scheme", kxNavBarOffice11ExplorerBarViewID,
       TTestSkinExplorerBarPainter::StaticClass(), u"", false, false},
      {"explorer bar, no library", kxNavBarOffice11ExplorerBarViewID,
       TTestSkinExplorerBarPainter::StaticClass(), u"H49Full", true, false},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    kxSetGdiPlusLibrary(C.NoLibrary ? &ANone : nullptr);
    UseView(C.ParentView);
    Collapse(C.Collapsed);
    const kxtest::RgbaImage AParent = Picture();
    UsePainter(C.Painter, C.Scheme);
    Collapse(C.Collapsed);
    const kxtest::RgbaImage ASkinBased = Picture();
    ASSERT_EQ(ASkinBased.Width, AParent.Width);
    ASSERT_EQ(ASkinBased.Height, AParent.Height);
    EXPECT_TRUE(ASkinBased.Pixels == AParent.Pixels);
    Collapse(false);
  }
}

// Each part of the pane in its element's colour when the skin has the element; with a skin that lacks it
// the parent draws the part (neither the element's colour nor the blank element's white and red).
TEST_F(NavBarSkinPainters, EachPartSkinnedOrDrawnByTheParent) {
  struct Part {
    const char* Name;
    TColor Color;     // the full skin's
    bool InSmallSkin; // the small skin has it too
    std::function<TRect(TkxNavBarSkinBasedNavPaneViewInfo*)> Rect;
  };
  const Part kParts[] = {
      {"header", kCaption, true, [](auto* V) { return V->HeaderRect(); }},
      {"splitter", kSplitter, true, [](auto* V) { return V->SplitterRect(); }},
      {"active caption button", kGroupButtonActive, false,
       // The first reflection is the active group's
       [](auto* V) { return V->Groups(V->GetRealGroupStartIndex())->CaptionRect(); }},
      {"caption button", kGroupButton, false,
       [](auto* V) { return V->Groups(V->GroupCount() - 1)->CaptionRect(); }},
      {"overflow panel", kOverflow, false,
       [](auto* V) {
         const TRect R = V->OverflowPanelViewInfo()->Rect();
         return TRect(R.Right - 4, R.Top + 6, R.Right - 2, R.Bottom - 6);
       }},
      {"overflow icon", kOverflowItem, false,
       [](auto* V) {
         const TRect R = V->OverflowPanelViewInfo()->Items(0).SelectionRect;
         return TRect(R.Left, R.Top + 1, R.Left + 1, R.Top + 2);
       }},
      {"selected link", kItemSelected, false,
       [](auto* V) {
         const TRect R = V->GetLinkViewInfoByLink(V->NavBar()->Groups()->Items(0)->Links(1))->SelectionRect();
         return TRect(R.Left, R.Top, R.Left + 1, R.Top + 1);
       }},
  };
  for (const char16_t* AScheme : {u"H49Full", u"H49Small"}) {
    const bool AFull = String(AScheme) == u"H49Full";
    UsePainter(TTestSkinPanePainter::StaticClass(), AScheme);
    ASSERT_TRUE(PanePainter()->IsSkinAvailable());
    TkxNavBarSkinBasedNavPaneViewInfo* V = SkinPane();
    ASSERT_EQ(V->OverflowPanelViewInfo()->VisibleItemCount(), 3);
    const kxtest::RgbaImage AImage = Picture();
    for (const Part& P : kParts) {
      SCOPED_TRACE(std::string(P.Name) + (AFull ? " (full skin)" : " (small skin)"));
      const TRect R = P.Rect(V);
      const TPoint AInside{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
      const TColor AColor = At(AImage, AInside);
      if (AFull || P.InSmallSkin) {
        EXPECT_EQ(AColor, P.Color);
      } else {
        EXPECT_NE(AColor, P.Color);
        EXPECT_NE(AColor, static_cast<TColor>(0xFFFFFF));
        EXPECT_NE(AColor, static_cast<TColor>(0x0000FF));
      }
    }
  }
}

// The layout's metrics with the full skin against the pane's own: the header at least the skin's height,
// the splitter 8 high, no group edges, the header text indent 8, the colours of the border and header
// from the skin, the overflow panel's and popup's insets from the elements' content offsets.
TEST_F(NavBarSkinPainters, MetricsFromTheSkin) {
  UseView(kxNavBarOffice11NavigationPaneViewID);
  auto* AParent = static_cast<TkxNavBarNavigationPaneViewInfo*>(Layout());
  const Integer AParentHeader = AParent->GetHeaderHeight();
  const TRect AParentBorders = AParent->GetGroupBorderOffsets();
  ASSERT_LT(AParentHeader, 40);
  UsePainter(TTestSkinPanePainter::StaticClass(), u"H49Full");
  TkxNavBarSkinBasedNavPaneViewInfo* V = SkinPane();
  EXPECT_EQ(V->GetHeaderHeight(), 40);
  EXPECT_EQ(V->GetSplitterHeight(), 8);
  EXPECT_EQ(V->GetGroupEdges(), (TPoint{0, 0}));
  EXPECT_EQ(V->GetGroupHeaderTextIndent(), 8);
  EXPECT_EQ(V->BorderColor(), kBorder);
  EXPECT_EQ(V->HeaderFontColor(), kHeaderText);
  // The splitter shows: only the side borders are added.
  EXPECT_EQ(V->GetGroupBorderOffsets(), TRect(AParentBorders.Left + 1, AParentBorders.Top,
                                              AParentBorders.Right + 1, AParentBorders.Bottom));
  EXPECT_EQ(V->OverflowPanelViewInfo()->GetClientOffset(), TRect(0, 5, 0, 5));
  TOwned<TkxNavBarPopupControlViewInfo> APopup(PanePainter()->CreatePopupControlViewInfo());
  EXPECT_EQ(APopup->GetBorderOffsets(), TRect(3, 4, 5, 6));
  EXPECT_EQ(NavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(dsItem)->Font()->Color(), kItemText);
  // Without the overflow panel and splitter the last caption button overlaps the pane's bottom by one.
  NavBar->OptionsView()->NavigationPane()->SetShowOverflowPanel(false);
  EXPECT_EQ(SkinPane()->GetGroupBorderOffsets(), TRect(AParentBorders.Left + 1, AParentBorders.Top,
                                                       AParentBorders.Right + 1, AParentBorders.Bottom + 1));
}

// The same scheme again neither drops the skin nor fills the default styles again; another scheme does
// both (the item colour goes back to the view's own without the skin's item element).
TEST_F(NavBarSkinPainters, SchemeSetTwiceNeitherFreesTheSkinNorRefillsStyles) {
  UsePainter(TTestSkinPanePainter::StaticClass(), u"H49Full");
  TkxNavBarDefaultStyle* AItem = NavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(dsItem);
  ASSERT_TRUE(PanePainter()->IsSkinAvailable());
  EXPECT_EQ(AItem->Font()->Color(), kItemText);
  TkxSkinInfo* AInfo = PanePainter()->SkinHelper()->CachedPainterData();
  AItem->Font()->SetColor(clFuchsia);
  PanePainter()->SetColorSchemeName(u"H49Full");
  EXPECT_EQ(PanePainter()->SkinHelper()->CachedPainterData(), AInfo);
  EXPECT_EQ(AItem->Font()->Color(), clFuchsia);
  PanePainter()->SetColorSchemeName(u"H49Small");
  EXPECT_EQ(PanePainter()->GetColorSchemeName(), u"H49Small");
  EXPECT_EQ(AItem->Font()->Color(), clWindowText);
  IkxNavBarColorSchemes* ASchemes = nullptr;
  ASSERT_TRUE(PanePainter()->GetColorSchemeHelper(ASchemes));
  EXPECT_EQ(ASchemes->GetSkinName(), u"H49Small");
}

// An entry of the chevron's menu with the caption "-" is the separator element one pixel high at half the
// entry's height, from beside the side strip to the right edge; a selected entry is the selection element.
// Without all four menu elements the pane's own entry is drawn.
TEST_F(NavBarSkinPainters, PopupMenuSeparatorOnePixelHigh) {
  UsePainter(TTestSkinPanePainter::StaticClass(), u"H49Full");
  const Integer S =
      SkinPane()->GetSmallImageWidth() + 2 * SkinPane()->OverflowPanelViewInfo()->GetPopupMenuImageIndent();
  ASSERT_EQ(S, 22);
  const TRect R(10, 10, 130, 30); // 20 high: the line on row 10 + 10
  {
    Surface A(140, 40, clWhite);
    PanePainter()->DrawPopupMenuItem(A.Canvas()->Canvas(), R, {}, u"-", -1, nullptr);
    EXPECT_EQ(A.Count(kMenuSeparator), 130 - (10 + S + 4));
    EXPECT_EQ(A.Count(kMenuSeparator, TRect(10 + S + 4, 20, 130, 21)), 130 - (10 + S + 4));
    EXPECT_EQ(A.Pixel(10 + S + 1, 15), kStrip);
    EXPECT_EQ(A.Pixel(10 + S + 3, 15), kMenu);
    EXPECT_EQ(A.Pixel(9, 15), clWhite);
  }
  {
    Surface A(140, 40, clWhite);
    PanePainter()->DrawPopupMenuItem(A.Canvas()->Canvas(), R, {sSelected}, u"Mail", -1, nullptr);
    EXPECT_EQ(A.Count(kMenuSeparator), 0);
    EXPECT_EQ(A.Pixel(120, 12), kMenuSelected);
  }
  PanePainter()->SetColorSchemeName(u"H49Small");
  Surface A(140, 40, clWhite);
  PanePainter()->DrawPopupMenuItem(A.Canvas()->Canvas(), R, {}, u"-", -1, nullptr);
  EXPECT_EQ(A.Count(kMenuSeparator) + A.Count(kMenu) + A.Count(kStrip), 0);
}

// The explorer bar: captions in the caption element, the open group's links in its client element with
// the group's border offsets from the client's borders; the pane's parent parts where the skin lacks one.
TEST_F(NavBarSkinPainters, ExplorerBarPartsFromTheSkin) {
  UsePainter(TTestSkinExplorerBarPainter::StaticClass(), u"H49Full");
  TkxNavBarViewInfo* V = Layout();
  EXPECT_EQ(V->GetGroupBorderOffsets(), TRect(2, 2, 2, 2));
  TkxNavBarGroupViewInfo* G = V->GetGroupViewInfoByGroup(Mail);
  EXPECT_EQ(G->CaptionFontColor(), kHeaderText);
  const kxtest::RgbaImage AImage = Picture();
  const TRect C = G->CaptionRect();
  EXPECT_EQ(At(AImage, TPoint{C.Left + 2, C.Top + 2}), kExpCaption);
  const TRect I = G->ItemsRect();
  EXPECT_EQ(At(AImage, TPoint{I.Left + 1, (I.Top + I.Bottom) / 2}), kExpClient);
  UsePainter(TTestSkinExplorerBarPainter::StaticClass(), u"H49Small");
  const kxtest::RgbaImage ASmall = Picture();
  G = Layout()->GetGroupViewInfoByGroup(Mail);
  EXPECT_NE(At(ASmall, TPoint{G->CaptionRect().Left + 2, G->CaptionRect().Top + 2}), kExpCaption);
  EXPECT_NE(At(ASmall, TPoint{G->CaptionRect().Left + 2, G->CaptionRect().Top + 2}),
            static_cast<TColor>(0xFFFFFF));
}

} // namespace
