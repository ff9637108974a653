// The drop-down edit's life cycle under scripted input on the headless display: the keys that open and
// close it with their close reasons, a veto of OnCloseQuery, a pending show, the popup's width, a failing
// OnInitPopup, a typed character and the drop-down button; the button glyph, hot tracking with the popup
// open, the popup controls' look-and-feel, and an in-place editor's popup size per record.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxDropDownEdit.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditViewInfo.h"

namespace {

// A drop-down that always has 120 x 80 pixels of content to show.
class TTestDropDownEdit : public TgxCustomDropDownEdit {
  KX_CLASS(TTestDropDownEdit, TgxCustomDropDownEdit)
 public:
  bool HasContent = true;
  bool CanDropDown() override { return HasContent; }
  TSize GetPopupWindowClientPreferredSize() override { return TSize(120, 80); }
};

class TgxCustomDropDownEditTest : public edittest::EditFixture {
 protected:
  void SetUp() override {
    EditFixture::SetUp();
    gxMaskEditUnitInitialize();
    Edit = New<TTestDropDownEdit>(Form);
    Edit->SetBoundsRect(Bounds(20, 20, 150, 21));
    Edit->SetParent(Form);
    Edit->Properties()->OnClosePopup = [this](TObject*, TgxEditCloseUpReason AReason) {
      Reasons.push_back(AReason);
    };
    Edit->Properties()->OnPopup = [this](TObject*) { ++Popups; };
    ShowForm();
    Edit->SetFocus();
    Pump();
  }
  bool Open() { return Edit->DroppedDown(); }

  TTestDropDownEdit* Edit = nullptr;
  std::vector<TgxEditCloseUpReason> Reasons;
  Integer Popups = 0;
};

} // namespace

// F4, Alt+Down and Alt+Up open and close the popup, with crClose; Enter closes it with crEnter, or with
// crCancel when the editor may not be edited; Escape closes it with crCancel; Up and Down alone never open
// it.
TEST_F(TgxCustomDropDownEditTest, KeysOpenAndClose) {
  struct Step {
    int Key;
    int Modifier;
    bool OpenAfter;
    std::vector<TgxEditCloseUpReason> Reasons;
  };
  const Step ASteps[] = {
      {VK_DOWN, 0, false, {}},
      {VK_UP, 0, false, {}},
      {VK_F4, 0, true, {}},
      {VK_F4, 0, false, {crClose}},
      {VK_DOWN, VK_MENU, true, {crClose}},
      {VK_UP, VK_MENU, false, {crClose, crClose}},
      {VK_F4, 0, true, {crClose, crClose}},
      {VK_RETURN, 0, false, {crClose, crClose, crEnter}},
      {VK_F4, 0, true, {crClose, crClose, crEnter}},
      {VK_ESCAPE, 0, false, {crClose, crClose, crEnter, crCancel}},
  };
  for (const Step& S : ASteps) {
    SCOPED_TRACE(testing::Message() << "key " << S.Key << " with " << S.Modifier);
    Key(S.Key, S.Modifier);
    EXPECT_EQ(Open(), S.OpenAfter);
    EXPECT_EQ(Reasons, S.Reasons);
  }
  EXPECT_EQ(Popups, 4);
  Edit->Properties()->SetReadOnly(true);
  Key(VK_F4);
  ASSERT_TRUE(Open());
  Key(VK_RETURN);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Reasons.back(), crCancel) << "Enter on a read-only editor cancels";
}

// An OnCloseQuery that refuses keeps the popup open; once it agrees, the reason is the one given then.
TEST_F(TgxCustomDropDownEditTest, CloseQueryVeto) {
  bool ACanClose = false;
  Edit->Properties()->OnCloseQuery = [&ACanClose](TObject*, bool& CanClose) { CanClose = ACanClose; };
  Key(VK_F4);
  for (int AKey : {VK_ESCAPE, VK_RETURN, VK_F4}) {
    Key(AKey);
    EXPECT_TRUE(Open());
  }
  EXPECT_TRUE(Reasons.empty());
  ACanClose = true;
  Key(VK_ESCAPE);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Reasons, std::vector<TgxEditCloseUpReason>{crCancel});
}

