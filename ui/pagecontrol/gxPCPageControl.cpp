#include "ui/pagecontrol/gxPCPageControl.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControls.h"
#include "ui/pagecontrol/gxPCPainters.h"
#include "ui/pagecontrol/gxPCViewInfos.h"

namespace {

// Runs AAction, then AUndo, also when an exception passes.
template <class A, class U> void Guarded(A AAction, U AUndo) {
  // If the action throws, the undo runs and the exception travels on. The undo on the normal path
  // stands outside the try, so an exception thrown by it does not run it a second time.
  try {
    AAction();
  } catch (...) {
    AUndo();
    throw;
  }
  AUndo();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Properties

void TgxPageControlProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FPages = New<TList>();
  FTabSheetClass = TgxTabSheet::StaticClass();
}

void TgxPageControlProperties::Destroy() {
  // Queued page events are dropped, and every page loses its pointers back to the control and its
  // tab. A page destroyed later then finds no page control and does not call RemovePage on
  // properties that are gone.
  FLockedEvents.clear();
  for (Integer I = 0; I < FPages->Count(); ++I) {
    TgxTabSheet* Page = GetPage(I);
    Page->FPageControl = nullptr;
    Page->FTab = nullptr;
  }
  FreeAndNil(FPages);
  Inherited::Destroy();
}

TgxPageControl* TgxPageControlProperties::GetControl() const {
  return dynamic_cast<TgxPageControl*>(Owner());
}

bool TgxPageControlProperties::CanCloseButtonShow(TgxTab* ATab) {
  const Integer I = ATab->Index();
  // A tab index outside the page list is answered by the base class.
  return I >= 0 && I < GetPageCount() ? GetPage(I)->AllowCloseButton() : Inherited::CanCloseButtonShow(ATab);
}

Integer TgxPageControlProperties::CreateNewTab() {
  // The page has no component owner. SetPageControl adds it to the page list, and only after that
  // does it have a page index: with three pages present the new one gets page index 3 and image
  // index 3.
  auto* Page = NewOf<TgxTabSheet>(FTabSheetClass, static_cast<TComponent*>(nullptr));
  Page->SetPageControl(GetControl());
  Page->SetImageIndex(Page->PageIndex());
  return Page->PageIndex();
}

void TgxPageControlProperties::DoCloseTab(Integer AIndex) {
  // Freeing the page is enough: its Destroy calls RemovePage, which deletes the tab and chooses
  // the next active page.
  GetPage(AIndex)->Free();
}

void TgxPageControlProperties::MoveTab(Integer ACurrentIndex, Integer ANewIndex) {
  // The move goes through the page so that the page list and the tab list are reordered together.
  GetPage(ACurrentIndex)->SetPageIndex(ANewIndex);
}

String TgxPageControlProperties::InternalGetTabHint(TgxTab* ATab, bool& ACanShow) {
  const Integer I = ATab->Index();
  // A page's own hint wins and is shown whatever ACanShow held before; otherwise the base class
  // decides both the text and the flag.
  if (I >= 0 && I < GetPageCount() && !GetPage(I)->TabHint().empty()) {
    ACanShow = true;
    return GetPage(I)->TabHint();
  }
  return Inherited::InternalGetTabHint(ATab, ACanShow);
}

bool TgxPageControlProperties::DoCanChange(Integer ANewTabIndex) {
  // The base class can refuse first. Index -1 stands for no page, so there is no page to ask about
  // and GetPage is not called.
  return Inherited::DoCanChange(ANewTabIndex) &&
         (ANewTabIndex == -1 || CanChangeActivePage(GetPage(ANewTabIndex)));
}

bool TgxPageControlProperties::CanChangeActivePage(TgxTabSheet* NewPage) {
  bool AllowChange = true;
  // Under an update lock the change is allowed without calling OnPageChanging. DoChange holds such
  // a lock while it brings the active page into line with the tab index.
  if (!IsUpdateLocked()) DoPageChanging(NewPage, AllowChange);
  return AllowChange;
}

void TgxPageControlProperties::DoPageChanging(TgxTabSheet* NewPage, bool& AllowChange) {
  if (OnPageChanging) OnPageChanging(this, NewPage, AllowChange);
}

void TgxPageControlProperties::DoChange() {
  // A page's OnShow or OnHide may free the control, and these properties with it.
  TgxObjectLink* Link = gxAddObjectLink(this);
  auto Release = Finally([Link] { gxRemoveObjectLink(Link); });
  // The lock covers the page switch. It is released with CancelUpdate, and only while the link
  // still refers to this object; the inherited change notification follows under the same
  // condition.
  BeginUpdate();
  Guarded([this] { UpdateActivePage(); },
          [this, Link] {
            if (Link->Ref) CancelUpdate();
          });
  if (Link->Ref) Inherited::DoChange();
}

void TgxPageControlProperties::UpdateActivePage() {
  const Integer I = TabIndex();
  SetActivePage(I == -1 ? nullptr : GetPage(I));
}

void TgxPageControlProperties::SetActivePage(TgxTabSheet* Value) {
  // SynchronizeTabIndex sets FActivePageSetting while it writes the tab index, so a change
  // notification caused by that write cannot start another page switch here.
  if (FActivePageSetting || IsDestroying()) return;
  // A page that belongs to another control is ignored without an error.
  if (Value && Value->PageControl() != GetControl()) return;
  ChangeActivePage(Value);
}

void TgxPageControlProperties::ChangeActivePage(TgxTabSheet* Value) {
  TgxTabSheet* Old = FActivePage;
  bool Changed = false;
  // When the page is already active the whole switch is skipped and just the tab index is
  // synchronized below.
  if (Value != Old) {
    if (!CanChangeActivePage(Value)) return;
    TgxPageControl* Control = GetControl();
    bool Abandoned = false;
    // The pages' OnHide and OnShow run when the switch is done; one of them may free the control.
    TgxObjectLink* Link = gxAddObjectLink(this);
    auto Release = Finally([Link] { gxRemoveObjectLink(Link); });
    // From here to the matching unlock, OnShow and OnHide are queued, so no page handler sees the
    // switch half done.
    LockNotifyEvents(true);
    Guarded(
        [&] {
          TCustomForm* Form = GetParentForm(Control);
          // Focus hand-over: a control inside the old page must let the focus go.
          if (Form && Old && Form->ActiveControl() && Old->ContainsControl(Form->ActiveControl())) {
            // Focus is first moved from the inner control to the old page itself. If the form's
            // active control is then not the old page, the tab index returns to the old page and
            // the switch is abandoned before any page is hidden or shown.
            Form->SetActiveControl(Old);
            if (Form->ActiveControl() != Old) {
              SetTabIndex(Old->Tab() ? Old->Tab()->Index() : -1);
              Abandoned = true;
              return;
            }
          }
          // The focus target is chosen while the old page is still visible and holds the focus. It
          // is the new page if that can take focus, else the page control. If focus was outside
          // the old page, it stays where it is.
          TWinControl* FocusTarget = nullptr;
          if (Form && Value && Form->ActiveControl() == Old && Old) {
            const bool CanTakeValue = Value->Enabled() && Control->Visible() && Control->Enabled() &&
                                      Control->Parent() && Control->Parent()->CanFocus();
            FocusTarget = CanTakeValue ? static_cast<TWinControl*>(Value) : Control;
          }
          // Hiding the old page before showing the new one also fixes the order of the queued
          // events: OnHide of the old page, then OnShow of the new one.
          if (Old) Old->SetVisible(false);
          FActivePage = Value;
          if (Value) {
            Value->BringToFront();
            Value->SetVisible(true);
            Value->Invalidate();
          }
          // Focus moves only now, because the new page had to be visible to receive it.
          // SelectFirst then passes it on to a control inside the page.
          if (FocusTarget) Form->SetActiveControl(FocusTarget);
          if (Form && FActivePage && Form->ActiveControl() == FActivePage) FActivePage->SelectFirst();
          Changed = true;
        },
        [this] { LockNotifyEvents(false); });
    // The unlock has just run the queued handlers, so the link is tested before any member is
    // touched again.
    if (!Link->Ref || Abandoned) return;
  }
  // A handler may have activated yet another page during the unlock. Value is then out of date and
  // must not decide the tab index.
  if (FActivePage == Value) SynchronizeTabIndex();
  if (Changed) {
    DoPageChange();
    SetModified();
  }
}

void TgxPageControlProperties::SynchronizeTabIndex() {
  BeginUpdate();
  // The flag keeps SetActivePage inert while the tab index is written. An active page whose tab is
  // hidden stays active with tab index -1.
  FActivePageSetting = true;
  Guarded(
      [this] {
        TgxTabSheet* Page = FActivePage;
        SetTabIndex(Page && Page->TabVisible() && Page->Tab() ? Page->Tab()->Index() : -1);
      },
      [this] {
        FActivePageSetting = false;
        EndUpdate();
      });
}

void TgxPageControlProperties::LockNotifyEvents(bool ALock) {
  if (ALock) {
    ++FLockCount;
    return;
  }
  // Locks nest: with two locks held, the first unlock lowers the count to 1 and runs nothing, the
  // second reaches 0 and runs the queue.
  if (--FLockCount > 0) return;
  std::vector<TEventInfo> Events;
  // The queue is moved to a local list before any handler runs. Handlers may queue new events or
  // free this object without disturbing the loop, which uses no member.
  Events.swap(FLockedEvents);
  for (const TEventInfo& E : Events)
    if (E.Event) E.Event(E.Sender);
}

void TgxPageControlProperties::AddDeferredEvent(TObject* ASender, const TNotifyEvent& AEvent) {
  FLockedEvents.push_back({AEvent, ASender});
}

void TgxPageControlProperties::InsertPage(TgxTabSheet* ASheet) {
  TgxPageControl* Control = GetControl();
  // Also while loading, so that the pages are aligned as they come (to the stored page client rectangle).
  if (CanAllocateHandle(Control)) Control->HandleNeeded();
  FPageInserting = true;
  Guarded(
      [&] {
        // The page joins the list before it gets its parent and before its tab exists. Page
        // notifications arriving in between find FTab null, and UpdateTab ignores them.
        FPages->Add(ASheet);
        ASheet->SetParentPageControl(Control);
        Tabs()->Add(ASheet->Caption());
      },
      [this] { FPageInserting = false; });
  // PageIndex works only after SetParentPageControl has set the page's control. The new page and
  // new tab were both added at the end, so the index fits both lists.
  ASheet->FTab = Tabs()->Tabs(ASheet->PageIndex());
  UpdateTab(ASheet);
}

void TgxPageControlProperties::RemovePage(TgxTabSheet* ASheet) {
  TgxTabSheet* Successor = FActivePage;
  if (ASheet == FActivePage) {
    // At run time the successor must have a visible tab that is enabled or accessible though
    // disabled; in the designer any page will do. The following pages are tried first, then the
    // preceding ones: removing active page 3 of pages 0 to 3 tries page 2 next.
    const bool Check = !IsDesigning();
    Successor = FindNextPage(ASheet, true, Check, false);
    if (!Successor) Successor = FindNextPage(ASheet, false, Check, false);
    if (Successor == ASheet) Successor = nullptr;
  }
  const Integer Index = FPages->IndexOf(ASheet);
  // Page and tab are deleted at the same index, and the successor was found earlier because the
  // search needs the page's old position.
  FPages->Delete(Index);
  Tabs()->Delete(Index);
  ASheet->FTab = nullptr;
  ResetTabIndex();
  // If another page is active, this leaves it active and just renews the tab index: with page 2
  // active, removing page 0 moves its tab index from 2 to 1.
  SetActivePage(Successor);
  // A refused switch (veto, focus kept) must not leave the page that goes as the active one.
  if (FActivePage == ASheet) {
    FActivePage = nullptr;
    SynchronizeTabIndex();
  }
  // The parent is cleared last and directly. Going through SetParent would lead to SetPageControl
  // and back into RemovePage.
  ASheet->SetParentPageControl(nullptr);
}

void TgxPageControlProperties::UpdateTab(TgxTabSheet* ASheet) {
  // Nothing is copied while loading; AfterLoaded makes up for it by updating all the tabs.
  if (IsLoading() || !ASheet->FTab) return;
  TgxTab* Tab = ASheet->FTab;
  // The active page's tab leaves the tab index before it is hidden, so that the layout does not select
  // another tab in its place.
  if (ASheet == FActivePage && !ASheet->TabVisible()) SetTabIndex(-1);
  Tab->SetAllowCloseButton(ASheet->AllowCloseButton());
  Tab->SetCaption(ASheet->Caption());
  Tab->SetEnabled(ASheet->Enabled());
  Tab->SetImageIndex(ASheet->ImageIndex());
  Tab->SetHighlighted(ASheet->Highlighted());
  Tab->SetVisible(ASheet->TabVisible());
  // Set again once the visibility is applied, so an active page whose tab has just been shown gets
  // its tab selected again.
  if (ASheet == FActivePage) SetTabIndex(ASheet->TabVisible() ? Tab->Index() : -1);
}

void TgxPageControlProperties::UpdateTabs() {
  for (Integer I = 0; I < GetPageCount(); ++I)
    UpdateTab(GetPage(I));
}

void TgxPageControlProperties::UpdateTabOrders() {
  if (IsDestroying()) return;
  for (Integer I = 0; I < GetPageCount(); ++I)
    GetPage(I)->SetTabOrder(I);
}

TgxTabSheet* TgxPageControlProperties::FindNextPage(TgxTabSheet* ACurrentPage, bool AGoForward,
                                                    bool ACheckTabVisible, bool AWrap) {
  const Integer Count = GetPageCount();
  if (Count == 0) return nullptr;
  // With the check on, a page passes if its tab is visible and the page is enabled, unless
  // disabled tabs may be accessed.
  auto Passes = [&](TgxTabSheet* P) {
    return !ACheckTabVisible || (P->TabVisible() && (P->Enabled() || AllowDisabledTabAccess()));
  };
  const Integer Step = AGoForward ? 1 : -1;
  Integer I = FPages->IndexOf(ACurrentPage);
  // Tests limits the loop to one round. An unknown or null current page starts at the near end and
  // tests all pages; a known one tests only the others. With three pages, current page 2, forward
  // and wrapping, pages 0 and 1 are tested and then the result is null.
  Integer Tests = Count;
  if (I == -1)
    I = AGoForward ? 0 : Count - 1;
  else {
    I += Step;
    if (I < 0 || I >= Count) {
      if (!AWrap) return nullptr;
      I = AGoForward ? 0 : Count - 1;
    }
    Tests = Count - 1;
  }
  for (; Tests > 0; --Tests) {
    if (Passes(GetPage(I))) return GetPage(I);
    I += Step;
    if (I < 0 || I >= Count) {
      if (!AWrap) return nullptr;
      I = AGoForward ? 0 : Count - 1;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// View info

TgxPageControlProperties* TgxPageControlViewInfo::PageProperties() const {
  return static_cast<TgxPageControlProperties*>(Properties());
}

TgxTabSheet* TgxPageControlViewInfo::ActivePage() const {
  return PageProperties()->ActivePage();
}

TColor TgxPageControlViewInfo::GetActivePageColor() {
  // Requires an active page; UseActivePageColor returns true only when there is one.
  return ActivePage()->Color();
}

bool TgxPageControlViewInfo::UseActivePageColor() {
  return ActivePage() && !ActivePage()->ParentColor();
}

TColor TgxPageControlViewInfo::GetTabColor(Integer ATabVisibleIndex) {
  const TColor Result = Inherited::GetTabColor(ATabVisibleIndex);
  TgxTabViewInfo* T = TabViewInfos(ATabVisibleIndex);
  const Integer I = T->Index();
  // A color set by the base class takes precedence, and the new-tab button or an index beyond the
  // pages has no page to take a color from.
  if (dynamic_cast<TgxPCNewButtonViewInfo*>(T) || Result != clDefault || I < 0 ||
      I >= PageProperties()->PageCount())
    return Result;
  TgxTabSheet* Page = PageProperties()->Pages(I);
  if (Properties()->Options().Contains(pcoUsePageColorForTab) || Painter()->AlwaysColoredTabs())
    return Page->ParentColor() ? clDefault : Page->Color();
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// Page control

void TgxPageControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // The control passes the properties' event on as its own, with itself as sender. While change
  // events are locked the handler is not asked and the change stays allowed.
  Properties()->OnPageChanging = [this](TObject*, TgxTabSheet* NewPage, bool& AllowChange) {
    if (!IsChangeEventLocked() && OnPageChanging) OnPageChanging(this, NewPage, AllowChange);
  };
}

Integer TgxPageControl::ActivePageIndex() {
  return ActivePage() ? ActivePage()->PageIndex() : -1;
}

void TgxPageControl::SetActivePageIndex(Integer Value) {
  // An index out of range clears the active page instead of raising an error.
  SetActivePage(Value >= 0 && Value < PageCount() ? Pages(Value) : nullptr);
}

void TgxPageControl::SelectNextPage(bool AGoForward, bool ACheckTabVisible) {
  TgxTabSheet* Page = FindNextPage(ActivePage(), AGoForward, ACheckTabVisible);
  if (Page && Page != ActivePage()) SetActivePage(Page);
}

void TgxPageControl::RequestLayout() {
  Inherited::RequestLayout();
  if (Properties() && ActivePage()) ActivePage()->Invalidate();
}

// A native painter's border on the active page is repainted after every alignment.
void TgxPageControl::AlignControls(TControl* AControl, TRect& Rect) {
  Inherited::AlignControls(AControl, Rect);
  TgxTabSheet* Page = Properties() ? ActivePage() : nullptr;
  // The handle is tested first, so that asking for Handle() does not create the page's window
  // early.
  if (Page && Page->HandleAllocated() && Page->BorderWidth() != 0 && Painter() &&
      Painter()->IsNativePainting())
    gxRedrawNCRect(Page->Handle(), TRect(0, 0, Page->Width(), Page->Height()));
}

void TgxPageControl::AfterLoaded() {
  TgxPageControlProperties* P = Properties();
  P->BeginUpdate();
  Guarded(
      [&] {
        Inherited::AfterLoaded();
        // Catches up on the page properties that UpdateTab skipped during loading. Only then is a
        // disabled active page dropped at run time, unless disabled tabs may be accessed.
        P->UpdateTabs();
        if (!IsDesigning() && ActivePage() && !ActivePage()->Enabled() && !P->AllowDisabledTabAccess())
          SetActivePage(nullptr);
      },
      [P] { P->EndUpdate(); });
}

void TgxPageControl::GetChildren(const TGetChildProc& Proc, TComponent*) {
  // Pages are reported in page order, which makes the stream order the page order.
  for (Integer I = 0; I < PageCount(); ++I)
    Proc(Pages(I));
}

void TgxPageControl::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* Page = dynamic_cast<TgxTabSheet*>(Child)) Page->SetPageIndex(Order);
}

// ---------------------------------------------------------------------------------------------------
// Tab sheet

KX_BEGIN_MESSAGE_MAP(TgxTabSheet)
KX_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KX_MESSAGE(CM_COLORCHANGED, CMColorChanged)
KX_MESSAGE(CM_PARENTCOLORCHANGED, CMColorChanged)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize)
KX_MESSAGE(WM_NCPAINT, WMNCPaint)
KX_MESSAGE(CM_INVALIDATE, CMInvalidate)
KX_END_MESSAGE_MAP(TgxTabSheet)

void TgxTabSheet::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetAlign(alClient);
  TControlStyle Style = ControlStyle();
  Style.Include(csAcceptsControls);
  Style.Include(csNoDesignVisible);
  SetControlStyle(Style);
  // A page stays hidden until ChangeActivePage shows it, and csNoDesignVisible applies this in the
  // designer too.
  SetVisible(false);
  SetTabStop(false);
}

