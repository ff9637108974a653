// Pictures of edit and combo items on a toolbar in each paint style at 96 and 144 DPI: none focused, the
// edit focused (its window over the editor), and the combo focused with its list open, stacked.
#include "BarsGalleryTest.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/bars/kxBarEdit.h"

using namespace barstest;

namespace {

class EditGallery : public TGalleryDpiTest {};

// The three pictures are taken of one form in turn, each state built on the one before, so the
// order of the steps matters. They are compared as a single stacked sheet, and a difference in any
// state fails the test.
TEST_P(EditGallery, EditAndComboItemsFocusedAndNotAndAnOpenList) {
  const Integer W = TGalleryForm::Scaled(360), H = TGalleryForm::Scaled(170);
  TGalleryForm G(GetParam().Style, TRect{20, 20, 20 + W, 20 + H});
  auto* Find = G.Item<TkxBarEdit>(u"Find");
  Find->SetShowCaption(true);
  Find->SetText(u"Quarterly report");
  Find->SetWidth(TGalleryForm::Scaled(110));
  auto* Size = G.Item<TkxBarCombo>(u"Size");
  Size->SetShowCaption(true);
  Size->SetWidth(TGalleryForm::Scaled(50));
  for (const char16_t* S : {u"8", u"9", u"10", u"11", u"12", u"14", u"16", u"18", u"20", u"24", u"28", u"36"})
    Size->Items()->Add(S);
  // Indexes count from 0, so 4 shows "12"; the entries have to be in the list first.
  Size->SetItemIndex(4);
  auto* Font = G.Item<TkxBarCombo>(u"Font");
  Font->SetWidth(TGalleryForm::Scaled(90));
  for (const char16_t* S : {u"Arial", u"Courier", u"Georgia", u"Tahoma"})
    Font->Items()->Add(S);
  Font->SetItemIndex(3);
  TkxBar* B = G.Bar(u"Format");
  B->ItemLinks()->Add(Find);
  B->ItemLinks()->Add(Size);
  B->ItemLinks()->Add(Font);
  TkxBarControl* T = G.Docked(B, dsTop, true);
  // Each item is put on one bar only, so its link 0 leads to the control being pictured.
  const auto Control = [](TkxBarItem* I) { return dynamic_cast<TkxBarEditControl*>(I->Links(0)->Control()); };
  // Copies the form's rectangle from the screen, not from the form's own drawing, so the open list
  // is pictured too, as far as it lies inside that rectangle.
  const auto Shot = [&] {
    G.Redraw();
    KxHeadlessProcessMessages();
    RECT R{};
    GetWindowRect(G.Form->Handle(), &R);
    return kxtest::ScreenImage(R.left, R.top, R.right, R.bottom);
  };
  std::vector<kxtest::RgbaImage> Shots;
  Shots.push_back(Shot());

  T->BarGetFocus(Control(Find));
  Control(Find)->Click(false);
  ASSERT_TRUE(Control(Find)->Focused());
  // Selects characters 0 to 8, "Quarterly", so the picture has both selected and plain text.
  SendMessageW(Control(Find)->GetHandle(), EM_SETSEL, 0, 9);
  Shots.push_back(Shot());

  T->BarGetFocus(Control(Size));
  Control(Size)->Click(false);
  ASSERT_TRUE(Control(Size)->Focused());
  dynamic_cast<TCustomkxBarComboControl*>(Control(Size))->SetDroppedDown(true);
  ASSERT_TRUE(Size->DroppedDown());
  // The list is a window of its own, so it is repainted here at once, frame included, before the
  // capture.
  RedrawWindow(Size->GetDropDownWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Shots.push_back(Shot());
  dynamic_cast<TCustomkxBarComboControl*>(Control(Size))->SetDroppedDown(false);
  if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);

  // These pointers refer to elements of Shots, which must not grow once they are taken.
  std::vector<const kxtest::RgbaImage*> Pictures;
  for (const auto& S : Shots)
    Pictures.push_back(&S);
  EXPECT_TRUE(kxtest::MatchesGolden(Sheet(Pictures, true, GetSysColor(COLOR_BTNFACE)), Golden("edits")));
}

INSTANTIATE_TEST_SUITE_P(, EditGallery, GalleryCases(), GalleryCaseName);

} // namespace
