// Hints of the UI layer: the one hint controller that hooks the application's hint event while hint style
// controllers exist, the hint style controllers and the style base they switch between, the registry of
// hint styles, the base hint windows (animation, work-area clamp, window region) and the simple hint
// layout other hint kinds build on.
//
// The controller finds the style controller responsible for the control under the mouse (one owned by
// the control or a parent, else the last registered global one), lets it choose the hint window class
// and adjust the hint. Hint windows never take the focus: they show without activation, only through
// ActivateHint, and the application hides them on a click or a key.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/TypInfo.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCoreClasses.h"

class TgxLookAndFeel;
class TgxCustomLookAndFeelPainter;
class TgxCustomHintStyle;
class TgxCustomHintStyleController;
class TgxCustomHintWindow;

// ---------------------------------------------------------------------------------------------------
// Types

enum TgxHintAnimationStyle {
  gxhaSlideFromLeft,
  gxhaSlideFromRight,
  gxhaSlideDownward,
  gxhaSlideUpward,
  gxhaSlideFromCenter,
  gxhaHide,
  gxhaActivate,
  gxhaFadeIn,
  gxhaAuto,
  gxhaNone
};

// The window-animation flags of each style; AW_SLIDE is always added.
extern const DWORD AAnimationStyleMap[10];

enum TgxHintBorderStyle { gxhbsNone, gxhbsSingle };

using TgxHintStyleChangedEvent = TNamedEvent<void(TObject* Sender, TgxCustomHintStyle* AStyle)>;
using TgxShowHintEvent =
    TNamedEvent<void(TObject* Sender, String& AHintStr, bool& ACanShow, THintInfo& AHintInfo)>;
using TgxShowHintExEvent = TNamedEvent<void(TObject* Sender, String& ACaption, String& AHintStr,
                                            bool& ACanShow, THintInfo& AHintInfo)>;

// The object that manages an object that is not a component of its own (an item drawn by a control):
// hints of the object look for their controller among the components of its manager.
class IkxManagedObject {
 public:
  virtual ~IkxManagedObject() = default;
  virtual TComponent* GetManager() = 0;
};

// ---------------------------------------------------------------------------------------------------
// Hint styles

// The settings a hint style controller shows its hints with; the class decides the hint window.
class TgxCustomHintStyle : public TgxInterfacedPersistent {
  KX_ABSTRACT_CLASS(TgxCustomHintStyle, TgxInterfacedPersistent)
 public:
  // The virtual constructor of every style; AOwner is the controller or another owner.
  void Create(TPersistent* AOwner) override;

  // The controller followed by this style changed, or goes away.
  virtual void ControllerChangedNotification(TgxCustomHintStyleController* AController);
  virtual void ControllerFreeNotification(TgxCustomHintStyleController* AController);
  // May change the text, whether the hint shows and the hint info.
  virtual void DoShowHint(String& AHintStr, bool& ACanShow, THintInfo& AHintInfo);
  // A component the controller watched is removed.
  virtual void ComponentRemoved(TComponent* AComponent);
  virtual TClass GetHintWindowClass() = 0;

  const TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }

 protected:
  TNotifyEvent FOnChanged;
};

// The registry of hint styles ("Advanced hint", "ScreenTip"): made on first use, none after the unit's
// shut-down.
TgxRegisteredClasses* gxRegisteredHintStyles();

// ---------------------------------------------------------------------------------------------------
// Hint style controllers

class TgxCustomHintStyleController : public TgxCustomComponent {
  KX_CLASS(TgxCustomHintStyleController, TgxCustomComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // Another controller: its events, pauses, style class and style and look-and-feel.
  void Assign(TPersistent* Source) override;

  virtual TClass GetHintStyleClass();
  virtual TClass GetHintWindowClass();
  virtual void BeginUpdate();
  virtual void EndUpdate();
  virtual void AddListener(TgxCustomHintStyle* AHintStyle);
  virtual void RemoveListener(TgxCustomHintStyle* AHintStyle);

  // Sets the hint window class of the hint, lets the style and the two events change the hint and gives
  // the hint window the caption that OnShowHintEx chose.
  void DoShowHint(String& AHintStr, bool& ACanShow, THintInfo& AHintInfo);
  // Tells OnHintStyleChanged and every listener that the style changed.
  void Changed();

  bool Global() const { return FGlobal; }
  void SetGlobal(bool Value) { FGlobal = Value; }
  Integer HintShortPause() const { return FHintShortPause; }
  void SetHintShortPause(Integer Value);
  Integer HintPause() const { return FHintPause; }
  void SetHintPause(Integer Value);
  Integer HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(Integer Value);
  TClass HintStyleClass() const { return FHintStyleClass; }
  // A changed class makes the style and the hint window anew.
  void SetHintStyleClass(TClass Value);
  // The class name of the current style; a name that is not registered keeps the current style.
  String HintStyleClassName() const;
  void SetHintStyleClassName(const String& Value);
  TgxCustomHintStyle* HintStyle() const { return FHintStyle; }
  void SetHintStyle(TgxCustomHintStyle* Value);
  TgxCustomHintWindow* HintWindow() const { return FHintWindow; }
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TgxLookAndFeel* Value);
  TgxCustomLookAndFeelPainter* LookAndFeelPainter() const;
  bool UseHintControlLookAndFeel() const { return FUseHintControlLookAndFeel; }
  void SetUseHintControlLookAndFeel(bool Value) { FUseHintControlLookAndFeel = Value; }
  bool IsDesigning() const { return ComponentState().Contains(csDesigning); }
  bool IsDestroying() const { return ComponentState().Contains(csDestroying); }

