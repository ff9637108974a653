// The status bar's panel styles: text, state lamps, the lock keys with their notifier, and the hosted
// container.
#include <algorithm>

#include "platform/forms/ExtCtrlsTimer.h"
#include "platform/forms/ImgList.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Resources.h"
#include "platform/window/WinUser.h"
#include "ui/controls/kxStatusBar.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"

namespace {

// The tables are read by position, so the entries must keep the order of their enum; a new enum
// value needs its entry at the same index.
const char16_t* const kAlignmentNames[] = {u"taLeftJustify", u"taRightJustify", u"taCenter"};
const char16_t* const kEllipsisNames[] = {u"kxetNone", u"kxetTruncate", u"kxetSmartPath"};
const char16_t* const kIndicatorNames[] = {u"sitOff", u"sitYellow", u"sitBlue",  u"sitGreen",
                                           u"sitRed", u"sitTeal",   u"sitPurple"};
const char16_t* const kKeyboardStateNames[] = {u"kxksCapsLock", u"kxksNumLock", u"kxksScrollLock",
                                               u"kxksInsert"};

// Runs parallel to kIndicatorNames, with the lamp type as index: sitOff at 0 loads the gray
// bitmap, sitRed at 4 the red one.
const char16_t* const kIndicatorResources[] = {
    u"KXSTATUSBAR_GRAY", u"KXSTATUSBAR_YELLOW", u"KXSTATUSBAR_BLUE",  u"KXSTATUSBAR_GREEN",
    u"KXSTATUSBAR_RED",  u"KXSTATUSBAR_TEAL",   u"KXSTATUSBAR_PURPLE"};

// Starting value and RestoreDefaults value of the keyboard style. PublishProperties spells the
// same set as a bit mask, so the two must change together.
const TkxStatusBarKeyboardStates kAllKeyboardStates{kxksCapsLock, kxksNumLock, kxksScrollLock, kxksInsert};

// Left + right of the painter's panel content extents.
Integer PanelContentWidth(TkxStatusBarPainter* APainter, TkxCustomStatusBar* AStatusBar, bool AHasBorders) {
  return gxMarginsWidth(APainter->PanelContentExtents(AStatusBar, AHasBorders));
}

} // namespace

void LoadIndicatorBitmap(TBitmap* ABitmap, TkxStatusBarStateIndicatorType AType) {
  // AType indexes the table unchecked and must be one of the enum's lamp types.
  ABitmap->LoadFromResourceName(HInstance, kIndicatorResources[AType]);
}

// ===================================================================================================
// TkxStatusBarPanelStyle

void TkxStatusBarPanelStyle::PublishProperties(TPropertyTable&) {}

void TkxStatusBarPanelStyle::Create(TkxStatusBarPanel* AOwner) {
  Inherited::Create();
  // The owner comes first because StatusBarControl is reached through it, and the font must exist
  // before SetParentFont, which copies the status bar's font into it.
  FOwner = AOwner;
  FFont = New<TFont>();
  FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
  SetParentFont(true);
}

void TkxStatusBarPanelStyle::Destroy() {
  // From here on StatusBarControl returns null and font changes no longer reach the panel. Derived
  // styles that still need the owner do their clean-up before calling the inherited Destroy.
  FOwner = nullptr;
  FreeAndNil(FFont);
  Inherited::Destroy();
}

TPersistent* TkxStatusBarPanelStyle::GetOwner() const {
  return FOwner;
}

TkxCustomStatusBar* TkxStatusBarPanelStyle::StatusBarControl() const {
  // Null while the style has no panel, so callers that can run in that state test the result.
  return FOwner ? FOwner->StatusBarControl() : nullptr;
}

TkxStatusBarPainter* TkxStatusBarPanelStyle::Painter() const {
  // Needs a style whose panel sits on a status bar; the control is used here without a null test.
  return StatusBarControl()->PainterOps();
}

void TkxStatusBarPanelStyle::FontChanged(TObject*) {
  // A change to the font itself, for instance through SetFont, ends the link to the status bar's
  // font, and the panel is told to update.
  FParentFont = false;
  if (FOwner) FOwner->Changed(false);
}

void TkxStatusBarPanelStyle::ParentFontChanged() {
  // A style with its own font ignores changes of the status bar's font, and without a status bar
  // there is nothing to copy.
  if (!FParentFont || !StatusBarControl()) return;
  FFont->Assign(StatusBarControl()->Font());
  // Assigning the font fires FontChanged, which clears the flag, so it has to be set again after
  // the copy.
  FParentFont = true;
}

void TkxStatusBarPanelStyle::SetParentFont(bool Value) {
  // Setting true copies the status bar's font at once; setting false leaves the current font
  // contents in place and merely stops following.
  FParentFont = Value;
  ParentFontChanged();
}

void TkxStatusBarPanelStyle::SetFont(TFont* Value) {
  // Copies into the existing font object, so the OnChange handler stays attached and clears
  // FParentFont.
  FFont->Assign(Value);
}

void TkxStatusBarPanelStyle::Changed() {
  if (FOwner) FOwner->StatusBarPanelStyleChanged();
}

void TkxStatusBarPanelStyle::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Changed();
}

TColor TkxStatusBarPanelStyle::DefaultColor() {
  return StatusBarControl() ? StatusBarControl()->Color() : clBtnFace;
}

TColor TkxStatusBarPanelStyle::Color() {
  return FIsColorAssigned ? FColor : DefaultColor();
}

