/*
 * Builds the text of a GET request in one string, with the headers in a fixed order and the two
 * optional ones left out when unset.
 */
#include "RequestHead.h"

#include <string_view>

namespace {

// One line however long: servers refuse folded header lines (continuation lines).
void AppendHeader(std::string& head, std::string_view name, std::string_view value) {
  head += name;
  head += ": ";
  head += value;
  head += "\r\n";
}

}  // namespace

std::string BuildRequestHead(const TRequestHeadFields& fields) {
  std::string head = "GET " + fields.Target + " HTTP/" + fields.Version + "\r\n";
  std::string host = fields.Host;
  // Port 8080 with default 80 gives "host:8080"; port 80 gives just "host".
  if (fields.Port != fields.DefaultPort) host += ":" + std::to_string(fields.Port);
  AppendHeader(head, "Host", host);
  AppendHeader(head, "Accept", fields.Accept);
  AppendHeader(head, "User-Agent", fields.UserAgent);
  if (fields.Authorization) AppendHeader(head, "Authorization", *fields.Authorization);
  if (fields.Cookie) AppendHeader(head, "Cookie", *fields.Cookie);
  // The empty line ends the head; without it the server would keep waiting for more headers.
  head += "\r\n";
  return head;
}
