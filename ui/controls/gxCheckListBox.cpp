// The check list box.
#include "ui/controls/gxCheckListBox.h"

#include <algorithm>

#include "platform/forms/ImgList.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"

namespace {

// The check border by look-and-feel kind: flat, standard, ultra-flat, Office 11.
constexpr TgxEditBorderStyle ABorderStyleMap[4] = {ebsFlat, ebs3D, ebsUltraFlat, ebsOffice11};

// Walks from the items to their inner list and on to the check list box around it. Null means the
// items are detached or the inner list sits in some other container; SetState and Update then have
// nobody to notify.
TgxCustomCheckListBox* ListOf(TgxCheckListBoxItems* AItems) {
  return AItems && AItems->CheckListBox() ? AItems->CheckListBox()->CheckListBoxContainer() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxCheckListBoxItem

namespace {

// The names stand in the order of the state values: unchecked 0, checked 1, grayed 2. A reordered
// enum needs this table reordered with it.
const char16_t* const kCheckBoxStateNames[] = {u"cbsUnchecked", u"cbsChecked", u"cbsGrayed"};
const char16_t* const kValueFormatNames[] = {u"cvfCaptions", u"cvfIndices", u"cvfInteger",
                                             u"cvfStatesString"};
// Set while the class is registered, so that repeated calls of the unit's start-up or shut-down do
// nothing.
bool FUnitRegistered = false;

} // namespace

void TgxCheckListBoxItem::PublishProperties(TPropertyTable& T) {
  using C = TgxCheckListBoxItem;
  // The caption is filed as Text.
  T.Str(u"Caption", &C::Caption, &C::SetCaption).Stored(false);
  // The defaults here match what Create gives a new item (enabled, image -1, unchecked). Change
  // the two together.
  T.Bool(u"Enabled", &C::Enabled, &C::SetEnabled).Default(true);
  T.Int(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1);
  T.Enum(u"State", &C::State, &C::SetState, kCheckBoxStateNames).Default(cbsUnchecked);
  T.Str(u"Text", &C::Text, &C::SetText);
}

void TgxCheckListBoxItem::Create(TCollection* Collection) {
  Inherited::Create(Collection);
  FEnabled = true;
  FImageIndex = -1;
  FState = cbsUnchecked;
}

// Copies through the setters, so the list's rules still apply: a grayed state copied into a list
// with an integer value arrives as unchecked. A source of another class goes straight to the
// inherited Assign.
void TgxCheckListBoxItem::Assign(TPersistent* Source) {
  if (auto* AItem = dynamic_cast<TgxCheckListBoxItem*>(Source)) {
    SetEnabled(AItem->Enabled());
    SetImageIndex(AItem->ImageIndex());
    SetItemObject(AItem->ItemObject());
    SetState(AItem->State());
  }
  Inherited::Assign(Source);
}

String TgxCheckListBoxItem::GetDisplayName() const {
  return Text().empty() ? Inherited::GetDisplayName() : Text();
}

// Null when the item has no collection, or one that is not a TgxCheckListBoxItems.
TgxCustomInnerCheckListBox* TgxCheckListBoxItem::CheckListBox() const {
  auto* AItems = dynamic_cast<TgxCheckListBoxItems*>(Collection());
  return AItems ? AItems->CheckListBox() : nullptr;
}

void TgxCheckListBoxItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  ItemChanged();
}

void TgxCheckListBoxItem::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  ItemChanged();
}

// Besides storing the state, this keeps the list's edit value in step with it. An item outside a
// check list box just stores what it is given, grayed included.
void TgxCheckListBoxItem::SetState(TgxCheckBoxState Value) {
  auto* AItems = dynamic_cast<TgxCheckListBoxItems*>(Collection());
  TgxCustomCheckListBox* AList = ListOf(AItems);
  if (!AList) {
    FState = Value;
    return;
  }
  // An integer value has no place for a grayed item. The replacement comes before the comparison,
  // so graying an unchecked item of such a list changes nothing and rebuilds no value.
  if (Value == cbsGrayed && AList->ActualEditValueFormat() == cvfInteger) Value = cbsUnchecked;
  if (FState == Value) return;
  FState = Value;
  AItems->CheckListBox()->InvalidateCheck(Index());
  // UpdateCheckStates holds the lock while it writes states taken from the edit value. Without
  // this test the first state written would rebuild the value from a half-updated list.
  if (!AItems->IsChangeLocked()) AList->UpdateEditValue();
}

// ---------------------------------------------------------------------------------------------------
// TgxCheckListBoxItems

void TgxCheckListBoxItems::Destroy() {
  // The link is cleared before the inherited clean-up, so a Notify or Update raised while the
  // items go away finds no list to touch.
  FCheckListBox = nullptr;
  Inherited::Destroy();
}

// A linear search that returns the lowest index when several items share the text, and -1 when
// none has it.
Integer TgxCheckListBoxItems::IndexOf(const String& AText) {
  for (Integer I = 0; I < TCollection::Count(); ++I)
    if (InternalCompareString(Items(I)->Text(), AText, false)) return I;
  return -1;
}

// Locks nest: after two locks, the first unlock merely lowers the count to 1 and the second one
// opens the list. Changed is called on that last unlock, and then just when AFire is set. An
// unlock without a lock is ignored.
void TgxCheckListBoxItems::LockChanged(bool ALock, bool AFire) {
  if (ALock) {
    ++FChangedLockCount;
  } else if (FChangedLockCount > 0) {
    --FChangedLockCount;
    if (AFire && FChangedLockCount == 0) Changed();
  }
}

void TgxCheckListBoxItems::Notify(TCollectionItem* AItem, TCollectionNotification AAction) {
  Inherited::Notify(AItem, AAction);
  // The hot, pressed and captured checks are remembered by index. Once an item leaves or the list
  // is otherwise rearranged, those numbers may point at a different row, so they are dropped.
  if (AAction != cnAdded && FCheckListBox) FCheckListBox->ResetCheckIndexes();
}