void TgxTabSheet::Destroy() {
  // The page leaves its control while it is still whole, since RemovePage uses its tab, visibility
  // and parent.
  if (FPageControl) FPageControl->Properties()->RemovePage(this);
  Inherited::Destroy();
}

void TgxTabSheet::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // Without these class styles Windows does not invalidate the whole page each time its size
  // changes.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TgxTabSheet::SetParent(TWinControl* AParent) {
  auto* Control = dynamic_cast<TgxPageControl*>(AParent);
  // Only a page control can be the parent; any other window ends the call with a silent exception.
  // A new page control or null goes through SetPageControl, so the page and tab lists follow the
  // parent.
  if (AParent && !Control) Abort();
  if (AParent && AParent == FPageControl)
    Inherited::SetParent(AParent);
  else
    SetPageControl(Control);
}

void TgxTabSheet::SetParentPageControl(TgxPageControl* APageControl) {
  FPageControl = APageControl;
  Inherited::SetParent(APageControl);
}

void TgxTabSheet::SetPageControl(TgxPageControl* AControl) {
  if (AControl == FPageControl) return;
  if (FPageControl) FPageControl->Properties()->RemovePage(this);
  if (!AControl) return;
  AControl->Properties()->InsertPage(this);
  // The first page with a visible tab becomes active by itself, but not during loading, when the
  // stream supplies the active page.
  if (!AControl->IsLoading() && !AControl->ActivePage() && FTabVisible) AControl->SetActivePage(this);
}

