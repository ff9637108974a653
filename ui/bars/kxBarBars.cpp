// Bars and their merging.
#include <algorithm>
#include <utility>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TypInfo.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarCaptionButtons.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/bars/kxBarToolbar.h"

// Runs a toolbar from loading to destruction: its links, the window that displays them, its place
// as main menu, and its merging into other bars. Visibility drives the window: SetVisible creates
// and shows the control, or saves its position and then destroys it or puts it aside for reuse.
// CreateControl has to run before ShowControl, since the latter also consumes the flag telling
// whether the window was taken back. Merging moves through the same path, because a merged bar is
// hidden while its host displays its links. The manager is reached through the collection, which
// also owns the four dock controls at the edges of the manager's owner.
void TkxBar::PublishProperties(TPropertyTable& T) {
  using C = TkxBar;
  T.Bool(u"AllowClose", &C::AllowClose, &C::SetAllowClose).Default(true);
  T.Bool(u"AllowQuickCustomizing", &C::AllowQuickCustomizing, &C::SetAllowQuickCustomizing).Default(true);
  T.Str(u"Caption", &C::Caption, &C::SetCaption);
  T.Int(u"DockedLeft", &C::DockedLeft, &C::SetDockedLeft).Default(0);
  T.Int(u"DockedTop", &C::DockedTop, &C::SetDockedTop).Default(0);
  T.Int(u"FloatLeft", &C::FloatLeft, &C::SetFloatLeft).Default(0);
  T.Int(u"FloatTop", &C::FloatTop, &C::SetFloatTop).Default(0);
  T.Int(u"FloatClientWidth", &C::FloatClientWidth, &C::SetFloatClientWidth).Default(0);
  T.Int(u"FloatClientHeight", &C::FloatClientHeight, &C::SetFloatClientHeight).Default(0);
  T.Bool(u"IsMainMenu", &C::IsMainMenu, &C::SetIsMainMenu).Default(false);
  T.Bool(u"OneOnRow", &C::OneOnRow, &C::SetOneOnRow).Default(false);
  T.Int(u"Row", &C::Row, &C::SetRow).Default(0);
  T.Bool(u"ShowMark", &C::ShowMark, &C::SetShowMark).Default(true);
  T.Bool(u"SizeGrip", &C::SizeGrip, &C::SetSizeGrip).Default(true);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(false);
  T.Bool(u"WholeRow", &C::WholeRow, &C::SetWholeRow).Default(false);
}

void TkxBar::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FCaptionButtons = New<TkxBarCaptionButtons>(this);
}

// The links need a manager, which is found through the collection, so they are made here and not
// in Create. Once FItemLinks exists a later call returns early, so a change of parent neither
// replaces the links nor raises OnBarAdd again.
void TkxBar::SetParentComponent(TComponent* AParent) {
  Inherited::SetParentComponent(AParent);
  TkxBarManager* M = BarManager();
  if (!M || FItemLinks) return;
  FItemLinks = New<TkxBarControlItemLinks>(M, static_cast<IkxBarLinksOwner*>(this));
  if (!M->IsLoading() && M->OnBarAdd) M->OnBarAdd(M, this);
}

TgxComponentCollection* TkxBar::GetCollectionFromParent(TComponent* AParent) {
  auto* M = dynamic_cast<TkxBarManager*>(AParent);
  return M ? M->Bars() : nullptr;
}

// OnBarDelete is raised here because Destroy frees the links and the window; at this point the
// handler can still read them. A manager that is itself being destroyed raises nothing.
void TkxBar::BeforeDestruction() {
  TkxBarManager* M = BarManager();
  if (M && !M->IsDestroying() && M->OnBarDelete) M->OnBarDelete(M, this);
  Inherited::BeforeDestruction();
}

