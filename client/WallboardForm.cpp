#include "client/WallboardForm.h"

namespace dorvex {

void TWallboardForm::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
}

void TWallboardForm::Destroy() {
  Inherited::Destroy();
}

void TWallboardForm::FormCreate(TObject*) {}
void TWallboardForm::FormClose(TObject*, TCloseAction&) {}
void TWallboardForm::FormCloseQuery(TObject*, bool& CanClose) {
  aClosingStarted = true;
  CanClose = true;
}
void TWallboardForm::GraphTimerTimer(TObject*) {}
void TWallboardForm::RefreshWindow() {}
void TWallboardForm::ApplicationEventsException(TObject*, const String&) {}
void TWallboardForm::WMTimeChange() {}
void TWallboardForm::WMQueryEndSession(bool& Allow) {
  Allow = true;
}
void TWallboardForm::WMEndSession() {}
void TWallboardForm::WriteSettings() {}
String TWallboardForm::LNG(const String&, const String& Default) const {
  return Default;
}
void TWallboardForm::LoadLanguage() {}

} // namespace dorvex
