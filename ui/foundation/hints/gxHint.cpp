// The hint controller, the hint style controllers, the style base and the registry of hint styles.
#include "ui/foundation/hints/gxHint.h"

#include <algorithm>

#include "ui/foundation/gxControls.h"
#include "ui/foundation/hints/gxAdvancedHint.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// Routes the application's hint event to a hint style controller chosen for the hinted control.
// The unit state below lazily holds one hint controller and one style registry until finalization.
// Each style controller builds a style and a hint window, then registers with the hint controller,
// whose first registration hooks Application->OnShowHint and the global hint window class. When a
// hint is due, ShowHintHandler records the control, finds the controller through owners, manager
// or the global fallback, and lets it adjust the hint. Styles must be built before registration
// and freed after unregistration, because the window class is read from the style.
struct THintUnit {
  TgxRegisteredClasses* RegisteredHintStyles = nullptr;
  TgxHintController* HintController = nullptr;
  bool Registered = false;
  bool Finalized = false;
};

THintUnit& Unit() {
  static THintUnit U;
  return U;
}

void gxHintUnitFinalize() {
  THintUnit& U = Unit();
  // Set before anything is freed: destructors that call gxHintController() during the teardown
  // then cannot create a new instance.
  U.Finalized = true;
  FreeAndNil(U.HintController);
  FreeAndNil(U.RegisteredHintStyles);
}

// Adds the finalizer at most once, on first use of either singleton. After finalization it adds
// nothing, and the accessors return null where an object is gone, which is why their callers test
// the result.
THintUnit& StartedUnit() {
  THintUnit& U = Unit();
  if (!U.Registered && !U.Finalized) {
    U.Registered = true;
    if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &gxHintUnitFinalize);
  }
  return U;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The registry and the free routines

TgxRegisteredClasses* gxRegisteredHintStyles() {
  THintUnit& U = StartedUnit();
  if (!U.RegisteredHintStyles && !U.Finalized) {
    U.RegisteredHintStyles = New<TgxRegisteredClasses>(false);
    // The advanced hint is this unit's own style; the screen tips register theirs.
    U.RegisteredHintStyles->Register(TgxHintStyle::StaticClass(), u"Advanced hint");
  }
  return U.RegisteredHintStyles;
}

TgxHintController* gxHintController() {
  THintUnit& U = StartedUnit();
  if (!U.HintController && !U.Finalized) U.HintController = New<TgxHintController>(nullptr);
  return U.HintController;
}

TgxCustomHintStyleController* gxGetHintStyleController() {
  TgxHintController* C = gxHintController();
  return C ? C->FindHintStyleController() : nullptr;
}

TgxCustomHintStyle* gxGetHintStyle() {
  TgxCustomHintStyleController* C = gxGetHintStyleController();
  return C ? C->HintStyle() : nullptr;
}

TClass gxGetHintWindowClass() {
  if (TgxCustomHintStyleController* C = gxGetHintStyleController()) return C->GetHintWindowClass();
  return TApplication::HintWindowClass();
}

TControl* gxGetHintedControl() {
  TgxHintController* C = gxHintController();
  return C ? C->FindHintedControl() : nullptr;
}

// Forgets the stored control, so the next lookup goes by the mouse capture or the cursor again.
void gxRemoveHintedControl() {
  if (TgxHintController* C = gxHintController()) C->SetHintedControl(nullptr);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomHintStyle

void TgxCustomHintStyle::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
}

void TgxCustomHintStyle::ControllerChangedNotification(TgxCustomHintStyleController*) {}

void TgxCustomHintStyle::ControllerFreeNotification(TgxCustomHintStyleController*) {}

void TgxCustomHintStyle::DoShowHint(String&, bool&, THintInfo&) {}

void TgxCustomHintStyle::ComponentRemoved(TComponent*) {}

// ---------------------------------------------------------------------------------------------------
// TgxCustomHintStyleController

