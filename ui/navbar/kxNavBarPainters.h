// The element painters every view of the navigation bar draws through (background, buttons, images,
// selection frames, signs, hints, scroll buttons, drop marks), the painter that hands each drawing slot
// to them, and the colour shading and gradient fills they share.
#pragma once

#include "platform/forms/Graphics.h"
#include "platform/forms/ImgList.h"
#include "ui/navbar/kxNavBarViewInfo.h"

// ---------------------------------------------------------------------------------------------------
// Shading and fills

TColor LightColor(TColor AColor);            // lighter by 80
// The "LightLight" and "DarkDark" names pass a smaller amount than their single-word partners, so
// the number alone doesn't rank the shades; the helpers that take it define its meaning.
TColor LightLightColor(TColor AColor);       // lighter by 40
TColor DarkColor(TColor AColor);             // darker by 60
TColor LightBorderColor(TColor AColor);      // lighter by 70
TColor LightLightBorderColor(TColor AColor); // lighter by 20
TColor DarkBorderColor(TColor AColor);       // darker by 70
TColor DarkDarkBorderColor(TColor AColor);   // darker by 20

// Two one-pixel frames, the outer on R and the inner on R shrunk by 1; a clNone colour leaves its two
// sides out.
void kxNavBarDrawSelectedFrame(TCanvas* ACanvas, const TRect& R, TColor AOuterLeftTopColor,
                               TColor AOuterRightBottomColor, TColor AInnerLeftTopColor,
                               TColor AInnerRightBottomColor);
// Ask this before calling GdipFillGradientRect, which has no fallback of its own.
bool IsGdiPlusAvailable();
// Each colour has its own alpha, 0 for invisible and 255 for opaque, so a fill can fade out
// towards one side. An empty rectangle is ignored.
void GdipFillGradientRect(HDC DC, const TRect& R, TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                          Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode);
// The gradient without alpha: a grid of at most 256 x 256 cells, each a solid colour between the two. A
// single column or row takes the start colour.
void kxNavBarFillGradientRect(HDC DC, const TRect& R, TColor AColor1, TColor AColor2,
                              TkxBarStyleGradientMode AGradientMode);

// When set, every image is drawn in its enabled look.
extern bool DrawIconsAsEnabled;
// Where a hint's text starts inside its frame.
inline constexpr TPoint kxNavBarHintWindowTextOffset{2, 2};

// ---------------------------------------------------------------------------------------------------
// Element painters: stateless, one object per class; views derive and override the Internal slots.

class TkxNavBarCustomBackgroundPainter {
 public:
  // Returns the shared standard painter. A derived class has to declare and define its own
  // Instance(), which hides this one; without it the call still compiles but yields the base
  // painter.
  static const TkxNavBarCustomBackgroundPainter& Instance();
  // The picture tiled over R (else R erased with the background colour when asked), then the colour
  // layer: a solid fill for equal opaque colours, else a gradient.
  void DrawBackground(TCanvas* ACanvas, const TRect& R, TPicture* APicture, bool AEraseBackground,
                      TColor ABackgroundColor, TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                      Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode) const {
    InternalDrawBackground(ACanvas, R, APicture, AEraseBackground, ABackgroundColor, AColor1, AColor2,
                           AAlphaBlend1, AAlphaBlend2, AGradientMode);
  }
  // Static, so it can tile a picture without a painter object. The picture must hold a graphic,
  // and a graphic of zero size draws nothing.
  static void DrawPicture(TCanvas* ACanvas, const TRect& R, TPicture* APicture);

 protected:
  // Protected and non-virtual: painters live as static objects, and this stops outside code from
  // deleting one through a base pointer. The other painter classes below follow the same rule.
  ~TkxNavBarCustomBackgroundPainter() = default;
  // The rectangle comes by value, so an override may shrink or shift it without affecting the
  // caller. Overriding this method replaces both the picture and the colour layer.
  virtual void InternalDrawBackground(TCanvas* ACanvas, TRect R, TPicture* APicture, bool AEraseBackground,
                                      TColor ABackgroundColor, TColor AColor1, TColor AColor2,
                                      Byte AAlphaBlend1, Byte AAlphaBlend2,
                                      TkxBarStyleGradientMode AGradientMode) const;
  // A narrower hook than the one above: an override changes how the gradient is drawn and keeps
  // the picture, the erase and the solid fill for equal opaque colours.
  virtual void InternalDrawGradientBackground(TCanvas* ACanvas, const TRect& R, TColor AColor1,
                                              TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                                              TkxBarStyleGradientMode AGradientMode) const;
};

