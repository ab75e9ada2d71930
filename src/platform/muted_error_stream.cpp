#include "platform/muted_error_stream.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace torvex {

namespace {

std::mutex muting_mutex;
int null_device = -1;
int saved_error_stream = -1;
int mute_depth = 0;

}  // namespace

bool prepare_error_muting() {
    const std::lock_guard lock(muting_mutex);
    if (null_device >= 0) {
        return true;
    }
    const int null_descriptor = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_descriptor < 0) {
        return false;
    }
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved < 0) {
        close(null_descriptor);
        return false;
    }
    null_device = null_descriptor;
    saved_error_stream = saved;
    return true;
}

// dup2 onto a descriptor that is open needs no free descriptor, so muting cannot fail once
// prepared.
MutedErrorStream::MutedErrorStream() {
    const std::lock_guard lock(muting_mutex);
    if (null_device >= 0 && mute_depth++ == 0) {
        std::fflush(stderr);
        dup2(null_device, STDERR_FILENO);
    }
}

MutedErrorStream::~MutedErrorStream() {
    const std::lock_guard lock(muting_mutex);
    if (null_device >= 0 && --mute_depth == 0) {
        std::fflush(stderr);
        dup2(saved_error_stream, STDERR_FILENO);
    }
}

}  // namespace torvex
