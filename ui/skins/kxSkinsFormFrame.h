// The skinned frame of a window: the layout of its non-client area (border widths, caption height,
// caption buttons, caption text, menu separator, scroll-bar area, hit test), the caption's font and colours
// and the rebuilt system menu (TkxSkinFormNonClientAreaInfo), and the painter that draws that area with the
// skin's form elements (TkxSkinFormPainter). Both belong to one form controller (kxSkinsFormControllers.h)
// and are used only while its window is drawn with a skin painter.
//
// Rectangles are in window coordinates (the window's top-left corner at the origin) unless they say
// otherwise; the client and window rectangles kept beside them are in screen coordinates.
#pragma once

#include "platform/forms/Forms.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/kxSkinsPainter.h"

class TkxSkinCustomFormController;
class TkxSkinFormIconInfoList;
class TkxSkinFormNonClientAreaInfo;
class TkxSkinFormScrollBarViewInfo;

using TkxSkinFormIcons = TSet<TkxSkinFormIcon>;

// The tables of the frame, by TkxSkinFormIcon, side or flag.
namespace kxSkinsFormFrameMaps {
inline constexpr WPARAM CommandMap[sfiClose + 1] = {SC_DEFAULT,  SC_CONTEXTHELP, SC_MINIMIZE,
                                                    SC_MAXIMIZE, SC_RESTORE,     SC_CLOSE};
inline constexpr Integer HitTestMap[sfiClose + 1] = {HTSYSMENU,   HTHELP,      HTMINBUTTON,
                                                     HTMAXBUTTON, HTMAXBUTTON, HTCLOSE};
// Top-left, top-right, bottom-left, bottom-right.
inline constexpr Integer CornerHitTests[4] = {HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT};
// By TgxBorder: left, top, right, bottom.
inline constexpr Integer ResizeHitTests[4] = {HTLEFT, HTTOP, HTRIGHT, HTBOTTOM};
// By the active flag.
inline constexpr TkxSkinElementState FrameStates[2] = {esActiveDisabled, esActive};
// By whether the left button is down.
inline constexpr TkxSkinElementState PressedStateMap[2] = {esHot, esPressed};
// By the minimized and the maximized flag.
inline constexpr TkxSkinFormIcon MinimizeMenuIcons[2] = {sfiMinimize, sfiRestore};
inline constexpr TkxSkinFormIcon MaximizeMenuIcons[2] = {sfiMaximize, sfiRestore};
// By whether the window is an MDI child.
inline constexpr TgxSystemMenuType SysMenuTypes[2] = {smSystem, smChild};
// By the maximized flag.
inline constexpr WPARAM WindowState[2] = {SIZE_RESTORED, SIZE_MAXIMIZED};
// By the bottom-align flag.
inline constexpr UINT AlignMap[2] = {TPM_TOPALIGN, TPM_BOTTOMALIGN};
} // namespace kxSkinsFormFrameMaps

// The caption buttons of a normal window, or of a tool window or dialog, that come with WS_SYSMENU.
TkxSkinFormIcons kxSkinFormSysMenuIcons(bool AToolWindowOrDialog);

// ---------------------------------------------------------------------------------------------------
// Caption buttons

// One caption button: where it is drawn, where the mouse finds it, and its state.
class TkxSkinFormIconInfo : public TObject {
  KX_CLASS(TkxSkinFormIconInfo, TObject)
 public:
  virtual void Create(TkxSkinFormIconInfoList* AOwner, TkxSkinFormIcon AIconType);

  WPARAM Command() const { return kxSkinsFormFrameMaps::CommandMap[FIconType]; }
  Integer HitTest() const { return kxSkinsFormFrameMaps::HitTestMap[FIconType]; }
  // Minimize and maximize while their boxes are there; close while the system menu's Close is enabled
  // (a menu that cannot be read counts as enabled); the others always.
  bool Enabled() const;
  // The hot, enabled button is pressed while it is also the pressed one and the left button is down, hot
  // otherwise; any other button is normal on an active window and ActiveDisabled on an inactive one.
  TkxSkinElementState CalculateState() const;

  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }
  const TRect& HitBounds() const { return FHitBounds; }
  void SetHitBounds(const TRect& AValue) { FHitBounds = AValue; }
  TkxSkinFormIcon IconType() const { return FIconType; }
  TkxSkinFormIconInfoList* Owner() const { return FOwner; }
  TkxSkinElementState State() const { return FState; }
  void SetState(TkxSkinElementState AValue) { FState = AValue; }

 private:
  TRect FBounds;
  TRect FHitBounds;
  TkxSkinFormIcon FIconType = sfiMenu;
  TkxSkinFormIconInfoList* FOwner = nullptr;
  TkxSkinElementState FState = esNormal;
};

