// The `finally` part of a try block: an action run when the scope ends, however it ends; and an action
// run only when the scope ends by an exception.
//
//   BeginUpdate();
//   auto done = Finally([&] { EndUpdate(); });
//   auto undo = OnFailure([&] { Remove(Item); });   // undoes what the scope began when it fails
//
// An exception the action raises on normal exit goes on to the caller. While another exception is already
// leaving the scope, the one in flight is the error the caller sees (C++ cannot carry two), so the
// action's own is not raised.
#pragma once

#include <exception>
#include <utility>

template <class F, bool OnFailureOnly> class TScopeAction {
 public:
  explicit TScopeAction(F Action) : FAction(std::move(Action)), FUncaught(std::uncaught_exceptions()) {}
  TScopeAction(const TScopeAction&) = delete;
  TScopeAction& operator=(const TScopeAction&) = delete;
  ~TScopeAction() noexcept(false) {
    if (std::uncaught_exceptions() == FUncaught) {
      if (!OnFailureOnly) FAction();
      return;
    }
    try {
      FAction();
    } catch (...) { // a destructor's boundary: the exception already in flight is the one reported
    }
  }

 private:
  F FAction;
  int FUncaught;
};

template <class F> [[nodiscard]] TScopeAction<F, false> Finally(F Action) {
  return TScopeAction<F, false>(std::move(Action));
}

template <class F> [[nodiscard]] TScopeAction<F, true> OnFailure(F Action) {
  return TScopeAction<F, true>(std::move(Action));
}
