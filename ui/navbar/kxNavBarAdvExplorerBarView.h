// View 10, "AdvExplorerBarView": the explorer bar in the shared advanced palette (a vertical gradient
// behind the groups, a caption gradient of its own for the special group, hot colours for captions, signs
// and links) wherever the styles keep their default (no) colours; caption buttons with cut top corners and
// round signs drawn from a bitmap recoloured for each state.
#pragma once

#include "ui/navbar/kxNavBarExplorerBarView.h"

class TkxNavBarAdvExplorerBarViewInfo : public TkxNavBarExplorerBarViewInfo {
  KX_CLASS(TkxNavBarAdvExplorerBarViewInfo, TkxNavBarExplorerBarViewInfo)
 public:
  // The shared palette, held while the view info lives.
  void CreateColors() override;
  void RefreshColors() override;
  void ReleaseColors() override;
  TSize GetGroupCaptionSignSize() override;

  // Without both background colours the palette's vertical gradient.
  bool IsDefaultBgColor();
  TColor BgBackColor() override;
  TColor BgBackColor2() override;
  Byte BgAlphaBlend() override;
  Byte BgAlphaBlend2() override;
  TkxBarStyleGradientMode BgGradientMode() override;

  void AssignDefaultBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupBackgroundStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultGroupHeaderActiveStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemDisabledStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemHotTrackedStyle(TkxNavBarBaseStyle* AStyle) override;
  void AssignDefaultItemPressedStyle(TkxNavBarBaseStyle* AStyle) override;
};

class TkxNavBarAdvExplorerBarGroupViewInfo : public TkxNavBarExplorerBarGroupViewInfo {
  KX_CLASS(TkxNavBarAdvExplorerBarGroupViewInfo, TkxNavBarExplorerBarGroupViewInfo)
 public:
  // The styles leave a colour of the group's background, or of its caption, unset.
  bool IsDefaultBgColor();
  bool IsDefaultCaptionColor();
  TColor BgBackColor() override;
  TColor BgBackColor2() override;
  Byte BgAlphaBlend() override;
  Byte BgAlphaBlend2() override;
  TkxBarStyleGradientMode BgGradientMode() override;
  TColor CaptionBackColor() override;
  TColor CaptionBackColor2() override;
  Byte CaptionAlphaBlend() override;
  Byte CaptionAlphaBlend2() override;
  TkxBarStyleGradientMode CaptionGradientMode() override;
  TColor BorderColor() override;
  TColor CaptionFontColor() override;
  TColor CaptionSignColor() override;

 private:
  // The normal colour, its light shade when disabled, the hot colour when hot, pressed or selected.
  TColor GetColor(TColor ANormal, TColor AHot);
  bool IsSpecial() { return GetState().Contains(sSpecial); }
};

class TkxNavBarAdvExplorerBarLinkViewInfo : public TkxNavBarExplorerBarLinkViewInfo {
  KX_CLASS(TkxNavBarAdvExplorerBarLinkViewInfo, TkxNavBarExplorerBarLinkViewInfo)
};

// The plain button with two pixels cut from each top corner.
class TkxNavBarAdvExplorerButtonPainter : public TkxNavBarCustomButtonPainter {
 public:
  static const TkxNavBarAdvExplorerButtonPainter& Instance();

 protected:
  void InternalDrawButton(TCanvas* ACanvas, TRect R, TPicture* APicture, TColor AColor1, TColor AColor2,
                          Byte AAlphaBlend1, Byte AAlphaBlend2, TkxBarStyleGradientMode AGradientMode,
                          TColor ABorderColor, const TkxNavBarObjectStates& AState) const override;
};

// The collapse or expand sign bitmap, its first pixel the transparent key: pure blue takes the sign
// colour, every other pixel lies over the caption, the darker the more the caption shows through.
class TkxNavBarAdvExplorerBarSignPainter : public TkxNavBarExplorerBarSignPainter {
 public:
  static const TkxNavBarAdvExplorerBarSignPainter& Instance();
  // The recoloured sign for a canvas area whose top-left is (AX, AY); nil without the shared bitmap.
  static TBitmap* PrepareBitmap(TCanvas* ACanvas, Integer AX, Integer AY, TColor AColor,
                                const TkxNavBarObjectStates& AState);

 protected:
  void InternalDrawSign(TCanvas* ACanvas, TRect R, TColor AForeColor, TColor ABackColor1, TColor ABackColor2,
                        const TkxNavBarObjectStates& AState) const override;
};

class TkxNavBarAdvExplorerBarPainter : public TkxNavBarExplorerBarPainter {
  KX_CLASS(TkxNavBarAdvExplorerBarPainter, TkxNavBarExplorerBarPainter)
 public:
  TClass GetViewInfoClass() override { return TkxNavBarAdvExplorerBarViewInfo::StaticClass(); }
  TClass GetGroupViewInfoClass() override { return TkxNavBarAdvExplorerBarGroupViewInfo::StaticClass(); }
  TClass GetLinkViewInfoClass() override { return TkxNavBarAdvExplorerBarLinkViewInfo::StaticClass(); }
  const TkxNavBarCustomButtonPainter& ButtonPainterClass() override;
  const TkxNavBarCustomSignPainter& SignPainterClass() override;
};
