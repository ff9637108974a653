// The skinned frame's layout and its painter.
#include "ui/skins/kxSkinsFormFrame.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/UxTheme.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/kxSkinsFormControllers.h"

namespace {

using namespace kxSkinsFormFrameMaps;

// The icon kinds of WM_GETICON.
constexpr WPARAM kIconSmall = 0;
constexpr WPARAM kIconBig = 1;
constexpr WPARAM kIconSmall2 = 2;

// The right-hand caption buttons, placed from the right edge leftwards in this order.
constexpr TkxSkinFormIcon kRightIcons[] = {sfiClose, sfiMaximize, sfiRestore, sfiMinimize, sfiHelp};
// The gap between two right-hand caption buttons.
constexpr Integer kIconGap = 2;
// The caption text's right offset.
constexpr Integer kCaptionTextRightOffset = 5;

TRect MoveRect(const TRect& R, Integer DX, Integer DY) {
  return TRect(R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY);
}

// ADest must already be a valid region, because CombineRgn writes the union into it. An empty
// rectangle leaves it as it was, and the temporary region is deleted here.
void UnionRect(HRGN ADest, const TRect& R) {
  if (R.IsEmpty()) return;
  HRGN ARgn = CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom);
  CombineRgn(ADest, ADest, ARgn, RGN_OR);
  DeleteObject(ARgn);
}

// The clip of DC holds something.
bool ClipNotEmpty(int AResult) {
  // Both a simple and a complex region pass. An error counts as empty, so the caller skips
  // drawing.
  return AResult != NULLREGION && AResult != ERROR;
}

} // namespace

// The close button is included in either case; a tool window or a dialog only loses the menu icon
// at the left of the caption.
TkxSkinFormIcons kxSkinFormSysMenuIcons(bool AToolWindowOrDialog) {
  TkxSkinFormIcons AResult;
  if (!AToolWindowOrDialog) AResult.Include(sfiMenu);
  AResult.Include(sfiClose);
  return AResult;
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinFormIconInfo

void TkxSkinFormIconInfo::Create(TkxSkinFormIconInfoList* AOwner, TkxSkinFormIcon AIconType) {
  Inherited::Create();
  FOwner = AOwner;
  FIconType = AIconType;
}

// The minimize and maximize buttons follow the style bits stored by the last calculation, while
// the close button asks the window's live system menu, so an item greyed there takes effect
// without a new layout.
bool TkxSkinFormIconInfo::Enabled() const {
  TkxSkinFormNonClientAreaInfo* AInfo = FOwner->NonClientAreaInfo();
  switch (FIconType) {
  case sfiMinimize:
    return (AInfo->Style() & WS_MINIMIZEBOX) != 0;
  case sfiMaximize:
    return (AInfo->Style() & WS_MAXIMIZEBOX) != 0;
  case sfiClose: {
    HMENU AMenu = GetSystemMenu(AInfo->Handle(), FALSE);
    // A window without a system menu has nothing that could grey the command, so the button counts
    // as enabled.
    if (!AMenu) return true;
    const UINT AState = GetMenuState(AMenu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND);
    // GetMenuState answers -1 when the menu has no such item; that value has every bit set, so it
    // is tested before the grey and disabled bits.
    return AState == static_cast<UINT>(-1) || (AState & (MF_GRAYED | MF_DISABLED)) == 0;
  }
  default:
    return true;
  }
}

// Only the hot button, when enabled, gets a hot or pressed look. It is pressed when the press
// began on it and the mouse button is still down, so dragging off it and back shows it pressed
// again. Otherwise the state depends only on whether the window is active.
TkxSkinElementState TkxSkinFormIconInfo::CalculateState() const {
  TkxSkinFormNonClientAreaInfo* AInfo = FOwner->NonClientAreaInfo();
  if (FOwner->IconHot() == this && Enabled())
    return PressedStateMap[FOwner->IconPressed() == this && AInfo->ButtonPressed()];
  return AInfo->Active() ? esNormal : esActiveDisabled;
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinFormIconInfoList

void TkxSkinFormIconInfoList::Create(TkxSkinFormNonClientAreaInfo* ANonClientAreaInfo) {
  Inherited::Create(true);
  FNonClientAreaInfo = ANonClientAreaInfo;
}

// There is at most one entry for each kind. A new layout gets the existing object back, so its
// state and the hot and pressed pointers to it survive the recalculation.
TkxSkinFormIconInfo* TkxSkinFormIconInfoList::Add(TkxSkinFormIcon AIcon) {
  if (TkxSkinFormIconInfo* AResult = Find(AIcon)) return AResult;
  auto* AResult = New<TkxSkinFormIconInfo>(this, AIcon);
  TgxObjectList::Add(AResult);
  return AResult;
}

TkxSkinFormIconInfo* TkxSkinFormIconInfoList::Find(TkxSkinFormIcon AIcon) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->IconType() == AIcon) return Items(I);
  return nullptr;
}

// Tests the hit bounds, which may be larger than the drawn bounds. Where two overlap, the entry
// added first wins.
TkxSkinFormIconInfo* TkxSkinFormIconInfoList::HitTest(const TPoint& P) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->HitBounds().Contains(P)) return Items(I);
  return nullptr;
}

// The hot button is set first because CalculateState reads it. The loop does not stop at the first
// change, since each entry has to store its new state; the result tells the caller whether a
// repaint is due.
bool TkxSkinFormIconInfoList::CalculateStates(const TPoint& P) {
  FIconHot = HitTest(P);
  bool AChanged = false;
  for (Integer I = 0; I < Count(); ++I) {
    TkxSkinFormIconInfo* AIcon = Items(I);
    const TkxSkinElementState AState = AIcon->CalculateState();
    AChanged = AChanged || AState != AIcon->State();
    AIcon->SetState(AState);
  }
  return AChanged;
}

// A press beside the buttons stores null, so a later release over a button does not count as a
// click.
void TkxSkinFormIconInfoList::MouseDown(const TPoint& P) {
  FIconPressed = HitTest(P);
  CalculateStates(P);
}

// A click needs the press and the release on the same button: pressing close and releasing over
// maximize returns false with AIcon null.
bool TkxSkinFormIconInfoList::MouseUp(const TPoint& P, TkxSkinFormIconInfo*& AIcon) {
  FIconHot = HitTest(P);
  AIcon = FIconPressed && FIconPressed == FIconHot ? FIconPressed : nullptr;
  // Cleared before the states are calculated, or the button could keep its pressed look after the
  // release.
  FIconPressed = nullptr;
  CalculateStates(P);
  return AIcon != nullptr;
}

// Runs from the end, so that removing an entry does not shift those still to be checked.
void TkxSkinFormIconInfoList::Validate(const TkxSkinFormIcons& AIcons) {
  for (Integer I = Count() - 1; I >= 0; --I)
    if (!AIcons.Contains(Items(I)->IconType())) FreeAndDelete(I);
}

