// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/PlayerOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/app/Script.h"

namespace engine {
namespace {

// Turns argv into a PlayerOptions and produces the matching help, manual and version texts. The
// parser resolves each argument through lookUp, first in the built-in table and then in the
// program's own options, fetches its value and hands it to a small parse function or stores it
// directly. The two text writers both start from usageSections, which sorts the same two tables by
// audience, and differ only in layout: plain columns or roff. A table entry makes an option known
// and documented, but its effect comes from a branch in parsePlayerOptions. Nothing is shared
// between calls except constant data.
struct OptionEntry {
    const char* name;
    const char* shortName;  // or nullptr
    // The parser only tests whether this is empty. "T FILE" still counts as one value there; the
    // second one is fetched by the --screenshot-at branch.
    const char* argument;   // "" for a flag
    const char* help;       // one sentence; --help wraps it to 80 columns
    // Entries that leave this out are listed under "For developers".
    OptionAudience audience = OptionAudience::Developers;
};

constexpr OptionAudience kParents = OptionAudience::Parents;

// The one list of the player's options: the parser, --help and the man page
// (generated at build time from playerManual) all read it.
constexpr OptionEntry kOptions[] = {
    {"--fullscreen", "-f", "", "start fullscreen (F11 or Alt+Enter toggles)", kParents},
    {"--kiosk", nullptr, "", "lock-down mode for a child for this run: fullscreen, no way out without a grown-up",
     kParents},
    {"--stretch", nullptr, "", "stretch the picture to fill the screen, out of shape (default: whole, with a border)",
     kParents},
    {"--size", nullptr, "WxH", "the window's size in pixels, and the screenshots' (headless too)"},
    {"--renderer", nullptr, "software|opengl",
     "choose the renderer (default: opengl where it runs on a GPU, else software)"},
    {"--fps", nullptr, "", "log update and render frame times every few seconds"},
    {"--frame-times", nullptr, "FILE", "write a CSV line per drawn frame: time, interval, CPU time, scene"},
    {"--headless", nullptr, "", "no window, no sound card; run as fast as possible"},
    {"--script", nullptr, "FILE",
     "play a script of taps, drags, screenshots and state dumps (headless: as fast as it goes; in a window: in "
     "real time)"},
    {"--seed", nullptr, "N", "seed the random source, so a run replays exactly"},
    {"--settings", nullptr, "DIR", "keep the settings store and the parents' file in DIR"},
    {"--assets", nullptr, "DIR", "look for assets in DIR first"},
    {"--screenshot-at", nullptr, "T FILE", "write the frame at T seconds to FILE (PNG); repeatable"},
    {"--help", "-h", "", "show this text"},
    {"--version", "-V", "", "show the version"},
};

// One option of either table, as the parser sees it.
struct Known {
    // The long name, even when the short one was typed, so later comparisons need only one
    // spelling.
    std::string name;
    bool takesValue = false;
    // True for an option from the program's table: its value is passed on as text and not
    // interpreted here.
    bool program = false;
};

// Built-in options are searched first, so a program option with the same name as one of them is
// never reached. Only the built-in ones have short names.
std::optional<Known> lookUp(const std::string& name, const AppCommandLine& program) {
    for (const OptionEntry& option : kOptions) {
        if (name == option.name || (option.shortName && name == option.shortName)) {
            return Known{option.name, *option.argument != '\0', false};
        }
    }
    for (const AppCommandLine::Option& option : program.options) {
        if (name == option.name) return Known{option.name, !option.argument.empty(), true};
    }
    return std::nullopt;
}

// from_chars takes no leading space or sign for an unsigned type and reports overflow, so " 7",
// "-1" and 2^64 are all refused. The test against `end` refuses trailing text such as "7x". The
// seed is stored only on success; an unset seed stays distinct from a seed of 0.
bool parseSeed(const std::string& text, PlayerOptions& options, std::string& error) {
    uint64_t seed = 0;
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    auto [stop, failure] = std::from_chars(begin, end, seed);
    if (failure != std::errc() || stop != end || stop == begin) {
        error = "--seed needs a whole number from 0 to 2^64-1, not '" + text + "'";
        return false;
    }
    options.seed = seed;
    return true;
}

// strtod also accepts forms such as "1e3" and follows the C locale's decimal point. `time` is
// written even on failure, so the caller must discard it then.
bool parseTime(const std::string& text, double& time, std::string& error) {
    char* stop = nullptr;
    time = std::strtod(text.c_str(), &stop);
    // The bound of a script's times: a later frame would never come.
    if (text.empty() || *stop != '\0' || !std::isfinite(time) || time < 0 || time > MaxScriptTime) {
        // The limit is written out in this text, so it has to be changed together with
        // MaxScriptTime.
        error = "--screenshot-at needs a time in seconds from 0 to 604800 (a week), not '" + text + "'";
        return false;
    }
    return true;
}

// Reads "1920x1080" in two parts: the first number stops at the x, the second starts just after it
// and must reach the end of the text. Width and height are stored together or not at all, and both
// are at least 1, because 0 in PlayerOptions means that no size was given.
bool parseSize(const std::string& text, PlayerOptions& options, std::string& error) {
    int width = 0, height = 0;
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    auto [x, widthFailure] = std::from_chars(begin, end, width);
    // The test against `end` comes before the look at *x: for "1920" the number uses up the text
    // and there is no separator to read.
    bool good = widthFailure == std::errc() && x != end && (*x == 'x' || *x == 'X');
    if (good) {
        auto [stop, heightFailure] = std::from_chars(x + 1, end, height);
        good = heightFailure == std::errc() && stop == end && stop != x + 1;
    }
    constexpr int kLargest = 16384;
    // The signed parse lets "-5x10" through as numbers; the lower bound refuses it here.
    if (!good || width < 1 || height < 1 || width > kLargest || height > kLargest) {
        error = "--size needs a width and height in pixels from 1 to 16384, as 1920x1080, not '" + text + "'";
        return false;
    }
    options.width = width;
    options.height = height;
    return true;
}

// What a valued option needs, for the message when its value is missing.
const char* wanted(const std::string& name) {
    if (name == "--seed") return "a number";
    if (name == "--renderer") return "software or opengl";
    if (name == "--screenshot-at") return "a time and a file";
    if (name == "--size") return "a size, as 1920x1080";
    if (name == "--script" || name == "--settings" || name == "--assets" || name == "--frame-times") return "a path";
    return "a value";
}

}  // namespace

// Stops at the first bad argument, leaving `options` partly filled, so use it only when this
// returns true. A repeated option overwrites its earlier value, while screenshots and the
// program's options pile up in the order given. --help and --version do not end the parsing: a bad
// option after them still fails.
bool parsePlayerOptions(int argc, const char* const* argv, PlayerOptions& options, std::string& error,
                        const AppCommandLine& program) {
    options = PlayerOptions();
    for (int i = 1; i < argc; ++i) {
        std::string given = argv[i];
        std::optional<std::string> inlineValue;
        // Only long options are split, and at the first '=', so "--script=a=b" gives the value
        // "a=b". "-f=1" is looked up whole and is unknown.
        if (const size_t equals = given.find('='); given.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = given.substr(equals + 1);
            given.resize(equals);
        }
        const std::optional<Known> option = lookUp(given, program);
        if (!option) {
            error = "unknown option '" + std::string(argv[i]) + "'";
            return false;
        }
        const std::string& name = option->name;
        // An engaged but empty value counts too: "--fps=" is refused like "--fps=1".
        if (!option->takesValue && inlineValue) {
            error = name + " takes no value";
            return false;
        }
        // The next value: the one after '=' first, then the following arguments.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                // Used up, so that a second call moves on to the next argument: "--screenshot-at=2
                // shot.png" takes 2 from here and the file from argv.
                inlineValue.reset();
                return true;
            }
            if (i + 1 >= argc) {
                error = name + " needs " + wanted(name);
                return false;
            }
            // Advances the outer loop's counter, so the value is not read again as an option. It
            // is taken whatever it looks like: "--seed -1" hands "-1" to parseSeed, which refuses
            // it.
            out = argv[++i];
            return true;
        };
        std::string text;
        if (option->takesValue && !value(text)) return false;

