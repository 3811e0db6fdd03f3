#include "mail_run.h"

#include <filesystem>
#include <stdexcept>

namespace mail_test {

MailRoot::MailRoot() {
    for (const char* name : {"DWLIB.DAT", "DWBOX.DAT", "DWBIN.DAT", "DWVOL.DAT", "DWFILES.DAT"})
        std::filesystem::copy_file(std::string(DW_MAIL_CATALOGUE) + "/" + name, StartDirectory() + "/" + name);
}

std::string MailRoot::File(const std::string& name) const {
    return app::testing::ReadHostFile(StartDirectory() + "/" + name);
}

void MailRoot::Put(const std::string& name, const std::string& bytes) const {
    app::testing::WriteHostFile(StartDirectory() + "/" + name, bytes);
}

store::VolRecord MailRoot::Disk(const std::string& name) const {
    for (const store::VolRecord& disk : Decoded<store::VolRecord>(File("DWVOL.DAT")))
        if (disk.name == name) return disk;
    throw std::runtime_error("no disk " + name);
}

}  // namespace mail_test
