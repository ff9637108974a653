// Menu items, menus and popup menus over the window layer's popup menus.
#include "platform/forms/Menus.h"

#include <algorithm>
#include <map>

#include "platform/forms/AllocHWnd.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "platform/window/StdWindowClasses.h"

namespace {

// Command ids of live items; the menus' hidden window turns WM_COMMAND into the item's Click.
std::map<Word, TMenuItem*>& Commands() {
  // A function-local static is built on first use, so an item created during another unit's static
  // initialization still finds a live map.
  static std::map<Word, TMenuItem*> m;
  return m;
}

// Counts up from the last id handed out, wrapping from 0xFFFF to 1, and skips ids still in the
// map. A freed id therefore comes round again only after the others have been tried. The 0xFFFF
// tries cover each id from 1 to 0xFFFF once; 0 means that all are taken.
Word UniqueCommand() {
  static Word next = 0;
  for (int tries = 0; tries < 0xFFFF; ++tries) {
    next = static_cast<Word>(next == 0xFFFF ? 1 : next + 1);
    if (!Commands().count(next)) return next;
  }
  return 0;
}

// Id 0 is never registered, so a separator, which AppendTo inserts without an id, yields null
// here.
TMenuItem* CommandItem(UINT ACommand) {
  auto it = Commands().find(static_cast<Word>(ACommand));
  return it == Commands().end() ? nullptr : it->second;
}

// WM_MEASUREITEM and WM_DRAWITEM of an owner-drawn item: the item measures on a canvas in the menu font,
// and draws on the menu window's.
void MeasureMenuItem(MEASUREITEMSTRUCT& AInfo) {
  TMenuItem* AItem = CommandItem(AInfo.itemID);
  if (!AItem) return;
  // No menu window has to exist while the item is measured, so a memory DC stands in for one. It
  // belongs to this function: the canvas has to let go of it before DeleteDC.
  const HDC DC = CreateCompatibleDC(nullptr);
  auto ACanvas = MakeOwned<TCanvas>();
  ACanvas->SetHandle(DC);
  if (Screen) ACanvas->Font()->Assign(Screen->MenuFont());
  Integer AWidth = 0, AHeight = 0;
  AItem->MeasureItem(ACanvas.get(), AWidth, AHeight);
  ACanvas->SetHandle(nullptr);
  DeleteDC(DC);
  // OnMeasureItem may leave a negative size. Unclamped, -5 would become 4294967291 as a UINT.
  AInfo.itemWidth = static_cast<UINT>(std::max<Integer>(AWidth, 0));
  AInfo.itemHeight = static_cast<UINT>(std::max<Integer>(AHeight, 0));
}

void DrawMenuItem(const DRAWITEMSTRUCT& AInfo) {
  TMenuItem* AItem = CommandItem(AInfo.itemID);
  if (!AItem) return;
  auto ACanvas = MakeOwned<TCanvas>();
  ACanvas->SetHandle(AInfo.hDC);
  // The canvas is new for each call and knows nothing of the menu's font, so it is given the same
  // one that MeasureMenuItem used; otherwise the text would not fit the measured width.
  if (Screen) ACanvas->Font()->Assign(Screen->MenuFont());
  AItem->DrawItem(ACanvas.get(), TRect(AInfo.rcItem), (AInfo.itemState & ODS_SELECTED) != 0);
  // The DC belongs to the system and is only borrowed for the message, so the canvas is detached
  // before it is freed.
  ACanvas->SetHandle(nullptr);
}

// Made on first use and made again if the window has since been destroyed. Popup passes it as the
// owner of the tracked menu, which is what brings the menu messages to this handler.
HWND MenuWindow() {
  static HWND wnd = nullptr;
  if (!wnd || !IsWindow(wnd)) {
    wnd = AllocateHWnd([](TMessage& M) {
      // For these two messages WParam is the control's id, and it is 0 when a menu sent them.
      if ((M.Msg == WM_MEASUREITEM || M.Msg == WM_DRAWITEM) && M.WParam == 0) {
        try {
          if (M.Msg == WM_MEASUREITEM) {
            auto* AInfo = reinterpret_cast<MEASUREITEMSTRUCT*>(M.LParam);
            if (AInfo->CtlType == ODT_MENU) MeasureMenuItem(*AInfo);
          } else {
            const auto* AInfo = reinterpret_cast<const DRAWITEMSTRUCT*>(M.LParam);
            if (AInfo->CtlType == ODT_MENU) DrawMenuItem(*AInfo);
          }
        } catch (...) {
          // A handler's exception must not unwind through the system's window procedure frames, so
          // it is reported here and the message still counts as handled.
          if (Application) Application->HandleException(nullptr);
        }
        M.Result = 1;
        return;
      }
      // A high word of 0 marks a command from a menu, and the low word is the item's id. An id
      // whose item has been freed since the message was posted is no longer in the map and is
      // ignored.
      if (M.Msg == WM_COMMAND && HIWORD(M.WParam) == 0) {
        auto it = Commands().find(LOWORD(M.WParam));
        if (it != Commands().end()) {
          try {
            it->second->Click();
          } catch (...) {
            if (Application) Application->HandleException(it->second);
          }
        }
        return;
      }
      M.Result = DefWindowProcW(nullptr, M.Msg, M.WParam, M.LParam);
    });
  }
  return wnd;
}

// Returns false without showing anything when there is no menu or its AutoPopup is off. The sender
// is recorded before Popup so that an OnPopup handler can already read PopupComponent.
bool ShowControlPopup(TPopupMenu* Menu, TControl* Sender, const TPoint& ScreenPos) {
  if (!Menu || !Menu->AutoPopup()) return false;
  Menu->SetPopupComponent(Sender);
  Menu->Popup(ScreenPos.X, ScreenPos.Y);
  return true;
}

struct TKeyName {
  Word Key;
  const char16_t* Name;
};
// Used in both directions: ShortCutToText writes these names and TextToShortCut finds a key by
// them, so a changed name changes what can be parsed as well.
const TKeyName kKeyNames[] = {
    {VK_BACK, u"BkSp"},   {VK_TAB, u"Tab"},    {VK_ESCAPE, u"Esc"}, {VK_RETURN, u"Enter"},
    {VK_SPACE, u"Space"}, {VK_PRIOR, u"PgUp"}, {VK_NEXT, u"PgDn"},  {VK_END, u"End"},
    {VK_HOME, u"Home"},   {VK_LEFT, u"Left"},  {VK_UP, u"Up"},      {VK_RIGHT, u"Right"},
    {VK_DOWN, u"Down"},   {VK_INSERT, u"Ins"}, {VK_DELETE, u"Del"},
};

// Looks in the table first, then works out function keys, digits and letters, whose key codes are
// their ASCII characters. VK_F1 is 0x70, so key 0x74 gives 0x74 - 0x70 + 1 = 5, "F5". An empty
// string means the key has no name here.
String KeyName(Word Key) {
  for (const auto& k : kKeyNames)
    if (k.Key == Key) return k.Name;
  if (Key >= VK_F1 && Key <= VK_F1 + 23) return u"F" + IntToStr(Key - VK_F1 + 1);
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return String(1, static_cast<Char>(Key));
  return String();
}

void RemoveItemFrom(std::vector<TMenuItem*>& Items, TMenuItem* Item) {
  for (auto it = Items.begin(); it != Items.end(); ++it)
    if (*it == Item) {
      Items.erase(it);
      return;
    }
}
} // namespace

