/*
 * Builds the two docking galleries and paints the caption strips shown in the first one. Each
 * builder sets up the form it is given, creates panels with that form as owner, docks them one
 * after another and returns plain pointers to them. The order of the dockings shapes the tree,
 * since a later side docking wraps what is already there. The strips panel's client drawing calls
 * kxDrawDockCaptionStrips, which makes a short-lived painter per registered class and has the cell
 * functions draw samples with it. Design sizes go through S, so the layout follows the current
 * DPI.
 */
#include "tests/ui/docking/gallery/kxDockGallery.h"

#include <algorithm>
#include <string>

#include "ui/foundation/gxGraphics.h"

namespace {

// Sizes are written unscaled and pass through here once; scaling a value twice would make it too
// large on a high-DPI screen.
Integer S(Integer AValue) {
  return gxGetValueCurrentDPI(AValue);
}

// The painter's own part of its class name ("Standard" for the standard painter).
String PainterName(TClass AClass) {
  // A class named TkxDockControlFlatPainter gives Flat. TkxDockControlPainter loses its prefix,
  // then the remaining Painter, and the empty rest becomes Standard.
  std::string AName = AClass->Name;
  const std::string APrefix = "TkxDockControl", ASuffix = "Painter";
  if (AName.rfind(APrefix, 0) == 0) AName.erase(0, APrefix.size());
  // The length test must come first: for a shorter name the unsigned subtraction would wrap and
  // compare would throw.
  if (AName.size() >= ASuffix.size() &&
      AName.compare(AName.size() - ASuffix.size(), ASuffix.size(), ASuffix) == 0)
    AName.erase(AName.size() - ASuffix.size());
  return AName.empty() ? String(u"Standard") : String(AName.begin(), AName.end());
}

// A caption with its five buttons from the right: close, restore, maximize, lying pin, pin.
void DrawCaptionCell(TkxDockControlPainter* P, TgxCanvas* C, const TRect& R, bool AActive,
                     TgxButtonState AState) {
  // Saved here and restored at the end, so that clipping set while drawing this cell does not
  // carry over to the next.
  C->SaveClipRegion();
  P->DrawCaption(C, R, AActive);
  const TRect AOffsets = P->GetCaptionContentOffsets(false);
  const TSize B = P->GetCaptionButtonSize();
  const Integer ASpace = P->GetSpaceBetweenCaptionButtons();
  const Integer ATop = R.Top + (R.Height() - B.cy) / 2;
  // X is the right edge of the next button; each round moves it left by a button and a space.
  Integer X = R.Right - AOffsets.Right;
  for (Integer I = 0; I < 5; ++I) {
    const TRect ABounds(X - B.cx, ATop, X, ATop + B.cy);
    switch (I) {
    case 0:
      P->DrawCaptionCloseButton(C, ABounds, AActive, AState);
      break;
    case 1:
    case 2:
      // The flag is true for button 1, the restore form, and false for 2, the maximize form. The
      // pins below do the same with 3 and 4.
      P->DrawCaptionMaximizeButton(C, ABounds, AActive, I == 1, AState);
      break;
    default:
      P->DrawCaptionHideButton(C, ABounds, AActive, I == 3, AState);
      break;
    }
    X = ABounds.Left - ASpace;
  }
  // After the loop X lies one space left of the last button, so the text's rectangle ends there.
  P->DrawCaptionText(C, TRect(R.Left + AOffsets.Left, R.Top + AOffsets.Top, X, R.Bottom - AOffsets.Bottom),
                     AActive);
  C->RestoreClipRegion();
}

// A top hide bar: a button of two sections, the first expanded, then the two scroll buttons.
void DrawHideBarCell(TkxDockControlPainter* P, TgxCanvas* C, const TRect& R, TkxCustomDockControl* AControl) {
  C->SaveClipRegion();
  P->DrawHideBar(C, R, ahpTop);
  const TSize AScroll = P->GetHideBarScrollButtonSize();
  // The painter draws from a button object, so a temporary one is built, with both sections naming
  // the same control, and freed once drawn.
  auto* AButton = New<TkxDockSiteHideBarButton>(AControl);
  const Integer ATop = R.Top + P->GetHideBarVertInterval(), ALeft = R.Left + P->GetHideBarHorizInterval();
  // Two scroll buttons and S(4) of gaps stay free at the right: in a cell 150 wide with scroll
  // buttons 14 wide, ARight lies 118 from the cell's left.
  const Integer ARight = R.Right - 2 * AScroll.cx - S(4);
  // The expanded section gets two thirds, multiplied before dividing to lose less in rounding: a
  // width of 100 splits into 66 and 34.
  const Integer ASplit = ALeft + (ARight - ALeft) * 2 / 3;
  AButton->AddSection(AControl)->SetBounds(TRect(ALeft, ATop, ASplit, R.Bottom));
  AButton->Sections(0)->SetExpanded(true);
  AButton->AddSection(AControl)->SetBounds(TRect(ASplit, ATop, ARight, R.Bottom));
  P->DrawHideBarButton(C, AButton, ahpTop);
  AButton->Free();
  const Integer AScrollTop = ATop + (R.Bottom - ATop - AScroll.cy) / 2;
  P->DrawHideBarScrollButton(
      C, TRect(ARight + S(2), AScrollTop, ARight + S(2) + AScroll.cx, AScrollTop + AScroll.cy), gxbsNormal,
      adLeft);
  P->DrawHideBarScrollButton(
      C, TRect(R.Right - AScroll.cx - S(2), AScrollTop, R.Right - S(2), AScrollTop + AScroll.cy), gxbsHot,
      adRight);
  C->RestoreClipRegion();
}

} // namespace

