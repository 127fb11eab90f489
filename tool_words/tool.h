// Pieces the subcommands of trimaze-tool share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "files/safe_file.h"
#include "view/sweep_choice.h"
#include "world/text/reader.h"

// A failure of the work itself: printed as "trimaze-tool: ...", status 1.
struct ToolError {
  std::string message;
};

// The options several subcommands take alike.
inline constexpr Option startEyeOption{
    .name = "--eye", .value = "X,Y", .help = "start the eye at X,Y instead of 15,55"};
inline constexpr Option programKeysOption{
    .name = "--keys", .value = "KEYS", .help = "keys to press first: 8 2 4 6 move the eye; a q stops there"};
inline constexpr Option programSweepOption{.name = "--sweep",
                                           .value = "S",
                                           .help = "the sweep: designed (trimaze's own, the default) or sound",
                                           .kind = ValueKind::choice,
                                           .choices = "designed sound"};

// The one world file a subcommand works on: the operand, or "world.txt".
std::string worldPath(const Arguments& args);

// Reads the world at path, or on standard input for "-", as the program
// reads it; a failure says why.
ReadResult readWorldAt(const std::string& path, WorldLines* lines);
// How messages name path: "<stdin>" for "-".
std::string shownName(const std::string& path);

// Reads and links the world as the program does, noting the file as an
// input (nothing is written over it unasked); throws ToolError naming the
// file and line when the program would refuse it.
void loadWorldFile(const std::string& path, WorldLines* lines = nullptr);

// "X,Y" as a point; throws UsageError naming the option.
Vec2D parsePoint(const std::string& text, const std::string& option);
// A whole number within [low, high]; throws UsageError naming the option.
long parseWhole(const std::string& text, const std::string& option, long low, long high);

// The sweep --sweep names (designed, the default, or sound); a UsageError
// for any other.
SweepKind sweepOption(const Arguments& args);

// Chooses the sweep (--sweep), reads and links the world, opens the screen
// and sets the eye where the program starts it (or at --eye), then feeds it the characters of --keys
// up to the first "q", as the program would read them.
void setUpFrame(const Arguments& args);

// The characters of --keys up to a "q": the program ends there, so the
// frame before it is the last.
std::string programKeys(const Arguments& args);

// Writes text to path ("-": standard output) as a SafeFile does; throws
// ToolError when it cannot, the file there then as it was.
void writeTextFile(const std::string& path, const std::string& text, Overwrite overwrite = Overwrite::allowed);

// Shortest text that reads back as the same float; null when not finite.
std::string jsonNumber(float x);

// The first member of every JSON output's object: "format": "trimaze-NAME
// VERSION", the output's name and the version of its layout, which a
// change that could break a reader raises.
std::string jsonFormat(const char* name, int version);

// text as a JSON string, quoted and escaped.
std::string jsonString(const std::string& text);

struct Finding;

// check's findings on the world just checked, then its one-line summary.
void printCheckReport(std::FILE* to, const std::string& shown, const std::vector<Finding>& findings, bool strict);

// The subcommands: each a table of its command line, and what runs it
// with the words read against that table, returning the exit status.
extern const Command checkCommandLine, renderCommandLine, traceCommandLine, genCommandLine, benchCommandLine,
    coverageCommandLine, exploreCommandLine, shrinkCommandLine, visibleCommandLine, importCommandLine,
    exportCommandLine, explainCommandLine;
int checkCommand(const Arguments& args);
int renderCommand(const Arguments& args);
int traceCommand(const Arguments& args);
int genCommand(const Arguments& args);
int benchCommand(const Arguments& args);
int coverageCommand(const Arguments& args);
int exploreCommand(const Arguments& args);
int shrinkCommand(const Arguments& args);
int visibleCommand(const Arguments& args);
int importCommand(const Arguments& args);
int exportCommand(const Arguments& args);
int explainCommand(const Arguments& args);

// trimaze-tool's subcommands, in the order its overview lists them.
struct Subcommand {
  const Command& line;               // its table: options, help, completions
  int (*run)(const Arguments& args); // what runs it, given its words read against the table
};
std::span<const Subcommand> subcommands();

// The overview's table: what the program takes without a subcommand, and
// its list of subcommands, a line each with its summary.
extern const Command toolCommandLine;
std::string subcommandListing();
