// Check marks: glyph strips, skin painters, the button theme and the classic look.
#include "ui/controls/gxCheckMarks.h"

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

// Turns a check state and a mouse state into pixels. DrawEditCheck settles the source of the mark
// and hands over to one path: a cell cut from a strip, a painter's button, a themed part, or a
// classic border followed by its content. GetEditCheckSize applies the same preference for glyph,
// then painter, so a rectangle measured with it fits what is drawn. The classic tick goes through
// DrawCheck, which calls PrepareCheckMask before it touches the shared mask. That mask and its
// size live in file-level variables until gxCheckMarksUnitFinalize deletes the bitmap.
const TgxButtonState CheckStateToButtonState[4] = {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled};

namespace {

constexpr Integer kCheckBoxPart = 3; // the button theme's check box
// Rows follow TgxCheckBoxState and columns TgxEditCheckState, so a checked, pressed mark reads row
// 1, column 2 and gets state 7. Reordering either enum breaks the table.
constexpr Integer ANativeCheckStateMap[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
// Indexed by TgxEditCheckState: a pressed or disabled mark takes the button face, the other two
// the window colour.
constexpr TColor AColors[4] = {clWindow, clWindow, clBtnFace, clBtnFace};
// Indexed by TgxCheckBoxNullValueShowingStyle. The first entry stands for nssUnchecked, which
// DrawEditCheck has already turned into a plain unchecked state.
constexpr UINT AGrayedShowingStyleMap[3] = {0, DFCS_INACTIVE, DFCS_CHECKED};

// The tick: black where the system's checked check box differs from its unchecked one.
HBITMAP FCheckMask = nullptr;
// The size FCheckMask was made for; it means something only while that handle is set.
TSize FCheckMaskSize;
bool FUnitRegistered = false;

TSize StandardCheckButtonSize() {
  if (TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager())
    if (TgxCustomLookAndFeelPainter* APainter = AManager->GetPainter(lfsStandard))
      return APainter->CheckButtonSize();
  // Used when there is no painters manager or it has no standard painter, so the mask gets a size
  // in any case.
  return TSize(13, 13);
}

// Made on first use; made again for a new standard size (the screen's DPI changed).
void PrepareCheckMask() {
  const TSize ASize = StandardCheckButtonSize();
  if (FCheckMask && ASize == FCheckMaskSize) return;
  // Frees the mask of the former size before its handle is overwritten, which would leak the
  // bitmap. On first use there is no mask and this does nothing.
  gxCheckMarksUnitFinalize();
  // The flag outlives each mask, so a remade mask does not register the finalizer a second time.
  if (!FUnitRegistered) {
    if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->AddUnit(nullptr, &gxCheckMarksUnitFinalize);
    FUnitRegistered = true;
  }
  FCheckMask = CreateBitmap(ASize.cx, ASize.cy, 1, 1, nullptr);
  FCheckMaskSize = ASize;
  HDC AMaskDC = CreateCompatibleDC(nullptr);
  HGDIOBJ AOldMask = SelectObject(AMaskDC, FCheckMask);
  // White means "no tick here". If the system bitmap cannot be loaded the mask stays white, and
  // DrawCheck then leaves its target as it was.
  PatBlt(AMaskDC, 0, 0, ASize.cx, ASize.cy, WHITENESS);
  if (HBITMAP ASystem = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES))) {
    HDC ASystemDC = CreateCompatibleDC(nullptr);
    HGDIOBJ AOldSystem = SelectObject(ASystemDC, ASystem);
    // The unchecked box is the first cell and the checked one starts ASize.cx to its right. At 13
    // pixels wide, mask pixel 5 compares columns 5 and 18. The border is equal in both cells and
    // drops out, leaving the tick alone.
    for (Integer Y = 0; Y < ASize.cy; ++Y)
      for (Integer X = 0; X < ASize.cx; ++X)
        if (GetPixel(ASystemDC, X + ASize.cx, Y) != GetPixel(ASystemDC, X, Y)) SetPixel(AMaskDC, X, Y, 0);
    SelectObject(ASystemDC, AOldSystem);
    DeleteDC(ASystemDC);
    DeleteObject(ASystem);
  }
  // The mask must leave this DC before the DC goes, since GDI lets a bitmap be selected into one
  // DC at a time and DrawCheck selects it into its own.
  SelectObject(AMaskDC, AOldMask);
  DeleteDC(AMaskDC);
}

