#include "app/ScriptRunner.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace app {

ScriptRunner::ScriptRunner(std::ostream& out) : out_(out) {}

void ScriptRunner::Register(const std::string& name, std::string usage, Command command) {
    commands_[name] = Entry{std::move(usage), std::move(command)};
}

std::string ScriptRunner::Usage() const {
    std::string text;
    for (const auto& [name, entry] : commands_) text += "  " + entry.usage + "\n";
    text += "  quit\n";
    return text;
}

bool ScriptRunner::RunLine(const std::string& line) {
    std::string body = line.substr(0, line.find('#'));
    std::istringstream words(body);
    std::string name;
    if (!(words >> name)) return true;
    if (name == "quit") return false;
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    auto it = commands_.find(name);
    if (it == commands_.end()) throw CommandError("unknown command \"" + name + "\"");
    it->second.command(args, out_);
    return true;
}

int ScriptRunner::Run(std::istream& in, std::ostream& err) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            if (!RunLine(line)) return 0;
        } catch (const std::exception& e) {
            err << "line " << number << ": " << e.what() << "\n";
            return 1;
        }
    }
    err << "the script ended without quit\n";
    return 2;
}

}  // namespace app
