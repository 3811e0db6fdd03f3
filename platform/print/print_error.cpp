#include "platform/print/print_error.h"

#include "platform/print/print_messages.h"
#include "platform/win/resources.h"

namespace printing {

std::string PrintErrorText(PrintError error) {
    switch (error) {
    case PrintError::None: return {};
    case PrintError::General: return win::LoadString(message::General);
    case PrintError::Canceled: return win::LoadString(message::Canceled);
    case PrintError::SpoolerAbort: return win::LoadString(message::SpoolerAbort);
    case PrintError::OutOfDisk: return win::LoadString(message::OutOfDisk);
    case PrintError::OutOfMemory: return win::LoadString(message::OutOfMemory);
    case PrintError::NoPageInRange: return win::LoadString(message::NoPageInRange);
    }
    return win::LoadString(message::General);
}

}  // namespace printing
