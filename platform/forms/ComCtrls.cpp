// The progress bar and the page control with its tab sheets.
#include "platform/forms/ComCtrlsPageControl.h"
#include "platform/forms/ComCtrlsProgressBar.h"

#include <algorithm>

#include "platform/forms/ComCtrlsInternal.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Filer.h"
#include "platform/window/StdWindowClasses.h"

// --- TProgressBar ----------------------------------------------------------------------------------

void TProgressBar::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetBounds(0, 0, 150, 17);
}

// The progress window class has to be registered before CreateSubClass can build on it. Both
// options are creation styles, so their setters recreate the window.
void TProgressBar::CreateParams(TCreateParams& Params) {
  KxRegisterStdWindowClasses();
  Inherited::CreateParams(Params);
  CreateSubClass(Params, PROGRESS_CLASS);
  if (FSmooth) Params.Style |= PBS_SMOOTH;
  if (FOrientation == pbVertical) Params.Style |= PBS_VERTICAL;
}

void TProgressBar::CreateWnd() {
  // A new window knows nothing of the fields, so each creation, also one after RecreateWnd, sends
  // them again. The range goes first because the control limits a position to its current range.
  Inherited::CreateWnd();
  SendMessageW(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
  SendMessageW(FHandle, PBM_SETSTEP, static_cast<WPARAM>(FStep), 0);
  SendMessageW(FHandle, PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}

// While a window exists it holds the position, and reading it refreshes FPosition; without one the
// last stored value is returned.
Integer TProgressBar::Position() {
  if (HandleAllocated()) FPosition = static_cast<Integer>(SendMessageW(FHandle, PBM_GETPOS, 0, 0));
  return FPosition;
}

void TProgressBar::SetParams(Integer APosition, Integer AMin, Integer AMax) {
  // This check runs before any field changes, so a bad range leaves the bar as it was. A position
  // outside a good range is pulled in: with 0 to 100, 130 becomes 100.
  if (AMax < AMin) throw EInvalidOperation(u"Property value out of range");
  FMin = AMin;
  FMax = AMax;
  FPosition = std::clamp(APosition, FMin, FMax);
  if (HandleAllocated()) {
    SendMessageW(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
    SendMessageW(FHandle, PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
  }
}

void TProgressBar::SetStep(Integer Value) {
  FStep = Value;
  if (HandleAllocated()) SendMessageW(FHandle, PBM_SETSTEP, static_cast<WPARAM>(Value), 0);
}

void TProgressBar::StepIt() {
  StepBy(FStep);
}

void TProgressBar::StepBy(Integer Delta) {
  Integer p = Position() + Delta;
  // Past either end the bar starts again from the other.
  Integer range = FMax - FMin;
  // With a range of 0 to 100, 95 plus 10 gives 105 and wraps to 5, while 5 minus 10 gives -5 and
  // wraps to 95. Adding range before the second modulo turns the negative remainder positive.
  // Landing exactly on FMax does not wrap, and an empty range skips the division by zero.
  if (range > 0 && (p > FMax || p < FMin)) p = FMin + ((p - FMin) % range + range) % range;
  SetPosition(p);
}

void TProgressBar::SetSmooth(bool Value) {
  if (FSmooth == Value) return;
  FSmooth = Value;
  RecreateWnd();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  RecreateWnd();
}

// --- TTabSheet -------------------------------------------------------------------------------------

void TTabSheet::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csAcceptsControls, csClickEvents, csSetCaption, csDoubleClicks, csParentBackground};
  // A sheet starts hidden; SetActivePage of its page control shows it.
  SetVisible(false);
  FTabVisible = true;
  FImageIndex = -1;
}

void TTabSheet::Destroy() {
  // Leaving the page control first lets it pick another active page while this sheet is still
  // whole.
  if (FPageControl) FPageControl->RemovePage(this);
  Inherited::Destroy();
}

void TTabSheet::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // Without these class styles a resize does not repaint the whole sheet.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TTabSheet::ReadState(TReader* Reader) {
  // On loading, the sheet joins the page control it is nested in before its own state is read.
  if (auto* APageControl = dynamic_cast<TPageControl*>(Reader->Parent())) SetPageControl(APageControl);
  Inherited::ReadState(Reader);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  // The early return keeps a sheet from being listed twice in the same control. Otherwise it
  // leaves the old list, changes its parent and is appended to the new list; null only takes it
  // out.
  if (FPageControl == Value) return;
  if (FPageControl) FPageControl->RemovePage(this);
  SetParent(Value);
  if (Value) Value->InsertPage(this);
}

Integer TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  auto& pages = FPageControl->FPages;
  // The search relies on a rule that InsertPage and RemovePage keep: a sheet with FPageControl set
  // is in that control's FPages.
  return static_cast<Integer>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(Integer Value) {
  if (!FPageControl) return;
  auto& pages = FPageControl->FPages;
  pages.erase(pages.begin() + PageIndex());
  // The limit is taken after the erase, so the highest index means the end. Of three pages, a
  // Value of 9 is cut to 2 and the sheet becomes the last.
  Value = std::clamp<Integer>(Value, 0, static_cast<Integer>(pages.size()));
  pages.insert(pages.begin() + Value, this);
  FPageControl->TabsChanged();
}

// Counts only sheets with a visible tab. If the second of three has its tab hidden, the third has
// PageIndex 2 but TabIndex 1.
Integer TTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  auto tabs = FPageControl->VisibleTabs();
  return static_cast<Integer>(std::find(tabs.begin(), tabs.end(), this) - tabs.begin());
}

