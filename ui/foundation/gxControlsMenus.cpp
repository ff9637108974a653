// Menu routines of the base-control unit: the system menu of custom-drawn form frames, moving menu items,
// accelerator characters, and popup menus shown alike for a platform popup menu and an IgxPopupMenu.
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Finally.h"
#include "platform/window/WinUser.h"
#include "platform/window/WinUserModule.h"
#include "ui/foundation/gxControls.h"

// ---------------------------------------------------------------------------------------------------
// System menu

namespace {

UINT Cmd(WPARAM ACommand) {
  return static_cast<UINT>(ACommand);
}

// Only the bitmap is in the mask, so the item keeps its text, state and id. The FALSE makes the
// lookup go by command id, not by position.
void SetItemBitmap(HMENU AMenu, WPARAM ACommand, HBITMAP ABitmap) {
  MENUITEMINFOW Info{};
  Info.cbSize = sizeof Info;
  Info.fMask = MIIM_BITMAP;
  Info.hbmpItem = ABitmap;
  SetMenuItemInfoW(AMenu, Cmd(ACommand), FALSE, &Info);
}

// The default item is set afresh: the one of a submenu is cleared too, not only the menu's own.
void SetDefaultItem(HMENU AMenu, WPARAM ACommand) {
  SetMenuDefaultItem(AMenu, static_cast<UINT>(-1), FALSE);
  // Clearing goes one level down: each direct submenu loses its default, but menus nested inside
  // those are not visited.
  for (int I = 0; I < GetMenuItemCount(AMenu); ++I)
    if (HMENU Sub = GetSubMenu(AMenu, I)) SetMenuDefaultItem(Sub, static_cast<UINT>(-1), FALSE);
  SetMenuDefaultItem(AMenu, Cmd(ACommand), FALSE);
}

} // namespace

HMENU gxLoadSysMenu(TgxSystemMenuType AType) {
  // Indexed by TgxSystemMenuType, so the order of the ids must follow the enum: smSystem loads 16,
  // smChild 32 and smDialog 48. A new menu type needs an entry here.
  static const WORD kIds[] = {16, 32, 48};
  HMENU Result = LoadMenuW(GetModuleHandleW(u"user32.dll"), MAKEINTRESOURCEW(kIds[AType]));
  if (!Result) return nullptr;
  MENUINFO Info{};
  Info.cbSize = sizeof Info;
  Info.fMask = MIM_STYLE | MIM_APPLYTOSUBMENUS;
  Info.dwStyle = MNS_CHECKORBMP;
  SetMenuInfo(Result, &Info);
  SetItemBitmap(Result, SC_CLOSE, HBMMENU_POPUP_CLOSE);
  // A dialog menu gets only the close bitmap, since gxModifySystemMenu takes the other three
  // commands out of it.
  if (AType != smDialog) {
    SetItemBitmap(Result, SC_MINIMIZE, HBMMENU_POPUP_MINIMIZE);
    SetItemBitmap(Result, SC_MAXIMIZE, HBMMENU_POPUP_MAXIMIZE);
    SetItemBitmap(Result, SC_RESTORE, HBMMENU_POPUP_RESTORE);
  }
  return Result;
}

