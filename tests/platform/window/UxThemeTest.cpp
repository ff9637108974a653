// The drawing theme behind the visual-styles API: which classes open, every part in every state, sizes,
// margins and content rectangles at 96 and 144 dpi, colours, regions, text and edges, refused handles,
// parts and properties, and the setting that turns visual styles off and on.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/UxTheme.h"
#include "platform/window/UxThemeInternal.h"
#include "tests/platform/window/WindowTestSupport.h"
#include "tests/support/GoldenImage.h"

using namespace kxwintest;

namespace {

// The tests draw theme parts into a memory bitmap and compare its pixels with what the theme
// answers about sizes, margins, colours and regions. Sheet holds the bitmap, filled with this
// colour so that a pixel still showing it counts as untouched; Theme keeps a class open for a
// scope. The fixture turns visual styles on before each test and restores the DPI and the style
// settings after it. The kParts table drives both the test that draws every state and the golden
// sheets at the end, while other tests cover refused arguments, the messages sent on a switch and
// the environment setting.
constexpr COLORREF kPaper = RGB(0xFF, 0x00, 0xFF); // no part draws magenta

// A 32-bit bitmap in a memory DC, filled with kPaper.
class Sheet {
 public:
  // Bits points straight at the bitmap's pixels, so what is drawn through DC can be read without a
  // copy. Clear comes last because it paints through the DC and needs the bitmap already selected.
  Sheet(int AWidth, int AHeight) : W(AWidth), H(AHeight) {
    void* Data = nullptr;
    Bitmap = kxtheme::CreateTopDownDib(W, H, &Data);
    Bits = static_cast<DWORD*>(Data);
    DC = CreateCompatibleDC(nullptr);
    Old = SelectObject(DC, Bitmap);
    Clear();
  }
  ~Sheet() {
    // A bitmap cannot be deleted while it is selected into a DC, so the old object goes back in
    // first.
    SelectObject(DC, Old);
    DeleteDC(DC);
    DeleteObject(Bitmap);
  }
  // A copy would free the same DC and bitmap a second time.
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  void Clear() {
    RECT R{0, 0, W, H};
    HBRUSH B = CreateSolidBrush(kPaper);
    FillRect(DC, &R, B);
    DeleteObject(B);
  }
  COLORREF At(int X, int Y) const {
    // Row 0 is the top row. The bitmap keeps a pixel as 0xRRGGBB while a COLORREF has red in its
    // lowest byte, so the channels are taken apart and put together again.
    const DWORD P = Bits[static_cast<std::size_t>(Y) * W + X];
    return RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
  }
  // Pixels that are no longer paper, inside and outside R.
  int Changed(const RECT& R, bool AInside) const {
    // The right and bottom edges count as outside, as in GDI: for a rectangle from 8 to 56 across,
    // x = 55 is inside and x = 56 is not.
    int N = 0;
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        const bool In = X >= R.left && X < R.right && Y >= R.top && Y < R.bottom;
        if (In == AInside && At(X, Y) != kPaper) ++N;
      }
    return N;
  }
  kxtest::RgbaImage Image() const {
    kxtest::RgbaImage Img(W, H);
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        const COLORREF C = At(X, Y);
        Img.Set(X, Y, GetRValue(C), GetGValue(C), GetBValue(C));
      }
    return Img;
  }

  int W, H;
  HDC DC = nullptr;

 private:
  HBITMAP Bitmap = nullptr;
  // What the DC held before the bitmap; the destructor selects it again.
  HGDIOBJ Old = nullptr;
  // This memory belongs to Bitmap and is gone once that is deleted.
  DWORD* Bits = nullptr;
};

// A class opened for the test's scope.
class Theme {
 public:
  // H is null when the class is refused or styles are off. The destructor then closes nothing, so
  // a test may create a Theme just to see whether it opens.
  explicit Theme(const char16_t* AClass) : H(OpenThemeData(nullptr, AClass)) {}
  ~Theme() {
    if (H) CloseThemeData(H);
  }
  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;
  // Lets a Theme stand wherever the API takes a handle; the handle is still closed only by the
  // destructor.
  operator HTHEME() const { return H; }
  HTHEME H;
};

// DPI, visual styles and the application properties are settings shared by the tests. TearDown
// restores all three, so a test may change them freely and may also stop early at an ASSERT.
class UxThemeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Read before the test body runs, so that TearDown returns to the DPI found and not to one the
    // test set.
    Dpi = KxScreenDpi();
    KxSetVisualStyles(TRUE);
  }
  void TearDown() override {
    KxSetScreenDpi(Dpi);
    KxSetVisualStyles(TRUE);
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    WindowTest::TearDown();
  }
  int Dpi = 96;
};

