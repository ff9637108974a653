// The canvas wrapper, its variants and regions.
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/window/WinUser.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGraphics.h"

namespace {

// Draws on a wrapped TCanvas and manages the clip regions and saved states around that drawing.
// SaveState puts a font, brush and pen copy on top of SaveDC, and the restores have to run in
// reverse order because the stacks work last in, first out. Regions are handed out in logical
// coordinates and shifted by the DC origin when they are selected. TgxPaintCanvas swaps the
// wrapped canvas at BeginPaint and puts the previous one back at EndPaint, so paintings can nest.
// The spare font, brush and pen sets are shared by the canvases of the process and guarded by a
// mutex.
constexpr int kRegionModes[] = {RGN_COPY, RGN_OR, RGN_DIFF, RGN_AND};

// Saved states are taken and given back many times per painting and layout: the font, brush and pen
// of a state given back wait here for the next save instead of being freed and made again.
struct TSpareCanvasStates {
  // Guards States and is held just for the push or pop; the objects are created and freed outside
  // it.
  std::mutex Lock;
  std::vector<TgxCanvasState> States;
};

TSpareCanvasStates& SpareCanvasStates() {
  // Never destroyed: the objects stay reachable until the process ends.
  static auto* ASpares = new TSpareCanvasStates();
  return *ASpares;
}

// The caller gets the set as its own. A reused set still has the values of its last use, so all
// three objects must be assigned before they are read, as SaveState does.
TgxCanvasState TakeCanvasState() {
  TSpareCanvasStates& ASpares = SpareCanvasStates();
  {
    std::lock_guard<std::mutex> AGuard(ASpares.Lock);
    if (!ASpares.States.empty()) {
      const TgxCanvasState Result = ASpares.States.back();
      ASpares.States.pop_back();
      return Result;
    }
  }
  TgxCanvasState Result;
  Result.Font = New<TFont>();
  Result.Brush = New<TBrush>();
  Result.Pen = New<TPen>();
  return Result;
}

// The caller gives up the set and must not touch it afterwards, as another save may already have
// taken it.
void GiveBackCanvasState(const TgxCanvasState& AState) {
  // Bounds what the pool holds after deeply nested painting; sets beyond this number are freed.
  constexpr std::size_t kMaxSpares = 32;
  TSpareCanvasStates& ASpares = SpareCanvasStates();
  {
    std::lock_guard<std::mutex> AGuard(ASpares.Lock);
    if (ASpares.States.size() < kMaxSpares) {
      ASpares.States.push_back(AState);
      return;
    }
  }
  AState.Font->Free();
  AState.Brush->Free();
  AState.Pen->Free();
}

// Division in C++ cuts towards zero, which puts negative coordinates in the wrong tile. For -5 and
// 10 the quotient is 0; the remainder and the differing signs lower it to -1.
Integer FloorDiv(Integer A, Integer B) {
  Integer Q = A / B;
  if ((A % B != 0) && ((A < 0) != (B < 0))) --Q;
  return Q;
}

// Rounds up by negating twice: 25 and 10 give -FloorDiv(-25, 10) = 3.
Integer CeilDiv(Integer A, Integer B) {
  return -FloorDiv(-A, B);
}

// Rectangles that do not meet would give crossed edges, so the result is reset to the zero
// rectangle.
TRect IntersectRects(const TRect& A, const TRect& B) {
  TRect R(std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom));
  if (R.IsEmpty()) return TRect();
  return R;
}

