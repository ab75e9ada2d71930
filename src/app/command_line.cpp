// The options of the program and the dispatch to its modes. A bad option or value is reported on
// stderr with exit status 2 before anything starts.
#include "app/command_line.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "app/game_file.hpp"
#include "app/program_version.hpp"
#include "app/shipped_puzzles.hpp"
#include "app/speed_report.hpp"
#include "board/fen.hpp"
#include "board/move_generation.hpp"
#include "board/starting_positions.hpp"
#include "console/command_loop.hpp"
#include "console/game_review.hpp"
#include "console/puzzle_session.hpp"
#include "platform/descriptor_input.hpp"
#include "platform/platform_setup.hpp"
#include "platform/terminal_restore.hpp"
#include "text/quoted_text.hpp"
#include "uci/uci_protocol.hpp"

namespace torvex {

namespace {

// The statuses for a full move list and for lost output are both 1, so a script tells those two
// ends apart by their messages: the first goes to standard output, the second to standard error.
constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int EXIT_MOVE_LIST_FULL = 1;
constexpr int EXIT_OUTPUT_LOST = 1;
// These limits are spelled out again as plain numbers in the messages of read_option and in
// usage_text, so a change here has to be made there too. depth_value reads two digits at most,
// which caps either limit at 99.
constexpr int HIGHEST_PERFT_DEPTH = 12;
constexpr int HIGHEST_BENCH_DEPTH = 9;
constexpr int SLOWEST_SPEECH = 80;
constexpr int FASTEST_SPEECH = 450;
// The times left, in seconds, at which a player on the clock is warned unless --warn says.
const std::vector<int> DEFAULT_WARNINGS{60, 10};

// A whole-text whole number from lowest to highest, or 0.
int depth_value(const std::string& text, int lowest, int highest) {
    // Two digits at most keep the sum below 100, so it cannot overflow. "08" is read as 8, while
    // "100" is refused for its length. 0 can stand for a refusal because the callers pass 1 as the
    // lowest depth.
    if (text.empty() || text.size() > 2) {
        return 0;
    }
    int value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        value = value * 10 + (digit - '0');
    }
    return value >= lowest && value <= highest ? value : 0;
}

// Words per minute from SLOWEST_SPEECH to FASTEST_SPEECH, or 0.
int speech_rate_value(const std::string& text) {
    // With length and characters checked first, std::stoi gets one to three digits and cannot
    // throw. A sign or a space is refused here: "+90" gives 0, and so does "79" at the range check
    // below.
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    const int value = std::stoi(text);
    return value >= SLOWEST_SPEECH && value <= FASTEST_SPEECH ? value : 0;
}

// A game's number in its file, from 1 to 99999, or 0.
int game_number_value(const std::string& text) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    // "0" and "00000" come out as 0 and so are refused like a malformed number, while "00012" is
    // game 12. CommandLine can therefore use 0 for "no game chosen".
    return std::stoi(text);
}

// Voice names are short words such as "en", "en-us" or "en+f3".
bool voice_name(const std::string& text) {
    // The test for an empty name matters to --voice, which passes an empty text when no value
    // follows it and relies on this refusal for its message.
    return !text.empty() && text.size() <= 40 &&
           text.find_first_not_of(
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
               "0123456789-_+") == std::string::npos;
}

