#pragma once

#include <QString>
#include <QWebEngineScript>

// A script of the application's own world, run as each of the view's documents is created (the
// page's own scripts stay off, and pages of other addresses never get it).
QWebEngineScript DocumentScript(const QString& name, const QString& source);
