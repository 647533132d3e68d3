/*
 * Packs how the administrator's run ended into one exit code and reads it back. The bits from
 * kindShift up hold the kind. The 26 bits below hold either a result's enums and flags, or a
 * refusal's reasons with its inputs as a bit set, or, for the third kind, 0 for cancelled and the
 * failure plus one for could not run. elevatedEndOf rejects any code whose kind or fields lie
 * outside what elevatedExitCode gives, so 0, 1 and values of 2^28 and above read as nullopt.
 */
#include "tools/assistant/elevated_write.h"

namespace modacq_assistant {
namespace {

// The kind in bits 26 and 27; below them the result, the refusal, or which of cancelled and
// could not run.
constexpr unsigned kindShift = 26;
// Kind 0 is left unused, so every code elevatedExitCode gives is at least 1 << 26, which keeps it
// apart from 0 and 1.
constexpr unsigned resultKind = 1, refusedKind = 2, otherKind = 3;

// A result's bits from the lowest: fault 3, step 4, store error 4, read error 4, read-back error
// 4, then the flags written, original made, previous kept, old only at backup, nothing to write,
// wrote.
constexpr unsigned faultShift = 0, stepShift = 3, errorShift = 7, readShift = 11, backShift = 15,
                   flagShift = 19, flagCount = 6;
// A refusal's: its class 3, the folder's reason 4, the plan's refusal 4, the plan's inputs 9.
constexpr unsigned folderShift = 3, planShift = 7, inputsShift = 11, refusalBits = 20;

// Gives the field that is `bits` wide and starts at `shift`; for example field(code, 3, 4) is
// (code >> 3) & 15, the step.
unsigned field(unsigned code, unsigned shift, unsigned bits) {
  return (code >> shift) & ((1u << bits) - 1);
}

unsigned resultBits(const FileJobResult& result) {
  const StoreResult& s = result.write.store;
  const unsigned flags = (s.written ? 1u : 0u) | (s.originalMade ? 2u : 0u) |
                         (s.previousKept ? 4u : 0u) | (s.oldOnlyAtBackup ? 8u : 0u) |
                         (result.nothingToWrite ? 16u : 0u) | (result.wrote ? 32u : 0u);
  // Each enum goes in by its underlying value; resultOf checks each against its last enumerator,
  // so a field's width must cover every value of its enum.
  return static_cast<unsigned>(result.write.fault) << faultShift |
         static_cast<unsigned>(s.failedStep) << stepShift |
         static_cast<unsigned>(s.error.kind) << errorShift |
         static_cast<unsigned>(result.readError.kind) << readShift |
         static_cast<unsigned>(result.write.readBack.kind) << backShift | flags << flagShift;
}

std::optional<FileJobResult> resultOf(unsigned code) {
  // Any bit at 25 or above means resultBits did not give the code.
  if (code >> (flagShift + flagCount) != 0) return std::nullopt;
  const unsigned fault = field(code, faultShift, 3), step = field(code, stepShift, 4);
  const unsigned kinds[3] = {field(code, errorShift, 4), field(code, readShift, 4),
                             field(code, backShift, 4)};
  if (fault > static_cast<unsigned>(ProvenWriteFault::ReadBackDiffers) ||
      step > static_cast<unsigned>(StoreStep::Remove)) {
    return std::nullopt;
  }
  for (const unsigned kind : kinds) {
    if (kind > static_cast<unsigned>(FileErrorKind::Other)) return std::nullopt;
  }
  // Starts from a default result, so paths, system codes and messages stay empty: only the packed
  // fields come back.
  FileJobResult read;
  read.write.fault = static_cast<ProvenWriteFault>(fault);
  StoreResult& s = read.write.store;
  s.failedStep = static_cast<StoreStep>(step);
  s.error.kind = static_cast<FileErrorKind>(kinds[0]);
  read.readError.kind = static_cast<FileErrorKind>(kinds[1]);
  read.write.readBack.kind = static_cast<FileErrorKind>(kinds[2]);
  bool* flags[flagCount] = {&s.written, &s.originalMade, &s.previousKept, &s.oldOnlyAtBackup,
                            &read.nothingToWrite, &read.wrote};
  for (unsigned i = 0; i < flagCount; ++i) *flags[i] = field(code, flagShift + i, 1) != 0;
  return read;
}

unsigned refusalBitsOf(const ElevatedEnd& end) {
  unsigned inputs = 0;
  // Inputs outside 0 to inputCount - 1 are left out and a repeated input sets a single bit, so
  // decoding gives each input once, in ascending order.
  for (const int input : end.plan.inputs) {
    if (input >= 0 && input < inputCount) inputs |= 1u << input;
  }
  return static_cast<unsigned>(end.refusal) | static_cast<unsigned>(end.folder) << folderShift |
         static_cast<unsigned>(end.plan.refusal) << planShift | inputs << inputsShift;
}

std::optional<ElevatedEnd> refusalOf(unsigned code) {
  // A refusal uses only the low 20 bits; anything above them means no refusal gave the code.
  if (code >> refusalBits != 0) return std::nullopt;
  const unsigned refusal = field(code, 0, 3), folder = field(code, folderShift, 4),
                 plan = field(code, planShift, 4), inputs = field(code, inputsShift, 9);
  if (refusal > static_cast<unsigned>(ElevatedRefusal::NothingToUndo) ||
      folder > static_cast<unsigned>(FolderRefusal::CannotBeChecked) ||
      plan > static_cast<unsigned>(PlanRefusal::NotProved)) {
    return std::nullopt;
  }
  ElevatedEnd end;
  end.kind = ElevatedEnd::Refused;
  end.refusal = static_cast<ElevatedRefusal>(refusal);
  end.folder = static_cast<FolderRefusal>(folder);
  end.plan.refusal = static_cast<PlanRefusal>(plan);
  for (int input = 0; input < inputCount; ++input) {
    if ((inputs >> input) & 1u) end.plan.inputs.push_back(input);
  }
  return end;
}

}  // namespace

unsigned elevatedExitCode(const ElevatedEnd& end) {
  switch (end.kind) {
    case ElevatedEnd::Result:
      return resultKind << kindShift | resultBits(end.result);
    case ElevatedEnd::Refused:
      return refusedKind << kindShift | refusalBitsOf(end);
    case ElevatedEnd::Cancelled:
      return otherKind << kindShift;
    case ElevatedEnd::CouldNotRun:
      // The failure is stored plus one so that rest 0 stays Cancelled; for example NoWindow gives
      // (3 << 26) | 2.
      return otherKind << kindShift | (1u + static_cast<unsigned>(end.failure));
  }
  return 0;
}

std::optional<ElevatedEnd> elevatedEndOf(unsigned code) {
  const unsigned kind = code >> kindShift, rest = code & ((1u << kindShift) - 1);
  if (kind == resultKind) {
    const std::optional<FileJobResult> result = resultOf(rest);
    if (!result) return std::nullopt;
    // end keeps its default kind, Result.
    ElevatedEnd end;
    end.result = *result;
    return end;
  }
  if (kind == refusedKind) return refusalOf(rest);
  if (kind != otherKind) return std::nullopt;
  ElevatedEnd end;
  if (rest == 0) {
    end.kind = ElevatedEnd::Cancelled;
    return end;
  }
  // rest is at least 1 here, so rest - 1 does not wrap; it recovers the failure that was stored
  // plus one.
  if (rest - 1 > static_cast<unsigned>(ElevatedFailure::Other)) return std::nullopt;
  end.kind = ElevatedEnd::CouldNotRun;
  end.failure = static_cast<ElevatedFailure>(rest - 1);
  return end;
}

}  // namespace modacq_assistant
