// Skinned forms: the engine that can draw the frames of ordinary windows and of a few standard controls with
// the current skin, although those windows know nothing of skins.
//
// A subscriber to the foundation's window-procedure hook watches every window made on the UI thread. At its
// WM_CREATE the window is asked (kxSkinsMsgRefuseController) whether it refuses a controller; otherwise a
// controller of the class that kxSkinGetControllerClassForWindowProc picks is attached to it (a window of
// class "MDICLIENT" only once the helper window has the deferred request back). Each controller lives in
// SkinnedControlsControllers until its window's WM_DESTROY. A controller draws with a skin only when a skin
// controller component registered in kxSkinControllersList answers for its form with a skin painter; only
// then does it join its window's procedure chain. Without such a component no window is ever subclassed
// and every window looks and behaves as without the engine.
//
// kxSkinsFormInitialize() brings the engine up through the units loader (the hook, the helper window, the
// lists, and the flat scroll-bar functions replaced so that a skinned window keeps the platform from
// drawing its scroll bars); kxSkinsFormFinalize() takes it down early.
#pragma once

#include "platform/forms/Forms.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/gxControlsWindowProc.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/skins/kxSkinsPainter.h"

// The messages between skinned windows and the engine; their numbers are fixed.
constexpr UINT kxSkinsMsgPostRedraw = 0x8113;         // post: repaint the whole window now
constexpr UINT kxSkinsMsgMDIChildChanged = 0x8114;    // post to an MDI frame: a child changed
constexpr UINT kxSkinsMsgControllerAttached = 0x8115; // post: a controller was just attached
constexpr UINT kxSkinsMsgAttachMDIClient = 0x8116;    // post to the helper: attach the MDI client in LParam
constexpr UINT kxSkinsMsgInitializeMessageForm = 0x8117; // post to a message dialog: prepare its labels
constexpr UINT kxSkinsMsgRefuseController = 0x8118;      // send: non-zero refuses a controller
constexpr UINT kxSkinsMsgMDIChildHasBorder = 0x8119;     // send to an MDI child: zero means it has a border
constexpr UINT kxSkinsMsgRefuseSkin = 0x811A;            // send to a form: non-zero refuses the skin
constexpr UINT kxSkinsMsgRefreshController = 0x811B;     // refresh the window's controller and its dependants

class TkxSkinWinController;

// ---------------------------------------------------------------------------------------------------
// Controllers

// The controller attached to one window.
class TkxSkinWinController : public TgxIUnknownObject, public IgxMouseTrackingCaller {
  KX_CLASS(TkxSkinWinController, TgxIUnknownObject)
 public:
  // A controller that answers false survives its window's destruction (unhooked and without a handle), so
  // that the control can hand it the window it makes next.
  virtual bool CanFinalizeEngine() { return true; }
  virtual TkxSkinLookAndFeelPainter* FindLookAndFeelPainter() { return nullptr; }
  // The controller registered for the window of the control's parent form, or none.
  virtual TkxSkinWinController* FindMasterController();
  // What the registered skin controllers say of the control.
  virtual bool GetCanUseSkin();
  virtual bool GetUseSkin();
  virtual bool IsHookAvailable() { return GetUseSkin(); }
  // Passes the message on to the next procedure of the window's chain while hooked.
  virtual void DefWndProc(TMessage& Message);
  // Clears this controller from the master of every live controller.
  virtual void MasterDestroyed();
  virtual void WndProc(TMessage& Message) { DefWndProc(Message); }
  // Joins the window's procedure chain when a handle is set and the hook is available (always leaving it
  // first).
  virtual void HookWndProc();
  virtual void UnHookWndProc();
  void MouseLeave() override {}
  virtual void Create(HWND AHandle);
  void Destroy() override;

  // Class methods.
  static bool IsMDIChildWindow(HWND AWnd);
  // A window of class "MDICLIENT" (in any letter case).
  static bool IsMDIClientWindow(HWND AWnd);
  // A window of class "TMessageForm" or "TForm" (in any letter case).
  static bool IsMessageDlgWindow(HWND AWnd);
  // A controller is registered for the window and uses the skin.
  static bool IsSkinActive(HWND AWnd);
  // Attaches a controller of the class to the window: none when one is registered for it; the controller
  // of the same control takes the window when the control made a new one; else a new controller.
  static void InitializeEngine(TClass AClass, HWND AWnd);
  // Frees the window's controller. One that cannot be finalized lets the window go instead and stays for
  // its control's next window, unless it has no control or the control is being destroyed.
  static void FinalizeEngine(HWND AWnd);

  // Makes the platform recalculate the window's non-client area (when a handle is set).
  virtual void InvalidateNC();
  virtual void Refresh() { InvalidateNC(); }
  // The master, then the painter, then whether the skin may be used.
  virtual void RefreshController();
  // Hooks (or not), refreshes and redraws.
  virtual void Update();

