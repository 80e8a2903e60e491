/*
 * Reads the program's arguments into a CCommandLine and writes the help and version texts. One
 * table of options serves both the parser and the help, so an entry added there reaches both.
 * ParseCommandLine walks the arguments from left to right, and the first mistake ends the walk
 * with Fail and its reason. Rules that join several options are checked after the walk, so the
 * order in which they were given does not matter.
 */
#include "shell/CommandLine.h"

#include "engine/OptionTable.h"
#include "link/ReplaySource.h"
#include "shell/KeyBindings.h"

#include <algorithm>
#include <functional>

namespace tq {

namespace {

constexpr size_t HELP_COLUMN = 22;
constexpr const char* REPLAY_EXTENSION = ".qz";

using COption = COptionEntry<CCommandLine>;

const std::vector<COption>& Options() {
    // Each handler stores its value and returns an empty string, or returns the reason for
    // refusing it and leaves its field alone. An entry with a null value name, as --loop, is a
    // plain switch.
    static const std::vector<COption> options = {
        {"--port", "PATH", "the board's serial device (as TARNQUILL_PORT; it wins over it)",
         [](const std::string& v, CCommandLine& c) -> std::string {
             if (v.empty()) return "--port needs a device path";
             c.Port = v;
             return {};
         }},
        {"--scale", "N",
         "window scale from 1 to 6 in any step (as QT_SCALE_FACTOR); without it the last "
         "Ctrl+Plus or Ctrl+Minus choice, else a scale that fits the screen",
         [](const std::string& v, CCommandLine& c) -> std::string {
             double s = 0.0;
             // Written as a negation so that a NaN, which fails every comparison, is refused too.
             if (!ParseNumber(v, s) || !(s >= SCALE_LEAST) || s > SCALE_MOST) {
                 return "scale must be a number from 1 to 6, not '" + v + "'";
             }
             c.Scale = s;
             return {};
         }},
        {"--replay", "FILE", "play a recording (a .qz sweep log) in place of a board",
         [](const std::string& v, CCommandLine& c) -> std::string {
             if (v.empty()) return "--replay needs a file";
             // A bare file name fills the same field, so a second recording is refused whichever
             // way the two were given.
             if (!c.ReplayPath.empty()) return "one recording at a time";
             c.ReplayPath = v;
             return {};
         }},
        {"--speed", "X", "with a recording: play X times faster (more than 0, at most 1000)",
         [](const std::string& v, CCommandLine& c) { return ReadReplaySpeed(v, c.ReplaySpeed); }},
        {"--from", "S", "with a recording: start S seconds into it",
         [](const std::string& v, CCommandLine& c) -> std::string {
             double s = 0.0;
             if (!ParseNumber(v, s) || !(s >= 0.0)) {
                 return "seconds must be 0 or more, not '" + v + "'";
             }
             c.ReplayFromS = s;
             return {};
         }},
        {"--loop", nullptr, "with a recording: start it again at its end",
         [](const std::string&, CCommandLine& c) -> std::string {
             c.ReplayLoop = true;
             return {};
         }},
    };
    return options;
}

// The toolkit's own options, left for it; those with a value take the next argument.
struct CToolkitOption {
    const char* Name;
    bool TakesValue;
};
// Names are matched whole. TakesValue has to be right: with a wrong false, the value would be read
// as the next argument, and "xcb" after -platform would be refused as no recording.
constexpr CToolkitOption TOOLKIT_OPTIONS[] = {
    {"-platform", true},        {"-platformpluginpath", true},
    {"-platformtheme", true},   {"-plugin", true},
    {"-display", true},         {"-geometry", true},
    {"-qwindowgeometry", true}, {"-qwindowtitle", true},
    {"-qwindowicon", true},     {"-style", true},
    {"-stylesheet", true},      {"-reverse", false},
    {"-sync", false},           {"-nograb", false},
    {"-dograb", false},
};

const CToolkitOption* FindToolkitOption(const std::string& name) {
    for (const CToolkitOption& option : TOOLKIT_OPTIONS) {
        if (name == option.Name) return &option;
    }
    return nullptr;
}

bool EndsWith(const std::string& text, const char* tail) {
    const std::string suffix(tail);
    // Strictly longer, so a name that is only ".qz" does not count as a recording.
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

CCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CCommandLine result;
    // Hands back a copy of the result with whatever was read before the mistake still in it;
    // callers go by Command.
    auto fail = [&](std::string why) {
        result.Command = EProgramCommand::Fail;
        result.Error = std::move(why);
        return result;
    };
    bool optionsEnded = false;
    for (size_t k = 0; k < args.size(); ++k) {
        std::string name = args[k];
        // Help and version end the walk at once: mistakes after them go unseen, while one before
        // them has already returned Fail.
        if (!optionsEnded && (name == "--help" || name == "-h")) {
            result.Command = EProgramCommand::Help;
            return result;
        }
        if (!optionsEnded && (name == "--version" || name == "-V")) {
            result.Command = EProgramCommand::Version;
            return result;
        }
        // Everything after this is a file name, so a recording called "-a.qz" can still be played.
        if (!optionsEnded && name == "--") {
            optionsEnded = true;
            continue;
        }
        // An empty argument comes here as well and is refused for lacking the extension.
        if (optionsEnded || name.empty() || name[0] != '-') {
            // A file to play: the recording's own extension, so a mistyped
            // device path is not taken for one.
            if (!EndsWith(name, REPLAY_EXTENSION)) {
                return fail("'" + name + "' is no recording (a .qz file) and no option");
            }
            if (!result.ReplayPath.empty()) return fail("one recording at a time");
            result.ReplayPath = name;
            continue;
        }
        // These have one dash and the table's options two, so the names cannot clash.
        if (const CToolkitOption* toolkit = FindToolkitOption(name)) {
            result.ToolkitArgs.push_back(name);
            if (toolkit->TakesValue) {
                if (k + 1 >= args.size()) return fail(name + " needs a value");
                // Steps past the value, so that it is not read again as an argument of its own,
                // even when it starts with a dash.
                result.ToolkitArgs.push_back(args[++k]);
            }
            continue;
        }
        if (std::string why = ReadOption(Options(), args, k, result); !why.empty()) {
            return fail(why);
        }
    }
    // Compares with the defaults, not with what was typed: a speed of 1 or a start at 0 passes
    // without a recording.
    if (result.ReplayPath.empty() &&
        (result.ReplaySpeed != 1.0 || result.ReplayFromS != 0.0 || result.ReplayLoop)) {
        return fail("--speed, --from and --loop go with a recording to play");
    }
    // Only the option counts here; TARNQUILL_PORT is not looked at and does not stop a recording.
    if (!result.ReplayPath.empty() && result.Port) {
        return fail("a recording plays in place of a board: give --port or a recording");
    }
    return result;
}

std::string CommandLineHelp() {
    std::string text =
        "Usage: tarnquill [options] [FILE.qz]\n"
        "\n"
        "The operator program of the Tarnquill spectrum analyzer. Opens the board on\n"
        "--port, else TARNQUILL_PORT, else the first serial card found, else /dev/ttyS0;\n"
        "with FILE.qz it plays that recording in place of a board.\n"
        "\n"
        "Options:\n";
    text += OptionsHelp(Options(), HELP_COLUMN);
    // The parser handles these two itself, outside the table, so their help lines are added by
    // hand.
    text += HelpEntry("  --version", "print the program's version and exit", HELP_COLUMN);
    text += HelpEntry("  --help", "this text", HELP_COLUMN);
    text +=
        "\nValues may also be given as --option=value. Qt's own options (-platform NAME,\n"
        "-display NAME, ...) are passed on to it.\n"
        "\n"
        "Keys in the main view:\n";
    for (const CKeyHelp& key : KeyHelpTable()) {
        text += HelpEntry(std::string("  ") + key.Keys, key.Does, HELP_COLUMN);
    }
    text +=
        "\nThe mouse wheel zooms the plot around the pointer, steps the keypad's value\n"
        "and the reference level over their boxes.\n"
        "\n"
        "Exit status: 0 when the window was closed, 1 when no window could be built or\n"
        "the recording cannot be played, 2 for a command line it does not understand.\n";
    return text;
}

std::string VersionText() { return std::string("tarnquill ") + TQ_VERSION + "\n"; }

}  // namespace tq
