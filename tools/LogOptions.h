// Reading the options of a command: "--name value" or "--name=value".
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace tq {

class COptionReader {
public:
    explicit COptionReader(const std::vector<std::string>& args) : Args(args) {}

    // True when args[i] is the option `name`; its value is then in `value`
    // (and i moves past it), or Problem() says it is missing.
    bool Take(size_t& i, const std::string& name, std::string& value) {
        const std::string& arg = Args[i];
        if (arg == name) {
            if (i + 1 >= Args.size()) {
                Fault = name + " needs a value";
                value.clear();
                return true;
            }
            value = Args[++i];
            return true;
        }
        if (arg.rfind(name + "=", 0) == 0) {
            value = arg.substr(name.size() + 1);
            return true;
        }
        return false;
    }
    // A number, or Problem() says what is wrong with it.
    double Number(const std::string& name, const std::string& value) {
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        if (value.empty() || end == nullptr || *end != '\0')
            Fault = name + " needs a number, not '" + value + "'";
        return v;
    }
    const std::string& Problem() const { return Fault; }

private:
    const std::vector<std::string>& Args;
    std::string Fault;
};

}  // namespace tq
