/*
 * Holds the one Bench record and the three ways of loading a scenario into it. Each load parses
 * first and calls apply only on success. apply replaces the scenario and restarts the acquisition
 * counts, the product-query memory, the log and the error message. A failed parse therefore leaves
 * all of these but lastError as they were, and hangReplacement is never touched.
 */
#include "vendor_stand_in/bench.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

namespace simulator {
namespace {

// A device scan over 20,000 indices logs as many lines; room for them up front.
constexpr size_t logReserve = 32768;
// The reserve must fit within the ring's capacity.
static_assert(logReserve <= callLogCapacity);

void apply(Bench& b, Scenario scenario) {
  b.scenario = std::move(scenario);
  b.acquisitions = {};
  b.productQueryJustBefore.reset();
  clearLines(b.log);
  // Reserving here spares the first long scan repeated reallocation as the log grows.
  b.log.slots.reserve(logReserve);
  b.lastError.clear();
}

bool refuse(Bench& b, std::string message, std::string* error) {
  b.lastError = std::move(message);
  if (error != nullptr) *error = b.lastError;
  return false;
}

}  // namespace

Bench& bench() {
  // A function-local static is built once, on the first call, by this lambda.
  static Bench b = [] {
    Bench fresh;
    loadDefault(fresh);
    // The error pointer is null, so a bad file leaves the default scenario in force and the reason
    // only in lastError; an empty variable counts as unset.
    if (const char* path = std::getenv("PASCO_SIM_SCENARIO"); path != nullptr && *path != '\0')
      loadFile(fresh, path, nullptr);
    return fresh;
  }();
  return b;
}

bool loadJson(Bench& b, std::string_view json, std::string* error) {
  std::string message;
  auto scenario = parseScenario(json, message);
  if (!scenario) return refuse(b, std::move(message), error);
  apply(b, std::move(*scenario));
  return true;
}

bool loadFile(Bench& b, const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse(b, path + ": cannot be opened", error);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string message;
  auto scenario = parseScenario(text, message);
  if (!scenario) return refuse(b, path + ": " + message, error);
  apply(b, std::move(*scenario));
  return true;
}

void loadDefault(Bench& b) {
  std::string unused;
  // The built-in JSON is expected to parse; value() throws if it does not.
  apply(b, parseScenario(defaultScenarioJson(), unused).value());
}

}  // namespace simulator
