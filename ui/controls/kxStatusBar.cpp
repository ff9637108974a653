// The status bar control, its panels, the simple panel and the registry of panel styles.
#include "ui/controls/kxStatusBar.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/StdActns.h"
#include "platform/runtime/Finally.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeels.h"

// While this is null, GetPainterClass passes over skins and picks one of the built-in painters.
TClass kxStatusBarSkinPainterClass = nullptr;

namespace {

// Created by the first call of GetRegisteredStatusBarPanelStyles and freed in
// kxStatusBarUnitFinalize.
TgxRegisteredClasses* FRegisteredStatusBarPanelStyles = nullptr;
bool FUnitRegistered = false;

// The names in these tables stand in the order of the enum values they belong to, so a new value
// needs its name at the same position.
const char16_t* const kPanelBevelNames[] = {u"kxpbNone", u"kxpbLowered", u"kxpbRaised"};
const char16_t* const kBiDiModeNames[] = {u"bdLeftToRight", u"bdRightToLeft", u"bdRightToLeftNoAlign",
                                          u"bdRightToLeftReadingOnly"};
const char16_t* const kPaintStyleNames[] = {u"stpsStandard", u"stpsFlat", u"stpsXP", u"stpsOffice11",
                                            u"stpsUseLookAndFeel"};

// The classes a look-and-feel kind's paint style maps to, lfFlat and lfStandard alike.
const TkxStatusBarPaintStyle AStyles[] = {stpsStandard, stpsStandard, stpsFlat, stpsOffice11};

// Holds a function instead of the class itself, so StaticClass runs at registration and not while
// the table is being set up.
struct TStyleRegistration {
  TClass (*Class)();
  const char16_t* Description;
};

const TStyleRegistration kStyles[] = {
    {&TkxStatusBarTextPanelStyle::StaticClass, u"Text Panel"},
    {&TkxStatusBarContainerPanelStyle::StaticClass, u"Container Panel"},
    {&TkxStatusBarKeyboardStatePanelStyle::StaticClass, u"Keyboard State Panel"},
    {&TkxStatusBarStateIndicatorPanelStyle::StaticClass, u"State Indicator Panel"},
};

} // namespace

TgxRegisteredClasses* GetRegisteredStatusBarPanelStyles() {
  if (!FRegisteredStatusBarPanelStyles) FRegisteredStatusBarPanelStyles = New<TgxRegisteredClasses>(false);
  return FRegisteredStatusBarPanelStyles;
}

void kxStatusBarUnitInitialize() {
  for (const TStyleRegistration& S : kStyles)
    GetRegisteredStatusBarPanelStyles()->Register(S.Class(), S.Description);
  RegisterClasses({TkxStatusBarContainerControl::StaticClass()});
}

void kxStatusBarUnitFinalize() {
  // If nothing asked for the registry there is nothing to undo. Going through
  // GetRegisteredStatusBarPanelStyles here would create it just to free it again.
  if (!FRegisteredStatusBarPanelStyles) return;
  for (const TStyleRegistration& S : kStyles)
    FRegisteredStatusBarPanelStyles->Unregister(S.Class());
  FreeAndNil(FRegisteredStatusBarPanelStyles);
}

// Called from the constructor of each status bar, so it has to tolerate repetition. Without a
// loader it returns with the flag still false, and the next status bar tries again.
void kxStatusBarInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* Loader = kxUnitsLoader();
  if (!Loader) return;
  // Set ahead of AddUnit, so a nested call during the registration returns at once.
  FUnitRegistered = true;
  Loader->AddUnit(&kxStatusBarUnitInitialize, &kxStatusBarUnitFinalize);
}

// ===================================================================================================
// TkxStatusBarPanel

void TkxStatusBarPanel::PublishProperties(TPropertyTable& T) {
  using C = TkxStatusBarPanel;
  // Setting the class name creates the style object that the PanelStyle property then exposes.
  T.Str(u"PanelStyleClassName", &C::PanelStyleClassName, &C::SetPanelStyleClassName);
  T.Object(u"PanelStyle", &C::PanelStyle);
  T.Event(u"PanelStyleEvents", &C::PanelStyleEvents);
  T.Enum(u"Bevel", &C::Bevel, &C::SetBevel, kPanelBevelNames).Default(kxpbLowered);
  T.Enum(u"BiDiMode", &C::BiDiMode, &C::SetBiDiMode, kBiDiModeNames).Stored(&C::IsBiDiModeStored);
  T.Bool(u"Fixed", &C::Fixed, &C::SetFixed).Default(true);
  T.Int(u"MinWidth", &C::MinWidth, &C::SetMinWidth).Stored(&C::IsMinWidthStored);
  T.Bool(u"ParentBiDiMode", &C::ParentBiDiMode, &C::SetParentBiDiMode).Default(true);
  T.Str(u"Text", &C::Text, &C::SetText);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(true);
  T.Int(u"Width", &C::Width, &C::SetWidth).Stored(&C::IsWidthStored);
  T.Event(u"OnClick", &C::OnClick);
  T.Event(u"OnDblClick", &C::OnDblClick);
  T.Event(u"OnDrawPanel", &C::OnDrawPanel);
}

