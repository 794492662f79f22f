#pragma once

#include <QWebEngineScript>

// Reply references (a link reading ">>N", ">N", "＞＞N" or ">>N-M" for a post N of the page,
// whatever its address) lead to their post: a click scrolls the post to the top of the view
// and marks it for a moment, and hovering shows the post in a small popup. Runs in the
// application's own script world, so it works with the page's scripts off; it adds nothing to
// the posts, only the mark and the popup beside them while they show.
QWebEngineScript ReplyReferenceScript();
