// Dialog metrics: the position, client size, maximized state and custom data of dialogs, remembered
// per dialog class while the program runs (never on disk). A dialog calls InitDialog before it shows
// and StoreMetrics when it closes; the next dialog of the same class comes back where the last one was.
#pragma once

#include <vector>

#include "platform/forms/Forms.h"
#include "ui/foundation/gxClasses.h"

// A dialog that measures its client size itself (for example without a part it may hide) answers the
// size to keep and takes it back instead of the form's client width and height.
class IgxDialogMetricsClientSize {
 public:
  virtual ~IgxDialogMetricsClientSize() = default;
  virtual TSize GetClientSize() = 0;
  virtual void SetClientSize(const TSize& AValue) = 0;
};

// A dialog with custom data to keep: ASize bytes at the pointer are copied when the metrics are stored,
// and handed back (the kept copy and its size) when they are restored.
class IgxDialogMetricsInfoData {
 public:
  virtual ~IgxDialogMetricsInfoData() = default;
  virtual Pointer GetInfoData() = 0;
  virtual Integer GetInfoDataSize() = 0;
  virtual void SetInfoData(Pointer AData, Integer ASize) = 0;
};

class TgxDialogMetricsInfo : public TObject {
  KX_CLASS(TgxDialogMetricsInfo, TObject)
 public:
  // The metrics of the form as it stands.
  virtual void Create(TCustomForm* AForm);

  void Store(TCustomForm* AForm);
  // A maximized dialog is only maximized again; otherwise its place, and for a sizeable border its
  // client size, come back; then the custom data.
  void Restore(TCustomForm* AForm);

  TClass DialogClass() const { return FDialogClass; }
  Integer Left() const { return FLeft; }
  Integer Top() const { return FTop; }
  Integer ClientWidth() const { return FClientWidth; }
  Integer ClientHeight() const { return FClientHeight; }
  bool Maximized() const { return FMaximized; }
  // The kept copy of the custom data, or nil.
  Pointer Data() { return FData.empty() ? nullptr : FData.data(); }
  Integer DataSize() const { return static_cast<Integer>(FData.size()); }

 private:
  TClass FDialogClass = nullptr;
  Integer FLeft = 0;
  Integer FTop = 0;
  Integer FClientWidth = 0;
  Integer FClientHeight = 0;
  bool FMaximized = false;
  std::vector<Byte> FData;
};

class TgxDialogsMetricsStore : public TObject {
  KX_CLASS(TgxDialogsMetricsStore, TObject)
 public:
  virtual void Create();
  void Destroy() override;

  // Known dialog class: the form keeps the place it is given (poDesigned) and gets its metrics back.
  // Otherwise it is placed by DefaultPosition and its present metrics are kept.
  void InitDialog(TCustomForm* AForm);
  // Keeps the form's present metrics when its class is known.
  void StoreMetrics(TCustomForm* AForm);
  // The metrics of a dialog class, or nil.
  TgxDialogMetricsInfo* FindMetrics(TClass ADialogClass) const;

  TgxObjectList* Metrics() const { return FMetrics; }
  TPosition DefaultPosition() const { return FDefaultPosition; }
  void SetDefaultPosition(TPosition Value) { FDefaultPosition = Value; }

 private:
  TgxObjectList* FMetrics = nullptr; // owns its TgxDialogMetricsInfo
  TPosition FDefaultPosition = poMainFormCenter;
};

// The process's store, made on first use; none after the layer's shut-down.
TgxDialogsMetricsStore* gxDialogsMetricsStore();