void TkxSkinFormIconInfoList::FreeItem(Integer AIndex) {
  // A button that goes is neither hot nor pressed any more.
  TkxSkinFormIconInfo* AIcon = Items(AIndex);
  if (AIcon == FIconHot) FIconHot = nullptr;
  if (AIcon == FIconPressed) FIconPressed = nullptr;
  Inherited::FreeItem(AIndex);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinFormNonClientAreaInfo: life cycle and the window

void TkxSkinFormNonClientAreaInfo::Create(TkxSkinCustomFormController* AController) {
  Inherited::Create();
  FController = AController;
  FCaptionFont = New<TFont>();
  FIconInfoList = New<TkxSkinFormIconInfoList>(this);
  UpdateFormCaption();
}

// Releases what this object owns: the loaded menu, the update region, the font and the icon list.
// The controller is only referred to.
void TkxSkinFormNonClientAreaInfo::Destroy() {
  if (FSystemMenu) DestroyMenu(FSystemMenu);
  FSystemMenu = nullptr;
  SetUpdateRgn(nullptr);
  FreeAndNil(FCaptionFont);
  FreeAndNil(FIconInfoList);
  Inherited::Destroy();
}

HWND TkxSkinFormNonClientAreaInfo::Handle() const {
  return FController ? FController->Handle() : nullptr;
}

// Relies on the window rectangle stored by the last calculation. With the window at (100, 50), the
// screen point (130, 60) becomes (30, 10).
TPoint TkxSkinFormNonClientAreaInfo::ScreenToWindow(const TPoint& P) const {
  return TPoint(P.X - FWindowRect.Left, P.Y - FWindowRect.Top);
}

TPoint TkxSkinFormNonClientAreaInfo::CursorPos() const {
  POINT P{0, 0};
  GetCursorPos(&P);
  return ScreenToWindow(P);
}

bool TkxSkinFormNonClientAreaInfo::ButtonPressed() const {
  // The high bit of the result is set while the button is down, which makes the value negative.
  // This is the state at the moment of the call, not at the time of the message being handled.
  return GetAsyncKeyState(VK_LBUTTON) < 0;
}

// Takes ownership of AValue: the caller must not delete it afterwards, nor pass the handle that is
// already held, since that one is deleted first. Null just drops the current region.
void TkxSkinFormNonClientAreaInfo::SetUpdateRgn(HRGN AValue) {
  if (FUpdateRgn) DeleteObject(FUpdateRgn);
  FUpdateRgn = AValue;
}

// The platform is asked once and the answer is kept for as long as FThemeActiveAssigned stays set.
bool TkxSkinFormNonClientAreaInfo::ThemeActive() {
  if (!FThemeActiveAssigned) {
    FThemeActive = IsThemeActive() != FALSE;
    FThemeActiveAssigned = true;
  }
  return FThemeActive;
}

// Reads FStyle and FIsMDIChild, so both must be set before any measure is taken. An MDI child
// without the style is asked by a message, and an answer of 0, which is also what an unhandled
// message gives, means that it has a border.
bool TkxSkinFormNonClientAreaInfo::HasBorder() {
  if (FStyle & WS_BORDER) return true;
  return FIsMDIChild && SendMessageW(Handle(), kxSkinsMsgMDIChildHasBorder, 0, 0) == 0;
}

bool TkxSkinFormNonClientAreaInfo::IsAlphaBlendUsed() const {
  return TkxSkinFormHelper::IsAlphaBlendUsed(Handle());
}

// For an owned popup window GetParent returns the owner, so such a window counts as having a
// parent too.
bool TkxSkinFormNonClientAreaInfo::HasParent() const {
  return Handle() && GetParent(Handle()) != nullptr;
}

bool TkxSkinFormNonClientAreaInfo::HasScrollsArea() const {
  return FController && FController->HasScrollsArea();
}

bool TkxSkinFormNonClientAreaInfo::HasCaptionTextShadow() const {
  return FActive && !ToolWindow() && FCaptionTextShadowColor != clNone &&
         FCaptionTextShadowColor != clDefault;
}

TWindowState TkxSkinFormNonClientAreaInfo::WindowState() const {
  if (IsIconic()) return wsMinimized;
  return IsZoomed() ? wsMaximized : wsNormal;
}

// Null without a skin or when the skin lacks this side; the measuring and drawing methods here
// take that as no frame.
TkxSkinElement* TkxSkinFormNonClientAreaInfo::FrameElement(TgxBorder ASide) const {
  return FPainterInfo ? FPainterInfo->FormFrames[FrameSetIndex()][ASide] : nullptr;
}

TkxSkinElement* TkxSkinFormNonClientAreaInfo::IconElement(TkxSkinFormIcon AIcon) const {
  return FPainterInfo ? FPainterInfo->FormIcons[FrameSetIndex()][AIcon] : nullptr;
}

// Valid only once the border widths are set; CalculateBorderWidths itself calls this after the top
// width is known.
TRect TkxSkinFormNonClientAreaInfo::ContentRect() const {
  return gxRectContent(FWindowBounds, FBorderWidths);
}

// ---------------------------------------------------------------------------------------------------
// Measures

Integer TkxSkinFormNonClientAreaInfo::SkinDesignBorderWidth(TgxBorder ASide) {
  // The larger of the element's own size and its minimum size, across the border: widths for the
  // left and right sides, heights for the top and bottom. A missing element gives 0.
  TkxSkinElement* AElement = FrameElement(ASide);
  if (!AElement) return 0;
  const TSize ASize = AElement->Size();
  if (ASide == bLeft || ASide == bRight) return std::max(ASize.cx, AElement->MinSize()->Width());
  return std::max(ASize.cy, AElement->MinSize()->Height());
}

// The skin draws its frames for 96 dpi; on the screen they grow with its DPI, as the caption does.
Integer TkxSkinFormNonClientAreaInfo::SkinBorderWidth(TgxBorder ASide) {
  return gxGetValueCurrentDPI(SkinDesignBorderWidth(ASide));
}

// A skin drawn with frames narrower than 3 pixels keeps its thin borders at any DPI.
bool TkxSkinFormNonClientAreaInfo::HasThinBorders() {
  // The unscaled design widths are compared, so the answer does not change with the screen. A side
  // without an element measures 0 and therefore counts as thin.
  return SkinDesignBorderWidth(bLeft) < 3 || SkinDesignBorderWidth(bRight) < 3 ||
         SkinDesignBorderWidth(bBottom) < 3;
}

// The metrics describe a sizing frame. A window that cannot be resized has the configurable border
// width taken off: a metric of 4 with a border width of 1 gives 3. A window without a border gives
// an empty size.
TSize TkxSkinFormNonClientAreaInfo::SystemSizeFrame() {
  if (!HasBorder()) return TSize();
  TSize AResult(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
  if (!IsSizeBox()) {
    NONCLIENTMETRICSW AMetrics{};
    AMetrics.cbSize = sizeof AMetrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof AMetrics, &AMetrics, 0);
    AResult.cx -= AMetrics.iBorderWidth;
    AResult.cy -= AMetrics.iBorderWidth;
  }
  return AResult;
}

// The caption height goes on top of the frame: a frame of 4 and a caption of 23 give a top of 27
// and 4 on the other sides.
TRect TkxSkinFormNonClientAreaInfo::SystemBorderWidths() {
  const TSize AFrame = SystemSizeFrame();
  TRect AResult(AFrame.cx, AFrame.cy, AFrame.cx, AFrame.cy);
  if (HasCaption()) AResult.Top += GetSystemMetrics(ToolWindow() ? SM_CYSMCAPTION : SM_CYCAPTION);
  return AResult;
}

// Tells when the skin must keep to the system's frame sizes. A maximized MDI child counts with
// either argument, whereas a maximized top-level window counts only when AIncludeZoomed is true.
bool TkxSkinFormNonClientAreaInfo::IsNativeBorderWidth(bool AIncludeZoomed) {
  return (IsZoomed() && (AIncludeZoomed || FIsMDIChild)) || FHasMenu || FIsMDIClient || !ThemeActive() ||
         IsIconic();
}

bool TkxSkinFormNonClientAreaInfo::NeedCheckNonClientSize() {
  return HasBorder() && !IsNativeBorderWidth(false) && !(IsZoomed() && FIsMDIChild);
}

// ---------------------------------------------------------------------------------------------------
// Calculation

void TkxSkinFormNonClientAreaInfo::Calculate() {
  // The order of the steps matters, because each one reads what earlier ones stored. The frame
  // sizes decide how far the window bounds are inset, the font gives the caption height, the
  // widths give the border strips, and the buttons are placed inside the top strip.
  const HWND AWnd = Handle();
  FIsMDIChild = TkxSkinWinController::IsMDIChildWindow(AWnd);
  FIsMDIClient = TkxSkinWinController::IsMDIClientWindow(AWnd);
  // GetMenu is undefined for child windows, so an MDI child is taken to have no menu of its own.
  FHasMenu = AWnd && GetMenu(AWnd) && !FIsMDIChild;
  // The frame sizes depend on the styles: they are read first, not left from the last calculation.
  FStyle = AWnd ? static_cast<DWORD>(GetWindowLongW(AWnd, GWL_STYLE)) : 0;
  FExStyle = AWnd ? static_cast<DWORD>(GetWindowLongW(AWnd, GWL_EXSTYLE)) : 0;
  FPainter = FController ? FController->LookAndFeelPainter() : nullptr;
  // A painter that is not a skin painter gives no skin info, and the measures below then fall back
  // to zero widths and system colours.
  auto* ASkinPainter = dynamic_cast<TkxSkinLookAndFeelPainter*>(FPainter);
  FPainterInfo = ASkinPainter ? ASkinPainter->SkinInfo() : nullptr;
  // A skin that could not be loaded leaves a skin info without elements: the frame is measured as
  // without one.
  if (FPainterInfo && !FPainterInfo->Skin()) FPainterInfo = nullptr;
  CalculateFrameSizes();
  CalculateWindowInfo();
  CalculateFontInfo();
  CalculateBorderWidths();
  CalculateBordersInfo();
  CalculateCaptionIconsInfo();
  CalculateScrollArea();
}

// FSizeFrame is both the grip area for resizing and the measure for the overhang of a maximized
// window. It has to be ready before CalculateWindowInfo insets the window bounds by it.
void TkxSkinFormNonClientAreaInfo::CalculateFrameSizes() {
  FClientEdgeSize =
      HasClientEdge() ? TSize(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE)) : TSize();
  // At least 6 pixels, so that a skin with 1 or 2 pixel borders still leaves a grip that the mouse
  // can catch.
  if (HasBorder())
    FSizeFrame = TSize(std::max(SkinBorderWidth(bRight), 6), std::max(SkinBorderWidth(bBottom), 6));
  else
    FSizeFrame = TSize();
  // While the system's sizes apply, the frame may not exceed them: a skin frame of 8 with a system
  // frame of 4 becomes 4.
  FSuppressed = IsNativeBorderWidth(true);
  if (FSuppressed) {
    const TSize ASystem = SystemSizeFrame();
    FSizeFrame.cx = std::min(FSizeFrame.cx, ASystem.cx);
    FSizeFrame.cy = std::min(FSizeFrame.cy, ASystem.cy);
  }
}