void TkxStatusBarPanel::Create(TCollection* Collection) {
  // Visible, MinWidth 20, Width 50, Fixed, ParentBiDiMode and a lowered bevel are the fields' own values.
  Inherited::Create(Collection);
  if (TkxCustomStatusBar* SB = StatusBarControl()) {
    FBiDiMode = SB->BiDiMode();
    // While the bar is being loaded the stored class name decides the style, so a default created
    // here would just be thrown away.
    if (!SB->ComponentState().Contains(csLoading) && !SB->ComponentState().Contains(csReading))
      SetPanelStyleClass(SB->GetDeafultPanelStyleClass());
  }
}

// A panel freed on its own asks its style first, before anything of it is gone.
void TkxStatusBarPanel::BeforeDestruction() {
  CheckCanDestroyPanelStyle();
  Inherited::BeforeDestruction();
}

void TkxStatusBarPanel::Destroy() {
  DestroyPanelStyle();
  Inherited::Destroy();
}

// Gives null for a panel outside a collection or in one of another type, which is why callers test
// the result.
TkxCustomStatusBar* TkxStatusBarPanel::StatusBarControl() const {
  auto* Panels = dynamic_cast<TkxStatusBarPanels*>(Collection());
  return Panels ? Panels->StatusBarControl() : nullptr;
}

String TkxStatusBarPanel::GetDisplayName() const {
  return FText.empty() ? Inherited::GetDisplayName() : FText;
}

void TkxStatusBarPanel::Click() {
  if (OnClick) OnClick(this);
}

void TkxStatusBarPanel::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

// Raises when the style refuses to be deleted, and changes nothing itself, so it must be called
// before the first destructive step. A panel without a style passes, as does one whose bar is
// loading, reading, updating or being destroyed.
void TkxStatusBarPanel::CheckCanDestroyPanelStyle() {
  TkxCustomStatusBar* SB = StatusBarControl();
  if (!FPanelStyle || (SB && SB->IsStyleChangeUnchecked())) return;
  if (!FPanelStyle->CanDelete())
    throw EkxException(
        u"Selection contains a component introduced in an ancestor form which cannot be deleted");
}

// With no class the panel stays without a style, but the bar is updated all the same, since the
// old style's share in the layout is gone.
void TkxStatusBarPanel::CreatePanelStyle() {
  if (FPanelStyleClass) FPanelStyle = NewOf<TkxStatusBarPanelStyle>(FPanelStyleClass, this);
  if (TkxCustomStatusBar* SB = StatusBarControl()) SB->UpdatePanels();
}

// Never raises: whoever replaces or drops the style asked CheckCanDestroyPanelStyle first.
void TkxStatusBarPanel::DestroyPanelStyle() {
  FreeAndNil(FPanelStyle);
}

// Steps that can refuse come first: an unacceptable class is ignored silently, and a style that
// cannot be deleted raises while the panel is still unchanged. FPanelStyleClass is set before
// CreatePanelStyle, which reads it.
void TkxStatusBarPanel::SetPanelStyleClass(TClass Value) {
  if (Value == FPanelStyleClass) return;
  TkxCustomStatusBar* SB = StatusBarControl();
  if (SB && !SB->CanAcceptPanelStyle(Value)) return;
  CheckCanDestroyPanelStyle();
  DestroyPanelStyle();
  FPanelStyleClass = Value;
  CreatePanelStyle();
}

String TkxStatusBarPanel::PanelStyleClassName() const {
  return FPanelStyle ? String(FPanelStyle->ClassName()) : String();
}

void TkxStatusBarPanel::SetPanelStyleClassName(const String& Value) {
  // If the lookup yields null the panel ends up without a style, because CanAcceptPanelStyle
  // accepts null.
  SetPanelStyleClass(GetRegisteredStatusBarPanelStyles()->FindByClassName(Value));
}

