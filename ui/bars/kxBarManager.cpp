// The bar manager.
#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/TypInfo.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarCustomizeDialogs.h"
#include "ui/bars/kxBarCustomizingForm.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarDragDrop.h"
#include "ui/bars/kxBarItemControl.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxThemeManager.h"

// Keeps the bars, items, groups and popup menus that belong to one owner window and ties them to
// that window's life. Create builds the lists; Loaded applies the design layout, then a stored
// one, then category visibility. Changes are bracketed by BeginUpdate and EndUpdate, which share a
// lock count and lay out the docks at the last unlock. The owner's messages enter through
// OwnerWndProc and go on to handlers that show, hide or move floating bars, close menus and answer
// help, steered by flags in FInternalState and by FMainFormActive. Shortcuts and accelerators are
// looked up across managers.
void TkxBarManager::PublishProperties(TPropertyTable& T) {
  using C = TkxBarManager;
  T.Bool(u"AllowCallFromAnotherForm", &C::AllowCallFromAnotherForm, &C::SetAllowCallFromAnotherForm)
      .Default(false);
  T.Bool(u"AllowReset", &C::AllowReset, &C::SetAllowReset).Default(true);
  T.Bool(u"AlwaysMerge", &C::AlwaysMerge, &C::SetAlwaysMerge).Default(false);
  T.Bool(u"AutoHideEmptyBars", &C::AutoHideEmptyBars, &C::SetAutoHideEmptyBars).Default(false);
  T.Int(u"ButtonArrowWidth", &C::ButtonArrowWidth, &C::SetButtonArrowWidth).Default(11);
  T.Str(u"IniFileName", &C::IniFileName, &C::SetIniFileName);
  T.Int(u"LargeButtonArrowWidth", &C::LargeButtonArrowWidth, &C::SetLargeButtonArrowWidth).Default(13);
  T.Bool(u"MenusShowRecentItemsFirst", &C::MenusShowRecentItemsFirst, &C::SetMenusShowRecentItemsFirst)
      .Default(true);
  T.Str(u"RegistryPath", &C::RegistryPath, &C::SetRegistryPath);
  T.Bool(u"ShowFullMenusAfterDelay", &C::ShowFullMenusAfterDelay, &C::SetShowFullMenusAfterDelay)
      .Default(true);
  T.Bool(u"ShowHint", &C::ShowHint, &C::SetShowHint).Default(true);
  T.Bool(u"ShowShortCutInHint", &C::ShowShortCutInHint, &C::SetShowShortCutInHint).Default(false);
  T.Bool(u"StoreInIniFile", &C::StoreInIniFile, &C::SetStoreInIniFile).Default(false);
  T.Bool(u"StoreInRegistry", &C::StoreInRegistry, &C::SetStoreInRegistry).Default(false);
  T.Bool(u"UseF10ForMenu", &C::UseF10ForMenu, &C::SetUseF10ForMenu).Default(true);
  T.Bool(u"UseFullReset", &C::UseFullReset, &C::SetUseFullReset).Default(false);
  T.Int(u"WaitForDockingTime", &C::WaitForDockingTime, &C::SetWaitForDockingTime).Default(21);
}

// Checks the owner before the inherited Create runs, then builds the members in order of need.
// Registration with the manager list and the system listener comes last, when the members those
// callers reach already exist.
void TkxBarManager::Create(TComponent* AOwner) {
  FInternalState.Include(bisCreating);
  // Without an owner given, the application's main form stands in; if that is missing too, the
  // cast below fails on null and the exception is raised.
  if (!AOwner && Application) AOwner = Application->MainForm();
  if (!dynamic_cast<TWinControl*>(AOwner)) throw EkxException(LoadResString(&kxSBAR_BARMANAGERBADOWNER));
  for (TkxBarManager* M : kxBarManagerList())
    if (M->Owner() == AOwner) throw EkxException(LoadResString(&kxSBAR_BARMANAGERMORETHANONE));
  FInternalState.Exclude(bisCreating);
  Inherited::Create(AOwner);
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(this));
  FItems = New<TgxComponentList>();
  FGroups = New<TgxComponentList>();
  FHelpButtonGlyph = New<TBitmap>();
  FCategories = New<TkxBarManagerCategories>(this);
  FBars = New<TkxBars>(this, TkxBar::StaticClass());
  FFont = New<TFont>();
  // From here on a change to the font runs FontChanged, including the one AssignFont makes further
  // down. FontChanged writes to FEditFont, so that font must exist before AssignFont is called;
  // FBars is tested there.
  FFont->SetOnChange([this](TObject*) { FontChanged(); });
  FEditFont = New<TFont>();
  CalcMostRecentlyUsedUseCount();
  AssignFont();
  CreateToolbarBrushes();
  // The in-memory store for the layout is made at run time only, so code that uses FSavedState
  // must expect null in the designer.
  if (!IsDesigning()) FSavedState = New<TMemIniFile>(String());
  FPopupMenuLinks = New<TkxBarPopupMenuLinks>(this);
  FDragInfo = New<TkxBarDragInfo>(this);
  // Destroy skips its own clean-up unless this is set, so a Create that threw earlier does not
  // lead it through members that were not built.
  FCreated = true;
  RegisterkxBarManager(this);
  if (TkxSystemInfo* Info = kxSystemInfo()) Info->AddListener(this);
}

// Takes the manager out of the outside lists first, so that no system change or manager search
// reaches it half torn down, then frees the bars, groups and items while the lists they belong to
// still exist.
void TkxBarManager::Destroy() {
  if (FCreated) {
    if (TkxSystemInfo* Info = kxSystemInfo()) Info->RemoveListener(this);
    FHintObject = nullptr;
    HideHint();
    UnregisterkxBarManager(this);
    if (TkxBarDesignController* D = BarDesignControllerIfAny()) D->BarManagerDestroyed(this);
    FreeMDIStateHelper();
    FMDIChildSystemMenuItems.clear(); // freed with the other items below
    if (FIsCustomizing) Customizing(false);
    FIsCustomizing = false;
    FreeAndNil(FPopupMenuLinks);
    // Works on a copy of the list, since hiding a menu can lead to code that changes FPopupMenus.
    for (TkxBarCustomPopupMenu* P : std::vector<TkxBarCustomPopupMenu*>(FPopupMenus))
      if (TkxBarSubMenuControl* Menu = P->SubMenuControl()) Menu->Hide();
    // Empties the collection but keeps the object: it is freed after the items, which may still
    // look for it while they go.
    if (FBars) FBars->Clear();
    FreeAndNil(FSavedState);
    FreeAndNil(FDragInfo);
    if (FGroups)
      while (FGroups->Count() > 0)
        FGroups->Items(FGroups->Count() - 1)->Free();
    // The loop has no counter of its own: it ends because freeing an item takes it out of FItems.
    // Going from the end spares the list from moving the remaining entries.
    if (FItems) {
      while (FItems->Count() > 0)
        FItems->Items(FItems->Count() - 1)->Free();
    }
    FreeAndNil(FBars);
    FreeAndNil(FItems);
    FreeAndNil(FGroups);
    FreeAndNil(FHelpButtonGlyph);
    FreeAndNil(FCategories);
    FreeAndNil(FLookAndFeel);
    FreeAndNil(FDefaultPainter);
    DestroyToolbarBrushes();
    if (FBarCaptionFont) DeleteObject(FBarCaptionFont);
    FBarCaptionFont = nullptr;
    FreeAndNil(FEditFont);
    FreeAndNil(FFont);
  }
  Inherited::Destroy();
}

// Reading a stored layout counts as loading too, so DoItemLinkChange stays silent during both.
bool TkxBarManager::IsLoading() const {
  return ComponentState().Contains(csLoading) || FInternalState.Contains(bisLoadingFromIni);
}

bool TkxBarManager::IsDestroying() const {
  return ComponentState().Contains(csDestroying);
}

bool TkxBarManager::IsDesigning() const {
  return ComponentState().Contains(csDesigning);
}

TWinControl* TkxBarManager::OwnerControl() const {
  return dynamic_cast<TWinControl*>(Owner());
}

