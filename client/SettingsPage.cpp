// The settings and view pages, the buttons of the menu column and printing.
#include "client/WallboardForm.h"

namespace dorvex {

void TWallboardForm::CreateSettingsPage() {}

void TWallboardForm::CreateViewPage() {}

void TWallboardForm::Button1Click(TObject* /*Sender*/) {}

void TWallboardForm::OptionsButtonClick(TObject* /*Sender*/) {}

void TWallboardForm::ViewButtonClick(TObject* /*Sender*/) {}

void TWallboardForm::CloseButtonClick(TObject* /*Sender*/) {}

void TWallboardForm::PrintButtonClick(TObject* /*Sender*/) {}

void TWallboardForm::QueueListBoxClickCheck(TObject* /*Sender*/, Integer /*Index*/, bool /*WasChecked*/,
                                            bool /*NowChecked*/) {}

} // namespace dorvex
