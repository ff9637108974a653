// Views 14 and 15 on a look-and-feel of their own: the skin name picked, filed only while assigned and
// followed from the root until then; no skin drawing as views 13 and 16; the navigation pane's border
// lines and insets, kept off the inner nav bar of its popup; the splitter's image; the popup's border from
// a border without image; the embedded explorer bar; and a look-and-feel skin lacking parts. The skins are
// the built-in "Foggy" and small ones made here and registered as look-and-feel skins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/TypInfo.h"
#include "tests/support/ComponentStream.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarNavPaneFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/navbar/kxNavBarSkinViews.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsPainter.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

constexpr TColor kBackground = static_cast<TColor>(0x3080C0);
constexpr TColor kCaption = static_cast<TColor>(0x20A040);
constexpr TColor kSplitter = static_cast<TColor>(0xA02080);
constexpr TColor kBorder = static_cast<TColor>(0x102030);
constexpr TColor kClient = static_cast<TColor>(0x60A060);
constexpr TColor kItem = static_cast<TColor>(0x808040);
constexpr TColor kItemSelected = static_cast<TColor>(0x408080);
constexpr TColor kItemText = static_cast<TColor>(0x00A000);
constexpr TColor kGroupButton = static_cast<TColor>(0x40C0C0);
constexpr TColor kGroupButtonActive = static_cast<TColor>(0x4040C0);

TkxSkinElement* AddColorElement(TkxSkinControlGroup* AGroup, const String& AName, TColor AColor) {
  TkxSkinElement* AElement = AGroup->AddElement(AName);
  AElement->SetColor(AColor);
  return AElement;
}

void SetBorders(TkxSkinElement* AElement, const TRect& AThin) {
  TkxSkinBorders* B = AElement->Borders();
  const Integer AWidths[] = {AThin.Left, AThin.Top, AThin.Right, AThin.Bottom};
  TkxSkinBorder* ASides[] = {B->Left(), B->Top(), B->Right(), B->Bottom()};
  for (Integer I = 0; I < 4; ++I) {
    ASides[I]->SetColor(kBorder);
    ASides[I]->SetThin(AWidths[I]);
  }
}

// The parts of both views in colours of their own; with APartial the pane's caption buttons and its
// selected link are left out.
void BuildSkin(TkxSkin* ASkin, bool APartial) {
  TkxSkinControlGroup* ANavBar = ASkin->AddGroup(u"NavBar");
  AddColorElement(ANavBar, u"Background", kBackground);
  SetBorders(AddColorElement(ANavBar, u"GroupClient", kClient), TRect(2, 2, 2, 2));
  AddColorElement(ANavBar, u"GroupHeader", kCaption)->ContentOffset()->SetRect(TRect(0, 3, 0, 4));
  AddColorElement(ANavBar, u"Item", kItem)->SetTextColor(kItemText);
  TkxSkinControlGroup* ANavPane = ASkin->AddGroup(u"NavPane");
  AddColorElement(ANavPane, u"Caption", kCaption);
  AddColorElement(ANavPane, u"Splitter", kSplitter);
  SetBorders(AddColorElement(ANavPane, u"GroupClient", kClient), TRect(2, 2, 2, 2));
  SetBorders(AddColorElement(ANavPane, u"PopupBorder", kBorder), TRect(2, 3, 4, 5));
  AddColorElement(ANavPane, u"Item", kItem)->SetTextColor(kItemText);
  if (APartial) return;
  AddColorElement(ANavPane, u"ItemSelected", kItemSelected);
  AddColorElement(ANavPane, u"GroupButton", kGroupButton);
  AddColorElement(ANavPane, u"GroupButtonSelected", kGroupButtonActive);
}

// Saves the skin as the look-and-feel skin resource of its name and registers a skin painter for it. The
// bytes stay for the program's life, as the resource table keeps a pointer to them.
void RegisterLookAndFeelSkin(const char* AName, bool APartial) {
  static std::map<std::string, std::string> AStore;
  TOwned<TkxSkin> ASkin(New<TkxSkin>(UTF8ToString(AName)));
  BuildSkin(ASkin.get(), APartial);
  TOwned<TMemoryStream> AStream = MakeOwned<TMemoryStream>();
  ASkin->SaveToStream(AStream.get());
  std::string& ABytes = AStore[AName];
  ABytes.assign(static_cast<const char*>(AStream->Memory()), static_cast<std::size_t>(AStream->Size()));
  RegisterResource("KXSKINS", AName, ABytes.data(), ABytes.size());
  gxLookAndFeelPaintersManager()->Register(New<TkxSkinLookAndFeelPainter>(UTF8ToString(AName), HInstance));
}

