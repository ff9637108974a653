// The drawing resources every painter shares: the radio-button image list (128 images, one per look,
// state and flag combination), the system check-box glyph size, the row-indicator glyphs, the two 8 x 8
// page-area patterns of scroll bars, the size grip drawn for any corner, and the notifier that rebuilds the
// radio-button images when the system colours change. The painters unit's start-up creates and frees them
// (CreateSystemPaletteChangedNotifier ... DestroyRadioButtonImageList); the radio-button list is made on
// first use.
#pragma once

#include <functional>
#include <vector>

#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeels.h"

class TImageList;
class TBitmap;
class TCanvas;

// The radio-button images of every look: 4 states x checked x 4 kinds x designing x focused.
class TgxRadioButtonImageList : public TObject {
  KX_CLASS(TgxRadioButtonImageList, TObject)
 public:
  // Measures the system radio glyph, makes the (empty) list, the mask and the pixel pattern.
  virtual void Create();
  void Destroy() override;

  // Draws the image of the look at (X, Y). With ABrushColor clDefault (or clNone) only the round glyph
  // is drawn over the canvas; with a colour the whole square is painted, the glyph over that colour.
  // gxbsDefault is drawn as gxbsNormal.
  void Draw(TgxCanvas* ACanvas, Integer X, Integer Y, TColor ABrushColor, TgxLookAndFeelKind AKind,
            TgxButtonState AState, bool AChecked, bool AFocused, bool AIsDesigning);
  TSize GetSize() const { return FRadioButtonSize; }
  // The screen resolution the glyph was measured at.
  Integer Dpi() const { return FDpi; }
  // Builds the 128 images when the list is empty.
  void Prepare();
  // Clears the list and builds it again (after a change of the system colours).
  void Reset();

  Integer GetImageIndex(TgxLookAndFeelKind AKind, TgxButtonState AState, bool AChecked, bool AFocused,
                        bool AIsDesigning) const;
  // (state - 1) + 4 x checked + 8 x kind + 32 x designing + 64 x focused; gxbsDefault counts as
  // gxbsNormal.
  static Integer GetImageListIndexMapIndex(TgxLookAndFeelKind AKind, TgxButtonState AState, bool AChecked,
                                           bool AFocused, bool AIsDesigning);

  // The pixel pattern (colour indexes 0-6 per pixel, row by row), the check dot and the glyph's place
  // in the system glyph cell.
  const std::vector<std::vector<Byte>>& RadioButtonPattern() const { return FRadioButtonPattern; }
  const TRect& RadioButtonCheckRect() const { return FRadioButtonCheckRect; }
  const TRect& RadioButtonRect() const { return FRadioButtonRect; }
  TImageList* List() const { return FList; }

 protected:
  virtual void CalculateRadioButtonSize();
  virtual void PrepareRadioButtonPattern();

 private:
  TBitmap* FButtonMask = nullptr;
  Integer FDpi = 0;
  TImageList* FList = nullptr;
  TRect FRadioButtonCheckRect;
  std::vector<std::vector<Byte>> FRadioButtonPattern;
  TRect FRadioButtonRect;
  TSize FRadioButtonSize;
};

// Resets the radio-button images when the system colours change. Made primary by the painters unit,
// so the images are rebuilt before any look-and-feel hears of the change.
class TSystemPaletteChangedNotifier : public TgxSystemPaletteChangedNotifier {
  KX_CLASS(TSystemPaletteChangedNotifier, TgxSystemPaletteChangedNotifier)
 public:
  void DoChanged() override;
};

// The radio-button image list; made and prepared on the first call, and made again once the screen
// resolution differs from the one its glyph was measured at (the system glyph grows with it).
TgxRadioButtonImageList* RadioButtonImageList();
// Makes sure the radio-button images exist before the first paint.
void PrepareRadioButtonImageList();
void DestroyRadioButtonImageList();
// The size of one radio-button image (made on first use).
TSize GetRadioButtonSize();

// The system check-box glyph size: one cell of the system check-box bitmap.
void CalculateCheckButtonSize();
TSize GetCheckButtonSize();

// Seven 8 x 9 row-indicator glyphs (white transparent): arrow, edit, insert, multi-dot, multi-arrow,
// filter, and the summary-value sorting mark.
extern TImageList* gxIndicatorImages;
void CreateIndicatorImages();
void DestroyIndicatorImages();

// The 8 x 8 page-area patterns of scroll bars: [0] normal, [1] pressed.
extern TBitmap* StdScrollBitmaps[2];
void CreateStdScrollBarBitmaps();
// Repaints both patterns from the current system colours, making them first when they do not exist.
void UpdateScrollBarBitmaps();
void DestroyStdScrollBarBitmaps();

// The unit's system-colour notifier.
void CreateSystemPaletteChangedNotifier();
void DestroySystemPaletteChangedNotifier();

// Draws the lower-right size grip of ADrawProc turned to ACorner in R. ABackgroundColor clNone keeps the
// canvas pixels under R as the background.
using TkxSizeGripDrawProc = std::function<void(TgxCanvas* ACanvas, const TRect& R)>;
void kxRotateSizeGrip(TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor, TkxCorner ACorner,
                      const TkxSizeGripDrawProc& ADrawProc);

// An ellipse filling R.
void InternalRoundRect(TCanvas* ACanvas, const TRect& R);
