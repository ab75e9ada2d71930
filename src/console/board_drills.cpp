/*
 * Runs a question-and-answer session on squares that the player has to picture without a board.
 * run_drill picks one Drill and loops over ask_one, which takes a question from the drill, reads
 * lines until one counts as an answer, and hands back right, wrong or the end of the session. A
 * drill keeps the squares of its latest question as its state, so next_question must come before
 * judge. Texts travel in pairs, one for the screen and one for speech, and tell gives out both.
 */
#include "console/board_drills.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/move_notation.hpp"
#include "console/answer_layout.hpp"
#include "console/clocks.hpp"
#include "console/knight_routes.hpp"
#include "console/square_in_words.hpp"
#include "text/letter_case.hpp"
#include "text/words.hpp"

namespace torvex {

namespace {

constexpr const char* PROMPT = " Answer: ";
constexpr double LAST_WORDS_SECONDS = 2;

// A text as shown and as said: the squares said as the player chose.
struct Words {
    std::string shown;
    std::string said;
};

struct Verdict {
    bool answered = true;  // false: the line was no answer, and the question is asked again
    // Counts only when answered is true; ask_one ignores it otherwise.
    bool right = false;
    Words words;
};

class Drill {
  public:
    // Needed because run_drill destroys the drill through a pointer to this base.
    virtual ~Drill() = default;
    virtual Words introduction() const = 0;
    virtual Words next_question(Console& console) = 0;
    // Const, so a line that is no answer leaves the question as it was for the next try.
    virtual Verdict judge(const std::string& answer) const = 0;
};

int random_square(Console& console) {
    // random() has to stay below 1: 0.99 * 8 is cut to 7 and gives file 8, while 1.0 would give 9,
    // off the board.
    const int file = 1 + static_cast<int>(console.random() * 8);
    const int rank = 1 + static_cast<int>(console.random() * 8);
    return make_square(file, rank);
}

// a1 gives 1 + 1 = 2, even and so dark; h1 gives 8 + 1 = 9, odd and so light.
bool is_light(int square) {
    return (square_file(square) + square_rank(square)) % 2 == 1;
}

class ColourDrill : public Drill {
  public:
    explicit ColourDrill(FileNames names) : names_(names) {}

    Words introduction() const override {
        const std::string text =
            "Square colours: a square is named, answer light or dark (l or d). EN ends the drill.";
        return {text, text};
    }

    Words next_question(Console& console) override {
        square_ = random_square(console);
        return {"Square " + square_name(square_) + ": light or dark?",
                "Square " + square_in_words(square_, names_) + ": light or dark?"};
    }

    Verdict judge(const std::string& answer) const override {
        const std::string word = lower_case(answer);
        const bool light = word == "l" || word == "light" || word == "white";
        const bool dark = word == "d" || word == "dark" || word == "black";
        if (!light && !dark) {
            const std::string text = "Answer light or dark, l or d (or EN to end).";
            return {false, false, {text, text}};
        }
        // Past the test above exactly one of light and dark is true, so light alone carries the
        // answer: for a1, "d" leaves light false, is_light is false too, and equal values mean
        // right.
        const bool right = light == is_light(square_);
        const std::string colour = is_light(square_) ? " is light." : " is dark.";
        const std::string verdict = right ? "Right: " : "Wrong: ";
        return {true,
                right,
                {verdict + square_name(square_) + colour,
                 verdict + square_in_words(square_, names_) + colour}};
    }

  private:
    FileNames names_;
    int square_ = 0;
};

std::string route_text(const std::vector<int>& route, FileNames names, bool said) {
    std::string text;
    for (const int square : route) {
        text += (text.empty() ? ""
                 : said       ? ", "
                              : " ") +
                (said ? square_in_words(square, names) : square_name(square));
    }
    return text;
}

class KnightDrill : public Drill {
  public:
    explicit KnightDrill(FileNames names) : names_(names) {}

    Words introduction() const override {
        const std::string text =
            "Knight routes: two squares are named, answer the fewest knight moves from the first "
            "to the second, or a route of squares (c3 d5). EN ends the drill.";
        return {text, text};
    }

    Words next_question(Console& console) override {
        from_ = random_square(console);
        // Equal squares are drawn again, since the answer would be 0 moves.
        do {
            to_ = random_square(console);
        } while (to_ == from_);
        return {
            "Knight from " + square_name(from_) + " to " + square_name(to_) + ": how many moves?",
            "Knight from " + square_in_words(from_, names_) + " to " +
                square_in_words(to_, names_) + ": how many moves?"};
    }

    // A lone short number is judged as a count of moves and everything else as a route, where a
    // single word that names no square makes the whole line no answer.
    Verdict judge(const std::string& answer) const override {
        const std::vector<int> shortest = shortest_knight_route(from_, to_);
        const std::vector<std::string> words = words_of(lower_case(dashes_as_blanks(answer)));
        // At most two digits, so that stoul cannot run out of range and throw; a longer number is
        // tried as a square instead.
        if (words.size() == 1 && words[0].find_first_not_of("0123456789") == std::string::npos &&
            words[0].size() <= 2) {
            // The shortest route leaves out the starting square, so its size is the number of
            // moves: b1 to d5 by "c3 d5" is 2.
            const bool right = std::stoul(words[0]) == shortest.size();
            return verdict(right, right ? "" : "Wrong: ", shortest);
        }
        std::vector<int> route;
        for (const std::string& word : words) {
            const int square = parse_square(upper_case(word));
            if (square == 0) {
                const std::string text =
                    "Answer a number of moves, or the squares of a route (c3 d5), or EN to end.";
                return {false, false, {text, text}};
            }
            route.push_back(square);
        }
        // The starting square may be typed too: from b1, "b1 c3 d5" becomes "c3 d5". Left in, it
        // would be tested as a knight move from b1 to b1 and refused.
        if (!route.empty() && route.front() == from_) {
            route.erase(route.begin());
        }
        return judge_route(route, shortest);
    }