// Carries a change of the items over to the strings of the inner list and then brings the edit
// value and the states back in line.
void TgxCheckListBoxItems::Update(TCollectionItem* AItem) {
  Inherited::Update(AItem);
  TgxCustomCheckListBox* AList = ListOf(this);
  if (!AList || IsDestroying()) return;
  TStrings* AStrings = FCheckListBox->Items();
  // One changed item can be rewritten in place as long as strings and items still pair up. With 5
  // items and 4 strings, or with no particular item given, the strings are rebuilt as a whole.
  if (AItem && AStrings->Count() == TCollection::Count()) {
    const Integer AIndex = AItem->Index();
    AStrings->SetStrings(AIndex, static_cast<TgxCheckListBoxItem*>(AItem)->Text());
    FCheckListBox->InvalidateItem(AIndex);
  } else {
    AList->SynchronizeInnerListBoxItems();
  }
  // FIsModified tells which side leads. After a change of states the items do, and the value is
  // rebuilt from them; after SetEditValue the value does, and the states, those of new items
  // included, are derived from it again.
  if (AList->IsModified())
    AList->UpdateEditValue();
  else
    AList->UpdateCheckStates();
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomInnerCheckListBox

void TgxCustomInnerCheckListBox::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FCheckItems =
      New<TgxCheckListBoxItems>(static_cast<TPersistent*>(this), TgxCheckListBoxItem::StaticClass());
  FCheckItems->SetCheckListBox(this);
  FMetrics = GetMetrics();
  SetStyle(lbOwnerDrawFixed);
}

void TgxCustomInnerCheckListBox::Destroy() {
  if (FCheckItems) {
    // Unlinked before being freed, so that the dying items cannot call back into this
    // half-destroyed list.
    FCheckItems->SetCheckListBox(nullptr);
    FCheckItems->Free();
    FCheckItems = nullptr;
  }
  if (FGlyph) FGlyph->Free();
  FGlyph = nullptr;
  Inherited::Destroy();
}

void TgxCustomInnerCheckListBox::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // Rows are painted by DrawItem, which Windows requests just for an owner-drawn list. Should the
  // chosen style bring neither owner-draw bit, the fixed one is added.
  if (!(Params.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) Params.Style |= LBS_OWNERDRAWFIXED;
}

// Null when the list is hosted by something other than a check list box; the callers test for it.
TgxCustomCheckListBox* TgxCustomInnerCheckListBox::CheckListBoxContainer() const {
  return dynamic_cast<TgxCustomCheckListBox*>(Container());
}

TgxCheckListBoxMetrics TgxCustomInnerCheckListBox::GetMetrics() {
  return {1, 0, 1, 1, 2, 3};
}

// Creates the bitmap on first use and hooks its change event, so a new picture makes the container
// measure and repaint its rows. The size calculations read FGlyph directly and therefore do not
// create it.
TBitmap* TgxCustomInnerCheckListBox::Glyph() {
  if (!FGlyph) {
    FGlyph = New<TBitmap>();
    FGlyph->SetOnChange([this](TObject*) {
      if (TgxCustomCheckListBox* AList = CheckListBoxContainer()) AList->LookAndFeelChanged();
    });
  }
  return FGlyph;
}

void TgxCustomInnerCheckListBox::SetGlyph(TBitmap* Value) {
  // The contents are copied into the list's own bitmap; Value stays with the caller.
  Glyph()->Assign(Value);
}

void TgxCustomInnerCheckListBox::SetGlyphCount(Integer Value) {
  if (FGlyphCount == Value) return;
  FGlyphCount = Value;
  if (TgxCustomCheckListBox* AList = CheckListBoxContainer()) AList->LookAndFeelChanged();
}

// The space a check takes in a row: the mark plus a frame on both sides, less the mark's border
// offset on both sides. A 13 by 13 mark with a frame of 1 gives 15 by 15 at offset 0, and 13 by 13
// at offset 1.
TSize TgxCustomInnerCheckListBox::CheckAreaSize() {
  TgxCustomCheckListBox* AList = CheckListBoxContainer();
  TgxLookAndFeel* ALookAndFeel = LookAndFeel();
  TgxCustomLookAndFeelPainter* ASkinPainter = ALookAndFeel->SkinPainter();
  const bool ANative = AList && AList->NativeStyle();
  const TSize ACheckSize = GetEditCheckSize(gxCanvas(), ANative, FGlyph, FGlyphCount, ASkinPainter);
  const Integer AOffset = GetEditCheckBorderOffset(ALookAndFeel->Kind(), ANative,
                                                   IsGlyphValid(FGlyph, FGlyphCount), ASkinPainter);
  return TSize(ACheckSize.cx + 2 * FMetrics.CheckFrameWidth - 2 * AOffset,
               ACheckSize.cy + 2 * FMetrics.CheckFrameWidth - 2 * AOffset);
}

bool TgxCustomInnerCheckListBox::HasImages() {
  TgxCustomCheckListBox* AList = CheckListBoxContainer();
  // An image list without images counts as none, so no room is kept for it. A true result also
  // guarantees a container and an image list, which the callers rely on when they use them
  // unchecked.
  return AList && AList->Images() && AList->Images()->Count() > 0;
}

// The area that reacts to the mouse, centred vertically in the row: 15 pixels high in a row of 20,
// it starts 2 below the row's top. With the checks hidden it is an empty rectangle.
TRect TgxCustomInnerCheckListBox::GetCheckAreaRect(const TRect& AItemRect) {
  TgxCustomCheckListBox* AList = CheckListBoxContainer();
  if (AList && !AList->ShowChecks()) return TRect();
  const TSize AArea = CheckAreaSize();
  const Integer ATop = AItemRect.Top + (AItemRect.Height() - AArea.cy) / 2;
  Integer ALeft = AItemRect.Left + FMetrics.ContentOffset;
  // With images in front, the check moves right by the image width and its frame on both sides,
  // for instance 16 + 2 * 1 = 18 pixels.
  if (HasImages() && AList->ImageLayout() == ilBeforeChecks)
    ALeft += AList->Images()->Width() + 2 * FMetrics.ImageFrameWidth;
  return Bounds(ALeft, ATop, AArea.cx, AArea.cy);
}

TRect TgxCustomInnerCheckListBox::GetImageRect(const TRect& AItemRect) {
  TgxCustomCheckListBox* AList = CheckListBoxContainer();
  if (!HasImages()) return TRect();
  TCustomImageList* AImages = AList->Images();
  Integer ALeft = AItemRect.Left + FMetrics.ContentOffset + FMetrics.ImageFrameWidth;
  // Images behind the checks start after the check area, but move back to the row's start when the
  // checks are hidden.
  if (AList->ImageLayout() == ilAfterChecks && AList->ShowChecks()) ALeft += CheckAreaSize().cx;
  return Bounds(ALeft, AItemRect.Top + (AItemRect.Height() - AImages->Height()) / 2, AImages->Width(),
                AImages->Height());
}

