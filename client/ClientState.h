// Process-wide state of the wallboard client shared by its windows and models: the main window, the agent
// list, the server-time offset, the blink flag and the display colours, and the fixed date-time formats of
// the queue server's texts.
#pragma once

#include "platform/forms/Graphics.h"
#include "platform/runtime/Types.h"

namespace dorvex {

class TWallboardForm;
class TQMemberList;

extern TWallboardForm* WallboardForm; // the one main window, or nil
extern TQMemberList* FQMemberList;    // the one agent list, owned by the main window's life cycle
extern String ExeDir;                 // the executable's folder with a trailing separator
extern bool FBlinkActive;             // flipped by the display timer; blinking agent icons follow it
extern TDateTime aDeltaTime;          // local time minus server time
extern Integer aBufferSize;           // queued messages at the last display-timer tick
extern String aVersionString;         // the executable's file version

// Display colours; Refresh sets all seven to clDefault.
extern TColor wbBackGroundColor;
extern TColor wbDefaultFondColor;
extern TColor wbUnavailableColor;
extern TColor wbRingingBackGround;
extern TColor wbRingingFondColor;
extern TColor wbLoggedOffFondColor;
extern TColor wbGridLinesColor;

// Local now minus aDeltaTime.
TDateTime ServerNow();

// The server's date-time texts, independent of the locale: date "mm-dd-yyyy", a blank, time
// "hh:nn:ss.zzz". The readers answer false for a text that does not convert.
bool TryServerStrToDateTime(const String& S, TDateTime& Value);
bool TryServerStrToTime(const String& S, TDateTime& Value);
String ServerDateTimeToStr(TDateTime Value);

} // namespace dorvex
