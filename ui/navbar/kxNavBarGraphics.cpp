/*
 * Keeps shared colours, bitmaps and fonts for several navigation bar looks as global variables and
 * fills them from fixed tables, system colours, program resources or a style sheet. Use counts tie
 * each set to its users: the first Create call fills it, the last Release call frees its objects,
 * and Refresh rebuilds it in place. Create and Release calls must therefore pair up. For the XP
 * look, a small parser splits the sheet into lines, finds a style by its name and lays its
 * attributes over the system's message font.
 */
#include "ui/navbar/kxNavBarGraphics.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/OleAcc.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/navbar/kxNavBarPainters.h"

namespace {

// Explorer-bar colours of the three XP schemes, C0 .. C11 (0xBBGGRR).
constexpr TColor kColors[3][12] = {{0xE7A27B, 0xD67563, 0xC65D21, 0xFF8E42, 0xF7DFD6, 0xFFFFFF, 0xF7D3C6,
                                    0xB54900, 0xCE5D29, 0xA53C00, 0xFFCDAC, 0xFF8E42},
                                   {0xADD9CC, 0x84BDA5, 0x2D6656, 0x1D9272, 0xECF6F6, 0xECFCFF, 0xB8E7E0,
                                    0x408C77, 0x67A896, 0x1C674B, 0xBEEDDD, 0xB8E7E0},
                                   {0xD4C8C4, 0xC8B3B1, 0x3D3D3F, 0x7C7C7E, 0xF5F1F0, 0xFFFFFF, 0xE0D7D6,
                                    0x927777, 0xC7B6B4, 0x734431, 0xFEFEF9, 0xE6E6E6}};

// Office 2003 colours of the three schemes, in the order of the nine variables.
constexpr TColor kOffice11Colors[3][9] = {
    {0xFADAC4, 0xC97A4A, 0xFEECDD, 0xF1D0BA, 0xF9DBC4, 0xE08F65, 0xFFFFFF, 0x862D00, 0xB23D00},
    {0xE7F2F3, 0x98C6BE, 0xFFFFFF, 0xE7F2F3, 0xAEDFD2, 0x80B0A1, 0xFFFFFF, 0x466B5A, 0x5E8674},
    {0xF4EEEE, 0xC3B0B1, 0xFCFBFB, 0xF5F0F0, 0xDFD0D0, 0xBFA8A9, 0xFFFFFF, 0x795B5C, 0x99797A}};

// One use count per resource set. With two users the count goes 1, 2, 1, 0: the bitmaps are loaded
// at the first step and freed at the last. A Release at zero returns early, so the count cannot go
// negative.
Integer FCounterAdvExplorerBar = 0;
Integer FCounterOffice11 = 0;
Integer FCounterXPExplorerBar = 0;
Integer FCounterOffice11NavPane = 0;

// Turns a system colour constant into the actual RGB value of that moment. The stored result does
// not follow a later change of the system colours, so the Refresh functions have to compute it
// again.
TColor Rgb(TColor AColor) {
  return static_cast<TColor>(ColorToRGB(AColor));
}

// Fills the whole colour set in one of two ways: from the table row of a known scheme, or from the
// system colours. Scheme 2, for example, takes kColors[1], so the first background colour becomes
// 0xADD9CC. A colour added to the set needs a value in both branches, or it keeps its old one
// after a scheme change.
void InitAdvExplorerBarColors() {
  const Integer AScheme = XPScheme();
  if (AScheme >= 1 && AScheme <= 3) {
    const TColor* C = kColors[AScheme - 1];
    kxAdvExplorerBarBackgroundColor1 = C[0];
    kxAdvExplorerBarBackgroundColor2 = C[1];
    kxAdvExplorerBarFontColor = kxAdvExplorerBarGroupFontColor = C[2];
    kxAdvExplorerBarFontHotColor = kxAdvExplorerBarGroupFontHotColor = C[3];
    kxAdvExplorerBarGroupBackgroundColor = C[4];
    kxAdvExplorerBarGroupCaptionColor1 = C[5];
    kxAdvExplorerBarGroupCaptionColor2 = C[6];
    kxAdvExplorerBarSpecialGroupCaptionColor1 = C[7];
    kxAdvExplorerBarSpecialGroupCaptionColor2 = C[8];
    kxAdvExplorerBarGroupCaptionSignColor = kxAdvExplorerBarSpecialGroupCaptionSignColor = C[9];
    kxAdvExplorerBarGroupCaptionSignHotColor = kxAdvExplorerBarSpecialGroupCaptionSignHotColor = C[3];
    kxAdvExplorerBarSpecialGroupFontColor = 0xFFFFFF;
    kxAdvExplorerBarSpecialGroupFontHotColor = C[11];
    return;
  }
  kxAdvExplorerBarBackgroundColor1 = kxAdvExplorerBarBackgroundColor2 = Rgb(clInactiveCaption);
  // The two font colours come before the group font and sign colours further down, which are
  // copied from them. Moving them below would copy stale values.
  kxAdvExplorerBarFontColor = static_cast<TColor>(kxMakeAlphaColor(255, 10, 15, 2));
  kxAdvExplorerBarFontHotColor = LightColor(kxAdvExplorerBarFontColor);
  kxAdvExplorerBarGroupBackgroundColor = LightLightColor(clInactiveCaption);
  kxAdvExplorerBarGroupCaptionColor1 = Rgb(clWindow);
  kxAdvExplorerBarGroupCaptionColor2 = LightLightColor(clHighlight);
  kxAdvExplorerBarGroupFontColor = kxAdvExplorerBarFontColor;
  kxAdvExplorerBarGroupFontHotColor = kxAdvExplorerBarFontHotColor;
  kxAdvExplorerBarSpecialGroupCaptionColor1 = kxAdvExplorerBarSpecialGroupCaptionColor2 = Rgb(clHighlight);
  kxAdvExplorerBarGroupCaptionSignColor = kxAdvExplorerBarGroupFontColor;
  kxAdvExplorerBarGroupCaptionSignHotColor = kxAdvExplorerBarGroupFontHotColor;
  kxAdvExplorerBarSpecialGroupCaptionSignColor = kxAdvExplorerBarSpecialGroupCaptionSignHotColor =
      Rgb(clHighlight);
  kxAdvExplorerBarSpecialGroupFontColor = kxAdvExplorerBarSpecialGroupFontHotColor = Rgb(clCaptionText);
}

// The order of AVars ties each variable to its column in kOffice11Colors and, for the first seven,
// to its entry in APercents. Reordering one list without the others would put colours into the
// wrong variables.
void InitOffice11Colors() {
  TColor* AVars[9] = {
      &kxOffice11BackgroundColor1,      &kxOffice11BackgroundColor2,   &kxOffice11GroupBackgroundColor1,
      &kxOffice11GroupBackgroundColor2, &kxOffice11GroupCaptionColor1, &kxOffice11GroupCaptionColor2,
      &kxOffice11GroupBorderColor,      &kxOffice11GroupFontColor,     &kxOffice11LinkFontColor};
  const Integer AScheme = XPScheme();
  if (AreVisualStylesAvailable() && AScheme >= 1 && AScheme <= 3) {
    for (int I = 0; I < 9; ++I)
      *AVars[I] = kOffice11Colors[AScheme - 1][I];
    return;
  }
  // Without a known scheme the first seven colours are mixed from the button face and window
  // colours. The two font colours have no percentage and are set after the loop: black, and pure
  // blue, since the byte order is 0xBBGGRR.
  const Byte APercents[7] = {50, 100, 15, 20, 45, 70, 5};
  for (int I = 0; I < 7; ++I)
    *AVars[I] = kxGetMiddleRGB(clBtnFace, clWindow, APercents[I]);
  kxOffice11GroupFontColor = 0;
  kxOffice11LinkFontColor = 0xFF0000;
}

// The shell's style module: this platform has none, so the explorer-bar bitmaps stay nil.
HMODULE FShellLibrary = nullptr;

TBitmap* GetResourceImage(Integer) {
  return nullptr;
}

String GetResourceText(const String&) {
  return String();
}

// The sign images have consecutive numbers from 116, with the last index running fastest. The
// number is 116 + 4 * special + 2 * collapse + hot, so [1][0][1] gets 121. Changing the loop order
// would mix up the signs.
void CreateXPExplorerBarBitmaps() {
  kxXPExplorerBarSpecialGroupHeader = GetResourceImage(110);
  kxXPExplorerBarNormalGroupHeader = GetResourceImage(112);
  kxXPExplorerBarBackground = GetResourceImage(114);
  Integer AId = 116;
  for (auto& ASpecial : kxXPExplorerBarSigns)
    for (auto& ACollapse : ASpecial)
      for (TBitmap*& ASign : ACollapse)
        ASign = GetResourceImage(AId++);
}

// Leaves each pointer nil, so a second call does no harm and the bitmaps can be created again
// afterwards.
void DestroyXPExplorerBarBitmaps() {
  for (TBitmap** ABitmap :
       {&kxXPExplorerBarSpecialGroupHeader, &kxXPExplorerBarNormalGroupHeader, &kxXPExplorerBarBackground})
    FreeAndNil(*ABitmap);
  for (auto& ASpecial : kxXPExplorerBarSigns)
    for (auto& ACollapse : ASpecial)
      for (TBitmap*& ASign : ACollapse)
        FreeAndNil(ASign);
}

// Gives the address of a font variable rather than the font, so that callers can loop over the
// four and also create or clear them. AIndex must be 0 to 3; it is not checked.
TFont** XPFonts(int AIndex) {
  static TFont** const AFonts[4] = {&kxXPExplorerBarItemFont, &kxXPExplorerBarItemFontHot,
                                    &kxXPExplorerBarGroupHeaderFont, &kxXPExplorerBarGroupHeaderFontHot};
  return AFonts[AIndex];
}

void DestroyXPExplorerBarStyleSheetAttributes() {
  for (int I = 0; I < 4; ++I)
    FreeAndNil(*XPFonts(I));
  // The parser leaves the border colour alone when a sheet gives none, so without this reset the
  // colour of the previous sheet would survive a refresh.
  kxXPExplorerBarGroupBorderColor = clNone;
}

} // namespace

