#pragma once
// A part of the program kept in a shared library of its own and loaded only when it is
// needed, so that the rest starts without the libraries it links.

#include <string>
#include <vector>

namespace velko {

/// The program's entry into a loaded library: runs it with the process's arguments.
using LibraryEntry = int (*)(int* argc, char** argv);

/// Loads the first of the libraries (paths relative to the running program's folder) that
/// can be loaded and gives its function named entry. Throws std::runtime_error, naming
/// what was tried and why it failed, when none can be loaded or it lacks the function.
LibraryEntry loadLibraryEntry(const std::vector<std::string>& besideProgram, const char* entry);

} // namespace velko
