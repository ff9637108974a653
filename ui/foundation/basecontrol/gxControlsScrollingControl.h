// A base control whose content is a canvas larger than its client area, scrolled by pixels, and the
// position logic that touch scrolling applies to any control offering the same interface.
#pragma once

#include "ui/foundation/basecontrol/gxControlsBase.h"

enum TkxAutoSizeMode { asNone, asAutoWidth, asAutoHeight, asAutoSize };
enum TkxChangeType { ctLight, ctMedium, ctHard };

// A control scrolled by pixels: its positions and the size of its content.
class IkxScrollingControl {
 public:
  virtual ~IkxScrollingControl() = default;
  virtual Integer GetLeftPos() = 0;
  virtual void SetLeftPos(Integer Value) = 0;
  virtual Integer GetTopPos() = 0;
  virtual void SetTopPos(Integer Value) = 0;
  virtual TSize GetContentSize() = 0;
  virtual TgxControl* GetInstance() = 0;
};

// Positions of an IkxScrollingControl, read and written through the interface only.
class TkxScrollHelper : public TObject {
  KX_CLASS(TkxScrollHelper, TObject)
 public:
  static bool IsScrollDataValid(IkxScrollingControl* AControl);
  // Scrolls by a pan of ADeltaX, ADeltaY pixels on the axes whose bar is visible and enabled, telling the
  // gesture helper about over-pan.
  static void GestureScroll(IkxScrollingControl* AControl, Integer ADeltaX, Integer ADeltaY);
  static TSize GetClientSize(IkxScrollingControl* AControl);
  static void CheckPositions(IkxScrollingControl* AControl);
  static void CheckLeftPos(IkxScrollingControl* AControl, Integer& Value);
  static void CheckTopPos(IkxScrollingControl* AControl, Integer& Value);
  static void SetPos(IkxScrollingControl* AControl, Integer X, Integer Y);
  static void ScrollContent(IkxScrollingControl* AControl);
};

class TgxScrollingControl : public TgxControl, public IkxScrollingControl {
  KX_CLASS(TgxScrollingControl, TgxControl)
 public:
  // Scrolls so that R (client coordinates) shows: all of it when AFullyVisible, else only when it lies
  // entirely outside.
  void MakeVisible(const TRect& R, bool AFullyVisible);

  TkxAutoSizeMode AutoSizeMode() const { return FAutoSizeMode; }
  Integer LeftPos() const { return FLeftPos; }
  Integer TopPos() const { return FTopPos; }

  // IkxScrollingControl
  Integer GetLeftPos() override { return FLeftPos; }
  Integer GetTopPos() override { return FTopPos; }
  TSize GetContentSize() override { return TSize(0, 0); }
  TgxControl* GetInstance() override { return this; }

  virtual void SetAutoSizeMode(TkxAutoSizeMode Value);
  void SetLeftPos(Integer Value) override;
  void SetTopPos(Integer Value) override;
  void SetAutoSize(bool Value) override;
  void BoundsChanged() override;

 protected:
  virtual void Calculate(TkxChangeType) {}
  virtual void LayoutChanged(TkxChangeType AType = ctHard);
  virtual void ScrollPosChanged();
  virtual bool IsScrollDataValid() { return HandleAllocated(); }
  virtual TSize GetClientSize();

  void CheckLeftPos(Integer& Value);
  void CheckTopPos(Integer& Value);
  void CheckPositions();

  void LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) override;
  void InitScrollBarsParameters() override;
  void Scroll(TScrollBarKind AScrollBarKind, TScrollCode AScrollCode, Integer& AScrollPos) override;

 private:
  TkxAutoSizeMode FAutoSizeMode = asNone;
  bool FAutoSizeModeSetting = false;
  Integer FLeftPos = 0;
  Integer FTopPos = 0;
};
