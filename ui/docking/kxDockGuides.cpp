// The docking guides: the painter with the ten pictures, the centre and edge guides, and the helper that
// drives a guided docking drag.
#include "ui/docking/kxDockGuides.h"

#include <algorithm>

#include "platform/runtime/Resources.h"
#include "ui/docking/kxDockZones.h"
#include "ui/docking/kxFloatSite.h"
#include "ui/foundation/gxGraphics.h"

// The kind is the index, so the names must stay in the enum's order: five arrows of the centre
// guide, then four of the edge guides. A name out of place would show one arrow and dock as
// another.
const char16_t* const kxDockingGuideZoneBitmapNames[kxDockingTargetSelectorZoneKindCount] = {
    u"KXDOCKINGVS2005TARGETLEFT",    u"KXDOCKINGVS2005TARGETRIGHT",  u"KXDOCKINGVS2005TARGETTOP",
    u"KXDOCKINGVS2005TARGETBOTTOM",  u"KXDOCKINGVS2005TARGETCLIENT", u"KXDOCKINGVS2005DOCKSITELEFT",
    u"KXDOCKINGVS2005DOCKSITERIGHT", u"KXDOCKINGVS2005DOCKSITETOP",  u"KXDOCKINGVS2005DOCKSITEBOTTOM"};
const char16_t* const kxDockingGuideBackgroundBitmapName = u"KXDOCKINGVS2005TARGET";

// An edge arrow and a centre arrow of the same side give the same type: tszTop (2) and
// tszDockSiteTop (7) are both dtTop. What sets them apart is the dock control whose zones are
// searched.
TkxDockingType kxDockingGuideDockingType(TkxDockingTargetSelectorZoneKind AKind) {
  static constexpr TkxDockingType kMap[kxDockingTargetSelectorZoneKindCount] = {
      dtLeft, dtRight, dtTop, dtBottom, dtClient, dtLeft, dtRight, dtTop, dtBottom};
  return kMap[AKind];
}

// Disabled is tested first, so a disabled arrow shows frame 2 even if it is passed as active.
Integer kxDockingGuideFrameIndex(bool AEnabled, bool AActive) {
  if (!AEnabled) return 2;
  return AActive ? 1 : 0;
}

