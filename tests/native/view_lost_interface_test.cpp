// When the interface stops answering: the rule on the window's clock, given here, and the
// sentence the status line shows, in both languages.
#include <gtest/gtest.h>

#include "tools/client/text_table/texts.h"
#include "tools/view/lost_interface.h"

namespace {

using namespace modacq_view;
using modacq_client::Language;
using modacq_client::LocalTime;

// The wall-clock time of the last answer, which the status sentence shows as 09:05:03.
const LocalTime lastAnswer{2026, 12, 17, 9, 5, 3, 42};

// Records an answer heard at `seconds` on the window's clock, with or without rounds being due.
ReaderHeard heardAt(double seconds, bool roundsDue = true) {
  ReaderHeard heard;
  heardFromReader(heard, roundsDue, seconds, lastAnswer);
  return heard;
}

// Lost starts exactly at lostAfterSeconds and not a millisecond before. It never starts while no
// round is due, nor when the clock reads earlier than the answer. When lost, the silence lasts the
// time now minus the time heard.
TEST(LostInterface, LostOnlyWhenRoundsAreDueAndNoneCameBackForTheThreshold) {
  struct Case {
    const char* what;
    bool roundsDue;
    double heard, now;
    bool lost;
  };
  const Case cases[] = {
      {"just heard", true, 100, 100, false},
      {"a slow round", true, 100, 100 + lostAfterSeconds - 0.001, false},
      {"at the threshold", true, 100, 100 + lostAfterSeconds, true},
      {"minutes later", true, 100, 400, true},
      {"no driver loaded: no round is due", false, 100, 400, false},
      {"a clock read before the answer", true, 100, 90, false},
  };
  for (const Case& c : cases) {
    const Silence silence = silenceAt(heardAt(c.heard, c.roundsDue), c.now);
    EXPECT_EQ(silence.lost, c.lost) << c.what;
    if (c.lost) {
      EXPECT_DOUBLE_EQ(silence.seconds, c.now - c.heard) << c.what;
    }
  }
}

// An answer at 131 clears the silence found at 130 and starts the threshold again from 131. A
// later record without rounds due keeps it from ever being lost.
TEST(LostInterface, ARoundThatComesBackEndsTheSilence) {
  ReaderHeard heard = heardAt(100);
  ASSERT_TRUE(silenceAt(heard, 130).lost);
  heardFromReader(heard, true, 131, {2026, 12, 17, 9, 5, 31, 0});
  EXPECT_FALSE(silenceAt(heard, 132).lost);
  EXPECT_TRUE(silenceAt(heard, 131 + lostAfterSeconds).lost);
  // A load without a driver: nothing is due, however long.
  heardFromReader(heard, false, 140, lastAnswer);
  EXPECT_FALSE(silenceAt(heard, 10000).lost);
}

// Durations are cut, not rounded: 12.7 s shows "12 s". Past an hour the seconds are dropped, so 2
// h 7 min 59 s shows "2 h 07 min", and French puts no-break spaces before the units.
TEST(LostInterface, TheSentenceSaysSinceWhenForHowLongAndThatTheValuesAreOld) {
  struct Case {
    Language language;
    double silent;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {Language::English, 12.7,
       L"The interface has not answered since 09:05:03 (12 s ago): the values shown are from "
       L"then, not current"},
      {Language::English, 125,
       L"The interface has not answered since 09:05:03 (2 min 05 s ago): the values shown are "
       L"from then, not current"},
      {Language::French, 3600 * 2 + 7 * 60 + 59,
       L"L'interface ne r\u00E9pond plus depuis 09:05:03 (il y a 2\u00A0h 07\u00A0min) : les valeurs "
       L"affich\u00E9es datent de ce moment-l\u00E0, elles ne sont plus actuelles"},
  };
  for (const Case& c : cases) {
    const ReaderHeard heard = heardAt(50);
    EXPECT_EQ(silenceText(heard, silenceAt(heard, 50 + c.silent), c.language), c.expected);
  }
  const ReaderHeard heard = heardAt(50);
  // One second after the answer there is no silence, so the sentence is empty.
  EXPECT_EQ(silenceText(heard, silenceAt(heard, 51), Language::French), L"") << "not lost";
}

// The seconds are cut (59.99 gives "59 s"), and the smaller unit is always two digits. Hours never
// become days: 90061 s is 25 h 1 min 1 s, shown "25 h 01 min". A negative duration shows as "0 s".
TEST(LostInterface, DurationsAsTheStatusLineSaysThem) {
  struct Case {
    double seconds;
    const wchar_t* expected;
  };
  const Case cases[] = {{0, L"0 s"},          {59.99, L"59 s"},       {60, L"1 min 00 s"},
                        {3599, L"59 min 59 s"}, {3600, L"1 h 00 min"}, {90061, L"25 h 01 min"},
                        {-3, L"0 s"}};
  for (const Case& c : cases) {
    EXPECT_EQ(durationText(c.seconds, Language::English), c.expected) << c.seconds;
  }
}

}  // namespace