void TgxCustomHintStyleController::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // These three values must agree with the defaults declared in PublishProperties. They are only
  // stored here; the application receives them from Loaded, from a setter that changes a pause, or
  // from the outermost EndUpdate.
  FHintShortPause = 50;
  FHintPause = 500;
  FHintHidePause = 2500;
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(this));
  FGlobal = true;
  // Create is an ordinary virtual method, not a C++ constructor, so the GetHintStyleClass override
  // of a derived class is already in effect. In this base class no style class is set yet, so only
  // a plain hint window is made.
  CreateHintStyle();
}

void TgxCustomHintStyleController::Destroy() {
  // Iterates over a copy so that a callback may change FListeners without breaking the loop. The
  // listeners are told while the style and the look-and-feel still exist.
  std::vector<TgxCustomHintStyle*> Listeners = FListeners;
  for (TgxCustomHintStyle* L : Listeners)
    L->ControllerFreeNotification(this);
  DestroyHintStyle();
  FreeAndNil(FLookAndFeel);
  FListeners.clear();
  Inherited::Destroy();
}

TClass TgxCustomHintStyleController::GetHintStyleClass() {
  return FHintStyleClass;
}

TClass TgxCustomHintStyleController::GetHintWindowClass() {
  if (FHintStyle) return FHintStyle->GetHintWindowClass();
  return TgxCustomHintWindow::StaticClass();
}

// Builds the style, then the window, then registers. The order matters: GetHintWindowClass asks
// FHintStyle, and registration publishes that class to the application. A null class, or one that
// is not a hint style, gives no style, and the window class falls back to TgxCustomHintWindow.
void TgxCustomHintStyleController::CreateHintStyle() {
  TClass StyleClass = GetHintStyleClass();
  if (StyleClass && TObject::ClassInheritsFrom(StyleClass, TgxCustomHintStyle::StaticClass())) {
    // Keeps the class that was really used, including a default supplied by an override, so that
    // SetHintStyleClass with the same class returns early.
    FHintStyleClass = StyleClass;
    FHintStyle = NewOf<TgxCustomHintStyle>(StyleClass, static_cast<TPersistent*>(this));
    FHintStyle->SetOnChanged([this](TObject*) { Changed(); });
  }
  TClass WindowClass = GetHintWindowClass();
  if (WindowClass && TObject::ClassInheritsFrom(WindowClass, TgxCustomHintWindow::StaticClass()))
    FHintWindow = NewOf<TgxCustomHintWindow>(WindowClass, static_cast<TComponent*>(this));
  if (TgxHintController* C = gxHintController()) C->RegisterHintStyleController(this);
}

void TgxCustomHintStyleController::DestroyHintStyle() {
  // Unregisters first, because the hint controller may still ask this controller for its window
  // class, which comes from FHintStyle.
  if (TgxHintController* C = gxHintController()) C->UnRegisterHintStyleController(this);
  FreeAndNil(FHintWindow);
  FreeAndNil(FHintStyle);
}

void TgxCustomHintStyleController::SetHintStyleClass(TClass Value) {
  if (Value == FHintStyleClass) return;
  // Rebuilding unregisters and registers again, which moves this controller to the end of the hint
  // controller's list. A global controller thereby becomes the first choice of the fallback
  // search.
  DestroyHintStyle();
  FHintStyleClass = Value;
  CreateHintStyle();
  Changed();
}

String TgxCustomHintStyleController::HintStyleClassName() const {
  return FHintStyle ? FHintStyle->ClassName() : String();
}

void TgxCustomHintStyleController::SetHintStyleClassName(const String& Value) {
  TgxRegisteredClasses* Styles = gxRegisteredHintStyles();
  TClass StyleClass = Styles ? Styles->FindByClassName(Value) : nullptr;
  // A name that is not registered gives no class to make a style from: the current style stays.
  if (StyleClass) SetHintStyleClass(StyleClass);
}

void TgxCustomHintStyleController::SetHintStyle(TgxCustomHintStyle* Value) {
  // Copies the settings into the controller's own style object; the pointer passed in is not kept,
  // and null is ignored.
  if (FHintStyle && Value) FHintStyle->Assign(Value);
}

void TgxCustomHintStyleController::SetLookAndFeel(TgxLookAndFeel* Value) {
  FLookAndFeel->Assign(Value);
}

TgxCustomLookAndFeelPainter* TgxCustomHintStyleController::LookAndFeelPainter() const {
  return FLookAndFeel ? FLookAndFeel->Painter() : nullptr;
}