namespace {

// Must agree with the frames 0 to 2 that kxDockingGuideFrameIndex returns, since each arrow
// picture is split into this many equal strips.
constexpr Integer kFrameCount = 3;
// Red and blue are equal here, so the value is the same in either byte order and can be compared
// with colours and with bitmap pixels alike.
constexpr TColor kPlateTransparentColor = static_cast<TColor>(0xFF00FF);

// Copies ASource's rectangle onto ADest's, each destination pixel taking the source pixel under its
// centre: no colour is mixed, so a key colour stays exact.
void CopyNearest(TBitmap* ASource, const TRect& ASourceRect, TBitmap* ADest, const TRect& ADestRect) {
  const Integer SW = ASourceRect.Width(), SH = ASourceRect.Height();
  const Integer DW = ADestRect.Width(), DH = ADestRect.Height();
  if (SW <= 0 || SH <= 0 || DW <= 0 || DH <= 0) return;
  for (Integer Y = 0; Y < DH; ++Y) {
    // The centre of row Y is Y + 1/2, doubled here to stay in whole numbers. For 2 source rows on
    // 3 destination rows the results are 1*2/6 = 0, 3*2/6 = 1 and 5*2/6 = 1. The result stays
    // below SH, and the 64-bit product keeps large sizes from overflowing.
    const Integer SY =
        ASourceRect.Top + static_cast<Integer>((2 * Y + 1) * static_cast<int64_t>(SH) / (2 * DH));
    // Pixels are read and written as 32-bit values, so both bitmaps must be pf32bit before they
    // come here.
    const auto* ASrc = static_cast<const uint32_t*>(ASource->ScanLine(SY));
    auto* ADst = static_cast<uint32_t*>(ADest->ScanLine(ADestRect.Top + Y));
    for (Integer X = 0; X < DW; ++X) {
      const Integer SX =
          ASourceRect.Left + static_cast<Integer>((2 * X + 1) * static_cast<int64_t>(SW) / (2 * DW));
      ADst[ADestRect.Left + X] = ASrc[SX];
    }
  }
}

// A picture scaled by the screen's dpi: each of its AFrames frames gets its size rounded on its own.
TgxBitmap* ScaledPicture(TBitmap* ASource, Integer AFrames) {
  const Integer AFrameHeight = ASource->Height() / AFrames;
  const Integer W = gxGetValueCurrentDPI(ASource->Width());
  // Scaling one frame and multiplying keeps the height divisible by the frame count, which
  // DrawZone relies on. At 120 dpi a 21 high frame becomes 26 and three make 78; the strip of 63
  // scaled as a whole would be 78.75, which does not split evenly.
  const Integer H = gxGetValueCurrentDPI(AFrameHeight);
  auto* AResult = New<TgxBitmap>(W, H * AFrames, pf32bit);
  for (Integer I = 0; I < AFrames; ++I)
    CopyNearest(ASource, TRect(0, I * AFrameHeight, ASource->Width(), (I + 1) * AFrameHeight), AResult,
                TRect(0, I * H, W, (I + 1) * H));
  return AResult;
}

// The caller owns the result. Loading, checking and scaling may all raise, and the guard frees the
// loaded bitmap then.
TgxBitmap* LoadPicture(const char16_t* AName, Integer AFrames) {
  auto* ABitmap = New<TgxBitmap>();
  auto Undone = OnFailure([ABitmap] { ABitmap->Free(); });
  ABitmap->LoadFromResourceName(HInstance, AName);
  // At least one row per frame is needed; otherwise the frame height would divide down to zero.
  if (ABitmap->Width() <= 0 || ABitmap->Height() < AFrames)
    throw EkxException(String(u"The picture ") + AName + u" is too small for its frames");
  // The conversion must come before the scaling, because CopyNearest reads 32-bit pixels.
  ABitmap->SetPixelFormat(pf32bit);
  // At 96 dpi and below the picture keeps its own size; it is never shrunk here.
  if (gxGetCurrentDPI() <= 96) return ABitmap;
  TgxBitmap* AScaled = ScaledPicture(ABitmap, AFrames);
  ABitmap->Free();
  return AScaled;
}

void BlitBitmap(TgxCanvas* ACanvas, const TRect& R, TBitmap* ABitmap, const TRect& ASource) {
  HDC ADC = ABitmap->Canvas()->Handle();
  // This mode drops or repeats pixels instead of mixing them. The canvas belongs to the caller, so
  // its old mode is put back after the copy.
  const int AOldMode = SetStretchBltMode(ACanvas->Handle(), COLORONCOLOR);
  StretchBlt(ACanvas->Handle(), R.Left, R.Top, R.Width(), R.Height(), ADC, ASource.Left, ASource.Top,
             ASource.Width(), ASource.Height(), SRCCOPY);
  SetStretchBltMode(ACanvas->Handle(), AOldMode);
}

// An odd remainder goes to the right and bottom: 30 centred in 41 leaves 5 before and 6 after. A
// size larger than the bounds sticks out on both sides.
TRect CenteredRect(const TRect& ABounds, const TSize& ASize) {
  const Integer L = ABounds.Left + (ABounds.Width() - ASize.cx) / 2;
  const Integer T = ABounds.Top + (ABounds.Height() - ASize.cy) / 2;
  return TRect(L, T, L + ASize.cx, T + ASize.cy);
}

// In screen coordinates. A control without a window handle gives an empty rectangle at the origin,
// and asking does not create the handle.
TRect ScreenWindowRect(TWinControl* AControl) {
  RECT R{};
  if (AControl->HandleAllocated()) GetWindowRect(AControl->Handle(), &R);
  return TRect(R.left, R.top, R.right, R.bottom);
}

} // namespace

// --- an arrow --------------------------------------------------------------------------------------

