/*
 * Keeps the docking settings of a form and carries them to its dock controls. A manager holds
 * colour, font, images, look, options and five sets of default site properties; a change is
 * stored, and the controller is then told which form to update. While the manager is loading,
 * changes of colour, font, images, look and options are stored without telling the controller, and
 * Loaded brings the sets and the controls up to date afterwards. In the other direction the
 * controller reads its settings through FindManager, which picks the manager of a form or else the
 * first one registered. New sites take their defaults from the property sets by a fixed index from
 * 0 to 4.
 */
#include "ui/docking/kxDockingManager.h"

#include <algorithm>

#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/SysUtils.h"
#include "ui/docking/kxDockConsts.h"
#include "ui/docking/kxDockControlButtons.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/skins/gxLookAndFeels.h"

// --- default site properties -----------------------------------------------------------------------

void TkxCustomDockControlProperties::Create(TkxDockingManager* AOwner) {
  TPersistent::Create();
  FOwner = AOwner;
  FAllowDock = TkxDockingTypes{dtClient, dtLeft, dtTop, dtRight, dtBottom};
  // Copies the line above, so the two must stay in this order.
  FAllowDockClients = FAllowDock;
  FCaptionButtons = TkxCaptionButtons{cbMaximize, cbHide, cbClose};
  FCustomCaptionButtons = New<TkxDockControlCustomCaptionButtons>(static_cast<TPersistent*>(this));
  FFont = New<TFont>();
}

void TkxCustomDockControlProperties::Destroy() {
  // The font and the custom buttons belong to this set and go before the inherited part; FOwner is
  // a back reference and is not freed.
  FreeAndNil(FFont);
  FreeAndNil(FCustomCaptionButtons);
  Inherited::Destroy();
}

void TkxCustomDockControlProperties::SetCustomCaptionButtons(TkxDockControlCustomCaptionButtons* Value) {
  // Copies the contents into the object made in Create, so the caller keeps ownership of Value.
  FCustomCaptionButtons->Assign(Value);
}

TPersistent* TkxCustomDockControlProperties::GetOwner() const {
  return FOwner;
}

void TkxCustomDockControlProperties::SetColor(TColor Value) {
  FColor = Value;
  // A colour set by hand cuts the tie to the manager's colour. While the owner is loading the flag
  // is left alone, so that a stored flag survives whichever of the two properties is read first.
  // With no owner the flag is cleared in any case.
  if (!FOwner || !FOwner->ComponentState().Contains(csLoading)) FManagerColor = false;
}

void TkxCustomDockControlProperties::SetFont(TFont* Value) {
  FFont->Assign(Value);
  // Same rule as in SetColor: a font set after loading no longer follows the manager.
  if (!FOwner || !FOwner->ComponentState().Contains(csLoading)) FManagerFont = false;
}

void TkxCustomDockControlProperties::SetManagerColor(bool Value) {
  FManagerColor = Value;
  // Switching the flag on pulls in the manager's colour at once, except during loading, when the
  // manager's colour may not have been read yet and Loaded does this later through
  // TakeManagerValues. Switching it off keeps the current colour.
  if (Value && FOwner && !FOwner->ComponentState().Contains(csLoading)) FColor = FOwner->Color();
}

void TkxCustomDockControlProperties::SetManagerFont(bool Value) {
  FManagerFont = Value;
  if (Value && FOwner && !FOwner->ComponentState().Contains(csLoading)) FFont->Assign(FOwner->Font());
}

void TkxCustomDockControlProperties::TakeManagerValues() {
  if (!FOwner) return;
  // Writes the field rather than calling SetColor, which would clear FManagerColor and so end the
  // tie after the first update.
  if (FManagerColor) FColor = FOwner->Color();
  if (FManagerFont) FFont->Assign(FOwner->Font());
}

