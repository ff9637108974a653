// The check list box on the headless display: the client's 100-queue list in the default integer format,
// the 64-bit limit only on an explicit switch, hot, pressed and captured checks cleared with the items,
// scripted clicks, presses released elsewhere, double clicks, Space and disabled items, the grayed step,
// and a sheet of the list under each look.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUser.h"
#include "tests/support/ComponentStream.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/CheckControlsTestForm.h"
#include "ui/controls/gxCheckListBox.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

struct TClick {
  Integer Index;
  TgxCheckBoxState Prev, New;
  bool operator==(const TClick&) const = default;
};

class TgxCheckListBoxTest : public TCheckControlsTestForm {
 protected:
  TgxCheckListBoxTest() : TCheckControlsTestForm(Bounds(100, 100, 600, 260)) {}
  TgxCheckListBox* MakeList(const TRect& R, Integer ACount) {
    auto* AList = New<TgxCheckListBox>(Form);
    AList->SetBoundsRect(R);
    AList->SetParent(Form);
    for (Integer I = 0; I < ACount; ++I)
      AList->Items()->Add()->SetText(u"Queue " + IntToStr(I));
    AList->SetOnClickCheck([this](TObject*, Integer AIndex, TgxCheckBoxState APrev, TgxCheckBoxState ANew) {
      Clicks.push_back({AIndex, APrev, ANew});
    });
    Pump();
    return AList;
  }
  // Screen points of an item's check and of its text.
  static TPoint CheckPoint(TgxCheckListBox* AList, Integer AIndex) {
    TgxCustomInnerCheckListBox* AInner = AList->InnerCheckListBox();
    const TRect R = AInner->GetCheckAreaRect(AInner->ItemRect(AIndex));
    return AInner->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  static TPoint TextPoint(TgxCheckListBox* AList, Integer AIndex) {
    TgxCustomInnerCheckListBox* AInner = AList->InnerCheckListBox();
    const TRect R = AInner->ItemRect(AIndex);
    return AInner->ClientToScreen(TPoint(R.Left + 60, (R.Top + R.Bottom) / 2));
  }
  static void Click(const TPoint& P) {
    KxHeadlessClick(P.X, P.Y);
    Pump();
  }

  std::vector<TClick> Clicks;
};

// The client fills its queue list: one item per queue, 100 of them, in the default integer format.
TEST_F(TgxCheckListBoxTest, HundredQueuesInTheDefaultFormat) {
  TgxCheckListBox* AList = MakeList(Bounds(10, 10, 200, 200), 0);
  std::vector<TObject*> AQueues(100);
  for (Integer I = 0; I < 100; ++I) {
    TgxCheckListBoxItem* AItem = nullptr;
    ASSERT_NO_THROW(AItem = AList->Items()->Add());
    AItem->SetText(u"Queue " + IntToStr(I));
    AQueues[static_cast<size_t>(I)] = reinterpret_cast<TObject*>(static_cast<intptr_t>(I + 1));
    AItem->SetItemObject(AQueues[static_cast<size_t>(I)]);
    AItem->SetChecked(I % 3 == 0);
  }
  ASSERT_EQ(AList->Count(), 100);
  ASSERT_EQ(AList->InnerCheckListBox()->Items()->Count(), 100) << "list and items stay in step";
  for (Integer I = 0; I < 100; ++I)
    EXPECT_EQ(AList->Items()->Items(I)->Checked(), I % 3 == 0) << I;
  UInt64 AMask = 0;
  for (Integer I = 0; I < 64; I += 3)
    AMask |= UInt64{1} << I;
  EXPECT_EQ(AList->EditValue().AsInt64(), static_cast<Int64>(AMask)) << "the value holds the first 64";

  AList->InnerCheckListBox()->ToggleClickCheck(80);
  AList->InnerCheckListBox()->ToggleClickCheck(81);
  EXPECT_EQ(Clicks, (std::vector<TClick>{{80, cbsUnchecked, cbsChecked}, {81, cbsChecked, cbsUnchecked}}));
  EXPECT_EQ(AList->Items()->Items(80)->ItemObject(), AQueues[80]);

  // Reading an integer value back changes the first 64 only.
  AList->SetEditValue(Variant(Int64{1}));
  EXPECT_TRUE(AList->Items()->Items(0)->Checked());
  EXPECT_FALSE(AList->Items()->Items(3)->Checked());
  EXPECT_TRUE(AList->Items()->Items(80)->Checked());
  EXPECT_FALSE(AList->Items()->Items(81)->Checked());
  EXPECT_TRUE(AList->Items()->Items(99)->Checked());

  // An explicit switch to the integer format with more than 64 items raises before anything changes.
  AList->SetEditValueFormat(cvfStatesString);
  const Variant AStates = AList->EditValue();
  EXPECT_THROW(AList->SetEditValueFormat(cvfInteger), EkxException);
  EXPECT_EQ(AList->EditValueFormat(), cvfStatesString);
  EXPECT_TRUE(AList->EditValue() == AStates);
  try {
    AList->SetEditValueFormat(cvfInteger);
  } catch (const EkxException& E) {
    EXPECT_EQ(E.Message(), gxGetResourceString(&gxSCheckControlIncorrectItemCount));
  }

  // The client refills the list.
  AList->Items()->Clear();
  EXPECT_EQ(AList->InnerCheckListBox()->Items()->Count(), 0);
}

TEST_F(TgxCheckListBoxTest, ValueFollowsTheStates) {
  TgxCheckListBox* AList = MakeList(Bounds(10, 10, 200, 120), 4);
  EXPECT_EQ(AList->EditValue().AsInt64(), 0);
  Integer AChanges = 0;
  AList->OnEditValueChanged = [&](TObject*) { ++AChanges; };
  AList->Items()->Items(2)->SetChecked(true);
  EXPECT_EQ(AList->EditValue().AsInt64(), 4);
  EXPECT_EQ(AChanges, 1);
  EXPECT_TRUE(Clicks.empty()) << "a state set from code is no click";
  AList->Items()->Add()->SetText(u"Queue 4");
  EXPECT_TRUE(AList->Items()->Items(2)->Checked()) << "an addition after a check keeps the states";
  AList->SetAllowGrayed(true);
  AList->Items()->Items(1)->SetState(cbsGrayed);
  EXPECT_EQ(AList->Items()->Items(1)->State(), cbsUnchecked) << "no grayed state in the integer format";
  AList->InnerCheckListBox()->ToggleClickCheck(1);
  EXPECT_EQ(AList->Items()->Items(1)->State(), cbsChecked);

  AList->SetEditValueFormat(cvfStatesString);
  EXPECT_TRUE(AList->EditValue() == Variant(u"01100"));
  for (TgxCheckBoxState AExpected : {cbsGrayed, cbsChecked, cbsUnchecked}) {
    AList->InnerCheckListBox()->ToggleClickCheck(0);
    EXPECT_EQ(AList->Items()->Items(0)->State(), AExpected);
  }
  AList->SetEditValue(Variant(u"2x"));
  for (Integer I = 0; I < AList->Count(); ++I)
    EXPECT_FALSE(AList->Items()->Items(I)->Checked()) << "malformed";
  EXPECT_EQ(AList->Items()->IndexOf(u"QUEUE 3"), 3);
}

TEST_F(TgxCheckListBoxTest, MouseSpaceAndDoubleClick) {
  TgxCheckListBox* AList = MakeList(Bounds(10, 10, 200, 150), 6);
  AList->Items()->Items(4)->SetEnabled(false);
  AList->SetOnClickCheck([&](TObject* Sender, Integer AIndex, TgxCheckBoxState APrev, TgxCheckBoxState ANew) {
    EXPECT_EQ(Sender, AList);
    EXPECT_EQ(AList->Items()->Items(AIndex)->State(), ANew) << "the state changed before the event";
    EXPECT_EQ((AList->EditValue().AsInt64() >> AIndex) & 1, ANew == cbsChecked ? 1 : 0);
    Clicks.push_back({AIndex, APrev, ANew});
  });
  Click(CheckPoint(AList, 2));
  EXPECT_EQ(Clicks, (std::vector<TClick>{{2, cbsUnchecked, cbsChecked}}));

  // Pressed on a check: shown pressed while over it; released elsewhere: nothing.
  Clicks.clear();
  const TPoint P = CheckPoint(AList, 1);
  KxHeadlessMouseMove(P.X, P.Y);
  Pump();
  EXPECT_EQ(AList->InnerCheckListBox()->HotCheckIndex(), 1);
  KxHeadlessMouseDown();
  Pump();
  EXPECT_EQ(AList->InnerCheckListBox()->PressedCheckIndex(), 1);
  EXPECT_EQ(AList->InnerCheckListBox()->CapturedCheckIndex(), 1);
  KxHeadlessMouseMove(P.X + 80, P.Y);
  Pump();
  EXPECT_EQ(AList->InnerCheckListBox()->PressedCheckIndex(), -1);
  KxHeadlessMouseUp();
  Pump();
  EXPECT_TRUE(Clicks.empty());
  EXPECT_EQ(AList->InnerCheckListBox()->CapturedCheckIndex(), -1);

  // Space toggles the selected item; a double click on the text toggles it once.
  AList->SetItemIndex(3);
  AList->InnerCheckListBox()->SetFocus();
  KxHeadlessKey(VK_SPACE);
  Pump();
  const TPoint T = TextPoint(AList, 5);
  KxHeadlessDoubleClick(T.X, T.Y);
  Pump();
  EXPECT_EQ(Clicks, (std::vector<TClick>{{3, cbsUnchecked, cbsChecked}, {5, cbsUnchecked, cbsChecked}}));
  // Without double-click toggling a double click on the text only selects.
  Clicks.clear();
  AList->SetAllowDblClickToggle(false);
  KxHeadlessDoubleClick(T.X, T.Y);
  Pump();
  EXPECT_TRUE(Clicks.empty());

  // A disabled item ignores the mouse, Space and double clicks.
  const TPoint D = CheckPoint(AList, 4);
  Click(D);
  AList->SetItemIndex(4);
  KxHeadlessKey(VK_SPACE);
  AList->SetAllowDblClickToggle(true);
  KxHeadlessDoubleClick(TextPoint(AList, 4).X, TextPoint(AList, 4).Y);
  Pump();
  EXPECT_TRUE(Clicks.empty());
  EXPECT_FALSE(AList->Items()->Items(4)->Checked());
}

// The variable list style measures each row through OnMeasureItem (reporting the control): rows draw
// in rectangles of their own heights, and a click on a row's check or text reaches that row.
TEST_F(TgxCheckListBoxTest, VariableRowsDrawAndHitAtTheirHeights) {
  const Integer AHeights[] = {20, 44, 16, 30};
  TgxCheckListBox* AList = MakeList(Bounds(10, 10, 200, 150), 0);
  std::map<Integer, TRect> ADrawn;
  AList->SetOnMeasureItem([&](TWinControl* AControl, Integer AIndex, Integer& AHeight) {
    EXPECT_EQ(AControl, AList);
    AHeight = AHeights[AIndex];
  });
  AList->OnDrawItem = [&](TWinControl*, Integer AIndex, TRect ARect, TOwnerDrawState) {
    ADrawn[AIndex] = ARect;
  };
  AList->SetListStyle(lbOwnerDrawVariable);
  for (Integer I = 0; I < 4; ++I)
    AList->Items()->Add()->SetText(u"Queue " + IntToStr(I));
  AList->Invalidate();
  Pump();
  Integer ATop = 0;
  for (Integer I = 0; I < 4; ++I) {
    SCOPED_TRACE(I);
    const TRect R = AList->InnerCheckListBox()->ItemRect(I);
    EXPECT_EQ(R.Top, ATop);
    EXPECT_EQ(R.Height(), AHeights[I]);
    ASSERT_EQ(ADrawn.count(I), 1u);
    EXPECT_EQ(ADrawn[I], R);
    ATop += AHeights[I];
  }
  Click(CheckPoint(AList, 3));
  Click(CheckPoint(AList, 1));
  EXPECT_EQ(Clicks, (std::vector<TClick>{{3, cbsUnchecked, cbsChecked}, {1, cbsUnchecked, cbsChecked}}));
  Click(TextPoint(AList, 2));
  EXPECT_EQ(AList->ItemIndex(), 2);
  // Set back to fixed, the rows are one height again.
  AList->SetListStyle(lbOwnerDrawFixed);
  Pump();
  EXPECT_EQ(AList->InnerCheckListBox()->ItemRect(3).Height(),
            AList->InnerCheckListBox()->ItemRect(0).Height());
}

// The client clears and refills its list while a check is hot, pressed and captured.
TEST_F(TgxCheckListBoxTest, ClearingAndDeletingForgetTheChecks) {
  TgxCheckListBox* AList = MakeList(Bounds(10, 10, 200, 150), 5);
  TgxCustomInnerCheckListBox* AInner = AList->InnerCheckListBox();
  for (bool AClear : {false, true}) {
    Clock.Advance(1000); // no double click
    const TPoint P = CheckPoint(AList, 3);
    KxHeadlessMouseMove(P.X, P.Y);
    KxHeadlessMouseDown();
    Pump();
    ASSERT_EQ(AInner->CapturedCheckIndex(), 3);
    if (AClear)
      AList->Items()->Clear();
    else
      AList->Items()->Delete(3);
    EXPECT_EQ(AInner->HotCheckIndex(), -1);
    EXPECT_EQ(AInner->PressedCheckIndex(), -1);
    EXPECT_EQ(AInner->CapturedCheckIndex(), -1);
    KxHeadlessMouseUp();
    Pump();
    EXPECT_TRUE(Clicks.empty()) << "the release toggles no item that took the old one's place";
  }
  for (Integer I = 0; I < 4; ++I)
    AList->Items()->Add()->SetText(u"New " + IntToStr(I));
  Pump();
  EXPECT_EQ(AInner->Items()->Count(), 4);
}

// The list is filed with its format before its items, each item with its text, state and enabled flag;
// reading it back gives the same states and value.
TEST_F(TgxCheckListBoxTest, RoundTrip) {
  gxCheckListBoxUnitInitialize();
  auto Source = MakeOwned<TgxCheckListBox>(nullptr);
  static_cast<TComponent*>(Source.get())->SetName(u"Queues");
  Source->SetEditValueFormat(cvfStatesString);
  Source->SetAllowGrayed(true);
  for (const char16_t* S : {u"North", u"South", u"East"})
    Source->Items()->Add()->SetText(S);
  Source->SetEditValue(Variant(u"120"));
  Source->Items()->Items(2)->SetEnabled(false);
  const TBytes ABytes = streamtest::WriteRoot(Source.get());
  const String AText = streamtest::AsText(ABytes);
  EXPECT_LT(AText.find(u"EditValueFormat"), AText.find(u"Items"));
  EXPECT_EQ(AText.find(u"Caption", AText.find(u"Items")), String::npos)
      << "an item's caption is filed as Text";

  auto Target = MakeOwned<TgxCheckListBox>(nullptr);
  streamtest::ReadRoot(ABytes, Target.get());
  EXPECT_EQ(Target->EditValueFormat(), cvfStatesString);
  EXPECT_TRUE(Target->AllowGrayed());
  ASSERT_EQ(Target->Count(), 3);
  EXPECT_EQ(Target->Items()->Items(1)->Text(), u"South");
  EXPECT_EQ(Target->Items()->Items(1)->State(), cbsGrayed);
  EXPECT_FALSE(Target->Items()->Items(2)->Enabled());
  EXPECT_TRUE(Target->EditValue() == Variant(u"120"));
  EXPECT_EQ(GetClass(u"TgxCheckListBox"), TgxCheckListBox::StaticClass());
}

// A 16 x 16 image list: a red image, then a blue one.
TImageList* MakeImages() {
  auto* AImages = New<TImageList>(nullptr);
  TOwned<TBitmap> AStrip(New<TBitmap>());
  AStrip->SetSize(32, 16);
  AStrip->Canvas()->Brush()->SetColor(clRed);
  AStrip->Canvas()->FillRect(TRect(0, 0, 16, 16));
  AStrip->Canvas()->Brush()->SetColor(clBlue);
  AStrip->Canvas()->FillRect(TRect(16, 0, 32, 16));
  AImages->AddMasked(AStrip.get(), clFuchsia);
  return AImages;
}

// Images sit before or after the checks (or alone), the text moves right of them, the rows grow to hold
// them; an item draws its own image, disabled items theirs greyed, items without one nothing; a freed image
// list is forgotten.
TEST_F(TgxCheckListBoxTest, ItemImages) {
  TgxCheckListBox* AList = MakeList(Bounds(10, 10, 200, 200), 3);
  TgxCustomInnerCheckListBox* AInner = AList->InnerCheckListBox();
  const Integer ACheckWidth = AInner->CheckAreaSize().cx;
  const Integer ACheckOnlyRegion = AInner->GetCheckRegionWidth();
  auto* AImages = MakeImages();
  AList->SetImages(AImages);
  AList->Items()->Items(0)->SetImageIndex(0);
  AList->Items()->Items(1)->SetImageIndex(1);
  AList->Items()->Items(1)->SetEnabled(false);
  EXPECT_GE(AList->ItemHeight(), 18) << "an image and its frame fit in a row";
  struct Case {
    TgxCheckListBoxImageLayout Layout;
    bool ShowChecks;
    Integer ImageLeft, CheckLeft, Region;
  } const kCases[] = {
      {ilBeforeChecks, true, 1, 18, 1 + ACheckWidth + 18},
      {ilAfterChecks, true, 1 + ACheckWidth, 0, 1 + ACheckWidth + 18},
      {ilBeforeChecks, false, 1, -1, 19},
      {ilAfterChecks, false, 1, -1, 19},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Layout << " " << C.ShowChecks);
    AList->SetImageLayout(C.Layout);
    AList->SetShowChecks(C.ShowChecks);
    const TRect AItemRect = AInner->ItemRect(0);
    const TRect AImageRect = AInner->GetImageRect(AItemRect);
    EXPECT_EQ(AImageRect.Left, C.ImageLeft);
    EXPECT_EQ(AImageRect.Width(), 16);
    EXPECT_EQ(AImageRect.Top - AItemRect.Top, (AItemRect.Height() - 16) / 2);
    if (C.CheckLeft >= 0) {
      EXPECT_EQ(AInner->GetCheckAreaRect(AItemRect).Left, C.CheckLeft);
    }
    EXPECT_EQ(AInner->GetCheckRegionWidth(), C.Region);
    const TPoint AOrigin = Form->ScreenToClient(AInner->ClientToScreen(TPoint(0, 0)));
    kxtest::RgbaImage APicture = FormImage(220, 220);
    auto ColourAt = [&](Integer AIndex) {
      const TRect R = AInner->GetImageRect(AInner->ItemRect(AIndex));
      const uint8_t* P = APicture.At(AOrigin.X + (R.Left + R.Right) / 2, AOrigin.Y + (R.Top + R.Bottom) / 2);
      return RGB(P[0], P[1], P[2]);
    };
    EXPECT_EQ(ColourAt(0), RGB(255, 0, 0));
    EXPECT_NE(ColourAt(1), RGB(0, 0, 255)) << "a disabled item's image is greyed";
    EXPECT_EQ(ColourAt(2), ColorToRGB(clWindow)) << "no image";
  }
  AImages->Free();
  EXPECT_EQ(AList->Images(), nullptr);
  AList->SetShowChecks(true);
  EXPECT_EQ(AInner->GetCheckRegionWidth(), ACheckOnlyRegion);
}

