// The hints of the bar managers: the show, hide and just-hidden timers, and the shared hint window.
#include <algorithm>

#include "ui/bars/kxBar.h"

namespace {

// How long after a hint went a new one shows at once.
constexpr UINT kLiveHiddenHintTime = 400;

// One state serves every bar manager, since there is a single hint window and one timer slot used
// for both showing and hiding. TimerManager tells the timer callbacks, which get no user data,
// which manager to call. LiveHiddenHint is true during the short period in which a new hint skips
// its delay.
struct THintState {
  TkxBarHintWindow* Window = nullptr;
  TkxBarManager* TimerManager = nullptr;
  UINT_PTR HintTimerID = 0;
  UINT_PTR HiddenHintTimerID = 0;
  bool LiveHiddenHint = false;
  bool PrevShow = false;
  bool WindowShowing = false;
  String CustomHint;
};

THintState& HintState() {
  static THintState State;
  return State;
}

void KillHintTimer() {
  THintState& S = HintState();
  if (S.HintTimerID && KillTimer(nullptr, S.HintTimerID)) S.HintTimerID = 0;
  S.HintTimerID = 0;
}

// Ending the timer early also ends the live period, so a caller that wants LiveHiddenHint set must
// set it after this call.
void KillHiddenHintTimer() {
  THintState& S = HintState();
  if (S.HiddenHintTimerID && KillTimer(nullptr, S.HiddenHintTimerID)) S.LiveHiddenHint = false;
  S.HiddenHintTimerID = 0;
}

// The pointer may outlive its manager, so it is looked up in the list before IsDestroying
// dereferences it.
bool IsManagerAlive(TkxBarManager* M) {
  const auto& L = kxBarManagerList();
  return M && std::find(L.begin(), L.end(), M) != L.end() && !M->IsDestroying();
}

// A Windows timer repeats until killed, so each callback kills its own first and fires just once.
void ShowTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  KillHintTimer();
  TkxBarManager* M = HintState().TimerManager;
  if (IsManagerAlive(M)) M->DisplayHint();
}

void HideTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  KillHintTimer();
  TkxBarManager* M = HintState().TimerManager;
  if (IsManagerAlive(M)) M->HideHint();
}

void HiddenHintTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  KillHiddenHintTimer();
  HintState().LiveHiddenHint = false;
}

// With a null window SetTimer picks the ID itself, so the result has to be stored for KillTimer.
// Killing the previous timer first means a pending show and a pending hide never coexist.
void StartHintTimer(TkxBarManager* AManager, Integer ATime, TIMERPROC AProc) {
  KillHintTimer();
  HintState().TimerManager = AManager;
  HintState().HintTimerID = SetTimer(nullptr, 0, static_cast<UINT>(ATime), AProc);
}

TkxBarHintWindow* CheckHintWindow() {
  THintState& S = HintState();
  if (!S.Window) S.Window = New<TkxBarHintWindow>(static_cast<TComponent*>(nullptr));
  return S.Window;
}

} // namespace

// Null until a hint is first requested; unlike CheckHintWindow it creates nothing.
TkxBarHintWindow* kxBarHintWindow() {
  return HintState().Window;
}

// The timers stop before the window goes, so no callback fires during teardown. A later request
// creates a new window through CheckHintWindow.
void kxBarFreeHintWindow() {
  KillHintTimer();
  KillHiddenHintTimer();
  THintState& S = HintState();
  S.TimerManager = nullptr;
  S.PrevShow = false;
  S.WindowShowing = false;
  S.CustomHint.clear();
  if (S.Window) FreeAndNil(S.Window);
}

// ---------------------------------------------------------------------------------------------------
// View infos

void TkxBarCustomHintViewInfo::SetWindowDrawParams(TkxBarHintWindow* AWindow) {
  AWindow->SetIsScreenTipWindow(IsScreenTip());
  AWindow->HandleNeeded();
}

void TkxBarHintViewInfoHelper::PrepareCanvasFont(TgxCanvas* ACanvas) {
  if (FBarManager && !FBarManager->UseSystemFont())
    ACanvas->Font()->Assign(FBarManager->Font());
  else
    Inherited::PrepareCanvasFont(ACanvas);
}

void TkxBarHintViewInfo::Create(TkxBarManager* ABarManager, const TPoint& ACursorPos, const String& AHint,
                                const String& AShortCut) {
  // The fields are filled before the inherited Create because CreateHelper reads them.
  FBarManager = ABarManager;
  FCursorPos = ACursorPos;
  FHint = AHint;
  FShortCut = AShortCut;
  Inherited::Create();
}