// Serves two kinds of destination: a live dock control is filled through its setters, another
// property set field by field. Anything else goes to the inherited method. A property added to
// this class has to be added to both branches.
void TkxCustomDockControlProperties::AssignTo(TPersistent* Dest) {
  if (auto* C = kxDockAs<TkxCustomDockControl>(Dest)) {
    C->SetAllowDock(FAllowDock);
    C->SetAllowDockClients(FAllowDockClients);
    C->SetAllowFloating(FAllowFloating);
    C->SetCaption(FCaption);
    C->SetCaptionButtons(FCaptionButtons);
    C->SetCustomCaptionButtons(FCustomCaptionButtons);
    C->SetDockable(FDockable);
    C->SetImageIndex(FImageIndex);
    C->SetShowCaption(FShowCaption);
    C->SetColor(FColor);
    C->SetCursor(FCursor);
    C->Font()->Assign(FFont);
    C->SetHint(FHint);
    // The two flags come after colour and font, so that the stored flags are applied last even if
    // the earlier setters change them.
    C->SetManagerColor(FManagerColor);
    C->SetManagerFont(FManagerFont);
    C->SetPopupMenu(FPopupMenu);
    C->SetShowHint(FShowHint);
    C->SetTag(FTag);
  } else if (auto* P = dynamic_cast<TkxCustomDockControlProperties*>(Dest)) {
    // Plain fields are copied here because the setters of a property set have side effects:
    // SetColor, for one, would clear the flag that is to be copied.
    P->FAllowDock = FAllowDock;
    P->FAllowDockClients = FAllowDockClients;
    P->FAllowFloating = FAllowFloating;
    P->FCaption = FCaption;
    P->FCaptionButtons = FCaptionButtons;
    // The buttons and the font are copied by content, since each set frees its own in Destroy; the
    // popup menu further down is shared as a pointer.
    P->FCustomCaptionButtons->Assign(FCustomCaptionButtons);
    P->FDockable = FDockable;
    P->FImageIndex = FImageIndex;
    P->FShowCaption = FShowCaption;
    P->FColor = FColor;
    P->FCursor = FCursor;
    P->FFont->Assign(FFont);
    P->FHint = FHint;
    P->FManagerColor = FManagerColor;
    P->FManagerFont = FManagerFont;
    P->FPopupMenu = FPopupMenu;
    P->FShowHint = FShowHint;
    P->FTag = FTag;
  } else
    Inherited::AssignTo(Dest);
}

void TkxTabContainerDockSiteProperties::Create(TkxDockingManager* AOwner) {
  Inherited::Create(AOwner);
  // The tab properties are given the manager as their owner, not this set, although this set frees
  // them.
  FTabsProperties = New<TkxDockingTabControlProperties>(static_cast<TPersistent*>(AOwner));
}

void TkxTabContainerDockSiteProperties::Destroy() {
  FreeAndNil(FTabsProperties);
  Inherited::Destroy();
}

void TkxTabContainerDockSiteProperties::AssignTo(TPersistent* Dest) {
  // The tab settings go across first, then the inherited call below copies the common ones, so a
  // tab container or another tab set gets both parts.
  if (auto* T = kxDockAs<TkxTabContainerDockSite>(Dest))
    T->TabsProperties()->Assign(FTabsProperties);
  else if (auto* P = dynamic_cast<TkxTabContainerDockSiteProperties*>(Dest))
    P->FTabsProperties->Assign(FTabsProperties);
  Inherited::AssignTo(Dest);
}

void TkxTabContainerDockSiteProperties::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // Both names can be read from a stream but are not written back, as there is no writer and the
  // last argument is false. What is read ends up in FTabsProperties.
  Filer->DefineProperty(
      u"TabsPosition", [this](TReader* R) { FTabsProperties->ReadOldTabsPosition(R); }, nullptr, false);
  Filer->DefineProperty(
      u"TabsScroll", [this](TReader* R) { FTabsProperties->ReadOldTabsScroll(R); }, nullptr, false);
}

// --- manager ---------------------------------------------------------------------------------------