void TkxStatusBarPanelStyle::SetColor(TColor Value) {
  // The assigned flag is part of the test: explicitly setting a color that happens to equal the
  // unused FColor must still mark it as assigned.
  if (FIsColorAssigned && FColor == Value) return;
  FColor = Value;
  FIsColorAssigned = true;
  Changed();
}

void TkxStatusBarPanelStyle::AdjustTextColor(TColor& AColor, bool AActive) {
  // Resolves clDefault alone; any other color passes unchanged. The drawing code asks the painter
  // first, so this handles what the painter left as clDefault.
  if (AColor == clDefault && StatusBarControl()) StatusBarControl()->AdjustTextColor(AColor, AActive);
}

void TkxStatusBarPanelStyle::CheckSizeGripRect(TRect& R) {
  TkxCustomStatusBar* SB = StatusBarControl();
  // Without a grip the rectangle keeps its full width.
  if (!SB || !SB->SizeGripAllocated()) return;
  TkxStatusBarPanels* Panels = SB->Panels();
  // Searches from the last panel backwards, and the first visible one found decides: with panels
  // 0, 1, 2 and 2 hidden, panel 1 gives up the grip's width. For a grip 16 wide its right edge
  // goes from 300 to 284. The search ends there, whether or not it is this style's panel.
  for (Integer I = Panels->Count() - 1; I >= 0; --I)
    if (Panels->Items(I)->Visible()) {
      if (Panels->Items(I) == FOwner) R.Right -= Painter()->GripAreaSize().cx;
      return;
    }
}

void TkxStatusBarPanelStyle::DrawContent(TgxCanvas* ACanvas, const TRect& R, TkxStatusBarPainter* APainter) {
  // The base style paints just the background. Derived styles call this first and draw their
  // content on top.
  APainter->FillBackground(StatusBarControl(), FOwner, ACanvas, R);
}

void TkxStatusBarPanelStyle::RestoreDefaults() {
  // Writes the fields directly instead of through the setters and tells the panel at the end.
  // Derived styles reset their own fields before calling this, so the notification finds them
  // already restored.
  FAlignment = taLeftJustify;
  FIsColorAssigned = false;
  SetParentFont(true);
  if (FOwner) FOwner->Changed(false);
}

void TkxStatusBarPanelStyle::DoAssign(TkxStatusBarPanelStyle* ASource) {
  // Starting from the defaults matters for the color: if the source has none assigned, this style
  // ends up without one too and shows its own status bar's color.
  RestoreDefaults();
  SetAlignment(ASource->Alignment());
  if (ASource->FIsColorAssigned) SetColor(ASource->FColor);
  // A source font of its own is copied, which also clears FParentFont here. Otherwise the font is
  // taken from this style's status bar, not from the source's.
  if (!ASource->ParentFont())
    SetFont(ASource->Font());
  else
    ParentFontChanged();
}

void TkxStatusBarPanelStyle::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TkxStatusBarPanelStyle*>(Source);
  // A source that is not a panel style is left to the inherited method.
  if (!Src) {
    Inherited::Assign(Source);
    return;
  }
  // Brackets the many setter calls in one collection update. The Finally object calls EndUpdate
  // even if DoAssign throws, so the update count stays balanced; without a collection both calls
  // are skipped.
  TCollection* Collection = FOwner ? FOwner->Collection() : nullptr;
  if (Collection) Collection->BeginUpdate();
  auto Done = Finally([Collection] {
    if (Collection) Collection->EndUpdate();
  });
  DoAssign(Src);
}

// ===================================================================================================
// TkxStatusBarTextPanelStyle

void TkxStatusBarTextPanelStyle::PublishProperties(TPropertyTable& T) {
  using C = TkxStatusBarTextPanelStyle;
  // The constant defaults must match the values RestoreDefaults sets, since a property at its
  // default is not streamed. Color and Font use a stored test instead, because their defaults come
  // from the status bar.
  T.Enum(u"Alignment", &C::Alignment, &C::SetAlignment, kAlignmentNames).Default(taLeftJustify);
  T.Bool(u"AutoHint", &C::AutoHint, &C::SetAutoHint).Default(false);
  T.Int(u"Color", &C::Color, &C::SetColor).Idents(ColorIdents()).Stored(&C::IsColorStored);
  T.Int(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1);
  T.Enum(u"EllipsisType", &C::EllipsisType, &C::SetEllipsisType, kEllipsisNames).Default(kxetNone);
  T.Object(u"Font", &C::Font).Stored(&C::IsFontStored);
  T.Bool(u"ParentFont", &C::ParentFont, &C::SetParentFont).Default(true);
  T.Event(u"OnGetText", &C::OnGetText);
}

void TkxStatusBarTextPanelStyle::SetAutoHint(bool Value) {
  if (FAutoHint == Value) return;
  // Turning the hint on first clears it in the text styles of the status bar's panels, so it
  // passes from one panel to another: setting it on panel 2 switches it off on panel 0. The others
  // are cleared through the field, without a notification of their own. Turning it off touches no
  // other panel.
  if (Value)
    if (TkxCustomStatusBar* SB = StatusBarControl())
      for (Integer I = 0; I < SB->Panels()->Count(); ++I)
        if (auto* S = dynamic_cast<TkxStatusBarTextPanelStyle*>(SB->Panels()->Items(I)->PanelStyle()))
          S->FAutoHint = false;
  FAutoHint = Value;
  Changed();
}

void TkxStatusBarTextPanelStyle::SetEllipsisType(TkxStatusBarEllipsisType Value) {
  if (FEllipsisType == Value) return;
  FEllipsisType = Value;
  Changed();
}