// The classes the painters open, with every part and the number of states they name (0 for a part
// drawn in state 0 only).
struct PartStates {
  const char16_t* Class;
  int Part;
  // The loops run from state 0 up to and including this number: 5 means six drawings, 0 means one.
  int States;
};
// The order of the rows is the order down the golden sheets, so inserting or moving one shifts the
// pictures below it. The largest state count, 16 for the first scroll bar part, fixes the 17
// columns of those sheets; a larger one would run past their right edge.
const PartStates kParts[] = {
    {u"Button", 1, 5},      {u"Button", 2, 8},
    {u"Button", 3, 12},     {u"Button", 4, 2},
    {u"Button", 6, 5},      {u"Button", 7, 5},
    {u"ComboBox", 1, 4},    {u"Edit", 1, 6},
    {u"Edit", 3, 6},        {u"Edit", 6, 5},
    {u"ExplorerBar", 3, 3}, {u"ExplorerBar", 5, 1},
    {u"ExplorerBar", 6, 3}, {u"ExplorerBar", 7, 3},
    {u"Header", 1, 3},      {u"Header", 2, 3},
    {u"Header", 3, 3},      {u"ListBox", 3, 4},
    {u"ListView", 5, 0},    {u"Menu", 9, 0},
    {u"Menu", 13, 0},       {u"Menu", 14, 4},
    {u"Menu", 15, 0},       {u"Progress", 1, 1},
    {u"Progress", 3, 1},    {u"Progress", 8, 0},
    {u"ScrollBar", 1, 16},  {u"ScrollBar", 2, 4},
    {u"ScrollBar", 3, 4},   {u"ScrollBar", 4, 4},
    {u"ScrollBar", 5, 4},   {u"ScrollBar", 6, 4},
    {u"ScrollBar", 7, 4},   {u"ScrollBar", 8, 4},
    {u"ScrollBar", 9, 4},   {u"ScrollBar", 10, 2},
    {u"Tab", 1, 5},         {u"Tab", 5, 5},
    {u"Tab", 9, 0},         {u"Tab", 10, 1},
    {u"ToolBar", 1, 6},     {u"ToolBar", 5, 1},
    {u"ToolBar", 6, 1},     {u"ToolTip", 1, 1},
    {u"TrackBar", 1, 1},    {u"TrackBar", 2, 1},
    {u"TrackBar", 3, 5},    {u"TrackBar", 4, 5},
    {u"TrackBar", 5, 5},    {u"TrackBar", 6, 5},
    {u"TrackBar", 7, 5},    {u"TrackBar", 8, 5},
    {u"TreeView", 2, 2},    {u"Window", 17, 4},
    {u"Window", 19, 4},     {u"Window", 21, 4},
    {u"Navigation", 1, 4},  {u"Explorer::ListView", 1, 6},
    {u"TEXTSTYLE", 6, 4},   {u"Spin", 1, 4},
    {u"Spin", 2, 4},        {u"Spin", 3, 4},
    {u"Spin", 4, 4},        {u"Status", 0, 0},
    {u"Status", 1, 1},      {u"Status", 2, 1},
    {u"Status", 3, 1},      {u"ExplorerBar", 1, 1},
    {u"ExplorerBar", 8, 1}, {u"ExplorerBar", 12, 1},
    {u"Rebar", 1, 1},       {u"Rebar", 2, 1},
    {u"Rebar", 6, 1},       {u"ToolBar", 3, 6},
    {u"ToolBar", 4, 6},     {u"Window", 16, 4},
    {u"Window", 20, 4},     {u"Window", 22, 4},
    {u"Progress", 2, 1},    {u"Progress", 4, 1},
};

// Cuts each unit to one byte, which is enough for the ASCII class names used here.
std::string Name(const char16_t* S) {
  return std::string(S, S + std::char_traits<char16_t>::length(S));
}

TEST_F(UxThemeTest, TheClassesThePaintersUseOpenAndNoOthers) {
  // The last four entries cover how names are matched: letter case and surrounding spaces do not
  // matter, and a list separated by semicolons opens the first class known. In "Clock;Page;Header"
  // the first two are refused on their own, so the third is the one that opens.
  const char16_t* const Opens[] = {u"Button",
                                   u"ComboBox",
                                   u"Edit",
                                   u"ExplorerBar",
                                   u"Header",
                                   u"ListBox",
                                   u"ListView",
                                   u"Menu",
                                   u"Progress",
                                   u"ScrollBar",
                                   u"Tab",
                                   u"ToolBar",
                                   u"ToolTip",
                                   u"TrackBar",
                                   u"TreeView",
                                   u"Window",
                                   u"Navigation",
                                   u"Explorer::ListView",
                                   u"TEXTSTYLE",
                                   u"Spin",
                                   u"Status",
                                   u"Rebar",
                                   u"button",
                                   u" SCROLLBAR ",
                                   u"Clock;Page;Header",
                                   u"Rebar;Page"};
  for (const char16_t* C : Opens) {
    SCOPED_TRACE(Name(C));
    HTHEME H = OpenThemeData(nullptr, C);
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(CloseThemeData(H), S_OK);
    EXPECT_EQ(CloseThemeData(H), E_HANDLE) << "a closed handle is refused";
  }
  // "Buttons" shows that a name which merely begins like a known class is not enough, and
  // "Page;Clock" that a list without any known class fails as a whole.
  const char16_t* const Refused[] = {u"Clock",      u"Page", u"StartPanel", u"TaskBand",  u"TaskBar",
                                     u"TrayNotify", u"",     u"Buttons",    u"Page;Clock"};
  for (const char16_t* C : Refused) {
    SCOPED_TRACE(Name(C));
    EXPECT_EQ(OpenThemeData(nullptr, C), nullptr);
  }
  EXPECT_EQ(OpenThemeData(nullptr, nullptr), nullptr);
  HWND W = MakeTop(0, 0, 20, 20);
  HTHEME H = OpenThemeData(W, u"Edit");
  EXPECT_NE(H, nullptr) << "a window is allowed too";
  CloseThemeData(H);
}

// Each state draws inside its rectangle only, and some state of every part draws something.
TEST_F(UxThemeTest, EveryPartDrawsInEveryStateInsideItsRectangle) {
  Sheet S(64, 48);
  // Leaves 8 pixels of paper on each side of the 64 by 48 sheet, where drawing outside the
  // rectangle would show.
  const RECT R{8, 8, 56, 40};
  for (const PartStates& P : kParts) {
    SCOPED_TRACE(Name(P.Class) + " part " + std::to_string(P.Part));
    Theme T(P.Class);
    ASSERT_NE(T.H, nullptr);
    int Drawn = 0;
    for (int State = 0; State <= P.States; ++State) {
      SCOPED_TRACE(State);
      // Without this the pixels of the state before would count for this one too.
      S.Clear();
      EXPECT_TRUE(IsThemePartDefined(T, P.Part, State));
      EXPECT_EQ(DrawThemeBackground(T, S.DC, P.Part, State, &R, nullptr), S_OK);
      EXPECT_EQ(S.Changed(R, false), 0);
      // Adds 1 for a state that drew something. Only the sum is checked, because single states may
      // stay blank, such as a split button in its normal state.
      Drawn += S.Changed(R, true) > 0;
    }
    // These parts are let off the check that something appears; they still have to succeed and
    // stay inside the rectangle.
    const bool DrawsNothing = Name(P.Class) == "TEXTSTYLE" || (Name(P.Class) == "Status" && P.Part == 2);
    if (!DrawsNothing) {
      EXPECT_GT(Drawn, 0);
    }
  }
}

TEST_F(UxThemeTest, TheClipRectangleLimitsTheDrawing) {
  Sheet S(40, 20);
  Theme T(u"Button");
  const RECT R{0, 0, 40, 20}, Clip{0, 0, 20, 20};
  ASSERT_EQ(DrawThemeBackground(T, S.DC, 1, 1, &R, &Clip), S_OK);
  EXPECT_GT(S.Changed(Clip, true), 0);
  EXPECT_EQ(S.Changed(Clip, false), 0);
  // The DC's own clip is left as it was.
  S.Clear();
  // Drawn again without a clip, the right half must fill. It would stay paper if the earlier call
  // had left its clip in the DC.
  ASSERT_EQ(DrawThemeBackground(T, S.DC, 1, 1, &R, nullptr), S_OK);
  EXPECT_GT(S.Changed(Clip, false), 0);
}

