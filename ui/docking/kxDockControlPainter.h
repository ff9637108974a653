// Dock painters: every size of a dock control's frame (border, caption, caption buttons, hide bars) and
// its drawing, and the manager that keeps the painter classes and picks one for a look-and-feel.
#pragma once

#include <vector>

#include "platform/forms/Graphics.h"
#include "ui/docking/kxDockControl.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class TgxLookAndFeel;

// The part of a hide-bar button that stands for one control (a tab container's button has one per tab);
// an expanded section shows the control's caption.
class TkxDockSiteHideBarButtonSection : public TObject {
  KX_CLASS(TkxDockSiteHideBarButtonSection, TObject)
 public:
  virtual void Create(TkxCustomDockControl* ADockControl) { FDockControl = ADockControl; }
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& Value) { FBounds = Value; }
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value) { FExpanded = Value; }
  TkxCustomDockControl* DockControl() const { return FDockControl; }

 private:
  TRect FBounds;
  bool FExpanded = false;
  TkxCustomDockControl* FDockControl = nullptr;
};

// An auto-hidden control's button on a hide bar: its sections, which it owns.
class TkxDockSiteHideBarButton : public TObject {
  KX_CLASS(TkxDockSiteHideBarButton, TObject)
 public:
  virtual void Create(TkxCustomDockControl* ADockControl) { FDockControl = ADockControl; }
  void Destroy() override;
  TkxCustomDockControl* DockControl() const { return FDockControl; }
  TkxDockSiteHideBarButtonSection* AddSection(TkxCustomDockControl* ADockControl);
  void ClearSections();
  Integer SectionCount() const { return static_cast<Integer>(FSections.size()); }
  TkxDockSiteHideBarButtonSection* Sections(Integer AIndex) const {
    return FSections[static_cast<size_t>(AIndex)];
  }
  // The union of the first and the last section; empty without sections.
  TRect Bounds() const;

 private:
  TkxCustomDockControl* FDockControl = nullptr;
  std::vector<TkxDockSiteHideBarButtonSection*> FSections;
};

// The standard painter: 3-D lines and fills in the control's colour.
class TkxDockControlPainter : public TObject {
  KX_CLASS(TkxDockControlPainter, TObject)
 public:
  virtual void Create(TkxCustomDockControl* ADockControl);

  virtual void CreateColors() {}
  virtual void RefreshColors() {}
  virtual void ReleaseColors() {}
  virtual TColor GetColor();
  virtual TFont* GetFont();
  virtual TColor GetBorderColor() { return GetColor(); }
  virtual TColor GetCaptionColor(bool /*IsActive*/) { return GetColor(); }
  virtual TFont* GetCaptionFont(bool /*IsActive*/) { return GetFont(); }
  virtual TColor GetCaptionFontColor(bool IsActive);
  virtual TRect GetCaptionRect(const TRect& ARect, bool AIsVertical);
  virtual TColor GetCaptionSignColor(bool IsActive, TgxButtonState /*AState*/) {
    return GetCaptionFontColor(IsActive);
  }
  virtual TColor GetHideBarButtonColor() { return GetColor(); }
  virtual TFont* GetHideBarButtonFont() { return GetFont(); }
  virtual TColor GetHideBarButtonFontColor();
  virtual TColor GetHideBarColor() { return GetColor(); }
  virtual bool DrawCaptionFirst() { return false; }
  virtual bool NeedRedrawOnResize() { return false; }
  // Class operations, asked of a never-created prototype.
  // The tab painter class for the tab style AStyle of the control's tabs; none leaves the choice to the
  // tabs.
  virtual TClass GetTabsPainter(Integer /*AStyle*/) { return nullptr; }
  virtual bool HasLookAndFeelStyle(TgxLookAndFeelStyle AStyle) { return AStyle == lfsStandard; }

  virtual bool CanVerticalCaption() { return true; }
  virtual TRect GetBorderWidths();
  virtual TRect GetCaptionButtonBorderWidths();
  virtual TSize GetCaptionButtonDefaultGlyphSize();
  virtual TRect GetCaptionContentOffsets(bool AIsVertical);
  virtual Integer GetCaptionHeight();
  virtual Integer GetCaptionSeparatorSize() { return GetBorderWidths().Top; }
  virtual Integer GetSpaceBetweenCaptionButtons() { return gxGetValueCurrentDPI(2); }
  virtual bool IsHideBarButtonHotTrackSupports() { return false; }

