#pragma once
// A folder of the test's own, made fresh under $TMPDIR (else /tmp) with a name no other process
// can take, and removed with everything in it when the test is done: two runs of the tests on
// one machine never meet in a folder.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace ss::test {

class TempDir {
 public:
  /// `tag` names the folder for whoever looks in $TMPDIR (sumsplash-<tag>-XXXXXX). With
  /// `preferMemory` and no $TMPDIR, it is made in /dev/shm where there is one (for tests that
  /// open files thousands of times).
  explicit TempDir(const std::string& tag, bool preferMemory = false) {
    namespace fs = std::filesystem;
    const char* tmpdir = std::getenv("TMPDIR");
    fs::path base = fs::temp_directory_path();
    if (preferMemory && !(tmpdir && tmpdir[0]) && fs::is_directory("/dev/shm")) base = "/dev/shm";
    std::string pattern = (base / ("sumsplash-" + tag + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("TempDir: cannot make a folder in " + base.string());
    path_ = pattern;
  }
  ~TempDir() {
    // A test may have taken the rights away: give them back before removing.
    std::error_code ec;
    ::chmod(path_.c_str(), 0700);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0700);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace ss::test
