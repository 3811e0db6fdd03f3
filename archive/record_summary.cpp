/*
 * Turns the results of a run into counts and finished lines, then joins them into the closing
 * text. Add puts each image into one group: recorded, already recorded, or skipped with a reason.
 * Text only reads what Add and MarkCanceled have left, so it has to be asked after the run.
 */
#include "archive/record_summary.h"

#include "archive/archive_messages.h"
#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "platform/win/resources.h"

namespace archive {

void RecordSummary::Add(const std::string& fileName, const ImageResult& result) {
    switch (result.outcome) {
    case ImageOutcome::Recorded:
        ++recorded_;
        // Looked at only for a recorded image, so labelled_ cannot exceed recorded_.
        if (result.labelled) ++labelled_;
        return;
    case ImageOutcome::AlreadyRecorded: ++alreadyRecorded_; return;
    case ImageOutcome::NoLabel: skipped_.push_back(disk::FillPlaceholder(message::NoLabel, fileName)); return;
    case ImageOutcome::NotLabelled:
        skipped_.push_back(disk::FillPlaceholder(message::NotLabelled, fileName));
        return;
    case ImageOutcome::NotFat: skipped_.push_back(disk::FillPlaceholder(message::NotFat, fileName)); return;
    case ImageOutcome::Damaged:
        // The line is joined from three parts: the text with the file name, the place that could
        // not be read, and the text with the DOS error number.
        skipped_.push_back(disk::FillPlaceholder(message::DamagedAt, fileName) + result.place + " " +
                           disk::FillPlaceholder(disk::message::UnreadDosError, std::to_string(result.error)));
        return;
    case ImageOutcome::Unreadable: skipped_.push_back(disk::FillPlaceholder(message::Unreadable, fileName)); return;
    case ImageOutcome::CatalogueFull:
        skipped_.push_back(disk::FillPlaceholder(message::CatalogueFull, fileName));
        return;
    case ImageOutcome::WriteFailed:
        skipped_.push_back(disk::FillPlaceholder(message::CatalogueNotWritten, fileName));
        return;
    }
}

std::string RecordSummary::Text() const {
    std::string text;
    if (canceled_) text += win::LoadString(message::Canceled) + "\n";
    text += disk::FillPlaceholder(message::RecordedCount, std::to_string(recorded_));
    // This line appears only when there is something to count, while the two counts around it are
    // shown even at 0.
    if (labelled_ > 0) text += "\n" + disk::FillPlaceholder(message::LabelledCount, std::to_string(labelled_));
    text += "\n" + disk::FillPlaceholder(message::AlreadyRecordedCount, std::to_string(alreadyRecorded_));
    if (skipped_.empty()) return text;
    text += "\n" + win::LoadString(message::SkippedHeading);
    for (std::size_t index = 0; index < skipped_.size() && index < MaxSkippedLines; ++index)
        text += "\n" + skipped_[index];
    // With 23 skipped images, 20 are named and this line counts the other 3; with exactly 20 it is
    // left out.
    if (skipped_.size() > MaxSkippedLines)
        text += "\n" + disk::FillPlaceholder(message::MoreSkipped, std::to_string(skipped_.size() - MaxSkippedLines));
    return text;
}

}  // namespace archive
