/*
 * Builds one form that shows navigation bars in many views, filled with sample groups and links,
 * and lets the bottom row switch views. The maker creates the two image lists first, then places
 * the bars from left to right with a running edge, each bar passing through a helper that creates
 * it and another that fills it. The list's rows and the vector of view ids are filled in step, so
 * a row number serves as an index into both. Choosing a view by id relies on that pairing and on
 * the two bottom bars already being there.
 */
#include "tests/ui/navbar/gallery/kxNavBarGallery.h"

#include <algorithm>

#include "ui/foundation/gxGraphics.h"
#include "ui/navbar/kxNavBarBaseViews.h"
#include "ui/navbar/kxNavBarCustomization.h"
#include "ui/navbar/kxNavBarExplorerBarView.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarNavPane.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/navbar/kxNavBarViews.h"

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
    // Integer division sets the margin: for 16 pixels M is 2, so the tile spans 2 to 14 and the
    // light corner 4 to 8; for 32 all of these double. Below 8 pixels M would be 0 and no magenta
    // margin would remain.
    const Integer M = ASize / 8;
    C->Brush()->SetColor(AColour);
    C->Pen()->SetColor(clBlack);
    C->Rectangle(M, M, ASize - M, ASize - M);
    C->Brush()->SetColor(clWhite);
    C->FillRect(TRect(2 * M, 2 * M, ASize / 2, ASize / 2));
    // The magenta margin is the mask and becomes transparent; no tile colour may equal it, or the
    // tile would vanish too.
    AList->AddMasked(ABitmap, clFuchsia);
    ABitmap->Free();
  }
  return AList;
}

TkxNavBarItem* AddItem(TkxNavBar* ABar, const String& ACaption, Integer AImage) {
  TkxNavBarItem* AItem = ABar->Items()->Add();
  AItem->SetCaption(ACaption);
  // Wraps round the six pictures MakeImages draws, so image 14 becomes 2. A change to the number
  // of colours there must be made here as well.
  AItem->SetSmallImageIndex(AImage % 6);
  AItem->SetLargeImageIndex(AImage % 6);
  return AItem;
}

TkxNavBarGroup* AddGroup(TkxNavBar* ABar, const String& ACaption, const std::vector<String>& ALinks) {
  TkxNavBarGroup* AGroup = ABar->Groups()->Add();
  AGroup->SetCaption(ACaption);
  // Read before the links add their items, so pictures run on from group to group: after Mail's 14
  // items, Calendar starts at 14, which is picture 2.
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
  // The list starts scrolled down by one, at "Sent items", with the selected "Inbox" above the
  // visible part.
  AMail->SetTopVisibleLinkIndex(1);
  TkxNavBarGroup* ACalendar = AddGroup(ABar, u"Calendar", {u"Today", u"This week", u"Holidays"});
  ACalendar->SetLinksUseSmallImages(false);
  ACalendar->SetUseSmallImages(false);
  AddGroup(ABar, u"Contacts", {u"Ann", u"Bob", u"Carl", u"Dora", u"Emil", u"Fay", u"Gus"})
      ->SetShowAsIconView(true);
  TkxNavBarGroup* ATasks = AddGroup(ABar, u"Tasks", {});
  // Set before Control() is used below; the group has no links and shows the control in their
  // place.
  ATasks->SetUseControl(true);
  ATasks->Control()->SetCaption(u"Quick task");
  ATasks->Control()->SetHeight(S(60));
  ATasks->OptionsGroupControl()->SetAllowControlResizing(true);
  ABar->SetActiveGroup(AMail);
}