void TkxDockingManager::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FOptions = kxDockingDefaultOptions;
  FChangeLink = New<TChangeLink>();
  // The image link, the font and the look each report back to this manager, so a change made
  // inside one of them takes effect without passing through the manager's own setter.
  FChangeLink->SetOnChange([this](TObject*) { DoOnImagesChanged(); });
  FFont = New<TFont>();
  FFont->SetOnChange([this](TObject*) { DoOnFontChanged(); });
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(this));
  FLookAndFeel->SetOnChanged([this](TgxLookAndFeel*, const TgxLookAndFeelValues&) { DoOnLFChanged(); });
  CreateDefaultSitesProperties();
  // Registering comes last because RegisterManager throws when the form already has a manager;
  // FRegistered then stays false and Destroy does not try to unregister.
  if (TkxDockingController* C = kxDockingController()) {
    C->RegisterManager(this);
    FRegistered = true;
  }
}

void TkxDockingManager::Destroy() {
  // The manager leaves the controller's list before its parts are freed, so that FindManager
  // cannot hand out a manager whose font or look is already gone.
  if (FRegistered)
    if (TkxDockingController* C = kxDockingControllerIfMade()) C->UnregisterManager(this);
  FRegistered = false;
  FreeAndNil(FLookAndFeel);
  FreeAndNil(FFont);
  DestroyDefaultSitesProperties();
  FreeAndNil(FChangeLink);
  Inherited::Destroy();
}

TCustomForm* TkxDockingManager::ParentForm() const {
  // Null when the owner is not a form. The controller's colour and font updates take a null form
  // to mean the controls of every form.
  return kxDockAs<TCustomForm>(Owner());
}

void TkxDockingManager::CreateDefaultSitesProperties() {
  // The order is a contract: 0 layout, 1 float, 2 horizontal container, 3 vertical container, 4
  // tab container. The casts in the getters below, AssignTabContainerSiteProperies and
  // DoCreateSite all rely on it.
  FDefaultSitesProperties = {New<TkxLayoutDockSiteProperties>(this), New<TkxFloatDockSiteProperties>(this),
                             New<TkxSideContainerDockSiteProperties>(this),
                             New<TkxSideContainerDockSiteProperties>(this),
                             New<TkxTabContainerDockSiteProperties>(this)};
}

void TkxDockingManager::DestroyDefaultSitesProperties() {
  for (TkxCustomDockControlProperties* P : FDefaultSitesProperties)
    P->Free();
  // With the list empty, DefaultSitesProperties answers null instead of a freed pointer.
  FDefaultSitesProperties.clear();
}

TkxCustomDockControlProperties* TkxDockingManager::DefaultSitesProperties(Integer AIndex) const {
  // An index outside the list gives null, so callers must be ready for that.
  if (AIndex < 0 || AIndex >= DefaultSitesPropertiesCount()) return nullptr;
  return FDefaultSitesProperties[static_cast<size_t>(AIndex)];
}

TkxLayoutDockSiteProperties* TkxDockingManager::DefaultLayoutSiteProperties() const {
  // The cast is unchecked and holds because CreateDefaultSitesProperties puts a layout set at
  // index 0; the same goes for the next four getters.
  return static_cast<TkxLayoutDockSiteProperties*>(DefaultSitesProperties(0));
}

TkxFloatDockSiteProperties* TkxDockingManager::DefaultFloatSiteProperties() const {
  return static_cast<TkxFloatDockSiteProperties*>(DefaultSitesProperties(1));
}

TkxSideContainerDockSiteProperties* TkxDockingManager::DefaultHorizContainerSiteProperties() const {
  return static_cast<TkxSideContainerDockSiteProperties*>(DefaultSitesProperties(2));
}

TkxSideContainerDockSiteProperties* TkxDockingManager::DefaultVertContainerSiteProperties() const {
  return static_cast<TkxSideContainerDockSiteProperties*>(DefaultSitesProperties(3));
}

TkxTabContainerDockSiteProperties* TkxDockingManager::DefaultTabContainerSiteProperties() const {
  return static_cast<TkxTabContainerDockSiteProperties*>(DefaultSitesProperties(4));
}

void TkxDockingManager::SetDefaultLayoutSiteProperties(TkxLayoutDockSiteProperties* Value) {
  // This setter and the four after it copy Value into the set the manager owns and do not keep the
  // pointer.
  DefaultLayoutSiteProperties()->Assign(Value);
}