class NavBarSkinViews : public navbartest::NavBarNavPaneFixture {
 protected:
  void SetUp() override {
    NavBarNavPaneFixture::SetUp();
    kxSkinsInitializeSkins();
    ASSERT_TRUE(IsGdiPlusAvailable());
    RegisterLookAndFeelSkin("H49SkinFull", false);
    RegisterLookAndFeelSkin("H49SkinPartial", true);
    NavBar->SetBounds(0, 0, 180, 320);
    NavBar->OptionsBehavior()->Common()->SetAllowSelectLinks(true);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Mail = AddGroup(u"Mail", {u"Inbox", u"Drafts", u"Sent items"});
    for (const char16_t* ACaption : {u"Calendar", u"Contacts"})
      AddGroup(ACaption, {u"Today"});
    Mail->SetSelectedLinkIndex(1);
  }
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    RootLookAndFeel()->Reset();
    NavBarNavPaneFixture::TearDown();
    gxLookAndFeelPaintersManager()->Unregister(u"H49SkinFull");
    gxLookAndFeelPaintersManager()->Unregister(u"H49SkinPartial");
  }
  // The nav bar in that view with that skin ("" leaves the name unassigned).
  void UseView(Integer AView, const String& ASkin = String()) {
    NavBar->SetView(kxNavBarBaseViewID);
    NavBar->SetView(AView);
    if (!ASkin.empty()) kxNavBarSkinViewLookAndFeel(NavBar->Painter())->SetSkinName(ASkin);
    Pump();
  }
  kxtest::RgbaImage Picture(TWinControl* AControl) {
    AControl->Repaint();
    Pump();
    return kxtest::WindowImage(AControl->Handle());
  }
  static TColor At(const kxtest::RgbaImage& AImage, Integer X, Integer Y) {
    const std::uint8_t* C = AImage.At(X, Y);
    return static_cast<TColor>(RGB(C[0], C[1], C[2]));
  }
  TkxNavBarSkinBasedPainterHelper* Helper() { return kxNavBarSkinHelper(NavBar->Painter()); }
  TkxNavBarPopupControl* Popup() { return Ctl()->PopupControl(); }
  // Opens the collapsed pane's popup from the strip's bar, runs the step inside its loop and closes it.
  void WithPopup(const std::function<void(TkxNavBarPopupInnerControl*)>& AStep) {
    bool ADone = false;
    KxHeadlessSetIdleHandler([&] {
      if (!ADone) {
        ADone = true;
        AStep(Popup()->InnerControl());
      }
      if (auto* C = dynamic_cast<TkxNavBarNavigationPaneController*>(NavBar->Controller()))
        C->ClosePopupControl();
    });
    Click(Center(Pane()->ItemPanelViewInfo()->CollapseBarRect()));
    KxHeadlessSetIdleHandler(nullptr);
    Pump();
    EXPECT_TRUE(ADone);
  }

  TkxNavBarGroup* Mail = nullptr;
};

