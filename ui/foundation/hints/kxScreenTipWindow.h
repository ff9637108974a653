// The window and the layout of screen tips: the bands stacked at the tip's width in a rounded window
// of the look-and-feel's screen-tip colours, or, when no screen tip applies, the plain hint text in the
// same look. Pixel constants are given at 96 DPI and scaled to the screen's.
#pragma once

#include <vector>

#include "ui/foundation/hints/gxHint.h"
#include "ui/foundation/hints/kxScreenTip.h"

class TgxCanvas;
class TgxCustomLookAndFeelPainter;
class TkxRichTextHelper;

// The screen-tip part of a look-and-feel painter.
class TkxScreenTipPainter : public TObject {
  KX_CLASS(TkxScreenTipPainter, TObject)
 public:
  virtual void Create(TgxCustomLookAndFeelPainter* APainter);

  virtual TColor GetDescriptionTextColor();
  virtual Integer GetFooterLineSize();
  virtual TColor GetTitleTextColor();
  virtual void DrawBackground(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawFooterLine(TgxCanvas* ACanvas, const TRect& R);

  TgxCustomLookAndFeelPainter* Painter() const { return FPainter; }

 private:
  TgxCustomLookAndFeelPainter* FPainter = nullptr;
};

// The layout of one band: its rectangle in the tip, its text and its picture.
class TkxScreenTipBandViewInfo : public TObject {
  KX_CLASS(TkxScreenTipBandViewInfo, TObject)
 public:
  // AHintText: the control's hint standing for the header text ("" when the band's own text shows);
  // AShortCut: appended to the header text.
  virtual void Create(TkxCustomScreenTipBand* ABand, const String& AHintText, const String& AShortCut);

  // The band's height at AWidth, with the text and picture sizes measured on the way.
  Integer GetHeight(TgxCanvas* ACanvas, TkxScreenTipPainter* APainter, Integer AWidth);
  // Places the band at ATop, AWidth wide.
  void Calculate(TgxCanvas* ACanvas, TkxScreenTipPainter* APainter, Integer AWidth, Integer ATop);
  // Header and footer: the width the band needs on one line.
  Integer GetMinWidth(TgxCanvas* ACanvas, TkxScreenTipPainter* APainter);
  void Paint(TgxCanvas* ACanvas, TkxScreenTipPainter* APainter);

  // The band's text: for the header the control's hint when it stands for it, and the shortcut.
  String GetText() const;
  bool HasText() const { return !GetText().empty(); }
  bool HasGlyph() const { return FBand->HasGlyph(); }
  // The column of the picture: fixed (94 pixels in the description, 16 elsewhere), or the picture's own.
  Integer GetAvailGlyphWidth() const;
  Integer GetHorzIndent() const;
  Integer GetVertIndent(TkxScreenTipPainter* APainter) const;
  UINT GetTextFlags(bool ACalcRect) const;
  // Header and footer whose picture has no fixed column: one line, centred vertically.
  bool IsTextCenter() const;

  TkxCustomScreenTipBand* Band() const { return FBand; }
  const TRect& Bounds() const { return FBounds; }
  const TRect& GlyphBounds() const { return FGlyphBounds; }
  const TSize& GlyphSize() const { return FGlyphSize; }
  const TRect& TextBounds() const { return FTextBounds; }
  const TSize& TextSize() const { return FTextSize; }

 private:
  void CalculateGlyphSize();
  void CalculateTextSize(TgxCanvas* ACanvas, Integer AWidth);
  void PrepareFont(TgxCanvas* ACanvas, TkxScreenTipPainter* APainter);

  TkxCustomScreenTipBand* FBand = nullptr;
  TRect FBounds;
  TRect FGlyphBounds;
  TSize FGlyphSize;
  String FHintText;
  String FShortCut;
  TRect FTextBounds;
  TSize FTextSize;
};

class TkxScreenTipViewInfoHelper : public TkxCustomHintViewInfoHelper {
  KX_CLASS(TkxScreenTipViewInfoHelper, TkxCustomHintViewInfoHelper)
 public:
  virtual void Create(TkxScreenTipPainter* APainter, TkxScreenTip* AScreenTip, const String& AHintText,
                      const String& AShortCut);
  void Destroy() override;
  void Calculate(TgxCanvas* ACanvas) override;
  void Paint(TgxCanvas* ACanvas) override;