TPoint PointSub(const TPoint& A, const TPoint& B) {
  return TPoint(A.X - B.X, A.Y - B.Y);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxRegion

void TgxRegion::Create() {
  Create(TRect());
}

// Takes over AHandle: Destroy deletes it.
void TgxRegion::Create(HRGN AHandle) {
  Inherited::Create();
  FHandle = AHandle;
}

void TgxRegion::Create(const TRect& ABounds) {
  RECT R = ABounds;
  Create(CreateRectRgnIndirect(&R));
}

void TgxRegion::Create(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  Create(TRect(ALeft, ATop, ARight, ABottom));
}

// GetWindowRgn copies into a region that must already exist, hence the empty one first. ERROR is
// also the answer for a window without a region, and the window bounds are used then.
void TgxRegion::Create(HWND AWindow) {
  Create();
  if (GetWindowRgn(AWindow, FHandle) == ERROR) Combine(gxGetWindowBounds(AWindow), roSet);
}

void TgxRegion::Destroy() {
  DestroyHandle();
  Inherited::Destroy();
}

// Clearing the handle makes a second call do nothing.
void TgxRegion::DestroyHandle() {
  if (FHandle) {
    DeleteObject(FHandle);
    FHandle = nullptr;
  }
}

// With ADestroyRegion the argument is freed once it has been merged, so the caller must not use it
// again.
void TgxRegion::Combine(TgxRegion* ARegion, TgxRegionOperation AOperation, bool ADestroyRegion) {
  DoCombine(ARegion->Handle(), AOperation);
  if (ADestroyRegion) ARegion->Free();
}

void TgxRegion::Combine(const TRect& R, TgxRegionOperation AOperation) {
  RECT Bounds = R;
  HRGN ARegion = CreateRectRgnIndirect(&Bounds);
  DoCombine(ARegion, AOperation);
  DeleteObject(ARegion);
}

// A copy takes its content from the first source, so roSet puts the argument there. The other
// operations have FHandle first, which matters for RGN_DIFF: the argument is cut out of this
// region. The operation's ordinal indexes kRegionModes, so the two must keep the same order.
void TgxRegion::DoCombine(HRGN ARegionHandle, TgxRegionOperation AOperation) {
  if (AOperation == roSet)
    CombineRgn(FHandle, ARegionHandle, nullptr, RGN_COPY);
  else
    CombineRgn(FHandle, FHandle, ARegionHandle, kRegionModes[AOperation]);
}

// A null argument is unequal, and two empty regions are equal without asking GDI.
bool TgxRegion::IsEqual(TgxRegion* ARegion) {
  return ARegion && ((IsEmpty() && ARegion->IsEmpty()) || IsEqual(ARegion->Handle()));
}

bool TgxRegion::IsEqual(HRGN ARegionHandle) {
  return EqualRgn(FHandle, ARegionHandle) != FALSE;
}

void TgxRegion::Offset(Integer DX, Integer DY) {
  OffsetRgn(FHandle, DX, DY);
}

bool TgxRegion::PtInRegion(Integer X, Integer Y) {
  return ::PtInRegion(FHandle, X, Y) != FALSE;
}

bool TgxRegion::IsEmpty() {
  RECT R{};
  return GetRgnBox(FHandle, &R) == NULLREGION;
}

bool gxPtInRegion(HRGN ARegion, const TPoint& P) {
  return PtInRegion(ARegion, P.X, P.Y) != FALSE;
}

// ---------------------------------------------------------------------------------------------------
// TgxCanvas

void TgxCanvas::Create(TCanvas* ACanvas) {
  Inherited::Create();
  FCanvas = ACanvas;
}

void TgxCanvas::Destroy() {
  FCanvas = nullptr;
  // Regions and states still on the stacks belong to this object and are freed here if their
  // restore was not called.
  for (TgxRegion* ARegion : FSavedRegions)
    ARegion->Free();
  FSavedRegions.clear();
  for (TgxCanvasState& AState : FSavedStates) {
    FreeObject(AState.Font);
    FreeObject(AState.Brush);
    FreeObject(AState.Pen);
  }
  FSavedStates.clear();
  Inherited::Destroy();
}

TPoint TgxCanvas::ViewportOrg() {
  POINT P{};
  GetViewportOrgEx(Handle(), &P);
  return P;
}

void TgxCanvas::SetViewportOrg(const TPoint& P) {
  SetViewportOrgEx(Handle(), P.X, P.Y, nullptr);
}

TPoint TgxCanvas::GetWindowOrg() {
  POINT P{};
  GetWindowOrgEx(Handle(), &P);
  return P;
}

void TgxCanvas::SetWindowOrg(const TPoint& P) {
  SetWindowOrgEx(Handle(), P.X, P.Y, nullptr);
}

// The distance from logical to device coordinates. With viewport origin 10 and window origin 3 it
// is 7, so logical 5 lies at device 12.
TPoint TgxCanvas::GetDCOrigin() {
  POINT W{};
  GetWindowOrgEx(Handle(), &W);
  return PointSub(ViewportOrg(), W);
}

void TgxCanvas::CopyRect(const TRect& ADest, TCanvas* ACanvas, const TRect& ASource) {
  FCanvas->CopyRect(ADest, ACanvas, ASource);
}

void TgxCanvas::Line(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  MoveTo(X1, Y1);
  LineTo(X2, Y2);
}

// ALastIndex is inclusive: 2 draws through the first three points. A negative value passes no
// points, and an index past the end stops at the last point.
void TgxCanvas::Polyline(const std::vector<TPoint>& APoints, Integer ALastIndex) {
  const auto ACount =
      std::min<std::size_t>(APoints.size(), static_cast<std::size_t>(std::max(ALastIndex + 1, 0)));
  FCanvas->Polyline(
      std::vector<TPoint>(APoints.begin(), APoints.begin() + static_cast<std::ptrdiff_t>(ACount)));
}

void TgxCanvas::BeginPath() {
  ::BeginPath(Handle());
}

void TgxCanvas::EndPath() {
  ::EndPath(Handle());
}

void TgxCanvas::ExcludeClipRect(const TRect& R) {
  ::ExcludeClipRect(Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

void TgxCanvas::IntersectClipRect(const TRect& R) {
  ::IntersectClipRect(Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

bool TgxCanvas::RectVisible(const TRect& R) {
  RECT ARect = R;
  return ::RectVisible(Handle(), &ARect) != FALSE;
}

// clNone paints nothing, while clDefault paints with the brush as it is.
void TgxCanvas::FillRect(const TRect& R, TColor AColor) {
  if (AColor == clNone) return;
  if (AColor != clDefault) SetBrushColor(AColor);
  FCanvas->FillRect(R);
}

// Tiles the bitmap from the logical point (0, 0), not from the corner of R, so neighbouring
// rectangles filled separately join without a seam. Without a usable bitmap, the current brush
// fills R.
void TgxCanvas::FillRect(const TRect& R, TBitmap* ABitmap, bool AExcludeRect) {
  if (R.IsEmpty()) return;
  if (ABitmap && !ABitmap->Empty()) {
    const Integer W = ABitmap->Width(), H = ABitmap->Height();
    for (Integer I = FloorDiv(R.Left, W); I <= CeilDiv(R.Right, W) - 1; ++I)
      for (Integer J = FloorDiv(R.Top, H); J <= CeilDiv(R.Bottom, H) - 1; ++J) {
        const TRect ACell = IntersectRects(TRect(I * W, J * H, I * W + W, J * H + H), R);
        if (ACell.IsEmpty()) continue;
        // The trimmed cell in the bitmap's own coordinates; a tile cut on the left starts further
        // inside the bitmap.
        const TRect ASource(ACell.Left - I * W, ACell.Top - J * H, ACell.Right - I * W, ACell.Bottom - J * H);
        CopyRect(ACell, ABitmap->Canvas(), ASource);
      }
  } else
    FCanvas->FillRect(R);
  // Taking R out of the clip region lets a later, larger fill pass around it without flicker.
  if (AExcludeRect) SetClipRegion(New<TgxRegion>(R), roSubtract);
}

// The colour shows when there is no bitmap; it also stays set on the brush afterwards.
void TgxCanvas::FillRect(const TRect& R, const TgxViewParams& AParams, bool AExcludeRect) {
  SetBrushColor(AParams.Color);
  FillRect(R, AParams.Bitmap, AExcludeRect);
}

void TgxCanvas::FillRegion(HRGN ARegion, TColor AColor) {
  if (AColor == clNone) return;
  SetBrushColor(AColor);
  FillRgn(Handle(), ARegion, Brush()->Handle());
}

void TgxCanvas::FrameRegion(HRGN ARegion, TColor AColor, Integer AFrameWidth, Integer AFrameHeight) {
  if (AColor == clNone) return;
  SetBrushColor(AColor);
  FrameRgn(Handle(), ARegion, Brush()->Handle(), AFrameWidth, AFrameHeight);
}

// The sides lie inside R and are no wider than R itself. With AExcludeFrame a side leaves the clip
// region once painted, so shared corners are not painted twice.
void TgxCanvas::FrameRect(const TRect& R, TColor AColor, Integer ALineWidth, const TgxBorders& ABorders,
                          bool AExcludeFrame) {
  if (R.IsEmpty() || AColor == clNone) return;
  if (AColor != clDefault) SetBrushColor(AColor);
  if (ABorders.Contains(bLeft))
    FillRect(TRect(R.Left, R.Top, std::min(R.Left + ALineWidth, R.Right), R.Bottom), nullptr, AExcludeFrame);
  if (ABorders.Contains(bRight))
    FillRect(TRect(std::max(R.Right - ALineWidth, R.Left), R.Top, R.Right, R.Bottom), nullptr, AExcludeFrame);
  if (ABorders.Contains(bTop))
    FillRect(TRect(R.Left, R.Top, R.Right, std::min(R.Top + ALineWidth, R.Bottom)), nullptr, AExcludeFrame);
  if (ABorders.Contains(bBottom))
    FillRect(TRect(R.Left, std::max(R.Bottom - ALineWidth, R.Top), R.Right, R.Bottom), nullptr,
             AExcludeFrame);
}

// The frame comes first and the interior shrinks by the sides that are present. R = (0, 0, 10, 10)
// with left and top borders of width 1 leaves (1, 1, 10, 10) to fill.
void TgxCanvas::Rectangle(const TRect& R, const TgxViewParams& AParams, const TgxBorders& ABorders,
                          TColor ABorderColor, Integer ALineWidth, bool AExcludeRect) {
  TRect AInner = R;
  if (!ABorders.Empty()) {
    FrameRect(R, ABorderColor, ALineWidth, ABorders, AExcludeRect);
    if (ABorders.Contains(bLeft)) AInner.Left += ALineWidth;
    if (ABorders.Contains(bTop)) AInner.Top += ALineWidth;
    if (ABorders.Contains(bRight)) AInner.Right -= ALineWidth;
    if (ABorders.Contains(bBottom)) AInner.Bottom -= ALineWidth;
  }
  SetBrushColor(AParams.Color);
  FillRect(AInner, AParams.Bitmap, AExcludeRect);
}

// Right and bottom are painted last, so the corners they share with the other sides take
// ARightBottomColor.
void TgxCanvas::DrawComplexFrame(const TRect& R, TColor ALeftTopColor, TColor ARightBottomColor,
                                 const TgxBorders& ABorders, Integer ABorderWidth) {
  if (ABorders.Contains(bLeft))
    FillRect(TRect(R.Left, R.Top, R.Left + ABorderWidth, R.Bottom), ALeftTopColor);
  if (ABorders.Contains(bTop)) FillRect(TRect(R.Left, R.Top, R.Right, R.Top + ABorderWidth), ALeftTopColor);
  if (ABorders.Contains(bRight))
    FillRect(TRect(R.Right - ABorderWidth, R.Top, R.Right, R.Bottom), ARightBottomColor);
  if (ABorders.Contains(bBottom))
    FillRect(TRect(R.Left, R.Bottom - ABorderWidth, R.Right, R.Bottom), ARightBottomColor);
}

void TgxCanvas::DrawEdge(const TRect& R, bool ASunken, bool AOuter, const TgxBorders& ABorders) {
  static constexpr TColor kColors[2][2][2] = {
      {{clBtnHighlight, clBtnShadow}, {cl3DDkShadow, cl3DLight}}, // inner: raised, sunken
      {{cl3DLight, cl3DDkShadow}, {clBtnShadow, clBtnHighlight}}, // outer: raised, sunken
  };
  // The pair holds the left and top colour first, then the right and bottom one. A full edge takes
  // two calls, the inner one with R reduced by a pixel.
  const auto& APair = kColors[AOuter ? 1 : 0][ASunken ? 1 : 0];
  DrawComplexFrame(R, APair[0], APair[1], ABorders, 1);
}

// GDI combines this rectangle with the screen by XOR, so drawing it again at the same place
// removes it. The result depends on the DC colours, which is why they are set to white and black.
void TgxCanvas::DrawFocusRect(const TRect& R) {
  SetBrushColor(clWhite);
  Font()->SetColor(clBlack);
  // The raw GDI call below bypasses the canvas, so the canvas has to select its font and brush
  // into the DC beforehand.
  FCanvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
  RECT ARect = R;
  ::DrawFocusRect(Handle(), &ARect);
}

// The destination is inverted in place and the source plays no part, so the canvas can serve as
// its own source. The copy mode ends as cmSrcCopy, whatever it was before.
void TgxCanvas::InvertRect(const TRect& R) {
  SetCopyMode(cmDstInvert);
  CopyRect(R, FCanvas, R);
  SetCopyMode(cmSrcCopy);
}

// The lock taken here is held until the matching RestoreDC, so an unpaired call leaves the canvas
// locked.
void TgxCanvas::SaveDC() {
  FCanvas->Lock();
  const HDC DC = Handle();
  FSavedDCs.push_back({DC, ::SaveDC(DC)});
}

void TgxCanvas::RestoreDC() {
  // Without a matching save there is no lock to release, so returning here keeps the lock count
  // right.
  if (FSavedDCs.empty()) return;
  const TgxDCState AState = FSavedDCs.back();
  FSavedDCs.pop_back();
  // The canvas may have moved to another handle since the save; it goes back to the one whose
  // state is about to be restored.
  FCanvas->SetHandle(AState.Handle);
  // The restored context selects what was current at the save; the canvas selects its own objects again
  // before it next draws.
  FCanvas->Refresh();
  ::RestoreDC(AState.Handle, AState.State);
  FCanvas->Unlock();
}

// Stores copies of the objects, so later changes to the canvas do not reach the saved set.
void TgxCanvas::SaveState() {
  SaveDC();
  TgxCanvasState AState = TakeCanvasState();
  AState.Font->Assign(Font());
  AState.Brush->Assign(Brush());
  AState.Pen->Assign(Pen());
  FSavedStates.push_back(AState);
}

void TgxCanvas::RestoreState() {
  if (FSavedStates.empty()) return;
  TgxCanvasState AState = FSavedStates.back();
  FSavedStates.pop_back();
  // The values are copied back before the set is given away, since another thread may take and
  // change it right after. The DC is restored last, mirroring the order in SaveState.
  Font()->Assign(AState.Font);
  Brush()->Assign(AState.Brush);
  Pen()->Assign(AState.Pen);
  GiveBackCanvasState(AState);
  RestoreDC();
}

// Pairs with RestoreClipRegion, which replaces the current clip with the region on top of the
// stack and ignores a call without a save.
void TgxCanvas::SaveClipRegion() {
  FSavedRegions.push_back(GetClipRegion());
}

void TgxCanvas::RestoreClipRegion() {
  if (FSavedRegions.empty()) return;
  TgxRegion* ARegion = FSavedRegions.back();
  FSavedRegions.pop_back();
  SetClipRegion(ARegion, roSet);
}

// Returns a new region that belongs to the caller.
TgxRegion* TgxCanvas::GetClipRegion(bool AConsiderOrigin) {
  TgxRegion* ARegion = New<TgxRegion>(0, 0, 0, 0);
  // GetClipRgn returns 1 only if a clip region is set. Otherwise a large rectangle stands for the
  // unlimited area, so that Combine has something to work on.
  if (GetClipRgn(Handle(), ARegion->Handle()) != 1) SetRectRgn(ARegion->Handle(), 0, 0, 30000, 30000);
  // GDI reports the clip in device coordinates; subtracting the origin makes them logical. With an
  // origin of 7, device 12 becomes 5.
  if (AConsiderOrigin) {
    const TPoint AOrigin = DCOrigin();
    ARegion->Offset(-AOrigin.X, -AOrigin.Y);
  }
  return ARegion;
}

// Operations other than roSet are applied to a copy of the current clip, which is then selected
// through a second call with roSet. With ADestroyRegion the argument is freed here in both cases.
void TgxCanvas::SetClipRegion(TgxRegion* ARegion, TgxRegionOperation AOperation, bool ADestroyRegion,
                              bool AConsiderOrigin) {
  if (AOperation != roSet) {
    TgxRegion* AClipRegion = GetClipRegion(AConsiderOrigin);
    AClipRegion->Combine(ARegion, AOperation, ADestroyRegion);
    SetClipRegion(AClipRegion, roSet, true, AConsiderOrigin);
    return;
  }
  TPoint AOrigin;
  if (AConsiderOrigin) {
    AOrigin = DCOrigin();
    ARegion->Offset(AOrigin.X, AOrigin.Y);
  }
  // GDI selects a copy, so the region may be freed or moved right after. If the caller keeps it,
  // the shift to device coordinates is undone.
  SelectClipRgn(Handle(), ARegion->Handle());
  if (ADestroyRegion)
    ARegion->Free();
  else if (AConsiderOrigin)
    ARegion->Offset(-AOrigin.X, -AOrigin.Y);
}

// The path must be closed with EndPath first, and the conversion removes it from the DC. The
// caller owns the region, which is logical if AConsiderOrigin is set.
TgxRegion* TgxCanvas::PathToRegion(bool AConsiderOrigin) {
  TgxRegion* ARegion = New<TgxRegion>(::PathToRegion(Handle()));
  if (AConsiderOrigin) {
    const TPoint AOrigin = DCOrigin();
    ARegion->Offset(-AOrigin.X, -AOrigin.Y);
  }
  return ARegion;
}

// If cutting the rectangle with the clip gives the rectangle again, no part of it is clipped. The
// two corner tests then ask the DC itself.
bool TgxCanvas::RectFullyVisible(const TRect& R) {
  TgxRegion* AClipRegion = GetClipRegion();
  TgxRegion* ARectRegion = New<TgxRegion>(R);
  AClipRegion->Combine(ARectRegion, roIntersect, false);
  bool AResult = AClipRegion->IsEqual(ARectRegion);
  AClipRegion->Free();
  ARectRegion->Free();
  // The rectangle is half-open: its last pixel is (Right - 1, Bottom - 1).
  if (AResult) AResult = PtVisible(Handle(), R.Left, R.Top) && PtVisible(Handle(), R.Right - 1, R.Bottom - 1);
  return AResult;
}

// Copies the font, brush and pen selected in ADC to ACanvas, so drawing through the canvas goes on
// with the look the DC had. An object that GetObject cannot describe leaves the canvas setting as
// it was.
void TgxCanvas::SynchronizeObjects(TCanvas* ACanvas, HDC ADC) {
  LOGFONTW AFontData{};
  if (GetObject(GetCurrentObject(ADC, OBJ_FONT), sizeof(AFontData), &AFontData)) {
    // A new font is made from the description, so the canvas does not take over a handle that
    // belongs to someone else.
    ACanvas->Font()->SetHandle(CreateFontIndirectW(&AFontData));
    ACanvas->Font()->SetColor(static_cast<TColor>(GetTextColor(ADC)));
  }
  LOGBRUSH ABrushData{};
  if (GetObject(GetCurrentObject(ADC, OBJ_BRUSH), sizeof(ABrushData), &ABrushData)) {
    ACanvas->Brush()->SetColor(static_cast<TColor>(ABrushData.lbColor));
    TBrushStyle AStyle = bsSolid;
    // A hollow brush becomes bsClear. Hatches are mapped by adding the Windows value to
    // bsHorizontal, which needs both lists in the same order; other styles fall back to solid.
    if (ABrushData.lbStyle == BS_HOLLOW)
      AStyle = bsClear;
    else if (ABrushData.lbStyle == BS_HATCHED && ABrushData.lbHatch <= HS_DIAGCROSS)
      AStyle = static_cast<TBrushStyle>(bsHorizontal + static_cast<Integer>(ABrushData.lbHatch));
    ACanvas->Brush()->SetStyle(AStyle);
  }
  LOGPEN APenData{};
  if (GetObject(GetCurrentObject(ADC, OBJ_PEN), sizeof(APenData), &APenData)) {
    ACanvas->Pen()->SetColor(static_cast<TColor>(APenData.lopnColor));
    // The mask strips the end cap, join and type bits, and the limit keeps the cast inside
    // TPenStyle.
    ACanvas->Pen()->SetStyle(
        static_cast<TPenStyle>(std::min<UINT>(APenData.lopnStyle & PS_STYLE_MASK, psAlternate)));
    ACanvas->Pen()->SetWidth(APenData.lopnWidth.x);
    TPenMode AMode = pmCopy;
    const int ARop2 = GetROP2(ADC);
    // There is no reverse table, so the modes are tried until one maps to the DC's operation;
    // pmCopy stays if none does.
    for (int I = pmBlack; I <= pmNotXor; ++I)
      if (PenModeToRop2(static_cast<TPenMode>(I)) == ARop2) {
        AMode = static_cast<TPenMode>(I);
        break;
      }
    ACanvas->Pen()->SetMode(AMode);
  }
}

// Moves the pixels through arrays and writes them back to the same bitmap. For raPlus90 with W = 3
// and H = 2, the top right pixel goes to the top left and the top left one to the bottom left, a
// turn to the left that leaves a bitmap 2 wide and 3 high.
void TgxCanvas::RotateBitmap(TBitmap* ABitmap, TgxRotationAngle AAngle, bool AFlipVertically) {
  if (AAngle == ra0 && !AFlipVertically) return;
  TRGBColors ASource;
  // Reads top-down, so that R = 0 is the top row in the formulas below. If reading fails, the
  // bitmap is left unchanged.
  if (!GetBitmapBits(ABitmap, ASource, true)) return;
  const Integer W = ABitmap->Width(), H = ABitmap->Height();
  const bool AQuarter = AAngle == raPlus90 || AAngle == raMinus90;
  const Integer ADestW = AQuarter ? H : W;
  TRGBColors ADest(ASource.size());
  for (Integer R = 0; R < H; ++R)
    for (Integer C = 0; C < W; ++C) {
      Integer DR = R, DC = C;
      switch (AAngle) {
      // Reached only with a flip, since ra0 without one returned at the top.
      case ra0:
        DR = H - 1 - R;
        break;
      case raPlus90:
        DR = AFlipVertically ? C : W - 1 - C;
        DC = R;
        break;
      case raMinus90:
        DR = AFlipVertically ? W - 1 - C : C;
        DC = H - 1 - R;
        break;
      case ra180:
        DR = AFlipVertically ? R : H - 1 - R;
        DC = W - 1 - C;
        break;
      }
      ADest[static_cast<std::size_t>(DR * ADestW + DC)] = ASource[static_cast<std::size_t>(R * W + C)];
    }
  if (AQuarter) {
    // Going through height 0 avoids an intermediate size of H by H. The old pixels may be lost
    // here, as ADest already has the result.
    ABitmap->SetHeight(0);
    ABitmap->SetWidth(H);
    ABitmap->SetHeight(W);
  }
  SetBitmapBits(ABitmap, ADest, true);
}

// ---------------------------------------------------------------------------------------------------
// TgxControlCanvas

void TgxControlCanvas::BeginPaint() {
  POINT P{};
  GetWindowOrgEx(Handle(), &P);
  FOrigin = P;
  POINT APrev{};
  SetBrushOrgEx(Handle(), FOrigin.X, FOrigin.Y, &APrev);
  FBrushOrigin = APrev;
}

void TgxControlCanvas::EndPaint() {
  SetBrushOrgEx(Handle(), FBrushOrigin.X, FBrushOrigin.Y, nullptr);
  FBrushOrigin = TPoint();
  FOrigin = TPoint();
}

// Uses the raw window origin, not the one relative to FOrigin, because regions need the true shift
// to device coordinates.
TPoint TgxControlCanvas::GetDCOrigin() {
  POINT W{};
  GetWindowOrgEx(Handle(), &W);
  return PointSub(ViewportOrg(), W);
}

// With FOrigin at 20, SetWindowOrg(5) sets 25 on the DC and this returns 5 again, so painting code
// does not see the control's own offset.
TPoint TgxControlCanvas::GetWindowOrg() {
  POINT W{};
  GetWindowOrgEx(Handle(), &W);
  return PointSub(W, FOrigin);
}

void TgxControlCanvas::SetWindowOrg(const TPoint& P) {
  SetWindowOrgEx(Handle(), P.X + FOrigin.X, P.Y + FOrigin.Y, nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Screen and paint canvases

void TScreenCanvas::Destroy() {
  FreeHandle();
  Inherited::Destroy();
}

void TScreenCanvas::CreateHandle() {
  FWindowHandle = GetDesktopWindow();
  // DCX_LOCKWINDOWUPDATE allows drawing even while LockWindowUpdate blocks the window.
  FDeviceContext = GetDCEx(FWindowHandle, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  SetHandle(FDeviceContext);
}

void TScreenCanvas::FreeHandle() {
  if (!FDeviceContext) return;
  // The canvas lets go of the DC before it is released, so it cannot draw on a handle that is no
  // longer its own.
  SetHandle(nullptr);
  ReleaseDC(FWindowHandle, FDeviceContext);
  FDeviceContext = nullptr;
  FWindowHandle = nullptr;
}

void TgxScreenCanvas::Create() {
  Inherited::Create(New<TScreenCanvas>());
}

// Unlike the base class, this one created its canvas and has to free it, before the inherited
// Destroy clears the pointer.
void TgxScreenCanvas::Destroy() {
  FreeObject(Canvas());
  Inherited::Destroy();
}

void TgxScreenCanvas::Dormant() {
  static_cast<TScreenCanvas*>(Canvas())->FreeHandle();
}

// Starts without a canvas; drawing needs a BeginPaint first.
void TgxPaintCanvas::Create() {
  Inherited::Create(nullptr);
}

void TgxPaintCanvas::Destroy() {
  FSavedStates.clear();
  Inherited::Destroy();
}

// Grows by at least four entries and does not shrink: asking for 1 gives 4, asking for 5 gives 8.
void TgxPaintCanvas::SetCapacity(Integer ACapacity) {
  const Integer ALength = static_cast<Integer>(FSavedStates.size());
  if (ALength < ACapacity) FSavedStates.resize(static_cast<std::size_t>(std::max(ACapacity, ALength + 4)));
}

// Wraps a bare DC in a temporary canvas for the time until EndPaint. The DC is saved before the
// canvas touches it, and SaveState comes after SetCanvas because it has to act on the new canvas.
void TgxPaintCanvas::BeginPaint(HDC ADC) {
  SetCapacity(FCounter + 1);
  TgxPaintCanvasState& AState = FSavedStates[static_cast<std::size_t>(FCounter)];
  AState.PrevCanvas = Canvas();
  AState.FSaveDC = ::SaveDC(ADC);
  TCanvas* ACanvas = New<TCanvas>();
  ACanvas->SetHandle(ADC);
  SynchronizeObjects(ACanvas, ADC);
  SetCanvas(ACanvas);
  SaveState();
  ++FCounter;
}

void TgxPaintCanvas::BeginPaint(TCanvas* ACanvas) {
  SetCapacity(FCounter + 1);
  TgxPaintCanvasState& AState = FSavedStates[static_cast<std::size_t>(FCounter)];
  AState.PrevCanvas = Canvas();
  // Zero marks a canvas that belongs to the caller, so EndPaint neither frees it nor restores its
  // DC.
  AState.FSaveDC = 0;
  SetCanvas(ACanvas);
  SaveState();
  ++FCounter;
}

// Undoes the latest BeginPaint and ignores a call without one. RestoreState has to run while the
// canvas of this level is still current.
void TgxPaintCanvas::EndPaint() {
  if (FCounter <= 0) return;
  --FCounter;
  RestoreState();
  const TgxPaintCanvasState AState = FSavedStates[static_cast<std::size_t>(FCounter)];
  if (AState.FSaveDC != 0) {
    TCanvas* ACanvas = Canvas();
    // The handle is read before the canvas is freed, since the DC still has to return to its state
    // from before BeginPaint.
    const HDC DC = ACanvas->Handle();
    ACanvas->Free();
    ::RestoreDC(DC, AState.FSaveDC);
  }
  SetCanvas(AState.PrevCanvas);
}

void TgxPaintCanvas::SetCanvas(TCanvas* Value) {
  Inherited::SetCanvas(Value);
}
