#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

namespace {
constexpr const char* kFormat = "orvtiles-prefs";
constexpr int kVersion = 1;

bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}
}  // namespace

FilePrefStore::FilePrefStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

std::string FilePrefStore::Serialize(const std::map<std::string, Value>& values) {
  nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                 texts = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) ints[key] = *i;
    if (const auto* f = std::get_if<float>(&value)) floats[key] = std::isfinite(*f) ? *f : 0.f;
    if (const auto* s = std::get_if<std::string>(&value)) texts[key] = *s;
  }
  const nlohmann::json doc = {
      {"format", kFormat}, {"version", kVersion}, {"int", ints}, {"float", floats}, {"text", texts}};
  // Invalid UTF-8 in a text is replaced rather than failing the whole save.
  return doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool FilePrefStore::Parse(const std::string& text, std::map<std::string, Value>& out) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || engine::Read(doc, "format", "") != kFormat) return false;
  const auto ints = doc.find("int"), floats = doc.find("float"), texts = doc.find("text");
  if (ints == doc.end() || floats == doc.end() || texts == doc.end()) return false;
  if (!ints->is_object() || !floats->is_object() || !texts->is_object()) return false;
  std::map<std::string, Value> values;
  for (const auto& [key, v] : ints->items()) {
    if (!v.is_number_integer()) return false;
    const auto n = v.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return false;
    values[key] = static_cast<std::int32_t>(n);
  }
  for (const auto& [key, v] : floats->items()) {
    if (!v.is_number()) return false;
    values[key] = v.get<float>();
  }
  for (const auto& [key, v] : texts->items()) {
    if (!v.is_string()) return false;
    values[key] = v.get<std::string>();
  }
  out = std::move(values);
  return true;
}

void FilePrefStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;  // a fresh install
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (in && Parse(text.str(), values_)) return;

  values_.clear();
  setAside_ = file_;
  setAside_ += ".corrupt";
  std::filesystem::rename(file_, setAside_, ec);
  Log::Error("preferences in " + file_.string() + " could not be read; moved to " + setAside_.string() +
             ", starting from defaults");
}

bool FilePrefStore::Save() {
  std::error_code ec;
  const auto folder = file_.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  auto temp = file_;
  temp += ".tmp";
  const std::string data = Serialize(values_);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
  }
  ok = ok && ::rename(temp.c_str(), file_.c_str()) == 0;
  ok = ok && SyncFolder(folder);
  if (!ok) Log::Error("preferences could not be saved to " + file_.string() + ": " + std::strerror(errno));
  return ok;
}

}  // namespace engine