// A new skin view follows the root's skin and files no skin name; a name set is assigned and filed, and
// its skin's item colour reaches the default styles; unassigned again, the root's skin is back. Assign
// copies the look-and-feel; every registered skin, and only skins, is offered.
TEST_F(NavBarSkinViews, SkinNameAssignedAndFiled) {
  for (Integer AView : {kxNavBarSkinExplorerBarViewID, kxNavBarSkinNavigationPaneViewID}) {
    SCOPED_TRACE(AView);
    UseView(AView);
    TkxNavBarPainter* P = NavBar->Painter();
    ASSERT_NE(kxNavBarSkinViewLookAndFeel(P), nullptr);
    EXPECT_EQ(P->GetMasterLookAndFeel(), kxNavBarSkinViewLookAndFeel(P));
    const TPropInfo* AName = GetPropInfo(P, u"SkinName");
    const TPropInfo* AAssigned = GetPropInfo(P, u"SkinNameAssigned");
    ASSERT_NE(AName, nullptr);
    ASSERT_NE(AAssigned, nullptr);
    EXPECT_EQ(AAssigned->GetOrd(P), 0);
    EXPECT_FALSE(AName->IsStored(P));
    EXPECT_EQ(AName->GetStr(P), u"");
    EXPECT_FALSE(Helper()->IsSkinAvailable());
    // The root's skin reaches the view while it assigns none.
    RootLookAndFeel()->SetSkinName(u"Foggy");
    EXPECT_EQ(AName->GetStr(P), u"Foggy");
    EXPECT_TRUE(Helper()->IsSkinAvailable());
    EXPECT_FALSE(AName->IsStored(P));

    AName->SetStr(P, u"H49SkinFull");
    EXPECT_EQ(AAssigned->GetOrd(P), 1);
    EXPECT_TRUE(AName->IsStored(P));
    EXPECT_EQ(AName->GetStr(P), u"H49SkinFull");
    ASSERT_TRUE(Helper()->IsSkinAvailable());
    EXPECT_EQ(NavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(dsItem)->Font()->Color(), kItemText);

    TkxNavBar* ASecond = New<TkxNavBar>(Form);
    ASecond->SetParent(Form);
    ASecond->SetView(AView);
    ASecond->Painter()->Assign(P);
    EXPECT_EQ(kxNavBarSkinHelper(ASecond->Painter())->GetSkinName(), u"H49SkinFull");
    EXPECT_TRUE(GetPropInfo(ASecond->Painter(), u"SkinName")->IsStored(ASecond->Painter()));
    ASecond->Free();

    AAssigned->SetOrd(P, 0);
    EXPECT_EQ(AName->GetStr(P), u"Foggy");
    EXPECT_FALSE(AName->IsStored(P));
    RootLookAndFeel()->Reset();
    EXPECT_FALSE(Helper()->IsSkinAvailable());
    EXPECT_NE(NavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(dsItem)->Font()->Color(), kItemText);
  }
  IkxNavBarColorSchemes* ASchemes = nullptr;
  ASSERT_TRUE(dynamic_cast<TkxNavBarSkinNavPanePainter*>(NavBar->Painter())->GetColorSchemeHelper(ASchemes));
  TOwned<TStringList> ANames = MakeOwned<TStringList>();
  ASchemes->PopulateSkinNames(ANames.get());
  EXPECT_GE(ANames->IndexOf(u"Foggy"), 0);
  EXPECT_GE(ANames->IndexOf(u"H49SkinFull"), 0);
  EXPECT_GE(ANames->IndexOf(u"H49SkinPartial"), 0);
  for (const char16_t* AStyle : {u"Standard", u"Flat", u"UltraFlat", u"Office11", u"Native"})
    EXPECT_LT(ANames->IndexOf(AStyle), 0) << StringToUTF8(AStyle);
}

// A form keeps an assigned skin name of either view and reads it back assigned; an unassigned name (the
// root's skin followed) is not filed, and the view read back follows the root again.
TEST_F(NavBarSkinViews, TheNavBarFilesTheAssignedSkinName) {
  RootLookAndFeel()->SetSkinName(u"Foggy");
  struct Case {
    Integer View;
    const char16_t* Skin; // nullptr: none assigned
  };
  for (const Case& C : {Case{kxNavBarSkinNavigationPaneViewID, u"H49SkinFull"},
                        Case{kxNavBarSkinExplorerBarViewID, u"H49SkinFull"},
                        Case{kxNavBarSkinNavigationPaneViewID, nullptr}}) {
    SCOPED_TRACE(C.View);
    auto ASource = MakeOwned<navbartest::TNavBarRoot>(nullptr);
    auto* ABar = New<TkxNavBar>(ASource.get());
    static_cast<TComponent*>(ABar)->SetName(u"Bar");
    ABar->SetView(C.View);
    if (C.Skin) kxNavBarSkinHelper(ABar->Painter())->SetSkinName(C.Skin);
    const TBytes ABytes = streamtest::WriteRoot(ASource.get());
    const std::string AText = StringToUTF8(streamtest::AsText(ABytes));
    EXPECT_EQ(AText.find("ViewStyle.SkinName = 'H49SkinFull'") != std::string::npos, C.Skin != nullptr)
        << AText;
    EXPECT_EQ(AText.find("ViewStyle.SkinNameAssigned = True") != std::string::npos, C.Skin != nullptr)
        << AText;
    auto ATarget = MakeOwned<navbartest::TNavBarRoot>(nullptr);
    streamtest::ReadRoot(ABytes, ATarget.get());
    auto* ARead = dynamic_cast<TkxNavBar*>(ATarget->FindComponent(u"Bar"));
    ASSERT_NE(ARead, nullptr);
    EXPECT_EQ(ARead->View(), C.View);
    EXPECT_EQ(kxNavBarSkinHelper(ARead->Painter())->GetSkinName(), C.Skin ? C.Skin : u"Foggy");
    EXPECT_EQ(GetPropInfo(ARead->Painter(), u"SkinNameAssigned")->GetOrd(ARead->Painter()), C.Skin ? 1 : 0);
  }
}

