#include "platform/descriptor_input.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal_restore.hpp"

namespace torvex {

namespace {

// How long one look at the descriptor lasts at most, so that a signal is obeyed soon even when
// it landed just before the look began.
constexpr int SIGNAL_LOOK_MILLISECONDS = 100;

}  // namespace

DescriptorInput::int_type DescriptorInput::underflow() {
    for (;;) {
        if (end_signal() != 0) {
            return traits_type::eof();
        }
        pollfd request{descriptor_, POLLIN, 0};
        const int ready = poll(&request, 1, SIGNAL_LOOK_MILLISECONDS);
        if (ready < 0 && errno != EINTR) {
            return traits_type::eof();
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t count = read(descriptor_, buffer_.data(), buffer_.size());
        if (count > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
            return traits_type::to_int_type(buffer_[0]);
        }
        if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            return traits_type::eof();  // the end of the input, or a terminal that has gone
        }
    }
}

}  // namespace torvex
