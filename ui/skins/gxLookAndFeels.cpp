// The look-and-feel object, its controller, the system-colour listener and the unit switches.
#include "ui/skins/gxLookAndFeels.h"

#include <algorithm>
#include <unordered_set>

#include "platform/runtime/Filer.h"
#include "platform/runtime/TypInfo.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsCore.h"

// Decides which painter draws the controls and tells dependents when that choice changes.
// Look-and-feels form a tree under one root: a value an object has not assigned comes from its
// master, and a change runs down through the listener lists. Setters compare the effective value
// before and after, and a difference enters Changed, which recomputes the cached state, picks the
// painter, then notifies. System colour and theme changes enter by the same door. Controllers
// store nothing themselves but read and write the root, which must first be built by
// gxLookAndFeelsUnitInitialize.
const TgxLookAndFeelKind gxLookAndFeelKindMap[6] = {lfFlat,     lfStandard, lfUltraFlat,
                                                    lfStandard, lfOffice11, lfUltraFlat};
// Indexed by a kind, so a new kind needs an entry here. The native and skin styles have none,
// because GetActiveStyle settles them before it reads the table.
const TgxLookAndFeelStyle gxLookAndFeelStyleMap[4] = {lfsFlat, lfsStandard, lfsUltraFlat, lfsOffice11};

// Writing this switch notifies nobody by itself. Each look-and-feel keeps the value it last used
// in FCurrentState.UseSkins and notices the difference the next time its Changed runs.
bool gxUseSkins = gxDefaultUseSkins;
bool gxIsTouchModeEnabled = gxDefaultIsTouchModeEnabled;
// Stays null until gxLookAndFeelsUnitInitialize installs ClassSupportsSkinHandler.
TkxClassSupportsSkinProc ClassSupportsSkinProc = nullptr;

namespace {

TgxLookAndFeel* FRootLookAndFeel = nullptr;
// Counts nested initialize calls; the root lives from the first one to the matching last finalize.
Integer FLookAndFeelsUnitCounter = 0;
// Controllers registered with the root. When the count falls back to zero, RemoveChangeListener
// resets the root.
Integer FControllerCount = 0;
TkxThemeChangedNotificator* FThemeChangedNotificator = nullptr;
TgxSystemPaletteChangedListener* FSystemPaletteChangedListener = nullptr;
// Set while the listener tells its notifiers, so that the last notifier freed meanwhile leaves the
// listener to be freed when the round is over.
bool FSystemPaletteChanging = false;
// Every look-and-feel alive, so that a painter about to be freed can be taken away from all of them.
std::unordered_set<TgxLookAndFeel*>& LiveLookAndFeels() {
  // Built on first use, so it is ready even for an object created before the unit is initialized.
  // It holds plain pointers, and Destroy must take each one out.
  static std::unordered_set<TgxLookAndFeel*> List;
  return List;
}

const TgxLookAndFeelValues kAllValues{lfvKind, lfvNativeStyle, lfvSkinName};

const char16_t* const kLookAndFeelKindNames[] = {u"lfFlat", u"lfStandard", u"lfUltraFlat", u"lfOffice11"};
const char16_t* const kLookAndFeelValueNames[] = {u"lfvKind", u"lfvNativeStyle", u"lfvSkinName"};

// Look-and-feels, by far the most common listeners, are recognised through their class chain, which
// costs much less than a cross-cast to the interface.
TgxLookAndFeel* AsLookAndFeel(TObject* AObject) {
  // The static_cast is valid because InheritsFrom has just confirmed the class.
  return AObject->InheritsFrom(TgxLookAndFeel::StaticClass()) ? static_cast<TgxLookAndFeel*>(AObject)
                                                              : nullptr;
}

IgxLookAndFeelNotificationListener* AsListener(TObject* AObject) {
  if (TgxLookAndFeel* LookAndFeel = AsLookAndFeel(AObject)) return LookAndFeel;
  // Gives null for an object without the interface, which callers take as "not a listener" and
  // pass over.
  return dynamic_cast<IgxLookAndFeelNotificationListener*>(AObject);
}

IgxLookAndFeelNotificationListener2* AsListener2(TObject* AObject) {
  if (TgxLookAndFeel* LookAndFeel = AsLookAndFeel(AObject)) return LookAndFeel;
  return dynamic_cast<IgxLookAndFeelNotificationListener2*>(AObject);
}

bool IsController(IgxLookAndFeelNotificationListener* AListener) {
  return dynamic_cast<TgxLookAndFeelController*>(AListener->GetObject()) != nullptr;
}

void FreeListenerWhenUnused() {
  // Frees the shared listener once both its lists are empty, but not during a round of
  // notifications, when DoChange is still walking those lists.
  if (FSystemPaletteChangedListener && FSystemPaletteChangedListener->IsEmpty() && !FSystemPaletteChanging)
    FreeAndNil(FSystemPaletteChangedListener);
}

// The listener's hidden window: the system colour change reaches the listener first, then every
// message goes to the default handling.
class TgxSystemPaletteChangedWindow : public TgxMessageWindow {
  KX_CLASS(TgxSystemPaletteChangedWindow, TgxMessageWindow)
 public:
  TgxSystemPaletteChangedListener* Listener = nullptr;