// Without a skin (no name, or a name no skin painter bears) the views draw as their parents, pixel for
// pixel, the pane expanded and collapsed, the explorer bar with the splitter under a hosted control.
TEST_F(NavBarSkinViews, NoSkinDrawsLikeTheParentView) {
  struct Case {
    const char* Name;
    Integer View, ParentView;
    const char16_t* Skin;
    bool Collapsed;
  };
  const Case kCases[] = {
      {"pane", kxNavBarSkinNavigationPaneViewID, kxNavBarOffice11NavigationPaneViewID, u"", false},
      {"pane collapsed", kxNavBarSkinNavigationPaneViewID, kxNavBarOffice11NavigationPaneViewID, u"", true},
      {"pane, unknown skin", kxNavBarSkinNavigationPaneViewID, kxNavBarOffice11NavigationPaneViewID,
       u"NoSuchSkin", false},
      {"explorer bar", kxNavBarSkinExplorerBarViewID, kxNavBarOffice11ExplorerBarViewID, u"", false},
      {"explorer bar, unknown skin", kxNavBarSkinExplorerBarViewID, kxNavBarOffice11ExplorerBarViewID,
       u"NoSuchSkin", false},
  };
  // A group with a hosted control the user may resize, whose splitter the explorer bar draws.
  TkxNavBarGroup* AHosting = NavBar->Groups()->Items(2);
  AHosting->SetUseControl(true);
  AHosting->OptionsGroupControl()->SetAllowControlResizing(true);
  AHosting->Control()->SetOriginalHeight(40);
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    UseView(C.ParentView);
    Collapse(C.Collapsed);
    const kxtest::RgbaImage AParent = Picture(NavBar);
    UseView(C.View, C.Skin);
    Collapse(C.Collapsed);
    ASSERT_FALSE(Helper()->IsSkinAvailable());
    const kxtest::RgbaImage ASkinView = Picture(NavBar);
    ASSERT_EQ(ASkinView.Width, AParent.Width);
    ASSERT_EQ(ASkinView.Height, AParent.Height);
    EXPECT_TRUE(ASkinView.Pixels == AParent.Pixels);
    Collapse(false);
  }
}

