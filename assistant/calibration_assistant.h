#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
namespace modacq_assistant {
struct ReferencePoint { double raw = 0; double value = 0; };  // raw: the ea reading taken when steady; value: typed
enum class TwoPointFault { None, NotFinite, RawTooClose };
struct TwoPointResult { TwoPointFault fault = TwoPointFault::None; double gain = 1; double offset = 0; };
TwoPointResult gainAndOffset(const ReferencePoint& first, const ReferencePoint& second);
struct SteadinessRule { std::size_t readings = 10; double maxSpread = 0; };  // raw counts
struct Steadiness { std::size_t count = 0; double spread = 0; double mean = 0; bool steady = false; };
Steadiness steadinessOf(const std::vector<double>& recent, const SteadinessRule& rule);  // oldest first
constexpr int inputCount = 9;
struct ConnectedInputs { std::string measurementNames[inputCount]; bool present[inputCount] = {}; };  // names without "C0:" prefix
struct InputCalibrationNow { double gain = 1; double offset = 0; std::string label; };
struct CalibrationRequest { int input = 0; bool resetToDefaults = false; double gain = 1; double offset = 0; std::string label; };  // label Windows-1252; empty: measurement name
enum class PlanFault { None, InputAbsent, SameNameElsewhere, LabelCannotBeWritten, NotFinite };
struct CalibrationPlan { PlanFault fault = PlanFault::None; std::vector<int> sharedWith; std::string newText; std::vector<std::string> addedLines; };
CalibrationPlan planCalibration(std::string_view oldText, const ConnectedInputs& inputs, const CalibrationRequest& request);
void calibrationOf(std::string_view text, const ConnectedInputs& inputs, InputCalibrationNow (&out)[inputCount]);
std::vector<int> inputsDisproved(std::string_view oldText, std::string_view newText, const ConnectedInputs& inputs, const CalibrationRequest& request);  // empty: proved
enum class WriteFault { None, CannotReadOld, CannotWriteNew, CannotKeepCopy, CannotReplace };
struct WriteResult { WriteFault fault = WriteFault::None; std::string systemMessage; };  // UTF-8
bool readCalibrationFile(const std::string& folderUtf8, std::string& text, WriteResult& result);  // absent file: empty text
WriteResult writeCalibrationFile(const std::string& folderUtf8, std::string_view text);  // new file beside, old kept as sens_dat.dat.bak, moved into place; old untouched on failure
}