TEST_F(UxThemeTest, SizesMarginsAndContentRectanglesScaleWithTheScreen) {
  struct Case {
    const char16_t* Class;
    int Part, State;
    THEMESIZE Kind;
    // Whether R is passed along; the size drawn depends on the room there is, while the other
    // kinds are asked without a rectangle.
    bool WithRect;
    // Each length is scaled by itself and halves round up: 13 becomes 19.5 and so 20, 17 becomes
    // 26 and 9 becomes 14. The push button's 6 is two margins of 3, each 5 at 144 DPI, which makes
    // 10 and not 9.
    SIZE At96, At144;
  } Cases[] = {
      {u"Button", 3, 5, TS_TRUE, false, {13, 13}, {20, 20}},     // check box
      {u"Button", 2, 1, TS_MIN, false, {13, 13}, {20, 20}},      // radio button
      {u"ScrollBar", 1, 1, TS_TRUE, false, {17, 17}, {26, 26}},  // arrow
      {u"ScrollBar", 10, 1, TS_TRUE, false, {17, 17}, {26, 26}}, // size box
      {u"ScrollBar", 3, 1, TS_TRUE, false, {17, 8}, {26, 12}},   // upright thumb
      {u"Window", 19, 1, TS_TRUE, false, {13, 13}, {20, 20}},    // small close button
      {u"TreeView", 2, 2, TS_TRUE, false, {9, 9}, {14, 14}},     // expand glyph
      {u"Button", 1, 1, TS_TRUE, false, {6, 6}, {10, 10}},       // push button: its sizing margins
      {u"Button", 1, 1, TS_DRAW, true, {30, 10}, {30, 10}},      // ... or the rectangle it draws in
      {u"Button", 3, 1, TS_DRAW, true, {13, 10}, {20, 10}},      // a fixed size no larger than that
      {u"Menu", 15, 0, TS_TRUE, false, {5, 5}, {8, 8}},          // menu separator
      // Progress chunks: fixed along the bar, as thick as the bar.
      {u"Progress", PP_CHUNK, 1, TS_TRUE, false, {8, 0}, {12, 0}},
      {u"Progress", PP_CHUNKVERT, 1, TS_TRUE, false, {0, 8}, {0, 12}},
      {u"Progress", PP_CHUNK, 1, TS_DRAW, true, {8, 10}, {12, 10}},
      {u"Rebar", RP_GRIPPER, 0, TS_TRUE, false, {6, 0}, {9, 0}},
      {u"Rebar", RP_GRIPPERVERT, 0, TS_TRUE, false, {0, 6}, {0, 9}},
      {u"ToolBar", TP_SPLITBUTTONDROPDOWN, TS_HOT, TS_TRUE, false, {12, 0}, {18, 0}},
      {u"ToolBar", TP_SPLITBUTTON, TS_NORMAL, TS_TRUE, false, {6, 6}, {10, 10}}, // its sizing margins
      {u"Window", WP_MDIMINBUTTON, MINBS_NORMAL, TS_TRUE, false, {16, 16}, {24, 24}},
      {u"Window", WP_MDICLOSEBUTTON, CBS_PUSHED, TS_TRUE, false, {16, 16}, {24, 24}},
      {u"Window", WP_MDIRESTOREBUTTON, RBS_DISABLED, TS_TRUE, false, {16, 16}, {24, 24}},
  };
  // Only 10 high, less than the 13 pixels of a check box, so the size drawn has to be cut: 13 by
  // 10 at 96 DPI and 20 by 10 at 144.
  const RECT R{0, 0, 30, 10};
  for (const int Dpi : {96, 144}) {
    KxSetScreenDpi(Dpi);
    for (const Case& C : Cases) {
      SCOPED_TRACE(Name(C.Class) + " part " + std::to_string(C.Part) + " at " + std::to_string(Dpi));
      Theme T(C.Class);
      // Some wanted sizes are 0, so the start value is -1 to tell a stored 0 from nothing stored.
      SIZE Size{-1, -1};
      ASSERT_EQ(GetThemePartSize(T, nullptr, C.Part, C.State, C.WithRect ? &R : nullptr, C.Kind, &Size),
                S_OK);
      const SIZE Want = Dpi == 96 ? C.At96 : C.At144;
      EXPECT_EQ(Size.cx, Want.cx);
      EXPECT_EQ(Size.cy, Want.cy);
    }

    // Content margins and rectangles: the push button keeps 3 pixels (5 at 144), the header item
    // 3 across and 1 along.
    Theme Button(u"Button"), Header(u"Header");
    // 4.5 and 1.5 rounded up give the 5 and 2 expected at 144 DPI.
    const int Three = Dpi == 96 ? 3 : 5, One = Dpi == 96 ? 1 : 2;
    const RECT Box{0, 0, 100, 100};
    RECT Content{};
    // The content is the box less its margins on each side: 3 to 97 at 96 DPI, 5 to 95 at 144.
    ASSERT_EQ(GetThemeBackgroundContentRect(Button, nullptr, 1, 1, &Box, &Content), S_OK);
    EXPECT_EQ(Content.left, Three);
    EXPECT_EQ(Content.top, Three);
    EXPECT_EQ(Content.right, 100 - Three);
    EXPECT_EQ(Content.bottom, 100 - Three);
    MARGINS M{};
    ASSERT_EQ(GetThemeMargins(Header, nullptr, 1, 1, TMT_CONTENTMARGINS, nullptr, &M), S_OK);
    EXPECT_EQ(M.LeftWidth, Three);
    EXPECT_EQ(M.RightWidth, Three);
    EXPECT_EQ(M.TopHeight, One);
    EXPECT_EQ(M.BottomHeight, One);
    ASSERT_EQ(GetThemeMargins(Button, nullptr, 1, 0, TMT_SIZINGMARGINS, nullptr, &M), S_OK);
    EXPECT_EQ(M.LeftWidth, Three);
    int Border = 0;
    ASSERT_EQ(GetThemeInt(Button, 1, 1, TMT_BORDERSIZE, &Border), S_OK);
    // The border is not scaled like the margins: it is 1 at both settings, where a margin of 1
    // becomes 2.
    EXPECT_EQ(Border, 1);
  }
}

