/*
 * Lists the figures and the clock reading in a fixed order as one JSON text, then writes that text
 * to a file in one piece. The figures are only read, and the same text serves callers that want no
 * file.
 */
#include "app/sim/figures_json.h"

#include <fstream>
#include <stdexcept>

#include "app/sim/json_object.h"
#include "app/sim/message_text.h"
#include "display/clock_keys.h"
#include "platform/files/path_text.h"

namespace talvex {

std::string figuresJson(const DebtFigures& figures, const ClockReading& clock) {
  JsonObject json;
  // Each field goes through the call for its own type: a single sent through addDouble would be
  // written with digits beyond its precision.
  json.addDouble("deficit", figures.deficit);
  json.addDouble("baseDebt", figures.baseDebt());
  json.addDouble("increment", figures.increment());
  json.addSingle("taxpayers", figures.taxpayers);
  json.addSingle("population", figures.population);
  json.addDouble("debtNow", figures.debtNow);
  json.addDouble("debtAtYearStart", figures.debtAtYearStart);
  json.addSingle("perTaxpayer", figures.perTaxpayer);
  json.addSingle("perCapita", figures.perCapita);
  json.addDouble("carThreshold", figures.carThreshold);
  json.addSingle("nextTick", figures.nextTick);
  json.addInteger("autoMode", figures.autoMode);
  json.addInteger("markerShown", figures.markerShown);
  json.addString("key", figures.key);
  json.addSingle("carX", figures.carX);
  json.addInteger("carY", figures.carY);
  json.addInteger("carCount", figures.carCount);
  json.addSingle("frameStart", figures.frameStart);
  json.addSingle("frameSeconds", figures.frameSeconds);
  json.addInteger("framePair", figures.framePair);
  json.addInteger("vehicleChoice", figures.vehicleChoice);
  json.addSingle("timeOfDay", steppedSecondsAt(clock.microsecondsSinceMidnight));
  json.addString("date", dateText(clock.date));
  return json.text();
}

void writeFiguresJson(const std::string& path, const DebtFigures& figures,
                      const ClockReading& clock) {
  // Built before the file is opened, since opening empties a file that is already there.
  const std::string text = figuresJson(figures, clock);
  // Binary mode keeps the line ends as they are in text on every system.
  std::ofstream file(pathOfText(path), std::ios::binary);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes what is still buffered, so the check below also sees a write that fails late,
  // on a full disk for instance. A failed open shows up there too, because the stream stays in its
  // failed state.
  file.close();
  if (!file) throw std::runtime_error("cannot write the figures to " + escapedForMessage(path));
}

}  // namespace talvex