  virtual void DrawBorder(TgxCanvas* ACanvas, const TRect& ARect);
  virtual void DrawCaption(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive);
  virtual void DrawCaptionSeparator(TgxCanvas* ACanvas, const TRect& ARect);
  virtual void DrawCaptionText(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive);
  virtual void DrawCaptionButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                 TgxButtonState AState);
  virtual void DrawCaptionCloseButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                      TgxButtonState AState);
  virtual void DrawCaptionHideButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive, bool IsSwitched,
                                     TgxButtonState AState);
  virtual void DrawCaptionMaximizeButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                                         bool IsSwitched, TgxButtonState AState);
  virtual void DrawClient(TgxCanvas* ACanvas, const TRect& ARect);

  virtual Integer GetHideBarHeight();
  virtual Integer GetHideBarWidth();
  virtual Integer GetHideBarHorizInterval() { return gxGetValueCurrentDPI(4); }
  virtual Integer GetHideBarVertInterval() { return gxGetValueCurrentDPI(2); }
  virtual TSize GetHideBarScrollButtonSize();
  virtual void DrawHideBar(TgxCanvas* ACanvas, const TRect& ARect, TkxAutoHidePosition APosition);
  virtual void DrawHideBarButton(TgxCanvas* ACanvas, TkxDockSiteHideBarButton* AButton,
                                 TkxAutoHidePosition APosition);
  virtual void DrawHideBarButtonBackground(TgxCanvas* ACanvas, TkxDockSiteHideBarButton* AButton,
                                           TkxAutoHidePosition APosition);
  virtual void DrawHideBarButtonSection(TgxCanvas* ACanvas, TkxDockSiteHideBarButtonSection* ASection,
                                        TkxAutoHidePosition APosition);
  virtual void DrawHideBarButtonSections(TgxCanvas* ACanvas, TkxDockSiteHideBarButton* AButton,
                                         TkxAutoHidePosition APosition);
  virtual void DrawHideBarButtonSectionSeparator(TgxCanvas* ACanvas,
                                                 TkxDockSiteHideBarButtonSection* ASection,
                                                 TkxAutoHidePosition APosition);
  virtual void DrawHideBarButtonImage(TgxCanvas* ACanvas, TkxCustomDockControl* AControl, const TRect& ARect);
  virtual void DrawHideBarButtonText(TgxCanvas* ACanvas, TkxCustomDockControl* AControl, const TRect& ARect,
                                     TkxAutoHidePosition APosition);
  virtual void DrawHideBarScrollButton(TgxCanvas* ACanvas, const TRect& ARect, TgxButtonState AState,
                                       TgxArrowDirection ADirection);

  // Sizes made of the ones above.
  Integer GetCaptionAreaHeight();
  TSize GetCaptionButtonSize();
  Integer GetDefaultImageHeight();
  Integer GetDefaultImageWidth();
  Integer GetDefaultImageSize(TkxAutoHidePosition APosition);
  Integer GetImageHeight();
  Integer GetImageWidth();
  bool IsValidImageIndex(Integer AIndex);

  static TColor LightColor(TColor AColor);
  static TColor LightLightColor(TColor AColor);
  static TColor DarkColor(TColor AColor);
  static TColor DarkDarkColor(TColor AColor);
  // 1-pixel lines: left and top in one colour, right and bottom in another, chosen by AKind; AEdges 1 left,
  // 2 top, 4 right, 8 bottom, 16 left and top, 32 right and bottom, 64 all four.
  static void DrawColorEdge(TgxCanvas* ACanvas, const TRect& ARect, TColor AColor, Byte AEdgesKind,
                            Byte AEdges);

  TkxCustomDockControl* DockControl() const { return FDockControl; }
  // The look-and-feel painter that draws the hide bars' scroll arrows.
  virtual TgxCustomLookAndFeelPainter* LookAndFeelPainter();

 protected:
  // The rectangle of the glyph of a caption button (centred, moved by one pixel when pressed).
  TRect GetGlyphRect(const TRect& ARect, TgxButtonState AState);
  // A hide bar's thickness: the font between two margins, or an image between its intervals.
  Integer GetHideBarExtent(Integer AMargin, Integer AImageSize);
  TkxCustomDockControl* FDockControl = nullptr;
};

// Flat with solid captions.
class TkxDockControlNETPainter : public TkxDockControlPainter {
  KX_CLASS(TkxDockControlNETPainter, TkxDockControlPainter)
 public:
  bool HasLookAndFeelStyle(TgxLookAndFeelStyle AStyle) override {
    return AStyle == lfsFlat || AStyle == lfsUltraFlat;
  }
  bool CanVerticalCaption() override { return false; }
  TRect GetCaptionButtonBorderWidths() override;
  TSize GetCaptionButtonDefaultGlyphSize() override;
  Integer GetCaptionHeight() override;
  Integer GetHideBarHeight() override;
  Integer GetHideBarWidth() override;
  TColor GetCaptionColor(bool IsActive) override;
  TColor GetCaptionFontColor(bool IsActive) override;
  // Every channel of the colour raised by min(35, 255 - the brightest channel).
  TColor GetNETBackColor();

  void DrawBorder(TgxCanvas* ACanvas, const TRect& ARect) override;
  void DrawCaption(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive) override;
  void DrawCaptionText(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive) override;
  void DrawCaptionButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                         TgxButtonState AState) override;
  void DrawCaptionCloseButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                              TgxButtonState AState) override;
  void DrawCaptionMaximizeButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive, bool IsSwitched,
                                 TgxButtonState AState) override;
  void DrawHideBar(TgxCanvas* ACanvas, const TRect& ARect, TkxAutoHidePosition APosition) override;
  void DrawHideBarButtonBackground(TgxCanvas* ACanvas, TkxDockSiteHideBarButton* AButton,
                                   TkxAutoHidePosition APosition) override;
  TgxCustomLookAndFeelPainter* LookAndFeelPainter() override;
};