void TkxStatusBarTextPanelStyle::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed();
}

void TkxStatusBarTextPanelStyle::RestoreDefaults() {
  FAutoHint = false;
  // -1 fails the range test in DrawContent, so no image is drawn.
  FImageIndex = -1;
  FEllipsisType = kxetNone;
  Inherited::RestoreDefaults();
}

void TkxStatusBarTextPanelStyle::DoAssign(TkxStatusBarPanelStyle* ASource) {
  Inherited::DoAssign(ASource);
  // The common properties are copied from any panel style, the text properties from a text style
  // alone.
  if (auto* Src = dynamic_cast<TkxStatusBarTextPanelStyle*>(ASource)) {
    // Goes through the setter, so copying between two panels of one status bar moves the hint: the
    // source loses it when this style gets it.
    SetAutoHint(Src->AutoHint());
    SetImageIndex(Src->ImageIndex());
    SetEllipsisType(Src->EllipsisType());
    OnGetText = Src->OnGetText;
  }
}

void TkxStatusBarTextPanelStyle::DrawContent(TgxCanvas* ACanvas, const TRect& R,
                                             TkxStatusBarPainter* APainter) {
  Inherited::DrawContent(ACanvas, R, APainter);
  TkxCustomStatusBar* SB = StatusBarControl();
  TRect ARect = R;
  TCustomImageList* AImages = SB->Images();
  // A missing image list or an index outside it draws no image, and the text then keeps the whole
  // width.
  if (AImages && FImageIndex >= 0 && FImageIndex < AImages->Count()) {
    // Centered vertically: in a panel from 0 to 20, a 16 pixel image starts at 10 - 8 = 2.
    AImages->Draw(ACanvas->Canvas(), ARect.Left + 1, (ARect.Top + ARect.Bottom) / 2 - AImages->Height() / 2,
                  FImageIndex, SB->Enabled());
    // One pixel before and one after the image. With an image 16 wide and Left at 0 the rest
    // starts at 18, and the text margin below makes it 20.
    ARect.Left += AImages->Width() + 2;
  }
  // A clear brush lets the background and image show through behind the text; it is set back to
  // solid at the end for whoever draws next on this canvas.
  ACanvas->Brush()->SetStyle(bsClear);
  TColor AColor = Font()->Color();
  // The painter adjusts the font's color first, then the style resolves a remaining clDefault. The
  // result goes onto the canvas font after SetFont, which would otherwise bring the style's own
  // color back.
  APainter->AdjustTextColor(SB, AColor, true);
  AdjustTextColor(AColor, true);
  ACanvas->SetFont(Font());
  ACanvas->Font()->SetColor(AColor);
  ARect.Left += 2;
  ARect.Right -= 2;
  String AText = Owner()->Text();
  // The painter settles the text rectangle before OnGetText runs, so the handler receives the one
  // that is about to be used.
  ARect = APainter->ValidatePanelTextRect(SB, Owner(), ARect);
  if (OnGetText) OnGetText(this, ARect, AText);
  Integer AFlags = gxtfSingleLine | gxtfVCenter | gxAlignmentsHorz[Alignment()];
  // kxetNone adds no flag, and the two ellipsis flags exclude each other because they depend on
  // one value.
  if (FEllipsisType == kxetTruncate) AFlags |= gxtfEndEllipsis;
  if (FEllipsisType == kxetSmartPath) AFlags |= gxtfPathEllipsis;
  ACanvas->DrawTexT(AText, ARect, AFlags, SB->Enabled());
  ACanvas->Brush()->SetStyle(bsSolid);
}

// ===================================================================================================
// State indicators

void TkxStatusBarStateIndicatorItem::PublishProperties(TPropertyTable& T) {
  using C = TkxStatusBarStateIndicatorItem;
  T.Enum(u"IndicatorType", &C::IndicatorType, &C::SetIndicatorType, kIndicatorNames).Default(sitOff);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(true);
}

// The gray lamp is there before the item joins its collection, which lays the status bar out.
void TkxStatusBarStateIndicatorItem::Create(TCollection* Collection) {
  FIndicatorBitmap = New<TBitmap>();
  LoadIndicatorBitmap(FIndicatorBitmap, sitOff);
  Inherited::Create(Collection);
}

void TkxStatusBarStateIndicatorItem::Destroy() {
  FreeAndNil(FIndicatorBitmap);
  Inherited::Destroy();
}

void TkxStatusBarStateIndicatorItem::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TkxStatusBarStateIndicatorItem*>(Source)) {
    // Uses the setters, so the bitmap is reloaded along with the type.
    SetIndicatorType(Src->IndicatorType());
    SetVisible(Src->Visible());
  } else {
    Inherited::Assign(Source);
  }
}

void TkxStatusBarStateIndicatorItem::SetIndicatorType(TkxStatusBarStateIndicatorType Value) {
  if (FIndicatorType == Value) return;
  FIndicatorType = Value;
  // The new bitmap is in place before Changed, because the layout measures its width. Type and
  // bitmap change together here, which is why an equal type can return early.
  LoadIndicatorBitmap(FIndicatorBitmap, Value);
  Changed(false);
}

void TkxStatusBarStateIndicatorItem::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed(false);
}

void TkxStatusBarStateIndicators::Create() {
  Inherited::Create(TkxStatusBarStateIndicatorItem::StaticClass());
}

void TkxStatusBarStateIndicators::Update(TCollectionItem*) {
  // Called by the collection when an item changes; passes the news to the panel style, which
  // forwards it to its panel.
  if (OnChange) OnChange(this);
}

