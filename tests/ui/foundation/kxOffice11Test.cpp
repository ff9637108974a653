// The Office 2003 colour scheme: scheme detection from the visual style, the table and classic colours,
// the reference-counted brushes, the recoloured sub-menu arrow and the small elements it draws.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Graphics.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"

namespace {

// A visual-styles library that is on and names the theme file and colour the test sets.
struct TFakeStyle {
  // Static because the theme library table holds plain function pointers, which carry no object.
  // UseStyle sets both strings before it announces the change.
  static std::u16string FileName;
  static std::u16string ColorName;
  static BOOL IsThemeActive() { return TRUE; }
  static HRESULT GetCurrentThemeName(LPWSTR AName, int AMaxName, LPWSTR AColor, int AMaxColor, LPWSTR ASize,
                                     int AMaxSize) {
    // Copies at most AMax - 1 characters, so the closing zero still fits, and a longer name is
    // cut. The buffer must hold at least one character.
    auto Put = [](const std::u16string& S, LPWSTR ABuffer, int AMax) {
      const std::size_t N = S.copy(ABuffer, static_cast<std::size_t>(AMax - 1));
      ABuffer[N] = 0;
    };
    Put(FileName, AName, AMaxName);
    Put(ColorName, AColor, AMaxColor);
    Put(u"NormalSize", ASize, AMaxSize);
    return S_OK;
  }
};
std::u16string TFakeStyle::FileName;
std::u16string TFakeStyle::ColorName;

// Platform 2 is the NT family and 5.1 is Windows XP. The major version stays below 6, where the
// theme file counts as well as the colour name.
TkxPlatformVersion WindowsXP() {
  TkxPlatformVersion V;
  V.PlatformId = 2;
  V.MajorVersion = 5;
  V.MinorVersion = 1;
  return V;
}

// SendMessageW returns only after the receiver window has handled the message, so callers can
// refresh the colours straight afterwards.
void ThemeChanged() {
  SendMessageW(kxThemeChangedEventReceiverHandle(), WM_THEMECHANGED, 0, 0);
}

// The theme function table, the platform version and the colours are global. Each test may change
// them through UseStyle, and TearDown puts them back for the next one.
class Office11 : public ::testing::Test {
 protected:
  // The order matters: the real theme functions return first, then the change is announced and the
  // platform reset. The colours are refreshed last, because they are derived from the style and
  // the platform.
  void TearDown() override {
    kxThemeLibraryMethodPointers() = Saved;
    ThemeChanged();
    InitPlatformInfo();
    RefreshOffice11Colors();
  }
  // Sets up the style and platform only. The scheme colours stay as they were until the test calls
  // RefreshOffice11Colors or builds the set.
  void UseStyle(const char16_t* AFileName, const char16_t* AColorName, bool AXP) {
    auto& K = kxThemeLibraryMethodPointers();
    K.FIsThemeActive = &TFakeStyle::IsThemeActive;
    K.FGetCurrentThemeName = &TFakeStyle::GetCurrentThemeName;
    TFakeStyle::FileName = AFileName;
    TFakeStyle::ColorName = AColorName;
    ThemeChanged();
    if (AXP)
      InitPlatformInfo(WindowsXP());
    else
      InitPlatformInfo();
  }
  // Initialised when the fixture is constructed, before the test body can call UseStyle, so it
  // holds the untouched function pointers.
  TThemeLibraryMethodPointersKeeper Saved = kxThemeLibraryMethodPointers();
};

TEST_F(Office11, SchemeComesFromTheStyleColourName) {
  struct Case {
    const char16_t* File;
    const char16_t* Color;
    bool XP;
    TOffice11Scheme Scheme;
  };
  // The first path is in mixed case and the next ones in lower case, yet both match Luna, so
  // letter case in the file name must not matter. Olive shows that the right file with an unlisted
  // colour name is still unknown.
  const Case kCases[] = {
      {u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", u"NormalColor", true, schNormalColor},
      {u"c:\\windows\\resources\\themes\\luna\\luna.msstyles", u"HomeStead", true, schHomestead},
      {u"c:\\windows\\resources\\themes\\luna\\luna.msstyles", u"Metallic", true, schMetallic},
      {u"c:\\windows\\resources\\themes\\luna\\luna.msstyles", u"Olive", true, schUnknown},
      // Another style on the old system is unknown; from version 6 on, the colour name alone decides.
      {u"c:\\windows\\resources\\themes\\royale\\royale.msstyles", u"NormalColor", true, schUnknown},
      {u"c:\\windows\\resources\\themes\\aero\\aero.msstyles", u"NormalColor", false, schNormalColor},
  };
  for (const Case& C : kCases) {
    UseStyle(C.File, C.Color, C.XP);
    RefreshOffice11Colors();
    // Narrows the first four characters for the failure message, such as "Norm" or "Oliv". A new
    // case therefore needs a colour name of at least four characters.
    EXPECT_EQ(kxGetOffice11Scheme(), C.Scheme) << std::string(C.Color, C.Color + 4);
    EXPECT_EQ(GetOffice11Scheme(), C.Scheme);
    EXPECT_EQ(IsXPStandardScheme(), C.Scheme != schUnknown);
  }
}

TEST_F(Office11, SilverLunaTakesTheTableColours) {
  UseStyle(u"c:\\windows\\resources\\themes\\luna\\luna.msstyles", u"Metallic", true);
  RefreshOffice11Colors();
  // TColor keeps blue in the high byte and red in the low one, so 0xFAF4F3 is red 243, green 244,
  // blue 250.
  EXPECT_EQ(kxOffice11ToolbarsColor1, 0xFAF4F3);
  EXPECT_EQ(kxOffice11ToolbarsColor2, 0xB59799);
  EXPECT_EQ(GradientPercent, 40);
  EXPECT_EQ(kxOffice11BarMarkColors2[0], 0x927476);
  // Feeds the derived border mark below. Blue: 90 % of 200 plus 10 % of 250 is 180 + 25 = 205, or
  // CD. Green: 160.2 + 24.4 gives 184, or B8, because each part is rounded before they are added.
  EXPECT_EQ(kxOffice11BarMarkColors1[0], 0xC8B2B3);
  EXPECT_EQ(kxOffice11NavPaneHeaderColor2, 0x916F70);
  // Derived: 90 % of the mark colour over the toolbar colour; 50 % of the mark colour over the border
  // colour (halves away from zero); 92 % of the indent colour over black.
  EXPECT_EQ(kxOffice11BarBorderMarkColors[0], 0xCDB8B9);
  EXPECT_EQ(kxOffice11InPlaceSubItemColor, 0xA18385);
  // 92 % of 0xFAF4F3 over black gives 230, 224.48 and 223.56, which round to the E6, E0 and E0
  // expected here.
  EXPECT_EQ(kxOffice11MenuNonRecentIndentColor1, 0xE6E0E0);
  EXPECT_EQ(kxOffice11GroupIndentColor, 0xC9EEFD);
  EXPECT_EQ(kxOffice11GroupRowSeparatorColor, 0xB09193);
  EXPECT_EQ(kxOffice11NavPaneSplitterColor2, 0x916F70);
  EXPECT_EQ(kxOffice11BarFloatingCaptionTextColor1, clWhite);
  EXPECT_EQ(kxOffice11StaticBorderColor, 0x947C7C);
}

TEST_F(Office11, WithoutVisualStylesTheColoursComeFromTheSystemColours) {
  RefreshOffice11Colors();
  EXPECT_EQ(GetOffice11Scheme(), schUnknown);
  EXPECT_FALSE(IsXPStandardScheme());
  EXPECT_EQ(GradientPercent, 75);
  // Button face (212, 208, 200), window white, button shadow grey.
  EXPECT_EQ(kxOffice11DockColor1, static_cast<TColor>(RGB(212, 208, 200)));
  EXPECT_EQ(kxOffice11ToolbarsColor1, static_cast<TColor>(RGB(246, 245, 243)));
  // Halfway between the button face and white, with the half dropped: (212 + 255) / 2 = 233.5
  // becomes 233.
  EXPECT_EQ(kxOffice11NavPaneGroupCaptionColor1, static_cast<TColor>(RGB(233, 231, 227)));
  EXPECT_EQ(kxOffice11NavPaneGroupCaptionColor2, static_cast<TColor>(RGB(213, 209, 201)));
  EXPECT_EQ(kxOffice11SelectedBorderColor, static_cast<TColor>(RGB(10, 36, 106)));
  EXPECT_EQ(kxOffice11BarFloatingBorderColor3, kxOffice11ToolbarsColor1);
  EXPECT_EQ(kxOffice11GroupRowSeparatorColor, static_cast<TColor>(RGB(128, 128, 128)));
}

TEST_F(Office11, BrushesLiveWhileTheSetHasUsersAndSharedOnesGoOnce) {
  CreateOffice11Colors();
  // Keeps copies of the handles, since the last release sets the globals to null and the test
  // still has to ask GDI whether the brushes are gone.
  const HBRUSH AMenu = kxOffice11MenuBrush, ASelected = kxOffice11ToolbarSelectedBrush,
               ABorder = kxOffice11DropDownBorderBrush1;
  CreateOffice11Colors(); // no rebuild
  EXPECT_EQ(kxOffice11MenuBrush, AMenu);
  EXPECT_EQ(kxOffice11DropDownBorderBrush2, AMenu);
  EXPECT_EQ(kxOffice11DetachableSelectedBrush, ASelected);
  EXPECT_EQ(kxOffice11StaticBorderBrush, ABorder);
  ASSERT_NE(kxOffice11ExpandButtonBitmap1, nullptr);
  EXPECT_EQ(kxOffice11ExpandButtonBitmap1->Width(), 11);
  EXPECT_EQ(kxOffice11ExpandButtonBitmap2->Height(), 11);
  EXPECT_EQ(kxOffice11ExpandButtonColor2, static_cast<TColor>(RGB(46, 70, 95)));

  // Two creates need two releases. After this one a user remains, so the brush must still exist;
  // the second release drops the last user.
  ReleaseOffice11Colors();
  EXPECT_EQ(GetObjectType(AMenu), static_cast<DWORD>(OBJ_BRUSH));
  ReleaseOffice11Colors();
  // GetObjectType answers 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(GetObjectType(AMenu), 0u);
  EXPECT_EQ(GetObjectType(ASelected), 0u);
  EXPECT_EQ(kxOffice11MenuBrush, nullptr);
  EXPECT_EQ(kxOffice11StaticBorderBrush, nullptr);
  EXPECT_EQ(kxOffice11SubMenuExpandBitmap, nullptr);
  // The colours stay.
  EXPECT_EQ(kxOffice11MenuColor, static_cast<TColor>(RGB(255, 255, 255)));
}

// A bitmap of one row: the background, black and the given shades (red = green = blue).
TBitmap* ShadeRow(std::initializer_list<Byte> AShades) {
  TBitmap* B = New<TBitmap>();
  B->SetSize(2 + static_cast<Integer>(AShades.size()), 1);
  auto* Row = static_cast<RGBQUAD*>(B->ScanLine(0));
  // RGBQUAD lists blue, green, red, so this background is magenta. The shades start at index 2,
  // after the black pixel. The caller frees the bitmap.
  Row[0] = {255, 0, 255, 0};
  Row[1] = {0, 0, 0, 0};
  Integer X = 2;
  for (Byte S : AShades)
    Row[X++] = {S, S, S, 0};
  return B;
}

// Repacks the stored blue, green, red bytes as a TColor, so the result compares directly with the
// scheme colours.
TColor PixelOf(TBitmap* B, Integer X) {
  const RGBQUAD Q = static_cast<RGBQUAD*>(B->ScanLine(0))[X];
  return static_cast<TColor>(RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue));
}

TEST_F(Office11, SubMenuArrowShadesRunBetweenTheToolbarColours) {
  UseStyle(u"c:\\windows\\resources\\themes\\luna\\luna.msstyles", u"NormalColor", true);
  RefreshOffice11Colors();
  // The darkest shade, 100, takes the second toolbar colour and the lightest, 200, the first. 150
  // lies (150 - 100) / (200 - 100) = 50 % of the way, hence the middle colour. Background and
  // black stay unchanged.
  TBitmap* B = ShadeRow({100, 200, 150});
  PrepareSubMenuExpandBitmap(B);
  EXPECT_EQ(PixelOf(B, 0), static_cast<TColor>(RGB(255, 0, 255)));
  EXPECT_EQ(PixelOf(B, 1), clBlack);
  EXPECT_EQ(PixelOf(B, 2), kxOffice11ToolbarsColor2);
  EXPECT_EQ(PixelOf(B, 3), kxOffice11ToolbarsColor1);
  EXPECT_EQ(PixelOf(B, 4), kxGetMiddleRGB(kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, 50));
  B->Free();

  // Shades that share one red value used to divide by zero; they take the second colour.
  B = ShadeRow({128, 128});
  PrepareSubMenuExpandBitmap(B);
  EXPECT_EQ(PixelOf(B, 2), kxOffice11ToolbarsColor2);
  EXPECT_EQ(PixelOf(B, 3), kxOffice11ToolbarsColor2);
  B->Free();
}

// Owns a bitmap filled with white, so any pixel that is no longer white was drawn by the code
// under test.
struct Canvas {
  TBitmap* B = New<TBitmap>();
  Canvas(Integer W, Integer H) {
    B->SetSize(W, H);
    B->Canvas()->Brush()->SetColor(clWhite);
    B->Canvas()->FillRect(TRect(0, 0, W, H));
  }
  ~Canvas() { B->Free(); }
  HDC DC() const { return B->Canvas()->Handle(); }
  // Does no range check: X and Y must lie inside the bitmap.
  TColor At(Integer X, Integer Y) const {
    const RGBQUAD Q = static_cast<RGBQUAD*>(B->ScanLine(Y))[X];
    return static_cast<TColor>(RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue));
  }
};

