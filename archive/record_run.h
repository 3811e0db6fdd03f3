#pragma once
// The run of Record Images over a list of images: one image after the
// other, each recorded whole or not at all, until the list ends, the
// watcher cancels (before the next image, so no disk is ever left half
// recorded) or the catalogue cannot be written.

#include <cstddef>
#include <vector>

#include "archive/image_folder.h"
#include "archive/image_recorder.h"
#include "archive/record_summary.h"

namespace archive {

class RecordWatcher {
public:
    virtual ~RecordWatcher() = default;
    // Image `index` (from 0) of `count` is next; false cancels the run.
    virtual bool BeforeImage(std::size_t index, std::size_t count, const FoundImage& image) = 0;
};

struct RecordRunResult {
    RecordSummary summary;
    bool writeFailed = false;  // the run stopped at a record that could not be written
};

RecordRunResult RecordImageList(const std::vector<FoundImage>& images, ImageRecorder& recorder,
                                RecordWatcher* watcher);

}  // namespace archive
