// The navigation bar gallery: two nav bars per view built so far, side by side on one form. The first
// has no child groups: "Mail" with many links (so that its scroll buttons show), a selected and a
// disabled link; "Calendar" with large images; "Contacts" shown as an icon view; "Tasks" hosting a
// control. The second has child groups: "Mail" with an open and a closed folder group between its links,
// and "Notes". The tests take its pictures; the demo program shows it on the screen.
#pragma once

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "ui/navbar/kxNavBar.h"

struct TkxNavBarGallery {
  TForm* Form = nullptr;
  TCustomImageList* SmallImages = nullptr;
  TCustomImageList* LargeImages = nullptr;
  std::vector<TkxNavBar*> NavBars; // by view id, each view's plain nav bar before its tree
};

// Builds the gallery on AForm at (ALeft, ATop), sized for the screen's resolution, and shows it.
TkxNavBarGallery kxMakeNavBarGallery(TForm* AForm, Integer ALeft, Integer ATop);
// The group of the nav bar with that caption.
TkxNavBarGroup* kxNavBarGalleryGroup(TkxNavBar* ANavBar, const String& ACaption);
