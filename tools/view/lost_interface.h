// Whether the interface has stopped answering: the reading thread posts a round as soon as the
// driver's reads return, so when none has come back for a few seconds while rounds are due, a
// vendor call is not returning and the values shown are the last ones it gave. The window's
// timer asks; this decides and says it. Portable: the clock is given.
#pragma once

#include <string>

#include "tools/client/conversions/local_time.h"
#include "tools/client/language/ui_language.h"

namespace modacq_view {

// Silence longer than this, while rounds are due, is a lost interface. A round of nine inputs
// takes under a second; a round that has not come back in five is not coming.
inline constexpr double lostAfterSeconds = 5;

// What the window last heard from the reading thread, on its own clock (seconds of a clock
// that only goes forward) and as the teacher's clock showed it then.
struct ReaderHeard {
  bool roundsDue = false;  // the driver is loaded: the thread reads round after round
  double seconds = 0;
  modacq_client::LocalTime at;
};

// A round or a load has come back (roundsDue: the driver is loaded, rounds follow).
void heardFromReader(ReaderHeard& heard, bool roundsDue, double nowSeconds,
                     const modacq_client::LocalTime& now);

struct Silence {
  bool lost = false;
  double seconds = 0;  // since the last answer, when lost
};

Silence silenceAt(const ReaderHeard& heard, double nowSeconds);

// The status line while lost: since when the interface has not answered, for how long, and
// that the values shown date from then. Empty when not lost.
std::wstring silenceText(const ReaderHeard& heard, const Silence& silence,
                         modacq_client::Language language);

// A length of time as the status line says it: "12 s", "3 min 05 s", "2 h 07 min".
std::wstring durationText(double seconds, modacq_client::Language language);

}  // namespace modacq_view
