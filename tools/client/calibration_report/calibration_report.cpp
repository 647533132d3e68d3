/*
 * Puts into words how the calibration library reads a calibration file against the inputs'
 * measurement names. analyseCalibration cuts the text into lines and asks the library what each
 * line does to which inputs. It then applies the whole text at once for the final values and
 * traces each value back to the last line that set it. explainCalibration builds a Windows-1252
 * report on that analysis: first facts about the file, then each line's fields, matches, near
 * misses and number readings, then each input's outcome.
 */
#include "tools/client/calibration_report/calibration_report.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/client/conversions/text_encoding.h"
#include "tools/client/text_table/texts.h"

namespace modacq_client {

namespace {

using modacq_client::Language;

// One of the report's texts in the language, in Windows-1252, its places filled in.
std::string reportTextIn(Language language, Text text,
                  std::initializer_list<std::string_view> values = {}) {
  // The template is converted to Windows-1252 before filling, and values are inserted unchanged,
  // so they should already be in that encoding.
  return fillIn(windows1252Of(textOf(text, language)), values);
}

// Windows-1252 letters folded to lower case.
unsigned char lowerCase(unsigned char c) {
  // ASCII capitals gain 32; the range 0xC0 to 0xDE, except 0xD7, moves by 32 the same way, and
  // four bytes outside it are mapped one by one; anything else comes back unchanged.
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

// Windows-1252 letters with accents folded to their base letter, case kept.
unsigned char baseLetter(unsigned char c) {
  // Each range of accented bytes collapses onto one base letter, e.g. any byte from 0xC0 to 0xC5
  // becomes 'A'; bytes that match no case pass through.
  if (c >= 0xC0 && c <= 0xC5) return 'A';
  if (c >= 0xE0 && c <= 0xE5) return 'a';
  if (c >= 0xC8 && c <= 0xCB) return 'E';
  if (c >= 0xE8 && c <= 0xEB) return 'e';
  if (c >= 0xCC && c <= 0xCF) return 'I';
  if (c >= 0xEC && c <= 0xEF) return 'i';
  if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8) return 'O';
  if ((c >= 0xF2 && c <= 0xF6) || c == 0xF8) return 'o';
  if (c >= 0xD9 && c <= 0xDC) return 'U';
  if (c >= 0xF9 && c <= 0xFC) return 'u';
  switch (c) {
    case 0xC7: return 'C';
    case 0xE7: return 'c';
    case 0xD1: return 'N';
    case 0xF1: return 'n';
    case 0xDD: case 0x9F: return 'Y';
    case 0xFD: case 0xFF: return 'y';
    case 0x8A: return 'S';
    case 0x9A: return 's';
    case 0x8E: return 'Z';
    case 0x9E: return 'z';
    default: return c;
  }
}

// Accents are folded before case, so with both flags one pass takes 0xC0 to 'A' and then to 'a'.
std::string folded(std::string_view text, bool caseFold, bool accentFold) {
  std::string out(text);
  for (char& ch : out) {
    auto c = static_cast<unsigned char>(ch);
    if (accentFold) c = baseLetter(c);
    if (caseFold) c = lowerCase(c);
    ch = static_cast<char>(c);
  }
  return out;
}

// The text with the two-byte UTF-8 forms of U+0080 to U+00FF turned into single bytes, as a
// text saved as UTF-8 would read had it been saved as Windows-1252.
std::string fromUtf8Latin(std::string_view text) {
  // A lead byte 0xC2 keeps its follower as it is and 0xC3 adds 0x40 to it, so bytes C3 A9 become
  // the single byte 0xE9; a lead byte with no continuation byte 0x80 to 0xBF after it is copied
  // alone.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if ((c == 0xC2 || c == 0xC3) && next >= 0x80 && next <= 0xBF) {
      out += static_cast<char>(c == 0xC2 ? next : next + 0x40);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool contains(std::string_view text, std::string_view part) {
  // An empty part counts as absent, so a name stripped down to nothing is never reported as found.
  return !part.empty() && text.find(part) != std::string_view::npos;
}

// A text between quotes, control bytes shown as <hex>, so blanks and tabs are visible.
std::string quoted(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes below 32 and byte 127 become two capital hex digits in angle brackets, so a tab shows
    // as <09>; bytes from 128 up are kept so that Windows-1252 letters stay readable.
    if (c < 32 || c == 127) {
      out += '<';
      out += digits[c >> 4];
      out += digits[c & 15];
      out += '>';
    } else {
      out += ch;
    }
  }
  out += '"';
  return out;
}

std::string number(double value) {
  char buffer[64];
  // Without a format, to_chars writes the shortest text that reads back as the same double, e.g.
  // 0.1 gives "0.1"; a failure shows as "?".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc{}) return "?";
  return std::string(buffer, result.ptr);
}

std::string numeral(std::size_t n) { return std::to_string(n); }

std::string inputName(Language language, int i, const std::string (&names)[reportInputCount]) {
  return reportTextIn(language, Text::inputName, {std::to_string(i), quoted(names[i])});
}

// What the module reads in a number field, and why it takes no value when it takes none.
std::string numberFieldReading(Language language, std::string_view field) {
  const modacq::NumberFieldReading reading = modacq::readNumberField(field);
  const std::string_view stripped = reading.number;
  // The checks go from the coarsest case: an empty field, then a field of blanks only, then a read
  // with no failure, where an absent value means the number is too large.
  if (field.empty()) return reportTextIn(language, Text::fieldEmpty);
  if (stripped.empty()) return reportTextIn(language, Text::fieldBlank);
  if (reading.failurePosition == 0) {
    if (!reading.value) return reportTextIn(language, Text::fieldTooLarge);
    return reportTextIn(language, Text::fieldRead, {number(*reading.value)});
  }
  // failurePosition counts from 1 within the stripped number; a place at or past its end means the
  // number stopped short.
  const std::size_t place = reading.failurePosition - 1;  // in the stripped field
  if (place >= stripped.size()) return reportTextIn(language, Text::fieldEndsEarly, {quoted(stripped)});
  // Turns the place back into a 1-based column of the whole field, which relies on stripped being
  // a view into field: if "  1,5" is stripped to "1,5" with the failure at 2, place is 1 and the
  // column is 2 + 1 + 1 = 4.
  const std::size_t inField = static_cast<std::size_t>(stripped.data() - field.data()) + place + 1;
  std::string out = reportTextIn(language, Text::fieldRejectedAt,
                        {numeral(inField), quoted(stripped.substr(place, 1))});
  const char bad = stripped[place];
  // The comma is retried as a point; when that reading succeeds the report shows the corrected
  // text, e.g. "1.5" for "1,5", and otherwise it only names the decimal comma.
  if (bad == ',') {
    std::string withPoint(stripped);
    withPoint[place] = '.';
    out += modacq::readNumberField(withPoint).failurePosition == 0
               ? reportTextIn(language, Text::decimalCommaWithPoint, {quoted(withPoint)})
               : reportTextIn(language, Text::decimalComma);
  } else if (modacq::isFieldBlank(bad)) {
    out += reportTextIn(language, Text::blankInside);
  } else if (place > 0) {
    out += reportTextIn(language, Text::nothingAfter);
  }
  return out;
}

// The line of a number field: the field and how the module reads it.
std::string explainNumberField(Language language, Text what, std::string_view field) {
  return reportTextIn(language, what, {quoted(field), numberFieldReading(language, field)}) + "\n";
}

// The near misses of a name field: inputs it does not match though it nearly names them.
void explainNearMisses(std::string& out, Language language, std::string_view nameField,
                       modacq::InputSet matched, const std::string (&names)[reportInputCount]) {
  // The field is folded three ways and read as Latin UTF-8 once, before the loop, so inside it
  // only the names are folded.
  const std::string fieldCase = folded(nameField, true, false);
  const std::string fieldAccent = folded(nameField, false, true);
  const std::string fieldBoth = folded(nameField, true, true);
  const std::string fieldLatin = fromUtf8Latin(nameField);
  for (int i = 0; i < reportInputCount; ++i) {
    const std::string& name = names[i];
    // Only inputs that have a name and were not matched by the field are checked. The first test
    // that holds, in this order, gives the reason, so a name that differs only in case is never
    // reported as an accent miss.
    if (name.empty() || (matched & (1u << i)) != 0) continue;
    std::string why;
    const std::string_view core = modacq::stripFieldBlanks(name);
    if (contains(fieldCase, folded(name, true, false))) {
      why = reportTextIn(language, Text::nearCase);
    } else if (contains(fieldAccent, folded(name, false, true))) {
      why = reportTextIn(language, Text::nearAccents);
    } else if (contains(fieldBoth, folded(name, true, true))) {
      why = reportTextIn(language, Text::nearCaseAndAccents);
    } else if (fieldLatin != nameField && contains(fieldLatin, name)) {
      // Reached only when reading the field as Latin UTF-8 changed it and the unfolded name then
      // appears in it.
      why = reportTextIn(language, Text::nearUtf8);
    } else if (core.size() != name.size() &&
               contains(fieldBoth, folded(core, true, true))) {
      // Reached for names that have blanks to strip, when their stripped core appears in the fully
      // folded field.
      why = reportTextIn(language, Text::nearBlanks, {quoted(name)});
    }
    if (!why.empty()) {
      out += reportTextIn(language, Text::nearMiss, {inputName(language, i, names), why}) + "\n";
    }
  }
}

}  // namespace

std::vector<std::string_view> calibrationLines(std::string_view fileText) {
  std::vector<std::string_view> lines;
  modacq::LineScan scan = modacq::startLines(fileText);
  std::string_view line;
  while (modacq::nextLine(scan, line)) lines.push_back(line);
  return lines;
}

CalibrationAnalysis analyseCalibration(std::string_view fileText,
                                       const std::string (&measurementNames)[reportInputCount]) {
  CalibrationAnalysis analysis;
  // The readable text stops at a zero byte, so a shorter result means one was found, and its
  // length is that byte's 0-based place.
  if (const std::string_view read = modacq::readableCalibrationText(fileText);
      read.size() < fileText.size()) {
    analysis.zeroByteAt = read.size();
  }

  const modacq::NameTable names = modacq::buildNameTable(measurementNames);
  const std::vector<std::string_view> lines = calibrationLines(fileText);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    LineAnalysis line;
    // Numbers start at 1, leaving 0 to mean "no line" in InputOutcome.
    line.number = n + 1;
    line.text = lines[n];
    const modacq::CalibrationLineEffect effect = modacq::calibrationLineEffect(names, line.text);
    // A line that sets nothing gets no effects even when it names inputs; otherwise each input in
    // the reached set gets its own copy of the line's values.
    if (effect.gain || effect.offset || effect.label) {
      for (int i = 0; i < reportInputCount; ++i) {
        if ((effect.reached & (1u << i)) == 0) continue;
        LineEffect& e = line.effects.emplace_back();
        e.input = i;
        e.gain = effect.gain;
        e.offset = effect.offset;
        if (effect.label) e.label = std::string(*effect.label);
      }
    }
    analysis.lines.push_back(std::move(line));
  }

