// The write handed to the program started as administrator: its command line carries the
// request exactly and nothing else is accepted; the folders it writes in; its exit code keeps
// every ending apart; its own read, plan and proof against the driver's inputs, and what its
// window lists is what is written; the session's sentence for each ending, through the mapping
// the window uses. And where Windows' virtualisation keeps an account's copy of a protected
// folder's file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tools/assistant/calibration_outcome.h"
#include "tools/assistant/elevated_folder.h"
#include "tools/assistant/elevated_request.h"
#include "tools/assistant/elevated_run.h"
#include "tools/assistant/elevated_write.h"
#include "tools/assistant/elevation_outcome.h"
#include "tools/assistant/virtual_store.h"
#include "tests/native/assistant_test_inputs.h"
#include "tests/native/fake_file_system.h"

namespace modacq_assistant_test {
namespace {

using namespace std::string_literals;

// Builds a request for input 6 whose folder has non-ASCII UTF-8 bytes, so every round trip below
// also carries a folder name that is not plain ASCII. The kind is left at its default, which the
// round trip below reads back as Write.
ElevatedRequest writeRequest(double gain, double offset, std::string label) {
  ElevatedRequest request;
  request.folder = "C:\\Program Files\\H\xC3\xB4te";  // UTF-8
  request.input = 6;
  request.gain = gain;
  request.offset = offset;
  request.label = std::move(label);
  return request;
}

// Each argument holds only printable ASCII other than the quote and the backslash, so no
// command-line quoting can change it. Parsing the arguments back gives the same folder, input and
// label, and the gain and offset with the same bits.
TEST(ElevatedRequest, TheCommandLineCarriesTheRequestExactly) {
  std::string everyByte;
  // A label holding each of the 256 byte values, NUL and bytes above 127 included, so the label's
  // encoding must carry any byte.
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  // The smallest positive subnormal double. Its negation in the first case needs a signed
  // subnormal to survive the round trip.
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    double gain, offset;
    std::string label;
  };
  // 0.1 + 0.2 is not exactly 0.3 and nextafter(1.0, 2.0) is 1 + 2^-52, so any rounding in the text
  // form would show. -0.0 differs from 0.0 only in its sign bit, and the largest negative double
  // tests the far end of the range.
  const Case cases[] = {
      {0.1 + 0.2, -tiny, "\xB0" "C"},
      {2e-4, -1, ""},
      {-0.0, 1e300, everyByte},
      {std::nextafter(1.0, 2.0), -std::numeric_limits<double>::max(), " x "},
  };
  for (const Case& c : cases) {
    const ElevatedRequest request = writeRequest(c.gain, c.offset, c.label);
    const std::vector<std::string> arguments = elevatedArguments(request);
    for (const std::string& argument : arguments) {
      // An empty argument could vanish between the quoting on one side and the splitting on the
      // other.
      ASSERT_FALSE(argument.empty());
      for (const char ch : argument) {
        // Nothing a command line's quoting could change.
        EXPECT_TRUE(ch > ' ' && ch < 127 && ch != '"' && ch != '\\') << argument;
      }
    }
    ElevatedRequest read;
    ASSERT_TRUE(parseElevatedArguments(arguments, read)) << c.gain;
    EXPECT_EQ(read.kind, ElevatedRequest::Write);
    EXPECT_EQ(read.folder, request.folder);
    EXPECT_EQ(read.input, 6);
    // sameBits compares the representation, not the value, so -0.0 read back as 0.0 would fail
    // where == would pass. On failure the text at positions 5 and 6 is printed, the gain's and the
    // offset's.
    EXPECT_TRUE(sameBits(read.gain, c.gain)) << arguments[5];
    EXPECT_TRUE(sameBits(read.offset, c.offset)) << arguments[6];
    EXPECT_EQ(read.label, c.label);
  }
  // For Reset and Undo only the kind, the French flag and the folder come back. The label reads
  // back empty and the gain as 1.0, whatever the request held ("ignored" and 3 here).
  for (const ElevatedRequest::Kind kind : {ElevatedRequest::Reset, ElevatedRequest::Undo}) {
    ElevatedRequest request = writeRequest(3, 4, "ignored");
    request.kind = kind;
    request.french = true;
    ElevatedRequest read;
    ASSERT_TRUE(parseElevatedArguments(elevatedArguments(request), read));
    EXPECT_EQ(read.kind, kind);
    EXPECT_TRUE(read.french);
    EXPECT_EQ(read.folder, request.folder);
    EXPECT_EQ(read.label, "");
    EXPECT_TRUE(sameBits(read.gain, 1.0));
  }
}

// Starts from one good write and changes one argument at a time. Each change must make the parse
// fail, so each position accepts exactly one spelling of its value. 2e-4 given as "2e-4" or
// "0.0002", and -1 given as "-1.0", "+1" or "0x1p0", are all refused, as are nan, inf, surrounding
// spaces and other spellings of the flag and the kind.
TEST(ElevatedRequest, AnythingElseIsRefused) {
  const std::vector<std::string> good = elevatedArguments(writeRequest(2e-4, -1, "U"));
  ElevatedRequest read;
  ASSERT_TRUE(parseElevatedArguments(good, read));
  struct Change {
    std::size_t at;
    const char* value;
  };
  const Change changes[] = {
      {0, "--write-elevated"}, {1, "Write"},  {1, "delete"}, {2, "de"},    {2, ""},
      {3, ""},                 {3, "433a5"},  {3, "433A5C"}, {3, "00"},    {4, "9"},
      {4, "-1"},               {4, "01"},     {4, ""},       {5, "2e-4"}, {5, "0.0002"},
      {5, "nan"},              {5, "inf"},    {5, " 2e-4"},  {5, "2e-4 "}, {6, "-1.0"},
      {6, "+1"},               {6, "0x1p0"},  {7, "55"},     {7, "x5"},    {7, "xzz"},
  };
  for (const Change& c : changes) {
    std::vector<std::string> arguments = good;
    arguments[c.at] = c.value;
    EXPECT_FALSE(parseElevatedArguments(arguments, read)) << c.at << " " << c.value;
  }
  // One argument too many, one too few, or none at all is refused as well.
  std::vector<std::string> longer = good;
  longer.push_back("x");
  std::vector<std::string> shorter(good.begin(), good.end() - 1);
  for (const auto& arguments : {longer, shorter, std::vector<std::string>{}}) {
    EXPECT_FALSE(parseElevatedArguments(arguments, read)) << arguments.size();
  }
  // A reset or an undo with a write's arguments after it.
  std::vector<std::string> reset = good;
  // A reset followed by a write's gain, offset and label is refused, so a reset must come with
  // exactly its own arguments.
  reset[1] = "reset";
  EXPECT_FALSE(parseElevatedArguments(reset, read));
}

// The drive letter must be a letter followed by ":\". A forward slash right after the colon is
// NotAbsolute, but one further in is NotPlainName. A single trailing backslash is allowed but a
// doubled one is not, and neither is a trailing dot or space, a "." or ".." step, a colon after
// the drive, a control character or a wildcard. Lower-case drives and UTF-8 names pass.
TEST(ElevatedFolder, OnlyAPlainAbsoluteNameOnADrive) {
  using R = FolderRefusal;
  struct Case {
    const char* folder;
    R refusal;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Host", R::None},
      {"C:\\", R::None},
      {"d:\\Labo\\", R::None},
      {"C:\\Labo\\Caf\xC3\xA9", R::None},
      {"Labo", R::NotAbsolute},
      {"C:Labo", R::NotAbsolute},
      {"C:/Labo", R::NotAbsolute},
      {"", R::NotAbsolute},
      {"\\Labo", R::NotAbsolute},
      {"1:\\Labo", R::NotAbsolute},
      {"\\\\server\\share\\host", R::NetworkPath},
      {"//server/share", R::NetworkPath},
      {"\\\\?\\C:\\Labo", R::VerbatimPath},
      {"\\\\?\\UNC\\server\\share", R::VerbatimPath},
      {"\\??\\C:\\Labo", R::VerbatimPath},
      {"\\\\.\\C:\\Labo", R::DevicePath},
      {"\\\\.\\PhysicalDrive0", R::DevicePath},
      {"C:\\Labo\\..\\Windows", R::NotPlainName},
      {"C:\\Labo\\.", R::NotPlainName},
      {"C:\\Labo.", R::NotPlainName},
      {"C:\\Labo ", R::NotPlainName},
      {"C:\\Labo\\\\x", R::NotPlainName},
      {"C:\\Labo\\\\", R::NotPlainName},
      {"C:\\Labo:stream", R::NotPlainName},
      {"C:\\Labo/x", R::NotPlainName},
      {"C:\\La\tbo", R::NotPlainName},
      {"C:\\La*", R::NotPlainName},
  };
  for (const Case& c : cases) EXPECT_EQ(folderNameRefusal(c.folder), c.refusal) << c.folder;
  // The drive root comes first, then each longer prefix without its trailing backslash, with
  // spaces kept inside names. A bare root gives just itself.
  EXPECT_EQ(foldersOnTheWay("C:\\a\\b c\\d\\"),
            (std::vector<std::string>{"C:\\", "C:\\a", "C:\\a\\b c", "C:\\a\\b c\\d"}));
  EXPECT_EQ(foldersOnTheWay("C:\\"), std::vector<std::string>{"C:\\"});
}

// The system's answers, faked: the drives that are fixed, the folders that are links or cannot
// be read, and where the folder really is.
struct FakeSystem {
  std::vector<std::string> fixed{"C:\\"};
  // isLink answers true for a folder in links and gives no answer (nullopt) for one in unreadable.
  std::vector<std::string> links, unreadable;
  // When set, this value, even an empty one, is what finalPath gives for any folder. Unset, each
  // folder is reported where it is named.
  std::optional<std::string> final;
  // Every folder isLink was asked about, in the order asked, so a test can check which folders
  // were looked at.
  std::vector<std::string> asked;

