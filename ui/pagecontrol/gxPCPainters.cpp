/*
 * Keeps the registry of tab painter classes and implements the painter base class that measures
 * and draws a tab control. The registry finds a style by questioning one prototype object per
 * painter class; prototypes have no view info and can answer only questions about the class. A
 * real painter is bound to a view info, derives the page frame and client rectangles from the tab
 * bands, and paints from those. Page offsets are worked out as if the tabs were on top and then
 * rotated to the real tab position. Painted page parts are cut out of the clip region, so the
 * background can be filled last without covering them.
 */
#include "ui/pagecontrol/gxPCPainters.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/Owned.h"
#include "platform/window/UxTheme.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/pagecontrol/gxPCConsts.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// Null before the first registration and again after the last class is unregistered.
TgxPCPaintersFactory* FPaintersFactory = nullptr;

struct TPrototypeDeleter {
  void operator()(TgxPCCustomPainter* P) const { delete P; }
};

// The prototypes live until the program ends; they were never created, so nothing is destroyed.
std::map<TClass, std::unique_ptr<TgxPCCustomPainter, TPrototypeDeleter>>& Prototypes() {
  // A local static is built on first use, so classes that register themselves during static
  // initialisation of another source file find the map ready.
  static std::map<TClass, std::unique_ptr<TgxPCCustomPainter, TPrototypeDeleter>> Map;
  return Map;
}

// The pointer is also set to null, so an UnregisterPCPainterClass call that comes later during
// shutdown returns at its first test.
void FreeFactoryAtExit() {
  FreeAndNil(FPaintersFactory);
}

} // namespace

// Falls back to lfsStandard both for a null look and feel and for one that has no painter
// available for tabs.
TgxLookAndFeelStyle gxPCLookAndFeelPainterStyle(TgxLookAndFeel* ALookAndFeel) {
  TgxCustomLookAndFeelPainter* Painter = ALookAndFeel ? ALookAndFeel->GetAvailablePainter(totTab) : nullptr;
  return Painter ? Painter->LookAndFeelStyle() : lfsStandard;
}

// Gives an object on which a class's virtual methods can be called without a control. It is made
// by the class factory on the first request and reused afterwards. The result is null for a null
// class, one without a factory, or one not derived from TgxPCCustomPainter. Call only methods that
// do not need FViewInfo, and do not free the result, because the map owns it.
TgxPCCustomPainter* gxPCPainterClassOps(TClass APainterClass) {
  if (!APainterClass || !APainterClass->Factory ||
      !TObject::ClassInheritsFrom(APainterClass, TgxPCCustomPainter::StaticClass()))
    return nullptr;
  auto& Map = Prototypes();
  auto It = Map.find(APainterClass);
  if (It == Map.end())
    It = Map.emplace(APainterClass, static_cast<TgxPCCustomPainter*>(APainterClass->Factory())).first;
  return It->second.get();
}

// ---------------------------------------------------------------------------------------------------
// TgxPCPaintersFactory

void TgxPCPaintersFactory::Destroy() {
  FPainterClassList.clear();
  Inherited::Destroy();
}

// Returns the first registered class with this ID, or null when none has it.
TClass TgxPCPaintersFactory::GetPainterClass(TgxPCStyleID AStyleID) {
  for (TClass Cls : FPainterClassList)
    if (gxPCPainterClassOps(Cls)->GetStyleID() == AStyleID) return Cls;
  return nullptr;
}

// Searches from the newest registration backwards, so a later painter takes precedence. If A and
// then B are registered and both accept the look and feel, the ID of B is returned. -1 means that
// no painter accepts it.
TgxPCStyleID TgxPCPaintersFactory::GetStyleID(TgxLookAndFeel* ALookAndFeel) {
  for (auto It = FPainterClassList.rbegin(); It != FPainterClassList.rend(); ++It)
    if (gxPCPainterClassOps(*It)->HasLookAndFeel(ALookAndFeel)) return gxPCPainterClassOps(*It)->GetStyleID();
  return -1;
}

// The first registered class is the fallback, while the search for a declared default runs from
// the newest backwards. With A, B and C registered and only B calling itself the default, B wins;
// with no default at all, A does.
TgxPCStyleID TgxPCPaintersFactory::GetDefaultStyleID(TgxLookAndFeel* ALookAndFeel) {
  // OutError throws, so front() below is never reached with an empty list.
  if (FPainterClassList.empty())
    OutError(u"GetDefaultStyleID", gxGetResourceString(&sgxPCNoRegisteredStyles));
  TgxPCStyleID Result = gxPCPainterClassOps(FPainterClassList.front())->GetStyleID();
  for (auto It = FPainterClassList.rbegin(); It != FPainterClassList.rend(); ++It)
    if (gxPCPainterClassOps(*It)->IsDefault(ALookAndFeel)) return gxPCPainterClassOps(*It)->GetStyleID();
  return Result;
}

TgxPCStyleID TgxPCPaintersFactory::PainterStyleIDs(Integer AIndex) const {
  return gxPCPainterClassOps(PainterClasses(AIndex))->GetStyleID();
}

// A class that is already registered keeps its old place, which matters because the lookups depend
// on the order. The class must have a factory and derive from TgxPCCustomPainter, so that
// gxPCPainterClassOps has a prototype to give for it.
void TgxPCPaintersFactory::RegisterPCPainterClass(TClass APainterClass) {
  if (std::find(FPainterClassList.begin(), FPainterClassList.end(), APainterClass) == FPainterClassList.end())
    FPainterClassList.push_back(APainterClass);
}

void TgxPCPaintersFactory::UnregisterPCPainterClass(TClass APainterClass) {
  auto It = std::find(FPainterClassList.begin(), FPainterClassList.end(), APainterClass);
  if (It != FPainterClassList.end()) FPainterClassList.erase(It);
}