// The menus install the popup of a control's PopupMenu.
[[maybe_unused]] static const bool kInstallPopupProc = [] {
  // Runs during static initialization; the constant exists only to give the lambda a place to run.
  PopupMenuProc = ShowControlPopup;
  return true;
}();

// --- short cuts ------------------------------------------------------------------------------------

TShortCut ShortCut(Word Key, TShiftState Shift) {
  // A short cut keeps the key in its low byte and the modifiers in the high bits, so a key code
  // above 0xFF would be mistaken for modifiers. Ctrl+S is 0x53 | 0x4000 = 0x4053.
  if (Key & 0xFF00) return 0;
  TShortCut result = Key;
  if (Shift.Contains(ssShift)) result |= scShift;
  if (Shift.Contains(ssCtrl)) result |= scCtrl;
  if (Shift.Contains(ssAlt)) result |= scAlt;
  return result;
}

void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift) {
  Key = ShortCut & 0xFF;
  Shift = TShiftState();
  if (ShortCut & scShift) Shift.Include(ssShift);
  if (ShortCut & scCtrl) Shift.Include(ssCtrl);
  if (ShortCut & scAlt) Shift.Include(ssAlt);
}

String ShortCutToText(TShortCut ShortCut) {
  String name = KeyName(ShortCut & 0xFF);
  // A key without a name makes the whole text empty, even when modifiers are set, so that no bare
  // "Ctrl+" is returned.
  if (name.empty()) return name;
  String result;
  if (ShortCut & scShift) result += u"Shift+";
  if (ShortCut & scCtrl) result += u"Ctrl+";
  if (ShortCut & scAlt) result += u"Alt+";
  return result + name;
}