Integer TgxTabSheet::PageIndex() const {
  return FPageControl ? FPageControl->Properties()->FPages->IndexOf(const_cast<TgxTabSheet*>(this)) : -1;
}

void TgxTabSheet::SetPageIndex(Integer Value) {
  if (!FPageControl) return;
  TgxPageControlProperties* P = FPageControl->Properties();
  const Integer Last = P->GetPageCount() - 1;
  // The highest valid index is the page count less one: with three pages, 3 is refused.
  if (Value > Last)
    throw EListError(
        Format(u"%d is an invalid PageIndex value.  PageIndex must be between 0 and %d", {Value, Last}));
  const Integer Current = PageIndex();
  P->BeginUpdate();
  Guarded(
      [&] {
        // Both lists move under one update lock, and the tab is then fetched again from its new
        // position.
        P->FPages->Move(Current, Value);
        P->Tabs()->Move(Current, Value);
        FTab = P->Tabs()->Tabs(Value);
        P->UpdateTab(this);
      },
      [P] { P->EndUpdate(); });
  // Moving pages changes the active page's index but not the page. With A active in A, B, C,
  // moving A to 2 changes the tab index from 0 to 2, and the lock keeps the control's change
  // events quiet meanwhile.
  FPageControl->LockChangeEvent(true);
  Guarded(
      [&] {
        P->SetTabIndex(FPageControl->ActivePageIndex());
        P->UpdateTabOrders();
      },
      [this] { FPageControl->LockChangeEvent(false); });
}

