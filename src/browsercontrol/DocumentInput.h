#pragma once

#include <QByteArray>
#include <string_view>

// Appends `text` to a document's input as UTF-8, the bytes QStringView::toUtf8 gives, converted
// in place at the input's end. The input grows geometrically, and a big one asks for huge pages:
// filling fresh 4 KiB pages one write at a time cost more than the conversion itself.
void AppendUtf8(QByteArray& input, std::u16string_view text);

// Appends the UTF-8 form of the view text of `piece` (code page 932 bytes), the bytes
// AppendUtf8(input, ToViewText(piece)) gives, converted once, straight from the code page.
// Returns what was appended, valid until the input changes.
std::string_view AppendUtf8OfCodePage(QByteArray& input, std::string_view piece);
