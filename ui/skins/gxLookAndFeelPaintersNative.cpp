/*
 * Draws controls with the parts of the current Windows theme and hands over to the inherited
 * painter when the needed theme cannot be opened. A typical drawing method opens the theme of its
 * object type, turns the control's state into the theme's state number through one of the tables,
 * and draws one numbered part. The size, margin and colour queries ask the same parts, so that
 * layout agrees with drawing, and use the inherited answer when the theme gives none. Theme
 * handles are asked for on each call and not stored here. The painter reaches the standard table
 * through the registration routine at the end.
 */
#include "ui/skins/gxLookAndFeelPaintersNative.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// Theme properties read here.
constexpr int kPropSizingMargins = 3601;
constexpr int kPropContentMargins = 3602;
constexpr int kPropColor = 204;
constexpr int kPropBorderColor = 3801;
constexpr int kPropTextColor = 3803;
constexpr int kPropEdgeLightColor = 3804;
constexpr int kPropEdgeHighlightColor = 3805;

// States by TgxButtonState (default, normal, hot, pressed, disabled).
using TStateRow = std::array<int, 5>;
// The tables are indexed by the numeric value of TgxButtonState, so their columns must follow the
// order of that enumeration.
constexpr TStateRow kPushButtonStates = {5, 1, 2, 3, 4};
// For parts without a look for the default button: default shares state 1 with normal.
constexpr TStateRow kPlainStates = {1, 1, 2, 3, 4};
// The header parts are drawn here with three looks only, so a disabled header falls back to state
// 1, the normal one.
constexpr TStateRow kHeaderStates = {1, 1, 2, 3, 1};
// Pressed must stay 3 here and in kPlainStates, because DrawThemedTab treats state 3 as the tab
// that joins its page.
constexpr TStateRow kLayoutCaptionTabStates = {1, 1, 2, 3, 5};
constexpr TStateRow kNavigatorToolButtonStates = {2, 2, 5, 3, 4};
constexpr TStateRow kTrackBarThumbStates = {2, 1, 2, 3, 5};
// The first state of each arrow direction (up, down, left, right); the row adds to it.
constexpr int kArrowFirstState[] = {1, 5, 9, 13};
// The first state of each check state (unchecked, checked, grayed).
constexpr int kCheckFirstState[] = {1, 5, 9};
// Added to the first state of a group. A checked box (5) that is hot (1) gives 6, and a left arrow
// (9) that is pressed (2) gives 11. Default and normal both add 0.
constexpr TStateRow kFromFirstState = {0, 0, 1, 2, 3};
// Breadcrumb buttons and node parts: normal and disabled draw nothing (0).
constexpr int kBreadcrumbButtonStates[] = {0, 1, 2, 3, 0};
// Indexed by TkxBreadcrumbEditState, so the order must follow that enumeration.
constexpr int kBreadcrumbEditStates[] = {1, 5, 2, 4};

// There is no range check: the state must be one of the five that the tables have a column for.
int StateOf(const TStateRow& ARow, TgxButtonState AState) {
  return ARow[static_cast<std::size_t>(AState)];
}

// The thumb part of a track bar by ticks (up, down, both), vertical first.
int TrackBarThumbPart(TgxTrackBarTicksAlign ATicks, bool AHorizontal) {
  // Each row is indexed by the ticks value. A thumb with ticks on both sides, for example, is part
  // 6 when vertical and part 3 when horizontal.
  static constexpr int kVertical[] = {7, 8, 6};
  static constexpr int kHorizontal[] = {5, 4, 3};
  return AHorizontal ? kHorizontal[ATicks] : kVertical[ATicks];
}

// Group expand buttons have normal, hot and pressed looks; default and disabled draw as normal.
int GroupExpandState(TgxButtonState AState) {
  switch (AState) {
  case gxbsHot:
    return 2;
  case gxbsPressed:
    return 3;
  default:
    return 1;
  }
}

const TThemeLibraryMethodPointersKeeper& Library() {
  // The entries are function pointers into the theme library and may be null. The helpers below
  // check the one they need before calling it and report failure when it is absent.
  return kxThemeLibraryMethodPointers();
}

void Background(TkxTheme ATheme, TgxCanvas* ACanvas, int APartId, int AStateId, const TRect& R,
                const TRect* AClipRect = nullptr) {
  // The result is not passed on, so a part that the theme cannot draw leaves the canvas as it was.
  // With a clip rectangle, R still sets the part's shape while only the pixels inside the clip
  // change.
  DrawThemeBackground(ATheme, ACanvas->Handle(), APartId, AStateId, R, AClipRect);
}

// Asks for TS_TRUE, the size of the part without stretching. On failure ASize is not touched, so
// the caller must test the result before reading it. DC may be null when only measuring.
bool TruePartSize(TkxTheme ATheme, HDC DC, int APartId, int AStateId, TSize& ASize) {
  SIZE S{};
  if (FAILED(GetThemePartSize(ATheme, DC, APartId, AStateId, TS_TRUE, S))) return false;
  ASize = TSize(S.cx, S.cy);
  return true;
}

// AContent is written only on success. DrawTabsRoot relies on this: it fills its variable
// beforehand and reads it without testing the result.
bool ContentRect(TkxTheme ATheme, HDC DC, int APartId, int AStateId, const TRect& R, TRect& AContent) {
  if (!Library().FGetThemeBackgroundContentRect) return false;
  const RECT Bounds = R;
  RECT Content{};
  if (FAILED(Library().FGetThemeBackgroundContentRect(ATheme, DC, APartId, AStateId, &Bounds, &Content)))
    return false;
  AContent = Content;
  return true;
}

// Margins as a rectangle of the left, top, right and bottom widths.
bool Margins(TkxTheme ATheme, int APartId, int AStateId, int APropId, TRect& AMargins) {
  if (!Library().FGetThemeMargins) return false;
  MARGINS M{};
  if (FAILED(Library().FGetThemeMargins(ATheme, nullptr, APartId, AStateId, APropId, nullptr, &M)))
    return false;
  // MARGINS keeps its fields in the order left, right, top, bottom, so they are copied by name
  // into the order of a rectangle. On failure AMargins keeps its old value, which is why callers
  // that go on without margins clear it.
  AMargins = TRect(M.LeftWidth, M.TopHeight, M.RightWidth, M.BottomHeight);
  return true;
}

// The left inset of a part's content inside (0, 0, 100, 100), or -1 when it cannot be read.
Integer ContentLeft(TkxTheme ATheme, int APartId, int AStateId) {
  TRect C;
  // The bounds begin at 0, so the content's left coordinate is itself the inset. Zero is a valid
  // inset, and callers therefore accept a value >= 0 and treat only -1 as a failure.
  return ContentRect(ATheme, nullptr, APartId, AStateId, TRect(0, 0, 100, 100), C) ? C.Left : -1;
}

TgxCustomLookAndFeelPainter* FlatPainter() {
  // There is no manager outside the painters unit's lifetime, and the flat painter may have been
  // unregistered, so the result can be null in either case.
  TgxLookAndFeelPaintersManager* M = gxLookAndFeelPaintersManager();
  return M ? M->GetPainter(lfsFlat) : nullptr;
}

bool IsHotOrPressed(TgxButtonState AState) {
  return AState == gxbsHot || AState == gxbsPressed;
}

// Copies the canvas under R into a 32-bit bitmap of R's size.
TOwned<TgxBitmap32> CopyOfCanvas(TgxCanvas* ACanvas, const TRect& R) {
  // The bitmap starts with the pixels already on the canvas, so the transparent areas of a part
  // drawn into it blend with the real background once it is copied back.
  TOwned<TgxBitmap32> B = MakeOwned<TgxBitmap32>(R.Width(), R.Height());
  BitBlt(B->Canvas()->Handle(), 0, 0, R.Width(), R.Height(), ACanvas->Handle(), R.Left, R.Top, SRCCOPY);
  return B;
}