// The colours read are the colours drawn; one accent for hot, pressed, focused and checked; disabled
// parts are grey and lighter.
TEST_F(UxThemeTest, ColoursAreThoseDrawnWithOneAccent) {
  Theme T(u"Button");
  // The odd start value makes a colour that was never stored stand out. The check is an EXPECT
  // because an ASSERT returns without a value and cannot be used in a lambda that gives one back.
  auto Color = [&](int APart, int AState, int AProp) {
    COLORREF C = 0x12345678;
    EXPECT_EQ(GetThemeColor(T, APart, AState, AProp, &C), S_OK);
    return C;
  };
  // The hot button's border serves as the reference for the other states.
  const COLORREF Accent = Color(1, 2, TMT_BORDERCOLOR);
  EXPECT_EQ(Color(1, 3, TMT_BORDERCOLOR), Accent) << "pressed";
  EXPECT_EQ(Color(1, 5, TMT_BORDERCOLOR), Accent) << "defaulted";
  EXPECT_NE(Color(1, 1, TMT_BORDERCOLOR), Accent);
  const COLORREF Text = Color(1, 1, TMT_TEXTCOLOR), Greyed = Color(1, 4, TMT_TEXTCOLOR);
  EXPECT_GT(GetRValue(Greyed), GetRValue(Text) + 0x40);
  // Equal red, green and blue make the disabled text a pure grey.
  EXPECT_EQ(GetRValue(Greyed), GetGValue(Greyed));
  EXPECT_EQ(GetGValue(Greyed), GetBValue(Greyed));
  for (const int Prop : {TMT_COLOR, TMT_BORDERCOLOR, TMT_FILLCOLOR, TMT_TEXTCOLOR, TMT_EDGELIGHTCOLOR,
                         TMT_EDGEHIGHLIGHTCOLOR, TMT_GRADIENTCOLOR1, TMT_GRADIENTCOLOR2}) {
    SCOPED_TRACE(Prop);
    // Only success matters here, and Color checks that itself, so the result is dropped.
    Color(1, 1, Prop);
  }
  for (const int State : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(State);
    Sheet S(40, 20);
    const RECT R{0, 0, 40, 20};
    ASSERT_EQ(DrawThemeBackground(T, S.DC, 1, State, &R, nullptr), S_OK);
    EXPECT_EQ(S.At(20, 10), Color(1, State, TMT_COLOR)) << "the face";
    EXPECT_EQ(S.At(20, 0), Color(1, State, TMT_BORDERCOLOR)) << "a one-pixel border";
    // One row below the border the face has already begun, which proves that the border is a
    // single pixel thick.
    EXPECT_EQ(S.At(20, 1), Color(1, State, TMT_COLOR));
    // The corner may be paper or a blend, but not the full border colour.
    EXPECT_NE(S.At(0, 0), Color(1, State, TMT_BORDERCOLOR)) << "a rounded corner";
  }
}

// The explorer bar's background, group body and group heads, the tab body behind the side bars and the
// background of tool-bar hosts: the colours each answers (worked out from the theme's palette) and the
// colours it draws. The explorer bar's background is read as a whole (state -1) too, and runs from its
// first gradient colour at the top to its second at the bottom; the others are one colour.
TEST_F(UxThemeTest, BackgroundPartsAnswerTheColoursTheyDraw) {
  struct Case {
    const char16_t* Class;
    int Part, State;
    COLORREF Border, Fill, Gradient1, Gradient2;
  };
  const Case kCases[] = {
      {u"ExplorerBar", 1, -1, RGB(0x1F, 0x6F, 0xD0), RGB(0xA9, 0xC5, 0xEE), RGB(0xC9, 0xDB, 0xF4),
       RGB(0xA9, 0xC5, 0xEE)},
      {u"ExplorerBar", 1, 0, RGB(0x1F, 0x6F, 0xD0), RGB(0xA9, 0xC5, 0xEE), RGB(0xC9, 0xDB, 0xF4),
       RGB(0xA9, 0xC5, 0xEE)},
      {u"ExplorerBar", 5, 0, RGB(0xFF, 0xFF, 0xFF), RGB(0xCC, 0xE1, 0xF8), RGB(0xCC, 0xE1, 0xF8),
       RGB(0xCC, 0xE1, 0xF8)},
      {u"ExplorerBar", 8, 0, RGB(0xFF, 0xFF, 0xFF), RGB(0xFF, 0xFF, 0xFF), RGB(0xFF, 0xFF, 0xFF),
       RGB(0xFF, 0xFF, 0xFF)},
      {u"ExplorerBar", 12, 0, RGB(0xFF, 0xFF, 0xFF), RGB(0x8F, 0xB7, 0xE8), RGB(0x8F, 0xB7, 0xE8),
       RGB(0x8F, 0xB7, 0xE8)},
      {u"Tab", 10, 0, RGB(0xAD, 0xAD, 0xAD), RGB(0xFC, 0xFC, 0xFC), RGB(0xFC, 0xFC, 0xFC),
       RGB(0xFC, 0xFC, 0xFC)},
      {u"Rebar", RP_BACKGROUND, 0, RGB(0xAD, 0xAD, 0xAD), RGB(0xF0, 0xF0, 0xF0), RGB(0xF0, 0xF0, 0xF0),
       RGB(0xF0, 0xF0, 0xF0)},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(Name(C.Class) + " part " + std::to_string(C.Part) + " state " + std::to_string(C.State));
    Theme T(C.Class);
    const std::pair<int, COLORREF> kProps[] = {{TMT_BORDERCOLOR, C.Border},
                                               {TMT_FILLCOLOR, C.Fill},
                                               {TMT_GRADIENTCOLOR1, C.Gradient1},
                                               {TMT_GRADIENTCOLOR2, C.Gradient2}};
    for (const auto& [Prop, Want] : kProps) {
      COLORREF Got = 0x12345678;
      EXPECT_EQ(GetThemeColor(T, C.Part, C.State, Prop, &Got), S_OK) << Prop;
      EXPECT_EQ(Got, Want) << Prop;
    }
    Sheet S(40, 30);
    const RECT R{0, 0, 40, 30};
    ASSERT_EQ(DrawThemeBackground(T, S.DC, C.Part, C.State, &R, nullptr), S_OK);
    // The whole 40 by 30 area must be covered, 1200 pixels, so nothing behind these parts shows
    // through.
    EXPECT_EQ(S.Changed(R, true), 40 * 30);
    // Only this part differs between top and bottom; for the others both samples must equal the
    // fill colour.
    const bool Gradient = Name(C.Class) == "ExplorerBar" && C.Part == 1;
    EXPECT_EQ(S.At(20, 0), Gradient ? C.Gradient1 : C.Fill);
    EXPECT_EQ(S.At(20, 29), Gradient ? C.Gradient2 : C.Fill);
  }
  // No state below -1.
  Theme T(u"ExplorerBar");
  // A refused call has to leave the caller's variable alone, so 255 must still be there
  // afterwards.
  COLORREF Got = 255;
  EXPECT_EQ(GetThemeColor(T, 1, -2, TMT_GRADIENTCOLOR1, &Got), E_INVALIDARG);
  EXPECT_EQ(Got, 255u);
}

