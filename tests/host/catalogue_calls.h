// A call of any operation of the catalogue with arguments that it accepts, for the tests that go
// through every operation.
#ifndef TACTO_TESTS_HOST_CATALOGUE_CALLS_H
#define TACTO_TESTS_HOST_CATALOGUE_CALLS_H

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue.h"
#include "invoke.h"

namespace tacto_test {

// Arguments that every operation accepts: numbers 1, buffer sizes 8, blocks of zeros with their
// size field set, a short text, a setting that lives with the driver.
inline std::vector<std::string> OrdinaryArguments(const tacto_tool::Operation& operation) {
    std::vector<std::string> args;
    for (const auto& param : operation.params) {
        switch (param.kind) {
            case tacto_tool::Arg::U32:
            case tacto_tool::Arg::U16:
            case tacto_tool::Arg::U8:
            case tacto_tool::Arg::Unused:
            case tacto_tool::Arg::Legacy:
                args.push_back(std::string(param.name) == "settingId" ? "117" : "1");
                break;
            case tacto_tool::Arg::Size:
                args.push_back("8");
                break;
            case tacto_tool::Arg::Text:
                args.push_back("abc");
                break;
            case tacto_tool::Arg::Out:
            case tacto_tool::Arg::OutSized:
                break;
            default:
                args.push_back("-");
                break;
        }
    }
    return args;
}

// The export's function, and its call with OrdinaryArguments; a fatal failure when either is
// missing (call it through ASSERT_NO_FATAL_FAILURE).
inline void PrepareOrdinaryCall(const tacto_tool::Operation& operation, const std::string& name,
                                void** function, tacto_tool::Call* call) {
    *function = dlsym(RTLD_DEFAULT, name.c_str());
    ASSERT_NE(*function, nullptr) << "not linked";
    std::string error;
    ASSERT_TRUE(
        tacto_tool::PrepareCall(operation, name, OrdinaryArguments(operation), call, &error))
        << error;
}

}  // namespace tacto_test

#endif