Integer TgxTabSheet::TabIndex() const {
  // This is the position among the visible tabs, not the page index: if page 0 has a hidden tab,
  // page 1 has tab index 0. Without a laid-out tab it is -1.
  return FTab && FTab->GetViewInfo() ? FTab->GetViewInfo()->VisibleIndex() : -1;
}

void TgxTabSheet::PagePropertyChanged() {
  if (FPageControl) FPageControl->Properties()->UpdateTab(this);
}

void TgxTabSheet::SetAllowCloseButton(bool Value) {
  if (FAllowCloseButton == Value) return;
  FAllowCloseButton = Value;
  PagePropertyChanged();
}

void TgxTabSheet::SetHighlighted(bool Value) {
  if (FHighlighted == Value) return;
  FHighlighted = Value;
  PagePropertyChanged();
}

void TgxTabSheet::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  PagePropertyChanged();
}

void TgxTabSheet::SetTabVisible(bool Value) {
  if (FTabVisible == Value) return;
  FTabVisible = Value;
  PagePropertyChanged();
  // A sole page that was not activated on insertion because its tab was hidden is activated now.
  if (Value && FPageControl && FPageControl->PageCount() == 1 && !FPageControl->ActivePage())
    FPageControl->SetActivePage(this);
}

void TgxTabSheet::CallOrDefer(const TNotifyEvent& AEvent) {
  TgxPageControlProperties* P = FPageControl ? FPageControl->Properties() : nullptr;
  // During a page switch the event joins the queue that LockNotifyEvents runs at the last unlock;
  // otherwise it is called at once.
  if (P && P->NotifyEventsLocked())
    P->AddDeferredEvent(this, AEvent);
  else if (AEvent)
    AEvent(this);
}

