#include "platform/file_channel.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace torvex {

namespace {

constexpr std::size_t READ_CHUNK = 4096;
constexpr int MAX_TEMPORARY_NAMES = 100;
constexpr mode_t NEW_FILE_MODE = 0666;  // less the user's umask
constexpr mode_t PERMISSION_BITS = 07777;

// Writes all of bytes, in as many writes as the descriptor takes; the count written.
std::size_t write_all(int descriptor, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    return written;
}

int open_flags(FileMode mode) {
    // Without blocking, so that a FIFO with no reader fails at once instead of waiting for one.
    const int common = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    switch (mode) {
        case FileMode::Read:
            return common | O_RDONLY;
        case FileMode::AppendExisting:
            return common | O_WRONLY | O_APPEND | O_NOFOLLOW;
        case FileMode::AppendExclusive:
            return common | O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW;
        case FileMode::Append:
            break;
    }
    return common | O_WRONLY | O_APPEND | O_CREAT;
}

}  // namespace

FileChannel::~FileChannel() {
    close();
}

FileStatus FileChannel::open(const std::string& name, FileMode mode) {
    close();
    const int descriptor = ::open(name.c_str(), open_flags(mode), NEW_FILE_MODE);
    if (descriptor < 0) {
        return errno == ELOOP ? FileStatus::Link : FileStatus::Unavailable;
    }
    struct stat status {};
    const bool known = fstat(descriptor, &status) == 0;
    const bool regular = known && S_ISREG(status.st_mode);
    if (!known || (mode == FileMode::Read && !regular)) {
        ::close(descriptor);
        return FileStatus::Unavailable;
    }
    if (mode == FileMode::AppendExclusive && status.st_nlink > 1) {
        ::close(descriptor);
        return FileStatus::Link;
    }
    // Once open, a FIFO's reader is waited for like any slow disk.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // Only a lock held elsewhere keeps the file out; a file system without locks is written to
    // as before.
    if (mode == FileMode::AppendExclusive && regular && flock(descriptor, LOCK_EX | LOCK_NB) != 0 &&
        errno == EWOULDBLOCK) {
        ::close(descriptor);
        return FileStatus::InUse;
    }
    descriptor_ = descriptor;
    regular_ = regular;
    return FileStatus::Opened;
}

void FileChannel::close() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    descriptor_ = -1;
    buffer_.clear();
    position_ = 0;
}

bool FileChannel::write_entry(std::string_view entry) {
    if (descriptor_ < 0) {
        return false;
    }
    struct stat before {};
    if (regular_ && fstat(descriptor_, &before) != 0) {
        return false;
    }
    const std::size_t written = write_all(descriptor_, entry);
    if (written == entry.size()) {
        return true;
    }
    if (regular_ && written > 0) {
        // A full disk took part of the entry: the file goes back to its last whole one.
        [[maybe_unused]] const int ignored = ftruncate(descriptor_, before.st_size);
    }
    return false;
}

bool FileChannel::fill() {
    if (descriptor_ < 0) {
        return false;
    }
    buffer_.resize(READ_CHUNK);
    ssize_t count = 0;
    do {
        count = ::read(descriptor_, buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    buffer_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    position_ = 0;
    return !buffer_.empty();
}

int FileChannel::read_char() {
    if (at_end()) {
        return -1;
    }
    return static_cast<unsigned char>(buffer_[position_++]);
}

bool FileChannel::at_end() {
    return position_ >= buffer_.size() && !fill();
}

void FileChannel::skip_line() {
    for (int c = read_char(); c != -1 && c != '\n'; c = read_char()) {
    }
}

bool replace_file(const std::string& name, std::string_view contents) {
    struct stat old {};
    const bool exists = lstat(name.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
        return false;
    }
    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < MAX_TEMPORARY_NAMES && descriptor < 0; ++attempt) {
        temporary = name + ".new-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                            NEW_FILE_MODE);
        if (descriptor < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (descriptor < 0) {
        return false;
    }
    if (exists && S_ISREG(old.st_mode)) {
        fchmod(descriptor, old.st_mode & PERMISSION_BITS);  // the file keeps its rights
    }
    bool written = write_all(descriptor, contents) == contents.size() && fsync(descriptor) == 0;
    written = ::close(descriptor) == 0 && written;
    if (!written || std::rename(temporary.c_str(), name.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace torvex
