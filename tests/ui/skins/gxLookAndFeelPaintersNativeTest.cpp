// The native painter on a recording theme: the visual-styles functions are replaced by recorders that
// answer with values made from the part and state they are asked for, so every override shows the class,
// part, state and rectangle it draws, measures or reads. With visual styles off, or with classes that do
// not open, every override that has a fallback draws and answers exactly as the Standard painter does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gdi/WinGDI.h"
#include "platform/runtime/DateTime.h"
#include "platform/window/WinUser.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersNative.h"

namespace {

using paintertest::Surface;

// Four numbers of at most 11 characters, five marks and the end zero take 50 bytes, so 64 hold any
// rectangle.
std::string Str(const TRect& R) {
  char S[64];
  std::snprintf(S, sizeof S, "(%d,%d,%d,%d)", R.Left, R.Top, R.Right, R.Bottom);
  return S;
}
// The theme functions take rectangles by pointer; a null one is written as nil and not read.
std::string Str(const RECT* R) {
  return R ? Str(TRect(*R)) : "nil";
}
// Sizes are written with an x and points in brackets, so a row also shows which of the two a
// method returns: CheckButtonSize gives 13x25 and FilterActivateButtonSize (13,25).
std::string Str(const TSize& S) {
  return std::to_string(S.cx) + "x" + std::to_string(S.cy);
}
std::string Str(const TPoint& P) {
  return "(" + std::to_string(P.X) + "," + std::to_string(P.Y) + ")";
}
std::string Hex(unsigned AValue) {
  char S[16];
  std::snprintf(S, sizeof S, "0x%06X", AValue);
  return S;
}
// Blue stands in the highest of the three bytes, so 0xDB0206 is red 6, green 2, blue 0xDB.
std::string Str(TColor C) {
  return Hex(static_cast<unsigned>(C));
}

// ---------------------------------------------------------------------------------------------------
// The recording theme. A handle names one class; the answers are worked from the call:
//   part size      10 + part by 20 + state
//   content rect   the rectangle less part at the left and right and state at the top and bottom
//   margins        left part + 2, right state + 3, top the property's last digit, bottom 5
//   colour         red part, green state, blue the property's low byte (or a failed read)
//   region         the rectangle

struct Recorder {
  // The library's entry points are plain function pointers without a context argument, so the
  // recorder keeps its state in statics. They last from test to test, which is why SetUp resets
  // the ones that steer the answers.
  static inline bool Active = true;
  static inline bool ColorsFail = false;
  // Class names that do not open, compared with the whole string passed to OpenThemeData. A change
  // takes effect after ThemeChanged, since handles already open stay in use until then.
  static inline std::set<std::u16string> Refused;
  // The position of a name is the number of its slot, so clearing the list makes old handles
  // meaningless; ThemeChanged does it once the manager has dropped them.
  static inline std::vector<std::u16string> Classes;
  static inline std::vector<std::string> Calls;
  // Just the addresses count: the contents are not read. Each successful open takes the next one,
  // so 64 opens fit between two clearings of Classes.
  static inline char Slots[64];
  static inline SIZE FixedSize{0, 0}; // when set, every part has this size
  static inline std::u16string ColorName;

  // Turns a handle back into its class name by its distance from the start of Slots. A null
  // handle, or one beyond the open classes, gives "0", so a call made without a class stands out
  // in the log.
  static std::string ClassOf(HTHEME T) {
    const auto I = static_cast<std::size_t>(static_cast<char*>(T) - Slots);
    if (!T || I >= Classes.size()) return "0";
    const std::u16string& N = Classes[I];
    return std::string(N.begin(), N.end());
  }
  static std::string Head(const char* AWhat, HTHEME T, int APart, int AState) {
    return std::string(AWhat) + " " + ClassOf(T) + " " + std::to_string(APart) + " " + std::to_string(AState);
  }

  static BOOL IsThemeActive() { return Active; }
  // Answers null for a refused class, as the library does for a class the theme lacks; otherwise
  // the name is stored and the address of its slot is the handle. Opening one class twice gives
  // two handles that read back as the same name.
  static HTHEME OpenThemeData(HWND, LPCWSTR AClassList) {
    const std::u16string N(AClassList);
    if (Refused.count(N)) return nullptr;
    Classes.push_back(N);
    return &Slots[Classes.size() - 1];
  }
  static HRESULT CloseThemeData(HTHEME) { return S_OK; }
  // Draws nothing, so a themed element leaves its surface untouched and whatever pixels appear
  // come from the painter's own code. The call is logged before the handle is checked, so a draw
  // with a null handle is seen in the log as well as failing. The clip is added only when one is
  // passed.
  static HRESULT DrawThemeBackground(HTHEME T, HDC, int APart, int AState, const RECT* R, const RECT* AClip) {
    Calls.push_back(Head("bg", T, APart, AState) + " " + Str(R) + (AClip ? " clip " + Str(AClip) : ""));
    return T ? S_OK : E_FAIL;
  }
  // The text is read up to its end zero and the length is left out of the log. The flags are in
  // hexadecimal, so alignments can be compared from row to row: centred button text has 0x000025,
  // a left and top aligned header section 0x002820, a centred one at the bottom 0x002829.
  static HRESULT DrawThemeText(HTHEME T, HDC, int APart, int AState, LPCWSTR AText, int, DWORD AFlags, DWORD,
                               const RECT* R) {
    const std::u16string S(AText);
    Calls.push_back(Head("text", T, APart, AState) + " " + Str(R) + " " + std::string(S.begin(), S.end()) +
                    " " + Hex(AFlags));
    return T ? S_OK : E_FAIL;
  }
  static HRESULT DrawThemeEdge(HTHEME T, HDC, int APart, int AState, const RECT* R, UINT AEdge, UINT AFlags,
                               LPRECT) {
    Calls.push_back(Head("edge", T, APart, AState) + " " + Str(R) + " " + std::to_string(AEdge) + " " +
                    std::to_string(AFlags));
    return T ? S_OK : E_FAIL;
  }
  // Part 3 in state 5 measures 13 x 25. The rectangle is logged just for a TS_DRAW request; on
  // failure ASize stays as the caller left it. FixedSize counts as set when its width is not 0.
  static HRESULT GetThemePartSize(HTHEME T, HDC, int APart, int AState, LPCRECT R, THEMESIZE AKind,
                                  SIZE* ASize) {
    Calls.push_back(Head("size", T, APart, AState) + (AKind == TS_DRAW ? " draw " + Str(R) : ""));
    if (!T) return E_FAIL;
    *ASize = FixedSize.cx ? FixedSize : SIZE{10 + APart, 20 + AState};
    return S_OK;
  }
  // For part 1 in state 2, the square (0,0,100,100) becomes (1,2,99,98). As part and state give
  // different insets, a border size worked from this shows which one was used: ButtonBorderSize
  // answers 1 for the default state 5 too, so it is the part's inset and not the state's.
  static HRESULT GetThemeBackgroundContentRect(HTHEME T, HDC, int APart, int AState, LPCRECT R,
                                               LPRECT AContent) {
    Calls.push_back(Head("content", T, APart, AState) + " " + Str(R));
    if (!T) return E_FAIL;
    *AContent = RECT{R->left + APart, R->top + AState, R->right - APart, R->bottom - AState};
    return S_OK;
  }
  // MARGINS runs left, right, top, bottom, while a TRect runs left, top, right, bottom. Part 6,
  // state 0, property 3602 gives 8, 3, 2, 5 and so the rectangle (8,2,3,5) that the command-link
  // row expects.
  static HRESULT GetThemeMargins(HTHEME T, HDC, int APart, int AState, int AProp, LPCRECT, MARGINS* M) {
    Calls.push_back(Head("margins", T, APart, AState) + " " + std::to_string(AProp));
    if (!T) return E_FAIL;
    *M = MARGINS{APart + 2, AState + 3, AProp % 10, 5};
    return S_OK;
  }
  // Shifts bind tighter than the or, so each number lands in a byte of its own. Part 6, state 2
  // and property 3803, which is 0xEDB, give 0xDB0206. A failed read does not write to C, so the
  // caller keeps what it put there.
  static HRESULT GetThemeColor(HTHEME T, int APart, int AState, int AProp, COLORREF* C) {
    Calls.push_back(Head("color", T, APart, AState) + " " + std::to_string(AProp));
    if (!T || ColorsFail) return E_FAIL;
    *C = static_cast<COLORREF>(APart | AState << 8 | (AProp & 0xFF) << 16);
    return S_OK;
  }
  // The copy writes no end zero, so it is added by hand, and one less than the buffer is offered
  // to leave room for it. The file name is fixed; tests vary the scheme through ColorName.
  static HRESULT GetCurrentThemeName(LPWSTR AName, int AMax, LPWSTR AColor, int AMaxColor, LPWSTR, int) {
    const std::u16string F = u"luna.msstyles";
    F.copy(AName, static_cast<std::size_t>(AMax - 1));
    AName[F.size()] = 0;
    ColorName.copy(AColor, static_cast<std::size_t>(AMaxColor - 1));
    AColor[ColorName.size()] = 0;
    return S_OK;
  }
  // The region passes to the caller, who has to delete it. Its right and bottom edges are outside,
  // so for R the point (69,43) is in and (70,43) is not.
  static HRESULT GetThemeBackgroundRegion(HTHEME T, HDC, int APart, int AState, LPCRECT R, HRGN* ARegion) {
    Calls.push_back(Head("region", T, APart, AState) + " " + Str(R));
    if (!T) return E_FAIL;
    *ARegion = CreateRectRgn(R->left, R->top, R->right, R->bottom);
    return S_OK;
  }
};

// Puts the recorders in place of the theme library for the life of the test, and the library back after.
class NativePainter : public ::testing::Test {
 protected:
  // Once for the suite, before the first SetUp: the registered painters have to exist before a
  // test asks the manager for the Flat painter.
  static void SetUpTestSuite() { kxSkinsInitialize(); }

  // The order matters. The library's pointers are saved before they are replaced, and the switches
  // are reset before ThemeChanged, because the manager asks at that moment whether styles are on
  // and would otherwise keep an answer from the library or from the test before.
  void SetUp() override {
    FSaved = kxThemeLibraryMethodPointers();
    // Starts empty, so a theme function without a recorder is null here and does not reach the
    // real library.
    TThemeLibraryMethodPointersKeeper K = {};
    K.FIsThemeActive = &Recorder::IsThemeActive;
    K.FOpenThemeData = &Recorder::OpenThemeData;
    K.FCloseThemeData = &Recorder::CloseThemeData;
    K.FDrawThemeBackground = &Recorder::DrawThemeBackground;
    K.FDrawThemeText = &Recorder::DrawThemeText;
    K.FDrawThemeEdge = &Recorder::DrawThemeEdge;
    K.FGetThemePartSize = &Recorder::GetThemePartSize;
    K.FGetThemeBackgroundContentRect = &Recorder::GetThemeBackgroundContentRect;
    K.FGetThemeMargins = &Recorder::GetThemeMargins;
    K.FGetThemeColor = &Recorder::GetThemeColor;
    K.FGetThemeBackgroundRegion = &Recorder::GetThemeBackgroundRegion;
    K.FGetCurrentThemeName = &Recorder::GetCurrentThemeName;
    kxThemeLibraryMethodPointers() = K;
    Recorder::Active = true;
    Recorder::ColorsFail = false;
    Recorder::Refused.clear();
    Recorder::Classes.clear();
    Recorder::FixedSize = SIZE{0, 0};
    Recorder::ColorName.clear();
    ThemeChanged();
    Font->SetName(u"Tahoma");
    Font->SetSize(8);
    kxSetFontAsNonAntialiased(Font.get());
  }
  // With the library's pointers back, the change message makes the manager ask the library anew,
  // so the tests after this one see none of the recorder's answers.
  void TearDown() override {
    kxThemeLibraryMethodPointers() = FSaved;
    ThemeChanged();
  }