TkxCustomHintViewInfoHelper* TkxBarHintViewInfo::CreateHelper() {
  auto* H = New<TkxBarHintViewInfoHelper>(FHint, FShortCut, FCursorPos);
  H->FBarManager = FBarManager;
  return H;
}

void TkxBarHintViewInfo::SetWindowDrawParams(TkxBarHintWindow* AWindow) {
  Inherited::SetWindowDrawParams(AWindow);
  // The cast relies on CreateHelper having made a TkxBarHintViewInfoHelper.
  AWindow->SetText(static_cast<TkxHintViewInfoHelper*>(FHelper)->Text());
  AWindow->SetColor(Application ? Application->HintColor() : clInfoBk);
}

// ---------------------------------------------------------------------------------------------------
// The hint window

void TkxBarHintWindow::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetColor(clInfoBk);
  SetNeedEraseBackground(true);
  SetAnimationStyle(gxhaNone);
}

void TkxBarHintWindow::Destroy() {
  FreeAndNil(FViewInfo);
  Inherited::Destroy();
}

// Builds the view info that Paint later draws, replacing the previous one. An object that is an
// IkxBarHintKeeper may supply its own; if it returns null, or the object is no keeper, a standard
// one is made at the cursor.
TRect TkxBarHintWindow::CalcHintRect(Integer, const String& AHint, TkxBarManager* AManager,
                                     TObject* AHintObject, const String& AShortCut) {
  FreeAndNil(FViewInfo);
  if (auto* Keeper = dynamic_cast<IkxBarHintKeeper*>(AHintObject))
    FViewInfo = Keeper->CreateHintViewInfo(AHint, AShortCut);
  if (!FViewInfo) {
    POINT P{};
    GetCursorPos(&P);
    FViewInfo = New<TkxBarHintViewInfo>(AManager, TPoint(P.x, P.y), AHint, AShortCut);
  }
  // Must precede Calculate, which measures on the window's canvas: this call sets the style and
  // makes sure the handle exists.
  FViewInfo->SetWindowDrawParams(this);
  FViewInfo->Calculate(gxCanvas());
  return FViewInfo->BoundsRect();
}

Integer TkxBarHintWindow::GetShowHintTime() {
  return FIsScreenTipWindow ? 900 : 1000;
}

Integer TkxBarHintWindow::GetHideHintTime() {
  // Milliseconds: 200 seconds for a screen tip, 10 seconds for a plain hint.
  return FIsScreenTipWindow ? 200000 : 10000;
}

void TkxBarHintWindow::HideWindow() {
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  FreeAndNil(FViewInfo);
}

void TkxBarHintWindow::AdjustActivateRect(TRect& R) {
  Inherited::AdjustActivateRect(R);
  if (FIsScreenTipWindow) {
    ++R.Right;
    ++R.Bottom;
  }
}

void TkxBarHintWindow::EnableRegion() {
  if (!HandleAllocated()) return;
  // The region excludes its right and bottom edges, hence the + 1: a 100 x 20 window passes 101
  // and 21. The system owns the region after SetWindowRgn, so it is not deleted here.
  SetWindowRgn(Handle(), CreateRoundRectRgn(0, 0, Width() + 1, Height() + 1, 2, 2), TRUE);
}

bool TkxBarHintWindow::HasWindowRegion() {
  return FIsScreenTipWindow;
}

void TkxBarHintWindow::Paint() {
  if (!FIsScreenTipWindow) DisableRegion();
  // HideWindow frees the view info, so a paint without one falls back to the inherited drawing.
  if (FViewInfo)
    FViewInfo->Paint(gxCanvas());
  else
    Inherited::Paint();
}

// ---------------------------------------------------------------------------------------------------
// The manager's hints

bool TkxBarManager::IsHintActive() const {
  TkxBarHintWindow* W = HintState().Window;
  return W && W->HandleAllocated() && IsWindowVisible(W->Handle());
}

void TkxBarManager::ActivateHint(bool AShow, const String& AHint, TObject* AHintObject) {
  if (IsCustomizing() || !FShowHint) return;
  CheckHintWindow();
  DoActivateHint(AShow, AHint, AHintObject);
}

