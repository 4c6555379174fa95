/*
 * Turns four environment variables and SDL's list of drivers into either the video drivers to try
 * or a one-line refusal. chooseDisplay() makes the first choice, withoutSeatlessWayland() narrows
 * it for a compositor without a seat, and displayFailure() words an opening that failed. A driver
 * named in SDL_VIDEODRIVER takes precedence over the display variables at each of these steps.
 * Only currentDisplayEnvironment() reads the process environment; the rest works on its arguments
 * alone.
 */
#include "platform/window/display_choice.h"

#include <algorithm>
#include <cstdlib>

namespace talvex {
namespace {

constexpr const char* NO_DISPLAY = "no display to open the window on";

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from a null pointer, so an unset variable becomes empty and
  // from here on equals one set to nothing.
  return value == nullptr ? std::string() : std::string(value);
}

// A Wayland display named without a path lies in XDG_RUNTIME_DIR; without that variable the
// Wayland library cannot find it (and says so on standard error itself).
bool waylandReachable(const DisplayEnvironment& environment) {
  if (environment.waylandDisplay.empty()) return false;
  return environment.waylandDisplay.front() == '/' || !environment.runtimeDir.empty();
}

// The drivers a set variable stands for.
bool wanted(const DisplayEnvironment& environment, const std::string& driver) {
  if (driver == "x11") return !environment.x11Display.empty();
  if (driver == "wayland") return waylandReachable(environment);
  return false;
}

// Whether a comma-separated list of drivers holds the driver.
bool listed(const std::string& drivers, const std::string& driver) {
  // The added commas make only whole names match, also at either end: "x11" is found in
  // ",wayland,x11,". An empty list becomes ",," and holds no driver.
  return ("," + drivers + ",").find("," + driver + ",") != std::string::npos;
}

std::string namedDisplays(const DisplayEnvironment& environment) {
  std::string named;
  if (!environment.x11Display.empty()) named = "DISPLAY=" + environment.x11Display;
  if (!environment.waylandDisplay.empty()) {
    if (!named.empty()) named += " or ";
    named += "WAYLAND_DISPLAY=" + environment.waylandDisplay;
  }
  return named;
}

std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

DisplayEnvironment currentDisplayEnvironment() {
  return {variable("SDL_VIDEODRIVER"), variable("DISPLAY"), variable("WAYLAND_DISPLAY"),
          variable("XDG_RUNTIME_DIR")};
}

DisplayChoice chooseDisplay(const DisplayEnvironment& environment,
                            const std::vector<std::string>& available) {
  // Tested before the display variables, so a named driver such as dummy is accepted even when no
  // display is set.
  if (!environment.requestedDriver.empty()) return {};
  if (environment.x11Display.empty() && environment.waylandDisplay.empty()) {
    return {"", std::string(NO_DISPLAY) + " (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
  }
  DisplayChoice choice;
  // Walking the available drivers keeps SDL's order: with both displays reachable, wayland, x11,
  // dummy gives "wayland,x11".
  for (const std::string& driver : available) {
    if (!wanted(environment, driver)) continue;
    if (!choice.drivers.empty()) choice.drivers += ',';
    choice.drivers += driver;
  }
  // At least one display variable is set by now, so an empty DISPLAY means that WAYLAND_DISPLAY
  // has a value to quote.
  if (choice.drivers.empty() && environment.x11Display.empty() && !waylandReachable(environment)) {
    choice.refusal = std::string(NO_DISPLAY) + " (WAYLAND_DISPLAY=" + environment.waylandDisplay +
                     " is set, but XDG_RUNTIME_DIR is not)";
  } else if (choice.drivers.empty()) {
    choice.refusal = std::string(NO_DISPLAY) + " (" + namedDisplays(environment) +
                     " is set, but this SDL has no driver for it)";
  }
  return choice;
}

std::string displayFailure(const DisplayEnvironment& environment, const std::string& reason) {
  // Cleaned before the tests for emptiness, so a reason made only of line breaks leaves no
  // dangling colon.
  const std::string why = oneLine(reason);
  if (!environment.requestedDriver.empty()) {
    return oneLine("cannot open the window with SDL_VIDEODRIVER=" + environment.requestedDriver +
                   (why.empty() ? "" : ": " + why));
  }
  return std::string(NO_DISPLAY) + " (cannot open " + namedDisplays(environment) +
         (why.empty() ? "" : ": " + why) + ")";
}

bool choiceTriesWayland(const DisplayChoice& choice, const DisplayEnvironment& environment) {
  // chooseDisplay() leaves the driver list empty for a named driver, so the variable itself has to
  // answer here.
  if (!environment.requestedDriver.empty()) return environment.requestedDriver == "wayland";
  return listed(choice.drivers, "wayland");
}

DisplayChoice withoutSeatlessWayland(const DisplayChoice& choice,
                                     const DisplayEnvironment& environment) {
  if (!choiceTriesWayland(choice, environment)) return choice;
  const std::string seatless =
      "the Wayland compositor at WAYLAND_DISPLAY=" + environment.waylandDisplay +
      " offers no seat (no keyboard, no pointer) to open the window on";
  if (!environment.requestedDriver.empty()) return {"", seatless};
  // x11 is listed only if DISPLAY is set and SDL has the driver, so it can stand alone without
  // further tests.
  if (listed(choice.drivers, "x11")) return {"x11", ""};
  return {"", seatless + (environment.x11Display.empty() ? ", and DISPLAY is not set" : "")};
}

bool invisibleDriverUnasked(const DisplayEnvironment& environment, const std::string& driver) {
  return environment.requestedDriver.empty() && (driver == "offscreen" || driver == "dummy");
}

}  // namespace talvex
