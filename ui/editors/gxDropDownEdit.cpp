/*
 * Gives an edit control its popup window: the settings and button glyph behind it, the view data
 * that paints the arrow button, and the control that opens and closes the popup. Opening has two
 * stages: DropDown prepares, sizes and places the window and posts gxMsgShowPopupWindow to it, and
 * PopupWindowShowed completes the work once the window is up. Closing starts in CloseUp, which may
 * select and post a value first, and ends in PopupWindowClosed, which fires the closing events.
 * FPopupInitialized pairs the init step with the finalize step, and FCloseUpReason carries the
 * reason from CloseUp to those events. The show message is only posted, so between the stages the
 * popup is pending and not yet visible.
 */
#include "ui/editors/gxDropDownEdit.h"

#include <algorithm>

#include "platform/forms/Messages.h"
#include "platform/runtime/Finally.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxVariants.h"
#include "ui/foundation/kxCore.h"

namespace {

// An event of the drop-down's properties: the editor's own first, then a bound repository item's.
template <class M, class... A> void FireDropDownEvent(TgxCustomDropDownEdit* AEdit, M AMember, A&... Args) {
  // The arguments are passed on as lvalue references, so the second handler sees what the first
  // has written, for example to CanClose in the close query. When both pointers are the same
  // object the handler runs once.
  TgxCustomDropDownEditProperties* AOwn = AEdit->Properties();
  TgxCustomDropDownEditProperties* AActive = AEdit->ActiveProperties();
  if (AOwn && AOwn->*AMember) (AOwn->*AMember)(AEdit, Args...);
  if (AActive && AActive != AOwn && AActive->*AMember) (AActive->*AMember)(AEdit, Args...);
}

// Control characters (below 0x20, so Enter, Escape and Backspace too) and Delete's 0x7F do not
// count as typing and do not open the popup.
bool IsPrintable(Char AKey) {
  return AKey >= 0x20 && AKey != 0x7F;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxCustomDropDownEditProperties

void TgxCustomDropDownEditProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  // New properties start with one arrow button; a glyph may later change its kind through
  // ApplyButtonGlyphRule.
  Buttons()->Add()->SetKind(bkDown);
}

TClass TgxCustomDropDownEditProperties::GetPopupWindowClass() {
  return TgxCustomEditPopupWindow::StaticClass();
}

TgxEditSupportedOperations TgxCustomDropDownEditProperties::GetSupportedOperations() {
  TgxEditSupportedOperations Result = Inherited::GetSupportedOperations();
  Result.Exclude(esoEditingAutoHeight);
  return Result;
}

TClass TgxCustomDropDownEditProperties::GetContainerClass() const {
  return TgxCustomDropDownEdit::StaticClass();
}

TClass TgxCustomDropDownEditProperties::GetViewDataClass() const {
  return TgxCustomDropDownEditViewData::StaticClass();
}

void TgxCustomDropDownEditProperties::SetKeepArrowButtonPressedWhenDroppedDown(bool Value) {
  // An equal value returns early, so Changed is raised only for a real change; the other setters
  // with this guard follow the same pattern.
  if (FKeepArrowButtonPressedWhenDroppedDown == Value) return;
  FKeepArrowButtonPressedWhenDroppedDown = Value;
  Changed();
}

TAlignment TgxCustomDropDownEditProperties::PopupAlignment() const {
  // Indexed by FPopupHorzAlignment, so the entries must stay in the order of the TgxPopupAlignHorz
  // values: left, centre, right.
  static constexpr TAlignment AAlignments[] = {taLeftJustify, taCenter, taRightJustify};
  return AAlignments[FPopupHorzAlignment];
}

// The counterpart of PopupAlignment: it translates the published TAlignment into the stored type;
// whatever is neither left nor centre becomes right.
void TgxCustomDropDownEditProperties::SetPopupAlignment(TAlignment Value) {
  SetPopupHorzAlignment(Value == taLeftJustify ? pahLeft : Value == taCenter ? pahCenter : pahRight);
}

void TgxCustomDropDownEditProperties::SetPopupHorzAlignment(TgxPopupAlignHorz Value) {
  if (FPopupHorzAlignment == Value) return;
  FPopupHorzAlignment = Value;
  Changed();
}

void TgxCustomDropDownEditProperties::SetPopupClientEdge(bool Value) {
  if (FPopupClientEdge == Value) return;
  FPopupClientEdge = Value;
  Changed();
}

void TgxCustomDropDownEditProperties::SetPopupSizeable(bool Value) {
  if (FPopupSizeable == Value) return;
  FPopupSizeable = Value;
  Changed();
}

void TgxCustomDropDownEditProperties::SetPopupSysPanelStyle(bool Value) {
  if (FPopupSysPanelStyle == Value) return;
  FPopupSysPanelStyle = Value;
  Changed();
}

void TgxCustomDropDownEditProperties::SetPopupWidth(Integer Value) {
  // Zero is kept as a value of its own, outside the minimum. With a minimum of 100, a width of 50
  // becomes 100, while 0 and -5 both become 0.
  FPopupWidth = Value <= 0 ? 0 : std::max(Value, FPopupMinWidth);
}

void TgxCustomDropDownEditProperties::SetPopupHeight(Integer Value) {
  // Unlike the width, the height has no exception for zero: with a minimum of 30, a height of 0
  // becomes 30.
  FPopupHeight = std::max(Value, FPopupMinHeight);
}

void TgxCustomDropDownEditProperties::SetPopupMinWidth(Integer Value) {
  FPopupMinWidth = std::max(Value, 0);
  // Passing the current width through its setter again restores the rule that a non-zero width is
  // not below the minimum. A width of 80 grows to 120 when the minimum becomes 120, and stays 120
  // when the minimum is lowered later.
  SetPopupWidth(FPopupWidth);
}

void TgxCustomDropDownEditProperties::SetPopupMinHeight(Integer Value) {
  FPopupMinHeight = std::max(Value, 0);
  SetPopupHeight(FPopupHeight);
}

// Returns null for an index outside the button collection instead of failing, so callers must test
// the result; an index may outlive the button it pointed to.
TgxEditButton* TgxCustomDropDownEditProperties::GlyphButton(Integer AIndex) {
  return AIndex >= 0 && AIndex < Buttons()->Count() ? Buttons()->Items(AIndex) : nullptr;
}

// Keeps kind and glyph in step: a button with a glyph is bkGlyph, and a bkGlyph button that has
// lost its glyph falls back to the arrow. Other kinds without a glyph are left as they are.
void TgxCustomDropDownEditProperties::ApplyButtonGlyphRule(TgxEditButton* AButton) {
  if (!AButton) return;
  if (AButton->HasGlyph())
    AButton->SetKind(bkGlyph);
  else if (AButton->Kind() == bkGlyph)
    AButton->SetKind(bkDown);
}

TBitmap* TgxCustomDropDownEditProperties::ButtonGlyph() {
  TgxEditButton* AButton = GlyphButton(FGlyphButtonIndex);
  return AButton ? AButton->Glyph() : nullptr;
}

bool TgxCustomDropDownEditProperties::HasButtonGlyph() {
  TgxEditButton* AButton = GlyphButton(FGlyphButtonIndex);
  return AButton && AButton->HasGlyph();
}

// The default of ImmediateDropDownWhenActivated is a parameter, so a caller can publish the same
// set of properties with a different default for that one.
void TgxCustomDropDownEditProperties::PublishDropDownProperties(TPropertyTable& T,
                                                                bool AImmediateDropDownWhenActivatedDefault) {
  using C = TgxCustomDropDownEditProperties;
  // These names follow the order of TAlignment's own values (left, right, centre), which differs
  // from the order of the table in PopupAlignment. The two must not be merged.
  static const char16_t* const AAlignments[] = {u"taLeftJustify", u"taRightJustify", u"taCenter"};
  T.Object(u"ButtonGlyph", &C::ButtonGlyph).Stored(&C::HasButtonGlyph);
  T.Bool(u"ImmediateDropDown", &C::ImmediateDropDown, &C::SetImmediateDropDown).Stored(false);
  T.Bool(u"ImmediateDropDownWhenActivated", &C::ImmediateDropDownWhenActivated,
         &C::SetImmediateDropDownWhenActivated)
      .Default(AImmediateDropDownWhenActivatedDefault);
  T.Bool(u"ImmediateDropDownWhenKeyPressed", &C::ImmediateDropDownWhenKeyPressed,
         &C::SetImmediateDropDownWhenKeyPressed)
      .Default(true);
  T.Bool(u"ImmediatePopup", &C::ImmediatePopup, &C::SetImmediatePopup).Stored(false);
  T.Enum(u"PopupAlignment", &C::PopupAlignment, &C::SetPopupAlignment, AAlignments).Default(taLeftJustify);
  T.Event(u"OnCloseUp", &C::OnCloseUp);
  T.Event(u"OnInitPopup", &C::OnInitPopup);
  T.Event(u"OnPopup", &C::OnPopup);
}

void TgxCustomDropDownEditProperties::SetButtonGlyph(TBitmap* Value) {
  TgxEditButton* AButton = GlyphButton(FGlyphButtonIndex);
  if (!AButton) return;
  // The glyph and the kind change inside one update bracket, and Finally closes the bracket even
  // when a setter throws.
  BeginUpdate();
  auto AEnd = Finally([this] { EndUpdate(); });
  // A null or empty bitmap removes the glyph, after which the rule below turns a glyph button back
  // into an arrow.
  AButton->SetGlyph(Value && !Value->Empty() ? Value : nullptr);
  ApplyButtonGlyphRule(AButton);
}

void TgxCustomDropDownEditProperties::SetGlyphButtonIndex(Integer Value) {
  if (FGlyphButtonIndex == Value) return;
  BeginUpdate();
  auto AEnd = Finally([this] { EndUpdate(); });
  TgxEditButton* AOld = GlyphButton(FGlyphButtonIndex);
  TgxEditButton* ANew = GlyphButton(Value);
  // The glyph moves with the index. Going from 0 to 1 with two buttons gives button 1 the glyph
  // and bkGlyph, then clears button 0, which returns to bkDown. The old button is cleared last
  // because the glyph is read from it. If either button is missing, the glyph stays where it is
  // and only the index changes.
  if (AOld && ANew && AOld->HasGlyph()) {
    ANew->SetGlyph(AOld->Glyph());
    ANew->SetKind(bkGlyph);
    AOld->SetGlyph(nullptr);
    ApplyButtonGlyphRule(AOld);
  }
  FGlyphButtonIndex = Value;
}

void TgxCustomDropDownEditProperties::DoChanged() {
  // The kind is settled before the inherited notification, so whoever is told of the change
  // already finds the button in its final form.
  if (TgxEditButton* AButton = GlyphButton(DropDownButtonVisibleIndex())) {
    // A kind changed here is part of the change being told.
    BeginUpdate();
    auto AEnd = Finally([this] { EndUpdate(false); });
    ApplyButtonGlyphRule(AButton);
  }
  Inherited::DoChanged();
}

// Copies the settings of another drop-down's properties; a source of another class contributes
// only what the inherited method takes from it.
void TgxCustomDropDownEditProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  auto* ASource = dynamic_cast<TgxCustomDropDownEditProperties*>(AProperties);
  if (!ASource) return;
  // The index comes first because it selects the button that receives the glyph on this side and
  // the one that supplies it on the source's side.
  FGlyphButtonIndex = ASource->FGlyphButtonIndex;
  if (TgxEditButton* AButton = GlyphButton(FGlyphButtonIndex)) {
    TgxEditButton* ASourceButton = ASource->GlyphButton(FGlyphButtonIndex);
    // A source without the button, or without a glyph on it, clears the glyph here instead of
    // leaving the old one.
    AButton->SetGlyph(ASourceButton && ASourceButton->HasGlyph() ? ASourceButton->Glyph() : nullptr);
    ApplyButtonGlyphRule(AButton);
  }
  // The fields are written directly, not through their setters, so Changed is not raised for each
  // of them and the order of sizes and minimums does not matter: the source's values are taken as
  // they stand. A new setting has to be added to this list by hand.
  FImmediateDropDownWhenActivated = ASource->FImmediateDropDownWhenActivated;
  FImmediateDropDownWhenKeyPressed = ASource->FImmediateDropDownWhenKeyPressed;
  FKeepArrowButtonPressedWhenDroppedDown = ASource->FKeepArrowButtonPressedWhenDroppedDown;
  FPopupAutoSize = ASource->FPopupAutoSize;
  FPopupClientEdge = ASource->FPopupClientEdge;
  FPopupDirection = ASource->FPopupDirection;
  FPopupMinHeight = ASource->FPopupMinHeight;
  FPopupMinWidth = ASource->FPopupMinWidth;
  FPopupHeight = ASource->FPopupHeight;
  FPopupHorzAlignment = ASource->FPopupHorzAlignment;
  FPopupSizeable = ASource->FPopupSizeable;
  FPopupSysPanelStyle = ASource->FPopupSysPanelStyle;
  FPopupVertAlignment = ASource->FPopupVertAlignment;
  FPopupWidth = ASource->FPopupWidth;
  FPostPopupValueOnTab = ASource->FPostPopupValueOnTab;
  OnClosePopup = ASource->OnClosePopup;
  OnCloseQuery = ASource->OnCloseQuery;
  OnCloseUp = ASource->OnCloseUp;
  OnInitPopup = ASource->OnInitPopup;
  OnPopup = ASource->OnPopup;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomDropDownEditViewData

namespace {

// Also answers no when the properties are not a drop-down's, so the callers need no cast of their
// own.
bool IsDropDownButton(TgxCustomEditViewData* AViewData, Integer AButtonVisibleIndex) {
  auto* AProperties = dynamic_cast<TgxCustomDropDownEditProperties*>(AViewData->Properties());
  return AProperties && AButtonVisibleIndex == AProperties->DropDownButtonVisibleIndex();
}

} // namespace

bool TgxCustomDropDownEditViewData::IsButtonPressed(TgxCustomEditViewInfo* AViewInfo,
                                                    Integer AButtonVisibleIndex) {
  // The arrow also looks pressed while the popup is open or the hot-and-popup flag stands,
  // provided the keep-pressed setting is on. Other buttons go by the inherited answer alone.
  return Inherited::IsButtonPressed(AViewInfo, AButtonVisibleIndex) ||
         (IsDropDownButton(this, AButtonVisibleIndex) && (HasPopupWindow || IsHotAndPopup) &&
          KeepArrowButtonPressedWhenDroppedDown);
}

bool TgxCustomDropDownEditViewData::CanPressButton(TgxCustomEditViewInfo* AViewInfo,
                                                   Integer AButtonVisibleIndex) {
  // While the hot-and-popup flag stands the arrow accepts no new press; the other buttons are not
  // affected.
  return !(IsHotAndPopup && IsDropDownButton(this, AButtonVisibleIndex)) &&
         Inherited::CanPressButton(AViewInfo, AButtonVisibleIndex);
}

void TgxCustomDropDownEditViewData::Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                              TgxMouseButton Button, TShiftState Shift,
                                              TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  auto* AProperties = static_cast<TgxCustomDropDownEditProperties*>(Properties());
  const bool AThemedVista = NativeStyle && IsWinVistaOrLater;
  // IsButtonPressed reads this flag, so it is set before the inherited calculation. Native style
  // on Vista or later forces it on whatever the property says.
  KeepArrowButtonPressedWhenDroppedDown =
      AProperties->KeepArrowButtonPressedWhenDroppedDown() || AThemedVista;
  Inherited::Calculate(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  auto* AInfo = static_cast<TgxCustomTextEditViewInfo*>(AViewInfo);
  auto* ATextEdit = dynamic_cast<TgxCustomTextEdit*>(Edit());
  // A found item shows its completed tail selected instead.
  const bool AShowsFoundItem = AProperties->FixedListSelection() && ATextEdit && ATextEdit->FindSelection();
  // Set after the inherited call because it reads what has been filled into AInfo, such as the
  // editing style. The bar marks a focused fixed-list editor that stands on its own; an open
  // popup, a transparent or in-place editor, or themed drawing suppresses it.
  AInfo->DrawSelectionBar = AInfo->EditingStyle == esFixedList && Focused && !AInfo->Transparent &&
                            !HasPopupWindow && !AThemedVista && !IsInplace() && !AShowsFoundItem;
}

Integer TgxCustomDropDownEditViewData::GetEditNativeState(TgxCustomEditViewInfo* AViewInfo) {
  // The states below apply only to a fixed list on Vista or later. Their order is a priority: a
  // disabled editor gives 4 even when hot, and an open popup gives 3 whether or not the mouse is
  // over the editor.
  if (Properties()->GetEditingStyle() != esFixedList || !IsWinVistaOrLater)
    return Inherited::GetEditNativeState(AViewInfo);
  if (!Enabled) return 4;
  if (HasPopupWindow) return 3;
  return ContainerState.Contains(csHotTrack) ? 2 : 1;
}

// ---------------------------------------------------------------------------------------------------
// TgxEditPopupControlLookAndFeel

void TgxEditPopupControlLookAndFeel::Create(TgxCustomDropDownEdit* AEdit) {
  // Stored before the inherited Create, so that an InternalGet override called during construction
  // already finds the editor and does not fall back to the inherited value.
  FEdit = AEdit;
  Inherited::Create(static_cast<TPersistent*>(AEdit));
}

TgxLookAndFeelKind TgxEditPopupControlLookAndFeel::InternalGetKind() {
  return FEdit ? GetEditPopupWindowControlsLookAndFeelKind(FEdit) : Inherited::InternalGetKind();
}

bool TgxEditPopupControlLookAndFeel::InternalGetNativeStyle() {
  // The native style comes from the editor's view info, that is from what was worked out for
  // drawing, and needs both the editor and its view info to exist.
  return FEdit && FEdit->ViewInfo() ? FEdit->ViewInfo()->NativeStyle : Inherited::InternalGetNativeStyle();
}

String TgxEditPopupControlLookAndFeel::InternalGetSkinName() {
  return FEdit ? FEdit->Style()->LookAndFeel()->SkinName() : Inherited::InternalGetSkinName();
}

// Compares the current values with what the editor would give now and reports only the
// differences. Without a difference nothing is raised, so DoRefreshContainer can call this on
// every refresh.
void TgxEditPopupControlLookAndFeel::EditStyleChanged() {
  TgxLookAndFeelValues AChanged;
  if (Kind() != InternalGetKind()) AChanged.Include(lfvKind);
  if (NativeStyle() != InternalGetNativeStyle()) AChanged.Include(lfvNativeStyle);
  if (SkinName() != InternalGetSkinName()) AChanged.Include(lfvSkinName);
  if (!AChanged.Empty()) Changed(AChanged);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomDropDownEdit

KX_BEGIN_MESSAGE_MAP(TgxCustomDropDownEdit)
KX_MESSAGE(gxMsgDropDownByPaste, GXMDropDownByPaste)
KX_END_MESSAGE_MAP(TgxCustomDropDownEdit)

void TgxCustomDropDownEdit::Initialize() {
  Inherited::Initialize();
  // At design time there is no popup window, so FPopupWindow stays null; this is why the methods
  // that can run there test it first.
  if (!IsDesigning()) CreatePopupWindow();
  FSendChildrenStyle = true;
  // Until this line the pointer is null, and refreshes can come earlier; DoRefreshContainer and
  // ContainerStyleChanged test it for that reason.
  FPopupControlsLookAndFeel = New<TgxEditPopupControlLookAndFeel>(this);
  FPopupControlsLookAndFeel->SetOnChanged(
      [this](TgxLookAndFeel*, const TgxLookAndFeelValues&) { PopupControlsLookAndFeelChanged(); });
}

void TgxCustomDropDownEdit::Destroy() {
  // The popup goes before the look-and-feel object and the inherited part, while the editor it
  // belongs to is still whole.
  if (FPopupWindow) DestroyPopupWindow();
  FreeAndNil(FPopupControlsLookAndFeel);
  Inherited::Destroy();
}

TClass TgxCustomDropDownEdit::GetPropertiesClass() {
  return TgxCustomDropDownEditProperties::StaticClass();
}

// Creates the window of the class the active properties name and ties it to the editor. The
// callbacks capture this, so DestroyPopupWindow has to clear them before the window is freed.
void TgxCustomDropDownEdit::CreatePopupWindow() {
  FPopupWindow = NewOf<TgxCustomEditPopupWindow>(ActiveProperties()->GetPopupWindowClass(),
                                                 static_cast<TWinControl*>(this));
  FPopupWindow->SetCaptureFocus(IsPopupWindowCaptureFocus());
  FPopupWindow->SetIsTopMost(!IsInplace());
  FPopupWindow->Style()->LookAndFeel()->SetMasterLookAndFeel(Style()->LookAndFeel());
  FPopupWindow->OnCloseQuery = [this](TObject* Sender, bool& CanClose) {
    PopupWindowCloseQuery(Sender, CanClose);
  };
  FPopupWindow->OnClosed = [this](TObject* Sender) { PopupWindowClosed(Sender); };
  FPopupWindow->OnClosing = [this](TObject* Sender) { PopupWindowClosing(Sender); };
  FPopupWindow->OnShowed = [this](TObject* Sender) { PopupWindowShowed(Sender); };
  FPopupWindow->OnShowing = [this](TObject* Sender) { PopupWindowShowing(Sender); };
}

void TgxCustomDropDownEdit::DestroyPopupWindow() {
  // With the callbacks cleared first, a window that closes while it is being destroyed cannot call
  // back into the editor.
  FPopupWindow->OnCloseQuery = nullptr;
  FPopupWindow->OnClosed = nullptr;
  FPopupWindow->OnClosing = nullptr;
  FPopupWindow->OnShowed = nullptr;
  FPopupWindow->OnShowing = nullptr;
  // Form activation notifications are held back while the window is freed; Finally releases them
  // even when the destruction throws.
  LockCMActivateMessages(true);
  auto AUnlock = Finally([] { LockCMActivateMessages(false); });
  FreeAndNil(FPopupWindow);
}

TWinControl* TgxCustomDropDownEdit::GetVisualControlsParent() {
  return FPopupWindow;
}

bool TgxCustomDropDownEdit::IsPopupWindowCaptureFocus() {
  return ActiveProperties()->PopupWindowCapturesFocus();
}

bool TgxCustomDropDownEdit::HasPopupWindow() {
  return FPopupWindow && FPopupWindow->IsVisible();
}

// Tells whether an opening is pending: the show message is in the queue but not yet handled.
// PM_NOREMOVE leaves it there. HandleAllocated is asked first because reading Handle would create
// the window.
bool TgxCustomDropDownEdit::IsPopupWindowShowing() {
  MSG AMsg;
  return FPopupWindow && FPopupWindow->HandleAllocated() &&
         PeekMessageW(&AMsg, FPopupWindow->Handle(), gxMsgShowPopupWindow, gxMsgShowPopupWindow, PM_NOREMOVE);
}

// Cancels a pending opening. The window was not shown for it, so PopupWindowClosed is called by
// hand to balance the DoInitPopup that DropDown has already done.
void TgxCustomDropDownEdit::DeleteShowPopupWindowMessages() {
  if (!FPopupWindow || !FPopupWindow->HandleAllocated()) return;
  bool ARemoved = false;
  MSG AMsg;
  while (PeekMessageW(&AMsg, FPopupWindow->Handle(), gxMsgShowPopupWindow, gxMsgShowPopupWindow, PM_REMOVE))
    ARemoved = true;
  if (ARemoved) PopupWindowClosed(FPopupWindow);
}

void TgxCustomDropDownEdit::SetDroppedDown(bool Value) {
  if (!Value)
    CloseUp(crUnknown);
  else if (!HasPopupWindow() && !IsPopupWindowShowing())
    DropDown();
}

// --- opening ---------------------------------------------------------------------------------------

void TgxCustomDropDownEdit::DropDown() {
  if (!FPopupWindow || !HandleAllocated() || !IsWindowVisible(Handle())) return;
  // The init event and the lookup data's DropDown run before CanDropDown is asked, so its answer
  // takes account of what they prepared. A refusal undoes the step through DoFinalizePopup.
  DoInitPopup();
  if (!CanDropDown()) {
    DoFinalizePopup();
    return;
  }
  SetupPopupWindow();
  // The window handle must exist before a message can be posted to it.
  FPopupWindow->HandleNeeded();
  FPopupWindow->SetFocusedControlValue(GetPopupFocusedControl());
  // Posted, not sent: the key or mouse message being handled finishes first, and HasPopupWindow is
  // still false when DropDown returns.
  PostMessageW(FPopupWindow->Handle(), gxMsgShowPopupWindow, 0, 0);
}

void TgxCustomDropDownEdit::DoInitPopup() {
  if (!FPopupInitialized) {
    // The flag is set before the event, so a handler that leads back here does not fire it again.
    // If a handler throws, the flag is reset and the next attempt fires the event anew.
    FPopupInitialized = true;
    auto AReset = OnFailure([this] { FPopupInitialized = false; });
    FireDropDownEvent(this, &TgxCustomDropDownEditProperties::OnInitPopup);
  }
  if (ILookupData()) ILookupData()->DropDown();
}

void TgxCustomDropDownEdit::DoFinalizePopup() {
  // Can be called from several closing paths; only the first call after an init does anything,
  // because the flag is cleared before the lookup data and the handlers run.
  if (!FPopupInitialized) return;
  FPopupInitialized = false;
  if (ILookupData()) ILookupData()->CloseUp();
  FireDropDownEvent(this, &TgxCustomDropDownEditProperties::OnFinalizePopup);
}

void TgxCustomDropDownEdit::DoPopup() {
  // Each opening starts without a reason, which lets CloseUp record the first one it is given.
  FCloseUpReason = crUnknown;
  FireDropDownEvent(this, &TgxCustomDropDownEditProperties::OnPopup);
}

void TgxCustomDropDownEdit::DoCloseUp() {
  DoClosePopup(FCloseUpReason);
  FireDropDownEvent(this, &TgxCustomDropDownEditProperties::OnCloseUp);
}

void TgxCustomDropDownEdit::InitializeLookupData() {
  // The popup window becomes the parent of the lookup data's controls, so this applies only when
  // that data is visual and not at design time.
  if (!IsDesigning() && ILookupData() && ActiveProperties()->IsLookupDataVisual())
    ILookupData()->Initialize(GetVisualControlsParent());
}

// An in-place editor with a sizeable popup takes the width from its edit data; otherwise the
// properties' width counts. GetPopupHeight works the same way, and StorePopupSize writes to the
// same two places.
Integer TgxCustomDropDownEdit::GetPopupWidth() {
  TgxCustomDropDownEditData* AData = DropDownEditData();
  return IsInplace() && ActiveProperties()->PopupSizeable() && AData ? AData->Width
                                                                     : ActiveProperties()->PopupWidth();
}

Integer TgxCustomDropDownEdit::GetPopupHeight() {
  TgxCustomDropDownEditData* AData = DropDownEditData();
  return IsInplace() && ActiveProperties()->PopupSizeable() && AData ? AData->Height
                                                                     : ActiveProperties()->PopupHeight();
}

// The search panel appears when incremental filtering has left the lookup data with no items;
// lookup edits do not use it.
bool TgxCustomDropDownEdit::NeedSearchInfoPanelShow() {
  TgxCustomDropDownEditProperties* AProperties = ActiveProperties();
  return !AProperties->IsLookupEdit() && AProperties->IncrementalFiltering() &&
         AProperties->UseLookupData() && ILookupData() && ILookupData()->IsEmpty();
}

// Hands the current settings to the window. SetupPopupWindow calls it before CalculateSize, so the
// measuring works with these values and not with those of the last opening.
void TgxCustomDropDownEdit::InitializePopupWindow() {
  TgxCustomDropDownEditProperties* AProperties = ActiveProperties();
  TgxCustomEditPopupWindow* APopup = FPopupWindow;
  APopup->SetOwnerParent(Parent());
  APopup->SetDirection(AProperties->PopupDirection());
  APopup->SetAlignHorz(AProperties->PopupHorzAlignment());
  APopup->SetAlignVert(AProperties->PopupVertAlignment());
  APopup->SetClientEdge(AProperties->PopupClientEdge());
  APopup->SetMinHeight(AProperties->PopupMinHeight());
  APopup->SetMinWidth(AProperties->PopupMinWidth());
  APopup->SetPopupAutoSize(AProperties->PopupAutoSize());
  APopup->SetShowSearchInfoPanel(NeedSearchInfoPanelShow());
  APopup->SetSizeable(AProperties->PopupSizeable());
  APopup->SetSysPanelStyle(AProperties->PopupSysPanelStyle());
  APopup->SetPopupWidth(GetPopupWidth());
  APopup->SetPopupHeight(GetPopupHeight());
  APopup->SetCloseButton(ActiveStyle()->PopupCloseButton());
  APopup->SetBorderStyle(ViewInfo()->PopupBorderStyle);
  APopup->SetNativeStyle(ViewInfo()->NativeStyle);
  APopup->SetShadow(ViewInfo()->Shadow);
  APopup->Style()->SetFont(ActiveStyle()->GetFont());
  if (AProperties->UseSearchControl()) APopup->SetModalMode(false);
}

// Lays the popup out from the current settings. It serves the first opening and also a popup
// already on screen, when the properties change or the filtered list gets a different size.
void TgxCustomDropDownEdit::SetupPopupWindow() {
  TgxCustomEditPopupWindow* APopup = FPopupWindow;
  // Read again here because the properties may have changed since the window was created.
  APopup->SetCaptureFocus(IsPopupWindowCaptureFocus());
  InitializeLookupData();
  InitializePopupWindow();
  TSize ASize;
  TPoint APosition;
  {
    APopup->LockCheckSize();
    auto AUnlock = Finally([APopup] { APopup->UnLockCheckSize(); });
    // The position is worked out from the size, and both then pass through the work-area
    // correction before SetBounds uses them. Size checks stay locked meanwhile.
    ASize = APopup->CalculateSize();
    APosition = APopup->CalculatePosition(ASize);
    APopup->CorrectBoundsWithDesktopWorkArea(APosition, ASize);
  }
  APopup->SetBounds(APosition.X, APosition.Y, ASize.cx, ASize.cy);
  APopup->RefreshPopupWindow();
  // The children are placed after the refresh, since they need the client rectangle for the new
  // bounds.
  PositionPopupWindowChilds(APopup->ViewInfo()->ClientRect);
  SetEditPopupWindowShadowRegion(APopup);
}

// Chooses the control that has the focus role in the popup: the lookup data's active control when
// the popup captures the focus, otherwise the inner edit. The result is null when there is
// neither.
TWinControl* TgxCustomDropDownEdit::GetPopupFocusedControl() {
  if (ILookupData() && ActiveProperties()->IsLookupDataVisual() && IsPopupWindowCaptureFocus())
    if (TWinControl* AControl = ILookupData()->GetActiveControl()) return AControl;
  return InnerEdit() ? dynamic_cast<TWinControl*>(InnerEdit()->GetControl()) : nullptr;
}

void TgxCustomDropDownEdit::PositionPopupWindowChilds(const TRect& AClientRect) {
  if (ILookupData()) ILookupData()->PositionVisualArea(AClientRect);
}

TRect TgxCustomDropDownEdit::GetPopupWindowOwnerControlBounds() {
  TRect R = BoundsRect();
  // In place, a border drawn by the surrounding container replaces the editor's own bounds, unless
  // that rectangle is empty.
  if (IsInplace() && !gxRectIsEmpty(ContentParams.ExternalBorderBounds))
    R = ContentParams.ExternalBorderBounds;
  // The shadow widens the rectangle on the right only; the bottom edge stays the editor's.
  if (ViewInfo()->Shadow) R.Right += gxContainerShadowWidth;
  return R;
}

IgxTextEditLookupData* TgxCustomDropDownEdit::PopupWindowVisualLookupData() {
  return ActiveProperties()->IsLookupDataVisual() ? ILookupData() : nullptr;
}

// Second stage of the opening, reached when the window is on screen. The editor is redrawn in its
// open state and the children are placed again from the fresh view info before OnPopup fires.
void TgxCustomDropDownEdit::PopupWindowShowed(TObject*) {
  ShortRefreshContainer(false);
  FPopupWindow->CalculateViewInfo();
  PositionPopupWindowChilds(FPopupWindow->ViewInfo()->ClientRect);
  DoPopup();
  UpdateDrawValue();
  // With a completed item, the text before the selection is what was typed. For "Bremen" with
  // SelStart 3 the lookup data receives "Bre", not the whole word.
  if (ILookupData() && FindSelection() && ActiveProperties()->ImmediateDropDownWhenKeyPressed() &&
      IsPopupWindowCaptureFocus())
    ILookupData()->DroppedDown(InternalGetText().substr(0, static_cast<std::size_t>(SelStart())));
}

// --- closing ---------------------------------------------------------------------------------------

void TgxCustomDropDownEdit::PopupWindowCloseQuery(TObject*, bool& CanClose) {
  FireDropDownEvent(this, &TgxCustomDropDownEditProperties::OnCloseQuery, CanClose);
}

void TgxCustomDropDownEdit::CloseUp(TgxEditCloseUpReason AReason) {
  // Does nothing for a popup that is only pending, as it is not visible yet;
  // DeleteShowPopupWindowMessages handles that case. A handler of the close query can also keep
  // the popup open, so callers test HasPopupWindow afterwards.
  if (!HasPopupWindow() || !FPopupWindow->CloseQuery()) return;
  // The first reason wins and stays until DoPopup resets it, so a nested call with another reason
  // does not change what the close events report.
  if (FCloseUpReason == crUnknown) FCloseUpReason = AReason;
  {
    LockChangeEvents(true);
    auto AUnlock = Finally([this] { LockChangeEvents(false); });
    // Only these three reasons take over the highlighted item and post it; crCancel and crUnknown
    // skip the block.
    if (AReason == crTab || AReason == crClose || AReason == crEnter) {
      if (ILookupData()) {
        const Variant APrevKey = ILookupData()->GetCurrentKey();
        {
          // The click is held back while the item is selected and raised once below, and only when
          // the key has really changed. Moving from key 5 to 5 gives no click.
          LockClick(true);
          auto AUnlockClick = Finally([this] { LockClick(false); });
          ILookupData()->SelectItem();
        }
        if (ModifiedAfterEnter() && !VarEquals(APrevKey, ILookupData()->GetCurrentKey())) DoClick();
      }
      // With AlwaysPostEditValue the posting is left to PopupWindowClosed, which does it whatever
      // the reason.
      if (!ActiveProperties()->AlwaysPostEditValue() && ActiveProperties()->ImmediatePost() &&
          CanPostEditValue())
        InternalPostEditValue();
    }
  }
  // The window goes last, after the value has been selected and posted.
  FPopupWindow->CloseUp();
}

// Ends an opening, both for a popup that was on screen and for a pending one cancelled by
// DeleteShowPopupWindowMessages. The lookup data is finalized before OnCloseUp fires, so a handler
// may open the popup again.
void TgxCustomDropDownEdit::PopupWindowClosed(TObject*) {
  DoFinalizePopup();
  if (ActiveProperties()->GetEditingStyle() == esFixedList) ShortRefreshContainer(false);
  DoCloseUp();
  {
    LockChangeEvents(true);
    auto AUnlock = Finally([this] { LockChangeEvents(false); });
    // Posts for any close reason, including a cancel, but here the text must pass
    // InternalValidateEdit first.
    if (ActiveProperties()->AlwaysPostEditValue() && ActiveProperties()->ImmediatePost() &&
        CanPostEditValue() && InternalValidateEdit())
      InternalPostEditValue();
  }
  ShortRefreshContainer(false);
  // While a held button or a kept-pressed arrow still shows the popup's state, the next mouse event
  // updates the flag.
  const bool AMouseDown =
      (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 || (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
  // The flag is updated at once when there is no window handle, or when the keep-pressed property
  // is on and neither mouse button is held. In the other cases it waits for a mouse event in
  // DoRefreshContainer.
  if (!(HandleAllocated() && (!ActiveProperties()->KeepArrowButtonPressedWhenDroppedDown() || AMouseDown)))
    UpdateHotAndPopup();
}

void TgxCustomDropDownEdit::UpdateHotAndPopup() {
  const bool AValue = HasPopupWindow() && ViewInfo()->ContainerState.Contains(csHotTrack);
  if (FIsHotAndPopup == AValue) return;
  // Stored before the refresh, because InitializeViewData hands the field to the view data. The
  // test above ends the recursion if the refresh leads back here.
  FIsHotAndPopup = AValue;
  ShortRefreshContainer(false);
}

// Keeps the size the user gave a sizeable popup. In place it goes to the edit data, so the shared
// properties stay untouched; otherwise it goes to the properties, whose setters apply the
// minimums.
void TgxCustomDropDownEdit::StorePopupSize() {
  TgxCustomDropDownEditProperties* AProperties = ActiveProperties();
  if (!AProperties->PopupSizeable() || !FPopupWindow) return;
  if (IsInplace()) {
    if (TgxCustomDropDownEditData* AData = DropDownEditData()) {
      AData->Initialized = true;
      AData->Width = FPopupWindow->Width();
      AData->Height = FPopupWindow->Height();
    }
    return;
  }
  AProperties->SetPopupWidth(FPopupWindow->Width());
  AProperties->SetPopupHeight(FPopupWindow->Height());
}

// --- keys, mouse, focus ----------------------------------------------------------------------------

void TgxCustomDropDownEdit::DoEditKeyDown(Word& Key, TShiftState Shift) {
  const bool AAlt = Shift.Contains(ssAlt);
  // F4 and Alt with Up or Down toggle the popup; Alt+F4 is excluded and keeps its system meaning.
  // Closing this way uses crClose, so the highlighted item is taken as with Enter.
  if (((Key == VK_UP || Key == VK_DOWN) && AAlt) || (Key == VK_F4 && !AAlt)) {
    if (HasPopupWindow())
      CloseUp(crClose);
    else
      SetDroppedDown(true);
    Key = 0;
    return;
  }
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && !AAlt && HasPopupWindow()) {
    FIsPopupWindowJustClosed = true;
    const bool APrevUserAction = IsUserAction();
    SetIsUserAction(true);
    {
      auto ARestore = Finally([this, APrevUserAction] { SetIsUserAction(APrevUserAction); });
      // Enter takes the item only when DoEditing allows a change; otherwise it closes as a cancel,
      // just like Escape.
      CloseUp(Key == VK_RETURN && DoEditing() ? crEnter : crCancel);
    }
    // The close query may have refused. Then the key goes on to the inherited handling; if the
    // popup did close, the key is used up and does not act a second time.
    if (!HasPopupWindow()) {
      if (Key == VK_ESCAPE) SetCaptureControl(nullptr);
      Key = 0;
      return;
    }
  }
  Inherited::DoEditKeyDown(Key, Shift);
}

void TgxCustomDropDownEdit::DoEditKeyPress(Char& Key) {
  if (IsPrintable(Key) && !HasPopupWindow() && ActiveProperties()->ImmediateDropDownWhenKeyPressed()) {
    SetDroppedDown(true);
    if (IsPopupWindowCaptureFocus() && Key != VK_RETURN && CanDropDown() && FPopupWindow->FocusedControl()) {
      // The show message was posted first, so the popup is handled before this character arrives.
      // The key is then cleared, or the editor would type it as well. When the popup does not
      // capture the focus, the character goes to the editor as usual.
      PostMessageW(FPopupWindow->Handle(), gxMsgPopupControlKey, static_cast<WPARAM>(Key), 0);
      Key = 0;
      return;
    }
  }
  Inherited::DoEditKeyPress(Key);
}

void TgxCustomDropDownEdit::DoEditProcessTab(TShiftState Shift) {
  if (ActiveProperties()->PostPopupValueOnTab() && HasPopupWindow()) CloseUp(crTab);
  Inherited::DoEditProcessTab(Shift);
}

// Tab with the popup open goes to the editor's own Tab handling, which closes it with crTab first.
bool TgxCustomDropDownEdit::CanContainerHandleTabs() {
  return !(ActiveProperties()->PostPopupValueOnTab() && HasPopupWindow()) &&
         Inherited::CanContainerHandleTabs();
}

bool TgxCustomDropDownEdit::TabsNeeded() {
  // Claims Tab under the same condition that makes CanContainerHandleTabs refuse it; the two must
  // be changed together.
  return Inherited::TabsNeeded() || (ActiveProperties()->PostPopupValueOnTab() && HasPopupWindow());
}

void TgxCustomDropDownEdit::DoButtonDown(Integer AButtonVisibleIndex) {
  Inherited::DoButtonDown(AButtonVisibleIndex);
  // The click that has just closed the popup does not open it again.
  if (AButtonVisibleIndex != ActiveProperties()->DropDownButtonVisibleIndex() ||
      (FPopupWindow && FPopupWindow->JustClosed()))
    return;
  SetDroppedDown(true);
}

void TgxCustomDropDownEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  // The click that activates an in-place editor does not open the popup as well: ActivateByMouse
  // sets FIsActivatingByMouse around it. The remaining tests limit this to a left click inside the
  // client area of a focused editor.
  if (Button != mbLeft || !ActiveProperties()->DropDownOnClick() || FIsActivatingByMouse ||
      !ViewInfo()->ClientRect.Contains(TPoint(X, Y)) || HasPopupWindow() || FIsHotAndPopup || !Focused())
    return;
  if (FPopupWindow && FPopupWindow->JustClosed()) return;
  SetDroppedDown(true);
}

bool TgxCustomDropDownEdit::PopupWindowMouseWheel(TShiftState AShift, Integer AWheelDelta,
                                                  const TPoint& AMousePos) {
  return DoMouseWheel(AShift, AWheelDelta, AMousePos);
}

bool TgxCustomDropDownEdit::GetScrollLookupDataList() {
  return !PropertiesChangeLocked();
}

void TgxCustomDropDownEdit::DoExit() {
  // Leaving the editor closes the popup with crUnknown, so the highlighted item is not selected on
  // the way out.
  CloseUp(crUnknown);
  Inherited::DoExit();
}

void TgxCustomDropDownEdit::DestroyWnd() {
  CloseUp(crUnknown);
  // CloseUp skips a popup that is still pending, so the finalize step is called here as well;
  // after a normal close it finds the flag cleared and does nothing.
  DoFinalizePopup();
  Inherited::DestroyWnd();
}

bool TgxCustomDropDownEdit::DoRefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                                               bool AIsMouseEvent) {
  const bool AResult = Inherited::DoRefreshContainer(P, Button, Shift, AIsMouseEvent);
  if (HasPopupWindow() && ViewInfo()->IsButtonReallyPressed && ViewInfo()->PressedButton == -1)
    CloseUp(crUnknown);
  // Mouse events keep the hot-and-popup flag current, except while the right button is being
  // pressed.
  if (AIsMouseEvent && !(Button == gxmbRight && Shift.Contains(ssRight))) UpdateHotAndPopup();
  if (FPopupControlsLookAndFeel) FPopupControlsLookAndFeel->EditStyleChanged();
  return AResult;
}

void TgxCustomDropDownEdit::ContainerStyleChanged(TObject* Sender) {
  Inherited::ContainerStyleChanged(Sender);
  if (HandleAllocated() && FPopupControlsLookAndFeel) FPopupControlsLookAndFeel->EditStyleChanged();
}

bool TgxCustomDropDownEdit::PopulateFromList(String& AText) {
  // The inherited search runs first, since the layout below has to fit the list it leaves behind.
  // The popup is sized again when an item was found, when the text is empty, or when a free-text
  // editor searches incrementally.
  const bool AFound = Inherited::PopulateFromList(AText);
  TgxCustomDropDownEditProperties* AProperties = ActiveProperties();
  if (!AProperties->IsLookupEdit() && AProperties->IncrementalFiltering() && HasPopupWindow() &&
      (AFound || AText.empty() ||
       (AProperties->GetEditingStyle() == esEdit && AProperties->IncrementalSearch())))
    SetupPopupWindow();
  return AFound;
}

// --- in place --------------------------------------------------------------------------------------

TClass TgxCustomDropDownEdit::GetEditDataClass() {
  return TgxCustomDropDownEditData::StaticClass();
}

// New edit data starts with the size from the properties, which GetPopupWidth and GetPopupHeight
// then read for an in-place sizeable popup.
void TgxCustomDropDownEdit::InitializeEditData() {
  if (TgxCustomDropDownEditData* AData = DropDownEditData()) {
    AData->Initialized = false;
    AData->Width = ActiveProperties()->PopupWidth();
    AData->Height = ActiveProperties()->PopupHeight();
  }
}

void TgxCustomDropDownEdit::Activate(TgxCustomEditData*& AEditData, bool ANeedSetFocus) {
  Inherited::Activate(AEditData, ANeedSetFocus);
  TgxCustomDropDownEditData* AData = DropDownEditData();
  FPopupSizeChanged = AData && AData->Initialized && ActiveProperties()->PopupSizeable();
  // Comes after the inherited activation because DropDown refuses to work without a visible
  // window.
  if (ActiveProperties()->ImmediateDropDownWhenActivated()) SetDroppedDown(true);
}

// Handles only a printable key that SendActivationKey withholds from the editor, as happens when
// the popup captures the focus. The popup is opened and the character posted behind the show
// message, so typing "B" in a cell reaches the popup's control.
void TgxCustomDropDownEdit::ActivateByKey(Char Key, TgxCustomEditData*& AEditData) {
  TgxCustomDropDownEditProperties* AProperties = ActiveProperties();
  Inherited::ActivateByKey(Key, AEditData);
  if (!IsPrintable(Key) || !AProperties->ImmediateDropDownWhenKeyPressed() ||
      AProperties->ImmediateDropDownWhenActivated() || SendActivationKey(Key))
    return;
  SetDroppedDown(true);
  if (CanDropDown() && FPopupWindow && FPopupWindow->FocusedControl() && FPopupWindow->HandleAllocated())
    PostMessageW(FPopupWindow->Handle(), gxMsgPopupControlKey, static_cast<WPARAM>(Key), 0);
}

void TgxCustomDropDownEdit::ActivateByMouse(TShiftState Shift, Integer X, Integer Y,
                                            TgxCustomEditData*& AEditData) {
  // MouseDown reads this flag; Finally resets it even when the activation throws, otherwise later
  // clicks would not open the popup.
  FIsActivatingByMouse = true;
  auto AReset = Finally([this] { FIsActivatingByMouse = false; });
  Inherited::ActivateByMouse(Shift, X, Y, AEditData);
}

bool TgxCustomDropDownEdit::Deactivate() {
  CloseUp(crUnknown);
  if (TgxCustomDropDownEditData* AData = DropDownEditData()) AData->Initialized = FPopupSizeChanged;
  const bool AResult = Inherited::Deactivate();
  // Removes a show message still in the queue, which would otherwise open the popup for an editor
  // that is no longer active. This happens whatever the inherited call returned.
  DeleteShowPopupWindowMessages();
  return AResult;
}

bool TgxCustomDropDownEdit::SendActivationKey(Char Key) {
  // Withholds a key from the editor when typing opens a popup that takes the focus, because
  // ActivateByKey delivers it to the popup instead. Enter is still sent.
  return !(ActiveProperties()->ImmediateDropDownWhenKeyPressed() && IsPopupWindowCaptureFocus() &&
           Key != VK_RETURN);
}

bool TgxCustomDropDownEdit::IsEditorKey(Word Key, TShiftState Shift) {
  if (Inherited::IsEditorKey(Key, Shift)) return true;
  // While an in-place popup is open, combinations with Alt or Ctrl and the system keys also belong
  // to the editor, so the surrounding container does not act on them.
  return IsInplace() && HasPopupWindow() &&
         (Shift.Contains(ssAlt) || Shift.Contains(ssCtrl) || IsSysKey(Key));
}

void TgxCustomDropDownEdit::PropertiesChanged(TObject* Sender) {
  if (!ActiveProperties()->PopupSizeable()) FPopupSizeChanged = false;
  // An open popup takes over the new settings at once; a closed one gets them at its next opening.
  if (HasPopupWindow()) SetupPopupWindow();
  Inherited::PropertiesChanged(Sender);
}

void TgxCustomDropDownEdit::InitializeViewData(TgxCustomEditViewData* AViewData) {
  Inherited::InitializeViewData(AViewData);
  // Copies the editor's popup state into the view data, which the button and state methods there
  // read instead of asking the editor. Calculate may still switch the keep-pressed flag on for
  // themed drawing.
  if (auto* AData = dynamic_cast<TgxCustomDropDownEditViewData*>(AViewData)) {
    AData->HasPopupWindow = HasPopupWindow();
    AData->IsHotAndPopup = FIsHotAndPopup;
    AData->KeepArrowButtonPressedWhenDroppedDown =
        ActiveProperties()->KeepArrowButtonPressedWhenDroppedDown();
  }
}

// --- paste -----------------------------------------------------------------------------------------

void TgxCustomDropDownEdit::PasteFromClipboard() {
  if (!Focused()) return Inherited::PasteFromClipboard();
  const String APrevText = InternalGetText();
  const bool APrevUserAction = IsUserAction();
  // Marks the change as the user's own during the paste. The previous value is restored rather
  // than false, so nested calls keep the outer state.
  SetIsUserAction(true);
  auto ARestore = Finally([this, APrevUserAction] { SetIsUserAction(APrevUserAction); });
  Inherited::PasteFromClipboard();
  // A paste that leaves the text as it was, for instance from an empty clipboard, does not open
  // the popup.
  if (InternalGetText() == APrevText || !ActiveProperties()->ImmediateDropDownWhenKeyPressed() ||
      HasPopupWindow())
    return;
  SetDroppedDown(true);
  // The popup is only pending here, so the search for the pasted text is posted too and runs after
  // the show message.
  if (ILookupData() && HandleAllocated()) PostMessageW(Handle(), gxMsgDropDownByPaste, 0, 0);
}

void TgxCustomDropDownEdit::GXMDropDownByPaste(TMessage&) {
  // The opening may have been refused or the popup closed again before this message arrives.
  if (!HasPopupWindow() || !ILookupData()) return;
  const Variant APrevKey = ILookupData()->GetCurrentKey();
  {
    // As in CloseUp, the click is locked during the search and raised once if the current key has
    // changed.
    LockClick(true);
    auto AUnlock = Finally([this] { LockClick(false); });
    ILookupData()->TextChanged();
  }
  if (!VarEquals(APrevKey, ILookupData()->GetCurrentKey())) DoClick();
  const String AText = InternalGetText();
  switch (ActiveProperties()->GetEditingStyle()) {
  case esEdit:
    // The completed tail is shown only with the caret at the end of the text. For the pasted
    // "Bremen" that means SelStart 6; with the caret elsewhere Find is not even called.
    SetFindSelection(SelStart() == static_cast<Integer>(AText.size()) && ILookupData()->Find(AText));
    break;
  case esFixedList:
    SetFindSelection(true);
    break;
  default:
    break;
  }
}
