/*
 * Switches standard output and error to binary mode, so "\n" goes out without an added "\r".
 */
#include "platform/files/standard_streams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace talvex {

void printBytesAsWritten() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace talvex
