// The nav bar's own skins that the build compiles from resources/navbar/skins and kx_ui_navbar carries
// as KXNAVBARSKINS resources: each loads by the name the views ask for, binds every element and property
// the nav bar draws from, gives its stream back when saved, stays within its size budget, has the
// pictures and states the pane draws, and looks as its golden sheet shows.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SysUtils.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "tests/ui/skins/SkinStreamBytes.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/navbar/kxNavBarSkinBasedPainters.h"
#include "ui/skins/kxSkinInfo.h"
#include "ui/skins/kxSkinsCore.h"
#include "ui/skins/kxSkinsCoreStream.h"

namespace {

struct SkinRow {
  const char16_t* Resource; // as the views name it: the scheme's full name
  const char16_t* DisplayName;
};

const SkinRow kSkins[] = {{u"Office12_Blue", u"Office 12 Blue"},
                          {u"Office12_Black", u"Office 12 Black"},
                          {u"Office12_Silver", u"Office 12 Silver"},
                          {u"Vista", u"Vista"}};

std::string Utf8(const String& S) {
  return StringToUTF8(S);
}

std::vector<std::uint8_t> ResourceBytes(const String& AName) {
  return skintest::ResourceBytes(AName, kxNavBarSkinResourceType);
}

TOwned<TkxSkin> LoadSkin(const char16_t* AName) {
  kxSkinsCoreInitialize();
  return TOwned<TkxSkin>(New<TkxNavBarSkin>(String(AName), true, HInstance));
}

TkxSkinElement* ElementOf(TkxSkin* ASkin, const char16_t* AGroup, const char16_t* AElement) {
  TkxSkinControlGroup* G = ASkin->GetGroupByName(AGroup);
  return G ? G->GetElementByName(AElement) : nullptr;
}

struct Named {
  const char16_t* Group;
  const char16_t* Element;
};

// What the nav bar's skin-drawn views read, group by group (the element names the skin information
// binds, and the nav bar's own two: the drop mark and the separator).
const Named kNavBarElements[] = {
    {u"NavBar", u"Background"},
    {u"NavBar", u"GroupClient"},
    {u"NavBar", u"Item"},
    {u"NavBar", u"GroupHeader"},
    {u"NavBar", u"GroupOpenButton"},
    {u"NavBar", u"GroupCloseButton"},
    {u"NavBar", u"DragDropItemTarget"},
    {u"NavBar", u"Separator"},
    {u"NavPane", u"Caption"},
    {u"NavPane", u"CollapseButton"},
    {u"NavPane", u"ExpandButton"},
    {u"NavPane", u"CollapsedGroupClient"},
    {u"NavPane", u"PopupBorder"},
    {u"NavPane", u"PopupSizeGrip"},
    {u"NavPane", u"GroupButton"},
    {u"NavPane", u"GroupButtonSelected"},
    {u"NavPane", u"Splitter"},
    {u"NavPane", u"ScrollUpButton"},
    {u"NavPane", u"ScrollDownButton"},
    {u"NavPane", u"OverflowPanel"},
    {u"NavPane", u"OverflowPanelItem"},
    {u"NavPane", u"OverflowPanelExpandItem"},
    {u"NavPane", u"GroupClient"},
    {u"NavPane", u"Item"},
    {u"NavPane", u"ItemSelected"},
    {u"Bars", u"PopupMenu"},
    {u"Bars", u"PopupMenuLinkSelected"},
    {u"Bars", u"PopupMenuSeparator"},
    {u"Bars", u"PopupMenuSideStrip"},
    {u"Common", u"ScrollButton"},
    {u"Common", u"ScrollThumbVert"},
    {u"Common", u"ScrollThumbHorz"},
    {u"Common", u"ScrollContentVert"},
    {u"Common", u"ScrollContentHorz"},
};

TEST(NavBarSkinResources, EachLoadsByTheNameTheViewsAskFor) {
  // The views ask for "Office12_" and the scheme; the resources are named in capitals, which a resource
  // look-up does not tell apart.
  for (const SkinRow& Row : kSkins) {
    SCOPED_TRACE(Utf8(Row.Resource));
    TOwned<TkxSkin> Skin = LoadSkin(Row.Resource);
    EXPECT_EQ(String(Row.Resource), Skin->GetName());
    EXPECT_EQ(String(Row.DisplayName), Skin->Details()->DisplayName());
    EXPECT_EQ(String(u"Navigation Bar Skins"), Skin->Details()->GroupName());
    EXPECT_TRUE(ResourceBytes(Row.Resource) == ResourceBytes(UpperCase(String(Row.Resource))));
  }
  // They are not look-and-feel skins.
  EXPECT_THROW(MakeOwned<TResourceStream>(HInstance, String(u"Office12_Blue"), String(kxSkinResourceType)),
               Exception);
}

TEST(NavBarSkinResources, BindEverythingTheNavBarDrawsWithNoneBlank) {
  for (const SkinRow& Row : kSkins) {
    SCOPED_TRACE(Utf8(Row.Resource));
    TOwned<TkxNavBarSkinInfo> Info(New<TkxNavBarSkinInfo>(LoadSkin(Row.Resource).release()));
    TkxSkin* Skin = Info->Skin();
    for (const Named& N : kNavBarElements) {
      TkxSkinElement* E = ElementOf(Skin, N.Group, N.Element);
      ASSERT_NE(nullptr, E) << Utf8(N.Group) << "/" << Utf8(N.Element);
      EXPECT_FALSE(E->State().Contains(sosUnassigned)) << Utf8(N.Group) << "/" << Utf8(N.Element);
    }
    EXPECT_EQ(ElementOf(Skin, u"NavBar", u"DragDropItemTarget"), Info->NavBarDragDropItemTarget);
    EXPECT_EQ(ElementOf(Skin, u"NavBar", u"Separator"), Info->NavBarSeparator);
    // Binding the whole skin (the template's groups reopened) added no blank group or element anywhere.
    for (Integer G = 0; G < Skin->GroupCount(); ++G) {
      TkxSkinControlGroup* Group = Skin->Group(G);
      EXPECT_FALSE(Group->State().Contains(sosUnassigned)) << Utf8(Group->Name());
      for (Integer E = 0; E < Group->Count(); ++E)
        EXPECT_FALSE(Group->Element(E)->State().Contains(sosUnassigned))
            << Utf8(Group->Name()) << "/" << Utf8(Group->Element(E)->Name());
    }
    // The pane's caption metrics and the group-border overlap, of the kinds the information reads.
    ASSERT_NE(nullptr, Info->NavPaneCaptionHeight);
    EXPECT_EQ(27, Info->NavPaneCaptionHeight->Value());
    ASSERT_NE(nullptr, Info->NavPaneCaptionFontSize);
    EXPECT_EQ(11, Info->NavPaneCaptionFontSize->Value());
    ASSERT_NE(nullptr, Info->NavPaneOffsetGroupBorders);
    EXPECT_TRUE(Info->NavPaneOffsetGroupBorders->Value());

    // What the skin-drawn views ask for: the helper, reading the skin from its resource, hands out an
    // element for every part (it answers nil for a blank one).
    TOwned<TkxNavBarSkinBasedPainterHelper> H(New<TkxNavBarSkinBasedPainterHelper>(String(Row.Resource)));
    ASSERT_TRUE(H->IsSkinAvailable());
    const std::pair<const char*, TkxSkinElement*> kParts[] = {
        {"NavBarBackground", H->NavBarBackground()},
        {"NavBarDragDropItemTarget", H->NavBarDragDropItemTarget()},
        {"NavBarGroupButtonCaption", H->NavBarGroupButtonCaption()},
        {"NavBarGroupClient", H->NavBarGroupClient()},
        {"NavBarGroupSigns(false)", H->NavBarGroupSigns(false)},
        {"NavBarGroupSigns(true)", H->NavBarGroupSigns(true)},
        {"NavBarItem", H->NavBarItem()},
        {"NavBarSeparator", H->NavBarSeparator()},
        {"NavPaneGroupButtonCaption(false)", H->NavPaneGroupButtonCaption(false)},
        {"NavPaneGroupButtonCaption(true)", H->NavPaneGroupButtonCaption(true)},
        {"NavPaneGroupClient", H->NavPaneGroupClient()},
        {"NavPaneHeader", H->NavPaneHeader()},
        {"NavePaneHeaderSign(false)", H->NavePaneHeaderSign(false)},
        {"NavePaneHeaderSign(true)", H->NavePaneHeaderSign(true)},
        {"NavPaneItem(false)", H->NavPaneItem(false)},
        {"NavPaneItem(true)", H->NavPaneItem(true)},
        {"NavPaneItemPanel", H->NavPaneItemPanel()},
        {"NavPaneOverflowPanel", H->NavPaneOverflowPanel()},
        {"NavPaneOverflowPanelSign", H->NavPaneOverflowPanelSign()},
        {"NavPaneOverflowPanelItem", H->NavPaneOverflowPanelItem()},
        {"NavPanePopupControl", H->NavPanePopupControl()},
        {"NavPanePopupMenu", H->NavPanePopupMenu()},
        {"NavPanePopupMenuSelection", H->NavPanePopupMenuSelection()},
        {"NavPanePopupMenuSeparator", H->NavPanePopupMenuSeparator()},
        {"NavPanePopupMenuSideStrip", H->NavPanePopupMenuSideStrip()},
        {"NavPaneScrollButtons(0)", H->NavPaneScrollButtons(0)},
        {"NavPaneScrollButtons(1)", H->NavPaneScrollButtons(1)},
        {"NavPaneSplitter", H->NavPaneSplitter()},
        {"NavPaneSizeGrip", H->NavPaneSizeGrip()},
    };
    for (const auto& [Part, Element] : kParts)
      EXPECT_NE(nullptr, Element) << Part;
    EXPECT_NE(nullptr, H->NavPaneCaptionHeight());
    EXPECT_NE(nullptr, H->NavPaneCaptionFontSize());
    for (bool Horizontal : {false, true})
      for (TgxScrollBarPart Part : {sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageUp, sbpPageDown}) {
        TkxSkinScrollInfo* Scroll = H->NavBarScrollBarElements(Horizontal, Part);
        ASSERT_NE(nullptr, Scroll) << Horizontal << " " << Part;
        EXPECT_NE(nullptr, Scroll->Element()) << Horizontal << " " << Part;
      }
  }
}

TEST(NavBarSkinResources, LoadingAndSavingGivesTheStreamBack) {
  for (const SkinRow& Row : kSkins) {
    SCOPED_TRACE(Utf8(Row.Resource));
    EXPECT_TRUE(ResourceBytes(Row.Resource) == skintest::SavedBytes(LoadSkin(Row.Resource).get()));
  }
}

TEST(NavBarSkinResources, StreamsStayWithinTheirSizeBudget) {
  // Each holds the shared template's look-and-feel groups (about 145 KiB of pictures) and the nav bar's
  // own pictures: 160 KiB a skin, as a look-and-feel skin may take, and 640 KiB the four.
  std::size_t Total = 0;
  for (const SkinRow& Row : kSkins) {
    const std::size_t Size = ResourceBytes(Row.Resource).size();
    EXPECT_LE(Size, 160u * 1024) << Utf8(Row.Resource);
    Total += Size;
  }
  EXPECT_LE(Total, 640u * 1024);
}

// A state a picture lacks draws as its first state, and an image index past the last draws the last:
// so every state and image the pane asks for is in the picture.
TEST(NavBarSkinResources, PicturesHoldTheImagesAndStatesThePaneDraws) {
  struct Case {
    Named Element;
    bool Glyph;
    Integer Images;
    std::vector<TkxSkinElementState> States;
  };
  const Case kCases[] = {
      // The overflow sign and the collapsed bar stay dropped down while their menu or popup shows.
      {{u"NavPane", u"OverflowPanelExpandItem"}, false, 1, {esNormal, esHot, esPressed, esDroppedDown}},
      {{u"NavPane", u"CollapsedGroupClient"}, false, 1, {esNormal, esHot, esPressed, esDroppedDown}},
      // Image 1 is the active group's; the pane asks for it checked and hot-checked too.
      {{u"NavPane", u"OverflowPanelItem"}, false, 2, {esNormal, esHot, esPressed, esChecked, esHotCheck}},
      // Image 0 while the pane is collapsed, 1 while it is expanded, the grip on 1 only.
      {{u"NavPane", u"Splitter"}, false, 2, {esNormal}},
      {{u"NavPane", u"Splitter"}, true, 2, {esNormal}},
      {{u"NavPane", u"GroupButton"}, false, 1, {esNormal, esHot, esPressed, esDisabled}},
      {{u"NavPane", u"GroupButtonSelected"}, false, 1, {esNormal, esHot, esPressed, esDisabled}},
      {{u"NavPane", u"Item"}, false, 1, {esNormal, esHot, esPressed}},
      {{u"NavPane", u"ItemSelected"}, false, 1, {esNormal, esHot, esPressed}},
      {{u"NavPane", u"CollapseButton"}, false, 1, {esNormal, esHot, esPressed}},
      {{u"NavPane", u"ExpandButton"}, false, 1, {esNormal, esHot, esPressed}},
      {{u"NavPane", u"ScrollUpButton"}, false, 1, {esNormal, esHot, esPressed, esDisabled}},
      {{u"NavPane", u"ScrollDownButton"}, false, 1, {esNormal, esHot, esPressed, esDisabled}},
      {{u"NavBar", u"GroupHeader"}, false, 1, {esNormal, esHot, esPressed}},
      {{u"NavBar", u"GroupOpenButton"}, false, 1, {esNormal, esHot, esPressed}},
      {{u"NavBar", u"GroupCloseButton"}, false, 1, {esNormal, esHot, esPressed}},
      {{u"NavBar", u"Item"}, false, 1, {esNormal, esHot, esPressed}},
      // Up, down, left and right.
      {{u"Common", u"ScrollButton"}, false, 4, {esNormal, esHot, esPressed, esDisabled}},
  };
  for (const SkinRow& Row : kSkins) {
    SCOPED_TRACE(Utf8(Row.Resource));
    TOwned<TkxSkin> Skin = LoadSkin(Row.Resource);
    for (const Case& K : kCases) {
      const std::string Name = Utf8(K.Element.Element) + (K.Glyph ? " glyph" : "");
      TkxSkinElement* E = ElementOf(Skin.get(), K.Element.Group, K.Element.Element);
      ASSERT_NE(nullptr, E) << Name;
      TkxSkinImage* Picture = K.Glyph ? E->Glyph() : E->Image();
      EXPECT_FALSE(Picture->Empty()) << Name;
      EXPECT_EQ(K.Images, Picture->ImageCount()) << Name;
      for (TkxSkinElementState S : K.States)
        EXPECT_TRUE(Picture->States().Contains(S)) << Name << " state " << S;
    }
  }
}

// Pictures drawn side by side on white: the pairs that the pane tells apart must differ, in every skin.
TEST(NavBarSkinResources, StatesAndImagesThePaneTellsApartDrawDifferently) {
  struct Drawing {
    Named Element;
    Integer Image;
    TkxSkinElementState State;
  };
  // Most pairs differ over the whole face; the splitter's images only by the grip's dots.
  struct Case {
    const char* What;
    Drawing A, B;
    Integer MinDiffering = 240;
  };
  const Named kButton{u"NavPane", u"GroupButton"}, kSelected{u"NavPane", u"GroupButtonSelected"},
      kItem{u"NavPane", u"Item"}, kItemSelected{u"NavPane", u"ItemSelected"},
      kOverflow{u"NavPane", u"OverflowPanelItem"}, kSign{u"NavPane", u"OverflowPanelExpandItem"},
      kSplitter{u"NavPane", u"Splitter"}, kBar{u"NavPane", u"CollapsedGroupClient"},
      kHeader{u"NavBar", u"GroupHeader"};
  const Case kCases[] = {
      {"group button hot", {kButton, 0, esNormal}, {kButton, 0, esHot}},
      {"group button pressed", {kButton, 0, esHot}, {kButton, 0, esPressed}},
      {"selected group button", {kButton, 0, esNormal}, {kSelected, 0, esNormal}},
      {"selected group button hot", {kSelected, 0, esNormal}, {kSelected, 0, esHot}},
      {"selected and hot group buttons", {kButton, 0, esHot}, {kSelected, 0, esNormal}},
      {"link hot", {kItem, 0, esNormal}, {kItem, 0, esHot}},
      {"selected link", {kItem, 0, esHot}, {kItemSelected, 0, esNormal}},
      {"active group's overflow button", {kOverflow, 0, esNormal}, {kOverflow, 1, esNormal}},
      {"overflow button hot", {kOverflow, 0, esNormal}, {kOverflow, 0, esHot}},
      {"active overflow button hot", {kOverflow, 1, esNormal}, {kOverflow, 1, esHot}},
      {"overflow sign dropped down", {kSign, 0, esNormal}, {kSign, 0, esDroppedDown}},
      {"collapsed bar dropped down", {kBar, 0, esNormal}, {kBar, 0, esDroppedDown}},
      {"splitter expanded", {kSplitter, 0, esNormal}, {kSplitter, 1, esNormal}, 12},
      {"group caption hot", {kHeader, 0, esNormal}, {kHeader, 0, esHot}},
  };
  constexpr Integer W = 40, H = 24; // a quarter of W x H is 240 pixels
  for (const SkinRow& Row : kSkins) {
    SCOPED_TRACE(Utf8(Row.Resource));
    TOwned<TkxSkin> Skin = LoadSkin(Row.Resource);
    for (const Case& K : kCases) {
      paintertest::Surface Surface(2 * W, H);
      Integer X = 0;
      for (const Drawing& D : {K.A, K.B}) {
        TkxSkinElement* E = ElementOf(Skin.get(), D.Element.Group, D.Element.Element);
        ASSERT_NE(nullptr, E) << K.What;
        E->Draw(Surface.Canvas()->Handle(), TRect(X, 0, X + W, H), D.Image, D.State);
        X += W;
      }
      Integer Differing = 0;
      for (Integer Y = 0; Y < H; ++Y)
        for (Integer I = 0; I < W; ++I)
          if (Surface.Pixel(I, Y) != Surface.Pixel(W + I, Y)) ++Differing;
      EXPECT_GE(Differing, K.MinDiffering) << K.What;
    }
  }
}

} // namespace