void TkxSkinFormNonClientAreaInfo::CalculateWindowInfo() {
  const HWND AWnd = Handle();
  FStyle = static_cast<DWORD>(GetWindowLongW(AWnd, GWL_STYLE));
  FExStyle = static_cast<DWORD>(GetWindowLongW(AWnd, GWL_EXSTYLE));
  RECT AClient{0, 0, 0, 0}, AWindow{0, 0, 0, 0};
  GetClientRect(AWnd, &AClient);
  // Two points are mapped, the client rectangle's corners, which brings it to screen coordinates
  // like the window rectangle. Subtracting the window's origin below then gives window
  // coordinates: a client left of 108 in a window at 100 becomes 8.
  MapWindowPoints(AWnd, nullptr, reinterpret_cast<POINT*>(&AClient), 2);
  GetWindowRect(AWnd, &AWindow);
  FClientRect = AClient;
  FWindowRect = AWindow;
  FClientOffset = TkxSkinFormHelper::GetClientOffset(AWnd);
  FClientBounds = MoveRect(FClientRect, -FWindowRect.Left, -FWindowRect.Top);
  FWindowBounds = TRect(0, 0, FWindowRect.Width(), FWindowRect.Height());
  // The part of the system frame that the skin does not fill is cut off the bounds on each side,
  // so the skin is drawn inside it. A system frame of 8 with a size frame of 6 insets the bounds
  // by 2; CalculateMargins adds the same difference back for a maximized sizable window.
  if (IsNativeBorderWidth(true)) {
    const TSize ASystem = SystemSizeFrame();
    const Integer DX = std::max(0, ASystem.cx - FSizeFrame.cx);
    const Integer DY = std::max(0, ASystem.cy - FSizeFrame.cy);
    FWindowBounds = gxRectInflate(FWindowBounds, -DX, -DY);
  }
  FSysMenuIcon = GetSysMenuIcon();
  FMenuBarHeight = CalculateMenuBarHeight();
}

void TkxSkinFormNonClientAreaInfo::CalculateFontInfo() {
  NONCLIENTMETRICSW AMetrics{};
  AMetrics.cbSize = sizeof AMetrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof AMetrics, &AMetrics, 0);
  if (ToolWindow()) {
    FCaptionFont->SetHandle(CreateFontIndirectW(&AMetrics.lfSmCaptionFont));
  } else {
    FCaptionFont->SetHandle(CreateFontIndirectW(&AMetrics.lfCaptionFont));
    // The skin's delta is counted from 1: a delta of 1 keeps the system's caption font size and 2
    // makes it one larger. Tool windows keep the small caption font unchanged.
    if (FPainterInfo) FCaptionFont->SetSize(FCaptionFont->Size() + FPainterInfo->FormCaptionDelta - 1);
  }
  FCaptionTextShadowColor = clBtnShadow;
  // The index is the window's active flag: 1 for active, 0 for inactive. These defaults stand when
  // there is no skin.
  FCaptionTextColor[1] = clCaptionText;
  FCaptionTextColor[0] = clInactiveCaptionText;
  if (!FPainterInfo) return;
  TkxSkinElement* ACaption = FPainterInfo->FormFrames[1][bTop];
  FCaptionTextColor[1] = ACaption ? ACaption->TextColor() : clCaptionText;
  if (FPainterInfo->FormTextShadowColor) FCaptionTextShadowColor = FPainterInfo->FormTextShadowColor->Value();
  // A skin without an inactive colour uses the active text colour for both states.
  FCaptionTextColor[0] =
      FPainterInfo->FormInactiveColor ? FPainterInfo->FormInactiveColor->Value() : FCaptionTextColor[1];
}

void TkxSkinFormNonClientAreaInfo::CalculateBorderWidths() {
  // Cleared first, because the branches below leave some sides unset: a window without a border
  // must not keep widths from the last calculation.
  FBorderWidths = TRect();
  FMenuSeparatorBounds = TRect();
  // A minimized window is all caption: the top strip takes the whole height and the other sides
  // stay 0.
  if (IsIconic()) {
    FBorderWidths.Top = FWindowBounds.Height();
    return;
  }
  if (HasBorder()) {
    const bool ANative = IsNativeBorderWidth(true);
    const TRect ASystem = ANative ? SystemBorderWidths() : TRect();
    // The skin's width, limited to the system's width while the system's sizes apply: 8 against 4
    // gives 4, and 3 against 4 stays 3.
    auto Width = [&](TgxBorder ASide, Integer ASystemWidth) {
      const Integer AWidth = SkinBorderWidth(ASide);
      return ANative ? std::min(AWidth, ASystemWidth) : AWidth;
    };
    FBorderWidths.Left = Width(bLeft, ASystem.Left);
    FBorderWidths.Right = Width(bRight, ASystem.Right);
    FBorderWidths.Bottom = Width(bBottom, ASystem.Bottom);
  }
  // Must follow the bottom width, which CalculateCaptionHeight returns as the top width of a
  // window that has a border but no caption.
  FBorderWidths.Top = CalculateCaptionHeight();
  // A line one pixel high directly below the top border, across the content's width.
  if (FHasMenu) {
    const TRect AContent = ContentRect();
    FMenuSeparatorBounds = TRect(AContent.Left, AContent.Top, AContent.Right, AContent.Top + 1);
  }
}

