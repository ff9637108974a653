// The filter-edit helpers: a helper adapts an editor for use inside a filter condition row (its properties
// prepared for the row, its value read and written, the operators it offers). The registry maps an
// edit-properties class to its helper class; a lookup finds the helper of the class or of its nearest
// registered ancestor.
#pragma once

#include "platform/runtime/Variants.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxDataStorage.h"

class TgxCustomEdit;
class TgxCustomEditProperties;

enum TgxFilterControlOperator {
  fcoEqual,
  fcoNotEqual,
  fcoLess,
  fcoLessEqual,
  fcoGreater,
  fcoGreaterEqual,
  fcoLike,
  fcoNotLike,
  fcoBlanks,
  fcoNonBlanks,
  fcoBetween,
  fcoNotBetween,
  fcoInList,
  fcoNotInList
};
using TgxFilterControlOperators = TSet<TgxFilterControlOperator>;

// Helpers are used as classes: each class has one shared object that carries its class-level operations
// (gxFilterEditHelper). They hold no state.
class TgxCustomFilterEditHelper : public TObject {
  KX_CLASS(TgxCustomFilterEditHelper, TObject)
 public:
  // Clears OnButtonClick, OnChange, OnEditValueChanged and OnValidate; nil is ignored.
  virtual void ClearPropertiesEvents(TgxCustomEditProperties* AProperties) const;
  virtual void InitializeEdit(TgxCustomEdit* AEdit, TgxCustomEditProperties* AEditProperties) const;
  virtual bool IsIDefaultValuesProviderNeeded(TgxCustomEditProperties* AEditProperties) const;
  virtual bool EditPropertiesHasButtons() const;
  virtual TClass GetFilterEditClass() const;
  // The edit's value, and its display text (the value's text when that is empty).
  virtual void GetFilterValue(TgxCustomEdit* AEdit, TgxCustomEditProperties* AEditProperties, Variant& AValue,
                              Variant& ADisplayValue) const;
  // The ten base operators (fourteen with AExtendedSet); the two "like" ones only for a string type.
  virtual TgxFilterControlOperators GetSupportedFilterOperators(TgxCustomEditProperties* AProperties,
                                                                TgxValueTypeClass AValueTypeClass,
                                                                bool AExtendedSet = false) const;
  // Copies AEditProperties and prepares the copy for a filter row.
  virtual void InitializeProperties(TgxCustomEditProperties* AProperties,
                                    TgxCustomEditProperties* AEditProperties, bool AHasButtons) const;
  virtual bool IsValueValid(TgxValueTypeClass AValueTypeClass, Variant& AValue) const;
  virtual void SetFilterValue(TgxCustomEdit* AEdit, TgxCustomEditProperties* AEditProperties,
                              const Variant& AValue) const;
  virtual bool UseDisplayValue() const;
};

// The shared object of a helper class (nil for nil or a class that is no helper).
const TgxCustomFilterEditHelper* gxFilterEditHelper(TClass AHelperClass);

// Pairs of (edit-properties class, helper class). When its last pair is unregistered it frees itself;
// the next FilterEditsController() makes a new one.
class TgxFilterEditsController : public TgxRegisteredClassList {
  KX_CLASS(TgxFilterEditsController, TgxRegisteredClassList)
 public:
  void Destroy() override;
  void Unregister(TClass AItemClass, TClass ARegisteredClass) override;
  // The helper class of the properties class or its nearest registered ancestor; nil when none.
  TClass FindHelper(TClass APropertiesClass);
};

TgxFilterEditsController* FilterEditsController();
// The controller when one exists, without making one.
TgxFilterEditsController* FilterEditsControllerIfExists();

// An editor unit's start-up: its properties class in the edit-properties registry under its description,
// and with its filter helper. The shut-down counterpart takes both out again (nothing when neither list
// exists any more). A unit whose filter helper serves an ancestor of its registered properties class
// names that ancestor as AFilterProperties.
void gxRegisterEditor(TClass AProperties, const String& ADescription, TClass AFilterHelper);
void gxRegisterEditor(TClass AProperties, const String& ADescription, TClass AFilterProperties,
                      TClass AFilterHelper);
void gxUnregisterEditor(TClass AProperties, TClass AFilterHelper);
void gxUnregisterEditor(TClass AProperties, TClass AFilterProperties, TClass AFilterHelper);