void TkxStatusBarStateIndicatorPanelStyle::PublishProperties(TPropertyTable& T) {
  using C = TkxStatusBarStateIndicatorPanelStyle;
  T.Int(u"Color", &C::Color, &C::SetColor).Idents(ColorIdents()).Stored(&C::IsColorStored);
  T.Object(u"Indicators", &C::Indicators);
  T.Int(u"Spacing", &C::Spacing, &C::SetSpacing).Default(4);
}

void TkxStatusBarStateIndicatorPanelStyle::Create(TkxStatusBarPanel* AOwner) {
  Inherited::Create(AOwner);
  FSpacing = 4;
  FIndicators = New<TkxStatusBarStateIndicators>();
  // The handler captures this style, so the collection must not outlive it; Destroy frees it
  // before the inherited part.
  FIndicators->OnChange = [this](TObject*) {
    if (Owner()) Owner()->Changed(false);
  };
}

void TkxStatusBarStateIndicatorPanelStyle::Destroy() {
  FreeAndNil(FIndicators);
  Inherited::Destroy();
}

void TkxStatusBarStateIndicatorPanelStyle::SetSpacing(Integer Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  Changed();
}

void TkxStatusBarStateIndicatorPanelStyle::RestoreDefaults() {
  // The lamps themselves are kept; among this style's own properties the spacing alone is reset.
  FSpacing = 4;
  Inherited::RestoreDefaults();
}

void TkxStatusBarStateIndicatorPanelStyle::DoAssign(TkxStatusBarPanelStyle* ASource) {
  Inherited::DoAssign(ASource);
  if (auto* Src = dynamic_cast<TkxStatusBarStateIndicatorPanelStyle*>(ASource)) {
    SetSpacing(Src->Spacing());
    // Replaces the present lamps with copies of the source's, so both styles keep their own
    // collection.
    FIndicators->Assign(Src->Indicators());
  }
}

std::vector<TkxStatusBarStateIndicatorItem*> TkxStatusBarStateIndicatorPanelStyle::DrawnItems() const {
  // Drawing and width calculation both use this list, so they agree on which lamps count. A hidden
  // lamp or one with an empty bitmap takes no room, not even its spacing.
  std::vector<TkxStatusBarStateIndicatorItem*> Result;
  for (Integer I = 0; I < FIndicators->Count(); ++I) {
    TkxStatusBarStateIndicatorItem* AItem = FIndicators->Items(I);
    if (AItem->Visible() && !AItem->IndicatorBitmap()->Empty()) Result.push_back(AItem);
  }
  return Result;
}

void TkxStatusBarStateIndicatorPanelStyle::DrawContent(TgxCanvas* ACanvas, const TRect& R,
                                                       TkxStatusBarPainter* APainter) {
  Inherited::DrawContent(ACanvas, R, APainter);
  // Spacing goes before the first lamp and after every lamp. With spacing 4 and two lamps 16 wide,
  // they start at 4 and 24 from the left edge, and X ends at 44.
  Integer X = R.Left + FSpacing;
  for (TkxStatusBarStateIndicatorItem* AItem : DrawnItems()) {
    TBitmap* B = AItem->IndicatorBitmap();
    ACanvas->Draw(X, (R.Top + R.Bottom) / 2 - B->Height() / 2, B);
    X += B->Width() + FSpacing;
  }
}

Integer TkxStatusBarStateIndicatorPanelStyle::GetMinWidth() {
  // A collection without items gets a fixed width. One whose items are all hidden goes on below
  // and yields the spacing plus the painter's extents.
  if (FIndicators->Count() == 0) return 20;
  // Follows the steps of DrawContent: spacing 4 and two lamps 16 wide give 4 + 20 + 20 = 44, to
  // which the panel's content extents are added.
  Integer Result = FSpacing;
  for (TkxStatusBarStateIndicatorItem* AItem : DrawnItems())
    Result += AItem->IndicatorBitmap()->Width() + FSpacing;
  TkxStatusBarPainter* APainter = Painter();
  return Result +
         PanelContentWidth(APainter, StatusBarControl(), APainter->GetPanelBevel(Owner()) != kxpbNone);
}

// ===================================================================================================
// Keyboard state

void TkxStatusBarKeyStateAppearance::PublishProperties(TPropertyTable& T) {
  using C = TkxStatusBarKeyStateAppearance;
  T.Int(u"ActiveFontColor", &C::ActiveFontColor, &C::SetActiveFontColor)
      .Idents(ColorIdents())
      .Default(clWindowText);
  T.Int(u"InactiveFontColor", &C::InactiveFontColor, &C::SetInactiveFontColor)
      .Idents(ColorIdents())
      .Default(clBtnShadow);
  T.Str(u"ActiveCaption", &C::ActiveCaption, &C::SetActiveCaption);
  T.Str(u"InactiveCaption", &C::InactiveCaption, &C::SetInactiveCaption);
}

void TkxStatusBarKeyStateAppearance::Create(TkxStatusBarKeyboardState AId, Integer ACode,
                                            TColor AActiveFontColor, TColor AInactiveFontColor,
                                            const String& AActiveCaption, const String& AInactiveCaption,
                                            TNotifyEvent AOnChange) {
  Inherited::Create();
  // The fields are stored directly and OnChange comes last, so construction sends no notification.
  FId = AId;
  FCode = ACode;
  FActiveFontColor = AActiveFontColor;
  FInactiveFontColor = AInactiveFontColor;
  FActiveCaption = AActiveCaption;
  FInactiveCaption = AInactiveCaption;
  OnChange = std::move(AOnChange);
}