void gxModifySystemMenu(HMENU ASysMenu, HWND AWnd, bool AIsDialog, const TBorderIcons& ABorderIcons,
                        TWindowState /*AWindowState*/, bool ALockRedraw) {
  // Without the system menu icon neither the menu nor the window's redraw state is touched.
  if (!ABorderIcons.Contains(biSystemMenu)) return;
  if (ALockRedraw) SendMessageW(AWnd, WM_SETREDRAW, FALSE, 0);
  // The guard turns redrawing back on however the function is left, so the window cannot stay
  // frozen.
  auto Unlock = Finally([&] {
    if (ALockRedraw) SendMessageW(AWnd, WM_SETREDRAW, TRUE, 0);
  });
  // The order of these deletions matters. Both positions count items after the task list command
  // is gone, and 7 goes before 5 because removing 5 first would shift the item at 7 to 6. The
  // remaining commands go by id, which does not depend on position.
  if (AIsDialog) {
    DeleteMenu(ASysMenu, Cmd(SC_TASKLIST), MF_BYCOMMAND);
    DeleteMenu(ASysMenu, 7, MF_BYPOSITION);
    DeleteMenu(ASysMenu, 5, MF_BYPOSITION);
    for (WPARAM Command : {SC_MAXIMIZE, SC_MINIMIZE, SC_SIZE, SC_RESTORE})
      DeleteMenu(ASysMenu, Cmd(Command), MF_BYCOMMAND);
  }
  const LONG_PTR Style = GetWindowLongPtrW(AWnd, GWL_STYLE);
  UINT Size = MF_ENABLED, Minimize = MF_ENABLED, Maximize = MF_ENABLED, Move = MF_ENABLED,
       Restore = MF_GRAYED;
  WPARAM DefaultItem = SC_CLOSE;
  // A minimized window can be restored but not sized or minimized again, and restoring becomes its
  // default action in place of closing. Maximize is decided separately below, so it stays enabled
  // when the window has a maximize box.
  if (IsIconic(AWnd)) {
    Restore = MF_ENABLED;
    Minimize = MF_GRAYED;
    Size = MF_GRAYED;
    DefaultItem = SC_RESTORE;
  } else if (!(Style & WS_MINIMIZEBOX))
    Minimize = MF_GRAYED;
  if (!(Style & WS_MAXIMIZEBOX))
    Maximize = MF_GRAYED;
  else if (IsZoomed(AWnd)) {
    Restore = MF_ENABLED;
    Size = MF_GRAYED;
    Maximize = MF_GRAYED;
    const TRect Window = gxGetWindowRect(AWnd);
    const TRect Area = GetMonitorWorkArea(MonitorFromWindow(AWnd, MONITOR_DEFAULTTONEAREST));
    // A maximized window may still be moved when it leaves part of the work area free and is not
    // of the child class. With a work area of 1920 x 1040, a window of 1200 x 1040 keeps Move,
    // while one of 1936 x 1056 has it grayed.
    const bool Smaller = Window.Width() < Area.Width() || Window.Height() < Area.Height();
    if (IsChildClassWindow(AWnd) || !Smaller) Move = MF_GRAYED;
  }
  if (!(Style & WS_THICKFRAME)) Size = MF_GRAYED;
  const std::pair<WPARAM, UINT> States[] = {{SC_SIZE, Size},
                                            {SC_MINIMIZE, Minimize},
                                            {SC_MAXIMIZE, Maximize},
                                            {SC_RESTORE, Restore},
                                            {SC_MOVE, Move}};
  // Commands that were deleted for a dialog are simply not found here. The close command is not in
  // the table, so its state is left as it was.
  for (const auto& [Command, State] : States)
    EnableMenuItem(ASysMenu, Cmd(Command), MF_BYCOMMAND | State);
  SetDefaultItem(ASysMenu, DefaultItem);
}

void gxMoveMenuItems(HMENU ASource, HMENU ADest) {
  // Source and destination must differ, because emptying the destination would otherwise delete
  // the very items to be copied.
  if (ASource == ADest || !IsMenu(ASource) || !IsMenu(ADest)) return;
  // Deleting from the end keeps the remaining positions valid.
  for (int I = GetMenuItemCount(ADest) - 1; I >= 0; --I)
    DeleteMenu(ADest, static_cast<UINT>(I), MF_BYPOSITION);
  const int Count = GetMenuItemCount(ASource);
  for (int I = 0; I < Count; ++I) {
    const UINT Pos = static_cast<UINT>(I);
    Char Text[512] = {};
    MENUITEMINFOW Info{};
    Info.cbSize = sizeof Info;
    // Submenus are carried over by handle, so the item in each menu refers to the same submenu
    // afterwards.
    Info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;
    Info.dwTypeData = Text;
    Info.cch = 512;
    if (!GetMenuItemInfoW(ASource, Pos, TRUE, &Info)) continue;
    InsertMenuItemW(ADest, Pos, TRUE, &Info);
    // A second pass copies the item bitmap, which the first mask does not ask for. The text
    // pointer and length are set again because the first read overwrites them; a length left at
    // that of the text would cut the string short.
    Info.fMask = MIIM_STRING | MIIM_BITMAP;
    Info.dwTypeData = Text;
    Info.cch = 512;
    if (GetMenuItemInfoW(ASource, Pos, TRUE, &Info)) SetMenuItemInfoW(ADest, Pos, TRUE, &Info);
  }
  // Refreshes the close button of the caption.
  EnableMenuItem(ADest, Cmd(SC_CLOSE), MF_BYCOMMAND | MF_GRAYED);
  // Whatever state the source gave the close command, it ends up enabled.
  EnableMenuItem(ADest, Cmd(SC_CLOSE), MF_BYCOMMAND | MF_ENABLED);
}

