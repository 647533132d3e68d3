/*
 * Hands the host the driver's title and detail, kept in the shared driver record, and fixed
 * constant labels chosen by index; an index without a label gets the empty text, never null.
 */
#include "driver/labels/identification.h"

#include "driver/connection/driver_state.h"

namespace modacq {
namespace {

const char* const emptyText = "";
const char* const analogOutputLabel = "sortie analogique fictive";
const char* const digitalInputLabels[2] = {"EB fictive 0", "EB fictive 1"};
const char* const guardSwitchLabel = "Protect. points aberrants?";

}  // namespace

// Both made with the interface's name, whenever a scan names it.
const char* titre() { return driver.titleText; }

const char* detail() { return driver.detailText; }

const char* nsa(int32_t index) { return index == 0 ? analogOutputLabel : emptyText; }

const char* nsad(int32_t index) { return index == 0 ? analogOutputLabel : emptyText; }

const char* neb(int32_t index) {
  // The check keeps the array read within its two entries.
  return index == 0 || index == 1 ? digitalInputLabels[index] : emptyText;
}

const char* nsb(int32_t index) { return index == 0 ? guardSwitchLabel : emptyText; }

}  // namespace modacq