  TgxHintStyleChangedEvent FOnHintStyleChanged;
  TgxShowHintEvent FOnShowHint;
  TgxShowHintExEvent FOnShowHintEx;

 protected:
  virtual void DoHintStyleChanged(TgxCustomHintStyle* AStyle);
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateHintStyle();
  void DestroyHintStyle();
  void SetApplicationHintProperties();

  TClass FHintStyleClass = nullptr;

 private:
  bool FGlobal = true;
  Integer FHintShortPause = 50;
  Integer FHintPause = 500;
  Integer FHintHidePause = 2500;
  TgxCustomHintWindow* FHintWindow = nullptr;
  std::vector<TgxCustomHintStyle*> FListeners;
  TgxLookAndFeel* FLookAndFeel = nullptr;
  Integer FUpdateCount = 0;
  bool FUseHintControlLookAndFeel = false;
  TgxCustomHintStyle* FHintStyle = nullptr;
};

// The controller a program drops on a form: it starts with the advanced hint style.
class TgxHintStyleController : public TgxCustomHintStyleController {
  KX_CLASS(TgxHintStyleController, TgxCustomHintStyleController)
  KX_PUBLISHED(TgxHintStyleController)
 public:
  TClass GetHintStyleClass() override;
};

// ---------------------------------------------------------------------------------------------------
// The hint controller

class TgxHintController : public TComponent {
  KX_CLASS(TgxHintController, TComponent)
 public:
  void Destroy() override;

  // Both ignore nil and controllers in design mode. The first registration hooks the application's
  // OnShowHint and hint window class, the last unregistration puts them back.
  void RegisterHintStyleController(TgxCustomHintStyleController* AController);
  void UnRegisterHintStyleController(TgxCustomHintStyleController* AController);
  TClass GetCurrentHintWindowClass();
  // The hinted control, cleared when it is destroyed.
  TControl* HintedControl() const { return FHintedControl; }
  void SetHintedControl(TControl* AControl);
  // The hinted control, or the control that holds the capture, or the one under the cursor.
  TControl* FindHintedControl();
  // The controller among the components of the hinted control and its parents (or of its manager), else
  // the last registered global one.
  TgxCustomHintStyleController* FindHintStyleController();
  // The application's OnShowHint while controllers are registered.
  void ShowHintHandler(String& AHintStr, bool& ACanShow, THintInfo& AHintInfo);

  Integer ControllerCount() const { return static_cast<Integer>(FControllerList.size()); }
  TgxCustomHintStyleController* Controllers(Integer AIndex) const;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TControl* FHintedControl = nullptr;
  std::vector<TgxCustomHintStyleController*> FControllerList;
  TShowHintEvent FSavedApplicationOnShowHint;
  TClass FSavedHintWindowClass = nullptr;
};

// The one hint controller, made on first use; none after the unit's shut-down.
TgxHintController* gxHintController();

TgxCustomHintStyleController* gxGetHintStyleController();
TgxCustomHintStyle* gxGetHintStyle();
// The hint window class of the controller found, or the application's when there is none.
TClass gxGetHintWindowClass();
TControl* gxGetHintedControl();
void gxRemoveHintedControl();

// ---------------------------------------------------------------------------------------------------
// Hint windows

class IgxHintWindowHelper {
 public:
  virtual ~IgxHintWindowHelper() = default;
  virtual void SetHintAreaBounds(const TRect& ABounds, bool AUseMousePos) = 0;
};

// How a hint window animates: the application's AnimateWindow entry, which a program without window
// animation leaves nil.
using TgxAnimateWindowProc = BOOL (*)(HWND AWnd, DWORD ATime, DWORD AFlags);
extern TgxAnimateWindowProc gxAnimateWindowProc;

class TgxBaseHintWindow : public THintWindow, public IgxHintWindowHelper {
  KX_CLASS(TgxBaseHintWindow, THintWindow)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // Unless standard: adjusts the rectangle, places the window topmost without activation, animates and
  // shows it.
  void ActivateHint(TRect R, const String& AHint) override;
  // Keeps the window inside the work area of the monitor at its top-left corner.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  virtual void AdjustActivateRect(TRect& R);
  virtual void DisableRegion();
  virtual void EnableRegion();
  virtual bool HasWindowRegion();
  void SetHintAreaBounds(const TRect& ABounds, bool AUseMousePos) override;
  virtual void Show();

