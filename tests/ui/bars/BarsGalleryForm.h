// A form that shows the drawing helpers of bars and menus side by side: arrows in their states, a glyph in
// the six drawing modes, the disabling hatch, the frames and the size grip. With a bar manager of a style
// the form also gets a main menu with sub-menus, a toolbar of edit and combo items, and a panel holding the
// helpers whose context menu is a bar popup menu.
#pragma once

#include <functional>

#include "BarsModalScript.h"
#include "BarsToolbarGallery.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarCustomizationForm.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarDesignPopups.h"
#include "ui/bars/kxBarEdit.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarQuickControl.h"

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

// The gallery form at (ALeft, ATop), 420 x 260 at 96 DPI, with a bar manager of the style:
// - the main menu File, Edit and View; File holds New (Ctrl+N), Open, the sub-menu Recent (three files),
//   Save (Ctrl+S) and, in a group of its own, Exit; Edit and View hold a few commands, View a checked one;
// - the toolbar "Format" with the edit item Find showing its text, the combo Size showing its entry, and
//   Bold and Italic buttons;
// - below them a panel filling the rest, holding the helpers, whose context menu is the popup menu Cut,
//   Copy, Paste and, in a group, Properties (through the manager's popup menu links).
struct TBarsGalleryWithBars : TGalleryForm {
  TBarsGalleryForm* GalleryForm = nullptr;
  TkxBarControl *MainMenu = nullptr, *Format = nullptr;
  TkxBarSubItem *File = nullptr, *Recent = nullptr;
  TkxBarEdit* Find = nullptr;
  TkxBarCombo* Size = nullptr;
  TPanel* Panel = nullptr;
  TkxBarPopupMenu* Context = nullptr;

  TBarsGalleryWithBars(TkxBarManagerStyle AStyle, Integer ALeft, Integer ATop)
      : TGalleryForm(AStyle, NewForm(ALeft, ATop)), GalleryForm(static_cast<TBarsGalleryForm*>(Form)) {
    Manager->SetMenuAnimations(maNone);
    Manager->SetMenusShowRecentItemsFirst(false);
    TkxBar* B = Bar(u"Main menu");
    B->SetIsMainMenu(true);
    Manager->SetMainMenuBar(B);
    B->SetWholeRow(true);
    File = Menu(B, u"&File");
    auto* NewFile = Item(u"&New", 1);
    NewFile->SetShortCut(ShortCut(static_cast<Word>('N'), TShiftState{ssCtrl}));
    File->ItemLinks()->Add(NewFile);
    File->ItemLinks()->Add(Item(u"&Open...", 2));
    Recent = Item<TkxBarSubItem>(u"&Recent");
    for (const char16_t* F : {u"1 report.txt", u"2 notes.txt", u"3 plan.txt"})
      Recent->ItemLinks()->Add(Item(F));
    File->ItemLinks()->Add(Recent);
    auto* Save = Item(u"&Save", 3);
    Save->SetShortCut(ShortCut(static_cast<Word>('S'), TShiftState{ssCtrl}));
    File->ItemLinks()->Add(Save)->SetBeginGroup(true);
    File->ItemLinks()->Add(Item(u"E&xit"))->SetBeginGroup(true);
    TkxBarSubItem* Edit = Menu(B, u"&Edit");
    for (const char16_t* C : {u"&Undo", u"Cu&t", u"&Copy", u"&Paste"})
      Edit->ItemLinks()->Add(Item(C));
    TkxBarSubItem* View = Menu(B, u"&View");
    auto* Toolbar = Item(u"&Toolbar");
    Toolbar->SetButtonStyle(bsChecked);
    Toolbar->SetDown(true);
    View->ItemLinks()->Add(Toolbar);
    View->ItemLinks()->Add(Item(u"&Status bar"));
    for (TkxBarSubItem* S : {File, Recent, Edit, View})
      S->ItemLinks()->RefreshVisibilityLists();
    MainMenu = Docked(B, dsTop, true);

    B = Bar(u"Format");
    Find = Item<TkxBarEdit>(u"Find");
    Find->SetShowCaption(true);
    Find->SetText(u"Quarterly report");
    Find->SetWidth(Scaled(110));
    B->ItemLinks()->Add(Find);
    Size = Item<TkxBarCombo>(u"Size");
    Size->SetShowCaption(true);
    Size->SetWidth(Scaled(50));
    for (const char16_t* S : {u"8", u"10", u"12", u"14", u"18"})
      Size->Items()->Add(S);
    Size->SetItemIndex(2);
    B->ItemLinks()->Add(Size);
    B->ItemLinks()->Add(Item(u"Bold", 4))->SetBeginGroup(true);
    B->ItemLinks()->Add(Item(u"Italic", 5));
    Format = Docked(B, dsTop, true);

    Panel = New<TPanel>(Form);
    Panel->SetParent(Form);
    Panel->SetAlign(alClient);
    GalleryForm->Gallery->SetParent(Panel);
    GalleryForm->Gallery->SetBounds(Scaled(8), Scaled(8), GalleryForm->Gallery->Width(),
                                    GalleryForm->Gallery->Height());
    Context = New<TkxBarPopupMenu>(Form);
    Context->ItemLinks()->Add(Item(u"Cu&t", 5));
    Context->ItemLinks()->Add(Item(u"&Copy", 1));
    Context->ItemLinks()->Add(Item(u"&Paste", 2));
    Context->ItemLinks()->Add(Item(u"P&roperties"))->SetBeginGroup(true);
    TkxBarPopupMenuLink* Link = Manager->PopupMenuLinks()->Add();
    Link->SetControl(Panel);
    Link->SetPopupMenu(Context);
    Redraw();
  }
  ~TBarsGalleryWithBars() {
    if (kxBarCustomizingForm()) kxBarCustomizing(Manager, false);
    Form->Free();
  }

