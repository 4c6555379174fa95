// Records of figures as a data file holds them: the three figures it saves, every other field as
// the program starts.
#pragma once

#include "state/debt_figures.h"

namespace talvex::testing {

inline DebtFigures figuresWith(double deficit, double baseDebt, float taxpayers) {
  DebtFigures figures;
  figures.deficit = deficit;
  figures.baseDebt() = baseDebt;
  figures.taxpayers = taxpayers;
  return figures;
}

// The figures the program starts with when no data file is read.
inline DebtFigures defaultFigures() {
  return figuresWith(DEFAULT_DEFICIT, DEFAULT_BASE_DEBT, DEFAULT_TAXPAYERS);
}

}  // namespace talvex::testing