// Always throws; callers rely on it not returning.
void TgxPCPaintersFactory::OutError(const String& SourceMethodName, const String& AMessage) {
  throw EkxException(u"TgxPCPaintersFactory." + SourceMethodName + u": " + AMessage);
}

// Can return null, since the factory exists only while at least one class is registered.
TgxPCPaintersFactory* PaintersFactory() {
  return FPaintersFactory;
}

void RegisterPCPainterClass(TClass APainterClass) {
  if (!FPaintersFactory) {
    // The static initialiser runs once per program, so the exit handler is registered a single
    // time even if the factory is freed and built again later.
    static const bool AtExit = (std::atexit(FreeFactoryAtExit), true);
    (void)AtExit;
    FPaintersFactory = New<TgxPCPaintersFactory>();
  }
  FPaintersFactory->RegisterPCPainterClass(APainterClass);
}

// Removing the last class also frees the factory. A pointer obtained from PaintersFactory must
// therefore not be kept across this call.
void UnregisterPCPainterClass(TClass APainterClass) {
  if (!FPaintersFactory) return;
  FPaintersFactory->UnregisterPCPainterClass(APainterClass);
  if (FPaintersFactory->PainterClassCount() == 0) FreeAndNil(FPaintersFactory);
}

// ---------------------------------------------------------------------------------------------------
// TgxPCCustomPainter

void TgxPCCustomPainter::Create(TgxCustomTabControlViewInfo* AViewInfo) {
  TObject::Create();
  FViewInfo = AViewInfo;
}

// The amount by which DrawTabButtons enlarges a button that the look and feel draws: one pixel on
// each side when painting natively, otherwise nothing.
TRect TgxPCCustomPainter::GetButtonDrawOffsets() {
  return IsNativePainting() ? TRect(1, 1, 1, 1) : TRect();
}

TSize TgxPCCustomPainter::DoGetCloseButtonSize() {
  return gxGetValueCurrentDPI(TSize(16, 14));
}

// The button size methods come in pairs: a DoGet method supplies the plain size and its public
// partner then adjusts it for touch. Descendants should change the DoGet method, or the touch
// adjustment is lost.
Integer TgxPCCustomPainter::GetButtonHeight() {
  Integer Result = DoGetButtonHeight();
  kxAdjustToTouchableSize(Result);
  return Result;
}

Integer TgxPCCustomPainter::GetButtonWidth(TgxPCNavigatorButton AButton) {
  Integer Result = DoGetButtonWidth(AButton);
  kxAdjustToTouchableSize(Result);
  return Result;
}

TSize TgxPCCustomPainter::GetCloseButtonSize() {
  TSize Result = DoGetCloseButtonSize();
  kxAdjustToTouchableSize(Result);
  return Result;
}

TRect TgxPCCustomPainter::GetHeaderButtonGlyphOffset() {
  return gxGetValueCurrentDPI(TRect(2, 2, 2, 2));
}

TRect TgxPCCustomPainter::GetTabButtonGlyphOffset() {
  return gxGetValueCurrentDPI(TRect(2, 2, 2, 2));
}

Integer TgxPCCustomPainter::GetTabButtonDistance() {
  return gxGetValueCurrentDPI(3);
}

// Gives the frame width for all four sides; GetPageClientRectOffset then uses just the sides that
// GetPageBorders names.
TRect TgxPCCustomPainter::GetBorderWidths() {
  const Integer W = GetFrameWidth();
  return TRect(W, W, W, W);
}

// Converts a point drawn as if the tab were on top into its place for the real tab position. The
// bottom edge of the drawing, the one next to the page, ends up at the edge that faces the page.
// With tpTop the point stays as it is.
void TgxPCCustomPainter::RotatePoint(const TRect& ARect, TPoint& APoint, TgxTabPosition ATabPosition) {
  const TRect& R = ARect;
  const TPoint P = APoint;
  switch (ATabPosition) {
  case tpBottom:
    // Mirrors top to bottom. In a rectangle from 0 to 20, Y = 0 becomes 19 and Y = 19 becomes 0;
    // the -1 is there because Bottom lies one past the last pixel.
    APoint.Y = R.Bottom - 1 - (P.Y - R.Top);
    break;
  case tpLeft:
    // X and Y change roles. In a rectangle (0, 0, 20, 100), the point (5, 99) on the bottom edge
    // goes to X = 19, the right edge, and Y = 94.
    APoint = TPoint(R.Right - 1 - (R.Bottom - 1 - P.Y), R.Bottom - 1 - (P.X - R.Left));
    break;
  case tpRight:
    // As for the left side, but towards the left edge: in (0, 0, 20, 100) the point (5, 99) goes
    // to X = 0 and Y = 94.
    APoint = TPoint(R.Left + R.Bottom - 1 - P.Y, R.Bottom - 1 - (P.X - R.Left));
    break;
  default:
    break;
  }
}

void TgxPCCustomPainter::RotatePolyline(const TRect& ARect, std::vector<TPoint>& APoints,
                                        TgxTabPosition ATabPosition) {
  for (TPoint& P : APoints)
    RotatePoint(ARect, P, ATabPosition);
}

// --- view-dependent defaults ---------------------------------------------------------------------------

TgxTabViewInfo* TgxPCCustomPainter::TabViewInfo(Integer ATabVisibleIndex) {
  return FViewInfo->TabViewInfos(ATabVisibleIndex);
}