 protected:
  void WndProc(TMessage& Message) override {
    // Listener is set after the window has been constructed, so a message that arrives earlier
    // finds it null and gets just the default handling.
    if (Message.Msg == WM_SYSCOLORCHANGE && Listener) Listener->DoChange();
    Inherited::WndProc(Message);
  }
};

} // namespace

bool ClassSupportsSkinHandler(TObject* AObject) {
  // The newer interface is asked first because it can answer no for a particular object. With the
  // older one, merely implementing it counts as yes.
  if (auto* Support2 = dynamic_cast<IkxSkinSupport2*>(AObject)) return Support2->IsSkinnable();
  return dynamic_cast<IkxSkinSupport*>(AObject) != nullptr;
}

// ---------------------------------------------------------------------------------------------------
// System colours

void TgxSystemPaletteChangedNotifier::Create(bool AIsPrimary) {
  Inherited::Create();
  FIsPrimary = AIsPrimary;
  // The first notifier brings the shared listener into being, and the last one to go takes it away
  // again in Destroy.
  if (!FSystemPaletteChangedListener) FSystemPaletteChangedListener = New<TgxSystemPaletteChangedListener>();
  FSystemPaletteChangedListener->AddNotifier(this);
}

void TgxSystemPaletteChangedNotifier::Destroy() {
  if (FSystemPaletteChangedListener) {
    FSystemPaletteChangedListener->RemoveNotifier(this);
    FreeListenerWhenUnused();
  }
  Inherited::Destroy();
}

void TgxSystemPaletteChangedNotifier::DoChanged() {
  if (FOnSystemPaletteChanged) FOnSystemPaletteChanged();
}

void TgxSystemPaletteChangedListener::Create() {
  Inherited::Create();
  // The colours live exactly as long as the listener: created before its window can deliver a
  // change, released after that window is gone.
  CreateOffice11Colors();
  auto* Window = New<TgxSystemPaletteChangedWindow>();
  Window->Listener = this;
  FWindow = Window;
}

void TgxSystemPaletteChangedListener::Destroy() {
  // The window goes first, so no colour change can arrive while the rest is being taken down.
  FreeAndNil(FWindow);
  ReleaseOffice11Colors();
  Inherited::Destroy();
}

void TgxSystemPaletteChangedListener::AddNotifier(TgxSystemPaletteChangedNotifier* ANotifier) {
  (ANotifier->IsPrimary() ? FPrimaryNotifierList : FNotifierList).push_back(ANotifier);
}

void TgxSystemPaletteChangedListener::RemoveNotifier(TgxSystemPaletteChangedNotifier* ANotifier) {
  // Both lists are searched, so removal does not depend on the notifier's primary flag. A notifier
  // found in neither is ignored.
  for (auto* List : {&FPrimaryNotifierList, &FNotifierList}) {
    auto It = std::find(List->begin(), List->end(), ANotifier);
    if (It != List->end()) List->erase(It);
  }
}

void TgxSystemPaletteChangedListener::DoChange() {
  // A handler can cause a nested round. The previous flag is put back at the end, so just the
  // outermost round clears it and may free this listener; nothing may touch the object after that.
  const bool WasChanging = FSystemPaletteChanging;
  FSystemPaletteChanging = true;
  auto Done = Finally([WasChanging] {
    FSystemPaletteChanging = WasChanging;
    if (!WasChanging) FreeListenerWhenUnused();
  });
  // Comes before the notifiers are told, so that their handlers work with the refreshed colours.
  // Primary notifiers then hear of the change before the others.
  RefreshOffice11Colors();
  // Newest first. A notifier freed by another one's handler is gone from the list: the index is kept
  // within the list's current size.
  for (auto* List : {&FPrimaryNotifierList, &FNotifierList})
    for (size_t I = List->size(); I > 0; --I)
      if (I <= List->size()) (*List)[I - 1]->DoChanged();
}