// Lines drawn straight on the button face (a group box's frame, enabled or not, and tool-bar separators)
// are in their part's border colour and clearly darker than the face in every channel, at 96 and
// 144 dpi.
TEST_F(UxThemeTest, LinesOnTheButtonFaceShow) {
  struct Case {
    const char16_t* Class;
    int Part, State;
    SIZE Size;        // at 96 dpi
    bool AlongTheTop; // the line runs along the top, else through the middle
  };
  const Case kCases[] = {
      {u"Button", 4, 1, {40, 30}, true},
      {u"Button", 4, 2, {40, 30}, true}, // group boxes
      {u"ToolBar", 5, 1, {6, 20}, false},
      {u"ToolBar", 6, 1, {20, 6}, false}, // separators
  };
  const COLORREF Face = GetSysColor(COLOR_BTNFACE);
  for (const int D : {96, 144})
    for (const Case& C : kCases) {
      SCOPED_TRACE(Name(C.Class) + " " + std::to_string(C.Part) + "/" + std::to_string(C.State) + " at " +
                   std::to_string(D));
      KxSetScreenDpi(D);
      Theme T(C.Class);
      // A length of 6 becomes 6 * 144 / 96 = 9 and 40 becomes 60, both without a remainder.
      const RECT R{0, 0, C.Size.cx * D / 96, C.Size.cy * D / 96};
      Sheet S(R.right, R.bottom);
      // The face colour replaces the magenta paper, because the line is judged against the surface
      // it normally lies on.
      HBRUSH B = CreateSolidBrush(Face);
      FillRect(S.DC, &R, B);
      DeleteObject(B);
      ASSERT_EQ(DrawThemeBackground(T, S.DC, C.Part, C.State, &R, nullptr), S_OK);
      COLORREF Border = 0;
      ASSERT_EQ(GetThemeColor(T, C.Part, C.State, TMT_BORDERCOLOR, &Border), S_OK);
      // The middle is taken from the last pixel's index: a separator 6 wide is sampled at x = 2,
      // and one 9 wide at x = 4.
      const COLORREF Line = S.At((R.right - 1) / 2, C.AlongTheTop ? 0 : (R.bottom - 1) / 2);
      EXPECT_EQ(Line, Border);
      // The list takes the three as function pointers, so they must be functions and not macros.
      // The bytes are subtracted as int, so a line lighter than the face gives a negative number
      // and fails.
      for (const auto Channel : {GetRValue, GetGValue, GetBValue})
        EXPECT_GE(Channel(Face) - Channel(Line), 20);
    }
}

// The two halves of a split button side by side make one face: the button is rounded on the left, the
// arrow on the right, and where they meet each closes with a straight line in the border colour. A quiet
// split button shows no face, only its arrow; a checked one keeps the face. At 96 and 144 dpi.
TEST_F(UxThemeTest, TheHalvesOfASplitButtonMeetInStraightLines) {
  Theme T(u"ToolBar");
  for (const int D : {96, 144}) {
    KxSetScreenDpi(D);
    const int Arrow = D == 96 ? 12 : 18, W = 1; // lines stay one pixel wide below 192 dpi
    // At 96 DPI the button covers x from 0 to 35 and the arrow 36 to 47, both 24 high; the sheet
    // is exactly as large as the two together.
    const RECT Button{0, 0, 3 * Arrow, 2 * Arrow}, Drop{Button.right, 0, Button.right + Arrow, Button.bottom};
    Sheet S(Drop.right, Drop.bottom);
    for (const int State : {TS_NORMAL, TS_HOT, TS_PRESSED, TS_DISABLED, TS_CHECKED, TS_HOTCHECKED}) {
      SCOPED_TRACE(std::to_string(D) + " dpi, state " + std::to_string(State));
      S.Clear();
      ASSERT_EQ(DrawThemeBackground(T, S.DC, TP_SPLITBUTTON, State, &Button, nullptr), S_OK);
      ASSERT_EQ(DrawThemeBackground(T, S.DC, TP_SPLITBUTTONDROPDOWN, State, &Drop, nullptr), S_OK);
      // The two states without a face; for them the button half must leave the paper untouched.
      const bool Face = State != TS_NORMAL && State != TS_DISABLED;
      EXPECT_EQ(S.Changed(Button, true) > 0, Face);
      EXPECT_GT(S.Changed(Drop, true), 0) << "the arrow shows in every state";
      // Without a face there are no borders to compare, so the remaining checks do not apply.
      if (!Face) continue;
      COLORREF Border = 0, Fill = 0;
      ASSERT_EQ(GetThemeColor(T, TP_SPLITBUTTON, State, TMT_BORDERCOLOR, &Border), S_OK);
      ASSERT_EQ(GetThemeColor(T, TP_SPLITBUTTON, State, TMT_COLOR, &Fill), S_OK);
      // Looks at the last column of the button and the first of the arrow, x = 35 and 36 at 96
      // DPI. Taking the top and bottom rows as well shows that neither half is rounded where they
      // meet.
      for (const int Y : {0, Button.bottom / 4, Button.bottom - 1})
        for (int X = Button.right - W; X < Button.right + W; ++X)
          EXPECT_EQ(S.At(X, Y), Border) << "the dividing lines at " << X << ", " << Y;
      // The next pixel on either side, x = 34 and 37 at 96 DPI, is fill again, so each dividing
      // line is one pixel wide.
      EXPECT_EQ(S.At(Button.right - W - 1, Button.bottom / 4), Fill);
      EXPECT_EQ(S.At(Button.right + W, Button.bottom / 4), Fill);
      EXPECT_NE(S.At(0, 0), Border) << "the rounded outer corners";
      EXPECT_NE(S.At(Drop.right - 1, Drop.bottom - 1), Border);
      EXPECT_EQ(S.At(0, Button.bottom / 2), Border) << "the outer sides";
      EXPECT_EQ(S.At(Drop.right - 1, Button.bottom / 2), Border);
    }
  }
}

