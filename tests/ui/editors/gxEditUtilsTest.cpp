// The solid brush cache (eviction, system colours, ordering) and the extended editors' helpers:
// bounds drawing and the colour and number text checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/foundation/kxCore.h"

namespace {

COLORREF BrushColor(HBRUSH ABrush) {
  LOGBRUSH ALog{};
  EXPECT_EQ(GetObject(ABrush, sizeof(ALog), &ALog), static_cast<int>(sizeof(ALog)));
  return ALog.lbColor;
}

TColor Shade(Integer I) {
  return static_cast<TColor>(0x010101 * (I + 1));
}

bool Has(const std::vector<TColor>& AColors, TColor AColor) {
  return std::find(AColors.begin(), AColors.end(), AColor) != AColors.end();
}

struct EvictionCase {
  const char* Name;
  std::vector<Integer> Bumped; // shades requested once more after the fill
  TColor NewColor;
  Integer Evicted; // the shade that leaves
};

// 128 shades requested once fill the cache; the 129th colour evicts the rarest, the earliest on ties.
TEST(SolidBrushCache, The129thColourEvictsTheRarestEntry) {
  std::vector<Integer> AllButOneHundred;
  for (Integer I = 0; I < 128; ++I)
    if (I != 100) AllButOneHundred.push_back(I);
  const EvictionCase Cases[] = {
      {"all used once: the first leaves", {}, 0x000000, 0},
      {"a colour used twice outlives one used once", {0}, 0x000000, 1},
      {"the only unused colour leaves, new one sorts last", AllButOneHundred, 0xFFFFFF, 100},
      {"all used twice: the earliest of the tie", AllButOneHundred, 0x000000, 100},
  };
  for (const EvictionCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TOwned<TgxSolidBrushCache> ACache = MakeOwned<TgxSolidBrushCache>();
    for (Integer I = 0; I < 128; ++I)
      ACache->GetBrush(Shade(I));
    for (const Integer I : C.Bumped)
      ACache->GetBrush(Shade(I));
    const HBRUSH ANew = ACache->GetBrush(C.NewColor);
    EXPECT_EQ(BrushColor(ANew), static_cast<COLORREF>(C.NewColor));
    const std::vector<TColor> AColors = ACache->Colors();
    ASSERT_EQ(ACache->Depth(), 128);
    EXPECT_TRUE(std::is_sorted(AColors.begin(), AColors.end()));
    EXPECT_FALSE(Has(AColors, Shade(C.Evicted)));
    EXPECT_TRUE(Has(AColors, C.NewColor));
    // Every other colour is still cached with its own brush: asking again creates nothing.
    for (Integer I = 0; I < 128; ++I) {
      if (I != C.Evicted) {
        EXPECT_EQ(BrushColor(ACache->GetBrush(Shade(I))), static_cast<COLORREF>(Shade(I)));
      }
    }
    EXPECT_EQ(ACache->Depth(), 128);
  }
}

TEST(SolidBrushCache, SystemColoursUseTheSystemBrushesAndStayOutOfTheCache) {
  TOwned<TgxSolidBrushCache> ACache = MakeOwned<TgxSolidBrushCache>();
  EXPECT_EQ(ACache->GetBrush(clBtnFace), GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(GetSolidBrush(clWindowText), GetSysColorBrush(COLOR_WINDOWTEXT));
  EXPECT_EQ(ACache->Depth(), 0);
}

// A system colour change deletes every cached brush (also the process cache's); the system colours'
// brushes follow the new colours.
TEST(SolidBrushCache, SystemColourChangeClearsTheCache) {
  TOwned<TgxSolidBrushCache> ACache = MakeOwned<TgxSolidBrushCache>();
  ACache->GetBrush(clRed);
  ACache->GetBrush(0x123456);
  GetSolidBrush(clRed);
  ASSERT_EQ(ACache->Depth(), 2);
  INT AElement = COLOR_BTNFACE;
  const COLORREF AOld = GetSysColor(COLOR_BTNFACE), ANew = RGB(1, 2, 3);
  ASSERT_TRUE(SetSysColors(1, &AElement, &ANew));
  EXPECT_EQ(ACache->Depth(), 0);
  EXPECT_EQ(gxSolidBrushCache()->Depth(), 0);
  EXPECT_EQ(BrushColor(GetSolidBrush(clBtnFace)), ANew);
  SetSysColors(1, &AElement, &AOld);
  EXPECT_EQ(BrushColor(ACache->GetBrush(clRed)), static_cast<COLORREF>(clRed));
  EXPECT_EQ(ACache->Depth(), 1);
}

// The unit is handed to the units loader once; its early shut-down frees the cache, and the next call
// starts it again.
TEST(SolidBrushCache, UnitStartsOnceThroughTheUnitsLoader) {
  gxEditUtilsInitialize();
  gxEditUtilsInitialize();
  const auto& AList = kxUnitsLoader()->FinalizeList();
  EXPECT_EQ(std::count(AList.begin(), AList.end(), &gxEditUtilsUnitFinalize), 1);
  GetSolidBrush(0x010203);
  gxEditUtilsFinalize();
  EXPECT_EQ(std::count(AList.begin(), AList.end(), &gxEditUtilsUnitFinalize), 0);
  EXPECT_EQ(gxSolidBrushCache()->Depth(), 0);
  EXPECT_EQ(std::count(AList.begin(), AList.end(), &gxEditUtilsUnitFinalize), 1);
}

// Colours far apart (special values, an index beyond the system colours) keep one sorted entry each.
TEST(SolidBrushCache, ColoursFarApartAreCachedOnce) {
  TOwned<TgxSolidBrushCache> ACache = MakeOwned<TgxSolidBrushCache>(8);
  const TColor AColors[] = {clNone, static_cast<TColor>(0xFF000040u), clDefault, clRed, 0};
  for (Integer APass = 0; APass < 2; ++APass)
    for (const TColor C : AColors)
      ACache->GetBrush(C);
  const std::vector<TColor> ACached = ACache->Colors();
  EXPECT_EQ(ACached.size(), std::size(AColors));
  EXPECT_TRUE(std::is_sorted(ACached.begin(), ACached.end()));
  for (const Cardinal ACount : ACache->Counts())
    EXPECT_EQ(ACount, 1u);
}

// Upper-left edges in one colour, lower-right in another; each fill takes its brush afresh, so a full cache
// evicting the first colour while the second is fetched spoils nothing.
TEST(DrawBounds, DrawsBothColourPairsAndReturnsTheInnerRectangle) {
  // Fill the process cache with colours that sort after ours.
  for (Integer I = 0; I < 128; ++I)
    GetSolidBrush(Shade(I) + 0x100);
  TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(7, 6);
  FillRectByColor(ABitmap->Canvas()->Handle(), TRect(0, 0, 7, 6), clWhite);
  const TColor AUpper = 0x000001, ALower = 0x000002;
  const TRect AInner = DrawBounds(ABitmap->gxCanvas(), TRect(1, 1, 5, 4), AUpper, ALower);
  EXPECT_EQ(AInner, TRect(2, 2, 4, 3));
  const char* const Expected[] = {
      ".......", //
      ".UUUUU.", //
      ".U...L.", //
      ".U...L.", //
      ".ULLLL.", //
      ".......",
  };
  for (Integer Y = 0; Y < 6; ++Y) {
    std::string ARow;
    for (Integer X = 0; X < 7; ++X) {
      const RGBQUAD Q = static_cast<const RGBQUAD*>(ABitmap->ScanLine(Y))[X];
      const auto C = static_cast<TColor>(RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue));
      ARow += C == AUpper ? 'U' : C == ALower ? 'L' : C == clWhite ? '.' : '?';
    }
    EXPECT_EQ(ARow, Expected[Y]) << "row " << Y;
  }
}

// Item bottom 6: lines at rows 3 and 5, right end excluded.
TEST(EditUtils, MRUDelimiterDrawsTwoLinesInTheHighlightOrTextColour) {
  for (const bool AHighlight : {false, true}) {
    TOwned<TBitmap> ABitmap = MakeOwned<TBitmap>();
    ABitmap->SetSize(6, 7);
    ABitmap->Canvas()->Brush()->SetColor(clRed);
    ABitmap->Canvas()->FillRect(TRect(0, 0, 6, 7));
    DrawMRUDelimiter(ABitmap->Canvas(), TRect(1, 0, 5, 6), AHighlight);
    const TColor ALine = static_cast<TColor>(ColorToRGB(AHighlight ? clWindow : clWindowText));
    for (Integer Y = 0; Y < 7; ++Y)
      for (Integer X = 0; X < 6; ++X) {
        const bool AOnLine = (Y == 3 || Y == 5) && X >= 1 && X < 5;
        EXPECT_EQ(ABitmap->Canvas()->Pixels(X, Y), AOnLine ? ALine : clRed) << X << "," << Y;
      }
  }
}

TEST(EditUtils, AdjustCanvasFontTurnsATrueTypeFont) {
  const struct {
    Integer Angle, Escapement;
  } Cases[] = {{-90, 2700}, {0, 0}, {360, 0}, {450, 900}, {-450, 2700}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Angle);
    TOwned<TBitmap> ABitmap = MakeOwned<TBitmap>();
    ABitmap->SetSize(4, 4);
    TOwned<TFont> AFont = MakeOwned<TFont>();
    AFont->SetName(u"DejaVu Sans");
    EXPECT_TRUE(AdjustCanvasFont(ABitmap->Canvas(), AFont.get(), C.Angle));
    LOGFONTW ALogFont{};
    ASSERT_NE(GetObjectW(ABitmap->Canvas()->Font()->Handle(), sizeof(ALogFont), &ALogFont), 0);
    EXPECT_EQ(ALogFont.lfEscapement, C.Escapement);
    EXPECT_EQ(String(ALogFont.lfFaceName), u"DejaVu Sans");
  }
}

