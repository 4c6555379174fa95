/*
 * Gives a program run its own working directory and watches it through callbacks on the virtual
 * clock. Probes and recorders are registered first; runUntil then sets the stopping moment and
 * runs the program, during which the callbacks fire and fill ticks_.
 */
#include "support/program_run.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace talvex::testing {

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
  // The process id keeps parallel test processes apart, the counter keeps objects within one
  // process apart.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("talvex-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // An earlier process with the same id may have left a folder behind, and the directory must
  // start empty.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

// Steps out of the folder before deleting it. The error codes keep the filesystem calls from
// reporting failure by exception, which must not leave a destructor.
ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + name);
}

std::string ScratchDirectory::readFile(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// directory is declared before platform and program, so the scratch folder is already current when
// they are built and is removed after they are gone.
ProgramRun::ProgramRun(VirtualPlatform::Start start) : platform(start) {}

void ProgramRun::everyMillisecond(std::function<void()> probe) {
  // Only the first probe starts the chain of callbacks; later ones join the same chain through
  // probes_.
  if (probes_.empty()) scheduleProbe(0);
  probes_.push_back(std::move(probe));
}

void ProgramRun::scheduleProbe(int64_t moment) {
  platform.at(moment, [this, moment] {
    for (auto& probe : probes_) probe();
    // Each callback books its successor 1000 microseconds on, counted from its planned moment, so
    // delays do not add up.
    scheduleProbe(moment + 1000);
  });
}

void ProgramRun::recordTicks() {
  everyMillisecond([this] {
    const DebtFigures& figures = program.figures;
    if (ticks_.empty() && figures.debtNow == 0) return;  // the figures are not computed yet
    if (ticks_.empty() || ticks_.back().debtNow != figures.debtNow) {
      ticks_.push_back({platform.elapsedMicroseconds(), figures.debtNow, figures.carCount});
    }
  });
}

ProgramEnd ProgramRun::runUntil(int64_t moment) {
  platform.stopAt(moment);
  return runProgram(program);
}

}  // namespace talvex::testing