// Opening posts one show to the popup: asking again while it waits posts no second one, and cancelling
// it finalises the opening.
TEST_F(TgxCustomDropDownEditTest, PendingShow) {
  Integer AFinalized = 0;
  Edit->Properties()->OnFinalizePopup = [&AFinalized](TObject*) { ++AFinalized; };
  Edit->SetDroppedDown(true);
  EXPECT_TRUE(Edit->IsPopupWindowShowing());
  Edit->SetDroppedDown(true);
  Pump();
  EXPECT_TRUE(Open());
  EXPECT_EQ(Popups, 1);
  Edit->SetDroppedDown(false);
  EXPECT_EQ(AFinalized, 1);
  Edit->SetDroppedDown(true);
  Edit->DeleteShowPopupWindowMessages();
  EXPECT_FALSE(Edit->IsPopupWindowShowing());
  Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(AFinalized, 2);
  EXPECT_EQ(Popups, 1);
}

// PopupWidth 0 makes the popup as wide as the editor; a width below PopupMinWidth is raised to it;
// with auto size the content decides.
TEST_F(TgxCustomDropDownEditTest, PopupWidth) {
  TgxCustomDropDownEditProperties* P = Edit->Properties();
  P->SetPopupAutoSize(false);
  P->SetPopupHeight(60);
  struct Case {
    Integer MinWidth, Width, Expected;
  };
  const Case ACases[] = {{0, 0, 150}, {100, 50, 100}, {100, 0, 150}, {0, 220, 220}};
  for (const Case& C : ACases) {
    SCOPED_TRACE(testing::Message() << C.MinWidth << ", " << C.Width);
    P->SetPopupMinWidth(C.MinWidth);
    P->SetPopupWidth(C.Width);
    Key(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Edit->PopupWindow()->Width(), C.Expected);
    EXPECT_EQ(Edit->PopupWindow()->Top(), Edit->ClientToScreen(TPoint(0, 21)).Y) << "below the editor";
    Key(VK_F4);
  }
  P->SetPopupAutoSize(true);
  Key(VK_F4);
  const TRect E = Edit->PopupWindow()->ViewInfo()->GetClientExtent();
  EXPECT_EQ(Edit->PopupWindow()->Width(), 120 + E.Left + E.Right);
  EXPECT_EQ(Edit->PopupWindow()->Height(), 80 + E.Top + E.Bottom);
}

// An OnInitPopup that raises leaves the editor closed, and the next opening runs it again.
TEST_F(TgxCustomDropDownEditTest, FailingInitPopupRunsAgain) {
  Integer ACalls = 0;
  Edit->Properties()->OnInitPopup = [&ACalls](TObject*) {
    if (++ACalls == 1) throw Exception(u"not now");
  };
  EXPECT_THROW(Edit->SetDroppedDown(true), Exception);
  Pump();
  EXPECT_FALSE(Open());
  Edit->SetDroppedDown(true);
  Pump();
  EXPECT_TRUE(Open());
  EXPECT_EQ(ACalls, 2);
}

// A typed character opens the popup and still reaches the text; nothing opens without content, nor
// with ImmediateDropDownWhenKeyPressed off.
TEST_F(TgxCustomDropDownEditTest, TypedCharacterOpens) {
  Type(u"a");
  EXPECT_TRUE(Open());
  EXPECT_EQ(Edit->EditingText(), u"a");
  Key(VK_ESCAPE);
  Edit->Properties()->SetImmediateDropDownWhenKeyPressed(false);
  Type(u"b");
  EXPECT_FALSE(Open());
  Edit->Properties()->SetImmediateDropDownWhenKeyPressed(true);
  Edit->HasContent = false;
  Type(u"c");
  EXPECT_FALSE(Open());
  EXPECT_EQ(Edit->EditingText(), u"abc");
}