// These definitions come after the functions that use them; the extern declarations in the header
// make that possible.
TColor kxAdvExplorerBarBackgroundColor1, kxAdvExplorerBarBackgroundColor2, kxAdvExplorerBarFontColor,
    kxAdvExplorerBarFontHotColor, kxAdvExplorerBarGroupBackgroundColor, kxAdvExplorerBarGroupCaptionColor1,
    kxAdvExplorerBarGroupCaptionColor2, kxAdvExplorerBarGroupCaptionSignColor,
    kxAdvExplorerBarGroupCaptionSignHotColor, kxAdvExplorerBarGroupFontColor,
    kxAdvExplorerBarGroupFontHotColor, kxAdvExplorerBarSpecialGroupCaptionColor1,
    kxAdvExplorerBarSpecialGroupCaptionColor2, kxAdvExplorerBarSpecialGroupCaptionSignColor,
    kxAdvExplorerBarSpecialGroupCaptionSignHotColor, kxAdvExplorerBarSpecialGroupFontColor,
    kxAdvExplorerBarSpecialGroupFontHotColor;
TColor kxOffice11BackgroundColor1, kxOffice11BackgroundColor2, kxOffice11GroupBackgroundColor1,
    kxOffice11GroupBackgroundColor2, kxOffice11GroupCaptionColor1, kxOffice11GroupCaptionColor2,
    kxOffice11GroupBorderColor, kxOffice11GroupFontColor, kxOffice11LinkFontColor;