        // Tested before the names below. A built-in option that no branch handles would be
        // accepted and have no effect.
        if (option->program) {
            options.appOptions.emplace_back(name, text);
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--fullscreen") {
            options.fullscreen = true;
        } else if (name == "--kiosk") {
            options.kiosk = true;
        } else if (name == "--stretch") {
            options.stretch = true;
        } else if (name == "--size") {
            if (!parseSize(text, options, error)) return false;
        } else if (name == "--fps") {
            options.fps = true;
        } else if (name == "--help") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--script" || name == "--settings" || name == "--assets" || name == "--frame-times") {
            if (text.empty()) {
                error = name + " needs a path";
                return false;
            }
            // The last case stands for --frame-times without testing for it. Another path option
            // needs its own case here, besides its place in the condition above and in wanted().
            std::string& path = name == "--script"     ? options.script
                                : name == "--settings" ? options.settingsDir
                                : name == "--assets"   ? options.assetsDir
                                                       : options.frameTimes;
            path = text;
        } else if (name == "--renderer") {
            if (text == "software") {
                options.renderer = PlayerOptions::Renderer::Software;
            } else if (text == "opengl") {
                options.renderer = PlayerOptions::Renderer::OpenGL;
            } else {
                error = "--renderer must be software or opengl, not '" + text + "'";
                return false;
            }
        } else if (name == "--seed") {
            if (!parseSeed(text, options, error)) return false;
        } else if (name == "--screenshot-at") {
            PlayerOptions::Screenshot shot;
            // The order matters: the time is already in `text`, and only a good time lets value()
            // fetch the file. Both calls set `error` when they fail.
            if (!parseTime(text, shot.time, error) || !value(shot.file)) return false;
            if (shot.file.empty()) {
                error = "--screenshot-at needs a file name";
                return false;
            }
            options.screenshots.push_back(shot);
        }
    }
    // Checked after the loop, since the two options may come in either order.
    if (!options.frameTimes.empty() && options.headless) {
        error = "--frame-times times a window's frames; it cannot go with --headless";
        return false;
    }
    return true;
}