// With the header and the reflections hidden, the pane's top line is the caption element's last row and
// its bottom line the splitter element's first row; the groups keep a pixel for each and the group
// client's side borders, and links are selected inside those borders. The inner nav bar of the collapsed
// pane's popup keeps only the links' one-pixel side inset: no extra group offsets and no border lines.
TEST_F(NavBarSkinViews, PaneBorderLinesAndInsetsButNoneInThePopup) {
  NavBar->OptionsView()->NavigationPane()->SetShowHeader(false);
  NavBar->OptionsView()->NavigationPane()->SetShowOverflowPanel(false);
  NavBar->OptionsView()->Common()->SetShowGroupCaptions(false);
  UseView(kxNavBarSkinNavigationPaneViewID, u"H49SkinFull");
  ASSERT_TRUE(Helper()->IsSkinAvailable());
  auto* V = static_cast<TkxNavBarSkinNavPaneViewInfo*>(Pane());
  EXPECT_EQ(V->GetGroupBorderOffsets(), TRect(2, 1, 2, 1));
  TkxNavBarLinkViewInfo* ALink = V->GetLinkViewInfoByLink(Mail->Links(1));
  const TRect R = ALink->Rect();
  EXPECT_EQ(ALink->SelectionRect(), TRect(R.Left + 3, R.Top + 2, R.Right - 3, R.Bottom - 2));
  const kxtest::RgbaImage AImage = Picture(NavBar);
  const Integer W = NavBar->ClientWidth(), H = NavBar->ClientHeight();
  for (Integer X : {0, W / 2, W - 1}) {
    EXPECT_EQ(At(AImage, X, 0), kCaption) << X;
    EXPECT_EQ(At(AImage, X, H - 1), kSplitter) << X;
  }

  NavBar->OptionsView()->NavigationPane()->SetShowHeader(true);
  Collapse(true);
  TRect AInnerOffsets, AInnerSkinBasedOffsets, AInnerLink, AInnerSelection;
  kxtest::RgbaImage AInnerImage;
  WithPopup([&](TkxNavBarPopupInnerControl* AInner) {
    ASSERT_TRUE(kxNavBarSkinHelper(AInner->Painter())->IsSkinAvailable());
    AInner->Painter()->CheckViewInfo();
    auto* IV = static_cast<TkxNavBarSkinNavPaneViewInfo*>(AInner->ViewInfo());
    AInnerOffsets = IV->GetGroupBorderOffsets();
    AInnerSkinBasedOffsets = IV->TkxNavBarSkinBasedNavPaneViewInfo::GetGroupBorderOffsets();
    TkxNavBarLinkViewInfo* AInfo = IV->GetLinkViewInfoByLink(AInner->Groups()->Items(0)->Links(1));
    AInnerLink = AInfo->Rect();
    AInnerSelection = AInfo->SelectionRect();
    AInnerImage = Picture(AInner);
  });
  EXPECT_EQ(AInnerOffsets, AInnerSkinBasedOffsets);
  EXPECT_EQ(AInnerSelection,
            TRect(AInnerLink.Left + 1, AInnerLink.Top, AInnerLink.Right - 1, AInnerLink.Bottom));
  ASSERT_GT(AInnerImage.Height, 2);
  for (Integer X : {1, AInnerImage.Width / 2}) {
    EXPECT_NE(At(AInnerImage, X, 0), kCaption) << X;
    EXPECT_NE(At(AInnerImage, X, AInnerImage.Height - 1), kSplitter) << X;
  }
}

// The pane's metrics from the skin: the splitter's first image expanded and collapsed (the skin-based
// pane takes the second while expanded), the popup's border offsets from the widths of a border without
// image, and the group buttons' overlap from the skin's own flag ("Foggy" says no, a skin without the
// flag yes).
TEST_F(NavBarSkinViews, SplitterImagePopupBorderAndOverlapFromTheSkin) {
  UseView(kxNavBarSkinNavigationPaneViewID, u"H49SkinFull");
  auto* P = dynamic_cast<TkxNavBarSkinNavPanePainter*>(NavBar->Painter());
  ASSERT_NE(P, nullptr);
  for (bool ACollapsed : {false, true}) {
    Collapse(ACollapsed);
    EXPECT_EQ(P->GetSplitterType(), 0) << ACollapsed;
    EXPECT_EQ(P->TkxNavBarSkinBasedNavPanePainter::GetSplitterType(), ACollapsed ? 0 : 1) << ACollapsed;
  }
  Collapse(false);
  TOwned<TkxNavBarPopupControlViewInfo> APopup(P->CreatePopupControlViewInfo());
  EXPECT_EQ(APopup->GetBorderOffsets(), TRect(2, 3, 4, 5));
  EXPECT_TRUE(Helper()->NavPaneDoesGroupCaptionButtonRequireOffset());
  P->SetSkinName(u"Foggy");
  TOwned<TkxNavBarPopupControlViewInfo> AFoggyPopup(P->CreatePopupControlViewInfo());
  EXPECT_EQ(AFoggyPopup->GetBorderOffsets(), TRect(1, 1, 1, 1));
  EXPECT_FALSE(Helper()->NavPaneDoesGroupCaptionButtonRequireOffset());
  EXPECT_EQ(Helper()->NavBarSeparator(), nullptr);
  EXPECT_EQ(Helper()->NavBarDragDropItemTarget(), nullptr);
}