void TgxCustomHintStyleController::SetHintShortPause(Integer Value) {
  if (FHintShortPause == Value) return;
  FHintShortPause = Value;
  SetApplicationHintProperties();
}

void TgxCustomHintStyleController::SetHintPause(Integer Value) {
  if (FHintPause == Value) return;
  FHintPause = Value;
  SetApplicationHintProperties();
}

void TgxCustomHintStyleController::SetHintHidePause(Integer Value) {
  if (FHintHidePause == Value) return;
  FHintHidePause = Value;
  SetApplicationHintProperties();
}

void TgxCustomHintStyleController::SetApplicationHintProperties() {
  // The pauses belong to the whole application, so the last controller to write them wins. Nothing
  // is written at design time or inside an update block.
  if (IsDesigning() || FUpdateCount > 0 || !Application) return;
  Application->SetHintShortPause(FHintShortPause);
  Application->SetHintPause(FHintPause);
  Application->SetHintHidePause(FHintHidePause);
}

void TgxCustomHintStyleController::BeginUpdate() {
  ++FUpdateCount;
}

void TgxCustomHintStyleController::EndUpdate() {
  // Only the outermost call writes the pauses: with two nested blocks the count goes 2 to 1
  // without a write, then 1 to 0 with one. A surplus call is ignored and cannot make the count
  // negative.
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetApplicationHintProperties();
}

void TgxCustomHintStyleController::Loaded() {
  Inherited::Loaded();
  // Writes the pauses even if loading changed none of them, since the setters skip equal values.
  SetApplicationHintProperties();
  Changed();
}

void TgxCustomHintStyleController::AddListener(TgxCustomHintStyle* AHintStyle) {
  // A style is listed once at most, so adding it twice does not notify it twice.
  if (AHintStyle && std::find(FListeners.begin(), FListeners.end(), AHintStyle) == FListeners.end())
    FListeners.push_back(AHintStyle);
}

void TgxCustomHintStyleController::RemoveListener(TgxCustomHintStyle* AHintStyle) {
  // During destruction the list is left alone; Destroy clears it after the listeners have been
  // notified.
  if (IsDestroying()) return;
  FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), AHintStyle), FListeners.end());
}

// Reports the controller's own style first, then each listener. With an own style and two
// listeners, an assigned OnHintStyleChanged fires three times, each time with the style concerned.
void TgxCustomHintStyleController::Changed() {
  if (IsDestroying()) return;
  if (FHintStyle && FOnHintStyleChanged) FOnHintStyleChanged(this, FHintStyle);
  // A copy again, because a notified style may add or remove listeners.
  std::vector<TgxCustomHintStyle*> Listeners = FListeners;
  for (TgxCustomHintStyle* L : Listeners)
    DoHintStyleChanged(L);
}

void TgxCustomHintStyleController::DoHintStyleChanged(TgxCustomHintStyle* AStyle) {
  AStyle->ControllerChangedNotification(this);
  if (FOnHintStyleChanged) FOnHintStyleChanged(this, AStyle);
}

void TgxCustomHintStyleController::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && FHintStyle) FHintStyle->ComponentRemoved(AComponent);
}

void TgxCustomHintStyleController::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgxCustomHintStyleController*>(Source);
  if (!Other) {
    Inherited::Assign(Source);
    return;
  }
  // The update block merges the three pause changes into one write to the application. It does not
  // delay Changed, which a new style class still triggers at once.
  BeginUpdate();
  FOnHintStyleChanged = Other->FOnHintStyleChanged;
  FOnShowHint = Other->FOnShowHint;
  FOnShowHintEx = Other->FOnShowHintEx;
  SetHintShortPause(Other->HintShortPause());
  SetHintPause(Other->HintPause());
  SetHintHidePause(Other->HintHidePause());
  // The class comes before the settings: switching class replaces the style object, and
  // SetHintStyle then fills the new one.
  SetHintStyleClassName(Other->HintStyleClassName());
  SetHintStyle(Other->HintStyle());
  SetLookAndFeel(Other->LookAndFeel());
  EndUpdate();
}

