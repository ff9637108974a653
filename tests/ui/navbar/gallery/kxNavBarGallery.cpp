#include "tests/ui/navbar/gallery/kxNavBarGallery.h"

#include "ui/foundation/gxGraphics.h"
#include "ui/navbar/kxNavBarBaseViews.h"
#include "ui/navbar/kxNavBarGroupControl.h"

namespace {

Integer S(Integer AValue) {
  return gxGetValueCurrentDPI(AValue);
}

// Six pictures of ASize: a coloured tile with a darker frame and a light corner, on magenta.
TCustomImageList* MakeImages(TComponent* AOwner, Integer ASize) {
  auto* AList = New<TImageList>(AOwner);
  AList->SetSize(ASize, ASize);
  const TColor kColours[] = {static_cast<TColor>(RGB(220, 80, 60)),  static_cast<TColor>(RGB(60, 140, 220)),
                             static_cast<TColor>(RGB(70, 170, 90)),  static_cast<TColor>(RGB(230, 180, 50)),
                             static_cast<TColor>(RGB(150, 90, 190)), static_cast<TColor>(RGB(90, 90, 90))};
  for (TColor AColour : kColours) {
    auto* ABitmap = New<TBitmap>();
    ABitmap->SetSize(ASize, ASize);
    TCanvas* C = ABitmap->Canvas();
    C->Brush()->SetColor(clFuchsia);
    C->FillRect(TRect(0, 0, ASize, ASize));
    const Integer M = ASize / 8;
    C->Brush()->SetColor(AColour);
    C->Pen()->SetColor(clBlack);
    C->Rectangle(M, M, ASize - M, ASize - M);
    C->Brush()->SetColor(clWhite);
    C->FillRect(TRect(2 * M, 2 * M, ASize / 2, ASize / 2));
    AList->AddMasked(ABitmap, clFuchsia);
    ABitmap->Free();
  }
  return AList;
}

TkxNavBarItem* AddItem(TkxNavBar* ABar, const String& ACaption, Integer AImage) {
  TkxNavBarItem* AItem = ABar->Items()->Add();
  AItem->SetCaption(ACaption);
  AItem->SetSmallImageIndex(AImage % 6);
  AItem->SetLargeImageIndex(AImage % 6);
  return AItem;
}

TkxNavBarGroup* AddGroup(TkxNavBar* ABar, const String& ACaption, const std::vector<String>& ALinks) {
  TkxNavBarGroup* AGroup = ABar->Groups()->Add();
  AGroup->SetCaption(ACaption);
  Integer AImage = ABar->Items()->Count();
  for (const String& ALink : ALinks)
    AGroup->CreateLink(AddItem(ABar, ALink, AImage++));
  return AGroup;
}

void Common(TkxNavBar* ABar, bool AChildGroups) {
  ABar->OptionsBehavior()->Common()->SetAllowChildGroups(AChildGroups);
  ABar->OptionsBehavior()->Common()->SetAllowSelectLinks(true);
  ABar->OptionsBehavior()->Common()->SetShowLinksHint(true);
  ABar->SetTabStop(true);
}

// Without child groups: mail folders with scroll buttons, a large-image, an icon-view and a hosting group.
void FillPlain(TkxNavBar* ABar) {
  Common(ABar, false);
  TkxNavBarGroup* AMail = AddGroup(ABar, u"Mail",
                                   {u"Inbox", u"Sent items", u"Drafts", u"Outbox", u"Junk e-mail", u"Archive",
                                    u"Deleted items", u"Search folders", u"Rules", u"Journal", u"Sync issues",
                                    u"RSS feeds", u"Templates", u"Conversations"});
  AMail->Links(0)->Item()->SetHint(u"Unread mail|Three new messages");
  AMail->Links(2)->Item()->SetEnabled(false);
  AMail->SetSelectedLinkIndex(0);
  AMail->SetTopVisibleLinkIndex(1);
  TkxNavBarGroup* ACalendar = AddGroup(ABar, u"Calendar", {u"Today", u"This week", u"Holidays"});
  ACalendar->SetLinksUseSmallImages(false);
  ACalendar->SetUseSmallImages(false);
  AddGroup(ABar, u"Contacts", {u"Ann", u"Bob", u"Carl", u"Dora", u"Emil", u"Fay", u"Gus"})
      ->SetShowAsIconView(true);
  TkxNavBarGroup* ATasks = AddGroup(ABar, u"Tasks", {});
  ATasks->SetUseControl(true);
  ATasks->Control()->SetCaption(u"Quick task");
  ATasks->Control()->SetHeight(S(60));
  ABar->SetActiveGroup(AMail);
}

// With child groups: a folder group between the mail links.
void FillTree(TkxNavBar* ABar) {
  Common(ABar, true);
  TkxNavBarGroup* AMail = AddGroup(ABar, u"Mail", {u"Inbox", u"Sent items", u"Drafts", u"Outbox"});
  AMail->Links(2)->Item()->SetEnabled(false);
  TkxNavBarGroup* AFolders = AddGroup(ABar, u"Folders", {u"Projects", u"Travel"});
  AFolders->MoveTo(AMail, 2);
  TkxNavBarGroup* AOld = AddGroup(ABar, u"Old folders", {u"2019"});
  AOld->MoveTo(AMail, 5);
  AOld->SetExpanded(false);
  AMail->SetSelectedLinkIndex(1);
  AddGroup(ABar, u"Notes", {u"Today", u"Ideas"});
  ABar->SetActiveGroup(AMail);
}

} // namespace

TkxNavBarGroup* kxNavBarGalleryGroup(TkxNavBar* ANavBar, const String& ACaption) {
  return static_cast<TkxNavBarGroup*>(ANavBar->Groups()->ItemByCaption(ACaption));
}

TkxNavBarGallery kxMakeNavBarGallery(TForm* AForm, Integer ALeft, Integer ATop) {
  TkxNavBarGallery G;
  G.Form = AForm;
  AForm->SetPosition(poDesigned);
  AForm->SetCaption(u"Navigation bar gallery");
  G.SmallImages = MakeImages(AForm, S(16));
  G.LargeImages = MakeImages(AForm, S(32));
  const Integer AViews[] = {kxNavBarBaseViewID, kxNavBarFlatViewID};
  const Integer AWidth = S(180), AHeight = S(320), AGap = S(8);
  Integer ALeftEdge = AGap;
  for (const Integer AView : AViews)
    for (const bool ATree : {false, true}) {
      auto* ABar = New<TkxNavBar>(AForm);
      ABar->SetView(AView);
      ABar->SetBounds(ALeftEdge, AGap, AWidth, AHeight);
      ALeftEdge += AWidth + AGap;
      ABar->SetParent(AForm);
      ABar->OptionsImage()->SetSmallImages(G.SmallImages);
      ABar->OptionsImage()->SetLargeImages(G.LargeImages);
      ABar->SetHint(u"Navigation");
      if (ATree)
        FillTree(ABar);
      else
        FillPlain(ABar);
      G.NavBars.push_back(ABar);
    }
  AForm->SetLeft(ALeft);
  AForm->SetTop(ATop);
  AForm->SetClientWidth(ALeftEdge);
  AForm->SetClientHeight(AHeight + 2 * AGap);
  AForm->Show();
  return G;
}
