/*
 * Walks the target path with lstat, following symbolic links one at a time until it reaches a
 * regular file, a missing name or a refusal, and reports the final path with the existing file's
 * permission bits and owner.
 */
#include "common/OutputTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "common/SystemError.h"

namespace tolv {

namespace {

// Links followed before giving up, as the kernel does.
constexpr int kMaxLinks = 40;

OutputTarget Refused(std::filesystem::path path, std::string why, int error = 0) {
  OutputTarget t;
  t.path = std::move(path);
  t.refusal = std::move(why);
  t.error = error;
  return t;
}

// A link in a sticky folder that everyone may write to is followed only when
// it is ours or the folder owner's: anyone else may have planted it there.
bool PlantedByAnother(const std::filesystem::path& link, const struct stat& linkStat) {
  // A bare name has no parent, so its folder is the current one; when the folder cannot be
  // examined the link is treated as planted and refused.
  const std::filesystem::path folder = link.parent_path().empty() ? "." : link.parent_path();
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0) return true;
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return shared && linkStat.st_uid != ::geteuid() && linkStat.st_uid != dir.st_uid;
}

std::filesystem::path LinkDestination(const std::filesystem::path& link, int& error) {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size() - 1);
  if (n < 0) {
    error = errno;
    return {};
  }
  const std::filesystem::path to(std::string(buffer.data(), static_cast<std::size_t>(n)));
  // A relative destination is read from the link's own folder: a link dir/out pointing to ../x
  // gives dir/../x.
  return to.is_absolute() ? to : link.parent_path() / to;
}

}  // namespace

std::string NotARegularFile(unsigned mode) {
  if (S_ISREG(mode)) return {};
  const char* const suffix = ", no un archivo normal";
  if (S_ISDIR(mode)) return std::string("es una carpeta") + suffix;
  if (S_ISFIFO(mode)) return std::string("es una tuber\xED" "a con nombre (FIFO)") + suffix;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return std::string("es un dispositivo") + suffix;
  if (S_ISSOCK(mode)) return std::string("es un socket") + suffix;
  return "no es un archivo normal";
}

OutputTarget ResolveOutputTarget(std::string_view target) {
  std::filesystem::path path{std::string(target)};
  // A target ending in a separator, such as out/, names no file and is refused as a folder.
  if (path.filename().empty()) return Refused(path, SystemErrorText(EISDIR), EISDIR);
  // A chain of up to 40 links resolves; a 41st link ends the loop with ELOOP.
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) return Refused(path, SystemErrorText(errno), errno);
      // A missing name, including a dangling link's destination, is where a new file may go, so it
      // is accepted with exists false.
      OutputTarget t;
      t.path = path;
      return t;
    }
    if (S_ISLNK(st.st_mode)) {
      if (PlantedByAnother(path, st))
        return Refused(path, "es un enlace simb\xF3lico de otro usuario en una carpeta compartida");
      int error = 0;
      path = LinkDestination(path, error);
      if (error != 0) return Refused(path, SystemErrorText(error), error);
      continue;
    }
    if (!S_ISREG(st.st_mode)) return Refused(path, NotARegularFile(st.st_mode));
    OutputTarget t;
    t.path = path;
    t.exists = true;
    t.mode = st.st_mode & 0777;
    t.uid = st.st_uid;
    t.gid = st.st_gid;
    return t;
  }
  return Refused(path, SystemErrorText(ELOOP), ELOOP);
}

}  // namespace tolv
