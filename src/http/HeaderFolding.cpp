/*
 * Breaks a long header line by repeatedly cutting its front piece off at the point FoldPoint picks
 * and carrying on with the rest behind one blank. That blank counts towards the limit of the next
 * piece.
 */
#include "HeaderFolding.h"

namespace {

bool IsFoldSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The index just after the break for `line`, or npos when it cannot be broken.
std::size_t FoldPoint(std::string_view line, std::size_t maxLength) {
  bool quoted = false;
  bool content = false;  // a break before any content would leave an empty line
  std::size_t best = std::string_view::npos;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    const bool separator = IsFoldSeparator(line[i]);
    // A separator at the very end is no break either, as nothing would follow it. The blank that
    // begins a continuation line is passed over the same way, through `content`.
    if (quoted || !separator || !content || i + 1 == line.size()) {
      content = content || !separator;
      continue;
    }
    // The separator itself stays in the first piece, so it must fit too: for "ab,cd" and a limit
    // of 3 the break is at 3.
    if (i + 1 <= maxLength)
      best = i + 1;
    else
      return best != std::string_view::npos ? best : i + 1;
  }
  return best;
}

std::string_view WithoutTrailingBlanks(std::string_view piece) {
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  return piece;
}

}  // namespace

std::vector<std::string> FoldHeaderLine(std::string_view line, std::size_t maxLength) {
  std::vector<std::string> lines;
  std::string current(line);
  while (current.size() > maxLength) {
    const std::size_t point = FoldPoint(current, maxLength);
    if (point == std::string_view::npos) break;
    std::string_view rest = std::string_view(current).substr(point);
    while (!rest.empty() && IsFoldSeparator(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) break;
    lines.emplace_back(WithoutTrailingBlanks(std::string_view(current).substr(0, point)));
    // Each cut removes at least one content character and its separator and adds one blank, so the
    // line shrinks and the loop ends.
    current = " " + std::string(rest);
  }
  lines.push_back(std::move(current));
  return lines;
}