TShortCut TextToShortCut(String Text) {
  TShortCut mods = 0;
  const std::pair<const char16_t*, TShortCut> prefixes[] = {
      {u"Shift+", scShift}, {u"Ctrl+", scCtrl}, {u"Alt+", scAlt}};
  // Passes over the prefixes until one pass strips nothing, which accepts the modifiers in any
  // order. "Ctrl+Shift+S" loses "Ctrl+" in the first pass and "Shift+" in the second, leaving "S"
  // and mods 0x6000, for a result of 0x6053.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, bit] : prefixes) {
      String p = prefix;
      // The text must be longer than the prefix, so some key text is left after stripping.
      if (Length(Text) > Length(p) && SameText(Copy(Text, 1, Length(p)), p)) {
        mods |= bit;
        Text = Copy(Text, Length(p) + 1);
        found = true;
      }
    }
  }
  // Tries key codes in rising order and compares their names, starting at 8 (VK_BACK), the lowest
  // code that KeyName knows. Modifiers with an unknown key give 0, not the modifier bits alone.
  for (Word key = 8; key < 255; ++key) {
    String name = KeyName(key);
    if (!name.empty() && SameText(name, Text)) return static_cast<TShortCut>(key | mods);
  }
  return 0;
}

String StripHotkey(const String& Text) {
  String result;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == u'&') {
      // A doubled marker becomes one literal '&' and both characters are consumed; a single one,
      // even at the end, is dropped. "Save && E&xit" becomes "Save & Exit".
      if (i + 1 < Text.size() && Text[i + 1] == u'&') {
        result += u'&';
        ++i;
      }
      continue;
    }
    result += Text[i];
  }
  return result;
}

Char GetHotkey(const String& Text) {
  // Stopping one short of the end means a trailing '&' marks nothing, and i + 1 < size() also
  // holds up for an empty caption, where size() - 1 would wrap round.
  for (std::size_t i = 0; i + 1 < Text.size(); ++i)
    if (Text[i] == u'&') {
      if (Text[i + 1] == u'&') {
        // Skips the second '&' of a pair, which would otherwise be taken as the marker of the
        // character after it.
        ++i;
        continue;
      }
      Char c = Text[i + 1];
      // Only ASCII letters are upper-cased, by the distance of 32 between the cases. IsAccel folds
      // its character the same way, and the two must stay alike.
      return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c;
    }
  return 0;
}

bool IsAccel(Word CharCode, const String& Caption) {
  Char hot = GetHotkey(Caption);
  Char c = static_cast<Char>(CharCode);
  if (c >= u'a' && c <= u'z') c = static_cast<Char>(c - 32);
  // Without the test for 0, a character code of 0 would match a caption that has no mnemonic.
  return hot != 0 && hot == c;
}

// --- TMenuItem -------------------------------------------------------------------------------------

void TMenuItem::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FEnabled = true;
  FVisible = true;
  FImageIndex = -1;
  FCommand = UniqueCommand();
  // When no id was free FCommand stays 0 and the item is left out of the map, so no command
  // message can reach it; Destroy makes the same test.
  if (FCommand) Commands()[FCommand] = this;
}

void TMenuItem::Destroy() {
  // Leaving the parent first takes this item out of the parent's list and has the platform menus
  // that show it torn down.
  if (FParent) {
    FParent->Remove(this);
    FParent = nullptr;
  }
  // Frees the children from the end. Each is unlinked before Free, so its own Destroy finds no
  // parent and does not call Remove on this half-destroyed item.
  while (!FItems.empty()) {
    TMenuItem* child = FItems.back();
    FItems.pop_back();
    child->FParent = nullptr;
    child->Free();
  }
  DestroyHandle();
  // Unregistering the id is what makes a WM_COMMAND still waiting in the queue harmless once the
  // item is gone.
  if (FCommand) Commands().erase(FCommand);
  FreeAndNil(FActionLink);
  Inherited::Destroy();
}

// --- the action ------------------------------------------------------------------------------------

TBasicAction* TMenuItem::Action() const {
  return FActionLink ? FActionLink->Action() : nullptr;
}