void TkxDockingTargetSelectorZoneViewInfo::Create(TkxDockingCustomTargetSelector* AOwner, TkxZone* AZone,
                                                  TkxDockingTargetSelectorZoneKind AKind) {
  FOwner = AOwner;
  FKind = AKind;
  // Without a zone the field stays null, and that alone makes the arrow disabled.
  if (AZone) FZone = AZone->Clone();
}

void TkxDockingTargetSelectorZoneViewInfo::Destroy() {
  FreeAndNil(FZone);
  Inherited::Destroy();
}

// The arrow keeps no flag of its own; the guide's single pointer decides, so at most one arrow of
// a guide is active.
bool TkxDockingTargetSelectorZoneViewInfo::Active() {
  return FOwner && FOwner->ActiveTargetZone() == this;
}

void TkxDockingTargetSelectorZoneViewInfo::Draw(TgxCanvas* ACanvas) {
  if (TkxDockingTargetSelectorCustomPainter* P = FOwner->Painter())
    P->DrawZone(ACanvas, FBounds, Active(), Enabled(), FKind);
}

// --- the painter -----------------------------------------------------------------------------------

void TkxDockingTargetSelectorPainter::Create() {
  // The plate is a single picture, so it is loaded as one frame; the arrows below have three each.
  FClientTargetSelectorBackground = LoadPicture(kxDockingGuideBackgroundBitmapName, 1);
  for (int I = 0; I < kxDockingTargetSelectorZoneKindCount; ++I)
    FZonesBitmaps[I] = LoadPicture(kxDockingGuideZoneBitmapNames[I], kFrameCount);
}

void TkxDockingTargetSelectorPainter::Destroy() {
  for (TgxBitmap*& B : FZonesBitmaps)
    FreeAndNil(B);
  FreeAndNil(FSizedBackground);
  FreeAndNil(FClientTargetSelectorBackground);
  Inherited::Destroy();
}

// The bitmap belongs to the painter: either the plate itself or the one sized copy. The copy is
// replaced when another size is asked for, so callers must not free the result or keep it.
TBitmap* TkxDockingTargetSelectorPainter::Background(const TSize& ASize) {
  TgxBitmap* B = FClientTargetSelectorBackground;
  if (B->Width() == ASize.cx && B->Height() == ASize.cy) return B;
  // One size is remembered. Shaping the window and painting it ask for the same size, so the copy
  // is made once and reused for each repaint.
  if (!FSizedBackground || FSizedBackground->Width() != ASize.cx || FSizedBackground->Height() != ASize.cy) {
    FreeAndNil(FSizedBackground);
    FSizedBackground = New<TgxBitmap>(ASize.cx, ASize.cy, pf32bit);
    CopyNearest(B, B->ClientRect(), FSizedBackground, FSizedBackground->ClientRect());
  }
  return FSizedBackground;
}

// The shape is taken from the very bitmap that is later painted, so the window's outline and the
// picture agree pixel for pixel.
HRGN TkxDockingTargetSelectorPainter::CalculateClientTargetSelectorRegion(const TSize& ASize) {
  return gxCreateRegionFromBitmap(Background(ASize), kPlateTransparentColor);
}

void TkxDockingTargetSelectorPainter::DrawClientTargetSelectorBackground(TgxCanvas* ACanvas, const TRect& R) {
  TBitmap* B = Background(TSize(R.Width(), R.Height()));
  BlitBitmap(ACanvas, R, B, TRect(0, 0, B->Width(), B->Height()));
}

TRect TkxDockingTargetSelectorPainter::GetClientTargetSelectorContentOffsets() {
  return gxGetValueCurrentDPI(TRect(1, 2, 1, 2));
}

void TkxDockingTargetSelectorPainter::DrawZone(TgxCanvas* ACanvas, const TRect& R, bool AActive,
                                               bool AEnabled, TkxDockingTargetSelectorZoneKind AKind) {
  TgxBitmap* B = FZonesBitmaps[AKind];
  const Integer AFrameHeight = B->Height() / kFrameCount;
  const Integer AFrame = kxDockingGuideFrameIndex(AEnabled, AActive);
  // Frames lie one below the other. In a picture 90 high each frame is 30, and the hot frame,
  // number 1, takes rows 30 to 59.
  BlitBitmap(ACanvas, R, B, TRect(0, AFrame * AFrameHeight, B->Width(), (AFrame + 1) * AFrameHeight));
}