// The sign buttons of the general skins are glyphs (9 x 9 in "Foggy") on an image without size: the
// signs take the glyph's size, so that they show, and the pane still collapses by its header sign.
TEST_F(NavBarSkinViews, GlyphOnlySignsTakeTheGlyphsSize) {
  UseView(kxNavBarSkinNavigationPaneViewID, u"Foggy");
  ASSERT_TRUE(Helper()->IsSkinAvailable());
  ASSERT_NE(Helper()->NavePaneHeaderSign(false), nullptr);
  const TRect ASign = Pane()->HeaderSignRect();
  EXPECT_EQ(ASign.Width(), 9);
  EXPECT_EQ(ASign.Height(), 9);
  Click(Center(ASign));
  EXPECT_TRUE(NavBar->IsCollapsed());
  Collapse(false);
  UseView(kxNavBarSkinExplorerBarViewID, u"Foggy");
  ASSERT_NE(Helper()->NavBarGroupSigns(true), nullptr);
  TkxNavBarGroupViewInfo* AGroup = GroupInfo(Mail);
  EXPECT_EQ(AGroup->CaptionSignRect().Width(), 9);
  EXPECT_EQ(AGroup->CaptionSignRect().Height(), 9);
  EXPECT_TRUE(AGroup->IsCaptionSignVisible());
}

// The general skins give the pane's caption a font size of 0: the header keeps the view's own size, scaled
// to the screen's resolution like the links' font (a font of height 0 stays at one size at every resolution).
TEST_F(NavBarSkinViews, HeaderFontFollowsTheResolutionWhenTheSkinGivesNoSize) {
  for (const Integer ADpiValue : {96, 144})
    for (const char16_t* ASkin : {u"Foggy", u"DarkSide"}) {
      SCOPED_TRACE(StringToUTF8(ASkin) + " " + std::to_string(ADpiValue));
      paintertest::ScopedDpi ADpi(ADpiValue);
      UseView(kxNavBarSkinNavigationPaneViewID, ASkin);
      ASSERT_TRUE(Helper()->IsSkinAvailable());
      ASSERT_NE(Helper()->NavPaneCaptionFontSize(), nullptr);
      EXPECT_EQ(Helper()->NavPaneCaptionFontSize()->Value(), 0);
      EXPECT_EQ(Pane()->HeaderFont()->Height(), -MulDiv(11, ADpiValue, 72));
    }
}