void PutOnCanvas(TgxCanvas* ACanvas, const TRect& R, TgxBitmap32* B) {
  // Copies R's width and height from the bitmap's top left corner, so a bitmap that was turned
  // must be turned back to R's shape first.
  BitBlt(ACanvas->Handle(), R.Left, R.Top, R.Width(), R.Height(), B->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// A rectangle's coordinates with X and Y swapped.
TRect Transposed(const TRect& R) {
  // For example (0, 0, 100, 30) becomes (0, 0, 30, 100). It maps rectangles the way the flipped
  // quarter turn in DrawThemedTab maps pixels.
  return TRect(R.Top, R.Left, R.Bottom, R.Right);
}

} // namespace

Integer BtnStateToXPBtnState(TgxButtonState AState) {
  // Used for the push button and also for the command link and its glyph. The default button is
  // the odd one out, as it comes first in the enumeration but has the last state number, 5.
  return StateOf(kPushButtonStates, AState);
}

bool gxGetThemeColor(TkxThemedObjectType AObjectType, Integer APartId, Integer AStateId, Integer APropId,
                     TColor& AColor) {
  const TkxTheme T = OpenTheme(AObjectType);
  if (!T) return false;
  // When the theme opens but the property cannot be read, AColor receives this 255, and when no
  // theme opens AColor is not written at all. The colour has meaning only when the answer is True.
  COLORREF C = 255;
  const HRESULT R =
      Library().FGetThemeColor ? Library().FGetThemeColor(T, APartId, AStateId, APropId, &C) : E_NOTIMPL;
  AColor = static_cast<TColor>(C);
  return SUCCEEDED(R);
}

namespace {

// The colour of a theme property, or what AFallback answers where the theme gives none.
template <class F>
TColor ThemeColorOr(TkxThemedObjectType AObjectType, Integer APartId, Integer AStateId, Integer APropId,
                    F AFallback) {
  TColor C;
  // AFallback is a callable and not a value, so the inherited colour is worked out only when the
  // theme has none.
  return gxGetThemeColor(AObjectType, APartId, AStateId, APropId, C) ? C : AFallback();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Identity and life

void TgxWinXPLookAndFeelPainter::AfterConstruction() {
  Inherited::AfterConstruction();
  // The glyphs live as long as the painter. NativeZoomButtonDraw and NativeZoomButtonGetMinSize
  // use them without loading them, and the latter reads their size without a null check, so they
  // must be created here first.
  FZoomInButtonGlyph = New<TgxBitmap32>();
  FZoomInButtonGlyph->LoadFromResourceName(HInstance, u"GX_ZOOMINBUTTONGLYPH");
  FZoomOutButtonGlyph = New<TgxBitmap32>();
  FZoomOutButtonGlyph->LoadFromResourceName(HInstance, u"GX_ZOOMOUTBUTTONGLYPH");
}

void TgxWinXPLookAndFeelPainter::Destroy() {
  FreeAndNil(FZoomInButtonGlyph);
  FreeAndNil(FZoomOutButtonGlyph);
  Inherited::Destroy();
}

String TgxWinXPLookAndFeelPainter::LookAndFeelName() {
  // This is the key in the manager's registry. Register refuses a second painter with this name in
  // whatever case.
  return u"Native";
}
TgxLookAndFeelStyle TgxWinXPLookAndFeelPainter::LookAndFeelStyle() {
  return lfsNative;
}
bool TgxWinXPLookAndFeelPainter::NeedRedrawOnResize() {
  // Themed parts are fitted to the whole rectangle, so after a resize the old pixels no longer
  // match. The question is put for visual styles as a whole and not for one theme.
  return AreVisualStylesAvailable();
}

void TgxWinXPLookAndFeelPainter::DrawContent(TgxCanvas* ACanvas, TkxTheme ATheme, Integer APartId,
                                             Integer AStateId, const TRect& /*ABounds*/,
                                             const TRect& ATextAreaBounds, TAlignment AAlignmentHorz,
                                             TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                             bool AShowEndEllipsis, bool AShowPrefix, const String& AText,
                                             TFont* AFont, TColor ATextColor, TColor /*ABkColor*/) {
  static constexpr DWORD kHorz[] = {DT_LEFT, DT_RIGHT, DT_CENTER};  // taLeftJustify, taRightJustify, taCenter
  static constexpr DWORD kVert[] = {DT_TOP, DT_BOTTOM, DT_VCENTER}; // vaTop, vaBottom, vaCenter
  // Draws text only; the caller must have drawn the background. Leaving early on empty text also
  // lets callers pass a null font and default colours when they have nothing to write.
  if (AText.empty()) return;
  // The font and colour stay on the canvas after the call. A null font means that the canvas keeps
  // the one it has.
  if (AFont) ACanvas->Font()->Assign(AFont);
  ACanvas->Font()->SetColor(ATextColor);
  TRect R = ATextAreaBounds;
  // The system text drawing honours DT_VCENTER and DT_BOTTOM only for a single line. For wrapped
  // text the rectangle itself is moved to get the vertical alignment.
  if (AMultiLine)
    ACanvas->AlignMultiLineTextRectVertically(R, AText, AAlignmentVert, true, AShowPrefix, true, false,
                                              AShowEndEllipsis);
  // Without a prefix DT_NOPREFIX is set, so an ampersand in the text is shown as a character and
  // does not underline the next one. The length of -1 in the call below means the whole string.
  const DWORD AFlags = kHorz[AAlignmentHorz] | DT_EDITCONTROL | kVert[AAlignmentVert] |
                       (AShowEndEllipsis ? DT_END_ELLIPSIS : 0) | (AShowPrefix ? 0 : DT_NOPREFIX) |
                       (AMultiLine ? DT_WORDBREAK : DT_SINGLELINE);
  DrawThemeText(ATheme, ACanvas->Handle(), APartId, AStateId, AText, -1, AFlags, 0, R);
}

// ---------------------------------------------------------------------------------------------------
// Buttons and command links

void TgxWinXPLookAndFeelPainter::DrawButton(TgxCanvas* ACanvas, const TRect& R, const String& ACaption,
                                            TgxButtonState AState, bool ADrawBorder, TColor AColor,
                                            TColor ATextColor, bool AWordWrap, bool AIsToolButton,
                                            TgxButtonPart APart) {
  // Tool buttons take their look from the tool bar theme. Both themes are drawn with part 1 and
  // the same state numbers, so the rest of the method is shared.
  const TkxTheme T = OpenTheme(AIsToolButton ? totToolBar : totButton);
  if (!T) {
    Inherited::DrawButton(ACanvas, R, ACaption, AState, ADrawBorder, AColor, ATextColor, AWordWrap,
                          AIsToolButton, APart);
    return;
  }
  const int S = BtnStateToXPBtnState(AState);
  // From here on the theme decides the look: the colours, the border flag, word wrap and APart
  // matter only to the inherited version above.
  Background(T, ACanvas, 1, S, R);
  if (!ACaption.empty())
    DrawThemeText(T, ACanvas->Handle(), 1, S, ACaption, -1, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, R);
}

void TgxWinXPLookAndFeelPainter::DrawSmallButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  // With a theme, the default colours passed here play no part; without one they reach the
  // inherited button.
  DrawButton(ACanvas, R, String(), AState, true, clDefault, clDefault, false, false, gxbpButton);
}

void TgxWinXPLookAndFeelPainter::DrawArrowBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  // The border of an arrow button is the full push button background, so the arrow must be drawn
  // after it.
  if (const TkxTheme T = OpenTheme(totButton))
    Background(T, ACanvas, 1, BtnStateToXPBtnState(AState), R);
  else
    Inherited::DrawArrowBorder(ACanvas, R, AState);
}

Integer TgxWinXPLookAndFeelPainter::ButtonBorderSize(TgxButtonState AState) {
  if (const TkxTheme T = OpenTheme(totButton)) {
    // The distance from the button's edge to its content is taken as the border. An inset of 0 is
    // accepted, and only a failed query leads to the inherited size.
    const Integer L = ContentLeft(T, 1, BtnStateToXPBtnState(AState));
    if (L >= 0) return L;
  }
  // The Standard painter's ring for the state: a default button's is a pixel wider than the others.
  return Inherited::ButtonBorderSize(AState);
}

TColor TgxWinXPLookAndFeelPainter::ButtonColor(TgxButtonState AState) {
  return ThemeColorOr(totButton, 1, BtnStateToXPBtnState(AState), kPropColor,
                      [&] { return Inherited::ButtonColor(AState); });
}

TColor TgxWinXPLookAndFeelPainter::ButtonSymbolColor(TgxButtonState AState, TColor ADefaultColor) {
  return ThemeColorOr(totButton, 1, BtnStateToXPBtnState(AState), kPropTextColor,
                      [&] { return Inherited::ButtonSymbolColor(AState, ADefaultColor); });
}

TRect TgxWinXPLookAndFeelPainter::ButtonFocusRect(TgxCanvas* ACanvas, const TRect& R) {
  TRect C;
  // The method is given no state, so the content rectangle of the normal look (state 1) is used
  // for buttons in other states too.
  if (const TkxTheme T = OpenTheme(totButton))
    if (ContentRect(T, ACanvas->Handle(), 1, 1, R, C)) return C;
  return Inherited::ButtonFocusRect(ACanvas, R);
}

Integer TgxWinXPLookAndFeelPainter::ButtonTextOffset() {
  return 2;
}
// A themed caption stays put when pressed; a classic one moves as the Standard painter moves it.
Integer TgxWinXPLookAndFeelPainter::ButtonTextShift() {
  return OpenTheme(totButton) ? 0 : Inherited::ButtonTextShift();
}
bool TgxWinXPLookAndFeelPainter::IsButtonHotTrack() {
  return true;
}

TColor TgxWinXPLookAndFeelPainter::DefaultCommandLinkTextColor(TgxButtonState AState, TColor ADefaultColor) {
  TColor C;
  // Part 6 is asked for only on Windows Vista or later. On older systems the inherited colour is
  // used even when a button theme is open.
  if (IsWinVistaOrLater && gxGetThemeColor(totButton, 6, BtnStateToXPBtnState(AState), kPropTextColor, C))
    return C;
  return Inherited::DefaultCommandLinkTextColor(AState, ADefaultColor);
}

void TgxWinXPLookAndFeelPainter::DrawCommandLinkBackground(TgxCanvas* ACanvas, const TRect& R,
                                                           TgxButtonState AState, TColor AColor) {
  // The theme is left null on systems before Vista as well as when none is open, so both cases
  // take the same fallback path. There the flat painter draws a button that has a border only
  // while hot or pressed, and the inherited version serves when no flat painter is registered.
  const TkxTheme T = IsWinVistaOrLater ? OpenTheme(totButton) : nullptr;
  if (T)
    Background(T, ACanvas, 6, BtnStateToXPBtnState(AState), R);
  else if (TgxCustomLookAndFeelPainter* Flat = FlatPainter())
    Flat->DrawButton(ACanvas, R, String(), AState, IsHotOrPressed(AState), AColor, clDefault, false, false,
                     gxbpButton);
  else
    Inherited::DrawCommandLinkBackground(ACanvas, R, AState, AColor);
}

void TgxWinXPLookAndFeelPainter::DrawCommandLinkGlyph(TgxCanvas* ACanvas, const TPoint& AGlyphPos,
                                                      TgxButtonState AState) {
  const TkxTheme T = IsWinVistaOrLater ? OpenTheme(totButton) : nullptr;
  if (!T) return Inherited::DrawCommandLinkGlyph(ACanvas, AGlyphPos, AState);
  // Drawn at the size that GetCommandLinkGlyphSize reports, so the space reserved by the layout
  // and the pixels painted agree.
  const TSize S = GetCommandLinkGlyphSize();
  Background(T, ACanvas, 7, BtnStateToXPBtnState(AState), gxRectBounds(AGlyphPos, S.cx, S.cy));
}

TSize TgxWinXPLookAndFeelPainter::GetCommandLinkGlyphSize() {
  TSize S;
  const TkxTheme T = IsWinVistaOrLater ? OpenTheme(totButton) : nullptr;
  // Measured in state 1 only, so the reserved space stays the same as the button's state changes.
  if (T && TruePartSize(T, nullptr, 7, 1, S)) return S;
  return Inherited::GetCommandLinkGlyphSize();
}

TRect TgxWinXPLookAndFeelPainter::GetCommandLinkMargins() {
  TRect M;
  const TkxTheme T = IsWinVistaOrLater ? OpenTheme(totButton) : nullptr;
  // Needs both the open theme and readable margins; failing either, the inherited margins are
  // used.
  if (T && Margins(T, 6, 0, kPropContentMargins, M)) return M;
  return Inherited::GetCommandLinkMargins();
}

// False means that nothing has been drawn, so the caller can safely draw the whole inherited
// button instead. True means both the background and the glyph are done.
bool TgxWinXPLookAndFeelPainter::NativeZoomButtonDraw(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxButtonState AState, TgxBitmap32* AGlyph) {
  const TkxTheme T = OpenTheme(totButton);
  if (!T) return false;
  Background(T, ACanvas, 1, BtnStateToXPBtnState(AState), R);
  gxDrawImage(ACanvas, R, AGlyph, nullptr, -1, ifmNormal, idmNormal);
  return true;
}

bool TgxWinXPLookAndFeelPainter::NativeZoomButtonGetMinSize(TgxBitmap32* AGlyph, TSize& ASize) {
  const TkxTheme T = OpenTheme(totButton);
  if (!T) return false;
  TRect M;
  // Unreadable margins count as zero and do not fail the query. A 16 by 16 glyph then gives 16 by
  // 16, while margins of 3 on each side would give 22 by 22.
  if (!Margins(T, 1, 0, kPropContentMargins, M)) M = TRect();
  ASize = TSize(AGlyph->Width() + M.Left + M.Right, AGlyph->Height() + M.Top + M.Bottom);
  return true;
}

void TgxWinXPLookAndFeelPainter::DrawZoomInButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  if (!NativeZoomButtonDraw(ACanvas, R, AState, FZoomInButtonGlyph))
    Inherited::DrawZoomInButton(ACanvas, R, AState);
}
void TgxWinXPLookAndFeelPainter::DrawZoomOutButton(TgxCanvas* ACanvas, const TRect& R,
                                                   TgxButtonState AState) {
  if (!NativeZoomButtonDraw(ACanvas, R, AState, FZoomOutButtonGlyph))
    Inherited::DrawZoomOutButton(ACanvas, R, AState);
}
TSize TgxWinXPLookAndFeelPainter::GetZoomInButtonSize() {
  TSize S;
  // The call fills S before the condition picks it, so S is read only after a successful
  // measurement.
  return NativeZoomButtonGetMinSize(FZoomInButtonGlyph, S) ? S : Inherited::GetZoomInButtonSize();
}
TSize TgxWinXPLookAndFeelPainter::GetZoomOutButtonSize() {
  TSize S;
  return NativeZoomButtonGetMinSize(FZoomOutButtonGlyph, S) ? S : Inherited::GetZoomOutButtonSize();
}

