// Graphics several views share: the explorer-bar and Office 2003 colour sets chosen by the XP colour
// scheme, the XP explorer-bar bitmaps and fonts of the shell's style sheet, and the parser of that sheet.
// Each set is made by its first user and freed by its last.
#pragma once

#include <vector>

#include "platform/forms/Graphics.h"
#include "platform/runtime/Strings.h"

enum TXPScheme { schUnknownXP, schNormalColorXP, schHomesteadXP, schMetallicXP };

// The current XP colour scheme; 0 without a known scheme or without visual styles.
Integer XPScheme();

// The explorer-bar colours
extern TColor kxAdvExplorerBarBackgroundColor1;
extern TColor kxAdvExplorerBarBackgroundColor2;
extern TColor kxAdvExplorerBarFontColor;
extern TColor kxAdvExplorerBarFontHotColor;
extern TColor kxAdvExplorerBarGroupBackgroundColor;
extern TColor kxAdvExplorerBarGroupCaptionColor1;
extern TColor kxAdvExplorerBarGroupCaptionColor2;
extern TColor kxAdvExplorerBarGroupCaptionSignColor;
extern TColor kxAdvExplorerBarGroupCaptionSignHotColor;
extern TColor kxAdvExplorerBarGroupFontColor;
extern TColor kxAdvExplorerBarGroupFontHotColor;
extern TColor kxAdvExplorerBarSpecialGroupCaptionColor1;
extern TColor kxAdvExplorerBarSpecialGroupCaptionColor2;
extern TColor kxAdvExplorerBarSpecialGroupCaptionSignColor;
extern TColor kxAdvExplorerBarSpecialGroupCaptionSignHotColor;
extern TColor kxAdvExplorerBarSpecialGroupFontColor;
extern TColor kxAdvExplorerBarSpecialGroupFontHotColor;
// The caption signs drawn by the advanced explorer bar: the first pixel is the background key, pure
// blue takes the sign colour.
extern TBitmap* kxAdvExplorerBarGroupCaptionCollapseSignBitmap;
extern TBitmap* kxAdvExplorerBarGroupCaptionExpandSignBitmap;
void CreateAdvExplorerBarColors();
void RefreshAdvExplorerBarColors();
void ReleaseAdvExplorerBarColors();

// The Office 2003 colours
extern TColor kxOffice11BackgroundColor1;
extern TColor kxOffice11BackgroundColor2;
extern TColor kxOffice11GroupBackgroundColor1;
extern TColor kxOffice11GroupBackgroundColor2;
extern TColor kxOffice11GroupCaptionColor1;
extern TColor kxOffice11GroupCaptionColor2;
extern TColor kxOffice11GroupBorderColor;
extern TColor kxOffice11GroupFontColor;
extern TColor kxOffice11LinkFontColor;
// The Office 2003 caption signs: the first pixel is the background key, greys are graded by their red.
extern TBitmap* kxOffice11CaptionExpandSignBitmap;
extern TBitmap* kxOffice11CaptionCollapseSignBitmap;
void CreateOffice11NavBarColors();
void RefreshOffice11NavBarColors();
void ReleaseOffice11NavBarColors();

// The Office 2003 navigation pane's pictures, transparent where magenta.
extern TBitmap* kxOffice11NavPaneOverflowPanelBitmap;
extern TBitmap* kxOffice11NavPaneSplitterBitmap;
extern TBitmap* kxOffice11NavPaneArrowUpBitmap;
extern TBitmap* kxOffice11NavPaneArrowDownBitmap;
extern TBitmap* kxOffice11NavPaneDefaultLargeBitmap;
extern TBitmap* kxOffice11NavPaneDefaultSmallBitmap;
void CreateOffice11NavPaneColors();
void RefreshOffice11NavPaneColors();
void ReleaseOffice11NavPaneColors();

// The XP explorer-bar resources: bitmaps of the shell's style module (nil where it has none), fonts from
// its style sheet over the system's message font, and the group border colour (clNone until given).
extern TBitmap* kxXPExplorerBarSpecialGroupHeader;
extern TBitmap* kxXPExplorerBarNormalGroupHeader;
extern TBitmap* kxXPExplorerBarBackground;
// The caption signs: [special][collapse][hot], nil where the module has none.
extern TBitmap* kxXPExplorerBarSigns[2][2][2];
extern TFont* kxXPExplorerBarItemFont;
extern TFont* kxXPExplorerBarItemFontHot;
extern TFont* kxXPExplorerBarGroupHeaderFont;
extern TFont* kxXPExplorerBarGroupHeaderFontHot;
extern TColor kxXPExplorerBarGroupBorderColor;
void CreateXPExplorerBarColors();
void RefreshXPExplorerBarColors();
void ReleaseXPExplorerBarColors();
// The shell's style module is loaded.
bool CheckShellInstance();
// Applies a style sheet to the four fonts and the border colour as the shell's own would be.
void ApplyXPExplorerBarStyleSheet(const String& AText);

// The system's message font, or the default GUI font when it cannot be read.
void GetSystemFont(TFont* AFont);

// A reader of the shell's style sheet: lines "NAME {attribute: value; ...}".
class TkxStyleSheetParser : public TObject {
  KX_CLASS(TkxStyleSheetParser, TObject)
 public:
  virtual void Create(const String& AText);
  // Size (its digits, in points), weight, decoration and colour of the style that applies.
  void ParseFont(TFont* AFont, const String& AStyleName);
  // The colour of the style's "BORDER:" (its "#" part); a value that is no colour is left out.
  void ParseBorderColor(TColor& AColor, const String& AStyleName);

  // The first line whose upper case begins with the name's; empty when none.
  String GetStyleText(const String& AStyleName) const;
  // The value after the attribute (any case), up to ";" or else "}".
  static String GetStyleAttributeText(const String& AStyleText, const String& AAttributeName);
  // "#RRGGBB", or a colour name. False for anything else: a short or non-hexadecimal "#" value too.
  static bool ParseColor(TColor& AColor, const String& AText);
  static bool ParseColorName(TColor& AColor, const String& AText);
  // Only the digits.
  static String TrimChars(const String& AText);

 protected:
  void ParseFontSize(TFont* AFont, const String& AStyleText);
  void ParseFontWeight(TFont* AFont, const String& AStyleText);
  void ParseFontDecoration(TFont* AFont, const String& AStyleText);
  void ParseFontColor(TFont* AFont, const String& AStyleText);

 private:
  std::vector<String> FStyles;
};
