// The application events' multicaster: installs itself on the application while any instance lives.
#include "platform/forms/AppEvnts.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<TApplicationEvents*>& Instances() {
  static std::vector<TApplicationEvents*> list; // the newest first
  return list;
}
// Set by CancelDispatch and read by ForEach after each handler returns; a value set outside a
// dispatch stops nothing, since ForEach clears it on entry.
bool gCancelled = false;

// Runs Call for each instance, newest first, until one cancels the dispatch.
template <class F> void ForEach(F Call) {
  // The loop runs over a copy, because a handler may create, destroy or activate instances and so
  // change the shared list.
  std::vector<TApplicationEvents*> list = Instances();
  // A handler can raise another event and so nest a dispatch; the saved flag keeps a cancel in the
  // inner one from ending the outer one.
  bool saved = gCancelled;
  gCancelled = false;
  for (TApplicationEvents* e : list) {
    // An instance that an earlier handler destroyed is no longer in the live list; only its
    // pointer is compared, so it is skipped without being touched.
    if (std::find(Instances().begin(), Instances().end(), e) == Instances().end()) continue;
    Call(e);
    if (gCancelled) break;
  }
  gCancelled = saved;
}

void Install() {
  if (!Application) return;
  Application->OnException = [](TObject* Sender, Exception& E) {
    bool handled = false;
    ForEach([&](TApplicationEvents* e) {
      if (e->OnException) {
        // This records that a handler was assigned, not what it did with the exception.
        handled = true;
        e->OnException(Sender, E);
      }
    });
    if (!handled) Application->ShowException(E);
  };
  Application->OnIdle = [](TObject* Sender, bool& Done) {
    ForEach([&](TApplicationEvents* e) {
      if (e->OnIdle) e->OnIdle(Sender, Done);
    });
  };
  Application->OnMessage = [](MSG& Msg, bool& Handled) {
    ForEach([&](TApplicationEvents* e) {
      // Once a handler sets Handled, the older instances are passed over for this message.
      if (e->OnMessage && !Handled) e->OnMessage(Msg, Handled);
    });
  };
  Application->OnShowHint = [](String& HintStr, bool& CanShow, THintInfo& HintInfo) {
    ForEach([&](TApplicationEvents* e) {
      if (e->OnShowHint) e->OnShowHint(HintStr, CanShow, HintInfo);
    });
  };
  // The pointer to member picks the event, so one lambda serves all the events that carry only a
  // Sender.
  auto notify = [](TNotifyEvent TApplicationEvents::*Event) {
    return [Event](TObject* Sender) {
      ForEach([&](TApplicationEvents* e) {
        if (e->*Event) (e->*Event)(Sender);
      });
    };
  };
  Application->OnActivate = notify(&TApplicationEvents::OnActivate);
  Application->OnDeactivate = notify(&TApplicationEvents::OnDeactivate);
  Application->OnHint = notify(&TApplicationEvents::OnHint);
  Application->OnMinimize = notify(&TApplicationEvents::OnMinimize);
  Application->OnRestore = notify(&TApplicationEvents::OnRestore);
  Application->OnModalBegin = notify(&TApplicationEvents::OnModalBegin);
  Application->OnModalEnd = notify(&TApplicationEvents::OnModalEnd);
}

void Uninstall() {
  if (!Application) return;
  Application->OnException = nullptr;
  Application->OnIdle = nullptr;
  Application->OnMessage = nullptr;
  Application->OnShowHint = nullptr;
  Application->OnActivate = nullptr;
  Application->OnDeactivate = nullptr;
  Application->OnHint = nullptr;
  Application->OnMinimize = nullptr;
  Application->OnRestore = nullptr;
  Application->OnModalBegin = nullptr;
  Application->OnModalEnd = nullptr;
}
} // namespace

void TApplicationEvents::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // The test must come before the insertion, as an empty list marks the first instance.
  if (Instances().empty()) Install();
  Instances().insert(Instances().begin(), this);
}

void TApplicationEvents::Destroy() {
  auto& list = Instances();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (list.empty()) Uninstall();
  Inherited::Destroy();
}

void TApplicationEvents::Activate() {
  auto& list = Instances();
  // With the list A, B, C, activating C gives C, A, B; a dispatch already running keeps the order
  // of its copy.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.insert(list.begin(), this);
}

void TApplicationEvents::CancelDispatch() {
  gCancelled = true;
}
