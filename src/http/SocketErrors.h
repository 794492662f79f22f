#pragma once

// Socket failures in Winsock's numbering, which is what users of this program know and what
// the messages show: this platform's error numbers are mapped onto it.

#include <string>

#include "IdExceptions.h"

inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAHOST_NOT_FOUND = 11001;

// The Winsock number for a POSIX errno value of a socket call.
int WinsockErrorOfErrno(int errnoValue);

// The Winsock number for a getaddrinfo() failure (EAI_SYSTEM is resolved through errno).
int WinsockErrorOfResolver(int gaiError, int errnoValue);

// The text Winsock gives a number; empty for numbers it has none for.
std::string WinsockErrorText(int number);

// "Socket Error # <number>" CR LF "<text>".
EIdSocketError SocketError(int number);