TEST_F(UxThemeTest, RegionsFollowTheOutline) {
  struct Case {
    const char16_t* Class;
    int Part;
    // Whether the rectangle's top left pixel belongs to the region; it does only for a part with
    // square corners.
    bool CornerIn;
  } Cases[] = {
      {u"Button", 1, false},   // rounded push button
      {u"Button", 2, false},   // round radio button
      {u"ScrollBar", 4, true}, // square track
  };
  // Set away from the origin, so that a region given relative to the part instead of to the
  // rectangle would fail the points below.
  const RECT R{10, 10, 50, 40};
  for (const Case& C : Cases) {
    SCOPED_TRACE(Name(C.Class) + " part " + std::to_string(C.Part));
    Theme T(C.Class);
    HRGN Region = nullptr;
    ASSERT_EQ(GetThemeBackgroundRegion(T, nullptr, C.Part, 1, &R, &Region), S_OK);
    ASSERT_NE(Region, nullptr);
    EXPECT_TRUE(PtInRegion(Region, 30, 25));
    EXPECT_EQ(PtInRegion(Region, 10, 10) != FALSE, C.CornerIn);
    // 49 is the last column inside, since the right edge of 50 is exclusive.
    EXPECT_TRUE(PtInRegion(Region, 49, 25));
    EXPECT_FALSE(PtInRegion(Region, 50, 25)) << "the right edge is outside";
    EXPECT_FALSE(PtInRegion(Region, 30, 40)) << "the bottom edge is outside";
    EXPECT_FALSE(PtInRegion(Region, 5, 25));
    // A part whose outline leaves the corner out lets the background show there, so the two
    // answers must be opposite.
    EXPECT_EQ(IsThemeBackgroundPartiallyTransparent(T, C.Part, 1) != FALSE, !C.CornerIn);
    // The region was made for the caller, who has to delete it.
    DeleteObject(Region);
  }
}

TEST_F(UxThemeTest, TextAndEdges) {
  Theme Button(u"Button"), Edit(u"Edit");
  Sheet S(80, 20);
  RECT R{0, 0, 80, 20};
  COLORREF Text = 0, Border = 0;
  // State 4 is the disabled button, the same state the text is drawn in.
  GetThemeColor(Button, 1, 4, TMT_TEXTCOLOR, &Text);
  ASSERT_EQ(DrawThemeText(Button, S.DC, 1, 4, u"Text", -1, DT_LEFT | DT_SINGLELINE, 0, &R), S_OK);
  int InTextColour = 0;
  // Only exact matches count, so the small minimum leaves room for pixels blended at the edges of
  // the letters.
  for (int Y = 0; Y < 20; ++Y)
    for (int X = 0; X < 80; ++X)
      InTextColour += S.At(X, Y) == Text;
  EXPECT_GE(InTextColour, 3) << "the disabled button's grey";

  // The extended text: a colour of the caller's, or only measured.
  S.Clear();
  DTTOPTS Options{};
  // The structure carries its own size, and crText counts only because dwFlags names it.
  Options.dwSize = sizeof Options;
  Options.dwFlags = DTT_TEXTCOLOR;
  Options.crText = RGB(0, 0x80, 0);
  ASSERT_EQ(DrawThemeTextEx(Button, S.DC, 1, 1, u"Text", -1, DT_LEFT | DT_SINGLELINE, &R, &Options), S_OK);
  int Green = 0;
  for (int X = 0; X < 80; ++X)
    for (int Y = 0; Y < 20; ++Y)
      Green += S.At(X, Y) == RGB(0, 0x80, 0);
  EXPECT_GE(Green, 3);
  S.Clear();
  // Replaces the colour flag: this call only measures.
  Options.dwFlags = DTT_CALCRECT;
  // A rectangle of its own, because the call writes the result into it while R is still needed
  // below.
  RECT Measured{0, 0, 80, 20};
  ASSERT_EQ(DrawThemeTextEx(Button, S.DC, 1, 1, u"Text", -1, DT_LEFT | DT_SINGLELINE, &Measured, &Options),
            S_OK);
  EXPECT_EQ(S.Changed(R, true), 0);
  EXPECT_GT(Measured.right, 0);
  // Less than the 80 it started with, so the rectangle was really shrunk to the text.
  EXPECT_LT(Measured.right, 80);

  // The edge of the class (part 0): one line in the border colour on each side named.
  S.Clear();
  // The colour is read from part 1 in state 1, while the edge below is drawn for part 0; both must
  // give the same border.
  GetThemeColor(Edit, 1, 1, TMT_BORDERCOLOR, &Border);
  RECT Inner{};
  ASSERT_EQ(DrawThemeEdge(Edit, S.DC, 0, 0, &R, BDR_RAISEDINNER, BF_RECT, &Inner), S_OK);
  EXPECT_EQ(S.At(0, 10), Border);
  EXPECT_EQ(S.At(79, 10), Border);
  EXPECT_EQ(S.At(40, 19), Border);
  EXPECT_EQ(S.At(40, 10), kPaper) << "no middle without BF_MIDDLE";
  // The inner rectangle is R less the one-pixel line on each side, so the left moves from 0 to 1
  // and the bottom from 20 to 19.
  EXPECT_EQ(Inner.left, 1);
  EXPECT_EQ(Inner.bottom, 19);
}

