// The drop-down edit's life cycle under scripted input on the headless display: the keys that open and
// close it with their close reasons, a veto of OnCloseQuery, a pending show, the popup's width, a failing
// OnInitPopup, a typed character and the drop-down button.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxDropDownEdit.h"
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