// The character after an "&" is copied without being examined, so a doubled "&&" yields one "&":
// "Save && &Exit" becomes "Save & Exit". A final "&" has nothing after it, so "A&" becomes "A_"
// with the flag and "A" without.
String RemoveAccelChars(const String& AText, bool AAppendTerminatingUnderscore) {
  String Result;
  Result.reserve(AText.size());
  for (size_t I = 0; I < AText.size(); ++I) {
    if (AText[I] != u'&')
      Result += AText[I];
    else if (I + 1 < AText.size())
      Result += AText[++I];
    else if (AAppendTerminatingUnderscore)
      Result += u'_';
  }
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// Popup menus

bool IsPopupMenu(TComponent* AComponent) {
  return dynamic_cast<TPopupMenu*>(AComponent) || dynamic_cast<IgxPopupMenu*>(AComponent);
}

bool IsPopupMenuShortCut(TComponent* APopupMenu, TWMKey& Message) {
  if (auto* Menu = dynamic_cast<IgxPopupMenu*>(APopupMenu)) return Menu->IsShortCutKey(Message);
  auto* Menu = dynamic_cast<TPopupMenu*>(APopupMenu);
  // A component that is neither kind of menu, a null one, or a platform menu without a handle
  // answers false.
  return Menu && Menu->Handle() && Menu->IsShortCut(Message);
}

// The result tells whether a menu was shown. AutoPopup is asked only of a platform menu; one
// implementing IgxPopupMenu is always shown, and is not told the caller.
bool ShowPopupMenu(TComponent* ACaller, TComponent* AComponent, Integer X, Integer Y) {
  if (auto* Menu = dynamic_cast<IgxPopupMenu*>(AComponent)) {
    Menu->Popup(X, Y);
    return true;
  }
  auto* Menu = dynamic_cast<TPopupMenu*>(AComponent);
  if (!Menu || !Menu->AutoPopup()) return false;
  Menu->SetPopupComponent(ACaller);
  Menu->Popup(X, Y);
  return true;
}

bool ShowPopupMenu(TComponent* ACaller, TComponent* AComponent, const TPoint& P) {
  return ShowPopupMenu(ACaller, AComponent, P.X, P.Y);
}

bool ShowPopupMenu(TComponent* ACaller, TComponent* AComponent, const TRect& AOwnerBounds,
                   TPopupAlignment AAlignment) {
  // The menu hangs from the owner's bottom edge, at the side the alignment names. For an owner
  // from (100, 50) to (180, 70) the point is (100, 70) for left, (140, 70) for center and (180,
  // 70) for right.
  TPoint P(AOwnerBounds.Left, AOwnerBounds.Bottom);
  if (AAlignment == paRight)
    P.X += AOwnerBounds.Width();
  else if (AAlignment == paCenter)
    P.X += AOwnerBounds.Width() / 2;
  // Such a menu receives the owner's bounds and the requested alignment unchanged, so none of the
  // screen-edge adjustments below apply to it.
  if (auto* Menu = dynamic_cast<IgxPopupMenu2*>(AComponent)) {
    Menu->PopupEx(P.X, P.Y, AOwnerBounds, AAlignment);
    return true;
  }
  auto* Menu = dynamic_cast<TPopupMenu*>(AComponent);
  if (!Menu || !Menu->AutoPopup()) return false;
  const TRect Area = GetDesktopWorkArea(P);
  const Integer Height = GetPopupMenuHeight(Menu);
  // A menu that would pass the bottom of the work area goes above the owner with a gap of 2. With
  // the owner from 1000 to 1020, a height of 100 and the area ending at 1040, Y becomes 1020 - 122
  // = 898, so the menu ends at 998.
  if (P.Y + Height > Area.Bottom) P.Y -= Height + AOwnerBounds.Height() + 2;
  if (P.X <= Area.Left)
    AAlignment = paRight;
  else if (P.X >= Area.Right)
    AAlignment = paLeft;
  const TPopupAlignment Saved = Menu->Alignment();
  Menu->SetAlignment(AAlignment);
  // The adjusted alignment holds for this showing only; the guard puts the menu's own setting back
  // even when Popup raises.
  auto Restore = Finally([&] { Menu->SetAlignment(Saved); });
  Menu->SetPopupComponent(ACaller);
  Menu->Popup(P.X, P.Y);
  return true;
}

// An estimate made without showing the menu: each visible item, separators included, counts as one
// text line plus 4, and a break starts a new column. With a text height of 16, three items with a
// break on the third give columns of 40 and 20, hence 44. A menu with no visible items gives 4.
Integer GetPopupMenuHeight(TPopupMenu* APopupMenu) {
  HDC DC = GetDC(nullptr);
  HGDIOBJ OldFont = Screen ? SelectObject(DC, Screen->MenuFont()->Handle()) : nullptr;
  SIZE Size{};
  GetTextExtentPoint32W(DC, u"Qg", 2, &Size);
  // The menu font must be out of the device context before the context is released.
  if (OldFont) SelectObject(DC, OldFont);
  ReleaseDC(nullptr, DC);
  const Integer ItemHeight = Size.cy + 4;
  Integer Column = 0, Tallest = 0;
  TMenuItem* Items = APopupMenu->Items();
  for (Integer I = 0; I < Items->Count(); ++I) {
    TMenuItem* Item = Items->Items(I);
    if (!Item->Visible()) continue;
    if (Item->Break() != mbNone) Column = 0;
    Column += ItemHeight;
    Tallest = std::max(Tallest, Column);
  }
  return Tallest + 4;
}
