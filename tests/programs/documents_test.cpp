// What the documents say against what the programs do: the manual pages
// render and name every option the programs' help names, every command
// quoted with its output in the README and docs/ gives that output, and
// make help lists every target.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/startup.h"
#include "cli/run.h"
#include "tests/support/process.h"
#include "tool_words/tool.h"

namespace {

const std::string sourceDir = SOURCE_DIR;

// The page as man shows it, wide enough that no option is broken over a line.
std::string renderedPage(const std::string& page, std::string* warnings = nullptr) {
  const ProcessResult r =
      runProcess({"man", "--warnings", "-l", std::string(MANUAL_DIR) + "/" + page}, ".", {"MANWIDTH=400"});
  EXPECT_EQ(r.status, 0) << page << ": " << r.err;
  if (warnings) *warnings = r.err;
  return r.out;
}

// The options a help text names: "-o", "--eye" (of "--eye X,Y" or "--eye=X,Y").
std::set<std::string> optionsIn(const std::string& text) {
  static const std::regex option(R"((?:^|[\s\[|(])(--?[a-zA-Z][a-zA-Z-]*))");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

// The part of the tool's page about one subcommand, from its heading to the next.
std::string sectionOf(const std::string& page, const std::string& subcommand) {
  const std::string heading = "\n   trimaze-tool " + subcommand + "\n";
  const size_t start = page.find(heading);
  if (start == std::string::npos) return "";
  const std::regex next(R"(\n   trimaze-tool [a-z]+\n|\n[A-Z][A-Z ]+\n)");
  std::smatch m;
  const std::string rest = page.substr(start + heading.size());
  return std::regex_search(rest, m, next) ? rest.substr(0, static_cast<size_t>(m.position(0))) : rest;
}

struct HelpAndPage {
  std::vector<std::string> helpCommand; // the program and its words
  const char* page;
  const char* subcommand; // the page's section for it; null for the whole page
};

TEST(ManualPages, RenderAndNameEveryOptionTheHelpNames) {
  const std::string tool = TOOL_BINARY;
  std::vector<HelpAndPage> cases = {{{TRIMAZE_BINARY, "--help"}, "trimaze.1", nullptr},
                                    {{tool, "--help"}, "trimaze-tool.1", nullptr}};
  std::vector<std::string> names;
  for (const Subcommand& s : subcommands()) names.push_back(subcommandOf(s.line));
  for (const std::string& name : names) cases.push_back({{tool, name, "--help"}, "trimaze-tool.1", name.c_str()});
  for (const HelpAndPage& c : cases) {
    const std::string what = c.page + std::string(c.subcommand ? std::string(" ") + c.subcommand : "");
    SCOPED_TRACE(what);
    const ProcessResult help = runProcess(c.helpCommand, ".");
    ASSERT_EQ(help.status, 0) << help.err;
    std::string warnings;
    const std::string page = renderedPage(c.page, &warnings);
    EXPECT_EQ(warnings, "") << "groff's warnings";
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES", "EXAMPLES", "SEE ALSO"})
      EXPECT_NE(page.find(std::string("\n") + section + "\n"), std::string::npos) << section;
    const std::string part = c.subcommand ? sectionOf(page, c.subcommand) : page;
    ASSERT_FALSE(part.empty()) << "no section for it";
    for (const std::string& option : optionsIn(help.out))
      EXPECT_NE(optionsIn(part).count(option), 0u) << option << " is in the help but not in the page";
  }
}

// A subcommand's usage line names every option its help explains.
TEST(Help, UsageLinesNameEveryOption) {
  for (const Subcommand& s : subcommands()) {
    const std::string sub = subcommandOf(s.line);
    SCOPED_TRACE(sub);
    const ProcessResult help = runProcess({TOOL_BINARY, sub, "--help"}, ".");
    ASSERT_EQ(help.status, 0) << help.err;
    const size_t blank = help.out.find("\n\n");
    const std::set<std::string> usage = optionsIn(help.out.substr(0, blank));
    for (const std::string& option : optionsIn(help.out.substr(blank)))
      EXPECT_NE(usage.count(option), 0u) << option << " is explained but not in the usage";
  }
}

// Each command's section of its page names every option of its table, a
// value under the table's name for it ("--eye X,Y"), and no option the
// table lacks.
TEST(ManualPages, OptionListsAgreeWithTheTables) {
  std::vector<std::pair<const Command*, std::string>> commands = {{&trimazeCommandLine, "trimaze.1"}};
  for (const Subcommand& s : subcommands()) commands.emplace_back(&s.line, "trimaze-tool.1");
  for (const auto& [command, page] : commands) {
    SCOPED_TRACE(command->name);
    const std::string sub = subcommandOf(*command);
    const std::string text = renderedPage(page);
    const std::string part = sub.empty() ? text.substr(text.find("\nOPTIONS\n")) : sectionOf(text, sub);
    ASSERT_FALSE(part.empty()) << "no section for it";
    std::set<std::string> named = optionsIn(part);
    for (const Option& o : command->options) {
      EXPECT_EQ(named.erase(o.name), 1u) << o.name << " is in the table but not in the page";
      if (o.value) {
        EXPECT_NE(part.find(std::string(o.name) + " " + o.value), std::string::npos) << o.name << " " << o.value;
      }
    }
    for (const char* always : {"-h", "--help", "--version"}) named.erase(always);
    EXPECT_TRUE(named.empty()) << *named.begin() << " is in the page but not in the table";
  }
}

TEST(ManualPages, TheWorldFormatPageShowsAWorldTheProgramsRead) {
  const std::string page = renderedPage("trimaze-world.5");
  for (const char* section : {"NAME", "DESCRIPTION", "LIMITS", "EXAMPLES", "SEE ALSO"})
    EXPECT_NE(page.find(std::string("\n") + section + "\n"), std::string::npos) << section;
  // The example's records, as the page shows them, are a world check accepts.
  const size_t examples = page.find("\nEXAMPLES\n");
  ASSERT_NE(examples, std::string::npos);
  static const std::regex record(R"(^ +(-?[0-9]+(,-?[0-9]+)+)$)");
  std::string world;
  std::istringstream lines(page.substr(examples));
  std::smatch m;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, m, record)) world += m[1].str() + "\n";
  TempDir dir;
  const ProcessResult r = runProcess({TOOL_BINARY, "check", dir.write("world.txt", world)}, dir.path());
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("4 vertices, 2 triangles, 0 errors"), std::string::npos) << r.out;
}

