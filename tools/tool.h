// Pieces the subcommands of trimaze-tool share.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "files/safe_file.h"
#include "view/sweep_choice.h"
#include "world/reader.h"

// A usage error: printed with a hint at --help, exit status 2.
struct UsageError {
  std::string message;
};

// A failure of the work itself: printed as "trimaze-tool: ...", status 1.
struct ToolError {
  std::string message;
};

// The words after the subcommand, split into options and positionals.
struct Arguments {
  std::map<std::string, std::string> options; // "--eye" -> "15,55"; flags map to ""
  std::vector<std::string> positional;
  bool has(const std::string& name) const { return options.count(name) > 0; }
  std::string get(const std::string& name, const std::string& fallback) const;
};

// Splits words; withValue names the options that take a value, flags those
// that do not. Throws UsageError on anything else.
Arguments parseArguments(const std::vector<std::string>& words, const std::vector<std::string>& withValue,
                         const std::vector<std::string>& flags);

// The one world file a subcommand works on: the positional, or "world.txt".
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

// Prints help and says so when the words ask for it (--help or -h).
bool printedHelp(const std::vector<std::string>& words, const char* help);

// Shortest text that reads back as the same float; null when not finite.
std::string jsonNumber(float x);

// The subcommands: each returns the exit status.
int checkCommand(const std::vector<std::string>& words);
int renderCommand(const std::vector<std::string>& words);
int traceCommand(const std::vector<std::string>& words);
int genCommand(const std::vector<std::string>& words);
int benchCommand(const std::vector<std::string>& words);
int coverageCommand(const std::vector<std::string>& words);
int exploreCommand(const std::vector<std::string>& words);
int shrinkCommand(const std::vector<std::string>& words);