void TkxBar::Destroy() {
  TkxBarManager* M = BarManager();
  if (M) M->RemoveBarFromRestoringList(this);
  // The field is cleared directly: SetVisible would also save the position and report the change
  // to the manager.
  FVisible = false;
  DestroyControl();
  FreeControlAside();
  RemoveFromDockRow(true);
  FreeAndNil(FCaptionButtons);
  // Both unmerge calls need the link lists, so they come before FItemLinks is freed. Visibility is
  // not restored, as that would build a new window for a bar being destroyed.
  if (FMergedWith) FMergedWith->InternalUnmergeFromBar(this, false);
  if (!FMergedBars.empty()) InternalUnmergeFromBar(nullptr, false);
  FreeAndNil(FItemLinks);
  if (M && M->MainMenuBar() == this) M->SetMainMenuBar(nullptr);
  Inherited::Destroy();
}

// Null while the bar lies in no collection, or in one whose parent is not a bar manager; callers
// have to allow for that.
TkxBarManager* TkxBar::BarManager() const {
  return Collection() ? dynamic_cast<TkxBarManager*>(Collection()->ParentComponent()) : nullptr;
}

// Steps through the bars in a ring: with three bars, index 2 gives (2 + 1) % 3 = 0, the first. A
// lone bar gets null, not itself.
TkxBar* TkxBar::GetNext() const {
  TgxComponentCollection* C = Collection();
  if (!C || C->Count() < 2) return nullptr;
  return static_cast<TkxBar*>(C->Items((Index() + 1) % C->Count()));
}

void TkxBar::SetCaption(const String& AValue) {
  if (FCaption == AValue) return;
  // A caption already used by another bar is ignored without an error. Reset finds the saved state
  // by caption, so two bars sharing one could not be told apart.
  if (TkxBarManager* M = BarManager())
    if (TkxBar* Other = M->BarByCaption(AValue); Other && Other != this) return;
  FCaption = AValue;
  if (FControl) FControl->CaptionChanged();
}

void TkxBar::SetDockingStyle(TkxBarDockingStyle AValue) {
  FDockingStyle = AValue;
}

void TkxBar::SetVisible(bool AValue) {
  TkxBarManager* M = BarManager();
  if (!M) return;
  if (AValue && M->IsDestroying()) return;
  // Hiding a bar that is already hidden still has an effect: it cancels a pending restore. This
  // must stand before the early return for an unchanged value.
  if (!AValue && !FVisible) M->RemoveBarFromRestoringList(this);
  // While the manager loads, the value is just noted in FLoadedVisible; no window is made and
  // FVisible stays as it was.
  if (M->ComponentState().Contains(csLoading)) {
    if (FLoadedVisible != AValue) FInternallyHidden = false;
    FLoadedVisible = AValue;
    return;
  }
  FLoadedVisible = AValue;
  if (FVisible == AValue) return;
  FInternallyHidden = false;
  if (AValue) {
    FVisible = true;
    CreateControl();
    ShowControl();
  } else {
    // The position has to be saved while the control still exists, before either branch below
    // gives it up.
    if (FControl) FControl->SavePos();
    FVisible = false;
    // Loading from the ini may hide a bar and show it again, so the window is kept for
    // CreateControl to take back.
    if (M->InternalState().Contains(bisLoadingFromIni))
      PutControlAside();
    else
      DestroyControl();
  }
  M->BarVisibleChanged(this);
}

// The dock decides the window class, so a change of dock can call for a different class;
// CreateControl checks this before it reuses a window.
TClass TkxBar::GetControlClass() const {
  if (TkxDockControl* D = RealDockControl()) return D->GetDockedBarControlClass();
  return TkxBarControl::StaticClass();
}