// A quoted example: the commands after "$ " in an indented block, and the
// lines shown after them.
struct Example {
  std::string file;
  int line = 0;
  std::vector<std::string> commands;
  std::vector<std::string> output;
};

std::vector<Example> examplesIn(const std::string& path, const std::string& shown) {
  std::ifstream in(path);
  std::vector<Example> examples;
  size_t indent = 0; // of the block's "$ ", 0 outside an example
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    number++;
    const size_t text = line.find_first_not_of(' ');
    if (text != std::string::npos && text >= 4 && line.compare(text, 2, "$ ") == 0) {
      if (indent == 0 || !examples.back().output.empty()) examples.push_back({shown, number, {}, {}});
      examples.back().commands.push_back(line.substr(text + 2));
      indent = text;
    } else if (indent > 0 && text != std::string::npos && text >= indent) {
      examples.back().output.push_back(line.substr(indent));
    } else {
      indent = 0; // a blank line or prose ends the block
    }
  }
  return examples;
}

// Whether shown matches got: the same line, or where shown has "...", the
// same text up to it (the rest is left out on purpose).
bool lineMatches(const std::string& shown, const std::string& got) {
  const size_t cut = shown.find("...");
  if (cut == std::string::npos) return shown == got;
  return got.compare(0, cut, shown, 0, cut) == 0 || shown.substr(0, cut).find_first_not_of(' ') == std::string::npos;
}

