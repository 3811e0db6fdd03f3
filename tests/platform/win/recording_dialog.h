#pragma once
// A dialog of the test template that writes down every command it gets.

#include <string>
#include <vector>

#include "platform/win/dialog.h"

namespace win::testing {

class RecordingDialog : public Dialog {
public:
    explicit RecordingDialog(Window* parent, std::string name = "TESTDLG") : Dialog(parent, std::move(name)) {}

    struct Seen {
        CommandId id;
        Notification notification;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> commands;

protected:
    void Command(CommandId id, Notification notification) override {
        commands.push_back({id, notification});
        Dialog::Command(id, notification);
    }
};

}  // namespace win::testing
