/*
 * Stores the content of multi-band hints and finds the one that belongs to a control. A repository
 * owns the tips, a standard footer and a font for each band type, and a tip's bands reach those
 * fonts through the tip's collection. The hint style owns two lists of links, for controls and for
 * actions, and searches them before it asks the control or its manager for a tip. Links are plain
 * references: they register the style's owner for free notifications, and the style clears them
 * when a component goes. A static object registers the classes at start-up.
 */
#include "ui/foundation/hints/kxScreenTip.h"

#include "platform/forms/ActnList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TypInfo.h"
#include "ui/foundation/hints/kxScreenTipWindow.h"

namespace {

// Both name tables follow the order of their enumerations in the header, so a new value needs its
// name at the same position.
const char16_t* const kTextAlignNames[] = {u"stbtaLeft", u"stbtaRight"};
const char16_t* const kBandTypeNames[] = {u"stbHeader", u"stbDescription", u"stbFooter"};

} // namespace

void kxSetDefaultScreenTipBandFont(TFont* AFont, TkxScreenTipBandType ABandType) {
  // Without a Screen the font keeps its current face and size, and only colour and weight are set.
  if (Screen) AFont->Assign(Screen->HintFont());
  AFont->SetColor(kxScreenTipDefaultTextColor);
  TFontStyles AStyle = AFont->Style();
  // Bold is removed as well as added because GetBandFont reuses one font for all band types, and a
  // header's bold could otherwise remain in a description.
  if (ABandType == stbDescription)
    AStyle.Exclude(fsBold);
  else
    AStyle.Include(fsBold);
  AFont->SetStyle(AStyle);
}

// ---------------------------------------------------------------------------------------------------
// Bands

void TkxCustomScreenTipBand::PublishProperties(TPropertyTable& T) {
  using C = TkxCustomScreenTipBand;
  T.Object(u"Glyph", &C::Glyph);
  // The defaults declared here equal the initial values of the fields. Keep the two in step, since
  // streaming relies on the default to stand for a value that was not written.
  T.Bool(u"GlyphFixedWidth", &C::GlyphFixedWidth, &C::SetGlyphFixedWidth).Default(true);
  T.Bool(u"PlainText", &C::PlainText, &C::SetPlainText).Default(true);
  T.Str(u"Text", &C::Text, &C::SetText);
  T.Enum(u"TextAlign", &C::TextAlign, &C::SetTextAlign, kTextAlignNames).Default(stbtaRight);
}

void TkxCustomScreenTipBand::Create(TkxScreenTipBandType ABandType) {
  Inherited::Create();
  FBandType = ABandType;
  FGlyph = New<TBitmap>();
  FGlyph->SetTransparent(true);
}

void TkxCustomScreenTipBand::Destroy() {
  FreeAndNil(FGlyph);
  Inherited::Destroy();
}

void TkxCustomScreenTipBand::Assign(TPersistent* Source) {
  if (auto* ABand = dynamic_cast<TkxCustomScreenTipBand*>(Source)) {
    // The fields are written directly so that listeners hear one change instead of one for each
    // property. The band type and the OnChange handler stay those of the target.
    FText = ABand->Text();
    FTextAlign = ABand->TextAlign();
    FGlyph->Assign(ABand->Glyph());
    FGlyph->SetTransparent(true);
    FGlyphFixedWidth = ABand->GlyphFixedWidth();
    FPlainText = ABand->PlainText();
    Changed();
  } else
    Inherited::Assign(Source);
}

bool TkxCustomScreenTipBand::IsVisible(const String& AHintText) const {
  // With the hint "Save", an empty header is visible, while an empty description or footer is not.
  return HasText() || HasGlyph() || (FBandType == stbHeader && !AHintText.empty());
}

