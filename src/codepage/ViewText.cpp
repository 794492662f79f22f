#include "ViewText.h"

#include "CodePage.h"

std::u16string ToViewText(std::string_view piece) { return MultiByteToWideChar(CP_ACP, piece); }