// The alphabetical and the hue-ordered X11 tables hold the same 140 name-value pairs, the HTML 4
// colours among them; names are unique.
TEST(EditUtils, ColourNameTablesAgree) {
  std::map<String, TColor> AX11;
  for (size_t I = 0; I < std::size(gxX11ColorNames); ++I)
    AX11[gxX11ColorNames[I]] = gxX11ColorValues[I];
  ASSERT_EQ(AX11.size(), 140u);
  EXPECT_TRUE(std::is_sorted(std::begin(gxX11ColorNames), std::end(gxX11ColorNames),
                             [](const char16_t* A, const char16_t* B) { return CompareText(A, B) < 0; }));
  std::map<String, TColor> AOrdered;
  for (size_t I = 0; I < std::size(gxX11OrderedColorNames); ++I)
    AOrdered[gxX11OrderedColorNames[I]] = gxX11OrderedColorValues[I];
  EXPECT_EQ(AOrdered, AX11);
  for (size_t I = 0; I < std::size(gxHTML4ColorNames); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(AX11.at(gxHTML4ColorNames[I]), gxHTML4ColorValues[I]);
  }
  EXPECT_EQ(AX11.at(u"Gray"), 0x808080);
  EXPECT_EQ(AX11.at(u"CornflowerBlue"), 0xED9564);
  EXPECT_EQ(gxX11OrderedColorNames[0], String(u"LightPink"));
  EXPECT_EQ(gxHTML4ColorValues[5], clRed);
}