  // The theme manager drops its handles and asks again whether styles are on.
  static void ThemeChanged() {
    // SendMessageW returns after the receiver has handled the message, so the old handles are gone
    // before the names behind them are cleared. The next OpenThemeData starts again at slot 0.
    SendMessageW(kxThemeChangedEventReceiverHandle(), WM_THEMECHANGED, 0, 0);
    Recorder::Classes.clear();
  }

  // Both painters are built here and not taken from the painters manager, so the tests do not
  // depend on what is registered, and each test starts with painters that hold nothing from the
  // one before.
  TOwned<TgxWinXPLookAndFeelPainter> Native = MakeOwned<TgxWinXPLookAndFeelPainter>();
  TOwned<TgxStandardLookAndFeelPainter> Standard = MakeOwned<TgxStandardLookAndFeelPainter>();
  TOwned<TFont> Font = MakeOwned<TFont>();

 private:
  TThemeLibraryMethodPointersKeeper FSaved{};
};

// ---------------------------------------------------------------------------------------------------
// The table of overrides

using P = TgxCustomLookAndFeelPainter;
// Draws or measures with a painter on a canvas; a measure gives its value as text, a drawing "".
using Action = std::function<std::string(P*, TgxCanvas*)>;

// What runs when the theme class does not open.
// fbStylesOff: the Standard painter's only while visual styles are off, not when the class fails to open.
enum Fallback { fbStandard, fbStylesOff, fbNone };

// One operation with what it must answer and the theme calls it must make while styles are on. Run
// takes the painter as an argument, so the same row can run on the native and on the Standard
// painter. A row without a mark of its own counts as fbStandard and is compared with the Standard
// painter in both fallback passes.
struct Row {
  const char* Name;
  Action Run;
  std::string Result;
  std::string Calls; // "; " between calls
  Fallback Fb = fbStandard;
};

// Away from the origin and with four different coordinates, so a lost offset or two swapped sides
// change the logged text. RV keeps the origin and exchanges width and height.
const TRect R(10, 20, 70, 44);  // 60 x 24
const TRect RV(10, 20, 34, 80); // 24 x 60, for vertical tabs
const TRect RS(10, 20, 34, 30); // a short vertical thumb
const std::string RR = Str(R);

std::string Joined(const std::vector<std::string>& ACalls) {
  std::string S;
  for (const std::string& C : ACalls)
    S += (S.empty() ? "" : "; ") + C;
  return S;
}

// Builds the text that the recorder's DrawThemeBackground logs without a clip; the two have to
// keep the same format. Rows with a clip are written out in full.
std::string Bg(const char* AClass, int APart, int AState, const TRect& ARect = R) {
  return std::string("bg ") + AClass + " " + std::to_string(APart) + " " + std::to_string(AState) + " " +
         Str(ARect);
}

// Builds the table anew for each call. Most expectations are fixed text worked from the recorder's
// formulas; a few are asked of N while the table is built. Some rows keep the pointer F, so the
// font has to outlive them.
std::vector<Row> Rows(TgxWinXPLookAndFeelPainter* N, TFont* F) {
  const TgxViewParams VP{nullptr, clWindow, F, clWindowText};
  // The zoom buttons are the glyph plus the theme margins of part 1 in state 0: 3 left and 3 right
  // add 6, 2 at the top and 5 at the bottom add 7.
  const TSize Glyph(N->ZoomInButtonGlyph()->Width(), N->ZoomInButtonGlyph()->Height());
  // Named with its class, the base method runs even if the native painter overrides it, so the row
  // checks that the footer text uses the base painter's rectangle.
  const std::string FooterText = Str(N->TgxCustomLookAndFeelPainter::FooterCellTextAreaBounds(R));
  const std::string TabText = Str(N->DefaultTabTextColor());
  auto Gallery = [](bool AChecked, bool AHover, bool APressed, bool AFocused) {
    TkxGalleryItemViewState S;
    S.Enabled = true, S.Checked = AChecked, S.Hover = AHover, S.Pressed = APressed, S.Focused = AFocused;
    return S;
  };
  // Makes the two header rows. The inner function copies its state and flag, so it stays valid
  // after Header returns. The text rectangle is R less 2 on each side, (12,22,68,42); the pressed
  // row expects it moved by 1 to the right and down, (13,23,69,43).
  auto Header = [F](TgxButtonState AState, bool AIsLast) {
    return [=](P* A, TgxCanvas* C) {
      A->DrawHeader(C, R, gxRectInflate(R, -2), TgxNeighbors{nLeft}, gxBordersAll, AState, taLeftJustify,
                    vaCenter, false, false, u"Name", F, clBlack, clWhite, nullptr, AIsLast, false);
      return std::string();
    };
  };
  return {
      // Buttons and command links
      {"DrawButton", [](P* A, TgxCanvas* C) { return A->DrawButton(C, R, u"OK", gxbsHot), std::string(); },
       "", Bg("Button", 1, 2) + "; text Button 1 2 " + RR + " OK 0x000025"},
      {"DrawButton default",
       [](P* A, TgxCanvas* C) { return A->DrawButton(C, R, u"Go", gxbsDefault), std::string(); }, "",
       Bg("Button", 1, 5) + "; text Button 1 5 " + RR + " Go 0x000025"},
      {"DrawButton pressed",
       [](P* A, TgxCanvas* C) { return A->DrawButton(C, R, u"Go", gxbsPressed), std::string(); }, "",
       Bg("Button", 1, 3) + "; text Button 1 3 " + RR + " Go 0x000025"},
      {"ButtonBorderSize default",
       [](P* A, TgxCanvas*) { return std::to_string(A->ButtonBorderSize(gxbsDefault)); }, "1",
       "content Button 1 5 (0,0,100,100)"},
      {"ButtonTextShift", [](P* A, TgxCanvas*) { return std::to_string(A->ButtonTextShift()); }, "0", ""},
      {"HeaderControlSectionBorderSize",
       [](P* A, TgxCanvas*) { return std::to_string(A->HeaderControlSectionBorderSize(gxbsHot)); }, "1",
       "content Header 1 1 (0,0,100,100)"},
      {"DrawHeaderControlSection pressed",
       [F](P* A, TgxCanvas* C) {
         // Pressed moves the text by 1 in both directions, from R to (11,21,71,45), while the
         // background stays in place. The row is fbNone, so it is not compared with the Standard
         // painter.
         A->DrawHeaderControlSection(C, R, R, TgxNeighbors{}, gxBordersAll, gxbsPressed, taLeftJustify, vaTop,
                                     false, false, u"Sec", F, clBlack, clWhite);
         return std::string();
       },
       "", Bg("Header", 1, 3) + "; text Header 1 3 (11,21,71,45) Sec 0x002820", fbNone},
      {"DrawButton tool",
       [](P* A, TgxCanvas* C) {
         return A->DrawButton(C, R, u"", gxbsDefault, true, clDefault, clDefault, false, true), std::string();
       },
       "", Bg("ToolBar", 1, 5)},
      {"DrawSmallButton",
       [](P* A, TgxCanvas* C) { return A->DrawSmallButton(C, R, gxbsPressed), std::string(); }, "",
       Bg("Button", 1, 3)},
      {"DrawArrowBorder",
       [](P* A, TgxCanvas* C) { return A->DrawArrowBorder(C, R, gxbsDisabled), std::string(); }, "",
       Bg("Button", 1, 4)},
      {"ButtonBorderSize", [](P* A, TgxCanvas*) { return std::to_string(A->ButtonBorderSize(gxbsHot)); }, "1",
       "content Button 1 2 (0,0,100,100)"},
      {"ButtonColor", [](P* A, TgxCanvas*) { return Str(A->ButtonColor(gxbsPressed)); }, "0xCC0301",
       "color Button 1 3 204"},
      {"ButtonSymbolColor", [](P* A, TgxCanvas*) { return Str(A->ButtonSymbolColor(gxbsNormal, clRed)); },
       "0xDB0101", "color Button 1 1 3803"},
      {"ButtonFocusRect", [](P* A, TgxCanvas* C) { return Str(A->ButtonFocusRect(C, R)); }, "(11,21,69,43)",
       "content Button 1 1 " + RR},
      {"DefaultCommandLinkTextColor",
       [](P* A, TgxCanvas*) { return Str(A->DefaultCommandLinkTextColor(gxbsHot, clRed)); }, "0xDB0206",
       "color Button 6 2 3803"},
      {"DrawCommandLinkBackground",
       [](P* A, TgxCanvas* C) { return A->DrawCommandLinkBackground(C, R, gxbsHot, clRed), std::string(); },
       "", Bg("Button", 6, 2), fbNone},
      {"DrawCommandLinkGlyph",
       [](P* A, TgxCanvas* C) {
         // The size is asked in state 1 although state 3 is drawn. Part 7 measures 17 x 21, so the
         // glyph at (10,20) fills (10,20,27,41).
         return A->DrawCommandLinkGlyph(C, TPoint(10, 20), gxbsPressed), std::string();
       },
       "", "size Button 7 1; " + Bg("Button", 7, 3, TRect(10, 20, 27, 41))},
      {"GetCommandLinkGlyphSize", [](P* A, TgxCanvas*) { return Str(A->GetCommandLinkGlyphSize()); }, "17x21",
       "size Button 7 1"},
      {"GetCommandLinkMargins", [](P* A, TgxCanvas*) { return Str(A->GetCommandLinkMargins()); }, "(8,2,3,5)",
       "margins Button 6 0 3602"},
      {"DrawZoomInButton",
       [](P* A, TgxCanvas* C) { return A->DrawZoomInButton(C, R, gxbsHot), std::string(); }, "",
       Bg("Button", 1, 2)},
      {"DrawZoomOutButton",
       [](P* A, TgxCanvas* C) { return A->DrawZoomOutButton(C, R, gxbsPressed), std::string(); }, "",
       Bg("Button", 1, 3)},
      {"GetZoomInButtonSize", [](P* A, TgxCanvas*) { return Str(A->GetZoomInButtonSize()); },
       Str(TSize(Glyph.cx + 6, Glyph.cy + 7)), "margins Button 1 0 3602"},
      {"GetZoomOutButtonSize", [](P* A, TgxCanvas*) { return Str(A->GetZoomOutButtonSize()); },
       Str(TSize(Glyph.cx + 6, Glyph.cy + 7)), "margins Button 1 0 3602"},
      {"DrawToggleSwitchThumb",
       [](P* A, TgxCanvas* C) { return A->DrawToggleSwitchThumb(C, R, gxbsHot), std::string(); }, "",
       Bg("Button", 1, 2, TRect(11, 21, 69, 43)), fbNone},

      // Check boxes, radio buttons, group boxes, bevels, separators
      {"CheckBorderSize", [](P* A, TgxCanvas*) { return std::to_string(A->CheckBorderSize()); }, "0", ""},
      {"CheckButtonSize", [](P* A, TgxCanvas*) { return Str(A->CheckButtonSize()); }, "13x25",
       "size Button 3 5"},
      {"DrawCheck unchecked default",
       [](P* A, TgxCanvas* C) {
         // Check states come in groups of four, unchecked from 1, checked from 5 and grayed from
         // 9, each in the order normal, hot, pressed, disabled. There is no default among them, so
         // gxbsDefault draws as normal, state 1.
         return A->DrawCheck(C, R, gxbsDefault, cbsUnchecked, clWindow), std::string();
       },
       "", Bg("Button", 3, 1)},
      {"DrawCheck checked hot",
       [](P* A, TgxCanvas* C) { return A->DrawCheck(C, R, gxbsHot, cbsChecked, clWindow), std::string(); },
       "", Bg("Button", 3, 6)},
      {"DrawCheck grayed disabled",
       [](P* A, TgxCanvas* C) {
         return A->DrawCheck(C, R, gxbsDisabled, cbsGrayed, clWindow), std::string();
       },
       "", Bg("Button", 3, 12)},
      {"DrawCheckBorder",
       [](P* A, TgxCanvas* C) { return A->DrawCheckBorder(C, R, gxbsNormal), std::string(); }, "", ""},
      {"DrawRadioButton checked pressed",
       [](P* A, TgxCanvas* C) {
         // Radio states use the same grouping: checked starts at 5 and pressed adds 2, which gives
         // 7. The button is placed by its corner alone, so its size, 12 x 21 for part 2 in state
         // 1, is asked first.
         return A->DrawRadioButton(C, 10, 20, gxbsPressed, true, false, clWindow, false), std::string();
       },
       "", "size Button 2 1; " + Bg("Button", 2, 7, TRect(10, 20, 22, 41))},
      {"DrawRadioButton unchecked normal",
       [](P* A, TgxCanvas* C) {
         return A->DrawRadioButton(C, 10, 20, gxbsNormal, false, false, clWindow, false), std::string();
       },
       "", "size Button 2 1; " + Bg("Button", 2, 1, TRect(10, 20, 22, 41))},
      {"RadioButtonSize", [](P* A, TgxCanvas*) { return Str(A->RadioButtonSize()); }, "12x21",
       "size Button 2 1"},
      {"FilterActivateButtonSize", [](P* A, TgxCanvas*) { return Str(A->FilterActivateButtonSize()); },
       "(13,25)", "size Button 3 5"},
      {"DrawGroupBoxFrame disabled",
       [](P* A, TgxCanvas* C) {
         return A->DrawGroupBoxFrame(C, R, false, gxgpTop, gxBordersAll), std::string();
       },
       "", Bg("Button", 4, 2)},
      {"DrawGroupBoxFrame enabled",
       [](P* A, TgxCanvas* C) {
         return A->DrawGroupBoxFrame(C, R, true, gxgpLeft, gxBordersAll), std::string();
       },
       "", Bg("Button", 4, 1)},
      {"GroupBoxTextColor", [](P* A, TgxCanvas*) { return Str(A->GroupBoxTextColor(false, gxgpTop)); },
       "0xDB0204", "color Button 4 2 3803"},
      {"DrawBevelFrame",
       [](P* A, TgxCanvas* C) { return A->DrawBevelFrame(C, R, clRed, clBlue, true), std::string(); }, "",
       Bg("Button", 4, 1)},
      {"DrawBevelLine vertical",
       [](P* A, TgxCanvas* C) { return A->DrawBevelLine(C, R, clRed, clBlue, true), std::string(); }, "",
       Bg("ToolBar", 5, 1)},
      {"DrawBevelLine horizontal",
       [](P* A, TgxCanvas* C) { return A->DrawBevelLine(C, R, clRed, clBlue, false), std::string(); }, "",
       Bg("ToolBar", 6, 1)},
      {"DoDrawSeparator vertical",
       [](P* A, TgxCanvas* C) { return A->DoDrawSeparator(C, R, true), std::string(); }, "",
       Bg("ToolBar", 5, 1)},
      {"DoDrawSeparator horizontal",
       [](P* A, TgxCanvas* C) { return A->DoDrawSeparator(C, R, false), std::string(); }, "",
       Bg("ToolBar", 6, 1)},

      // Expand buttons
      {"DrawExpandButton expanded",
       [](P* A, TgxCanvas* C) { return A->DrawExpandButton(C, R, true, clDefault), std::string(); }, "",
       Bg("TreeView", 2, 2)},
      {"DrawSmallExpandButton collapsed",
       [](P* A, TgxCanvas* C) { return A->DrawSmallExpandButton(C, R, false, clRed, clBlue), std::string(); },
       "", Bg("TreeView", 2, 1)},
      {"ExpandButtonSize", [](P* A, TgxCanvas*) { return std::to_string(A->ExpandButtonSize()); }, "12",
       "size TreeView 2 2"},
      {"SmallExpandButtonSize", [](P* A, TgxCanvas*) { return std::to_string(A->SmallExpandButtonSize()); },
       "12", "size TreeView 2 2"},
      {"DrawGroupExpandButton expanded hot",
       [](P* A, TgxCanvas* C) { return A->DrawGroupExpandButton(C, R, true, gxbsHot), std::string(); }, "",
       Bg("ExplorerBar", 6, 2)},
      {"DrawGroupExpandButton collapsed pressed",
       [](P* A, TgxCanvas* C) { return A->DrawGroupExpandButton(C, R, false, gxbsPressed), std::string(); },
       "", Bg("ExplorerBar", 7, 3)},
      {"DrawGroupExpandButton default as normal",
       [](P* A, TgxCanvas* C) { return A->DrawGroupExpandButton(C, R, false, gxbsDefault), std::string(); },
       "", Bg("ExplorerBar", 7, 1)},
      {"DrawGroupExpandButton disabled as normal",
       [](P* A, TgxCanvas* C) { return A->DrawGroupExpandButton(C, R, true, gxbsDisabled), std::string(); },
       "", Bg("ExplorerBar", 6, 1)},
      {"GroupExpandButtonSize", [](P* A, TgxCanvas*) { return std::to_string(A->GroupExpandButtonSize()); },
       "17", "size ExplorerBar 7 1"},
      {"IsPointOverGroupExpandButton inside",
       [](P* A, TgxCanvas*) { return std::to_string(A->IsPointOverGroupExpandButton(R, TPoint(69, 43))); },
       "1", "region ExplorerBar 7 2 " + RR},
      {"IsPointOverGroupExpandButton outside",
       [](P* A, TgxCanvas*) { return std::to_string(A->IsPointOverGroupExpandButton(R, TPoint(70, 43))); },
       "0", "region ExplorerBar 7 2 " + RR},

      // Borders, headers, footers
      {"BorderSize", [](P* A, TgxCanvas*) { return std::to_string(A->BorderSize()); }, "1", ""},
      {"DrawBorder", [](P* A, TgxCanvas* C) { return A->DrawBorder(C, R), std::string(); }, "",
       Bg("ListView", 5, 0)},
      {"DrawHeader pressed", Header(gxbsPressed, false), "",
       Bg("Header", 1, 3) + "; text Header 1 3 (13,23,69,43) Name 0x002824"},
      {"DrawHeader last, disabled as normal", Header(gxbsDisabled, true), "",
       Bg("Header", 1, 1) + "; text Header 1 1 (12,22,68,42) Name 0x002824"},
      {"DrawHeaderControlSection",
       [F](P* A, TgxCanvas* C) {
         A->DrawHeaderControlSection(C, R, R, TgxNeighbors{}, gxBordersAll, gxbsHot, taRightJustify, vaTop,
                                     false, true, u"Sec", F, clBlack, clWhite);
         return std::string();
       },
       "", Bg("Header", 1, 2) + "; text Header 1 2 " + RR + " Sec 0x00A822", fbNone},
      {"DrawSpreadSheetHeader",
       [F](P* A, TgxCanvas* C) {
         A->DrawSpreadSheetHeader(C, R, R, TgxNeighbors{}, gxBordersAll, gxbsNormal, taCenter, vaBottom,
                                  false, false, u"A", F, clBlack, clWhite, nullptr);
         return std::string();
       },
       "", Bg("Header", 1, 1) + "; text Header 1 1 " + RR + " A 0x002829", fbNone},
      {"HeaderBorderSize", [](P* A, TgxCanvas*) { return std::to_string(A->HeaderBorderSize()); }, "1",
       "content Header 1 1 (0,0,100,100)"},
      {"HeaderControlSectionContentBounds",
       [](P* A, TgxCanvas*) { return Str(A->HeaderControlSectionContentBounds(R, gxbsNormal)); },
       "(11,21,69,43)", "content Header 1 1 (0,0,100,100)"},
      {"DrawDateNavigatorDateHeader",
       [](P* A, TgxCanvas* C) {
         TRect B = R;
         A->DrawDateNavigatorDateHeader(C, B);
         return Str(B);
       },
       RR, Bg("Header", 2, 1)},
      {"FooterBorderSize", [](P* A, TgxCanvas*) { return std::to_string(A->FooterBorderSize()); }, "1", ""},
      {"DrawFooterBorder", [](P* A, TgxCanvas* C) { return A->DrawFooterBorder(C, R), std::string(); }, "",
       "edge Edit 0 0 " + RR + " 4 15"},
      {"DrawFooterCell",
       [F](P* A, TgxCanvas* C) {
         // Three calls in order: the background, the border size read from a square of 100, and
         // the text in the base painter's rectangle. The cell is drawn with the TrackBar class,
         // not with one for footers.
         A->DrawFooterCell(C, R, taCenter, vaTop, false, u"7", F, clBlack, clWhite, nullptr);
         return std::string();
       },
       "",
       Bg("TrackBar", 1, 1) + "; content TrackBar 1 1 (0,0,100,100); text TrackBar 1 1 " + FooterText +
           " 7 0x002821"},
      {"FooterCellBorderSize", [](P* A, TgxCanvas*) { return std::to_string(A->FooterCellBorderSize()); },
       "1", "content TrackBar 1 1 (0,0,100,100)"},
      {"FooterCellOffset", [](P* A, TgxCanvas*) { return std::to_string(A->FooterCellOffset()); }, "1", ""},

      // Tabs and record views
      {"DrawTab selected",
       [F](P* A, TgxCanvas* C) {
         // The selected tab is drawn 1 pixel lower than R but clipped to R, so the last row of the
         // part is cut off. Its text goes the other way and loses a pixel at the bottom, 43 for
         // 44.
         A->DrawTab(C, R, gxBordersAll, u"Tab", gxbsPressed, false, F, clBlack, clNone, false);
         return std::string();
       },
       "", "bg Tab 1 3 (10,20,70,45) clip " + RR + "; text Tab 1 3 (10,20,70,43) Tab 0x002825"},
      {"DrawTab hot without side borders",
       [F](P* A, TgxCanvas* C) {
         // Without left and right borders the part is widened by 2 on each side, 10 to 8 and 70 to
         // 72, and the clip keeps the excess from showing, so the part's side edges are cut off.
         // An unselected tab also gives up its last row: the clip ends at 43.
         A->DrawTab(C, R, TgxBorders{bTop}, u"Tab", gxbsHot, false, F, clBlack, clNone, true);
         return std::string();
       },
       "", "bg Tab 1 2 (8,20,72,44) clip (10,20,70,43); text Tab 1 2 (8,20,72,44) Tab 0x002025"},
      {"DrawTab vertical, turned in a bitmap",
       [F](P* A, TgxCanvas* C) {
         // A vertical tab is drawn lying down at the origin of a bitmap 60 wide and 24 high, so
         // background and clip are in bitmap coordinates. Top and bottom are missing here, which
         // widens the lying part to -2 and 62. The text keeps canvas coordinates, in the upright
         // rectangle stretched to 18 and 82.
         A->DrawTab(C, RV, TgxBorders{bLeft}, u"V", gxbsDisabled, true, F, clBlack, clNone, false);
         return std::string();
       },
       "", "bg Tab 1 4 (-2,0,62,24) clip (0,0,60,23); text Tab 1 4 (10,18,34,82) V 0x002825"},
      {"DrawTab vertical selected",
       [F](P* A, TgxCanvas* C) {
         // With both ends bordered nothing is widened. The selected tab gets its extra pixel
         // across the bitmap's depth, 25 against a clip of 24, and the text gives up its last
         // column, 33 for 34.
         A->DrawTab(C, RV, TgxBorders{bTop, bBottom}, u"V", gxbsPressed, true, F, clBlack, clNone, false);
         return std::string();
       },
       "", "bg Tab 1 3 (0,0,60,25) clip (0,0,60,24); text Tab 1 3 (10,20,33,80) V 0x002825"},
      {"DrawTabBorder",
       [](P* A, TgxCanvas* C) { return A->DrawTabBorder(C, R, bLeft, gxBordersAll, false), std::string(); },
       "", ""},
      {"DrawTabsRoot horizontal",
       [](P* A, TgxCanvas* C) { return A->DrawTabsRoot(C, R, gxBordersAll, false), std::string(); }, "",
       "content Tab 9 0 " + RR + "; bg Tab 9 0 (10,20,70,54) clip " + RR},
      {"DrawTabsRoot vertical",
       [](P* A, TgxCanvas* C) { return A->DrawTabsRoot(C, R, gxBordersAll, true), std::string(); }, "",
       "content Tab 9 0 " + RR + "; bg Tab 9 0 (10,20,80,44) clip " + RR},
      {"IsDrawTabImplemented",
       [](P* A, TgxCanvas*) { return std::to_string(A->IsDrawTabImplemented(false)); }, "1", ""},
      {"IsTabHotTrack", [](P* A, TgxCanvas*) { return std::to_string(A->IsTabHotTrack(true)); }, "1", ""},
      {"TabBorderSize", [](P* A, TgxCanvas*) { return std::to_string(A->TabBorderSize(false)); }, "1", ""},
      {"DefaultLayoutViewContentTextColor",
       [](P* A, TgxCanvas*) { return Str(A->DefaultLayoutViewContentTextColor(gxbsNormal)); },
       Str(clMenuText), ""},
      {"DefaultLayoutViewCaptionTextColor",
       [](P* A, TgxCanvas*) { return Str(A->DefaultLayoutViewCaptionTextColor(gxgpTop, gxbsHot)); }, TabText,
       ""},
      {"WinExplorerViewRecordTextColor",
       [](P* A, TgxCanvas*) { return Str(A->WinExplorerViewRecordTextColor(gxbsHot)); }, TabText, ""},
      {"LayoutViewDrawRecordCaption disabled",
       [](P* A, TgxCanvas* C) {
         return A->LayoutViewDrawRecordCaption(C, R, R, gxgpTop, gxbsDisabled), std::string();
       },
       "", "bg Tab 1 5 (8,20,72,44) clip (10,20,70,43)", fbNone},
      {"LayoutViewDrawItem hot",
       [](P* A, TgxCanvas* C) { return A->LayoutViewDrawItem(C, R, gxbsHot, gxBordersAll), std::string(); },
       "", Bg("Menu", 14, 2)},
      {"LayoutViewDrawItem disabled",
       [](P* A, TgxCanvas* C) {
         return A->LayoutViewDrawItem(C, R, gxbsDisabled, gxBordersAll), std::string();
       },
       "", Bg("Menu", 14, 4)},
      {"LayoutViewDrawItem normal",
       [](P* A, TgxCanvas* C) {
         // An item in the normal state has no themed background, so no call may appear in the log.
         return A->LayoutViewDrawItem(C, R, gxbsNormal, gxBordersAll), std::string();
       },
       "", ""},
      {"WinExplorerViewDrawRecord pressed",
       [](P* A, TgxCanvas* C) { return A->WinExplorerViewDrawRecord(C, R, gxbsPressed), std::string(); }, "",
       Bg("Menu", 14, 2)},

      // Scroll bars, size grip
      {"DrawArrow up default",
       [](P* A, TgxCanvas* C) { return A->DrawArrow(C, R, gxbsDefault, adUp, true), std::string(); }, "",
       Bg("ScrollBar", 1, 1)},
      {"DrawArrow down disabled",
       [](P* A, TgxCanvas* C) { return A->DrawArrow(C, R, gxbsDisabled, adDown, true), std::string(); }, "",
       Bg("ScrollBar", 1, 8)},
      {"DrawArrow left hot",
       [](P* A, TgxCanvas* C) { return A->DrawArrow(C, R, gxbsHot, adLeft, false), std::string(); }, "",
       Bg("ScrollBar", 1, 10)},
      {"DrawArrow right pressed",
       [](P* A, TgxCanvas* C) { return A->DrawArrow(C, R, gxbsPressed, adRight, true), std::string(); }, "",
       Bg("ScrollBar", 1, 15)},
      {"DrawScrollBarPart line up horizontal",
       [](P* A, TgxCanvas* C) {
         // Arrow states form groups of four by direction: up from 1, down from 5, left from 9,
         // right from 13. Line up on a horizontal bar is the left arrow, and pressed adds 2: 11.
         return A->DrawScrollBarPart(C, true, R, sbpLineUp, gxbsPressed), std::string();
       },
       "", Bg("ScrollBar", 1, 11)},
      {"DrawScrollBarPart line down vertical",
       [](P* A, TgxCanvas* C) {
         return A->DrawScrollBarPart(C, false, R, sbpLineDown, gxbsHot), std::string();
       },
       "", Bg("ScrollBar", 1, 6)},
      {"DrawScrollBarPart long thumb with gripper",
       [](P* A, TgxCanvas* C) {
         // The thumb is drawn first, then its size is asked to decide whether a gripper follows. R
         // is 60 long, well over the 12 of part 2, so part 8 is drawn in the same state and
         // rectangle.
         return A->DrawScrollBarPart(C, true, R, sbpThumbnail, gxbsHot), std::string();
       },
       "", Bg("ScrollBar", 2, 2) + "; size ScrollBar 2 1; " + Bg("ScrollBar", 8, 2)},
      {"DrawScrollBarPart short thumb without gripper",
       [](P* A, TgxCanvas* C) {
         // This thumb is 10 high and part 3 measures 21, so the size is asked but no gripper
         // follows. A vertical thumb is part 3 where the horizontal one is part 2.
         return A->DrawScrollBarPart(C, false, RS, sbpThumbnail, gxbsDefault), std::string();
       },
       "", Bg("ScrollBar", 3, 1, RS) + "; size ScrollBar 3 1"},
      {"DrawScrollBarPart page up horizontal",
       [](P* A, TgxCanvas* C) {
         // The tracks have a part for each half and direction: 4 and 5 for page up and page down
         // on a horizontal bar, 6 and 7 on a vertical one. Their states are plain, 1 to 4, without
         // groups.
         return A->DrawScrollBarPart(C, true, R, sbpPageUp, gxbsDisabled), std::string();
       },
       "", Bg("ScrollBar", 4, 4)},
      {"DrawScrollBarPart page down horizontal",
       [](P* A, TgxCanvas* C) {
         return A->DrawScrollBarPart(C, true, R, sbpPageDown, gxbsNormal), std::string();
       },
       "", Bg("ScrollBar", 5, 1)},
      {"DrawScrollBarPart page up vertical",
       [](P* A, TgxCanvas* C) {
         return A->DrawScrollBarPart(C, false, R, sbpPageUp, gxbsHot), std::string();
       },
       "", Bg("ScrollBar", 6, 2)},
      {"DrawScrollBarPart page down vertical",
       [](P* A, TgxCanvas* C) {
         return A->DrawScrollBarPart(C, false, R, sbpPageDown, gxbsPressed), std::string();
       },
       "", Bg("ScrollBar", 7, 3)},
      {"DrawScrollBarPart empty rectangle",
       [](P* A, TgxCanvas* C) {
         // The width is 0, so the method returns before it reaches the theme; a call with an empty
         // rectangle would show in the log.
         return A->DrawScrollBarPart(C, false, TRect(10, 20, 10, 40), sbpPageDown, gxbsNormal), std::string();
       },
       "", ""},
      {"ScrollBarMinimalThumbSize vertical",
       [](P* A, TgxCanvas*) { return std::to_string(A->ScrollBarMinimalThumbSize(true)); }, "28",
       "size ScrollBar 3 1; margins ScrollBar 3 1 3602"},
      {"ScrollBarMinimalThumbSize horizontal",
       [](P* A, TgxCanvas*) { return std::to_string(A->ScrollBarMinimalThumbSize(false)); }, "20",
       "size ScrollBar 2 1; margins ScrollBar 2 1 3602"},
      {"SizeGripSize", [](P* A, TgxCanvas*) { return Str(A->SizeGripSize()); }, "20x21",
       "size ScrollBar 10 1"},
      {"DoDrawSizeGrip", [](P* A, TgxCanvas* C) { return A->DoDrawSizeGrip(C, R), std::string(); }, "",
       Bg("ScrollBar", 10, 1)},

      // Small close button, filter buttons, popups, hints
      {"DoGetSmallCloseButtonSize", [](P* A, TgxCanvas*) { return Str(A->DoGetSmallCloseButtonSize()); },
       "29x21", "size Window 19 1"},
      {"DrawFilterCloseButton",
       [](P* A, TgxCanvas* C) { return A->DrawFilterCloseButton(C, R, gxbsHot), std::string(); }, "",
       Bg("Window", 19, 2)},
      {"FilterCloseButtonSize", [](P* A, TgxCanvas*) { return Str(A->FilterCloseButtonSize()); }, "(33,25)",
       "size Window 19 1"},
      {"DrawFilterDropDownButton",
       [](P* A, TgxCanvas* C) { return A->DrawFilterDropDownButton(C, R, gxbsPressed, true), std::string(); },
       "", Bg("ComboBox", 1, 3)},
      {"DefaultSchedulerBorderColor", [](P* A, TgxCanvas*) { return Str(A->DefaultSchedulerBorderColor()); },
       "0xD90101", "color ComboBox 1 1 3801"},
      {"DrawEditPopupWindowBorder",
       [](P* A, TgxCanvas* C) {
         // The border takes 1 pixel from each side of the rectangle passed in, which tells the
         // caller where the contents go: (10,20,70,44) comes back as (11,21,69,43).
         TRect B = R;
         A->DrawEditPopupWindowBorder(C, B, epbsDefault, false);
         return Str(B);
       },
       "(11,21,69,43)", Bg("ListBox", 3, 3)},
      {"GetHintBorderColor", [](P* A, TgxCanvas*) { return Str(A->GetHintBorderColor()); },
       Str(clWindowFrame), ""},
      {"DrawHintBackground",
       [](P* A, TgxCanvas* C) { return A->DrawHintBackground(C, R, clInfoBk), std::string(); }, "",
       Bg("ToolTip", 1, 1, TRect(6, 16, 74, 48))},
      {"ScreenTipGetDescriptionTextColor",
       [](P* A, TgxCanvas*) { return Str(A->ScreenTipGetDescriptionTextColor()); }, "0xDB0101",
       "color ToolTip 1 1 3803"},
      {"ScreenTipGetTitleTextColor", [](P* A, TgxCanvas*) { return Str(A->ScreenTipGetTitleTextColor()); },
       "0xDB0101", "color ToolTip 1 1 3803", fbNone},

      // Drop-down list boxes
      {"DropDownListBoxItemTextColor",
       [](P* A, TgxCanvas*) { return Str(A->DropDownListBoxItemTextColor(true)); }, "0xDB010E",
       "color Menu 14 1 3803"},
      {"DropDownListBoxSeparatorSize",
       [](P* A, TgxCanvas*) { return std::to_string(A->DropDownListBoxSeparatorSize()); }, "20",
       "size Menu 15 0"},
      {"DrawDropDownListBoxBackground",
       [](P* A, TgxCanvas* C) { return A->DrawDropDownListBoxBackground(C, R, true), std::string(); }, "",
       "color Menu 9 0 3804; color Menu 9 0 3805; " + Bg("Menu", 9, 0, TRect(12, 22, 68, 42)), fbStylesOff},
      {"DrawDropDownListBoxGutterBackground",
       [](P* A, TgxCanvas* C) { return A->DrawDropDownListBoxGutterBackground(C, R), std::string(); }, "",
       Bg("Menu", 13, 0)},
      {"DrawDropDownListBoxSelection",
       [](P* A, TgxCanvas* C) {
         return A->DrawDropDownListBoxSelection(C, R, TRect(10, 20, 30, 44)), std::string();
       },
       "", Bg("Menu", 14, 2)},
      {"DrawDropDownListBoxSeparator",
       [](P* A, TgxCanvas* C) {
         // The line starts 2 pixels right of the gutter, at 30 + 2 = 32. Part 15 in state 0 is 20
         // high and is centred in the 24 of R, which leaves 2 above and below: 22 to 42.
         return A->DrawDropDownListBoxSeparator(C, R, TRect(10, 20, 30, 44)), std::string();
       },
       "", "size Menu 15 0; " + Bg("Menu", 15, 0, TRect(32, 22, 70, 42))},

      // Track bars
      {"DrawTrackBarTrack horizontal",
       [](P* A, TgxCanvas* C) {
         return A->DrawTrackBarTrack(C, R, TRect(), false, true, true, clDefault), std::string();
       },
       "", Bg("TrackBar", 1, 1)},
      {"DrawTrackBarTrack vertical",
       [](P* A, TgxCanvas* C) {
         return A->DrawTrackBarTrack(C, R, TRect(), false, false, false, clDefault), std::string();
       },
       "", Bg("TrackBar", 2, 1)},
      {"DrawTrackBarThumb up horizontal hot",
       [](P* A, TgxCanvas* C) {
         // The thumb's part follows from direction and orientation: on a horizontal bar both, down
         // and up are 3, 4 and 5; on a vertical bar both, up and down are 6, 7 and 8.
         return A->DrawTrackBarThumb(C, R, gxbsHot, true, tbtaUp, clDefault), std::string();
       },
       "", Bg("TrackBar", 5, 2)},
      {"DrawTrackBarThumb down horizontal pressed",
       [](P* A, TgxCanvas* C) {
         return A->DrawTrackBarThumb(C, R, gxbsPressed, true, tbtaDown, clDefault), std::string();
       },
       "", Bg("TrackBar", 4, 3)},
      {"DrawTrackBarThumb both horizontal normal",
       [](P* A, TgxCanvas* C) {
         return A->DrawTrackBarThumb(C, R, gxbsNormal, true, tbtaBoth, clDefault), std::string();
       },
       "", Bg("TrackBar", 3, 1)},
      {"DrawTrackBarThumb up vertical default",
       [](P* A, TgxCanvas* C) {
         // The default state is drawn as hot, state 2, although check boxes treat it as normal.
         return A->DrawTrackBarThumb(C, R, gxbsDefault, false, tbtaUp, clDefault), std::string();
       },
       "", Bg("TrackBar", 7, 2)},
      {"DrawTrackBarThumb down vertical disabled",
       [](P* A, TgxCanvas* C) {
         return A->DrawTrackBarThumb(C, R, gxbsDisabled, false, tbtaDown, clDefault), std::string();
       },
       "", Bg("TrackBar", 8, 5)},
      {"DrawTrackBarThumb both vertical",
       [](P* A, TgxCanvas* C) {
         return A->DrawTrackBarThumb(C, R, gxbsNormal, false, tbtaBoth, clDefault), std::string();
       },
       "", Bg("TrackBar", 6, 1)},
      {"CorrectThumbRect",
       [](P* A, TgxCanvas* C) {
         // The thumb takes its size from part 3, 13 x 21, and is centred in R: 10 + 47 / 2 gives
         // 33 to 46 across, and 20 + 3 / 2 gives 21 to 42 down. The whole-number division drops
         // the odd half.
         TRect B = R;
         A->CorrectThumbRect(C, B, true, tbtaBoth);
         return Str(B);
       },
       "(33,21,46,42)", "size TrackBar 3 1 draw " + RR},
      {"DrawRangeTrackBarLeftThumb",
       [](P* A, TgxCanvas* C) {
         // A range thumb uses the two-sided part 3 even with tbtaUp, and grows by 1 pixel to the
         // right, to 71. On a vertical bar, in the next row, the part is 6 and the extra pixel
         // goes to the bottom.
         return A->DrawRangeTrackBarLeftThumb(C, R, gxbsHot, true, tbtaUp, clDefault), std::string();
       },
       "", Bg("TrackBar", 3, 2, TRect(10, 20, 71, 44)), fbNone},
      {"DrawRangeTrackBarRightThumb",
       [](P* A, TgxCanvas* C) {
         return A->DrawRangeTrackBarRightThumb(C, R, gxbsPressed, false, tbtaDown, clDefault), std::string();
       },
       "", Bg("TrackBar", 6, 3, TRect(10, 20, 70, 45)), fbNone},

      // Scheduler, calendar, navigator
      {"DrawSchedulerNavigationButtonContent",
       [](P* A, TgxCanvas* C) {
         // The button is a tab part drawn turned, so its rectangle has R's sides exchanged, 24 x
         // 60, and starts at 0. The colour read after it is the one that ButtonSymbolColor reads
         // for a hot button.
         A->DrawSchedulerNavigationButtonContent(C, R, TRect(30, 26, 40, 38), true, gxbsHot);
         return std::string();
       },
       "", "bg Tab 1 2 (0,0,24,60); color Button 1 2 3803"},
      {"DrawSchedulerNavigatorButton normal as hot",
       [](P* A, TgxCanvas* C) { return A->DrawSchedulerNavigatorButton(C, R, gxbsNormal), std::string(); },
       "", Bg("ToolBar", 1, 2)},
      {"DrawSchedulerNavigatorButton hot as checked",
       [](P* A, TgxCanvas* C) { return A->DrawSchedulerNavigatorButton(C, R, gxbsHot), std::string(); }, "",
       Bg("ToolBar", 1, 5)},
      {"DrawSchedulerEventProgress",
       [VP](P* A, TgxCanvas* C) {
         // The frame is drawn over R first and the chunk over it, in the second rectangle.
         return A->DrawSchedulerEventProgress(C, R, TRect(10, 20, 40, 44), VP, false), std::string();
       },
       "", Bg("Progress", 1, 0) + "; " + Bg("Progress", 3, 0, TRect(10, 20, 40, 44))},
      {"DrawSchedulerSplitterBorder",
       [VP](P* A, TgxCanvas* C) { return A->DrawSchedulerSplitterBorder(C, R, VP, true), std::string(); }, "",
       "color ComboBox 1 1 3801"},
      {"DrawMonthHeader",
       [VP](P* A, TgxCanvas* C) {
         A->DrawMonthHeader(C, R, u"May", TgxNeighbors{nLeft}, VP, TgxArrowDirections{adLeft}, 0, nullptr);
         return std::string();
       },
       "", Bg("Header", 1, 1) + "; text Header 1 1 " + RR + " May 0x002825", fbNone},
      {"DrawModernCalendarDateCellSelection selected hot",
       [](P* A, TgxCanvas* C) {
         // Selection combines with what comes with it: selected and hot give state 6, selected and
         // focused 3, selected alone 5, hot alone 2. A day that is just marked makes no theme
         // call.
         return A->DrawModernCalendarDateCellSelection(C, R, TgxCalendarElementStates{cesSelected, cesHot}),
                std::string();
       },
       "", Bg("Explorer::ListView", 1, 6)},
      {"DrawModernCalendarDateCellSelection selected focused",
       [](P* A, TgxCanvas* C) {
         return A->DrawModernCalendarDateCellSelection(C, R,
                                                       TgxCalendarElementStates{cesSelected, cesFocused}),
                std::string();
       },
       "", Bg("Explorer::ListView", 1, 3)},
      {"DrawModernCalendarDateCellSelection selected",
       [](P* A, TgxCanvas* C) {
         return A->DrawModernCalendarDateCellSelection(C, R, TgxCalendarElementStates{cesSelected}),
                std::string();
       },
       "", Bg("Explorer::ListView", 1, 5)},
      {"DrawModernCalendarDateCellSelection hot",
       [](P* A, TgxCanvas* C) {
         return A->DrawModernCalendarDateCellSelection(C, R, TgxCalendarElementStates{cesHot}), std::string();
       },
       "", Bg("Explorer::ListView", 1, 2)},
      {"DrawModernCalendarDateCellSelection marked",
       [](P* A, TgxCanvas* C) {
         return A->DrawModernCalendarDateCellSelection(C, R, TgxCalendarElementStates{cesMarked}),
                std::string();
       },
       "", ""},
      {"GetModernCalendarHeaderTextColor",
       [](P* A, TgxCanvas*) { return Str(A->GetModernCalendarHeaderTextColor(TgxCalendarElementStates{})); },
       "0xDB0106", "color TEXTSTYLE 6 1 3803"},
      {"GetBackButtonSize", [](P* A, TgxCanvas*) { return Str(A->GetBackButtonSize()); }, "11x20",
       "size Navigation 1 0"},
      {"DrawBackButton",
       [](P* A, TgxCanvas* C) { return A->DrawBackButton(C, R, gxbsPressed), std::string(); }, "",
       Bg("Navigation", 1, 3)},

      // Galleries, wheel pickers
      {"DrawGalleryItemSelectionFirst",
       [](P* A, TgxCanvas*) { return std::to_string(A->DrawGalleryItemSelectionFirst()); }, "1", ""},
      {"DrawGalleryItemSelection pressed",
       [Gallery](P* A, TgxCanvas* C) {
         // Pressed wins over checked and hover, state 3. Of the rows that follow, checked with
         // hover gives 6, checked alone 3, focus 5 even with hover, and hover alone 2.
         return A->DrawGalleryItemSelection(C, R, Gallery(true, true, true, false)), std::string();
       },
       "", Bg("Explorer::ListView", 1, 3)},
      {"DrawGalleryItemSelection checked hover",
       [Gallery](P* A, TgxCanvas* C) {
         return A->DrawGalleryItemSelection(C, R, Gallery(true, true, false, false)), std::string();
       },
       "", Bg("Explorer::ListView", 1, 6)},
      {"DrawGalleryItemSelection checked",
       [Gallery](P* A, TgxCanvas* C) {
         return A->DrawGalleryItemSelection(C, R, Gallery(true, false, false, false)), std::string();
       },
       "", Bg("Explorer::ListView", 1, 3)},
      {"DrawGalleryItemSelection focused",
       [Gallery](P* A, TgxCanvas* C) {
         return A->DrawGalleryItemSelection(C, R, Gallery(false, true, false, true)), std::string();
       },
       "", Bg("Explorer::ListView", 1, 5)},
      {"DrawGalleryItemSelection hover",
       [Gallery](P* A, TgxCanvas* C) {
         return A->DrawGalleryItemSelection(C, R, Gallery(false, true, false, false)), std::string();
       },
       "", Bg("Explorer::ListView", 1, 2)},
      {"DrawGalleryItemSelection plain",
       [Gallery](P* A, TgxCanvas* C) {
         return A->DrawGalleryItemSelection(C, R, Gallery(false, false, false, false)), std::string();
       },
       "", ""},
      {"DrawWheelPickerItemBackground pressed",
       [](P* A, TgxCanvas* C) { return A->DrawWheelPickerItemBackground(C, R, gxbsPressed), std::string(); },
       "", Bg("Explorer::ListView", 1, 3)},
      {"DrawWheelPickerItemBackground hot",
       [](P* A, TgxCanvas* C) { return A->DrawWheelPickerItemBackground(C, R, gxbsHot), std::string(); }, "",
       Bg("Explorer::ListView", 1, 5)},
      {"DrawWheelPickerItemBorder hot",
       [](P* A, TgxCanvas* C) { return A->DrawWheelPickerItemBorder(C, R, gxbsHot), std::string(); }, "", ""},

      // Breadcrumb edit
      {"BreadcrumbEditProgressChunkOverlaySize",
       [](P* A, TgxCanvas*) { return Str(A->BreadcrumbEditProgressChunkOverlaySize()); }, "18x20",
       "size Progress 8 0"},
      {"BreadcrumbEditButtonContentOffsets",
       [](P* A, TgxCanvas*) { return Str(A->BreadcrumbEditButtonContentOffsets(true, false)); }, "(3,2,3,5)",
       "margins Button 1 0 3602"},
      {"DrawBreadcrumbEditBorders all",
       [](P* A, TgxCanvas* C) {
         return A->DrawBreadcrumbEditBorders(C, R, gxBordersAll, kxbcsFocused), std::string();
       },
       "", Bg("Edit", 6, 5)},
      {"DrawBreadcrumbEditBorders left and top",
       [](P* A, TgxCanvas* C) {
         // Sides that are not asked for are pushed out by the theme margins of part 6 in state 0
         // for property 3601: 3 on the right, 70 to 73, and 5 at the bottom, 44 to 49. With the
         // four borders, as in the row above, no margins are read.
         return A->DrawBreadcrumbEditBorders(C, R, TgxBorders{bLeft, bTop}, kxbcsHot), std::string();
       },
       "", "margins Edit 6 0 3601; " + Bg("Edit", 6, 2, TRect(10, 20, 73, 49))},
      {"DrawBreadcrumbEditButton hot",
       [](P* A, TgxCanvas* C) {
         // The part is drawn larger than R so that its own edges fall outside: by the margins 2
         // and 5 at the top and bottom, 18 and 49, and by 1 at the left and right, 9 and 71.
         return A->DrawBreadcrumbEditButton(C, R, kxbcbsHot, true, false), std::string();
       },
       "", "margins Button 1 0 3602; " + Bg("Button", 1, 2, TRect(9, 18, 71, 49))},
      {"DrawBreadcrumbEditButton normal",
       [](P* A, TgxCanvas* C) {
         // A button in the normal state is left bare, and the margins are not asked either.
         return A->DrawBreadcrumbEditButton(C, R, kxbcbsNormal, true, false), std::string();
       },
       "", ""},
      {"DrawBreadcrumbEditDropDownButton",
       [](P* A, TgxCanvas* C) {
         return A->DrawBreadcrumbEditDropDownButton(C, R, kxbcbsPressed, false), std::string();
       },
       "", "margins Button 1 0 3602; " + Bg("Button", 1, 3, TRect(9, 18, 71, 49)), fbNone},
      {"DrawBreadcrumbEditNode with delimiter",
       [](P* A, TgxCanvas* C) { return A->DrawBreadcrumbEditNode(C, R, kxbcbsPressed, true), std::string(); },
       "", "margins Button 1 0 3602; " + Bg("Button", 1, 3, TRect(9, 18, 73, 49))},
      {"DrawBreadcrumbEditNode without delimiter",
       [](P* A, TgxCanvas* C) {
         // Without a delimiter the right edge goes out by 1, to 71. With one, in the row above, it
         // goes out by the right margin of 3, to 73. Focused draws as normal, state 1.
         return A->DrawBreadcrumbEditNode(C, R, kxbcbsFocused, false), std::string();
       },
       "", "margins Button 1 0 3602; " + Bg("Button", 1, 1, TRect(9, 18, 71, 49))},
      {"DrawBreadcrumbEditNodeDelimiter",
       [](P* A, TgxCanvas* C) { return A->DrawBreadcrumbEditNodeDelimiter(C, R, kxbcbsHot), std::string(); },
       "", "margins Button 1 0 3602; " + Bg("Button", 1, 2, TRect(9, 18, 71, 49))},
      {"DrawBreadcrumbEditProgressChunk",
       [](P* A, TgxCanvas* C) { return A->DrawBreadcrumbEditProgressChunk(C, R), std::string(); }, "",
       Bg("Progress", 3, 1)},
      {"DrawBreadcrumbEditProgressChunkOverlay",
       [](P* A, TgxCanvas* C) { return A->DrawBreadcrumbEditProgressChunkOverlay(C, R), std::string(); }, "",
       Bg("Progress", 8, 0)},
  };
}

TEST_F(NativePainter, EveryOverrideDrawsItsClassPartStateAndRectangle) {
  // Rows is called once, so what it reads while being built happens before the log is cleared for
  // the first row. Each row gets a new surface, so a clip or a drawing left by one row does not
  // reach the next.
  for (const Row& Case : Rows(Native.get(), Font.get())) {
    Surface S(100, 90);
    Recorder::Calls.clear();
    EXPECT_EQ(Case.Run(Native.get(), S.Canvas()), Case.Result) << Case.Name;
    EXPECT_EQ(Joined(Recorder::Calls), Case.Calls) << Case.Name;
  }
}

// The first pixel where two surfaces differ, or "" when they are the same.
std::string FirstDifference(const Surface& A, const Surface& B) {
  // Searches row by row and stops at the first difference, so a failure names one place and both
  // colours. The size of A sets the range, so both surfaces need the same size.
  for (Integer Y = 0; Y < A.Height(); ++Y)
    for (Integer X = 0; X < A.Width(); ++X)
      if (A.Pixel(X, Y) != B.Pixel(X, Y))
        return Str(TPoint(X, Y)) + " " + Str(A.Pixel(X, Y)) + " instead of " + Str(B.Pixel(X, Y));
  return "";
}

// Runs a row with the native and the Standard painter on white surfaces: the same answer and the same
// pixels, and no theme call at all.
void ExpectStandardResult(const Row& Case, P* ANative, P* AStandard, const char* AMode) {
  // Both painters start on white surfaces of one size. The log is cleared once and covers both
  // runs, so a theme call by either of them fails the row. A measure is compared by its text, a
  // drawing by its pixels.
  Surface A(100, 90), B(100, 90);
  Recorder::Calls.clear();
  EXPECT_EQ(Case.Run(ANative, A.Canvas()), Case.Run(AStandard, B.Canvas())) << Case.Name << AMode;
  EXPECT_EQ(FirstDifference(A, B), "") << Case.Name << AMode;
  EXPECT_EQ(Joined(Recorder::Calls), "") << Case.Name << AMode;
}

// The table is built while the recorder still answers; its expected calls are not used in this
// test, just Run and Fb. The first pass takes the rows of fbStandard and fbStylesOff, the second
// those of fbStandard alone, because with styles on and no class the others do not end in the
// Standard painter.
TEST_F(NativePainter, WithoutAThemeEveryFallbackIsTheStandardPainters) {
  const std::vector<Row> ARows = Rows(Native.get(), Font.get());
  // Visual styles off; then on, but with no class that opens.
  Recorder::Active = false;
  // The flag alone changes nothing: the manager keeps its answer until it is told that the theme
  // has changed.
  ThemeChanged();
  for (const Row& Case : ARows)
    if (Case.Fb != fbNone) ExpectStandardResult(Case, Native.get(), Standard.get(), " (styles off)");
  Recorder::Active = true;
  for (const char16_t* AClass : kxThemedObjectNameA)
    Recorder::Refused.insert(AClass);
  ThemeChanged();
  // Without this the second pass could repeat the first: it has to be the missing classes, not
  // switched-off styles, that lead to the Standard painter.
  ASSERT_TRUE(AreVisualStylesAvailable());
  for (const Row& Case : ARows)
    if (Case.Fb == fbStandard) ExpectStandardResult(Case, Native.get(), Standard.get(), " (no classes)");
}

// Radio buttons, size grips, date-navigator headers and popup borders are always themed while styles are
// on; when their class does not open they draw and measure as the Standard painter does, never with a
// 0 handle, and what they draw is there.
TEST_F(NativePainter, AlwaysThemedOperationsFallBackWhenTheirClassDoesNotOpen) {
  Recorder::Refused = {u"Button", u"ScrollBar", u"Header", u"ListBox"};
  ThemeChanged();
  const char* kNames[] = {"DrawRadioButton checked pressed", "RadioButtonSize", "SizeGripSize",
                          "DrawDateNavigatorDateHeader", "DrawEditPopupWindowBorder"};
  const std::vector<Row> ARows = Rows(Native.get(), Font.get());
  for (const char* AName : kNames) {
    // Rows are found by name, so a renamed row stops the test here and is not passed over in
    // silence. The std::string makes == compare characters and not addresses.
    const auto It =
        std::find_if(ARows.begin(), ARows.end(), [&](const Row& C) { return C.Name == std::string(AName); });
    ASSERT_NE(It, ARows.end()) << AName;
    ExpectStandardResult(*It, Native.get(), Standard.get(), "");
    Surface A(100, 90);
    const std::string AResult = It->Run(Native.get(), A.Canvas());
    // Equal results prove little if both painters did nothing. So either some of the 9000 pixels
    // are no longer white, or the answer is a text other than 0x0.
    EXPECT_TRUE(A.Count(clWhite) < 100 * 90 || (AResult != "0x0" && !AResult.empty())) << AName;
  }
  EXPECT_NE(Native->RadioButtonSize(), TSize(0, 0));
  EXPECT_NE(Native->SizeGripSize(), TSize(0, 0));
}

// A theme colour that cannot be read leaves the inherited colour, not the 255 the read starts with.
TEST_F(NativePainter, FailedColourReadsGiveTheInheritedColour) {
  // The class still opens and just the colour read fails, which is a different path from a class
  // that does not open.
  Recorder::ColorsFail = true;
  using Read = std::function<TColor(P*)>;
  const std::pair<const char*, Read> kReads[] = {
      {"DropDownListBoxItemTextColor", [](P* A) { return A->DropDownListBoxItemTextColor(false); }},
      {"DropDownListBoxItemTextColor selected", [](P* A) { return A->DropDownListBoxItemTextColor(true); }},
      {"DefaultCommandLinkTextColor", [](P* A) { return A->DefaultCommandLinkTextColor(gxbsHot, clNavy); }},
      {"ButtonColor", [](P* A) { return A->ButtonColor(gxbsNormal); }},
      {"ButtonSymbolColor", [](P* A) { return A->ButtonSymbolColor(gxbsPressed, clDefault); }},
      {"GroupBoxTextColor", [](P* A) { return A->GroupBoxTextColor(true, gxgpTop); }},
      {"DefaultSchedulerBorderColor", [](P* A) { return A->DefaultSchedulerBorderColor(); }},
      {"ScreenTipGetDescriptionTextColor", [](P* A) { return A->ScreenTipGetDescriptionTextColor(); }},
      {"GetModernCalendarHeaderTextColor",
       [](P* A) { return A->GetModernCalendarHeaderTextColor(TgxCalendarElementStates{}); }},
  };
  for (const auto& [AName, AReadColour] : kReads) {
    Recorder::Calls.clear();
    const TColor C = AReadColour(Native.get());
    EXPECT_EQ(Str(C), Str(AReadColour(Standard.get()))) << AName;
    // A failed read leaves 255 in the variable, so that value would show here if a method used it
    // without testing the result.
    EXPECT_NE(C, TColor(255)) << AName;
    // The log has to hold a colour request; without one the inherited answer would prove nothing
    // about failed reads.
    EXPECT_NE(Joined(Recorder::Calls).find("color "), std::string::npos) << AName << ": no read";
  }
  // The three outcomes of the read itself. With the class open and the read failing, the variable
  // is set to 255; with a successful read it gets the colour, 14 red and 1 green with 0xDB blue;
  // with no class it is not touched and keeps clNone.
  TColor C = clNone;
  EXPECT_FALSE(gxGetThemeColor(totMenu, 14, 1, 3803, C));
  EXPECT_EQ(C, TColor(255));
  Recorder::ColorsFail = false;
  EXPECT_TRUE(gxGetThemeColor(totMenu, 14, 1, 3803, C));
  EXPECT_EQ(Str(C), "0xDB010E");
  Recorder::Refused = {u"Menu"};
  ThemeChanged();
  C = clNone;
  EXPECT_FALSE(gxGetThemeColor(totMenu, 14, 1, 3803, C));
  EXPECT_EQ(C, clNone);
}

// A themed tree glyph keeps what follows from drawing over it.
TEST_F(NativePainter, ExpandButtonLeavesItsRectangleOutOfTheClip) {
  // The recorder draws nothing, so R stays white unless the fill reaches it. The fill is asked for
  // the whole surface but the clip holds back 60 x 24 = 1440 pixels, which leaves 9000 - 1440 =
  // 7560 red.
  Surface S(100, 90);
  Native->DrawExpandButton(S.Canvas(), R, false, clDefault);
  S.Canvas()->FillRect(TRect(0, 0, 100, 90), clRed);
  EXPECT_EQ(S.Count(clRed), 100 * 90 - R.Width() * R.Height());
  EXPECT_EQ(S.Count(clWhite, R), R.Width() * R.Height());
}

// Command-link backgrounds without a theme and indicator items always are the Flat painter's drawing.
TEST_F(NativePainter, CommandLinksAndIndicatorsHandOverToTheFlatPainter) {
  TgxCustomLookAndFeelPainter* AFlat = gxLookAndFeelPaintersManager()->GetPainter(lfsFlat);
  if (!AFlat) GTEST_SKIP() << "no Flat painter registered";
  Recorder::Refused = {u"Button"};
  ThemeChanged();
  Surface A(100, 90), B(100, 90);
  // The argument after the state is true for hot and false for normal, the one difference between
  // the two expected calls besides the state. The surfaces are not renewed between the steps, so
  // both painters draw over the same earlier picture.
  Native->DrawCommandLinkBackground(A.Canvas(), R, gxbsHot, clYellow);
  AFlat->DrawButton(B.Canvas(), R, u"", gxbsHot, true, clYellow, clDefault, false, false, gxbpButton);
  EXPECT_EQ(FirstDifference(A, B), "") << "hot command link";
  Native->DrawCommandLinkBackground(A.Canvas(), R, gxbsNormal, clYellow);
  AFlat->DrawButton(B.Canvas(), R, u"", gxbsNormal, false, clYellow, clDefault, false, false, gxbpButton);
  EXPECT_EQ(FirstDifference(A, B), "") << "normal command link";
  Native->DrawIndicatorItem(A.Canvas(), R, ikEdit, clBtnFace, nullptr);
  AFlat->DrawIndicatorItem(B.Canvas(), R, ikEdit, clBtnFace, nullptr);
  EXPECT_EQ(FirstDifference(A, B), "") << "indicator";
}

// The platform the program runs on for the life of the guard.
class ScopedPlatform {
 public:
  // Replaces the program-wide platform information, so methods that ask for the system version
  // take another path at once. Left at 0, the third number marks the workstation information as
  // not available.
  ScopedPlatform(Integer AMajor, Integer AMinor, Integer AWorkstationMajor = 0) {
    TkxPlatformVersion V;
    V.PlatformId = 2;
    V.MajorVersion = AMajor;
    V.MinorVersion = AMinor;
    V.WorkstationInfoAvailable = AWorkstationMajor > 0;
    V.WorkstationMajorVersion = AWorkstationMajor;
    InitPlatformInfo(V);
  }
  // Puts the default information back, not what was there before, so a guard inside another would
  // end the outer one's effect early. It also runs when an assertion leaves the test.
  ~ScopedPlatform() { InitPlatformInfo(); }
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;
};

// Before Vista: no command-link or overlay parts, the plain edit part, a framed popup border, thumbs and
// thumb sizes without the later adjustments, and a checked gallery item that does not light up.
TEST_F(NativePainter, OlderSystemsUseTheirOwnParts) {
  // Version 5.1 is Windows XP. ListBox is refused as well because the popup border of that system
  // must not depend on the class.
  ScopedPlatform AXP(5, 1);
  Recorder::Refused = {u"ListBox"};
  ThemeChanged();
  // These rows are run by the loop below and not by the fallback tests, so Fb has no effect here.
  // Where Result is empty the loop does not compare the answer; the two sizes left open that way
  // are compared with the Standard painter's afterwards.
  const Row kRows[] = {
      {"DefaultCommandLinkTextColor",
       [](P* A, TgxCanvas*) { return Str(A->DefaultCommandLinkTextColor(gxbsHot, clRed)); }, "0xDB0201",
       "color Button 1 2 3803"}, // the inherited colour: the button's symbol colour
      {"GetCommandLinkGlyphSize", [](P* A, TgxCanvas*) { return Str(A->GetCommandLinkGlyphSize()); }, "", ""},
      {"BreadcrumbEditProgressChunkOverlaySize",
       [](P* A, TgxCanvas*) { return Str(A->BreadcrumbEditProgressChunkOverlaySize()); }, "", ""},
      {"DrawBreadcrumbEditBorders",
       [](P* A, TgxCanvas* C) {
         return A->DrawBreadcrumbEditBorders(C, R, gxBordersAll, kxbcsDisabled), std::string();
       },
       "", Bg("Edit", 1, 4)},
      {"DrawEditPopupWindowBorder",
       [](P* A, TgxCanvas* C) {
         // No theme call is expected, but the rectangle shrinks by 1 on each side as it does with
         // the theme, so the contents land in the same place on both.
         TRect B = R;
         A->DrawEditPopupWindowBorder(C, B, epbsSingle, false);
         return Str(B);
       },
       "(11,21,69,43)", ""},
      {"DrawRangeTrackBarLeftThumb",
       [](P* A, TgxCanvas* C) {
         // The thumb stays in R, without the extra column to 71 of newer systems. The minimal
         // thumb in the next row is the bare 21 of the part, where the newer answer adds the
         // margins 2 and 5 and gives 28.
         return A->DrawRangeTrackBarLeftThumb(C, R, gxbsNormal, true, tbtaUp, clDefault), std::string();
       },
       "", Bg("TrackBar", 3, 1)},
      {"ScrollBarMinimalThumbSize",
       [](P* A, TgxCanvas*) { return std::to_string(A->ScrollBarMinimalThumbSize(true)); }, "21",
       "size ScrollBar 3 1"},
      {"DrawGalleryItemSelection checked hover",
       [](P* A, TgxCanvas* C) {
         TkxGalleryItemViewState S;
         S.Enabled = S.Checked = S.Hover = true;
         return A->DrawGalleryItemSelection(C, R, S), std::string();
       },
       "", Bg("Explorer::ListView", 1, 3)},
  };
  for (const Row& Case : kRows) {
    Surface S(100, 90);
    Recorder::Calls.clear();
    const std::string AResult = Case.Run(Native.get(), S.Canvas());
    if (!Case.Result.empty()) {
      EXPECT_EQ(AResult, Case.Result) << Case.Name;
    }
    EXPECT_EQ(Joined(Recorder::Calls), Case.Calls) << Case.Name;
  }
  // The sizes that have no part before Vista are the Standard painter's.
  EXPECT_EQ(Native->GetCommandLinkGlyphSize(), Standard->GetCommandLinkGlyphSize());
  EXPECT_EQ(Native->BreadcrumbEditProgressChunkOverlaySize(),
            Standard->BreadcrumbEditProgressChunkOverlaySize());
  // The popup border is a one-pixel frame in the button-text colour, whether the list box class opens or not.
  Surface S(100, 90);
  TRect B = R;
  Native->DrawEditPopupWindowBorder(S.Canvas(), B, epbsSingle, false);
  // The frame's outline is 2 x (60 + 24) less the 4 corners that both directions count: 164
  // pixels.
  EXPECT_EQ(S.Count(clBtnText), 2 * (R.Width() + R.Height()) - 4);
  // The frame lies on the edge of the rectangle as it was passed; B itself has been shrunk by the
  // call.
  EXPECT_EQ(S.BoxOf(clBtnText), R);
}

// From Windows 8 on, a small close button the theme makes narrower or lower than 10 pixels is 13 x 13.
TEST_F(NativePainter, SmallCloseButtonsBelowTenPixelsGrowFromWindows8On) {
  struct Case {
    SIZE Part;
    Integer Major, Minor;
    TSize Expected;
  };
  // Version 6.2 is Windows 8 and 6.1 Windows 7. One side under 10 is enough to make both sides 13;
  // exactly 10 stays, and so does a larger size that is not square. Below 6.2 the theme's 9 x 12
  // is returned as it is.
  const Case kCases[] = {
      {{9, 12}, 6, 2, {13, 13}}, {{12, 9}, 6, 2, {13, 13}},  {{10, 10}, 6, 2, {10, 10}},
      {{9, 12}, 6, 1, {9, 12}},  {{16, 14}, 6, 2, {16, 14}},
  };
  for (const Case& C : kCases) {
    ScopedPlatform APlatform(C.Major, C.Minor);
    // Replaces the recorder's formula, which would give 29 x 21 for this part, too large for the
    // case tested. SetUp clears it for the next test.
    Recorder::FixedSize = C.Part;
    EXPECT_EQ(Native->DoGetSmallCloseButtonSize(), C.Expected)
        << C.Part.cx << "x" << C.Part.cy << " on " << C.Minor;
  }
}

// The last header in the normal state takes the right-edge part under the blue and olive schemes only.
TEST_F(NativePainter, LastHeaderTakesTheRightEdgePartUnderTheBlueAndOliveSchemes) {
  struct Case {
    const char16_t* Scheme;
    bool IsLast;
    TgxButtonState State;
    Integer Part;
  };
  // Default and disabled count as normal for a header, so they take part 3 too. Hot keeps part 1
  // even on the last header under the blue scheme, and so does the normal state under Metallic.
  const Case kCases[] = {
      {u"NormalColor", true, gxbsNormal, 3},
      {u"HomeStead", true, gxbsDefault, 3},
      {u"HomeStead", true, gxbsDisabled, 3},
      {u"Metallic", true, gxbsNormal, 1},
      {u"NormalColor", false, gxbsNormal, 1},
      {u"NormalColor", true, gxbsHot, 1},
      {u"", true, gxbsNormal, 1},
  };
  for (const Case& C : kCases) {
    Recorder::ColorName = C.Scheme;
    // The scheme name is read when the Office 11 colours are refreshed, so setting ColorName alone
    // would leave the scheme of the row before in force.
    RefreshOffice11Colors();
    Surface S(100, 90);
    Recorder::Calls.clear();
    Native->DrawHeader(S.Canvas(), R, R, TgxNeighbors{}, gxBordersAll, C.State, taLeftJustify, vaTop, false,
                       false, u"", Font.get(), clBlack, clWhite, nullptr, C.IsLast, false);
    EXPECT_EQ(Joined(Recorder::Calls), Bg("Header", C.Part, C.State == gxbsHot ? 2 : 1))
        << std::string(C.Scheme, C.Scheme + std::char_traits<char16_t>::length(C.Scheme)) << " " << C.IsLast
        << " " << C.State;
  }
  Recorder::ColorName.clear();
  // The refreshed colours last beyond this test. Without the name function the refresh cannot take
  // a scheme from the recorder, so none of the names used here stays behind. TearDown puts the
  // pointer back.
  kxThemeLibraryMethodPointers().FGetCurrentThemeName = nullptr;
  RefreshOffice11Colors();
}

// What the themed parts frame themselves leaves no classic border, splitter or separator behind.
TEST_F(NativePainter, ElementsFramedByTheThemeDrawNothingOfTheirOwn) {
  using Draw = std::function<void(P*, TgxCanvas*)>;
  const std::pair<const char*, Draw> kDraws[] = {
      {"DrawCheckBorder", [](P* A, TgxCanvas* C) { A->DrawCheckBorder(C, R, gxbsHot); }},
      {"DrawTabBorder", [](P* A, TgxCanvas* C) { A->DrawTabBorder(C, R, bTop, gxBordersAll, false); }},
      {"DrawHeaderPressed", [](P* A, TgxCanvas* C) { A->DrawHeaderPressed(C, R); }},
      {"DrawSplitter", [](P* A, TgxCanvas* C) { A->DrawSplitter(C, R, true, true, true); }},
      {"DrawWheelPickerItemBorder",
       [](P* A, TgxCanvas* C) { A->DrawWheelPickerItemBorder(C, R, gxbsPressed); }},
  };
  for (const auto& [AName, ADraw] : kDraws) {
    // No colour is passed to these calls and lime is not one they would choose, so a pixel that is
    // no longer lime was drawn. The Standard painter has to change some pixels in the same call,
    // which shows that the silence of the native painter is its own and not due to the arguments.
    Surface A(100, 90, clLime), B(100, 90, clLime);
    ADraw(Native.get(), A.Canvas());
    ADraw(Standard.get(), B.Canvas());
    EXPECT_EQ(A.Count(clLime), 100 * 90) << AName;
    EXPECT_LT(B.Count(clLime), 100 * 90) << AName << ": the Standard painter draws it";
  }
}

// From Windows 10 on, a filter-row separator gets a grid-line frame on every side but the left.
TEST_F(NativePainter, FilterRowSeparatorIsFramedFromWindows10On) {
  Surface S(100, 90);
  Native->DrawFilterRowSeparator(S.Canvas(), R, clWhite);
  const TColor AGrid = Native->DefaultGridLineColor();
  // Top and bottom are 60 pixels and the right side 24, corners included. The left side is checked
  // without its corners, which belong to the top and bottom lines: fewer than 22 grid-coloured
  // pixels mean that there is no full line.
  EXPECT_EQ(S.Count(AGrid, TRect(R.Left, R.Top, R.Right, R.Top + 1)), R.Width());
  EXPECT_EQ(S.Count(AGrid, TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom)), R.Width());
  EXPECT_EQ(S.Count(AGrid, TRect(R.Right - 1, R.Top, R.Right, R.Bottom)), R.Height());
  EXPECT_LT(S.Count(AGrid, TRect(R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1)), R.Height() - 2);
}