// Adjusts the insets above and below a tab's content. ADrawOffset is changed in place, so a second
// call on the same value would shift it again.
void TgxPCCustomPainter::CorrectTabContentVerticalOffset(Integer ATabVisibleIndex, TRect& ADrawOffset) {
  if (IsTabPressable()) {
    // Comparing the two conditions with != makes the shift happen when exactly one of them holds.
    // Insets of 2 and 2 become 3 and 1: the content moves down one pixel and keeps its height.
    if (IsTabBorderThick(ATabVisibleIndex) != (FViewInfo->InternalGetTextRotationAngle() == raMinus90)) {
      ++ADrawOffset.Top;
      --ADrawOffset.Bottom;
    }
  } else if (FViewInfo->ActuallyRotate()) {
    ADrawOffset.Top = 0;
    ADrawOffset.Bottom = 0;
  }
  // Text that is upside down relative to the tab needs its insets exchanged, otherwise the shift
  // above would point the wrong way.
  if (IsMainTabBoundWithClient() && TabViewInfo(ATabVisibleIndex)->GetRelativeTextRotationAngle() == ra180)
    std::swap(ADrawOffset.Top, ADrawOffset.Bottom);
}

// Uses the view info's common tab button height rather than the close button's own height.
Integer TgxPCCustomPainter::GetCloseButtonAreaHeight(Integer ATabVisibleIndex) {
  const TRect Offset = GetCloseButtonOffset(ATabVisibleIndex);
  return Offset.Top + FViewInfo->TabButtonHeight() + Offset.Bottom;
}

// With the unscaled defaults and no touch adjustment this is 4 + 16 + 0 = 20.
Integer TgxPCCustomPainter::GetCloseButtonAreaWidth(Integer ATabVisibleIndex) {
  const TRect Offset = GetCloseButtonOffset(ATabVisibleIndex);
  return Offset.Left + GetCloseButtonSize().cx + Offset.Right;
}

// An index of -1 asks for the general offsets without a particular tab. For a real tab the
// vertical insets follow the image, so that button and image line up: image insets of 3 and 3 give
// 3 and 2 here.
TRect TgxPCCustomPainter::GetCloseButtonOffset(Integer ATabVisibleIndex) {
  TRect Result = gxGetValueCurrentDPI(TRect(4, 2, 0, 2));
  if (ATabVisibleIndex != -1) {
    const TRect ImageOffset = GetDrawImageOffset(ATabVisibleIndex);
    Result.Top = ImageOffset.Top;
    Result.Bottom = ImageOffset.Bottom - 1;
  }
  return Result;
}

Integer TgxPCCustomPainter::GetTabButtonsAreaWidth(Integer ATabVisibleIndex) {
  const TRect Offset = GetCloseButtonOffset(ATabVisibleIndex);
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  Integer Result = Offset.Left + Offset.Right;
  for (Integer I = 0; I < Tab->ButtonsCount(); ++I)
    Result += Tab->ButtonInfos()->Items(I)->GetWidth();
  // N buttons have N - 1 gaps between them. Two buttons 16 wide, with unscaled default offsets,
  // need 4 + 0 + 32 + 3 = 39.
  return Result + GetTabButtonDistance() * (Tab->ButtonsCount() - 1);
}

bool TgxPCCustomPainter::NeedShowFrame() {
  return FViewInfo->Properties()->ShowFrame();
}

// Names the sides of the page that carry a frame, as real sides of the control. A control with
// borders has all four, one without visible tabs has none. Otherwise it is the side where the tabs
// are, plus the opposite side when some rows have moved there.
TgxBorders TgxPCCustomPainter::GetPageBorders() {
  if (FViewInfo->HasBorders()) return gxBordersAll;
  if (!FViewInfo->IsTabsVisible()) return TgxBorders();
  const TgxTabPosition Position = FViewInfo->Properties()->TabPosition();
  // Both tables are indexed by TgxTabPosition, so their order must follow that enumeration: top,
  // bottom, left, right.
  static const TgxBorder Side[] = {bTop, bBottom, bLeft, bRight};
  static const TgxBorder Opposite[] = {bBottom, bTop, bRight, bLeft};
  TgxBorders Result{Side[Position]};
  const bool TopOrLeft = Position == tpTop || Position == tpLeft;
  const bool AllBefore = FViewInfo->TopOrLeftPartRowCount() == FViewInfo->RowCount();
  // Which rows count as moved depends on the tab position. With tpTop and 2 of 3 rows in the top
  // part, one row is at the bottom, so bBottom is added. With tpBottom, even one row in the top
  // part adds bTop.
  if (TopOrLeft ? !AllBefore : FViewInfo->TopOrLeftPartRowCount() > 0) Result.Include(Opposite[Position]);
  return Result;
}

// Adds the frame widths to the frame offset, so the client rectangle lies inside the frame
// rectangle. The two are equal when no frame is shown.
TRect TgxPCCustomPainter::GetPageClientRectOffset() {
  TRect Result = GetPageFrameRectOffset();
  if (NeedShowFrame()) {
    const TRect Widths = GetBorderWidths();
    const TgxBorders Borders = GetPageBorders();
    TRect Add(Borders.Contains(bLeft) ? Widths.Left : 0, Borders.Contains(bTop) ? Widths.Top : 0,
              Borders.Contains(bRight) ? Widths.Right : 0, Borders.Contains(bBottom) ? Widths.Bottom : 0);
    // The borders are real sides, but the offset is expressed as for tabs on top. They have to be
    // rotated back before they can be added, because GetExtendedRect rotates the sum forward
    // again.
    Add = RotateRectBack(Add, FViewInfo->Properties()->TabPosition());
    Result = TRect(Result.Left + Add.Left, Result.Top + Add.Top, Result.Right + Add.Right,
                   Result.Bottom + Add.Bottom);
  }
  return Result;
}

