// Window-procedure chains and the design controller of the base-control unit.
//
// Parts of the layer that need to see the messages of a window they do not own register a procedure with
// the one process-wide controller instead of replacing the window procedure themselves. Every window (a
// control of the forms library, through its WindowProc, or a raw window handle, through its window
// procedure) has one chain whose first element is the window's own procedure; the newest registration gets
// each message first and passes it on with its element's DefaultProc. Removing the last registration
// restores the window's own procedure.
#pragma once

#include "platform/forms/Controls.h"
#include "ui/foundation/kxCoreClasses.h"

class TgxObjectList;
class TgxSubclassingHelper;

class TgxWindowProcLinkedObject : public TgxDoublyLinkedObject {
  KX_CLASS(TgxWindowProcLinkedObject, TgxDoublyLinkedObject)
 public:
  // Passes the message to the previous element's procedure.
  virtual void DefaultProc(TMessage& Message);

  const TWndMethod& WindowProc() const { return FWindowProc; }
  void SetWindowProc(TWndMethod Value) { FWindowProc = std::move(Value); }
  TControl* Control() const { return FControl; }
  HWND Handle() const { return FHandle; }

 private:
  friend class TgxWindowProcLinkedObjectList;
  friend class TgxVCLSubclassingHelper;
  friend class TgxWin32SubclassingHelper;
  TControl* FControl = nullptr;
  HWND FHandle = nullptr;
  TWndMethod FWindowProc;
};

class TgxWindowProcLinkedObjectList : public TgxDoublyLinkedObjectList {
  KX_CLASS(TgxWindowProcLinkedObjectList, TgxDoublyLinkedObjectList)
 public:
  void Destroy() override;

  // Installs the chain on the window: its own procedure becomes the first element.
  virtual void Initialize();
  // Hands the message to the newest registration.
  void WndProc(TMessage& Message);
  TgxWindowProcLinkedObject* AddProc(const TWndMethod& AWindowProc);

  TControl* Control() const { return FControl; }
  HWND Handle() const { return FHandle; }

 protected:
  TgxDoublyLinkedObject* CreateLinkedObject() override;

 private:
  friend class TgxWindowProcController;
  TControl* FControl = nullptr;
  HWND FHandle = nullptr;
  TgxSubclassingHelper* FHelper = nullptr;
};

class TgxSubclassingHelper : public TObject {
  KX_ABSTRACT_CLASS(TgxSubclassingHelper, TObject)
 public:
  virtual TgxWindowProcLinkedObject* CreateLinkedObject() = 0;
  virtual void RestoreDefaultProc() = 0;
  virtual void StoreAndReplaceDefaultProc(const TWndMethod& AWndProc) = 0;

  const TWndMethod& DefaultWindowProc() const { return FDefaultWindowProc; }

 protected:
  TWndMethod FDefaultWindowProc;
};

class TgxVCLSubclassingHelper : public TgxSubclassingHelper {
  KX_CLASS(TgxVCLSubclassingHelper, TgxSubclassingHelper)
 public:
  virtual void Create(TControl* AControl);
  TgxWindowProcLinkedObject* CreateLinkedObject() override;
  void RestoreDefaultProc() override;
  void StoreAndReplaceDefaultProc(const TWndMethod& AWndProc) override;

 private:
  TControl* FControl = nullptr;
};

class TgxWin32SubclassingHelper : public TgxSubclassingHelper {
  KX_CLASS(TgxWin32SubclassingHelper, TgxSubclassingHelper)
 public:
  virtual void Create(HWND AHandle);
  void Destroy() override;
  TgxWindowProcLinkedObject* CreateLinkedObject() override;
  void RestoreDefaultProc() override;
  void StoreAndReplaceDefaultProc(const TWndMethod& AWndProc) override;

 private:
  // Calls the window's previous procedure and keeps its answer in the message.
  void DefaultWndProc(TMessage& Message);
  static LRESULT APIWndProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam);

  WNDPROC FAPIDefaultWndProc = nullptr;
  WNDPROC FAPIWndProc = nullptr;
  HWND FHandle = nullptr;
  TWndMethod FChainProc;
};

class TgxWindowProcController : public TObject {
  KX_CLASS(TgxWindowProcController, TObject)
 public:
  virtual void Create();
  void Destroy() override;

  // The new element of the control's or window's chain (none for a nil control or a 0 handle).
  TgxWindowProcLinkedObject* Add(TControl* AControl, const TWndMethod& AWindowProc);
  TgxWindowProcLinkedObject* Add(HWND AHandle, const TWndMethod& AWindowProc);
  // Unregisters the element and clears the caller's reference.
  void Remove(TgxWindowProcLinkedObject*& AWindowProcObject);

  TgxWindowProcLinkedObjectList* GetControlWindowProcObjects(TControl* AControl);
  TgxWindowProcLinkedObjectList* GetControlWindowProcObjects(HWND AHandle);

 private:
  TgxWindowProcLinkedObjectList* NewChain(TgxWindowProcLinkedObjectList* AList);
  TgxObjectList* FWindowProcObjects = nullptr;
};

// The process-wide controller: made on first use; none after the unit's shut-down.
TgxWindowProcController* gxWindowProcController();

// ---------------------------------------------------------------------------------------------------
// Design controller

enum TgxDesignState { dsDesignerModifying };
using TgxDesignStates = TSet<TgxDesignState>;

class TgxDesignController : public TObject {
  KX_CLASS(TgxDesignController, TObject)
 public:
  // Nothing while locked or already running; otherwise SetDesignerModified(AForm).
  void DesignerModified(TComponent* AForm);
  void LockDesignerModified();
  // Never below 0.
  void UnLockDesignerModified();
  bool IsDesignerModifiedLocked() const { return FLockDesignerModifiedCount > 0; }

 private:
  Integer FLockDesignerModifiedCount = 0;
  TgxDesignStates FState;
};

// The process-wide design controller: made on first use; none after the unit's shut-down.
TgxDesignController* DesignController();

// Frees the controllers; after it the accessors answer none. Run by the unit's shut-down.
void gxControlsWindowProcFinalize();