void TgxWinXPLookAndFeelPainter::DrawToggleSwitchThumb(TgxCanvas* ACanvas, const TRect& R,
                                                       TgxButtonState AState) {
  // The thumb is an ordinary themed button, one pixel smaller on each side: (0, 0, 20, 20) is
  // drawn as (1, 1, 19, 19).
  DrawButton(ACanvas, gxRectInflate(R, -1), String(), AState, true, clDefault, clDefault, false, false,
             gxbpButton);
}

// ---------------------------------------------------------------------------------------------------
// Check boxes, radio buttons, group boxes, bevels, separators

Integer TgxWinXPLookAndFeelPainter::CheckBorderSize() {
  // The themed check box comes with its own frame, so no border is added around it. This must stay
  // in step with DrawCheckBorder, which draws nothing under a theme.
  return OpenTheme(totButton) ? 0 : Inherited::CheckBorderSize();
}

TSize TgxWinXPLookAndFeelPainter::CheckButtonSize() {
  TSize S;
  if (const TkxTheme T = OpenTheme(totButton))
    if (TruePartSize(T, nullptr, 3, 5, S)) return S;
  return Inherited::CheckButtonSize();
}

void TgxWinXPLookAndFeelPainter::DrawCheck(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                           TgxCheckBoxState ACheckState, TColor AColor) {
  const TkxTheme T = OpenTheme(totButton);
  if (!T) return Inherited::DrawCheck(ACanvas, R, AState, ACheckState, AColor);
  // The check state picks the group and the button state picks the place in it: a grayed, disabled
  // box is 9 + 3 = 12. AColor is used only without a theme.
  Background(T, ACanvas, 3, kCheckFirstState[ACheckState] + StateOf(kFromFirstState, AState), R);
}

void TgxWinXPLookAndFeelPainter::DrawCheckBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  if (!OpenTheme(totButton)) Inherited::DrawCheckBorder(ACanvas, R, AState);
}

void TgxWinXPLookAndFeelPainter::DrawRadioButton(TgxCanvas* ACanvas, Integer X, Integer Y,
                                                 TgxButtonState AButtonState, bool AChecked, bool AFocused,
                                                 TColor ABrushColor, bool AIsDesigning) {
  const TkxTheme T = OpenTheme(totButton);
  if (!T)
    return Inherited::DrawRadioButton(ACanvas, X, Y, AButtonState, AChecked, AFocused, ABrushColor,
                                      AIsDesigning);
  // X and Y give the top left corner, and the size comes from RadioButtonSize so that drawing and
  // layout match.
  const TSize S = RadioButtonSize();
  // Only the first two groups are used, as a radio button has no grayed state: unchecked and hot
  // is 1 + 1 = 2, checked and hot is 5 + 1 = 6. Focus, brush colour and the design flag have no
  // effect here.
  Background(T, ACanvas, 2, kCheckFirstState[AChecked ? 1 : 0] + StateOf(kFromFirstState, AButtonState),
             gxRectBounds(X, Y, S.cx, S.cy));
}

TSize TgxWinXPLookAndFeelPainter::RadioButtonSize() {
  TSize S;
  if (const TkxTheme T = OpenTheme(totButton))
    if (TruePartSize(T, nullptr, 2, 1, S)) return S;
  return Inherited::RadioButtonSize();
}

TPoint TgxWinXPLookAndFeelPainter::FilterActivateButtonSize() {
  TSize S;
  // Measures the same part and state as CheckButtonSize, so the filter's activate button is as
  // large as a check box. Only the result type differs.
  if (const TkxTheme T = OpenTheme(totButton))
    if (TruePartSize(T, nullptr, 3, 5, S)) return TPoint(S.cx, S.cy);
  return Inherited::FilterActivateButtonSize();
}

void TgxWinXPLookAndFeelPainter::DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool AEnabled,
                                                   TgxGroupBoxCaptionPosition ACaptionPosition,
                                                   TgxBorders ABorders) {
  // The themed frame runs round the whole of R. ACaptionPosition and ABorders are used only by the
  // inherited version, so under a theme a caller cannot leave out a side.
  if (const TkxTheme T = OpenTheme(totButton))
    Background(T, ACanvas, 4, AEnabled ? 1 : 2, R);
  else
    Inherited::DrawGroupBoxFrame(ACanvas, R, AEnabled, ACaptionPosition, ABorders);
}

TColor TgxWinXPLookAndFeelPainter::GroupBoxTextColor(bool AEnabled,
                                                     TgxGroupBoxCaptionPosition ACaptionPosition) {
  // Uses the part and the two states that DrawGroupBoxFrame draws, which keeps the caption's
  // colour in line with the frame.
  return ThemeColorOr(totButton, 4, AEnabled ? 1 : 2, kPropTextColor,
                      [&] { return Inherited::GroupBoxTextColor(AEnabled, ACaptionPosition); });
}

void TgxWinXPLookAndFeelPainter::DrawBevelFrame(TgxCanvas* ACanvas, const TRect& R, TColor AColor1,
                                                TColor AColor2, bool AIsBox) {
  // Under a theme a bevel frame looks like an enabled group box, and neither colour nor AIsBox
  // changes it.
  if (const TkxTheme T = OpenTheme(totButton))
    Background(T, ACanvas, 4, 1, R);
  else
    Inherited::DrawBevelFrame(ACanvas, R, AColor1, AColor2, AIsBox);
}

void TgxWinXPLookAndFeelPainter::DrawBevelLine(TgxCanvas* ACanvas, const TRect& R, TColor AColor1,
                                               TColor AColor2, bool AIsVertical) {
  // A vertical line is part 5 and a horizontal one part 6. DoDrawSeparator uses the same pair, so
  // bevel lines and separators look alike.
  if (const TkxTheme T = OpenTheme(totToolBar))
    Background(T, ACanvas, AIsVertical ? 5 : 6, 1, R);
  else
    Inherited::DrawBevelLine(ACanvas, R, AColor1, AColor2, AIsVertical);
}

TSize TgxWinXPLookAndFeelPainter::GetBevelMinimalShapeSize(TkxBevelShape /*AShape*/) {
  return TSize(6, 6);
}

void TgxWinXPLookAndFeelPainter::DoDrawSeparator(TgxCanvas* ACanvas, const TRect& R, bool AIsVertical) {
  if (const TkxTheme T = OpenTheme(totToolBar))
    Background(T, ACanvas, AIsVertical ? 5 : 6, 1, R);
  else
    Inherited::DoDrawSeparator(ACanvas, R, AIsVertical);
}

Integer TgxWinXPLookAndFeelPainter::SeparatorSize() {
  // A fixed size with or without a theme, equal to the smallest bevel that
  // GetBevelMinimalShapeSize allows in each direction.
  return 6;
}

// ---------------------------------------------------------------------------------------------------
// Expand buttons

void TgxWinXPLookAndFeelPainter::DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                  TColor AColor) {
  const TkxTheme T = OpenTheme(totTreeview);
  if (!T) return Inherited::DrawExpandButton(ACanvas, R, AExpanded, AColor);
  Background(T, ACanvas, 2, AExpanded ? 2 : 1, R);
  // Takes the button out of the clip region, so that what is painted afterwards does not cover it.
  // The clip stays changed on return, and a caller that has to paint there again must save and
  // restore it.
  ACanvas->ExcludeClipRect(R);
}

void TgxWinXPLookAndFeelPainter::DrawSmallExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                       TColor ABorderColor, TColor AColor) {
  // The theme has no separate small button here, so the ordinary one is drawn and both colours are
  // dropped. SmallExpandButtonSize follows the same rule.
  if (OpenTheme(totTreeview))
    DrawExpandButton(ACanvas, R, AExpanded, clDefault);
  else
    Inherited::DrawSmallExpandButton(ACanvas, R, AExpanded, ABorderColor, AColor);
}

Integer TgxWinXPLookAndFeelPainter::ExpandButtonSize() {
  TSize S;
  if (const TkxTheme T = OpenTheme(totTreeview))
    if (TruePartSize(T, nullptr, 2, 2, S)) return S.cx;
  return Inherited::ExpandButtonSize();
}

Integer TgxWinXPLookAndFeelPainter::SmallExpandButtonSize() {
  return OpenTheme(totTreeview) ? ExpandButtonSize() : Inherited::SmallExpandButtonSize();
}

bool TgxWinXPLookAndFeelPainter::DrawExpandButtonFirst() {
  return false;
}

void TgxWinXPLookAndFeelPainter::DrawGroupExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                       TgxButtonState AState) {
  // The two directions are separate parts, 6 for an expanded group and 7 for a collapsed one, and
  // the state covers only normal, hot and pressed.
  if (const TkxTheme T = OpenTheme(totExplorerBar))
    Background(T, ACanvas, AExpanded ? 6 : 7, GroupExpandState(AState), R);
  else
    Inherited::DrawGroupExpandButton(ACanvas, R, AExpanded, AState);
}

Integer TgxWinXPLookAndFeelPainter::GroupExpandButtonSize() {
  TSize S;
  if (const TkxTheme T = OpenTheme(totExplorerBar))
    if (TruePartSize(T, nullptr, 7, 1, S)) return S.cx;
  return Inherited::GroupExpandButtonSize();
}

bool TgxWinXPLookAndFeelPainter::IsPointOverGroupExpandButton(const TRect& R, const TPoint& P) {
  if (const TkxTheme T = OpenTheme(totExplorerBar)) {
    HRGN Region = nullptr;
    // The test follows the outline of the part, so the corners around a round button do not count
    // as hits. The collapsed part serves for both directions, since the method is not told which
    // is shown.
    if (SUCCEEDED(GetThemeBackgroundRegion(T, nullptr, 7, 2, R, Region)) && Region) {
      const bool AResult = PtInRegion(Region, P.X, P.Y);
      // The region belongs to the caller of the theme function and has to be deleted on each
      // successful query, or a system handle would leak with each mouse move.
      DeleteObject(Region);
      return AResult;
    }
  }
  // Reached without a theme and also when the theme gives no region.
  return Inherited::IsPointOverGroupExpandButton(R, P);
}

// ---------------------------------------------------------------------------------------------------
// Borders, headers, footers, sorting marks

Integer TgxWinXPLookAndFeelPainter::BorderSize() {
  // Must equal the width of the ring that DrawBorder leaves visible.
  return OpenTheme(totListView) ? 1 : Inherited::BorderSize();
}

void TgxWinXPLookAndFeelPainter::DrawBorder(TgxCanvas* ACanvas, const TRect& R) {
  const TkxTheme T = OpenTheme(totListView);
  if (!T) return Inherited::DrawBorder(ACanvas, R);
  ACanvas->SaveDC();
  // The inside is clipped away so that only a one-pixel ring of the part is painted. For (0, 0,
  // 100, 50) the area (1, 1, 99, 49) is left untouched, and the saved DC state brings the old clip
  // back.
  ACanvas->ExcludeClipRect(gxRectInflate(R, -1));
  Background(T, ACanvas, 5, 0, R);
  ACanvas->RestoreDC();
}

