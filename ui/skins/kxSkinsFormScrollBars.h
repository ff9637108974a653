// Skinned form scroll bars: a skinned window keeps its platform scroll bars (WS_HSCROLL, WS_VSCROLL and the
// platform's scroll positions), but the skin draws them and this controller operates them.
//
// TkxSkinFormScrollBarsController belongs to one form controller, which it reaches through
// IkxSkinFormScrollBarsOwner: the window, the skin painter, the client bounds beside which the bars lie,
// and the form controller's redraw lock and border repaint. It
// - reads each bar's SCROLLBARINFO from the platform (gxGetScrollBarInfo) and lays out its five parts
//   (CalculateScrollArea, called whenever the form's non-client view info is calculated);
// - answers which part lies under a point (HitTest) and adds the bars to the form's draw region;
// - tracks the hot and the pressed part, repeats a held line or page click on a timer (once at once,
//   again after 400 ms, then every 60 ms while the cursor stays on the part; paging stops under the
//   thumb), and drags the thumb (MouseDown, MouseMove, MouseUp, all in window coordinates);
// - sends the window WM_HSCROLL and WM_VSCROLL as the platform would: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP
//   and SB_PAGEDOWN for clicks; a drag moves the platform position as the mouse goes but sends no
//   SB_THUMBTRACK, and on release gives the position back and sends SB_THUMBPOSITION with the dragged
//   position; every press ends with SB_ENDSCROLL. The window sets its final position itself;
// - draws both bars and the size grip with the painter's scroll-bar operations (DrawScrollArea).
//
// Typical use by a form controller:
//   FScrollBarsController = New<TkxSkinFormScrollBarsController>(this);  // this: IkxSkinFormScrollBarsOwner
//   ... in the view info's Calculate:         FScrollBarsController->CalculateScrollArea();
//   ... in the painter's scroll-area drawing: FScrollBarsController->DrawScrollArea(ACanvas);
//   ... on a non-client press, mouse moves and the release: MouseDown(P), MouseMove(P), MouseUp(P);
//   ... in Destroy:                           FreeAndNil(FScrollBarsController);
// The form controller's own LockRedraw, UnlockRedraw and InvalidateBorders serve the owner interface as they
// are (marked override); ScrollBarsHandle is its Handle, ScrollBarsPainter its LookAndFeelPainter and
// ScrollBarsClientBounds its view info's client bounds. A form painter that draws bar by bar calls
// ScrollBarViewInfo(kind)->Draw(ACanvas, APainter) for each and the size grip in SizeGripBounds itself.
// Nothing of this runs unless a skin painter is in effect for the window.
#pragma once

#include "platform/forms/Forms.h"
#include "ui/foundation/gxClasses.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class TkxSkinFormScrollBarViewInfo;
class TkxSkinFormScrollBarsController;

// What the scroll-bar controller needs of the form controller that owns it.
class IkxSkinFormScrollBarsOwner {
 public:
  virtual ~IkxSkinFormScrollBarsOwner() = default;
  // The window whose scroll bars are drawn and operated.
  virtual HWND ScrollBarsHandle() = 0;
  // The painter that draws the bars; none draws nothing.
  virtual TgxCustomLookAndFeelPainter* ScrollBarsPainter() = 0;
  // The window's client rectangle in window coordinates: the vertical bar lies to its right, the
  // horizontal one below it.
  virtual TRect ScrollBarsClientBounds() = 0;
  // The form controller's nesting redraw lock (WM_SETREDRAW at the outermost pair).
  virtual void LockRedraw() = 0;
  virtual void UnlockRedraw() = 0;
  // Recalculates the non-client view info (and so CalculateScrollArea) and repaints the borders.
  virtual void InvalidateBorders() = 0;
};

// One part of a bar.
class TkxSkinFormScrollBarPartViewInfo : public TObject {
  KX_CLASS(TkxSkinFormScrollBarPartViewInfo, TObject)
 public:
  void Create(TkxSkinFormScrollBarViewInfo* AOwner, TgxScrollBarPart AKind);

  // In window coordinates; empty for an invisible part, and zero long along the bar for a part the
  // platform gives no length (a page part beside a thumb at the end of its track).
  const TRect& Bounds() const { return FBounds; }
  TgxScrollBarPart Kind() const { return FKind; }
  TkxSkinFormScrollBarViewInfo* Owner() const { return FOwner; }
  TgxButtonState State() const { return FState; }
  bool Visible() const { return FVisible; }
  // The part's length along its bar.
  Integer Length() const;

 private:
  friend class TkxSkinFormScrollBarViewInfo;
  TRect FBounds;
  TgxScrollBarPart FKind = sbpNone;
  TkxSkinFormScrollBarViewInfo* FOwner = nullptr;
  TgxButtonState FState = gxbsDefault;
  bool FVisible = true;
};

// One bar: its bounds, the platform's information and its six parts (sbpNone is never laid out).
class TkxSkinFormScrollBarViewInfo : public TObject {
  KX_CLASS(TkxSkinFormScrollBarViewInfo, TObject)
 public:
  void Create(TkxSkinFormScrollBarsController* AController, TScrollBarKind AKind);
  void Destroy() override;

  // Takes the bar's bounds (window coordinates), the platform's information and whether it shows, and
  // lays out the parts of a visible bar from the information: line buttons dxyLineButton long at both
  // ends, the thumb from xyThumbTop to xyThumbBottom, the page parts between them; each part's state
  // from the platform's state array and the controller's hot and pressed parts.
  void Calculate(const TRect& ABounds, const SCROLLBARINFO& AInfo, bool AVisible);
  void CalculateParts();
  // The first visible part, in TgxScrollBarPart order, that contains P; none.
  TkxSkinFormScrollBarPartViewInfo* HitTest(const TPoint& P) const;
  // The track over the bar, then every visible part in its state.
  void Draw(TgxCanvas* ACanvas, TgxCustomLookAndFeelPainter* APainter) const;