bool IsUltraFlatOrOffice11(TgxEditBorderStyle ABorderStyle) {
  return ABorderStyle == ebsUltraFlat || ABorderStyle == ebsOffice11;
}

void DrawGlyphCheck(TgxCanvas* ACanvas, const TRect& R, TgxCheckBoxState AState,
                    TgxEditCheckState ACheckState, TBitmap* AGlyph, Integer AGlyphCount, bool ASupportGrayed,
                    TColor ABackgroundColor) {
  // In a strip of 6 cells, 78 pixels wide, a pressed checked mark has index 1 + 3 = 4. Cells are
  // 78 / 6 = 13 wide, so the copy starts at x = 52.
  const Integer AIndex = GetEditCheckGlyphIndex(AState, ACheckState, ASupportGrayed, AGlyphCount);
  const Integer ACellWidth = AGlyph->Width() / AGlyphCount;
  TOwned<TBitmap> ABitmap = MakeOwned<TBitmap>();
  // The cell is cut into a private bitmap, so the caller's strip is only read and DrawGlyph gets a
  // picture of just one mark.
  ABitmap->Assign(AGlyph);
  ABitmap->SetSize(R.Width(), R.Height());
  // Centres the mark's height in the strip: a strip 17 high and a mark 13 high start at row 2.
  // There is no such centring across, so R should be as wide as a cell.
  const Integer ATop = (AGlyph->Height() - R.Height()) / 2;
  ABitmap->Canvas()->CopyRect(TRect(0, 0, R.Width(), R.Height()), AGlyph->Canvas(),
                              Bounds(AIndex * ACellWidth, ATop, R.Width(), R.Height()));
  // clNone is a marker for "no background" and is passed on as it is; real colours, system ones
  // included, are resolved to RGB.
  DrawGlyph(ACanvas, R.Left, R.Top, ABitmap.get(), ACheckState != ecsDisabled,
            ABackgroundColor == clNone ? clNone : ColorToRGB(ABackgroundColor));
}

TColor UltraFlatBorderColor(TgxEditBorderStyle ABorderStyle, TgxEditCheckState ACheckState, bool AIsDesigning,
                            bool AFocused) {
  const bool AIsOffice11 = ABorderStyle == ebsOffice11;
  // An Office 11 mark at rest has a dark text-coloured border. Focus, design time or any other
  // check state falls through to the rules below.
  if (AIsOffice11 && ACheckState == ecsNormal && !AIsDesigning && !AFocused) return clBtnText;
  // A disabled mark is not highlighted, even when focused or at design time, and ends up with the
  // shadow colour.
  const bool AHighlight = ACheckState == ecsHot || ACheckState == ecsPressed ||
                          (AIsDesigning && ACheckState != ecsDisabled) ||
                          (ACheckState == ecsNormal && AFocused);
  return AHighlight ? GetEditBorderHighlightColor(AIsOffice11) : clBtnShadow;
}

void DrawCheckBoxBorder(TgxCanvas* ACanvas, TRect R, TgxCheckBoxState AState, TgxEditCheckState ACheckState,
                        TgxEditBorderStyle ABorderStyle, bool ANativeStyle, TColor ABorderColor,
                        TColor ABackgroundColor, bool AIsDesigning, bool AFocused) {
  // The themed part contains border, box and tick together, so the border settings are ignored and
  // DrawEditCheck skips the content step for this style.
  if (ANativeStyle) {
    if (const TkxTheme ATheme = OpenTheme(totButton))
      DrawThemeBackground(ATheme, ACanvas->Handle(), kCheckBoxPart, GetCheckNativeState(AState, ACheckState),
                          R);
    return;
  }
  // The offset and the border's width add up to 2. A border 1 wide leaves an offset of 1: one ring
  // of background, one of border, and the content begins 2 pixels in, where DrawCheckBoxContent
  // expects it.
  const Integer AOffset = GetEditCheckBorderOffset(ABorderStyle, false, false, nullptr);
  if (AOffset > 0) {
    // With clNone the ring keeps whatever is already on the canvas.
    if (ABackgroundColor != clNone) ACanvas->FrameRect(R, ABackgroundColor, AOffset);
    R = gxRectInflate(R, -AOffset);
  }
  switch (ABorderStyle) {
  case ebsSingle:
    ACanvas->FrameRect(R, ABorderColor);
    break;
  case ebsThick:
    ACanvas->FrameRect(R, ABorderColor, 2);
    break;
  case ebsFlat:
    ACanvas->DrawEdge(R, true, true);
    // The edge takes the outermost ring; this fills the second one, so the content still starts 2
    // pixels in.
    ACanvas->FrameRect(gxRectInflate(R, -1), clBtnFace);
    break;
  case ebs3D:
    ACanvas->DrawEdge(R, true, true);
    ACanvas->DrawComplexFrame(gxRectInflate(R, -1), cl3DDkShadow, cl3DLight);
    break;
  case ebsUltraFlat:
  case ebsOffice11:
    ACanvas->FrameRect(R, UltraFlatBorderColor(ABorderStyle, ACheckState, AIsDesigning, AFocused));
    break;
  default:
    break;
  }
}