void TkxDockingManager::SetDefaultFloatSiteProperties(TkxFloatDockSiteProperties* Value) {
  DefaultFloatSiteProperties()->Assign(Value);
}

void TkxDockingManager::SetDefaultHorizContainerSiteProperties(TkxSideContainerDockSiteProperties* Value) {
  DefaultHorizContainerSiteProperties()->Assign(Value);
}

void TkxDockingManager::SetDefaultVertContainerSiteProperties(TkxSideContainerDockSiteProperties* Value) {
  DefaultVertContainerSiteProperties()->Assign(Value);
}

void TkxDockingManager::SetDefaultTabContainerSiteProperties(TkxTabContainerDockSiteProperties* Value) {
  DefaultTabContainerSiteProperties()->Assign(Value);
}

TClass TkxDockingManager::PainterClass() {
  // The class is looked up on first use and kept until ReleasePainterClass clears it; the next
  // call then chooses again from the current look.
  if (!FPainterClass) FPainterClass = GetActualPainterClass();
  return FPainterClass;
}

TClass TkxDockingManager::GetActualPainterClass() {
  TkxDockingPaintersManager* M = kxDockingPaintersManager();
  // Without a painters manager the base painter class stands in, so the result does not depend on
  // one being there.
  return M ? M->GetAvailablePainterClass(FLookAndFeel) : TkxDockControlPainter::StaticClass();
}

// Nothing to do here, since PainterClass makes the choice on demand.
void TkxDockingManager::CreatePainterClass() {}

void TkxDockingManager::ReleasePainterClass() {
  FPainterClass = nullptr;
}

void TkxDockingManager::DefaultPropertiesTakeManagerValues() {
  for (TkxCustomDockControlProperties* P : FDefaultSitesProperties)
    P->TakeManagerValues();
}

void TkxDockingManager::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // During loading the value is stored and nothing more; Loaded passes it on.
  if (IsLoading()) return;
  // The default sets are updated as well as the live controls, so sites created later start with
  // the same colour.
  DefaultPropertiesTakeManagerValues();
  if (TkxDockingController* C = kxDockingControllerIfMade()) C->DoColorChanged(ParentForm());
}

void TkxDockingManager::SetFont(TFont* Value) {
  // No notification is needed here: the font's change handler, set in Create, leads to
  // DoOnFontChanged.
  FFont->Assign(Value);
}

void TkxDockingManager::DoOnFontChanged() {
  if (IsLoading()) return;
  DefaultPropertiesTakeManagerValues();
  if (TkxDockingController* C = kxDockingControllerIfMade()) C->DoFontChanged(ParentForm());
}

void TkxDockingManager::SetImages(TCustomImageList* Value) {
  gxSetImageList(Value, FImages, FChangeLink, this);
}

void TkxDockingManager::DoOnImagesChanged() {
  if (IsLoading()) return;
  if (TkxDockingController* C = kxDockingControllerIfMade()) C->DoImagesChanged(ParentForm());
}

void TkxDockingManager::SetLookAndFeel(TgxLookAndFeel* Value) {
  FLookAndFeel->Assign(Value);
}

void TkxDockingManager::DoOnLFChanged() {
  if (IsLoading()) return;
  if (TkxDockingController* C = kxDockingControllerIfMade()) C->DoPainterChanged(ParentForm(), true);
  // The event comes after the controller has been told, so a handler runs when the painter change
  // has been passed on.
  if (OnViewChanged) OnViewChanged(this);
}

void TkxDockingManager::SetOptions(const TkxDockingOptions& Value) {
  if (FOptions == Value) return;
  FOptions = Value;
  if (IsLoading()) return;
  if (TkxDockingController* C = kxDockingControllerIfMade()) C->DoOptionsChanged(ParentForm());
}

void TkxDockingManager::SetDockStyle(TkxDockingStyle Value) {
  if (FDockStyle == Value) return;
  FDockStyle = Value;
  // There is no loading check here, so a new style asks for a layout update at once.
  if (TkxDockingController* C = kxDockingControllerIfMade()) C->UpdateLayout(ParentForm());
}