TSize TkxDockingTargetSelectorPainter::GetZoneSize(TkxDockingTargetSelectorZoneKind AKind) {
  TgxBitmap* B = FZonesBitmaps[AKind];
  return TSize(B->Width(), B->Height() / kFrameCount);
}

// --- a guide ---------------------------------------------------------------------------------------

void TkxDockingCustomTargetSelector::Create(TkxDockingTargetSelectorCustomPainter* APainter) {
  // The list owns the arrows, so clearing it frees them and the zone copies they hold. The painter
  // is only borrowed and must outlive the guide. Both fields are set before the inherited Create,
  // which may already need them.
  FTargetZones = New<TgxObjectList>(true);
  FPainter = APainter;
  Inherited::Create();
  // The pictures show as they are: no blending with what lies below.
  SetAlphaBlend(false);
}

// The list goes after the inherited part, because Paint and the hit test read it for as long as
// the window exists.
void TkxDockingCustomTargetSelector::Destroy() {
  FActiveTargetZone = nullptr;
  Inherited::Destroy();
  FreeAndNil(FTargetZones);
}

void TkxDockingCustomTargetSelector::SetDockControl(TkxCustomDockControl* Value) {
  // A drag calls this on each mouse move; the same control again costs nothing and leaves the
  // arrows and the highlight alone.
  if (FDockControl == Value) return;
  SetActiveTargetZone(nullptr);
  FDockControl = Value;
  if (!Value) {
    Hide();
    return;
  }
  // The arrows, size and position are worked out before the window is shown, so it does not appear
  // at its old place first.
  Calculate();
  Show(SW_SHOWNA);
}

void TkxDockingCustomTargetSelector::Calculate() {
  // The pointer must be dropped before the list is cleared, or it would point to a freed arrow.
  FActiveTargetZone = nullptr;
  FTargetZones->Clear();
  CalculateTargetZones();
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
}

TkxDockingTargetSelectorZoneViewInfo*
TkxDockingCustomTargetSelector::AddZoneViewInfo(TkxDockingTargetSelectorZoneKind AKind) {
  TkxZone* AZone = nullptr;
  const TkxDockingType AType = kxDockingGuideDockingType(AKind);
  if (FDockControl) {
    TkxZoneList* L = FDockControl->DockZones();
    // A control in a tab container docks beside the whole container if that has a matching zone;
    // its own zone is only the second choice.
    if (TkxContainerDockSite* T = FDockControl->TabContainer()) AZone = L->FindZone(T, AType);
    if (!AZone) AZone = L->FindZone(FDockControl, AType);
    TkxCustomDockControl* ADragged = kxDockingController()->DockingDockControl();
    // A zone that refuses the dragged control counts as none, and so does any zone when nothing is
    // being dragged.
    if (AZone && (!ADragged || !AZone->CanDock(ADragged))) AZone = nullptr;
  }
  // The arrow is added even without a zone, so it keeps its place in the guide and shows as
  // disabled. It belongs to the list; the caller only sets its bounds.
  auto* AInfo = New<TkxDockingTargetSelectorZoneViewInfo>(this, AZone, AKind);
  FTargetZones->Add(AInfo);
  return AInfo;
}

void TkxDockingCustomTargetSelector::CalculateHitTest(const TPoint& AScreenPoint) {
  TkxDockingTargetSelectorZoneViewInfo* AActive = nullptr;
  if (Visible()) {
    const TPoint P = ScreenToClient(AScreenPoint);
    // Paint goes upwards through the list, so where arrows overlap the last one lies on top.
    // Searching downwards finds that one first.
    for (Integer I = TargetZoneCount() - 1; I >= 0; --I) {
      TkxDockingTargetSelectorZoneViewInfo* Z = TargetZones(I);
      if (Z->Enabled() && Z->Bounds().Contains(P)) {
        AActive = Z;
        break;
      }
    }
  }
  SetActiveTargetZone(AActive);
}

