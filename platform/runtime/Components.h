// Persistent objects and components: ownership, names and free notification.
#pragma once

#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/SysUtils.h"

class TComponent;

// Horizontal alignment of text in a box, shared by the controls and the drawing layers.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
using TLeftRight = TAlignment;

// An object whose state can be copied from another with Assign.
class TPersistent : public TObject {
  KX_CLASS(TPersistent, TObject)
 public:
  // Copies Source's state; a class that cannot raises EConvertError "Cannot assign a X to a Y".
  virtual void Assign(TPersistent* Source);
  virtual String GetNamePath() const;

 protected:
  virtual void AssignTo(TPersistent* Dest);
  virtual TPersistent* GetOwner() const { return nullptr; }
};

enum TComponentStateItem {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
using TComponentState = TSet<TComponentStateItem>;
enum TOperation { opInsert, opRemove };

// A component belongs to an owner that frees it. Names are unique among an owner's components
// (case-insensitive) and must be valid identifiers or empty.
class TComponent : public TPersistent {
  KX_CLASS(TComponent, TPersistent)
 public:
  virtual void Create(TComponent* AOwner);
  void Destroy() override;
  void BeforeDestruction() override;

  TComponent* Owner() const { return FOwner; }
  Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
  TComponent* Components(Integer Index) const;
  Integer ComponentIndex() const;
  const String& Name() const { return FName; }
  virtual void SetName(const String& NewName);
  NativeInt Tag() const { return FTag; }
  void SetTag(NativeInt Value) { FTag = Value; }
  const TComponentState& ComponentState() const { return FComponentState; }

  TComponent* FindComponent(const String& AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();
  void Destroying();
  // Asks to be told (Notification with opRemove) when AComponent is freed.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  String GetNamePath() const override;

 protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  virtual void Loaded();
  virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
  TPersistent* GetOwner() const override;
  void SetComponentState(TComponentStateItem Item, bool On);

 private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  String FName;
  NativeInt FTag = 0;
  TComponentState FComponentState;
};

KX_EXCEPTION(EComponentError, Exception)

bool IsValidIdent(const String& Ident);
