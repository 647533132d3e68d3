// The generated Python module against the entry table: its table holds exactly the stdcall and
// cdecl exports with their ordinals, argument and result types, and its Driver gives every one
// of them to ctypes with argtypes and restype set and texts in Windows-1252. Python runs the
// module with stand-ins for ctypes' WinDLL and CDLL, which exist only on Windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct Row {
  std::string convention;  // "stdcall" or "cdecl"
  int ordinal;
  std::vector<std::string> arguments;
  std::string result;
};

std::vector<std::string> argumentTypes(const std::string& layout) {
  static const std::map<std::string, std::vector<std::string>> types = {
      {"V", {}},
      {"I", {"int32"}},
      {"II", {"int32", "int32"}},
      {"ID", {"int32", "double"}},
      {"IF", {"int32", "single"}},
      {"IP", {"int32", "address of a double"}},
      {"D", {"double"}},
      {"DD", {"double", "double"}},
      {"S", {"text"}},
      {"SS", {"text", "text"}},
      {"X4", {"int32"}},
      {"X8", {"double"}},
  };
  return types.at(layout);
}

std::string resultType(const std::string& result) {
  static const std::map<std::string, std::string> types = {
      {"INT", "int32"},   {"TEXT", "text"},
      {"DOUBLE", "double"}, {"SINGLE", "single"},
      {"PDOUBLE", "address of a double"}, {"PSINGLE", "address of a single"},
  };
  return types.at(result);
}

// The stdcall and cdecl rows of the entry table, by name.
std::map<std::string, Row> callableRows() {
  std::map<std::string, Row> rows;
  auto add = [&](const char* name, int ordinal, const char* convention, const char* layout,
                 const char* result) {
    const std::string c = convention;
    if (c == "REGISTER") return;
    rows[name] = Row{c == "STDCALL" ? "stdcall" : "cdecl", ordinal, argumentTypes(layout),
                     resultType(result)};
  };
#define ENTRY(name, ordinal, convention, layout, result, operation, fpu) \
  add(#name, ordinal, #convention, #layout, #result);
#include "driver/exports/entry_table.h"
#undef ENTRY
  return rows;
}

// Loads the module with stand-in libraries whose functions record what they are given and
// answer a Windows-1252 text, the double 2.5 or a slot holding 2.5, then prints as JSON the
// module's table, what ctypes was given for each function, and what the Driver's methods gave.
const char* const pythonProbe = R"PY(
import ctypes, json, sys
sys.path.insert(0, sys.argv[1])

class Function:
    def __init__(self, library, name):
        self.library, self.__name__, self.received = library, name, None
    def __call__(self, *values):
        self.received = values
        if self.restype is ctypes.c_char_p:
            return b"C0:Temp \xb0C \xe9"
        if self.restype is ctypes.c_double:
            return 2.5
        if isinstance(self.restype, type) and issubclass(self.restype, ctypes._Pointer):
            return ctypes.pointer(self.restype._type_(2.5))
        return 7

class Library:
    def __init__(self, convention, path):
        self.convention, self.path = convention, path
    def __getattr__(self, name):
        function = Function(self, name)
        setattr(self, name, function)
        return function

ctypes.WinDLL = lambda path: Library("stdcall", path)
ctypes.CDLL = lambda path: Library("cdecl", path)
import modacq_pasco_usblink as modacq

words = {ctypes.c_int32: "int32", ctypes.c_double: "double", ctypes.c_float: "single",
         ctypes.c_char_p: "text", ctypes.POINTER(ctypes.c_double): "address of a double",
         ctypes.POINTER(ctypes.c_float): "address of a single"}
driver = modacq.Driver()
out = {"table": {}, "ctypes": {}, "calls": {}}
for name, (ordinal, convention, arguments, result) in modacq.ENTRIES.items():
    out["table"][name] = [ordinal, convention, list(arguments), result]
    function = driver.functions[name]
    out["ctypes"][name] = [function.library.convention, function.library.path,
                           [words.get(t, repr(t)) for t in function.argtypes],
                           words.get(function.restype, repr(function.restype))]
    samples = {"int32": 3, "double": 0.5, "text": "\xe9", "address of a double": 1.5,
               "single": 0.25}
    given = getattr(driver, name)(*[samples[a] for a in arguments])
    received = function.received
    out["calls"][name] = {
        "result": given,
        "received": [value.hex() if isinstance(value, bytes) else
                     value.contents.value if isinstance(value, ctypes._Pointer) else value
                     for value in received]}
print(json.dumps(out, default=repr))
)PY";

nlohmann::json runProbe() {
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / "modacq_python_module_probe.py";
  std::ofstream(script) << pythonProbe;
  const std::string command = std::string(MODACQ_PYTHON) + " " + script.string() + " " +
                              MODACQ_PYTHON_MODULE_DIR;
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pipe == nullptr ? -1 : pclose(pipe);
  std::filesystem::remove(script);
  EXPECT_EQ(status, 0) << output;
  return nlohmann::json::parse(output, nullptr, false);
}

class PythonModule : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { probe = new nlohmann::json(runProbe()); }
  static void TearDownTestSuite() { delete probe; }
  static nlohmann::json* probe;
};
nlohmann::json* PythonModule::probe = nullptr;

TEST_F(PythonModule, TableHoldsExactlyTheStdcallAndCdeclExports) {
  ASSERT_TRUE(probe->is_object());
  const auto rows = callableRows();
  const auto& table = (*probe)["table"];
  EXPECT_EQ(table.size(), rows.size());
  for (const auto& [name, row] : rows) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(table.contains(name));
    EXPECT_EQ(table[name][0], row.ordinal);
    EXPECT_EQ(table[name][1], row.convention);
    EXPECT_EQ(table[name][2], row.arguments);
    EXPECT_EQ(table[name][3], row.result);
  }
}

TEST_F(PythonModule, DriverGivesEachFunctionItsConventionArgtypesAndRestype) {
  ASSERT_TRUE(probe->is_object());
  for (const auto& [name, row] : callableRows()) {
    SCOPED_TRACE(name);
    const auto& given = (*probe)["ctypes"][name];
    EXPECT_EQ(given[0], row.convention);
    EXPECT_EQ(given[1], "modacq_pasco_usblink.dll");
    EXPECT_EQ(given[2], row.arguments);
    EXPECT_EQ(given[3], row.result);
  }
}

TEST_F(PythonModule, MethodsConvertTextsAndResultSlots) {
  ASSERT_TRUE(probe->is_object());
  const auto& calls = (*probe)["calls"];
  // A text result decoded from Windows-1252: 0xB0 the degree sign, 0xE9 e acute.
  EXPECT_EQ(calls["stdnead"]["result"], "C0:Temp \u00b0C \u00e9");
  // A text argument encoded to Windows-1252, one byte.
  EXPECT_EQ(calls["stdeadstr"]["received"], nlohmann::json::array({"e9"}));
  EXPECT_EQ(calls["csadstr"]["received"], nlohmann::json::array({"e9", "e9"}));
  // A result slot read at once.
  EXPECT_EQ(calls["pstdead"]["result"], 2.5);
  EXPECT_EQ(calls["pceas"]["result"], 2.5);
  // Numbers pass unchanged.
  EXPECT_EQ(calls["stdsad"]["received"], nlohmann::json::array({3, 0.5}));
  EXPECT_EQ(calls["stdead"]["result"], 2.5);
  EXPECT_EQ(calls["cea"]["result"], 7);
}

}  // namespace