// Compares the space taken by the two tab bands with the control's size, measured across the rows.
// An empty band counts as 0. The test is strict: bands of 60 and 40 in a height of 100 leave no
// page.
bool TgxPCCustomPainter::IsEnouphSpaceForClientPage() {
  auto Extent = [this](const TRect& R) {
    if (R.IsEmpty()) return 0;
    const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
    return P == tpTop || P == tpBottom ? R.Height() : R.Width();
  };
  const TRect Bounds = FViewInfo->GetControlBounds();
  const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
  const Integer Size = P == tpTop || P == tpBottom ? Bounds.Height() : Bounds.Width();
  return Extent(FViewInfo->ExtendedTopOrLeftTabsRect()) + Extent(FViewInfo->ExtendedBottomOrRightTabsRect()) <
         Size;
}

// Rotates the offset to the real sides and moves each edge inwards by it. Despite the name,
// positive offsets make the rectangle smaller.
TRect TgxPCCustomPainter::GetExtendedRect(const TRect& ARect, const TRect& AOffset,
                                          TgxTabPosition ATabPosition) {
  const TRect O = RotateRect(AOffset, ATabPosition);
  return TRect(ARect.Left + O.Left, ARect.Top + O.Top, ARect.Right - O.Right, ARect.Bottom - O.Bottom);
}

// Empty when the tab bands fill the control, so callers must accept an empty rectangle.
TRect TgxPCCustomPainter::GetPageClientRect() {
  if (!IsEnouphSpaceForClientPage()) return TRect();
  TRect Result = GetExtendedRect(FViewInfo->GetControlBounds(), GetPageClientRectOffset(),
                                 FViewInfo->Properties()->TabPosition());
  ValidateRect(Result);
  return Result;
}

// Differs from GetPageClientRect in leaving the border widths out of the offset, so it encloses
// the client area together with its frame.
TRect TgxPCCustomPainter::GetPageFrameRect() {
  if (!IsEnouphSpaceForClientPage()) return TRect();
  TRect Result = GetExtendedRect(FViewInfo->GetControlBounds(), GetPageFrameRectOffset(),
                                 FViewInfo->Properties()->TabPosition());
  ValidateRect(Result);
  return Result;
}

// Without visible tabs the offset is zero and the frame takes the whole control.
TRect TgxPCCustomPainter::GetPageFrameRectOffset() {
  return FViewInfo->IsTabsVisible() ? InternalGetPageFrameRectOffset() : TRect();
}

// Top in the result means the distance on the tabs' own side and Bottom the one on the opposite
// side, whichever way the tabs face. For tpLeft with a band ending at X = 80, Top is 80, and
// GetExtendedRect turns that into a left inset.
TRect TgxPCCustomPainter::InternalGetPageFrameRectOffset() {
  TRect Result;
  const TRect& Before = FViewInfo->ExtendedTopOrLeftTabsRect();
  const TRect& After = FViewInfo->ExtendedBottomOrRightTabsRect();
  const TRect Bounds = FViewInfo->GetControlBounds();
  const bool AllBefore = FViewInfo->TopOrLeftPartRowCount() == FViewInfo->RowCount();
  const bool SomeBefore = FViewInfo->TopOrLeftPartRowCount() > 0;
  switch (FViewInfo->Properties()->TabPosition()) {
  case tpTop:
    Result.Top = Before.Bottom;
    // The second band counts from its inner edge to the end of the control: with a height of 300
    // and a band starting at 280, the inset is 20.
    if (!AllBefore) Result.Bottom = Bounds.Height() - After.Top;
    break;
  case tpBottom:
    Result.Top = FViewInfo->IsTooSmallControlSize() ? Before.Top : Bounds.Height() - After.Top;
    if (SomeBefore) Result.Bottom = Before.Bottom;
    break;
  case tpLeft:
    Result.Top = Before.Right;
    if (!AllBefore) Result.Bottom = Bounds.Width() - After.Left;
    break;
  case tpRight:
    Result.Top = FViewInfo->IsTooSmallControlSize() ? Before.Left : Bounds.Width() - After.Left;
    if (SomeBefore) Result.Bottom = Before.Right;
    break;
  }
  return Result;
}

TColor TgxPCCustomPainter::GetFreeSpaceColor() {
  return FViewInfo->GetColor();
}

TColor TgxPCCustomPainter::GetDefaultClientColor() {
  return FViewInfo->GetColor();
}

// The active page's colour is used when the view info asks for it; otherwise GetDefaultClientColor
// decides, which is the method for a descendant to change.
TColor TgxPCCustomPainter::GetClientColor() {
  return FViewInfo->UseActivePageColor() ? FViewInfo->GetActivePageColor() : GetDefaultClientColor();
}

TColor TgxPCCustomPainter::GetTabColor(Integer ATabVisibleIndex) {
  return FViewInfo->GetTabColor(ATabVisibleIndex);
}

// Highlighting is tested first, so a highlighted tab keeps its colour while the mouse is over it.
TColor TgxPCCustomPainter::GetTextColor(Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  if (Tab->IsHighlighted()) return GetHighlightedTextColor(ATabVisibleIndex, clHighlightText);
  if (Tab->IsHotTrack()) return clHotLight;
  return clBtnText;
}

void TgxPCCustomPainter::InvalidateTabRect(Integer ATabVisibleIndex) {
  if (IgxTabControl* C = FViewInfo->IControl())
    C->InvalidateRect(TabViewInfo(ATabVisibleIndex)->GetVisibleRect(), false);
}

// A view info can be without a tab, hence the null test before the image index is read.
bool TgxPCCustomPainter::IsTabHasImage(Integer ATabVisibleIndex) {
  return TabViewInfo(ATabVisibleIndex)->Tab() && TabViewInfo(ATabVisibleIndex)->Tab()->ImageIndex() != -1;
}

// --- drawing -------------------------------------------------------------------------------------------

TgxCustomLookAndFeelPainter* TgxPCCustomPainter::GetLookAndFeelPainter() {
  TgxLookAndFeel* L = FViewInfo->IControl()->GetLookAndFeel();
  return L ? L->Painter() : nullptr;
}