  const TRect& Bounds() const { return FBounds; }
  TkxSkinFormScrollBarsController* Controller() const { return FController; }
  const SCROLLBARINFO& Info() const { return FInfo; }
  TScrollBarKind Kind() const { return FKind; }
  bool IsHorizontal() const { return FKind == sbHorizontal; }
  TkxSkinFormScrollBarPartViewInfo* Parts(TgxScrollBarPart APart) const { return FParts[APart]; }
  bool Visible() const { return FVisible; }

 private:
  TRect FBounds;
  TkxSkinFormScrollBarsController* FController = nullptr;
  SCROLLBARINFO FInfo{};
  TScrollBarKind FKind = sbHorizontal;
  TkxSkinFormScrollBarPartViewInfo* FParts[sbpPageDown + 1] = {};
  bool FVisible = false;
};

// Raises EkxException "GetTrackingScrollBarKind" from TrackingScrollBarKind outside a drag.
class TkxSkinFormScrollBarsController : public TObject {
  KX_CLASS(TkxSkinFormScrollBarsController, TObject)
 public:
  // The line-up and line-down parts send SB_LINEUP and SB_LINEDOWN; a page part sends SB_PAGEUP or
  // SB_PAGEDOWN while the cursor is not over its bar's thumb; all inside the redraw lock, then the window
  // is redrawn at once.
  virtual void Click();
  // Makes both bars (and their parts).
  virtual void Create(IkxSkinFormScrollBarsOwner* AController);
  // Reads both bars from the platform and lays them out beside the client bounds: a bar shows when the
  // platform's scroll-bar information is there, the window has the bar's style and the platform gives the
  // bar a rectangle. With both bars, the size grip fills the corner between them.
  virtual void CalculateScrollArea();
  void Destroy() override;

  // The part under P (window coordinates): the horizontal bar is asked first; none.
  TkxSkinFormScrollBarPartViewInfo* HitTest(const TPoint& P) const;
  // Adds the visible bars (and the size grip with both) to ARgn, in screen coordinates.
  void CalculateDrawRegion(HRGN ARgn) const;
  // Draws the horizontal bar, the vertical bar and, with both, the size grip, with the owner's painter.
  void DrawScrollArea(TgxCanvas* ACanvas) const;
  void DrawScrollArea(TgxCanvas* ACanvas, TgxCustomLookAndFeelPainter* APainter) const;

  // A press on a part captures the mouse for the window, starts a drag on the thumb or the repeat
  // timer on any other part, and clicks once. Nothing happens off the parts.
  void MouseDown(const TPoint& P);
  // Drags the thumb during a drag; otherwise the hot part follows the mouse (a change repaints the
  // borders).
  void MouseMove(const TPoint& P);
  // Only while scrolling: stops the timer, ends a drag, sends SB_ENDSCROLL and releases the mouse.
  void MouseUp(const TPoint& P);

  IkxSkinFormScrollBarsOwner* Controller() const { return FController; }
  TkxSkinFormScrollBarPartViewInfo* HotPart() const { return FHotPart; }
  TkxSkinFormScrollBarPartViewInfo* PressedPart() const { return FPressedPart; }
  bool IsTracking() const { return FIsTracking; }
  bool Scrolling() const { return FScrolling; }
  // The repeat timer, from a press on a part other than the thumb until the release; none otherwise.
  TgxTimer* ScrollTimer() const { return FScrollTimer; }
  // The bar's SCROLLINFO at the start of the drag.
  const SCROLLINFO& TrackingAreaInfo() const { return FTrackingAreaInfo; }
  // Positions per pixel of the drag: the scroll range less a page over the length of the two page parts;
  // 0 when they have no length (a thumb that fills its track), so that such a drag moves nothing.
  float TrackingScale() const { return FTrackingScale; }
  TScrollBarKind TrackingScrollBarKind() const;
  TkxSkinFormScrollBarViewInfo* ScrollBarViewInfo(TScrollBarKind AKind) const {
    return FScrollBarViewInfo[AKind];
  }
  const TRect& SizeGripBounds() const { return FSizeGripBounds; }
  bool SizeGripVisible() const;

 protected:
  // The platform's SCROLLBARINFO of the bar; while that bar's thumb is dragged, as at the dragged
  // position. False when the platform gives none.
  bool GetScrollBarInfo(TScrollBarKind AKind, SCROLLBARINFO& AInfo);
  void TrackingBegin(const TPoint& P);
  void Tracking(const TPoint& P);
  void TrackingEnd();
  void ScrollTimerHandler(TObject* Sender);

 private:
  HWND Handle() const { return FController->ScrollBarsHandle(); }
  // The cursor in window coordinates.
  TPoint CursorPos() const;
  void SendScrollMessage(WORD ACode, WORD APosition = 0);
  void RedrawWindow();

  IkxSkinFormScrollBarsOwner* FController = nullptr;
  TkxSkinFormScrollBarPartViewInfo* FHotPart = nullptr;
  TkxSkinFormScrollBarPartViewInfo* FPressedPart = nullptr;
  bool FIsTracking = false;
  TkxSkinFormScrollBarViewInfo* FScrollBarViewInfo[2] = {};
  bool FScrolling = false;
  TgxTimer* FScrollTimer = nullptr;
  TRect FSizeGripBounds;
  SCROLLINFO FTrackingAreaInfo{};
  TPoint FTrackingStartPoint; // where the drag began
  float FTrackingScale = 0;
  float FTrackPosition = 0;
};
