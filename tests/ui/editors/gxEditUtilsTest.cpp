// The solid brush cache (eviction, system colours, ordering) and the extended editors' helpers:
// bounds drawing and the colour and number text checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Owned.h"
#include "ui/editors/gxEditUtils.h"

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
      {u"clRed", true, clRed},      {u" clBtnFace ", true, clBtnFace},
      {u"$0000FF", true, 0x0000FF}, {u"$zz", true, 0},
      {u"255", true, 255},          {u"-1", true, -1},
      {u"255.0.0", true, 0x0000FF}, {u"1.2.3", true, 0x030201},
      {u"256.0.0", false, 0},       {u"1.2.", false, 0},
      {u"1.2", false, 0},           {u"1.2.3.4", false, 0},
      {u"1..3", false, 0},          {u"0001.2.3", false, 0},
      {u"a.b.c", false, 0},         {u"", false, 0},
      {u"   ", false, 0},           {u"clNoSuchColour", false, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Text, C.Text + std::char_traits<char16_t>::length(C.Text)));
    TColor AColor = 0x123456;
    EXPECT_EQ(gxStrToColor(C.Text, AColor), C.Valid);
    if (C.Valid) {
      EXPECT_EQ(AColor, C.Color);
    }
  }
}

// Guards the process's decimal separator.
struct DecimalSeparatorGuard {
  Char Old = FormatSettings.DecimalSeparator;
  explicit DecimalSeparatorGuard(Char ASeparator) { FormatSettings.DecimalSeparator = ASeparator; }
  ~DecimalSeparatorGuard() { FormatSettings.DecimalSeparator = Old; }
};

TEST(EditUtils, ValidStringForDoubleTable) {
  const DecimalSeparatorGuard AGuard(u'.');
  const String AHuge = u"1" + String(400, u'0');
  const struct {
    String Text;
    bool Valid;
  } Cases[] = {
      {u"-0.5", true},   {u" 12 ", true}, {u"1.", true},   {u".5", true},  {u"1,5", false},
      {u"1.2.3", false}, {u"5-", false},  {u"1e5", false}, {u"", false},   {u"-", false},
      {u".", false},     {u"-.", false},  {u"--1", false}, {AHuge, false}, {u"-" + AHuge, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Text.begin(), C.Text.end()).substr(0, 20));
    EXPECT_EQ(IsValidStringForDouble(C.Text), C.Valid);
  }
}

TEST(EditUtils, StrToIntKeepsSignAndDigits) {
  EXPECT_EQ(gxStrToInt(u"a1b2"), 12);
  EXPECT_EQ(gxStrToInt(u"1b2", true), 1);
  EXPECT_EQ(gxStrToInt(u"xyz"), 0);
}

} // namespace
