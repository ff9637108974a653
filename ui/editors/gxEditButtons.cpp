/*
 * Models the buttons of an edit control, links them to actions, and keeps the per-button view
 * state that repainting and fading work from. A button setter that changes a value reports to its
 * collection, whose Update calls OnChange for the owner. A linked action pushes its values into
 * the button through the action link, and one notificator per collection tells the buttons when an
 * action is freed. On the drawing side, a button view info owns a fading helper, which compares
 * the current state with the last one it saw and renders the two images to blend between.
 */
#include "ui/editors/gxEditButtons.h"

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TypInfo.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditViewData.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/foundation/gxControls.h"

// Used by the fading code to speak the general button states. The edit's "selected" corresponds to
// "hot" there, and a value outside the listed cases also ends as gxbsNormal.
TgxButtonState EditButtonStateToButtonState(TgxEditButtonState AState) {
  switch (AState) {
  case ebsDisabled:
    return gxbsDisabled;
  case ebsPressed:
    return gxbsPressed;
  case ebsSelected:
    return gxbsHot;
  case ebsNormal:
    break;
  }
  return gxbsNormal;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomEditButton

void TgxCustomEditButton::Create(TCollection* Collection) {
  // Joining the collection notifies it before the fields below are set. The update bracket holds
  // that notice back until the button has its starting values, and Finally closes the bracket on
  // an exception too.
  if (Collection) Collection->BeginUpdate();
  auto Done = Finally([Collection] {
    if (Collection) Collection->EndUpdate();
  });
  Inherited::Create(Collection);
  FContentAlignment = taCenter;
  FEnabled = true;
  FImageIndex = -1;
  FKind = bkDown;
  FStretchable = true;
  FTextColor = clBtnText;
  FVisible = true;
}

void TgxCustomEditButton::Destroy() {
  // This has to come before the inherited Destroy, because Buttons() needs the collection, which
  // the item leaves there. The action is read from the link, so the link is freed only after the
  // notificator has dropped it.
  if (FActionLink) {
    if (TgxCustomEditButtons* AButtons = Buttons())
      AButtons->FreeNotificator()->RemoveSender(dynamic_cast<TComponent*>(FActionLink->Action()));
    FreeAndNil(FActionLink);
  }
  FreeAndNil(FGlyph);
  Inherited::Destroy();
}

TgxCustomEditButtons* TgxCustomEditButton::Buttons() const {
  return dynamic_cast<TgxCustomEditButtons*>(Collection());
}

void TgxCustomEditButton::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TgxCustomEditButton*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  // Bracketing the setters turns many change notices into one for the collection.
  TCollection* ACollection = Collection();
  if (ACollection) ACollection->BeginUpdate();
  auto Done = Finally([ACollection] {
    if (ACollection) ACollection->EndUpdate();
  });
  SetCaption(ASource->Caption());
  SetAction(ASource->Action());
  // SetAction may just have pulled values from the action. Image index, enabled, hint and visible
  // are set after it so that the source button's own values win where they differ from the
  // action's.
  SetImageIndex(ASource->ImageIndex());
  FVisibleCaption = ASource->VisibleCaption();
  SetContentAlignment(ASource->ContentAlignment());
  // If the source is the default button, this clears the flag on the other buttons of the target's
  // collection.
  SetDefault(ASource->Default());
  SetEnabled(ASource->Enabled());
  // HasGlyph is asked first so that a source without a picture passes null and frees the target's
  // bitmap, and so that Glyph() does not create an empty bitmap in the source.
  SetGlyph(ASource->HasGlyph() ? ASource->FGlyph : nullptr);
  SetKind(ASource->Kind());
  SetLeftAlignment(ASource->LeftAlignment());
  SetStretchable(ASource->Stretchable());
  SetTag(ASource->Tag());
  SetTextColor(ASource->TextColor());
  SetVisible(ASource->Visible());
  SetWidth(ASource->Width());
  SetHint(ASource->Hint());
}