// The left and right strips run the full height and so overlap the top and bottom ones at the
// corners. The painter shortens them before it draws, and in the draw region the overlap makes no
// difference.
void TkxSkinFormNonClientAreaInfo::CalculateBordersInfo() {
  const TRect& B = FWindowBounds;
  FBorderBounds[bLeft] = TRect(B.Left, B.Top, B.Left + FBorderWidths.Left, B.Bottom);
  FBorderBounds[bTop] = TRect(B.Left, B.Top, B.Right, B.Top + FBorderWidths.Top);
  FBorderBounds[bRight] = TRect(B.Right - FBorderWidths.Right, B.Top, B.Right, B.Bottom);
  FBorderBounds[bBottom] = TRect(B.Left, B.Bottom - FBorderWidths.Bottom, B.Right, B.Bottom);
}

Integer TkxSkinFormNonClientAreaInfo::CalculateCaptionHeight() {
  if (!HasCaption()) return HasBorder() ? FBorderWidths.Bottom : 0;
  // The system height counts from the window's edge, but the strip starts at the inset bounds, so
  // the inset is taken off: 27 with an inset of 2 gives 25, and the lower edge stays where the
  // system puts it.
  const Integer ASystemHeight = SystemBorderWidths().Top - FWindowBounds.Top;
  if (IsNativeBorderWidth(false)) return ASystemHeight;
  Integer AResult = CalculateCaptionContentHeight();
  if (TkxSkinElement* ACaption = FrameElement(bTop)) {
    // The skin's padding above and below the content is added to the taller of the buttons and the
    // text.
    const TRect AOffset = ACaption->ContentOffset()->Rect();
    AResult += AOffset.Top + AOffset.Bottom;
  }
  // A maximized caption is never lower than the system's, even when the skin's content would need
  // less.
  if (IsZoomed()) AResult = std::max(AResult, ASystemHeight);
  return AResult;
}

Integer TkxSkinFormNonClientAreaInfo::CalculateCaptionContentHeight() {
  return std::max(CalculateCaptionIconsHeight(), CalculateCaptionTextHeight());
}

// The tallest of the buttons that the window shows. The menu icon has a system size; the others
// use their skin elements' minimum height, and a button without an element adds nothing. No
// buttons give 0.
Integer TkxSkinFormNonClientAreaInfo::CalculateCaptionIconsHeight() {
  const TkxSkinFormIcons AIcons = GetIcons();
  Integer AResult = 0;
  for (Integer I = sfiMenu; I <= sfiClose; ++I) {
    const auto AIcon = static_cast<TkxSkinFormIcon>(I);
    if (!AIcons.Contains(AIcon)) continue;
    if (AIcon == sfiMenu) {
      AResult = std::max(AResult, CalculateMenuIconSize(ToolWindow()).cy);
    } else if (TkxSkinElement* AElement = IconElement(AIcon)) {
      AResult = std::max(AResult, AElement->MinSize()->Height());
    }
  }
  return AResult;
}

// Measured in a memory DC, so no window is needed. The old font is selected back before the DC is
// deleted, because the caption font stays in use. The metrics start zeroed, so a failed call gives
// 0.
Integer TkxSkinFormNonClientAreaInfo::CalculateCaptionTextHeight() {
  HDC DC = CreateCompatibleDC(nullptr);
  HGDIOBJ AOldFont = SelectObject(DC, FCaptionFont->Handle());
  TEXTMETRICW AMetrics{};
  GetTextMetricsW(DC, &AMetrics);
  SelectObject(DC, AOldFont);
  DeleteDC(DC);
  return AMetrics.tmHeight;
}

Integer TkxSkinFormNonClientAreaInfo::CalculateMenuBarHeight() {
  return FHasMenu ? GetSystemMetrics(SM_CYMENU) : 0;
}

// A square. A tool window's icon has to fit its lower caption: a small caption of 23 less two
// edges of 2 gives 19.
TSize TkxSkinFormNonClientAreaInfo::CalculateMenuIconSize(bool AToolWindow) {
  const Integer ASize = AToolWindow ? GetSystemMetrics(SM_CYSMCAPTION) - 2 * GetSystemMetrics(SM_CYEDGE)
                                    : GetSystemMetrics(SM_CYSMICON);
  return TSize(ASize, ASize);
}

TSize TkxSkinFormNonClientAreaInfo::CalculateCaptionButtonSize(const TRect& ACaptionRect,
                                                               TkxSkinElement* AElement) {
  return TkxSkinElementHelper::CalculateCaptionButtonSize(ACaptionRect.Height(), AElement);
}

HICON TkxSkinFormNonClientAreaInfo::GetSysMenuIcon() {
  const HWND AWnd = Handle();
  if (!AWnd) return nullptr;
  (void)kIconBig;
  (void)kIconSmall;
  // Asks the default procedure directly, so the message does not pass through the window's own,
  // hooked procedure. The icon is not owned here and must not be destroyed.
  return reinterpret_cast<HICON>(DefWindowProcW(AWnd, WM_GETICON, kIconSmall2, 0));
}

// Decides both the layout and which old entries Validate removes. Without a caption the set is
// empty, so a captionless window loses its buttons.
TkxSkinFormIcons TkxSkinFormNonClientAreaInfo::GetIcons() {
  TkxSkinFormIcons AResult;
  if (!HasCaption()) return AResult;
  // This assigns the whole set, so it has to come before the Include calls.
  if (FStyle & WS_SYSMENU) AResult = kxSkinFormSysMenuIcons(ToolWindow() || IsDialog());
  if (FStyle & WS_MINIMIZEBOX) AResult.Include(MinimizeMenuIcons[IsIconic()]);
  if (FStyle & WS_MAXIMIZEBOX) AResult.Include(MaximizeMenuIcons[IsZoomed()]);
  // Outside dialogs the help button gives way to minimize and maximize: it is added only when
  // neither is in the set.
  if ((FExStyle & WS_EX_CONTEXTHELP) &&
      (IsDialog() || (!AResult.Contains(sfiMinimize) && !AResult.Contains(sfiMaximize))))
    AResult.Include(sfiHelp);
  return AResult;
}