void TkxStatusBarPanel::SetPanelStyle(TkxStatusBarPanelStyle* Value) {
  // Copies the settings into the existing style; the panel keeps its own object and does not take
  // over Value. Without a style there is nothing to copy into, and the call does nothing.
  if (FPanelStyle && Value) FPanelStyle->Assign(Value);
}

// A style that cannot be sized dictates the width through its minimum; other panels start at 50.
Integer TkxStatusBarPanel::DefaultWidth() {
  return !FPanelStyle || FPanelStyle->CanSizing() ? 50 : DefaultMinWidth();
}

Integer TkxStatusBarPanel::DefaultMinWidth() {
  return FPanelStyle ? FPanelStyle->GetMinWidth() : 20;
}

// An assigned width counts just while the style allows sizing. FWidth is kept meanwhile, so it
// takes effect again once the panel gets a style that can be sized.
Integer TkxStatusBarPanel::Width() {
  if (FIsWidthAssigned && (!FPanelStyle || FPanelStyle->CanSizing())) return FWidth;
  return DefaultWidth();
}

Integer TkxStatusBarPanel::MinWidth() {
  if (FIsMinWidthAssigned && (!FPanelStyle || FPanelStyle->CanSizing())) return FMinWidth;
  return DefaultMinWidth();
}

bool TkxStatusBarPanel::Fixed() {
  return !FPanelStyle || FPanelStyle->CanSizing() ? FFixed : true;
}

void TkxStatusBarPanel::SetWidth(Integer Value) {
  // The width cannot fall below the minimum: 30 with a minimum of 40 is stored as 40.
  FWidth = std::max(Value, FMinWidth);
  FIsWidthAssigned = true;
  Changed(false);
}

void TkxStatusBarPanel::SetMinWidth(Integer Value) {
  FMinWidth = std::max(Value, 0);
  FIsMinWidthAssigned = true;
  // Raises the width along with the minimum: a width of 50 becomes 80 when the minimum is set to
  // 80. Because this goes through SetWidth, the width counts as assigned from then on, even when
  // its value stays the same.
  SetWidth(std::max(Width(), FMinWidth));
}

// Turns the content width into the width on screen: 2 more when the style does not draw its own
// bevel, and the size grip's area for the last visible panel. A width of 50 with a grip 16 wide
// becomes 50 + 2 + 16 = 68.
void TkxStatusBarPanel::PreparePaintWidth(Integer& AWidth) {
  if (!FPanelStyle) return;
  if (!FPanelStyle->InternalBevel()) AWidth += 2;
  TkxCustomStatusBar* SB = StatusBarControl();
  if (!SB || !SB->SizeGripAllocated()) return;
  // The grip sits at the end of the bar, so trailing hidden panels have to be skipped to find the
  // panel that makes room for it.
  TkxStatusBarPanel* Last = nullptr;
  for (Integer I = 0; I < SB->Panels()->Count(); ++I)
    if (SB->Panels()->Items(I)->Visible()) Last = SB->Panels()->Items(I);
  if (Last == this) AWidth += SB->PainterOps()->GripAreaSize().cx;
}

Integer TkxStatusBarPanel::PaintWidth() {
  Integer Result = Width();
  PreparePaintWidth(Result);
  return Result;
}

Integer TkxStatusBarPanel::PaintMinWidth() {
  Integer Result = MinWidth();
  PreparePaintWidth(Result);
  return Result;
}

void TkxStatusBarPanel::StatusBarPanelStyleChanged() {
  Changed(false);
}

void TkxStatusBarPanel::UpdateSubControlsVisibility() {
  if (FPanelStyle) FPanelStyle->UpdateSubControlsVisibility();
}

void TkxStatusBarPanel::SetBevel(TkxStatusBarPanelBevel Value) {
  if (FBevel == Value) return;
  FBevel = Value;
  Changed(false);
}

void TkxStatusBarPanel::SetBiDiMode(TBiDiMode Value) {
  if (FBiDiMode == Value) return;
  FBiDiMode = Value;
  // A mode set explicitly detaches the panel from the bar, so later changes of the bar's mode no
  // longer reach it.
  FParentBiDiMode = false;
  Changed(false);
}

void TkxStatusBarPanel::SetParentBiDiMode(bool Value) {
  if (FParentBiDiMode == Value) return;
  FParentBiDiMode = Value;
  if (Value) {
    // Following the bar again takes over its current mode at once. Switching the flag off leaves
    // the panel with the mode it had.
    if (TkxCustomStatusBar* SB = StatusBarControl()) FBiDiMode = SB->BiDiMode();
  }
  Changed(false);
}

