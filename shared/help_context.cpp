#include "shared/help_context.h"

namespace shared {
namespace {

HelpContext g_context;

}  // namespace

void SetHelpContext(win::WindowHandle window, std::uint32_t context) {
    g_context = {window, help::HelpCommand::Context, context};
}

void SetHelpContext(const HelpContext& context) { g_context = context; }

const HelpContext& CurrentHelpContext() { return g_context; }

}  // namespace shared
