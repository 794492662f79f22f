#include "WebEngineStartup.h"

bool InitializeWebEngine() { return true; }
void UninitializeWebEngine() {}
