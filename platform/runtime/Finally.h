// The `finally` part of a try block: an action run when the scope ends, however it ends; and an action
// run only when the scope ends by an exception.
//
//   BeginUpdate();
//   auto done = Finally([&] { EndUpdate(); });
//
// The action runs on normal exit and while an exception leaves the scope. An exception the action
// raises on normal exit goes on to the caller. While another exception is already leaving the scope, the
// one in flight is the error the caller sees (C++ cannot carry two), so the action's own is not raised.
#pragma once

#include <exception>
#include <utility>

template <class F> class TFinally {
 public:
  explicit TFinally(F Action) : FAction(std::move(Action)), FUncaught(std::uncaught_exceptions()) {}
  TFinally(const TFinally&) = delete;
  TFinally& operator=(const TFinally&) = delete;
  ~TFinally() noexcept(false) {
    if (std::uncaught_exceptions() == FUncaught) {
      FAction();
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

template <class F> [[nodiscard]] TFinally<F> Finally(F Action) {
  return TFinally<F>(std::move(Action));
}

// An action run only when an exception leaves the scope: undoing what the scope began (an aborted print
// job, a half-made object taken back), while the exception goes on to the caller.
template <class F> class TOnFailure {
 public:
  explicit TOnFailure(F Action) : FAction(std::move(Action)), FUncaught(std::uncaught_exceptions()) {}
  TOnFailure(const TOnFailure&) = delete;
  TOnFailure& operator=(const TOnFailure&) = delete;
  ~TOnFailure() {
    if (std::uncaught_exceptions() == FUncaught) return;
    try {
      FAction();
    } catch (...) { // a destructor's boundary: the exception already in flight is the one reported
    }
  }

 private:
  F FAction;
  int FUncaught;
};

template <class F> [[nodiscard]] TOnFailure<F> OnFailure(F Action) {
  return TOnFailure<F>(std::move(Action));
}