HWND TgxSystemPaletteChangedListener::WindowHandle() const {
  return FWindow ? FWindow->Handle() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// TgxLookAndFeel

void TgxLookAndFeel::PublishProperties(TPropertyTable& T) {
  using C = TgxLookAndFeel;
  T.Set(u"AssignedValues", &C::AssignedValues, &C::SetAssignedValues, kLookAndFeelValueNames).Stored(false);
  T.Enum(u"Kind", &C::GetKind, &C::SetKind, kLookAndFeelKindNames).Stored(&C::IsKindStored);
  T.Bool(u"NativeStyle", &C::GetNativeStyle, &C::SetNativeStyle).Stored(&C::IsNativeStyleStored);
  T.Str(u"SkinName", &C::GetSkinName, &C::SetSkinName).Stored(&C::IsSkinNameStored);
}

void TgxLookAndFeel::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  // Must exist before the object becomes reachable, since notifications walk this list without
  // testing it for null. Listeners are told of the owner's end in Destroy, not freed by it.
  FChangeListenerList = New<TgxObjectList>(false);
  FData.Kind = lfUltraFlat;
  FData.NativeStyle = true;
  // Starting state for an object made while there is no root, such as the root itself. With a root
  // present, InitializeCurrentState replaces it with the inherited values.
  FCurrentState = FData;
  FSystemPaletteChangedNotifier = New<TgxSystemPaletteChangedNotifier>(false);
  FSystemPaletteChangedNotifier->SetOnSystemPaletteChanged([this] { SystemPaletteChanged(); });
  LiveLookAndFeels().insert(this);
  if (TgxLookAndFeel* Root = RootLookAndFeel()) {
    Root->AddChangeListener(this);
    InitializeCurrentState();
  }
  InitializePainter();
}

void TgxLookAndFeel::Destroy() {
  // Freed first, so a system colour change cannot reach an object that is half destroyed.
  FreeAndNil(FSystemPaletteChangedNotifier);
  if (FChangeListenerList) {
    // From here on Changed does nothing and RemoveChangeListener leaves entries in place, so the
    // indices of the loop below stay valid while slaves detach themselves.
    FIsDestruction = true;
    const Integer Count = FChangeListenerList->Count();
    for (Integer I = 0; I < Count && I < FChangeListenerList->Count(); ++I)
      if (auto* Listener = AsListener(FChangeListenerList->Items(I)))
        Listener->MasterLookAndFeelDestroying(this);
    FreeAndNil(FChangeListenerList);
  }
  if (TgxLookAndFeel* Master = GetMasterLookAndFeel()) Master->RemoveChangeListener(this);
  // Cleared after the listeners were told: until then, slaves that drop their master still resolve
  // to this root and keep its values.
  if (FRootLookAndFeel == this) FRootLookAndFeel = nullptr;
  LiveLookAndFeels().erase(this);
  Inherited::Destroy();
}

void TgxLookAndFeel::Assign(TPersistent* Source) {
  auto* Source_ = dynamic_cast<TgxLookAndFeel*>(Source);
  if (!Source_) {
    Inherited::Assign(Source);
    return;
  }
  // A source whose master chain leads back here would close a cycle: nothing is taken from it.
  if (!FIsRootLookAndFeel && LeadsBackToSelf(Source_->GetMasterLookAndFeel())) return;
  // The effective values must be recorded before the data, flags and master are replaced, because
  // CheckStateChanges reports the difference between the two.
  SaveState();
  FData = Source_->FData;
  FAssignedValues = Source_->FAssignedValues;
  SetMasterLookAndFeel(Source_->GetMasterLookAndFeel());
  CheckStateChanges();
}

// --- effective values ----------------------------------------------------------------------------------

TgxLookAndFeelKind TgxLookAndFeel::GetDefaultKind() const {
  // Defaults resolve in order: the root takes the global default, other objects take their
  // master's effective value, and one without any master falls back to the global default. The
  // native style and skin name follow the same order.
  if (FIsRootLookAndFeel) return gxDefaultLookAndFeelKind;
  if (const TgxLookAndFeel* Master = GetMasterLookAndFeel()) return Master->GetKind();
  return gxDefaultLookAndFeelKind;
}

bool TgxLookAndFeel::GetDefaultNativeStyle() const {
  if (FIsRootLookAndFeel) return gxDefaultLookAndFeelNativeStyle;
  if (const TgxLookAndFeel* Master = GetMasterLookAndFeel()) return Master->GetNativeStyle();
  return gxDefaultLookAndFeelNativeStyle;
}

