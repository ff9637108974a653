// The controllers that the skinned-forms engine attaches (kxSkinsForm.h) to forms, MDI children and MDI
// clients: while a skin painter is found for the window, the controller takes over its non-client area
// (caption, borders, caption buttons, system menu and scroll bars) by handling the window's messages
// before and after the window's own procedure. Its layout and painter are in kxSkinsFormFrame.h. The
// standard controls' controllers are in kxSkinsFormStdControls.h.
#pragma once

#include "ui/skins/kxSkinsForm.h"
#include "ui/skins/kxSkinsFormFrame.h"
#include "ui/skins/kxSkinsFormScrollBars.h"

// ---------------------------------------------------------------------------------------------------
// Form frames

class TkxSkinCustomFormController : public TkxSkinWinController, public IkxSkinFormScrollBarsOwner {
  KX_CLASS(TkxSkinCustomFormController, TkxSkinWinController)
 public:
  virtual void CalculateViewInfo();
  // Gives a window with a border a region of its bounds (clipped to the work area when it is maximized
  // and top-level); a region equal to the one set is not set again.
  virtual void CheckWindowRgn();
  // The painter's operations between its BeginPaint and EndPaint; DC 0 is the window's own.
  virtual void DrawWindowBackground(HDC DC);
  virtual void DrawWindowBorder(HDC DC);
  virtual void DrawWindowScrollArea(HDC DC);
  // Takes the controller's region off the window (only when it set one).
  virtual void FlushWindowRgn(bool ARedraw);
  // A message dialog's labels become transparent in the skin's content text colour.
  virtual void InitializeMessageForm();
  virtual bool HandleInternalMessages(TMessage& Message);
  // True when the message is complete.
  virtual bool HandleWindowMessage(TMessage& Message);
  virtual bool NCMouseDown(const TPoint& P);
  virtual bool NCMouseUp(const TPoint& P);
  virtual void WMActivate(TMessage& Message);
  virtual bool WMContextMenu(TMessage& Message);
  virtual void WMEraseBkgnd(TMessage& Message);
  virtual void WMInitMenu(TMessage& Message);
  virtual void WMNCActivate(TMessage& Message);
  virtual void WMNCButtonDown(TMessage& Message);
  virtual void WMNCCalcSize(TMessage& Message);
  virtual bool WMNCHitTest(TMessage& Message);
  virtual void WMNCPaint(TMessage& Message);
  virtual void WMPaint(TMessage& Message);
  virtual void WMPrint(TMessage& Message);
  virtual void WMSetText(TMessage& Message);
  virtual void WMSize(TMessage& Message);
  virtual void WMSysCommand(TMessage& Message);
  virtual void WMSysMenu(TMessage& Message);
  virtual void WMWindowPosChanged(TMessage& Message);

  // The view info, then the painter over it; the scroll-bar controller last.
  void Create(HWND AHandle) override;
  void Destroy() override;
  bool GetUseSkin() override;
  bool IsHookAvailable() override { return Inherited::IsHookAvailable() && !FSkinForm; }
  void WndProc(TMessage& Message) override;
  void UnHookWndProc() override;
  void MouseLeave() override;
  void Refresh() override;
  void RefreshController() override;

  // Posts a repaint of the whole window (kxSkinsMsgPostRedraw).
  void PostRedraw();
  // WM_SETREDRAW off and on through the default procedure, for the outermost pair only.
  void LockRedraw() override;
  void UnlockRedraw() override;
  void InvalidateBorders() override;
  void UpdateViewInfoState();
  // The scroll bars' and the caption buttons' states at the cursor, mouse tracking over the hot one; the
  // borders are drawn again when AForce or something changed. Whether something changed.
  bool RefreshOnMouseEvent(bool AForce);
  void RefreshOnSystemMenuShown();
  // Tracks the window's system menu at P (screen) and posts the command chosen (0 for none).
  void ShowSystemMenu(const TPoint& P, const TRect& AExcludeRect, bool ABottomAlign);
  void ShowSystemMenu(const TPoint& P) { ShowSystemMenu(P, TRect(), false); }
  // The cursor in window coordinates.
  TPoint CursorPos() const;

