// Edit buttons: the width setter, the one default button, visible captions, and the link to an action
// (following it, storing what differs, dropping a destroyed action, the hint with its shortcut).
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/ActnList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Owned.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditViewInfo.h"

namespace {

class TgxEditButtonsFixture : public ::testing::Test {
 protected:
  TOwned<TgxCustomEditProperties> Properties =
      MakeOwned<TgxCustomEditProperties>(static_cast<TPersistent*>(nullptr));
  TgxEditButtons* Buttons = Properties->Buttons();
};

} // namespace

TEST_F(TgxEditButtonsFixture, WidthTakesEveryNewValueAndANegativeOneAsTheDefault) {
  TgxEditButton* B = Buttons->Add();
  Integer AChanges = 0;
  Properties->OnPropertiesChanged = [&](TObject*) { ++AChanges; };
  struct Case {
    Integer Set, Stored;
    bool Changes;
  };
  // Once a width was negative, the next ones must still be taken.
  const Case kCases[] = {{12, 12, true}, {-5, 0, true}, {20, 20, true},
                         {-1, 0, true},  {0, 0, false}, {7, 7, true}};
  for (const Case& C : kCases) {
    const Integer ABefore = AChanges;
    B->SetWidth(C.Set);
    EXPECT_EQ(B->Width(), C.Stored) << "set " << C.Set;
    EXPECT_EQ(AChanges - ABefore, C.Changes ? 1 : 0) << "set " << C.Set;
  }
}

TEST_F(TgxEditButtonsFixture, OneDefaultButtonAndCaptionsWithoutAcceleratorMarks) {
  TgxEditButton* A = Buttons->Add();
  TgxEditButton* B = Buttons->Add();
  A->SetDefault(true);
  B->SetDefault(true);
  EXPECT_FALSE(A->Default());
  EXPECT_TRUE(B->Default());

  struct Case {
    const char16_t* Caption;
    const char16_t* Visible;
  };
  const Case kCases[] = {
      {u"&Open", u"Open"}, {u"Save && Quit", u"Save & Quit"}, {u"Next&", u"Next_"}, {u"", u""}};
  for (const Case& C : kCases) {
    A->SetCaption(C.Caption);
    EXPECT_EQ(A->VisibleCaption(), String(C.Visible)) << String(C.Caption).size();
  }
  EXPECT_EQ(Buttons->GetVisibleCount(), 2);
  B->SetVisible(false);
  EXPECT_EQ(Buttons->GetVisibleCount(), 1);
}

TEST_F(TgxEditButtonsFixture, ActionLinkFollowsTheActionWhileLinkedAndLetsGoOfADestroyedAction) {
  auto AOwner = MakeOwned<TComponent>(nullptr);
  auto* AAction = New<TAction>(AOwner.get());
  AAction->SetCaption(u"&Find");
  AAction->SetHint(u"Finds");
  AAction->SetImageIndex(3);
  TgxEditButton* B = Buttons->Add();

  B->SetAction(AAction);
  EXPECT_EQ(B->Caption(), u"&Find");
  EXPECT_EQ(B->VisibleCaption(), u"Find");
  EXPECT_EQ(B->ImageIndex(), 3);
  EXPECT_FALSE(B->IsCaptionStored());
  EXPECT_FALSE(B->IsImageIndexStored());

  // The action's changes reach the button; a caption of the button's own is filed, the action's is not.
  AAction->SetEnabled(false);
  EXPECT_FALSE(B->Enabled());
  B->SetCaption(u"Search");
  EXPECT_TRUE(B->IsCaptionStored());
  AAction->SetHint(u"Looks up");
  EXPECT_EQ(B->Hint(), u"Looks up");

  // A shortcut joins the hint while the application shows shortcuts in hints.
  AAction->SetShortCut(ShortCut(u'F', {ssCtrl}));
  String AHint = B->Hint();
  B->ActionLink()->PrepareHint(AHint);
  EXPECT_EQ(AHint, u"Looks up (" + ShortCutToText(AAction->ShortCut()) + u")");
  String AEmpty;
  B->ActionLink()->PrepareHint(AEmpty);
  EXPECT_EQ(AEmpty, u"");

  // The action goes: the button keeps what it showed and has no link left.
  AAction->Free();
  EXPECT_EQ(B->Action(), nullptr);
  EXPECT_EQ(B->ActionLink(), nullptr);
  EXPECT_EQ(B->Hint(), u"Looks up");
  EXPECT_FALSE(B->Enabled());
  EXPECT_TRUE(B->IsCaptionStored());
  AOwner.reset();
}

