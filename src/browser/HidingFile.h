#pragma once

// The file that keeps what the reader hides, beside the saved host: UTF-8 lines a person can
// edit, "name:NAME", "word:WORD" and "chain:on" or "chain:off", with "#" comments and empty
// lines.

#include <QString>

#include "HidingRules.h"

// $XDG_CONFIG_HOME/yomikaze/hidden-posts.txt (~/.config/yomikaze/… when it is not set).
QString HidingFilePath();

// The rules the file keeps; none when it does not exist. Throws Exception, naming the file (and
// the line), when it cannot be read, is not a regular file, is above 64 KiB, is not UTF-8 or has
// a line of no known kind.
THidingRules ReadHidingFile(const QString& path);

// Replaces the file by a rename of a whole new one beside it, making its folder: a crash leaves
// the old file or the new one, never a part. Throws Exception, naming the file, on failure.
void WriteHidingFile(const QString& path, const THidingRules& rules);
