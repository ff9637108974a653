// The look-and-feel object: three settings (Kind, NativeStyle, SkinName), each assigned on the object or
// inherited from its master and in the end from the process-wide root, from which it chooses the painter
// its control draws with; the controller component that edits the root; the process-wide listener of
// system colour changes and its notifiers; the unit switches for skins and touch mode.
//
// A change travels down the master tree: the object re-evaluates its own state and painter first, then
// tells its listeners depth-first, and fires its own OnChanged last. A slave passes on only the values
// it does not assign itself.
#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Components.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class TgxLookAndFeel;
class TgxMessageWindow;

enum TgxLookAndFeelValue { lfvKind, lfvNativeStyle, lfvSkinName };
using TgxLookAndFeelValues = TSet<TgxLookAndFeelValue, 3>;

using TkxSkinName = String;

// A style to the kind that draws it; a kind to its style.
extern const TgxLookAndFeelKind gxLookAndFeelKindMap[6];
extern const TgxLookAndFeelStyle gxLookAndFeelStyleMap[4];

constexpr TgxLookAndFeelKind gxDefaultLookAndFeelKind = lfUltraFlat;
constexpr bool gxDefaultLookAndFeelNativeStyle = true;
inline const String gxDefaultLookAndFeelSkinName;
constexpr bool gxDefaultUseSkins = true;
constexpr bool gxDefaultIsTouchModeEnabled = false;

// While false, no look-and-feel gets a skin painter.
extern bool gxUseSkins;
extern bool gxIsTouchModeEnabled;

struct TgxLookAndFeelData {
  TgxLookAndFeelKind Kind = lfFlat;
  bool NativeStyle = false;
  String SkinName;
  bool UseSkins = false;     // gxUseSkins at the last evaluation
  bool VisualStyles = false; // whether visual styles were available when the painter was chosen
};

// ---------------------------------------------------------------------------------------------------
// Interfaces

class IgxLookAndFeelNotificationListener {
 public:
  virtual ~IgxLookAndFeelNotificationListener() = default;
  virtual TObject* GetObject() = 0;
  virtual void MasterLookAndFeelChanged(TgxLookAndFeel* Sender,
                                        const TgxLookAndFeelValues& AChangedValues) = 0;
  virtual void MasterLookAndFeelDestroying(TgxLookAndFeel* Sender) = 0;
};

class IgxLookAndFeelNotificationListener2 {
 public:
  virtual ~IgxLookAndFeelNotificationListener2() = default;
  virtual void MasterLookAndFeelBeginChange(TgxLookAndFeel* Sender) = 0;
  virtual void MasterLookAndFeelEndChange(TgxLookAndFeel* Sender) = 0;
};

class IgxLookAndFeelContainer {
 public:
  virtual ~IgxLookAndFeelContainer() = default;
  virtual TgxLookAndFeel* GetLookAndFeel() = 0;
};

// Marks an object that supports skins.
class IkxSkinSupport {
 public:
  virtual ~IkxSkinSupport() = default;
};

class IkxSkinSupport2 {
 public:
  virtual ~IkxSkinSupport2() = default;
  virtual bool IsSkinnable() = 0;
};

class IkxTouchModeSupport {
 public:
  virtual ~IkxTouchModeSupport() = default;
  virtual void DisableTouchModeSupport() = 0;
  virtual void EnableTouchModeSupport() = 0;
};

class IkxCustomSkinnedContainer {
 public:
  virtual ~IkxCustomSkinnedContainer() = default;
};

// Whether an object supports skins; set at start-up to ClassSupportsSkinHandler, which answers
// IsSkinnable of IkxSkinSupport2 when the object has it, else whether it implements IkxSkinSupport.
using TkxClassSupportsSkinProc = bool (*)(TObject* AObject);
extern TkxClassSupportsSkinProc ClassSupportsSkinProc;
bool ClassSupportsSkinHandler(TObject* AObject);

// ---------------------------------------------------------------------------------------------------
// System colours

using TgxSystemPaletteChangedEvent = std::function<void()>;

// Registers with the process-wide system-colour listener while it lives. On a system colour change the
// listener calls DoChanged of every primary notifier (newest first), then of every other one.
class TgxSystemPaletteChangedNotifier : public TObject {
  KX_CLASS(TgxSystemPaletteChangedNotifier, TObject)
 public:
  virtual void DoChanged();
  virtual void Create(bool AIsPrimary);
  void Destroy() override;

  bool IsPrimary() const { return FIsPrimary; }
  const TgxSystemPaletteChangedEvent& OnSystemPaletteChanged() const { return FOnSystemPaletteChanged; }
  void SetOnSystemPaletteChanged(TgxSystemPaletteChangedEvent AValue) {
    FOnSystemPaletteChanged = std::move(AValue);
  }

 private:
  bool FIsPrimary = false;
  TgxSystemPaletteChangedEvent FOnSystemPaletteChanged;
};

