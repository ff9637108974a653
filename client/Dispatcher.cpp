#include "client/WallboardForm.h"

namespace dorvex {

void TWallboardForm::ProcessSocketString(const String&) {}
void TWallboardForm::SetServerTime(const String&) {}
void TWallboardForm::SetRingMembers(const String& Text) {
  FRingMembers = Text;
}
void TWallboardForm::SetDTO(const String&) {}
void TWallboardForm::SetColors(const String&) {}

} // namespace dorvex
