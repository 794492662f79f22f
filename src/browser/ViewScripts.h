#pragma once

class QWebEngineScriptCollection;

// Adds the view's own scripts (the `.js` files beside this one, compiled in) to a page. They run
// in the application's script world as each document of the view is created, so they work with
// the page's own scripts off, and pages of other addresses never get them.
void InstallViewScripts(QWebEngineScriptCollection& scripts);
