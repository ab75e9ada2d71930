// Drives the engine protocol as an interface would: lines written to its input one at a time, its
// output lines watched as they arrive, the input loop running on its own thread.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "board/fen.hpp"
#include "engine/engine_state.hpp"
#include "uci/uci_moves.hpp"
#include "uci/uci_protocol.hpp"

namespace torvex::testing {

// Input that waits for the test's next line, as a pipe from an interface does.
class LineFeed : public std::streambuf {
  public:
    void push(const std::string& line) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            pending_ += line + '\n';
        }
        ready_.notify_all();
    }
    void close() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
        }
        ready_.notify_all();
    }

  protected:
    int_type underflow() override {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !pending_.empty() || closed_; });
        if (pending_.empty()) {
            return traits_type::eof();
        }
        current_.swap(pending_);
        pending_.clear();
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::string pending_;
    std::string current_;
    bool closed_ = false;
};

// Output collected into lines that a test can wait for.
class LineSink : public std::streambuf {
  public:
    // Waits for the next line (after the last one returned) that starts with prefix and returns
    // it; "" when none comes within a generous bound, which only a hang reaches.
    std::string next_line_starting(const std::string& prefix) {
        std::unique_lock<std::mutex> lock(mutex_);
        std::string found;
        const auto has_it = [&] {
            for (; next_ < lines_.size(); ++next_) {
                if (lines_[next_].rfind(prefix, 0) == 0) {
                    found = lines_[next_++];
                    return true;
                }
            }
            return false;
        };
        arrived_.wait_for(lock, std::chrono::seconds(60), has_it);
        return found;
    }
    std::vector<std::string> lines() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

  protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            add(static_cast<char>(c));
        }
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        for (std::streamsize k = 0; k < count; ++k) {
            add(text[k]);
        }
        return count;
    }

  private:
    void add(char c) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (c != '\n') {
                partial_ += c;
                return;
            }
            lines_.push_back(partial_);
            partial_.clear();
        }
        arrived_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> lines_;
    std::string partial_;
    std::size_t next_ = 0;
};

// With TORVEX_TEST_UCI_THREADS=N in the environment every session searches with N threads (at most
// one a core), so that the protocol's checks are run again on a shared search.
class UciDriver {
  public:
    UciDriver() : loop_([this] { status_ = run_uci(in_, out_, errors_); }) {
        if (const char* threads = std::getenv("TORVEX_TEST_UCI_THREADS")) {
            const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
            send("setoption name Threads value " +
                 std::to_string(std::min(std::atoi(threads), cores)));
        }
    }
    ~UciDriver() { finish(); }

    void send(const std::string& line) { feed_.push(line); }
    std::string next_line_starting(const std::string& prefix) {
        return sink_.next_line_starting(prefix);
    }
    std::vector<std::string> lines() { return sink_.lines(); }
    // Ends the input and waits for the protocol loop to return; returns its exit status.
    int finish() {
        feed_.close();
        if (loop_.joinable()) {
            loop_.join();
        }
        return status_;
    }

  private:
    LineFeed feed_;
    LineSink sink_;
    std::istream in_{&feed_};
    std::ostream out_{&sink_};
    std::ostringstream errors_;
    int status_ = -1;
    std::thread loop_;
};

// The move of a "bestmove" line, checked to be legal in the position of the FEN ("" for the
// standard start).
inline bool legal_in(const std::string& bestmove_line, const std::string& fen) {
    auto state = std::make_unique<EngineState>();
    new_engine_game(*state, 0);
    if (!fen.empty() && !read_fen(*state, fen).empty()) {
        return false;
    }
    const std::string prefix = "bestmove ";
    return bestmove_line.rfind(prefix, 0) == 0 &&
           legal_move_index(*state, bestmove_line.substr(prefix.size())) != -1;
}

}  // namespace torvex::testing
