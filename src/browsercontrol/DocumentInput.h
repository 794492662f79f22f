#pragma once

#include <QByteArray>
#include <string_view>

// Appends `text` to a document's input as UTF-8, the bytes QStringView::toUtf8 gives, converted
// in place at the input's end. The input grows geometrically, and a big one asks for huge pages:
// filling fresh 4 KiB pages one write at a time cost more than the conversion itself.
void AppendUtf8(QByteArray& input, std::u16string_view text);