void TkxStatusBarKeyStateAppearance::Changed() {
  if (OnChange) OnChange(this);
}

void TkxStatusBarKeyStateAppearance::SetActiveFontColor(TColor Value) {
  FActiveFontColor = Value;
  Changed();
}

void TkxStatusBarKeyStateAppearance::SetInactiveFontColor(TColor Value) {
  FInactiveFontColor = Value;
  Changed();
}

void TkxStatusBarKeyStateAppearance::SetActiveCaption(const String& Value) {
  FActiveCaption = Value;
  Changed();
}

void TkxStatusBarKeyStateAppearance::SetInactiveCaption(const String& Value) {
  FInactiveCaption = Value;
  Changed();
}

void TkxStatusBarKeyStateAppearance::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TkxStatusBarKeyStateAppearance*>(Source)) {
    // Id and code are not copied, because they tie this object to its key; colors and captions go
    // through the setters and notify.
    SetActiveFontColor(Src->ActiveFontColor());
    SetInactiveFontColor(Src->InactiveFontColor());
    SetActiveCaption(Src->ActiveCaption());
    SetInactiveCaption(Src->InactiveCaption());
  } else {
    Inherited::Assign(Source);
  }
}

Integer TkxStatusBarKeyStateAppearance::GetRectWidth(TgxCanvas* ACanvas) {
  // The wider caption decides, so a cell keeps its width when the key toggles: with captions 24
  // and 20 wide the result is 28. The caller must have set the font on the canvas beforehand, as
  // the text is measured with it.
  return std::max(ACanvas->TextWidth(FActiveCaption), ACanvas->TextWidth(FInactiveCaption)) + 4;
}

void TkxStatusBarKeyboardStateNotifier::Create(TkxCustomStatusBar* AStatusBar) {
  Inherited::Create();
  FStatusBar = AStatusBar;
  // The timer has no owner, so the notifier has to free it. It polls the watched keys every 100
  // milliseconds.
  FTimer = New<TTimer>(nullptr);
  FTimer->SetInterval(100);
  FTimer->OnTimer = [this](TObject* Sender) { DoTimer(Sender); };
}

void TkxStatusBarKeyboardStateNotifier::Destroy() {
  // The timer goes before the key list, so no tick can work on a list being torn down.
  FreeAndNil(FTimer);
  FKeys.clear();
  Inherited::Destroy();
}

namespace {
Integer KeyStateLowByte(Integer ACode) {
  // The toggle state of a key is the lowest bit of GetKeyState, so 0x0001 gives 1 and 0x0000 gives
  // 0. The unsigned cast avoids sign extension of the 16 bit result.
  return static_cast<Integer>(static_cast<std::uint16_t>(GetKeyState(ACode)) & 0xFF);
}
} // namespace

void TkxStatusBarKeyboardStateNotifier::SubScribeKey(Integer ACode) {
  // Removing an earlier entry keeps a key in the list at most once. The current state is stored
  // with it, so the first tick reports no change by itself.
  UnSubScribeKey(ACode);
  FKeys.push_back({ACode, KeyStateLowByte(ACode)});
}

void TkxStatusBarKeyboardStateNotifier::UnSubScribeKey(Integer ACode) {
  auto It =
      std::find_if(FKeys.begin(), FKeys.end(), [ACode](const TWatchedKey& K) { return K.FKeyCode == ACode; });
  // An unknown code is ignored. Erasing one entry is enough because SubScribeKey keeps codes
  // unique.
  if (It != FKeys.end()) FKeys.erase(It);
}

void TkxStatusBarKeyboardStateNotifier::DoTimer(TObject*) {
  bool AChanged = false;
  // Goes through the whole list instead of stopping at the first difference, so several keys
  // changing within one tick lead to a single update, and none of them is reported again on the
  // next.
  for (TWatchedKey& K : FKeys) {
    const Integer AState = KeyStateLowByte(K.FKeyCode);
    if (AState != K.FKeyState) {
      K.FKeyState = AState;
      AChanged = true;
    }
  }
  if (AChanged && FStatusBar) FStatusBar->UpdatePanels();
}

void TkxStatusBarKeyboardStatePanelStyle::PublishProperties(TPropertyTable& T) {
  using C = TkxStatusBarKeyboardStatePanelStyle;
  T.Int(u"Color", &C::Color, &C::SetColor).Idents(ColorIdents()).Stored(&C::IsColorStored);
  T.Object(u"Font", &C::Font).Stored(&C::IsFontStored);
  // The mask is the published form of kAllKeyboardStates: four bits, 15 in total.
  T.Set(u"KeyboardStates", &C::KeyboardStates, &C::SetKeyboardStates, kKeyboardStateNames)
      .Default((1 << kxksCapsLock) | (1 << kxksNumLock) | (1 << kxksScrollLock) | (1 << kxksInsert));
  T.Bool(u"FullRect", &C::FullRect, &C::SetFullRect).Default(false);
  T.Object(u"CapsLockKeyAppearance", &C::CapsLockKeyAppearance);
  T.Object(u"NumLockKeyAppearance", &C::NumLockKeyAppearance);
  T.Object(u"ScrollLockKeyAppearance", &C::ScrollLockKeyAppearance);
  T.Object(u"InsertKeyAppearance", &C::InsertKeyAppearance);
  T.Bool(u"ParentFont", &C::ParentFont, &C::SetParentFont).Default(true);
}

