#pragma once

#include <string>

#include "HResult.h"

// The system's message text for a failure code, as the Japanese system words it (ending in
// "。" and a line break); empty when the system has no text for the code.
std::u16string FormatSystemMessage(HRESULT code);