TEST(EditUtils, IncColourCapsEachChannel) {
  EXPECT_EQ(IncColor(static_cast<TColor>(RGB(10, 250, 0)), 5, 10, 0), static_cast<TColor>(RGB(15, 255, 0)));
  EXPECT_EQ(IncColor(clWhite, 1, 1, 1), clWhite);
}

TEST(EditUtils, StrToColourTable) {
  const struct {
    const char16_t* Text;
    bool Valid;
    TColor Color;
  } Cases[] = {
      {u"clRed", true, clRed},
      {u" clBtnFace ", true, clBtnFace},
      {u"$0000FF", true, 0x0000FF},
      {u"$zz", true, 0},
      {u"255", true, 255},
      {u"-1", true, -1},
      {u"255.0.0", true, 0x0000FF},
      {u"1.2.3", true, 0x030201},
      {u"256.0.0", false, 0},
      {u"1.2.", false, 0},
      {u"1.2", false, 0},
      {u"1.2.3.4", false, 0},
      {u"1..3", false, 0},
      {u"0001.2.3", false, 0},
      {u"a.b.c", false, 0},
      {u"", false, 0},
      {u"   ", false, 0},
      {u"clNoSuchColour", false, 0},
      // Integer texts with a sign before the hexadecimal prefix read as the integer check reads them.
      {u"-$A", true, -10},
      {u"1.2.-$A", false, 0},
      {u"1.$A.0", true, 0x000A01},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Text, C.Text + std::char_traits<char16_t>::length(C.Text)));
    TColor AColor = 0x123456;
    EXPECT_EQ(gxStrToColor(C.Text, AColor), C.Valid);
    if (C.Valid) {
      EXPECT_EQ(AColor, C.Color);
    }
  }
  // Every platform colour name reads as its value.
  for (size_t I = 0; I < std::size(gxColorNames); ++I) {
    TColor AColor = 0x123456;
    EXPECT_TRUE(gxStrToColor(gxColorNames[I], AColor));
    EXPECT_EQ(AColor, gxColorValues[I]) << I;
  }
}

