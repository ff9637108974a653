// Scripted input for modal dialogs: each step runs on an idle turn of the modal loop with the modal form,
// and message boxes shown meanwhile are answered with Enter, their texts kept.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"

namespace barstest {

// The modal form of the process, or none.
inline TCustomForm* ModalForm() {
  for (Integer I = 0; I < Screen->CustomFormCount(); ++I)
    if (Screen->CustomForms(I)->FormState().Contains(fsModal)) return Screen->CustomForms(I);
  return nullptr;
}

// Feeds the steps one per idle turn of a modal loop, each to the modal form; message boxes are answered
// with Enter, their texts kept in order.
class TScript {
 public:
  using TStep = std::function<void(TCustomForm*)>;
  explicit TScript(std::vector<TStep> ASteps) : FSteps(std::move(ASteps)) {
    Application->OnIdle = [this](TObject*, bool& Done) {
      Done = false;
      TCustomForm* F = ModalForm();
      if (!F || FNext >= FSteps.size()) return;
      FSteps[FNext++](F);
    };
    KxHeadlessSetIdleHandler([this] {
      HWND Box = FindWindowW(u"#32770", nullptr);
      if (!Box) return;
      char16_t Buf[256] = {};
      GetWindowTextW(GetDlgItem(Box, 0xFFFF), Buf, 256);
      Messages.push_back(Buf);
      KxHeadlessKey(VK_RETURN);
    });
  }
  ~TScript() {
    Application->OnIdle = nullptr;
    KxHeadlessSetIdleHandler(nullptr);
  }
  TScript(const TScript&) = delete;
  TScript& operator=(const TScript&) = delete;

  std::vector<String> Messages;
  size_t StepsRun() const { return FNext; }

 private:
  std::vector<TStep> FSteps;
  size_t FNext = 0;
};

// The component of the form with the name, as T, or none.
template <class T> T* Named(TCustomForm* F, const char16_t* AName) {
  return dynamic_cast<T*>(F->FindComponent(AName));
}

} // namespace barstest