// The band's picture stays transparent, whatever the bitmap it copies.
void TkxCustomScreenTipBand::SetGlyph(TBitmap* Value) {
  // The bitmap is copied, so the caller keeps its own. There is no test for equality as in the
  // other setters: each call reports a change.
  FGlyph->Assign(Value);
  FGlyph->SetTransparent(true);
  Changed();
}

void TkxCustomScreenTipBand::SetGlyphFixedWidth(bool Value) {
  if (FGlyphFixedWidth == Value) return;
  FGlyphFixedWidth = Value;
  Changed();
}

void TkxCustomScreenTipBand::SetPlainText(bool Value) {
  if (FPlainText == Value) return;
  FPlainText = Value;
  Changed();
}

void TkxCustomScreenTipBand::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed();
}

void TkxCustomScreenTipBand::SetTextAlign(TkxScreenTipBandTextAlign Value) {
  if (FTextAlign == Value) return;
  FTextAlign = Value;
  Changed();
}

void TkxCustomScreenTipBand::Changed() {
  if (FOnChange) FOnChange(this);
}

void TkxScreenTipBand::Create(TkxScreenTip* AScreenTip, TkxScreenTipBandType ABandType) {
  // The tip is stored first so that it is already in place while the inherited Create runs.
  FScreenTip = AScreenTip;
  Inherited::Create(ABandType);
}

// A tip outside any repository (while it is being read) has the application's hint font.
TFont* TkxScreenTipBand::GetFont() {
  if (TkxScreenTipRepository* ARepository = FScreenTip ? FScreenTip->Repository() : nullptr)
    return ARepository->GetBandFont(BandType());
  return Screen ? Screen->HintFont() : nullptr;
}

bool TkxScreenTipBand::IsDefaultTextColor() {
  if (TkxScreenTipRepository* ARepository = FScreenTip ? FScreenTip->Repository() : nullptr)
    return ARepository->IsDefaultBandTextColor(BandType());
  // Without a repository the colour counts as the default one, whatever colour the hint font has.
  return true;
}

void TkxScreenTipFooterBand::Create(TkxScreenTipRepository* ARepository) {
  FRepository = ARepository;
  Inherited::Create(stbFooter);
}

TFont* TkxScreenTipFooterBand::GetFont() {
  // No null test is needed as long as the band lives inside its repository, which creates it with
  // itself as argument and frees it in its own Destroy.
  return FRepository->GetBandFont(BandType());
}

bool TkxScreenTipFooterBand::IsDefaultTextColor() {
  return FRepository->IsDefaultBandTextColor(BandType());
}

// ---------------------------------------------------------------------------------------------------
// Screen tips

void TkxScreenTip::PublishProperties(TPropertyTable& T) {
  using C = TkxScreenTip;
  T.Object(u"Header", &C::Header);
  T.Object(u"Description", &C::Description);
  T.Object(u"Footer", &C::Footer);
  T.Bool(u"UseHintAsHeader", &C::UseHintAsHeader, &C::SetUseHintAsHeader).Default(false);
  T.Bool(u"UseStandardFooter", &C::UseStandardFooter, &C::SetUseStandardFooter).Default(false);
  T.Int(u"Width", &C::Width, &C::SetWidth).Default(0);
}

void TkxScreenTip::Create(TComponent* AOwner) {
  // The bands are created before the inherited part and freed after it, because methods such as
  // SetName use Header() without a null test.
  for (TkxScreenTipBandType AType : {stbHeader, stbDescription, stbFooter})
    FBands[AType] = New<TkxScreenTipBand>(this, AType);
  Inherited::Create(AOwner);
}

void TkxScreenTip::Destroy() {
  Inherited::Destroy();
  for (TkxScreenTipBand*& ABand : FBands)
    FreeAndNil(ABand);
}

