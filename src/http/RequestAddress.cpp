/*
 * Splits a request address in two passes over one normalised copy: first the scheme, host and
 * port, then the path with its directory, document and query. Backslashes are turned into slashes
 * before anything else, because every later search looks only for "/". The scheme decides both TLS
 * and the default port, which a port in the address then overrides.
 */
#include "RequestAddress.h"

#include "AddressScheme.h"
#include "CodePage.h"
#include "HeaderList.h"
#include "HostPort.h"
#include "IdExceptions.h"

namespace {

// A backslash inside a double-byte character is part of that character, not a separator.
std::string SlashesForBackslashes(std::string_view address) {
  std::string result(address);
  // Steps by whole characters, so the second byte of a double-byte character is never compared
  // with the backslash.
  for (std::size_t i = 0; i < result.size(); i += AnsiCharacterLength(result, i))
    if (result[i] == '\\') result[i] = '/';
  return result;
}

}  // namespace

TRequestAddress ParseRequestAddress(std::string_view rawAddress, std::uint16_t defaultPort) {
  const std::string address = SlashesForBackslashes(rawAddress);
  TRequestAddress result;
  // The offset of the host, worked out from how much of the address is left after the scheme.
  const std::size_t hostStart = address.size() - AfterScheme(address).size();
  result.Secure = IsHttpsAddress(address);
  std::size_t pathStart = address.find('/', hostStart);
  if (pathStart == std::string::npos) pathStart = address.size();

  const std::string_view hostAndPort =
      std::string_view(address).substr(hostStart, pathStart - hostStart);
  const THostAndPort split = SplitHostAndPort(hostAndPort);
  result.Host = std::string(split.Host);
  result.Port = result.Secure ? HttpsDefaultPort : defaultPort;
  if (split.Port) {
    const std::optional<std::uint16_t> port = PortNumber(*split.Port);
    if (!port) throw EIdException("Invalid port number in the request address.");
    result.Port = *port;
  }

  std::string path = address.substr(pathStart);
  if (path.empty()) path.push_back('/');  // a request line needs a target
  std::size_t queryStart = path.find('?');
  // Without a "?", the first "=" starts the query part, so a slash after it is not taken for a
  // directory.
  if (queryStart == std::string::npos) queryStart = path.find('=');
  // The search runs backwards from the query: in "/a/b.cgi?x=/y" it finds the slash at 2, giving
  // directory "/a/", document "b.cgi" and query "?x=/y".
  const std::size_t lastSlash =
      queryStart == std::string::npos ? path.rfind('/') : path.rfind('/', queryStart);
  const std::size_t documentStart = lastSlash == std::string::npos ? 0 : lastSlash + 1;
  const std::size_t queryBegin = queryStart == std::string::npos ? path.size() : queryStart;

  result.Directory = path.substr(0, documentStart);
  std::string document = path.substr(documentStart, queryBegin - documentStart);
  std::string query = path.substr(queryBegin);
  // Only the document's fragment is dropped when it has one; a "#" in the query then stays.
  if (const std::size_t hash = document.find('#'); hash != std::string::npos)
    document.erase(hash);
  else if (const std::size_t queryHash = query.find('#'); queryHash != std::string::npos)
    query.erase(queryHash);
  result.Target = result.Directory + document + query;
  return result;
}
