// Service control routines of the health check: is a service there, what does it run, start it.
#pragma once

#include "platform/runtime/Types.h"

namespace quilmar {

// Whether the service is in the machine's service table.
bool ServiceExists(const String& Machine, const String& Name);
// The service's configured binary path (program, quoted or not, and arguments); empty on any failure.
String GetServiceBinaryPath(const String& Machine, const String& Name);
// The id of the service's running process; 0 when it is not running or cannot be asked.
DWORD GetServiceProcessId(const String& Machine, const String& Name);
// Starts the service and waits while it is pending, polling at the status's wait hint (at least
// kMinPollMs, at most kMaxPollMs) and for MaxWaitMs in all. True when the service was last seen running.
constexpr Cardinal kMinPollMs = 100;
constexpr Cardinal kMaxPollMs = 5000;
bool StartServiceAndWait(const String& Machine, const String& Name, Cardinal MaxWaitMs = 60000);

} // namespace quilmar
