/*
 * Hands the host the driver's title and description, built in the caller's slot around the
 * interface's name kept in the driver state, and fixed labels, chosen by index, for the analog
 * output, the two digital inputs and the switch.
 */
#include "labels/identification.h"

#include "connection/driver_state.h"

namespace modacq {
namespace {

const char* const emptyText = "";
const char* const analogOutputLabel = "sortie analogique fictive";
const char* const digitalInputLabels[2] = {"EB fictive 0", "EB fictive 1"};
const char* const guardSwitchLabel = "Protect. points aberrants?";

}  // namespace

const char* titre(TextSlot& slot) { return buildText(slot, {"Velmoran", driver.deviceTypeName}); }

const char* detail(TextSlot& slot) {
  return buildText(slot, {"DLL (32 bits) pour Velmoran,", driver.deviceTypeName,
                          ", Orlanne, 17 f\xE9vrier 2016"});
}

const char* nsa(int32_t index) { return index == 0 ? analogOutputLabel : emptyText; }

const char* nsad(int32_t index) { return index == 0 ? analogOutputLabel : emptyText; }

const char* neb(int32_t index) {
  // Any index other than 0 or 1, negatives included, gets the empty text and never reads past the
  // two-entry table.
  return index == 0 || index == 1 ? digitalInputLabels[index] : emptyText;
}

const char* nsb(int32_t index) { return index == 0 ? guardSwitchLabel : emptyText; }

}  // namespace modacq