// The background comes last on purpose. InternalPaint has by then excluded the page client and
// frame rectangles from the clip region, so the fill reaches only what is left. Without those
// exclusions it would cover the page.
void TgxPCCustomPainter::Paint(TgxCanvas* ACanvas) {
  InternalPaint(ACanvas);
  DoDrawBackground(ACanvas);
}

// The client area is painted and excluded before the frame, so the frame cannot draw over it.
// IsPaintHeadersAreaFirst lets a painter choose whether the tabs come before the page or after it.
void TgxPCCustomPainter::InternalPaint(TgxCanvas* ACanvas) {
  const bool HeadersFirst = IsPaintHeadersAreaFirst();
  if (HeadersFirst && FViewInfo->IsTabsVisible()) PaintHeadersArea(ACanvas);
  PaintPageClientArea(ACanvas);
  PaintPageFrame(ACanvas);
  if (!HeadersFirst && FViewInfo->IsTabsVisible()) PaintHeadersArea(ACanvas);
}

void TgxPCCustomPainter::PaintHeadersArea(TgxCanvas* ACanvas) {
  const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
  // Tabs at the left or right of a control that is too small leave no place for the header
  // buttons, so these are skipped.
  if (!((P == tpLeft || P == tpRight) && FViewInfo->IsTooSmallControlSize())) PaintButtonsRegion(ACanvas);
  if (IsTabsRectVisible(ACanvas)) PaintTabsRegion(ACanvas);
}

// The filled rectangle comes from GetFillClientRect and may differ from the excluded one. It is
// the page client rectangle that is protected from later drawing.
void TgxPCCustomPainter::PaintPageClientArea(TgxCanvas* ACanvas) {
  FillPageClientRect(ACanvas);
  ACanvas->ExcludeClipRect(GetPageClientRect());
}

void TgxPCCustomPainter::PaintPageFrame(TgxCanvas* ACanvas) {
  if (NeedShowFrame()) DoPaintPageFrame(ACanvas);
  // Excluded even when no frame is drawn, so the background stays out of the page area in both
  // cases.
  ACanvas->ExcludeClipRect(GetPageFrameRect());
}

// Parent background is used only when painting natively and the control asks for it. If it is
// wanted but cannot be drawn, nothing is painted here and the existing pixels remain.
void TgxPCCustomPainter::DoDrawBackground(TgxCanvas* ACanvas) {
  const TRect R = FViewInfo->GetControlBounds();
  IgxTabControl* C = FViewInfo->IControl();
  if (!IsNativePainting() || !C->IsParentBackground())
    FillFreeSpaceArea(ACanvas, R);
  else if (CanDrawParentBackground())
    if (auto* Control = dynamic_cast<TWinControl*>(C->GetControl()))
      gxDrawTransparentControlBackground(Control, ACanvas, R);
}

void TgxPCCustomPainter::FillFreeSpaceArea(TgxCanvas* ACanvas, const TRect& ARect) {
  ACanvas->FillRect(ARect, GetFreeSpaceColor());
}

void TgxPCCustomPainter::FillPageClientRect(TgxCanvas* ACanvas) {
  ACanvas->FillRect(GetFillClientRect(), GetClientColor());
}

void TgxPCCustomPainter::DrawTabContentBackground(TgxCanvas* ACanvas, const TRect& ABounds,
                                                  TColor ABackgroundColor, Integer) {
  ACanvas->FillRect(ABounds, ABackgroundColor);
}

// Tests the four bands left, above, right and below the page, to skip the tabs when only the page
// needs repainting. An empty page rectangle works too: with bounds (0, 0, 200, 100) the right band
// becomes the whole control.
bool TgxPCCustomPainter::IsTabsRectVisible(TgxCanvas* ACanvas) {
  const TRect B = FViewInfo->GetControlBounds();
  const TRect P = GetPageClientRect();
  for (const TRect& Band :
       {TRect(B.Left, B.Top, P.Left, B.Bottom), TRect(B.Left, B.Top, B.Right, P.Top),
        TRect(P.Right, B.Top, B.Right, B.Bottom), TRect(B.Left, P.Bottom, B.Right, B.Bottom)})
    if (!Band.IsEmpty() && ACanvas->RectVisible(Band)) return true;
  return false;
}

// Draws image, text and buttons in that order, so the buttons end up on top. An empty image or
// text rectangle means that the layout had no room for the part or no use for it, and the part is
// skipped.
void TgxPCCustomPainter::DrawTabImageAndText(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  // Has to come before the text is drawn, since DrawTabText changes at most the font's colour.
  FViewInfo->PrepareTabCanvasFont(Tab, ACanvas->Canvas());
  const TColor Body = GetTabBodyColor(ATabVisibleIndex);
  const bool Enabled = Tab->ActuallyEnabled();
  TgxCustomTabControlProperties* P = FViewInfo->Properties();
  if (!Tab->ImageRect().IsEmpty() && Tab->Tab()) {
    const Integer Index = Tab->Tab()->ImageIndex();
    // The hot list replaces the normal one only if it is assigned; otherwise a hot tab keeps its
    // normal image.
    TCustomImageList* List = Tab->IsHotTrack() && P->HotImages() ? P->HotImages() : P->Images();
    if (IsImageAssigned(List, Index))
      DrawTabImage(ACanvas, Tab->ImageRect(), Index, Enabled, Body, ATabVisibleIndex);
  }
  if (!Tab->TextRect().IsEmpty())
    DrawTabText(ACanvas, Tab->TextRect(), Tab->Caption(), Enabled, Body, ATabVisibleIndex);
  DrawTabButtons(ACanvas, ATabVisibleIndex);
}

