// The standard output and error streams as bytes: what a program prints is the same on every
// system, its line ends included (Windows' C library would turn each LF into CR LF).
#pragma once

namespace talvex {

void printBytesAsWritten();

}  // namespace talvex