TEST_F(TgxEditButtonsFixture, ButtonsDestroyedBeforeTheirActionLeaveItUnwatched) {
  auto AAction = MakeOwned<TAction>(nullptr);
  Buttons->Add()->SetAction(AAction.get());
  Buttons->Add()->SetAction(AAction.get());
  EXPECT_EQ(AAction->ClientCount(), 2);
  Properties.reset(); // the buttons and their links go first
  EXPECT_EQ(AAction->ClientCount(), 0);
  AAction->SetCaption(u"after"); // nobody left to tell
}

TEST_F(TgxEditButtonsFixture, AssignCopiesTheButtonAndItsAction) {
  auto AAction = MakeOwned<TAction>(nullptr);
  AAction->SetCaption(u"Go");
  TgxEditButton* A = Buttons->Add();
  A->SetAction(AAction.get());
  A->SetKind(bkText);
  A->SetWidth(-4);
  A->SetTag(9);
  TgxEditButton* B = Buttons->Add();
  B->Assign(A);
  EXPECT_EQ(B->Action(), AAction.get());
  EXPECT_EQ(B->Caption(), u"Go");
  EXPECT_EQ(B->Kind(), bkText);
  EXPECT_EQ(B->Width(), 0);
  EXPECT_EQ(B->Tag(), 9);
  AAction->SetCaption(u"Went");
  EXPECT_EQ(A->Caption(), u"Went");
  EXPECT_EQ(B->Caption(), u"Went");
}

namespace {

// An owner of a view without an editor: records what the fading button invalidates.
class TTestEditOwner : public TObject, public IgxEditOwner {
 public:
  TgxCustomEditViewData* GetViewData(bool& AIsViewDataCreated) override {
    AIsViewDataCreated = false;
    return nullptr;
  }
  void Invalidate(const TRect& R, bool) override { Invalidated.push_back(R); }
  std::vector<TRect> Invalidated;
};

} // namespace

// A button that turns hot fades in only while the view allows fading and an owner serves it; making its
// two pictures leaves its state as it was, and each frame invalidates the button through the owner.
TEST(TgxEditButtonFadingHelperTest, FadesIntoHotWhenTheViewAllowsAndRepaintsThroughItsOwner) {
  TkxFader* AFader = kxFader();
  ASSERT_NE(AFader, nullptr);
  const TkxFaderAnimationState AFaderState = AFader->State();
  AFader->SetState(fasEnabled);
  auto RestoreFader = Finally([&] { AFader->SetState(AFaderState); });
  if (!AFader->IsReady()) GTEST_SKIP() << "the screen cannot fade";

  auto AOwner = MakeOwned<TTestEditOwner>();
  auto AViewInfo = MakeOwned<TgxCustomEditViewInfo>();
  AViewInfo->NativeStyle = true;
  bool ARefuse = true;
  AViewInfo->OnCanStartButtonFading = [&](TgxCustomEditViewInfo*, bool& ACanStart) { ACanStart = !ARefuse; };
  auto AButton = MakeOwned<TgxEditButtonViewInfo>();
  AButton->EditViewInfo = AViewInfo.get();
  AButton->Bounds = TRect(3, 2, 20, 23);
  AButton->Data.Style = bts3D;
  TgxEditButtonFadingHelper* AHelper = AButton->FadingHelper;
  ASSERT_NE(AHelper, nullptr);

  auto TurnHot = [&] {
    AButton->Data.State = ebsNormal;
    AHelper->UpdateState();
    AButton->Data.State = ebsSelected;
    AHelper->UpdateState();
  };
  TurnHot(); // no owner
  EXPECT_FALSE(AFader->Contains(AHelper));
  AViewInfo->Owner = AOwner.get();
  TurnHot(); // refused by the view
  EXPECT_FALSE(AFader->Contains(AHelper));
  ARefuse = false;
  TurnHot();
  EXPECT_TRUE(AFader->Contains(AHelper));
  EXPECT_TRUE(AHelper->Active());
  EXPECT_EQ(AButton->Data.State, ebsSelected);

  AHelper->DrawFadeImage();
  ASSERT_FALSE(AOwner->Invalidated.empty());
  EXPECT_EQ(AOwner->Invalidated.back(), AButton->Bounds);

  AButton.reset(); // the running fade goes with its button
  EXPECT_EQ(AFader->List()->Count(), 0);
}
