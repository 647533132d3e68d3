#include "assistant/elevated_write.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace modacq_assistant {
namespace {

using nlohmann::json;

std::string hexOf(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

std::string bytesOf(const json& value) {
  const std::string hex = value.get<std::string>();
  if (hex.size() % 2 != 0) throw std::invalid_argument("odd hex");
  std::string bytes(hex.size() / 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned byte = 0;
    const auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, byte, 16);
    if (error != std::errc() || end != hex.data() + 2 * i + 2) throw std::invalid_argument("hex");
    bytes[i] = static_cast<char>(byte);
  }
  return bytes;
}

std::string bitsOf(double value) { return std::to_string(std::bit_cast<std::uint64_t>(value)); }
double doubleOf(const json& value) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(value.get<std::string>())));
}

json stateJson(const FileState& s) {
  return {{"exists", s.exists}, {"bytes", hexOf(s.bytes)}, {"timeKnown", s.time.known},
          {"time", std::to_string(s.time.ticks)}};
}
FileState stateOf(const json& j) {
  FileState s;
  s.exists = j.at("exists").get<bool>();
  s.bytes = bytesOf(j.at("bytes"));
  s.time.known = j.at("timeKnown").get<bool>();
  s.time.ticks = std::stoll(j.at("time").get<std::string>());
  return s;
}

json linesJson(const std::vector<std::string>& lines) {
  json list = json::array();
  for (const std::string& line : lines) list.push_back(hexOf(line));
  return list;
}
std::vector<std::string> linesOf(const json& j) {
  std::vector<std::string> lines;
  for (const json& line : j) lines.push_back(bytesOf(line));
  return lines;
}

}  // namespace

std::string elevatedJobText(const FileJob& job) {
  json inputs = json::array();
  for (int i = 0; i < inputCount; ++i) {
    inputs.push_back({{"name", hexOf(job.inputs.measurementNames[i])},
                      {"present", job.inputs.present[i]}});
  }
  const json text = {
      {"folder", job.folder},
      {"inputs", inputs},
      {"request",
       {{"input", job.request.input}, {"reset", job.request.resetToDefaults},
        {"gain", bitsOf(job.request.gain)}, {"offset", bitsOf(job.request.offset)},
        {"label", hexOf(job.request.label)}}},
      {"old", stateJson(job.old)},
      {"newText", hexOf(job.plan.newText)},
      {"addedLines", linesJson(job.plan.addedLines)},
  };
  return text.dump(1);
}

bool readElevatedJob(std::string_view text, FileJob& job, std::string& problem) {
  try {
    const json j = json::parse(text);
    FileJob read;
    read.kind = FileJob::Write;
    read.usesShownPlan = true;
    read.folder = j.at("folder").get<std::string>();
    const json& inputs = j.at("inputs");
    if (!inputs.is_array() || inputs.size() != inputCount) throw std::invalid_argument("inputs");
    for (int i = 0; i < inputCount; ++i) {
      read.inputs.measurementNames[i] = bytesOf(inputs[i].at("name"));
      read.inputs.present[i] = inputs[i].at("present").get<bool>();
    }
    const json& request = j.at("request");
    read.request.input = request.at("input").get<int>();
    read.request.resetToDefaults = request.at("reset").get<bool>();
    read.request.gain = doubleOf(request.at("gain"));
    read.request.offset = doubleOf(request.at("offset"));
    read.request.label = bytesOf(request.at("label"));
    read.old = stateOf(j.at("old"));
    read.plan.newText = bytesOf(j.at("newText"));
    read.plan.addedLines = linesOf(j.at("addedLines"));
    job = std::move(read);
    return true;
  } catch (const std::exception& e) {
    problem = e.what();
    return false;
  }
}

namespace {
// Bits from the lowest: fault 3, step 4, store error 4, read error 4, read-back error 4, then
// the flags written, original made, previous kept, old only at backup, nothing to write, wrote.
constexpr unsigned faultShift = 0, stepShift = 3, errorShift = 7, readShift = 11, backShift = 15,
                   flagShift = 19, flagCount = 6;

unsigned kindBits(const FileError& e) { return static_cast<unsigned>(e.kind); }
}  // namespace

unsigned elevatedExitCode(const FileJobResult& result) {
  const StoreResult& s = result.write.store;
  const unsigned flags = (s.written ? 1u : 0u) | (s.originalMade ? 2u : 0u) |
                         (s.previousKept ? 4u : 0u) | (s.oldOnlyAtBackup ? 8u : 0u) |
                         (result.nothingToWrite ? 16u : 0u) | (result.wrote ? 32u : 0u);
  return static_cast<unsigned>(result.write.fault) << faultShift |
         static_cast<unsigned>(s.failedStep) << stepShift | kindBits(s.error) << errorShift |
         kindBits(result.readError) << readShift | kindBits(result.write.readBack) << backShift | flags << flagShift;
}

bool resultOfExitCode(unsigned code, FileJobResult& result) {
  if (code >> (flagShift + flagCount) != 0) return false;
  const auto field = [code](unsigned shift, unsigned bits) { return (code >> shift) & ((1u << bits) - 1); };
  const unsigned fault = field(faultShift, 3), step = field(stepShift, 4);
  const unsigned kinds[3] = {field(errorShift, 4), field(readShift, 4), field(backShift, 4)};
  if (fault > static_cast<unsigned>(ProvenWriteFault::ReadBackDiffers) ||
      step > static_cast<unsigned>(StoreStep::Remove)) {
    return false;
  }
  for (const unsigned kind : kinds) {
    if (kind > static_cast<unsigned>(FileErrorKind::Other)) return false;
  }
  FileJobResult read;
  read.write.fault = static_cast<ProvenWriteFault>(fault);
  StoreResult& s = read.write.store;
  s.failedStep = static_cast<StoreStep>(step);
  s.error.kind = static_cast<FileErrorKind>(kinds[0]);
  read.readError.kind = static_cast<FileErrorKind>(kinds[1]);
  read.write.readBack.kind = static_cast<FileErrorKind>(kinds[2]);
  bool* flags[flagCount] = {&s.written, &s.originalMade, &s.previousKept, &s.oldOnlyAtBackup,
                            &read.nothingToWrite, &read.wrote};
  for (unsigned i = 0; i < flagCount; ++i) *flags[i] = field(flagShift + i, 1) != 0;
  result = std::move(read);
  return true;
}

}  // namespace modacq_assistant