void TkxGalleryDockRoot::UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) {
  // The invisible client zone is registered only when the visible one is refused. The inherited
  // call then adds its zones after it.
  if (!AControl->DockZones()->RegisterDockZone<TkxClientZone>(this, AControl, AZoneWidth))
    AControl->DockZones()->RegisterDockZone<TkxInvisibleClientZone>(this, AControl, AZoneWidth);
  Inherited::UpdateControlDockZones(AControl, AZoneWidth);
}

bool TkxGalleryPanel::CanMaximize() {
  // The only valid child of a side container is refused too: it has no neighbour to take room
  // from.
  return !AutoHide() && SideContainer() && SideContainer()->ValidChildCount() > 1;
}

void TkxGalleryPanel::CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) {
  // A container that can host this type comes first, and gets this panel's own DockIndex instead
  // of AIndex. Otherwise a client drop makes a tab container and any other drop a side container.
  if (TkxContainerDockSite* C = Container(); C && C->CanContainerDockHost(AType))
    CreateContainerLayout(C, AControl, AType, DockIndex());
  else if (AType == dtClient)
    CreateTabContainerLayout(AControl, AIndex);
  else
    CreateSideContainerLayout(AControl, AType, AIndex);
}

void TkxGalleryStripsPanel::DoDrawClient(TgxCanvas* ACanvas, const TRect& R) {
  Inherited::DoDrawClient(ACanvas, R);
  kxDrawDockCaptionStrips(ACanvas, gxRectInflate(R, -S(6), -S(6)), this);
}

// Each painter takes two rows of three cells beside its name. The rows are not cut at
// ABounds.Bottom; the returned height, trailing gaps included, tells how far they reach, and is 0
// when no painter is registered.
Integer kxDrawDockCaptionStrips(TgxCanvas* ACanvas, const TRect& ABounds, TkxCustomDockControl* AControl) {
  TkxDockingPaintersManager* M = kxDockingPaintersManager();
  const Integer AGap = S(6), ALabel = S(64), ACell = S(150);
  Integer Y = ABounds.Top;
  for (Integer I = 0; I < M->PainterClassCount(); ++I) {
    TkxDockControlPainter* P = NewOf<TkxDockControlPainter>(M->PainterClass(I), AControl);
    const Integer ALine = std::max(P->GetCaptionAreaHeight(), S(22));
    // Set anew for each painter, so that the name has the control's font whatever the previous
    // strip left on the canvas.
    ACanvas->Font()->Assign(AControl->Font());
    TRect ANameRect(ABounds.Left, Y, ABounds.Left + ALabel, Y + ALine);
    gxDrawText(ACanvas->Handle(), PainterName(M->PainterClass(I)), ANameRect, DT_SINGLELINE | DT_VCENTER, -1,
               clBlack);
    const TgxButtonState AStates[] = {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled};
    for (Integer K = 0; K < 6; ++K) {
      // Cells run row by row: K = 4 is column 1 of row 1.
      const Integer ALeft = ABounds.Left + ALabel + (K % 3) * (ACell + AGap);
      const Integer ATop = Y + (K / 3) * (ALine + AGap);
      const TRect R(ALeft, ATop, ALeft + ACell, ATop + ALine);
      if (K < 4)
        DrawCaptionCell(P, ACanvas, R, true, AStates[K]);
      else if (K == 4)
        DrawCaptionCell(P, ACanvas, R, false, gxbsNormal);
      else
        DrawHideBarCell(P, ACanvas, R, AControl);
    }
    // With a line of 22 and a gap of 6 the next painter starts 62 lower.
    Y += 2 * (ALine + AGap) + AGap;
    P->Free();
  }
  return Y - ABounds.Top;
}

