#pragma once

// Only code page 932 (directly or as the ANSI code page) has conversions here; any other code
// page is a programming error and fails with an Exception rather than giving wrong text.
void RequireConvertibleCodePage(unsigned codePage);
