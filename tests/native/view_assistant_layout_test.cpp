// Where the assistant's controls go at the dpis schools use, in the room the window gives it:
// inside its group box, rows apart, buttons as wide as their texts; and the one scaling of
// lengths, rounded as Windows rounds it.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tools/view/assistant_layout.h"
#include "tools/view/scaled_length.h"
#include "tools/view/view_ids.h"

namespace {

using namespace modacq_view;

TEST(ScaledLength, RoundsHalvesAwayFromZeroAsMulDiv) {
  struct Case {
    int pixels, dpi, scaled;
  };
  const Case cases[] = {{10, 96, 10}, {10, 144, 15}, {3, 144, 5},   {-3, 144, -5},
                        {2, 120, 3},  {1, 120, 1},   {7, 120, 9},   {190, 192, 380},
                        {0, 144, 0},  {5, 72, 4},    {-5, 72, -4}};
  for (const Case& c : cases) {
    EXPECT_EQ(scaledLength(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
  }
}

bool overlap(const Box& a, const Box& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// Every control inside the area the assistant asks for at least, none over another; the
// placements by number.
std::map<int, Box> placedApart(const AssistantMetrics& m) {
  const Box area{scaledLength(8, m.dpi), scaledLength(300, m.dpi), assistantWidthNeeded(m),
                 assistantHeightNeeded(m)};
  std::map<int, Box> at;
  for (const Placement& p : assistantPlacements(m, area)) at[p.id] = p.box;
  EXPECT_EQ(at.size(), static_cast<std::size_t>(idAssistantSetAside - idAssistantCaption + 1));
  // The drop-down list opens over what is below it: its closed height is one control.
  at[idAssistantInput].height = at[idAssistantFolder].height;
  const Box& group = at[idAssistantCaption];
  EXPECT_EQ(group.width, area.width);
  EXPECT_EQ(group.height, area.height);
  for (const auto& [id, box] : at) {
    if (id == idAssistantCaption) continue;
    EXPECT_GE(box.left, area.left) << id;
    EXPECT_GE(box.top, area.top) << id;
    EXPECT_LE(box.left + box.width, area.left + area.width) << id;
    EXPECT_LE(box.top + box.height, area.top + area.height) << id;
    EXPECT_GE(box.height, scaledLength(10, m.dpi)) << id;
    for (const auto& [other, otherBox] : at) {
      if (other != idAssistantCaption && other > id) {
        EXPECT_FALSE(overlap(box, otherBox)) << id << " and " << other;
      }
    }
  }
  return at;
}

TEST(AssistantLayout, EveryControlFitsApartAtTheLeastRoomItAsks) {
  for (const int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    AssistantMetrics m;
    m.dpi = dpi;
    m.line = scaledLength(22, dpi);
    // A French administrator's button far wider than the others.
    m.texts = {scaledLength(90, dpi),  scaledLength(90, dpi),  scaledLength(170, dpi),
               scaledLength(60, dpi),  scaledLength(60, dpi),  scaledLength(60, dpi),
               scaledLength(320, dpi)};
    std::map<int, Box> at = placedApart(m);
    EXPECT_GE(at[idAssistantElevate].width, m.texts.elevate);
    EXPECT_GE(at[idAssistantSetAside].width, m.texts.setAside);
    EXPECT_GE(at[idAssistantTake1].width, m.texts.take1);
    // Taller room goes to the details.
    Box taller = at[idAssistantCaption];
    taller.height += 100;
    for (const Placement& p : assistantPlacements(m, taller)) {
      if (p.id == idAssistantReport) {
        EXPECT_EQ(p.box.height, at[idAssistantReport].height + 100);
      }
    }
  }
}

// Text at 225 % on a screen at 100 %: captions wider than the room given at the usual size, and
// a steadiness sentence over four rows.
TEST(AssistantLayout, CaptionsAndTheSteadinessGrowWithTheText) {
  AssistantMetrics m;
  m.line = 36;
  m.texts = {200, 200, 380, 140, 140, 140, 720};
  m.texts.inputCaption = 82;
  m.texts.folderCaption = 470;
  m.texts.valueCaption = 262;
  m.texts.labelCaption = 300;
  m.texts.reset = 420;
  m.steadinessRows = 4;
  std::map<int, Box> at = placedApart(m);
  EXPECT_GE(at[idAssistantInputCaption].width, m.texts.inputCaption);
  EXPECT_GE(at[idAssistantFolderCaption].width, m.texts.folderCaption);
  EXPECT_GE(at[idAssistantValue1Caption].width, m.texts.valueCaption);
  EXPECT_GE(at[idAssistantValue2Caption].width, m.texts.valueCaption);
  EXPECT_GE(at[idAssistantLabelCaption].width, m.texts.labelCaption);
  EXPECT_GE(at[idAssistantReset].width, m.texts.reset);
  EXPECT_GE(at[idAssistantSteadiness].height, 4 * 29);
  // Fewer rows than two are never given.
  m.steadinessRows = 1;
  EXPECT_GE(placedApart(m)[idAssistantSteadiness].height, 2 * m.line - 3);
}

}  // namespace