UINT WindowsCheckBoxFlags(TgxCheckBoxState AState, TgxEditCheckState ACheckState,
                          TgxEditBorderStyle ABorderStyle,
                          TgxCheckBoxNullValueShowingStyle AGrayedShowingStyle) {
  UINT AFlags = 0;
  if (ACheckState == ecsDisabled) {
    // A disabled box counts as empty when unchecked, or when grayed in a style other than
    // nssGrayedChecked. Empty boxes get DFCS_PUSHED in place of DFCS_CHECKED, so a disabled
    // unchecked flat box ends as DFCS_INACTIVE, DFCS_PUSHED, DFCS_BUTTON3STATE and DFCS_FLAT.
    const bool AEmpty =
        AState == cbsUnchecked || (AState == cbsGrayed && AGrayedShowingStyle != nssGrayedChecked);
    AFlags = DFCS_INACTIVE | (AEmpty ? DFCS_PUSHED : DFCS_CHECKED) | DFCS_BUTTON3STATE;
  } else {
    if (AState == cbsChecked) AFlags = DFCS_CHECKED;
    // This assigns and does not add, which is fine because a grayed state has not set DFCS_CHECKED
    // above. DFCS_PUSHED must be added after it.
    if (AState == cbsGrayed) AFlags = AGrayedShowingStyleMap[AGrayedShowingStyle] | DFCS_BUTTON3STATE;
    if (ACheckState == ecsPressed) AFlags |= DFCS_PUSHED;
  }
  return AFlags | (ABorderStyle == ebs3D ? 0 : DFCS_FLAT);
}

void DrawCheckBoxContent(TgxCanvas* ACanvas, const TRect& R, TgxCheckBoxState AState,
                         TgxEditCheckState ACheckState, TgxEditBorderStyle ABorderStyle,
                         TgxCheckBoxNullValueShowingStyle AGrayedShowingStyle) {
  // Leaves out the 2 pixels that DrawCheckBoxBorder used for its offset and border.
  const TRect C = gxRectInflate(R, -2);
  if (IsUltraFlatOrOffice11(ABorderStyle)) {
    ACanvas->FillRect(C, GetCheckBoxContentColor(ABorderStyle, AState, ACheckState, AGrayedShowingStyle));
    // The background is filled first because DrawCheck paints only the tick's pixels. A grayed
    // tick is as pale as a disabled one; for nssInactive there is no tick and the background alone
    // shows the state.
    if (AState == cbsChecked || (AState == cbsGrayed && AGrayedShowingStyle == nssGrayedChecked))
      DrawCheck(ACanvas, C, ACheckState == ecsDisabled || AState == cbsGrayed ? clBtnShadow : clBtnText);
    return;
  }
  ACanvas->SaveClipRegion();
  // Restores the clip region on each way out, an exception included.
  auto ARestore = Finally([&] { ACanvas->RestoreClipRegion(); });
  ACanvas->IntersectClipRect(C);
  // The system draws its box with its own border, so it gets the full mark again while the clip
  // admits only C. For R of 0..13, C is 2..11 and the frame 0..13: the system's border falls
  // outside the clip and the one drawn before survives.
  RECT AFrame = gxRectInflate(C, 2);
  DrawFrameControl(ACanvas->Handle(), &AFrame, DFC_BUTTON,
                   DFCS_BUTTONCHECK |
                       WindowsCheckBoxFlags(AState, ACheckState, ABorderStyle, AGrayedShowingStyle));
}

} // namespace