// Reached through the collection, which offers the freed component to its buttons; one linked to
// another live action ignores it. Only the link goes: caption, hint and the other values last
// taken from the action stay in the button.
void TgxCustomEditButton::FreeNotification(TComponent* Sender) {
  // The action may have let go of its link before the notification comes.
  if (Sender && FActionLink && (Sender == FActionLink->Action() || !FActionLink->Action())) {
    if (TgxCustomEditButtons* AButtons = Buttons()) AButtons->FreeNotificator()->RemoveSender(Sender);
    FreeAndNil(FActionLink);
  }
}

TBasicAction* TgxCustomEditButton::GetAction() const {
  return FActionLink ? FActionLink->Action() : nullptr;
}

TClass TgxCustomEditButton::GetActionLinkClass() const {
  return TgxEditButtonActionLink::StaticClass();
}

// Lets the linked action run its update step; whatever that changes comes back through the action
// link. Without a link nothing happens.
void TgxCustomEditButton::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

// Setting the current action again does nothing, so values changed on the button since then are
// kept. Null unlinks the button and leaves its values as they are.
void TgxCustomEditButton::SetAction(TBasicAction* Value) {
  if (Value == GetAction()) return;
  TgxCustomEditButtons* AButtons = Buttons();
  if (FActionLink) {
    // Must precede freeing the link, since the old action is known only through it.
    if (AButtons) AButtons->FreeNotificator()->RemoveSender(FActionLink->Action());
    FreeAndNil(FActionLink);
  }
  if (!Value) return;
  FActionLink = NewOf<TgxEditButtonActionLink>(GetActionLinkClass(), static_cast<TObject*>(this));
  FActionLink->SetAction(Value);
  FActionLink->OnChange = [this](TObject* Sender) { DoActionChange(Sender); };
  // An action still being loaded takes the cautious path, which fills in only values the button
  // has left at their defaults. Otherwise the action's values replace the button's.
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
  if (AButtons) AButtons->FreeNotificator()->AddSender(Value);
}

// With ACheckDefaults, a value is taken only where the button still has its default. A button with
// caption "Open" and image index -1 keeps "Open" but takes the action's index, say 5. For the two
// flags the default is true, so a button already disabled or hidden stays so. An action that is
// not a TCustomAction has none of these values, and nothing is copied.
void TgxCustomEditButton::ActionChange(TObject* Sender, bool ACheckDefaults) {
  auto* AAction = dynamic_cast<TCustomAction*>(Sender);
  if (!AAction) return;
  if (!ACheckDefaults || FCaption.empty()) SetCaption(AAction->Caption());
  if (!ACheckDefaults || FEnabled) SetEnabled(AAction->Enabled());
  if (!ACheckDefaults || FHint.empty()) SetHint(AAction->Hint());
  if (!ACheckDefaults || FVisible) SetVisible(AAction->Visible());
  if (!ACheckDefaults || FImageIndex == -1) SetImageIndex(AAction->ImageIndex());
}

void TgxCustomEditButton::DoActionChange(TObject* Sender) {
  // A notice from anything but the current action is ignored. An accepted one overwrites all five
  // values, defaults or not.
  if (Sender == GetAction()) ActionChange(Sender, false);
}

// This and the four tests like it decide what streaming writes: a value is left out while it still
// matches the linked action, which will supply it again on loading.
bool TgxCustomEditButton::IsCaptionStored() const {
  return !FActionLink || !FActionLink->IsCaptionLinked();
}

bool TgxCustomEditButton::IsEnabledStored() const {
  return !FActionLink || !FActionLink->IsEnabledLinked();
}

bool TgxCustomEditButton::IsHintStored() const {
  return !FActionLink || !FActionLink->IsHintLinked();
}

bool TgxCustomEditButton::IsImageIndexStored() const {
  return !FActionLink || !FActionLink->IsImageIndexLinked();
}

bool TgxCustomEditButton::IsVisibleStored() const {
  return !FActionLink || !FActionLink->IsVisibleLinked();
}

void TgxCustomEditButton::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  // Kept in step with FCaption here: "&Open" gives the visible caption "Open".
  FVisibleCaption = RemoveAccelChars(Value, true);
  Changed(false);
}

