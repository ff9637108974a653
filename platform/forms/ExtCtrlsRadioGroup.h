// The radio group.
#pragma once

#include "platform/forms/StdCtrlsGroupBox.h"
#include "platform/forms/StdCtrlsRadioButton.h"
#include "platform/runtime/Strings.h"

// A group box of radio buttons made from Items; ItemIndex is the checked one.
class TCustomRadioGroup : public TCustomGroupBox {
  KX_CLASS(TCustomRadioGroup, TCustomGroupBox)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TStrings* Items() const { return FItems; }
  // Copies the strings into the group's own list, so the FItems pointer handed out by Items()
  // stays the same. FItems starts null, so the list must exist before this is called.
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer Value);
  Integer Columns() const { return FColumns; }
  void SetColumns(Integer Value);
  // Index is not checked and must lie in 0 .. ButtonCount() - 1. Test ItemIndex first: its
  // starting value of -1 would become a huge unsigned offset.
  TRadioButton* Buttons(Integer Index) const { return FButtons[static_cast<std::size_t>(Index)]; }
  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }

 protected:
  void Resize() override;
  virtual bool CanModify() { return true; }

 private:
  void ItemsChange(TObject* Sender);
  void ButtonClick(TObject* Sender);
  void UpdateButtons();
  void ArrangeButtons();
  TStringList* FItems = nullptr;
  std::vector<TRadioButton*> FButtons;
  // -1 means that no button is checked.
  Integer FItemIndex = -1;
  Integer FColumns = 1;
  bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
  KX_CLASS(TRadioGroup, TCustomRadioGroup)
};
