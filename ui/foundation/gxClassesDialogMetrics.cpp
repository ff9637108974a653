// Dialog metrics kept per dialog class while the program runs.
#include "ui/foundation/gxClassesDialogMetrics.h"

#include <cstring>

#include "ui/foundation/kxCore.h"

namespace {

// Made on first use; the units loader's shut-down frees it, and it is not made again after that.
bool FUnitIsFinalized = false;
TgxDialogsMetricsStore* FDialogsMetricsStore = nullptr;

void DoneDialogsMetricsStore() {
  // The flag goes up before the store is freed, so a request that arrives during or after the
  // destruction cannot make a second store.
  FUnitIsFinalized = true;
  FreeAndNil(FDialogsMetricsStore);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Metrics of one dialog class

void TgxDialogMetricsInfo::Create(TCustomForm* AForm) {
  Inherited::Create();
  Store(AForm);
}

void TgxDialogMetricsInfo::Store(TCustomForm* AForm) {
  FDialogClass = AForm->ClassType();
  FLeft = AForm->Left();
  FTop = AForm->Top();
  // Restore makes the same interface test, so a size measured by the dialog itself goes back
  // through the dialog and is not mixed with the form's own client size.
  if (auto* Sizer = dynamic_cast<IgxDialogMetricsClientSize*>(AForm)) {
    const TSize Size = Sizer->GetClientSize();
    FClientWidth = Size.cx;
    FClientHeight = Size.cy;
  } else {
    FClientHeight = AForm->ClientHeight();
    FClientWidth = AForm->ClientWidth();
  }
  FMaximized = AForm->WindowState() == wsMaximized;
  // Cleared first, so a dialog that now reports a size of 0 does not keep the bytes of an earlier
  // call.
  FData.clear();
  if (auto* Data = dynamic_cast<IgxDialogMetricsInfoData*>(AForm)) {
    const Integer Size = Data->GetInfoDataSize();
    if (Size > 0) {
      FData.resize(static_cast<std::size_t>(Size));
      std::memcpy(FData.data(), Data->GetInfoData(), FData.size());
    }
  }
}

void TgxDialogMetricsInfo::Restore(TCustomForm* AForm) {
  if (FMaximized) {
    AForm->SetWindowState(wsMaximized);
    return;
  }
  AForm->SetLeft(FLeft);
  AForm->SetTop(FTop);
  // With other border styles the form keeps the size it has, although Store recorded one for it
  // too.
  if (AForm->BorderStyle() == bsSizeable || AForm->BorderStyle() == bsSizeToolWin) {
    if (auto* Sizer = dynamic_cast<IgxDialogMetricsClientSize*>(AForm))
      Sizer->SetClientSize(TSize{FClientWidth, FClientHeight});
    else {
      AForm->SetClientHeight(FClientHeight);
      AForm->SetClientWidth(FClientWidth);
    }
  }
  if (auto* Data = dynamic_cast<IgxDialogMetricsInfoData*>(AForm); Data && !FData.empty())
    Data->SetInfoData(FData.data(), DataSize());
}

// ---------------------------------------------------------------------------------------------------
// The store

void TgxDialogsMetricsStore::Create() {
  Inherited::Create();
  FMetrics = New<TgxObjectList>(true);
  FDefaultPosition = poMainFormCenter;
}

void TgxDialogsMetricsStore::Destroy() {
  // The list owns its entries, so pointers got from FindMetrics are dead from here on.
  FreeAndNil(FMetrics);
  Inherited::Destroy();
}

// Compares for the exact class: a derived dialog class does not match its base and gets its own
// entry.
TgxDialogMetricsInfo* TgxDialogsMetricsStore::FindMetrics(TClass ADialogClass) const {
  for (Integer I = 0; I < FMetrics->Count(); ++I)
    if (auto* Info = static_cast<TgxDialogMetricsInfo*>(FMetrics->Items(I));
        Info->DialogClass() == ADialogClass)
      return Info;
  return nullptr;
}

void TgxDialogsMetricsStore::InitDialog(TCustomForm* AForm) {
  if (TgxDialogMetricsInfo* Info = FindMetrics(AForm->ClassType())) {
    // Set before Restore, because another position mode would place the form itself when it shows
    // and override the restored Left and Top.
    AForm->SetPosition(poDesigned);
    Info->Restore(AForm);
  } else {
    AForm->SetPosition(FDefaultPosition);
    // The entry is made now, not on closing. StoreMetrics only updates existing entries, so it
    // does nothing for a class that never went through InitDialog.
    FMetrics->Add(New<TgxDialogMetricsInfo>(AForm));
  }
}

void TgxDialogsMetricsStore::StoreMetrics(TCustomForm* AForm) {
  if (TgxDialogMetricsInfo* Info = FindMetrics(AForm->ClassType())) Info->Store(AForm);
}

TgxDialogsMetricsStore* gxDialogsMetricsStore() {
  // After the shut-down this stays false and the function returns null, so callers must test the
  // result.
  if (!FDialogsMetricsStore && !FUnitIsFinalized) {
    FDialogsMetricsStore = New<TgxDialogsMetricsStore>();
    if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &DoneDialogsMetricsStore);
  }
  return FDialogsMetricsStore;
}
