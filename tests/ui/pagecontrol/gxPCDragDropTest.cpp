// Dragging tabs to reorder them: where a dragged tab would go, the picture that follows the cursor and
// the arrows at the insertion point, the row scrolling under a resting pointer on the fake clock, the
// drop (in a page control the page moves along) and a drag cancelled by Escape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/SysUtils.h"
#include "tests/ui/pagecontrol/PCControlTestSupport.h"
#include "tests/ui/pagecontrol/PCPainterTestSupport.h"
#include "ui/foundation/basecontrol/gxControlsPopupDragImage.h"
#include "ui/foundation/basecontrol/gxControlsPopupDropArrow.h"
#include "ui/pagecontrol/gxPCDragDrop.h"
#include "ui/pagecontrol/gxPCPageControl.h"

using namespace pctest;

namespace {

class TabDrag : public TabControlFixture {
 protected:
  // A shown control with tabs "Tab0" ... that can be dragged; no tab is selected.
  TgxTabControl* MakeDraggable(Integer ACount) {
    TgxTabControl* C = MakeTabControl(ACount);
    C->Properties()->SetAllowTabDragDrop(true);
    C->SetTabIndex(-1);
    Pump();
    return C;
  }
  // The drag object while a drag runs, else nil.
  TgxTabControlDragAndDropObject* Drag() const {
    if (!Subject || Subject->DragAndDropState() != ddsInProcess) return nullptr;
    return dynamic_cast<TgxTabControlDragAndDropObject*>(Subject->GetDragAndDropObject());
  }
  // Presses on the centre of tab D and moves, with the button held, to P: the drag begins on the way.
  void StartDrag(Integer D, const TPoint& P) {
    Run(1000); // not a double click with the previous press
    const TPoint Start = TabCentre(D);
    Press(Start);
    MoveTo(TPoint(Start.X, Start.Y + 8));
    MoveTo(P);
  }
  // A shown page control with three pages "Tab0" ..., page 0 active, whose tabs can be dragged.
  TgxPageControl* MakePages() {
    Pages = New<TgxPageControl>(Form);
    Pages->SetBoundsRect(Bounds(10, 10, 400, 200));
    Pages->SetParent(Form);
    Pages->SetStyle(THeaderTestPainter::StyleID);
    Pages->Properties()->SetAllowTabDragDrop(true);
    for (Integer I = 0; I < 3; ++I) {
      Sheets.push_back(New<TgxTabSheet>(Form));
      Sheets.back()->SetCaption(u"Tab" + IntToStr(I));
      Sheets.back()->SetPageControl(Pages);
    }
    Subject = Pages;
    Form->Show();
    Pump();
    return Pages;
  }
  // A handler that frees the control the input goes to, and notes its name.
  std::function<void()> Freeing(const char* AName) {
    return [this, AName] {
      Events.push_back(AName);
      TgxCustomTabControl* Freed = Subject;
      Subject = nullptr;
      FreeObject(Freed);
    };
  }
  // The captions in tab order.
  std::string Order() const {
    std::string S;
    for (Integer I = 0; I < Subject->Tabs()->Count(); ++I)
      S += (S.empty() ? "" : " ") + StringToUTF8(Subject->Tabs()->Tabs(I)->Caption());
    return S;
  }

