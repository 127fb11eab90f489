/*
 * Starts programs as child processes, waits for them under a deadline and gathers what they wrote.
 * runProcess ties the steps together through a temporary folder: the input goes into a file there,
 * the child's streams are redirected to files beside it, and those are read back after waitExit.
 * Files rather than pipes let a child write much output without blocking on a reader.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trimaze-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name; an empty path marks a
  // folder that was not made.
  path_ = mkdtemp(pattern.data()) ? pattern : "";
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
  std::string file = path_ + "/" + name;
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

void applyEnvironment(const std::vector<std::string>& env) {
  for (const std::string& e : env) {
    // Only the first '=' splits: "A=b=c" sets A to "b=c", and "A=" sets it to an empty value.
    const size_t eq = e.find('=');
    if (eq == std::string::npos)
      unsetenv(e.c_str());
    else
      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
  }
}

void redirect(const std::string& path, int fd, int flags) {
  const int file = open(path.c_str(), flags, 0644);
  if (file >= 0) {
    dup2(file, fd);
    close(file);
  }
}

} // namespace

int startProcess(const std::vector<std::string>& argv, const std::string& cwd, const std::vector<std::string>& env,
                 const std::string& outPath, const std::string& errPath, const std::string& inPath) {
  const pid_t pid = fork();
  // The parent leaves here, with the child's pid or with -1 when fork failed.
  if (pid != 0) return pid;
  // In the child: set up and become the program.
  if (chdir(cwd.c_str()) != 0) _exit(126);
  applyEnvironment(env);
  // The folder has already changed, so relative stream paths are resolved from cwd.
  redirect(inPath, STDIN_FILENO, O_RDONLY);
  redirect(outPath, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
  redirect(errPath, STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // execvp finds the end of the arguments by this null pointer.
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when execvp failed; _exit skips the exit handlers and stream buffers copied from
  // the parent.
  _exit(127);
}

int waitExit(int pid, int timeoutSeconds, long* peakKb) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child so that no zombie stays behind; peakKb is left unset on this path.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (peakKb) *peakKb = usage.ru_maxrss; // Linux counts it in kilobytes
  // A child ended by a signal has no exit status and gives -1 too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& cwd,
                         const std::vector<std::string>& env, const std::string& input, int timeoutSeconds) {
  TempDir io;
  const std::string in = io.write("stdin", input);
  const int pid = startProcess(argv, cwd, env, io.path() + "/stdout", io.path() + "/stderr", in);
  ProcessResult r;
  r.status = waitExit(pid, timeoutSeconds, &r.peakKb);
  r.out = readFile(io.path() + "/stdout");
  r.err = readFile(io.path() + "/stderr");
  return r;
}

long peakResidentKb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // VmHWM is the peak resident size; stol skips the blanks after the colon and stops before the
  // unit.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}
