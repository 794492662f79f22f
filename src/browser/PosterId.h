#pragma once

#include <QString>
#include <string_view>

// The poster's ID that a post's date field ends with: "ID:" and 8 or more characters after a
// blank (or as the whole field), blanks after it allowed. Empty when the field has none.
QString PosterIdOfDate(std::string_view date);
