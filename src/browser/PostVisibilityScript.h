#pragma once

#include <QWebEngineScript>

// A style rule added to each page of our own as its document is created: the engine lays out a
// post's body only when it comes near the screen, so a page of thousands of posts is laid out
// in a few cheap passes. Added from the application's script world, it works with the page's
// scripts off and leaves the page's text untouched.
QWebEngineScript PostVisibilityScript();
