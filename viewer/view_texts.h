// Every text the window shows of its own, in English and French. The driver's texts (labels,
// title, description) are shown as the driver gives them and never pass through here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/ui_language.h"

namespace modacq_view {

using modacq_client::Language;

enum class Text {
  WindowTitle,
  TitleCaption,
  DescriptionCaption,
  StatusLoading,
  StatusRound,
  ProblemDriverMissing,
  ProblemVendorMissing,
  ProblemDriverNotLoaded,
  ProblemNoInterface,
  ProblemNoSensor,
  ColumnInput,
  ColumnLiveLabel,
  ColumnStoredLabel,
  ColumnRaw,
  ColumnCalibrated,
  ColumnPlot,
  OutputsCaption,
  AnalogOutput,
  DigitalInput,
  DigitalOutput,
  ReadBack,
  PlotCaption,
  PlotTimeAxis,
  PlotNothingChosen,
  CloseButton,
  AssistantCaption,
  AssistantInput,
  AssistantFolder,
  AssistantReference1,
  AssistantReference2,
  AssistantTake1,
  AssistantTake2,
  AssistantSteady,
  AssistantNotSteady,
  AssistantNoReadings,
  AssistantPointTaken,
  AssistantPointNotTaken,
  AssistantGainOffset,
  AssistantLabel,
  AssistantReset,
  AssistantPreview,
  AssistantWrite,
  AssistantUndo,
  AssistantSetAside,
  ColumnExpected,
  SteadyInRaw,
  CopyTableButton,
  SaveReadingsButton,
  SaveReadingsTitle,
  SaveReadingsFilter,
  SaveReadingsFailed,
  ClipboardFailed,
  PlotInputsNotShown,
  Count
};

// The text in the language; "{0}", "{1}"... stand for what filledIn puts there.
std::wstring_view textOf(Text id, Language language);

// The text with each "{i}" replaced by values[i]; a placeholder without value stays as it is.
std::wstring filledIn(std::wstring_view text, const std::vector<std::wstring>& values);

}  // namespace modacq_view
