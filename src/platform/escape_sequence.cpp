#include "platform/escape_sequence.hpp"

namespace torvex {

namespace {

constexpr unsigned char BELL = 0x07;
constexpr unsigned char ESCAPE = 0x1B;

// Bytes that go on a sequence without ending it: intermediates, and in a CSI the parameters too.
bool intermediate(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x2F;
}

bool parameter(unsigned char byte) {
    return byte >= 0x30 && byte <= 0x3F;
}

bool string_introducer(unsigned char byte) {
    return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

}  // namespace

bool EscapeSequence::ends_with(unsigned char byte) {
    switch (part_) {
        case Part::Introducer:
            if (byte == '[') {
                part_ = Part::Csi;
            } else if (string_introducer(byte)) {
                part_ = Part::String;
            } else if (byte == 'O') {
                part_ = Part::SingleByte;
            } else {
                return !intermediate(byte);
            }
            return false;
        case Part::Csi:
            return !intermediate(byte) && !parameter(byte);
        case Part::String:
            if (byte == ESCAPE) {
                part_ = Part::StringEscape;
            }
            return byte == BELL;
        case Part::StringEscape:
        case Part::SingleByte:
            return true;
    }
    return true;
}

}  // namespace torvex
