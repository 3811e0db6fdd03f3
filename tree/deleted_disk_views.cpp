#include "tree/deleted_disk_views.h"

#include <utility>

namespace tree {
namespace {

std::function<void()>& Installed() {
    static std::function<void()> notice;
    return notice;
}

}  // namespace

void InstallDeletedDisksNotice(std::function<void()> closeViewsOfDeletedDisks) {
    Installed() = std::move(closeViewsOfDeletedDisks);
}

void NoticeDeletedDisks() {
    if (Installed()) Installed()();
}

}  // namespace tree