void TgxCustomHintStyleController::DoShowHint(String& AHintStr, bool& ACanShow, THintInfo& AHintInfo) {
  // Set first so that the style and both events can still replace it. Each stage sees what the
  // previous one left in the text, the show flag and the hint info.
  AHintInfo.HintWindowClass = GetHintWindowClass();
  if (FHintStyle) FHintStyle->DoShowHint(AHintStr, ACanShow, AHintInfo);
  if (FOnShowHint) FOnShowHint(this, AHintStr, ACanShow, AHintInfo);
  // Starts empty for each hint, so a caption from an earlier hint does not linger when no
  // OnShowHintEx handler sets one.
  String Caption;
  if (FOnShowHintEx) FOnShowHintEx(this, Caption, AHintStr, ACanShow, AHintInfo);
  if (FHintWindow) FHintWindow->SetCaption(Caption);
}

// ---------------------------------------------------------------------------------------------------
// TgxHintStyleController

void TgxHintStyleController::PublishProperties(TPropertyTable& T) {
  using C = TgxHintStyleController;
  T.Bool(u"Global", &C::Global, &C::SetGlobal).Default(true);
  // Listed ahead of HintStyle because setting another class name replaces the style object whose
  // properties follow.
  T.Str(u"HintStyleClassName", &C::HintStyleClassName, &C::SetHintStyleClassName);
  T.Object(u"HintStyle", &C::HintStyle);
  T.Int(u"HintShortPause", &C::HintShortPause, &C::SetHintShortPause).Default(50);
  T.Int(u"HintPause", &C::HintPause, &C::SetHintPause).Default(500);
  T.Int(u"HintHidePause", &C::HintHidePause, &C::SetHintHidePause).Default(2500);
  T.Object(u"LookAndFeel", &C::LookAndFeel);
  T.Bool(u"UseHintControlLookAndFeel", &C::UseHintControlLookAndFeel, &C::SetUseHintControlLookAndFeel)
      .Default(false);
  T.Event(u"OnHintStyleChanged", &C::FOnHintStyleChanged);
  T.Event(u"OnShowHint", &C::FOnShowHint);
  T.Event(u"OnShowHintEx", &C::FOnShowHintEx);
}

TClass TgxHintStyleController::GetHintStyleClass() {
  // Until a class is chosen the controller shows advanced hints.
  return FHintStyleClass ? FHintStyleClass : TgxHintStyle::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// TgxHintController

void TgxHintController::Destroy() {
  SetHintedControl(nullptr);
  // Unregistering erases from FControllerList, so the loop needs a copy. Going from the last to
  // the first undoes the registrations in reverse.
  std::vector<TgxCustomHintStyleController*> Controllers = FControllerList;
  for (auto It = Controllers.rbegin(); It != Controllers.rend(); ++It)
    UnRegisterHintStyleController(*It);
  Inherited::Destroy();
}

TgxCustomHintStyleController* TgxHintController::Controllers(Integer AIndex) const {
  // An index out of range, including a negative one, which converts to a huge unsigned value,
  // makes at() throw std::out_of_range.
  return FControllerList.at(static_cast<std::size_t>(AIndex));
}

void TgxHintController::RegisterHintStyleController(TgxCustomHintStyleController* AController) {
  if (!AController || AController->IsDesigning() || !Application) return;
  // The application's own handler and window class are saved only while the list is empty; later
  // they would be this controller's hook and another controller's class.
  if (FControllerList.empty()) {
    FSavedApplicationOnShowHint = Application->OnShowHint;
    Application->OnShowHint = [this](String& AHintStr, bool& ACanShow, THintInfo& AHintInfo) {
      ShowHintHandler(AHintStr, ACanShow, AHintInfo);
    };
    FSavedHintWindowClass = TApplication::HintWindowClass();
  }
  TApplication::HintWindowClass() = AController->GetHintWindowClass();
  FControllerList.push_back(AController);
}

void TgxHintController::UnRegisterHintStyleController(TgxCustomHintStyleController* AController) {
  if (!AController || AController->IsDesigning()) return;
  // Read before the erase, to tell below whether the application still uses the class installed
  // from here.
  TClass Current = GetCurrentHintWindowClass();
  auto It = std::find(FControllerList.begin(), FControllerList.end(), AController);
  if (It == FControllerList.end()) return;
  FControllerList.erase(It);
  // A class that other code has put in place meanwhile is left alone. Example: A registers with
  // class X, then B with Y. Removing B turns Y back into X, and removing A then restores the saved
  // class.
  if (TApplication::HintWindowClass() == Current)
    TApplication::HintWindowClass() = GetCurrentHintWindowClass();
  if (FControllerList.empty()) {
    if (Application) Application->OnShowHint = FSavedApplicationOnShowHint;
    FSavedApplicationOnShowHint = nullptr;
  }
}

TClass TgxHintController::GetCurrentHintWindowClass() {
  if (FControllerList.empty()) return FSavedHintWindowClass;
  // The last registered controller decides, whether or not it is global.
  return FControllerList.back()->GetHintWindowClass();
}

void TgxHintController::SetHintedControl(TControl* AControl) {
  if (FHintedControl == AControl) return;
  // Free notifications are moved along with the pointer, so Notification can clear it when the
  // control is destroyed and it never dangles.
  if (FHintedControl) FHintedControl->RemoveFreeNotification(this);
  FHintedControl = AControl;
  if (FHintedControl) FHintedControl->FreeNotification(this);
}

void TgxHintController::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FHintedControl) FHintedControl = nullptr;
}

