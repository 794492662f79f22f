#include "TIdHTTP.h"

#include "BasicCredentials.h"
#include "ConnectionSource.h"
#include "ContentCoding.h"
#include "HeaderList.h"
#include "HostPort.h"
#include "RequestHead.h"
#include "ResponseReader.h"
#include "StatusHint.h"

namespace {

// A CR, LF or NUL would end the request line early and let the rest pass for headers.
void RefuseLineBreaks(const std::string& address) {
  if (address.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
    throw EIdException("Invalid character in the request address (CR, LF or NUL).");
}

// How a connection that the server has already given up ends a request: closed (over TLS with
// or without its close alert), reset, or shut for sending.
bool LostConnection(const EIdException& failure) {
  if (dynamic_cast<const EIdConnClosedGracefully*>(&failure) ||
      dynamic_cast<const EIdTLSTruncated*>(&failure))
    return true;
  const auto* socketError = dynamic_cast<const EIdSocketError*>(&failure);
  return socketError != nullptr &&
         (socketError->LastError() == 10053 || socketError->LastError() == 10054 ||
          socketError->LastError() == 10058);
}

// 3068 as "3,068": a count of bytes as a user reads it.
std::string GroupedDigits(std::uint64_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

std::string TIdHTTP::Get(const std::string& address) {
  RefuseLineBreaks(address);
  const TRequestAddress request = ParseRequestAddress(address, Port);
  try {
    std::string body = Exchange(request);
    if (!ResponseAllowsKeepAlive()) connection_->Disconnect();
    return body;
  } catch (const EIdHTTPProtocolException&) {
    if (!ResponseAllowsKeepAlive()) connection_->Disconnect();
    throw;
  } catch (...) {
    // A call that failed part-way may leave unread bytes or an error on the connection.
    connection_->Disconnect();
    throw;
  }
}

bool TIdHTTP::OpenConnection(const TRequestAddress& request) {
  if (connection_->Connected() &&
      (!SameText(request.Host, connectedHost_) || request.Port != connectedPort_ ||
       request.Secure != connectedSecure_))
    connection_->Disconnect();
  connectedHost_ = request.Host;
  connectedPort_ = request.Port;
  connectedSecure_ = request.Secure;
  // A kept connection is used again only while it is quiet. Bytes waiting on it would be read
  // as the start of the next response, and a close is better noticed here than by a failed
  // request.
  if (connection_->Connected() && !connection_->QuietFor(std::chrono::milliseconds(1)))
    connection_->Disconnect();
  if (connection_->Connected()) return true;
  if (request.Secure) {
    connection_ = &tls_;
    tls_.Connect(request.Host, request.Port, SystemConnectTimeout);
  } else {
    connection_ = &tcp_;
    tcp_.Connect(std::string(ResolverName(request.Host)), request.Port, SystemConnectTimeout);
  }
  return false;
}

std::string TIdHTTP::Exchange(const TRequestAddress& request) {
  if (!OpenConnection(request)) return SendAndRead(request);
  const std::uint64_t statusLinesBefore = parser_.StatusLinesRead();
  try {
    return SendAndRead(request);
  } catch (const EIdException& failure) {
    if (parser_.StatusLinesRead() != statusLinesBefore || !LostConnection(failure)) throw;
  }
  // The server closed or reset the kept connection as the request went out (its idle time ran
  // out, perhaps after a stray byte), so no answer to the request began: a GET is sent once more
  // on a new connection, as browsers do. A failure there is the call's.
  connection_->Disconnect();
  OpenConnection(request);
  return SendAndRead(request);
}

std::string TIdHTTP::SendAndRead(const TRequestAddress& request) {
  connection_->Send(RequestHead(request), SendTimeout);
  return ReadResponse(request);
}

std::string TIdHTTP::RequestHead(const TRequestAddress& request) {
  TRequestHeadFields fields;
  fields.Target = request.Target;
  fields.Version = ProtocolVersion == TIdHTTPProtocolVersion::pv1_0 ? "1.0" : "1.1";
  fields.Host = request.Host;
  fields.Port = request.Port;
  if (request.Secure) fields.DefaultPort = HttpsDefaultPort;
  fields.Accept = Request.Accept;
  fields.UserAgent = Request.UserAgent;
  fields.Authorization = authorization_;
  if (AllowCookies) {
    std::string cookie =
        cookies_.CookieHeader(request.Host, request.Directory, std::chrono::system_clock::now());
    if (!cookie.empty()) fields.Cookie = std::move(cookie);
  }
  return BuildRequestHead(fields);
}

std::string TIdHTTP::ReadResponse(const TRequestAddress& request) {
  TTransferRateFloor floor(MinTransferBytes, MinTransferPeriod, TTransferRateFloor::TClock::now());
  TConnectionSource source(*connection_, ReadTimeout, floor);
  const std::uint64_t statusLinesBefore = parser_.StatusLinesRead();
  try {
    ReadFinalHead(parser_, source, [&](const TResponseHead& head) {
      if (AllowCookies)
        cookies_.AddCookies(head.Headers, request.Host, std::chrono::system_clock::now());
    });
  } catch (const EIdTLSTruncated&) {
    // A TLS connection that ends before any byte of an answer has cut nothing short: that is
    // the close a plain connection reports.
    if (parser_.StatusLinesRead() == statusLinesBefore && !parser_.HeadBegun() &&
        source.Input().empty())
      throw EIdConnClosedGracefully();
    throw;
  }

  const TResponseHead& head = parser_.Head();
  const int code = head.StatusCode;
  const bool redirect = (code / 100 == 3 && code != 304) || !head.Headers.Value("Location").empty();
  if (!redirect && code / 100 == 2) {
    if (connection_->ClosedByServer()) throw EIdException("Undefined situation");
    parser_.BeginBody(BodyRuleOf(head));
    ReadUntilDone(parser_, source);
    // A thread cut short must not pass for the whole of it.
    if (parser_.BodyBytesMissing() > 0)
      throw EIdException("The server closed the connection after " +
                         GroupedDigits(parser_.BodyBytesAnnounced() - parser_.BodyBytesMissing()) +
                         " of " + GroupedDigits(parser_.BodyBytesAnnounced()) + " bytes.");
    return DecodeContent(head.Headers, parser_.TakeBody(), parser_.Limits.MaxBodySize,
                         parser_.Limits.BodyTooLargeMessage);
  }

  if (code == 401 && OffersBasicScheme(head.Headers)) authorization_ = BasicAuthorization("", "");
  const TBodyRule rule = BodyRuleOf(head);
  if (rule.Framing == TBodyFraming::Chunked && connection_->ClosedByServer())
    throw EIdNotConnected();
  parser_.BeginBody(rule);
  TConnectionSource errorBodySource(*connection_, ErrorBodyReadTimeout, floor);
  ReadUntilDone(parser_, errorBodySource);
  std::string body = parser_.TakeBody();
  // The status line stays the message's first line; a known cause adds what to do.
  const std::string hint = StatusHint(request, head, body);
  throw EIdHTTPProtocolException(
      code, hint.empty() ? head.StatusLine : head.StatusLine + "\r\n" + hint, std::move(body));
}

bool TIdHTTP::ResponseAllowsKeepAlive() const {
  return connection_->Connected() && !connection_->ClosedByServer() &&
         ResponseKeepsConnection(parser_.Head());
}
