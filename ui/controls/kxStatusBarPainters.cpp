// The status bar painters: the base, Standard, Flat, Office 2003 and themed (XP) painters, and the base
// size grip.
#include <map>
#include <memory>

#include "platform/gdi/WinGDI.h"
#include "platform/gdi/WinUserGdi.h"
#include "platform/window/WinUser.h"
#include "ui/controls/kxStatusBar.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"

namespace {

struct TPrototypeDeleter {
  void operator()(TkxStatusBarPainter* P) const { delete P; }
};

// The status theme's parts: the pane and the gripper (the bar itself is part 0).
constexpr int SP_PANE = 1;
constexpr int SP_GRIPPER = 3;

// The panel edges of the Standard painter by bevel.
const UINT ABorders[] = {0, BDR_SUNKENOUTER, BDR_RAISEDINNER};

// The part's true size in the status theme, measured on the screen.
TSize StatusPartSize(int APart) {
  // S starts zeroed because the outcome of GetThemePartSize is not looked at: if the call leaves S
  // alone, the caller gets an empty size and not stray values.
  SIZE S{};
  // A null window asks for the screen's device context, and ReleaseDC must be given the same null
  // window to hand it back.
  HDC DC = GetDC(nullptr);
  GetThemePartSize(static_cast<HTHEME>(OpenTheme(totStatus)), DC, APart, 0, TS_TRUE, S);
  ReleaseDC(nullptr, DC);
  return TSize(S.cx, S.cy);
}

void DrawStatusPart(TgxCanvas* ACanvas, int APart, const TRect& R) {
  DrawThemeBackground(static_cast<HTHEME>(OpenTheme(totStatus)), ACanvas->Handle(), APart, 0, R);
}

} // namespace

// Returns the one shared painter object kept for a class, making it through the class factory on
// the first request. The map owns the object, so callers must not delete it, and they must expect
// nullptr for a null class, a class without a factory or a class outside the painter hierarchy.
TkxStatusBarPainter* kxStatusBarPainterOps(TClass APainterClass) {
  // The null test has to come first, since the others read the class. The inheritance test is what
  // makes the static_cast of the factory's result below valid.
  if (!APainterClass || !APainterClass->Factory ||
      !TObject::ClassInheritsFrom(APainterClass, TkxStatusBarPainter::StaticClass()))
    return nullptr;
  // The prototypes live until the program ends; they were never created, so nothing is destroyed.
  static std::map<TClass, std::unique_ptr<TkxStatusBarPainter, TPrototypeDeleter>> Prototypes;
  auto It = Prototypes.find(APainterClass);
  if (It == Prototypes.end())
    It = Prototypes.emplace(APainterClass, static_cast<TkxStatusBarPainter*>(APainterClass->Factory())).first;
  return It->second.get();
}

