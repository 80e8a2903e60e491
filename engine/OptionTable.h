// The programs' command lines as tables: each option's name, value, help and
// setter; one reader of "--name value" and "--name=value", and the help's
// words wrapped into a column. Header only, so the simulated board uses it
// without linking the engine.
#pragma once

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>
#include <vector>

namespace tq {

template <typename Config>
struct COptionEntry {
    const char* Name;
    const char* Value;  // null for a switch
    const char* Help;
    // Takes the value; returns what was wrong with it, empty when nothing.
    std::function<std::string(const std::string&, Config&)> Set;
};

// An option's value as a number: the whole text, as std::from_chars reads it
// (no spaces, no '+'); false when it is empty or anything is left over.
template <typename Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Reads the option at args[k] (and its value, moving k past it) into
// `config`; returns what was wrong, empty when nothing.
template <typename Config>
std::string ReadOption(const std::vector<COptionEntry<Config>>& options,
                       const std::vector<std::string>& args, size_t& k, Config& config) {
    std::string name = args[k];
    std::string value;
    bool inlineValue = false;
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        inlineValue = true;
    }
    const COptionEntry<Config>* option = nullptr;
    for (const COptionEntry<Config>& o : options) {
        if (name == o.Name) option = &o;
    }
    if (option == nullptr) return "unknown option '" + args[k] + "'";
    if (option->Value != nullptr && !inlineValue) {
        if (k + 1 >= args.size()) return name + " needs a value (" + option->Value + ")";
        value = args[++k];
    } else if (option->Value == nullptr && inlineValue) {
        return name + " takes no value";
    }
    return option->Set(value, config);
}

// One help entry: `left` (the option) padded to `column`, the help's words
// wrapped so that no line passes `width`.
inline std::string HelpEntry(std::string left, const std::string& help, size_t column,
                             size_t width = 79) {
    std::string text;
    left.resize(std::max(left.size() + 1, column), ' ');
    std::string line = left;
    size_t from = 0;
    while (from < help.size()) {
        size_t end = help.find(' ', from);
        if (end == std::string::npos) end = help.size();
        const std::string word = help.substr(from, end - from);
        if (line.size() > left.size() && line.size() + 1 + word.size() > width) {
            text += line + "\n";
            line = std::string(column, ' ');
        }
        if (line.back() != ' ') line += ' ';
        line += word;
        from = end + 1;
    }
    return text + line + "\n";
}

// The help entries of every option in the table.
template <typename Config>
std::string OptionsHelp(const std::vector<COptionEntry<Config>>& options, size_t column) {
    std::string text;
    for (const COptionEntry<Config>& o : options) {
        std::string left = std::string("  ") + o.Name;
        if (o.Value != nullptr) left += std::string(" ") + o.Value;
        text += HelpEntry(left, o.Help, column);
    }
    return text;
}

}  // namespace tq
