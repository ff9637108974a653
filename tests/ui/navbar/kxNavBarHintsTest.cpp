// Hints of group captions and links after the hint pause on the fake clock (short part only, the nav
// bar's handlers heard, none with the option off), the hint window the view paints, and the custom-draw
// handlers that take a part's drawing over.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarController.h"

namespace {

// Mail and its first link carry hints in two parts split by a bar, while Sent, Notes and Today
// have none. The tests lean on that difference: a hint over one of the hintless parts can only
// come from a handler.
class NavBarHints : public navbartest::NavBarViewFixture {
 protected:
  void SetUp() override {
    NavBarViewFixture::SetUp();
    Mail = AddGroup(u"Mail", {u"Inbox", u"Sent"});
    Notes = AddGroup(u"Notes", {u"Today"});
    // Only the text before the bar, "Your mail", may reach the hint window; the tests compare with
    // that part alone.
    Mail->SetHint(u"Your mail|All folders of the mail box");
    Mail->Links(0)->Item()->SetHint(u"Unread mail|Three messages");
    NavBar->SetActiveGroup(Mail);
    NavBar->SetHint(u"Navigation"); // the application shows hints of controls that have one
  }
  void TearDown() override {
    // The hint belongs to the application and not to the fixture, so it is taken down first, while
    // the nav bar it was shown for still exists.
    Application->CancelHint();
    NavBarViewFixture::TearDown();
  }
  // The hint's text as NavBarViewFixture::HintAt reads it, shown in the nav bar's own window.
  std::string HintAt(const TPoint& P) {
    const std::string AText = NavBarViewFixture::HintAt(P);
    // The base answers "-" when no hint came up, and then there is no window whose class could be
    // checked.
    if (AText != "-") {
      // A missing window fails here as well, because dynamic_cast of a null pointer gives null.
      EXPECT_NE(dynamic_cast<TkxNavBarHintWindow*>(Application->HintWindow()), nullptr);
    }
    return AText;
  }
  TPoint OverCaption(TkxNavBarGroup* AGroup) { return Center(GroupInfo(AGroup)->CaptionRect()); }
  TPoint OverLink(TkxNavBarItemLink* ALink) {
    // A point three pixels inside the left edge at half height: a caption rectangle with Left 10,
    // Top 40 and Height 16 gives (13, 48).
    const TRect R = LinkInfo(ALink)->CaptionRect();
    return TPoint{R.Left + 3, R.Top + R.Height() / 2};
  }
  TkxNavBarGroup* Mail = nullptr;
  TkxNavBarGroup* Notes = nullptr;
};

TEST_F(NavBarHints, GroupAndLinkHintsShowTheirShortPartAfterThePause) {
  TkxNavBarCommonBehaviorOptions* AOptions = NavBar->OptionsBehavior()->Common();
  struct Case {
    bool Groups, Links;
    const char *OnCaption, *OnLink, *OnHintlessLink;
  };
  // Sent has no hint of its own, so the last column stays "-" even in the rows where link hints
  // are on. Each row sets both options, so nothing carries over from the row before.
  const Case kCases[] = {{true, true, "Your mail", "Unread mail", "-"},
                         {false, true, "-", "Unread mail", "-"},
                         {true, false, "Your mail", "-", "-"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Groups << C.Links);
    AOptions->SetShowGroupsHint(C.Groups);
    AOptions->SetShowLinksHint(C.Links);
    EXPECT_EQ(HintAt(OverCaption(Mail)), C.OnCaption);
    EXPECT_EQ(HintAt(OverLink(Mail->Links(0))), C.OnLink);
    EXPECT_EQ(HintAt(OverLink(Mail->Links(1))), C.OnHintlessLink);
  }
  // The nav bar's handlers change the text before it is cut.
  AOptions->SetShowGroupsHint(true);
  // The last row above switched link hints off; without this the link handler below would get no
  // hint to change.
  AOptions->SetShowLinksHint(true);
  // Notes has no hint text, so what is shown must come from the handler: "Notes folders|more" is
  // cut at the bar to "Notes folders".
  NavBar->OnGetGroupHint = [](TObject*, TkxNavBarGroup* AGroup, String& AHint) {
    AHint = AGroup->Caption() + u" folders|more";
  };
  // A text without a bar is shown whole.
  NavBar->OnGetLinkHint = [](TObject*, TkxNavBarItemLink* ALink, String& AHint) {
    AHint = ALink->Item()->Caption() + u" messages";
  };
  EXPECT_EQ(HintAt(OverCaption(Notes)), "Notes folders");
  EXPECT_EQ(HintAt(OverLink(Mail->Links(1))), "Sent messages");
}

TEST_F(NavBarHints, TheHintWindowIsMeasuredBesideThePointerAndPaintedByTheView) {
  NavBar->OptionsBehavior()->Common()->SetShowLinksHint(true);
  TRect AHandlerRect;
  // The handler gets the measured rectangle before it is moved beside the pointer. It keeps a copy
  // of the incoming value and then adds four pixels of height, so the check below can tell the
  // measuring, the handler's change and the move apart.
  NavBar->OnCalcLinkHintRect = [&](TObject*, TkxNavBarItemLink*, TkxNavBarViewInfo*, TRect& R) {
    AHandlerRect = R;
    R.Bottom += 4;
  };
  for (const int ADpi : {96, 144}) {
    SCOPED_TRACE(ADpi);
    paintertest::ScopedDpi AScoped(ADpi);
    NavBar->OptionsStyle()->DefaultStyles()->AssignDefaultValues(false); // fonts of this resolution
    ASSERT_EQ(HintAt(OverLink(Mail->Links(0))), "Unread mail");
    EXPECT_EQ(AHandlerRect.Left, 0);
    EXPECT_GT(AHandlerRect.Width(), 6);
    // An incoming rectangle of (0, 0, 80, 16) must end as (20, 0, 100, 20): the handler's four
    // extra pixels survive, and the move changes only the horizontal place.
    EXPECT_EQ(NavBar->ViewInfo()->HintRect(),
              gxRectOffset(TRect(0, 0, AHandlerRect.Right, AHandlerRect.Bottom + 4), 20, 0))
        << "moved 20 pixels right of the pointer";
    THintWindow* AWindow = Application->HintWindow();
    // The window is painted anew and the messages are pumped before its image is taken, so the
    // picture compared is a finished one.
    AWindow->Repaint();
    Pump();
    // Text and measures change with the resolution, so each of the two has its own reference
    // picture.
    EXPECT_TRUE(
        kxtest::MatchesGolden(kxtest::WindowImage(AWindow->Handle()),
                              ADpi == 96 ? "base_view_link_hint.png" : "base_view_link_hint_144dpi.png"));
    // The next resolution has to start without a hint, so that its window is measured with the new
    // fonts.
    Application->CancelHint();
  }
}

// Each case installs one handler, repaints the nav bar and counts the pixels of the handler's
// rectangle that are not pure green. A single other pixel means that the view still drew there
// although the handler had set AHandled.
TEST_F(NavBarHints, CustomDrawHandlersTakeTheirPartOver) {
  NavBar->OptionsBehavior()->Common()->SetShowLinksHint(true);
  for (Integer I = 0; I < 20; ++I)
    Mail->CreateLink(AddItem(u"Folder " + IntToStr(I)));
  // With 22 links and the list scrolled to index 2 there are links above and below the visible
  // ones, so both scroll buttons have a rectangle to test.
  Mail->SetTopVisibleLinkIndex(2);
  TkxNavBarCustomDrawEvents* AEvents = NavBar->OnCustomDraw();
  struct Case {
    const char* Name;
    std::function<TRect()> Set; // installs the handler, answers the rectangle it fills
  };
  std::string ACalled;
  // Each handler fills its part green and keeps the view's drawing away.
  auto Fill = [&](const char* AName, TCanvas* ACanvas, const TRect& R, bool& AHandled) {
    // Names are appended because a handler may run more than once in a repaint; the check
    // therefore searches the string and does not compare it.
    ACalled += AName;
    ACanvas->Brush()->SetColor(clLime);
    ACanvas->FillRect(R);
    AHandled = true;
  };
  const Case kCases[] = {
      {"caption",
       [&] {
         AEvents->GroupCaption = [&](TObject*, TCanvas* C, TkxNavBarGroupViewInfo* I, bool& H) {
           // For every other group the flag stays as it came in, so the view goes on drawing those
           // captions itself.
           if (I->Group() == Notes) Fill("caption", C, I->CaptionRect(), H);
         };
         return GroupInfo(Notes)->CaptionRect();
       }},
      {"client",
       [&] {
         AEvents->GroupClientForeground = [&](TObject*, TCanvas* C, TkxNavBarGroupViewInfo* I, bool& H) {
           Fill("client", C, I->ItemsRect(), H);
         };
         return GroupInfo(Mail)->ItemsRect();
       }},
      {"link",
       [&] {
         AEvents->Link = [&](TObject*, TCanvas* C, TkxNavBarLinkViewInfo* I, bool& H) {
           // Link 3 comes right after the top visible link 2, so it is among the links on screen.
           if (I->Link() == Mail->Links(3)) Fill("link", C, I->Rect(), H);
         };
         return LinkInfo(Mail->Links(3))->Rect();
       }},
      {"top button",
       [&] {
         AEvents->TopScrollButton = [&](TObject*, TCanvas* C, TkxNavBarViewInfo* I, bool& H) {
           Fill("top button", C, I->TopScrollButtonRect(), H);
         };
         return Layout()->TopScrollButtonRect();
       }},
      {"bottom button",
       [&] {
         AEvents->BottomScrollButton = [&](TObject*, TCanvas* C, TkxNavBarViewInfo* I, bool& H) {
           Fill("bottom button", C, I->BottomScrollButtonRect(), H);
         };
         return Layout()->BottomScrollButtonRect();
       }},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    ACalled.clear();
    // Set has to run before the repaint, since it puts the handler in place as well as answering
    // the rectangle.
    const TRect R = C.Set();
    // An empty rectangle would let the pixel loop run zero times and the case would pass without
    // testing anything.
    ASSERT_FALSE(R.IsEmpty());
    NavBar->Repaint();
    Pump();
    EXPECT_NE(ACalled.find(C.Name), std::string::npos);
    const kxtest::RgbaImage AImage = kxtest::WindowImage(NavBar->Handle());
    Integer AOther = 0;
    const TRect AButtons[] = {Layout()->TopScrollButtonRect(), Layout()->BottomScrollButtonRect()};
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) {
        // The scroll buttons lie over the items area and are drawn after it.
        if (std::string(C.Name) == "client" &&
            (AButtons[0].Contains(TPoint{X, Y}) || AButtons[1].Contains(TPoint{X, Y})))
          continue;
        const std::uint8_t* P = AImage.At(X, Y);
        // clLime is red 0, green 255, blue 0; the fourth byte of the pixel is not compared.
        if (P[0] != 0 || P[1] != 255 || P[2] != 0) ++AOther;
      }
    EXPECT_EQ(AOther, 0) << "the view drew over the handler";
    // Assigning a newly made set without handlers takes this case's handler off again, so the next
    // case runs with its own alone.
    AEvents->Assign(MakeOwned<TkxNavBarCustomDrawEvents>(NavBar).get());
  }
  // The hint handler sees the text and the hot link.
  TkxNavBarItemLink* AHinted = nullptr;
  String AText;
  // This handler only records what it is given and leaves the rectangle and the flag untouched, so
  // it does not claim the drawing.
  AEvents->LinkHint = [&](TObject*, TCanvas*, TkxNavBarItemLink* ALink, const String& AHint, TRect&, bool&) {
    AHinted = ALink;
    AText = AHint;
  };
  // Links 0 and 1 are Inbox and Sent, so link 2 is Folder 0, the first one shown after the
  // scrolling above. Its hint has a bar, which proves that the handler is given the cut text.
  Mail->Links(2)->Item()->SetHint(u"Old mail|Kept a year");
  ASSERT_EQ(HintAt(OverLink(Mail->Links(2))), "Old mail");
  // The handler belongs to the painting of the hint window, so the window is repainted before the
  // recorded values are checked.
  Application->HintWindow()->Repaint();
  Pump();
  EXPECT_EQ(AHinted, Mail->Links(2));
  EXPECT_EQ(AText, u"Old mail");
}

} // namespace
