// The page control: switching pages (veto, focus hand-over, OnHide then OnShow after both pages are
// switched), the page that follows a freed active page, moving pages, and the client's start-up case of
// three sheets with hidden tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/StdCtrlsEdit.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/pagecontrol/PCControlTestSupport.h"
#include "ui/pagecontrol/gxPCPageControl.h"

using namespace pctest;

namespace {

class PageControl : public TabControlFixture {
 protected:
  // A shown page control with ACount pages "Page0" ..., page 0 active; every page logs its OnShow and
  // OnHide with the visibility of both pages at that moment.
  TgxPageControl* MakePages(Integer ACount) {
    Pages = New<TgxPageControl>(Form);
    Pages->SetBoundsRect(Bounds(10, 10, 400, 200));
    Pages->SetParent(Form);
    Pages->SetStyle(THeaderTestPainter::StyleID);
    for (Integer I = 0; I < ACount; ++I) {
      auto* Sheet = New<TgxTabSheet>(Form);
      Sheet->SetCaption(u"Page" + IntToStr(I));
      Sheet->SetPageControl(Pages);
      const std::string N = std::to_string(I);
      Sheet->OnShow = [this, N](TObject*) { Log.push_back("show" + N + Visibility()); };
      Sheet->OnHide = [this, N](TObject*) { Log.push_back("hide" + N + Visibility()); };
    }
    Pages->OnPageChanging = [this](TObject*, TgxTabSheet* NewPage, bool& AllowChange) {
      Log.push_back("changing" + (NewPage ? std::to_string(NewPage->PageIndex()) : std::string("-")));
      AllowChange = !Veto;
    };
    Pages->OnChange = [this](TObject*) { Log.push_back("change"); };
    Subject = Pages;
    Form->Show();
    Pump();
    Log.clear();
    return Pages;
  }
  // The pages' visibility, "1" or "0" each.
  std::string Visibility() {
    std::string S = "(";
    for (Integer I = 0; I < Pages->PageCount(); ++I)
      S += Pages->Pages(I)->Visible() ? "1" : "0";
    return S + ")";
  }
  std::string TakeLog() {
    std::string S;
    for (const std::string& E : Log)
      S += (S.empty() ? "" : " ") + E;
    Log.clear();
    return S;
  }

  TgxPageControl* Pages = nullptr;
  std::vector<std::string> Log;
  bool Veto = false;
};

TEST_F(PageControl, Switching) {
  struct Case {
    const char* Name;
    Integer Target; // page index; -1 for nil, -2 for a page of another control, 10 + i for a click on tab i
    bool Veto;
    Integer ActivePageIndex;
    Integer TabIndex;
    const char* Log;
  };
  const Case kCases[] = {
      {"another page", 1, false, 1, 1, "changing1 hide0(010) show1(010) change"},
      {"the active page", 0, false, 0, 0, ""},
      {"vetoed", 2, true, 0, 0, "changing2"},
      {"nil", -1, false, -1, -1, "changing- hide0(000) change"},
      {"a foreign page", -2, false, 0, 0, ""},
      {"a tab click", 12, false, 2, 2, "changing2 hide0(001) show2(001) change"},
      {"a vetoed tab click", 12, true, 0, 0, "changing2"},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    MakePages(3);
    auto* Foreign = New<TgxTabSheet>(Form);
    Veto = K.Veto;
    if (K.Target >= 10)
      Click(gxRectCenter(Pages->ViewInfo()->TabViewInfos(K.Target - 10)->GetVisibleRect()));
    else
      Pages->SetActivePage(K.Target == -2 ? Foreign : K.Target == -1 ? nullptr : Pages->Pages(K.Target));
    Pump();
    EXPECT_EQ(TakeLog(), K.Log);
    EXPECT_EQ(Pages->ActivePageIndex(), K.ActivePageIndex);
    EXPECT_EQ(Pages->TabIndex(), K.TabIndex);
    FreeObject(Pages);
    Foreign->Free();
    Run(1000);
  }
}

TEST_F(PageControl, AControlThatKeepsTheFocusStopsTheSwitch) {
  MakePages(2);
  auto* Edit = New<TEdit>(Form);
  Edit->SetParent(Pages->Pages(0));
  Pump();
  Edit->SetFocus();
  Pump();
  Edit->OnExit = [Edit](TObject*) { Edit->SetFocus(); };
  Pages->SetActivePage(Pages->Pages(1));
  Pump();
  EXPECT_EQ(Pages->ActivePageIndex(), 0);
  EXPECT_EQ(Pages->TabIndex(), 0);
  EXPECT_EQ(TakeLog(), "changing1");
  Edit->OnExit = nullptr;
}

TEST_F(PageControl, FreeingTheActivePagePicksTheNextPageAfterItElseBefore) {
  struct Case {
    Integer Active;
    std::vector<Integer> HiddenTabs;
    bool Veto;
    Integer Expected; // page index among the pages left, -1 for none
  };
  const Case kCases[] = {{1, {}, false, 1},
                         {3, {}, false, 2},
                         {1, {2}, false, 2},
                         {1, {2, 3}, false, 0},
                         {0, {1, 2, 3}, false, -1},
                         // A vetoed switch never leaves the freed page active.
                         {1, {}, true, -1}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Active);
    MakePages(4);
    Pages->SetActivePage(Pages->Pages(K.Active));
    for (Integer H : K.HiddenTabs)
      Pages->Pages(H)->SetTabVisible(false);
    Veto = K.Veto;
    Pages->Pages(K.Active)->Free();
    EXPECT_EQ(Pages->PageCount(), 3);
    EXPECT_EQ(Pages->ActivePageIndex(), K.Expected);
    if (K.Expected == -1) {
      EXPECT_EQ(Pages->TabIndex(), -1);
    }
    Veto = false;
    FreeObject(Pages);
  }
}

