// Running the built programs as processes, the way a user runs them.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
  int status = -1; // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
  long peakKb = -1; // the largest resident size it had, in kilobytes
};

// A fresh folder under the temporary directory, removed with the object.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string write(const std::string& name, const std::string& text) const; // returns the file's path

private:
  std::string path_;
};

// Runs argv in folder cwd with the environment changed by env ("NAME=value"
// sets, "NAME" unsets), feeding input to standard input; gives up after
// timeoutSeconds.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& cwd,
                         const std::vector<std::string>& env = {}, const std::string& input = "",
                         int timeoutSeconds = 60);

// Starts argv in the background; the pid, for waitExit and stopProcess.
int startProcess(const std::vector<std::string>& argv, const std::string& cwd, const std::vector<std::string>& env,
                 const std::string& outPath, const std::string& errPath, const std::string& inPath = "/dev/null");
// The exit status, or -1 when it has not ended within timeoutSeconds (then
// it is killed); with peakKb, the largest resident size it had, in kilobytes.
int waitExit(int pid, int timeoutSeconds, long* peakKb = nullptr);

std::string readFile(const std::string& path);

// The largest resident size process pid has had, in kilobytes (-1 unknown).
long peakResidentKb(int pid);
