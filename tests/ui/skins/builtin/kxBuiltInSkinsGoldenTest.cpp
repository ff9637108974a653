// The built-in skins drawn with the skin model's element drawing: Foggy's and the user skin's page-control,
// form and common elements in every state they have, and one line of controls of every skin.
#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "tests/ui/skins/builtin/BuiltInSkins.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

// Draws skin elements straight from loaded skins onto a white bitmap and compares the result with
// stored pictures. Two tests share a table of cells: one routine walks it twice, first without a
// surface to learn the height and then with one to draw, so both passes must take the same layout
// steps. The third test loads every skin of the shared table in turn and draws a fixed strip for
// each into a single picture. An element that a skin lacks is reported as a failure and leaves its
// place blank, and the drawing goes on.
struct Cell {
  const char16_t* Group;
  const char16_t* Element;
  // Size in pixels to which the element is drawn, whatever the size of its own picture. Changing
  // it moves the cells after it and so alters both element sheets.
  Integer Width, Height;
  Integer Images; // each image drawn in each state
  // Used when a row of the table leaves the states out. A cell takes Images times States places:
  // "TabButton" with 4 images and these 4 states fills 16.
  std::vector<TkxSkinElementState> States = {esNormal, esHot, esPressed, esDisabled};
};

using Section = std::vector<Cell>;

// A caption button is drawn normal, hot, pressed and disabled on an active form, and inactive.
const std::vector<TkxSkinElementState> kCaptionButtonStates = {esNormal, esHot, esPressed, esDisabled,
                                                               esActiveDisabled};

// Each section starts a line; its cells flow left to right.
const std::vector<Section> kElementSheet = {
    {{u"PageControl", u"TabHeader", 56, 22, 1},
     {u"PageControl", u"TabHeaderButton", 16, 16, 1},
     {u"PageControl", u"TabHeaderCloseButton", 14, 14, 1}},
    {{u"PageControl", u"TabButton", 16, 16, 4}},
    {{u"PageControl", u"TabButtonHorz", 16, 16, 4}},
    {{u"PageControl", u"TabButtonVert", 16, 16, 4}},
    {{u"PageControl", u"TabPane", 120, 40, 1, {esNormal}},
     {u"Form", u"FormContent", 60, 40, 1, {esNormal}},
     {u"Form", u"FormFrameLeft", 6, 40, 1, {esActive, esActiveDisabled}},
     {u"Form", u"FormFrameRight", 6, 40, 1, {esActive, esActiveDisabled}},
     {u"Form", u"FormFrameBottom", 80, 6, 1, {esActive, esActiveDisabled}}},
    {{u"Form", u"FormCaption", 150, 26, 1, {esActive, esActiveDisabled}},
     {u"Form", u"SmallFormCaption", 120, 20, 1, {esActive, esActiveDisabled}}},
    {{u"Form", u"FormButtonClose", 26, 20, 1, kCaptionButtonStates},
     {u"Form", u"FormButtonMinimize", 26, 20, 1, kCaptionButtonStates}},
    {{u"Form", u"FormButtonMaximize", 26, 20, 1, kCaptionButtonStates},
     {u"Form", u"FormButtonRestore", 26, 20, 1, kCaptionButtonStates}},
    {{u"Form", u"FormButtonHelp", 26, 20, 1, kCaptionButtonStates},
     {u"Form", u"SmallFormButtonClose", 18, 16, 1, kCaptionButtonStates}},
    {{u"Common", u"Button", 64, 24, 1}, {u"Common", u"DropDownButtonRight", 18, 24, 1}},
    {{u"Common", u"ScrollButton", 16, 16, 4}},
    {{u"Common", u"ScrollThumbVert", 16, 32, 1},
     {u"Common", u"ScrollThumbHorz", 32, 16, 1},
     {u"Common", u"ScrollContentVert", 16, 32, 1, {esNormal, esPressed}}},
    {{u"Common", u"Header", 60, 20, 1},
     {u"Common", u"SizeGrip", 14, 14, 1, {esNormal}},
     {u"Common", u"Splitter", 40, 6, 1, {esNormal}}},
    {{u"Common", u"GroupPanelCaptionTop", 100, 18, 1, {esNormal}},
     {u"Common", u"GroupPanel", 100, 40, 1, {esNormal}},
     {u"Common", u"HighlightedItem", 60, 18, 1, {esNormal}}},
    {{u"Editors", u"Checkbox", 13, 13, 3}},
    {{u"Editors", u"RadioButton", 13, 13, 2},
     {u"Editors", u"ToggleSwitch", 40, 20, 1, {esNormal, esDisabled, esActive}}},
    {{u"Editors", u"ProgressBorder", 80, 14, 1, {esNormal}},
     {u"Editors", u"ProgressChunk", 50, 12, 1, {esNormal}},
     {u"Editors", u"EditorButton", 18, 20, 1},
     {u"Editors", u"SpinUpGlyph", 12, 10, 1}},
};

