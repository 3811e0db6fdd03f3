#include "store/keep_deleted.h"

namespace store {

namespace {
bool keepDeleted = false;
}

bool KeepDeleted() { return keepDeleted; }

void SetKeepDeleted(bool keep) { keepDeleted = keep; }

}  // namespace store