// The skin's padding around the caption's content, adapted where the caption's height does not
// come from the skin or where part of a maximized window lies outside the screen.
TRect TkxSkinFormNonClientAreaInfo::CaptionContentOffset() {
  TkxSkinElement* ACaption = FrameElement(bTop);
  TRect AResult = ACaption ? ACaption->ContentOffset()->Rect() : TRect();
  if (FSuppressed && HasCaption()) {
    // The padding is scaled to the room that the fixed height leaves. With a top of 6, a bottom of
    // 4 and 5 pixels to spare, the factor is 2 and they become 3 and 2; left and right shrink by
    // the same factor. The lower limit of 1 keeps the factor above zero for a skin without
    // padding.
    const Integer ASpace = FBorderWidths.Top - CalculateCaptionContentHeight();
    if (ASpace > 0) {
      const Double AFactor =
          static_cast<Double>(std::max(1, AResult.Top + AResult.Bottom)) / static_cast<Double>(ASpace);
      auto Divide = [AFactor](Integer AValue) {
        return static_cast<Integer>(Round(static_cast<Double>(AValue) / AFactor));
      };
      AResult =
          TRect(Divide(AResult.Left), Divide(AResult.Top), Divide(AResult.Right), Divide(AResult.Bottom));
    }
  }
  if (IsZoomed()) {
    // The content moves below the frame, and the bottom padding gives up what the top gains, down
    // to 0: a top of 3 and a bottom of 4 with a frame of 6 become 6 and 1, so the content keeps
    // its height.
    const Integer ATop = std::max(AResult.Top, FSizeFrame.cy);
    AResult.Bottom = std::max(0, AResult.Bottom - (ATop - AResult.Top));
    AResult.Top = ATop;
    AResult.Left = std::max(AResult.Left, FSizeFrame.cx);
    AResult.Right = std::max(AResult.Right, FSizeFrame.cx);
  }
  return AResult;
}

// Lays out the caption from both ends: the menu icon from the left, the other buttons from the
// right, and the text in what remains. C shrinks with each button placed, so the order of the
// calls is the order on the screen.
void TkxSkinFormNonClientAreaInfo::CalculateCaptionIconsInfo() {
  TRect C = gxRectContent(FBorderBounds[bTop], CaptionContentOffset());
  // The left edge ignores the skin's content offset and starts 2 pixels inside the left border.
  C.Left = SkinBorderWidth(bLeft) + 2;
  if (ToolWindow()) C.Top += 1;
  // Drops buttons that the window no longer has; those that remain are reused by Add below.
  FIconInfoList->Validate(GetIcons());
  const TkxSkinFormIcons AIcons = GetIcons();
  auto Place = [&](TkxSkinFormIcon AType, const TRect& ASlot, const TSize& ASize) {
    TkxSkinFormIconInfo* AIcon = FIconInfoList->Add(AType);
    // The slot has the full content height while the button is drawn centred in it, so a click
    // slightly above or below the drawing still hits.
    AIcon->SetHitBounds(ASlot);
    AIcon->SetBounds(gxRectCenter(ASlot, ASize));
  };
  if (AIcons.Contains(sfiMenu)) {
    const TSize ASize = CalculateMenuIconSize(ToolWindow());
    Place(sfiMenu, TRect(C.Left, C.Top, C.Left + ASize.cx, C.Bottom), ASize);
    C.Left += ASize.cx;
  }
  for (TkxSkinFormIcon AType : kRightIcons) {
    if (!AIcons.Contains(AType)) continue;
    const TSize ASize = CalculateCaptionButtonSize(C, IconElement(AType));
    Place(AType, TRect(C.Right - ASize.cx, C.Top, C.Right, C.Bottom), ASize);
    // With C.Right at 300, a button 20 wide takes 280 to 300, and the next one ends at 278.
    C.Right -= ASize.cx + kIconGap;
  }
  if (IsZoomed()) {
    // The buttons reach the screen's edges, which lie the overhang of the maximized window inside it (none
    // where the window stops at the work area).
    const TSize AFrame = SystemSizeFrame();
    MONITORINFO AMonitor{};
    AMonitor.cbSize = sizeof AMonitor;
    TRect AWork = FWindowRect;
    // If the monitor cannot be read, the work area stays equal to the window rectangle and the
    // three edges below come out as 0.
    if (GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &AMonitor))
      AWork = AMonitor.rcWork;
    // How far the window reaches past the work area, from 0 up to the frame size. A window top of
    // -8 with a work area at 0 and a frame of 8 gives 8; a window that stops at the work area
    // gives 0.
    const Integer ATopEdge = std::clamp(AWork.Top - FWindowRect.Top, 0, AFrame.cy);
    const Integer ALeftEdge = std::clamp(AWork.Left - FWindowRect.Left, 0, AFrame.cx);
    const Integer ARightEdge = std::clamp(FWindowRect.Right - AWork.Right, 0, AFrame.cx);
    for (Integer I = 0; I < FIconInfoList->Count(); ++I) {
      TkxSkinFormIconInfo* AIcon = FIconInfoList->Items(I);
      TRect AHit = AIcon->HitBounds();
      // Hit areas are only ever enlarged here. The drawn bounds stay, so a click at the very edge
      // of the screen reaches the button although it looks smaller.
      AHit.Top = std::min(AHit.Top, ATopEdge);
      if (AIcon->IconType() == sfiMenu) AHit.Left = std::min(AHit.Left, ALeftEdge);
      if (AIcon->IconType() == sfiClose) AHit.Right = std::max(AHit.Right, FWindowBounds.Right - ARightEdge);
      AIcon->SetHitBounds(AHit);
    }
  }
  if (HasCaption()) {
    // C now lies between the menu icon and the leftmost of the right-hand buttons, so a long title
    // is cut off before it reaches them.
    const TRect AText =
        TRect(C.Left + CaptionContentOffset().Left, C.Top, C.Right - kCaptionTextRightOffset, C.Bottom);
    FCaptionTextBounds = gxRectCenterVertically(AText, CalculateCaptionTextHeight());
  } else {
    FCaptionTextBounds = TRect();
  }
  // The buttons may have moved under a resting cursor, so the hot button and the states are worked
  // out again for the new layout.
  FIconInfoList->CalculateStates(CursorPos());
}

void TkxSkinFormNonClientAreaInfo::CalculateScrollArea() {
  if (FController) FController->CalculateScrollArea();
}

// The distance from each window edge to the client area: border, client offset, visible scroll
// bars and, for a maximized window, the overhang.
TRect TkxSkinFormNonClientAreaInfo::CalculateMargins() {
  TRect AResult(FBorderWidths.Left + FClientOffset, FBorderWidths.Top + FClientOffset,
                FBorderWidths.Right + FClientOffset, FBorderWidths.Bottom + FClientOffset);
  if (FController) {
    // True asks for the vertical bar, which takes its width on the right; the horizontal one takes
    // its height at the bottom.
    if (FController->IsScrollBarVisible(true)) AResult.Right += GetSystemMetrics(SM_CXVSCROLL);
    if (FController->IsScrollBarVisible(false)) AResult.Bottom += GetSystemMetrics(SM_CYHSCROLL);
  }
  // Puts back what CalculateWindowInfo cut off the bounds: with a border of 6, a size frame of 6
  // and a system frame of 8, the left margin is 8. The difference is not negative, since the size
  // frame of a maximized window is limited to the system's.
  if (IsZoomed() && IsSizeBox()) {
    const TSize ASystem = SystemSizeFrame();
    AResult.Left += ASystem.cx - FSizeFrame.cx;
    AResult.Right += ASystem.cx - FSizeFrame.cx;
    AResult.Top += ASystem.cy - FSizeFrame.cy;
    AResult.Bottom += ASystem.cy - FSizeFrame.cy;
  }
  return AResult;
}