void TgxTabSheet::DoShow() {
  CallOrDefer(OnShow);
}

void TgxTabSheet::DoHide() {
  CallOrDefer(OnHide);
}

void TgxTabSheet::CMShowingChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  try {
    if (Showing())
      DoShow();
    else
      DoHide();
  } catch (Exception& E) {
    // An exception from a handler called at once is shown here and does not leave the message
    // handler. Deferred handlers run later, outside this try block.
    Application->ShowException(E);
  }
}

void TgxTabSheet::CMTextChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  PagePropertyChanged();
}

void TgxTabSheet::CMEnabledChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  PagePropertyChanged();
}

void TgxTabSheet::CMColorChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  // The tab may take its color from the page, so it is told as well. Invalidate covers just the
  // client area, hence the separate WM_NCPAINT for the border; WParam 1 asks for the entire frame.
  if (FTab && FPageControl) FPageControl->Tabs()->Changed(FTab, tpcLayout);
  if (FBorderWidth != 0 && HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 1, 0);
  Invalidate();
}

void TgxTabSheet::SetBorderWidth(Integer Value) {
  if (Value < 0) Value = 0;
  if (FBorderWidth == Value) return;
  FBorderWidth = Value;
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE although neither size nor position changes.
  // Realign then fits the child controls to the new client area.
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  Realign();
}

