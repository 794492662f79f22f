#pragma once

// Tells the toolkit's accessibility what the forms' own kinds of control are, for a screen
// reader: a form is a window (a bare widget would be read as a filler, never active, so that
// nothing in it is announced), a panel a tool bar (a bare frame is a border around nothing).
// Once per process; later calls do nothing.
void InstallAccessibleRoles();