// A panel of the given kind with its caption and its size at the gallery's scale, not yet docked.
template <class TPanel>
TPanel* MakePanel(TForm* AForm, const char16_t* ACaption, Integer AWidth, Integer AHeight) {
  // The form owns the panel, so the pointers in the gallery structs need no freeing.
  auto* P = New<TPanel>(AForm);
  P->SetCaption(ACaption);
  P->SetOriginalWidth(S(AWidth));
  P->SetOriginalHeight(S(AHeight));
  P->SetBounds(0, 0, S(AWidth), S(AHeight));
  return P;
}

TkxDockGallery kxMakeDockGallery(TForm* AForm, Integer ALeft, Integer ATop) {
  TkxDockGallery G;
  G.Form = AForm;
  G.Form->SetPosition(poDesigned);
  G.Form->SetCaption(u"Docking gallery");
  G.Form->SetBoundsRect(Bounds(ALeft, ATop, S(900), S(620)));
  G.Root = New<TkxGalleryDockRoot>(G.Form);
  G.Root->SetParent(G.Form);
  G.Root->SetAlign(alClient);
  auto Make = [&G](const char16_t* ACaption, Integer AWidth, Integer AHeight) {
    return MakePanel<TkxGalleryPanel>(G.Form, ACaption, AWidth, AHeight);
  };
  G.Form->Show();
  // The client first: each side docked after it pushes what is there into a layout site.
  G.Client = New<TkxGalleryStripsPanel>(G.Form);
  G.Client->SetCaption(u"Painters");
  G.Client->DockTo(G.Root, dtClient, -1);
  G.Left = Make(u"Tools", 140, 100);
  G.Left->DockTo(G.Root, dtLeft, -1);
  const char16_t* const AItems[] = {u"Properties", u"Layers", u"History"};
  // The first item docks to the root; each later one drops below the item before it, which gathers
  // all three in one container.
  for (Integer I = 0; I < 3; ++I) {
    G.Items[I] = Make(AItems[I], 160, 120);
    G.Items[I]->DockTo(I == 0 ? static_cast<TkxCustomDockControl*>(G.Root) : G.Items[I - 1],
                       I == 0 ? dtRight : dtBottom, -1);
  }
  // Docked after the side panels, Output and Find results lie outside them in the tree and span
  // the full width.
  G.Top = Make(u"Output", 200, 80);
  G.Top->DockTo(G.Root, dtTop, -1);
  G.Bottom = Make(u"Find results", 200, 80);
  G.Bottom->DockTo(G.Root, dtBottom, -1);
  G.Floating = Make(u"Search", 200, 110);
  G.Floating->DockTo(G.Root, dtLeft, -1);
  // For a form at (40, 40) and a scale of 1 this is (240, 460), within the form's 900 by 620.
  G.Floating->MakeFloating(ALeft + S(200), ATop + S(420));
  G.Left->Activate();
  return G;
}

