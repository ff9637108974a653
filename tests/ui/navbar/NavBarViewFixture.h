// The nav bar of the fixture drawn by a view: groups of links built by name, the layout brought up to
// date, points in the nav bar's client area turned into headless mouse actions.
#pragma once

#include <string>
#include <vector>

#include "platform/window/KxHeadless.h"
#include "tests/ui/navbar/NavBarFixture.h"
#include "ui/navbar/kxNavBarBaseViews.h"
#include "ui/navbar/kxNavBarViewInfo.h"

namespace navbartest {

class NavBarViewFixture : public NavBarFixture {
 protected:
  void SetUp() override {
    NavBarFixture::SetUp();
    NavBar->SetView(kxNavBarBaseViewID);
    // As a form that users reach with Tab.
    NavBar->SetTabStop(true);
  }
  TkxNavBarGroup* AddGroup(const String& ACaption, const std::vector<String>& ALinks = {}) {
    TkxNavBarGroup* AGroup = NavBar->Groups()->Add();
    AGroup->SetCaption(ACaption);
    for (const String& ALink : ALinks)
      AGroup->CreateLink(AddItem(ALink));
    return AGroup;
  }
  TkxNavBarItem* AddItem(const String& ACaption) {
    TkxNavBarItem* AItem = NavBar->Items()->Add();
    AItem->SetCaption(ACaption);
    return AItem;
  }
  // The layout as the next paint would use it.
  TkxNavBarViewInfo* Layout() {
    NavBar->Painter()->CheckViewInfo();
    return NavBar->ViewInfo();
  }
  TkxNavBarGroupViewInfo* GroupInfo(TkxNavBarGroup* AGroup) {
    return Layout()->GetGroupViewInfoByGroup(AGroup);
  }
  TkxNavBarLinkViewInfo* LinkInfo(TkxNavBarItemLink* ALink) { return Layout()->GetLinkViewInfoByLink(ALink); }
  static TPoint Center(const TRect& R) { return TPoint{R.Left + R.Width() / 2, R.Top + R.Height() / 2}; }
  TPoint Screen(const TPoint& P) { return NavBar->ClientToScreen(P); }
  void Click(const TPoint& P) {
    const TPoint S = Screen(P);
    KxHeadlessClick(S.X, S.Y);
    Pump();
  }
  void MoveTo(const TPoint& P) {
    const TPoint S = Screen(P);
    KxHeadlessMouseMove(S.X, S.Y);
    Pump();
  }
  void Press(const TPoint& P) {
    MoveTo(P);
    KxHeadlessMouseDown();
    Pump();
  }
  void Release(const TPoint& P) {
    MoveTo(P);
    KxHeadlessMouseUp();
    Pump();
  }
  // The text of the hint shown after the pointer rests on P for the hint pause; "-" for none.
  std::string HintAt(const TPoint& P) {
    Application->CancelHint();
    MoveTo(TPoint{P.X + 1, P.Y});
    MoveTo(P);
    Clock.Advance(Application->HintPause());
    Pump();
    THintWindow* AWindow = Application->HintWindow();
    if (!AWindow || !AWindow->HandleAllocated() || !IsWindowVisible(AWindow->Handle())) return "-";
    return StringToUTF8(AWindow->Caption());
  }
  // The captions of the group's links in order.
  static std::string Links(TkxNavBarGroup* AGroup) {
    std::string AResult;
    for (Integer I = 0; I < AGroup->ChildCount(); ++I)
      if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AGroup->Children(I)))
        AResult += (AResult.empty() ? "" : " ") + StringToUTF8(ALink->Item()->Caption());
    return AResult;
  }
};

} // namespace navbartest