TEST_F(Office11, GripDotsAreCentredAlongTheRun) {
  struct Case {
    Integer Width;
    Integer FirstDot; // x of the first dark pixel
  };
  // Five dots take 20 pixels and half the rest goes before the first one: 0 / 2 = 0, 2 / 2 = 1,
  // and 3 / 2 = 1 in whole numbers.
  const Case kCases[] = {{20, 0}, {22, 1}, {23, 1}};
  HBRUSH ADark = CreateSolidBrush(RGB(0, 0, 0)), ALight = CreateSolidBrush(RGB(0, 0, 255));
  for (const Case& C : kCases) {
    // Four columns wider than the rectangle, so a dot drawn past its right edge would be counted
    // too.
    Canvas Cv(C.Width + 4, 4);
    Office11DrawFingerElements(Cv.DC(), TRect(0, 0, C.Width, 4), false, ADark, ALight);
    // Counts the black pixels whose left neighbour is not black, so a dot counts once whatever its
    // width.
    Integer ADots = 0;
    for (Integer X = 0; X < C.Width + 4; ++X)
      if (Cv.At(X, 0) == clBlack && (X == 0 || Cv.At(X - 1, 0) != clBlack)) ++ADots;
    EXPECT_EQ(ADots, 5) << C.Width;
    EXPECT_EQ(Cv.At(C.FirstDot, 0), clBlack) << C.Width;
    EXPECT_EQ(Cv.At(C.FirstDot + 2, 2), static_cast<TColor>(RGB(0, 0, 255))) << C.Width; // the shadow
  }
  DeleteObject(ADark);
  DeleteObject(ALight);
}

