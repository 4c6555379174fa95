/*
 * Pins down which SDL video drivers are tried for a given set of environment values, and the exact
 * wording when no window can be opened. chooseDisplay turns the environment and the available
 * drivers into a DisplayChoice; choiceTriesWayland and withoutSeatlessWayland work on such a
 * choice, so their cases start from driver lists in the form chooseDisplay gives. The tests hand
 * the environment in as plain values and set no real variable.
 */
#include "platform/window/display_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvex {
namespace {

// The drivers of Debian's SDL 2.26, in its order.
const std::vector<std::string> DEBIAN_DRIVERS = {"x11",       "wayland", "KMSDRM",
                                                 "offscreen", "dummy",   "evdev"};

// An empty string stands for a variable that is not set. The folder defaults to empty, so a case
// with a bare Wayland name must pass one for chooseDisplay to accept it.
DisplayEnvironment env(const char* requested, const char* x11, const char* wayland,
                       const char* runtimeDir = "") {
  return {requested, x11, wayland, runtimeDir};
}

// A name that begins with two spaces carries on the case above it.
struct ChoiceCase {
  const char* name;
  DisplayEnvironment environment;
  std::vector<std::string> available;
  DisplayChoice expected;
};

// A choice holds drivers, a refusal, or neither: both empty means SDL is left to act on the driver
// asked for by name. The order comes from the available list, so wayland, offscreen, x11 gives
// "wayland,x11".
TEST(DisplayChoice, OnlyTheWindowSystemsTheEnvironmentNames) {
  const std::string none = "no display to open the window on";
  const std::vector<ChoiceCase> cases = {
      {"nothing set",
       env("", "", ""),
       DEBIAN_DRIVERS,
       {"", none + " (neither DISPLAY nor WAYLAND_DISPLAY is set)"}},
      {"X11", env("", ":0", ""), DEBIAN_DRIVERS, {"x11", ""}},
      {"Wayland", env("", "", "wayland-0", "/run/user/1000"), DEBIAN_DRIVERS, {"wayland", ""}},
      {"both, in SDL's order",
       env("", ":0", "wayland-0", "/run/user/1000"),
       DEBIAN_DRIVERS,
       {"x11,wayland", ""}},
      {"both, in another SDL's order",
       env("", ":0", "wayland-0", "/run/user/1000"),
       {"wayland", "offscreen", "x11"},
       {"wayland,x11", ""}},
      {"an SDL without the named one",
       env("", ":0", ""),
       {"wayland", "offscreen", "dummy"},
       {"", none + " (DISPLAY=:0 is set, but this SDL has no driver for it)"}},
      {"Wayland by name without its folder",
       env("", "", "wayland-0"),
       DEBIAN_DRIVERS,
       {"", none + " (WAYLAND_DISPLAY=wayland-0 is set, but XDG_RUNTIME_DIR is not)"}},
      {"  then X11 alone", env("", ":0", "wayland-0"), DEBIAN_DRIVERS, {"x11", ""}},
      {"Wayland by path needs no folder",
       env("", "", "/run/user/1000/wayland-0"),
       DEBIAN_DRIVERS,
       {"wayland", ""}},
      {"a driver asked for by name is left to SDL",
       env("offscreen", "", ""),
       DEBIAN_DRIVERS,
       {"", ""}},
      {"  whatever else is set", env("kmsdrm", ":0", ""), DEBIAN_DRIVERS, {"", ""}},
  };
  for (const ChoiceCase& c : cases) {
    const DisplayChoice choice = chooseDisplay(c.environment, c.available);
    EXPECT_EQ(choice.drivers, c.expected.drivers) << c.name;
    EXPECT_EQ(choice.refusal, c.expected.refusal) << c.name;
  }
}

// SDL's message is made to fit one line: a line break inside it becomes a space and one at the end
// is dropped. An empty message takes its colon with it. A driver asked for by name is reported in
// place of the displays.
TEST(DisplayChoice, AFailureIsOneLineNamingTheDisplay) {
  EXPECT_EQ(displayFailure(env("", ":5", ""), "x11 not available"),
            "no display to open the window on (cannot open DISPLAY=:5: x11 not available)");
  EXPECT_EQ(
      displayFailure(env("", ":5", "wayland-1"), "line one\nline two\n"),
      "no display to open the window on (cannot open DISPLAY=:5 or WAYLAND_DISPLAY=wayland-1: "
      "line one line two)");
  EXPECT_EQ(displayFailure(env("kmsdrm", "", ""), "no device\r\n"),
            "cannot open the window with SDL_VIDEODRIVER=kmsdrm: no device");
  EXPECT_EQ(displayFailure(env("", ":5", ""), ""),
            "no display to open the window on (cannot open DISPLAY=:5)");
}

TEST(DisplayChoice, InvisibleDriversOnlyWhenAskedFor) {
  for (const char* driver : {"offscreen", "dummy"}) {
    EXPECT_TRUE(invisibleDriverUnasked(env("", ":0", ""), driver)) << driver;
    // The same driver passes once it is the one requested.
    EXPECT_FALSE(invisibleDriverUnasked(env(driver, "", ""), driver)) << driver;
  }
  EXPECT_FALSE(invisibleDriverUnasked(env("", ":0", ""), "x11"));
  EXPECT_FALSE(invisibleDriverUnasked(env("", "", "wayland-0"), "wayland"));
}

struct SeatlessCase {
  const char* name;
  DisplayEnvironment environment;
  std::string drivers;  // as chooseDisplay gave them
  DisplayChoice expected;
};

// Wayland is taken out wherever it stands, so "x11,wayland" and "wayland,x11" both leave "x11"; a
// refusal comes when nothing is left. Wayland asked for by name is refused even with DISPLAY set,
// and the message then says nothing of DISPLAY.
TEST(DisplayChoice, ASeatlessWaylandIsLeftForX11OrRefused) {
  const std::string seatless =
      "the Wayland compositor at WAYLAND_DISPLAY=wayland-1 offers no seat (no keyboard, no "
      "pointer) to open the window on";
  const std::vector<SeatlessCase> cases = {
      {"Wayland alone",
       env("", "", "wayland-1", "/run/user/1000"),
       "wayland",
       {"", seatless + ", and DISPLAY is not set"}},
      {"X11 first", env("", ":0", "wayland-1", "/run/user/1000"), "x11,wayland", {"x11", ""}},
      {"Wayland first", env("", ":0", "wayland-1", "/run/user/1000"), "wayland,x11", {"x11", ""}},
      {"Wayland by name, X11 or not", env("wayland", ":0", "wayland-1"), "", {"", seatless}},
      {"no Wayland in the choice", env("", ":0", "wayland-1"), "x11", {"x11", ""}},
  };
  for (const SeatlessCase& c : cases) {
    const DisplayChoice choice = withoutSeatlessWayland({c.drivers, ""}, c.environment);
    EXPECT_EQ(choice.drivers, c.expected.drivers) << c.name;
    EXPECT_EQ(choice.refusal, c.expected.refusal) << c.name;
  }
}

TEST(DisplayChoice, OnlyAChoiceThatTriesWaylandAsksForASeat) {
  EXPECT_TRUE(choiceTriesWayland({"wayland", ""}, env("", "", "wayland-1", "/run")));
  EXPECT_TRUE(choiceTriesWayland({"x11,wayland", ""}, env("", ":0", "wayland-1", "/run")));
  EXPECT_FALSE(choiceTriesWayland({"x11", ""}, env("", ":0", "wayland-1")));
  // With an empty driver list the answer comes from the requested name: wayland asks for a seat,
  // offscreen does not.
  EXPECT_TRUE(choiceTriesWayland({"", ""}, env("wayland", "", "wayland-1")));
  EXPECT_FALSE(choiceTriesWayland({"", ""}, env("offscreen", "", "wayland-1", "/run")));
}

}  // namespace
}  // namespace talvex