void TgxCustomEditButton::SetContentAlignment(TAlignment Value) {
  if (FContentAlignment == Value) return;
  FContentAlignment = Value;
  Changed(false);
}

void TgxCustomEditButton::SetDefault(bool Value) {
  if (FDefault == Value) return;
  // At most one button in a collection is the default. Making item 2 the default clears the flag
  // on all items, itself included, and then sets it below. The fields are written directly to
  // avoid a notice for each one. The static_cast relies on the collection holding only
  // TgxCustomEditButton items.
  if (Value)
    if (TCollection* ACollection = Collection())
      for (Integer I = 0; I < ACollection->Count(); ++I)
        static_cast<TgxCustomEditButton*>(ACollection->Items(I))->FDefault = false;
  FDefault = Value;
  // True marks the whole collection as changed, since other buttons may have lost the flag.
  Changed(true);
}

void TgxCustomEditButton::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Changed(false);
}

// Creates the bitmap on first use, so a call made just to test for a picture allocates one;
// HasGlyph answers that without side effects. Edits made directly on the returned bitmap reach the
// collection through GlyphChanged.
TBitmap* TgxCustomEditButton::Glyph() {
  if (!FGlyph) {
    FGlyph = New<TBitmap>();
    FGlyph->SetOnChange([this](TObject* Sender) { GlyphChanged(Sender); });
  }
  return FGlyph;
}

// A bitmap that exists but is empty counts as no glyph, which also keeps it out of the stream.
bool TgxCustomEditButton::HasGlyph() const {
  return FGlyph && !FGlyph->Empty();
}

// Copies Value, which stays the caller's. Null frees the bitmap, so a pointer obtained earlier
// from Glyph() must not be used afterwards.
void TgxCustomEditButton::SetGlyph(TBitmap* Value) {
  if (!Value) {
    if (!FGlyph) return;
    FreeAndNil(FGlyph);
    Changed(false);
    return;
  }
  // No Changed call is needed here, because the assignment fires the bitmap's own change event.
  Glyph()->Assign(Value);
}

void TgxCustomEditButton::GlyphChanged(TObject* /*Sender*/) {
  Changed(false);
}

void TgxCustomEditButton::SetHint(const String& Value) {
  if (FHint == Value) return;
  FHint = Value;
  Changed(false);
}

void TgxCustomEditButton::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

void TgxCustomEditButton::SetKind(TgxEditButtonKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  Changed(false);
}

void TgxCustomEditButton::SetLeftAlignment(bool Value) {
  if (FLeftAlignment == Value) return;
  FLeftAlignment = Value;
  Changed(false);
}

void TgxCustomEditButton::SetStretchable(bool Value) {
  if (FStretchable == Value) return;
  FStretchable = Value;
  Changed(false);
}

void TgxCustomEditButton::SetTag(Integer Value) {
  if (FTag == Value) return;
  FTag = Value;
  Changed(false);
}

void TgxCustomEditButton::SetTextColor(TColor Value) {
  if (FTextColor == Value) return;
  FTextColor = Value;
  Changed(false);
}

void TgxCustomEditButton::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed(false);
}

void TgxCustomEditButton::SetWidth(Integer Value) {
  // A negative width would mean nothing to the layout: it is the default width, like 0.
  if (Value < 0) Value = 0;
  // Compared after the correction above, so setting -5 on a button of width 0 raises no change.
  if (FWidth == Value) return;
  FWidth = Value;
  Changed(false);
}

// ---------------------------------------------------------------------------------------------------
// TgxEditButton

