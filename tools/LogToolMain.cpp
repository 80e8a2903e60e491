// tarnquill-log: reads, checks and converts Tarnquill sweep logs.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/LogTool.h"

int main(int argc, char** argv) {
    return tq::RunLogTool(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