void TgxWinXPLookAndFeelPainter::DrawHeader(
    TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
    TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
    bool AMultiLine, bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
    TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast, bool AIsGroup) {
  const TkxTheme T = OpenTheme(totHeader);
  if (!T)
    return Inherited::DrawHeader(ACanvas, R, ATextAreaBounds, ANeighbors, ABorders, AState, AAlignmentHorz,
                                 AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor,
                                 ABkColor, AOnDrawBackground, AIsLast, AIsGroup);
  // From here on the neighbours, the borders, AOnDrawBackground and AIsGroup are not consulted:
  // the background event is not raised for a themed header.
  const int S = StateOf(kHeaderStates, AState);
  const TOffice11Scheme AScheme = GetOffice11Scheme();
  // The last section gets part 3 only in its normal look and only under two of the colour schemes.
  // A last section that is hot has S = 2 and is drawn as part 1 like the others.
  const int APart = AIsLast && S == 1 && (AScheme == schNormalColor || AScheme == schHomestead) ? 3 : 1;
  // The theme part goes over this fill, so wherever the part is transparent the window colour
  // shows and not what was on the canvas before.
  if (IsWin10OrLater) ACanvas->FillRect(R, clWindow);
  Background(T, ACanvas, APart, S, R);
  TRect ATextRect = ATextAreaBounds;
  // Moves the caption one pixel right and down with the pressed look. The background stays in
  // place.
  if (AState == gxbsPressed) ATextRect = gxRectOffset(ATextRect, TPoint(1, 1));
  DrawContent(ACanvas, T, APart, S, R, ATextRect, AAlignmentHorz, AAlignmentVert, AMultiLine,
              AShowEndEllipsis, false, AText, AFont, ATextColor, ABkColor);
}

// Empty because DrawHeader already draws the pressed look from its state; a second effect on top
// would double it.
void TgxWinXPLookAndFeelPainter::DrawHeaderPressed(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}

void TgxWinXPLookAndFeelPainter::DrawHeaderControlSection(TgxCanvas* ACanvas, const TRect& R,
                                                          const TRect& ATextAreaBounds,
                                                          TgxNeighbors /*ANeighbors*/, TgxBorders ABorders,
                                                          TgxButtonState AState, TAlignment AAlignmentHorz,
                                                          TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                                          bool AShowEndEllipsis, const String& AText,
                                                          TFont* AFont, TColor ATextColor, TColor ABkColor) {
  // The section is first filled with the button face colour, which shows where the header part
  // leaves pixels uncovered. AIsLast is passed as false, so the themed section uses part 1.
  ACanvas->FillRect(R, clBtnFace);
  DrawHeader(ACanvas, R, ATextAreaBounds, TgxNeighbors{nRight}, ABorders, AState, AAlignmentHorz,
             AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor, nullptr, false,
             false);
}

void TgxWinXPLookAndFeelPainter::DrawSpreadSheetHeader(
    TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
    TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
    bool AMultiLine, bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
    TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast, bool AIsGroup) {
  DrawHeader(ACanvas, R, ATextAreaBounds, ANeighbors, ABorders, AState, AAlignmentHorz, AAlignmentVert,
             AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor, AOnDrawBackground, AIsLast,
             AIsGroup);
}

Integer TgxWinXPLookAndFeelPainter::HeaderBorderSize() {
  if (const TkxTheme T = OpenTheme(totHeader)) {
    TRect C;
    // Averages the left and top insets and keeps at least 1. Insets of 3 and 2 give 5 / 2 = 2, and
    // insets of 0 still give 1.
    if (ContentRect(T, nullptr, 1, 1, TRect(0, 0, 100, 100), C)) return std::max((C.Left + C.Top) / 2, 1);
  }
  return Inherited::HeaderBorderSize();
}

Integer TgxWinXPLookAndFeelPainter::HeaderControlSectionBorderSize(TgxButtonState AState) {
  return OpenTheme(totHeader) ? HeaderBorderSize() : Inherited::HeaderControlSectionBorderSize(AState);
}

TRect TgxWinXPLookAndFeelPainter::HeaderControlSectionContentBounds(const TRect& R, TgxButtonState AState) {
  // Shrinks by the same value that HeaderControlSectionBorderSize returns, so size and content
  // rectangle agree. The state makes no difference under a theme.
  if (OpenTheme(totHeader)) return gxRectInflate(R, -HeaderBorderSize());
  return Inherited::HeaderControlSectionContentBounds(R, AState);
}

bool TgxWinXPLookAndFeelPainter::IsHeaderHotTrack() {
  return true;
}

void TgxWinXPLookAndFeelPainter::DrawSortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) {
  // Both edge colours are the same shadow colour, which gives a flat arrow without a light and a
  // dark side.
  DrawSortingArrow(ACanvas, R, clBtnShadow, clBtnShadow, AAscendingSorting);
}

void TgxWinXPLookAndFeelPainter::DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R,
                                                        bool AAscendingSorting) {
  DrawSummarySortingArrow(ACanvas, R, clBtnShadow, clBtnShadow, AAscendingSorting);
}

TPoint TgxWinXPLookAndFeelPainter::SortingMarkSize() {
  // The base size is 7 by 8 and is scaled to the current DPI, so callers must not scale it again.
  return gxGetValueCurrentDPI(TPoint(7, 8));
}

void TgxWinXPLookAndFeelPainter::DrawDateNavigatorDateHeader(TgxCanvas* ACanvas, TRect& R) {
  const TkxTheme T = OpenTheme(totHeader);
  if (!T) return Inherited::DrawDateNavigatorDateHeader(ACanvas, R);
  // R is passed by reference, but the themed path leaves it unchanged.
  Background(T, ACanvas, 2, 1, R);
}

void TgxWinXPLookAndFeelPainter::DrawFilterRowSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                        TColor ABackgroundColor) {
  Inherited::DrawFilterRowSeparator(ACanvas, R, ABackgroundColor);
  // The frame comes after the inherited drawing, which would otherwise cover it. The left side is
  // left open.
  if (IsWin10OrLater) ACanvas->FrameRect(R, DefaultGridLineColor(), 1, TgxBorders{bTop, bRight, bBottom});
}

Integer TgxWinXPLookAndFeelPainter::FooterBorderSize() {
  return OpenTheme(totEdit) ? 1 : Inherited::FooterBorderSize();
}

void TgxWinXPLookAndFeelPainter::DrawFooterBorder(TgxCanvas* ACanvas, const TRect& R) {
  const TkxTheme T = OpenTheme(totEdit);
  // Having the theme is not enough, since the edge function may be absent from the library; in
  // that case the inherited border is drawn.
  if (!T || !Library().FDrawThemeEdge) return Inherited::DrawFooterBorder(ACanvas, R);
  const RECT Rect = R;
  // Paints just a thin raised edge on all four sides and leaves the inside alone. The last
  // argument is null because the remaining inner rectangle is not needed.
  Library().FDrawThemeEdge(T, ACanvas->Handle(), 0, 0, &Rect, BDR_RAISEDINNER, BF_RECT, nullptr);
}

void TgxWinXPLookAndFeelPainter::DrawFooterCell(TgxCanvas* ACanvas, const TRect& R, TAlignment AAlignmentHorz,
                                                TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                                const String& AText, TFont* AFont, TColor ATextColor,
                                                TColor ABkColor,
                                                const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // The footer cell borrows the track bar theme: it is the part that DrawTrackBarTrack uses for a
  // horizontal track. The other footer cell methods must ask for the same theme, or their sizes
  // would not fit this drawing.
  const TkxTheme T = OpenTheme(totTrackBar);
  if (!T)
    return Inherited::DrawFooterCell(ACanvas, R, AAlignmentHorz, AAlignmentVert, AMultiLine, AText, AFont,
                                     ATextColor, ABkColor, AOnDrawBackground);
  Background(T, ACanvas, 1, 1, R);
  // The text goes inside FooterCellTextAreaBounds, over the background just drawn. End ellipsis
  // and prefix handling are both off, so an ampersand shows as it is.
  DrawContent(ACanvas, T, 1, 1, R, FooterCellTextAreaBounds(R), AAlignmentHorz, AAlignmentVert, AMultiLine,
              false, false, AText, AFont, ATextColor, ABkColor);
}

Integer TgxWinXPLookAndFeelPainter::FooterCellBorderSize() {
  if (const TkxTheme T = OpenTheme(totTrackBar)) {
    // Reads the inset from the part and state that DrawFooterCell draws.
    const Integer L = ContentLeft(T, 1, 1);
    if (L >= 0) return L;
  }
  return Inherited::FooterCellBorderSize();
}

Integer TgxWinXPLookAndFeelPainter::FooterCellOffset() {
  return OpenTheme(totTrackBar) ? 1 : Inherited::FooterCellOffset();
}

bool TgxWinXPLookAndFeelPainter::FooterDrawCellsFirst() {
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Tabs and record views

void TgxWinXPLookAndFeelPainter::DrawThemedTab(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                               const String& AText, TkxTheme ATheme, Integer AState,
                                               bool AVertical, TFont* AFont, TColor ATextColor,
                                               TColor ABkColor, bool AShowPrefix) {
  // A vertical tab is drawn lying down in a bitmap that holds the canvas under it turned the same way, then
  // turned back; turning by a quarter and flipping swaps X and Y, so the same turn undoes itself.
  TRect C = R;
  TOwned<TgxBitmap32> ABitmap;
  HDC DC = ACanvas->Handle();
  if (AVertical) {
    // Width and height change places: a tab 30 wide and 100 high is drawn as (0, 0, 100, 30).
    C = TRect(0, 0, R.Height(), R.Width());
    ABitmap = CopyOfCanvas(ACanvas, R);
    ACanvas->RotateBitmap(ABitmap.get(), raPlus90, true);
    DC = ABitmap->Canvas()->Handle();
  }
  TRect D = C;
  // A side without a border is pushed 2 pixels outside the clip rectangle C, so its edge is cut
  // off and the tab runs on into its neighbour. For a vertical tab top and bottom take the place
  // of left and right, as the axes are swapped.
  if (!ABorders.Contains(AVertical ? bTop : bLeft)) D.Left -= 2;
  if (!ABorders.Contains(AVertical ? bBottom : bRight)) D.Right += 2;
  // For a tab 30 high, state 3 draws a part 31 high clipped at 30, so its bottom edge disappears
  // and the tab opens into the page. In other states the part is 30 high but clipped at 29, which
  // leaves the lowest row of the canvas untouched.
  if (AState == 3)
    ++D.Bottom;
  else
    --C.Bottom;
  DrawThemeBackground(ATheme, DC, 1, AState, D, &C);
  if (AVertical) {
    // The bitmap must be turned back before it is copied, because PutOnCanvas expects R's width
    // and height.
    ACanvas->RotateBitmap(ABitmap.get(), raPlus90, true);
    PutOnCanvas(ACanvas, R, ABitmap.get());
    C = gxRectOffset(Transposed(C), R.TopLeft());
    // Brings the drawn rectangle back to canvas coordinates for the text. With R's corner at (10,
    // 20), (0, 0, 100, 31) becomes (0, 0, 31, 100) and then (10, 20, 41, 120).
    D = gxRectOffset(Transposed(D), R.TopLeft());
  }
  // Takes back the added pixel and one more, so the centred caption of the joined tab sits
  // slightly away from the page. After the swap of axes the page side of a vertical tab is its
  // right side.
  if (AState == 3) {
    if (AVertical)
      D.Right -= 2;
    else
      D.Bottom -= 2;
  }
  // The text is written to the canvas after the bitmap has been put back, so the caption of a
  // vertical tab is not turned with its background.
  DrawContent(ACanvas, ATheme, 1, AState, D, D, taCenter, vaCenter, false, false, AShowPrefix, AText, AFont,
              ATextColor, ABkColor);
}

void TgxWinXPLookAndFeelPainter::DrawTab(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                         const String& AText, TgxButtonState AState, bool AVertical,
                                         TFont* AFont, TColor ATextColor, TColor ABkColor, bool AShowPrefix) {
  // kPlainStates turns pressed into 3, the state that DrawThemedTab joins to the page. A caller
  // shows the active tab by passing gxbsPressed.
  if (const TkxTheme T = OpenTheme(totTab))
    DrawThemedTab(ACanvas, R, ABorders, AText, T, StateOf(kPlainStates, AState), AVertical, AFont, ATextColor,
                  ABkColor, AShowPrefix);
  else
    Inherited::DrawTab(ACanvas, R, ABorders, AText, AState, AVertical, AFont, ATextColor, ABkColor,
                       AShowPrefix);
}

void TgxWinXPLookAndFeelPainter::DrawTabBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorder ABorder,
                                               TgxBorders ABorders, bool AVertical) {
  // The themed tab part includes its edges, so a separate border is drawn only without a theme.
  if (!OpenTheme(totTab)) Inherited::DrawTabBorder(ACanvas, R, ABorder, ABorders, AVertical);
}

