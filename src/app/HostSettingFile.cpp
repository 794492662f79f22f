/*
 * Finds, reads and replaces the settings file through POSIX calls, leaving the text format to
 * ReadHostSettingText and HostSettingText. Reading opens the file, checks what was opened, loads a
 * bounded amount and parses it. Saving writes a temporary file beside the target and renames it
 * over the target as the last step, so a failure before that leaves the old file as it was. Failed
 * system calls are reported from errno, which has to be picked up before a later call changes it.
 */
#include "HostSettingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "ControlEscapes.h"
#include "EHostSetting.h"
#include "HostSettingText.h"

namespace {
// Far above any settings file this program writes; a larger one is not read at all.
constexpr std::size_t MaxSettingFileBytes = 64 * 1024;

// Owns one descriptor and closes it on every way out, exceptions included. Copying is deleted
// because two owners would close the same number twice.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : fd_(fd) {}
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  ~TFileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now, so a failure to close can be reported.
  bool Close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor does not close the number again even when this
    // close fails.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

EHostSetting Unreadable(const std::filesystem::path& file, std::string_view why) {
  return EHostSetting("the settings file " + EscapeControls(file.string()) +
                      " cannot be read: " + std::string(why));
}

EHostSetting Unsaved(const std::filesystem::path& file, std::string_view why) {
  return EHostSetting("the host cannot be saved in " + EscapeControls(file.string()) + ": " +
                      std::string(why));
}

std::string ReadBounded(const std::filesystem::path& file, int fd) {
  // One byte more than the limit tells a full file from a larger one: 65536 bytes pass, while a
  // 65537th makes size exceed the limit.
  std::string text(MaxSettingFileBytes + 1, '\0');
  std::size_t size = 0;
  while (size < text.size()) {
    const ssize_t count = ::read(fd, text.data() + size, text.size() - size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw Unreadable(file, std::strerror(errno));
    if (count == 0) break;
    size += static_cast<std::size_t>(count);
  }
  if (size > MaxSettingFileBytes) throw Unreadable(file, "larger than 64 KiB");
  text.resize(size);
  return text;
}

// A write may take only part of the text, so the loop goes on with the rest; on false, errno still
// holds the reason.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = ::write(fd, text.data(), text.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// The permissions an ordinary new file gets, as QSettings leaves its file.
mode_t NewFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}
}  // namespace

std::filesystem::path HostSettingPath(const char* xdgConfigHome, const char* home) {
  std::filesystem::path folder;
  if (xdgConfigHome != nullptr && *xdgConfigHome != '\0')
    folder = xdgConfigHome;
  else
    folder = std::filesystem::path(home != nullptr && *home != '\0' ? home : "/") / ".config";
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  return (error ? folder : absolute) / "yomikaze" / "yomikaze.conf";
}

std::filesystem::path HostSettingPath() {
  return HostSettingPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::optional<std::string> ReadHostSetting(const std::filesystem::path& file) {
  // Without O_NONBLOCK a FIFO in the file's place would block the start forever.
  TFileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.Get() < 0) {
    // Only a missing file means that no host is saved; other failures, such as denied permission,
    // are reported.
    if (errno == ENOENT) return std::nullopt;
    throw Unreadable(file, std::strerror(errno));
  }
  struct stat status {};
  // Checks the open descriptor rather than the path, so the file tested is the one read.
  if (::fstat(fd.Get(), &status) != 0) throw Unreadable(file, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) throw Unreadable(file, "not a regular file");
  const std::string text = ReadBounded(file, fd.Get());
  try {
    // Parser errors know only the line number, so the file name is added here.
    return ReadHostSettingText(text);
  } catch (const EHostSetting& error) {
    throw EHostSetting("the settings file " + EscapeControls(file.string()) +
                       " is malformed: " + error.what());
  }
}

void SaveHostSetting(const std::filesystem::path& file, std::string_view host) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) throw Unsaved(file, error.message());
  // The same folder keeps both names on one file system, which rename needs.
  std::string temporary = file.string() + ".XXXXXX";
  TFileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.Get() < 0) throw Unsaved(file, std::strerror(errno));
  // mkostemp creates the file with mode 0600, hence the fchmod; fsync comes before the rename so
  // the new name does not point at unflushed data.
  const bool written = WriteAll(fd.Get(), HostSettingText(host)) &&
                       ::fchmod(fd.Get(), NewFileMode()) == 0 && ::fsync(fd.Get()) == 0;
  // Kept now because Close below may overwrite errno.
  const int writeError = errno;
  if (fd.Close() && written && ::rename(temporary.c_str(), file.c_str()) == 0) return;
  // When writing succeeded, errno comes from the close or rename that failed; it is copied before
  // unlink can change it.
  const int saveError = written ? errno : writeError;
  ::unlink(temporary.c_str());
  throw Unsaved(file, std::strerror(saveError));
}
