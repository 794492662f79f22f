#pragma once

#include <cstddef>
#include <string>

// A thread file in code page 932 as a board server sends it: one post per LF-ended line,
// name, mail, date with ID and body joined by "<>", the first line with the thread title too.
// Bodies mix kanji, kana, half-width katakana, ASCII, anchors and "<br>". The same size always
// gives the same bytes.

// Exactly `posts` posts.
std::string GenerateThreadPosts(std::size_t posts);

// Whole posts until the text reaches at least `bytes` bytes.
std::string GenerateThreadBytes(std::size_t bytes);