TgxPCCustomPainter* TgxTabSheet::NativePainter() const {
  TgxPCCustomPainter* P = FPageControl ? FPageControl->Painter() : nullptr;
  return P && P->IsNativePainting() ? P : nullptr;
}

// The client area less the border on every side.
void TgxTabSheet::WMNCCalcSize(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (FBorderWidth == 0) return;
  // LParam points to the window rectangle first in both forms of this message. With border 4, a
  // rectangle 0, 0, 100, 50 becomes 4, 4, 96, 46. The max calls keep a window narrower than two
  // borders from getting an inverted rectangle.
  auto* R = reinterpret_cast<RECT*>(Message.LParam);
  R->left += FBorderWidth;
  R->top += FBorderWidth;
  R->right = std::max(R->left, R->right - FBorderWidth);
  R->bottom = std::max(R->top, R->bottom - FBorderWidth);
}

// A native painter draws the border: the pane continued on the window, the client area left out.
void TgxTabSheet::WMNCPaint(TMessage& Message) {
  TgxPCCustomPainter* P = NativePainter();
  if (!P) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  const HDC DC = GetWindowDC(Handle());
  // A window DC starts at the window's corner, not the client area's. With width 100 and border 4,
  // columns 4 to 95 are left out, so the page's content is not painted over.
  ExcludeClipRect(DC, FBorderWidth, FBorderWidth, Width() - FBorderWidth, Height() - FBorderWidth);
  P->DrawNativeTabBackground(DC, this);
  ReleaseDC(Handle(), DC);
  Message.Result = 0;
}