// The link is created once and reused when one action replaces another; null frees it and leaves
// the item's current property values as they are.
void TMenuItem::SetAction(TBasicAction* Value) {
  if (!Value) {
    FreeAndNil(FActionLink);
    return;
  }
  if (!FActionLink) {
    FActionLink = New<TMenuActionLink>(static_cast<TObject*>(this));
    FActionLink->OnChange = [this](TObject* Sender) {
      // A change reported by the followed action overwrites the item's values, since CheckDefaults
      // is false; other senders are ignored.
      if (FActionLink && Sender && Sender == FActionLink->Action()) ActionChange(Sender, false);
    };
  }
  FActionLink->SetAction(Value);
  // While the action is still loading, only properties at their defaults are taken, so values the
  // item already has are kept. Loaded makes the same pass again after the item has been read.
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
  // Asks to be told when the action is freed; Notification then drops the link, which would
  // otherwise keep a dangling pointer.
  Value->FreeNotification(this);
}

// With CheckDefaults, a property that differs from its default counts as the item's own and stays.
// An item read with Enabled false keeps it even if the action is enabled, while one still at true
// takes the action's state. Group indexes are taken by radio items only.
void TMenuItem::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action) return;
  if (!CheckDefaults || !FAutoCheck) SetAutoCheck(action->AutoCheck());
  if (!CheckDefaults || FCaption.empty()) SetCaption(action->Caption());
  if (!CheckDefaults || !FChecked) SetChecked(action->Checked());
  if (!CheckDefaults || FEnabled) SetEnabled(action->Enabled());
  if (!CheckDefaults || FHint.empty()) SetHint(action->Hint());
  if (FRadioItem && (!CheckDefaults || FGroupIndex == 0))
    SetGroupIndex(static_cast<Byte>(action->GroupIndex()));
  if (!CheckDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
  if (!CheckDefaults || FShortCut == scNone) SetShortCut(action->ShortCut());
  if (!CheckDefaults || FVisible) SetVisible(action->Visible());
}

void TMenuItem::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

void TMenuItem::InitiateActions() {
  // Indexing with the size read afresh on each pass tolerates an update handler that adds or
  // removes items, which would invalidate an iterator.
  for (std::size_t i = 0; i < FItems.size(); ++i)
    FItems[i]->InitiateAction();
}

void TMenuItem::Loaded() {
  Inherited::Loaded();
  if (TBasicAction* action = Action()) ActionChange(action, true);
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == Action()) SetAction(nullptr);
}

// A value is stored when there is no link or when it differs from the action's. One that still
// matches is left out and comes back from the action on loading. The other Stored tests below
// follow the same rule.
bool TMenuItem::IsCaptionStored() const {
  return !FActionLink || !FActionLink->IsCaptionLinked();
}
bool TMenuItem::IsCheckedStored() const {
  return !FActionLink || !FActionLink->IsCheckedLinked();
}
bool TMenuItem::IsEnabledStored() const {
  return !FActionLink || !FActionLink->IsEnabledLinked();
}
bool TMenuItem::IsHintStored() const {
  return !FActionLink || !FActionLink->IsHintLinked();
}
bool TMenuItem::IsImageIndexStored() const {
  return !FActionLink || !FActionLink->IsImageIndexLinked();
}
bool TMenuItem::IsShortCutStored() const {
  return !FActionLink || !FActionLink->IsShortCutLinked();
}
bool TMenuItem::IsVisibleStored() const {
  return !FActionLink || !FActionLink->IsVisibleLinked();
}

// --- filing ----------------------------------------------------------------------------------------

TComponent* TMenuItem::GetParentComponent() const {
  // Items directly under the root name the menu as their parent, so the root itself does not
  // appear in a form file.
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

// Accepts a menu, meaning its root item, or another item. Null or any other component leaves the
// item where it is. It must leave its old parent first, because Insert throws for an item that has
// one.
void TMenuItem::SetParentComponent(TComponent* Value) {
  TMenuItem* parent = nullptr;
  if (auto* menu = dynamic_cast<TMenu*>(Value))
    parent = menu->Items();
  else
    parent = dynamic_cast<TMenuItem*>(Value);
  if (!parent || parent == FParent) return;
  if (FParent) FParent->Remove(this);
  parent->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Children with a different owner are passed over, since they are not part of the component
  // being filed.
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->Owner() == Root) Proc(FItems[i]);
}

void TMenuItem::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* item = dynamic_cast<TMenuItem*>(Child); item && item->FParent == this) item->SetMenuIndex(Order);
}

void TMenuItem::ReadState(TReader* Reader) {
  // Joining the parent comes before the inherited read, so the item is already in its tree while
  // that runs.
  SetParentComponent(Reader->Parent());
  Inherited::ReadState(Reader);
}

