/*
 * Tests the search for shortest knight routes directly, and the colour and knight drills by
 * playing them at a scripted console. The squares asked about are read back from the transcript of
 * a first session, right and wrong answers are worked out from them, and a second session gets
 * those answers. Its transcript and speech are then checked for the verdicts and the final tally.
 * This holds only while both sessions ask the same questions in the same order.
 */
#include "console/board_drills.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/move_notation.hpp"
#include "console/knight_routes.hpp"
#include "console/square_in_words.hpp"
#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

// Takes a small file letter and makes it a capital for parse_square, "e4" becoming "E4". Only the
// first two characters are read, so the three that squares_after passes will do.
int square(const char* name) {
    return parse_square(std::string(1, static_cast<char>(name[0] - 'a' + 'A')) + name[1]);
}

// A route leaves out its starting square, so its length is the number of moves and b1 to b1 is
// empty. Diagonal neighbours such as d4 and e5 are two moves apart, by f3 or c6, but from a1 to b2
// both middle squares would lie off the board, which makes it four.
TEST(KnightRoutes, FewestMovesIncludingTheCornerCases) {
    const struct {
        const char* from;
        const char* to;
        std::size_t moves;
    } cases[] = {
        {"g1", "f3", 1}, {"a1", "h8", 6}, {"a1", "b2", 4}, {"d4", "e5", 2},
        {"h8", "g7", 4}, {"b1", "b1", 0}, {"a1", "c1", 2}, {"e4", "e5", 3},
    };
    for (const auto& test : cases) {
        const std::vector<int> route = shortest_knight_route(square(test.from), square(test.to));
        ASSERT_EQ(route.size(), test.moves) << test.from << test.to;
        int at = square(test.from);
        for (const int step : route) {
            EXPECT_TRUE(is_knight_move(at, step)) << test.from << test.to;
            at = step;
        }
        EXPECT_EQ(at, square(test.to));
    }
    EXPECT_FALSE(is_knight_move(square("h1"), square("h1") + 12));  // off the board
}

// The questions come from the console's generator, seeded by its clock: a session at the scripted
// console, whose clock stands still, asks the same questions each time. A first session learns
// them, a second one answers them.
struct Session {
    std::string transcript;
    std::vector<std::string> said;
};

Session drill(DrillKind kind, const std::vector<std::string>& lines) {
    ScriptedConsole scripted;
    for (const std::string& line : lines) {
        scripted.add_line(line);
    }
    run_drill(scripted.console(), kind, Wording{FileNames::Nato, true});
    return {scripted.transcript(), scripted.spoken()};
}

// The squares named after each occurrence of word in the text, in order.
std::vector<int> squares_after(const std::string& text, const std::string& word) {
    std::vector<int> squares;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::string name = text.substr(at + word.size(), 3);
        // The tests run from left to right, so a name cut short by the end of the text fails
        // before a character past its end is read. The colon or blank after the square keeps out
        // other words and squares followed by other marks.
        if (name[0] >= 'a' && name[0] <= 'h' && name[1] >= '1' && name[1] <= '8' &&
            (name[2] == ':' || name[2] == ' ')) {
            squares.push_back(square(name.c_str()));
        }
    }
    return squares;
}

TEST(BoardDrills, ColoursAreJudgedCountedAndSaidWithTheFilesChosen) {
    const std::vector<int> asked =
        squares_after(drill(DrillKind::Colours, {"l", "l", "l"}).transcript, " Square ");
    // Three answers bring up four questions: the input runs out at the fourth.
    ASSERT_EQ(asked.size(), 4u);
    const auto colour = [](int at, bool right) {
        // File and rank add up to an even number on dark squares, as on a1, and to an odd one on
        // light squares, as on b1. With right false the other colour is returned.
        const bool light = (square_file(at) + square_rank(at)) % 2 == 1;
        return light == right ? "light" : "D";
    };
    // "maybe" is no answer, so the second question stays open for the next line, and "en" ends the
    // drill at the fourth. That leaves three answers judged, two of them right.
    const Session session = drill(
        DrillKind::Colours,
        {colour(asked[0], true), "maybe", colour(asked[1], false), colour(asked[2], true), "en"});
    EXPECT_NE(session.transcript.find(" Answer light or dark, l or d (or EN to end).\n"),
              std::string::npos);
    EXPECT_NE(session.transcript.find(" Right: " + square_name(asked[0])), std::string::npos);
    EXPECT_NE(session.transcript.find(" Wrong: " + square_name(asked[1])), std::string::npos);
    // Searching from before the closing line break finds the break ahead of the last line. The
    // time is 0 seconds because the scripted clock stands still.
    EXPECT_EQ(
        session.transcript.substr(session.transcript.rfind('\n', session.transcript.size() - 2)),
        "\n 2 of 3 right in 0 seconds.\n");
    EXPECT_EQ(session.said[1].find("Square " + square_in_words(asked[0], FileNames::Nato)), 0u);
}

TEST(BoardDrills, KnightAnswersAreACountOrARouteThatIsChecked) {
    const std::string first = drill(DrillKind::Knight, {"0", "0", "0", "0", "0"}).transcript;
    // The two lists are paired by index, so each question must add one square to both.
    const std::vector<int> from = squares_after(first, " Knight from ");
    const std::vector<int> to = squares_after(first, " to ");
    ASSERT_GE(from.size(), 5u);
    std::vector<std::string> lines;
    const auto route_of = [](const std::vector<int>& route) {
        std::string text;
        for (const int step : route) {
            text += square_name(step) + "-";
        }
        // Cuts off the last hyphen; an empty route stays an empty text.
        return text.substr(0, text.size() - 1);
    };
    const std::vector<int> shortest = shortest_knight_route(from[0], to[0]);
    lines.push_back(std::to_string(shortest.size()));                  // right count
    lines.push_back(route_of(shortest_knight_route(from[1], to[1])));  // right route
    lines.push_back(std::to_string(shortest_knight_route(from[2], to[2]).size() + 1));  // wrong
    lines.push_back(square_name(from[3]) + " " + square_name(from[3]));  // no knight move
    lines.push_back("e4 somewhere");                                     // no answer
    lines.push_back(route_of(shortest_knight_route(from[4], to[4])));
    const Session session = drill(DrillKind::Knight, lines);
    EXPECT_NE(session.transcript.find(" Wrong: a knight cannot go from " + square_name(from[3]) +
                                      " to " + square_name(from[3])),
              std::string::npos);
    EXPECT_NE(session.transcript.find(" Answer a number of moves, or the squares of a route"),
              std::string::npos);
    // The count, the first route and the last route are right; the count one too high and the
    // impossible step are wrong. "e4 somewhere" is not counted, and the line after it answers the
    // same fifth question.
    EXPECT_NE(session.transcript.find(" 3 of 5 right in "), std::string::npos)
        << session.transcript;
}

}  // namespace
}  // namespace torvex::testing
