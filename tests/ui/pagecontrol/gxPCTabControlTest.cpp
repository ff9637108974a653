// The tab control: its defaults and focus rules, the painter made anew only when the painter class
// changes, and the page client rectangle filed beside its published values.
#include <gtest/gtest.h>

#include "platform/forms/StdCtrlsEdit.h"
#include "platform/runtime/Lists.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/pagecontrol/PCControlTestSupport.h"

using namespace pctest;

namespace {

// A second painter class, for style 2.
class TOtherTestPainter : public TTestPainter {
  KX_CLASS(TOtherTestPainter, TTestPainter)
 public:
  // Only the style id is overridden; drawing is inherited. The tests therefore tell the painters
  // apart by class.
  TgxPCStyleID GetStyleID() override { return 2; }
};

using TabControl = TabControlFixture;

TEST_F(TabControl, NewControlIsFocusableWithThePainterOfItsStyle) {
  auto* C = New<TgxTabControl>(Form);
  EXPECT_EQ(C->Width(), 289);
  EXPECT_EQ(C->Height(), 193);
  EXPECT_TRUE(C->Focusable());
  EXPECT_TRUE(C->TabStop());
  EXPECT_EQ(C->ControlStyle(), (TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque,
                                              csDoubleClicks, csParentBackground}));
  // The control has no parent yet, so its painter must exist before there is a window to paint in.
  ASSERT_NE(C->Painter(), nullptr);
  EXPECT_EQ(C->Painter()->ClassType(), TTestPainter::StaticClass());

  // A control can take focus only when it and its parents are visible, so it is placed on the form
  // and shown before CanFocus is asked.
  C->SetParent(Form);
  Form->Show();
  Pump();
  // Asks the form for a fresh list on each call, so the same check works before and after
  // Focusable changes. The list is freed here by hand.
  auto InTabOrder = [&] {
    auto* List = New<TList>();
    Form->GetTabOrderList(List);
    const bool Result = List->IndexOf(C) >= 0;
    List->Free();
    return Result;
  };
  EXPECT_TRUE(C->CanFocus());
  EXPECT_TRUE(InTabOrder());
  C->SetFocusable(false);
  EXPECT_FALSE(C->CanFocus());
  EXPECT_FALSE(InTabOrder());
}

TEST_F(TabControl, PainterIsMadeAnewOnlyForAnotherClass) {
  // Must come before style 2 is set, since a style without a registered painter falls back to 0.
  RegisterPCPainterClass(TOtherTestPainter::StaticClass());
  TgxTabControl* C = MakeTabControl(3);
  TgxPCCustomPainter* First = C->Painter();
  ASSERT_EQ(First->ClassType(), THeaderTestPainter::StaticClass());
  C->SetStyle(THeaderTestPainter::StyleID);
  // Comparing pointers shows that the same painter was kept, not replaced by another of its class.
  EXPECT_EQ(C->Painter(), First);
  C->SetStyle(2);
  EXPECT_EQ(C->Painter()->ClassType(), TOtherTestPainter::StaticClass());
  // The new painter lays the tabs out at once and paints them.
  EXPECT_EQ(C->ViewInfo()->TabsViewInfoCount(), 3);
  // The centre of the last tab is taken from the new layout, then Pump lets the window paint
  // before the pixel is read.
  const TPoint P = gxRectCenter(C->ViewInfo()->TabViewInfos(2)->GetVisibleRect());
  Pump();
  EXPECT_EQ(KxHeadlessWindowPixel(C->Handle(), P.X, P.Y), ColorToRGB(clRed));
  // The control leaves style 2 before that painter class is unregistered, so it does not hold a
  // painter of a class that is gone.
  C->SetStyle(THeaderTestPainter::StyleID);
  EXPECT_EQ(C->Painter()->ClassType(), THeaderTestPainter::StaticClass());
  UnregisterPCPainterClass(TOtherTestPainter::StaticClass());
}

TEST_F(TabControl, OnlyAClickOnTheSelectedTabFocusesTheControl) {
  TgxTabControl* C = MakeTabControl(3);
  // Another control has to hold the focus first, or the test could not show that the first click
  // leaves it there.
  auto* Other = New<TEdit>(Form);
  Other->SetParent(Form);
  Other->SetBoundsRect(Bounds(10, 250, 100, 20));
  Pump();
  Other->SetFocus();
  Pump();
  ASSERT_EQ(C->TabIndex(), 0);
  // This click selects tab 1, which was not selected when the button went down, so the focus does
  // not move. The second click finds it selected and takes the focus.
  Click(TabCentre(1));
  EXPECT_EQ(C->TabIndex(), 1);
  EXPECT_FALSE(C->Focused());
  Run(1000); // not a double click
  Click(TabCentre(1));
  EXPECT_TRUE(C->Focused());
}

TEST_F(TabControl, FilesThePageClientRectangle) {
  TgxTabControl* C = MakeTabControl(3);
  static_cast<TComponent*>(C)->SetName(u"Tabs");
  const TRect R = C->PageClientRect();
  ASSERT_FALSE(R.IsEmpty());
  const String Text = streamtest::AsText(streamtest::WriteRoot(C));
  // Right and top always, bottom and left when not 0.
  for (const String& Line :
       {u"ClientRectBottom = " + IntToStr(R.Bottom), u"ClientRectRight = " + IntToStr(R.Right),
        u"ClientRectTop = " + IntToStr(R.Top)})
    EXPECT_NE(Text.find(Line), String::npos) << Line.size();
  // Checks both directions at once: a Left of 0 must leave the entry out, and any other value must
  // put it in.
  EXPECT_EQ(R.Left == 0, Text.find(u"ClientRectLeft") == String::npos);
}

} // namespace