void TMenuItem::PublishProperties(TPropertyTable& T) {
  using C = TMenuItem;
  // The names are matched to TMenuBreak by position, so they must keep the order of the
  // enumeration.
  static const char16_t* const kBreakNames[] = {u"mbNone", u"mbBreak", u"mbBarBreak"};
  T.Component(u"Action", &C::Action, &C::SetAction);
  T.Bool(u"AutoCheck", &C::AutoCheck, &C::SetAutoCheck).Default(false);
  T.Enum(u"Break", &C::Break, &C::SetBreak, kBreakNames).Default(mbNone);
  T.Str(u"Caption", &C::Caption, &C::SetCaption).Stored(&C::IsCaptionStored);
  T.Bool(u"Checked", &C::Checked, &C::SetChecked).Default(false).Stored(&C::IsCheckedStored);
  T.Bool(u"Default", &C::Default, &C::SetDefault).Default(false);
  T.Bool(u"Enabled", &C::Enabled, &C::SetEnabled).Default(true).Stored(&C::IsEnabledStored);
  T.Int(u"GroupIndex", &C::GroupIndex, &C::SetGroupIndex).Default(0);
  T.Str(u"Hint", &C::Hint, &C::SetHint).Stored(&C::IsHintStored);
  T.Int(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1).Stored(&C::IsImageIndexStored);
  T.Bool(u"RadioItem", &C::RadioItem, &C::SetRadioItem).Default(false);
  T.Int(u"ShortCut", &C::ShortCut, &C::SetShortCut).Default(0).Stored(&C::IsShortCutStored);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(true).Stored(&C::IsVisibleStored);
  T.Event(u"OnClick", &C::OnClick);
}

TMenuItem* TMenuItem::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(u"Menu index out of range");
  return FItems[static_cast<std::size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) {
  Insert(Count(), Item);
}

void TMenuItem::Add(const std::vector<TMenuItem*>& AItems) {
  for (TMenuItem* item : AItems)
    Add(item);
}

// Index may equal Count, which appends. All checks come before the first change, so a throw leaves
// both items untouched.
void TMenuItem::Insert(Integer Index, TMenuItem* Item) {
  if (!Item) return;
  if (Item->FParent) throw EMenuError(u"Menu inserted twice");
  if (Index < 0 || Index > Count()) throw EMenuError(u"Menu index out of range");
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  // Needs FParent, set just above, to find the siblings. A checked radio item that arrives wins
  // over the one already checked in its group.
  if (Item->FRadioItem && Item->FChecked) Item->TurnSiblingsOff();
  MenuChanged(true);
}

void TMenuItem::Delete(Integer Index) {
  TMenuItem* item = Items(Index);
  // Removing first clears the item's parent, so its Destroy has nothing left to unlink. An index
  // out of range has already thrown in Items.
  Remove(item);
  item->Free();
}

void TMenuItem::Remove(TMenuItem* Item) {
  if (!Item || Item->FParent != this) return;
  RemoveItemFrom(FItems, Item);
  Item->FParent = nullptr;
  // The item is now outside the tree that MenuChanged tears down, so its own platform menu has to
  // be dropped here.
  Item->DestroyHandle();
  MenuChanged(true);
}

void TMenuItem::Clear() {
  while (!FItems.empty())
    Delete(Count() - 1);
}

Integer TMenuItem::IndexOf(TMenuItem* Item) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i] == Item) return static_cast<Integer>(i);
  return -1;
}

void TMenuItem::SetMenuIndex(Integer Value) {
  if (!FParent) return;
  // Remove clears FParent, so the parent is kept in a local for the Insert.
  TMenuItem* parent = FParent;
  Integer count = parent->Count();
  if (Value < 0) Value = 0;
  // The highest index is count - 1 because the item is taken out before it goes back in. Moving A
  // to 2 in A, B, C leaves B, C, and inserting at 2 gives B, C, A.
  if (Value >= count) Value = count - 1;
  if (Value == MenuIndex()) return;
  parent->Remove(this);
  parent->Insert(Value, this);
}

// Searches direct children only and returns the first match; "&Open" and "open" are equal here.
TMenuItem* TMenuItem::Find(const String& ACaption) {
  String wanted = StripHotkey(ACaption);
  for (TMenuItem* item : FItems)
    if (SameText(StripHotkey(item->FCaption), wanted)) return item;
  return nullptr;
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* item = this;
  while (item->FParent)
    item = item->FParent;
  return item->FMenu;
}

void TMenuItem::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  MenuChanged(true);
}

// Clears FChecked directly instead of through SetChecked. Only checked radio items with the same
// group index under the same parent are touched, so other groups and submenus keep their marks.
void TMenuItem::TurnSiblingsOff() {
  if (!FParent) return;
  for (TMenuItem* item : FParent->FItems)
    if (item != this && item->FRadioItem && item->FGroupIndex == FGroupIndex && item->FChecked) {
      item->FChecked = false;
      item->MenuChanged(true);
    }
}