void TkxStatusBarPanel::SetFixed(bool Value) {
  if (FFixed == Value) return;
  FFixed = Value;
  Changed(false);
}

void TkxStatusBarPanel::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed(false);
}

void TkxStatusBarPanel::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  UpdateSubControlsVisibility();
  Changed(false);
}

// Writes the fields directly so that a single notification follows, instead of one from each
// setter. Text, style, reading direction and events are left alone.
void TkxStatusBarPanel::RestoreDefaults() {
  FVisible = true;
  FMinWidth = 20;
  FWidth = 50;
  FFixed = true;
  FParentBiDiMode = true;
  FBevel = kxpbLowered;
  FIsMinWidthAssigned = false;
  FIsWidthAssigned = false;
  Changed(true);
}

void TkxStatusBarPanel::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TkxStatusBarPanel*>(Source);
  if (!Src) {
    Inherited::Assign(Source);
    return;
  }
  if (Collection()) Collection()->BeginUpdate();
  // Finally ends the update even when replacing the style raises, so the collection does not stay
  // locked. The collection's notifications are held back until then.
  auto Done = Finally([this] {
    if (Collection()) Collection()->EndUpdate();
  });
  RestoreDefaults();
  // The style comes before the widths, because it decides whether an assigned width is used at
  // all.
  SetPanelStyleClassName(Src->PanelStyleClassName());
  if (FPanelStyle && Src->PanelStyle()) FPanelStyle->Assign(Src->PanelStyle());
  SetVisible(Src->Visible());
  SetBevel(Src->Bevel());
  SetBiDiMode(Src->BiDiMode());
  // The field is copied, not Fixed(), which reports true for a style that cannot be sized and
  // would overwrite the stored setting.
  SetFixed(Src->FFixed);
  if (Src->FIsMinWidthAssigned) SetMinWidth(Src->FMinWidth);
  // This must follow SetBiDiMode, which clears the flag when the mode changes. If the source
  // follows its bar, this panel then takes the mode of its own bar.
  SetParentBiDiMode(Src->ParentBiDiMode());
  SetText(Src->Text());
  // The width goes after the minimum: SetMinWidth may raise it, and SetWidth clamps against the
  // minimum just copied.
  if (Src->FIsWidthAssigned) SetWidth(Src->FWidth);
  OnClick = Src->OnClick;
  OnDblClick = Src->OnDblClick;
  OnDrawPanel = Src->OnDrawPanel;
}

// ===================================================================================================
// TkxStatusBarPanels

void TkxStatusBarPanels::Create(TkxCustomStatusBar* AStatusBar) {
  FStatusBarControl = AStatusBar;
  // The bar chooses the class of its panels, so a descendant can supply its own; without a bar the
  // plain panel class is used.
  Inherited::Create(AStatusBar ? AStatusBar->GetStatusPanelClass() : TkxStatusBarPanel::StaticClass());
}

TPersistent* TkxStatusBarPanels::GetOwner() const {
  return FStatusBarControl;
}

// Any change in the collection lays out the whole bar, since one panel's width shifts its
// neighbors. The item passed in is therefore not looked at.
void TkxStatusBarPanels::Update(TCollectionItem*) {
  if (FStatusBarControl) FStatusBarControl->UpdatePanels();
}

// Every panel's style is asked before the first panel goes, so a refusal leaves all panels in place.
void TkxStatusBarPanels::Clear() {
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->CheckCanDestroyPanelStyle();
  Inherited::Clear();
}

void TkxStatusBarPanels::Delete(Integer Index) {
  Items(Index)->CheckCanDestroyPanelStyle();
  TCollection::Delete(Index);
}

void TkxStatusBarPanels::Assign(TPersistent* Source) {
  // Assigning a collection replaces the existing panels, so each style is asked while they are all
  // still there.
  if (dynamic_cast<TCollection*>(Source))
    for (Integer I = 0; I < Count(); ++I)
      Items(I)->CheckCanDestroyPanelStyle();
  Inherited::Assign(Source);
}

void TkxStatusBarPanels::Loaded() {
  for (Integer I = 0; I < Count(); ++I)
    if (TkxStatusBarPanelStyle* S = Items(I)->PanelStyle()) S->Loaded();
}

void TkxStatusBarPanels::UpdateSubControlsVisibility() {
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->UpdateSubControlsVisibility();
}

