// Popup menus of the forms library with owner-drawn items: the item measures itself and draws on the
// menu's canvas, and moving the selection by key draws the items again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"
#include "tests/support/GoldenImage.h"

using namespace formstest;

namespace {

struct Draw {
  std::string Caption;
  bool Selected;
  TRect Rect;
};

// A swatch of colour and the caption, on the highlight colour while selected.
void DrawSwatchItem(TObject* Sender, TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
  auto* AItem = static_cast<TMenuItem*>(Sender);
  ACanvas->Brush()->SetColor(ASelected ? clHighlight : clMenu);
  ACanvas->FillRect(ARect);
  ACanvas->Brush()->SetColor(static_cast<TColor>(AItem->Tag()));
  ACanvas->Rectangle(TRect(ARect.Left + 4, ARect.Top + 4, ARect.Left + 24, ARect.Bottom - 4));
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->Font()->SetColor(ASelected ? clHighlightText : clMenuText);
  ACanvas->TextOut(ARect.Left + 30, ARect.Top + (ARect.Height() - ACanvas->TextHeight(u"Ag")) / 2,
                   StripHotkey(AItem->Caption()));
}

TEST(MenusOwnerDraw, ItemsMeasureAndDrawThemselvesAndKeysRedrawTheSelection) {
  // A focused form takes the keys the menu's loop reads.
  auto AForm = Make<TForm>(Application);
  AForm->SetPosition(poDesigned);
  AForm->SetBorderStyle(bsNone);
  AForm->SetBoundsRect(Bounds(300, 300, 100, 100));
  AForm->Show();
  AForm->SetFocus();
  Application->ProcessMessages();
  auto AMenu = Make<TPopupMenu>(static_cast<TComponent*>(nullptr));
  std::vector<Draw> ADraws;
  struct Entry {
    const char16_t* Caption;
    TColor Swatch;
    bool Enabled;
  };
  const Entry kEntries[] = {{u"&Red", clRed, true},
                            {u"&Green", clGreen, true},
                            {u"-", 0, true},
                            {u"&Blue", clBlue, false},
                            {u"&Plain", 0, true}};
  for (const Entry& E : kEntries) {
    TMenuItem* AItem = NewItem(E.Caption, 0, false, E.Enabled, nullptr, String(), AMenu.get());
    AMenu->Items()->Add(AItem);
    if (E.Swatch == 0) continue;
    AItem->SetTag(static_cast<NativeInt>(E.Swatch));
    AItem->SetOnMeasureItem([](TObject*, TCanvas*, Integer& W, Integer& H) {
      W += 40;
      H = 28;
    });
    AItem->SetOnDrawItem([&ADraws](TObject* Sender, TCanvas* ACanvas, const TRect& R, bool ASelected) {
      ADraws.push_back(Draw{StringToUTF8(static_cast<TMenuItem*>(Sender)->Caption()), ASelected, R});
      DrawSwatchItem(Sender, ACanvas, R, ASelected);
    });
  }
  const HMENU AHandle = AMenu->Items()->Handle();
  std::size_t AStep = 0;
  std::vector<Draw> AFirst, AAfterDown;
  kxtest::RgbaImage APicture;
  KxHeadlessSetIdleHandler([&] {
    switch (AStep++) {
    case 0: // shown, nothing selected
      AFirst = ADraws;
      ADraws.clear();
      KxHeadlessKey(VK_DOWN);
      break;
    case 1: { // "Red" selected
      AAfterDown = ADraws;
      ADraws.clear();
      RECT A, B;
      GetMenuItemRect(nullptr, AHandle, 0, &A);
      GetMenuItemRect(nullptr, AHandle, 4, &B);
      APicture = kxtest::ScreenImage(A.left - 2, A.top - 2, B.right + 2, B.bottom + 2);
      KxHeadlessKey(VK_DOWN);
      break;
    }
    case 2:
      KxHeadlessKey(VK_ESCAPE);
      break;
    default: // the keys did not reach the menu
      EndMenu();
    }
  });
  AMenu->Popup(40, 40);
  KxHeadlessSetIdleHandler(nullptr);
  EXPECT_EQ(AStep, 3u);

  // Each owner-drawn item drew itself once when the menu showed, none selected, in rows as measured.
  ASSERT_EQ(AFirst.size(), 3u);
  EXPECT_EQ(AFirst[0].Caption, "&Red");
  EXPECT_EQ(AFirst[1].Caption, "&Green");
  EXPECT_EQ(AFirst[2].Caption, "&Blue");
  for (const Draw& D : AFirst) {
    EXPECT_FALSE(D.Selected) << D.Caption;
    EXPECT_EQ(D.Rect.Height(), 28) << D.Caption;
  }
  EXPECT_EQ(AFirst[1].Rect.Top, AFirst[0].Rect.Bottom);
  // Down selects "Red", drawn again selected; the next Down moves to "Green": "Red" is drawn plain.
  ASSERT_FALSE(AAfterDown.empty());
  EXPECT_EQ(AAfterDown[0].Caption, "&Red");
  EXPECT_TRUE(AAfterDown[0].Selected);
  bool ARedPlain = false, AGreenSelected = false;
  for (const Draw& D : ADraws) {
    ARedPlain |= D.Caption == "&Red" && !D.Selected;
    AGreenSelected |= D.Caption == "&Green" && D.Selected;
  }
  EXPECT_TRUE(ARedPlain);
  EXPECT_TRUE(AGreenSelected);
  // "Red" selected, "Green", a separator, "Blue" (disabled: the menu skips it, the item draws it as it
  // likes) and "Plain" drawn by the menu.
  EXPECT_TRUE(kxtest::MatchesGolden(APicture, "owner_drawn_popup_menu.png"));
}

} // namespace