// Paints the area behind a group's items and behind a group's control. Being a separate type, it
// lets a view restyle groups without altering the bar's own background.
class TkxNavBarCustomGroupBackgroundPainter {
 public:
  static const TkxNavBarCustomGroupBackgroundPainter& Instance();
  // Takes no erase flag or base colour, unlike the bar's background: a group is laid over a
  // surface that is already painted. As in the other painters, the public method is a fixed entry
  // and the Internal one is what derived classes change.
  void DrawBackground(TCanvas* ACanvas, const TRect& R, TPicture* APicture, TColor AColor1, TColor AColor2,
                      Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode) const {
    InternalDrawBackground(ACanvas, R, APicture, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode);
  }

 protected:
  ~TkxNavBarCustomGroupBackgroundPainter() = default;
  virtual void InternalDrawBackground(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1,
                                      TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                                      TkxBarStyleGradientMode AGradientMode) const;
};

// Draws the frame around an active group's items. The standard version leaves it out, so a border
// appears only in views that supply a derived painter.
class TkxNavBarCustomGroupBorderPainter {
 public:
  static const TkxNavBarCustomGroupBorderPainter& Instance();
  void DrawBorder(TCanvas* ACanvas, const TRect& R, TColor ABorderColor, bool AWithCaption) const {
    InternalDrawBorder(ACanvas, R, ABorderColor, AWithCaption);
  }

 protected:
  ~TkxNavBarCustomGroupBorderPainter() = default;
  // Empty and not pure virtual, so the class can be instantiated and serves views without borders.
  virtual void InternalDrawBorder(TCanvas*, TRect, TColor, bool) const {}
};

// Draws group caption buttons, and is also handed to the scroll button painter, so an override of
// the view's button slot can reach both kinds.
class TkxNavBarCustomButtonPainter {
 public:
  static const TkxNavBarCustomButtonPainter& Instance();
  void DrawButton(TCanvas* ACanvas, const TRect& R, TPicture* APicture, TColor AColor1, TColor AColor2,
                  Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                  TColor ABorderColor, const TkxNavBarObjectStates& AState) const {
    InternalDrawButton(ACanvas, R, APicture, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode,
                       ABorderColor, AState);
  }

 protected:
  ~TkxNavBarCustomButtonPainter() = default;
  // The border colour and the state arrive here for overrides to use; the standard version paints
  // just the picture and colours. An override that wants the usual surface under its border can
  // call the base method first.
  virtual void InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1,
                                  TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                                  TkxBarStyleGradientMode AGradientMode, TColor ABorderColor,
                                  const TkxNavBarObjectStates& AState) const;
};

// Draws images for links and group captions. An index or list that fails IsValidImage is skipped
// silently, so callers needn't test beforehand.
class TkxNavBarCustomImagePainter {
 public:
  static const TkxNavBarCustomImagePainter& Instance();
  void DrawImage(TCanvas* ACanvas, TCustomImageList* AImageList, Integer AImageIndex, const TRect& R,
                 bool AEnabled) const {
    InternalDrawImage(ACanvas, AImageList, AImageIndex, R, AEnabled);
  }
  // Static, so code that lays out elements can apply the same test as the drawing and reserve no
  // space for an image that won't appear.
  static bool IsValidImage(TCustomImageList* AImageList, Integer AImageIndex);

 protected:
  ~TkxNavBarCustomImagePainter() = default;
  // Passing false for AEnabled asks for the disabled look, but the global DrawIconsAsEnabled
  // overrules it in the standard version.
  virtual void InternalDrawImage(TCanvas* ACanvas, TCustomImageList* AImageList, Integer AImageIndex, TRect R,
                                 bool AEnabled) const;
};