  Integer BandViewInfoCount() const { return static_cast<Integer>(FBandViewInfos.size()); }
  TkxScreenTipBandViewInfo* BandViewInfos(Integer AIndex) const {
    return FBandViewInfos.at(static_cast<std::size_t>(AIndex));
  }
  // The visible band of a type, or nil.
  TkxScreenTipBandViewInfo* FindBandViewInfo(TkxScreenTipBandType ABandType) const;
  TkxScreenTip* ScreenTip() const { return FScreenTip; }

 protected:
  virtual TkxScreenTipBandViewInfo* CreateBandViewInfo(TkxCustomScreenTipBand* ABand);

 private:
  void ClearBandViewInfos();

  TkxScreenTipPainter* FPainter = nullptr; // not owned
  TkxScreenTip* FScreenTip = nullptr;
  String FHintText;
  String FShortCut;
  std::vector<TkxScreenTipBandViewInfo*> FBandViewInfos; // owned
};

class TkxScreenTipViewInfo : public TkxCustomHintViewInfo {
  KX_CLASS(TkxScreenTipViewInfo, TkxCustomHintViewInfo)
 public:
  virtual void Create(TgxCustomLookAndFeelPainter* APainter, TkxScreenTip* AScreenTip, const String& AHint,
                      const String& AShortCut);
  void Destroy() override;
  TkxScreenTipViewInfoHelper* ScreenTipHelper() const;

 protected:
  TkxCustomHintViewInfoHelper* CreateHelper() override;

 private:
  String FHint;
  TkxScreenTipPainter* FPainter = nullptr; // owned
  TkxScreenTip* FScreenTip = nullptr;
  String FShortCut;
};

// The plain hint layout in the screen-tip look.
class TkxScreenTipLikeHintViewInfoHelper : public TkxHintViewInfoHelper {
  KX_CLASS(TkxScreenTipLikeHintViewInfoHelper, TkxHintViewInfoHelper)
 public:
  virtual void Create(TkxScreenTipPainter* APainter, const String& AHint, const String& AShortCut,
                      const TPoint& APos);
  void Paint(TgxCanvas* ACanvas) override;

 protected:
  void CorrectMinSize(TSize& ASize) override;
  TRect GetTextRect() override;
  void SetTextColor(TgxCanvas* ACanvas) override;

 private:
  TkxScreenTipPainter* FPainter = nullptr; // not owned
};

class TkxScreenTipLikeHintViewInfo : public TkxCustomHintViewInfo {
  KX_CLASS(TkxScreenTipLikeHintViewInfo, TkxCustomHintViewInfo)
 public:
  virtual void Create(TgxCustomLookAndFeelPainter* APainter, const String& AHint, const String& AShortCut,
                      const TPoint& ACursorPos);
  void Destroy() override;

 protected:
  TkxCustomHintViewInfoHelper* CreateHelper() override;

 private:
  TPoint FCursorPos;
  String FHint;
  TkxScreenTipPainter* FPainter = nullptr; // owned
  String FShortCut;
};

// The hint window of the "ScreenTip" style.
class TkxScreenTipWindow : public TgxCustomHintWindow {
  KX_CLASS(TkxScreenTipWindow, TgxCustomHintWindow)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TRect CalcHintRect(Integer AMaxWidth, const String& AHint, void* AData) override;
  // At (X, Y) in screen coordinates; a maximal width of 0 is the screen's. The caption is not shown.
  void ShowHint(Integer X, Integer Y, const String& ACaption, const String& AHint,
                Integer AMaxWidth = 0) override;

  // A screen tip shown whatever the hinted control's links say (normally nil).
  TkxScreenTip* ScreenTip() const { return FScreenTip; }
  void SetScreenTip(TkxScreenTip* Value) { FScreenTip = Value; }
  TkxCustomHintViewInfo* ViewInfo() const { return FViewInfo; }
  Integer BorderWidth() const { return FBorderWidth; }

  void AdjustActivateRect(TRect& R) override;
  void EnableRegion() override;
  bool HasWindowRegion() override { return true; }

 protected:
  void Paint() override;
  void WMShowWindow(TMessage& Message);

 private:
  Integer FBorderWidth = 1;
  TkxScreenTip* FScreenTip = nullptr;
  TkxCustomHintViewInfo* FViewInfo = nullptr; // owned
};

// The rich-text helper of a band type, made on first use and freed when the layer shuts down.
TkxRichTextHelper* kxScreenTipGetTextHelper(TkxScreenTipBandType ABandType);
