// The DLL's interface, tests/exports.txt (every export name with its @N, kept by hand), against
// the operation table and the host library: the table exports exactly the names of the list, each
// function taking the bytes of arguments that its @N says, and the library defines every one of
// them. The DLL's own export table and its import libraries are compared with the same list in
// the DLL build (tests/wine/check_exports.py).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "catalogue.h"

namespace tacto_test {
namespace {

constexpr char kExportList[] = TACTO_SOURCE_DIR "/tests/exports.txt";

// Every export of the list, by name, with the bytes of its arguments. A line that is no NAME@N,
// and a name listed twice, fail the test with the line's number.
std::map<std::string, unsigned> ListedExports() {
    std::map<std::string, unsigned> exports;
    std::ifstream list(kExportList);
    EXPECT_TRUE(list.is_open()) << "cannot read " << kExportList;
    std::string line;
    for (int number = 1; std::getline(list, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const size_t at = line.find('@');
        if (at == std::string::npos || at + 1 == line.size()) {
            ADD_FAILURE() << kExportList << ":" << number << ": \"" << line << "\" is no NAME@N";
            continue;
        }
        const std::string name = line.substr(0, at);
        if (!exports.emplace(name, std::stoul(line.substr(at + 1))).second) {
            ADD_FAILURE() << kExportList << ":" << number << ": " << name << " is listed twice";
        }
    }
    return exports;
}

// Every export name of the operation table, with the bytes of its arguments: a 32-bit slot each.
std::map<std::string, unsigned> TableExports() {
    std::map<std::string, unsigned> exports;
    for (const auto& operation : tacto_tool::Operations()) {
        for (const auto& name : tacto_tool::ExportNames(operation)) {
            exports[name] = unsigned(4 * operation.params.size());
        }
    }
    return exports;
}

TEST(ExportList, IsWhatTheOperationTableExports) {
    const auto listed = ListedExports();
    const auto table = TableExports();
    for (const auto& [name, bytes] : listed) {
        const auto found = table.find(name);
        if (found == table.end()) {
            ADD_FAILURE() << name << "@" << bytes
                          << ": in tests/exports.txt, but the operation table does not export it";
        } else if (found->second != bytes) {
            ADD_FAILURE() << name << "@" << bytes << ": in tests/exports.txt, but the table's "
                          << name << " takes " << found->second << " bytes of arguments";
        }
    }
    for (const auto& [name, bytes] : table) {
        if (!listed.count(name)) {
            ADD_FAILURE() << name << "@" << bytes
                          << ": the operation table exports it, but tests/exports.txt does not";
        }
    }
}

// The host library links the aliases of the definition file: a name that the table no longer
// exports is missing here too.
TEST(ExportList, EveryNameIsAFunctionOfTheLibrary) {
    for (const auto& [name, bytes] : ListedExports()) {
        EXPECT_NE(dlsym(RTLD_DEFAULT, name.c_str()), nullptr)
            << name << "@" << bytes << ": listed, but the library does not define it";
    }
}

}  // namespace
}  // namespace tacto_test