void TkxStatusBarKeyboardStatePanelStyle::Create(TkxStatusBarPanel* AOwner) {
  Inherited::Create(AOwner);
  struct TKey {
    TkxStatusBarKeyboardState Id;
    Integer Code;
    const char16_t* Active;
    const char16_t* Inactive;
  };
  // The three lock keys have the same caption in both states, so color alone tells them apart,
  // while Insert switches between OVR and INS.
  static const TKey kKeys[] = {{kxksCapsLock, VK_CAPITAL, u"CAPS", u"CAPS"},
                               {kxksNumLock, VK_NUMLOCK, u"NUM", u"NUM"},
                               {kxksScrollLock, VK_SCROLL, u"SCRL", u"SCRL"},
                               {kxksInsert, VK_INSERT, u"OVR", u"INS"}};
  TNotifyEvent AOnChange = [this](TObject*) {
    if (Owner()) Owner()->Changed(false);
  };
  // Needs the font made by the inherited Create. The id is the array index, which lets the other
  // methods loop over 0 to 3. The active color is a snapshot of the font's color at this moment
  // and does not follow later font changes.
  for (const TKey& K : kKeys)
    FKeyInfos[K.Id] = New<TkxStatusBarKeyStateAppearance>(K.Id, K.Code, Font()->Color(), clBtnShadow,
                                                          K.Active, K.Inactive, AOnChange);
  FKeyboardStates = kAllKeyboardStates;
  FNotifier = New<TkxStatusBarKeyboardStateNotifier>(StatusBarControl());
  // All four keys are watched, whether or not KeyboardStates shows them, so SetKeyboardStates
  // needs no change to the subscriptions.
  for (TkxStatusBarKeyStateAppearance* AInfo : FKeyInfos)
    FNotifier->SubScribeKey(AInfo->Code());
}

void TkxStatusBarKeyboardStatePanelStyle::Destroy() {
  // The codes for unsubscribing come from the appearance objects, so those are freed last. The
  // tests cover a style whose notifier or appearances do not exist.
  if (FNotifier)
    for (Integer I = 3; I >= 0; --I)
      if (FKeyInfos[I]) FNotifier->UnSubScribeKey(FKeyInfos[I]->Code());
  FreeAndNil(FNotifier);
  for (TkxStatusBarKeyStateAppearance*& AInfo : FKeyInfos)
    FreeAndNil(AInfo);
  Inherited::Destroy();
}

void TkxStatusBarKeyboardStatePanelStyle::SetFullRect(bool Value) {
  if (FFullRect == Value) return;
  FFullRect = Value;
  // Passes true to the panel, unlike the appearance callback, which passes false.
  if (Owner()) Owner()->Changed(true);
}

void TkxStatusBarKeyboardStatePanelStyle::SetKeyboardStates(TkxStatusBarKeyboardStates Value) {
  if (FKeyboardStates == Value) return;
  FKeyboardStates = Value;
  Changed();
}

void TkxStatusBarKeyboardStatePanelStyle::RestoreDefaults() {
  FFullRect = false;
  FKeyboardStates = kAllKeyboardStates;
  Inherited::RestoreDefaults();
}

void TkxStatusBarKeyboardStatePanelStyle::DoAssign(TkxStatusBarPanelStyle* ASource) {
  Inherited::DoAssign(ASource);
  if (auto* Src = dynamic_cast<TkxStatusBarKeyboardStatePanelStyle*>(ASource)) {
    SetFullRect(Src->FullRect());
    SetKeyboardStates(Src->KeyboardStates());
    // Copies into the existing appearance objects, matched by key, so their codes and callbacks
    // stay with this style.
    for (Integer I = 0; I < 4; ++I)
      FKeyInfos[I]->Assign(Src->FKeyInfos[I]);
  }
}

bool TkxStatusBarKeyboardStatePanelStyle::IsKeyActive(TkxStatusBarKeyboardState AKey) {
  TkxCustomStatusBar* SB = StatusBarControl();
  // In the designer the keys show as inactive whatever the keyboard's state.
  if (SB && SB->IsDesigning()) return false;
  return KeyStateLowByte(FKeyInfos[AKey]->Code()) == 1;
}

void TkxStatusBarKeyboardStatePanelStyle::DrawContent(TgxCanvas* ACanvas, const TRect& R,
                                                      TkxStatusBarPainter* APainter) {
  Inherited::DrawContent(ACanvas, R, APainter);
  TkxCustomStatusBar* SB = StatusBarControl();
  // Must come before the loop, because GetRectWidth measures the captions with the canvas font.
  ACanvas->SetFont(Font());
  // Finds the last key shown, which is where the drawing loop ends; with an empty set it stays -1
  // and nothing but the background is drawn.
  Integer ALast = -1;
  for (Integer I = 0; I < 4; ++I)
    if (FKeyboardStates.Contains(static_cast<TkxStatusBarKeyboardState>(I))) ALast = I;
  Integer ALeft = R.Left;
  for (Integer I = 0; I <= ALast; ++I) {
    const auto AKey = static_cast<TkxStatusBarKeyboardState>(I);
    if (!FKeyboardStates.Contains(AKey)) continue;
    TkxStatusBarKeyStateAppearance* AInfo = FKeyInfos[I];
    const bool AActive = IsKeyActive(AKey);
    const String ACaption = AActive ? AInfo->ActiveCaption() : AInfo->InactiveCaption();
    TColor AColor = AActive ? AInfo->ActiveFontColor() : AInfo->InactiveFontColor();
    APainter->AdjustTextColor(SB, AColor, AActive);
    AdjustTextColor(AColor, AActive);
    // The cell is as wide as the wider caption plus the painter's content extents. With a caption
    // width of 28, extents of 4 and a separator of 2, the first cell runs from 0 to 32 and the
    // next starts at 34.
    TRect ACell(ALeft, R.Top,
                ALeft + PanelContentWidth(APainter, SB, !FFullRect) + AInfo->GetRectWidth(ACanvas), R.Bottom);
    // Taken before DrawPanelBorder, which receives the cell by reference and may shrink it; the
    // next position must come from the full cell.
    const Integer ANextLeft = ACell.Right + APainter->SeparatorSizeEx(SB);
    if (!FFullRect) APainter->DrawPanelBorder(SB, Owner()->Bevel(), ACanvas, ACell);
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->Font()->SetColor(AColor);
    ACanvas->DrawTexT(ACaption, ACell, gxtfSingleLine | gxtfHCenter | gxtfVCenter, SB->Enabled());
    // Solid again before the next cell's border is drawn.
    ACanvas->Brush()->SetStyle(bsSolid);
    ALeft = ANextLeft;
  }
}

