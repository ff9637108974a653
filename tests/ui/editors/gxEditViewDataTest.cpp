// The layout of an editor driven without an editor control: buttons on both sides, ButtonsOnly
// stretching, buttons hidden while inactive, the validation mark, button states from the mouse and the
// default button width at 96 and 144 dpi and in touch mode.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/WinUserGdi.h"
#include "tests/ui/editors/gxEditViewTestHost.h"
#include "ui/foundation/kxGDIPlusClasses.h"

using editviewtest::ViewHost;
using editviewtest::ViewTest;

namespace {

class TgxCustomEditViewDataTest : public ViewTest {
 protected:
  paintertest::Surface FSurface{200, 40};
  TgxCanvas* Canvas() { return FSurface.Canvas(); }
};

// One ellipsis on the left, a drop-down and a text button on the right of a single-bordered editor:
// right-aligned buttons line up from the right edge inwards in reverse collection order, and the client
// area is what the buttons leave inside the border.
TEST_F(TgxCustomEditViewDataTest, ButtonsLineUpOnTheirSidesAndLeaveTheClientArea) {
  ViewHost AHost;
  AHost.AddButton(bkEllipsis, true, 15);
  AHost.AddButton(bkDown, false, 17);
  AHost.AddButton(bkText, false, 20)->SetCaption(u"Go");
  AHost.Calculate(Canvas(), TRect(0, 0, 120, 21));

  TgxCustomEditViewInfo* AViewInfo = AHost.ViewInfo.get();
  ASSERT_EQ(AViewInfo->ButtonCount(), 3);
  EXPECT_EQ(AViewInfo->BorderRect, TRect(1, 1, 119, 20));
  EXPECT_EQ(AHost.Button(0), TRect(1, 1, 16, 20));
  EXPECT_EQ(AHost.Button(1), TRect(82, 1, 99, 20));
  EXPECT_EQ(AHost.Button(2), TRect(99, 1, 119, 20));
  EXPECT_EQ(AViewInfo->ClientRect, TRect(16, 1, 82, 20));
  EXPECT_EQ(AViewInfo->GetPartRect(-1), TRect(16, 1, 82, 20));

  struct Sides {
    bool Leftmost, Rightmost, LeftAlignment;
  };
  const Sides AExpected[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (Integer I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    const TgxEditButtonViewInfoData& AData = AViewInfo->ButtonsInfo[I]->Data;
    EXPECT_EQ(AData.Leftmost, AExpected[I].Leftmost);
    EXPECT_EQ(AData.Rightmost, AExpected[I].Rightmost);
    EXPECT_EQ(AData.LeftAlignment, AExpected[I].LeftAlignment);
    EXPECT_EQ(AViewInfo->ButtonsInfo[I]->ButtonIndex, I);
  }
}

// ButtonsOnly: three 17-pixel buttons and 46 spare pixels. The sharers split the spare width in
// proportion to their widths from the highest visible index down; the last one visited takes what is
// left, so the widths add up exactly and the buttons stay side by side.
TEST_F(TgxCustomEditViewDataTest, ButtonsOnlyButtonsShareTheSpareWidthExactly) {
  struct Case {
    const char* Name;
    bool Stretchable[3];
    std::vector<Integer> Widths;
  };
  const Case ACases[] = {
      {"none stretchable: all share", {false, false, false}, {33, 32, 32}},
      {"only the middle one", {false, true, false}, {17, 63, 17}},
      {"the first two", {true, true, false}, {40, 40, 17}},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    ViewHost AHost;
    AHost.Properties->SetButtonsViewStyle(bvsButtonsOnly);
    for (bool AStretchable : C.Stretchable)
      AHost.AddButton(bkEllipsis, false, 17)->SetStretchable(AStretchable);
    AHost.Calculate(Canvas(), TRect(0, 0, 1 + 3 * 17 + 46 + 1, 21));
    EXPECT_EQ(AHost.ButtonWidths(), C.Widths);
    EXPECT_EQ(AHost.Button(0).Left, 1);
    EXPECT_EQ(AHost.Button(0).Right, AHost.Button(1).Left);
    EXPECT_EQ(AHost.Button(1).Right, AHost.Button(2).Left);
    EXPECT_EQ(AHost.Button(2).Right, 98);
  }
}

// Buttons hidden while the editor is inactive (or neither active nor hot) leave the layout, and the
// client area takes their room.
TEST_F(TgxCustomEditViewDataTest, HiddenInactiveButtonsLeaveTheLayout) {
  struct Case {
    const char* Name;
    TgxEditButtonTransparency Transparency;
    bool Focused;
    TPoint Mouse;
    Integer ButtonCount;
    Integer ClientRight;
  };
  const Case ACases[] = {
      {"hide inactive, focused", ebtHideInactive, true, gxInvalidPoint, 2, 65},
      {"hide inactive, not focused", ebtHideInactive, false, gxInvalidPoint, 0, 99},
      {"hide inactive, hot only", ebtHideInactive, false, TPoint(10, 10), 0, 99},
      {"hide unselected, hot", ebtHideUnselected, false, TPoint(10, 10), 2, 65},
      {"hide unselected, neither", ebtHideUnselected, false, gxInvalidPoint, 0, 99},
      {"none, not focused", ebtNone, false, gxInvalidPoint, 2, 65},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    ViewHost AHost;
    AHost.Style->SetButtonTransparency(C.Transparency);
    AHost.AddButton(bkEllipsis, false, 17);
    AHost.AddButton(bkDown, false, 17);
    AHost.Focused = C.Focused;
    AHost.Calculate(Canvas(), TRect(0, 0, 100, 21), C.Mouse);
    EXPECT_EQ(AHost.ViewInfo->ButtonCount(), C.ButtonCount);
    EXPECT_EQ(AHost.ViewInfo->ClientRect, TRect(1, 1, C.ClientRight, 20));
  }
}

// The validation mark takes the icon's width plus 3 on its side (one pixel in from the left without an
// editor), a centred one on the left rather than over the editor; a custom error without an icon shows
// no mark and reserves nothing.
TEST_F(TgxCustomEditViewDataTest, TheValidationMarkTakesItsSide) {
  struct Case {
    const char* Name;
    TAlignment Alignment;
    bool WithIcon;
    TRect ErrorBounds, BorderRect;
  };
  const Case ACases[] = {
      {"left", taLeftJustify, true, TRect(1, 0, 20, 21), TRect(21, 1, 99, 20)},
      {"right", taRightJustify, true, TRect(81, 0, 100, 21), TRect(1, 1, 80, 20)},
      {"centred goes left", taCenter, true, TRect(1, 0, 20, 21), TRect(21, 1, 99, 20)},
      {"custom without icon", taLeftJustify, false, TRect(), TRect(1, 1, 99, 20)},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    ViewHost AHost;
    AHost.Properties->SetValidationOptions(TgxEditValidationOptions{evoRaiseException, evoShowErrorIcon});
    AHost.Properties->SetValidationErrorIconAlignment(C.Alignment);
    TgxEditValidateInfo* AErrorData = AHost.ViewInfo->ErrorData();
    AErrorData->SetErrorType(eetCustom);
    if (C.WithIcon) {
      TOwned<TkxSmartImage> AIcon = MakeOwned<TkxSmartImage>(TSize(16, 16), 0xFFFF0000u);
      AErrorData->SetErrorIcon(AIcon.get());
    }
    AHost.Calculate(Canvas(), TRect(0, 0, 100, 21));
    EXPECT_EQ(AHost.ViewInfo->NeedShowErrorIcon(), C.WithIcon);
    EXPECT_EQ(AHost.ViewInfo->ErrorBounds(), C.ErrorBounds);
    EXPECT_EQ(AHost.ViewInfo->BorderRect, C.BorderRect);
    EXPECT_EQ(AHost.ViewInfo->GetPart(TPoint(5, 10)), C.WithIcon && C.Alignment != taRightJustify ? -2 : -1);
  }
}

// A button is hot under a free mouse, pressed while the left button is held over it (or, without a mouse
// event, while it holds the capture), and normal elsewhere; a disabled editor or button is disabled.
TEST_F(TgxCustomEditViewDataTest, ButtonStatesFollowTheMouse) {
  struct Case {
    const char* Name;
    TPoint Mouse;
    TShiftState Shift;
    bool MouseEvent, EditorEnabled, ButtonEnabled;
    TgxEditButtonState State;
    Integer Pressed, Selected;
  };
  const TPoint AOver(90, 10), AAway(40, 10);
  const Case ACases[] = {
      {"hot", AOver, TShiftState(), true, true, true, ebsSelected, -1, 0},
      {"pressed", AOver, TShiftState{ssLeft}, true, true, true, ebsPressed, 0, -1},
      {"held elsewhere", AAway, TShiftState{ssLeft}, true, true, true, ebsNormal, -1, -1},
      {"right button over it", AOver, TShiftState{ssRight}, true, true, true, ebsNormal, -1, -1},
      {"away", AAway, TShiftState(), true, true, true, ebsNormal, -1, -1},
      {"button disabled", AOver, TShiftState(), true, true, false, ebsDisabled, -1, -1},
      {"editor disabled", AOver, TShiftState(), true, false, true, ebsDisabled, -1, -1},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    ViewHost AHost;
    AHost.AddButton(bkDown, false, 17)->SetEnabled(C.ButtonEnabled);
    AHost.Enabled = C.EditorEnabled;
    AHost.Calculate(Canvas(), TRect(0, 0, 100, 21), C.Mouse, C.Shift, C.MouseEvent);
    EXPECT_EQ(AHost.ViewInfo->ButtonsInfo[0]->Data.State, C.State);
    EXPECT_EQ(AHost.ViewInfo->PressedButton, C.Pressed);
    EXPECT_EQ(AHost.ViewInfo->SelectedButton, C.Selected);
  }
}

// A pressed button stays pressed while the left button stays down over it; released, it is hot again.
TEST_F(TgxCustomEditViewDataTest, APressedButtonStaysPressedWhileHeld) {
  ViewHost AHost;
  AHost.AddButton(bkDown, false, 17);
  AHost.Calculate(Canvas(), TRect(0, 0, 100, 21), TPoint(90, 10), TShiftState{ssLeft}, true);
  ASSERT_EQ(AHost.ViewInfo->PressedButton, 0);
  AHost.Calculate(Canvas(), TRect(0, 0, 100, 21), TPoint(91, 11), TShiftState{ssLeft}, true);
  EXPECT_EQ(AHost.ViewInfo->ButtonsInfo[0]->Data.State, ebsPressed);
  EXPECT_TRUE(AHost.ViewInfo->IsButtonReallyPressed);
  AHost.Calculate(Canvas(), TRect(0, 0, 100, 21), TPoint(91, 11), TShiftState(), true);
  EXPECT_EQ(AHost.ViewInfo->ButtonsInfo[0]->Data.State, ebsSelected);
}

// A button without a width is as wide as the horizontal scroll bar is high, which follows the screen's
// resolution; touch mode raises it to the scaled 27; the default-width event answers first.
TEST_F(TgxCustomEditViewDataTest, TheDefaultButtonWidthFollowsTheScrollBarMetric) {
  struct Case {
    const char* Name;
    int Dpi;
    bool Touch;
    Integer EventWidth; // 0: no handler
    Integer Width;
  };
  const Case ACases[] = {
      {"96 dpi", 96, false, 0, 16},         {"144 dpi", 144, false, 0, 24},
      {"touch at 96 dpi", 96, true, 0, 27}, {"touch at 144 dpi", 144, true, 0, 41},
      {"event", 96, false, 30, 30},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    paintertest::ScopedDpi ADpi(C.Dpi);
    const bool ASavedTouch = gxIsTouchModeEnabled;
    gxIsTouchModeEnabled = C.Touch;
    auto ARestore = Finally([ASavedTouch] { gxIsTouchModeEnabled = ASavedTouch; });
    ASSERT_EQ(GetSystemMetrics(SM_CYHSCROLL), C.Dpi == 144 ? 24 : 16);

    ViewHost AHost;
    AHost.AddButton(bkEllipsis);
    TOwned<TgxCustomEditViewData> AViewData = AHost.CreateViewData();
    if (C.EventWidth > 0)
      AViewData->OnGetDefaultButtonWidth = [&C](TgxCustomEditViewData*, Integer, Integer& AWidth) {
        AWidth = C.EventWidth;
      };
    AViewData->Calculate(Canvas(), TRect(0, 0, 150, 40), gxInvalidPoint, gxmbNone, TShiftState(),
                         AHost.ViewInfo.get(), false);
    EXPECT_EQ(AHost.Button(0).Width(), C.Width);
  }
}

// A disabled native editor whose style assigns no colour takes the edit theme's fill colour of its
// background part in the disabled state; an assigned colour wins.
TEST_F(TgxCustomEditViewDataTest, ADisabledNativeEditorTakesTheThemesFillColour) {
  paintertest::ScopedVisualStyles AVisualStyles(true);
  HTHEME ATheme = OpenThemeData(nullptr, u"Edit");
  ASSERT_NE(ATheme, nullptr);
  COLORREF AFill = 0;
  ASSERT_EQ(GetThemeColor(ATheme, 3, 4, TMT_FILLCOLOR, &AFill), S_OK);
  CloseThemeData(ATheme);
  for (bool AAssigned : {false, true}) {
    SCOPED_TRACE(AAssigned);
    ViewHost AHost;
    AHost.SetLook(lfStandard, true);
    auto AValues = AHost.Style->AssignedValues();
    AValues.Exclude(svColor);
    AHost.Style->SetAssignedValues(AValues);
    if (AAssigned) AHost.Style->SetColor(clAqua);
    AHost.Enabled = false;
    AHost.Calculate(Canvas(), TRect(0, 0, 100, 21));
    EXPECT_EQ(AHost.ViewInfo->NativeState, 4);
    EXPECT_EQ(AHost.ViewInfo->BackgroundColor(), AAssigned ? clAqua : static_cast<TColor>(AFill));
  }
}

// Auto size: a glyph taller than the editor's content makes the editor tall enough for the glyph, its
// buttons' border and the style's content offset (2 for hot-flat buttons); other buttons add nothing.
TEST_F(TgxCustomEditViewDataTest, ATallGlyphMakesTheEditorTaller) {
  struct Case {
    const char* Name;
    TgxEditButtonKind Kind;
    Integer Height;
  };
  const Case ACases[] = {{"24-pixel glyph", bkGlyph, 2 + 24 + 2}, {"ellipsis", bkEllipsis, 2}};
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    ViewHost AHost;
    TgxEditButton* AButton = AHost.AddButton(C.Kind);
    if (C.Kind == bkGlyph) {
      TOwned<TBitmap> AGlyph = MakeOwned<TBitmap>();
      AGlyph->SetSize(24, 24);
      AButton->SetGlyph(AGlyph.get());
    }
    AHost.Calculate(Canvas(), TRect(0, 0, 100, 21));
    TOwned<TgxCustomEditViewData> AViewData = AHost.CreateViewData();
    const TSize ASize =
        AViewData->GetEditSize(Canvas(), Variant(), TgxEditSizeProperties(), AHost.ViewInfo.get());
    EXPECT_EQ(ASize.cy, C.Height);
  }
}

} // namespace