// ===================================================================================================
// TkxStatusBarSimplePanelStyle

void TkxStatusBarSimplePanelStyle::PublishProperties(TPropertyTable& T) {
  using C = TkxStatusBarSimplePanelStyle;
  T.Bool(u"Active", &C::Active, &C::SetActive).Default(false);
  T.Bool(u"AutoHint", &C::AutoHint, &C::SetAutoHint).Default(false);
  T.Str(u"Text", &C::Text, &C::SetText);
}

void TkxStatusBarSimplePanelStyle::Create(TkxCustomStatusBar* AStatusBar) {
  Inherited::Create();
  FStatusBar = AStatusBar;
}

TPersistent* TkxStatusBarSimplePanelStyle::GetOwner() const {
  return FStatusBar;
}

void TkxStatusBarSimplePanelStyle::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  // FActive is already switched here, so the panels' sub-controls are updated under the new mode
  // before the bar is laid out again.
  FStatusBar->Panels()->UpdateSubControlsVisibility();
  FStatusBar->UpdatePanels();
}

void TkxStatusBarSimplePanelStyle::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  // The text has no influence on the layout, so a repaint is enough.
  FStatusBar->Invalidate();
}

void TkxStatusBarSimplePanelStyle::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TkxStatusBarSimplePanelStyle*>(Source)) {
    SetActive(Src->Active());
    SetAutoHint(Src->AutoHint());
    SetText(Src->Text());
  } else {
    Inherited::Assign(Source);
  }
}

// ===================================================================================================
// TkxCustomStatusBar

KX_BEGIN_MESSAGE_MAP(TkxCustomStatusBar)
KX_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KX_MESSAGE(CM_ACTIONEXECUTE, CMActionExecute)
KX_MESSAGE(CM_BIDIMODECHANGED, CMBiDiModeChanged)
KX_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KX_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged)
KX_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
KX_MESSAGE(CM_WININICHANGE, CMWinIniChange)
KX_END_MESSAGE_MAP(TkxCustomStatusBar)