// The caption buttons of one window, owned, with the hot and the pressed one.
class TkxSkinFormIconInfoList : public TgxObjectList {
  KX_CLASS(TkxSkinFormIconInfoList, TgxObjectList)
 public:
  virtual void Create(TkxSkinFormNonClientAreaInfo* ANonClientAreaInfo);
  using TgxObjectList::Create;

  TkxSkinFormIconInfo* Items(Integer AIndex) const {
    return static_cast<TkxSkinFormIconInfo*>(TgxObjectList::Items(AIndex));
  }
  // The button of that type: the one there is, or a new one appended.
  TkxSkinFormIconInfo* Add(TkxSkinFormIcon AIcon);
  TkxSkinFormIconInfo* Find(TkxSkinFormIcon AIcon) const;
  // The first button whose hit rectangle holds P (window coordinates).
  TkxSkinFormIconInfo* HitTest(const TPoint& P) const;
  // The hot button becomes the one at P and every state is worked out again; whether any changed.
  bool CalculateStates(const TPoint& P);
  void MouseDown(const TPoint& P);
  // AIcon: the pressed button when the mouse is released over it, else none. The press ends.
  bool MouseUp(const TPoint& P, TkxSkinFormIconInfo*& AIcon);
  // Frees, last first, every button whose type is not in the set.
  void Validate(const TkxSkinFormIcons& AIcons);

  TkxSkinFormIconInfo* IconHot() const { return FIconHot; }
  TkxSkinFormIconInfo* IconPressed() const { return FIconPressed; }
  TkxSkinFormNonClientAreaInfo* NonClientAreaInfo() const { return FNonClientAreaInfo; }

 protected:
  void FreeItem(Integer AIndex) override;

 private:
  TkxSkinFormIconInfo* FIconHot = nullptr;
  TkxSkinFormIconInfo* FIconPressed = nullptr;
  TkxSkinFormNonClientAreaInfo* FNonClientAreaInfo = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The layout

class TkxSkinFormNonClientAreaInfo : public TObject {
  KX_CLASS(TkxSkinFormNonClientAreaInfo, TObject)
 public:
  virtual void CalculateBordersInfo();
  virtual void CalculateBorderWidths();
  virtual void CalculateCaptionIconsInfo();
  virtual TSize CalculateCaptionButtonSize(const TRect& ACaptionRect, TkxSkinElement* AElement);
  virtual Integer CalculateCaptionContentHeight();
  virtual Integer CalculateCaptionHeight();
  virtual Integer CalculateCaptionIconsHeight();
  virtual Integer CalculateCaptionTextHeight();
  virtual void CalculateFrameSizes();
  // The margins that turn the window rectangle into the client rectangle.
  virtual TRect CalculateMargins();
  virtual Integer CalculateMenuBarHeight();
  virtual TSize CalculateMenuIconSize(bool AToolWindow);
  virtual void CalculateScrollArea();
  virtual void CalculateWindowInfo();
  virtual TkxSkinFormIcons GetIcons();
  virtual HRGN GetMDIClientDrawRgn();
  virtual HICON GetSysMenuIcon();
  // Made by its controller, with the caption read once.
  virtual void Create(TkxSkinCustomFormController* AController);
  void Destroy() override;
  // Reads the window and works out the whole layout.
  virtual void Calculate();
  // The region the skin draws: borders, an MDI client's edge, the menu separator and the scroll area, in
  // screen coordinates. The caller deletes it.
  virtual HRGN CreateDrawRgn();

  // The hit test of a screen point, ADefault kept unless it is 0.
  Integer GetHitTest(const TPoint& P, Integer ADefault = HTNOWHERE);
  // The caption area's content offset, narrowed with a suppressed frame and pushed in on a zoomed window.
  TRect CaptionContentOffset();

  // System menu
  void LoadStandardMenu();
  void BuildSystemMenu(HMENU AMenu);
  void ModifySystemMenu(HMENU AMenu);
  void ResetSystemMenu();

  // Caption
  void UpdateCaption(const String& AText);
  void UpdateFormCaption();