// A page's transparent children are repainted with it when the page control redraws on resizing.
void TgxTabSheet::CMInvalidate(TMessage& Message) {
  if (!FPageControl) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  TgxControl::InvalidateControl(this, Message.WParam == 0, FPageControl->NeedRedrawOnResize());
}

void TgxTabSheet::WMEraseBkgnd(TMessage& Message) {
  if (TgxPCCustomPainter* P = NativePainter()) {
    P->DrawNativeTabBackground(reinterpret_cast<HDC>(Message.WParam), this);
    Message.Result = 1;
    return;
  }
  if (FPageControl && FPageControl->Painter()) {
    const HDC DC = reinterpret_cast<HDC>(Message.WParam);
    const TRect R = FPageControl->PageClientRect();
    // The page shows its piece of the control's background. Shifting the window origin by the
    // page's place, say 4, 26, puts that point of the control at the page's 0, 0. The saved state
    // undoes the shift, and result 1 reports the background as erased.
    SaveDC(DC);
    OffsetWindowOrgEx(DC, R.Left, R.Top, nullptr);
    FPageControl->EraseBackground(DC);
    RestoreDC(DC, -1);
    Message.Result = 1;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

// ---------------------------------------------------------------------------------------------------
// Published properties

void TgxPageControlProperties::PublishProperties(TPropertyTable& T) {
  using C = TgxPageControlProperties;
  T.Component(u"ActivePage", &C::ActivePage, &C::SetActivePage);
}

void TgxPageControl::PublishProperties(TPropertyTable& T) {
  using C = TgxPageControl;
  T.Object(u"Properties", &C::Properties);
  T.Object(u"LookAndFeel", &C::GetLookAndFeel);
  T.Bool(u"Focusable", &C::Focusable, &C::SetFocusable).Default(true);
}

void TgxTabSheet::PublishProperties(TPropertyTable& T) {
  using C = TgxTabSheet;
  // The page order comes from the order of the pages in the stream, their place from the page control.
  T.Int(u"Left", &C::Left, &C::SetLeft).Stored(false);
  T.Int(u"Top", &C::Top, &C::SetTop).Stored(false);
  T.Int(u"Width", &C::Width, &C::SetWidth).Stored(false);
  T.Int(u"Height", &C::Height, &C::SetHeight).Stored(false);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Stored(false);
  T.Int(u"PageIndex", &C::PageIndex, &C::SetPageIndex).Stored(false);
  // A value equal to its declared default is not written to the stream, so each default must match
  // what a newly created page has.
  T.Bool(u"AllowCloseButton", &C::AllowCloseButton, &C::SetAllowCloseButton).Default(true);
  T.Int(u"BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(0);
  T.Bool(u"Highlighted", &C::Highlighted, &C::SetHighlighted).Default(false);
  T.Int(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1);
  T.Str(u"TabHint", &C::TabHint, &C::SetTabHint);
  T.Bool(u"TabVisible", &C::TabVisible, &C::SetTabVisible).Default(true);
}
