// VeltroProcess: one veltro run in the background for the multi-process
// tests, its standard error and output kept in a file the test can watch.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_veltro.h"

namespace apptest {

class VeltroProcess {
 public:
  VeltroProcess(const std::string& name, const std::string& args) {
    log_ = std::filesystem::temp_directory_path() /
           ("veltro_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++) + ".log");
    pid_ = ::fork();
    if (pid_ == 0) {
      const std::string command = std::string("exec '") + testsupport::VeltroPath() + "' " + args + " >" + log_.string() + " 2>&1";
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~VeltroProcess() {
    if (pid_ > 0 && status_ == kRunning) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove(log_, ec);
  }

  std::string output() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Waits until the output matches; returns the first group of the match (or "" on time-out).
  std::string WaitFor(const std::string& pattern, double seconds = 20) const {
    const std::regex re(pattern);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      std::smatch m;
      const std::string out = output();
      if (std::regex_search(out, m, re)) return m.size() > 1 ? m[1].str() : m[0].str();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "";
  }
  // The exit status, or -1 if it had to be killed after the time-out.
  int Wait(double seconds = 40) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (status_ == kRunning) {
      int raw = 0;
      if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        break;
      }
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        status_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    status_ = -1;
  }

 private:
  static constexpr int kRunning = -1000;
  static inline int counter_ = 0;
  pid_t pid_ = -1;
  int status_ = kRunning;
  std::filesystem::path log_;
};

}  // namespace apptest