  // The callbacks capture this, so the FakeSystem must outlive any use of the queries it returns.
  FolderQueries queries() {
    FolderQueries q;
    q.fixedDrive = [this](const std::string& root) {
      return std::find(fixed.begin(), fixed.end(), root) != fixed.end();
    };
    q.isLink = [this](const std::string& folder) -> std::optional<bool> {
      asked.push_back(folder);
      if (std::find(unreadable.begin(), unreadable.end(), folder) != unreadable.end()) return std::nullopt;
      return std::find(links.begin(), links.end(), folder) != links.end();
    };
    q.finalPath = [this](const std::string& folder) { return final ? final : std::optional(folder); };
    return q;
  }
};

TEST(ElevatedFolder, NoLinkOnTheWayOnAFixedDrive) {
  using R = FolderRefusal;
  const std::string folder = "C:\\Program Files\\Host\\Labo";
  struct Case {
    const char* what;
    FakeSystem system;
    R refusal;
    std::string at;
  };
  FakeSystem removable;
  removable.fixed = {"D:\\"};
  FakeSystem junctionHalfWay;
  junctionHalfWay.links = {"C:\\Program Files\\Host"};
  FakeSystem linkAtTheEnd;
  linkAtTheEnd.links = {folder};
  FakeSystem missing;
  missing.unreadable = {folder};
  FakeSystem elsewhere;
  elsewhere.final = "D:\\USB\\Labo";
  FakeSystem notOpened;
  notOpened.final = "";
  // A final path that differs only in letter case is still accepted, so the comparison ignores
  // case.
  FakeSystem otherCase;
  otherCase.final = "c:\\program files\\HOST\\labo";
  Case cases[] = {
      {"plain", FakeSystem{}, R::None, ""},
      {"removable drive", removable, R::NotFixedDrive, "C:\\"},
      {"junction half way", junctionHalfWay, R::LinkOnTheWay, "C:\\Program Files\\Host"},
      {"link at the end", linkAtTheEnd, R::LinkOnTheWay, folder},
      {"missing", missing, R::CannotBeChecked, folder},
      {"opened elsewhere", elsewhere, R::NotWhereNamed, folder},
      {"cannot be opened", notOpened, R::CannotBeChecked, folder},
      {"other case", otherCase, R::None, ""},
  };
  // cases is not const because queries() is called on each element's own FakeSystem.
  for (Case& c : cases) {
    const FolderCheck check = checkElevatedFolder(folder, c.system.queries());
    EXPECT_EQ(check.refusal, c.refusal) << c.what;
    EXPECT_EQ(check.at, c.at) << c.what;
  }
  FakeSystem plain;
  EXPECT_EQ(checkElevatedFolder(folder, plain.queries()).refusal, R::None);
  // The root is not asked about links, since the fixed-drive answer covers it. Below the root,
  // every folder down to the named one is asked, from the top down.
  EXPECT_EQ(plain.asked, (std::vector<std::string>{"C:\\Program Files", "C:\\Program Files\\Host", folder}));
  // A refused name is never asked about.
  FakeSystem unc;
  // A name refused by its spelling alone stops the check before any system query.
  EXPECT_EQ(checkElevatedFolder("\\\\server\\share", unc.queries()).refusal, R::NetworkPath);
  EXPECT_TRUE(unc.asked.empty());
}

// The folder must equal a system folder or lie below one at a backslash boundary. Case is ignored,
// and a trailing backslash in the list changes nothing. "C:\Program Files Extra" and "C:\Program"
// do not match.
TEST(ElevatedFolder, OfferedOnlyInsideTheSystemsFolders) {
  const std::vector<std::string> system{"C:\\Program Files", "C:\\Program Files (x86)\\", "C:\\Windows"};
  struct Case {
    const char* folder;
    bool inside;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Host", true},      {"c:\\program files (x86)\\Host\\bin", true},
      {"C:\\Windows", true},                  {"C:\\Program Files", true},
      {"C:\\Program Files Extra\\Host", false}, {"C:\\Program", false},
      {"C:\\Users\\prof\\Desktop", false},    {"E:\\Program Files\\Host", false},
      {"\\\\server\\Program Files\\Host", false},
  };
  for (const Case& c : cases) EXPECT_EQ(insideSystemFolder(c.folder, system), c.inside) << c.folder;
  // Empty or relative entries in the list match nothing.
  EXPECT_FALSE(insideSystemFolder("C:\\Program Files\\Host", {"", "Program Files"}));
}

// Gathers every kind of ending, with detail fields set. Each exit code must be distinct, greater
// than 1 and below 2^28, and must decode to an ending that encodes to the same code.
TEST(ElevatedExitCode, EachEndingIsToldApart) {
  FileJobResult written;
  written.wrote = written.write.store.written = written.write.store.previousKept = true;
  // A failed store with every detail field set, so the decoding below can show that each one is
  // carried in the code.
  FileJobResult failedStore;
  failedStore.wrote = true;
  failedStore.write.fault = ProvenWriteFault::StoreFailed;
  failedStore.write.store.failedStep = StoreStep::Remove;
  failedStore.write.store.error = {FileErrorKind::Other, "not passed"};
  failedStore.readError.kind = FileErrorKind::SharingViolation;
  failedStore.write.readBack.kind = FileErrorKind::ReadOnly;
  failedStore.write.store.oldOnlyAtBackup = failedStore.write.store.originalMade = true;
  FileJobResult nothing;
  nothing.nothingToWrite = true;
  std::vector<ElevatedEnd> ends;
  // The default FileJobResult{} is an ending of its own and needs its own code.
  for (const FileJobResult& r : {written, failedStore, nothing, FileJobResult{}}) {
    ElevatedEnd end;
    end.result = r;
    ends.push_back(end);
  }
  for (const ElevatedRefusal refusal : {ElevatedRefusal::BadRequest, ElevatedRefusal::InputNotGiven,
                                        ElevatedRefusal::NothingToUndo}) {
    ElevatedEnd end;
    end.kind = ElevatedEnd::Refused;
    end.refusal = refusal;
    ends.push_back(end);
  }
  ElevatedEnd folder;
  folder.kind = ElevatedEnd::Refused;
  folder.refusal = ElevatedRefusal::Folder;
  folder.folder = FolderRefusal::CannotBeChecked;
  ends.push_back(folder);
  ElevatedEnd plan = folder;
  plan.refusal = ElevatedRefusal::PlanRefused;
  plan.folder = FolderRefusal::None;
  plan.plan.refusal = PlanRefusal::NoOrderKeepsOthers;
  plan.plan.inputs = {0, 4, 8};
  ends.push_back(plan);
  ElevatedEnd cancelled;
  cancelled.kind = ElevatedEnd::Cancelled;
  ends.push_back(cancelled);
  for (const ElevatedFailure failure : {ElevatedFailure::DriverNotLoaded, ElevatedFailure::NoWindow,
                                        ElevatedFailure::Other}) {
    ElevatedEnd end;
    end.kind = ElevatedEnd::CouldNotRun;
    end.failure = failure;
    ends.push_back(end);
  }
  std::vector<unsigned> codes;
  for (const ElevatedEnd& end : ends) {
    const unsigned code = elevatedExitCode(end);
    EXPECT_LT(code, 1u << 28);
    EXPECT_GT(code, 1u);
    // Distinctness is checked against every code seen so far, so any two endings sharing a code
    // fail here.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 0) << code;
    codes.push_back(code);
    const std::optional<ElevatedEnd> read = elevatedEndOf(code);
    ASSERT_TRUE(read) << code;
    EXPECT_EQ(read->kind, end.kind);
    EXPECT_EQ(elevatedExitCode(*read), code);
  }
  // codes[1] belongs to failedStore. Its step, error kinds and flags all come back, and the flags
  // it never set stay false.
  const std::optional<ElevatedEnd> store = elevatedEndOf(codes[1]);
  EXPECT_EQ(store->result.write.store.failedStep, StoreStep::Remove);
  EXPECT_EQ(store->result.write.store.error.kind, FileErrorKind::Other);
  EXPECT_EQ(store->result.readError.kind, FileErrorKind::SharingViolation);
  EXPECT_EQ(store->result.write.readBack.kind, FileErrorKind::ReadOnly);
  EXPECT_TRUE(store->result.write.store.oldOnlyAtBackup && store->result.write.store.originalMade);
  EXPECT_FALSE(store->result.write.store.written || store->result.write.store.previousKept);
  // A refused plan carries its refusal and its list of inputs, here {0, 4, 8}.
  const std::optional<ElevatedEnd> planRead = elevatedEndOf(elevatedExitCode(plan));
  EXPECT_EQ(planRead->refusal, ElevatedRefusal::PlanRefused);
  EXPECT_EQ(planRead->plan.refusal, PlanRefusal::NoOrderKeepsOthers);
  EXPECT_EQ(planRead->plan.inputs, (std::vector<int>{0, 4, 8}));
  EXPECT_EQ(elevatedEndOf(elevatedExitCode(folder))->folder, FolderRefusal::CannotBeChecked);
  // Codes that no ending gives: a runtime's exit, a crash, a Windows status, still running.
  for (const unsigned code : {0u, 1u, 2u, 3u, 259u, 0xC0000005u, 0x40010004u, 1u << 26 | 7u,
                              3u << 26 | 99u, 2u << 26 | 7u}) {
    // Each of these must decode to nothing, so none of them can be mistaken for an ending of the
    // elevated program.
    EXPECT_FALSE(elevatedEndOf(code)) << code;
  }
}

// The elevated program's own steps over a folder in memory, the driver's inputs given by a
// function as the driver loaded from that folder gives them.
struct ElevatedRunTest : testing::Test {
  // The fake file system joins the folder and the file name with "/", so the paths in these tests
  // are written that way.
  const std::string folder = "C:\\Labo";
  const std::string target = folder + "/sens_dat.dat";
  FakeFolder disk;
  FileSystem files = fakeFileSystem(disk);
  FakeSystem system;
  // What the driver loader answers with. Resetting it stands for a driver that could not be
  // loaded.
  std::optional<ConnectedInputs> driver = bench();
  // Each folder the driver was loaded from, in order, used to check whether and when a load
  // happened.
  std::vector<std::string> loadedFrom;