void TkxBar::CreateControl() {
  TkxBarManager* M = BarManager();
  if (FControl || !M) return;
  // The window put aside serves again where it was: in the dock the bar goes to, or floating over the
  // same window.
  if (TkxBarControl* C = FControlAside) {
    TkxDockControl* D = RealDockControl();
    TCustomForm* F = M->ParentForm();
    const bool Same =
        D ? C->Parent() == D
          : C->Floating() && C->ParentWindow() == (F && F->HandleAllocated() ? F->Handle() : nullptr);
    // Place and class must both match. Otherwise the kept window is freed and a new one is built
    // below.
    if (Same && C->ClassType() == GetControlClass()) {
      FControlAside = nullptr;
      FControl = C;
      // Tells ShowControl to renew this window in place and not to change its docking style.
      // ShowControl clears the flag as it reads it, so it holds for one showing.
      FControlTakenBack = true;
      return;
    }
    FreeControlAside();
  }
  auto* C = NewOf<TkxBarControl>(GetControlClass(), static_cast<TComponent*>(M));
  C->InitializeForDock(this);
  FControl = C;
}

void TkxBar::ShowControl() {
  TkxBarManager* M = BarManager();
  TkxBarControl* C = FControl;
  if (!M || !C) return;
  C->BeginInternal();
  auto Unlock = Finally([C] { C->EndInternal(); });
  const bool TakenBack = std::exchange(FControlTakenBack, false);
  if (TkxDockControl* D = RealDockControl()) {
    // A bar hidden in its dock keeps its row there.
    if (FDockRow && FDockRow->DockControl() == D) FRow = D->IndexOfRow(FDockRow);
    // A window taken back is in the dock already, its handle kept.
    if (TakenBack)
      C->Renew();
    else
      C->ChangeStyleWinTo(FDockingStyle, D);
    C->SetVisible(true);
    if (D->HandleAllocated()) C->HandleNeeded();
    // Docked positions are relative to the dock. With the dock's client origin at screen (100,
    // 50), a bar at (20, 0) is added at (120, 50); without a dock handle the point is passed
    // unconverted.
    TPoint P{FDockedLeft, FDockedTop};
    if (D->HandleAllocated()) P = D->ClientToScreen(P);
    D->AddBarControl(C, P, true);
  } else {
    if (TakenBack)
      C->Renew();
    else
      C->ChangeStyleWinTo(dsNone, nullptr);
    TCustomForm* F = M->ParentForm();
    // The size comes from the item controls, which the window makes with its handle. A manager that lies
    // on no form has nowhere to show it, and a hidden form makes its floating bars' windows when it shows
    // (see TkxBarManager::ShowToolbars): until then the control is only placed.
    TSize S{C->Width(), C->Height()};
    if (F && F->Visible() && C->ParentWindow()) {
      C->HandleNeeded();
      C->GetTrackSize(dsNone, S);
    }
    C->SetBounds(FFloatLeft, FFloatTop, S.cx, S.cy);
    // Shown while its form is: not on a control that lies on no form, nor over a minimized form.
    if (F && F->Visible() && !(F->HandleAllocated() && IsIconic(F->Handle()))) C->SetVisible(true);
  }
  M->RemoveBarFromRestoringList(this);
}

// FControl is cleared before the control goes, so code reached during its teardown finds the bar
// without a window. A control already being destroyed by the system is let go, not freed a second
// time.
void TkxBar::DestroyControl() {
  TkxBarControl* C = FControl;
  if (!C) return;
  FControl = nullptr;
  if (C->SystemDestroying())
    C->LetGo();
  else
    C->Free();
}

// Keeps the window hidden for a later CreateControl. One window at most is kept, so an earlier one
// is freed first, and a window the system is destroying cannot be kept at all.
void TkxBar::PutControlAside() {
  TkxBarControl* C = FControl;
  if (!C || C->SystemDestroying()) {
    DestroyControl();
    return;
  }
  FreeControlAside();
  FControl = nullptr;
  C->BeginInternal();
  if (TkxDockControl* D = C->RealDockControl()) D->DeleteBarControl(C, nullptr, false);
  C->SetVisible(false);
  C->EndInternal();
  FControlAside = C;
}