void TkxCustomStatusBar::PublishProperties(TPropertyTable& T) {
  using C = TkxCustomStatusBar;
  T.Component(u"Images", &C::Images, &C::SetImages);
  T.Object(u"Panels", &C::Panels);
  T.Enum(u"PaintStyle", &C::PaintStyle, &C::SetPaintStyle, kPaintStyleNames).Default(stpsStandard);
  T.Object(u"SimplePanelStyle", &C::SimplePanelStyle);
  T.Bool(u"SizeGrip", &C::SizeGrip, &C::SetSizeGrip).Default(true);
  T.Event(u"OnHint", &C::OnHint);
  T.Int(u"BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(0);
  T.Bool(u"AutoSize", &C::StatusBarAutoSize, &C::SetStatusBarAutoSize).Default(false);
}

void TkxCustomStatusBar::Create(TComponent* AOwner) {
  // Runs before anything else so that the panel styles are registered by the time panels are
  // created or loaded.
  kxStatusBarInitialize();
  Inherited::Create(AOwner);
  FViewInfo = CreateViewInfo();
  TControlStyle S = ControlStyle();
  S.Exclude(csSetCaption);
  S.Include(csCaptureMouse);
  S.Include(csClickEvents);
  S.Include(csOpaque);
  S.Include(csDoubleClicks);
  SetControlStyle(S);
  SetDoubleBuffered(true);
  SetColor(clBtnFace);
  SetAlign(alBottom);
  SetParentFont(false);
  FSizeGrip = true;
  // Until this point FPanels is null, and Recalculate and FontChanged return early. The setters
  // above can therefore run without panels.
  FPanels = CreatePanels();
  FImageChangeLink = New<TChangeLink>();
  FImageChangeLink->SetOnChange([this](TObject* Sender) { ImageListChange(Sender); });
  FThemeChangedNotificator = New<TkxThemeChangedNotificator>();
  FThemeChangedNotificator->SetOnThemeChanged([this](TObject*) { ThemeChanged(); });
  // Created after the panels, because SetActive reaches them through the bar.
  FSimplePanelStyle = New<TkxStatusBarSimplePanelStyle>(this);
  // Selects the painter, which the layout asks for its offsets, so it has to come before the
  // height is set below.
  PaintStyleChanged();
  CreateOffice11Colors();
  SetHeight(20);
}

void TkxCustomStatusBar::Destroy() {
  ReleaseOffice11Colors();
  FreeAndNil(FSimplePanelStyle);
  FreeAndNil(FThemeChangedNotificator);
  // The image list is released while the change link still exists, because gxSetImageList is
  // handed that link.
  SetImages(nullptr);
  FreeAndNil(FImageChangeLink);
  FreeAndNil(FPanels);
  FreeAndNil(FViewInfo);
  Inherited::Destroy();
}

TkxStatusBarViewInfo* TkxCustomStatusBar::CreateViewInfo() {
  return New<TkxStatusBarViewInfo>(this);
}

TkxStatusBarPanels* TkxCustomStatusBar::CreatePanels() {
  return New<TkxStatusBarPanels>(this);
}

TkxStatusBarPanel* TkxCustomStatusBar::CreatePanel() {
  return FPanels->Add();
}

TClass TkxCustomStatusBar::GetStatusPanelClass() {
  return TkxStatusBarPanel::StaticClass();
}

TClass TkxCustomStatusBar::GetDeafultPanelStyleClass() {
  return TkxStatusBarTextPanelStyle::StaticClass();
}

// Null is accepted and means no style. Any other class must descend from TkxStatusBarPanelStyle,
// have a factory and report version 0.
bool TkxCustomStatusBar::CanAcceptPanelStyle(TClass AClass) {
  if (!AClass) return true;
  if (!TObject::ClassInheritsFrom(AClass, TkxStatusBarPanelStyle::StaticClass()) || !AClass->Factory)
    return false;
  // GetVersion is a class function: asked of an object that was allocated but never created.
  std::unique_ptr<TkxStatusBarPanelStyle> Probe(static_cast<TkxStatusBarPanelStyle*>(AClass->Factory()));
  return Probe->GetVersion() == 0;
}

// In these states panels come and go as a whole, through streaming or with the bar itself, so a
// style is not asked whether it may be deleted.
bool TkxCustomStatusBar::IsStyleChangeUnchecked() const {
  const TComponentState& S = ComponentState();
  return S.Contains(csLoading) || S.Contains(csReading) || S.Contains(csDestroying) || S.Contains(csUpdating);
}

// The order matters: the automatic height is taken from the fresh layout, and the repaint comes
// after both.
void TkxCustomStatusBar::UpdatePanels() {
  Recalculate();
  CheckAutoSize();
  Invalidate();
}

void TkxCustomStatusBar::Recalculate() {
  // Calculating can trigger changes that lead back here; the sbsCalculating state cuts that
  // recursion and also keeps CanAutoSize from resizing in the middle of a layout.
  if (!FPanels || IsDestroying() || FState.Contains(sbsCalculating)) return;
  FState.Include(sbsCalculating);
  auto Done = Finally([this] { FState.Exclude(sbsCalculating); });
  Calculate();
}

TRect TkxCustomStatusBar::GetPanelsOffsets() {
  return PainterOps()->ContentExtents(this);
}

TRect TkxCustomStatusBar::GetPanelsBounds() {
  return gxRectContent(ClientBounds(), GetPanelsOffsets());
}

void TkxCustomStatusBar::Calculate() {
  FViewInfo->Calculate(GetPanelsBounds());
}

// The painter's offsets above and below the panels plus the height the view info needs: offsets of
// 2 and 1 around 17 give 20.
Integer TkxCustomStatusBar::CalculateAutoHeight() {
  const TRect O = GetPanelsOffsets();
  return O.Top + O.Bottom + FViewInfo->CalculateAutoHeight();
}

bool TkxCustomStatusBar::CanAutoSize(Integer&, Integer& NewHeight) {
  if (IsDestroying() || FState.Contains(sbsCalculating)) return false;
  NewHeight = CalculateAutoHeight();
  return true;
}

void TkxCustomStatusBar::CheckAutoSize() {
  Integer W = Width(), H = Height();
  // The width is handed over because CanAutoSize takes both, but just the height is applied.
  if (AutoSize() && CanAutoSize(W, H)) SetBounds(Left(), Top(), Width(), H);
}

void TkxCustomStatusBar::PaintStyleChanged() {
  // The painter is replaced first, since the layout takes the panel offsets from it.
  InitPainterClass();
  UpdatePanels();
  InvalidateWithChildren();
}

void TkxCustomStatusBar::InitPainterClass() {
  // Refreshed ahead of GetPainterClass, which depends on it both directly and through
  // GetPaintStyle.
  FThemeAvailable = AreVisualStylesAvailable(totStatus);
  FPainter = GetPainterClass();
}

TkxStatusBarPaintStyle TkxCustomStatusBar::GetPaintStyle() {
  if (FPaintStyle != stpsUseLookAndFeel) return FPaintStyle;
  if (LookAndFeel()->NativeStyle() && FThemeAvailable) return stpsXP;
  // The kind is used as an index: 0 and 1 give stpsStandard, 2 gives stpsFlat and 3 gives
  // stpsOffice11. A further kind would need its own entry in AStyles.
  return AStyles[LookAndFeel()->Kind()];
}

TClass TkxCustomStatusBar::GetPainterClass() {
  // A skin applies just when the bar follows the look-and-feel; an explicitly chosen paint style
  // keeps its own painter.
  if (FPaintStyle == stpsUseLookAndFeel && kxStatusBarSkinPainterClass && LookAndFeel()->SkinPainter())
    return kxStatusBarSkinPainterClass;
  switch (GetPaintStyle()) {
  case stpsFlat:
    return TkxStatusBarFlatPainter::StaticClass();
  case stpsXP:
    // stpsXP can be set without visual styles being available, and the standard painter steps in
    // then.
    return FThemeAvailable ? TkxStatusBarXPPainter::StaticClass()
                           : TkxStatusBarStandardPainter::StaticClass();
  case stpsOffice11:
    return TkxStatusBarOffice11Painter::StaticClass();
  default:
    return TkxStatusBarStandardPainter::StaticClass();
  }
}

void TkxCustomStatusBar::ThemeChanged() {
  PaintStyleChanged();
}

void TkxCustomStatusBar::LookAndFeelChanged(TgxLookAndFeel*, const TgxLookAndFeelValues&) {
  PaintStyleChanged();
}

void TkxCustomStatusBar::SetPaintStyle(TkxStatusBarPaintStyle Value) {
  if (FPaintStyle == Value) return;
  FPaintStyle = Value;
  PaintStyleChanged();
}

void TkxCustomStatusBar::SetBorderWidth(Integer Value) {
  Value = std::max(Value, 0);
  if (FBorderWidth == Value) return;
  FBorderWidth = Value;
  UpdatePanels();
}

void TkxCustomStatusBar::SetSizeGrip(bool Value) {
  if (FSizeGrip == Value) return;
  FSizeGrip = Value;
  UpdatePanels();
}

void TkxCustomStatusBar::SetImages(TCustomImageList* Value) {
  if (Value == FImages) return;
  gxSetImageList(Value, FImages, FImageChangeLink, this);
  // The destructor also comes through here, when a new layout would be pointless.
  if (!IsDestroying()) UpdatePanels();
}

void TkxCustomStatusBar::ImageListChange(TObject*) {
  UpdatePanels();
}

void TkxCustomStatusBar::SetStatusBarLookAndFeel(TgxLookAndFeel* Value) {
  SetLookAndFeel(Value);
  UpdatePanels();
}

void TkxCustomStatusBar::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // The bar does not own the image list, so it must let go of the reference when the list is
  // removed.
  if (Operation == opRemove && AComponent == FImages) SetImages(nullptr);
}