void TgxPCCustomPainter::DrawTabImage(TgxCanvas* ACanvas, const TRect& ARect, Integer AImageIndex,
                                      bool AEnabled, TColor ABackgroundColor, Integer ATabVisibleIndex) {
  FViewInfo->Properties()->ImagesWrapper()->Draw(ACanvas->Canvas(), ARect.Left, ARect.Top, AImageIndex,
                                                 ABackgroundColor, !IsNativePainting(), AEnabled,
                                                 TabViewInfo(ATabVisibleIndex)->IsHotTrack());
}

// Disabled text with a shadow is drawn twice: first in the face colour, moved by one pixel, then
// in the shadow colour at the true place on top of it. Without a shadow it is drawn once, in the
// face colour.
void TgxPCCustomPainter::DrawTabText(TgxCanvas* ACanvas, const TRect& ARect, const String& AText,
                                     bool AEnabled, TColor, Integer ATabVisibleIndex) {
  if (!AEnabled) {
    ACanvas->Canvas()->Font()->SetColor(GetDisabledTextFaceColor());
    if (NeedDisabledTextShadow()) {
      // Indexed by the text rotation angle. Unrotated text takes the first entry and moves one
      // pixel right and one down.
      static const TPoint TextOffset[] = {{1, 1}, {1, -1}, {-1, 1}, {1, 1}};
      const TPoint O = TextOffset[FViewInfo->InternalGetTextRotationAngle()];
      InternalDrawText(ACanvas, AText, gxRectOffset(ARect, O), ATabVisibleIndex);
      ACanvas->Canvas()->Font()->SetColor(GetDisabledTextShadowColor());
    }
  }
  InternalDrawText(ACanvas, AText, ARect, ATabVisibleIndex);
}

void TgxPCCustomPainter::InternalDrawText(TgxCanvas* ACanvas, const String& AText, const TRect& ARect,
                                          Integer ATabVisibleIndex) {
  ACanvas->Brush()->SetStyle(bsClear);
  // Disabled text takes the other path even when painting natively, because the theme would pick
  // its own colour and ignore the font colours that DrawTabText has set.
  if (IsNativePainting() && TabViewInfo(ATabVisibleIndex)->ActuallyEnabled() &&
      AreVisualStylesAvailable(totTab)) {
    Integer Part = 0, State = 0;
    GetTabNativePartAndState(ATabVisibleIndex, Part, State);
    // DrawThemeText works on the raw device context, so the handle must exist and the font must be
    // selected into it beforehand.
    ACanvas->Canvas()->RequiredState({csHandleValid, csFontValid});
    DrawThemeText(OpenTheme(totTab), ACanvas->Handle(), Part, State, AText, -1, DT_SINGLELINE | DT_END_ELLIPSIS,
                  0, ARect);
    return;
  }
  gxDrawText(ACanvas, AText, ARect, DT_SINGLELINE | DT_END_ELLIPSIS, clDefault,
             FViewInfo->InternalGetTextRotationAngle());
}

void TgxPCCustomPainter::AfterPaintTab(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  if (!FViewInfo->OnAfterPaintTab) return;
  // The event receives absolute rectangles, because the handler knows nothing of the tab's own
  // drawing frame.
  TgxPCOutTabImageAndTextData Data{Tab->GetAbsolutePartRect(Tab->ImageRect()),
                                   Tab->GetAbsolutePartRect(Tab->TextRect()), ATabVisibleIndex};
  FViewInfo->OnAfterPaintTab(FViewInfo->Owner(), ACanvas->Canvas(), Tab->Tab(), Data);
}

// Draws each button of the tab, either through the look and feel or with this painter's own
// methods. Buttons on a rotated tab are drawn upright into a bitmap that is then turned.
void TgxPCCustomPainter::DrawTabButtons(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  // Indexed by the button's state, so the order must match: normal, pressed, hot, disabled.
  static const TgxButtonState States[] = {gxbsNormal, gxbsPressed, gxbsHot, gxbsDisabled};
  // Takes its canvas and rectangle as parameters so that the same code serves the control's canvas
  // and the temporary bitmap.
  auto DrawButton = [&](TgxCanvas* ACanvas2, const TRect& R, TgxPCCustomTabButtonViewInfo* B) {
    TgxCustomLookAndFeelPainter* L = UseLookAndFeelTabButton() ? GetLookAndFeelPainter() : nullptr;
    // Close buttons bring their own glyph and return early; the image list below is for the other
    // buttons.
    if (dynamic_cast<TgxPCTabCloseButtonViewInfo*>(B)) {
      if (L)
        L->DrawSmallCloseButton(ACanvas2, R, States[B->State()]);
      else
        DoDrawTabCloseButton(ACanvas2, R, B->State());
      return;
    }
    if (L)
      L->DrawSmallButton(ACanvas2, gxRectInflate(R, GetButtonDrawOffsets()), States[B->State()]);
    else
      DoDrawTabButton(ACanvas2, R, B->State());
    TgxPCImageList* Images = FViewInfo->Properties()->CustomButtons()->TabImages();
    if (IsImageAssigned(Images->GetImages(false), B->ImageIndex())) {
      const TSize S = Images->GetRotatedImageSize();
      // Centres the image: a 16 wide image in a 20 wide button starts 2 pixels in.
      Images->Draw(ACanvas2->Canvas(), R.Left + (R.Width() - S.cx) / 2, R.Top + (R.Height() - S.cy) / 2,
                   B->ImageIndex(), clNone, false, B->State() != nbsDisabled, false);
    }
  };
  const TgxRotationAngle Angle = FViewInfo->InternalGetTextRotationAngle();
  // Gives for each angle the one that undoes it: the two quarter turns exchange places, while 0
  // and 180 undo themselves.
  static const TgxRotationAngle Reverse[] = {ra0, raMinus90, raPlus90, ra180};
  for (Integer I = 0; I < Tab->ButtonsCount(); ++I) {
    TgxPCCustomTabButtonViewInfo* B = Tab->ButtonInfos()->Items(I);
    // In the tab's own frame, like its caption: the control's coordinates unless the tab is drawn natively.
    const TRect R = B->Bounds();
    if (Angle == ra0) {
      DrawButton(ACanvas, R, B);
      continue;
    }
    TOwned<TgxBitmap> Bitmap = MakeOwned<TgxBitmap>(R.Width(), R.Height(), pf32bit);
    // Starts from the pixels already on the canvas, so the tab's background survives wherever the
    // button does not paint. They are turned upright, the button is drawn over them, and the
    // second turn restores the original direction.
    Bitmap->Canvas()->CopyRect(Bitmap->ClientRect(), ACanvas->Canvas(), R);
    Bitmap->Rotate(Reverse[Angle]);
    DrawButton(Bitmap->gxCanvas(), Bitmap->ClientRect(), B);
    Bitmap->Rotate(Angle);
    ACanvas->Canvas()->Draw(R.Left, R.Top, Bitmap.get());
  }
}