TEST_F(Office11, SizeGripIsATriangleOfDots) {
  Canvas Cv(20, 20);
  Office11DrawSizeGrip(Cv.DC(), TRect(0, 0, 20, 20), clBlack, clRed);
  // Rows of 3, 2 and 1 dots, 4 pixels apart, ending at the right edge.
  const Integer kRowY[] = {17, 13, 9};
  // Dots stand at x = 8, 12 and 16 in the lowest row, and each row above drops the leftmost one.
  const Integer kFirstX[] = {8, 12, 16};
  for (Integer Row = 0; Row < 3; ++Row) {
    Integer ADots = 0;
    for (Integer X = 0; X < 20; ++X)
      if (Cv.At(X, kRowY[Row]) == clBlack && Cv.At(X - 1 < 0 ? 0 : X - 1, kRowY[Row]) != clBlack) ++ADots;
    EXPECT_EQ(ADots, 3 - Row) << Row;
    EXPECT_EQ(Cv.At(kFirstX[Row], kRowY[Row]), clBlack) << Row;
  }
  // The shadow of the dot at (8, 17), two pixels right and two down.
  EXPECT_EQ(Cv.At(10, 19), clRed);
}

TEST_F(Office11, ItemArrowIsAFilledTriangleInTheTextColour) {
  RefreshOffice11Colors();
  Canvas Cv(16, 16);
  // Width 16: n = 8, size 3: rows of 5, 3 and 1 pixels centred.
  Office11DrawItemArrow(Cv.DC(), TRect(0, 0, 16, 16), true, true, false, false);
  // Each row's extent (the fill inside the outline is the GDI's business).
  const Integer kRowWidth[] = {5, 3, 1};
  for (Integer Row = 0; Row < 3; ++Row) {
    // Both stay -1 when a row has no arrow pixel. The extent would then come out as 1, which the
    // last row expects, so the check of AFirst is what catches an empty row.
    Integer AFirst = -1, ALast = -1;
    for (Integer X = 0; X < 16; ++X)
      if (Cv.At(X, 6 + Row) == kxOffice11TextEnabledColor) {
        if (AFirst < 0) AFirst = X;
        ALast = X;
      }
    EXPECT_EQ(AFirst, 5 + Row) << Row;
    EXPECT_EQ(ALast - AFirst + 1, kRowWidth[Row]) << Row;
  }
  EXPECT_EQ(Cv.At(7, 9), clWhite);

  Canvas Disabled(16, 16);
  Office11DrawItemArrow(Disabled.DC(), TRect(0, 0, 16, 16), false, false, false, false);
  // Right arrow: n = 10, size 4 at x = 6, rows 4 .. 10.
  EXPECT_EQ(Disabled.At(6, 4), kxOffice11TextDisabledColor);
  // The tip: size 4 from x = 6 covers columns 6 to 9, and row 7 is the middle of 4 to 10.
  EXPECT_EQ(Disabled.At(9, 7), kxOffice11TextDisabledColor);
  EXPECT_EQ(Disabled.At(10, 7), clWhite);
  EXPECT_EQ(Disabled.At(6, 10), kxOffice11TextDisabledColor);
}

TEST_F(Office11, FrameSelectedRectUsesTheSelectedBorderBrush) {
  // The brush exists only while the colour set has a user, so the drawing must stay between this
  // call and the release.
  CreateOffice11Colors();
  Canvas Cv(10, 10);
  Office11FrameSelectedRect(Cv.DC(), TRect(1, 1, 9, 9));
  EXPECT_EQ(Cv.At(1, 1), kxOffice11SelectedBorderColor);
  // The rectangle's right edge, 9, is exclusive, so the frame's last column is 8.
  EXPECT_EQ(Cv.At(8, 5), kxOffice11SelectedBorderColor);
  EXPECT_EQ(Cv.At(5, 5), clWhite);
  ReleaseOffice11Colors();
}

} // namespace
