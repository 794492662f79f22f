#pragma once

// Whether an assistive technology (a screen reader) listens on the desktop's accessibility bus,
// or the user asked the toolkit to be accessible: then the web engine exposes its pages too, and
// the reading tools make the spoken text of the posts. Asked once, before the engine starts
// (which is when the engine reads its switch); the answer holds for the process.
bool EnableEngineAccessibility();