void TgxEditButton::PublishProperties(TPropertyTable& T) {
  using C = TgxEditButton;
  // taCenter comes last because that is its place in the platform's TAlignment; the names must
  // keep the order of the enum.
  static const char16_t* const kAlignmentNames[] = {u"taLeftJustify", u"taRightJustify", u"taCenter"};
  static const char16_t* const kKindNames[] = {u"bkEllipsis", u"bkDown", u"bkGlyph", u"bkText"};
  T.Component(u"Action", &C::Action, &C::SetAction);
  T.Str(u"Caption", &C::Caption, &C::SetCaption).Stored(&C::IsCaptionStored);
  // Streaming omits a value equal to the default named here. Those for ContentAlignment, Enabled,
  // ImageIndex, Kind, Stretchable and Visible repeat what Create sets, so change both places
  // together, or an omitted value would load as something else.
  T.Enum(u"ContentAlignment", &C::ContentAlignment, &C::SetContentAlignment, kAlignmentNames)
      .Default(taCenter);
  T.Bool(u"Default", &C::Default, &C::SetDefault).Default(false);
  T.Bool(u"Enabled", &C::Enabled, &C::SetEnabled).Stored(&C::IsEnabledStored).Default(true);
  T.Int(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex).Stored(&C::IsImageIndexStored).Default(-1);
  T.Object(u"Glyph", &C::Glyph).Stored(&C::HasGlyph);
  T.Str(u"Hint", &C::Hint, &C::SetHint).Stored(&C::IsHintStored);
  T.Enum(u"Kind", &C::Kind, &C::SetKind, kKindNames).Default(bkDown);
  T.Bool(u"LeftAlignment", &C::LeftAlignment, &C::SetLeftAlignment).Default(false);
  T.Bool(u"Stretchable", &C::Stretchable, &C::SetStretchable).Default(true);
  T.Int(u"Tag", &C::Tag, &C::SetTag).Stored(&C::IsTagStored);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Stored(&C::IsVisibleStored).Default(true);
  T.Int(u"Width", &C::Width, &C::SetWidth).Default(0);
}

// ---------------------------------------------------------------------------------------------------
// Collections

void TgxCustomEditButtons::Create(TPersistent* AOwner, TClass AButtonClass) {
  // A null AButtonClass means the collection's own choice of item class, which for TgxEditButtons
  // is TgxEditButton.
  Inherited::Create(AButtonClass ? AButtonClass : GetButtonClass());
  FOwner = AOwner;
}

// Made on first use and shared by the buttons of this collection, which add and remove their
// actions in it.
TgxFreeNotificator* TgxCustomEditButtons::FreeNotificator() {
  if (!FFreeNotificator) {
    FFreeNotificator = New<TgxFreeNotificator>(nullptr);
    FFreeNotificator->OnFreeNotification = [this](TComponent* AComponent) { DoFreeNotification(AComponent); };
  }
  return FFreeNotificator;
}

void TgxCustomEditButtons::Destroy() {
  OnChange = nullptr; // the owner hears nothing of the buttons going
  // The buttons must go while the notificator still exists: a button with an action calls
  // FreeNotificator() as it is destroyed, and after the next line that would create a new one.
  Clear();
  FreeAndNil(FFreeNotificator);
  Inherited::Destroy();
}

TClass TgxCustomEditButtons::GetButtonClass() const {
  return TgxCustomEditButton::StaticClass();
}

// Several buttons may use the same action, so the loop does not stop at the first match; each
// button decides for itself whether Sender concerns it.
void TgxCustomEditButtons::DoFreeNotification(TComponent* Sender) {
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->FreeNotification(Sender);
}

void TgxCustomEditButtons::InitiateActions() {
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->InitiateAction();
}

Integer TgxCustomEditButtons::GetVisibleCount() const {
  Integer AResult = 0;
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Visible()) ++AResult;
  return AResult;
}

// Called by the base collection once no update bracket is open. The changed item is not passed on,
// so a listener has to treat the whole collection as changed.
void TgxCustomEditButtons::Update(TCollectionItem* /*Item*/) {
  if (OnChange) OnChange(this);
}

