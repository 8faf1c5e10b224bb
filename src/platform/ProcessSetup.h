#pragma once
// What the process sets up before its first window, so that the system's limits reach
// the program as ordinary failures.

namespace velko {

/// A write past the file-size limit (`ulimit -f`) would end the process by the signal
/// SIGXFSZ in the middle of a save; ignored, the write fails with "File too large" and
/// goes through the program's normal report, which removes the temporary file. Nothing
/// to do on systems without that signal.
void prepareProcess();

} // namespace velko
