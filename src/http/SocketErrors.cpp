/*
 * Turns Linux socket and resolver failures into Winsock numbers and builds the exception that
 * carries them. The two translating functions take the raw codes, and SocketError then looks up
 * the text for the resulting number. Callers therefore have to translate first: an untranslated
 * errno would be reported under its Linux number and without a text.
 */
#include "SocketErrors.h"

#include <netdb.h>

#include <cerrno>
#include <utility>

namespace {

// One errno and the Winsock number it is reported as. Several errnos may share a number, as EACCES
// and EPERM share 10013, so the mapping cannot be reversed.
struct TErrnoMapping {
  int errnoValue;
  int winsock;
};

// Linux numbers the BSD socket errors differently from Winsock's BSD-derived table.
constexpr TErrnoMapping ErrnoMappings[] = {
    {EINTR, 10004},        {EBADF, 10009},           {EACCES, 10013},
    {EPERM, 10013},        {EFAULT, 10014},          {EINVAL, 10022},
    {EMFILE, 10024},       {ENFILE, 10024},          {EWOULDBLOCK, 10035},
    {EINPROGRESS, 10036},  {EALREADY, 10037},        {ENOTSOCK, 10038},
    {EDESTADDRREQ, 10039}, {EMSGSIZE, 10040},        {EPROTOTYPE, 10041},
    {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044},
    {EOPNOTSUPP, 10045},   {EPFNOSUPPORT, 10046},    {EAFNOSUPPORT, 10047},
    {EADDRINUSE, 10048},   {EADDRNOTAVAIL, 10049},   {ENETDOWN, 10050},
    {ENETUNREACH, 10051},  {ENETRESET, 10052},       {ECONNABORTED, 10053},
    {ECONNRESET, 10054},   {ENOBUFS, 10055},         {ENOMEM, 10055},
    {EISCONN, 10056},      {ENOTCONN, 10057},        {ESHUTDOWN, 10058},
    {EPIPE, 10058},        {ETOOMANYREFS, 10059},    {ETIMEDOUT, 10060},
    {ECONNREFUSED, 10061}, {ELOOP, 10062},           {ENAMETOOLONG, 10063},
    {EHOSTDOWN, 10064},    {EHOSTUNREACH, 10065},    {ENOTEMPTY, 10066},
};

struct TErrorText {
  int number;
  const char* text;
};

// Keyed by Winsock number, with an entry for every number that ErrnoMappings can produce. Of the
// resolver's own numbers only 11001 has a text. The strings reach the user exactly as they stand
// here, trailing blank or missing full stop included.
constexpr TErrorText ErrorTexts[] = {
    {10004, "Interrupted system call."},
    {10009, "Bad file number."},
    {10013, "Access denied."},
    {10014, "Bad address."},
    {10022, "Invalid argument."},
    {10024, "Too many open files."},
    {10035, "Operation would block. "},
    {10036, "Operation now in progress."},
    {10037, "Operation already in progress."},
    {10038, "Socket operation on non-socket."},
    {10039, "Destination address required."},
    {10040, "Message too long."},
    {10041, "Protocol wrong type for socket."},
    {10042, "Bad protocol option."},
    {10043, "Protocol not supported."},
    {10044, "Socket type not supported."},
    {10045, "Operation not supported on socket."},
    {10046, "Protocol family not supported."},
    {10047, "Address family not supported by protocol family."},
    {10048, "Address already in use."},
    {10049, "Cannot assign requested address."},
    {10050, "Network is down."},
    {10051, "Network is unreachable."},
    {10052, "Net dropped connection or reset."},
    {10053, "Software caused connection abort."},
    {10054, "Connection reset by peer."},
    {10055, "No buffer space available."},
    {10056, "Socket is already connected."},
    {10057, "Socket is not connected."},
    {10058, "Cannot send or receive after socket is closed."},
    {10059, "Too many references, cannot splice."},
    {10060, "Connection timed out."},
    {10061, "Connection refused."},
    {10062, "Too many levels of symbolic links."},
    {10063, "File name too long."},
    {10064, "Host is down."},
    {10065, "No route to host."},
    {10066, "Directory not empty"},
    {11001, "Host not found."},
};

}  // namespace

int WinsockErrorOfErrno(int errnoValue) {
  for (const auto& mapping : ErrnoMappings)
    if (mapping.errnoValue == errnoValue) return mapping.winsock;
  // No Winsock counterpart: the number is shown as this platform gives it, with no text.
  return errnoValue;
}

// Translates a getaddrinfo result, which has its own numbering apart from errno. `errnoValue`
// matters only for EAI_SYSTEM, where the real cause is in errno; it has to be the value saved
// right after the failed call, since later calls may overwrite it.
int WinsockErrorOfResolver(int gaiError, int errnoValue) {
  switch (gaiError) {
    case EAI_NONAME:
      return WSAHOST_NOT_FOUND;
    case EAI_AGAIN:
      return 11002;  // WSATRY_AGAIN
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
      return 11004;  // WSANO_DATA: the name exists but has no address
    case EAI_MEMORY:
      return 10055;
    case EAI_SYSTEM:
      // For example, EAI_SYSTEM with ETIMEDOUT becomes 10060.
      return WinsockErrorOfErrno(errnoValue);
    default:
      return 11003;  // WSANO_RECOVERY
  }
}

// An unknown number gives an empty string, not an error, so a message can still be built from the
// number alone.
std::string WinsockErrorText(int number) {
  for (const auto& entry : ErrorTexts)
    if (entry.number == number) return entry.text;
  return {};
}

// Returns the exception for the caller to throw. Number 10061 gives "Socket Error # 10061", a CR
// LF and "Connection refused."; a number without a text, such as 11002, leaves the message ending
// at the CR LF. The number is also kept apart from the message, for LastError().
EIdSocketError SocketError(int number) {
  std::string message = "Socket Error # " + std::to_string(number) + "\r\n";
  message += WinsockErrorText(number);
  return EIdSocketError(number, std::move(message));
}