void TkxScreenTip::Assign(TPersistent* Source) {
  if (auto* ATip = dynamic_cast<TkxScreenTip*>(Source)) {
    // The bands are copied by content, so the two tips share no band objects afterwards.
    for (TkxScreenTipBandType AType : {stbHeader, stbDescription, stbFooter})
      FBands[AType]->Assign(ATip->Bands(AType));
    FUseHintAsHeader = ATip->UseHintAsHeader();
    FUseStandardFooter = ATip->UseStandardFooter();
    FWidth = ATip->Width();
  } else
    Inherited::Assign(Source);
}

void TkxScreenTip::SetName(const String& NewName) {
  // The old name has to be read before the inherited call replaces it. A header "Tip1" on a tip
  // named Tip1 follows a rename to Tip2, while a header "Save" stays. A new tip has an empty name
  // and an empty header, which are equal, so it takes its first name as header.
  const String AOldName = Name();
  Inherited::SetName(NewName);
  const auto* AOwnerControl = dynamic_cast<TControl*>(Owner());
  // While the tip or its owner control is loading, the header text is left to the stream.
  if (!ComponentState().Contains(csLoading) &&
      !(AOwnerControl && AOwnerControl->ComponentState().Contains(csLoading)) && Header()->Text() == AOldName)
    Header()->SetText(Name());
}

TkxCustomScreenTipBand* TkxScreenTip::GetBandForCalculation(TkxScreenTipBandType ABandType) const {
  // A tip outside a repository has no standard footer to show and falls back to its own, even with
  // the option set.
  if (ABandType == stbFooter && FUseStandardFooter)
    if (TkxScreenTipRepository* ARepository = Repository()) return ARepository->StandardFooter();
  return FBands[ABandType];
}

TkxScreenTipRepository* TkxScreenTip::Repository() const {
  TkxScreenTipCollection* ACollection = GetCollection();
  return ACollection ? ACollection->Repository() : nullptr;
}

Integer TkxScreenTip::GetWidth() const {
  // A width that was set is returned unscaled, while the automatic one follows the DPI: at 144 DPI
  // a tip without a description picture is 315 wide, but a set width of 250 stays 250.
  if (FWidth != 0) return FWidth;
  return gxGetValueCurrentDPI(Description()->HasGlyph() ? 318 : 210);
}

TkxScreenTipCollection* TkxScreenTip::GetCollection() const {
  // The cast is unchecked, so a tip may only be placed in a TkxScreenTipCollection. A tip in no
  // collection gives null, which Repository passes on.
  return static_cast<TkxScreenTipCollection*>(Collection());
}

TgxComponentCollection* TkxScreenTip::GetCollectionFromParent(TComponent* AParent) {
  auto* ARepository = dynamic_cast<TkxScreenTipRepository*>(AParent);
  return ARepository ? ARepository->Items() : nullptr;
}

void TkxScreenTip::ReadState(TReader* Reader) {
  // The tip joins its collection before its properties are read, so the repository can be reached
  // during the reading.
  SetParentComponent(Reader->Parent());
  Inherited::ReadState(Reader);
}

String TkxScreenTip::GetDisplayName() const {
  return Format(u"%s - '%s'", {Name(), Header()->Text()});
}

void TkxScreenTipCollection::Create(TkxScreenTipRepository* ARepository) {
  // Set before the inherited Create, so that the repository is known to whatever runs in there.
  FRepository = ARepository;
  Inherited::Create(ARepository, TkxScreenTip::StaticClass());
}

void TkxScreenTipCollection::SetItemName(TgxComponentCollectionItem* AItem) {
  AItem->SetName(CreateUniqueName(FRepository->Owner(), FRepository, AItem, u"Tkx", String(), Count()));
}

// ---------------------------------------------------------------------------------------------------
// Repository

