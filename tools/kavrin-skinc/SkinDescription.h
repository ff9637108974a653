// The skin compiler's description of one skin: what the text form says, checked and with every palette
// variable and template resolved, before it becomes a skin object.
//
// The text form, one statement a line (or separated by ';'), '#' starts a comment:
//
//   skin "Foggy"                     the stream's name       display "Foggy"     category "Standard Skins"
//   notes "..."                      icon small|large "file.png"
//   include "template.kxskt"         the statements of another file, read here (paths are relative to
//                                    the file that names them)
//   var face = #F3F5F8               a palette variable; a colour is #RRGGBB, none, default, $name or
//                                    mix(A B P), P percent of B over A
//   color ContentColor = $face       a skin-wide colour
//   property KIND NAME = VALUE       KIND: Integer, Boolean (true/false), Color, Rect (4 numbers),
//                                    Size (2 numbers), String, WideString;
//   property AlternateImage NAME { alpha N; gradient A B [MODE]; borders C [THIN];
//                                  border SIDE C [THIN]; inner C [THIN]; innerborder SIDE C [THIN];
//                                  contentoffsets L T R B }
//   style NAME { element statements }  statements that elements take with "use NAME"
//   group "Common" { property ...; element "Button" { element statements } }
//
// Element statements: color C, alpha N, textcolor C, contentoffset L T R B, minsize W H, borders C [THIN],
// border left|top|right|bottom C [THIN], use STYLE, like "Element" | like "Group" "Element" (copies that
// element), property ..., image { image statements }, glyph { image statements }.
// Image statements: source "a.png" ... (pictures, joined along the layout), mask "a.png" ... (role masks
// painted with the paint statements), count N, layout horizontal|vertical, states STATE ...,
// stretch stretch|tile|noresize, margins L T R B, gradient A B [horizontal|vertical|forward|backward],
// paint STATE ...|all [fill A [B]] [line C] [mark C].
//
// Reopening a group or an element of the same name changes it; a property or colour of a name already
// set replaces the earlier value. Any error names the file and the line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace skinc {

constexpr std::uint32_t kColorNone = 0x1FFFFFFF;
constexpr std::uint32_t kColorDefault = 0x20000000;
constexpr int kStateCount = 11;

struct Location {
  std::string File;
  int Line = 0;
};

// An error in a description: what() is "FILE:LINE: message".
class DescriptionError : public std::runtime_error {
 public:
  DescriptionError(const Location& AWhere, const std::string& AMessage);
  const Location& Where() const { return FWhere; }

 private:
  Location FWhere;
};

// The colours of the three roles of a mask for one state; the fill runs from top to bottom of a frame.
struct PaintDesc {
  std::uint32_t FillTop = kColorNone;
  std::uint32_t FillBottom = kColorNone;
  std::uint32_t Line = kColorNone;
  std::uint32_t Mark = kColorNone;
};

struct ImageDesc {
  std::vector<std::string> Sources; // resolved paths
  bool Mask = false;
  std::array<int, 4> Margins{};
  int Layout = 0; // 0 horizontal, 1 vertical
  int Count = 1;
  std::uint16_t States = 1; // bit n for state n
  int Stretch = 0;          // 0 stretch, 1 tile, 2 no resize
  std::uint32_t GradientBegin = kColorNone;
  std::uint32_t GradientEnd = kColorNone;
  int GradientMode = 0;
  std::array<std::optional<PaintDesc>, kStateCount> Paints;
  Location Where;
};

struct BordersDesc {
  std::array<std::uint32_t, 4> Color{kColorNone, kColorNone, kColorNone, kColorNone};
  std::array<int, 4> Thin{1, 1, 1, 1};
};

struct AlternateImageDesc {
  int Alpha = 255;
  int GradientMode = 0;
  std::uint32_t GradientBegin = kColorNone;
  std::uint32_t GradientEnd = kColorNone;
  BordersDesc Borders;
  BordersDesc BordersInner;
  std::array<int, 4> ContentOffsets{};
};

enum class PropertyKind { Integer, Boolean, Color, Rect, Size, String, WideString, AlternateImage };

struct PropertyDesc {
  std::string Name;
  PropertyKind Kind = PropertyKind::Integer;
  std::int32_t Int = 0;               // Integer, Boolean (0 or 1), Color
  std::array<std::int32_t, 4> Rect{}; // Rect; Size in the first two
  std::string Text;                   // String, WideString (UTF-8)
  AlternateImageDesc Alternate;
  Location Where;
};

struct ElementDesc {
  std::string Name;
  std::uint32_t Color = kColorDefault;
  int Alpha = 255;
  std::uint32_t TextColor = kColorDefault;
  std::array<int, 4> ContentOffset{};
  std::array<int, 2> MinSize{};
  ImageDesc Image;
  ImageDesc Glyph;
  BordersDesc Borders;
  std::vector<PropertyDesc> Properties;
  Location Where;
};

struct GroupDesc {
  std::string Name;
  std::vector<ElementDesc> Elements;
  std::vector<PropertyDesc> Properties;
};

struct SkinDesc {
  std::string Name;
  std::string DisplayName;
  std::string GroupName;
  std::string Notes;
  std::array<std::string, 2> Icons; // resolved paths of the 16 and 48 pixel icons, or empty
  std::vector<PropertyDesc> Colors;
  std::vector<PropertyDesc> Properties;
  std::vector<GroupDesc> Groups;
  std::vector<std::string> Files; // every file the description read, in reading order

  std::size_t ElementCount() const;
};

// The names of the element states, in order ("Normal" ... "CheckPressed").
extern const char* const kStateNames[kStateCount];

// Reads a description file and everything it includes and names.
SkinDesc ParseDescriptionFile(const std::string& APath);
// Reads a description from text; AFileName names it in errors, relative paths start at ABaseDir.
SkinDesc ParseDescriptionText(const std::string& AText, const std::string& AFileName,
                              const std::string& ABaseDir);

} // namespace skinc