String TgxLookAndFeel::GetDefaultSkinName() const {
  if (FIsRootLookAndFeel) return gxDefaultLookAndFeelSkinName;
  if (const TgxLookAndFeel* Master = GetMasterLookAndFeel()) return Master->GetSkinName();
  return gxDefaultLookAndFeelSkinName;
}

TgxCustomLookAndFeelPainter* TgxLookAndFeel::GetDefaultSkinPainter() {
  // The root inherits no skin painter; it gets one just by having a skin name assigned.
  if (FIsRootLookAndFeel) return nullptr;
  if (TgxLookAndFeel* Master = GetMasterLookAndFeel()) return Master->GetSkinPainter(Master->GetSkinName());
  return nullptr;
}

TgxLookAndFeelKind TgxLookAndFeel::InternalGetKind() {
  // Works out the value from the current flags and data. Setters call this after storing and
  // compare it with what the getter returned before.
  return FAssignedValues.Contains(lfvKind) ? FData.Kind : GetDefaultKind();
}

bool TgxLookAndFeel::InternalGetNativeStyle() {
  return FAssignedValues.Contains(lfvNativeStyle) ? FData.NativeStyle : GetDefaultNativeStyle();
}

String TgxLookAndFeel::InternalGetSkinName() {
  return FAssignedValues.Contains(lfvSkinName) ? FData.SkinName : GetDefaultSkinName();
}

TgxCustomLookAndFeelPainter* TgxLookAndFeel::InternalGetSkinPainter() {
  return FAssignedValues.Contains(lfvSkinName) ? GetSkinPainter(FData.SkinName) : GetDefaultSkinPainter();
}

void TgxLookAndFeel::InitializeCurrentState() {
  FCurrentState.Kind = InternalGetKind();
  FCurrentState.NativeStyle = InternalGetNativeStyle();
  FCurrentState.SkinName = InternalGetSkinName();
  FCurrentState.UseSkins = gxUseSkins;
  // Native style suppresses the skin painter while the skin name is kept. If visual styles then
  // turn out to be unavailable, the kind decides: native style on, a skin assigned and lfOffice11
  // as kind gives the lfsOffice11 painter, not the skin.
  FSkinPainter = FCurrentState.NativeStyle ? nullptr : InternalGetSkinPainter();
}

// --- painter choice ------------------------------------------------------------------------------------

TgxCustomLookAndFeelPainter* TgxLookAndFeel::GetSkinPainter(const TkxSkinName& AName) {
  TgxLookAndFeelPaintersManager* Manager = gxLookAndFeelPaintersManager();
  // Null means "draw without a skin" and covers skins switched off, an empty name and a missing
  // manager alike.
  if (!gxUseSkins || AName.empty() || !Manager) return nullptr;
  return Manager->GetPainter(AName);
}

void TgxLookAndFeel::InitializePainter() {
  // Remembered so that Changed can tell later whether visual styles were switched since this
  // painter was picked. FSkinPainter must be up to date before this method runs.
  FCurrentState.VisualStyles = AreVisualStylesAvailable();
  FPainter = GetAvailablePainter(TkxThemedObjectTypes());
}

TgxCustomLookAndFeelPainter*
TgxLookAndFeel::GetAvailablePainter(const TkxThemedObjectTypes& ANeededThemedObjectTypes) {
  TgxLookAndFeelPaintersManager* Manager = gxLookAndFeelPaintersManager();
  // Without a manager there is no painter at all, so FPainter can be null.
  if (!Manager) return nullptr;
  // Native comes first, then the skin, then the kind. Availability is asked for the needed object
  // types, so calls with different types may return different painters.
  if (GetNativeStyle() && AreVisualStylesAvailable(ANeededThemedObjectTypes))
    return Manager->GetPainter(lfsNative);
  if (FSkinPainter) return FSkinPainter;
  return Manager->GetPainter(GetActiveStyle());
}

TgxCustomLookAndFeelPainter*
TgxLookAndFeel::GetAvailablePainter(TkxThemedObjectType ANeededThemedObjectType) {
  return GetAvailablePainter(TkxThemedObjectTypes{ANeededThemedObjectType});
}

TgxLookAndFeelStyle TgxLookAndFeel::GetActiveStyle() {
  // Same order as in GetAvailablePainter, but asked in general rather than for particular object
  // types.
  if (GetNativeStyle() && AreVisualStylesAvailable()) return lfsNative;
  if (FSkinPainter) return lfsSkin;
  return gxLookAndFeelStyleMap[GetKind()];
}

// --- setters -------------------------------------------------------------------------------------------

