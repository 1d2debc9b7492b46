#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

// Info and error lines to stderr and, once opened, to a log file.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Keeps a log this size at most, and the one before it as FILE.1.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  // Appends to this file from now on; false (and stderr only) if it can't be opened.
  static bool OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxFileBytes);
  static void CloseFile();
  static void SetStderr(bool enabled);
  // An extra receiver of every line (tests count error lines with it).
  static void SetSink(Sink sink);
};

// Collects the lines written while it lives; restores the previous state.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int ErrorCount() const;
  bool Contains(std::string_view text) const;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  int errors_ = 0;
};

}  // namespace engine
