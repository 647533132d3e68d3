// The administrator's consent window on the school screens: never larger than the work area,
// its buttons in the window and apart, its lines in view below a heading of any length.
#include <gtest/gtest.h>

#include "tools/view/consent_layout.h"
#include "tools/view/scaled_length.h"

namespace {

using namespace modacq_view;

bool inside(const Box& box, const ConsentSize& client) {
  return box.left >= 0 && box.top >= 0 && box.left + box.width <= client.width &&
         box.top + box.height <= client.height;
}

TEST(ConsentLayout, FitsTheWorkAreaAndKeepsTheLinesInView) {
  struct Case {
    int dpi;
    ConsentSize work;
    int headingHeight;  // wrapped, at that dpi
  };
  const Case cases[] = {
      {96, {1024, 570}, 16},
      {144, {1024, 570}, 48},
      {192, {1024, 570}, 40},    // 200 % on 1024 x 600: the window is the work area
      {192, {1024, 570}, 2000},  // a heading naming a very deep folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const ConsentSize client = consentClientSize(c.dpi, c.work);
    EXPECT_LE(client.width, c.work.width);
    EXPECT_LE(client.height, c.work.height);
    ConsentMetrics m;
    m.dpi = c.dpi;
    m.client = client;
    m.headingHeight = c.headingHeight;
    m.confirmText = scaledLength(150, c.dpi);  // wider than the least width
    m.cancelText = scaledLength(50, c.dpi);
    const ConsentPlaces p = consentPlaces(m);
    for (const Box* box : {&p.heading, &p.lines, &p.confirm, &p.cancel}) {
      EXPECT_TRUE(inside(*box, client));
    }
    EXPECT_LE(p.heading.height, client.height / 2);
    EXPECT_GE(p.lines.height, scaledLength(24, c.dpi));
    EXPECT_LE(p.heading.top + p.heading.height, p.lines.top);
    EXPECT_LE(p.lines.top + p.lines.height, p.confirm.top);
    EXPECT_LE(p.confirm.left + p.confirm.width, p.cancel.left);
    EXPECT_EQ(p.confirm.width, p.cancel.width);
    EXPECT_GE(p.confirm.width, m.confirmText);
    EXPECT_EQ(consentHeadingWidth(c.dpi, client.width), p.heading.width);
  }
}

}  // namespace