// A click on the drop-down button opens the popup; the next click on it closes the popup and does not
// open it again.
TEST_F(TgxCustomDropDownEditTest, DropDownButton) {
  ASSERT_EQ(Edit->ViewInfo()->ButtonsInfo.size(), 1u);
  const TRect B = Edit->ViewInfo()->ButtonsInfo[0]->Bounds;
  const TPoint P = ScreenOf(Edit, (B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2);
  KxHeadlessClick(P.X, P.Y);
  Pump();
  EXPECT_TRUE(Open());
  KxHeadlessClick(P.X, P.Y);
  Pump();
  EXPECT_FALSE(Open());
  KxHeadlessClick(P.X, P.Y);
  Pump();
  EXPECT_TRUE(Open());
}

// ButtonGlyph makes the button at GlyphButtonIndex a glyph button and an empty glyph makes it the arrow
// again; a new GlyphButtonIndex takes the glyph along and leaves the arrow; an assigned copy and a
// properties change keep the rule.
TEST_F(TgxCustomDropDownEditTest, ButtonGlyph) {
  TgxCustomDropDownEditProperties* P = Edit->Properties();
  P->Buttons()->Add()->SetKind(bkEllipsis);
  auto* AGlyph = New<TBitmap>();
  AGlyph->SetSize(7, 5);
  auto* AEmpty = New<TBitmap>();
  struct Step {
    const char* What;
    std::function<void()> Do;
    TgxEditButtonKind Kinds[2];
    bool Glyphs[2];
  };
  const Step ASteps[] = {
      {"glyph", [&] { P->SetButtonGlyph(AGlyph); }, {bkGlyph, bkEllipsis}, {true, false}},
      {"empty glyph", [&] { P->SetButtonGlyph(AEmpty); }, {bkDown, bkEllipsis}, {false, false}},
      {"glyph again", [&] { P->SetButtonGlyph(AGlyph); }, {bkGlyph, bkEllipsis}, {true, false}},
      {"moved", [&] { P->SetGlyphButtonIndex(1); }, {bkDown, bkGlyph}, {false, true}},
      {"moved back", [&] { P->SetGlyphButtonIndex(0); }, {bkGlyph, bkDown}, {true, false}},
      {"index out of range", [&] { P->SetGlyphButtonIndex(5); }, {bkGlyph, bkDown}, {true, false}},
  };
  for (const Step& S : ASteps) {
    SCOPED_TRACE(S.What);
    S.Do();
    for (Integer I = 0; I < 2; ++I) {
      EXPECT_EQ(P->Buttons()->Items(I)->Kind(), S.Kinds[I]) << I;
      EXPECT_EQ(P->Buttons()->Items(I)->HasGlyph(), S.Glyphs[I]) << I;
    }
  }
  EXPECT_EQ(P->ButtonGlyph(), nullptr) << "no button 5";
  P->SetGlyphButtonIndex(0);
  EXPECT_EQ(P->ButtonGlyph()->Width(), 7);
  // A copy takes the glyph; a drop-down button left a glyph kind without a glyph is the arrow again.
  auto* ACopy = New<TgxCustomDropDownEditProperties>(static_cast<TPersistent*>(nullptr));
  ACopy->Assign(P);
  EXPECT_EQ(ACopy->Buttons()->Items(0)->Kind(), bkGlyph);
  EXPECT_EQ(ACopy->ButtonGlyph()->Height(), 5);
  ACopy->Buttons()->Items(0)->SetGlyph(nullptr);
  EXPECT_EQ(ACopy->Buttons()->Items(0)->Kind(), bkDown);
  FreeObject(ACopy);
  FreeObject(AGlyph);
  FreeObject(AEmpty);
}

// With the popup open the editor is hot-and-popup while the mouse is over it; with
// KeepArrowButtonPressedWhenDroppedDown the arrow then shows pressed, without it the arrow cannot be
// pressed. Leaving the editor or closing the popup ends it.
TEST_F(TgxCustomDropDownEditTest, HotTrackingWithThePopupOpen) {
  const TPoint AOnText = ScreenOf(Edit, 30, 10);
  const TPoint AAway = ScreenOf(Form, 300, 250);
  for (bool AKeep : {false, true}) {
    SCOPED_TRACE(AKeep ? "kept pressed" : "plain");
    Edit->Properties()->SetKeepArrowButtonPressedWhenDroppedDown(AKeep);
    Key(VK_F4);
    ASSERT_TRUE(Open());
    KxHeadlessMouseMove(AOnText.X, AOnText.Y);
    Tick(50);
    EXPECT_TRUE(Edit->IsHotAndPopup());
    EXPECT_EQ(Edit->ViewInfo()->ButtonsInfo[0]->Data.State == ebsPressed, AKeep);
    KxHeadlessMouseMove(AAway.X, AAway.Y);
    Tick(50);
    EXPECT_FALSE(Edit->IsHotAndPopup());
    EXPECT_EQ(Edit->ViewInfo()->ButtonsInfo[0]->Data.State == ebsPressed, AKeep) << "still open";
    KxHeadlessMouseMove(AOnText.X, AOnText.Y);
    Tick(50);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Open());
    KxHeadlessMouseMove(AAway.X, AAway.Y);
    Tick(50);
    EXPECT_FALSE(Edit->IsHotAndPopup());
    EXPECT_NE(Edit->ViewInfo()->ButtonsInfo[0]->Data.State, ebsPressed);
  }
}