TBitmap* kxXPExplorerBarSpecialGroupHeader = nullptr;
TBitmap* kxXPExplorerBarNormalGroupHeader = nullptr;
TBitmap* kxXPExplorerBarBackground = nullptr;
TBitmap* kxXPExplorerBarSigns[2][2][2] = {};
TFont* kxXPExplorerBarItemFont = nullptr;
TFont* kxXPExplorerBarItemFontHot = nullptr;
TFont* kxXPExplorerBarGroupHeaderFont = nullptr;
TFont* kxXPExplorerBarGroupHeaderFontHot = nullptr;
TColor kxXPExplorerBarGroupBorderColor = clNone;

// The result serves as a one-based row number: callers test for 1 to 3 and subtract one before
// they index a colour table.
Integer XPScheme() {
  return static_cast<Integer>(kxGetOffice11Scheme());
}

TBitmap* kxAdvExplorerBarGroupCaptionCollapseSignBitmap = nullptr;
TBitmap* kxAdvExplorerBarGroupCaptionExpandSignBitmap = nullptr;
TBitmap* kxOffice11CaptionExpandSignBitmap = nullptr;
TBitmap* kxOffice11CaptionCollapseSignBitmap = nullptr;
TBitmap* kxOffice11NavPaneOverflowPanelBitmap = nullptr;
TBitmap* kxOffice11NavPaneSplitterBitmap = nullptr;
TBitmap* kxOffice11NavPaneArrowUpBitmap = nullptr;
TBitmap* kxOffice11NavPaneArrowDownBitmap = nullptr;
TBitmap* kxOffice11NavPaneDefaultLargeBitmap = nullptr;
TBitmap* kxOffice11NavPaneDefaultSmallBitmap = nullptr;

