// Pictures of customizing on the gallery form with its bars (BarsGalleryForm.h):
// - in each paint style at 96 and 144 DPI: the quick pop-up of the toolbar Format's mark, the
//   customization pop-up of its Bold button beside the toolbars pop-up, and the customization window's
//   three run-time pages;
// - at 96 and 144 DPI: the three modal dialogs filled as a user sees them, and the insertion mark of a
//   drag across a toolbar and down a menu.
#include <functional>
#include <vector>

#include "BarControlTestSupport.h"
#include "BarsDesignTestSupport.h"
#include "BarsGalleryForm.h"
#include "BarsGalleryTest.h"
#include "ui/bars/kxBarCustomizeDialogs.h"
#include "ui/bars/kxBarDragDrop.h"
#include "ui/bars/kxBarSubMenu.h"

using namespace barstest;

namespace {

TRect WindowRect(HWND H) {
  RECT R{};
  GetWindowRect(H, &R);
  return {R.left, R.top, R.right, R.bottom};
}

TRect Union(const TRect& A, const TRect& B) {
  return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
          std::max(A.Bottom, B.Bottom)};
}

void Repaint(HWND H) {
  RedrawWindow(H, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

class GalleryCustomizePictures : public TGalleryTest {
 protected:
  void TearDown() override {
    TkxBarDesignController* D = BarDesignController();
    if (TkxBarCustomizingPopup* P = D->CustomizationPopup()) P->Free();
    D->ClearInternalItems();
    D->SetLastSelectedItem(nullptr);
    if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
    TGalleryTest::TearDown();
  }
};

// Below the mark, its right edge on the mark's, and joined to the mark by one shadow: the pop-up's
// border leaves the mark's side open where the painter draws the join.
TEST_P(GalleryCustomizePictures, TheQuickPopupAtTheToolbarsMark) {
  TBarsGalleryWithBars G(GetParam().Style, 20, 20);
  TkxBarPopupControl* Popup = G.OpenQuickPopup();
  if (!G.Painter->BarAllowQuickCustomizing()) {
    // No mark to open it from.
    EXPECT_FALSE(G.Format->MarkExists());
    return;
  }
  ASSERT_NE(Popup, nullptr);
  const TRect Mark = G.Format->MarkScreenRect();
  const TRect At = WindowRect(Popup->Handle());
  EXPECT_EQ(At.Top, Mark.Bottom);
  EXPECT_EQ(At.Right, Mark.Right);
  G.Redraw();
  Repaint(Popup->Handle());
  const TRect Shown = Union(WindowRect(G.Format->Handle()), Union(At, WindowRect(Popup->Handle())));
  const TRect Around{Shown.Left - 8, Shown.Top - 8, Shown.Right + 16, Shown.Bottom + 8};
  const kxtest::RgbaImage Picture = ScreenOf(Around);
  // One shadow: the pop-up's, where the painter gives it one, beside it; none beside the mark, which
  // the pop-up joins.
  auto Lightness = [&](Integer X, Integer Y) {
    const std::uint8_t* P = Picture.At(X - Around.Left, Y - Around.Top);
    return P[0] + P[1] + P[2];
  };
  const Integer PopupMiddle = (At.Top + At.Bottom) / 2, MarkMiddle = (Mark.Top + Mark.Bottom) / 2;
  if (Popup->HasShadow())
    EXPECT_LT(Lightness(At.Right, PopupMiddle), Lightness(At.Right + 12, PopupMiddle) - 15);
  else
    EXPECT_EQ(Lightness(At.Right, PopupMiddle), Lightness(At.Right + 12, PopupMiddle));
  for (Integer D = 2; D < 6; ++D)
    EXPECT_NEAR(Lightness(Mark.Right + D, MarkMiddle), Lightness(Mark.Right + 12, MarkMiddle), 6) << D;
  EXPECT_TRUE(kxtest::MatchesGolden(Picture, Golden("quickpopup")));
  G.Format->SetMarkState(msNone);
}

TEST_P(GalleryCustomizePictures, TheCustomizationAndToolbarsPopups) {
  TBarsGalleryWithBars G(GetParam().Style, 20, 20);
  // The pop-ups' entries keep their own controls: the gallery's would read their tags as glyph shapes.
  Classes.reset();
  const TPoint P = G.Form->ClientToScreen(TPoint(TGalleryForm::Scaled(40), TGalleryForm::Scaled(80)));
  TkxBarToolbarsPopup* Toolbars = G.OpenToolbarsPopup(P.X, P.Y);
  ASSERT_NE(Toolbars, nullptr);
  Repaint(Toolbars->Handle());
  const kxtest::RgbaImage Second = ScreenOf(WindowRect(Toolbars->Handle()));
  Toolbars->Free();
  // The customization pop-up of Bold, which begins a group, at run time.
  G.Manager->Customizing(true);
  TkxBarCustomizingPopup* Customize = G.OpenCustomizationPopup(G.Format, 2);
  ASSERT_NE(Customize, nullptr);
  Repaint(Customize->Handle());
  const kxtest::RgbaImage First = ScreenOf(WindowRect(Customize->Handle()));
  Customize->Free();
  G.Manager->Customizing(false);
  EXPECT_TRUE(
      kxtest::MatchesGolden(Sheet({&First, &Second}, false, RGB(255, 255, 255)), Golden("customizepopups")));
}

// Where the name edit's caption starts in the customization pop-up: in the items' text column for the
// Office11 painter (its caption indent in a menu is the text indent; it took the flat one, 6 pixels), a
// few pixels from the left edge for the others, whose indent is a fixed one when no glyph shows.
TEST_P(GalleryCustomizePictures, TheNameEditsCaptionStartsAtTheTextColumnOnlyInOffice11) {
  TBarsGalleryWithBars G(GetParam().Style, 20, 20);
  Classes.reset();
  G.Manager->Customizing(true);
  TkxBarCustomizingPopup* Popup = G.OpenCustomizationPopup(G.Format, 2);
  ASSERT_NE(Popup, nullptr);
  Repaint(Popup->Handle());
  // The leftmost dark pixel of a row's text.
  auto TextLeft = [&](const TRect& ARow) {
    for (Integer X = ARow.Left; X < ARow.Right; ++X)
      for (Integer Y = ARow.Top; Y < ARow.Bottom; ++Y) {
        const TPoint P = Popup->ClientToScreen(TPoint(X, Y));
        const COLORREF C = KxHeadlessScreenPixel(P.X, P.Y);
        if (GetRValue(C) < 0x60 && GetGValue(C) < 0x60 && GetBValue(C) < 0x60) return X;
      }
    return -1;
  };
  TRect Reset{}, Name{};
  for (Integer I = 0; I < Popup->ItemLinks()->Count(); ++I) {
    TkxBarItemLink* L = Popup->ItemLinks()->Items(I);
    auto* C = dynamic_cast<TkxBarItemControl*>(L->Control());
    if (!C) continue;
    if (L->Item()->Caption() == u"&Reset") Reset = C->ItemBounds();
    if (dynamic_cast<TkxBarEdit*>(L->Item())) Name = C->ItemBounds();
  }
  ASSERT_FALSE(Reset.IsEmpty());
  ASSERT_FALSE(Name.IsEmpty());
  const Integer TextColumn = TextLeft(Reset), Caption = TextLeft(Name);
  if (GetParam().Style == bmsOffice11)
    EXPECT_NEAR(Caption, TextColumn, 1);
  else
    EXPECT_LT(Caption, TextColumn - TGalleryForm::Scaled(10));
  Popup->Free();
  G.Manager->Customizing(false);
}

TEST_P(GalleryCustomizePictures, TheCustomizationWindowsRunTimePages) {
  TBarsGalleryWithBars G(GetParam().Style, 20, 20);
  std::vector<kxtest::RgbaImage> Pages;
  for (auto Page : {&TkxBarCustomizationForm::tsToolbars, &TkxBarCustomizationForm::tsItems,
                    &TkxBarCustomizationForm::tsOptions}) {
    TkxBarCustomizationForm* W = G.OpenCustomizationWindow(Page);
    ASSERT_NE(W, nullptr);
    if (Page == &TkxBarCustomizationForm::tsItems) W->lbItems->SetItemIndex(2);
    Repaint(W->Handle());
    Pages.push_back(ScreenOf(WindowRect(W->Handle())));
  }
  EXPECT_TRUE(kxtest::MatchesGolden(Sheet({&Pages[0], &Pages[1], &Pages[2]}, false, RGB(255, 255, 255)),
                                    Golden("customizewindow")));
}

INSTANTIATE_TEST_SUITE_P(, GalleryCustomizePictures, GalleryCases(), GalleryCaseName);

// The dialogs and marks, drawn alike in every style: the enhanced one at both DPIs.
class GalleryCustomizeDpiPictures : public GalleryCustomizePictures {};

TEST_P(GalleryCustomizeDpiPictures, TheThreeDialogs) {
  TBarsGalleryWithBars G(GetParam().Style, 20, 20);
  std::vector<kxtest::RgbaImage> Shots;
  auto Shoot = [&](TCustomForm* F) {
    Shots.push_back(ScreenOf(WindowRect(F->Handle())));
    F->SetModalResult(mrCancel);
  };
  String Name = u"Custom 1";
  EXPECT_TRUE(
      TBarsGalleryWithBars::AtModalDialog([&] { kxBarEditName(Name, 0, 0, G.Manager, nullptr); }, Shoot));
  EXPECT_TRUE(TBarsGalleryWithBars::AtModalDialog([&] { kxBarItemAddEditor(G.Manager, 0); }, Shoot));
  // The items named as a program names them, shown beside their captions.
  for (Integer I = 0, N = 0; I < G.Manager->ItemCount(); ++I) {
    TkxBarItem* AItem = G.Manager->Items(I);
    String AName;
    for (char16_t C : AItem->Caption())
      if ((C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z')) AName += C;
    AItem->SetName(AName + u"Item" + IntToStr(++N));
  }
  TkxBarGroup* Files = G.Manager->CreateGroup();
  Files->SetName(u"FileCommands");
  Files->Add(G.File);
  TkxBarGroup* Formats = G.Manager->CreateGroup();
  Formats->SetName(u"FormatCommands");
  TList* Chosen = New<TList>();
  EXPECT_TRUE(TBarsGalleryWithBars::AtModalDialog([&] { kxBarChooseGroupItem(Files, Chosen); },
                                                  [&](TCustomForm* F) {
                                                    auto* L = dynamic_cast<TListBox*>(
                                                        F->FindComponent(u"lbGroupItems"));
                                                    ASSERT_NE(L, nullptr);
                                                    L->SetSelected(3, true);
                                                    L->SetSelected(4, true);
                                                    Repaint(F->Handle());
                                                    Shoot(F);
                                                  }));
  Chosen->Free();
  ASSERT_EQ(Shots.size(), 3u);
  EXPECT_TRUE(kxtest::MatchesGolden(Sheet({&Shots[0], &Shots[1], &Shots[2]}, false, RGB(255, 255, 255)),
                                    "bars_dialogs_" + std::to_string(GetParam().Dpi) + ".png"));
}

// Whatever the DPI and the font: the group-members list keeps its 5-pixel margins (scaled) inside the
// window with the buttons below it (at 144 DPI its anchors stretched it a second time, past the window),
// and each label of the new-command dialog shows its text whole left of its field (the customization
// window's font cut "Category:").
TEST_P(GalleryCustomizeDpiPictures, TheDialogsKeepTheirControlsInsideAndTheirLabelsWhole) {
  TBarsGalleryWithBars G(GetParam().Style, 20, 20);
  auto Bounds = [](TControl* C) {
    return TRect(C->Left(), C->Top(), C->Left() + C->Width(), C->Top() + C->Height());
  };
  auto Find = [](TCustomForm* F, const char16_t* AName) {
    return dynamic_cast<TControl*>(F->FindComponent(AName));
  };
  TkxBarGroup* Files = G.Manager->CreateGroup();
  TList* Chosen = New<TList>();
  EXPECT_TRUE(TBarsGalleryWithBars::AtModalDialog(
      [&] { kxBarChooseGroupItem(Files, Chosen); },
      [&](TCustomForm* F) {
        const Integer Margin = TGalleryForm::Scaled(5);
        const TRect List = Bounds(Find(F, u"lbGroupItems"));
        EXPECT_EQ(List.Left, Margin);
        EXPECT_EQ(List.Top, Margin);
        EXPECT_NEAR(List.Right, F->ClientWidth() - Margin, 1);
        const TRect Panel = Bounds(Find(F, u"Panel1"));
        EXPECT_EQ(List.Bottom, Panel.Top);
        EXPECT_EQ(Panel.Bottom, F->ClientHeight());
        for (const char16_t* B : {u"btnOk", u"btnCancel"}) {
          TControl* C = Find(F, B);
          const TPoint At = C->ClientToScreen(TPoint(C->Width(), C->Height()));
          const TPoint Client = F->ClientToScreen(TPoint(F->ClientWidth(), F->ClientHeight()));
          EXPECT_LE(At.X, Client.X) << Utf8(String(B));
          EXPECT_LE(At.Y, Client.Y) << Utf8(String(B));
        }
        F->SetModalResult(mrCancel);
      }));
  Chosen->Free();
  EXPECT_TRUE(TBarsGalleryWithBars::AtModalDialog(
      [&] { kxBarItemAddEditor(G.Manager, 0); },
      [&](TCustomForm* F) {
        F->Canvas()->Font()->Assign(F->Font());
        const struct {
          const char16_t *Label, *Field;
        } kRows[] = {{u"LType", u"ComboBox1"},
                     {u"LCategory", u"ComboBox2"},
                     {u"LName", u"Edit1"},
                     {u"LCaption", u"Edit2"}};
        for (const auto& R : kRows) {
          auto* L = dynamic_cast<TLabel*>(Find(F, R.Label));
          ASSERT_NE(L, nullptr);
          EXPECT_GE(L->Width(), F->Canvas()->TextWidth(L->Caption())) << Utf8(L->Caption());
          EXPECT_LT(L->Left() + L->Width(), Find(F, R.Field)->Left()) << Utf8(L->Caption());
          EXPECT_LE(Find(F, R.Field)->Left() + Find(F, R.Field)->Width(), F->ClientWidth());
        }
        F->SetModalResult(mrCancel);
      }));
}

// A drag while customizing (without the customization window, which disables the form): Italic over
// Find's right part marks the place before Size across the toolbar, and Exit over Open's upper part the
// place above Open down the File menu. The marks are drawn inverted and go with the drag.
TEST_P(GalleryCustomizeDpiPictures, TheInsertionMarkAcrossAToolbarAndDownAMenu) {
  TBarsGalleryWithBars G(GetParam().Style, 20, 20);
  const TClass SavedWindowClass = kxBarCustomizationFormClass;
  kxBarCustomizationFormClass = nullptr;
  G.Manager->Customizing(true);
  Application->ProcessMessages();
  auto ControlAt = [](TkxBarItemLinks* L, Integer I) {
    return static_cast<TkxBarItemControl*>(L->Items(I)->Control());
  };
  auto ScreenPoint = [](TCustomkxBarControl* C, TkxBarItemControl* I, Integer AFromLeft, Integer AFromTop) {
    const TRect& B = I->ItemBounds();
    return C->ClientToScreen(TPoint(B.Left + AFromLeft, B.Top + AFromTop));
  };
  // Drags the link's control to P; AShoot runs while the pointer rests there.
  auto DragTo = [&](TCustomkxBarControl* C, TkxBarItemControl* I, const TPoint& P,
                    const std::function<void()>& AShoot) {
    G.Manager->SetSelectedItem(I);
    const TPoint Start = ScreenPoint(C, I, I->ItemBounds().Width() / 2, I->ItemBounds().Height() / 2);
    KxHeadlessMouseMove(Start.X, Start.Y);
    KxHeadlessMouseDown();
    KxHeadlessProcessMessages();
    const TIdleStepsRun R =
        RunAtIdleSteps([&] { KxHeadlessMouseMove(Start.X + 8, Start.Y + 8); },
                       {[P] { KxHeadlessMouseMove(P.X, P.Y); }, AShoot, [] { KxHeadlessKey(VK_ESCAPE); }});
    if (!R.Released) KxHeadlessMouseUp();
    KxHeadlessProcessMessages();
    return R.Ran == 3;
  };

  kxtest::RgbaImage Across, Down;
  TkxBarItemLinks* Format = G.Format->ItemLinks();
  const TRect FindBounds = ControlAt(Format, 0)->ItemBounds();
  EXPECT_TRUE(DragTo(
      G.Format, ControlAt(Format, 3),
      ScreenPoint(G.Format, ControlAt(Format, 0), FindBounds.Width() * 3 / 4, FindBounds.Height() / 2), [&] {
        EXPECT_TRUE(G.Manager->DragInfo()->DragLineVisible());
        EXPECT_FALSE(G.Manager->DragInfo()->DragLineVerticalDirection());
        Across = ScreenOf(WindowRect(G.Format->Handle()));
      }));

  const TRect FileAt = G.MainMenu->GetItemScreenRect(TGalleryForm::ControlOf(G.MainMenu, u"&File"));
  KxHeadlessClick((FileAt.Left + FileAt.Right) / 2, (FileAt.Top + FileAt.Bottom) / 2);
  Application->ProcessMessages();
  auto* FileMenu = dynamic_cast<TkxBarSubMenuControl*>(G.File->ItemLinks()->BarControl());
  ASSERT_NE(FileMenu, nullptr);
  TkxBarItemLinks* File = G.File->ItemLinks();
  EXPECT_TRUE(DragTo(FileMenu, ControlAt(File, 4),
                     ScreenPoint(FileMenu, ControlAt(File, 1), TGalleryForm::Scaled(40), 2), [&] {
                       EXPECT_TRUE(G.Manager->DragInfo()->DragLineVisible());
                       EXPECT_TRUE(G.Manager->DragInfo()->DragLineVerticalDirection());
                       Down =
                           ScreenOf(Union(WindowRect(G.MainMenu->Handle()), WindowRect(FileMenu->Handle())));
                     }));
  // Nothing moved.
  EXPECT_EQ(File->Items(4)->Item()->Caption(), u"E&xit");
  EXPECT_EQ(Format->Items(3)->Item()->Caption(), u"Italic");
  G.Manager->Customizing(false);
  kxBarCustomizationFormClass = SavedWindowClass;
  EXPECT_TRUE(kxtest::MatchesGolden(Sheet({&Across, &Down}, true, RGB(255, 255, 255)),
                                    "bars_insertion_marks_" + std::to_string(GetParam().Dpi) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(, GalleryCustomizeDpiPictures,
                         ::testing::Values(TGalleryCase{bmsEnhanced, 96, "enhanced"},
                                           TGalleryCase{bmsEnhanced, 144, "enhanced"}),
                         GalleryCaseName);

} // namespace
