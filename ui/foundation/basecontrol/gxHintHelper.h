// Hints per element of a control that draws many items itself (list boxes, tab controls): the control
// names the element under the mouse with its bounds and its text rectangle, and the helper shows one hint
// window over the text (an in-place hint that repeats a truncated text exactly), and hides it when the
// mouse leaves the element, a button goes down, the control cannot show hints any more or the hide pause
// runs out. Also the routines around the class library's hint window that the helper and other hint
// users share.
#pragma once

#include "platform/forms/Forms.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/kxCoreClasses.h"

class TgxControl;
class TgxTimer;

// An element that decides itself where its hint applies and how the hint behaves.
class IgxHintableObject {
 public:
  virtual ~IgxHintableObject() = default;
  // Whether P (the hint control's client coordinates) lies in the element.
  virtual bool HasHintPoint(const TPoint& P) = 0;
  // Whether the hint follows the mouse rather than the element.
  virtual bool IsHintAtMousePos() = 0;
  // Whether the hint hides after the hide pause.
  virtual bool UseHintHidePause() = 0;
};

// Frees AHintWindow and makes a new window of AHintClass, without owner, in AColor.
void gxRecreateHintWindow(THintWindow*& AHintWindow, TClass AHintClass, TColor AColor);
// Shows AHint in R (screen coordinates). The window's parent window becomes the application's window
// first (the window is hidden while it moves there).
void gxActivateHint(THintWindow* AHintWindow, const TRect& R, const String& AHint);
// Fills AHintInfo for AControl as the application would for its own hint, runs the application's
// OnShowHint and, when that runs, prepares the window (made anew when the event asks for another class)
// and sets R to the rectangle the window needs. Answers whether the hint may show.
bool gxProcessControlHintInfo(THintInfo& AHintInfo, THintWindow*& AHintWindow, TControl* AControl,
                              const String& AHint, TRect& R, void* AHintData = nullptr,
                              Integer AHideTimeout = 0);

// The hint of a control's elements. It is the control's mouse-tracking caller while a hint shows.
class TgxCustomHintHelper : public TgxIUnknownObject, public IgxMouseTrackingCaller2 {
  KX_CLASS(TgxCustomHintHelper, TgxIUnknownObject)
 public:
  // Hides the hint and frees the window.
  void Destroy() override;

  // The element under the mouse: ABounds is the element and ATextRect the rectangle its text is drawn in,
  // both in the hint control's client coordinates. A single-line text is measured without wrapping, a
  // multi-line one wraps at the width of ATextRect. AFont, when given, is the hint's font.
  void ShowHint(const TRect& ABounds, const TRect& ATextRect, const String& AText, bool AIsHintMultiLine,
                TObject* AHintObject, TFont* AFont = nullptr);
  // Hides the hint; the element stays remembered, so resting on it shows nothing more.
  void HideHint();
  // Hides the hint and forgets the element.
  void CancelHint();
  // Forgets the element of the last hint.
  void ResetLastHintElement();

  void MouseLeave() override;
  // Whether P (the hint control's client coordinates) is on the hinted element: its own answer, else its
  // bounds (the hint control's bounds without an element area).
  bool PtInCaller(const TPoint& P) override;
  // Told by the control when a mouse button goes down.
  virtual void MouseDown();

  THintWindow* HintWindow() const { return FHintWindow; }
  // The element whose hint shows, and the element of the last hint shown.
  TObject* HintableObject() const { return FHintableObject; }
  TObject* LastHintableObject() const { return FLastHintableObject; }
  const String& LastHintText() const { return FLastHintText; }
  // Both exist only while a hint shows; the hide timer only when the element hides after the pause.
  TgxTimer* HintCheckerTimer() const { return FHintCheckerTimer; }
  TgxTimer* HintHideTimer() const { return FHintHideTimer; }

 protected:
  virtual bool CanShowHint();
  // Grows R by the hint window's frame and 2 pixels, so that the hint's text lands on the control's.
  virtual void CorrectHintWindowRect(TRect& R);
  virtual TWinControl* GetHintWinControl();
  virtual TRect GetHintControlBounds();
  virtual Integer GetHintHidePause();
  virtual TClass GetHintWindowClass();
  virtual TRect GetHintWindowRect(const TRect& ABounds, const TRect& ATextRect, const String& AText,
                                  bool AIsHintMultiLine);
  virtual TWinControl* GetOwnerWinControl();
  virtual bool IsHintAtMousePos();
  virtual bool IsSuppressHintOnMouseDown();
  virtual bool UseHintHidePause();

 private:
  void StartHintCheckerTimers();
  void RestartHintHideTimer();
  void HintCheckerTimerHandler();
  void HintHideTimerHandler();
  IgxHintableObject* Hintable() const;

  TObject* FHintableObject = nullptr;
  TRect FHintAreaBounds;
  TgxTimer* FHintCheckerTimer = nullptr;
  TgxTimer* FHintHideTimer = nullptr;
  Integer FHintHidePause = 0;
  TObject* FLastHintableObject = nullptr;
  TPoint FLastHintMousePos;
  String FLastHintText;
  TRect FHintTextRect;
  THintWindow* FHintWindow = nullptr;
};

// The helper of a base control; a descendant names the control.
class TgxControlHintHelper : public TgxCustomHintHelper {
  KX_ABSTRACT_CLASS(TgxControlHintHelper, TgxCustomHintHelper)
 protected:
  virtual TgxControl* GetHintControl();
  virtual TgxControl* GetOwnerControl() = 0;
  TWinControl* GetHintWinControl() override;
  TRect GetHintControlBounds() override;
  TWinControl* GetOwnerWinControl() override;
};
