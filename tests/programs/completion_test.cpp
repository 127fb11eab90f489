// The shells' completions as a user gets them: bash's loaded in a real bash
// and asked as bash asks it, fish's asked through fish's own "complete -C",
// zsh's read by zsh; in a folder holding a world, a picture and a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <span>
#include <sstream>

#include "tests/support/process.h"

namespace {

const std::string worlds = WORLDS_DIR;

struct Asked {
  std::vector<std::string> words; // the command line, the last word the one being typed
  std::set<std::string> offered;  // each of these is offered
  std::set<std::string> withheld; // and none of these
  bool exactly = false;           // nothing but the offered is
};

class Completions : public testing::Test {
protected:
  void SetUp() override {
    dir.write("maze.txt", "");
    dir.write("picture.png", "");
    std::filesystem::create_directory(dir.path() + "/sub");
  }
  // The completion of program for shell, written as the build writes it
  // but offering the source tree's bundled worlds.
  std::string written(const std::string& shell, const std::string& program) {
    std::string out = dir.path() + "/" + program + "." + shell;
    const ProcessResult r = runProcess({COMPLETIONS_BINARY, shell, program, worlds, out}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    return out;
  }
  // The words offered, a line each (fish's with their descriptions after a
  // tab), a folder without the slash a shell may show it with.
  static std::set<std::string> lines(const std::string& text) {
    std::set<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      std::string word = line.substr(0, line.find('\t'));
      if (word.size() > 1 && word.back() == '/') word.pop_back();
      if (!word.empty()) found.insert(word);
    }
    return found;
  }
  void expectOffered(const Asked& a, const std::set<std::string>& got) {
    std::string said;
    for (const std::string& w : a.words) said += w + " ";
    SCOPED_TRACE(said);
    std::string all;
    for (const std::string& g : got) all += "[" + g + "] ";
    for (const std::string& o : a.offered) EXPECT_EQ(got.count(o), 1u) << o << " is not offered: " << all;
    for (const std::string& w : a.withheld) EXPECT_EQ(got.count(w), 0u) << w << " is offered: " << all;
    if (a.exactly) {
      EXPECT_EQ(got, a.offered);
    }
  }
  TempDir dir;
};

const Asked toolCases[] = {
    {{"trimaze-tool", "re"}, {"render"}, {}, true},
    {{"trimaze-tool", ""}, {"check", "render", "trace", "gen", "bench", "coverage", "explore", "shrink"}, {}},
    {{"trimaze-tool", "render", "--sw"}, {"--sweep"}, {}, true},
    {{"trimaze-tool", "render", "--sweep", ""}, {"designed", "sound"}, {}, true},
    {{"trimaze-tool", "coverage", "--sweep", "b"}, {"both"}, {}, true},
    {{"trimaze-tool", "check", "--"}, {"--strict", "--json", "--help", "--version"}, {"--eye"}},
    {{"trimaze-tool", "check", ""}, {"maze.txt", "sub", worlds + "/demo/world.txt"}, {"picture.png"}},
    {{"trimaze-tool", "render", "-o", ""}, {"picture.png", "maze.txt"}, {}},
    {{"trimaze-tool", "render", "--eye", ""}, {}, {"maze.txt"}, true},
    {{"trimaze-tool", "gen", "--c"}, {"--cols", "--cell"}, {}, true},
};

const Asked trimazeCases[] = {
    {{"trimaze", "--"}, {"--sweep", "--help", "--version"}, {}, true},
    {{"trimaze", "--sweep", ""}, {"designed", "sound"}, {}, true},
    {{"trimaze", ""}, {"maze.txt", worlds + "/room/world.txt"}, {"picture.png"}},
};

std::span<const Asked> casesOf(const std::string& program) {
  if (program == "trimaze") return trimazeCases;
  return toolCases;
}

// A shell's words: the completion read, then the command.
std::string sourced(const std::string& file, const std::string& command) { return "source '" + file + "'; " + command; }

// COMP_WORDS as bash makes it of a line: "--opt=v" is three words.
std::string bashAsks(const std::string& file, const std::vector<std::string>& words, const std::string& function) {
  std::string array;
  for (const std::string& w : words) array.append("'").append(w).append("' ");
  return sourced(file, "COMP_WORDS=(" + array + "); COMP_CWORD=" + std::to_string(words.size() - 1) + "; " + function +
                           "; printf '%s\\n' \"${COMPREPLY[@]}\"");
}

TEST_F(Completions, BashRegistersBothProgramsAndCompletesWhatTheTablesSay) {
  for (const auto& [program, function] :
       {std::pair<std::string, std::string>{"trimaze-tool", "_trimaze_tool"}, {"trimaze", "_trimaze"}}) {
    const std::string file = written("bash", program);
    const ProcessResult registered =
        runProcess({"bash", "--norc", "--noprofile", "-c", sourced(file, "complete -p " + program)}, dir.path());
    EXPECT_EQ(registered.out, std::string("complete -F ").append(function).append(" ").append(program).append("\n"))
        << registered.err;
    for (const Asked& a : casesOf(program)) {
      const ProcessResult r =
          runProcess({"bash", "--norc", "--noprofile", "-c", bashAsks(file, a.words, function)}, dir.path());
      EXPECT_EQ(r.err, "");
      expectOffered(a, lines(r.out));
    }
  }
  // "--sweep=so" arrives as "--sweep", "=", "so".
  const std::string file = written("bash", "trimaze-tool");
  const ProcessResult r = runProcess({"bash", "--norc", "--noprofile", "-c",
                                      bashAsks(file, {"trimaze-tool", "trace", "--sweep", "=", "so"}, "_trimaze_tool")},
                                     dir.path());
  EXPECT_EQ(r.out, "sound\n");
}

TEST_F(Completions, FishCompletesWhatTheTablesSay) {
  if (std::system("command -v fish >/dev/null 2>&1") != 0) GTEST_SKIP() << "fish is not installed";
  for (const std::string program : {"trimaze-tool", "trimaze"}) {
    const std::string file = written("fish", program);
    for (const Asked& a : casesOf(program)) {
      std::string line;
      for (const std::string& w : a.words) line.append(line.empty() ? "" : " ").append(w);
      const ProcessResult r = runProcess({"fish", "--no-config", "-c", sourced(file, "complete -C '" + line + "'")},
                                         dir.path(), {"HOME=" + dir.path()});
      EXPECT_EQ(r.status, 0) << r.err;
      std::set<std::string> got = lines(r.out);
      if (a.words.back().empty()) // fish offers any option too where a word may start
        std::erase_if(got, [](const std::string& g) { return g.rfind('-', 0) == 0; });
      expectOffered(a, got);
    }
  }
}

TEST_F(Completions, ZshReadsItsCompletions) {
  if (std::system("command -v zsh >/dev/null 2>&1") != 0) GTEST_SKIP() << "zsh is not installed";
  for (const std::string program : {"trimaze-tool", "trimaze"}) {
    SCOPED_TRACE(program);
    const std::string file = written("zsh", program);
    EXPECT_EQ(readFile(file).rfind("#compdef " + program + "\n", 0), 0u);
    const ProcessResult r = runProcess({"zsh", "-n", file}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

} // namespace