void TkxCustomStatusBar::Loaded() {
  Inherited::Loaded();
  // The styles finish loading first, so the layout is computed from their final settings.
  FPanels->Loaded();
  Recalculate();
}

void TkxCustomStatusBar::Paint() {
  FViewInfo->Draw(Canvas());
}

void TkxCustomStatusBar::BoundsChanged() {
  Inherited::BoundsChanged();
  UpdatePanels();
}

void TkxCustomStatusBar::ColorChanged() {
  Inherited::ColorChanged();
  UpdatePanels();
}

void TkxCustomStatusBar::FontChanged() {
  Inherited::FontChanged();
  if (!FPanels) return;
  // Styles hear of the new font before the layout, as their sizes may depend on it.
  for (Integer I = 0; I < FPanels->Count(); ++I)
    if (TkxStatusBarPanelStyle* S = FPanels->Items(I)->PanelStyle()) S->ParentFontChanged();
  UpdatePanels();
}

void TkxCustomStatusBar::CMBiDiModeChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (!HandleAllocated()) return;
  for (Integer I = 0; I < FPanels->Count(); ++I) {
    TkxStatusBarPanel* P = FPanels->Items(I);
    // The field is written directly because SetBiDiMode would clear ParentBiDiMode and detach the
    // panel from the bar.
    if (P->ParentBiDiMode()) P->FBiDiMode = BiDiMode();
  }
  UpdatePanels();
}