namespace {

// What --help and the man page both show, in their order: a parent's
// options, keys and files first, then what developers use.
struct UsageItem {
    std::vector<std::string> names;  // "-f", "--fullscreen"; "F11", "Alt+Enter"; a variable; a file
    std::string argument;            // "FILE", or "" for none
    std::string help;
};

struct UsageSection {
    std::string title;     // the --help heading
    std::string manTitle;  // the man page's
    std::vector<UsageItem> items;
    std::string note;  // a sentence after the items, or ""
};

// Builds everything anew on each call, so the help and the manual cannot differ in content or
// order.
std::vector<UsageSection> usageSections(const AppCommandLine& program) {
    UsageSection parents{"Options", "OPTIONS", {}, ""};
    UsageSection developers{
        "For developers", "OPTIONS FOR DEVELOPERS", {}, "A value may also follow an equals sign: --seed=7."};
    // The program's options for developers come before the player's (its
    // --activity is the one most asked for), a parent's after them.
    std::vector<UsageItem> playerDevelopers;
    for (const OptionEntry& option : kOptions) {
        UsageItem item{{}, option.argument, option.help};
        // Short name first, so that the item reads "-f, --fullscreen".
        if (option.shortName) item.names.push_back(option.shortName);
        item.names.push_back(option.name);
        (option.audience == OptionAudience::Parents ? parents.items : playerDevelopers).push_back(item);
    }
    for (const AppCommandLine::Option& option : program.options) {
        UsageItem item{{option.name}, option.argument, option.help};
        (option.audience == OptionAudience::Parents ? parents : developers).items.push_back(item);
    }
    developers.items.insert(developers.items.end(), playerDevelopers.begin(), playerDevelopers.end());
    UsageSection keys{
        "Keys",
        "KEYS",
        {{{"F11", "Alt+Enter"}, "", "fullscreen on and off (not in kiosk mode)"},
         {{"Escape"}, "", "back (the device's Back key)"},
         {{"Ctrl+Shift+Q"}, "", "held for 3 seconds, with no other key: leave kiosk mode and quit (for grown-ups)"}},
        ""};
    UsageSection files{
        "Files",
        "FILES",
        {{{"~/.config/tobbolo/parents.conf"},
          "",
          "the parents' file: kiosk, music, speech, timer, window, picture (\"kiosk = on\")"},
         {{"~/.local/share/tobbolo/settings.json"},
          "",
          "the game's own settings store (its records and the play time left)"},
         {{"PREFIX/" TOBBOLO_INSTALL_DATADIR}, "", "the game's pictures, sounds and fonts, found from the binary"}},
        ""};
    UsageSection environment{"Environment",
                             "ENVIRONMENT",
                             {{{"TOBBOLO_ASSETS"}, "", "an asset folder to use when none was given with --assets"},
                              {{"TOBBOLO_SETTINGS_DIR"}, "", "the settings folder when none was given with --settings"},
                              {{"XDG_DATA_HOME"}, "", "the settings go to $XDG_DATA_HOME/tobbolo otherwise"},
                              {{"XDG_CONFIG_HOME"}, "", "the parents' file is $XDG_CONFIG_HOME/tobbolo/parents.conf"},
                              {{"TOBBOLO_LOG"}, "", "log threshold: debug, info, warn, error or off (default info)"}},
                             ""};
    for (const auto& [name, help] : program.environment) environment.items.push_back({{name}, "", help});
    return {parents, keys, files, developers, environment};
}

std::string joined(const std::vector<std::string>& names, const std::string& argument) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return argument.empty() ? text : text + " " + argument;
}

