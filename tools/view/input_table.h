// The inputs' table as the window shows it and as the readings taken away write it: one row per
// input, kept from the load and the rounds, and the text of each of its value cells. Portable.
#pragma once

#include <cstdint>
#include <string>

#include "tools/view/calibration_in_force.h"
#include "tools/view/reports.h"
#include "tools/view/view_format.h"

namespace modacq_view {

// One row of the inputs' table as the window has it.
struct TableRow {
  std::string liveLabel;    // nea, Windows-1252 as the driver gives it
  std::string storedLabel;  // nead
  bool read = false;        // a reading came in for this input
  std::int32_t raw = 0;     // ea
  double calibrated = 0;    // ead
  double gain = 1;          // what one raw count is worth, for the decimals shown
  double offset = 0;        // with the gain, the file's calibration in force
};

// A new load: no readings yet, each row with the gain and offset the file gives its input.
void startRows(TableRow (&rows)[inputCount], const CalibrationInForce& calibration);

// A round's labels and, for the inputs it read, its readings.
void keepRound(TableRow (&rows)[inputCount], const RoundReport& round);

// The raw reading, as typed by the driver.
std::wstring rawCellText(const TableRow& row);
// The driver's calibrated value (ead) with the decimals one raw count is worth.
std::wstring calibratedCellText(const TableRow& row, Language language);
// The same raw reading through the file's gain and offset, with the same decimals: beside the
// driver's value, which comes from an acquisition of its own.
std::wstring expectedCellText(const TableRow& row, Language language);

}  // namespace modacq_view
