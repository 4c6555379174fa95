// Saving the figures as a user whom file permissions bind, also when the tests run as root.
#pragma once

#include <optional>

#include "state/data_file.h"

namespace talvex::testing {

// Runs the save as a user whom the permissions bind: root is not bound by them, so a test run as
// root saves from a child process that has given root up. outcome is what the save returned.
void saveAsAnOrdinaryUser(Program& program, std::optional<SaveFailure>& outcome);

}  // namespace talvex::testing