TClass TgxEditButtons::GetButtonClass() const {
  return TgxEditButton::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// TgxEditButtonActionLink

void TgxEditButtonActionLink::AssignClient(TObject* AClient) {
  // A client of another class leaves FClient null; the tests below then report "not linked" and
  // the setters do nothing.
  FClient = dynamic_cast<TgxCustomEditButton*>(AClient);
}

// A value counts as linked only while button and action agree on it. The inherited test runs first
// because it confirms that there is a TCustomAction to read from. The four tests that follow work
// the same way.
bool TgxEditButtonActionLink::IsCaptionLinked() {
  return Inherited::IsCaptionLinked() && FClient && FClient->Caption() == CustomAction()->Caption();
}

bool TgxEditButtonActionLink::IsEnabledLinked() {
  return Inherited::IsEnabledLinked() && FClient && FClient->Enabled() == CustomAction()->Enabled();
}

bool TgxEditButtonActionLink::IsHintLinked() {
  return Inherited::IsHintLinked() && FClient && FClient->Hint() == CustomAction()->Hint();
}

bool TgxEditButtonActionLink::IsImageIndexLinked() {
  return Inherited::IsImageIndexLinked() && FClient && FClient->ImageIndex() == CustomAction()->ImageIndex();
}

bool TgxEditButtonActionLink::IsVisibleLinked() {
  return Inherited::IsVisibleLinked() && FClient && FClient->Visible() == CustomAction()->Visible();
}

// The action hands its new caption over before storing it, so the test compares the button with
// the old one. If both say "Open", a change to "Close" goes through here; a button renamed to
// "Mine" is passed over. The setters below follow the same rule.
void TgxEditButtonActionLink::SetCaption(const String& Value) {
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TgxEditButtonActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}

void TgxEditButtonActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}

void TgxEditButtonActionLink::SetImageIndex(Integer Value) {
  if (IsImageIndexLinked()) FClient->SetImageIndex(Value);
}

void TgxEditButtonActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) FClient->SetVisible(Value);
}

void TgxEditButtonActionLink::PrepareHint(String& AHint) {
  TCustomAction* AAction = dynamic_cast<TCustomAction*>(Action());
  if (!AAction) return;
  // A hint "Save" on an action with Ctrl+S becomes "Save (Ctrl+S)". An empty hint stays empty, so
  // a shortcut alone does not produce one.
  if (Application && Application->HintShortCuts() && AAction->ShortCut() != 0 && !AHint.empty())
    AHint = Format(u"%s (%s)", {AHint, ShortCutToText(AAction->ShortCut())});
}

// ---------------------------------------------------------------------------------------------------
// TgxEditButtonViewInfo

void TgxEditButtonViewInfo::Create() {
  Inherited::Create();
}

void TgxEditButtonViewInfo::AfterConstruction() {
  Inherited::AfterConstruction();
  // The helper copies Data.State as its starting point and keeps a pointer back to this object, so
  // it is made once construction is complete.
  FadingHelper = CreateFadingHelper();
}

void TgxEditButtonViewInfo::Destroy() {
  FreeAndNil(FadingHelper);
  Inherited::Destroy();
}

void TgxEditButtonViewInfo::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TgxEditButtonViewInfo*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  // Only the look and the bounds are copied. The fading helper and the edit view info stay with
  // the target, and since Data.State is written directly, a fade can start only at the helper's
  // next UpdateState.
  Data.NativeState = ASource->Data.NativeState;
  Data.BackgroundColor = ASource->Data.BackgroundColor;
  Bounds = ASource->Bounds;
  Data.Style = ASource->Data.Style;
  Data.State = ASource->Data.State;
}

TgxEditButtonFadingHelper* TgxEditButtonViewInfo::CreateFadingHelper() {
  return New<TgxEditButtonFadingHelper>(this);
}

// Having no old view info counts as a difference. Bounds are not part of the comparison, so a
// button that has only moved is reported as unchanged.
bool TgxEditButtonViewInfo::LookDiffers(const TgxEditButtonViewInfo* AOld) const {
  return !AOld || Data.Style != AOld->Data.Style || Data.State != AOld->Data.State ||
         Data.BackgroundColor != AOld->Data.BackgroundColor || Data.NativeState != AOld->Data.NativeState;
}

// The caller owns the returned region and must delete it. An unchanged button yields an empty
// region rather than null, so the result can be combined with others directly.
HRGN TgxEditButtonViewInfo::GetUpdateRegion(TgxEditButtonViewInfo* AOld) {
  if (!LookDiffers(AOld)) return CreateRectRgn(0, 0, 0, 0);
  return CreateRectRgn(Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom);
}

