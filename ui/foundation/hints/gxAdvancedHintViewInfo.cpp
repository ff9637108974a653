// The layout, placement, region and painting of the advanced hint.
#include <algorithm>

#include "ui/foundation/gxContainerRoutines.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/hints/gxAdvancedHint.h"
#include "ui/skins/gxLookAndFeelPainters.h"

namespace {

// Both this test and the next are false for gxbpNone and gxbpAuto, so CheckWindowRectSize leaves
// the size alone in those cases.
bool IsTopOrBottom(TgxCallOutPosition APos) {
  return APos == gxbpTopLeft || APos == gxbpTopRight || APos == gxbpBottomRight || APos == gxbpBottomLeft;
}

bool IsLeftOrRight(TgxCallOutPosition APos) {
  return APos == gxbpLeftBottom || APos == gxbpLeftTop || APos == gxbpRightBottom || APos == gxbpRightTop;
}

// The text measured word-wrapped without prefix processing within AWidth; empty text, empty bounds.
TRect MeasureText(TFont* AFont, const String& AText, Integer AWidth) {
  if (AText.empty()) return TRect();
  TgxScreenCanvas* Canvas = gxScreenCanvas();
  Canvas->Font()->Assign(AFont);
  // AWidth is only the wrapping limit. DT_CALCRECT draws nothing and replaces the right and bottom
  // with those of the wrapped text, so the result starts at 0,0 and Calculate has to move it into
  // place.
  TRect R(0, 0, AWidth, 0);
  gxDrawText(Canvas->Canvas(), AText, R, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return R;
}

void MoveRect(TRect& R, Integer DX, Integer DY) {
  R.Left += DX;
  R.Right += DX;
  R.Top += DY;
  R.Bottom += DY;
}

} // namespace

void TgxHintViewInfo::Create(TgxHintWindow* AOwner) {
  Inherited::Create();
  FOwner = AOwner;
  FCallOutSize = 15;
  FIndentDelta = 6;
}

// Zero stands for square corners, so callers need no test of their own for Rounded.
Integer TgxHintViewInfo::RoundRadius() {
  return FOwner->Rounded() ? FOwner->RoundRadius() : 0;
}

void TgxHintViewInfo::CalculateMargins() {
  FIndentDelta = gxGetValueCurrentDPI(6);
  // The margin grows with the corners to keep text out of the curve. At 96 DPI a radius of 11
  // gives max(6, 5) = 6, while a radius of 20 gives 10.
  const Integer M = std::max(FIndentDelta, RoundRadius() / 2);
  FMargins = TPoint(M, M);
  FIconOrigin = TPoint(M, M);
}

// A size of 0 means there is no icon, and Calculate goes by that alone. The default size takes the
// icon's own width, which Paint uses for the height too.
void TgxHintViewInfo::CalculateIcon() {
  TIcon* Icon = FOwner->Icon();
  if (!Icon || Icon->Empty())
    FIconSize = 0;
  else if (FOwner->IconSize() == gxisLarge)
    FIconSize = gxGetValueCurrentDPI(32);
  else if (FOwner->IconSize() == gxisSmall)
    FIconSize = gxGetValueCurrentDPI(16);
  else
    FIconSize = Icon->Width();
}

// Starts the layout afresh in coordinates without a pointer. Margins and icon size come first
// because the text widths are what they leave over. AdjustHintRect builds on this result and
// shifts it, so each placement needs a new Calculate before it.
void TgxHintViewInfo::Calculate(Integer AMaxWidth) {
  FPainter = FOwner->GetPainter();
  FCalculatedCallOutPos = FOwner->CallOutPosition();
  FMaxWidth = AMaxWidth;
  FWasAdjust = false;
  FCallOutSize = static_cast<Byte>(gxGetValueCurrentDPI(15));
  FContentOffset = TPoint(0, 0);
  FCalculatedCallOutOffset = TPoint(0, 0);
  CalculateMargins();
  CalculateIcon();
  const bool HasIcon = FIconSize > 0;
  const bool HasCaption = !FOwner->Caption().empty();
  // Width left for text. At 96 DPI with a limit of 300, margins of 6 and an icon of 32, this is
  // 300 - 6 - 12 - 6 - 32 = 244, or 276 when the icon is not counted. Without a limit, 32000
  // leaves only the text's own line breaks in practice.
  auto TextWidth = [&](bool ACountIcon) {
    if (FMaxWidth <= 0) return 32000;
    return FMaxWidth - (HasIcon ? FIndentDelta : 0) - 2 * FMargins.X - FIndentDelta -
           (ACountIcon && HasIcon ? FIconSize : 0);
  };
  Integer HintWidth = TextWidth(true);
  if (HasCaption) {
    FCaptionBounds = MeasureText(FOwner->CaptionFont(), FOwner->Caption(), TextWidth(true));
    // Under a caption the hint text may also use the icon's column, as it starts below both.
    HintWidth = TextWidth(false);
  } else
    FCaptionBounds = TRect();
  FHintBounds = MeasureText(FOwner->Font(), FOwner->Hint(), HintWidth);

  if (HasCaption) MoveRect(FCaptionBounds, FMargins.X + (HasIcon ? FIconSize + FIndentDelta : 0), FMargins.Y);
  // The text starts below whichever reaches lower, caption or icon. With margins and indent of 6,
  // a caption 13 high asks for 6 + 13 + 6 = 25 and an icon of 32 for 6 + 32 + 6 = 44, so the top
  // is 44.
  Integer HintTop = FMargins.Y;
  if (HasCaption) HintTop = std::max(HintTop, FCaptionBounds.Bottom + FIndentDelta);
  if (HasIcon) HintTop = std::max(HintTop, FIconOrigin.Y + FIconSize + FIndentDelta);
  MoveRect(FHintBounds, FMargins.X, HintTop);

  // The caption's right edge already includes the icon's column, so the icon is checked by itself
  // only when there is no caption.
  Integer Width = FHintBounds.Right + FMargins.X;
  if (HasCaption)
    Width = std::max(Width, FCaptionBounds.Right + FMargins.X);
  else if (HasIcon)
    Width = std::max(Width, FIconOrigin.X + FIconSize + FMargins.X);
  FHintWindowRect = TRect(0, 0, Width, FHintBounds.Bottom + FMargins.Y);
}

// Picks the corner by the quarter of the monitor the mouse is in, so that the hint extends towards
// the middle. On a 1920 x 1080 monitor at 0,0, a mouse at 100,100 gives gxbpTopLeft, with the hint
// below and to the right. A mouse exactly on a centre line counts as right or lower.
TgxCallOutPosition TgxHintViewInfo::GetAutoCallOutPosition() {
  if (FOwner->CallOutPosition() != gxbpAuto) return FOwner->CallOutPosition();
  const TPoint P = GetMouseCursorPos();
  MONITORINFO Info{};
  Info.cbSize = sizeof Info;
  GetMonitorInfoW(MonitorFromPoint(P, MONITOR_DEFAULTTONEAREST), &Info);
  const TRect M(Info.rcMonitor);
  const TPoint C((M.Left + M.Right) / 2, (M.Top + M.Bottom) / 2);
  const bool Left = P.X < C.X, Upper = P.Y < C.Y;
  if (Left) return Upper ? gxbpTopLeft : gxbpBottomLeft;
  return Upper ? gxbpTopRight : gxbpBottomRight;
}

bool TgxHintViewInfo::NeedCorrectByCursorSize() {
  return !FOwner->AbsolutePosition() && FCalculatedCallOutPos != gxbpNone &&
         FCalculatedCallOutPos != gxbpTopLeft && FCalculatedCallOutPos != gxbpTopRight;
}

// Settles the final call-out position, then chooses the anchor: the corner of R when there is no
// hinted area, the mouse, or a corner of the hinted area. The position must be known first, as
// each of these branches depends on it.
void TgxHintViewInfo::AdjustHintRect(TRect& R) {
  FWasAdjust = true;
  FCalculatedCallOutPos = GetAutoCallOutPosition();
  const Integer CursorHeight = GetSystemMetrics(SM_CYCURSOR);
  if (FOwner->HintAreaBounds().IsEmpty()) {
    TPoint Anchor(R.Left, R.Top);
    if (NeedCorrectByCursorSize()) Anchor.Y -= CursorHeight;
    AdjustHintPositionByPoint(Anchor, R);
  } else if (FOwner->UseMousePos()) {
    TPoint Anchor = GetMouseCursorPos();
    // A hint with its pointer on the top edge hangs below the anchor, so the anchor moves down by
    // the cursor's height to keep the cursor from covering it.
    if (FCalculatedCallOutPos == gxbpTopLeft || FCalculatedCallOutPos == gxbpTopRight)
      Anchor.Y += CursorHeight;
    AdjustHintPositionByPoint(Anchor, R);
  } else
    AdjustHintPositionByHintBounds(R);
}

// Anchors the hint 2 pixels inside the corner of the hinted area that faces it. For an area of
// 100,50 to 200,80, gxbpTopLeft gives 102,78, near the bottom left, and the hint opens downwards.
void TgxHintViewInfo::AdjustHintPositionByHintBounds(TRect& R) {
  const TRect& B = FOwner->HintAreaBounds();
  TPoint P;
  switch (FCalculatedCallOutPos) {
  case gxbpLeftBottom:
    P = TPoint(B.Right - 2, B.Top + 2);
    break;
  case gxbpLeftTop:
    P = TPoint(B.Right - 2, B.Bottom - 2);
    break;
  case gxbpTopLeft:
    P = TPoint(B.Left + 2, B.Bottom - 2);
    break;
  case gxbpTopRight:
    P = TPoint(B.Right - 2, B.Bottom - 2);
    break;
  case gxbpRightBottom:
    P = TPoint(B.Left + 2, B.Top + 2);
    break;
  case gxbpRightTop:
    P = TPoint(B.Left + 2, B.Bottom - 2);
    break;
  case gxbpBottomRight:
    P = TPoint(B.Right - 2, B.Top + 2);
    break;
  case gxbpBottomLeft:
    P = TPoint(B.Left + 2, B.Top + 2);
    break;
  default:
    P = TPoint(R.Left, R.Top);
    break;
  }
  AdjustHintPositionByPoint(P, R);
}

// D is the straight part of the pointer's edge between the rounded corners, at least one S long.
// The pointer's base normally runs from S to 2 * S. If D is under 3 * S, the offset centres the
// base on the straight part instead. With S = 15, radius 11 and width 60, D is 38 and the offset
// 11 - 3 = 8, so the base runs from 23 to 38. A width of 30 is first widened to 37.
void TgxHintViewInfo::CheckWindowRectSize() {
  const Integer S = FCallOutSize, Radius = RoundRadius();
  TPoint Offset(0, 0);
  Integer W = FHintWindowRect.Width(), H = FHintWindowRect.Height();
  if (IsTopOrBottom(FCalculatedCallOutPos)) {
    const Integer D = std::max(W - 2 * Radius, S);
    if (D < 3 * S) Offset.X = Radius + (D - 3 * S) / 2;
    W = std::max(W, D + 2 * Radius);
  } else if (IsLeftOrRight(FCalculatedCallOutPos)) {
    const Integer D = std::max(H - 2 * Radius, S);
    if (D < 3 * S) Offset.Y = Radius + (D - 3 * S) / 2;
    H = std::max(H, D + 2 * Radius);
  }
  FCalculatedCallOutOffset = Offset;
  FHintWindowRect = TRect(0, 0, W, H);
}

void TgxHintViewInfo::CalculateCallOutPoints() {
  const Integer S = FCallOutSize;
  const TPoint O = FCalculatedCallOutOffset;
  // A pointer on the left or top edge needs room in front of the body, so the whole content moves
  // by S. One on the right or bottom sticks out past the body and moves nothing. The moves add to
  // the stored bounds, so this may run only once per Calculate.
  if (FCalculatedCallOutPos == gxbpLeftBottom || FCalculatedCallOutPos == gxbpLeftTop)
    FContentOffset = TPoint(S, 0);
  else if (FCalculatedCallOutPos == gxbpTopLeft || FCalculatedCallOutPos == gxbpTopRight)
    FContentOffset = TPoint(0, S);
  else
    FContentOffset = TPoint(0, 0);
  MoveRect(FHintWindowRect, FContentOffset.X, FContentOffset.Y);
  MoveRect(FCaptionBounds, FContentOffset.X, FContentOffset.Y);
  MoveRect(FHintBounds, FContentOffset.X, FContentOffset.Y);
  FIconOrigin = TPoint(FIconOrigin.X + FContentOffset.X, FIconOrigin.Y + FContentOffset.Y);
  const TRect& W = FHintWindowRect;
  TPoint B1, B2, Tip, Shift;
  switch (FCalculatedCallOutPos) {
  case gxbpLeftBottom:
    B1 = TPoint(W.Left, W.Bottom - S), B2 = TPoint(W.Left, W.Bottom - 2 * S),
    Tip = TPoint(W.Left - S, W.Bottom - S);
    Shift = TPoint(0, -O.Y);
    break;
  case gxbpLeftTop:
    B1 = TPoint(W.Left, W.Top + S), B2 = TPoint(W.Left, W.Top + 2 * S), Tip = TPoint(W.Left - S, W.Top + S);
    Shift = TPoint(0, O.Y);
    break;
  case gxbpTopLeft:
    B1 = TPoint(W.Left + S, W.Top), B2 = TPoint(W.Left + 2 * S, W.Top), Tip = TPoint(W.Left + S, W.Top - S);
    Shift = TPoint(O.X, 0);
    break;
  case gxbpTopRight:
    B1 = TPoint(W.Right - S, W.Top), B2 = TPoint(W.Right - 2 * S, W.Top),
    Tip = TPoint(W.Right - S, W.Top - S);
    Shift = TPoint(-O.X, 0);
    break;
  // The right and bottom of a rectangle lie just outside it, so on these edges the base sits one
  // pixel further in, where the triangle overlaps the body.
  case gxbpRightBottom:
    B1 = TPoint(W.Right - 1, W.Bottom - S), B2 = TPoint(W.Right - 1, W.Bottom - 2 * S);
    Tip = TPoint(W.Right + S, W.Bottom - S), Shift = TPoint(0, -O.Y);
    break;
  case gxbpRightTop:
    B1 = TPoint(W.Right - 1, W.Top + S), B2 = TPoint(W.Right - 1, W.Top + 2 * S);
    Tip = TPoint(W.Right + S, W.Top + S), Shift = TPoint(0, O.Y);
    break;
  case gxbpBottomRight:
    B1 = TPoint(W.Right - S, W.Bottom - 1), B2 = TPoint(W.Right - 2 * S, W.Bottom - 1);
    Tip = TPoint(W.Right - S, W.Bottom + S), Shift = TPoint(-O.X, 0);
    break;
  case gxbpBottomLeft:
    B1 = TPoint(W.Left + S, W.Bottom - 1), B2 = TPoint(W.Left + 2 * S, W.Bottom - 1);
    Tip = TPoint(W.Left + S, W.Bottom + S), Shift = TPoint(O.X, 0);
    break;
  default:
    break;
  }
  FCallOutTops[0] = TPoint(B1.X + Shift.X, B1.Y + Shift.Y);
  FCallOutTops[1] = TPoint(B2.X + Shift.X, B2.Y + Shift.Y);
  FCallOutTops[2] = Tip;
  FCallOutOrigin = Tip;
}

// Makes room for the body and for a tip beyond its right or bottom edge. R only grows here and
// keeps its top left corner.
void TgxHintViewInfo::CheckActivateRectSize(TRect& R) {
  const Integer H = std::max(FHintWindowRect.Bottom, FCallOutOrigin.Y);
  const Integer W = std::max(FHintWindowRect.Right, FCallOutOrigin.X);
  if (R.Height() < H) R.Bottom = R.Top + H;
  if (R.Width() < W) R.Right = R.Left + W;
}

// The order matters: the body gets its final size, the pointer is built on it, and R is enlarged
// to hold both before W and H are read for placing. With S = 15 and no offset, gxbpTopLeft at
// 500,300 puts the left at 485 and the top at 300, which brings the tip, at 15,0 in the window,
// onto the anchor.
void TgxHintViewInfo::AdjustHintPositionByPoint(const TPoint& P, TRect& R) {
  const bool HasCallOut = FCalculatedCallOutPos != gxbpNone && FCalculatedCallOutPos != gxbpAuto;
  if (HasCallOut) CheckWindowRectSize();
  CalculateCallOutPoints();
  CheckActivateRectSize(R);
  const TPoint D(FCallOutSize + FCalculatedCallOutOffset.X, FCallOutSize + FCalculatedCallOutOffset.Y);
  const Integer W = R.Width(), H = R.Height();
  auto Place = [&](Integer ALeft, Integer ATop) { R = TRect(ALeft, ATop, ALeft + W, ATop + H); };
  switch (FCalculatedCallOutPos) {
  case gxbpLeftBottom:
    Place(P.X, P.Y + D.Y - H);
    break;
  case gxbpLeftTop:
    Place(P.X, P.Y - D.Y);
    break;
  case gxbpTopLeft:
    Place(P.X - D.X, P.Y);
    break;
  case gxbpTopRight:
    Place(P.X + D.X - W, P.Y);
    break;
  case gxbpRightBottom:
    Place(P.X - W, P.Y + D.Y - H);
    break;
  case gxbpRightTop:
    Place(P.X - W, P.Y - D.Y);
    break;
  case gxbpBottomRight:
    Place(P.X + D.X - W, P.Y - H);
    break;
  case gxbpBottomLeft:
    Place(P.X - D.X, P.Y - H);
    break;
  default:
    break;
  }
  // Without a call-out R keeps its position and is not fitted to the monitor here.
  if (!HasCallOut) return;
  MONITORINFO Info{};
  Info.cbSize = sizeof Info;
  GetMonitorInfoW(MonitorFromPoint(P, MONITOR_DEFAULTTONEAREST), &Info);
  const TRect M(Info.rcMonitor);
  // Pushes the hint back inside the monitor nearest the anchor, and the pointer moves along with
  // it. If the hint is larger than the monitor, the later tests win and the right and bottom edges
  // are the ones aligned.
  if (R.Left < M.Left) MoveRect(R, M.Left - R.Left, 0);
  if (R.Right > M.Right) MoveRect(R, M.Right - R.Right, 0);
  if (R.Top < M.Top) MoveRect(R, 0, M.Top - R.Top);
  if (R.Bottom > M.Bottom) MoveRect(R, 0, M.Bottom - R.Bottom);
}

void TgxHintViewInfo::SetWindowRegion() {
  const TRect& W = FHintWindowRect;
  const Integer Diameter = RoundRadius();
  // CreateRoundRectRgn takes the width and height of the corner ellipse, so a setting of 11 gives
  // corners of about 5.5 pixels. CalculateMargins halves the radius in the same way.
  HRGN Region = CreateRoundRectRgn(W.Left, W.Top, W.Right, W.Bottom, Diameter, Diameter);
  if (FCalculatedCallOutPos != gxbpNone) {
    POINT Points[3] = {FCallOutTops[0], FCallOutTops[1], FCallOutTops[2]};
    HRGN Triangle = CreatePolygonRgn(Points, 3, WINDING);
    CombineRgn(Region, Region, Triangle, RGN_OR);
    DeleteObject(Triangle);
  }
  // The layout is in client coordinates and the region in window coordinates, so it moves by the
  // one pixel border. Paint moves it back before framing.
  OffsetRgn(Region, 1, 1);
  ::SetWindowRegion(FOwner->Handle(), Region, true);
}

// The painter's colour wins. The window's own colour is used without a painter or when the painter
// answers clDefault.
TColor TgxHintViewInfo::GetBorderColor() {
  TColor Color = FPainter ? FPainter->GetHintBorderColor() : clDefault;
  return Color == clDefault ? FOwner->BorderColor() : Color;
}

void TgxHintViewInfo::Paint(TgxCanvas* ACanvas) {
  const TRect Client = FOwner->ClientRect();
  if (FPainter)
    FPainter->DrawHintBackground(ACanvas, Client, FOwner->HintColor());
  else
    ACanvas->FillRect(Client, FOwner->HintColor());
  // Framing the region itself makes the border follow the rounded corners and the pointer.
  if (FOwner->HasWindowRegion()) {
    if (HRGN Region = GetWindowRegion(FOwner->Handle())) {
      OffsetRgn(Region, -FOwner->BorderWidth(), -FOwner->BorderWidth());
      ACanvas->FrameRegion(Region, GetBorderColor(), 1, 1);
      DeleteObject(Region);
    }
  }
  if (FOwner->Icon() && !FOwner->Icon()->Empty())
    DrawIconEx(ACanvas->Handle(), FIconOrigin.X, FIconOrigin.Y, FOwner->Icon()->Handle(), FIconSize,
               FIconSize, 0, nullptr, DI_NORMAL);
  ACanvas->Brush()->SetStyle(bsClear);
  SetBkMode(ACanvas->Handle(), TRANSPARENT);
  auto TextColor = [&](TFont* AFont, TColor APainterColor) {
    return APainterColor == clDefault ? AFont->Color() : APainterColor;
  };
  if (!FOwner->Caption().empty()) {
    ACanvas->Font()->Assign(FOwner->CaptionFont());
    // Drawing uses a copy, so the laid out bounds stay the same for the next paint.
    TRect R = FCaptionBounds;
    gxDrawText(
        ACanvas->Canvas(), FOwner->Caption(), R, DT_WORDBREAK | DT_NOPREFIX,
        TextColor(FOwner->CaptionFont(), FPainter ? FPainter->ScreenTipGetTitleTextColor() : clDefault));
  }
  if (!FOwner->Hint().empty()) {
    ACanvas->Font()->Assign(FOwner->Font());
    TRect R = FHintBounds;
    gxDrawText(
        ACanvas->Canvas(), FOwner->Hint(), R, DT_WORDBREAK | DT_NOPREFIX,
        TextColor(FOwner->Font(), FPainter ? FPainter->ScreenTipGetDescriptionTextColor() : clDefault));
  }
}

// Frames the whole window in window coordinates, as a plain rectangle that takes no account of
// corners or pointer.
void TgxHintViewInfo::NCPaint(TgxCanvas* ACanvas) {
  ACanvas->FrameRect(TRect(0, 0, FOwner->Width(), FOwner->Height()), GetBorderColor());
}