void TkxBarManager::BeginUpdate() {
  // The visible docks stop redrawing until the last unlock.
  if (FLockUpdateCount++ == 0)
    for (TkxDockControl* D : FDockControls)
      if (D->Visible() && D->HandleAllocated()) SendMessageW(D->Handle(), WM_SETREDRAW, FALSE, 0);
}

// Undoes one BeginUpdate; the repainting happens when the count reaches zero. With two nested
// locks the first call takes the count from 2 to 1 and does nothing more. A call without a lock is
// ignored, and during destruction the count still falls but nothing is repainted.
void TkxBarManager::EndUpdate(bool AForceUpdate) {
  if (FLockUpdateCount == 0) return;
  if (--FLockUpdateCount == 0 && !IsDestroying()) {
    if (TCustomkxBarControl* Changed = FChangedSubMenuControl) {
      // Cleared before the repaint, so that a lock taken and released inside RepaintBar does not
      // find the same control and repaint it again.
      FChangedSubMenuControl = nullptr;
      Changed->RepaintBar();
    }
    if (AForceUpdate) ++FRebuildCount;
    // Toolbars that changed meanwhile are rebuilt before the docks lay out their rows with their sizes.
    for (Integer I = 0; FBars && I < FBars->Count(); ++I)
      if (TkxBarControl* C = FBars->Items(I)->Control(); C && C->TakeChangedWhileLocked()) C->RepaintBar();
    DocksUnlocked();
  }
}

// Releases a lock like EndUpdate, but without rebuilding the toolbars that changed under it.
void TkxBarManager::CancelUpdate() {
  if (FLockUpdateCount == 0) return;
  if (--FLockUpdateCount == 0 && !IsDestroying()) {
    // TakeChangedWhileLocked is called for its side effect: it drops the mark, so that a later
    // EndUpdate does not rebuild a bar for changes made under this lock. The result is
    // deliberately not used.
    for (Integer I = 0; FBars && I < FBars->Count(); ++I)
      if (TkxBarControl* C = FBars->Items(I)->Control()) C->TakeChangedWhileLocked();
    DocksUnlocked();
  }
}