  // The scroll-bar controller's owner: the window, its skin painter and its client bounds.
  HWND ScrollBarsHandle() override { return FHandle; }
  TgxCustomLookAndFeelPainter* ScrollBarsPainter() override { return LookAndFeelPainter(); }
  TRect ScrollBarsClientBounds() override { return FViewInfo ? FViewInfo->ClientBounds() : TRect(); }

  // What the layout and the painter ask of the form's scroll bars.
  void CalculateScrollArea();
  bool HasScrollsArea() const;
  bool IsScrollBarVisible(bool AVertical) const;
  void CalculateScrollBarsDrawRegion(HRGN ARgn);
  void DrawScrollBars(TkxSkinFormPainter* APainter);

  // The window's form, or none.
  TCustomForm* Form() const;
  bool ForceRedraw() const { return FForceRedraw; }
  bool HasRegion() const { return FHasRegion; }
  TkxSkinFormIconInfoList* IconsInfo() const { return FViewInfo ? FViewInfo->IconInfoList() : nullptr; }
  TkxSkinFormPainter* Painter() const { return FPainter; }
  TkxSkinFormScrollBarsController* ScrollBarsController() const { return FScrollBarsController; }
  TCustomForm* SkinForm() const { return FSkinForm; }
  TkxSkinFormNonClientAreaInfo* ViewInfo() const { return FViewInfo; }

 protected:
  void BeforeWndProc(TMessage& Message);
  void AfterWndProc(TMessage& Message);
  void WMNCMouseMove(TMessage& Message);
  // Passes the message on to the window while WS_VISIBLE is off, so that the platform draws nothing.
  void DefWndProcInvisible(TMessage& Message);

  bool FForceRedraw = false;
  bool FHasRegion = false;
  Integer FLockRedrawCount = 0;
  TkxSkinFormPainter* FPainter = nullptr;
  TkxSkinFormScrollBarsController* FScrollBarsController = nullptr;
  // The skin-aware form class that routes its messages to the controller itself is not used here.
  TCustomForm* FSkinForm = nullptr;
  TkxSkinFormNonClientAreaInfo* FViewInfo = nullptr;
};

// The controller of a top-level form or an MDI child: it has no master and takes its painter from the
// registered skin controllers.
class TkxSkinFormController : public TkxSkinCustomFormController {
  KX_CLASS(TkxSkinFormController, TkxSkinCustomFormController)
 public:
  TkxSkinLookAndFeelPainter* FindLookAndFeelPainter() override;
  TkxSkinWinController* FindMasterController() override { return nullptr; }
  bool GetCanUseSkin() override;
};

// The controller of an MDI client: the MDI frame's controller is its master, and it uses the skin while
// the frame does.
class TkxSkinFormMDIClientController : public TkxSkinCustomFormController {
  KX_CLASS(TkxSkinFormMDIClientController, TkxSkinCustomFormController)
 public:
  TkxSkinWinController* FindMasterController() override;
  bool GetCanUseSkin() override { return true; }
  bool GetUseSkin() override;
};

// Class methods about forms.
class TkxSkinFormHelper {
 public:
  // The form exists and does not refuse the skin (kxSkinsMsgRefuseSkin answers 0).
  static bool CanUseSkin(TCustomForm* AForm);
  // The active MDI child of an MDI frame form, else none.
  static TCustomForm* GetActiveMDIChild(HWND AWnd);
  // The form's border width: the forms here have none, so 0.
  static Integer GetClientOffset(HWND AWnd);
  // The window's control when it is a form.
  static TCustomForm* GetForm(HWND AWnd);
  static bool HasClientEdge(HWND AWnd);
  // WS_EX_LAYERED on the window, or on the MDI frame of a window whose parent is an MDI client.
  static bool IsAlphaBlendUsed(HWND AWnd);
};