// Where the mark itself is painted: centred within the check area. Painting uses this rectangle,
// while hit tests and invalidation use the whole area. It has no meaning while the checks are
// hidden, and DrawItem does not ask for it then.
TRect TgxCustomInnerCheckListBox::GetCheckRect(const TRect& AItemRect) {
  TgxCustomCheckListBox* AList = CheckListBoxContainer();
  const TRect AArea = GetCheckAreaRect(AItemRect);
  const TSize ASize = GetEditCheckSize(gxCanvas(), AList && AList->NativeStyle(), FGlyph, FGlyphCount,
                                       LookAndFeel()->SkinPainter());
  return Bounds(AArea.Left + (AArea.Width() - ASize.cx) / 2, AArea.Top + (AArea.Height() - ASize.cy) / 2,
                ASize.cx, ASize.cy);
}

// The distance from the row's left edge to its text part. The gap before the text is added once,
// whether checks, images or both are shown. With a content offset of 1, a gap of 1, a check area
// of 15 and framed images of 18, the text part starts at 35.
Integer TgxCustomInnerCheckListBox::GetCheckRegionWidth() {
  TgxCustomCheckListBox* AList = CheckListBoxContainer();
  Integer Result = FMetrics.ContentOffset;
  const bool AChecks = AList && AList->ShowChecks();
  if (AChecks || HasImages()) Result += FMetrics.TextAreaOffset;
  if (AChecks) Result += CheckAreaSize().cx;
  if (HasImages()) Result += AList->Images()->Width() + 2 * FMetrics.ImageFrameWidth;
  return Result;
}

// The tallest of the text, the check area and the framed image decides. Text of 16, a check area
// of 15 and an image of 16 with a frame of 1 make a row of 18. The canvas font is replaced on the
// way, as the text must be measured in the font it is drawn with.
Integer TgxCustomInnerCheckListBox::GetStandardItemHeight() {
  TgxCustomCheckListBox* AList = CheckListBoxContainer();
  gxCanvas()->Font()->Assign(AList ? AList->Style()->GetVisibleFont() : Font());
  Integer Result = gxCanvas()->TextHeight(u"Wg");
  if (AList && AList->ShowChecks()) Result = std::max(Result, CheckAreaSize().cy);
  if (HasImages()) Result = std::max(Result, AList->Images()->Height() + 2 * FMetrics.ImageFrameWidth);
  return Result;
}

// The row whose check area holds the point, else -1. Disabled items are reported too: toggling
// filters them through IsItemEnabled, and DrawItem shows them disabled before it looks at the hot
// index.
Integer TgxCustomInnerCheckListBox::GetCheckAt(Integer X, Integer Y) {
  const Integer AIndex = ItemAtPos(TPoint(X, Y), true);
  if (AIndex < 0) return -1;
  return gxRectPtIn(GetCheckAreaRect(ItemRect(AIndex)), X, Y) ? AIndex : -1;
}

void TgxCustomInnerCheckListBox::FullRepaint() {
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TgxCustomInnerCheckListBox::InvalidateItem(Integer AIndex) {
  // The limit is the number of strings, not of check items, because the rectangle comes from the
  // window's rows and the two counts can differ until the strings are synchronized.
  if (!HandleAllocated() || AIndex < 0 || AIndex >= Items()->Count()) return;
  const RECT R = ItemRect(AIndex);
  InvalidateRect(Handle(), &R, TRUE);
}

void TgxCustomInnerCheckListBox::InvalidateCheck(Integer AIndex) {
  // An index of -1 stands for no check and is ignored here, which lets the hot and pressed setters
  // pass their old and new values without testing them.
  if (!HandleAllocated() || AIndex < 0 || AIndex >= Items()->Count()) return;
  const RECT R = GetCheckAreaRect(ItemRect(AIndex));
  InvalidateRect(Handle(), &R, TRUE);
}

// Nothing is invalidated here, since the old indexes may no longer name the rows they were taken
// from.
void TgxCustomInnerCheckListBox::ResetCheckIndexes() {
  FHotCheckIndex = FPressedCheckIndex = FCapturedCheckIndex = FNewPressedCheckIndex = -1;
}

void TgxCustomInnerCheckListBox::SetHotCheckIndex(Integer Value) {
  if (FHotCheckIndex == Value) return;
  // Both the check that loses the hot look and the one that gains it need repainting.
  InvalidateCheck(FHotCheckIndex);
  FHotCheckIndex = Value;
  InvalidateCheck(FHotCheckIndex);
}

void TgxCustomInnerCheckListBox::SetPressedCheckIndex(Integer Value) {
  if (FPressedCheckIndex == Value) return;
  InvalidateCheck(FPressedCheckIndex);
  FPressedCheckIndex = Value;
  InvalidateCheck(FPressedCheckIndex);
}

bool TgxCustomInnerCheckListBox::IsItemEnabled(Integer AIndex) {
  // Accepts any index, so a failed hit test or a missing selection (-1) can be passed in directly
  // and counts as not enabled.
  return AIndex >= 0 && AIndex < FCheckItems->TCollection::Count() && FCheckItems->Items(AIndex)->Enabled();
}

// Scrolling moves the rows beneath a resting mouse without a mouse move, so the hot check is
// looked up again from the cursor position.
void TgxCustomInnerCheckListBox::UpdateHotCheckFromCursor() {
  if (!HandleAllocated()) return;
  const TPoint P = ScreenToClient(GetMouseCursorPos());
  SetHotCheckIndex(GetCheckAt(P.X, P.Y));
}

// The common end of mouse and keyboard toggling. It gives up when there is no container, the item
// is disabled or the data binding refuses edit mode; otherwise unchecked goes to grayed where that
// is allowed, grayed to checked and checked to unchecked.
void TgxCustomInnerCheckListBox::ToggleClickCheck(Integer AIndex) {
  TgxCustomCheckListBox* AList = CheckListBoxContainer();
  if (!AList || !IsItemEnabled(AIndex) || !AList->DataBinding()->SetEditMode()) return;
  TgxCheckListBoxItem* AItem = FCheckItems->Items(AIndex);
  const TgxCheckBoxState APrevState = AItem->State();
  TgxCheckBoxState ANewState = cbsUnchecked;
  switch (APrevState) {
  case cbsUnchecked:
    // Without grayed, or with an integer value that cannot hold it, unchecked goes directly to
    // checked. Choosing grayed there would be turned back into unchecked by SetState, and the
    // check would never get ahead.
    ANewState = FAllowGrayed && AList->ActualEditValueFormat() != cvfInteger ? cbsGrayed : cbsChecked;
    break;
  case cbsGrayed:
    ANewState = cbsChecked;
    break;
  case cbsChecked:
    ANewState = cbsUnchecked;
    break;
  }
  AItem->SetState(ANewState);
  // Raised after SetState, so a handler already sees the new state and the edit value built from
  // it.
  DoClickCheck(AIndex, APrevState, ANewState);
}

void TgxCustomInnerCheckListBox::DoClickCheck(Integer AIndex, TgxCheckBoxState APrevState,
                                              TgxCheckBoxState ANewState) {
  if (OnClickCheck) OnClickCheck(Container(), AIndex, APrevState, ANewState);
}

void TgxCustomInnerCheckListBox::LookAndFeelChanged(TObject* Sender) {
  Inherited::LookAndFeelChanged(Sender);
  TgxCustomCheckListBox* AList = CheckListBoxContainer();
  // A container being destroyed is left alone, as measuring and repainting its rows would use
  // parts that may already be gone.
  if (AList && !AList->ComponentState().Contains(csDestroying)) AList->LookAndFeelChanged();
}

void TgxCustomInnerCheckListBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_LBUTTONDOWN: {
    const TPoint P(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
    // The hit test must precede the inherited handling, because the native list may scroll a
    // partly visible row into view on the press, and the same point would then lie on another row.
    // MouseDown picks up the index stored here.
    FNewPressedCheckIndex = GetCheckAt(P.X, P.Y);
    if (FNewPressedCheckIndex >= 0)
      FNewPressedCheckItemFullyVisible = ClientHeight() >= ItemRect(FNewPressedCheckIndex).Bottom;
    break;
  }
  default:
    break;
  }
  Inherited::WndProc(Message);
  switch (Message.Msg) {
  case WM_VSCROLL:
  case WM_HSCROLL:
  case WM_MOUSEWHEEL:
    UpdateHotCheckFromCursor();
    break;
  default:
    break;
  }
}

void TgxCustomInnerCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  // The stored index serves for one press and is cleared at once, so a later call cannot use it
  // again.
  const Integer AIndex = FNewPressedCheckIndex;
  FNewPressedCheckIndex = -1;
  // The second press of a double click belongs to the double click.
  if (Button != mbLeft || Shift.Contains(ssDouble) || !IsItemEnabled(AIndex)) return;
  // Normally the toggle waits for the release over the same check. With automatic dragging, or
  // with a row cut off at the bottom that the press may scroll away from the mouse, that release
  // cannot be counted on, so the check toggles right away. A row ending at 104 in a client height
  // of 100 is such a case.
  if (DragMode() == dmAutomatic || !FNewPressedCheckItemFullyVisible) {
    ToggleClickCheck(AIndex);
  } else {
    FCapturedCheckIndex = AIndex;
    // DrawItem tests the hot index before the pressed one, so a leftover hot index would hide the
    // pressed look.
    SetHotCheckIndex(-1);
    SetPressedCheckIndex(AIndex);
  }
}

void TgxCustomInnerCheckListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  if (FCapturedCheckIndex >= 0 && DragMode() == dmAutomatic && GetCapture() != Handle())
    FCapturedCheckIndex = -1;
  const Integer AIndex = GetCheckAt(X, Y);
  // While a press is tracked, its check looks pressed just as long as the mouse is over it; other
  // checks do not react. The hot check follows the mouse when none of the three buttons is down.
  if (FCapturedCheckIndex >= 0) {
    SetHotCheckIndex(-1);
    SetPressedCheckIndex(AIndex == FCapturedCheckIndex ? AIndex : -1);
  } else if (!Shift.Contains(ssLeft) && !Shift.Contains(ssRight) && !Shift.Contains(ssMiddle)) {
    SetHotCheckIndex(AIndex);
  }
}

void TgxCustomInnerCheckListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const Integer AIndex = GetCheckAt(X, Y);
  const Integer ACaptured = FCapturedCheckIndex;
  // The tracking is ended before the toggle, because the toggle runs event handlers, which should
  // not find a press still in progress.
  FCapturedCheckIndex = -1;
  SetPressedCheckIndex(-1);
  // Releasing the button anywhere but on the check where it went down cancels the click.
  if (ACaptured >= 0 && AIndex == ACaptured) ToggleClickCheck(AIndex);
  SetHotCheckIndex(AIndex);
}

// FCapturedCheckIndex is kept: when the mouse comes back with the button still down, MouseMove
// shows the check pressed again and the release can still toggle it.
void TgxCustomInnerCheckListBox::MouseLeave() {
  Inherited::MouseLeave();
  SetHotCheckIndex(-1);
  SetPressedCheckIndex(-1);
}

// MouseDown skips the second press of a double click, so its toggle happens here. Two quick clicks
// on a check thus toggle it twice, and the check ends up as fast clicking suggests.
void TgxCustomInnerCheckListBox::DblClick() {
  Inherited::DblClick();
  const Integer AIndex = ItemIndex();
  if (!IsItemEnabled(AIndex)) return;
  const TPoint P = ScreenToClient(GetMouseCursorPos());
  // With FAllowDblClickToggle a double click anywhere on the selected row counts, otherwise just
  // one on its check area.
  if (FAllowDblClickToggle ? ItemAtPos(P, true) == AIndex : GetCheckAt(P.X, P.Y) == AIndex)
    ToggleClickCheck(AIndex);
}

void TgxCustomInnerCheckListBox::KeyPress(Char& Key) {
  // Space toggles the selected item; with no selection the index is -1 and nothing happens. The
  // key is still passed on to the inherited handling.
  if (Key == u' ') ToggleClickCheck(ItemIndex());
  Inherited::KeyPress(Key);
}

void TgxCustomInnerCheckListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  if (TgxCustomCheckListBox* AList = CheckListBoxContainer())
    AList->DrawItem(gxCanvas(), Index, Rect, State);
  else
    Inherited::DrawItem(Index, Rect, State);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomCheckListBox

void TgxCustomCheckListBox::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FEditValue = Variant(Int64{0});
  // The same default is published for EditValueFormat; change both together.
  FEditValueFormat = cvfInteger;
  FDataBinding = New<TgxCustomDataBinding>(this, nullptr);
  FInnerCheckListBox = static_cast<TgxCustomInnerCheckListBox*>(
      NewOf<TgxCustomInnerCheckListBox>(GetInnerCheckListBoxClass(), static_cast<TComponent*>(this)));
  FInnerCheckListBox->SetParent(this);
  FInnerCheckListBox->LookAndFeel()->SetMasterLookAndFeel(Style()->LookAndFeel());
  // Hooked up before the control is used, so later changes of the items are reported to
  // ItemsChanged.
  Items()->SetOnChange([this](TgxOwnedInterfacedCollection* S, TCollectionItem* I) { ItemsChanged(S, I); });
  SetInnerControl(FInnerCheckListBox);
  FDataBinding->SetVisualControl(FInnerCheckListBox);
  FImagesChangeLink = New<TChangeLink>();
  // A change inside the image list can alter its size or count, and with them the row height, so
  // it is handled like a change of look.
  FImagesChangeLink->SetOnChange([this](TObject*) { LookAndFeelChanged(); });
  SetBounds(Left(), Top(), 121, 97);
  LookAndFeelChanged();
}

void TgxCustomCheckListBox::Destroy() {
  // The link has to leave the image list before it is freed, or the list would go on notifying a
  // dead object.
  if (FImages) FImages->UnRegisterChanges(FImagesChangeLink);
  FreeAndNil(FImagesChangeLink);
  if (FDataBinding) FDataBinding->Free();
  FDataBinding = nullptr;
  Inherited::Destroy();
}

TClass TgxCustomCheckListBox::GetInnerCheckListBoxClass() {
  return TgxCustomInnerCheckListBox::StaticClass();
}

void TgxCustomCheckListBox::CreateHandle() {
  Inherited::CreateHandle();
  // Items may have been added before the window existed; the strings are rebuilt when the counts
  // differ. The row height follows in LookAndFeelChanged, which can set it just on an existing
  // window.
  if (FInnerCheckListBox->Items()->Count() != Count()) SynchronizeInnerListBoxItems();
  LookAndFeelChanged();
}

void TgxCustomCheckListBox::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  Inherited::GetChildren(
      [&](TComponent* AChild) {
        // The inner list is made by Create, so it is kept out of the enumeration; filed as a
        // child, it would be created a second time on reading.
        if (AChild != FInnerCheckListBox) Proc(AChild);
      },
      Root);
}

void TgxCustomCheckListBox::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // The image list is being destroyed elsewhere, so the reference to it is dropped before it can
  // dangle.
  if (Operation == opRemove && AComponent == FImages) SetImages(nullptr);
}

// Moves both the change link and the free notification from the old image list to the new one. The
// list is referenced, not owned; null removes the images.
void TgxCustomCheckListBox::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  if (FImages) {
    FImages->UnRegisterChanges(FImagesChangeLink);
    FImages->RemoveFreeNotification(this);
  }
  FImages = Value;
  if (FImages) {
    FImages->RegisterChanges(FImagesChangeLink);
    FImages->FreeNotification(this);
  }
  LookAndFeelChanged();
}

void TgxCustomCheckListBox::SetImageLayout(TgxCheckListBoxImageLayout Value) {
  if (FImageLayout == Value) return;
  FImageLayout = Value;
  // The order of check and image changes their positions but not the row height or the width of
  // the check region, so a repaint is enough.
  FInnerCheckListBox->FullRepaint();
}

void TgxCustomCheckListBox::SetListStyle(TListBoxStyle Value) {
  // The inner list is owner-drawn: fixed at the standard height, or variable with OnMeasureItem per row
  // (from the standard height).
  FListStyle = Value;
  FInnerCheckListBox->SetStyle(Value == lbOwnerDrawVariable ? lbOwnerDrawVariable : lbOwnerDrawFixed);
}

void TgxCustomCheckListBox::SetOnMeasureItem(TMeasureItemEvent Value) {
  // An empty handler must not be wrapped below: the inner event would then count as set and call
  // an empty function.
  if (!Value) {
    FInnerCheckListBox->OnMeasureItem = nullptr;
    return;
  }
  // The list's own measuring reports the control, not its inner list.
  FInnerCheckListBox->OnMeasureItem = [this, Value](TWinControl*, Integer AIndex, Integer& AHeight) {
    Value(this, AIndex, AHeight);
  };
}

// --- integral height

bool TgxCustomCheckListBox::UsesIntegralHeight() {
  // While loading, the height read is kept as it is. With left, right or client alignment the
  // parent dictates the height, and rounding it would work against the layout.
  return FIntegralHeight && !ComponentState().Contains(csLoading) && Align() != alLeft &&
         Align() != alRight && Align() != alClient;
}

// Rounds a height down to whole rows plus borders, but never below one row. With rows of 16 and
// borders of 4 in total the candidates are 20, 36, 52 and 68: a height of 60 gives 52, while 10
// gives 20.
Integer TgxCustomCheckListBox::GetOptimalHeight(Integer AHeight) {
  const Integer AItemHeight = FInnerCheckListBox->GetStandardItemHeight();
  // Without a positive row height the loop below would never reach AHeight.
  if (AItemHeight <= 0) return AHeight;
  TRect ABorders;
  GetBorderExtent(ABorders);
  const Integer AFullTextWidth = Width() - ABorders.Left - ABorders.Right;
  const Integer AScrollWidth = 0; // the inner list has no horizontal extent
  Integer AResult = -1;
  for (Integer ARows = 1;; ++ARows) {
    Integer ATextWidth = AFullTextWidth;
    if (Count() > ARows) ATextWidth -= GetSystemMetrics(SM_CXVSCROLL);
    Integer ARowsHeight = ABorders.Top + ABorders.Bottom + ARows * AItemHeight;
    if (AScrollWidth > 0 && ATextWidth < AScrollWidth + 4) ARowsHeight += GetSystemMetrics(SM_CYHSCROLL);
    if (ARowsHeight == AHeight) return AHeight;
    if (ARowsHeight > AHeight) return AResult < 0 ? ARowsHeight : AResult;
    AResult = ARowsHeight;
  }
}

