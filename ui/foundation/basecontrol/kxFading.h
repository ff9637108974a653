// Fading of element images: a process-wide fader cross-fades an element from one picture to another in
// a few timed frames on one shared 10 ms timer, and the element draws the current blended frame instead
// of painting itself while it fades. An element takes part through IkxFadingObject, usually by owning a
// TkxFadingObjectHelper descendant.
#pragma once

#include <vector>

#include "platform/forms/ExtCtrlsTimer.h"
#include "platform/runtime/Lists.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class TkxGPImage;
class TkxFader;

enum TkxFadingState { fsFadeIn, fsFadeOut };
enum TkxFaderAnimationState { fasDefault, fasEnabled, fasDisabled };

// What an element that fades offers the fader.
class IkxFadingObject {
 public:
  virtual ~IkxFadingObject() = default;
  virtual bool CanFade() = 0;
  // The element's current frame changed or went away: it invalidates its area.
  virtual void DrawFadeImage() = 0;
  // Two new bitmaps of equal size, the normal look and the hot look; the fader frees them.
  virtual void GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) = 0;
};

class TkxFadingOptions;

// Optional: an element with options of its own (nil keeps the defaults).
class IkxFadingObjectFadingOptions {
 public:
  virtual ~IkxFadingObjectFadingOptions() = default;
  virtual TkxFadingOptions* GetFadingOptions() = 0;
};

// The process-wide defaults of the options.
extern Integer kxFadeInDefaultAnimationFrameCount;  // 4
extern Integer kxFadeInDefaultAnimationFrameDelay;  // 15
extern Integer kxFadeOutDefaultAnimationFrameCount; // 12
extern Integer kxFadeOutDefaultAnimationFrameDelay; // 20

// Frame counts 0..32 (0 switches fading off), delays 10..300 ms; a value is filed only when it differs
// from its default.
class TkxFadingOptions : public TPersistent {
  KX_CLASS(TkxFadingOptions, TPersistent)
  KX_PUBLISHED(TkxFadingOptions)
 public:
  virtual void Create();
  void Assign(TPersistent* Source) override;

  Integer FadeInFrameCount() const { return FFadeInFrameCount; }
  void SetFadeInFrameCount(Integer AValue);
  Integer FadeInFrameDelay() const { return FFadeInFrameDelay; }
  void SetFadeInFrameDelay(Integer AValue);
  Integer FadeOutFrameCount() const { return FFadeOutFrameCount; }
  void SetFadeOutFrameCount(Integer AValue);
  Integer FadeOutFrameDelay() const { return FFadeOutFrameDelay; }
  void SetFadeOutFrameDelay(Integer AValue);

 private:
  bool IsFadeInFrameCountStored() const;
  bool IsFadeInFrameDelayStored() const;
  bool IsFadeOutFrameCountStored() const;
  bool IsFadeOutFrameDelayStored() const;

  Integer FFadeInFrameCount = 4;
  Integer FFadeInFrameDelay = 15;
  Integer FFadeOutFrameCount = 12;
  Integer FFadeOutFrameDelay = 20;
};

// One running cross-fade; it leaves the fader's list when freed.
class TkxFadingElement : public TgxIUnknownObject {
  KX_CLASS(TkxFadingElement, TgxIUnknownObject)
 public:
  virtual void Create(TkxFader* AOwner, TObject* AElement);
  void Destroy() override;

  // Frame count clamped to 1..32, delay to 1..300 ms; ticks per frame max(delay div 10, 1).
  void SetAnimationParams(Integer AFrameCount, Integer AFrameDelay);
  // Reads both bitmaps as 32-bit top-down pixels with the alpha channel corrected.
  void SetImages(TBitmap* AImage1, TBitmap* AImage2);
  // Blends the frame of the current stage into a new work image.
  void BuildWorkImage();
  // One tick of the fader: the next frame once the frame's delay is over, the end after the last.
  void ProcessFadeStep();
  // Clears the frame (the element repaints itself) and frees this.
  void Finalize();
  void SetWorkImage(TkxGPImage* AImage);

  Integer AnimationFrameCount() const { return FAnimationFrameCount; }
  Integer AnimationFrameDelay() const { return FAnimationFrameDelay; }
  Integer DelayCount() const { return FDelayCount; }
  Integer Stage() const { return FStage; }
  void SetStage(Integer AValue) { FStage = AValue; }
  TObject* Element() const { return FElement; }
  IkxFadingObject* FadingObject() const { return FFadingObject; }
  const TSize& ImageSize() const { return FImageSize; }
  TkxGPImage* WorkImage() const { return FWorkImage; }

