#include "client/ClientState.h"

namespace dorvex {

TWallboardForm* WallboardForm = nullptr;
TQMemberList* FQMemberList = nullptr;
String ExeDir;
bool FBlinkActive = false;
TDateTime aDeltaTime = 0;
Integer aBufferSize = 0;
String aVersionString;

TColor wbBackGroundColor = clDefault;
TColor wbDefaultFondColor = clDefault;
TColor wbUnavailableColor = clDefault;
TColor wbRingingBackGround = clDefault;
TColor wbRingingFondColor = clDefault;
TColor wbLoggedOffFondColor = clDefault;
TColor wbGridLinesColor = clDefault;

TDateTime ServerNow() {
  return 0;
}

bool TryServerStrToDateTime(const String&, TDateTime&) {
  return false;
}

bool TryServerStrToTime(const String&, TDateTime&) {
  return false;
}

String ServerDateTimeToStr(TDateTime) {
  return String();
}

} // namespace dorvex
