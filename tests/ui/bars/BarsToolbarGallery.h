// The toolbars' gallery: a borderless form with a bar manager of a given style and its toolbars in the four
// docks, with a floating toolbar over the middle of the form, and, apart, a maximized document's buttons on
// an MDI main form's menu and toolbars hatched while another manager customizes.
//
// The form's docks:
// - top, two rows: "Standard" (buttons normal, hot, pressed, checked, disabled, a split button and a sub
//   item that drops down) and "View" (a sub item shown as a caption); on the second row "Items" (a label,
//   separators with and without a caption, a container item listed in place, the back button) and "Long",
//   squeezed so that its mark shows chevrons;
// - left: "Tools", caption buttons turned with the toolbar; right: "Shapes", glyph buttons;
// - bottom: the status bar (a whole row without border) with its panels.
// The floating toolbar "Large" has a caption, a close button and a mark, and four large buttons with their
// glyph on the left, right, top and bottom; it casts its shadow on the form where the painter gives it one.
// Every toolbar is the window its bar makes when shown.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarShadow.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxGraphics.h"

namespace barstest {

// The screen's DPI for the holder's life. The system information hears of the change as of a change of the
// non-client metrics, which come with the DPI (the small caption's height and font).
class TScreenDpi {
 public:
  explicit TScreenDpi(int ADpi) : FSaved(KxScreenDpi()) { Set(ADpi); }
  ~TScreenDpi() { Set(FSaved); }
  TScreenDpi(const TScreenDpi&) = delete;
  TScreenDpi& operator=(const TScreenDpi&) = delete;

 private:
  // The graphics unit reads the screen's DPI when it starts: start it again, so that sizes scaled by it
  // (button sizes, indents, arrows) follow the case's DPI as they do in a program started at that DPI.
  static void Set(int ADpi) {
    KxSetScreenDpi(ADpi);
    kxSystemInfo()->UpdateCache(SPI_SETNONCLIENTMETRICS);
    DoneGraphics();
    InitGraphics();
  }
  int FSaved;
};

// The gallery's glyphs: a small and a large one for each of a few shapes, drawn at the screen's DPI. An
// item's Tag picks the shape (0: none); a large button's Tag / 10 its glyph layout.
class TGalleryGlyphs {
 public:
  static constexpr Integer kShapes = 6;
  TGalleryGlyphs() {
    for (Integer I = 0; I < kShapes; ++I) {
      FSmall[I] = Draw(I, MulDiv(16, KxScreenDpi(), 96));
      FLarge[I] = Draw(I, MulDiv(32, KxScreenDpi(), 96));
    }
    Current() = this;
  }
  ~TGalleryGlyphs() {
    Current() = nullptr;
    for (Integer I = 0; I < kShapes; ++I) {
      FSmall[I]->Free();
      FLarge[I]->Free();
    }
  }
  TGalleryGlyphs(const TGalleryGlyphs&) = delete;
  TGalleryGlyphs& operator=(const TGalleryGlyphs&) = delete;
  static TGalleryGlyphs*& Current() {
    static TGalleryGlyphs* Glyphs = nullptr;
    return Glyphs;
  }
  // The shape AShape (0 to kShapes - 1) on fuchsia, ASize pixels square.
  static TBitmap* DrawShape(Integer AShape, Integer ASize) { return Draw(AShape, ASize); }
  static TBitmap* Of(TkxBarItem* AItem, bool ALarge) {
    if (!Current() || !AItem) return nullptr;
    const Integer S = static_cast<Integer>(AItem->Tag() % 10);
    if (S <= 0 || S > kShapes) return nullptr;
    return ALarge ? Current()->FLarge[S - 1] : Current()->FSmall[S - 1];
  }