TControl* TgxHintController::FindHintedControl() {
  if (FHintedControl) return FHintedControl;
  HWND Capture = GetCapture();
  // While a window holds the capture its result is final, even if no control is found for it; the
  // cursor position is not tried.
  if (Capture) return gxFindVCLControl(Capture);
  return gxFindVCLControl(WindowFromPoint(GetMouseCursorPos()));
}

namespace {
TgxCustomHintStyleController* FindOwnedController(TComponent* AOwner) {
  if (!AOwner) return nullptr;
  for (Integer I = 0; I < AOwner->ComponentCount(); ++I)
    if (auto* C = dynamic_cast<TgxCustomHintStyleController*>(AOwner->Components(I))) return C;
  return nullptr;
}

// Walks from the control outwards, so the nearest owner of a controller wins. A controller dropped
// on a form is found when the walk reaches that form. A null control gives null.
TgxCustomHintStyleController* FindControllerOfParents(TControl* AControl) {
  for (TControl* C = AControl; C; C = C->Parent())
    if (TgxCustomHintStyleController* Found = FindOwnedController(C)) return Found;
  return nullptr;
}
} // namespace

TgxCustomHintStyleController* TgxHintController::FindHintStyleController() {
  TControl* Control = FindHintedControl();
  if (TgxCustomHintStyleController* Found = FindControllerOfParents(Control)) return Found;
  // The cast also copes with a null control. Only the manager's own components are searched, not
  // those of its parents.
  if (auto* Managed = dynamic_cast<IkxManagedObject*>(Control)) {
    if (TComponent* Manager = Managed->GetManager()) {
      if (TgxCustomHintStyleController* Found = FindOwnedController(Manager)) return Found;
    }
  }
  // Ownership matches above ignore the Global flag; it counts only here. With A global and a later
  // B not global, the backward search skips B and returns A.
  for (auto It = FControllerList.rbegin(); It != FControllerList.rend(); ++It)
    if ((*It)->Global()) return *It;
  return nullptr;
}

void TgxHintController::ShowHintHandler(String& AHintStr, bool& ACanShow, THintInfo& AHintInfo) {
  // Must come first, because FindHintStyleController starts from the stored control.
  SetHintedControl(AHintInfo.HintControl);
  if (TgxCustomHintStyleController* Controller = FindHintStyleController())
    Controller->DoShowHint(AHintStr, ACanShow, AHintInfo);
  // The handler that was installed before the hook still runs, after the style controller, so it
  // has the last word on the text and the show flag.
  if (FSavedApplicationOnShowHint) FSavedApplicationOnShowHint(AHintStr, ACanShow, AHintInfo);
  // If no hint will appear, the control is released, so later lookups do not stick to it.
  if (!ACanShow || AHintStr.empty()) SetHintedControl(nullptr);
}