void TgxLookAndFeel::SetKind(TgxLookAndFeelKind AValue) {
  const TgxLookAndFeelKind Old = GetKind();
  // Assigned even if the value stays the same, which cuts the link to the master. With a master at
  // lfFlat, setting lfFlat notifies nobody, yet a later switch of the master to lfOffice11 leaves
  // this object at lfFlat.
  FAssignedValues.Include(lfvKind);
  FData.Kind = AValue;
  if (Old != InternalGetKind()) Changed({lfvKind});
}

void TgxLookAndFeel::SetNativeStyle(bool AValue) {
  const bool Old = GetNativeStyle();
  FAssignedValues.Include(lfvNativeStyle);
  FData.NativeStyle = AValue;
  if (Old != InternalGetNativeStyle()) Changed({lfvNativeStyle});
}

void TgxLookAndFeel::SetSkinName(const TkxSkinName& AValue) {
  const String Old = GetSkinName();
  // An empty name is an assignment too: it overrides a skin set on the master and leaves this
  // object unskinned.
  FAssignedValues.Include(lfvSkinName);
  FData.SkinName = AValue;
  if (Old != InternalGetSkinName()) Changed({lfvSkinName});
}

void TgxLookAndFeel::SetAssignedValues(const TgxLookAndFeelValues& AValue) {
  if (AValue == FAssignedValues) return;
  SaveState();
  // Just the flags change. FData keeps its values, so a kind whose flag is cleared and later set
  // again comes back as it was.
  FAssignedValues = AValue;
  CheckStateChanges();
}

void TgxLookAndFeel::SetStyle(TgxLookAndFeelStyle AValue) {
  SetNativeStyle(AValue == lfsNative);
  // lfsNative leaves the kind as it was. The map is not reversible, since two styles share
  // lfStandard and two share lfUltraFlat, so GetActiveStyle need not return the style given here.
  if (!GetNativeStyle()) SetKind(gxLookAndFeelKindMap[AValue]);
}

void TgxLookAndFeel::Reset() {
  SetAssignedValues(TgxLookAndFeelValues());
  // The switches are global and concern the whole tree, so resetting a single slave leaves them
  // alone.
  if (FIsRootLookAndFeel) {
    gxUseSkins = gxDefaultUseSkins;
    gxIsTouchModeEnabled = gxDefaultIsTouchModeEnabled;
    kxSkinsUseImageSet = imsDefault;
  }
}

void TgxLookAndFeel::Refresh() {
  // Claims that all values changed, to force a new painter choice and a notification although
  // nothing in the stored state differs.
  Changed(kAllValues);
}

void TgxLookAndFeel::SystemPaletteChanged() {
  // The native style itself is the same; naming it as changed makes Changed pick the painter again
  // and repeat the notification.
  Changed({lfvNativeStyle});
}

// --- change detection and notification -----------------------------------------------------------------

void TgxLookAndFeel::SaveState() {
  // Takes the effective values before an edit, for CheckStateChanges to compare with afterwards.
  // The skin switch and visual styles are left out because Changed checks those itself.
  FPrevState.Kind = GetKind();
  FPrevState.NativeStyle = GetNativeStyle();
  FPrevState.SkinName = GetSkinName();
}

void TgxLookAndFeel::CheckStateChanges() {
  TgxLookAndFeelValues Values;
  if (FPrevState.Kind != InternalGetKind()) Values.Include(lfvKind);
  if (FPrevState.NativeStyle != InternalGetNativeStyle()) Values.Include(lfvNativeStyle);
  if (FPrevState.SkinName != InternalGetSkinName()) Values.Include(lfvSkinName);
  // Called even with an empty set, since Changed may add values of its own before it decides to
  // stop.
  Changed(Values);
}

void TgxLookAndFeel::Changed(TgxLookAndFeelValues AChangedValues) {
  // Listeners are no longer to be told once destruction has begun.
  if (FIsDestruction) return;
  if (FCurrentState.UseSkins != gxUseSkins) AChangedValues.Include(lfvSkinName);
  // Visual styles switched since the painter was chosen: the native choice is made again, even by an
  // object that assigns every value (the change must also travel on to its slaves).
  if (FCurrentState.VisualStyles != AreVisualStylesAvailable()) AChangedValues.Include(lfvNativeStyle);
  if (AChangedValues.Empty()) return;
  // The order matters: the painter choice reads the state and skin painter set here, and listeners
  // ask for the painter as soon as they are told. The object's own handler runs after its slaves
  // have caught up.
  InitializeCurrentState();
  InitializePainter();
  DoMasterLookAndFeelChanged(AChangedValues);
  if (FOnChanged) FOnChanged(this, AChangedValues);
}

