/*
 * Runs timed cross-fades for objects that offer two pictures of themselves. A fade request reaches
 * the fader, which checks that fading is possible, fetches both bitmaps and puts an element for
 * the object in its list; the element keeps the pixels, blends a frame per stage and asks the
 * object to repaint. One timer drives the elements in the list, and an element leaves the list
 * while it is being destroyed, which also re-evaluates the queue and the timer. The fader is a
 * lazily created singleton that the units loader tears down, after which requests find no fader
 * and do nothing.
 */
#include "ui/foundation/basecontrol/kxFading.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/Graphics.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/TypInfo.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxGDIPlusAPI.h"
#include "ui/foundation/kxGDIPlusClasses.h"

// These are variables, read both when options are created and when the Stored tests run. Raising
// the fade-in count from 4 to 6 makes options that still hold 4 count as changed, so they are then
// stored.
Integer kxFadeInDefaultAnimationFrameCount = 4;
Integer kxFadeInDefaultAnimationFrameDelay = 15;
Integer kxFadeOutDefaultAnimationFrameCount = 12;
Integer kxFadeOutDefaultAnimationFrameDelay = 20;

namespace {

constexpr Integer kMaxFrameCount = 32;
// Bounds the options alone; an element accepts delays down to 1 ms.
constexpr Integer kMinFrameDelay = 10;
constexpr Integer kMaxFrameDelay = 300;
// SetAnimationParams divides delays by a literal 10 to get ticks, so the two have to change
// together.
constexpr Cardinal kFaderInterval = 10;

TkxFader* FFader = nullptr;
bool FUnitIsFinalized = false;

// The flag is set and the pointer cleared before the fader is freed, so code that runs during the
// tear-down and asks for the fader gets null, neither a half-destroyed object nor a new one.
void DoneFader() {
  FUnitIsFinalized = true;
  if (FFader) {
    TkxFader* Fader = FFader;
    FFader = nullptr;
    Fader->Free();
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TkxFadingOptions

void TkxFadingOptions::Create() {
  TPersistent::Create();
  FFadeInFrameCount = kxFadeInDefaultAnimationFrameCount;
  FFadeInFrameDelay = kxFadeInDefaultAnimationFrameDelay;
  FFadeOutFrameCount = kxFadeOutDefaultAnimationFrameCount;
  FFadeOutFrameDelay = kxFadeOutDefaultAnimationFrameDelay;
}

// Copies through the setters, so the values are clamped again. A source of another type, or null,
// goes to the base class.
void TkxFadingOptions::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TkxFadingOptions*>(Source)) {
    SetFadeInFrameCount(S->FadeInFrameCount());
    SetFadeInFrameDelay(S->FadeInFrameDelay());
    SetFadeOutFrameCount(S->FadeOutFrameCount());
    SetFadeOutFrameDelay(S->FadeOutFrameDelay());
  } else {
    TPersistent::Assign(Source);
  }
}

void TkxFadingOptions::SetFadeInFrameCount(Integer AValue) {
  FFadeInFrameCount = std::clamp(AValue, 0, kMaxFrameCount);
}
void TkxFadingOptions::SetFadeInFrameDelay(Integer AValue) {
  FFadeInFrameDelay = std::clamp(AValue, kMinFrameDelay, kMaxFrameDelay);
}
void TkxFadingOptions::SetFadeOutFrameCount(Integer AValue) {
  FFadeOutFrameCount = std::clamp(AValue, 0, kMaxFrameCount);
}
void TkxFadingOptions::SetFadeOutFrameDelay(Integer AValue) {
  FFadeOutFrameDelay = std::clamp(AValue, kMinFrameDelay, kMaxFrameDelay);
}

bool TkxFadingOptions::IsFadeInFrameCountStored() const {
  return FFadeInFrameCount != kxFadeInDefaultAnimationFrameCount;
}
bool TkxFadingOptions::IsFadeInFrameDelayStored() const {
  return FFadeInFrameDelay != kxFadeInDefaultAnimationFrameDelay;
}
bool TkxFadingOptions::IsFadeOutFrameCountStored() const {
  return FFadeOutFrameCount != kxFadeOutDefaultAnimationFrameCount;
}
bool TkxFadingOptions::IsFadeOutFrameDelayStored() const {
  return FFadeOutFrameDelay != kxFadeOutDefaultAnimationFrameDelay;
}

// The defaults can change at run time, so the table declares none and leaves the decision to the
// Stored tests.
void TkxFadingOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxFadingOptions;
  T.Int(u"FadeInFrameCount", &C::FadeInFrameCount, &C::SetFadeInFrameCount)
      .NoDefault()
      .Stored(&C::IsFadeInFrameCountStored);
  T.Int(u"FadeInFrameDelay", &C::FadeInFrameDelay, &C::SetFadeInFrameDelay)
      .NoDefault()
      .Stored(&C::IsFadeInFrameDelayStored);
  T.Int(u"FadeOutFrameCount", &C::FadeOutFrameCount, &C::SetFadeOutFrameCount)
      .NoDefault()
      .Stored(&C::IsFadeOutFrameCountStored);
  T.Int(u"FadeOutFrameDelay", &C::FadeOutFrameDelay, &C::SetFadeOutFrameDelay)
      .NoDefault()
      .Stored(&C::IsFadeOutFrameDelayStored);
}