Integer TkxStatusBarKeyboardStatePanelStyle::GetMinWidth() {
  // Besides giving an empty panel some width, this keeps the separator count below from becoming
  // -1.
  if (FKeyboardStates.Empty()) return 50;
  TkxCustomStatusBar* SB = StatusBarControl();
  // Measuring can happen outside painting, so the screen canvas is used, with the same font as in
  // DrawContent.
  TgxCanvas* ACanvas = gxScreenCanvas();
  ACanvas->SetFont(Font());
  Integer Result = 0, ACount = 0;
  for (Integer I = 0; I < 4; ++I)
    if (FKeyboardStates.Contains(static_cast<TkxStatusBarKeyboardState>(I))) {
      Result += FKeyInfos[I]->GetRectWidth(ACanvas) + PanelContentWidth(Painter(), SB, !FFullRect);
      ++ACount;
    }
  // Separators lie between cells only: four cells of 32 with a separator of 2 need 128 + 6 = 134.
  return Result + (ACount - 1) * Painter()->SeparatorSizeEx(SB);
}

// ===================================================================================================
// Container

void TkxStatusBarContainerPanelStyle::PublishProperties(TPropertyTable& T) {
  using C = TkxStatusBarContainerPanelStyle;
  T.Bool(u"AlignControl", &C::AlignControl, &C::SetAlignControl).Default(true);
  T.Component(u"Container", &C::Container, &C::SetContainer);
}

void TkxStatusBarContainerPanelStyle::Create(TkxStatusBarPanel* AOwner) {
  Inherited::Create(AOwner);
  FAlignControl = true;
  TkxCustomStatusBar* SB = StatusBarControl();
  if (!SB) return;
  const TComponentState& S = SB->ComponentState();
  // While the status bar is being loaded or updated no container is made here; the Container
  // property links one instead.
  if (S.Contains(csLoading) || S.Contains(csReading) || S.Contains(csUpdating)) return;
  // The container belongs to the status bar's owner, while the status bar becomes its parent.
  auto* AContainer = New<TkxStatusBarContainerControl>(SB->Owner());
  if (SB->IsDesigning()) AContainer->SetName(GenContainerName());
  // Linked before it gets its parent, so alignment and painting set off by that already find the
  // style.
  SetContainer(AContainer);
  AContainer->SetParent(SB);
}

void TkxStatusBarContainerPanelStyle::Destroy() {
  if (FContainer) {
    TkxStatusBarContainerControl* AContainer = FContainer;
    // Both links are cut before the container is freed. Otherwise its Destroy would find this
    // style and ask the panel to drop it while it is already being destroyed.
    AContainer->FPanelStyle = nullptr;
    FContainer = nullptr;
    TkxCustomStatusBar* SB = StatusBarControl();
    // During an unchecked style change the container survives its style. The status bar must be
    // asked here, before the inherited Destroy clears the owner.
    if (!SB || !SB->IsStyleChangeUnchecked()) AContainer->Free();
  }
  Inherited::Destroy();
}

String TkxStatusBarContainerPanelStyle::GenContainerName() {
  TkxCustomStatusBar* SB = StatusBarControl();
  TComponent* AOwner = SB->Owner();
  // Counts up from the panel's ID until the owner has no such component. For StatusBar1 and ID 2
  // it tries StatusBar1Container2, then StatusBar1Container3. Without an owner the first name is
  // taken.
  Integer N = Owner()->ID();
  for (;;) {
    const String AName = SB->Name() + u"Container" + IntToStr(N);
    if (!AOwner || !AOwner->FindComponent(AName)) return AName;
    ++N;
  }
}

void TkxStatusBarContainerPanelStyle::SetAlignControl(bool Value) {
  if (FAlignControl == Value) return;
  FAlignControl = Value;
  // Turning the option on stretches the children at once; turning it off leaves them where they
  // are.
  if (FContainer) FContainer->AlignChildren();
  Changed();
}

void TkxStatusBarContainerPanelStyle::SetContainer(TkxStatusBarContainerControl* Value) {
  if (FContainer == Value) return;
  if (FContainer) {
    TkxStatusBarContainerControl* AOld = FContainer;
    AOld->FPanelStyle = nullptr;
    FContainer = nullptr;
    TkxCustomStatusBar* SB = StatusBarControl();
    // The old container is freed when the property is set to null, except during an unchecked
    // style change. When another container takes its place, the old one is just unlinked and stays
    // alive.
    if (!Value && (!SB || !SB->IsStyleChangeUnchecked())) AOld->Free();
  }
  if (Value) {
    FContainer = Value;
    // Style and container point at each other, and either side clears both pointers when it goes
    // away.
    Value->FPanelStyle = this;
  }
  UpdateSubControlsVisibility();
}

