/*
 * Checks how argument lists turn into a CommandLine, and what run_program prints and returns. The
 * parsing tests pass parse_command_line the words after the program name, then look at the fields
 * or at error, which is empty for an accepted list and holds a message for a refused one. The
 * run_program tests put the program name in front, as main receives it, and capture the output
 * stream around the call. Refusals are kept in tables of argument lists, with values on both sides
 * of a limit where a number has a range.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace torvex {
namespace {

// Holds blanks, yet stands as a single element of an argument list: the parser gets the whole FEN
// as one word after --fen.
const std::string KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

TEST(CommandLineTest, OptionsAreParsedIntoTheirFields) {
    const CommandLine play = parse_command_line({});
    EXPECT_EQ(play.mode, RunMode::Play);
    EXPECT_FALSE(play.force_plain);
    EXPECT_EQ(play.fen, "");
    EXPECT_EQ(play.error, "");

    const CommandLine plain = parse_command_line({"--plain", "--fen", KIWIPETE});
    EXPECT_EQ(plain.mode, RunMode::Play);
    EXPECT_TRUE(plain.force_plain);
    EXPECT_FALSE(plain.brief);
    EXPECT_EQ(plain.fen, KIWIPETE);
    EXPECT_TRUE(parse_command_line({"--plain", "--brief"}).brief);
    // play came from the empty list, so these two are the defaults: files by letter and the own
    // move echoed. The next lines change both.
    EXPECT_EQ(play.wording.files, FileNames::Letters);
    EXPECT_TRUE(play.wording.echo_own_move);
    const CommandLine worded = parse_command_line({"--speak", "--files", "anna", "--no-echo"});
    EXPECT_EQ(worded.wording.files, FileNames::Anna);
    EXPECT_FALSE(worded.wording.echo_own_move);
    EXPECT_EQ(parse_command_line({"--files", "nato"}).wording.files, FileNames::Nato);

    const CommandLine perft = parse_command_line({"--perft", "12", "--divide", "--fen", KIWIPETE});
    EXPECT_EQ(perft.mode, RunMode::Perft);
    EXPECT_EQ(perft.perft_depth, 12);
    EXPECT_TRUE(perft.divide);
    EXPECT_EQ(perft.fen, KIWIPETE);
    EXPECT_EQ(perft.error, "");

    // The depth after --bench is optional and 8 when left out. A following word that starts
    // another option is not taken for the depth, which is why --bench --plain still gives 8; that
    // line looks at the depth alone, not at error.
    const CommandLine bench = parse_command_line({"--bench"});
    EXPECT_EQ(bench.mode, RunMode::Bench);
    EXPECT_EQ(bench.bench_depth, 8);
    EXPECT_EQ(parse_command_line({"--bench", "3"}).bench_depth, 3);
    EXPECT_EQ(parse_command_line({"--bench", "--plain"}).bench_depth, 8);

    EXPECT_EQ(parse_command_line({"--uci"}).mode, RunMode::Uci);
    EXPECT_EQ(parse_command_line({"--help"}).mode, RunMode::Help);
    EXPECT_EQ(parse_command_line({"--version"}).mode, RunMode::Version);
}

TEST(CommandLineTest, BadArgumentsAreRefused) {
    // Kinds of refusal: a number outside its range (perft takes 12 but not 0 or 13, bench neither
    // 0 nor 10), a number with other characters in it (3x), a missing or empty value, an option
    // given twice, and options that do not go together. In --fen --plain the second word is an
    // option, so --fen has no value. File name styles are matched by case: anna passes, Anna does
    // not.
    const std::vector<std::vector<std::string>> refused{
        {"--perft"},
        {"--perft", "0"},
        {"--perft", "13"},
        {"--perft", "3x"},
        {"--perft", "-3"},
        {"--bench", "0"},
        {"--bench", "10"},
        {"--bench", "x"},
        {"--fen"},
        {"--fen", "--plain"},
        {"--divide"},
        {"--uci", "--fen", KIWIPETE},
        {"--uci", "--bench"},
        {"perft"},
        {"--perft", "2", "--bench"},
        {"--bench", "--fen", "8/8 w"},
        {"--version", "--uci"},
        {"--bench", "--brief"},
        {"--uci", "--brief"},
        {"--fen", ""},
        {"--pgn", ""},
        {"--fen", KIWIPETE, "--fen", KIWIPETE},
        {"--pgn", "a.pgn", "--plain", "--pgn", "b.pgn"},
        {"--files"},
        {"--files", "Anna"},
        {"--files", "anna", "--files", "nato"},
        {"--bench", "--files", "nato"},
        {"--uci", "--no-echo"},
        {"--uci", "--plain"},
        {"--plain", "--bench"},
        {"--load"},
        {"--load", "a.pgn", "--fen", KIWIPETE},
        {"--game", "2"},
        {"--load", "a.pgn", "--game", "0"},
        {"--review", "a.pgn", "--game", "x"},
        {"--review", "a.pgn", "--load", "b.pgn"},
        {"--review", "a.pgn", "--fen", KIWIPETE},
        {"--puzzles", "--pgn", "a.pgn"},
        {"--drill"},
        {"--drill", "bishop"},
        {"--drill", "knight", "--puzzles"},
    };
    for (const auto& arguments : refused) {
        std::string shown;
        for (const std::string& argument : arguments) {
            shown += argument + " ";
        }
        // Only the presence of a message is required, so its wording can change freely. The joined
        // arguments tell which row failed.
        EXPECT_NE(parse_command_line(arguments).error, "") << shown;
    }
}

TEST(CommandLineTest, SpeechOptionsChooseTheVoiceAndPaceOnlyWithSpeak) {
    const CommandLine spoken = parse_command_line({"--speak", "--voice", "en-us", "--rate", "80"});
    EXPECT_EQ(spoken.error, "");
    EXPECT_TRUE(spoken.speech.on);
    EXPECT_EQ(spoken.speech.voice, "en-us");
    EXPECT_EQ(spoken.speech.words_per_minute, 80);
    // Without --rate the field stays 0, which lies outside the accepted 80 to 450 and so cannot be
    // confused with a chosen pace.
    EXPECT_EQ(parse_command_line({"--plain", "--speak"}).speech.words_per_minute, 0);
    EXPECT_EQ(parse_command_line({"--speak", "--rate", "450"}).speech.words_per_minute, 450);

    // 79 and 451 are the nearest values outside the range whose ends pass above. A voice name with
    // a semicolon, or with dots and slashes, is refused, while the hyphen in en-us is fine.
    // --voice and --rate each need --speak beside them.
    const std::vector<std::vector<std::string>> refused{
        {"--speak", "--rate", "79"},
        {"--speak", "--rate", "451"},
        {"--speak", "--rate", "fast"},
        {"--speak", "--rate"},
        {"--speak", "--voice"},
        {"--speak", "--voice", "en;rm"},
        {"--speak", "--voice", "../../x"},
        {"--voice", "en"},
        {"--rate", "175"},
        {"--speak", "--uci"},
    };
    for (const auto& arguments : refused) {
        EXPECT_NE(parse_command_line(arguments).error, "") << arguments.back();
    }
}

TEST(CommandLineTest, ClockOptionsGiveTheTimeLimitAndItsWarnings) {
    // Each control lists the minutes, the number after the plus sign, and the warnings. A clock
    // without --warn gets warnings at 60 and 10. Given ones are stored largest first, so 10,30
    // becomes {30, 10}, and the word none leaves the list empty. --warn may come before --clock,
    // so the two can only be matched up once all arguments are read. No arguments must give a
    // default TimeControl.
    const struct {
        std::vector<std::string> arguments;
        TimeControl control;
    } taken[] = {
        {{"--clock", "5"}, {5, 0, {60, 10}}},
        {{"--clock", "15+10"}, {15, 10, {60, 10}}},
        {{"--warn", "10,30", "--clock", "0.5"}, {0.5, 0, {30, 10}}},
        {{"--clock", "3+2", "--warn", "none"}, {3, 2, {}}},
        {{}, {}},
    };
    for (const auto& c : taken) {
        const CommandLine options = parse_command_line(c.arguments);
        EXPECT_EQ(options.error, "");
        EXPECT_EQ(options.time_control, c.control) << options.time_control.minutes;
    }
    // Both numbers of a clock are refused at 601, and the plus sign needs a number on each side.
    // Warnings need a clock, and may not be zero, repeated or end in a comma.
    const std::vector<std::vector<std::string>> refused{
        {"--clock"},
        {"--clock", "0"},
        {"--clock", "5+"},
        {"--clock", "+5"},
        {"--clock", "601"},
        {"--clock", "5+601"},
        {"--clock", "1.2.3"},
        {"--clock", "five"},
        {"--clock", "5", "--clock", "5"},
        {"--warn", "60"},
        {"--clock", "5", "--warn", "0"},
        {"--clock", "5", "--warn", "60,60"},
        {"--clock", "5", "--warn", "60,"},
        {"--clock", "5", "--uci"},
        {"--clock", "5", "--warn"},
    };
    for (const auto& arguments : refused) {
        EXPECT_NE(parse_command_line(arguments).error, "") << arguments.back();
    }
}

// These end before anything is started, so they can run in the test.
TEST(CommandLineTest, ProgramRefusesBadArgumentsWithStatusTwo) {
    // run[0] stands for the program name, so run[1] is the option that names the case in a
    // failure.
    const std::vector<std::vector<std::string>> runs{
        {"torvex", "--fen", "rnbqkbnr/pppppppp/8/8 w"},
        {"torvex", "--frobnicate"},
        {"torvex", "--load", "/nonexistent/games.pgn"},
        {"torvex", "--review", "/"},
        {"torvex", "--puzzles", "/nonexistent/puzzles.epd"}};
    for (const auto& run : runs) {
        // run_program takes argv as main does, as pointers to non-const char, hence the cast. The
        // pointers lead into the strings of run, which outlive the call.
        std::vector<char*> argv;
        for (const std::string& argument : run) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        ::testing::internal::CaptureStderr();
        const int status = run_program(static_cast<int>(argv.size()), argv.data());
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << run[1];
        EXPECT_NE(error.find("torvex: "), std::string::npos) << run[1];
    }
}

// An option is quoted with its control bytes escaped, so that it cannot work on the terminal.
TEST(CommandLineTest, AnUnknownOptionIsQuotedWithoutItsControlBytes) {
    // The escape byte becomes the four characters \x1b and the bell \x07, while [2J stays as it is
    // because those characters are printable.
    EXPECT_EQ(parse_command_line({"--bogus\x1b[2J\a"}).error,
              "unknown option --bogus\\x1b[2J\\x07");
}

// One line, name and version, whether the build came from a checkout (1.0.0-gabc1234-dirty) or
// from a release tarball (1.0.0).
TEST(CommandLineTest, VersionIsOneLineWithNameAndVersion) {
    // Named, non-const strings, so data() gives the char pointers argv needs without a cast.
    std::string program = "torvex";
    std::string option = "--version";
    std::vector<char*> argv{program.data(), option.data()};
    ::testing::internal::CaptureStdout();
    const int status = run_program(static_cast<int>(argv.size()), argv.data());
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    // regex_match has to cover the whole output. The suffix class contains no line break, so a
    // second line or a missing final newline fails. For 1.0.0-gabc1234-dirty, everything after
    // 1.0.0 falls to that class.
    EXPECT_TRUE(std::regex_match(out, std::regex("torvex [0-9]+\\.[0-9]+\\.[0-9]+[-+.0-9a-z]*\n")))
        << out;
}

}  // namespace
}  // namespace torvex