// Composes the grip in memory bitmaps the size of R and copies the result to DC with one final
// blit, so the intermediate steps do not show on the target. An empty or inverted R draws nothing.
void DrawSizeGrip(HDC DC, const TRect& R, TColor AColor) {
  const Integer W = gxRectWidth(R), H = gxRectHeight(R);
  if (W <= 0 || H <= 0) return;
  struct TMemory {
    HDC DC;
    HBITMAP Bitmap;
    HGDIOBJ Old;
  };
  // Takes over a bitmap and selects it into a new memory context. The old object is kept because
  // Free needs it.
  auto Make = [&](HBITMAP ABitmap) {
    TMemory M{CreateCompatibleDC(DC), ABitmap, nullptr};
    M.Old = SelectObject(M.DC, ABitmap);
    return M;
  };
  // The order matters: a bitmap that is still selected into a context cannot be deleted, so the
  // old object goes back in first.
  auto Free = [](TMemory& M) {
    SelectObject(M.DC, M.Old);
    DeleteObject(M.Bitmap);
    DeleteDC(M.DC);
  };
  RECT ARect{0, 0, W, H};
  // The compatible bitmap is made from DC and not from a new memory context, which starts with a
  // monochrome bitmap and would yield a monochrome one.
  TMemory AColorPart = Make(CreateCompatibleBitmap(DC, W, H));
  FillRectByColor(AColorPart.DC, TRect(0, 0, W, H), AColor);
  TMemory AGrip = Make(CreateCompatibleBitmap(DC, W, H));
  DrawFrameControl(AGrip.DC, &ARect, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  TMemory AMask = Make(CreateBitmap(W, H, 1, 1, nullptr));
  // When a colour bitmap is copied to a monochrome one, pixels equal to the source's background
  // colour become 1 and the others 0. Setting the button face colour here therefore makes the next
  // blit mark the grip's lines with 0.
  SetBkColor(AGrip.DC, static_cast<COLORREF>(ColorToRGB(clBtnFace)));
  BitBlt(AMask.DC, 0, 0, W, H, AGrip.DC, 0, 0, SRCCOPY);
  // MERGEPAINT ORs the inverted mask into the target: the line pixels (mask 0) turn white, while
  // the pixels with mask 1 keep AColor.
  BitBlt(AColorPart.DC, 0, 0, W, H, AMask.DC, 0, 0, MERGEPAINT);
  BitBlt(AGrip.DC, 0, 0, W, H, AMask.DC, 0, 0, SRCPAINT);
  // The line pixels of AColorPart are white by now, so the AND lets the grip's own line colours
  // through there.
  BitBlt(AColorPart.DC, 0, 0, W, H, AGrip.DC, 0, 0, SRCAND);
  BitBlt(DC, R.Left, R.Top, W, H, AColorPart.DC, 0, 0, SRCCOPY);
  Free(AMask);
  Free(AGrip);
  Free(AColorPart);
}

// ===================================================================================================
// TkxStatusBarPainter

TRect TkxStatusBarPainter::ContentExtents(TkxCustomStatusBar* AStatusBar) {
  // The rectangle holds four margins, not a position. With a top border of 2 and a border width of
  // 3 it is 3, 5, 3, 3. DrawBorder takes the same amounts off its rectangle, so change both
  // together.
  const Integer B = AStatusBar->BorderWidth();
  return TRect(B, TopBorderSize() + B, B, B);
}

TSize TkxStatusBarPainter::GripAreaSize() {
  return gxGetValueCurrentDPI(TSize(16, 16));
}

TSize TkxStatusBarPainter::GripSize() {
  return gxGetValueCurrentDPI(TSize(12, 12));
}

// A bordered panel keeps one pixel free at the left and right of its content; a panel without
// borders keeps none.
TRect TkxStatusBarPainter::PanelContentExtents(TkxCustomStatusBar*, bool AHasBorders) {
  return AHasBorders ? TRect(1, 0, 1, 0) : TRect();
}

void TkxStatusBarPainter::DrawContainerControl(TkxStatusBarContainerPanelStyle* APanelStyle) {
  TkxCustomStatusBar* SB = APanelStyle->StatusBarControl();
  TkxStatusBarContainerControl* AContainer = APanelStyle->Container();
  // The container has its own canvas with its own origin, so the bar's bounds are restated
  // relative to the container. For a container at left 100, the bar's left edge lies at -100.
  TRect R = gxRectOffset(SB->ClientBounds(), TPoint(AContainer->Left(), AContainer->Top()), false);
  DrawBorder(SB, AContainer->Canvas(), R);
  // The fill uses the container's client bounds and not R, which DrawBorder has shrunk.
  FillBackground(SB, APanelStyle->Owner(), AContainer->Canvas(), AContainer->ClientBounds());
}

// Paints the top border and then four strips of the border width, and leaves in R what remains
// inside. Each strip is taken off R before the next is drawn, so the corners are painted once.
// With R 0, 0, 100, 20, a top border of 2 and a width of 1, R ends as 1, 3, 99, 19.
void TkxStatusBarPainter::DrawBorder(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, TRect& R) {
  DrawTopBorder(AStatusBar, ACanvas, TRect(R.Left, R.Top, R.Right, R.Top + TopBorderSize()));
  R.Top += TopBorderSize();
  const Integer B = AStatusBar->BorderWidth();
  if (B < 1) return;
  const TColor AColor = AStatusBar->Color();
  ACanvas->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + B), AColor);
  R.Top += B;
  ACanvas->FillRect(TRect(R.Left, R.Bottom - B, R.Right, R.Bottom), AColor);
  R.Bottom -= B;
  ACanvas->FillRect(TRect(R.Left, R.Top, R.Left + B, R.Bottom), AColor);
  R.Left += B;
  ACanvas->FillRect(TRect(R.Right - B, R.Top, R.Right, R.Bottom), AColor);
  R.Right -= B;
}

void TkxStatusBarPainter::DrawTopBorder(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, AStatusBar->Color());
}

// Passing no panel to FillBackground makes GetPanelColor fall back to the colour of the bar.
void TkxStatusBarPainter::DrawEmptyPanel(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R) {
  TRect ARect = R;
  DrawPanelBorder(AStatusBar, kxpbLowered, ACanvas, ARect);
  FillBackground(AStatusBar, nullptr, ACanvas, ARect);
}

