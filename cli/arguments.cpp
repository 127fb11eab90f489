#include "cli/arguments.h"

#include <getopt.h>

#include <cstring>

std::string Arguments::get(const std::string& name, const std::string& fallback) const {
  const auto found = options.find(name);
  return found == options.end() ? fallback : found->second;
}

const Option* findOption(const Command& command, const char* name) {
  for (const Option& o : command.options)
    if (std::strcmp(o.name, name) == 0) return &o;
  return nullptr;
}

std::string usageMessage(const Command& command, const std::string& message) {
  return std::string(command.name) + ": " + message + "\nTry '" + command.name + " --help'.\n";
}

namespace {

// getopt_long's codes for what every command answers, and for the table's
// long options (the first, plus its place in the table); a short option's
// code is its letter.
constexpr int helpCode = 'h';
constexpr int versionCode = 256;
constexpr int firstLongCode = 512;

bool isLong(const Option& o) { return o.name[1] == '-'; }

// The table as getopt_long takes it.
struct GetoptTable {
  std::vector<option> longs;
  std::string shorts = ":h"; // the ':' first: a missing value is told apart from an unknown option

  explicit GetoptTable(const Command& command) {
    for (size_t k = 0; k < command.options.size(); k++) {
      const Option& o = command.options[k];
      if (isLong(o)) {
        longs.push_back(
            {o.name + 2, o.value ? required_argument : no_argument, nullptr, firstLongCode + static_cast<int>(k)});
      } else {
        shorts += o.name[1];
        if (o.value) shorts += ':';
      }
    }
    longs.push_back({"help", no_argument, nullptr, helpCode});
    longs.push_back({"version", no_argument, nullptr, versionCode});
    longs.push_back({nullptr, 0, nullptr, 0});
  }
};

// The option a code stands for; null for help, version and codes of none.
const Option* optionOf(const Command& command, int code) {
  if (code >= firstLongCode && code - firstLongCode < static_cast<int>(command.options.size()))
    return &command.options[static_cast<size_t>(code - firstLongCode)];
  for (const Option& o : command.options)
    if (!isLong(o) && o.name[1] == code) return &o;
  return nullptr;
}

std::string nameOf(const Command& command, int code) {
  if (code == helpCode) return "--help";
  if (code == versionCode) return "--version";
  const Option* o = optionOf(command, code);
  return o ? o->name : std::string("-") + static_cast<char>(code);
}

// What a word that is no option of the table was: a long name that fits
// several (getopt_long takes a name cut short only while it fits one), or
// none.
std::string unknownLong(const Command& command, const std::string& word) {
  const std::string given = word.substr(0, word.find('='));
  std::vector<std::string> fits;
  for (const Option& o : command.options)
    if (isLong(o) && std::strncmp(o.name, given.c_str(), given.size()) == 0) fits.emplace_back(o.name);
  for (const char* always : {"--help", "--version"})
    if (std::strncmp(always, given.c_str(), given.size()) == 0) fits.emplace_back(always);
  if (fits.size() < 2) return "unknown option \"" + given + "\"";
  std::string names;
  for (size_t k = 0; k < fits.size(); k++) names += (k == 0 ? "" : k + 1 == fits.size() ? " or " : ", ") + fits[k];
  return "\"" + given + "\" is ambiguous: " + names;
}

// The message for getopt_long's '?' or ':' at the word before argv[optind].
std::string misuse(const Command& command, int code, char* const* argv) {
  const int what = optopt;
  if (code == ':') {
    const Option* o = optionOf(command, what);
    return nameOf(command, what) + " needs a value" + (o ? std::string(": ") + o->name + " " + o->value : "");
  }
  if (what == 0) return unknownLong(command, argv[optind - 1]);
  if (what == helpCode || what == versionCode || what >= firstLongCode)
    return nameOf(command, what) + " takes no value";
  return std::string("unknown option \"-") + static_cast<char>(what) + "\"";
}

// What the table says of options given together.
void checkTogether(const Command& command, const Arguments& args) {
  for (const Option& o : command.options)
    if (o.required && !args.has(o.name)) throw UsageError{std::string("give ") + o.name + " " + o.value};
  for (const Option& o : command.options)
    if (o.needs && args.has(o.name) && !args.has(o.needs))
      throw UsageError{std::string(o.name) + " does nothing without " + o.needs};
  for (const Conflict& c : command.conflicts)
    if (args.has(c.first) && args.has(c.second))
      throw UsageError{std::string(c.first) + " and " + c.second + " cannot be given together"};
}

} // namespace

Arguments parseArguments(const Command& command, const std::vector<std::string>& words) {
  const GetoptTable table(command);
  // getopt_long reorders what it is given, so it gets copies.
  std::vector<std::string> copies{command.name};
  copies.insert(copies.end(), words.begin(), words.end());
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& word : copies) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  Arguments args;
  std::string wrong;
  opterr = 0; // the messages are ours
  optind = 0; // a fresh scan, whatever was read before
  for (int code = 0;
       (code = getopt_long(argc, argv.data(), table.shorts.c_str(), table.longs.data(), nullptr)) != -1;) {
    if (code == helpCode) {
      args.help = args.help || wrong.empty();
    } else if (code == versionCode) {
      args.version = args.version || wrong.empty();
    } else if (code == '?' || code == ':') {
      if (wrong.empty() && !args.help && !args.version) wrong = misuse(command, code, argv.data());
    } else {
      args.options[optionOf(command, code)->name] = optarg ? optarg : "";
    }
  }
  for (int k = optind; k < argc; k++) args.operands.emplace_back(argv[static_cast<size_t>(k)]);
  if (args.help || args.version) return args;
  if (!wrong.empty()) throw UsageError{wrong};
  checkTogether(command, args);
  return args;
}
