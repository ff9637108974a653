// The customization dialog's base, the nav bar's customization object that shows and places it, and the
// registry of dialog classes (the last registered is the one shown).
#pragma once

#include <vector>

#include "platform/forms/Forms.h"
#include "ui/navbar/kxNavBarOptions.h"

struct TkxNavBarDropTargetInfo;

class TkxNavBarCustomCustomizationForm : public TForm {
  KX_CLASS(TkxNavBarCustomCustomizationForm, TForm)
 public:
  virtual void BeforeShow() {}
  virtual void DesignSelectionChanged(TPersistent*) {}
  virtual void DoCreateControls() {}
  virtual void Init();
  virtual void Localize() {}
  virtual void DoRefreshItems() {}
  // Where a nav bar drag would land over the dialog's own drop targets (none here).
  virtual void CalculateDropInfo(TkxNavBarDropTargetInfo&) {}
  virtual bool CanProcessDropItem(TObject*, Integer, Integer) { return false; }
  virtual void DoProcessDropItem(TObject*, Integer, Integer) {}
  virtual bool IsDropTargetControl(TControl*) { return false; }

  void BeginUpdate() { ++FLockCount; }
  void EndUpdate();
  void CancelUpdate() { --FLockCount; }
  void RefreshItems();
  void CreateControls();
  bool ProcessDropItem(TObject* ATarget, Integer X, Integer Y);
  TkxCustomNavBar* NavBar() const { return FNavBar; }
  // Places the form (at the remembered bounds, else beside the nav bar) and initialises it.
  void SetNavBar(TkxCustomNavBar* Value);

 protected:
  // A closed dialog frees itself.
  void DoClose(TCloseAction& Action) override;

 private:
  TkxCustomNavBar* FNavBar = nullptr;
  Integer FLockCount = 0;
};

class TkxNavBarCustomization : public TkxNavBarPersistent {
  KX_CLASS(TkxNavBarCustomization, TkxNavBarPersistent)
 public:
  void Destroy() override;
  // Beside the nav bar (left of it when there is more room there and not enough on the right), centred
  // on it vertically, then kept inside the work area: left, right, then bottom, then top, so that the
  // top of a form taller than the area shows.
  virtual void CalculateFormBounds(TRect& R);
  virtual void CreateForm();
  virtual void DesignSelectionChanged(TPersistent* AComponent);
  virtual TClass GetFormClass();

  bool Visible() const { return FForm != nullptr; }
  void SetVisible(bool Value);
  void RefreshItems();
  // Whether the control is one of the shown dialog's drop targets.
  bool IsDropTargetControl(TControl* AControl) { return FForm && FForm->IsDropTargetControl(AControl); }
  // The form went (it frees itself on close).
  void FormDestroyed() { FForm = nullptr; }
  TkxNavBarCustomCustomizationForm* Form() const { return FForm; }
  const TRect& FormBounds() const { return FFormBounds; }
  void SetFormBounds(const TRect& Value) { FFormBounds = Value; }

 private:
  TkxNavBarCustomCustomizationForm* FForm = nullptr;
  TRect FFormBounds;
};

// The dialog classes; nil once the nav bar's units have shut down.
class TkxNavBarCustomizeFormManager : public TObject {
  KX_CLASS(TkxNavBarCustomizeFormManager, TObject)
 public:
  void Register(TClass AClass) { FList.push_back(AClass); }
  void Unregister(TClass AClass);
  TClass GetDefaultCustomizationFormClass() const { return FList.empty() ? nullptr : FList.back(); }

 private:
  std::vector<TClass> FList;
};

TkxNavBarCustomizeFormManager* kxNavBarCustomizeFormManager();
void kxNavBarRegisterCustomizationFormClass(TClass AClass);
void kxNavBarUnregisterCustomizationFormClass(TClass AClass);
void kxNavBarCustomizeFormManagerFinalize();
