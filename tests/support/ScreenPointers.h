// What of the screen's state still points at a form or control after it was freed: their addresses are
// taken before the Free and compared afterwards, never followed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Forms.h"

namespace kxtest {

// The address of an object, to compare with once the object is gone.
inline std::uintptr_t AddressOf(const void* P) {
  return reinterpret_cast<std::uintptr_t>(P);
}

// The names of the screen's references to Form or Control ("" when none is left).
inline std::string ScreenPointersInto(std::uintptr_t Form, std::uintptr_t Control) {
  std::string S;
  auto Note = [&S](bool AHolds, const char* AName) {
    if (AHolds) S += std::string(S.empty() ? "" : " ") + AName;
  };
  Note(AddressOf(Screen->ActiveCustomForm()) == Form, "ActiveCustomForm");
  Note(AddressOf(Screen->ActiveForm()) == Form, "ActiveForm");
  Note(AddressOf(Screen->FocusedForm()) == Form, "FocusedForm");
  Note(AddressOf(Screen->ActiveControl()) == Control, "ActiveControl");
  for (Integer I = 0; I < Screen->CustomFormCount(); ++I)
    Note(AddressOf(Screen->CustomForms(I)) == Form, "CustomForms");
  return S;
}

} // namespace kxtest