// ---------------------------------------------------------------------------------------------------
// Blending

void kxBlendFadingFrame(const TRGBColors& AStart, const TRGBColors& AEnd, Integer AStage, Integer AFrameCount,
                        TRGBColors& AOut) {
  // The weight is quantised to 1/255 steps. Stage 1 of 4 gives MulDiv = 64, so F is about 0.251
  // and a byte going from 0 to 200 becomes 50. Stage 0 reproduces the start picture and stage 4
  // the end picture. AFrameCount has to be positive, which SetAnimationParams ensures for
  // elements.
  const float F = static_cast<float>(MulDiv(AStage, 255, AFrameCount)) / 255.0f;
  const float G = 1.0f - F;
  // Adding and taking away 1.5 x 2^23 leaves a float in [0, 2^22) rounded to an integer in the default
  // rounding mode (halves to even). g + f is 1 within a rounding error, so a sum never comes near 255.5
  // and needs no cap at 255; without a call or a branch per byte the loop runs on vector registers.
  constexpr float kRounder = 12582912.0f;
  // The count is in bytes, so alpha is blended like the colours; the shorter input bounds the
  // reads.
  const size_t Count = std::min(AStart.size(), AEnd.size()) * sizeof(RGBQUAD);
  AOut.resize(AStart.size());
  // The __restrict qualifiers promise that AOut shares no memory with either input; blending in
  // place would break that promise.
  const Byte* __restrict S = reinterpret_cast<const Byte*>(AStart.data());
  const Byte* __restrict E = reinterpret_cast<const Byte*>(AEnd.data());
  Byte* __restrict O = reinterpret_cast<Byte*>(AOut.data());
  for (size_t I = 0; I < Count; ++I) {
    const float V = G * static_cast<float>(S[I]) + F * static_cast<float>(E[I]);
    O[I] = static_cast<Byte>(static_cast<Integer>((V + kRounder) - kRounder));
  }
}

// ---------------------------------------------------------------------------------------------------
// TkxFadingHelper

TColor TkxFadingHelper::CheckColor(TColor AColor) {
  const TColor Result = static_cast<TColor>(ColorToRGB(AColor));
  // CorrectAlphaChannel leaves an all-zero pixel transparent, whereas RGB(1, 1, 1) with alpha 0
  // becomes opaque. The substitution lets near-black drawing survive that step.
  return Result == 0 ? static_cast<TColor>(RGB(1, 1, 1)) : Result;
}

void TkxFadingHelper::CorrectAlphaChannel(TRGBColors& AColors) {
  // GDI drawing commonly leaves alpha at 0, which would make drawn pixels invisible in an alpha
  // blend. Black with alpha 0 can't be told from untouched background and stays transparent.
  for (RGBQUAD& C : AColors)
    if (C.rgbReserved == 0 && (C.rgbBlue != 0 || C.rgbGreen != 0 || C.rgbRed != 0)) C.rgbReserved = 255;
}

// ---------------------------------------------------------------------------------------------------
// TkxFadingElement

void TkxFadingElement::Create(TkxFader* AOwner, TObject* AElement) {
  TgxIUnknownObject::Create();
  FOwner = AOwner;
  FElement = AElement;
  FFadingObject = dynamic_cast<IkxFadingObject*>(AElement);
}

