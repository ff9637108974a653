/*
 * Measures, builds and hands out the bitmaps and sizes that painters share, kept in file-level
 * pointers that a matching destroy function frees. Radio buttons take the longest path: the system
 * glyph is measured in an off-screen bitmap, turned into a grid of colour indexes, and the grid is
 * coloured once per combination of look, state and flags into an image list. Draw then finds its
 * image through a computed slot number. A change of system colours repeats just the colouring,
 * while a change of resolution discards the whole list object and measures again. The check-box
 * size is different: it has to be calculated before it is read.
 */
#include "ui/skins/gxLookAndFeelPaintersResources.h"

#include <array>

#include "platform/forms/ImgList.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

TImageList* gxIndicatorImages = nullptr;
TBitmap* StdScrollBitmaps[2] = {nullptr, nullptr};

namespace {

// 4 states x 2 checked x 4 kinds x 2 designing x 2 focused = 128.
constexpr Integer kRadioImageCount = 128;
// The radio-button states that have images of their own, in list order.
constexpr TgxButtonState kFirstRadioState = gxbsNormal;
constexpr TgxButtonState kLastRadioState = gxbsDisabled;

TSize FCheckButtonSize;
TgxRadioButtonImageList* FRadioButtonImageList = nullptr;
// Maps a slot from GetImageListIndexMapIndex to an index in the image list. It is shared at file
// level rather than held by the list object, so a second list object would overwrite the map of
// the first.
std::vector<Integer> FRadioButtonImageListIndexes;
TSystemPaletteChangedNotifier* FSystemPaletteChangedNotifier = nullptr;

// The size of one glyph cell of the system check-box bitmap (4 columns, 3 rows).
TSize SystemCheckBoxCellSize() {
  // When the bitmap cannot be loaded or read, the result keeps its default value. The radio-button
  // code tests for a size that is not positive and substitutes its own; the check-box size is
  // stored as it comes.
  TSize Result;
  HBITMAP ABitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES));
  if (!ABitmap) return Result;
  BITMAP AData{};
  if (GetObject(ABitmap, sizeof(AData), &AData) != 0) Result = TSize(AData.bmWidth / 4, AData.bmHeight / 3);
  DeleteObject(ABitmap);
  return Result;
}

// A plain bitmap of the size, filled with the colour.
TBitmap* NewFilledBitmap(Integer AWidth, Integer AHeight, TColor AColor) {
  // The caller owns the bitmap. Prepare relies on the 32-bit format when it steps through a row 4
  // bytes at a time.
  TBitmap* Result = New<TBitmap>();
  Result->SetPixelFormat(pf32bit);
  Result->SetSize(AWidth, AHeight);
  Result->Canvas()->Brush()->SetColor(AColor);
  Result->Canvas()->FillRect(TRect(0, 0, AWidth, AHeight));
  return Result;
}

bool IsBlack(TCanvas* ACanvas, Integer X, Integer Y) {
  return ColorToRGB(ACanvas->Pixels(X, Y)) == 0;
}

// Draws an ellipse of R in black (outline only, or filled) on a white bitmap of the size and hands each
// black pixel to AProc.
template <class Proc> void ForEachEllipsePixel(const TSize& ASize, const TRect& R, bool AFilled, Proc AProc) {
  TOwned<TBitmap> ABitmap(NewFilledBitmap(ASize.cx, ASize.cy, clWhite));
  TCanvas* ACanvas = ABitmap->Canvas();
  ACanvas->Pen()->SetColor(clBlack);
  // For an outline the inside is filled white on white, so the black test finds the pen's pixels
  // alone.
  ACanvas->Brush()->SetColor(AFilled ? clBlack : clWhite);
  InternalRoundRect(ACanvas, R);
  for (Integer I = 0; I < ASize.cy; ++I)
    for (Integer J = 0; J < ASize.cx; ++J)
      if (IsBlack(ACanvas, J, I)) AProc(I, J);
}