void TkxScreenTipRepository::PublishProperties(TPropertyTable& T) {
  using C = TkxScreenTipRepository;
  // A font is stored only when its band type is in AssignedFonts; the other bands get the default
  // font again when they are next asked for it.
  T.Object(u"HeaderFont", &C::HeaderFont).Stored(&C::IsHeaderFontStored);
  T.Object(u"DescriptionFont", &C::DescriptionFont).Stored(&C::IsDescriptionFontStored);
  T.Object(u"FooterFont", &C::FooterFont).Stored(&C::IsFooterFontStored);
  T.Set(u"AssignedFonts", &C::AssignedFonts, &C::SetAssignedFonts, kBandTypeNames);
  T.Object(u"Items", &C::Items);
  T.Bool(u"ShowDescription", &C::ShowDescription, &C::SetShowDescription).Default(true);
  T.Object(u"StandardFooter", &C::StandardFooter);
}

void TkxScreenTipRepository::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  for (TkxScreenTipBandType AType : {stbHeader, stbDescription, stbFooter}) {
    FFonts[AType] = New<TFont>();
    // The default is applied before the change handler is attached. In the other order FontChanged
    // would mark each font as assigned by the user.
    kxSetDefaultScreenTipBandFont(FFonts[AType], AType);
    FFonts[AType]->SetOnChange([this, AType](TObject*) { FontChanged(AType); });
  }
  FSystemFont = New<TFont>();
  FStandardFooter = New<TkxScreenTipFooterBand>(this);
  // The items come after the fonts and the footer because their bands refer back to the repository
  // for both.
  FItems = CreateScreenTips();
  FShowDescription = true;
}

void TkxScreenTipRepository::Destroy() {
  // The items go first, while the fonts and the standard footer they may ask for still exist.
  FreeAndNil(FItems);
  FreeAndNil(FStandardFooter);
  for (TFont*& AFont : FFonts)
    FreeAndNil(AFont);
  FreeAndNil(FSystemFont);
  Inherited::Destroy();
}

void TkxScreenTipRepository::Assign(TPersistent* Source) {
  if (auto* ARepository = dynamic_cast<TkxScreenTipRepository*>(Source)) {
    FItems->Assign(ARepository->Items());
    FStandardFooter->Assign(ARepository->StandardFooter());
    for (TkxScreenTipBandType AType : {stbDescription, stbFooter, stbHeader})
      FFonts[AType]->Assign(ARepository->FFonts[AType]);
    // This must follow the copying of the fonts: a font that reports a change there is added to
    // the set by FontChanged, and only this line brings back the exact set of the source.
    FAssignedFonts = ARepository->AssignedFonts();
    FShowDescription = ARepository->ShowDescription();
  } else
    Inherited::Assign(Source);
}

void TkxScreenTipRepository::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (Integer I = 0; I < FItems->Count(); ++I)
    if (FItems->Items(I)->Owner() == Root) Proc(FItems->Items(I));
}

TFont* TkxScreenTipRepository::GetBandFont(TkxScreenTipBandType ABandType) {
  if (FAssignedFonts.Contains(ABandType)) return FFonts[ABandType];
  // The default fonts share one object that is filled again on each call. A caller that asks for
  // the header font and then for the description font holds the same pointer twice, now without
  // bold, so it must use or copy the first font before asking for the next.
  kxSetDefaultScreenTipBandFont(FSystemFont, ABandType);
  return FSystemFont;
}

bool TkxScreenTipRepository::IsDefaultBandTextColor(TkxScreenTipBandType ABandType) {
  // An assigned font counts as default too if its colour happens to be the default one. For an
  // unassigned band type this call also refills the shared font.
  return GetBandFont(ABandType)->Color() == kxScreenTipDefaultTextColor;
}

TkxScreenTipCollection* TkxScreenTipRepository::CreateScreenTips() {
  return New<TkxScreenTipCollection>(this);
}

void TkxScreenTipRepository::FontChanged(TkxScreenTipBandType ABandType) {
  // Fonts read from a stream do not count as changed by the user; the AssignedFonts property of
  // the stream tells which ones do.
  if (!ComponentState().Contains(csLoading)) FAssignedFonts.Include(ABandType);
}