// Chooses between three cases: no panel gives an empty lowered panel, an invisible panel gives
// plain background without a border, and a visible one gets its border and then its content.
void TkxStatusBarPainter::DrawPanel(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanel* APanel,
                                    TgxCanvas* ACanvas, const TRect& R) {
  if (!APanel) {
    DrawEmptyPanel(AStatusBar, ACanvas, R);
    return;
  }
  if (!APanel->Visible()) {
    FillBackground(AStatusBar, nullptr, ACanvas, R);
    return;
  }
  // Saved after the early returns so that each save meets its RestoreState, which also undoes the
  // clipping set by ExcludeSizeGripArea.
  ACanvas->SaveState();
  TRect ARect = R;
  DrawPanelBorder(AStatusBar, GetPanelBevel(APanel), ACanvas, ARect);
  bool ADone = false;
  // The handler receives the area inside the border, which is already drawn. Setting ADone to true
  // suppresses the default content; leaving it false lets that be drawn over the handler's output.
  if (APanel->OnDrawPanel) APanel->OnDrawPanel(APanel, ACanvas, ARect, ADone);
  if (!ADone) {
    if (APanel->PanelStyle()) {
      ExcludeSizeGripArea(AStatusBar, ACanvas);
      APanel->PanelStyle()->DrawContent(ACanvas, ARect, this);
    } else {
      FillBackground(AStatusBar, APanel, ACanvas, ARect);
    }
  }
  ACanvas->RestoreState();
}

void TkxStatusBarPainter::DrawSimplePanel(TkxCustomStatusBar* AStatusBar, const String& AText,
                                          TgxCanvas* ACanvas, const TRect& R) {
  TRect ARect = R;
  DrawPanelBorder(AStatusBar, kxpbLowered, ACanvas, ARect);
  ACanvas->SaveState();
  // An empty text leaves just the border.
  if (!AText.empty()) {
    ExcludeSizeGripArea(AStatusBar, ACanvas);
    DrawSimplePanelText(AStatusBar, AText, ACanvas, ARect);
  }
  ACanvas->RestoreState();
}

// Without a grip there is nothing to keep clear.
void TkxStatusBarPainter::ExcludeSizeGripArea(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas) {
  const TRect R = AStatusBar->ViewInfo()->SizeGripAreaRect();
  if (!gxRectIsEmpty(R)) ACanvas->ExcludeClipRect(R);
}

// R is passed by value, so the two pixel side margins stay local. The colour starts as the bar
// font's, passes through the painter's AdjustTextColor, and goes to the bar's own AdjustTextColor
// if it is still clDefault.
void TkxStatusBarPainter::DrawSimplePanelText(TkxCustomStatusBar* AStatusBar, const String& AText,
                                              TgxCanvas* ACanvas, TRect R) {
  // A clear brush keeps the text from painting a box over the background. The brush is set to
  // solid at the end, whatever style it had before.
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->SetFont(AStatusBar->Font());
  TColor AColor = AStatusBar->Font()->Color();
  AdjustTextColor(AStatusBar, AColor, true);
  if (AColor == clDefault) AStatusBar->AdjustTextColor(AColor, true);
  // Has to follow SetFont, which brings in the bar font with its own colour.
  ACanvas->Font()->SetColor(AColor);
  R.Left += 2;
  R.Right -= 2;
  ACanvas->DrawTexT(AText, R, gxtfLeft | gxtfVCenter | gxtfSingleLine, AStatusBar->Enabled());
  ACanvas->Brush()->SetStyle(bsSolid);
}

void TkxStatusBarPainter::DrawSizeGrip(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R) {
  ::DrawSizeGrip(ACanvas->Handle(), R, AStatusBar->Color());
}

TkxStatusBarPanelBevel TkxStatusBarPainter::GetPanelBevel(TkxStatusBarPanel* APanel) {
  if (!APanel) return kxpbLowered;
  // A style with an internal bevel overrides the panel's Bevel, so the painter draws no border
  // around it.
  if (APanel->PanelStyle() && APanel->PanelStyle()->InternalBevel()) return kxpbNone;
  return APanel->Bevel();
}

TColor TkxStatusBarPainter::GetPanelColor(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanel* APanel) {
  if (APanel && APanel->PanelStyle()) return APanel->PanelStyle()->Color();
  return AStatusBar->Color();
}

// ===================================================================================================
// Standard

TRect TkxStatusBarStandardPainter::PanelBorderSizes(TkxStatusBarPanelBevel ABevel) {
  return ABevel == kxpbNone ? TRect() : TRect(2, 2, 2, 2);
}