void TgxWinXPLookAndFeelPainter::DrawTabsRoot(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                              bool AVertical) {
  const TkxTheme T = OpenTheme(totTab);
  if (!T) return Inherited::DrawTabsRoot(ACanvas, R, ABorders, AVertical);
  // Set to R first because ContentRect leaves it alone on failure; the insets worked out below are
  // then zero.
  TRect C = R;
  ContentRect(T, ACanvas->Handle(), 9, 0, R, C);
  TRect E = R;
  if (AVertical) {
    // Adds the bottom inset and takes off the top one. With R from 0 to 100 and content from 2 to
    // 96, the result is 100 - 2 + 4 = 102.
    E.Bottom = R.Bottom + (R.Top - C.Top) + (R.Bottom - C.Bottom);
    // The part is drawn 10 pixels wider than the strip while clipping stays at R, so the pane's
    // far edge falls outside and only its near side is seen. The horizontal case does the same
    // downwards.
    E.Right = R.Right + 10;
  } else {
    E.Right = R.Right + (R.Left - C.Left) + (R.Right - C.Right);
    E.Bottom = R.Bottom + 10;
  }
  Background(T, ACanvas, 9, 0, E, &R);
}

bool TgxWinXPLookAndFeelPainter::IsDrawTabImplemented(bool AVertical) {
  // DrawTab handles both orientations under a theme, so the answer does not depend on AVertical.
  return OpenTheme(totTab) ? true : Inherited::IsDrawTabImplemented(AVertical);
}

bool TgxWinXPLookAndFeelPainter::IsTabHotTrack(bool AVertical) {
  return OpenTheme(totTab) ? true : Inherited::IsTabHotTrack(AVertical);
}

Integer TgxWinXPLookAndFeelPainter::TabBorderSize(bool AVertical) {
  return OpenTheme(totTab) ? 1 : Inherited::TabBorderSize(AVertical);
}

TColor TgxWinXPLookAndFeelPainter::DefaultLayoutViewContentTextColor(TgxButtonState AState) {
  return OpenTheme(totTab) ? clMenuText : Inherited::DefaultLayoutViewContentTextColor(AState);
}

TColor
TgxWinXPLookAndFeelPainter::DefaultLayoutViewCaptionTextColor(TgxGroupBoxCaptionPosition ACaptionPosition,
                                                              TgxButtonState AState) {
  // The caption is drawn as a tab by LayoutViewDrawRecordCaption, so it takes the tab's text
  // colour as well. The same theme is tested in both places.
  return OpenTheme(totTab) ? DefaultTabTextColor()
                           : Inherited::DefaultLayoutViewCaptionTextColor(ACaptionPosition, AState);
}

void TgxWinXPLookAndFeelPainter::LayoutViewDrawRecordCaption(TgxCanvas* ACanvas, const TRect& R,
                                                             const TRect& /*ATextRect*/,
                                                             TgxGroupBoxCaptionPosition ACaptionPosition,
                                                             TgxButtonState AState) {
  // The record's border goes first, because the caption is drawn over part of it.
  LayoutViewDrawRecordBorder(ACanvas, R, AState, gxBordersAll);
  const bool AVertical = ACaptionPosition != gxgpTop;
  if (const TkxTheme T = OpenTheme(totTab))
    DrawThemedTab(ACanvas, R, TgxBorders(), String(), T, StateOf(kLayoutCaptionTabStates, AState), AVertical,
                  nullptr, clDefault, clDefault, false);
  else
    TgxCustomLookAndFeelPainter::DrawTab(ACanvas, R, TgxBorders(), String(), AState, AVertical, nullptr,
                                         clDefault, clDefault, false);
}

TColor TgxWinXPLookAndFeelPainter::WinExplorerViewRecordTextColor(TgxButtonState AState) {
  return OpenTheme(totTab) ? DefaultTabTextColor() : Inherited::WinExplorerViewRecordTextColor(AState);
}

void TgxWinXPLookAndFeelPainter::LayoutViewDrawItem(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                                    TgxBorders ABorders) {
  // The theme is opened only for disabled, hot and pressed. For normal and default items T stays
  // null on purpose, and the inherited drawing is used even when themes are active.
  const TkxTheme T = AState == gxbsDisabled || IsHotOrPressed(AState) ? OpenTheme(totMenu) : nullptr;
  if (T)
    Background(T, ACanvas, 14, AState == gxbsDisabled ? 4 : 2, R);
  else
    Inherited::LayoutViewDrawItem(ACanvas, R, AState, ABorders);
}

void TgxWinXPLookAndFeelPainter::WinExplorerViewDrawRecord(TgxCanvas* ACanvas, const TRect& R,
                                                           TgxButtonState AState) {
  // Follows LayoutViewDrawItem, with the same part and states, so records in both views are
  // highlighted alike.
  const TkxTheme T = AState == gxbsDisabled || IsHotOrPressed(AState) ? OpenTheme(totMenu) : nullptr;
  if (T)
    Background(T, ACanvas, 14, AState == gxbsDisabled ? 4 : 2, R);
  else
    Inherited::WinExplorerViewDrawRecord(ACanvas, R, AState);
}

// ---------------------------------------------------------------------------------------------------
// Scroll bars, splitters, size grip

void TgxWinXPLookAndFeelPainter::DrawArrow(TgxCanvas* ACanvas, const TRect& R,
                                           TgxArrowDirection AArrowDirection, TColor AColor) {
  // Calls the base class by name for the plain coloured arrow. The other overload, which takes a
  // state, is the one that draws a themed scroll arrow.
  TgxCustomLookAndFeelPainter::DrawArrow(ACanvas, R, AArrowDirection, AColor);
}

void TgxWinXPLookAndFeelPainter::DrawArrow(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                           TgxArrowDirection AArrowDirection, bool ADrawBorder) {
  const TkxTheme T = OpenTheme(totScrollBar);
  if (!T) return Inherited::DrawArrow(ACanvas, R, AState, AArrowDirection, ADrawBorder);
  // Each direction has a group of four states: a left arrow that is hot is 9 + 1 = 10, and a right
  // arrow that is disabled is 13 + 3 = 16.
  Background(T, ACanvas, 1, kArrowFirstState[AArrowDirection] + StateOf(kFromFirstState, AState), R);
}

void TgxWinXPLookAndFeelPainter::DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R,
                                                   TgxScrollBarPart APart, TgxButtonState AState) {
  const TkxTheme T = OpenTheme(totScrollBar);
  if (!T) return Inherited::DrawScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
  // Checked after the theme, so an empty rectangle still reaches the inherited version when no
  // theme is open.
  if (R.IsEmpty()) return;
  int S = 1;
  if (AState == gxbsHot)
    S = 2;
  else if (AState == gxbsPressed)
    S = 3;
  else if (AState == gxbsDisabled)
    S = 4;
  switch (APart) {
  case sbpLineUp:
  case sbpLineDown:
    // Passes AState and not S, since DrawArrow maps the state to its own numbers.
    DrawArrow(ACanvas, R, AState, GetArrowDirection(AHorizontal, APart), true);
    break;
  case sbpThumbnail: {
    const int AThumbPart = AHorizontal ? 2 : 3;
    Background(T, ACanvas, AThumbPart, S, R);
    TSize ASize;
    // When the theme gives no size, the second part is drawn over the thumb whatever the thumb's
    // length.
    const bool AHasSize = TruePartSize(T, ACanvas->Handle(), AThumbPart, 1, ASize);
    if (!AHasSize || (AHorizontal ? R.Width() > ASize.cy : R.Height() > ASize.cx))
      Background(T, ACanvas, AHorizontal ? 8 : 9, S, R);
    break;
  }
  case sbpPageUp:
    Background(T, ACanvas, AHorizontal ? 4 : 6, S, R);
    break;
  case sbpPageDown:
    Background(T, ACanvas, AHorizontal ? 5 : 7, S, R);
    break;
  case sbpNone:
    break;
  }
}

Integer TgxWinXPLookAndFeelPainter::ScrollBarMinimalThumbSize(bool AVertical) {
  const TkxTheme T = OpenTheme(totScrollBar);
  const int APart = AVertical ? 3 : 2;
  TSize S;
  if (!T || !TruePartSize(T, nullptr, APart, 1, S)) return Inherited::ScrollBarMinimalThumbSize(AVertical);
  Integer AResult = AVertical ? S.cy : S.cx;
  TRect M;
  // On Vista and later the content margins along the bar are added. A vertical thumb 17 high with
  // margins of 2 above and below gives 21; without readable margins it stays 17.
  if (IsWinVistaOrLater && Margins(T, APart, 1, kPropContentMargins, M))
    AResult += AVertical ? M.Top + M.Bottom : M.Left + M.Right;
  return AResult;
}

void TgxWinXPLookAndFeelPainter::DrawScrollBarSplitter(TgxCanvas* ACanvas, const TRect& R,
                                                       TgxButtonState AState) {
  // The DrawSplitter override of this class is empty, so the base version is called by name; a
  // plain call would draw nothing. gxTextRect keeps the drawing 2 pixels away from each edge.
  TgxCustomLookAndFeelPainter::DrawSplitter(ACanvas, gxTextRect(R), AState == gxbsHot, AState == gxbsPressed,
                                            false);
}

// Splitters are left undrawn with or without a theme. DrawScrollBarSplitter does not depend on
// this method.
void TgxWinXPLookAndFeelPainter::DrawSplitter(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                              bool /*AHighlighted*/, bool /*AClicked*/,
                                              bool /*AHorizontal*/) {}

TSize TgxWinXPLookAndFeelPainter::SizeGripSize() {
  TSize S;
  if (const TkxTheme T = OpenTheme(totScrollBar))
    if (TruePartSize(T, nullptr, 10, 1, S)) return S;
  return Inherited::SizeGripSize();
}

void TgxWinXPLookAndFeelPainter::DoDrawSizeGrip(TgxCanvas* ACanvas, const TRect& R) {
  // The same part and state that SizeGripSize measures.
  if (const TkxTheme T = OpenTheme(totScrollBar))
    Background(T, ACanvas, 10, 1, R);
  else
    Inherited::DoDrawSizeGrip(ACanvas, R);
}