 private:
  Integer FAnimationFrameCount = 1;
  Integer FAnimationFrameDelay = 1;
  Integer FDelayCount = 1;
  Integer FDelayIndex = 0;
  TObject* FElement = nullptr;
  IkxFadingObject* FFadingObject = nullptr;
  TSize FImageSize{};
  TkxFader* FOwner = nullptr;
  Integer FStage = 0;
  TkxGPImage* FWorkImage = nullptr;
  TRGBColors FImage1Colors;
  TRGBColors FImage2Colors;
};

class TkxFadingList : public TList {
  KX_CLASS(TkxFadingList, TList)
 public:
  TkxFadingElement* Items(Integer Index) const { return static_cast<TkxFadingElement*>(Get(Index)); }
  // Frees the elements one by one (each leaves the list itself), then clears.
  void Clear() override;
};

class TkxFadingHelper {
 public:
  // RGB of the colour, with pure black turned into RGB(1, 1, 1).
  static TColor CheckColor(TColor AColor);
  // A pixel with alpha 0 that is not black becomes opaque.
  static void CorrectAlphaChannel(TRGBColors& AColors);
};

// The blend of one frame: every byte g x start + f x end, f = MulDiv(AStage, 255, AFrameCount) / 255
// in single precision, rounded half to even. AOut takes the size of AStart.
void kxBlendFadingFrame(const TRGBColors& AStart, const TRGBColors& AEnd, Integer AStage, Integer AFrameCount,
                        TRGBColors& AOut);

class TkxFader : public TObject {
  KX_CLASS(TkxFader, TObject)
 public:
  virtual void Create();
  void Destroy() override;

  bool CanFade(TObject* AObject);
  bool CanFade(TObject* AObject, IkxFadingObject*& AFadingObject);
  void Clear();
  bool Contains(TObject* AObject);
  // Draws the object's current frame stretched into R at full opacity; false without a frame.
  bool DrawFadeImage(TObject* AObject, HDC DC, const TRect& R);
  void FadeIn(TObject* AObject) { Fade(AObject, fsFadeIn); }
  void FadeOut(TObject* AObject) { Fade(AObject, fsFadeOut); }
  bool Find(TObject* AObject, TkxFadingElement*& AElement);
  // ADestroying: the object is dying, so its element goes without calling back into it.
  void Remove(TObject* AObject, bool ADestroying);

  bool Active();
  bool IsReady();
  TkxFaderAnimationState State() const { return FState; }
  void SetState(TkxFaderAnimationState AValue) { FState = AValue; }
  Integer MaxAnimationCount() const { return FMaxAnimationCount; }
  void SetMaxAnimationCount(Integer AValue) { FMaxAnimationCount = AValue; }

  // Used by the elements.
  void AddElement(TkxFadingElement* AElement);
  void RemoveElement(TkxFadingElement* AElement);
  TkxFadingList* List() const { return FList; }
  TTimer* Timer() const { return FTimer; }

 protected:
  void DoTimer(TObject* Sender);
  void Fade(TObject* AObject, TkxFadingState AState);
  void Fade(TObject* AObject, TBitmap* AImage1, TBitmap* AImage2, Integer AFrameCount, Integer AFrameDelay);
  // Drops the oldest fades beyond MaxAnimationCount; the timer runs exactly while something fades.
  void ValidateQueue();

 private:
  TkxFadingList* FList = nullptr;
  Integer FMaxAnimationCount = 10;
  TkxFaderAnimationState FState = fasDefault;
  TTimer* FTimer = nullptr;
};

// The process's fader (none after the unit's shut-down).
TkxFader* kxFader();

// Implements IkxFadingObject with "cannot fade"; descendants override the three operations.
class TkxFadingObjectHelper : public TgxIUnknownObject, public IkxFadingObject {
  KX_CLASS(TkxFadingObjectHelper, TgxIUnknownObject)
 public:
  void Destroy() override;

  bool CanFade() override { return false; }
  void DrawFadeImage() override {}
  void GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) override;

  // Into hot: fade in; out of hot: fade out; any other change: stop.
  void CheckStartFading(TgxButtonState APrevState, TgxButtonState AState);
  bool DrawImage(HDC DC, const TRect& R);
  void FadeIn();
  void FadeOut();
  void StopFading();
  bool Active();
};
