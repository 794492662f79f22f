#include "TIdHTTP.h"

#include <algorithm>

#include "BasicCredentials.h"
#include "HeaderList.h"
#include "RequestHead.h"

namespace {

// A CR, LF or NUL would end the request line early and let the rest pass for headers.
void RefuseLineBreaks(const std::string& address) {
  if (address.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
    throw EIdException("Invalid character in the request address (CR, LF or NUL).");
}

bool IsClose(const std::string& value) { return SameText(value, "close"); }

// The sooner of two waits, where zero or less is no limit.
std::chrono::milliseconds Sooner(std::chrono::milliseconds a, std::chrono::milliseconds b) {
  if (a.count() <= 0) return b;
  if (b.count() <= 0) return a;
  return std::min(a, b);
}

}  // namespace

std::string TIdHTTP::Get(const std::string& address) {
  RefuseLineBreaks(address);
  const TRequestAddress request = ParseRequestAddress(address, Port);
  try {
    OpenConnection(request);
    connection_.Send(RequestHead(request));
    std::string body = ReadResponse(request);
    if (!ResponseAllowsKeepAlive()) connection_.Disconnect();
    return body;
  } catch (const EIdHTTPProtocolException&) {
    if (!ResponseAllowsKeepAlive()) connection_.Disconnect();
    throw;
  } catch (...) {
    // A call that failed part-way may leave unread bytes or an error on the connection.
    connection_.Disconnect();
    throw;
  }
}

void TIdHTTP::OpenConnection(const TRequestAddress& request) {
  if (connection_.Connected() &&
      (!SameText(request.Host, connectedHost_) || request.Port != connectedPort_))
    connection_.Disconnect();
  connectedHost_ = request.Host;
  connectedPort_ = request.Port;
  // A kept connection is used again only while it is quiet. Bytes waiting on it would be read
  // as the start of the next response, and a close is better noticed here than by a failed
  // request.
  if (connection_.Connected() && !connection_.QuietFor(std::chrono::milliseconds(1)))
    connection_.Disconnect();
  if (!connection_.Connected())
    connection_.Connect(request.Host, request.Port, SystemConnectTimeout);
}

std::string TIdHTTP::RequestHead(const TRequestAddress& request) {
  TRequestHeadFields fields;
  fields.Target = request.Target;
  fields.Version = ProtocolVersion == TIdHTTPProtocolVersion::pv1_0 ? "1.0" : "1.1";
  fields.Host = request.Host;
  fields.Port = request.Port;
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
  parser_.MaxLineLength = MaxLineLength;
  parser_.MaxHeadSize = MaxHeaderSize;
  parser_.MaxBodySize = MaxBodySize;
  TTransferRateFloor floor(MinTransferBytes, MinTransferPeriod, TTransferRateFloor::TClock::now());
  for (int interim = 0;; ++interim) {  // interim 100 responses are passed over
    parser_.BeginHead();
    ReadUntilDone(ReadTimeout, floor);
    if (AllowCookies)
      cookies_.AddCookies(parser_.Head().Headers, request.Host, std::chrono::system_clock::now());
    if (parser_.Head().StatusCode != 100) break;
    if (interim == MaxInterimResponses) throw EIdException("Max interim responses exceeded.");
  }

  const TResponseHead& head = parser_.Head();
  const int code = head.StatusCode;
  const bool redirect = (code / 100 == 3 && code != 304) || !head.Headers.Value("Location").empty();
  if (!redirect && code / 100 == 2) {
    if (connection_.ClosedByServer()) throw EIdException("Undefined situation");
    if (code == 204) return {};
    parser_.BeginBody(BodyRuleOf(head.Headers));
    ReadUntilDone(ReadTimeout, floor);
    return parser_.TakeBody();
  }

  if (code == 401 && OffersBasicScheme(head.Headers)) authorization_ = BasicAuthorization("", "");
  const TBodyRule rule = BodyRuleOf(head.Headers);
  if (rule.Framing == TBodyFraming::Chunked && connection_.ClosedByServer())
    throw EIdNotConnected();
  parser_.BeginBody(rule);
  ReadUntilDone(ErrorBodyReadTimeout, floor);
  throw EIdHTTPProtocolException(code, head.StatusLine, parser_.TakeBody());
}

void TIdHTTP::ReadUntilDone(std::chrono::milliseconds timeout, TTransferRateFloor& floor) {
  using TClock = TTransferRateFloor::TClock;
  std::string& input = connection_.InputBuffer();
  TClock::time_point lastArrival = TClock::now();
  for (;;) {
    input.erase(0, parser_.Feed(input));
    if (parser_.Done()) return;
    if (connection_.ClosedByServer()) {
      parser_.FeedClose();
      input.clear();  // an unfinished line that nothing can complete any more
      return;
    }
    const TClock::time_point now = TClock::now();
    floor.Check(now);
    std::chrono::milliseconds idleLeft{0};
    if (timeout.count() > 0) {
      idleLeft = std::chrono::ceil<std::chrono::milliseconds>(lastArrival + timeout - now);
      if (idleLeft.count() <= 0) throw EIdReadTimeout();
    }
    const std::size_t before = input.size();
    if (connection_.ReadMore(Sooner(idleLeft, floor.Left(now)))) {
      floor.Count(input.size() - before);
      lastArrival = TClock::now();
    }
  }
}

bool TIdHTTP::ResponseAllowsKeepAlive() const {
  const THeaderList& headers = parser_.Head().Headers;
  return connection_.Connected() && !connection_.ClosedByServer() &&
         !IsClose(headers.Value("Connection")) && !IsClose(headers.Value("Proxy-Connection"));
}