// ---------------------------------------------------------------------------------------------------
// Small close button, filter buttons, popups, hints, panels

TSize TgxWinXPLookAndFeelPainter::DoGetSmallCloseButtonSize() {
  TSize S;
  const TkxTheme T = OpenTheme(totWindow);
  if (!T || !TruePartSize(T, nullptr, 19, 1, S)) return Inherited::DoGetSmallCloseButtonSize();
  // From Windows 8 on, a reported size with a side under 10 is replaced as a whole: 9 by 12
  // becomes 13 by 13. Older systems keep what the theme reports.
  if (IsWin8OrLater && (S.cx < 10 || S.cy < 10)) S = TSize(13, 13);
  return S;
}

void TgxWinXPLookAndFeelPainter::DrawFilterCloseButton(TgxCanvas* ACanvas, const TRect& R,
                                                       TgxButtonState AState) {
  if (const TkxTheme T = OpenTheme(totWindow))
    Background(T, ACanvas, 19, StateOf(kPlainStates, AState), R);
  else
    Inherited::DrawFilterCloseButton(ACanvas, R, AState);
}

TPoint TgxWinXPLookAndFeelPainter::FilterCloseButtonSize() {
  if (!OpenTheme(totWindow)) return Inherited::FilterCloseButtonSize();
  const TSize S = DoGetSmallCloseButtonSize();
  // Adds 2 pixels on each side of the small close button: 13 by 13 becomes 17 by 17.
  return TPoint(S.cx + 4, S.cy + 4);
}

void TgxWinXPLookAndFeelPainter::DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                                          TgxButtonState AState, bool AIsFilterActive) {
  if (const TkxTheme T = OpenTheme(totComboBox))
    Background(T, ACanvas, 1, StateOf(kPlainStates, AState), R);
  else
    Inherited::DrawFilterDropDownButton(ACanvas, R, AState, AIsFilterActive);
}

TColor TgxWinXPLookAndFeelPainter::DefaultSchedulerBorderColor() {
  return ThemeColorOr(totComboBox, 1, 1, kPropBorderColor,
                      [&] { return Inherited::DefaultSchedulerBorderColor(); });
}

void TgxWinXPLookAndFeelPainter::DrawEditPopupWindowBorder(TgxCanvas* ACanvas, TRect& R,
                                                           TgxEditPopupBorderStyle ABorderStyle,
                                                           bool AClientEdge) {
  // Only Vista and later use the list box theme. Older systems get a plain one-pixel frame even
  // when a theme is active.
  if (IsWinVistaOrLater) {
    const TkxTheme T = OpenTheme(totListBox);
    // Returns at once because the inherited version handles R itself; shrinking it again below
    // would leave too large a gap.
    if (!T) return Inherited::DrawEditPopupWindowBorder(ACanvas, R, ABorderStyle, AClientEdge);
    Background(T, ACanvas, 3, 3, R);
  } else {
    ACanvas->FrameRect(R, clBtnText);
  }
  // R is returned as the area inside the border. The one pixel must equal
  // GetEditPopupWindowBorderWidth.
  R = gxRectInflate(R, -1);
}

Integer TgxWinXPLookAndFeelPainter::GetEditPopupWindowBorderWidth(TgxEditPopupBorderStyle /*AStyle*/) {
  return 1;
}
Integer TgxWinXPLookAndFeelPainter::GetEditPopupWindowClientEdgeWidth(TgxEditPopupBorderStyle /*AStyle*/) {
  return 2;
}

TColor TgxWinXPLookAndFeelPainter::GetHintBorderColor() {
  return OpenTheme(totToolTip) ? clWindowFrame : Inherited::GetHintBorderColor();
}

void TgxWinXPLookAndFeelPainter::DrawHintBackground(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  if (const TkxTheme T = OpenTheme(totToolTip))
    Background(T, ACanvas, 1, 1, gxRectInflate(R, 4));
  else
    Inherited::DrawHintBackground(ACanvas, R, AColor);
}

TColor TgxWinXPLookAndFeelPainter::ScreenTipGetDescriptionTextColor() {
  return ThemeColorOr(totToolTip, 1, 1, kPropTextColor,
                      [&] { return Inherited::ScreenTipGetDescriptionTextColor(); });
}

TColor TgxWinXPLookAndFeelPainter::ScreenTipGetTitleTextColor() {
  // Title and description share one colour, so a change to the description's colour changes both.
  return ScreenTipGetDescriptionTextColor();
}

// Empty, so the find panel has no border under this painter, whichever borders are asked for.
void TgxWinXPLookAndFeelPainter::DrawFindPanelBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                     TgxBorders /*ABorders*/) {}

void TgxWinXPLookAndFeelPainter::DrawIndicatorItem(TgxCanvas* ACanvas, const TRect& R, TgxIndicatorKind AKind,
                                                   TColor AColor,
                                                   const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // Indicator items are left to the flat painter when one is registered. It is looked up on each
  // call, so unregistering it leaves no stale pointer here.
  if (TgxCustomLookAndFeelPainter* Flat = FlatPainter())
    Flat->DrawIndicatorItem(ACanvas, R, AKind, AColor, AOnDrawBackground);
  else
    Inherited::DrawIndicatorItem(ACanvas, R, AKind, AColor, AOnDrawBackground);
}

void TgxWinXPLookAndFeelPainter::DrawPanelBackground(TgxCanvas* ACanvas, TWinControl* AControl,
                                                     const TRect& R, TColor AColorFrom, TColor /*AColorTo*/) {
  // A given colour fills the panel evenly, as the second gradient colour is ignored. With the
  // default colour the control is painted as transparent, and without a control nothing is drawn.
  if (AColorFrom != clDefault)
    ACanvas->FillRect(R, AColorFrom);
  else if (AControl)
    gxDrawTransparentControlBackground(AControl, ACanvas, R);
}

// ---------------------------------------------------------------------------------------------------
// Drop-down list boxes

TColor TgxWinXPLookAndFeelPainter::DropDownListBoxItemTextColor(bool ASelected) {
  // The theme is asked for state 1 whether or not the item is selected; ASelected matters only for
  // the inherited colour.
  return ThemeColorOr(totMenu, 14, 1, kPropTextColor,
                      [&] { return Inherited::DropDownListBoxItemTextColor(ASelected); });
}

Integer TgxWinXPLookAndFeelPainter::DropDownListBoxSeparatorSize() {
  TSize S;
  if (const TkxTheme T = OpenTheme(totMenu))
    if (TruePartSize(T, nullptr, 15, 0, S)) return S.cy;
  return Inherited::DropDownListBoxSeparatorSize();
}

void TgxWinXPLookAndFeelPainter::DrawDropDownListBoxBackground(TgxCanvas* ACanvas, const TRect& R,
                                                               bool AHasBorders) {
  // Visual styles may be available while the menu theme still fails to open. In that case the
  // method goes on with system colours for the frames and the fill.
  if (!AreVisualStylesAvailable()) return Inherited::DrawDropDownListBoxBackground(ACanvas, R, AHasBorders);
  const TkxTheme T = OpenTheme(totMenu);
  TRect ARect = R;
  if (AHasBorders) {
    // Two one-pixel frames are drawn from the outside in, and the background starts 2 pixels
    // inside R: (0, 0, 100, 50) leaves (2, 2, 98, 48). Without borders the background fills all of
    // R.
    ACanvas->FrameRect(ARect, ThemeColorOr(totMenu, 9, 0, kPropEdgeLightColor, [] { return clBtnShadow; }));
    ARect = gxRectInflate(ARect, -1);
    ACanvas->FrameRect(ARect,
                       ThemeColorOr(totMenu, 9, 0, kPropEdgeHighlightColor, [] { return clBtnHighlight; }));
    ARect = gxRectInflate(ARect, -1);
  }
  if (T)
    Background(T, ACanvas, 9, 0, ARect);
  else
    ACanvas->FillRect(ARect, clWindow);
}

void TgxWinXPLookAndFeelPainter::DrawDropDownListBoxGutterBackground(TgxCanvas* ACanvas, const TRect& R) {
  if (const TkxTheme T = OpenTheme(totMenu))
    Background(T, ACanvas, 13, 0, R);
  else
    Inherited::DrawDropDownListBoxGutterBackground(ACanvas, R);
}

void TgxWinXPLookAndFeelPainter::DrawDropDownListBoxSelection(TgxCanvas* ACanvas, const TRect& R,
                                                              const TRect& AGutterRect) {
  if (const TkxTheme T = OpenTheme(totMenu))
    Background(T, ACanvas, 14, 2, R);
  else
    Inherited::DrawDropDownListBoxSelection(ACanvas, R, AGutterRect);
}

void TgxWinXPLookAndFeelPainter::DrawDropDownListBoxSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                              const TRect& AGutterRect) {
  const TkxTheme T = OpenTheme(totMenu);
  if (!T) return Inherited::DrawDropDownListBoxSeparator(ACanvas, R, AGutterRect);
  TSize S;
  TruePartSize(T, ACanvas->Handle(), 15, 0, S);
  // Centres the line in the row. With R.Top = 10, a height of 9 and a separator 3 high, it starts
  // at 10 + 6 / 2 = 13.
  const Integer ATop = R.Top + (R.Height() - S.cy) / 2;
  // The line begins 2 pixels to the right of the gutter and runs to the right end of the row.
  Background(T, ACanvas, 15, 0, TRect(AGutterRect.Right + 2, ATop, R.Right, ATop + S.cy));
}

// ---------------------------------------------------------------------------------------------------
// Track bars

void TgxWinXPLookAndFeelPainter::DrawTrackBarTrack(TgxCanvas* ACanvas, const TRect& R,
                                                   const TRect& ASelection, bool AShowSelection,
                                                   bool AEnabled, bool AHorizontal, TColor AColor) {
  if (const TkxTheme T = OpenTheme(totTrackBar))
    Background(T, ACanvas, AHorizontal ? 1 : 2, 1, R);
  else
    Inherited::DrawTrackBarTrack(ACanvas, R, ASelection, AShowSelection, AEnabled, AHorizontal, AColor);
}

void TgxWinXPLookAndFeelPainter::DrawTrackBarThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                                   bool AHorizontal, TgxTrackBarTicksAlign ATicks,
                                                   TColor AColor) {
  if (const TkxTheme T = OpenTheme(totTrackBar))
    Background(T, ACanvas, TrackBarThumbPart(ATicks, AHorizontal), StateOf(kTrackBarThumbStates, AState), R);
  else
    Inherited::DrawTrackBarThumb(ACanvas, R, AState, AHorizontal, ATicks, AColor);
}

void TgxWinXPLookAndFeelPainter::CorrectThumbRect(TgxCanvas* ACanvas, TRect& R, bool AHorizontal,
                                                  TgxTrackBarTicksAlign ATicks) {
  const TkxTheme T = OpenTheme(totTrackBar);
  if (!T) return Inherited::CorrectThumbRect(ACanvas, R, AHorizontal, ATicks);
  SIZE S{};
  // TS_DRAW asks for the size the part will really have inside R, which may be smaller than R. On
  // failure R is left as the caller passed it.
  if (FAILED(
          GetThemePartSize(T, ACanvas->Handle(), TrackBarThumbPart(ATicks, AHorizontal), 1, R, TS_DRAW, S)))
    return;
  // Centres the real thumb in the space given. A thumb of 11 by 21 in (0, 0, 20, 30) gets the
  // offsets 9 / 2 = 4 both ways and ends as (4, 4, 15, 25).
  const Integer ALeft = R.Left + (R.Width() - S.cx) / 2;
  const Integer ATop = R.Top + (R.Height() - S.cy) / 2;
  R = gxRectBounds(ALeft, ATop, S.cx, S.cy);
}

