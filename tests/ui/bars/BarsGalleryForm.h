// A form that shows the drawing helpers of bars and menus side by side: arrows in their states, a glyph in
// the six drawing modes, the disabling hatch, the frames and the size grip. Other bar pictures join it.
#pragma once

#include "platform/forms/Forms.h"
#include "ui/bars/kxBar.h"

namespace barstest {

class TBarsGallery : public TCustomControl {
  KX_CLASS(TBarsGallery, TCustomControl)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    FGlyph = New<TBitmap>();
    FGlyph->SetWidth(16);
    FGlyph->SetHeight(16);
    TCanvas* C = FGlyph->Canvas();
    // Fuchsia is the glyph's transparent colour (its left-bottom pixel).
    C->Brush()->SetColor(clFuchsia);
    C->FillRect(TRect(0, 0, 16, 16));
    C->Brush()->SetColor(static_cast<TColor>(0x0080FF));
    C->Pen()->SetColor(static_cast<TColor>(0x004080));
    C->Ellipse(1, 1, 15, 15);
    C->Brush()->SetColor(static_cast<TColor>(0xC00000));
    C->FillRect(TRect(5, 5, 11, 11));
  }
  void Destroy() override {
    FreeAndNil(FGlyph);
    Inherited::Destroy();
  }
  // Cells of this size (at 96 DPI; scaled with the screen).
  static constexpr Integer kCell = 24;

 protected:
  void Paint() override {
    HDC DC = Canvas()->Handle();
    const Integer S = MulDiv(kCell, KxScreenDpi(), 96);
    RECT All{0, 0, Width(), Height()};
    FillRect(DC, &All, GetSysColorBrush(COLOR_BTNFACE));
    auto Cell = [S](Integer ACol, Integer ARow) {
      return TRect(ACol * S, ARow * S, ACol * S + S, ARow * S + S);
    };
    // Row 0: arrows down and right, enabled, selected (on the highlight), disabled, disabled flat.
    const struct {
      bool Enabled, Selected, Flat;
    } kArrows[] = {{true, false, false}, {true, true, false}, {false, false, false}, {false, false, true}};
    Integer Col = 0;
    for (bool Down : {true, false})
      for (const auto& A : kArrows) {
        const TRect R = Cell(Col++, 0);
        if (A.Selected) {
          RECT Rc = R;
          FillRect(DC, &Rc, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        DrawItemArrow(DC, R, Down, A.Enabled, A.Selected, A.Flat);
      }
    // Row 1: the glyph disabled, faded, grayscale, normal, dingy and shadowed.
    TkxBarGlyphState States[6];
    States[0].Enabled = false;
    States[1].Enabled = false;
    States[1].Faded = true;
    States[2].Grayed = true;
    States[4].Flat = true;
    States[5].Flat = true;
    States[5].Selected = true;
    States[5].Shadow = true;
    for (Integer I = 0; I < 6; ++I) {
      const TRect R = Cell(I, 1);
      const Integer G = MulDiv(16, KxScreenDpi(), 96), Off = (S - G) / 2;
      TransparentDraw(DC, TRect(R.Left + Off, R.Top + Off, R.Left + Off + G, R.Top + Off + G), FGlyph,
                      nullptr, -1, States[I]);
    }
    // Row 2: the hatch, frames in the shadow colour, the focus frame, the selection frame, the size grip.
    const Integer In = MulDiv(2, KxScreenDpi(), 96);
    auto Inner = [In](const TRect& R) { return TRect(R.Left + In, R.Top + In, R.Right - In, R.Bottom - In); };
    DrawDisablingHatch(DC, Inner(Cell(0, 2)));
    kxBarFrameRect(DC, Inner(Cell(1, 2)), COLOR_BTNSHADOW);
    kxBarFocusRect(DC, Inner(Cell(2, 2)));
    FrameFlatSelRect(DC, Inner(Cell(3, 2)));
    BarDrawSizeGrip(DC, Cell(4, 2));
  }

 private:
  TBitmap* FGlyph = nullptr;
};

// The gallery alone on a borderless form, 8 cells wide and 3 high.
class TBarsGalleryForm : public TForm {
  KX_CLASS(TBarsGalleryForm, TForm)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    SetBorderStyle(bsNone);
    SetPosition(poDesigned);
    const Integer S = MulDiv(TBarsGallery::kCell, KxScreenDpi(), 96);
    SetBoundsRect(TRect(40, 40, 40 + 8 * S, 40 + 3 * S));
    Gallery = New<TBarsGallery>(this);
    Gallery->SetBoundsRect(TRect(0, 0, 8 * S, 3 * S));
    Gallery->SetParent(this);
  }
  TBarsGallery* Gallery = nullptr;
};

} // namespace barstest