void TgxLookAndFeel::DoMasterLookAndFeelChanged(const TgxLookAndFeelValues& AChangedValues) {
  TgxObjectList* List = FChangeListenerList;
  const auto Listener2 = [List](Integer I) { return AsListener2(List->Items(I)); };
  // The count is fixed for the begin round, so listeners added by a handler are not included; the
  // second bound guards against a list that shrank.
  Integer Count = List->Count();
  for (Integer I = 0; I < Count && I < List->Count(); ++I)
    if (auto* Listener = Listener2(I)) Listener->MasterLookAndFeelBeginChange(this);
  // A listener that removes itself leaves the index where it is, so the next one is not skipped; one
  // that adds a listener moves on, so it is not told again (and again).
  for (Integer I = 0; I < List->Count();) {
    Count = List->Count();
    if (auto* Listener = AsListener(List->Items(I))) Listener->MasterLookAndFeelChanged(this, AChangedValues);
    if (List->Count() >= Count) ++I;
  }
  Count = List->Count();
  for (Integer I = 0; I < Count && I < List->Count(); ++I)
    if (auto* Listener = Listener2(I)) Listener->MasterLookAndFeelEndChange(this);
}

void TgxLookAndFeel::MasterLookAndFeelChanged(TgxLookAndFeel*, const TgxLookAndFeelValues& AChangedValues) {
  // Values assigned here shield the object from its master. If kind is assigned and the master
  // reports kind and skin name, just the skin name goes on; if it reports kind alone, the set is
  // empty and the news stops, unless Changed adds something.
  Changed(AChangedValues - FAssignedValues);
}

void TgxLookAndFeel::MasterLookAndFeelDestroying(TgxLookAndFeel*) {
  // Without a master of its own the object falls back to the root and takes over the root's values
  // where it has none assigned.
  SetMasterLookAndFeel(nullptr);
}

void TgxLookAndFeel::MasterLookAndFeelBeginChange(TgxLookAndFeel*) {
  if (FOnMasterBeginChange) FOnMasterBeginChange(this);
}

void TgxLookAndFeel::MasterLookAndFeelEndChange(TgxLookAndFeel*) {
  if (FOnMasterEndChange) FOnMasterEndChange(this);
}

// --- masters and listeners -----------------------------------------------------------------------------

TgxLookAndFeel* TgxLookAndFeel::GetMasterLookAndFeel() const {
  if (FIsRootLookAndFeel) return nullptr;
  // A null field stands for the root, so an object made before the root finds it here once it
  // exists.
  return FMasterLookAndFeel ? FMasterLookAndFeel : RootLookAndFeel();
}

bool TgxLookAndFeel::LeadsBackToSelf(TgxLookAndFeel* AValue) const {
  // Follows explicit masters until the chain ends. If B has master A and C has master B, giving A
  // the master C walks C, B, A and is refused; such a cycle could pass a change round without end.
  for (const TgxLookAndFeel* Master = AValue; Master; Master = Master->FMasterLookAndFeel)
    if (Master == this) return true;
  return false;
}

void TgxLookAndFeel::SetMasterLookAndFeel(TgxLookAndFeel* AValue) {
  if (FIsRootLookAndFeel || AValue == GetMasterLookAndFeel() || LeadsBackToSelf(AValue)) return;
  // Saved while the old master still supplies the inherited values. The object then leaves the old
  // list before joining the new one, so it does not go on hearing from both.
  SaveState();
  if (TgxLookAndFeel* Master = GetMasterLookAndFeel()) Master->RemoveChangeListener(this);
  FMasterLookAndFeel = AValue;
  if (TgxLookAndFeel* Master = GetMasterLookAndFeel()) Master->AddChangeListener(this);
  CheckStateChanges();
}

void TgxLookAndFeel::AddChangeListener(TObject* AListener) {
  IgxLookAndFeelNotificationListener* Listener = AListener ? AsListener(AListener) : nullptr;
  if (!Listener) return;
  const bool Controller = IsController(Listener);
  // Controllers may register with the root alone, which keeps FControllerCount right. Duplicates
  // are refused, so one removal is enough.
  if ((Controller && !FIsRootLookAndFeel) || FChangeListenerList->IndexOf(AListener) >= 0) return;
  FChangeListenerList->Add(AListener);
  if (Controller) ++FControllerCount;
}