void TkxDockingCustomTargetSelector::SetActiveTargetZone(TkxDockingTargetSelectorZoneViewInfo* Value) {
  // Without this test each mouse move over the same arrow would repaint the guide.
  if (FActiveTargetZone == Value) return;
  FActiveTargetZone = Value;
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
}

// The result is the arrow's own copy, so it lasts only until the guide is recalculated or freed.
TkxZone* TkxDockingCustomTargetSelector::GetTargetZone() const {
  return FActiveTargetZone ? FActiveTargetZone->Zone() : nullptr;
}

TSize TkxDockingCustomTargetSelector::GetTargetZoneSize(TkxDockingTargetSelectorZoneKind AKind) {
  return FPainter ? FPainter->GetZoneSize(AKind) : TSize(0, 0);
}

void TkxDockingCustomTargetSelector::Paint() {
  for (Integer I = 0; I < TargetZoneCount(); ++I)
    TargetZones(I)->Draw(Canvas());
}

// --- the centre guide ------------------------------------------------------------------------------

void TkxDockingClientTargetSelector::CalculateTargetZones() {
  const TRect AOffsets = Painter()->GetClientTargetSelectorContentOffsets();
  const TPoint O(AOffsets.Left, AOffsets.Top);
  // The arrows stand in three columns and three rows. The middle row is as high as the tallest of
  // left, centre and right, and the middle column as wide as the widest of top, centre and bottom,
  // so pictures of different sizes do not overlap.
  const Integer H = std::max(
      {GetTargetZoneSize(tszLeft).cy, GetTargetZoneSize(tszClient).cy, GetTargetZoneSize(tszRight).cy});
  const Integer W = std::max(
      {GetTargetZoneSize(tszClient).cx, GetTargetZoneSize(tszTop).cx, GetTargetZoneSize(tszBottom).cx});
  // The order of these calls is also the painting order: centre, left, right, top, bottom.
  CalculateClientZone(O, W, H);
  CalculateHorizontalZones(O, W, H);
  CalculateVerticalZones(O, W, H);
  TRect R;
  // The first arrow starts the union, so that the empty rectangle R begins with takes no part in
  // it.
  for (Integer I = 0; I < TargetZoneCount(); ++I)
    R = I == 0 ? TargetZones(I)->Bounds() : gxRectUnion(R, TargetZones(I)->Bounds());
  // The arrows were laid out starting at the left and top offsets, so taking these off brings the
  // corner back to 0, 0. The right and bottom offsets add the margin on the other sides.
  R = TRect(R.Left - AOffsets.Left, R.Top - AOffsets.Top, R.Right + AOffsets.Right,
            R.Bottom + AOffsets.Bottom);
  // The window must have its size before the region is set and before Width and Height are read
  // below.
  Init(R, TPoint(0, 0));
  // The window takes the plate's shape; the region belongs to the window from here on.
  SetWindowRgn(Handle(), Painter()->CalculateClientTargetSelectorRegion(TSize(R.Width(), R.Height())), TRUE);
  // Only the position is new here: the guide is centred on the dock control's window in screen
  // coordinates.
  const TRect ATarget = ScreenWindowRect(DockControl());
  SetBounds(ATarget.Left + (ATarget.Width() - Width()) / 2, ATarget.Top + (ATarget.Height() - Height()) / 2,
            Width(), Height());
}

void TkxDockingClientTargetSelector::CalculateClientZone(const TPoint& AOrigin, Integer AColumnWidth,
                                                         Integer ARowHeight) {
  // The middle column starts where the left arrow ends, and the middle row where the top arrow
  // ends. With 30 x 30 arrows and offsets 1 and 2 the middle cell starts at 31, 32.
  const Integer L = GetTargetZoneSize(tszLeft).cx + AOrigin.X;
  const Integer T = GetTargetZoneSize(tszTop).cy + AOrigin.Y;
  AddZoneViewInfo(tszClient)->SetBounds(
      CenteredRect(TRect(L, T, L + AColumnWidth, T + ARowHeight), GetTargetZoneSize(tszClient)));
}

