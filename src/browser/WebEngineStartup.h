#pragma once

// Global set-up of the web engine, done before the application object exists and undone at
// shutdown, after the last window is gone.

// Registers the engine's URL scheme and attributes; false if that failed (for instance when
// called after the application object was created).
bool InitializeWebEngine();
void UninitializeWebEngine();

// Whether InitializeWebEngine succeeded and UninitializeWebEngine has not been called since.
bool WebEngineInitialized();
