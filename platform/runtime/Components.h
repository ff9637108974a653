// Persistent objects and components: ownership, names and free notification.
#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/SysUtils.h"

class TComponent;
class TFiler;
class TReader;
class TWriter;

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
  // Adds the values a class files beyond its published properties (Filer->DefineProperty,
  // DefineBinaryProperty). A descendant calls the inherited one first.
  virtual void DefineProperties(TFiler* /*Filer*/) {}
  virtual TPersistent* GetOwner() const { return nullptr; }

 private:
  friend class TReader;
  friend class TWriter;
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
  KX_PUBLISHED(TComponent)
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

  // Streaming: the component that holds this one in the filed tree (a control's parent), and taking one
  // while the tree is read.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual bool HasParent() const { return false; }
  virtual void SetParentComponent(TComponent* /*Value*/) {}
  // The components filed as this one's children: Proc for each, only those whose owner is Root.
  using TGetChildProc = std::function<void(TComponent* Child)>;
  virtual void GetChildren(const TGetChildProc& /*Proc*/, TComponent* /*Root*/) {}

 protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Called once for every component of a tree after the whole tree is read; ends csLoading.
  virtual void Loaded();
  // Reads the component's properties and children (Reader->ReadData), or writes them.
  virtual void ReadState(TReader* Reader);
  virtual void WriteState(TWriter* Writer);
  // The owner of the children read for this component (null: the root), and their parent (null: this).
  virtual TComponent* GetChildOwner() { return nullptr; }
  virtual TComponent* GetChildParent() { return nullptr; }
  // An inherited child read at a stored position.
  virtual void SetChildOrder(TComponent* /*Child*/, Integer /*Order*/) {}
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
  friend class TReader;
  friend class TWriter;
};

KX_EXCEPTION(EComponentError, Exception)

bool IsValidIdent(const String& Ident);
