// The navigation bar gallery on one form. The top row holds two nav bars of the base and of the flat view.
// The first of each pair has no child groups: "Mail" with many links (so that its scroll buttons show), a
// selected and a disabled link; "Calendar" with large images; "Contacts" shown as an icon view; "Tasks"
// hosting a control that can be resized. The second has child groups: "Mail" with an open and a closed
// folder group between its links, and "Notes". The bottom row holds a list of the other views with a
// button under it that opens the customization form of the first nav bar of the view chosen, the same two
// nav bars in the view chosen there (the advanced explorer bar at first), and the navigation pane expanded
// and collapsed, filled as the first of each pair. The tests take its pictures; the demo program shows it
// on the screen.
#pragma once

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/StdCtrlsButton.h"
#include "ui/navbar/kxNavBar.h"

struct TkxNavBarGallery {
  TForm* Form = nullptr;
  TCustomImageList* SmallImages = nullptr;
  TCustomImageList* LargeImages = nullptr;
  std::vector<TkxNavBar*> NavBars;    // the top row: by view id, each view's plain nav bar before its tree
  TListBox* ViewList = nullptr;       // the views to choose from, by name
  std::vector<Integer> ViewIDs;       // the list's views, by row
  TButton* CustomizeButton = nullptr; // opens the customization form of ChosenBars[0]
  TkxNavBar* ChosenBars[2] = {};      // in the view chosen: plain, tree
  TkxNavBar* Panes[2] = {};           // the navigation pane: expanded, collapsed
};

// The views the gallery's list offers, in its order.
const std::vector<Integer>& kxNavBarGalleryViews();

// Builds the gallery on AForm at (ALeft, ATop), sized for the screen's resolution, and shows it.
TkxNavBarGallery kxMakeNavBarGallery(TForm* AForm, Integer ALeft, Integer ATop);
// Shows the view in the bottom row's two nav bars and selects it in the list; false for a view the list
// does not offer.
bool kxNavBarGalleryChooseView(TkxNavBarGallery& AGallery, Integer AView);
// The group of the nav bar with that caption.
TkxNavBarGroup* kxNavBarGalleryGroup(TkxNavBar* ANavBar, const String& ACaption);
