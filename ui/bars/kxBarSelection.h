// The selection of bar objects while a manager is customized: the routines that sort selectable objects
// out of a selection, and the run-time stand-in for a form designer, which keeps at most one bar and one
// item selected.
#pragma once

#include <functional>

#include "ui/bars/kxBar.h"

// Whether AObject can be selected as a bar object, and as which.
bool IsSelectableItem(TObject* AObject);
bool IsSelectableItem(TObject* AObject, IkxBarSelectableItem*& AItem);
IkxBarSelectableItem* GetSelectableItem(TObject* AObject);
// The object behind a selectable item, or none.
TObject* GetInstance(IkxBarSelectableItem* AItem);
// Drops the entries that are not selectable bar objects.
void CleanSelectableItems(TkxBarObjectList& AList);

// What a customization window attaches to its manager at run time in place of a form designer.
class TkxBarRunTimeSelectionController : public TObject, public IkxBarDesigner {
  KX_CLASS(TkxBarRunTimeSelectionController, TObject)
 public:
  void Destroy() override;

  bool CanAddComponents() override { return true; }
  bool CanDeleteComponent(TComponent*) override { return true; }
  void GetSelection(TkxBarObjectList& AList) override;
  bool IsComponentSelected(TObject* AObject) override;
  // TkxBarSelectionOperation::soAdd and soExclusive select the object (see AddSelection); soExclude does
  // nothing.
  void SelectComponent(TObject* AObject, TkxBarSelectionOperation AOperation) override;
  // Each object of the list in turn, as by SelectComponent.
  void SetSelection(const TkxBarObjectList& AList) override;
  String UniqueName(const String& ABaseName) override { return ABaseName; }
  void Modified() override {}

  // Nothing for an object already selected. Otherwise the selected objects of its family (bars for a
  // bar, else items) leave the selection and the object, unless none, joins it.
  void AddSelection(TObject* AObject);
  const TkxBarObjectList& Selection() const { return FSelectionList; }

  // Told after each object that joined or left the selection, after the object itself.
  std::function<void(TObject* Sender, TObject* AObject)> OnSelectionChanged;

 private:
  void Changed(TObject* AObject);
  TkxBarObjectList FSelectionList;
  // Watches the selected components: a freed one leaves the selection.
  class TgxComponentList* FWatch = nullptr;
};