// The one listener, alive while at least one notifier is. It holds a reference on the Office 11 colours
// and a hidden window that hears the system colour change.
class TgxSystemPaletteChangedListener : public TObject {
  KX_CLASS(TgxSystemPaletteChangedListener, TObject)
 public:
  virtual void Create();
  void Destroy() override;

  void AddNotifier(TgxSystemPaletteChangedNotifier* ANotifier);
  void RemoveNotifier(TgxSystemPaletteChangedNotifier* ANotifier);
  // Refreshes the Office 11 colours, then tells the primary notifiers and then the others, newest first.
  void DoChange();
  HWND WindowHandle() const;
  bool IsEmpty() const { return FNotifierList.empty() && FPrimaryNotifierList.empty(); }

 private:
  std::vector<TgxSystemPaletteChangedNotifier*> FNotifierList;
  std::vector<TgxSystemPaletteChangedNotifier*> FPrimaryNotifierList;
  TgxMessageWindow* FWindow = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The look-and-feel object

using TgxLookAndFeelChangedEvent =
    std::function<void(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues)>;

class TgxLookAndFeel : public TgxInterfacedPersistent,
                       public IgxLookAndFeelNotificationListener,
                       public IgxLookAndFeelNotificationListener2 {
  KX_CLASS(TgxLookAndFeel, TgxInterfacedPersistent)
  KX_PUBLISHED(TgxLookAndFeel)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  // Takes the source's assigned values and master. Any other class raises EConvertError.
  void Assign(TPersistent* Source) override;

  // The painter to draw with: Native while NativeStyle is on and visual styles are available for every
  // given type (the empty set asks only whether they are on), else the skin painter, else the painter
  // of the active style. Nil without a painters manager.
  virtual TgxCustomLookAndFeelPainter*
  GetAvailablePainter(const TkxThemedObjectTypes& ANeededThemedObjectTypes);
  TgxCustomLookAndFeelPainter* GetAvailablePainter(TkxThemedObjectType ANeededThemedObjectType);

  // Clears the assigned values; the root also restores gxUseSkins, touch mode and the skin image set.
  void Reset();
  void Refresh();
  void SetStyle(TgxLookAndFeelStyle AValue);

  void AddChangeListener(TObject* AListener);
  void RemoveChangeListener(TObject* AListener);
  // Re-evaluates every live look-and-feel that draws with APainter or holds it as its skin painter, so
  // that none keeps it; the painters manager calls it before it frees a painter.
  static void ReleasePainter(TgxCustomLookAndFeelPainter* APainter);

  TgxLookAndFeelValues AssignedValues() const { return FAssignedValues; }
  void SetAssignedValues(const TgxLookAndFeelValues& AValue);
  TgxLookAndFeelKind GetKind() const { return FCurrentState.Kind; }
  TgxLookAndFeelKind Kind() const { return GetKind(); }
  void SetKind(TgxLookAndFeelKind AValue);
  bool GetNativeStyle() const { return FCurrentState.NativeStyle; }
  bool NativeStyle() const { return GetNativeStyle(); }
  void SetNativeStyle(bool AValue);
  String GetSkinName() const { return FCurrentState.SkinName; }
  String SkinName() const { return GetSkinName(); }
  void SetSkinName(const TkxSkinName& AValue);

  // Nil for the root; otherwise the explicit master, or the root when there is none.
  TgxLookAndFeel* GetMasterLookAndFeel() const;
  TgxLookAndFeel* MasterLookAndFeel() const { return GetMasterLookAndFeel(); }
  // Refuses Self, and any master whose own chain of masters leads back to Self.
  void SetMasterLookAndFeel(TgxLookAndFeel* AValue);

  TgxLookAndFeelStyle GetActiveStyle();
  TgxLookAndFeelStyle ActiveStyle() { return GetActiveStyle(); }
  TgxCustomLookAndFeelPainter* Painter() const { return FPainter; }
  TgxCustomLookAndFeelPainter* SkinPainter() const { return FSkinPainter; }
  TgxObjectList* ChangeListenerList() const { return FChangeListenerList; }
  bool IsRootLookAndFeel() const { return FIsRootLookAndFeel; }

  const TgxLookAndFeelChangedEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(TgxLookAndFeelChangedEvent AValue) { FOnChanged = std::move(AValue); }
  const TNotifyEvent& OnMasterBeginChange() const { return FOnMasterBeginChange; }
  void SetOnMasterBeginChange(TNotifyEvent AValue) { FOnMasterBeginChange = std::move(AValue); }
  const TNotifyEvent& OnMasterEndChange() const { return FOnMasterEndChange; }
  void SetOnMasterEndChange(TNotifyEvent AValue) { FOnMasterEndChange = std::move(AValue); }

  // IgxLookAndFeelNotificationListener, IgxLookAndFeelNotificationListener2
  TObject* GetObject() override { return this; }
  void MasterLookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) override;
  void MasterLookAndFeelDestroying(TgxLookAndFeel* Sender) override;
  void MasterLookAndFeelBeginChange(TgxLookAndFeel* Sender) override;
  void MasterLookAndFeelEndChange(TgxLookAndFeel* Sender) override;

