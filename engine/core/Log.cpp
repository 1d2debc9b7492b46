/*
 * Sends each line to stderr, a size-bound file and an optional sink, all from one shared state
 * behind one mutex. LogCapture is built on the sink.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {

namespace {
// The mutex is recursive because the sink runs while it is held and may call back into Log on the
// same thread.
struct LogState {
  std::ofstream file;
  std::filesystem::path path;
  std::uintmax_t size = 0;
  std::uintmax_t maxBytes = 0;
  bool toStderr = true;
  Log::Sink sink;
  // The host's threads write lines too.
  std::recursive_mutex mutex;
};
LogState& State() {
  static LogState state;
  return state;
}

// The full log becomes FILE.1 (the one before is dropped) and a new one starts.
void Rotate(LogState& s) {
  // Closed first, since some platforms refuse to rename an open file.
  s.file.close();
  auto previous = s.path;
  previous += ".1";
  std::error_code ec;
  std::filesystem::rename(s.path, previous, ec);
  s.file.open(s.path, std::ios::trunc);  // still bounded when the rename failed
  s.size = 0;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const std::string_view tag = level == LogLevel::Error ? "[error] " : "[info] ";
  if (s.toStderr) std::cerr << tag << line << '\n';
  if (s.file.is_open()) {
    const std::uintmax_t bytes = tag.size() + line.size() + 1;
    // With a limit of 100, a 20-byte line at size 90 rotates first. An empty file never rotates,
    // so a line longer than the limit is written whole.
    if (s.size > 0 && s.size + bytes > s.maxBytes) Rotate(s);
    s.file << tag << line << '\n' << std::flush;
    s.size += bytes;
  }
  if (s.sink) s.sink(level, line);
}

bool Log::OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file.close();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  s.file.open(file, std::ios::app);
  s.path = file;
  s.maxBytes = maxBytes;
  // Appending continues an existing file, so its present size counts towards the limit.
  s.size = std::filesystem::file_size(file, ec);
  if (ec) s.size = 0;
  return s.file.is_open();
}

void Log::CloseFile() {
  std::lock_guard lock(State().mutex);
  State().file.close();
}
void Log::SetStderr(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().toStderr = enabled;
}
void Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

LogCapture::LogCapture() {
  // The sink holds `this`, so it must be removed before the capture dies; deleting the copy
  // operations keeps that address the only one.
  Log::SetSink([this](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) ++errors_;
    text_.append(line);
    text_.push_back('\n');
  });
}

LogCapture::~LogCapture() { Log::SetSink(nullptr); }
int LogCapture::ErrorCount() const { return errors_; }
bool LogCapture::Contains(std::string_view text) const { return text_.find(text) != std::string::npos; }

}  // namespace engine