// The NET painter in the colours of the Office 11 scheme.
class TkxDockControlOfficePainter : public TkxDockControlNETPainter {
  KX_CLASS(TkxDockControlOfficePainter, TkxDockControlNETPainter)
 public:
  bool HasLookAndFeelStyle(TgxLookAndFeelStyle AStyle) override { return AStyle == lfsOffice11; }
  bool NeedRedrawOnResize() override { return true; }
  void RefreshColors() override;
  TColor GetCaptionColor(bool IsActive) override;
  TColor GetCaptionFontColor(bool IsActive) override;
  TColor GetCaptionSignColor(bool IsActive, TgxButtonState AState) override;
  void DrawBorder(TgxCanvas* ACanvas, const TRect& ARect) override;
  void DrawCaptionButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                         TgxButtonState AState) override;
  void DrawCaptionMaximizeButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive, bool IsSwitched,
                                 TgxButtonState AState) override;
  void DrawClient(TgxCanvas* ACanvas, const TRect& ARect) override;
  void DrawHideBar(TgxCanvas* ACanvas, const TRect& ARect, TkxAutoHidePosition APosition) override;
  void DrawHideBarButton(TgxCanvas* ACanvas, TkxDockSiteHideBarButton* AButton,
                         TkxAutoHidePosition APosition) override;
  void DrawHideBarButtonBackground(TgxCanvas*, TkxDockSiteHideBarButton*, TkxAutoHidePosition) override {}
  void DrawHideBarButtonSection(TgxCanvas* ACanvas, TkxDockSiteHideBarButtonSection* ASection,
                                TkxAutoHidePosition APosition) override;
  TgxCustomLookAndFeelPainter* LookAndFeelPainter() override;
};

// Drawn with the visual-styles theme; every element falls back to the standard painter while its theme
// class is missing (visual styles off).
class TkxDockControlXPPainter : public TkxDockControlPainter {
  KX_CLASS(TkxDockControlXPPainter, TkxDockControlPainter)
 public:
  bool HasLookAndFeelStyle(TgxLookAndFeelStyle AStyle) override { return AStyle == lfsNative; }
  bool CanVerticalCaption() override;
  bool NeedRedrawOnResize() override;
  TRect GetCaptionButtonBorderWidths() override;
  TSize GetCaptionButtonDefaultGlyphSize() override;
  Integer GetCaptionHeight() override;
  TSize GetHideBarScrollButtonSize() override;

  void DrawBorder(TgxCanvas* ACanvas, const TRect& ARect) override;
  void DrawCaption(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive) override;
  void DrawCaptionSeparator(TgxCanvas* ACanvas, const TRect& ARect) override;
  void DrawCaptionText(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive) override;
  void DrawCaptionButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                         TgxButtonState AState) override;
  void DrawCaptionCloseButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive,
                              TgxButtonState AState) override;
  void DrawCaptionHideButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive, bool IsSwitched,
                             TgxButtonState AState) override;
  void DrawCaptionMaximizeButton(TgxCanvas* ACanvas, const TRect& ARect, bool IsActive, bool IsSwitched,
                                 TgxButtonState AState) override;
  void DrawClient(TgxCanvas* ACanvas, const TRect& ARect) override;
  void DrawHideBar(TgxCanvas* ACanvas, const TRect& ARect, TkxAutoHidePosition APosition) override;
  void DrawHideBarButtonBackground(TgxCanvas* ACanvas, TkxDockSiteHideBarButton* AButton,
                                   TkxAutoHidePosition APosition) override;
  void DrawHideBarScrollButton(TgxCanvas* ACanvas, const TRect& ARect, TgxButtonState AState,
                               TgxArrowDirection ADirection) override;
};

// The registered painter classes, in registration order.
class TkxDockingPaintersManager : public TObject {
  KX_CLASS(TkxDockingPaintersManager, TObject)
 public:
  void Create() {}
  void Destroy() override;
  void Register(TClass APainterClass);
  void Unregister(TClass APainterClass);
  TClass Find(TgxLookAndFeelStyle AStyle);
  TClass GetAvailablePainterClass(TgxLookAndFeel* ALookAndFeel);
  Integer PainterClassCount() const { return static_cast<Integer>(FPainters.size()); }
  TClass PainterClass(Integer AIndex) const { return FPainters[static_cast<size_t>(AIndex)]; }

 private:
  void Changed();
  TkxDockControlPainter* Prototype(TClass APainterClass);
  std::vector<TClass> FPainters;
  std::vector<std::pair<TClass, TkxDockControlPainter*>> FPrototypes; // never created, deleted at the end
};

TkxDockingPaintersManager* kxDockingPaintersManager();
// The manager when it exists (never makes it).
TkxDockingPaintersManager* kxDockingPaintersManagerIfMade();
// Frees the manager (the dock-control unit's shut-down).
void kxDockingPaintersManagerFree();
