// The bytes of a control sequence that the terminal description does not know, which the terminal
// library hands on one by one after its ESC: followed to the sequence's last byte, so that the
// whole sequence can be dropped instead of leaving its tail ("[A", "]0;x") in the line.
#pragma once

namespace torvex {

class EscapeSequence {
  public:
    // Takes the next byte after the ESC; true when the sequence ends with it.
    bool ends_with(unsigned char byte);

  private:
    // After ESC; a CSI (ESC [) up to its final byte; a string (OSC, DCS and the like) up to BEL or
    // ESC \; the ESC of such an ending; the one byte after ESC O.
    enum class Part { Introducer, Csi, String, StringEscape, SingleByte };
    Part part_ = Part::Introducer;
};

}  // namespace torvex