// Guards the process's decimal separator.
struct DecimalSeparatorGuard {
  Char Old = FormatSettings.DecimalSeparator;
  explicit DecimalSeparatorGuard(Char ASeparator) { FormatSettings.DecimalSeparator = ASeparator; }
  ~DecimalSeparatorGuard() { FormatSettings.DecimalSeparator = Old; }
};

TEST(EditUtils, ValidStringForDoubleTable) {
  const String AHuge = u"1" + String(400, u'0');
  // The largest double written out in digits, and the same just above it.
  const String AMax = u"17976931348623157" + String(292, u'0');
  const String AAboveMax = u"17976931348623159" + String(292, u'0');
  const struct {
    Char Separator;
    String Text;
    bool Valid;
  } Cases[] = {
      {u'.', u"-0.5", true},     {u'.', u" 12 ", true},    {u'.', u"1.", true},         {u'.', u".5", true},
      {u'.', u"1,5", false},     {u'.', u"1.2.3", false},  {u'.', u"5-", false},        {u'.', u"1e5", false},
      {u'.', u"", false},        {u'.', u"-", false},      {u'.', u".", false},         {u'.', u"-.", false},
      {u'.', u"--1", false},     {u'.', AHuge, false},     {u'.', u"-" + AHuge, false}, {u'.', AMax, true},
      {u'.', u"-" + AMax, true}, {u'.', AAboveMax, false}, {u',', u"1,5", true},        {u',', u"1.5", false},
      {u',', u",", false},       {u',', u"-,", false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(C.Separator)) + " " +
                 std::string(C.Text.begin(), C.Text.end()).substr(0, 20));
    const DecimalSeparatorGuard AGuard(C.Separator);
    EXPECT_EQ(IsValidStringForDouble(C.Text), C.Valid);
  }
}

TEST(EditUtils, StrToIntKeepsSignAndDigits) {
  EXPECT_EQ(gxStrToInt(u"a1b2"), 12);
  EXPECT_EQ(gxStrToInt(u"1b2", true), 1);
  EXPECT_EQ(gxStrToInt(u"xyz"), 0);
}

} // namespace