constexpr Integer kGap = 4;
// The second "SmallFormCaption" starts at 436 and needs 436 + 120 + 4 = 560, so that line fills
// the sheet exactly; a cell one pixel wider would wrap.
constexpr Integer kSheetWidth = 560;

// Initializes the skin core before each load, so that every test can run alone or in any order.
// The caller owns the skin and must keep it alive while it draws with its elements.
TOwned<TkxSkin> LoadSkin(const char16_t* AResource) {
  kxSkinsCoreInitialize();
  return MakeOwned<TkxSkin>(String(AResource), true, HInstance);
}

// Looks the element up by group and then by name. A missing group and a missing element both give
// null and a non-fatal failure naming the pair, so callers must test the result before drawing.
TkxSkinElement* ElementOf(TkxSkin* ASkin, const char16_t* AGroup, const char16_t* AElement) {
  TkxSkinControlGroup* G = ASkin->GetGroupByName(AGroup);
  TkxSkinElement* E = G ? G->GetElementByName(AElement) : nullptr;
  EXPECT_NE(nullptr, E) << StringToUTF8(AGroup) << "/" << StringToUTF8(AElement);
  return E;
}

// Lays the sections out, drawing when ASurface is set; the height they take.
Integer DrawSheet(TkxSkin* ASkin, paintertest::Surface* ASurface) {
  Integer Y = kGap;
  for (const Section& S : kElementSheet) {
    Integer X = kGap, LineHeight = 0;
    for (const Cell& C : S)
      for (Integer Image = 0; Image < C.Images; ++Image)
        for (TkxSkinElementState State : C.States) {
          // The right-hand gap counts as part of the cell, and a cell that ends exactly at the
          // sheet's width still fits. LineHeight restarts so that the new line is only as tall as
          // its own cells.
          if (X + C.Width + kGap > kSheetWidth) {
            X = kGap;
            Y += LineHeight + kGap;
            LineHeight = 0;
          }
          // The measuring pass skips the lookup as well as the drawing, so a missing element is
          // not reported for that pass. The steps below run either way, which keeps the two passes
          // in line.
          if (ASurface)
            if (TkxSkinElement* E = ElementOf(ASkin, C.Group, C.Element))
              E->Draw(ASurface->Canvas()->Handle(), TRect(X, Y, X + C.Width, Y + C.Height), Image, State);
          X += C.Width + kGap;
          LineHeight = std::max(LineHeight, C.Height);
        }
    // A section ends with a double gap, against a single one between wrapped lines. The first
    // section is 22 high, so the second starts at 4 + 22 + 8 = 34.
    Y += LineHeight + 2 * kGap;
  }
  return Y;
}