  // Measures
  // A side's frame width as the skin draws it (at 96 dpi), and scaled to the screen's DPI.
  Integer SkinDesignBorderWidth(TgxBorder ASide);
  Integer SkinBorderWidth(TgxBorder ASide);
  bool HasThinBorders();
  TSize SystemSizeFrame();
  TRect SystemBorderWidths();
  bool IsNativeBorderWidth(bool AIncludeZoomed);
  bool NeedCheckNonClientSize();

  // Style predicates (of the styles read at the last calculation)
  bool HasBorder();
  bool HasCaption() const { return (FStyle & WS_CAPTION) == WS_CAPTION; }
  bool IsChild() const { return (FStyle & WS_CHILD) != 0; }
  bool IsDialog() const { return (FExStyle & WS_EX_DLGMODALFRAME) != 0; }
  bool IsIconic() const { return (FStyle & WS_MINIMIZE) != 0; }
  bool IsSizeBox() const { return (FStyle & WS_THICKFRAME) != 0; }
  bool IsZoomed() const { return (FStyle & WS_MAXIMIZE) != 0; }
  bool ToolWindow() const { return (FExStyle & WS_EX_TOOLWINDOW) != 0; }
  bool HasClientEdge() const { return (FExStyle & WS_EX_CLIENTEDGE) != 0; }
  bool IsAlphaBlendUsed() const;
  bool HasParent() const;
  bool HasScrollsArea() const;
  bool HasCaptionTextShadow() const;
  TWindowState WindowState() const;
  // The platform's visual styles are on (read once, until the theme changes).
  bool ThemeActive();
  void ResetThemeActive() { FThemeActiveAssigned = false; }
  // The left mouse button is down.
  bool ButtonPressed() const;

  // The frame set's elements: the tool-window set when the window is one.
  TkxSkinElement* FrameElement(TgxBorder ASide) const;
  TkxSkinElement* IconElement(TkxSkinFormIcon AIcon) const;
  // The content rectangle: the window bounds less the border widths.
  TRect ContentRect() const;
  HWND Handle() const;
  // The cursor in window coordinates.
  TPoint CursorPos() const;
  // A screen point in window coordinates.
  TPoint ScreenToWindow(const TPoint& P) const;

  bool Active() const { return FActive; }
  void SetActive(bool AValue) { FActive = AValue; }
  const TRect& BorderBounds(TgxBorder ASide) const { return FBorderBounds[ASide]; }
  const TRect& BorderWidths() const { return FBorderWidths; }
  const String& Caption() const { return FCaption; }
  TFont* CaptionFont() const { return FCaptionFont; }
  const TRect& CaptionTextBounds() const { return FCaptionTextBounds; }
  TColor CaptionTextColor(bool AActive) const { return FCaptionTextColor[AActive]; }
  TColor CaptionTextShadowColor() const { return FCaptionTextShadowColor; }
  const TRect& ClientBounds() const { return FClientBounds; }
  const TSize& ClientEdgeSize() const { return FClientEdgeSize; }
  Integer ClientOffset() const { return FClientOffset; }
  const TRect& ClientRect() const { return FClientRect; }
  TkxSkinCustomFormController* Controller() const { return FController; }
  DWORD ExStyle() const { return FExStyle; }
  DWORD Style() const { return FStyle; }
  bool HasMenu() const { return FHasMenu; }
  TkxSkinFormIconInfoList* IconInfoList() const { return FIconInfoList; }
  bool IsMDIChild() const { return FIsMDIChild; }
  bool IsMDIClient() const { return FIsMDIClient; }
  Integer MenuBarHeight() const { return FMenuBarHeight; }
  const TRect& MenuSeparatorBounds() const { return FMenuSeparatorBounds; }
  TgxCustomLookAndFeelPainter* Painter() const { return FPainter; }
  TkxSkinLookAndFeelPainterInfo* PainterInfo() const { return FPainterInfo; }
  const TSize& SizeFrame() const { return FSizeFrame; }
  WPARAM SizeType() const { return FSizeType; }
  // A change away from SIZE_MAXIMIZED resets an MDI child's system menu and checks the window region.
  void SetSizeType(WPARAM AValue);
  bool Suppressed() const { return FSuppressed; }
  HICON SysMenuIcon() const { return FSysMenuIcon; }
  HMENU SystemMenu() const { return FSystemMenu; }
  HRGN UpdateRgn() const { return FUpdateRgn; }
  // The pending update region (window coordinates), taken over; 0 clears it.
  void SetUpdateRgn(HRGN AValue);
  const TRect& WindowBounds() const { return FWindowBounds; }
  const TRect& WindowRect() const { return FWindowRect; }

