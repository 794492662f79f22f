#pragma once

#include <QFont>
#include <string_view>

// The installed family that `family` stands for in the character set's language (Shift-JIS:
// Japanese): the family itself when installed; else its known substitute when that is
// installed, as the system's font substitutes would give; else the face fontconfig matches for
// the language, so that every character comes from one face instead of a Latin face with
// fallbacks. `family` unchanged when nothing applies.
QString CharsetFontFamily(const QString& family, std::string_view charset);

// Makes `family` resolve to CharsetFontFamily(family, charset) wherever the toolkit draws it.
void SubstituteCharsetFont(const QString& family, std::string_view charset);