void TTabSheet::SetTabVisible(bool Value) {
  if (FTabVisible == Value) return;
  FTabVisible = Value;
  if (FPageControl) FPageControl->TabsChanged();
}

void TTabSheet::SetImageIndex(TImageIndex Value) {
  FImageIndex = Value;
  // Repainting is enough, since TabRect measures the widths anew on each call and the tab height
  // does not depend on a sheet's image index.
  if (FPageControl) FPageControl->Invalidate();
}

// --- TPageControl ----------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TPageControl)
KX_MESSAGE(CM_DIALOGKEY, CMDialogKey)
KX_END_MESSAGE_MAP(TPageControl)

void TPageControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csDoubleClicks, csOpaque, csParentBackground};
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

// The pages' controls keep their frames: the tabs and the page body are drawn around the sheets.
void TPageControl::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN;
}

void TPageControl::Destroy() {
  // The sheets are cut loose first, so one destroyed later finds FPageControl null and does not
  // call RemovePage on a control being torn down.
  for (TTabSheet* p : FPages)
    p->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
  Inherited::Destroy();
}

TTabSheet* TPageControl::Pages(Integer Index) const {
  if (Index < 0 || Index >= PageCount())
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return FPages[static_cast<std::size_t>(Index)];
}

std::vector<TTabSheet*> TPageControl::VisibleTabs() const {
  std::vector<TTabSheet*> tabs;
  for (TTabSheet* p : FPages)
    if (p->FTabVisible) tabs.push_back(p);
  return tabs;
}

void TPageControl::InsertPage(TTabSheet* Page) {
  // A new page goes to the end and does not become active by itself.
  FPages.push_back(Page);
  Page->FPageControl = this;
  Page->SetAlign(alClient);
  TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  auto it = std::find(FPages.begin(), FPages.end(), Page);
  if (it == FPages.end()) return;
  // FindNextPage has to run while Page is still listed, because it starts from Page's index.
  // Removing the last of three pages wraps to the first. If Page is the only one, the search comes
  // back to Page itself, which is turned into null below.
  TTabSheet* next = FActivePage == Page ? FindNextPage(Page, true, false) : FActivePage;
  FPages.erase(it);
  Page->FPageControl = nullptr;
  if (next == Page) next = nullptr;
  if (FActivePage == Page) {
    // With FActivePage cleared, SetActivePage sees no old page, so the leaving sheet gets no
    // OnHide call.
    FActivePage = nullptr;
    SetActivePage(next);
  }
  TabsChanged();
}

void TPageControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Pages go out in FPages order, which keeps the tab order when they are loaded again. The second
  // loop leaves them out, as they are child controls too.
  for (TTabSheet* Page : FPages)
    if (Page->Owner() == Root) Proc(Page);
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* AControl = Controls(I);
    if (AControl->Owner() == Root && std::find(FPages.begin(), FPages.end(), AControl) == FPages.end())
      Proc(AControl);
  }
}

void TPageControl::TabsChanged() {
  // The first tab to appear or the last one to go changes the area left for the sheets, so they
  // need aligning again, not just a repaint.
  Realign();
  Invalidate();
}

// Switches without asking: OnChanging and OnChange are raised by the callers that act for the
// user. A sheet of another control is ignored, and null leaves no page active. FActivePage is set
// first, so handlers already see the new page, and the new sheet is shown before the old one is
// hidden.
void TPageControl::SetActivePage(TTabSheet* Page) {
  if (Page && Page->FPageControl != this) return;
  if (FActivePage == Page) return;
  TTabSheet* old = FActivePage;
  FActivePage = Page;
  if (Page) {
    Page->BringToFront();
    Page->SetVisible(true);
    if (Page->OnShow) Page->OnShow(Page);
  }
  if (old) {
    // The focus leaves a page that goes away.
    TCustomForm* form = GetParentForm(this);
    if (form && form->ActiveControl() && old->ContainsControl(form->ActiveControl()))
      form->SetActiveControl(this);
    old->SetVisible(false);
    if (old->OnHide) old->OnHide(old);
  }
  Invalidate();
}

