// A display on the virtual platform for tests that draw or print, and a check for run errors.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "display/display.h"
#include "numbers/run_error.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {

// Derive a fixture per suite (class LineTest : public DisplayFixture {};) so that test names say
// what they test. The surface starts as after program start: all colour 0, foreground 15,
// lastPoint (320, 240).
class DisplayFixture : public ::testing::Test {
 protected:
  VirtualPlatform platform;
  Display display{platform};
  DisplaySurface& surface = display.surface;
};

// Success when the call raises the run error with this code, and nothing else.
::testing::AssertionResult raisesRunError(ErrorCode code, const std::function<void()>& call);

}  // namespace talvex
