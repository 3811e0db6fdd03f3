#pragma once
// The correspondent's address as a View Disk dialog shows it while the disk
// is mailed, built from the fields that are not empty:
//
//   Mr. John Smith
//   Buyer
//   Acme Disks Inc.
//   12 Main Street, Suite 4
//   Springfield, IL 62701
//   (217) 555-0100
//
// Lines are separated by "\n"; a line with no field is left out. The middle
// name and the country are not shown.

#include <string>

#include "store/cor_record.h"

namespace diskview {

std::string AddressBlock(const store::CorRecord& correspondent);

}  // namespace diskview