bool TkxStatusBarContainerPanelStyle::CanDelete() {
  // A container that comes from an ancestor form cannot be deleted in the descendant, so its panel
  // style must stay.
  return !FContainer || !FContainer->ComponentState().Contains(csAncestor);
}

void TkxStatusBarContainerPanelStyle::BoundsChanged(const TRect& ABounds) {
  if (!FContainer) return;
  // Runs when the panel's view info receives its bounds. The container gets the area inside the
  // panel's border, less the grip's width if this is the last visible panel.
  TRect R = gxRectContent(ABounds, Painter()->PanelBorderSizes(Painter()->GetPanelBevel(Owner())));
  CheckSizeGripRect(R);
  FContainer->SetBoundsRect(R);
}

void TkxStatusBarContainerPanelStyle::UpdateSubControlsVisibility() {
  if (!FContainer) return;
  TkxCustomStatusBar* SB = StatusBarControl();
  // A real child control would stay on top of the simple panel, so it is hidden while that is
  // active, as well as when its own panel is invisible.
  FContainer->SetVisible(Owner()->Visible() && !(SB && SB->SimplePanelStyle()->Active()));
}

void TkxStatusBarContainerPanelStyle::RestoreDefaults() {
  // The container stays linked; only the alignment option is reset.
  FAlignControl = true;
  Inherited::RestoreDefaults();
}

void TkxStatusBarContainerPanelStyle::DoAssign(TkxStatusBarPanelStyle* ASource) {
  Inherited::DoAssign(ASource);
  auto* Src = dynamic_cast<TkxStatusBarContainerPanelStyle*>(ASource);
  if (!Src) return;
  SetAlignControl(Src->AlignControl());
  if (!Src->Container()) return;
  TkxCustomStatusBar* SB = StatusBarControl();
  // The source's container is not taken over directly. The first container on this status bar with
  // the same name, ignoring case, is linked; if there is none, the present one stays.
  for (Integer I = 0; I < SB->ControlCount(); ++I)
    if (auto* C = dynamic_cast<TkxStatusBarContainerControl*>(SB->Controls(I)))
      if (SameText(C->Name(), Src->Container()->Name())) {
        SetContainer(C);
        return;
      }
}

// ---------------------------------------------------------------------------------------------------
// TkxStatusBarContainerControl

void TkxStatusBarContainerControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  TControlStyle S = ControlStyle();
  // Accepts other controls as children. The second flag lets the container of a hidden panel
  // disappear in the designer too.
  S.Include(csAcceptsControls);
  S.Include(csNoDesignVisible);
  SetControlStyle(S);
  SetParentDoubleBuffered(false);
}

// A linked container going away takes the panel's style with it; the style forgets it first.
void TkxStatusBarContainerControl::Destroy() {
  if (TkxStatusBarContainerPanelStyle* AStyle = FPanelStyle) {
    // Both links are cleared before the panel drops its style; otherwise the style's Destroy would
    // free this container a second time.
    FPanelStyle = nullptr;
    AStyle->FContainer = nullptr;
    if (TkxStatusBarPanel* APanel = AStyle->Owner()) APanel->SetPanelStyleClass(nullptr);
  }
  Inherited::Destroy();
}

bool TkxStatusBarContainerControl::NeedAlignChildren() {
  // Unlinked containers and the designer are excluded, so there the children keep the bounds they
  // were given.
  return FPanelStyle && FPanelStyle->AlignControl() && FPanelStyle->StatusBarControl() &&
         !FPanelStyle->StatusBarControl()->IsDesigning();
}

void TkxStatusBarContainerControl::AlignChildren() {
  if (!NeedAlignChildren()) return;
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* AChild = Controls(I);
    // Alignment is removed first, since an aligned child would have its bounds set by the aligning
    // code. Every child gets the full area, so several children cover one another.
    AChild->SetAlign(alNone);
    AChild->SetBounds(0, 0, Width(), Height());
  }
}

void TkxStatusBarContainerControl::BoundsChanged() {
  Inherited::BoundsChanged();
  AlignChildren();
}

void TkxStatusBarContainerControl::AlignControls(TControl* AControl, TRect& Rect) {
  Inherited::AlignControls(AControl, Rect);
  // Runs after the inherited alignment so that the full-size bounds win.
  AlignChildren();
}

void TkxStatusBarContainerControl::Paint() {
  Inherited::Paint();
  // The linked style's painter draws the background; a container without a style or status bar is
  // filled with the plain button face color.
  if (FPanelStyle && FPanelStyle->StatusBarControl())
    FPanelStyle->Painter()->DrawContainerControl(FPanelStyle);
  else
    Canvas()->FillRect(ClientRect(), clBtnFace);
  // In the designer a hatched frame is laid over the background to make the empty container
  // visible. The brush returns to solid afterwards.
  if (IsDesigning()) {
    Canvas()->Pen()->SetColor(clBtnShadow);
    Canvas()->Brush()->SetStyle(bsBDiagonal);
    Canvas()->Brush()->SetColor(clBtnShadow);
    Canvas()->Rectangle(ClientRect());
    Canvas()->Brush()->SetStyle(bsSolid);
  }
}
