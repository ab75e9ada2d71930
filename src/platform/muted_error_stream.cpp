/*
 * Points descriptor 2 at /dev/null for the object's lifetime, silencing even writes that bypass
 * stdio, then restores it from a saved duplicate.
 */
#include "platform/muted_error_stream.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace torvex {

MutedErrorStream::MutedErrorStream() {
    std::fflush(stderr);
    const int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_device < 0) {
        return;
    }
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) {
        dup2(null_device, STDERR_FILENO);
    }
    close(null_device);
}

MutedErrorStream::~MutedErrorStream() {
    if (saved_ >= 0) {
        // Flushed before the switch back, so text buffered while muted cannot surface afterwards.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
}

}  // namespace torvex
