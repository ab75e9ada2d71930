// A file the program reads or appends to, opened so that nothing at the other end can hang it:
// a FIFO with no reader is unavailable rather than waited for, and only a regular file is read.
// Appends go out as whole entries: one write each, cut back to the former end of a regular file
// when the disk takes only part of it, so that no record is left torn.
#pragma once

#include <string>
#include <string_view>

namespace torvex {

enum class FileMode {
    Read,
    Append,
    // Appending to a file or device that must exist already and is not a symbolic link: a name
    // the user did not give must not lead elsewhere.
    AppendExisting,
    // Appending to the program's own file in the working folder: with an advisory lock that keeps
    // a second session from writing the same file, and never through a link (symbolic, or a
    // second name of a file), which could lead outside the folder.
    AppendExclusive,
};

enum class FileStatus { Opened, Unavailable, InUse, Link };

class FileChannel {
  public:
    FileChannel() = default;
    ~FileChannel();
    FileChannel(const FileChannel&) = delete;
    FileChannel& operator=(const FileChannel&) = delete;

    // A missing file is created for appending. Only a regular file can be read.
    FileStatus open(const std::string& name, FileMode mode);
    void close();
    bool is_open() const { return descriptor_ >= 0; }

    // Writes the entry whole, or not at all when the file is a regular one; false on failure.
    bool write_entry(std::string_view entry);

    int read_char();  // the next byte, or -1 at the end
    bool at_end();
    void skip_line();

  private:
    bool fill();

    int descriptor_ = -1;
    bool regular_ = false;
    std::string buffer_;
    std::size_t position_ = 0;
};

// Replaces the file name with one holding contents: written to a new file in the same folder and
// renamed over it, so that the old file stays whole until the new one is, and a symbolic link of
// that name is replaced rather than followed. A FIFO, device or folder of that name is left alone
// (false).
bool replace_file(const std::string& name, std::string_view contents);

}  // namespace torvex
