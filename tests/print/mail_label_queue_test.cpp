// Print Mail Labels on damaged queues: the user is told, nothing wrong is
// printed and DWMLAB.DAT stays as it was.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "app/store_reporter.h"
#include "platform/win/script/script_session.h"
#include "print/mail_label_printing.h"
#include "resources/embedded_resources.h"
#include "store/cor_record.h"
#include "store/vol_record.h"
#include "temporary_start_directory.h"

namespace print {
namespace {

template <class Record>
std::vector<std::uint8_t> Bytes(const Record& record) {
    std::array<std::uint8_t, Record::Length> bytes{};
    record.Encode(bytes);
    return {bytes.begin(), bytes.end()};
}

class MailLabelQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto error = resources::InstallEmbedded();
        ASSERT_FALSE(error) << *error;
        start_ = std::make_unique<store_test::TemporaryStartDirectory>();
        store_test::TemporaryStartDirectory::ResetStore();
        app::InstallStoreReporter();
    }
    void TearDown() override { start_.reset(); }

    std::string PrintWith(const std::vector<std::uint8_t>& queue, const std::string& script) {
        start_->WriteHostFile("DWMLAB.DAT", queue);
        win::script::ScriptSession session(script);
        EXPECT_EQ(session.Run([] { PrintMailLabels(); }), 0) << session.Transcript();
        EXPECT_EQ(start_->ReadHostFile("DWMLAB.DAT"), queue);
        return session.Transcript();
    }

    std::unique_ptr<store_test::TemporaryStartDirectory> start_;
};

const char* const Damaged = "DWMLAB.DAT is damaged: only the labels before the damage are printed, and the file is kept.";
const char* const NoLabels = "There are no disk labels to be printed.";

TEST_F(MailLabelQueueTest, ARecordOfAnotherKindIsToldAndNothingIsPrinted) {
    const std::string transcript = PrintWith(Bytes(store::VolRecord{}), "answer OK\nanswer OK\n");
    EXPECT_NE(transcript.find(Damaged), std::string::npos) << transcript;
    EXPECT_NE(transcript.find(NoLabels), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("print start"), std::string::npos) << transcript;
}

TEST_F(MailLabelQueueTest, ARecordCutShortIsToldAndTheLabelsBeforeItPrint) {
    store::CorRecord john;
    john.firstName = "John";
    john.lastName = "Smith";
    std::vector<std::uint8_t> queue = Bytes(john);
    const std::vector<std::uint8_t> cut(100, 7);
    queue.insert(queue.end(), cut.begin(), cut.end());
    const std::string transcript = PrintWith(queue, "answer OK\ndialog DWPRINTDIALOG\nclick 1\n");
    EXPECT_NE(transcript.find(Damaged), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("print end"), std::string::npos) << transcript;
}

// The labels on the pages a range leaves out are not printed: the queue
// stays whole for them.
TEST_F(MailLabelQueueTest, APageRangeThatLeavesLabelsOutKeepsTheQueue) {
    store::CorRecord john;
    john.firstName = "John";
    john.lastName = "Smith";
    std::vector<std::uint8_t> queue;
    for (int i = 0; i < 40; ++i) {
        const std::vector<std::uint8_t> one = Bytes(john);
        queue.insert(queue.end(), one.begin(), one.end());
    }
    const std::string transcript =
        PrintWith(queue, "dialog DWPRINTDIALOG\ncheck 105\ntype 107 \"1\"\ntype 109 \"1\"\nclick 1\n");
    EXPECT_NE(transcript.find("print page 1\n"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("print page 2\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("print end"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace print
