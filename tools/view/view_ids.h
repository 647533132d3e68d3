// The window's class and the numbers of its controls: what another program (the end-to-end
// test, the screenshot script's driver) finds it by and reads its texts through. Portable.
#pragma once

namespace modacq_view {

inline constexpr wchar_t windowClassName[] = L"ModacqViewWindow";
inline constexpr wchar_t plotClassName[] = L"ModacqViewPlot";

enum ControlId : int {
  idTitle = 100,
  idDescription,
  idStatus,
  idRoundInfo,
  idTitleCaption,
  idDescriptionCaption,
  idCalibrationFile,  // whether sens_dat.dat was found, and which lines give what
  idAnalogOutput = 120,
  idDigitalInput0,
  idDigitalInput1,
  idDigitalOutput,
  idOutputsCaption,
  idPlot = 130,
  idPlotCaption,
  idClose = 140,
  idCopyTable = 150,  // the readings taken away: the table copied, the plotted history saved
  idSaveReadings,
  // The inputs' table: a header row, then one row per input, each cell a control.
  idHeaderBase = 200,
  idInputBase = 300,  // + input * inputStride + column
  // The assistant.
  idAssistantCaption = 500,
  idAssistantInputCaption,
  idAssistantInput,
  idAssistantFolderCaption,
  idAssistantFolder,
  idAssistantValue1Caption,
  idAssistantValue1,
  idAssistantTake1,
  idAssistantPoint1,
  idAssistantValue2Caption,
  idAssistantValue2,
  idAssistantTake2,
  idAssistantPoint2,
  idAssistantSteadiness,
  idAssistantGainOffset,
  idAssistantLabelCaption,
  idAssistantLabel,
  idAssistantReset,
  idAssistantPreview,
  idAssistantWrite,
  idAssistantReport,
  idAssistantOutcome,   // the line always in view: the last step's outcome
  idAssistantUndo,
  idAssistantElevate,
  idAssistantVirtual,   // this account's virtual copy of the file, when there is one
  idAssistantSetAside,
};

enum InputColumn : int {
  columnIndex,
  columnLiveLabel,
  columnStoredLabel,
  columnRaw,
  columnCalibrated,
  columnExpected,  // the same raw reading x gain + offset, from the file in force
  columnPlot,  // a check box: plot this input
  columnCount
};
inline constexpr int inputStride = 10;

constexpr int inputCellId(int input, int column) { return idInputBase + input * inputStride + column; }

}  // namespace modacq_view