void TkxDockingManager::SetDockZonesWidth(Integer Value) {
  if (FDockZonesWidth == Value) return;
  FDockZonesWidth = Value;
  if (TkxDockingController* C = kxDockingControllerIfMade()) C->DoZonesWidthChanged(ParentForm());
}

void TkxDockingManager::SetResizeZonesWidth(Integer Value) {
  if (FResizeZonesWidth == Value) return;
  FResizeZonesWidth = Value;
  // Both zone widths share one notification, which lays the form out again.
  if (TkxDockingController* C = kxDockingControllerIfMade()) C->DoZonesWidthChanged(ParentForm());
}

void TkxDockingManager::Loaded() {
  Inherited::Loaded();
  // Catches up on what the setters held back during loading. The sets take the manager's values
  // first, then DoManagerChanged sends colour, font, painter and layout to the form's controls.
  DefaultPropertiesTakeManagerValues();
  if (TkxDockingController* C = kxDockingControllerIfMade()) {
    C->DockManagerLoaded(ParentForm());
    C->DoManagerChanged(ParentForm());
  }
}

void TkxDockingManager::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // While the manager itself is being destroyed its references need no clearing, as its own
  // Destroy takes the parts down.
  if (Operation != opRemove || ComponentState().Contains(csDestroying)) return;
  if (AComponent == FImages) SetImages(nullptr);
  // The property sets are not components and get no notifications of their own, so the manager
  // clears their popup menus for them when a menu is removed.
  for (TkxCustomDockControlProperties* P : FDefaultSitesProperties)
    if (AComponent && static_cast<TComponent*>(P->PopupMenu()) == AComponent) P->SetPopupMenu(nullptr);
}

void TkxDockingManager::ChangeScale(Integer M, Integer D) {
  Inherited::ChangeScale(M, D);
  // Scales by M / D with rounding: a height of -12 with M = 144 and D = 96 becomes -18. The sign,
  // which tells character height from cell height, is kept.
  FFont->SetHeight(MulDiv(FFont->Height(), M, D));
}

void TkxDockingManager::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // ViewStyle is accepted when read and not written back; ReadViewStyle turns it into settings of
  // the look.
  Filer->DefineProperty(
      u"ViewStyle", [this](TReader* R) { ReadViewStyle(R); }, nullptr, false);
}

void TkxDockingManager::ReadViewStyle(TReader* Reader) {
  // Upper case makes the comparison ignore case. For example vsNET gives lfUltraFlat with native
  // style off, while vsXP switches native style on and leaves the kind alone. An unknown name
  // changes nothing.
  const String S = UpperCase(Reader->ReadIdent());
  if (S == u"VSSTANDARD" || S == u"VSNET" || S == u"VSOFFICE11") {
    FLookAndFeel->SetNativeStyle(false);
    FLookAndFeel->SetKind(S == u"VSSTANDARD" ? lfStandard : S == u"VSNET" ? lfUltraFlat : lfOffice11);
  } else if (S == u"VSXP")
    FLookAndFeel->SetNativeStyle(true);
}

// --- the controller's managers and their settings ---------------------------------------------------

void TkxDockingController::RegisterManager(TkxDockingManager* AManager) {
  TCustomForm* F = AManager->ParentForm();
  // FindManager falls back to the first manager in the list, so its answer counts as a clash only
  // if it really belongs to F. Without the second test, a manager on a second form would be
  // refused because of the one on the first. A manager without a form is not checked.
  if (F && FindManager(F) && FindManager(F)->ParentForm() == F)
    throw EkxException(gxGetResourceString(&skxManagerError));
  // Registering the same manager twice leaves a single entry.
  if (std::find(FManagers.begin(), FManagers.end(), AManager) == FManagers.end())
    FManagers.push_back(AManager);
}

void TkxDockingController::UnregisterManager(TkxDockingManager* AManager) {
  auto It = std::find(FManagers.begin(), FManagers.end(), AManager);
  if (It == FManagers.end()) return;
  // Removed before the painters are refreshed, so that FindManager no longer returns this manager
  // and the controls take their painter from another one or from the root look.
  FManagers.erase(It);
  TComponent* F = AManager->ParentForm();
  FInternalState.Include(disManagerChanged);
  // Takes the state back out when the method ends, also when DoPainterChanged throws.
  auto Done = Finally([this] { FInternalState.Exclude(disManagerChanged); });
  DoPainterChanged(F, false);
}

