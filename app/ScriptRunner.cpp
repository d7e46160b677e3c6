/*
 * Turns lines of text into calls on registered commands. Run reads a line and hands it to RunLine,
 * which strips the comment, takes the first word as the name and passes the rest on, either split
 * into words or as raw text. Failures travel as exceptions up to Run, which ends a script but lets
 * a console carry on.
 */
#include "app/ScriptRunner.h"

#include <cctype>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/Interrupt.h"

namespace app {
namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

ScriptRunner::ScriptRunner(std::ostream& out) : out_(out) {}

void ScriptRunner::Register(const std::string& name, std::string usage, Command command) {
    // Registering a name again replaces its entry; the null raw member marks it as a command that
    // takes split words.
    commands_[name] = Entry{std::move(usage), std::move(command), nullptr};
}

void ScriptRunner::RegisterRaw(const std::string& name, std::string usage, RawCommand command) {
    commands_[name] = Entry{std::move(usage), nullptr, std::move(command)};
}

std::vector<std::string> ScriptRunner::Names() const {
    // The map sorts the names and drops duplicates.
    std::map<std::string, int> names{{"help", 0}, {"quit", 0}};
    for (const auto& [name, entry] : commands_) names.emplace(name, 0);
    std::vector<std::string> out;
    for (const auto& [name, unused] : names) out.push_back(name);
    return out;
}

std::string ScriptRunner::Usage() const {
    std::map<std::string, std::string> usages{{"help", "help"}, {"quit", "quit"}};
    for (const auto& [name, entry] : commands_) usages[name] = entry.usage;
    std::string text;
    for (const auto& [name, usage] : usages) text += "  " + usage + "\n";
    return text;
}

// Cuts at a # that starts a word outside brackets, so JSON text keeps its own: set {"a":"#1"} # x
// loses only the final # x, and a#b stays whole.
std::string_view ScriptRunner::StripComment(std::string_view line) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (depth > 0 && c == '"') {
            // Quotes count only inside brackets; elsewhere one is an ordinary character and does
            // not shield a #.
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        } else if (c == '#' && depth == 0 && (i == 0 || IsSpace(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

bool ScriptRunner::RunLine(const std::string& line) {
    const std::string_view body = StripComment(line);
    size_t start = 0;
    while (start < body.size() && IsSpace(body[start])) ++start;
    size_t end = start;
    while (end < body.size() && !IsSpace(body[end])) ++end;
    const std::string name(body.substr(start, end - start));
    if (name.empty()) return true;
    // Both built-in names are tested before the table, so an entry registered under either is
    // never run.
    if (name == "quit") return false;
    std::string_view rest = body.substr(end);
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
    if (name == "help") {
        out_ << "commands:\n" << Usage();
        return true;
    }
    auto it = commands_.find(name);
    if (it == commands_.end()) throw CommandError("unknown command \"" + name + "\" (help lists the commands)");
    if (it->second.raw) {
        it->second.raw(rest, out_);
        return true;
    }
    std::vector<std::string> args;
    std::istringstream words{std::string(rest)};
    for (std::string word; words >> word;) args.push_back(word);
    it->second.command(args, out_);
    return true;
}

int ScriptRunner::Run(std::istream& in, std::ostream& err, Mode mode) {
    const bool console = mode == Mode::Console;
    // A script follows the shell convention: SIGINT, number 2, gives 130.
    auto interrupted = [&] { return console ? 0 : 128 + InterruptSignal(); };
    std::string line;
    for (int number = 1; !Interrupted() && std::getline(in, line); ++number) {
        try {
            if (!RunLine(line)) return 0;
        } catch (const std::exception& e) {
            if (console) {
                err << "error: " << e.what() << "\n";
                err.flush();
                continue;
            }
            err << "line " << number << ": " << e.what() << "\n";
            return 1;
        }
        // A wait cut short by a signal ends the run too.
        if (Interrupted()) break;
    }
    // A signal can also cut the read short, so this test comes before the missing-quit message,
    // which would otherwise be printed for an interrupted script.
    if (Interrupted()) return interrupted();
    if (console) return 0;
    err << "the script ended without quit\n";
    return 2;
}

}  // namespace app
