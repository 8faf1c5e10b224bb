#pragma once
// The editor's windows: the main frame with its editors, the wizard and the game check's
// window. On Linux they live in a shared library of their own (libvelko_windows.so) that
// the program loads only when it opens a window, so that the command line starts without
// Qt Widgets and Qt Multimedia.

#include <QtGlobal>

/// Opens the main window and runs the application until it closes; gives its exit code.
extern "C" Q_DECL_EXPORT int velkoOpenWindows(int* argc, char** argv);