// A form without its own manager, or a null form, gets the first one registered; null comes back
// when there are no managers at all. So the first manager also sets the defaults for forms that
// have none.
TkxDockingManager* TkxDockingController::FindManager(TComponent* AForm) const {
  for (TkxDockingManager* M : FManagers)
    if (AForm && M->ParentForm() == AForm) return M;
  return FManagers.empty() ? nullptr : FManagers.front();
}

Integer TkxDockingController::AutoHideInterval(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  // The fixed value counts when no manager is registered anywhere, because FindManager otherwise
  // falls back to the first. The getters below work the same way, some with a field of the
  // controller in place of a number.
  return M ? M->AutoHideInterval() : 500;
}

Integer TkxDockingController::AutoHideMovingInterval(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->AutoHideMovingInterval() : FAutoHideMovingInterval;
}

Integer TkxDockingController::AutoHideMovingSize(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->AutoHideMovingSize() : 20;
}

Integer TkxDockingController::AutoShowInterval(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->AutoShowInterval() : 300;
}

TColor TkxDockingController::Color(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->Color() : clBtnFace;
}

TkxDockingStyle TkxDockingController::DockStyle(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->DockStyle() : FDockStyle;
}

Integer TkxDockingController::DockZonesWidth(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->DockZonesWidth() : 20;
}

TFont* TkxDockingController::GetFont(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->Font() : FFont;
}

TCustomImageList* TkxDockingController::Images(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->Images() : nullptr;
}

TkxDockingOptions TkxDockingController::Options(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->Options() : FOptions;
}

Integer TkxDockingController::ResizeZonesWidth(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->ResizeZonesWidth() : 3;
}

Integer TkxDockingController::SelectionFrameWidth(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->SelectionFrameWidth() : 4;
}

Integer TkxDockingController::TabsScrollInterval(TComponent* AForm) const {
  const TkxDockingManager* M = FindManager(AForm);
  return M ? M->TabsScrollInterval() : 300;
}

TClass TkxDockingController::PainterClass(TComponent* AForm) {
  // With a manager the class comes from its cache; without one it is chosen from the root look on
  // every call.
  if (TkxDockingManager* M = FindManager(AForm)) return M->PainterClass();
  TkxDockingPaintersManager* P = kxDockingPaintersManager();
  return P ? P->GetAvailablePainterClass(RootLookAndFeel()) : TkxDockControlPainter::StaticClass();
}

TgxLookAndFeel* TkxDockingController::LookAndFeel(TComponent* AForm) {
  TkxDockingManager* M = FindManager(AForm);
  return M ? M->LookAndFeel() : RootLookAndFeel();
}

TkxCustomDockControlProperties* TkxDockingController::DefaultSiteProperties(TComponent* AForm,
                                                                            Integer AIndex) const {
  const TkxDockingManager* M = FindManager(AForm);
  // Null when there is no manager or its default sets are switched off;
  // AssignDefaultSiteProperties then leaves the site as it is.
  return M && M->UseDefaultSitesProperties() ? M->DefaultSitesProperties(AIndex) : nullptr;
}

namespace {

bool OnForm(TkxCustomDockControl* C, TComponent* AForm) {
  // A null form matches controls on any form; controls being destroyed are left out either way.
  return !C->IsDestroying() && (!AForm || C->ParentForm() == AForm);
}

} // namespace

void TkxDockingController::DoColorChanged(TComponent* AForm) {
  // Loops over a copy of the list, so that code set off by the setters can add or remove controls
  // without invalidating the iteration.
  for (TkxCustomDockControl* C : std::vector<TkxCustomDockControl*>(FDockControls))
    if (OnForm(C, AForm) && C->ManagerColor()) {
      C->SetColor(Color(AForm));
      // Set again after the colour, so the control goes on following the manager even if SetColor
      // cleared the flag.
      C->SetManagerColor(true);
    }
}