void TkxCustomStatusBar::CMEnabledChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  Invalidate();
}

void TkxCustomStatusBar::CMParentFontChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  UpdatePanels();
}

void TkxCustomStatusBar::CMSysColorChange(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  // The colors are refreshed first, so that the following repaint already uses them.
  RefreshOffice11Colors();
  UpdatePanels();
}

void TkxCustomStatusBar::CMWinIniChange(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  UpdatePanels();
}

TkxStatusBarPanel* TkxCustomStatusBar::GetPanelAt(Integer X, Integer Y) {
  return FViewInfo->GetPanelAt(TPoint(X, Y));
}

void TkxCustomStatusBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  // The second press of a double click carries ssDouble. As MouseUp reports each left release, a
  // double click on a panel gives Click, DblClick and Click.
  if (Button != mbLeft || !Shift.Contains(ssDouble)) return;
  if (TkxStatusBarPanel* P = GetPanelAt(X, Y)) P->DblClick();
}

void TkxCustomStatusBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // The panel under the release point gets the click, whichever panel was pressed.
  if (TkxStatusBarPanel* P = GetPanelAt(X, Y)) P->Click();
}

// Tells whether a handler is assigned, not what it did with the hint. An assigned handler thus
// switches off the automatic hint display in ExecuteAction.
bool TkxCustomStatusBar::DoHint() {
  if (OnHint) OnHint(this);
  return static_cast<bool>(OnHint);
}

bool TkxCustomStatusBar::ExecuteAction(TBasicAction* Action) {
  auto* AHint = dynamic_cast<THintAction*>(Action);
  if (!AHint || ComponentState().Contains(csDesigning) || DoHint()) return false;
  // An active simple panel is the sole candidate: with its AutoHint off the hint is not passed on
  // to the ordinary panels.
  if (FSimplePanelStyle->Active()) {
    if (!FSimplePanelStyle->AutoHint()) return false;
    FSimplePanelStyle->SetText(AHint->Hint());
    return true;
  }
  // The first panel in order whose text style has AutoHint takes the hint; later ones are not
  // looked at.
  for (Integer I = 0; I < FPanels->Count(); ++I) {
    auto* AStyle = dynamic_cast<TkxStatusBarTextPanelStyle*>(FPanels->Items(I)->PanelStyle());
    if (AStyle && AStyle->AutoHint()) {
      FPanels->Items(I)->SetText(AHint->Hint());
      return true;
    }
  }
  return false;
}

void TkxCustomStatusBar::CMActionExecute(TMessage& Message) {
  // LParam carries the action object itself, and a result of 1 reports it as handled.
  Message.Result = ExecuteAction(reinterpret_cast<TBasicAction*>(Message.LParam)) ? 1 : 0;
}

// The grip makes sense just where dragging it would size the form: the form needs a sizing border,
// must be neither maximized nor minimized, and the bar has to sit in its bottom right corner.
bool TkxCustomStatusBar::SizeGripAllocated() {
  if (!FSizeGrip) return false;
  TCustomForm* Form = GetParentForm(this);
  if (!Form || !Form->HandleAllocated()) return false;
  const HWND H = Form->Handle();
  if (!(GetWindowLongW(H, GWL_STYLE) & WS_THICKFRAME) || IsZoomed(H) || IsIconic(H)) return false;
  const TPoint P = Form->ScreenToClient(ClientToScreen(TPoint(Width(), Height())));
  // The right edges must match exactly, while the bar's bottom may reach past the form. In a
  // client area of 800 by 600, a corner at (800, 600) qualifies and one at (790, 600) does not.
  return P.X == Form->ClientWidth() && P.Y >= Form->ClientHeight();
}

void TkxCustomStatusBar::WMNCHitTest(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (IsDesigning() || !SizeGripAllocated()) return;
  // The signed macros are needed because screen coordinates are negative on a monitor left of or
  // above the primary one.
  const TPoint P = ScreenToClient(TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)));
  const TRect R = ClientBounds();
  const TSize G = PainterOps()->GripAreaSize();
  // The sensitive area is 2 larger than the grip towards the left and top. For a bar of 800 by 20
  // and a grip of 16 by 16 it runs from (782, 2) to (800, 20). The result replaces the one the
  // inherited handler set.
  if (gxRectPtIn(TRect(R.Right - G.cx - 2, R.Bottom - G.cy - 2, R.Right, R.Bottom), P))
    Message.Result = HTBOTTOMRIGHT;
}