// Which half of the glyph a pixel lies in, split by the line from the lower-left to the upper-right
// corner: positive above it (the upper-left half), negative below it.
Integer HalfOf(const TSize& S, Integer I, Integer J) {
  // In a 13 x 13 glyph, row 0 column 0 gives 12 * 12 - 0 = 144 and row 12 column 12 gives 0 - 12 *
  // 12 = -144. Row 12 column 0 gives 144 - 144 = 0: it lies on the dividing line, and callers must
  // decide where such pixels go.
  return (S.cy - 1) * (S.cx - J - 1) - I * (S.cx - 1);
}

// Gives 3 for the upper-left half of the inner ring and 4 for the lower-right half. Pixels on the
// dividing line are split at the middle column: at a width of 13, columns 0 to 5 get 3 and columns
// from 6 on get 4.
Byte InnerRingIndex(const TSize& S, Integer I, Integer J) {
  const Integer D = HalfOf(S, I, J);
  if (D < 0) return 4;
  if (D > 0) return 3;
  return J > S.cx / 2 - 1 ? 4 : 3;
}

// The body colour comes from the painter registered for the look at the time the images are built,
// with the window colour when there is none. A painter registered later does not alter images
// already in the list until they are reset.
TColor RadioBodyColor(TgxLookAndFeelKind AKind, TgxButtonState AState) {
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  TgxCustomLookAndFeelPainter* APainter = nullptr;
  if (AManager && AManager->GetPainter(gxLookAndFeelStyleMap[AKind], APainter) && APainter)
    return APainter->RadioButtonBodyColor(AState);
  return clWindow;
}

// The seven colours of a look, by pattern colour index.
std::array<TColor, 7> RadioColorMap(TgxLookAndFeelKind AKind, TgxButtonState AState, bool AChecked,
                                    bool AFocused, bool AIsDesigning) {
  // The indexes are those written by PrepareRadioButtonPattern: 0 outside the glyph, 1 and 2 the
  // upper-left and lower-right outer ring, 3 and 4 the same halves of the inner ring, 5 the body,
  // 6 the check dot. Both places must change together.
  std::array<TColor, 7> M{};
  M[0] = TColor(0);
  M[5] = RadioBodyColor(AKind, AState);
  const bool AActive = AFocused || AState == gxbsHot || AState == gxbsPressed;
  switch (AKind) {
  case lfFlat:
    M[1] = clBtnShadow, M[2] = clBtnHighlight, M[3] = cl3DLight, M[4] = cl3DLight;
    break;
  case lfStandard:
    M[1] = clBtnShadow, M[2] = clBtnHighlight, M[3] = cl3DDkShadow, M[4] = cl3DLight;
    break;
  case lfUltraFlat: {
    const TColor ABorder = AActive || (AIsDesigning && AState != gxbsDisabled) ? clHighlight : clBtnShadow;
    // The flat-looking kinds have a single border line: both outer halves share one colour and the
    // inner ring vanishes into the body.
    M[1] = ABorder, M[2] = ABorder, M[3] = M[5], M[4] = M[5];
    break;
  }
  case lfOffice11: {
    TColor ABorder = clBtnText;
    // Disabled is tested first, so focus or design mode cannot give a disabled Office 11 button
    // the selection border.
    if (AState == gxbsDisabled)
      ABorder = kxOffice11TextDisabledColor;
    else if (AActive || AIsDesigning)
      ABorder = kxOffice11SelectedBorderColor;
    M[1] = ABorder, M[2] = ABorder, M[3] = M[5], M[4] = M[5];
    break;
  }
  }
  // An unchecked button paints its dot in the body colour, which lets one pattern serve both
  // checked and unchecked images.
  if (!AChecked)
    M[6] = M[5];
  else if (AState != gxbsDisabled)
    M[6] = clWindowText;
  else
    M[6] = AKind == lfOffice11 ? kxOffice11TextDisabledColor : clBtnShadow;
  return M;
}