  // What customizing shows on the gallery (each closed by the caller or by the gallery's end):
  // - the customization window on its page;
  TkxBarCustomizationForm* OpenCustomizationWindow(TTabSheet* TkxBarCustomizationForm::*APage) {
    kxBarCustomizing(Manager, true);
    auto* W = dynamic_cast<TkxBarCustomizationForm*>(kxBarCustomizingForm());
    if (W) W->PageControl->SetActivePage(W->*APage);
    Application->ProcessMessages();
    return W;
  }
  // - the customization pop-up of a link of a toolbar, opened at the link's bottom-left corner;
  TkxBarCustomizingPopup* OpenCustomizationPopup(TkxBarControl* AToolbar, Integer ALink) {
    TkxBarItemLink* L = AToolbar->ItemLinks()->Items(ALink);
    TkxBarDesignController* D = BarDesignController();
    D->SelectItem(L, soExclusive);
    const TRect R = AToolbar->GetItemScreenRect(static_cast<TkxBarItemControl*>(L->Control()));
    SetCursorPos(R.Left, R.Bottom);
    D->ShowCustomizePopup(AToolbar, L);
    Application->ProcessMessages();
    return D->CustomizationPopup();
  }
  // - the toolbars pop-up at (AX, AY) (screen), which the caller frees;
  TkxBarToolbarsPopup* OpenToolbarsPopup(Integer AX, Integer AY) {
    TkxBarToolbarsPopup* Popup = nullptr;
    Manager->OnShowToolbarsPopup = [&](TkxBarManager*, TkxBarItemLinks* L) {
      Popup = dynamic_cast<TkxBarToolbarsPopup*>(L->BarControl());
    };
    SetCursorPos(AX, AY);
    BarDesignController()->ShowToolbarsPopup(Manager, Format->Painter());
    Manager->OnShowToolbarsPopup = nullptr;
    Application->ProcessMessages();
    return Popup;
  }
  // - the quick pop-up of the toolbar Format's mark, which shows for it (the pop-up goes when the mark
  //   goes back to normal).
  TkxBarPopupControl* OpenQuickPopup() {
    Format->Bar()->SetShowMark(true);
    Application->ProcessMessages();
    Format->SetMarkState(msPressed);
    Application->ProcessMessages();
    return Format->FQuickPopup;
  }
  // - a modal dialog that AOpen runs: at its first idle turn, painted, AAtIdle gets it and closes it.
  //   Whether it did.
  static bool AtModalDialog(const std::function<void()>& AOpen,
                            const std::function<void(TCustomForm*)>& AAtIdle) {
    TScript Script({[&](TCustomForm* F) {
      RedrawWindow(F->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      AAtIdle(F);
    }});
    AOpen();
    return Script.StepsRun() == 1;
  }

 private:
  static TForm* NewForm(Integer ALeft, Integer ATop) {
    auto* F = New<TBarsGalleryForm>(Application);
    F->SetBoundsRect(TRect(ALeft, ATop, ALeft + Scaled(420), ATop + Scaled(260)));
    return F;
  }
  // A menu of the main menu bar.
  TkxBarSubItem* Menu(TkxBar* AMainMenu, const String& ACaption) {
    auto* S = Item<TkxBarSubItem>(ACaption);
    AMainMenu->ItemLinks()->Add(S);
    return S;
  }
};

} // namespace barstest