// The popup's controls follow the editor's look: the popup kind its buttons' style gives reaches the
// popup look-and-feel, which tells its listeners once per change and not for other style changes.
TEST_F(TgxCustomDropDownEditTest, PopupControlsLookAndFeelFollowsTheEditor) {
  TgxEditPopupControlLookAndFeel* ALookAndFeel = Edit->PopupControlsLookAndFeel();
  ASSERT_NE(ALookAndFeel, nullptr);
  std::vector<TgxLookAndFeelValues> AChanges;
  ALookAndFeel->SetOnChanged(
      [&](TgxLookAndFeel*, const TgxLookAndFeelValues& AValues) { AChanges.push_back(AValues); });
  struct Case {
    TgxEditButtonStyle ButtonStyle;
    TgxLookAndFeelKind Kind;
  };
  const Case ACases[] = {{btsFlat, lfFlat}, {btsOffice11, lfOffice11}, {btsUltraFlat, lfUltraFlat}};
  for (const Case& C : ACases) {
    SCOPED_TRACE(static_cast<int>(C.Kind));
    AChanges.clear();
    Edit->Style()->SetButtonStyle(C.ButtonStyle);
    Pump();
    EXPECT_EQ(ALookAndFeel->Kind(), C.Kind);
    ASSERT_EQ(AChanges.size(), 1u);
    EXPECT_TRUE(AChanges[0].Contains(lfvKind));
  }
  AChanges.clear();
  Edit->Style()->SetColor(clYellow);
  Pump();
  EXPECT_TRUE(AChanges.empty()) << "a colour is no look-and-feel change";
}

// An in-place editor keeps a popup size the user chose in the record's edit data, not in the
// properties, and opens with it on the next activation for that record; a record without a chosen size
// opens with the properties' size.
TEST_F(TgxCustomDropDownEditTest, InPlaceEditorKeepsThePopupSizePerRecord) {
  auto* AInplace = New<TTestDropDownEdit>(static_cast<TComponent*>(Form), true);
  AInplace->SetBoundsRect(Bounds(20, 60, 150, 21));
  AInplace->SetParent(Form);
  AInplace->Properties()->SetPopupAutoSize(false);
  AInplace->Properties()->SetPopupSizeable(true);
  AInplace->Properties()->SetPopupWidth(200);
  AInplace->Properties()->SetPopupHeight(120);
  TgxCustomEditData* ARecord1 = nullptr;
  TgxCustomEditData* ARecord2 = nullptr;
  AInplace->Activate(ARecord1);
  Pump();
  AInplace->SetDroppedDown(true);
  Pump();
  TgxCustomEditPopupWindow* APopup = AInplace->PopupWindow();
  ASSERT_TRUE(AInplace->DroppedDown());
  EXPECT_EQ(APopup->Width(), 200);
  APopup->ResizePopupWindow(APopup->Left(), APopup->Top(), 260, 150);
  AInplace->StorePopupSize();
  EXPECT_TRUE(AInplace->Deactivate());
  EXPECT_FALSE(AInplace->DroppedDown());
  EXPECT_EQ(AInplace->Properties()->PopupWidth(), 200) << "the properties keep their size";
  struct Step {
    TgxCustomEditData** Record;
    Integer Width;
    Integer Height;
  };
  const Step ASteps[] = {{&ARecord2, 200, 120}, {&ARecord1, 260, 150}};
  for (const Step& S : ASteps) {
    SCOPED_TRACE(S.Width);
    AInplace->Activate(*S.Record);
    Pump();
    AInplace->SetDroppedDown(true);
    Pump();
    ASSERT_TRUE(AInplace->DroppedDown());
    EXPECT_EQ(APopup->Width(), S.Width);
    EXPECT_EQ(APopup->Height(), S.Height);
    AInplace->Deactivate();
  }
  FreeObject(ARecord1);
  FreeObject(ARecord2);
}
