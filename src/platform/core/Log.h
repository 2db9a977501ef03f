#pragma once
// The game's diagnostic log: information and error lines.
//
// Every line goes to stderr (unless muted) and to an optional log file; tests read the lines
// back through Lines() or Contains(). The log is owned by the engine and handed out by
// reference; it is not a global.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view text);
  void Error(std::string_view text);

  /// Also append every line to this file. Returns false (and logs an error) when it cannot be opened.
  bool OpenFile(const std::string& path);
  /// Stop echoing to stderr (tests keep the lines in memory only).
  void SetEcho(bool echo) { echo_ = echo; }
  /// Keep the lines in memory for Lines()/Contains(). Off by default so long runs stay small.
  void SetCapture(bool capture) { capture_ = capture; }

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  void Write(Level level, std::string_view text);

  std::vector<Line> lines_;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
  bool capture_ = false;
};

}  // namespace ss
