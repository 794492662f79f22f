#include "AuthChallenges.h"

namespace {

bool IsTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken68Char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~+/").find(c) != std::string_view::npos;
}

class TChallengeReader {
 public:
  explicit TChallengeReader(std::string_view text) : text_(text) {}

  std::vector<std::string_view> Schemes() {
    std::vector<std::string_view> schemes;
    bool elementStart = true;  // nothing read since the start or the last comma
    bool afterScheme = false;  // a scheme was the last thing read: a token68 may follow
    for (SkipBlanks(); !AtEnd(); SkipBlanks()) {
      if (Peek() == ',') {
        ++at_;
        elementStart = true;
        afterScheme = false;
        continue;
      }
      const bool schemeMayStart = elementStart, token68MayStart = afterScheme;
      elementStart = afterScheme = false;
      const std::size_t wordStart = at_;
      const std::string_view token = Take(IsTokenChar);
      if (token68MayStart && ReadToken68(wordStart)) continue;
      if (token.empty()) {
        SkipToComma();
        continue;
      }
      const std::size_t tokenEnd = at_;
      SkipBlanks();
      if (!AtEnd() && Peek() == '=') {
        // name=value: a parameter of the challenge before it.
        ++at_;
        SkipBlanks();
        if (!(ReadQuotedString() || !Take(IsTokenChar).empty())) SkipToComma();
        continue;
      }
      // A scheme begins a list element and ends at a blank, a comma or the end of the value.
      if (!schemeMayStart || (at_ == tokenEnd && !AtEnd() && Peek() != ',')) {
        SkipToComma();
        continue;
      }
      schemes.push_back(token);
      afterScheme = true;
    }
    return schemes;
  }

 private:
  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek() const { return text_[at_]; }

  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++at_;
  }

  std::string_view Take(bool (*accepts)(char)) {
    const std::size_t start = at_;
    while (!AtEnd() && accepts(Peek())) ++at_;
    return text_.substr(start, at_ - start);
  }

  // A token68 from `start` that ends the challenge (blanks, then a comma or the end); otherwise
  // the reader is left where it was.
  bool ReadToken68(std::size_t start) {
    const std::size_t after = at_;
    at_ = start;
    if (Take(IsToken68Char).empty()) {
      at_ = after;
      return false;
    }
    while (!AtEnd() && Peek() == '=') ++at_;
    SkipBlanks();
    if (AtEnd() || Peek() == ',') return true;
    at_ = after;
    return false;
  }

  // A quoted string, backslash escapes included; an unterminated one runs to the end.
  bool ReadQuotedString() {
    if (AtEnd() || Peek() != '"') return false;
    for (++at_; !AtEnd(); ++at_) {
      if (Peek() == '\\' && at_ + 1 < text_.size())
        ++at_;
      else if (Peek() == '"')
        break;
    }
    if (!AtEnd()) ++at_;
    return true;
  }

  void SkipToComma() {
    while (!AtEnd() && Peek() != ',')
      if (!ReadQuotedString()) ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::string_view> ChallengeSchemes(std::string_view value) {
  return TChallengeReader(value).Schemes();
}