// With child groups: a folder group between the mail links.
void FillTree(TkxNavBar* ABar) {
  Common(ABar, true);
  TkxNavBarGroup* AMail = AddGroup(ABar, u"Mail", {u"Inbox", u"Sent items", u"Drafts", u"Outbox"});
  AMail->Links(2)->Item()->SetEnabled(false);
  TkxNavBarGroup* AFolders = AddGroup(ABar, u"Folders", {u"Projects", u"Travel"});
  // Position 2 counts among Mail's children, which puts Folders between "Sent items" and "Drafts".
  AFolders->MoveTo(AMail, 2);
  TkxNavBarGroup* AOld = AddGroup(ABar, u"Old folders", {u"2019"});
  // Mail now has five children, four links and Folders at 0 to 4, so position 5 is the one behind
  // "Outbox".
  AOld->MoveTo(AMail, 5);
  AOld->SetExpanded(false);
  AMail->SetSelectedLinkIndex(1);
  AddGroup(ABar, u"Notes", {u"Today", u"Ideas"});
  ABar->SetActiveGroup(AMail);
}

// Takes the form and both image lists from G, so these must be set before the first call. The
// caller stores the bar in G.
TkxNavBar* AddBar(TkxNavBarGallery& G, Integer AView, const TRect& R) {
  auto* ABar = New<TkxNavBar>(G.Form);
  ABar->SetView(AView);
  ABar->SetBoundsRect(R);
  ABar->SetParent(G.Form);
  ABar->OptionsImage()->SetSmallImages(G.SmallImages);
  ABar->OptionsImage()->SetLargeImages(G.LargeImages);
  ABar->SetHint(u"Navigation");
  return ABar;
}

// The navigation pane filled as the plain nav bars, two groups shown as big buttons and the rest as
// icons, collapsible to its strip.
void FillPane(TkxNavBar* ABar, bool ACollapsed) {
  FillPlain(ABar);
  ABar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(2);
  ABar->OptionsView()->NavigationPane()->SetShowActiveGroupCaptionWhenCollapsed(true);
  ABar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
  ABar->OptionsBehavior()->NavigationPane()->SetCollapsed(ACollapsed);
  // Brings the pane to the state just set before returning, since the caller reads its width to
  // place what follows.
  ABar->CheckCollapseState();
}

} // namespace

const std::vector<Integer>& kxNavBarGalleryViews() {
  static const std::vector<Integer> kViews = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  return kViews;
}

bool kxNavBarGalleryChooseView(TkxNavBarGallery& AGallery, Integer AView) {
  const auto& AViews = AGallery.ViewIDs;
  // Searches the gallery's own ids, not the full list of views, so a view left out while the list
  // was built returns false with nothing changed.
  const auto AFound = std::find(AViews.begin(), AViews.end(), AView);
  if (AFound == AViews.end()) return false;
  for (TkxNavBar* ABar : AGallery.ChosenBars)
    ABar->SetView(AView);
  const auto ARow = static_cast<Integer>(AFound - AViews.begin());
  // The position in ViewIDs is also the list's row: with no view left out, view 5 is row 3.
  if (AGallery.ViewList->ItemIndex() != ARow) AGallery.ViewList->SetItemIndex(ARow);
  return true;
}

TkxNavBarGroup* kxNavBarGalleryGroup(TkxNavBar* ANavBar, const String& ACaption) {
  // The cast passes a null result on as null.
  return static_cast<TkxNavBarGroup*>(ANavBar->Groups()->ItemByCaption(ACaption));
}

