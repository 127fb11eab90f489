/*
 * Builds a command's help text from its option table. The usage lines come first, made of units
 * that are never split, then the text about the command, a listing if given, the option paragraphs
 * and the epilogue. Empty parts are left out together with the newline before them. Usage lines
 * break between units, while option paragraphs go through a word wrapper that keeps track of the
 * column it has reached.
 */
#include "cli/help.h"

#include <cstring>
#include <sstream>

namespace {

constexpr size_t width = 80;
constexpr size_t helpColumn = 15; // where an option's paragraph starts

bool isProgram(const Command& command) { return std::strchr(command.name, ' ') == nullptr; }

// The units of a usage line, an option and those that need it whole.
std::vector<std::string> usageUnits(const Command& command, bool all) {
  std::vector<std::string> units;
  for (const Option& o : command.options) {
    // An option that needs another is skipped here, because optionUsage shows it inside the
    // brackets of the one it needs.
    if (o.needs || (!all && !o.required)) continue;
    units.push_back(o.required ? optionUsage(command, o) : "[" + optionUsage(command, o) + "]");
  }
  if (*command.operands) units.emplace_back(command.operands);
  return units;
}

// "NAME" and the units, broken between units so that no line is wider than width.
std::string usageLine(const std::string& first, const std::string& name, const std::vector<std::string>& units) {
  std::string text = first + name;
  // The column just after the name and a blank. For "usage: " and "trimaze" it is 7 + 7 + 1 = 15,
  // while column starts at 14. Only once a unit is on the line does column exceed indent, so a
  // unit too wide for any line is still placed, without an empty line before it.
  const size_t indent = first.size() + std::strlen(name.c_str()) + 1;
  size_t column = text.size();
  for (const std::string& unit : units) {
    if (column + 1 + unit.size() > width && column > indent) {
      text += "\n" + std::string(indent - 1, ' ');
      column = indent - 1;
    }
    text += " " + unit;
    column += 1 + unit.size();
  }
  return text + "\n";
}

std::string paragraph(const std::string& label, const std::string& help) {
  std::string text = "  " + label;
  // The label needs a blank before the help column. "--eye X,Y" takes 11 columns with its indent
  // and is padded to 15; "--gif OUT.gif" takes 15, so its help starts on the next line.
  if (text.size() + 1 > helpColumn)
    return text + "\n" + std::string(helpColumn, ' ') + wrapped(help, helpColumn, helpColumn) + "\n";
  text += std::string(helpColumn - text.size(), ' ');
  return text + wrapped(help, helpColumn, helpColumn) + "\n";
}

} // namespace

std::string optionUsage(const Command& command, const Option& option) {
  std::string text = option.name;
  if (option.value) text += std::string(" ") + option.value;
  // This recurses through the options that need this one, so a chain of needs must never lead back
  // to its start.
  for (const Option& o : command.options)
    if (o.needs && std::strcmp(o.needs, option.name) == 0) text += " [" + optionUsage(command, o) + "]";
  return text;
}

std::string usageLines(const Command& command) {
  const std::string shortest = usageLine("usage: ", command.name, usageUnits(command, false));
  const std::string whole = usageLine("       ", command.name, usageUnits(command, true));
  // Both prefixes are 7 characters wide, so the comparison starts at the name. When the two forms
  // agree, one is enough.
  return whole.substr(7) == shortest.substr(7) ? shortest : shortest + whole;
}

std::string optionList(const Command& command) {
  std::string text;
  for (const Option& o : command.options)
    text += paragraph(o.value ? std::string(o.name) + " " + o.value : o.name, o.help);
  if (isProgram(command)) {
    text += paragraph("-h, --help", "this text");
    text += paragraph("--version", "the version");
  }
  return text;
}

std::string helpText(const Command& command, const std::string& listing) {
  std::string text = usageLines(command);
  if (*command.about) text += "\n" + std::string(command.about);
  if (!listing.empty()) text += "\n" + listing;
  const std::string options = optionList(command);
  if (!options.empty()) text += "\n" + options;
  if (*command.epilogue) text += "\n" + std::string(command.epilogue);
  return text;
}

std::string wrapped(const std::string& text, size_t indent, size_t at, size_t width) {
  std::string out;
  size_t column = at;
  std::istringstream lines(text);
  bool firstLine = true;
  for (std::string line; std::getline(lines, line); firstLine = false) {
    if (!firstLine) out += "\n" + std::string(column = indent, ' ');
    std::istringstream words(line);
    bool firstWord = true;
    for (std::string word; words >> word; firstWord = false) {
      // The first word of a line is never moved down, so a word wider than the line stays whole
      // and overruns it.
      if (!firstWord && column + 1 + word.size() > width) {
        out += "\n" + std::string(column = indent, ' ');
      } else if (!firstWord) {
        out += ' ';
        column++;
      }
      out += word;
      column += word.size();
    }
  }
  return out;
}
