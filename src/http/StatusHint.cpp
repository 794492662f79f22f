#include "StatusHint.h"

#include "AddressScheme.h"
#include "IdExceptions.h"

namespace {

// HOST, with ":PORT" unless the port is https's own.
std::string HttpsHost(const std::string& host, std::uint16_t port) {
  return port == HttpsDefaultPort ? host : host + ":" + std::to_string(port);
}

// Where a redirect leads, when that is the same host over https.
std::string MovedToHttps(const TRequestAddress& request, const std::string& location) {
  try {
    const TRequestAddress moved = ParseRequestAddress(location, HttpsDefaultPort);
    if (!moved.Secure || !SameText(moved.Host, request.Host)) return "";
    // The host written as the user wrote it, never the server's text.
    const std::string host = HttpsHost(request.Host, moved.Port);
    return "The board has moved to https://" + host + "/: use --host https://" + host + ".";
  } catch (const EIdException&) {
    return "";  // no address this program could fetch
  }
}

}  // namespace

std::string StatusHint(const TRequestAddress& request, const TResponseHead& head,
                       const std::string& body) {
  const std::string location = head.Headers.Value("Location");
  if (!request.Secure && IsHttpsAddress(location)) return MovedToHttps(request, location);
  if (head.StatusCode != 400) return "";
  if (!request.Secure &&
      body.find("The plain HTTP request was sent to HTTPS port") != std::string::npos)
    return "The server speaks TLS on this port: use --host https://" + request.Host + ":" +
           std::to_string(request.Port) + ".";
  if (body.find("No required SSL certificate was sent") != std::string::npos)
    return ClientCertificateWanted;
  return "";
}
