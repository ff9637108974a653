// A borderless, top-most popup form that places itself beside an owner rectangle, flips to the other side
// of it when it does not fit on the monitor, draws an optional frame and closes when it loses activation.
// The drag images, the size frame and the drop arrows are transparent feedback windows built on it.
#pragma once

#include "platform/forms/Forms.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeels.h"

enum TgxPopupAlignHorz { pahLeft, pahCenter, pahRight };
enum TgxPopupAlignVert { pavTop, pavCenter, pavBottom };
enum TgxPopupDirection { pdHorizontal, pdVertical };

class TgxPopupWindow : public TCustomForm, public IkxSkinSupport2 {
  KX_CLASS(TgxPopupWindow, TCustomForm)
  KX_MESSAGE_MAP
 public:
  using TCustomForm::Create;
  // A hidden form without designed content: no border, on top of the others, on the desktop monitor.
  virtual void Create();
  void Destroy() override;

  // Hides the popup; it stays for the next Popup.
  virtual void CloseUp();
  // Takes the owner parent's font, sizes itself, places itself beside the owner and shows.
  virtual void Popup();

  bool IsSkinnable() override { return true; }

  bool Adjustable() const { return FAdjustable; }
  void SetAdjustable(bool Value) { FAdjustable = Value; }
  TgxPopupAlignHorz AlignHorz() const { return FAlignHorz; }
  void SetAlignHorz(TgxPopupAlignHorz Value) { FAlignHorz = Value; }
  TgxPopupAlignVert AlignVert() const { return FAlignVert; }
  void SetAlignVert(TgxPopupAlignVert Value) { FAlignVert = Value; }
  Integer BorderSpace() const { return FBorderSpace; }
  void SetBorderSpace(Integer Value) { FBorderSpace = Value; }
  TgxPopupBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TgxPopupBorderStyle Value);
  TgxCanvas* Canvas() const { return FCanvas; }
  TRect ClientBounds() { return GetClientBounds(); }
  TgxPopupDirection Direction() const { return FDirection; }
  void SetDirection(TgxPopupDirection Value) { FDirection = Value; }
  TColor FrameColor() const { return FFrameColor; }
  void SetFrameColor(TColor Value);
  // In the client coordinates of OwnerParent.
  const TRect& OwnerBounds() const { return FOwnerBounds; }
  void SetOwnerBounds(const TRect& Value) { FOwnerBounds = Value; }
  TControl* OwnerParent() const { return FOwnerParent; }
  void SetOwnerParent(TControl* Value);
  TRect OwnerScreenBounds() { return GetOwnerScreenBounds(); }

 protected:
  virtual void InternalCalculateHorizontalDirectionPosition(TPoint& APosition, TPoint& AOrigin,
                                                            const TSize& ASize);
  virtual void InternalCalculateVerticalDirectionPosition(TPoint& APosition, TPoint& AOrigin,
                                                          const TSize& ASize);
  virtual void InternalCalculateTargetPosition(TPoint& APosition, TPoint& AOrigin, const TSize& ASize);
  virtual TPoint CalculatePosition(const TSize& ASize);
  virtual TSize CalculateSize();
  // Flips the alignment of the direction to the side with more room when the popup does not fit.
  virtual void CheckPosition(TPoint& APosition, const TPoint& AOrigin, const TSize& ASize);
  virtual void CorrectPositionWithDesktopWorkArea(TPoint& APosition, const TPoint& AOrigin,
                                                  const TSize& ASize);
  virtual Integer GetBorderWidth(TgxBorder ABorder);
  virtual TRect GetClientBounds();
  virtual Integer GetFrameWidth(TgxBorder ABorder);
  virtual TRect GetOwnerScreenBounds();
  virtual void InitPopup();
  virtual bool UseOwnerParentToGetScreenBounds() { return true; }
  virtual void DrawFrame();
  virtual void VisibleChanged() {}

  void Deactivate() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;

  void WMActivate(TMessage& Message);
  void WMActivateApp(TMessage& Message);
  void CMControlChange(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);

  HWND PrevActiveWindow() const { return FPrevActiveWindow; }

 private:
  // Moves every child by the border's top-left less the offset they already carry.
  void PlaceChildrenAtBorder();

  bool FAdjustable = true;
  TgxPopupAlignHorz FAlignHorz = pahLeft;
  TgxPopupAlignVert FAlignVert = pavBottom;
  Integer FBorderSpace = 0;
  TgxPopupBorderStyle FBorderStyle = pbsNone;
  TgxCanvas* FCanvas = nullptr;
  TgxPopupDirection FDirection = pdVertical;
  TColor FFrameColor = clWindowText;
  TRect FOwnerBounds;
  TControl* FOwnerParent = nullptr;
  HWND FPrevActiveWindow = nullptr;
  // The offset from the border that the children carry now (their own positions are relative to the
  // client bounds).
  TPoint FChildrenOffset;
};