void TgxCustomCheckListBox::SetIntegralHeight(bool Value) {
  if (FIntegralHeight == Value) return;
  FIntegralHeight = Value;
  if (UsesIntegralHeight()) SetHeight(GetOptimalHeight(Height()));
}

bool TgxCustomCheckListBox::CanResize(Integer& NewWidth, Integer& NewHeight) {
  const bool Result = Inherited::CanResize(NewWidth, NewHeight);
  if (Result && UsesIntegralHeight()) NewHeight = GetOptimalHeight(NewHeight);
  return Result;
}

void TgxCustomCheckListBox::DoSetSize() {
  Inherited::DoSetSize();
  if (UsesIntegralHeight()) {
    const Integer AHeight = GetOptimalHeight(Height());
    // Setting the height may lead back here. A height already rounded is returned unchanged by
    // GetOptimalHeight (52 stays 52), so the comparison ends the recursion.
    if (AHeight != Height()) SetHeight(AHeight);
  }
}

namespace {
// The last of the list-box messages (LB_ADDSTRING is the first).
constexpr UINT kLastListBoxMessage = 0x01B3;
} // namespace

void TgxCustomCheckListBox::WndProc(TMessage& Message) {
  // List-box messages sent to the outer control are meant for the list, so they are passed to the
  // inner window and its result is returned. Until that window exists they take the inherited
  // path.
  if (Message.Msg >= LB_ADDSTRING && Message.Msg <= kLastListBoxMessage && FInnerCheckListBox &&
      FInnerCheckListBox->HandleAllocated()) {
    Message.Result = SendMessageW(FInnerCheckListBox->Handle(), Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  Inherited::WndProc(Message);
  // A change of the selection can scroll the list, so the external scroll bars are refreshed
  // afterwards.
  if (Message.Msg == WM_COMMAND && HIWORD(Message.WParam) == LBN_SELCHANGE && FInnerCheckListBox)
    FInnerCheckListBox->SetExternalScrollBarsParameters();
}

bool TgxCustomCheckListBox::IsReadOnly() {
  return FDataBinding->IsControlReadOnly();
}

TgxCheckStatesValueFormatEx TgxCustomCheckListBox::ActualEditValueFormat() const {
  // Custom needs both handlers, as the value has to be translated in both directions; with just
  // one of them the set format still counts here.
  return OnCheckStatesToEditValue && OnEditValueToCheckStates ? cvfCustom : FEditValueFormat;
}

// 64 items are accepted with an integer value, 65 raise the exception. Other formats have no limit
// here.
void TgxCustomCheckListBox::CheckEditValueFormat() {
  if (ActualEditValueFormat() == cvfInteger && Count() > 64)
    throw EkxException(gxGetResourceString(&gxSCheckControlIncorrectItemCount));
}

void TgxCustomCheckListBox::ItemsChanged(TgxOwnedInterfacedCollection*, TCollectionItem*) {
  // Items are added one at a time; a list of more than 64 keeps the first 64 in an integer value (see
  // UpdateCheckStates), so a change of the items never raises.
}

void TgxCustomCheckListBox::SetEditValueFormat(TgxCheckStatesValueFormat Value) {
  if (FEditValueFormat == Value) return;
  const TgxCheckStatesValueFormat AOld = FEditValueFormat;
  // The field is set before the check, because CheckEditValueFormat reads it through
  // ActualEditValueFormat. If the check raises, the old format is put back and the exception goes
  // on.
  FEditValueFormat = Value;
  try {
    CheckEditValueFormat();
  } catch (...) {
    FEditValueFormat = AOld;
    throw;
  }
  // Modified states are kept and the value is rewritten in the new format; an unmodified value is
  // kept instead and read anew in that format.
  if (FIsModified) {
    if (Value == cvfInteger) {
      // The lock stops each SetState from rebuilding the value. It ends with this block, and the
      // value is then built once for all items.
      Items()->LockChanged(true);
      auto AUnlock = Finally([this] { Items()->LockChanged(false); });
      for (Integer I = 0; I < Count(); ++I)
        if (Items()->Items(I)->State() == cbsGrayed) Items()->Items(I)->SetState(cbsUnchecked);
    }
    UpdateEditValue();
  } else {
    UpdateCheckStates();
  }
}

void TgxCustomCheckListBox::SetItems(TgxCheckListBoxItems* Value) {
  Items()->Assign(Value);
  DataChange();
}

void TgxCustomCheckListBox::SetShowChecks(bool Value) {
  if (FShowChecks == Value) return;
  FShowChecks = Value;
  LookAndFeelChanged();
  FDataBinding->Reset();
}

void TgxCustomCheckListBox::SetEditValue(const Variant& Value) {
  // Cleared first, so that from now on the value leads and Update derives the states from it. The
  // states are recalculated even for an equal value; the event needs an exact difference.
  FIsModified = false;
  const Variant AOld = FEditValue;
  FEditValue = Value;
  UpdateCheckStates();
  if (OnEditValueChanged && !InternalVarEqualsExact(AOld, FEditValue)) OnEditValueChanged(this);
}

void TgxCustomCheckListBox::DoEditValueChanged() {
  if (OnEditValueChanged) OnEditValueChanged(this);
}

// The way from value to states. Its counterpart is UpdateEditValue, and the change lock keeps the
// one from setting off the other.
void TgxCustomCheckListBox::UpdateCheckStates() {
  TgxCheckStates AStates;
  if (OnEditValueToCheckStates) {
    // A handler starts with one unchecked entry per item and needs to fill in just the others.
    AStates.assign(static_cast<size_t>(Count()), cbsUnchecked);
    OnEditValueToCheckStates(this, FEditValue, AStates);
  } else {
    CalculateCheckStates(FEditValue, Items(), FEditValueFormat, AStates);
  }
  // An integer value holds the first 64 items; the others keep their own states.
  const bool AInteger = ActualEditValueFormat() == cvfInteger;
  // Without the lock SetState would call UpdateEditValue, which would overwrite the value being
  // read and mark the list as modified.
  Items()->LockChanged(true);
  auto AUnlock = Finally([this] { Items()->LockChanged(false); });
  // The array may be shorter than the list, for example after a handler resized it; items beyond
  // its end keep their states.
  for (Integer I = 0; I < Count() && I < static_cast<Integer>(AStates.size()); ++I)
    if (!AInteger || I < 64) Items()->Items(I)->SetState(AStates[static_cast<size_t>(I)]);
}

// The way from states to value: collects the states of all items, lets the handler or the format
// turn them into a value and marks the list as modified. The event is raised just when the value
// really differs.
void TgxCustomCheckListBox::UpdateEditValue() {
  TgxCheckStates AStates;
  for (Integer I = 0; I < Count(); ++I)
    AStates.push_back(Items()->Items(I)->State());
  Variant AValue;
  if (OnCheckStatesToEditValue)
    OnCheckStatesToEditValue(this, AStates, AValue);
  else
    AValue = CalculateCheckStatesValue(AStates, Items(), FEditValueFormat);
  const Variant AOld = FEditValue;
  FEditValue = AValue;
  FIsModified = true;
  if (OnEditValueChanged && !InternalVarEqualsExact(AOld, FEditValue)) DoEditValueChanged();
}

void TgxCustomCheckListBox::SynchronizeInnerListBoxItems() {
  TStrings* AStrings = FInnerCheckListBox->Items();
  // Clearing the strings loses selection and scroll position, so both are saved and restored
  // within the new count. Selection 7 with 5 strings left becomes 4; with no strings it becomes -1
  // and the top index 0.
  const Integer AItemIndex = FInnerCheckListBox->ItemIndex();
  const Integer ATopIndex = FInnerCheckListBox->TopIndex();
  // With redraw off the list's window and scroll bars catch up once at the end, not after every string.
  const bool ARedraw = FInnerCheckListBox->HandleAllocated() && !FInnerCheckListBox->IsRedrawLocked();
  if (ARedraw) FInnerCheckListBox->Perform(WM_SETREDRAW, 0, static_cast<LPARAM>(0));
  AStrings->BeginUpdate();
  // Runs on an exception too, so the list is not left with updates or redrawing switched off.
  auto AEnd = Finally([&] {
    AStrings->EndUpdate();
    if (ARedraw) {
      FInnerCheckListBox->Perform(WM_SETREDRAW, 1, static_cast<LPARAM>(0));
      FInnerCheckListBox->FullRepaint();
    }
    FInnerCheckListBox->SetItemIndex(std::min(AItemIndex, AStrings->Count() - 1));
    FInnerCheckListBox->SetTopIndex(std::min(ATopIndex, std::max(0, AStrings->Count() - 1)));
  });
  AStrings->Clear();
  for (Integer I = 0; I < Count(); ++I)
    AStrings->Add(Items()->Items(I)->Text());
}

void TgxCustomCheckListBox::LookAndFeelChanged() {
  TgxLookAndFeel* ALookAndFeel = Style()->LookAndFeel();
  FNativeStyle = AreVisualStylesMustBeUsed(ALookAndFeel->NativeStyle(), totButton);
  // Native drawing ignores the map. Otherwise the look-and-feel kind is used as an index, so a new
  // kind needs an entry in ABorderStyleMap.
  FCheckBorderStyle = FNativeStyle ? ebs3D : ABorderStyleMap[ALookAndFeel->Kind()];
  if (!FInnerCheckListBox) return;
  if (FInnerCheckListBox->HandleAllocated()) {
    if (FInnerCheckListBox->Style() == lbOwnerDrawFixed || FInnerCheckListBox->Style() == lbStandard ||
        FInnerCheckListBox->Style() == lbOwnerDrawVariable)
      FInnerCheckListBox->SetItemHeight(FInnerCheckListBox->GetStandardItemHeight());
    FInnerCheckListBox->SetExternalScrollBarsParameters();
  }
  FInnerCheckListBox->FullRepaint();
}

void TgxCustomCheckListBox::DrawItemText(TgxCanvas* ACanvas, const String& AText, TRect R) {
  UINT AFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (UseRightToLeftAlignment() ? DT_RIGHT : DT_LEFT);
  // The background is already filled, perhaps in the selection colour, so the text is drawn
  // transparently. DT_NOPREFIX above makes an ampersand in an item appear as itself.
  const Integer AOldMode = SetBkMode(ACanvas->Handle(), TRANSPARENT);
  gxDrawText(ACanvas->Handle(), AText, R, AFlags);
  SetBkMode(ACanvas->Handle(), AOldMode);
}

// Paints a row from left to right: check region, mark, image, then the text part with its own
// background. The widths come from the same inner-list methods as the hit tests, so what is drawn
// and what reacts to the mouse agree.
void TgxCustomCheckListBox::DrawItem(TgxCanvas* ACanvas, Integer AIndex, const TRect& ARect,
                                     TOwnerDrawState AState) {
  // The window's rows and the items can briefly differ in number, so a row without an item is
  // skipped.
  if (AIndex < 0 || AIndex >= Count()) return;
  TgxCustomInnerCheckListBox* AInner = FInnerCheckListBox;
  TgxCheckListBoxItem* AItem = Items()->Items(AIndex);
  TgxCustomLookAndFeelPainter* APainter = Style()->LookAndFeel()->Painter();
  ACanvas->Font()->Assign(Style()->GetVisibleFont());
  const bool AEnabled = Enabled() && AItem->Enabled();
  const TColor ABackground = AInner->Color();
  // The check region, then the text part right of it.
  TRect ATextRect = ARect;
  ATextRect.Left += AInner->GetCheckRegionWidth();
  if (FShowChecks) {
    ACanvas->FillRect(TRect(ARect.Left, ARect.Top, ATextRect.Left, ARect.Bottom), ABackground);
    TgxEditCheckState ACheckState = ecsNormal;
    // The order decides: disabled beats hot, and hot beats pressed.
    if (!AEnabled)
      ACheckState = ecsDisabled;
    else if (AIndex == AInner->HotCheckIndex())
      ACheckState = ecsHot;
    else if (AIndex == AInner->PressedCheckIndex())
      ACheckState = ecsPressed;
    TgxEditBorderStyle ABorderStyle = FCheckBorderStyle;
    // A flat mark, unless drawn natively, is raised to the 3D border while the mouse is on it or
    // presses it.
    if (ABorderStyle == ebsFlat && !FNativeStyle && (ACheckState == ecsHot || ACheckState == ecsPressed))
      ABorderStyle = ebs3D;
    TgxCustomLookAndFeelPainter* ASkinPainter = AInner->LookAndFeel()->SkinPainter();
    DrawEditCheck(ACanvas, AInner->GetCheckRect(ARect), AItem->State(), ACheckState, AInner->Glyph(),
                  AInner->GlyphCount(), ABorderStyle, FNativeStyle, clBtnText, ABackground, true,
                  IsDesigning(), false, true, ASkinPainter, nssGrayedChecked);
  } else if (AInner->HasImages())
    ACanvas->FillRect(TRect(ARect.Left, ARect.Top, ATextRect.Left, ARect.Bottom), ABackground);
  // An index outside the image list, such as the default -1, leaves the image's place empty, and
  // the texts stay aligned.
  if (AInner->HasImages() && AItem->ImageIndex() >= 0 && AItem->ImageIndex() < FImages->Count()) {
    const TRect AImageRect = AInner->GetImageRect(ARect);
    gxDrawImage(ACanvas->Handle(), AImageRect, AImageRect, nullptr, FImages, AItem->ImageIndex(),
                EnabledImageDrawModeMap[AEnabled ? 1 : 0]);
  }
  TColor ABrushColor = ABackground, AFontColor = Style()->GetVisibleFont()->Color();
  // Selection colours cover just the text part and win over the disabled colour. They are not
  // shown at design time.
  if (AState.Contains(odSelected) && !IsDesigning()) {
    ABrushColor = APainter->DefaultSelectionColor();
    AFontColor = APainter->DefaultSelectionTextColor();
  } else if (!AEnabled) {
    const TColor APainterColor = APainter->DefaultEditorTextColor(true);
    AFontColor = APainterColor == clDefault ? StyleDisabled()->TextColor() : APainterColor;
  }
  ACanvas->FillRect(ATextRect, ABrushColor);
  ACanvas->Font()->SetColor(AFontColor);
  TRect AText = ATextRect;
  AText.Left += AInner->GetMetrics().TextOffset;
  DrawItemText(ACanvas, AItem->Text(), AText);
  // Called last, so a handler paints over the finished row.
  if (OnDrawItem) OnDrawItem(this, AIndex, ARect, AState);
}

Integer TgxCustomCheckListBox::GetHeight(Integer ARowCount) {
  TRect ABorders;
  GetBorderExtent(ABorders);
  // The height for a given number of rows, which GetOptimalHeight leaves unchanged: 3 rows of 16
  // with borders of 4 make 52.
  return ARowCount * FInnerCheckListBox->GetStandardItemHeight() + ABorders.Top + ABorders.Bottom;
}

// The control width at which the item's text fits, measured in the visible font. AIndex is used
// unchecked and must name an existing item.
Integer TgxCustomCheckListBox::GetItemWidth(Integer AIndex) {
  TRect ABorders;
  GetBorderExtent(ABorders);
  TgxCanvas* ACanvas = FInnerCheckListBox->gxCanvas();
  ACanvas->Font()->Assign(Style()->GetVisibleFont());
  return ABorders.Left + ABorders.Right + FInnerCheckListBox->GetCheckRegionWidth() +
         ACanvas->TextWidth(Items()->Items(AIndex)->Text()) +
         FInnerCheckListBox->GetMetrics().TextWidthCorrection;
}

// Empty values are left to AAllowEmpty. Numbers pass, and so do strings that read as a number:
// "12" does, "abc" does not.
bool TgxCustomCheckListBox::IsValueValid(const Variant& AValue, bool AAllowEmpty) {
  if (IsVarEmpty(AValue)) return AAllowEmpty;
  if (VarIsNumeric(AValue)) return true;
  return VarIsStr(AValue) &&
         (IsValidStringForInt(VarToStr(AValue)) || IsValidStringForDouble(VarToStr(AValue)));
}

// ---------------------------------------------------------------------------------------------------
// TgxCheckListBox

void TgxCheckListBox::PublishProperties(TPropertyTable& T) {
  using C = TgxCheckListBox;
  T.Bool(u"AllowDblClickToggle", &C::AllowDblClickToggle, &C::SetAllowDblClickToggle).Default(true);
  T.Bool(u"AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed).Default(false);
  // The format comes before the items, whose states are then read in it.
  T.Enum(u"EditValueFormat", &C::EditValueFormat, &C::SetEditValueFormat, kValueFormatNames)
      .Default(cvfInteger);
  T.Int(u"GlyphCount", &C::GlyphCount, &C::SetGlyphCount).Default(6);
  static const char16_t* const kImageLayoutNames[] = {u"ilBeforeChecks", u"ilAfterChecks"};
  T.Component(u"Images", &C::Images, &C::SetImages);
  T.Enum(u"ImageLayout", &C::ImageLayout, &C::SetImageLayout, kImageLayoutNames).Default(ilBeforeChecks);
  T.Bool(u"IntegralHeight", &C::IntegralHeight, &C::SetIntegralHeight).Default(false);
  T.Bool(u"ShowChecks", &C::ShowChecks, &C::SetShowChecks).Default(true);
  T.Bool(u"Sorted", &C::Sorted, &C::SetSorted).Default(false);
  T.Object(u"Items", &C::Items);
  // The value last: read, it sets the states of the items read before it.
  T.Var(u"EditValue", &C::EditValue, &C::SetEditValue);
}

// ---------------------------------------------------------------------------------------------------
// The unit

void gxCheckListBoxUnitFinalize() {
  if (!FUnitRegistered) return;
  FUnitRegistered = false;
  UnRegisterClass(TgxCheckListBox::StaticClass());
}

void gxCheckListBoxUnitInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  // Without a loader the flag stays false, so a later call can still register the class.
  if (!ALoader) return;
  FUnitRegistered = true;
  RegisterClass(TgxCheckListBox::StaticClass());
  // The shut-down is handed to the loader; called again directly, it returns at once because the
  // flag is already cleared.
  ALoader->AddUnit(nullptr, &gxCheckListBoxUnitFinalize);
}
