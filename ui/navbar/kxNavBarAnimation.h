// The expand animation of a nav bar's groups: pictures of the groups area before and after a group opens
// or closes are cut into horizontal bands, and each band moves and grows from where it was to where it
// ends while the nav bar repaints every frame.
#pragma once

#include <vector>

#include "platform/forms/Graphics.h"
#include "ui/foundation/gxGeometry.h"

class TkxCustomNavBar;

// Where a band is at one moment: its size, its top-left and how opaque it is.
struct TkxNavBarGroupAnimatedImageState {
  Byte Alpha = 255;
  TkxSizeF Size;
  TkxPointF Offset;
};

// One band: the picture it is cut from (not owned), the part of that picture, its first and last states
// and, during a frame, where it is clipped and drawn.
class TkxNavBarGroupAnimatedImageInfo : public TObject {
  KX_CLASS(TkxNavBarGroupAnimatedImageInfo, TObject)
 public:
  // The steps of every value for AFrames frames.
  void Initialize(Integer AFrames);
  // The state at frame APosition: the clip rectangle of the rounded size at the offset, the picture's
  // part moved to the clip's top-left.
  void Step(Integer APosition);
  void Draw(TCanvas* ACanvas);

  TBitmap* Image() const { return FImage; }
  void SetImage(TBitmap* Value) { FImage = Value; }
  const TRect& SourceBounds() const { return FSourceBounds; }
  void SetSourceBounds(const TRect& Value) { FSourceBounds = Value; }
  TkxNavBarGroupAnimatedImageState& StartState() { return FStartState; }
  TkxNavBarGroupAnimatedImageState& EndState() { return FEndState; }
  const TRect& CurrentClipRect() const { return FCurrentClipRect; }
  const TRect& CurrentDestBounds() const { return FCurrentDestBounds; }
  Byte CurrentAlphaValue() const { return FCurrentAlphaValue; }

 private:
  TBitmap* FImage = nullptr;
  TkxNavBarGroupAnimatedImageState FStartState, FEndState;
  TRect FSourceBounds, FCurrentClipRect, FCurrentDestBounds;
  Byte FCurrentAlphaValue = 255;
  TkxSizeF FSizeKoef;
  TkxPointF FOffsetKoef;
  double FAlphaKoef = 0;
};

class TkxNavBarGroupAnimationController : public TObject {
  KX_CLASS(TkxNavBarGroupAnimationController, TObject)
 public:
  virtual void Create(TkxCustomNavBar* ANavBar);
  void Destroy() override;

  TkxNavBarGroupAnimatedImageInfo* AddImage();
  void ClearImages();
  void DrawImages(TCanvas* ACanvas);
  // Runs the whole animation inside the call: 255 frames over 255 ms, accelerating then decelerating,
  // the nav bar repainted after each. Active only meanwhile, also when a frame fails.
  void Start();
  bool IsActive() const { return FIsActive; }
  Integer ImageInfoCount() const { return static_cast<Integer>(FImageInfos.size()); }
  TkxNavBarGroupAnimatedImageInfo* ImageInfo(Integer AIndex) const {
    return FImageInfos[static_cast<std::size_t>(AIndex)];
  }

 private:
  TkxCustomNavBar* FNavBar = nullptr;
  std::vector<TkxNavBarGroupAnimatedImageInfo*> FImageInfos; // owned
  bool FIsActive = false;
};
