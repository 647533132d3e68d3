/*
 * Records when the reading thread last answered, decides from that whether the interface is lost,
 * and builds the status line that says so. heardFromReader stores the moment on two clocks: the
 * forward-only seconds that silenceAt compares, and the local time that silenceText shows.
 * silenceAt must be given the same forward-only clock that heardFromReader was given.
 */
#include "tools/view/lost_interface.h"

#include <cmath>
#include <cstdio>

#include "tools/client/text_table/texts.h"

namespace modacq_view {

using modacq_client::fillIn;
using modacq_client::Text;
using modacq_client::textOf;

namespace {

// Zero-padded to at least two digits: 7 gives "07" and 42 stays "42".
std::wstring twoDigits(long value) {
  wchar_t buffer[8];
  std::swprintf(buffer, 8, L"%02ld", value);
  return buffer;
}

// The time of day of the last answer, to the second, as a clock shows it.
std::wstring clockText(const modacq_client::LocalTime& t) {
  return twoDigits(t.hour) + L":" + twoDigits(t.minute) + L":" + twoDigits(t.second);
}

}  // namespace

void heardFromReader(ReaderHeard& heard, bool roundsDue, double nowSeconds,
                     const modacq_client::LocalTime& now) {
  heard.roundsDue = roundsDue;
  heard.seconds = nowSeconds;
  heard.at = now;
}

Silence silenceAt(const ReaderHeard& heard, double nowSeconds) {
  const double silent = nowSeconds - heard.seconds;
  // Written as a negated >= so that a NaN silence counts as not lost. Without a loaded driver, no
  // silence is ever lost. At exactly lostAfterSeconds it is lost.
  if (!heard.roundsDue || !(silent >= lostAfterSeconds)) return {};
  return {true, silent};
}

std::wstring durationText(double seconds, modacq_client::Language language) {
  // Negative durations count as 0 and fractions are dropped. For example, 3725.9 gives 3725, and
  // 3725 / 3600 = 1 and 3725 / 60 % 60 = 2, so the text is 1 h 02 min; seconds are no longer
  // shown.
  const long whole = static_cast<long>(std::floor(seconds < 0 ? 0 : seconds));
  if (whole < 60) return fillIn(textOf(Text::durationSeconds, language), {std::to_wstring(whole)});
  if (whole < 3600) {
    return fillIn(textOf(Text::durationMinutes, language),
                  {std::to_wstring(whole / 60), twoDigits(whole % 60)});
  }
  return fillIn(textOf(Text::durationHours, language),
                {std::to_wstring(whole / 3600), twoDigits(whole / 60 % 60)});
}

std::wstring silenceText(const ReaderHeard& heard, const Silence& silence,
                         modacq_client::Language language) {
  // A Silence that is not lost always gives the empty line, whatever heard holds.
  if (!silence.lost) return {};
  return fillIn(textOf(Text::statusInterfaceSilent, language),
                {clockText(heard.at), durationText(silence.seconds, language)});
}

}  // namespace modacq_view
