// The fading of a toolbar's mark and of its MDI buttons: the pictures the fader blends between, drawn by
// the toolbar's painter, and the part of the window each step redraws.
#pragma once

#include "ui/bars/kxBar.h"
#include "ui/foundation/basecontrol/kxFading.h"

// Fades the toolbar's mark between its normal and selected looks.
class TkxBarControlMarkFadingHelper : public TkxFadingObjectHelper {
  KX_CLASS(TkxBarControlMarkFadingHelper, TkxFadingObjectHelper)
 public:
  virtual void Create(TkxBarControl* AOwner);
  TkxBarControl* Owner() const { return FOwner; }
  // Fading is available for the toolbar, it has a mark and the mark is not pressed.
  bool CanFade() override;
  // Each step redraws the mark.
  void DrawFadeImage() override;
  // The mark's background in the normal and in the selected state (opaque when the painter asks).
  void GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) override;

 private:
  TkxBarControl* FOwner = nullptr;
};

// Fades one MDI button (minimize, restore or close) between its default and hot looks.
class TkxBarControlMDIButtonFadingHelper : public TkxFadingObjectHelper {
  KX_CLASS(TkxBarControlMDIButtonFadingHelper, TkxFadingObjectHelper)
 public:
  virtual void Create(TkxBarControl* AOwner, TkxBarMDIButton AMDIButton);
  TkxBarControl* Owner() const { return FOwner; }
  TkxBarMDIButton MDIButton() const { return FMDIButton; }
  // Fading is available for the toolbar and it shows MDI buttons.
  bool CanFade() override;
  // Each step redraws the button.
  void DrawFadeImage() override;
  void GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) override;

 private:
  TkxBarControl* FOwner = nullptr;
  TkxBarMDIButton FMDIButton = mdibMinimize;
};

// Fading is available for the toolbar: its painter fades and the fader exists.
bool kxBarControlFadingAvailable(TkxBarControl* ABarControl);
