// Host names and addresses: this machine's host name and the name-to-address and address-to-name
// look-ups (the resolver's: hosts file, then DNS).
#pragma once

#include "platform/runtime/Types.h"

// This machine's host name as the network knows it (the sockets' host name); empty on failure.
String GetHostName();
// Makes GetHostName, and the computer name taken from it, report Name instead of the system's host name
// (for tests); an empty Name restores the system's.
void SetHostName(const String& Name);
// Whether Name names this machine: its host name, the host name's first label, or the computer name
// (that label cut to 15 characters), in any letter case. As on the original platform, such a name
// always resolves to the local host.
bool IsLocalHostName(const String& Name);
// The host name of a numeric address (dotted IPv4 or IPv6 text), looked up in reverse; empty when the
// text is not an address or nothing is found.
String HostNameOfAddress(const String& Address);
// The first IPv4 address of a host name (or of a numeric address text) as dotted text; empty when the
// name cannot be resolved. A name of this machine (IsLocalHostName) gives 127.0.0.1.
String AddressOfHostName(const String& HostName);
