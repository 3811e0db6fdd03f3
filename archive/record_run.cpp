/*
 * Hands the images one by one to the recorder and gathers the results in a summary, asking the
 * watcher, if there is one, before each image.
 */
#include "archive/record_run.h"

namespace archive {

RecordRunResult RecordImageList(const std::vector<FoundImage>& images, ImageRecorder& recorder,
                                RecordWatcher* watcher) {
    RecordRunResult run;
    for (std::size_t index = 0; index < images.size(); ++index) {
        if (watcher && !watcher->BeforeImage(index, images.size(), images[index])) {
            run.summary.MarkCanceled();
            break;
        }
        const ImageResult result = recorder.Record(images[index]);
        // Added before the failure check, so that the image that stopped the run is listed too.
        run.summary.Add(images[index].fileName, result);
        if (result.outcome == ImageOutcome::WriteFailed) {
            run.writeFailed = true;
            break;
        }
    }
    return run;
}

}  // namespace archive
