#pragma once

#include <QFont>
#include <string_view>

// Makes `family` resolve, when it is not installed, to the installed face that fontconfig
// matches for the character set's language (Shift-JIS: Japanese), so that every character of
// that language comes from one face instead of a Latin face with fallbacks.
void SubstituteCharsetFont(const QString& family, std::string_view charset);
