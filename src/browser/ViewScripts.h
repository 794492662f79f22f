#pragma once

class QJsonDocument;
class QJsonObject;
class QString;
class QWebEngineScriptCollection;

// Adds the view's own scripts (the `.js` files beside this one, compiled in) to a page. They run
// in the application's script world as each document of the view is created, so they work with
// the page's own scripts off, and pages of other addresses never get them.
void InstallViewScripts(QWebEngineScriptCollection& scripts);

// Tells the reading tools of the documents loaded from now on what the program knows of the
// reader's state: each member of `values` becomes `viewState.NAME` in the tools' world, where
// no post can read or change it. A later call with the same names replaces those.
void SetViewState(QWebEngineScriptCollection& scripts, const QJsonObject& values);

// `data` as a JavaScript literal for the tools' scripts: JSON is JavaScript, so what a post, a
// server or a file wrote stays a string within it.
QString ScriptData(const QJsonDocument& data);
