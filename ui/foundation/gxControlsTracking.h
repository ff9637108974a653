// Mouse tracking, middle-button scrolling, the cursor table of the component layer and the start and
// end of the base-control unit.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/Controls.h"
#include "ui/foundation/gxClasses.h"

class TControl;
class TWinControl;
class TPopupMenu;
class TgxFreeNotificator;
struct MSG;

// A scrolling direction.
enum TgxDirection { dirNone, dirLeft, dirRight, dirUp, dirDown };

// ---------------------------------------------------------------------------------------------------
// Cursors of the component layer, installed into the screen's cursor list when the unit starts (2118 is
// not assigned).
constexpr TCursor crgxHandPoint = -2099; // the system hand
constexpr TCursor crgxDragCopy = 2100;
constexpr TCursor crgxFullScroll = 2101;
constexpr TCursor crgxHorScroll = 2102;
constexpr TCursor crgxVerScroll = 2103;
constexpr TCursor crgxUpScroll = 2104;
constexpr TCursor crgxRightScroll = 2105;
constexpr TCursor crgxDownScroll = 2106;
constexpr TCursor crgxLeftScroll = 2107;
constexpr TCursor crgxRemove = 2108;
constexpr TCursor crgxVertSize = 2109;
constexpr TCursor crgxHorzSize = 2110;
constexpr TCursor crgxMultiDrag = 2111;
constexpr TCursor crgxNoDrop = 2112;
constexpr TCursor crgxDrag = 2113;
constexpr TCursor crgxColorPicker = 2114;
constexpr TCursor crgxMultiDragCopy = 2115;
constexpr TCursor crgxHand = 2116;
constexpr TCursor crgxHandDrag = 2117;
constexpr TCursor crgxLayoutControlNoDrop = 2119;
constexpr TCursor crgxLayoutControlRemove = 2120;
constexpr TCursor crgxLayoutControlDropAfter = 2121;
constexpr TCursor crgxLayoutControlDropBefore = 2122;
constexpr TCursor crgxLayoutControlDropInside = 2123;
constexpr TCursor crgxDropAfterCopy = 2124;
constexpr TCursor crgxDropBeforeCopy = 2125;
constexpr TCursor crgxDropInsideCopy = 2126;

// One entry of the cursor table: the id and the cursor resource of the program it is loaded from.
struct TgxCursorTableEntry {
  TCursor Id;
  const char16_t* ResourceName;
};
// The cursors loaded from the program's resources, in table order (the system hand is not among them).
const std::vector<TgxCursorTableEntry>& gxCursorTable();

// The bitmaps of the scrolling anchor, 29 x 29 pixels each.
inline constexpr const char16_t* gxFullScrollBitmapName = u"GX_FULLSCROLLBITMAP";
inline constexpr const char16_t* gxHorScrollBitmapName = u"GX_HORSCROLLBITMAP";
inline constexpr const char16_t* gxVerScrollBitmapName = u"GX_VERSCROLLBITMAP";

// The alpha of drag images.
inline Byte gxDragAndDropWindowTransparency = 180;

// Hooks other subsystems may set; none by default. The context-popup hook gets the control, its popup
// menu and the mouse position in client coordinates ((-1, -1) for the keyboard) and answers true when it
// showed a menu itself.
using TgxContextPopupHookFunc = bool (*)(TControl* AControl, TPopupMenu* APopupMenu, const TPoint& AMousePos);
using TgxGetParentWndForDockingFunc = HWND (*)(HWND AWnd);
inline TgxContextPopupHookFunc gxContextPopupHookFunc = nullptr;
inline TgxGetParentWndForDockingFunc gxGetParentWndForDocking = nullptr;

// ---------------------------------------------------------------------------------------------------
// Mouse tracking

// Told when the mouse has left the tracked area.
class IgxMouseTrackingCaller {
 public:
  virtual ~IgxMouseTrackingCaller() = default;
  virtual void MouseLeave() = 0;
};

// Decides itself whether a point is inside: P in the control's client coordinates (screen coordinates
// when the tracking has no control).
class IgxMouseTrackingCaller2 : public virtual IgxMouseTrackingCaller {
 public:
  virtual bool PtInCaller(const TPoint& P) = 0;
};

// Keeps the tracking alive while it holds the mouse capture.
class IgxMouseTrackingCaller3 : public virtual IgxMouseTrackingCaller {
 public:
  virtual bool IsCaptureMouse() = 0;
};