// Five colours: the fill, the outer frame's left-top and right-bottom, the inner frame's.
struct TkxNavBarSelectionColors {
  // The clNone default means "leave this part out", so a painter sets just the colours it needs
  // and the rest stay undrawn.
  TColor Fill = clNone;
  TColor OuterLeftTop = clNone;
  TColor OuterRightBottom = clNone;
  TColor InnerLeftTop = clNone;
  TColor InnerRightBottom = clNone;
};

// Draws the highlight behind a link or child group. The work is split: GetColors chooses the
// colours for a state, and InternalDrawSelection turns them into frames and a fill.
class TkxNavBarCustomSelectionPainter {
 public:
  static const TkxNavBarCustomSelectionPainter& Instance();
  // Nothing unless hot, pressed or selected: the two frames, then the fill inside the outer one.
  void DrawSelection(TCanvas* ACanvas, const TRect& R, TColor ABackColor,
                     const TkxNavBarObjectStates& AState) const {
    InternalDrawSelection(ACanvas, R, ABackColor, AState);
  }
  // Usually the one method a derived painter has to override. ABackColor is the surface below the
  // selection, for painters that derive their shades from it; it's ignored by the two versions in
  // this header.
  virtual TkxNavBarSelectionColors GetColors(const TkxNavBarObjectStates& AState, TColor ABackColor) const;
  // A helper for GetColors overrides. The drawing itself doesn't consult it, so overriding it
  // matters only where GetColors calls it.
  virtual bool IsPressed(const TkxNavBarObjectStates& AState) const;

 protected:
  ~TkxNavBarCustomSelectionPainter() = default;
  // Override this when the selection needs a different shape and not just other colours. The
  // override must then test for the hot, pressed and selected states itself, since that test is
  // part of the standard version.
  virtual void InternalDrawSelection(TCanvas* ACanvas, TRect R, TColor ABackColor,
                                     const TkxNavBarObjectStates& AState) const;
};

// A flat highlight: a single outline in the system highlight colour and a fill that depends on
// IsPressed. The state test and the drawing are inherited.
class TkxNavBarUltraFlatSelectionPainter : public TkxNavBarCustomSelectionPainter {
 public:
  // Hides the base class's Instance(), so naming this class returns the painter with the overrides
  // below.
  static const TkxNavBarUltraFlatSelectionPainter& Instance();
  // Returns the same outline for every state; only Fill changes.
  TkxNavBarSelectionColors GetColors(const TkxNavBarObjectStates& AState, TColor ABackColor) const override;
  // Pressed only while not also selected.
  bool IsPressed(const TkxNavBarObjectStates& AState) const override;
};

// Draws the sign that shows on a caption whether a group can be expanded or collapsed. The
// standard version is empty, so views provide the shape.
class TkxNavBarCustomSignPainter {
 public:
  static const TkxNavBarCustomSignPainter& Instance();
  void DrawSign(TCanvas* ACanvas, const TRect& R, TColor AForeColor, TColor ABackColor1, TColor ABackColor2,
                const TkxNavBarObjectStates& AState) const {
    InternalDrawSign(ACanvas, R, AForeColor, ABackColor1, ABackColor2, AState);
  }

 protected:
  ~TkxNavBarCustomSignPainter() = default;
  // An override gets the caption's two back colours beside the sign's own colour, and the state,
  // so it can adapt to a hot or pressed caption.
  virtual void InternalDrawSign(TCanvas*, TRect, TColor, TColor, TColor, const TkxNavBarObjectStates&) const {
  }
};

// Draws the content of a hint window. The font assigned for the text stays on the canvas
// afterwards.
class TkxNavBarCustomHintPainter {
 public:
  static const TkxNavBarCustomHintPainter& Instance();
  // Nothing for an empty text; else the background, a raised edge and the text inside it.
  void DrawHint(TCanvas* ACanvas, const TRect& R, const String& AHintText, TPicture* APicture, TColor AColor1,
                TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                TFont* AFont) const {
    InternalDrawHint(ACanvas, R, AHintText, APicture, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2,
                     AGradientMode, AFont);
  }

