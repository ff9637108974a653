#include "ui/pagecontrol/gxPCTabControl.h"

const char16_t* const kxPCOptionsNames[pcoUsePageColorForTab + 1] = {
    u"AlwaysShowGoDialogButton", u"CloseButton", u"FixedTabWidthWhenRotated", u"GoDialog", u"Gradient",
    u"GradientClientArea",       u"NoArrows",    u"RedrawOnResize",           u"Sort",     u"TopToBottomText",
    u"UsePageColorForTab"};

Word gxPCOptionsToWord(const TgxPCOptions& AOptions) {
  Word Result = 0;
  for (Integer I = pcoAlwaysShowGoDialogButton; I <= pcoUsePageColorForTab; ++I)
    if (AOptions.Contains(static_cast<TgxPCOption>(I))) Result = static_cast<Word>(Result | (1u << I));
  return Result;
}

TgxPCOptions gxPCOptionsFromWord(Word AValue) {
  TgxPCOptions Result;
  for (Integer I = pcoAlwaysShowGoDialogButton; I <= pcoUsePageColorForTab; ++I)
    if (AValue & (1u << I)) Result.Include(static_cast<TgxPCOption>(I));
  return Result;
}

TRect RotateRect(const TRect& R, TgxTabPosition ATabPosition) {
  switch (ATabPosition) {
  case tpBottom:
    return TRect{R.Right, R.Bottom, R.Left, R.Top};
  case tpLeft:
    return TRect{R.Top, R.Right, R.Bottom, R.Left};
  case tpRight:
    return TRect{R.Bottom, R.Left, R.Top, R.Right};
  default:
    return R;
  }
}

TRect RotateRectBack(const TRect& R, TgxTabPosition ATabPosition) {
  switch (ATabPosition) {
  case tpBottom:
    return RotateRect(R, tpBottom);
  case tpLeft:
    return RotateRect(R, tpRight);
  case tpRight:
    return RotateRect(R, tpLeft);
  default:
    return R;
  }
}

void ValidateRect(TRect& R) {
  if (R.Right < R.Left) R.Right = R.Left;
  if (R.Bottom < R.Top) R.Bottom = R.Top;
}

Integer DistanceGetter(const TgxPCDistance& D, bool AFlag) {
  return AFlag ? D.dw : D.dh;
}

Integer PointGetter(const TPoint& P, bool AIsY) {
  return AIsY ? P.Y : P.X;
}

void PointSetter(TPoint& P, bool AIsY, Integer Value) {
  (AIsY ? P.Y : P.X) = Value;
}

void RectSetter(TRect& R, bool AIsLeftTop, bool AIsY, Integer Value) {
  if (AIsLeftTop)
    (AIsY ? R.Top : R.Left) = Value;
  else
    (AIsY ? R.Bottom : R.Right) = Value;
}

bool IsOneOfButtons(TgxPCNavigatorButton AButton1, TgxPCNavigatorButton AButton2,
                    TgxPCNavigatorButton AButton) {
  return AButton == AButton1 || AButton == AButton2;
}
