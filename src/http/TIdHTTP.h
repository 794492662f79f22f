#pragma once

// The HTTP/1.1 client of the main window: one blocking GET per call, a connection kept between
// calls while the server allows it, and cookies and Basic credentials kept for the client's life.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "IdExceptions.h"
#include "RequestAddress.h"
#include "ResponseParser.h"
#include "TIdCookieManager.h"
#include "TIdHTTPRequest.h"
#include "TcpConnection.h"
#include "TlsConnection.h"

enum class TIdHTTPProtocolVersion { pv1_0, pv1_1 };
enum class TIdMaxLineAction { maException };
enum class TIdHTTPOption { hoForceEncodeParams };

struct TIdProxyConnectionInfo {
  std::string ProxyServer;
  std::uint16_t ProxyPort = 0;
  bool BasicAuthentication = false;
};

class TIdHTTP {
 public:
  TIdHTTPRequest Request;
  TIdHTTPProtocolVersion ProtocolVersion = TIdHTTPProtocolVersion::pv1_1;
  std::uint16_t Port = 80;  // for addresses that name no port
  bool AllowCookies = true;
  // How long a read waits for data before the call fails with "Read Timeout"; zero or less
  // waits without limit. A failure response's body is always read with ErrorBodyReadTimeout.
  std::chrono::milliseconds ReadTimeout{30000};
  static constexpr std::chrono::milliseconds ErrorBodyReadTimeout{2000};
  // A response that delivers fewer than MinTransferBytes in a MinTransferPeriod (counted period
  // after period from the request) fails with "Read Timeout" too, so a trickling server ends
  // like a silent one; a line of a few hundred bytes a second passes. Zero sets no floor.
  std::uint64_t MinTransferBytes = 1024;
  std::chrono::milliseconds MinTransferPeriod{30000};
  // How long sending the request may take before the call fails with error 10060 (a server
  // that reads nothing); zero or less waits without limit.
  std::chrono::milliseconds SendTimeout{30000};
  // With ConnectTimeout 0 a connect waits as long as the system's does: on Windows, where
  // users of this program know it from, that is about 21 s, then error 10060 (Linux would wait
  // about 127 s). For an https address the TLS handshake is part of connecting: the TCP connect
  // and the handshake share this bound.
  std::chrono::milliseconds SystemConnectTimeout{21000};

  // Settings the form stores, supported only at these values: redirects are never followed,
  // the connection is always direct, a connect waits SystemConnectTimeout, an over-long line
  // always fails the call, and a GET's address is never percent-encoded.
  bool HandleRedirects = false;
  int RedirectMaximum = 15;
  TIdProxyConnectionInfo ProxyParams;
  int ConnectTimeout = 0;
  TIdMaxLineAction MaxLineAction = TIdMaxLineAction::maException;
  TIdHTTPOption HTTPOptions = TIdHTTPOption::hoForceEncodeParams;

  // The body of the response to a GET of `address` (a code page 932 byte string), or throws
  // an exception derived from EIdException.
  std::string Get(const std::string& address);

  // The bounds on a response's lines, head, interim responses and body.
  TResponseLimits& Limits() { return parser_.Limits; }

 private:
  // True when the connection was kept from an earlier call.
  bool OpenConnection(const TRequestAddress& address);
  std::string Exchange(const TRequestAddress& address);
  std::string SendAndRead(const TRequestAddress& address);
  std::string RequestHead(const TRequestAddress& address);
  std::string ReadResponse(const TRequestAddress& address);
  bool ResponseAllowsKeepAlive() const;

  TTcpConnection tcp_;
  TTlsConnection tls_{tcp_};
  TByteStream* connection_ = &tcp_;  // tls_ for an https address, else tcp_ itself
  std::string connectedHost_;
  std::uint16_t connectedPort_ = 0;
  bool connectedSecure_ = false;
  TResponseParser parser_;
  TIdCookieManager cookies_;
  std::optional<std::string> authorization_;  // after a 401 that offered Basic
};