bool TgxEditButtonViewInfo::Repaint(TWinControl* AControl, TgxEditButtonViewInfo* AOld,
                                    const TPoint& AOffset) {
  // A running fade needs repainting even when old and new data are equal, since its frames change
  // on their own.
  const bool AResult = LookDiffers(AOld) || (FadingHelper && FadingHelper->Active());
  if (AResult && AControl && AControl->HandleAllocated()) {
    // Bounds are shifted into the control's coordinates: Left 80 and Right 100 with an X offset of
    // 5 invalidate 85 to 105.
    const RECT R{Bounds.Left + AOffset.X, Bounds.Top + AOffset.Y, Bounds.Right + AOffset.X,
                 Bounds.Bottom + AOffset.Y};
    InvalidateRect(AControl->Handle(), &R, HasBackground);
  }
  // Tells whether a repaint is due, not whether one was requested: it can be true with no control
  // or no window handle.
  return AResult;
}

// ---------------------------------------------------------------------------------------------------
// Fading

bool TgxCustomEditFadingHelper::CanFade() {
  return GetEditViewInfo() != nullptr;
}

// Nothing is drawn here; the button area is invalidated and the next paint shows the current
// frame.
void TgxCustomEditFadingHelper::DrawFadeImage() {
  Invalidate();
}

void TgxEditButtonFadingHelper::Create(TgxEditButtonViewInfo* AViewInfo) {
  Inherited::Create();
  FViewInfo = AViewInfo;
  // FState is the state last seen by UpdateState. Starting from the present one keeps a new helper
  // from fading at once.
  FState = AViewInfo ? AViewInfo->Data.State : ebsNormal;
}

TgxCustomEditViewInfo* TgxEditButtonFadingHelper::GetEditViewInfo() {
  return FViewInfo ? FViewInfo->EditViewInfo : nullptr;
}

namespace {
// Finds an owner that hosts the view info through the interface; the callers turn to it when
// Edit() gives nothing.
IgxEditOwner* OwnerObjectOf(TgxCustomEditViewInfo* AViewInfo) {
  return AViewInfo ? dynamic_cast<IgxEditOwner*>(AViewInfo->Owner) : nullptr;
}
} // namespace

bool TgxEditButtonFadingHelper::HasEditOwner() {
  TgxCustomEditViewInfo* AViewInfo = GetEditViewInfo();
  return AViewInfo && (AViewInfo->Edit() || OwnerObjectOf(AViewInfo));
}

// The caller must free the result when AIsViewDataCreated comes back true, and must leave it alone
// otherwise. Null means there is neither an edit nor an owner to ask.
TgxCustomEditViewData* TgxEditButtonFadingHelper::GetOwnerViewData(bool& AIsViewDataCreated) {
  AIsViewDataCreated = false;
  TgxCustomEditViewInfo* AViewInfo = GetEditViewInfo();
  if (!AViewInfo) return nullptr;
  if (TgxCustomEdit* AEdit = AViewInfo->Edit()) return AEdit->GetViewData(AIsViewDataCreated);
  if (IgxEditOwner* AOwner = OwnerObjectOf(AViewInfo)) return AOwner->GetViewData(AIsViewDataCreated);
  return nullptr;
}

bool TgxEditButtonFadingHelper::CanFade() {
  TgxCustomEditViewInfo* AViewInfo = GetEditViewInfo();
  return AViewInfo && AViewInfo->IsFadingAvailable() && HasEditOwner() && AViewInfo->DoCanStartButtonFading();
}

void TgxEditButtonFadingHelper::GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) {
  // Drawing an image puts the view info into another state, so both fields are saved and put back
  // on every way out, exceptions included. FViewInfo must be set; CanFade is false without it.
  const TgxEditButtonState APrevState = FViewInfo->Data.State;
  const Integer APrevNativeState = FViewInfo->Data.NativeState;
  auto Restore = Finally([&] {
    FViewInfo->Data.State = APrevState;
    FViewInfo->Data.NativeState = APrevNativeState;
  });
  // The pair is fixed at normal and hot, whatever state the button is in.
  AFadeOutImage = PrepareFadingImage(ebsNormal);
  AFadeInImage = PrepareFadingImage(ebsSelected);
}