  TgxPageControl* Pages = nullptr;
  std::vector<TgxTabSheet*> Sheets;
  std::vector<std::string> Events;
};

// The destination for tab D dragged over a point of tab H: a quarter (Fraction 1) or three quarters
// (Fraction 3) of the way along H in the direction the tabs run. Tabs at the left without
// top-to-bottom text run upwards, so the halves swap places on the screen but not in the table.
TEST_F(TabDrag, Destinations) {
  struct Case {
    TgxTabPosition Position;
    Integer D, H, Fraction;
    Integer Destination;
  };
  const Case kCases[] = {
      {tpTop, 2, 0, 1, 0},  {tpTop, 2, 0, 3, 1},  {tpTop, 2, 1, 1, 1},   {tpTop, 2, 1, 3, -1},
      {tpTop, 0, 3, 1, 2},  {tpTop, 0, 3, 3, 3},  {tpTop, 0, 1, 1, -1},  {tpTop, 2, 2, 3, -1},
      {tpLeft, 2, 0, 1, 0}, {tpLeft, 2, 0, 3, 1}, {tpLeft, 2, 1, 3, -1}, {tpLeft, 0, 3, 1, 2},
      {tpLeft, 0, 3, 3, 3},
  };
  // A row of 260 pixels that fits the four tabs either way.
  Sizes().RowWidth = 260;
  TgxTabControl* C = MakeDraggable(4);
  C->SetHeight(280);
  for (const Case& K : kCases) {
    SCOPED_TRACE(testing::Message() << K.Position << " D" << K.D << " H" << K.H << " " << K.Fraction << "/4");
    C->Properties()->SetTabPosition(K.Position);
    Pump();
    const TRect R = V()->TabViewInfos(K.H)->GetNormalRect();
    const TPoint P = K.Position == tpTop ? TPoint(R.Left + R.Width() * K.Fraction / 4, R.Top + 5)
                                         : TPoint(R.Left + 5, R.Bottom - R.Height() * K.Fraction / 4);
    StartDrag(K.D, P);
    TgxTabControlDragAndDropObject* Object = Drag();
    ASSERT_NE(Object, nullptr);
    EXPECT_EQ(Object->HitTabVisibleIndex(), K.H);
    EXPECT_EQ(Object->DestinationTabVisibleIndex(), K.Destination);
    EXPECT_EQ(Screen->Cursor(), K.Destination == -1 ? crNoDrop : crDefault);
    // Two arrows mark a destination, above and below the row or beside it.
    const bool Marked = K.Destination != -1;
    EXPECT_EQ(Object->DestinationArrowFirst() != nullptr, Marked);
    EXPECT_EQ(Object->DestinationArrowSecond() != nullptr, Marked);
    if (Marked) {
      EXPECT_TRUE(Object->DestinationArrowFirst()->Visible());
      const TRect A1 = Object->DestinationArrowFirst()->BoundsRect();
      const TRect A2 = Object->DestinationArrowSecond()->BoundsRect();
      EXPECT_TRUE(K.Position == tpTop ? A1.Bottom <= A2.Top : A1.Right <= A2.Left);
    }
    // Outside any tab there is no destination, and the arrows go.
    MoveTo(TPoint(390, 190));
    EXPECT_EQ(Object->DestinationTabVisibleIndex(), -1);
    EXPECT_EQ(Object->DestinationArrowFirst(), nullptr);
    Release();
    EXPECT_EQ(Order(), "Tab0 Tab1 Tab2 Tab3");
  }
}

// The picture of the dragged tab keeps the tab's offset from the cursor; a picture of the program's own
// (OnPaintDragImage) has its top-left corner at the cursor.
TEST_F(TabDrag, ThePictureFollowsTheCursor) {
  TgxTabControl* C = MakeDraggable(4);
  const TRect Full = V()->TabViewInfos(2)->GetFullRect();
  const TPoint Grab = TabCentre(2);
  StartDrag(2, TPoint(40, 12));
  ASSERT_NE(Drag(), nullptr);
  TgxDragImage* Picture = Drag()->DragImage();
  ASSERT_NE(Picture, nullptr);
  EXPECT_TRUE(Picture->Visible());
  const TPoint Corner = C->ClientToScreen(TPoint(Full.Left + 40 - Grab.X, Full.Top + 12 - Grab.Y));
  EXPECT_EQ(Picture->BoundsRect(), Bounds(Corner.X, Corner.Y, Full.Width(), Full.Height()));
  Release();

  C->OnPaintDragImage = [](TObject*, TBitmap* ABitmap, bool& ADone) {
    ABitmap->SetSize(30, 10);
    ABitmap->Canvas()->Brush()->SetColor(clBlue);
    ABitmap->Canvas()->FillRect(Rect(0, 0, 30, 10));
    ADone = true;
  };
  StartDrag(2, TPoint(40, 12));
  ASSERT_NE(Drag(), nullptr);
  EXPECT_EQ(Drag()->DragPointOffset(), TPoint(0, 0));
  const TPoint Cursor = C->ClientToScreen(TPoint(40, 12));
  EXPECT_EQ(Drag()->DragImage()->BoundsRect(), Bounds(Cursor.X, Cursor.Y, 30, 10));
  Release();
}

// Ten tabs of 62 pixels in a 300-pixel row: tabs 0 to 4 are laid out, tab 4 cut off at 300. Tab 1 is
// dragged; each step moves the pointer (or leaves it resting) and lets the fake clock run.
TEST_F(TabDrag, ReorderWithDragScrolling) {
  TgxTabControl* C = MakeDraggable(10);
  Integer Changes = 0, Changings = 0;
  C->OnChange = [&](TObject*) { ++Changes; };
  C->OnChanging = [&](TObject*, bool&) { ++Changings; };
  StartDrag(1, TPoint(280, 10));
  ASSERT_NE(Drag(), nullptr);
  EXPECT_EQ(C->TabIndex(), 1); // the press selected it
  Changes = Changings = 0;

  const TPoint LastTab(280, 10), FirstStrip(5, 10), Tab0(6, 10);
  struct Step {
    const TPoint* Pointer; // nil: the pointer rests
    Integer Ms;
    Integer First, Destination, Direction;
  };
  const Step kSteps[] = {
      // Over the cut-off last tab the row scrolls forward after 300 ms, then every 150 ms; the tab under
      // the resting pointer changes and the destination follows it.
      {&LastTab, 0, 0, 4, 1},
      {nullptr, 299, 0, 4, 1},
      {nullptr, 1, 1, 5, 1},
      {nullptr, 149, 1, 5, 1},
      {nullptr, 1, 2, 6, 1},
      // On the leading strip of the first laid-out tab, with tabs scrolled out before it, it scrolls back
      // and stops at the first tab (the dragged tab under the pointer gives no destination).
      {&FirstStrip, 0, 2, -1, -1},
      {nullptr, 300, 1, -1, -1},
      {nullptr, 150, 0, 0, 0},
      {nullptr, 150, 0, 0, 0},
      {&Tab0, 0, 0, 0, 0},
      {&LastTab, 300, 1, 5, 1},
  };
  for (const Step& S : kSteps) {
    SCOPED_TRACE(testing::Message() << (S.Pointer ? S.Pointer->X : -1) << " +" << S.Ms << " ms");
    if (S.Pointer) MoveTo(*S.Pointer);
    if (S.Ms) Run(S.Ms);
    ASSERT_NE(Drag(), nullptr);
    EXPECT_EQ(V()->FirstTabVisibleIndex(), S.First);
    EXPECT_EQ(Drag()->DestinationTabVisibleIndex(), S.Destination);
    EXPECT_EQ(Drag()->ScrollingDirection(), S.Direction);
    EXPECT_EQ(Drag()->ScrollingTimer() != nullptr, S.Direction != 0);
  }
  Release();
  EXPECT_EQ(C->DragAndDropState(), ddsNone);
  EXPECT_EQ(Order(), "Tab0 Tab2 Tab3 Tab4 Tab5 Tab1 Tab6 Tab7 Tab8 Tab9");
  EXPECT_EQ(C->TabIndex(), 5);
  EXPECT_EQ(V()->MainTabVisibleIndex(), 5);
  // The drop selects the tab under the update lock: no change events.
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Changings, 0);
  // Nothing scrolls once the drag is over.
  const Integer First = V()->FirstTabVisibleIndex();
  Run(1000);
  EXPECT_EQ(V()->FirstTabVisibleIndex(), First);
}

