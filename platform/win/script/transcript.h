#pragma once
// The transcript of a scripted run: one event a line, in the order they
// happen, written to a file, standard output or a string (in-process tests).
// A beep is held back until the next event: a message box right after it
// gets beep=1, anything else first gets a line "beep".

#include <cstdio>
#include <string>
#include <string_view>

namespace win::script {

class Transcript {
public:
    // Writes to a file the transcript owns (closed at destruction); nullptr
    // keeps the lines only in memory.
    explicit Transcript(std::FILE* file = nullptr, bool ownsFile = false) : file_(file), ownsFile_(ownsFile) {}
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // Writes a line (a held beep first).
    void Line(std::string_view line);
    // Holds a beep back (see above).
    void Beep();
    // Takes the held beep: true when one was waiting (it is then gone).
    bool TakeBeep();
    void Flush();
    // Drops every later line (the run has ended; what unwinds after it
    // writes nothing).
    void Seal() { sealed_ = true; }

    // Everything written, "\n" after each line.
    const std::string& Text() const { return text_; }

private:
    std::FILE* file_;
    bool ownsFile_;
    bool beepHeld_ = false;
    bool sealed_ = false;
    std::string text_;
};

// A text in double quotes with \\ \" \n \r \t and \xHH for other control bytes.
std::string Quote(std::string_view text);

}  // namespace win::script