 private:
  static TBitmap* Draw(Integer AShape, Integer ASize) {
    static const TColor kFill[kShapes] = {static_cast<TColor>(0x0080FF), static_cast<TColor>(0xC05000),
                                          static_cast<TColor>(0x20A020), static_cast<TColor>(0x2020D0),
                                          static_cast<TColor>(0x00C0E0), static_cast<TColor>(0xA040A0)};
    auto* B = New<TBitmap>();
    B->SetWidth(ASize);
    B->SetHeight(ASize);
    TCanvas* C = B->Canvas();
    // Fuchsia is the transparent colour (the left-bottom pixel).
    C->Brush()->SetColor(clFuchsia);
    C->FillRect(TRect(0, 0, ASize, ASize));
    C->Brush()->SetColor(kFill[AShape]);
    C->Pen()->SetColor(static_cast<TColor>(0x303030));
    const Integer M = ASize / 8, E = ASize - M;
    switch (AShape % 3) {
    case 0:
      C->Ellipse(M, M, E, E);
      break;
    case 1:
      C->Rectangle(M, M, E, E);
      break;
    default: {
      C->Polygon({{ASize / 2, M}, {E, E - 1}, {M, E - 1}});
      break;
    }
    }
    return B;
  }
  TBitmap* FSmall[kShapes] = {};
  TBitmap* FLarge[kShapes] = {};
};

class TGalleryButtonControl : public TkxBarButtonControl {
  KX_CLASS(TGalleryButtonControl, TkxBarButtonControl)
 public:
  TBitmap* GetGlyph() const override { return TGalleryGlyphs::Of(Item(), false); }
};

class TGalleryLargeButtonControl : public TkxBarLargeButtonControl {
  KX_CLASS(TGalleryLargeButtonControl, TkxBarLargeButtonControl)
 public:
  TBitmap* GetGlyph() const override { return TGalleryGlyphs::Of(Item(), true); }
  TkxBarGlyphLayout GetGlyphLayout() const override {
    return Item() ? static_cast<TkxBarGlyphLayout>(Item()->Tag() / 10) : glLeft;
  }
};

class TGallerySubItemControl : public TkxBarSubItemControl {
  KX_CLASS(TGallerySubItemControl, TkxBarSubItemControl)
 public:
  TBitmap* GetGlyph() const override { return TGalleryGlyphs::Of(Item(), false); }
};

// The registry shows buttons, large buttons and sub items by the gallery's controls while it lives.
class TGalleryControlClasses {
 public:
  TGalleryControlClasses() {
    Swap(TkxBarButton::StaticClass(), TGalleryButtonControl::StaticClass());
    Swap(TkxBarLargeButton::StaticClass(), TGalleryLargeButtonControl::StaticClass());
    Swap(TkxBarSubItem::StaticClass(), TGallerySubItemControl::StaticClass());
  }
  ~TGalleryControlClasses() {
    for (auto& [Item, Control] : FSaved)
      RegkxItemList()->SetItemControlClass(Item, Control);
  }
  TGalleryControlClasses(const TGalleryControlClasses&) = delete;
  TGalleryControlClasses& operator=(const TGalleryControlClasses&) = delete;

 private:
  void Swap(TClass AItem, TClass AControl) {
    for (Integer I = 0; I < RegkxItemList()->Count(); ++I)
      if (RegkxItemList()->ItemClass(I) == AItem) {
        FSaved.emplace_back(AItem, RegkxItemList()->ItemControlClass(I));
        RegkxItemList()->SetItemControlClass(AItem, AControl);
      }
  }
  std::vector<std::pair<TClass, TClass>> FSaved;
};

// A form of the given size with a bar manager of the style, and a painter of that style for the tests to ask.
struct TGalleryForm {
  TForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;
  TkxBarPainter* Painter = nullptr;
  std::vector<TkxBarControl*> Toolbars;

  TGalleryForm(TkxBarManagerStyle AStyle, const TRect& ABounds, bool AMDI = false) {
    kxBarsInitialize();
    if (AMDI) {
      Application->CreateForm(TForm::StaticClass(), Form);
      Form->SetFormStyle(fsMDIForm);
    } else {
      Form = New<TForm>(Application);
    }
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(ABounds);
    Manager = New<TkxBarManager>(Form);
    Manager->SetStyle(AStyle);
    Painter = static_cast<TkxBarPainter*>(NewOf<TkxBarPainter>(Manager->GetPainterClass(), NativeUInt{0}));
    Form->Show();
  }
  // The toolbars on a form of the caller's, which keeps it.
  TGalleryForm(TkxBarManagerStyle AStyle, TForm* AForm) : Form(AForm), FOwnsForm(false) {
    kxBarsInitialize();
    Manager = New<TkxBarManager>(Form);
    Manager->SetStyle(AStyle);
    Painter = static_cast<TkxBarPainter*>(NewOf<TkxBarPainter>(Manager->GetPainterClass(), NativeUInt{0}));
    Form->Show();
  }
  ~TGalleryForm() {
    if (FOwnsForm) Form->Free();
    Painter->Free();
    Application->ProcessMessages();
  }
  TGalleryForm(const TGalleryForm&) = delete;
  TGalleryForm& operator=(const TGalleryForm&) = delete;