TEST_F(PageControl, PageIndexMovesThePageWithoutEvents) {
  MakePages(3);
  Integer Changings = 0;
  Pages->OnChanging = [&](TObject*, bool&) { ++Changings; };
  TgxTabSheet* First = Pages->Pages(0);
  First->SetPageIndex(2);
  EXPECT_EQ(Pages->Pages(2), First);
  EXPECT_EQ(Pages->ActivePage(), First);
  EXPECT_EQ(Pages->TabIndex(), 2);
  EXPECT_EQ(Pages->Tabs()->Tabs(2)->Caption(), u"Page0");
  EXPECT_EQ(Changings, 0);
  EXPECT_EQ(TakeLog(), "");
  try {
    First->SetPageIndex(3);
    FAIL() << "no error";
  } catch (EListError& E) {
    EXPECT_EQ(E.Message(), u"3 is an invalid PageIndex value.  PageIndex must be between 0 and 2");
  }
}

// The client's main window: three sheets, all tabs hidden, the active page set by program.
TEST_F(PageControl, StartUpWithHiddenTabs) {
  MakePages(3);
  for (Integer I = 0; I < 3; ++I)
    Pages->Pages(I)->SetTabVisible(false);
  EXPECT_EQ(Pages->ActivePage(), nullptr);
  EXPECT_EQ(TakeLog(), "hide0(000) change");
  Pages->SetActivePage(Pages->Pages(0));
  Pump();
  EXPECT_EQ(TakeLog(), "changing0 show0(100) change");
  EXPECT_EQ(Pages->ActivePageIndex(), 0);
  EXPECT_EQ(Pages->TabIndex(), -1);
  EXPECT_FALSE(Pages->ViewInfo()->IsTabsVisible());
  // The page fills the page client rectangle.
  EXPECT_EQ(Pages->Pages(0)->BoundsRect(), Pages->PageClientRect());
}

// The client's control filed and read back: the pages in their order with hidden tabs, the active page by
// name, the page client rectangle beside the published values.
TEST_F(PageControl, FiledAndReadBack) {
  RegisterClass(TgxTabSheet::StaticClass());
  auto MakeControl = [this] {
    auto* C = New<TgxPageControl>(Form);
    C->SetBoundsRect(Bounds(10, 10, 400, 200));
    C->SetParent(Form);
    return C;
  };
  TgxPageControl* Source = MakeControl();
  static_cast<TComponent*>(Source)->SetName(u"PageControl");
  Source->Properties()->SetStyle(THeaderTestPainter::StyleID);
  for (const char16_t* Name : {u"MainSheet", u"SettingsSheet", u"ViewSheet"}) {
    auto* Sheet = New<TgxTabSheet>(Source);
    static_cast<TComponent*>(Sheet)->SetName(Name);
    Sheet->SetPageControl(Source);
    Sheet->SetTabVisible(false);
  }
  Source->SetActivePage(Source->Pages(1));
  Pump();
  const TBytes Bytes = streamtest::WriteRoot(Source);
  const String Text = streamtest::AsText(Bytes);
  for (const String& Line : {String(u"ActivePage = SettingsSheet"), String(u"TabVisible = False"),
                             u"ClientRectTop = " + IntToStr(Source->PageClientRect().Top)})
    EXPECT_NE(Text.find(Line), String::npos) << Line.size();

  TgxPageControl* Target = MakeControl();
  streamtest::ReadRoot(Bytes, Target);
  Pump();
  ASSERT_EQ(Target->PageCount(), 3);
  EXPECT_EQ(Target->Pages(2)->Name(), u"ViewSheet");
  EXPECT_FALSE(Target->Pages(0)->TabVisible());
  EXPECT_EQ(Target->ActivePage(), Target->Pages(1));
  EXPECT_TRUE(Target->Pages(1)->Visible());
  EXPECT_FALSE(Target->Pages(0)->Visible());
  EXPECT_EQ(Target->TabIndex(), -1);
  EXPECT_EQ(Target->Pages(1)->BoundsRect(), Target->PageClientRect());
}

} // namespace
