#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Named 32-bit ints, floats and texts that survive restarts. A key read as
// another kind than it holds reads as that kind's zero value.
class PrefStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  virtual ~PrefStore() = default;

  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  std::int32_t GetInt(const std::string& key) const { return Read<std::int32_t>(key); }
  float GetFloat(const std::string& key) const { return Read<float>(key); }
  std::string GetString(const std::string& key) const { return Read<std::string>(key); }
  void SetInt(const std::string& key, std::int32_t v) { values_[key] = v; }
  void SetFloat(const std::string& key, float v) { values_[key] = v; }
  void SetString(const std::string& key, std::string v) { values_[key] = std::move(v); }
  void DeleteKey(const std::string& key) { values_.erase(key); }
  void DeleteAll() { values_.clear(); }
  const std::map<std::string, Value>& Values() const { return values_; }

  // Makes every value so far durable. False (with one error line) on failure.
  virtual bool Save() = 0;

 protected:
  template <class T>
  T Read(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return T{};
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : T{};
  }
  std::map<std::string, Value> values_;
};

// For tests: keeps everything in memory and counts the saves.
class MemoryPrefStore final : public PrefStore {
 public:
  bool Save() override {
    ++saves_;
    return true;
  }
  int SaveCount() const { return saves_; }

 private:
  int saves_ = 0;
};

// One JSON file. Saving writes a temporary file, syncs it, renames it over
// the old one and syncs the folder, so a crash leaves the old or the new file,
// never a torn one. A file that does not load is set aside and the store
// starts empty.
class FilePrefStore final : public PrefStore {
 public:
  explicit FilePrefStore(std::filesystem::path file);
  bool Save() override;
  const std::filesystem::path& File() const { return file_; }
  // Where an unreadable file was moved; empty if none was.
  const std::filesystem::path& SetAside() const { return setAside_; }

  static std::string Serialize(const std::map<std::string, Value>& values);
  // False when the text is not a valid store.
  static bool Parse(const std::string& text, std::map<std::string, Value>& out);

 private:
  void Load();
  std::filesystem::path file_;
  std::filesystem::path setAside_;
};

}  // namespace engine