 protected:
  ~TkxNavBarCustomHintPainter() = default;
  // The background, edge and text are drawn in one go, so an override has to supply all three,
  // including the test for an empty text.
  virtual void InternalDrawHint(TCanvas* ACanvas, TRect R, const String& AHintText, TPicture* APicture,
                                TColor AColor1, TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                                TkxBarStyleGradientMode AGradientMode, TFont* AFont) const;
};

// Draws the two buttons that scroll a bar too tall for its window. Both standard versions are
// empty; a view derives from this class to show them.
class TkxNavBarCustomScrollButtonsPainter {
 public:
  static const TkxNavBarCustomScrollButtonsPainter& Instance();
  // The view's button painter comes as an argument, so an override can draw the face through it
  // and then add its arrow, keeping scroll buttons in line with the caption buttons.
  void DrawTopButton(TCanvas* ACanvas, const TRect& R, const TkxNavBarCustomButtonPainter& AButtonPainter,
                     TColor AColor1, TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                     TkxBarStyleGradientMode AGradientMode, TColor ABorderColor,
                     const TkxNavBarObjectStates& AState) const {
    InternalDrawTopButton(ACanvas, R, AButtonPainter, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2,
                          AGradientMode, ABorderColor, AState);
  }
  void DrawBottomButton(TCanvas* ACanvas, const TRect& R, const TkxNavBarCustomButtonPainter& AButtonPainter,
                        TColor AColor1, TColor AColor2, Byte AAlphaBlend1, Byte AAlphaBlend2,
                        TkxBarStyleGradientMode AGradientMode, TColor ABorderColor,
                        const TkxNavBarObjectStates& AState) const {
    InternalDrawBottomButton(ACanvas, R, AButtonPainter, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2,
                             AGradientMode, ABorderColor, AState);
  }

 protected:
  ~TkxNavBarCustomScrollButtonsPainter() = default;
  // No picture is among the arguments, so an override that calls DrawButton has to pass a null
  // one; the standard button painter accepts that.
  virtual void InternalDrawBottomButton(TCanvas*, TRect, const TkxNavBarCustomButtonPainter&, TColor, TColor,
                                        Byte, Byte, TkxBarStyleGradientMode, TColor,
                                        const TkxNavBarObjectStates&) const {}
  virtual void InternalDrawTopButton(TCanvas*, TRect, const TkxNavBarCustomButtonPainter&, TColor, TColor,
                                     Byte, Byte, TkxBarStyleGradientMode, TColor,
                                     const TkxNavBarObjectStates&) const {}
};

// Draws the mark that shows where a dragged link would land. The geometry is worked out beforehand
// in DoDrawDropTargetLinkSelection, so this class deals only with appearance.
class TkxNavBarCustomDropTargetLinkPainter {
 public:
  static const TkxNavBarCustomDropTargetLinkPainter& Instance();
  // Two filled triangles (1-2-3 and 4-5-6) joined by the line 1-4.
  void DrawTargetLink(TCanvas* ACanvas, const TPoint& P1, const TPoint& P2, const TPoint& P3,
                      const TPoint& P4, const TPoint& P5, const TPoint& P6, TColor AColor) const {
    InternalDrawTargetLink(ACanvas, P1, P2, P3, P4, P5, P6, AColor);
  }

 protected:
  ~TkxNavBarCustomDropTargetLinkPainter() = default;
  // P1 and P4 are the tips joined by the line. The points of a triangle may coincide, as they do
  // in icon views, so an override mustn't rely on the triangles having any area.
  virtual void InternalDrawTargetLink(TCanvas* ACanvas, TPoint P1, TPoint P2, TPoint P3, TPoint P4, TPoint P5,
                                      TPoint P6, TColor AColor) const;
};

// Marks the group caption under a dragged object, as a blended fill with GDI+ and as a two-pixel
// frame without it.
class TkxNavBarCustomDropTargetGroupPainter {
 public:
  static const TkxNavBarCustomDropTargetGroupPainter& Instance();
  void DrawTargetGroup(TCanvas* ACanvas, const TRect& R, TColor AColor1, TColor AColor2, Byte AAlphaBlend1,
                       Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode) const {
    InternalDrawTargetGroup(ACanvas, R, AColor1, AColor2, AAlphaBlend1, AAlphaBlend2, AGradientMode);
  }

