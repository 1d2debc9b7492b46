#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {

namespace {
struct LogState {
  std::ofstream file;
  bool toStderr = true;
  Log::Sink sink;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  const char* tag = level == LogLevel::Error ? "[error] " : "[info] ";
  if (s.toStderr) std::cerr << tag << line << '\n';
  if (s.file.is_open()) s.file << tag << line << '\n' << std::flush;
  if (s.sink) s.sink(level, line);
}

bool Log::OpenFile(const std::filesystem::path& file) {
  LogState& s = State();
  s.file.close();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  s.file.open(file, std::ios::app);
  return s.file.is_open();
}

void Log::CloseFile() { State().file.close(); }
void Log::SetStderr(bool enabled) { State().toStderr = enabled; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }

LogCapture::LogCapture() {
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
