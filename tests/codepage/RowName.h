#pragma once

#include <string>
#include <string_view>

// A test name made of a row's description: its ASCII letters and digits, each word capitalised
// and run together ("lead byte before CR LF keeps the break" gives
// "LeadByteBeforeCRLFKeepsTheBreak"); everything else is left out.
inline std::string RowName(std::string_view what) {
  std::string name;
  bool wordStart = true;
  for (char c : what) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9')) {
      wordStart = true;
      continue;
    }
    name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    wordStart = false;
  }
  return name;
}