  HWND Handle() const { return FHandle; }
  // The master's painter when there is a master (at any depth), else the one found for this window.
  TkxSkinLookAndFeelPainter* LookAndFeelPainter() const;
  // The control has a child that is not a windowed control.
  bool HasGraphicChildren() const;
  bool IsHooked() const { return FHandle && FWindowProcObject; }
  TkxSkinWinController* Master() const { return FMaster; }
  bool UseSkin() { return GetUseSkin(); }
  TWinControl* WinControl() const { return FWinControl; }

  // Redraws the window, its frame and its children (and at once with AUpdateNow); nothing without a handle.
  void RedrawWindow(bool AUpdateNow);
  // Leaves the chain, takes the handle and its control, then Update.
  void SetHandle(HWND AHandle);
  void RefreshControllerAndUpdate();

 protected:
  bool FCanUseSkin = false;
  HWND FHandle = nullptr;
  TkxSkinLookAndFeelPainter* FLookAndFeelPainter = nullptr;
  TkxSkinWinController* FMaster = nullptr;
  TWinControl* FWinControl = nullptr;
  TgxWindowProcLinkedObject* FWindowProcObject = nullptr;

 private:
  friend class TkxSkinSkinnedControlsControllers;
  // Out of the chain and without the handle of a window that is going, keeping its control.
  void ReleaseHandle();
};

// A list of controllers (owning them or not).
class TkxSkinWinControllerList : public TgxObjectList {
  KX_CLASS(TkxSkinWinControllerList, TgxObjectList)
 public:
  TkxSkinWinController* Items(Integer AIndex) const {
    return static_cast<TkxSkinWinController*>(TgxObjectList::Items(AIndex));
  }
  // The first controller of the control (none for a nil control), or of the window (none for 0).
  TkxSkinWinController* GetControllerByControl(TWinControl* AControl) const;
  TkxSkinWinController* GetControllerByHandle(HWND AHandle) const;
  // RefreshController on every item first, so that every master is known before any window is hooked;
  // then Update on every item.
  void Refresh();
};

// The one list of live controllers; it owns them.
class TkxSkinSkinnedControlsControllers : public TkxSkinWinControllerList {
  KX_CLASS(TkxSkinSkinnedControlsControllers, TkxSkinWinControllerList)
 public:
  // Takes every controller out of the list before it is freed, so that no controller being freed meets
  // one already gone.
  void Clear() override;
  void NotifyMasterDestroying(TkxSkinWinController* AMaster);
  // Refresh of the window's controller.
  void Refresh(HWND AHandle);
  // The controller and every controller whose master it is.
  void Refresh(TkxSkinWinController* AController);
  using TkxSkinWinControllerList::Refresh;
};

// ---------------------------------------------------------------------------------------------------
// Skin controllers: the components that decide whether and with which skin a window is drawn

// Registering (while the engine runs), unregistering and Changed refresh every live controller, so that
// the windows take or leave the skin at once.
class TkxSkinControllerBase : public TComponent {
  KX_CLASS(TkxSkinControllerBase, TComponent)
 public:
  // Registers in kxSkinControllersList; Destroy unregisters.
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // The system menu of the form is about to show.
  virtual void DoPopupSystemMenu(TWinControl* AControl, HMENU ASysMenu);
  // May the control be skinned: AUseSkin comes in with the answer so far.
  virtual void DoSkinControl(TWinControl* AControl, bool& AUseSkin);
  // The form's skin: the name and whether skins are used come in with the answer so far.
  virtual void DoSkinForm(TCustomForm* AForm, String& ASkinName, bool& AUseSkins);

 protected:
  // An answer may have changed: every live controller is refreshed while this one is registered.
  void Changed();

 private:
  static void RefreshSkinnedControls();
};

using TkxSkinPopupSysMenuEvent = std::function<void(TObject* Sender, TWinControl* AControl, HMENU ASysMenu)>;
using TkxSkinControlEvent = std::function<void(TObject* Sender, TWinControl* AControl, bool& AUseSkin)>;
using TkxSkinFormEvent =
    std::function<void(TObject* Sender, TCustomForm* AForm, String& ASkinName, bool& AUseSkins)>;

// A skin controller with a skin name and a use-skins flag for every form, and events that may change the
// answers: the skin-form query answers SkinName and UseSkins, then OnSkinForm; the skin-control query
// leaves the answer to OnSkinControl.
class TkxSkinController : public TkxSkinControllerBase {
  KX_CLASS(TkxSkinController, TkxSkinControllerBase)
 public:
  void DoPopupSystemMenu(TWinControl* AControl, HMENU ASysMenu) override;
  void DoSkinControl(TWinControl* AControl, bool& AUseSkin) override;
  void DoSkinForm(TCustomForm* AForm, String& ASkinName, bool& AUseSkins) override;