// `lead`, then the words of `text` broken before 80 columns onto lines
// indented by `indent` (a word longer than a line stands alone); each line
// ends in a newline.
std::string wrapped(const std::string& lead, const std::string& text, size_t indent) {
    constexpr size_t kWidth = 80;
    std::string out = lead;
    size_t column = lead.size();
    bool lineEmpty = true;
    size_t start = 0;
    while (start < text.size()) {
        // The last word has no space after it; min turns npos into the end of the text.
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        // Two spaces in a row give an empty word; skipping it keeps just one space between words.
        if (word.empty()) continue;
        // The 1 is the space before the word. At column 70 a word of 9 bytes ends at 80 and fits;
        // one of 10 moves to the next line. Without the lineEmpty test an overlong word would
        // leave a blank line above it.
        if (!lineEmpty && column + 1 + word.size() > kWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out + "\n";
}

// Text for a line of roff: backslashes written out, a hyphen that starts
// an option (or follows one) a minus sign, and a leading control character
// kept as text.
std::string roff(const std::string& text) {
    // The roff sequence \& prints nothing, but keeps a dot or apostrophe from being the first
    // character of the line, where it would start a request.
    std::string out = text.empty() || (text[0] != '.' && text[0] != '\'') ? "" : "\\&";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char before = i ? text[i - 1] : ' ';
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-' && (before == ' ' || before == '(' || before == '-' || before == '/' || i == 0)) {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string playerUsage(const AppCommandLine& program) {
    constexpr size_t kHelpColumn = 24;
    std::string text = "Usage: tobbolo [OPTION]...\nA touch game for toddlers.\n";
    for (const UsageSection& section : usageSections(program)) {
        text += "\n" + section.title + ":\n";
        for (const UsageItem& item : section.items) {
            std::string term = "  " + joined(item.names, item.argument);
            // The term needs two spaces before the help column, so at most 22 characters fit. "
            // -f, --fullscreen" has 18 and shares its line with the help; "  --screenshot-at T
            // FILE" has 24 and gets a line of its own.
            if (term.size() + 2 > kHelpColumn) {
                text += term + "\n";
                term.clear();
            }
            // Pads a short term up to the help column, or makes a blank lead of that width when
            // the term was already written.
            term.resize(kHelpColumn, ' ');
            text += wrapped(term, item.help, kHelpColumn);
        }
        if (!section.note.empty()) text += wrapped("  ", section.note, 2);
    }
    return text;
}

// Emits .TP for each item, which takes the line after it as the tag and what follows as the
// indented text; a term must therefore stay on one line. The font changes are added outside
// roff(), which would otherwise turn their backslashes into printed ones.
std::string playerManual(const AppCommandLine& program) {
    std::string text;
    for (const UsageSection& section : usageSections(program)) {
        text += ".SH " + section.manTitle + "\n";
        for (const UsageItem& item : section.items) {
            std::string term;
            for (const std::string& name : item.names)
                term += (term.empty() ? "" : ", ") + ("\\fB" + roff(name) + "\\fR");
            if (!item.argument.empty()) term += " \\fI" + roff(item.argument) + "\\fR";
            text += ".TP\n" + term + "\n" + roff(item.help) + "\n";
        }
        // .PP ends the indentation of the last item, so the note stands as a paragraph of the
        // section.
        if (!section.note.empty()) text += ".PP\n" + roff(section.note) + "\n";
    }
    return text;
}

// Without a newline; runApplication adds it when printing.
std::string playerVersion() { return std::string("tobbolo ") + TOBBOLO_VERSION; }

}  // namespace engine
