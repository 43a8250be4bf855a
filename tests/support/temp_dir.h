#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace vortaniq::testing {

// A fresh directory for one test, made the current directory while the object lives. It is made
// in `base`, the system's temporary directory unless given.
class TempDir {
 public:
  explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    path_ = MakeUniqueDirectory(base);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  // Writes a file (relative to this directory) with exactly these bytes.
  void Write(const std::string& name, std::string_view bytes) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  [[nodiscard]] std::string Read(const std::string& name) const { return ReadFile(path_ / name); }
  [[nodiscard]] bool Exists(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

 private:
  // "vortaniq-" and six letters or digits, made where no such directory was: the name has the
  // same length in every run.
  static std::filesystem::path MakeUniqueDirectory(const std::filesystem::path& base) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 1000; ++attempt) {
      std::string name = "vortaniq-";
      for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
      std::error_code failure;
      if (std::filesystem::create_directory(base / name, failure)) return base / name;
    }
    std::abort();
  }

  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Joins lines with CR LF after each, as the program writes its scripts.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out.append(line);
    out.append("\r\n");
  }
  return out;
}

}  // namespace vortaniq::testing
