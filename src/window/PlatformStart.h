#pragma once

// Qt aborts the process, leaving a core, when its window system cannot be started (no display,
// for instance). From BeginPlatformStart to EndPlatformStart, around the making of the
// application object, that is a start-up failure like any other: no window can show it, so its
// report goes to standard error alone, and the process exits with code 1.
void BeginPlatformStart();
void EndPlatformStart();
