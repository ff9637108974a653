// View 19: the Vista explorer bar. Its helper hands out the background, caption and link elements only
// while visual styles are active (checked against a small skin of flat colours made here and against the
// program's own "Vista" skin); without visual styles the captions, links and selections are drawn in
// system colours, and without the graphics library the view keeps those colours too. Its metrics, its
// default link styles, its flat caption button and selection, and its splitter bands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarSkinSupport.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/navbar/kxNavBarViews.h"
#include "ui/navbar/kxNavBarVistaViews.h"

namespace {

using navbartest::AddColorElement;
using paintertest::Rgb;
using paintertest::ScopedVisualStyles;

constexpr TColor kBackground = static_cast<TColor>(0x3080C0);
constexpr TColor kCaption = static_cast<TColor>(0x20A040);
constexpr TColor kCaptionText = static_cast<TColor>(0x102030);
constexpr TColor kItem = static_cast<TColor>(0xA02080);
constexpr TColor kItemText = static_cast<TColor>(0x405060);
constexpr TColor kClient = static_cast<TColor>(0x70D0E0);
constexpr TColor kMark = static_cast<TColor>(0x0060F0);

// Every element the explorer bar asks for, each in its own flat colour.
void BuildFlatSkin(TkxSkin* ASkin) {
  TkxSkinControlGroup* ANavBar = ASkin->AddGroup(u"NavBar");
  AddColorElement(ANavBar, u"Background", kBackground);
  AddColorElement(ANavBar, u"GroupHeader", kCaption)->SetTextColor(kCaptionText);
  AddColorElement(ANavBar, u"Item", kItem)->SetTextColor(kItemText);
  AddColorElement(ANavBar, u"GroupClient", kClient);
  AddColorElement(ANavBar, u"DragDropItemTarget", kMark);
  AddColorElement(ANavBar, u"Separator", kMark);
}

class NavBarVistaViews : public navbartest::NavBarViewFixture {
 protected:
  void SetUp() override {
    NavBarViewFixture::SetUp();
    navbartest::RegisterNavBarSkin("H49VFLAT", BuildFlatSkin);
    ASSERT_TRUE(IsGdiPlusAvailable());
    NavBar->SetBounds(0, 0, 180, 300);
    Mail = AddGroup(u"Mail", {u"Inbox", u"Drafts"});
    AddGroup(u"Calendar", {u"Today"});
  }
  void TearDown() override {
    kxSetGdiPlusLibrary(nullptr);
    NavBarViewFixture::TearDown();
  }
  // View 19 made afresh (its default styles filled under the current visual styles), drawn from the
  // flat skin when asked.
  TkxNavBarVistaExplorerBarPainter* UseVista(bool AFlatSkin) {
    NavBar->SetView(kxNavBarBaseViewID);
    NavBar->SetView(kxNavBarVistaExplorerBarViewID);
    auto* P = dynamic_cast<TkxNavBarVistaExplorerBarPainter*>(NavBar->Painter());
    if (P && AFlatSkin) P->SetColorSchemeName(u"H49VFLAT");
    Pump();
    return P;
  }
  kxtest::RgbaImage Picture() {
    NavBar->Repaint();
    Pump();
    return kxtest::WindowImage(NavBar->Handle());
  }
  static TColor At(const kxtest::RgbaImage& AImage, Integer X, Integer Y) {
    const std::uint8_t* C = AImage.At(X, Y);
    return static_cast<TColor>(RGB(C[0], C[1], C[2]));
  }
  static Integer Count(const kxtest::RgbaImage& AImage, const TRect& R, TColor AColor) {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (At(AImage, X, Y) == Rgb(AColor)) ++N;
    return N;
  }
  TkxNavBarDefaultStyle* Default(Integer AIndex) {
    return NavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(AIndex);
  }
  TkxNavBarGroup* Mail = nullptr;
};

// The view's parts: registered as 19 under its name, the explorer bar's controller and sign of view 16,
// the Office 3 child group, its own caption button and selection, and the scheme "Vista", whose skin is
// among the program's resources.
TEST_F(NavBarVistaViews, RegisteredWithItsPartsAndTheVistaScheme) {
  TkxNavBarViewsFactory* AFactory = kxNavBarViewsFactory();
  const Integer AIndex = AFactory->IndexOfID(kxNavBarVistaExplorerBarViewID);
  ASSERT_GE(AIndex, 0);
  EXPECT_EQ(AFactory->Names(AIndex), u"VistaExplorerBarView");
  EXPECT_EQ(AFactory->PainterClasses(AIndex), TkxNavBarVistaExplorerBarPainter::StaticClass());
  TkxNavBarVistaExplorerBarPainter* P = UseVista(false);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->GetViewInfoClass(), TkxNavBarVistaExplorerBarViewInfo::StaticClass());
  EXPECT_EQ(P->GetGroupViewInfoClass(), TkxNavBarVistaExplorerBarGroupViewInfo::StaticClass());
  EXPECT_EQ(P->GetLinkViewInfoClass(), TkxNavBarVistaExplorerBarLinkViewInfo::StaticClass());
  EXPECT_EQ(P->GetChildGroupViewInfoClass(), TkxNavBarOffice3ChildGroupViewInfo::StaticClass());
  EXPECT_EQ(P->GetControllerClass(), TkxNavBarOffice11ExplorerBarController::StaticClass());
  EXPECT_EQ(&P->SignPainterClass(), &TkxNavBarOffice11ExplorerBarSignPainter::Instance());
  EXPECT_EQ(&P->ButtonPainterClass(), &TkxNavBarVistaExplorerBarButtonPainter::Instance());
  EXPECT_EQ(&P->SelectionPainterClass(), &TkxNavBarVistaExplorerBarSelectionPainter::Instance());
  EXPECT_EQ(P->GetColorSchemeName(), u"Vista");
  EXPECT_TRUE(P->IsSkinAvailable());
  EXPECT_EQ(P->GetCategories(), TkxNavBarViewCategories{nbvcExplorerBar});
}