void TkxFadingElement::Destroy() {
  // Leaves the list first, so the fader can't reach an element that is partly torn down. The image
  // is then freed directly and not through SetWorkImage, so destruction makes no call into the
  // fading object.
  FOwner->RemoveElement(this);
  if (FWorkImage) FWorkImage->Free();
  FWorkImage = nullptr;
  TgxIUnknownObject::Destroy();
}

void TkxFadingElement::SetAnimationParams(Integer AFrameCount, Integer AFrameDelay) {
  FAnimationFrameCount = std::clamp(AFrameCount, 1, kMaxFrameCount);
  FAnimationFrameDelay = std::clamp(AFrameDelay, 1, kMaxFrameDelay);
  // Integer division: a delay of 15 ms gives 1 tick per frame, 20 ms gives 2, and anything below
  // 10 is raised to 1, which also keeps the modulo in ProcessFadeStep from dividing by zero.
  FDelayCount = std::max(FAnimationFrameDelay / 10, 1);
  FDelayIndex = 0;
}

void TkxFadingElement::SetImages(TBitmap* AImage1, TBitmap* AImage2) {
  GetBitmapBits(AImage1, FImage1Colors, true);
  GetBitmapBits(AImage2, FImage2Colors, true);
  TkxFadingHelper::CorrectAlphaChannel(FImage1Colors);
  TkxFadingHelper::CorrectAlphaChannel(FImage2Colors);
  // One size stands for both pictures, because Fade refuses pairs of different size.
  // BuildWorkImage relies on it matching the number of pixels read.
  FImageSize = TSize(AImage1->Width(), AImage1->Height());
}

void TkxFadingElement::BuildWorkImage() {
  TRGBColors Colors;
  kxBlendFadingFrame(FImage1Colors, FImage2Colors, FStage, FAnimationFrameCount, Colors);
  TkxGPImage* Image = New<TkxGPImage>(FImageSize.cx, FImageSize.cy, Colors, true);
  SetWorkImage(Image);
}

void TkxFadingElement::SetWorkImage(TkxGPImage* AImage) {
  // Storing the same image again must not free it.
  if (AImage == FWorkImage) return;
  TkxGPImage* Old = FWorkImage;
  FWorkImage = AImage;
  // The new image is in place before the object is notified, and the old one is released on
  // leaving the scope, even if DrawFadeImage raises.
  auto FreeOld = Finally([Old] {
    if (Old) Old->Free();
  });
  if (FFadingObject) FFadingObject->DrawFadeImage();
}

void TkxFadingElement::ProcessFadeStep() {
  // With 2 ticks per frame the index runs 1, 0, 1, 0 and a frame advances on each return to 0.
  // With 4 frames, stages 1 to 4 are built in turn and the following step ends the fade, so the
  // finished picture stays up for one frame's delay.
  FDelayIndex = (FDelayIndex + 1) % FDelayCount;
  if (FDelayIndex != 0) return;
  if (FStage < FAnimationFrameCount) {
    ++FStage;
    BuildWorkImage();
  } else {
    Finalize();
  }
}

void TkxFadingElement::Finalize() {
  // The guard frees this element even if the repaint request raises. While the request runs the
  // element is still listed but has no image, so DrawFadeImage answers false and the object paints
  // itself. Callers must not touch the element afterwards.
  auto FreeSelf = Finally([this] { Free(); });
  SetWorkImage(nullptr);
}

// ---------------------------------------------------------------------------------------------------
// TkxFadingList

void TkxFadingList::Clear() {
  // Index 0 is right on every pass because freeing an element removes it from this list.
  while (Count() > 0)
    Items(0)->Free();
  TList::Clear();
}

// ---------------------------------------------------------------------------------------------------
// TkxFader

void TkxFader::Create() {
  TObject::Create();
  FList = New<TkxFadingList>();
  FTimer = New<TTimer>(nullptr);
  FTimer->SetEnabled(false);
  FTimer->SetInterval(kFaderInterval);
  FTimer->OnTimer = [this](TObject* Sender) { DoTimer(Sender); };
}

void TkxFader::Destroy() {
  // Each dying element calls RemoveElement, which uses both the list and the timer, so the
  // elements have to go while both still exist.
  if (FList) FList->Clear();
  if (FTimer) FTimer->Free();
  FTimer = nullptr;
  if (FList) FList->Free();
  FList = nullptr;
  TObject::Destroy();
}

