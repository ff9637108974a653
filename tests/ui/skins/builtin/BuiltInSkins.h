// The built-in skins and their details, shared by the tests of this folder.
#pragma once

namespace builtinskins {

// Names each built-in skin once, so that a test can walk one table instead of keeping its own list
// of skins. A row's first string is what a test loads the skin by, and the other three are details
// of that skin. The table is an inline constant, so all test units that include it share one
// array, and its strings are literals that nobody frees. Row order matters too: the golden test
// places each skin in its picture by its index here, so a row inserted in the middle moves every
// later skin and changes that picture.
struct SkinRow {
  // The golden test passes this string to the skin's constructor as the resource name and also
  // puts it in the failure trace, so it must match a resource linked into the test program.
  const char16_t* Resource;
  // Equal to Resource in every row but the user skin's, which has it in lower case, so neither
  // field can stand in for the other. As these are plain pointers, compare the characters; ==
  // would compare addresses.
  const char16_t* Name;
  // Often the name with spaces put in, as in "DarkSide" and "Dark Side", but not by a fixed rule:
  // "McSkin" and "VS2010" stay whole and the user skin reads "UserSkin". It therefore has to be
  // written out for each row.
  const char16_t* DisplayName;
  // The Office 2007 to 2016 rows carry "Office Skins", while the Visual Studio rows belong to
  // "Standard Skins".
  const char16_t* Group;
};

// The skins and their details, as the table of the skin units gives them; the user skin last.
inline const SkinRow kSkins[] = {
    {u"Black", u"Black", u"Black", u"Standard Skins"},
    {u"Blue", u"Blue", u"Blue", u"Standard Skins"},
    {u"Blueprint", u"Blueprint", u"Blueprint", u"Standard Skins"},
    {u"Caramel", u"Caramel", u"Caramel", u"Standard Skins"},
    {u"Coffee", u"Coffee", u"Coffee", u"Standard Skins"},
    {u"Darkroom", u"Darkroom", u"Darkroom", u"Standard Skins"},
    {u"DarkSide", u"DarkSide", u"Dark Side", u"Standard Skins"},
    {u"FernhollowDarkStyle", u"FernhollowDarkStyle", u"Fernhollow Dark Style", u"Standard Skins"},
    {u"FernhollowStyle", u"FernhollowStyle", u"Fernhollow Style", u"Standard Skins"},
    {u"Foggy", u"Foggy", u"Foggy", u"Standard Skins"},
    {u"GlassOceans", u"GlassOceans", u"Glass Oceans", u"Standard Skins"},
    {u"HighContrast", u"HighContrast", u"High Contrast", u"Standard Skins"},
    {u"iMaginary", u"iMaginary", u"iMaginary", u"Standard Skins"},
    {u"Lilian", u"Lilian", u"Lilian", u"Standard Skins"},
    {u"LiquidSky", u"LiquidSky", u"Liquid Sky", u"Standard Skins"},
    {u"LondonLiquidSky", u"LondonLiquidSky", u"London Liquid Sky", u"Standard Skins"},
    {u"McSkin", u"McSkin", u"McSkin", u"Standard Skins"},
    {u"Metropolis", u"Metropolis", u"Metropolis", u"Standard Skins"},
    {u"MetropolisDark", u"MetropolisDark", u"Metropolis Dark", u"Standard Skins"},
    {u"MoneyTwins", u"MoneyTwins", u"Money Twins", u"Standard Skins"},
    {u"Office2007Black", u"Office2007Black", u"Office 2007 Black", u"Office Skins"},
    {u"Office2007Blue", u"Office2007Blue", u"Office 2007 Blue", u"Office Skins"},
    {u"Office2007Green", u"Office2007Green", u"Office 2007 Green", u"Office Skins"},
    {u"Office2007Pink", u"Office2007Pink", u"Office 2007 Pink", u"Office Skins"},
    {u"Office2007Silver", u"Office2007Silver", u"Office 2007 Silver", u"Office Skins"},
    {u"Office2010Black", u"Office2010Black", u"Office 2010 Black", u"Office Skins"},
    {u"Office2010Blue", u"Office2010Blue", u"Office 2010 Blue", u"Office Skins"},
    {u"Office2010Silver", u"Office2010Silver", u"Office 2010 Silver", u"Office Skins"},
    {u"Office2013DarkGray", u"Office2013DarkGray", u"Office 2013 Dark Gray", u"Office Skins"},
    {u"Office2013LightGray", u"Office2013LightGray", u"Office 2013 Light Gray", u"Office Skins"},
    {u"Office2013White", u"Office2013White", u"Office 2013 White", u"Office Skins"},
    {u"Office2016Colorful", u"Office2016Colorful", u"Office 2016 Colorful", u"Office Skins"},
    {u"Office2016Dark", u"Office2016Dark", u"Office 2016 Dark", u"Office Skins"},
    {u"Pumpkin", u"Pumpkin", u"Pumpkin", u"Standard Skins"},
    {u"Seven", u"Seven", u"Seven", u"Standard Skins"},
    {u"SevenClassic", u"SevenClassic", u"Seven Classic", u"Standard Skins"},
    {u"Sharp", u"Sharp", u"Sharp", u"Standard Skins"},
    {u"SharpPlus", u"SharpPlus", u"Sharp Plus", u"Standard Skins"},
    {u"Silver", u"Silver", u"Silver", u"Standard Skins"},
    {u"Springtime", u"Springtime", u"Springtime", u"Standard Skins"},
    {u"Stardust", u"Stardust", u"Stardust", u"Standard Skins"},
    {u"Summer2008", u"Summer2008", u"Summer 2008", u"Standard Skins"},
    {u"TheAsphaltWorld", u"TheAsphaltWorld", u"The Asphalt World", u"Standard Skins"},
    {u"Valentine", u"Valentine", u"Valentine", u"Standard Skins"},
    {u"VisualStudio2013Blue", u"VisualStudio2013Blue", u"Visual Studio 2013 Blue", u"Standard Skins"},
    {u"VisualStudio2013Dark", u"VisualStudio2013Dark", u"Visual Studio 2013 Dark", u"Standard Skins"},
    {u"VisualStudio2013Light", u"VisualStudio2013Light", u"Visual Studio 2013 Light", u"Standard Skins"},
    {u"VS2010", u"VS2010", u"VS2010", u"Standard Skins"},
    {u"Whiteprint", u"Whiteprint", u"Whiteprint", u"Standard Skins"},
    {u"Xmas2008Blue", u"Xmas2008Blue", u"Xmas 2008 Blue", u"Standard Skins"},
    {u"DefaultUserSkinData", u"defaultuserskindata", u"UserSkin", u""},
};

} // namespace builtinskins
