/*
 * Runs the administrator program's flow: read the arguments, prepare the request (which can end
 * early with its own exit code), ask for consent in the request's language, then write or record
 * why not. Every path ends as the exit code of an ElevatedEnd. connectedInputsOf derives present
 * inputs and names from the driver's live labels.
 */
#include "tools/view/elevated_program.h"

#include "tools/client/answers/driver_facts.h"

namespace modacq_view {

namespace ca = modacq_assistant;

unsigned administratorRun(const std::vector<std::string>& arguments, const ca::FileSystem& files,
                          const ca::FolderQueries& queries, const ca::DriverInputs& driverInputs,
                          const AskConsent& ask) {
  ca::ElevatedRequest request;
  ca::ElevatedEnd end;
  // Arguments that cannot be read end as a refused bad request, before any preparation.
  if (!ca::parseElevatedArguments(arguments, request)) {
    end.kind = ca::ElevatedEnd::Refused;
    end.refusal = ca::ElevatedRefusal::BadRequest;
    return ca::elevatedExitCode(end);
  }
  const ca::ElevatedPreparation prepared = ca::prepareElevated(files, queries, request, driverInputs);
  // An end from the preparation means there is nothing to ask, so ask is never called.
  if (prepared.end) return ca::elevatedExitCode(*prepared.end);
  const Language language = request.french ? Language::French : Language::English;
  // Only a confirmation runs the consented writes; ask is called once.
  switch (ask(consentTexts(prepared.consent, language))) {
    case ConsentAnswer::Confirmed:
      end = ca::runConsented(files, queries, prepared.consent);
      break;
    case ConsentAnswer::Cancelled:
      end.kind = ca::ElevatedEnd::Cancelled;
      break;
    // The consent window could not be shown, so the run ends as could not run.
    case ConsentAnswer::NotShown:
      end.kind = ca::ElevatedEnd::CouldNotRun;
      end.failure = ca::ElevatedFailure::NoWindow;
      break;
  }
  return ca::elevatedExitCode(end);
}

ca::ConnectedInputs connectedInputsOf(const std::string (&liveLabels)[ca::inputCount]) {
  ca::ConnectedInputs inputs;
  for (int input = 0; input < ca::inputCount; ++input) {
    // Present unless the live label is the absent one; the name comes from the same label.
    inputs.present[input] = !modacq_client::isAbsentLabel(liveLabels[input]);
    inputs.measurementNames[input] = modacq_client::measurementNameOf(liveLabels[input]);
  }
  return inputs;
}

}  // namespace modacq_view