 protected:
  virtual TgxCustomLookAndFeelPainter* GetSkinPainter(const TkxSkinName& AName);
  virtual void InitializeCurrentState();
  virtual void InitializePainter();
  virtual TgxLookAndFeelKind InternalGetKind();
  virtual bool InternalGetNativeStyle();
  virtual String InternalGetSkinName();
  virtual TgxCustomLookAndFeelPainter* InternalGetSkinPainter();
  virtual void SystemPaletteChanged();

  void DefineProperties(TFiler* Filer) override;

  // Re-evaluates state and painter, then tells the listeners and fires OnChanged.
  void Changed(TgxLookAndFeelValues AChangedValues);
  void DoMasterLookAndFeelChanged(const TgxLookAndFeelValues& AChangedValues);
  void SaveState();
  void CheckStateChanges();
  TgxLookAndFeelKind GetDefaultKind() const;
  bool GetDefaultNativeStyle() const;
  String GetDefaultSkinName() const;
  TgxCustomLookAndFeelPainter* GetDefaultSkinPainter();
  bool IsKindStored() const { return FAssignedValues.Contains(lfvKind); }
  bool IsNativeStyleStored() const { return FAssignedValues.Contains(lfvNativeStyle); }
  bool IsSkinNameStored() const { return FAssignedValues.Contains(lfvSkinName); }

 private:
  friend void gxLookAndFeelsUnitInitialize();
  // The theme manager's change: every live look-and-feel whose painter was chosen with visual styles
  // in the other state chooses again, the root's tree first, in its order.
  static void VisualStylesChanged();
  // Whether AValue, or a master up its chain, is Self.
  bool LeadsBackToSelf(TgxLookAndFeel* AValue) const;
  void ReadSkinName(TReader* Reader);
  void WriteSkinName(TWriter* Writer);

  TgxLookAndFeelValues FAssignedValues;
  TgxObjectList* FChangeListenerList = nullptr;
  TgxLookAndFeelData FCurrentState;
  TgxLookAndFeelData FData;
  bool FIsDestruction = false;
  bool FIsRootLookAndFeel = false;
  TgxLookAndFeel* FMasterLookAndFeel = nullptr;
  TgxCustomLookAndFeelPainter* FPainter = nullptr;
  TgxCustomLookAndFeelPainter* FSkinPainter = nullptr;
  TgxLookAndFeelData FPrevState;
  TgxSystemPaletteChangedNotifier* FSystemPaletteChangedNotifier = nullptr;
  TgxLookAndFeelChangedEvent FOnChanged;
  TNotifyEvent FOnMasterBeginChange;
  TNotifyEvent FOnMasterEndChange;
};

// ---------------------------------------------------------------------------------------------------
// The controller: a component whose properties read and write the root. Without a root its getters
// answer the defaults and its setters do nothing. The last controller to go resets the root.

class TgxLookAndFeelController : public TgxCustomComponent, public IgxLookAndFeelNotificationListener {
  KX_CLASS(TgxLookAndFeelController, TgxCustomComponent)
  KX_PUBLISHED(TgxLookAndFeelController)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // IgxLookAndFeelNotificationListener: mark a form designer modified.
  TObject* GetObject() override { return this; }
  void MasterLookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) override;
  void MasterLookAndFeelDestroying(TgxLookAndFeel* Sender) override;
  virtual void Reset();

  TgxLookAndFeelKind Kind() const;
  void SetKind(TgxLookAndFeelKind AValue);
  bool NativeStyle() const;
  void SetNativeStyle(bool AValue);
  String SkinName() const;
  void SetSkinName(const TkxSkinName& AValue);
  bool TouchMode() const { return gxIsTouchModeEnabled; }
  // A different value is stored and refreshes the root.
  void SetTouchMode(bool AValue);

 protected:
  bool IsSkinNameStored() const { return !SkinName().empty(); }
};

// ---------------------------------------------------------------------------------------------------
// Unit routines

// The root look-and-feel; nil before the look-and-feel unit's start-up and after its shut-down.
TgxLookAndFeel* RootLookAndFeel();

// The look-and-feel unit's start-up (creates the root and a listener of the theme manager) and
// shut-down (frees both). Run them through kxSkinsInitialize (gxLookAndFeelPaintersManager.h), which
// brings the painters unit up first. When visual styles are switched on or off, every look-and-feel
// chooses its painter again and tells its listeners once, with lfvNativeStyle, whatever it assigns.
void gxLookAndFeelsUnitInitialize();
void gxLookAndFeelsUnitFinalize();

// While touch mode is on, raises a size above 0 to at least 27 pixels at 96 dpi, scaled to the screen.
void kxAdjustToTouchableSize(Integer& AValue);
void kxAdjustToTouchableSize(TSize& ASize);