namespace {

// Pairs the address of a global bitmap pointer with the resource that fills it. Adding a row to
// one of the tables below is enough to have a bitmap loaded, refreshed and freed with its set.
struct TResourceBitmap {
  TBitmap** Bitmap;
  const char16_t* ResName;
};

const TResourceBitmap kAdvExplorerBarBitmaps[] = {
    {&kxAdvExplorerBarGroupCaptionCollapseSignBitmap, u"KXNAVBARADVEXPLORERBARGROUPCAPTIONCOLLAPSESIGN"},
    {&kxAdvExplorerBarGroupCaptionExpandSignBitmap, u"KXNAVBARADVEXPLORERBARGROUPCAPTIONEXPANDSIGN"}};
const TResourceBitmap kOffice11Bitmaps[] = {
    {&kxOffice11CaptionExpandSignBitmap, u"KXNAVBAROFFICE11EXPANDSIGN"},
    {&kxOffice11CaptionCollapseSignBitmap, u"KXNAVBAROFFICE11COLLAPSESIGN"}};
const TResourceBitmap kOffice11NavPaneBitmaps[] = {
    {&kxOffice11NavPaneOverflowPanelBitmap, u"KXNAVBAROFFICE11NAVPANEOVERFLOW"},
    {&kxOffice11NavPaneSplitterBitmap, u"KXNAVBAROFFICE11NAVPANESPLITTER"},
    {&kxOffice11NavPaneArrowUpBitmap, u"KXNAVBAROFFICE11NAVPANEARROWUP"},
    {&kxOffice11NavPaneArrowDownBitmap, u"KXNAVBAROFFICE11NAVPANEARROWDOWN"},
    {&kxOffice11NavPaneDefaultLargeBitmap, u"KXNAVBAROFFICE11NAVPANEDEFAULTLARGE"},
    {&kxOffice11NavPaneDefaultSmallBitmap, u"KXNAVBAROFFICE11NAVPANEDEFAULTSMALL"}};

// Overwrites the pointers without freeing what they held, so the set must be empty beforehand.
// Callers load on first use or right after FreeBitmaps.
template <std::size_t N> void LoadBitmaps(const TResourceBitmap (&ABitmaps)[N], bool ATransparent) {
  for (const TResourceBitmap& B : ABitmaps) {
    *B.Bitmap = New<TBitmap>();
    (*B.Bitmap)->LoadFromResourceName(HInstance, B.ResName);
    if (ATransparent) (*B.Bitmap)->SetTransparent(true);
  }
}

template <std::size_t N> void FreeBitmaps(const TResourceBitmap (&ABitmaps)[N]) {
  for (const TResourceBitmap& B : ABitmaps)
    FreeAndNil(*B.Bitmap);
}

} // namespace

// Only the first user computes the colours and loads the bitmaps; later ones just raise the count
// and share what is there.
void CreateAdvExplorerBarColors() {
  if (FCounterAdvExplorerBar++ > 0) return;
  InitAdvExplorerBarColors();
  LoadBitmaps(kAdvExplorerBarBitmaps, false);
}

// The colours are recomputed even when nobody holds the set, but bitmaps are loaded only while it
// is in use, since otherwise no Release would free them. The bitmap objects are replaced, so a
// pointer copied before the call is no longer valid after it.
void RefreshAdvExplorerBarColors() {
  InitAdvExplorerBarColors();
  if (FCounterAdvExplorerBar == 0) return;
  FreeBitmaps(kAdvExplorerBarBitmaps);
  LoadBitmaps(kAdvExplorerBarBitmaps, false);
}

// Frees the bitmaps with the last user. The colours are plain values and keep their last setting.
void ReleaseAdvExplorerBarColors() {
  if (FCounterAdvExplorerBar == 0) return;
  if (--FCounterAdvExplorerBar == 0) FreeBitmaps(kAdvExplorerBarBitmaps);
}