// With IntegralHeight the height holds whole rows: an exact height stays, others shrink to the rows that
// fit (at least one); a list aligned to the client area keeps the height it is given.
TEST_F(TgxCheckListBoxTest, IntegralHeight) {
  TgxCheckListBox* AList = MakeList(Bounds(10, 10, 200, 100), 20);
  const Integer ARow = AList->InnerCheckListBox()->GetStandardItemHeight();
  const Integer ABorders = AList->GetHeight(0);
  AList->SetIntegralHeight(true);
  EXPECT_EQ((AList->Height() - ABorders) % ARow, 0) << "turning it on fits the rows";
  struct Case {
    Integer Requested, Expected;
  } const kCases[] = {{ABorders + 3 * ARow, ABorders + 3 * ARow},
                      {ABorders + 3 * ARow + ARow / 2, ABorders + 3 * ARow},
                      {ABorders + 8 * ARow - 1, ABorders + 7 * ARow},
                      {ABorders + ARow / 2, ABorders + ARow},
                      {1, ABorders + ARow}};
  for (const Case& C : kCases) {
    AList->SetHeight(C.Requested);
    EXPECT_EQ(AList->Height(), C.Expected) << C.Requested;
  }
  AList->SetIntegralHeight(false);
  AList->SetHeight(ABorders + 3 * ARow + 5);
  EXPECT_EQ(AList->Height(), ABorders + 3 * ARow + 5);
}