 protected:
  ~TkxNavBarCustomDropTargetGroupPainter() = default;
  // Runs over a caption that is already painted, so an override should leave that caption
  // readable.
  virtual void InternalDrawTargetGroup(TCanvas* ACanvas, TRect R, TColor AColor1, TColor AColor2,
                                       Byte AAlphaBlend1, Byte AAlphaBlend2,
                                       TkxBarStyleGradientMode AGradientMode) const;
};

// ---------------------------------------------------------------------------------------------------
// The painter of every view: each empty drawing slot handed to the view's element painter.

class TkxNavBarElementPainter : public TkxNavBarPainter {
  KX_CLASS(TkxNavBarElementPainter, TkxNavBarPainter)
 public:
  // Draws on the canvas it is given, not on the bar's own, because a hint has a surface of its
  // own.
  void DoDrawHint(TCanvas* ACanvas, const TRect& ARect) override;
  void DrawBackground() override;
  void DrawChildGroupSelection(TkxNavBarChildGroupViewInfo* AInfo) override;
  void DrawGroupBackground(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupBorder(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupCaptionButton(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupCaptionImage(TkxNavBarGroupViewInfo* AInfo) override;
  void DrawGroupCaptionSign(TkxNavBarGroupViewInfo* AInfo) override;
  // Also takes its canvas and rectangle from the caller; the group info supplies just the colours
  // and the picture.
  void DrawGroupControl(TCanvas* ACanvas, const TRect& ARect, TkxNavBarGroupViewInfo* AInfo) override;
  void DrawItemImage(TkxNavBarLinkViewInfo* AInfo) override;
  void DrawItemSelection(TkxNavBarLinkViewInfo* AInfo) override;
  // Besides painting, both scroll button methods remove the button's rectangle from the clip
  // region. Call them before the groups and items they overlap; an override has to keep that
  // exclusion, or later painting covers the buttons.
  void DrawTopScrollButton() override;
  void DrawBottomScrollButton() override;
  // Draws nothing unless dragging is enabled, the target is valid and the group found differs from
  // the dragged one.
  void DrawDropTargetGroupSelection() override;
  // Finds the neighbours of the drop position and passes them to DoDrawDropTargetLinkSelection, so
  // a view can change the mark's geometry without repeating the checks.
  void DrawDropTargetLinkSelection() override;

  // The mark between two neighbours of a group (either may be missing at the ends).
  virtual void DoDrawDropTargetLinkSelection(TkxNavBarGroupViewInfo* AGroupInfo,
                                             TkxNavBarCustomItemViewInfo* AItemAbove,
                                             TkxNavBarCustomItemViewInfo* AItemBelow);
  // These slots are asked again for each drawing call and the result isn't kept, so an override
  // may choose a painter by current settings. It has to return a long-lived object such as an
  // Instance(), never a local one.
  virtual const TkxNavBarCustomBackgroundPainter& BackgroundPainterClass();
  virtual const TkxNavBarCustomButtonPainter& ButtonPainterClass();
  virtual const TkxNavBarCustomDropTargetGroupPainter& DropTargetGroupPainterClass();
  virtual const TkxNavBarCustomDropTargetLinkPainter& DropTargetLinkPainterClass();
  virtual const TkxNavBarCustomGroupBackgroundPainter& GroupBackgroundPainterClass();
  virtual const TkxNavBarCustomGroupBorderPainter& GroupBorderPainterClass();
  virtual const TkxNavBarCustomImagePainter& ImagePainterClass();
  // The painter returned here is given the result of ButtonPainterClass(), so the two slots work
  // together.
  virtual const TkxNavBarCustomScrollButtonsPainter& ScrollButtonsPainterClass();
  virtual const TkxNavBarCustomSelectionPainter& SelectionPainterClass();
  // The standard sign, border and scroll button painters draw nothing, so a view that needs these
  // parts has to override their slots.
  virtual const TkxNavBarCustomSignPainter& SignPainterClass();
};