// Sizes that do not come from the theme follow the screen.
TEST_F(NativePainter, FixedSizesFollowTheScreen) {
  // 144 dpi is 1.5 times 96. Halves round up: 7 gives 10.5 and so 11, 19 gives 28.5 and so 29,
  // while 8 and 18 come out whole as 12 and 27.
  for (const auto& [ADpi, ASorting, ANavigator] :
       {std::tuple{96, TPoint(7, 8), TSize(18, 19)}, std::tuple{144, TPoint(11, 12), TSize(27, 29)}}) {
    paintertest::ScopedDpi AScreen(ADpi);
    EXPECT_EQ(Native->SortingMarkSize(), ASorting) << ADpi;
    EXPECT_EQ(Native->NavigatorButtonMinSize(), ANavigator) << ADpi;
  }
}

// Answers that never ask the theme: the same with visual styles on and off, none of them the Standard
// painter's, and the button-area separator of a breadcrumb draws nothing either way.
TEST_F(NativePainter, AnswersThatNeedNoThemeHoldWithStylesOnAndOff) {
  // Each value carries its label in the text, so a failed comparison names the method, and one
  // vector can hold numbers, sizes and rectangles.
  auto Values = [](P* A) {
    return std::vector<std::string>{
        "text offset " + std::to_string(A->ButtonTextOffset()),
        "hot track " + std::to_string(A->IsButtonHotTrack()),
        "bevel " + Str(A->GetBevelMinimalShapeSize(kxbsBox)),
        "separator " + std::to_string(A->SeparatorSize()),
        "expand first " + std::to_string(A->DrawExpandButtonFirst()),
        "header hot track " + std::to_string(A->IsHeaderHotTrack()),
        "footer cells first " + std::to_string(A->FooterDrawCellsFirst()),
        "progress offsets " + Str(A->SchedulerEventProgressOffsets()),
        "pressed glyph offset " + Str(A->NavigatorButtonPressedGlyphOffset()),
        "crumb fading " + std::to_string(A->BreadcrumbEditIsFadingSupports()),
    };
  };
  const std::vector<std::string> kExpected = {"text offset 2",
                                              "hot track 1",
                                              "bevel 6x6",
                                              "separator 6",
                                              "expand first 0",
                                              "header hot track 1",
                                              "footer cells first 0",
                                              "progress offsets (3,3,3,3)",
                                              "pressed glyph offset (0,0)",
                                              "crumb fading 1"};
  const std::vector<std::string> AStandard = Values(Standard.get());
  for (const bool AStyles : {true, false}) {
    SCOPED_TRACE(AStyles ? "styles on" : "styles off");
    Recorder::Active = AStyles;
    ThemeChanged();
    Recorder::Calls.clear();
    const std::vector<std::string> ANative = Values(Native.get());
    EXPECT_EQ(ANative, kExpected);
    // A value equal to the Standard painter's would pass the check above even if the native
    // override were gone; this loop rules that out.
    for (std::size_t I = 0; I < ANative.size(); ++I)
      EXPECT_NE(ANative[I], AStandard[I]) << "a value of its own, not the inherited one";
    Surface S(100, 90, clLime);
    for (const TkxBreadcrumbEditState AState : {kxbcsNormal, kxbcsFocused, kxbcsHot, kxbcsDisabled})
      Native->DrawBreadcrumbEditButtonAreaSeparator(S.Canvas(), R, AState);
    EXPECT_EQ(S.Count(clLime), 100 * 90);
    // Covers the values as well as the separators, since the log was cleared before both.
    EXPECT_EQ(Joined(Recorder::Calls), "");
  }
}