void CreateOffice11NavBarColors() {
  if (FCounterOffice11++ > 0) return;
  InitOffice11Colors();
  LoadBitmaps(kOffice11Bitmaps, false);
}

// Follows the same rule as RefreshAdvExplorerBarColors: colours in any case, bitmaps only while
// the count is above zero.
void RefreshOffice11NavBarColors() {
  InitOffice11Colors();
  if (FCounterOffice11 == 0) return;
  FreeBitmaps(kOffice11Bitmaps);
  LoadBitmaps(kOffice11Bitmaps, false);
}

void ReleaseOffice11NavBarColors() {
  if (FCounterOffice11 == 0) return;
  if (--FCounterOffice11 == 0) FreeBitmaps(kOffice11Bitmaps);
}

// This set consists of bitmaps alone, with no colours to compute, and is the one loaded with
// transparency switched on.
void CreateOffice11NavPaneColors() {
  if (FCounterOffice11NavPane++ == 0) LoadBitmaps(kOffice11NavPaneBitmaps, true);
}

// Must pass the same transparency flag as the Create function, or the pictures would change their
// look after a refresh.
void RefreshOffice11NavPaneColors() {
  if (FCounterOffice11NavPane == 0) return;
  FreeBitmaps(kOffice11NavPaneBitmaps);
  LoadBitmaps(kOffice11NavPaneBitmaps, true);
}

void ReleaseOffice11NavPaneColors() {
  if (FCounterOffice11NavPane == 0) return;
  if (--FCounterOffice11NavPane == 0) FreeBitmaps(kOffice11NavPaneBitmaps);
}