// Shared end of EndUpdate and CancelUpdate, run when the lock count has come down to zero.
void TkxBarManager::DocksUnlocked() {
  for (TkxDockControl* D : std::vector<TkxDockControl*>(FDockControls)) {
    // Drawing is switched on before UpdateDock so that the new layout can reach the screen. A dock
    // that was visible at BeginUpdate and has been hidden since gets its drawing back too, as the
    // visibility test comes later.
    if (D->HandleAllocated()) SendMessageW(D->Handle(), WM_SETREDRAW, TRUE, 0);
    D->DeleteEmptyRows();
    if (!D->Visible()) continue;
    D->UpdateDock();
    // WM_SETREDRAW does not invalidate anything by itself, so what was missed under the lock has
    // to be asked for here: the frame, the client area and the child windows.
    if (D->HandleAllocated())
      RedrawWindow(D->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

// ---------------------------------------------------------------------------------------------------
// Dock controls

void TkxBarManager::AddDockControl(TkxDockControl* ADockControl) {
  // Adding a dock twice has no effect; a double entry would make each unlock lay it out twice.
  if (std::find(FDockControls.begin(), FDockControls.end(), ADockControl) == FDockControls.end())
    FDockControls.push_back(ADockControl);
}

void TkxBarManager::RemoveDockControl(TkxDockControl* ADockControl) {
  auto It = std::find(FDockControls.begin(), FDockControls.end(), ADockControl);
  if (It != FDockControls.end()) FDockControls.erase(It);
  // FBars keeps its own pointer for each of the four sides. It is cleared along with the list, or
  // it would go on pointing at the removed dock.
  if (FBars)
    for (TkxBarDockingStyle S : {dsLeft, dsTop, dsRight, dsBottom})
      if (FBars->DockControls(S) == ADockControl) FBars->SetDockControl(S, nullptr);
}

// Tells whether the dock is one of the four that FBars holds for the sides of the window, as
// opposed to a dock that was merely added to FDockControls.
bool TkxBarManager::IsInternalDockControl(TkxDockControl* ADockControl) const {
  if (!FBars || !ADockControl) return false;
  for (TkxBarDockingStyle S : {dsLeft, dsTop, dsRight, dsBottom})
    if (FBars->DockControls(S) == ADockControl) return true;
  return false;
}

namespace {

// Runs AStep on each dock control of the list as it stands (a step may change the list).
void ForEachDock(const std::vector<TkxDockControl*>& ADocks, void (TkxDockControl::*AStep)()) {
  for (TkxDockControl* D : std::vector<TkxDockControl*>(ADocks))
    (D->*AStep)();
}

} // namespace

void TkxBarManager::SetAutoDockColor(bool AValue) {
  if (FAutoDockColor == AValue) return;
  FAutoDockColor = AValue;
  ForEachDock(FDockControls, &TkxDockControl::ColorChanged);
}

// Choosing a colour also ends the automatic one. There is no early return for an equal colour,
// because the switch from automatic to this colour may still change what the docks show.
void TkxBarManager::SetDockColor(TColor AValue) {
  FAutoDockColor = false;
  FDockColor = AValue;
  ForEachDock(FDockControls, &TkxDockControl::ColorChanged);
}

void TkxBarManager::SetSunkenBorder(bool AValue) {
  if (FSunkenBorder == AValue) return;
  FSunkenBorder = AValue;
  // The border lies in the docks' non-client area, so the frame has to be worked out again, not
  // just the inside repainted.
  ForEachDock(FDockControls, &TkxDockControl::NCChanged);
}

void TkxBarManager::SetAutoAlignBars(bool AValue) {
  if (FAutoAlignBars == AValue) return;
  FAutoAlignBars = AValue;
  ForEachDock(FDockControls, &TkxDockControl::UpdateDock);
}

// ---------------------------------------------------------------------------------------------------
// Fonts

namespace {

// The system's menu font as the non-client metrics give it now.
bool SystemMenuFont(LOGFONTW& AFont) {
  NONCLIENTMETRICSW NCM{};
  // Windows reads the structure's size to know which layout the caller uses, so it must be set
  // before the call; without it the call fails.
  NCM.cbSize = sizeof(NCM);
  // On failure the caller's LOGFONTW is left untouched, and the callers keep the font they have.
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(NCM), &NCM, 0)) return false;
  AFont = NCM.lfMenuFont;
  return true;
}

} // namespace

void TkxBarManager::SetFont(TFont* AValue) {
  // Copies the value into the manager's own font. The copy raises OnChange, and FontChanged then
  // turns off the system font and refreshes the edit and caption fonts.
  FFont->Assign(AValue);
}

void TkxBarManager::SetUseSystemFont(bool AValue) {
  if (FUseSystemFont == AValue) return;
  FUseSystemFont = AValue;
  // Turning the option off leaves the current font in place; there is no earlier font to go back
  // to.
  if (AValue) AssignFont();
}

void TkxBarManager::SetScaled(bool AValue) {
  if (FScaled == AValue) return;
  FScaled = AValue;
  // With the system font in use the height already comes from the menu font, so there is nothing
  // to adjust.
  if (AValue && !FUseSystemFont) AssignFont();
}

// Brings FFont in line with the system menu font: the whole font when FUseSystemFont is set, the
// height alone when only FScaled is set, and nothing when neither is.
void TkxBarManager::AssignFont() {
  LOGFONTW LF{};
  if (!SystemMenuFont(LF)) return;
  if (FUseSystemFont) {
    // Tells FontChanged that this change comes from the manager itself. Without the flag the
    // assignment below would clear FUseSystemFont, the very option it serves. The flag is reset on
    // an exception as well, or later changes by the user would be mistaken for internal ones.
    FInternalFontChange = true;
    try {
      FFont->SetHandle(CreateFontIndirectW(&LF));
    } catch (...) {
      FInternalFontChange = false;
      throw;
    }
    FInternalFontChange = false;
  } else if (FScaled) {
    // Here the flag is not set: FontChanged may clear FUseSystemFont, which is already false in
    // this branch.
    FFont->SetHeight(static_cast<Integer>(LF.lfHeight));
  }
}

// Runs after each reported change of FFont and derives the other fonts from it: the edit font, the
// caption font and the fonts of the bar controls. A change from outside means the user picked a
// font, so the system font is given up.
void TkxBarManager::FontChanged() {
  if (!FInternalFontChange) FUseSystemFont = false;
  if (FScaled) {
    // The height follows the menu font; the change this makes is not a change of its own.
    TNotifyEvent Saved = FFont->OnChange();
    // AssignFont changes FFont again; with the handler still in place it would call this method
    // from within itself.
    FFont->SetOnChange(nullptr);
    AssignFont();
    FFont->SetOnChange(Saved);
  }
  FEditFont->Assign(FFont);
  if (FScaled) {
    LOGFONTW LF{};
    // Heights are negative character heights in pixels, so the smaller number is the larger font.
    // A menu font of -9 gives -11 and one of -15 stays -15: the edit font does not fall below 11
    // pixels.
    if (SystemMenuFont(LF)) FEditFont->SetHeight(std::min<Integer>(static_cast<Integer>(LF.lfHeight), -11));
  }
  // The caption font is a raw GDI handle owned by the manager, so the old one is deleted before
  // its place is taken.
  if (FBarCaptionFont) DeleteObject(FBarCaptionFont);
  FBarCaptionFont = CreateToolbarCaptionFontHandle(FFont, FUseSystemFont);
  for (Integer I = 0; FBars && I < FBars->Count(); ++I)
    if (TkxBarControl* C = FBars->Items(I)->Control()) C->UpdateFont();
}

// Called as a listener for system changes, which can arrive while the manager or its owner is
// being destroyed; the two tests at the top stop it then.
void TkxBarManager::SystemInfoChanged(Cardinal AParameter) {
  if (IsDestroying() || !FBars) return;
  if (TWinControl* O = OwnerControl(); O && O->ComponentState().Contains(csDestroying)) return;
  // AssignFont raises the font's OnChange when it changes something, so FontChanged brings the
  // bars up to date without a further call here.
  if (AParameter == SPI_SETNONCLIENTMETRICS) AssignFont();
  if (AParameter == SPI_SETWORKAREA) CheckToolbarsVisibility();
}

// ---------------------------------------------------------------------------------------------------
// Flat colours

void TkxBarManager::CreateToolbarBrushes() {
  // Frees the old brushes first, so the method can be called again for new system colours without
  // leaking the earlier set.
  DestroyToolbarBrushes();
  const auto Shadow = static_cast<COLORREF>(ColorToRGB(clBtnShadow));
  const auto Face = static_cast<COLORREF>(ColorToRGB(clBtnFace));
  // Takes 80 percent of a channel: 160 becomes 128.
  auto Border = [](Byte C) { return static_cast<Byte>(MulDiv(C, 8, 10)); };
  // Moves a channel 16 percent of the way to white: 240 has 15 left, of which MulDiv gives 2, so
  // the result is 242. It cannot pass 255.
  auto Lighter = [](Byte C) { return static_cast<Byte>(C + MulDiv(255 - C, 16, 100)); };
  FFlatColors[0] = static_cast<TColor>(
      RGB(Border(GetRValue(Shadow)), Border(GetGValue(Shadow)), Border(GetBValue(Shadow))));
  FFlatColors[1] =
      static_cast<TColor>(RGB(Lighter(GetRValue(Face)), Lighter(GetGValue(Face)), Lighter(GetBValue(Face))));
  FFlatColors[2] = GetLightColor(11, 9, 73);
  FFlatColors[3] = GetLightColor(14, 44, 40);
  FFlatColors[4] = GetLightColor(-2, 30, 72);
  for (Integer I = 0; I < 5; ++I) {
    // The colour is stored after being matched to the nearest one available, so that FFlatColors
    // and the brush of the same index agree.
    FFlatColors[I] = kxGetNearestColor(FFlatColors[I]);
    FFlatBrushes[I] = CreateSolidBrush(static_cast<COLORREF>(FFlatColors[I]));
  }
}

void TkxBarManager::DestroyToolbarBrushes() {
  for (HBRUSH& B : FFlatBrushes)
    if (B) {
      DeleteObject(B);
      // The null lets a second call, from CreateToolbarBrushes or from Destroy, pass over brushes
      // already deleted.
      B = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------
// Items and groups

Integer TkxBarManager::ItemCount() const {
  // Counts as empty when FItems is gone, which lets Items and the search loops run during
  // destruction.
  return FItems ? FItems->Count() : 0;
}

TkxBarItem* TkxBarManager::Items(Integer AIndex) const {
  // An index out of range gives null instead of an exception, so callers with an unchecked index
  // must test the result.
  return AIndex >= 0 && AIndex < ItemCount() ? static_cast<TkxBarItem*>(FItems->Items(AIndex)) : nullptr;
}

TkxBarItem* TkxBarManager::GetItemByName(const String& AName) const {
  // Letter case is ignored, as component names are case-insensitive; the first match in list order
  // is returned.
  for (Integer I = 0; I < ItemCount(); ++I)
    if (SameText(Items(I)->Name(), AName)) return Items(I);
  return nullptr;
}

// Appends to the list and does not clear it, so the caller has to pass an empty one unless it
// wants to gather several categories.
void TkxBarManager::GetAllItemsByCategory(Integer ACategory, std::vector<TkxBarItem*>& AList) const {
  for (Integer I = 0; I < ItemCount(); ++I)
    if (Items(I)->Category() == ACategory) AList.push_back(Items(I));
}

void TkxBarManager::GetItemsByCategory(Integer ACategory, std::vector<TkxBarItem*>& AList) const {
  // The designer must be able to reach hidden items too, so visibility counts at run time only.
  if (IsDesigning()) {
    GetAllItemsByCategory(ACategory, AList);
    return;
  }
  for (Integer I = 0; I < ItemCount(); ++I)
    if (Items(I)->Category() == ACategory && Items(I)->ActuallyVisible()) AList.push_back(Items(I));
}

TkxBarItem* TkxBarManager::AddItem(TClass AItemClass) {
  auto* Item = NewOf<TkxBarItem>(AItemClass, static_cast<TComponent*>(Owner()));
  Item->SetBarManager(this);
  // SetBarManager may already have entered the item in the list; the test keeps it from being
  // listed twice.
  if (FItems->IndexOf(Item) < 0) FItems->Add(Item);
  return Item;
}

void TkxBarManager::MoveItem(Integer ACurIndex, Integer ANewIndex) {
  // Both indexes refer to the list before the move. An index out of range, or a move to the same
  // place, leaves the list and the designer's modified state alone.
  if (ACurIndex == ANewIndex || ACurIndex < 0 || ANewIndex < 0 || ACurIndex >= ItemCount() ||
      ANewIndex >= ItemCount())
    return;
  FItems->Move(ACurIndex, ANewIndex);
  DesignerModified();
}

String TkxBarManager::GetUniqueItemName(TClass AItemClass) const {
  String Base = String(AItemClass->Name, AItemClass->Name + std::char_traits<char>::length(AItemClass->Name));
  // Drops the first letter of the class name, the T prefix by convention; positions count from 1.
  // A class named TSample gives Sample1, then Sample2 if that is taken.
  Base = Copy(Base, 2, Length(Base));
  TComponent* Root = Owner();
  for (Integer N = 1;; ++N) {
    const String S = Base + IntToStr(N);
    // The name must be free among the manager's items and also among the owner's components, since
    // the owner will own the new item and needs distinct names.
    if (!GetItemByName(S) && !(Root && Root->FindComponent(S))) return S;
  }
}

TkxBarGroup* TkxBarManager::Groups(Integer AIndex) const {
  return AIndex >= 0 && AIndex < GroupCount() ? static_cast<TkxBarGroup*>(FGroups->Items(AIndex)) : nullptr;
}

TkxBarGroup* TkxBarManager::CreateGroup() {
  auto* G = New<TkxBarGroup>(Owner());
  AddGroup(G);
  return G;
}

void TkxBarManager::AddGroup(TkxBarGroup* AGroup) {
  if (!AGroup || FGroups->IndexOf(AGroup) >= 0) return;
  // Listed before SetBarManager is called: if that call comes back here, the test above finds the
  // group and ends the round.
  FGroups->Add(AGroup);
  AGroup->SetBarManager(this);
}

void TkxBarManager::RemoveGroup(TkxBarGroup* AGroup) {
  // Groups can report their removal while the manager is being destroyed, when the list may
  // already be gone.
  if (FGroups) FGroups->Remove(AGroup);
}

void TkxBarManager::ResetUsageDataWithConfirmation() {
  // The second button, No, is the default, so pressing Enter by reflex does not discard the usage
  // data.
  if (kxBarMessageBox(LoadResString(&kxSBAR_WANTTORESETUSAGEDATA),
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
    ResetUsageData();
}

void TkxBarManager::SetShowHelpButton(bool AValue) {
  if (FShowHelpButton == AValue) return;
  FShowHelpButton = AValue;
  UpdateHelpButton();
}

void TkxBarManager::SetHelpButtonGlyph(TBitmap* AValue) {
  FHelpButtonGlyph->Assign(AValue);
  UpdateHelpButton();
}

// ---------------------------------------------------------------------------------------------------
// Categories

TkxBarItemVisible TkxBarManager::GetCategoryItemsVisible(Integer AIndex) {
  // An invalid index reads as never visible, but a valid category without data reads as ivAlways:
  // data is created when a setting is first stored.
  if (!FCategories->IsIndexValid(AIndex)) return ivNever;
  TkxBarCategoryData* D = FCategories->Data(AIndex);
  return D ? D->ItemsVisible : ivAlways;
}

bool TkxBarManager::GetCategoryVisible(Integer AIndex) {
  if (!FCategories->IsIndexValid(AIndex)) return false;
  TkxBarCategoryData* D = FCategories->Data(AIndex);
  return D ? D->Visible : true;
}

void TkxBarManager::SetCategoryVisible(Integer AIndex, bool AValue) {
  if (!FCategories->IsIndexValid(AIndex)) return;
  TkxBarCategoryData* D = FCategories->Data(AIndex);
  if (!D) {
    // The data object is made on first use, so categories left at their defaults carry none.
    D = New<TkxBarCategoryData>();
    FCategories->SetObjects(AIndex, D);
  }
  D->Visible = AValue;
  DesignerModified();
}

namespace {
bool BarShowsLinks(TkxBar* ABar) {
  // The lists are refreshed first, as the item visibility may have changed since they were last
  // built and the answer would then be out of date.
  ABar->ItemLinks()->RefreshVisibilityLists();
  return !ABar->ItemLinks()->VisibleItems().empty();
}
} // namespace

// Sets the visibility of a whole category. Items that still have the category's previous value
// follow it; those set to something else by themselves keep their setting. With
// FAutoHideEmptyBars, bars that lose their last visible link are hidden and come back later.
void TkxBarManager::SetCategoryItemsVisible(Integer AIndex, TkxBarItemVisible AValue) {
  if (!FCategories->IsIndexValid(AIndex)) return;
  TkxBarCategoryData* D = FCategories->Data(AIndex);
  if (!D) {
    D = New<TkxBarCategoryData>();
    FCategories->SetObjects(AIndex, D);
  }
  if (ComponentState().Contains(csLoading)) {
    // While the form is being read, the value is only noted. Loaded applies it when the items
    // exist.
    D->LoadedItemsVisible = AValue;
    return;
  }
  const TkxBarItemVisible Prev = D->ItemsVisible;
  D->ItemsVisible = AValue;
  if (IsDesigning()) return;
  std::vector<bool> WasShowing;
  // Recorded before any item changes, since only a bar that showed links before and shows none
  // after was emptied by this call.
  if (FAutoHideEmptyBars)
    for (Integer I = 0; I < FBars->Count(); ++I)
      WasShowing.push_back(BarShowsLinks(FBars->Items(I)));
  BeginUpdate();
  // The unlock runs on every way out, also when an item's setter throws; otherwise the docks would
  // stay without redrawing.
  auto Unlock = Finally([this] { EndUpdate(true); });
  std::vector<TkxBarItem*> L;
  GetAllItemsByCategory(AIndex, L);
  // Items are shown in the reverse of list order and hidden in list order.
  if (AValue == ivAlways) std::reverse(L.begin(), L.end());
  for (TkxBarItem* Item : L)
    if (Item->Visible() == Prev) Item->SetVisible(AValue);
  if (FAutoHideEmptyBars)
    for (Integer I = 0; I < FBars->Count() && I < static_cast<Integer>(WasShowing.size()); ++I) {
      TkxBar* B = FBars->Items(I);
      const bool Shows = BarShowsLinks(B);
      if (AValue == ivNever && WasShowing[static_cast<std::size_t>(I)] && !Shows && B->Visible()) {
        B->SetVisible(false);
        // Marks the bar as hidden by the manager, not by the user. The branch below brings back
        // marked bars only, so a bar the user closed stays closed when the category is shown
        // again.
        B->FInternallyHidden = true;
      } else if (AValue == ivAlways && B->FInternallyHidden && Shows) {
        B->SetVisible(true);
        B->FInternallyHidden = false;
      }
    }
}

void TkxBarManager::SetAutoHideEmptyBars(bool V) {
  if (FAutoHideEmptyBars == V) return;
  FAutoHideEmptyBars = V;
  if (!V)
    for (Integer I = 0; I < FBars->Count(); ++I)
      FBars->Items(I)->FInternallyHidden = false;
}

// ---------------------------------------------------------------------------------------------------
// Bars

TkxBar* TkxBarManager::BarByCaption(const String& ACaption) const {
  // Captions are compared exactly, unlike the names of items and bars, where case is ignored.
  for (Integer I = 0; I < FBars->Count(); ++I)
    if (FBars->Items(I)->Caption() == ACaption) return FBars->Items(I);
  return nullptr;
}

String TkxBarManager::GetUniqueToolbarName(const String& ABase) const {
  TComponent* Root = Owner();
  // Tries 1, 2, 3 and so on until a name is free both among the owner's components and among the
  // bars. The bars are searched separately, since they need not all be found through the owner.
  for (Integer N = 1;; ++N) {
    const String S = ABase + IntToStr(N);
    bool Taken = Root && Root->FindComponent(S);
    for (Integer I = 0; !Taken && I < FBars->Count(); ++I)
      Taken = SameText(FBars->Items(I)->Name(), S);
    if (!Taken) return S;
  }
}

String TkxBarManager::GetUniqueToolbarCaption() const {
  const String Base = LoadResString(&kxSBAR_TOOLBARNEWNAME);
  for (Integer N = 1;; ++N)
    if (!BarByCaption(Base + IntToStr(N))) return Base + IntToStr(N);
}

// Creates a visible bar docked at the top and returns it, or null if the user cancels the name
// dialog.
TkxBar* TkxBarManager::AddToolBar(bool AMainMenu, bool AAskName) {
  String ACaption = GetUniqueToolbarCaption();
  // The dialog comes before the lock and before the bar is made, so cancelling leaves nothing to
  // undo and the docks keep drawing while it is open.
  if (AAskName && !kxBarEditName(ACaption, 0, 0, this, nullptr)) return nullptr;
  BeginUpdate();
  auto Unlock = Finally([this] { EndUpdate(true); });
  TkxBar* B = FBars->Add();
  B->SetCaption(ACaption);
  B->SetDockingStyle(dsTop);
  if (AMainMenu) {
    B->SetRow(0);
    B->SetIsMainMenu(true);
  } else {
    // Finds the last row in use at the top; -1 makes the first bar land in row 0. With bars in
    // rows 0 and 2 the new one gets row 3. The new bar is left out because it is already in FBars
    // and docked at the top.
    Integer LastRow = -1;
    for (Integer I = 0; I < FBars->Count(); ++I)
      if (FBars->Items(I) != B && FBars->Items(I)->DockingStyle() == dsTop)
        LastRow = std::max(LastRow, FBars->Items(I)->Row());
    B->SetRow(LastRow + 1);
  }
  B->SetVisible(true);
  return B;
}

bool TkxBarManager::RenameToolBar(TkxBar* ABar) {
  String ACaption = ABar->Caption();
  // The dialog edits the local copy, so the bar's caption changes only once the user has
  // confirmed.
  if (!kxBarEditName(ACaption, 0, 1, this, ABar)) return false;
  ABar->SetCaption(ACaption);
  return true;
}

void TkxBarManager::BarVisibleChanged(TkxBar* ABar) {
  // The bars are cleared away during destruction, and the owner's handler should not be called for
  // that.
  if (IsDestroying()) return;
  if (OnBarVisibleChange) OnBarVisibleChange(this, ABar);
}

// ---------------------------------------------------------------------------------------------------
// Options

void TkxBarManager::SetButtonArrowWidth(Integer V) {
  // Widths below 2 are ignored without an error, and the former width stays.
  if (V > 1) FButtonArrowWidth = V;
}

void TkxBarManager::SetLargeButtonArrowWidth(Integer V) {
  if (V >= 2) FLargeButtonArrowWidth = V;
}

void TkxBarManager::SetMostRecentItemsPercents(Byte V) {
  FMostRecentItemsPercents = std::min<Byte>(V, 100);
  CalcMostRecentlyUsedUseCount();
}

// Works out the smallest count N for which N * (100 - percent) / 100 reaches 1 in whole numbers.
// For 95 percent that is 20, as 20 * 5 / 100 = 1; for 70 percent it is 4, as 3 * 30 / 100 still
// gives 0; for 0 percent it is 1.
void TkxBarManager::CalcMostRecentlyUsedUseCount() {
  // At 100 percent the product in the loop would stay 0 and the loop would not end, so the case is
  // settled here with 0.
  if (FMostRecentItemsPercents >= 100) {
    FMostRecentlyUsedUseCount = 0;
    return;
  }
  Integer N = 1;
  while (N * (100 - FMostRecentItemsPercents) / 100 <= 0)
    ++N;
  FMostRecentlyUsedUseCount = N;
}

void TkxBarManager::SetRegistryPath(const String& V) {
  FRegistryPath = V;
  // An empty path stays empty. Other paths get a backslash at both ends where one is missing:
  // Software\Sample becomes \Software\Sample\, and a single backslash is left as it is.
  if (FRegistryPath.empty()) return;
  if (FRegistryPath.front() != u'\\') FRegistryPath.insert(FRegistryPath.begin(), u'\\');
  if (FRegistryPath.back() != u'\\') FRegistryPath += u'\\';
}

// ---------------------------------------------------------------------------------------------------
// Paint style

void TkxBarManager::SetStyle(TkxBarManagerStyle AValue) {
  if (FStyle == AValue) return;
  FStyle = AValue;
  InitPainter();
}

void TkxBarManager::InitPainter() {
  // Just drops the cached painter. DefaultPainter makes one for the current style when it is next
  // asked, so a pointer taken from it earlier must not be kept across a style change.
  FreeAndNil(FDefaultPainter);
}

// Creates the painter on first use and keeps it. It returns null once destruction has begun and
// the painter is freed, so that a late caller does not bring a new one to life; callers therefore
// test the result.
TkxBarPainter* TkxBarManager::DefaultPainter() const {
  if (!FDefaultPainter && !ComponentState().Contains(csDestroying)) {
    TClass C = GetPainterClass();
    if (!C) C = kxBarPainterClasses[rpsStandard];
    if (C) FDefaultPainter = NewOf<TkxBarPainter>(C, NativeUInt{0});
  }
  return FDefaultPainter;
}

TkxBarManagerStyle TkxBarManager::GetPaintStyle() const {
  // An explicit style is returned as it was set, even bmsXP on a system without visual styles;
  // GetRealPaintStyle is the one that falls back then.
  if (FStyle != bmsUseLookAndFeel) return FStyle;
  if (FLookAndFeel->NativeStyle() && AreVisualStylesAvailable()) return bmsXP;
  switch (FLookAndFeel->Kind()) {
  case lfFlat:
    return bmsEnhanced;
  case lfStandard:
    return bmsStandard;
  case lfUltraFlat:
    return bmsFlat;
  default:
    return bmsOffice11;
  }
}

// Turns the chosen style into one that can be drawn now. With bmsUseLookAndFeel the native style
// wins over a skin, and a skin wins over the kind.
TkxBarRealPaintStyle TkxBarManager::GetRealPaintStyle() const {
  switch (FStyle) {
  case bmsXP:
    return AreVisualStylesAvailable() ? rpsXP : rpsEnhanced;
  case bmsStandard:
    return rpsStandard;
  case bmsEnhanced:
    return rpsEnhanced;
  case bmsFlat:
    return rpsFlat;
  case bmsOffice11:
    return rpsOffice11;
  case bmsUseLookAndFeel:
    break;
  }
  if (FLookAndFeel->NativeStyle() && AreVisualStylesAvailable()) return rpsXP;
  if (FLookAndFeel->SkinPainter()) return rpsSkin;
  switch (FLookAndFeel->Kind()) {
  case lfFlat:
    return rpsEnhanced;
  case lfStandard:
    return rpsStandard;
  case lfUltraFlat:
    return rpsFlat;
  default:
    return rpsOffice11;
  }
}

TClass TkxBarManager::GetPainterClass() const {
  const TkxBarRealPaintStyle S = GetRealPaintStyle();
  // The skin painter is registered through its own variable, which may be empty; the standard
  // painter then takes its place.
  if (S == rpsSkin) return kxBarSkinPainterClass ? kxBarSkinPainterClass : kxBarPainterClasses[rpsStandard];
  return kxBarPainterClasses[S];
}

// Shows the waiting bars that can be shown now. With a dock given, these are the bars docked in
// it; with null, the bars that have no dock or whose dock already has a window.
void TkxBarManager::ShowBarsFromRestoringList(TkxDockControl* ADockControl) {
  const std::vector<TkxBar*> Listed = FBarRestoringList;
  for (auto It = Listed.rbegin(); It != Listed.rend(); ++It) {
    TkxBar* B = *It;
    // Showing one bar can take others off the list. The copy may then hold a stale pointer, so the
    // bar is looked up in the live list before anything in it is read.
    if (GetBarIndexInRestoringList(B) < 0) continue;
    TkxDockControl* D = B->DockControl();
    if (ADockControl ? D == ADockControl && B->DockingStyle() != dsNone : !D || D->HandleAllocated())
      B->SetVisible(true);
  }
}

// ---------------------------------------------------------------------------------------------------
// The owner's messages

bool TkxBarManager::IsFormBroadcastMessage(UINT AMsg) {
  switch (AMsg) {
  case WM_ACTIVATE:
  case WM_SYSCOLORCHANGE:
  case WM_ACTIVATEAPP:
  case WM_CHILDACTIVATE:
  case WM_WINDOWPOSCHANGING:
  case WM_WINDOWPOSCHANGED:
  case WM_SYSCOMMAND:
  case WM_MDIACTIVATE:
    return true;
  default:
    return false;
  }
}

namespace {

// The active bar's selected control claims the window (the bar's own window or one inside it, or the
// control's own window, an edit's).
bool SelectedControlClaims(HWND AWnd) {
  // Without an active bar, or with one of another kind, the cast gives null and nothing claims the
  // window.
  auto* A = dynamic_cast<TCustomkxBarControl*>(ActiveBarControl());
  TkxBarItemControl* C = A ? A->SelectedControl() : nullptr;
  return C && C->IsChildWindow(AWnd);
}

// The application goes inactive: the activation leaves AWnd for no window or for another process's.
bool IsApplicationDeactivation(WPARAM AWParam, HWND AWnd, HWND AOtherWnd) {
  if (LOWORD(AWParam) != WA_INACTIVE) return false;
  if (!AOtherWnd) return true;
  DWORD Process = 0, OwnProcess = 0;
  // Windows of the same process do not count as leaving the application, even if they belong to
  // another thread.
  GetWindowThreadProcessId(AOtherWnd, &Process);
  GetWindowThreadProcessId(AWnd, &OwnProcess);
  return Process != OwnProcess;
}

} // namespace

// Receives the owner's messages and hands them to the handlers. AWnd is the window the message was
// sent to; for a message passed on by SendFormBroadcastMessage that is the outer form, not this
// manager's owner.
void TkxBarManager::OwnerWndProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  if (IsDestroying() || !FBars) return;
  if (TWinControl* O = OwnerControl(); O && O->ComponentState().Contains(csDestroying)) return;
  switch (AMsg) {
  case WM_ACTIVATE:
    // Leaving for another process is skipped here, because WM_ACTIVATEAPP reports it and
    // DoActivateApp does the work.
    if (HWND Other = reinterpret_cast<HWND>(ALParam); !IsApplicationDeactivation(AWParam, AWnd, Other))
      DoActivate(LOWORD(AWParam), HIWORD(AWParam) != 0, Other, AWnd);
    break;
  case WM_ACTIVATEAPP:
    DoActivateApp(AWParam != 0);
    break;
  case WM_CHILDACTIVATE:
    ActivateFloatToolbars(true, false);
    break;
  case WM_MDIACTIVATE:
    // ALParam is the MDI child being activated. Both the child that gains and the one that loses
    // the activation get the message, so the comparison tells which one this is.
    ActivateFloatToolbars(reinterpret_cast<HWND>(ALParam) == AWnd, false);
    break;
  case WM_WINDOWPOSCHANGING:
    // Acts before the window is hidden, and with force, so the floating bars go even if the form
    // already counts as inactive.
    if (const auto* WP = reinterpret_cast<const WINDOWPOS*>(ALParam); WP && (WP->flags & SWP_HIDEWINDOW))
      ActivateFloatToolbars(false, true);
    break;
  case WM_WINDOWPOSCHANGED:
    // A document's floating bars follow its activation instead.
    if (const auto* WP = reinterpret_cast<const WINDOWPOS*>(ALParam); WP && (WP->flags & SWP_SHOWWINDOW)) {
      TCustomForm* Master = MasterForm();
      if (!Master || Master->FormStyle() != fsMDIChild) ActivateFloatToolbars(true, true);
    }
    break;
  case WM_CREATE:
    DoCreate();
    break;
  case WM_CANCELMODE:
    // Windows sends WM_CANCELMODE when a dialog or message box is about to open, so menus are
    // closed here before it takes over.
    DoModalActivate();
    break;
  case WM_HELP: {
    const auto* Info = reinterpret_cast<const HELPINFO*>(ALParam);
    if (!IsDesigning() && Info && Info->iContextType == HELPINFO_WINDOW) DoHelp(*Info);
    break;
  }
  case WM_DISPLAYCHANGE:
    CheckToolbarsVisibility();
    break;
  default:
    break;
  }
}

void TkxBarManager::SendFormBroadcastMessage(HWND AOwnerWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  for (TkxBarManager* M : std::vector<TkxBarManager*>(kxBarManagerList())) {
    TWinControl* Owner = M->OwnerControl();
    if (!Owner || !Owner->HandleAllocated() || Owner->Handle() == AOwnerWnd) continue;
    // Reaches the managers whose owner window lies at any depth inside the sending window, such as
    // frames on a form. The sender's own manager was passed over above.
    if (IsChild(AOwnerWnd, Owner->Handle()) && M->MainForm())
      M->OwnerWndProc(AOwnerWnd, AMsg, AWParam, ALParam);
  }
}

// Lets only a real change of state through, as several messages can report the same activation.
// AForce overrides this for cases where the window itself is shown or hidden.
void TkxBarManager::ActivateFloatToolbars(bool AActive, bool AForce, HWND AWnd) {
  if (!AForce && AActive == FMainFormActive) return;
  FMainFormActive = AActive;
  ShowToolbars(AActive, AForce, AWnd);
}

// Shows or hides the windows of the floating bars. It works on the bar controls, not on TkxBar's
// Visible, so a bar hidden here still counts as visible and is found again on the next call that
// shows.
void TkxBarManager::ShowToolbars(bool AShow, bool AForce, HWND AWnd) {
  TCustomForm* F = ParentForm();
  if (!F) return;
  FInternalState.Include(bisToolbarsVisibleChanging);
  auto Done = Finally([this] { FInternalState.Exclude(bisToolbarsVisibleChanging); });
  std::vector<TkxBar*> Floating;
  // Gathered up front, so that showing or hiding a bar cannot disturb the walk through FBars.
  for (Integer I = 0; I < FBars->Count(); ++I)
    if (TkxBar* B = FBars->Items(I); B->Visible() && B->IsFloat() && B->Control()) Floating.push_back(B);
  TWinControl* Owner = OwnerControl();
  // Bars that stay on the screen while the form is inactive only have their frames drawn again.
  const bool StayVisible = !FHideFloatingBarsWhenInactive && !AForce;
  if (StayVisible)
    for (TkxBar* B : Floating)
      if (B->Control()->HandleAllocated())
        RedrawWindow(B->Control()->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  if (AShow) {
    bool OnScreen = IsWindowVisible(Owner->Handle());
    // A minimized window anywhere up the parent chain means the owner cannot be seen, and floating
    // bars would then hang alone on the screen. MDI children are let through by the test below.
    for (HWND W = Owner->Handle(); OnScreen && W; W = GetParent(W))
      OnScreen = !IsIconic(W);
    TCustomForm* Master = MasterForm();
    if (!OnScreen && !(Master && Master->FormStyle() == fsMDIChild)) return;
    for (TkxBar* B : Floating) {
      // A bar shown while the owner had no window has none yet: it is made and placed now.
      if (B->Control()->HandleAllocated())
        B->Control()->SetVisible(true);
      else
        B->ShowControl();
    }
    return;
  }
  TCustomForm* Main = MainForm();
  // The newly active window has the main form as its parent or owner, so the bars and any open
  // menu stay.
  if (AWnd && Main && Main->HandleAllocated() && GetParent(AWnd) == Main->Handle()) return;
  if (auto* Active = dynamic_cast<TCustomkxBarControl*>(ActiveBarControl());
      Active && Active->CanDeactivate(this, AWnd))
    Active->HideAll();
  // Done even when the bars stay visible below, so keyboard navigation does not go on in an
  // inactive form.
  BarNavigationController()->StopKeyboardHandling();
  if (StayVisible) return;
  // Losing the activation to another window of this program that is not a form keeps them.
  if (AWnd) {
    DWORD Process = 0, OwnProcess = 0;
    GetWindowThreadProcessId(AWnd, &Process);
    GetWindowThreadProcessId(Owner->Handle(), &OwnProcess);
    // The application's own window and the forms are excluded from this exception: activating one
    // of them does hide the bars.
    if (Process == OwnProcess && !(Application && AWnd == Application->Handle()) &&
        !dynamic_cast<TCustomForm*>(FindControl(AWnd)))
      return;
  }
  for (TkxBar* B : Floating)
    if (B->Control()->CanHideOnDeactivate()) B->Control()->SetVisible(false);
  // Has the form draw its caption as inactive to match. When forced, the window itself is being
  // hidden and its caption does not matter.
  if (!AForce && F->HandleAllocated()) SendMessageW(F->Handle(), WM_NCACTIVATE, FALSE, 0);
}

// Decides whether a change of activation within the program should show or hide the floating bars.
// Several early returns leave them as they are.
void TkxBarManager::DoActivate(Integer AState, bool, HWND AOtherWnd, HWND AWnd) {
  FInternalState.Include(bisFormActivating);
  auto Done = Finally([this] { FInternalState.Exclude(bisFormActivating); });
  // The manager of an MDI child that is not the active one stays out of it, or the bars of
  // background documents would appear.
  if (TCustomForm* Master = MasterForm();
      Master && Master->FormStyle() == fsMDIChild && ActiveMDIChild() != Master)
    return;
  const bool Activated = AState != WA_INACTIVE;
  TCustomForm* Main = MainForm();
  // The activation goes to a bar window that belongs to the same main form, such as a floating bar
  // being clicked. The form still counts as active.
  if (!Activated)
    if (auto* C = dynamic_cast<TCustomkxBarControl*>(FindControl(AOtherWnd));
        C && C->BarManager() && C->BarManager()->MainForm() == Main)
      return;
  // The activation goes to or comes from the open bar where its selected control is: the customization
  // pop-up's edit taking the keys from the customization window leaves the bars as they are.
  if (SelectedControlClaims(AOtherWnd)) return;
  const bool ToMainForm = Main && Main->HandleAllocated() && AOtherWnd == Main->Handle();
  // The form is active but its window is disabled, which is the state a modal dialog puts it in
  // before it opens. The bars then remain visible behind the dialog.
  const bool ModalComing = FMainFormActive && AWnd && !IsWindowEnabled(AWnd) && !IsDesigning();
  ActivateFloatToolbars(Activated || ToMainForm || ModalComing, false, AOtherWnd);
  if (!Activated && !ToMainForm && FMouseTrackingBarControl) EndMouseTracking(FMouseTrackingBarControl);
}

// Handles the whole program gaining or losing the activation. On return the form's own WM_ACTIVATE
// normally restores the bars; bisWasActive covers the case where it does not come.
void TkxBarManager::DoActivateApp(bool AActive) {
  if (FInternalState.Contains(bisModalActivating)) return;
  if (AActive) {
    if (!FInternalState.Contains(bisWasActive)) return;
    ActivateFloatToolbars(true, false);
    FInternalState.Exclude(bisWasActive);
    return;
  }
  // A disabled main form means a modal dialog is open. On return Windows activates the dialog and
  // not the form, so the state is remembered here. This has to happen before the next call, which
  // clears FMainFormActive.
  if (TCustomForm* Main = MainForm();
      FMainFormActive && Main && Main->HandleAllocated() && !IsWindowEnabled(Main->Handle()))
    FInternalState.Include(bisWasActive);
  ActivateFloatToolbars(false, false);
  if (IkxBarActiveControl* C = ActiveBarControl(); C && C->BarManager() == this) C->HideAll();
  if (auto* Selected = dynamic_cast<TkxBarItemControl*>(FSelectedItem))
    if (TCustomkxBarControl* Bar = Selected->Parent(); Bar && Bar->HandleAllocated())
      SendMessageW(Bar->Handle(), WM_MOUSELEAVE, 0, 0);
}

// Moves floating bars back into the work area of the monitor that holds the centre of the owner
// window, for instance after a monitor was removed or the taskbar moved.
void TkxBarManager::CheckToolbarsVisibility() {
  TWinControl* Owner = OwnerControl();
  if (!Owner || !FBars) return;
  TRect OwnerBounds = Owner->BoundsRect();
  if (Owner->HandleAllocated()) {
    RECT R;
    GetWindowRect(Owner->Handle(), &R);
    OwnerBounds = TRect(R);
  }
  const TRect Work = GetDesktopWorkArea(
      TPoint((OwnerBounds.Left + OwnerBounds.Right) / 2, (OwnerBounds.Top + OwnerBounds.Bottom) / 2));
  for (Integer I = 0; I < FBars->Count(); ++I) {
    TkxBar* B = FBars->Items(I);
    if (!B->IsFloat()) continue;
    TkxBarControl* C = B->Control();
    const bool HasWindow = C && C->HandleAllocated();
    TRect R;
    if (HasWindow) {
      RECT W;
      GetWindowRect(C->Handle(), &W);
      R = TRect(W);
    } else {
      // Without a window the outer size has to be calculated: the client size plus the frame the
      // painter would add. If there is no painter, the offsets stay zero.
      TRect O;
      if (TkxBarPainter* P = DefaultPainter()) O = P->GetToolbarContentOffsets(B, dsNone, false);
      R = Bounds(B->FloatLeft(), B->FloatTop(), B->FloatClientWidth() + O.Left + O.Right,
                 B->FloatClientHeight() + O.Top + O.Bottom);
    }
    TPoint Shift;
    // With a work area ending at 1040, a bar from 1000 to 1100 is shifted by -60 and starts at
    // 940. The top is checked after the bottom, so for a bar taller than the area the top edge
    // wins; left wins over right in the same way.
    if (R.Bottom > Work.Bottom) Shift.Y = Work.Bottom - R.Bottom;
    if (R.Top + Shift.Y < Work.Top) Shift.Y = Work.Top - R.Top;
    if (R.Right > Work.Right) Shift.X = Work.Right - R.Right;
    if (R.Left + Shift.X < Work.Left) Shift.X = Work.Left - R.Left;
    if (Shift.X == 0 && Shift.Y == 0) continue;
    if (HasWindow) {
      SetWindowPos(C->Handle(), nullptr, R.Left + Shift.X, R.Top + Shift.Y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      // There is no window to move, so the stored position is corrected, and the bar will appear
      // there when it is shown.
      B->SetFloatLeft(R.Left + Shift.X);
      B->SetFloatTop(R.Top + Shift.Y);
    }
  }
}

// Runs when the owner's window is created and shows the bars that were waiting for it.
void TkxBarManager::DoCreate() {
  TCustomForm* F = ParentForm();
  if (!FBarRestoringListOpen || !F) return;
  {
    F->DisableAlign();
    FInternalState.Include(bisHandleCreating);
    auto Done = Finally([this, F] {
      FInternalState.Exclude(bisHandleCreating);
      F->EnableAlign();
    });
    // The docks get their windows first, because ShowBarsFromRestoringList passes over bars whose
    // dock has none. Alignment is off meanwhile, so the form is laid out once and not for each
    // dock.
    for (TkxDockControl* D : std::vector<TkxDockControl*>(FDockControls))
      if (D->Parent()) D->HandleNeeded();
  }
  ShowBarsFromRestoringList(nullptr);
  // Bars that could not be shown yet keep the list open for a later attempt.
  if (FBarRestoringList.empty()) FBarRestoringListOpen = false;
}

void TkxBarManager::DoModalActivate() {
  BarNavigationController()->EndKeyTipsWaiting(false);
  // While this is set, DoActivateApp returns at once, so an activation change caused by closing
  // the menu does not touch the floating bars.
  FInternalState.Include(bisModalActivating);
  auto Done = Finally([this] { FInternalState.Exclude(bisModalActivating); });
  if (IsInternalWindowsDisabling()) return;
  IkxBarActiveControl* C = ActiveBarControl();
  if (C && C->BarManager() == this && C->HideOnClick()) C->HideAll();
}

void TkxBarManager::DoHelp(const HELPINFO&) {
  // Without an open bar window the bar under the request's point answers it; each bar window sees that
  // request itself.
  IkxBarActiveControl* C = ActiveBarControl();
  if (!C) return;
  TRect ItemBounds;
  // Both help contexts are read before HideAll, since the bar window that answers may be gone
  // afterwards. The item's context comes first and the bar's is the fallback; 0 means there is
  // none.
  Integer Context = C->ItemHelpContext(ItemBounds);
  const bool ForItem = Context != 0;
  if (!ForItem) Context = C->BarHelpContext();
  C->HideAll();
  if (Context == 0 || !Application) return;
  TCustomForm* F = MasterForm();
  if (F && F->BorderIcons().Contains(biHelp)) {
    if (ForItem)
      Application->HelpCommand(static_cast<Integer>(HELP_SETPOPUP_POS),
                               MAKELONG((ItemBounds.Left + ItemBounds.Right) / 2, ItemBounds.Bottom));
    Application->HelpCommand(static_cast<Integer>(HELP_CONTEXTPOPUP), Context);
  } else {
    Application->HelpContext(Context);
  }
}

// ---------------------------------------------------------------------------------------------------
// Forms

TCustomForm* TkxBarManager::MainForm() const {
  return kxBarGetControlForm(OwnerControl(), fkMain);
}

TCustomForm* TkxBarManager::MasterForm() const {
  // May be an MDI child and not the main form; callers that treat documents differently test its
  // FormStyle.
  return kxBarGetControlForm(OwnerControl(), fkMainOrMDIChild);
}

TCustomForm* TkxBarManager::ParentForm() const {
  return kxBarGetControlForm(OwnerControl(), fkAny);
}

// ---------------------------------------------------------------------------------------------------
// Keys

bool TkxBarManager::IsShortCutOfManager(TShortCut AShortCut) {
  if (FMainMenuBar && FMainMenuBar->IsShortCut(AShortCut)) return true;
  for (Integer I = 0; I < FBars->Count(); ++I) {
    TkxBar* B = FBars->Items(I);
    if (B != FMainMenuBar && B->Visible() && B->IsShortCut(AShortCut)) return true;
  }
  for (TkxBarCustomPopupMenu* P : std::vector<TkxBarCustomPopupMenu*>(FPopupMenus))
    if (P->ItemLinks()->IsShortCut(AShortCut)) return true;
  return false;
}

void TkxBarManager::AddPopupMenu(TkxBarCustomPopupMenu* APopupMenu) {
  if (std::find(FPopupMenus.begin(), FPopupMenus.end(), APopupMenu) == FPopupMenus.end())
    FPopupMenus.push_back(APopupMenu);
}

void TkxBarManager::RemovePopupMenu(TkxBarCustomPopupMenu* APopupMenu) {
  std::erase(FPopupMenus, APopupMenu);
}

TkxBarManager* TkxBarManager::ParentBarManager() const {
  TWinControl* Owner = OwnerControl();
  // Starts at the owner's parent, so the search does not find this manager itself.
  for (TWinControl* C = Owner ? Owner->Parent() : nullptr; C; C = C->Parent())
    if (TkxBarManager* M = GetBarManagerByComponent(C)) return M;
  return nullptr;
}

bool TkxBarManager::HandleShortCut(TShortCut AShortCut) {
  // The popup menu links of the focused control's manager get the shortcut first.
  if (TWinControl* Focused = FindControl(GetFocus()))
    for (TWinControl* C = Focused; C; C = C->Parent())
      if (TkxBarManager* M = GetBarManagerByComponent(C)) {
        if (M->FPopupMenuLinks && M->FPopupMenuLinks->IsShortCut(Focused, AShortCut)) return true;
        // Stops at the nearest manager up the parent chain, whether or not its links knew the
        // shortcut; managers further out get their turn in the search below.
        break;
      }
  if (IsShortCutOfManager(AShortCut)) return true;
  // Visits the other managers in a ring and ends when it comes back to this one.
  for (TkxBarManager* M = NextActiveBarManager(this, true); M != this; M = NextActiveBarManager(M, true))
    if (M->IsShortCutOfManager(AShortCut)) return true;
  return false;
}

// Finds the link for an accelerator key in the same order: this manager first, then the others;
// within a manager the main menu, then the other visible bars. Returns null if none matches.
TkxBarItemLink* TkxBarManager::GetItemLinkWithAccel(Word AKey, const TShiftState& AShift) {
  auto Search = [&](TkxBarManager* M) -> TkxBarItemLink* {
    if (M->FMainMenuBar)
      if (TkxBarItemLink* L = M->FMainMenuBar->ItemLinks()->FindItemWithAccel(AKey, AShift, nullptr))
        return L;
    for (Integer I = 0; I < M->FBars->Count(); ++I) {
      TkxBar* B = M->FBars->Items(I);
      if (B == M->FMainMenuBar || !B->Visible()) continue;
      if (TkxBarItemLink* L = B->ItemLinks()->FindItemWithAccel(AKey, AShift, nullptr)) return L;
    }
    return nullptr;
  };
  if (TkxBarItemLink* L = Search(this)) return L;
  for (TkxBarManager* M = NextActiveBarManager(this, true); M != this; M = NextActiveBarManager(M, true))
    if (TkxBarItemLink* L = Search(M)) return L;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Events

void TkxBarManager::DoClickItem(TkxBarItem* AItem) {
  if (OnClickItem) OnClickItem(this, AItem);
}

void TkxBarManager::DoItemLinkChange(TkxBarItemLink* ALink) {
  if (!IsLoading() && OnItemLinkChange) OnItemLinkChange(this, ALink);
}

// ---------------------------------------------------------------------------------------------------
// Streaming

void TkxBarManager::Loaded() {
  // The inherited call ends the csLoading state. SetCategoryItemsVisible depends on that below, or
  // it would only note the values again.
  Inherited::Loaded();
  if (IsUpdateLocked()) return;
  FInternalState.Include(bisAfterLoading);
  auto Done = Finally([this] { FInternalState.Exclude(bisAfterLoading); });
  for (Integer I = 0; I < FBars->Count(); ++I) {
    // Marked before a stored layout is read, so this pass covers the bars and items of the design
    // and not ones the layout adds.
    FBars->Items(I)->SetIsPredefined(true);
    FBars->Items(I)->SetVisible(FBars->Items(I)->FLoadedVisible);
  }
  for (Integer I = 0; I < ItemCount(); ++I)
    Items(I)->SetIsPredefined(true);
  FInternalState.Include(bisBarsLoading);
  {
    auto BarsDone = Finally([this] { FInternalState.Exclude(bisBarsLoading); });
    // Saved before a stored layout is read, so what is recorded is the design layout.
    SaveState();
    if (!IsDesigning()) {
      // A stored layout that cannot be read leaves the design-time layout as it is; the form still loads.
      try {
        if (FStoreInRegistry) LoadFromRegistry(FRegistryPath);
        // Read after the registry, so with both options on the file has the last word. If the
        // registry read throws, the file is not read at all.
        if (FStoreInIniFile) LoadFromIniFile(FIniFileName);
      } catch (Exception&) {
        kxHandleApplicationException(this);
      }
    }
  }
  BeginUpdate();
  auto Unlock = Finally([this] { EndUpdate(true); });
  // Applies the values that SetCategoryItemsVisible noted while the form was being read, under one
  // lock so the docks are laid out once.
  for (Integer I = 0; I < FCategories->Count(); ++I)
    if (TkxBarCategoryData* D = FCategories->Data(I)) SetCategoryItemsVisible(I, D->LoadedItemsVisible);
}

void TkxBarManager::SetImages(TCustomImageList* AValue) {
  SetImageList(FImages, AValue);
}

void TkxBarManager::SetImageList(TCustomImageList*& AField, TCustomImageList* AValue) {
  if (AField == AValue) return;
  TCustomImageList* Old = AField;
  // The field is changed before the comparison, so it no longer counts as a holder of the old
  // list.
  AField = AValue;
  // The old list is still watched while another field holds it.
  if (Old && Old != FImages && Old != FLargeImages && Old != FHotImages && Old != FDisabledImages &&
      Old != FDisabledLargeImages)
    Old->RemoveFreeNotification(this);
  if (AField) AField->FreeNotification(this);
}

void TkxBarManager::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // The image fields are cleared without asking for FCreated, because they are plain pointers that
  // are valid at any time; the members built by Create need that test.
  if (Operation == opRemove)
    for (TCustomImageList** F :
         {&FImages, &FLargeImages, &FHotImages, &FDisabledImages, &FDisabledLargeImages})
      if (*F == AComponent) *F = nullptr;
  if (Operation == opRemove && FCreated && FPopupMenuLinks) FPopupMenuLinks->ComponentRemoved(AComponent);
  if (Operation == opRemove && FCreated) {
    auto It = std::find(FNewItems.begin(), FNewItems.end(), AComponent);
    if (It != FNewItems.end()) FNewItems.erase(It);
  }
}

// Names the bars, items and groups to be written with the form. Those owned by something other
// than Root are left out, as are items with a negative category.
void TkxBarManager::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (Integer I = 0; I < FBars->Count(); ++I)
    if (FBars->Items(I)->Owner() == Root) Proc(FBars->Items(I));
  for (Integer I = 0; I < ItemCount(); ++I)
    if (Items(I)->Category() >= 0 && Items(I)->Owner() == Root) Proc(Items(I));
  for (Integer I = 0; I < GroupCount(); ++I)
    if (Groups(I)->Owner() == Root) Proc(Groups(I));
}

TComponent* TkxBarManager::GetChildOwner() {
  // The children belong to the manager's owner and not to the manager, so on reading they become
  // components of the form.
  return Owner();
}

// ---------------------------------------------------------------------------------------------------
// Customization drags

void TkxBarManager::DragAndDrop(TkxBarItem* AItem, TkxBarItemLink* AItemLink) {
  if (!FDragInfo) return;
  FDragInfo->BeginDrag(AItem, AItemLink);
  // Ends the drag on an exception as well. FDragInfo is tested again, since it may be freed while
  // HandleDragging runs.
  auto Done = Finally([this] {
    if (FDragInfo) FDragInfo->EndDrag();
  });
  FDragInfo->HandleDragging();
}

HWND TkxBarManager::GetWindowForMouseCapturing() const {
  // The customization form takes the capture while it is open (it comes with the customization window).
  if (Application && Application->Handle() && IsWindowVisible(Application->Handle()))
    return Application->Handle();
  TWinControl* Owner = OwnerControl();
  // Asking for Handle creates the owner's window if it does not exist yet; null comes back only
  // when there is no owner control.
  return Owner ? Owner->Handle() : nullptr;
}