void gxCheckMarksUnitFinalize() {
  // Clearing the handle afterwards makes a repeated call harmless and tells PrepareCheckMask to
  // build a new mask.
  if (FCheckMask) DeleteObject(FCheckMask);
  FCheckMask = nullptr;
}

void DrawCheck(TgxCanvas* ACanvas, const TRect& C, TColor AColor) {
  // Must come first: both the mask and its size, used below, may be replaced here.
  PrepareCheckMask();
  HDC DC = ACanvas->Handle();
  ACanvas->SaveClipRegion();
  auto ARestore = Finally([&] { ACanvas->RestoreClipRegion(); });
  ACanvas->IntersectClipRect(C);
  HDC AMaskDC = CreateCompatibleDC(DC);
  HGDIOBJ AOldMask = SelectObject(AMaskDC, FCheckMask);
  HBRUSH ABrush = CreateSolidBrush(ColorToRGB(AColor));
  HGDIOBJ AOldBrush = SelectObject(DC, ABrush);
  // When a monochrome bitmap is copied to a colour DC, its 0 bits take the text colour and its 1
  // bits the background colour. Black and white keep the mask pure, which the raster operation
  // relies on.
  const COLORREF AOldText = SetTextColor(DC, 0);
  const COLORREF AOldBk = SetBkColor(DC, 0xFFFFFF);
  // The operation computes ((D xor P) and S) xor P. A white mask pixel gives D back, so the target
  // is kept; a black one gives P, the brush colour. The mask covers the whole mark, border
  // included, while C starts 2 pixels in, hence the shift by 2.
  BitBlt(DC, C.Left - 2, C.Top - 2, FCheckMaskSize.cx, FCheckMaskSize.cy, AMaskDC, 0, 0,
         0x00B8074A); // PSDPxax
  SetBkColor(DC, AOldBk);
  SetTextColor(DC, AOldText);
  // The brush has to be out of the DC before it can be deleted, and the mask out of its DC so that
  // the next call can select it.
  SelectObject(DC, AOldBrush);
  DeleteObject(ABrush);
  SelectObject(AMaskDC, AOldMask);
  DeleteDC(AMaskDC);
}

TColor GetCheckBoxContentColor(TgxEditBorderStyle ABorderStyle, TgxCheckBoxState AState,
                               TgxEditCheckState ACheckState,
                               TgxCheckBoxNullValueShowingStyle AGrayedShowingStyle) {
  const bool AInactiveGrayed = AState == cbsGrayed && AGrayedShowingStyle == nssInactive;
  // The other styles ignore hot highlighting; an inactive grayed state wins over the mouse state.
  if (!IsUltraFlatOrOffice11(ABorderStyle)) return AInactiveGrayed ? clBtnFace : AColors[ACheckState];
  switch (ACheckState) {
  case ecsHot:
  case ecsPressed:
    // In the ultra-flat and Office 11 styles the mouse state wins, so a hot grayed mark is
    // highlighted like any other.
    return GetEditButtonHighlightColor(ACheckState == ecsPressed, ABorderStyle == ebsOffice11);
  case ecsNormal:
    return AInactiveGrayed ? clBtnFace : clWindow;
  default:
    return clBtnFace;
  }
}