// The helper's elements with and without visual styles, for the flat skin and for the program's "Vista"
// skin: background, caption and link only with them; the drop mark and separator never, though the flat
// skin has both (the skin-based helper hands them out); the group client either way.
TEST_F(NavBarVistaViews, HelperHandsOutTheSkinOnlyWithVisualStyles) {
  struct Row {
    const char* Name;
    TkxSkinElement* (*Get)(TkxNavBarSkinBasedPainterHelper*);
    bool WithStyles, WithoutStyles;
  };
  const Row kRows[] = {
      {"background", [](TkxNavBarSkinBasedPainterHelper* H) { return H->NavBarBackground(); }, true, false},
      {"group caption", [](TkxNavBarSkinBasedPainterHelper* H) { return H->NavBarGroupButtonCaption(); },
       true, false},
      {"link", [](TkxNavBarSkinBasedPainterHelper* H) { return H->NavBarItem(); }, true, false},
      {"drop mark", [](TkxNavBarSkinBasedPainterHelper* H) { return H->NavBarDragDropItemTarget(); }, false,
       false},
      {"separator", [](TkxNavBarSkinBasedPainterHelper* H) { return H->NavBarSeparator(); }, false, false},
      {"group client", [](TkxNavBarSkinBasedPainterHelper* H) { return H->NavBarGroupClient(); }, true, true},
  };
  TOwned<TkxNavBarSkinBasedPainterHelper> ABase(New<TkxNavBarSkinBasedPainterHelper>(String(u"H49VFLAT")));
  EXPECT_NE(ABase->NavBarDragDropItemTarget(), nullptr);
  EXPECT_NE(ABase->NavBarSeparator(), nullptr);
  for (const char16_t* AScheme : {u"H49VFLAT", u"Vista"}) {
    TOwned<TkxNavBarSkinBasedPainterHelper> H(New<TkxNavBarVistaPainterHelper>(String(AScheme)));
    for (bool AStyles : {true, false}) {
      ScopedVisualStyles AGuard(AStyles);
      ASSERT_EQ(kxNavBarVistaThemeActive(), AStyles);
      for (const Row& R : kRows)
        EXPECT_EQ(R.Get(H.get()) != nullptr, AStyles ? R.WithStyles : R.WithoutStyles)
            << StringToUTF8(AScheme) << " " << R.Name << (AStyles ? " with" : " without") << " styles";
    }
  }
}

