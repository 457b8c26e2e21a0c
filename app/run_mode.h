#pragma once
// The choice of mode by the number of arguments, shared by both entry points.

// argv[0] is the program path. With at least one user argument this is the
// console mode and its exit code.
int runMode(int argc, const char16_t* const argv[]);
