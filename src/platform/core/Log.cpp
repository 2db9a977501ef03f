/*
 * Passes each line through Write, which sends it to stderr, the open file and the in-memory list,
 * each only when enabled.
 */
#include "platform/core/Log.h"

namespace ss {

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

bool Log::OpenFile(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) {
    // file_ is null here, so this line can reach only stderr and the captured list.
    Error("log: cannot open log file '" + path + "'");
    return false;
  }
  return true;
}

bool Log::Contains(std::string_view text) const { return Count(text) > 0; }

// Compares whole lines, without the "error: " prefix; with capture off there are no new lines to
// find.
int Log::Count(std::string_view text) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.text == text) ++n;
  return n;
}

void Log::Write(Level level, std::string_view text) {
  const char* prefix = level == Level::Error ? "error: " : "";
  if (echo_) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  if (file_) {
    std::fprintf(file_, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    std::fflush(file_);
  }
  if (capture_) lines_.push_back({level, std::string(text)});
}

}  // namespace ss