void GetSystemFont(TFont* AFont) {
  NONCLIENTMETRICSW AMetrics{};
  // Windows reads the structure's size from this field, so it has to be set before the call.
  AMetrics.cbSize = sizeof(AMetrics);
  // Both a missing system information object and a failed query lead to the stock font, so AFont
  // gets a handle assigned on either path.
  if (TkxSystemInfo* AInfo = kxSystemInfo(); AInfo && AInfo->GetParameter(SPI_GETNONCLIENTMETRICS, AMetrics))
    AFont->SetHandle(CreateFontIndirectW(&AMetrics.lfMessageFont));
  else
    AFont->SetHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

// Works like a cascade: every font starts as the system font, then each matching style changes
// only the attributes it names. The calls therefore run from general to special, and a later one
// wins. If BODY gives size 8 and A gives 9, the item fonts end with 9 and the header fonts keep 8.
void ApplyXPExplorerBarStyleSheet(const String& AText) {
  auto* AParser = New<TkxStyleSheetParser>(AText);
  // Frees the parser on leaving the function, also when a parsing step throws.
  auto Free = Finally([&] { AParser->Free(); });
  for (int I = 0; I < 4; ++I) {
    // Existing font objects are reused, and GetSystemFont gives them a new handle so that the new
    // sheet starts from the system font.
    if (!*XPFonts(I)) *XPFonts(I) = New<TFont>();
    GetSystemFont(*XPFonts(I));
  }
  for (TFont* AFont : {kxXPExplorerBarGroupHeaderFont, kxXPExplorerBarGroupHeaderFontHot,
                       kxXPExplorerBarItemFont, kxXPExplorerBarItemFontHot})
    AParser->ParseFont(AFont, u"BODY ");
  for (TFont* AFont : {kxXPExplorerBarItemFont, kxXPExplorerBarItemFontHot})
    AParser->ParseFont(AFont, u"A ");
  for (TFont* AFont : {kxXPExplorerBarGroupHeaderFont, kxXPExplorerBarGroupHeaderFontHot})
    AParser->ParseFont(AFont, u".LEARNABOUTCAPTION ");
  // The hover style comes last, because it must override what the hot fonts took from the styles
  // above. The normal fonts never see it.
  for (TFont* AFont : {kxXPExplorerBarGroupHeaderFontHot, kxXPExplorerBarItemFontHot})
    AParser->ParseFont(AFont, u"A:HOVER ");
  AParser->ParseBorderColor(kxXPExplorerBarGroupBorderColor, u".LEARNABOUTBOX");
}

// Loads the shell library before the rest. If that fails, the bitmaps and fonts are still set up
// and CheckShellInstance reports false.
void CreateXPExplorerBarColors() {
  if (FCounterXPExplorerBar++ > 0) return;
  if (!FShellLibrary) FShellLibrary = LoadLibraryW(u"shell32.dll");
  CreateXPExplorerBarBitmaps();
  ApplyXPExplorerBarStyleSheet(GetResourceText(u"CPWEBVW.CSS"));
}

bool CheckShellInstance() {
  return FShellLibrary != nullptr;
}

// Destroys and rebuilds the bitmaps and fonts but keeps the shell library loaded. Font and bitmap
// pointers taken before the call are invalid afterwards.
void RefreshXPExplorerBarColors() {
  if (FCounterXPExplorerBar == 0) return;
  DestroyXPExplorerBarBitmaps();
  DestroyXPExplorerBarStyleSheetAttributes();
  CreateXPExplorerBarBitmaps();
  ApplyXPExplorerBarStyleSheet(GetResourceText(u"CPWEBVW.CSS"));
}

void ReleaseXPExplorerBarColors() {
  if (FCounterXPExplorerBar == 0) return;
  if (--FCounterXPExplorerBar > 0) return;
  DestroyXPExplorerBarBitmaps();
  DestroyXPExplorerBarStyleSheetAttributes();
  // Clears the handle as it is released, so CheckShellInstance turns false and the next first user
  // loads the library again.
  if (FShellLibrary) FreeLibrary(std::exchange(FShellLibrary, nullptr));
}

// ---------------------------------------------------------------------------------------------------
// TkxStyleSheetParser

void TkxStyleSheetParser::Create(const String& AText) {
  Inherited::Create();
  // Splits the text at CR, LF or CR LF. In "a\r\nb" the first line ends at 1, the pair is skipped
  // as one break, and the next line starts at 3. An empty text gives one empty line, which matches
  // no style name that has characters.
  std::size_t AStart = 0;
  const String ATrimmed = Trim(AText);
  while (AStart <= ATrimmed.size()) {
    std::size_t AEnd = ATrimmed.find_first_of(u"\r\n", AStart);
    if (AEnd == String::npos) AEnd = ATrimmed.size();
    FStyles.push_back(ATrimmed.substr(AStart, AEnd - AStart));
    if (AEnd < ATrimmed.size() && ATrimmed[AEnd] == u'\r' && AEnd + 1 < ATrimmed.size() &&
        ATrimmed[AEnd + 1] == u'\n')
      ++AEnd;
    AStart = AEnd + 1;
  }
}

// Compares only the start of a line, so callers end a name with a space to match it whole: "A "
// finds "A {" but not "A:HOVER {". When several lines match, the first one counts.
String TkxStyleSheetParser::GetStyleText(const String& AStyleName) const {
  const String AName = AnsiUpperCase(AStyleName);
  for (const String& ALine : FStyles)
    if (AnsiUpperCase(ALine).starts_with(AName)) return ALine;
  return String();
}

// From "BODY{FONT-SIZE:8PT;COLOR:#FF0000}" the attribute "FONT-SIZE:" gives "8PT", and "COLOR:"
// gives "#FF0000" because the closing brace ends it. The name must include its colon, as the value
// starts directly after the name. With neither end mark, the rest of the text is returned.
String TkxStyleSheetParser::GetStyleAttributeText(const String& AStyleText, const String& AAttributeName) {
  const std::size_t APos = AnsiUpperCase(AStyleText).find(AnsiUpperCase(AAttributeName));
  if (AAttributeName.empty() || APos == String::npos) return String();
  String AValue = AStyleText.substr(APos + AAttributeName.size());
  std::size_t AEnd = AValue.find(u';');
  if (AEnd == String::npos) AEnd = AValue.find(u'}');
  return AEnd == String::npos ? AValue : AValue.substr(0, AEnd);
}

// Text before the "#" and after the six digits is ignored, which lets a whole border value be
// passed in. "1PXSOLID#FF8000" gives the channels 255, 128 and 0, stored as 0x0080FF. A bad "#"
// value returns false before AColor is written.
bool TkxStyleSheetParser::ParseColor(TColor& AColor, const String& AText) {
  const std::size_t AHash = AText.find(u'#');
  if (AHash == String::npos) return ParseColorName(AColor, AText);
  const String ADigits = AText.substr(AHash + 1);
  if (ADigits.size() < 6) return false;
  Integer AChannels[3];
  for (int I = 0; I < 3; ++I) {
    const String APair = ADigits.substr(static_cast<std::size_t>(2 * I), 2);
    const bool AHex = std::all_of(APair.begin(), APair.end(), [](char16_t C) {
      return (C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F');
    });
    if (!AHex || !TryStrToInt(u"$" + APair, AChannels[I])) return false;
  }
  AColor = static_cast<TColor>(
      RGB(static_cast<Byte>(AChannels[0]), static_cast<Byte>(AChannels[1]), static_cast<Byte>(AChannels[2])));
  return true;
}

bool TkxStyleSheetParser::ParseColorName(TColor& AColor, const String& AText) {
  return gxColorByName(AText, AColor);
}

String TkxStyleSheetParser::TrimChars(const String& AText) {
  String AResult;
  for (char16_t C : AText)
    if (C >= u'0' && C <= u'9') AResult += C;
  return AResult;
}

namespace {

// Makes "font-weight: bold" and "font-weight:bold" equal for the attribute search. It has to run
// after GetStyleText, whose names rely on the space before the brace.
String WithoutSpaces(const String& S) {
  String AResult;
  for (char16_t C : S)
    if (C != u' ') AResult += C;
  return AResult;
}

} // namespace

// A style that is not found leaves the font untouched, and so does each attribute that is missing
// from a style that is found. The cascade in ApplyXPExplorerBarStyleSheet depends on this.
void TkxStyleSheetParser::ParseFont(TFont* AFont, const String& AStyleName) {
  const String AText = WithoutSpaces(GetStyleText(AStyleName));
  if (AText.empty()) return;
  ParseFontSize(AFont, AText);
  ParseFontWeight(AFont, AText);
  ParseFontDecoration(AFont, AText);
  ParseFontColor(AFont, AText);
}

void TkxStyleSheetParser::ParseFontSize(TFont* AFont, const String& AStyleText) {
  const String ADigits = TrimChars(GetStyleAttributeText(AStyleText, u"FONT-SIZE:"));
  Integer ASize = 0;
  // Sizes no font takes are left out.
  if (!ADigits.empty() && ADigits.size() <= 4 && TryStrToInt(ADigits, ASize) && ASize > 0)
    AFont->SetSize(ASize);
}

namespace {

// The attribute's value switches the font style on with one word and off with another.
void SwitchFontStyle(TFont* AFont, const String& AStyleText, const String& AAttribute, const String& AOn,
                     const String& AOff, TFontStyle AFontStyle) {
  // The value is compared as a whole in upper case. A missing attribute or any other word matches
  // neither case and keeps the current style, so a font can inherit bold from an earlier rule.
  const String AValue = AnsiUpperCase(TkxStyleSheetParser::GetStyleAttributeText(AStyleText, AAttribute));
  TFontStyles AStyle = AFont->Style();
  if (AValue == AOn)
    AStyle.Include(AFontStyle);
  else if (AValue == AOff)
    AStyle.Exclude(AFontStyle);
  AFont->SetStyle(AStyle);
}

} // namespace

void TkxStyleSheetParser::ParseFontWeight(TFont* AFont, const String& AStyleText) {
  SwitchFontStyle(AFont, AStyleText, u"FONT-WEIGHT:", u"BOLD", u"NORMAL", fsBold);
}

void TkxStyleSheetParser::ParseFontDecoration(TFont* AFont, const String& AStyleText) {
  SwitchFontStyle(AFont, AStyleText, u"TEXT-DECORATION:", u"UNDERLINE", u"NONE", fsUnderline);
}

void TkxStyleSheetParser::ParseFontColor(TFont* AFont, const String& AStyleText) {
  const String AValue = GetStyleAttributeText(AStyleText, u"COLOR:");
  TColor AColor = 0;
  // A colour value of 0 is not applied, so "#000000" leaves the font with the colour it had.
  if (!AValue.empty() && ParseColor(AColor, AValue) && AColor > 0) AFont->SetColor(AColor);
}

// AColor changes only when a colour was parsed, so the caller's earlier value stands in for a
// missing style or an unusable value.
void TkxStyleSheetParser::ParseBorderColor(TColor& AColor, const String& AStyleName) {
  const String AText = WithoutSpaces(GetStyleText(AStyleName));
  if (AText.empty()) return;
  String AValue;
  for (char16_t C : GetStyleAttributeText(AText, u"BORDER:"))
    if (C != u'\'' && C != u' ') AValue += C;
  TColor ANew;
  if (ParseColor(ANew, AValue)) AColor = ANew;
}
