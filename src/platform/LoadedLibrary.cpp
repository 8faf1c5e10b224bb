/*
 * Opens the first loadable library from a list of names in the running program's own folder and
 * returns one function's address from it; outside Linux it only throws.
 */
#include "platform/LoadedLibrary.h"

#include <stdexcept>

#ifdef __linux__
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#endif

namespace velko {

#ifdef __linux__
namespace {

/// The folder of the running program, ending with "/".
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "./";
    const std::string program(path, static_cast<size_t>(length));
    // Keeps the last slash, so "/opt/app/run" gives "/opt/app/" and a name can be appended
    // directly.
    return program.substr(0, program.rfind('/') + 1);
}

} // namespace

LibraryEntry loadLibraryEntry(const std::vector<std::string>& besideProgram, const char* entry) {
    const std::string folder = programFolder();
    std::string failures;
    for (const std::string& name : besideProgram) {
        const std::string path = folder + name;
        // RTLD_NOW makes unresolved symbols fail here, where the next name can still be tried, not
        // at a later call.
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failures += std::string("\n  ") + ::dlerror();
            continue;
        }
        // The library is left open, so the returned address stays valid.
        if (void* found = ::dlsym(library, entry))
            return reinterpret_cast<LibraryEntry>(found);
        // A library that opens without the function ends the search; later names are not tried.
        throw std::runtime_error(path + " has no function " + entry);
    }
    throw std::runtime_error("The program's windows cannot be loaded:" + failures);
}
#else
LibraryEntry loadLibraryEntry(const std::vector<std::string>&, const char*) {
    throw std::runtime_error("Libraries are linked into the program on this system.");
}
#endif

} // namespace velko