// A 0 or closed handle, an unknown part or state and an unknown property are refused, and nothing is
// drawn or stored.
TEST_F(UxThemeTest, BadHandlesPartsAndPropertiesAreRefused) {
  Sheet S(20, 20);
  const RECT R{0, 0, 20, 20};
  // The value is kept after closing, to be passed on as a stale handle.
  HTHEME Closed = OpenThemeData(nullptr, u"Button");
  CloseThemeData(Closed);
  struct Call {
    const char* Name;
    // One signature for all the calls, taking handle, part and state, so that the same four bad
    // combinations can be run through each.
    std::function<HRESULT(HTHEME, int, int)> Run;
  } Calls[] = {
      {"background",
       [&](HTHEME H, int P, int St) { return DrawThemeBackground(H, S.DC, P, St, &R, nullptr); }},
      {"text", [&](HTHEME H, int P, int St) { return DrawThemeText(H, S.DC, P, St, u"X", -1, 0, 0, &R); }},
      {"text ex",
       [&](HTHEME H, int P, int St) {
         // R is const and this call takes a rectangle it may write to, so it gets a copy.
         RECT T = R;
         return DrawThemeTextEx(H, S.DC, P, St, u"X", -1, 0, &T, nullptr);
       }},
      {"edge", [&](HTHEME H, int P,
                   int St) { return DrawThemeEdge(H, S.DC, P, St, &R, EDGE_RAISED, BF_RECT, nullptr); }},
      {"size",
       [&](HTHEME H, int P, int St) {
         SIZE Z{};
         return GetThemePartSize(H, S.DC, P, St, nullptr, TS_TRUE, &Z);
       }},
      {"content",
       [&](HTHEME H, int P, int St) {
         RECT C{};
         return GetThemeBackgroundContentRect(H, S.DC, P, St, &R, &C);
       }},
      {"region",
       [&](HTHEME H, int P, int St) {
         HRGN G = nullptr;
         const HRESULT Result = GetThemeBackgroundRegion(H, S.DC, P, St, &R, &G);
         // Checked inside the call, because the region variable is gone once the lambda returns.
         EXPECT_EQ(G, nullptr);
         return Result;
       }},
      {"colour",
       [&](HTHEME H, int P, int St) {
         COLORREF C = 255;
         const HRESULT Result = GetThemeColor(H, P, St, TMT_TEXTCOLOR, &C);
         // The start value must survive in each of the four refused calls.
         EXPECT_EQ(C, 255u);
         return Result;
       }},
      {"int",
       [&](HTHEME H, int P, int St) {
         int V = 0;
         return GetThemeInt(H, P, St, TMT_BORDERSIZE, &V);
       }},
      {"margins",
       [&](HTHEME H, int P, int St) {
         MARGINS M{};
         return GetThemeMargins(H, S.DC, P, St, TMT_CONTENTMARGINS, nullptr, &M);
       }},
  };
  // Opened after Closed was closed, so the checks below also need a new handle to differ from the
  // closed one; if the value were used again, Closed would be accepted.
  Theme T(u"Button");
  for (const Call& C : Calls) {
    SCOPED_TRACE(C.Name);
    S.Clear();
    EXPECT_EQ(C.Run(nullptr, 1, 1), E_HANDLE);
    EXPECT_EQ(C.Run(Closed, 1, 1), E_HANDLE);
    EXPECT_EQ(C.Run(T, 5, 1), E_INVALIDARG) << "Button has no part 5";
    EXPECT_EQ(C.Run(T, 1, 9), E_INVALIDARG) << "the push button has five states";
    // Taken after all four calls, so one check covers whatever any of them drew.
    EXPECT_EQ(S.Changed(R, true), 0);
  }
  // There is no error code to look at here. Part 2 is the round radio button, which answers TRUE
  // for an open class, so FALSE comes from the missing handle.
  EXPECT_FALSE(IsThemeBackgroundPartiallyTransparent(nullptr, 2, 1));
  // Whether a part is defined: not for a 0 or closed handle, an unknown part or a state past its own.
  EXPECT_TRUE(IsThemePartDefined(T, 1, 0));
  EXPECT_FALSE(IsThemePartDefined(nullptr, 1, 0));
  EXPECT_FALSE(IsThemePartDefined(Closed, 1, 0));
  EXPECT_FALSE(IsThemePartDefined(T, 5, 0));
  EXPECT_FALSE(IsThemePartDefined(T, 1, 9));

  COLORREF Colour = 255;
  // Part and state are valid this time, so the error is the one for the property and not
  // E_INVALIDARG.
  EXPECT_EQ(GetThemeColor(T, 1, 1, 3899, &Colour), E_PROP_ID_UNSUPPORTED);
  EXPECT_EQ(Colour, 255u);
  int V = 7;
  EXPECT_EQ(GetThemeInt(T, 1, 1, 2404, &V), E_PROP_ID_UNSUPPORTED);
  EXPECT_EQ(V, 7);
  // The sevens show that the margins are left as they were.
  MARGINS M{7, 7, 7, 7};
  EXPECT_EQ(GetThemeMargins(T, nullptr, 1, 1, 3603, nullptr, &M), E_PROP_ID_UNSUPPORTED);
  EXPECT_EQ(M.LeftWidth, 7);
}