// Metrics at 96 and 144 dpi (worked by hand: the values at 96 dpi times 1.5, halves away from zero);
// the group edges only with visual styles.
TEST_F(NavBarVistaViews, MetricsAtEachResolution) {
  struct Case {
    int Dpi;
    bool Styles;
    TRect LinksImageEdges;
    Integer ImageIndent, HeightAddon;
    TPoint Edges;
    Integer Splitter;
  };
  const Case kCases[] = {
      {96, true, TRect(7, 4, 9, 4), 2, 9, TPoint{1, 1}, 4},
      {96, false, TRect(7, 4, 9, 4), 2, 9, TPoint{0, 0}, 4},
      {144, true, TRect(11, 4, 14, 4), 3, 14, TPoint{2, 2}, 6},
      {144, false, TRect(11, 4, 14, 4), 3, 14, TPoint{0, 0}, 6},
  };
  Mail->SetUseControl(true);
  Mail->OptionsGroupControl()->SetAllowControlResizing(true);
  Mail->Control()->SetOriginalHeight(40);
  for (const Case& C : kCases) {
    SCOPED_TRACE(std::to_string(C.Dpi) + (C.Styles ? " with styles" : " without styles"));
    paintertest::ScopedDpi ADpi(C.Dpi);
    ScopedVisualStyles AStyles(C.Styles);
    UseVista(false);
    auto* V = dynamic_cast<TkxNavBarVistaExplorerBarViewInfo*>(Layout());
    ASSERT_NE(V, nullptr);
    EXPECT_EQ(V->GetLinksImageEdges(), C.LinksImageEdges);
    EXPECT_EQ(V->GetGroupCaptionImageIndent(), C.ImageIndent);
    EXPECT_EQ(V->GetGroupCaptionHeightAddon(), C.HeightAddon);
    EXPECT_EQ(V->GetGroupEdges().X, C.Edges.X);
    EXPECT_EQ(V->GetGroupEdges().Y, C.Edges.Y);
    EXPECT_EQ(V->GetGroupBorderOffsets(), TRect());
    EXPECT_EQ(V->GetGroupSeparatorWidth(), 0);
    EXPECT_TRUE(V->CanSelectLinkByRect());
    auto* G = dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(V->GetGroupViewInfoByGroup(Mail));
    ASSERT_NE(G, nullptr);
    EXPECT_EQ(G->GetSplitterSize(), C.Splitter);
    EXPECT_EQ(G->SplitterRect().Height(), C.Splitter);
  }
}

// A caption at rest, hot and pressed (by the mouse): its flat colour and text colour, painted; without
// visual styles in system colours, with them drawn from the skin's caption element in its text colour.
// The caption font is the header's without bold, in "Segoe UI".
TEST_F(NavBarVistaViews, CaptionColoursFollowTheStateAndTheVisualStyles) {
  enum TStep { Rest, Hot, Pressed };
  struct Case {
    bool Styles;
    TStep Step;
    TColor Back, Text, Painted;
  };
  const Case kCases[] = {
      {false, Rest, clWindow, clWindowText, clWindow},
      {false, Hot, clActiveCaption, clHighlightText, clActiveCaption},
      {false, Pressed, clHotLight, clHighlightText, clHotLight},
      {true, Rest, clWindow, kCaptionText, kCaption},
      {true, Hot, clActiveCaption, kCaptionText, kCaption},
      {true, Pressed, clHotLight, kCaptionText, kCaption},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(std::to_string(C.Styles) + " " + std::to_string(C.Step));
    ScopedVisualStyles AStyles(C.Styles);
    UseVista(true);
    const TRect R = GroupInfo(Mail)->CaptionRect();
    MoveTo(C.Step == Rest ? TPoint{R.Left + 2, R.Bottom + 200} : Center(R));
    if (C.Step == Pressed) Press(Center(R));
    TkxNavBarGroupViewInfo* G = GroupInfo(Mail);
    EXPECT_EQ(G->CaptionBackColor(), C.Back);
    EXPECT_EQ(G->CaptionBackColor2(), C.Back);
    EXPECT_EQ(G->CaptionFontColor(), C.Text);
    EXPECT_EQ(At(Picture(), R.Left + 2, R.Top + 2), Rgb(C.Painted));
    if (C.Step == Pressed) Release(TPoint{R.Left + 2, R.Bottom + 200});
  }
  EXPECT_TRUE(Default(dsGroupHeader)->Font()->Style().Contains(fsBold));
  TFont* AFont = GroupInfo(Mail)->CaptionFont();
  EXPECT_FALSE(AFont->Style().Contains(fsBold));
  EXPECT_EQ(AFont->Name(), u"Segoe UI");
}

