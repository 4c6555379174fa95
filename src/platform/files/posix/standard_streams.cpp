#include "platform/files/standard_streams.h"

namespace talvex {

void printBytesAsWritten() {}  // POSIX streams never change a byte

}  // namespace talvex
