// Check-state edit values: the conversion between the states of a list of check marks and one edit value
// in one of four formats (captions, indices, a 64-bit mask, a string of state digits), and the caption
// items that the check list's items and the button group's items stand on.
#pragma once

#include <vector>

#include "platform/runtime/Variants.h"
#include "ui/foundation/gxClasses.h"
#include "ui/skins/gxLookAndFeelPainters.h"

using TgxCheckStates = std::vector<TgxCheckBoxState>;

enum TgxCheckStatesValueFormatEx { cvfCaptions, cvfIndices, cvfInteger, cvfStatesString, cvfCustom };
using TgxCheckStatesValueFormat = TgxCheckStatesValueFormatEx; // cvfCaptions .. cvfStatesString

// The captions of a list of check items.
class IgxCheckItems {
 public:
  virtual ~IgxCheckItems() = default;
  virtual String Captions(Integer AIndex) = 0;
  virtual Integer Count() = 0;
};

// The edit value of the states: captions and indices give strings, the integer format a 64-bit mask of the
// first 64 items' checks, the states string one digit per item. cvfCustom gives Null.
Variant CalculateCheckStatesValue(const TgxCheckStates& ACheckStates, IgxCheckItems* AItems,
                                  TgxCheckStatesValueFormatEx AValueFormat);
// The states of the items for an edit value (one per item). A value that does not read in the format
// (and any value for cvfCustom) leaves every item unchecked and answers False; nothing raises.
bool CalculateCheckStates(const Variant& AValue, IgxCheckItems* AItems,
                          TgxCheckStatesValueFormatEx AValueFormat, TgxCheckStates& ACheckStates);

class TgxCaptionItem : public TCollectionItem {
  KX_CLASS(TgxCaptionItem, TCollectionItem)
  KX_PUBLISHED(TgxCaptionItem)
 public:
  void Assign(TPersistent* Source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }
  bool IsTagStored() const { return FTag != 0; }

 protected:
  // Tells the collection that this item changed.
  void ItemChanged() { Changed(false); }

 private:
  String FCaption;
  Integer FTag = 0;
};

class TgxCaptionItems : public TgxOwnedInterfacedCollection, public IgxCheckItems {
  KX_CLASS(TgxCaptionItems, TgxOwnedInterfacedCollection)
 public:
  TgxCaptionItem* Items(Integer AIndex) const { return static_cast<TgxCaptionItem*>(GetItem(AIndex)); }

  // --- IgxCheckItems
  String Captions(Integer AIndex) override { return Items(AIndex)->Caption(); }
  Integer Count() override { return TCollection::Count(); }

 protected:
  // Captions in the locale's order, without case.
  Integer DoCompareItems(TCollectionItem* AItem1, TCollectionItem* AItem2) override;
};