// Links: the default styles ("Segoe UI"; hot and pressed never underlined; the text colours), and a hot
// link painted: without visual styles filled with the active caption colour under highlight text (and a
// link at rest not filled), with them the skin's link element.
TEST_F(NavBarVistaViews, LinksInSystemColoursWithoutVisualStyles) {
  struct Case {
    bool Styles;
    TColor Item, Hot, Painted, Rest;
  };
  // The flat skin's link element is one colour in every state, so with visual styles a link at rest shows
  // it too.
  const Case kCases[] = {
      {false, clWindowText, clHighlightText, clActiveCaption, clWindow},
      {true, kItemText, kItemText, kItem, kItem},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Styles ? "with styles" : "without styles");
    ScopedVisualStyles AStyles(C.Styles);
    UseVista(true);
    EXPECT_EQ(Default(dsItem)->Font()->Name(), u"Segoe UI");
    EXPECT_EQ(Default(dsItem)->Font()->Color(), C.Item);
    for (Integer AIndex : {dsItemHotTracked, dsItemPressed}) {
      EXPECT_EQ(Default(AIndex)->Font()->Color(), C.Hot) << AIndex;
      EXPECT_FALSE(Default(AIndex)->Font()->Style().Contains(fsUnderline)) << AIndex;
    }
    TkxNavBarItemLink* AInbox = Mail->Links(0);
    const TRect S = LinkInfo(AInbox)->SelectionRect();
    MoveTo(TPoint{S.Right - 3, (S.Top + S.Bottom) / 2});
    ASSERT_EQ(NavBar->HotTrackedLink(), AInbox);
    const kxtest::RgbaImage AHot = Picture();
    EXPECT_EQ(At(AHot, S.Left + 1, S.Top + 1), Rgb(C.Painted));
    EXPECT_GT(Count(AHot, LinkInfo(AInbox)->CaptionRect(), C.Hot), 0);
    const TRect SDrafts = LinkInfo(Mail->Links(1))->SelectionRect();
    EXPECT_EQ(At(AHot, SDrafts.Left + 1, SDrafts.Top + 1), Rgb(C.Rest));
    MoveTo(TPoint{S.Left, S.Bottom + 200});
  }
}

// The background below the groups, and a hot child group (selected over its caption one pixel in, as the
// Office 3 child group): from the skin's background and link elements with visual styles, in the
// explorer bar's window colour and the active caption colour without them.
TEST_F(NavBarVistaViews, BackgroundAndChildGroupsFromTheSkinOnlyWithVisualStyles) {
  NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  TkxNavBarGroup* AFolders = AddGroup(u"Folders", {u"Projects"});
  AFolders->MoveTo(Mail, 1);
  struct Case {
    bool Styles;
    TColor Background, HotChild;
  };
  const Case kCases[] = {{false, clWindow, clActiveCaption}, {true, kBackground, kItem}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Styles ? "with styles" : "without styles");
    ScopedVisualStyles AStyles(C.Styles);
    UseVista(true);
    auto* AInfo = dynamic_cast<TkxNavBarChildGroupViewInfo*>(GroupInfo(AFolders));
    ASSERT_NE(AInfo, nullptr);
    const TRect S = AInfo->SelectionRect();
    EXPECT_EQ(S, gxRectInflate(AInfo->CaptionRect(), -1, -1));
    MoveTo(TPoint{S.Right - 3, (S.Top + S.Bottom) / 2});
    ASSERT_EQ(NavBar->HotTrackedGroup(), AFolders);
    const kxtest::RgbaImage AImage = Picture();
    EXPECT_EQ(At(AImage, S.Left + 1, S.Top + 1), Rgb(C.HotChild));
    EXPECT_EQ(At(AImage, NavBar->ClientWidth() - 3, NavBar->ClientHeight() - 3), Rgb(C.Background));
    MoveTo(TPoint{-50, -50});
  }
}

