// The text editor's keys, characters and mouse wheel: edits, navigation through the lookup items,
// incremental search with completion from them, and the chosen item becoming the edit value.
#include "platform/runtime/SysUtils.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxTextEdit.h"

namespace {

constexpr Char kBackspace = 8;
constexpr Char kEscape = 27;

// In UTF-16 a character beyond the first 65,536 takes two units, and the second lies in this
// range. Backspace uses this test so that it doesn't leave half a character behind.
bool IsLowSurrogate(Char C) {
  return C >= 0xDC00 && C <= 0xDFFF;
}

// A character that types text (not a control character).
bool IsTextChar(Char C) {
  return C >= 32 && C != 127;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// What modifies the text

bool TgxCustomTextEdit::IsLookupNavigationKey(Word Key, TShiftState) {
  return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP ||
         Key == VK_DOWN;
}

bool TgxCustomTextEdit::CanKeyPressModifyEdit(Char Key) {
  // Ctrl+A only selects, which a read-only editor allows.
  return Key == kBackspace || Key == 22 || Key == 24 || IsTextChar(Key);
}

bool TgxCustomTextEdit::CanKeyDownModifyEdit(Word Key, TShiftState Shift) {
  // The base's answer or Delete settles it. The rest covers keys that change the value by moving
  // to another lookup item, which they can do only with lookup data in use, list scrolling on and
  // no search control.
  if (Inherited::CanKeyDownModifyEdit(Key, Shift) || Key == VK_DELETE) return true;
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  if (!AProperties->UseLookupData() || !GetScrollLookupDataList() || AProperties->UseSearchControl())
    return false;
  if (Key == VK_PRIOR || Key == VK_NEXT) return !HasPopupWindow();
  if (Key == VK_UP || Key == VK_DOWN) return !Shift.Contains(ssAlt) && !HasPopupWindow();
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Keys

void TgxCustomTextEdit::DoAfterKeyDown(Word& Key, TShiftState Shift) {
  if (OnAfterKeyDown) OnAfterKeyDown(this, Key, Shift);
}

TWinControl* TgxCustomTextEdit::GetLookupDataActiveControl() {
  return FLookupData ? FLookupData->GetActiveControl() : nullptr;
}

bool TgxCustomTextEdit::CanNavigateLookupItems() {
  return FLookupData && ActiveProperties()->UseLookupData() && GetScrollLookupDataList() &&
         !FLookupData->IsEmpty();
}

// Moves the current lookup item and reports one click for it. The inner block exists so that both
// locks are released before Click runs, and also if Go throws.
void TgxCustomTextEdit::GoLookupItem(TgxEditLookupGoDirection ADirection) {
  const Integer APrevKey = FLookupData->CurrentKey();
  LockChangeEvents(true);
  LockClick(true);
  FLookupItemsScrolling = true;
  {
    auto AUnlock = Finally([this] {
      FLookupItemsScrolling = false;
      LockClick(false);
      LockChangeEvents(false);
    });
    FLookupData->Go(ADirection, false);
  }
  // An unchanged key means there was nowhere to go, for example Up on the first item. No click is
  // reported then and nothing is posted.
  if (FLookupData->CurrentKey() == APrevKey) return;
  Click();
  if (ActiveProperties()->ImmediatePost() && CanPostEditValue() && InternalValidateEdit(false))
    InternalPostEditValue(false);
}

// Ends in one of three ways: the key moves the lookup item and is swallowed, it is left in Key for
// the inner edit, or it is reported through DoAfterKeyDown and swallowed.
void TgxCustomTextEdit::DoLookupNavigationKey(Word& Key, TShiftState Shift) {
  const bool AHomeEnd = Key == VK_HOME || Key == VK_END;
  const bool AFixedList = ActiveProperties()->GetEditingStyle() == esFixedList;
  // Home and End move through the items only in a fixed list; in the other styles they stay caret
  // keys.
  if ((!AHomeEnd || AFixedList) && CanNavigateLookupItems()) {
    const bool ACtrl = Shift.Contains(ssCtrl);
    // Down has no case of its own below and relies on this starting value.
    TgxEditLookupGoDirection ADirection = egdNext;
    switch (Key) {
    case VK_PRIOR:
      ADirection = ACtrl ? egdBegin : egdPageUp;
      break;
    case VK_NEXT:
      ADirection = ACtrl ? egdEnd : egdPageDown;
      break;
    case VK_END:
      ADirection = egdEnd;
      break;
    case VK_HOME:
      ADirection = egdBegin;
      break;
    case VK_UP:
      ADirection = egdPrev;
      break;
    default:
      break;
    }
    GoLookupItem(ADirection);
    Key = 0;
    return;
  }
  if (AHomeEnd) return;
  IgxInnerTextEdit* AInner = InnerTextEdit();
  // A multi-line inner edit needs Up, Down and the page keys for its own caret, so Key stays
  // untouched.
  if (AInner && AInner->GetMultiLine()) return;
  DoAfterKeyDown(Key, Shift);
  Key = 0;
}

void TgxCustomTextEdit::DoEditKeyDown(Word& Key, TShiftState Shift) {
  const TgxEditEditingStyle AStyle = ActiveProperties()->GetEditingStyle();
  // Text in a fixed list can't be edited in place, so these keys end the find selection, are
  // reported and go no further. This returns before the internal updating flag is set.
  if (AStyle == esFixedList && (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_DELETE) &&
      !IsSpecialKey(Key, Shift)) {
    SetFindSelection(false);
    DoAfterKeyDown(Key, Shift);
    Key = 0;
    return;
  }
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (AInner) AInner->SetInternalUpdating(true);
  // The inherited handler may zero Key or change the find selection, and the Enter test below
  // needs both as they were before it.
  const Word AKey = Key;
  const bool APrevFindSelection = FFindSelection;
  Inherited::DoEditKeyDown(Key, Shift);
  if (AKey == VK_RETURN && CanSelectItem(APrevFindSelection) && FLookupData) {
    FLookupData->SelectItem();
    SelectAll();
  }
  if (Key != 0) {
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
      SetFindSelection(false);
      break;
    case VK_DELETE:
      // In an edit list Delete must not remove characters, as the remaining text might match no
      // item. The key is reported and swallowed instead.
      if (AStyle == esEditList) {
        DoAfterKeyDown(Key, Shift);
        Key = 0;
      } else
        SetFindSelection(false);
      break;
    default:
      if (IsLookupNavigationKey(Key, Shift)) DoLookupNavigationKey(Key, Shift);
      break;
    }
  }
  // With nothing selected, End finishes the search. While a completed tail is still selected the
  // length is not zero, so this line leaves the find selection alone.
  if (Key == VK_END && SelLength() == 0 && AStyle != esFixedList) SetFindSelection(false);
  // The flag is lowered only for a key that goes on to the inner edit; a swallowed key returns
  // with it still raised.
  if (Key != 0 && AInner) AInner->SetInternalUpdating(false);
}

void TgxCustomTextEdit::KeyPress(Char& Key) {
  // Remembered first because the inherited handler may zero Key, and a swallowed Escape is the
  // case tested afterwards.
  const bool AEscape = Key == kEscape;
  Inherited::KeyPress(Key);
  if (AEscape && Key == 0 && !HasPopupWindow()) FIsPopupWindowJustClosed = false;
}

// ---------------------------------------------------------------------------------------------------
// Mouse wheel

bool TgxCustomTextEdit::DoIsMouseWheelHandleNeeded(TShiftState Shift) {
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  return GetScrollLookupDataList() && !HasPopupWindow() && FLookupData && AProperties->UseLookupData() &&
         !AProperties->UseSearchControl() && HandleMouseWheel(Shift);
}

bool TgxCustomTextEdit::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (Inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // The first test also guarantees that FLookupData exists for the second. DoEditing comes last,
  // so editing is requested only when there are items to move through.
  if (!DoIsMouseWheelHandleNeeded(Shift) || FLookupData->IsEmpty() || !DoEditing()) return false;
  GoLookupItem(WheelDelta > 0 ? egdPrev : egdNext);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Characters and incremental search

bool TgxCustomTextEdit::PopulateFromList(String& AText) {
  String ATail;
  const bool AFound = FLookupData->Locate(AText, ATail, false);
  FFindSelection = AFound;
  // Erasing the last character ends the search and clears the display, whatever Locate answered
  // for the empty text. A fixed list skips this.
  if (AText.empty() && ActiveProperties()->GetEditingStyle() != esFixedList) {
    InternalSetDisplayValue(Variant(String()));
    FFindSelection = false;
  }
  if (AFound) {
    InternalSetDisplayValue(Variant(AText + ATail));
    // The completed tail selected, the caret at the end of what was typed.
    if (IgxInnerTextEdit* AInner = InnerTextEdit())
      if (AInner->GetControl()->HandleAllocated())
        SendMessageW(AInner->GetControl()->Handle(), EM_SETSEL, static_cast<WPARAM>(Length(AText + ATail)),
                     static_cast<LPARAM>(Length(AText)));
  }
  UpdateDrawValue();
  return AFound;
}

// Builds the text that the character would produce, looks it up through PopulateFromList and
// zeroes Key if the lookup has dealt with it. A Key left non-zero is handled by the inner edit as
// ordinary typing.
void TgxCustomTextEdit::DoEditKeyPress(Char& Key) {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (AInner) AInner->SetInternalUpdating(true);
  Inherited::DoEditKeyPress(Key);
  if (Key == 0) return;
  UnlockLookupDataTextChanged();
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  const TgxEditEditingStyle AStyle = AProperties->GetEditingStyle();
  const bool APrevUserAction = IsUserAction();
  SetIsUserAction(true);
  const Integer APrevKey = FLookupData ? FLookupData->CurrentKey() : -1;
  LockClick(true);
  bool AFound = false;
  {
    // Clicks are locked while the search may try several candidates. On leaving the block one
    // click is reported, and only if the current item differs from the one at the start.
    auto AEnd = Finally([&] {
      LockClick(false);
      SetIsUserAction(APrevUserAction);
      if (FLookupData && FLookupData->CurrentKey() != APrevKey) Click();
    });
    const bool AUseLookup = FLookupData && AProperties->UseLookupData();
    if (AStyle == esFixedList && Key == kBackspace && !AProperties->FixedListSelection()) {
      SetFindSelection(false);
      Key = 0;
    } else if (Key == kBackspace) {
      if (AUseLookup && AProperties->CanIncrementalSearch()) {
        const String AText = InternalGetText();
        // Selecting from the caret to the end turns this into the completed-tail case below. With
        // "apple" and the caret at 3, "le" is selected and the prefix is "app".
        if (AStyle == esEditList && !AText.empty() && !FFindSelection && AInner) {
          const Integer ACaret = AInner->GetSelStart();
          SetSelection(ACaret, Length(AText) - ACaret);
          FFindSelection = true;
        }
        if (FFindSelection) {
          String APrefix = Copy(AText, 1, SelStart());
          if (!APrefix.empty()) {
            // One character is removed from the prefix, so "app" becomes "ap"; a surrogate pair
            // loses both units together.
            const bool APair = APrefix.size() > 1 && IsLowSurrogate(APrefix.back());
            APrefix.resize(APrefix.size() - (APair ? 2 : 1));
          }
          AFound = PopulateFromList(APrefix);
        }
        if (AStyle == esFixedList) Key = 0;
      }
    } else if (IsTextChar(Key) && AUseLookup) {
      const bool APrevFindSelection = FFindSelection;
      const String AText = InternalGetText();
      const Integer ASelStart = SelStart();
      const Integer ASelLength = SelLength();
      const bool ACaretAtEnd = ASelStart == Length(AText) && ASelLength == 0;
      // In the free edit style, a character typed in the middle of the text with nothing selected
      // is plain insertion and starts no search.
      const bool ACanContinue =
          AStyle == esEditList || AStyle == esFixedList || ACaretAtEnd || FFindSelection || ASelLength > 0;
      if (AProperties->CanIncrementalSearch() && ACanContinue) {
        String ACandidate;
        // The character replaces the selection and whatever follows it: "apple" with "ple"
        // selected and "r" typed gives "apr".
        if (ASelLength > 0)
          ACandidate = Copy(AText, 1, ASelStart) + Key;
        else if (AStyle != esFixedList) {
          // SelStart counts from 0 and Insert from 1, hence the added 1: "cat" with the caret at 1
          // and "o" typed gives "coat".
          ACandidate = AText;
          ::Insert(String(1, Key), ACandidate, ASelStart + 1);
        } else if (FFindSelection) {
          // A running search in a fixed list is first extended by the character. If no item
          // matches, the character alone starts a new search below.
          ACandidate = AText + Key;
          AFound = PopulateFromList(ACandidate);
          if (!AFound) ACandidate = String(1, Key);
        } else
          ACandidate = String(1, Key);
        if (!AFound) AFound = PopulateFromList(ACandidate);
        if (!AFound && AStyle == esFixedList && !AProperties->FixedListSelection()) {
          String AChar(1, Key);
          AFound = PopulateFromList(AChar);
        }
      }
      // The list styles accept no text without a matching item, so the character is dropped. An
      // edit list then selects everything, which makes the next character start a new search from
      // an empty prefix.
      if (!AFound && (AStyle == esEditList || AStyle == esFixedList)) {
        Key = 0;
        if (AStyle == esEditList && !InternalGetText().empty()) {
          SelectAll();
          FFindSelection = true;
          UpdateDrawValue();
        } else if (AStyle == esFixedList && AProperties->FixedListSelection() && APrevFindSelection) {
          // The failed lookup cleared the flag, so the state from before the character is put
          // back.
          FFindSelection = true;
          UpdateDrawValue();
        }
      }
    }
  }
  // PopulateFromList has already written the character as part of the item's text; passing it on
  // would type it twice.
  if (AFound) Key = 0;
  if (Key != 0 && AInner) AInner->SetInternalUpdating(false);
}

// ---------------------------------------------------------------------------------------------------
// Items

Integer TgxCustomTextEdit::LookupKeyToItemIndex(const Variant& AKey) {
  // The lookup key is the item's index itself, and a null key means no item.
  return VarIsNull(AKey) ? -1 : static_cast<Integer>(AKey.AsInteger());
}

Variant TgxCustomTextEdit::LookupKeyToEditValue(const Variant& AKey) {
  Variant Result;
  PrepareEditValue(Variant(FLookupData->GetDisplayText(AKey)), Result, Focused());
  return Result;
}

Integer TgxCustomTextEdit::GetItemIndex() {
  return FLookupData ? LookupKeyToItemIndex(FLookupData->GetCurrentKey()) : -1;
}

TObject* TgxCustomTextEdit::GetItemObject() {
  const Integer AIndex = GetItemIndex();
  TStringList* AItems = ActiveProperties()->LookupItems();
  return AIndex >= 0 && AIndex < AItems->Count() ? AItems->Objects(AIndex) : nullptr;
}

void TgxCustomTextEdit::HandleSelectItem(TObject*) {
  const Variant AValue = LookupKeyToEditValue(FLookupData->GetCurrentKey());
  const bool AChanged = !gxEditVarEquals(AValue, EditValue());
  // If editing is refused, this leaves before anything changes. Choosing the item already shown
  // needs no permission and still selects the text.
  if (AChanged && !DoEditing()) return;
  // Setting the value must not disturb the saved modified state; only a real change is marked,
  // after the restore.
  SaveModified();
  LockLookupDataTextChanged();
  {
    auto ARestore = Finally([this] {
      UnlockLookupDataTextChanged();
      RestoreModified();
    });
    InternalSetEditValue(AValue, false);
  }
  if (AChanged) SetModifiedAfterEnter(true);
  SelectAll();
  ShortRefreshContainer(false);
}

// Unlike HandleSelectItem, this asks no permission to edit and clears the modified state. Click is
// reported only if the index really changed.
void TgxCustomTextEdit::SetItemIndex(Integer Value) {
  if (!FLookupData) return;
  const Integer APrevIndex = GetItemIndex();
  LockClick(true);
  {
    auto AUnlock = Finally([this] { LockClick(false); });
    FLookupData->SetCurrentKey(ItemIndexToLookupKey(Value));
    const Variant AValue = LookupKeyToEditValue(FLookupData->GetCurrentKey());
    if (!gxEditVarEquals(AValue, EditValue())) {
      LockLookupDataTextChanged();
      auto ARelease = Finally([this] { UnlockLookupDataTextChanged(); });
      InternalSetEditValue(AValue, false);
    }
  }
  if (GetItemIndex() == APrevIndex) return;
  SetModified(false);
  Click();
}

// ---------------------------------------------------------------------------------------------------
// Validation with lookup items

void TgxCustomTextEdit::DoValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError) {
  // A completed text that differs from the current item only in letter case takes the item's
  // spelling, so "APPLE" becomes "Apple".
  if (FLookupData && FFindSelection && ActiveProperties()->GetEditingStyle() == esEdit) {
    const String AItem = FLookupData->GetDisplayText(FLookupData->GetCurrentKey());
    if (!AItem.empty() && AnsiSameText(VarToStr(ADisplayValue), AItem)) ADisplayValue = AItem;
  }
  Inherited::DoValidateDisplayValue(ADisplayValue, AErrorText, AError);
}

void TgxCustomTextEdit::InternalValidateDisplayValue(const Variant& ADisplayValue) {
  // In the free edit style, text found in no item is announced before the inherited validation
  // runs.
  if (FLookupData && ActiveProperties()->GetEditingStyle() == esEdit) {
    const String AText = VarToStr(ADisplayValue);
    if (!FLookupData->Find(AText)) DoOnNewLookupDisplayText(AText);
  }
  Inherited::InternalValidateDisplayValue(ADisplayValue);
}

void TgxCustomTextEdit::DoOnNewLookupDisplayText(const String& AText) {
  // The editor's own handler runs first. The active properties' handler follows only when a
  // repository item is assigned.
  if (Properties()->OnNewLookupDisplayText) Properties()->OnNewLookupDisplayText(this, AText);
  if (RepositoryItem() && ActiveProperties()->OnNewLookupDisplayText)
    ActiveProperties()->OnNewLookupDisplayText(this, AText);
}
