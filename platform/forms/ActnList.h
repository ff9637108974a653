// Actions and the links through which controls follow them.
//
// An action (TCustomAction) holds a caption, enabled, checked, hint, visible, image index and an
// OnExecute event; every client that links it (through a TActionLink of its own) takes over each change
// of the properties it still shows as the action's. An action list (TActionList) gathers the actions of
// a form: it shares their images, may answer their OnExecute and OnUpdate first, and runs the action of
// a key's short cut when the form offers it the key (TCustomForm::IsShortCut).
#pragma once

#include <vector>

#include "platform/runtime/Components.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TypInfo.h"

class TBasicAction;
class TCustomActionList;
class TCustomImageList;
struct TMessage;
using TShortCut = Word;

class TBasicActionLink : public TObject {
  KX_CLASS(TBasicActionLink, TObject)
 public:
  virtual void Create(TObject* AClient);
  void Destroy() override;
  // Runs the action for AComponent (the action's ActionComponent meanwhile).
  virtual bool Execute(TComponent* AComponent = nullptr);
  virtual bool Update();
  TBasicAction* Action() const { return FAction; }
  virtual void SetAction(TBasicAction* Value);
  TNotifyEvent OnChange;

 protected:
  friend class TBasicAction;
  virtual void AssignClient(TObject*) {}
  virtual void Change();
  virtual bool IsOnExecuteLinked() { return true; }
  virtual void SetOnExecute(const TNotifyEvent&) {}
  TBasicAction* FAction = nullptr;
};

class TBasicAction : public TComponent {
  KX_CLASS(TBasicAction, TComponent)
  KX_PUBLISHED(TBasicAction)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  virtual bool HandlesTarget(TObject*) { return false; }
  virtual void UpdateTarget(TObject*) {}
  virtual void ExecuteTarget(TObject*) {}
  // OnExecute when assigned; true when it ran.
  virtual bool Execute();
  // OnUpdate when assigned; true when it ran.
  virtual bool Update();
  void RegisterChanges(TBasicActionLink* Value);
  void UnRegisterChanges(TBasicActionLink* Value);
  TComponent* ActionComponent() const { return FActionComponent; }
  void SetActionComponent(TComponent* Value) { FActionComponent = Value; }
  const TNotifyEvent& OnExecute() const { return FOnExecute; }
  void SetOnExecute(const TNotifyEvent& Value);
  TNamedEvent<void(TObject*)> OnUpdate;
  Integer ClientCount() const { return static_cast<Integer>(FClients.size()); }

 protected:
  virtual void Change();
  std::vector<TBasicActionLink*> FClients;

 private:
  TComponent* FActionComponent = nullptr;
  TNamedEvent<void(TObject*)> FOnExecute;
  TNotifyEvent FOnChange;
  friend class TBasicActionLink;
};

// An action that may belong to an action list: the list answers its OnExecute and OnUpdate first, and a
// text form files it inside the list.
class TContainedAction : public TBasicAction {
  KX_CLASS(TContainedAction, TBasicAction)
  KX_PUBLISHED(TContainedAction)
 public:
  void Destroy() override;
  // The list's OnExecute when it says it handled the action, else the action's own OnExecute.
  bool Execute() override;
  // The list's OnUpdate when it says it handled the action, else the action's own OnUpdate.
  bool Update() override;
  const String& Category() const { return FCategory; }
  void SetCategory(const String& Value) { FCategory = Value; }
  TCustomActionList* ActionList() const { return FActionList; }
  void SetActionList(TCustomActionList* Value);
  // The place in its list; -1 outside a list.
  Integer Index() const;
  void SetIndex(Integer Value);

  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return FActionList != nullptr; }
  void SetParentComponent(TComponent* Value) override;
  void ReadState(TReader* Reader) override;

 private:
  friend class TCustomActionList;
  String FCategory;
  TCustomActionList* FActionList = nullptr;
};

// An action's say over the hint of a control it is linked to: the handler may change HintStr, or clear
// CanShow so that no hint shows.
using THintEvent = std::function<void(String& HintStr, bool& CanShow)>;