  void SetUp() override {
    // The folder exists, and the file in it holds one line, for pH, before each test.
    disk.entries[folder] = {EntryKind::Folder, {}, 1};
    disk.entries[target] = {EntryKind::File, "pH:1:0\r\n", 1};
  }

  // The loader records its folder and returns the fixture's current driver, so a test changes what
  // a load gives by changing driver.
  ElevatedPreparation prepare(const ElevatedRequest& request) {
    return prepareElevated(files, system.queries(), request, [this](const std::string& from) {
      loadedFrom.push_back(from);
      return driver;
    });
  }

  // The kind is left at its default, a write. Tests that need an undo set it after this call.
  ElevatedRequest request(int input, double gain, double offset, std::string label = {}) {
    ElevatedRequest r;
    r.folder = folder;
    r.input = input;
    r.gain = gain;
    r.offset = offset;
    r.label = std::move(label);
    return r;
  }
};

TEST_F(ElevatedRunTest, RefusedBeforeItsWindowWithTheReason) {
  struct Case {
    const char* what;
    std::function<void(ElevatedRunTest&, ElevatedRequest&)> setUp;
    ElevatedEnd::Kind kind;
    ElevatedRefusal refusal;
  };
  const Case cases[] = {
      // The window's account named an input the driver does not give: no proof holds then.
      {"invented input", [](ElevatedRunTest&, ElevatedRequest& r) { r.input = 3; },
       ElevatedEnd::Refused, ElevatedRefusal::InputNotGiven},
      {"junction", [](ElevatedRunTest& t, ElevatedRequest&) { t.system.links = {t.folder}; },
       ElevatedEnd::Refused, ElevatedRefusal::Folder},
      {"network path", [](ElevatedRunTest&, ElevatedRequest& r) { r.folder = "\\\\server\\labo"; },
       ElevatedEnd::Refused, ElevatedRefusal::Folder},
      {"driver not loaded", [](ElevatedRunTest& t, ElevatedRequest&) { t.driver.reset(); },
       ElevatedEnd::CouldNotRun, ElevatedRefusal::BadRequest},
      {"label the file cannot hold", [](ElevatedRunTest&, ElevatedRequest& r) { r.label = "a:b"; },
       ElevatedEnd::Refused, ElevatedRefusal::PlanRefused},
  };
  // Each case starts from a fresh request for input 0 and changes one thing. The run must end
  // before any consent is built and leave the file as it was.
  for (const Case& c : cases) {
    ElevatedRequest r = request(0, 2, 0.5);
    c.setUp(*this, r);
    const ElevatedPreparation prepared = prepare(r);
    ASSERT_TRUE(prepared.end) << c.what;
    EXPECT_EQ(prepared.end->kind, c.kind) << c.what;
    if (c.kind == ElevatedEnd::Refused) {
      EXPECT_EQ(prepared.end->refusal, c.refusal) << c.what;
    }
    EXPECT_EQ(disk.bytes(target), "pH:1:0\r\n") << c.what;
    // The fixture is restored after each case, because its setUp may have changed the system or
    // the driver.
    system = FakeSystem{};
    driver = bench();
  }
  // The folder is checked before the driver is loaded from it.
  loadedFrom.clear();
  // With the folder a link, preparing must not load the driver at all, because the folder check
  // comes first.
  system.links = {folder};
  prepare(request(0, 2, 0.5));
  EXPECT_TRUE(loadedFrom.empty());
}

TEST_F(ElevatedRunTest, WhatItsWindowListsIsWhatIsWritten) {
  const ElevatedPreparation prepared = prepare(request(0, 2, 0.5, "U (V)"));
  ASSERT_FALSE(prepared.end);
  EXPECT_EQ(loadedFrom, std::vector<std::string>{folder});
  // The lines the consent window lists. Below, the file must become its old bytes followed by each
  // of these lines ending in CRLF.
  const std::vector<std::string> shown = prepared.consent.lines;
  ASSERT_FALSE(shown.empty());
  // runConsented gets the system queries again, so the folder is checked again when the write
  // happens and not only when it is prepared.
  const ElevatedEnd end = runConsented(files, system.queries(), prepared.consent);
  ASSERT_EQ(end.kind, ElevatedEnd::Result);
  EXPECT_TRUE(end.result.write.store.written);
  std::string expected = "pH:1:0\r\n";
  for (const std::string& line : shown) expected += line + "\r\n";
  EXPECT_EQ(disk.bytes(target), expected);
  InputCalibrationNow now[inputCount];
  // Reading the written file back through the bench inputs must give the requested label and gain
  // for input 0.
  calibrationOf(disk.bytes(target), bench(), now);
  EXPECT_EQ(now[0].label, "U (V)");
  EXPECT_EQ(now[0].gain, 2);
  EXPECT_EQ(now[6].gain, 1);  // pH's line kept

  // A second run asking another gain lists its own lines; a file changed after its window was
  // shown is left as it is.
  const ElevatedPreparation second = prepare(request(0, 4, 0.5, "U (V)"));
  ASSERT_FALSE(second.end);
  // A consent belongs to its own request: asking gain 4 instead of 2 lists other lines.
  EXPECT_NE(second.consent.lines, shown);
  // Changing the file after the consent was built makes the store stop at CheckUnchanged, and the
  // changed bytes stay as they are.
  disk.entries[target].bytes += "Voltage:9:9\r\n";
  const std::string changed = disk.bytes(target);
  const ElevatedEnd late = runConsented(files, system.queries(), second.consent);
  EXPECT_EQ(late.result.write.store.failedStep, StoreStep::CheckUnchanged);
  EXPECT_EQ(disk.bytes(target), changed);
  // A link put on the way while the window was shown: refused when Write is clicked.
  const ElevatedPreparation third = prepare(request(0, 5, 0.5, "U (V)"));
  ASSERT_FALSE(third.end);
  // A link added only after preparing is caught by the check in runConsented, and the file is left
  // untouched.
  system.links = {folder};
  const ElevatedEnd linked = runConsented(files, system.queries(), third.consent);
  EXPECT_EQ(linked.kind, ElevatedEnd::Refused);
  EXPECT_EQ(linked.folder, FolderRefusal::LinkOnTheWay);
  EXPECT_EQ(disk.bytes(target), changed);
  system.links.clear();
  // Nothing to add ends before any window.
  const ElevatedPreparation again = prepare(request(0, 9, 9, "U (V)"));
  ASSERT_TRUE(again.end);
  EXPECT_TRUE(again.end->result.nothingToWrite);
}

TEST_F(ElevatedRunTest, UndoPutsBackTheCopyItShows) {
  ElevatedRequest undo = request(0, 1, 0);
  undo.kind = ElevatedRequest::Undo;
  // No copy: nothing to undo.
  ASSERT_TRUE(prepare(undo).end);
  // prepare is called twice, and the second call gives the same refusal, so a refused undo changes
  // nothing it depends on.
  EXPECT_EQ(prepare(undo).end->refusal, ElevatedRefusal::NothingToUndo);
  disk.entries[folder + "/sens_dat.dat.bak"] = {EntryKind::File, "Voltage:3:0\r\npH:2:0\r\n", 1};
  const ElevatedPreparation prepared = prepare(undo);
  ASSERT_FALSE(prepared.end);
  EXPECT_TRUE(loadedFrom.empty());  // an undo needs no driver
  // The consent lists the backup's lines without their CRLF endings.
  EXPECT_EQ(prepared.consent.lines, (std::vector<std::string>{"Voltage:3:0", "pH:2:0"}));
  EXPECT_FALSE(prepared.consent.putsBackNoFile);
  const ElevatedEnd end = runConsented(files, system.queries(), prepared.consent);
  EXPECT_EQ(end.result.write.fault, ProvenWriteFault::None);
  EXPECT_EQ(disk.bytes(target), "Voltage:3:0\r\npH:2:0\r\n");
  EXPECT_EQ(disk.bytes(folder + "/sens_dat.dat.bak"), "pH:1:0\r\n");  // the undone file kept
  // The first write made the file: its original is empty, there is no copy, undo removes it.
  disk.entries.erase(folder + "/sens_dat.dat.bak");
  disk.entries[folder + "/sens_dat.dat.orig"] = {EntryKind::File, "", 1};
  const ElevatedPreparation first = prepare(undo);
  ASSERT_FALSE(first.end);
  EXPECT_TRUE(first.consent.putsBackNoFile);
  runConsented(files, system.queries(), first.consent);
  EXPECT_FALSE(disk.has(target));
}

// The run as the window sees it, mapped into the session's outcome as the window maps it.
struct ElevationSessionTest : ElevatedRunTest {
  // The window's own state, which elevationEnded updates from each run.
  CalibrationSession session;
  FileJob job;

