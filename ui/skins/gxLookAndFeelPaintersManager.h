// The painters manager: the process-wide registry of look-and-feel painters, one shared object per
// registered painter, kept in the order of their names. It answers which painter has a given style and
// which has a given name (ignoring case). Also the painters unit's start-up and shut-down, and small
// geometry routines the painters share.
//
// Bringing the library up: a program or a test calls kxSkinsInitialize() once. It runs the painters
// unit's start-up (manager, shared resources, standard painters), then the look-and-feel unit's (the
// root), each once per process, and hands their shut-downs to the foundation's units loader, which runs
// them in reverse order at its Finalize (or at exit). kxSkinsFinalize() shuts both down early.
#pragma once

#include <vector>

#include "ui/foundation/gxClasses.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class IgxLookAndFeelPainterListener {
 public:
  virtual ~IgxLookAndFeelPainterListener() = default;
  virtual void PainterAdded(TgxCustomLookAndFeelPainter* APainter) = 0;
  virtual void PainterRemoved(TgxCustomLookAndFeelPainter* APainter) = 0;
};

class TgxLookAndFeelPaintersManager : public TObject {
  KX_CLASS(TgxLookAndFeelPaintersManager, TObject)
 public:
  virtual void Create();
  // Frees every painter still registered.
  void Destroy() override;

  // Takes ownership. A painter whose name is taken (ignoring case) is freed and False answered;
  // otherwise it is added in name order, the root refreshed and the listeners told (newest first).
  bool Register(TgxCustomLookAndFeelPainter* APainter);
  // Removes the painter of that name, moves every look-and-feel off it, tells the listeners and frees it
  // (even when a listener raises). False when no painter has that name.
  bool Unregister(const String& ALookAndFeelName);

  // The first painter in name order with that style, or that name ignoring case.
  bool GetPainter(TgxLookAndFeelStyle AStyle, TgxCustomLookAndFeelPainter*& APainter) const;
  TgxCustomLookAndFeelPainter* GetPainter(TgxLookAndFeelStyle AStyle) const;
  bool GetPainter(const String& AName, TgxCustomLookAndFeelPainter*& APainter) const;
  TgxCustomLookAndFeelPainter* GetPainter(const String& AName) const;

  Integer GetCount() const;
  Integer Count() const { return GetCount(); }
  TgxCustomLookAndFeelPainter* GetItem(Integer AIndex) const;
  TgxCustomLookAndFeelPainter* Items(Integer AIndex) const { return GetItem(AIndex); }

  void AddListener(IgxLookAndFeelPainterListener* AListener);
  void RemoveListener(IgxLookAndFeelPainterListener* AListener);
  const std::vector<IgxLookAndFeelPainterListener*>& Listeners() const { return FListeners; }

 protected:
  virtual void DoPainterAdded(TgxCustomLookAndFeelPainter* APainter);
  virtual void DoPainterRemoved(TgxCustomLookAndFeelPainter* APainter);
  // Refreshes the root look-and-feel when there is one.
  virtual void DoRootLookAndFeelChanged();
  void SortPainters();

 private:
  std::vector<IgxLookAndFeelPainterListener*> FListeners;
  TgxObjectList* FPainters = nullptr;
};

// The one manager, from the painters unit's start-up to its shut-down; nil outside.
TgxLookAndFeelPaintersManager* gxLookAndFeelPaintersManager();

// The rectangle shrunk by 2 on every side.
TRect gxTextRect(const TRect& R);
// Six points of a group bar with a bevelled bottom edge.
void gxGetSchedulerGroupPolygon(const TRect& R, std::vector<TPoint>& APoints);
// Four points of a diamond in the square of the smaller side, centred, its side rounded down to even.
void gxGetSchedulerMilestonePolygon(const TRect& R, std::vector<TPoint>& APoints);

// The standard painter classes, registered in this order by RegisterStandardLookAndFeelPainters; an unset
// entry is skipped. The painters unit's first start-up fills each entry not yet set with the built-in
// painter's class, through the registration routine of that painter's unit; gxSetStandardPainterClass
// changes an entry at any time.
enum TgxStandardPainterSlot { spsFlat, spsOffice11, spsStandard, spsUltraFlat, spsNative };
constexpr Integer gxStandardPainterSlotCount = 5;
void gxSetStandardPainterClass(TgxStandardPainterSlot ASlot, TgxCustomLookAndFeelPainterClass AClass);
TgxCustomLookAndFeelPainterClass gxStandardPainterClass(TgxStandardPainterSlot ASlot);
// Creates one painter of each standard class and registers it with the manager.
void RegisterStandardLookAndFeelPainters();

// The painters unit's start-up (manager, shared resources, standard painters) and shut-down.
void gxLookAndFeelPaintersUnitInitialize();
void gxLookAndFeelPaintersUnitFinalize();

// The library's start-up: the painters unit, then the look-and-feel unit, each once; their shut-downs
// go to the units loader in reverse order. kxSkinsFinalize runs them now, look-and-feel unit first.
void kxSkinsInitialize();
void kxSkinsFinalize();
