/*
 * Reads, replaces and copies whole files through POSIX calls, reporting failures as a status or a
 * bool with a text. Both writing paths first fill and flush a temporary file beside the target and
 * only then give it the final name, so a failed write leaves an existing target as it was. The
 * folder is synced after the name is in place.
 */
#include "game/config/ConfigFileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Kestrune::Configuration {
namespace {

// Reads errno, so it has to run before another system call can overwrite the cause.
std::string Reason(const char* what, const std::string& path) {
    return std::string(what) + " '" + path + "': " + std::strerror(errno);
}

// write() may take only part of the data: if 4096 of 10000 bytes go out, the loop continues with
// the remaining 5904. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// "a/b.cfg" gives "a", "b.cfg" gives "." and "/b.cfg" gives "/", so the result can always be
// opened as a folder.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A rename is only durable once the folder entry itself reached the disk.
void SyncFolder(const std::string& path) {
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported as a failure, since the file already has its new name by now.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `contents` to `temp` (created fresh, never through a link) and flushes it.
bool WriteTemporary(const std::string& temp, std::string_view contents, std::string* error) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (error) *error = Reason("cannot create", temp);
        return false;
    }
    bool ok = WriteAll(fd, contents);
    if (!ok && error) *error = Reason("cannot write", temp);
    // The data must reach the disk before the caller renames the file; otherwise a power loss
    // could leave the final name on incomplete contents.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        if (error) *error = Reason("cannot flush", temp);
    }
    // The descriptor is closed on every path, but a close error is reported only if nothing failed
    // earlier, which keeps the first cause in the message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        if (error) *error = Reason("cannot close", temp);
    }
    return ok;
}

void RemoveTemporary(const std::string& temp) {
    struct stat st {};
    // Only our own leftover file, never a folder that happens to carry the name.
    if (::lstat(temp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(temp.c_str());
}

}  // namespace

// Follows links: a link to a regular file counts, a folder or a dangling link does not.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileRead ReadWholeFile(const std::string& path, size_t maxBytes) {
    FileRead result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) {
            result.status = ReadStatus::Missing;
        } else {
            result.error = Reason("cannot open", path);
        }
        return result;
    }
    struct stat st {};
    // Checks the open descriptor, not the path, so the file examined is the one that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = "cannot read '" + path + "': not a regular file";
        ::close(fd);
        return result;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = Reason("cannot read", path);
            result.contents.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        // Tested before appending, so the result never exceeds the limit. With maxBytes 20000,
        // chunks of 16384 and 3616 bytes are accepted; one byte more gives TooLarge and empty
        // contents.
        if (result.contents.size() + static_cast<size_t>(n) > maxBytes) {
            result.status = ReadStatus::TooLarge;
            result.error = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
            result.contents.clear();
            ::close(fd);
            return result;
        }
        result.contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

// The temporary file lies in the target's folder, hence normally on the same file system, where
// rename() swaps the name in one step: a reader opens either the old file or the new one.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error) {
    const std::string temp = TemporaryPathFor(path);
    if (!WriteTemporary(temp, contents, error)) {
        RemoveTemporary(temp);
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) *error = Reason("cannot replace", path);
        RemoveTemporary(temp);
        return false;
    }
    SyncFolder(path);
    return true;
}

// Fills the error text only for Failed; a missing source or an existing target is told by the
// status alone.
CopyStatus CopyFileNoReplace(const std::string& from, const std::string& to, std::string* error) {
    FileRead source = ReadWholeFile(from);
    if (source.status == ReadStatus::Missing) return CopyStatus::SourceMissing;
    if (source.status != ReadStatus::Ok) {
        if (error) *error = source.error;
        return CopyStatus::Failed;
    }
    struct stat st {};
    // lstat() does not follow links, so even a dangling link at the target counts as existing.
    if (::lstat(to.c_str(), &st) == 0) return CopyStatus::TargetExists;
    const std::string temp = TemporaryPathFor(to);
    if (!WriteTemporary(temp, source.contents, error)) {
        RemoveTemporary(temp);
        return CopyStatus::Failed;
    }
    // link() refuses an existing target, so a file that appeared meanwhile is never replaced.
    CopyStatus status = CopyStatus::Copied;
    if (::link(temp.c_str(), to.c_str()) != 0) {
        // Looks at the target again because rename(), unlike link(), would replace it.
        if ((errno == EPERM || errno == EOPNOTSUPP) && ::lstat(to.c_str(), &st) != 0) {
            // A file system without hard links: the short race left open here
            // only matters if another process creates the same file.
            if (::rename(temp.c_str(), to.c_str()) == 0) {
                SyncFolder(to);
                return CopyStatus::Copied;
            }
            if (error) *error = Reason("cannot create", to);
            status = CopyStatus::Failed;
        } else if (errno == EEXIST) {
            status = CopyStatus::TargetExists;
        } else {
            if (error) *error = Reason("cannot create", to);
            status = CopyStatus::Failed;
        }
    }
    // After link() both names refer to the same file, so removing the temporary one leaves the
    // copy intact. The failed cases need the same removal.
    RemoveTemporary(temp);
    if (status == CopyStatus::Copied) SyncFolder(to);
    return status;
}

}  // namespace Kestrune::Configuration