// More answers of its own that ask no theme, some of them the painter base's again where the Standard
// painter has its own; a clock is the modern calendar's clock and sorting marks have no light edge.
TEST_F(NativePainter, ValuesAndDrawingsOfItsOwnWithoutATheme) {
  for (const bool AStyles : {true, false}) {
    SCOPED_TRACE(AStyles ? "styles on" : "styles off");
    Recorder::Active = AStyles;
    ThemeChanged();
    for (const TgxEditPopupBorderStyle AStyle : {epbsDefault, epbsSingle, epbsFrame3D, epbsFlat}) {
      EXPECT_EQ(Native->GetEditPopupWindowBorderWidth(AStyle), 1) << AStyle;
      EXPECT_EQ(Native->GetEditPopupWindowClientEdgeWidth(AStyle), 2) << AStyle;
    }
    EXPECT_EQ(Str(Native->DefaultSchedulerViewContentColor()), "0xD5FFFF");
    EXPECT_EQ(Str(Native->ToggleSwitchToggleColor(true)), "0xA0A0A0");
    EXPECT_EQ(Str(Native->ToggleSwitchToggleColor(false)), "0xC8C8C8");
    EXPECT_EQ(Native->AlertWindowCornerRadius(), 5);
    EXPECT_EQ(Native->BreadcrumbEditBordersSize(), TRect(1, 1, 1, 1));
    EXPECT_EQ(Native->BreadcrumbEditProgressChunkPadding(), TRect(0, 0, 0, 0));
    EXPECT_EQ(Native->BreadcrumbEditBackgroundColor(kxbcsHot), Native->DefaultContentColor());
    // The clock is as large as its face image, so its size follows the image and not a number of
    // its own.
    TkxSmartImage* AFace = Native->GetClockFace();
    ASSERT_NE(AFace, nullptr);
    EXPECT_EQ(Native->ClockSize(), AFace->GetSize());

    Surface A(100, 90), B(100, 90);
    Native->DrawClock(A.Canvas(), TRect(10, 5, 90, 85), EncodeTime(10, 8, 30, 0), clWhite);
    Native->DrawModernCalendarClock(B.Canvas(), TRect(10, 5, 90, 85), EncodeTime(10, 8, 30, 0), clWhite);
    EXPECT_EQ(FirstDifference(A, B), "") << "the clock";

    // M and N are kept for both directions, so the counts add up: a light pixel from either the
    // ascending or the descending mark would break the zero. Lime keeps the start free of both
    // edge colours.
    Surface M(100, 90, clLime), N(100, 90, clLime);
    for (const bool AAscending : {true, false}) {
      Native->DrawSortingMark(M.Canvas(), TRect(10, 20, 17, 28), AAscending);
      Native->DrawSummarySortingMark(M.Canvas(), TRect(30, 20, 37, 29), AAscending);
      Standard->DrawSortingMark(N.Canvas(), TRect(10, 20, 17, 28), AAscending);
      EXPECT_GT(M.Count(clBtnShadow), 0);
      EXPECT_EQ(M.Count(clBtnHighlight), 0) << "no light edge";
      EXPECT_GT(N.Count(clBtnHighlight), 0) << "the Standard painter's mark has one";
    }
  }
}

// These are the states that the push-button rows above expect for part 1. Default takes 5, after
// the other four, which run from normal 1 to disabled 4.
TEST(NativePainterStates, PushButtonStateTable) {
  const std::pair<TgxButtonState, Integer> kCases[] = {
      {gxbsDefault, 5}, {gxbsNormal, 1}, {gxbsHot, 2}, {gxbsPressed, 3}, {gxbsDisabled, 4}};
  for (const auto& [AState, AExpected] : kCases)
    EXPECT_EQ(BtnStateToXPBtnState(AState), AExpected) << AState;
}

} // namespace
