#pragma once

// The URL scheme through which the view's engine reads the written document from memory.
inline constexpr char DocumentScheme[] = "yomikaze-document";