void TgxEditButtonFadingHelper::Invalidate() {
  TgxCustomEditViewInfo* AViewInfo = GetEditViewInfo();
  if (!AViewInfo) return;
  if (TgxCustomEdit* AEdit = AViewInfo->Edit())
    AEdit->InvalidateRect(GetButtonRect(), FViewInfo->HasBackground);
  else if (IgxEditOwner* AOwner = OwnerObjectOf(AViewInfo))
    AOwner->Invalidate(GetButtonRect(), FViewInfo->HasBackground);
}

void TgxEditButtonFadingHelper::UpdateState() {
  if (!FViewInfo || FViewInfo->Data.State == FState) return;
  // The old state is still needed here, so FState is updated only afterwards. When the mouse
  // enters a button, ebsNormal to ebsSelected is passed on as gxbsNormal to gxbsHot.
  CheckStartFading(EditButtonStateToButtonState(FState), EditButtonStateToButtonState(FViewInfo->Data.State));
  FState = FViewInfo->Data.State;
}

void TgxEditButtonFadingHelper::DrawButton(TgxCanvas* ACanvas) {
  TgxCustomEditViewInfo* AViewInfo = GetEditViewInfo();
  if (!AViewInfo) return;
  TColor APenColor = clBtnText, ABrushColor = 0;
  TRect R = FViewInfo->Bounds;
  TRect AContentRect = R;
  // The border comes first, and the background is drawn only if R is not empty after it.
  AViewInfo->DrawButtonBorder(ACanvas, FViewInfo, ABrushColor, APenColor, AContentRect, R);
  if (!R.IsEmpty()) AViewInfo->DrawButtonBackground(ACanvas, FViewInfo, ABrushColor, R);
}

TRect TgxEditButtonFadingHelper::GetButtonRect() {
  return FViewInfo ? FViewInfo->Bounds : TRect();
}

TgxBitmap* TgxEditButtonFadingHelper::PrepareFadingImage(TgxEditButtonState AState) {
  TgxCustomEditViewInfo* AViewInfo = GetEditViewInfo();
  if (!AViewInfo) return nullptr;
  TgxBitmap32* AImage = nullptr;
  // The edit view info may supply a finished image. In that case the button's state is not touched
  // and nothing is drawn here.
  if (AViewInfo->DoPrepareButtonFadingImage(FViewInfo, EditButtonStateToButtonState(AState), AImage))
    return AImage;

  // Set before the native info is calculated, so that this and the drawing below work for AState
  // instead of the button's real state. GetFadingImages restores both fields.
  FViewInfo->Data.State = AState;
  bool AIsViewDataCreated = false;
  if (TgxCustomEditViewData* AViewData = GetOwnerViewData(AIsViewDataCreated)) {
    auto FreeViewData = Finally([&] {
      // View data that belongs to the edit or owner must survive; only data created for this call
      // is freed.
      if (AIsViewDataCreated) AViewData->Free();
    });
    AViewData->CalculateButtonNativeInfo(FViewInfo);
  }
  const TRect R = FViewInfo->Bounds;
  AImage = New<TgxBitmap32>(R.Width(), R.Height(), true);
  TgxCanvas* ACanvas = AImage->gxCanvas();
  const TPoint AOrigin = ACanvas->WindowOrg();
  // The button draws at its place in the edit, but the image is only as large as the button.
  // Moving the origin maps that place to the image's corner: with Left 80 and Top 2, the point
  // (80, 2) lands on pixel (0, 0).
  ACanvas->SetWindowOrg(TPoint(AOrigin.X + R.Left, AOrigin.Y + R.Top));
  auto RestoreOrigin = Finally([&] { ACanvas->SetWindowOrg(AOrigin); });
  DrawButton(ACanvas);
  return AImage;
}
