// Application events as a component: each TApplicationEvents on a form gets the application's events
// (the newest first). OnException goes to every instance that handles it; when none does, the
// application shows the exception.
#pragma once

#include "platform/forms/Forms.h"

class TApplicationEvents : public TComponent {
  KX_CLASS(TApplicationEvents, TComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // Moves this instance to the front, so that it gets the events first.
  void Activate();
  // Stops the event being handled from reaching the older instances.
  void CancelDispatch();

  TExceptionEvent OnException;
  TIdleEvent OnIdle;
  TMessageEvent OnMessage;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnHint;
  TShowHintEvent OnShowHint;
  TNotifyEvent OnMinimize;
  TNotifyEvent OnRestore;
  TNotifyEvent OnModalBegin;
  TNotifyEvent OnModalEnd;
};