void TgxWinXPLookAndFeelPainter::DrawNativeRangeTrackBarThumb(TgxCanvas* ACanvas, const TRect& R,
                                                              TgxButtonState AState, bool AHorizontal,
                                                              TColor AColor) {
  TRect ARect = R;
  // On Vista and later the thumb is drawn one pixel longer in the direction of the track.
  if (IsWinVistaOrLater) {
    if (AHorizontal)
      ++ARect.Right;
    else
      ++ARect.Bottom;
  }
  // The shape for ticks on both sides is used whatever the bar's ticks are, so the left and right
  // thumbs of a range look the same.
  DrawTrackBarThumb(ACanvas, ARect, AState, AHorizontal, tbtaBoth, AColor);
}

void TgxWinXPLookAndFeelPainter::DrawRangeTrackBarLeftThumb(TgxCanvas* ACanvas, const TRect& R,
                                                            TgxButtonState AState, bool AHorizontal,
                                                            TgxTrackBarTicksAlign /*ATicks*/, TColor AColor) {
  DrawNativeRangeTrackBarThumb(ACanvas, R, AState, AHorizontal, AColor);
}

void TgxWinXPLookAndFeelPainter::DrawRangeTrackBarRightThumb(TgxCanvas* ACanvas, const TRect& R,
                                                             TgxButtonState AState, bool AHorizontal,
                                                             TgxTrackBarTicksAlign /*ATicks*/,
                                                             TColor AColor) {
  DrawNativeRangeTrackBarThumb(ACanvas, R, AState, AHorizontal, AColor);
}

// ---------------------------------------------------------------------------------------------------
// Scheduler, calendar, clock, navigator

TColor TgxWinXPLookAndFeelPainter::DefaultSchedulerViewContentColor() {
  // TColor keeps blue in the high byte and red in the low one, so this is full red and green with
  // slightly less blue, a pale yellow.
  return static_cast<TColor>(0xD5FFFF);
}

void TgxWinXPLookAndFeelPainter::DrawSchedulerNavigationButtonContent(TgxCanvas* ACanvas, const TRect& R,
                                                                      const TRect& AArrowRect,
                                                                      bool AIsNextButton,
                                                                      TgxButtonState AState) {
  const TkxTheme T = OpenTheme(totTab);
  if (!T)
    return Inherited::DrawSchedulerNavigationButtonContent(ACanvas, R, AArrowRect, AIsNextButton, AState);
  // An empty rectangle would ask for an empty bitmap. The background is skipped then, but the
  // arrow is still drawn in its own rectangle.
  if (!R.IsEmpty()) {
    TOwned<TgxBitmap32> B = CopyOfCanvas(ACanvas, R);
    // The tab part is drawn upright, so the copied background is turned first, the tab is drawn,
    // and the turn is undone. The two directions must be opposite, and they are exchanged for the
    // next button so that its tab faces the other way.
    ACanvas->RotateBitmap(B.get(), AIsNextButton ? raMinus90 : raPlus90);
    DrawThemeBackground(T, B->Canvas()->Handle(), 1, StateOf(kPlainStates, AState),
                        TRect(0, 0, B->Width(), B->Height()));
    ACanvas->RotateBitmap(B.get(), AIsNextButton ? raPlus90 : raMinus90);
    PutOnCanvas(ACanvas, R, B.get());
  }
  // Comes last so that the bitmap does not cover it. The arrow is coloured like the symbol of a
  // push button in the same state.
  DrawSchedulerNavigationButtonArrow(ACanvas, AArrowRect, AIsNextButton,
                                     ButtonSymbolColor(AState, clDefault));
}

void TgxWinXPLookAndFeelPainter::DrawSchedulerNavigatorButton(TgxCanvas* ACanvas, const TRect& R,
                                                              TgxButtonState AState) {
  if (const TkxTheme T = OpenTheme(totToolBar))
    Background(T, ACanvas, 1, StateOf(kNavigatorToolButtonStates, AState), R);
  else
    Inherited::DrawSchedulerNavigatorButton(ACanvas, R, AState);
}

void TgxWinXPLookAndFeelPainter::DrawSchedulerEventProgress(TgxCanvas* ACanvas, const TRect& ABounds,
                                                            const TRect& AProgress,
                                                            const TgxViewParams& AViewParams,
                                                            bool ATransparent) {
  const TkxTheme T = OpenTheme(totProgress);
  if (!T)
    return Inherited::DrawSchedulerEventProgress(ACanvas, ABounds, AProgress, AViewParams, ATransparent);
  // The bar must be drawn before the progress part, which lies on top of it.
  Background(T, ACanvas, 1, 0, ABounds);
  Background(T, ACanvas, 3, 0, AProgress);
}

TRect TgxWinXPLookAndFeelPainter::SchedulerEventProgressOffsets() {
  // The four values are distances from the left, top, right and bottom edges and do not form a
  // rectangle.
  return TRect(3, 3, 3, 3);
}

void TgxWinXPLookAndFeelPainter::DrawSchedulerSplitterBorder(TgxCanvas* ACanvas, const TRect& R,
                                                             const TgxViewParams& AViewParams,
                                                             bool AIsHorizontal) {
  TColor ABorderColor;
  // Both the list view theme and the combo box's border colour are needed. If either is missing,
  // the whole splitter is drawn by the inherited version.
  if (!OpenTheme(totListView) || !gxGetThemeColor(totComboBox, 1, 1, kPropBorderColor, ABorderColor))
    return Inherited::DrawSchedulerSplitterBorder(ACanvas, R, AViewParams, AIsHorizontal);
  ACanvas->Brush()->SetColor(ABorderColor);
  TRect ARect = R;
  // Draws a line along each long side and fills the rest. For (0, 0, 100, 5) the lines lie at Y =
  // 0 and Y = 4, and the fill is (-1, 1, 101, 4), one pixel past each end. The vertical case swaps
  // the axes.
  if (AIsHorizontal) {
    ACanvas->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + 1));
    ACanvas->FillRect(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
    ARect = gxRectInflate(R, 1, -1);
  } else {
    ACanvas->FillRect(TRect(R.Left, R.Top, R.Left + 1, R.Bottom));
    ACanvas->FillRect(TRect(R.Right - 1, R.Top, R.Right, R.Bottom));
    ARect = gxRectInflate(R, -1, 1);
  }
  ACanvas->FillRect(ARect, AViewParams);
}

void TgxWinXPLookAndFeelPainter::DrawMonthHeader(TgxCanvas* ACanvas, const TRect& R, const String& AText,
                                                 TgxNeighbors ANeighbors, const TgxViewParams& AViewParams,
                                                 TgxArrowDirections AArrows, Integer ASideWidth,
                                                 const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // Without a neighbour on the right the month counts as the last section, which can give it the
  // header's closing part. The arrows follow the header because its background would cover them.
  DrawHeader(ACanvas, R, R, ANeighbors, gxBordersAll, gxbsNormal, taCenter, vaCenter, false, false, AText,
             AViewParams.Font, AViewParams.TextColor, AViewParams.Color, AOnDrawBackground,
             !ANeighbors.Contains(nRight), false);
  DrawMonthHeaderArrows(ACanvas, R, AArrows, ASideWidth, clWindowText);
}

TSize TgxWinXPLookAndFeelPainter::ClockSize() {
  // Without a face image the size is a default one, so the image must not be read unchecked.
  TkxSmartImage* AFace = GetClockFace();
  return AFace ? AFace->GetSize() : TSize();
}

void TgxWinXPLookAndFeelPainter::DrawClock(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime,
                                           TColor ABackgroundColor) {
  DrawModernCalendarClock(ACanvas, R, ATime, ABackgroundColor);
}

void TgxWinXPLookAndFeelPainter::DrawModernCalendarDateCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                                                     TgxCalendarElementStates AStates) {
  const TkxTheme T = OpenTheme(totExplorerListView);
  if (!T) return Inherited::DrawModernCalendarDateCellSelection(ACanvas, R, AStates);
  // A cell that is neither hot nor selected gets no background, but its mark and focus rectangle
  // are still drawn below.
  if (AStates.Contains(cesHot) || AStates.Contains(cesSelected)) {
    int S = 2;
    if (AStates.Contains(cesSelected))
      S = AStates.Contains(cesHot) ? 6 : AStates.Contains(cesFocused) ? 3 : 5;
    Background(T, ACanvas, 1, S, R);
  }
  // The frame and the focus rectangle go over the background. The focus rectangle is one pixel
  // further in, so both stay visible on a cell that has both.
  if (AStates.Contains(cesMarked)) ACanvas->FrameRect(R, GetModernCalendarMarkedCellBorderColor());
  if (AStates.Contains(cesFocused)) ACanvas->DrawFocusRect(gxRectInflate(R, -1));
}

TColor TgxWinXPLookAndFeelPainter::GetModernCalendarHeaderTextColor(TgxCalendarElementStates AStates) {
  return ThemeColorOr(totTextStyle, 6, 1, kPropTextColor,
                      [&] { return Inherited::GetModernCalendarHeaderTextColor(AStates); });
}

TSize TgxWinXPLookAndFeelPainter::NavigatorButtonMinSize() {
  // The base size of 18 by 19 is scaled to the current DPI here.
  return TSize(gxGetValueCurrentDPI(18), gxGetValueCurrentDPI(19));
}

TPoint TgxWinXPLookAndFeelPainter::NavigatorButtonPressedGlyphOffset() {
  // No offset: the pressed look comes from the button's background, and the glyph stays in place.
  return TPoint(0, 0);
}

TSize TgxWinXPLookAndFeelPainter::GetBackButtonSize() {
  TSize S;
  if (const TkxTheme T = OpenTheme(totNavigation))
    if (TruePartSize(T, nullptr, 1, 0, S)) return S;
  return Inherited::GetBackButtonSize();
}

void TgxWinXPLookAndFeelPainter::DrawBackButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  if (const TkxTheme T = OpenTheme(totNavigation))
    Background(T, ACanvas, 1, StateOf(kPlainStates, AState), R);
  else
    Inherited::DrawBackButton(ACanvas, R, AState);
}

// ---------------------------------------------------------------------------------------------------
// Galleries, wheel pickers, toggle switches, alert windows

bool TgxWinXPLookAndFeelPainter::DrawGalleryItemSelectionFirst() {
  // The themed selection fills the item's rectangle, so it has to be drawn before the content it
  // would otherwise cover.
  return OpenTheme(totExplorerListView) ? true : Inherited::DrawGalleryItemSelectionFirst();
}

void TgxWinXPLookAndFeelPainter::DrawGalleryItemSelection(TgxCanvas* ACanvas, const TRect& R,
                                                          const TkxGalleryItemViewState& AState) {
  const TkxTheme T = OpenTheme(totExplorerListView);
  if (!T) return Inherited::DrawGalleryItemSelection(ACanvas, R, AState);
  int S = 1;
  // The order of the tests sets the priority: pressed, then checked, then focused, then hover. An
  // item that is checked and under the mouse gets 6 on Vista and later but 3 before, and a focused
  // item under the mouse gets 5.
  if (AState.Pressed)
    S = 3;
  else if (AState.Checked)
    S = (AState.Hover || AState.Focused) && IsWinVistaOrLater ? 6 : 3;
  else if (AState.Focused)
    S = 5;
  else if (AState.Hover)
    S = 2;
  // State 1 means no highlight, so the gallery's own background is left as it is.
  if (S != 1) Background(T, ACanvas, 1, S, R);
}