void TkxDockingClientTargetSelector::CalculateHorizontalZones(const TPoint& AOrigin, Integer AColumnWidth,
                                                              Integer ARowHeight) {
  const Integer ATop = GetTargetZoneSize(tszTop).cy + AOrigin.Y;
  const TSize ALeft = GetTargetZoneSize(tszLeft), ARight = GetTargetZoneSize(tszRight);
  const Integer L = AOrigin.X;
  const Integer LT = ATop + (ARowHeight - ALeft.cy) / 2;
  AddZoneViewInfo(tszLeft)->SetBounds(TRect(L, LT, L + ALeft.cx, LT + ALeft.cy));
  // The right arrow begins where the middle column ends: with offset 1, a left arrow 30 wide and a
  // column of 40 that is 71. Both side arrows are centred in the middle row.
  const Integer R = L + ALeft.cx + AColumnWidth;
  const Integer RT = ATop + (ARowHeight - ARight.cy) / 2;
  AddZoneViewInfo(tszRight)->SetBounds(TRect(R, RT, R + ARight.cx, RT + ARight.cy));
}

void TkxDockingClientTargetSelector::CalculateVerticalZones(const TPoint& AOrigin, Integer AColumnWidth,
                                                            Integer ARowHeight) {
  const Integer ALeft = GetTargetZoneSize(tszLeft).cx + AOrigin.X;
  const TSize ATop = GetTargetZoneSize(tszTop), ABottom = GetTargetZoneSize(tszBottom);
  const Integer T = AOrigin.Y;
  const Integer TL = ALeft + (AColumnWidth - ATop.cx) / 2;
  AddZoneViewInfo(tszTop)->SetBounds(TRect(TL, T, TL + ATop.cx, T + ATop.cy));
  // The bottom arrow begins where the middle row ends: with offset 2, a top arrow 30 high and a
  // row of 40 that is 72.
  const Integer B = T + ATop.cy + ARowHeight;
  const Integer BL = ALeft + (AColumnWidth - ABottom.cx) / 2;
  AddZoneViewInfo(tszBottom)->SetBounds(TRect(BL, B, BL + ABottom.cx, B + ABottom.cy));
}

// The plate covers the whole client area, so it has to be painted before the arrows.
void TkxDockingClientTargetSelector::Paint() {
  Painter()->DrawClientTargetSelectorBackground(Canvas(), ClientRect());
  Inherited::Paint();
}

// --- the edge guides -------------------------------------------------------------------------------

void TkxDockingParentTargetSelector::CalculateTargetZones() {
  const TSize S = GetTargetZoneSize(GetZoneKind());
  // The single arrow fills the window from corner to corner. Its size is set by Init before
  // PlaceTargetSelector, which reads Width and Height to find the position.
  AddZoneViewInfo(GetZoneKind())->SetBounds(TRect(0, 0, S.cx, S.cy));
  Init(TRect(0, 0, S.cx, S.cy), TPoint(0, 0));
  PlaceTargetSelector(ScreenWindowRect(DockControl()));
}

void TkxDockingLeftTargetSelector::PlaceTargetSelector(const TRect& R) {
  SetBounds(R.Left, R.Top + (R.Height() - Height()) / 2, Width(), Height());
}

void TkxDockingRightTargetSelector::PlaceTargetSelector(const TRect& R) {
  // The guide lies inside the site, flush with its edge: for a site ending at 500 and a guide 30
  // wide it starts at 470.
  SetBounds(R.Right - Width(), R.Top + (R.Height() - Height()) / 2, Width(), Height());
}

void TkxDockingTopTargetSelector::PlaceTargetSelector(const TRect& R) {
  SetBounds(R.Left + (R.Width() - Width()) / 2, R.Top, Width(), Height());
}

