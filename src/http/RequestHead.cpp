#include "RequestHead.h"

#include <string_view>

#include "HeaderFolding.h"

namespace {

void AppendHeader(std::string& head, std::string_view name, std::string_view value) {
  std::string line(name);
  line += ": ";
  line += value;
  for (const std::string& piece : FoldHeaderLine(line)) {
    head += piece;
    head += "\r\n";
  }
}

}  // namespace

std::string BuildRequestHead(const TRequestHeadFields& fields) {
  std::string head = "GET " + fields.Target + " HTTP/" + fields.Version + "\r\n";
  std::string host = fields.Host;
  if (fields.Port != 80) host += ":" + std::to_string(fields.Port);
  AppendHeader(head, "Host", host);
  AppendHeader(head, "Accept", fields.Accept);
  AppendHeader(head, "User-Agent", fields.UserAgent);
  if (fields.Authorization) AppendHeader(head, "Authorization", *fields.Authorization);
  if (fields.Cookie) AppendHeader(head, "Cookie", *fields.Cookie);
  head += "\r\n";
  return head;
}