void ExpectElementSheet(const char16_t* AResource, const char* AGolden) {
  TOwned<TkxSkin> Skin = LoadSkin(AResource);
  // The surface needs its height when it is made, hence the measuring call with no surface first.
  paintertest::Surface Surface(kSheetWidth, DrawSheet(Skin.get(), nullptr), RGB(255, 255, 255));
  DrawSheet(Skin.get(), &Surface);
  EXPECT_TRUE(kxtest::MatchesGolden(Surface.Image(), AGolden));
}

} // namespace

TEST(BuiltInSkinsGolden, FoggyElementsInEveryState) {
  ExpectElementSheet(u"Foggy", "foggy_elements.png");
}

TEST(BuiltInSkinsGolden, UserSkinElementsInEveryState) {
  ExpectElementSheet(u"DefaultUserSkinData", "userskin_elements.png");
}

TEST(BuiltInSkinsGolden, EverySkinDrawsAButtonTabsAScrollBarAndACaption) {
  // Two columns of 26 rows hold 52 skins, and the table has 51. From the 53rd on, a skin would
  // start at X = 660, outside the bitmap, and go uncompared unless kRows grows.
  constexpr Integer kColumnWidth = 330, kRowHeight = 30, kRows = 26;
  paintertest::Surface Surface(2 * kColumnWidth, kRows * kRowHeight, RGB(255, 255, 255));
  HDC DC = Surface.Canvas()->Handle();
  Integer Index = 0;
  for (const builtinskins::SkinRow& Row : builtinskins::kSkins) {
    SCOPED_TRACE(StringToUTF8(Row.Resource));
    TOwned<TkxSkin> Skin = LoadSkin(Row.Resource);
    // Fills the left column downwards, then the right one: index 25 lands at (0, 750), index 26 at
    // (330, 0).
    const Integer X = (Index / kRows) * kColumnWidth, Y = (Index % kRows) * kRowHeight;
    ++Index;
    // Takes positions relative to the skin's own strip, so the calls below read the same for every
    // skin.
    auto Draw = [&](const char16_t* AGroup, const char16_t* AElement, Integer ALeft, Integer ATop,
                    Integer AWidth, Integer AHeight, Integer AImage, TkxSkinElementState AState) {
      if (TkxSkinElement* E = ElementOf(Skin.get(), AGroup, AElement))
        E->Draw(DC, TRect(X + ALeft, Y + ATop, X + ALeft + AWidth, Y + ATop + AHeight), AImage, AState);
    };
    // Has to come first, as it is the background for the rest. It stops 2 pixels short of the
    // strip on the right and at the bottom, which keeps neighbouring skins apart.
    Draw(u"Form", u"FormContent", 0, 0, kColumnWidth - 2, kRowHeight - 2, 0, esNormal);
    Draw(u"Common", u"Button", 4, 3, 56, 22, 0, esNormal);
    Draw(u"PageControl", u"TabHeader", 64, 3, 44, 22, 0, esNormal);
    Draw(u"PageControl", u"TabHeader", 108, 3, 44, 22, 0, esPressed);
    Draw(u"Common", u"ScrollButton", 158, 6, 16, 16, 2, esNormal);
    Draw(u"Common", u"ScrollContentHorz", 174, 6, 40, 16, 0, esNormal);
    // Drawn after the track, which spans 174 to 214, so that the thumb at 180 to 200 lies on top
    // of it.
    Draw(u"Common", u"ScrollThumbHorz", 180, 6, 20, 16, 0, esNormal);
    Draw(u"Common", u"ScrollButton", 214, 6, 16, 16, 3, esNormal);
    Draw(u"Form", u"FormCaption", 236, 3, 88, 22, 0, esNormal);
    // Lies within the caption, which spans 236 to 324, and so must follow it.
    Draw(u"Form", u"FormButtonClose", 300, 5, 22, 18, 0, esNormal);
  }
  // One comparison covers all skins and runs outside the trace, so a mismatch names no skin; find
  // it from its column and row in the picture.
  EXPECT_TRUE(kxtest::MatchesGolden(Surface.Image(), "all_skins.png"));
}