  const String& SkinName() const { return FSkinName; }
  void SetSkinName(const String& AValue);
  bool UseSkins() const { return FUseSkins; }
  void SetUseSkins(bool AValue);

  TkxSkinPopupSysMenuEvent OnPopupSysMenu;
  TkxSkinControlEvent OnSkinControl;
  TkxSkinFormEvent OnSkinForm;

 private:
  String FSkinName;
  bool FUseSkins = true;
};

// The registered skin controllers, in registration order, asked from the last to the first; those being
// destroyed are skipped.
class TkxSkinControllersList : public TList {
  KX_CLASS(TkxSkinControllersList, TList)
 public:
  TkxSkinControllerBase* Items(Integer AIndex) const {
    return static_cast<TkxSkinControllerBase*>(Get(AIndex));
  }

  // The root look-and-feel's skin name.
  static String GetDefaultSkinName();
  // Skins are on and the root look-and-feel is not native.
  static bool GetDefaultUseSkins();
  // Starts true for a control (false for none); each item is asked, last first, until one leaves it true.
  bool CanSkinControl(TWinControl* AControl);
  // The skin painter of the first answer, last item first, that uses skins with a skin painter's name;
  // none without items or for a nil form.
  TkxSkinLookAndFeelPainter* CanSkinForm(TCustomForm* AForm);
  // Tells every item, first to last, that the form's system menu is about to show.
  void DoPopupSystemMenu(TWinControl* AControl, HMENU ASysMenu);
  // The painters manager's painter of that name, when it is a skin painter.
  static bool GetSkinPainter(const String& AName, TkxSkinLookAndFeelPainter*& APainter);

 private:
  bool IsActive(Integer AIndex) const;
};

// ---------------------------------------------------------------------------------------------------
// The helper window and the hook

class TkxSkinWinControllerHelper : public TObject {
  KX_CLASS(TkxSkinWinControllerHelper, TObject)
 public:
  // Makes the hidden message window.
  void Create();
  void Destroy() override;

  // Asks the window whether it refuses a controller, defers an MDI client to the helper window and
  // attaches any other window at once.
  void InitializeEngine(HWND AWnd);
  // Attaches a controller of the class kxSkinGetControllerClassForWindowProc picks (none for no window or a
  // window of another process), then posts kxSkinsMsgControllerAttached to the window.
  void InternalInitializeEngine(HWND AWnd);
  void FinalizeEngine(HWND AWnd);
  // A child of an MDI client changed: its frame is told.
  void ChildChanged(HWND AWnd);

  HWND Handle() const { return FHandle; }

 private:
  void WndProc(TMessage& Message);
  HWND FHandle = nullptr;
};

// The subscriber to the window-procedure hook: LParam points to the CWPSTRUCT of the message delivered.
// WM_CREATE and WM_MDICREATE attach a controller; every WM_DESTROY (whatever its WParam) and a
// WM_MDIDESTROY with WParam 0 free the window's controller; WM_CHILDACTIVATE and WM_MDIACTIVATE tell an MDI
// frame; kxSkinsMsgRefreshController refreshes the window's controller. It never changes the result nor stops
// the message.
void kxSkinsWndProcHook(Integer ACode, WPARAM wParam, LPARAM lParam, LRESULT& AHookResult);

// The class of controller for a window, or none: an MDI client's; else by the window's control when it may
// be skinned, the last of these that match: a form, a check box (or a descendant), exactly a button, a radio
// button or a panel.
TClass kxSkinGetControllerClassForWindow(HWND AWnd);
using TkxSkinGetControllerClassForWindowProc = TClass (*)(HWND AWnd);
extern TkxSkinGetControllerClassForWindowProc kxSkinGetControllerClassForWindowProc;

// IsSkinnable of IkxSkinSupport2 when the control has it, else whether there is a control.
bool kxSkinCanSkinControl(TWinControl* AControl);

// The flat scroll-bar replacements: the functions installed before start-up, called with the same
// arguments, except that the redraw flag stays set only when the window's skin is not active.
int My_SetScrollPos(HWND AWnd, int ABar, int APos, BOOL ARedraw);
int My_SetScrollInfo(HWND AWnd, int ABar, LPCSCROLLINFO AScrollInfo, BOOL ARedraw);

// While true the hook ignores every message.
extern bool IsDesigning;

// The engine's objects: none before start-up and after shut-down.
TkxSkinControllersList* kxSkinControllersList();
TkxSkinWinControllerHelper* SkinHelper();
TkxSkinSkinnedControlsControllers* SkinnedControlsControllers();

// Start-up and shut-down of the engine, through the units loader: once, after the skins library.
void kxSkinsFormInitialize();
void kxSkinsFormFinalize();
