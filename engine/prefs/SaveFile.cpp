#include "engine/prefs/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine::savefile {

namespace {
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting what close says (a write may only fail there).
  bool Close() {
    const int fd = fd_;
    // Cleared before the close so that the destructor does not close the same number again, which
    // may by then belong to another file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    // One write may take only part of the data, so the loop goes on from where it got to.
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

// A rename changes the folder, so it is sure to outlast a power cut only once the folder is
// synced.
bool SyncFolder(const std::filesystem::path& folder) {
  Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

// True when `name` is still the file open as `fd`, not something put in its place.
bool StillOurs(const std::filesystem::path& name, int fd) {
  struct stat open {}, named {};
  if (::fstat(fd, &open) != 0 || ::lstat(name.c_str(), &named) != 0) return false;
  if (S_ISREG(named.st_mode) && named.st_dev == open.st_dev && named.st_ino == open.st_ino) return true;
  errno = 0;
  return false;
}

ReadResult Unreadable(std::string reason) { return {ReadResult::Kind::Unreadable, {}, std::move(reason)}; }
}  // namespace

ReadResult ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
  // Non-blocking, so that opening a pipe does not wait for a writer.
  Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return {};
    return Unreadable(std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Unreadable(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Unreadable("not a regular file");
  const std::string tooBig = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return Unreadable(tooBig);

  ReadResult result{ReadResult::Kind::Read, {}, {}};
  std::string& text = result.text;
  // The spare byte lets an unchanged file reach its end without growing the buffer: 10 bytes fill
  // 10 of 11, and the next read gives 0.
  text.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) {
      if (used > maxBytes) return Unreadable(tooBig);  // it grew while we read
      // Growth stops one byte past the limit: with a limit of 100, a full buffer of 101 bytes
      // proves the file too big.
      text.resize(std::min(text.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Unreadable(std::strerror(errno));
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  text.resize(used);
  return result;
}

std::filesystem::path SetAsideName(const std::filesystem::path& file, int age) {
  auto name = file;
  name += ".corrupt";
  if (age > 0) name += "." + std::to_string(age);
  return name;
}

// With keep at 3, .corrupt.1 becomes .corrupt.2, .corrupt becomes .corrupt.1, and the file itself
// becomes .corrupt.
MoveResult SetAside(const std::filesystem::path& file, int keep) {
  // The oldest copy goes first; a shift that fails keeps both names.
  for (int age = keep - 1; age >= 1; --age)
    ::rename(SetAsideName(file, age - 1).c_str(), SetAsideName(file, age).c_str());
  MoveResult result;
  result.to = SetAsideName(file, 0);
  result.moved = ::rename(file.c_str(), result.to.c_str()) == 0;
  if (!result.moved) result.reason = std::strerror(errno);
  return result;
}

std::filesystem::path TempName(const std::filesystem::path& file) {
  auto temp = file;
  temp += ".tmp";
  return temp;
}

bool WriteDurably(const std::filesystem::path& file, const std::string& data, std::string& reason) {
  const auto folder = file.parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const auto temp = TempName(file);
  // Whatever lies at the temporary name (a write cut short, or a link planted
  // there) goes; the file is then ours alone, so the save never writes
  // through a link and never renames one over the save.
  ::unlink(temp.c_str());
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  bool ok = fd.get() >= 0 && WriteAll(fd.get(), data) && ::fsync(fd.get()) == 0;
  ok = ok && StillOurs(temp, fd.get());
  if (fd.get() >= 0) ok = fd.Close() && ok;
  ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
  ok = ok && SyncFolder(folder);
  if (!ok) reason = errno != 0 ? std::strerror(errno) : "the temporary file was replaced";
  return ok;
}

// True only when a file was removed; finding none gives false.
bool RemoveLeftoverTemp(const std::filesystem::path& file) { return ::unlink(TempName(file).c_str()) == 0; }

}  // namespace engine::savefile
