// The image: a picture shown on its parent's window.
#pragma once

#include "platform/forms/Controls.h"

class TImage : public TGraphicControl {
  KX_CLASS(TImage, TGraphicControl)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TPicture* Picture() const { return FPicture; }
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  // The canvas of the picture's bitmap (an empty picture becomes a bitmap of the control's size).
  TCanvas* Canvas();
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // Where the picture is drawn in the client area.
  TRect DestRect();

 protected:
  void Paint() override;
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void PictureChanged(TObject* Sender);

 private:
  TPicture* FPicture = nullptr;
  bool FStretch = false;
  bool FCenter = false;
  bool FProportional = false;
  bool FTransparent = false;
};
