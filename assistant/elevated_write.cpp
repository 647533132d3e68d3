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

json errorJson(const FileError& e) {
  return {{"kind", static_cast<int>(e.kind)}, {"message", e.systemMessage}};
}
FileError errorOf(const json& j) {
  const int kind = j.at("kind").get<int>();
  if (kind < 0 || kind > static_cast<int>(FileErrorKind::Other)) throw std::invalid_argument("kind");
  return {static_cast<FileErrorKind>(kind), j.at("message").get<std::string>()};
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

std::string elevatedResultText(const FileJobResult& result) {
  const StoreResult& s = result.write.store;
  json disproved = json::array();
  for (const int input : result.write.disproved) disproved.push_back(input);
  const json text = {
      {"readError", errorJson(result.readError)},
      {"nothingToWrite", result.nothingToWrite},
      {"wrote", result.wrote},
      {"fault", static_cast<int>(result.write.fault)},
      {"step", static_cast<int>(s.failedStep)},
      {"error", errorJson(s.error)},
      {"written", s.written},
      {"originalMade", s.originalMade},
      {"previousKept", s.previousKept},
      {"oldOnlyAtBackup", s.oldOnlyAtBackup},
      {"targetPath", s.targetPath},
      {"originalPath", s.originalPath},
      {"backupPath", s.backupPath},
      {"readBack", errorJson(result.write.readBack)},
      {"disproved", disproved},
  };
  return text.dump(1);
}

bool readElevatedResult(std::string_view text, FileJobResult& result) {
  try {
    const json j = json::parse(text);
    FileJobResult read;
    read.readError = errorOf(j.at("readError"));
    read.nothingToWrite = j.at("nothingToWrite").get<bool>();
    read.wrote = j.at("wrote").get<bool>();
    const int fault = j.at("fault").get<int>();
    const int step = j.at("step").get<int>();
    if (fault < 0 || fault > static_cast<int>(ProvenWriteFault::NotProvedAfter) || step < 0 ||
        step > static_cast<int>(StoreStep::Remove)) {
      return false;
    }
    read.write.fault = static_cast<ProvenWriteFault>(fault);
    StoreResult& s = read.write.store;
    s.failedStep = static_cast<StoreStep>(step);
    s.error = errorOf(j.at("error"));
    s.written = j.at("written").get<bool>();
    s.originalMade = j.at("originalMade").get<bool>();
    s.previousKept = j.at("previousKept").get<bool>();
    s.oldOnlyAtBackup = j.at("oldOnlyAtBackup").get<bool>();
    s.targetPath = j.at("targetPath").get<std::string>();
    s.originalPath = j.at("originalPath").get<std::string>();
    s.backupPath = j.at("backupPath").get<std::string>();
    read.write.readBack = errorOf(j.at("readBack"));
    for (const json& input : j.at("disproved")) read.write.disproved.push_back(input.get<int>());
    result = std::move(read);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace modacq_assistant