  TgxHintAnimationStyle AnimationStyle() const { return FAnimationStyle; }
  void SetAnimationStyle(TgxHintAnimationStyle Value) { FAnimationStyle = Value; }
  Integer AnimationDelay() const { return FAnimationDelay; }
  void SetAnimationDelay(Integer Value) { FAnimationDelay = Value; }
  TgxHintBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TgxHintBorderStyle Value) { FBorderStyle = Value; }
  TgxCanvas* gxCanvas() const { return FgxCanvas; }
  bool HasAnimation() const { return FHasAnimation; }
  const TRect& HintAreaBounds() const { return FHintAreaBounds; }
  DWORD LastActive() const { return FLastActive; }
  bool NeedEraseBackground() const { return FNeedEraseBackground; }
  void SetNeedEraseBackground(bool Value) { FNeedEraseBackground = Value; }
  bool UseMousePos() const { return FUseMousePos; }
  bool StandardHint() const { return FStandardHint; }
  virtual void SetStandardHint(bool Value) { FStandardHint = Value; }
  bool Activating() const { return FActivating; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  // The style the activation animates with, after the system's tooltip settings.
  TgxHintAnimationStyle GetAnimationStyle();
  void CheckExecuteAnimation(const String& AHint);
  void WMEraseBkgnd(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void WMWindowPosChanging(TMessage& Message);

  bool FActivating = false;
  TgxHintAnimationStyle FAnimationStyle = gxhaAuto;
  Integer FAnimationDelay = 100;
  TgxHintBorderStyle FBorderStyle = gxhbsSingle;
  TgxCanvas* FgxCanvas = nullptr;
  bool FHasAnimation = false;
  TRect FHintAreaBounds;
  DWORD FLastActive = 0;
  bool FNeedEraseBackground = false;
  bool FUseMousePos = false;
  bool FStandardHint = false;
};

class TgxCustomHintWindow : public TgxBaseHintWindow {
  KX_CLASS(TgxCustomHintWindow, TgxBaseHintWindow)
 public:
  // The bold caption line of the hint (the window text is the hint itself).
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  // Shows the hint at the screen point; nothing in the base.
  virtual void ShowHint(Integer X, Integer Y, const String& ACaption, const String& AHint,
                        Integer AMaxWidth = 0);
  // The painter of the hinted control's look-and-feel when the controller asks for it, else the
  // controller's, else the root look-and-feel's.
  TgxCustomLookAndFeelPainter* GetPainter();
  void SetStandardHint(bool Value) override;

 protected:
  String FCaption;
};

// ---------------------------------------------------------------------------------------------------
// The simple hint layout

class TkxCustomHintViewInfoHelper : public TObject {
  KX_ABSTRACT_CLASS(TkxCustomHintViewInfoHelper, TObject)
 public:
  virtual void Calculate(TgxCanvas* ACanvas) = 0;
  virtual void Paint(TgxCanvas* ACanvas) = 0;
  const TRect& BoundsRect() const { return FBoundsRect; }

 protected:
  TRect FBoundsRect;
};

class TkxCustomHintViewInfo : public TObject {
  KX_ABSTRACT_CLASS(TkxCustomHintViewInfo, TObject)
 public:
  // Makes the helper (CreateHelper).
  virtual void Create();
  void Destroy() override;
  virtual void Calculate(TgxCanvas* ACanvas);
  virtual void Paint(TgxCanvas* ACanvas);
  TRect BoundsRect() const;
  TkxCustomHintViewInfoHelper* Helper() const { return FHelper; }

 protected:
  virtual TkxCustomHintViewInfoHelper* CreateHelper() = 0;
  virtual void DestroyHelper();
  TkxCustomHintViewInfoHelper* FHelper = nullptr;
};

// A plain hint in the status font: the text word-wrapped within the work area's width, 3 pixels inside a
// raised edge.
class TkxHintViewInfoHelper : public TkxCustomHintViewInfoHelper {
  KX_CLASS(TkxHintViewInfoHelper, TkxCustomHintViewInfoHelper)
 public:
  // The text is the hint followed directly by the shortcut text (empty when the hint is).
  virtual void Create(const String& AHint, const String& AShortCut, const TPoint& ACursorPos);
  void Calculate(TgxCanvas* ACanvas) override;
  void Paint(TgxCanvas* ACanvas) override;
  const String& Text() const { return FText; }

 protected:
  virtual void CorrectMinSize(TSize& ASize);
  virtual TRect GetTextRect();
  virtual void DrawText(TgxCanvas* ACanvas, TRect R);
  virtual void PrepareCanvasFont(TgxCanvas* ACanvas);
  virtual void SetTextColor(TgxCanvas* ACanvas);

  String FText;
  TPoint FPos;
};