TkxDockSiteGallery kxMakeDockSiteGallery(TForm* AForm, Integer ALeft, Integer ATop) {
  TkxDockSiteGallery G;
  G.Form = AForm;
  G.Form->SetPosition(poDesigned);
  G.Form->SetCaption(u"Dock site gallery");
  G.Form->SetBoundsRect(Bounds(ALeft, ATop, S(900), S(620)));
  G.Site = New<TkxDockSite>(G.Form);
  G.Site->SetParent(G.Form);
  G.Site->SetAlign(alClient);
  auto Make = [&G](const char16_t* ACaption, Integer AWidth, Integer AHeight) {
    return MakePanel<TkxDockPanel>(G.Form, ACaption, AWidth, AHeight);
  };
  // The client first (a site takes it only while empty): a tab container of three, the first active.
  const char16_t* const APages[] = {u"Start", u"Notes", u"Log"};
  // Page 0 goes into the empty site, page 1 dropped on it makes the tab container, and page 2
  // joins that. G.Tabs must therefore be set in round 1, before round 2 docks to it.
  for (Integer I = 0; I < 3; ++I) {
    G.Pages[I] = Make(APages[I], 300, 200);
    G.Pages[I]->DockTo(I == 0   ? static_cast<TkxCustomDockControl*>(G.Site)
                       : I == 1 ? static_cast<TkxCustomDockControl*>(G.Pages[0])
                                : static_cast<TkxCustomDockControl*>(G.Tabs),
                       dtClient, -1);
    if (I == 1) G.Tabs = dynamic_cast<TkxTabContainerDockSite*>(G.Pages[0]->ParentDockControl());
  }
  G.Tabs->SetActiveChild(G.Pages[0]);
  // The current options are kept here and put back after the last panel is hidden, so the
  // immediate hiding applies only to the steps between.
  const TkxDockingOptions AOptions = kxDockingController()->Options(G.Form);
  TkxDockingOptions AHideAtOnce = AOptions;
  AHideAtOnce.Include(doImmediatelyHideOnAutoHide);
  kxDockingController()->SetOptions(AHideAtOnce);
  // Then the auto-hidden ones, each from the side of its bar, so that the docked ones stay inside.
  auto Hide = [&G](TkxCustomDockControl* AControl) {
    AControl->SetAutoHide(true);
    if (auto* P = dynamic_cast<TkxDockPanel*>(AControl)) G.Hidden.push_back(P);
  };
  TkxDockPanel* AServers = Make(u"Servers", 180, 150);
  AServers->DockTo(G.Site, dtLeft, -1);
  Hide(AServers);
  TkxDockPanel* AWatch = Make(u"Watch", 200, 120);
  AWatch->DockTo(G.Site, dtTop, -1);
  TkxDockPanel* ALocals = Make(u"Locals", 200, 120);
  // A client drop on Watch puts both panels in a new tab container. That container is what
  // auto-hides, so the two are added to Hidden by hand instead of through Hide.
  ALocals->DockTo(AWatch, dtClient, -1);
  G.HiddenTabs = dynamic_cast<TkxTabContainerDockSite*>(AWatch->ParentDockControl());
  G.Hidden.push_back(AWatch);
  G.Hidden.push_back(ALocals);
  G.HiddenTabs->SetAutoHide(true);
  // Each panel is hidden before the next one is made, so these ten are not docked side by side on
  // the right.
  for (const char16_t* ACaption : {u"Classes", u"Resources", u"Bookmarks", u"Breakpoints", u"Immediate",
                                   u"Tasks", u"Threads", u"Modules", u"Registers", u"Memory"}) {
    TkxDockPanel* P = Make(ACaption, 180, 150);
    P->DockTo(G.Site, dtRight, -1);
    Hide(P);
  }
  G.SlidOut = Make(u"Stack", 200, 70);
  G.SlidOut->DockTo(G.Site, dtBottom, -1);
  Hide(G.SlidOut);
  kxDockingController()->SetOptions(AOptions);
  // Shown only now: the panels above are docked and hidden before their windows are made, instead of each
  // step remaking and painting the windows it moves (most of the gallery's cost under the sanitizers);
  // the four docked around the client come onto the shown form, so that it stands as it always did.
  G.Form->Show();
  G.Left = Make(u"Explorer", 170, 100);
  G.Left->SetShowSingleTab(true);
  G.Left->DockTo(G.Site, dtLeft, -1);
  G.Top = Make(u"Toolbox", 200, 70);
  G.Top->DockTo(G.Site, dtTop, -1);
  G.Right = Make(u"Properties", 170, 100);
  G.Right->DockTo(G.Site, dtRight, -1);
  G.Bottom = Make(u"Output", 200, 90);
  G.Bottom->DockTo(G.Site, dtBottom, -1);
  G.Left->Activate();
  return G;
}
