// A main window for the bars' tests on the headless display: only the parts the bars use (the bars area,
// the column titles, the state icons), the bar and agent lists, no connection; the fake clock at a fixed
// date. Agents are put into the agent list as the "<U>" records would leave them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "client/Settings.h"
#include "client/WallboardForm.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "ui/controls/gxLabel.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsRegistration.h"
#include "ui/editors/gxEditUtils.h"

namespace barstest {

using namespace dorvex;

// The window with the bars area only; freeing it frees the bars and the agents.
class TBarsForm : public TWallboardForm {
  KX_CLASS(TBarsForm, TWallboardForm)
 public:
  void Create(TComponent* AOwner) override {
    CreateNew(AOwner);
    WallboardForm = this;
    SetPosition(poDesigned);
    SetBorderStyle(bsNone);
    SetColor(clWhite);
    TopImage = New<TPanel>(this);
    TopImage->SetParent(this);
    TopImage->SetAlign(alTop);
    TopImage->SetHeight(22);
    TopImage->SetBevelOuter(bvNone);
    TopImage->SetShowCaption(false);
    TopImage->SetColor(TColor(0xA46F00));
    const struct {
      TLabel** Title;
      Integer Left;
      const char16_t* Text;
    } titles[] = {
        {&HandledTitle, 455, u"Total"}, {&DoneTitle, 550, u"Handled"}, {&AbandonedTitle, 650, u"Abandoned"}};
    for (const auto& t : titles) {
      *t.Title = New<TLabel>(this);
      (*t.Title)->SetParent(TopImage);
      (*t.Title)->SetLeft(t.Left);
      (*t.Title)->SetTop(4);
      (*t.Title)->Font()->SetColor(clWhite);
      (*t.Title)->SetCaption(t.Text);
    }
    ScrollBox = New<TScrollBox>(this);
    ScrollBox->SetParent(this);
    ScrollBox->SetAlign(alClient);
    ScrollBox->SetBorderStyle(bsNone);
    ScrollBox->HorzScrollBar()->SetVisible(false);
    ScrollBox->SetColor(TColor(0xE8E8E8));
    StatusImageList = New<TImageList>(this);
    LoadStatusImages(StatusImageList);
    FQueueRecList = new TQueueRecList();
    FQueueRecList->Create();
    FQMemberList = new TQMemberList();
  }
  void Destroy() override {
    if (FQueueRecList) {
      FQueueRecList->Clear();
      delete FQueueRecList;
      FQueueRecList = nullptr;
    }
    delete FQMemberList;
    FQMemberList = nullptr;
    Inherited::Destroy();
    if (WallboardForm == this) WallboardForm = nullptr;
  }
};

class BarsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    // Monday 2026-12-14 09:00:00.
    Clock.SetUnixMicros(Int64(1797238800) * 1000000);
    kxSkinsInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
    gxEditUtilsInitialize();
    gxEditPropertiesUnitInitialize();
    gxLabelUnitInitialize();
    aDeltaTime = 0;
    aBufferSize = 0;
    FBlinkActive = true;
    XBarHeight = 100;
    FViewMemberType = 0;
    Form = New<TBarsForm>(Application);
    Form->SetBounds(0, 0, 1400, 600);
    Form->FSettings.FShowGraphic = true;
  }
  void TearDown() override {
    if (Form) FreeObject(Form);
    Application->ProcessMessages();
  }

  // A queue bar as "<QUEUELINE>" makes it, shown.
  TQueueRec* AddBar(Integer QueueID, const String& Name, Integer Waiting = 0) {
    Form->LoadQueueLine(IntToStr(QueueID) + u"," + Name + u"," + IntToStr(Waiting) + u",0");
    TQueueRec* bar = Form->FQueueRecList->GetQueueWithID(QueueID);
    EXPECT_NE(bar, nullptr);
    bar->Show();
    return bar;
  }

  TQMember* AddAgent(const String& Name, std::initializer_list<const char16_t*> Extensions, Integer State,
                     std::initializer_list<Integer> Queues, bool TempPause = false) {
    TQMember* member = FQMemberList->GetFromName(Name, true);
    member->FExtensions.clear();
    for (const char16_t* e : Extensions)
      member->FExtensions.push_back(e);
    member->FPauzeID = State;
    member->FPauzeIsTemp = TempPause;
    member->FIsFree = State == kStateFree;
    member->FStatusText = MemberStatusText(State, u"Lunch");
    member->FQueueIDList.clear();
    for (Integer q : Queues)
      member->FQueueIDList.push_back(IntToStr(q));
    FQMemberList->Sort();
    return member;
  }

  void AdvanceSeconds(Integer Seconds) { Clock.Advance(Int64(Seconds) * 1000); }

  TFakeClock Clock;
  TBarsForm* Form = nullptr;
};

} // namespace barstest