// ---------------------------------------------------------------------------------------------------
// Links

void TkxCustomScreenTipLink::PublishProperties(TPropertyTable& T) {
  using C = TkxCustomScreenTipLink;
  T.Component(u"ScreenTip", &C::ScreenTip, &C::SetScreenTip);
}

void TkxScreenTipLink::PublishProperties(TPropertyTable& T) {
  using C = TkxScreenTipLink;
  T.Component(u"Control", &C::Control, &C::SetControl);
}

void TkxScreenTipActionLink::PublishProperties(TPropertyTable& T) {
  using C = TkxScreenTipActionLink;
  T.Component(u"Action", &C::Action, &C::SetAction);
}

void TkxCustomScreenTipLink::Destroy() {
  // Both references are released while the link is still in its collection, because
  // NotifiedComponent finds the receiver through it.
  SetComponent(nullptr);
  SetScreenTip(nullptr);
  Inherited::Destroy();
}

void TkxCustomScreenTipLink::Assign(TPersistent* Source) {
  if (auto* ALink = dynamic_cast<TkxCustomScreenTipLink*>(Source)) {
    // The setters are used so that the receiver of this link's own style is registered, which may
    // differ from that of the source.
    SetComponent(ALink->Component());
    SetScreenTip(ALink->ScreenTip());
  } else
    Inherited::Assign(Source);
}

void TkxCustomScreenTipLink::SetComponent(TComponent* Value) {
  if (FComponent == Value) return;
  TComponent* AOld = FComponent;
  // The field must change before ReplaceReference runs. IsReferenced searches the links, and if
  // this one still held the old component it would find it, and the notification would not be
  // removed.
  FComponent = Value;
  ReplaceReference(AOld, Value);
}

void TkxCustomScreenTipLink::SetScreenTip(TkxScreenTip* Value) {
  if (FScreenTip == Value) return;
  TComponent* AOld = FScreenTip;
  FScreenTip = Value;
  ReplaceReference(AOld, Value);
}

TComponent* TkxCustomScreenTipLink::NotifiedComponent() const {
  auto* ALinks = dynamic_cast<TkxCustomScreenTipLinks*>(Collection());
  // The result is null for a link in no collection and for a style whose owner is not a component.
  // Such links are still set, but without a notification.
  return ALinks && ALinks->ScreenTipStyle() ? ALinks->ScreenTipStyle()->NotificationReceiver() : nullptr;
}

// The receiver keeps hearing from a component that another link of the style still holds.
void TkxCustomScreenTipLink::ReplaceReference(TComponent* AOld, TComponent* ANew) {
  TComponent* AReceiver = NotifiedComponent();
  if (!AReceiver) return;
  // The cast cannot fail here, since a receiver is found only through a collection of this type.
  auto* ALinks = static_cast<TkxCustomScreenTipLinks*>(Collection());
  if (AOld && !ALinks->ScreenTipStyle()->IsReferenced(AOld)) gxRemoveFreeNotification(AReceiver, AOld);
  gxAddFreeNotification(AReceiver, ANew);
}

void TkxCustomScreenTipLinks::Create(TkxScreenTipStyle* AScreenTipStyle) {
  // The style is stored before the inherited Create so that the links can reach it from the start.
  FScreenTipStyle = AScreenTipStyle;
  Inherited::Create(AScreenTipStyle, GetScreenTipLinkClass());
}

TkxCustomScreenTipLink* TkxCustomScreenTipLinks::FindLinkByComponent(TComponent* AComponent) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Component() == AComponent || Items(I)->ScreenTip() == AComponent) return Items(I);
  return nullptr;
}

TkxScreenTip* TkxScreenTipLinks::FindScreenTipByControl(TControl* AControl) const {
  // The null test matters: FindLinkByComponent compares both fields of a link, so a search for
  // null would match a link that has either of them empty.
  TkxCustomScreenTipLink* ALink = AControl ? FindLinkByComponent(AControl) : nullptr;
  return ALink ? ALink->ScreenTip() : nullptr;
}