void TkxBar::FreeControlAside() {
  if (TkxBarControl* C = std::exchange(FControlAside, nullptr)) C->Free();
}

void TkxBar::SetIsMainMenu(bool AValue) {
  if (FIsMainMenu == AValue) return;
  TkxBarManager* M = BarManager();
  if (M) M->BeginUpdate();
  auto Unlock = Finally([M] {
    if (M) M->EndUpdate(true);
  });
  // The old main menu steps down first. Its nested call sets the manager's pointer to null, and
  // the assignment below then points it to this bar, so two bars do not hold the role together.
  if (AValue && M && M->MainMenuBar() && M->MainMenuBar() != this) M->MainMenuBar()->SetIsMainMenu(false);
  FIsMainMenu = AValue;
  // On switching off, the manager's pointer is cleared only if it names this bar; another main
  // menu stays in place.
  if (M) M->SetMainMenuBar(AValue ? this : (M->MainMenuBar() == this ? nullptr : M->MainMenuBar()));
  // Both flags follow the role in either direction, so giving up the role also clears values that
  // were set separately. SetMultiLine refuses to turn the flag off while the bar is the main menu.
  FWholeRow = AValue;
  FMultiLine = AValue;
}

void TkxBar::SetMultiLine(bool AValue) {
  if (!AValue && FIsMainMenu) return;
  FMultiLine = AValue;
}

// Without links the answer is true, and a value set at that time is dropped.
bool TkxBar::UseRecentItems() const {
  return FItemLinks ? FItemLinks->UseRecentItems() : true;
}

void TkxBar::SetUseRecentItems(bool V) {
  if (FItemLinks) FItemLinks->SetUseRecentItems(V);
}

bool TkxBar::IsShortCut(TShortCut AShortCut) {
  return FItemLinks && FItemLinks->IsShortCut(AShortCut);
}

bool TkxBar::CanContainItem(TkxBarItem* AItem, String& AErrorText) {
  return AItem->CanBePlacedOn(TkxBarItem::pkBar, AErrorText);
}

void TkxBar::SetVisibility(bool AValue) {
  SetVisible(AValue);
}

// ---------------------------------------------------------------------------------------------------
// Merging

void TkxBar::Merge(TkxBar* ABar) {
  InternalMerge(ABar, true);
}

// Merging is one level deep: a bar already merged cannot be a host, and a bar with merged bars of
// its own cannot be merged. These checks throw before anything changes, so a refused merge leaves
// both bars as they were.
void TkxBar::InternalMerge(TkxBar* ABar, bool ASaveVisibility) {
  if (FMergedWith) throw EkxException(LoadResString(&kxSBAR_CANTMERGEWITHMERGEDTOOLBAR));
  if (!ABar || ABar == this) throw EkxException(LoadResString(&kxSBAR_CANTMERGETOOLBAR));
  if (ABar->FMergedWith == this)
    throw EkxException(Format(LoadResString(&kxSBAR_TOOLBARSALREADYMERGED), {ABar->Caption(), Caption()}));
  if (!ABar->FMergedBars.empty())
    throw EkxException(Format(LoadResString(&kxSBAR_TOOLBARHASMERGEDTOOLBARS), {ABar->Caption()}));
  const bool WasMerged = ABar->FMergedWith != nullptr;
  // Moves the bar over from its former host without showing it in between. If that host was
  // created by merging and is now empty, this call may free it.
  if (ABar->FMergedWith) ABar->FMergedWith->InternalUnmergeFromBar(ABar, false);
  ABar->FMergedWith = this;
  FMergedBars.push_back(ABar);
  TkxBarManager* M = BarManager();
  if (M) M->BeginUpdate();
  {
    auto Unlock = Finally([M] {
      if (M) M->EndUpdate(true);
    });
    FItemLinks->MergeFromBar(ABar->ItemLinks(), ABar);
  }
  // A bar coming from another host is already hidden, so its earlier value is kept. Example: a
  // visible bar merged into A stores true and is hidden; merged next into B it still holds true,
  // and unmerging from B shows it again.
  if (!WasMerged && ASaveVisibility) ABar->FVisibleBeforeMerging = ABar->Visible();
  ABar->SetVisibility(false);
}