// The caption button fills its rectangle with its first colour and nothing else (no gradient, picture
// or border); the selection fills a hot, pressed or selected rectangle one pixel in with the active
// caption colour and draws no frame.
TEST_F(NavBarVistaViews, FlatCaptionButtonAndSelection) {
  const TRect R(4, 4, 36, 24);
  paintertest::Surface AButton(40, 28, clFuchsia);
  TkxNavBarVistaExplorerBarButtonPainter::Instance().DrawButton(
      AButton.Bitmap()->Canvas(), R, nullptr, clRed, clBlue, 255, 255, gmVertical, clLime, {sPressed});
  EXPECT_EQ(AButton.Count(clRed, R), R.Width() * R.Height());
  EXPECT_EQ(AButton.Count(clFuchsia), AButton.Width() * AButton.Height() - R.Width() * R.Height());
  struct Case {
    TkxNavBarObjectStates State;
    Integer Filled;
  };
  const Integer AInner = (R.Width() - 2) * (R.Height() - 2);
  const Case kCases[] = {{{}, 0},
                         {{sActive, sFocused}, 0},
                         {{sHotTracked}, AInner},
                         {{sPressed}, AInner},
                         {{sSelected}, AInner}};
  for (const Case& C : kCases) {
    paintertest::Surface ASelection(40, 28, clFuchsia);
    TkxNavBarVistaExplorerBarSelectionPainter::Instance().DrawSelection(ASelection.Bitmap()->Canvas(), R,
                                                                        clWindow, C.State);
    EXPECT_EQ(ASelection.Count(clActiveCaption, gxRectInflate(R, -1, -1)), C.Filled);
    EXPECT_EQ(ASelection.Count(clFuchsia), ASelection.Width() * ASelection.Height() - C.Filled);
  }
}

// A resizable hosted control's splitter, from its top: a light row, two rows of button face, a light row.
TEST_F(NavBarVistaViews, SplitterBands) {
  ScopedVisualStyles AStyles(false);
  Mail->SetUseControl(true);
  Mail->OptionsGroupControl()->SetAllowControlResizing(true);
  Mail->Control()->SetOriginalHeight(40);
  UseVista(false);
  auto* G = dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(GroupInfo(Mail));
  ASSERT_NE(G, nullptr);
  const TRect R = G->SplitterRect();
  ASSERT_EQ(R.Height(), 4);
  const kxtest::RgbaImage AImage = Picture();
  std::vector<TColor> AColumn;
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    AColumn.push_back(At(AImage, (R.Left + R.Right) / 2, Y));
  EXPECT_EQ(AColumn,
            (std::vector<TColor>{Rgb(clBtnHighlight), Rgb(clBtnFace), Rgb(clBtnFace), Rgb(clBtnHighlight)}));
  EXPECT_EQ(Count(AImage, TRect(R.Left, R.Top + 1, R.Right, R.Top + 3), clBtnFace), 2 * R.Width());
}

// Without the graphics library there is no skin even with visual styles: the view draws its own colours
// (window-coloured background and captions, the active caption colour under a hot link).
TEST_F(NavBarVistaViews, WithoutTheGraphicsLibraryTheViewKeepsItsOwnColours) {
  ScopedVisualStyles AStyles(true);
  navbartest::TNoGdiPlus ANone;
  kxSetGdiPlusLibrary(&ANone);
  TkxNavBarVistaExplorerBarPainter* P = UseVista(false);
  ASSERT_NE(P, nullptr);
  EXPECT_FALSE(P->IsSkinAvailable());
  const TRect C = GroupInfo(Mail)->CaptionRect();
  const TRect S = LinkInfo(Mail->Links(0))->SelectionRect();
  MoveTo(TPoint{S.Right - 3, (S.Top + S.Bottom) / 2});
  const kxtest::RgbaImage AImage = Picture();
  EXPECT_EQ(At(AImage, C.Left + 2, C.Top + 2), Rgb(clWindow));
  EXPECT_EQ(At(AImage, S.Left + 1, S.Top + 1), Rgb(clActiveCaption));
  EXPECT_EQ(At(AImage, NavBar->ClientWidth() - 1, NavBar->ClientHeight() - 1), Rgb(clWindow));
}

} // namespace