TBasicAction* TkxScreenTipActionLink::Action() const {
  return dynamic_cast<TBasicAction*>(Component());
}

void TkxScreenTipActionLink::SetAction(TBasicAction* Value) {
  SetComponent(Value);
}

TkxScreenTip* TkxScreenTipActionLinks::FindScreenTipByAction(TBasicAction* AAction) const {
  TkxCustomScreenTipLink* ALink = AAction ? FindLinkByComponent(AAction) : nullptr;
  return ALink ? ALink->ScreenTip() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The "ScreenTip" hint style

void TkxScreenTipStyle::PublishProperties(TPropertyTable& T) {
  using C = TkxScreenTipStyle;
  T.Object(u"ScreenTipActionLinks", &C::ScreenTipActionLinks);
  T.Object(u"ScreenTipLinks", &C::ScreenTipLinks);
}

void TkxScreenTipStyle::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FScreenTipLinks = New<TkxScreenTipLinks>(this);
  FScreenTipActionLinks = New<TkxScreenTipActionLinks>(this);
}

void TkxScreenTipStyle::Destroy() {
  // FreeAndNil leaves null pointers behind, which IsReferenced and ComponentRemoved test for when
  // they are called during the teardown.
  FreeAndNil(FScreenTipActionLinks);
  FreeAndNil(FScreenTipLinks);
  Inherited::Destroy();
}

void TkxScreenTipStyle::Assign(TPersistent* Source) {
  if (auto* AStyle = dynamic_cast<TkxScreenTipStyle*>(Source)) {
    FScreenTipLinks->Assign(AStyle->ScreenTipLinks());
    FScreenTipActionLinks->Assign(AStyle->ScreenTipActionLinks());
  } else
    Inherited::Assign(Source);
}

TComponent* TkxScreenTipStyle::NotificationReceiver() const {
  return dynamic_cast<TComponent*>(Owner());
}

bool TkxScreenTipStyle::IsReferenced(TComponent* AComponent) const {
  // Both lists are searched because one tip can be linked to a control and to an action at the
  // same time.
  for (TkxCustomScreenTipLinks* ALinks : {static_cast<TkxCustomScreenTipLinks*>(FScreenTipLinks),
                                          static_cast<TkxCustomScreenTipLinks*>(FScreenTipActionLinks)})
    if (ALinks && ALinks->FindLinkByComponent(AComponent)) return true;
  return false;
}

void TkxScreenTipStyle::GetScreenTipInfo(TControl* AControl, TkxScreenTip*& AScreenTip, String& AShortCut) {
  AShortCut.clear();
  // A link to the control itself comes before a link to its action, and either comes before a
  // provider.
  AScreenTip = FScreenTipLinks->FindScreenTipByControl(AControl);
  TBasicAction* AAction = AControl ? AControl->Action() : nullptr;
  if (!AScreenTip && AAction) AScreenTip = FScreenTipActionLinks->FindScreenTipByAction(AAction);
  if (AScreenTip) {
    // The shortcut comes from the control's action even when the tip was found through the
    // control's own link. An action without a shortcut gives an empty string instead of empty
    // brackets.
    if (auto* ACustomAction = dynamic_cast<TCustomAction*>(AAction)) {
      const String AText = ShortCutToText(ACustomAction->ShortCut());
      AShortCut = AText.empty() ? String() : Format(u" (%s)", {AText});
    }
    return;
  }
  // Without a link, the control is asked for a tip, and if it is no provider, its manager. A null
  // control makes both casts null and leaves with no tip and no shortcut.
  IkxScreenTipProvider* AProvider = dynamic_cast<IkxScreenTipProvider*>(AControl);
  if (!AProvider)
    if (auto* AManaged = dynamic_cast<IkxManagedObject*>(AControl))
      AProvider = dynamic_cast<IkxScreenTipProvider*>(AManaged->GetManager());
  if (!AProvider) return;
  AScreenTip = AProvider->GetScreenTip();
  // A provider without a tip of its own can still get one through the link of its action.
  if (!AScreenTip && AProvider->GetAction())
    AScreenTip = FScreenTipActionLinks->FindScreenTipByAction(AProvider->GetAction());
  AShortCut = AProvider->GetShortCut();
}

