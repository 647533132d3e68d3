// The built-in bench, in force until a scenario is loaded: a PowerLink (a three-channel
// interface) at device index 0 with a voltage sensor on channel 0, nothing on channel 1 and
// the pH sensor on channel 2. Values drift from one acquisition to the next so that a demo
// shows live readings. A sample size of 4 makes the module ask for 12 bytes, enough to carry
// all three measurement fields.
#include "vendor_stand_in/scenario.h"

namespace simulator {

std::string_view defaultScenarioJson() {
  return R"({
  "description": "Classroom bench: PowerLink, voltage sensor on channel 0, pH sensor on channel 2",
  "handle": 1,
  "numChannels": 3,
  "devices": [ { "index": 0, "productId": 5 } ],
  "sleep": true,
  "channels": [
    {
      "exist": 1,
      "sensorName": "Voltage Sensor",
      "measurements": [ { "name": "Voltage" }, { "name": "Voltage Average" },
                        { "name": "Voltage Range" } ],
      "sampleSize": 4,
      "signals": [
        { "kind": "sine", "amplitude": 250000, "period": 50, "offset": 0 },
        { "kind": "ramp", "start": -500000, "step": 250 },
        { "kind": "constant", "value": 100000 }
      ]
    },
    { "exist": 0 },
    {
      "exist": 1,
      "sensorName": "ph/ORP/ISE Temperature Sensor",
      "measurements": [ { "name": "pH" }, { "name": "Temperature" }, { "name": "Potential" } ],
      "sampleSize": 4,
      "signals": [
        { "kind": "sine", "amplitude": 1500, "period": 600, "offset": 70000 },
        { "kind": "ramp", "start": 21000, "step": 2 },
        { "kind": "sine", "amplitude": 4000, "period": 900, "offset": 150000 }
      ]
    }
  ]
})";
}

}  // namespace simulator
