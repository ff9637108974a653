// The views factory: the registry through which every view of the nav bar makes itself known by id,
// name and painter class.
#pragma once

#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Strings.h"

class TkxNavBarPainterFactItem : public TObject {
  KX_CLASS(TkxNavBarPainterFactItem, TObject)
 public:
  Integer ID = 0;
  String Name;
  TClass PainterClass = nullptr;
};

class TkxNavBarViewsFactory : public TObject {
  KX_CLASS(TkxNavBarViewsFactory, TObject)
 public:
  void Destroy() override;

  // Exception "ID of view = %d is already exists." for a taken id, the registry unchanged; the painter
  // class is registered with the class registry and the list kept sorted by id.
  void RegisterView(Integer AID, const String& AName, TClass APainterClass);
  // Nothing for an id that is not registered.
  void UnRegisterView(Integer AID);
  Integer IndexOfID(Integer AID) const;
  bool IsViewRegistered(Integer AID) const { return IndexOfID(AID) >= 0; }

  Integer Count() const { return static_cast<Integer>(FViews.size()); }
  // -1, the empty name and nil for an index out of range.
  Integer IDs(Integer AIndex) const;
  String Names(Integer AIndex) const;
  TClass PainterClasses(Integer AIndex) const;

 private:
  std::vector<TkxNavBarPainterFactItem*> FViews; // owned, by ascending id
};

// The one factory, made on first use; nil once the nav bar's units have shut down, when the two
// routines below do nothing.
TkxNavBarViewsFactory* kxNavBarViewsFactory();
void RegisterView(Integer AID, const String& AName, TClass APainterClass);
void UnRegisterView(Integer AID);
// The factory's shut-down, handed to the units loader with its first use.
void kxNavBarViewsFactoryFinalize();