TEST_F(TabDrag, EscapeCancels) {
  TgxTabControl* C = MakeDraggable(4);
  C->SetTabIndex(2);
  C->SetFocus();
  Pump();
  StartDrag(2, TabCentre(0));
  ASSERT_NE(Drag(), nullptr);
  EXPECT_EQ(Drag()->DestinationTabVisibleIndex(), 0);
  Key(VK_ESCAPE);
  EXPECT_EQ(C->DragAndDropState(), ddsNone);
  Release();
  EXPECT_EQ(Order(), "Tab0 Tab1 Tab2 Tab3");
  EXPECT_EQ(C->TabIndex(), 2);
}

// Dropping over the new-tab pseudo-tab or with tab dragging off does nothing.
TEST_F(TabDrag, NoDragOrNoDrop) {
  TgxTabControl* C = MakeDraggable(3);
  C->Properties()->SetNewButtonMode(nbmTab);
  Pump();
  ASSERT_EQ(V()->TabsViewInfoCount(), 4);
  StartDrag(0, TabCentre(3));
  ASSERT_NE(Drag(), nullptr);
  EXPECT_EQ(Drag()->DestinationTabVisibleIndex(), -1);
  Release();
  EXPECT_EQ(Order(), "Tab0 Tab1 Tab2");
  EXPECT_EQ(C->Tabs()->Count(), 3);

  // The new-tab pseudo-tab itself cannot be dragged.
  StartDrag(3, TabCentre(0));
  EXPECT_EQ(Drag(), nullptr);
  Release();

  C->Properties()->SetAllowTabDragDrop(false);
  StartDrag(2, TabCentre(0));
  EXPECT_EQ(Drag(), nullptr);
  Release();
  EXPECT_EQ(Order(), "Tab0 Tab1 Tab2");
}