TkxNavBarGallery kxMakeNavBarGallery(TForm* AForm, Integer ALeft, Integer ATop) {
  TkxNavBarGallery G;
  G.Form = AForm;
  // Keeps the form where SetLeft and SetTop put it, instead of a default or centred place.
  AForm->SetPosition(poDesigned);
  AForm->SetCaption(u"Navigation bar gallery");
  G.SmallImages = MakeImages(AForm, S(16));
  G.LargeImages = MakeImages(AForm, S(32));
  const Integer AViews[] = {kxNavBarBaseViewID, kxNavBarFlatViewID};
  const Integer AWidth = S(180), AHeight = S(320), AGap = S(8);
  Integer ALeftEdge = AGap;
  for (const Integer AView : AViews)
    for (const bool ATree : {false, true}) {
      TkxNavBar* ABar = AddBar(G, AView, TRect(ALeftEdge, AGap, ALeftEdge + AWidth, AGap + AHeight));
      ALeftEdge += AWidth + AGap;
      if (ATree)
        FillTree(ABar);
      else
        FillPlain(ABar);
      G.NavBars.push_back(ABar);
    }
  // Already includes the gap at the right: unscaled, 8 + 4 * (180 + 8) = 760.
  const Integer ARowWidth = ALeftEdge;
  // The bottom row: the list of views, the two nav bars in the view chosen, the pane twice.
  const Integer ATop2 = 2 * AGap + AHeight;
  G.ViewList = New<TListBox>(AForm);
  const Integer AButtonHeight = S(25);
  // List, gap and button together are as tall as a bar: unscaled, 287 + 8 + 25 = 320.
  G.ViewList->SetBounds(AGap, ATop2, S(176), AHeight - AButtonHeight - AGap);
  G.ViewList->SetParent(AForm);
  G.CustomizeButton = New<TButton>(AForm);
  G.CustomizeButton->SetBounds(AGap, ATop2 + AHeight - AButtonHeight, S(176), AButtonHeight);
  G.CustomizeButton->SetCaption(u"Customize...");
  G.CustomizeButton->SetParent(AForm);
  TkxNavBarViewsFactory* AFactory = kxNavBarViewsFactory();
  for (const Integer AView : kxNavBarGalleryViews()) {
    const Integer AIndex = AFactory->IndexOfID(AView);
    // Skips a view the factory does not know, adding neither name nor id, so that rows and ids
    // stay aligned.
    if (AIndex < 0) continue;
    G.ViewList->Items()->Add(AFactory->Names(AIndex));
    G.ViewIDs.push_back(AView);
  }
  ALeftEdge = 2 * AGap + G.ViewList->Width();
  for (const bool ATree : {false, true}) {
    TkxNavBar* ABar =
        AddBar(G, kxNavBarAdvExplorerBarViewID, TRect(ALeftEdge, ATop2, ALeftEdge + AWidth, ATop2 + AHeight));
    ALeftEdge += AWidth + AGap;
    if (ATree)
      FillTree(ABar);
    else
      FillPlain(ABar);
    G.ChosenBars[ATree ? 1 : 0] = ABar;
  }
  for (const bool ACollapsed : {false, true}) {
    TkxNavBar* ABar = AddBar(G, kxNavBarOffice11NavigationPaneViewID,
                             TRect(ALeftEdge, ATop2, ALeftEdge + AWidth, ATop2 + AHeight));
    FillPane(ABar, ACollapsed);
    // Uses the bar's real width, as a collapsed pane need not be AWidth wide.
    ALeftEdge += ABar->Width() + AGap;
    G.Panes[ACollapsed ? 1 : 0] = ABar;
  }
  // A row chosen in the list shows its view in the two nav bars.
  G.ViewList->OnClick = [AList = G.ViewList, AIDs = G.ViewIDs, ABars = G.ChosenBars](TObject*) {
    const Integer ARow = AList->ItemIndex();
    if (ARow < 0 || ARow >= static_cast<Integer>(AIDs.size())) return;
    for (TkxNavBar* ABar : {ABars[0], ABars[1]})
      ABar->SetView(AIDs[static_cast<std::size_t>(ARow)]);
  };
  G.CustomizeButton->OnClick = [ABar = G.ChosenBars[0]](TObject*) {
    ABar->Customization()->SetVisible(true);
  };
  // The bars have this view from AddBar; the call also selects its row, and needs ViewIDs and both
  // ChosenBars filled.
  kxNavBarGalleryChooseView(G, kxNavBarAdvExplorerBarViewID);
  AForm->SetLeft(ALeft);
  AForm->SetTop(ATop);
  AForm->SetClientWidth(std::max(ARowWidth, ALeftEdge));
  // Two rows with a gap above, between and below: unscaled, 2 * 320 + 3 * 8 = 664.
  AForm->SetClientHeight(2 * AHeight + 3 * AGap);
  AForm->Show();
  return G;
}
