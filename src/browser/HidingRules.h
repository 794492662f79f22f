#pragma once

#include <QString>
#include <QStringList>

// What the reader hides that is kept between runs: posts by name, posts by a word or phrase of
// their text, and whether the posts that refer to a hidden post are hidden too. Posters' IDs
// change daily: they are hidden for one thread and never kept.
struct THidingRules {
  QStringList Names;
  QStringList Words;
  bool Chain = false;

  bool operator==(const THidingRules&) const = default;
};
