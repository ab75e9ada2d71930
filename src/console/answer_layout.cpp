/*
 * Breaks each line of an answer into screen rows at the borders between its pieces, and joins the
 * same pieces without row breaks for speech. Only the shown form is cut to the screen's height;
 * the spoken text stays whole.
 */
#include "console/answer_layout.hpp"

#include "text/words.hpp"

namespace torvex {

Line sentence(std::string_view text) {
    return words_of(text);
}

Line listing(std::string head, const std::vector<std::string>& items) {
    Line line;
    if (!head.empty()) {
        line.push_back(std::move(head));
    }
    line.insert(line.end(), items.begin(), items.end());
    return line;
}

Rows rows_of(const Line& line) {
    Rows rows;
    std::string row = " ";
    for (const std::string& piece : line) {
        const bool row_has_text = row.size() > 1;
        // The 1 is the separating blank: after a row of 70 characters a piece of 8 still fits
        // (79), one of 9 starts a new row. A piece too long for any row gets its own and overruns
        // the width.
        if (row_has_text && row.size() + 1 + piece.size() > ANSWER_ROW_WIDTH) {
            rows.push_back(row);
            row.assign(1, ' ');
        }
        if (row.size() > 1) {
            row += ' ';
        }
        row += piece;
    }
    // Also runs for a line without pieces, which shows as a blank row but is skipped in speech.
    rows.push_back(row);
    return rows;
}

Rows rows_of(const Answer& answer) {
    Rows rows;
    for (const Line& line : answer) {
        for (std::string& row : rows_of(line)) {
            rows.push_back(std::move(row));
        }
    }
    if (rows.size() > ANSWER_ROWS) {
        rows.resize(ANSWER_ROWS - 1);
        rows.emplace_back(" (The rest does not fit on the screen.)");
    }
    return rows;
}

std::string spoken(const Answer& answer) {
    std::string text;
    for (const Line& line : answer) {
        std::string said;
        for (const std::string& piece : line) {
            said += (said.empty() ? "" : " ") + piece;
        }
        if (said.empty()) {
            continue;
        }
        const char last = said.back();
        if (last != '.' && last != ':' && last != ',') {
            said += '.';
        }
        text += (text.empty() ? "" : " ") + said;
    }
    return text;
}

}  // namespace torvex