TEST_F(UxThemeTest, TheSettingSwitchesStylesAndTellsEveryTopLevelWindow) {
  HWND Top = MakeTop(0, 0, 20, 20);
  // Made without WS_VISIBLE, to show that hidden top-level windows are told as well.
  HWND Hidden = MakeTop(0, 0, 20, 20, WS_POPUP);
  HWND Child = MakeChild(Top, 0, 0, 5, 5);
  EXPECT_TRUE(IsThemeActive());
  EXPECT_TRUE(IsAppThemed());
  EXPECT_EQ(GetThemeAppProperties(), STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
  WCHAR File[64] = {}, Colour[64] = {}, Size[64] = {};
  ASSERT_EQ(GetCurrentThemeName(File, 64, Colour, 64, Size, 64), S_OK);
  EXPECT_EQ(std::u16string(File), u"Kavrin.kxstyles");
  EXPECT_EQ(std::u16string(Colour), u"Light");
  // Filled with x, so the test also sees the terminator being stored: three letters and the zero
  // use up the four units. The other two names are not asked for.
  WCHAR Short[4] = {u'x', u'x', u'x', u'x'};
  ASSERT_EQ(GetCurrentThemeName(Short, 4, nullptr, 0, nullptr, 0), S_OK);
  EXPECT_EQ(std::u16string(Short), u"Kav") << "cut to the buffer";

  // From here the counts add up without another clear: one message after switching off, still one
  // after the repeat, two after switching on.
  Log().clear();
  KxSetVisualStyles(FALSE);
  EXPECT_FALSE(KxVisualStyles());
  EXPECT_FALSE(IsThemeActive());
  EXPECT_FALSE(IsAppThemed());
  EXPECT_EQ(OpenThemeData(nullptr, u"Button"), nullptr);
  EXPECT_EQ(GetCurrentThemeName(File, 64, Colour, 64, Size, 64), E_FAIL);
  EXPECT_EQ(Of(WM_THEMECHANGED, Top).size(), 1u);
  EXPECT_EQ(Of(WM_THEMECHANGED, Hidden).size(), 1u);
  EXPECT_TRUE(Of(WM_THEMECHANGED, Child).empty());
  KxSetVisualStyles(FALSE);
  EXPECT_EQ(Of(WM_THEMECHANGED, Top).size(), 1u) << "no change, no message";

  KxSetVisualStyles(TRUE);
  EXPECT_EQ(Of(WM_THEMECHANGED, Top).size(), 2u);
  Theme Back(u"Button");
  EXPECT_NE(Back.H, nullptr);

  // Without controls allowed, nothing opens.
  SetThemeAppProperties(STAP_ALLOW_NONCLIENT);
  EXPECT_EQ(OpenThemeData(nullptr, u"Button"), nullptr);
  // Being themed and being able to open a class are separate: with only the non-client flag the
  // first holds and the second does not. With no flags at all, neither does.
  EXPECT_TRUE(IsAppThemed());
  SetThemeAppProperties(0);
  EXPECT_FALSE(IsAppThemed());
}

TEST_F(UxThemeTest, TheEnvironmentTurnsStylesOffAtStart) {
  const char* Was = std::getenv("KAVRIN_VISUAL_STYLES");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv.
  // Afterwards Was only tells whether the variable existed.
  const std::string Saved = Was ? Was : "";
  struct Case {
    const char* Value;
    bool On;
  } Cases[] = {{"0", false}, {"1", true}, {"", true}, {nullptr, true}};
  // Of these values only "0" turns styles off; an empty or missing variable leaves them on.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Value ? C.Value : "unset");
    if (C.Value)
      setenv("KAVRIN_VISUAL_STYLES", C.Value, 1);
    else
      unsetenv("KAVRIN_VISUAL_STYLES");
    // Changing the variable has no effect by itself; this call reads it again, as at the start of
    // the program.
    kxtheme::ReadVisualStylesSetting();
    EXPECT_EQ(KxVisualStyles() != FALSE, C.On);
    Theme T(u"Button");
    EXPECT_EQ(T.H != nullptr, C.On);
  }
  // An unset variable and an empty one are different states, so each is put back as it was found.
  if (Was)
    setenv("KAVRIN_VISUAL_STYLES", Saved.c_str(), 1);
  else
    unsetenv("KAVRIN_VISUAL_STYLES");
  // Brings the setting in line with the restored variable.
  kxtheme::ReadVisualStylesSetting();
}

TEST_F(UxThemeTest, CompositionAndBufferedPaintingStayOff) {
  EXPECT_FALSE(IsCompositionActive());
  EXPECT_EQ(DrawThemeParentBackground(nullptr, nullptr, nullptr), E_NOTIMPL);
  HDC Target = nullptr;
  EXPECT_EQ(BeginBufferedPaint(nullptr, nullptr, BPBF_DIB, nullptr, &Target), nullptr);
  EXPECT_EQ(Target, nullptr);
}

// Every part in each of its states, one row per part, sized as the theme sizes it inside a cell; at
// 96 and at 144 dpi.
TEST_F(UxThemeTest, SheetOfEveryPartInEveryState) {
  for (const int Dpi : {96, 144}) {
    SCOPED_TRACE(Dpi);
    KxSetScreenDpi(Dpi);
    // Scaled lengths, so these must be worked out after the DPI is set; the whole grid grows with
    // it.
    const int Pad = kxtheme::Scale(4), CellW = kxtheme::Scale(40), CellH = kxtheme::Scale(24);
    const int Rows = static_cast<int>(std::size(kParts));
    // The 17 columns hold states 0 to 16. At 96 DPI that makes a width of 4 + 17 * (40 + 4) = 752
    // pixels.
    Sheet S(Pad + 17 * (CellW + Pad), Pad + Rows * (CellH + Pad));
    RECT All{0, 0, S.W, S.H};
    // The golden sheets have a white ground, so the magenta from the constructor is painted over.
    HBRUSH Paper = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    FillRect(S.DC, &All, Paper);
    DeleteObject(Paper);
    for (int Row = 0; Row < Rows; ++Row) {
      const PartStates& P = kParts[Row];
      Theme T(P.Class);
      const int Top = Pad + Row * (CellH + Pad);
      for (int State = 0; State <= P.States; ++State) {
        const int Left = Pad + State * (CellW + Pad);
        const RECT Cell{Left, Top, Left + CellW, Top + CellH};
        SIZE Z{};
        // Asks for the size drawn within the cell, so a part with a fixed size keeps it and the
        // others fill the room.
        ASSERT_EQ(GetThemePartSize(T, S.DC, P.Part, State, &Cell, TS_DRAW, &Z), S_OK);
        RECT R{Left, Top, Left + Z.cx, Top + Z.cy};
        // Centres the part: a check box of 13 by 13 in a cell of 40 by 24 moves 13 to the right
        // and 5 down.
        OffsetRect(&R, (CellW - Z.cx) / 2, (CellH - Z.cy) / 2);
        // Grippers lie on a thumb (parts 2 and 3) of the cell's size.
        const bool Gripper = Name(P.Class) == "ScrollBar" && (P.Part == 8 || P.Part == 9);
        // For part 8 the thumb spans the cell's width and is 17 high, for part 9 it is the other
        // way round. It is worked out for every part but used only for grippers.
        RECT Thumb = P.Part == 8
                         ? RECT{Left, Top + (CellH - kxtheme::Scale(17)) / 2, Left + CellW,
                                Top + (CellH - kxtheme::Scale(17)) / 2 + kxtheme::Scale(17)}
                         : RECT{Left + (CellW - kxtheme::Scale(17)) / 2, Top,
                                Left + (CellW - kxtheme::Scale(17)) / 2 + kxtheme::Scale(17), Top + CellH};
        // Subtracting 6 turns gripper 8 into thumb 2 and gripper 9 into thumb 3. The thumb must be
        // drawn first, or it would cover the gripper.
        if (Gripper) DrawThemeBackground(T, S.DC, P.Part - 6, State, &Thumb, nullptr);
        ASSERT_EQ(DrawThemeBackground(T, S.DC, P.Part, State, &R, nullptr), S_OK);
        // This class is let off drawing a background, so a word is written to make its states
        // visible on the sheet.
        if (Name(P.Class) == "TEXTSTYLE")
          DrawThemeText(T, S.DC, P.Part, State, u"Link", -1, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, &R);
      }
    }
    // Each DPI has its own golden picture, because the sheets differ in size as well as in detail.
    EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "theme_parts_" + std::to_string(Dpi) + ".png"));
  }
}

} // namespace