void TkxScreenTipStyle::DoShowHint(String& AHintStr, bool& ACanShow, THintInfo& AHintInfo) {
  Inherited::DoShowHint(AHintStr, ACanShow, AHintInfo);
  // A text that is already there is left alone; the tip is looked up here only to keep an empty
  // hint from being dropped.
  if (!AHintStr.empty()) return;
  TkxScreenTip* AScreenTip = nullptr;
  String AShortCut;
  GetScreenTipInfo(AHintInfo.HintControl, AScreenTip, AShortCut);
  // A tip that takes its header from the hint has nothing to offer in place of an empty one, so
  // the text stays empty.
  if (AScreenTip && !AScreenTip->UseHintAsHeader()) {
    AHintStr = AScreenTip->Header()->Text();
    if (AHintStr.empty()) AHintStr = u" "; // the application shows no hint for an empty text
  }
}

// Every link that holds the component lets it go: one screen tip may serve several controls.
void TkxScreenTipStyle::ComponentRemoved(TComponent* AComponent) {
  Inherited::ComponentRemoved(AComponent);
  // Removals can arrive while the style is being built or torn down, when a list may not exist.
  if (!FScreenTipLinks || !FScreenTipActionLinks || !AComponent) return;
  for (TkxCustomScreenTipLinks* ALinks : {static_cast<TkxCustomScreenTipLinks*>(FScreenTipLinks),
                                          static_cast<TkxCustomScreenTipLinks*>(FScreenTipActionLinks)})
    for (Integer I = 0; I < ALinks->Count(); ++I) {
      TkxCustomScreenTipLink* ALink = ALinks->Items(I);
      // The fields are cleared directly, not through the setters, which would change the
      // notifications for a component that is just being removed.
      if (ALink->FScreenTip == AComponent) ALink->FScreenTip = nullptr;
      if (ALink->FComponent == AComponent) ALink->FComponent = nullptr;
    }
}

TClass TkxScreenTipStyle::GetHintWindowClass() {
  return TkxScreenTipWindow::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// Start-up

namespace {

// The classes are there for streaming, and the style for hint style controllers, from the start.
struct TScreenTipUnit {
  // Registration runs when this static object is constructed, before main in a program that links
  // the code directly.
  TScreenTipUnit() { kxScreenTipUnitInitialize(); }
} ScreenTipUnit;

} // namespace

void kxScreenTipUnitInitialize() {
  // The order in which static objects of different source files are constructed is not fixed, so
  // another one may call this first. The flag makes later calls return at once, and it is set
  // before the registration so that a nested call returns too.
  static bool AStarted = false;
  if (AStarted) return;
  AStarted = true;
  RegisterClasses({TkxScreenTip::StaticClass(), TkxScreenTipBand::StaticClass(),
                   TkxScreenTipCollection::StaticClass(), TkxScreenTipStyle::StaticClass(),
                   TkxScreenTipLinks::StaticClass(), TkxScreenTipLink::StaticClass(),
                   TkxScreenTipActionLinks::StaticClass(), TkxScreenTipActionLink::StaticClass()});
  // Without a list of hint styles the classes are still registered for streaming, and only the
  // style's entry is skipped.
  if (TgxRegisteredClasses* AStyles = gxRegisteredHintStyles())
    AStyles->Register(TkxScreenTipStyle::StaticClass(), u"ScreenTip");
}