// "5", "15+10", "0.5": minutes (above 0, at most 600), and an increment of 0 to 600 seconds.
std::optional<TimeControl> time_control_value(const std::string& text) {
    constexpr double LONGEST_MINUTES = 600;
    constexpr int LARGEST_INCREMENT = 600;
    const std::size_t plus = text.find('+');
    // Without a plus sign the position is npos and substr takes the whole text. "15+10" splits at
    // 2 into "15" and "10"; "5" becomes "5" with an increment of "0".
    const std::string minutes = text.substr(0, plus);
    const std::string increment = plus == std::string::npos ? "0" : text.substr(plus + 1);
    // find and rfind agree when there is one point, and also when there is none, since both give
    // npos. "1.2.3" fails that test. A lone "." has to be excluded by itself because std::stod
    // would throw on it; ".5" and "5." pass.
    const bool minutes_well_formed =
        !minutes.empty() && minutes.size() <= 6 &&
        minutes.find_first_not_of("0123456789.") == std::string::npos &&
        minutes.find('.') == minutes.rfind('.') && minutes != ".";
    // "5+" leaves an empty increment and is refused. "5+3+2" splits at the first plus, so the
    // increment "3+2" fails on its second plus sign.
    if (!minutes_well_formed || increment.empty() || increment.size() > 3 ||
        increment.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    TimeControl control;
    control.minutes = std::stod(minutes);
    control.increment_seconds = std::stoi(increment);
    // Three digits allow an increment up to 999, so the limit of 600 is still tested here.
    // Refusing "0" and "0.0" keeps a rule used further down: minutes above 0 means that --clock
    // was given.
    if (control.minutes <= 0 || control.minutes > LONGEST_MINUTES ||
        control.increment_seconds > LARGEST_INCREMENT) {
        return std::nullopt;
    }
    return control;
}

// "60,10", "30": seconds left from 1 to 36000, each at most once, or "none". Highest first.
std::optional<std::vector<int>> warnings_value(const std::string& text) {
    constexpr int LATEST_WARNING = 36000;
    std::vector<int> warnings;
    if (text == "none") {
        // This is an optional that holds an empty list, which is different from nullopt: the
        // caller takes the first as "no warnings" and the second as a bad value.
        return warnings;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // For the last item comma is npos, and npos - start is still longer than what remains, so
        // substr takes the rest. "60,10" gives "60" from 0 to 2, then "10" from 3.
        const std::string item = text.substr(start, comma - start);
        // The test for an empty item refuses an empty text, "60,,10" and the trailing comma of
        // "60,". In that last case start equals the length, which substr accepts, returning an
        // empty item.
        if (item.empty() || item.size() > 5 ||
            item.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        const int seconds = std::stoi(item);
        // Repeats are compared as numbers and not as text, so "60,060" is refused as well.
        if (seconds < 1 || seconds > LATEST_WARNING ||
            std::find(warnings.begin(), warnings.end(), seconds) != warnings.end()) {
            return std::nullopt;
        }
        warnings.push_back(seconds);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // Sorting upwards through reverse iterators leaves the list in falling order: "10,60" becomes
    // 60, 10.
    std::sort(warnings.rbegin(), warnings.rend());
    return warnings;
}

// Walks the arguments; each option takes what it needs from the ones after it.
class ArgumentReader {
  public:
    // The reader keeps a reference to the vector, which must outlive it and stay unchanged; the
    // references that take, peek and previous return point into that same vector.
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
    bool done() const { return next_ >= arguments_.size(); }
    // Neither take nor peek checks for the end. A caller asks done or has_value first, and
    // previous needs at least one take before it.
    const std::string& take() { return arguments_[next_++]; }
    const std::string& peek() const { return arguments_[next_]; }
    const std::string& previous() const { return arguments_[next_ - 1]; }
    // The argument after an option, when there is one that is not itself an option.
    bool has_value() const { return !done() && arguments_[next_].rfind("--", 0) != 0; }

  private:
    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
};

// A value that may be given once and not empty, since an empty text would quietly stand for
// "none"; returns an error text, or "" when the value was taken.
std::string take_text_value(ArgumentReader& reader, std::string& value, const std::string& need) {
    // The option was the last argument taken, so previous names it for the message; this has to be
    // fetched before the value itself is taken.
    const std::string& option = reader.previous();
    if (!value.empty()) {
        return option + " can be given only once";
    }
    // has_value comes first because peek must not be called past the end. A word that starts with
    // "--" counts as the next option and not as a value, so a file with such a name has to be
    // given as "./--name".
    if (!reader.has_value() || reader.peek().empty()) {
        return need;
    }
    value = reader.take();
    return "";
}

// Returns an error text, or "" when the option was taken.
std::string read_option(const std::string& option, ArgumentReader& reader, CommandLine& options) {
    // Play doubles as "no mode chosen yet". Any other mode found here was set by an earlier
    // option, so giving the same one twice, as in "--uci --uci", is refused too. The explicit
    // std::string in the last return gives both returns the one type that the lambda needs.
    const auto choose_mode = [&options, &option](RunMode mode) {
        if (options.mode != RunMode::Play) {
            return "only one mode can be chosen, " + option + " is a second one";
        }
        options.mode = mode;
        return std::string();
    };
    if (option == "--plain") {
        options.force_plain = true;
        return "";
    }
    if (option == "--brief") {
        options.brief = true;
        return "";
    }
    if (option == "--fen") {
        return take_text_value(reader, options.fen, "--fen needs a position in FEN notation");
    }
    if (option == "--pgn") {
        return take_text_value(reader, options.pgn_path,
                               "--pgn needs the name of a file to append the games to");
    }
    if (option == "--load") {
        return take_text_value(reader, options.load_path,
                               "--load needs the name of a PGN file to play a game on from");
    }
    if (option == "--review") {
        // The file name is taken before the mode is set, so a missing name is reported ahead of a
        // clash with another mode.
        if (std::string error = take_text_value(reader, options.review_path,
                                                "--review needs the name of a PGN file");
            !error.empty()) {
            return error;
        }
        return choose_mode(RunMode::Review);
    }
    if (option == "--game") {
        // A missing value and a malformed one both become 0 and share one message. When the option
        // is repeated, the last number counts.
        options.game_number = reader.has_value() ? game_number_value(reader.take()) : 0;
        if (options.game_number == 0) {
            return "--game needs the number of a game of the file, from 1";
        }
        return "";
    }
    if (option == "--puzzles") {
        // The file is optional: "--puzzles --brief" leaves puzzle_path empty, which the puzzles
        // function takes as a request for the shipped set.
        if (reader.has_value()) {
            options.puzzle_path = reader.take();
        }
        return choose_mode(RunMode::Puzzles);
    }
    if (option == "--drill") {
        const std::string kind = reader.has_value() ? reader.take() : "";
        if (kind == "colours" || kind == "colors") {
            options.drill = DrillKind::Colours;
        } else if (kind == "knight") {
            options.drill = DrillKind::Knight;
        } else {
            return "--drill needs a drill: colours or knight";
        }
        return choose_mode(RunMode::Drill);
    }
    if (option == "--speak") {
        options.speech.on = true;
        return "";
    }
    if (option == "--voice") {
        options.speech.voice = reader.has_value() ? reader.take() : "";
        if (!voice_name(options.speech.voice)) {
            return "--voice needs the name of a voice, such as en or en-us";
        }
        return "";
    }
    if (option == "--rate") {
        options.speech.words_per_minute = reader.has_value() ? speech_rate_value(reader.take()) : 0;
        if (options.speech.words_per_minute == 0) {
            return "--rate needs a speed from 80 to 450 words a minute";
        }
        return "";
    }
    if (option == "--files") {
        // A flag records that the option was given, since the chosen names alone would not show
        // it: "--files letters" asks for what is the default anyway. check_combination relies on
        // the same flag.
        if (options.files_chosen) {
            return "--files can be given only once";
        }
        const std::optional<FileNames> names =
            reader.has_value() ? file_names_called(reader.take()) : std::nullopt;
        if (!names) {
            return "--files needs letters, anna or nato";
        }
        options.wording.files = *names;
        options.files_chosen = true;
        return "";
    }
    if (option == "--clock") {
        if (options.time_control.minutes > 0) {
            return "--clock can be given only once";
        }
        const std::optional<TimeControl> control =
            reader.has_value() ? time_control_value(reader.take()) : std::nullopt;
        if (!control) {
            return "--clock needs MINUTES[+INCREMENT], such as 5 or 15+10 (up to 600 each)";
        }
        // --warn may come before --clock, and assigning the whole time control would wipe out its
        // list. With "--warn 30 --clock 5" the list {30} is set aside here, replaced along with
        // the rest, and then put back.
        const std::vector<int> warnings = std::move(options.time_control.warnings);
        options.time_control = *control;
        options.time_control.warnings = warnings;
        return "";
    }
    if (option == "--warn") {
        // The list itself cannot show whether the option was given, because "--warn none" leaves
        // it empty. The flag also keeps parse_command_line from filling in the default warnings.
        if (options.warnings_chosen) {
            return "--warn can be given only once";
        }
        const std::optional<std::vector<int>> warnings =
            reader.has_value() ? warnings_value(reader.take()) : std::nullopt;
        if (!warnings) {
            return "--warn needs seconds left, such as 60,10, or none";
        }
        options.time_control.warnings = *warnings;
        options.warnings_chosen = true;
        return "";
    }
    if (option == "--no-echo") {
        options.wording.echo_own_move = false;
        return "";
    }
    if (option == "--perft") {
        if (!reader.has_value()) {
            return "--perft needs a depth from 1 to 12";
        }
        options.perft_depth = depth_value(reader.take(), 1, HIGHEST_PERFT_DEPTH);
        if (options.perft_depth == 0) {
            return "--perft needs a depth from 1 to 12";
        }
        return choose_mode(RunMode::Perft);
    }
    if (option == "--divide") {
        options.divide = true;
        return "";
    }
    if (option == "--bench") {
        // The depth may be left out, and bench_depth then keeps the value it started with. Any
        // following word that is not an option is taken as the depth, so "--bench fast" is an
        // error.
        if (reader.has_value()) {
            options.bench_depth = depth_value(reader.take(), 1, HIGHEST_BENCH_DEPTH);
            if (options.bench_depth == 0) {
                return "--bench takes a depth from 1 to 9";
            }
        }
        return choose_mode(RunMode::Bench);
    }
    if (option == "--uci") {
        return choose_mode(RunMode::Uci);
    }
    // Help and version are modes like the others, so they follow the rule of one mode: "--uci
    // --help" is refused and does not show the help.
    if (option == "--help" || option == "-h") {
        return choose_mode(RunMode::Help);
    }
    if (option == "--version") {
        return choose_mode(RunMode::Version);
    }
    // Stray words end here too, such as the "yes" of "--plain yes", because an option without a
    // value leaves the next argument to be read as an option.
    return "unknown option " + escaped(option);
}

// The modes that are a session at the console, with its speech and its brief lines.
bool at_console(RunMode mode) {
    // check_combination decides by this list which options a mode may have. A new console mode
    // must be added here, or --speak, --brief, --plain, --files and --no-echo are refused with it.
    return mode == RunMode::Play || mode == RunMode::Review || mode == RunMode::Puzzles ||
           mode == RunMode::Drill;
}

// Returns the text for the first rule broken, or "" when the options fit together. It runs after
// the last argument has been read, so the order of the options does not matter: "--divide --perft
// 3" is as good as "--perft 3 --divide".
std::string check_combination(const CommandLine& options) {
    if (options.divide && options.mode != RunMode::Perft) {
        return "--divide goes with --perft";
    }
    // A loaded game and a FEN would each set the position to start from, so one session cannot
    // take both.
    if (!options.load_path.empty() && (options.mode != RunMode::Play || !options.fen.empty())) {
        return "--load goes with play at the console, and without --fen";
    }
    if (options.game_number != 0 && options.load_path.empty() && options.review_path.empty()) {
        return "--game goes with --load or --review";
    }
    // Review is allowed because the player can go on from a reviewed position, and that new game
    // is handed the same PGN output.
    if (!options.pgn_path.empty() && options.mode != RunMode::Play &&
        options.mode != RunMode::Review) {
        return "--pgn goes with play at the console and with --review";
    }
    // This covers review, puzzles and drills; the bench and UCI modes have their own messages
    // further down. Play and perft are the modes that use the position.
    if (!options.fen.empty() && at_console(options.mode) && options.mode != RunMode::Play) {
        return "--fen goes with play at the console and with --perft";
    }
    if (options.speech.on && !at_console(options.mode)) {
        return "--speak goes with the sessions at the console";
    }
    // read_option accepts no empty voice and no rate of 0, so a value other than these means that
    // the option was given, even though --speak was not.
    if ((!options.speech.voice.empty() || options.speech.words_per_minute != 0) &&
        !options.speech.on) {
        return "--voice and --rate go with --speak";
    }
    if ((options.files_chosen || !options.wording.echo_own_move) && !at_console(options.mode)) {
        return "--files and --no-echo go with the sessions at the console";
    }
    if (options.time_control.minutes > 0 && options.mode != RunMode::Play) {
        return "--clock goes with play at the console";
    }
    if (options.warnings_chosen && options.time_control.minutes <= 0) {
        return "--warn goes with --clock";
    }
    if (options.brief && !at_console(options.mode)) {
        return "--brief goes with the sessions at the console";
    }
    if (options.force_plain && !at_console(options.mode)) {
        return "--plain goes with the sessions at the console";
    }
    if (!options.fen.empty() && options.mode == RunMode::Bench) {
        return "--bench searches its own positions and takes no --fen";
    }
    if (!options.fen.empty() && options.mode == RunMode::Uci) {
        return "--uci takes its positions from the interface and no --fen";
    }
    return "";
}

// A report that could not be written in full (a full device) is told, with status 1.
int report_status(int status) {
    // Text may still sit in the stream's buffer, and a full device shows up when it is written
    // out. The flush therefore comes before the test of the stream, and the caller's status stands
    // if the test passes.
    std::cout.flush();
    if (std::cout) {
        return status;
    }
    std::cerr << "torvex: the output could not be written (" << std::strerror(errno) << ")\n";
    return EXIT_OUTPUT_LOST;
}

// Standard input read in large pieces: a flood is taken fast, in bounded memory.
int run_engine_protocol() {
    // The stream reads through this buffer, so the buffer is declared first and destroyed last.
    DescriptorInput input_buffer(STDIN_FILENO);
    std::istream input(&input_buffer);
    return run_uci(input, std::cout, std::cerr);
}

PgnOutput pgn_output(const CommandLine& options) {
    return PgnOutput{options.pgn_path, host_name(), local_date};
}

// Opens the terminal, the sound and the rest, runs the session at the console, and closes them.
int run_at_console(const CommandLine& options, const std::function<void(Console&)>& session) {
    // The session gets a reference to the console that this object owns, so nothing may use the
    // console after a reset. Exceptions other than a full move list pass through, and the platform
    // is closed as they do.
    auto platform = open_platform(
        {.force_plain = options.force_plain, .brief = options.brief, .speech = options.speech});
    try {
        session(platform->console());
    } catch (const MoveListOverflow& overflow) {
        // The terminal must be given back before the message can be read.
        platform.reset();
        std::cout << overflow.what() << '\n';
        return EXIT_MOVE_LIST_FULL;
    }
    // The text is copied out now because the console is gone after the reset below.
    const std::string output_failure = platform->console().output_failure();
    // A session ended by a signal ends the program by that signal, once all is closed.
    platform.reset();
    // This comes after the reset, since a signal that ends the program here would leave no later
    // chance to close the terminal. The lines below are reached when no such signal ended the
    // session.
    finish_by_end_signal();
    // The failure is told once the terminal has been given back, and on standard error, since the
    // session's own output is what failed.
    if (!output_failure.empty()) {
        std::cerr << "torvex: the output could not be written (" << output_failure
                  << "); the session was ended as EN does\n";
        return EXIT_OUTPUT_LOST;
    }
    return 0;
}

// The game of the file, read before the session starts; false when it was refused.
bool load_game(const std::string& path, int game_number, LoadedGame& loaded) {
    // Without --game the number is 0, which selects the last game of the file. The error is
    // printed here, so the callers just return their status.
    const std::string error = read_game_file(path, game_number, loaded);
    if (!error.empty()) {
        std::cerr << "torvex: " << error << '\n';
        return false;
    }
    return true;
}

// The game file is read before the terminal is opened, so a refusal appears as an ordinary
// message. The loaded game stays in this function for the whole session because resumed points
// into it.
int play(const CommandLine& options) {
    const auto loaded = std::make_unique<LoadedGame>();
    if (!options.load_path.empty() && !load_game(options.load_path, options.game_number, *loaded)) {
        return EXIT_BAD_ARGUMENTS;
    }
    const PgnGame* resumed = options.load_path.empty() ? nullptr : &loaded->game;
    return run_at_console(options, [&](Console& console) {
        // The empty braces stand for the callback that run_console_game makes before each prompt;
        // the fuzz targets use it to check the state, and normal play needs none.
        run_console_game(console, options.fen, {}, pgn_output(options), options.wording, resumed,
                         options.time_control);
    });
}

// Goes through the game; the player may play on from a position of it as a new game.
int review(const CommandLine& options) {
    const auto loaded = std::make_unique<LoadedGame>();
    if (!load_game(options.review_path, options.game_number, *loaded)) {
        return EXIT_BAD_ARGUMENTS;
    }
    return run_at_console(options, [&](Console& console) {
        const std::string fen = review_game(console, *loaded, options.wording);
        // An empty text means the player did not ask to play on. Otherwise the new game runs on
        // the same console, within the same opening of the terminal. It gets no time control,
        // since --clock is refused together with --review.
        if (!fen.empty()) {
            run_console_game(console, fen, {}, pgn_output(options), options.wording);
        }
    });
}

// The puzzles of the file, or those that come with the program; a file that cannot be read is
// refused before anything starts, a bad line of it when the session starts.
int puzzles(const CommandLine& options) {
    std::string text(shipped_puzzles());
    // text starts out as the shipped set and is replaced by the file's content when a path was
    // given; without a path the read is not attempted.
    if (!options.puzzle_path.empty() && !read_whole_file(options.puzzle_path, text)) {
        std::cerr << "torvex: " << unreadable_file(options.puzzle_path) << '\n';
        return EXIT_BAD_ARGUMENTS;
    }
    const PuzzleFile file = read_puzzles(text);
    const std::string set_name =
        options.puzzle_path.empty() ? "(shipped)" : shown_file_name(options.puzzle_path);
    return run_at_console(
        options, [&](Console& console) { run_puzzles(console, file, set_name, options.wording); });
}

}  // namespace

// Sets up the standard start first, then lets read_fen work on that position when there is a FEN.
// Returns the error text of read_fen, or "" for success and for an empty FEN.
std::string start_position(Position& position, const std::string& fen) {
    set_up_starting_position(position, 0);
    return fen.empty() ? std::string() : read_fen(position, fen);
}

// Reads options until the arguments run out or one gives an error, then checks how they combine,
// and last fills in the default warnings. The caller must look at error first: after a failure the
// other fields hold whatever had been read up to then.
CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine options;
    ArgumentReader reader(arguments);
    while (!reader.done() && options.error.empty()) {
        const std::string& option = reader.take();
        options.error = read_option(option, reader, options);
    }
    if (options.error.empty()) {
        options.error = check_combination(options);
    }
    // The defaults wait until every option is known, since --warn may follow --clock. "--clock 5"
    // gets 60 and 10, while "--clock 5 --warn none" keeps its empty list.
    if (options.time_control.minutes > 0 && !options.warnings_chosen) {
        options.time_control.warnings = DEFAULT_WARNINGS;
    }
    return options;
}

// The ranges and defaults in this text are typed by hand, such as 80-450, 1-12, 1-9 and 60,10.
// They have to be kept in step with the constants above and the messages in read_option.
std::string usage_text() {
    return "Usage: torvex [OPTION]...\n"
           "       torvex --review FILE [--game N] [OPTION]...\n"
           "       torvex --puzzles [FILE] [OPTION]...\n"
           "       torvex --drill colours|knight [OPTION]...\n"
           "       torvex --perft DEPTH [--fen FEN] [--divide]\n"
           "       torvex --bench [DEPTH]\n"
           "       torvex --uci\n"
           "Play chess at a text screen against the computer or another player, made for\n"
           "playing without looking at a board; the computer answers in text and, with\n"
           "--speak, aloud.\n"
           "\n"
           "At the prompt, type a move as its two squares (e2e4, g1f3, e7e8q) or in\n"
           "standard notation (Nf3, exd5, O-O, e8=Q), a command of two letters (HP lists\n"
           "them, EN ends the session), or a question that starts with / (/? lists them).\n"
           "\n"
           "Playing at the console:\n"
           "  --plain           plain text, for pipes, scripts and screen readers\n"
           "  --brief           plain text with only the moves, announcements, messages and\n"
           "                    answers: no thinking display and no clocks\n"
           "  --speak           say the moves, refusals, announcements and answers aloud\n"
           "  --voice NAME      with --speak: the voice (en, en-us, de ...; default en)\n"
           "  --rate WORDS      with --speak: words a minute, 80-450 (default 175)\n"
           "  --files NAMES     how files are said: letters (a, b ...; the default), anna\n"
           "                    (Anna, Bella ...) or nato (alfa, bravo ...)\n"
           "  --no-echo         with --speak: your own move is not said back\n"
           "  --fen FEN         start from this position instead of the standard start\n"
           "  --pgn FILE        append every game played to FILE in PGN\n"
           "  --clock M[+I]     a time limit: M minutes for each side, I seconds added\n"
           "                    after each move (--clock 5, --clock 15+10); the clocks\n"
           "                    count down\n"
           "  --warn LIST       with --clock: the seconds left to warn at (default 60,10),\n"
           "                    or none\n"
           "  --load FILE       play on from the end of the last game of the PGN FILE\n"
           "  --game N          with --load or --review: the Nth game of the file instead\n"
           "\n"
           "Going over games and training:\n"
           "  --review FILE     go through the last game of the PGN FILE move by move\n"
           "  --puzzles [FILE]  solve the puzzles of an EPD FILE (bm, id, dm), or those\n"
           "                    that come with the program; the count solved is kept in\n"
           "                    torvex-puzzles.txt\n"
           "  --drill KIND      a drill of board vision: colours (the colour of a square)\n"
           "                    or knight (the fewest knight moves between two squares)\n"
           "\n"
           "Measuring, and playing in other programs:\n"
           "  --perft DEPTH     count the legal move sequences of DEPTH (1-12) half-moves\n"
           "  --divide          with --perft: the count after each first move as well\n"
           "  --bench [DEPTH]   search the bench positions to DEPTH (1-9, default 8)\n"
           "  --uci             play as the engine of a chess program with a board, through\n"
           "                    the Universal Chess Interface\n"
           "\n"
           "  -h, --help        this text\n"
           "  --version         the name and version of the program\n"
           "\n"
           "The whole manual: man torvex\n";
}

namespace {

// Refuses bad options and a bad FEN before any mode starts, then hands over to one mode. The modes
// that print a report go through report_status, and the console sessions through run_at_console,
// so each kind notices lost output in its own way.
int run_options(int argc, char** argv) {
    const CommandLine options = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::cerr << "torvex: " << options.error << "\nTry 'torvex --help' for more information.\n";
        return EXIT_BAD_ARGUMENTS;
    }
    if (!options.fen.empty()) {
        // The position is set up just to test the FEN and is then dropped; the modes receive the
        // text and read it again.
        auto scratch = std::make_unique<Position>();
        const std::string fen_error = start_position(*scratch, options.fen);
        if (!fen_error.empty()) {
            std::cerr << "torvex: bad FEN: " << fen_error << '\n';
            return EXIT_BAD_ARGUMENTS;
        }
    }
    switch (options.mode) {
        case RunMode::Help:
            std::cout << usage_text();
            return report_status(0);
        case RunMode::Version:
            std::cout << "torvex " << program_version() << '\n';
            return report_status(0);
        case RunMode::Perft:
            run_perft(options, std::cout);
            return report_status(0);
        case RunMode::Bench:
            // The status of the bench itself is kept unless its report could not be written, in
            // which case report_status returns 1 instead.
            return report_status(run_bench(options.bench_depth, std::cout));
        case RunMode::Uci:
            return run_engine_protocol();
        case RunMode::Review:
            return review(options);
        case RunMode::Puzzles:
            return puzzles(options);
        case RunMode::Drill:
            return run_at_console(options, [&options](Console& console) {
                run_drill(console, options.drill, options.wording);
            });
        // Play leaves the switch for the return at the end. There is no default case, so a new
        // mode without a case of its own would start a game as well.
        case RunMode::Play:
            break;
    }
    return play(options);
}

}  // namespace

// A system without the memory or the threads the program needs: the terminal is given back as
// the exception passes, and the user is told why the program ends.
int run_program(int argc, char** argv) {
    // Catching here makes sure the stack is unwound: C++ leaves it open whether destructors run
    // for an exception that nothing catches, and the terminal is restored by one of them.
    try {
        return run_options(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "torvex: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

}  // namespace torvex