bool TkxFader::Active() {
  switch (FState) {
  case fasEnabled:
    return true;
  case fasDisabled:
    return false;
  // By default the fader follows the system's menu animation setting; if it can't be read, fading
  // is off.
  default: {
    BOOL Value = FALSE;
    TkxSystemInfo* Info = kxSystemInfo();
    return Info && Info->GetParameter(SPI_GETMENUANIMATION, Value) && Value;
  }
  }
}

bool TkxFader::IsReady() {
  if (!Active() || FMaxAnimationCount <= 0 || !CheckGdiPlus()) return false;
  TgxScreenCanvas* Screen = gxScreenCanvas();
  return Screen && GetDeviceCaps(Screen->Handle(), BITSPIXEL) > 16;
}

bool TkxFader::CanFade(TObject* AObject) {
  IkxFadingObject* FadingObject = nullptr;
  return CanFade(AObject, FadingObject);
}

// AFadingObject receives the cast result even when the answer is false. The object itself is asked
// last, once the fader is ready.
bool TkxFader::CanFade(TObject* AObject, IkxFadingObject*& AFadingObject) {
  AFadingObject = dynamic_cast<IkxFadingObject*>(AObject);
  return AFadingObject && IsReady() && AFadingObject->CanFade();
}

void TkxFader::Clear() {
  FList->Clear();
}

bool TkxFader::Contains(TObject* AObject) {
  TkxFadingElement* Element = nullptr;
  return Find(AObject, Element);
}

// Fade reuses the element found here, so it doesn't add a second one for the same object. AElement
// is null when nothing matches.
bool TkxFader::Find(TObject* AObject, TkxFadingElement*& AElement) {
  for (Integer I = 0; I < FList->Count(); ++I) {
    AElement = FList->Items(I);
    if (AElement->Element() == AObject) return true;
  }
  AElement = nullptr;
  return false;
}

bool TkxFader::DrawFadeImage(TObject* AObject, HDC DC, const TRect& R) {
  TkxFadingElement* Element = nullptr;
  if (!Find(AObject, Element) || !Element->WorkImage()) return false;
  Element->WorkImage()->StretchDraw(DC, R, 255);
  return true;
}

void TkxFader::Remove(TObject* AObject, bool ADestroying) {
  TkxFadingElement* Element = nullptr;
  if (!Find(AObject, Element)) return;
  // Freeing skips the repaint request, which must not reach an object already in its destructor;
  // Finalize makes that request.
  if (ADestroying)
    Element->Free();
  else
    Element->Finalize();
}

void TkxFader::AddElement(TkxFadingElement* AElement) {
  FList->Add(AElement);
  ValidateQueue();
}

void TkxFader::RemoveElement(TkxFadingElement* AElement) {
  FList->Remove(AElement);
  ValidateQueue();
}

void TkxFader::ValidateQueue() {
  // Finalize shortens the list through RemoveElement, which re-enters this method. With a maximum
  // of 10, an eleventh fade ends the one at index 0. Without the floor of 0, a negative maximum
  // would keep the loop going on an empty list.
  while (FList->Count() > std::max(FMaxAnimationCount, 0))
    FList->Items(0)->Finalize();
  FTimer->SetEnabled(FList->Count() > 0);
}

void TkxFader::DoTimer(TObject*) {
  // Runs backwards because a step may free its element. The inner test covers repaint callbacks
  // that remove further elements and leave the index past the end.
  for (Integer I = FList->Count() - 1; I >= 0; --I)
    if (I < FList->Count()) FList->Items(I)->ProcessFadeStep();
}

void TkxFader::Fade(TObject* AObject, TkxFadingState AState) {
  IkxFadingObject* FadingObject = nullptr;
  if (!CanFade(AObject, FadingObject)) return;
  TgxBitmap* FadeOutImage = nullptr;
  TgxBitmap* FadeInImage = nullptr;
  FadingObject->GetFadingImages(FadeOutImage, FadeInImage);
  // Ownership is taken at once, so the bitmaps are freed on each way out, including the refusals
  // in the other Fade.
  TOwned<TgxBitmap> OutOwner(FadeOutImage), InOwner(FadeInImage);

  TOwned<TkxFadingOptions> Options = MakeOwned<TkxFadingOptions>();
  if (auto* WithOptions = dynamic_cast<IkxFadingObjectFadingOptions*>(AObject))
    if (TkxFadingOptions* Own = WithOptions->GetFadingOptions()) Options->Assign(Own);

  if (AState == fsFadeIn)
    Fade(AObject, FadeOutImage, FadeInImage, Options->FadeInFrameCount(), Options->FadeInFrameDelay());
  else
    Fade(AObject, FadeInImage, FadeOutImage, Options->FadeOutFrameCount(), Options->FadeOutFrameDelay());
}