// Draws the glyph centred in the button, greyed when the button is disabled. Without an assigned
// image for the index nothing is drawn.
void TgxPCCustomPainter::DrawHeaderButtonGlyph(TgxCanvas* ACanvas,
                                               TgxPCCustomHeaderButtonViewInfo* AButtonInfo) {
  TgxPCImageList* Images = FViewInfo->Properties()->CustomButtons()->HeaderImages();
  if (!IsImageAssigned(Images->GetImages(false), AButtonInfo->ImageIndex())) return;
  const TRect R = AButtonInfo->AbsoluteBounds();
  const TSize S = Images->GetRotatedImageSize();
  Images->Draw(ACanvas->Canvas(), R.Left + (R.Width() - S.cx) / 2, R.Top + (R.Height() - S.cy) / 2,
               AButtonInfo->ImageIndex(), clNone, false, AButtonInfo->State() != nbsDisabled, false);
}

// Returns a newly allocated region each time. ExcludeTabContentClipRegion hands it on to
// SetClipRegion and does not free it. A descendant with tabs that are not rectangular can return
// another shape.
TgxRegion* TgxPCCustomPainter::GetTabClipRgn(TgxCanvas*, Integer ATabVisibleIndex) {
  return New<TgxRegion>(TabViewInfo(ATabVisibleIndex)->GetVisibleRect());
}

// Cuts the tab out of the clip region so that later drawing leaves it alone. The shape is first
// limited to the tab's full rectangle, so a larger region cannot block its neighbours.
void TgxPCCustomPainter::ExcludeTabContentClipRegion(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  if (IsNativePainting()) return;
  TgxRegion* Region = GetTabClipRgn(ACanvas, ATabVisibleIndex);
  Region->Combine(TabViewInfo(ATabVisibleIndex)->GetFullRect(), roIntersect);
  ACanvas->SetClipRegion(Region, roSubtract);
}

// Returns true only if the clip region was saved and changed. Each true result needs one
// InternalResetClipRegion call, and a false result none, or the saved regions get out of step.
bool TgxPCCustomPainter::InternalSetClipRect(TgxCanvas* ACanvas, const TRect& ARect, bool AIntersect) {
  // Visibility is tested only when intersecting. Otherwise the rectangle replaces the current clip
  // region, so what that region shows does not matter.
  if (ARect.IsEmpty() || (AIntersect && !ACanvas->RectVisible(ARect))) return false;
  FSavedClipRegions.push_back(ACanvas->GetClipRegion());
  if (AIntersect)
    ACanvas->IntersectClipRect(ARect);
  else
    ACanvas->SetClipRegion(New<TgxRegion>(ARect), roSet);
  return true;
}

// Restores the most recently saved region, so nested calls unwind in reverse order. With nothing
// saved it does nothing.
void TgxPCCustomPainter::InternalResetClipRegion(TgxCanvas* ACanvas) {
  if (FSavedClipRegions.empty()) return;
  TgxRegion* Saved = FSavedClipRegions.back();
  FSavedClipRegions.pop_back();
  ACanvas->SetClipRegion(Saved, roSet);
}

void TgxPCCustomPainter::InternalPolyLine(const std::vector<TPoint>& APoints, TColor AColor,
                                          TgxCanvas* ACanvas) {
  if (APoints.empty()) return;
  ACanvas->Pen()->SetColor(AColor);
  ACanvas->Polyline(APoints);
  const TPoint& Last = APoints.back();
  // A polyline leaves out its last pixel. The short diagonal line starts on that pixel and stops
  // before its own end point, so it sets exactly the missing one.
  ACanvas->MoveTo(Last.X, Last.Y);
  ACanvas->LineTo(Last.X + 1, Last.Y + 1);
}

// Takes points written as for a tab on top. They are copied first because RotatePolyline changes
// its points in place.
void TgxPCCustomPainter::DirectionalPolyline(TgxCanvas* ACanvas, const TRect& ARect,
                                             const std::vector<TPoint>& APoints, TgxTabPosition ATabPosition,
                                             TColor AColor) {
  std::vector<TPoint> Points = APoints;
  RotatePolyline(ARect, Points, ATabPosition);
  InternalPolyLine(Points, AColor, ACanvas);
}

void TgxPCCustomPainter::PaintDragImage(TgxCanvas* ACanvas, const TRect&, Integer ATabVisibleIndex) {
  FIsDragImagePainted = true;
  // Resets the flag when the function is left, also by an exception, so that ordinary painting is
  // never mistaken for a drag image.
  auto Stop = Finally([this] { FIsDragImagePainted = false; });
  InternalPaintDragImage(ACanvas, ATabVisibleIndex);
}