// In every registered skin that gives the pane's selected button and selected link a text colour, that
// text stands out from the part's fill (a contrast ratio of at least 3 by relative luminance).
TEST_F(NavBarSkinViews, SelectedPartsTextContrastsWithTheirFillInEverySkin) {
  const auto Luminance = [](TColor AColor) {
    const TColor C = ColorToRGB(AColor);
    const auto Channel = [](Integer V) {
      const double X = V / 255.0;
      return X <= 0.03928 ? X / 12.92 : std::pow((X + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Channel(GetRValue(C)) + 0.7152 * Channel(GetGValue(C)) + 0.0722 * Channel(GetBValue(C));
  };
  UseView(kxNavBarSkinNavigationPaneViewID);
  TOwned<TStringList> ANames = MakeOwned<TStringList>();
  Helper()->PopulateSkinNames(ANames.get());
  Integer AChecked = 0;
  for (Integer I = 0; I < ANames->Count(); ++I) {
    UseView(kxNavBarSkinNavigationPaneViewID, ANames->Strings(I));
    if (!Helper()->IsSkinAvailable()) continue;
    for (TkxSkinElement* E : {Helper()->NavPaneGroupButtonCaption(true), Helper()->NavPaneItem(true)}) {
      if (!E || E->TextColor() == clDefault || !gxColorIsValid(E->Color())) continue;
      SCOPED_TRACE(StringToUTF8(ANames->Strings(I)) + " " + StringToUTF8(E->Name()));
      const double A = Luminance(E->TextColor()), B = Luminance(E->Color());
      EXPECT_GE((std::max(A, B) + 0.05) / (std::min(A, B) + 0.05), 3.0);
      ++AChecked;
    }
  }
  EXPECT_GT(AChecked, 0);
}

// Embedded, the explorer bar's groups lose their border offsets (the group client's borders otherwise)
// and take edges of one pixel.
TEST_F(NavBarSkinViews, EmbeddedExplorerBar) {
  UseView(kxNavBarSkinExplorerBarViewID, u"H49SkinFull");
  auto* P = dynamic_cast<TkxNavBarSkinExplorerBarPainter*>(NavBar->Painter());
  ASSERT_NE(P, nullptr);
  EXPECT_FALSE(P->Embedded());
  struct Case {
    bool Embedded;
    TRect Offsets;
    TPoint Edges;
  };
  const Case kCases[] = {{false, TRect(2, 2, 2, 2), TPoint{0, 0}}, {true, TRect(), TPoint{1, 1}}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Embedded);
    P->SetEmbedded(C.Embedded);
    NavBar->InvalidateAll(doRecreate);
    TkxNavBarViewInfo* V = Layout();
    EXPECT_EQ(V->GetGroupBorderOffsets(), C.Offsets);
    EXPECT_EQ(V->GetGroupEdges(), C.Edges);
    EXPECT_EQ(V->GetGroupCaptionHeightAddon(), 7);
  }
}

// A skin lacking the pane's caption buttons and selected link: those parts are drawn as view 13 draws
// them (a column near their right end, clear of the captions, as in view 13's picture; the selection's
// fill), the parts it has are skinned; the full skin draws them all.
TEST_F(NavBarSkinViews, ASkinLackingPanePartsDrawsThemAsTheParentView) {
  struct Part {
    const char* Name;
    TColor Color; // the full skin's
    bool InPartialSkin;
    std::function<TRect(TkxNavBarNavigationPaneViewInfo*)> Rect;
  };
  const Part kParts[] = {
      {"header", kCaption, true, [](auto* V) { return V->HeaderRect(); }},
      {"splitter", kSplitter, true, [](auto* V) { return V->SplitterRect(); }},
      {"active caption button", kGroupButtonActive, false,
       [](auto* V) { return V->Groups(V->GetRealGroupStartIndex())->CaptionRect(); }},
      {"caption button", kGroupButton, false,
       [](auto* V) { return V->Groups(V->GroupCount() - 1)->CaptionRect(); }},
      {"selected link", kItemSelected, false,
       [](auto* V) {
         return V->GetLinkViewInfoByLink(V->NavBar()->Groups()->Items(0)->Links(1))->SelectionRect();
       }},
  };
  // A part's column near its right end, top to bottom.
  const auto Column = [this](const kxtest::RgbaImage& AImage, const TRect& R) {
    std::vector<TColor> AResult;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      AResult.push_back(At(AImage, R.Right - 4, Y));
    return AResult;
  };
  UseView(kxNavBarOffice11NavigationPaneViewID);
  const kxtest::RgbaImage AParent = Picture(NavBar);
  std::vector<TRect> AParentRects;
  for (const Part& P : kParts)
    AParentRects.push_back(P.Rect(Pane()));
  for (const char16_t* ASkin : {u"H49SkinFull", u"H49SkinPartial"}) {
    const bool AFull = String(ASkin) == u"H49SkinFull";
    UseView(kxNavBarSkinNavigationPaneViewID, ASkin);
    ASSERT_TRUE(Helper()->IsSkinAvailable());
    TkxNavBarNavigationPaneViewInfo* V = Pane();
    const kxtest::RgbaImage AImage = Picture(NavBar);
    for (std::size_t I = 0; I < std::size(kParts); ++I) {
      const Part& P = kParts[I];
      SCOPED_TRACE(std::string(P.Name) + (AFull ? " (full skin)" : " (partial skin)"));
      const TRect R = P.Rect(V);
      if (AFull || P.InPartialSkin) {
        EXPECT_EQ(At(AImage, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2), P.Color);
        if (!P.InPartialSkin) {
          EXPECT_EQ(At(AImage, R.Right - 4, (R.Top + R.Bottom) / 2), P.Color);
        }
      } else if (R.Height() == AParentRects[I].Height()) {
        EXPECT_EQ(Column(AImage, R), Column(AParent, AParentRects[I]));
      } else {
        // The skin's link insets make the selection lower: its fill as view 13's.
        const TRect Q = AParentRects[I];
        EXPECT_EQ(At(AImage, R.Right - 4, (R.Top + R.Bottom) / 2),
                  At(AParent, Q.Right - 4, (Q.Top + Q.Bottom) / 2));
      }
    }
  }
}

} // namespace