void TkxDockingBottomTargetSelector::PlaceTargetSelector(const TRect& R) {
  SetBounds(R.Left + (R.Width() - Width()) / 2, R.Bottom - Height(), Width(), Height());
}

// --- the helper ------------------------------------------------------------------------------------

void TkxDockingControllerVS2005Helper::Destroy() {
  // Covers a helper that is destroyed while a drag is still going on, before DockingFinish has
  // freed the guides.
  FreeGuides();
  Inherited::Destroy();
}

// The guides draw with the painter through a borrowed pointer, so they must go first. Each pointer
// is set to null, so a second call finds nothing left to free.
void TkxDockingControllerVS2005Helper::FreeGuides() {
  for (TkxDockingCustomTargetSelector*& S : FTargetSelectors)
    FreeAndNil(S);
  FreeAndNil(FPainter);
}

void TkxDockingControllerVS2005Helper::DockingStart(TkxCustomDockControl* AControl, const TPoint& pt) {
  Inherited::DockingStart(AControl, pt);
  // A picture that cannot be read leaves no frame, guide or painter behind.
  auto Undone = OnFailure([this, AControl, pt] {
    FreeGuides();
    Inherited::DockingFinish(AControl, pt);
  });
  // The painter comes first, because each guide is handed it on creation and measures its arrows
  // with it.
  FPainter = CreateTargetSelectorPainter();
  for (Integer I = 0; I < TargetSelectorCount; ++I)
    FTargetSelectors[I] = CreateTargetSelector(I);
}

void TkxDockingControllerVS2005Helper::DockingFinish(TkxCustomDockControl* AControl, const TPoint& pt) {
  Inherited::DockingFinish(AControl, pt);
  FreeGuides();
}

TkxDockingTargetSelectorCustomPainter* TkxDockingControllerVS2005Helper::CreateTargetSelectorPainter() {
  return New<TkxDockingTargetSelectorPainter>();
}

TkxDockingCustomTargetSelector* TkxDockingControllerVS2005Helper::CreateTargetSelector(Integer AIndex) {
  // The order is the index used by TargetSelectors. The centre guide must stay at 0, since
  // UpdateTargetSelectors gives that one a different dock control from the rest.
  static const TClass kClasses[TargetSelectorCount] = {
      TkxDockingClientTargetSelector::StaticClass(), TkxDockingLeftTargetSelector::StaticClass(),
      TkxDockingTopTargetSelector::StaticClass(), TkxDockingRightTargetSelector::StaticClass(),
      TkxDockingBottomTargetSelector::StaticClass()};
  return NewOf<TkxDockingCustomTargetSelector>(kClasses[AIndex], FPainter);
}

TkxCustomDockControl*
TkxDockingControllerVS2005Helper::GetDockingTargetControl(TkxCustomDockControl* AControl, const TPoint& pt) {
  // The dragged float form is left out of the search, so that the window under it is found.
  TkxFloatDockSite* S = AControl->FloatDockSite();
  TCustomForm* F = S ? S->FloatForm() : nullptr;
  // Without a visible float window nothing can cover the target, so the plain search will do.
  if (!F || !F->HandleAllocated() || !IsWindowVisible(F->Handle()))
    return AControl->GetDockingTargetControlAtPos(pt);
  const LONG_PTR AStyle = GetWindowLongPtrW(F->Handle(), GWL_STYLE);
  // Only the style bit is cleared. The form is not really hidden, so it stays on the screen while
  // the search passes over it.
  SetWindowLongPtrW(F->Handle(), GWL_STYLE, AStyle & ~static_cast<LONG_PTR>(WS_VISIBLE));
  // The whole old style is written back on return, even if the search raises.
  auto Restore = Finally([F, AStyle] { SetWindowLongPtrW(F->Handle(), GWL_STYLE, AStyle); });
  return AControl->GetDockingTargetControlAtPos(pt);
}