TEST(Documents, QuotedCommandsGiveTheQuotedOutput) {
  std::vector<Example> examples = examplesIn(sourceDir + "/README.md", "README.md");
  for (const auto& entry : std::filesystem::directory_iterator(sourceDir + "/docs"))
    if (entry.path().extension() == ".md")
      for (Example& e : examplesIn(entry.path(), "docs/" + entry.path().filename().string()))
        examples.push_back(std::move(e));
  ASSERT_FALSE(examples.empty());
  const std::string path = std::filesystem::path(TRIMAZE_BINARY).parent_path().string() + ":" +
                           std::filesystem::path(TOOL_BINARY).parent_path().string() + ":/usr/bin:/bin";
  for (const Example& e : examples) {
    SCOPED_TRACE(e.file + ":" + std::to_string(e.line) + ": " + e.commands.front());
    // Each example runs in a folder of its own that shows the bundled worlds
    // where the README's commands find them.
    TempDir dir;
    std::filesystem::create_directory_symlink(sourceDir + "/worlds", dir.path() + "/worlds");
    std::string script = "set -e\nexec 2>&1\n"; // one stream, in the order written
    for (const std::string& command : e.commands) script += command + "\n";
    const ProcessResult r = runProcess({"/bin/sh", "-c", script}, dir.path(), {"PATH=" + path, "DISPLAY"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream got(r.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(got, line);) lines.push_back(line);
    size_t at = 0;
    for (const std::string& shown : e.output) {
      while (at < lines.size() && !lineMatches(shown, lines[at])) at++;
      EXPECT_LT(at, lines.size()) << "not in the output, in this order: " << shown << "\noutput:\n" << r.out << r.err;
      if (at == lines.size()) break;
      at++;
    }
  }
}

// Whether the documented JSON is what was printed: equal, or, for timings,
// of the same layout with a number wherever the example has one.
bool sameJson(const nlohmann::json& shown, const nlohmann::json& got, bool timings) {
  if (timings && shown.is_number()) return got.is_number();
  if (!timings || !shown.is_structured()) return shown == got;
  if (shown.type() != got.type() || shown.size() != got.size()) return false;
  for (auto it = shown.begin(); it != shown.end(); ++it) {
    const auto there = shown.is_object() ? got.find(it.key()) : got.begin() + (it - shown.begin());
    if (there == got.end() || !sameJson(*it, *there, timings)) return false;
  }
  return true;
}

// docs/json.md: after each "What `trimaze-tool ...` prints", the JSON it prints.
TEST(Documents, EachJsonOutputIsWhatItsExampleShows) {
  std::ifstream in(sourceDir + "/docs/json.md");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  static const std::regex example(R"(What `(trimaze-tool [^`]*)` prints[^`]*```json\n([^`]*)```)");
  std::set<std::string> formats;
  const std::string path = std::filesystem::path(TOOL_BINARY).parent_path().string() + ":/usr/bin:/bin";
  for (auto it = std::sregex_iterator(text.begin(), text.end(), example); it != std::sregex_iterator(); ++it) {
    const std::string command = (*it)[1];
    SCOPED_TRACE(command);
    const nlohmann::json shown = nlohmann::json::parse((*it)[2].str());
    const ProcessResult r = runProcess({"/bin/sh", "-c", command}, sourceDir, {"PATH=" + path});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json got = nlohmann::json::parse(r.out);
    EXPECT_TRUE(sameJson(shown, got, command.find(" bench ") != std::string::npos)) << got.dump();
    EXPECT_EQ(nlohmann::ordered_json::parse(r.out).begin().key(), "format") << "the format comes first";
    formats.insert(got["format"].get<std::string>());
  }
  EXPECT_EQ(formats, (std::set<std::string>{"trimaze-bench 1", "trimaze-check 1", "trimaze-coverage 1",
                                            "trimaze-trace 1", "trimaze-visible 1", "trimaze-explain 1"}));
}

// The packages of a set in scripts/setup.sh: the first list, or the one
// added under "NAME)", which may run over lines.
std::set<std::string> setUpPackages(const std::string& script, const std::string& set) {
  const size_t start = set.empty() ? script.find("packages=(") : script.find("\n  " + set + ") packages+=(");
  if (start == std::string::npos) return {};
  const size_t open = script.find('(', script.find("packages", start)) + 1;
  std::istringstream words(script.substr(open, script.find(')', open) - open));
  std::set<std::string> packages;
  for (std::string word; words >> word;) packages.insert(word);
  return packages;
}

// The README's row for Debian names what set-up installs for make run and
// make test, no more and no less.
TEST(Documents, TheReadmesDebianPackagesAreWhatSetUpInstalls) {
  std::ifstream setup(sourceDir + "/scripts/setup.sh"), readme(sourceDir + "/README.md");
  const std::string script((std::istreambuf_iterator<char>(setup)), {});
  std::set<std::string> wanted = setUpPackages(script, "");
  const std::set<std::string> tests = setUpPackages(script, "test");
  ASSERT_FALSE(wanted.empty() || tests.empty());
  wanted.insert(tests.begin(), tests.end());
  std::string row;
  for (std::string line; std::getline(readme, line);)
    if (line.rfind("| Debian, Ubuntu |", 0) == 0) row = line;
  std::set<std::string> named;
  static const std::regex quoted("`([^`]*)`");
  for (auto it = std::sregex_iterator(row.begin(), row.end(), quoted); it != std::sregex_iterator(); ++it) {
    const std::string list = (*it)[1];
    if (std::count(list.begin(), list.end(), ' ') < 2) continue; // a command quoted beside them: `make run`
    std::istringstream words(list);
    for (std::string word; words >> word;) named.insert(word);
  }
  EXPECT_EQ(named, wanted);
}

TEST(Documents, MakeHelpListsEveryTarget) {
  const ProcessResult help = runProcess({"make", "-s", "-C", sourceDir, "help"}, ".");
  ASSERT_EQ(help.status, 0) << help.err;
  std::ifstream makefile(sourceDir + "/Makefile");
  std::string phony;
  for (std::string line; std::getline(makefile, line);)
    if (line.rfind(".PHONY:", 0) == 0) phony = line.substr(7);
  std::istringstream targets(phony);
  for (std::string target; targets >> target;)
    EXPECT_NE(help.out.find("  make " + target + " "), std::string::npos) << target << " is not in make help";
}

} // namespace
