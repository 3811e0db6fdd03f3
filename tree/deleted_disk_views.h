#pragma once
// What the tree tells the open View Disk dialogs after records were deleted
// through another copy: the views of disks now gone close. The dialogs'
// registry (diskview/) installs its answer at start-up; until then the notice
// goes unanswered.

#include <functional>

namespace tree {

void InstallDeletedDisksNotice(std::function<void()> closeViewsOfDeletedDisks);
void NoticeDeletedDisks();

}  // namespace tree