void TgxLookAndFeel::RemoveChangeListener(TObject* AListener) {
  IgxLookAndFeelNotificationListener* Listener = AListener ? AsListener(AListener) : nullptr;
  if (!Listener || !FChangeListenerList) return;
  // Listeners mostly go in the reverse order of their coming: the search starts at the newest.
  Integer Index = FChangeListenerList->Count() - 1;
  while (Index >= 0 && FChangeListenerList->Get(Index) != AListener)
    --Index;
  if (Index < 0) return;
  // While this object is being destroyed the entry stays. That keeps the indices in Destroy steady
  // and stops a slave that falls back to the dying root from being added a second time.
  if (!FIsDestruction) FChangeListenerList->Delete(Index);
  // With the last controller gone, nothing holds the settings made through it, so the root returns
  // to its defaults.
  if (FIsRootLookAndFeel && IsController(Listener) && FControllerCount > 0 && --FControllerCount == 0)
    Reset();
}

void TgxLookAndFeel::VisualStylesChanged() {
  // The root's change travels down its tree; an object out of it (made before the root) is taken on
  // its own. Each one that has already chosen again is left alone, so nobody hears it twice. A system
  // colour change, which the theme manager also passes on, changes nothing here.
  if (FRootLookAndFeel) FRootLookAndFeel->Changed(TgxLookAndFeelValues());
  // A copy is walked because handlers may create or free look-and-feels, which would upset
  // iteration over the live set. The test before each call skips those freed meanwhile.
  const std::vector<TgxLookAndFeel*> Others(LiveLookAndFeels().begin(), LiveLookAndFeels().end());
  for (TgxLookAndFeel* LookAndFeel : Others)
    if (LiveLookAndFeels().contains(LookAndFeel)) LookAndFeel->Changed(TgxLookAndFeelValues());
}

void TgxLookAndFeel::ReleasePainter(TgxCustomLookAndFeelPainter* APainter) {
  // The manager must have stopped handing out APainter before this call, since the new choice asks
  // it again and would otherwise store the same pointer.
  std::vector<TgxLookAndFeel*> Holders;
  for (TgxLookAndFeel* LookAndFeel : LiveLookAndFeels())
    if (LookAndFeel->FPainter == APainter || LookAndFeel->FSkinPainter == APainter)
      Holders.push_back(LookAndFeel);
  // A re-evaluation tells listeners, which may free other look-and-feels: each is checked before use.
  for (TgxLookAndFeel* LookAndFeel : Holders)
    if (LiveLookAndFeels().contains(LookAndFeel) &&
        (LookAndFeel->FPainter == APainter || LookAndFeel->FSkinPainter == APainter)) {
      LookAndFeel->Changed({lfvSkinName});
      // A look-and-feel that cannot notify (it is being destroyed) still lets go of the painter.
      if (LookAndFeel->FPainter == APainter || LookAndFeel->FSkinPainter == APainter) {
        LookAndFeel->InitializeCurrentState();
        LookAndFeel->InitializePainter();
      }
    }
}

// --- streaming -----------------------------------------------------------------------------------------

void TgxLookAndFeel::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // An assigned empty skin name is not written by the published property, which skips empty text.
  Filer->DefineProperty(
      u"SkinName", [this](TReader* Reader) { ReadSkinName(Reader); },
      [this](TWriter* Writer) { WriteSkinName(Writer); }, IsSkinNameStored() && GetSkinName().empty());
}

void TgxLookAndFeel::ReadSkinName(TReader* Reader) {
  // Goes through the setter so that the empty name counts as assigned after loading, instead of
  // being inherited from the master.
  SetSkinName(Reader->ReadString());
}

void TgxLookAndFeel::WriteSkinName(TWriter* Writer) {
  Writer->WriteString(GetSkinName());
}

// ---------------------------------------------------------------------------------------------------
// TgxLookAndFeelController

void TgxLookAndFeelController::PublishProperties(TPropertyTable& T) {
  using C = TgxLookAndFeelController;
  // These properties show the root's values. Kind, native style and touch mode are left out of the
  // stream when they equal the defaults given here, which must therefore match the state a fresh
  // root starts from.
  T.Enum(u"Kind", &C::Kind, &C::SetKind, kLookAndFeelKindNames).Default(lfUltraFlat);
  T.Bool(u"NativeStyle", &C::NativeStyle, &C::SetNativeStyle).Default(true);
  T.Str(u"SkinName", &C::SkinName, &C::SetSkinName).Stored(&C::IsSkinNameStored);
  T.Bool(u"TouchMode", &C::TouchMode, &C::SetTouchMode).Default(false);
}

void TgxLookAndFeelController::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  if (TgxLookAndFeel* Root = RootLookAndFeel()) Root->AddChangeListener(this);
}

