#pragma once
// How many processors the process may run on.

namespace velko {

/// The processors the calling thread may run on: its CPU affinity where the system keeps
/// one (a process started with `taskset -c 0,1` gets 2 however many the machine has),
/// otherwise the processors of the machine. At least 1.
int usableProcessors();

} // namespace velko
