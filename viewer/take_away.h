// The readings a teacher takes away from the window: the table as text a spreadsheet pastes into
// columns, and the plotted history as a CSV file with the probe's columns. Portable.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "client/local_time.h"
#include "viewer/reading_history.h"
#include "viewer/view_format.h"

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

// The table as the window shows it (calibrated values with the decimals of one raw count, the
// raw reading through the file's gain and offset beside the driver's): a
// header row and one row per input, cells separated by tabs, rows ended by CR LF; an input
// without reading has empty value cells. A tab or line end inside a label becomes a space.
std::wstring tableCopyText(const TableRow (&rows)[inputCount], Language language);

using modacq_client::LocalTime;  // the local time of a round

// What the window keeps of each round beside the readings, for the CSV file.
struct RoundStamp {
  double seconds = 0;  // the round's time line, as the readings' samples
  int round = 0;
  LocalTime time;
  double readingMs = 0;  // the round's reads
};

// Adds the round and forgets those older than the history's window, as addSample does.
void addRoundStamp(std::deque<RoundStamp>& stamps, const RoundStamp& stamp, double windowSeconds);

// One input written to the CSV file, under "input N label".
struct CsvInput {
  int input = 0;
  std::string label;  // Windows-1252: the stored label (nead), or nea when it has none
};

// The kept rounds as the probe's --csv writes its rounds: UTF-8 with a byte order mark, a header
// row "timestamp, round, input N label..., duration (ms)", then one row per round: the local time
// in ISO 8601 with milliseconds, the round number, each input's calibrated value exactly (an
// empty cell where the round kept none) and the reads' milliseconds; rows ended by CR LF. In
// English a comma between cells and a point in numbers; in French a semicolon and a comma, as
// French spreadsheets read them. A cell holding the separator, a quote or a line end is quoted.
std::string readingsCsv(const History& history, const std::deque<RoundStamp>& stamps,
                        const std::vector<CsvInput>& inputs, Language language);

// The file name the Save dialog proposes: readings-YYYY-MM-DD-HHMM.csv.
std::wstring readingsFileName(const LocalTime& time);

}  // namespace modacq_view