void TMenuItem::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  if (Value && FRadioItem) TurnSiblingsOff();
  MenuChanged(true);
}

void TMenuItem::SetRadioItem(bool Value) {
  if (FRadioItem == Value) return;
  FRadioItem = Value;
  if (FChecked && FRadioItem) TurnSiblingsOff();
  MenuChanged(true);
}

void TMenuItem::SetGroupIndex(Byte Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  // The group is not part of the platform menu, so nothing is rebuilt unless a sibling loses its
  // check mark.
  if (FChecked && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  MenuChanged(true);
}

void TMenuItem::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  MenuChanged(true);
}

void TMenuItem::SetDefault(bool Value) {
  if (FDefault == Value) return;
  // At most one child of a parent is the default, so the others are cleared before this one is
  // set.
  if (Value && FParent)
    for (TMenuItem* item : FParent->FItems)
      item->FDefault = false;
  FDefault = Value;
  MenuChanged(true);
}

void TMenuItem::SetShortCut(TShortCut Value) {
  if (FShortCut == Value) return;
  FShortCut = Value;
  MenuChanged(true);
}

void TMenuItem::MenuChanged(bool) {
  // The platform menus are made afresh from the root the next time they are asked for.
  TMenuItem* root = this;
  // The walk has to reach the top because a submenu's handle is held by the menus above it. An
  // item in no menu simply ends at the top of its own loose tree.
  while (root->FParent)
    root = root->FParent;
  root->DestroyHandle();
}

void TMenuItem::DestroyHandle() {
  // Children are visited even when this item has no handle, since Handle may have been called on a
  // child alone.
  for (TMenuItem* item : FItems)
    item->DestroyHandle();
  if (FHandle) {
    // Detach the submenus first: they are destroyed by their own items.
    while (GetMenuItemCount(FHandle) > 0)
      RemoveMenu(FHandle, 0, MF_BYPOSITION);
    DestroyMenu(FHandle);
    FHandle = nullptr;
  }
}

// Builds the menu on demand. AppendTo asks each child that has children for its own Handle, so the
// whole visible tree is made in one call. Hidden items are skipped, so platform positions can
// differ from MenuIndex: with A hidden, B sits at position 0 though its index is 1. Commands
// therefore go by id, not by position.
HMENU TMenuItem::Handle() {
  if (!FHandle) {
    FHandle = CreatePopupMenu();
    for (TMenuItem* item : FItems)
      if (item->FVisible) item->AppendTo(FHandle);
  }
  return FHandle;
}

void TMenuItem::AppendTo(HMENU Menu) {
  MENUITEMINFOW mi{};
  mi.cbSize = sizeof(mi);
  if (IsLine()) {
    mi.fMask = MIIM_FTYPE;
    mi.fType = MFT_SEPARATOR;
    // Inserting at the current item count appends.
    InsertMenuItemW(Menu, static_cast<UINT>(GetMenuItemCount(Menu)), TRUE, &mi);
    return;
  }
  String text = FCaption;
  // The tab makes the system set the short cut in its own right-hand column. It is display text
  // only; the key itself is handled by TMenu::IsShortCut.
  if (FShortCut) text += u"\t" + ShortCutToText(FShortCut);
  mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
  mi.fType = (IsOwnerDrawn() ? MFT_OWNERDRAW : MFT_STRING) | (FRadioItem ? MFT_RADIOCHECK : 0);
  if (FBreak == mbBreak) mi.fType |= MF_MENUBREAK;
  if (FBreak == mbBarBreak) mi.fType |= MF_MENUBARBREAK;
  mi.fState = (FChecked ? MFS_CHECKED : 0) | (FEnabled ? 0 : MFS_GRAYED) | (FDefault ? MFS_DEFAULT : 0);
  mi.wID = FCommand;
  // Points into the local string, which has to live until InsertMenuItemW returns; the system
  // keeps its own copy.
  mi.dwTypeData = text.data();
  mi.cch = static_cast<UINT>(text.size());
  if (!FItems.empty()) {
    mi.fMask |= MIIM_SUBMENU;
    // Recurses into the children. The handle stays the child item's property, which is why
    // DestroyHandle detaches submenus before destroying a menu.
    mi.hSubMenu = Handle();
  }
  InsertMenuItemW(Menu, static_cast<UINT>(GetMenuItemCount(Menu)), TRUE, &mi);
}