void TPageControl::SetActivePageIndex(Integer Value) {
  // An index outside the list clears the active page, whereas SetTabIndex ignores one.
  SetActivePage(Value >= 0 && Value < PageCount() ? FPages[static_cast<std::size_t>(Value)] : nullptr);
}

void TPageControl::SetTabIndex(Integer Value) {
  auto tabs = VisibleTabs();
  if (Value >= 0 && Value < static_cast<Integer>(tabs.size()))
    SetActivePage(tabs[static_cast<std::size_t>(Value)]);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) {
  if (FPages.empty()) return nullptr;
  Integer n = PageCount();
  Integer start = CurPage ? CurPage->PageIndex() : -1;
  // Without a current page the start is chosen so that the first step lands on an end: with three
  // pages, forward goes from 2 to 0 and backward from 0 to 2. The loop goes round once and tries
  // CurPage last, so it can return CurPage itself.
  if (start < 0) start = GoForward ? n - 1 : 0;
  Integer i = start;
  for (Integer k = 0; k < n; ++k) {
    i = GoForward ? (i + 1) % n : (i + n - 1) % n;
    TTabSheet* p = FPages[static_cast<std::size_t>(i)];
    if (!CheckTabVisible || p->FTabVisible) return p;
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible) {
  TTabSheet* page = FindNextPage(FActivePage, GoForward, CheckTabVisible);
  // CanChange is tested last, so OnChanging is raised only when there is another page to go to.
  if (page && page != FActivePage && CanChange()) {
    SetActivePage(page);
    Change();
  }
}

void TPageControl::SetImages(TCustomImageList* Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  // This registration is what brings the opRemove call to Notification, which drops the pointer
  // when the image list is destroyed first.
  if (FImages) FImages->FreeNotification(this);
  TabsChanged();
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    TabsChanged();
  }
}

Integer TPageControl::TabHeight() {
  if (VisibleTabs().empty()) return 0;
  Canvas()->Font()->Assign(Font());
  // For text 13 pixels high this gives 19, and images 16 high raise it to 20.
  Integer h = Canvas()->TextHeight(u"Ag") + 6;
  if (FImages) h = std::max(h, FImages->Height() + 4);
  return h;
}

TRect TPageControl::TabRect(Integer Index) {
  auto tabs = VisibleTabs();
  if (Index < 0 || Index >= static_cast<Integer>(tabs.size())) return TRect();
  Canvas()->Font()->Assign(Font());
  Integer x = 2, h = TabHeight();
  // Tabs lie side by side from x = 2, so all earlier widths are summed. Without images, captions
  // 30 and 40 wide give tabs from 2 to 44 and from 44 to 96.
  for (Integer i = 0; i <= Index; ++i) {
    Integer w = Canvas()->TextWidth(StripHotkey(tabs[static_cast<std::size_t>(i)]->Caption())) + 12;
    if (FImages && tabs[static_cast<std::size_t>(i)]->FImageIndex >= 0) w += FImages->Width() + 3;
    if (i == Index) return TRect(x, 2, x + w, 2 + h);
    x += w;
  }
  return TRect();
}

Integer TPageControl::IndexOfTabAt(Integer X, Integer Y) {
  Integer n = static_cast<Integer>(VisibleTabs().size());
  for (Integer i = 0; i < n; ++i)
    if (TabRect(i).Contains(TPoint(X, Y))) return i;
  return -1;
}

void TPageControl::AdjustClientRect(TRect& Rect) {
  Rect = ClientRect();
  // This offset must match the one in Paint, or the sheets would not sit inside the frame. With a
  // tab height of 19 the frame starts at 21 and the sheets at 25.
  Integer top = VisibleTabs().empty() ? 0 : TabHeight() + 2;
  Rect = TRect(Rect.Left + 4, Rect.Top + top + 4, Rect.Right - 4, Rect.Bottom - 4);
}

