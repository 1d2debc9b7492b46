#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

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

  // Every put asks for a save; the engine makes the asks of one frame one
  // save at the frame's end (and on focus loss, pause and shutdown).
  void RequestSave() { saveRequested_ = true; }
  // Saves if asked to since the last save.
  bool SaveIfRequested() { return !saveRequested_ || Save(); }
  // Makes every value so far durable now. False (with one error line) on failure.
  bool Save() {
    saveRequested_ = false;
    ++saves_;
    return Persist();
  }
  // Saves made, failed ones included.
  int SaveCount() const { return saves_; }

 protected:
  virtual bool Persist() = 0;

  template <class T>
  T Read(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return T{};
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : T{};
  }
  std::map<std::string, Value> values_;

 private:
  bool saveRequested_ = false;
  int saves_ = 0;
};

// For tests: keeps everything in memory.
class MemoryPrefStore final : public PrefStore {
 protected:
  bool Persist() override { return true; }
};

// One JSON file, written durably (see savefile::WriteDurably). Saves are never
// lost on a guess: only a file that was read and does not parse is set aside
// (the last few are kept) and the store starts empty; a file that cannot be
// read, or cannot be moved aside, is left alone and nothing is saved over it.
// Values of an unexpected kind are dropped one by one, keeping the others.
class FilePrefStore final : public PrefStore {
 public:
  // Far above any real save; a bigger file is not the game's.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;
  static constexpr int kSetAsideKept = 3;

  // `written` runs after each save that reached the file (a browser copies
  // its file system to lasting storage then).
  explicit FilePrefStore(std::filesystem::path file, std::function<void()> written = {});
  const std::filesystem::path& File() const { return file_; }
  // Where a corrupt file was moved; empty if none was.
  const std::filesystem::path& SetAside() const { return setAside_; }
  // False when the file must not be written over: saves then do nothing.
  bool CanSave() const { return canSave_; }

  static std::string Serialize(const std::map<std::string, Value>& values);
  // False when the text is not a store at all. Values of the wrong kind are
  // left out, and named in `odd` ("int/KeyCoin") when given.
  static bool Parse(const std::string& text, std::map<std::string, Value>& out, std::vector<std::string>* odd = nullptr);

 protected:
  bool Persist() override;

 private:
  void Load();
  void ReportOdd(const std::vector<std::string>& odd) const;
  std::filesystem::path file_;
  std::filesystem::path setAside_;
  std::function<void()> written_;
  bool canSave_ = true;
};

}  // namespace engine