void WriteBgra(Byte* P, TColor AColor) {
  // ColorToRGB resolves system colours to a value with red in the low byte, while the bitmap row
  // wants blue first. Pure red, 0x0000FF, is written as 0, 0, 255, 0.
  const auto C = static_cast<Cardinal>(ColorToRGB(AColor));
  P[0] = static_cast<Byte>(C >> 16), P[1] = static_cast<Byte>(C >> 8), P[2] = static_cast<Byte>(C),
  P[3] = 0; // no alpha: the mask decides
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Radio-button images

void TgxRadioButtonImageList::Create() {
  Inherited::Create();
  FDpi = gxGetCurrentDPI();
  // Has to run first: the list, the mask and the pattern all take their dimensions from the size
  // measured here.
  CalculateRadioButtonSize();
  FList = New<TImageList>(static_cast<TComponent*>(nullptr));
  FList->SetColorDepth(cd32Bit);
  FList->SetMasked(true);
  FList->SetSize(FRadioButtonSize.cx, FRadioButtonSize.cy);
  FButtonMask = NewFilledBitmap(FRadioButtonSize.cx, FRadioButtonSize.cy, clWhite);
  FButtonMask->Canvas()->Brush()->SetColor(clBlack);
  FButtonMask->Canvas()->Pen()->SetColor(clBlack);
  InternalRoundRect(FButtonMask->Canvas(), TRect(0, 0, FRadioButtonSize.cx, FRadioButtonSize.cy));
  // In the one-bit mask, black marks the pixels to draw and white the transparent ones. The
  // ellipse comes from the same InternalRoundRect call as the pattern's outer ring, so the two
  // edges agree.
  FButtonMask->SetMonochrome(true);
  PrepareRadioButtonPattern();
}

void TgxRadioButtonImageList::Destroy() {
  FreeAndNil(FList);
  FreeAndNil(FButtonMask);
  Inherited::Destroy();
}

// Finds the glyph and its dot by letting Windows draw them into a bitmap and reading the pixels
// back. Both rectangles are in coordinates of the system cell, not of the trimmed glyph.
void TgxRadioButtonImageList::CalculateRadioButtonSize() {
  TSize ACell = SystemCheckBoxCellSize();
  if (ACell.cx <= 0 || ACell.cy <= 0) ACell = gxGetValueCurrentDPI(TSize(13, 13));
  TOwned<TBitmap> ABitmap(NewFilledBitmap(ACell.cx, ACell.cy, clBlack));
  TCanvas* ACanvas = ABitmap->Canvas();
  RECT R{0, 0, ACell.cx, ACell.cy};
  DrawFrameControl(ACanvas->Handle(), &R, DFC_BUTTON, DFCS_BUTTONRADIOMASK | DFCS_FLAT);
  // The glyph spans the columns and the rows that hold a black pixel of the mask.
  Integer ALeft = -1, ARight = -1, ATop = -1, ABottom = -1;
  for (Integer Y = 0; Y < ACell.cy; ++Y)
    for (Integer X = 0; X < ACell.cx; ++X)
      if (IsBlack(ACanvas, X, Y)) {
        // Right and bottom are exclusive, hence the + 1: black columns 0 to 11 give ALeft 0,
        // ARight 12 and a width of 12. Rows are visited from top to bottom, so the first hit fixes
        // the top and the last one the bottom.
        if (ALeft < 0 || X < ALeft) ALeft = X;
        if (X + 1 > ARight) ARight = X + 1;
        if (ATop < 0) ATop = Y;
        ABottom = Y + 1;
      }
  if (ALeft < 0) // no mask at all: the whole cell
    ALeft = 0, ATop = 0, ARight = ACell.cx, ABottom = ACell.cy;
  FRadioButtonRect = TRect(ALeft, ATop, ARight, ABottom);
  FRadioButtonSize = TSize(ARight - ALeft, ABottom - ATop);

  // The check dot: the run of text-coloured pixels through the glyph's centre, down its centre column
  // and along its centre row.
  ACanvas->Brush()->SetColor(clBlack);
  // Wipes the mask drawing so that none of its pixels are read as part of the checked image.
  ACanvas->FillRect(TRect(0, 0, ACell.cx, ACell.cy));
  DrawFrameControl(ACanvas->Handle(), &R, DFC_BUTTON, DFCS_BUTTONRADIOIMAGE | DFCS_CHECKED | DFCS_FLAT);
  const LongInt ADotColor = ColorToRGB(clWindowText);
  auto IsDot = [&](Integer X, Integer Y) {
    return X >= 0 && Y >= 0 && X < ACell.cx && Y < ACell.cy && ColorToRGB(ACanvas->Pixels(X, Y)) == ADotColor;
  };
  // For a glyph 12 wide starting at column 0 this is column 5, the left one of the two middle
  // columns.
  const Integer ACX = ALeft + FRadioButtonSize.cx / 2 - 1, ACY = ATop + FRadioButtonSize.cy / 2 - 1;
  // Stays empty when the centre pixel does not have the text colour; the pattern then gets no dot.
  FRadioButtonCheckRect = TRect(ACX, ACY, ACX, ACY);
  if (IsDot(ACX, ACY)) {
    // L and T end on the first dot pixel, Rt and B one past the last. With dot columns 4 to 7 and
    // a centre of 5, L stops at 4 and Rt at 8, a width of 4.
    Integer T = ACY, B = ACY, L = ACX, Rt = ACX;
    while (IsDot(ACX, T - 1))
      --T;
    while (IsDot(ACX, B))
      ++B;
    while (IsDot(L - 1, ACY))
      --L;
    while (IsDot(Rt, ACY))
      ++Rt;
    FRadioButtonCheckRect = TRect(L, T, Rt, B);
  }
}

// The steps depend on their order: the ring bounds the body fill, the inner ring is found at the
// edge of the body, and the dot overwrites whatever lies beneath it.
void TgxRadioButtonImageList::PrepareRadioButtonPattern() {
  const TSize S = FRadioButtonSize;
  FRadioButtonPattern.assign(static_cast<std::size_t>(S.cy),
                             std::vector<Byte>(static_cast<std::size_t>(S.cx), 0));
  auto At = [this](Integer I, Integer J) -> Byte& {
    return FRadioButtonPattern[static_cast<std::size_t>(I)][static_cast<std::size_t>(J)];
  };
  // The outer ring, split into its upper-left and lower-right halves.
  ForEachEllipsePixel(S, TRect(0, 0, S.cx, S.cy), false,
                      [&](Integer I, Integer J) { At(I, J) = HalfOf(S, I, J) < 0 ? 2 : 1; });
  // The body: every pixel inside the ring, row by row from the middle column outwards.
  for (Integer I = 1; I <= S.cy - 2; ++I) {
    // Runs left until it meets a ring pixel, which is no longer 0.
    for (Integer J = S.cx / 2; J >= 0 && At(I, J) == 0; --J)
      At(I, J) = 5;
    // Starts again on the middle column, which the leftward run has already set to 5; without
    // accepting 5 the right half would stay empty.
    for (Integer J = S.cx / 2; J < S.cx && (At(I, J) == 0 || At(I, J) == 5); ++J)
      At(I, J) = 5;
  }
  // The inner ring: the outermost inside pixel of each row and column, and the first and last inner
  // rows and columns whole.
  auto Inside = [&](Integer I, Integer J) { return At(I, J) >= 3; };
  // Walks from a starting pixel in one direction to the last inside pixel and marks that one.
  // Marked pixels hold 3 or 4 and still count as inside, so earlier marks do not cut later walks
  // short. A start outside the body marks nothing.
  auto MarkRun = [&](Integer I0, Integer J0, Integer DI, Integer DJ) {
    Integer I = I0, J = J0;
    if (!Inside(I, J)) return;
    while (I + DI >= 0 && I + DI < S.cy && J + DJ >= 0 && J + DJ < S.cx && Inside(I + DI, J + DJ))
      I += DI, J += DJ;
    At(I, J) = InnerRingIndex(S, I, J);
  };
  for (Integer I = 1; I <= S.cy - 2; ++I) {
    MarkRun(I, S.cx / 2, 0, -1);
    MarkRun(I, S.cx / 2, 0, 1);
    if (I == 1 || I == S.cy - 2)
      for (Integer J = 0; J < S.cx; ++J)
        if (Inside(I, J)) At(I, J) = InnerRingIndex(S, I, J);
  }
  for (Integer J = 1; J <= S.cx - 2; ++J) {
    MarkRun(S.cy / 2, J, -1, 0);
    MarkRun(S.cy / 2, J, 1, 0);
    if (J == 1 || J == S.cx - 2)
      for (Integer I = 0; I < S.cy; ++I)
        if (Inside(I, J)) At(I, J) = InnerRingIndex(S, I, J);
  }
  // The check dot, in the glyph's own coordinates.
  const TRect& C = FRadioButtonCheckRect;
  const TRect ADot(C.Left - FRadioButtonRect.Left, C.Top - FRadioButtonRect.Top,
                   C.Right - FRadioButtonRect.Left, C.Bottom - FRadioButtonRect.Top);
  // Without a dot no pixel has index 6, and checked and unchecked images come out alike.
  if (!ADot.IsEmpty()) ForEachEllipsePixel(S, ADot, true, [&](Integer I, Integer J) { At(I, J) = 6; });
}

void TgxRadioButtonImageList::Prepare() {
  if (FList->Count() > 0) return;
  const TSize S = FRadioButtonSize;
  // Sized before the loop because each image writes straight to its slot.
  FRadioButtonImageListIndexes.assign(kRadioImageCount, 0);
  // One bitmap is reused for all images; each pass rewrites every pixel before the bitmap is
  // added.
  TOwned<TBitmap> ABitmap(NewFilledBitmap(S.cx, S.cy, clBlack));
  FList->BeginUpdate();
  // Ends the update however the function is left, including by an exception.
  auto Done = Finally([this] { FList->EndUpdate(); });
  for (bool AFocused : {false, true})
    for (bool AIsDesigning : {false, true})
      for (Integer K = lfFlat; K <= lfOffice11; ++K)
        for (bool AChecked : {false, true})
          for (Integer St = kFirstRadioState; St <= kLastRadioState; ++St) {
            const auto AKind = static_cast<TgxLookAndFeelKind>(K);
            const auto AState = static_cast<TgxButtonState>(St);
            const std::array<TColor, 7> AMap = RadioColorMap(AKind, AState, AChecked, AFocused, AIsDesigning);
            for (Integer I = 0; I < S.cy; ++I) {
              Byte* ARow = static_cast<Byte*>(ABitmap->ScanLine(I));
              for (Integer J = 0; J < S.cx; ++J)
                WriteBgra(
                    ARow + 4 * J,
                    AMap[FRadioButtonPattern[static_cast<std::size_t>(I)][static_cast<std::size_t>(J)]]);
            }
            const Integer AIndex = FList->Add(ABitmap.get(), FButtonMask);
            // The loops nest in the order of the slot formula's weights, but the index Add returns
            // is stored rather than assumed. A negative one makes Draw paint nothing.
            FRadioButtonImageListIndexes[static_cast<std::size_t>(
                GetImageListIndexMapIndex(AKind, AState, AChecked, AFocused, AIsDesigning))] = AIndex;
          }
}

void TgxRadioButtonImageList::Reset() {
  // The list must be emptied first, since Prepare returns at once when it holds images. Size, mask
  // and pattern are kept because they do not depend on the colours.
  FList->Clear();
  Prepare();
}

Integer TgxRadioButtonImageList::GetImageListIndexMapIndex(TgxLookAndFeelKind AKind, TgxButtonState AState,
                                                           bool AChecked, bool AFocused, bool AIsDesigning) {
  // A default button draws as a normal one; the list has no images of its own for it.
  if (AState < kFirstRadioState) AState = kFirstRadioState;
  // The formula needs states 1 to 4 and kinds 0 to 3 to keep slots apart. State 4, checked, kind
  // 3, designing and focused gives 3 + 4 + 24 + 32 + 64 = 127, the last slot.
  return (AState - 1) + 4 * Integer(AChecked) + 8 * Integer(AKind) + 32 * Integer(AIsDesigning) +
         64 * Integer(AFocused);
}

Integer TgxRadioButtonImageList::GetImageIndex(TgxLookAndFeelKind AKind, TgxButtonState AState, bool AChecked,
                                               bool AFocused, bool AIsDesigning) const {
  const Integer AMapIndex = GetImageListIndexMapIndex(AKind, AState, AChecked, AFocused, AIsDesigning);
  // The map is empty before the first Prepare and after the list is destroyed; the answer is then
  // -1.
  if (AMapIndex < 0 || static_cast<std::size_t>(AMapIndex) >= FRadioButtonImageListIndexes.size()) return -1;
  return FRadioButtonImageListIndexes[static_cast<std::size_t>(AMapIndex)];
}

void TgxRadioButtonImageList::Draw(TgxCanvas* ACanvas, Integer X, Integer Y, TColor ABrushColor,
                                   TgxLookAndFeelKind AKind, TgxButtonState AState, bool AChecked,
                                   bool AFocused, bool AIsDesigning) {
  const Integer AIndex = GetImageIndex(AKind, AState, AChecked, AFocused, AIsDesigning);
  if (AIndex < 0) return;
  // clNone asks for no background as well: nothing but the glyph is drawn.
  if (ABrushColor == clDefault || ABrushColor == clNone) {
    FList->Draw(ACanvas->Canvas(), X, Y, AIndex);
    return;
  }
  // Background and glyph are joined off screen, so the canvas receives the finished square in one
  // draw.
  TOwned<TBitmap> ABitmap(NewFilledBitmap(FRadioButtonSize.cx, FRadioButtonSize.cy, ABrushColor));
  FList->Draw(ABitmap->Canvas(), 0, 0, AIndex);
  ACanvas->Draw(X, Y, ABitmap.get());
}

TgxRadioButtonImageList* RadioButtonImageList() {
  // A changed resolution frees the old object here, so callers should fetch the pointer anew
  // rather than keep it between calls.
  if (FRadioButtonImageList && FRadioButtonImageList->Dpi() != gxGetCurrentDPI())
    DestroyRadioButtonImageList();
  if (!FRadioButtonImageList) {
    FRadioButtonImageList = New<TgxRadioButtonImageList>();
    FRadioButtonImageList->Prepare();
  }
  return FRadioButtonImageList;
}

void PrepareRadioButtonImageList() {
  RadioButtonImageList();
}

void DestroyRadioButtonImageList() {
  FreeAndNil(FRadioButtonImageList);
  // The map lives outside the list object and has to be cleared with it, or it would still offer
  // indexes of images that are gone.
  FRadioButtonImageListIndexes.clear();
}

TSize GetRadioButtonSize() {
  return RadioButtonImageList()->GetSize();
}

// ---------------------------------------------------------------------------------------------------
// Check-box size

void CalculateCheckButtonSize() {
  FCheckButtonSize = SystemCheckBoxCellSize();
}

// Returns what the last CalculateCheckButtonSize stored. Nothing is measured on demand here, nor
// again after a change of resolution.
TSize GetCheckButtonSize() {
  return FCheckButtonSize;
}

// ---------------------------------------------------------------------------------------------------
// Indicator images

void CreateIndicatorImages() {
  // A name's position here becomes its image index, so reordering the names changes which glyph an
  // index shows.
  static const char16_t* const kNames[] = {
      u"GX_ARROWBITMAP",      u"GX_EDITBITMAP",   u"GX_INSERTBITMAP",      u"GX_MULTIDOTBITMAP",
      u"GX_MULTIARROWBITMAP", u"GX_FILTERBITMAP", u"GX_SORTBYSUMMARYVALUE"};
  if (gxIndicatorImages) return;
  for (const char16_t* AName : kNames) {
    TOwned<TBitmap> ABitmap = MakeOwned<TBitmap>();
    ABitmap->LoadFromResourceName(HInstance, AName);
    // The first bitmap sets the image size for the whole list; the others are expected to share
    // it.
    if (!gxIndicatorImages) {
      gxIndicatorImages = New<TImageList>(static_cast<TComponent*>(nullptr));
      gxIndicatorImages->SetSize(ABitmap->Width(), ABitmap->Height());
    }
    gxIndicatorImages->AddMasked(ABitmap.get(), clWhite);
  }
}

void DestroyIndicatorImages() {
  FreeAndNil(gxIndicatorImages);
}

// ---------------------------------------------------------------------------------------------------
// Scroll-bar page-area patterns

void CreateStdScrollBarBitmaps() {
  for (TBitmap*& ABitmap : StdScrollBitmaps)
    if (!ABitmap) {
      ABitmap = New<TBitmap>();
      ABitmap->SetPixelFormat(pf32bit);
      ABitmap->SetSize(8, 8);
    }
  // Both bitmaps exist by now, so the update paints them and does not call back into this
  // function.
  UpdateScrollBarBitmaps();
}

void UpdateScrollBarBitmaps() {
  if (!StdScrollBitmaps[0] || !StdScrollBitmaps[1]) {
    CreateStdScrollBarBitmaps(); // paints them
    return;
  }
  for (Integer Y = 0; Y < 8; ++Y)
    for (Integer X = 0; X < 8; ++X) {
      // A checkerboard: (0, 0) and (1, 1) take the first colour, (0, 1) and (1, 0) the second. The
      // even side of 8 lets the pattern continue unbroken when tiled.
      const bool ASameParity = (X % 2) == (Y % 2);
      StdScrollBitmaps[0]->Canvas()->SetPixels(X, Y, ASameParity ? clBtnFace : clBtnHighlight);
      StdScrollBitmaps[1]->Canvas()->SetPixels(X, Y, ASameParity ? TColor(0) : cl3DDkShadow);
    }
}

void DestroyStdScrollBarBitmaps() {
  FreeAndNil(StdScrollBitmaps[0]);
  FreeAndNil(StdScrollBitmaps[1]);
}

// ---------------------------------------------------------------------------------------------------
// System colours

void TSystemPaletteChangedNotifier::DoChanged() {
  // Rebuilding comes before the inherited call, so anything that call triggers already finds
  // images in the new colours. A list not yet made needs no reset, as its first use reads the
  // current colours.
  if (FRadioButtonImageList) FRadioButtonImageList->Reset();
  Inherited::DoChanged();
}

void CreateSystemPaletteChangedNotifier() {
  if (!FSystemPaletteChangedNotifier)
    FSystemPaletteChangedNotifier = New<TSystemPaletteChangedNotifier>(true);
}

void DestroySystemPaletteChangedNotifier() {
  FreeAndNil(FSystemPaletteChangedNotifier);
}

// ---------------------------------------------------------------------------------------------------
// Size grip and ellipse

void kxRotateSizeGrip(TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor, TkxCorner ACorner,
                      const TkxSizeGripDrawProc& ADrawProc) {
  if (R.IsEmpty()) return;
  TOwned<TgxBitmap> ABitmap = MakeOwned<TgxBitmap>(R.Width(), R.Height(), pf32bit);
  // The drawing procedure starts with the brush of the caller's canvas.
  ABitmap->Canvas()->Brush()->Assign(ACanvas->Brush());
  if (ABackgroundColor == clNone)
    ABitmap->Canvas()->CopyRect(ABitmap->ClientRect(), ACanvas->Canvas(), R);
  else
    ABitmap->gxCanvas()->FillRect(ABitmap->ClientRect(), ABackgroundColor);
  // The grip is drawn for the lower-right corner; a turn before and the same turn after carry it to
  // the corner asked for and leave the background as it was.
  auto Turn = [&] {
    // Each case must undo itself when run twice, as a half turn or a flip does. A quarter turn
    // would not, and it would also swap width and height.
    switch (ACorner) {
    case coTopLeft:
      ABitmap->Rotate(ra180);
      break;
    case coTopRight:
      ABitmap->Rotate(ra0, true);
      break;
    case coBottomLeft:
      ABitmap->Rotate(ra180, true);
      break;
    case coBottomRight:
      break;
    }
  };
  Turn();
  // The procedure gets the bitmap's own rectangle, starting at (0, 0), not R. Without a procedure
  // the background alone is drawn back.
  if (ADrawProc) ADrawProc(ABitmap->gxCanvas(), ABitmap->ClientRect());
  Turn();
  ACanvas->Draw(R.Left, R.Top, ABitmap.get());
}

void InternalRoundRect(TCanvas* ACanvas, const TRect& R) {
  // Corner ellipses nearly as large as R leave practically no straight edge: a 13 x 13 rectangle
  // gets 12 x 12 corners. Outline and fill use the canvas's current pen and brush, which the
  // caller sets beforehand.
  ACanvas->RoundRect(R.Left, R.Top, R.Right, R.Bottom, R.Width() - 1, R.Height() - 1);
}
