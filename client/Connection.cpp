#include "client/WallboardForm.h"

namespace dorvex {

bool TWallboardForm::ConnectServer(Integer) {
  return false;
}
void TWallboardForm::DisConnectServer() {}
bool TWallboardForm::TCPConnectedAndConfirmed() {
  return false;
}
void TWallboardForm::ServerConnectorTimer(TObject*) {}
void TWallboardForm::ClientArrive(TObject*, const String&) {}
void TWallboardForm::ClientDisconnect(TObject*) {}
void TWallboardForm::ClientError(TObject*, const String&) {}
void TWallboardForm::ClientConnect(TObject*) {}
bool TWallboardForm::SendToServer(const String&) {
  return false;
}

} // namespace dorvex