void TkxDockingController::DoFontChanged(TComponent* AForm) {
  for (TkxCustomDockControl* C : std::vector<TkxCustomDockControl*>(FDockControls))
    if (OnForm(C, AForm) && C->ManagerFont()) {
      // Copies the font's contents, so the control keeps its own font object; the flag is then
      // renewed as for the colour.
      C->Font()->Assign(GetFont(AForm));
      C->SetManagerFont(true);
    }
}

void TkxDockingController::DoImagesChanged(TComponent* AForm) {
  CalculateControls(AForm);
}

void TkxDockingController::DoOptionsChanged(TComponent* AForm) {
  UpdateLayout(AForm);
  CalculateControls(AForm);
}

void TkxDockingController::DoZonesWidthChanged(TComponent* AForm) {
  UpdateLayout(AForm);
}

// Does nothing itself: TkxDockingManager::Loaded calls DoManagerChanged right after it, and that
// does the updating.
void TkxDockingController::DockManagerLoaded(TComponent*) {}

void TkxDockingController::DoLayoutChanged(TkxCustomDockControl* AControl) {
  // The event goes to whichever manager FindManager gives, so a control on a form without a
  // manager reports to the first one registered. The two zone events below follow the same rule.
  TkxDockingManager* M = FindManager(AControl->ParentForm());
  if (M && M->OnLayoutChanged) M->OnLayoutChanged(AControl);
}

void TkxDockingController::DoUpdateDockZones(TkxCustomDockControl* AControl) {
  TkxDockingManager* M = FindManager(AControl->ParentForm());
  if (M && M->OnUpdateDockZones) M->OnUpdateDockZones(AControl, AControl->DockZones());
}

void TkxDockingController::DoUpdateResizeZones(TkxCustomDockControl* AControl) {
  TkxDockingManager* M = FindManager(AControl->ParentForm());
  if (M && M->OnUpdateResizeZones) M->OnUpdateResizeZones(AControl, AControl->ResizeZones());
}

void TkxDockingController::DoManagerChanged(TComponent* AForm) {
  // The state covers all four steps and is taken out at the end even if one throws. Layout comes
  // last, once colour, font and painter are in place.
  FInternalState.Include(disManagerChanged);
  auto Done = Finally([this] { FInternalState.Exclude(disManagerChanged); });
  DoColorChanged(AForm);
  DoFontChanged(AForm);
  DoPainterChanged(AForm, false);
  UpdateLayout(AForm);
}

// --- sites taking the manager's defaults ------------------------------------------------------------

void TkxCustomDockControl::AssignDefaultSiteProperties(TkxCustomDockControl* ASite, Integer AIndex) {
  // The form is taken from this control and not from ASite, so the site need not be on a form yet.
  if (TkxCustomDockControlProperties* P = Controller()->DefaultSiteProperties(ParentForm(), AIndex))
    P->AssignTo(ASite);
}

void TkxCustomDockControl::AssignTabContainerSiteProperies(TkxCustomDockControl* ASite) {
  // Index 4 is the tab container set in CreateDefaultSitesProperties.
  AssignDefaultSiteProperties(ASite, 4);
}

void TkxDockingController::DoCreateSite(TkxCustomDockControl* AControl, TkxCustomDockControl* ASite,
                                        Integer AKind) {
  TkxDockingManager* M = FindManager(AControl->ParentForm());
  if (!M) return;
  // AKind uses the same 0 to 4 order as the default property sets. Kinds 2 and 3, the horizontal
  // and vertical containers, share one event, so AKind = 3 raises OnCreateSideContainer. Pointers
  // are stored so that the handlers are not copied.
  const TkxCreateSiteEvent* E[] = {&M->OnCreateLayoutSite, &M->OnCreateFloatSite, &M->OnCreateSideContainer,
                                   &M->OnCreateSideContainer, &M->OnCreateTabContainer};
  // A kind outside the range, or an event with no handler, is passed over silently; the range test
  // must come first because it guards the array access.
  if (AKind >= 0 && AKind < 5 && *E[AKind]) (*E[AKind])(AControl, ASite);
}
