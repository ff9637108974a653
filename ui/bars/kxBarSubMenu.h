// The sub-menu window's own computations: where a menu goes beside its owner on the work area, which
// animation a showing takes, and the unfolding animation's thread, which grows the window step by step
// from a picture of the whole menu.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/runtime/Threads.h"
#include "ui/bars/kxBarControls.h"

// What placing a menu starts from: the requested top-left corner and size (screen), the owner element's
// width and height (0: no owner in that direction), the sides the menu opens on, and the work area.
struct TkxBarSubMenuPlacement {
  TRect Bounds{};
  Integer OwnerWidth = 0;
  Integer OwnerHeight = 0;
  TXDirection XDirection = xdRight;
  TYDirection YDirection = ydBottom;
  bool MustFitInWorkAreaWidth = false;
};
struct TkxBarSubMenuPlaced {
  TRect Bounds{};
  bool FlippedHorizontally = false;
  bool FlippedVertically = false;
};
// Flips the menu to the other side of its owner where there is more room there, else pushes or
// shrinks it into the work area.
TkxBarSubMenuPlaced kxBarPlaceSubMenu(const TkxBarSubMenuPlacement& A, const TRect& AWorkArea);
// The directions an animation grows in: leftwards (the right edge stays) and upwards (the bottom stays).
bool kxBarAnimationGrowsLeft(TXDirection ADirection, bool AFlipped);
bool kxBarAnimationGrowsUp(TYDirection ADirection, bool AFlipped);

// The animation a showing takes: maRandom becomes unfold, slide or fade by Random(100) (below 33, below
// 66, else); whether it runs the thread: neither none nor fade, something to show and not customizing.
TkxBarMenuAnimations kxBarResolveMenuAnimation(TkxBarMenuAnimations AValue);
bool kxBarNeedsAnimationThread(TkxBarMenuAnimations AResolved, bool AHasItems, bool ACustomizing);

// Scrolling steps every 200 ms with the painter's scroll buttons, else every 80 ms.
constexpr Cardinal kxBarScrollTimeWithButtons = 200;
constexpr Cardinal kxBarScrollTimeWithArrows = 80;
// An unseen menu expands this long after it became active, or after the selection last changed.
constexpr Cardinal kxBarExpandMenuTime = 4000;
constexpr Integer kxBarNonrecentlyUsedItemsColorDelta = 20;
// The light brush: the button face with each of red, green and blue raised by this, capped at 255.
TColor kxBarNonRecentColor(TColor AButtonFace);

struct TkxBarAnimationInfo {
  TkxBarSubMenuControl* AnimationMenu = nullptr;
  TkxBarMenuAnimations AnimationType = maUnfold;
  bool LeftDirection = false;
  bool TopDirection = false;
  Integer RealLeft = 0, RealTop = 0;
  Integer RealClientWidth = 0, RealClientHeight = 0;
  Integer BorderWidth = 0, BorderHeight = 0;
  Integer FirstValue = 0;
  Integer Delta = 0;
  Integer Step = 0;
  TRect OldClientRect{};
};
// Fills the head start, the part already shown, the distance and the step of an unfold or a slide.
void kxBarInitAnimationInfo(TkxBarAnimationInfo& AInfo);
// The window's screen bounds at step AStep (1 .. Delta div Step).
TRect kxBarAnimationStepBounds(const TkxBarAnimationInfo& AInfo, Integer AStep);

// The animation of one showing. The menu owns it: it is made and started by the menu and freed by the
// menu, once ended early (TerminateAnimation) or, when it ran to its end, with the menu's window.
class TkxBarAnimationThread : public TThread {
  KX_CLASS(TkxBarAnimationThread, TThread)
 public:
  // On the UI thread: copies the record and paints the whole menu into a memory bitmap.
  void Create(const TkxBarAnimationInfo& AInfo);
  void Destroy() override;
  // Ends the steps; with ANeedFinish the menu then shows at its full size. Waits for the thread.
  void TerminateAnimation(bool ANeedFinish);
  bool StepsFinished() const { return FFinished.load(); }
  const TkxBarAnimationInfo& Info() const { return FAnimationInfo; }
  // How many steps were drawn (the tests follow the steps on the fake clock).
  Integer StepsDrawn() const { return FStepsDrawn.load(); }

 protected:
  void Execute() override;
  void DoTerminate() override;

 private:
  void DrawStep(Integer AStep);
  void DoFinishAnimation();

  TkxBarAnimationInfo FAnimationInfo;
  TObject* FAnimationWindowLink = nullptr; // weak: empty once the menu is gone
  HDC FCompatibleDC = nullptr;
  HGDIOBJ FPrevGDIObject = nullptr;
  HBITMAP FBitmap = nullptr;
  std::atomic<bool> FNeedFinishAnimation{true};
  std::atomic<bool> FFinished{false};
  std::atomic<Integer> FStepsDrawn{0};
  std::mutex FWaitLock;
  std::condition_variable FWaitCv;
};