void DrawEditCheck(TgxCanvas* ACanvas, const TRect& R, TgxCheckBoxState AState, TgxEditCheckState ACheckState,
                   TBitmap* AGlyph, Integer AGlyphCount, TgxEditBorderStyle ABorderStyle, bool ANativeStyle,
                   TColor ABorderColor, TColor ABackgroundColor, bool ADrawBackground, bool AIsDesigning,
                   bool AFocused, bool ASupportGrayed, TgxCustomLookAndFeelPainter* APainter,
                   TgxCheckBoxNullValueShowingStyle AGrayedShowingStyle) {
  if (!ADrawBackground) ABackgroundColor = clNone;
  // Done before a source is chosen, so glyphs, painters, the theme and the classic look all see a
  // plain unchecked mark.
  if (AState == cbsGrayed && AGrayedShowingStyle == nssUnchecked) AState = cbsUnchecked;
  if (IsGlyphValid(AGlyph, AGlyphCount)) {
    DrawGlyphCheck(ACanvas, R, AState, ACheckState, AGlyph, AGlyphCount, ASupportGrayed, ABackgroundColor);
  } else if (APainter) {
    if (ADrawBackground) ACanvas->FillRect(R, ABackgroundColor);
    APainter->DrawCheckButton(ACanvas, R, CheckStateToButtonState[ACheckState], AState);
  } else {
    DrawCheckBoxBorder(ACanvas, R, AState, ACheckState, ABorderStyle, ANativeStyle, ABorderColor,
                       ABackgroundColor, AIsDesigning, AFocused);
    if (!ANativeStyle)
      DrawCheckBoxContent(ACanvas, R, AState, ACheckState, ABorderStyle, AGrayedShowingStyle);
  }
}

TSize GetEditCheckSize(TgxCanvas* /*ACanvas*/, bool ANativeStyle, TBitmap* AGlyph, Integer AGlyphCount,
                       TgxCustomLookAndFeelPainter* APainter) {
  if (IsGlyphValid(AGlyph, AGlyphCount)) return TSize(AGlyph->Width() / AGlyphCount, AGlyph->Height());
  if (!APainter) {
    TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
    if (!AManager) return TSize(13, 13);
    // ANativeStyle is only a request here; AreVisualStylesMustBeUsed decides whether the native
    // painter's size applies.
    APainter =
        AManager->GetPainter(AreVisualStylesMustBeUsed(ANativeStyle, totButton) ? lfsNative : lfsStandard);
  }
  return APainter->CheckButtonSize();
}

Integer GetEditCheckBorderOffset(TgxEditBorderStyle ABorderStyle, bool ANativeCheckBox, bool AHasGlyph,
                                 TgxCustomLookAndFeelPainter* APainter) {
  // Those sources cover the whole rectangle themselves, so there is no separate border to make
  // room for.
  if (ANativeCheckBox || AHasGlyph || APainter) return 0;
  return 2 - GetContainerBorderWidth(ABorderStyle);
}

Integer GetEditCheckBorderOffset(TgxLookAndFeelKind ALookAndFeelKind, bool ANativeCheckBox, bool AHasGlyph,
                                 TgxCustomLookAndFeelPainter* APainter) {
  if (ANativeCheckBox || AHasGlyph || APainter) return 0;
  return 2 - GetContainerBorderWidth(ALookAndFeelKind);
}

Integer GetEditCheckGlyphIndex(TgxCheckBoxState AState, TgxEditCheckState ACheckState, bool ASupportGrayed,
                               Integer AGlyphCount) {
  // Without ASupportGrayed, strips of 3, 5 or 6 cells have three a state, and strips of 2, 4 or 8
  // have two.
  const Integer ACellsPerState = ASupportGrayed || AGlyphCount % 3 == 0 || AGlyphCount % 2 == 1 ? 3 : 2;
  // Two cells a state have no grayed cell: grayed shows the unchecked one, pressed or not.
  if (ACellsPerState == 2 && AState == cbsGrayed) return 0;
  Integer Result = static_cast<Integer>(AState) + (ACheckState == ecsPressed ? ACellsPerState : 0);
  // Wraps a pressed index the strip has no cell for. With 3 cells, pressed and checked gives 1 + 3
  // = 4, and 4 % 3 = 1 is the normal checked cell. With 6 cells index 4 exists and stays.
  if (Result >= AGlyphCount && Result > ACellsPerState - 1) Result = Result % ACellsPerState;
  return Result;
}

bool IsGlyphValid(TBitmap* AGlyph, Integer AGlyphCount) {
  // Callers divide by AGlyphCount after this test, so a count of zero or less has to fail here.
  return AGlyphCount > 0 && IsGlyphAssigned(AGlyph);
}

Integer GetCheckNativeState(TgxCheckBoxState AState, TgxEditCheckState ACheckState) {
  return ANativeCheckStateMap[AState][ACheckState];
}