void TkxFader::Fade(TObject* AObject, TBitmap* AImage1, TBitmap* AImage2, Integer AFrameCount,
                    Integer AFrameDelay) {
  // Null pictures, as the helper's default supplies, and a frame count of 0 both end here without
  // an element being made.
  if (!CanFade(AObject) || !AImage1 || !AImage2 || AFrameCount <= 0) return;
  if (AImage1->Width() != AImage2->Width() || AImage1->Height() != AImage2->Height()) return;
  if (AImage1->Width() <= 0 || AImage1->Height() <= 0) return;

  TOwned<TBitmap> CurrentFrame;
  TkxFadingElement* Element = nullptr;
  if (Find(AObject, Element)) {
    const TSize& Size = Element->ImageSize();
    // Interrupting a fade-in at stage 2 of 4 makes the half-blended frame the new start picture,
    // and stage 0 then reproduces it, so the picture doesn't jump. CurrentFrame keeps the bitmap
    // alive until SetImages has read it.
    if (Element->WorkImage() && AImage1->Width() == Size.cx && AImage1->Height() == Size.cy) {
      // A reversed fade starts from the frame on screen.
      CurrentFrame.reset(Element->WorkImage()->GetAsBitmap());
      AImage1 = CurrentFrame.get();
      Element->SetAnimationParams(AFrameCount, AFrameDelay);
      Element->SetStage(0);
    }
  } else {
    Element = New<TkxFadingElement>(this, AObject);
    Element->SetAnimationParams(AFrameCount, AFrameDelay);
    AddElement(Element);
  }
  Element->SetImages(AImage1, AImage2);
  // Builds a frame at once, without waiting for a tick, and the object is asked to repaint with
  // it.
  Element->BuildWorkImage();
}

TkxFader* kxFader() {
  if (!FFader && !FUnitIsFinalized) {
    FFader = New<TkxFader>();
    // Registered on creation, which can't recur once DoneFader has run.
    if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &DoneFader);
  }
  return FFader;
}

// ---------------------------------------------------------------------------------------------------
// TkxFadingObjectHelper

void TkxFadingObjectHelper::Destroy() {
  // Only a fader that exists can hold this helper's element.
  if (FFader) FFader->Remove(this, true);
  TgxIUnknownObject::Destroy();
}

void TkxFadingObjectHelper::GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) {
  AFadeOutImage = nullptr;
  AFadeInImage = nullptr;
}

void TkxFadingObjectHelper::CheckStartFading(TgxButtonState APrevState, TgxButtonState AState) {
  if (APrevState == AState) return;
  // Depends on the order of TgxButtonState: values below gxbsHot count as not yet hot. Coming back
  // to hot from a higher value therefore stops the fade and doesn't start one.
  if (AState == gxbsHot && APrevState < gxbsHot)
    FadeIn();
  else if (AState < gxbsHot && APrevState == gxbsHot)
    FadeOut();
  else
    StopFading();
}

bool TkxFadingObjectHelper::DrawImage(HDC DC, const TRect& R) {
  // Drawing, stopping and querying use FFader directly, so they don't create a fader; FadeIn and
  // FadeOut do.
  return FFader && FFader->DrawFadeImage(this, DC, R);
}

void TkxFadingObjectHelper::FadeIn() {
  if (TkxFader* Fader = kxFader()) Fader->FadeIn(this);
}

void TkxFadingObjectHelper::FadeOut() {
  if (TkxFader* Fader = kxFader()) Fader->FadeOut(this);
}

void TkxFadingObjectHelper::StopFading() {
  if (FFader) FFader->Remove(this, false);
}

bool TkxFadingObjectHelper::Active() {
  return FFader && FFader->Contains(this);
}
