#pragma once

#include <string_view>

class QWidget;

// Message box styles and results of the system's message box, as far as this program uses them.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_TASKMODAL = 0x2000;
inline constexpr int IDOK = 1;

// Shows a modal box with the text and caption (code page 932 bytes) and one OK button; returns
// when it is closed. With an owner, the owner's window takes no input meanwhile but repaints;
// without one, or with MB_TASKMODAL, every window of the program is blocked. Afterwards the
// keyboard focus returns to the control that had it.
int MessageBoxA(QWidget* owner, std::string_view text, std::string_view caption, unsigned type);