void TgxLookAndFeelController::Destroy() {
  // If this is the last controller, the removal also resets the root.
  if (TgxLookAndFeel* Root = RootLookAndFeel()) Root->RemoveChangeListener(this);
  Inherited::Destroy();
}

void TgxLookAndFeelController::MasterLookAndFeelChanged(TgxLookAndFeel*, const TgxLookAndFeelValues&) {
  SetDesignerModified(this);
}

void TgxLookAndFeelController::MasterLookAndFeelDestroying(TgxLookAndFeel*) {
  SetDesignerModified(this);
}

void TgxLookAndFeelController::Reset() {
  if (TgxLookAndFeel* Root = RootLookAndFeel()) Root->Reset();
}

TgxLookAndFeelKind TgxLookAndFeelController::Kind() const {
  const TgxLookAndFeel* Root = RootLookAndFeel();
  // Readable without a root, in which case the global default is returned. The setters silently do
  // nothing then.
  return Root ? Root->GetKind() : gxDefaultLookAndFeelKind;
}

void TgxLookAndFeelController::SetKind(TgxLookAndFeelKind AValue) {
  if (TgxLookAndFeel* Root = RootLookAndFeel()) Root->SetKind(AValue);
}

bool TgxLookAndFeelController::NativeStyle() const {
  const TgxLookAndFeel* Root = RootLookAndFeel();
  return Root ? Root->GetNativeStyle() : gxDefaultLookAndFeelNativeStyle;
}

void TgxLookAndFeelController::SetNativeStyle(bool AValue) {
  if (TgxLookAndFeel* Root = RootLookAndFeel()) Root->SetNativeStyle(AValue);
}

String TgxLookAndFeelController::SkinName() const {
  const TgxLookAndFeel* Root = RootLookAndFeel();
  return Root ? Root->GetSkinName() : gxDefaultLookAndFeelSkinName;
}

void TgxLookAndFeelController::SetSkinName(const TkxSkinName& AValue) {
  if (TgxLookAndFeel* Root = RootLookAndFeel()) Root->SetSkinName(AValue);
}

void TgxLookAndFeelController::SetTouchMode(bool AValue) {
  if (AValue == gxIsTouchModeEnabled) return;
  gxIsTouchModeEnabled = AValue;
  // Touch mode is not part of the look-and-feel state, so no comparison would notice it; the
  // forced refresh spreads the news.
  if (TgxLookAndFeel* Root = RootLookAndFeel()) Root->Refresh();
}

// ---------------------------------------------------------------------------------------------------
// Unit routines

TgxLookAndFeel* RootLookAndFeel() {
  return FRootLookAndFeel;
}

void gxLookAndFeelsUnitInitialize() {
  if (FLookAndFeelsUnitCounter++ != 0) return;
  TgxLookAndFeel* Root = New<TgxLookAndFeel>(nullptr);
  // Set after construction. While Create ran there was no root yet, so the object did not register
  // as its own listener.
  Root->FIsRootLookAndFeel = true;
  FRootLookAndFeel = Root;
  FControllerCount = 0;
  ClassSupportsSkinProc = &ClassSupportsSkinHandler;
  FThemeChangedNotificator = New<TkxThemeChangedNotificator>();
  FThemeChangedNotificator->SetOnThemeChanged([](TObject*) { TgxLookAndFeel::VisualStylesChanged(); });
}

void gxLookAndFeelsUnitFinalize() {
  // A surplus call is ignored and the counter cannot drop below zero.
  if (FLookAndFeelsUnitCounter == 0 || --FLookAndFeelsUnitCounter != 0) return;
  // Goes before the root, so that no theme change is handled while the root is being freed. The
  // root's Destroy clears FRootLookAndFeel itself.
  FreeAndNil(FThemeChangedNotificator);
  if (FRootLookAndFeel) FRootLookAndFeel->Free();
  FControllerCount = 0;
}

void kxAdjustToTouchableSize(Integer& AValue) {
  // Raises a size to a minimum in touch mode. Where gxGetValueCurrentDPI(27) gives 27, 20 becomes
  // 27 and 40 stays; zero and negative sizes pass unchanged.
  if (gxIsTouchModeEnabled && AValue > 0) AValue = std::max(AValue, gxGetValueCurrentDPI(27));
}

void kxAdjustToTouchableSize(TSize& ASize) {
  // Each side is raised on its own, so the proportions may change.
  kxAdjustToTouchableSize(ASize.cx);
  kxAdjustToTouchableSize(ASize.cy);
}