// A tracking timer: polls the cursor every 10 ms for one caller.
class TMouseTrackingTimer : public TgxTimer {
  KX_CLASS(TMouseTrackingTimer, TgxTimer)
 public:
  void Create(TComponent* AOwner) override;

  IgxMouseTrackingCaller* Caller() const { return FCaller; }
  TWinControl* Control() const { return FControl; }
  // The tracked area in screen coordinates.
  const TRect& Bounds() const { return FBounds; }

  // Runs the tick; a timer released during its own tick is freed once the tick has returned.
  void TimeOut() override;
  // Stops the timer and frees it, at once or, inside its own tick, after it.
  void Release();

 protected:
  // A control freed while tracked ends its tracking quietly.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void TimerHandler(TObject* Sender);
  bool IsPointInCaller();
  bool MustEndTracking();

 private:
  friend void BeginMouseTracking(TWinControl*, const TRect&, IgxMouseTrackingCaller*);
  IgxMouseTrackingCaller* FCaller = nullptr;
  TWinControl* FControl = nullptr;
  TRect FBounds;
  bool FInTick = false;
  bool FReleasePending = false;
};

// Starts telling ACaller when the mouse leaves ABounds (AControl's client coordinates, or screen
// coordinates without a control). Nothing when the caller is tracked already or the unit has ended.
void BeginMouseTracking(TWinControl* AControl, const TRect& ABounds, IgxMouseTrackingCaller* ACaller);
void EndMouseTracking(IgxMouseTrackingCaller* ACaller);
bool IsMouseTracking(IgxMouseTrackingCaller* ACaller);
TMouseTrackingTimer* GetMouseTrackingTimer(IgxMouseTrackingCaller* ACaller);

// ---------------------------------------------------------------------------------------------------
// Middle-button scrolling

using TgxControlScrollProc = std::function<void(TgxDirection ADirection)>;

// The modal automatic-scrolling mode, started by a press of the middle button over AControl; returns
// when the mode ends. AIsScrolling is true while it runs.
void gxProcessControlScrollingOnMiddleButton(TWinControl* AControl, bool AHorzScrollBarVisible,
                                             bool AVertScrollBarVisible, bool& AIsScrolling,
                                             const TgxControlScrollProc& AScrollProc);

// The direction and speed the mode gives for the point P, the anchor AAnchor and the anchor bitmap's width
// (dirNone and speed 0 inside the neutral zone); AScreenSize bounds the zone's extents without a bar.
void gxGetMiddleButtonScrollDirection(const TPoint& P, const TPoint& AAnchor, Integer AAnchorWidth,
                                      bool AHorzScrollBarVisible, bool AVertScrollBarVisible,
                                      TgxDirection& ADirection, Integer& ASpeed);
// The cursor of a direction; dirNone shows which bars there are.
TCursor gxGetMiddleButtonScrollCursor(TgxDirection ADirection, bool AHorzScrollBarVisible,
                                      bool AVertScrollBarVisible);

// ---------------------------------------------------------------------------------------------------
// Start and end of the unit

// Remembers windows of the application that want to be activated; a freed window leaves the list.
class TkxApplicationActivateWindowHelper : public TObject {
  KX_CLASS(TkxApplicationActivateWindowHelper, TObject)
 public:
  virtual void Create();
  void Destroy() override;
  void RemoveWindow(TComponent* AWindow);

 private:
  void FreeNotification(TComponent* AComponent);
  TgxFreeNotificator* FFreeNotificator = nullptr;
  std::vector<TComponent*> FWindowsList;
};

// None before the unit starts and after it ends.
TkxApplicationActivateWindowHelper* kxApplicationActivateWindowHelper();

// Starts the unit once (cursors, system controller, activation helper) and hands its end to the units
// loader; tracking and the middle-button mode start it on first use.
void gxControlsUnitInitialize();
// Ends the unit: remaining tracking ends quietly, the window-procedure chains and the gesture hook are
// released; the cursors stay with the screen.
void gxControlsUnitFinalize();
// True once the unit has ended.
bool gxControlsUnitIsFinalized();

// ---------------------------------------------------------------------------------------------------
// One step of a modal loop (a drag, a popup menu): takes the next queued message. With none queued it waits
// for input through the window layer's modal wait and answers Waited, so that the loop checks its own end
// again. WM_QUIT is posted again, for the application's own loop to end too, and answers Quit: the modal
// loop ends.
enum class TgxModalStep { Waited, Message, Quit };
TgxModalStep gxModalStep(MSG& AMsg);
