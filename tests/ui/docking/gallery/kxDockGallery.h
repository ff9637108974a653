// The docking gallery: one form with panels docked on every side and in the client, a side container of
// three, a floating panel and, in the client panel, a caption strip per painter (the captions active and
// inactive with their buttons in every state, and a hide bar). The tests take its pictures; the demo
// program shows it on the screen.
#pragma once

#include <vector>

#include "platform/forms/Forms.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/docking/kxDockPanel.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxDockZones.h"

// A form's root site: the client zone (or the invisible one) and the four edges.
class TkxGalleryDockRoot : public TkxCustomDockSite {
  KX_CLASS(TkxGalleryDockRoot, TkxCustomDockSite)
 public:
  void UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) override;
};

// A panel that docks as a form's panels do: side drops make side containers.
class TkxGalleryPanel : public TkxCustomDockControl {
  KX_CLASS(TkxGalleryPanel, TkxCustomDockControl)
 public:
  bool CanDock() override { return true; }
  bool CanActive() override { return true; }
  bool IsDockPanel() override { return true; }
  // As a designer puts a form's controls into design state.
  void SetDesigning(bool On) { SetComponentState(csDesigning, On); }
  bool CanAcceptSideContainerItems(TkxSideContainerDockSite*) override { return true; }
  bool CanMaximize() override;
  bool HasBorder() override { return !FloatDockSite(); }
  bool HasCaption() override { return ShowCaption() && HasBorder(); }
  void CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) override;
};

// The client panel of the gallery: its client shows the caption strips.
class TkxGalleryStripsPanel : public TkxGalleryPanel {
  KX_CLASS(TkxGalleryStripsPanel, TkxGalleryPanel)
 protected:
  void DoDrawClient(TgxCanvas* ACanvas, const TRect& R) override;
};

struct TkxDockGallery {
  TForm* Form = nullptr;
  TkxGalleryDockRoot* Root = nullptr;
  TkxGalleryPanel *Left = nullptr, *Top = nullptr, *Bottom = nullptr, *Floating = nullptr;
  TkxGalleryStripsPanel* Client = nullptr;
  // Docked right, one under the other.
  TkxGalleryPanel* Items[3] = {};
};

// Builds the gallery on AForm, placed at (ALeft, ATop) and sized for the screen's resolution, shows it and
// floats its floating panel over the form's lower part.
TkxDockGallery kxMakeDockGallery(TForm* AForm, Integer ALeft, Integer ATop);

// The strips of every registered painter, one under the other inside ABounds, for AControl (a panel with
// a horizontal caption): the painter's name; captions active in each button state (normal, hot, pressed,
// disabled) and inactive, each with the close, pin, lying pin, maximize and restore buttons; a top hide
// bar with a button of two sections, the first expanded, and its scroll buttons. Returns the height used.
Integer kxDrawDockCaptionStrips(TgxCanvas* ACanvas, const TRect& ABounds, TkxCustomDockControl* AControl);

// The dock-site gallery: a form whose dock site holds four dock panels (the left one showing its single
// tab) around a tab container of three in the client, and auto-hidden panels on all four hide bars: one
// on the left, a tab container of two on the top (a section per tab), more on the right than the bar has
// room for (scroll buttons) and one on the bottom, the one a test slides out.
struct TkxDockSiteGallery {
  TForm* Form = nullptr;
  TkxDockSite* Site = nullptr;
  TkxDockPanel *Left = nullptr, *Top = nullptr, *Right = nullptr, *Bottom = nullptr;
  TkxTabContainerDockSite* Tabs = nullptr;
  TkxDockPanel* Pages[3] = {};
  // Every auto-hidden panel, the left bar's first, then the top's, the right's and the bottom's.
  std::vector<TkxDockPanel*> Hidden;
  TkxTabContainerDockSite* HiddenTabs = nullptr;
  TkxDockPanel* SlidOut = nullptr;
};

// Builds the dock-site gallery on AForm, placed at (ALeft, ATop) and sized for the screen's resolution,
// and shows it; every panel auto-hides straight to its bar, none is shown.
TkxDockSiteGallery kxMakeDockSiteGallery(TForm* AForm, Integer ALeft, Integer ATop);
