#pragma once
// The one box that ends Record Images: how many images were recorded, how
// many were skipped as already recorded, and each other image skipped with
// its reason (at most MaxSkippedLines of them named, the rest counted).

#include <cstddef>
#include <string>
#include <vector>

#include "archive/image_recorder.h"

namespace archive {

inline constexpr std::size_t MaxSkippedLines = 20;

class RecordSummary {
public:
    // Counts the result of the image named `fileName`.
    void Add(const std::string& fileName, const ImageResult& result);
    // The run was canceled before every image was read.
    void MarkCanceled() { canceled_ = true; }

    std::size_t Recorded() const { return recorded_; }
    std::size_t AlreadyRecorded() const { return alreadyRecorded_; }
    const std::vector<std::string>& Skipped() const { return skipped_; }

    // The box's text, one line each.
    std::string Text() const;

private:
    std::size_t recorded_ = 0;
    std::size_t labelled_ = 0;  // of those recorded, the images given a label first
    std::size_t alreadyRecorded_ = 0;
    std::vector<std::string> skipped_;  // "GAMES.IMG: no DOS label"
    bool canceled_ = false;
};

}  // namespace archive