// P is in screen coordinates. A default other than 0 means that the hit is already decided: the
// sizing and caption tests are then skipped, but a caption button still overrides it.
Integer TkxSkinFormNonClientAreaInfo::GetHitTest(const TPoint& P, Integer ADefault) {
  Integer AResult = ADefault;
  const TPoint AP = ScreenToWindow(P);
  const TRect& B = FWindowBounds;
  if (IsSizeBox() && !IsZoomed() && !IsIconic()) {
    const TSize F = FSizeFrame;
    const Integer ATop = FBorderWidths.Top;
    // The corners are tried before the sides, because the strips overlap there and a corner must
    // resize both ways. The upper corners are as high as the caption.
    const TRect ACorners[4] = {TRect(B.Left, B.Top, B.Left + F.cx, B.Top + ATop),
                               TRect(B.Right - F.cx, B.Top, B.Right, B.Top + ATop),
                               TRect(B.Left, B.Bottom - F.cy, B.Left + F.cx, B.Bottom),
                               TRect(B.Right - F.cx, B.Bottom - F.cy, B.Right, B.Bottom)};
    for (Integer I = 0; I < 4 && AResult == 0; ++I)
      if (ACorners[I].Contains(AP)) AResult = CornerHitTests[I];
    // The top side is only as high as the size frame, so the rest of the caption is left for
    // dragging the window.
    const TRect ASides[4] = {TRect(B.Left, B.Top + ATop, B.Left + F.cx, B.Bottom),
                             TRect(B.Left, B.Top, B.Right, B.Top + F.cy),
                             TRect(B.Right - F.cx, B.Top + ATop, B.Right, B.Bottom),
                             TRect(B.Left, B.Bottom - F.cy, B.Right, B.Bottom)};
    for (Integer I = 0; I < 4 && AResult == 0; ++I)
      if (ASides[I].Contains(AP)) AResult = ResizeHitTests[I];
  }
  // The buttons come last and replace any sizing hit, so they stay clickable where they reach into
  // the frame.
  if (TkxSkinFormIconInfo* AIcon = FIconInfoList->HitTest(AP))
    AResult = AIcon->HitTest();
  else if (AResult == 0 && FBorderBounds[bTop].Contains(AP))
    AResult = HTCAPTION;
  return AResult;
}

// The ring of the client edge in screen coordinates: the window rectangle less the same rectangle
// inset by the edge. The caller owns the region; null means that there is no such edge.
HRGN TkxSkinFormNonClientAreaInfo::GetMDIClientDrawRgn() {
  if (!FIsMDIClient || !HasClientEdge()) return nullptr;
  const TRect AInner = gxRectInflate(FWindowRect, -FClientEdgeSize.cx, -FClientEdgeSize.cy);
  HRGN AResult = CreateRectRgn(FWindowRect.Left, FWindowRect.Top, FWindowRect.Right, FWindowRect.Bottom);
  HRGN AInnerRgn = CreateRectRgn(AInner.Left, AInner.Top, AInner.Right, AInner.Bottom);
  CombineRgn(AResult, AResult, AInnerRgn, RGN_DIFF);
  DeleteObject(AInnerRgn);
  return AResult;
}

// Collects all that the painter covers outside the client area, in screen coordinates. The caller
// has to delete the region, which may be empty but is still a handle.
HRGN TkxSkinFormNonClientAreaInfo::CreateDrawRgn() {
  HRGN AResult = CreateRectRgn(0, 0, 0, 0);
  const Integer DX = FWindowRect.Left, DY = FWindowRect.Top;
  for (const TRect& AStrip : FBorderBounds)
    UnionRect(AResult, MoveRect(AStrip, DX, DY));
  if (HRGN AEdge = GetMDIClientDrawRgn()) {
    CombineRgn(AResult, AResult, AEdge, RGN_OR);
    DeleteObject(AEdge);
  }
  if (FHasMenu) UnionRect(AResult, MoveRect(FMenuSeparatorBounds, DX, DY));
  // Adds the scroll bars to the same region in place, so the region must exist before this call.
  if (FController) FController->CalculateScrollBarsDrawRegion(AResult);
  return AResult;
}

// ---------------------------------------------------------------------------------------------------
// System menu and caption

void TkxSkinFormNonClientAreaInfo::LoadStandardMenu() {
  // Only one loaded menu is held at a time; Destroy frees the last one.
  if (FSystemMenu) DestroyMenu(FSystemMenu);
  FSystemMenu = gxLoadSysMenu(SysMenuTypes[FIsMDIChild]);
}

// AMenu is the window's own system menu. It stays untouched when it is null or when the standard
// menu could not be loaded.
void TkxSkinFormNonClientAreaInfo::BuildSystemMenu(HMENU AMenu) {
  LoadStandardMenu();
  if (!AMenu || !FSystemMenu) return;
  DeleteMenu(AMenu, 0, MF_BYPOSITION);
  gxMoveMenuItems(GetSubMenu(FSystemMenu, 0), AMenu);
  ModifySystemMenu(AMenu);
}

// The styles are translated to border icons, so the menu's commands are matched to the same style
// bits that decide the caption buttons. A window without a border keeps its menu as it is.
void TkxSkinFormNonClientAreaInfo::ModifySystemMenu(HMENU AMenu) {
  if (!HasBorder()) return;
  TBorderIcons AIcons;
  if (FStyle & WS_SYSMENU) AIcons.Include(biSystemMenu);
  if (FStyle & WS_MINIMIZEBOX) AIcons.Include(biMinimize);
  if (FStyle & WS_MAXIMIZEBOX) AIcons.Include(biMaximize);
  if (FExStyle & WS_EX_CONTEXTHELP) AIcons.Include(biHelp);
  gxModifySystemMenu(AMenu, Handle(), IsDialog(), AIcons, WindowState());
}

void TkxSkinFormNonClientAreaInfo::ResetSystemMenu() {
  const HWND AWnd = Handle();
  if (!AWnd) return;
  // With TRUE the window's changed copy is thrown away and no usable handle comes back, so the MDI
  // child's new copy is fetched by a second call with FALSE.
  GetSystemMenu(AWnd, TRUE);
  if (FIsMDIChild) BuildSystemMenu(GetSystemMenu(AWnd, FALSE));
}

// Acts only on leaving the maximized state, where the window region was clipped to the work area
// and no longer fits. The stored type changes last, so during these calls it is still
// SIZE_MAXIMIZED.
void TkxSkinFormNonClientAreaInfo::SetSizeType(WPARAM AValue) {
  if (AValue != FSizeType && FSizeType == SIZE_MAXIMIZED) {
    if (FIsMDIChild) ResetSystemMenu();
    if (FController) FController->CheckWindowRgn();
  }
  FSizeType = AValue;
}

// The text is stored before the helper is told, so anything that reads the caption in response
// gets the new one.
void TkxSkinFormNonClientAreaInfo::UpdateCaption(const String& AText) {
  FCaption = AText;
  if (FIsMDIChild)
    if (TkxSkinWinControllerHelper* AHelper = SkinHelper()) AHelper->ChildChanged(Handle());
}