void TPageControl::Paint() {
  TCanvas* c = Canvas();
  TRect client = ClientRect();
  c->Brush()->SetColor(FaceColor());
  c->FillRect(client);
  auto tabs = VisibleTabs();
  Integer top = tabs.empty() ? 0 : TabHeight() + 2;
  // The page frame: raised.
  TRect frame(client.Left, client.Top + top, client.Right, client.Bottom);
  c->Pen()->SetColor(clBtnHighlight);
  c->Polyline({TPoint(frame.Left, frame.Bottom - 1), TPoint(frame.Left, frame.Top),
               TPoint(frame.Right - 1, frame.Top)});
  c->Pen()->SetColor(cl3DDkShadow);
  c->Polyline({TPoint(frame.Right - 1, frame.Top), TPoint(frame.Right - 1, frame.Bottom - 1),
               TPoint(frame.Left - 1, frame.Bottom - 1)});
  c->Pen()->SetColor(clBtnShadow);
  c->Polyline({TPoint(frame.Right - 2, frame.Top + 1), TPoint(frame.Right - 2, frame.Bottom - 2),
               TPoint(frame.Left, frame.Bottom - 2)});
  c->Font()->Assign(Font());
  for (Integer i = 0; i < static_cast<Integer>(tabs.size()); ++i) {
    TTabSheet* page = tabs[static_cast<std::size_t>(i)];
    TRect r = TabRect(i);
    bool active = page == FActivePage;
    // The active tab grows over its surroundings and one pixel down. With a tab height of 19 its
    // bottom moves from 21 to 22, which covers the frame's highlight at row 21 and joins tab and
    // page.
    if (active) r = TRect(r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 1);
    c->Brush()->SetColor(FaceColor());
    c->FillRect(TRect(r.Left, r.Top, r.Right, r.Bottom));
    c->Pen()->SetColor(clBtnHighlight);
    c->Polyline({TPoint(r.Left, r.Bottom - 1), TPoint(r.Left, r.Top + 2), TPoint(r.Left + 2, r.Top),
                 TPoint(r.Right - 2, r.Top)});
    c->Pen()->SetColor(cl3DDkShadow);
    c->Polyline(
        {TPoint(r.Right - 2, r.Top + 1), TPoint(r.Right - 1, r.Top + 2), TPoint(r.Right - 1, r.Bottom)});
    c->Pen()->SetColor(clBtnShadow);
    c->Polyline({TPoint(r.Right - 2, r.Top + 2), TPoint(r.Right - 2, r.Bottom)});
    Integer x = r.Left + 6;
    if (FImages && page->FImageIndex >= 0) {
      FImages->Draw(c, x, r.Top + (r.Height() - FImages->Height()) / 2, page->FImageIndex, page->Enabled());
      x += FImages->Width() + 3;
    }
    c->Brush()->SetStyle(bsClear);
    String text = page->Caption();
    TRect tr(x, r.Top, r.Right - 4, r.Bottom);
    c->TextRect(tr, text, {tfSingleLine, tfVerticalCenter, tfLeft});
    // The next tab's FillRect needs a solid brush again.
    c->Brush()->SetStyle(bsSolid);
    if (active && Focused()) {
      TRect f(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 2);
      c->DrawFocusRect(f);
    }
  }
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    Integer tab = IndexOfTabAt(X, Y);
    if (tab >= 0) {
      auto tabs = VisibleTabs();
      TTabSheet* page = tabs[static_cast<std::size_t>(tab)];
      if (CanFocus()) SetFocus();
      // A click on the tab that is already active only takes the focus and raises no change
      // events.
      if (page != FActivePage && CanChange()) {
        SetActivePage(page);
        Change();
      }
    }
  }
  Inherited::MouseDown(Button, Shift, X, Y);
}

void TPageControl::CMDialogKey(TMessage& Message) {
  // Ctrl+Tab and Ctrl+Shift+Tab step through the pages.
  if (Message.CharCode() == VK_TAB && GetKeyState(VK_CONTROL) < 0 &&
      (Focused() || ContainsControl(Screen->ActiveControl()))) {
    // GetKeyState is negative while a key is down, so Shift not held means forward.
    SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
    Message.Result = 1;
    return;
  }
  InheritedMessage(TPageControl::StaticClass(), Message);
}

bool TPageControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

// --- shared by the views ---------------------------------------------------------------------------

namespace comctrls {

void CheckIndex(Integer Index, Integer Count) {
  if (Index < 0 || Index >= Count) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

Integer VScrollRequest(WPARAM WParam, Integer Pos, Integer Line, Integer Page, Integer Content) {
  return KxScrollRequest(WParam, Pos, Line, Page, Content);
}

// The target is raw, for example -1 for Up on row 0, so callers must clamp it. With no row yet, Up
// and Down both give row 0, and End on an empty list gives -1.
bool RowKeyTarget(Word Key, Integer At, Integer Count, Integer Page, Integer& Target) {
  switch (Key) {
  case VK_UP:
    Target = At < 0 ? 0 : At - 1;
    return true;
  case VK_DOWN:
    Target = At + 1;
    return true;
  case VK_PRIOR:
    Target = At - Page;
    return true;
  case VK_NEXT:
    Target = At < 0 ? Page : At + Page;
    return true;
  case VK_HOME:
    Target = 0;
    return true;
  case VK_END:
    Target = Count - 1;
    return true;
  default:
    return false;
  }
}

Integer SetVScroll(HWND Handle, Integer Pos, Integer Page, Integer Content) {
  return KxSetVScroll(Handle, Pos, Page, Content);
}

} // namespace comctrls