  static Integer Scaled(Integer A) { return MulDiv(A, KxScreenDpi(), 96); }
  TkxDockControl* Dock(TkxBarDockingStyle S) const { return Manager->Bars()->DockControls(S); }

  // An item of the class on the form, named and captioned, with the glyph shape AShape (0: none).
  template <class T = TkxBarButton>
  T* Item(const String& ACaption, Integer AShape = 0, TkxBarPaintStyle AStyle = psStandard) {
    auto* I = New<T>(Form);
    I->SetCaption(ACaption);
    I->SetCategory(0);
    I->SetTag(AShape);
    if constexpr (std::is_base_of_v<TkxBarButtonLikeItem, T>) I->SetPaintStyle(AStyle);
    return I;
  }
  TkxBar* Bar(const String& ACaption) {
    TkxBar* B = Manager->Bars()->Add();
    B->SetCaption(ACaption);
    return B;
  }
  // The bar's toolbar window, docked in the dock of S: on a new row past the last one, or on the last row
  // at AAlong pixels (client coordinates of the dock, before scaling); the bar shows its mark when AMark.
  TkxBarControl* Docked(TkxBar* B, TkxBarDockingStyle S, bool ANewRow, Integer AAlong = 0,
                        bool AMark = false) {
    TkxDockControl* D = Dock(S);
    const Integer Rows = D->RowCount();
    const bool NewRow = ANewRow || Rows == 0;
    B->SetDockingStyle(S);
    B->SetRow(NewRow ? Rows : Rows - 1);
    B->SetOneOnRow(NewRow);
    B->SetDockedLeft(D->Horizontal() ? Scaled(AAlong) : 0);
    B->SetDockedTop(D->Horizontal() ? 0 : Scaled(AAlong));
    B->SetShowMark(AMark);
    B->SetVisible(true);
    TkxBarControl* C = B->Control();
    Toolbars.push_back(C);
    Application->ProcessMessages();
    return C;
  }
  // The bar's toolbar window floating with its left-top corner at the form's client point (before
  // scaling), AWidth wide, with the close button and the mark its bar and painter give it (by default both,
  // the mark only where the painter offers quick customizing).
  TkxBarControl* Floating(TkxBar* B, const TPoint& P, Integer AWidth) {
    const TPoint S = Form->ClientToScreen(TPoint(Scaled(P.X), Scaled(P.Y)));
    B->SetDockingStyle(dsNone);
    B->SetFloatLeft(S.X);
    B->SetFloatTop(S.Y);
    B->SetVisible(true);
    TkxBarControl* C = B->Control();
    Toolbars.push_back(C);
    C->SetBounds(S.X, S.Y, Scaled(AWidth), Scaled(40));
    C->RepaintBar();
    Application->ProcessMessages();
    return C;
  }
  // Everything drawn again and the messages handled.
  void Redraw() const {
    RedrawWindow(Form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (TkxBarControl* C : Toolbars)
      if (C->Floating())
        RedrawWindow(C->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    Application->ProcessMessages();
  }
  TRect ScreenRect() const {
    RECT R;
    GetWindowRect(Form->Handle(), &R);
    return {R.left, R.top, R.right, R.bottom};
  }
  // The item control of the bar's link with the caption.
  static TkxBarItemControl* ControlOf(TkxBarControl* C, const String& ACaption) {
    for (Integer I = 0; I < C->ItemLinks()->Count(); ++I) {
      TkxBarItemLink* L = C->ItemLinks()->Items(I);
      if (L->Item() && L->Item()->Caption() == ACaption)
        return dynamic_cast<TkxBarItemControl*>(L->Control());
    }
    return nullptr;
  }

 private:
  bool FOwnsForm = true;
};

// The main gallery form at (ALeft, ATop) of the screen, 680 x 420 at 96 DPI.
struct TToolbarGallery : TGalleryForm {
  TkxBarControl *Standard = nullptr, *View = nullptr, *Items = nullptr, *Long = nullptr, *Tools = nullptr,
                *Shapes = nullptr, *Status = nullptr, *Large = nullptr;

  TToolbarGallery(TkxBarManagerStyle AStyle, Integer ALeft, Integer ATop)
      : TGalleryForm(AStyle, TRect(ALeft, ATop, ALeft + Scaled(680), ATop + Scaled(420))) {
    TkxBar* B = Bar(u"Standard");
    for (auto [Caption, Shape] :
         {std::pair{u"New", 1}, {u"Open", 2}, {u"Save", 3}, {u"Bold", 4}, {u"Cut", 5}})
      B->ItemLinks()->Add(Item(Caption, Shape));
    auto* Bold = static_cast<TkxBarButton*>(B->ItemLinks()->Items(3)->Item());
    Bold->SetButtonStyle(bsChecked);
    Bold->SetDown(true);
    B->ItemLinks()->Items(3)->SetBeginGroup(true);
    B->ItemLinks()->Items(4)->Item()->SetEnabled(false);
    auto* Undo = Item(u"Undo", 6);
    Undo->SetButtonStyle(bsDropDown);
    B->ItemLinks()->Add(Undo)->SetBeginGroup(true);
    auto* Insert = Item<TkxBarSubItem>(u"Insert", 1);
    Insert->ItemLinks()->Add(Item(u"Picture", 2));
    Insert->ItemLinks()->Add(Item<TkxBarSeparator>(u""));
    Insert->ItemLinks()->Add(Item(u"Chart", 3));
    auto* Captioned = Item<TkxBarSeparator>(u"Tables");
    Captioned->SetShowCaption(true);
    Insert->ItemLinks()->Add(Captioned);
    Insert->ItemLinks()->Add(Item(u"Table", 4));
    B->ItemLinks()->Add(Insert);
    Standard = Docked(B, dsTop, true);

    B = Bar(u"View");
    auto* Zoom = Item<TkxBarSubItem>(u"&Zoom");
    Zoom->ItemLinks()->Add(Item(u"100%"));
    B->ItemLinks()->Add(Zoom);
    B->ItemLinks()->Add(Item(u"Grid", 3, psCaptionGlyph));
    View = Docked(B, dsTop, false, 330);

    B = Bar(u"Items");
    B->ItemLinks()->Add(Item<TkxBarLabel>(u"Label:"));
    B->ItemLinks()->Add(Item(u"Left", 4));
    B->ItemLinks()->Add(Item(u"Right", 5))->SetBeginGroup(true);
    auto* Container = Item<TkxBarContainerItem>(u"Container");
    Container->ItemLinks()->Add(Item(u"In 1", 1));
    Container->ItemLinks()->Add(Item(u"In 2", 2));
    B->ItemLinks()->Add(Container);
    B->ItemLinks()->Add(Item<TkxBarSubMenuBackButton>(u"Back"))->SetBeginGroup(true);
    Items = Docked(B, dsTop, true);

    B = Bar(u"Long");
    for (Integer I = 1; I <= 12; ++I)
      B->ItemLinks()->Add(Item(u"Cmd " + IntToStr(I), 0, psCaption));
    Long = Docked(B, dsTop, false, 420, true);

    B = Bar(u"Tools");
    B->ItemLinks()->Add(Item(u"Pointer", 1, psCaptionGlyph));
    B->ItemLinks()->Add(Item(u"Text", 0, psCaption));
    B->ItemLinks()->Add(Item(u"Draw", 2));
    Tools = Docked(B, dsLeft, true);

    B = Bar(u"Shapes");
    for (Integer I = 1; I <= 4; ++I)
      B->ItemLinks()->Add(Item(u"Shape " + IntToStr(I), I));
    Shapes = Docked(B, dsRight, true);

    B = Bar(u"Status");
    B->SetBorderStyle(bbsNone);
    B->SetWholeRow(true);
    B->ItemLinks()->Add(Item<TkxBarLabel>(u"Ready"));
    B->ItemLinks()->Add(Item<TkxBarLabel>(u"Line 1, Col 1"))->SetBeginGroup(true);
    Status = Docked(B, dsBottom, true);

    B = Bar(u"Large");
    const TkxBarGlyphLayout kLayouts[] = {glLeft, glRight, glTop, glBottom};
    const char16_t* kNames[] = {u"Left", u"Right", u"Top", u"Bottom"};
    for (Integer I = 0; I < 4; ++I) {
      auto* L = Item<TkxBarLargeButton>(kNames[I]);
      L->SetTag(static_cast<Integer>(kLayouts[I]) * 10 + I + 1);
      B->ItemLinks()->Add(L);
    }
    Large = Floating(B, {190, 150}, 360);

    // States: Open hot, Save pressed.
    Standard->SetSelectedControl(ControlOf(Standard, u"Open"));
    ControlOf(Standard, u"Save")->SetPressed(true);
    Redraw();
  }
};

// An MDI main form (the application's main form while it lives) at (ALeft, ATop), 420 x 160 at 96 DPI,
// whose main menu shows the buttons of its maximized document: minimize disabled (the document has no
// minimize box), restore hot under the mouse, close as it is.
struct TMDIButtonsGallery : TGalleryForm {
  TForm* Document = nullptr;
  TkxBarControl* Menu = nullptr;

  TMDIButtonsGallery(TkxBarManagerStyle AStyle, Integer ALeft, Integer ATop)
      : TGalleryForm(AStyle, TRect(ALeft, ATop, ALeft + Scaled(420), ATop + Scaled(160)), true) {
    TkxBar* B = Bar(u"Menu");
    B->SetIsMainMenu(true);
    Manager->SetMainMenuBar(B);
    for (const char16_t* C : {u"File", u"Edit", u"Window"})
      B->ItemLinks()->Add(Item(C, 0, psCaption));
    Document = New<TForm>(Application);
    Document->SetFormStyle(fsMDIChild);
    Document->SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
    Document->SetBounds(10, 10, 200, 100);
    Document->Show();
    SendMessageW(Document->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Application->ProcessMessages();
    B->SetWholeRow(true);
    Menu = Docked(B, dsTop, true);
    const TRect R = Menu->RectMDI(mdibRestore);
    const TPoint P = Menu->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    KxHeadlessMouseMove(P.X, P.Y);
    Application->ProcessMessages();
    Redraw();
  }
  ~TMDIButtonsGallery() {
    KxHeadlessMouseMove(0, 0);
    Application->ProcessMessages();
    Document->Free();
  }
};

// A form at (ALeft, ATop), 300 x 160 at 96 DPI, with a docked toolbar and a floating one over it, both
// covered with the disabling hatch while another manager (of a hidden form) customizes.
struct THatchGallery : TGalleryForm {
  TForm* OtherForm = nullptr;
  TkxBarManager* Other = nullptr;

  THatchGallery(TkxBarManagerStyle AStyle, Integer ALeft, Integer ATop)
      : TGalleryForm(AStyle, TRect(ALeft, ATop, ALeft + Scaled(300), ATop + Scaled(160))) {
    TkxBar* B = Bar(u"Docked");
    for (Integer I = 1; I <= 3; ++I)
      B->ItemLinks()->Add(Item(u"Cmd " + IntToStr(I), I, psCaptionGlyph));
    Docked(B, dsTop, true);
    B = Bar(u"Floating");
    for (Integer I = 4; I <= 6; ++I)
      B->ItemLinks()->Add(Item(u"Tool " + IntToStr(I), I));
    Floating(B, {60, 60}, 140);
    OtherForm = New<TForm>(Application);
    Other = New<TkxBarManager>(OtherForm);
    Other->Customizing(true);
    Redraw();
  }
  ~THatchGallery() {
    Other->Customizing(false);
    OtherForm->Free();
  }
};

} // namespace barstest
