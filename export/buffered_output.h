#pragma once
// A writer's text on its way to the sink, gathered into large writes.

#include <string>

#include "export/export_writer.h"

namespace exporting {

class BufferedOutput {
public:
    explicit BufferedOutput(ByteSink& sink) : sink_(sink) { text_.reserve(Threshold * 2); }
    std::string& Text() { return text_; }
    // Hands the gathered text over once there is enough of it.
    void Pass() {
        if (text_.size() >= Threshold) Flush();
    }
    void Flush() {
        sink_.Write(text_);
        text_.clear();
    }

private:
    static constexpr std::size_t Threshold = 1 << 16;
    ByteSink& sink_;
    std::string text_;
};

}  // namespace exporting