// Decides between showing now, showing after a delay and hiding. A hide that follows another hide
// is dropped. A hint replaces a visible one at once, as it does within the live period; otherwise
// the show timer calls DisplayHint later, which reads the text and object stored here.
void TkxBarManager::DoActivateHint(bool AShow, const String& AHint, TObject* AHintObject) {
  THintState& S = HintState();
  if (!AShow && !S.PrevShow) return;
  S.PrevShow = AShow;
  S.CustomHint = AHint;
  S.WindowShowing = false;
  // An object alone is enough, because DisplayHint can ask it for the text.
  const bool Wanted = AShow && (!AHint.empty() || AHintObject);
  KillHintTimer();
  FHintObject = AHintObject;
  TkxBarHintWindow* W = CheckHintWindow();
  if (Wanted) {
    if (IsHintActive() || S.LiveHiddenHint)
      DisplayHint();
    else
      StartHintTimer(this, W->GetShowHintTime(), ShowTimerProc);
  } else if (IsHintActive()) {
    W->HideWindow();
    if (AShow) {
      // This order matters: killing a running timer clears LiveHiddenHint, so the flag is set
      // afterwards.
      KillHiddenHintTimer();
      S.LiveHiddenHint = true;
      S.HiddenHintTimerID = SetTimer(nullptr, 0, kLiveHiddenHintTime, HiddenHintTimerProc);
    }
  }
}

// Explicit text wins over the hint object. Whenever nothing ends up displayed and NeedHide is
// still true, the current hint is hidden.
void TkxBarManager::DisplayHint() {
  THintState& S = HintState();
  bool NeedHide = true;
  if (!S.CustomHint.empty()) {
    NeedHide = !ActivateHintWindow(S.CustomHint, String());
  } else if (auto* Keeper = dynamic_cast<IkxBarHintKeeper*>(FHintObject)) {
    String Hint, ShortCut;
    // When the keeper returns false, the NeedHide value it leaves decides whether the current hint
    // stays.
    if (Keeper->GetHintInfo(Hint, ShortCut, NeedHide)) {
      if (Keeper->IsHintObjectEnabled() || FShowHintForDisabledItems) {
        // The shortcut is dropped only if both the manager and the application have it turned off.
        if (!FShowShortCutInHint && !(Application && Application->HintShortCuts())) ShortCut.clear();
        NeedHide = !ActivateHintWindow(Hint, ShortCut);
      } else {
        NeedHide = true;
      }
    }
  }
  if (NeedHide) HideHint();
}

bool TkxBarManager::ActivateHintWindow(const String& AHint, const String& AShortCut) {
  TkxBarHintWindow* W = CheckHintWindow();
  FHintShortCut = AShortCut;
  // The rectangle is relative to the hint position and is moved to screen coordinates below. An
  // empty one means there is nothing to show, and DisplayHint then hides the window.
  TRect R = W->CalcHintRect(Screen ? Screen->Width() : 0, AHint, this, FHintObject, AShortCut);
  if (R.IsEmpty()) return false;
  POINT Cursor{};
  GetCursorPos(&Cursor);
  TPoint P(Cursor.x, Cursor.y);
  if (auto* Keeper = dynamic_cast<IkxBarHintKeeper*>(FHintObject)) P = Keeper->GetHintPosition(P, R.Height());
  R = TRect(R.Left + P.X, R.Top + P.Y, R.Right + P.X, R.Bottom + P.Y);
  // Kept on the desktop.
  if (Screen) {
    const TRect Desk = Screen->DesktopRect();
    Integer DX = 0, DY = 0;
    // Right and bottom are corrected first and left and top last, so an oversized hint keeps its
    // top left corner visible. On a desktop 0 to 1920 wide, a hint at 1900 to 2000 gets DX = -80
    // and lands at 1820 to 1920; one at 10 to 2010 first gets -90, then -10, and starts at 0.
    if (R.Right > Desk.Right) DX = Desk.Right - R.Right;
    if (R.Bottom > Desk.Bottom) DY = Desk.Bottom - R.Bottom;
    if (R.Left + DX < Desk.Left) DX = Desk.Left - R.Left;
    if (R.Top + DY < Desk.Top) DY = Desk.Top - R.Top;
    R = TRect(R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY);
  }
  W->ActivateHint(R, W->Caption());
  HintState().WindowShowing = true;
  // Takes over the timer slot from the show delay, so the hint goes away by itself.
  StartHintTimer(this, W->GetHideHintTime(), HideTimerProc);
  return true;
}

void TkxBarManager::HideHint() {
  THintState& S = HintState();
  // Another manager's pending timer is left running, though the shared window is hidden whoever
  // showed it.
  if (S.TimerManager == this) KillHintTimer();
  S.WindowShowing = false;
  if (S.Window) S.Window->HideWindow();
}