void TkxBar::Unmerge(TkxBar* ABar) {
  InternalUnmergeFromBar(ABar, true);
}

// A null ABar releases all the merged bars. A bar merged elsewhere, or not merged, raises an
// exception before any change.
void TkxBar::InternalUnmergeFromBar(TkxBar* ABar, bool ARestoreVisibility) {
  if (ABar == this) throw EkxException(LoadResString(&kxSBAR_CANTUNMERGETOOLBAR));
  if (ABar && ABar->FMergedWith != this)
    throw EkxException(Format(LoadResString(&kxSBAR_TOOLBARSARENOTMERGED), {ABar->Caption(), Caption()}));
  if (FMergedBars.empty()) return;
  // A copy, because the loop below erases from FMergedBars as it goes.
  std::vector<TkxBar*> Bars = ABar ? std::vector<TkxBar*>{ABar} : FMergedBars;
  TkxBarManager* M = BarManager();
  if (M) M->BeginUpdate();
  {
    auto Unlock = Finally([M] {
      if (M) M->EndUpdate(true);
    });
    // The links go back first, under the update lock, so a bar shown again in the loop below
    // already has its own links.
    FItemLinks->Unmerge(ABar);
  }
  for (TkxBar* B : Bars) {
    B->FMergedWith = nullptr;
    FMergedBars.erase(std::find(FMergedBars.begin(), FMergedBars.end(), B));
    if (ARestoreVisibility) B->SetVisibility(B->FVisibleBeforeMerging);
  }
  // A host that came into being through merging has no purpose once its last bar leaves: it is
  // either hidden and kept, or freed.
  if (FCreatedByMerging && FMergedBars.empty()) {
    if (FShouldNotBeDestroyedIfEmptyAfterUnmerge) {
      FVisibleBeforeMerging = FVisible;
      SetVisible(false);
      FHidden = true;
    } else if (!ComponentState().Contains(csDestroying)) {
      Free();
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Reset

void TkxBar::Reset(bool AShowConfirmation) {
  TkxBarManager* M = BarManager();
  if (!M) return;
  bool Handled = false;
  // The manager gets the first say; if it reports the reset as handled, neither the question nor
  // the reload below takes place.
  M->DoResetBar(this, Handled, AShowConfirmation);
  if (Handled) return;
  if (AShowConfirmation && kxBarMessageBox(Format(LoadResString(&kxSBAR_WANTTORESETTOOLBAR), {FCaption}),
                                           MB_OKCANCEL | MB_ICONWARNING) != IDOK)
    return;
  if (!M->SavedState()) return;
  const Integer I = M->GetSavedBarIndex(FCaption);
  // No saved bar has this caption, so there is nothing to go back to and neither reset event is
  // raised.
  if (I < 0) return;
  if (M->OnBarBeforeReset) M->OnBarBeforeReset(M, this);
  {
    // The inner block ends the update before OnBarAfterReset is raised, so the handler runs with
    // this lock released.
    M->BeginUpdate();
    auto Unlock = Finally([M] { M->EndUpdate(true); });
    // The section name joins the base section, the word Bar and the saved index: index 2 gives the
    // base followed by Bar2.
    const String Section = M->GetBaseIniSection() + u"Bar" + IntToStr(I);
    LoadFromIni(M->SavedState(), Section, skIni, M->UseFullReset());
  }
  if (M->OnBarAfterReset) M->OnBarAfterReset(M, this);
}

// ---------------------------------------------------------------------------------------------------
// The collection

void TkxBars::Create(TComponent* AParentComponent, TClass AItemClass) {
  Inherited::Create(AParentComponent, AItemClass);
  TkxBarManager* M = BarManager();
  auto* Owner = M ? dynamic_cast<TWinControl*>(M->Owner()) : nullptr;
  if (!Owner) return;
  for (TkxBarDockingStyle S : {dsLeft, dsTop, dsRight, dsBottom}) {
    auto* D = New<TkxDockControl>(nullptr, S, M);
    FDockControls[S] = D;
    D->SetParent(Owner);
  }
}

void TkxBars::Destroy() {
  for (TkxDockControl*& D : FDockControls)
    if (TkxDockControl* Dock = D) {
      // The entry is cleared before the dock is freed, so that a lookup made during its
      // destruction does not return a dying dock.
      D = nullptr;
      Dock->Free();
    }
  Inherited::Destroy();
}

TkxBarManager* TkxBars::BarManager() const {
  return dynamic_cast<TkxBarManager*>(ParentComponent());
}

String TkxBars::GetItemPrefixName() {
  TkxBarManager* M = BarManager();
  return (M ? M->Name() : String()) + u"Bar";
}

// ---------------------------------------------------------------------------------------------------
// The status bar's size grip

void TkxBar::SetSizeGrip(bool AValue) {
  if (FSizeGrip == AValue) return;
  FSizeGrip = AValue;
  if (FControl && IsStatusBar()) FControl->RebuildBar();
}

bool TkxBar::HasSizeGrip() const {
  if (!FSizeGrip || !IsStatusBar()) return false;
  TkxBarManager* M = BarManager();
  TCustomForm* F = M ? M->ParentForm() : nullptr;
  // A maximized form cannot be sized by dragging, so the grip is dropped.
  if (F && F->HandleAllocated() && IsZoomed(F->Handle())) return false;
  // Without a window there is no position to measure, and the setting alone decides.
  if (!FControl || !FControl->HandleAllocated()) return true;
  // Level by level up to the top-level window or an MDI document: the bottom edge is the parent's.
  for (HWND W = FControl->Handle(); W && (GetWindowLongPtrW(W, GWL_STYLE) & WS_CHILD) &&
                                    !(GetWindowLongPtrW(W, GWL_EXSTYLE) & WS_EX_MDICHILD);) {
    HWND P = GetParent(W);
    if (!P) break;
    RECT R, C;
    GetWindowRect(W, &R);
    GetClientRect(P, &C);
    POINT Bottom{0, C.bottom};
    ClientToScreen(P, &Bottom);
    // Both edges are in screen coordinates. If the parent's client area ends at screen y 500, a
    // window ending at 500 passes and the parent is tested next; one ending at 480 does not touch
    // the edge, and there is no grip.
    if (R.bottom != Bottom.y) return false;
    W = P;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// The close button and the mark of the bar's window

void TkxBar::SetAllowClose(bool AValue) {
  if (FAllowClose == AValue) return;
  FAllowClose = AValue;
  if (FControl && FControl->Floating()) FControl->CaptionChanged();
}

// With no window yet, the caption test is skipped and the answer rests on the setting and the main
// menu role.
bool TkxBar::CanClose() const {
  return FAllowClose && !FIsMainMenu && (!FControl || FControl->HasCaption());
}

void TkxBar::SetShowMark(bool AValue) {
  if (FShowMark == AValue) return;
  FShowMark = AValue;
  if (FControl) FControl->RepaintBar();
}

void TkxBar::SetAllowQuickCustomizing(bool AValue) {
  if (FAllowQuickCustomizing == AValue) return;
  FAllowQuickCustomizing = AValue;
  if (!FControl) return;
  // A floating bar is refreshed through its caption. A docked one is repainted, and only when the
  // manager can show recent items.
  if (FControl->Floating())
    FControl->CaptionChanged();
  else if (TkxBarManager* M = BarManager(); M && M->CanShowRecentItems())
    FControl->RepaintBar();
}
