// Host names and addresses: this machine's host name and the name-to-address and address-to-name
// look-ups (the resolver's: hosts file, then DNS).
#pragma once

#include "platform/runtime/Types.h"

// This machine's host name as the network knows it (the sockets' host name); empty on failure.
String GetHostName();
// The host name of a numeric address (dotted IPv4 or IPv6 text), looked up in reverse; empty when the
// text is not an address or nothing is found.
String HostNameOfAddress(const String& Address);
// The first IPv4 address of a host name (or of a numeric address text) as dotted text; empty when the
// name cannot be resolved.
String AddressOfHostName(const String& HostName);