// A window with a control takes the control's caption; only a foreign window is asked for its
// text.
void TkxSkinFormNonClientAreaInfo::UpdateFormCaption() {
  if (!FController) return;
  if (TWinControl* AControl = FController->WinControl()) {
    UpdateCaption(AControl->Caption());
    return;
  }
  const HWND AWnd = Handle();
  if (!AWnd) return;
  Char ABuffer[1024] = {};
  // At most 1023 characters fit beside the terminator and a longer title is cut. A failure gives 0
  // and so an empty caption.
  const int ALength = GetWindowTextW(AWnd, ABuffer, 1024);
  UpdateCaption(String(ABuffer, static_cast<std::size_t>(std::max(ALength, 0))));
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinFormPainter

void TkxSkinFormPainter::Create(TkxSkinFormNonClientAreaInfo* AViewInfo) {
  Inherited::Create();
  FViewInfo = AViewInfo;
  FBackgroundCache = New<TkxSkinElementCache>();
  for (TkxSkinElementCache*& ACache : FBordersCache)
    ACache = New<TkxSkinElementCache>();
  for (TkxSkinElementCache*& ACache : FIconsCache)
    ACache = New<TkxSkinElementCache>();
}

// Frees the caches only; the view info belongs to someone else and must outlive the painter's use
// of it.
void TkxSkinFormPainter::Destroy() {
  FreeAndNil(FBackgroundCache);
  for (TkxSkinElementCache*& ACache : FBordersCache)
    FreeAndNil(ACache);
  for (TkxSkinElementCache*& ACache : FIconsCache)
    FreeAndNil(ACache);
  Inherited::Destroy();
}

void TkxSkinFormPainter::FlushCache() {
  FBackgroundCache->Flush();
  for (TkxSkinElementCache* ACache : FBordersCache)
    ACache->Flush();
  for (TkxSkinElementCache* ACache : FIconsCache)
    ACache->Flush();
}

TColor TkxSkinFormPainter::GetFormContentTextColor() {
  TgxCustomLookAndFeelPainter* APainter = FViewInfo->Painter();
  return APainter ? APainter->DefaultContentTextColor() : clWindowText;
}

// Given no DC, takes one for the whole window, whose origin is the window's corner, so that the
// layout's window coordinates fit it directly. FNeedRelease records that this DC has to be given
// back; each call needs a matching EndPaint.
void TkxSkinFormPainter::BeginPaint(HDC DC) {
  FNeedRelease = DC == nullptr;
  FDC = DC ? DC
           : GetDCEx(FViewInfo->Handle(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_VALIDATE);
  if (TgxPaintCanvas* ACanvas = gxPaintCanvas(); ACanvas && FDC) ACanvas->BeginPaint(FDC);
}

// The canvas lets go of the DC before it is released. A DC passed in by the caller is not
// released, and clearing FDC makes later calls of the border and background drawing do nothing.
void TkxSkinFormPainter::EndPaint() {
  if (TgxPaintCanvas* ACanvas = gxPaintCanvas(); ACanvas && FDC) ACanvas->EndPaint();
  if (FNeedRelease && FDC) ReleaseDC(FViewInfo->Handle(), FDC);
  FNeedRelease = false;
  FDC = nullptr;
}

// Two filters: the update region, if one is set, and the DC's own clip. RectInRegion compares the
// numbers as they are, so the region must use the same coordinates as R.
bool TkxSkinFormPainter::IsRectVisible(const TRect& R) {
  if (R.IsEmpty()) return false;
  if (HRGN AUpdate = FViewInfo->UpdateRgn()) {
    RECT ARect = R;
    if (!RectInRegion(AUpdate, &ARect)) return false;
  }
  RECT ARect = R;
  return RectVisible(FDC, &ARect) != FALSE;
}

void TkxSkinFormPainter::DrawFrameElement(HDC DC, TgxBorder ASide, const TRect& R) {
  TkxSkinElement* AElement = FViewInfo->FrameElement(ASide);
  if (!AElement || R.IsEmpty()) return;
  FBordersCache[ASide]->DrawEx(DC, AElement, 0, FrameStates[FViewInfo->Active()], R);
}

// Without a background the frame goes straight to DC. With one, the skin's content and the frame
// are composed in a bitmap and copied in one step, so translucent frame pixels blend with the skin
// and not with what was on the screen.
void TkxSkinFormPainter::DrawBorder(HDC DC, TgxBorder ASide, const TRect& AStrip, bool ABackground,
                                    bool AThin) {
  if (AStrip.IsEmpty()) return;
  if (!ABackground) {
    DrawFrameElement(DC, ASide, AStrip);
    return;
  }
  TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(AStrip.Width(), AStrip.Height());
  HDC AMemDC = ABitmap->Canvas()->Handle();
  const TRect ALocal(0, 0, AStrip.Width(), AStrip.Height());
  if (TkxSkinElement* AContent = FViewInfo->PainterInfo() ? FViewInfo->PainterInfo()->FormContent : nullptr)
    AContent->Draw(AMemDC, ALocal, 0, FrameStates[FViewInfo->Active()]);
  TRect AFrame = ALocal;
  // The frame keeps to the outer edge of the strip: in a strip 8 wide with a skin width of 2 it
  // covers 0 to 2 on the left side and 6 to 8 on the right, and the content shows in the rest.
  if (AThin) {
    const Integer AWidth = FViewInfo->SkinBorderWidth(ASide);
    if (ASide == bLeft) AFrame.Right = AFrame.Left + AWidth;
    if (ASide == bRight) AFrame.Left = AFrame.Right - AWidth;
    if (ASide == bBottom) AFrame.Top = AFrame.Bottom - AWidth;
  }
  DrawFrameElement(AMemDC, ASide, AFrame);
  BitBlt(DC, AStrip.Left, AStrip.Top, AStrip.Width(), AStrip.Height(), AMemDC, 0, 0, SRCCOPY);
}

// Needs BeginPaint first. The caption is composed off-screen and copied whole, so its background,
// text and buttons do not flicker; the side strips, the menu line and the scroll bars follow.
void TkxSkinFormPainter::DrawWindowBorder() {
  if (!FDC) return;
  TkxSkinFormNonClientAreaInfo* V = FViewInfo;
  DrawMDIClientEdgeArea();
  DrawClientOffsetArea();
  const TRect ACaption = V->BorderBounds(bTop);
  if (!ACaption.IsEmpty()) {
    // Sized to the caption's right and bottom edges and not to its width and height, so that
    // window coordinates can be used in the bitmap without shifting.
    TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(ACaption.Right, ACaption.Bottom);
    DrawWindowCaption(ABitmap->Canvas()->Handle(), ACaption, V->FrameElement(bTop));
    BitBlt(FDC, 0, 0, ACaption.Right, ACaption.Bottom, ABitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
  }
  const TRect& W = V->WindowBounds();
  const Integer ABottomTop = V->BorderBounds(bBottom).Top;
  const bool AThin = V->HasThinBorders();
  // The stored strips run the full height; here they are cut to start below the caption, so that
  // they do not paint over it.
  auto Side = [&](TgxBorder ASide, Integer ABottom) {
    TRect R = V->BorderBounds(ASide);
    R.Top = ACaption.Bottom;
    R.Bottom = ABottom;
    return R;
  };
  if (AThin) {
    const Integer ASideBottom = W.Bottom - V->SkinBorderWidth(bBottom);
    DrawBorder(FDC, bBottom, V->BorderBounds(bBottom), true, true);
    DrawBorder(FDC, bLeft, Side(bLeft, ASideBottom), true, true);
    DrawBorder(FDC, bRight, Side(bRight, ASideBottom), true, true);
  } else {
    // On a layered window the strips get the content background below the frame; otherwise the
    // frame is drawn directly, and only where the strip is visible.
    const bool ALayered = V->IsAlphaBlendUsed();
    const TRect AStrips[3] = {Side(bLeft, ABottomTop), V->BorderBounds(bBottom), Side(bRight, ABottomTop)};
    const TgxBorder ASides[3] = {bLeft, bBottom, bRight};
    for (Integer I = 0; I < 3; ++I)
      if (IsRectVisible(AStrips[I])) DrawBorder(FDC, ASides[I], AStrips[I], ALayered, false);
  }
  DrawMenuSeparator();
  DrawWindowScrollArea();
}

void TkxSkinFormPainter::DrawMDIClientEdgeArea() {
  TkxSkinFormNonClientAreaInfo* V = FViewInfo;
  if (!V->IsMDIClient() || !V->HasClientEdge() || !V->PainterInfo()) return;
  const int ASaved = SaveDC(FDC);
  const TRect& W = V->WindowBounds();
  const TSize E = V->ClientEdgeSize();
  // Cuts out the inside, so that drawing the content over the whole window reaches only the ring
  // of the edge. RestoreDC brings the old clip back.
  ExcludeClipRect(FDC, W.Left + E.cx, W.Top + E.cy, W.Right - E.cx, W.Bottom - E.cy);
  V->PainterInfo()->FormContent->Draw(FDC, W, 0, esNormal);
  RestoreDC(FDC, ASaved);
}

// Fills the ring between the content rectangle and the same rectangle inset by the client offset;
// an offset of 0 ends it at once.
void TkxSkinFormPainter::DrawClientOffsetArea() {
  TkxSkinFormNonClientAreaInfo* V = FViewInfo;
  const Integer AOffset = V->ClientOffset();
  if (AOffset <= 0 || V->IsIconic()) return;
  const TRect AContent = V->ContentRect();
  const TRect AInner = gxRectInflate(AContent, -AOffset);
  const int ASaved = SaveDC(FDC);
  ExcludeClipRect(FDC, AInner.Left, AInner.Top, AInner.Right, AInner.Bottom);
  DrawBackground(FDC, AContent);
  RestoreDC(FDC, ASaved);
}

void TkxSkinFormPainter::DrawMenuSeparator() {
  if (!FViewInfo->HasMenu() || FViewInfo->IsIconic()) return;
  RECT R = FViewInfo->MenuSeparatorBounds();
  // The brush belongs to the system and must not be deleted.
  FillRect(FDC, &R, GetSysColorBrush(COLOR_MENU));
}

void TkxSkinFormPainter::DrawWindowScrollArea() {
  if (FViewInfo->IsIconic() || !FViewInfo->HasScrollsArea()) return;
  DrawScrollAreaElements();
}

void TkxSkinFormPainter::DrawScrollAreaElements() {
  if (TkxSkinCustomFormController* AController = FViewInfo->Controller()) AController->DrawScrollBars(this);
}

void TkxSkinFormPainter::DrawScrollBar(TkxSkinFormScrollBarViewInfo* AScrollBar) {
  TgxPaintCanvas* ACanvas = gxPaintCanvas();
  if (AScrollBar && ACanvas) AScrollBar->Draw(ACanvas, FViewInfo->Painter());
}

// The order is the stacking: background, text, then buttons. They are drawn in their bounds, not
// in the larger hit bounds.
void TkxSkinFormPainter::DrawWindowCaption(HDC DC, const TRect& R, TkxSkinElement* AElement) {
  DrawWindowCaptionBackground(DC, R, AElement);
  DrawWindowCaptionText(DC, FViewInfo->CaptionTextBounds());
  TkxSkinFormIconInfoList* AIcons = FViewInfo->IconInfoList();
  for (Integer I = 0; I < AIcons->Count(); ++I) {
    TkxSkinFormIconInfo* AIcon = AIcons->Items(I);
    DrawWindowIcon(DC, AIcon->Bounds(), AIcon->State(), FViewInfo->IconElement(AIcon->IconType()),
                   AIcon->IconType());
  }
}

void TkxSkinFormPainter::DrawWindowCaptionBackground(HDC DC, const TRect& R, TkxSkinElement* AElement) {
  TRect ARect = R;
  // A minimized window has no bottom strip of its own, so the bottom frame is drawn over the whole
  // rectangle first and the caption then leaves its last row of pixels uncovered.
  if (FViewInfo->IsIconic()) {
    DrawBorder(DC, bBottom, ARect, FViewInfo->IsAlphaBlendUsed(), false);
    ARect.Bottom -= 1;
  }
  if (AElement && !ARect.IsEmpty())
    FBordersCache[bTop]->DrawEx(DC, AElement, 0, FrameStates[FViewInfo->Active()], ARect);
}

void TkxSkinFormPainter::DrawWindowCaptionText(HDC DC, const TRect& R) {
  DrawCaptionText(DC, R, FViewInfo->Caption());
}

void TkxSkinFormPainter::DrawCaptionText(HDC DC, const TRect& R, const String& AText) {
  if (AText.empty() || R.IsEmpty()) return;
  // An ampersand in a title is shown as it is and not as an underline, and a title that is too
  // long ends in an ellipsis.
  constexpr UINT AFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EDITCONTROL | DT_END_ELLIPSIS;
  const int ASaved = SaveDC(DC);
  SelectObject(DC, FViewInfo->CaptionFont()->Handle());
  SetBkMode(DC, TRANSPARENT);
  auto Draw = [&](TColor AColor, const TRect& ARect) {
    // The colour can be a system colour constant, which GDI does not understand, so it is resolved
    // first.
    SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(AColor)));
    RECT ABox = ARect;
    DrawTextW(DC, AText.c_str(), static_cast<int>(AText.size()), &ABox, AFlags);
  };
  if (FViewInfo->HasCaptionTextShadow()) Draw(FViewInfo->CaptionTextShadowColor(), R);
  // Drawn after the shadow and one pixel up and to the left of it. The shift applies without a
  // shadow too, so the title does not jump when the window loses its activation.
  Draw(FViewInfo->CaptionTextColor(FViewInfo->Active()), MoveRect(R, -1, -1));
  RestoreDC(DC, ASaved);
}

void TkxSkinFormPainter::DrawWindowIcon(HDC DC, const TRect& R, TkxSkinElementState AState,
                                        TkxSkinElement* AElement, TkxSkinFormIcon AIcon) {
  RECT ABox = R;
  if (R.IsEmpty() || !RectVisible(DC, &ABox)) return;
  // The skin's element has precedence. Only the menu button falls back to the window's own icon;
  // any other button without an element is not drawn.
  if (AElement) {
    FIconsCache[AIcon]->DrawEx(DC, AElement, 0, AState, R);
  } else if (AIcon == sfiMenu && FViewInfo->SysMenuIcon()) {
    DrawIconEx(DC, R.Left, R.Top, FViewInfo->SysMenuIcon(), R.Width(), R.Height(), 0, nullptr, DI_NORMAL);
  }
}

void TkxSkinFormPainter::DrawBackground(HDC DC, const TRect& R) {
  TkxSkinLookAndFeelPainterInfo* AInfo = FViewInfo->PainterInfo();
  TkxSkinElement* AContent = AInfo ? AInfo->FormContent : nullptr;
  if (!AContent) return;
  const int ASaved = SaveDC(DC);
  // Restores the clip on the early returns below as well.
  auto Restore = Finally([&] { RestoreDC(DC, ASaved); });
  const TRect C = FViewInfo->ContentRect();
  // The clip is narrowed to the content and then to R, but the element is drawn over the whole
  // content. Parts painted at different times therefore show matching pieces of one picture.
  if (!ClipNotEmpty(IntersectClipRect(DC, C.Left, C.Top, C.Right, C.Bottom))) return;
  if (!ClipNotEmpty(IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom))) return;
  // An element without an image is drawn directly; one with an image goes through the cache.
  if (AContent->Image()->Empty())
    AContent->Draw(DC, C, 0, esNormal);
  else
    FBackgroundCache->DrawEx(DC, AContent, 0, esNormal, C);
}

void TkxSkinFormPainter::DrawWindowBackground() {
  if (!FDC) return;
  const TRect& AClient = FViewInfo->ClientBounds();
  const int ASaved = SaveDC(FDC);
  // DrawBackground works in window coordinates. With the client area at (8, 30) in the window, the
  // logical point (8, 30) now falls on the DC's origin, which fits a DC that starts at the
  // client's corner.
  OffsetWindowOrgEx(FDC, AClient.Left, AClient.Top, nullptr);
  DrawBackground(FDC, AClient);
  RestoreDC(FDC, ASaved);
}
