// The parser and the help every program shares, on a table made for the
// tests: what the words come to, what is refused and how it is said.
#include <gtest/gtest.h>

#include "cli/arguments.h"
#include "cli/help.h"

namespace {

// The table can raise each kind of fault the tests need: --sweep and --svg share the prefix --s,
// --delay depends on --gif, and --cols is required, which is why the lines meant to be read in
// full carry it. An option without a value's name is a plain flag.
const Option options[] = {
    {.name = "--eye", .value = "X,Y", .help = "where the eye starts"},
    {.name = "--sweep", .value = "S", .help = "which sweep"},
    {.name = "--svg", .help = "as shapes"},
    {.name = "-o", .value = "OUT", .help = "where it goes"},
    {.name = "--gif", .value = "OUT.gif", .help = "as an animation"},
    {.name = "--delay", .value = "MS", .help = "each frame's time", .needs = "--gif"},
    {.name = "--cols", .value = "C", .help = "how many", .required = true},
};
const Conflict conflicts[] = {{"--svg", "--gif"}};
const Command command = {.name = "prog sub",
                         .summary = "a test",
                         .operands = "[FILE]",
                         .options = options,
                         .conflicts = conflicts,
                         .about = "About it.\n"};

struct Read {
  std::vector<std::string> words;
  // A map is ordered by name, so the order in which options were given plays no part in the
  // comparison. A flag is held with an empty string.
  std::map<std::string, std::string> options;
  std::vector<std::string> operands;
};

TEST(Parser, ReadsWordsTheGnuWay) {
  // A lone - is an ordinary word, fit for an operand or a value, and -- makes operands of all that
  // follows. In the last row --svg takes no value, so the empty word after it is kept as an
  // operand.
  const Read cases[] = {
      {{"--eye", "1,2", "--cols=3"}, {{"--eye", "1,2"}, {"--cols", "3"}}, {}},
      {{"--eye=-1,2", "--cols", "3"}, {{"--eye", "-1,2"}, {"--cols", "3"}}, {}},
      {{"--eye", "-1,2", "--cols", "3"}, {{"--eye", "-1,2"}, {"--cols", "3"}}, {}},  // a value may start with -
      {{"--sw", "sound", "--co", "3"}, {{"--sweep", "sound"}, {"--cols", "3"}}, {}}, // cut short, unambiguous
      {{"-oout.png", "--cols", "3"}, {{"-o", "out.png"}, {"--cols", "3"}}, {}},
      {{"a.txt", "--cols", "3", "-o", "-"}, {{"--cols", "3"}, {"-o", "-"}}, {"a.txt"}}, // any order
      {{"--cols", "3", "-"}, {{"--cols", "3"}}, {"-"}},
      {{"--cols", "3", "--", "--eye", "-x"}, {{"--cols", "3"}}, {"--eye", "-x"}},
      {{"--cols", "3", "--cols", "4"}, {{"--cols", "4"}}, {}}, // the last one counts
      {{"--cols", "3", "--svg", ""}, {{"--cols", "3"}, {"--svg", ""}}, {""}},
  };
  for (const Read& c : cases) {
    std::string said;
    for (const std::string& w : c.words) said += w + " ";
    SCOPED_TRACE(said);
    const Arguments args = parseArguments(command, c.words);
    EXPECT_EQ(args.options, c.options);
    EXPECT_EQ(args.operands, c.operands);
    EXPECT_FALSE(args.help || args.version);
  }
}

// Faults in single words are raised from left to right; those that need the whole line, such as a
// missing --cols or a conflict, come afterwards. So --bogus --eye names --bogus, though --eye has
// no value and --cols is missing. A single dash starts short options, so -dash.txt fails at its
// first letter.
TEST(Parser, RefusesWithOneLineSayingWhy) {
  const struct {
    std::vector<std::string> words;
    const char* message;
  } cases[] = {
      {{"--cols", "3", "--bogus"}, "unknown option \"--bogus\""},
      {{"--cols", "3", "-x"}, "unknown option \"-x\""},
      {{"--cols", "3", "--s"}, "\"--s\" is ambiguous: --sweep or --svg"},
      {{"--cols", "3", "--eye"}, "--eye needs a value: --eye X,Y"},
      {{"--cols", "3", "-o"}, "-o needs a value: -o OUT"},
      {{"--cols", "3", "--svg=yes"}, "--svg takes no value"},
      {{"--eye", "1,2"}, "give --cols C"},
      {{"--cols", "3", "--delay", "5"}, "--delay does nothing without --gif"},
      {{"--cols", "3", "--svg", "--gif", "a.gif"}, "--svg and --gif cannot be given together"},
      {{"--bogus", "--eye"}, "unknown option \"--bogus\""}, // the first fault is the one said
      {{"-dash.txt"}, "unknown option \"-d\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      parseArguments(command, c.words);
      // Reached only when nothing was thrown; without it a line wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      EXPECT_EQ(e.message, c.message);
    }
  }
  EXPECT_EQ(usageMessage(command, "no"), "prog sub: no\nTry 'prog sub --help'.\n");
}

TEST(Parser, TheFirstOfAFaultHelpAndVersionIsActedOn) {
  // None of these lines gives --cols, and the last one also holds a conflict, yet help is acted
  // on, because both checks would come only after the last word. As with other options, --he is
  // enough to name --help.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--help", "--bogus"}, {"-h"}, {"--he"}, {"--svg", "--gif", "a", "--help"}}) {
    SCOPED_TRACE(words.back());
    EXPECT_TRUE(parseArguments(command, words).help);
  }
  EXPECT_THROW(parseArguments(command, {"--bogus", "--help"}), UsageError);
  EXPECT_THROW(parseArguments(command, {"-xh"}), UsageError) << "-x, then -h";
  EXPECT_TRUE(parseArguments(command, {"--version", "--eye"}).version);
  EXPECT_FALSE(parseArguments(command, {"--cols", "1", "--", "--help"}).help) << "after --, an operand";
}

TEST(Help, UsageLinesAndOptionsComeFromTheTable) {
  // First comes the shortest use, with just the required options and the operands, then the full
  // one. There --delay sits inside the brackets of --gif, since it needs that option.
  EXPECT_EQ(usageLines(command), "usage: prog sub --cols C [FILE]\n"
                                 "       prog sub [--eye X,Y] [--sweep S] [--svg] [-o OUT]\n"
                                 "                [--gif OUT.gif [--delay MS]] --cols C [FILE]\n");
  const std::string help = helpText(command);
  EXPECT_EQ(help.rfind(usageLines(command) + "\nAbout it.\n\n  --eye X,Y    where the eye starts\n", 0), 0u) << help;
  // Help texts start at column 15. The entry for --gif fills all 15 columns itself, so its text
  // moves to the next line.
  EXPECT_NE(help.find("\n  --gif OUT.gif\n               as an animation\n"), std::string::npos) << help;
  EXPECT_EQ(help.find("--version"), std::string::npos) << "a subcommand leaves them to its program's overview";
  // In a width of 9, one two takes 7 columns and three would bring it to 13; indented by 2, three
  // takes 7 and four would bring it to 12. So both words start new lines.
  EXPECT_EQ(wrapped("one two three four", 2, 0, 9), "one two\n  three\n  four");
}

} // namespace
