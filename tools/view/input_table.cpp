/*
 * Keeps one row per input: startRows resets each row to its load's gain and offset, and keepRound
 * updates labels every round but readings only for inputs read, so an unread input keeps its last
 * reading. The cell texts format values with the decimals the gain gives.
 */
#include "tools/view/input_table.h"

#include "driver/acquisition/calibration/calibrated_value.h"

namespace modacq_view {

void startRows(TableRow (&rows)[inputCount], const CalibrationInForce& calibration) {
  for (int input = 0; input < inputCount; ++input) {
    // The reset drops the previous load's readings.
    rows[input] = TableRow{};
    rows[input].gain = calibration.inputs[input].gain;
    rows[input].offset = calibration.inputs[input].offset;
  }
}

void keepRound(TableRow (&rows)[inputCount], const RoundReport& round) {
  for (int input = 0; input < inputCount; ++input) {
    TableRow& row = rows[input];
    // Labels are taken even for inputs this round did not read.
    row.liveLabel = round.liveLabel[input];
    row.storedLabel = round.storedLabel[input];
    if (!round.read[input]) continue;
    row.read = true;
    row.raw = round.raw[input];
    row.calibrated = round.calibrated[input];
  }
}

std::wstring rawCellText(const TableRow& row) { return std::to_wstring(row.raw); }

std::wstring calibratedCellText(const TableRow& row, Language language) {
  return readingText(row.calibrated, row.gain, language);
}

std::wstring expectedCellText(const TableRow& row, Language language) {
  // Recomputes the value from the raw reading with the file's gain and offset, to set beside the
  // driver's own calibrated value.
  return readingText(modacq::calibratedValue(row.raw, row.gain, row.offset), row.gain,
                     language);
}

}  // namespace modacq_view