void TgxWinXPLookAndFeelPainter::DrawWheelPickerItemBackground(TgxCanvas* ACanvas, const TRect& R,
                                                               TgxButtonState AState) {
  // Only hot and pressed items use the theme. For the other states T stays null, and the inherited
  // background is drawn even under a theme.
  const TkxTheme T = IsHotOrPressed(AState) ? OpenTheme(totExplorerListView) : nullptr;
  if (T)
    Background(T, ACanvas, 1, AState == gxbsPressed ? 3 : 5, R);
  else
    Inherited::DrawWheelPickerItemBackground(ACanvas, R, AState);
}

void TgxWinXPLookAndFeelPainter::DrawWheelPickerItemBorder(TgxCanvas* ACanvas, const TRect& R,
                                                           TgxButtonState AState) {
  // The exact opposite of the condition under which the themed background is drawn, since that
  // background already has an edge.
  if (!IsHotOrPressed(AState) || !OpenTheme(totExplorerListView))
    Inherited::DrawWheelPickerItemBorder(ACanvas, R, AState);
}

void TgxWinXPLookAndFeelPainter::DrawToggleSwitchState(TgxCanvas* ACanvas, const TRect& R,
                                                       TgxButtonState /*AState*/, bool AChecked) {
  // The switch is drawn in fixed greys with or without a theme; the state is ignored and only
  // AChecked changes the fill. The frame is drawn second so that the fill does not cover it.
  ACanvas->FillRect(R, ToggleSwitchToggleColor(AChecked));
  ACanvas->FrameRect(R, static_cast<TColor>(0x707070));
}

TColor TgxWinXPLookAndFeelPainter::ToggleSwitchToggleColor(bool AChecked) {
  return static_cast<TColor>(AChecked ? 0xA0A0A0 : 0xC8C8C8);
}

Integer TgxWinXPLookAndFeelPainter::AlertWindowCornerRadius() {
  return 5;
}

// ---------------------------------------------------------------------------------------------------
// Breadcrumb edit

TColor TgxWinXPLookAndFeelPainter::BreadcrumbEditBackgroundColor(TkxBreadcrumbEditState /*AState*/) {
  return DefaultContentColor();
}
bool TgxWinXPLookAndFeelPainter::BreadcrumbEditIsFadingSupports() {
  return true;
}
TRect TgxWinXPLookAndFeelPainter::BreadcrumbEditBordersSize() {
  return TRect(1, 1, 1, 1);
}
TRect TgxWinXPLookAndFeelPainter::BreadcrumbEditProgressChunkPadding() {
  return TRect(0, 0, 0, 0);
}

TSize TgxWinXPLookAndFeelPainter::BreadcrumbEditProgressChunkOverlaySize() {
  TSize S;
  const TkxTheme T = IsWinVistaOrLater ? OpenTheme(totProgress) : nullptr;
  // The overlay part is used only on Vista and later, the same condition as in
  // DrawBreadcrumbEditProgressChunkOverlay, so size and drawing switch together.
  if (T && TruePartSize(T, nullptr, 8, 0, S)) return S;
  return Inherited::BreadcrumbEditProgressChunkOverlaySize();
}

TRect TgxWinXPLookAndFeelPainter::BreadcrumbEditButtonContentOffsets(bool AIsFirst, bool AIsLast) {
  TRect M;
  if (const TkxTheme T = OpenTheme(totButton))
    if (Margins(T, 1, 0, kPropContentMargins, M)) return M;
  return Inherited::BreadcrumbEditButtonContentOffsets(AIsFirst, AIsLast);
}

void TgxWinXPLookAndFeelPainter::DrawBreadcrumbEditBorders(TgxCanvas* ACanvas, const TRect& R,
                                                           TgxBorders ABorders,
                                                           TkxBreadcrumbEditState AState) {
  const TkxTheme T = OpenTheme(totEdit);
  if (!T) return Inherited::DrawBreadcrumbEditBorders(ACanvas, R, ABorders, AState);
  const int APart = IsWinVistaOrLater ? 6 : 1;
  const int S = kBreadcrumbEditStates[AState];
  // With all four borders the part fits R exactly, and no clipping is needed.
  if (ABorders == gxBordersAll) return Background(T, ACanvas, APart, S, R);
  ACanvas->SaveClipRegion();
  // Restores the caller's clip region on each way out, including an exception while drawing.
  auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  ACanvas->IntersectClipRect(R);
  TRect M;
  // Unreadable sizing margins become zero; the part is then drawn at R's size and the unwanted
  // borders stay visible.
  if (!Margins(T, APart, 0, kPropSizingMargins, M)) M = TRect();
  // A side without a border is moved outwards by its sizing margin, beyond the clip, so its edge
  // is cut off. With R starting at X = 10 and a left margin of 2, the part starts at X = 8.
  const TRect AGrown =
      gxRectInflate(R, ABorders.Contains(bLeft) ? 0 : M.Left, ABorders.Contains(bTop) ? 0 : M.Top,
                    ABorders.Contains(bRight) ? 0 : M.Right, ABorders.Contains(bBottom) ? 0 : M.Bottom);
  Background(T, ACanvas, APart, S, AGrown);
}

void TgxWinXPLookAndFeelPainter::DrawBreadcrumbEditButtonAreaSeparator(TgxCanvas* /*ACanvas*/,
                                                                       const TRect& /*R*/,
                                                                       TkxBreadcrumbEditState /*AState*/) {}

void TgxWinXPLookAndFeelPainter::DrawBreadcrumbEditButton(TgxCanvas* ACanvas, const TRect& R,
                                                          TkxBreadcrumbEditButtonState AState, bool AIsFirst,
                                                          bool AIsLast) {
  const TkxTheme T = OpenTheme(totButton);
  if (!T) return Inherited::DrawBreadcrumbEditButton(ACanvas, R, AState, AIsFirst, AIsLast);
  const int S = kBreadcrumbButtonStates[AState];
  // A button in the normal or disabled state has no background of its own, so the edit's
  // background stays visible.
  if (S == 0) return;
  ACanvas->SaveClipRegion();
  auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  ACanvas->IntersectClipRect(R);
  // Top and bottom grow by the content margins and so lose their edges to the clip. Left and right
  // grow by only 1, which hides just the outermost column and keeps the rest of the side edges.
  TRect M = BreadcrumbEditButtonContentOffsets(AIsFirst, AIsLast);
  M.Left = 1;
  M.Right = 1;
  Background(T, ACanvas, 1, S, gxRectInflate(R, M));
}

void TgxWinXPLookAndFeelPainter::DrawBreadcrumbEditDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                                                  TkxBreadcrumbEditButtonState AState,
                                                                  bool /*AIsInEditor*/) {
  // Counts as both the first and the last button, since it is drawn on its own.
  DrawBreadcrumbEditButton(ACanvas, R, AState, true, true);
}

void TgxWinXPLookAndFeelPainter::DrawBreadcrumbEditNodePart(TgxCanvas* ACanvas, const TRect& R,
                                                            TkxBreadcrumbEditButtonState AState,
                                                            TgxBorders ABorders) {
  const TkxTheme T = OpenTheme(totButton);
  const int S = kBreadcrumbButtonStates[AState];
  // Nothing is drawn for the normal and disabled states. The two callers test the theme
  // beforehand, and it is tested again here because this method uses the handle.
  if (!T || S == 0 || R.IsEmpty()) return;
  ACanvas->SaveClipRegion();
  auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  ACanvas->IntersectClipRect(R);
  // Starts from the full margins, which push all four edges out of the clip. A side named in
  // ABorders is reduced to 1 pixel, and its edge becomes visible again.
  TRect M = BreadcrumbEditButtonContentOffsets(true, true);
  if (ABorders.Contains(bLeft)) M.Left = 1;
  if (ABorders.Contains(bTop)) M.Top = 1;
  if (ABorders.Contains(bRight)) M.Right = 1;
  if (ABorders.Contains(bBottom)) M.Bottom = 1;
  Background(T, ACanvas, 1, S, gxRectInflate(R, M));
}

void TgxWinXPLookAndFeelPainter::DrawBreadcrumbEditNode(TgxCanvas* ACanvas, const TRect& R,
                                                        TkxBreadcrumbEditButtonState AState,
                                                        bool AHasDelimiter) {
  if (OpenTheme(totButton))
    DrawBreadcrumbEditNodePart(ACanvas, R, AState,
                               AHasDelimiter ? TgxBorders{bLeft} : TgxBorders{bLeft, bRight});
  else
    Inherited::DrawBreadcrumbEditNode(ACanvas, R, AState, AHasDelimiter);
}

void TgxWinXPLookAndFeelPainter::DrawBreadcrumbEditNodeDelimiter(TgxCanvas* ACanvas, const TRect& R,
                                                                 TkxBreadcrumbEditButtonState AState) {
  if (OpenTheme(totButton))
    DrawBreadcrumbEditNodePart(ACanvas, R, AState, TgxBorders{bLeft, bRight});
  else
    Inherited::DrawBreadcrumbEditNodeDelimiter(ACanvas, R, AState);
}

void TgxWinXPLookAndFeelPainter::DrawBreadcrumbEditNodeDelimiterGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                                      TkxBreadcrumbEditButtonState AState) {
  // The arrow turns down while the delimiter is pressed and points right otherwise. It uses the
  // coloured arrow overload, so no scroll bar theme is involved.
  DrawArrow(ACanvas, gxRectInflate(R, -1), AState == kxbcbsPressed ? adDown : adRight,
            BreadcrumbEditNodeTextColor(AState));
}

void TgxWinXPLookAndFeelPainter::DrawBreadcrumbEditNodeMoreButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                                       TkxBreadcrumbEditButtonState AState) {
  DrawCollapseArrow(ACanvas, R, BreadcrumbEditNodeTextColor(AState), gxGetValueCurrentDPI(2));
}

void TgxWinXPLookAndFeelPainter::DrawBreadcrumbEditProgressChunk(TgxCanvas* ACanvas, const TRect& R) {
  if (const TkxTheme T = OpenTheme(totProgress))
    Background(T, ACanvas, 3, 1, R);
  else
    Inherited::DrawBreadcrumbEditProgressChunk(ACanvas, R);
}

void TgxWinXPLookAndFeelPainter::DrawBreadcrumbEditProgressChunkOverlay(TgxCanvas* ACanvas, const TRect& R) {
  const TkxTheme T = IsWinVistaOrLater ? OpenTheme(totProgress) : nullptr;
  if (T)
    Background(T, ACanvas, 8, 0, R);
  else
    Inherited::DrawBreadcrumbEditProgressChunkOverlay(ACanvas, R);
}

// ---------------------------------------------------------------------------------------------------

void gxRegisterNativePainterClass() {
  // The manager's first start-up calls this while it fills the table. If the slot was set before
  // that, the earlier class is put back afterwards, so a replacement wins.
  gxSetStandardPainterClass(spsNative, TgxWinXPLookAndFeelPainter::StaticClass());
}