// List-box messages sent to the control are answered by its inner list.
TEST_F(TgxCheckListBoxTest, ListBoxMessagesReachTheInnerList) {
  TgxCheckListBox* AList = MakeList(Bounds(10, 10, 200, 100), 12);
  EXPECT_EQ(SendMessageW(AList->Handle(), LB_GETCOUNT, 0, 0), 12);
  EXPECT_EQ(SendMessageW(AList->Handle(), LB_SETCURSEL, 4, 0), 4);
  EXPECT_EQ(AList->ItemIndex(), 4);
  EXPECT_EQ(SendMessageW(AList->Handle(), LB_GETCURSEL, 0, 0), 4);
  SendMessageW(AList->Handle(), LB_SETTOPINDEX, 6, 0);
  EXPECT_EQ(AList->TopIndex(), 6);
}

TEST_F(TgxCheckListBoxTest, Sheet) {
  kxSkinsInitializeSkins();
  struct Look {
    TgxLookAndFeelKind Kind;
    bool Native;
    const char16_t* Skin;
  };
  const Look kLooks[] = {{lfStandard, false, nullptr},  {lfFlat, false, nullptr},
                         {lfUltraFlat, false, nullptr}, {lfOffice11, false, nullptr},
                         {lfStandard, false, u"Foggy"}, {lfStandard, true, nullptr}};
  Integer ACol = 0;
  std::vector<TgxCheckListBox*> ALists;
  for (const Look& L : kLooks) {
    TgxCheckListBox* AList = MakeList(Bounds(6 + ACol * 98, 6, 92, 110), 6);
    AList->LookAndFeel()->SetKind(L.Kind);
    AList->LookAndFeel()->SetNativeStyle(L.Native);
    if (L.Skin) AList->LookAndFeel()->SetSkinName(L.Skin);
    AList->SetEditValueFormat(cvfStatesString);
    AList->SetEditValue(Variant(u"012012"));
    AList->Items()->Items(4)->SetEnabled(false);
    AList->Items()->Items(5)->SetEnabled(false);
    AList->SetItemIndex(1);
    ALists.push_back(AList);
    ++ACol;
  }
  // The first list shows a hot check.
  const TPoint P = CheckPoint(ALists[0], 0);
  KxHeadlessMouseMove(P.X, P.Y);
  EXPECT_TRUE(kxtest::MatchesGolden(FormImage(6 * 98 + 6, 122), "checklistbox_sheet.png"));
}

} // namespace
