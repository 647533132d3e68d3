// The readings a teacher takes away from the window: what the window keeps of each round for
// them, the table as text a spreadsheet pastes into columns, and the plotted history as a CSV
// file with the probe's columns. Portable.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tools/client/conversions/local_time.h"
#include "tools/view/input_table.h"
#include "tools/view/reading_history.h"
#include "tools/view/view_format.h"

namespace modacq_view {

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

// What the window keeps to take away: the table as shown, the plotted inputs, and the rounds
// kept beside the history.
struct ReadingsKept {
  TableRow rows[inputCount];
  bool plotted[inputCount] = {};
  std::deque<RoundStamp> stamps;
};

// A new load: no rounds, the rows with the calibration the file gives.
void forgetReadings(ReadingsKept& kept, const CalibrationInForce& calibration);

// A round as the table shows it and the CSV file writes it, at local time `time`; the inputs
// plotted now are those the file will hold.
void keepReadings(ReadingsKept& kept, const RoundReport& round, const bool (&chosen)[inputCount],
                  const bool (&present)[inputCount], const LocalTime& time, double windowSeconds);

// The plotted inputs as the CSV file names them: the stored label, else the measurement name.
std::vector<CsvInput> csvInputsOf(const ReadingsKept& kept);

// The file name the Save dialog proposes: readings-YYYY-MM-DD-HHMM.csv.
std::wstring readingsFileName(const LocalTime& time);

}  // namespace modacq_view
