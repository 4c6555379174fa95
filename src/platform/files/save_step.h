// How each system's save abandons a step: a failure thrown from wherever it is found, caught at
// the step's edge and handed back as its answer.
#pragma once

#include <optional>

#include "platform/files/record_save.h"

namespace talvex {

struct SaveStepFailed {
  SaveFailure why;
};

[[noreturn]] inline void failSaveStep(SaveFailure why) {
  throw SaveStepFailed{why};
}

// Runs one step, turning its failure into the answer.
template <class Step>
std::optional<SaveFailure> runSaveStep(Step&& step) {
  try {
    step();
  } catch (const SaveStepFailed& failed) {
    return failed.why;
  }
  return std::nullopt;
}

}  // namespace talvex
