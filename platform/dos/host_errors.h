#pragma once
// The DOS error that stands for a host errno value on a host drive.

#include "platform/dos/dos_types.h"

namespace dos {

DosError DosErrorFromErrno(int hostErrno);

}  // namespace dos