void TkxStatusBarStandardPainter::DrawPanelBorder(TkxCustomStatusBar*, TkxStatusBarPanelBevel ABevel,
                                                  TgxCanvas* ACanvas, TRect& R) {
  if (ABevel == kxpbNone) return;
  RECT ARect{R.Left, R.Top, R.Right, R.Bottom};
  // ABevel is the index into ABorders, so that table must keep the order of the bevel enumeration.
  // BF_ADJUST shrinks ARect to the inside of the edge, which is then handed back through R.
  DrawEdge(ACanvas->Handle(), &ARect, ABorders[ABevel], BF_RECT | BF_ADJUST);
  R = TRect(ARect.left, ARect.top, ARect.right, ARect.bottom);
}

void TkxStatusBarStandardPainter::DrawPanelSeparator(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas,
                                                     const TRect& R) {
  ACanvas->FillRect(R, AStatusBar->Color());
}

void TkxStatusBarStandardPainter::FillBackground(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanel* APanel,
                                                 TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, GetPanelColor(AStatusBar, APanel));
}

// ===================================================================================================
// Flat

TRect TkxStatusBarFlatPainter::PanelBorderSizes(TkxStatusBarPanelBevel ABevel) {
  return ABevel == kxpbNone ? TRect() : TRect(1, 1, 1, 1);
}

void TkxStatusBarFlatPainter::DrawPanelBorder(TkxCustomStatusBar*, TkxStatusBarPanelBevel ABevel,
                                              TgxCanvas* ACanvas, TRect& R) {
  if (ABevel == kxpbNone) return;
  ACanvas->FrameRect(R, clBtnShadow);
  // The frame is one pixel thick and PanelBorderSizes gives 1 per side, so 0, 0, 100, 20 becomes
  // 1, 1, 99, 19. A thicker frame would need both changed.
  R = gxRectContent(R, PanelBorderSizes(ABevel));
}

// ===================================================================================================
// Office 2003

TRect TkxStatusBarOffice11Painter::PanelBorderSizes(TkxStatusBarPanelBevel ABevel) {
  return ABevel == kxpbNone ? TRect() : TRect(1, 1, 1, 1);
}

void TkxStatusBarOffice11Painter::DrawBorder(TkxCustomStatusBar*, TgxCanvas* ACanvas, TRect& R) {
  // The gradient covers the whole of R and not just its edge, so it also lies beneath the panels.
  // The caller gets R back one pixel smaller on each side.
  Office11FillTubeGradientRect(ACanvas->Handle(), R, kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2,
                               false);
  R = gxRectInflate(R, -1, -1);
}

void TkxStatusBarOffice11Painter::DrawPanelBorder(TkxCustomStatusBar*, TkxStatusBarPanelBevel ABevel,
                                                  TgxCanvas* ACanvas, TRect& R) {
  if (ABevel == kxpbNone) return;
  ACanvas->FrameRect(R, kxGetMiddleRGB(kxOffice11ToolbarsColor2, clBlack, 90));
  // As in the Flat painter, the sizes taken off must match the one pixel frame.
  R = gxRectContent(R, PanelBorderSizes(ABevel));
}

void TkxStatusBarOffice11Painter::DrawSizeGrip(TkxCustomStatusBar*, TgxCanvas* ACanvas, const TRect& R) {
  Office11DrawSizeGrip(ACanvas->Handle(), R, clDefault, clDefault);
}

// ===================================================================================================
// XP (themed)

TSize TkxStatusBarXPPainter::GripAreaSize() {
  return StatusPartSize(SP_GRIPPER);
}

Integer TkxStatusBarXPPainter::SeparatorSize() {
  // The separator is as wide as the theme's pane part, which DrawPanelSeparator then draws into
  // it.
  return StatusPartSize(SP_PANE).cx;
}

void TkxStatusBarXPPainter::DrawBorder(TkxCustomStatusBar*, TgxCanvas* ACanvas, TRect& R) {
  // Part 0 is painted over all of R, background included. After that just the top moves; unlike
  // the base painter, the bar's border width plays no part here.
  DrawStatusPart(ACanvas, 0, R);
  R.Top += TopBorderSize();
}

void TkxStatusBarXPPainter::DrawPanelSeparator(TkxCustomStatusBar*, TgxCanvas* ACanvas, const TRect& R) {
  DrawStatusPart(ACanvas, SP_PANE, R);
}

void TkxStatusBarXPPainter::DrawSizeGrip(TkxCustomStatusBar*, TgxCanvas* ACanvas, const TRect& R) {
  DrawStatusPart(ACanvas, SP_GRIPPER, R);
}
