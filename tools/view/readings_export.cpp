/*
 * Turns what the window keeps of its rounds into text to take away. keepReadings and
 * forgetReadings maintain a ReadingsKept: its table rows, its plotted flags, and time stamps
 * trimmed to the history's window by addRoundStamp. tableCopyText writes the rows tab-separated.
 * csvInputsOf picks the plotted inputs, and readingsCsv then writes one row per kept stamp,
 * matching each input's history samples by time.
 */
#include "tools/view/readings_export.h"

#include <cstdio>

#include "tools/client/conversions/csv_cell.h"
#include "tools/client/conversions/text_encoding.h"
#include "tools/view/plot_choice.h"
#include "tools/view/view_format.h"

namespace modacq_view {

namespace {

// A tab or line end inside a label would otherwise split a cell or a row of the copied text.
std::wstring oneLine(std::wstring text) {
  for (wchar_t& c : text) {
    if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
  }
  return text;
}


}  // namespace

std::wstring tableCopyText(const TableRow (&rows)[inputCount], Language language) {
  std::wstring out;
  for (const Text heading : {Text::columnInput, Text::columnLiveLabel, Text::columnStoredLabel,
                             Text::columnRaw, Text::columnCalibrated, Text::columnExpected}) {
    if (!out.empty()) out += L'\t';
    out += textOf(heading, language);
  }
  out += L"\r\n";
  for (int input = 0; input < inputCount; ++input) {
    const TableRow& row = rows[input];
    out += std::to_wstring(input) + L'\t' + oneLine(utf16FromWindows1252(row.liveLabel)) +
           L'\t' + oneLine(utf16FromWindows1252(row.storedLabel)) + L'\t';
    if (row.read) {
      out += rawCellText(row) + L'\t' + calibratedCellText(row, language) + L'\t' +
             expectedCellText(row, language);
    } else {
      // With the tab already written after the stored label, these two tabs make the three value
      // cells empty, so every row still has six cells.
      out += L"\t\t";
    }
    out += L"\r\n";
  }
  return out;
}

void addRoundStamp(std::deque<RoundStamp>& stamps, const RoundStamp& stamp, double windowSeconds) {
  stamps.push_back(stamp);
  // Stamps arrive in time order, so the old ones sit at the front. A stamp exactly windowSeconds
  // older is kept. Example: window 10 and a new stamp at 25 drop every stamp before 15.
  while (!stamps.empty() && stamps.front().seconds < stamp.seconds - windowSeconds) {
    stamps.pop_front();
  }
}

void forgetReadings(ReadingsKept& kept, const CalibrationInForce& calibration) {
  startRows(kept.rows, calibration);
  kept.stamps.clear();
}

void keepReadings(ReadingsKept& kept, const RoundReport& round, const bool (&chosen)[inputCount],
                  const bool (&present)[inputCount], const LocalTime& time, double windowSeconds) {
  keepRound(kept.rows, round);
  for (int input = 0; input < inputCount; ++input) {
    // Recomputed each round, so the CSV holds the inputs plotted at the last kept round.
    kept.plotted[input] = plotted(chosen[input], present[input]);
  }
  addRoundStamp(kept.stamps, {round.seconds, round.round, time, round.readingMs}, windowSeconds);
}

std::vector<CsvInput> csvInputsOf(const ReadingsKept& kept) {
  std::vector<CsvInput> inputs;
  for (int input = 0; input < inputCount; ++input) {
    if (!kept.plotted[input]) continue;
    const TableRow& row = kept.rows[input];
    // The stored label when it is not empty, else the live label.
    inputs.push_back({input, row.storedLabel.empty() ? row.liveLabel : row.storedLabel});
  }
  return inputs;
}

std::string readingsCsv(const History& history, const std::deque<RoundStamp>& stamps,
                        const std::vector<CsvInput>& inputs, Language language) {
  // French numbers use a decimal comma, so the cells are split by a semicolon instead.
  const char separator = language == Language::French ? ';' : ',';
  auto number = [language](double value) {
    return modacq_client::utf8FromUtf16(exactText(value, language));
  };
  // The leading three bytes are UTF-8's byte order mark.
  std::string out = "\xEF\xBB\xBFtimestamp";
  out.append(1, separator).append("round");
  for (const CsvInput& in : inputs) {
    std::string name = "input ";
    name += std::to_string(in.input);
    if (!in.label.empty()) {
      name += ' ';
      name += modacq_client::utf8FromWindows1252(in.label);
    }
    out.append(1, separator).append(modacq_client::csvCell(name, separator));
  }
  out.append(1, separator).append(modacq_client::csvCell("duration (ms)", separator)).append("\r\n");
  // The samples of each input are in time order, as the rounds are: one cursor per input.
  std::vector<std::size_t> next(inputs.size(), 0);
  for (const RoundStamp& stamp : stamps) {
    out += modacq_client::isoLocalTimeText(stamp.time);
    out.append(1, separator).append(std::to_string(stamp.round));
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      out += separator;
      const int input = inputs[k].input;
      // An input number outside the table leaves its cell empty instead of indexing the history.
      if (input < 0 || input >= inputCount) continue;
      const auto& samples = history.inputs[input];
      while (next[k] < samples.size() && samples[next[k]].seconds < stamp.seconds) ++next[k];
      if (next[k] < samples.size() && samples[next[k]].seconds == stamp.seconds) {
        out += number(samples[next[k]].value);
      }
    }
    out.append(1, separator).append(number(stamp.readingMs)).append("\r\n");
  }
  return out;
}

std::wstring readingsFileName(const LocalTime& t) {
  wchar_t buffer[64];
  // Fields are zero-padded, so a time of 9:05 gives 0905. The swprintf count of 64 bounds the
  // write to the buffer.
  std::swprintf(buffer, 64, L"readings-%04d-%02d-%02d-%02d%02d.csv", t.year, t.month, t.day,
                t.hour, t.minute);
  return buffer;
}

}  // namespace modacq_view