// The search begins with the control itself. A control in a floating form finds no site, and the
// null result hides the edge guides.
TkxCustomDockControl* TkxDockingControllerVS2005Helper::GetDockSite(TkxCustomDockControl* AControl) {
  for (TWinControl* C = AControl; C; C = C->Parent()) {
    auto* S = dynamic_cast<TkxCustomDockSite*>(C);
    if (S && !S->ParentDockControl() && !kxDockAs<TkxFloatDockSite>(S)) return S;
  }
  return nullptr;
}

bool TkxDockingControllerVS2005Helper::CheckTargetDockControl(TkxCustomDockControl* AControl,
                                                              TkxCustomDockControl* ATarget) {
  // The dragged control can be its own target only while it sits in a tab container; there the
  // guide lets it be docked beside its siblings.
  if (ATarget == AControl) return AControl->TabContainer() != nullptr;
  const TRect R = ATarget->ClientRect();
  if (gxRectIsEmpty(R)) return false;
  const TPoint ACentre = ATarget->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  // For a client area of 200 x 100 the point tested is 100, 50. If another control answers there,
  // the centre guide would lie over that one and seem to belong to it.
  return kxDockingController()->GetDockControlAtPos(ACentre) == ATarget;
}

// Null for either control hides its guides. Unchanged controls are ignored by SetDockControl, so
// this can be called on each move.
void TkxDockingControllerVS2005Helper::UpdateTargetSelectors(TkxCustomDockControl* AClientTarget,
                                                             TkxCustomDockControl* ADockSite) {
  FTargetSelectors[0]->SetDockControl(AClientTarget);
  for (Integer I = 1; I < TargetSelectorCount; ++I)
    FTargetSelectors[I]->SetDockControl(ADockSite);
}

TkxZone* TkxDockingControllerVS2005Helper::GetTargetZone(const TPoint& pt) {
  // All guides are tested before one is chosen. Stopping at the first hit would leave an arrow
  // highlighted in a guide the cursor has already left.
  for (TkxDockingCustomTargetSelector* S : FTargetSelectors)
    S->CalculateHitTest(pt);
  // The centre guide is first in the array, so it wins where it overlaps an edge guide.
  for (TkxDockingCustomTargetSelector* S : FTargetSelectors)
    if (S->ActiveTargetZone()) return S->GetTargetZone();
  return nullptr;
}

void TkxDockingControllerVS2005Helper::SetDockingParams(TkxCustomDockControl* AControl, TkxZone* AZone,
                                                        const TPoint& pt) {
  TkxCustomDockControl* ATarget = AZone ? AZone->Owner() : nullptr;
  // The zone's owner can still refuse the drop. The control then gets no zone, just as when no
  // arrow is under the cursor.
  if (AZone && !CanDocking(AControl, ATarget, AZone, pt)) AZone = nullptr;
  AControl->SetDockingParams(AZone, pt);
}

void TkxDockingControllerVS2005Helper::DockingMove(TkxCustomDockControl* AControl, const TPoint& pt) {
  TkxCustomDockControl* ATarget = GetDockingTargetControl(AControl, pt);
  TkxCustomDockControl* ASite = ATarget ? GetDockSite(ATarget) : nullptr;
  // A tab of a tab container takes the drop there, without guides.
  if (ATarget) {
    TkxZone* AZone = ATarget->GetDockZoneAtPos(AControl, pt);
    if (AZone && AZone->IsTabZone()) {
      // Both controls are null, so all five guides disappear while the cursor is over a tab.
      UpdateTargetSelectors(nullptr, nullptr);
      SetDockingParams(AControl, AZone, pt);
      return;
    }
  }
  // A target that fails the check loses only the centre guide; the edge guides still follow its
  // site.
  TkxCustomDockControl* AClientTarget =
      ATarget && CheckTargetDockControl(AControl, ATarget) ? ATarget : nullptr;
  // The guides must be brought up to date first: the hit test in GetTargetZone works on the arrows
  // of the current target, and a recalculation frees the earlier ones.
  UpdateTargetSelectors(AClientTarget, ASite);
  SetDockingParams(AControl, GetTargetZone(pt), pt);
}