// In a page control the page moves with its tab and stays the active page. The selection change runs
// under the update lock, so handlers of OnChanging, OnPageChanging and OnChange that would free the
// control do not run.
TEST_F(TabDrag, PageControlDropMovesThePage) {
  MakePages();
  const TRect Target = V()->TabViewInfos(2)->GetNormalRect();
  StartDrag(0, TPoint(Target.Right - 10, Target.Top + 5));
  ASSERT_NE(Drag(), nullptr);
  EXPECT_EQ(Drag()->DestinationTabVisibleIndex(), 2);
  Pages->OnChange = [F = Freeing("change")](TObject*) { F(); };
  Pages->OnChanging = [F = Freeing("changing")](TObject*, bool&) { F(); };
  Pages->OnPageChanging = [F = Freeing("page changing")](TObject*, TgxTabSheet*, bool&) { F(); };
  Release();
  ASSERT_EQ(Subject, Pages);
  EXPECT_EQ(Events, std::vector<std::string>{});
  EXPECT_EQ(Order(), "Tab1 Tab2 Tab0");
  EXPECT_EQ(Sheets[0]->PageIndex(), 2);
  EXPECT_EQ(Pages->ActivePage(), Sheets[0]);
  EXPECT_EQ(Pages->TabIndex(), 2);
  EXPECT_TRUE(Sheets[0]->Visible());
}

// A page's OnShow that frees the control ends the page switch without touching the freed objects (the
// sanitizers watch), whether a click, Ctrl+Tab or a drop switched the page. A dragged tab that the press
// did not select (here the press was vetoed) is selected by the drop, which shows its page.
TEST_F(TabDrag, AShownPageMayFreeTheControl) {
  enum TWay { wClick, wKey, wDrop };
  for (TWay Way : {wClick, wKey, wDrop}) {
    SCOPED_TRACE(static_cast<int>(Way));
    Sheets.clear();
    Events.clear();
    MakePages();
    Pages->SetFocus();
    Pump();
    Sheets[0]->OnHide = [this](TObject*) { Events.push_back("hide0"); };
    Sheets[1]->OnShow = [F = Freeing("show1")](TObject*) { F(); };
    if (Way == wClick)
      Click(TabCentre(1));
    else if (Way == wKey)
      Key(VK_TAB, VK_CONTROL);
    else {
      Pages->OnPageChanging = [](TObject*, TgxTabSheet*, bool& AllowChange) { AllowChange = false; };
      const TRect Target = V()->TabViewInfos(2)->GetNormalRect();
      StartDrag(1, TPoint(Target.Right - 10, Target.Top + 5));
      ASSERT_NE(Drag(), nullptr);
      ASSERT_EQ(Pages->ActivePage(), Sheets[0]);
      Pages->OnPageChanging = nullptr;
    }
    Release();
    EXPECT_EQ(Subject, nullptr);
    EXPECT_EQ(Events, (std::vector<std::string>{"hide0", "show1"}));
  }
}

// The drag picture and the arrows over a Tabs-painted row, as the screen shows them.
class TabDragPicture : public TabDrag {
 protected:
  void SetUp() override {
    TabDrag::SetUp();
    UnregisterPCPainterClass(THeaderTestPainter::StaticClass());
    UnregisterPCPainterClass(TTestPainter::StaticClass());
    gxPCClassicPaintersUnitInitialize();
  }
  void TearDown() override {
    TabDrag::TearDown();
    gxPCClassicPaintersUnitFinalize();
  }
};

TEST_F(TabDragPicture, Golden) {
  auto* C = New<TgxTabControl>(Form);
  C->SetBoundsRect(Bounds(10, 20, 360, 90));
  C->SetParent(Form);
  C->LookAndFeel()->SetKind(lfStandard);
  C->LookAndFeel()->SetNativeStyle(false);
  C->SetStyle(1);
  C->Properties()->SetAllowTabDragDrop(true);
  for (const char16_t* Caption : {u"Queue", u"Agents", u"Calls", u"Settings", u"Log"})
    C->Tabs()->Add(Caption);
  C->SetTabIndex(0);
  Subject = Control = C;
  Form->Show();
  Pump();
  // Tab 3 dragged to the first half of tab 1: it would go between tabs 0 and 1.
  const TRect Target = V()->TabViewInfos(1)->GetNormalRect();
  StartDrag(3, TPoint(Target.Left + 6, Target.Top + 8));
  ASSERT_NE(Drag(), nullptr);
  ASSERT_EQ(Drag()->DestinationTabVisibleIndex(), 1);
  Pump();
  const TPoint Origin = Form->ClientToScreen(TPoint(0, 0));
  kxtest::RgbaImage Image(380, 80);
  const std::vector<COLORREF> Pixels = KxHeadlessCaptureScreen(Bounds(Origin.X, Origin.Y, 380, 80));
  for (Integer Y = 0; Y < 80; ++Y)
    for (Integer X = 0; X < 380; ++X) {
      const COLORREF P = Pixels[static_cast<std::size_t>(Y * 380 + X)];
      Image.Set(X, Y, GetRValue(P), GetGValue(P), GetBValue(P));
    }
  EXPECT_TRUE(kxtest::MatchesGolden(Image, "tab_drag.png"));
  Release();
  EXPECT_EQ(Order(), "Queue Settings Agents Calls Log");
  EXPECT_EQ(C->TabIndex(), 1);
}

} // namespace
