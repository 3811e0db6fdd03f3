#pragma once
// A fresh start directory and store state for every test, and a recorder
// for the store's message boxes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "store/reporter.h"
#include "temporary_start_directory.h"

namespace store_test {

class RecordingReporter final : public store::Reporter {
public:
    store::MessageAnswer ShowMessage(const store::StoreMessage& message) override {
        messages.push_back(message);
        return store::MessageAnswer::Ok;
    }
    void Terminate() override { ++terminations; }

    std::vector<store::StoreMessage> messages;
    int terminations = 0;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::uint8_t> ReadHostFile(const std::string& fileName) const {
        return start_->ReadHostFile(fileName);
    }
    void WriteHostFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) const {
        start_->WriteHostFile(fileName, bytes);
    }
    bool HostFileExists(const std::string& fileName) const { return start_->HostFileExists(fileName); }

    std::unique_ptr<TemporaryStartDirectory> start_;
    RecordingReporter reporter_;
};

}  // namespace store_test
