// Runs tarnquill-log's commands in the test's process, with standard output
// and standard error caught as text.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/LogTool.h"

namespace tq::test {

struct CRun {
    int Exit;
    std::string Out;
    std::string Err;
};

inline CRun RunTool(const std::vector<std::string>& args) {
    char* outText = nullptr;
    char* errText = nullptr;
    size_t outSize = 0;
    size_t errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    const int exit = RunLogTool(args, out, err);
    std::fclose(out);
    std::fclose(err);
    CRun run{exit, std::string(outText, outSize), std::string(errText, errSize)};
    std::free(outText);
    std::free(errText);
    return run;
}

}  // namespace tq::test
