/*
 * Turns an ElevatedRequest into command-line arguments and back. The folder and label go as
 * lower-case hex, and numbers go as the shortest text std::to_chars gives. Parsing accepts only
 * that exact form, so each request has a single spelling. The order is fixed: option, kind,
 * language and folder, then the input for a write or reset, then the gain, offset and marked label
 * for a write.
 */
#include "tools/assistant/elevated_request.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace modacq_assistant {
namespace {

constexpr std::string_view kindWrite = "write", kindReset = "reset", kindUndo = "undo";
// The label's hex after a mark, so that an empty label is still an argument of its own.
constexpr char labelMark = 'x';

// Two lower-case digits per byte, high nibble first: the byte 0x1f gives "1f".
std::string hexOf(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

// Upper-case digits give -1, so hex that hexOf did not make is refused.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool bytesOfHex(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}

// to_chars without a format gives the shortest text that reads back as the same double: 0.1 gives
// "0.1" and 2.0 gives "2". The 64-byte buffer holds any double's text.
std::string shortestText(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// Only the text shortestText gives: one spelling for each value, read back exactly.
bool numberOf(const std::string& text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
         shortestText(value) == text;
}

// Only a single digit from 0 to 8 is accepted; the comma expression stores the digit and then
// yields true.
bool inputOf(const std::string& text, int& input) {
  return text.size() == 1 && text[0] >= '0' && text[0] <= '8' && (input = text[0] - '0', true);
}

}  // namespace

std::vector<std::string> elevatedArguments(const ElevatedRequest& request) {
  std::vector<std::string> arguments{std::string(elevatedOption)};
  const std::string_view kind = request.kind == ElevatedRequest::Write   ? kindWrite
                                : request.kind == ElevatedRequest::Reset ? kindReset
                                                                         : kindUndo;
  arguments.emplace_back(kind);
  arguments.emplace_back(request.french ? "fr" : "en");
  arguments.push_back(hexOf(request.folder));
  // Undo carries no input. Reset stops before the numbers, so its gain, offset and label are never
  // sent.
  if (request.kind == ElevatedRequest::Undo) return arguments;
  arguments.push_back(std::to_string(request.input));
  if (request.kind == ElevatedRequest::Reset) return arguments;
  arguments.push_back(shortestText(request.gain));
  arguments.push_back(shortestText(request.offset));
  // The mark keeps an empty label a non-empty argument: an empty label is sent as "x".
  arguments.push_back(labelMark + hexOf(request.label));
  return arguments;
}

// The count for the kind is checked before arguments 4 to 7 are indexed, and `request` is assigned
// only once every argument has been accepted.
bool parseElevatedArguments(const std::vector<std::string>& arguments, ElevatedRequest& request) {
  if (arguments.size() < 4 || arguments[0] != elevatedOption) return false;
  ElevatedRequest read;
  const std::string& kind = arguments[1];
  std::size_t count = 0;
  if (kind == kindWrite) {
    read.kind = ElevatedRequest::Write;
    count = 8;
  } else if (kind == kindReset) {
    read.kind = ElevatedRequest::Reset;
    count = 5;
  } else if (kind == kindUndo) {
    read.kind = ElevatedRequest::Undo;
    count = 4;
  } else {
    return false;
  }
  if (arguments.size() != count) return false;
  if (arguments[2] != "en" && arguments[2] != "fr") return false;
  read.french = arguments[2] == "fr";
  if (arguments[3].empty() || !bytesOfHex(arguments[3], read.folder)) return false;
  // A zero byte in the folder is refused, even though the hex could carry one.
  if (read.folder.find('\0') != std::string::npos) return false;
  if (read.kind != ElevatedRequest::Undo && !inputOf(arguments[4], read.input)) return false;
  if (read.kind == ElevatedRequest::Write) {
    const std::string& label = arguments[7];
    if (!numberOf(arguments[5], read.gain) || !numberOf(arguments[6], read.offset) ||
        label.empty() || label[0] != labelMark || !bytesOfHex(label.substr(1), read.label)) {
      return false;
    }
  }
  request = std::move(read);
  return true;
}

}  // namespace modacq_assistant