class TCustomAction : public TContainedAction {
  KX_CLASS(TCustomAction, TContainedAction)
  KX_PUBLISHED(TCustomAction)
 public:
  void Create(TComponent* AOwner) override;
  void Assign(TPersistent* Source) override;
  // Nothing while disabled; toggles Checked first with AutoCheck.
  bool Execute() override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value);
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value);

  // A key's short cut reached the action: runs it (Execute); whether it ran.
  virtual bool HandleShortCut() { return Execute(); }
  // The images of its list, or nil.
  TCustomImageList* Images() const;

  // Asked before a linked control shows HintStr: OnHint when assigned may change it; false when the
  // hint should not show.
  virtual bool DoHint(String& HintStr);
  THintEvent OnHint;

 private:
  String FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  String FHint;
  bool FVisible = true;
  Integer FImageIndex = -1;
  Integer FHelpContext = 0;
  TShortCut FShortCut = 0;
  bool FAutoCheck = false;
  Integer FGroupIndex = 0;
  bool FChecking = false;
};

class TAction : public TCustomAction {
  KX_CLASS(TAction, TCustomAction)
};

// The link of a client to a TCustomAction; descendants apply each change to their client.
class TActionLink : public TBasicActionLink {
  KX_CLASS(TActionLink, TBasicActionLink)
 public:
  // Whether the client shows this property as the action's (the action is a TCustomAction).
  virtual bool IsCaptionLinked();
  virtual bool IsCheckedLinked();
  virtual bool IsEnabledLinked();
  virtual bool IsHelpContextLinked();
  virtual bool IsHintLinked();
  virtual bool IsImageIndexLinked();
  virtual bool IsShortCutLinked();
  virtual bool IsVisibleLinked();
  bool IsOnExecuteLinked() override;

  virtual void SetAutoCheck(bool) {}
  virtual void SetCaption(const String&) {}
  virtual void SetChecked(bool) {}
  virtual void SetEnabled(bool) {}
  virtual void SetGroupIndex(Integer) {}
  virtual void SetHelpContext(Integer) {}
  virtual void SetHint(const String&) {}
  virtual void SetImageIndex(Integer) {}
  virtual void SetShortCut(TShortCut) {}
  virtual void SetVisible(bool) {}
  void SetOnExecute(const TNotifyEvent&) override {}

 protected:
  TCustomAction* CustomAction() const;
};

// ---------------------------------------------------------------------------------------------------
// Action lists

// An action list's say over one of its actions (OnExecute, OnUpdate): setting Handled keeps the action's
// own event from running.
using TActionEvent = std::function<void(TBasicAction* Action, bool& Handled)>;

class TCustomActionList : public TComponent {
  KX_CLASS(TCustomActionList, TComponent)
  KX_PUBLISHED(TCustomActionList)
 public:
  void Destroy() override;

  Integer ActionCount() const { return static_cast<Integer>(FActions.size()); }
  TContainedAction* Actions(Integer Index) const;
  void AddAction(TContainedAction* Action);
  void RemoveAction(TContainedAction* Action);
  Integer IndexOf(const TContainedAction* Action) const;

  // OnExecute / OnUpdate of the list; whether it handled the action.
  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);
  // The first action (in list order) whose ShortCut is the key's (a WM_KEYDOWN or WM_SYSKEYDOWN
  // message) handles it; answers whether it ran. A disabled first match ends the search unanswered.
  virtual bool IsShortCut(TMessage& Message);

  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);

  // The actions the root owns, in list order (a text form files them inside the list).
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

  TNamedEvent<void(TBasicAction*, bool&)> OnExecute;
  TNamedEvent<void(TBasicAction*, bool&)> OnUpdate;
  // Any change of an action of the list, or of the list's images.
  TNamedEvent<void(TObject*)> OnChange;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void Change();

 private:
  friend class TContainedAction;
  std::vector<TContainedAction*> FActions;
  TCustomImageList* FImages = nullptr;
};

class TActionList : public TCustomActionList {
  KX_CLASS(TActionList, TCustomActionList)
};