void TMenuItem::SetOnMeasureItem(TMenuMeasureItemEvent Value) {
  FOnMeasureItem = std::move(Value);
  // The system asks for an item's size once per platform menu, so a new handler takes effect only
  // when the menu is made again.
  MenuChanged(true);
}

void TMenuItem::SetOnDrawItem(TMenuDrawItemEvent Value) {
  FOnDrawItem = std::move(Value);
  // Having a handler or not decides between MFT_OWNERDRAW and MFT_STRING in AppendTo, so the menu
  // must be rebuilt.
  MenuChanged(true);
}

// The defaults are worked out first so that the handler can adjust them or leave them. The row is
// at least 18 pixels high, whatever the system metric says.
void TMenuItem::MeasureItem(TCanvas* ACanvas, Integer& Width, Integer& Height) {
  Width = ACanvas->TextWidth(StripHotkey(FCaption));
  Height = std::max(GetSystemMetrics(SM_CYMENU), 18);
  if (FOnMeasureItem) FOnMeasureItem(this, ACanvas, Width, Height);
}

void TMenuItem::DrawItem(TCanvas* ACanvas, const TRect& ARect, bool Selected) {
  if (FOnDrawItem) FOnDrawItem(this, ACanvas, ARect, Selected);
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  // An action that checks itself checks the item through the link.
  auto* action = dynamic_cast<TCustomAction*>(Action());
  // The mark changes before OnClick runs, so the handler sees the new state. Toggling here as well
  // as in a self-checking action would undo the change.
  if (FAutoCheck && !(action && action->AutoCheck())) SetChecked(!FChecked);
  if (OnClick)
    OnClick(this);
  else if (FActionLink && !ComponentState().Contains(csDesigning))
    FActionLink->Execute(this);
}

// The item comes back without a parent; the caller adds it to a menu or another item. With no
// AOwner and no parent, the caller has to free it.
TMenuItem* NewItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled,
                   TNotifyEvent AOnClick, const String& AName, TComponent* AOwner) {
  TMenuItem* item = New<TMenuItem>(AOwner);
  item->SetCaption(ACaption);
  item->SetShortCut(AShortCut);
  item->SetChecked(AChecked);
  item->SetEnabled(AEnabled);
  item->OnClick = std::move(AOnClick);
  if (!AName.empty()) item->SetName(AName);
  return item;
}

TMenuItem* NewLine(TComponent* AOwner) {
  TMenuItem* item = New<TMenuItem>(AOwner);
  item->SetCaption(cLineCaption);
  return item;
}

// --- TMenu -----------------------------------------------------------------------------------------

void TMenu::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // The root has no owner, so Destroy must free it, and with it the items still in the tree. FMenu
  // on the root is what GetParentMenu finds from any depth.
  FItems = New<TMenuItem>(static_cast<TComponent*>(nullptr));
  FItems->FMenu = this;
}

void TMenu::Destroy() {
  FreeAndNil(FItems);
  Inherited::Destroy();
}

