// The three programs' command lines, run as a user types them: both forms
// of a value, "--", "-", options that conflict or do nothing, --help and
// --version, each with its status and what it writes on which stream.
#include <gtest/gtest.h>

#include "cli/run.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"
#include "tool_words/tool.h"

namespace {

// Runs the three built programs from tables of command lines and checks the exit status, the start
// of standard output and the text of standard error. Each fixture test builds an array of Line and
// passes its rows one at a time to expectRuns, which starts the process in the temporary folder
// where SetUp has put two world files. Rows that are refused for wrong usage take their expected
// text from wrong and end with status 2. The rows of a test share one folder, so a file left by
// one row would be there for the next.
const std::string version = TRIMAZE_VERSION_TEXT;
// These stages come before trimaze opens its screen, so a row that fails at the screen still
// expects all three lines, while a world refused in reading expects just the first.
const std::string progress = "reading world...\nfinding neighbors...\ncorrecting walls...\n";
// Held without the program's name, since the rows put either "trimaze: " or "trimaze-tool: "
// before it, and add "..." to leave the rest of the message unchecked.
const std::string noScreen = "cannot open the graphics screen: no display found";

// One run and what it must give. The two streams are held to different rules: an empty out accepts
// whatever is printed, while an empty err demands that nothing is.
struct Line {
  std::vector<std::string> words; // the program, then its words
  std::string input;              // standard input
  int status;
  std::string out; // standard output begins with this
  std::string err; // standard error is this exactly, or, ending in "...", begins with it
};

// Runs one row and checks it with EXPECT, not ASSERT, so one bad row doesn't keep the rest of the
// table from running.
void expectRuns(const Line& line, const TempDir& dir) {
  std::string said;
  for (size_t k = 1; k < line.words.size(); k++) said += " " + line.words[k];
  // The label drops the folder of the program: "/build/trimaze" with "--sweep fast" shows as
  // "trimaze --sweep fast". Without a slash rfind gives npos, and npos + 1 is 0, so the whole name
  // is kept.
  SCOPED_TRACE(line.words[0].substr(line.words[0].rfind('/') + 1) + said);
  // The bare names take the display variables out of the environment, so the rows that expect no
  // screen also hold when the tests run inside a desktop session.
  const ProcessResult r =
      runProcess(line.words, dir.path(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, line.input);
  EXPECT_EQ(r.status, line.status) << r.err;
  // substr stops at the end of shorter output, so a program that prints too little fails the
  // comparison instead of throwing.
  EXPECT_EQ(r.out.substr(0, line.out.size()), line.out);
  // The length is tested first because size() - 3 would wrap around for a shorter text, and
  // compare would then throw on the position, as it would for each row with an empty err.
  if (line.err.size() >= 3 && line.err.compare(line.err.size() - 3, 3, "...") == 0)
    EXPECT_EQ(r.err.substr(0, line.err.size() - 3), line.err.substr(0, line.err.size() - 3));
  else
    EXPECT_EQ(r.err, line.err);
}

// The usage error as both lines together. The command includes the subcommand once that is known:
// "trimaze-tool gen" with "give --rows R" ends in "Try 'trimaze-tool gen --help'.", while an
// unknown subcommand is reported under "trimaze-tool" alone.
std::string wrong(const std::string& command, const std::string& message) {
  return command + ": " + message + "\nTry '" + command + " --help'.\n";
}

class CommandLines : public testing::Test {
protected:
  void SetUp() override {
    dir.write("world.txt", exampleWorld);
    dir.write("-dash.txt", exampleWorld); // only "--" lets a name like this be a file
  }
  // googletest makes a new fixture for each test, so the folder is new for each test but not for
  // each row.
  TempDir dir;
};

// A screen failure with status 1 is the proof that the words were accepted, as with the shortened
// "--sw". The world from standard input is called <stdin> in messages, and its bad second line
// gives ":2:". Without "--", "-dash.txt" is taken as options, and the error names just "-d".
TEST_F(CommandLines, Trimaze) {
  const std::string t = TRIMAZE_BINARY;
  const std::string screen = "trimaze: " + noScreen + "...";
  const Line lines[] = {
      {{t, "--sweep", "sound", "world.txt"}, "", 1, progress, screen},
      {{t, "--sweep=sound", "world.txt"}, "", 1, progress, screen},
      {{t, "--sw", "designed"}, "", 1, progress, screen},
      {{t, "--", "-dash.txt"}, "", 1, progress, screen},
      {{t, "-"}, exampleWorld, 1, progress, screen},
      {{t, "-"},
       "10,40\n10 ,40\n",
       1,
       "reading world...\n",
       "trimaze: <stdin>:2: expected a vertex \"x,y\", found \"10 ,40\"\n"},
      {{t, "-dash.txt"}, "", 2, "", wrong("trimaze", "unknown option \"-d\"")},
      {{t, "--sweep"}, "", 2, "", wrong("trimaze", "--sweep needs a value: --sweep S")},
      {{t, "--sweep", "fast"}, "", 2, "", wrong("trimaze", "--sweep takes designed or sound, not \"fast\"")},
      {{t, "--help"}, "", 0, "usage: trimaze [FILE]\n       trimaze [--sweep S] [FILE]\n", ""},
      {{t, "--version"}, "", 0, "trimaze " + version + "\n", ""},
  };
  for (const Line& line : lines) expectRuns(line, dir);
}

// The same example world gives a warning and status 0 from a plain check, but an error and status
// 1 with --strict.
TEST_F(CommandLines, TrimazeTool) {
  const std::string t = TOOL_BINARY;
  const std::string checked = "world.txt: warning: ";
  // Expected output is matched from its first byte, so the rows that write a picture to "-" also
  // show that no progress text comes before it. In "\x89PNG" the escape ends at P, which is no hex
  // digit.
  const Line lines[] = {
      {{t, "check", "--strict", "world.txt"}, "", 1, "world.txt: error: ", ""},
      {{t, "check", "world.txt", "--json"}, "", 0, "{\"format\": \"trimaze-check 1\", ", ""},
      {{t, "check", "-"}, exampleWorld, 0, "<stdin>: warning: ", ""},
      {{t, "check", "--", "-dash.txt"}, "", 0, "-dash.txt: warning: ", ""},
      {{t, "check", "/nonexistent"}, "", 1, "", "trimaze-tool: /nonexistent: cannot open: No such file or directory\n"},
      {{t, "check", "--json", "/nonexistent"},
       "",
       1,
       "",
       "trimaze-tool: /nonexistent: cannot open: No such file or directory\n"},
      {{t, "render", "--eye", "15,55", "-o", "-"}, "", 0, "\x89PNG", ""},
      {{t, "render", "--eye=15,55", "-o", "-"}, "", 0, "\x89PNG", ""},
      {{t, "render", "--gif", "-", "--keys", "66"}, "", 0, "GIF89a", ""},
      {{t, "render", "--svg", "-o", "-", "-"}, exampleWorld, 0, "<?xml", ""},
      {{t, "render", "--svg", "--gif", "a.gif"},
       "",
       2,
       "",
       wrong("trimaze-tool render", "--svg and --gif cannot be given together")},
      {{t, "render", "--delay", "50"}, "", 2, "", wrong("trimaze-tool render", "--delay does nothing without --gif")},
      {{t, "render", "--scale", "2", "--svg"},
       "",
       2,
       "",
       wrong("trimaze-tool render", "--scale and --svg cannot be given together")},
      {{t, "trace", "--sweep", "sound"}, "", 0, "{\"format\": \"trimaze-trace 1\", ", ""},
      {{t, "coverage", "--scale", "2"}, "", 2, "", wrong("trimaze-tool coverage", "--scale does nothing without -o")},
      {{t, "coverage", "--json", "-o", "-"},
       "",
       2,
       "",
       wrong("trimaze-tool coverage", "-o - writes the heat map alone to standard output: it takes no --json")},
      {{t, "explore", "--gif", "-", "--to", "2"}, "", 0, "GIF89a", ""},
      {{t, "explore", "--from", "3"}, "", 2, "", wrong("trimaze-tool explore", "--from does nothing without --gif")},
      {{t, "explore", "--session", "s.txt", "--eye", "1,1"},
       "",
       2,
       "",
       wrong("trimaze-tool explore", "--session and --eye cannot be given together")},
      {{t, "explore", "--session", "-", "-"},
       "",
       2,
       "",
       wrong("trimaze-tool explore", "standard input (-) can be read for one file only")},
      {{t, "explore", "--snapshot", "-", "--sweep", "both"}, "", 0, "\x89PNG", ""},
      {{t, "explore", "--sweep=sound"}, "", 1, "", "trimaze-tool: " + noScreen + "..."},
      {{t, "gen", "--cols", "2", "--rows=2", "-o", "-"}, "", 0, "", ""},
      {{t, "gen", "--cols", "2"}, "", 2, "", wrong("trimaze-tool gen", "give --rows R")},
      {{t, "frobnicate", "--eye", "1,1"}, "", 2, "", wrong("trimaze-tool", "unknown subcommand \"frobnicate\"")},
      {{t, "--eye", "1,1"}, "", 2, "", wrong("trimaze-tool", "unknown option \"--eye\"")},
      {{t}, "", 2, "", wrong("trimaze-tool", "no subcommand given")},
      {{t, "help"}, "", 0, "usage: trimaze-tool SUBCOMMAND", ""},
  };
  for (const Line& line : lines) expectRuns(line, dir);
  // The names come from the tool's own table, so a subcommand added there is run here without a
  // new row.
  for (const Subcommand& s : subcommands()) {
    const std::string sub = subcommandOf(s.line);
    expectRuns({{t, sub, "--help"}, "", 0, "usage: trimaze-tool " + sub, ""}, dir);
    // The version is given under the tool's name, without the subcommand.
    expectRuns({{t, sub, "--version"}, "", 0, "trimaze-tool " + version + "\n", ""}, dir);
    // Help wins over an unknown option after it: status 0 and the usage, with nothing on standard
    // error.
    expectRuns({{t, sub, "--help", "--bogus"}, "", 0, "usage: trimaze-tool " + sub, ""}, dir);
  }
}

// The window's own program takes the window's options and no others: what
// writes pictures or replays sessions is the tool's.
TEST_F(CommandLines, TrimazeExplore) {
  const std::string t = EXPLORE_BINARY;
  // The screen failure is expected under trimaze-tool's name, while wrong usage, help and version
  // go by trimaze-explore.
  const std::string screen = "trimaze-tool: " + noScreen + "...";
  // The first three rows get through the options and stop at the screen, which shows that their
  // words are accepted. The three with status 2 use options that the tool's explore subcommand
  // takes.
  const Line lines[] = {
      {{t, "--eye", "15,55", "--sweep", "both", "world.txt"}, "", 1, "", screen},
      {{t, "--keys=t", "--record", "-", "--", "-dash.txt"}, "", 1, "", screen},
      {{t, "-"}, exampleWorld, 1, "", screen},
      {{t, "--snapshot", "s.png"}, "", 2, "", wrong("trimaze-explore", "unknown option \"--snapshot\"")},
      {{t, "--session", "s.txt"}, "", 2, "", wrong("trimaze-explore", "unknown option \"--session\"")},
      {{t, "--gif=a.gif"}, "", 2, "", wrong("trimaze-explore", "unknown option \"--gif\"")},
      {{t, "--help"}, "", 0, "usage: trimaze-explore [FILE]\n", ""},
      {{t, "--version"}, "", 0, "trimaze-explore " + version + "\n", ""},
  };
  for (const Line& line : lines) expectRuns(line, dir);
}

} // namespace