  // The session is loaded from the bench with input 0 chosen and marked busy, as while a job is
  // out. The job holds the write the window asked for.
  void SetUp() override {
    ElevatedRunTest::SetUp();
    sessionLoaded(session, bench(), true);
    chooseInput(session, 0);
    session.busy = true;
    job.kind = FileJob::Write;
    job.folder = folder;
    job.inputs = bench();
    job.request = calibrate(0, 2, 0.5, "U");
  }

  // Gives the run as the window sees it: the exit code of the ending and a fresh read of the
  // folder afterwards.
  ElevationRun ended(const ElevatedEnd& end) {
    ElevationRun run;
    run.exitCode = elevatedExitCode(end);
    run.after = readFolderAfter(files, folder);
    return run;
  }
};

TEST_F(ElevationSessionTest, EachEndingHasItsOwnSentence) {
  using E = SessionEvent;
  ElevatedEnd cancelled;
  cancelled.kind = ElevatedEnd::Cancelled;
  ElevatedEnd couldNot;
  couldNot.kind = ElevatedEnd::CouldNotRun;
  couldNot.failure = ElevatedFailure::DriverNotLoaded;
  ElevatedEnd link;
  link.kind = ElevatedEnd::Refused;
  link.refusal = ElevatedRefusal::Folder;
  link.folder = FolderRefusal::LinkOnTheWay;
  ElevatedEnd plan;
  plan.kind = ElevatedEnd::Refused;
  plan.refusal = ElevatedRefusal::PlanRefused;
  plan.plan.refusal = PlanRefusal::SameNameElsewhere;
  plan.plan.inputs = {3};
  // Three runs that never reached the elevated program's own code: declined, not started (Windows
  // error 5) and no answer.
  ElevationRun declined;
  declined.kind = ElevationRun::Declined;
  ElevationRun notStarted;
  notStarted.kind = ElevationRun::NotStarted;
  notStarted.windowsError = 5;
  ElevationRun noAnswer;
  noAnswer.kind = ElevationRun::NoAnswer;
  ElevationRun foreign;
  foreign.exitCode = 1;  // what the old program gave for a job it could not read
  struct Case {
    const char* what;
    ElevationRun run;
    E event;
  };
  const Case cases[] = {
      {"declined", declined, E::ElevationDeclined},
      {"not started", notStarted, E::ElevationNotStarted},
      {"no answer", noAnswer, E::ElevationNoAnswer},
      {"exit code 1", foreign, E::ElevationFailed},
      {"cancelled", ended(cancelled), E::ElevationCancelled},
      {"could not run", ended(couldNot), E::ElevationFailed},
      {"link", ended(link), E::ElevationRefused},
      {"plan refused", ended(plan), E::PlanRefused},
  };
  // Whatever the ending, the session stops being busy, offers no undo, does not wait for a reload
  // and records the folder.
  for (const Case& c : cases) {
    session.busy = true;
    elevationEnded(session, job, c.run);
    EXPECT_EQ(session.outcome.event, c.event) << c.what;
    EXPECT_FALSE(session.busy) << c.what;
    EXPECT_FALSE(session.canUndo || session.awaitingReload) << c.what;
    EXPECT_EQ(session.outcome.folder, folder) << c.what;
  }
  // Each ending keeps its details in the outcome: the Windows error, the folder refusal and the
  // refused inputs. A link refusal counts as a failure, but a cancel does not.
  elevationEnded(session, job, notStarted);
  EXPECT_EQ(session.outcome.elevation.windowsError, 5u);
  elevationEnded(session, job, ended(link));
  EXPECT_EQ(session.outcome.elevation.folder, FolderRefusal::LinkOnTheWay);
  EXPECT_TRUE(isFailure(session.outcome.event));
  elevationEnded(session, job, ended(plan));
  EXPECT_EQ(session.outcome.refusal.inputs, std::vector<int>{3});
  elevationEnded(session, job, ended(cancelled));
  EXPECT_FALSE(isFailure(session.outcome.event));
}

TEST_F(ElevationSessionTest, AWriteAndItsUndoNameTheCopiesTheFolderHolds) {
  // The elevated program's run over the folder, then the window's read of it.
  const ElevatedPreparation prepared = prepare(request(0, 2, 0.5, "U"));
  ASSERT_FALSE(prepared.end);
  // The elevated program runs over the fake folder, and its ending, mapped as the window maps it,
  // reports a write.
  elevationEnded(session, job, ended(runConsented(files, system.queries(), prepared.consent)));
  EXPECT_EQ(session.outcome.event, SessionEvent::Written);
  const StoreResult& s = session.outcome.write.store;
  EXPECT_EQ(s.targetPath, target);
  EXPECT_EQ(s.originalPath, folder + "/sens_dat.dat.orig");
  EXPECT_EQ(s.backupPath, folder + "/sens_dat.dat.bak");
  EXPECT_EQ(session.outcome.addedLines, prepared.consent.lines);
  // After a write the session waits for the driver to be loaded again. The undo it offers keeps
  // the bytes now written and the single pH line that was there before.
  EXPECT_TRUE(session.awaitingReload);
  ASSERT_TRUE(session.canUndo);
  EXPECT_EQ(session.undoWritten.bytes, disk.bytes(target));
  EXPECT_EQ(session.undoPrevious.bytes, "pH:1:0\r\n");
  // The driver loaded again answers before anything else may start.
  EXPECT_FALSE(prepareUndoJob(session));
  ReloadCheck reloaded;
  reloaded.loaded = reloaded.inputRead = true;
  reloaded.storedLabel = "C0:U";
  driverReloaded(session, reloaded);
  EXPECT_FALSE(session.awaitingReload);

  // The window's own undo, then (refused to this account) the administrator's.
  std::optional<FileJob> undo = prepareUndoJob(session);
  ASSERT_TRUE(undo);
  // The gain and offset of an undo request are not used, as the round trip above shows.
  ElevatedRequest asked = request(0, 1, 0);
  asked.kind = ElevatedRequest::Undo;
  const ElevatedPreparation undoing = prepare(asked);
  ASSERT_FALSE(undoing.end);
  // The backup made by the write holds only the pH line, and that is what the undo lists and puts
  // back.
  EXPECT_EQ(undoing.consent.lines, std::vector<std::string>{"pH:1:0"});
  elevationEnded(session, *undo, ended(runConsented(files, system.queries(), undoing.consent)));
  EXPECT_EQ(session.outcome.event, SessionEvent::Undone);
  EXPECT_TRUE(session.outcome.elevation.undo);
  EXPECT_EQ(session.outcome.write.store.backupPath, folder + "/sens_dat.dat.bak");
  EXPECT_EQ(disk.bytes(target), "pH:1:0\r\n");
  // Once the undo is done, nothing further is offered to undo.
  EXPECT_FALSE(session.canUndo);
}

TEST_F(ElevationSessionTest, AFirstFileHasNoPreviousCopyToName) {
  // Without an earlier file, no backup is named, but an original is, and there are no previous
  // bytes to undo to.
  disk.entries.erase(target);
  const ElevatedPreparation prepared = prepare(request(0, 2, 0.5));
  ASSERT_FALSE(prepared.end);
  elevationEnded(session, job, ended(runConsented(files, system.queries(), prepared.consent)));
  EXPECT_EQ(session.outcome.event, SessionEvent::Written);
  EXPECT_EQ(session.outcome.write.store.backupPath, "");
  EXPECT_EQ(session.outcome.write.store.originalPath, folder + "/sens_dat.dat.orig");
  EXPECT_FALSE(session.undoPrevious.exists);
  EXPECT_EQ(session.outcome.addedLines, prepared.consent.lines);
}

TEST(VirtualStore, OnlyTheSystemsProtectedFoldersHaveACopy) {
  const std::string local = "C:\\Users\\prof\\AppData\\Local";
  // Protected folders may end with a backslash, use "/" or differ in case, and they still match.
  const std::vector<std::string> shielded = {"C:\\Program Files", "C:\\Program Files (x86)",
                                             "C:\\Windows\\", "c:/ProgramData"};
  struct Case {
    const char* folder;
    std::optional<std::string> copy;
  };
  // The copy lies under the local folder's VirtualStore followed by the path after the drive,
  // keeping the folder's own spelling and dropping any trailing backslash.
  const Case cases[] = {
      {"C:\\Program Files (x86)\\Host", local + "\\VirtualStore\\Program Files (x86)\\Host"},
      {"c:\\program files\\Host\\", local + "\\VirtualStore\\program files\\Host"},
      {"C:\\Program Files", local + "\\VirtualStore\\Program Files"},
      {"C:\\ProgramData\\Labo", local + "\\VirtualStore\\ProgramData\\Labo"},
      {"C:\\Windows\\Temp", local + "\\VirtualStore\\Windows\\Temp"},
      // Not virtualised: another drive, another folder of the system drive, a name that only
      // begins like a protected one, a share, a relative folder.
      {"D:\\Program Files\\Host", std::nullopt},
      {"D:\\Labo\\", std::nullopt},
      {"C:\\Labo", std::nullopt},
      {"C:\\", std::nullopt},
      {"C:\\Program Files Old\\Host", std::nullopt},
      {"\\\\server\\share\\Program Files", std::nullopt},
      {"Program Files\\Host", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(virtualStoreFolder(c.folder, local, shielded), c.copy) << c.folder;
  }
  // Without a local folder no copy is named.
  EXPECT_EQ(virtualStoreFolder("C:\\Program Files\\Host", "", shielded), std::nullopt);
  // Without protected folders known, nothing is looked for.
  EXPECT_EQ(virtualStoreFolder("C:\\Program Files\\Host", local, {}), std::nullopt);
  // A drive root in the list does not make the folders below it count as protected.
  EXPECT_EQ(virtualStoreFolder("C:\\Host", local, {"C:\\"}), std::nullopt);
}

// The virtual copy is renamed to .kept or, when .kept is already taken, to .kept1. The older kept
// copy is never overwritten.
TEST(VirtualStore, TheCopyIsSetAsideNeverOverAnother) {
  FakeFolder f;
  f.entries["/vs/sens_dat.dat"] = {EntryKind::File, "virtual", 1};
  f.entries["/vs/sens_dat.dat.kept"] = {EntryKind::File, "kept before", 1};
  const SetAside aside = setVirtualCopyAside(fakeFileSystem(f), "/vs");
  EXPECT_FALSE(failed(aside.error));
  EXPECT_EQ(aside.keptPath, "/vs/sens_dat.dat.kept1");
  EXPECT_FALSE(f.has("/vs/sens_dat.dat"));
  EXPECT_EQ(f.bytes("/vs/sens_dat.dat.kept1"), "virtual");
  EXPECT_EQ(f.bytes("/vs/sens_dat.dat.kept"), "kept before");
}

}  // namespace
}  // namespace modacq_assistant_test