 protected:
  void CalculateFontInfo();
  Integer FrameSetIndex() const { return ToolWindow() ? 0 : 1; }

  Integer FClientOffset = 0;
  TRect FClientRect;
  TkxSkinCustomFormController* FController = nullptr;
  DWORD FExStyle = 0;
  DWORD FStyle = 0;
  TkxSkinFormIconInfoList* FIconInfoList = nullptr;
  WPARAM FSizeType = SIZE_RESTORED;
  bool FSuppressed = false;
  HMENU FSystemMenu = nullptr;
  bool FThemeActive = false;
  bool FThemeActiveAssigned = false;
  TRect FWindowRect;
  bool FActive = true;
  TRect FBorderBounds[4];
  TRect FBorderWidths;
  String FCaption;
  TFont* FCaptionFont = nullptr;
  TRect FCaptionTextBounds;
  TColor FCaptionTextColor[2] = {clInactiveCaptionText, clCaptionText};
  TColor FCaptionTextShadowColor = clBtnShadow;
  TRect FClientBounds;
  TSize FClientEdgeSize;
  bool FHasMenu = false;
  bool FIsMDIChild = false;
  bool FIsMDIClient = false;
  Integer FMenuBarHeight = 0;
  TRect FMenuSeparatorBounds;
  TgxCustomLookAndFeelPainter* FPainter = nullptr;
  TkxSkinLookAndFeelPainterInfo* FPainterInfo = nullptr;
  TSize FSizeFrame;
  HICON FSysMenuIcon = nullptr;
  HRGN FUpdateRgn = nullptr;
  TRect FWindowBounds;
};

// ---------------------------------------------------------------------------------------------------
// The painter

class TkxSkinFormPainter : public TObject {
  KX_CLASS(TkxSkinFormPainter, TObject)
 public:
  // The content element over the content rectangle, clipped to R (window coordinates) and the content.
  virtual void DrawBackground(HDC DC, const TRect& R);
  virtual void DrawCaptionText(HDC DC, const TRect& R, const String& AText);
  virtual void DrawScrollAreaElements();
  virtual void DrawScrollBar(TkxSkinFormScrollBarViewInfo* AScrollBar);
  virtual void DrawWindowCaption(HDC DC, const TRect& R, TkxSkinElement* AElement);
  virtual void DrawWindowCaptionBackground(HDC DC, const TRect& R, TkxSkinElement* AElement);
  virtual void DrawWindowCaptionText(HDC DC, const TRect& R);
  virtual void DrawWindowIcon(HDC DC, const TRect& R, TkxSkinElementState AState, TkxSkinElement* AElement,
                              TkxSkinFormIcon AIcon);
  virtual void Create(TkxSkinFormNonClientAreaInfo* AViewInfo);
  void Destroy() override;
  virtual void DrawClientOffsetArea();
  virtual void DrawMDIClientEdgeArea();
  virtual void DrawMenuSeparator();
  // The client background (WM_ERASEBKGND): the DC's origin is the client's corner.
  virtual void DrawWindowBackground();
  // The whole frame: caption, borders, separator and scroll area.
  virtual void DrawWindowBorder();
  virtual void DrawWindowScrollArea();

  // DC, or the window's own device context when DC is 0, for the painting calls that follow.
  void BeginPaint(HDC DC);
  void EndPaint();
  void FlushCache();
  TColor GetFormContentTextColor();

  HDC DC() const { return FDC; }
  TkxSkinFormNonClientAreaInfo* ViewInfo() const { return FViewInfo; }
  TkxSkinElementCache* BackgroundCache() const { return FBackgroundCache; }
  TkxSkinElementCache* BordersCache(TgxBorder ASide) const { return FBordersCache[ASide]; }
  TkxSkinElementCache* IconsCache(TkxSkinFormIcon AIcon) const { return FIconsCache[AIcon]; }

 protected:
  // The frame element of a side over its strip, with the content element below it when ABackground.
  void DrawBorder(HDC DC, TgxBorder ASide, const TRect& AStrip, bool ABackground, bool AThin);
  void DrawFrameElement(HDC DC, TgxBorder ASide, const TRect& R);
  bool IsRectVisible(const TRect& R);

 private:
  TkxSkinElementCache* FBackgroundCache = nullptr;
  TkxSkinElementCache* FBordersCache[4] = {};
  HDC FDC = nullptr;
  TkxSkinElementCache* FIconsCache[sfiClose + 1] = {};
  bool FNeedRelease = false;
  TkxSkinFormNonClientAreaInfo* FViewInfo = nullptr;
};