  private:
    static std::string dashes_as_blanks(std::string text) {
        for (char& c : text) {
            if (c == '-' || c == ',') {
                c = ' ';
            }
        }
        return text;
    }

    // The squares must each be a knight move on from the one before and end on the target.
    Verdict judge_route(const std::vector<int>& route, const std::vector<int>& shortest) const {
        int square = from_;
        for (const int step : route) {
            // The first bad step ends the check, so the reason names the square the knight had
            // reached and the one it cannot go to.
            if (!is_knight_move(square, step)) {
                return verdict(false,
                               "Wrong: a knight cannot go from " + square_name(square) + " to " +
                                   square_name(step) + ". ",
                               shortest);
            }
            square = step;
        }
        // A route of no squares fails here too, because the two squares of a question differ.
        if (square != to_) {
            return verdict(false, "Wrong: that route does not end on " + square_name(to_) + ". ",
                           shortest);
        }
        // Only the length is left to test; any route as short as the shortest is right, even if it
        // is not the one given as the example.
        if (route.size() > shortest.size()) {
            return verdict(
                false, "Wrong: that route takes " + counted(route.size(), "move", "moves") + ". ",
                shortest);
        }
        return verdict(true, "", shortest);
    }

    // "Right: 2 moves, for example c3 d5." The reason a wrong answer gives stands in front; its
    // squares are shown in letters and said as such, short as it is.
    Verdict verdict(bool right, const std::string& reason, const std::vector<int>& shortest) const {
        // A reason replaces the plain head, so it must bring its own "Wrong: " and closing blank;
        // with a right answer it is ignored.
        const std::string head = right ? "Right: " : reason.empty() ? "Wrong: " : reason;
        const std::string count = counted(shortest.size(), "move", "moves");
        return {true,
                right,
                {head + count + ", for example " + route_text(shortest, names_, false) + ".",
                 head + count + ", for example " + route_text(shortest, names_, true) + "."}};
    }

    FileNames names_;
    int from_ = 0;
    int to_ = 0;
};

void tell(Console& console, const Words& words) {
    for (const std::string& row : rows_of(sentence(words.shown))) {
        console.print_text(row, true);
    }
    console.speak(words.said);
}

// Any kind but Knight gives the colour drill, so a new DrillKind needs its own branch here.
std::unique_ptr<Drill> drill_of(DrillKind kind, FileNames names) {
    if (kind == DrillKind::Knight) {
        return std::make_unique<KnightDrill>(names);
    }
    return std::make_unique<ColourDrill>(names);
}

// "7 of 10 right in 1 minute 5 seconds."
Words summary(int right, int asked, int32_t seconds) {
    const std::string text = std::to_string(right) + " of " + std::to_string(asked) + " right in " +
                             duration(seconds) + ".";
    return {text, text};
}

// One question, asked again until the line is an answer: whether it was right, or nullopt when
// the player typed EN or the input ended.
std::optional<bool> ask_one(Console& console, Drill& drill) {
    // Called once, outside the loop: another call would draw new squares, while a retry must be
    // judged against the same ones.
    tell(console, drill.next_question(console));
    try {
        for (;;) {
            console.move_cursor(PROMPT_ROW, 1);
            const std::string answer = console.read_line(PROMPT);
            // On the full screen each verdict stands at the top, above the next question.
            console.clear_screen();
            console.move_cursor(1, 1);
            // Tested before judge, which would take EN for a line that is no answer and go on
            // asking.
            if (upper_case(answer) == "EN") {
                return std::nullopt;
            }
            const Verdict verdict = drill.judge(answer);
            tell(console, verdict.words);
            if (verdict.answered) {
                return verdict.right;
            }
        }
    } catch (const InputEnded&) {
        // Ended input is reported like EN, so run_drill still gives its summary.
        return std::nullopt;
    }
}

}  // namespace

void run_drill(Console& console, DrillKind kind, const Wording& wording) {
    const std::unique_ptr<Drill> drill = drill_of(kind, wording.files);
    console.randomize();
    // Read before the introduction, so the time taken includes it.
    const int32_t start = clock_reading(console);
    int asked = 0;
    int right = 0;
    tell(console, drill->introduction());
    // The condition tests whether there is an answer, not whether it is right: a wrong one holds
    // false and the loop goes on. The question at which the player stops is not counted.
    while (const std::optional<bool> answered_right = ask_one(console, *drill)) {
        ++asked;
        right += *answered_right ? 1 : 0;
    }
    // interval keeps a drill across midnight right: from 86390 to 10 is -86380, and adding 86400
    // gives 20 seconds.
    tell(console, summary(right, asked, interval(start, clock_reading(console))));
    // As at the end of a game, the last words stay in view a moment before the screen is given
    // back; a key ends the wait.
    console.sleep(LAST_WORDS_SECONDS);
}

}  // namespace torvex