void TgxPCCustomPainter::InvalidateTabExtendedTabsRect(Integer ATabVisibleIndex) {
  FViewInfo->IControl()->InvalidateRect(FViewInfo->GetTabExtendedTabsRect(TabViewInfo(ATabVisibleIndex)),
                                        false);
}

bool TgxPCCustomPainter::DoCustomDraw(Integer ATabVisibleIndex) {
  return FViewInfo->Properties()->DoCustomDraw(ATabVisibleIndex);
}

// ADefault counts only when painting natively and the theme has no colour to give. Without native
// painting the result is clHighlightText, whatever default is passed.
TColor TgxPCCustomPainter::GetHighlightedTextColor(Integer ATabVisibleIndex, TColor ADefault) {
  if (!IsNativePainting()) return clHighlightText;
  COLORREF Color = 0;
  if (GetThemeColor(OpenTheme(totTab), 1, GetTabNativeState(ATabVisibleIndex), TMT_TEXTCOLOR, &Color) != S_OK)
    return ADefault;
  return static_cast<TColor>(Color);
}

bool TgxPCCustomPainter::CanDrawParentBackground() {
  return FViewInfo->IControl()->CanDrawParentBackground();
}

// Finds the theme's content margins by asking for the content of a 100 by 100 sample. A content
// rectangle of (2, 2, 97, 96) gives the offsets 2, 2, 3 and 4. Without a theme the sample stays
// unchanged and the offsets are 0.
TRect TgxPCCustomPainter::GetNativeContentOffset() {
  const RECT Square{0, 0, 100, 100};
  RECT Content = Square;
  if (HTHEME Theme = OpenTheme(totTab))
    GetThemeBackgroundContentRect(Theme, nullptr, 9, 0, &Square, &Content);
  TRect Result(Content.left, Content.top, 100 - Content.right, 100 - Content.bottom);
  if (IsStandardTheme()) {
    // In the standard theme the measured values are replaced by one margin, doubled at the right
    // and bottom: a tabs container gets 3, 3, 6, 6.
    const Integer L = FViewInfo->Properties()->IsTabsContainer() ? 3 : std::max(Result.Left, Result.Top);
    Result = TRect(L, L, 2 * L, 2 * L);
  }
  return Result;
}

Integer TgxPCCustomPainter::GetTabNativeState(Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  // The main tab is tested first, so hovering over it does not change its state.
  return Tab->IsMainTab() ? 3 : Tab->IsHotTrack() ? 2 : 1;
}

// Measures a sample with a capital and a descender instead of the real captions, so the height
// does not depend on their text. It is taken for each tab and the largest counts; without tabs the
// result is 0.
Integer TgxPCCustomPainter::GetMaxTabCaptionHeight() {
  Integer Result = 0;
  for (Integer I = 0; I < FViewInfo->TabsViewInfoCount(); ++I)
    Result = std::max(Result, TextSize(TabViewInfo(I), u"Zg").cy);
  return Result;
}

// Computes two 3 by 3 pixel squares that mark the ends of the line where a dragged tab would be
// inserted beside the hovered one.
void TgxPCCustomPainter::GetDropArrowRects(Integer ADragTabVisibleIndex, Integer AHoverTabVisibleIndex,
                                           Integer ADestinationTabVisibleIndex, TRect& ARect1,
                                           TRect& ARect2) {
  TgxTabViewInfo* Hover = TabViewInfo(AHoverTabVisibleIndex);
  const bool Side =
      FViewInfo->Properties()->TabPosition() == tpLeft || FViewInfo->Properties()->TabPosition() == tpRight;
  // Computed as for a row along X; tabs at the sides exchange x and y, reversed runs mirror the direction.
  auto Turn = [Side](const TRect& R) { return Side ? TRect(R.Top, R.Left, R.Bottom, R.Right) : R; };
  const bool Mirror = FViewInfo->IsSpecialAlignment();
  // True when the tab would land after the hovered one. If destination and hovered tab are the
  // same, the drag direction decides: from 1 onto 3 it lands after, from 5 onto 3 before.
  const bool Next =
      ADestinationTabVisibleIndex > AHoverTabVisibleIndex ||
      (ADestinationTabVisibleIndex == AHoverTabVisibleIndex && ADragTabVisibleIndex < AHoverTabVisibleIndex);
  const TRect H = Turn(Hover->GetFullRect());
  // The edge towards the neighbour: in a mirrored run the next tab lies before the hovered one.
  const bool TowardsRight = Next != Mirror;
  Integer Line = TowardsRight ? H.Right : H.Left;
  const Integer Neighbour = AHoverTabVisibleIndex + (Next ? 1 : -1);
  // A neighbour in another row is ignored, since its edges have nothing to do with this gap.
  if (FViewInfo->IsTabVisibleIndexValid(Neighbour) &&
      TabViewInfo(Neighbour)->VisibleRow() == Hover->VisibleRow()) {
    const TRect N = Turn(TabViewInfo(Neighbour)->GetFullRect());
    // If there is a gap between the tabs, the line goes to the starting edge of the later tab.
    // With the hovered tab ending at 50 and the next starting at 52, the line is at 52. In a
    // mirrored run the later tab lies to the left, so the smaller value is its starting edge.
    Line = Mirror ? std::min(Line, TowardsRight ? N.Left : N.Right)
                  : std::max(Line, TowardsRight ? N.Left : N.Right);
  }
  // With the line at 50 and the tab from 10 to 30, the squares are (49, 9, 52, 12) and (49, 28,
  // 52, 31), centred on the tab's first and last pixel rows. Turn is its own inverse, so applying
  // it again gives real coordinates.
  ARect1 = Turn(TRect(Line - 1, H.Top - 1, Line + 2, H.Top + 2));
  ARect2 = Turn(TRect(Line - 1, H.Bottom - 2, Line + 2, H.Bottom + 1));
}
