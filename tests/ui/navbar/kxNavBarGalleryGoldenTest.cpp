// Golden pictures of the gallery form at 96 and 144 dpi: each view's nav bars with their mail folders (a
// selected and a disabled link, scroll buttons; child groups, one closed) and a large-image calendar, then
// with the icon-view contacts, the group hosting a control and a plain group.
#include <gtest/gtest.h>

#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarFixture.h"
#include "tests/ui/navbar/gallery/kxNavBarGallery.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarGroupControl.h"

namespace {

class NavBarGallery : public navbartest::NavBarFixture {};

TEST_F(NavBarGallery, EachViewWithEveryKindOfGroupAtEachResolution) {
  struct Case {
    int Dpi;
    const char16_t* Active[4]; // by nav bar
    const char* Golden;
  };
  const Case kCases[] = {
      {96, {u"Mail", u"Mail", u"Calendar", u"Mail"}, "gallery_mail.png"},
      {96, {u"Contacts", u"Notes", u"Tasks", u"Notes"}, "gallery_contacts_tasks.png"},
      {144, {u"Mail", u"Mail", u"Calendar", u"Mail"}, "gallery_mail_144dpi.png"},
      {144, {u"Contacts", u"Notes", u"Tasks", u"Notes"}, "gallery_contacts_tasks_144dpi.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    paintertest::ScopedDpi ADpi(C.Dpi);
    auto* AForm = New<TForm>(Application);
    AForm->SetBorderStyle(bsNone);
    TkxNavBarGallery G = kxMakeNavBarGallery(AForm, 10, 10);
    KxHeadlessActivate(AForm->Handle());
    for (std::size_t I = 0; I < G.NavBars.size(); ++I) {
      TkxNavBarGroup* AGroup = kxNavBarGalleryGroup(G.NavBars[I], C.Active[I]);
      ASSERT_NE(AGroup, nullptr);
      G.NavBars[I]->SetActiveGroup(AGroup);
    }
    AForm->Repaint();
    Pump();
    TkxNavBarGroup* ATasks = kxNavBarGalleryGroup(G.NavBars[2], u"Tasks");
    EXPECT_EQ(ATasks->Control()->Visible(), G.NavBars[2]->ActiveGroup() == ATasks);
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(AForm->Handle()), C.Golden));
    FreeObject(AForm);
    Pump();
  }
}

} // namespace
