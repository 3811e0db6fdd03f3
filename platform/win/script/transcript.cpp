#include "platform/win/script/transcript.h"

namespace win::script {

Transcript::~Transcript() {
    Flush();
    if (ownsFile_ && file_) std::fclose(file_);
}

void Transcript::Line(std::string_view line) {
    if (sealed_) return;
    if (beepHeld_) {
        beepHeld_ = false;
        Line("beep");
    }
    text_.append(line);
    text_ += '\n';
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
    }
}

void Transcript::Beep() {
    if (sealed_) return;
    if (beepHeld_) {
        beepHeld_ = false;
        Line("beep");  // the one held before
    }
    beepHeld_ = true;
}

bool Transcript::TakeBeep() {
    const bool held = beepHeld_;
    beepHeld_ = false;
    return held;
}

void Transcript::Flush() {
    if (beepHeld_) {
        beepHeld_ = false;
        Line("beep");
    }
    if (file_) std::fflush(file_);
}

std::string Quote(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

}  // namespace win::script
