// The bars' tests on the headless display: the window of QueueBarForm.h, the fake clock at a fixed date,
// bars made by queue lines, agents put into the agent list as the "<U>" records would leave them.
#pragma once

#include <gtest/gtest.h>

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "client/Settings.h"
#include "client/WallboardForm.h"
#include "platform/forms/Forms.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "tests/client/QueueBarForm.h"

namespace barstest {

using namespace dorvex;

class BarsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    // Monday 2026-12-14 09:00:00.
    Clock.SetUnixMicros(Int64(1797238800) * 1000000);
    InitializeBarUnits();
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
    // A drop or a hidden bar stores the window's settings (the total bar shown, the order): the tests
    // after this one start without them.
    TOwned<TRegistry> reg = MakeOwned<TRegistry>();
    reg->DeleteKey(String(u"\\") + kSettingsKey);
  }

  // A queue bar as "<QUEUELINE>" makes it, shown.
  TQueueRec* AddBar(Integer QueueID, const String& Name, Integer Waiting = 0) {
    Form->LoadQueueLine(IntToStr(QueueID) + u"," + Name + u"," + IntToStr(Waiting) + u",0");
    TQueueRec* bar = Form->FQueueRecList->GetQueueWithID(QueueID);
    EXPECT_NE(bar, nullptr);
    bar->Show();
    return bar;
  }

  void AdvanceSeconds(Integer Seconds) { Clock.Advance(Int64(Seconds) * 1000); }

  TFakeClock Clock;
  TBarsForm* Form = nullptr;
};

} // namespace barstest
