// The two simplest views: 0 "BaseView" and 1 "FlatView". Group captions stack in one column and only the
// active group is open, taking the height the captions leave free; the views differ only in how a
// caption button is drawn.
#pragma once

#include "ui/navbar/kxNavBarController.h"
#include "ui/navbar/kxNavBarPainters.h"

inline constexpr Integer kxNavBarBaseViewID = 0;
inline constexpr Integer kxNavBarFlatViewID = 1;

class TkxNavBarBaseViewInfo : public TkxNavBarViewInfo {
  KX_CLASS(TkxNavBarBaseViewInfo, TkxNavBarViewInfo)
 public:
  // The active group takes the free height, never less than its minimum; the groups after it move.
  void CorrectBounds() override;
  // Hosted controls keep no clipping made by this layout after it goes (unless the nav bar goes too).
  void Destroy() override;
  // A hosted control partly outside the active group's visible area is clipped to that area.
  void CheckControlWindowRegion(TkxNavBarGroupViewInfo* AGroupInfo) override;
  bool IsGroupActive(TkxNavBarGroup* AGroup) override;
  void DoGroupActivate(TkxNavBarGroup* AGroup) override;
  void DoGroupDeactivate(TkxNavBarGroup*) override {}
  void MakeLinkVisible(TkxNavBarItemLink* ALink, bool ATop = false) override;
  void MakeGroupVisible(TkxNavBarGroup* AGroup) override;
  // Moves the open group's bar until R (a rectangle of its contents) shows whole, or at the top.
  void ScrollActiveGroupToShow(const TRect& R, bool ATop);
  // Room for both scroll buttons, or at least the first visible link.
  virtual Integer GetActiveGroupMinHeight();
};

class TkxNavBarNavigationBarController : public TkxNavBarController {
  KX_CLASS(TkxNavBarNavigationBarController, TkxNavBarController)
};

class TkxNavBarBaseSelectionPainter : public TkxNavBarCustomSelectionPainter {
 public:
  static const TkxNavBarBaseSelectionPainter& Instance();
  // A 3D frame shaded from the back colour: sunken while pressed or selected, else raised.
  TkxNavBarSelectionColors GetColors(const TkxNavBarObjectStates& AState, TColor ABackColor) const override;
};

// The plain button, two frames shaded as given over it and, when asked, the active group's caption marked
// by a black bottom row.
void kxNavBarDrawFramedButton(TCanvas* ACanvas, const TRect& R, TPicture* APicture, TColor AColor1,
                              TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                              TkxBarStyleGradientMode AGradientMode, const TkxNavBarObjectStates& AState,
                              const TkxNavBarSelectionColors& AFrames, bool AMarkActive);

class TkxNavBarBaseButtonPainter : public TkxNavBarCustomButtonPainter {
 public:
  static const TkxNavBarBaseButtonPainter& Instance();

 protected:
  void InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2,
                          Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                          TColor ABorderColor, const TkxNavBarObjectStates& AState) const override;
};

class TkxNavBarFlatButtonPainter : public TkxNavBarCustomButtonPainter {
 public:
  static const TkxNavBarFlatButtonPainter& Instance();

 protected:
  void InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2,
                          Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                          TColor ABorderColor, const TkxNavBarObjectStates& AState) const override;
};

class TkxNavBarBaseScrollButtonsPainter : public TkxNavBarCustomScrollButtonsPainter {
 public:
  static const TkxNavBarBaseScrollButtonsPainter& Instance();

 protected:
  void InternalDrawBottomButton(TCanvas* ACanvas, TRect R, const TkxNavBarCustomButtonPainter& AButtonPainter,
                                TColor AColor1, TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                                TkxBarStyleGradientMode AGradientMode, TColor ABorderColor,
                                const TkxNavBarObjectStates& AState) const override;
  void InternalDrawTopButton(TCanvas* ACanvas, TRect R, const TkxNavBarCustomButtonPainter& AButtonPainter,
                             TColor AColor1, TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                             TkxBarStyleGradientMode AGradientMode, TColor ABorderColor,
                             const TkxNavBarObjectStates& AState) const override;
};

class TkxNavBarBasePainter : public TkxNavBarElementPainter {
  KX_CLASS(TkxNavBarBasePainter, TkxNavBarElementPainter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarBaseViewInfo::StaticClass(); }
  TClass GetControllerClass() override { return TkxNavBarNavigationBarController::StaticClass(); }
  bool NeedActiveGroupScrollBar() override { return true; }
  TkxNavBarViewCategories GetCategories() override { return {nbvcSideBar}; }
  const TkxNavBarCustomButtonPainter& ButtonPainterClass() override;
  const TkxNavBarCustomScrollButtonsPainter& ScrollButtonsPainterClass() override;
  const TkxNavBarCustomSelectionPainter& SelectionPainterClass() override;
};

class TkxNavBarFlatPainter : public TkxNavBarBasePainter {
  KX_CLASS(TkxNavBarFlatPainter, TkxNavBarBasePainter)
 public:
  const TkxNavBarCustomButtonPainter& ButtonPainterClass() override;
};

// Registers views 0 and 1 with the views factory; the shut-down unregisters them.
void kxNavBarBaseViewsInitialize();
void kxNavBarBaseViewsFinalize();