  // The final values from the whole text at once, the way the module applies it at load.
  modacq::InputCalibration calibration = modacq::uncalibratedInputs();
  // The final values come from one pass of the library over the whole text, so the outcome follows
  // the module's own rules rather than a replay of the per-line effects.
  modacq::applyCalibrationLines(fileText, measurementNames, calibration);
  for (int i = 0; i < reportInputCount; ++i) {
    InputOutcome& outcome = analysis.inputs[i];
    outcome.gain = calibration.gain[i];
    outcome.offset = calibration.offset[i];
    outcome.label = calibration.label[i] ? std::string(*calibration.label[i]) : measurementNames[i];
  }
  // Lines are visited in order, so each value's line number ends as the last line that set it, and
  // stays 0 when no line did.
  for (const LineAnalysis& line : analysis.lines) {
    for (const LineEffect& effect : line.effects) {
      InputOutcome& outcome = analysis.inputs[effect.input];
      if (effect.gain) outcome.gainLine = line.number;
      if (effect.offset) outcome.offsetLine = line.number;
      if (effect.label) outcome.labelLine = line.number;
    }
  }
  return analysis;
}

std::string explainCalibration(std::string_view fileText,
                               const std::string (&measurementNames)[reportInputCount],
                               Language language) {
  const auto reportText = [language](Text text, std::initializer_list<std::string_view> values = {}) {
    return reportTextIn(language, text, values);
  };
  const CalibrationAnalysis analysis = analyseCalibration(fileText, measurementNames);
  const modacq::NameTable names = modacq::buildNameTable(measurementNames);
  const std::size_t lineCount = analysis.lines.size();
  // French counts no line as one: "0 ligne".
  const bool oneLine = lineCount == 1 || (lineCount == 0 && language == Language::French);
  std::string out = reportText(oneLine ? Text::fileOneLine : Text::fileLines, {numeral(lineCount)}) + "\n";
  if (analysis.zeroByteAt) {
    out += reportText(Text::zeroByte, {numeral(*analysis.zeroByteAt + 1)});
    const std::size_t z = *analysis.zeroByteAt;
    // Another zero byte two places further on, or a UTF-16 byte order mark at the start, suggests
    // the file was saved as UTF-16.
    if ((z + 2 < fileText.size() && fileText[z + 2] == '\0') ||
        fileText.substr(0, 2) == "\xFF\xFE" || fileText.substr(0, 2) == "\xFE\xFF") {
      out += reportText(Text::seemsUnicode);
    }
    out += "\n";
  }
  if (fileText.substr(0, 3) == "\xEF\xBB\xBF") out += reportText(Text::utf8Mark) + "\n";
  // Only named inputs are listed, each as its number and quoted name, joined by commas; with none
  // named the report says so.
  std::string named;
  for (int i = 0; i < reportInputCount; ++i) {
    if (measurementNames[i].empty()) continue;
    if (!named.empty()) named += ", ";
    named.append(std::to_string(i)).append(" ").append(quoted(measurementNames[i]));
  }
  out += (named.empty() ? reportText(Text::inputsUnnamed) : reportText(Text::inputsNamed, {named})) + "\n";

  for (const LineAnalysis& line : analysis.lines) {
    out += '\n';
    out += reportText(Text::lineHeading, {numeral(line.number), quoted(line.text)}) + "\n";
    if (line.text.empty()) {
      out += reportText(Text::emptyLine) + "\n";
      continue;
    }
    const modacq::CalibrationFields fields = modacq::splitCalibrationLine(line.text);
    const modacq::LineShape shape = modacq::lineShape(line.text);
    // A line without a colon has no fields, so the report stops there after listing any input
    // names found anywhere in the line.
    if (shape == modacq::LineShape::noColon) {
      out += reportText(Text::noColon);
      const modacq::InputSet namedIn = modacq::inputsNamedIn(names, line.text);
      if (namedIn != 0) {
        std::string list;
        for (int i = 0; i < reportInputCount; ++i) {
          if ((namedIn & (1u << i)) == 0) continue;
          if (!list.empty()) list += ' ';
          list += quoted(measurementNames[i]);
        }
        out += reportText(Text::noColonNames, {list});
      }
      out += "\n";
      continue;
    }
    // With one colon the line has only a name and an offset; with more colons, the colon count and
    // the last field are shown, and no offset is read below.
    if (shape == modacq::LineShape::oneColon) {
      out += reportText(Text::fieldsOneColon, {quoted(fields.name), quoted(fields.offset)}) + "\n";
      out += reportText(Text::oneColon) + "\n";
    } else {
      out += reportText(Text::fieldsAll,
                 {quoted(fields.name), quoted(fields.gain), quoted(fields.offset)}) + "\n";
    }
    if (shape == modacq::LineShape::moreColons) {
      const auto colons =
          static_cast<std::size_t>(std::count(line.text.begin(), line.text.end(), ':'));
      out += reportText(Text::moreColons, {numeral(colons), quoted(fields.offset)}) + "\n";
    }

    const modacq::InputSet matched = modacq::inputsNamedIn(names, fields.name);
    if (matched == 0) {
      out += reportText(Text::matchesNone) + "\n";
    } else {
      std::string list;
      for (int i = 0; i < reportInputCount; ++i) {
        if ((matched & (1u << i)) == 0) continue;
        if (!list.empty()) list += ", ";
        list += inputName(language, i, measurementNames);
      }
      out += reportText(Text::matches, {list}) + "\n";
    }
    explainNearMisses(out, language, fields.name, matched, measurementNames);

    // The gain is read unless there is just one colon, and the offset unless there are too many
    // colons.
    if (shape != modacq::LineShape::oneColon) {
      out += explainNumberField(language, Text::gainField, fields.gain);
    }
    if (shape != modacq::LineShape::moreColons) {
      out += explainNumberField(language, Text::offsetField, fields.offset);
    }
    if (const std::optional<std::string_view> label = modacq::labelOf(fields.name)) {
      out += reportText(Text::label, {quoted(*label)}) + "\n";
    } else {
      out += reportText(Text::noLabel) + "\n";
    }

    // A line that matches inputs yet sets nothing on them is called out.
    if (matched != 0 && line.effects.empty()) out += reportText(Text::effectNone) + "\n";
    for (const LineEffect& effect : line.effects) {
      std::string values;
      if (effect.gain) values += reportText(Text::setsGain, {number(*effect.gain)});
      if (effect.offset) values += reportText(Text::setsOffset, {number(*effect.offset)});
      if (effect.label) values += reportText(Text::setsLabel, {quoted(*effect.label)});
      out += reportText(Text::sets, {inputName(language, effect.input, measurementNames), values}) + "\n";
    }
  }

  out += '\n';
  out += reportText(Text::resultHeading) + "\n";
  // A line number of 0 means no line set the value, so the default is named instead.
  const auto from = [&](std::size_t lineNumber) {
    return lineNumber == 0 ? reportText(Text::fromDefault) : reportText(Text::fromLine, {numeral(lineNumber)});
  };
  for (int i = 0; i < reportInputCount; ++i) {
    const InputOutcome& r = analysis.inputs[i];
    const std::string input = std::to_string(i), channel = std::to_string(modacq::channelOfInput(i)),
                      measurement = std::to_string(modacq::measurementOfInput(i));
    // Inputs without a measurement name get a shorter row with gain and offset but no label and no
    // source lines.
    if (measurementNames[i].empty()) {
      out += reportText(Text::resultUnnamed, {input, channel, measurement, number(r.gain),
                                       number(r.offset)}) + "\n";
      continue;
    }
    out += reportText(Text::resultNamed,
               {input, channel, measurement, quoted(measurementNames[i]), number(r.gain),
                from(r.gainLine), number(r.offset), from(r.offsetLine), quoted(r.label),
                from(r.labelLine)}) +
           "\n";
  }
  return out;
}

}  // namespace modacq_client