// Each skin's elements put together as the views would place them, one tile a skin, side by side: a
// navigation pane (caption and sign, links plain, hot and selected, the scroll buttons, the splitter, the
// group buttons plain, hot and selected, the overflow panel with a plain, a hot and the active group's
// button and its sign, also dropped down), an explorer bar (background, a group caption with its sign,
// links hot and pressed, a separator, a drop mark, a hot caption), the collapsed bar in its four states,
// a popup menu and a vertical scroll bar.
TEST(NavBarSkinResources, ElementSheetOfEachSkin) {
  struct Piece {
    Named Element;
    TRect R;
    Integer Image;
    TkxSkinElementState State;
  };
  const Piece kPieces[] = {
      // The pane.
      {{u"NavPane", u"GroupClient"}, TRect(0, 0, 170, 150), 0, esNormal},
      {{u"NavPane", u"Caption"}, TRect(0, 0, 170, 27), 0, esNormal},
      {{u"NavPane", u"CollapseButton"}, TRect(146, 3, 166, 23), 0, esNormal},
      {{u"NavPane", u"ExpandButton"}, TRect(122, 3, 142, 23), 0, esHot},
      {{u"NavPane", u"Item"}, TRect(6, 34, 140, 54), 0, esNormal},
      {{u"NavPane", u"Item"}, TRect(6, 56, 140, 76), 0, esHot},
      {{u"NavPane", u"ItemSelected"}, TRect(6, 78, 140, 98), 0, esNormal},
      {{u"NavPane", u"ItemSelected"}, TRect(6, 100, 140, 120), 0, esHot},
      {{u"NavPane", u"ScrollUpButton"}, TRect(146, 32, 166, 46), 0, esNormal},
      {{u"NavPane", u"ScrollDownButton"}, TRect(146, 130, 166, 144), 0, esHot},
      {{u"NavPane", u"Splitter"}, TRect(0, 150, 170, 158), 1, esNormal},
      {{u"NavPane", u"GroupButton"}, TRect(0, 157, 170, 188), 0, esNormal},
      {{u"NavPane", u"GroupButton"}, TRect(0, 187, 170, 218), 0, esHot},
      {{u"NavPane", u"GroupButtonSelected"}, TRect(0, 217, 170, 248), 0, esNormal},
      {{u"NavPane", u"GroupButtonSelected"}, TRect(0, 247, 170, 278), 0, esPressed},
      {{u"NavPane", u"OverflowPanel"}, TRect(0, 277, 170, 310), 0, esNormal},
      {{u"NavPane", u"OverflowPanelItem"}, TRect(4, 281, 30, 307), 0, esNormal},
      {{u"NavPane", u"OverflowPanelItem"}, TRect(32, 281, 58, 307), 0, esHot},
      {{u"NavPane", u"OverflowPanelItem"}, TRect(60, 281, 86, 307), 1, esNormal},
      {{u"NavPane", u"OverflowPanelItem"}, TRect(88, 281, 114, 307), 1, esHot},
      {{u"NavPane", u"OverflowPanelExpandItem"}, TRect(124, 281, 144, 307), 0, esNormal},
      {{u"NavPane", u"OverflowPanelExpandItem"}, TRect(146, 281, 166, 307), 0, esDroppedDown},
      {{u"NavPane", u"Splitter"}, TRect(0, 316, 170, 324), 0, esNormal},
      // The explorer bar.
      {{u"NavBar", u"Background"}, TRect(180, 0, 350, 210), 0, esNormal},
      {{u"NavBar", u"GroupHeader"}, TRect(188, 8, 342, 33), 0, esNormal},
      {{u"NavBar", u"GroupCloseButton"}, TRect(318, 12, 334, 28), 0, esNormal},
      {{u"NavBar", u"GroupClient"}, TRect(188, 33, 342, 130), 0, esNormal},
      {{u"NavBar", u"Item"}, TRect(194, 40, 336, 60), 0, esHot},
      {{u"NavBar", u"Item"}, TRect(194, 62, 336, 82), 0, esPressed},
      {{u"NavBar", u"Separator"}, TRect(194, 90, 336, 91), 0, esNormal},
      {{u"NavBar", u"DragDropItemTarget"}, TRect(194, 100, 336, 106), 0, esNormal},
      {{u"NavBar", u"GroupHeader"}, TRect(188, 140, 342, 165), 0, esHot},
      {{u"NavBar", u"GroupOpenButton"}, TRect(318, 144, 334, 160), 0, esHot},
      {{u"NavBar", u"GroupHeader"}, TRect(188, 172, 342, 197), 0, esPressed},
      {{u"NavBar", u"GroupOpenButton"}, TRect(318, 176, 334, 192), 0, esPressed},
      // The collapsed bar: plain, hot, pressed, dropped down.
      {{u"NavPane", u"CollapsedGroupClient"}, TRect(180, 218, 204, 324), 0, esNormal},
      {{u"NavPane", u"CollapsedGroupClient"}, TRect(206, 218, 230, 324), 0, esHot},
      {{u"NavPane", u"CollapsedGroupClient"}, TRect(232, 218, 256, 324), 0, esPressed},
      {{u"NavPane", u"CollapsedGroupClient"}, TRect(258, 218, 282, 324), 0, esDroppedDown},
      // A popup menu: side strip, a selected item and a separator; its border and grip beside it.
      {{u"Bars", u"PopupMenu"}, TRect(290, 218, 350, 290), 0, esNormal},
      {{u"Bars", u"PopupMenuSideStrip"}, TRect(291, 219, 309, 289), 0, esNormal},
      {{u"Bars", u"PopupMenuLinkSelected"}, TRect(293, 224, 348, 244), 0, esNormal},
      {{u"Bars", u"PopupMenuSeparator"}, TRect(313, 254, 348, 255), 0, esNormal},
      {{u"NavPane", u"PopupBorder"}, TRect(290, 296, 350, 324), 0, esNormal},
      {{u"NavPane", u"PopupSizeGrip"}, TRect(336, 310, 348, 322), 0, esNormal},
      // A vertical scroll bar: up, track, thumb, down.
      {{u"Common", u"ScrollButton"}, TRect(356, 0, 372, 16), 0, esNormal},
      {{u"Common", u"ScrollContentVert"}, TRect(356, 16, 372, 150), 0, esNormal},
      {{u"Common", u"ScrollThumbVert"}, TRect(356, 40, 372, 90), 0, esHot},
      {{u"Common", u"ScrollButton"}, TRect(356, 150, 372, 166), 1, esPressed},
      {{u"Common", u"ScrollThumbHorz"}, TRect(356, 180, 406, 196), 0, esNormal},
  };
  constexpr Integer kTileWidth = 414, kTileHeight = 332;
  const Integer kSkinCount = static_cast<Integer>(std::size(kSkins));
  paintertest::Surface Surface(kSkinCount * kTileWidth, kTileHeight, RGB(255, 255, 255));
  HDC DC = Surface.Canvas()->Handle();
  Integer X = 4;
  for (const SkinRow& Row : kSkins) {
    SCOPED_TRACE(Utf8(Row.Resource));
    TOwned<TkxSkin> Skin = LoadSkin(Row.Resource);
    for (const Piece& P : kPieces) {
      TkxSkinElement* E = ElementOf(Skin.get(), P.Element.Group, P.Element.Element);
      ASSERT_NE(nullptr, E) << Utf8(P.Element.Element);
      E->Draw(DC, gxRectOffset(P.R, X, 4), P.Image, P.State);
    }
    X += kTileWidth;
  }
  EXPECT_TRUE(kxtest::MatchesGolden(Surface.Image(), "navbar_skin_elements.png"));
}