void TMenu::SetImages(TCustomImageList* Value) {
  FImages = Value;
  // The image list is not owned; the notification lets the pointer be cleared when the list is
  // freed.
  if (Value) FreeNotification(Value);
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

TMenuItem* TMenu::FindItem(UINT Value) {
  auto it = Commands().find(static_cast<Word>(Value));
  // The map is shared by the menus of the whole process, so an id that exists may belong to
  // another menu.
  if (it == Commands().end() || it->second->GetParentMenu() != this) return nullptr;
  return it->second;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  FItems->GetChildren(Proc, Root);
}

void TMenu::SetChildOrder(TComponent* Child, Integer Order) {
  FItems->SetChildOrder(Child, Order);
}

void TMenu::PublishProperties(TPropertyTable& T) {
  T.Component(u"Images", &TMenu::Images, &TMenu::SetImages);
}

// True means that the id belongs to this menu, not that something ran: Click ignores a disabled
// item.
bool TMenu::DispatchCommand(Word ACommand) {
  TMenuItem* item = FindItem(ACommand);
  if (!item) return false;
  item->Click();
  return true;
}

bool TMenu::IsShortCut(TMessage& Message) {
  TShortCut sc = ShortCut(Message.CharCode(), KeyDataToShiftState(Message.KeyData()));
  // Items without a short cut hold 0, so a key that maps to 0 would otherwise click the first of
  // them.
  if (sc == 0) return false;
  // Depth-first in menu order, and the first match wins. A hidden or disabled item is skipped
  // along with its submenu, so a short cut inside a disabled submenu does not fire. It is a
  // std::function because the lambda calls itself.
  std::function<TMenuItem*(TMenuItem*)> find = [&](TMenuItem* Parent) -> TMenuItem* {
    for (Integer i = 0; i < Parent->Count(); ++i) {
      TMenuItem* item = Parent->Items(i);
      if (!item->Visible() || !item->Enabled()) continue;
      if (item->ShortCut() == sc) return item;
      if (TMenuItem* sub = find(item)) return sub;
    }
    return nullptr;
  };
  TMenuItem* item = find(FItems);
  if (!item) return false;
  item->Click();
  return true;
}

// --- TPopupMenu ------------------------------------------------------------------------------------

void TPopupMenu::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FAutoPopup = true;
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // Popup asked for this notice, so a component freed later does not leave a stale pointer behind.
  if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::DoPopup(TObject* Sender) {
  if (OnPopup) OnPopup(Sender);
}

void TPopupMenu::PublishProperties(TPropertyTable& T) {
  using C = TPopupMenu;
  static const char16_t* const kAlignmentNames[] = {u"paLeft", u"paRight", u"paCenter"};
  T.Enum(u"Alignment", &C::Alignment, &C::SetAlignment, kAlignmentNames).Default(paLeft);
  T.Bool(u"AutoPopup", &C::AutoPopup, &C::SetAutoPopup).Default(true);
}

void TPopupMenu::Popup(Integer X, Integer Y) {
  // Registered before the handlers run, since one of them could free the component.
  if (FPopupComponent) FreeNotification(FPopupComponent);
  // The order matters: OnPopup may add, remove or change items, then the actions update their
  // states, and only afterwards does Handle build the platform menu from the result.
  DoPopup(this);
  Items()->InitiateActions();
  FPopupPoint = TPoint(X, Y);
  // paLeft adds no flag, because TPM_LEFTALIGN is 0.
  UINT flags = TPM_RIGHTBUTTON;
  if (FAlignment == paRight) flags |= TPM_RIGHTALIGN;
  if (FAlignment == paCenter) flags |= TPM_CENTERALIGN;
  HWND owner = MenuWindow();
  // Blocks until the menu closes. The choice is posted as WM_COMMAND to the hidden window, so
  // OnClose runs before the chosen item's OnClick.
  TrackPopupMenu(Items()->Handle(), flags, X, Y, 0, owner, nullptr);
  if (OnClose) OnClose(this);
}

// --- TMenuActionLink -------------------------------------------------------------------------------

void TMenuActionLink::AssignClient(TObject* AClient) {
  FClient = dynamic_cast<TMenuItem*>(AClient);
}
// The base link is not asked here, so the check for an action is made directly before its value is
// compared.
bool TMenuActionLink::IsAutoCheckLinked() {
  return CustomAction() && FClient->AutoCheck() == CustomAction()->AutoCheck();
}
// Linked means the item still shows the action's value. If both say "Save" the item follows; once
// the item is given "Store" it is on its own. The tests below work the same way for their
// properties.
bool TMenuActionLink::IsCaptionLinked() {
  return Inherited::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}
bool TMenuActionLink::IsCheckedLinked() {
  return Inherited::IsCheckedLinked() && FClient->Checked() == CustomAction()->Checked();
}
bool TMenuActionLink::IsEnabledLinked() {
  return Inherited::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}
bool TMenuActionLink::IsHintLinked() {
  return Inherited::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}
bool TMenuActionLink::IsImageIndexLinked() {
  return Inherited::IsImageIndexLinked() && FClient->ImageIndex() == CustomAction()->ImageIndex();
}
bool TMenuActionLink::IsShortCutLinked() {
  return Inherited::IsShortCutLinked() && FClient->ShortCut() == CustomAction()->ShortCut();
}
bool TMenuActionLink::IsVisibleLinked() {
  return Inherited::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}
void TMenuActionLink::SetAutoCheck(bool Value) {
  if (IsAutoCheckLinked()) FClient->SetAutoCheck(Value);
}
// The test compares with the action's present value, so this passes a change on only if it is
// called before the action stores the new one. Afterwards the two would already differ and the
// item would look unlinked. The other setters depend on the same order.
void TMenuActionLink::SetCaption(const String& Value) {
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}
void TMenuActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) FClient->SetChecked(Value);
}
void TMenuActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}
void TMenuActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}
void TMenuActionLink::SetImageIndex(Integer Value) {
  if (IsImageIndexLinked()) FClient->SetImageIndex(Value);
}
void TMenuActionLink::SetShortCut(TShortCut Value) {
  if (IsShortCutLinked()) FClient->SetShortCut(Value);
}
void TMenuActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) FClient->SetVisible(Value);
}
