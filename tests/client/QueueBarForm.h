// A main window for the bars' tests and benchmarks on the headless display: only the parts the bars use
// (the bars area, the column titles, the state icons), the bar and agent lists, no connection.
#pragma once

#include <initializer_list>

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "client/WallboardForm.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/SysUtils.h"
#include "ui/controls/gxLabel.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace barstest {

using namespace dorvex;

// The bars area, counting its alignments and the controls each one placed.
class TCountingScrollBox : public TScrollBox {
  KX_CLASS(TCountingScrollBox, TScrollBox)
 public:
  Int64 Aligns = 0;
  Int64 Placed = 0;

 protected:
  void AlignControls(TControl* AControl, TRect& ARect) override {
    ++Aligns;
    Placed += ControlCount();
    Inherited::AlignControls(AControl, ARect);
  }
};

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
    ScrollBox = New<TCountingScrollBox>(this);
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

// The look and the units the bars' labels need.
inline void InitializeBarUnits() {
  kxSkinsInitialize();
  RootLookAndFeel()->SetNativeStyle(false);
  RootLookAndFeel()->SetKind(lfStandard);
  gxEditUtilsInitialize();
  gxEditPropertiesUnitInitialize();
  gxLabelUnitInitialize();
}

// An agent in the agent list as a "<U>" record leaves it (a pause's reason is "Lunch").
inline TQMember* PutAgent(const String& Name, std::initializer_list<const char16_t*> Extensions,
                          Integer State, std::initializer_list<Integer> Queues, bool TempPause = false) {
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
  FQMemberList->Changed();
  return member;
}

} // namespace barstest
